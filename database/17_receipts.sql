/* Goods receipts. So far the receipt and its items with the columns the chart
   of accounts, the cost centres and the apportionment read and write (the
   account and cost centre each names, code and level code, the employee of an
   item and whether it is apportioned) and the supplier, type, dates, values and
   products the settlement spreads read; the item's CFOP, quantity, unit price
   and ICMS rate, which the products' last purchase and GTIN import read; the
   customer of a receipt and the item's real and average cost and stock value,
   which the lots and the average cost read and write; the quantity of an
   item the outgoing invoices have sent back (qtsaida) and the receipt's
   return control (boretorno), which the invoices move; the outgoing invoice
   item a receipt item brings back (cditsaida), whose returned quantity the
   invoice period routines add up. Table codes 3400 to
   3599. */

CREATE TABLE entrada (
  cdempresa BIGINT NOT NULL,
  cdentrada INTEGER NOT NULL,
  nuentrada VARCHAR(20),
  cdfornecedor BIGINT,
  cdcliente BIGINT,
  cdtpentrada INTEGER,
  dtemissao DATE,
  dtsaida DATE,
  vltotal NUMERIC(18,4),
  vlliquido NUMERIC(18,4),
  cdplconta INTEGER,
  nuplconta VARCHAR(100),
  cdcntcusto INTEGER,
  nucntcusto VARCHAR(100),
  borateio CHAR(1),
  vlpis NUMERIC(18,4),
  vlcofins NUMERIC(18,4),
  boretorno CHAR(1),
  CONSTRAINT pk_entrada PRIMARY KEY (cdempresa, cdentrada)
);

CREATE TABLE itentrada (
  cdempresa BIGINT NOT NULL,
  cditentrada INTEGER NOT NULL,
  cdentrada INTEGER NOT NULL,
  cdproduto INTEGER,
  cddigitado VARCHAR(50),
  cdcfop INTEGER,
  qtitem DOUBLE PRECISION,
  qtsaida DOUBLE PRECISION,
  cditsaida INTEGER,
  vlunitario DOUBLE PRECISION,
  alicms DOUBLE PRECISION,
  cdfuncionario INTEGER,
  vlcontabil NUMERIC(18,4),
  vlretencao NUMERIC(18,4),
  vlcustoreal NUMERIC(18,4),
  vlcustomedio NUMERIC(18,4),
  vlsaldovalor NUMERIC(18,4),
  cdplconta INTEGER,
  nuplconta VARCHAR(100),
  cdcntcusto INTEGER,
  nucntcusto VARCHAR(100),
  borateio CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itentrada PRIMARY KEY (cdempresa, cditentrada)
);
CREATE INDEX ix_itentrada_entrada ON itentrada (cdempresa, cdentrada);
CREATE INDEX ix_itentrada_produto ON itentrada (cdempresa, cdproduto);
CREATE INDEX ix_itentrada_itsaida ON itentrada (cdempresa, cditsaida);
CREATE INDEX ix_entrada_dtsaida ON entrada (cdempresa, dtsaida);

/* The entry types, so far with whether the entry generates payables (the
   products' last purchase reads it), and the supplier's XML kept per receipt
   (the products' GTIN import reads it; stored with its audit columns, as the
   file helpers write it). */
CREATE TABLE tpentrada (
  cdempresa BIGINT NOT NULL,
  cdtpentrada INTEGER NOT NULL,
  boautpagto CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpentrada PRIMARY KEY (cdempresa, cdtpentrada)
);

CREATE TABLE entradaxml (
  cdempresa BIGINT NOT NULL,
  cdentrada INTEGER NOT NULL,
  dsxml BLOB SUB_TYPE TEXT NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_entradaxml PRIMARY KEY (cdempresa, cdentrada)
);

EXECUTE PROCEDURE catalogar_tabela (3400, 'entrada', 'Compra');
EXECUTE PROCEDURE catalogar_tabela (3401, 'itentrada', 'Item da Compra');
EXECUTE PROCEDURE catalogar_tabela (3402, 'tpentrada', 'Tipo Compra');
EXECUTE PROCEDURE catalogar_tabela (3403, 'entradaxml', 'XML da Compra');

EXECUTE PROCEDURE catalogar_campo ('cdentrada', 'Compra');
EXECUTE PROCEDURE catalogar_campo ('cditentrada', 'Item da Compra');
EXECUTE PROCEDURE catalogar_campo ('cdtpentrada', 'Tipo Compra');
