# The management dashboards: the financial dashboard (its listings of payables,
# receivables and order instalments, its period chart and its monthly charts)
# and the collection dashboard of receivables. They start the settlement form
# and the advance checks of finance, so they are their own libraries, above it
# (finance/CMakeLists.txt).
list(APPEND FINANCE_DASHBOARDS_SOURCES
  dashboards/classe/manager_autpagto.cpp
  dashboards/controller/gerenciador_financeiro.cpp
  dashboards/controller/gerenciador_cobranca.cpp)
list(APPEND FINANCE_DASHBOARDS_VIEW_SOURCES
  dashboards/view/manager_autpagto.cpp
  dashboards/view/manager_duplicata.cpp
  dashboards/view/registro.cpp)
