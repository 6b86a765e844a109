# Every form the main window opens, in the room the main window leaves it on a
# 1366x768 screen, with the program's own registrations: offscreen, in a
# binary of its own (one QApplication, the main window's test main).
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
orvane_test(test_mainwin_formas
  SOURCES mainwin/main.cpp mainwin/fixture.cpp mainwin/formas_test.cpp
  DEPS app_modules app_view testkit Qt6::Widgets Qt6::Test)
if(TARGET test_mainwin_formas)
  set_tests_properties(test_mainwin_formas PROPERTIES FIXTURES_REQUIRED dbtemplate TIMEOUT 600)
endif()
