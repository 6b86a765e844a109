# The electronic-document settings records.
list(APPEND APP_DEPS einvoice_orm)
