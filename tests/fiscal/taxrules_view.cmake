# The tax-rule form offscreen (the record forms' test main: one QApplication).
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
orvane_test(test_fiscal_taxrules_view
  SOURCES ${PROJECT_SOURCE_DIR}/tests/ui/view_main.cpp ${CMAKE_CURRENT_SOURCE_DIR}/taxrules/view_regrast_test.cpp
  DEPS fiscal_taxrules_view testkit Qt6::Widgets Qt6::Test)
if(TARGET test_fiscal_taxrules_view)
  set_tests_properties(test_fiscal_taxrules_view PROPERTIES FIXTURES_REQUIRED dbtemplate)
endif()
