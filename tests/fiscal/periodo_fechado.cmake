# The month of a generated fiscal book on every road that writes stock, costs
# or documents: receipts, invoices and every function of their consultations,
# "Baixar Estoque", the billing run's invoices, stock moves, "Baixa de
# Estoque", "Zerar Estoque", production's material issue, the opening-stock
# import, the average-cost replay and a CT-e typed into its form, each refused
# with nothing written; the book's deletion opens the month again.
orvane_test(test_fiscal_books_sweep
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/books/varredura_periodo_fechado_test.cpp
  DEPS receipts production stock purchasing invoicing transport import fiscal_books finance_balances testkit_persistence DB)
