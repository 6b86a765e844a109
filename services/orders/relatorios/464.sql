SELECT ITORDSERV.CDPRODUTO, PRODUTO.NMPRODUTO, CAST(COUNT(DISTINCT ORDSERV.CDORDSERV) AS INTEGER) AS QTORDSERV,
       SUM(COALESCE(ITORDSERV.QTITEM, 0)) AS QTITEM, SUM(COALESCE(ITORDSERV.VLDESCONTO, 0)) AS VLDESCONTO,
       SUM(COALESCE(ITORDSERV.VLTOTAL, 0) - COALESCE(ITORDSERV.VLDESCONTO, 0)) AS VLTOTAL
FROM ORDSERV
JOIN ITORDSERV ON ITORDSERV.CDEMPRESA=ORDSERV.CDEMPRESA AND ITORDSERV.CDORDSERV=ORDSERV.CDORDSERV
LEFT JOIN CLIENTE ON CLIENTE.CDEMPRESA=ORDSERV.CDEMPRESA AND CLIENTE.CDCLIENTE=ORDSERV.CDCLIENTE
LEFT JOIN PRODUTO ON PRODUTO.CDEMPRESA=ITORDSERV.CDEMPRESA AND PRODUTO.CDPRODUTO=ITORDSERV.CDPRODUTO
:WHERE 
GROUP BY 1, 2
ORDER BY 6 DESC, 2
+===+
-- Report 464, the products and services of the service orders totalled by
-- product, largest value first: the orders that carry it, the quantity, the
-- discount and the value net of discount. The report catalogue's WHERE over
-- the service orders (company, entry and exit ranges, customers, customer
-- types, statuses, types, priorities, stages, payment terms,
-- representatives, attendants, technicians, product groups and products)
-- goes in at the marker.
