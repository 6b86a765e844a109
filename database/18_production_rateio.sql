/* The apportionment of a purchased item among production orders: each row
   sends part of the item's quantity to one order. */

CREATE TABLE rateioordproducao (
  cdempresa BIGINT NOT NULL,
  cdrateioordproducao INTEGER NOT NULL,
  cdordproducao INTEGER,
  cditordcompra INTEGER,
  qtitem DOUBLE PRECISION,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_rateioordproducao PRIMARY KEY (cdempresa, cdrateioordproducao)
);
CREATE INDEX ix_rateioordproducao_item ON rateioordproducao (cdempresa, cditordcompra);

EXECUTE PROCEDURE catalogar_tabela (3700, 'rateioordproducao', 'Rateio da Ordem de Produção');

/* The duration units of the resource lines and the process methods, and how
   many production orders a product's ordered quantity makes (2: one order
   per unit). */
CREATE TABLE tpduracao (
  cdtpduracao INTEGER NOT NULL,
  nmtpduracao VARCHAR(100) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpduracao PRIMARY KEY (cdtpduracao)
);
CREATE TABLE tpqtitemordproducao (
  cdtpqtitemordproducao INTEGER NOT NULL,
  nmtpqtitemordproducao VARCHAR(100) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpqtitemordproducao PRIMARY KEY (cdtpqtitemordproducao)
);

EXECUTE PROCEDURE catalogar_tabela (3701, 'tpduracao', 'Tipo Duração');
EXECUTE PROCEDURE catalogar_tabela (3702, 'tpqtitemordproducao', 'Quantidade do Item para a Ordem de Produção');
EXECUTE PROCEDURE catalogar_campo ('cdtpduracao', 'Tipo Duração');
EXECUTE PROCEDURE catalogar_campo ('nmtpduracao', 'Tipo Duração');
EXECUTE PROCEDURE catalogar_campo ('cdtpqtitemordproducao', 'Quantidade do Item para a Ordem de Produção');
EXECUTE PROCEDURE catalogar_campo ('nmtpqtitemordproducao', 'Quantidade do Item para a Ordem de Produção');
