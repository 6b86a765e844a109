# The company's accounting codes: the accounts of the parts of a settlement.
list(APPEND ACCOUNTING_ORM_SOURCES settings/orm/empresacontabil.cpp)
# The company's accounting codes form ("Contábil").
list(APPEND ACCOUNTING_VIEW_SOURCES settings/view/empresacontabil.cpp)
