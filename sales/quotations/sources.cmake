# Quotations: the quotation with its items, the rows that price an item and
# the 17-step markup, types, statuses, payment-means rows, history and
# revisions; the quotation model (status changes with the critical analysis,
# copies, requisitions, purchase quotations, process methods, the external
# order source); the controllers of the quotation being edited; the
# critical-analysis dialog and the quotation-type and criteria forms.
list(APPEND SALES_ORM_SOURCES
  quotations/orm/detalhes.cpp
  quotations/orm/tporcamento.cpp
  quotations/orm/itorcamento.cpp
  quotations/orm/orcamento.cpp
  quotations/orm/registros.cpp)
list(APPEND SALES_SOURCES
  quotations/model/orcamento.cpp)
list(APPEND SALES_DEPS purchasing_orm)
list(APPEND SALES_SOURCES
  quotations/controller/orcamento.cpp)
list(APPEND SALES_SOURCES
  quotations/controller/tporcamento.cpp)
# The quotation form's rules over its datasets: lifecycle and save, header and
# item rules with the production cost.
list(APPEND SALES_SOURCES
  quotations/controller/form_orcamento.cpp
  quotations/controller/form_orcamento_cabecalho.cpp
  quotations/controller/form_itorcamento.cpp
  quotations/controller/form_orcamento_acoes.cpp
  quotations/controller/gerarpedido.cpp
  quotations/controller/detalheorcamento.cpp)
list(APPEND SALES_VIEW_SOURCES
  quotations/view/tporcamento.cpp
  quotations/view/tporcamento.h
  quotations/view/tpcriterioorcamento.cpp
  quotations/view/tpcriterioorcamento.h
  quotations/view/analisecritica.cpp
  quotations/view/analisecritica.h
  quotations/view/registro.cpp
  quotations/view/registro.h
  quotations/view/orcamento.cpp
  quotations/view/orcamento.h
  quotations/view/dialogos_orcamento.cpp
  quotations/view/dialogos_orcamento.h
  quotations/view/detalheorcamento.cpp
  quotations/view/detalheorcamento.h)
# The quotation form's print and e-mail menus of user reports; the weight
# calculator of the detail dialog's materials.
list(APPEND SALES_VIEW_DEPS reports_view stock_view)
