/* The seals of scales: the seal number, its status (1 for a new seal) and the
   service order in which it was used. */
CREATE TABLE lacrebalanca (
  cdempresa BIGINT NOT NULL,
  cdlacrebalanca VARCHAR(20) NOT NULL,
  cdstlacrebalanca INTEGER,
  cdordserv INTEGER,
  nuordserv INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_lacrebalanca PRIMARY KEY (cdempresa, cdlacrebalanca)
);
EXECUTE PROCEDURE catalogar_tabela (861, 'lacrebalanca', 'Lacre Balança');
EXECUTE PROCEDURE catalogar_campo ('cdlacrebalanca', 'Lacre');
EXECUTE PROCEDURE catalogar_campo ('cdstlacrebalanca', 'Status');
EXECUTE PROCEDURE catalogar_campo ('nuordserv', 'Nº OS');

/* The seals of scales' inspection stamps, as the seals above: the number, its
   status (1 for a new one) and the service order in which it was used. */
CREATE TABLE selobalanca (
  cdempresa BIGINT NOT NULL,
  cdselobalanca VARCHAR(20) NOT NULL,
  cdstselobalanca INTEGER,
  cdordserv INTEGER,
  nuordserv INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_selobalanca PRIMARY KEY (cdempresa, cdselobalanca)
);
EXECUTE PROCEDURE catalogar_tabela (865, 'selobalanca', 'Selo Balança');
EXECUTE PROCEDURE catalogar_campo ('cdselobalanca', 'Selo');
EXECUTE PROCEDURE catalogar_campo ('cdstselobalanca', 'Status');

/* The sales goals of a representative: a value for a date. */
CREATE TABLE representantemeta (
  cdempresa BIGINT NOT NULL,
  cdrepresentantemeta INTEGER NOT NULL,
  cdrepresentante INTEGER NOT NULL,
  dtmeta DATE,
  vlmeta NUMERIC(15, 2),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_representantemeta PRIMARY KEY (cdempresa, cdrepresentantemeta)
);
EXECUTE PROCEDURE catalogar_tabela (862, 'representantemeta', 'Meta do Representante');
EXECUTE PROCEDURE catalogar_campo ('dtmeta', 'Data');
EXECUTE PROCEDURE catalogar_campo ('vlmeta', 'Meta');

/* Answer lists: a name and its answer texts (the texts carry no company). */
CREATE TABLE listaresposta (
  cdempresa BIGINT NOT NULL,
  cdlistaresposta INTEGER NOT NULL,
  nmlistaresposta VARCHAR(100) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_listaresposta PRIMARY KEY (cdlistaresposta)
);
CREATE TABLE itlistaresposta (
  cditlistaresposta INTEGER NOT NULL,
  cdlistaresposta INTEGER NOT NULL,
  nmitlistaresposta VARCHAR(100),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itlistaresposta PRIMARY KEY (cditlistaresposta),
  CONSTRAINT fk_itlistaresposta_lista FOREIGN KEY (cdlistaresposta) REFERENCES listaresposta (cdlistaresposta)
    ON DELETE CASCADE
);
EXECUTE PROCEDURE catalogar_tabela (863, 'listaresposta', 'Lista de Resposta');
EXECUTE PROCEDURE catalogar_tabela (864, 'itlistaresposta', 'Resposta');
EXECUTE PROCEDURE catalogar_campo ('cdlistaresposta', 'Lista de Resposta');
EXECUTE PROCEDURE catalogar_campo ('nmlistaresposta', 'Lista de Resposta');
EXECUTE PROCEDURE catalogar_campo ('nmitlistaresposta', 'Resposta');
