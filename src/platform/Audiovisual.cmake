# Audiovisual sources and link lines: the asset, tracks, metadata items, frames and export
# over FFmpeg.
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libavutil)

add_library(lumivant_audiovisual STATIC
    CMTime.h CMTimeRange.h AVFoundationKeys.h
    AVAsset.h AVAsset.cpp
    AVAssetTrack.h
    AVMetadataItem.h AVMetadataItem.cpp
    AVAssetImageGenerator.h AVAssetImageGenerator.cpp
    AVAssetExportSession.h AVAssetExportSession.cpp
    AVAssetSampleFilter.h
    audiovisual/AssetContents.h
    audiovisual/MediaInput.h audiovisual/MediaInput.cpp
    audiovisual/MovieFileReader.h audiovisual/MovieFileReader.cpp
    audiovisual/IsoMetadataReader.h audiovisual/IsoMetadataReader.cpp
    audiovisual/Id3TagReader.h audiovisual/Id3TagReader.cpp
    audiovisual/RiffMetadataReader.h audiovisual/RiffMetadataReader.cpp
    audiovisual/MetadataCommonKeys.h audiovisual/MetadataCommonKeys.cpp
)
target_include_directories(lumivant_audiovisual PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(lumivant_audiovisual
    PUBLIC Qt6::Core Qt6::Gui lumivant_platform lumivant_metadata lumivant_format
    PRIVATE PkgConfig::FFMPEG)
