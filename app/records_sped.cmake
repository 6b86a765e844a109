list(APPEND APP_DEPS sped_orm)
