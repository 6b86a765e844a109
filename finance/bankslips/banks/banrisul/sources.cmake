# Banrisul (041).
list(APPEND FINANCE_BANKSLIPS_BANK_SOURCES banks/banrisul/banrisul.cpp)
