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
  cddigitado VARCHAR(60),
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

/* The tables an order's pages choose from: the accessories an equipment comes
   in with, the defects claimed or found, the places where a service is done
   and the warranties. */
CREATE TABLE acessorio (
  cdempresa BIGINT NOT NULL,
  cdacessorio INTEGER NOT NULL,
  nmacessorio VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_acessorio PRIMARY KEY (cdempresa, cdacessorio)
);

CREATE TABLE defeito (
  cdempresa BIGINT NOT NULL,
  cddefeito INTEGER NOT NULL,
  nmdefeito VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_defeito PRIMARY KEY (cdempresa, cddefeito)
);

CREATE TABLE localservico (
  cdempresa BIGINT NOT NULL,
  cdlocalservico INTEGER NOT NULL,
  nmlocalservico VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_localservico PRIMARY KEY (cdempresa, cdlocalservico)
);

CREATE TABLE garantia (
  cdempresa BIGINT NOT NULL,
  cdgarantia INTEGER NOT NULL,
  nmgarantia VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_garantia PRIMARY KEY (cdempresa, cdgarantia)
);

/* What came with the order: the accessories received (and how many), the
   defects the customer claimed and those found, and the order's further
   equipment. */
CREATE TABLE itacessorio (
  cdempresa BIGINT NOT NULL,
  cditacessorio INTEGER NOT NULL,
  cdordserv INTEGER NOT NULL,
  cdacessorio INTEGER NOT NULL,
  qtitem INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itacessorio PRIMARY KEY (cdempresa, cditacessorio)
);
CREATE INDEX ix_itacessorio_ordserv ON itacessorio (cdempresa, cdordserv);
ALTER TABLE itacessorio ADD CONSTRAINT fk_itacessorio_ordserv FOREIGN KEY (cdempresa, cdordserv) REFERENCES ordserv (cdempresa, cdordserv) ON DELETE CASCADE ON UPDATE CASCADE;

CREATE TABLE itdefapr (
  cdempresa BIGINT NOT NULL,
  cditdefapr INTEGER NOT NULL,
  cdordserv INTEGER NOT NULL,
  cddefeito INTEGER NOT NULL,
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itdefapr PRIMARY KEY (cdempresa, cditdefapr)
);
CREATE INDEX ix_itdefapr_ordserv ON itdefapr (cdempresa, cdordserv);
ALTER TABLE itdefapr ADD CONSTRAINT fk_itdefapr_ordserv FOREIGN KEY (cdempresa, cdordserv) REFERENCES ordserv (cdempresa, cdordserv) ON DELETE CASCADE ON UPDATE CASCADE;

CREATE TABLE itdefenc (
  cdempresa BIGINT NOT NULL,
  cditdefenc INTEGER NOT NULL,
  cdordserv INTEGER NOT NULL,
  cddefeito INTEGER NOT NULL,
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itdefenc PRIMARY KEY (cdempresa, cditdefenc)
);
CREATE INDEX ix_itdefenc_ordserv ON itdefenc (cdempresa, cdordserv);
ALTER TABLE itdefenc ADD CONSTRAINT fk_itdefenc_ordserv FOREIGN KEY (cdempresa, cdordserv) REFERENCES ordserv (cdempresa, cdordserv) ON DELETE CASCADE ON UPDATE CASCADE;

CREATE TABLE itequipamento (
  cdempresa BIGINT NOT NULL,
  cditequipamento INTEGER NOT NULL,
  cdordserv INTEGER NOT NULL,
  cdequipamento INTEGER NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itequipamento PRIMARY KEY (cdempresa, cditequipamento)
);
CREATE INDEX ix_itequipamento_ordserv ON itequipamento (cdempresa, cdordserv);
ALTER TABLE itequipamento ADD CONSTRAINT fk_itequipamento_ordserv FOREIGN KEY (cdempresa, cdordserv) REFERENCES ordserv (cdempresa, cdordserv) ON DELETE CASCADE ON UPDATE CASCADE;

/* The seals put on a scale by the order (numbers of the company's own seal
   tables, checked as they are typed) and the seals taken off it (whoever put
   them: the number as read on the scale). */
CREATE TABLE itlacrebalanca (
  cdempresa BIGINT NOT NULL,
  cditlacrebalanca INTEGER NOT NULL,
  cdordserv INTEGER NOT NULL,
  cdlacrebalanca VARCHAR(20) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itlacrebalanca PRIMARY KEY (cdempresa, cditlacrebalanca)
);
CREATE INDEX ix_itlacrebalanca_ordserv ON itlacrebalanca (cdempresa, cdordserv);
ALTER TABLE itlacrebalanca ADD CONSTRAINT fk_itlacrebalanca_ordserv FOREIGN KEY (cdempresa, cdordserv) REFERENCES ordserv (cdempresa, cdordserv) ON DELETE CASCADE ON UPDATE CASCADE;

CREATE TABLE itlacrebalancaretirado (
  cdempresa BIGINT NOT NULL,
  cditlacrebalancaretirado INTEGER NOT NULL,
  cdordserv INTEGER NOT NULL,
  nulacrebalanca VARCHAR(20) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itlacrebalancaretirado PRIMARY KEY (cdempresa, cditlacrebalancaretirado)
);
CREATE INDEX ix_itlacrebalancaretirado_os ON itlacrebalancaretirado (cdempresa, cdordserv);
ALTER TABLE itlacrebalancaretirado ADD CONSTRAINT fk_itlacrebalancaretirado_os FOREIGN KEY (cdempresa, cdordserv) REFERENCES ordserv (cdempresa, cdordserv) ON DELETE CASCADE ON UPDATE CASCADE;

CREATE TABLE itselobalanca (
  cdempresa BIGINT NOT NULL,
  cditselobalanca INTEGER NOT NULL,
  cdordserv INTEGER NOT NULL,
  cdselobalanca VARCHAR(20) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itselobalanca PRIMARY KEY (cdempresa, cditselobalanca)
);
CREATE INDEX ix_itselobalanca_ordserv ON itselobalanca (cdempresa, cdordserv);
ALTER TABLE itselobalanca ADD CONSTRAINT fk_itselobalanca_ordserv FOREIGN KEY (cdempresa, cdordserv) REFERENCES ordserv (cdempresa, cdordserv) ON DELETE CASCADE ON UPDATE CASCADE;

CREATE TABLE itselobalancaretirado (
  cdempresa BIGINT NOT NULL,
  cditselobalancaretirado INTEGER NOT NULL,
  cdordserv INTEGER NOT NULL,
  nuselobalanca VARCHAR(20) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itselobalancaretirado PRIMARY KEY (cdempresa, cditselobalancaretirado)
);
CREATE INDEX ix_itselobalancaretirado_os ON itselobalancaretirado (cdempresa, cdordserv);
ALTER TABLE itselobalancaretirado ADD CONSTRAINT fk_itselobalancaretirado_os FOREIGN KEY (cdempresa, cdordserv) REFERENCES ordserv (cdempresa, cdordserv) ON DELETE CASCADE ON UPDATE CASCADE;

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
EXECUTE PROCEDURE catalogar_tabela (3895, 'acessorio', 'Acessório');
EXECUTE PROCEDURE catalogar_tabela (3896, 'defeito', 'Defeito');
EXECUTE PROCEDURE catalogar_tabela (3897, 'localservico', 'Local Serviço');
EXECUTE PROCEDURE catalogar_tabela (3898, 'garantia', 'Garantia');
EXECUTE PROCEDURE catalogar_tabela (3899, 'itacessorio', 'Acessório da Ordem de Serviço');
EXECUTE PROCEDURE catalogar_tabela (3905, 'itdefapr', 'Defeito Reclamado da Ordem de Serviço');
EXECUTE PROCEDURE catalogar_tabela (3907, 'itdefenc', 'Defeito Encontrado da Ordem de Serviço');
EXECUTE PROCEDURE catalogar_tabela (3908, 'itequipamento', 'Equipamento da Ordem de Serviço');
EXECUTE PROCEDURE catalogar_tabela (3909, 'itlacrebalanca', 'Lacre Aplicado');
EXECUTE PROCEDURE catalogar_tabela (3910, 'itlacrebalancaretirado', 'Lacre Retirado');
EXECUTE PROCEDURE catalogar_tabela (3911, 'itselobalanca', 'Selo Aplicado');
EXECUTE PROCEDURE catalogar_tabela (3912, 'itselobalancaretirado', 'Selo Retirado');
EXECUTE PROCEDURE catalogar_campo ('cdacessorio', 'Acessório');
EXECUTE PROCEDURE catalogar_campo ('nmacessorio', 'Acessório');
EXECUTE PROCEDURE catalogar_campo ('cddefeito', 'Defeito');
EXECUTE PROCEDURE catalogar_campo ('nmdefeito', 'Defeito');
EXECUTE PROCEDURE catalogar_campo ('cdlocalservico', 'Local Serviço');
EXECUTE PROCEDURE catalogar_campo ('nmlocalservico', 'Local Serviço');
EXECUTE PROCEDURE catalogar_campo ('cdgarantia', 'Garantia');
EXECUTE PROCEDURE catalogar_campo ('nmgarantia', 'Garantia');
EXECUTE PROCEDURE catalogar_campo ('cditacessorio', 'Acessório da Ordem de Serviço');
EXECUTE PROCEDURE catalogar_campo ('cditdefapr', 'Defeito Reclamado');
EXECUTE PROCEDURE catalogar_campo ('cditdefenc', 'Defeito Encontrado');
EXECUTE PROCEDURE catalogar_campo ('cditequipamento', 'Equipamento da Ordem de Serviço');
EXECUTE PROCEDURE catalogar_campo ('cditlacrebalanca', 'Lacre Aplicado');
EXECUTE PROCEDURE catalogar_campo ('cditlacrebalancaretirado', 'Lacre Retirado');
EXECUTE PROCEDURE catalogar_campo ('nulacrebalanca', 'Lacre');
EXECUTE PROCEDURE catalogar_campo ('cditselobalanca', 'Selo Aplicado');
EXECUTE PROCEDURE catalogar_campo ('cditselobalancaretirado', 'Selo Retirado');
EXECUTE PROCEDURE catalogar_campo ('nuselobalanca', 'Selo');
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
