/* Human resources: the professionals (doctors and other specialists) a sales
   order names as its professional and its coordinating professional. Runs
   after 40_hr.sql. */

CREATE TABLE profissional (
  cdempresa BIGINT NOT NULL,
  cdprofissional INTEGER NOT NULL,
  nmprofissional VARCHAR(100) NOT NULL COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_profissional PRIMARY KEY (cdempresa, cdprofissional)
);

EXECUTE PROCEDURE catalogar_tabela (8006, 'profissional', 'Profissional');
EXECUTE PROCEDURE catalogar_campo ('cdprofissional', 'Profissional');
EXECUTE PROCEDURE catalogar_campo ('nmprofissional', 'Profissional');
