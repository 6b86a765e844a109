/* The material requisitions: a header (type, status, issue date) and item
   lines asking the stock for a product, optionally for a production order's
   material line or a sales-order item. So far what the sales orders write
   when they generate a requisition from the materials of their production
   orders; the requisition screens add the rest. Statuses: 1 open, 2 served,
   3 partially served. Table codes 1060 to 1069. */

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

EXECUTE PROCEDURE catalogar_tabela (1060, 'requisicao', 'Requisição');
EXECUTE PROCEDURE catalogar_tabela (1061, 'itrequisicao', 'Item da Requisição');
