/* Receivables and payables: the receivable and payable titles, their
   statuses and types, the approval history of payables, the settlement rows
   shared by titles and advances, the settlement types and the payment means;
   the instalment plans of payables and the renegotiations of receivables; the
   bank-slip settings and the collections (remittances and automatic debit).
   Their audit triggers are in 12_titles_log.sql. Table codes 2400 to 2599.

   Balances: every write of `baixa` goes through the balance service, which
   marks its transaction with the context variable ORVANE_SALDOS ("S" for a
   write that keeps titles, advances and accounts in step, "C" for a change of
   columns that no balance reads: commission and tax shares). The trigger below
   refuses a write from any other transaction, and under "C" a change of a
   column that a balance is made of. The balance columns of the titles (the
   settled, received, discount, fine, interest, return and rebate totals, the
   balance, the settlement's date and user, the status and the open
   commission) are the service's as well: a title written outside it starts
   as one without settlements, a change of them from any other transaction is
   refused, and so is a face value below what the settlements hold. */

CREATE EXCEPTION orvane_saldos 'Gravação fora do serviço de saldos.';

CREATE TABLE stduplicata (
  cdstduplicata INTEGER NOT NULL,
  nmstduplicata VARCHAR(100),
  bonovo CHAR(1),
  boalterar CHAR(1),
  boexcluir CHAR(1),
  bogerarinfo CHAR(1),
  nucor INTEGER,
  CONSTRAINT pk_stduplicata PRIMARY KEY (cdstduplicata)
);

CREATE TABLE stautpagto (
  cdstautpagto INTEGER NOT NULL,
  nmstautpagto VARCHAR(100),
  bonovo CHAR(1),
  boalterar CHAR(1),
  boexcluir CHAR(1),
  bogerarinfo CHAR(1),
  nucor INTEGER,
  CONSTRAINT pk_stautpagto PRIMARY KEY (cdstautpagto)
);

CREATE TABLE tpduplicata (
  cdtpduplicata INTEGER NOT NULL,
  nmtpduplicata VARCHAR(100),
  CONSTRAINT pk_tpduplicata PRIMARY KEY (cdtpduplicata)
);

CREATE TABLE duplicata (
  cdempresa BIGINT NOT NULL,
  cdduplicata INTEGER NOT NULL,
  cdstduplicata INTEGER,
  cdtppagamento INTEGER,
  cdrepresentante INTEGER,
  cdsaida INTEGER,
  cdcliente BIGINT,
  cdtpcobranca INTEGER,
  cdplconta INTEGER,
  cdconta INTEGER,
  cdnegociacaosaida INTEGER,
  cdcte INTEGER,
  cdcntcusto INTEGER,
  cdsetboleto INTEGER,
  cdusuariobaixa INTEGER,
  cdusuariol INTEGER,
  cdcomputadorl INTEGER,
  cdtpduplicata INTEGER,
  cdbancodevolucao INTEGER,
  cditcontratoparcela INTEGER,
  cdstregcobranca INTEGER,
  cdtpag INTEGER,
  cdtband INTEGER,
  nustpis VARCHAR(2),
  nustcofins VARCHAR(2),
  cdplcontabil0500 INTEGER,
  cdnat_bc_cred VARCHAR(2),
  cdind_orig_cred VARCHAR(1),
  cdmovimentacao INTEGER,
  nucntcusto VARCHAR(100),
  nuduplicata VARCHAR(100),
  nuagencia VARCHAR(6),
  dtemissao DATE,
  dtvencimento DATE,
  dtentrada DATE,
  dtprorrogacao DATE,
  vlduplicata NUMERIC(18,4),
  dshistorico VARCHAR(250),
  dtbaixa DATE,
  vlbaixa NUMERIC(18,4),
  vldesconto NUMERIC(18,4),
  vldevolucao NUMERIC(18,4),
  vlabatimento NUMERIC(18,4),
  prmoradiaria DOUBLE PRECISION,
  vlsaldo NUMERIC(18,4),
  vldeducao NUMERIC(18,4),
  vlacrescimo NUMERIC(18,4),
  vlrecebido NUMERIC(18,4),
  prmulta DOUBLE PRECISION,
  vlmulta NUMERIC(18,4),
  vljuros NUMERIC(18,4),
  vlcomissao NUMERIC(18,4),
  nuboleta VARCHAR(20),
  boenviado CHAR(1),
  boimpressa CHAR(1),
  nucaixa INTEGER,
  dsobservacao BLOB SUB_TYPE TEXT,
  nunossonumero VARCHAR(17),
  nunossonumerodigitoverificador VARCHAR(1),
  nuplconta VARCHAR(100),
  vljurosnrecebido NUMERIC(18,4),
  dsparcela VARCHAR(10),
  tsliberado TIMESTAMP,
  nucpfcnpj VARCHAR(20),
  nucpfcnpj2 VARCHAR(20),
  nmemitente VARCHAR(100),
  nmemitente2 VARCHAR(100),
  nucontacorrente VARCHAR(10),
  tppessoa VARCHAR(1),
  dsobservacaoboleto BLOB SUB_TYPE TEXT,
  vlcomissaoaberta NUMERIC(18,4),
  dsmensagem BLOB SUB_TYPE TEXT,
  dstextolivre BLOB SUB_TYPE TEXT,
  vlcambialpositivo NUMERIC(18,4),
  vlcambialnegativo NUMERIC(18,4),
  vlretencaopis NUMERIC(18,4),
  vlretencaocofins NUMERIC(18,4),
  vlretencaocontribsocial NUMERIC(18,4),
  vlretencaoirrf NUMERIC(18,4),
  vlretencaoiss NUMERIC(18,4),
  vlretencaoinss NUMERIC(18,4),
  vlliquidosemretencao NUMERIC(18,4),
  vlliquidosemipi NUMERIC(18,4),
  vlretencao NUMERIC(18,4),
  vlbasepis NUMERIC(18,4),
  vlpis NUMERIC(18,4),
  vlbasecofins NUMERIC(18,4),
  vlcofins NUMERIC(18,4),
  vlbaseipi NUMERIC(18,4),
  vlipi NUMERIC(18,4),
  vlicms NUMERIC(18,4),
  vltarifa NUMERIC(18,4),
  vliss NUMERIC(18,4),
  xpag VARCHAR(60),
  borateio CHAR(1),
  vljurosantecipacao NUMERIC(18,4),
  caut VARCHAR(20),
  alpis DOUBLE PRECISION,
  alcofins DOUBLE PRECISION,
  dsdocumento VARCHAR(100),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_duplicata PRIMARY KEY (cdduplicata)
);
CREATE TABLE autpagto (
  cdempresa BIGINT NOT NULL,
  cdautpagto INTEGER NOT NULL,
  cdfornecedor BIGINT,
  cdstautpagto INTEGER,
  cdtppagamento INTEGER,
  cdentrada INTEGER,
  cdcntcusto INTEGER,
  cdtpcobranca INTEGER,
  cdplconta INTEGER,
  cdusuariobaixa INTEGER,
  cdconta INTEGER,
  cdparcelamentosaida INTEGER,
  cdusuarioaprovacaofinanceiro INTEGER,
  cdcomputadoraprovacaofinanceiro INTEGER,
  cdusuarioautpagto INTEGER,
  cdcomputadorautpagto INTEGER,
  cdusuarioaprovacao INTEGER,
  cdcomputadoraprovacao INTEGER,
  cdusuariodesaprovacao INTEGER,
  cdcomputadordesaprovacao INTEGER,
  cdsaida INTEGER,
  nustcofins VARCHAR(2),
  nustpis VARCHAR(2),
  cdnat_bc_cred VARCHAR(2),
  cdind_orig_cred VARCHAR(1),
  cdplcontabil0500 INTEGER,
  cdfuncionario INTEGER,
  cdtpag INTEGER,
  cdmovimentacao INTEGER,
  nucntcusto VARCHAR(100),
  nuautpagto VARCHAR(100),
  dtemissao DATE,
  dtvencimento DATE,
  dtprorrogacao DATE,
  vlautpagto NUMERIC(18,4),
  prmoradiaria DOUBLE PRECISION,
  dshistorico VARCHAR(250),
  dtbaixa DATE,
  vlbaixa NUMERIC(18,4),
  vlprevisto NUMERIC(18,4),
  vldesconto NUMERIC(18,4),
  prmulta DOUBLE PRECISION,
  vlmulta NUMERIC(18,4),
  dsobservacao BLOB SUB_TYPE TEXT,
  vldevolucao NUMERIC(18,4),
  vlabatimento NUMERIC(18,4),
  vlsaldo NUMERIC(18,4),
  vldeducao NUMERIC(18,4),
  vlacrescimo NUMERIC(18,4),
  vljuros NUMERIC(18,4),
  vlrecebido NUMERIC(18,4),
  boenviado CHAR(1),
  boimpressa CHAR(1),
  nuplconta VARCHAR(100),
  dsparcela VARCHAR(10),
  dtentrada DATE,
  tsaprovacao TIMESTAMP,
  tsautpagto TIMESTAMP,
  tsaprovacaofinanceiro TIMESTAMP,
  vlcambialpositivo NUMERIC(18,4),
  vlcambialnegativo NUMERIC(18,4),
  vlbasepis NUMERIC(18,4),
  vlbasecofins NUMERIC(18,4),
  alpis DOUBLE PRECISION,
  alcofins DOUBLE PRECISION,
  vlpis NUMERIC(18,4),
  vlcofins NUMERIC(18,4),
  dsdocumento VARCHAR(100),
  vltarifa NUMERIC(18,4),
  xpag VARCHAR(60),
  borateio CHAR(1),
  qthora DOUBLE PRECISION,
  cdcte INTEGER,
  vltaxa NUMERIC(18,4),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_autpagto PRIMARY KEY (cdautpagto)
);
CREATE INDEX ix_duplicata_saida ON duplicata (cdempresa, cdsaida);
CREATE INDEX ix_duplicata_cliente ON duplicata (cdempresa, cdcliente);
/* A bank return finds its receivables by slip number. */
CREATE INDEX ix_duplicata_nunossonumero ON duplicata (nunossonumero);
CREATE INDEX ix_autpagto_entrada ON autpagto (cdempresa, cdentrada);
CREATE INDEX ix_autpagto_fornecedor ON autpagto (cdempresa, cdfornecedor);

CREATE SEQUENCE cdduplicata_gen;
CREATE SEQUENCE cdautpagto_gen;

CREATE TABLE tphaprovacaoautpagto (
  cdtphaprovacaoautpagto INTEGER NOT NULL,
  nmtphaprovacaoautpagto VARCHAR(100),
  CONSTRAINT pk_tphaprovacaoautpagto PRIMARY KEY (cdtphaprovacaoautpagto)
);

CREATE TABLE haprovacaoautpagto (
  cdempresa BIGINT NOT NULL,
  cdhaprovacaoautpagto INTEGER NOT NULL,
  cdautpagto INTEGER,
  cdusuario INTEGER,
  cdcomputador INTEGER,
  cdtphaprovacaoautpagto INTEGER,
  tsaprovacao TIMESTAMP,
  cdtipo VARCHAR(1),
  CONSTRAINT pk_haprovacaoautpagto PRIMARY KEY (cdempresa, cdhaprovacaoautpagto)
);
CREATE INDEX ix_haprovacaoautpagto_autpagto ON haprovacaoautpagto (cdautpagto);

CREATE TABLE tpbaixa (
  cdtpbaixa INTEGER NOT NULL,
  nmtpbaixa VARCHAR(100),
  CONSTRAINT pk_tpbaixa PRIMARY KEY (cdtpbaixa)
);

CREATE TABLE baixa (
  cdempresa BIGINT NOT NULL,
  cdbaixa INTEGER NOT NULL,
  cdmovbancario INTEGER,
  cdtpbaixa INTEGER,
  cdadntcliente INTEGER,
  cdautpagto INTEGER,
  cdduplicata INTEGER,
  cdadntfornecedor INTEGER,
  cdcheque INTEGER,
  cdnegociacaoentrada INTEGER,
  cdadntclientedestino INTEGER,
  cdadntfornecedordestino INTEGER,
  cdparcelamentoentrada INTEGER,
  nustpis VARCHAR(2),
  nustcofins VARCHAR(2),
  nubaixa VARCHAR(100),
  dtbaixa DATE,
  dtapuracao DATE,
  vlmulta NUMERIC(18,4),
  vljuro NUMERIC(18,4),
  vlbaixa NUMERIC(18,4),
  vldesconto NUMERIC(18,4),
  vlabatimento NUMERIC(18,4),
  vldevolucao NUMERIC(18,4),
  vlliquido NUMERIC(18,4),
  vljurosnrecebido NUMERIC(18,4),
  vlcomissao NUMERIC(18,4),
  prcomissao DOUBLE PRECISION,
  vlcambialpositivo NUMERIC(18,4),
  vlcambialnegativo NUMERIC(18,4),
  vlretencaopis NUMERIC(18,4),
  vlretencaocofins NUMERIC(18,4),
  vlretencaocontribsocial NUMERIC(18,4),
  vlretencaoirrf NUMERIC(18,4),
  vlretencaoiss NUMERIC(18,4),
  vlretencaoinss NUMERIC(18,4),
  vlliquidosemretencao NUMERIC(18,4),
  vlliquidosemipi NUMERIC(18,4),
  vlretencao NUMERIC(18,4),
  vlbasepis NUMERIC(18,4),
  vlpis NUMERIC(18,4),
  vlbasecofins NUMERIC(18,4),
  vlcofins NUMERIC(18,4),
  vlbaseipi NUMERIC(18,4),
  vlipi NUMERIC(18,4),
  vlicms NUMERIC(18,4),
  vltarifa NUMERIC(18,4),
  vliss NUMERIC(18,4),
  vljurosantecipacao NUMERIC(18,4),
  vltaxa NUMERIC(18,4),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_baixa PRIMARY KEY (cdempresa, cdbaixa)
);
CREATE INDEX ix_baixa_duplicata ON baixa (cdduplicata);
CREATE INDEX ix_baixa_autpagto ON baixa (cdautpagto);
CREATE INDEX ix_baixa_movbancario ON baixa (cdempresa, cdmovbancario);
CREATE INDEX ix_baixa_adntcliente ON baixa (cdempresa, cdadntcliente);
CREATE INDEX ix_baixa_adntfornecedor ON baixa (cdempresa, cdadntfornecedor);
CREATE INDEX ix_baixa_adntclientedestino ON baixa (cdempresa, cdadntclientedestino);
CREATE INDEX ix_baixa_adntfornecedordest ON baixa (cdempresa, cdadntfornecedordestino);

CREATE TABLE tpcobranca (
  cdempresa BIGINT NOT NULL,
  cdtpcobranca INTEGER NOT NULL,
  cdconta INTEGER,
  cdtpag INTEGER,
  cdtband INTEGER,
  cdmovimentacao INTEGER,
  nmtpcobranca VARCHAR(100),
  bobaixarpdv CHAR(1),
  boavista CHAR(1),
  dsobservacao VARCHAR(250),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpcobranca PRIMARY KEY (cdempresa, cdtpcobranca)
);

/* Instalment plans of payables: the titles taken in (entering rows), the
   instalments made of them (exit rows) and the plan's status. */
CREATE TABLE stparcelamento (
  cdstparcelamento INTEGER NOT NULL,
  nmstparcelamento VARCHAR(100),
  bonovo CHAR(1),
  boalterar CHAR(1),
  boexcluir CHAR(1),
  bogerarinfo CHAR(1),
  nucor INTEGER,
  CONSTRAINT pk_stparcelamento PRIMARY KEY (cdstparcelamento)
);

CREATE TABLE parcelamento (
  cdempresa BIGINT NOT NULL,
  cdparcelamento INTEGER NOT NULL,
  cdfornecedor BIGINT NOT NULL,
  cdstparcelamento INTEGER NOT NULL,
  cdfornecedor2 BIGINT,
  cdtpcobranca INTEGER,
  cdcntcusto INTEGER,
  cdplconta INTEGER,
  cdtpag INTEGER,
  dtemissao DATE NOT NULL,
  vlentrada NUMERIC(18,4) NOT NULL,
  vlsaida NUMERIC(18,4) NOT NULL,
  vldesconto NUMERIC(18,4) NOT NULL,
  vljuros NUMERIC(18,4) NOT NULL,
  vlacrescimo NUMERIC(18,4) NOT NULL,
  vltotal NUMERIC(18,4) NOT NULL,
  dsobservacao BLOB SUB_TYPE TEXT,
  nucntcusto VARCHAR(100),
  nuplconta VARCHAR(100),
  nudiavencimento INTEGER,
  nuparcela INTEGER,
  dshistorico VARCHAR(255),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_parcelamento PRIMARY KEY (cdempresa, cdparcelamento)
);

CREATE TABLE parcelamentoentrada (
  cdempresa BIGINT NOT NULL,
  cdparcelamentoentrada INTEGER NOT NULL,
  cdautpagto INTEGER NOT NULL,
  cdparcelamento INTEGER NOT NULL,
  cdfornecedor BIGINT NOT NULL,
  vlautpagto NUMERIC(18,4) NOT NULL,
  vljuros NUMERIC(18,4) NOT NULL,
  nuautpagto VARCHAR(15) NOT NULL,
  vltotal NUMERIC(18,4) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_parcelamentoentrada PRIMARY KEY (cdempresa, cdparcelamentoentrada)
);

CREATE TABLE parcelamentosaida (
  cdempresa BIGINT NOT NULL,
  cdparcelamentosaida INTEGER NOT NULL,
  cdautpagto INTEGER,
  cdtpcobranca INTEGER,
  cdtpag INTEGER,
  cdcntcusto INTEGER,
  cdplconta INTEGER,
  cdparcelamento INTEGER NOT NULL,
  vlautpagto NUMERIC(18,4) NOT NULL,
  dtvencimento DATE NOT NULL,
  nuautpagto VARCHAR(15),
  nucntcusto VARCHAR(100),
  nuplconta VARCHAR(100),
  dshistorico VARCHAR(255),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_parcelamentosaida PRIMARY KEY (cdempresa, cdparcelamentosaida)
);
CREATE INDEX ix_parcelamentoentrada_plano ON parcelamentoentrada (cdempresa, cdparcelamento);
CREATE INDEX ix_parcelamentoentrada_autpagto ON parcelamentoentrada (cdautpagto);
CREATE INDEX ix_parcelamentosaida_plano ON parcelamentosaida (cdempresa, cdparcelamento);

/* Renegotiations of receivables, the same shape on the customer's side. */
CREATE TABLE stnegociacao (
  cdstnegociacao INTEGER NOT NULL,
  nmstnegociacao VARCHAR(100),
  bonovo CHAR(1),
  boalterar CHAR(1),
  boexcluir CHAR(1),
  bogerarinfo CHAR(1),
  nucor INTEGER,
  CONSTRAINT pk_stnegociacao PRIMARY KEY (cdstnegociacao)
);

CREATE TABLE negociacao (
  cdempresa BIGINT NOT NULL,
  cdnegociacao INTEGER NOT NULL,
  cdcliente BIGINT NOT NULL,
  cdstnegociacao INTEGER NOT NULL,
  cdrepresentante INTEGER,
  cdcntcusto INTEGER,
  cdplconta INTEGER,
  cdtpcobranca INTEGER,
  cdtpag INTEGER,
  dtemissao DATE NOT NULL,
  vlentrada NUMERIC(18,4) NOT NULL,
  vlsaida NUMERIC(18,4) NOT NULL,
  vldesconto NUMERIC(18,4) NOT NULL,
  vljuros NUMERIC(18,4) NOT NULL,
  vlacrescimo NUMERIC(18,4) NOT NULL,
  vlcomissao NUMERIC(18,4) NOT NULL,
  vltotal NUMERIC(18,4) NOT NULL,
  dsobservacao BLOB SUB_TYPE TEXT,
  nucntcusto VARCHAR(100),
  nuplconta VARCHAR(100),
  nuparcela INTEGER,
  nudiavencimento INTEGER,
  dshistorico VARCHAR(255),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_negociacao PRIMARY KEY (cdempresa, cdnegociacao)
);

CREATE TABLE negociacaoentrada (
  cdempresa BIGINT NOT NULL,
  cdnegociacaoentrada INTEGER NOT NULL,
  cdduplicata INTEGER NOT NULL,
  cdnegociacao INTEGER NOT NULL,
  vlduplicata NUMERIC(18,4) NOT NULL,
  vljuros NUMERIC(18,4) NOT NULL,
  nuduplicata VARCHAR(15) NOT NULL,
  vltotal NUMERIC(18,4) NOT NULL,
  vlcomissao NUMERIC(18,4) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_negociacaoentrada PRIMARY KEY (cdempresa, cdnegociacaoentrada)
);

CREATE TABLE negociacaosaida (
  cdempresa BIGINT NOT NULL,
  cdnegociacaosaida INTEGER NOT NULL,
  cdduplicata INTEGER,
  cdnegociacao INTEGER NOT NULL,
  cdtpcobranca INTEGER,
  cdtpag INTEGER,
  cdrepresentante INTEGER,
  cdplconta INTEGER,
  cdcntcusto INTEGER,
  vlduplicata NUMERIC(18,4) NOT NULL,
  dtvencimento DATE NOT NULL,
  prmoradiaria DOUBLE PRECISION NOT NULL,
  vlcomissao NUMERIC(18,4) NOT NULL,
  nuduplicata VARCHAR(15),
  nuplconta VARCHAR(100),
  nucntcusto VARCHAR(100),
  dshistorico VARCHAR(255),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_negociacaosaida PRIMARY KEY (cdempresa, cdnegociacaosaida)
);
CREATE INDEX ix_negociacaoentrada_neg ON negociacaoentrada (cdempresa, cdnegociacao);
CREATE INDEX ix_negociacaoentrada_duplicata ON negociacaoentrada (cdduplicata);
CREATE INDEX ix_negociacaosaida_neg ON negociacaosaida (cdempresa, cdnegociacao);

/* Bank-slip settings of an account, and the collections: the receivables sent
   to the bank in one remittance (or one automatic-debit file), the customers
   enrolled in, taken out of or re-identified for automatic debit, their debit
   accounts and the files written. */
CREATE TABLE setboleto (
  cdempresa BIGINT NOT NULL,
  cdsetboleto INTEGER NOT NULL,
  cdconta INTEGER,
  cdsetboletorespemissao INTEGER,
  cdsetboletocaractitulo INTEGER,
  cdtpcarteiraboleto INTEGER,
  cdtipochavepix INTEGER,
  cdtipoambientewsboleto INTEGER,
  cdsslhttplibboleto INTEGER,
  nmsetboleto VARCHAR(100),
  nuboleta INTEGER,
  nucarteira VARCHAR(20),
  nuconvenio VARCHAR(20),
  nuremessa INTEGER,
  tparquivocobranca VARCHAR(3),
  dsinstrucaoboleta VARCHAR(1000),
  dsinstrucao1 VARCHAR(2),
  dsinstrucao2 VARCHAR(2),
  dsespecie VARCHAR(10),
  boaceite CHAR(1),
  cdcedente VARCHAR(20),
  dsmodalidade VARCHAR(10),
  dslocalpagamento VARCHAR(250),
  dspathremessa VARCHAR(1000),
  bodespesaretornoliquidado CHAR(1),
  nudiasprotesto INTEGER,
  boativado CHAR(1),
  dsboletocarne BLOB SUB_TYPE TEXT,
  dsboleto BLOB SUB_TYPE TEXT,
  dsboletofatura BLOB SUB_TYPE TEXT,
  dsboletofr BLOB SUB_TYPE TEXT,
  nucarteiraremessa VARCHAR(20),
  dsclienteid VARCHAR(250),
  dsclientsecret VARCHAR(1000),
  dskeyuser VARCHAR(1000),
  dsscope VARCHAR(250),
  boindicadorpix CHAR(1),
  boindicadoremail CHAR(1),
  boindicadorsms CHAR(1),
  dspixchave VARCHAR(100),
  dsarquivocrt VARCHAR(1000),
  dsarquivokey VARCHAR(1000),
  dscertificado BLOB SUB_TYPE TEXT,
  dschaveprivada BLOB SUB_TYPE TEXT,
  dsversaodf VARCHAR(20),
  timeout INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_setboleto PRIMARY KEY (cdempresa, cdsetboleto)
);
CREATE INDEX ix_setboleto_conta ON setboleto (cdempresa, cdconta);

CREATE TABLE tpremessa (
  cdtpremessa INTEGER NOT NULL,
  nmtpremessa VARCHAR(100),
  CONSTRAINT pk_tpremessa PRIMARY KEY (cdtpremessa)
);

CREATE TABLE cobranca (
  cdempresa BIGINT NOT NULL,
  cdcobranca INTEGER NOT NULL,
  cdsetboleto INTEGER NOT NULL,
  cdtpremessa INTEGER,
  nuremessa INTEGER,
  dtemissao DATE,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_cobranca PRIMARY KEY (cdempresa, cdcobranca)
);

CREATE TABLE itcobranca (
  cdempresa BIGINT NOT NULL,
  cditcobranca INTEGER NOT NULL,
  cdcobranca INTEGER,
  cdduplicata INTEGER,
  nuduplicata VARCHAR(100),
  bocancelamento CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itcobranca PRIMARY KEY (cdempresa, cditcobranca)
);
CREATE INDEX ix_itcobranca_cobranca ON itcobranca (cdempresa, cdcobranca);
CREATE INDEX ix_itcobranca_duplicata ON itcobranca (cdduplicata);

CREATE TABLE tpitcobrancaexclusao (
  cdtpitcobrancaexclusao INTEGER NOT NULL,
  nmtpitcobrancaexclusao VARCHAR(100),
  CONSTRAINT pk_tpitcobrancaexclusao PRIMARY KEY (cdtpitcobrancaexclusao)
);

CREATE TABLE tpitcobrancaidentificacao (
  cdtpitcobrancaidentificacao INTEGER NOT NULL,
  nmtpitcobrancaidentificacao VARCHAR(100),
  CONSTRAINT pk_tpitcobrancaidentificacao PRIMARY KEY (cdtpitcobrancaidentificacao)
);

CREATE TABLE itcobrancaexclusao (
  cdempresa BIGINT NOT NULL,
  cditcobrancaexclusao INTEGER NOT NULL,
  cdcobranca INTEGER,
  cdcliente BIGINT,
  cdtpitcobrancaexclusao INTEGER,
  dsjustificativa VARCHAR(40),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itcobrancaexclusao PRIMARY KEY (cdempresa, cditcobrancaexclusao)
);

CREATE TABLE itcobrancaidentificacao (
  cdempresa BIGINT NOT NULL,
  cditcobrancaidentificacao INTEGER NOT NULL,
  cdtpitcobrancaidentificacao INTEGER,
  cdcobranca INTEGER,
  cdcliente BIGINT,
  cdclienteantigo VARCHAR(25),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itcobrancaidentificacao PRIMARY KEY (cdempresa, cditcobrancaidentificacao)
);

CREATE TABLE itcobrancaadesao (
  cdempresa BIGINT NOT NULL,
  cditcobrancaadesao INTEGER NOT NULL,
  cdcobranca INTEGER,
  cdcliente BIGINT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itcobrancaadesao PRIMARY KEY (cdempresa, cditcobrancaadesao)
);

CREATE TABLE clientedebitoautomatico (
  cdempresa BIGINT NOT NULL,
  cdclientedebitoautomatico INTEGER NOT NULL,
  cdcliente BIGINT,
  cdbanco INTEGER,
  nuagencia VARCHAR(10),
  nuconta VARCHAR(20),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_clientedebitoautomatico PRIMARY KEY (cdempresa, cdclientedebitoautomatico)
);

CREATE TABLE cobrancaarquivo (
  cdempresa BIGINT NOT NULL,
  cdcobrancaarquivo INTEGER NOT NULL,
  cdcobranca INTEGER,
  nuremessa INTEGER,
  dsarquivo BLOB SUB_TYPE TEXT,
  filename VARCHAR(1000),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_cobrancaarquivo PRIMARY KEY (cdempresa, cdcobrancaarquivo)
);
CREATE INDEX ix_itcobrancaexclusao_cobranca ON itcobrancaexclusao (cdempresa, cdcobranca);
CREATE INDEX ix_itcobrancaidentificacao_cob ON itcobrancaidentificacao (cdempresa, cdcobranca);
CREATE INDEX ix_itcobrancaadesao_cobranca ON itcobrancaadesao (cdempresa, cdcobranca);
CREATE INDEX ix_clientedebitoautomatico_cli ON clientedebitoautomatico (cdempresa, cdcliente);
CREATE INDEX ix_cobrancaarquivo_cobranca ON cobrancaarquivo (cdempresa, cdcobranca);

/* The record of every bank return imported: the file's name and digest, the
   setting, the bank move of what it settled (none when nothing settled), and
   one row per title of the file, in file order, with what became of it:
   'B' settled (its settlement), 'N' not settled (the reason), 'R' its
   registration refused. Written with the settlements, or alone when the
   return settled nothing. */
CREATE TABLE retornocobranca (
  cdempresa BIGINT NOT NULL,
  cdretornocobranca INTEGER NOT NULL,
  cdsetboleto INTEGER,
  cdmovbancario INTEGER,
  nmarquivo VARCHAR(1000),
  dssha256 VARCHAR(64),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_retornocobranca PRIMARY KEY (cdempresa, cdretornocobranca)
);
CREATE TABLE itretornocobranca (
  cdempresa BIGINT NOT NULL,
  cdretornocobranca INTEGER NOT NULL,
  nuposicao INTEGER NOT NULL,
  nunossonumero VARCHAR(25),
  nudocumento VARCHAR(25),
  cdduplicata INTEGER,
  cdocorrencia VARCHAR(10),
  nmocorrencia VARCHAR(100),
  vlrecebido NUMERIC(18, 2),
  tpsituacao CHAR(1),
  dsmotivo VARCHAR(250),
  cdbaixa INTEGER,
  CONSTRAINT pk_itretornocobranca PRIMARY KEY (cdempresa, cdretornocobranca, nuposicao)
);
CREATE INDEX ix_retornocobranca_setboleto ON retornocobranca (cdempresa, cdsetboleto);
CREATE INDEX ix_itretornocobranca_duplicata ON itretornocobranca (cdduplicata);

/* Work tables of one transaction: the slip numbers a bank return looks for,
   and the titles a batch of settlements locks, reads and rewrites. Joined to
   their tables they are read by index one row after the other; an IN list
   makes Firebird scan the index once per value. */
CREATE GLOBAL TEMPORARY TABLE tmpnossonumero (
  nunossonumero VARCHAR(17) NOT NULL,
  CONSTRAINT pk_tmpnossonumero PRIMARY KEY (nunossonumero)
) ON COMMIT DELETE ROWS;
CREATE GLOBAL TEMPORARY TABLE tmptitulo (
  codigo INTEGER NOT NULL,
  CONSTRAINT pk_tmptitulo PRIMARY KEY (codigo)
) ON COMMIT DELETE ROWS;

SET TERM ^ ;

/* Only the balance service writes settlement rows (see the head of this
   script). */
CREATE TRIGGER baixa_saldos FOR baixa ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 0
AS
DECLARE VARIABLE marca VARCHAR(10);
BEGIN
  marca = RDB$GET_CONTEXT('USER_TRANSACTION', 'ORVANE_SALDOS');
  IF (marca IS NULL OR marca NOT IN ('S', 'C')) THEN
    EXCEPTION orvane_saldos 'A baixa só é gravada pelo serviço de saldos.';
  IF (marca = 'C') THEN
  BEGIN
    IF (NOT UPDATING) THEN
      EXCEPTION orvane_saldos 'A baixa só é incluída ou excluída pelo serviço de saldos.';
    IF (new.cdempresa IS DISTINCT FROM old.cdempresa OR new.cdbaixa IS DISTINCT FROM old.cdbaixa
        OR new.cdmovbancario IS DISTINCT FROM old.cdmovbancario OR new.cdduplicata IS DISTINCT FROM old.cdduplicata
        OR new.cdautpagto IS DISTINCT FROM old.cdautpagto OR new.cdadntcliente IS DISTINCT FROM old.cdadntcliente
        OR new.cdadntfornecedor IS DISTINCT FROM old.cdadntfornecedor
        OR new.cdadntclientedestino IS DISTINCT FROM old.cdadntclientedestino
        OR new.cdadntfornecedordestino IS DISTINCT FROM old.cdadntfornecedordestino
        OR new.vlbaixa IS DISTINCT FROM old.vlbaixa OR new.vlliquido IS DISTINCT FROM old.vlliquido
        OR new.vldesconto IS DISTINCT FROM old.vldesconto OR new.vlmulta IS DISTINCT FROM old.vlmulta
        OR new.vljuro IS DISTINCT FROM old.vljuro OR new.vldevolucao IS DISTINCT FROM old.vldevolucao
        OR new.vlabatimento IS DISTINCT FROM old.vlabatimento OR new.dtbaixa IS DISTINCT FROM old.dtbaixa
        OR new.cdusuarioi IS DISTINCT FROM old.cdusuarioi) THEN
      EXCEPTION orvane_saldos 'Esta alteração da baixa muda saldos: só o serviço de saldos a grava.';
  END
END^

/* The balance columns of the titles (see the head of this script). */
CREATE TRIGGER duplicata_saldos FOR duplicata ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
  IF (COALESCE(RDB$GET_CONTEXT('USER_TRANSACTION', 'ORVANE_SALDOS'), '') = 'S') THEN EXIT;
  IF (INSERTING) THEN
  BEGIN
    new.vlbaixa = 0;
    new.vlsaldo = new.vlduplicata;
    new.vlrecebido = 0;
    new.vldesconto = 0;
    new.vlmulta = 0;
    new.vljuros = 0;
    new.vldevolucao = 0;
    new.vlabatimento = 0;
    new.dtbaixa = NULL;
    new.cdusuariobaixa = NULL;
    IF (new.cdstduplicata IS DISTINCT FROM 3) THEN new.cdstduplicata = 1;
    new.vlcomissaoaberta = IIF(COALESCE(new.vlduplicata, 0) = 0, 0, new.vlcomissao);
    EXIT;
  END
  IF (COALESCE(new.vlbaixa, 0) <> COALESCE(old.vlbaixa, 0) OR COALESCE(new.vlsaldo, 0) <> COALESCE(old.vlsaldo, 0)
      OR COALESCE(new.vlrecebido, 0) <> COALESCE(old.vlrecebido, 0)
      OR COALESCE(new.vldesconto, 0) <> COALESCE(old.vldesconto, 0)
      OR COALESCE(new.vlmulta, 0) <> COALESCE(old.vlmulta, 0) OR COALESCE(new.vljuros, 0) <> COALESCE(old.vljuros, 0)
      OR COALESCE(new.vldevolucao, 0) <> COALESCE(old.vldevolucao, 0)
      OR COALESCE(new.vlabatimento, 0) <> COALESCE(old.vlabatimento, 0) OR new.dtbaixa IS DISTINCT FROM old.dtbaixa
      OR COALESCE(new.cdusuariobaixa, 0) <> COALESCE(old.cdusuariobaixa, 0)
      OR new.cdstduplicata IS DISTINCT FROM old.cdstduplicata
      OR COALESCE(new.vlcomissaoaberta, 0) <> COALESCE(old.vlcomissaoaberta, 0)) THEN
    EXCEPTION orvane_saldos 'O saldo do contas a receber só é gravado pelo serviço de saldos.';
  IF (COALESCE(new.vlduplicata, 0) < COALESCE(old.vlbaixa, 0)) THEN
    EXCEPTION orvane_saldos 'O valor do contas a receber não pode ser menor do que o valor já baixado.';
  /* A face value or commission changed by any road (a screen, an import, a
     repair) brings the balance, the status and the open commission along,
     as the balance service writes them. */
  IF (COALESCE(new.vlduplicata, 0) <> COALESCE(old.vlduplicata, 0)
      OR COALESCE(new.vlcomissao, 0) <> COALESCE(old.vlcomissao, 0)) THEN
  BEGIN
    new.vlsaldo = COALESCE(new.vlduplicata, 0) - COALESCE(old.vlbaixa, 0);
    IF (new.cdstduplicata IS DISTINCT FROM 3 AND
        EXISTS (SELECT 1 FROM baixa b WHERE b.cdduplicata = old.cdduplicata AND b.cdempresa = old.cdempresa)) THEN
      new.cdstduplicata = IIF(new.vlsaldo = 0, 2, 4);
    new.vlcomissaoaberta = IIF(COALESCE(new.vlduplicata, 0) = 0, 0,
      CAST(CAST(new.vlsaldo AS DOUBLE PRECISION) * COALESCE(new.vlcomissao, 0) / new.vlduplicata AS NUMERIC(18, 4)));
  END
END^

/* A receivable whose bank slip was printed keeps the value and the due date the
   slip carries, whichever road writes it (a screen, an import, a repair); the slip
   setting is cleared first. */
CREATE TRIGGER duplicata_boleto_impresso FOR duplicata ACTIVE BEFORE UPDATE POSITION 1
AS
BEGIN
  IF (COALESCE(old.cdsetboleto, 0) > 0 AND new.cdsetboleto IS NOT DISTINCT FROM old.cdsetboleto) THEN
  BEGIN
    IF (new.vlduplicata IS DISTINCT FROM old.vlduplicata) THEN
      EXCEPTION orvane_saldos 'Não é possível alterar o valor do contas a receber ' || COALESCE(old.nuduplicata, '') ||
                              ' que já foi impresso boleto.';
    IF (new.dtvencimento IS DISTINCT FROM old.dtvencimento) THEN
      EXCEPTION orvane_saldos 'Não é possível alterar a data de vencimento do contas a receber ' ||
                              COALESCE(old.nuduplicata, '') || ' que já foi impresso boleto.';
  END
END^

CREATE TRIGGER autpagto_saldos FOR autpagto ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
  IF (COALESCE(RDB$GET_CONTEXT('USER_TRANSACTION', 'ORVANE_SALDOS'), '') = 'S') THEN EXIT;
  IF (INSERTING) THEN
  BEGIN
    new.vlbaixa = 0;
    new.vlsaldo = new.vlautpagto;
    new.vlrecebido = 0;
    new.vldesconto = 0;
    new.vlmulta = 0;
    new.vljuros = 0;
    new.vldevolucao = 0;
    new.vlabatimento = 0;
    new.dtbaixa = NULL;
    new.cdusuariobaixa = NULL;
    IF (new.cdstautpagto IS DISTINCT FROM 3) THEN new.cdstautpagto = 1;
    EXIT;
  END
  IF (COALESCE(new.vlbaixa, 0) <> COALESCE(old.vlbaixa, 0) OR COALESCE(new.vlsaldo, 0) <> COALESCE(old.vlsaldo, 0)
      OR COALESCE(new.vlrecebido, 0) <> COALESCE(old.vlrecebido, 0)
      OR COALESCE(new.vldesconto, 0) <> COALESCE(old.vldesconto, 0)
      OR COALESCE(new.vlmulta, 0) <> COALESCE(old.vlmulta, 0) OR COALESCE(new.vljuros, 0) <> COALESCE(old.vljuros, 0)
      OR COALESCE(new.vldevolucao, 0) <> COALESCE(old.vldevolucao, 0)
      OR COALESCE(new.vlabatimento, 0) <> COALESCE(old.vlabatimento, 0) OR new.dtbaixa IS DISTINCT FROM old.dtbaixa
      OR COALESCE(new.cdusuariobaixa, 0) <> COALESCE(old.cdusuariobaixa, 0)
      OR new.cdstautpagto IS DISTINCT FROM old.cdstautpagto) THEN
    EXCEPTION orvane_saldos 'O saldo do contas a pagar só é gravado pelo serviço de saldos.';
  IF (COALESCE(new.vlautpagto, 0) < COALESCE(old.vlbaixa, 0)) THEN
    EXCEPTION orvane_saldos 'O valor do contas a pagar não pode ser menor do que o valor já baixado.';
  IF (COALESCE(new.vlautpagto, 0) <> COALESCE(old.vlautpagto, 0)) THEN
  BEGIN
    new.vlsaldo = COALESCE(new.vlautpagto, 0) - COALESCE(old.vlbaixa, 0);
    IF (new.cdstautpagto IS DISTINCT FROM 3 AND
        EXISTS (SELECT 1 FROM baixa b WHERE b.cdautpagto = old.cdautpagto AND b.cdempresa = old.cdempresa)) THEN
      new.cdstautpagto = IIF(new.vlsaldo = 0, 2, 4);
  END
END^

/* A title keeps its settlements: one with a settlement row is not deleted
   by any road (a screen, a repair, an import); the settlements are undone
   first, through the balance service. */
CREATE TRIGGER duplicata_com_baixa FOR duplicata ACTIVE BEFORE DELETE POSITION 0
AS
BEGIN
  IF (EXISTS (SELECT 1 FROM baixa b WHERE b.cdduplicata = old.cdduplicata AND b.cdempresa = old.cdempresa)) THEN
    EXCEPTION orvane_saldos 'Não é possível excluir contas a receber que possui baixa.';
END^

CREATE TRIGGER autpagto_com_baixa FOR autpagto ACTIVE BEFORE DELETE POSITION 0
AS
BEGIN
  IF (EXISTS (SELECT 1 FROM baixa b WHERE b.cdautpagto = old.cdautpagto AND b.cdempresa = old.cdempresa)) THEN
    EXCEPTION orvane_saldos 'Não é possível excluir contas a pagar que possui baixa.';
END^

SET TERM ; ^

EXECUTE PROCEDURE catalogar_tabela (2400, 'duplicata', 'Contas a Receber');
EXECUTE PROCEDURE catalogar_tabela (2401, 'autpagto', 'Contas a Pagar');
EXECUTE PROCEDURE catalogar_tabela (2402, 'stduplicata', 'Status do Contas a Receber');
EXECUTE PROCEDURE catalogar_tabela (2403, 'stautpagto', 'Status do Contas a Pagar');
EXECUTE PROCEDURE catalogar_tabela (2404, 'tpduplicata', 'Tipo de Contas a Receber');
EXECUTE PROCEDURE catalogar_tabela (2405, 'haprovacaoautpagto', 'Histórico de Aprovação do Contas a Pagar');
EXECUTE PROCEDURE catalogar_tabela (2406, 'tphaprovacaoautpagto', 'Tipo de Aprovação do Contas a Pagar');
EXECUTE PROCEDURE catalogar_tabela (2407, 'baixa', 'Baixa');
EXECUTE PROCEDURE catalogar_tabela (2408, 'tpbaixa', 'Tipo de Baixa');
EXECUTE PROCEDURE catalogar_tabela (2409, 'tpcobranca', 'Tipo de Cobrança');

EXECUTE PROCEDURE catalogar_tabela (2410, 'parcelamento', 'Parcelamento');
EXECUTE PROCEDURE catalogar_tabela (2411, 'parcelamentoentrada', 'Entrada do Parcelamento');
EXECUTE PROCEDURE catalogar_tabela (2412, 'parcelamentosaida', 'Parcela do Parcelamento');
EXECUTE PROCEDURE catalogar_tabela (2413, 'stparcelamento', 'Status do Parcelamento');
EXECUTE PROCEDURE catalogar_tabela (2414, 'negociacao', 'Negociação');
EXECUTE PROCEDURE catalogar_tabela (2415, 'negociacaoentrada', 'Entrada da Negociação');
EXECUTE PROCEDURE catalogar_tabela (2416, 'negociacaosaida', 'Parcela da Negociação');
EXECUTE PROCEDURE catalogar_tabela (2417, 'stnegociacao', 'Status da Negociação');
EXECUTE PROCEDURE catalogar_tabela (2418, 'setboleto', 'Configuração do Boleto');
EXECUTE PROCEDURE catalogar_tabela (2419, 'tpremessa', 'Tipo de Remessa');
EXECUTE PROCEDURE catalogar_tabela (2420, 'cobranca', 'Cobrança Bancária');
EXECUTE PROCEDURE catalogar_tabela (2421, 'itcobranca', 'Item da Cobrança Bancária');
EXECUTE PROCEDURE catalogar_tabela (2422, 'tpitcobrancaexclusao', 'Motivo de Exclusão do Débito Automático');
EXECUTE PROCEDURE catalogar_tabela (2423, 'tpitcobrancaidentificacao', 'Motivo de Alteração da Identificação');
EXECUTE PROCEDURE catalogar_tabela (2424, 'itcobrancaexclusao', 'Exclusão do Débito Automático');
EXECUTE PROCEDURE catalogar_tabela (2425, 'itcobrancaidentificacao', 'Alteração da Identificação do Cliente');
EXECUTE PROCEDURE catalogar_tabela (2426, 'itcobrancaadesao', 'Adesão ao Débito Automático');
EXECUTE PROCEDURE catalogar_tabela (2427, 'clientedebitoautomatico', 'Conta de Débito Automático do Cliente');
EXECUTE PROCEDURE catalogar_tabela (2428, 'cobrancaarquivo', 'Arquivo da Cobrança Bancária');
EXECUTE PROCEDURE catalogar_tabela (2429, 'tmpnossonumero', 'Nosso Número Procurado no Retorno');
EXECUTE PROCEDURE catalogar_tabela (2430, 'tmptitulo', 'Título de Baixas em Lote');
EXECUTE PROCEDURE catalogar_tabela (2431, 'retornocobranca', 'Retorno de Cobrança');
EXECUTE PROCEDURE catalogar_tabela (2432, 'itretornocobranca', 'Título do Retorno de Cobrança');

EXECUTE PROCEDURE catalogar_campo ('cdduplicata', 'Contas a Receber');
EXECUTE PROCEDURE catalogar_campo ('cdautpagto', 'Contas a Pagar');
EXECUTE PROCEDURE catalogar_campo ('cdbaixa', 'Baixa');
EXECUTE PROCEDURE catalogar_campo ('cdtpcobranca', 'Tipo de Cobrança');
EXECUTE PROCEDURE catalogar_campo ('cdparcelamento', 'Parcelamento');
EXECUTE PROCEDURE catalogar_campo ('cdnegociacao', 'Negociação');
EXECUTE PROCEDURE catalogar_campo ('cdsetboleto', 'Configuração do Boleto');
EXECUTE PROCEDURE catalogar_campo ('cdcobranca', 'Cobrança Bancária');
