list(APPEND UI_VIEW_TEST_SOURCES view_test.cpp progressbar_test.cpp dialogos_test.cpp arquivo_test.cpp)
