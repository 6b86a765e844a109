list(APPEND APP_DEPS reports_orm)
