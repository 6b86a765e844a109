SELECT EXTRACT(YEAR FROM CLIENTE.DTCADASTRO) AS NUANO, EXTRACT(MONTH FROM CLIENTE.DTCADASTRO) AS NUMES,
       CASE WHEN CLIENTE.DTCADASTRO IS NULL THEN 'Sem data' ELSE LPAD(EXTRACT(MONTH FROM CLIENTE.DTCADASTRO), 2, '0') || '/' || EXTRACT(YEAR FROM CLIENTE.DTCADASTRO) END AS DSMES,
       COUNT(*) AS QTCLIENTE
FROM CLIENTE
:WHERE
GROUP BY 1, 2, 3
ORDER BY 1, 2
+===+
-- Report 477: the customers counted per month of DTCADASTRO (the period the screen gives);
-- a customer without that date is counted apart, in the line without a month.
-- The customer query screen's WHERE goes in at the marker (the company, the dates and lists chosen).
