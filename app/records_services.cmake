list(APPEND APP_DEPS services_orm)
