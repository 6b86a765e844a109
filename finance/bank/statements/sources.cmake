# Bank statement lines, their types, categories and learned rules.
list(APPEND FINANCE_BANK_ORM_SOURCES bank/statements/orm/extrato.cpp)
# The reconciliation marks of statement lines.
list(APPEND FINANCE_BANK_SOURCES bank/statements/model/extrato.cpp)
# The OFX statement reader (1.x SGML and 2.x XML).
list(APPEND FINANCE_BANK_SOURCES bank/statements/financeiro/rk_ofx_reader.cpp)
# The OFX statement import into an account's statement lines.
list(APPEND FINANCE_BANK_SOURCES bank/statements/importacao/ofx.cpp)
# Reconciliation on the cash box, the pre-reconciliation proposals and the
# medicine-lot rows of the same dialog.
list(APPEND FINANCE_BANK_SOURCES
  bank/statements/controller/conciliacao.cpp
  bank/statements/controller/aprovar_conciliado.cpp
  bank/statements/controller/lote_medicamento.cpp)
# The "Conciliação" page of the cash box and the pre-reconciliation dialog.
list(APPEND FINANCE_BANK_VIEW_SOURCES
  bank/statements/view/conciliacao.cpp bank/statements/view/conciliacao.h
  bank/statements/view/dialogo_aprovar_conciliado.cpp bank/statements/view/dialogo_aprovar_conciliado.h)
