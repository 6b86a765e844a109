# Sicredi (748).
list(APPEND FINANCE_BANKSLIPS_BANK_SOURCES banks/sicredi/sicredi.cpp)
