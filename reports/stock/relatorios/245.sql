SELECT CDPRODUTO FROM PRODUTO WHERE 1=0
+===+
-- Report 245, the older product movement card. Its coded step
-- (reports/stock/impressao/ficha_movimentacaoold.cpp, with the lines of 246) reads the products and
-- each source of stock moves once over the range and merges them in memory;
-- this command is not read.
