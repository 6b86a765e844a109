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
