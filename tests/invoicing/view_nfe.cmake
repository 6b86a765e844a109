# The electronic-document, print, e-mail, export and import-declaration
# actions of the outgoing-invoice form offscreen, the cancellation also
# against the local tax authority (real certificates, schemas and signatures).
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
orvane_test(test_invoicing_view_nfe
  SOURCES ${PROJECT_SOURCE_DIR}/tests/ui/view_main.cpp ${CMAKE_CURRENT_LIST_DIR}/invoices/view_faturamento_saida_nfe_test.cpp
          ${PROJECT_SOURCE_DIR}/tests/einvoice/issue/emitente.cpp ${PROJECT_SOURCE_DIR}/tests/dfe/nfe_fixture.cpp
          ${PROJECT_SOURCE_DIR}/tests/platform/dfe/testcert.cpp
  DEPS invoicing_view einvoice_view messaging_view app_modules testkit testkit_authority testkit_net testkit_smtp
       Qt6::Widgets Qt6::Test)
if(TARGET test_invoicing_view_nfe)
  set_tests_properties(test_invoicing_view_nfe PROPERTIES FIXTURES_REQUIRED dbtemplate)
  target_compile_definitions(test_invoicing_view_nfe PRIVATE ORVANE_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    ORVANE_PRINTFORMS_TEMPLATES="${ORVANE_PRINTFORMS_TEMPLATES_DIR}")
endif()

# The "NFSE" menu of the form offscreen against the local national interface.
orvane_test(test_invoicing_view_nfse
  SOURCES ${PROJECT_SOURCE_DIR}/tests/ui/view_main.cpp ${CMAKE_CURRENT_LIST_DIR}/invoices/view_faturamento_saida_nfse_test.cpp
          ${PROJECT_SOURCE_DIR}/tests/einvoice/issue/emitente.cpp ${PROJECT_SOURCE_DIR}/tests/dfe/nfe_fixture.cpp
          ${PROJECT_SOURCE_DIR}/tests/platform/dfe/testcert.cpp
  DEPS invoicing_view einvoice_view invoicing_billing_view finance_titles_view messaging_view app_modules testkit testkit_authority testkit_nacional
       testkit_net testkit_smtp Qt6::Widgets Qt6::Test)
if(TARGET test_invoicing_view_nfse)
  set_tests_properties(test_invoicing_view_nfse PROPERTIES FIXTURES_REQUIRED dbtemplate)
  target_compile_definitions(test_invoicing_view_nfse PRIVATE ORVANE_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    ORVANE_PRINTFORMS_TEMPLATES="${ORVANE_PRINTFORMS_TEMPLATES_DIR}"
    ORVANE_NFSE_SCHEMAS_DIR="${CMAKE_BINARY_DIR}/schemas/nfse")
endif()
