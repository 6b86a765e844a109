/* Messages and e-mail: the log of every e-mail the system sends and the e-mail
   events (templates) whose body the composer edits. */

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
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_eventoemail PRIMARY KEY (cdempresa, cdeventoemail)
);

EXECUTE PROCEDURE catalogar_tabela (7800, 'logemail', 'Log de E-mail');
EXECUTE PROCEDURE catalogar_tabela (7801, 'eventoemail', 'Evento Email');

EXECUTE PROCEDURE catalogar_campo ('cdlogemail', 'Código');
EXECUTE PROCEDURE catalogar_campo ('tsregistro', 'Registro');
EXECUTE PROCEDURE catalogar_campo ('dsdestinatario', 'Destinatário');
EXECUTE PROCEDURE catalogar_campo ('dscc', 'Cc');
EXECUTE PROCEDURE catalogar_campo ('dsanexo', 'Anexo');
EXECUTE PROCEDURE catalogar_campo ('cdeventoemail', 'Evento Email');
EXECUTE PROCEDURE catalogar_campo ('nmeventoemail', 'Evento Email');
EXECUTE PROCEDURE catalogar_campo ('emailcopia', 'E-mail Cópia');
