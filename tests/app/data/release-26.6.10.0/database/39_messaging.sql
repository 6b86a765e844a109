/* Messages and e-mail: the log of every e-mail the system sends, the e-mail
   events (templates) whose body the composer edits, each company's account for
   events, the internal messages with one delivery per recipient, and the
   notices addressed to users and groups. */

CREATE TABLE logemail (
  cdempresa BIGINT NOT NULL,
  cdlogemail INTEGER NOT NULL,
  cdusuario INTEGER,
  cdcomputador INTEGER,
  cdtarefa INTEGER,
  tsregistro TIMESTAMP,
  dsmensagem BLOB SUB_TYPE TEXT,
  dsdestinatario BLOB SUB_TYPE TEXT,
  dscc BLOB SUB_TYPE TEXT,
  dstitulo VARCHAR(250),
  dsanexo BLOB SUB_TYPE TEXT,
  CONSTRAINT pk_logemail PRIMARY KEY (cdempresa, cdlogemail)
);
CREATE INDEX ix_logemail_tarefa ON logemail (cdempresa, cdtarefa);

CREATE TABLE eventoemail (
  cdempresa BIGINT NOT NULL,
  cdeventoemail INTEGER NOT NULL,
  nmeventoemail VARCHAR(100),
  cdreport INTEGER,
  cdreportuser INTEGER,
  cdform INTEGER,
  dsdestinatario VARCHAR(250),
  emailcopia VARCHAR(250),
  dstitulo VARCHAR(250),
  dsassunto BLOB SUB_TYPE TEXT,
  dssql BLOB SUB_TYPE TEXT,
  dswhere VARCHAR(250),
  boenviarsilenciosamente CHAR(1),
  boexecutarsql CHAR(1),
  boservico CHAR(1),
  cdtptemporizador INTEGER,
  hrevento TIME,
  cddia INTEGER,
  nudia INTEGER,
  dspath VARCHAR(250),
  cdtpdatainicial INTEGER,
  dtinicial DATE,
  cdtpdatafinal INTEGER,
  dtfinal DATE,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_eventoemail PRIMARY KEY (cdempresa, cdeventoemail)
);

CREATE TABLE empresaemailevento (
  cdempresa BIGINT NOT NULL,
  tpenvio INTEGER,
  smtphost VARCHAR(100),
  smtpport VARCHAR(20),
  smtpuser VARCHAR(100),
  smtppass VARCHAR(500),
  bossl CHAR(1),
  dspath VARCHAR(250),
  CONSTRAINT pk_empresaemailevento PRIMARY KEY (cdempresa)
);

/* The kinds of schedule, the weekdays and the date kinds of an event's
   schedule. */
CREATE TABLE tptemporizador (
  cdtptemporizador INTEGER NOT NULL,
  nmtptemporizador VARCHAR(100) NOT NULL,
  CONSTRAINT pk_tptemporizador PRIMARY KEY (cdtptemporizador)
);
INSERT INTO tptemporizador VALUES (1, 'Diário');
INSERT INTO tptemporizador VALUES (2, 'Semanal');
INSERT INTO tptemporizador VALUES (3, 'Mensal');

CREATE TABLE dia (
  cddia INTEGER NOT NULL,
  nmdia VARCHAR(100) NOT NULL,
  CONSTRAINT pk_dia PRIMARY KEY (cddia)
);
INSERT INTO dia VALUES (1, 'Domingo');
INSERT INTO dia VALUES (2, 'Segunda-feira');
INSERT INTO dia VALUES (3, 'Terça-feira');
INSERT INTO dia VALUES (4, 'Quarta-feira');
INSERT INTO dia VALUES (5, 'Quinta-feira');
INSERT INTO dia VALUES (6, 'Sexta-feira');
INSERT INTO dia VALUES (7, 'Sábado');

CREATE TABLE tpdata (
  cdtpdata INTEGER NOT NULL,
  nmtpdata VARCHAR(100) NOT NULL,
  CONSTRAINT pk_tpdata PRIMARY KEY (cdtpdata)
);
INSERT INTO tpdata VALUES (1, 'Data Fixa');
INSERT INTO tpdata VALUES (2, 'Dia Atual');
INSERT INTO tpdata VALUES (3, 'Primeiro Dia do Mês');
INSERT INTO tpdata VALUES (4, 'Último Dia do Mês');

/* Internal messages: the message and one delivery per recipient, whose state
   (1 new, 2 read, 3 deleted) is the recipient's own. */
CREATE TABLE mensagem (
  cdempresa BIGINT NOT NULL,
  cdmensagem INTEGER NOT NULL,
  cdusuario INTEGER,
  nmmensagem VARCHAR(250),
  dsmensagem BLOB SUB_TYPE TEXT,
  dtenvio DATE,
  hrenvio TIME,
  cdstmensagem INTEGER,
  cdordcompra INTEGER,
  cdsolicitacao INTEGER,
  cdpedidomaterial INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_mensagem PRIMARY KEY (cdempresa, cdmensagem)
);
CREATE INDEX ix_mensagem_ordcompra ON mensagem (cdempresa, cdordcompra);

CREATE TABLE stlink (
  cdstlink INTEGER NOT NULL,
  nmstlink VARCHAR(100) NOT NULL,
  inbox CHAR(1),
  CONSTRAINT pk_stlink PRIMARY KEY (cdstlink)
);
INSERT INTO stlink VALUES (1, 'Nova', 'S');
INSERT INTO stlink VALUES (2, 'Lida', 'S');
INSERT INTO stlink VALUES (3, 'Excluída', 'N');

CREATE TABLE link (
  cdempresa BIGINT NOT NULL,
  cdlink INTEGER NOT NULL,
  cdmensagem INTEGER NOT NULL,
  cdusuario INTEGER NOT NULL,
  cdstlink INTEGER NOT NULL,
  dtabertura DATE,
  hrabertura TIME,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_link PRIMARY KEY (cdempresa, cdlink)
);
CREATE INDEX ix_link_usuario ON link (cdempresa, cdusuario, cdstlink);
CREATE INDEX ix_link_mensagem ON link (cdempresa, cdmensagem);

/* Message templates of the system's notices, read by their fixed codes: a
   title and a body with placeholders such as "<cdordcompra>". */
CREATE TABLE mensagempadrao (
  cdmensagempadrao INTEGER NOT NULL,
  nmmensagempadrao VARCHAR(250) NOT NULL,
  dsobservacao BLOB SUB_TYPE TEXT NOT NULL,
  CONSTRAINT pk_mensagempadrao PRIMARY KEY (cdmensagempadrao)
);

/* Notices: a named notice of a type with the users and the groups it is
   addressed to. */
CREATE TABLE tpaviso (
  cdempresa BIGINT NOT NULL,
  cdtpaviso INTEGER NOT NULL,
  nmtpaviso VARCHAR(100) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpaviso PRIMARY KEY (cdempresa, cdtpaviso)
);

CREATE TABLE aviso (
  cdempresa BIGINT NOT NULL,
  cdaviso INTEGER NOT NULL,
  nmaviso VARCHAR(100) NOT NULL,
  cdtpaviso INTEGER NOT NULL,
  cdusuarioi INTEGER NOT NULL,
  cdusuarioa INTEGER NOT NULL,
  cdcomputadori INTEGER NOT NULL,
  cdcomputadora INTEGER NOT NULL,
  tsinclusao TIMESTAMP NOT NULL,
  tsalteracao TIMESTAMP NOT NULL,
  CONSTRAINT pk_aviso PRIMARY KEY (cdempresa, cdaviso)
);

CREATE TABLE avisousuario (
  cdempresa BIGINT NOT NULL,
  cdavisousuario INTEGER NOT NULL,
  cdaviso INTEGER NOT NULL,
  cdusuario INTEGER NOT NULL,
  cdusuarioi INTEGER NOT NULL,
  cdusuarioa INTEGER NOT NULL,
  cdcomputadori INTEGER NOT NULL,
  cdcomputadora INTEGER NOT NULL,
  tsinclusao TIMESTAMP NOT NULL,
  tsalteracao TIMESTAMP NOT NULL,
  CONSTRAINT pk_avisousuario PRIMARY KEY (cdempresa, cdavisousuario)
);
CREATE INDEX ix_avisousuario_aviso ON avisousuario (cdempresa, cdaviso);

CREATE TABLE avisogrupos (
  cdempresa BIGINT NOT NULL,
  cdavisogrupos INTEGER NOT NULL,
  cdaviso INTEGER NOT NULL,
  cdgrupos INTEGER NOT NULL,
  cdusuarioi INTEGER NOT NULL,
  cdusuarioa INTEGER NOT NULL,
  cdcomputadori INTEGER NOT NULL,
  cdcomputadora INTEGER NOT NULL,
  tsinclusao TIMESTAMP NOT NULL,
  tsalteracao TIMESTAMP NOT NULL,
  CONSTRAINT pk_avisogrupos PRIMARY KEY (cdempresa, cdavisogrupos)
);
CREATE INDEX ix_avisogrupos_aviso ON avisogrupos (cdempresa, cdaviso);

EXECUTE PROCEDURE catalogar_tabela (7800, 'logemail', 'Log de E-mail');
EXECUTE PROCEDURE catalogar_tabela (7801, 'eventoemail', 'Evento Email');
EXECUTE PROCEDURE catalogar_tabela (7820, 'empresaemailevento', 'Configuração E-mail de Evento');
EXECUTE PROCEDURE catalogar_tabela (7821, 'tptemporizador', 'Temporizador');
EXECUTE PROCEDURE catalogar_tabela (7822, 'dia', 'Dia da Semana');
EXECUTE PROCEDURE catalogar_tabela (7823, 'tpdata', 'Tipo Data');
EXECUTE PROCEDURE catalogar_tabela (7824, 'mensagem', 'Mensagem');
EXECUTE PROCEDURE catalogar_tabela (7825, 'stlink', 'Status da Mensagem');
EXECUTE PROCEDURE catalogar_tabela (7826, 'link', 'Destinatário da Mensagem');
EXECUTE PROCEDURE catalogar_tabela (7827, 'tpaviso', 'Tipo Aviso');
EXECUTE PROCEDURE catalogar_tabela (7828, 'aviso', 'Aviso');
EXECUTE PROCEDURE catalogar_tabela (7829, 'avisousuario', 'Usuário do Aviso');
EXECUTE PROCEDURE catalogar_tabela (7830, 'avisogrupos', 'Grupo do Aviso');
EXECUTE PROCEDURE catalogar_tabela (7831, 'mensagempadrao', 'Mensagem Padrão');

EXECUTE PROCEDURE catalogar_campo ('cdlogemail', 'Código');
EXECUTE PROCEDURE catalogar_campo ('tsregistro', 'Registro');
EXECUTE PROCEDURE catalogar_campo ('dsdestinatario', 'Destinatário');
EXECUTE PROCEDURE catalogar_campo ('dscc', 'Cc');
EXECUTE PROCEDURE catalogar_campo ('dsanexo', 'Anexo');
EXECUTE PROCEDURE catalogar_campo ('cdeventoemail', 'Evento Email');
EXECUTE PROCEDURE catalogar_campo ('nmeventoemail', 'Evento Email');
EXECUTE PROCEDURE catalogar_campo ('emailcopia', 'E-mail Cópia');
EXECUTE PROCEDURE catalogar_campo ('cdmensagem', 'Mensagem');
EXECUTE PROCEDURE catalogar_campo ('nmmensagem', 'Mensagem');
EXECUTE PROCEDURE catalogar_campo ('cdaviso', 'Aviso');
EXECUTE PROCEDURE catalogar_campo ('nmaviso', 'Nome');
EXECUTE PROCEDURE catalogar_campo ('cdtpaviso', 'Tipo Aviso');
EXECUTE PROCEDURE catalogar_campo ('nmtpaviso', 'Tipo Aviso');
EXECUTE PROCEDURE catalogar_campo ('cdtptemporizador', 'Temporizador');
EXECUTE PROCEDURE catalogar_campo ('nmtptemporizador', 'Temporizador');
EXECUTE PROCEDURE catalogar_campo ('cddia', 'Dia da Semana');
EXECUTE PROCEDURE catalogar_campo ('nmdia', 'Dia da Semana');
EXECUTE PROCEDURE catalogar_campo ('cdtpdata', 'Tipo Data');
EXECUTE PROCEDURE catalogar_campo ('nmtpdata', 'Tipo Data');
