/* Purchasing: the purchase requests, with their items, statuses, types and
   the revision text written at each save from the form. Table codes 3220 to
   3229. */

CREATE TABLE tpsolicitacao (
  cdempresa BIGINT NOT NULL,
  cdtpsolicitacao INTEGER NOT NULL,
  cdplconta INTEGER,
  cdcntcusto INTEGER,
  nmtpsolicitacao VARCHAR(100) NOT NULL COLLATE UNICODE_CI_AI,
  bocntcustoobrigatorio CHAR(1),
  boplcontaobrigatorio CHAR(1),
  bodtprevista CHAR(1),
  boqtpecaobrigatoriodimensional CHAR(1),
  boordcompra CHAR(1),
  nuplconta VARCHAR(30),
  nucntcusto VARCHAR(30),
  boaprovacao CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpsolicitacao PRIMARY KEY (cdempresa, cdtpsolicitacao)
);

/* The request statuses of each company. The program relies on 1 open (the
   status of a new request, bonovo), 2 quotation generated, 5 every item
   served and 6 some items served. */
CREATE TABLE stsolicitacao (
  cdempresa BIGINT NOT NULL,
  cdstsolicitacao INTEGER NOT NULL,
  nmstsolicitacao VARCHAR(100) NOT NULL COLLATE UNICODE_CI_AI,
  bonovo CHAR(1) NOT NULL,
  boalterar CHAR(1) NOT NULL,
  boexcluir CHAR(1) NOT NULL,
  bogerarinfo CHAR(1) NOT NULL,
  boentregue CHAR(1) NOT NULL,
  nucor INTEGER NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_stsolicitacao PRIMARY KEY (cdempresa, cdstsolicitacao)
);

/* The item statuses, shared by every company: 1 open (new items, bonovo),
   2 served, 4 declined. */
CREATE TABLE stitsolicitacao (
  cdstitsolicitacao INTEGER NOT NULL,
  nmstitsolicitacao VARCHAR(100) NOT NULL COLLATE UNICODE_CI_AI,
  bonovo CHAR(1),
  CONSTRAINT pk_stitsolicitacao PRIMARY KEY (cdstitsolicitacao)
);

INSERT INTO stitsolicitacao (cdstitsolicitacao, nmstitsolicitacao, bonovo) VALUES (1, 'Aberto', 'S');
INSERT INTO stitsolicitacao (cdstitsolicitacao, nmstitsolicitacao, bonovo) VALUES (2, 'Atendido', 'N');
INSERT INTO stitsolicitacao (cdstitsolicitacao, nmstitsolicitacao, bonovo) VALUES (4, 'Reprovado', 'N');

CREATE TABLE solicitacao (
  cdempresa BIGINT NOT NULL,
  cdsolicitacao INTEGER NOT NULL,
  cdtpsolicitacao INTEGER NOT NULL,
  cdstsolicitacao INTEGER NOT NULL,
  cdfuncionario INTEGER NOT NULL,
  cdfuncionarioaprova INTEGER,
  cdtpaplicacao INTEGER,
  dtemissao DATE NOT NULL,
  dtaprovacao DATE,
  dsobservacao BLOB SUB_TYPE TEXT,
  dtprevista DATE,
  nurevisao INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_solicitacao PRIMARY KEY (cdempresa, cdsolicitacao)
);
CREATE INDEX ix_solicitacao_status ON solicitacao (cdempresa, cdstsolicitacao);

CREATE TABLE itsolicitacao (
  cdempresa BIGINT NOT NULL,
  cditsolicitacao INTEGER NOT NULL,
  cdfuncionarioaprovacao INTEGER,
  cdrequisicao INTEGER,
  cditrequisicao INTEGER,
  cdordproducao INTEGER,
  cditordproducaomaterial INTEGER,
  cdplconta INTEGER,
  cdcntcusto INTEGER,
  cdstitsolicitacao INTEGER,
  cdsolicitacao INTEGER NOT NULL,
  cdproduto INTEGER NOT NULL,
  qtitem DOUBLE PRECISION NOT NULL,
  cddigitado VARCHAR(30) NOT NULL,
  nusequencia INTEGER,
  qtitem2 DOUBLE PRECISION,
  dsobservacao BLOB SUB_TYPE TEXT,
  dtnecessidade DATE,
  boaprovado CHAR(1),
  dsjustificativa BLOB SUB_TYPE TEXT,
  dsaprovacao BLOB SUB_TYPE TEXT,
  tsaprovacao TIMESTAMP,
  nuplconta VARCHAR(30),
  nucntcusto VARCHAR(30),
  qtpeca DOUBLE PRECISION,
  qtpesounitario DOUBLE PRECISION,
  dsformula VARCHAR(250),
  dtprevista DATE,
  vlunitario NUMERIC(18,4),
  vltotal NUMERIC(18,4),
  qtatendida DOUBLE PRECISION,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itsolicitacao PRIMARY KEY (cdempresa, cditsolicitacao)
);
CREATE INDEX ix_itsolicitacao_solicitacao ON itsolicitacao (cdempresa, cdsolicitacao);
CREATE INDEX ix_itsolicitacao_requisicao ON itsolicitacao (cdempresa, cdrequisicao);
CREATE INDEX ix_itsolicitacao_ordproducao ON itsolicitacao (cdempresa, cdordproducao);

/* The differences a save from the form made, one row per revision. */
CREATE TABLE solicitacaorevisao (
  cdempresa BIGINT NOT NULL,
  cdsolicitacaorevisao INTEGER NOT NULL,
  cdsolicitacao INTEGER NOT NULL,
  cdusuario INTEGER NOT NULL,
  cdcomputador INTEGER NOT NULL,
  tsrevisao TIMESTAMP NOT NULL,
  nurevisao INTEGER NOT NULL,
  dsrevisao BLOB SUB_TYPE TEXT NOT NULL,
  CONSTRAINT pk_solicitacaorevisao PRIMARY KEY (cdempresa, cdsolicitacaorevisao)
);
CREATE INDEX ix_solicitacaorevisao_solic ON solicitacaorevisao (cdempresa, cdsolicitacao);

SET TERM ^ ;

/* The request statuses every company needs, by the codes the program relies
   on. A code the company holds already is left as it is. */
CREATE TRIGGER empresa_stsolicitacao_ai FOR empresa AFTER INSERT
AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM stsolicitacao WHERE cdempresa = new.cdempresa AND cdstsolicitacao = 1)) THEN
    INSERT INTO stsolicitacao (cdempresa, cdstsolicitacao, nmstsolicitacao, bonovo, boalterar, boexcluir,
                               bogerarinfo, boentregue, nucor)
    VALUES (new.cdempresa, 1, 'Aberto', 'S', 'S', 'S', 'S', 'N', 0);
  IF (NOT EXISTS (SELECT 1 FROM stsolicitacao WHERE cdempresa = new.cdempresa AND cdstsolicitacao = 2)) THEN
    INSERT INTO stsolicitacao (cdempresa, cdstsolicitacao, nmstsolicitacao, bonovo, boalterar, boexcluir,
                               bogerarinfo, boentregue, nucor)
    VALUES (new.cdempresa, 2, 'Cotação Gerada', 'N', 'N', 'N', 'N', 'N', 0);
  IF (NOT EXISTS (SELECT 1 FROM stsolicitacao WHERE cdempresa = new.cdempresa AND cdstsolicitacao = 5)) THEN
    INSERT INTO stsolicitacao (cdempresa, cdstsolicitacao, nmstsolicitacao, bonovo, boalterar, boexcluir,
                               bogerarinfo, boentregue, nucor)
    VALUES (new.cdempresa, 5, 'Atendido', 'N', 'N', 'N', 'N', 'S', 0);
  IF (NOT EXISTS (SELECT 1 FROM stsolicitacao WHERE cdempresa = new.cdempresa AND cdstsolicitacao = 6)) THEN
    INSERT INTO stsolicitacao (cdempresa, cdstsolicitacao, nmstsolicitacao, bonovo, boalterar, boexcluir,
                               bogerarinfo, boentregue, nucor)
    VALUES (new.cdempresa, 6, 'Atendido Parcial', 'N', 'N', 'N', 'S', 'N', 0);
END^

SET TERM ; ^

EXECUTE PROCEDURE catalogar_tabela (3220, 'tpsolicitacao', 'Tipo de Solicitação de Compras');
EXECUTE PROCEDURE catalogar_tabela (3221, 'stsolicitacao', 'Status da Solicitação de Compras');
EXECUTE PROCEDURE catalogar_tabela (3222, 'stitsolicitacao', 'Status do Item da Solicitação de Compras');
EXECUTE PROCEDURE catalogar_tabela (3223, 'solicitacao', 'Solicitação de Compras');
EXECUTE PROCEDURE catalogar_tabela (3224, 'itsolicitacao', 'Item da Solicitação de Compras');
EXECUTE PROCEDURE catalogar_tabela (3225, 'solicitacaorevisao', 'Revisão da Solicitação de Compras');

EXECUTE PROCEDURE catalogar_campo ('cdsolicitacao', 'Solicitação de Compras');
EXECUTE PROCEDURE catalogar_campo ('cditsolicitacao', 'Item da Solicitação de Compras');
EXECUTE PROCEDURE catalogar_campo ('cdtpsolicitacao', 'Tipo de Solicitação');
EXECUTE PROCEDURE catalogar_campo ('nmtpsolicitacao', 'Tipo de Solicitação');
EXECUTE PROCEDURE catalogar_campo ('cdstsolicitacao', 'Status da Solicitação');
EXECUTE PROCEDURE catalogar_campo ('nmstsolicitacao', 'Status da Solicitação');
EXECUTE PROCEDURE catalogar_campo ('cdstitsolicitacao', 'Status do Item');
EXECUTE PROCEDURE catalogar_campo ('nmstitsolicitacao', 'Status do Item');
EXECUTE PROCEDURE catalogar_campo ('cdfuncionarioaprova', 'Aprovador');
EXECUTE PROCEDURE catalogar_campo ('dtnecessidade', 'Dt Necessidade');
