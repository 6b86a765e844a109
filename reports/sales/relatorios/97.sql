SELECT M.NUANO, M.NUMES, M.QTORCAMENTO, M.VLTOTAL, M.VLCUSTO, M.VLIMPOSTO, M.VLLUCRO,
       CASE WHEN M.VLTOTAL <> 0 THEN CAST(M.VLLUCRO AS DOUBLE PRECISION) * 100 / M.VLTOTAL ELSE 0 END AS PRLUCRO,
       CASE WHEN SUM(M.VLTOTAL) OVER () <> 0 THEN CAST(SUM(M.VLLUCRO) OVER () AS DOUBLE PRECISION) * 100 / SUM(M.VLTOTAL) OVER () ELSE 0 END
         AS PRLUCROGERAL
FROM (
  SELECT EXTRACT(YEAR FROM ORCAMENTO.DTEMISSAO) AS NUANO, EXTRACT(MONTH FROM ORCAMENTO.DTEMISSAO) AS NUMES,
         COUNT(*) AS QTORCAMENTO, SUM(COALESCE(ORCAMENTO.VLTOTAL, 0)) AS VLTOTAL,
         SUM(COALESCE(ORCAMENTO.VLCUSTO, 0)) AS VLCUSTO, SUM(COALESCE(ORCAMENTO.VLIMPOSTO, 0)) AS VLIMPOSTO,
         SUM(COALESCE(ORCAMENTO.VLLUCRO, 0)) AS VLLUCRO
  FROM ORCAMENTO
  :WHERE
  GROUP BY EXTRACT(YEAR FROM ORCAMENTO.DTEMISSAO), EXTRACT(MONTH FROM ORCAMENTO.DTEMISSAO)
) M
ORDER BY M.NUANO, M.NUMES
+===+
-- Report 97: the profit the chosen quotations price, month by month of issue: the quoted value, the
-- cost, the taxes and the profit the quotation's pricing worked out, and the profit as a share of the
-- quoted value, for the month and (on every row, for the totals) for the whole period. The catalogue's
-- quotation WHERE goes in at the marker; it starts with the session company's condition.
