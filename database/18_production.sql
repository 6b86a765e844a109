/* Production. So far the production order with its material, resource and
   cost lines, its types and statuses and the appointments of work done on it:
   what invoicing moves (the invoiced quantity, the invoiced statuses and the
   status history), what the products need to rebuild the open orders of a
   product from its process method, the produced and consumed quantities a
   stock move's deletion gives back, and what the production-order search
   lists and filters (dates, resource, tag, status colour, sales-based types). The production subsystem adds the rest of
   each table. Table codes 3600 to 3799. */

CREATE TABLE tpordproducao (
  cdempresa BIGINT NOT NULL,
  cdtpordproducao INTEGER NOT NULL,
  nmtpordproducao VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdfuncionarioresponsavel INTEGER,
  bocaldeiraria CHAR(1),
  bobaixaestoquefaturado CHAR(1),
  cdstordproducaoeventoemail INTEGER,
  cdeventoemailstordproducao INTEGER,
  cdstordproducaogerarestoque INTEGER,
  bopedido CHAR(1),
  boentradaestoque CHAR(1),
  bomaterialbaixarestoque CHAR(1),
  bogerarrequisicao CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpordproducao PRIMARY KEY (cdempresa, cdtpordproducao)
);

CREATE TABLE stordproducao (
  cdstordproducao INTEGER NOT NULL,
  nmstordproducao VARCHAR(100) COLLATE UNICODE_CI_AI,
  bonovo CHAR(1),
  bosaida CHAR(1),
  boentrada CHAR(1),
  boordcompra CHAR(1),
  borequisicao CHAR(1),
  bopedidomaterial CHAR(1),
  bosolicitacao CHAR(1),
  bocorridaquimica CHAR(1),
  boalterarparasaida CHAR(1),
  nucor INTEGER,
  CONSTRAINT pk_stordproducao PRIMARY KEY (cdstordproducao)
);

CREATE TABLE ordproducao (
  cdempresa BIGINT NOT NULL,
  cdordproducao INTEGER NOT NULL,
  cditpedido INTEGER,
  cdproduto INTEGER,
  cdstordproducao INTEGER,
  cdtpordproducao INTEGER,
  dtemissao DATE,
  qthoraorcada DOUBLE PRECISION,
  qtitem DOUBLE PRECISION,
  nudiascusto INTEGER,
  cddigitado VARCHAR(60),
  qtproducao DOUBLE PRECISION,
  qtfaturado DOUBLE PRECISION,
  dtentrega DATE,
  bodtinicio CHAR(1),
  qtdiascliente INTEGER,
  dtprventrega DATE,
  dsdesenho VARCHAR(250),
  qtpeca DOUBLE PRECISION,
  qtpeso DOUBLE PRECISION,
  dsformula VARCHAR(250),
  cdtpgradevalor INTEGER,
  qtquociente DOUBLE PRECISION,
  cdfuncionario INTEGER,
  cdtransportadora BIGINT,
  cdtpequipamento INTEGER,
  dtmatprima DATE,
  dtterminoprevista DATE,
  qtpecaproducao DOUBLE PRECISION,
  qtduracao DOUBLE PRECISION,
  dstag VARCHAR(100),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ordproducao PRIMARY KEY (cdempresa, cdordproducao)
);
CREATE INDEX ix_ordproducao_produto ON ordproducao (cdempresa, cdproduto, cdstordproducao);
CREATE INDEX ix_ordproducao_itpedido ON ordproducao (cdempresa, cditpedido);

CREATE TABLE itordproducaomaterial (
  cdempresa BIGINT NOT NULL,
  cditordproducaomaterial INTEGER NOT NULL,
  cdordproducao INTEGER,
  cdproduto INTEGER,
  cdtpequipamento INTEGER,
  qtitem DOUBLE PRECISION,
  qtpeca DOUBLE PRECISION,
  vlunitario NUMERIC(18,4),
  vltotal NUMERIC(18,4),
  cddigitado VARCHAR(60),
  qtconsumo DOUBLE PRECISION,
  qtitem2 DOUBLE PRECISION,
  nusequencia INTEGER,
  qtpesounitario DOUBLE PRECISION,
  dsformula VARCHAR(250),
  dsobservacao BLOB SUB_TYPE TEXT,
  dtpreventrega DATE,
  dsposicao VARCHAR(250),
  vlicms NUMERIC(18,4),
  vlipi NUMERIC(18,4),
  vlfrete NUMERIC(18,4),
  vlfinal NUMERIC(18,4),
  vlpis NUMERIC(18,4),
  vlcofins NUMERIC(18,4),
  borecuperaicms CHAR(1),
  borecuperaipi CHAR(1),
  borecuperapis CHAR(1),
  borecuperacofins CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itordproducaomaterial PRIMARY KEY (cdempresa, cditordproducaomaterial)
);
CREATE INDEX ix_itordproducaomaterial_ordem ON itordproducaomaterial (cdempresa, cdordproducao);

CREATE TABLE itordproducaorecurso (
  cdempresa BIGINT NOT NULL,
  cditordproducaorecurso INTEGER NOT NULL,
  cdordproducao INTEGER,
  cdtpequipamento INTEGER,
  cdtpduracao INTEGER,
  cdstitordproducaorecurso INTEGER,
  cdtpduracaoliberacao INTEGER,
  qtpreparacao DOUBLE PRECISION,
  qtoperacao DOUBLE PRECISION,
  dsobservacao BLOB SUB_TYPE TEXT,
  nusequencia INTEGER,
  vlpreparacao NUMERIC(18,4),
  vloperacao NUMERIC(18,4),
  vltotalpreparacao NUMERIC(18,4),
  vltotaloperacao NUMERIC(18,4),
  vltotal NUMERIC(18,4),
  qtduracao DOUBLE PRECISION,
  dtinicioprevista DATE,
  hrinicioprevista TIME,
  dtterminoprevista DATE,
  hrterminoprevista TIME,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itordproducaorecurso PRIMARY KEY (cdempresa, cditordproducaorecurso)
);
CREATE INDEX ix_itordproducaorecurso_ordem ON itordproducaorecurso (cdempresa, cdordproducao);

CREATE TABLE itordproducaocusto (
  cdempresa BIGINT NOT NULL,
  cditordproducaocusto INTEGER NOT NULL,
  cdordproducao INTEGER,
  cdproduto INTEGER,
  vltotal NUMERIC(18,4),
  cddigitado VARCHAR(60),
  qtitem DOUBLE PRECISION,
  vlunitario NUMERIC(18,4),
  qtdias INTEGER,
  nusequencia INTEGER,
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itordproducaocusto PRIMARY KEY (cdempresa, cditordproducaocusto)
);
CREATE INDEX ix_itordproducaocusto_ordem ON itordproducaocusto (cdempresa, cdordproducao);

CREATE TABLE apontamento (
  cdempresa BIGINT NOT NULL,
  cdapontamento INTEGER NOT NULL,
  cdtpapontamento INTEGER,
  cdordproducao INTEGER,
  cditordproducaorecurso INTEGER,
  dtemissao DATE,
  qtduracao DOUBLE PRECISION,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_apontamento PRIMARY KEY (cdempresa, cdapontamento)
);
CREATE INDEX ix_apontamento_ordem ON apontamento (cdempresa, cdordproducao);

/* The status history of an order: one row for every status it enters. */
CREATE TABLE hstordproducao (
  cdempresa BIGINT NOT NULL,
  cdhstordproducao INTEGER NOT NULL,
  cdordproducao INTEGER,
  cdstordproducao INTEGER,
  dsjustificativa VARCHAR(250),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_hstordproducao PRIMARY KEY (cdempresa, cdhstordproducao)
);
CREATE INDEX ix_hstordproducao_ordem ON hstordproducao (cdempresa, cdordproducao);

EXECUTE PROCEDURE catalogar_tabela (3600, 'ordproducao', 'Ordem de Produção');
EXECUTE PROCEDURE catalogar_tabela (3601, 'tpordproducao', 'Tipo Ordem Produção');
EXECUTE PROCEDURE catalogar_tabela (3602, 'stordproducao', 'Status Ordem Produção');
EXECUTE PROCEDURE catalogar_tabela (3603, 'itordproducaomaterial', 'Material da Ordem de Produção');
EXECUTE PROCEDURE catalogar_tabela (3604, 'itordproducaorecurso', 'Recurso da Ordem de Produção');
EXECUTE PROCEDURE catalogar_tabela (3605, 'itordproducaocusto', 'Custo da Ordem de Produção');
EXECUTE PROCEDURE catalogar_tabela (3606, 'apontamento', 'Apontamento');
EXECUTE PROCEDURE catalogar_tabela (3608, 'hstordproducao', 'Histórico Status Ordem Produção');

EXECUTE PROCEDURE catalogar_campo ('cdordproducao', 'Ordem de Produção');
EXECUTE PROCEDURE catalogar_campo ('cdtpordproducao', 'Tipo Ordem Produção');
EXECUTE PROCEDURE catalogar_campo ('nmtpordproducao', 'Tipo Ordem Produção');
EXECUTE PROCEDURE catalogar_campo ('cdstordproducao', 'Status Ordem Produção');
EXECUTE PROCEDURE catalogar_campo ('nmstordproducao', 'Status Ordem Produção');
EXECUTE PROCEDURE catalogar_campo ('qthoraorcada', 'Horas Orçadas');
EXECUTE PROCEDURE catalogar_campo ('cdapontamento', 'Apontamento');

/* The production classes (teams) an employee belongs to. */
CREATE TABLE turma (
  cdempresa BIGINT NOT NULL,
  cdturma INTEGER NOT NULL,
  nmturma VARCHAR(100) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_turma PRIMARY KEY (cdempresa, cdturma)
);

EXECUTE PROCEDURE catalogar_tabela (3607, 'turma', 'Turma');
EXECUTE PROCEDURE catalogar_campo ('cdturma', 'Turma');
EXECUTE PROCEDURE catalogar_campo ('nmturma', 'Turma');
