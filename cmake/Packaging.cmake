# `cpack -G DEB` in the build folder (scripts/package runs it): lumivant_VERSION_ARCH.deb with
# everything `cmake --install` puts into the prefix, under /usr.
set(LUMIVANT_PACKAGE_MAINTAINER "The Lumivant developers <developers@lumivant.io>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_PACKAGE_NAME lumivant)
set(CPACK_PACKAGE_VENDOR "The Lumivant developers")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "metadata viewer for photos, videos and audio files")
set(CPACK_PACKAGE_DESCRIPTION
    "Lumivant shows what a camera or phone wrote into a file: one page per file,
paged side by side, with the picture or poster frame, the capture settings
(aperture, exposure time, ISO, focal length, camera model), every metadata
group (EXIF, GPS, IPTC, XMP, maker notes, container metadata) as a
collapsible section, and the place where it was taken.
.
The lumivant command prints the same pages, as text or JSON, without a
display.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://lumivant.io/")
set(CPACK_PACKAGE_INSTALL_DIRECTORY lumivant)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${LUMIVANT_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries the binaries link come from dpkg-shlibdeps; what is only loaded at run time is
# named here: Qt's image plugins (TIFF and WebP thumbnails), the shared MIME database (every
# file is classified by it), and libheif, opened when the first HEIF file is read (at least the
# version built against: the functions it looks up are that version's).
execute_process(COMMAND pkg-config --modversion libheif OUTPUT_VARIABLE LUMIVANT_HEIF_VERSION
                OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REGEX MATCH "^[0-9]+\\.[0-9]+" LUMIVANT_HEIF_VERSION "${LUMIVANT_HEIF_VERSION}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-image-formats-plugins, shared-mime-info, libheif1 (>= ${LUMIVANT_HEIF_VERSION})")
# xdg-utils opens the exif:// address and the file manager; qt6-wayland runs the window
# natively on Wayland (it falls back to X11 without it).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-wayland")
# Nautilus reads the context menu entries through its Python extension loader.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "python3-nautilus")

include(CPack)
