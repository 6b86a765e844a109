SELECT C.CDCONTA, C.NMCONTA, C.NUAGENCIA, C.NUCONTA, BANCO.NMBANCO, H.DTHCONTASALDO, COALESCE(H.VLSALDO, 0) AS VLSALDO
FROM CONTA C
JOIN HCONTASALDO H ON H.CDEMPRESA=C.CDEMPRESA AND H.CDCONTA=C.CDCONTA
LEFT JOIN BANCO ON BANCO.CDBANCO=C.CDBANCO
:WHERE 
ORDER BY C.NMCONTA, C.CDCONTA
+===+
-- Report 499, the balance of each account of the company on the chosen day:
-- the balance of its last history day on or before it. The bank-move query
-- screen's WHERE (on the account "c", with the last balance day up to the
-- date) goes in at the marker.
