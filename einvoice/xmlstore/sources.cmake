# The outgoing-document XML store (its rows are invoicing/invoices/orm/saidaxml,
# which the invoice model's migration and export read and write): the
# validation of the stored XML; the tree and text the XML viewer shows of any
# XML, and the viewer dialog.
list(APPEND EINVOICE_SOURCES xmlstore/controller/arvore_xml.cpp xmlstore/controller/saida_validar_xml.cpp)
list(APPEND EINVOICE_VIEW_SOURCES xmlstore/view/xmltotreeview.cpp)
