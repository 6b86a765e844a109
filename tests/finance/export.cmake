# The postings files for the outside accounting programs.
orvane_test(test_accounting_export
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/export/movimentacao_financeira_test.cpp
  DEPS accounting_export testkit_persistence DB SERVER)
