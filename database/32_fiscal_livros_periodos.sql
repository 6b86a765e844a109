/* The periods the fiscal books close, kept by the database below every road
   that writes (screens, batches, repairs, imports).

   Stock: a stock write dated on or before the end of the company's latest
   book is refused, as the stock moves' own rules say (the stock side's
   estoque_periodo, which the stock writers call, gains the book here, since
   the books' table comes after the stock's scripts).

   Documents: while a generated book covers a document's date (dtinicio to
   dtfinal, both included) and the company keeps fiscal books, the document
   is only read: inserting, deleting or changing what the book and the files
   made from it took (dates, values, quantities, products, CFOP, the taxes'
   bases, rates, amounts and situations, the document's status (a cancellation or a
   voiding), the items' stored average costs; a
   null rewritten as zero changes nothing) of goods receipts, invoices
   (goods and services), CT-e, stock moves, their items and the stored
   average-cost history is refused, naming the book, as the forms refuse it
   (TControllerLp1a::RecusarSeLivroGerado). What the book's own generation and
   deletion write (the items' cdlp1a marks) and what later documents write
   on them (returned quantities, return controls) stays allowed, and so does
   the average-cost replay the company lets run inside a booked period
   (borecalculocustomedioslp1a), which marks its transaction (ORVANE_ESTOQUE
   'R'). */

CREATE EXCEPTION orvane_livro_fiscal 'O período está no livro fiscal.';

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

SET TERM ^ ;

/* Refuses a write dated inside a generated book of a company that keeps
   fiscal books. */
CREATE PROCEDURE livro_fiscal_recusar (aempresa BIGINT, adata DATE)
AS
DECLARE VARIABLE vlivro INTEGER;
DECLARE VARIABLE vinicio DATE;
DECLARE VARIABLE vfinal DATE;
BEGIN
  IF (adata IS NULL) THEN EXIT;
  IF (NOT EXISTS (SELECT 1 FROM empresa WHERE cdempresa = :aempresa AND bolivrofiscal = 'S')) THEN EXIT;
  SELECT FIRST 1 cdlp1a, dtinicio, dtfinal FROM lp1a
   WHERE cdempresa = :aempresa AND dtfinal >= :adata AND dtinicio <= :adata
   ORDER BY dtinicio INTO :vlivro, :vinicio, :vfinal;
  IF (vlivro IS NOT NULL) THEN
    EXCEPTION orvane_livro_fiscal 'O documento está no livro fiscal ' || vlivro || ' (' ||
                                  estoque_data_texto(vinicio) || ' a ' || estoque_data_texto(vfinal) ||
                                  '): só pode ser consultado.' || ASCII_CHAR(13) ||
                                  'Para alterá-lo ou excluí-lo, exclua antes o livro fiscal.';
END^

/* Whether the company has a fiscal book at all: the item triggers look no
   further (the documents of a company without books cost one index probe). */
CREATE FUNCTION livro_fiscal_existe (aempresa BIGINT) RETURNS BOOLEAN
AS
BEGIN
  RETURN EXISTS (SELECT 1 FROM lp1a WHERE cdempresa = :aempresa);
END^

CREATE TRIGGER entrada_livro_fiscal FOR entrada ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 10
AS
BEGIN
  IF (INSERTING) THEN EXECUTE PROCEDURE livro_fiscal_recusar (new.cdempresa, new.dtsaida);
  ELSE IF (DELETING) THEN EXECUTE PROCEDURE livro_fiscal_recusar (old.cdempresa, old.dtsaida);
  ELSE IF (new.dtsaida IS DISTINCT FROM old.dtsaida OR new.dtemissao IS DISTINCT FROM old.dtemissao OR
           new.dtentrada IS DISTINCT FROM old.dtentrada OR COALESCE(new.vltotal, 0) <> COALESCE(old.vltotal, 0) OR
           COALESCE(new.vlproduto, 0) <> COALESCE(old.vlproduto, 0) OR
           COALESCE(new.vlicms, 0) <> COALESCE(old.vlicms, 0) OR
           COALESCE(new.vldesconto, 0) <> COALESCE(old.vldesconto, 0) OR
           COALESCE(new.cdcfop, 0) <> COALESCE(old.cdcfop, 0) OR
           COALESCE(new.vlbaseicms, 0) <> COALESCE(old.vlbaseicms, 0) OR
           COALESCE(new.vlbaseicmssubtrib, 0) <> COALESCE(old.vlbaseicmssubtrib, 0) OR
           COALESCE(new.vlicmssubtrib, 0) <> COALESCE(old.vlicmssubtrib, 0) OR
           COALESCE(new.vlbaseipi, 0) <> COALESCE(old.vlbaseipi, 0) OR
           COALESCE(new.vlipi, 0) <> COALESCE(old.vlipi, 0) OR
           COALESCE(new.vlbasepis, 0) <> COALESCE(old.vlbasepis, 0) OR
           COALESCE(new.vlpis, 0) <> COALESCE(old.vlpis, 0) OR
           COALESCE(new.vlbasecofins, 0) <> COALESCE(old.vlbasecofins, 0) OR
           COALESCE(new.vlcofins, 0) <> COALESCE(old.vlcofins, 0) OR
           COALESCE(new.vlfrete, 0) <> COALESCE(old.vlfrete, 0) OR
           COALESCE(new.vlseguro, 0) <> COALESCE(old.vlseguro, 0) OR
           COALESCE(new.vloutdespesa, 0) <> COALESCE(old.vloutdespesa, 0) OR
           COALESCE(new.nustdocumento, '') <> COALESCE(old.nustdocumento, '') OR
           new.cdempresa IS DISTINCT FROM old.cdempresa) THEN
  BEGIN
    EXECUTE PROCEDURE livro_fiscal_recusar (old.cdempresa, old.dtsaida);
    EXECUTE PROCEDURE livro_fiscal_recusar (new.cdempresa, new.dtsaida);
  END
END^

CREATE TRIGGER itentrada_livro_fiscal FOR itentrada ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 10
AS
DECLARE VARIABLE vdata DATE;
BEGIN
  IF (UPDATING) THEN
    IF (COALESCE(new.cdproduto, 0) = COALESCE(old.cdproduto, 0) AND
        COALESCE(new.qtitem, 0) = COALESCE(old.qtitem, 0) AND
        COALESCE(new.vlunitario, 0) = COALESCE(old.vlunitario, 0) AND
        COALESCE(new.vltotal, 0) = COALESCE(old.vltotal, 0) AND
        COALESCE(new.vlcusto, 0) = COALESCE(old.vlcusto, 0) AND
        COALESCE(new.vlcustoreal, 0) = COALESCE(old.vlcustoreal, 0) AND
        COALESCE(new.vldesconto, 0) = COALESCE(old.vldesconto, 0) AND
        COALESCE(new.vlicms, 0) = COALESCE(old.vlicms, 0) AND COALESCE(new.cdcfop, 0) = COALESCE(old.cdcfop, 0) AND
        COALESCE(new.alicms, 0) = COALESCE(old.alicms, 0) AND
        COALESCE(new.vlbaseicms, 0) = COALESCE(old.vlbaseicms, 0) AND
        COALESCE(new.vlbaseicmssubtrib, 0) = COALESCE(old.vlbaseicmssubtrib, 0) AND
        COALESCE(new.vlicmssubtrib, 0) = COALESCE(old.vlicmssubtrib, 0) AND
        COALESCE(new.vlbaseipi, 0) = COALESCE(old.vlbaseipi, 0) AND
        COALESCE(new.vlipi, 0) = COALESCE(old.vlipi, 0) AND
        COALESCE(new.vlbasepis, 0) = COALESCE(old.vlbasepis, 0) AND
        COALESCE(new.vlpis, 0) = COALESCE(old.vlpis, 0) AND
        COALESCE(new.vlbasecofins, 0) = COALESCE(old.vlbasecofins, 0) AND
        COALESCE(new.vlcofins, 0) = COALESCE(old.vlcofins, 0) AND
        COALESCE(new.vlcontabil, 0) = COALESCE(old.vlcontabil, 0) AND
        COALESCE(new.vlfrete, 0) = COALESCE(old.vlfrete, 0) AND
        COALESCE(new.vlseguro, 0) = COALESCE(old.vlseguro, 0) AND
        COALESCE(new.vloutdespesa, 0) = COALESCE(old.vloutdespesa, 0) AND
        COALESCE(new.nusticms, '') = COALESCE(old.nusticms, '') AND
        COALESCE(new.nustipi, '') = COALESCE(old.nustipi, '') AND
        COALESCE(new.nustpis, '') = COALESCE(old.nustpis, '') AND
        COALESCE(new.nustcofins, '') = COALESCE(old.nustcofins, '') AND
        new.cdentrada IS NOT DISTINCT FROM old.cdentrada AND
        ((COALESCE(new.vlcustomedio, 0) = COALESCE(old.vlcustomedio, 0) AND
          COALESCE(new.vlsaldovalor, 0) = COALESCE(old.vlsaldovalor, 0)) OR
         COALESCE(RDB$GET_CONTEXT('USER_TRANSACTION', 'ORVANE_ESTOQUE'), '') = 'R')) THEN EXIT;
  IF (DELETING OR UPDATING) THEN
    IF (livro_fiscal_existe(old.cdempresa)) THEN
    BEGIN
      vdata = NULL;
      SELECT dtsaida FROM entrada WHERE cdempresa = old.cdempresa AND cdentrada = old.cdentrada INTO :vdata;
      EXECUTE PROCEDURE livro_fiscal_recusar (old.cdempresa, vdata);
    END
  IF (INSERTING OR UPDATING) THEN
    IF (livro_fiscal_existe(new.cdempresa)) THEN
    BEGIN
      vdata = NULL;
      SELECT dtsaida FROM entrada WHERE cdempresa = new.cdempresa AND cdentrada = new.cdentrada INTO :vdata;
      EXECUTE PROCEDURE livro_fiscal_recusar (new.cdempresa, vdata);
    END
END^

CREATE TRIGGER saida_livro_fiscal FOR saida ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 10
AS
BEGIN
  IF (INSERTING) THEN EXECUTE PROCEDURE livro_fiscal_recusar (new.cdempresa, new.dtemissao);
  ELSE IF (DELETING) THEN EXECUTE PROCEDURE livro_fiscal_recusar (old.cdempresa, old.dtemissao);
  ELSE IF (new.dtemissao IS DISTINCT FROM old.dtemissao OR new.dtsaida IS DISTINCT FROM old.dtsaida OR
           COALESCE(new.vltotal, 0) <> COALESCE(old.vltotal, 0) OR
           COALESCE(new.vlproduto, 0) <> COALESCE(old.vlproduto, 0) OR
           COALESCE(new.vlicms, 0) <> COALESCE(old.vlicms, 0) OR
           COALESCE(new.vldesconto, 0) <> COALESCE(old.vldesconto, 0) OR
           COALESCE(new.cdcfop, 0) <> COALESCE(old.cdcfop, 0) OR
           COALESCE(new.tpentsai, '') <> COALESCE(old.tpentsai, '') OR
           COALESCE(new.vlbaseicms, 0) <> COALESCE(old.vlbaseicms, 0) OR
           COALESCE(new.vlbaseicmssubtrib, 0) <> COALESCE(old.vlbaseicmssubtrib, 0) OR
           COALESCE(new.vlicmssubtrib, 0) <> COALESCE(old.vlicmssubtrib, 0) OR
           COALESCE(new.vlbaseipi, 0) <> COALESCE(old.vlbaseipi, 0) OR
           COALESCE(new.vlipi, 0) <> COALESCE(old.vlipi, 0) OR
           COALESCE(new.vlbasepis, 0) <> COALESCE(old.vlbasepis, 0) OR
           COALESCE(new.vlpis, 0) <> COALESCE(old.vlpis, 0) OR
           COALESCE(new.vlbasecofins, 0) <> COALESCE(old.vlbasecofins, 0) OR
           COALESCE(new.vlcofins, 0) <> COALESCE(old.vlcofins, 0) OR
           COALESCE(new.vlfrete, 0) <> COALESCE(old.vlfrete, 0) OR
           COALESCE(new.vlseguro, 0) <> COALESCE(old.vlseguro, 0) OR
           COALESCE(new.vloutdespesa, 0) <> COALESCE(old.vloutdespesa, 0) OR
           COALESCE(new.nustdocumento, '') <> COALESCE(old.nustdocumento, '') OR
           new.cdempresa IS DISTINCT FROM old.cdempresa) THEN
  BEGIN
    EXECUTE PROCEDURE livro_fiscal_recusar (old.cdempresa, old.dtemissao);
    EXECUTE PROCEDURE livro_fiscal_recusar (new.cdempresa, new.dtemissao);
  END
END^

CREATE TRIGGER itsaida_livro_fiscal FOR itsaida ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 10
AS
DECLARE VARIABLE vdata DATE;
BEGIN
  IF (UPDATING) THEN
    IF (COALESCE(new.cdproduto, 0) = COALESCE(old.cdproduto, 0) AND
        COALESCE(new.qtitem, 0) = COALESCE(old.qtitem, 0) AND
        COALESCE(new.vlunitario, 0) = COALESCE(old.vlunitario, 0) AND
        COALESCE(new.vltotal, 0) = COALESCE(old.vltotal, 0) AND
        COALESCE(new.vlcusto, 0) = COALESCE(old.vlcusto, 0) AND
        COALESCE(new.vlcustoreal, 0) = COALESCE(old.vlcustoreal, 0) AND
        COALESCE(new.vldesconto, 0) = COALESCE(old.vldesconto, 0) AND
        COALESCE(new.vlicms, 0) = COALESCE(old.vlicms, 0) AND COALESCE(new.cdcfop, 0) = COALESCE(old.cdcfop, 0) AND
        COALESCE(new.alicms, 0) = COALESCE(old.alicms, 0) AND
        COALESCE(new.vlbaseicms, 0) = COALESCE(old.vlbaseicms, 0) AND
        COALESCE(new.vlbaseicmssubtrib, 0) = COALESCE(old.vlbaseicmssubtrib, 0) AND
        COALESCE(new.vlicmssubtrib, 0) = COALESCE(old.vlicmssubtrib, 0) AND
        COALESCE(new.vlbaseipi, 0) = COALESCE(old.vlbaseipi, 0) AND
        COALESCE(new.vlipi, 0) = COALESCE(old.vlipi, 0) AND
        COALESCE(new.vlbasepis, 0) = COALESCE(old.vlbasepis, 0) AND
        COALESCE(new.vlpis, 0) = COALESCE(old.vlpis, 0) AND
        COALESCE(new.vlbasecofins, 0) = COALESCE(old.vlbasecofins, 0) AND
        COALESCE(new.vlcofins, 0) = COALESCE(old.vlcofins, 0) AND
        COALESCE(new.vlcontabil, 0) = COALESCE(old.vlcontabil, 0) AND
        COALESCE(new.vlfrete, 0) = COALESCE(old.vlfrete, 0) AND
        COALESCE(new.vlseguro, 0) = COALESCE(old.vlseguro, 0) AND
        COALESCE(new.vloutdespesa, 0) = COALESCE(old.vloutdespesa, 0) AND
        COALESCE(new.nusticms, '') = COALESCE(old.nusticms, '') AND
        COALESCE(new.nustipi, '') = COALESCE(old.nustipi, '') AND
        COALESCE(new.nustpis, '') = COALESCE(old.nustpis, '') AND
        COALESCE(new.nustcofins, '') = COALESCE(old.nustcofins, '') AND new.cdsaida IS NOT DISTINCT FROM old.cdsaida AND
        ((COALESCE(new.vlcustomedio, 0) = COALESCE(old.vlcustomedio, 0) AND
          COALESCE(new.vlsaldovalor, 0) = COALESCE(old.vlsaldovalor, 0)) OR
         COALESCE(RDB$GET_CONTEXT('USER_TRANSACTION', 'ORVANE_ESTOQUE'), '') = 'R')) THEN EXIT;
  IF (DELETING OR UPDATING) THEN
    IF (livro_fiscal_existe(old.cdempresa)) THEN
    BEGIN
      vdata = NULL;
      SELECT dtemissao FROM saida WHERE cdempresa = old.cdempresa AND cdsaida = old.cdsaida INTO :vdata;
      EXECUTE PROCEDURE livro_fiscal_recusar (old.cdempresa, vdata);
    END
  IF (INSERTING OR UPDATING) THEN
    IF (livro_fiscal_existe(new.cdempresa)) THEN
    BEGIN
      vdata = NULL;
      SELECT dtemissao FROM saida WHERE cdempresa = new.cdempresa AND cdsaida = new.cdsaida INTO :vdata;
      EXECUTE PROCEDURE livro_fiscal_recusar (new.cdempresa, vdata);
    END
END^

CREATE TRIGGER cte_livro_fiscal FOR cte ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 10
AS
BEGIN
  IF (INSERTING) THEN EXECUTE PROCEDURE livro_fiscal_recusar (new.cdempresa, new.dtemissao);
  ELSE IF (DELETING) THEN EXECUTE PROCEDURE livro_fiscal_recusar (old.cdempresa, old.dtemissao);
  ELSE IF (new.dtemissao IS DISTINCT FROM old.dtemissao OR COALESCE(new.vlicms, 0) <> COALESCE(old.vlicms, 0) OR
           COALESCE(new.vlbaseicms, 0) <> COALESCE(old.vlbaseicms, 0) OR
           COALESCE(new.alicms, 0) <> COALESCE(old.alicms, 0) OR
           COALESCE(new.vlfrete, 0) <> COALESCE(old.vlfrete, 0) OR
           COALESCE(new.nusticms, '') <> COALESCE(old.nusticms, '') OR
           COALESCE(new.cdcfop, 0) <> COALESCE(old.cdcfop, 0) OR
           COALESCE(new.nustdocumento, '') <> COALESCE(old.nustdocumento, '') OR new.cdempresa IS DISTINCT FROM old.cdempresa) THEN
  BEGIN
    EXECUTE PROCEDURE livro_fiscal_recusar (old.cdempresa, old.dtemissao);
    EXECUTE PROCEDURE livro_fiscal_recusar (new.cdempresa, new.dtemissao);
  END
END^

CREATE TRIGGER movto_livro_fiscal FOR movto ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 10
AS
BEGIN
  IF (INSERTING) THEN EXECUTE PROCEDURE livro_fiscal_recusar (new.cdempresa, new.dtemissao);
  ELSE IF (DELETING) THEN EXECUTE PROCEDURE livro_fiscal_recusar (old.cdempresa, old.dtemissao);
  ELSE IF (new.dtemissao IS DISTINCT FROM old.dtemissao OR new.cdtpmovto IS DISTINCT FROM old.cdtpmovto OR
           new.cdempresa IS DISTINCT FROM old.cdempresa) THEN
  BEGIN
    EXECUTE PROCEDURE livro_fiscal_recusar (old.cdempresa, old.dtemissao);
    EXECUTE PROCEDURE livro_fiscal_recusar (new.cdempresa, new.dtemissao);
  END
END^

CREATE TRIGGER itmovto_livro_fiscal FOR itmovto ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 10
AS
DECLARE VARIABLE vdata DATE;
BEGIN
  IF (UPDATING) THEN
  BEGIN
    IF (COALESCE(RDB$GET_CONTEXT('USER_TRANSACTION', 'ORVANE_ESTOQUE'), '') = 'R') THEN EXIT;
    IF (COALESCE(new.cdproduto, 0) = COALESCE(old.cdproduto, 0) AND
        COALESCE(new.qtitem, 0) = COALESCE(old.qtitem, 0) AND
        COALESCE(new.vlunitario, 0) = COALESCE(old.vlunitario, 0) AND
        COALESCE(new.vltotal, 0) = COALESCE(old.vltotal, 0) AND new.cdmovto IS NOT DISTINCT FROM old.cdmovto) THEN EXIT;
  END
  IF (DELETING OR UPDATING) THEN
    IF (livro_fiscal_existe(old.cdempresa)) THEN
    BEGIN
      vdata = NULL;
      SELECT dtemissao FROM movto WHERE cdempresa = old.cdempresa AND cdmovto = old.cdmovto INTO :vdata;
      EXECUTE PROCEDURE livro_fiscal_recusar (old.cdempresa, vdata);
    END
  IF (INSERTING OR UPDATING) THEN
    IF (livro_fiscal_existe(new.cdempresa)) THEN
    BEGIN
      vdata = NULL;
      SELECT dtemissao FROM movto WHERE cdempresa = new.cdempresa AND cdmovto = new.cdmovto INTO :vdata;
      EXECUTE PROCEDURE livro_fiscal_recusar (new.cdempresa, vdata);
    END
END^

/* The stored average cost of a booked day is the replay's alone. */
CREATE TRIGGER hcustomedio_livro_fiscal FOR hcustomedio ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 10
AS
BEGIN
  IF (COALESCE(RDB$GET_CONTEXT('USER_TRANSACTION', 'ORVANE_ESTOQUE'), '') = 'R') THEN EXIT;
  IF (DELETING OR UPDATING) THEN EXECUTE PROCEDURE livro_fiscal_recusar (old.cdempresa, old.dthistorico);
  IF (INSERTING OR UPDATING) THEN EXECUTE PROCEDURE livro_fiscal_recusar (new.cdempresa, new.dthistorico);
END^

SET TERM ; ^

/* A stock move item in the production and stock book (itlivro names it) is
   neither deleted nor changed in its product, quantity or move while the book
   holds it, whichever road writes it; its costs stay the average-cost
   replay's. */
CREATE EXCEPTION orvane_livro_producao 'O movimento está no livro de produção.';

SET TERM ^ ;

CREATE TRIGGER itmovto_livro_producao FOR itmovto ACTIVE BEFORE UPDATE OR DELETE POSITION 11
AS
BEGIN
  IF (UPDATING) THEN
    IF (COALESCE(new.cdproduto, 0) = COALESCE(old.cdproduto, 0) AND
        COALESCE(new.qtitem, 0) = COALESCE(old.qtitem, 0) AND
        new.cdmovto IS NOT DISTINCT FROM old.cdmovto AND new.cdempresa IS NOT DISTINCT FROM old.cdempresa) THEN EXIT;
  IF (EXISTS (SELECT 1 FROM itlivro WHERE cdempresa = old.cdempresa AND cditmovto = old.cditmovto)) THEN
    EXCEPTION orvane_livro_producao 'O movimento de estoque ' || COALESCE(old.cdmovto, 0) ||
      ' está no livro de produção: só pode ser consultado.' || ASCII_CHAR(13) ||
      'Para alterá-lo ou excluí-lo, exclua antes o livro.';
END^

/* Nor does its move go, or change its date, type or code, from under it. */
CREATE TRIGGER movto_livro_producao FOR movto ACTIVE BEFORE UPDATE OR DELETE POSITION 11
AS
BEGIN
  IF (UPDATING) THEN
    IF (new.dtemissao IS NOT DISTINCT FROM old.dtemissao AND new.cdtpmovto IS NOT DISTINCT FROM old.cdtpmovto AND
        new.cdmovto IS NOT DISTINCT FROM old.cdmovto AND new.cdempresa IS NOT DISTINCT FROM old.cdempresa) THEN EXIT;
  IF (EXISTS (SELECT 1 FROM itlivro l JOIN itmovto i ON i.cdempresa = l.cdempresa AND i.cditmovto = l.cditmovto
               WHERE i.cdempresa = old.cdempresa AND i.cdmovto = old.cdmovto)) THEN
    EXCEPTION orvane_livro_producao 'O movimento de estoque ' || old.cdmovto ||
      ' está no livro de produção: só pode ser consultado.' || ASCII_CHAR(13) ||
      'Para alterá-lo ou excluí-lo, exclua antes o livro.';
END^

SET TERM ; ^
