# Video poster-frame sources (target_sources on lumivant_thumbnails).
