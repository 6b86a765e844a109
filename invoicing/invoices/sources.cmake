# The invoice and its items: the records with every column, the item taxes,
# the item list with its sums and spreads, the invoice totals and retentions,
# the invoice list, the referenced documents, the import declarations and the
# document statuses.
list(APPEND INVOICING_ORM_SOURCES
  invoices/orm/session_lists.cpp
  invoices/orm/importacao.cpp
  invoices/orm/itsaida.cpp
  invoices/orm/itsaida_impostos.cpp
  invoices/orm/itsaida_list.cpp
  invoices/orm/saidareferenciada.cpp
  invoices/orm/saida.cpp
  invoices/orm/saida_calculo.cpp
  invoices/orm/saida_list.cpp
  invoices/orm/registros.cpp
  invoices/orm/saidaxml.cpp)
list(APPEND INVOICING_SOURCES
  invoices/model/instalar.cpp
  invoices/model/itsaida.cpp
  invoices/model/saida_retencao.cpp
  invoices/recalculo/saidabasepiscofins.cpp
  invoices/recalculo/comissao.cpp)
# The invoice controller: the save and delete synchronisation of the counters
# the items move, the checks of the invoice form, the builders and services;
# the invoice model: titles, cancellation, NFC-e settlement, NF-e preparation
# and the period routines (the stored XML of invoices/orm/saidaxml, the NF-e reader).
list(APPEND INVOICING_SOURCES
  invoices/controller/saida.cpp
  invoices/controller/saidastatuslocacao.cpp
  invoices/controller/saidastatusordproducao.cpp
  invoices/controller/saida_novolocacao.cpp
  invoices/controller/saida_insert_pedido.cpp
  invoices/controller/saida_devolucao.cpp
  invoices/controller/entrada_devolucao.cpp
  invoices/controller/documentos_eletronicos.cpp
  invoices/controller/saida_copiar.cpp
  invoices/controller/saida_regrast.cpp
  invoices/controller/saida_servicos.cpp
  invoices/controller/frm_saida.cpp
  invoices/controller/frm_saida_cabecalho.cpp
  invoices/controller/frm_saida_itens.cpp
  invoices/controller/frm_saida_totais.cpp
  invoices/controller/consulta_saida.cpp
  invoices/controller/gerar_saida.cpp
  invoices/controller/saida_vinculos.cpp
  invoices/controller/saida_novosaida.cpp
  invoices/controller/saida_novoordserv.cpp
  invoices/controller/saida_novopedido.cpp
  invoices/controller/saida_novoittransporte.cpp
  invoices/model/saida_ajustes.cpp
  invoices/model/saida_nfce.cpp
  invoices/model/saida_nfe.cpp
  invoices/model/saida_consistir.cpp
  invoices/model/saida_corrigir.cpp
  invoices/model/saida_lista.cpp
  invoices/model/saida_locacao.cpp
  invoices/model/saida.cpp)
list(APPEND INVOICING_DEPS purchasing_orm stock finance_balances finance_bank sales services production fiscal_taxrules platform_dfe platform_os dfe_nfe ui)
# The outgoing-invoice form (Movimentação > Nota Fiscal): its rules are the
# controller's (invoices/controller/frm_saida*), the form lays them out.
list(APPEND INVOICING_VIEW_DEPS reports)
list(APPEND INVOICING_VIEW_SOURCES
  invoices/view/faturamento_saida.cpp
  invoices/view/consulta_saida.cpp
  invoices/view/dialogo_gerar_saida.cpp
  invoices/view/faturamento_saida_vinculos.cpp
  invoices/view/faturamento_saida_complemento.cpp)
# The form's rule files share small local helpers of the same names: each
# compiles on its own.
set_source_files_properties(
  invoices/controller/frm_saida.cpp invoices/controller/frm_saida_cabecalho.cpp
  invoices/controller/frm_saida_itens.cpp invoices/controller/frm_saida_totais.cpp
  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
# The invoice form's electronic-document, print, e-mail and import actions:
# their states, the cancellation with its refusals, the recipients of the
# invoice e-mails and the invoice report through the print form.
list(APPEND INVOICING_SOURCES
  invoices/controller/frm_saida_nfe.cpp
  invoices/controller/itsaidaimportacao.cpp
  invoices/controller/frm_saida_impressao.cpp
  invoices/controller/saida_imprimir.cpp
  invoices/model/saida_email.cpp)
list(APPEND INVOICING_DEPS reports finance_titles)
list(APPEND INVOICING_VIEW_SOURCES
  invoices/view/faturamento_saida_nfe.cpp
  invoices/view/itsaidaimportacao.cpp
  invoices/view/dialogo_gerardevolucaosaida.cpp)
list(APPEND INVOICING_VIEW_DEPS accounting_view reports_view finance_titles_view)
# They share small local helpers of the same names with the form's rule files.
set_source_files_properties(invoices/controller/frm_saida_nfe.cpp invoices/controller/frm_saida_impressao.cpp
  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
