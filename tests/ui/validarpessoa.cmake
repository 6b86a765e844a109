# Customer and carrier code validation (links master data for the customer
# model's indicator check).
list(APPEND UI_TEST_SOURCES record/classe_validar_pessoa_test.cpp)
# Bands, tree nodes and report titles of the shared screen helpers.
list(APPEND UI_VIEW_TEST_SOURCES record/view_frm_test.cpp)
