# The cargo manifest (MDF-e) with its detail tables and types; its records made
# from a CT-e or an NF-e, its copy and the stored answers.
list(APPEND TRANSPORT_ORM_SOURCES
  mdfe/orm/mdfe.cpp
  mdfe/orm/mdfe_detalhe.cpp)
list(APPEND TRANSPORT_SOURCES
  mdfe/model/mdfe_gerar.cpp
  mdfe/controller/controller_mdfe.cpp)
list(APPEND TRANSPORT_SOURCES
  mdfe/controller/faturamento_mdfe.cpp
  mdfe/controller/form_mdfe.cpp
  mdfe/controller/mdfe_gerar_doc.cpp
  mdfe/controller/imprimir_damdfe.cpp)
# The MDF-e form and "Gerar MDFE" from a CT-e.
list(APPEND TRANSPORT_VIEW_SOURCES
  mdfe/view/gerar.cpp
  mdfe/view/mdfe.cpp)
# The issuing road stands on the MDF-e component and the company's DF-e settings.
list(APPEND TRANSPORT_DEPS dfe_mdfe einvoice)
