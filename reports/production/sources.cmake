# The shop-floor reports, coded data steps of the print form (impressao/):
# the appointments per employee and day (156), the employees without
# appointments on the days that had some (157) and the planned against the
# realised hours of a production order (101), the occupancy of the equipment
# groups and types (269) and the quality certificate
# of a chemical run (310), the lists of the production-order form's
# "Consulta" tab (1000 to 1005, 1014, their definitions in production/orders/relatorios/), over the SQL commands and
# templates of their definitions (relatorios/).
list(APPEND REPORTS_SOURCES
  production/impressao/apontamento156.cpp
  production/impressao/apontamento157.cpp
  production/impressao/consulta_ordproducao.cpp
  production/impressao/corrida_certificado.cpp
  production/impressao/impressao101horasorcadaversusrealizada.cpp
  production/impressao/relatorios_producao.cpp
  production/impressao/taxaocupacao269.cpp)
