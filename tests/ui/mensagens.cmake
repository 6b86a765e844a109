# The texts a person reads when a grid of a form is refused (test_ui_view).
list(APPEND UI_VIEW_TEST_SOURCES dialogs/view_mensagens_erro_test.cpp)
