SELECT CLIENTE.CDCLIENTE, CLIENTE.NMCLIENTE, CLIENTE.VLLIMITE,
       (SELECT SUM(D.VLSALDO) FROM DUPLICATA D WHERE D.CDEMPRESA=CLIENTE.CDEMPRESA AND D.CDCLIENTE=CLIENTE.CDCLIENTE
        AND COALESCE(D.VLSALDO, 0)>0) AS VLABERTO,
       CAST(0 AS NUMERIC(18,2)) AS VLMAIORATRASO, CAST(0 AS NUMERIC(18,2)) AS VLMEDIAATRASO,
       CAST(0 AS NUMERIC(18,2)) AS VLACUMULO, CAST(0 AS NUMERIC(18,2)) AS VLMAIORFATURA
FROM CLIENTE
:WHERE
ORDER BY CLIENTE.NMCLIENTE
+===+
-- Report 480: the customers with their credit limit and open balance; the runner fills, per
-- customer, the greatest and the average delay in days over the period, the greatest accumulated
-- open amount and the greatest invoice (the columns left at zero here).
-- The customer query screen's WHERE goes in at the marker (the company, the dates and lists chosen).
