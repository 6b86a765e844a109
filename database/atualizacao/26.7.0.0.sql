-- What release 26.7.0.0 changes in the tables of a database made by 26.6.10.0;
-- in the release's script (see orvane_release_script in app/CMakeLists.txt) the
-- schema scripts that are new since 26.6.10.0 as whole files come before this
-- file, its reference rows follow it, and the script ends setting the
-- database's version. A new database takes the same changes from the schema
-- scripts; each section below names the schema script it follows. A statement
-- runs once per database: one that fails is noted in the error log and passed
-- over, so a section never relies on a statement before it having failed.

-- ---------------------------------------------------------------- stock kept by the database
-- Only the stock module writes the products' stock, available quantities and
-- stock value (trigger produto_estoque); estoque_produto moves nothing for a
-- type that keeps no stock and refuses the initial stock date and the latest
-- fiscal book (estoque_periodo); a new cost of a move item marks the replay.
CREATE EXCEPTION orvane_estoque 'Gravação de estoque recusada.';
SET TERM ^ ;
/* A date as the person reads it (dd/mm/yyyy). */
CREATE FUNCTION estoque_data_texto (d DATE) RETURNS VARCHAR(10)
AS
BEGIN
  RETURN LPAD(EXTRACT(DAY FROM d), 2, '0') || '/' || LPAD(EXTRACT(MONTH FROM d), 2, '0') || '/' ||
         EXTRACT(YEAR FROM d);
END
^
SET TERM ; ^
SET TERM ^ ;
CREATE PROCEDURE estoque_periodo (aempresa BIGINT, adata DATE)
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
END
^
SET TERM ; ^
SET TERM ^ ;
/* Moves a product's stock by a signed quantity and its stock value by a
   signed amount, and lowers its pending recalculation date to the given day:
   the one writer of a product's balances for the moves (through the triggers
   below) and for the stock documents that are not moves (goods receipts,
   invoices). A product whose type keeps no stock moves nothing; a date the
   period rules close is refused. Only the stock writers (this procedure,
   estoque_disponivel, the average-cost replay and the product save) change
   the balance columns: they mark their transaction (ORVANE_ESTOQUE) and the
   trigger produto_estoque refuses every other write. */
ALTER PROCEDURE estoque_produto (aempresa BIGINT, aproduto INTEGER, aqt DOUBLE PRECISION, avalor NUMERIC(18,4),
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
END
^
SET TERM ; ^
SET TERM ^ ;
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
END
^
SET TERM ; ^
SET TERM ^ ;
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
END
^
SET TERM ; ^
SET TERM ^ ;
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
END
^
SET TERM ; ^
SET TERM ^ ;
/* A move item's quantity, product or move changed is taken back and applied
   again; a new cost alone marks the product for the average-cost replay from
   the move's date (the replay's own writing of the costs it works out does
   not). */
ALTER TRIGGER itmovto_estoque_au AFTER UPDATE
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
END
^
SET TERM ; ^
-- A move type in use keeps its code and direction and stays (05_stock_moves.sql).
SET TERM ^ ;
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
END
^
SET TERM ; ^

-- 25_nfse.sql: the service-list items and the NBS codes that products,
-- equipment types and invoice types point at.
CREATE TABLE listaservico (
  cdlistaservico INTEGER NOT NULL,
  nmlistaservico VARCHAR(1000),
  CONSTRAINT pk_listaservico PRIMARY KEY (cdlistaservico)
);
EXECUTE PROCEDURE catalogar_tabela (5001, 'listaservico', 'Lista de Serviço');
EXECUTE PROCEDURE catalogar_campo ('cdlistaservico', 'Lista de Serviço');
CREATE TABLE nbs (
  cdnbs INTEGER NOT NULL,
  nmnbs VARCHAR(250),
  CONSTRAINT pk_nbs PRIMARY KEY (cdnbs)
);
EXECUTE PROCEDURE catalogar_tabela (5002, 'nbs', 'NBS');
EXECUTE PROCEDURE catalogar_campo ('cdnbs', 'Código NBS');

-- 09_einvoice.sql: the classifications of communication-service items.
CREATE TABLE cclass (
  cdcclass INTEGER NOT NULL,
  nmcclass VARCHAR(250),
  CONSTRAINT pk_cclass PRIMARY KEY (cdcclass)
);
EXECUTE PROCEDURE catalogar_tabela (1890, 'cclass', 'C Class');

-- 09_einvoice.sql: the signed event or voiding request kept while its answer is not known.
CREATE TABLE dfeevento (
  cdempresa BIGINT NOT NULL,
  nmtabela VARCHAR(31) NOT NULL,
  cddocumento INTEGER NOT NULL,
  dsxml BLOB SUB_TYPE TEXT,
  cdcomputador INTEGER,
  tsinclusao TIMESTAMP,
  CONSTRAINT pk_dfeevento PRIMARY KEY (cdempresa, nmtabela, cddocumento)
);
EXECUTE PROCEDURE catalogar_tabela (1840, 'dfeevento', 'Evento de Documento Fiscal Enviado');

-- 09_einvoice.sql: a distributed packet's NSU is unique within its family (NF-e,
-- CT-e), each numbered by a sequence of its own.
ALTER TABLE distribuicaodfe ADD cdtpchavedfe INTEGER;
UPDATE distribuicaodfe d SET cdtpchavedfe = (SELECT CASE WHEN c.cdtpchavedfe = 1 THEN 1 ELSE 2 END FROM chavedfe c
  WHERE c.cdempresa = d.cdempresa AND c.cdchavedfe = d.cdchavedfe);
DROP INDEX ix_distribuicaodfe_nsu;
CREATE UNIQUE INDEX ix_distribuicaodfe_nsu ON distribuicaodfe (cdempresa, cdtpchavedfe, nusu);
SET TERM ^ ;
CREATE TRIGGER distribuicaodfe_familia FOR distribuicaodfe ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
  new.cdtpchavedfe = (SELECT CASE WHEN c.cdtpchavedfe = 1 THEN 1 ELSE 2 END FROM chavedfe c
                      WHERE c.cdempresa = new.cdempresa AND c.cdchavedfe = new.cdchavedfe);
END
^
SET TERM ; ^
EXECUTE PROCEDURE catalogar_campo ('cdtpchavedfe', 'Tipo de Chave DF-e');

-- An electronic invoice the service may hold is never deleted, by any road (38_import.sql).
CREATE EXCEPTION orvane_saida_no_servico 'A nota fiscal eletrônica pode estar no serviço fiscal: não é possível excluí-la.';

SET TERM ^ ;
CREATE TRIGGER saida_no_servico_bd FOR saida BEFORE DELETE
AS
BEGIN
  /* An invoice brought in by an import came from the other system, which
     sent it; a service invoice the billing run made in "00" is at no service
     until it has a number, a key or a kept copy. */
  IF (COALESCE(old.nmsistemaorigem, '') = '' AND old.nudocfiscalicms IN ('55', '65', '62', '98') AND
      (old.nustdocumento IN ('99', '96', '97', '02', '04') OR
       (old.nustdocumento = '00' AND
        (old.nudocfiscalicms <> '98' OR COALESCE(old.nunfse, 0) <> 0 OR COALESCE(old.nuchavenfse, '') <> '' OR
         COALESCE(old.nuchavenfe, '') <> '' OR
         EXISTS (SELECT 1 FROM saidaxml x WHERE x.cdempresa = old.cdempresa AND x.cdsaida = old.cdsaida))))) THEN
    EXCEPTION orvane_saida_no_servico 'A nota ' || coalesce(old.nusaida, 0) || ' está na situação ' ||
      old.nustdocumento || ' e o serviço fiscal pode ter o documento.' || ascii_char(13) ||
      'Não é possível excluí-la nem devolver o seu número: use "Consultar" para buscar a situação da nota.';
END
^
SET TERM ; ^

-- The NFC-e switched offline after a send without an answer keeps the copy signed first (09_einvoice.sql).
INSERT INTO tpsaidaxml (cdtpsaidaxml, nmtpsaidaxml) VALUES (4, 'Enviado antes da contingência');

-- ---------------------------------------------------------------- booked months kept by the database
-- 32_fiscal_livros_periodos.sql: while a generated fiscal book covers a
-- document's date (and the company keeps fiscal books) its goods receipts,
-- invoices, CT-e, stock moves, their items and the stored average-cost history
-- are only read: inserting, deleting and changing what the book and its files
-- took are refused, naming the book; the average-cost replay the company lets
-- run inside a booked period passes (its transaction's mark).
CREATE EXCEPTION orvane_livro_fiscal 'O período está no livro fiscal.';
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
END
^
SET TERM ; ^
SET TERM ^ ;
/* Whether the company has a fiscal book at all: the item triggers look no
   further (the documents of a company without books cost one index probe). */
CREATE FUNCTION livro_fiscal_existe (aempresa BIGINT) RETURNS BOOLEAN
AS
BEGIN
  RETURN EXISTS (SELECT 1 FROM lp1a WHERE cdempresa = :aempresa);
END
^
SET TERM ; ^
SET TERM ^ ;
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
END
^
SET TERM ; ^
SET TERM ^ ;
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
END
^
SET TERM ; ^
SET TERM ^ ;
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
END
^
SET TERM ; ^
SET TERM ^ ;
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
END
^
SET TERM ; ^
SET TERM ^ ;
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
END
^
SET TERM ; ^
SET TERM ^ ;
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
END
^
SET TERM ; ^
SET TERM ^ ;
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
END
^
SET TERM ; ^
SET TERM ^ ;
/* The stored average cost of a booked day is the replay's alone. */
CREATE TRIGGER hcustomedio_livro_fiscal FOR hcustomedio ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 10
AS
BEGIN
  IF (COALESCE(RDB$GET_CONTEXT('USER_TRANSACTION', 'ORVANE_ESTOQUE'), '') = 'R') THEN EXIT;
  IF (DELETING OR UPDATING) THEN EXECUTE PROCEDURE livro_fiscal_recusar (old.cdempresa, old.dthistorico);
  IF (INSERTING OR UPDATING) THEN EXECUTE PROCEDURE livro_fiscal_recusar (new.cdempresa, new.dthistorico);
END
^
SET TERM ; ^

-- 19_contracts.sql: the odometer and hour-meter readings of an equipment.
CREATE TABLE kmhorimetro (
  cdempresa BIGINT NOT NULL,
  cdkmhorimetro INTEGER NOT NULL,
  cdequipamento INTEGER NOT NULL,
  dtcontato DATE,
  nukmatual DOUBLE PRECISION,
  nuhorimetroatual DOUBLE PRECISION,
  nukmrevisao DOUBLE PRECISION,
  nuhorimetrorevisao DOUBLE PRECISION,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_kmhorimetro PRIMARY KEY (cdempresa, cdkmhorimetro)
);
CREATE INDEX ix_kmhorimetro_equipamento ON kmhorimetro (cdempresa, cdequipamento);
ALTER TABLE kmhorimetro ADD CONSTRAINT fk_kmhorimetro_equipamento FOREIGN KEY (cdempresa, cdequipamento) REFERENCES equipamento (cdempresa, cdequipamento) ON DELETE CASCADE ON UPDATE CASCADE;
EXECUTE PROCEDURE catalogar_tabela (3848, 'kmhorimetro', 'Km/Horímetro do Equipamento');
EXECUTE PROCEDURE catalogar_campo ('dtcontato', 'Data Contato');
EXECUTE PROCEDURE catalogar_campo ('nukmatual', 'KM Atual');
EXECUTE PROCEDURE catalogar_campo ('nuhorimetroatual', 'Horímetro Atual');
EXECUTE PROCEDURE catalogar_campo ('nukmrevisao', 'KM Revisão');
EXECUTE PROCEDURE catalogar_campo ('nuhorimetrorevisao', 'Horímetro Revisão');

-- A CT-e disagreement keeps the protocol and the processed event the authority registered (17_receipts.sql).
ALTER TABLE ctedesacordo ADD nuprotocolo VARCHAR(20);
ALTER TABLE ctedesacordo ADD dsxml BLOB SUB_TYPE TEXT;

-- The invoice type's CFPS, the city's code of how the service is rendered, which the NFS-e
-- of the layouts that require it carries (07_invoicing.sql).
ALTER TABLE tpsaida ADD nucfps VARCHAR(4);
EXECUTE PROCEDURE catalogar_campo ('nucfps', 'CFPS');

-- The SSL types are named as the person reads them, not by the library's
-- identifiers (09_einvoice.sql).
UPDATE ssltype SET nmssltype = 'Todas as versões' WHERE cdssltype = 1;
UPDATE ssltype SET nmssltype = 'SSL 2' WHERE cdssltype = 2;
UPDATE ssltype SET nmssltype = 'SSL 3' WHERE cdssltype = 3;
UPDATE ssltype SET nmssltype = 'TLS 1.0' WHERE cdssltype = 4;
UPDATE ssltype SET nmssltype = 'TLS 1.1' WHERE cdssltype = 5;
UPDATE ssltype SET nmssltype = 'TLS 1.2' WHERE cdssltype = 6;
UPDATE ssltype SET nmssltype = 'SSH 2' WHERE cdssltype = 7;

-- The month names in capitals, as a new database keeps them (09_einvoice.sql).
UPDATE mes SET nmmes = 'JANEIRO' WHERE cdmes = 1;
UPDATE mes SET nmmes = 'FEVEREIRO' WHERE cdmes = 2;
UPDATE mes SET nmmes = 'MARÇO' WHERE cdmes = 3;
UPDATE mes SET nmmes = 'ABRIL' WHERE cdmes = 4;
UPDATE mes SET nmmes = 'MAIO' WHERE cdmes = 5;
UPDATE mes SET nmmes = 'JUNHO' WHERE cdmes = 6;
UPDATE mes SET nmmes = 'JULHO' WHERE cdmes = 7;
UPDATE mes SET nmmes = 'AGOSTO' WHERE cdmes = 8;
UPDATE mes SET nmmes = 'SETEMBRO' WHERE cdmes = 9;
UPDATE mes SET nmmes = 'OUTUBRO' WHERE cdmes = 10;
UPDATE mes SET nmmes = 'NOVEMBRO' WHERE cdmes = 11;
UPDATE mes SET nmmes = 'DEZEMBRO' WHERE cdmes = 12;

-- ---------------------------------------------------------------- lot balances kept by the stock module
-- 05_stock_moves.sql: a lot's stock, received and issued quantities are moved
-- by estoque_lote alone, which every road that moves a lot calls and which
-- passes the period rules of every stock write; the trigger itlote_estoque
-- refuses every other write of them (a new lot starts with none).
SET TERM ^ ;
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
END
^
SET TERM ; ^
SET TERM ^ ;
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
END
^
SET TERM ; ^

-- ---------------------------------------------------------------- a move item's lot kept by the database
-- 05_stock_moves.sql: a move item's lot follows the item as its product does,
-- whoever writes it (estoque_lote_itmovto, from the triggers of itmovto and
-- through estoque_movto); the stock module no longer moves it itself.
SET TERM ^ ;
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
END
^
SET TERM ; ^
SET TERM ^ ;
/* Applies (asinal 1) or takes back (asinal -1) every item of a move, by the
   given date and type, with the items' lots. */
CREATE OR ALTER PROCEDURE estoque_movto (aempresa BIGINT, amovto INTEGER, atpmovto INTEGER, adata DATE, asinal INTEGER)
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
END
^
SET TERM ; ^
SET TERM ^ ;
CREATE OR ALTER TRIGGER itmovto_estoque_ai FOR itmovto AFTER INSERT
AS
BEGIN
  EXECUTE PROCEDURE estoque_itmovto (new.cdempresa, new.cdmovto, new.cdproduto, new.qtitem, 1);
  EXECUTE PROCEDURE estoque_lote_itmovto (new.cdempresa, new.cdmovto, new.cditlote, new.qtitem, 1);
END
^
SET TERM ; ^
SET TERM ^ ;
CREATE OR ALTER TRIGGER itmovto_estoque_ad FOR itmovto AFTER DELETE
AS
BEGIN
  EXECUTE PROCEDURE estoque_itmovto (old.cdempresa, old.cdmovto, old.cdproduto, old.qtitem, -1);
  EXECUTE PROCEDURE estoque_lote_itmovto (old.cdempresa, old.cdmovto, old.cditlote, old.qtitem, -1);
END
^
SET TERM ; ^
SET TERM ^ ;
/* A move item's quantity, product or move changed is taken back and applied
   again; a new cost alone marks the product for the average-cost replay from
   the move's date (the replay's own writing of the costs it works out does
   not). */
CREATE OR ALTER TRIGGER itmovto_estoque_au FOR itmovto AFTER UPDATE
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
END
^
SET TERM ; ^

-- ---------------------------------------------------------------- operations forbidden in the catalogue grids
-- 01_persistence.sql: the kinds of operation (1 inserting, 2 deleting, 3
-- changing) a catalogued table's grids may be refused, one row per table and kind.
CREATE TABLE tpoperacaoregistro (
  cdtpoperacaoregistro INTEGER NOT NULL,
  nmtpoperacaoregistro VARCHAR(50) NOT NULL,
  CONSTRAINT pk_tpoperacaoregistro PRIMARY KEY (cdtpoperacaoregistro)
);
INSERT INTO tpoperacaoregistro (cdtpoperacaoregistro, nmtpoperacaoregistro) VALUES (1, 'INSERIR');
INSERT INTO tpoperacaoregistro (cdtpoperacaoregistro, nmtpoperacaoregistro) VALUES (2, 'EXCLUIR');
INSERT INTO tpoperacaoregistro (cdtpoperacaoregistro, nmtpoperacaoregistro) VALUES (3, 'ALTERAR');
CREATE TABLE restricaooperacaoregistro (
  cdrestricaooperacaoregistro INTEGER NOT NULL,
  cdtabela INTEGER NOT NULL,
  cdtpoperacaoregistro INTEGER NOT NULL,
  CONSTRAINT pk_restricaooperacaoregistro PRIMARY KEY (cdrestricaooperacaoregistro),
  CONSTRAINT fk_restricaooperreg_tabela FOREIGN KEY (cdtabela) REFERENCES tabela (cdtabela) ON DELETE CASCADE,
  CONSTRAINT fk_restricaooperreg_tp FOREIGN KEY (cdtpoperacaoregistro) REFERENCES tpoperacaoregistro (cdtpoperacaoregistro)
);
CREATE UNIQUE INDEX ix_restricaooperreg_tabela ON restricaooperacaoregistro (cdtabela, cdtpoperacaoregistro);
EXECUTE PROCEDURE catalogar_tabela (205, 'tpoperacaoregistro', 'Tipo de Operação do Registro');
EXECUTE PROCEDURE catalogar_tabela (206, 'restricaooperacaoregistro', 'Restrição de Operação do Registro');
EXECUTE PROCEDURE catalogar_campo ('cdtpoperacaoregistro', 'Tipo de Operação');
EXECUTE PROCEDURE catalogar_campo ('nmtpoperacaoregistro', 'Tipo de Operação');
EXECUTE PROCEDURE catalogar_campo ('cdrestricaooperacaoregistro', 'Código da Restrição');

-- ---------------------------------------------------------------- the purposes of an NF-e
-- 07_invoicing.sql: the invoice form's "Finalidade" lists the purposes of the NF-e
-- layout (finNFe), shared by every company.
CREATE TABLE nfefinalidade (
  cdnfefinalidade INTEGER NOT NULL,
  nmnfefinalidade VARCHAR(100) NOT NULL,
  CONSTRAINT pk_nfefinalidade PRIMARY KEY (cdnfefinalidade)
);
INSERT INTO nfefinalidade (cdnfefinalidade, nmnfefinalidade) VALUES (1, 'Normal');
INSERT INTO nfefinalidade (cdnfefinalidade, nmnfefinalidade) VALUES (2, 'Complementar');
INSERT INTO nfefinalidade (cdnfefinalidade, nmnfefinalidade) VALUES (3, 'Ajuste');
INSERT INTO nfefinalidade (cdnfefinalidade, nmnfefinalidade) VALUES (4, 'Devolução/Retorno');
EXECUTE PROCEDURE catalogar_tabela (1408, 'nfefinalidade', 'Finalidade da NF-e');

-- ---------------------------------------------------------------- the fixed assets' PIS/COFINS codes
-- 32_fiscal_livros.sql: the asset register's kind, origin and use of an asset
-- (EFD-Contribuições F120/F130) choose from these lists, shared by every company;
-- their rows come with the release's reference data.
CREATE TABLE piscofinsbemativo (
  cdpiscofinsbemativo VARCHAR(2) NOT NULL,
  nmpiscofinsbemativo VARCHAR(200) NOT NULL,
  CONSTRAINT pk_piscofinsbemativo PRIMARY KEY (cdpiscofinsbemativo)
);
CREATE TABLE piscofinsbemorigem (
  cdpiscofinsbemorigem INTEGER NOT NULL,
  nmpiscofinsbemorigem VARCHAR(200) NOT NULL,
  CONSTRAINT pk_piscofinsbemorigem PRIMARY KEY (cdpiscofinsbemorigem)
);
CREATE TABLE piscofinsbemutilizacao (
  cdpiscofinsbemutilizacao INTEGER NOT NULL,
  nmpiscofinsbemutilizacao VARCHAR(200) NOT NULL,
  CONSTRAINT pk_piscofinsbemutilizacao PRIMARY KEY (cdpiscofinsbemutilizacao)
);
EXECUTE PROCEDURE catalogar_tabela (6465, 'piscofinsbemativo', 'Bem Incorporado ao Ativo Imobilizado');
EXECUTE PROCEDURE catalogar_tabela (6466, 'piscofinsbemorigem', 'Origem do Bem Incorporado');
EXECUTE PROCEDURE catalogar_tabela (6467, 'piscofinsbemutilizacao', 'Utilização do Bem Incorporado');

-- ---------------------------------------------------------------- the SPED openings' codes
-- 32_fiscal_livros.sql: the coded fields of the SPED openings on the company's
-- options page (EFD ICMS/IPI 0000; EFD-Contribuições 0000, 0110 and C010)
-- choose from these lists, shared by every company; their rows come with the
-- release's reference data.
CREATE TABLE ind_perfil (
  cdind_perfil VARCHAR(2) NOT NULL,
  nmind_perfil VARCHAR(200) NOT NULL,
  CONSTRAINT pk_ind_perfil PRIMARY KEY (cdind_perfil)
);
CREATE TABLE ind_ativ (
  cdind_ativ VARCHAR(2) NOT NULL,
  nmind_ativ VARCHAR(200) NOT NULL,
  CONSTRAINT pk_ind_ativ PRIMARY KEY (cdind_ativ)
);
CREATE TABLE indicadoratividade (
  cdindicadoratividade VARCHAR(2) NOT NULL,
  nmindicadoratividade VARCHAR(200) NOT NULL,
  CONSTRAINT pk_indicadoratividade PRIMARY KEY (cdindicadoratividade)
);
CREATE TABLE indicadorpessoajuridica (
  cdindicadorpessoajuridica VARCHAR(2) NOT NULL,
  nmindicadorpessoajuridica VARCHAR(200) NOT NULL,
  CONSTRAINT pk_indicadorpessoajuridica PRIMARY KEY (cdindicadorpessoajuridica)
);
CREATE TABLE indicadorincidencia (
  cdindicadorincidencia VARCHAR(2) NOT NULL,
  nmindicadorincidencia VARCHAR(200) NOT NULL,
  CONSTRAINT pk_indicadorincidencia PRIMARY KEY (cdindicadorincidencia)
);
CREATE TABLE indicadorapropriacao (
  cdindicadorapropriacao VARCHAR(2) NOT NULL,
  nmindicadorapropriacao VARCHAR(200) NOT NULL,
  CONSTRAINT pk_indicadorapropriacao PRIMARY KEY (cdindicadorapropriacao)
);
CREATE TABLE indicadorcontribuicao (
  cdindicadorcontribuicao VARCHAR(2) NOT NULL,
  nmindicadorcontribuicao VARCHAR(200) NOT NULL,
  CONSTRAINT pk_indicadorcontribuicao PRIMARY KEY (cdindicadorcontribuicao)
);
CREATE TABLE ind_reg_cum (
  cdind_reg_cum VARCHAR(2) NOT NULL,
  nmind_reg_cum VARCHAR(200) NOT NULL,
  CONSTRAINT pk_ind_reg_cum PRIMARY KEY (cdind_reg_cum)
);
CREATE TABLE indescrituracao (
  cdindescrituracao VARCHAR(2) NOT NULL,
  nmindescrituracao VARCHAR(200) NOT NULL,
  CONSTRAINT pk_indescrituracao PRIMARY KEY (cdindescrituracao)
);
EXECUTE PROCEDURE catalogar_tabela (6454, 'ind_perfil', 'Perfil do Arquivo Fiscal');
EXECUTE PROCEDURE catalogar_tabela (6455, 'ind_ativ', 'Tipo de Atividade');
EXECUTE PROCEDURE catalogar_tabela (6456, 'indicadoratividade', 'Indicador de Atividade');
EXECUTE PROCEDURE catalogar_tabela (6457, 'indicadorpessoajuridica', 'Pessoa Jurídica');
EXECUTE PROCEDURE catalogar_tabela (6458, 'indicadorincidencia', 'Incidência Tributária');
EXECUTE PROCEDURE catalogar_tabela (6459, 'indicadorapropriacao', 'Método Apropriação');
EXECUTE PROCEDURE catalogar_tabela (6460, 'indicadorcontribuicao', 'Tipo Contribuição');
EXECUTE PROCEDURE catalogar_tabela (6461, 'ind_reg_cum', 'Critério Escrituração');
EXECUTE PROCEDURE catalogar_tabela (6462, 'indescrituracao', 'Indicador de Escrituração (C010)');

-- ---------------------------------------------------------------- the quotation's paired boxes
-- 06_sales_orcamento.sql: the second boxes of the "Comercial" pairs have captions of their own.
EXECUTE PROCEDURE catalogar_campo ('hrrespostafinal', 'Hora Final');
EXECUTE PROCEDURE catalogar_campo ('hrfim', 'Hora Final');
EXECUTE PROCEDURE catalogar_campo ('nuperiodicidade', 'Nº Periodicidade');
EXECUTE PROCEDURE catalogar_campo ('nuperiodicidadeatendimento', 'Nº Periodicidade Atendimento');

-- ---------------------------------------------------------------- production lots out kept by the database
-- 18_production.sql: a purchased lot goes into one production order at a time;
-- the lot-out rows take and give back their purchase-order items (trigger
-- itordproducaolotesaida_lote), refusing an item another order holds.
CREATE EXCEPTION orvane_lote_saida 'O lote já foi usado em outra ordem de produção.';
SET TERM ^ ;
CREATE TRIGGER itordproducaolotesaida_lote FOR itordproducaolotesaida ACTIVE AFTER INSERT OR UPDATE OR DELETE
POSITION 0
AS
DECLARE VARIABLE voutra INTEGER;
BEGIN
  IF (UPDATING) THEN
    IF (old.cditordcompra IS NOT DISTINCT FROM new.cditordcompra AND
        old.cdordproducao IS NOT DISTINCT FROM new.cdordproducao AND old.cdempresa = new.cdempresa) THEN
      EXIT;
  IF ((DELETING OR UPDATING) AND old.cditordcompra IS NOT NULL) THEN
    IF (NOT EXISTS (SELECT 1 FROM itordproducaolotesaida l
                     WHERE l.cdempresa = old.cdempresa AND l.cditordcompra = old.cditordcompra
                       AND l.cdordproducao IS NOT DISTINCT FROM old.cdordproducao)) THEN
      UPDATE itordcompra SET cdordproducao = 0, cdstitordcompra = 1
       WHERE cdempresa = old.cdempresa AND cditordcompra = old.cditordcompra
         AND cdordproducao IS NOT DISTINCT FROM old.cdordproducao;
  IF (DELETING OR new.cditordcompra IS NULL) THEN EXIT;
  voutra = NULL;
  SELECT COALESCE(cdordproducao, 0) FROM itordcompra
   WHERE cdempresa = new.cdempresa AND cditordcompra = new.cditordcompra
    INTO :voutra;
  IF (voutra IS NULL) THEN
    EXCEPTION orvane_lote_saida 'Lote ' || new.cditordcompra || ' inexistente.';
  IF (voutra = 0) THEN
    SELECT FIRST 1 l.cdordproducao FROM itordproducaolotesaida l
     WHERE l.cdempresa = new.cdempresa AND l.cditordcompra = new.cditordcompra
       AND l.cdordproducao IS DISTINCT FROM new.cdordproducao
      INTO :voutra;
  IF (voutra <> 0 AND voutra IS DISTINCT FROM new.cdordproducao) THEN
    EXCEPTION orvane_lote_saida 'Lote ' || new.cditordcompra || ' já foi usado na ordem de produção ' || voutra || '.';
  UPDATE itordcompra SET cdordproducao = new.cdordproducao, cdstitordcompra = 2
   WHERE cdempresa = new.cdempresa AND cditordcompra = new.cditordcompra;
END
^
SET TERM ; ^

-- ---------------------------------------------------------------- the statuses of a routing step
-- 18_production.sql: the table of the step statuses (their colours on the order form).
CREATE TABLE stitordproducaorecurso (
  cdstitordproducaorecurso INTEGER NOT NULL,
  nmstitordproducaorecurso VARCHAR(100) COLLATE UNICODE_CI_AI,
  nucor INTEGER,
  CONSTRAINT pk_stitordproducaorecurso PRIMARY KEY (cdstitordproducaorecurso)
);
INSERT INTO stitordproducaorecurso (cdstitordproducaorecurso, nmstitordproducaorecurso) VALUES (1, 'AGUARDANDO');
INSERT INTO stitordproducaorecurso (cdstitordproducaorecurso, nmstitordproducaorecurso) VALUES (2, 'LIBERADO');
INSERT INTO stitordproducaorecurso (cdstitordproducaorecurso, nmstitordproducaorecurso) VALUES (3, 'EM EXECUCAO');
INSERT INTO stitordproducaorecurso (cdstitordproducaorecurso, nmstitordproducaorecurso) VALUES (4, 'CONCLUIDO');
EXECUTE PROCEDURE catalogar_tabela (3628, 'stitordproducaorecurso', 'Status Recurso Ordem Produção');
EXECUTE PROCEDURE catalogar_campo ('cdeventoemailmensagem', 'Evento Email Mensagem');
EXECUTE PROCEDURE catalogar_campo ('vlbasepis', 'Base PIS');
EXECUTE PROCEDURE catalogar_campo ('vlbasecofins', 'Base COFINS');

-- ---------------------------------------------------------------- an order's dimensional, inspection and treatment lists
-- 18_production.sql: the rows the order form's "Dimensional", "Inspeção" and
-- "Tratamento" edit, kept as its certificates are.
CREATE TABLE ordproducaodimensional (
  cdempresa BIGINT NOT NULL,
  cdordproducaodimensional INTEGER NOT NULL,
  cdordproducao INTEGER,
  nmordproducaodimensional VARCHAR(250),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ordproducaodimensional PRIMARY KEY (cdempresa, cdordproducaodimensional)
);
CREATE INDEX ix_ordproducaodimensional_ordem ON ordproducaodimensional (cdempresa, cdordproducao);
CREATE TABLE ordproducaoinspecao (
  cdempresa BIGINT NOT NULL,
  cdordproducaoinspecao INTEGER NOT NULL,
  cdordproducao INTEGER,
  nmordproducaoinspecao VARCHAR(250),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ordproducaoinspecao PRIMARY KEY (cdempresa, cdordproducaoinspecao)
);
CREATE INDEX ix_ordproducaoinspecao_ordem ON ordproducaoinspecao (cdempresa, cdordproducao);
CREATE TABLE ordproducaotratamento (
  cdempresa BIGINT NOT NULL,
  cdordproducaotratamento INTEGER NOT NULL,
  cdordproducao INTEGER,
  nmordproducaotratamento VARCHAR(250),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ordproducaotratamento PRIMARY KEY (cdempresa, cdordproducaotratamento)
);
CREATE INDEX ix_ordproducaotratamento_ordem ON ordproducaotratamento (cdempresa, cdordproducao);
EXECUTE PROCEDURE catalogar_tabela (3629, 'ordproducaodimensional', 'Dimensional da Ordem de Produção');
EXECUTE PROCEDURE catalogar_tabela (3630, 'ordproducaoinspecao', 'Inspeção da Ordem de Produção');
EXECUTE PROCEDURE catalogar_tabela (3631, 'ordproducaotratamento', 'Tratamento da Ordem de Produção');
EXECUTE PROCEDURE catalogar_campo ('nmordproducaodimensional', 'Dimensional');
EXECUTE PROCEDURE catalogar_campo ('nmordproducaoinspecao', 'Inspeção');
EXECUTE PROCEDURE catalogar_campo ('nmordproducaotratamento', 'Tratamento');

-- ---------------------------------------------------------------- a requisition item served below zero
-- 05_stock_requisicoes.sql: itrequisicao_atendida.
/* What a requisition item has been served never goes below zero: a return,
   or the deletion of an issue move, takes back at most what was served. The
   return dialog refuses it as typed; two stations returning the same item at
   once, or any other writer, meet this rule. */
CREATE EXCEPTION orvane_requisicao_atendida 'A devolução não pode ser maior do que a quantidade atendida.';
SET TERM ^ ;
CREATE TRIGGER itrequisicao_atendida FOR itrequisicao ACTIVE BEFORE UPDATE
POSITION 0
AS
BEGIN
  IF (new.qtatendida < -0.000001 AND new.qtatendida < COALESCE(old.qtatendida, 0)) THEN
    EXCEPTION orvane_requisicao_atendida
      'Quantidade da devolução não pode ser maior do que a quantidade atendida do produto ' ||
      COALESCE(new.cddigitado, new.cdproduto) || ' na requisição ' || new.cdrequisicao || '.';
END
^
SET TERM ; ^

-- The invoice's process number, the NF-e's process reference (07_invoicing.sql).
ALTER TABLE saida ADD nproc VARCHAR(60);
EXECUTE PROCEDURE catalogar_campo ('nproc', 'Nº Processo');

-- An invoice holds the volume numbering and the item code an NF-e may carry
-- (07_invoicing.sql).
ALTER TABLE saida ALTER nuvolume TYPE VARCHAR(60);
ALTER TABLE itsaida ALTER cddigitado TYPE VARCHAR(60);

-- 40_arquivos.sql: the attachment rows of the records whose table had none yet.
CREATE TABLE orcamentoarquivo (
  cdempresa BIGINT NOT NULL,
  cdorcamentoarquivo INTEGER NOT NULL,
  cdorcamento INTEGER NOT NULL,
  filename VARCHAR(250),
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_orcamentoarquivo PRIMARY KEY (cdempresa, cdorcamentoarquivo)
);
ALTER TABLE orcamentoarquivo ADD CONSTRAINT fk_orcamentoarquivo_orcamento FOREIGN KEY (cdempresa, cdorcamento) REFERENCES orcamento (cdempresa, cdorcamento) ON DELETE CASCADE;
CREATE INDEX ix_orcamentoarquivo_orcamento ON orcamentoarquivo (cdempresa, cdorcamento);

CREATE TABLE produtoarquivo (
  cdempresa BIGINT NOT NULL,
  cdprodutoarquivo INTEGER NOT NULL,
  cdproduto INTEGER NOT NULL,
  filename VARCHAR(250),
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_produtoarquivo PRIMARY KEY (cdempresa, cdprodutoarquivo)
);
ALTER TABLE produtoarquivo ADD CONSTRAINT fk_produtoarquivo_produto FOREIGN KEY (cdempresa, cdproduto) REFERENCES produto (cdempresa, cdproduto) ON DELETE CASCADE;
CREATE INDEX ix_produtoarquivo_produto ON produtoarquivo (cdempresa, cdproduto);

CREATE TABLE fornecedorarquivo (
  cdempresa BIGINT NOT NULL,
  cdfornecedorarquivo INTEGER NOT NULL,
  cdfornecedor BIGINT NOT NULL,
  filename VARCHAR(250),
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_fornecedorarquivo PRIMARY KEY (cdempresa, cdfornecedorarquivo)
);
ALTER TABLE fornecedorarquivo ADD CONSTRAINT fk_fornecedorarquivo_fornecedor FOREIGN KEY (cdempresa, cdfornecedor) REFERENCES fornecedor (cdempresa, cdfornecedor) ON DELETE CASCADE;
CREATE INDEX ix_fornecedorarquivo_fornecedor ON fornecedorarquivo (cdempresa, cdfornecedor);

CREATE TABLE transportadoraarquivo (
  cdempresa BIGINT NOT NULL,
  cdtransportadoraarquivo INTEGER NOT NULL,
  cdtransportadora BIGINT NOT NULL,
  filename VARCHAR(250),
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_transportadoraarquivo PRIMARY KEY (cdempresa, cdtransportadoraarquivo)
);
ALTER TABLE transportadoraarquivo ADD CONSTRAINT fk_transportadoraarquivo FOREIGN KEY (cdempresa, cdtransportadora) REFERENCES transportadora (cdempresa, cdtransportadora) ON DELETE CASCADE;
CREATE INDEX ix_transportadoraarquivo ON transportadoraarquivo (cdempresa, cdtransportadora);

CREATE TABLE saidaarquivo (
  cdempresa BIGINT NOT NULL,
  cdsaidaarquivo INTEGER NOT NULL,
  cdsaida INTEGER NOT NULL,
  filename VARCHAR(250),
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_saidaarquivo PRIMARY KEY (cdempresa, cdsaidaarquivo)
);
ALTER TABLE saidaarquivo ADD CONSTRAINT fk_saidaarquivo_saida FOREIGN KEY (cdempresa, cdsaida) REFERENCES saida (cdempresa, cdsaida) ON DELETE CASCADE;
CREATE INDEX ix_saidaarquivo_saida ON saidaarquivo (cdempresa, cdsaida);

CREATE TABLE equipamentoarquivo (
  cdempresa BIGINT NOT NULL,
  cdequipamentoarquivo INTEGER NOT NULL,
  cdequipamento INTEGER NOT NULL,
  filename VARCHAR(250),
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_equipamentoarquivo PRIMARY KEY (cdempresa, cdequipamentoarquivo)
);
ALTER TABLE equipamentoarquivo ADD CONSTRAINT fk_equipamentoarquivo FOREIGN KEY (cdempresa, cdequipamento) REFERENCES equipamento (cdempresa, cdequipamento) ON DELETE CASCADE;
CREATE INDEX ix_equipamentoarquivo ON equipamentoarquivo (cdempresa, cdequipamento);

CREATE TABLE locacaoarquivo (
  cdempresa BIGINT NOT NULL,
  cdlocacaoarquivo INTEGER NOT NULL,
  cdlocacao INTEGER NOT NULL,
  filename VARCHAR(250),
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_locacaoarquivo PRIMARY KEY (cdempresa, cdlocacaoarquivo)
);
ALTER TABLE locacaoarquivo ADD CONSTRAINT fk_locacaoarquivo_locacao FOREIGN KEY (cdempresa, cdlocacao) REFERENCES locacao (cdempresa, cdlocacao) ON DELETE CASCADE;
CREATE INDEX ix_locacaoarquivo_locacao ON locacaoarquivo (cdempresa, cdlocacao);

CREATE TABLE tarefaarquivo (
  cdempresa BIGINT NOT NULL,
  cdtarefaarquivo INTEGER NOT NULL,
  cdtarefa INTEGER NOT NULL,
  filename VARCHAR(250),
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tarefaarquivo PRIMARY KEY (cdempresa, cdtarefaarquivo)
);
ALTER TABLE tarefaarquivo ADD CONSTRAINT fk_tarefaarquivo_tarefa FOREIGN KEY (cdempresa, cdtarefa) REFERENCES tarefa (cdempresa, cdtarefa) ON DELETE CASCADE;
CREATE INDEX ix_tarefaarquivo_tarefa ON tarefaarquivo (cdempresa, cdtarefa);

CREATE TABLE ordservarquivo (
  cdempresa BIGINT NOT NULL,
  cdordservarquivo INTEGER NOT NULL,
  cdordserv INTEGER NOT NULL,
  filename VARCHAR(250),
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ordservarquivo PRIMARY KEY (cdempresa, cdordservarquivo)
);
ALTER TABLE ordservarquivo ADD CONSTRAINT fk_ordservarquivo_ordserv FOREIGN KEY (cdempresa, cdordserv) REFERENCES ordserv (cdempresa, cdordserv) ON DELETE CASCADE;
CREATE INDEX ix_ordservarquivo_ordserv ON ordservarquivo (cdempresa, cdordserv);

CREATE TABLE metrologiaarquivo (
  cdempresa BIGINT NOT NULL,
  cdmetrologiaarquivo INTEGER NOT NULL,
  cdmetrologia INTEGER NOT NULL,
  filename VARCHAR(250),
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_metrologiaarquivo PRIMARY KEY (cdempresa, cdmetrologiaarquivo)
);
ALTER TABLE metrologiaarquivo ADD CONSTRAINT fk_metrologiaarquivo_metrologia FOREIGN KEY (cdempresa, cdmetrologia) REFERENCES metrologia (cdempresa, cdmetrologia) ON DELETE CASCADE;
CREATE INDEX ix_metrologiaarquivo_metrologia ON metrologiaarquivo (cdempresa, cdmetrologia);

CREATE TABLE pedidomaterialarquivo (
  cdempresa BIGINT NOT NULL,
  cdpedidomaterialarquivo INTEGER NOT NULL,
  cdpedidomaterial INTEGER NOT NULL,
  filename VARCHAR(250),
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_pedidomaterialarquivo PRIMARY KEY (cdempresa, cdpedidomaterialarquivo)
);
ALTER TABLE pedidomaterialarquivo ADD CONSTRAINT fk_pedidomaterialarquivo FOREIGN KEY (cdempresa, cdpedidomaterial) REFERENCES pedidomaterial (cdempresa, cdpedidomaterial) ON DELETE CASCADE;
CREATE INDEX ix_pedidomaterialarquivo ON pedidomaterialarquivo (cdempresa, cdpedidomaterial);

CREATE TABLE ordproducaodesenhofile (
  cdempresa BIGINT NOT NULL,
  cdordproducaodesenhofile INTEGER NOT NULL,
  cdordproducao INTEGER NOT NULL,
  filename VARCHAR(250),
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ordproducaodesenhofile PRIMARY KEY (cdempresa, cdordproducaodesenhofile)
);
ALTER TABLE ordproducaodesenhofile ADD CONSTRAINT fk_ordproducaodesenhofile FOREIGN KEY (cdempresa, cdordproducao) REFERENCES ordproducao (cdempresa, cdordproducao) ON DELETE CASCADE;
CREATE INDEX ix_ordproducaodesenhofile ON ordproducaodesenhofile (cdempresa, cdordproducao);
CREATE SEQUENCE cdordproducaodesenhofile_gen;

CREATE TABLE ordproducaolaudofile (
  cdempresa BIGINT NOT NULL,
  cdordproducaolaudofile INTEGER NOT NULL,
  cdordproducao INTEGER NOT NULL,
  filename VARCHAR(250),
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ordproducaolaudofile PRIMARY KEY (cdempresa, cdordproducaolaudofile)
);
ALTER TABLE ordproducaolaudofile ADD CONSTRAINT fk_ordproducaolaudofile FOREIGN KEY (cdempresa, cdordproducao) REFERENCES ordproducao (cdempresa, cdordproducao) ON DELETE CASCADE;
CREATE INDEX ix_ordproducaolaudofile ON ordproducaolaudofile (cdempresa, cdordproducao);
CREATE SEQUENCE cdordproducaolaudofile_gen;

CREATE TABLE ordproducaocertificafile (
  cdempresa BIGINT NOT NULL,
  cdordproducaocertificafile INTEGER NOT NULL,
  cdordproducao INTEGER NOT NULL,
  filename VARCHAR(250),
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ordproducaocertificafile PRIMARY KEY (cdempresa, cdordproducaocertificafile)
);
ALTER TABLE ordproducaocertificafile ADD CONSTRAINT fk_ordproducaocertificafile FOREIGN KEY (cdempresa, cdordproducao) REFERENCES ordproducao (cdempresa, cdordproducao) ON DELETE CASCADE;
CREATE INDEX ix_ordproducaocertificafile ON ordproducaocertificafile (cdempresa, cdordproducao);
CREATE SEQUENCE cdordproducaocertificafile_gen;

CREATE TABLE autpagtoarquivo (
  cdempresa BIGINT NOT NULL,
  cdautpagtoarquivo INTEGER NOT NULL,
  cdautpagto INTEGER NOT NULL,
  filename VARCHAR(250),
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_autpagtoarquivo PRIMARY KEY (cdempresa, cdautpagtoarquivo)
);
ALTER TABLE autpagtoarquivo ADD CONSTRAINT fk_autpagtoarquivo_autpagto FOREIGN KEY (cdautpagto) REFERENCES autpagto (cdautpagto) ON DELETE CASCADE;
CREATE INDEX ix_autpagtoarquivo_autpagto ON autpagtoarquivo (cdempresa, cdautpagto);

CREATE TABLE duplicataarquivo (
  cdempresa BIGINT NOT NULL,
  cdduplicataarquivo INTEGER NOT NULL,
  cdduplicata INTEGER NOT NULL,
  filename VARCHAR(250),
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_duplicataarquivo PRIMARY KEY (cdempresa, cdduplicataarquivo)
);
ALTER TABLE duplicataarquivo ADD CONSTRAINT fk_duplicataarquivo_duplicata FOREIGN KEY (cdduplicata) REFERENCES duplicata (cdduplicata) ON DELETE CASCADE;
CREATE INDEX ix_duplicataarquivo_duplicata ON duplicataarquivo (cdempresa, cdduplicata);
EXECUTE PROCEDURE catalogar_tabela (8201, 'orcamentoarquivo', 'Arquivo do Orçamento');
EXECUTE PROCEDURE catalogar_tabela (8202, 'produtoarquivo', 'Arquivo do Produto');
EXECUTE PROCEDURE catalogar_tabela (8203, 'fornecedorarquivo', 'Arquivo do Fornecedor');
EXECUTE PROCEDURE catalogar_tabela (8204, 'transportadoraarquivo', 'Arquivo da Transportadora');
EXECUTE PROCEDURE catalogar_tabela (8205, 'saidaarquivo', 'Arquivo da Nota Fiscal');
EXECUTE PROCEDURE catalogar_tabela (8206, 'equipamentoarquivo', 'Arquivo do Equipamento');
EXECUTE PROCEDURE catalogar_tabela (8207, 'locacaoarquivo', 'Arquivo da Locação');
EXECUTE PROCEDURE catalogar_tabela (8208, 'tarefaarquivo', 'Arquivo da Tarefa');
EXECUTE PROCEDURE catalogar_tabela (8209, 'ordservarquivo', 'Arquivo da Ordem de Serviço');
EXECUTE PROCEDURE catalogar_tabela (8210, 'metrologiaarquivo', 'Arquivo da Metrologia');
EXECUTE PROCEDURE catalogar_tabela (8211, 'pedidomaterialarquivo', 'Arquivo do Pedido de Material');
EXECUTE PROCEDURE catalogar_tabela (8212, 'ordproducaodesenhofile', 'Desenho da Ordem de Produção');
EXECUTE PROCEDURE catalogar_tabela (8213, 'ordproducaolaudofile', 'Laudo da Ordem de Produção');
EXECUTE PROCEDURE catalogar_tabela (8214, 'ordproducaocertificafile', 'Certificado da Ordem de Produção');
EXECUTE PROCEDURE catalogar_tabela (8215, 'autpagtoarquivo', 'Arquivo do Contas a Pagar');
EXECUTE PROCEDURE catalogar_tabela (8216, 'duplicataarquivo', 'Arquivo do Contas a Receber');

-- 05_stock.sql: the group's number of items.
ALTER TABLE grupo ADD cditem INTEGER;
EXECUTE PROCEDURE catalogar_campo ('cditem', 'Nº Itens');

-- 03_ui_legendas.sql: captions of the invoice's other taxes and retentions.
EXECUTE PROCEDURE catalogar_campo ('alcofinsretencao', '% Retenção COFINS');
EXECUTE PROCEDURE catalogar_campo ('alcontribsocial', '% Contribuição Social');
EXECUTE PROCEDURE catalogar_campo ('alinss', '% INSS');
EXECUTE PROCEDURE catalogar_campo ('alirrf', '% IRRF');
EXECUTE PROCEDURE catalogar_campo ('alpisretencao', '% Retenção PIS');
EXECUTE PROCEDURE catalogar_campo ('nmredespacho', 'Redespacho');
EXECUTE PROCEDURE catalogar_campo ('vbcibscbs', 'Base IBS/CBS');
EXECUTE PROCEDURE catalogar_campo ('vcbs', 'Valor CBS');
EXECUTE PROCEDURE catalogar_campo ('vibsmun', 'Valor IBS Município');
EXECUTE PROCEDURE catalogar_campo ('vibsuf', 'Valor IBS UF');
EXECUTE PROCEDURE catalogar_campo ('vlbasecontribsocial', 'Base Contribuição Social');
EXECUTE PROCEDURE catalogar_campo ('vlbaseinss', 'Base INSS');
EXECUTE PROCEDURE catalogar_campo ('vlbaseirrf', 'Base IRRF');
EXECUTE PROCEDURE catalogar_campo ('vlcontribsocial', 'Valor Contribuição Social');
EXECUTE PROCEDURE catalogar_campo ('vlirrf', 'Valor IRRF');
EXECUTE PROCEDURE catalogar_campo ('vllucro', 'Valor Lucro');
EXECUTE PROCEDURE catalogar_campo ('vlretencaocofins', 'Retenção COFINS');
EXECUTE PROCEDURE catalogar_campo ('vlretencaopis', 'Retenção PIS');

-- ---------------------------------------------------------------- the MDF-e type's CIOT flag and series
-- 20_transport.sql: the MDF-e type table's CIOT flag has its caption; the
-- type's series is picked by its name from the company's series (lookup
-- editor, property 5, over the series table, property 7, wide enough for the
-- names, property 4).
EXECUTE PROCEDURE catalogar_campo ('bocdciotobrigatorio', 'CIOT Obrigatório');
INSERT INTO tabelacampopropriedade (cdtabelacampopropriedade, cdtabela, cdcampo, cdpropriedadecampo,
    vlpropriedadecampo)
  SELECT (SELECT COALESCE(MAX(cdtabelacampopropriedade), 0) + 1 FROM tabelacampopropriedade), 4041, cdcampo, 5,
    'TcxLookupComboBoxProperties' FROM campo WHERE nmcampo = 'CDSERIE';
INSERT INTO tabelacampopropriedade (cdtabelacampopropriedade, cdtabela, cdcampo, cdpropriedadecampo,
    vlpropriedadecampo)
  SELECT (SELECT COALESCE(MAX(cdtabelacampopropriedade), 0) + 1 FROM tabelacampopropriedade), 4041, cdcampo, 7,
    '860' FROM campo WHERE nmcampo = 'CDSERIE';
INSERT INTO tabelacampopropriedade (cdtabelacampopropriedade, cdtabela, cdcampo, cdpropriedadecampo,
    vlpropriedadecampo)
  SELECT (SELECT COALESCE(MAX(cdtabelacampopropriedade), 0) + 1 FROM tabelacampopropriedade), 4041, cdcampo, 4,
    '160' FROM campo WHERE nmcampo = 'CDSERIE';

-- ---------------------------------------------------------------- CT-e kept by the database
-- 20_transport.sql:
-- A CT-e sent to the tax authority, or settled by it (authorised, voided, denied, its number
-- voided), is never deleted, by any road: the authority keeps the document.
CREATE EXCEPTION orvane_cte_no_servico 'O CT-e está no serviço fiscal: não é possível excluí-lo.';

SET TERM ^ ;
CREATE TRIGGER cte_no_servico_bd FOR cte BEFORE DELETE
AS
BEGIN
  IF (old.nustdocumento IN ('99', '96', '97', '00', '02', '04', '05')) THEN
    EXCEPTION orvane_cte_no_servico 'O CT-e ' || coalesce(old.nucte, 0) || ' está na situação ' ||
      old.nustdocumento || ' e o serviço fiscal tem o documento.' || ascii_char(13) ||
      'Não é possível excluí-lo nem devolver o seu número.';
END
^
SET TERM ; ^

-- 20_transport.sql:
-- A manifest the authority has (sent, authorised, cancelled, closed) is never deleted,
-- by any road: the form's status rule is the first refusal, this one holds for the rest.
CREATE EXCEPTION orvane_mdfe_no_servico 'O MDF-e está no serviço fiscal: não é possível excluí-lo.';

SET TERM ^ ;
CREATE TRIGGER mdfe_no_servico_bd FOR mdfe BEFORE DELETE
AS
BEGIN
  IF (old.cdstmdfe IN (2, 3, 4, 99)) THEN
    EXCEPTION orvane_mdfe_no_servico 'O MDF-e ' || coalesce(old.numdfe, 0) || ' está no status ' ||
      coalesce((SELECT nmstmdfe FROM stmdfe WHERE cdstmdfe = old.cdstmdfe), old.cdstmdfe) ||
      ' e o serviço fiscal tem o documento.' || ascii_char(13) || 'Não é possível excluí-lo nem devolver o seu número.';
END
^
SET TERM ; ^

-- ---------------------------------------------------------------- titles keep their settlements
-- A receivable or payable with a settlement row is not deleted by any road (12_titles.sql).
SET TERM ^ ;
CREATE TRIGGER duplicata_com_baixa FOR duplicata ACTIVE BEFORE DELETE POSITION 0
AS
BEGIN
  IF (EXISTS (SELECT 1 FROM baixa b WHERE b.cdduplicata = old.cdduplicata AND b.cdempresa = old.cdempresa)) THEN
    EXCEPTION orvane_saldos 'Não é possível excluir contas a receber que possui baixa.';
END
^
SET TERM ; ^
SET TERM ^ ;
CREATE TRIGGER autpagto_com_baixa FOR autpagto ACTIVE BEFORE DELETE POSITION 0
AS
BEGIN
  IF (EXISTS (SELECT 1 FROM baixa b WHERE b.cdautpagto = old.cdautpagto AND b.cdempresa = old.cdempresa)) THEN
    EXCEPTION orvane_saldos 'Não é possível excluir contas a pagar que possui baixa.';
END
^
SET TERM ; ^

-- ---------------------------------------------------------------- a printed slip keeps its value and due date
-- (12_titles.sql)
SET TERM ^ ;
CREATE TRIGGER duplicata_boleto_impresso FOR duplicata ACTIVE BEFORE UPDATE POSITION 1
AS
BEGIN
  IF (COALESCE(old.cdsetboleto, 0) > 0 AND new.cdsetboleto IS NOT DISTINCT FROM old.cdsetboleto) THEN
  BEGIN
    IF (new.vlduplicata IS DISTINCT FROM old.vlduplicata) THEN
      EXCEPTION orvane_saldos 'Não é possível alterar o valor do contas a receber ' || COALESCE(old.nuduplicata, '') ||
                              ' que já foi impresso boleto.';
    IF (new.dtvencimento IS DISTINCT FROM old.dtvencimento) THEN
      EXCEPTION orvane_saldos 'Não é possível alterar a data de vencimento do contas a receber ' ||
                              COALESCE(old.nuduplicata, '') || ' que já foi impresso boleto.';
  END
END
^
SET TERM ; ^

-- ---------------------------------------------------------------- a title's face value brings its balance along
-- (12_titles.sql)
SET TERM ^ ;
CREATE OR ALTER TRIGGER duplicata_saldos FOR duplicata ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
  IF (COALESCE(RDB$GET_CONTEXT('USER_TRANSACTION', 'ORVANE_SALDOS'), '') = 'S') THEN EXIT;
  IF (INSERTING) THEN
  BEGIN
    new.vlbaixa = 0;
    new.vlsaldo = new.vlduplicata;
    new.vlrecebido = 0;
    new.vldesconto = 0;
    new.vlmulta = 0;
    new.vljuros = 0;
    new.vldevolucao = 0;
    new.vlabatimento = 0;
    new.dtbaixa = NULL;
    new.cdusuariobaixa = NULL;
    IF (new.cdstduplicata IS DISTINCT FROM 3) THEN new.cdstduplicata = 1;
    new.vlcomissaoaberta = IIF(COALESCE(new.vlduplicata, 0) = 0, 0, new.vlcomissao);
    EXIT;
  END
  IF (COALESCE(new.vlbaixa, 0) <> COALESCE(old.vlbaixa, 0) OR COALESCE(new.vlsaldo, 0) <> COALESCE(old.vlsaldo, 0)
      OR COALESCE(new.vlrecebido, 0) <> COALESCE(old.vlrecebido, 0)
      OR COALESCE(new.vldesconto, 0) <> COALESCE(old.vldesconto, 0)
      OR COALESCE(new.vlmulta, 0) <> COALESCE(old.vlmulta, 0) OR COALESCE(new.vljuros, 0) <> COALESCE(old.vljuros, 0)
      OR COALESCE(new.vldevolucao, 0) <> COALESCE(old.vldevolucao, 0)
      OR COALESCE(new.vlabatimento, 0) <> COALESCE(old.vlabatimento, 0) OR new.dtbaixa IS DISTINCT FROM old.dtbaixa
      OR COALESCE(new.cdusuariobaixa, 0) <> COALESCE(old.cdusuariobaixa, 0)
      OR new.cdstduplicata IS DISTINCT FROM old.cdstduplicata
      OR COALESCE(new.vlcomissaoaberta, 0) <> COALESCE(old.vlcomissaoaberta, 0)) THEN
    EXCEPTION orvane_saldos 'O saldo do contas a receber só é gravado pelo serviço de saldos.';
  IF (COALESCE(new.vlduplicata, 0) < COALESCE(old.vlbaixa, 0)) THEN
    EXCEPTION orvane_saldos 'O valor do contas a receber não pode ser menor do que o valor já baixado.';
  /* A face value or commission changed by any road (a screen, an import, a
     repair) brings the balance, the status and the open commission along,
     as the balance service writes them. */
  IF (COALESCE(new.vlduplicata, 0) <> COALESCE(old.vlduplicata, 0)
      OR COALESCE(new.vlcomissao, 0) <> COALESCE(old.vlcomissao, 0)) THEN
  BEGIN
    new.vlsaldo = COALESCE(new.vlduplicata, 0) - COALESCE(old.vlbaixa, 0);
    IF (new.cdstduplicata IS DISTINCT FROM 3 AND
        EXISTS (SELECT 1 FROM baixa b WHERE b.cdduplicata = old.cdduplicata AND b.cdempresa = old.cdempresa)) THEN
      new.cdstduplicata = IIF(new.vlsaldo = 0, 2, 4);
    new.vlcomissaoaberta = IIF(COALESCE(new.vlduplicata, 0) = 0, 0,
      CAST(CAST(new.vlsaldo AS DOUBLE PRECISION) * COALESCE(new.vlcomissao, 0) / new.vlduplicata AS NUMERIC(18, 4)));
  END
END
^
SET TERM ; ^

SET TERM ^ ;
CREATE OR ALTER TRIGGER autpagto_saldos FOR autpagto ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
  IF (COALESCE(RDB$GET_CONTEXT('USER_TRANSACTION', 'ORVANE_SALDOS'), '') = 'S') THEN EXIT;
  IF (INSERTING) THEN
  BEGIN
    new.vlbaixa = 0;
    new.vlsaldo = new.vlautpagto;
    new.vlrecebido = 0;
    new.vldesconto = 0;
    new.vlmulta = 0;
    new.vljuros = 0;
    new.vldevolucao = 0;
    new.vlabatimento = 0;
    new.dtbaixa = NULL;
    new.cdusuariobaixa = NULL;
    IF (new.cdstautpagto IS DISTINCT FROM 3) THEN new.cdstautpagto = 1;
    EXIT;
  END
  IF (COALESCE(new.vlbaixa, 0) <> COALESCE(old.vlbaixa, 0) OR COALESCE(new.vlsaldo, 0) <> COALESCE(old.vlsaldo, 0)
      OR COALESCE(new.vlrecebido, 0) <> COALESCE(old.vlrecebido, 0)
      OR COALESCE(new.vldesconto, 0) <> COALESCE(old.vldesconto, 0)
      OR COALESCE(new.vlmulta, 0) <> COALESCE(old.vlmulta, 0) OR COALESCE(new.vljuros, 0) <> COALESCE(old.vljuros, 0)
      OR COALESCE(new.vldevolucao, 0) <> COALESCE(old.vldevolucao, 0)
      OR COALESCE(new.vlabatimento, 0) <> COALESCE(old.vlabatimento, 0) OR new.dtbaixa IS DISTINCT FROM old.dtbaixa
      OR COALESCE(new.cdusuariobaixa, 0) <> COALESCE(old.cdusuariobaixa, 0)
      OR new.cdstautpagto IS DISTINCT FROM old.cdstautpagto) THEN
    EXCEPTION orvane_saldos 'O saldo do contas a pagar só é gravado pelo serviço de saldos.';
  IF (COALESCE(new.vlautpagto, 0) < COALESCE(old.vlbaixa, 0)) THEN
    EXCEPTION orvane_saldos 'O valor do contas a pagar não pode ser menor do que o valor já baixado.';
  IF (COALESCE(new.vlautpagto, 0) <> COALESCE(old.vlautpagto, 0)) THEN
  BEGIN
    new.vlsaldo = COALESCE(new.vlautpagto, 0) - COALESCE(old.vlbaixa, 0);
    IF (new.cdstautpagto IS DISTINCT FROM 3 AND
        EXISTS (SELECT 1 FROM baixa b WHERE b.cdautpagto = old.cdautpagto AND b.cdempresa = old.cdempresa)) THEN
      new.cdstautpagto = IIF(new.vlsaldo = 0, 2, 4);
  END
END
^
SET TERM ; ^

-- ---------------------------------------------------------------- a received purchase order stays
-- (17_receipts.sql)
CREATE EXCEPTION orvane_ordcompra_recebida 'A ordem de compra foi recebida.';
CREATE INDEX ix_itentrada_itordcompra ON itentrada (cdempresa, cditordcompra);
CREATE INDEX ix_itentrada_ordcompra ON itentrada (cdempresa, cdordcompra);
SET TERM ^ ;
CREATE TRIGGER itordcompra_recebido FOR itordcompra ACTIVE BEFORE DELETE POSITION 0
AS
DECLARE VARIABLE nuentrada VARCHAR(20);
BEGIN
  SELECT FIRST 1 COALESCE(e.nuentrada, e.cdentrada) FROM itentrada i
    JOIN entrada e ON e.cdempresa = i.cdempresa AND e.cdentrada = i.cdentrada
    WHERE i.cdempresa = old.cdempresa AND i.cditordcompra = old.cditordcompra
    INTO :nuentrada;
  IF (ROW_COUNT > 0) THEN
    EXCEPTION orvane_ordcompra_recebida 'Não é possível excluir o item da ordem de compra ' ||
      COALESCE(old.cdordcompra, '') || ': ele foi recebido na compra ' || nuentrada || '.';
END
^
SET TERM ; ^

SET TERM ^ ;
CREATE TRIGGER ordcompra_recebida FOR ordcompra ACTIVE BEFORE DELETE POSITION 0
AS
DECLARE VARIABLE nuentrada VARCHAR(20);
BEGIN
  SELECT FIRST 1 COALESCE(e.nuentrada, e.cdentrada) FROM itentrada i
    JOIN entrada e ON e.cdempresa = i.cdempresa AND e.cdentrada = i.cdentrada
    WHERE i.cdempresa = old.cdempresa AND i.cdordcompra = old.cdordcompra
    INTO :nuentrada;
  IF (ROW_COUNT > 0) THEN
    EXCEPTION orvane_ordcompra_recebida 'Não é possível excluir a ordem de compra ' || old.cdordcompra ||
      ': ela foi recebida na compra ' || nuentrada || '.';
END
^
SET TERM ; ^

EXECUTE PROCEDURE catalogar_campo ('vlsalario', 'Salário Fixo');

-- ---------------------------------------------------------------- returned quantities bounded by the item
-- 07_invoicing.sql: itsaida_quantidade_devolvida; 17_receipts.sql: itentrada_quantidade_devolvida.
/* What an invoice item has had returned, and what a receipt item has had sent
   back, never grows beyond the item's quantity. */
CREATE EXCEPTION orvane_quantidade_devolvida 'A quantidade devolvida excedeu a quantidade do item.';
SET TERM ^ ;
CREATE TRIGGER itsaida_quantidade_devolvida FOR itsaida ACTIVE BEFORE UPDATE POSITION 5
AS
BEGIN
  IF (COALESCE(new.qtentrada, 0) > COALESCE(old.qtentrada, 0) AND
      COALESCE(new.qtentrada, 0) > COALESCE(new.qtitem, 0) + 0.000001) THEN
    EXCEPTION orvane_quantidade_devolvida
      'Nota fiscal ' || COALESCE((SELECT s.nusaida FROM saida s WHERE s.cdempresa = new.cdempresa AND
      s.cdsaida = new.cdsaida), '') || ' - Produto ' || COALESCE(new.cddigitado, new.cdproduto, '') ||
      ' excedeu a quantidade do item.';
END
^
SET TERM ; ^
SET TERM ^ ;
CREATE TRIGGER itentrada_quantidade_devolvida FOR itentrada ACTIVE BEFORE UPDATE POSITION 5
AS
BEGIN
  IF (COALESCE(new.qtsaida, 0) > COALESCE(old.qtsaida, 0) AND
      COALESCE(new.qtsaida, 0) > COALESCE(new.qtitem, 0) + 0.000001) THEN
    EXCEPTION orvane_quantidade_devolvida
      'Compra ' || COALESCE((SELECT e.nuentrada FROM entrada e WHERE e.cdempresa = new.cdempresa AND
      e.cdentrada = new.cdentrada), '') || ' - Produto ' || COALESCE(new.cddigitado, new.cdproduto, '') ||
      ' excedeu a quantidade do item.';
END
^
SET TERM ; ^

-- ---------------------------------------------------------------- state-registration indicator
-- A non-contributor is indicator 3, as the save rules and the transport documents read
-- it; the customer and supplier boxes once stored 9 for it.
UPDATE cliente SET cdindiedest = 3 WHERE cdindiedest = 9;
UPDATE fornecedor SET cdindiedest = 3 WHERE cdindiedest = 9;

-- An equipment named by rental items stays (19_contracts.sql).
SET TERM ^ ;
CREATE TRIGGER equipamento_em_uso FOR equipamento ACTIVE BEFORE UPDATE OR DELETE POSITION 0
AS
BEGIN
  IF (UPDATING) THEN
    IF (old.cdequipamento IS NOT DISTINCT FROM new.cdequipamento AND old.cdempresa IS NOT DISTINCT FROM new.cdempresa)
    THEN EXIT;
  IF (EXISTS (SELECT 1 FROM itlocacao i WHERE i.cdempresa = old.cdempresa AND i.cdequipamento = old.cdequipamento)) THEN
    EXCEPTION orvane_estoque 'O equipamento ' || old.cdequipamento || ' - ' || COALESCE(old.nmequipamento, '') ||
                             ' está em itens de locação: não pode ser excluído nem mudar de código.';
END
^
SET TERM ; ^

-- A quantity change moves the equipment's balance from the balance as it stands (19_contracts.sql).
SET TERM ^ ;
CREATE TRIGGER equipamento_quantidade FOR equipamento ACTIVE BEFORE UPDATE POSITION 1
AS
BEGIN
  IF (new.qtitem IS NOT DISTINCT FROM old.qtitem) THEN EXIT;
  new.qtsaldo = COALESCE(old.qtsaldo, 0) + COALESCE(new.qtitem, 0) - COALESCE(old.qtitem, 0);
  IF (new.qtsaldo < 0) THEN
    EXCEPTION orvane_estoque 'Quantidade não pode ser menor do que as unidades locadas (' ||
                             (COALESCE(old.qtitem, 0) - COALESCE(old.qtsaldo, 0)) || ').';
END
^
SET TERM ; ^

-- 19_contracts.sql: the billing profiles a billing type chooses by name.
CREATE TABLE tpfaturamentomodelo (
  cdtpfaturamentomodelo INTEGER NOT NULL,
  nmtpfaturamentomodelo VARCHAR(100) NOT NULL,
  CONSTRAINT pk_tpfaturamentomodelo PRIMARY KEY (cdtpfaturamentomodelo)
);
INSERT INTO tpfaturamentomodelo (cdtpfaturamentomodelo, nmtpfaturamentomodelo) VALUES (1, 'ASSOCIAÇÃO');
INSERT INTO tpfaturamentomodelo (cdtpfaturamentomodelo, nmtpfaturamentomodelo) VALUES (2, 'CONTABILIDADE');
EXECUTE PROCEDURE catalogar_tabela (3925, 'tpfaturamentomodelo', 'Modelo do Arquivo');
EXECUTE PROCEDURE catalogar_campo ('cdtpfaturamentomodelo', 'Modelo do arquivo');

-- ---------------------------------------------------------------- the typed product code where it is copied
-- The items a typed code is copied into hold the invoice item's width, an NF-e's
-- product code (05_stock_moves.sql, 06_sales_orcamento.sql, 16_purchasing.sql,
-- 16_purchasing_pedidomaterial.sql, 16_purchasing_solicitacao.sql, 17_receipts.sql,
-- 19_contracts.sql, 19_contracts_ordserv.sql, 20_transport.sql).
ALTER TABLE itmovto ALTER cddigitado TYPE VARCHAR(60);
ALTER TABLE orcamento ALTER cddigitado TYPE VARCHAR(60);
ALTER TABLE itorcamento ALTER cddigitado TYPE VARCHAR(60);
ALTER TABLE itorcamentomaterial ALTER cddigitado TYPE VARCHAR(60);
ALTER TABLE itorcamentocusto ALTER cddigitado TYPE VARCHAR(60);
ALTER TABLE itorcamentofrete ALTER cddigitado TYPE VARCHAR(60);
ALTER TABLE itordcompra ALTER cddigitado TYPE VARCHAR(60);
ALTER TABLE itpedidomaterial ALTER cddigitado TYPE VARCHAR(60);
ALTER TABLE itsolicitacao ALTER cddigitado TYPE VARCHAR(60);
ALTER TABLE itentrada ALTER cddigitado TYPE VARCHAR(60);
ALTER TABLE itcontrato ALTER cddigitado TYPE VARCHAR(60);
ALTER TABLE itlocacaoacessorio ALTER cddigitado TYPE VARCHAR(60);
ALTER TABLE itordserv ALTER cddigitado TYPE VARCHAR(60);
ALTER TABLE itordservexterno ALTER cddigitado TYPE VARCHAR(60);
ALTER TABLE itittransporte ALTER cddigitado TYPE VARCHAR(60);

-- ---------------------------------------------------------------- a carrier voucher's balance follows its amount
-- 04_masterdata_pessoas.sql: transportadoravale_saldo.
CREATE EXCEPTION orvane_vale_saldo 'O saldo do vale não pode ficar negativo.';
SET TERM ^ ;
CREATE TRIGGER transportadoravale_saldo FOR transportadoravale ACTIVE BEFORE UPDATE POSITION 0
AS
BEGIN
  IF (new.vlvalor IS NOT DISTINCT FROM old.vlvalor OR new.vlsaldo IS DISTINCT FROM old.vlsaldo) THEN EXIT;
  new.vlsaldo = COALESCE(old.vlsaldo, 0) + COALESCE(new.vlvalor, 0) - COALESCE(old.vlvalor, 0);
  IF (new.vlsaldo < 0) THEN
    EXCEPTION orvane_vale_saldo 'Valor Original não pode ser menor do que o valor já baixado do vale.';
END
^
SET TERM ; ^

-- ---------------------------------------------------------------- a quotation item its orders were made from
-- 06_sales_orcamento.sql:
/* A quotation item that a sales-order item was made from is not deleted by
   any road: the order item keeps its link, and the invoices that serve it
   raise the quotation's approved quantities through it. */
CREATE EXCEPTION orvane_itorcamento_com_pedido 'O item do orçamento tem pedidos.';

SET TERM ^ ;

CREATE TRIGGER itorcamento_com_pedido_bd FOR itorcamento BEFORE DELETE
AS
DECLARE VARIABLE vnupedido VARCHAR(20);
DECLARE VARIABLE vpedidos VARCHAR(700);
BEGIN
  vpedidos = '';
  FOR SELECT DISTINCT COALESCE(p.nupedido, CAST(p.cdpedido AS VARCHAR(20)))
        FROM itpedido i
        JOIN pedido p ON p.cdempresa = i.cdempresa AND p.cdpedido = i.cdpedido
       WHERE i.cdempresa = old.cdempresa AND i.cditorcamento = old.cditorcamento
       ORDER BY 1
        INTO :vnupedido
  DO
    IF (CHAR_LENGTH(vpedidos) < 600) THEN vpedidos = vpedidos || ASCII_CHAR(13) || vnupedido;
  IF (vpedidos <> '') THEN
    EXCEPTION orvane_itorcamento_com_pedido 'Não é possível excluir o item do orçamento.' || ASCII_CHAR(13) ||
      'Existe(m) o(s) pedido(s)' || vpedidos;
END
^
SET TERM ; ^

-- ---------------------------------------------------------------- the lists of the records' drop-downs
-- 04_masterdata.sql, 04_masterdata_pessoas.sql, 05_stock.sql, 06_sales.sql: the
-- code tables the quotation, sales order, customer, carrier, vehicle, company and
-- product forms list; the layouts' codes come with the release's reference data.
/* The company types (the company's cdtpempresa): a list shared by every
   company, its rows the installation's; type "2" keeps the cash box from
   recalculating its balances. */
CREATE TABLE tpempresa (
  cdtpempresa VARCHAR(20) NOT NULL,
  nmtpempresa VARCHAR(100) NOT NULL,
  CONSTRAINT pk_tpempresa PRIMARY KEY (cdtpempresa)
);

EXECUTE PROCEDURE catalogar_tabela (838, 'tpempresa', 'Tipo de Empresa');
EXECUTE PROCEDURE catalogar_campo ('nmtpempresa', 'Tipo');
CREATE TABLE tpclientecompra (
  cdempresa BIGINT NOT NULL,
  cdtpclientecompra INTEGER NOT NULL,
  nmtpclientecompra VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpclientecompra PRIMARY KEY (cdempresa, cdtpclientecompra)
);

CREATE TABLE estcivil (
  cdestcivil INTEGER NOT NULL,
  nmestcivil VARCHAR(100) NOT NULL,
  CONSTRAINT pk_estcivil PRIMARY KEY (cdestcivil)
);
CREATE TABLE corpele (
  cdcorpele INTEGER NOT NULL,
  nmcorpele VARCHAR(100) NOT NULL,
  CONSTRAINT pk_corpele PRIMARY KEY (cdcorpele)
);
CREATE TABLE grauinstrucao (
  cdgrauinstrucao INTEGER NOT NULL,
  nmgrauinstrucao VARCHAR(100) NOT NULL,
  CONSTRAINT pk_grauinstrucao PRIMARY KEY (cdgrauinstrucao)
);

CREATE TABLE categcombveic (
  cdcategcombveic INTEGER NOT NULL,
  nmcategcombveic VARCHAR(100) NOT NULL,
  CONSTRAINT pk_categcombveic PRIMARY KEY (cdcategcombveic)
);

EXECUTE PROCEDURE catalogar_tabela (922, 'tpclientecompra', 'Tipo de Compra do Cliente');
EXECUTE PROCEDURE catalogar_campo ('cdtpclientecompra', 'Tp Compra');
EXECUTE PROCEDURE catalogar_campo ('nmtpclientecompra', 'Tp Compra');
EXECUTE PROCEDURE catalogar_tabela (923, 'estcivil', 'Estado Civil');
EXECUTE PROCEDURE catalogar_campo ('cdestcivil', 'Estado Civil');
EXECUTE PROCEDURE catalogar_campo ('nmestcivil', 'Estado Civil');
EXECUTE PROCEDURE catalogar_tabela (924, 'corpele', 'Cor da Pele');
EXECUTE PROCEDURE catalogar_campo ('cdcorpele', 'Cor Pele');
EXECUTE PROCEDURE catalogar_campo ('nmcorpele', 'Cor Pele');
EXECUTE PROCEDURE catalogar_tabela (925, 'grauinstrucao', 'Grau de Instrução');
EXECUTE PROCEDURE catalogar_campo ('cdgrauinstrucao', 'Grau Instrução');
EXECUTE PROCEDURE catalogar_campo ('nmgrauinstrucao', 'Grau Instrução');
EXECUTE PROCEDURE catalogar_tabela (926, 'categcombveic', 'Categoria de Combinação Veicular');
EXECUTE PROCEDURE catalogar_campo ('cdcategcombveic', 'Categoria Veicular');
EXECUTE PROCEDURE catalogar_campo ('nmcategcombveic', 'Categoria Veicular');
CREATE TABLE indescala (
  cdindescala INTEGER NOT NULL,
  nmindescala VARCHAR(100) NOT NULL,
  CONSTRAINT pk_indescala PRIMARY KEY (cdindescala)
);
CREATE TABLE naturezaconta (
  cdnaturezaconta VARCHAR(20) NOT NULL,
  nmnaturezaconta VARCHAR(100) NOT NULL,
  CONSTRAINT pk_naturezaconta PRIMARY KEY (cdnaturezaconta)
);
CREATE TABLE indicadortpconta (
  cdindicadortpconta VARCHAR(20) NOT NULL,
  nmindicadortpconta VARCHAR(100) NOT NULL,
  CONSTRAINT pk_indicadortpconta PRIMARY KEY (cdindicadortpconta)
);

EXECUTE PROCEDURE catalogar_tabela (1028, 'indescala', 'Indicador de Escala Relevante');
EXECUTE PROCEDURE catalogar_campo ('cdindescala', 'Indic Escala');
EXECUTE PROCEDURE catalogar_campo ('nmindescala', 'Indic Escala');
EXECUTE PROCEDURE catalogar_tabela (1029, 'naturezaconta', 'Natureza da Conta');
EXECUTE PROCEDURE catalogar_campo ('cdnaturezaconta', 'Natureza Conta');
EXECUTE PROCEDURE catalogar_campo ('nmnaturezaconta', 'Natureza Conta');
EXECUTE PROCEDURE catalogar_tabela (1198, 'indicadortpconta', 'Indicador do Tipo de Conta');
EXECUTE PROCEDURE catalogar_campo ('cdindicadortpconta', 'Indicador Conta');
EXECUTE PROCEDURE catalogar_campo ('nmindicadortpconta', 'Indicador Conta');
/* The price kinds a quotation or an order reprices its items by: the code is
   the product's price column (1 sale, 2 wholesale, 3 term price), the same for
   every company. */
CREATE TABLE tppreco (
  cdtppreco INTEGER NOT NULL,
  nmtppreco VARCHAR(100) NOT NULL,
  CONSTRAINT pk_tppreco PRIMARY KEY (cdtppreco)
);

CREATE TABLE tppedidoorigem (
  cdempresa BIGINT NOT NULL,
  cdtppedidoorigem INTEGER NOT NULL,
  nmtppedidoorigem VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tppedidoorigem PRIMARY KEY (cdempresa, cdtppedidoorigem)
);

EXECUTE PROCEDURE catalogar_tabela (1224, 'tppreco', 'Tipo de Preço');
EXECUTE PROCEDURE catalogar_campo ('cdtppreco', 'Tipo Preço');
EXECUTE PROCEDURE catalogar_campo ('nmtppreco', 'Tipo Preço');
EXECUTE PROCEDURE catalogar_tabela (1225, 'tppedidoorigem', 'Origem do Pedido');
EXECUTE PROCEDURE catalogar_campo ('cdtppedidoorigem', 'Origem');
EXECUTE PROCEDURE catalogar_campo ('nmtppedidoorigem', 'Origem');

/* A header's lines go with it, whichever road deletes the header. The lines
   earlier deletions left without their header are dropped first. */
DELETE FROM avisousuario l WHERE NOT EXISTS (SELECT 1 FROM aviso h WHERE h.cdempresa = l.cdempresa AND h.cdaviso = l.cdaviso);
DELETE FROM avisogrupos l WHERE NOT EXISTS (SELECT 1 FROM aviso h WHERE h.cdempresa = l.cdempresa AND h.cdaviso = l.cdaviso);
DELETE FROM itrequisicao l WHERE NOT EXISTS (SELECT 1 FROM requisicao h WHERE h.cdempresa = l.cdempresa AND h.cdrequisicao = l.cdrequisicao);
DELETE FROM itlistapreco l WHERE l.cdlistapreco IS NOT NULL AND NOT EXISTS (SELECT 1 FROM listapreco h WHERE h.cdempresa = l.cdempresa AND h.cdlistapreco = l.cdlistapreco);
DELETE FROM ittpcriterioorcamento l WHERE l.cdtpcriterioorcamento IS NOT NULL AND NOT EXISTS (SELECT 1 FROM tpcriterioorcamento h WHERE h.cdempresa = l.cdempresa AND h.cdtpcriterioorcamento = l.cdtpcriterioorcamento);
DELETE FROM ittpresposta l WHERE l.cdtpresposta IS NOT NULL AND NOT EXISTS (SELECT 1 FROM tpresposta h WHERE h.cdempresa = l.cdempresa AND h.cdtpresposta = l.cdtpresposta);
DELETE FROM itfatproduto l WHERE NOT EXISTS (SELECT 1 FROM faturamento h WHERE h.cdempresa = l.cdempresa AND h.cdfaturamento = l.cdfaturamento);
DELETE FROM itfatcliente l WHERE NOT EXISTS (SELECT 1 FROM faturamento h WHERE h.cdempresa = l.cdempresa AND h.cdfaturamento = l.cdfaturamento);
DELETE FROM itrequisicaoproducao l WHERE l.cdrequisicaoproducao IS NOT NULL AND NOT EXISTS (SELECT 1 FROM requisicaoproducao h WHERE h.cdempresa = l.cdempresa AND h.cdrequisicaoproducao = l.cdrequisicaoproducao);
ALTER TABLE avisousuario ADD CONSTRAINT fk_avisousuario_cab FOREIGN KEY (cdempresa, cdaviso) REFERENCES aviso (cdempresa, cdaviso) ON DELETE CASCADE ON UPDATE CASCADE;
ALTER TABLE avisogrupos ADD CONSTRAINT fk_avisogrupos_cab FOREIGN KEY (cdempresa, cdaviso) REFERENCES aviso (cdempresa, cdaviso) ON DELETE CASCADE ON UPDATE CASCADE;
ALTER TABLE itrequisicao ADD CONSTRAINT fk_itrequisicao_cab FOREIGN KEY (cdempresa, cdrequisicao) REFERENCES requisicao (cdempresa, cdrequisicao) ON DELETE CASCADE ON UPDATE CASCADE;
ALTER TABLE itlistapreco ADD CONSTRAINT fk_itlistapreco_cab FOREIGN KEY (cdempresa, cdlistapreco) REFERENCES listapreco (cdempresa, cdlistapreco) ON DELETE CASCADE ON UPDATE CASCADE;
ALTER TABLE ittpcriterioorcamento ADD CONSTRAINT fk_ittpcriterioorcamento_cab FOREIGN KEY (cdempresa, cdtpcriterioorcamento) REFERENCES tpcriterioorcamento (cdempresa, cdtpcriterioorcamento) ON DELETE CASCADE ON UPDATE CASCADE;
ALTER TABLE ittpresposta ADD CONSTRAINT fk_ittpresposta_cab FOREIGN KEY (cdempresa, cdtpresposta) REFERENCES tpresposta (cdempresa, cdtpresposta) ON DELETE CASCADE ON UPDATE CASCADE;
ALTER TABLE itfatproduto ADD CONSTRAINT fk_itfatproduto_cab FOREIGN KEY (cdempresa, cdfaturamento) REFERENCES faturamento (cdempresa, cdfaturamento) ON DELETE CASCADE ON UPDATE CASCADE;
ALTER TABLE itfatcliente ADD CONSTRAINT fk_itfatcliente_cab FOREIGN KEY (cdempresa, cdfaturamento) REFERENCES faturamento (cdempresa, cdfaturamento) ON DELETE CASCADE ON UPDATE CASCADE;
ALTER TABLE itrequisicaoproducao ADD CONSTRAINT fk_itrequisicaoproducao_cab FOREIGN KEY (cdempresa, cdrequisicaoproducao) REFERENCES requisicaoproducao (cdempresa, cdrequisicaoproducao) ON DELETE CASCADE ON UPDATE CASCADE;
-- The human-resources pairs (40_hr.sql).
DELETE FROM itturno l WHERE NOT EXISTS (SELECT 1 FROM turno h WHERE h.cdempresa = l.cdempresa AND h.cdturno = l.cdturno);
DELETE FROM itrhmaster l WHERE NOT EXISTS (SELECT 1 FROM rhmaster h WHERE h.cdempresa = l.cdempresa AND h.cdrhmaster = l.cdrhmaster);
DELETE FROM itrhhora l WHERE NOT EXISTS (SELECT 1 FROM rhhora h WHERE h.cdempresa = l.cdempresa AND h.cdrhhora = l.cdrhhora);
DELETE FROM ittreinamento l WHERE NOT EXISTS (SELECT 1 FROM treinamento h WHERE h.cdempresa = l.cdempresa AND h.cdtreinamento = l.cdtreinamento);
ALTER TABLE itturno ADD CONSTRAINT fk_itturno_cab FOREIGN KEY (cdempresa, cdturno) REFERENCES turno (cdempresa, cdturno) ON DELETE CASCADE ON UPDATE CASCADE;
ALTER TABLE itrhmaster ADD CONSTRAINT fk_itrhmaster_cab FOREIGN KEY (cdempresa, cdrhmaster) REFERENCES rhmaster (cdempresa, cdrhmaster) ON DELETE CASCADE ON UPDATE CASCADE;
ALTER TABLE itrhhora ADD CONSTRAINT fk_itrhhora_cab FOREIGN KEY (cdempresa, cdrhhora) REFERENCES rhhora (cdempresa, cdrhhora) ON DELETE CASCADE ON UPDATE CASCADE;
ALTER TABLE ittreinamento ADD CONSTRAINT fk_ittreinamento_cab FOREIGN KEY (cdempresa, cdtreinamento) REFERENCES treinamento (cdempresa, cdtreinamento) ON DELETE CASCADE ON UPDATE CASCADE;

-- ---------------------------------------------------------------- a served order stays
-- 06_sales.sql
/* An order every item of which is served (none ordered above what was
   served) is not deleted by any road: the invoices that served it keep their
   link to it. An order without items goes. */
CREATE EXCEPTION orvane_pedido_atendido 'O pedido está atendido.';

SET TERM ^ ;

CREATE TRIGGER pedido_atendido_bd FOR pedido BEFORE DELETE
AS
BEGIN
  IF (EXISTS (SELECT 1 FROM itpedido WHERE cdempresa = old.cdempresa AND cdpedido = old.cdpedido)
      AND NOT EXISTS (SELECT 1 FROM itpedido
                       WHERE cdempresa = old.cdempresa AND cdpedido = old.cdpedido
                         AND COALESCE(qtitem, 0) > COALESCE(qtatendida, 0))) THEN
    EXCEPTION orvane_pedido_atendido 'Não é possível excluir o pedido ' ||
      COALESCE(old.nupedido, CAST(old.cdpedido AS VARCHAR(20))) || ': todos os itens estão atendidos.';
END
^
SET TERM ; ^

-- ---------------------------------------------------------------- a booked production book stays
-- 32_fiscal_livros_periodos.sql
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
END
^
SET TERM ; ^

SET TERM ^ ;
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
END
^
SET TERM ; ^

-- ---------------------------------------------------------------- hour types in use (40_hr.sql)
-- An hour type its documents use keeps its kind (entry or exit) and stays:
-- the balances they moved are undone, by a save or a delete, with the kind the
-- type has then.
CREATE EXCEPTION orvane_tprhhora_em_uso 'O tipo de hora tem documentos.';
SET TERM ^ ;
CREATE TRIGGER tprhhora_em_uso_bud FOR tprhhora BEFORE UPDATE OR DELETE
AS
BEGIN
  IF (UPDATING) THEN
    IF (COALESCE(new.tpentsai, '') IS NOT DISTINCT FROM COALESCE(old.tpentsai, '') AND
        new.cdtprhhora IS NOT DISTINCT FROM old.cdtprhhora AND new.cdempresa IS NOT DISTINCT FROM old.cdempresa) THEN
      EXIT;
  IF (EXISTS (SELECT 1 FROM rhhora WHERE cdempresa = old.cdempresa AND cdtprhhora = old.cdtprhhora)) THEN
    EXCEPTION orvane_tprhhora_em_uso 'O tipo de hora ' || old.cdtprhhora || ' tem documentos: ' ||
      IIF(DELETING, 'não pode ser excluído.', 'sua entrada ou saída não pode mudar.');
END
^
SET TERM ; ^
