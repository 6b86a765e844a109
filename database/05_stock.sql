/* Products and stock: the product with its owned records (material, standard,
   shape, fuel data) and detail rows (process-method materials, resources and
   costs, prices per customer type, grade-value bands, components, fuel origin
   shares, and the fuel origin shares of an invoice item), the product types,
   the fiscal item types, the product groups with their markups per customer
   type, colours, value grades with their bands, promotional discounts,
   packagings and the daily average-cost history. Table codes 1000 to 1199. */

CREATE TABLE produto (
  cdempresa BIGINT NOT NULL,
  cdproduto INTEGER NOT NULL,
  cdunidade INTEGER,
  cdtpproduto INTEGER,
  cdprodutoauxiliar INTEGER,
  cdgrupo INTEGER,
  cdorigem VARCHAR(20),
  cdfornecedor BIGINT,
  cdcor INTEGER,
  cdtamanho INTEGER,
  cdmodbcicms INTEGER,
  cdgrade INTEGER,
  cdmodbcsticms INTEGER,
  cdplconta INTEGER,
  cdplcontasaida INTEGER,
  cdmaterial INTEGER,
  cdcntcusto INTEGER,
  cdcntcustosaida INTEGER,
  cdforma INTEGER,
  cdtpcomissaoproduto INTEGER,
  cdregrast INTEGER,
  cdindicadortpconta VARCHAR(20),
  cdnaturezaconta VARCHAR(20),
  nusticms VARCHAR(20),
  cditentrada INTEGER,
  nustpis VARCHAR(20),
  nustcofins VARCHAR(20),
  nustipi VARCHAR(20),
  cdbccalculocredito VARCHAR(20),
  cdnorma INTEGER,
  cdunidade2 INTEGER,
  cdtpitem VARCHAR(2),
  cdtpqtitemordproducao INTEGER,
  cdindescala INTEGER,
  cdplcontabil0500 INTEGER,
  cdlistaservico INTEGER,
  cdgeneroitem VARCHAR(20),
  nucstibscbs VARCHAR(20),
  nucclasstrib VARCHAR(20),
  cdnbs INTEGER,
  cdcclass INTEGER,
  nmproduto VARCHAR(120) COLLATE UNICODE_CI_AI,
  cdalternativo VARCHAR(60) COLLATE UNICODE_CI_AI,
  qtestoque DOUBLE PRECISION,
  qtestmin DOUBLE PRECISION,
  qtestmax DOUBLE PRECISION,
  qtestprev DOUBLE PRECISION,
  borecuperaicms CHAR(1),
  borecuperaipi CHAR(1),
  borecuperapis CHAR(1),
  borecuperacofins CHAR(1),
  alipi DOUBLE PRECISION,
  alicms DOUBLE PRECISION,
  alpis DOUBLE PRECISION,
  alcofins DOUBLE PRECISION,
  boipi CHAR(1),
  boicms CHAR(1),
  bopis CHAR(1),
  bocofins CHAR(1),
  vlcustomedio NUMERIC(18,4),
  vlvenda NUMERIC(18,4),
  vlcusto NUMERIC(18,4),
  prlucro DOUBLE PRECISION,
  dsproduto VARCHAR(250) COLLATE UNICODE_CI_AI,
  vlsaldovalor NUMERIC(18,4),
  bocomissao CHAR(1),
  prcomissao DOUBLE PRECISION,
  dsobservacao BLOB SUB_TYPE TEXT,
  cdprodutosistemaantigo INTEGER,
  bogerarlivroproducao CHAR(1),
  psliquido DOUBLE PRECISION,
  psbruto DOUBLE PRECISION,
  nunivel VARCHAR(50),
  dslocalizacao VARCHAR(250),
  nudiasgarantia INTEGER,
  vllucro NUMERIC(18,4),
  cdcodfornecedor VARCHAR(60),
  nucnpj VARCHAR(20),
  clenq VARCHAR(20),
  cdenq VARCHAR(20),
  nuclfiscal VARCHAR(20),
  nucontaestoque VARCHAR(20),
  nuplconta VARCHAR(100),
  nuplcontasaida VARCHAR(100),
  almva DOUBLE PRECISION,
  vlcustoproducao NUMERIC(18,4),
  vlcustoproducaototal NUMERIC(18,4),
  alicmsred DOUBLE PRECISION,
  boativar CHAR(1),
  qtespessura DOUBLE PRECISION,
  qtlargura DOUBLE PRECISION,
  qtkilometro DOUBLE PRECISION,
  qtpedido DOUBLE PRECISION,
  qtordcompra DOUBLE PRECISION,
  boitemvenda CHAR(1),
  boitemestoque CHAR(1),
  boitemcompra CHAR(1),
  qtdisponivel DOUBLE PRECISION,
  dsfuncaobem VARCHAR(250),
  nuvidautil INTEGER,
  nucntcusto VARCHAR(100),
  nucntcustosaida VARCHAR(100),
  nucontaativo INTEGER,
  cdcontaativo VARCHAR(60),
  nmcontaativo VARCHAR(100),
  bocritico CHAR(1),
  qtmultiplo DOUBLE PRECISION,
  vlminimo NUMERIC(18,4),
  prdescontomaximo DOUBLE PRECISION,
  dsdesenho VARCHAR(250),
  dspolegada VARCHAR(250),
  qtcomprimento DOUBLE PRECISION,
  dstag1 VARCHAR(250),
  dstag2 VARCHAR(250),
  bosaida CHAR(1),
  boentrada CHAR(1),
  boordcompra CHAR(1),
  bopedido CHAR(1),
  boorcamento CHAR(1),
  boordserv CHAR(1),
  bomovto CHAR(1),
  bopedidomaterial CHAR(1),
  vlprazo NUMERIC(18,4),
  prlucroprazo DOUBLE PRECISION,
  cean VARCHAR(20),
  ceantrib VARCHAR(20),
  qtestoque2 DOUBLE PRECISION,
  prunidade DOUBLE PRECISION,
  bodividir CHAR(1),
  prqtitem DOUBLE PRECISION,
  nucest VARCHAR(20),
  vlatacado NUMERIC(18,4),
  bodescricaonfe CHAR(1),
  nucor INTEGER,
  boindicadorrelevancia CHAR(1),
  cdbeneficiofiscal VARCHAR(20),
  nucnpjfabricante VARCHAR(20),
  dsinfadicional BLOB SUB_TYPE TEXT,
  dtestoque DATE,
  bocombustivel CHAR(1),
  borequisicao CHAR(1),
  qtminimopedido DOUBLE PRECISION,
  tsestoque TIMESTAMP,
  boauxiliar CHAR(1),
  qttransporte DOUBLE PRECISION,
  qttransportedisponivel DOUBLE PRECISION,
  cddcb INTEGER,
  dsdcb VARCHAR(250),
  dsapresentacao VARCHAR(250),
  predaliq DOUBLE PRECISION,
  qtdiametro DOUBLE PRECISION,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_produto PRIMARY KEY (cdempresa, cdproduto)
);

CREATE TABLE grupo (
  cdempresa BIGINT NOT NULL,
  cdgrupo INTEGER NOT NULL,
  cdorigem VARCHAR(20),
  cdtpproduto INTEGER,
  cdgrupopai INTEGER,
  cdtpitem VARCHAR(2),
  cdunidade INTEGER,
  nusticms VARCHAR(20),
  cdmaterial INTEGER,
  cdnaturezaconta VARCHAR(20),
  cdindicadortpconta VARCHAR(20),
  cdregrast INTEGER,
  cdtpcomissaoproduto INTEGER,
  cdforma INTEGER,
  cdnorma INTEGER,
  cdbccalculocredito VARCHAR(20),
  nustpis VARCHAR(20),
  nustcofins VARCHAR(20),
  cdplconta INTEGER,
  cdplcontasaida INTEGER,
  cdcntcusto INTEGER,
  cdcntcustosaida INTEGER,
  nucstibscbs VARCHAR(20),
  nucclasstrib VARCHAR(20),
  nmgrupo VARCHAR(100) COLLATE UNICODE_CI_AI,
  nunivel VARCHAR(50),
  borecuperaipi CHAR(1),
  borecuperaicms CHAR(1),
  borecuperapis CHAR(1),
  borecuperacofins CHAR(1),
  boipi CHAR(1),
  boicms CHAR(1),
  bopis CHAR(1),
  bocofins CHAR(1),
  alipi DOUBLE PRECISION,
  alicms DOUBLE PRECISION,
  alpis DOUBLE PRECISION,
  alcofins DOUBLE PRECISION,
  bogerarlivroproducao CHAR(1),
  nuclfiscal VARCHAR(20),
  nucontaestoque VARCHAR(20),
  nucontaativo INTEGER,
  cdcontaativo VARCHAR(60),
  nmcontaativo VARCHAR(100),
  bocomissao CHAR(1),
  prcomissao DOUBLE PRECISION,
  boproduto CHAR(1),
  bompdobem CHAR(1),
  vlmpdobem NUMERIC(18,4),
  bosaida CHAR(1),
  boentrada CHAR(1),
  boordcompra CHAR(1),
  bopedido CHAR(1),
  boorcamento CHAR(1),
  boordserv CHAR(1),
  bomovto CHAR(1),
  bopedidomaterial CHAR(1),
  nudiasvencimento INTEGER,
  bodesativarprodutozerado CHAR(1),
  nuplconta VARCHAR(100),
  nuplcontasaida VARCHAR(100),
  nucntcusto VARCHAR(100),
  nucntcustosaida VARCHAR(100),
  nucest VARCHAR(20),
  alicmsred DOUBLE PRECISION,
  prdescontomaximo DOUBLE PRECISION,
  nucdproduto INTEGER,
  cditem INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_grupo PRIMARY KEY (cdempresa, cdgrupo)
);

CREATE TABLE tpproduto (
  cdempresa BIGINT NOT NULL,
  cdtpproduto INTEGER NOT NULL,
  nmtpproduto VARCHAR(100) COLLATE UNICODE_CI_AI,
  boestoque CHAR(1),
  bocomposto CHAR(1),
  bobaixasubprodutovenda CHAR(1),
  bolote CHAR(1),
  bocontabilidade CHAR(1),
  bogradevalor CHAR(1),
  boprodutoacabado CHAR(1),
  bocomissao CHAR(1),
  bolocalizacao CHAR(1),
  bodiasgarantia CHAR(1),
  bocaracteristicas CHAR(1),
  bofornecedorexclusivo CHAR(1),
  boservico CHAR(1),
  bost CHAR(1),
  bocustomediosubproduto CHAR(1),
  bodimensional CHAR(1),
  bocombustivel CHAR(1),
  bometodoprocesso CHAR(1),
  botpcliente CHAR(1),
  bomultiplo CHAR(1),
  boproducao CHAR(1),
  botributacao CHAR(1),
  bovalor CHAR(1),
  bocritico CHAR(1),
  bometodoprocessonuclfiscal CHAR(1),
  bometodoprocessoposicao CHAR(1),
  bometodoprocessoqtpeca CHAR(1),
  bometodoprocessomedida CHAR(1),
  bometodoprocessoicms CHAR(1),
  bometodoprocessoipi CHAR(1),
  bometodoprocessopsunitario CHAR(1),
  bometodoprocessopreparacao CHAR(1),
  boarquivo CHAR(1),
  bometodoprocessotpequipamento CHAR(1),
  bometodoprocessotpduracao CHAR(1),
  bogerarnomeautomatico CHAR(1),
  bometodoprocessopis CHAR(1),
  bometodoprocessocofins CHAR(1),
  bometodoprocessofaixa CHAR(1),
  bometodoprocessoembalagem CHAR(1),
  boembalagemtpequipamento CHAR(1),
  bounidade2 CHAR(1),
  boimovel CHAR(1),
  bocomposicaoquimica CHAR(1),
  bopropriedadefisica CHAR(1),
  bodescontopromocional CHAR(1),
  bopsbrutozerado CHAR(1),
  bopsliquidozerado CHAR(1),
  bobaixasubprodutoproducao CHAR(1),
  bovlprazo CHAR(1),
  bovlatacado CHAR(1),
  bonuclfiscaltravar CHAR(1),
  boacessorio CHAR(1),
  boequipamento CHAR(1),
  botpsensor CHAR(1),
  bofoto CHAR(1),
  bocustomediomateriaprima CHAR(1),
  bomedicamento CHAR(1),
  bometodoprocessoformulacao CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpproduto PRIMARY KEY (cdempresa, cdtpproduto)
);

CREATE TABLE tpitem (
  cdtpitem VARCHAR(2) NOT NULL,
  cdcfop INTEGER,
  nmtpitem VARCHAR(100) NOT NULL,
  bonuclfiscal CHAR(1),
  bomovto CHAR(1),
  bonfce CHAR(1),
  boh010 CHAR(1),
  boestoque CHAR(1),
  boordproducao CHAR(1),
  CONSTRAINT pk_tpitem PRIMARY KEY (cdtpitem)
);

CREATE TABLE cor (
  cdempresa BIGINT NOT NULL,
  cdcor INTEGER NOT NULL,
  nmcor VARCHAR(100) NOT NULL COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_cor PRIMARY KEY (cdempresa, cdcor)
);

/* Sizes of a company's products (the product search lists them). */
CREATE TABLE tamanho (
  cdempresa BIGINT NOT NULL,
  cdtamanho INTEGER NOT NULL,
  nmtamanho VARCHAR(100) NOT NULL COLLATE UNICODE_CI_AI,
  CONSTRAINT pk_tamanho PRIMARY KEY (cdempresa, cdtamanho)
);

/* The similar products of a product: `cdproduto` is similar to `cdprodutoorigem`
   (kept by hand in the table editor, which stamps the audit columns). */
CREATE TABLE produtosimilar (
  cdempresa BIGINT NOT NULL,
  cdprodutoorigem INTEGER NOT NULL,
  cdproduto INTEGER NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_produtosimilar PRIMARY KEY (cdempresa, cdprodutoorigem, cdproduto)
);

CREATE TABLE material (
  cdempresa BIGINT NOT NULL,
  cdmaterial INTEGER NOT NULL,
  nmmaterial VARCHAR(100) COLLATE UNICODE_CI_AI,
  qtpesoespecifico DOUBLE PRECISION,
  numultiplicar DOUBLE PRECISION,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_material PRIMARY KEY (cdempresa, cdmaterial)
);

CREATE TABLE norma (
  cdempresa BIGINT NOT NULL,
  cdnorma INTEGER NOT NULL,
  nmnorma VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_norma PRIMARY KEY (cdempresa, cdnorma)
);

CREATE TABLE forma (
  cdforma INTEGER NOT NULL,
  nmforma VARCHAR(100) COLLATE UNICODE_CI_AI,
  CONSTRAINT pk_forma PRIMARY KEY (cdforma)
);

CREATE TABLE produtocombustivel (
  cdempresa BIGINT NOT NULL,
  cdproduto INTEGER NOT NULL,
  cduf INTEGER,
  cdanp VARCHAR(20),
  descanp VARCHAR(250),
  pmixgn DOUBLE PRECISION,
  pglp DOUBLE PRECISION,
  pgnn DOUBLE PRECISION,
  pgni DOUBLE PRECISION,
  vpart NUMERIC(18,4),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_produtocombustivel PRIMARY KEY (cdempresa, cdproduto)
);

CREATE TABLE itprodutomaterial (
  cdempresa BIGINT NOT NULL,
  cditprodutomaterial INTEGER NOT NULL,
  cdproduto INTEGER,
  cdmaterial INTEGER,
  cdprodutomaterial INTEGER,
  cdtpequipamento INTEGER,
  cdforma INTEGER,
  qtitem DOUBLE PRECISION,
  qtpesounitario DOUBLE PRECISION,
  qtpeca DOUBLE PRECISION,
  cddigitado VARCHAR(60),
  dsposicao VARCHAR(250),
  alicms DOUBLE PRECISION,
  alipi DOUBLE PRECISION,
  alpis DOUBLE PRECISION,
  alcofins DOUBLE PRECISION,
  borecuperaicms CHAR(1),
  borecuperaipi CHAR(1),
  borecuperapis CHAR(1),
  borecuperacofins CHAR(1),
  dsformula VARCHAR(250),
  dsobservacao BLOB SUB_TYPE TEXT,
  qtfaixai DOUBLE PRECISION,
  qtfaixaf DOUBLE PRECISION,
  boconsumoautomatico CHAR(1),
  qtitem2 DOUBLE PRECISION,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itprodutomaterial PRIMARY KEY (cdempresa, cditprodutomaterial)
);

CREATE TABLE itprodutorecurso (
  cdempresa BIGINT NOT NULL,
  cditprodutorecurso INTEGER NOT NULL,
  cdproduto INTEGER,
  cdtpequipamento INTEGER,
  cdtpduracao INTEGER,
  cdtpduracaoliberacao INTEGER,
  qtpreparacao DOUBLE PRECISION,
  qtoperacao DOUBLE PRECISION,
  dsobservacao BLOB SUB_TYPE TEXT,
  nusequencia INTEGER,
  boativado CHAR(1),
  qtliberacao DOUBLE PRECISION,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itprodutorecurso PRIMARY KEY (cdempresa, cditprodutorecurso)
);

CREATE TABLE itprodutocusto (
  cdempresa BIGINT NOT NULL,
  cditprodutocusto INTEGER NOT NULL,
  cdproduto INTEGER NOT NULL,
  cdprodutocusto INTEGER NOT NULL,
  qtitem DOUBLE PRECISION NOT NULL,
  cddigitado VARCHAR(60),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itprodutocusto PRIMARY KEY (cdempresa, cditprodutocusto)
);

CREATE TABLE produtotpcliente (
  cdempresa BIGINT NOT NULL,
  cdprodutotpcliente INTEGER NOT NULL,
  cdproduto INTEGER NOT NULL,
  cdtpcliente INTEGER NOT NULL,
  vlvenda NUMERIC(18,4),
  prlucro DOUBLE PRECISION,
  prcomissao DOUBLE PRECISION,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_produtotpcliente PRIMARY KEY (cdempresa, cdprodutotpcliente)
);

CREATE TABLE itgradevalor (
  cdempresa BIGINT NOT NULL,
  cditgradevalor INTEGER NOT NULL,
  cdproduto INTEGER,
  cdtpgradevalor INTEGER,
  nufaixainicial DOUBLE PRECISION,
  nufaixafinal DOUBLE PRECISION,
  vlgradevalor NUMERIC(18,4),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itgradevalor PRIMARY KEY (cdempresa, cditgradevalor)
);

CREATE TABLE itproduto (
  cdempresa BIGINT NOT NULL,
  cdproduto INTEGER NOT NULL,
  cdsubproduto INTEGER NOT NULL,
  qtitem DOUBLE PRECISION,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itproduto PRIMARY KEY (cdempresa, cdproduto, cdsubproduto)
);

CREATE TABLE produtoorigcomb (
  cdempresa BIGINT NOT NULL,
  cdprodutoorigcomb INTEGER NOT NULL,
  cdproduto INTEGER NOT NULL,
  cduf INTEGER NOT NULL,
  porig DOUBLE PRECISION NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_produtoorigcomb PRIMARY KEY (cdempresa, cdprodutoorigcomb)
);

CREATE TABLE origcomb (
  cdempresa BIGINT NOT NULL,
  cdorigcomb INTEGER NOT NULL,
  cditsaida INTEGER NOT NULL,
  cduf INTEGER NOT NULL,
  porig DOUBLE PRECISION NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_origcomb PRIMARY KEY (cdempresa, cdorigcomb)
);

CREATE TABLE hcustomedio (
  cdempresa BIGINT NOT NULL,
  cdproduto INTEGER NOT NULL,
  dthistorico DATE NOT NULL,
  qtestoque DOUBLE PRECISION,
  vlcustomedio NUMERIC(18,4),
  vlsaldovalor NUMERIC(18,4),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_hcustomedio PRIMARY KEY (cdempresa, cdproduto, dthistorico)
);

CREATE TABLE itgrade (
  cdempresa BIGINT NOT NULL,
  cditgrade INTEGER NOT NULL,
  cdgrade INTEGER NOT NULL,
  cdtpgradevalor INTEGER NOT NULL,
  nufaixainicial DOUBLE PRECISION NOT NULL,
  nufaixafinal DOUBLE PRECISION NOT NULL,
  vlgradevalor NUMERIC(18,4) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itgrade PRIMARY KEY (cdempresa, cditgrade)
);

CREATE TABLE grupotpcliente (
  cdempresa BIGINT NOT NULL,
  cdgrupotpcliente INTEGER NOT NULL,
  cdgrupo INTEGER NOT NULL,
  cdtpcliente INTEGER NOT NULL,
  prvenda DOUBLE PRECISION,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_grupotpcliente PRIMARY KEY (cdempresa, cdgrupotpcliente),
  CONSTRAINT uq_grupotpcliente UNIQUE (cdempresa, cdgrupo, cdtpcliente)
);

CREATE TABLE grade (
  cdempresa BIGINT NOT NULL,
  cdgrade INTEGER NOT NULL,
  nmgrade VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_grade PRIMARY KEY (cdempresa, cdgrade)
);

CREATE TABLE descontopromocional (
  cdempresa BIGINT NOT NULL,
  cddescontopromocional INTEGER NOT NULL,
  cdproduto INTEGER NOT NULL,
  prdesconto DOUBLE PRECISION,
  dtinicio DATE,
  dttermino DATE,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_descontopromocional PRIMARY KEY (cdempresa, cddescontopromocional)
);

CREATE TABLE itprodutoembalagem (
  cdempresa BIGINT NOT NULL,
  cditprodutoembalagem INTEGER NOT NULL,
  cdproduto INTEGER NOT NULL,
  cdprodutoembalagem INTEGER NOT NULL,
  cddigitado VARCHAR(60),
  qtitem DOUBLE PRECISION,
  qtembalagem DOUBLE PRECISION,
  cdtpequipamento INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itprodutoembalagem PRIMARY KEY (cdempresa, cditprodutoembalagem)
);


-- What the product search filters and orders by: the name, walked in order
-- within the company (its collation folds case and accents); the NCM typed
-- from its start, the group, the alternative and the maker's codes looked up
-- by value, which lead with their own column so that the optimizer (whose
-- index statistics stay as the empty table left them) never reads a whole
-- company's entries of them for the company condition alone (see the
-- customers' indexes in 04_masterdata_pessoas.sql).
CREATE INDEX ix_produto_nmproduto ON produto (cdempresa, nmproduto);
CREATE INDEX ix_produto_nuclfiscal ON produto (nuclfiscal, cdempresa);
CREATE INDEX ix_produto_grupo ON produto (cdgrupo, cdempresa);
CREATE INDEX ix_produto_alternativo ON produto (cdalternativo, cdempresa);
CREATE INDEX ix_produto_codfornecedor ON produto (cdcodfornecedor, cdempresa);
CREATE INDEX ix_itprodutomaterial_produto ON itprodutomaterial (cdempresa, cdproduto);
CREATE INDEX ix_itprodutorecurso_produto ON itprodutorecurso (cdempresa, cdproduto);
CREATE INDEX ix_itprodutocusto_produto ON itprodutocusto (cdempresa, cdproduto);
CREATE INDEX ix_produtotpcliente_produto ON produtotpcliente (cdempresa, cdproduto);
CREATE INDEX ix_itgradevalor_produto ON itgradevalor (cdempresa, cdproduto);
CREATE INDEX ix_produtoorigcomb_produto ON produtoorigcomb (cdempresa, cdproduto);
CREATE INDEX ix_origcomb_itsaida ON origcomb (cdempresa, cditsaida);
CREATE INDEX ix_itgrade_grade ON itgrade (cdempresa, cdgrade);
CREATE INDEX ix_descontopromocional_produto ON descontopromocional (cdempresa, cdproduto);

EXECUTE PROCEDURE catalogar_tabela (1000, 'produto', 'Produto');
EXECUTE PROCEDURE catalogar_tabela (1001, 'grupo', 'Grupo');
EXECUTE PROCEDURE catalogar_tabela (1002, 'tpproduto', 'Tipo Produto');
EXECUTE PROCEDURE catalogar_tabela (1003, 'tpitem', 'Tipo de Item');
EXECUTE PROCEDURE catalogar_tabela (1004, 'cor', 'Cor');
EXECUTE PROCEDURE catalogar_tabela (1005, 'material', 'Material');
EXECUTE PROCEDURE catalogar_tabela (1006, 'norma', 'Norma');
EXECUTE PROCEDURE catalogar_tabela (1007, 'forma', 'Forma');
EXECUTE PROCEDURE catalogar_tabela (1008, 'produtocombustivel', 'Combustível do Produto');
EXECUTE PROCEDURE catalogar_tabela (1010, 'itprodutomaterial', 'Material do Produto');
EXECUTE PROCEDURE catalogar_tabela (1011, 'itprodutorecurso', 'Recurso do Produto');
EXECUTE PROCEDURE catalogar_tabela (1012, 'itprodutocusto', 'Custo do Produto');
EXECUTE PROCEDURE catalogar_tabela (1013, 'produtotpcliente', 'Preço do Produto por Tipo de Cliente');
EXECUTE PROCEDURE catalogar_tabela (1014, 'itgradevalor', 'Grade Valor do Produto');
EXECUTE PROCEDURE catalogar_tabela (1015, 'itproduto', 'Componente do Produto');
EXECUTE PROCEDURE catalogar_tabela (1016, 'produtoorigcomb', 'Origem do Combustível do Produto');
EXECUTE PROCEDURE catalogar_tabela (1017, 'origcomb', 'Origem do Combustível do Item da Nota Fiscal');
EXECUTE PROCEDURE catalogar_tabela (1020, 'grupotpcliente', 'Tipo de Cliente do Grupo');
EXECUTE PROCEDURE catalogar_tabela (1021, 'grade', 'Grade');
EXECUTE PROCEDURE catalogar_tabela (1022, 'itgrade', 'Faixa da Grade');
EXECUTE PROCEDURE catalogar_tabela (1023, 'descontopromocional', 'Desconto Promocional');
EXECUTE PROCEDURE catalogar_tabela (1024, 'itprodutoembalagem', 'Embalagem do Produto');
EXECUTE PROCEDURE catalogar_tabela (1025, 'hcustomedio', 'Histórico do Custo Médio');
EXECUTE PROCEDURE catalogar_tabela (1026, 'tamanho', 'Tamanho');
EXECUTE PROCEDURE catalogar_tabela (1027, 'produtosimilar', 'Produto Similar');

EXECUTE PROCEDURE catalogar_campo ('cdproduto', 'Produto');
EXECUTE PROCEDURE catalogar_campo ('nmproduto', 'Produto');
EXECUTE PROCEDURE catalogar_campo ('cdgrupo', 'Grupo');
EXECUTE PROCEDURE catalogar_campo ('cdgrupopai', 'Grupo Pai');
EXECUTE PROCEDURE catalogar_campo ('nmgrupo', 'Grupo');
EXECUTE PROCEDURE catalogar_campo ('cdalternativo', 'Código Alternativo');
EXECUTE PROCEDURE catalogar_campo ('cdcodfornecedor', 'Código Fábrica');
EXECUTE PROCEDURE catalogar_campo ('cdtpproduto', 'Tipo Produto');
EXECUTE PROCEDURE catalogar_campo ('nmtpproduto', 'Tipo Produto');
EXECUTE PROCEDURE catalogar_campo ('cdtpitem', 'Tipo Item');
EXECUTE PROCEDURE catalogar_campo ('nmtpitem', 'Tipo Item');
EXECUTE PROCEDURE catalogar_campo ('cdcor', 'Cor');
EXECUTE PROCEDURE catalogar_campo ('nmcor', 'Cor');
EXECUTE PROCEDURE catalogar_campo ('cdmaterial', 'Material');
EXECUTE PROCEDURE catalogar_campo ('nmmaterial', 'Material');
EXECUTE PROCEDURE catalogar_campo ('qtpesoespecifico', 'Peso Específico');
EXECUTE PROCEDURE catalogar_campo ('numultiplicar', 'Multiplicador');
EXECUTE PROCEDURE catalogar_campo ('cdnorma', 'Norma');
EXECUTE PROCEDURE catalogar_campo ('nmnorma', 'Norma');
EXECUTE PROCEDURE catalogar_campo ('cdforma', 'Forma');
EXECUTE PROCEDURE catalogar_campo ('nmforma', 'Forma');
EXECUTE PROCEDURE catalogar_campo ('cdgrade', 'Grade');
EXECUTE PROCEDURE catalogar_campo ('nmgrade', 'Grade');
EXECUTE PROCEDURE catalogar_campo ('nucest', 'CEST');
EXECUTE PROCEDURE catalogar_campo ('nuclfiscal', 'NCM');
EXECUTE PROCEDURE catalogar_campo ('cditem', 'Nº Itens');

/* The words of each product's name for the product search's name typed
   anywhere (see palavra in 03_ui.sql): the codes of the distinct words of
   nmproduto, each column with its own index. Written by the product's trigger
   when the name changes; the stock counters' updates leave it alone. */

CREATE TABLE produtobusca (
  cdempresa BIGINT NOT NULL,
  cdregistro INTEGER NOT NULL,
  nm1 INTEGER,
  nm2 INTEGER,
  nm3 INTEGER,
  nm4 INTEGER,
  nm5 INTEGER,
  nm6 INTEGER,
  nm7 INTEGER,
  nm8 INTEGER,
  CONSTRAINT pk_produtobusca PRIMARY KEY (cdempresa, cdregistro)
);
CREATE INDEX ix_produtobusca_nm1 ON produtobusca (nm1);
CREATE INDEX ix_produtobusca_nm2 ON produtobusca (nm2);
CREATE INDEX ix_produtobusca_nm3 ON produtobusca (nm3);
CREATE INDEX ix_produtobusca_nm4 ON produtobusca (nm4);
CREATE INDEX ix_produtobusca_nm5 ON produtobusca (nm5);
CREATE INDEX ix_produtobusca_nm6 ON produtobusca (nm6);
CREATE INDEX ix_produtobusca_nm7 ON produtobusca (nm7);
CREATE INDEX ix_produtobusca_nm8 ON produtobusca (nm8);

EXECUTE PROCEDURE catalogar_tabela (1199, 'produtobusca', 'Palavras do Produto');

SET TERM ^ ;

CREATE TRIGGER produto_busca FOR produto AFTER INSERT OR UPDATE OR DELETE
AS
DECLARE VARIABLE nm1 INTEGER;
DECLARE VARIABLE nm2 INTEGER;
DECLARE VARIABLE nm3 INTEGER;
DECLARE VARIABLE nm4 INTEGER;
DECLARE VARIABLE nm5 INTEGER;
DECLARE VARIABLE nm6 INTEGER;
DECLARE VARIABLE nm7 INTEGER;
DECLARE VARIABLE nm8 INTEGER;
BEGIN
  IF (DELETING OR (UPDATING AND (new.cdempresa <> old.cdempresa OR new.cdproduto <> old.cdproduto))) THEN
    DELETE FROM produtobusca WHERE cdempresa = old.cdempresa AND cdregistro = old.cdproduto;
  IF (DELETING) THEN EXIT;
  IF (UPDATING AND new.cdempresa = old.cdempresa AND new.cdproduto = old.cdproduto AND
      new.nmproduto IS NOT DISTINCT FROM old.nmproduto) THEN EXIT;
  SELECT c1, c2, c3, c4, c5, c6, c7, c8 FROM palavras_busca(new.nmproduto)
    INTO :nm1, :nm2, :nm3, :nm4, :nm5, :nm6, :nm7, :nm8;
  IF (INSERTING) THEN
    INSERT INTO produtobusca (cdempresa, cdregistro, nm1, nm2, nm3, nm4, nm5, nm6, nm7, nm8)
    VALUES (new.cdempresa, new.cdproduto, :nm1, :nm2, :nm3, :nm4, :nm5, :nm6, :nm7, :nm8);
  ELSE
    UPDATE OR INSERT INTO produtobusca (cdempresa, cdregistro, nm1, nm2, nm3, nm4, nm5, nm6, nm7, nm8)
    VALUES (new.cdempresa, new.cdproduto, :nm1, :nm2, :nm3, :nm4, :nm5, :nm6, :nm7, :nm8)
    MATCHING (cdempresa, cdregistro);
END^

SET TERM ; ^

/* The production scale indicator of a product (NF-e indEscala: 1 relevant
   scale, 2 not relevant) and the nature and kind of the fixed-asset account of
   a product or group (EFD ICMS/IPI 0500 COD_NAT_CC and IND_CTA, stored as the
   layout writes them): lists shared by every company. */
CREATE TABLE indescala (
  cdindescala INTEGER NOT NULL,
  nmindescala VARCHAR(100) NOT NULL,
  CONSTRAINT pk_indescala PRIMARY KEY (cdindescala)
);
CREATE TABLE naturezaconta (
  cdnaturezaconta VARCHAR(20) NOT NULL,
  nmnaturezaconta VARCHAR(100) NOT NULL,
  CONSTRAINT pk_naturezaconta PRIMARY KEY (cdnaturezaconta)
);
CREATE TABLE indicadortpconta (
  cdindicadortpconta VARCHAR(20) NOT NULL,
  nmindicadortpconta VARCHAR(100) NOT NULL,
  CONSTRAINT pk_indicadortpconta PRIMARY KEY (cdindicadortpconta)
);

EXECUTE PROCEDURE catalogar_tabela (1028, 'indescala', 'Indicador de Escala Relevante');
EXECUTE PROCEDURE catalogar_campo ('cdindescala', 'Indic Escala');
EXECUTE PROCEDURE catalogar_campo ('nmindescala', 'Indic Escala');
EXECUTE PROCEDURE catalogar_tabela (1029, 'naturezaconta', 'Natureza da Conta');
EXECUTE PROCEDURE catalogar_campo ('cdnaturezaconta', 'Natureza Conta');
EXECUTE PROCEDURE catalogar_campo ('nmnaturezaconta', 'Natureza Conta');
EXECUTE PROCEDURE catalogar_tabela (1198, 'indicadortpconta', 'Indicador do Tipo de Conta');
EXECUTE PROCEDURE catalogar_campo ('cdindicadortpconta', 'Indicador Conta');
EXECUTE PROCEDURE catalogar_campo ('nmindicadortpconta', 'Indicador Conta');
