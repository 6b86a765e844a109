# The receivable title and its list.
list(APPEND FINANCE_TITLES_ORM_SOURCES titles/receivables/orm/duplicata.cpp)
# The receivable model and controller: settlements of a title and the repair
# of its totals, the nosso número, the bank-slip setting of a title, the
# electronic-document gate, commissions, and the slips and carnets of a list.
list(APPEND FINANCE_TITLES_SOURCES
  titles/receivables/model/duplicata.cpp
  titles/receivables/controller/duplicata.cpp
  titles/receivables/controller/boleto_duplicata.cpp)
