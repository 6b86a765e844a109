/* Stock moves: the move types of each company, the moves and their items.
   The database keeps every product's stock in step with the move items,
   whoever writes them: an item counts while both it and its move stand, by
   the direction of the move's type ("E" in, "S" out, anything else neither),
   and an item's lot with it (estoque_lote_itmovto).
   The same statement moves qtestoque, qtdisponivel and qttransportedisponivel
   by the same amount, and every product a move touches is left pending for
   the average-cost replay from the earliest date touched (produto.dtestoque).
   A new cost of an item marks its product too; the average-cost replay's
   write-back of the costs it works out touches nothing. Only products whose
   type keeps stock move, and a date on or before the initial stock date or
   inside the latest fiscal book is refused (estoque_periodo). Every company receives the types 1 (exit) and 2 (entry) and the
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
  cddigitado VARCHAR(60),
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

CREATE EXCEPTION orvane_estoque 'Gravação de estoque recusada.';

SET TERM ^ ;

/* A date as the person reads it (dd/mm/yyyy). */
CREATE FUNCTION estoque_data_texto (d DATE) RETURNS VARCHAR(10)
AS
BEGIN
  RETURN LPAD(EXTRACT(DAY FROM d), 2, '0') || '/' || LPAD(EXTRACT(MONTH FROM d), 2, '0') || '/' ||
         EXTRACT(YEAR FROM d);
END^

/* The period rules of every stock write: a date on or before the company's
   initial stock date moves no stock. The fiscal books' script adds the closed
   period of the latest book to it (32_fiscal_livros_periodos.sql). */
CREATE PROCEDURE estoque_periodo (aempresa BIGINT, adata DATE)
AS
DECLARE VARIABLE vinicial DATE;
BEGIN
  IF (adata IS NULL) THEN EXIT;
  SELECT dtestoque FROM empresa WHERE cdempresa = :aempresa INTO :vinicial;
  IF (vinicial IS NOT NULL AND adata <= vinicial) THEN
    EXCEPTION orvane_estoque 'Só pode inserir, alterar ou excluir com data acima da Data Estoque Inicial (' ||
                             estoque_data_texto(vinicial) || ') em Cadastro=>Empresa';
END^

/* Moves a product's stock by a signed quantity and its stock value by a
   signed amount, and lowers its pending recalculation date to the given day:
   the one writer of a product's balances for the moves (through the triggers
   below) and for the stock documents that are not moves (goods receipts,
   invoices). A product whose type keeps no stock moves nothing; a date the
   period rules close is refused. Only the stock writers (this procedure,
   estoque_disponivel, the average-cost replay and the product save) change
   the balance columns: they mark their transaction (ORVANE_ESTOQUE) and the
   trigger produto_estoque refuses every other write. */
CREATE PROCEDURE estoque_produto (aempresa BIGINT, aproduto INTEGER, aqt DOUBLE PRECISION, avalor NUMERIC(18,4),
                                  adata DATE)
AS
DECLARE VARIABLE vmarca VARCHAR(10);
DECLARE VARIABLE vestoque CHAR(1);
BEGIN
  vestoque = NULL;
  SELECT t.boestoque FROM produto p
    JOIN tpproduto t ON t.cdempresa = p.cdempresa AND t.cdtpproduto = p.cdtpproduto
   WHERE p.cdempresa = :aempresa AND p.cdproduto = :aproduto INTO :vestoque;
  IF (vestoque IS DISTINCT FROM 'S') THEN EXIT;
  EXECUTE PROCEDURE estoque_periodo (:aempresa, :adata);
  vmarca = RDB$GET_CONTEXT('USER_TRANSACTION', 'ORVANE_ESTOQUE');
  RDB$SET_CONTEXT('USER_TRANSACTION', 'ORVANE_ESTOQUE', 'S');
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
  RDB$SET_CONTEXT('USER_TRANSACTION', 'ORVANE_ESTOQUE', vmarca);
  WHEN ANY DO
  BEGIN
    RDB$SET_CONTEXT('USER_TRANSACTION', 'ORVANE_ESTOQUE', vmarca);
    EXCEPTION;
  END
END^

/* Moves a lot's balances by signed amounts (stock, received, issued): the
   one writer of them for every road that moves a lot (goods receipts and
   their lot entries, invoices and their lot exits, returns, stock moves and
   requisitions, the medicine-lot dialog, the lot rebuild). A lot that does
   not exist moves nothing; a dated move passes the period rules of every
   stock write (estoque_periodo: the initial stock date and the latest fiscal
   book). It marks its transaction as estoque_produto does, and the trigger
   itlote_estoque refuses every other write of the three columns. */
CREATE PROCEDURE estoque_lote (aempresa BIGINT, alote INTEGER, aestoque DOUBLE PRECISION, aentrada DOUBLE PRECISION,
                               asaida DOUBLE PRECISION, adata DATE)
AS
DECLARE VARIABLE vmarca VARCHAR(10);
BEGIN
  IF (alote IS NULL OR (COALESCE(aestoque, 0) = 0 AND COALESCE(aentrada, 0) = 0 AND COALESCE(asaida, 0) = 0)) THEN
    EXIT;
  IF (NOT EXISTS (SELECT 1 FROM itlote WHERE cdempresa = :aempresa AND cditlote = :alote)) THEN EXIT;
  EXECUTE PROCEDURE estoque_periodo (:aempresa, :adata);
  vmarca = RDB$GET_CONTEXT('USER_TRANSACTION', 'ORVANE_ESTOQUE');
  RDB$SET_CONTEXT('USER_TRANSACTION', 'ORVANE_ESTOQUE', 'S');
  UPDATE itlote SET
    qtestoque = COALESCE(qtestoque, 0) + COALESCE(:aestoque, 0),
    qtentrada = COALESCE(qtentrada, 0) + COALESCE(:aentrada, 0),
    qtsaida = COALESCE(qtsaida, 0) + COALESCE(:asaida, 0)
  WHERE cdempresa = :aempresa AND cditlote = :alote;
  RDB$SET_CONTEXT('USER_TRANSACTION', 'ORVANE_ESTOQUE', vmarca);
  WHEN ANY DO
  BEGIN
    RDB$SET_CONTEXT('USER_TRANSACTION', 'ORVANE_ESTOQUE', vmarca);
    EXCEPTION;
  END
END^

/* The balance columns of a lot (stock, received, issued) are written by
   estoque_lote alone: a lot is made with none and receives them from it. */
CREATE TRIGGER itlote_estoque FOR itlote ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
  IF (COALESCE(RDB$GET_CONTEXT('USER_TRANSACTION', 'ORVANE_ESTOQUE'), '') = 'S') THEN EXIT;
  IF (INSERTING) THEN
  BEGIN
    IF (COALESCE(new.qtestoque, 0) <> 0 OR COALESCE(new.qtentrada, 0) <> 0 OR COALESCE(new.qtsaida, 0) <> 0) THEN
      EXCEPTION orvane_estoque 'O estoque do lote ' || COALESCE(new.nulote, new.cditlote) ||
                               ' só é gravado pelas movimentações de estoque: um lote novo começa com estoque zero.';
    EXIT;
  END
  IF (COALESCE(new.qtestoque, 0) <> COALESCE(old.qtestoque, 0) OR
      COALESCE(new.qtentrada, 0) <> COALESCE(old.qtentrada, 0) OR
      COALESCE(new.qtsaida, 0) <> COALESCE(old.qtsaida, 0)) THEN
    EXCEPTION orvane_estoque 'O estoque do lote ' || COALESCE(new.nulote, new.cditlote) ||
                             ' só é gravado pelas movimentações de estoque.';
END^

/* The products' available quantities from their stock: what is not held
   for sales orders (qtdisponivel) and what is not held for shipping
   (qttransportedisponivel); one product, or every product of the company
   when aproduto is null. The order adjustment and the order and invoice
   counters call it after they move qtpedido or qttransporte. */
CREATE PROCEDURE estoque_disponivel (aempresa BIGINT, aproduto INTEGER)
AS
DECLARE VARIABLE vmarca VARCHAR(10);
BEGIN
  vmarca = RDB$GET_CONTEXT('USER_TRANSACTION', 'ORVANE_ESTOQUE');
  RDB$SET_CONTEXT('USER_TRANSACTION', 'ORVANE_ESTOQUE', 'S');
  UPDATE produto SET
    qtdisponivel = COALESCE(qtestoque, 0) - COALESCE(qtpedido, 0),
    qttransportedisponivel = COALESCE(qtestoque, 0) - COALESCE(qttransporte, 0)
  WHERE cdempresa = :aempresa AND (:aproduto IS NULL OR cdproduto = :aproduto);
  RDB$SET_CONTEXT('USER_TRANSACTION', 'ORVANE_ESTOQUE', vmarca);
  WHEN ANY DO
  BEGIN
    RDB$SET_CONTEXT('USER_TRANSACTION', 'ORVANE_ESTOQUE', vmarca);
    EXCEPTION;
  END
END^

/* The products' quantities held for sales orders (apedido) and for shipping
   (atransporte) moved by signed amounts, the available quantities with them. */
CREATE PROCEDURE estoque_compromisso (aempresa BIGINT, aproduto INTEGER, apedido DOUBLE PRECISION,
                                      atransporte DOUBLE PRECISION)
AS
BEGIN
  UPDATE produto SET
    qtpedido = COALESCE(qtpedido, 0) + COALESCE(:apedido, 0),
    qttransporte = COALESCE(qttransporte, 0) + COALESCE(:atransporte, 0)
  WHERE cdempresa = :aempresa AND cdproduto = :aproduto;
  EXECUTE PROCEDURE estoque_disponivel (:aempresa, :aproduto);
END^

/* The balance columns of a product (stock, available quantities, stock
   value) are written by the stock writers alone (see estoque_produto). A
   product saved with a type that keeps no stock may have its stock emptied,
   as the product form does. */
CREATE TRIGGER produto_estoque FOR produto ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
  IF (COALESCE(RDB$GET_CONTEXT('USER_TRANSACTION', 'ORVANE_ESTOQUE'), '') IN ('S', 'R')) THEN EXIT;
  IF (INSERTING) THEN
  BEGIN
    IF (COALESCE(new.qtestoque, 0) <> 0 OR COALESCE(new.qtdisponivel, 0) <> 0 OR
        COALESCE(new.qttransportedisponivel, 0) <> 0 OR COALESCE(new.vlsaldovalor, 0) <> 0) THEN
      EXCEPTION orvane_estoque 'O estoque do produto ' || new.cdproduto ||
                               ' só é gravado pelas movimentações de estoque: um produto novo começa com estoque zero.';
    EXIT;
  END
  IF (COALESCE(new.qtestoque, 0) <> COALESCE(old.qtestoque, 0) AND
      NOT (COALESCE(new.qtestoque, 0) = 0 AND NOT EXISTS (SELECT 1 FROM tpproduto t WHERE t.cdempresa = new.cdempresa
                                                           AND t.cdtpproduto = new.cdtpproduto AND t.boestoque = 'S'))) THEN
    EXCEPTION orvane_estoque 'O estoque do produto ' || new.cdproduto || ' só é gravado pelas movimentações de estoque.';
  IF (COALESCE(new.qtdisponivel, 0) <> COALESCE(old.qtdisponivel, 0) OR
      COALESCE(new.qttransportedisponivel, 0) <> COALESCE(old.qttransportedisponivel, 0)) THEN
    EXCEPTION orvane_estoque 'O estoque disponível do produto ' || new.cdproduto ||
                             ' só é gravado pelas movimentações de estoque e pelos pedidos.';
  IF (COALESCE(new.vlsaldovalor, 0) <> COALESCE(old.vlsaldovalor, 0)) THEN
    EXCEPTION orvane_estoque 'O valor do estoque do produto ' || new.cdproduto ||
                             ' só é gravado pelas movimentações de estoque e pelo recálculo do custo médio.';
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

/* A move item's lot follows the item as its product does (applies asinal 1,
   takes back asinal -1, when the move stands): an exit takes the quantity
   off the lot's stock and adds it to its exits, an entry the reverse, a type
   of neither direction nothing; whoever writes the item (the stock screens,
   a requisition's settlement, an import, a repair), through estoque_lote and
   its period rules. A lot that does not exist moves nothing. */
CREATE PROCEDURE estoque_lote_itmovto (aempresa BIGINT, amovto INTEGER, alote INTEGER, aqt DOUBLE PRECISION,
                                       asinal INTEGER)
AS
DECLARE VARIABLE vdata DATE;
DECLARE VARIABLE vdirecao INTEGER;
DECLARE VARIABLE vq DOUBLE PRECISION;
DECLARE VARIABLE vs DOUBLE PRECISION;
BEGIN
  IF (COALESCE(alote, 0) = 0) THEN EXIT;
  FOR SELECT m.dtemissao,
             CASE t.tpmovto WHEN 'E' THEN 1 WHEN 'S' THEN -1 ELSE 0 END
        FROM movto m
        LEFT JOIN tpmovto t ON t.cdempresa = m.cdempresa AND t.cdtpmovto = m.cdtpmovto
       WHERE m.cdempresa = :aempresa AND m.cdmovto = :amovto
        INTO :vdata, :vdirecao
  DO
  BEGIN
    vq = asinal * COALESCE(vdirecao, 0) * COALESCE(aqt, 0);
    vs = -vq;
    EXECUTE PROCEDURE estoque_lote (:aempresa, :alote, :vq, 0, :vs, :vdata);
  END
END^

/* Applies (asinal 1) or takes back (asinal -1) every item of a move, by the
   given date and type, with the items' lots. */
CREATE PROCEDURE estoque_movto (aempresa BIGINT, amovto INTEGER, atpmovto INTEGER, adata DATE, asinal INTEGER)
AS
DECLARE VARIABLE vdirecao INTEGER;
DECLARE VARIABLE vproduto INTEGER;
DECLARE VARIABLE vlote INTEGER;
DECLARE VARIABLE vqt DOUBLE PRECISION;
DECLARE VARIABLE vq DOUBLE PRECISION;
DECLARE VARIABLE vs DOUBLE PRECISION;
BEGIN
  vdirecao = 0;
  SELECT CASE tpmovto WHEN 'E' THEN 1 WHEN 'S' THEN -1 ELSE 0 END FROM tpmovto
   WHERE cdempresa = :aempresa AND cdtpmovto = :atpmovto INTO :vdirecao;
  FOR SELECT cdproduto, cditlote, qtitem FROM itmovto
       WHERE cdempresa = :aempresa AND cdmovto = :amovto
        INTO :vproduto, :vlote, :vqt
  DO
  BEGIN
    vq = asinal * COALESCE(vdirecao, 0) * COALESCE(vqt, 0);
    IF (vproduto IS NOT NULL) THEN
      EXECUTE PROCEDURE estoque_movto_produto (:aempresa, :vproduto, :vq, :adata);
    IF (COALESCE(vlote, 0) <> 0) THEN
    BEGIN
      vs = -vq;
      EXECUTE PROCEDURE estoque_lote (:aempresa, :vlote, :vq, 0, :vs, :adata);
    END
  END
END^

CREATE TRIGGER itmovto_estoque_ai FOR itmovto AFTER INSERT
AS
BEGIN
  EXECUTE PROCEDURE estoque_itmovto (new.cdempresa, new.cdmovto, new.cdproduto, new.qtitem, 1);
  EXECUTE PROCEDURE estoque_lote_itmovto (new.cdempresa, new.cdmovto, new.cditlote, new.qtitem, 1);
END^

CREATE TRIGGER itmovto_estoque_ad FOR itmovto AFTER DELETE
AS
BEGIN
  EXECUTE PROCEDURE estoque_itmovto (old.cdempresa, old.cdmovto, old.cdproduto, old.qtitem, -1);
  EXECUTE PROCEDURE estoque_lote_itmovto (old.cdempresa, old.cdmovto, old.cditlote, old.qtitem, -1);
END^

/* A move item's quantity, product or move changed is taken back and applied
   again; a new cost alone marks the product for the average-cost replay from
   the move's date (the replay's own writing of the costs it works out does
   not). */
CREATE TRIGGER itmovto_estoque_au FOR itmovto AFTER UPDATE
AS
BEGIN
  IF (old.qtitem IS DISTINCT FROM new.qtitem OR old.cdproduto IS DISTINCT FROM new.cdproduto OR
      old.cdmovto IS DISTINCT FROM new.cdmovto OR old.cdempresa IS DISTINCT FROM new.cdempresa) THEN
  BEGIN
    EXECUTE PROCEDURE estoque_itmovto (old.cdempresa, old.cdmovto, old.cdproduto, old.qtitem, -1);
    EXECUTE PROCEDURE estoque_itmovto (new.cdempresa, new.cdmovto, new.cdproduto, new.qtitem, 1);
  END
  ELSE IF ((old.vlunitario IS DISTINCT FROM new.vlunitario OR old.vltotal IS DISTINCT FROM new.vltotal) AND
           COALESCE(RDB$GET_CONTEXT('USER_TRANSACTION', 'ORVANE_ESTOQUE'), '') <> 'R') THEN
    EXECUTE PROCEDURE estoque_itmovto (new.cdempresa, new.cdmovto, new.cdproduto, 0, 1);
  IF (old.qtitem IS DISTINCT FROM new.qtitem OR old.cditlote IS DISTINCT FROM new.cditlote OR
      old.cdmovto IS DISTINCT FROM new.cdmovto OR old.cdempresa IS DISTINCT FROM new.cdempresa) THEN
  BEGIN
    EXECUTE PROCEDURE estoque_lote_itmovto (old.cdempresa, old.cdmovto, old.cditlote, old.qtitem, -1);
    EXECUTE PROCEDURE estoque_lote_itmovto (new.cdempresa, new.cdmovto, new.cditlote, new.qtitem, 1);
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

/* A type's direction is the one its moves applied to the stock, and taken
   back by when they change or go: while a move of the company uses the type,
   it keeps its code and its letter and stays in the table. */
CREATE TRIGGER tpmovto_em_uso FOR tpmovto ACTIVE BEFORE UPDATE OR DELETE POSITION 0
AS
BEGIN
  IF (UPDATING) THEN
    IF (old.tpmovto IS NOT DISTINCT FROM new.tpmovto AND old.cdtpmovto IS NOT DISTINCT FROM new.cdtpmovto AND
        old.cdempresa IS NOT DISTINCT FROM new.cdempresa) THEN EXIT;
  IF (EXISTS (SELECT 1 FROM movto m WHERE m.cdempresa = old.cdempresa AND m.cdtpmovto = old.cdtpmovto)) THEN
    EXCEPTION orvane_estoque 'O tipo de movimentação ' || old.cdtpmovto || ' - ' || COALESCE(old.nmtpmovto, '') ||
                             ' é usado em movimentações de estoque: não pode ser excluído nem mudar entre entrada ' ||
                             'e saída.';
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
