list(APPEND APP_DEPS invoicing_orm)
