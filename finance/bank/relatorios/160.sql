SELECT HINDICADORFINANCEIRO.DTSALDO, HINDICADORFINANCEIRO.VLDUPLICATA, HINDICADORFINANCEIRO.VLAUTPAGTO,
       HINDICADORFINANCEIRO.VLESTOQUE, HINDICADORFINANCEIRO.PRLIQUIDEZSECA AS PRLIQUIDEZ,
       CASE WHEN HINDICADORFINANCEIRO.PRLIQUIDEZSECA IS NULL THEN 'Sem contas a pagar' ELSE '' END AS DSOBSERVACAO
FROM HINDICADORFINANCEIRO
:WHERE 
ORDER BY HINDICADORFINANCEIRO.DTSALDO
+===+
-- Report 160, the quick liquidity of each day of the period, read from the
-- financial indicators history ("Gerar Indicador Financeiro" builds it).
-- A day without open payables has no ratio and says so. The bank-move
-- report screen's WHERE (the company and the period) goes in at the marker.
