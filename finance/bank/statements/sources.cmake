# Bank statement lines, their types, categories and learned rules.
list(APPEND FINANCE_BANK_ORM_SOURCES bank/statements/orm/extrato.cpp)
# The reconciliation marks of statement lines.
list(APPEND FINANCE_BANK_SOURCES bank/statements/model/extrato.cpp)
