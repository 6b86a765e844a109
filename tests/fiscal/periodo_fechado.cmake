# The month of a generated fiscal book on every road that writes stock, costs
# or documents: receipts and their repairs, "Baixar Estoque", the billing run's
# invoices and their repair, stock moves, production's material issue, the
# opening-stock import and the average-cost replay, each refused with nothing
# written; the book's deletion opens the month again.
orvane_test(test_fiscal_books_sweep
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/books/varredura_periodo_fechado_test.cpp
  DEPS receipts production stock purchasing invoicing import fiscal_books finance_balances testkit_persistence DB)
