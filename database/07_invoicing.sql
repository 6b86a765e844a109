/* Outgoing invoices. So far the invoice and its items with the columns the
   chart of accounts, the cost centres and the apportionment read and write
   (the account and cost centre each names, code and level code, and whether it
   is apportioned) and the invoice's customer, number, dates, totals, model,
   access key and status, which the customer screens read, and the product code
   typed on an item, which the apportionment's caption shows; the invoice's
   type, direction and exit date, which the products' account re-application
   reads; the supplier of an invoice, its purpose, whether it is an import,
   and the item's CFOP, quantity, unit value and costs, and the type's
   direction, which the stock moves, the lots and the average cost read and
   write. Table codes 1400 to 1599. */

CREATE TABLE saida (
  cdempresa BIGINT NOT NULL,
  cdsaida INTEGER NOT NULL,
  cdcliente BIGINT,
  cdfornecedor BIGINT,
  cdtpsaida INTEGER,
  nusaida VARCHAR(20),
  tpentsai CHAR(1),
  dtemissao DATE,
  dtsaida DATE,
  vltotal NUMERIC(18,4),
  vlliquido NUMERIC(18,4),
  nudocfiscalicms VARCHAR(20),
  nuchavenfe VARCHAR(44),
  nustdocumento VARCHAR(20),
  cdnfefinalidade INTEGER,
  boimportacao CHAR(1),
  cdplconta INTEGER,
  nuplconta VARCHAR(100),
  cdcntcusto INTEGER,
  nucntcusto VARCHAR(100),
  borateio CHAR(1),
  vlproduto NUMERIC(18,4),
  vlservico NUMERIC(18,4),
  vlpis NUMERIC(18,4),
  vlcofins NUMERIC(18,4),
  boretencaopis CHAR(1),
  CONSTRAINT pk_saida PRIMARY KEY (cdempresa, cdsaida)
);

CREATE TABLE itsaida (
  cdempresa BIGINT NOT NULL,
  cditsaida INTEGER NOT NULL,
  cdsaida INTEGER NOT NULL,
  cdproduto INTEGER,
  cddigitado VARCHAR(50),
  cdcfop INTEGER,
  qtitem DOUBLE PRECISION,
  vlunitario DOUBLE PRECISION,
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
  CONSTRAINT pk_itsaida PRIMARY KEY (cdempresa, cditsaida)
);
CREATE INDEX ix_itsaida_saida ON itsaida (cdempresa, cdsaida);
CREATE INDEX ix_itsaida_produto ON itsaida (cdempresa, cdproduto);
CREATE INDEX ix_saida_emissao ON saida (cdempresa, dtemissao);

/* The invoice types, so far only their key: the products read the invoices
   through them; the invoicing subsystem adds the columns of the type. */
CREATE TABLE tpsaida (
  cdempresa BIGINT NOT NULL,
  cdtpsaida INTEGER NOT NULL,
  tpentsai CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpsaida PRIMARY KEY (cdempresa, cdtpsaida)
);

EXECUTE PROCEDURE catalogar_tabela (1400, 'saida', 'Nota Fiscal');
EXECUTE PROCEDURE catalogar_tabela (1401, 'itsaida', 'Item da Nota Fiscal');
EXECUTE PROCEDURE catalogar_tabela (1402, 'tpsaida', 'Tipo de Nota Fiscal');

EXECUTE PROCEDURE catalogar_campo ('cdsaida', 'Nota Fiscal');
EXECUTE PROCEDURE catalogar_campo ('cditsaida', 'Item da Nota Fiscal');
EXECUTE PROCEDURE catalogar_campo ('cdtpsaida', 'Tipo de Nota Fiscal');
EXECUTE PROCEDURE catalogar_campo ('borateio', 'Rateio');
