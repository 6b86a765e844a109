list(APPEND UI_TEST_SOURCES dialogs/controller_dlttabela_test.cpp)
list(APPEND UI_TEST_SOURCES record/classe_lista_codigos_test.cpp)
