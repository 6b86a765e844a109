# The sales reports reworked in code (impressao/): the order totals by
# customer type per representative (251), per representative and supplier
# (250, 259) and per supplier (260), with the period's goals, and the ABC
# classification of the curve reports (161 to 188), the order attendance
# (32), the quotation approval of a material order (447), the products
# renamed after invoicing (190) and the sales follow-up (308), over the SQL
# commands and templates of their definitions (relatorios/); the monthly
# cross-reference and the period reports of the document query screens, with
# the templates of modelos/, which the build puts beside the program.
list(APPEND REPORTS_SOURCES
  sales/impressao/acompanhamento_venda.cpp
  sales/impressao/curva_abc.cpp
  sales/impressao/pedido_atendimento.cpp
  sales/impressao/pedido_material.cpp
  sales/impressao/produto_alterado190.cpp
  sales/impressao/relatorios_vendas.cpp
  sales/impressao/report251.cpp
  sales/impressao/saida_mensal_produto.cpp
  sales/impressao/saida_referencia_cruzada.cpp)
