# Audiovisual sources and link lines (target_sources / target_link_libraries on lumivant_platform).
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libavutil)

target_sources(lumivant_platform PRIVATE
    CMTime.h CMTimeRange.h AVFoundationKeys.h
    AVAsset.h AVAsset.cpp
    AVAssetTrack.h
    AVMetadataItem.h AVMetadataItem.cpp
    AVAssetImageGenerator.h AVAssetImageGenerator.cpp
    AVAssetExportSession.h AVAssetExportSession.cpp
    audiovisual/AssetContents.h
    audiovisual/MediaInput.h audiovisual/MediaInput.cpp
    audiovisual/MovieFileReader.h audiovisual/MovieFileReader.cpp
    audiovisual/IsoMetadataReader.h audiovisual/IsoMetadataReader.cpp
    audiovisual/Id3TagReader.h audiovisual/Id3TagReader.cpp
    audiovisual/MetadataCommonKeys.h audiovisual/MetadataCommonKeys.cpp
)
target_include_directories(lumivant_platform PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/audiovisual)
target_link_libraries(lumivant_platform PRIVATE PkgConfig::FFMPEG)
