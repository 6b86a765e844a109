/* The material requisitions: a header (type, status, application, requester,
   issue and forecast dates) and item lines asking the stock for a product,
   optionally for a production order's material line or a sales-order item;
   the requisition types whose flags steer the requisition form, the status
   names, the application types and the revision log of the saves made on the
   form. Statuses: 1 open, 2 served, 3 partially served, 4 returned, 5 partly
   returned, 6 settleable, 7 in a purchase order, 8 purchase request
   generated. Table codes 1060 to 1069. */

CREATE TABLE requisicao (
  cdempresa BIGINT NOT NULL,
  cdrequisicao INTEGER NOT NULL,
  cdstrequisicao INTEGER,
  cdcntcusto INTEGER,
  cdtprequisicao INTEGER,
  cdfuncionario INTEGER,
  cdtpaplicacao INTEGER,
  dtemissao DATE,
  dsobservacao BLOB SUB_TYPE TEXT,
  dtprevista DATE,
  dsaplicacao VARCHAR(250),
  nucntcusto VARCHAR(20),
  nurevisao INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_requisicao PRIMARY KEY (cdempresa, cdrequisicao)
);

CREATE TABLE itrequisicao (
  cdempresa BIGINT NOT NULL,
  cditrequisicao INTEGER NOT NULL,
  cdrequisicao INTEGER NOT NULL,
  cdproduto INTEGER NOT NULL,
  cdordproducao INTEGER,
  cditordproducaomaterial INTEGER,
  cditpedido INTEGER,
  cdplconta INTEGER,
  cdcntcusto INTEGER,
  cditlote INTEGER,
  qtitem DOUBLE PRECISION,
  qtatendida DOUBLE PRECISION,
  nusequencia INTEGER,
  cddigitado VARCHAR(60),
  dtprevista DATE,
  qtitem2 DOUBLE PRECISION,
  qtpeca DOUBLE PRECISION,
  qtpesounitario DOUBLE PRECISION,
  dsformula VARCHAR(250),
  dsobservacao BLOB SUB_TYPE TEXT,
  nuplconta VARCHAR(20),
  nucntcusto VARCHAR(20),
  nulote VARCHAR(100),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itrequisicao PRIMARY KEY (cdempresa, cditrequisicao)
);
CREATE INDEX ix_itrequisicao_requisicao ON itrequisicao (cdempresa, cdrequisicao);
CREATE INDEX ix_itrequisicao_itpedido ON itrequisicao (cdempresa, cditpedido);
CREATE INDEX ix_itrequisicao_ordproducao ON itrequisicao (cdempresa, cdordproducao);

CREATE INDEX ix_movto_itrequisicao ON movto (cdempresa, cditrequisicao);

CREATE TABLE tprequisicao (
  cdempresa BIGINT NOT NULL,
  cdtprequisicao INTEGER NOT NULL,
  cdeventoemail INTEGER,
  nmtprequisicao VARCHAR(100) COLLATE UNICODE_CI_AI,
  bocntcustoobrigatorio CHAR(1),
  bodtprevista CHAR(1),
  boplcontaobrigatorio CHAR(1),
  boqtpecaobrigatoriodimensional CHAR(1),
  boprodutoestoque CHAR(1),
  bodtprevistaobrigatorio CHAR(1),
  bolote CHAR(1),
  boaplicacaodigitar CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tprequisicao PRIMARY KEY (cdempresa, cdtprequisicao)
);

/* The status names, shared by every company; the row marked bonovo is the
   status of a requisition written on the form; boalterar and boexcluir say
   whether the form may edit and delete a requisition in the status (only
   while nothing was served). */
CREATE TABLE strequisicao (
  cdstrequisicao INTEGER NOT NULL,
  nmstrequisicao VARCHAR(100) COLLATE UNICODE_CI_AI,
  bonovo CHAR(1),
  boalterar CHAR(1),
  boexcluir CHAR(1),
  nucor INTEGER,
  CONSTRAINT pk_strequisicao PRIMARY KEY (cdstrequisicao)
);

CREATE TABLE requisicaorevisao (
  cdempresa BIGINT NOT NULL,
  cdrequisicaorevisao INTEGER NOT NULL,
  cdrequisicao INTEGER NOT NULL,
  cdusuario INTEGER NOT NULL,
  cdcomputador INTEGER NOT NULL,
  tsrevisao TIMESTAMP NOT NULL,
  nurevisao INTEGER NOT NULL,
  dsrevisao BLOB SUB_TYPE TEXT NOT NULL,
  CONSTRAINT pk_requisicaorevisao PRIMARY KEY (cdempresa, cdrequisicaorevisao)
);
CREATE INDEX ix_requisicaorevisao_req ON requisicaorevisao (cdempresa, cdrequisicao);

CREATE TABLE tpaplicacao (
  cdempresa BIGINT NOT NULL,
  cdtpaplicacao INTEGER NOT NULL,
  nmtpaplicacao VARCHAR(100) COLLATE UNICODE_CI_AI,
  boativar CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpaplicacao PRIMARY KEY (cdempresa, cdtpaplicacao)
);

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
END^
SET TERM ; ^

EXECUTE PROCEDURE catalogar_tabela (1060, 'requisicao', 'Requisição');
EXECUTE PROCEDURE catalogar_tabela (1061, 'itrequisicao', 'Item da Requisição');
EXECUTE PROCEDURE catalogar_tabela (1062, 'tprequisicao', 'Tipo Requisição Material');
EXECUTE PROCEDURE catalogar_tabela (1063, 'strequisicao', 'Status Requisição');
EXECUTE PROCEDURE catalogar_tabela (1064, 'requisicaorevisao', 'Revisão da Requisição');
EXECUTE PROCEDURE catalogar_tabela (1065, 'tpaplicacao', 'Aplicação');

/* A header's lines go with it, whichever road deletes the header. */
ALTER TABLE itrequisicao ADD CONSTRAINT fk_itrequisicao_cab FOREIGN KEY (cdempresa, cdrequisicao) REFERENCES requisicao (cdempresa, cdrequisicao) ON DELETE CASCADE ON UPDATE CASCADE;
