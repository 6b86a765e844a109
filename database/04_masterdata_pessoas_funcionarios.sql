/* Master data, persons: the employees with their statuses and bank accounts,
   and the table of their attached files. Runs after 04_masterdata_pessoas.sql.
   The code tables an employee names (function, sector, shift, class,
   schooling, workplace) live in the scripts of their modules. */

CREATE TABLE stfuncionario (
  cdstfuncionario INTEGER NOT NULL,
  nmstfuncionario VARCHAR(100) NOT NULL,
  bonovo CHAR(1),
  boalterar CHAR(1),
  boexcluir CHAR(1),
  bogerarinfo CHAR(1),
  nucor INTEGER,
  CONSTRAINT pk_stfuncionario PRIMARY KEY (cdstfuncionario)
);

CREATE TABLE funcionario (
  cdempresa BIGINT NOT NULL,
  cdfuncionario INTEGER NOT NULL,
  nmfuncionario VARCHAR(100) COLLATE UNICODE_CI_AI,
  nucep VARCHAR(9),
  dsendereco VARCHAR(100),
  dsnumero VARCHAR(10),
  dscomplemento VARCHAR(250),
  nmbairro VARCHAR(100),
  nucxpostal VARCHAR(5),
  cduf INTEGER,
  cdmunicipio INTEGER,
  nufone1 VARCHAR(14),
  nufone2 VARCHAR(14),
  nufone3 VARCHAR(14),
  nufax VARCHAR(14),
  cdpais INTEGER,
  nucpf VARCHAR(15),
  nuinss VARCHAR(20),
  nmmae VARCHAR(100),
  nmpai VARCHAR(100),
  nmconjuge VARCHAR(100),
  cdsexo CHAR(1),
  cdestcivil CHAR(1),
  nuidentid VARCHAR(15),
  dtnascimento DATE,
  nutituloeleitor VARCHAR(20),
  nucracha VARCHAR(20),
  nucarteiratrabalho VARCHAR(20),
  cdtpcnh INTEGER,
  nucnh VARCHAR(30),
  dtvalidadecnh DATE,
  homepage VARCHAR(100),
  email VARCHAR(100),
  cdstfuncionario INTEGER,
  cdfuncao INTEGER,
  cdusuario INTEGER,
  cdescolaridade INTEGER,
  cdturno INTEGER,
  cdsetor INTEGER,
  cdturma INTEGER,
  nulivro INTEGER,
  nupagina INTEGER,
  cdcbo INTEGER,
  cdsupervisor INTEGER,
  boinsalubridade CHAR(1),
  dtadmissao DATE,
  dtdemissao DATE,
  vlsalario NUMERIC(18,2),
  prcomissao DOUBLE PRECISION,
  cdlocaltrabalho INTEGER,
  vlsalariohora NUMERIC(18,2),
  nucntcusto VARCHAR(100),
  cdcntcusto INTEGER,
  qtvaletransporte INTEGER,
  vlvaletransporte NUMERIC(18,2),
  dsobservacao BLOB SUB_TYPE TEXT,
  boworkboxordserv CHAR(1),
  boworkboxresponsavel CHAR(1),
  boworkboxgerente CHAR(1),
  prcomissaovendedor DOUBLE PRECISION,
  prcomissaovendedorproduto DOUBLE PRECISION,
  prcomissaovendedorservico DOUBLE PRECISION,
  prcomissaoatendente DOUBLE PRECISION,
  prcomissaoatendenteproduto DOUBLE PRECISION,
  prcomissaoatendenteservico DOUBLE PRECISION,
  prcomissaotecnico DOUBLE PRECISION,
  prcomissaotecnicoproduto DOUBLE PRECISION,
  prcomissaotecnicoservico DOUBLE PRECISION,
  cdequipamento INTEGER,
  foto BLOB SUB_TYPE 0,
  assinatura BLOB SUB_TYPE 0,
  numatricula VARCHAR(6),
  nulivropagina VARCHAR(20),
  dtcadastro DATE,
  nuseriecarteiratrabalho VARCHAR(20),
  nureservista VARCHAR(20),
  dsemissaoidentid VARCHAR(10),
  dtemissaoidentid DATE,
  tpcategoriacnh VARCHAR(10),
  prcomissaoorcamento DOUBLE PRECISION,
  prcomissaoorcamentoproduto DOUBLE PRECISION,
  prcomissaoorcamentoservico DOUBLE PRECISION,
  qthoraextra DOUBLE PRECISION,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_funcionario PRIMARY KEY (cdempresa, cdfuncionario)
);
CREATE INDEX ix_funcionario_cdusuario ON funcionario (cdusuario);

CREATE TABLE funcionariobancario (
  cdempresa BIGINT NOT NULL,
  cdfuncionariobancario INTEGER NOT NULL,
  cdfuncionario INTEGER NOT NULL,
  cdbanco INTEGER NOT NULL,
  cdtpconta INTEGER NOT NULL,
  nuagencia VARCHAR(20) NOT NULL,
  nuconta VARCHAR(20) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_funcionariobancario PRIMARY KEY (cdempresa, cdfuncionariobancario)
);

/* The files attached to an employee (the attached-files dialog). */
CREATE TABLE funcionarioarquivo (
  cdempresa BIGINT NOT NULL,
  cdfuncionarioarquivo INTEGER NOT NULL,
  cdfuncionario INTEGER NOT NULL,
  filename VARCHAR(250),
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_funcionarioarquivo PRIMARY KEY (cdempresa, cdfuncionarioarquivo)
);

/* An employee's vacations: the acquisition period and the days taken. */
CREATE TABLE funcionarioferias (
  cdempresa BIGINT NOT NULL,
  cdfuncionarioferias INTEGER NOT NULL,
  cdfuncionario INTEGER NOT NULL,
  dtadmissao DATE,
  dtvencimento DATE,
  dtconceder DATE,
  dtperiodoinicial DATE,
  dtperiodofinal DATE,
  dtinicial DATE,
  dtfinal DATE,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_funcionarioferias PRIMARY KEY (cdempresa, cdfuncionarioferias)
);

/* An employee's agreements (health plan and the like) by agreement kind, with
   the amounts the discount is taken from. */
CREATE TABLE funcionariotpconvenio (
  cdempresa BIGINT NOT NULL,
  cdfuncionariotpconvenio INTEGER NOT NULL,
  cdfuncionario INTEGER NOT NULL,
  cdtpconvenio INTEGER,
  vlvasedesconto NUMERIC(18,4),
  vlbase NUMERIC(18,4),
  vlfixo NUMERIC(18,4),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_funcionariotpconvenio PRIMARY KEY (cdempresa, cdfuncionariotpconvenio)
);

INSERT INTO stfuncionario (cdstfuncionario, nmstfuncionario, bonovo, boalterar, boexcluir, bogerarinfo, nucor)
  VALUES (1, 'REGISTRADO', 'S', 'S', 'S', 'S', 0);
INSERT INTO stfuncionario (cdstfuncionario, nmstfuncionario, bonovo, boalterar, boexcluir, bogerarinfo, nucor)
  VALUES (2, 'AFASTADO', 'N', 'S', 'N', 'S', 0);
INSERT INTO stfuncionario (cdstfuncionario, nmstfuncionario, bonovo, boalterar, boexcluir, bogerarinfo, nucor)
  VALUES (3, 'DEMITIDO', 'N', 'S', 'N', 'N', 250);
INSERT INTO stfuncionario (cdstfuncionario, nmstfuncionario, bonovo, boalterar, boexcluir, bogerarinfo, nucor)
  VALUES (4, 'AUSENTE', 'N', 'S', 'N', 'S', 0);

EXECUTE PROCEDURE catalogar_tabela (960, 'funcionario', 'Funcionário');
EXECUTE PROCEDURE catalogar_tabela (961, 'stfuncionario', 'Status do Funcionário');
EXECUTE PROCEDURE catalogar_tabela (962, 'funcionariobancario', 'Dados Bancários do Funcionário');
EXECUTE PROCEDURE catalogar_tabela (963, 'funcionarioarquivo', 'Arquivo do Funcionário');
EXECUTE PROCEDURE catalogar_tabela (964, 'funcionarioferias', 'Férias do Funcionário');
EXECUTE PROCEDURE catalogar_tabela (965, 'funcionariotpconvenio', 'Convênio do Funcionário');

EXECUTE PROCEDURE catalogar_campo ('cdfuncionario', 'Funcionário');
EXECUTE PROCEDURE catalogar_campo ('nmfuncionario', 'Funcionário');
EXECUTE PROCEDURE catalogar_campo ('cdstfuncionario', 'Status');
EXECUTE PROCEDURE catalogar_campo ('nmstfuncionario', 'Status');
EXECUTE PROCEDURE catalogar_campo ('cdfuncionariobancario', 'Código');
EXECUTE PROCEDURE catalogar_campo ('cdsupervisor', 'Supervisor');
EXECUTE PROCEDURE catalogar_campo ('dtadmissao', 'Admissão');
EXECUTE PROCEDURE catalogar_campo ('dtdemissao', 'Demissão');
EXECUTE PROCEDURE catalogar_campo ('vlsalario', 'Salário Fixo');
EXECUTE PROCEDURE catalogar_campo ('vlsalariohora', 'Sal. Hora');
EXECUTE PROCEDURE catalogar_campo ('prcomissao', '% Comissão');
EXECUTE PROCEDURE catalogar_campo ('cdfuncionarioferias', 'Código');
EXECUTE PROCEDURE catalogar_campo ('dtinicial', 'Dt Inicial');
EXECUTE PROCEDURE catalogar_campo ('dtfinal', 'Dt Final');
EXECUTE PROCEDURE catalogar_campo ('dtperiodoinicial', 'Período Inicial');
EXECUTE PROCEDURE catalogar_campo ('dtperiodofinal', 'Período Final');
EXECUTE PROCEDURE catalogar_campo ('dtconceder', 'Dt Conceder');
EXECUTE PROCEDURE catalogar_campo ('cdfuncionariotpconvenio', 'Código');
EXECUTE PROCEDURE catalogar_campo ('cdtpconvenio', 'Convênio');
EXECUTE PROCEDURE catalogar_campo ('vlvasedesconto', 'Base Desconto');
EXECUTE PROCEDURE catalogar_campo ('vlbase', 'Valor Base');
EXECUTE PROCEDURE catalogar_campo ('vlfixo', 'Valor Fixo');
