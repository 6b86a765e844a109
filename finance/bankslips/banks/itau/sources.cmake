# Itaú (341).
list(APPEND FINANCE_BANKSLIPS_BANK_SOURCES banks/itau/itau.cpp)
