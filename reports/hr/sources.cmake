# The personnel and carrier reports of the report catalogue, coded data
# steps of the print form (impressao/): the monthly freight map of the
# carriers (7), over the SQL command and template of its definition
# (relatorios/).
list(APPEND REPORTS_SOURCES
  hr/impressao/mapa_frete_mensal.cpp
  hr/impressao/relatorios_pessoal.cpp)
