# The CT-e with its nine detail tables, its freight rows, its types and code
# lists; the record controller; the session's lists.
list(APPEND TRANSPORT_ORM_SOURCES
  cte/orm/cte.cpp
  cte/orm/cte_detalhe.cpp
  cte/orm/ctetransportadora.cpp
  cte/orm/tpcte.cpp
  cte/orm/tabirpf.cpp)
# The month recomputation of the owners' freights brings their open payables
# along through the balance service.
list(APPEND TRANSPORT_ORM_DEPS finance_balances)
list(APPEND TRANSPORT_SOURCES
  cte/controller/controller_cte.cpp
  cte/model/instalar.cpp)
list(APPEND TRANSPORT_SOURCES cte/controller/tpcte.cpp cte/controller/form_cte.cpp)
# The CT-e type form and the registration of the transport forms.
list(APPEND TRANSPORT_VIEW_SOURCES
  cte/view/cte.cpp
  cte/view/embarque.cpp
  cte/view/registro.cpp
  cte/view/tpcte.cpp)
# The issuing road: the document filled from the CT-e, the issuing controller and
# its DACTE step; the component and the DF-e settings come from dfe/cte and einvoice.
list(APPEND TRANSPORT_SOURCES
  cte/controller/cte_gerar.cpp
  cte/controller/faturamento_cte.cpp
  cte/controller/faturamento_cte_dacte.cpp
  cte/controller/faturamento_cte_cancelamento.cpp
  cte/controller/inutilizacao_cte.cpp
  cte/controller/faturamento_cte_importacao.cpp
  cte/controller/faturamento_cte_email.cpp
  cte/model/model_cte.cpp
  cte/controller/faturamento_cte_carta.cpp
  cte/controller/distribuicao_cte.cpp
  cte/controller/cte_importar.cpp)
list(APPEND TRANSPORT_DEPS einvoice dfe_cte)
# The form's issuing actions; the settings dialog "Configurar" is einvoice's.
list(APPEND TRANSPORT_VIEW_SOURCES cte/view/cte_emissao.cpp cte/view/dlginutilizarcte.cpp cte/view/cartacorrecaocte.cpp)
list(APPEND TRANSPORT_VIEW_DEPS einvoice_view reports receipts)
# The withholding table, the owners' payables.
list(APPEND TRANSPORT_SOURCES cte/model/ctetransportadora.cpp cte/controller/form_cte_fretes.cpp
  cte/controller/form_cte_receber.cpp cte/controller/editor_frete.cpp cte/model/model_cte_copiar.cpp
  cte/controller/form_cte_carga.cpp)
list(APPEND TRANSPORT_DEPS finance_balances)
# The carrier-freight editor; the receivables, settlement and report screens
# the CT-e form calls.
list(APPEND TRANSPORT_VIEW_SOURCES cte/view/ctetransportadora.cpp cte/view/tabirpf.cpp cte/view/cte_receber.cpp)
list(APPEND TRANSPORT_VIEW_DEPS finance_titles_view reports reports_view purchasing)
