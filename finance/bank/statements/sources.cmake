# Bank statement lines, their types, categories and learned rules.
list(APPEND FINANCE_BANK_ORM_SOURCES bank/statements/orm/extrato.cpp)
# The reconciliation marks of statement lines.
list(APPEND FINANCE_BANK_SOURCES bank/statements/model/extrato.cpp)
# The OFX statement reader (1.x SGML and 2.x XML).
list(APPEND FINANCE_BANK_SOURCES bank/statements/financeiro/rk_ofx_reader.cpp)
# The OFX statement import into an account's statement lines.
list(APPEND FINANCE_BANK_SOURCES bank/statements/importacao/ofx.cpp)
