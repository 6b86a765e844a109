-- EFD files: the complementary-information notes (register 0450) and the
-- processes (register C111) an outgoing invoice refers to. Table codes
-- 6600-6799.

CREATE TABLE efd0450 (
  cdempresa BIGINT NOT NULL,
  cdefd0450 INTEGER NOT NULL,
  nmefd0450 VARCHAR(255),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_efd0450 PRIMARY KEY (cdempresa, cdefd0450)
);

CREATE TABLE saidaefd0450 (
  cdempresa BIGINT NOT NULL,
  cdsaidaefd0450 INTEGER NOT NULL,
  cdsaida INTEGER,
  cdefd0450 INTEGER,
  dscomplemento VARCHAR(255),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_saidaefd0450 PRIMARY KEY (cdempresa, cdsaidaefd0450)
);
CREATE INDEX ix_saidaefd0450_saida ON saidaefd0450 (cdempresa, cdsaida);

CREATE TABLE saidac111 (
  cdempresa BIGINT NOT NULL,
  cdsaidac111 INTEGER NOT NULL,
  cdsaidaefd0450 INTEGER,
  cdtpc111 INTEGER,
  nuprocesso VARCHAR(15),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_saidac111 PRIMARY KEY (cdempresa, cdsaidac111)
);
CREATE INDEX ix_saidac111_nota ON saidac111 (cdempresa, cdsaidaefd0450);

/* The company's C197 adjustment codes, so far the columns the fiscal book
   reads: the kind (1 credit, 2 debit) and whether it adjusts substituted ICMS. */
CREATE TABLE spedc197ajuste (
  cdempresa BIGINT NOT NULL,
  cdspedc197ajuste INTEGER NOT NULL,
  cdtpspedc197ajuste INTEGER,
  nuspedc197ajuste VARCHAR(20),
  nmspedc197ajuste VARCHAR(250),
  boicmssubtrib CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_spedc197ajuste PRIMARY KEY (cdempresa, cdspedc197ajuste)
);

/* Where a process cited by register C111 runs (IND_PROC): the state tax
   office, the federal or state courts, the federal revenue, others. */
CREATE TABLE tpc111 (
  cdtpc111 INTEGER NOT NULL,
  nmtpc111 VARCHAR(100) NOT NULL,
  CONSTRAINT pk_tpc111 PRIMARY KEY (cdtpc111)
);

EXECUTE PROCEDURE catalogar_tabela (6600, 'efd0450', '0450 Informação Complementar');
EXECUTE PROCEDURE catalogar_tabela (6601, 'saidaefd0450', 'Informação Complementar da Nota Fiscal');
EXECUTE PROCEDURE catalogar_tabela (6602, 'saidac111', 'Processo da Informação Complementar');
EXECUTE PROCEDURE catalogar_tabela (6603, 'spedc197ajuste', 'Ajuste C197');
EXECUTE PROCEDURE catalogar_tabela (6604, 'tpc111', 'Origem do Processo C111');
EXECUTE PROCEDURE catalogar_campo ('cdefd0450', '0450 Informação Complementar');
EXECUTE PROCEDURE catalogar_campo ('nmefd0450', 'Informação Complementar');
EXECUTE PROCEDURE catalogar_campo ('dscomplemento', 'Complemento');
EXECUTE PROCEDURE catalogar_campo ('nuprocesso', 'Nº Processo');
