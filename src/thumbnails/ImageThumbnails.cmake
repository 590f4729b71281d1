# Image thumbnail sources (target_sources on lumivant_thumbnails).
target_sources(lumivant_thumbnails PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ImageCacheManager.h
    ${CMAKE_CURRENT_LIST_DIR}/ImageCacheManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImageUtil.cpp
)
