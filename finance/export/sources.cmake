# The accounting export: the financial movements of a period as the postings
# files of the two outside accounting programs (Alterdata and Mastermaq). It
# asks the bank accounts whether they are closed, so it is its own library
# above finance_bank (FINANCE_EXPORT_SOURCES); the bank-move query screen
# runs it.
list(APPEND FINANCE_EXPORT_SOURCES export/impressao/movimentacao_financeira.cpp)
