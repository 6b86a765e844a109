# Bank-move rules; the cash-open check, late interest and business days.
list(APPEND FINANCE_BANK_SOURCES
  bank/moves/model/movbancario.cpp
  bank/moves/controller/movbancario.cpp)
# The rules of the bank-move form, the transfer dialog and the expense and
# revenue dialog.
list(APPEND FINANCE_BANK_SOURCES
  bank/moves/controller/dialogos.cpp
  bank/moves/controller/movimento_form.cpp
  bank/moves/controller/caixa.cpp
  bank/moves/controller/consulta_movbancario.cpp)
# The cash box screen, the bank-move form, the transfer dialog and the expense
# and revenue dialog.
list(APPEND FINANCE_BANK_VIEW_SOURCES
  bank/moves/view/caixa.cpp bank/moves/view/caixa.h
  bank/moves/view/dialogos.cpp bank/moves/view/dialogos.h bank/moves/view/campos_dialogo.h
  bank/moves/view/consulta_movbancario.cpp bank/moves/view/consulta_movbancario.h)
