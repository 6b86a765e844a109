# The CT-e issuing road against the local CT-e authority: the document filled
# from a saved CT-e, sent, queried and recorded, the refusals and the failures
# that leave a send pending.
orvane_test(test_transport_cte_emissao
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/cte/emissao_fixture.cpp ${CMAKE_CURRENT_LIST_DIR}/cte/faturamento_cte_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/cte/inutilizacao_cte_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/cte/exportacao_cte_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/cte/carta_cte_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/cte/distribuicao_cte_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/cte/importar_cte_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/cte/averbacao_cte_test.cpp
          ${PROJECT_SOURCE_DIR}/tests/platform/dfe/testcert.cpp ${PROJECT_SOURCE_DIR}/tests/einvoice/issue/main.cpp
  DEPS transport testkit_persistence testkit_authority testkit_smtp SERVER)
if(TARGET test_transport_cte_emissao)
  target_compile_definitions(test_transport_cte_emissao PRIVATE ORVANE_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
# The CT-e form's issuing actions offscreen against the local CT-e authority.
if(TARGET transport_view)
  find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
  orvane_test(test_transport_cte_emissao_view
    SOURCES ${PROJECT_SOURCE_DIR}/tests/ui/view_main.cpp ${CMAKE_CURRENT_LIST_DIR}/cte/emissao_fixture.cpp
            ${CMAKE_CURRENT_LIST_DIR}/cte/view_emissao_cte_test.cpp ${PROJECT_SOURCE_DIR}/tests/platform/dfe/testcert.cpp
            ${PROJECT_SOURCE_DIR}/tests/dfe/nfe_fixture.cpp
    DEPS transport_view receipts_view testkit testkit_persistence testkit_authority Qt6::Widgets Qt6::Test)
  if(TARGET test_transport_cte_emissao_view)
    target_compile_definitions(test_transport_cte_emissao_view PRIVATE ORVANE_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
      ORVANE_MDFE_SCHEMA_DIR="${ORVANE_MDFE_SCHEMA_DIR}")
  endif()
endif()
