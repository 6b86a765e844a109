# The management dashboards' data: the financial dashboard's listings, period
# chart and monthly charts on a seeded company with a second one beside it.
orvane_test(test_accounting_dashboards
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/dashboards/classe_manager_autpagto_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/dashboards/controller_gerenciador_financeiro_test.cpp
  DEPS accounting_dashboards testkit_persistence DB SERVER)
