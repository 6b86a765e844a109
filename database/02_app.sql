/* Session, users and rights: users, groups, applications, roles, component
   rights, the workstations, the login log and the parameter record. */

CREATE TABLE usuario (
  cdusuario INTEGER NOT NULL,
  cdempresaconta BIGINT,
  cdconta INTEGER,
  cdempresa BIGINT,
  usulogin VARCHAR(50) NOT NULL,
  ususenha VARCHAR(250),
  usustatus CHAR(1) DEFAULT 'A',
  nmusuario VARCHAR(100),
  tppermissao CHAR(1),
  bocancelamento CHAR(1) DEFAULT 'N',
  email VARCHAR(250),
  emailsenha VARCHAR(500),
  emailpadraotarefa VARCHAR(250),
  dtsenha DATE,
  qtsenhaerrada INTEGER DEFAULT 0,
  borecalculoretroativo CHAR(1) DEFAULT 'N',
  CONSTRAINT pk_usuario PRIMARY KEY (cdusuario)
);
CREATE UNIQUE INDEX ix_usuario_usulogin ON usuario (usulogin);

CREATE TABLE grupos (
  cdgrupos INTEGER NOT NULL,
  nmgrupos VARCHAR(100),
  CONSTRAINT pk_grupos PRIMARY KEY (cdgrupos)
);

CREATE TABLE grpusu (
  cdusuario INTEGER NOT NULL,
  cdgrupos INTEGER NOT NULL,
  CONSTRAINT pk_grpusu PRIMARY KEY (cdusuario, cdgrupos),
  CONSTRAINT fk_grpusu_usuario FOREIGN KEY (cdusuario) REFERENCES usuario (cdusuario) ON DELETE CASCADE,
  CONSTRAINT fk_grpusu_grupos FOREIGN KEY (cdgrupos) REFERENCES grupos (cdgrupos) ON DELETE CASCADE
);

CREATE TABLE aplicacao (
  cdaplicacao INTEGER NOT NULL,
  aplexe VARCHAR(100),
  boexibirusuariologin CHAR(1) DEFAULT 'S',
  CONSTRAINT pk_aplicacao PRIMARY KEY (cdaplicacao)
);

CREATE TABLE aplusu (
  cdusuario INTEGER NOT NULL,
  cdaplicacao INTEGER NOT NULL,
  CONSTRAINT pk_aplusu PRIMARY KEY (cdusuario, cdaplicacao),
  CONSTRAINT fk_aplusu_usuario FOREIGN KEY (cdusuario) REFERENCES usuario (cdusuario) ON DELETE CASCADE,
  CONSTRAINT fk_aplusu_aplicacao FOREIGN KEY (cdaplicacao) REFERENCES aplicacao (cdaplicacao) ON DELETE CASCADE
);

CREATE TABLE aplgr (
  cdaplicacao INTEGER NOT NULL,
  cdgrupos INTEGER NOT NULL,
  CONSTRAINT pk_aplgr PRIMARY KEY (cdaplicacao, cdgrupos),
  CONSTRAINT fk_aplgr_aplicacao FOREIGN KEY (cdaplicacao) REFERENCES aplicacao (cdaplicacao) ON DELETE CASCADE,
  CONSTRAINT fk_aplgr_grupos FOREIGN KEY (cdgrupos) REFERENCES grupos (cdgrupos) ON DELETE CASCADE
);

CREATE SEQUENCE cdgrupos_gen;

CREATE TABLE papel (
  cdpapel INTEGER NOT NULL,
  cdaplicacao INTEGER,
  nmpapel VARCHAR(100),
  paptipo CHAR(1),
  CONSTRAINT pk_papel PRIMARY KEY (cdpapel),
  CONSTRAINT fk_papel_aplicacao FOREIGN KEY (cdaplicacao) REFERENCES aplicacao (cdaplicacao) ON DELETE CASCADE
);

CREATE SEQUENCE cdpapel_gen;

CREATE TABLE usupapel (
  cdpapel INTEGER NOT NULL,
  cdusuario INTEGER NOT NULL,
  CONSTRAINT pk_usupapel PRIMARY KEY (cdpapel, cdusuario),
  CONSTRAINT fk_usupapel_papel FOREIGN KEY (cdpapel) REFERENCES papel (cdpapel) ON DELETE CASCADE,
  CONSTRAINT fk_usupapel_usuario FOREIGN KEY (cdusuario) REFERENCES usuario (cdusuario) ON DELETE CASCADE
);

CREATE TABLE grppapel (
  cdpapel INTEGER NOT NULL,
  cdgrupos INTEGER NOT NULL,
  CONSTRAINT pk_grppapel PRIMARY KEY (cdpapel, cdgrupos),
  CONSTRAINT fk_grppapel_papel FOREIGN KEY (cdpapel) REFERENCES papel (cdpapel) ON DELETE CASCADE,
  CONSTRAINT fk_grppapel_grupos FOREIGN KEY (cdgrupos) REFERENCES grupos (cdgrupos) ON DELETE CASCADE
);

CREATE TABLE comreg (
  comcod INTEGER NOT NULL,
  cdaplicacao INTEGER,
  comform VARCHAR(100),
  comnome VARCHAR(100),
  comdesc VARCHAR(250),
  CONSTRAINT pk_comreg PRIMARY KEY (comcod),
  CONSTRAINT fk_comreg_aplicacao FOREIGN KEY (cdaplicacao) REFERENCES aplicacao (cdaplicacao) ON DELETE CASCADE
);
CREATE SEQUENCE comcod_gen;

CREATE TABLE comatrib (
  comcod INTEGER NOT NULL,
  cdpapel INTEGER NOT NULL,
  comenabled CHAR(1) DEFAULT 'S',
  comvisible CHAR(1) DEFAULT 'S',
  comexceto CHAR(1),
  comatributo VARCHAR(100),
  comopt VARCHAR(100),
  CONSTRAINT pk_comatrib PRIMARY KEY (comcod, cdpapel),
  CONSTRAINT fk_comatrib_comreg FOREIGN KEY (comcod) REFERENCES comreg (comcod) ON DELETE CASCADE,
  CONSTRAINT fk_comatrib_papel FOREIGN KEY (cdpapel) REFERENCES papel (cdpapel) ON DELETE CASCADE
);

CREATE TABLE usuarioempresa (
  cdusuario INTEGER NOT NULL,
  cdempresa BIGINT NOT NULL,
  dsskin VARCHAR(100) NOT NULL,
  CONSTRAINT pk_usuarioempresa PRIMARY KEY (cdusuario, cdempresa),
  CONSTRAINT fk_usuarioempresa_usuario FOREIGN KEY (cdusuario) REFERENCES usuario (cdusuario) ON DELETE CASCADE
);

CREATE TABLE usuarioversao (
  cdusuario INTEGER NOT NULL,
  cdversao INTEGER NOT NULL,
  CONSTRAINT pk_usuarioversao PRIMARY KEY (cdusuario, cdversao),
  CONSTRAINT fk_usuarioversao_usuario FOREIGN KEY (cdusuario) REFERENCES usuario (cdusuario) ON DELETE CASCADE
);

CREATE TABLE computador (
  cdcomputador INTEGER NOT NULL,
  cdusuario INTEGER,
  nmcomputador VARCHAR(100) NOT NULL,
  nmporta VARCHAR(20),
  CONSTRAINT pk_computador PRIMARY KEY (cdcomputador),
  CONSTRAINT fk_computador_usuario FOREIGN KEY (cdusuario) REFERENCES usuario (cdusuario) ON DELETE SET NULL
);
CREATE SEQUENCE cdcomputador_gen;

CREATE TABLE husuariosenha (
  cdhusuariosenha INTEGER NOT NULL,
  cdusuario INTEGER NOT NULL,
  cdcomputador INTEGER NOT NULL,
  ususenha VARCHAR(250) NOT NULL,
  tsinclusao TIMESTAMP NOT NULL,
  CONSTRAINT pk_husuariosenha PRIMARY KEY (cdhusuariosenha),
  CONSTRAINT fk_husuariosenha_usuario FOREIGN KEY (cdusuario) REFERENCES usuario (cdusuario) ON DELETE CASCADE
);
CREATE SEQUENCE cdhusuariosenha_gen;

CREATE TABLE login (
  cdlogin INTEGER NOT NULL,
  cdusuario INTEGER,
  cdcomputador INTEGER,
  tslogin TIMESTAMP,
  CONSTRAINT pk_login PRIMARY KEY (cdlogin)
);
CREATE SEQUENCE cdlogin_gen;

CREATE TABLE parametro (
  cdparametro INTEGER NOT NULL,
  qttempominutos INTEGER,
  qterrosenhaerrada INTEGER,
  bobloqueiousuariosenhaerrada CHAR(1) DEFAULT 'N',
  bodesativaporfaltauso CHAR(1) DEFAULT 'N',
  CONSTRAINT pk_parametro PRIMARY KEY (cdparametro)
);
INSERT INTO parametro (cdparametro, qttempominutos, qterrosenhaerrada, bobloqueiousuariosenhaerrada,
  bodesativaporfaltauso) VALUES (1, 0, 3, 'N', 'N');

/* The error log: one row per unexpected error, with its stack lines. */
CREATE TABLE logerro (
  cdlogerro INTEGER NOT NULL,
  dsstacktrace BLOB SUB_TYPE TEXT,
  hremissao TIME,
  cdcomputador INTEGER,
  cdusuario INTEGER,
  nmlogerro BLOB SUB_TYPE TEXT,
  dtemissao DATE,
  verproc VARCHAR(20),
  CONSTRAINT pk_logerro PRIMARY KEY (cdlogerro)
);
CREATE SEQUENCE cdlogerro_gen;

/* The usage log: one row per executed action, its form, action and program
   version by code from three registries that grow on first use. */
CREATE TABLE form (
  cdform INTEGER NOT NULL,
  nmform VARCHAR(100) NOT NULL,
  nmcomponente VARCHAR(100),
  CONSTRAINT pk_form PRIMARY KEY (cdform)
);
CREATE UNIQUE INDEX ix_form_nmform ON form (nmform);
CREATE SEQUENCE cdform_gen;

CREATE TABLE formaction (
  cdformaction INTEGER NOT NULL,
  nmformaction VARCHAR(100) NOT NULL,
  CONSTRAINT pk_formaction PRIMARY KEY (cdformaction)
);
CREATE UNIQUE INDEX ix_formaction_nmformaction ON formaction (nmformaction);
CREATE SEQUENCE cdformaction_gen;

CREATE TABLE versao (
  cdversao INTEGER NOT NULL,
  nmversao VARCHAR(20) NOT NULL,
  CONSTRAINT pk_versao PRIMARY KEY (cdversao)
);
CREATE UNIQUE INDEX ix_versao_nmversao ON versao (nmversao);
CREATE SEQUENCE cdversao_gen;

CREATE TABLE zvaction (
  cdempresa BIGINT,
  cdusuario INTEGER,
  cdcomputador INTEGER,
  cdform INTEGER,
  cdformaction INTEGER,
  cdversao INTEGER
);

/* The checked state of each user's option actions on each form: the action
   names (upper case) and "S"/"N", one a line, line for line. */
CREATE TABLE usuarioaction (
  cdusuarioaction INTEGER NOT NULL,
  cdusuario INTEGER NOT NULL,
  cdform INTEGER NOT NULL,
  nmcomponente BLOB SUB_TYPE TEXT NOT NULL,
  bocheck BLOB SUB_TYPE TEXT NOT NULL,
  CONSTRAINT pk_usuarioaction PRIMARY KEY (cdusuarioaction),
  CONSTRAINT fk_usuarioaction_usuario FOREIGN KEY (cdusuario) REFERENCES usuario (cdusuario) ON DELETE CASCADE,
  CONSTRAINT fk_usuarioaction_form FOREIGN KEY (cdform) REFERENCES form (cdform) ON DELETE CASCADE
);
CREATE UNIQUE INDEX ix_usuarioaction_form ON usuarioaction (cdusuario, cdform);

INSERT INTO aplicacao (cdaplicacao, aplexe, boexibirusuariologin) VALUES (1, 'ORVANE.EXE', 'S');

EXECUTE PROCEDURE catalogar_tabela_geral (401, 'usuario', 'Usuário');
EXECUTE PROCEDURE catalogar_tabela (402, 'grupos', 'Grupo');
EXECUTE PROCEDURE catalogar_tabela (403, 'grpusu', 'Grupo do Usuário');
EXECUTE PROCEDURE catalogar_tabela (404, 'aplicacao', 'Aplicação');
EXECUTE PROCEDURE catalogar_tabela (405, 'aplusu', 'Aplicação do Usuário');
EXECUTE PROCEDURE catalogar_tabela (406, 'aplgr', 'Aplicação do Grupo');
EXECUTE PROCEDURE catalogar_tabela (407, 'papel', 'Papel');
EXECUTE PROCEDURE catalogar_tabela (408, 'usupapel', 'Papel do Usuário');
EXECUTE PROCEDURE catalogar_tabela (409, 'grppapel', 'Papel do Grupo');
EXECUTE PROCEDURE catalogar_tabela (410, 'comreg', 'Componente');
EXECUTE PROCEDURE catalogar_tabela (411, 'comatrib', 'Atributo do Componente');
EXECUTE PROCEDURE catalogar_tabela (412, 'usuarioempresa', 'Empresa do Usuário');
EXECUTE PROCEDURE catalogar_tabela (413, 'usuarioversao', 'Versão vista pelo Usuário');
EXECUTE PROCEDURE catalogar_tabela (414, 'computador', 'Computador');
EXECUTE PROCEDURE catalogar_tabela (415, 'husuariosenha', 'Histórico de Senha');
EXECUTE PROCEDURE catalogar_tabela (416, 'login', 'Login');
EXECUTE PROCEDURE catalogar_tabela (417, 'parametro', 'Parâmetro');
EXECUTE PROCEDURE catalogar_tabela (418, 'logerro', 'Log de Erro');
EXECUTE PROCEDURE catalogar_tabela (419, 'form', 'Formulário');
EXECUTE PROCEDURE catalogar_tabela (420, 'formaction', 'Ação do Formulário');
EXECUTE PROCEDURE catalogar_tabela (421, 'versao', 'Versão');
EXECUTE PROCEDURE catalogar_tabela (422, 'zvaction', 'Log de Uso');
EXECUTE PROCEDURE catalogar_tabela (423, 'usuarioaction', 'Opções Marcadas do Usuário');

EXECUTE PROCEDURE catalogar_campo ('cdusuario', 'Usuário');
EXECUTE PROCEDURE catalogar_campo ('usulogin', 'Login');
EXECUTE PROCEDURE catalogar_campo ('ususenha', 'Senha');
EXECUTE PROCEDURE catalogar_campo ('usustatus', 'Status');
EXECUTE PROCEDURE catalogar_campo ('nmusuario', 'Nome do Usuário');
EXECUTE PROCEDURE catalogar_campo ('cdgrupos', 'Grupo');
EXECUTE PROCEDURE catalogar_campo ('nmgrupos', 'Nome do Grupo');
EXECUTE PROCEDURE catalogar_campo ('cdaplicacao', 'Aplicação');
EXECUTE PROCEDURE catalogar_campo ('cdpapel', 'Papel');
EXECUTE PROCEDURE catalogar_campo ('nmpapel', 'Nome do Papel');
EXECUTE PROCEDURE catalogar_campo ('cdcomputador', 'Computador');
EXECUTE PROCEDURE catalogar_campo ('nmcomputador', 'Nome do Computador');
EXECUTE PROCEDURE catalogar_campo ('cdlogin', 'Login');
EXECUTE PROCEDURE catalogar_campo ('tslogin', 'Data/Hora do Login');
EXECUTE PROCEDURE catalogar_campo ('cdusuarioi', 'Usuário da Inclusão');
EXECUTE PROCEDURE catalogar_campo ('cdusuarioa', 'Usuário da Alteração');
EXECUTE PROCEDURE catalogar_campo ('cdcomputadori', 'Computador da Inclusão');
EXECUTE PROCEDURE catalogar_campo ('cdcomputadora', 'Computador da Alteração');
EXECUTE PROCEDURE catalogar_campo ('tsinclusao', 'Data/Hora da Inclusão');
EXECUTE PROCEDURE catalogar_campo ('tsalteracao', 'Data/Hora da Alteração');
EXECUTE PROCEDURE catalogar_campo ('qtsenhaerrada', 'Senhas Erradas Seguidas');
EXECUTE PROCEDURE catalogar_campo ('cdlogerro', 'Log de Erro');
EXECUTE PROCEDURE catalogar_campo ('nmlogerro', 'Mensagem do Erro');
EXECUTE PROCEDURE catalogar_campo ('dsstacktrace', 'Pilha de Chamadas');
EXECUTE PROCEDURE catalogar_campo ('verproc', 'Versão do Programa');
EXECUTE PROCEDURE catalogar_campo ('cdform', 'Formulário');
EXECUTE PROCEDURE catalogar_campo ('nmform', 'Nome do Formulário');
EXECUTE PROCEDURE catalogar_campo ('cdformaction', 'Ação');
EXECUTE PROCEDURE catalogar_campo ('nmformaction', 'Nome da Ação');
EXECUTE PROCEDURE catalogar_campo ('cdversao', 'Versão');
EXECUTE PROCEDURE catalogar_campo ('nmversao', 'Versão');
EXECUTE PROCEDURE catalogar_campo ('cdusuarioaction', 'Código das Opções Marcadas');
EXECUTE PROCEDURE catalogar_campo ('nmcomponente', 'Nome do Componente');
EXECUTE PROCEDURE catalogar_campo ('bocheck', 'Marcadas');
