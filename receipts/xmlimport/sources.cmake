# The supplier's XML document turned into a goods receipt: the import
# controller (the document read, checked and mapped onto an unsaved receipt).
list(APPEND RECEIPTS_SOURCES
  xmlimport/controller/importar_xml.cpp
  xmlimport/controller/entrada_importar_xml.cpp
  xmlimport/controller/importacao_entrada_xml.cpp)
# The review of the receipt before it is saved.
list(APPEND RECEIPTS_VIEW_SOURCES
  xmlimport/view/entrada_importar_xml.cpp)
