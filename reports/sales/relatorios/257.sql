SELECT S.DTEMISSAO, COUNT(DISTINCT S.CDSAIDA) AS QTNOTA,
       COALESCE(SUM(I.VLTOTAL), 0) AS VLPRODUTO, COALESCE(SUM(I.VLFRETE), 0) AS VLFRETE,
       CAST(COALESCE(SUM(I.VLFRETE), 0) * 100 / NULLIF(SUM(I.VLTOTAL), 0) AS NUMERIC(18,2)) AS PRFRETE
FROM SAIDA S
JOIN ITSAIDA I ON I.CDEMPRESA=S.CDEMPRESA AND I.CDSAIDA=S.CDSAIDA
WHERE S.TPENTSAI='S'
  AND S.DTEMISSAO BETWEEN /*<datainicial>*/'01/01/1900'/*</datainicial>*/ AND /*<datafinal>*/'01/01/1900'/*</datafinal>*/
  /*<where>*/ AND 1=0 /*</where>*/
GROUP BY S.DTEMISSAO
ORDER BY 1
+===+
-- Report 257, Diário Frete Porcentagem: one line per day: the products invoiced, their freight and the freight as a share of the products.
-- The screen runs it with block rules: the period as "datainicial" and "datafinal" and its filter on the
-- invoices (S) and items (I), with the company, as "where"; without them the blocks' own text selects nothing.
