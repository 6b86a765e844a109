# The import of issued documents from XML files: an NF-e or NFC-e file or a
# folder of them as outgoing invoices, the items of an invoice rebuilt from its
# stored XML, the products of a folder's items, correction-letter events and the
# NFS-e issued on a municipal portal.
list(APPEND EINVOICE_SOURCES imports/importacao/xml_importador.cpp imports/importacao/xml_importador_itens.cpp
  imports/importacao/xml_importador_partes.cpp imports/importacao/xml_importador_gravar.cpp
  imports/importacao/xml_arquivo.cpp imports/importacao/xml_nfe.cpp imports/importacao/xml_diretorio.cpp
  imports/importacao/xml_produto.cpp imports/importacao/xml_cartacorrecao.cpp imports/importacao/xml_nfse.cpp)
