# The tree manager of the chart of accounts and of the cost centres, its
# properties and transfer dialogs, and the chart file export and import.
list(APPEND ACCOUNTING_SOURCES
  manager/controller/gerenciador.cpp
  manager/controller/plconta_arquivo.cpp
  manager/controller/propriedades.cpp)
list(APPEND ACCOUNTING_VIEW_SOURCES
  manager/view/dialogo_transferencia_plconta.cpp
  manager/view/financeiro_plconta.cpp
  manager/view/gerenciador_gerenciador.cpp)
