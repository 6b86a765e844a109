# The carrier voucher form.
list(APPEND FINANCE_BANK_VIEW_SOURCES
  bank/vouchers/view/transportadora_vale.cpp bank/vouchers/view/transportadora_vale.h)
