/* Stock moves: the move types of each company, the moves and their items.
   The database keeps every product's stock in step with the move items,
   whoever writes them: an item counts while both it and its move stand, by
   the direction of the move's type ("E" in, "S" out, anything else neither).
   The same statement moves qtestoque, qtdisponivel and qttransportedisponivel
   by the same amount, and every product a move touches is left pending for
   the average-cost replay from the earliest date touched (produto.dtestoque).
   Writing the values of an item (the average-cost write-back) touches
   nothing. Every company receives the types 1 (exit) and 2 (entry) and the
   two by-product types when it is created. Table codes 1030 to 1039. */

CREATE TABLE tpmovto (
  cdempresa BIGINT NOT NULL,
  cdtpmovto INTEGER NOT NULL,
  nmtpmovto VARCHAR(100) COLLATE UNICODE_CI_AI,
  tpmovto CHAR(1),
  bovalor CHAR(1),
  bovlvenda CHAR(1),
  bolote CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpmovto PRIMARY KEY (cdempresa, cdtpmovto)
);

CREATE TABLE movto (
  cdempresa BIGINT NOT NULL,
  cdmovto INTEGER NOT NULL,
  cdtpmovto INTEGER,
  cditrequisicao INTEGER,
  cditsaida INTEGER,
  cditentrada INTEGER,
  cditordserv INTEGER,
  cditmovtobaixa INTEGER,
  cditlocacaoacessorio INTEGER,
  cdordproducao INTEGER,
  cditordproducaorecurso INTEGER,
  cditordproducaomaterial INTEGER,
  cditordproducao INTEGER,
  cdapontamento INTEGER,
  dtemissao DATE,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_movto PRIMARY KEY (cdempresa, cdmovto)
);

CREATE TABLE itmovto (
  cdempresa BIGINT NOT NULL,
  cditmovto INTEGER NOT NULL,
  cditordproducaomaterial INTEGER,
  cdmovto INTEGER,
  cdcntcusto INTEGER,
  cdplconta INTEGER,
  cdproduto INTEGER,
  cditlote INTEGER,
  qtitem DOUBLE PRECISION,
  vlunitario NUMERIC(18,4),
  vltotal NUMERIC(18,4),
  cddigitado VARCHAR(30),
  vlsaldovalor NUMERIC(18,4),
  dsobservacao BLOB SUB_TYPE TEXT,
  qtitem2 DOUBLE PRECISION,
  nucntcusto VARCHAR(100),
  nuplconta VARCHAR(100),
  nulote VARCHAR(100),
  vlcustomedio NUMERIC(18,4),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itmovto PRIMARY KEY (cdempresa, cditmovto)
);

CREATE INDEX ix_movto_emissao ON movto (cdempresa, dtemissao);
CREATE INDEX ix_movto_itsaida ON movto (cdempresa, cditsaida);
CREATE INDEX ix_movto_ordproducao ON movto (cdempresa, cdordproducao);
CREATE INDEX ix_itmovto_movto ON itmovto (cdempresa, cdmovto);
CREATE INDEX ix_itmovto_produto ON itmovto (cdempresa, cdproduto);

SET TERM ^ ;

/* Moves a product's stock by a signed quantity and its stock value by a
   signed amount, and lowers its pending recalculation date to the given day:
   the one writer of a product's balances for the moves (through the triggers
   below) and for the stock documents that are not moves (goods receipts). */
CREATE PROCEDURE estoque_produto (aempresa BIGINT, aproduto INTEGER, aqt DOUBLE PRECISION, avalor NUMERIC(18,4),
                                  adata DATE)
AS
BEGIN
  UPDATE produto SET
    qtestoque = COALESCE(qtestoque, 0) + :aqt,
    qtdisponivel = COALESCE(qtdisponivel, 0) + :aqt,
    qttransportedisponivel = COALESCE(qttransportedisponivel, 0) + :aqt,
    vlsaldovalor = CASE WHEN COALESCE(:avalor, 0) = 0 THEN vlsaldovalor
                        ELSE COALESCE(vlsaldovalor, 0) + :avalor END,
    dtestoque = CASE WHEN :adata IS NULL THEN dtestoque
                     WHEN dtestoque IS NULL OR dtestoque > :adata THEN :adata
                     ELSE dtestoque END
  WHERE cdempresa = :aempresa AND cdproduto = :aproduto;
END^

/* A move's part of it: the quantity alone (its value is the average-cost
   replay's). */
CREATE PROCEDURE estoque_movto_produto (aempresa BIGINT, aproduto INTEGER, aqt DOUBLE PRECISION, adata DATE)
AS
BEGIN
  EXECUTE PROCEDURE estoque_produto (:aempresa, :aproduto, :aqt, 0, :adata);
END^

/* Applies (asinal 1) or takes back (asinal -1) one item of a move on its
   product, when the move stands. */
CREATE PROCEDURE estoque_itmovto (aempresa BIGINT, amovto INTEGER, aproduto INTEGER, aqt DOUBLE PRECISION,
                                  asinal INTEGER)
AS
DECLARE VARIABLE vdata DATE;
DECLARE VARIABLE vdirecao INTEGER;
BEGIN
  IF (aproduto IS NULL) THEN EXIT;
  FOR SELECT m.dtemissao,
             CASE t.tpmovto WHEN 'E' THEN 1 WHEN 'S' THEN -1 ELSE 0 END
        FROM movto m
        LEFT JOIN tpmovto t ON t.cdempresa = m.cdempresa AND t.cdtpmovto = m.cdtpmovto
       WHERE m.cdempresa = :aempresa AND m.cdmovto = :amovto
        INTO :vdata, :vdirecao
  DO
    EXECUTE PROCEDURE estoque_movto_produto (:aempresa, :aproduto,
                                             :asinal * COALESCE(:vdirecao, 0) * COALESCE(:aqt, 0), :vdata);
END^

/* Applies (asinal 1) or takes back (asinal -1) every item of a move, by the
   given date and type. */
CREATE PROCEDURE estoque_movto (aempresa BIGINT, amovto INTEGER, atpmovto INTEGER, adata DATE, asinal INTEGER)
AS
DECLARE VARIABLE vdirecao INTEGER;
DECLARE VARIABLE vproduto INTEGER;
DECLARE VARIABLE vqt DOUBLE PRECISION;
BEGIN
  vdirecao = 0;
  SELECT CASE tpmovto WHEN 'E' THEN 1 WHEN 'S' THEN -1 ELSE 0 END FROM tpmovto
   WHERE cdempresa = :aempresa AND cdtpmovto = :atpmovto INTO :vdirecao;
  FOR SELECT cdproduto, qtitem FROM itmovto
       WHERE cdempresa = :aempresa AND cdmovto = :amovto AND cdproduto IS NOT NULL
        INTO :vproduto, :vqt
  DO
    EXECUTE PROCEDURE estoque_movto_produto (:aempresa, :vproduto,
                                             :asinal * COALESCE(:vdirecao, 0) * COALESCE(:vqt, 0), :adata);
END^

CREATE TRIGGER itmovto_estoque_ai FOR itmovto AFTER INSERT
AS
BEGIN
  EXECUTE PROCEDURE estoque_itmovto (new.cdempresa, new.cdmovto, new.cdproduto, new.qtitem, 1);
END^

CREATE TRIGGER itmovto_estoque_ad FOR itmovto AFTER DELETE
AS
BEGIN
  EXECUTE PROCEDURE estoque_itmovto (old.cdempresa, old.cdmovto, old.cdproduto, old.qtitem, -1);
END^

CREATE TRIGGER itmovto_estoque_au FOR itmovto AFTER UPDATE
AS
BEGIN
  IF (old.qtitem IS DISTINCT FROM new.qtitem OR old.cdproduto IS DISTINCT FROM new.cdproduto OR
      old.cdmovto IS DISTINCT FROM new.cdmovto OR old.cdempresa IS DISTINCT FROM new.cdempresa) THEN
  BEGIN
    EXECUTE PROCEDURE estoque_itmovto (old.cdempresa, old.cdmovto, old.cdproduto, old.qtitem, -1);
    EXECUTE PROCEDURE estoque_itmovto (new.cdempresa, new.cdmovto, new.cdproduto, new.qtitem, 1);
  END
END^

CREATE TRIGGER movto_estoque_ai FOR movto AFTER INSERT
AS
BEGIN
  EXECUTE PROCEDURE estoque_movto (new.cdempresa, new.cdmovto, new.cdtpmovto, new.dtemissao, 1);
END^

CREATE TRIGGER movto_estoque_ad FOR movto AFTER DELETE
AS
BEGIN
  EXECUTE PROCEDURE estoque_movto (old.cdempresa, old.cdmovto, old.cdtpmovto, old.dtemissao, -1);
END^

CREATE TRIGGER movto_estoque_au FOR movto AFTER UPDATE
AS
BEGIN
  IF (old.dtemissao IS DISTINCT FROM new.dtemissao OR old.cdtpmovto IS DISTINCT FROM new.cdtpmovto OR
      old.cdmovto IS DISTINCT FROM new.cdmovto OR old.cdempresa IS DISTINCT FROM new.cdempresa) THEN
  BEGIN
    EXECUTE PROCEDURE estoque_movto (old.cdempresa, old.cdmovto, old.cdtpmovto, old.dtemissao, -1);
    EXECUTE PROCEDURE estoque_movto (new.cdempresa, new.cdmovto, new.cdtpmovto, new.dtemissao, 1);
  END
END^

/* The move types every company needs: 1 and 2, which the moves written by
   code use, and the two by-product types, which are found by name. A code
   the company holds already is left as it is. */
CREATE TRIGGER empresa_tpmovto_ai FOR empresa AFTER INSERT
AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM tpmovto WHERE cdempresa = new.cdempresa AND cdtpmovto = 1)) THEN
    INSERT INTO tpmovto (cdempresa, cdtpmovto, nmtpmovto, tpmovto, bovalor, bovlvenda, bolote)
    VALUES (new.cdempresa, 1, 'BAIXA DE ESTOQUE', 'S', 'S', 'N', 'N');
  IF (NOT EXISTS (SELECT 1 FROM tpmovto WHERE cdempresa = new.cdempresa AND cdtpmovto = 2)) THEN
    INSERT INTO tpmovto (cdempresa, cdtpmovto, nmtpmovto, tpmovto, bovalor, bovlvenda, bolote)
    VALUES (new.cdempresa, 2, 'ENTRADA DE ESTOQUE', 'E', 'N', 'N', 'N');
  IF (NOT EXISTS (SELECT 1 FROM tpmovto WHERE cdempresa = new.cdempresa AND cdtpmovto = 3)) THEN
    INSERT INTO tpmovto (cdempresa, cdtpmovto, nmtpmovto, tpmovto, bovalor, bovlvenda, bolote)
    VALUES (new.cdempresa, 3, 'ENTRADA DE SUBPRODUTO', 'E', 'S', 'N', 'N');
  IF (NOT EXISTS (SELECT 1 FROM tpmovto WHERE cdempresa = new.cdempresa AND cdtpmovto = 4)) THEN
    INSERT INTO tpmovto (cdempresa, cdtpmovto, nmtpmovto, tpmovto, bovalor, bovlvenda, bolote)
    VALUES (new.cdempresa, 4, 'BAIXA DE SUBPRODUTO', 'S', 'S', 'N', 'N');
END^

SET TERM ; ^

EXECUTE PROCEDURE catalogar_tabela (1030, 'movto', 'Movimentação de Estoque');
EXECUTE PROCEDURE catalogar_tabela (1031, 'itmovto', 'Item da Movimentação de Estoque');
EXECUTE PROCEDURE catalogar_tabela (1032, 'tpmovto', 'Tipo de Movimentação de Estoque');

EXECUTE PROCEDURE catalogar_campo ('cdmovto', 'Movimentação de Estoque');
EXECUTE PROCEDURE catalogar_campo ('cditmovto', 'Item da Movimentação de Estoque');
EXECUTE PROCEDURE catalogar_campo ('cdtpmovto', 'Tipo de Movimentação');
EXECUTE PROCEDURE catalogar_campo ('nmtpmovto', 'Tipo de Movimentação');
EXECUTE PROCEDURE catalogar_campo ('tpmovto', 'Entrada/Saída');
EXECUTE PROCEDURE catalogar_campo ('bovalor', 'Valor pelo Custo Médio');
EXECUTE PROCEDURE catalogar_campo ('bovlvenda', 'Valor de Venda');
