# What the invoice screens install for other forms: the sales-order save's
# question "Alterar profissão e setor".
list(APPEND INVOICING_VIEW_SOURCES
  dialogs/view/profissao_setor.cpp
  dialogs/view/profissao_setor.h)
