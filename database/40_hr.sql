/* Human resources: the minimum wages of a company, each in force from its
   start date. */

CREATE TABLE salariominimo (
  cdempresa BIGINT NOT NULL,
  cdsalariominimo INTEGER NOT NULL,
  dtemissao DATE NOT NULL,
  vlsalariominimo NUMERIC(15,2) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_salariominimo PRIMARY KEY (cdempresa, cdsalariominimo)
);

EXECUTE PROCEDURE catalogar_tabela (8000, 'salariominimo', 'Salário Mínimo');
EXECUTE PROCEDURE catalogar_campo ('cdsalariominimo', 'Código');
EXECUTE PROCEDURE catalogar_campo ('vlsalariominimo', 'Salário Mínimo');
EXECUTE PROCEDURE catalogar_campo ('dtemissao', 'Emissão');

/* The code tables of the employee record: function, sector, shift, schooling
   and workplace. */

CREATE TABLE funcao (
  cdempresa BIGINT NOT NULL,
  cdfuncao INTEGER NOT NULL,
  nmfuncao VARCHAR(100) NOT NULL,
  boapontamento CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_funcao PRIMARY KEY (cdempresa, cdfuncao)
);

CREATE TABLE setor (
  cdempresa BIGINT NOT NULL,
  cdsetor INTEGER NOT NULL,
  nmsetor VARCHAR(100) NOT NULL,
  sgsetor VARCHAR(20),
  cdcntcusto INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_setor PRIMARY KEY (cdempresa, cdsetor)
);

CREATE TABLE turno (
  cdempresa BIGINT NOT NULL,
  cdturno INTEGER NOT NULL,
  nmturno VARCHAR(100) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_turno PRIMARY KEY (cdempresa, cdturno)
);

CREATE TABLE escolaridade (
  cdempresa BIGINT NOT NULL,
  cdescolaridade INTEGER NOT NULL,
  nmescolaridade VARCHAR(100) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_escolaridade PRIMARY KEY (cdempresa, cdescolaridade)
);

CREATE TABLE localtrabalho (
  cdempresa BIGINT NOT NULL,
  cdlocaltrabalho INTEGER NOT NULL,
  nmlocaltrabalho VARCHAR(100) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_localtrabalho PRIMARY KEY (cdempresa, cdlocaltrabalho)
);

EXECUTE PROCEDURE catalogar_tabela (8001, 'funcao', 'Função');
EXECUTE PROCEDURE catalogar_tabela (8002, 'setor', 'Setor');
EXECUTE PROCEDURE catalogar_tabela (8003, 'turno', 'Turno');
EXECUTE PROCEDURE catalogar_tabela (8004, 'escolaridade', 'Escolaridade');
EXECUTE PROCEDURE catalogar_tabela (8005, 'localtrabalho', 'Local Trabalho');
EXECUTE PROCEDURE catalogar_campo ('cdfuncao', 'Função');
EXECUTE PROCEDURE catalogar_campo ('nmfuncao', 'Função');
EXECUTE PROCEDURE catalogar_campo ('cdsetor', 'Setor');
EXECUTE PROCEDURE catalogar_campo ('nmsetor', 'Setor');
EXECUTE PROCEDURE catalogar_campo ('cdturno', 'Turno');
EXECUTE PROCEDURE catalogar_campo ('nmturno', 'Turno');
EXECUTE PROCEDURE catalogar_campo ('cdescolaridade', 'Escolaridade');
EXECUTE PROCEDURE catalogar_campo ('nmescolaridade', 'Escolaridade');
EXECUTE PROCEDURE catalogar_campo ('cdlocaltrabalho', 'Local Trabalho');
EXECUTE PROCEDURE catalogar_campo ('nmlocaltrabalho', 'Local Trabalho');
