list(APPEND APP_DEPS transport_orm)
