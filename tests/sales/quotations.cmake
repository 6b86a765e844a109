# The quotation records: the markup, the item taxes, materials, apportioning,
# totals, the type's ICMS rate and the statuses.
orvane_test(test_sales_quotations
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/quotations/orm_orcamento_test.cpp
  DEPS sales_orm testkit_persistence DB)
