# The main window, its form manager, the action catalogue, opening records,
# the company's module switches and the rights on forms: offscreen, in a binary
# with its own main (one QApplication).
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
orvane_test(test_mainwin
  SOURCES mainwin/main.cpp mainwin/fixture.cpp mainwin/catalogo_test.cpp mainwin/janela_test.cpp mainwin/permissao_test.cpp mainwin/modulos_test.cpp
  DEPS app_view testkit Qt6::Widgets Qt6::Test)
if(TARGET test_mainwin)
  set_tests_properties(test_mainwin PROPERTIES FIXTURES_REQUIRED dbtemplate)
endif()

# The same window after every module's registrations, as the program builds
# it (a binary of its own: the registrations install the modules' hooks for
# the whole run).
orvane_test(test_mainwin_construidas
  SOURCES mainwin/main.cpp mainwin/fixture.cpp mainwin/construidas_test.cpp mainwin/aberturas_test.cpp
    mainwin/listas_test.cpp
  DEPS app_view app_modules testkit platform_office Qt6::Widgets Qt6::Test)
if(TARGET test_mainwin_construidas)
  set_tests_properties(test_mainwin_construidas PROPERTIES FIXTURES_REQUIRED dbtemplate)
endif()
