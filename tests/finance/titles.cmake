# The title and settlement records with their lists, the payment means, and
# the payable model and controller: repair, settling from an advance, copy,
# the sending check and the six approvals with a scripted second user.
orvane_test(test_finance_titles
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/conferencia_saldos.cpp
          ${CMAKE_CURRENT_LIST_DIR}/titles/model_autpagto_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/titles/model_parcelamento_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/titles/model_negociacao_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/titles/orm_titulos_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/titles/controller_consulta_duplicata_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/titles/controller_consulta_autpagto_test.cpp
  DEPS finance_titles finance_balances app testkit_persistence DB SERVER)
