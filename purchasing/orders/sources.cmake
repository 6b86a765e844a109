# Purchase orders: the production services the orders move, the approvals,
# status changes, creations and maintenance tasks, the source-status steps,
# the approver notices and the save and delete of the form.
list(APPEND PURCHASING_ORM_SOURCES orders/orm/producao_compras.cpp)
list(APPEND PURCHASING_SOURCES orders/model/ordcompra.cpp orders/controller/ordcompra.cpp
  orders/controller/ordcompra_status.cpp orders/controller/ordcompra_aviso.cpp)
# The purchase-order form's rules over its datasets (Qt-free) and the form.
list(APPEND PURCHASING_SOURCES orders/controller/form_ordcompra.cpp orders/controller/ordcompra_pesagem.cpp)
list(APPEND PURCHASING_VIEW_SOURCES orders/view/ordcompra.cpp orders/view/pesagem.cpp orders/view/registro.cpp)
cmake_language(DEFER CALL target_link_libraries purchasing PUBLIC ui)
