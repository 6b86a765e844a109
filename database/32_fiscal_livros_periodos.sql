/* The periods the fiscal books close, kept by the database below every road
   that writes (screens, batches, repairs, imports).

   Stock: a stock write dated on or before the end of the company's latest
   book is refused, as the stock moves' own rules say (the stock side's
   estoque_periodo, which the stock writers call, gains the book here, since
   the books' table comes after the stock's scripts). */

SET TERM ^ ;

ALTER PROCEDURE estoque_periodo (aempresa BIGINT, adata DATE)
AS
DECLARE VARIABLE vinicial DATE;
DECLARE VARIABLE vlivro INTEGER;
DECLARE VARIABLE vfinal DATE;
BEGIN
  IF (adata IS NULL) THEN EXIT;
  SELECT dtestoque FROM empresa WHERE cdempresa = :aempresa INTO :vinicial;
  IF (vinicial IS NOT NULL AND adata <= vinicial) THEN
    EXCEPTION orvane_estoque 'Só pode inserir, alterar ou excluir com data acima da Data Estoque Inicial (' ||
                             estoque_data_texto(vinicial) || ') em Cadastro=>Empresa';
  SELECT FIRST 1 cdlp1a, dtfinal FROM lp1a WHERE cdempresa = :aempresa AND dtfinal IS NOT NULL
   ORDER BY dtfinal DESC INTO :vlivro, :vfinal;
  IF (vfinal IS NOT NULL AND adata <= vfinal) THEN
    EXCEPTION orvane_estoque 'A movimentação de estoque de ' || estoque_data_texto(adata) ||
                             ' não poderá ser realizada porque está abaixo ou igual a data do último livro fiscal ' ||
                             vlivro || ' (' || estoque_data_texto(vfinal) || ').';
END^

SET TERM ; ^
