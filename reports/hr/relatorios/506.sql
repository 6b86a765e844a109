SELECT F.CDFUNCIONARIO, F.NMFUNCIONARIO, F.DTNASCIMENTO, EXTRACT(MONTH FROM F.DTNASCIMENTO) AS NUMES,
       EXTRACT(DAY FROM F.DTNASCIMENTO) AS NUDIA, SETOR.NMSETOR, FUNCAO.NMFUNCAO, F.NUFONE1, F.EMAIL
FROM FUNCIONARIO F
LEFT JOIN SETOR ON SETOR.CDEMPRESA=F.CDEMPRESA AND SETOR.CDSETOR=F.CDSETOR
LEFT JOIN FUNCAO ON FUNCAO.CDEMPRESA=F.CDEMPRESA AND FUNCAO.CDFUNCAO=F.CDFUNCAO
:WHERE 
ORDER BY 4, 5, F.NMFUNCIONARIO
+===+
-- Report 506, the company's employees with a birthday between the two days
-- of the catalogue's "Emissão" pair, whatever the year, month by month and
-- day by day, with their sector, function, telephone and e-mail. The report
-- catalogue's WHERE (on the employee "f") goes in at the marker.
