# Where an installed Lumivant keeps its files (GNU layout under CMAKE_INSTALL_PREFIX):
#   bin/                          lumivant, lumivant-app
#   share/lumivant/               Lumivant's own read-only data (LUMIVANT_INSTALL_DATADIR)
#   share/applications, metainfo, icons/hicolor, man/man1, doc/lumivant   (dist/CMakeLists.txt)
include(GNUInstallDirs)

set(LUMIVANT_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/lumivant")

# The data folder as seen from the installed binaries ("../share/lumivant" for the usual
# layout): the program finds its data from its own location, so an install into any prefix
# (a package, /usr/local, a user's folder) works without rebuilding.
file(RELATIVE_PATH LUMIVANT_DATADIR_FROM_BINDIR
     "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_DATADIR}/lumivant")

# lumivant_install_data(FILES file... [DIRECTORIES dir...] [SUBDIR name])
# Installs data the program reads at run time (map shapes, place tables, ...) into
# share/lumivant[/SUBDIR]. Files made at build time are given by their path in the build tree;
# the target that makes them must be part of ALL.
function(lumivant_install_data)
    cmake_parse_arguments(ARG "" "SUBDIR" "FILES;DIRECTORIES" ${ARGN})
    if(ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "lumivant_install_data: unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
    endif()
    set(destination "${LUMIVANT_INSTALL_DATADIR}")
    if(ARG_SUBDIR)
        string(APPEND destination "/${ARG_SUBDIR}")
    endif()
    if(ARG_FILES)
        install(FILES ${ARG_FILES} DESTINATION "${destination}")
    endif()
    if(ARG_DIRECTORIES)
        install(DIRECTORY ${ARG_DIRECTORIES} DESTINATION "${destination}")
    endif()
endfunction()

# Code that loads installed data links this to learn where the data is, relative to the
# directory of the running binary.
add_library(lumivant_data_location INTERFACE)
target_compile_definitions(lumivant_data_location INTERFACE
    LUMIVANT_DATADIR_FROM_BINDIR="${LUMIVANT_DATADIR_FROM_BINDIR}")

# `cmake --install` and cpack install what is built and build nothing themselves: packaging
# then never waits for the test programs.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
