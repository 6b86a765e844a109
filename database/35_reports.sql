/* Reports: the report definitions the system ships (report, shared by every
   company), the companies' own user reports attached to a record form
   (reportuser), and their statuses and types. */

CREATE TABLE streport (
  cdstreport INTEGER NOT NULL,
  nmstreport VARCHAR(100) NOT NULL,
  bonovo CHAR(1) DEFAULT 'S',
  boalterar CHAR(1) DEFAULT 'S',
  boexcluir CHAR(1) DEFAULT 'S',
  CONSTRAINT pk_streport PRIMARY KEY (cdstreport)
);

CREATE TABLE tpreport (
  cdtpreport INTEGER NOT NULL,
  nmtpreport VARCHAR(100) NOT NULL,
  CONSTRAINT pk_tpreport PRIMARY KEY (cdtpreport)
);

CREATE TABLE report (
  cdreport INTEGER NOT NULL,
  cdstreport INTEGER,
  cdtpreport INTEGER,
  cdform INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  nmreport VARCHAR(100),
  nusequenciamenu INTEGER,
  dsrelatorio BLOB SUB_TYPE TEXT,
  dsscript BLOB SUB_TYPE TEXT,
  dstitulo VARCHAR(250),
  dsopcoes BLOB SUB_TYPE TEXT,
  boimprimirdireto CHAR(1),
  nucopia INTEGER,
  CONSTRAINT pk_report PRIMARY KEY (cdreport),
  CONSTRAINT fk_report_streport FOREIGN KEY (cdstreport) REFERENCES streport (cdstreport),
  CONSTRAINT fk_report_tpreport FOREIGN KEY (cdtpreport) REFERENCES tpreport (cdtpreport),
  CONSTRAINT fk_report_form FOREIGN KEY (cdform) REFERENCES form (cdform)
);

CREATE TABLE reportuser (
  cdempresa BIGINT NOT NULL,
  cdreportuser INTEGER NOT NULL,
  cdstreport INTEGER,
  cdtpreport INTEGER,
  cdform INTEGER,
  nmreportuser VARCHAR(100),
  nusequenciamenu INTEGER,
  dsrelatorio BLOB SUB_TYPE TEXT,
  dsscript BLOB SUB_TYPE TEXT,
  dstitulo VARCHAR(250),
  dsopcoes BLOB SUB_TYPE TEXT,
  boimprimirdireto CHAR(1),
  nucopia INTEGER,
  boemail CHAR(1),
  boimprimir CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_reportuser PRIMARY KEY (cdempresa, cdreportuser),
  CONSTRAINT fk_reportuser_streport FOREIGN KEY (cdstreport) REFERENCES streport (cdstreport),
  CONSTRAINT fk_reportuser_tpreport FOREIGN KEY (cdtpreport) REFERENCES tpreport (cdtpreport),
  CONSTRAINT fk_reportuser_form FOREIGN KEY (cdform) REFERENCES form (cdform)
);
CREATE INDEX ix_reportuser_form ON reportuser (cdempresa, cdform);
/* The numbers of new definitions (shared by every company). */
CREATE SEQUENCE cdreport_gen;

/* A definition of either status may be changed (an inactive one is put back
   by its editor); a new one starts active. */
INSERT INTO streport (cdstreport, nmstreport, bonovo, boalterar, boexcluir) VALUES (1, 'ATIVO', 'S', 'S', 'S');
INSERT INTO streport (cdstreport, nmstreport, bonovo, boalterar, boexcluir) VALUES (2, 'INATIVO', 'N', 'S', 'S');

EXECUTE PROCEDURE catalogar_tabela (7000, 'report', 'Relatório');
EXECUTE PROCEDURE catalogar_tabela (7001, 'reportuser', 'Relatório do Usuário');
EXECUTE PROCEDURE catalogar_tabela (7002, 'streport', 'Status do Relatório');
EXECUTE PROCEDURE catalogar_tabela (7003, 'tpreport', 'Tipo de Relatório');
/* The statement the user-report editor reads its row with. */
UPDATE tabela SET dssql = 'SELECT * FROM REPORTUSER WHERE CDEMPRESA=:CDEMPRESA AND CDREPORTUSER=:CDREPORTUSER'
  WHERE nmtabela = 'REPORTUSER';
EXECUTE PROCEDURE catalogar_campo ('cdreport', 'Código');
EXECUTE PROCEDURE catalogar_campo ('nmreport', 'Nome');
EXECUTE PROCEDURE catalogar_campo ('cdreportuser', 'Código');
EXECUTE PROCEDURE catalogar_campo ('nmreportuser', 'Nome');
EXECUTE PROCEDURE catalogar_campo ('dsrelatorio', 'Comandos SQL');
EXECUTE PROCEDURE catalogar_campo ('dsscript', 'Modelo');
EXECUTE PROCEDURE catalogar_campo ('boimprimirdireto', 'Impressão');
EXECUTE PROCEDURE catalogar_campo ('nucopia', 'Cópias');
