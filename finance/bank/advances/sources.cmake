# Customer and supplier advances.
list(APPEND FINANCE_BANK_ORM_SOURCES
  bank/advances/orm/adntcliente.cpp
  bank/advances/orm/adntfornecedor.cpp)
# Open advances of a person and the undoing of a transfer.
list(APPEND FINANCE_BANK_SOURCES
  bank/advances/model/adiantamentos.cpp
  bank/advances/controller/adiantamentos.cpp)
