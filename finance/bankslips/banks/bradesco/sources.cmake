# Bradesco (237).
list(APPEND FINANCE_BANKSLIPS_BANK_SOURCES banks/bradesco/bradesco.cpp)
