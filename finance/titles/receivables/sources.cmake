# The receivable title and its list.
list(APPEND FINANCE_TITLES_ORM_SOURCES titles/receivables/orm/duplicata.cpp)
# The receivable model and controller: settlements of a title and the repair
# of its totals, the nosso número, the bank-slip setting of a title, the
# electronic-document gate, commissions, and the slips and carnets of a list;
# the rules of the receivable form.
list(APPEND FINANCE_TITLES_SOURCES
  titles/receivables/model/duplicata.cpp
  titles/receivables/controller/duplicata.cpp
  titles/receivables/controller/boleto_duplicata.cpp
  titles/receivables/controller/frm_duplicata.cpp
  titles/receivables/controller/condicoes_relatorio.cpp
  titles/receivables/controller/consulta_duplicata.cpp)
# The receivables of one customer, the dialog the sales-order manager opens
# (built with the other finance screens).
list(APPEND FINANCE_BANK_VIEW_SOURCES
  titles/receivables/view/duplicatacliente.cpp titles/receivables/view/duplicatacliente.h)
# The receivable form and the registration of the title screens.
list(APPEND FINANCE_TITLES_VIEW_SOURCES
  titles/receivables/view/duplicata.cpp titles/receivables/view/duplicata.h
  titles/receivables/view/consulta_duplicata.cpp titles/receivables/view/consulta_duplicata.h
  titles/receivables/view/registro.cpp)
