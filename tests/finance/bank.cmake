# Bank-move rules, the cash-open check, late interest and business days.
orvane_test(test_finance_bank
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/conferencia_saldos.cpp
          ${CMAKE_CURRENT_LIST_DIR}/bank/controller_movbancario_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/bank/controller_baixa_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/bank/controller_dialogos_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/bank/controller_caixa_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/bank/controller_cheque_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/bank/localizar_banco_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/bank/model_conta_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/bank/model_movbancario_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/bank/model_adiantamentos_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/bank/model_baixa_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/bank/model_extrato_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/bank/orm_registros_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/bank/financeiro_rk_ofx_reader_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/bank/importacao_ofx_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/bank/controller_adiantamentos_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/bank/controller_conciliacao_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/bank/controller_consulta_movbancario_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/extratos_ofx.cpp
  DEPS finance_bank finance_balances purchasing app testkit_persistence DB SERVER)
