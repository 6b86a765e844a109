list(APPEND APP_DEPS services_orm receipts_orm)
