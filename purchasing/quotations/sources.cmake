# Material orders: the status changes with the approver's signature, the copy,
# the last purchase of the items' products, the quotation rules (winners,
# suppliers asked, save and delete) and the production orders of the items.
list(APPEND PURCHASING_SOURCES quotations/model/pedidomaterial.cpp quotations/controller/pedidomaterial.cpp)
# The production services the items move (shared with the purchase orders,
# which list it too: CMake keeps one copy of a source listed twice).
list(APPEND PURCHASING_ORM_SOURCES orders/orm/producao_compras.cpp)
