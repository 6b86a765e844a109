# Contracts: the contract with its items, negotiations and instalments, the
# contract types, correction indices and periodicities; the copies, the
# correction of negotiations and the instalment calculator; the contract,
# negotiation, calculator, contract-type and correction-type screens.
list(APPEND SERVICES_ORM_SOURCES
  contracts/orm/contrato.cpp
  contracts/orm/correcao.cpp)
# The receivable record backs each instalment.
list(APPEND SERVICES_ORM_DEPS finance_titles_orm)
list(APPEND SERVICES_SOURCES
  contracts/model/contrato.cpp)
# Receivables re-valued through the balance service; the settlement test of titles.
list(APPEND SERVICES_DEPS finance_balances finance_titles)
list(APPEND SERVICES_VIEW_SOURCES
  contracts/view/contrato.cpp
  contracts/view/dialogo_calculoprestacao.cpp
  contracts/view/dialogo_negociacao.cpp
  contracts/view/tpcontrato.cpp
  contracts/view/tpcorrecao.cpp
  contracts/view/registro.cpp)
