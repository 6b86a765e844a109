/* Contracts and recurring billing. So far what the products' line prices read:
   a customer's agreed price or price grade of a product, the contract of a
   customer with its status and the agreed unit price of each product of it;
   and the contract's name and monthly-fee flag, which the customer screens
   read.
   The contracts subsystem adds the rest of each table. Table codes 3800 to
   3999. */

CREATE TABLE itclienteproduto (
  cdempresa BIGINT NOT NULL,
  cditclienteproduto INTEGER NOT NULL,
  cdcliente BIGINT NOT NULL,
  cdproduto INTEGER NOT NULL,
  cdgrade INTEGER,
  vlvenda NUMERIC(18,4) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itclienteproduto PRIMARY KEY (cdempresa, cditclienteproduto)
);
CREATE INDEX ix_itclienteproduto_cliente ON itclienteproduto (cdempresa, cdcliente, cdproduto);

CREATE TABLE stcontrato (
  cdempresa BIGINT NOT NULL,
  cdstcontrato INTEGER NOT NULL,
  bogerarinfo CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_stcontrato PRIMARY KEY (cdempresa, cdstcontrato)
);

CREATE TABLE contrato (
  cdempresa BIGINT NOT NULL,
  cdcontrato INTEGER NOT NULL,
  cdstcontrato INTEGER,
  cdcliente BIGINT,
  nmcontrato VARCHAR(100) COLLATE UNICODE_CI_AI,
  bomensalidade CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_contrato PRIMARY KEY (cdempresa, cdcontrato)
);
CREATE INDEX ix_contrato_cliente ON contrato (cdempresa, cdcliente);

CREATE TABLE itcontrato (
  cdempresa BIGINT NOT NULL,
  cditcontrato INTEGER NOT NULL,
  cdcontrato INTEGER,
  cdproduto INTEGER NOT NULL,
  vlunitario NUMERIC(18,4),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itcontrato PRIMARY KEY (cdempresa, cditcontrato)
);
CREATE INDEX ix_itcontrato_contrato ON itcontrato (cdempresa, cdcontrato);

/* Recurring billing runs: the key and the billing type the receivable reports
   filter by (the invoices of a run carry `saida.cdfaturamento`). */
CREATE TABLE faturamento (
  cdempresa BIGINT NOT NULL,
  cdfaturamento INTEGER NOT NULL,
  cdtpfaturamento INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_faturamento PRIMARY KEY (cdempresa, cdfaturamento)
);

EXECUTE PROCEDURE catalogar_tabela (3800, 'contrato', 'Contrato');
EXECUTE PROCEDURE catalogar_tabela (3801, 'itcontrato', 'Item do Contrato');
EXECUTE PROCEDURE catalogar_tabela (3802, 'stcontrato', 'Status do Contrato');
EXECUTE PROCEDURE catalogar_tabela (3803, 'itclienteproduto', 'Produto do Cliente');
EXECUTE PROCEDURE catalogar_tabela (3804, 'faturamento', 'Faturamento');

EXECUTE PROCEDURE catalogar_campo ('cdcontrato', 'Contrato');
EXECUTE PROCEDURE catalogar_campo ('cdstcontrato', 'Status do Contrato');
EXECUTE PROCEDURE catalogar_campo ('bogerarinfo', 'Gerar Faturamento');
