# Audiovisual sources and link lines (target_sources / target_link_libraries on lumivant_platform).
