# The account form, the settlement form and the cash box's dialogs, offscreen
# (own main: one QApplication).
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
orvane_test(test_finance_bank_view
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/bank_view_main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/conferencia_saldos.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bank/view_baixa_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bank/view_conta_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bank/view_caixa_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bank/view_cheque_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bank/view_adiantamentos_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bank/view_transportadora_vale_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bank/view_conciliacao_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bank/view_consulta_movbancario_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/extratos_ofx.cpp
    ${PROJECT_SOURCE_DIR}/tests/road/robo.cpp
  DEPS finance_bank_view testkit Qt6::Widgets Qt6::Test PkgConfig::LIBZIP)
if(TARGET test_finance_bank_view)
  set_tests_properties(test_finance_bank_view PROPERTIES FIXTURES_REQUIRED dbtemplate)
endif()
