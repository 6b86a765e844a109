# The weight of raw material: the engine's shapes and texts, the dialog's
# rules with the product read from a real database, and the dialog
# "Cálculo do Peso" offscreen (the record forms' test main: one QApplication).
orvane_test(test_stock_weight
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/weight/classe_calculo_peso_test.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/weight/controller_calculo_peso_test.cpp
  DEPS stock testkit_persistence DB SERVER)
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
orvane_test(test_stock_weight_view
  SOURCES ${PROJECT_SOURCE_DIR}/tests/ui/view_main.cpp ${CMAKE_CURRENT_SOURCE_DIR}/weight/view_calculo_peso_test.cpp
  DEPS stock_view testkit Qt6::Widgets Qt6::Test)
if(TARGET test_stock_weight_view)
  set_tests_properties(test_stock_weight_view PROPERTIES FIXTURES_REQUIRED dbtemplate)
endif()
