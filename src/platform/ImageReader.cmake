# Image reader sources and link lines (target_sources / target_link_libraries on lumivant_platform).
target_sources(lumivant_platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ImageSource.h
)
