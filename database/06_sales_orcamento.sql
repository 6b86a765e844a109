/* Quotations: the quotation with its items and the rows that price an item
   (resources, materials, other costs, freight costs, drawings, files); the
   quotation types and statuses, the status history, the payment-means rows and
   the delivery address; the critical analysis of a quotation or an item with
   its criteria, questions and answers; the revision texts written when a saved
   quotation gets a new revision number. Table codes 1240 to 1279 of the sales
   range. */
CREATE TABLE storcamento (
  cdempresa BIGINT NOT NULL,
  cdstorcamento INTEGER NOT NULL,
  nmstorcamento VARCHAR(100),
  nucor INTEGER,
  bonovo CHAR(1),
  boalterar CHAR(1),
  boexcluir CHAR(1),
  bogerarinfo CHAR(1),
  nuordem INTEGER,
  boanalisecritica CHAR(1),
  boativar CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_storcamento PRIMARY KEY (cdempresa, cdstorcamento)
);
/* The item statuses: 1 open, 4 declined, the codes the program relies on
   (rows in database/data/06_sales_orcamento). */
CREATE TABLE stitorcamento (
  cdempresa BIGINT NOT NULL,
  cdstitorcamento INTEGER NOT NULL,
  nmstitorcamento VARCHAR(100) COLLATE UNICODE_CI_AI,
  CONSTRAINT pk_stitorcamento PRIMARY KEY (cdempresa, cdstitorcamento)
);
CREATE TABLE tporcamento (
  cdempresa BIGINT NOT NULL,
  cdtporcamento INTEGER NOT NULL,
  cdtppedidomaterialitorcamento INTEGER,
  cdeventoemail INTEGER,
  cdtpregime INTEGER,
  cdtpipi INTEGER,
  cdtpfrete VARCHAR(2),
  cdtppedidomaterial INTEGER,
  nmtporcamento VARCHAR(100),
  boicms CHAR(1),
  boipi CHAR(1),
  bodesconto CHAR(1),
  botpcobranca CHAR(1),
  botpgrade CHAR(1),
  bocotacao CHAR(1),
  bodtprventregaitem CHAR(1),
  bocalculo CHAR(1),
  bofuncionariovendedor CHAR(1),
  bofuncionarioorcamentista CHAR(1),
  bonudias CHAR(1),
  bofrete CHAR(1),
  botransportadora CHAR(1),
  boicmssubtrib CHAR(1),
  bodsdesenho CHAR(1),
  boexibiralternativo CHAR(1),
  bocotacaoitem CHAR(1),
  bonuitem CHAR(1),
  bomadeira CHAR(1),
  nudiasentrega INTEGER,
  boexibirnmcliente CHAR(1),
  bofuncionario CHAR(1),
  bofuncionariousuario CHAR(1),
  bodsobservacaoitem CHAR(1),
  boitemalterarvalor CHAR(1),
  bodsobservacaocliente CHAR(1),
  boitemtpicms CHAR(1),
  boitemtpipi CHAR(1),
  boitemdesenhoposicao CHAR(1),
  boitemdesenhorevisao CHAR(1),
  boitemmaterial CHAR(1),
  boitemcusto CHAR(1),
  boitemrecurso CHAR(1),
  boclientereferencia CHAR(1),
  boitemperfil CHAR(1),
  borepresentante CHAR(1),
  boclienteentrega CHAR(1),
  boobservacao CHAR(1),
  boobservacaointerna CHAR(1),
  nudiasvalidade INTEGER,
  boitemnuprazoentrega CHAR(1),
  boitemdtaprovacao CHAR(1),
  boitemmaterialcofins CHAR(1),
  boitemmaterialpis CHAR(1),
  prmarkupfrete DOUBLE PRECISION,
  prmarkupembalagem DOUBLE PRECISION,
  prmarkupseguro DOUBLE PRECISION,
  prmarkupdespesaadministrativa DOUBLE PRECISION,
  prmarkupdespesacomercial DOUBLE PRECISION,
  prmarkuplucro DOUBLE PRECISION,
  prmarkupircs DOUBLE PRECISION,
  bomarkupfrete CHAR(1),
  bomarkupembalagem CHAR(1),
  bomarkupseguro CHAR(1),
  bomarkupdespesaadministrativa CHAR(1),
  bomarkupdespesacomercial CHAR(1),
  bomarkupcpp CHAR(1),
  aliss DOUBLE PRECISION,
  alicms DOUBLE PRECISION,
  alpisservico DOUBLE PRECISION,
  alpis DOUBLE PRECISION,
  alcofinsservico DOUBLE PRECISION,
  alcofins DOUBLE PRECISION,
  alirpj DOUBLE PRECISION,
  alirpjservico DOUBLE PRECISION,
  alcsll DOUBLE PRECISION,
  alcsllservico DOUBLE PRECISION,
  alsimples DOUBLE PRECISION,
  alsimplesservico DOUBLE PRECISION,
  alipi DOUBLE PRECISION,
  boitemrecursoalteravalor CHAR(1),
  boitemrecursopreparacao CHAR(1),
  boitemrecursooperacao CHAR(1),
  boitcontcliente CHAR(1),
  boanalisecritica CHAR(1),
  boitemdesconto CHAR(1),
  dstituloemail VARCHAR(250),
  dsassuntoemail BLOB SUB_TYPE TEXT,
  emailcopia VARCHAR(250),
  boitemdescricao CHAR(1),
  bocomercial CHAR(1),
  bocaldeiraria CHAR(1),
  bocertificado CHAR(1),
  boinftecnica CHAR(1),
  boitemetapa CHAR(1),
  boreportanalitico CHAR(1),
  boreportorcamento CHAR(1),
  boitemmaterialformula CHAR(1),
  boitemcondpagto CHAR(1),
  boobservacaocopiar CHAR(1),
  dsobservacao BLOB SUB_TYPE TEXT,
  boitemvlminimo CHAR(1),
  boitemdescontomaximo CHAR(1),
  bocontrato CHAR(1),
  boitemdesenhoanterior CHAR(1),
  bocopiardiasemana CHAR(1),
  bogerarrequisicaoproducao CHAR(1),
  boitemanalisecritica CHAR(1),
  boacrescimo CHAR(1),
  boitemacrescimo CHAR(1),
  boproduto CHAR(1),
  boitemtp CHAR(1),
  boprmulta CHAR(1),
  boprmoradiaria CHAR(1),
  boitemperiodicidade CHAR(1),
  bonudiasrescisao CHAR(1),
  boitemcdperiodicidade CHAR(1),
  bodstag CHAR(1),
  bodstag2 CHAR(1),
  bodstag3 CHAR(1),
  bonudiasmedicao CHAR(1),
  nmdstag VARCHAR(100),
  nmdstag2 VARCHAR(100),
  nmdstag3 VARCHAR(100),
  bodstag4 CHAR(1),
  nmdstag4 VARCHAR(100),
  boiss CHAR(1),
  bojustificarmudancastatus CHAR(1),
  boitemvlunitariotpcobranca CHAR(1),
  nmperiodicidade VARCHAR(100),
  dsnudias VARCHAR(250),
  dsreferencia VARCHAR(250),
  dsorcamentista VARCHAR(250),
  dsrepresentante VARCHAR(250),
  dsresponsavel VARCHAR(250),
  nmdstag5 VARCHAR(100),
  bodstag5 CHAR(1),
  bodigitardtemissao CHAR(1),
  boprioridade CHAR(1),
  boitemdesenho CHAR(1),
  bogerarcotacao CHAR(1),
  bogerarcotacaoitorcamento CHAR(1),
  boitemprecoinicialfinal CHAR(1),
  boclienteobrigatorio CHAR(1),
  boorcamentistausuario CHAR(1),
  botpag CHAR(1),
  boipiproduto CHAR(1),
  borepresentanteusuario CHAR(1),
  borepresentanteobrigatorio CHAR(1),
  boitemcustoproduto CHAR(1),
  bocopiaratualizarvlunitario CHAR(1),
  boitemavisoprodutorepetido CHAR(1),
  boitematendidoalterar CHAR(1),
  boitemmaterialmetodoprocesso CHAR(1),
  boitemvlunitariomaiorvenda CHAR(1),
  bofretentotal CHAR(1),
  bonurevisao CHAR(1),
  botppreco CHAR(1),
  boitemqtpecamultiplo CHAR(1),
  boorcamentoatravesdeobrigatorio CHAR(1),
  boclienteentregaobrigatorio CHAR(1),
  bolistapreco CHAR(1),
  bohidetpequipamentodisable CHAR(1),
  bocondpagto CHAR(1),
  boitemfreteitem CHAR(1),
  boitemmaterialnrecupera CHAR(1),
  boircsnabaterlucro CHAR(1),
  dslbldtentrega VARCHAR(250),
  botpband CHAR(1),
  boativar CHAR(1),
  boaplicaricms CHAR(1),
  bocopiaratualizarimpostos CHAR(1),
  boatualizarvaloratual CHAR(1),
  alicmsret DOUBLE PRECISION,
  alicmsretnormal DOUBLE PRECISION,
  bondeclinarautomaticamente CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tporcamento PRIMARY KEY (cdempresa, cdtporcamento)
);
CREATE TABLE orcamento (
  cdempresa BIGINT NOT NULL,
  cdorcamento INTEGER NOT NULL,
  cdproduto INTEGER,
  cdcliente BIGINT,
  cdcondpagto INTEGER,
  cdtpfrete VARCHAR(2),
  cdrepresentante INTEGER,
  cdfuncionariovendedor INTEGER,
  cdfuncionarioorcamentista INTEGER,
  cdclienteliberado BIGINT,
  cdtpcobranca INTEGER,
  cdtransportadora BIGINT,
  cdfuncionario INTEGER,
  cditcontcliente INTEGER,
  cdorcamentoatravesde INTEGER,
  cdprioridade INTEGER,
  cdperiodicidade INTEGER,
  cditcontclienteresponsavel INTEGER,
  cdperiodicidadeatendimento INTEGER,
  cdtpag INTEGER,
  cdtppreco INTEGER,
  cdlistapreco INTEGER,
  cdtpentrega INTEGER,
  cdtband INTEGER,
  cdtporcamento INTEGER,
  cdstorcamento INTEGER,
  dtemissao DATE,
  vltotal NUMERIC(18,4),
  vlproduto NUMERIC(18,4),
  cddigitado VARCHAR(60),
  dtprventrega DATE,
  dtvalidade DATE,
  dtprorrogacao DATE,
  nucotacao VARCHAR(20),
  vlicms NUMERIC(18,4),
  prdesconto DOUBLE PRECISION,
  vldesconto NUMERIC(18,4),
  vltotalsdesconto NUMERIC(18,4),
  dsobservacao BLOB SUB_TYPE TEXT,
  dsobsinterna BLOB SUB_TYPE TEXT,
  vlfrete NUMERIC(18,4),
  qtitem DOUBLE PRECISION,
  qtaprovado DOUBLE PRECISION,
  qtcancelada DOUBLE PRECISION,
  qtfaturada DOUBLE PRECISION,
  dtfechamento DATE,
  alicms DOUBLE PRECISION,
  vlipi NUMERIC(18,4),
  vltotalcipi NUMERIC(18,4),
  psbruto DOUBLE PRECISION,
  vlicmssubtrib NUMERIC(18,4),
  dtresposta DATE,
  dtemail DATE,
  vlpis NUMERIC(18,4),
  vlcofins NUMERIC(18,4),
  vlcsll NUMERIC(18,4),
  vlirpj NUMERIC(18,4),
  vlproducao NUMERIC(18,4),
  vlmaterial NUMERIC(18,4),
  vlcusto NUMERIC(18,4),
  vlpreparacao NUMERIC(18,4),
  vloperacao NUMERIC(18,4),
  qtoperacao DOUBLE PRECISION,
  qtpreparacao DOUBLE PRECISION,
  qthora DOUBLE PRECISION,
  vllucro NUMERIC(18,4),
  vliss NUMERIC(18,4),
  vlimposto NUMERIC(18,4),
  vlvendaliquida NUMERIC(18,4),
  vllucrobruto NUMERIC(18,4),
  vldespesa NUMERIC(18,4),
  vldespesaadministrativa NUMERIC(18,4),
  vldespesafrete NUMERIC(18,4),
  vldespesacomercial NUMERIC(18,4),
  vldespesaembalagem NUMERIC(18,4),
  vldespesaseguro NUMERIC(18,4),
  vllucroir NUMERIC(18,4),
  vlircsll NUMERIC(18,4),
  vlcpp NUMERIC(18,4),
  vlsimples NUMERIC(18,4),
  vlrecurso NUMERIC(18,4),
  vlcomissao NUMERIC(18,4),
  hrresposta TIME,
  hrrespostafinal TIME,
  boitemdesconto CHAR(1),
  nmcontato VARCHAR(100),
  nucontrato VARCHAR(20),
  nuperiodicidade INTEGER,
  vlacrescimo NUMERIC(18,4),
  prmulta DOUBLE PRECISION,
  prmoradiaria DOUBLE PRECISION,
  nudiasrescisao INTEGER,
  nudias INTEGER,
  dstag VARCHAR(250),
  dstag2 VARCHAR(250),
  dstag3 VARCHAR(250),
  nudiasmedicao INTEGER,
  dstag4 VARCHAR(250),
  dstag5 VARCHAR(250),
  boalmoco CHAR(1),
  hrinicio TIME,
  hrfim TIME,
  bomanutencao CHAR(1),
  nuperiodicidadeatendimento INTEGER,
  vlcustokg NUMERIC(18,4),
  vldescontoimposto NUMERIC(18,4),
  nuorcamento VARCHAR(20),
  dsorcamento VARCHAR(250),
  vlimpostoincluso NUMERIC(18,4),
  vlimpostoexcluso NUMERIC(18,4),
  prlucroliquido DOUBLE PRECISION,
  prcontribuicao DOUBLE PRECISION,
  vlcontribuicao NUMERIC(18,4),
  vlkg NUMERIC(18,4),
  dsreferencia VARCHAR(250),
  dtprazo DATE,
  hrprazo TIME,
  pracrescimo DOUBLE PRECISION,
  bodescontoitem CHAR(1),
  vltroco NUMERIC(18,4),
  nudiasentrega VARCHAR(20),
  nurevisao INTEGER,
  bofreteitem CHAR(1),
  cdorcamentomobile INTEGER,
  boentregue CHAR(1),
  nudiasgarantia INTEGER,
  nudiasexecucao INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_orcamento PRIMARY KEY (cdempresa, cdorcamento)
);
CREATE TABLE itorcamento (
  cdempresa BIGINT NOT NULL,
  cditorcamento INTEGER NOT NULL,
  cdorcamento INTEGER,
  cdproduto INTEGER,
  cdtpicms INTEGER,
  cdtpipi INTEGER,
  cdtpgradevalor INTEGER,
  cdtpitorcamento INTEGER,
  cdperiodicidade INTEGER,
  cdcondpagto INTEGER,
  cddureza INTEGER,
  cdmaterial INTEGER,
  cdunidade INTEGER,
  cdusuariodesconto INTEGER,
  cdcomputadordesconto INTEGER,
  cdstitorcamento INTEGER,
  qtitem DOUBLE PRECISION,
  qtaprovado DOUBLE PRECISION,
  vlunitario NUMERIC(18,4),
  vltotal NUMERIC(18,4),
  prlucro DOUBLE PRECISION,
  cddigitado VARCHAR(60),
  alicms DOUBLE PRECISION,
  alicmsred DOUBLE PRECISION,
  vlicms NUMERIC(18,4),
  alipi DOUBLE PRECISION,
  vlipi NUMERIC(18,4),
  dsdesenho VARCHAR(250),
  dsposicaodesenho VARCHAR(250),
  nurevisaodesenho VARCHAR(20),
  nudiasentrega INTEGER,
  vltotalcipi NUMERIC(18,4),
  dtprventrega DATE,
  qtlargura1 DOUBLE PRECISION,
  qtaltura1 DOUBLE PRECISION,
  qtcomprimento1 DOUBLE PRECISION,
  dsformula VARCHAR(250),
  almva DOUBLE PRECISION,
  vlicmssubtrib NUMERIC(18,4),
  vlfrete NUMERIC(18,4),
  vldesconto NUMERIC(18,4),
  alicmssubtrib DOUBLE PRECISION,
  nucotacao VARCHAR(20),
  nuitem VARCHAR(20),
  cdinterno VARCHAR(30),
  qtpeca DOUBLE PRECISION,
  dsobservacao BLOB SUB_TYPE TEXT,
  dsdesenhoposicao VARCHAR(250),
  dsdesenhorevisao VARCHAR(250),
  alpis DOUBLE PRECISION,
  vlpis NUMERIC(18,4),
  alcofins DOUBLE PRECISION,
  vlcofins NUMERIC(18,4),
  alcsll DOUBLE PRECISION,
  alcsll2 DOUBLE PRECISION,
  vlcsll NUMERIC(18,4),
  alirpj DOUBLE PRECISION,
  alirpj2 DOUBLE PRECISION,
  vlirpj NUMERIC(18,4),
  vlproducao NUMERIC(18,4),
  vlmaterial NUMERIC(18,4),
  vlcusto NUMERIC(18,4),
  vlfreteitem NUMERIC(18,4),
  vlpreparacao NUMERIC(18,4),
  vloperacao NUMERIC(18,4),
  qtoperacao DOUBLE PRECISION,
  qtpreparacao DOUBLE PRECISION,
  qthora DOUBLE PRECISION,
  vlproducaop NUMERIC(18,4),
  vlmaterialp NUMERIC(18,4),
  vlfreteitemp NUMERIC(18,4),
  vlcustop NUMERIC(18,4),
  vlpreparacaop NUMERIC(18,4),
  vloperacaop NUMERIC(18,4),
  qtpreparacaop DOUBLE PRECISION,
  qtoperacaop DOUBLE PRECISION,
  qthorap DOUBLE PRECISION,
  vlpisp NUMERIC(18,4),
  vlcofinsp NUMERIC(18,4),
  vlcsllp NUMERIC(18,4),
  vlcsllp2 NUMERIC(18,4),
  vlirpjp NUMERIC(18,4),
  vlirpjp2 NUMERIC(18,4),
  vlicmsp NUMERIC(18,4),
  vlipip NUMERIC(18,4),
  nuprazoentrega INTEGER,
  dtaprovacao DATE,
  vllucro NUMERIC(18,4),
  vllucrop NUMERIC(18,4),
  aliss DOUBLE PRECISION,
  vlissp NUMERIC(18,4),
  vliss NUMERIC(18,4),
  vlimpostop NUMERIC(18,4),
  vlimposto NUMERIC(18,4),
  vlvendaliquidap NUMERIC(18,4),
  vlvendaliquida NUMERIC(18,4),
  vllucrobrutop NUMERIC(18,4),
  vllucrobruto NUMERIC(18,4),
  vldespesa NUMERIC(18,4),
  vldespesap NUMERIC(18,4),
  vldespesaadministrativa NUMERIC(18,4),
  vldespesaadministrativap NUMERIC(18,4),
  vldespesafretep NUMERIC(18,4),
  vldespesafrete NUMERIC(18,4),
  vldespesacomercialp NUMERIC(18,4),
  vldespesacomercial NUMERIC(18,4),
  vldespesaembalagemp NUMERIC(18,4),
  vldespesaembalagem NUMERIC(18,4),
  vldespesasegurop NUMERIC(18,4),
  vldespesaseguro NUMERIC(18,4),
  vllucroircsp NUMERIC(18,4),
  vllucroircs NUMERIC(18,4),
  prdespesaadministrativa DOUBLE PRECISION,
  prdespesafrete DOUBLE PRECISION,
  prdespesacomercial DOUBLE PRECISION,
  prdespesaembalagem DOUBLE PRECISION,
  prdespesaseguro DOUBLE PRECISION,
  vlircsllp NUMERIC(18,4),
  vlircsll NUMERIC(18,4),
  alsimples DOUBLE PRECISION,
  vlsimplesp NUMERIC(18,4),
  vlsimples NUMERIC(18,4),
  vlrecursop NUMERIC(18,4),
  vlrecurso NUMERIC(18,4),
  prdesconto DOUBLE PRECISION,
  prdescontomaximo DOUBLE PRECISION,
  vltotalsdesconto NUMERIC(18,4),
  nusequencia INTEGER,
  dsproduto VARCHAR(250),
  bocertificado CHAR(1),
  boinftecnica CHAR(1),
  vldescontoproducao NUMERIC(18,4),
  vlacrescimo NUMERIC(18,4),
  nuperiodicidade INTEGER,
  vldescontoitem NUMERIC(18,4),
  vlcustokg NUMERIC(18,4),
  vldescontoimposto NUMERIC(18,4),
  vlimpostoincluso NUMERIC(18,4),
  vlimpostoexcluso NUMERIC(18,4),
  prlucroliquido DOUBLE PRECISION,
  vllucroliquido NUMERIC(18,4),
  prcontribuicao DOUBLE PRECISION,
  vlcontribuicao NUMERIC(18,4),
  vlkg NUMERIC(18,4),
  qtpesop DOUBLE PRECISION,
  qtpeso DOUBLE PRECISION,
  vlprecoinicial NUMERIC(18,4),
  vlprecofinal NUMERIC(18,4),
  nuclassificacaoleilao INTEGER,
  tsdesconto TIMESTAMP,
  pracrescimo DOUBLE PRECISION,
  prdescontoaprovado DOUBLE PRECISION,
  boipibcicms CHAR(1),
  vlcustototal NUMERIC(18,4),
  vlcustoproduto NUMERIC(18,4),
  vlunitariokg NUMERIC(18,4),
  pfcpst DOUBLE PRECISION,
  bonaplicarimpostomarckup CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itorcamento PRIMARY KEY (cdempresa, cditorcamento)
);
CREATE TABLE itorcamentorecurso (
  cdempresa BIGINT NOT NULL,
  cditorcamentorecurso INTEGER NOT NULL,
  cditorcamento INTEGER,
  cdtpequipamento INTEGER,
  cdtpduracao INTEGER,
  qtpreparacao DOUBLE PRECISION,
  qtoperacao DOUBLE PRECISION,
  vlpreparacao NUMERIC(18,4),
  vloperacao NUMERIC(18,4),
  vltotaloperacao NUMERIC(18,4),
  vltotalpreparacao NUMERIC(18,4),
  vltotal NUMERIC(18,4),
  dsobservacao BLOB SUB_TYPE TEXT,
  nusequencia INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itorcamentorecurso PRIMARY KEY (cdempresa, cditorcamentorecurso)
);
CREATE TABLE itorcamentomaterial (
  cdempresa BIGINT NOT NULL,
  cditorcamentomaterial INTEGER NOT NULL,
  cditorcamento INTEGER,
  cdproduto INTEGER,
  cdmaterial INTEGER,
  cdforma INTEGER,
  qtitem DOUBLE PRECISION,
  qtpesounitario DOUBLE PRECISION,
  qtpeca DOUBLE PRECISION,
  vlunitario NUMERIC(18,4),
  vltotal NUMERIC(18,4),
  cddigitado VARCHAR(60),
  dsposicao VARCHAR(250),
  alicms DOUBLE PRECISION,
  alipi DOUBLE PRECISION,
  borecuperaicms CHAR(1),
  borecuperaipi CHAR(1),
  vlicms NUMERIC(18,4),
  vlipi NUMERIC(18,4),
  vlfrete NUMERIC(18,4),
  vlfinal NUMERIC(18,4),
  alpis DOUBLE PRECISION,
  alcofins DOUBLE PRECISION,
  vlpis NUMERIC(18,4),
  vlcofins NUMERIC(18,4),
  borecuperapis CHAR(1),
  borecuperacofins CHAR(1),
  dsformula VARCHAR(250),
  nufator DOUBLE PRECISION,
  dsobservacao BLOB SUB_TYPE TEXT,
  vlunitario1 NUMERIC(18,4),
  vlunitario2 NUMERIC(18,4),
  vltotal1 NUMERIC(18,4),
  vltotal2 NUMERIC(18,4),
  nuncm VARCHAR(10),
  vldiferencial NUMERIC(18,4),
  vlultimacompra NUMERIC(18,4),
  dtultimacompra DATE,
  nusequencia INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itorcamentomaterial PRIMARY KEY (cdempresa, cditorcamentomaterial)
);
CREATE TABLE itorcamentocusto (
  cdempresa BIGINT NOT NULL,
  cditorcamentocusto INTEGER NOT NULL,
  cditorcamento INTEGER,
  cdproduto INTEGER,
  cdunidade INTEGER,
  vltotal NUMERIC(18,4),
  cddigitado VARCHAR(60),
  qtitem DOUBLE PRECISION,
  vlunitario NUMERIC(18,4),
  nufator DOUBLE PRECISION,
  vlfinal NUMERIC(18,4),
  dsobservacao BLOB SUB_TYPE TEXT,
  nusequencia INTEGER,
  qtdias INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itorcamentocusto PRIMARY KEY (cdempresa, cditorcamentocusto)
);
CREATE TABLE itorcamentodesenho (
  cdempresa BIGINT NOT NULL,
  cditorcamentodesenho INTEGER NOT NULL,
  cditorcamento INTEGER,
  dsdesenho VARCHAR(250),
  dsdesenhoposicao VARCHAR(250),
  dsdesenhorevisao VARCHAR(250),
  nurevisao INTEGER,
  qtpeso DOUBLE PRECISION,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itorcamentodesenho PRIMARY KEY (cdempresa, cditorcamentodesenho)
);
CREATE TABLE itorcamentoarquivo (
  cdempresa BIGINT NOT NULL,
  cditorcamentoarquivo INTEGER NOT NULL,
  cditorcamento INTEGER,
  dsarquivo VARCHAR(250),
  dsobservacao BLOB SUB_TYPE TEXT,
  filename VARCHAR(250),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itorcamentoarquivo PRIMARY KEY (cdempresa, cditorcamentoarquivo)
);
CREATE TABLE itorcamentofrete (
  cdempresa BIGINT NOT NULL,
  cditorcamentofrete INTEGER NOT NULL,
  cditorcamento INTEGER,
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
  CONSTRAINT pk_itorcamentofrete PRIMARY KEY (cdempresa, cditorcamentofrete)
);
CREATE TABLE orcamentotpag (
  cdempresa BIGINT NOT NULL,
  cdorcamentotpag INTEGER NOT NULL,
  cdorcamento INTEGER,
  cdtpcobranca INTEGER,
  cdtpag INTEGER,
  cdtband INTEGER,
  vlorcamentotpag NUMERIC(18,4),
  dtprorrogacao DATE,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_orcamentotpag PRIMARY KEY (cdempresa, cdorcamentotpag)
);
CREATE TABLE orcamentoentrega (
  cdempresa BIGINT NOT NULL,
  cdorcamento INTEGER NOT NULL,
  cduf INTEGER,
  cdmunicipio INTEGER,
  dsendereco VARCHAR(250),
  dsnumero VARCHAR(250),
  dscomplemento VARCHAR(250),
  nmbairro VARCHAR(100),
  nucxpostal VARCHAR(20),
  nucep VARCHAR(20),
  dsreferencia VARCHAR(250),
  nufax VARCHAR(20),
  nufone VARCHAR(20),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_orcamentoentrega PRIMARY KEY (cdempresa, cdorcamento)
);
CREATE TABLE hstorcamento (
  cdempresa BIGINT NOT NULL,
  cdhstorcamento INTEGER NOT NULL,
  cdorcamento INTEGER,
  cdstorcamento INTEGER,
  cdusuario INTEGER,
  cdcomputador INTEGER,
  tshistorico TIMESTAMP,
  dsjustificativa BLOB SUB_TYPE TEXT,
  CONSTRAINT pk_hstorcamento PRIMARY KEY (cdempresa, cdhstorcamento)
);
CREATE TABLE orcamentorevisao (
  cdempresa BIGINT NOT NULL,
  cdorcamentorevisao INTEGER NOT NULL,
  cdorcamento INTEGER,
  cdusuario INTEGER,
  cdcomputador INTEGER,
  tsrevisao TIMESTAMP,
  nurevisao INTEGER,
  dsrevisao BLOB SUB_TYPE TEXT,
  CONSTRAINT pk_orcamentorevisao PRIMARY KEY (cdempresa, cdorcamentorevisao)
);
/* The ICMS special regime: NCM codes (as integers) whose items take the
   quotation type's RET rate. */
CREATE TABLE ncmret (
  cdempresa BIGINT NOT NULL,
  cdncmret INTEGER NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ncmret PRIMARY KEY (cdempresa, cdncmret)
);

/* The critical analysis: its statuses (3 is the restricted analysis), the
   criteria with their questions, the answer types with their answers, and the
   analysis of a quotation or of an item with one row per criterion, one per
   question and the employees who took part. */
CREATE TABLE stanalisecritica (
  cdempresa BIGINT NOT NULL,
  cdstanalisecritica INTEGER NOT NULL,
  nmstanalisecritica VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_stanalisecritica PRIMARY KEY (cdempresa, cdstanalisecritica)
);

CREATE TABLE tpcriterioorcamento (
  cdempresa BIGINT NOT NULL,
  cdtpcriterioorcamento INTEGER NOT NULL,
  nmtpcriterioorcamento VARCHAR(100) COLLATE UNICODE_CI_AI,
  boativo CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpcriterioorcamento PRIMARY KEY (cdempresa, cdtpcriterioorcamento)
);

CREATE TABLE tpresposta (
  cdempresa BIGINT NOT NULL,
  cdtpresposta INTEGER NOT NULL,
  nmtpresposta VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpresposta PRIMARY KEY (cdempresa, cdtpresposta)
);

CREATE TABLE ittpresposta (
  cdempresa BIGINT NOT NULL,
  cdittpresposta INTEGER NOT NULL,
  cdtpresposta INTEGER,
  nmittpresposta VARCHAR(100) COLLATE UNICODE_CI_AI,
  bopositivo CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ittpresposta PRIMARY KEY (cdempresa, cdittpresposta)
);

CREATE TABLE ittpcriterioorcamento (
  cdempresa BIGINT NOT NULL,
  cdittpcriterioorcamento INTEGER NOT NULL,
  cdtpcriterioorcamento INTEGER,
  cdtpresposta INTEGER,
  nmittpcriterioorcamento VARCHAR(255),
  bovalor CHAR(1),
  bodata CHAR(1),
  boativar CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ittpcriterioorcamento PRIMARY KEY (cdempresa, cdittpcriterioorcamento)
);

CREATE TABLE analisecritica (
  cdempresa BIGINT NOT NULL,
  cdanalisecritica INTEGER NOT NULL,
  cdstanalisecritica INTEGER,
  cdorcamento INTEGER,
  cditorcamento INTEGER,
  dsobservacao BLOB SUB_TYPE TEXT,
  dtemissao DATE,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_analisecritica PRIMARY KEY (cdempresa, cdanalisecritica)
);

CREATE TABLE itanalisecritica (
  cdempresa BIGINT NOT NULL,
  cditanalisecritica INTEGER NOT NULL,
  cdanalisecritica INTEGER,
  cdtpcriterioorcamento INTEGER,
  boresposta CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itanalisecritica PRIMARY KEY (cdempresa, cditanalisecritica)
);

CREATE TABLE itanalisecriticaresposta (
  cdempresa BIGINT NOT NULL,
  cditanalisecriticaresposta INTEGER NOT NULL,
  cditanalisecritica INTEGER,
  cdittpcriterioorcamento INTEGER,
  cdittpresposta INTEGER,
  vlunitario NUMERIC(18,2),
  dtcotacao DATE,
  dsresposta VARCHAR(100),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itanalisecriticaresposta PRIMARY KEY (cdempresa, cditanalisecriticaresposta)
);

CREATE TABLE itanalisecriticafuncionario (
  cdempresa BIGINT NOT NULL,
  cditanalisecriticafuncionario INTEGER NOT NULL,
  cditanalisecritica INTEGER,
  cdfuncionario INTEGER,
  dtemissao DATE,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itanalisecriticafuncionario PRIMARY KEY (cdempresa, cditanalisecriticafuncionario)
);

/* The periodicity rows of an item of a recurring-service quotation. */
CREATE TABLE itorcamentoperiodicidade (
  cdempresa BIGINT NOT NULL,
  cditorcamentoperiodicidade INTEGER NOT NULL,
  cditorcamento INTEGER NOT NULL,
  cdperiodicidade INTEGER NOT NULL,
  qtitem DOUBLE PRECISION NOT NULL,
  vlunitario NUMERIC(18,4) NOT NULL,
  vltotal NUMERIC(18,4) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itorcamentoperiodicidade PRIMARY KEY (cdempresa, cditorcamentoperiodicidade)
);

/* Why a quotation was declined: the reasons a company asks about, one
   decline row per quotation with its date and note, and one yes/no answer
   per reason. */
CREATE TABLE tpdeclinarorcamento (
  cdempresa BIGINT NOT NULL,
  cdtpdeclinarorcamento INTEGER NOT NULL,
  nmtpdeclinarorcamento VARCHAR(100) COLLATE UNICODE_CI_AI,
  boativo CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpdeclinarorcamento PRIMARY KEY (cdempresa, cdtpdeclinarorcamento)
);

CREATE TABLE declinarorcamento (
  cdempresa BIGINT NOT NULL,
  cdorcamento INTEGER NOT NULL,
  dtemissao DATE NOT NULL,
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_declinarorcamento PRIMARY KEY (cdempresa, cdorcamento)
);

CREATE TABLE itdeclinarorcamento (
  cdempresa BIGINT NOT NULL,
  cditdeclinarorcamento INTEGER NOT NULL,
  cdorcamento INTEGER NOT NULL,
  cdtpdeclinarorcamento INTEGER NOT NULL,
  boresposta CHAR(1) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itdeclinarorcamento PRIMARY KEY (cdempresa, cditdeclinarorcamento)
);

CREATE INDEX ix_orcamento_cliente ON orcamento (cdempresa, cdcliente);
CREATE INDEX ix_itorcamento_orcamento ON itorcamento (cdempresa, cdorcamento);
CREATE INDEX ix_itorcamento_produto ON itorcamento (cdempresa, cdproduto);
CREATE INDEX ix_itorcamentorecurso_item ON itorcamentorecurso (cdempresa, cditorcamento);
CREATE INDEX ix_itorcamentomaterial_item ON itorcamentomaterial (cdempresa, cditorcamento);
CREATE INDEX ix_itorcamentocusto_item ON itorcamentocusto (cdempresa, cditorcamento);
CREATE INDEX ix_itorcamentodesenho_item ON itorcamentodesenho (cdempresa, cditorcamento);
CREATE INDEX ix_itorcamentoarquivo_item ON itorcamentoarquivo (cdempresa, cditorcamento);
CREATE INDEX ix_itorcamentofrete_item ON itorcamentofrete (cdempresa, cditorcamento);
CREATE INDEX ix_orcamentotpag_orcamento ON orcamentotpag (cdempresa, cdorcamento);
CREATE INDEX ix_hstorcamento_orcamento ON hstorcamento (cdempresa, cdorcamento);
CREATE INDEX ix_orcamentorevisao_orcamento ON orcamentorevisao (cdempresa, cdorcamento);
CREATE INDEX ix_analisecritica_orcamento ON analisecritica (cdempresa, cdorcamento);
CREATE INDEX ix_analisecritica_item ON analisecritica (cdempresa, cditorcamento);
CREATE INDEX ix_itanalisecritica_analise ON itanalisecritica (cdempresa, cdanalisecritica);
CREATE INDEX ix_itanalisecriticaresp_it ON itanalisecriticaresposta (cdempresa, cditanalisecritica);
CREATE INDEX ix_itanalisecriticafunc_it ON itanalisecriticafuncionario (cdempresa, cditanalisecritica);
CREATE INDEX ix_itorcamentoperiod_item ON itorcamentoperiodicidade (cdempresa, cditorcamento);
CREATE INDEX ix_itdeclinarorcamento_orc ON itdeclinarorcamento (cdempresa, cdorcamento);
CREATE INDEX ix_ittpcriterioorcamento_tp ON ittpcriterioorcamento (cdempresa, cdtpcriterioorcamento);

SET TERM ^ ;

/* The quotation statuses the rules write: 1 open (the status of a new
   quotation), 2 approved, 3 partly approved, 4 declined, 6 imported from the
   external order source, 99 invoiced; the item statuses, 1 open and 4
   declined; and the critical-analysis statuses, 3 the restricted one. A code the company holds already is left as it is. */
CREATE TRIGGER empresa_storcamento_ai FOR empresa AFTER INSERT
AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM storcamento WHERE cdempresa = new.cdempresa AND cdstorcamento = 1)) THEN
    INSERT INTO storcamento (cdempresa, cdstorcamento, nmstorcamento, nucor, bonovo, boalterar, boexcluir, bogerarinfo,
                             nuordem, boanalisecritica, boativar)
    VALUES (new.cdempresa, 1, 'ABERTO', 0, 'S', 'S', 'S', 'S', 1, 'N', 'S');
  IF (NOT EXISTS (SELECT 1 FROM storcamento WHERE cdempresa = new.cdempresa AND cdstorcamento = 2)) THEN
    INSERT INTO storcamento (cdempresa, cdstorcamento, nmstorcamento, nucor, bonovo, boalterar, boexcluir, bogerarinfo,
                             nuordem, boanalisecritica, boativar)
    VALUES (new.cdempresa, 2, 'APROVADO', 0, 'N', 'N', 'N', 'S', 2, 'N', 'S');
  IF (NOT EXISTS (SELECT 1 FROM storcamento WHERE cdempresa = new.cdempresa AND cdstorcamento = 3)) THEN
    INSERT INTO storcamento (cdempresa, cdstorcamento, nmstorcamento, nucor, bonovo, boalterar, boexcluir, bogerarinfo,
                             nuordem, boanalisecritica, boativar)
    VALUES (new.cdempresa, 3, 'PARCIAL', 0, 'N', 'S', 'N', 'S', 3, 'N', 'S');
  IF (NOT EXISTS (SELECT 1 FROM storcamento WHERE cdempresa = new.cdempresa AND cdstorcamento = 4)) THEN
    INSERT INTO storcamento (cdempresa, cdstorcamento, nmstorcamento, nucor, bonovo, boalterar, boexcluir, bogerarinfo,
                             nuordem, boanalisecritica, boativar)
    VALUES (new.cdempresa, 4, 'DECLINADO', 0, 'N', 'N', 'N', 'N', 4, 'N', 'S');
  IF (NOT EXISTS (SELECT 1 FROM storcamento WHERE cdempresa = new.cdempresa AND cdstorcamento = 6)) THEN
    INSERT INTO storcamento (cdempresa, cdstorcamento, nmstorcamento, nucor, bonovo, boalterar, boexcluir, bogerarinfo,
                             nuordem, boanalisecritica, boativar)
    VALUES (new.cdempresa, 6, 'IMPORTADO', 0, 'N', 'S', 'S', 'S', 6, 'N', 'S');
  IF (NOT EXISTS (SELECT 1 FROM storcamento WHERE cdempresa = new.cdempresa AND cdstorcamento = 99)) THEN
    INSERT INTO storcamento (cdempresa, cdstorcamento, nmstorcamento, nucor, bonovo, boalterar, boexcluir, bogerarinfo,
                             nuordem, boanalisecritica, boativar)
    VALUES (new.cdempresa, 99, 'FATURADO', 0, 'N', 'N', 'N', 'N', 99, 'N', 'S');
  IF (NOT EXISTS (SELECT 1 FROM stitorcamento WHERE cdempresa = new.cdempresa AND cdstitorcamento = 1)) THEN
    INSERT INTO stitorcamento (cdempresa, cdstitorcamento, nmstitorcamento) VALUES (new.cdempresa, 1, 'Aberto');
  IF (NOT EXISTS (SELECT 1 FROM stitorcamento WHERE cdempresa = new.cdempresa AND cdstitorcamento = 4)) THEN
    INSERT INTO stitorcamento (cdempresa, cdstitorcamento, nmstitorcamento) VALUES (new.cdempresa, 4, 'Declinado');
  IF (NOT EXISTS (SELECT 1 FROM stanalisecritica WHERE cdempresa = new.cdempresa AND cdstanalisecritica = 1)) THEN
    INSERT INTO stanalisecritica (cdempresa, cdstanalisecritica, nmstanalisecritica) VALUES (new.cdempresa, 1, 'APROVADA');
  IF (NOT EXISTS (SELECT 1 FROM stanalisecritica WHERE cdempresa = new.cdempresa AND cdstanalisecritica = 2)) THEN
    INSERT INTO stanalisecritica (cdempresa, cdstanalisecritica, nmstanalisecritica) VALUES (new.cdempresa, 2, 'REPROVADA');
  IF (NOT EXISTS (SELECT 1 FROM stanalisecritica WHERE cdempresa = new.cdempresa AND cdstanalisecritica = 3)) THEN
    INSERT INTO stanalisecritica (cdempresa, cdstanalisecritica, nmstanalisecritica) VALUES (new.cdempresa, 3, 'RESTRITA');
END^

SET TERM ; ^

/* A quotation item that a sales-order item was made from is not deleted by
   any road: the order item keeps its link, and the invoices that serve it
   raise the quotation's approved quantities through it. */
CREATE EXCEPTION orvane_itorcamento_com_pedido 'O item do orçamento tem pedidos.';

SET TERM ^ ;

CREATE TRIGGER itorcamento_com_pedido_bd FOR itorcamento BEFORE DELETE
AS
DECLARE VARIABLE vnupedido VARCHAR(20);
DECLARE VARIABLE vpedidos VARCHAR(700);
BEGIN
  vpedidos = '';
  FOR SELECT DISTINCT COALESCE(p.nupedido, CAST(p.cdpedido AS VARCHAR(20)))
        FROM itpedido i
        JOIN pedido p ON p.cdempresa = i.cdempresa AND p.cdpedido = i.cdpedido
       WHERE i.cdempresa = old.cdempresa AND i.cditorcamento = old.cditorcamento
       ORDER BY 1
        INTO :vnupedido
  DO
    IF (CHAR_LENGTH(vpedidos) < 600) THEN vpedidos = vpedidos || ASCII_CHAR(13) || vnupedido;
  IF (vpedidos <> '') THEN
    EXCEPTION orvane_itorcamento_com_pedido 'Não é possível excluir o item do orçamento.' || ASCII_CHAR(13) ||
      'Existe(m) o(s) pedido(s)' || vpedidos;
END^

SET TERM ; ^

EXECUTE PROCEDURE catalogar_tabela (1240, 'orcamento', 'Orçamento');
EXECUTE PROCEDURE catalogar_tabela (1241, 'itorcamento', 'Item do Orçamento');
EXECUTE PROCEDURE catalogar_tabela (1242, 'itorcamentorecurso', 'Recurso do Item do Orçamento');
EXECUTE PROCEDURE catalogar_tabela (1243, 'itorcamentomaterial', 'Material do Item do Orçamento');
EXECUTE PROCEDURE catalogar_tabela (1244, 'itorcamentocusto', 'Custo do Item do Orçamento');
EXECUTE PROCEDURE catalogar_tabela (1245, 'itorcamentodesenho', 'Desenho do Item do Orçamento');
EXECUTE PROCEDURE catalogar_tabela (1246, 'itorcamentoarquivo', 'Arquivo do Item do Orçamento');
EXECUTE PROCEDURE catalogar_tabela (1247, 'itorcamentofrete', 'Frete do Item do Orçamento');
EXECUTE PROCEDURE catalogar_tabela (1248, 'tporcamento', 'Tipo Orçamento');
EXECUTE PROCEDURE catalogar_tabela (1249, 'storcamento', 'Status do Orçamento');
EXECUTE PROCEDURE catalogar_tabela (1250, 'stitorcamento', 'Status do Item do Orçamento');
EXECUTE PROCEDURE catalogar_tabela (1251, 'orcamentotpag', 'Pagamento do Orçamento');
EXECUTE PROCEDURE catalogar_tabela (1252, 'orcamentoentrega', 'Endereço de Entrega do Orçamento');
EXECUTE PROCEDURE catalogar_tabela (1253, 'hstorcamento', 'Histórico de Status do Orçamento');
EXECUTE PROCEDURE catalogar_tabela (1254, 'orcamentorevisao', 'Revisão do Orçamento');
EXECUTE PROCEDURE catalogar_tabela (1255, 'ncmret', 'NCM do Regime Especial');
EXECUTE PROCEDURE catalogar_tabela (1256, 'stanalisecritica', 'Status da Análise Crítica');
EXECUTE PROCEDURE catalogar_tabela (1257, 'tpcriterioorcamento', 'Tipo de Critério de Orçamento');
EXECUTE PROCEDURE catalogar_tabela (1258, 'ittpcriterioorcamento', 'Pergunta do Critério de Orçamento');
EXECUTE PROCEDURE catalogar_tabela (1259, 'tpresposta', 'Tipo de Resposta');
EXECUTE PROCEDURE catalogar_tabela (1260, 'ittpresposta', 'Resposta');
EXECUTE PROCEDURE catalogar_tabela (1261, 'analisecritica', 'Análise Crítica');
EXECUTE PROCEDURE catalogar_tabela (1262, 'itanalisecritica', 'Critério da Análise Crítica');
EXECUTE PROCEDURE catalogar_tabela (1263, 'itanalisecriticaresposta', 'Resposta da Análise Crítica');
EXECUTE PROCEDURE catalogar_tabela (1264, 'itanalisecriticafuncionario', 'Funcionário da Análise Crítica');
EXECUTE PROCEDURE catalogar_tabela (1265, 'itorcamentoperiodicidade', 'Periodicidade do Item do Orçamento');
EXECUTE PROCEDURE catalogar_tabela (1266, 'tpdeclinarorcamento', 'Declinar Orçamento');
EXECUTE PROCEDURE catalogar_tabela (1267, 'declinarorcamento', 'Declínio do Orçamento');
EXECUTE PROCEDURE catalogar_tabela (1268, 'itdeclinarorcamento', 'Motivo do Declínio do Orçamento');

EXECUTE PROCEDURE catalogar_campo ('cdorcamento', 'Orçamento');
EXECUTE PROCEDURE catalogar_campo ('cditorcamento', 'Item do Orçamento');
EXECUTE PROCEDURE catalogar_campo ('cdstorcamento', 'Status');
EXECUTE PROCEDURE catalogar_campo ('cdtporcamento', 'Tipo Orçamento');
EXECUTE PROCEDURE catalogar_campo ('nmtporcamento', 'Nome');
EXECUTE PROCEDURE catalogar_campo ('cdtpcriterioorcamento', 'Critério');
EXECUTE PROCEDURE catalogar_campo ('nmtpcriterioorcamento', 'Nome');
EXECUTE PROCEDURE catalogar_campo ('nurevisao', 'Nº Revisão');
EXECUTE PROCEDURE catalogar_campo ('dsjustificativa', 'Justificativa');
-- The second boxes of the quotation's "Comercial" pairs (the label names the first).
EXECUTE PROCEDURE catalogar_campo ('hrrespostafinal', 'Hora Final');
EXECUTE PROCEDURE catalogar_campo ('hrfim', 'Hora Final');
EXECUTE PROCEDURE catalogar_campo ('nuperiodicidade', 'Nº Periodicidade');
EXECUTE PROCEDURE catalogar_campo ('nuperiodicidadeatendimento', 'Nº Periodicidade Atendimento');

/* A header's lines go with it, whichever road deletes the header. */
ALTER TABLE ittpcriterioorcamento ADD CONSTRAINT fk_ittpcriterioorcamento_cab FOREIGN KEY (cdempresa, cdtpcriterioorcamento) REFERENCES tpcriterioorcamento (cdempresa, cdtpcriterioorcamento) ON DELETE CASCADE ON UPDATE CASCADE;
ALTER TABLE ittpresposta ADD CONSTRAINT fk_ittpresposta_cab FOREIGN KEY (cdempresa, cdtpresposta) REFERENCES tpresposta (cdempresa, cdtpresposta) ON DELETE CASCADE ON UPDATE CASCADE;
