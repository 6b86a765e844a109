# Operations on settlement rows after they were written; the rules of the
# settlement form (one title, a list, netting, an advance).
list(APPEND FINANCE_BANK_SOURCES
  bank/settlements/model/baixa.cpp
  bank/settlements/controller/baixa.cpp
  bank/settlements/controller/entradas.cpp)
list(APPEND FINANCE_BANK_VIEW_SOURCES
  bank/settlements/view/baixa.cpp bank/settlements/view/baixa.h)
