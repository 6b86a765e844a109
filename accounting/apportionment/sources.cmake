# The apportionment rows of documents and the apportionment types.
list(APPEND ACCOUNTING_ORM_SOURCES
  apportionment/orm/rateio.cpp
  apportionment/orm/tprateio.cpp)
list(APPEND ACCOUNTING_SOURCES apportionment/lista/rateio.cpp)
