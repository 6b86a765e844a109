# The stock screens offscreen with the person's answers scripted (the record
# forms' test main: one QApplication): the stock issue and entry form, the
# stock move form, the requisition and requisition-type forms.
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
orvane_test(test_stock_view
  SOURCES ${PROJECT_SOURCE_DIR}/tests/ui/view_main.cpp
          ${CMAKE_CURRENT_LIST_DIR}/moves/view_baixa_estoque_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/moves/view_movto_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/products/view_localizar_produto_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/products/view_novo_produto_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/products/view_metodo_processo_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/products/view_produto_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/products/view_produto_salvar_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/products/view_produto_cadastro_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/products/view_produto_consulta_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/products/view_dialogos_produto_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/products/view_manager_produto_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/products/view_consulta_produto_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/requisitions/view_requisicao_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/requisitions/view_localizar_requisicao_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/requisitions/view_localizar_ordproducao_test.cpp
  DEPS stock_view production masterdata_view testkit testkit_persistence Qt6::Widgets Qt6::Test)
if(TARGET test_stock_view)
  set_tests_properties(test_stock_view PROPERTIES FIXTURES_REQUIRED dbtemplate)
endif()
