# Material orders: the status changes with the approver's signature, the copy,
# the last purchase of the items' products, the quotation rules (winners,
# suppliers asked, save and delete) and the production orders of the items.
list(APPEND PURCHASING_SOURCES quotations/model/pedidomaterial.cpp quotations/controller/pedidomaterial.cpp)
# The approvers' notice of an open material order.
list(APPEND PURCHASING_SOURCES quotations/controller/pedidomaterial_aviso.cpp)
# The production services the items move (shared with the purchase orders,
# which list it too: CMake keeps one copy of a source listed twice).
list(APPEND PURCHASING_ORM_SOURCES orders/orm/producao_compras.cpp)
# The request sheet of a quotation and its reply, read back by the workbook
# reader.
list(APPEND PURCHASING_SOURCES quotations/controller/pedidomaterial_planilha.cpp
  quotations/controller/form_pedidomaterial.cpp quotations/controller/excel_cotacao.cpp)
# The order model keeps file-local helpers named as the quotation and request
# sources' shared transaction helper (quotations/orm/gravacao.h): in one unity
# batch the calls would be ambiguous, so it is built on its own.
set_source_files_properties(orders/model/ordcompra.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
cmake_language(DEFER CALL target_link_libraries purchasing PUBLIC platform_office)
# The quotation and request screens' registration with the main window.
list(APPEND PURCHASING_VIEW_SOURCES quotations/view/registro_cotacao.cpp quotations/view/pedidomaterial.cpp
  quotations/view/itens_compra.cpp)
