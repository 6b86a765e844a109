# The filter builders, the search-dialog family, the generic search, the
# lookup-button handlers, the customer, supplier and employee searches and the searches
# service with its Qt dialogs.
list(APPEND UI_SOURCES
  search/controller/filtros.cpp
  search/controller/pesquisas.cpp
  search/controller/localizar.cpp
  search/controller/localizar_base.cpp
  search/controller/localizar_cliente.cpp
  search/controller/localizar_banco.cpp
  search/controller/consulta_paralela.cpp
  search/controller/busca_palavras.cpp
  search/controller/localizar_funcionario.cpp
  search/controller/localizar_veiculo.cpp
  search/controller/localizar_transportadora.cpp
  search/classe/localizar.cpp)
list(APPEND UI_VIEW_SOURCES
  search/view/localizar_base.cpp
  search/view/localizar_base_criterios.cpp
  search/view/localizar.cpp
  search/view/localizar_cliente.cpp
  search/view/localizar_cliente_normal.cpp
  search/view/localizar_banco.cpp
  search/view/localizar_funcionario.cpp
  search/view/localizar_veiculo.cpp
  search/view/localizar_transportadora.cpp
  search/view/pesquisas_qt.cpp)
# The product search (its quick new-product form is installed by the products
# subsystem) and the material requisition search.
list(APPEND UI_SOURCES search/controller/localizar_produto.cpp search/controller/localizar_requisicao.cpp)
list(APPEND UI_VIEW_SOURCES search/view/localizar_produto.cpp search/view/localizar_requisicao.cpp)
# The production-order search.
list(APPEND UI_SOURCES search/controller/localizar_ordproducao.cpp)
list(APPEND UI_VIEW_SOURCES search/view/localizar_ordproducao.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/pedido.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/orcamento.cmake)
# The customer and supplier advance searches.
list(APPEND UI_SOURCES search/controller/localizar_adiantamento.cpp)
list(APPEND UI_VIEW_SOURCES search/view/localizar_adiantamento.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/saida.cmake)
# The renegotiation and instalment-plan searches.
list(APPEND UI_SOURCES search/controller/localizar_negociacao.cpp)
list(APPEND UI_VIEW_SOURCES search/view/localizar_negociacao.cpp)
# What the receivables and payables searches share.
list(APPEND UI_VIEW_SOURCES search/view/localizar_titulo.cpp)
# The receivables search.
list(APPEND UI_SOURCES search/controller/localizar_duplicata.cpp)
list(APPEND UI_VIEW_SOURCES search/view/localizar_duplicata.cpp)
# The payables search.
list(APPEND UI_SOURCES search/controller/localizar_autpagto.cpp)
list(APPEND UI_VIEW_SOURCES search/view/localizar_autpagto.cpp)
# The human-resources searches of the time clock.
list(APPEND UI_SOURCES search/controller/localizar_rh.cpp)
list(APPEND UI_VIEW_SOURCES search/view/localizar_rh.cpp search/view/localizar_rh.h)
# The PIS/COFINS asset search.
list(APPEND UI_SOURCES search/controller/localizar_ativopiscofins.cpp)
list(APPEND UI_VIEW_SOURCES search/view/localizar_ativopiscofins.cpp)
# ---- service orders (begin)
include(${CMAKE_CURRENT_LIST_DIR}/ordserv.cmake)
# ---- service orders (end)
include(${CMAKE_CURRENT_LIST_DIR}/compras_producao.cmake)
# The fiscal-book search.
list(APPEND UI_SOURCES search/controller/localizar_lp1a.cpp)
list(APPEND UI_VIEW_SOURCES search/view/localizar_lp1a.cpp)
