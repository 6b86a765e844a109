# Cheques received: the record form's and the reports screen's rules, and
# their screens.
list(APPEND FINANCE_BANK_SOURCES bank/cheques/controller/cheque.cpp)
list(APPEND FINANCE_BANK_VIEW_SOURCES
  bank/cheques/view/cheque.cpp bank/cheques/view/cheque.h)
