SELECT SAIDA.NUSAIDA, SAIDA.DTEMISSAO, CLIENTE.NMCLIENTE, CLIENTE.RZSOCIAL, D.CDDUPLICATA, D.NUDUPLICATA,
       D.CDSETBOLETO, D.DTVENCIMENTO, D.VLSALDO,
       CAST(D.NUNOSSONUMERO || COALESCE('-' || NULLIF(D.NUNOSSONUMERODIGITOVERIFICADOR, ''), '') AS VARCHAR(40)) AS NUNOSSONUMERO,
       CAST('' AS VARCHAR(60)) AS NUCODIGOBARRA, CAST('' AS VARCHAR(80)) AS DSLINHADIGITAVEL
FROM SAIDA
JOIN CLIENTE ON CLIENTE.CDEMPRESA=SAIDA.CDEMPRESA AND CLIENTE.CDCLIENTE=SAIDA.CDCLIENTE
JOIN DUPLICATA D ON D.CDEMPRESA=SAIDA.CDEMPRESA AND D.CDSAIDA=SAIDA.CDSAIDA
:WHERE AND D.CDSETBOLETO IS NOT NULL 
ORDER BY D.DTVENCIMENTO, D.CDDUPLICATA
+===+
-- Report 643, an invoice with its bank slips: one row per receivable of the
-- invoice with a slip setting, its stored "nosso número" as number-digit.
-- The coded step (reports/finance/impressao/fatura643.cpp) formats the number
-- by the setting's bank, rewrites a title whose number changes, and adds the
-- bar code and the digitable line. The caller's WHERE goes in at the marker.
