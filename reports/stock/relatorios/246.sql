SELECT CDPRODUTO FROM PRODUTO WHERE 1=0
+===+
-- Report 246, the product movement card. Its coded step
-- (reports/stock/impressao/ficha_movimentacao2.cpp) reads the products and
-- each source of stock moves once over the range and merges them in memory;
-- this command is not read.
