# Bank collection, headless: slip settings and counters, the slip glue and
# its PDF slips and carnets, collections and their CNAB and automatic-debit
# remittances, and bank returns settled through the balance service.
if(TARGET test_finance_titles)
  target_sources(test_finance_titles PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/collection/orm_setboleto_test.cpp)
endif()
