/* Contracts of recurring billing. So far the contract of a customer with its
   name, its monthly-fee flag (the customer form and search read both), its
   status and the unit price of each product in it, as far as the line price
   reads them (a status generates billing when its bogerarinfo is 'S').
   Table codes 3800 to 3999. */

CREATE TABLE stcontrato (
  cdempresa BIGINT NOT NULL,
  cdstcontrato INTEGER NOT NULL,
  nmstcontrato VARCHAR(100),
  bogerarinfo CHAR(1),
  CONSTRAINT pk_stcontrato PRIMARY KEY (cdempresa, cdstcontrato)
);

CREATE TABLE contrato (
  cdempresa BIGINT NOT NULL,
  cdcontrato INTEGER NOT NULL,
  nmcontrato VARCHAR(100) COLLATE UNICODE_CI_AI,
  bomensalidade CHAR(1),
  cdcliente BIGINT,
  cdstcontrato INTEGER,
  CONSTRAINT pk_contrato PRIMARY KEY (cdempresa, cdcontrato)
);
CREATE INDEX ix_contrato_cliente ON contrato (cdempresa, cdcliente);

CREATE TABLE itcontrato (
  cdempresa BIGINT NOT NULL,
  cditcontrato INTEGER NOT NULL,
  cdcontrato INTEGER NOT NULL,
  cdproduto INTEGER,
  vlunitario NUMERIC(18,4),
  CONSTRAINT pk_itcontrato PRIMARY KEY (cdempresa, cditcontrato)
);
CREATE INDEX ix_itcontrato_contrato ON itcontrato (cdempresa, cdcontrato);

EXECUTE PROCEDURE catalogar_tabela (3800, 'contrato', 'Contrato');
EXECUTE PROCEDURE catalogar_tabela (3801, 'itcontrato', 'Item do Contrato');
EXECUTE PROCEDURE catalogar_tabela (3802, 'stcontrato', 'Status do Contrato');

EXECUTE PROCEDURE catalogar_campo ('cdcontrato', 'Contrato');
EXECUTE PROCEDURE catalogar_campo ('bogerarinfo', 'Gera Faturamento');
