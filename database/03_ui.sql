/* Record forms, search dialogs and common dialogs: the per-user column layouts
   of the grid views. One row per user, form and grid view; the lists hold one
   line per column of the view when it was saved, separated by a carriage
   return alone: component names, widths, positions and shown ("S"/"N"). */

CREATE TABLE usuariogrid (
  cdusuariogrid INTEGER NOT NULL,
  cdusuario INTEGER NOT NULL,
  cdform INTEGER NOT NULL,
  nmgrid VARCHAR(100) NOT NULL,
  dsnome BLOB SUB_TYPE TEXT,
  dstamanho BLOB SUB_TYPE TEXT,
  dsindice BLOB SUB_TYPE TEXT,
  dsvisivel BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_usuariogrid PRIMARY KEY (cdusuariogrid),
  CONSTRAINT fk_usuariogrid_usuario FOREIGN KEY (cdusuario) REFERENCES usuario (cdusuario) ON DELETE CASCADE,
  CONSTRAINT fk_usuariogrid_form FOREIGN KEY (cdform) REFERENCES form (cdform) ON DELETE CASCADE
);
CREATE UNIQUE INDEX ix_usuariogrid_grade ON usuariogrid (cdusuario, cdform, nmgrid);

EXECUTE PROCEDURE catalogar_tabela (601, 'usuariogrid', 'Layout da Grade do Usuário');

EXECUTE PROCEDURE catalogar_campo ('cdusuariogrid', 'Código do Layout');
EXECUTE PROCEDURE catalogar_campo ('nmgrid', 'Grade');
EXECUTE PROCEDURE catalogar_campo ('dsnome', 'Colunas');
EXECUTE PROCEDURE catalogar_campo ('dstamanho', 'Larguras');
EXECUTE PROCEDURE catalogar_campo ('dsindice', 'Posições');
EXECUTE PROCEDURE catalogar_campo ('dsvisivel', 'Colunas Exibidas');

/* The company's code counters: one row per counter the company keeps, naming
   the database sequence behind it. The generic table editor shows each with
   the sequence's current value and lets the administrator restart it. */

CREATE TABLE empresagenerator (
  cdempresa BIGINT NOT NULL,
  cdempresagenerator INTEGER NOT NULL,
  nmempresagenerator VARCHAR(100),
  nmgenerator VARCHAR(31) NOT NULL,
  nugenerator BIGINT,
  nucontador BIGINT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_empresagenerator PRIMARY KEY (cdempresa, cdempresagenerator)
);

EXECUTE PROCEDURE catalogar_tabela (669, 'empresagenerator', 'Contadores');

EXECUTE PROCEDURE catalogar_campo ('cdempresagenerator', 'Código do Contador');
EXECUTE PROCEDURE catalogar_campo ('nmempresagenerator', 'Contador');
EXECUTE PROCEDURE catalogar_campo ('nmgenerator', 'Sequência');
EXECUTE PROCEDURE catalogar_campo ('nugenerator', 'Valor Inicial');
EXECUTE PROCEDURE catalogar_campo ('nucontador', 'Valor Atual');
