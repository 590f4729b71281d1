# Image reader sources and link lines (target_sources / target_link_libraries on lumivant_platform).
pkg_check_modules(EXIV2 REQUIRED IMPORTED_TARGET exiv2)
pkg_check_modules(LIBHEIF REQUIRED IMPORTED_TARGET libheif)
pkg_check_modules(LCMS2 REQUIRED IMPORTED_TARGET lcms2)
find_package(ZLIB REQUIRED)

target_sources(lumivant_platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ImageSource.h
    ${CMAKE_CURRENT_LIST_DIR}/ImageSource.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ExivReader.h
    ${CMAKE_CURRENT_LIST_DIR}/ExivReader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/JpegHeader.h
    ${CMAKE_CURRENT_LIST_DIR}/JpegHeader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PngChunks.h
    ${CMAKE_CURRENT_LIST_DIR}/PngChunks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GifHeader.h
    ${CMAKE_CURRENT_LIST_DIR}/GifHeader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PsdHeader.h
    ${CMAKE_CURRENT_LIST_DIR}/PsdHeader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/IccProfile.h
    ${CMAKE_CURRENT_LIST_DIR}/IccProfile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HeifReader.h
    ${CMAKE_CURRENT_LIST_DIR}/HeifReader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DecodedColorProfile.h
    ${CMAKE_CURRENT_LIST_DIR}/DecodedColorProfile.cpp
)
target_link_libraries(lumivant_platform PRIVATE
    PkgConfig::EXIV2 PkgConfig::LIBHEIF PkgConfig::LCMS2 ZLIB::ZLIB)
# Exiv2 0.27's headers use std::auto_ptr, deprecated since C++11.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/ExivReader.cpp
    PROPERTIES COMPILE_OPTIONS "-Wno-deprecated-declarations")
