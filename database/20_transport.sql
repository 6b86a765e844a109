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
  cddigitado VARCHAR(60),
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

-- The numeric code of a CT-e's access key, drawn once when its document is first
-- filled, so that the CT-e always keeps the same key.
ALTER TABLE cte ADD cct INTEGER;

-- A voided range of CT-e numbers: the authority's answer and protocol, stored as
-- soon as the voiding is accepted, and the CT-e rows ("05") of its first and last
-- numbers.
CREATE TABLE cteinutilizacao (
  cdempresa BIGINT NOT NULL,
  cdcteinutilizacao INTEGER NOT NULL,
  cdcteinicial INTEGER,
  cdctefinal INTEGER,
  dtemissao DATE,
  dsjustificativa VARCHAR(255),
  dsxml BLOB SUB_TYPE TEXT,
  nuprotocolo VARCHAR(20),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_cteinutilizacao PRIMARY KEY (cdempresa, cdcteinutilizacao)
);
EXECUTE PROCEDURE catalogar_tabela (4140, 'cteinutilizacao', 'Inutilização de CT-e');

-- The correction letters' items, and the groups and fields of the CT-e layout a
-- letter may correct (the group tag and the field tag written into the event).
ALTER TABLE cartacorrecaocte ADD tsemissao TIMESTAMP;
CREATE TABLE cartacorrecaoctegrupo (
  cdcartacorrecaoctegrupo INTEGER NOT NULL,
  nmcartacorrecaoctegrupo VARCHAR(100) NOT NULL,
  dscartacorrecaoctegrupo VARCHAR(30) NOT NULL,
  CONSTRAINT pk_cartacorrecaoctegrupo PRIMARY KEY (cdcartacorrecaoctegrupo)
);
CREATE TABLE cartacorrecaocteitem (
  cdcartacorrecaocteitem INTEGER NOT NULL,
  cdcartacorrecaoctegrupo INTEGER NOT NULL,
  nmcartacorrecaocteitem VARCHAR(100) NOT NULL,
  dscartacorrecaocteitem VARCHAR(30) NOT NULL,
  CONSTRAINT pk_cartacorrecaocteitem PRIMARY KEY (cdcartacorrecaocteitem),
  CONSTRAINT fk_cartacorrecaocteitem_grupo FOREIGN KEY (cdcartacorrecaoctegrupo)
    REFERENCES cartacorrecaoctegrupo (cdcartacorrecaoctegrupo)
);
CREATE TABLE itcartacorrecaocte (
  cdempresa BIGINT NOT NULL,
  cditcartacorrecaocte INTEGER NOT NULL,
  cdcartacorrecaocte INTEGER NOT NULL,
  cdcartacorrecaoctegrupo INTEGER,
  cdcartacorrecaocteitem INTEGER,
  nuitem INTEGER,
  dsitcartacorrecaocte VARCHAR(500),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itcartacorrecaocte PRIMARY KEY (cdempresa, cditcartacorrecaocte),
  CONSTRAINT fk_itcartacorrecaocte_carta FOREIGN KEY (cdempresa, cdcartacorrecaocte)
    REFERENCES cartacorrecaocte (cdempresa, cdcartacorrecaocte) ON DELETE CASCADE
);
INSERT INTO cartacorrecaoctegrupo VALUES (1, 'Identificação', 'ide');
INSERT INTO cartacorrecaoctegrupo VALUES (2, 'Complemento', 'compl');
INSERT INTO cartacorrecaoctegrupo VALUES (3, 'Observação do Contribuinte', 'ObsCont');
INSERT INTO cartacorrecaoctegrupo VALUES (4, 'Remetente', 'rem');
INSERT INTO cartacorrecaoctegrupo VALUES (5, 'Endereço do Remetente', 'enderReme');
INSERT INTO cartacorrecaoctegrupo VALUES (6, 'Expedidor', 'exped');
INSERT INTO cartacorrecaoctegrupo VALUES (7, 'Endereço do Expedidor', 'enderExped');
INSERT INTO cartacorrecaoctegrupo VALUES (8, 'Recebedor', 'receb');
INSERT INTO cartacorrecaoctegrupo VALUES (9, 'Endereço do Recebedor', 'enderReceb');
INSERT INTO cartacorrecaoctegrupo VALUES (10, 'Destinatário', 'dest');
INSERT INTO cartacorrecaoctegrupo VALUES (11, 'Endereço do Destinatário', 'enderDest');
INSERT INTO cartacorrecaoctegrupo VALUES (12, 'Informações da Carga', 'infCarga');
INSERT INTO cartacorrecaoctegrupo VALUES (13, 'Quantidade da Carga', 'infQ');
INSERT INTO cartacorrecaoctegrupo VALUES (14, 'Informações do Seguro', 'seg');
INSERT INTO cartacorrecaoctegrupo VALUES (15, 'Modal Rodoviário', 'rodo');
INSERT INTO cartacorrecaocteitem VALUES (1, 1, 'CFOP', 'CFOP');
INSERT INTO cartacorrecaocteitem VALUES (2, 1, 'Natureza da Operação', 'natOp');
INSERT INTO cartacorrecaocteitem VALUES (3, 1, 'Município de Início', 'cMunIni');
INSERT INTO cartacorrecaocteitem VALUES (4, 1, 'Nome do Município de Início', 'xMunIni');
INSERT INTO cartacorrecaocteitem VALUES (5, 1, 'UF de Início', 'UFIni');
INSERT INTO cartacorrecaocteitem VALUES (6, 1, 'Município de Término', 'cMunFim');
INSERT INTO cartacorrecaocteitem VALUES (7, 1, 'Nome do Município de Término', 'xMunFim');
INSERT INTO cartacorrecaocteitem VALUES (8, 1, 'UF de Término', 'UFFim');
INSERT INTO cartacorrecaocteitem VALUES (9, 1, 'Retira', 'retira');
INSERT INTO cartacorrecaocteitem VALUES (10, 1, 'Detalhes da Retirada', 'xDetRetira');
INSERT INTO cartacorrecaocteitem VALUES (11, 2, 'Característica Adicional do Transporte', 'xCaracAd');
INSERT INTO cartacorrecaocteitem VALUES (12, 2, 'Característica Adicional do Serviço', 'xCaracSer');
INSERT INTO cartacorrecaocteitem VALUES (13, 2, 'Funcionário Emissor', 'xEmi');
INSERT INTO cartacorrecaocteitem VALUES (14, 2, 'Município de Origem para Cálculo', 'origCalc');
INSERT INTO cartacorrecaocteitem VALUES (15, 2, 'Município de Destino para Cálculo', 'destCalc');
INSERT INTO cartacorrecaocteitem VALUES (16, 2, 'Observações Gerais', 'xObs');
INSERT INTO cartacorrecaocteitem VALUES (17, 3, 'Identificação do Campo', 'xCampo');
INSERT INTO cartacorrecaocteitem VALUES (18, 3, 'Conteúdo do Campo', 'xTexto');
INSERT INTO cartacorrecaocteitem VALUES (19, 4, 'Razão Social', 'xNome');
INSERT INTO cartacorrecaocteitem VALUES (20, 4, 'Nome Fantasia', 'xFant');
INSERT INTO cartacorrecaocteitem VALUES (21, 4, 'Telefone', 'fone');
INSERT INTO cartacorrecaocteitem VALUES (22, 4, 'E-mail', 'email');
INSERT INTO cartacorrecaocteitem VALUES (23, 5, 'Logradouro', 'xLgr');
INSERT INTO cartacorrecaocteitem VALUES (24, 5, 'Número', 'nro');
INSERT INTO cartacorrecaocteitem VALUES (25, 5, 'Complemento', 'xCpl');
INSERT INTO cartacorrecaocteitem VALUES (26, 5, 'Bairro', 'xBairro');
INSERT INTO cartacorrecaocteitem VALUES (27, 5, 'Código do Município', 'cMun');
INSERT INTO cartacorrecaocteitem VALUES (28, 5, 'Município', 'xMun');
INSERT INTO cartacorrecaocteitem VALUES (29, 5, 'CEP', 'CEP');
INSERT INTO cartacorrecaocteitem VALUES (30, 5, 'UF', 'UF');
INSERT INTO cartacorrecaocteitem VALUES (31, 6, 'Razão Social', 'xNome');
INSERT INTO cartacorrecaocteitem VALUES (32, 6, 'Telefone', 'fone');
INSERT INTO cartacorrecaocteitem VALUES (33, 6, 'E-mail', 'email');
INSERT INTO cartacorrecaocteitem VALUES (34, 7, 'Logradouro', 'xLgr');
INSERT INTO cartacorrecaocteitem VALUES (35, 7, 'Número', 'nro');
INSERT INTO cartacorrecaocteitem VALUES (36, 7, 'Complemento', 'xCpl');
INSERT INTO cartacorrecaocteitem VALUES (37, 7, 'Bairro', 'xBairro');
INSERT INTO cartacorrecaocteitem VALUES (38, 7, 'Código do Município', 'cMun');
INSERT INTO cartacorrecaocteitem VALUES (39, 7, 'Município', 'xMun');
INSERT INTO cartacorrecaocteitem VALUES (40, 7, 'CEP', 'CEP');
INSERT INTO cartacorrecaocteitem VALUES (41, 7, 'UF', 'UF');
INSERT INTO cartacorrecaocteitem VALUES (42, 8, 'Razão Social', 'xNome');
INSERT INTO cartacorrecaocteitem VALUES (43, 8, 'Telefone', 'fone');
INSERT INTO cartacorrecaocteitem VALUES (44, 8, 'E-mail', 'email');
INSERT INTO cartacorrecaocteitem VALUES (45, 9, 'Logradouro', 'xLgr');
INSERT INTO cartacorrecaocteitem VALUES (46, 9, 'Número', 'nro');
INSERT INTO cartacorrecaocteitem VALUES (47, 9, 'Complemento', 'xCpl');
INSERT INTO cartacorrecaocteitem VALUES (48, 9, 'Bairro', 'xBairro');
INSERT INTO cartacorrecaocteitem VALUES (49, 9, 'Código do Município', 'cMun');
INSERT INTO cartacorrecaocteitem VALUES (50, 9, 'Município', 'xMun');
INSERT INTO cartacorrecaocteitem VALUES (51, 9, 'CEP', 'CEP');
INSERT INTO cartacorrecaocteitem VALUES (52, 9, 'UF', 'UF');
INSERT INTO cartacorrecaocteitem VALUES (53, 10, 'Razão Social', 'xNome');
INSERT INTO cartacorrecaocteitem VALUES (54, 10, 'Telefone', 'fone');
INSERT INTO cartacorrecaocteitem VALUES (55, 10, 'E-mail', 'email');
INSERT INTO cartacorrecaocteitem VALUES (56, 11, 'Logradouro', 'xLgr');
INSERT INTO cartacorrecaocteitem VALUES (57, 11, 'Número', 'nro');
INSERT INTO cartacorrecaocteitem VALUES (58, 11, 'Complemento', 'xCpl');
INSERT INTO cartacorrecaocteitem VALUES (59, 11, 'Bairro', 'xBairro');
INSERT INTO cartacorrecaocteitem VALUES (60, 11, 'Código do Município', 'cMun');
INSERT INTO cartacorrecaocteitem VALUES (61, 11, 'Município', 'xMun');
INSERT INTO cartacorrecaocteitem VALUES (62, 11, 'CEP', 'CEP');
INSERT INTO cartacorrecaocteitem VALUES (63, 11, 'UF', 'UF');
INSERT INTO cartacorrecaocteitem VALUES (64, 12, 'Valor da Carga', 'vCarga');
INSERT INTO cartacorrecaocteitem VALUES (65, 12, 'Produto Predominante', 'proPred');
INSERT INTO cartacorrecaocteitem VALUES (66, 12, 'Outras Características', 'xOutCat');
INSERT INTO cartacorrecaocteitem VALUES (67, 13, 'Unidade de Medida', 'cUnid');
INSERT INTO cartacorrecaocteitem VALUES (68, 13, 'Tipo da Medida', 'tpMed');
INSERT INTO cartacorrecaocteitem VALUES (69, 13, 'Quantidade', 'qCarga');
INSERT INTO cartacorrecaocteitem VALUES (70, 14, 'Responsável pelo Seguro', 'respSeg');
INSERT INTO cartacorrecaocteitem VALUES (71, 14, 'Seguradora', 'xSeg');
INSERT INTO cartacorrecaocteitem VALUES (72, 14, 'Apólice', 'nApol');
INSERT INTO cartacorrecaocteitem VALUES (73, 14, 'Averbação', 'nAver');
INSERT INTO cartacorrecaocteitem VALUES (74, 15, 'RNTRC', 'RNTRC');
EXECUTE PROCEDURE catalogar_tabela (4141, 'itcartacorrecaocte', 'Item da Carta de Correção do CT-e');
EXECUTE PROCEDURE catalogar_tabela (4142, 'cartacorrecaoctegrupo', 'Grupo da Carta de Correção do CT-e');
EXECUTE PROCEDURE catalogar_tabela (4143, 'cartacorrecaocteitem', 'Campo da Carta de Correção do CT-e');

-- The cargo-insurance endorsement of a CT-e (or an MDF-e): the insurer's answer
-- with its insurance data, information lines and errors.
CREATE TABLE averbacao (
  cdempresa BIGINT NOT NULL,
  cdaverbacao INTEGER NOT NULL,
  cdcte INTEGER,
  cdmdfe INTEGER,
  cdsaida INTEGER,
  nusaida INTEGER,
  dtemissao DATE,
  hremissao TIME,
  nucte VARCHAR(44),
  numdfe VARCHAR(44),
  dsxml BLOB SUB_TYPE TEXT,
  nucnpj VARCHAR(20),
  tsemissao TIMESTAMP,
  dsarquivo VARCHAR(250),
  nudocumento VARCHAR(60),
  nucodigo INTEGER,
  dsresultado VARCHAR(250),
  nuprotocolo VARCHAR(60),
  dsstatus VARCHAR(100),
  nustdocumento VARCHAR(2),
  nuserie VARCHAR(10),
  dsfilial VARCHAR(60),
  cdtpdocumento INTEGER,
  dsinfadic VARCHAR(500),
  dtchancela DATE,
  dtaverbado DATE,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_averbacao PRIMARY KEY (cdempresa, cdaverbacao)
);
CREATE INDEX ix_averbacao_cte ON averbacao (cdempresa, cdcte);
CREATE TABLE averbacaoseguro (
  cdempresa BIGINT NOT NULL,
  cdaverbacaoseguro INTEGER NOT NULL,
  cdaverbacao INTEGER NOT NULL,
  nmaverbacao VARCHAR(60),
  nucnpjseguradora VARCHAR(20),
  nmseguradora VARCHAR(100),
  nuapolice VARCHAR(60),
  dstpmov VARCHAR(20),
  dstpddr VARCHAR(20),
  vlaverbado NUMERIC(18,4),
  nmrmaverbado VARCHAR(60),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_averbacaoseguro PRIMARY KEY (cdempresa, cdaverbacaoseguro),
  CONSTRAINT fk_averbacaoseguro_averbacao FOREIGN KEY (cdempresa, cdaverbacao)
    REFERENCES averbacao (cdempresa, cdaverbacao) ON DELETE CASCADE
);
CREATE TABLE averbacaoinformacao (
  cdempresa BIGINT NOT NULL,
  cdaverbacaoinformacao INTEGER NOT NULL,
  cdaverbacao INTEGER NOT NULL,
  nucodigo VARCHAR(20),
  dsdescricao VARCHAR(500),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_averbacaoinformacao PRIMARY KEY (cdempresa, cdaverbacaoinformacao),
  CONSTRAINT fk_averbacaoinfo_averbacao FOREIGN KEY (cdempresa, cdaverbacao)
    REFERENCES averbacao (cdempresa, cdaverbacao) ON DELETE CASCADE
);
CREATE TABLE averbacaoerro (
  cdempresa BIGINT NOT NULL,
  cdaverbacaoerro INTEGER NOT NULL,
  cdaverbacao INTEGER NOT NULL,
  nucodigo VARCHAR(20),
  dsdescricao VARCHAR(500),
  vlesperado VARCHAR(100),
  vlinformado VARCHAR(100),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_averbacaoerro PRIMARY KEY (cdempresa, cdaverbacaoerro),
  CONSTRAINT fk_averbacaoerro_averbacao FOREIGN KEY (cdempresa, cdaverbacao)
    REFERENCES averbacao (cdempresa, cdaverbacao) ON DELETE CASCADE
);
EXECUTE PROCEDURE catalogar_tabela (4144, 'averbacao', 'Averbação');
EXECUTE PROCEDURE catalogar_tabela (4145, 'averbacaoseguro', 'Seguro da Averbação');
EXECUTE PROCEDURE catalogar_tabela (4146, 'averbacaoinformacao', 'Informação da Averbação');
EXECUTE PROCEDURE catalogar_tabela (4147, 'averbacaoerro', 'Erro da Averbação');

-- The files attached to a CT-e ("Opções" > "Arquivo(s)").
CREATE TABLE ctearquivo (
  cdempresa BIGINT NOT NULL,
  cdctearquivo INTEGER NOT NULL,
  cdcte INTEGER NOT NULL,
  arquivo BLOB SUB_TYPE BINARY,
  filename VARCHAR(250),
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ctearquivo PRIMARY KEY (cdempresa, cdctearquivo)
);
ALTER TABLE ctearquivo ADD CONSTRAINT fk_ctearquivo_cte FOREIGN KEY (cdempresa, cdcte) REFERENCES cte (cdempresa, cdcte) ON DELETE CASCADE;
CREATE INDEX ix_ctearquivo_cte ON ctearquivo (cdempresa, cdcte);
EXECUTE PROCEDURE catalogar_tabela (4149, 'ctearquivo', 'Arquivo do CT-e');

/* The cargo manifest (MDF-e, model 58): one row of mdfe per trip of one
   vehicle, with its detail tables, its types and the code tables of its fields. */
-- The manifest; status in stmdfe.
CREATE TABLE mdfe (
  cdempresa BIGINT NOT NULL,
  cdmdfe INTEGER NOT NULL,
  cdserie INTEGER,
  cduf INTEGER,
  cdmdfetpemitente INTEGER,
  cdmdfemodalidade INTEGER,
  cdmdfeformaemissao INTEGER,
  cdufinicio INTEGER,
  cduffim INTEGER,
  cdunidade INTEGER,
  cdveiculo INTEGER,
  cdtpmdfe INTEGER,
  cdstmdfe INTEGER,
  cdfornecedor BIGINT,
  cdmdferespseg INTEGER,
  cdproduto INTEGER,
  cdmdfetpcarga INTEGER,
  cdmdfetpantecip INTEGER,
  cdmdfetpindpag INTEGER,
  cdcliente BIGINT,
  cdtransportadora BIGINT,
  cdmdfeipef INTEGER,
  cdbanco INTEGER,
  qtcte INTEGER DEFAULT 0 NOT NULL,
  qtnfe INTEGER DEFAULT 0 NOT NULL,
  napol VARCHAR(20),
  numdfe INTEGER,
  dtemissao DATE,
  hremissao TIME,
  nuchave VARCHAR(8),
  cdverificadorchave VARCHAR(1),
  vlcarga NUMERIC(18,4),
  nurntrc VARCHAR(8),
  cdciot VARCHAR(12),
  qtcarga DOUBLE PRECISION,
  nuprotocoloautorizacao VARCHAR(15),
  nulote INTEGER,
  dsxml BLOB SUB_TYPE TEXT,
  tsprotocoloautorizacao TIMESTAMP,
  nuchavenfe VARCHAR(44),
  nurecibonfe VARCHAR(15),
  dscancelamento VARCHAR(250),
  nuprotocolocancelamento VARCHAR(15),
  dsxmlcancel BLOB SUB_TYPE TEXT,
  nuseqevento INTEGER,
  nuprotocoloencerramento VARCHAR(15),
  dsxmlencerramento BLOB SUB_TYPE TEXT,
  dtencerramento DATE,
  dsobservacao BLOB SUB_TYPE TEXT,
  cdmdfetptransp INTEGER,
  nucnpjcpf VARCHAR(20),
  nucepcarrega VARCHAR(9),
  nucepdescarrega VARCHAR(9),
  nuplaca VARCHAR(8),
  cmdf INTEGER,
  nuchavenfeauxiliar VARCHAR(44),
  vvaleped NUMERIC(18,4),
  vcontrato NUMERIC(18,4),
  vadiant NUMERIC(18,4),
  nuagencia VARCHAR(10),
  nucnpj VARCHAR(20),
  pix VARCHAR(100),
  indantecipaadiant VARCHAR(1),
  indaltodesemp VARCHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_mdfe PRIMARY KEY (cdempresa, cdmdfe)
);
CREATE UNIQUE INDEX ix_mdfe_numero ON mdfe (cdempresa, cdserie, numdfe);
CREATE INDEX ix_mdfe_veiculo ON mdfe (cdempresa, cdveiculo, cdstmdfe);
CREATE INDEX ix_mdfe_status ON mdfe (cdempresa, cdstmdfe, dtemissao);
-- The MDF-e types: the defaults of a new manifest.
CREATE TABLE tpmdfe (
  cdempresa BIGINT NOT NULL,
  cdtpmdfe INTEGER NOT NULL,
  cdveiculo INTEGER,
  cduf INTEGER,
  cdserie INTEGER,
  cdmdfetpemitente INTEGER,
  cdmdfemodalidade INTEGER,
  cdmdfeformaemissao INTEGER,
  cdunidade INTEGER,
  nmtpmdfe VARCHAR(100),
  bocdciotobrigatorio CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpmdfe PRIMARY KEY (cdempresa, cdtpmdfe)
);
-- A loading municipality.
CREATE TABLE mdfecarregamento (
  cdempresa BIGINT NOT NULL,
  cdmdfe INTEGER NOT NULL,
  cdmunicipio INTEGER NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_mdfecarregamento PRIMARY KEY (cdempresa, cdmdfe, cdmunicipio)
);
-- An unloading municipality with the documents unloaded there.
CREATE TABLE mdfedescarregamento (
  cdempresa BIGINT NOT NULL,
  cdmdfe INTEGER NOT NULL,
  cdmunicipio INTEGER NOT NULL,
  qtcte INTEGER DEFAULT 0 NOT NULL,
  qtnfe INTEGER DEFAULT 0 NOT NULL,
  vlcarga NUMERIC(18,4),
  qtcarga DOUBLE PRECISION,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_mdfedescarregamento PRIMARY KEY (cdempresa, cdmdfe, cdmunicipio)
);
-- An NF-e unloaded in a municipality.
CREATE TABLE mdfenfe (
  cdempresa BIGINT NOT NULL,
  cdmdfenfe INTEGER NOT NULL,
  cdmdfe INTEGER,
  cdmunicipio INTEGER,
  cdsaida INTEGER,
  nusaida INTEGER,
  nuchavenfe VARCHAR(44),
  indreentrega VARCHAR(1),
  vlcarga NUMERIC(18,4),
  qtcarga DOUBLE PRECISION,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_mdfenfe PRIMARY KEY (cdempresa, cdmdfenfe)
);
CREATE INDEX ix_mdfenfe_mdfe ON mdfenfe (cdempresa, cdmdfe);
-- A transport unit of a CT-e of a manifest.
CREATE TABLE mdfeinfunidtranspcte (
  cdempresa BIGINT NOT NULL,
  cdmdfeinfunidtranspcte INTEGER NOT NULL,
  cdtpunidtransp INTEGER NOT NULL,
  cdmunicipio INTEGER NOT NULL,
  cdmdfe INTEGER NOT NULL,
  cdcte INTEGER NOT NULL,
  idunidtransp VARCHAR(20) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_mdfeinfunidtranspcte PRIMARY KEY (cdempresa, cdmdfeinfunidtranspcte)
);
CREATE INDEX ix_mdfeinfunidtranspcte_mdfe ON mdfeinfunidtranspcte (cdempresa, cdmdfe);
-- A seal of a transport unit.
CREATE TABLE mdfelacunidtranspcte (
  cdempresa BIGINT NOT NULL,
  cdmdfelacunidtranspcte INTEGER NOT NULL,
  nlacre VARCHAR(20),
  cdmdfeinfunidtranspcte INTEGER NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_mdfelacunidtranspcte PRIMARY KEY (cdempresa, cdmdfelacunidtranspcte)
);
-- A cargo unit inside a transport unit.
CREATE TABLE mdfeinfunidcargacte (
  cdempresa BIGINT NOT NULL,
  cdinfunidcargacte INTEGER NOT NULL,
  cdmdfe INTEGER NOT NULL,
  cdcte INTEGER NOT NULL,
  cdmunicipio INTEGER NOT NULL,
  cdtpunidcarga INTEGER NOT NULL,
  cdmdfeinfunidtranspcte INTEGER NOT NULL,
  idunidcarga VARCHAR(20),
  qtdrat DOUBLE PRECISION,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_mdfeinfunidcargacte PRIMARY KEY (cdempresa, cdinfunidcargacte)
);
CREATE INDEX ix_mdfeinfunidcargacte_mdfe ON mdfeinfunidcargacte (cdempresa, cdmdfe);
-- A seal of a cargo unit.
CREATE TABLE mdfelacunidcargacte (
  cdempresa BIGINT NOT NULL,
  cdmdfelacunidcargacte INTEGER NOT NULL,
  nlacre VARCHAR(20),
  cdinfunidcargacte INTEGER NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_mdfelacunidcargacte PRIMARY KEY (cdempresa, cdmdfelacunidcargacte)
);
-- A state crossed on the route.
CREATE TABLE mdfeufpercurso (
  cdempresa BIGINT NOT NULL,
  cdmdfeufpercurso INTEGER NOT NULL,
  cdmdfe INTEGER,
  cduf INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_mdfeufpercurso PRIMARY KEY (cdempresa, cdmdfeufpercurso)
);
CREATE INDEX ix_mdfeufpercurso_mdfe ON mdfeufpercurso (cdempresa, cdmdfe);
-- A municipality of the route.
CREATE TABLE mdfemunicipiopercurso (
  cdempresa BIGINT NOT NULL,
  cdmdfe INTEGER NOT NULL,
  cdmunicipio INTEGER NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_mdfemunicipiopercurso PRIMARY KEY (cdempresa, cdmdfe, cdmunicipio)
);
-- A trailer pulled by the traction vehicle.
CREATE TABLE mdfeveiculo (
  cdempresa BIGINT NOT NULL,
  cdmdfe INTEGER NOT NULL,
  cdveiculo INTEGER NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_mdfeveiculo PRIMARY KEY (cdempresa, cdmdfe, cdveiculo)
);
-- A driver (a carrier record of a natural person).
CREATE TABLE mdfetransportadora (
  cdempresa BIGINT NOT NULL,
  cdmdfe INTEGER NOT NULL,
  cdtransportadora BIGINT NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_mdfetransportadora PRIMARY KEY (cdempresa, cdmdfe, cdtransportadora)
);
-- A seal of the manifest.
CREATE TABLE mdfelacre (
  cdempresa BIGINT NOT NULL,
  cdmdfelacre INTEGER NOT NULL,
  cdmdfe INTEGER,
  nulacre VARCHAR(20),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_mdfelacre PRIMARY KEY (cdempresa, cdmdfelacre)
);
CREATE INDEX ix_mdfelacre_mdfe ON mdfelacre (cdempresa, cdmdfe);
-- A toll voucher.
CREATE TABLE mdfepedagio (
  cdempresa BIGINT NOT NULL,
  cdmdfepedagio INTEGER NOT NULL,
  cdmdfe INTEGER,
  cdfornecedor BIGINT,
  cdresponsavel BIGINT,
  cdtpvaleped INTEGER,
  nucomprovante VARCHAR(20),
  vvaleped NUMERIC(18,4),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_mdfepedagio PRIMARY KEY (cdempresa, cdmdfepedagio)
);
CREATE INDEX ix_mdfepedagio_mdfe ON mdfepedagio (cdempresa, cdmdfe);
-- A CNPJ or CPF authorised to download the XML.
CREATE TABLE mdfeautxml (
  cdempresa BIGINT NOT NULL,
  cdmdfeautxml INTEGER NOT NULL,
  cdmdfe INTEGER NOT NULL,
  nucnpjcpf VARCHAR(20) NOT NULL,
  bomanual CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_mdfeautxml PRIMARY KEY (cdempresa, cdmdfeautxml)
);
CREATE INDEX ix_mdfeautxml_mdfe ON mdfeautxml (cdempresa, cdmdfe);
-- An insurance endorsement number.
CREATE TABLE mdfeaverbacao (
  cdempresa BIGINT NOT NULL,
  cdmdfeaverbacao INTEGER NOT NULL,
  cdmdfe INTEGER,
  naver VARCHAR(40) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_mdfeaverbacao PRIMARY KEY (cdempresa, cdmdfeaverbacao)
);
CREATE INDEX ix_mdfeaverbacao_mdfe ON mdfeaverbacao (cdempresa, cdmdfe);
-- A component of the freight contract's payment.
CREATE TABLE mdfecomp (
  cdempresa BIGINT NOT NULL,
  cdmdfecomp INTEGER NOT NULL,
  cdmdfeinfpag INTEGER NOT NULL,
  cdmdfetpcomp INTEGER,
  cdmdfe INTEGER,
  vcomp NUMERIC(18,4),
  xcomp VARCHAR(100),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_mdfecomp PRIMARY KEY (cdempresa, cdmdfecomp)
);
CREATE INDEX ix_mdfecomp_mdfe ON mdfecomp (cdempresa, cdmdfe);
-- An instalment of the freight contract.
CREATE TABLE mdfeinfprazo (
  cdempresa BIGINT NOT NULL,
  cdmdfeinfprazo INTEGER NOT NULL,
  cdmdfeinfpag INTEGER NOT NULL,
  cdmdfe INTEGER,
  nparcela INTEGER,
  dvenc DATE,
  vparcela NUMERIC(18,4),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_mdfeinfprazo PRIMARY KEY (cdempresa, cdmdfeinfprazo)
);
CREATE INDEX ix_mdfeinfprazo_mdfe ON mdfeinfprazo (cdempresa, cdmdfe);
CREATE INDEX ix_mdfenfe_chave ON mdfenfe (cdempresa, nuchavenfe);
-- The CT-e rows of a manifest by their unloading municipality.
ALTER TABLE mdfecte ADD cdmunicipio INTEGER;
ALTER TABLE mdfecte ADD nucte INTEGER DEFAULT 0 NOT NULL;
ALTER TABLE mdfecte ADD vlcarga NUMERIC(18,4);
ALTER TABLE mdfecte ADD qtcarga DOUBLE PRECISION;
ALTER TABLE mdfecte ADD indreentrega VARCHAR(1);
CREATE UNIQUE INDEX ix_mdfecte_municipio ON mdfecte (cdempresa, cdmdfe, cdmunicipio, cdcte);
-- The status of a manifest: 1 not sent (new), 99 sent without an answer,
-- 2 authorised, 3 cancelled, 4 closed. Only a manifest not sent is edited or deleted.
CREATE TABLE stmdfe (
  cdstmdfe INTEGER NOT NULL,
  nmstmdfe VARCHAR(100),
  bonovo CHAR(1),
  boalterar CHAR(1),
  boexcluir CHAR(1),
  nucor INTEGER,
  CONSTRAINT pk_stmdfe PRIMARY KEY (cdstmdfe)
);
INSERT INTO stmdfe VALUES (1, 'Não Enviado', 'S', 'S', 'S', 0);
INSERT INTO stmdfe VALUES (2, 'Autorizado', 'N', 'N', 'N', 32768);
INSERT INTO stmdfe VALUES (3, 'Cancelado', 'N', 'N', 'N', 255);
INSERT INTO stmdfe VALUES (4, 'Encerrado', 'N', 'N', 'N', 8421504);
INSERT INTO stmdfe VALUES (99, 'Enviado sem Retorno', 'N', 'N', 'N', 33023);
CREATE TABLE mdfetpemitente (
  cdmdfetpemitente INTEGER NOT NULL,
  nmmdfetpemitente VARCHAR(100),
  CONSTRAINT pk_mdfetpemitente PRIMARY KEY (cdmdfetpemitente)
);
INSERT INTO mdfetpemitente VALUES (1, 'Prestador de serviço de transporte');
INSERT INTO mdfetpemitente VALUES (2, 'Transportador de carga própria');
INSERT INTO mdfetpemitente VALUES (3, 'Prestador de serviço de transporte com CT-e globalizado');
CREATE TABLE mdfemodalidade (
  cdmdfemodalidade INTEGER NOT NULL,
  nmmdfemodalidade VARCHAR(100),
  CONSTRAINT pk_mdfemodalidade PRIMARY KEY (cdmdfemodalidade)
);
INSERT INTO mdfemodalidade VALUES (1, 'Rodoviário');
INSERT INTO mdfemodalidade VALUES (2, 'Aéreo');
INSERT INTO mdfemodalidade VALUES (3, 'Aquaviário');
INSERT INTO mdfemodalidade VALUES (4, 'Ferroviário');
CREATE TABLE mdfeformaemissao (
  cdmdfeformaemissao INTEGER NOT NULL,
  nmmdfeformaemissao VARCHAR(100),
  CONSTRAINT pk_mdfeformaemissao PRIMARY KEY (cdmdfeformaemissao)
);
INSERT INTO mdfeformaemissao VALUES (1, 'Normal');
INSERT INTO mdfeformaemissao VALUES (2, 'Contingência');
CREATE TABLE mdferespseg (
  cdmdferespseg INTEGER NOT NULL,
  nmmdferespseg VARCHAR(100),
  CONSTRAINT pk_mdferespseg PRIMARY KEY (cdmdferespseg)
);
INSERT INTO mdferespseg VALUES (1, 'Emitente do MDF-e');
INSERT INTO mdferespseg VALUES (2, 'Responsável pela contratação do serviço de transporte');
CREATE TABLE mdfetptransp (
  cdmdfetptransp INTEGER NOT NULL,
  nmmdfetptransp VARCHAR(100),
  CONSTRAINT pk_mdfetptransp PRIMARY KEY (cdmdfetptransp)
);
INSERT INTO mdfetptransp VALUES (1, 'ETC');
INSERT INTO mdfetptransp VALUES (2, 'TAC');
INSERT INTO mdfetptransp VALUES (3, 'CTC');
CREATE TABLE mdfetpcarga (
  cdmdfetpcarga INTEGER NOT NULL,
  nmmdfetpcarga VARCHAR(100),
  CONSTRAINT pk_mdfetpcarga PRIMARY KEY (cdmdfetpcarga)
);
INSERT INTO mdfetpcarga VALUES (1, 'Granel sólido');
INSERT INTO mdfetpcarga VALUES (2, 'Granel líquido');
INSERT INTO mdfetpcarga VALUES (3, 'Frigorificada');
INSERT INTO mdfetpcarga VALUES (4, 'Conteinerizada');
INSERT INTO mdfetpcarga VALUES (5, 'Carga geral');
INSERT INTO mdfetpcarga VALUES (6, 'Neogranel');
INSERT INTO mdfetpcarga VALUES (7, 'Perigosa (granel sólido)');
INSERT INTO mdfetpcarga VALUES (8, 'Perigosa (granel líquido)');
INSERT INTO mdfetpcarga VALUES (9, 'Perigosa (carga frigorificada)');
INSERT INTO mdfetpcarga VALUES (10, 'Perigosa (conteinerizada)');
INSERT INTO mdfetpcarga VALUES (11, 'Perigosa (carga geral)');
INSERT INTO mdfetpcarga VALUES (12, 'Granel pressurizada');
CREATE TABLE mdfetpantecip (
  cdmdfetpantecip INTEGER NOT NULL,
  nmmdfetpantecip VARCHAR(100),
  CONSTRAINT pk_mdfetpantecip PRIMARY KEY (cdmdfetpantecip)
);
INSERT INTO mdfetpantecip VALUES (1, 'Nenhum');
INSERT INTO mdfetpantecip VALUES (2, 'Não permite antecipar');
INSERT INTO mdfetpantecip VALUES (3, 'Permite antecipar as parcelas');
INSERT INTO mdfetpantecip VALUES (4, 'Permite antecipar com confirmação');
CREATE TABLE mdfetpindpag (
  cdmdfetpindpag INTEGER NOT NULL,
  nmmdfetpindpag VARCHAR(100),
  CONSTRAINT pk_mdfetpindpag PRIMARY KEY (cdmdfetpindpag)
);
INSERT INTO mdfetpindpag VALUES (1, 'Pagamento à vista');
INSERT INTO mdfetpindpag VALUES (2, 'Pagamento a prazo');
CREATE TABLE mdfetpcomp (
  cdmdfetpcomp INTEGER NOT NULL,
  nmmdfetpcomp VARCHAR(100),
  CONSTRAINT pk_mdfetpcomp PRIMARY KEY (cdmdfetpcomp)
);
INSERT INTO mdfetpcomp VALUES (1, 'Vale pedágio');
INSERT INTO mdfetpcomp VALUES (2, 'Impostos, taxas e contribuições');
INSERT INTO mdfetpcomp VALUES (3, 'Despesas');
INSERT INTO mdfetpcomp VALUES (4, 'Frete');
INSERT INTO mdfetpcomp VALUES (5, 'Outros');
CREATE TABLE tpvaleped (
  cdtpvaleped INTEGER NOT NULL,
  nmtpvaleped VARCHAR(100),
  CONSTRAINT pk_tpvaleped PRIMARY KEY (cdtpvaleped)
);
INSERT INTO tpvaleped VALUES (1, 'TAG');
INSERT INTO tpvaleped VALUES (2, 'Cupom');
INSERT INTO tpvaleped VALUES (3, 'Cartão');
INSERT INTO tpvaleped VALUES (4, 'Leitura de placa');
-- The electronic freight-payment institutions (IPEF) by their CNPJ.
CREATE TABLE mdfeipef (
  cdmdfeipef INTEGER NOT NULL,
  nmmdfeipef VARCHAR(100),
  nucnpj VARCHAR(20),
  CONSTRAINT pk_mdfeipef PRIMARY KEY (cdmdfeipef)
);

EXECUTE PROCEDURE catalogar_tabela (4040, 'mdfe', 'MDF-e');
EXECUTE PROCEDURE catalogar_tabela (4041, 'tpmdfe', 'Tipo MDFE');
EXECUTE PROCEDURE catalogar_tabela (4042, 'stmdfe', 'Status MDF-e');
EXECUTE PROCEDURE catalogar_tabela (4043, 'mdfecarregamento', 'Carregamento do MDF-e');
EXECUTE PROCEDURE catalogar_tabela (4044, 'mdfedescarregamento', 'Descarregamento do MDF-e');
EXECUTE PROCEDURE catalogar_tabela (4045, 'mdfenfe', 'NF-e do MDF-e');
EXECUTE PROCEDURE catalogar_tabela (4046, 'mdfeinfunidtranspcte', 'Unidade de Transporte do CT-e do MDF-e');
EXECUTE PROCEDURE catalogar_tabela (4047, 'mdfelacunidtranspcte', 'Lacre da Unidade de Transporte');
EXECUTE PROCEDURE catalogar_tabela (4048, 'mdfeinfunidcargacte', 'Unidade de Carga do CT-e do MDF-e');
EXECUTE PROCEDURE catalogar_tabela (4049, 'mdfelacunidcargacte', 'Lacre da Unidade de Carga');
EXECUTE PROCEDURE catalogar_tabela (4050, 'mdfeufpercurso', 'UF do Percurso do MDF-e');
EXECUTE PROCEDURE catalogar_tabela (4051, 'mdfemunicipiopercurso', 'Município do Percurso do MDF-e');
EXECUTE PROCEDURE catalogar_tabela (4052, 'mdfeveiculo', 'Reboque do MDF-e');
EXECUTE PROCEDURE catalogar_tabela (4053, 'mdfetransportadora', 'Condutor do MDF-e');
EXECUTE PROCEDURE catalogar_tabela (4054, 'mdfelacre', 'Lacre do MDF-e');
EXECUTE PROCEDURE catalogar_tabela (4055, 'mdfepedagio', 'Vale Pedágio do MDF-e');
EXECUTE PROCEDURE catalogar_tabela (4056, 'mdfeautxml', 'Autorização XML do MDF-e');
EXECUTE PROCEDURE catalogar_tabela (4057, 'mdfeaverbacao', 'Averbação do MDF-e');
EXECUTE PROCEDURE catalogar_tabela (4058, 'mdfecomp', 'Componente de Pagamento do MDF-e');
EXECUTE PROCEDURE catalogar_tabela (4059, 'mdfeinfprazo', 'Prazo de Pagamento do MDF-e');
EXECUTE PROCEDURE catalogar_tabela (4060, 'mdfetpemitente', 'Tipo de Emitente do MDF-e');
EXECUTE PROCEDURE catalogar_tabela (4061, 'mdfemodalidade', 'Modalidade do MDF-e');
EXECUTE PROCEDURE catalogar_tabela (4062, 'mdfeformaemissao', 'Forma de Emissão do MDF-e');
EXECUTE PROCEDURE catalogar_tabela (4063, 'mdferespseg', 'Responsável pelo Seguro do MDF-e');
EXECUTE PROCEDURE catalogar_tabela (4064, 'mdfetptransp', 'Tipo de Transportador do MDF-e');
EXECUTE PROCEDURE catalogar_tabela (4065, 'mdfetpcarga', 'Tipo de Carga do MDF-e');
EXECUTE PROCEDURE catalogar_tabela (4066, 'mdfetpantecip', 'Tipo de Antecipação do MDF-e');
EXECUTE PROCEDURE catalogar_tabela (4067, 'mdfetpindpag', 'Indicador de Pagamento do MDF-e');
EXECUTE PROCEDURE catalogar_tabela (4068, 'mdfetpcomp', 'Tipo de Componente do MDF-e');
EXECUTE PROCEDURE catalogar_tabela (4069, 'tpvaleped', 'Tipo de Vale Pedágio');
EXECUTE PROCEDURE catalogar_tabela (4070, 'mdfeipef', 'Instituição de Pagamento Eletrônico de Frete');
EXECUTE PROCEDURE catalogar_campo ('cdmdfe', 'MDF-e');
EXECUTE PROCEDURE catalogar_campo ('numdfe', 'Nº MDFE');
EXECUTE PROCEDURE catalogar_campo ('cdstmdfe', 'Status');
EXECUTE PROCEDURE catalogar_campo ('nmstmdfe', 'Status');
EXECUTE PROCEDURE catalogar_campo ('cdtpmdfe', 'Tipo MDFE');
EXECUTE PROCEDURE catalogar_campo ('nmtpmdfe', 'Nome');
EXECUTE PROCEDURE catalogar_campo ('cdufinicio', 'UF Carregamento');
EXECUTE PROCEDURE catalogar_campo ('cduffim', 'UF Descarregamento');
EXECUTE PROCEDURE catalogar_campo ('vcontrato', 'Valor do Contrato');
EXECUTE PROCEDURE catalogar_campo ('vadiant', 'Valor do Adiantamento');
EXECUTE PROCEDURE catalogar_campo ('vparcela', 'Valor Parcela');
EXECUTE PROCEDURE catalogar_campo ('nparcela', 'Nº Parcela');
EXECUTE PROCEDURE catalogar_campo ('dvenc', 'Data Vencimento');
EXECUTE PROCEDURE catalogar_campo ('vcomp', 'Valor');
EXECUTE PROCEDURE catalogar_campo ('xcomp', 'Comprovante');
EXECUTE PROCEDURE catalogar_campo ('nulacre', 'Número Lacre');
EXECUTE PROCEDURE catalogar_campo ('naver', 'Nº Averbação');
EXECUTE PROCEDURE catalogar_campo ('vvaleped', 'Valor');
EXECUTE PROCEDURE catalogar_campo ('nucomprovante', 'Comprovante');
EXECUTE PROCEDURE catalogar_campo ('cdmdfetpemitente', 'Tipo Emitente');
EXECUTE PROCEDURE catalogar_campo ('cdmdfemodalidade', 'Modalidade');
EXECUTE PROCEDURE catalogar_campo ('cdmdfeformaemissao', 'Forma Emissão');
EXECUTE PROCEDURE catalogar_campo ('cdmdfetptransp', 'Tipo Transportador');
EXECUTE PROCEDURE catalogar_campo ('cdciot', 'CIOT');
EXECUTE PROCEDURE catalogar_campo ('napol', 'Apolice');
EXECUTE PROCEDURE catalogar_campo ('cdmdferespseg', 'Responsável pelo Seguro');
EXECUTE PROCEDURE catalogar_campo ('nucnpjcpf', 'CNPJ/CPF do Responsável');
EXECUTE PROCEDURE catalogar_campo ('cdmdfetpcarga', 'Tipo de Carga');
EXECUTE PROCEDURE catalogar_campo ('nucepcarrega', 'CEP carregamento');
EXECUTE PROCEDURE catalogar_campo ('nucepdescarrega', 'CEP descarregamento');
EXECUTE PROCEDURE catalogar_campo ('nuchavenfeauxiliar', 'Chave Auxiliar');
EXECUTE PROCEDURE catalogar_campo ('cmdf', 'Código Numérico');
EXECUTE PROCEDURE catalogar_campo ('indreentrega', 'Indicador Reentrega');
EXECUTE PROCEDURE catalogar_campo ('qtcte', 'Qt CTE');
EXECUTE PROCEDURE catalogar_campo ('qtnfe', 'Qt NFE');
EXECUTE PROCEDURE catalogar_campo ('vlcarga', 'Valor Carga');
EXECUTE PROCEDURE catalogar_campo ('qtcarga', 'Carga');
EXECUTE PROCEDURE catalogar_campo ('bocdciotobrigatorio', 'CIOT Obrigatório');
/* The MDF-e type's series is picked by its name in the type table, from the
   list of the company's series (lookup editor, property 5, over the series
   table, property 7, wide enough for the names, property 4). */
INSERT INTO tabelacampopropriedade (cdtabelacampopropriedade, cdtabela, cdcampo, cdpropriedadecampo,
    vlpropriedadecampo)
  SELECT (SELECT COALESCE(MAX(cdtabelacampopropriedade), 0) + 1 FROM tabelacampopropriedade), 4041, cdcampo, 5,
    'TcxLookupComboBoxProperties' FROM campo WHERE nmcampo = 'CDSERIE';
INSERT INTO tabelacampopropriedade (cdtabelacampopropriedade, cdtabela, cdcampo, cdpropriedadecampo,
    vlpropriedadecampo)
  SELECT (SELECT COALESCE(MAX(cdtabelacampopropriedade), 0) + 1 FROM tabelacampopropriedade), 4041, cdcampo, 7,
    '860' FROM campo WHERE nmcampo = 'CDSERIE';
INSERT INTO tabelacampopropriedade (cdtabelacampopropriedade, cdtabela, cdcampo, cdpropriedadecampo,
    vlpropriedadecampo)
  SELECT (SELECT COALESCE(MAX(cdtabelacampopropriedade), 0) + 1 FROM tabelacampopropriedade), 4041, cdcampo, 4,
    '160' FROM campo WHERE nmcampo = 'CDSERIE';

/* The CIOT freight-payment operations of the company with hired transporters:
   the operation with its trips, the documents of each trip, the payments and the
   instalments; their codes come from shared generators. */
-- The operation; status in stciotdoc, the operator's CIOT code in cdretorno. The
-- request of the registration as it went (dsxmlenvio, without its credentials) is
-- kept from before the send, in status 99 while its outcome is not known; each
-- answer of the operator is kept beside what it changed.
CREATE TABLE ciotdoc (
  cdempresa BIGINT NOT NULL,
  cdciotdoc INTEGER NOT NULL,
  dtemissao DATE,
  dtinicioviagem DATE,
  dtfimviagem DATE,
  cdveiculo INTEGER,
  nuplaca VARCHAR(8),
  cdtransportadora BIGINT,
  cdmotorista BIGINT,
  cdproprietario BIGINT,
  cdtomador BIGINT,
  cdconsignatario BIGINT,
  cddestinatario BIGINT,
  cdsubcontratante BIGINT,
  cdcontratante BIGINT,
  cdstciotdoc INTEGER,
  cdtpviagemciot INTEGER,
  cdtppagtociot INTEGER,
  cdtpembalagemciot INTEGER,
  cdtpentregadocumentacaociot INTEGER,
  cdtpcargaciot INTEGER,
  bobloquearnaoequiparado CHAR(1),
  boaltodesempenho CHAR(1),
  bodestinacaocomercial CHAR(1),
  bofreteretorno CHAR(1),
  cdncm INTEGER,
  qtpesocarga DOUBLE PRECISION,
  vlirrf NUMERIC(18,4),
  vlsestsenat NUMERIC(18,4),
  vlinss NUMERIC(18,4),
  vlissqn NUMERIC(18,4),
  vloutrosimpostos NUMERIC(18,4),
  dsimpostos VARCHAR(100),
  qtsaque INTEGER,
  vlsaque NUMERIC(18,4),
  qttransferencia INTEGER,
  vltransferencia NUMERIC(18,4),
  vlfrete NUMERIC(18,4),
  nuciotoperacaoprincipal VARCHAR(10),
  dsobservacoesaotransportador VARCHAR(255),
  dsobservacoesaocredenciado VARCHAR(255),
  nucepretorno VARCHAR(9),
  qtdistanciaretorno INTEGER,
  cdretorno VARCHAR(20),
  cdprotocolo VARCHAR(40),
  cdmdfe INTEGER,
  numdfe INTEGER,
  dsxmlenvio BLOB SUB_TYPE TEXT,
  dsxmlretorno BLOB SUB_TYPE TEXT,
  cdprotocolocancelamento VARCHAR(40),
  dsxmlcancelamento BLOB SUB_TYPE TEXT,
  cdprotocoloencerramento VARCHAR(40),
  dsxmlencerramento BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ciotdoc PRIMARY KEY (cdempresa, cdciotdoc)
);
-- A trip of an operation. nustenvio: '99' sent and its outcome not known, '00'
-- taken by the operator (alone, with its request and answer, or within the
-- registration of the operation).
CREATE TABLE ciotviagem (
  cdempresa BIGINT NOT NULL,
  cdciotviagem INTEGER NOT NULL,
  cdciotdoc INTEGER,
  cdtpciotviagem INTEGER,
  cdtppagtoviagem INTEGER,
  cdmunicipioorigem INTEGER,
  cdmunicipiodestino INTEGER,
  nuceporigem VARCHAR(9),
  nucepdestino VARCHAR(9),
  qtdistancia INTEGER,
  vloperacao NUMERIC(18,4),
  vlviagem NUMERIC(18,4),
  vladiantamento NUMERIC(18,4),
  vlquitacao NUMERIC(18,4),
  vlcombustivel NUMERIC(18,4),
  vlpedagio NUMERIC(18,4),
  vlseguro NUMERIC(18,4),
  vlcredito NUMERIC(18,4),
  dsjustificativacredito VARCHAR(100),
  vldebito NUMERIC(18,4),
  dsjustificativadebito VARCHAR(100),
  nustenvio VARCHAR(2),
  dsxmlenvio BLOB SUB_TYPE TEXT,
  dsxmlretorno BLOB SUB_TYPE TEXT,
  cdprotocolo VARCHAR(40),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ciotviagem PRIMARY KEY (cdempresa, cdciotviagem)
);
CREATE INDEX ix_ciotviagem_ciotdoc ON ciotviagem (cdempresa, cdciotdoc);
-- A goods document carried on a trip.
CREATE TABLE ciotnota (
  cdempresa BIGINT NOT NULL,
  cdciotnota INTEGER NOT NULL,
  cdciotviagem INTEGER,
  cdtpdocpamcard INTEGER,
  nunota INTEGER,
  nuserie INTEGER,
  dtemissao DATE,
  cdremetente BIGINT,
  nuncmciot VARCHAR(4),
  dsmercadoria VARCHAR(100),
  cdciotunidade INTEGER,
  cdciottpcalculo INTEGER,
  vltotal NUMERIC(18,4),
  vlmercadoria NUMERIC(18,4),
  vlfrete NUMERIC(18,4),
  qtembarque DOUBLE PRECISION,
  cdciottpperda INTEGER,
  vlperda NUMERIC(18,4),
  cdciottpdiferencafrete INTEGER,
  cdciotbasediferencafrete INTEGER,
  cdciottpdiferencafretetolera INTEGER,
  qtdiferencafretetolerante DOUBLE PRECISION,
  cdciottpmargemganho INTEGER,
  qtmargemganho DOUBLE PRECISION,
  cdciottpmargemperda INTEGER,
  qtmargemperda DOUBLE PRECISION,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ciotnota PRIMARY KEY (cdempresa, cdciotnota)
);
CREATE INDEX ix_ciotnota_viagem ON ciotnota (cdempresa, cdciotviagem);
-- A payment to the transporter; nustenvio as the trip's: a payment taken is never
-- sent again.
CREATE TABLE ciotpagto (
  cdempresa BIGINT NOT NULL,
  cdciotpagto INTEGER NOT NULL,
  cdciotdoc INTEGER,
  cdtppagtociot INTEGER,
  cdtpcategoriaciot INTEGER,
  cdtpcontaciot INTEGER,
  cdbanco INTEGER,
  nuagencia VARCHAR(10),
  nuconta VARCHAR(10),
  dtliberacao DATE,
  vlpagto NUMERIC(18,4),
  nudocumento VARCHAR(20),
  dsinfadicional VARCHAR(100),
  nucnpj VARCHAR(20),
  nustenvio VARCHAR(2),
  dsxmlenvio BLOB SUB_TYPE TEXT,
  dsxmlretorno BLOB SUB_TYPE TEXT,
  cdprotocolo VARCHAR(40),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ciotpagto PRIMARY KEY (cdempresa, cdciotpagto)
);
CREATE INDEX ix_ciotpagto_ciotdoc ON ciotpagto (cdempresa, cdciotdoc);
-- An instalment of an operation.
CREATE TABLE ciotparcela (
  cdempresa BIGINT NOT NULL,
  cdciotparcela INTEGER NOT NULL,
  cdciotdoc INTEGER,
  cdtpefetivacaociot INTEGER NOT NULL,
  cdtpfavorecidociot INTEGER NOT NULL,
  cdstciotparcela INTEGER,
  cdtpsubciot INTEGER,
  dtemissao DATE,
  nucliente INTEGER,
  vlparcela NUMERIC(18,4),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ciotparcela PRIMARY KEY (cdempresa, cdciotparcela)
);
CREATE INDEX ix_ciotparcela_ciotdoc ON ciotparcela (cdempresa, cdciotdoc);
CREATE SEQUENCE cdciotdoc_gen;
CREATE SEQUENCE cdciotviagem_gen;
CREATE SEQUENCE cdciotnota_gen;
CREATE SEQUENCE cdciotpagto_gen;
CREATE SEQUENCE cdciotparcela_gen;
-- The status of an operation: 1 typed (new), 2 registered at the operator,
-- 3 cancelled, 4 closed, 99 sent and its outcome not known ("Consultar" asks the
-- operator). Only a typed operation is edited or deleted.
CREATE TABLE stciotdoc (
  cdstciotdoc INTEGER NOT NULL,
  nmstciotdoc VARCHAR(100),
  bonovo CHAR(1),
  boalterar CHAR(1),
  boexcluir CHAR(1),
  nucor INTEGER,
  CONSTRAINT pk_stciotdoc PRIMARY KEY (cdstciotdoc)
);
INSERT INTO stciotdoc VALUES (1, 'Digitado', 'S', 'S', 'S', 0);
INSERT INTO stciotdoc VALUES (2, 'Registrado', 'N', 'N', 'N', 32768);
INSERT INTO stciotdoc VALUES (3, 'Cancelado', 'N', 'N', 'N', 255);
INSERT INTO stciotdoc VALUES (4, 'Encerrado', 'N', 'N', 'N', 8421504);
INSERT INTO stciotdoc VALUES (99, 'Enviado', 'N', 'N', 'N', 33023);
CREATE TABLE tpviagemciot (
  cdtpviagemciot INTEGER NOT NULL,
  nmtpviagemciot VARCHAR(100),
  CONSTRAINT pk_tpviagemciot PRIMARY KEY (cdtpviagemciot)
);
INSERT INTO tpviagemciot VALUES (1, 'Indefinido');
INSERT INTO tpviagemciot VALUES (2, 'Padrão');
INSERT INTO tpviagemciot VALUES (3, 'TAC Agregado');
INSERT INTO tpviagemciot VALUES (4, 'Frota');
CREATE TABLE tppagtociot (
  cdtppagtociot INTEGER NOT NULL,
  nmtppagtociot VARCHAR(100),
  CONSTRAINT pk_tppagtociot PRIMARY KEY (cdtppagtociot)
);
INSERT INTO tppagtociot VALUES (1, 'Transferência Bancária');
INSERT INTO tppagtociot VALUES (2, 'eFrete');
INSERT INTO tppagtociot VALUES (3, 'Parceiro');
INSERT INTO tppagtociot VALUES (4, 'Outros');
INSERT INTO tppagtociot VALUES (5, 'Depósito Agendado');
CREATE TABLE tppagtoviagem (
  cdtppagtoviagem INTEGER NOT NULL,
  nmtppagtoviagem VARCHAR(100),
  CONSTRAINT pk_tppagtoviagem PRIMARY KEY (cdtppagtoviagem)
);
INSERT INTO tppagtoviagem VALUES (1, 'Transferência Bancária');
INSERT INTO tppagtoviagem VALUES (2, 'eFrete');
INSERT INTO tppagtoviagem VALUES (3, 'Parceiro');
INSERT INTO tppagtoviagem VALUES (4, 'Outros');
INSERT INTO tppagtoviagem VALUES (5, 'Depósito Agendado');
CREATE TABLE tpciotviagem (
  cdtpciotviagem INTEGER NOT NULL,
  nmtpciotviagem VARCHAR(100),
  CONSTRAINT pk_tpciotviagem PRIMARY KEY (cdtpciotviagem)
);
INSERT INTO tpciotviagem VALUES (1, 'Padrão');
INSERT INTO tpciotviagem VALUES (2, 'Fracionado');
CREATE TABLE tpembalagemciot (
  cdtpembalagemciot INTEGER NOT NULL,
  nmtpembalagemciot VARCHAR(100),
  CONSTRAINT pk_tpembalagemciot PRIMARY KEY (cdtpembalagemciot)
);
INSERT INTO tpembalagemciot VALUES (1, 'Indefinido');
INSERT INTO tpembalagemciot VALUES (2, 'Bigbag');
INSERT INTO tpembalagemciot VALUES (3, 'Pallet');
INSERT INTO tpembalagemciot VALUES (4, 'Granel');
INSERT INTO tpembalagemciot VALUES (5, 'Container');
INSERT INTO tpembalagemciot VALUES (6, 'Saco');
INSERT INTO tpembalagemciot VALUES (7, 'Caixa');
INSERT INTO tpembalagemciot VALUES (8, 'Unitário');
INSERT INTO tpembalagemciot VALUES (9, 'Fardo');
INSERT INTO tpembalagemciot VALUES (10, 'Tanque');
CREATE TABLE tpentregadocumentacaociot (
  cdtpentregadocumentacaociot INTEGER NOT NULL,
  nmtpentregadocumentacaociot VARCHAR(100),
  CONSTRAINT pk_tpentregadocumentacaociot PRIMARY KEY (cdtpentregadocumentacaociot)
);
INSERT INTO tpentregadocumentacaociot VALUES (1, 'Nenhum');
INSERT INTO tpentregadocumentacaociot VALUES (2, 'Rede Credenciada');
INSERT INTO tpentregadocumentacaociot VALUES (3, 'Cliente');
CREATE TABLE tpcargaciot (
  cdtpcargaciot INTEGER NOT NULL,
  nmtpcargaciot VARCHAR(100),
  CONSTRAINT pk_tpcargaciot PRIMARY KEY (cdtpcargaciot)
);
INSERT INTO tpcargaciot VALUES (1, 'Não Aplicável');
INSERT INTO tpcargaciot VALUES (2, 'Granel Sólido');
INSERT INTO tpcargaciot VALUES (3, 'Granel Líquido');
INSERT INTO tpcargaciot VALUES (4, 'Frigorificada');
INSERT INTO tpcargaciot VALUES (5, 'Conteinerizada');
INSERT INTO tpcargaciot VALUES (6, 'Carga Geral');
INSERT INTO tpcargaciot VALUES (7, 'Neogranel');
INSERT INTO tpcargaciot VALUES (8, 'Perigosa Granel Sólido');
INSERT INTO tpcargaciot VALUES (9, 'Perigosa Granel Líquido');
INSERT INTO tpcargaciot VALUES (10, 'Perigosa Carga Frigorificada');
INSERT INTO tpcargaciot VALUES (11, 'Perigosa Conteinerizada');
INSERT INTO tpcargaciot VALUES (12, 'Perigosa Carga Geral');
INSERT INTO tpcargaciot VALUES (13, 'Granel Pressurizada');
CREATE TABLE tpcategoriaciot (
  cdtpcategoriaciot INTEGER NOT NULL,
  nmtpcategoriaciot VARCHAR(100),
  CONSTRAINT pk_tpcategoriaciot PRIMARY KEY (cdtpcategoriaciot)
);
INSERT INTO tpcategoriaciot VALUES (1, 'Adiantamento');
INSERT INTO tpcategoriaciot VALUES (2, 'Estadia');
INSERT INTO tpcategoriaciot VALUES (3, 'Quitação');
INSERT INTO tpcategoriaciot VALUES (4, 'Sem Categoria');
INSERT INTO tpcategoriaciot VALUES (5, 'Frota');
CREATE TABLE tpcontaciot (
  cdtpcontaciot INTEGER NOT NULL,
  nmtpcontaciot VARCHAR(100),
  CONSTRAINT pk_tpcontaciot PRIMARY KEY (cdtpcontaciot)
);
INSERT INTO tpcontaciot VALUES (1, 'Indefinido');
INSERT INTO tpcontaciot VALUES (2, 'Conta Corrente');
INSERT INTO tpcontaciot VALUES (3, 'Conta Poupança');
INSERT INTO tpcontaciot VALUES (4, 'Conta Pagamentos');
CREATE TABLE tpdocpamcard (
  cdtpdocpamcard INTEGER NOT NULL,
  nmtpdocpamcard VARCHAR(100),
  CONSTRAINT pk_tpdocpamcard PRIMARY KEY (cdtpdocpamcard)
);
INSERT INTO tpdocpamcard VALUES (1, 'Não Aplicável');
INSERT INTO tpdocpamcard VALUES (2, 'Manifesto');
INSERT INTO tpdocpamcard VALUES (3, 'Romaneio');
INSERT INTO tpdocpamcard VALUES (4, 'Plano de Viagem');
INSERT INTO tpdocpamcard VALUES (5, 'AWB');
INSERT INTO tpdocpamcard VALUES (6, 'Conhecimento');
INSERT INTO tpdocpamcard VALUES (7, 'Nota Fiscal');
INSERT INTO tpdocpamcard VALUES (8, 'Documento Próprio do Cliente');
INSERT INTO tpdocpamcard VALUES (9, 'Número do Pedido');
INSERT INTO tpdocpamcard VALUES (10, 'Ordem de Venda');
INSERT INTO tpdocpamcard VALUES (11, 'Número do Load');
INSERT INTO tpdocpamcard VALUES (12, 'Ordem de Coleta');
INSERT INTO tpdocpamcard VALUES (13, 'Autorização de Carregamento');
INSERT INTO tpdocpamcard VALUES (14, 'Autorização de Saída');
CREATE TABLE ciotunidade (
  cdciotunidade INTEGER NOT NULL,
  nmciotunidade VARCHAR(100),
  CONSTRAINT pk_ciotunidade PRIMARY KEY (cdciotunidade)
);
INSERT INTO ciotunidade VALUES (1, 'Indefinido');
INSERT INTO ciotunidade VALUES (2, 'Tonelada');
INSERT INTO ciotunidade VALUES (3, 'Kg');
CREATE TABLE ciottpcalculo (
  cdciottpcalculo INTEGER NOT NULL,
  nmciottpcalculo VARCHAR(100),
  CONSTRAINT pk_ciottpcalculo PRIMARY KEY (cdciottpcalculo)
);
INSERT INTO ciottpcalculo VALUES (1, 'Sem Quebra');
INSERT INTO ciottpcalculo VALUES (2, 'Quebra Somente Ultrapassado');
INSERT INTO ciottpcalculo VALUES (3, 'Quebra Integral');
CREATE TABLE ciottpperda (
  cdciottpperda INTEGER NOT NULL,
  nmciottpperda VARCHAR(100),
  CONSTRAINT pk_ciottpperda PRIMARY KEY (cdciottpperda)
);
INSERT INTO ciottpperda VALUES (1, 'Nenhum');
INSERT INTO ciottpperda VALUES (2, 'Porcentagem');
INSERT INTO ciottpperda VALUES (3, 'Valor Absoluto');
CREATE TABLE ciottpdiferencafretetolera (
  cdciottpdiferencafretetolera INTEGER NOT NULL,
  nmciottpdiferencafretetolera VARCHAR(100),
  CONSTRAINT pk_ciottpdiferencafretetolera PRIMARY KEY (cdciottpdiferencafretetolera)
);
INSERT INTO ciottpdiferencafretetolera VALUES (1, 'Nenhum');
INSERT INTO ciottpdiferencafretetolera VALUES (2, 'Porcentagem');
INSERT INTO ciottpdiferencafretetolera VALUES (3, 'Valor Absoluto');
CREATE TABLE ciottpmargemganho (
  cdciottpmargemganho INTEGER NOT NULL,
  nmciottpmargemganho VARCHAR(100),
  CONSTRAINT pk_ciottpmargemganho PRIMARY KEY (cdciottpmargemganho)
);
INSERT INTO ciottpmargemganho VALUES (1, 'Nenhum');
INSERT INTO ciottpmargemganho VALUES (2, 'Porcentagem');
INSERT INTO ciottpmargemganho VALUES (3, 'Valor Absoluto');
CREATE TABLE ciottpmargemperda (
  cdciottpmargemperda INTEGER NOT NULL,
  nmciottpmargemperda VARCHAR(100),
  CONSTRAINT pk_ciottpmargemperda PRIMARY KEY (cdciottpmargemperda)
);
INSERT INTO ciottpmargemperda VALUES (1, 'Nenhum');
INSERT INTO ciottpmargemperda VALUES (2, 'Porcentagem');
INSERT INTO ciottpmargemperda VALUES (3, 'Valor Absoluto');
CREATE TABLE ciottpdiferencafrete (
  cdciottpdiferencafrete INTEGER NOT NULL,
  nmciottpdiferencafrete VARCHAR(100),
  CONSTRAINT pk_ciottpdiferencafrete PRIMARY KEY (cdciottpdiferencafrete)
);
INSERT INTO ciottpdiferencafrete VALUES (1, 'Sem Diferença');
INSERT INTO ciottpdiferencafrete VALUES (2, 'Somente Ultrapassado');
INSERT INTO ciottpdiferencafrete VALUES (3, 'Integral');
CREATE TABLE ciotbasediferencafrete (
  cdciotbasediferencafrete INTEGER NOT NULL,
  nmciotbasediferencafrete VARCHAR(100),
  CONSTRAINT pk_ciotbasediferencafrete PRIMARY KEY (cdciotbasediferencafrete)
);
INSERT INTO ciotbasediferencafrete VALUES (1, 'Quantidade Desembarque');
INSERT INTO ciotbasediferencafrete VALUES (2, 'Quantidade Menor');
CREATE TABLE tpefetivacaociot (
  cdtpefetivacaociot INTEGER NOT NULL,
  nmtpefetivacaociot VARCHAR(100),
  CONSTRAINT pk_tpefetivacaociot PRIMARY KEY (cdtpefetivacaociot)
);
INSERT INTO tpefetivacaociot VALUES (1, 'Automática');
INSERT INTO tpefetivacaociot VALUES (2, 'Manual');
CREATE TABLE tpfavorecidociot (
  cdtpfavorecidociot INTEGER NOT NULL,
  nmtpfavorecidociot VARCHAR(100),
  CONSTRAINT pk_tpfavorecidociot PRIMARY KEY (cdtpfavorecidociot)
);
INSERT INTO tpfavorecidociot VALUES (1, 'Contratado');
INSERT INTO tpfavorecidociot VALUES (2, 'Motorista');
INSERT INTO tpfavorecidociot VALUES (3, 'Proprietário');
CREATE TABLE stciotparcela (
  cdstciotparcela INTEGER NOT NULL,
  nmstciotparcela VARCHAR(100),
  CONSTRAINT pk_stciotparcela PRIMARY KEY (cdstciotparcela)
);
INSERT INTO stciotparcela VALUES (1, 'Aberta');
INSERT INTO stciotparcela VALUES (2, 'Efetivada');
INSERT INTO stciotparcela VALUES (3, 'Cancelada');
CREATE TABLE tpsubciot (
  cdtpsubciot INTEGER NOT NULL,
  nmtpsubciot VARCHAR(100),
  CONSTRAINT pk_tpsubciot PRIMARY KEY (cdtpsubciot)
);
INSERT INTO tpsubciot VALUES (1, 'Adiantamento');
INSERT INTO tpsubciot VALUES (2, 'Saldo');
INSERT INTO tpsubciot VALUES (3, 'Outros');
-- The NCM codes of the CIOT cargo natures by their four-digit number.
CREATE TABLE ncmciot (
  cdncmciot INTEGER NOT NULL,
  nuncmciot VARCHAR(4),
  nmncmciot VARCHAR(250),
  CONSTRAINT pk_ncmciot PRIMARY KEY (cdncmciot)
);

EXECUTE PROCEDURE catalogar_tabela (4080, 'ciotdoc', 'CIOT');
EXECUTE PROCEDURE catalogar_tabela (4081, 'ciotviagem', 'Viagem do CIOT');
EXECUTE PROCEDURE catalogar_tabela (4082, 'ciotnota', 'Nota da Viagem do CIOT');
EXECUTE PROCEDURE catalogar_tabela (4083, 'ciotpagto', 'Pagamento do CIOT');
EXECUTE PROCEDURE catalogar_tabela (4084, 'ciotparcela', 'Parcela do CIOT');
EXECUTE PROCEDURE catalogar_tabela (4085, 'stciotdoc', 'Status CIOT');
EXECUTE PROCEDURE catalogar_tabela (4086, 'tpviagemciot', 'Tipo de Viagem do CIOT');
EXECUTE PROCEDURE catalogar_tabela (4087, 'tppagtociot', 'Tipo de Pagamento do CIOT');
EXECUTE PROCEDURE catalogar_tabela (4088, 'tppagtoviagem', 'Tipo de Pagamento da Viagem');
EXECUTE PROCEDURE catalogar_tabela (4089, 'tpciotviagem', 'Tipo da Viagem do CIOT');
EXECUTE PROCEDURE catalogar_tabela (4090, 'tpembalagemciot', 'Tipo de Embalagem do CIOT');
EXECUTE PROCEDURE catalogar_tabela (4091, 'tpentregadocumentacaociot', 'Entrega da Documentação do CIOT');
EXECUTE PROCEDURE catalogar_tabela (4092, 'tpcargaciot', 'Tipo de Carga do CIOT');
EXECUTE PROCEDURE catalogar_tabela (4093, 'tpcategoriaciot', 'Categoria de Pagamento do CIOT');
EXECUTE PROCEDURE catalogar_tabela (4094, 'tpcontaciot', 'Tipo de Conta do CIOT');
EXECUTE PROCEDURE catalogar_tabela (4095, 'tpdocpamcard', 'Tipo de Documento Pamcard');
EXECUTE PROCEDURE catalogar_tabela (4096, 'ciotunidade', 'Unidade do CIOT');
EXECUTE PROCEDURE catalogar_tabela (4097, 'ciottpcalculo', 'Tipo de Cálculo do CIOT');
EXECUTE PROCEDURE catalogar_tabela (4098, 'ciottpperda', 'Tipo de Perda do CIOT');
EXECUTE PROCEDURE catalogar_tabela (4099, 'ciottpdiferencafretetolera', 'Tolerância da Diferença de Frete');
EXECUTE PROCEDURE catalogar_tabela (4100, 'ciottpmargemganho', 'Margem de Ganho do CIOT');
EXECUTE PROCEDURE catalogar_tabela (4101, 'ciottpmargemperda', 'Margem de Perda do CIOT');
EXECUTE PROCEDURE catalogar_tabela (4102, 'ciottpdiferencafrete', 'Diferença de Frete do CIOT');
EXECUTE PROCEDURE catalogar_tabela (4103, 'ciotbasediferencafrete', 'Base da Diferença de Frete');
EXECUTE PROCEDURE catalogar_tabela (4104, 'tpefetivacaociot', 'Tipo de Efetivação do CIOT');
EXECUTE PROCEDURE catalogar_tabela (4105, 'tpfavorecidociot', 'Tipo de Favorecido do CIOT');
EXECUTE PROCEDURE catalogar_tabela (4106, 'stciotparcela', 'Status da Parcela do CIOT');
EXECUTE PROCEDURE catalogar_tabela (4107, 'tpsubciot', 'Subtipo da Parcela do CIOT');
EXECUTE PROCEDURE catalogar_tabela (4108, 'ncmciot', 'NCM do CIOT');

-- A CT-e sent to the tax authority, or settled by it (authorised, voided, denied, its number
-- voided), is never deleted, by any road: the authority keeps the document.
CREATE EXCEPTION orvane_cte_no_servico 'O CT-e está no serviço fiscal: não é possível excluí-lo.';

SET TERM ^ ;
CREATE TRIGGER cte_no_servico_bd FOR cte BEFORE DELETE
AS
BEGIN
  IF (old.nustdocumento IN ('99', '96', '97', '00', '02', '04', '05')) THEN
    EXCEPTION orvane_cte_no_servico 'O CT-e ' || coalesce(old.nucte, 0) || ' está na situação ' ||
      old.nustdocumento || ' e o serviço fiscal tem o documento.' || ascii_char(13) ||
      'Não é possível excluí-lo nem devolver o seu número.';
END
^
SET TERM ; ^

-- A manifest the authority has (sent, authorised, cancelled, closed) is never deleted,
-- by any road: the form's status rule is the first refusal, this one holds for the rest.
CREATE EXCEPTION orvane_mdfe_no_servico 'O MDF-e está no serviço fiscal: não é possível excluí-lo.';

SET TERM ^ ;
CREATE TRIGGER mdfe_no_servico_bd FOR mdfe BEFORE DELETE
AS
BEGIN
  IF (old.cdstmdfe IN (2, 3, 4, 99)) THEN
    EXCEPTION orvane_mdfe_no_servico 'O MDF-e ' || coalesce(old.numdfe, 0) || ' está no status ' ||
      coalesce((SELECT nmstmdfe FROM stmdfe WHERE cdstmdfe = old.cdstmdfe), old.cdstmdfe) ||
      ' e o serviço fiscal tem o documento.' || ascii_char(13) || 'Não é possível excluí-lo nem devolver o seu número.';
END
^
SET TERM ; ^
