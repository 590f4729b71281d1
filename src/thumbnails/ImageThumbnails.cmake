# Image thumbnail sources (target_sources on lumivant_thumbnails).
