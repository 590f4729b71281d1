# Video poster-frame sources.
add_library(lumivant_posters STATIC ${CMAKE_CURRENT_LIST_DIR}/ImageUtilVideo.cpp)
target_link_libraries(lumivant_posters
    PUBLIC lumivant_thumbnails
    PRIVATE lumivant_audiovisual)
