/* Purchasing: the purchase quotations (material orders) that quotations and
   production generate, with their items and the suppliers' quote rows, so far
   the columns those generators write and read; their types. Table codes 3210
   to 3219. */

CREATE TABLE tppedidomaterial (
  cdempresa BIGINT NOT NULL,
  cdtppedidomaterial INTEGER NOT NULL,
  nmtppedidomaterial VARCHAR(100) COLLATE UNICODE_CI_AI,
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
  cdstpedidomaterial INTEGER,
  cdtppedidomaterial INTEGER,
  cdorcamento INTEGER,
  dtemissao DATE,
  dtemprego DATE,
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
  cdpedidomaterial INTEGER,
  cdproduto INTEGER,
  cddigitado VARCHAR(30),
  qtsolicitada DOUBLE PRECISION,
  qtpeca DOUBLE PRECISION,
  qtpesounitario DOUBLE PRECISION,
  vlorcamento NUMERIC(18,4),
  dsformula VARCHAR(250),
  vlultimacotacao NUMERIC(18,4),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itpedidomaterial PRIMARY KEY (cdempresa, cditpedidomaterial)
);

CREATE TABLE itpedidomaterialfornecedor (
  cdempresa BIGINT NOT NULL,
  cditpedidomaterialfornecedor INTEGER NOT NULL,
  cditpedidomaterial INTEGER,
  vlunitario NUMERIC(18,4),
  bovencedor CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itpedidomaterialfornecedor PRIMARY KEY (cdempresa, cditpedidomaterialfornecedor)
);

CREATE INDEX ix_itpedidomaterial_pedido ON itpedidomaterial (cdempresa, cdpedidomaterial);
CREATE INDEX ix_itpedidomaterial_produto ON itpedidomaterial (cdempresa, cdproduto);
CREATE INDEX ix_itpedidomaterialforn_item ON itpedidomaterialfornecedor (cdempresa, cditpedidomaterial);

EXECUTE PROCEDURE catalogar_tabela (3210, 'tppedidomaterial', 'Tipo de Cotação');
EXECUTE PROCEDURE catalogar_tabela (3211, 'pedidomaterial', 'Cotação');
EXECUTE PROCEDURE catalogar_tabela (3212, 'itpedidomaterial', 'Item da Cotação');
EXECUTE PROCEDURE catalogar_tabela (3213, 'itpedidomaterialfornecedor', 'Fornecedor do Item da Cotação');

EXECUTE PROCEDURE catalogar_campo ('cdpedidomaterial', 'Cotação');
EXECUTE PROCEDURE catalogar_campo ('cdtppedidomaterial', 'Tipo de Cotação');
