# The apportionment dialog, the apportionment-type form and the company's
# accounting codes, offscreen (the record-form dialogs' main: one QApplication).
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
orvane_test(test_accounting_view
  SOURCES ${PROJECT_SOURCE_DIR}/tests/ui/view_main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/apportionment/view_rateio_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/apportionment/view_rateio_linhas_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/apportionment/view_tprateio_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/settings/view_empresacontabil_test.cpp
  DEPS accounting_view testkit Qt6::Widgets Qt6::Test)
