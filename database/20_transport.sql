/* Transport documents. The CT-e (model 57, and 67 for passengers and
   valuables) with its detail rows: the documents carried, the cargo
   quantities, the value components, the insurance lines, the previous
   transport documents, the interstate-difference share and the freight rows
   paid to the vehicle owners; the CT-e types that preset a new CT-e, the code
   tables of its fields, the freight-and-toll prices and the CT-e of each
   manifest. Beside them the load dispatches. Table codes 4000 to 4199. */

CREATE TABLE cte (
  cdempresa BIGINT NOT NULL,
  cdcte INTEGER NOT NULL,
  nudocfiscalicms VARCHAR(2),
  cdmunicipioemissao INTEGER,
  cdmunicipioinicio INTEGER,
  cdmunicipiotermino INTEGER,
  cduftermino INTEGER,
  cdufinicio INTEGER,
  cdufemissao INTEGER,
  cdcteformaimpressao INTEGER,
  cdcteformaemissao INTEGER,
  cdcteformapagamento INTEGER,
  cdctefinalidadeemissao VARCHAR(1),
  cdctetpservico INTEGER,
  cdctemodal INTEGER,
  cdctetptomador INTEGER,
  cdctetpprevisaoentrega INTEGER,
  cdctetpprevisaoentregah INTEGER,
  cdctetpremetenteinformacao INTEGER,
  cdremetente BIGINT,
  cdtomador BIGINT,
  cdexpedidor BIGINT,
  cdrecebedor BIGINT,
  cddestinatario BIGINT,
  cdproduto INTEGER,
  cddestinatariodiferente BIGINT,
  cdveiculo INTEGER,
  cdtpcte INTEGER,
  cdcfop INTEGER,
  cdcntcusto INTEGER,
  cdserie INTEGER,
  cdcondpagto INTEGER,
  cdtpcobranca INTEGER,
  nustdocumento VARCHAR(2),
  cdplconta INTEGER,
  nusticms VARCHAR(20),
  cditcontcliente INTEGER,
  cdtpfrete VARCHAR(1),
  cdfretepedagio INTEGER,
  cdctereferenciado INTEGER,
  cdctetpfretamento INTEGER,
  cdtpag INTEGER,
  tsviagem TIMESTAMP,
  nuctereferenciado INTEGER,
  nuchavenfereferenciado VARCHAR(44),
  boremetente CHAR(1),
  dtprevisaoi DATE,
  dtprevisaof DATE,
  hrprevisaoi TIME,
  hrprevisaof TIME,
  vlservico NUMERIC(18,4),
  vlreceber NUMERIC(18,4),
  vlbaseicms NUMERIC(18,4),
  vlicms NUMERIC(18,4),
  alicms DOUBLE PRECISION,
  alredicms DOUBLE PRECISION,
  vlcreditooutogardo NUMERIC(18,4),
  vlmercadoria NUMERIC(18,4),
  boindicadorlotacao CHAR(1),
  dtprevisaoentrega DATE,
  dsobservacao BLOB SUB_TYPE TEXT,
  dtemissao DATE,
  hremissao TIME,
  nucte INTEGER,
  dsobservacaofiscal BLOB SUB_TYPE TEXT,
  nurntrc VARCHAR(20),
  dsxml BLOB SUB_TYPE TEXT,
  nuchavenfe VARCHAR(44),
  dsoutrascaracteristicas VARCHAR(250),
  dshistorico VARCHAR(250),
  vlpis NUMERIC(18,4),
  vlcofins NUMERIC(18,4),
  vlbasecofins NUMERIC(18,4),
  vlbasepis NUMERIC(18,4),
  alpis DOUBLE PRECISION,
  alcofins DOUBLE PRECISION,
  tscontingencia TIMESTAMP,
  dscontingencia VARCHAR(250),
  nukmviagem DOUBLE PRECISION,
  nukmdia DOUBLE PRECISION,
  nudiasentrega INTEGER,
  dsxmlcancel BLOB SUB_TYPE TEXT,
  dsjustificativa VARCHAR(250),
  nseqevento INTEGER,
  nuplconta VARCHAR(100),
  nucntcusto VARCHAR(100),
  nuprotocolo VARCHAR(20),
  nuciot VARCHAR(20),
  nucontrato VARCHAR(20),
  nudocumentotransporte VARCHAR(20),
  nuchavecteanulacao VARCHAR(44),
  dtemissaocteanulacao DATE,
  vlfrete NUMERIC(18,4),
  vladvalorem NUMERIC(18,4),
  vlicmsservico NUMERIC(18,4),
  vlseguro NUMERIC(18,4),
  vloutro NUMERIC(18,4),
  vlpedagio NUMERIC(18,4),
  pradvalorem DOUBLE PRECISION,
  boimpressaorpa CHAR(1),
  tptomadoricms VARCHAR(1),
  nuchavecontingencia VARCHAR(44),
  xcaracser VARCHAR(100),
  xdescserv VARCHAR(100),
  qcarga DOUBLE PRECISION,
  taf VARCHAR(20),
  nroregestadual VARCHAR(20),
  indglobalizado VARCHAR(1),
  obsglobalizado VARCHAR(250),
  boindalteratoma VARCHAR(1),
  vlbaseoutra NUMERIC(18,4),
  vloutra NUMERIC(18,4),
  aloutra DOUBLE PRECISION,
  verproc VARCHAR(20),
  numaterial VARCHAR(20),
  nucstibscbs VARCHAR(3),
  nucclasstrib VARCHAR(6),
  cdinddoacao INTEGER,
  vbcibscbs NUMERIC(18,4),
  vcbs NUMERIC(18,4),
  vibsmun NUMERIC(18,4),
  vibsuf NUMERIC(18,4),
  pcbs DOUBLE PRECISION,
  pibsmun DOUBLE PRECISION,
  pibsuf DOUBLE PRECISION,
  vtotdfe NUMERIC(18,4),
  qteixos INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_cte PRIMARY KEY (cdempresa, cdcte)
);

-- One number per series of a company; a CT-e without number or series (not
-- numbered yet, or from before the series) is left out.
CREATE UNIQUE INDEX ux_cte_serie_numero ON cte COMPUTED BY (
  CASE WHEN nucte IS NULL OR cdserie IS NULL THEN NULL
       ELSE cdempresa || '/' || cdserie || '/' || nucte END);
CREATE INDEX ix_cte_dtemissao ON cte (cdempresa, dtemissao);

-- The documents the CT-e carries: NF-e by key, paper invoices and others.
CREATE TABLE cteinfdocnfe (
  cdempresa BIGINT NOT NULL,
  cdcteinfdocnfe INTEGER NOT NULL,
  cdcte INTEGER NOT NULL,
  nuchavenfe VARCHAR(44),
  nuserie VARCHAR(20),
  nunota VARCHAR(20),
  dtemissao DATE,
  vltotal NUMERIC(18,4),
  psliquido DOUBLE PRECISION,
  psbruto DOUBLE PRECISION,
  dsxml BLOB SUB_TYPE TEXT,
  vlfrete NUMERIC(18,4),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_cteinfdocnfe PRIMARY KEY (cdempresa, cdcteinfdocnfe)
);
CREATE INDEX ix_cteinfdocnfe_cte ON cteinfdocnfe (cdempresa, cdcte);

CREATE TABLE cteinfdocnota (
  cdempresa BIGINT NOT NULL,
  cdcteinfdocnota INTEGER NOT NULL,
  cdcte INTEGER,
  cdcfop INTEGER,
  nuromaneio VARCHAR(20),
  nupedido VARCHAR(20),
  nudocfiscalicms VARCHAR(2),
  nuserie VARCHAR(20),
  nunota VARCHAR(20),
  dtemissao DATE,
  vlbaseicms NUMERIC(18,4),
  vlicms NUMERIC(18,4),
  vlbaseicmssubtrib NUMERIC(18,4),
  vlicmssubtrib NUMERIC(18,4),
  vlproduto NUMERIC(18,4),
  vltotal NUMERIC(18,4),
  vlfrete NUMERIC(18,4),
  psbruto DOUBLE PRECISION,
  dtprevisao DATE,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_cteinfdocnota PRIMARY KEY (cdempresa, cdcteinfdocnota)
);
CREATE INDEX ix_cteinfdocnota_cte ON cteinfdocnota (cdempresa, cdcte);

CREATE TABLE cteinfdocoutro (
  cdempresa BIGINT NOT NULL,
  cdcteinfdocoutro INTEGER NOT NULL,
  cdcte INTEGER,
  nuctetpdocoutros VARCHAR(20),
  dsoutros VARCHAR(250),
  nunota VARCHAR(20),
  dtemissao DATE,
  vltotal NUMERIC(18,4),
  dtprevisao DATE,
  vlfrete NUMERIC(18,4),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_cteinfdocoutro PRIMARY KEY (cdempresa, cdcteinfdocoutro)
);
CREATE INDEX ix_cteinfdocoutro_cte ON cteinfdocoutro (cdempresa, cdcte);

-- The cargo quantities, each with its measure kind.
CREATE TABLE cteqtdcarga (
  cdempresa BIGINT NOT NULL,
  cdcteqtdcarga INTEGER NOT NULL,
  cdcte INTEGER,
  cdunidade INTEGER,
  cdctetpmedida INTEGER,
  qtitem DOUBLE PRECISION,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_cteqtdcarga PRIMARY KEY (cdempresa, cdcteqtdcarga)
);
CREATE INDEX ix_cteqtdcarga_cte ON cteqtdcarga (cdempresa, cdcte);

-- The insurance lines: who answers for the insurance, the insurer and policy.
CREATE TABLE cteinformacaoseguro (
  cdempresa BIGINT NOT NULL,
  cdcteinformacaoseguro INTEGER NOT NULL,
  cdcte INTEGER,
  cdtpcteresponsavelseguro VARCHAR(20) NOT NULL,
  cdfornecedor BIGINT,
  nuapolice VARCHAR(20),
  nuaverbacao VARCHAR(40),
  vlcarga NUMERIC(18,4),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_cteinformacaoseguro PRIMARY KEY (cdempresa, cdcteinformacaoseguro)
);
CREATE INDEX ix_cteinformacaoseguro_cte ON cteinformacaoseguro (cdempresa, cdcte);

-- The previous transport documents, by issuer, with their items.
CREATE TABLE ctedocumentoanterior (
  cdempresa BIGINT NOT NULL,
  cdctedocumentoanterior INTEGER NOT NULL,
  cdcte INTEGER,
  cdcliente BIGINT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ctedocumentoanterior PRIMARY KEY (cdempresa, cdctedocumentoanterior)
);
CREATE INDEX ix_ctedocumentoanterior_cte ON ctedocumentoanterior (cdempresa, cdcte);

CREATE TABLE itctedocumentoanterior (
  cdempresa BIGINT NOT NULL,
  cditctedocumentoanterior INTEGER NOT NULL,
  cdctedocumentoanterior INTEGER,
  nuctetpdocumentoanterior VARCHAR(20),
  nuserie VARCHAR(20),
  nusubserie VARCHAR(20),
  dtemissao DATE,
  nudocumento INTEGER,
  nuchave VARCHAR(44),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itctedocumentoanterior PRIMARY KEY (cdempresa, cditctedocumentoanterior)
);
CREATE INDEX ix_itctedocanterior_doc ON itctedocumentoanterior (cdempresa, cdctedocumentoanterior);

-- The components of the service value.
CREATE TABLE ctevlprestacao (
  cdempresa BIGINT NOT NULL,
  cdctevlprestacao INTEGER NOT NULL,
  cdcte INTEGER,
  cdctetpvlprestacao INTEGER,
  vlprestacao NUMERIC(18,4),
  prprestacao DOUBLE PRECISION,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ctevlprestacao PRIMARY KEY (cdempresa, cdctevlprestacao)
);
CREATE INDEX ix_ctevlprestacao_cte ON ctevlprestacao (cdempresa, cdcte);

-- The interstate-difference share of a CT-e to a non-contributor.
CREATE TABLE cteicmsuffim (
  cdempresa BIGINT NOT NULL,
  cdcte INTEGER NOT NULL,
  vbcuffim NUMERIC(18,4) NOT NULL,
  pfcpuffim DOUBLE PRECISION NOT NULL,
  picmsuffim DOUBLE PRECISION NOT NULL,
  picmsinter DOUBLE PRECISION NOT NULL,
  picmsinterpart DOUBLE PRECISION NOT NULL,
  vfcpuffim NUMERIC(18,4) NOT NULL,
  vicmsuffim NUMERIC(18,4) NOT NULL,
  vicmsufini NUMERIC(18,4) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_cteicmsuffim PRIMARY KEY (cdempresa, cdcte)
);

-- The freight rows: driver, vehicles, owner paid and the freight with its
-- withholdings (computed by the carrier-freight rules).
CREATE TABLE ctetransportadora (
  cdempresa BIGINT NOT NULL,
  cdcte INTEGER NOT NULL,
  cdtransportadora BIGINT NOT NULL,
  cdveiculo INTEGER,
  cdveiculocarreta INTEGER,
  cdautpagto INTEGER,
  cdveiculocarreta2 INTEGER,
  cdproprietario BIGINT,
  cdadntfornecedor INTEGER,
  cdtppagamentociot INTEGER,
  vlservico NUMERIC(18,4),
  vlfrete NUMERIC(18,4),
  vlpedagio NUMERIC(18,4),
  vladiantamento NUMERIC(18,4),
  vlinss NUMERIC(18,4),
  vlsestsenat NUMERIC(18,4),
  vldesconto NUMERIC(18,4),
  vlsaldo NUMERIC(18,4),
  dsobservacao VARCHAR(250),
  vlacrescimo NUMERIC(18,4),
  vlirrf NUMERIC(18,4),
  nuseguradora VARCHAR(20),
  vlfretepeso NUMERIC(18,4),
  vlseguroambiental NUMERIC(18,4),
  nudependentes INTEGER,
  vlbaseirpf NUMERIC(18,4),
  vldependente NUMERIC(18,4),
  prdesconto DOUBLE PRECISION,
  vlutilizado NUMERIC(18,4),
  vldescontoextra NUMERIC(18,4),
  bocalcularimposto CHAR(1),
  nuplaca VARCHAR(20),
  nuplacacarreta VARCHAR(20),
  nuplacacarreta2 VARCHAR(20),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ctetransportadora PRIMARY KEY (cdempresa, cdcte, cdtransportadora)
);
CREATE INDEX ix_ctetransportadora_prop ON ctetransportadora (cdempresa, cdproprietario);

-- The correction letters of a CT-e (their events are kept by the issuing side).
CREATE TABLE cartacorrecaocte (
  cdempresa BIGINT NOT NULL,
  cdcartacorrecaocte INTEGER NOT NULL,
  cdcte INTEGER,
  nseqevento INTEGER,
  dtemissao DATE,
  nuprotocolo VARCHAR(20),
  dsxml BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_cartacorrecaocte PRIMARY KEY (cdempresa, cdcartacorrecaocte)
);
CREATE INDEX ix_cartacorrecaocte_cte ON cartacorrecaocte (cdempresa, cdcte);

-- The CT-e listed in a manifest; cancelling the manifest deletes its rows.
CREATE TABLE mdfecte (
  cdempresa BIGINT NOT NULL,
  cdmdfecte INTEGER NOT NULL,
  cdmdfe INTEGER,
  cdcte INTEGER,
  numdfe INTEGER,
  nuchavecte VARCHAR(44),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_mdfecte PRIMARY KEY (cdempresa, cdmdfecte)
);
CREATE INDEX ix_mdfecte_cte ON mdfecte (cdempresa, cdcte);

-- The freight-and-toll prices of a sender and recipient.
CREATE TABLE fretepedagio (
  cdempresa BIGINT NOT NULL,
  cdfretepedagio INTEGER NOT NULL,
  cdremetente BIGINT NOT NULL,
  cddestinatario BIGINT NOT NULL,
  cdunidade INTEGER,
  cdtpfretepedagio INTEGER NOT NULL,
  vlfrete NUMERIC(18,4) NOT NULL,
  vlpedagio NUMERIC(18,4) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_fretepedagio PRIMARY KEY (cdempresa, cdfretepedagio)
);

CREATE TABLE tpfretepedagio (
  cdtpfretepedagio INTEGER NOT NULL,
  nmtpfretepedagio VARCHAR(100),
  CONSTRAINT pk_tpfretepedagio PRIMARY KEY (cdtpfretepedagio)
);
INSERT INTO tpfretepedagio VALUES (1, 'Por Peso');
INSERT INTO tpfretepedagio VALUES (2, 'Por Eixo');

-- The CT-e types: the presets of a new CT-e.
CREATE TABLE tpcte (
  cdempresa BIGINT NOT NULL,
  cdtpcte INTEGER NOT NULL,
  cdcteformaimpressao INTEGER,
  cdcteformaemissao INTEGER,
  cdcteformapagamento INTEGER,
  cdctefinalidadeemissao VARCHAR(1),
  cdctetpservico INTEGER,
  cdctemodal INTEGER,
  cdctetptomador INTEGER,
  cdctetpprevisaoentrega INTEGER,
  cdctetpprevisaoentregah INTEGER,
  cdproduto INTEGER,
  nusticms VARCHAR(20),
  cdserie INTEGER NOT NULL,
  nmtpcte VARCHAR(100) NOT NULL,
  dsobservacao BLOB SUB_TYPE TEXT,
  bodescontoextra CHAR(1),
  nucstibscbs VARCHAR(3),
  nucclasstrib VARCHAR(6),
  pcbs DOUBLE PRECISION,
  pibsuf DOUBLE PRECISION,
  boibscbs CHAR(1),
  bosubcontratadoobservacao CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpcte PRIMARY KEY (cdempresa, cdtpcte)
);

-- The company's measure kinds of the cargo and kinds of value components
-- (the names imported CT-e bring are added as they come).
CREATE TABLE ctetpmedida (
  cdempresa BIGINT NOT NULL,
  cdctetpmedida INTEGER NOT NULL,
  nmctetpmedida VARCHAR(100),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ctetpmedida PRIMARY KEY (cdempresa, cdctetpmedida)
);

CREATE TABLE ctetpvlprestacao (
  cdempresa BIGINT NOT NULL,
  cdctetpvlprestacao INTEGER NOT NULL,
  nmctetpvlprestacao VARCHAR(100),
  botributa CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ctetpvlprestacao PRIMARY KEY (cdempresa, cdctetpvlprestacao)
);

-- Code tables of the CT-e's fields, one row per code of the layout.
CREATE TABLE ctetpdocumentoanterior (
  nuctetpdocumentoanterior VARCHAR(20) NOT NULL,
  nmctetpdocumentoanterior VARCHAR(100) NOT NULL,
  boativar CHAR(1) DEFAULT 'S' NOT NULL,
  CONSTRAINT pk_ctetpdocumentoanterior PRIMARY KEY (nuctetpdocumentoanterior)
);
INSERT INTO ctetpdocumentoanterior VALUES ('07', 'ATRE', 'S');
INSERT INTO ctetpdocumentoanterior VALUES ('08', 'DTA (Despacho de Trânsito Aduaneiro)', 'S');
INSERT INTO ctetpdocumentoanterior VALUES ('09', 'Conhecimento Aéreo Internacional', 'S');
INSERT INTO ctetpdocumentoanterior VALUES ('10', 'Conhecimento - Carta de Porte Internacional', 'S');
INSERT INTO ctetpdocumentoanterior VALUES ('11', 'Conhecimento Avulso', 'S');
INSERT INTO ctetpdocumentoanterior VALUES ('12', 'TIF (Transporte Internacional Ferroviário)', 'S');
INSERT INTO ctetpdocumentoanterior VALUES ('13', 'BL (Bill of Lading)', 'S');

CREATE TABLE ctetpprevisaoentrega (
  cdctetpprevisaoentrega INTEGER NOT NULL,
  nmctetpprevisaoentrega VARCHAR(100),
  CONSTRAINT pk_ctetpprevisaoentrega PRIMARY KEY (cdctetpprevisaoentrega)
);
INSERT INTO ctetpprevisaoentrega VALUES (1, 'Sem data definida');
INSERT INTO ctetpprevisaoentrega VALUES (2, 'Na data');
INSERT INTO ctetpprevisaoentrega VALUES (3, 'Até a data');
INSERT INTO ctetpprevisaoentrega VALUES (4, 'A partir da data');
INSERT INTO ctetpprevisaoentrega VALUES (5, 'No período');

CREATE TABLE ctetpprevisaoentregah (
  cdctetpprevisaoentregah INTEGER NOT NULL,
  nmctetpprevisaoentregah VARCHAR(100),
  CONSTRAINT pk_ctetpprevisaoentregah PRIMARY KEY (cdctetpprevisaoentregah)
);
INSERT INTO ctetpprevisaoentregah VALUES (1, 'Sem hora definida');
INSERT INTO ctetpprevisaoentregah VALUES (2, 'No horário');
INSERT INTO ctetpprevisaoentregah VALUES (3, 'Até o horário');
INSERT INTO ctetpprevisaoentregah VALUES (4, 'A partir do horário');
INSERT INTO ctetpprevisaoentregah VALUES (5, 'No intervalo de tempo');

CREATE TABLE cteformaimpressao (
  cdcteformaimpressao INTEGER NOT NULL,
  nmcteformaimpressao VARCHAR(100),
  CONSTRAINT pk_cteformaimpressao PRIMARY KEY (cdcteformaimpressao)
);
INSERT INTO cteformaimpressao VALUES (1, 'Retrato');
INSERT INTO cteformaimpressao VALUES (2, 'Paisagem');

CREATE TABLE cteformapagamento (
  cdcteformapagamento INTEGER NOT NULL,
  nmcteformapagamento VARCHAR(100),
  CONSTRAINT pk_cteformapagamento PRIMARY KEY (cdcteformapagamento)
);
INSERT INTO cteformapagamento VALUES (1, 'Pago');
INSERT INTO cteformapagamento VALUES (2, 'A pagar');
INSERT INTO cteformapagamento VALUES (3, 'Outros');

CREATE TABLE ctefinalidadeemissao (
  cdctefinalidadeemissao VARCHAR(1) NOT NULL,
  nmctefinalidadeemissao VARCHAR(100),
  CONSTRAINT pk_ctefinalidadeemissao PRIMARY KEY (cdctefinalidadeemissao)
);
INSERT INTO ctefinalidadeemissao VALUES ('0', 'Normal');
INSERT INTO ctefinalidadeemissao VALUES ('1', 'Complemento de valores');
INSERT INTO ctefinalidadeemissao VALUES ('2', 'Anulação');
INSERT INTO ctefinalidadeemissao VALUES ('3', 'Substituto');

CREATE TABLE ctetpservico (
  cdctetpservico INTEGER NOT NULL,
  nmctetpservico VARCHAR(100),
  CONSTRAINT pk_ctetpservico PRIMARY KEY (cdctetpservico)
);
INSERT INTO ctetpservico VALUES (1, 'Normal');
INSERT INTO ctetpservico VALUES (2, 'Subcontratação');
INSERT INTO ctetpservico VALUES (3, 'Redespacho');
INSERT INTO ctetpservico VALUES (4, 'Redespacho intermediário');
INSERT INTO ctetpservico VALUES (5, 'Serviço vinculado a multimodal');

CREATE TABLE ctemodal (
  cdctemodal INTEGER NOT NULL,
  nmctemodal VARCHAR(100),
  CONSTRAINT pk_ctemodal PRIMARY KEY (cdctemodal)
);
INSERT INTO ctemodal VALUES (1, 'Rodoviário');
INSERT INTO ctemodal VALUES (2, 'Aéreo');
INSERT INTO ctemodal VALUES (3, 'Aquaviário');
INSERT INTO ctemodal VALUES (4, 'Ferroviário');
INSERT INTO ctemodal VALUES (5, 'Dutoviário');
INSERT INTO ctemodal VALUES (6, 'Multimodal');

CREATE TABLE ctetptomador (
  cdctetptomador INTEGER NOT NULL,
  nmctetptomador VARCHAR(100),
  CONSTRAINT pk_ctetptomador PRIMARY KEY (cdctetptomador)
);
INSERT INTO ctetptomador VALUES (1, 'Remetente');
INSERT INTO ctetptomador VALUES (2, 'Expedidor');
INSERT INTO ctetptomador VALUES (3, 'Recebedor');
INSERT INTO ctetptomador VALUES (4, 'Destinatário');
INSERT INTO ctetptomador VALUES (5, 'Outros');

CREATE TABLE ctetpremetenteinformacao (
  cdctetpremetenteinformacao INTEGER NOT NULL,
  nmctetpremetenteinformacao VARCHAR(100),
  CONSTRAINT pk_ctetpremetenteinformacao PRIMARY KEY (cdctetpremetenteinformacao)
);
INSERT INTO ctetpremetenteinformacao VALUES (1, 'Nota Fiscal');
INSERT INTO ctetpremetenteinformacao VALUES (2, 'NF-e');
INSERT INTO ctetpremetenteinformacao VALUES (3, 'Outros Documentos');

CREATE TABLE ctetpfretamento (
  cdctetpfretamento INTEGER NOT NULL,
  nmctetpfretamento VARCHAR(100),
  CONSTRAINT pk_ctetpfretamento PRIMARY KEY (cdctetpfretamento)
);
INSERT INTO ctetpfretamento VALUES (1, 'Eventual');
INSERT INTO ctetpfretamento VALUES (2, 'Contínuo');

CREATE TABLE tpcteresponsavelseguro (
  cdtpcteresponsavelseguro VARCHAR(20) NOT NULL,
  nmtpcteresponsavelseguro VARCHAR(100),
  CONSTRAINT pk_tpcteresponsavelseguro PRIMARY KEY (cdtpcteresponsavelseguro)
);
INSERT INTO tpcteresponsavelseguro VALUES ('0', 'Remetente');
INSERT INTO tpcteresponsavelseguro VALUES ('1', 'Expedidor');
INSERT INTO tpcteresponsavelseguro VALUES ('2', 'Recebedor');
INSERT INTO tpcteresponsavelseguro VALUES ('3', 'Destinatário');
INSERT INTO tpcteresponsavelseguro VALUES ('4', 'Emitente do CT-e');
INSERT INTO tpcteresponsavelseguro VALUES ('5', 'Tomador de Serviço');

-- The load dispatches: a departure of a carrier with the sales orders it
-- takes (one row per order) and the products loaded of each order; so far the
-- columns the invoices from dispatch items read and write.
CREATE TABLE transporte (
  cdempresa BIGINT NOT NULL,
  cdtransporte INTEGER NOT NULL,
  cdtransportadora BIGINT,
  cdsttransporte INTEGER,
  dtemissao DATE,
  dtsaida DATE,
  hrsaida TIME,
  dtretorno DATE,
  hrretorno TIME,
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_transporte PRIMARY KEY (cdempresa, cdtransporte)
);

CREATE TABLE ittransporte (
  cdempresa BIGINT NOT NULL,
  cdittransporte INTEGER NOT NULL,
  cdtransporte INTEGER,
  cdpedido INTEGER,
  nupedido VARCHAR(100),
  psbruto DOUBLE PRECISION,
  vltotal NUMERIC(18,4),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ittransporte PRIMARY KEY (cdempresa, cdittransporte)
);

CREATE TABLE itittransporte (
  cdempresa BIGINT NOT NULL,
  cditittransporte INTEGER NOT NULL,
  cdittransporte INTEGER,
  cditpedido INTEGER,
  cdproduto INTEGER,
  cddigitado VARCHAR(30),
  qtitem DOUBLE PRECISION,
  vlunitario NUMERIC(18,4),
  vltotal NUMERIC(18,4),
  vldesconto NUMERIC(18,4),
  vlfrete NUMERIC(18,4),
  vlicmssubtrib NUMERIC(18,4),
  psbruto DOUBLE PRECISION,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itittransporte PRIMARY KEY (cdempresa, cditittransporte)
);

-- The status of a dispatch: 1 not fully invoiced (new), 2 invoiced.
CREATE TABLE sttransporte (
  cdsttransporte INTEGER NOT NULL,
  nmsttransporte VARCHAR(100),
  bonovo CHAR(1),
  boalterar CHAR(1),
  boexcluir CHAR(1),
  bogerarinfo CHAR(1),
  nucor INTEGER,
  CONSTRAINT pk_sttransporte PRIMARY KEY (cdsttransporte)
);
INSERT INTO sttransporte VALUES (1, 'Aberto', 'S', 'S', 'S', 'S', 0);
INSERT INTO sttransporte VALUES (2, 'Faturado', 'N', 'S', 'N', 'S', 255);
CREATE INDEX ix_ittransporte_transporte ON ittransporte (cdempresa, cdtransporte);
CREATE INDEX ix_itittransporte_item ON itittransporte (cdempresa, cdittransporte);

EXECUTE PROCEDURE catalogar_tabela (4000, 'cte', 'CT-e');
EXECUTE PROCEDURE catalogar_tabela (4001, 'transporte', 'Transporte');
EXECUTE PROCEDURE catalogar_tabela (4002, 'ittransporte', 'Pedido do Transporte');
EXECUTE PROCEDURE catalogar_tabela (4003, 'itittransporte', 'Produto do Pedido do Transporte');

EXECUTE PROCEDURE catalogar_tabela (4004, 'cteinfdocnfe', 'NF-e do CT-e');
EXECUTE PROCEDURE catalogar_tabela (4005, 'cteinfdocnota', 'Nota Fiscal do CT-e');
EXECUTE PROCEDURE catalogar_tabela (4006, 'cteinfdocoutro', 'Outro Documento do CT-e');
EXECUTE PROCEDURE catalogar_tabela (4007, 'cteqtdcarga', 'Quantidade da Carga do CT-e');
EXECUTE PROCEDURE catalogar_tabela (4008, 'cteinformacaoseguro', 'Seguro do CT-e');
EXECUTE PROCEDURE catalogar_tabela (4009, 'ctedocumentoanterior', 'Documento Anterior do CT-e');
EXECUTE PROCEDURE catalogar_tabela (4010, 'itctedocumentoanterior', 'Item do Documento Anterior do CT-e');
EXECUTE PROCEDURE catalogar_tabela (4011, 'ctevlprestacao', 'Componente do Valor da Prestação');
EXECUTE PROCEDURE catalogar_tabela (4012, 'cteicmsuffim', 'ICMS da UF de Término do CT-e');
EXECUTE PROCEDURE catalogar_tabela (4013, 'ctetransportadora', 'Frete do Transportador do CT-e');
EXECUTE PROCEDURE catalogar_tabela (4014, 'cartacorrecaocte', 'Carta de Correção do CT-e');
EXECUTE PROCEDURE catalogar_tabela (4015, 'mdfecte', 'CT-e do MDF-e');
EXECUTE PROCEDURE catalogar_tabela (4016, 'fretepedagio', 'Frete/Pedágio para CTE');
EXECUTE PROCEDURE catalogar_tabela (4017, 'tpfretepedagio', 'Tipo Frete/Pedágio');
EXECUTE PROCEDURE catalogar_tabela (4018, 'tpcte', 'Tipo CTE');
EXECUTE PROCEDURE catalogar_tabela (4019, 'ctetpmedida', 'CTE Medida');
EXECUTE PROCEDURE catalogar_tabela (4020, 'ctetpvlprestacao', 'CTE Valor Prestação');
EXECUTE PROCEDURE catalogar_tabela (4021, 'ctetpdocumentoanterior', 'Tipo Documento Anterior do CT-e');
EXECUTE PROCEDURE catalogar_tabela (4022, 'ctetpprevisaoentrega', 'Tipo de Data da Previsão de Entrega');
EXECUTE PROCEDURE catalogar_tabela (4023, 'ctetpprevisaoentregah', 'Tipo de Hora da Previsão de Entrega');
EXECUTE PROCEDURE catalogar_tabela (4024, 'cteformaimpressao', 'Forma de Impressão do CT-e');
EXECUTE PROCEDURE catalogar_tabela (4025, 'cteformapagamento', 'Forma de Pagamento do CT-e');
EXECUTE PROCEDURE catalogar_tabela (4026, 'ctefinalidadeemissao', 'Finalidade de Emissão do CT-e');
EXECUTE PROCEDURE catalogar_tabela (4027, 'ctetpservico', 'Tipo de Serviço do CT-e');
EXECUTE PROCEDURE catalogar_tabela (4028, 'ctemodal', 'Modal do CT-e');
EXECUTE PROCEDURE catalogar_tabela (4029, 'ctetptomador', 'Tipo de Tomador do CT-e');
EXECUTE PROCEDURE catalogar_tabela (4030, 'ctetpremetenteinformacao', 'Informação do Remetente do CT-e');
EXECUTE PROCEDURE catalogar_tabela (4031, 'ctetpfretamento', 'Tipo de Fretamento do CT-e');
EXECUTE PROCEDURE catalogar_tabela (4032, 'tpcteresponsavelseguro', 'Responsável pelo Seguro do CT-e');
EXECUTE PROCEDURE catalogar_tabela (4033, 'sttransporte', 'Status Transporte');

EXECUTE PROCEDURE catalogar_campo ('cdtpcte', 'Tipo CTE');
EXECUTE PROCEDURE catalogar_campo ('nmtpcte', 'Nome');
EXECUTE PROCEDURE catalogar_campo ('vlreceber', 'Valor a Receber');
EXECUTE PROCEDURE catalogar_campo ('vlpedagio', 'Pedágio');
EXECUTE PROCEDURE catalogar_campo ('vladvalorem', 'Ad Valorem');
EXECUTE PROCEDURE catalogar_campo ('nuchavenfe', 'Chave');
EXECUTE PROCEDURE catalogar_campo ('cdcte', 'CT-e');
EXECUTE PROCEDURE catalogar_campo ('nucte', 'Número do CT-e');

-- The income-tax tables of the withholding on freights paid to individual
-- vehicle owners, each in force from its date, with its brackets (upper limit
-- exclusive). Shipped empty: without a table every withholding is 0.
CREATE TABLE tabirpf (
  cdtabirpf INTEGER NOT NULL,
  nmtabirpf VARCHAR(100),
  dtemissao DATE,
  vldependente NUMERIC(18,4),
  prbasecalculoir DOUBLE PRECISION,
  prbaseinss DOUBLE PRECISION,
  prinss DOUBLE PRECISION,
  prsestsenat DOUBLE PRECISION,
  vlinss NUMERIC(18,4),
  dttermino DATE,
  CONSTRAINT pk_tabirpf PRIMARY KEY (cdtabirpf)
);
CREATE TABLE ittabirpf (
  cdtabirpf INTEGER NOT NULL,
  cdittabirpf INTEGER NOT NULL,
  alittabirpf DOUBLE PRECISION,
  vlittabirpf NUMERIC(18,4),
  vldeducao NUMERIC(18,4),
  CONSTRAINT pk_ittabirpf PRIMARY KEY (cdtabirpf, cdittabirpf),
  CONSTRAINT fk_ittabirpf_tabirpf FOREIGN KEY (cdtabirpf) REFERENCES tabirpf (cdtabirpf) ON DELETE CASCADE
);
CREATE INDEX ix_tabirpf_dtemissao ON tabirpf (dtemissao);
CREATE INDEX ix_ctetransportadora_autpagto ON ctetransportadora (cdempresa, cdautpagto);
EXECUTE PROCEDURE catalogar_tabela (4150, 'tabirpf', 'Tabela IRPF');
EXECUTE PROCEDURE catalogar_tabela (4151, 'ittabirpf', 'Faixa da Tabela IRPF');
EXECUTE PROCEDURE catalogar_campo ('cdtabirpf', 'Tabela IRPF');
EXECUTE PROCEDURE catalogar_campo ('nmtabirpf', 'Nome');

-- Shipments: the NF-e a customer hands over for transport, grouped, each item
-- turned into one CT-e (the item keeps the CT-e it produced).
CREATE TABLE embarque (
  cdempresa BIGINT NOT NULL,
  cdembarque INTEGER NOT NULL,
  cdtransportadora BIGINT,
  vlfretepeso NUMERIC(18,4),
  dtemissao DATE,
  dsobservacao VARCHAR(250),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_embarque PRIMARY KEY (cdempresa, cdembarque)
);
CREATE TABLE itembarque (
  cdempresa BIGINT NOT NULL,
  cditembarque INTEGER NOT NULL,
  cdembarque INTEGER NOT NULL,
  cdremetente BIGINT,
  cddestinatario BIGINT,
  nuchavenfe VARCHAR(44),
  nuserie VARCHAR(3),
  nunota VARCHAR(20),
  dtemissao DATE,
  vltotal NUMERIC(18,4),
  vlfrete NUMERIC(18,4),
  psliquido DOUBLE PRECISION,
  psbruto DOUBLE PRECISION,
  vlpedagio NUMERIC(18,4),
  cdcte INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itembarque PRIMARY KEY (cdempresa, cditembarque),
  CONSTRAINT fk_itembarque_embarque FOREIGN KEY (cdempresa, cdembarque) REFERENCES embarque (cdempresa, cdembarque)
    ON DELETE CASCADE
);
CREATE INDEX ix_itembarque_embarque ON itembarque (cdempresa, cdembarque);
EXECUTE PROCEDURE catalogar_tabela (4152, 'embarque', 'Embarque');
EXECUTE PROCEDURE catalogar_tabela (4153, 'itembarque', 'Item do Embarque');

-- Routes: named delivery circuits of customers to visit, with their kind
-- (which shapes the route form) and the delivery values by quantity.
CREATE TABLE tprota (
  cdempresa BIGINT NOT NULL,
  cdtprota INTEGER NOT NULL,
  nmtprota VARCHAR(100),
  boitemcliente CHAR(1),
  bouf CHAR(1),
  bomunicipio CHAR(1),
  bobairro CHAR(1),
  boobservacao CHAR(1),
  bovalor CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tprota PRIMARY KEY (cdempresa, cdtprota)
);
CREATE TABLE rota (
  cdempresa BIGINT NOT NULL,
  cdrota INTEGER NOT NULL,
  cdrepresentante BIGINT,
  cduf INTEGER,
  cdmunicipio INTEGER,
  cdtprota INTEGER,
  nmrota VARCHAR(100),
  nmbairro VARCHAR(100),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_rota PRIMARY KEY (cdempresa, cdrota)
);
CREATE TABLE itrota (
  cdempresa BIGINT NOT NULL,
  cditrota INTEGER NOT NULL,
  cdrota INTEGER NOT NULL,
  cdcliente BIGINT,
  cduf INTEGER,
  cdmunicipio INTEGER,
  nmbairro VARCHAR(100),
  nusequencia INTEGER,
  dsobservacao VARCHAR(250),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itrota PRIMARY KEY (cdempresa, cditrota),
  CONSTRAINT fk_itrota_rota FOREIGN KEY (cdempresa, cdrota) REFERENCES rota (cdempresa, cdrota) ON DELETE CASCADE
);
CREATE TABLE itrotavalor (
  cdempresa BIGINT NOT NULL,
  cditrotavalor INTEGER NOT NULL,
  cdrota INTEGER NOT NULL,
  qtitem DOUBLE PRECISION,
  vlunitario NUMERIC(18,4),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itrotavalor PRIMARY KEY (cdempresa, cditrotavalor),
  CONSTRAINT fk_itrotavalor_rota FOREIGN KEY (cdempresa, cdrota) REFERENCES rota (cdempresa, cdrota)
    ON DELETE CASCADE
);
CREATE INDEX ix_itrota_rota ON itrota (cdempresa, cdrota);
CREATE INDEX ix_itrotavalor_rota ON itrotavalor (cdempresa, cdrota);
EXECUTE PROCEDURE catalogar_tabela (4154, 'tprota', 'Tipo Rota');
EXECUTE PROCEDURE catalogar_tabela (4155, 'rota', 'Rota');
EXECUTE PROCEDURE catalogar_tabela (4156, 'itrota', 'Cliente da Rota');
EXECUTE PROCEDURE catalogar_tabela (4157, 'itrotavalor', 'Valor de Entrega da Rota');
EXECUTE PROCEDURE catalogar_campo ('cdtprota', 'Tipo Rota');
EXECUTE PROCEDURE catalogar_campo ('nmtprota', 'Nome');
EXECUTE PROCEDURE catalogar_campo ('boitemcliente', 'Cliente');
EXECUTE PROCEDURE catalogar_campo ('bovalor', 'Valor Entrega');
