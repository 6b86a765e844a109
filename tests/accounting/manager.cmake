# The tree manager, its dialogs and the chart file, offscreen over a real
# database copy (the record-form dialogs' main: one QApplication).
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
orvane_test(test_accounting_manager
  SOURCES ${PROJECT_SOURCE_DIR}/tests/ui/view_main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/manager/view_gerenciador_gerenciador_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/manager/controller_plconta_arquivo_test.cpp
  DEPS accounting_view testkit Qt6::Widgets Qt6::Test)
