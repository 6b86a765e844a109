# The management dashboards' rules: the financial dashboard's listings, period
# chart and monthly charts, and the collection dashboard's lists, placements
# and contacts, on a seeded company (a second one beside it).
orvane_test(test_finance_dashboards
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/dashboards/classe_manager_autpagto_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/dashboards/controller_gerenciador_financeiro_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/dashboards/controller_gerenciador_cobranca_test.cpp
  DEPS finance_dashboards testkit_persistence DB SERVER)
