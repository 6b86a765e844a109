# What the receivable and payable forms share: the rules' base and the form base.
list(APPEND FINANCE_TITLES_SOURCES titles/shared/controller/frm_titulo.cpp)
list(APPEND FINANCE_TITLES_VIEW_SOURCES titles/shared/view/form_titulo.cpp titles/shared/view/form_titulo.h)
