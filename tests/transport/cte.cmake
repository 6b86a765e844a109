# The CT-e: its record and detail lists against the database, its taker,
# checks, receivables, interstate share, cancel and deny; the record
# controller's CFOP, observation lines, month recomputation and export.
orvane_test(test_transport_cte
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/cte/orm_cte_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/cte/controller_cte_test.cpp
  DEPS transport testkit_persistence DB SERVER)
