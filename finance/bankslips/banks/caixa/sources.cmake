# Caixa Econômica Federal (104).
list(APPEND FINANCE_BANKSLIPS_BANK_SOURCES banks/caixa/caixa.cpp)
