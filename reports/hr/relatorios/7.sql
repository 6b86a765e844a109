SELECT TRANSPORTADORA.NMTRANSPORTADORA, TRANSPORTADORA.NUCPF, TRANSPORTADORA.NUDEPENDENTES, RPA.DTEMISSAO, RPA.VLFRETE
FROM SAIDA RPA
JOIN TRANSPORTADORA ON TRANSPORTADORA.CDEMPRESA=RPA.CDEMPRESA AND TRANSPORTADORA.CDTRANSPORTADORA=RPA.CDTRANSPORTADORA
:WHERE AND RPA.VLFRETE>0 AND COALESCE(RPA.NUSTDOCUMENTO, '00') NOT IN ('02', '03', '04', '05')
ORDER BY TRANSPORTADORA.NMTRANSPORTADORA, TRANSPORTADORA.CDTRANSPORTADORA, RPA.DTEMISSAO
+===+
-- Report 7, the monthly freight map: the freight of the invoices each carrier
-- took (the cancelled, denied and voided ones left out), one carrier's rows
-- together. The coded step
-- (reports/hr/impressao/mapa_frete_mensal.cpp) adds them into the twelve
-- months. The catalogue's WHERE (on alias RPA, the company in front) goes in
-- at the marker.
