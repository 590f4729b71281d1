# Image reader sources and link lines (target_sources / target_link_libraries on
# lumivant_platform). The readers behind ImageSource live in image/ and are private.
pkg_check_modules(EXIV2 REQUIRED IMPORTED_TARGET exiv2)
pkg_check_modules(LIBHEIF REQUIRED IMPORTED_TARGET libheif)
pkg_check_modules(LCMS2 REQUIRED IMPORTED_TARGET lcms2)
pkg_check_modules(LIBRAW REQUIRED IMPORTED_TARGET libraw_r)
find_package(ZLIB REQUIRED)
find_package(JPEG REQUIRED)

set(image_dir ${CMAKE_CURRENT_LIST_DIR}/image)
set(exiv2_sources
    ${image_dir}/ExivReader.cpp
    ${image_dir}/ExivKeyMap.cpp
    ${image_dir}/ExivValue.cpp
    ${image_dir}/HiddenFields.cpp
    ${image_dir}/ExivIptcReader.cpp
    ${image_dir}/ExivXmpReader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MetadataEditor.cpp
)
target_sources(lumivant_platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ImageSource.h
    ${CMAKE_CURRENT_LIST_DIR}/ImageSource.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MetadataEditor.h
    ${CMAKE_CURRENT_LIST_DIR}/ReadError.h
    ${CMAKE_CURRENT_LIST_DIR}/ReadError.cpp
    ${image_dir}/ExivCompat.h
    ${image_dir}/ExivReader.h
    ${image_dir}/ExivKeyMap.h
    ${image_dir}/ExivValue.h
    ${image_dir}/ExivIptcReader.h
    ${image_dir}/ExivXmpReader.h
    ${exiv2_sources}
    ${image_dir}/JpegHeader.h
    ${image_dir}/JpegHeader.cpp
    ${image_dir}/JpegReduced.h
    ${image_dir}/JpegReduced.cpp
    ${image_dir}/PngChunks.h
    ${image_dir}/PngChunks.cpp
    ${image_dir}/GifHeader.h
    ${image_dir}/GifHeader.cpp
    ${image_dir}/PsdHeader.h
    ${image_dir}/PsdHeader.cpp
    ${image_dir}/IccProfile.h
    ${image_dir}/IccProfile.cpp
    ${image_dir}/HeifReader.h
    ${image_dir}/HeifReader.cpp
    ${image_dir}/LibRawReader.h
    ${image_dir}/LibRawReader.cpp
    ${image_dir}/TiffMessages.h
    ${image_dir}/TiffMessages.cpp
    ${image_dir}/FileBytes.h
    ${image_dir}/FileBytes.cpp
    ${image_dir}/AllocationBudget.h
    ${image_dir}/AllocationBudget.cpp
    ${image_dir}/BoundedFileDevice.h
    ${image_dir}/BoundedFileDevice.cpp
    ${image_dir}/XmpPacketLimit.h
    ${image_dir}/XmpPacketLimit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ColorProfileText.h
    ${CMAKE_CURRENT_LIST_DIR}/ColorProfileText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PartialFile.h
    ${CMAKE_CURRENT_LIST_DIR}/PartialFile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DecodedColorProfile.h
    ${CMAKE_CURRENT_LIST_DIR}/DecodedColorProfile.cpp
)
# libheif is loaded when the first HEIF file is read (see HeifReader.cpp): its headers only.
target_include_directories(lumivant_platform PRIVATE ${LIBHEIF_INCLUDE_DIRS})
target_link_libraries(lumivant_platform PRIVATE
    PkgConfig::EXIV2 PkgConfig::LCMS2 PkgConfig::LIBRAW ZLIB::ZLIB JPEG::JPEG ${CMAKE_DL_LIBS})
# Exiv2 0.27's headers use std::auto_ptr, deprecated since C++11.
set_source_files_properties(${exiv2_sources} PROPERTIES COMPILE_OPTIONS "-Wno-deprecated-declarations")
