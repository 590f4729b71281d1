# Video poster-frame sources (target_sources on lumivant_thumbnails).
target_sources(lumivant_thumbnails PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ImageUtilVideo.cpp)
