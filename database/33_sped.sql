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
  cdsped0460 INTEGER,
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

/* The observation codes of register 0460 that a C197 adjustment names. */
CREATE TABLE sped0460 (
  cdempresa BIGINT NOT NULL,
  cdsped0460 INTEGER NOT NULL,
  nmsped0460 VARCHAR(250),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_sped0460 PRIMARY KEY (cdempresa, cdsped0460)
);

/* The chart of accounts of register 0500 with the CFOPs each account takes. */
CREATE TABLE plcontabil0500 (
  cdempresa BIGINT NOT NULL,
  cdplcontabil0500 INTEGER NOT NULL,
  cdtpplcontabil0500 VARCHAR(2),
  nmplcontabil0500 VARCHAR(60),
  dtplcontabil0500 DATE,
  tpindcta CHAR(1),
  nustpis VARCHAR(2),
  nunivelreferenciado VARCHAR(60),
  nunivel INTEGER,
  dsconta VARCHAR(255),
  bom400 CHAR(1),
  bom410 CHAR(1),
  bom800 CHAR(1),
  bom810 CHAR(1),
  bod201 CHAR(1),
  bod205 CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_plcontabil0500 PRIMARY KEY (cdempresa, cdplcontabil0500)
);

CREATE TABLE itplcontabil0500 (
  cdempresa BIGINT NOT NULL,
  cditplcontabil0500 INTEGER NOT NULL,
  cdplcontabil0500 INTEGER NOT NULL,
  cdcfop INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itplcontabil0500 PRIMARY KEY (cdempresa, cditplcontabil0500)
);
CREATE INDEX ix_itplcontabil0500_conta ON itplcontabil0500 (cdempresa, cdplcontabil0500);

/* The item codes of register 1400 (the state's added-value table). */
CREATE TABLE tpsped1400 (
  cdtpsped1400 INTEGER NOT NULL,
  nmtpsped1400 VARCHAR(100),
  dstpsped1400 VARCHAR(20),
  CONSTRAINT pk_tpsped1400 PRIMARY KEY (cdtpsped1400)
);

/* What the book's assessment per CFOP keeps of other credits and debits (the
   rate differences of E110, E111 and E116). */
ALTER TABLE itapuracao ADD vloutroscreditos NUMERIC(18,4);
ALTER TABLE itapuracao ADD vloutrosdebitos NUMERIC(18,4);

EXECUTE PROCEDURE catalogar_tabela (6605, 'sped0460', 'Observação 0460');
EXECUTE PROCEDURE catalogar_tabela (6606, 'plcontabil0500', 'Plano de Contas 0500');
EXECUTE PROCEDURE catalogar_tabela (6607, 'itplcontabil0500', 'CFOP da Conta 0500');
EXECUTE PROCEDURE catalogar_tabela (6608, 'tpsped1400', 'Item 1400');
EXECUTE PROCEDURE catalogar_campo ('cdsped0460', 'Observação 0460');
EXECUTE PROCEDURE catalogar_campo ('nmsped0460', 'Observação');
EXECUTE PROCEDURE catalogar_campo ('cdplcontabil0500', 'Conta 0500');
EXECUTE PROCEDURE catalogar_campo ('dsconta', 'Conta');
