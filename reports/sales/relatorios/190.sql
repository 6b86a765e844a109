SELECT CDSAIDA FROM SAIDA WHERE 1=0
+===+
-- Report 190, the products renamed after invoicing. Its coded step
-- (reports/sales/impressao/produto_alterado190.cpp) reads the period's
-- authorised invoices with their stored documents and their items once each
-- and compares the names; this command is not read.
