# Customer and supplier advances.
list(APPEND FINANCE_BANK_ORM_SOURCES
  bank/advances/orm/adntcliente.cpp
  bank/advances/orm/adntfornecedor.cpp)
# Open advances of a person and the undoing of a transfer.
list(APPEND FINANCE_BANK_SOURCES
  bank/advances/model/adiantamentos.cpp
  bank/advances/controller/adiantamentos.cpp)
# Generating an advance with its move, transferring its balance, reversing it.
list(APPEND FINANCE_BANK_SOURCES
  bank/advances/controller/gerar_adiantamento.cpp
  bank/advances/controller/transferir_adiantamento.cpp
  bank/advances/controller/estorno_adiantamento.cpp)
# The chooser of an advance (or of a bank-slip setting).
list(APPEND FINANCE_BANK_VIEW_SOURCES
  bank/advances/view/escolhe_pedido.cpp bank/advances/view/escolhe_pedido.h)
# The advance, transfer and reversal dialogs.
list(APPEND FINANCE_BANK_VIEW_SOURCES
  bank/advances/view/adiantamentos.cpp bank/advances/view/adiantamentos.h)
# The record forms of a customer and of a supplier advance.
list(APPEND FINANCE_BANK_VIEW_SOURCES
  bank/advances/view/adntcliente.cpp bank/advances/view/adntcliente.h)
