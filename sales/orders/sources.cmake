# Sales orders: the order, its items with their taxes and apportioning, its
# payment lines, statuses, types and detail lists; the order model (status
# changes, copies, the open quantities products hold for orders) and the
# controller of the order on the form.
list(APPEND SALES_ORM_SOURCES
  orders/orm/arredondamento.cpp
  orders/orm/stpedido.cpp
  orders/orm/itpedido.cpp
  orders/orm/pedido.cpp
  orders/orm/registros.cpp)
# The open quantities products hold for orders sit with the records, so every
# writer of orders (the importers too) keeps them.
list(APPEND SALES_ORM_SOURCES
  orders/orm/transacao.cpp
  orders/model/compromisso.cpp)
list(APPEND SALES_SOURCES
  orders/model/aprovacao.cpp
  orders/model/pedido.cpp)
# The approval types and their rule belong to purchasing.
list(APPEND SALES_SOURCES orders/model/regra_aprovacao.cpp)
list(APPEND SALES_DEPS purchasing_orm)
# The production orders of an item and the requisition of their materials.
list(APPEND SALES_SOURCES
  orders/model/producao.cpp
  orders/controller/pedido.cpp
  orders/controller/tppedido.cpp
  orders/controller/form_pedido.cpp
  orders/controller/form_pedido_salvar.cpp
  orders/controller/form_itpedido.cpp
  orders/controller/form_pedido_cabecalho.cpp
  orders/controller/form_pedido_cadastros.cpp
  orders/controller/documentos_pedido.cpp
  orders/controller/form_pedido_documentos.cpp
  orders/controller/form_pedido_acoes.cpp
  orders/controller/impressao_pedido.cpp
  orders/controller/conferenciapedido.cpp
  orders/controller/managerpedido.cpp
  orders/controller/consultapedido.cpp)
list(APPEND SALES_DEPS ui messaging)
# What the sales forms register with the main window.
list(APPEND SALES_VIEW_SOURCES
  orders/view/registro.cpp
  orders/view/registro.h
  orders/view/tppedido.cpp
  orders/view/tppedido.h
  orders/view/pedido.cpp
  orders/view/pedido_acoes.cpp
  orders/view/pedido.h
  orders/view/conferenciapedido.cpp
  orders/view/conferenciapedido.h
  orders/view/managerpedido.cpp
  orders/view/managerpedido.h
  orders/view/consultapedido.cpp
  orders/view/consultapedido.h)
list(APPEND SALES_VIEW_DEPS session_view reports masterdata_view messaging_view)
# The consultation's dashboard charts.
find_package(Qt6 REQUIRED COMPONENTS Charts)
list(APPEND SALES_VIEW_DEPS Qt6::Charts)
