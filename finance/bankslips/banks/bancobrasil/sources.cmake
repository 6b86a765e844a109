# Banco do Brasil (001).
list(APPEND FINANCE_BANKSLIPS_BANK_SOURCES banks/bancobrasil/bancobrasil.cpp
  banks/bancobrasil/bancobrasil_codigos.cpp)
