# Bank collection, headless: slip settings and counters, the slip glue and
# its PDF slips and carnets, collections and their CNAB and automatic-debit
# remittances, and bank returns settled through the balance service.
if(TARGET test_finance_titles)
  target_sources(test_finance_titles PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/collection/orm_setboleto_test.cpp)
endif()
# The slips, remittances, returns and the title and collection screens, with one application object
# (the PDF writer and the offscreen screens) and a recording desktop opener.
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
orvane_test(test_finance_collection
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/collection_main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/conferencia_saldos.cpp
    ${CMAKE_CURRENT_LIST_DIR}/collection/controller_boleto_zazi_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/collection/controller_duplicata_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/collection/controller_cobranca_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/collection/debito_automatico_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/collection/controller_retorno_cobranca_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/collection/view_cobranca_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/collection/view_cobranca_cadastro_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/collection/ponta_a_ponta_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/collection/ponta_a_ponta_colunas_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/titles/view_duplicata_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/titles/view_autpagto_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/titles/view_consulta_duplicata_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/titles/controller_parcelamento_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/titles/view_parcelamento_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/titles/view_localizar_titulos_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/road/robo.cpp
  DEPS finance_titles_view finance_bankslips_testbank testkit_persistence platform_report messaging_view testkit_net
    testkit_smtp app_modules Qt6::Widgets Qt6::Test)
# Settlements of many titles written together by the balance service (the
# bank return's write).
if(TARGET test_finance_balances)
  target_sources(test_finance_balances PRIVATE ${CMAKE_CURRENT_LIST_DIR}/balances/model_baixas_em_lote_test.cpp)
endif()
