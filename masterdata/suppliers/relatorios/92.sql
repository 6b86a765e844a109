SELECT FORNECEDOR.CDFORNECEDOR, COALESCE(FORNECEDOR.RZSOCIAL, FORNECEDOR.NMFORNECEDOR) AS NMFORNECEDOR,
       FORNECEDOR.DTVALIDADECERTIFICADO, COALESCE(FORNECEDOR.NMCONTATO, '') AS NMCONTATO, COALESCE(FORNECEDOR.NUFONE1, '') AS NUFONE1,
       COALESCE(FORNECEDOR.EMAIL, '') AS EMAIL
FROM FORNECEDOR
LEFT JOIN MUNICIPIO ON MUNICIPIO.CDMUNICIPIO=FORNECEDOR.CDMUNICIPIO
LEFT JOIN UF ON UF.CDUF=FORNECEDOR.CDUF
:WHERE
ORDER BY FORNECEDOR.DTVALIDADECERTIFICADO, 2
+===+
-- Report 92, Lista com Data Validade do Certificado: the suppliers whose certificate's validity
-- (fornecedor.dtvalidadecertificado) falls in the period, soonest first, with their contact.
-- The catalogue's condition (the suppliers' company, the date, suppliers, statuses, types, states) goes in at the marker.
