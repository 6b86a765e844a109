# Ailos (085).
list(APPEND FINANCE_BANKSLIPS_BANK_SOURCES banks/ailos/ailos.cpp)
