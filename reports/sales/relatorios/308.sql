SELECT CDCLIENTE FROM SAIDA WHERE 1=0
+===+
-- Report 308, the sales follow-up. Its coded step
-- (reports/sales/impressao/acompanhamento_venda.cpp) builds its customers,
-- contacts, periods and products queries from the four lines the invoice
-- query screen hands it; this command is not read.
