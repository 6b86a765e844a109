/* Human resources: the professionals (doctors and other specialists) a sales
   order names as its professional and its coordinating professional. Runs
   after 40_hr.sql. */

CREATE TABLE profissional (
  cdempresa BIGINT NOT NULL,
  cdprofissional INTEGER NOT NULL,
  nmprofissional VARCHAR(100) NOT NULL COLLATE UNICODE_CI_AI,
  cdespecialidade INTEGER,
  dsendereco VARCHAR(100),
  dsnumero VARCHAR(10),
  dscomplemento VARCHAR(100),
  nmbairro VARCHAR(100),
  nucep VARCHAR(9),
  cduf INTEGER,
  cdmunicipio INTEGER,
  nufone1 VARCHAR(14),
  nufone2 VARCHAR(14),
  nufone3 VARCHAR(14),
  nufax VARCHAR(14),
  email VARCHAR(100),
  homepage VARCHAR(100),
  cdsexo CHAR(1),
  cdestcivil CHAR(1),
  dtnascimento DATE,
  nmconjuge VARCHAR(100),
  nmmae VARCHAR(100),
  nmpai VARCHAR(100),
  nuidentid VARCHAR(15),
  nucpf VARCHAR(15),
  nuregistro VARCHAR(30),
  dsobservacao BLOB SUB_TYPE TEXT,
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
