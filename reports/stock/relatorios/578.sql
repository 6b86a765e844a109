SELECT PRODUTO.CDPRODUTO, PRODUTO.NMPRODUTO, COALESCE(GRUPO.NUNIVEL, '') AS NUNIVEL, COALESCE(GRUPO.NMGRUPO, 'SEM GRUPO') AS NMGRUPO,
       PRODUTO.CDUNIDADE, COALESCE(PRODUTO.VLVENDA, 0) AS VLVENDA, COALESCE(PRODUTO.VLATACADO, 0) AS VLATACADO,
       COALESCE(PRODUTO.VLPRAZO, 0) AS VLESPECIAL
FROM PRODUTO
LEFT JOIN GRUPO ON GRUPO.CDEMPRESA=PRODUTO.CDEMPRESA AND GRUPO.CDGRUPO=PRODUTO.CDGRUPO
:WHERE
ORDER BY 3, PRODUTO.NMPRODUTO
+===+
-- Report 578, Lista Preço Venda/Atacado/Especial: each product with its unit and its three
-- prices, the sale price (vlvenda), the wholesale price (vlatacado) and the special one, kept
-- in vlprazo (the product manager's "Vl Especial", the order's third price type).
-- The product screen's list condition (company, products, groups, item types) goes in at the marker.
