# Banco do Nordeste (004).
list(APPEND FINANCE_BANKSLIPS_BANK_SOURCES banks/nordeste/nordeste.cpp)
