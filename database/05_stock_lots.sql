/* Lots: a quantity of one product tracked apart (a batch with its number
   and dates, or one device with its IMEI), the lots of goods-receipt items,
   of outgoing-invoice items and of sales-order items. A lot's qtentrada
   counts goods-receipt entries only; qtsaida counts exits less the entries
   of moves and returns. Table codes 1040 to 1049. */

CREATE TABLE itlote (
  cdempresa BIGINT NOT NULL,
  cditlote INTEGER NOT NULL,
  cdproduto INTEGER NOT NULL,
  dtfabricacao DATE,
  dtvalidade DATE,
  qtestoque DOUBLE PRECISION,
  qtentrada DOUBLE PRECISION,
  qtsaida DOUBLE PRECISION,
  vlvenda NUMERIC(18,4),
  vlcusto NUMERIC(18,4),
  cdalternativo VARCHAR(60),
  nucertificado VARCHAR(20),
  nuimei VARCHAR(20),
  nulote VARCHAR(100),
  vlprazo NUMERIC(18,4),
  prcomissao DOUBLE PRECISION,
  prlucroprazo DOUBLE PRECISION,
  prlucro DOUBLE PRECISION,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itlote PRIMARY KEY (cdempresa, cditlote)
);

CREATE TABLE itloteentrada (
  cdempresa BIGINT NOT NULL,
  cditloteentrada INTEGER NOT NULL,
  cditentrada INTEGER,
  cditlote INTEGER,
  nulote VARCHAR(100) NOT NULL,
  dtvalidade DATE,
  dtfabricacao DATE,
  qtitem DOUBLE PRECISION NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itloteentrada PRIMARY KEY (cdempresa, cditloteentrada)
);

CREATE TABLE itlotesaida (
  cdempresa BIGINT NOT NULL,
  cditlotesaida INTEGER NOT NULL,
  cditsaida INTEGER NOT NULL,
  cditlote INTEGER NOT NULL,
  nulote VARCHAR(100) NOT NULL,
  qtitem DOUBLE PRECISION NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itlotesaida PRIMARY KEY (cdempresa, cditlotesaida)
);

CREATE TABLE itlotepedido (
  cdempresa BIGINT NOT NULL,
  cditlotepedido INTEGER NOT NULL,
  cditpedido INTEGER NOT NULL,
  cditlote INTEGER NOT NULL,
  nulote VARCHAR(100) NOT NULL,
  qtitem DOUBLE PRECISION NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itlotepedido PRIMARY KEY (cdempresa, cditlotepedido)
);

/* The codes of the lot rows of receipt, invoice and order items are unique
   across companies. */
CREATE SEQUENCE cditloteentrada_gen;
CREATE SEQUENCE cditlotesaida_gen;
CREATE SEQUENCE cditlotepedido_gen;

CREATE INDEX ix_itlote_produto ON itlote (cdempresa, cdproduto, nulote);
CREATE INDEX ix_itloteentrada_itentrada ON itloteentrada (cdempresa, cditentrada);
CREATE INDEX ix_itlotesaida_itsaida ON itlotesaida (cdempresa, cditsaida);
CREATE INDEX ix_itlotepedido_itpedido ON itlotepedido (cdempresa, cditpedido);

EXECUTE PROCEDURE catalogar_tabela (1040, 'itlote', 'Lote');
EXECUTE PROCEDURE catalogar_tabela (1041, 'itloteentrada', 'Lote do Item da Compra');
EXECUTE PROCEDURE catalogar_tabela (1042, 'itlotesaida', 'Lote do Item da Nota Fiscal');
EXECUTE PROCEDURE catalogar_tabela (1043, 'itlotepedido', 'Lote do Item do Pedido');

EXECUTE PROCEDURE catalogar_campo ('cditlote', 'Lote');
EXECUTE PROCEDURE catalogar_campo ('nulote', 'Nº Lote');
EXECUTE PROCEDURE catalogar_campo ('dtfabricacao', 'Fabricação');
EXECUTE PROCEDURE catalogar_campo ('dtvalidade', 'Validade');
