# The NF-e, NFC-e and NFCom operations of an outgoing invoice: the filler that turns
# the invoice into the document, the controller that signs, stores, sends and
# records it, its back office (queries, events, voiding, manifestation), the
# printing, export and e-mail of the stored documents, and the print routines.
list(APPEND EINVOICE_SOURCES issue/controller/issue_road.cpp issue/controller/carta_saida.cpp issue/controller/lugar_alerta.cpp issue/controller/estrada_saida.cpp issue/zazi/nfe_gerar.cpp issue/zazi/nfe_report.cpp issue/zazi/cte_report.cpp issue/zazi/nfe_abr.cpp
  issue/controller/faturamento_nfe.cpp issue/controller/faturamento_nfe_estrada.cpp issue/controller/faturamento_nfe_consulta.cpp
  issue/controller/faturamento_nfe_email.cpp issue/controller/faturamento_nfe_impressao.cpp
  issue/controller/dialogos_nfe.cpp issue/controller/pesquisa_saida.cpp
  issue/zazi/nfse_gerar.cpp issue/controller/faturamento_nfse.cpp issue/controller/faturamento_nfse_estrada.cpp
  issue/zazi/nfcom_gerar.cpp issue/zazi/nfcom_report.cpp issue/controller/faturamento_nfcom.cpp)
# Built one by one: the unity batches of the other units stay as they were.
set_source_files_properties(issue/zazi/nfse_gerar.cpp issue/controller/faturamento_nfse.cpp
  issue/controller/faturamento_nfse_estrada.cpp PROPERTIES
  SKIP_UNITY_BUILD_INCLUSION ON)
list(APPEND EINVOICE_VIEW_SOURCES issue/view/registro.cpp)
