# The products' tables in the main window's table form, offscreen (the
# record-form dialogs' test main: one QApplication).
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
orvane_test(test_stock_tabelas
  SOURCES ${PROJECT_SOURCE_DIR}/tests/ui/view_main.cpp ${CMAKE_CURRENT_LIST_DIR}/products/view_tabelas_test.cpp
  DEPS app_view ui_view stock testkit Qt6::Widgets Qt6::Test)
if(TARGET test_stock_tabelas)
  set_tests_properties(test_stock_tabelas PROPERTIES FIXTURES_REQUIRED dbtemplate)
endif()
