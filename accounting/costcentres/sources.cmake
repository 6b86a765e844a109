# The cost centres: the record with its lists, references, removal and transfer.
list(APPEND ACCOUNTING_ORM_SOURCES costcentres/orm/cntcusto.cpp)
list(APPEND ACCOUNTING_SOURCES
  costcentres/controller/cntcusto.cpp
  costcentres/lista/cntcusto.cpp
  costcentres/model/cntcusto.cpp)
