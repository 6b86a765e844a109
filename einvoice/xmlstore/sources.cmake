# The outgoing-document XML store: the rows of saidaxml by invoice and kind,
# which the invoice model's migration and export read and write; the tree and
# text the XML viewer shows of any XML, and the viewer dialog.
list(APPEND EINVOICE_ORM_SOURCES)
list(APPEND EINVOICE_SOURCES xmlstore/controller/arvore_xml.cpp xmlstore/controller/saida_validar_xml.cpp)
list(APPEND EINVOICE_VIEW_SOURCES xmlstore/view/xmltotreeview.cpp)
