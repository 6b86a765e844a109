# The small dialogs of the invoice screens that other forms call: the
# two-choice dialog "Alterar profissão e setor" of the sales-order save.
list(APPEND INVOICING_VIEW_SOURCES
  dialogs/view/profissao_setor.cpp
  dialogs/view/profissao_setor.h)
