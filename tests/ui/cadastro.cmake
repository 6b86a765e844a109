# Making rows from the form that needs them and leaving a form with its save
# (test_ui_view).
list(APPEND UI_VIEW_TEST_SOURCES record/view_cadastro_test.cpp)
