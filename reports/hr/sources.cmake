# The personnel and carrier reports of the report catalogue, coded data
# steps of the print form (impressao/): the food-basket list of the
# employees (1) and the monthly freight map of the carriers (7), over the SQL
# commands and templates of their definitions (relatorios/).
list(APPEND REPORTS_SOURCES
  hr/impressao/funcionario_cesta_basica.cpp
  hr/impressao/mapa_frete_mensal.cpp
  hr/impressao/relatorios_pessoal.cpp)
