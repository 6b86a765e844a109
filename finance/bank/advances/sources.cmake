# Customer and supplier advances.
list(APPEND FINANCE_BANK_ORM_SOURCES
  bank/advances/orm/adntcliente.cpp
  bank/advances/orm/adntfornecedor.cpp)
# Open advances of a person and the undoing of a transfer.
list(APPEND FINANCE_BANK_SOURCES
  bank/advances/model/adiantamentos.cpp
  bank/advances/controller/adiantamentos.cpp)
# The chooser of an advance (or of a bank-slip setting).
list(APPEND FINANCE_BANK_VIEW_SOURCES
  bank/advances/view/escolhe_pedido.cpp bank/advances/view/escolhe_pedido.h)
