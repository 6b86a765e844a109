# The sweeps over what the screens offer, with the program's own
# registrations: every report a screen names stored, given to an older
# database and printed; every entry of the main window opened and closed;
# every field the forms it opens show captioned; every search they offer
# opened on a new database.
# One binary each (offscreen).
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
orvane_test(test_varredura_relatorios
  SOURCES mainwin/main.cpp mainwin/fixture.cpp mainwin/varredura_relatorios_test.cpp
  DEPS app_modules app_view database_schema reports testkit Qt6::Widgets Qt6::Test)
if(TARGET test_varredura_relatorios)
  set_tests_properties(test_varredura_relatorios PROPERTIES FIXTURES_REQUIRED dbtemplate)
endif()
orvane_test(test_varredura_janela
  SOURCES mainwin/main.cpp mainwin/fixture.cpp mainwin/varredura_janela_test.cpp
  DEPS app_modules app_view testkit Qt6::Widgets Qt6::Test)
if(TARGET test_varredura_janela)
  set_tests_properties(test_varredura_janela PROPERTIES FIXTURES_REQUIRED dbtemplate)
endif()
orvane_test(test_legendas_janela
  SOURCES mainwin/main.cpp mainwin/fixture.cpp mainwin/legendas_janela_test.cpp
  DEPS app_modules app_view testkit Qt6::Widgets Qt6::Test)
if(TARGET test_legendas_janela)
  set_tests_properties(test_legendas_janela PROPERTIES FIXTURES_REQUIRED dbtemplate)
endif()
orvane_test(test_varredura_buscas
  SOURCES mainwin/main.cpp mainwin/fixture.cpp mainwin/varredura_buscas_test.cpp
  DEPS app_modules app_view testkit Qt6::Widgets Qt6::Test)
if(TARGET test_varredura_buscas)
  set_tests_properties(test_varredura_buscas PROPERTIES FIXTURES_REQUIRED dbtemplate TIMEOUT 900)
endif()
