# The finance statements exported to CSV from the bank-movement query: the
# cash flow by settlement (222) and the payables and receivables by account on
# the accrual basis (223), coded data steps of the print form (impressao/),
# with their definitions (relatorios/); and the day-by-day cash flows of the
# same screen (230, 280, 410, 418, 431, 475) with their templates (the bank
# slips' fields of an invoice, 643, are the collection's own step).
list(APPEND REPORTS_SOURCES
  finance/impressao/filtro_dfc.cpp
  finance/impressao/fluxo_caixa.cpp
  finance/impressao/fluxo_caixa_previsto.cpp
  finance/impressao/fluxo_caixa_realizado.cpp
  finance/impressao/dfc222.cpp
  finance/impressao/dfc223.cpp)
# The customer-advance card (304), daily balance (305) and position (307), the
# account statements of the cash box (98, 142, 152, 197, 334, 487) and the
# payables by cost centre (349) and the consumption by cost centre in month
# columns of the goods-receipt query (300, 301, 302), over the print form's
# memory table; the receivables query's netting of receivables against
# payables (the second report of definition 250).
list(APPEND REPORTS_SOURCES
  finance/impressao/memoria.cpp
  finance/impressao/adntcliente_ficha_saldo.cpp
  finance/impressao/adntcliente_saldo_diario.cpp
  finance/impressao/adntcliente_saldo.cpp
  finance/impressao/extrato_conta.cpp
  finance/impressao/sintetico_autpagto_cntcusto.cpp
  finance/impressao/cntcusto_consumo_semestral.cpp
  finance/impressao/encontro_contas.cpp)
