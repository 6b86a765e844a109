/* Service orders beside their records in 19_contracts.sql: the order
   statuses, the outside services bought for an order, the stays of an order
   in the workflow stages with their status, the stages that may come before
   and after a stage, the revision log, the entry and exit check-lists with
   their answers, and the annotation types of the internal notes. */

CREATE TABLE stordserv (
  cdempresa BIGINT NOT NULL,
  cdstordserv INTEGER NOT NULL,
  nmstordserv VARCHAR(100) COLLATE UNICODE_CI_AI,
  nucor INTEGER,
  bonovo CHAR(1),
  boalterar CHAR(1),
  boexcluir CHAR(1),
  bogerarinfo CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_stordserv PRIMARY KEY (cdempresa, cdstordserv)
);

CREATE TABLE itordservexterno (
  cdempresa BIGINT NOT NULL,
  cditordservexterno INTEGER NOT NULL,
  cdordserv INTEGER NOT NULL,
  cdunidade INTEGER,
  cdproduto INTEGER,
  cddigitado VARCHAR(30),
  vlunitario NUMERIC(18,4),
  qtitem DOUBLE PRECISION,
  vltotal NUMERIC(18,4),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itordservexterno PRIMARY KEY (cdempresa, cditordservexterno)
);
ALTER TABLE itordservexterno ADD CONSTRAINT fk_itordservexterno_ordserv FOREIGN KEY (cdempresa, cdordserv) REFERENCES ordserv (cdempresa, cdordserv) ON DELETE CASCADE ON UPDATE CASCADE;

CREATE TABLE stitetapa (
  cdstitetapa INTEGER NOT NULL,
  nmstitetapa VARCHAR(100),
  CONSTRAINT pk_stitetapa PRIMARY KEY (cdstitetapa)
);

CREATE TABLE itetapa (
  cdempresa BIGINT NOT NULL,
  cditetapa INTEGER NOT NULL,
  cdordserv INTEGER NOT NULL,
  cdetapa INTEGER,
  cdstitetapa INTEGER,
  cdfuncionario INTEGER,
  dtinicio DATE,
  hrinicio TIME,
  dtfinal DATE,
  hrfinal TIME,
  dtiniciofunc DATE,
  hriniciofunc TIME,
  dtfinalfunc DATE,
  hrfinalfunc TIME,
  dsobservacao BLOB SUB_TYPE TEXT,
  dssolucao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itetapa PRIMARY KEY (cdempresa, cditetapa)
);
CREATE INDEX ix_itetapa_ordserv ON itetapa (cdempresa, cdordserv);
CREATE INDEX ix_itetapa_etapa ON itetapa (cdempresa, cdetapa, dtfinal);
ALTER TABLE itetapa ADD CONSTRAINT fk_itetapa_ordserv FOREIGN KEY (cdempresa, cdordserv) REFERENCES ordserv (cdempresa, cdordserv) ON DELETE CASCADE ON UPDATE CASCADE;

CREATE TABLE etapaanterior (
  cdempresa BIGINT NOT NULL,
  cdetapaanterior INTEGER NOT NULL,
  cdetapa INTEGER NOT NULL,
  cdetapaant INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_etapaanterior PRIMARY KEY (cdempresa, cdetapaanterior)
);

CREATE TABLE etapaproxima (
  cdempresa BIGINT NOT NULL,
  cdetapaproxima INTEGER NOT NULL,
  cdetapa INTEGER NOT NULL,
  cdetapaprox INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_etapaproxima PRIMARY KEY (cdempresa, cdetapaproxima)
);

CREATE TABLE ordservrevisao (
  cdempresa BIGINT NOT NULL,
  cdordservrevisao INTEGER NOT NULL,
  cdordserv INTEGER NOT NULL,
  cdusuario INTEGER NOT NULL,
  cdcomputador INTEGER NOT NULL,
  tsrevisao TIMESTAMP NOT NULL,
  nurevisao INTEGER NOT NULL,
  dsrevisao BLOB SUB_TYPE TEXT NOT NULL,
  CONSTRAINT pk_ordservrevisao PRIMARY KEY (cdempresa, cdordservrevisao)
);
CREATE INDEX ix_ordservrevisao_ordserv ON ordservrevisao (cdempresa, cdordserv);

CREATE TABLE tprespostachecklist (
  cdempresa BIGINT NOT NULL,
  cdtprespostachecklist INTEGER NOT NULL,
  nmtprespostachecklist VARCHAR(100),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tprespostachecklist PRIMARY KEY (cdempresa, cdtprespostachecklist)
);

CREATE TABLE ordserventrada (
  cdempresa BIGINT NOT NULL,
  cdordserventrada INTEGER NOT NULL,
  cdordserv INTEGER NOT NULL,
  cdtpequipamentoentrada INTEGER,
  cdtprespostachecklist INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ordserventrada PRIMARY KEY (cdempresa, cdordserventrada)
);
CREATE INDEX ix_ordserventrada_ordserv ON ordserventrada (cdempresa, cdordserv);

CREATE TABLE ordservsaida (
  cdempresa BIGINT NOT NULL,
  cdordservsaida INTEGER NOT NULL,
  cdordserv INTEGER NOT NULL,
  cdtpequipamentosaida INTEGER,
  cdtprespostachecklist INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ordservsaida PRIMARY KEY (cdempresa, cdordservsaida)
);
CREATE INDEX ix_ordservsaida_ordserv ON ordservsaida (cdempresa, cdordserv);

CREATE TABLE tpanotacao (
  cdempresa BIGINT NOT NULL,
  cdtpanotacao INTEGER NOT NULL,
  nmtpanotacao VARCHAR(100),
  dslayout BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpanotacao PRIMARY KEY (cdempresa, cdtpanotacao)
);

/* The numbers shown to users of the orders. */
CREATE SEQUENCE nuordserv_gen;

EXECUTE PROCEDURE catalogar_tabela (3880, 'stordserv', 'Status da Ordem de Serviço');
EXECUTE PROCEDURE catalogar_tabela (3881, 'itordservexterno', 'Serviço de Terceiro da Ordem de Serviço');
EXECUTE PROCEDURE catalogar_tabela (3882, 'stitetapa', 'Status da Etapa da Ordem de Serviço');
EXECUTE PROCEDURE catalogar_tabela (3883, 'itetapa', 'Etapa da Ordem de Serviço');
EXECUTE PROCEDURE catalogar_tabela (3884, 'etapaanterior', 'Etapa Anterior');
EXECUTE PROCEDURE catalogar_tabela (3885, 'etapaproxima', 'Próxima Etapa');
EXECUTE PROCEDURE catalogar_tabela (3886, 'ordservrevisao', 'Revisão da Ordem de Serviço');
EXECUTE PROCEDURE catalogar_tabela (3887, 'tprespostachecklist', 'Resposta do Check List');
EXECUTE PROCEDURE catalogar_tabela (3888, 'ordserventrada', 'Check List de Entrada da Ordem de Serviço');
EXECUTE PROCEDURE catalogar_tabela (3889, 'ordservsaida', 'Check List de Saída da Ordem de Serviço');
EXECUTE PROCEDURE catalogar_tabela (3890, 'tpanotacao', 'Tipo de Anotação');
EXECUTE PROCEDURE catalogar_campo ('nmstordserv', 'Status');
EXECUTE PROCEDURE catalogar_campo ('cditetapa', 'Etapa da Ordem de Serviço');
EXECUTE PROCEDURE catalogar_campo ('cdstitetapa', 'Status da Etapa');
EXECUTE PROCEDURE catalogar_campo ('cdtprespostachecklist', 'Resposta');
EXECUTE PROCEDURE catalogar_campo ('nmtprespostachecklist', 'Resposta');
EXECUTE PROCEDURE catalogar_campo ('cdtpequipamentoentrada', 'Pergunta');
EXECUTE PROCEDURE catalogar_campo ('cdtpequipamentosaida', 'Pergunta');
EXECUTE PROCEDURE catalogar_campo ('cdtpanotacao', 'Tipo de Anotação');
EXECUTE PROCEDURE catalogar_campo ('nmtpanotacao', 'Tipo de Anotação');
EXECUTE PROCEDURE catalogar_campo ('dsrevisao', 'Alterações');
EXECUTE PROCEDURE catalogar_campo ('nurevisao', 'Revisão');
