# Production orders: the order with its material, resource and cost lines,
# types, statuses and appointments, and the rebuilding of an order from its
# product's process method; the orders made for a sales-order item.
list(APPEND PRODUCTION_ORM_SOURCES
  orders/orm/ordproducao.cpp)
list(APPEND PRODUCTION_SOURCES
  orders/model/ordproducao.cpp
  orders/model/geracao.cpp
  orders/model/servicos.cpp
  orders/classe/codigoop.cpp
  orders/classe/gerar_estoque_faturado.cpp
  orders/controller/ordproducao.cpp
  orders/controller/form_ordproducao.cpp
  orders/controller/rateio_ordproducao.cpp
  orders/controller/tpordproducao.cpp
  orders/controller/checklist.cpp
  orders/controller/estrutura.cpp)
# The production-order form.
list(APPEND PRODUCTION_VIEW_SOURCES
  orders/view/ordproducao.cpp
  orders/view/ordproducao_geracoes.cpp
  orders/view/rateio_ordproducao.cpp
  orders/view/tpordproducao.cpp
  orders/view/registro.cpp)
