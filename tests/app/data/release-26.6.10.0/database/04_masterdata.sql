/* Master data: the company with its options and settings, payment terms and
   means, and the reference tables of the Brazilian fiscal setting. The rows of
   the reference tables come from data/04_masterdata (loaded right after this
   script). Table codes 801 to 837. */

CREATE TABLE empresa (
  cdempresa BIGINT NOT NULL,
  /* Identificação */
  nmempresa VARCHAR(100),
  rzsocial VARCHAR(100),
  /* Endereço */
  dsendereco VARCHAR(250),
  dsnumero VARCHAR(20),
  dscomplemento VARCHAR(100),
  nmbairro VARCHAR(100),
  nucxpostal VARCHAR(20),
  nucep VARCHAR(20),
  cduf INTEGER,
  cdmunicipio INTEGER,
  /* Contato */
  nufone1 VARCHAR(20),
  nufax VARCHAR(20),
  nufone2 VARCHAR(20),
  nufone3 VARCHAR(20),
  email VARCHAR(250),
  emailnfe VARCHAR(250),
  homepage VARCHAR(250),
  /* Documentos e tributação */
  nucnpj VARCHAR(18),
  nucpf VARCHAR(20),
  nuinscest VARCHAR(20),
  nuinscmunicipal VARCHAR(20),
  nucnae VARCHAR(20),
  nmresponsavel VARCHAR(100),
  dtfundacao DATE,
  cdtpregimetributario VARCHAR(20),
  cdtpregime INTEGER,
  cdtpempresa VARCHAR(20),
  bosubstituto CHAR(1),
  boret CHAR(1),
  cdnfseregimeespecialtributacao INTEGER,
  cdnfseregimeapuracaosn INTEGER,
  cdoptantesn INTEGER,
  /* Contabilidade */
  cdfornecedor BIGINT,
  nmcontador VARCHAR(100),
  nucpfcontador VARCHAR(20),
  nucrc VARCHAR(20),
  /* Outros */
  logomarca BLOB SUB_TYPE BINARY,
  nmextensaologomarca VARCHAR(100),
  nmcontato VARCHAR(100),
  nuversao VARCHAR(20),
  qtpedidosavaliacao DOUBLE PRECISION,
  tsdfe TIMESTAMP,
  tsdfeproximaconsulta TIMESTAMP,
  cdplcontacterpa INTEGER,
  cdcntcustocterpa INTEGER,
  cdplcontarpa INTEGER,
  cdcntcustorpa INTEGER,
  /* Opções: Aquisição */
  boentrada CHAR(1),
  boentradacheckncm CHAR(1),
  boentradarateionremover CHAR(1),
  tpsequencianuautpagto INTEGER,
  boordcompra CHAR(1),
  dspathordcompra VARCHAR(250),
  boordcomprapesagem CHAR(1),
  botpestadomel CHAR(1),
  botppreestufa CHAR(1),
  bopedidomaterial CHAR(1),
  dspathpedidomaterial VARCHAR(250),
  borequisicao CHAR(1),
  bosolicitacaocompra CHAR(1),
  /* Opções: Cadastro */
  bocliente CHAR(1),
  dspathcliente VARCHAR(250),
  boitcontclientefoneobrigatorio CHAR(1),
  boclientecnpjbuscarreceita CHAR(1),
  boclientecnpjobrigatorio CHAR(1),
  boclientecnpjrepetido CHAR(1),
  boclientecpfobrigatorio CHAR(1),
  boclientecpfrepetido CHAR(1),
  clientenovopadraotppessoa VARCHAR(1),
  boclientecdreduzido CHAR(1),
  boclientecadastro CHAR(1),
  boclientefinanceiro CHAR(1),
  boclienteobservacao CHAR(1),
  boclienteoutros CHAR(1),
  boclienteproduto CHAR(1),
  boclienteproprietario CHAR(1),
  boclienteproprietarioaviso CHAR(1),
  boclienteproprietarioobrigato CHAR(1),
  boclienteproprietarionome CHAR(1),
  boclienteproprietariocpfcnpj CHAR(1),
  boclienteproprietarioprsocio CHAR(1),
  boclientecpfproprietariodebito CHAR(1),
  boclienteenderecoobrigatorio CHAR(1),
  boclienteenderecorepetido CHAR(1),
  boclienteemailjuridicaobrigato CHAR(1),
  boclientefuncionariovendedor CHAR(1),
  boclientermatividade CHAR(1),
  boclientermatividadeobrigato CHAR(1),
  boclientemensalidade CHAR(1),
  boclientefoneobrigatorio CHAR(1),
  boclientetpcliente CHAR(1),
  boclientetpclienteobrigatorio CHAR(1),
  boclientetpregimeobrigatorio CHAR(1),
  boequipamento CHAR(1),
  equipamentonupatrimonionome VARCHAR(100),
  dspathequipamento VARCHAR(250),
  equipamentonuserienome VARCHAR(100),
  bometrologia CHAR(1),
  dspathmetrologia VARCHAR(250),
  bofornecedor CHAR(1),
  bofornecedorcnpjobrigatorio CHAR(1),
  bofornecedorcnpjrepetido CHAR(1),
  bofornecedorcpfobrigatorio CHAR(1),
  bofornecedorcpfrepetido CHAR(1),
  dspathfornecedor VARCHAR(250),
  bofornecedorcdreduzido CHAR(1),
  bofornecedorpreselecao CHAR(1),
  bofornecedorconsulta CHAR(1),
  bofornecedoriqf CHAR(1),
  nuiqfavaliacao INTEGER,
  dtinicioiqf DATE,
  bofornecedorrmatividade CHAR(1),
  bofornecedortpobrigatorio CHAR(1),
  bopaciente CHAR(1),
  boprofissional CHAR(1),
  botransportadora CHAR(1),
  botransportadorabanco CHAR(1),
  dspathtransportadora VARCHAR(250),
  nucntcontabiltransportadora VARCHAR(20),
  botransportadoracdreduzido CHAR(1),
  botransportadoranuinss CHAR(1),
  botransportadoraobrigatorio CHAR(1),
  botransportadoravale CHAR(1),
  /* Opções: Comercial */
  bocontrato CHAR(1),
  bolistapreco CHAR(1),
  boorcamento CHAR(1),
  dspathorcamento VARCHAR(250),
  dspathitorcamento VARCHAR(250),
  bofileitorcamentotoordproducao CHAR(1),
  boorcamentonmproduto CHAR(1),
  bodureza CHAR(1),
  boorcamentolocalizarhorario CHAR(1),
  boorcamentorepresentanteview CHAR(1),
  bopedido CHAR(1),
  dspathpedido VARCHAR(250),
  boconferenciapedido CHAR(1),
  emailpedido VARCHAR(250),
  bopedidocorlinha CHAR(1),
  bopedidomanager CHAR(1),
  bopedidotemporizador CHAR(1),
  boappintegracao CHAR(1),
  bopedidoncheckestoque CHAR(1),
  dsitpedidodesenho VARCHAR(100),
  bonupedido CHAR(1),
  bopedidorepresentanteview CHAR(1),
  bostembarque CHAR(1),
  botprevisaocomercial CHAR(1),
  borepresentante CHAR(1),
  bocomissaofaixa CHAR(1),
  borepresentanteobrigatorio CHAR(1),
  /* Opções: Custos */
  prsupersimples DOUBLE PRECISION,
  prdespesaoperacional DOUBLE PRECISION,
  /* Opções: Distribuição DF-e */
  nunsucte BIGINT,
  numaxnsucte BIGINT,
  nunsu BIGINT,
  numaxnsu BIGINT,
  bodfecienciaautomatico CHAR(1),
  bodistribuicaodfencheckhora CHAR(1),
  hrconsultadfe TIME,
  /* Opções: Faturamento */
  bocte CHAR(1),
  nudiaprevisaoentregacte INTEGER,
  boctemensagemcontratada CHAR(1),
  boctemensagemveiculo CHAR(1),
  bocteimpressaorpa CHAR(1),
  dspathcte VARCHAR(250),
  boctedigitardtemissao CHAR(1),
  emailcopiacte VARCHAR(250),
  bocteseguradora CHAR(1),
  cdcteformapagamento INTEGER,
  boctetransportadoratpregime CHAR(1),
  dsxcaracser VARCHAR(100),
  bocteexcluir CHAR(1),
  boctevlfretemaior CHAR(1),
  prctesaldo DOUBLE PRECISION,
  cdctetpprevisaoentrega INTEGER,
  cdctetpprevisaoentregah INTEGER,
  cdprodutocte INTEGER,
  nurntrc VARCHAR(20),
  nucntcustocterpa VARCHAR(20),
  borpacreditopiscofins CHAR(1),
  dscteobservacaorpa VARCHAR(250),
  nuplcontacterpa VARCHAR(20),
  cdtpcteresponsavelseguro VARCHAR(20),
  cdfornecedorseguradora BIGINT,
  nuapolice VARCHAR(20),
  boctesomarpedagiosaldo CHAR(1),
  bofretepedagio CHAR(1),
  cdctetptomador INTEGER,
  nmunidadectecarga VARCHAR(100),
  boembarque CHAR(1),
  bofaturamento CHAR(1),
  bosaida CHAR(1),
  dsnfsefrasesecreta VARCHAR(500),
  dsnfsesenha VARCHAR(500),
  bosaidaobservacao CHAR(1),
  dspathsaida VARCHAR(250),
  bosaidafretevazio CHAR(1),
  bopdv CHAR(1),
  nucntcontabilnfce VARCHAR(20),
  tpsequencianuduplicata INTEGER,
  bomdfe CHAR(1),
  dspathmdfecancelar VARCHAR(250),
  dspathmdfeencerrar VARCHAR(250),
  bociot CHAR(1),
  nudiasencerramentomdfe INTEGER,
  qtmdfecte INTEGER,
  qtmdfereboque INTEGER,
  qtmdfetransportadora INTEGER,
  qtmdfenfe INTEGER,
  qtmdfepercurso INTEGER,
  qtmdfecarregamento INTEGER,
  qtmdfedescarregamento INTEGER,
  cdmdfetptransp INTEGER,
  /* Opções: Financeiro */
  boadntcliente CHAR(1),
  boadntclienteordproducao CHAR(1),
  boadntfornecedor CHAR(1),
  bocaixafinanceiro CHAR(1),
  nudiasposteriormovbancario INTEGER,
  nudiasanteriormovbancario INTEGER,
  bobaixaretroativa CHAR(1),
  tpvalorbaixa VARCHAR(1),
  bocntcusto CHAR(1),
  bocntcustopaigerenciador CHAR(1),
  dsmaskcntcusto VARCHAR(100),
  bocheque CHAR(1),
  bochequedevolvido CHAR(1),
  bocobrancabancaria CHAR(1),
  bocodigocontabil CHAR(1),
  nucnpjalterdata VARCHAR(18),
  cddebitoadntcliente VARCHAR(20),
  cddebitoadntfornecedor VARCHAR(20),
  cddebitoautpagtodesconto VARCHAR(20),
  cddebitoautpagtojuros VARCHAR(20),
  cddebitoautpagtomulta VARCHAR(20),
  cddebitoautpagtotarifa VARCHAR(20),
  cdcreditoduplicatadesconto VARCHAR(20),
  cdcreditoduplicatajuros VARCHAR(20),
  cdcreditoduplicatamulta VARCHAR(20),
  cdcreditoduplicatatarifa VARCHAR(20),
  cdcreditorecebimento VARCHAR(20),
  cddebitotransferencia VARCHAR(20),
  bocondpagto CHAR(1),
  boconta CHAR(1),
  boautpagto CHAR(1),
  boautpagtoaprovacao CHAR(1),
  dspathautpagto VARCHAR(250),
  boautpagtofuncionario CHAR(1),
  cdcontaautpagto INTEGER,
  cdmovimentacaoautpagto INTEGER,
  boduplicata CHAR(1),
  prmulta DOUBLE PRECISION,
  prmoradiaria DOUBLE PRECISION,
  dspathduplicata VARCHAR(250),
  boduplicatacobranca CHAR(1),
  boduplicatadtagendaobrigato CHAR(1),
  cdeventoemailduplicataboleto INTEGER,
  boduplicatalimitecredito CHAR(1),
  cdduplicatalimitecredito INTEGER,
  nudiasvencimentoduplicata INTEGER,
  boduplicatanegociacao CHAR(1),
  boduplicatacopiarobsboleto CHAR(1),
  bolimitepagtoboleto CHAR(1) DEFAULT 'N',
  bosemavalistaboleto CHAR(1) DEFAULT 'N',
  bogerenciadorfinanceiroordcompr CHAR(1),
  bogerenciadorfinanceiropedido CHAR(1),
  boplconta CHAR(1),
  boplcontarateiofuncionario CHAR(1),
  dsmaskplconta VARCHAR(100),
  borpa CHAR(1),
  pradiantamentorpa DOUBLE PRECISION,
  nucntcustorpa VARCHAR(20),
  nuplcontarpa VARCHAR(20),
  botpcobranca CHAR(1),
  /* Opções: Geral */
  boaprovacao CHAR(1),
  dspathexportarexcel VARCHAR(250),
  bocor CHAR(1),
  tpenvioemail VARCHAR(1),
  emailporta INTEGER,
  emailsmtp VARCHAR(250),
  boemailssl CHAR(1),
  boemailtls CHAR(1),
  boallrecords CHAR(1),
  nuallrecords INTEGER,
  bodeslocamento CHAR(1),
  bologsetboleto CHAR(1),
  bologcliente CHAR(1),
  bologcobranca CHAR(1),
  bologentrada CHAR(1),
  bologautpagto CHAR(1),
  bologduplicata CHAR(1),
  bologequipamento CHAR(1),
  bologlocacao CHAR(1),
  bologmdfe CHAR(1),
  bologsaida CHAR(1),
  bologorcamento CHAR(1),
  bologordcompra CHAR(1),
  bologordproducao CHAR(1),
  bologpedido CHAR(1),
  bologproduto CHAR(1),
  bolograteio CHAR(1),
  bologrequisicao CHAR(1),
  bologserie CHAR(1),
  bologtpsaida CHAR(1),
  boignoraravisoversao CHAR(1),
  bolocacao CHAR(1),
  dspathlocacao VARCHAR(250),
  bolocacaorenovarcontrato CHAR(1),
  nuregistropagina INTEGER,
  nudiasvalidadesenha INTEGER DEFAULT 0,
  bormatividade CHAR(1),
  bouf CHAR(1),
  boveiculo CHAR(1),
  /* Opções: Logística */
  botransporte CHAR(1),
  borota CHAR(1),
  /* Opções: Material */
  bomovto CHAR(1),
  bomovtosubproduto CHAR(1),
  boproduto CHAR(1),
  boprodutoalterarnome CHAR(1),
  dspathproduto VARCHAR(250),
  boprodutocodfornecedorunico CHAR(1),
  dtestoque DATE,
  dtrecalculosubproduto DATE,
  numesestoqueminimo INTEGER,
  numesestoquegatilho INTEGER,
  prestoquegatilho INTEGER,
  boprodutonmrepetido CHAR(1),
  boprodutoordservestoquezerado CHAR(1),
  boprodutosimilar CHAR(1),
  boprodutoqtestoque2 CHAR(1),
  boprodutocdreduzidosearch CHAR(1),
  dsmaskgrupo VARCHAR(100),
  bonucdproduto CHAR(1),
  /* Opções: Produção */
  boagenda CHAR(1),
  boapontamento CHAR(1),
  boapontamentoativarhrinicio CHAR(1),
  boapontamentofinalautomatico CHAR(1),
  boapontamentofuncionariorepete CHAR(1),
  bocorridaquimica CHAR(1),
  botarefa CHAR(1),
  dspathprojeto VARCHAR(250),
  dspathtarefa VARCHAR(250),
  botarefadiagnostico CHAR(1),
  botarefaemailcontato CHAR(1),
  botarefalistaverificacao CHAR(1),
  boordproducao CHAR(1),
  bostordproducaoautomatico CHAR(1),
  boapontamentonuvem CHAR(1) DEFAULT 'N',
  dspathordproducao VARCHAR(250),
  dspathordproducaodesenho VARCHAR(250),
  dspathordproducaocertifica VARCHAR(250),
  dspathordproducaolaudo VARCHAR(250),
  boordproducaoclassificacao CHAR(1),
  bodocumento CHAR(1),
  boordproducaofuncionario CHAR(1),
  boordproducaoprvinstalacao CHAR(1),
  boordproducaomunicipio CHAR(1),
  boordproducaondtentregafaturar CHAR(1),
  boregiaoaplicacao CHAR(1),
  boordproducaosenha CHAR(1),
  boordserv CHAR(1),
  boworkbox CHAR(1),
  boworkboxconfirmarmudancaetapa CHAR(1),
  dsworkboxgeral VARCHAR(100),
  dsworkboxpessoal VARCHAR(100),
  boexibircliente CHAR(1),
  boexibirequipamento CHAR(1),
  boworkboxfiltrar CHAR(1),
  workboxqtfiltro INTEGER,
  bomensagem CHAR(1),
  boworkboxmenususpensoetapa CHAR(1),
  boworkboxordserv CHAR(1),
  boworkboxresponsavel CHAR(1),
  boworkboxpessoal CHAR(1),
  boworkboxgerente CHAR(1),
  boworkboxexecucao CHAR(1),
  dspathordserv VARCHAR(250),
  boordservdefeito CHAR(1),
  boetapa CHAR(1),
  boordservpreenchertipo CHAR(1),
  borequisicaoproducao CHAR(1),
  /* Opções: RH */
  borhhora CHAR(1),
  bofuncionario CHAR(1),
  dspathfuncionario VARCHAR(250),
  dtiniciohoraextra DATE,
  bopontotrabalho CHAR(1),
  dspathrelogix VARCHAR(250),
  dsservidorrelogix VARCHAR(100),
  qthoranegativa TIMESTAMP,
  botreinamento CHAR(1),
  /* Opções: Tributação */
  bolivrofiscal CHAR(1),
  boblocok CHAR(1),
  boblocok230 CHAR(1),
  nutpe111ajusteciapi VARCHAR(20),
  cdreceitaicms VARCHAR(20),
  nudiavencimentoicms VARCHAR(20),
  bogerarspedpordata CHAR(1),
  bosped1400 CHAR(1),
  cdtplayoutk010 VARCHAR(20),
  cdind_perfil VARCHAR(20),
  bospedcte CHAR(1),
  cdind_ativ VARCHAR(20),
  alcofinscte DOUBLE PRECISION,
  alpiscte DOUBLE PRECISION,
  boativopiscofins CHAR(1),
  bobasesemicmsentrada CHAR(1),
  bobasesemicms CHAR(1),
  boicmsdesconto CHAR(1),
  bobasesemiss CHAR(1),
  bobasesemipientrada CHAR(1),
  bobasesemipi CHAR(1),
  bopiscofinsblocoa CHAR(1),
  bopiscofinsblocof500 CHAR(1),
  dtiniciopiscofinsblocof500 DATE,
  boissforabasepiscofins CHAR(1),
  bodecisaojudicialpiscofins CHAR(1) DEFAULT 'N',
  nuprocessoexclusaoiss VARCHAR(20),
  nuprocessoexclusaopiscofins VARCHAR(20),
  cdnaturezareceita04 VARCHAR(20),
  cdnaturezareceita08 VARCHAR(20),
  cdind_reg_cum VARCHAR(20),
  bospedpiscofinsrecupera CHAR(1),
  cdindicadorincidencia VARCHAR(20),
  cdindicadoratividade VARCHAR(20),
  cdindescrituracao VARCHAR(20),
  cdindicadorpessoajuridica VARCHAR(20),
  cdindicadorapropriacao VARCHAR(20),
  bospedctepiscofins CHAR(1),
  cdsuframa VARCHAR(20),
  cdindicadorcontribuicao VARCHAR(20),
  dtiniciolivro DATE,
  bolivrofiscalsintegraecfitem CHAR(1),
  bolivroignorarerro CHAR(1),
  bolivrofiscalmesatual CHAR(1),
  borecalculocustomedioslp1a CHAR(1),
  vlsaldocredor NUMERIC(18,4),
  vlsaldocredoripi NUMERIC(18,4),
  dtiniciosaldocredorpiscofins DATE,
  vlsaldocredorpis NUMERIC(18,4),
  vlsaldocredorcofins NUMERIC(18,4),
  bolivroproducao CHAR(1),
  bolivroproducaoalterar CHAR(1),
  qtdiaentradaestoquelivroprod INTEGER,
  qtdiasaidaestoquelivroproducao INTEGER,
  cdalterdata VARCHAR(20),
  CONSTRAINT pk_empresa PRIMARY KEY (cdempresa)
);

EXECUTE PROCEDURE catalogar_tabela (801, 'empresa', 'Empresa');

/* Regime types of the company. */
CREATE TABLE tpregime (
  cdtpregime INTEGER NOT NULL,
  nmtpregime VARCHAR(100) NOT NULL,
  CONSTRAINT pk_tpregime PRIMARY KEY (cdtpregime)
);

CREATE TABLE tpregimetributario (
  cdtpregimetributario VARCHAR(20) NOT NULL,
  nmtpregimetributario VARCHAR(100) NOT NULL,
  CONSTRAINT pk_tpregimetributario PRIMARY KEY (cdtpregimetributario)
);

/* The company's settings rows, one per company. */
CREATE TABLE empresacertificado (
  cdempresa BIGINT NOT NULL,
  cdcomputador INTEGER,
  dssenha VARCHAR(500),
  dscaminho VARCHAR(250),
  nuserie VARCHAR(100),
  nuserie2 VARCHAR(100),
  ssllib INTEGER,
  cryptlib INTEGER,
  httplib INTEGER,
  xmlsignlib INTEGER,
  dtvencimento DATE,
  boanexo CHAR(1),
  bo30 CHAR(1),
  bo15 CHAR(1),
  bo07 CHAR(1),
  bo03 CHAR(1),
  bo02 CHAR(1),
  bo01 CHAR(1),
  CONSTRAINT pk_empresacertificado PRIMARY KEY (cdempresa)
);

CREATE TABLE empresawebservice (
  cdempresa BIGINT NOT NULL,
  cduf INTEGER,
  cdssltype INTEGER,
  cdambiente INTEGER,
  bovisualizar CHAR(1),
  bosalvarsoap CHAR(1),
  boajustaraut CHAR(1),
  nuaguardar INTEGER,
  nutentativa INTEGER,
  nuintervalo INTEGER,
  timeout INTEGER,
  dshost VARCHAR(250),
  nuporta VARCHAR(20),
  dsuser VARCHAR(250),
  dspassword VARCHAR(500),
  CONSTRAINT pk_empresawebservice PRIMARY KEY (cdempresa)
);

CREATE TABLE empresaemail (
  cdempresa BIGINT NOT NULL,
  tpenvio INTEGER,
  smtphost VARCHAR(250),
  smtpport VARCHAR(20),
  smtpuser VARCHAR(250),
  smtppass VARCHAR(500),
  dsassunto VARCHAR(250),
  dsmsg BLOB SUB_TYPE TEXT,
  bopdf CHAR(1),
  bossl CHAR(1),
  CONSTRAINT pk_empresaemail PRIMARY KEY (cdempresa)
);

CREATE TABLE empresaciot (
  cdempresa BIGINT NOT NULL,
  cdformaemissaociot INTEGER,
  cdversaodfciot INTEGER,
  cdciotintegradora INTEGER,
  bosalvar CHAR(1),
  bopastamensal CHAR(1),
  boaddliteral CHAR(1),
  boemissaopath CHAR(1),
  bosepararporcnpj CHAR(1),
  bosepararpormodelo CHAR(1),
  bosalvarciot CHAR(1),
  boretiraacentos CHAR(1),
  boexibirerroschema CHAR(1),
  dspath VARCHAR(250),
  dspathschemas VARCHAR(250),
  dspathcancelar VARCHAR(250),
  dspathsalvar VARCHAR(250),
  dsformatoalerta VARCHAR(250),
  nmusuario VARCHAR(100),
  dssenha VARCHAR(500),
  hashintegrador VARCHAR(500),
  CONSTRAINT pk_empresaciot PRIMARY KEY (cdempresa)
);

CREATE TABLE empresaf100 (
  cdempresa BIGINT NOT NULL,
  cdnat_bc_cred VARCHAR(20),
  cdind_orig_cred VARCHAR(20),
  nustcofins VARCHAR(20),
  nustpis VARCHAR(20),
  cdplcontabil0500 INTEGER,
  alcofins DOUBLE PRECISION,
  alpis DOUBLE PRECISION,
  tpdata CHAR(1),
  CONSTRAINT pk_empresaf100 PRIMARY KEY (cdempresa)
);

CREATE TABLE empresaf100duplicata (
  cdempresa BIGINT NOT NULL,
  cdnat_bc_cred VARCHAR(20),
  cdind_orig_cred VARCHAR(20),
  nustcofins VARCHAR(20),
  nustpis VARCHAR(20),
  cdplcontabil0500 INTEGER,
  alcofins DOUBLE PRECISION,
  alpis DOUBLE PRECISION,
  tpdata CHAR(1),
  CONSTRAINT pk_empresaf100duplicata PRIMARY KEY (cdempresa)
);

/* CNPJs allowed to download the company's XML documents, and its taxpayer classifications. */
CREATE TABLE empresacteautxml (
  cdempresa BIGINT NOT NULL,
  cdempresacteautxml INTEGER NOT NULL,
  nucnpj VARCHAR(20) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_empresacteautxml PRIMARY KEY (cdempresa, cdempresacteautxml)
);

CREATE TABLE empresanfeautxml (
  cdempresa BIGINT NOT NULL,
  cdempresanfeautxml INTEGER NOT NULL,
  nucnpj VARCHAR(20) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_empresanfeautxml PRIMARY KEY (cdempresa, cdempresanfeautxml)
);

CREATE TABLE empresamdfeautxml (
  cdempresa BIGINT NOT NULL,
  cdempresamdfeautxml INTEGER NOT NULL,
  nucnpj VARCHAR(20) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_empresamdfeautxml PRIMARY KEY (cdempresa, cdempresamdfeautxml)
);

CREATE TABLE empresaclascontribuinte (
  cdempresa BIGINT NOT NULL,
  cdclassificacaocontribuinte VARCHAR(20) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_empresaclascontribuinte PRIMARY KEY (cdempresa, cdclassificacaocontribuinte)
);

/* Business sectors of customers and suppliers. */
CREATE TABLE rmatividade (
  cdempresa BIGINT NOT NULL,
  cdrmatividade INTEGER NOT NULL,
  nmrmatividade VARCHAR(100) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_rmatividade PRIMARY KEY (cdempresa, cdrmatividade)
);

/* States, their borders and interstate ICMS rates, municipalities (IBGE codes) and countries. */
CREATE TABLE uf (
  cduf INTEGER NOT NULL,
  nmuf VARCHAR(100) NOT NULL,
  sguf CHAR(2) NOT NULL,
  alicms DOUBLE PRECISION NOT NULL,
  alipi DOUBLE PRECISION NOT NULL,
  bodigito9 CHAR(1),
  boinfresptec CHAR(1),
  CONSTRAINT pk_uf PRIMARY KEY (cduf)
);
CREATE UNIQUE INDEX ix_uf_sguf ON uf (sguf);

CREATE TABLE uflimite (
  cduf INTEGER NOT NULL,
  cduflimite INTEGER NOT NULL,
  CONSTRAINT pk_uflimite PRIMARY KEY (cduf, cduflimite),
  CONSTRAINT fk_uflimite_uf FOREIGN KEY (cduf) REFERENCES uf (cduf) ON DELETE CASCADE,
  CONSTRAINT fk_uflimite_limite FOREIGN KEY (cduflimite) REFERENCES uf (cduf) ON DELETE CASCADE
);

CREATE TABLE uforigemdestino (
  cduf INTEGER NOT NULL,
  cdufdestino INTEGER NOT NULL,
  alicms DOUBLE PRECISION NOT NULL,
  CONSTRAINT pk_uforigemdestino PRIMARY KEY (cduf, cdufdestino),
  CONSTRAINT fk_uforigemdestino_uf FOREIGN KEY (cduf) REFERENCES uf (cduf) ON DELETE CASCADE,
  CONSTRAINT fk_uforigemdestino_destino FOREIGN KEY (cdufdestino) REFERENCES uf (cduf) ON DELETE CASCADE
);

CREATE TABLE municipio (
  cdmunicipio INTEGER NOT NULL,
  cduf INTEGER,
  nmmunicipio VARCHAR(100) COLLATE UNICODE_CI_AI,
  CONSTRAINT pk_municipio PRIMARY KEY (cdmunicipio),
  CONSTRAINT fk_municipio_uf FOREIGN KEY (cduf) REFERENCES uf (cduf)
);
CREATE INDEX ix_municipio_nmmunicipio ON municipio (nmmunicipio);

CREATE TABLE pais (
  cdpais INTEGER NOT NULL,
  nmpais VARCHAR(100),
  CONSTRAINT pk_pais PRIMARY KEY (cdpais)
);

/* CFOP and the IPI legal framework per CFOP and IPI situation. */
CREATE TABLE cfop (
  cdcfop INTEGER NOT NULL,
  nusticms VARCHAR(20),
  nustipi VARCHAR(20),
  nustpis VARCHAR(20),
  nustcofins VARCHAR(20),
  nudocfiscalicms VARCHAR(20),
  cdcfopdevolucao INTEGER,
  cdbccalculocredito VARCHAR(20),
  nusticmssimples VARCHAR(20),
  nustcofinssimples VARCHAR(20),
  nustipisimples VARCHAR(20),
  nustpissimples VARCHAR(20),
  cdtpitem VARCHAR(20),
  nmcfop VARCHAR(400),
  bogerafinanceiro CHAR(1),
  bodiferencialaliquota CHAR(1),
  dscfop BLOB SUB_TYPE TEXT,
  bolivroproducao CHAR(1),
  bocte CHAR(1),
  dsmensagem BLOB SUB_TYPE TEXT,
  botributadaciapi CHAR(1),
  bosaidaciapi CHAR(1),
  boestoqueterceiro CHAR(1),
  boicmssubtrib CHAR(1),
  boativar CHAR(1),
  boexibirtributos CHAR(1),
  bocalcularibpt CHAR(1),
  bodevolucao CHAR(1),
  boaceitaicmssubtrib CHAR(1),
  bopedido CHAR(1),
  boufdiferente CHAR(1),
  bocompra CHAR(1),
  bodifal CHAR(1),
  cdnfefinalidade INTEGER,
  alicms DOUBLE PRECISION,
  boicmsdestino CHAR(1),
  boicmstomadorfora CHAR(1),
  boicmstomadordentro CHAR(1),
  alicmsncontribuinte DOUBLE PRECISION,
  boicmsoutra CHAR(1),
  boestoque CHAR(1),
  boretorno CHAR(1),
  boicmsvltotal CHAR(1),
  bocustomedio CHAR(1),
  boicmsaproveitamento CHAR(1),
  CONSTRAINT pk_cfop PRIMARY KEY (cdcfop)
);

CREATE TABLE cfopstipi (
  cdcfop INTEGER NOT NULL,
  nustipi VARCHAR(20) NOT NULL,
  cdenquadramento VARCHAR(20) NOT NULL,
  CONSTRAINT pk_cfopstipi PRIMARY KEY (cdcfop, nustipi),
  CONSTRAINT fk_cfopstipi_cfop FOREIGN KEY (cdcfop) REFERENCES cfop (cdcfop) ON DELETE CASCADE
);

/* Tax situation codes of IPI, PIS and COFINS, ICMS base modalities and goods origin. */
CREATE TABLE stipi (
  nustipi VARCHAR(20) NOT NULL,
  nmstipi VARCHAR(250) NOT NULL,
  tpentsai CHAR(1),
  boaliquota CHAR(1),
  CONSTRAINT pk_stipi PRIMARY KEY (nustipi)
);

CREATE TABLE stpis (
  nustpis VARCHAR(20) NOT NULL,
  nmstpis VARCHAR(250) NOT NULL,
  tpentsai CHAR(1),
  boaliquota CHAR(1),
  cdind_oper VARCHAR(20),
  borecupera CHAR(1),
  bospedpiscofins CHAR(1),
  CONSTRAINT pk_stpis PRIMARY KEY (nustpis)
);

CREATE TABLE stcofins (
  nustcofins VARCHAR(20) NOT NULL,
  nmstcofins VARCHAR(250) NOT NULL,
  tpentsai CHAR(1),
  boaliquota CHAR(1),
  cdind_oper VARCHAR(20),
  borecupera CHAR(1),
  bospedpiscofins CHAR(1),
  CONSTRAINT pk_stcofins PRIMARY KEY (nustcofins)
);

CREATE TABLE modbcicms (
  cdmodbcicms INTEGER NOT NULL,
  nmmodbcicms VARCHAR(100),
  numodbcicms INTEGER NOT NULL,
  CONSTRAINT pk_modbcicms PRIMARY KEY (cdmodbcicms)
);

CREATE TABLE modbcsticms (
  cdmodbcsticms INTEGER NOT NULL,
  nmmodbcsticms VARCHAR(100),
  numodbcsticms INTEGER NOT NULL,
  CONSTRAINT pk_modbcsticms PRIMARY KEY (cdmodbcsticms)
);

CREATE TABLE origem (
  cdorigem VARCHAR(20) NOT NULL,
  nmorigem VARCHAR(250) NOT NULL,
  bonacional CHAR(1) NOT NULL,
  CONSTRAINT pk_origem PRIMARY KEY (cdorigem)
);

/* Units (per company), banks, holidays, card brands, licence types (per company). */
CREATE TABLE unidade (
  cdempresa BIGINT NOT NULL,
  cdunidade INTEGER NOT NULL,
  nmunidade VARCHAR(100),
  dsunidade VARCHAR(250),
  bomdfe CHAR(1),
  bocte CHAR(1),
  boservico CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_unidade PRIMARY KEY (cdempresa, cdunidade)
);

CREATE TABLE banco (
  cdbanco INTEGER NOT NULL,
  nmbanco VARCHAR(150) NOT NULL,
  nmreduzido VARCHAR(100) NOT NULL,
  nudiasdtjuros INTEGER,
  CONSTRAINT pk_banco PRIMARY KEY (cdbanco)
);

CREATE TABLE tpferiado (
  cdtpferiado INTEGER NOT NULL,
  nmtpferiado VARCHAR(100),
  CONSTRAINT pk_tpferiado PRIMARY KEY (cdtpferiado)
);

CREATE TABLE feriado (
  cdferiado INTEGER NOT NULL,
  cdtpferiado INTEGER,
  dtferiado DATE,
  CONSTRAINT pk_feriado PRIMARY KEY (cdferiado),
  CONSTRAINT fk_feriado_tpferiado FOREIGN KEY (cdtpferiado) REFERENCES tpferiado (cdtpferiado)
);

CREATE TABLE tband (
  cdtband INTEGER NOT NULL,
  nmtband VARCHAR(100) NOT NULL,
  nucnpj VARCHAR(20),
  CONSTRAINT pk_tband PRIMARY KEY (cdtband)
);

CREATE TABLE tpcnh (
  cdempresa BIGINT NOT NULL,
  cdtpcnh INTEGER NOT NULL,
  nmtpcnh VARCHAR(100) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpcnh PRIMARY KEY (cdempresa, cdtpcnh)
);

/* Payment means, payment terms with their day rows and statuses. */
CREATE TABLE tpag (
  cdtpag INTEGER NOT NULL,
  nmtpag VARCHAR(100) NOT NULL,
  botband CHAR(1),
  boativar CHAR(1),
  boapp CHAR(1),
  bolimitecredito CHAR(1),
  vlminimo NUMERIC(18,4),
  prjurosdesconto DOUBLE PRECISION,
  CONSTRAINT pk_tpag PRIMARY KEY (cdtpag)
);

CREATE TABLE stcondpagto (
  cdstcondpagto INTEGER NOT NULL,
  nmstcondpagto VARCHAR(100),
  bonovo CHAR(1),
  boalterar CHAR(1),
  boexcluir CHAR(1),
  bogerarinfo CHAR(1),
  bogerarpedido CHAR(1),
  bogerarsaida CHAR(1),
  bogerarentrada CHAR(1),
  nucor INTEGER,
  CONSTRAINT pk_stcondpagto PRIMARY KEY (cdstcondpagto)
);

CREATE TABLE condpagto (
  cdempresa BIGINT NOT NULL,
  cdcondpagto INTEGER NOT NULL,
  nmcondpagto VARCHAR(100),
  cdstcondpagto INTEGER,
  nudias INTEGER,
  nuparcela INTEGER,
  pracrescimo DOUBLE PRECISION,
  boentrada CHAR(1),
  bosaida CHAR(1),
  bocte CHAR(1),
  nucor INTEGER,
  vlminimo NUMERIC(18,4),
  prjurosdesconto DOUBLE PRECISION,
  bolimitecredito CHAR(1),
  boapp CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_condpagto PRIMARY KEY (cdempresa, cdcondpagto),
  CONSTRAINT fk_condpagto_stcondpagto FOREIGN KEY (cdstcondpagto) REFERENCES stcondpagto (cdstcondpagto)
);

CREATE TABLE itcondpagto (
  cdempresa BIGINT NOT NULL,
  cditcondpagto INTEGER NOT NULL,
  cdcondpagto INTEGER,
  nudias INTEGER NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itcondpagto PRIMARY KEY (cdempresa, cditcondpagto),
  CONSTRAINT fk_itcondpagto_condpagto FOREIGN KEY (cdempresa, cdcondpagto)
    REFERENCES condpagto (cdempresa, cdcondpagto) ON DELETE CASCADE
);
CREATE INDEX ix_itcondpagto_condpagto ON itcondpagto (cdempresa, cdcondpagto, nudias);

EXECUTE PROCEDURE catalogar_tabela (802, 'uf', 'Unidade Federativa');
EXECUTE PROCEDURE catalogar_tabela (803, 'uflimite', 'Limite da Unidade Federativa');
EXECUTE PROCEDURE catalogar_tabela (804, 'uforigemdestino', 'Alíquota Interestadual');
EXECUTE PROCEDURE catalogar_tabela (805, 'municipio', 'Município');
EXECUTE PROCEDURE catalogar_tabela (806, 'pais', 'País');
EXECUTE PROCEDURE catalogar_tabela (807, 'cfop', 'CFOP');
EXECUTE PROCEDURE catalogar_tabela (808, 'cfopstipi', 'Enquadramento IPI do CFOP');
EXECUTE PROCEDURE catalogar_tabela (809, 'stipi', 'Situação Tributária IPI');
EXECUTE PROCEDURE catalogar_tabela (810, 'stpis', 'Situação Tributária PIS');
EXECUTE PROCEDURE catalogar_tabela (811, 'stcofins', 'Situação Tributária COFINS');
EXECUTE PROCEDURE catalogar_tabela (812, 'modbcicms', 'Modalidade da Base de Cálculo do ICMS');
EXECUTE PROCEDURE catalogar_tabela (813, 'modbcsticms', 'Modalidade da Base de Cálculo do ICMS ST');
EXECUTE PROCEDURE catalogar_tabela (814, 'origem', 'Origem da Mercadoria');
EXECUTE PROCEDURE catalogar_tabela (815, 'unidade', 'Unidade');
EXECUTE PROCEDURE catalogar_tabela (816, 'banco', 'Banco');
EXECUTE PROCEDURE catalogar_tabela (817, 'feriado', 'Feriado');
EXECUTE PROCEDURE catalogar_tabela (818, 'tpferiado', 'Tipo de Feriado');
EXECUTE PROCEDURE catalogar_tabela (819, 'tband', 'Bandeira do Cartão');
EXECUTE PROCEDURE catalogar_tabela (820, 'tpcnh', 'Tipo de CNH');
EXECUTE PROCEDURE catalogar_tabela (821, 'tpag', 'Tipo de Pagamento');
EXECUTE PROCEDURE catalogar_tabela (822, 'condpagto', 'Condição de Pagamento');
EXECUTE PROCEDURE catalogar_tabela (823, 'itcondpagto', 'Dia da Condição de Pagamento');
EXECUTE PROCEDURE catalogar_tabela (824, 'stcondpagto', 'Status da Condição de Pagamento');
EXECUTE PROCEDURE catalogar_tabela (825, 'rmatividade', 'Ramo Atividade');
EXECUTE PROCEDURE catalogar_tabela (826, 'tpregime', 'Regime de Apuração');
EXECUTE PROCEDURE catalogar_tabela (827, 'tpregimetributario', 'Regime Tributário');
EXECUTE PROCEDURE catalogar_tabela (828, 'empresacertificado', 'Certificado da Empresa');
EXECUTE PROCEDURE catalogar_tabela (829, 'empresawebservice', 'Web Service da Empresa');
EXECUTE PROCEDURE catalogar_tabela (830, 'empresaemail', 'E-mail da Empresa');
EXECUTE PROCEDURE catalogar_tabela (831, 'empresaciot', 'CIOT da Empresa');
EXECUTE PROCEDURE catalogar_tabela (832, 'empresaf100', 'Registro F100 da Empresa');
EXECUTE PROCEDURE catalogar_tabela (833, 'empresaf100duplicata', 'Registro F100 Contas a Receber da Empresa');
EXECUTE PROCEDURE catalogar_tabela (834, 'empresacteautxml', 'Autorizado a Baixar XML do CT-e');
EXECUTE PROCEDURE catalogar_tabela (835, 'empresanfeautxml', 'Autorizado a Baixar XML da NF-e');
EXECUTE PROCEDURE catalogar_tabela (836, 'empresamdfeautxml', 'Autorizado a Baixar XML do MDF-e');
EXECUTE PROCEDURE catalogar_tabela (837, 'empresaclascontribuinte', 'Classificação do Contribuinte');

EXECUTE PROCEDURE catalogar_campo ('cdempresa', 'Empresa');
EXECUTE PROCEDURE catalogar_campo ('nmempresa', 'Nome Fantasia');
EXECUTE PROCEDURE catalogar_campo ('rzsocial', 'Razão Social');
EXECUTE PROCEDURE catalogar_campo ('dsendereco', 'Endereço');
EXECUTE PROCEDURE catalogar_campo ('dsnumero', 'Número');
EXECUTE PROCEDURE catalogar_campo ('dscomplemento', 'Complemento');
EXECUTE PROCEDURE catalogar_campo ('nmbairro', 'Bairro');
EXECUTE PROCEDURE catalogar_campo ('nucxpostal', 'Cx Postal');
EXECUTE PROCEDURE catalogar_campo ('nucep', 'CEP');
EXECUTE PROCEDURE catalogar_campo ('cduf', 'UF');
EXECUTE PROCEDURE catalogar_campo ('cdmunicipio', 'Cidade');
EXECUTE PROCEDURE catalogar_campo ('nufone1', 'Fone');
EXECUTE PROCEDURE catalogar_campo ('nufax', 'Fax');
EXECUTE PROCEDURE catalogar_campo ('email', 'e-mail');
EXECUTE PROCEDURE catalogar_campo ('emailnfe', 'e-mail NFE');
EXECUTE PROCEDURE catalogar_campo ('homepage', 'Site');
EXECUTE PROCEDURE catalogar_campo ('nucnpj', 'CNPJ');
EXECUTE PROCEDURE catalogar_campo ('nucpf', 'CPF');
EXECUTE PROCEDURE catalogar_campo ('nuinscest', 'Insc Est');
EXECUTE PROCEDURE catalogar_campo ('nuinscmunicipal', 'Insc Mun');
EXECUTE PROCEDURE catalogar_campo ('nucnae', 'CNAE');
EXECUTE PROCEDURE catalogar_campo ('nmresponsavel', 'Respons.');
EXECUTE PROCEDURE catalogar_campo ('dtfundacao', 'Fundação');
EXECUTE PROCEDURE catalogar_campo ('cdtpregimetributario', 'Reg Trib');
EXECUTE PROCEDURE catalogar_campo ('cdtpregime', 'Reg Apuração');
EXECUTE PROCEDURE catalogar_campo ('cdtpempresa', 'Tipo');
EXECUTE PROCEDURE catalogar_campo ('bosubstituto', 'Substituto Tributário');
EXECUTE PROCEDURE catalogar_campo ('boret', 'Ret');
EXECUTE PROCEDURE catalogar_campo ('nmcontador', 'Contador');
EXECUTE PROCEDURE catalogar_campo ('nucrc', 'CRC');
EXECUTE PROCEDURE catalogar_campo ('nmuf', 'Nome');
EXECUTE PROCEDURE catalogar_campo ('sguf', 'Sigla');
EXECUTE PROCEDURE catalogar_campo ('alicms', 'ICMS');
EXECUTE PROCEDURE catalogar_campo ('alipi', 'IPI');
EXECUTE PROCEDURE catalogar_campo ('bodigito9', 'Dígito 9');
EXECUTE PROCEDURE catalogar_campo ('cdufdestino', 'UF Destino');
EXECUTE PROCEDURE catalogar_campo ('cduflimite', 'UF Limite');
EXECUTE PROCEDURE catalogar_campo ('nmmunicipio', 'Município');
EXECUTE PROCEDURE catalogar_campo ('cdpais', 'País');
EXECUTE PROCEDURE catalogar_campo ('nmpais', 'País');
EXECUTE PROCEDURE catalogar_campo ('cdcfop', 'CFOP');
EXECUTE PROCEDURE catalogar_campo ('nmcfop', 'Nome');
EXECUTE PROCEDURE catalogar_campo ('dscfop', 'Descrição');
EXECUTE PROCEDURE catalogar_campo ('cdcfopdevolucao', 'Usar este CFOP na devolução');
EXECUTE PROCEDURE catalogar_campo ('nustipi', 'Situação Tributária IPI');
EXECUTE PROCEDURE catalogar_campo ('nustpis', 'Situação Tributária PIS');
EXECUTE PROCEDURE catalogar_campo ('nustcofins', 'Situação Tributária COFINS');
EXECUTE PROCEDURE catalogar_campo ('cdenquadramento', 'Enquadramento IPI');
EXECUTE PROCEDURE catalogar_campo ('cdorigem', 'Origem');
EXECUTE PROCEDURE catalogar_campo ('nmorigem', 'Origem');
EXECUTE PROCEDURE catalogar_campo ('cdunidade', 'Unidade');
EXECUTE PROCEDURE catalogar_campo ('nmunidade', 'Unidade');
EXECUTE PROCEDURE catalogar_campo ('dsunidade', 'Descrição');
EXECUTE PROCEDURE catalogar_campo ('cdbanco', 'Banco');
EXECUTE PROCEDURE catalogar_campo ('nmbanco', 'Banco');
EXECUTE PROCEDURE catalogar_campo ('nmreduzido', 'Nome Reduzido');
EXECUTE PROCEDURE catalogar_campo ('cdferiado', 'Feriado');
EXECUTE PROCEDURE catalogar_campo ('dtferiado', 'Data');
EXECUTE PROCEDURE catalogar_campo ('cdtpferiado', 'Tipo de Feriado');
EXECUTE PROCEDURE catalogar_campo ('cdtband', 'Bandeira do Cartão');
EXECUTE PROCEDURE catalogar_campo ('nmtband', 'Bandeira do Cartão');
EXECUTE PROCEDURE catalogar_campo ('cdtpcnh', 'Tipo de CNH');
EXECUTE PROCEDURE catalogar_campo ('nmtpcnh', 'Tipo de CNH');
EXECUTE PROCEDURE catalogar_campo ('cdtpag', 'Tipo de Pagamento');
EXECUTE PROCEDURE catalogar_campo ('nmtpag', 'Tipo de Pagamento');
EXECUTE PROCEDURE catalogar_campo ('cdcondpagto', 'Condição de Pagamento');
EXECUTE PROCEDURE catalogar_campo ('nmcondpagto', 'Condição de Pagamento');
EXECUTE PROCEDURE catalogar_campo ('nuparcela', 'Parcelas');
EXECUTE PROCEDURE catalogar_campo ('nudias', 'Dias');
EXECUTE PROCEDURE catalogar_campo ('cdstcondpagto', 'Status');
EXECUTE PROCEDURE catalogar_campo ('vlminimo', 'Valor Mínimo Pedido');
EXECUTE PROCEDURE catalogar_campo ('cdrmatividade', 'Ramo Atividade');
EXECUTE PROCEDURE catalogar_campo ('nmrmatividade', 'Ramo Atividade');

/* The series of document numbers of a company: the fiscal document model of
   the series and the last number used. */
CREATE TABLE serie (
  cdempresa BIGINT NOT NULL,
  cdserie INTEGER NOT NULL,
  nudocfiscalicms VARCHAR(2),
  nmserie VARCHAR(100),
  nuserie VARCHAR(20),
  nusequencia BIGINT NOT NULL,
  boservico CHAR(1),
  boativar CHAR(1) DEFAULT 'S',
  email VARCHAR(250),
  nutentativaoffline INTEGER,
  boignoraravisosequencia CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_serie PRIMARY KEY (cdempresa, cdserie)
);
EXECUTE PROCEDURE catalogar_tabela (860, 'serie', 'Série');
EXECUTE PROCEDURE catalogar_campo ('cdserie', 'Série');
EXECUTE PROCEDURE catalogar_campo ('nmserie', 'Nome');
EXECUTE PROCEDURE catalogar_campo ('nusequencia', 'Nº Sequência');
EXECUTE PROCEDURE catalogar_campo ('nutentativaoffline', 'Tentativas Off-line');
EXECUTE PROCEDURE catalogar_campo ('boignoraravisosequencia', 'Ignorar Aviso de Sequência');
EXECUTE PROCEDURE catalogar_campo ('bolimitepagtoboleto', 'Data Limite de Pagamento no Boleto');
EXECUTE PROCEDURE catalogar_campo ('bosemavalistaboleto', 'Boleto sem Avalista');
