# The filter builders, the search-dialog family, the generic search, the
# lookup-button handlers, the customer, supplier and employee searches and the searches
# service with its Qt dialogs.
list(APPEND UI_SOURCES
  search/controller/filtros.cpp
  search/controller/pesquisas.cpp
  search/controller/localizar.cpp
  search/controller/localizar_base.cpp
  search/controller/localizar_cliente.cpp
  search/controller/consulta_paralela.cpp
  search/controller/localizar_funcionario.cpp
  search/classe/localizar.cpp)
list(APPEND UI_VIEW_SOURCES
  search/view/localizar_base.cpp
  search/view/localizar_base_criterios.cpp
  search/view/localizar.cpp
  search/view/localizar_cliente.cpp
  search/view/localizar_cliente_normal.cpp
  search/view/localizar_funcionario.cpp
  search/view/pesquisas_qt.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/pedido.cmake)
