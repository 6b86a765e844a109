SELECT FORNECEDOR.CDFORNECEDOR, FORNECEDOR.NMFORNECEDOR, CAST(COUNT(*) AS DOUBLE PRECISION) AS QTITEM, SUM(AUTPAGTO.VLAUTPAGTO) AS VLTOTAL,
       CAST(0 AS INTEGER) AS NUITEM, CAST(0 AS NUMERIC(18,4)) AS PRITEM, CAST(' ' AS CHAR(1)) AS DSCURVA
FROM AUTPAGTO
JOIN FORNECEDOR ON FORNECEDOR.CDEMPRESA=AUTPAGTO.CDEMPRESA AND FORNECEDOR.CDFORNECEDOR=AUTPAGTO.CDFORNECEDOR
:WHERE 
GROUP BY FORNECEDOR.CDFORNECEDOR, FORNECEDOR.NMFORNECEDOR
ORDER BY 4 DESC, 2
+===+
-- Report 182, the ABC curve of the payable value by supplier.
-- The runner copies the rows, largest first, into the print form's memory
-- table and the coded step (reports/sales/impressao/curva_abc.cpp) ranks
-- them, takes each one's share of the total and its class.
-- The payables query screen's WHERE goes in at the marker.
