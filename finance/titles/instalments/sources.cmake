# The instalment plan of payables with its entering and instalment rows.
list(APPEND FINANCE_TITLES_ORM_SOURCES titles/instalments/orm/parcelamento.cpp)
# The splitting rules the split dialogs, the instalment plans and the
# renegotiations share, and the rules of the two split dialogs.
list(APPEND FINANCE_TITLES_SOURCES
  titles/instalments/model/parcelas.cpp
  titles/instalments/model/parcelamento.cpp
  titles/instalments/controller/gerar_parcelamento.cpp)
# The two split dialogs and the instalment-plan form.
list(APPEND FINANCE_TITLES_VIEW_SOURCES
  titles/instalments/view/gerar_parcelamento.cpp titles/instalments/view/gerar_parcelamento.h
  titles/instalments/view/parcelamento.cpp titles/instalments/view/parcelamento.h
  titles/instalments/view/campos_plano.cpp titles/instalments/view/campos_plano.h
  titles/instalments/view/form_plano.cpp titles/instalments/view/form_plano.h)
