# The outgoing-document XML store: the rows of saidaxml by invoice
# and kind, which the invoice model's migration and export read and write.
list(APPEND EINVOICE_ORM_SOURCES xmlstore/orm/saidaxml.cpp)
