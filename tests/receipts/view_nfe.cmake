# The goods-receipt form against the local tax authority (real certificates,
# schemas and signatures): an NF-e downloaded by its key.
if(TARGET receipts_view)
  find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
  orvane_test(test_receipts_view_nfe
    SOURCES ${PROJECT_SOURCE_DIR}/tests/ui/view_main.cpp ${CMAKE_CURRENT_LIST_DIR}/entries/view_entrada_nfe_test.cpp
            ${PROJECT_SOURCE_DIR}/tests/einvoice/issue/emitente.cpp ${PROJECT_SOURCE_DIR}/tests/dfe/nfe_fixture.cpp
            ${PROJECT_SOURCE_DIR}/tests/platform/dfe/testcert.cpp ${PROJECT_SOURCE_DIR}/tests/dfe/cte/cte_fixture.cpp
    DEPS receipts_view einvoice_view testkit testkit_authority Qt6::Widgets Qt6::Test)
  # The CT-e documents' model has a group named emit, Qt's keyword.
  set_source_files_properties(${PROJECT_SOURCE_DIR}/tests/dfe/cte/cte_fixture.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON
    SKIP_PRECOMPILE_HEADERS ON)
  if(TARGET test_receipts_view_nfe)
    set_tests_properties(test_receipts_view_nfe PROPERTIES FIXTURES_REQUIRED dbtemplate)
    target_compile_definitions(test_receipts_view_nfe PRIVATE ORVANE_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
      ORVANE_PRINTFORMS_TEMPLATES="${ORVANE_PRINTFORMS_TEMPLATES_DIR}" ORVANE_CTE_SCHEMA_DIR="${ORVANE_CTE_SCHEMA_DIR}")
  endif()
endif()
