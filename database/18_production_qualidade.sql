/* Quality: the chemical heats with the measured elements and the
   certificates issued from them for sales orders (with the production orders
   each covers), and the metrology records of measuring instruments. */

CREATE TABLE elementoquimico (
  cdempresa BIGINT NOT NULL,
  cdelementoquimico INTEGER NOT NULL,
  nmelementoquimico VARCHAR(100) COLLATE UNICODE_CI_AI,
  sgelementoquimico VARCHAR(3),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_elementoquimico PRIMARY KEY (cdempresa, cdelementoquimico)
);

CREATE TABLE corridaquimica (
  cdempresa BIGINT NOT NULL,
  cdcorridaquimica INTEGER NOT NULL,
  cdtpgradevalor INTEGER,
  dtemissao DATE,
  nucorridaquimica INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_corridaquimica PRIMARY KEY (cdempresa, cdcorridaquimica)
);
CREATE INDEX ix_corridaquimica_numero ON corridaquimica (cdempresa, nucorridaquimica);

CREATE TABLE itcorridaquimica (
  cdempresa BIGINT NOT NULL,
  cdcorridaquimica INTEGER NOT NULL,
  cdelementoquimico INTEGER NOT NULL,
  qtitem DOUBLE PRECISION,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itcorridaquimica PRIMARY KEY (cdempresa, cdcorridaquimica, cdelementoquimico)
);

CREATE TABLE certificadoqualidade (
  cdempresa BIGINT NOT NULL,
  cdcertificadoqualidade INTEGER NOT NULL,
  cdcorridaquimica INTEGER,
  cdpedido INTEGER,
  nupedido VARCHAR(30),
  dtemissao DATE,
  nuseguranca INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_certificadoqualidade PRIMARY KEY (cdempresa, cdcertificadoqualidade)
);
CREATE INDEX ix_certificadoqualidade_corrida ON certificadoqualidade (cdempresa, cdcorridaquimica);

CREATE TABLE certificadoordproducao (
  cdempresa BIGINT NOT NULL,
  cdcertificadoordproducao INTEGER NOT NULL,
  cdcertificadoqualidade INTEGER,
  cdordproducao INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_certificadoordproducao PRIMARY KEY (cdempresa, cdcertificadoordproducao)
);
CREATE INDEX ix_certificadoordproducao_cert ON certificadoordproducao (cdempresa, cdcertificadoqualidade);

CREATE TABLE stmetrologia (
  cdstmetrologia INTEGER NOT NULL,
  nmstmetrologia VARCHAR(100) NOT NULL,
  bonovo CHAR(1),
  boalterar CHAR(1),
  boexcluir CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_stmetrologia PRIMARY KEY (cdstmetrologia)
);

CREATE TABLE metrologia (
  cdempresa BIGINT NOT NULL,
  cdmetrologia INTEGER NOT NULL,
  dtemissao DATE,
  dtprevisao DATE,
  cdequipamento INTEGER,
  cdstmetrologia INTEGER,
  cdsetor INTEGER,
  cdfornecedor BIGINT,
  cdfuncionario INTEGER,
  dtultimamanutencao DATE,
  dtproximamanutencao DATE,
  dtmanutencaocorretiva DATE,
  cdperiodicidade INTEGER,
  nudiasfrequenciamanutencao INTEGER,
  qtcapacidadeinicial DOUBLE PRECISION,
  qtcapacidadefinal DOUBLE PRECISION,
  qtfaixautilizacaoinicial DOUBLE PRECISION,
  qtfaixautilizacaofinal DOUBLE PRECISION,
  qtlimiteerro DOUBLE PRECISION,
  dtultimacalibracao DATE,
  dtproximacalibracao DATE,
  nudiasfrequenciacalibracao INTEGER,
  dtcalibracao DATE,
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_metrologia PRIMARY KEY (cdempresa, cdmetrologia)
);

CREATE SEQUENCE nucorridaquimica_gen;

EXECUTE PROCEDURE catalogar_tabela (3750, 'corridaquimica', 'Corrida Química');
EXECUTE PROCEDURE catalogar_tabela (3751, 'itcorridaquimica', 'Elemento da Corrida Química');
EXECUTE PROCEDURE catalogar_tabela (3752, 'elementoquimico', 'Elemento Químico');
EXECUTE PROCEDURE catalogar_tabela (3753, 'certificadoqualidade', 'Certificado de Qualidade');
EXECUTE PROCEDURE catalogar_tabela (3754, 'certificadoordproducao', 'Ordem de Produção do Certificado');
EXECUTE PROCEDURE catalogar_tabela (3755, 'metrologia', 'Metrologia');
EXECUTE PROCEDURE catalogar_tabela (3756, 'stmetrologia', 'Status Metrologia');
EXECUTE PROCEDURE catalogar_campo ('cdelementoquimico', 'Elemento Químico');
EXECUTE PROCEDURE catalogar_campo ('nmelementoquimico', 'Elemento Químico');
EXECUTE PROCEDURE catalogar_campo ('sgelementoquimico', 'Símbolo');
EXECUTE PROCEDURE catalogar_campo ('cdstmetrologia', 'Status');
EXECUTE PROCEDURE catalogar_campo ('nmstmetrologia', 'Status');
