# What the user's rights forbid on a form and the record controller under them
# (test_ui); the rights applied as forms, the table form and the dialogs open
# (test_ui_view).
list(APPEND UI_TEST_SOURCES record/classe_form_rights_test.cpp)
list(APPEND UI_VIEW_TEST_SOURCES record/view_record_form_window_test.cpp)
# The shared form base on a screen smaller than a form (test_ui_view).
list(APPEND UI_VIEW_TEST_SOURCES record/view_record_form_fit_test.cpp)
