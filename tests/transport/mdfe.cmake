# The cargo manifest: its record and detail lists against the database, the
# recount, payment and route checks, the cancellation, the copy, the
# manifests made from a CT-e or an NF-e and the XML export.
orvane_test(test_transport_mdfe
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/mdfe/orm_mdfe_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/mdfe/controller_mdfe_test.cpp
  DEPS transport testkit_persistence DB SERVER)
# The MDF-e form offscreen and "Gerar MDFE" of the CT-e form.
if(TARGET transport_view)
  find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
  orvane_test(test_transport_mdfe_view
    SOURCES ${PROJECT_SOURCE_DIR}/tests/ui/view_main.cpp ${CMAKE_CURRENT_LIST_DIR}/mdfe/view_mdfe_test.cpp
    DEPS transport_view testkit Qt6::Widgets Qt6::Test)
endif()
# The issuing road against the local MDF-e authority.
orvane_test(test_transport_mdfe_emissao
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/mdfe/controller_faturamento_mdfe_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/mdfe/emissao_fixture.cpp
          ${PROJECT_SOURCE_DIR}/tests/platform/dfe/testcert.cpp ${PROJECT_SOURCE_DIR}/tests/einvoice/issue/main.cpp
  DEPS transport testkit_persistence testkit_authority testkit_smtp SERVER)
if(TARGET test_transport_mdfe_emissao)
  target_compile_definitions(test_transport_mdfe_emissao PRIVATE ORVANE_MDFE_SCHEMA_DIR="${ORVANE_MDFE_SCHEMA_DIR}")
endif()
