# The apportionment rows of documents and the apportionment types.
list(APPEND ACCOUNTING_ORM_SOURCES
  apportionment/orm/rateio.cpp
  apportionment/orm/tprateio.cpp)
list(APPEND ACCOUNTING_SOURCES apportionment/lista/rateio.cpp)
# The apportionment dialog's rules and the apportionment-type form's rules,
# and their screens.
list(APPEND ACCOUNTING_SOURCES
  apportionment/controller/rateio.cpp
  apportionment/controller/rateio_csv.cpp
  apportionment/controller/tprateio.cpp)
list(APPEND ACCOUNTING_VIEW_SOURCES
  apportionment/view/grade.cpp
  apportionment/view/rateio.cpp
  apportionment/view/tprateio.cpp)
# The type form's "Imprimir" lists the user reports.
list(APPEND ACCOUNTING_VIEW_DEPS reports_view)
