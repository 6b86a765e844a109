# The splitting rules the split dialogs, the instalment plans and the
# renegotiations share, and the rules of the two split dialogs.
list(APPEND FINANCE_TITLES_SOURCES
  titles/instalments/model/parcelas.cpp
  titles/instalments/controller/gerar_parcelamento.cpp)
# The two split dialogs.
list(APPEND FINANCE_TITLES_VIEW_SOURCES
  titles/instalments/view/gerar_parcelamento.cpp titles/instalments/view/gerar_parcelamento.h)
