/* Tasks, as far as the task notices of a record type use them: the task with
   its customer, type, creator and issue date, the task types, the record
   events (1 inclusion, 2 change) and the notices of each sales-order type
   (pairs of an event and a task type). Runs after 39_messaging.sql. */

CREATE TABLE tptarefa (
  cdempresa BIGINT NOT NULL,
  cdtptarefa INTEGER NOT NULL,
  nmtptarefa VARCHAR(100) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tptarefa PRIMARY KEY (cdempresa, cdtptarefa)
);

CREATE TABLE tarefa (
  cdempresa BIGINT NOT NULL,
  cdtarefa INTEGER NOT NULL,
  nmtarefa VARCHAR(2000),
  cdsttarefa INTEGER,
  cdtptarefa INTEGER,
  cdcliente BIGINT,
  cdfuncionario INTEGER,
  dtemissao DATE,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tarefa PRIMARY KEY (cdempresa, cdtarefa)
);
CREATE INDEX ix_tarefa_cliente ON tarefa (cdempresa, cdcliente, cdtptarefa);

CREATE TABLE eventoregistro (
  cdeventoregistro INTEGER NOT NULL,
  nmeventoregistro VARCHAR(100) NOT NULL,
  CONSTRAINT pk_eventoregistro PRIMARY KEY (cdeventoregistro)
);
INSERT INTO eventoregistro VALUES (1, 'Inclusão');
INSERT INTO eventoregistro VALUES (2, 'Alteração');

CREATE TABLE tppedidotarefa (
  cdempresa BIGINT NOT NULL,
  cdtppedidotarefa INTEGER NOT NULL,
  cdtppedido INTEGER NOT NULL,
  cdeventoregistro INTEGER,
  cdtptarefa INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tppedidotarefa PRIMARY KEY (cdempresa, cdtppedidotarefa)
);
CREATE INDEX ix_tppedidotarefa_tipo ON tppedidotarefa (cdtppedido, cdeventoregistro);

EXECUTE PROCEDURE catalogar_tabela (7802, 'tarefa', 'Tarefa');
EXECUTE PROCEDURE catalogar_tabela (7803, 'tptarefa', 'Tipo de Tarefa');
EXECUTE PROCEDURE catalogar_tabela (7804, 'eventoregistro', 'Evento Registro');
EXECUTE PROCEDURE catalogar_tabela (7805, 'tppedidotarefa', 'Aviso de Tarefa do Tipo de Pedido');
EXECUTE PROCEDURE catalogar_campo ('cdtarefa', 'Tarefa');
EXECUTE PROCEDURE catalogar_campo ('nmtarefa', 'Tarefa');
EXECUTE PROCEDURE catalogar_campo ('cdtptarefa', 'Tipo Tarefa');
EXECUTE PROCEDURE catalogar_campo ('nmtptarefa', 'Tipo Tarefa');
EXECUTE PROCEDURE catalogar_campo ('cdeventoregistro', 'Evento Registro');
EXECUTE PROCEDURE catalogar_campo ('nmeventoregistro', 'Evento Registro');
