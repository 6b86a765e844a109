SELECT EXTRACT(YEAR FROM CLIENTE.DTCADASTROSOCIO) AS NUANO, EXTRACT(MONTH FROM CLIENTE.DTCADASTROSOCIO) AS NUMES,
       CASE WHEN CLIENTE.DTCADASTROSOCIO IS NULL THEN 'Sem data' ELSE LPAD(EXTRACT(MONTH FROM CLIENTE.DTCADASTROSOCIO), 2, '0') || '/' || EXTRACT(YEAR FROM CLIENTE.DTCADASTROSOCIO) END AS DSMES,
       COUNT(*) AS QTCLIENTE
FROM CLIENTE
:WHERE
GROUP BY 1, 2, 3
ORDER BY 1, 2
+===+
-- Report 483: the customers counted per month of DTCADASTROSOCIO (the period the screen gives);
-- a customer without that date is counted apart, in the line without a month.
-- The customer query screen's WHERE goes in at the marker (the company, the dates and lists chosen).
