# Banco Safra (422).
list(APPEND FINANCE_BANKSLIPS_BANK_SOURCES banks/safra/safra.cpp)
