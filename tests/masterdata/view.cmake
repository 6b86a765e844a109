# The customer and supplier forms and searches, offscreen (own main: one QApplication).
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
orvane_test(test_masterdata_view
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/view_main.cpp ${CMAKE_CURRENT_LIST_DIR}/customers/view_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/customers/view_cliente_test.cpp ${CMAKE_CURRENT_LIST_DIR}/customers/view_cliente_cadastro_test.cpp ${CMAKE_CURRENT_LIST_DIR}/customers/view_cliente_direitos_test.cpp ${CMAKE_CURRENT_LIST_DIR}/suppliers/view_fornecedor_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/customers/view_documento_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/company/view_funcionario_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/company/view_empresa_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/carriers/view_transportadora_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/carriers/view_veiculo_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/carriers/model_transportadora_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/representatives/view_representante_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/payment/view_condpagto_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/reference/view_uf_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/reference/view_cfop_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/reference/view_tabela1_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/answers/view_tpresposta_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/customers/view_consulta_cliente_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/representatives/view_consulta_representante_test.cpp
  DEPS masterdata_view invoicing app_view testkit Qt6::Widgets Qt6::Test)
if(TARGET test_masterdata_view)
  set_tests_properties(test_masterdata_view PROPERTIES FIXTURES_REQUIRED dbtemplate)
endif()
