# The CT-e with its nine detail tables, its freight rows, its types and code
# lists; the record controller; the session's lists.
list(APPEND TRANSPORT_ORM_SOURCES
  cte/orm/cte.cpp
  cte/orm/cte_detalhe.cpp
  cte/orm/ctetransportadora.cpp
  cte/orm/tpcte.cpp)
list(APPEND TRANSPORT_SOURCES
  cte/controller/controller_cte.cpp
  cte/model/instalar.cpp)
