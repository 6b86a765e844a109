# The quotation records: the markup, the item taxes, materials, apportioning,
# totals, the type's ICMS rate and the statuses.
orvane_test(test_sales_quotations
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/quotations/orm_orcamento_test.cpp
  DEPS sales_orm testkit_persistence DB)
# The quotation rules on a real database: status and rate changes, requisitions,
# purchase quotations, status history with the analysis, copies, the external
# order source, the revision text and the form's field rules.
orvane_test(test_sales_quotations_model
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/quotations/model_orcamento_test.cpp
  DEPS sales testkit_persistence DB)
# The type and criteria forms, the critical-analysis dialog and the quotation
# form offscreen (with the customer screens, whose delivery-address chooser
# the quotation form uses).
if(TARGET sales_view)
  find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
  orvane_test(test_sales_quotations_view
    SOURCES ${PROJECT_SOURCE_DIR}/tests/ui/view_main.cpp ${CMAKE_CURRENT_LIST_DIR}/quotations/view_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/quotations/view_orcamento_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/quotations/view_localizar_orcamento_test.cpp
    DEPS sales_view masterdata_view testkit Qt6::Widgets Qt6::Test)
  if(TARGET test_sales_quotations_view)
    set_tests_properties(test_sales_quotations_view PROPERTIES FIXTURES_REQUIRED dbtemplate)
  endif()
endif()
