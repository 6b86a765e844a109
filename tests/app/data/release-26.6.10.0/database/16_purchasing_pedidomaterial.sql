/* Purchasing: the purchase quotations (material orders) that quotations and
   production generate or the purchasing form writes: items, suppliers asked,
   the suppliers' quote rows, statuses, status history and the last purchase of
   each item's product; their types. Table codes 3210 to 3219. */

CREATE TABLE tppedidomaterial (
  cdempresa BIGINT NOT NULL,
  cdtppedidomaterial INTEGER NOT NULL,
  cdeventoemail INTEGER,
  nmtppedidomaterial VARCHAR(100) COLLATE UNICODE_CI_AI,
  vllimite NUMERIC(18,4),
  qtfornecedor INTEGER,
  bofornecedorexclusivo CHAR(1),
  boaplicacaodigitar CHAR(1),
  dsmensagem BLOB SUB_TYPE TEXT,
  boqtitem CHAR(1),
  bofinalidade CHAR(1),
  botpfornecedor CHAR(1),
  bocomprador CHAR(1),
  bovendedor CHAR(1),
  bocntcustoobrigatorio CHAR(1),
  boitemqtpeca CHAR(1),
  boordproducao CHAR(1),
  boemergencia CHAR(1),
  bojustificarmudancastatus CHAR(1),
  boordcompraaprovada CHAR(1),
  boplconta CHAR(1),
  boorcamento CHAR(1),
  boqtpecaobrigatoriodimensional CHAR(1),
  nucasadecimalvlunitario INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tppedidomaterial PRIMARY KEY (cdempresa, cdtppedidomaterial)
);

CREATE TABLE pedidomaterial (
  cdempresa BIGINT NOT NULL,
  cdpedidomaterial INTEGER NOT NULL,
  cdtppedidomaterial INTEGER,
  cdstpedidomaterial INTEGER,
  cdfuncionariosolicitante INTEGER,
  cdtpaplicacao INTEGER,
  cdfinalidadeordcompra INTEGER,
  cdtpfornecedor INTEGER,
  cdfuncionariocomprador INTEGER,
  cdorcamento INTEGER,
  dtemissao DATE,
  dtemprego DATE,
  vltotal NUMERIC(18,4),
  dsobservacao BLOB SUB_TYPE TEXT,
  dsaplicacao VARCHAR(250),
  boexclusivo CHAR(1),
  bosemcotacao CHAR(1),
  dsobservacaointerna BLOB SUB_TYPE TEXT,
  cdusuarioaprovador INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_pedidomaterial PRIMARY KEY (cdempresa, cdpedidomaterial)
);

CREATE TABLE itpedidomaterial (
  cdempresa BIGINT NOT NULL,
  cditpedidomaterial INTEGER NOT NULL,
  cditordproducaomaterial INTEGER,
  cdpedidomaterial INTEGER,
  cdproduto INTEGER,
  cdsolicitacao INTEGER,
  cditsolicitacao INTEGER,
  cdrequisicao INTEGER,
  cdcntcusto INTEGER,
  cdplconta INTEGER,
  cdordproducao INTEGER,
  cdorcamento INTEGER,
  cddigitado VARCHAR(30),
  qtsolicitada DOUBLE PRECISION,
  qtestoque DOUBLE PRECISION,
  qtatendida DOUBLE PRECISION,
  qtpeca DOUBLE PRECISION,
  qtpesounitario DOUBLE PRECISION,
  dsformula VARCHAR(250),
  dsobservacao BLOB SUB_TYPE TEXT,
  bocertificado CHAR(1),
  nucntcusto VARCHAR(30),
  nuplconta VARCHAR(30),
  vlultimacotacao NUMERIC(18,4),
  vlorcamento NUMERIC(18,4),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itpedidomaterial PRIMARY KEY (cdempresa, cditpedidomaterial)
);

/* The suppliers asked for a price, one row each; cdordcompra is the purchase
   order generated for the supplier, empty until then. */
CREATE TABLE pedidomaterialfornecedor (
  cdempresa BIGINT NOT NULL,
  cdpedidomaterialfornecedor INTEGER NOT NULL,
  cdpedidomaterial INTEGER,
  cdfornecedor BIGINT,
  cdordcompra INTEGER,
  cdcondpagto INTEGER,
  cditcontfornecedor INTEGER,
  cdclfornecedor INTEGER,
  nucotacao INTEGER,
  dtcotacao DATE,
  dtprventrega DATE,
  nmitcontfornecedor VARCHAR(100),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_pedidomaterialfornecedor PRIMARY KEY (cdempresa, cdpedidomaterialfornecedor)
);

/* One quote row per item and supplier. */
CREATE TABLE itpedidomaterialfornecedor (
  cdempresa BIGINT NOT NULL,
  cditpedidomaterial INTEGER NOT NULL,
  cdfornecedor BIGINT NOT NULL,
  cdtpaprovacaocotacao INTEGER,
  vlunitario NUMERIC(18,4),
  vltotal NUMERIC(18,4),
  bovencedor CHAR(1),
  qtitem DOUBLE PRECISION,
  dtpreventrega DATE,
  alicms DOUBLE PRECISION,
  alipi DOUBLE PRECISION,
  vlfrete NUMERIC(18,4),
  vlicmsdifaliquota NUMERIC(18,4),
  vldesconto NUMERIC(18,4),
  vlfinal NUMERIC(18,4),
  borecuperaicms CHAR(1),
  borecuperaipi CHAR(1),
  alicmsdifaliquota DOUBLE PRECISION,
  vlreal NUMERIC(18,4),
  vlicms NUMERIC(18,4),
  vlipi NUMERIC(18,4),
  vlicmssubtrib NUMERIC(18,4),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itpedidomaterialfornecedor PRIMARY KEY (cdempresa, cditpedidomaterial, cdfornecedor)
);

/* The statuses, shared by every company. The program relies on 1 open (the
   status of a new material order), 2 every winner has its purchase order and
   7 approved; nusequencia orders the status menu. */
CREATE TABLE stpedidomaterial (
  cdstpedidomaterial INTEGER NOT NULL,
  nmstpedidomaterial VARCHAR(100) COLLATE UNICODE_CI_AI,
  bonovo CHAR(1),
  boalterar CHAR(1),
  boexcluir CHAR(1),
  nucor INTEGER,
  nusequencia INTEGER,
  CONSTRAINT pk_stpedidomaterial PRIMARY KEY (cdstpedidomaterial)
);

INSERT INTO stpedidomaterial (cdstpedidomaterial, nmstpedidomaterial, bonovo, boalterar, boexcluir, nucor, nusequencia)
  VALUES (1, 'Aberto', 'S', 'S', 'S', 0, 1);
INSERT INTO stpedidomaterial (cdstpedidomaterial, nmstpedidomaterial, bonovo, boalterar, boexcluir, nucor, nusequencia)
  VALUES (2, 'Ordem de Compra Gerada', 'N', 'N', 'N', 0, 3);
INSERT INTO stpedidomaterial (cdstpedidomaterial, nmstpedidomaterial, bonovo, boalterar, boexcluir, nucor, nusequencia)
  VALUES (7, 'Aprovado', 'N', 'N', 'N', 0, 2);

/* One row per status change of a material order. */
CREATE TABLE hstpedidomaterial (
  cdempresa BIGINT NOT NULL,
  cdhstpedidomaterial INTEGER NOT NULL,
  cdpedidomaterial INTEGER,
  cdstpedidomaterial INTEGER,
  cdusuario INTEGER,
  cdcomputador INTEGER,
  tshistorico TIMESTAMP,
  dsjustificativa BLOB SUB_TYPE TEXT,
  CONSTRAINT pk_hstpedidomaterial PRIMARY KEY (cdempresa, cdhstpedidomaterial)
);

/* The last purchase of an item's product, one row per item. */
CREATE TABLE itpedidomaterialultimacompra (
  cdempresa BIGINT NOT NULL,
  cditpedidomaterialultimacompra INTEGER NOT NULL,
  cditpedidomaterial INTEGER,
  cdproduto INTEGER,
  vlunitario NUMERIC(18,4),
  dtemissao DATE,
  nmfornecedor VARCHAR(100),
  nufone1 VARCHAR(30),
  nuentrada INTEGER,
  nmcontato VARCHAR(100),
  CONSTRAINT pk_itpedidomaterialultimacompra PRIMARY KEY (cdempresa, cditpedidomaterialultimacompra)
);

CREATE INDEX ix_itpedidomaterial_pedido ON itpedidomaterial (cdempresa, cdpedidomaterial);
CREATE INDEX ix_itpedidomaterial_produto ON itpedidomaterial (cdempresa, cdproduto);
CREATE INDEX ix_itpedidomaterial_solicitacao ON itpedidomaterial (cdempresa, cdsolicitacao);
CREATE INDEX ix_pedidomaterialforn_pedido ON pedidomaterialfornecedor (cdempresa, cdpedidomaterial);
CREATE INDEX ix_itpedidomaterialforn_forn ON itpedidomaterialfornecedor (cdempresa, cdfornecedor);
CREATE INDEX ix_hstpedidomaterial_pedido ON hstpedidomaterial (cdempresa, cdpedidomaterial);
CREATE INDEX ix_itpedmatultimacompra_item ON itpedidomaterialultimacompra (cdempresa, cditpedidomaterial);

EXECUTE PROCEDURE catalogar_tabela (3210, 'tppedidomaterial', 'Tipo de Cotação');
EXECUTE PROCEDURE catalogar_tabela (3211, 'pedidomaterial', 'Cotação');
EXECUTE PROCEDURE catalogar_tabela (3212, 'itpedidomaterial', 'Item da Cotação');
EXECUTE PROCEDURE catalogar_tabela (3213, 'itpedidomaterialfornecedor', 'Fornecedor do Item da Cotação');
EXECUTE PROCEDURE catalogar_tabela (3214, 'pedidomaterialfornecedor', 'Fornecedor da Cotação');
EXECUTE PROCEDURE catalogar_tabela (3215, 'stpedidomaterial', 'Status da Cotação');
EXECUTE PROCEDURE catalogar_tabela (3216, 'hstpedidomaterial', 'Histórico da Cotação');
EXECUTE PROCEDURE catalogar_tabela (3217, 'itpedidomaterialultimacompra', 'Última Compra do Item da Cotação');

EXECUTE PROCEDURE catalogar_campo ('cdpedidomaterial', 'Cotação');
EXECUTE PROCEDURE catalogar_campo ('cdtppedidomaterial', 'Tipo de Cotação');
EXECUTE PROCEDURE catalogar_campo ('cdstpedidomaterial', 'Status da Cotação');
EXECUTE PROCEDURE catalogar_campo ('nmstpedidomaterial', 'Status da Cotação');
EXECUTE PROCEDURE catalogar_campo ('cditpedidomaterial', 'Item da Cotação');
EXECUTE PROCEDURE catalogar_campo ('cdpedidomaterialfornecedor', 'Fornecedor da Cotação');
EXECUTE PROCEDURE catalogar_campo ('cdfuncionariocomprador', 'Comprador');
EXECUTE PROCEDURE catalogar_campo ('dtemprego', 'Dt Aplicação');
EXECUTE PROCEDURE catalogar_campo ('boexclusivo', 'Exclusivo');
EXECUTE PROCEDURE catalogar_campo ('bosemcotacao', 'Sem Cotação');
EXECUTE PROCEDURE catalogar_campo ('cdtpaprovacaocotacao', 'Motivo Aprovação');
EXECUTE PROCEDURE catalogar_campo ('bovencedor', 'Vencedor');
