# Contracts: the French table of a negotiation and its receivables, the
# copies, the proportional value, the calculator and the correction indices,
# over the server.
orvane_test(test_services_contracts
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/contracts/negociacao_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/contracts/correcao_test.cpp
  DEPS services testkit_persistence DB SERVER)
