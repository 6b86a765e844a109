list(APPEND UI_TEST_SOURCES dlttabela_test.cpp)
list(APPEND UI_TEST_SOURCES listacodigos_test.cpp)
