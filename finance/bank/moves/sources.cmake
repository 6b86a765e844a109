# Bank-move rules; the cash-open check, late interest and business days.
list(APPEND FINANCE_BANK_SOURCES
  bank/moves/model/movbancario.cpp
  bank/moves/controller/movbancario.cpp)
