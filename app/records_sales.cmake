list(APPEND APP_DEPS sales_orm)
