# The chart of accounts: the account and nature records with their lists, the
# level codes under the company's masks, the reference tables of both trees,
# the account rules (creation, validations, references, transfer and move).
list(APPEND ACCOUNTING_ORM_SOURCES
  accounts/orm/nivel.cpp
  accounts/orm/referencias.cpp
  accounts/orm/plconta.cpp
  accounts/orm/registros.cpp)
list(APPEND ACCOUNTING_SOURCES
  accounts/lista/plconta.cpp
  accounts/controller/plconta.cpp
  accounts/model/arvore.cpp
  accounts/model/plconta.cpp
  accounts/model/servicos.cpp)
