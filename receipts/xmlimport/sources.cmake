# The supplier's XML document turned into a goods receipt: the import
# controller (the document read, checked and mapped onto an unsaved receipt).
list(APPEND RECEIPTS_SOURCES
  xmlimport/controller/importar_xml.cpp)
