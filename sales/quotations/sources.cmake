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
