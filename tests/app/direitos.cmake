# The rights held while every registered form, table form and search dialog is
# used, the search dialogs ending with the logoff, the query screens' trees
# and the companies outside the forms: offscreen, with the program's own
# registrations, in a binary of its own.
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
orvane_test(test_mainwin_direitos
  SOURCES mainwin/main.cpp mainwin/fixture.cpp mainwin/direitos_test.cpp mainwin/direitos_consultas_test.cpp
  DEPS app_modules app_view testkit Qt6::Widgets Qt6::Test)
if(TARGET test_mainwin_direitos)
  set_tests_properties(test_mainwin_direitos PROPERTIES FIXTURES_REQUIRED dbtemplate TIMEOUT 900)
endif()
