# The company's electronic-document settings: the form "Configuração" with its
# pages and the certificate chooser, with their rules.
list(APPEND EINVOICE_SOURCES settings/controller/certificado.cpp settings/controller/selecionar_certificado.cpp
  settings/controller/configuracao.cpp
  settings/zazi/dfe.cpp settings/zazi/dfe_cte.cpp settings/zazi/dfe_ciot.cpp settings/zazi/dfe_xml.cpp
  settings/zazi/dfe_importacao.cpp)
list(APPEND EINVOICE_SOURCES settings/zazi/dfe_nfcom.cpp)
list(APPEND EINVOICE_VIEW_SOURCES settings/view/zazi.cpp settings/view/selecionar_certificado.cpp)
# The company's settings rows of the electronic documents (records).
list(APPEND EINVOICE_ORM_SOURCES settings/orm/empresa_dfe.cpp settings/orm/registros.cpp)
# The NFS-e page's municipality: the installation's row of the city table and the
# credentials its provider family reads.
list(APPEND EINVOICE_SOURCES settings/controller/configuracao_nfse.cpp)
list(APPEND EINVOICE_VIEW_SOURCES settings/view/zazi_nfse.cpp)
