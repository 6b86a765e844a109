# Customer and supplier advances.
list(APPEND FINANCE_BANK_ORM_SOURCES
  bank/advances/orm/adntcliente.cpp
  bank/advances/orm/adntfornecedor.cpp)
