/* Master data, persons: the patients of a customer (clinics and occupational
   health) with their statuses. A patient belongs to a customer or to one of
   its branches; the sales order names the patient and, once issued, writes
   its dismissal date, status, profession and sector. Runs after
   04_masterdata_pessoas.sql. */

CREATE TABLE stpaciente (
  cdempresa BIGINT NOT NULL,
  cdstpaciente INTEGER NOT NULL,
  nmstpaciente VARCHAR(100) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_stpaciente PRIMARY KEY (cdempresa, cdstpaciente)
);

CREATE TABLE paciente (
  cdempresa BIGINT NOT NULL,
  cdpaciente INTEGER NOT NULL,
  nmpaciente VARCHAR(100) NOT NULL COLLATE UNICODE_CI_AI,
  cdcliente BIGINT,
  cdclientefilial BIGINT,
  cdstpaciente INTEGER,
  dtdemissao DATE,
  cdprofissao INTEGER,
  cdsetor INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_paciente PRIMARY KEY (cdempresa, cdpaciente)
);
CREATE INDEX ix_paciente_cliente ON paciente (cdempresa, cdcliente);

EXECUTE PROCEDURE catalogar_tabela (940, 'paciente', 'Paciente');
EXECUTE PROCEDURE catalogar_tabela (941, 'stpaciente', 'Status do Paciente');
EXECUTE PROCEDURE catalogar_campo ('cdpaciente', 'Paciente');
EXECUTE PROCEDURE catalogar_campo ('nmpaciente', 'Paciente');
EXECUTE PROCEDURE catalogar_campo ('cdstpaciente', 'Status do Paciente');
EXECUTE PROCEDURE catalogar_campo ('nmstpaciente', 'Status do Paciente');
