# Purchase orders: the production services the orders move, the approvals,
# status changes, creations and maintenance tasks, the source-status steps,
# the approver notices and the save and delete of the form.
list(APPEND PURCHASING_ORM_SOURCES orders/orm/producao_compras.cpp)
list(APPEND PURCHASING_SOURCES orders/model/ordcompra.cpp orders/controller/ordcompra.cpp
  orders/controller/ordcompra_status.cpp orders/controller/ordcompra_aviso.cpp)
