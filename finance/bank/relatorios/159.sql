SELECT HINDICADORFINANCEIRO.DTSALDO, HINDICADORFINANCEIRO.VLDUPLICATA, HINDICADORFINANCEIRO.VLAUTPAGTO,
       HINDICADORFINANCEIRO.VLESTOQUE, HINDICADORFINANCEIRO.PRLIQUIDEZCORRENTE AS PRLIQUIDEZ,
       CASE WHEN HINDICADORFINANCEIRO.PRLIQUIDEZCORRENTE IS NULL THEN 'Sem contas a pagar' ELSE '' END AS DSOBSERVACAO
FROM HINDICADORFINANCEIRO
:WHERE 
ORDER BY HINDICADORFINANCEIRO.DTSALDO
+===+
-- Report 159, the current liquidity of each day of the period, read from the
-- financial indicators history ("Gerar Indicador Financeiro" builds it).
-- A day without open payables has no ratio and says so. The bank-move
-- report screen's WHERE (the company and the period) goes in at the marker.
