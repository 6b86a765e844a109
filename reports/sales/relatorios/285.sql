SELECT COALESCE(PRODUTO.NUCLFISCAL, '') AS NUCLFISCAL, SUM(ITENTRADA.QTITEM) AS QTITEM, SUM(ITENTRADA.VLTOTAL) AS VLTOTAL,
       CAST(0 AS INTEGER) AS NUITEM, CAST(0 AS NUMERIC(18,4)) AS PRITEM, CAST(' ' AS CHAR(1)) AS DSCURVA
FROM ENTRADA
JOIN ITENTRADA ON ITENTRADA.CDEMPRESA=ENTRADA.CDEMPRESA AND ITENTRADA.CDENTRADA=ENTRADA.CDENTRADA
JOIN FORNECEDOR ON FORNECEDOR.CDEMPRESA=ENTRADA.CDEMPRESA AND FORNECEDOR.CDFORNECEDOR=ENTRADA.CDFORNECEDOR
LEFT JOIN PRODUTO ON PRODUTO.CDEMPRESA=ITENTRADA.CDEMPRESA AND PRODUTO.CDPRODUTO=ITENTRADA.CDPRODUTO
:WHERE 
GROUP BY COALESCE(PRODUTO.NUCLFISCAL, '')
ORDER BY 3 DESC, 1
+===+
-- Report 285, the ABC curve of the purchased value by NCM (the product's
-- fiscal classification; items of products without one rank together).
-- The runner copies the rows, largest first, into the print form's memory
-- table and the coded step (reports/sales/impressao/curva_abc.cpp) ranks
-- them, takes each one's share of the total and its class.
-- The purchase query screen's WHERE goes in at the marker.
