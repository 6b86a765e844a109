list(APPEND UI_TEST_SOURCES dlttabela_test.cpp)
