SELECT PRODUTO.CDPRODUTO, PRODUTO.NMPRODUTO, COALESCE(GRUPO.NUNIVEL, '') AS NUNIVEL, COALESCE(GRUPO.NMGRUPO, 'SEM GRUPO') AS NMGRUPO,
       ITLOTE.NULOTE, ITLOTE.DTFABRICACAO, ITLOTE.DTVALIDADE, COALESCE(ITLOTE.QTESTOQUE, 0) AS QTESTOQUE
FROM PRODUTO
JOIN ITLOTE ON ITLOTE.CDEMPRESA=PRODUTO.CDEMPRESA AND ITLOTE.CDPRODUTO=PRODUTO.CDPRODUTO
LEFT JOIN GRUPO ON GRUPO.CDEMPRESA=PRODUTO.CDEMPRESA AND GRUPO.CDGRUPO=PRODUTO.CDGRUPO
:WHERE
ORDER BY 3, ITLOTE.DTVALIDADE, PRODUTO.NMPRODUTO, ITLOTE.NULOTE
+===+
-- Report 673, Lista por Data de Validade: the lots whose validity falls in the chosen period, per product group in
-- the order they expire, with the lot's fabrication date and stock. The product screen's node "022 - Lista por Data
-- de Validade" prints it: its own code, 22, is the production order's weighing list, a report of another table.
-- The product screen's condition (company, validity period, products, groups) goes in at the marker.
