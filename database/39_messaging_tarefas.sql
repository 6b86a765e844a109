/* Tasks: the task with its follow-ups (forwardings), check list and actions
   (the time worked), the task lists, and their code tables; the record events
   (1 inclusion, 2 change) and the task notices of each sales-order type (pairs
   of an event and a task type). Runs after 39_messaging.sql. */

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
  cdtptarefa1 INTEGER,
  cdcliente BIGINT,
  cditcontcliente INTEGER,
  cdfuncionario INTEGER,
  cdlista INTEGER,
  cdprioridade INTEGER,
  cdprojeto INTEGER,
  cdgraudificuldade INTEGER,
  cdtpmotivotarefa INTEGER,
  dtemissao DATE,
  hremissao TIME,
  dtprevista DATE,
  hrestimada TIME,
  dttermino DATE,
  hrtermino TIME,
  nudias INTEGER,
  hrduracao TIME,
  qtduracao DOUBLE PRECISION,
  prexecucao DOUBLE PRECISION,
  dstag VARCHAR(20),
  dsobservacao BLOB SUB_TYPE TEXT,
  dssolucao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tarefa PRIMARY KEY (cdempresa, cdtarefa)
);
CREATE INDEX ix_tarefa_cliente ON tarefa (cdempresa, cdcliente, cdtptarefa);
CREATE INDEX ix_tarefa_funcionario ON tarefa (cdempresa, cdfuncionario);
CREATE INDEX ix_tarefa_lista ON tarefa (cdempresa, cdlista);

CREATE TABLE tarefaacompanhamento (
  cdempresa BIGINT NOT NULL,
  cdtarefaacompanhamento INTEGER NOT NULL,
  cdtarefa INTEGER NOT NULL,
  cdfuncionarioorigem INTEGER NOT NULL,
  cdfuncionario INTEGER,
  cdsetor INTEGER,
  boresolvido CHAR(1) NOT NULL,
  dtprevista DATE,
  hrestimada TIME,
  tstermino TIMESTAMP,
  dttermino DATE,
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tarefaacompanhamento PRIMARY KEY (cdempresa, cdtarefaacompanhamento)
);
CREATE INDEX ix_tarefaacomp_tarefa ON tarefaacompanhamento (cdempresa, cdtarefa);
CREATE INDEX ix_tarefaacomp_funcionario ON tarefaacompanhamento (cdempresa, cdfuncionario, boresolvido);

CREATE TABLE tarefachecklist (
  cdempresa BIGINT NOT NULL,
  cdtarefachecklist INTEGER NOT NULL,
  cdtarefa INTEGER NOT NULL,
  nusequencia INTEGER NOT NULL,
  dstarefachecklist VARCHAR(255) NOT NULL,
  boinicio CHAR(1) NOT NULL,
  tsinicio TIMESTAMP,
  boconclusao CHAR(1) NOT NULL,
  tsconclusao TIMESTAMP,
  qtduracao DOUBLE PRECISION,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tarefachecklist PRIMARY KEY (cdempresa, cdtarefachecklist)
);
CREATE INDEX ix_tarefachecklist_tarefa ON tarefachecklist (cdempresa, cdtarefa);

CREATE TABLE acao (
  cdempresa BIGINT NOT NULL,
  cdacao INTEGER NOT NULL,
  cdtarefa INTEGER NOT NULL,
  cdfuncionario INTEGER NOT NULL,
  dtemissao DATE NOT NULL,
  hrinicio TIME,
  hrfim TIME,
  hrduracao TIME,
  qtduracao DOUBLE PRECISION,
  dsobservacao VARCHAR(2000),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_acao PRIMARY KEY (cdempresa, cdacao)
);
CREATE INDEX ix_acao_tarefa ON acao (cdempresa, cdtarefa);
CREATE INDEX ix_acao_funcionario ON acao (cdempresa, cdfuncionario, dtemissao);

CREATE TABLE lista (
  cdempresa BIGINT NOT NULL,
  cdlista INTEGER NOT NULL,
  nmlista VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdstlista INTEGER,
  cdtplista INTEGER,
  cdtplista1 INTEGER,
  cdcliente BIGINT,
  cditcontcliente INTEGER,
  cdfuncionario INTEGER,
  cdprioridade INTEGER,
  cdgraudificuldade INTEGER,
  dtemissao DATE,
  hremissao TIME,
  dtprevista DATE,
  hrestimada TIME,
  dttermino DATE,
  hrtermino TIME,
  nudias INTEGER,
  hrduracao TIME,
  prexecucao DOUBLE PRECISION,
  dstag VARCHAR(20),
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_lista PRIMARY KEY (cdempresa, cdlista)
);

CREATE TABLE sttarefa (
  cdempresa BIGINT NOT NULL,
  cdsttarefa INTEGER NOT NULL,
  nmsttarefa VARCHAR(100) NOT NULL,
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
  CONSTRAINT pk_sttarefa PRIMARY KEY (cdempresa, cdsttarefa)
);

CREATE TABLE stlista (
  cdempresa BIGINT NOT NULL,
  cdstlista INTEGER NOT NULL,
  nmstlista VARCHAR(100) NOT NULL,
  nucor INTEGER,
  bonovo CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_stlista PRIMARY KEY (cdempresa, cdstlista)
);


CREATE TABLE tptarefa1 (
  cdempresa BIGINT NOT NULL,
  cdtptarefa1 INTEGER NOT NULL,
  nmtptarefa1 VARCHAR(100) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tptarefa1 PRIMARY KEY (cdempresa, cdtptarefa1)
);

CREATE TABLE tpmotivotarefa (
  cdempresa BIGINT NOT NULL,
  cdtpmotivotarefa INTEGER NOT NULL,
  nmtpmotivotarefa VARCHAR(100) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpmotivotarefa PRIMARY KEY (cdempresa, cdtpmotivotarefa)
);

CREATE TABLE tplista (
  cdempresa BIGINT NOT NULL,
  cdtplista INTEGER NOT NULL,
  nmtplista VARCHAR(100) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tplista PRIMARY KEY (cdempresa, cdtplista)
);

CREATE TABLE tplista1 (
  cdempresa BIGINT NOT NULL,
  cdtplista1 INTEGER NOT NULL,
  nmtplista1 VARCHAR(100) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tplista1 PRIMARY KEY (cdempresa, cdtplista1)
);

CREATE TABLE graudificuldade (
  cdempresa BIGINT NOT NULL,
  cdgraudificuldade INTEGER NOT NULL,
  nmgraudificuldade VARCHAR(100) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_graudificuldade PRIMARY KEY (cdempresa, cdgraudificuldade)
);

CREATE TABLE projeto (
  cdempresa BIGINT NOT NULL,
  cdprojeto INTEGER NOT NULL,
  nmprojeto VARCHAR(100) NOT NULL,
  cdcliente BIGINT,
  cditcontcliente INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_projeto PRIMARY KEY (cdempresa, cdprojeto)
);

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
EXECUTE PROCEDURE catalogar_tabela (7806, 'tarefaacompanhamento', 'Acompanhamento da Tarefa');
EXECUTE PROCEDURE catalogar_tabela (7807, 'tarefachecklist', 'Lista de Verificação da Tarefa');
EXECUTE PROCEDURE catalogar_tabela (7808, 'acao', 'Ação');
EXECUTE PROCEDURE catalogar_tabela (7809, 'lista', 'Lista');
EXECUTE PROCEDURE catalogar_tabela (7810, 'sttarefa', 'Status Tarefa');
EXECUTE PROCEDURE catalogar_tabela (7811, 'stlista', 'Status Lista');
EXECUTE PROCEDURE catalogar_tabela (7812, 'tptarefa1', 'Tipo 1 Tarefa');
EXECUTE PROCEDURE catalogar_tabela (7813, 'tpmotivotarefa', 'Motivo Tarefa');
EXECUTE PROCEDURE catalogar_tabela (7814, 'tplista', 'Tipo Lista');
EXECUTE PROCEDURE catalogar_tabela (7815, 'tplista1', 'Tipo 1 Lista');
EXECUTE PROCEDURE catalogar_tabela (7816, 'graudificuldade', 'Grau de Dificuldade');
EXECUTE PROCEDURE catalogar_tabela (7817, 'projeto', 'Projeto');
EXECUTE PROCEDURE catalogar_campo ('cdtarefa', 'Tarefa');
EXECUTE PROCEDURE catalogar_campo ('nmtarefa', 'Tarefa');
EXECUTE PROCEDURE catalogar_campo ('cdtptarefa', 'Tipo Tarefa');
EXECUTE PROCEDURE catalogar_campo ('nmtptarefa', 'Tipo Tarefa');
EXECUTE PROCEDURE catalogar_campo ('cdeventoregistro', 'Evento Registro');
EXECUTE PROCEDURE catalogar_campo ('nmeventoregistro', 'Evento Registro');
EXECUTE PROCEDURE catalogar_campo ('cdsttarefa', 'Status');
EXECUTE PROCEDURE catalogar_campo ('nmsttarefa', 'Status');
EXECUTE PROCEDURE catalogar_campo ('cdtptarefa1', 'Tipo 1');
EXECUTE PROCEDURE catalogar_campo ('nmtptarefa1', 'Tipo 1');
EXECUTE PROCEDURE catalogar_campo ('cdtpmotivotarefa', 'Motivo');
EXECUTE PROCEDURE catalogar_campo ('nmtpmotivotarefa', 'Motivo');
EXECUTE PROCEDURE catalogar_campo ('cdlista', 'Lista');
EXECUTE PROCEDURE catalogar_campo ('nmlista', 'Lista');
EXECUTE PROCEDURE catalogar_campo ('cdstlista', 'Status');
EXECUTE PROCEDURE catalogar_campo ('nmstlista', 'Status');
EXECUTE PROCEDURE catalogar_campo ('cdtplista', 'Tipo');
EXECUTE PROCEDURE catalogar_campo ('nmtplista', 'Tipo');
EXECUTE PROCEDURE catalogar_campo ('cdtplista1', 'Tipo 1');
EXECUTE PROCEDURE catalogar_campo ('nmtplista1', 'Tipo 1');
EXECUTE PROCEDURE catalogar_campo ('cdgraudificuldade', 'Grau');
EXECUTE PROCEDURE catalogar_campo ('nmgraudificuldade', 'Grau');
EXECUTE PROCEDURE catalogar_campo ('cdprojeto', 'Projeto');
EXECUTE PROCEDURE catalogar_campo ('nmprojeto', 'Projeto');
EXECUTE PROCEDURE catalogar_campo ('cdtarefaacompanhamento', 'Acompanhamento');
EXECUTE PROCEDURE catalogar_campo ('cdfuncionarioorigem', 'De Quem');
EXECUTE PROCEDURE catalogar_campo ('boresolvido', 'Ok?');
EXECUTE PROCEDURE catalogar_campo ('dstarefachecklist', 'Lista');
EXECUTE PROCEDURE catalogar_campo ('cdacao', 'Ação');
EXECUTE PROCEDURE catalogar_campo ('hrduracao', 'Duração');
EXECUTE PROCEDURE catalogar_campo ('qtduracao', 'Duração');
EXECUTE PROCEDURE catalogar_campo ('prexecucao', '% Execução');
