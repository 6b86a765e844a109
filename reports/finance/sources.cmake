# The finance statements exported to CSV from the bank-movement query: the
# cash flow by settlement (222) and the payables and receivables by account on
# the accrual basis (223), coded data steps of the print form (impressao/),
# with their definitions (relatorios/); and the day-by-day cash flows of the
# same screen (230, 280, 410, 418, 431, 475) with their templates; the bank
# slips' fields of an invoice (643) after its stored query.
list(APPEND REPORTS_SOURCES
  finance/impressao/filtro_dfc.cpp
  finance/impressao/fluxo_caixa.cpp
  finance/impressao/fluxo_caixa_previsto.cpp
  finance/impressao/fluxo_caixa_realizado.cpp
  finance/impressao/dfc222.cpp
  finance/impressao/dfc223.cpp
  finance/impressao/fatura643.cpp)
