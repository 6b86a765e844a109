SELECT CLIENTE.CDCLIENTE, CLIENTE.NMCLIENTE, CLIENTE.EMAIL, CLIENTE.NUFONE1
FROM CLIENTE
:WHERE
ORDER BY CLIENTE.NMCLIENTE
+===+
-- Report 479: the customers' e-mail addresses.
-- The customer query screen's WHERE goes in at the marker (the company, the dates and lists chosen).
