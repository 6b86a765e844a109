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
  cdstordproducaoitordproducao INTEGER,
  cdstordproducaoitordproducaomat INTEGER,
  bobaixarcompra CHAR(1),
  bopedido CHAR(1),
  boentradaestoque CHAR(1),
  bomaterialbaixarestoque CHAR(1),
  bogerarrequisicao CHAR(1),
  bocliente CHAR(1),
  boqualidade CHAR(1),
  bodsformula CHAR(1),
  botransportadora CHAR(1),
  boqtproducao CHAR(1),
  boqtfaturado CHAR(1),
  botag CHAR(1),
  boqtpeca CHAR(1),
  boqtpeso CHAR(1),
  borecurso CHAR(1),
  boprodutoacabado CHAR(1),
  boarquivo CHAR(1),
  boprodutobuscarestoque CHAR(1),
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
  nuordem INTEGER,
  boalterar CHAR(1),
  boexcluir CHAR(1),
  bogerarinfo CHAR(1),
  boapontamento CHAR(1),
  bonotificarresponsavel CHAR(1),
  bonotificarsolicitante CHAR(1),
  bonotificarsetorresponsavel CHAR(1),
  bonotificarsetorsolicitante CHAR(1),
  bomovto CHAR(1),
  boplanejamento CHAR(1),
  boalterarparaentrada CHAR(1),
  boalterarparaordcompra CHAR(1),
  boalterarpararequisicao CHAR(1),
  boalterarparasolicitacao CHAR(1),
  boalterarparapedidomaterial CHAR(1),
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
  cdcliente BIGINT,
  cdmunicipio INTEGER,
  cdtpmotivorevisao INTEGER,
  cdequipamento INTEGER,
  cditrequisicaoproducao INTEGER,
  cdfuncionariosolicitante INTEGER,
  cdentrada INTEGER,
  cdequipamento2 INTEGER,
  cdorcamento INTEGER,
  cdprojeto INTEGER,
  cdprojetoestruturadesenho INTEGER,
  cdetapa INTEGER,
  cdsaida INTEGER,
  cdveiculo INTEGER,
  cdfuncionarioanalista INTEGER,
  cdfuncionarioinspecao INTEGER,
  cdordproducaoclassificacao INTEGER,
  dtinicio DATE,
  dtinspecao DATE,
  dtanalise DATE,
  dsobservacao BLOB SUB_TYPE TEXT,
  dsobservacaointerna BLOB SUB_TYPE TEXT,
  vloperacao NUMERIC(18,4),
  vloperacaop NUMERIC(18,4),
  vlpreparacao NUMERIC(18,4),
  vlpreparacaop NUMERIC(18,4),
  vlrecurso NUMERIC(18,4),
  vlrecursop NUMERIC(18,4),
  qtoperacao DOUBLE PRECISION,
  qtoperacaop DOUBLE PRECISION,
  qtpreparacao DOUBLE PRECISION,
  qtpreparacaop DOUBLE PRECISION,
  qthora DOUBLE PRECISION,
  qthorap DOUBLE PRECISION,
  vlmaterial NUMERIC(18,4),
  vlmaterialp NUMERIC(18,4),
  vlproducao NUMERIC(18,4),
  vlproducaop NUMERIC(18,4),
  vlcusto NUMERIC(18,4),
  vlcustop NUMERIC(18,4),
  vlfrete NUMERIC(18,4),
  vlfretep NUMERIC(18,4),
  dsdesenhoposicao VARCHAR(250),
  dsdesenhorevisao VARCHAR(250),
  dtprvinstalacao DATE,
  dtprevisaoproducao DATE,
  dtproducao DATE,
  nuentrada INTEGER,
  boimpresso CHAR(1),
  nusaida BIGINT,
  vlunitario NUMERIC(18,4),
  vltotal NUMERIC(18,4),
  boaprovada CHAR(1),
  bornc CHAR(1),
  qtpesoproducao DOUBLE PRECISION,
  qthmf DOUBLE PRECISION,
  qtumidadesaida DOUBLE PRECISION,
  qttamborenvasado DOUBLE PRECISION,
  qtdiferenca DOUBLE PRECISION,
  dtprocesso DATE,
  nucor INTEGER,
  qthrorcada DOUBLE PRECISION,
  qtresiduo DOUBLE PRECISION,
  qtsobra DOUBLE PRECISION,
  qtperda DOUBLE PRECISION,
  nuplaca VARCHAR(10),
  nudias VARCHAR(20),
  nudiasuteis VARCHAR(20),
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
  cdmaterial INTEGER,
  cdforma INTEGER,
  alicms DOUBLE PRECISION,
  alipi DOUBLE PRECISION,
  alpis DOUBLE PRECISION,
  alcofins DOUBLE PRECISION,
  qtfaixai DOUBLE PRECISION,
  qtfaixaf DOUBLE PRECISION,
  qtestoque DOUBLE PRECISION,
  numistura INTEGER,
  vldiferencial NUMERIC(18,4),
  dslote VARCHAR(60),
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
  cdfuncionarioexecucao INTEGER,
  cdfuncionarioinspecao INTEGER,
  dttermino DATE,
  hrtermino TIME,
  dtinicio DATE,
  hrinicio TIME,
  qtitem DOUBLE PRECISION,
  nuquociente INTEGER,
  qtquociente INTEGER,
  qtliberacao DOUBLE PRECISION,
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
  cdproduto INTEGER,
  cdstapontamento INTEGER,
  cdfuncionario INTEGER,
  cdtpmotivoapontamento INTEGER,
  cdequipamento INTEGER,
  cdtphoraextra INTEGER,
  cdtpparada INTEGER,
  cdequipamentoapontamento INTEGER,
  cdcntcusto INTEGER,
  cddigitado VARCHAR(60),
  tsfim TIMESTAMP,
  tsinicio TIMESTAMP,
  hrinicio TIME,
  hrfim TIME,
  hrduracao TIME,
  qtproducao DOUBLE PRECISION,
  qtrefugo DOUBLE PRECISION,
  dsobservacao BLOB SUB_TYPE TEXT,
  vlunitario NUMERIC(18,4),
  vltotal NUMERIC(18,4),
  qtretrabalho DOUBLE PRECISION,
  qtpeca DOUBLE PRECISION,
  hrretrabalho TIME,
  nucntcusto VARCHAR(30),
  dsdesenho VARCHAR(100),
  nucilindro VARCHAR(10),
  qtdiametroinicial DOUBLE PRECISION,
  qtdiametrofinal DOUBLE PRECISION,
  qtespessurainicial DOUBLE PRECISION,
  qtespessurafinal DOUBLE PRECISION,
  qtcomprimentoinicial DOUBLE PRECISION,
  qtcomprimentofinal DOUBLE PRECISION,
  qtdesbastediametro DOUBLE PRECISION,
  qtdesbasteespessura DOUBLE PRECISION,
  dstaper VARCHAR(4),
  tpfinalizacao VARCHAR(30),
  nujogo INTEGER,
  cdapontamentonuvem BIGINT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_apontamento PRIMARY KEY (cdempresa, cdapontamento)
);
CREATE INDEX ix_apontamento_ordem ON apontamento (cdempresa, cdordproducao);
/* The shop-floor application's row an appointment came from (a span past
   midnight gives two appointments of one row). */
CREATE INDEX ix_apontamento_nuvem ON apontamento (cdempresa, cdapontamentonuvem);

/* Appointment types, statuses, reasons and identifications. */
CREATE TABLE tpapontamento (
  cdempresa BIGINT NOT NULL,
  cdtpapontamento INTEGER NOT NULL,
  nmtpapontamento VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpapontamento PRIMARY KEY (cdempresa, cdtpapontamento)
);

CREATE TABLE stapontamento (
  cdstapontamento INTEGER NOT NULL,
  nmstapontamento VARCHAR(100) COLLATE UNICODE_CI_AI,
  bonovo CHAR(1),
  boalterar CHAR(1),
  boexcluir CHAR(1),
  nucor INTEGER,
  CONSTRAINT pk_stapontamento PRIMARY KEY (cdstapontamento)
);
INSERT INTO stapontamento (cdstapontamento, nmstapontamento, bonovo, boalterar, boexcluir)
  VALUES (1, 'DIGITADO', 'S', 'S', 'S');
INSERT INTO stapontamento (cdstapontamento, nmstapontamento, bonovo, boalterar, boexcluir)
  VALUES (2, 'IMPORTADO', 'N', 'S', 'S');

CREATE TABLE tpmotivoapontamento (
  cdempresa BIGINT NOT NULL,
  cdtpmotivoapontamento INTEGER NOT NULL,
  nmtpmotivoapontamento VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpmotivoapontamento PRIMARY KEY (cdempresa, cdtpmotivoapontamento)
);

CREATE TABLE identificacaoapontamento (
  cdempresa BIGINT NOT NULL,
  cdidentificacaoapontamento INTEGER NOT NULL,
  nmidentificacaoapontamento VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_identificacaoapontamento PRIMARY KEY (cdempresa, cdidentificacaoapontamento)
);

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

/* Freight of an order (not multiplied by its quantity), the lots taken out
   of purchase-order items for it, and the pieces it yields. */
CREATE TABLE itordproducaofrete (
  cdempresa BIGINT NOT NULL,
  cditordproducaofrete INTEGER NOT NULL,
  cdordproducao INTEGER,
  cdfornecedor BIGINT,
  cdproduto INTEGER,
  vltotal NUMERIC(18,4),
  cddigitado VARCHAR(60),
  qtitem DOUBLE PRECISION,
  vlunitario NUMERIC(18,4),
  dsobservacao BLOB SUB_TYPE TEXT,
  nusequencia INTEGER,
  dshistorico BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itordproducaofrete PRIMARY KEY (cdempresa, cditordproducaofrete)
);
CREATE INDEX ix_itordproducaofrete_ordem ON itordproducaofrete (cdempresa, cdordproducao);

/* The drawings an order is made of, with their parts and steps; the week plan
   of the company's stages; the responsible employees; the certificates. */
CREATE TABLE ordproducaoestrutura (
  cdempresa BIGINT NOT NULL,
  cdordproducaoestrutura INTEGER NOT NULL,
  cdordproducao INTEGER NOT NULL,
  nmdesenho VARCHAR(250) NOT NULL,
  nurevisao INTEGER NOT NULL,
  qtpeso DOUBLE PRECISION,
  qthoraorcada DOUBLE PRECISION,
  qthoraplanejada DOUBLE PRECISION,
  nmpintura VARCHAR(100),
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ordproducaoestrutura PRIMARY KEY (cdempresa, cdordproducaoestrutura)
);
CREATE INDEX ix_ordproducaoestrutura_ordem ON ordproducaoestrutura (cdempresa, cdordproducao);

CREATE TABLE opestruturadetalhe (
  cdempresa BIGINT NOT NULL,
  cdopestruturadetalhe INTEGER NOT NULL,
  cdordproducaoestrutura INTEGER NOT NULL,
  cdunidade INTEGER,
  nmdescricao VARCHAR(250) NOT NULL,
  nuitem INTEGER,
  qtitem DOUBLE PRECISION,
  qtpesounitario DOUBLE PRECISION,
  qtpesototal DOUBLE PRECISION,
  qtpinturam2 DOUBLE PRECISION,
  qtpinturam2total DOUBLE PRECISION,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_opestruturadetalhe PRIMARY KEY (cdempresa, cdopestruturadetalhe)
);
CREATE INDEX ix_opestruturadetalhe_estrutura ON opestruturadetalhe (cdempresa, cdordproducaoestrutura);

CREATE TABLE opestruturarecurso (
  cdempresa BIGINT NOT NULL,
  cdopestruturarecurso INTEGER NOT NULL,
  cdordproducaoestrutura INTEGER NOT NULL,
  cdtpequipamento INTEGER NOT NULL,
  dtinicioprevista DATE,
  hrinicioprevista TIME,
  dtfimprevista DATE,
  hrfimprevista TIME,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_opestruturarecurso PRIMARY KEY (cdempresa, cdopestruturarecurso)
);
CREATE INDEX ix_opestruturarecurso_estrutura ON opestruturarecurso (cdempresa, cdordproducaoestrutura);
/* Free lines of remarks of a production order, in their order. */
CREATE TABLE itdetalhe (
  cdempresa BIGINT NOT NULL,
  cditdetalhe INTEGER NOT NULL,
  cdordproducao INTEGER NOT NULL,
  nusequencia INTEGER,
  dsdetalhe VARCHAR(200),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itdetalhe PRIMARY KEY (cdempresa, cditdetalhe)
);
CREATE INDEX ix_itdetalhe_ordem ON itdetalhe (cdempresa, cdordproducao);
/* The company's switch of the order form's "Mudar status para concluído
   quando Acabamento estiver concluído". */
ALTER TABLE empresa ADD boacabamentoconcluido CHAR(1);
CREATE SEQUENCE cditdetalhe_gen;

/* The readings of a heat treatment of the order ("Apontamento Tratamento"),
   each of one kind of treatment. */
CREATE TABLE tpordproducaotratamento (
  cdempresa BIGINT NOT NULL,
  cdtpordproducaotratamento INTEGER NOT NULL,
  nmtpordproducaotratamento VARCHAR(100) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpordproducaotratamento PRIMARY KEY (cdempresa, cdtpordproducaotratamento)
);
CREATE SEQUENCE cdtpordproducaotratamento_gen;
CREATE TABLE apontamentotratamento (
  cdempresa BIGINT NOT NULL,
  cdapontamentotratamento INTEGER NOT NULL,
  cdordproducao INTEGER NOT NULL,
  cdtpordproducaotratamento INTEGER,
  dsdurezainicial VARCHAR(100),
  dsdurezaencontrada VARCHAR(100),
  dsamostragem VARCHAR(100),
  dsglp VARCHAR(100),
  dscamada VARCHAR(100),
  dsoxigenio VARCHAR(100),
  dsdurometro VARCHAR(100),
  dstemperatura VARCHAR(100),
  dspesototal VARCHAR(100),
  dstaxaaquecimento VARCHAR(100),
  dstaxaresfriamento VARCHAR(100),
  dstemperaturainicial VARCHAR(100),
  dstemperaturafinal VARCHAR(100),
  dstempopatamar VARCHAR(100),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_apontamentotratamento PRIMARY KEY (cdempresa, cdapontamentotratamento)
);
CREATE INDEX ix_apontamentotratamento_ordem ON apontamentotratamento (cdempresa, cdordproducao);
CREATE SEQUENCE cdapontamentotratamento_gen;

/* Parts and steps of a structure take their codes across companies. */
CREATE SEQUENCE cdopestruturadetalhe_gen;
CREATE SEQUENCE cdopestruturarecurso_gen;

CREATE TABLE ordproducaoetapa (
  cdempresa BIGINT NOT NULL,
  cdordproducaoetapa INTEGER NOT NULL,
  cdordproducao INTEGER NOT NULL,
  cdetapa INTEGER NOT NULL,
  nusequencia INTEGER NOT NULL,
  dtinicio DATE NOT NULL,
  dttermino DATE NOT NULL,
  nusemana INTEGER NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ordproducaoetapa PRIMARY KEY (cdempresa, cdordproducaoetapa)
);
CREATE INDEX ix_ordproducaoetapa_ordem ON ordproducaoetapa (cdempresa, cdordproducao);

CREATE TABLE ordproducaoresponsavel (
  cdempresa BIGINT NOT NULL,
  cdordproducaoresponsavel INTEGER NOT NULL,
  cdordproducao INTEGER NOT NULL,
  cdfuncionario INTEGER NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ordproducaoresponsavel PRIMARY KEY (cdempresa, cdordproducaoresponsavel)
);
CREATE INDEX ix_ordproducaoresponsavel_ordem ON ordproducaoresponsavel (cdempresa, cdordproducao);

CREATE TABLE ordproducaocertificado (
  cdempresa BIGINT NOT NULL,
  cdordproducaocertificado INTEGER NOT NULL,
  cdordproducao INTEGER,
  nmordproducaocertificado VARCHAR(250),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ordproducaocertificado PRIMARY KEY (cdempresa, cdordproducaocertificado)
);
CREATE INDEX ix_ordproducaocertificado_ordem ON ordproducaocertificado (cdempresa, cdordproducao);

/* The dimensional, inspection and treatment records of an order, one row
   per record, kept as its certificates are. */
CREATE TABLE ordproducaodimensional (
  cdempresa BIGINT NOT NULL,
  cdordproducaodimensional INTEGER NOT NULL,
  cdordproducao INTEGER,
  nmordproducaodimensional VARCHAR(250),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ordproducaodimensional PRIMARY KEY (cdempresa, cdordproducaodimensional)
);
CREATE INDEX ix_ordproducaodimensional_ordem ON ordproducaodimensional (cdempresa, cdordproducao);

CREATE TABLE ordproducaoinspecao (
  cdempresa BIGINT NOT NULL,
  cdordproducaoinspecao INTEGER NOT NULL,
  cdordproducao INTEGER,
  nmordproducaoinspecao VARCHAR(250),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ordproducaoinspecao PRIMARY KEY (cdempresa, cdordproducaoinspecao)
);
CREATE INDEX ix_ordproducaoinspecao_ordem ON ordproducaoinspecao (cdempresa, cdordproducao);

CREATE TABLE ordproducaotratamento (
  cdempresa BIGINT NOT NULL,
  cdordproducaotratamento INTEGER NOT NULL,
  cdordproducao INTEGER,
  nmordproducaotratamento VARCHAR(250),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ordproducaotratamento PRIMARY KEY (cdempresa, cdordproducaotratamento)
);
CREATE INDEX ix_ordproducaotratamento_ordem ON ordproducaotratamento (cdempresa, cdordproducao);

/* The files of an order, kept in the company's production-order folder
   under their row code and extension. */
CREATE TABLE ordproducaoarquivo (
  cdempresa BIGINT NOT NULL,
  cdordproducaoarquivo INTEGER NOT NULL,
  cdordproducao INTEGER NOT NULL,
  dsarquivo VARCHAR(250),
  dsobservacao BLOB SUB_TYPE TEXT,
  filename VARCHAR(250),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ordproducaoarquivo PRIMARY KEY (cdempresa, cdordproducaoarquivo)
);
CREATE INDEX ix_ordproducaoarquivo_ordem ON ordproducaoarquivo (cdempresa, cdordproducao);

CREATE TABLE itordproducaolotesaida (
  cdempresa BIGINT NOT NULL,
  cditordproducaolotesaida INTEGER NOT NULL,
  cdordproducao INTEGER,
  cditordcompra INTEGER,
  qtitem DOUBLE PRECISION,
  nulote VARCHAR(60),
  vlunitario NUMERIC(18,4),
  vltotal NUMERIC(18,4),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itordproducaolotesaida PRIMARY KEY (cdempresa, cditordproducaolotesaida)
);
CREATE INDEX ix_itordproducaolotesaida_ordem ON itordproducaolotesaida (cdempresa, cdordproducao);

CREATE TABLE itordproducao (
  cdempresa BIGINT NOT NULL,
  cditordproducao INTEGER NOT NULL,
  cdordproducao INTEGER,
  cdstitordproducao INTEGER,
  cdproduto INTEGER,
  cdprodutomateriaprima INTEGER,
  qtitem DOUBLE PRECISION,
  qtproducao DOUBLE PRECISION,
  cddigitado VARCHAR(60),
  nubag VARCHAR(30),
  nulote VARCHAR(60),
  hrinicio TIME,
  hrfim TIME,
  dsobservacao BLOB SUB_TYPE TEXT,
  cddigitadomateriaprima VARCHAR(60),
  qtespessura DOUBLE PRECISION,
  qtlargura DOUBLE PRECISION,
  qtcomprimento DOUBLE PRECISION,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itordproducao PRIMARY KEY (cdempresa, cditordproducao)
);
CREATE INDEX ix_itordproducao_ordem ON itordproducao (cdempresa, cdordproducao);

/* The statuses the system itself sets or tests. Users rename them and set
   their flags; a new order takes the lowest-coded status marked new. */
INSERT INTO stordproducao (cdstordproducao, nmstordproducao, nuordem, bonovo, boalterar, boexcluir, boapontamento,
  boplanejamento, bosaida, boentrada, boordcompra, borequisicao, bopedidomaterial, bosolicitacao, bocorridaquimica,
  boalterarparasaida, boalterarparaentrada, boalterarparaordcompra, boalterarpararequisicao, boalterarparasolicitacao,
  boalterarparapedidomaterial, bogerarinfo)
  VALUES (1, 'ABERTA', 1, 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S');
INSERT INTO stordproducao (cdstordproducao, nmstordproducao, nuordem, bonovo, boalterar, boexcluir, boapontamento,
  boplanejamento, bosaida, boentrada, boordcompra, borequisicao, bopedidomaterial, bosolicitacao, bocorridaquimica,
  boalterarparasaida, boalterarparaentrada, boalterarparaordcompra, boalterarpararequisicao, boalterarparasolicitacao,
  boalterarparapedidomaterial, bogerarinfo)
  VALUES (3, 'PEDIDO DE MATERIAL GERADO', 3, 'N', 'S', 'N', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S');
INSERT INTO stordproducao (cdstordproducao, nmstordproducao, nuordem, bonovo, boalterar, boexcluir, boapontamento,
  boplanejamento, bosaida, boentrada, boordcompra, borequisicao, bopedidomaterial, bosolicitacao, bocorridaquimica,
  boalterarparasaida, boalterarparaentrada, boalterarparaordcompra, boalterarpararequisicao, boalterarparasolicitacao,
  boalterarparapedidomaterial, bogerarinfo)
  VALUES (4, 'ORDEM DE COMPRA GERADA', 4, 'N', 'S', 'N', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S');
INSERT INTO stordproducao (cdstordproducao, nmstordproducao, nuordem, bonovo, boalterar, boexcluir, boapontamento,
  boplanejamento, bosaida, boentrada, boordcompra, borequisicao, bopedidomaterial, bosolicitacao, bocorridaquimica,
  boalterarparasaida, boalterarparaentrada, boalterarparaordcompra, boalterarpararequisicao, boalterarparasolicitacao,
  boalterarparapedidomaterial, bogerarinfo)
  VALUES (5, 'MATERIAL RECEBIDO', 5, 'N', 'S', 'N', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S');
INSERT INTO stordproducao (cdstordproducao, nmstordproducao, nuordem, bonovo, boalterar, boexcluir, boapontamento,
  boplanejamento, bosaida, boentrada, boordcompra, borequisicao, bopedidomaterial, bosolicitacao, bocorridaquimica,
  boalterarparasaida, boalterarparaentrada, boalterarparaordcompra, boalterarpararequisicao, boalterarparasolicitacao,
  boalterarparapedidomaterial, bogerarinfo)
  VALUES (7, 'CONCLUIDA', 7, 'N', 'S', 'N', 'N', 'N', 'S', 'N', 'N', 'N', 'N', 'N', 'S', 'S', 'N', 'N', 'N', 'N', 'N', 'N');
INSERT INTO stordproducao (cdstordproducao, nmstordproducao, nuordem, bonovo, boalterar, boexcluir, boapontamento,
  boplanejamento, bosaida, boentrada, boordcompra, borequisicao, bopedidomaterial, bosolicitacao, bocorridaquimica,
  boalterarparasaida, boalterarparaentrada, boalterarparaordcompra, boalterarpararequisicao, boalterarparasolicitacao,
  boalterarparapedidomaterial, bogerarinfo)
  VALUES (8, 'FATURADA', 8, 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'S', 'N', 'N', 'N', 'N', 'N', 'N');
INSERT INTO stordproducao (cdstordproducao, nmstordproducao, nuordem, bonovo, boalterar, boexcluir, boapontamento,
  boplanejamento, bosaida, boentrada, boordcompra, borequisicao, bopedidomaterial, bosolicitacao, bocorridaquimica,
  boalterarparasaida, boalterarparaentrada, boalterarparaordcompra, boalterarpararequisicao, boalterarparasolicitacao,
  boalterarparapedidomaterial, bogerarinfo)
  VALUES (10, 'FATURADA PARCIAL', 10, 'N', 'S', 'N', 'N', 'N', 'S', 'N', 'N', 'N', 'N', 'N', 'N', 'S', 'N', 'N', 'N', 'N', 'N', 'N');
INSERT INTO stordproducao (cdstordproducao, nmstordproducao, nuordem, bonovo, boalterar, boexcluir, boapontamento,
  boplanejamento, bosaida, boentrada, boordcompra, borequisicao, bopedidomaterial, bosolicitacao, bocorridaquimica,
  boalterarparasaida, boalterarparaentrada, boalterarparaordcompra, boalterarpararequisicao, boalterarparasolicitacao,
  boalterarparapedidomaterial, bogerarinfo)
  VALUES (11, 'REQUISICAO GERADA', 2, 'N', 'S', 'N', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S');
INSERT INTO stordproducao (cdstordproducao, nmstordproducao, nuordem, bonovo, boalterar, boexcluir, boapontamento,
  boplanejamento, bosaida, boentrada, boordcompra, borequisicao, bopedidomaterial, bosolicitacao, bocorridaquimica,
  boalterarparasaida, boalterarparaentrada, boalterarparaordcompra, boalterarpararequisicao, boalterarparasolicitacao,
  boalterarparapedidomaterial, bogerarinfo)
  VALUES (12, 'SOLICITACAO DE COMPRA GERADA', 2, 'N', 'S', 'N', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S');

/* Run by the stock rebuild of invoiced orders after it has removed the
   period's entries and before it reads the invoices: an order whose product
   is no longer its sales-order item's (the item's product changed after the
   order was made) takes the item's product and typed code, so the invoices
   of the item enter the product they sold. With a company and a period only
   the orders of that company issued in it; without them every order. */
SET TERM ^ ;
CREATE PROCEDURE fixprodutoopdiferentepedido (
  acdempresa BIGINT = NULL,
  adti DATE = NULL,
  adtf DATE = NULL)
AS
BEGIN
  UPDATE ordproducao o
     SET o.cdproduto = (SELECT i.cdproduto FROM itpedido i
                         WHERE i.cdempresa = o.cdempresa AND i.cditpedido = o.cditpedido),
         o.cddigitado = (SELECT i.cddigitado FROM itpedido i
                          WHERE i.cdempresa = o.cdempresa AND i.cditpedido = o.cditpedido)
   WHERE (:acdempresa IS NULL OR o.cdempresa = :acdempresa)
     AND (:adti IS NULL OR o.dtemissao >= :adti)
     AND (:adtf IS NULL OR o.dtemissao <= :adtf)
     AND EXISTS (SELECT 1 FROM itpedido i
                  WHERE i.cdempresa = o.cdempresa AND i.cditpedido = o.cditpedido
                    AND i.cdproduto IS NOT NULL AND i.cdproduto IS DISTINCT FROM o.cdproduto);
END^
SET TERM ; ^

/* The statuses of a step of an order's routing, one set for all companies:
   1 waiting, 2 released, 3 in execution, 4 concluded (the codes the
   appointments and the conclusion rules set); nucor colours the steps in that
   status on the order form. */
CREATE TABLE stitordproducaorecurso (
  cdstitordproducaorecurso INTEGER NOT NULL,
  nmstitordproducaorecurso VARCHAR(100) COLLATE UNICODE_CI_AI,
  nucor INTEGER,
  CONSTRAINT pk_stitordproducaorecurso PRIMARY KEY (cdstitordproducaorecurso)
);
INSERT INTO stitordproducaorecurso (cdstitordproducaorecurso, nmstitordproducaorecurso) VALUES (1, 'AGUARDANDO');
INSERT INTO stitordproducaorecurso (cdstitordproducaorecurso, nmstitordproducaorecurso) VALUES (2, 'LIBERADO');
INSERT INTO stitordproducaorecurso (cdstitordproducaorecurso, nmstitordproducaorecurso) VALUES (3, 'EM EXECUCAO');
INSERT INTO stitordproducaorecurso (cdstitordproducaorecurso, nmstitordproducaorecurso) VALUES (4, 'CONCLUIDO');
EXECUTE PROCEDURE catalogar_tabela (3628, 'stitordproducaorecurso', 'Status Recurso Ordem Produção');

/* A purchased lot (a purchase-order item) goes into one production order at a
   time. A lot-out row takes its item for its order (the item's cdordproducao,
   status 2), refusing an item that does not exist or that another order holds;
   a row removed, or moved to another item or order, gives its item back (no
   order, status 1) once no row of that order holds it any more. The order's
   save and delete write these rows; the items follow them here, for every
   writer. */
CREATE EXCEPTION orvane_lote_saida 'O lote já foi usado em outra ordem de produção.';
SET TERM ^ ;
CREATE TRIGGER itordproducaolotesaida_lote FOR itordproducaolotesaida ACTIVE AFTER INSERT OR UPDATE OR DELETE
POSITION 0
AS
DECLARE VARIABLE voutra INTEGER;
BEGIN
  IF (UPDATING) THEN
    IF (old.cditordcompra IS NOT DISTINCT FROM new.cditordcompra AND
        old.cdordproducao IS NOT DISTINCT FROM new.cdordproducao AND old.cdempresa = new.cdempresa) THEN
      EXIT;
  IF ((DELETING OR UPDATING) AND old.cditordcompra IS NOT NULL) THEN
    IF (NOT EXISTS (SELECT 1 FROM itordproducaolotesaida l
                     WHERE l.cdempresa = old.cdempresa AND l.cditordcompra = old.cditordcompra
                       AND l.cdordproducao IS NOT DISTINCT FROM old.cdordproducao)) THEN
      UPDATE itordcompra SET cdordproducao = 0, cdstitordcompra = 1
       WHERE cdempresa = old.cdempresa AND cditordcompra = old.cditordcompra
         AND cdordproducao IS NOT DISTINCT FROM old.cdordproducao;
  IF (DELETING OR new.cditordcompra IS NULL) THEN EXIT;
  voutra = NULL;
  SELECT COALESCE(cdordproducao, 0) FROM itordcompra
   WHERE cdempresa = new.cdempresa AND cditordcompra = new.cditordcompra
    INTO :voutra;
  IF (voutra IS NULL) THEN
    EXCEPTION orvane_lote_saida 'Lote ' || new.cditordcompra || ' inexistente.';
  IF (voutra = 0) THEN
    SELECT FIRST 1 l.cdordproducao FROM itordproducaolotesaida l
     WHERE l.cdempresa = new.cdempresa AND l.cditordcompra = new.cditordcompra
       AND l.cdordproducao IS DISTINCT FROM new.cdordproducao
      INTO :voutra;
  IF (voutra <> 0 AND voutra IS DISTINCT FROM new.cdordproducao) THEN
    EXCEPTION orvane_lote_saida 'Lote ' || new.cditordcompra || ' já foi usado na ordem de produção ' || voutra || '.';
  UPDATE itordcompra SET cdordproducao = new.cdordproducao, cdstitordcompra = 2
   WHERE cdempresa = new.cdempresa AND cditordcompra = new.cditordcompra;
END^
SET TERM ; ^

EXECUTE PROCEDURE catalogar_tabela (3600, 'ordproducao', 'Ordem de Produção');
EXECUTE PROCEDURE catalogar_tabela (3601, 'tpordproducao', 'Tipo Ordem Produção');
EXECUTE PROCEDURE catalogar_tabela (3602, 'stordproducao', 'Status Ordem Produção');
EXECUTE PROCEDURE catalogar_tabela (3603, 'itordproducaomaterial', 'Material da Ordem de Produção');
EXECUTE PROCEDURE catalogar_tabela (3604, 'itordproducaorecurso', 'Recurso da Ordem de Produção');
EXECUTE PROCEDURE catalogar_tabela (3605, 'itordproducaocusto', 'Custo da Ordem de Produção');
EXECUTE PROCEDURE catalogar_tabela (3606, 'apontamento', 'Apontamento');
EXECUTE PROCEDURE catalogar_tabela (3608, 'hstordproducao', 'Histórico Status Ordem Produção');
EXECUTE PROCEDURE catalogar_tabela (3609, 'itordproducaofrete', 'Frete da Ordem de Produção');
EXECUTE PROCEDURE catalogar_tabela (3610, 'itordproducaolotesaida', 'Lote de Saída da Ordem de Produção');
EXECUTE PROCEDURE catalogar_tabela (3611, 'itordproducao', 'Item da Ordem de Produção');
EXECUTE PROCEDURE catalogar_tabela (3612, 'tpapontamento', 'Tipo Apontamento');
EXECUTE PROCEDURE catalogar_tabela (3616, 'ordproducaoarquivo', 'Arquivo da Ordem de Produção');
EXECUTE PROCEDURE catalogar_tabela (3617, 'ordproducaoestrutura', 'Estrutura da Ordem de Produção');
EXECUTE PROCEDURE catalogar_tabela (3618, 'opestruturadetalhe', 'Detalhe da Estrutura da Ordem de Produção');
EXECUTE PROCEDURE catalogar_tabela (3619, 'opestruturarecurso', 'Recurso da Estrutura da Ordem de Produção');
EXECUTE PROCEDURE catalogar_tabela (3620, 'ordproducaoetapa', 'Etapa da Ordem de Produção');
EXECUTE PROCEDURE catalogar_tabela (3621, 'ordproducaoresponsavel', 'Responsável da Ordem de Produção');
EXECUTE PROCEDURE catalogar_tabela (3622, 'ordproducaocertificado', 'Certificado da Ordem de Produção');
EXECUTE PROCEDURE catalogar_tabela (3629, 'ordproducaodimensional', 'Dimensional da Ordem de Produção');
EXECUTE PROCEDURE catalogar_tabela (3630, 'ordproducaoinspecao', 'Inspeção da Ordem de Produção');
EXECUTE PROCEDURE catalogar_tabela (3631, 'ordproducaotratamento', 'Tratamento da Ordem de Produção');
EXECUTE PROCEDURE catalogar_tabela (3623, 'itdetalhe', 'Detalhe da Ordem de Produção');
EXECUTE PROCEDURE catalogar_tabela (3624, 'tpordproducaotratamento', 'Tratamento Ordem de Produção');
EXECUTE PROCEDURE catalogar_tabela (3625, 'apontamentotratamento', 'Apontamento Tratamento');
EXECUTE PROCEDURE catalogar_tabela (3613, 'stapontamento', 'Status Apontamento');
EXECUTE PROCEDURE catalogar_tabela (3614, 'tpmotivoapontamento', 'Motivo Apontamento');
EXECUTE PROCEDURE catalogar_tabela (3615, 'identificacaoapontamento', 'Identificação Apontamento');

EXECUTE PROCEDURE catalogar_campo ('cdordproducao', 'Ordem de Produção');
EXECUTE PROCEDURE catalogar_campo ('cdtpordproducao', 'Tipo Ordem Produção');
EXECUTE PROCEDURE catalogar_campo ('nmtpordproducao', 'Tipo Ordem Produção');
EXECUTE PROCEDURE catalogar_campo ('cdstordproducao', 'Status Ordem Produção');
EXECUTE PROCEDURE catalogar_campo ('nmstordproducao', 'Status Ordem Produção');
EXECUTE PROCEDURE catalogar_campo ('qthoraorcada', 'Horas Orçadas');
EXECUTE PROCEDURE catalogar_campo ('cdapontamento', 'Apontamento');
EXECUTE PROCEDURE catalogar_campo ('cdtpordproducaotratamento', 'Tipo Tratamento');
EXECUTE PROCEDURE catalogar_campo ('nmtpordproducaotratamento', 'Tipo Tratamento');
EXECUTE PROCEDURE catalogar_campo ('cdapontamentotratamento', 'Apontamento Tratamento');
EXECUTE PROCEDURE catalogar_campo ('dsdurezainicial', 'Dureza Inicial');
EXECUTE PROCEDURE catalogar_campo ('dsdurezaencontrada', 'Dureza Encontrada');
EXECUTE PROCEDURE catalogar_campo ('dsamostragem', 'Amostragem');
EXECUTE PROCEDURE catalogar_campo ('dsglp', 'GLP');
EXECUTE PROCEDURE catalogar_campo ('dscamada', 'Camada');
EXECUTE PROCEDURE catalogar_campo ('dsoxigenio', 'Oxigênio');
EXECUTE PROCEDURE catalogar_campo ('dsdurometro', 'Durômetro');
EXECUTE PROCEDURE catalogar_campo ('dstemperatura', 'Temperatura');
EXECUTE PROCEDURE catalogar_campo ('dspesototal', 'Peso Total');
EXECUTE PROCEDURE catalogar_campo ('dstaxaaquecimento', 'Taxa Aquecimento');
EXECUTE PROCEDURE catalogar_campo ('dstaxaresfriamento', 'Taxa Resfriamento');
EXECUTE PROCEDURE catalogar_campo ('dstemperaturainicial', 'Temperatura Inicial');
EXECUTE PROCEDURE catalogar_campo ('dstemperaturafinal', 'Temperatura Final');
EXECUTE PROCEDURE catalogar_campo ('dstempopatamar', 'Tempo Patamar');
EXECUTE PROCEDURE catalogar_campo ('nmordproducaodimensional', 'Dimensional');
EXECUTE PROCEDURE catalogar_campo ('nmordproducaoinspecao', 'Inspeção');
EXECUTE PROCEDURE catalogar_campo ('nmordproducaotratamento', 'Tratamento');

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

/* The classifications of a production order, a name per company. */
CREATE TABLE ordproducaoclassificacao (
  cdempresa BIGINT NOT NULL,
  cdordproducaoclassificacao INTEGER NOT NULL,
  nmordproducaoclassificacao VARCHAR(100) NOT NULL COLLATE UNICODE_CI_AI,
  CONSTRAINT pk_ordproducaoclassificacao PRIMARY KEY (cdempresa, cdordproducaoclassificacao)
);

EXECUTE PROCEDURE catalogar_tabela (3627, 'ordproducaoclassificacao', 'Classificação da Ordem de Produção');
EXECUTE PROCEDURE catalogar_campo ('cdordproducaoclassificacao', 'Classificação');
EXECUTE PROCEDURE catalogar_campo ('nmordproducaoclassificacao', 'Classificação Ord Produção');
