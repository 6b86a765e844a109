SELECT C.CDCLIENTE, C.NMCLIENTE, C.RZSOCIAL, C.DTFUNDACAO, LPAD(EXTRACT(DAY FROM C.DTFUNDACAO), 2, '0') || '/' || LPAD(EXTRACT(MONTH FROM C.DTFUNDACAO), 2, '0') AS DSANIVERSARIO, C.NUFONE1, C.EMAIL
FROM CLIENTE C
:WHERE
ORDER BY EXTRACT(MONTH FROM C.DTFUNDACAO), EXTRACT(DAY FROM C.DTFUNDACAO), C.NMCLIENTE
+===+
-- Report 511: the customers by the day and month of their foundation.
-- The customer query screen's WHERE goes in at the marker (the company, the dates and lists chosen).
