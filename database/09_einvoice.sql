/* Electronic invoice issuing: the company's certificate file kept in the
   database, which the certificate page of the settings form stores and the
   certificate chooser and the NF-e component read; the outgoing-document XML
   store: one row per invoice and kind of XML (1 authorised document, 2
   cancellation answer, 3 signed document as sent); the company's settings rows
   of every electronic document and the code tables their form lists; the
   correction letters and number voidings of outgoing invoices; the documents
   the distribution service hands the company. Table codes 1800 to 1999. */

CREATE TABLE arquivocertificado (
  cdempresa BIGINT NOT NULL,
  filecertificado BLOB,
  CONSTRAINT pk_arquivocertificado PRIMARY KEY (cdempresa)
);

EXECUTE PROCEDURE catalogar_tabela (1800, 'arquivocertificado', 'Arquivo do Certificado');

CREATE TABLE tpsaidaxml (
  cdtpsaidaxml INTEGER NOT NULL,
  nmtpsaidaxml VARCHAR(100),
  CONSTRAINT pk_tpsaidaxml PRIMARY KEY (cdtpsaidaxml)
);
INSERT INTO tpsaidaxml (cdtpsaidaxml, nmtpsaidaxml) VALUES (1, 'Autorizado');
INSERT INTO tpsaidaxml (cdtpsaidaxml, nmtpsaidaxml) VALUES (2, 'Cancelamento');
INSERT INTO tpsaidaxml (cdtpsaidaxml, nmtpsaidaxml) VALUES (3, 'Enviado');
INSERT INTO tpsaidaxml (cdtpsaidaxml, nmtpsaidaxml) VALUES (4, 'Enviado antes da contingência');

CREATE TABLE saidaxml (
  cdempresa BIGINT NOT NULL,
  cdsaidaxml INTEGER NOT NULL,
  cdtpsaidaxml INTEGER NOT NULL,
  cdsaida INTEGER NOT NULL,
  cdusuario INTEGER NOT NULL,
  cdcomputador INTEGER NOT NULL,
  tsinclusao TIMESTAMP NOT NULL,
  dsxml BLOB SUB_TYPE TEXT,
  CONSTRAINT pk_saidaxml PRIMARY KEY (cdempresa, cdsaidaxml)
);
CREATE INDEX ix_saidaxml_saida ON saidaxml (cdempresa, cdsaida, cdtpsaidaxml);

EXECUTE PROCEDURE catalogar_tabela (1801, 'tpsaidaxml', 'Tipo de XML da Saída');
EXECUTE PROCEDURE catalogar_tabela (1802, 'saidaxml', 'XML da Saída');

/* The mark of a fiscal document being sent (an invoice's NF-e, NFC-e or NFCom,
   a CT-e, an MDF-e): a workstation inserts the document's row (its table and
   code) in a transaction of its own that stays open while the send lasts and
   is rolled back at its end, never committed; another workstation's row of the
   same document is refused at once. A program or a machine that stops takes
   its mark with its connection. */
CREATE TABLE dfeenvio (
  cdempresa BIGINT NOT NULL,
  nmtabela VARCHAR(31) NOT NULL,
  cddocumento INTEGER NOT NULL,
  cdcomputador INTEGER,
  tsinicio TIMESTAMP,
  CONSTRAINT pk_dfeenvio PRIMARY KEY (cdempresa, nmtabela, cddocumento)
);

EXECUTE PROCEDURE catalogar_tabela (1833, 'dfeenvio', 'Envio de Documento Fiscal');

/* The signed event (a correction letter, a cancellation, a closing, a disagreement)
   or voiding request of a document kept before it goes to the authority, while its
   outcome is not known: one per document (its table and code, as the sending mark
   names it). The road deletes it in the transaction that records the answer; a row
   left means an answer lost, which the next event of the document settles by asking
   the authority first. */
CREATE TABLE dfeevento (
  cdempresa BIGINT NOT NULL,
  nmtabela VARCHAR(31) NOT NULL,
  cddocumento INTEGER NOT NULL,
  dsxml BLOB SUB_TYPE TEXT,
  cdcomputador INTEGER,
  tsinclusao TIMESTAMP,
  CONSTRAINT pk_dfeevento PRIMARY KEY (cdempresa, nmtabela, cddocumento)
);

EXECUTE PROCEDURE catalogar_tabela (1840, 'dfeevento', 'Evento de Documento Fiscal Enviado');

/* The company's NF-e and NFC-e settings, one row per company; the issue road
   reads them when it configures its component (emission forms, folders,
   the NFC-e security code and its identifier, the contingency
   justification, the second taxable unit). */
CREATE TABLE empresanfe (
  cdempresa BIGINT NOT NULL,
  cdversaodfnfe INTEGER,
  cdformaemissaonfe INTEGER,
  cdformaemissaonfce INTEGER,
  cdnfeforcargerartagrejeicao938 INTEGER,
  bosalvar CHAR(1),
  bopastamensal CHAR(1),
  boaddliteral CHAR(1),
  boemissaopathnfe CHAR(1),
  bosalvarpathevento CHAR(1),
  bosepararporcnpj CHAR(1),
  bosepararpormodelo CHAR(1),
  dspathinu VARCHAR(250),
  dspathdpec VARCHAR(250),
  dspathnfe VARCHAR(250),
  dspathevento VARCHAR(250),
  dspathschemas VARCHAR(250),
  dspathsalvar VARCHAR(250),
  boexibirtottribitem CHAR(1),
  dsidtoken VARCHAR(500),
  dstoken VARCHAR(500),
  boatualizarxml CHAR(1),
  boexibirerroschema CHAR(1),
  boretiraacentos CHAR(1),
  dsformatoalerta VARCHAR(250),
  dscontingencia VARCHAR(250),
  bosalvarnfe CHAR(1),
  bounidade2tributavel CHAR(1),
  qtmargemesquerda DOUBLE PRECISION,
  qtmargemdireita DOUBLE PRECISION,
  qtmargeminferior DOUBLE PRECISION,
  qtmargemsuperior DOUBLE PRECISION,
  CONSTRAINT pk_empresanfe PRIMARY KEY (cdempresa)
);

EXECUTE PROCEDURE catalogar_tabela (1803, 'empresanfe', 'NF-e da Empresa');

/* The company's printing settings of the electronic documents: print type,
   logo and the report files of the DANFE and of the NFC-e DANFE. */
CREATE TABLE empresadanfe (
  cdempresa BIGINT NOT NULL,
  cdtpimpressaodanfe INTEGER,
  dspathlogomarca VARCHAR(250),
  dspathdanfe VARCHAR(250),
  dspathdanfenfce VARCHAR(250),
  cdtpimpressaodamfe INTEGER,
  CONSTRAINT pk_empresadanfe PRIMARY KEY (cdempresa)
);

EXECUTE PROCEDURE catalogar_tabela (1804, 'empresadanfe', 'DANFE da Empresa');

/* The correction letters registered for an outgoing invoice: the letter's text,
   its sequence, the authority's registration time and protocol, and the
   registered event (procEventoNFe). */
CREATE TABLE cartacorrecao (
  cdempresa BIGINT NOT NULL,
  cdcartacorrecao INTEGER NOT NULL,
  cdsaida INTEGER NOT NULL,
  dscartacorrecao VARCHAR(1000),
  nseqevento INTEGER,
  tsemissao TIMESTAMP,
  nuprotocolo VARCHAR(20),
  dsxml BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_cartacorrecao PRIMARY KEY (cdempresa, cdcartacorrecao)
);
CREATE INDEX ix_cartacorrecao_saida ON cartacorrecao (cdempresa, cdsaida);

EXECUTE PROCEDURE catalogar_tabela (1805, 'cartacorrecao', 'Carta de Correção');

/* A range of NF-e numbers voided at the authority: the numbers, the voided
   invoices that stand for them, the justification and the authority's answer. */
CREATE TABLE saidainutilizacao (
  cdempresa BIGINT NOT NULL,
  cdsaidainutilizacao INTEGER NOT NULL,
  nusaidainicial INTEGER,
  nusaidafinal INTEGER,
  cdsaidainicial INTEGER,
  cdsaidafinal INTEGER,
  dtemissao DATE,
  dsjustificativa VARCHAR(255),
  nuprotocolo VARCHAR(20),
  dsxml BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_saidainutilizacao PRIMARY KEY (cdempresa, cdsaidainutilizacao)
);

EXECUTE PROCEDURE catalogar_tabela (1806, 'saidainutilizacao', 'Inutilização de NF-e');

/* The documents the distribution service hands the company: one row per access
   key (chavedfe) with its type and status, one row per packet received
   (distribuicaodfe, unique by NSU), and the recipient's manifestation events
   sent for a key (eventodistribuicaodfe). */
CREATE TABLE tpchavedfe (
  cdtpchavedfe INTEGER NOT NULL,
  nmtpchavedfe VARCHAR(100),
  CONSTRAINT pk_tpchavedfe PRIMARY KEY (cdtpchavedfe)
);
INSERT INTO tpchavedfe (cdtpchavedfe, nmtpchavedfe) VALUES (1, 'NF-e');
INSERT INTO tpchavedfe (cdtpchavedfe, nmtpchavedfe) VALUES (2, 'CT-e');

CREATE TABLE stchavedfe (
  cdstchavedfe INTEGER NOT NULL,
  nmstchavedfe VARCHAR(100),
  CONSTRAINT pk_stchavedfe PRIMARY KEY (cdstchavedfe)
);
INSERT INTO stchavedfe (cdstchavedfe, nmstchavedfe) VALUES (1, 'RECEBIDA');
INSERT INTO stchavedfe (cdstchavedfe, nmstchavedfe) VALUES (2, 'CANCELADA');
INSERT INTO stchavedfe (cdstchavedfe, nmstchavedfe) VALUES (3, 'CIÊNCIA');
INSERT INTO stchavedfe (cdstchavedfe, nmstchavedfe) VALUES (4, 'DESCONHECIMENTO');
INSERT INTO stchavedfe (cdstchavedfe, nmstchavedfe) VALUES (5, 'CONFIRMADA');
INSERT INTO stchavedfe (cdstchavedfe, nmstchavedfe) VALUES (6, 'OPERAÇÃO NÃO REALIZADA');
INSERT INTO stchavedfe (cdstchavedfe, nmstchavedfe) VALUES (7, 'DENEGADA');

CREATE TABLE chavedfe (
  cdempresa BIGINT NOT NULL,
  cdchavedfe INTEGER NOT NULL,
  nuchavenfe VARCHAR(44),
  cdtpchavedfe INTEGER,
  cdstchavedfe INTEGER,
  bolancado CHAR(1),
  cdentrada INTEGER,
  cdfornecedor BIGINT,
  nucnpj VARCHAR(20),
  nuinscest VARCHAR(20),
  nmemitente VARCHAR(100),
  dtemissao DATE,
  hremissao TIME,
  vltotal NUMERIC(18,2),
  nuserie INTEGER,
  nudocumento INTEGER,
  dsxml BLOB SUB_TYPE TEXT,
  dsxml0 BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_chavedfe PRIMARY KEY (cdempresa, cdchavedfe),
  CONSTRAINT fk_chavedfe_tp FOREIGN KEY (cdtpchavedfe) REFERENCES tpchavedfe (cdtpchavedfe),
  CONSTRAINT fk_chavedfe_st FOREIGN KEY (cdstchavedfe) REFERENCES stchavedfe (cdstchavedfe)
);
CREATE UNIQUE INDEX ix_chavedfe_chave ON chavedfe (cdempresa, nuchavenfe);

CREATE TABLE distribuicaodfe (
  cdempresa BIGINT NOT NULL,
  cddistribuicaodfe INTEGER NOT NULL,
  cdchavedfe INTEGER NOT NULL,
  cdtpchavedfe INTEGER,
  nusu BIGINT NOT NULL,
  nutiponfe VARCHAR(20),
  dsimpresso VARCHAR(20),
  dtrecebimento TIMESTAMP,
  nuchavenfe VARCHAR(44),
  dsxml BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_distribuicaodfe PRIMARY KEY (cdempresa, cddistribuicaodfe),
  CONSTRAINT fk_distribuicaodfe_chave FOREIGN KEY (cdempresa, cdchavedfe) REFERENCES chavedfe (cdempresa, cdchavedfe)
    ON DELETE CASCADE
);
/* NF-e and CT-e packets are numbered by NSU sequences of their own: an NSU is
   unique within its family (1 NF-e, 2 CT-e), taken from the packet's key. */
CREATE UNIQUE INDEX ix_distribuicaodfe_nsu ON distribuicaodfe (cdempresa, cdtpchavedfe, nusu);
CREATE INDEX ix_distribuicaodfe_chave ON distribuicaodfe (cdempresa, cdchavedfe);
SET TERM ^ ;
CREATE TRIGGER distribuicaodfe_familia FOR distribuicaodfe ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
  new.cdtpchavedfe = (SELECT CASE WHEN c.cdtpchavedfe = 1 THEN 1 ELSE 2 END FROM chavedfe c
                      WHERE c.cdempresa = new.cdempresa AND c.cdchavedfe = new.cdchavedfe);
END
^
SET TERM ; ^

CREATE TABLE tpeventodistribuicaodfe (
  cdtpeventodistribuicaodfe INTEGER NOT NULL,
  nmtpeventodistribuicaodfe VARCHAR(100),
  CONSTRAINT pk_tpeventodistribuicaodfe PRIMARY KEY (cdtpeventodistribuicaodfe)
);
INSERT INTO tpeventodistribuicaodfe (cdtpeventodistribuicaodfe, nmtpeventodistribuicaodfe) VALUES (1, 'Ciência da Operação');
INSERT INTO tpeventodistribuicaodfe (cdtpeventodistribuicaodfe, nmtpeventodistribuicaodfe) VALUES (2, 'Desconhecimento da Operação');
INSERT INTO tpeventodistribuicaodfe (cdtpeventodistribuicaodfe, nmtpeventodistribuicaodfe) VALUES (3, 'Confirmação da Operação');
INSERT INTO tpeventodistribuicaodfe (cdtpeventodistribuicaodfe, nmtpeventodistribuicaodfe) VALUES (4, 'Operação não Realizada');

CREATE TABLE eventodistribuicaodfe (
  cdempresa BIGINT NOT NULL,
  cdeventodistribuicaodfe INTEGER NOT NULL,
  cdtpeventodistribuicaodfe INTEGER,
  cdchavedfe INTEGER,
  dsjustificativa VARCHAR(255),
  nulote INTEGER,
  dsxml BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_eventodistribuicaodfe PRIMARY KEY (cdempresa, cdeventodistribuicaodfe),
  CONSTRAINT fk_eventodistribuicaodfe_tp FOREIGN KEY (cdtpeventodistribuicaodfe)
    REFERENCES tpeventodistribuicaodfe (cdtpeventodistribuicaodfe)
);
CREATE INDEX ix_eventodistribuicaodfe_chave ON eventodistribuicaodfe (cdempresa, cdchavedfe);

EXECUTE PROCEDURE catalogar_tabela (1807, 'tpchavedfe', 'Tipo de Chave DF-e');
EXECUTE PROCEDURE catalogar_tabela (1808, 'stchavedfe', 'Status de Chave DF-e');
EXECUTE PROCEDURE catalogar_tabela (1809, 'chavedfe', 'Chave DF-e');
EXECUTE PROCEDURE catalogar_tabela (1810, 'distribuicaodfe', 'Distribuição DF-e');
EXECUTE PROCEDURE catalogar_campo ('cdtpchavedfe', 'Tipo de Chave DF-e');
EXECUTE PROCEDURE catalogar_tabela (1811, 'tpeventodistribuicaodfe', 'Tipo de Evento de Distribuição DF-e');
EXECUTE PROCEDURE catalogar_tabela (1812, 'eventodistribuicaodfe', 'Evento de Distribuição DF-e');

/* The month names by number, in capitals (the distribution screen's tree). */
CREATE TABLE mes (
  cdmes INTEGER NOT NULL,
  nmmes VARCHAR(20),
  CONSTRAINT pk_mes PRIMARY KEY (cdmes)
);
INSERT INTO mes (cdmes, nmmes) VALUES (1, 'JANEIRO');
INSERT INTO mes (cdmes, nmmes) VALUES (2, 'FEVEREIRO');
INSERT INTO mes (cdmes, nmmes) VALUES (3, 'MARÇO');
INSERT INTO mes (cdmes, nmmes) VALUES (4, 'ABRIL');
INSERT INTO mes (cdmes, nmmes) VALUES (5, 'MAIO');
INSERT INTO mes (cdmes, nmmes) VALUES (6, 'JUNHO');
INSERT INTO mes (cdmes, nmmes) VALUES (7, 'JULHO');
INSERT INTO mes (cdmes, nmmes) VALUES (8, 'AGOSTO');
INSERT INTO mes (cdmes, nmmes) VALUES (9, 'SETEMBRO');
INSERT INTO mes (cdmes, nmmes) VALUES (10, 'OUTUBRO');
INSERT INTO mes (cdmes, nmmes) VALUES (11, 'NOVEMBRO');
INSERT INTO mes (cdmes, nmmes) VALUES (12, 'DEZEMBRO');

EXECUTE PROCEDURE catalogar_tabela (1813, 'mes', 'Mês');

/* The settings rows of the other electronic documents, one per company: CT-e,
   MDF-e, NFS-e and cargo-insurance endorsement. Passwords and the providers'
   secret phrase are stored protected. */
CREATE TABLE empresacte (
  cdempresa BIGINT NOT NULL,
  cdformaemissaocte INTEGER,
  cdversaodfcte INTEGER,
  bosalvar CHAR(1),
  bopastamensal CHAR(1),
  boaddliteral CHAR(1),
  boemissaopathcte CHAR(1),
  bosepararporcnpj CHAR(1),
  bosepararpormodelo CHAR(1),
  dspathinu VARCHAR(250),
  dspathcte VARCHAR(250),
  dspathevento VARCHAR(250),
  dspathschemas VARCHAR(250),
  dspathsalvar VARCHAR(250),
  boexibirerroschema CHAR(1),
  boretiraacentos CHAR(1),
  dsformatoalerta VARCHAR(250),
  bosalvarcte CHAR(1),
  cddacte INTEGER,
  dspathcancelar VARCHAR(250),
  qtmargemesquerda DOUBLE PRECISION,
  qtmargemdireita DOUBLE PRECISION,
  qtmargeminferior DOUBLE PRECISION,
  qtmargemsuperior DOUBLE PRECISION,
  CONSTRAINT pk_empresacte PRIMARY KEY (cdempresa)
);

CREATE TABLE empresamdfe (
  cdempresa BIGINT NOT NULL,
  cdformaemissaomdfe INTEGER,
  cdversaodfmdfe INTEGER,
  cdtpimpressaodamfe INTEGER,
  bosalvar CHAR(1),
  bopastamensal CHAR(1),
  boaddliteral CHAR(1),
  boemissaopathmdfe CHAR(1),
  bosepararporcnpj CHAR(1),
  dspathmdfe VARCHAR(250),
  dspathevento VARCHAR(250),
  dspathschemas VARCHAR(250),
  dspathsalvar VARCHAR(250),
  boexibirerroschema CHAR(1),
  boretiraacentos CHAR(1),
  dsformatoalerta VARCHAR(250),
  bosalvarmdfe CHAR(1),
  qtmargemesquerda DOUBLE PRECISION,
  qtmargemdireita DOUBLE PRECISION,
  qtmargeminferior DOUBLE PRECISION,
  qtmargemsuperior DOUBLE PRECISION,
  CONSTRAINT pk_empresamdfe PRIMARY KEY (cdempresa)
);

CREATE TABLE empresanfse (
  cdempresa BIGINT NOT NULL,
  cdformaemissaonfe INTEGER,
  nmprefeitura VARCHAR(100),
  logomarcaprefeitura VARCHAR(250),
  userweb VARCHAR(100),
  senhaweb VARCHAR(500),
  webfrasesecr VARCHAR(500),
  bosalvarenvioresposta CHAR(1),
  boadicionarliteral CHAR(1),
  boemissaopathnfse CHAR(1),
  bosepararpormes CHAR(1),
  bosepararporcnpj CHAR(1),
  pathger VARCHAR(250),
  pathschemas VARCHAR(250),
  bonomelongonfse CHAR(1),
  pathcan VARCHAR(250),
  pathsalvar VARCHAR(250),
  boarquivosalvar CHAR(1),
  bogeralsalvar CHAR(1),
  pathprestlogo VARCHAR(250),
  pathpdf VARCHAR(250),
  boretiraracento CHAR(1),
  dsformatoalerta VARCHAR(250),
  nucnpjprefeitura VARCHAR(20),
  boexibirerroschema CHAR(1),
  bomontarpathschema CHAR(1),
  boconsultaaposcancelar CHAR(1),
  boconsultaloteaposenvio CHAR(1),
  patharquivodanfse VARCHAR(250),
  webchaveacesso VARCHAR(500),
  webchaveautoriz VARCHAR(500),
  CONSTRAINT pk_empresanfse PRIMARY KEY (cdempresa)
);

/* The installation's own row of the NFS-e city table for a municipality that
   issues on its own system: the provider family, its version, the reception
   addresses of production and of the test environment (every service of the
   environment follows it), their namespaces and the city's switches (Params).
   It takes the place of the shipped table's row of that municipality; with the
   national standard it names the national addresses this installation uses. */
CREATE TABLE nfsecidade (
  cdmunicipio INTEGER NOT NULL,
  nmprovedor VARCHAR(50),
  dsversao VARCHAR(10),
  dsurlproducao VARCHAR(500),
  dsurlhomologacao VARCHAR(500),
  dsnamespaceproducao VARCHAR(250),
  dsnamespacehomologacao VARCHAR(250),
  dsparams VARCHAR(1000),
  CONSTRAINT pk_nfsecidade PRIMARY KEY (cdmunicipio),
  CONSTRAINT fk_nfsecidade_municipio FOREIGN KEY (cdmunicipio) REFERENCES municipio (cdmunicipio)
);

CREATE TABLE empresaaverbacao (
  cdempresa BIGINT NOT NULL,
  cdtpdocumentoaverbacao INTEGER,
  cdformaemissaoane INTEGER,
  cdseguradoraaverbacao INTEGER,
  nmusuarioatm VARCHAR(100),
  dssenhaatm VARCHAR(500),
  nucodigoatm VARCHAR(50),
  boretiraacentos CHAR(1),
  dsformatoalerta VARCHAR(250),
  bosalvar CHAR(1),
  dspathschemas VARCHAR(250),
  dspathsalvar VARCHAR(250),
  dspathane VARCHAR(250),
  bopastamensal CHAR(1),
  boaddliteral CHAR(1),
  boemissaopathane CHAR(1),
  bosepararporcnpj CHAR(1),
  bosepararpormodelo CHAR(1),
  boatualizarxml CHAR(1),
  boexibirerroschema CHAR(1),
  bosalvarenvioresposta CHAR(1),
  CONSTRAINT pk_empresaaverbacao PRIMARY KEY (cdempresa)
);

EXECUTE PROCEDURE catalogar_tabela (1814, 'empresacte', 'CT-e da Empresa');
EXECUTE PROCEDURE catalogar_tabela (1815, 'empresamdfe', 'MDF-e da Empresa');
EXECUTE PROCEDURE catalogar_tabela (1816, 'empresanfse', 'NFS-e da Empresa');
EXECUTE PROCEDURE catalogar_tabela (1817, 'empresaaverbacao', 'Averbação da Empresa');
EXECUTE PROCEDURE catalogar_tabela (1834, 'nfsecidade', 'Cidade da NFS-e');

/* The code tables the settings form lists: emission forms, layout versions,
   print types, operators, insurers, the documents to endorse and the SSL
   types. Stored codes are the authority's numbers where it has them (the
   NF-e emission forms are tpEmis). */
CREATE TABLE formaemissaonfe (
  cdformaemissaonfe INTEGER NOT NULL,
  nmformaemissaonfe VARCHAR(100),
  CONSTRAINT pk_formaemissaonfe PRIMARY KEY (cdformaemissaonfe)
);
INSERT INTO formaemissaonfe VALUES (1, 'Normal');
INSERT INTO formaemissaonfe VALUES (2, 'Contingência FS-IA');
INSERT INTO formaemissaonfe VALUES (3, 'SCAN');
INSERT INTO formaemissaonfe VALUES (4, 'EPEC');
INSERT INTO formaemissaonfe VALUES (5, 'Contingência FS-DA');
INSERT INTO formaemissaonfe VALUES (6, 'SVC-AN');
INSERT INTO formaemissaonfe VALUES (7, 'SVC-RS');
INSERT INTO formaemissaonfe VALUES (8, 'SVC-SP');
INSERT INTO formaemissaonfe VALUES (9, 'Contingência Offline NFC-e');

CREATE TABLE versaodfnfe (
  cdversaodfnfe INTEGER NOT NULL,
  nmversaodfnfe VARCHAR(100),
  CONSTRAINT pk_versaodfnfe PRIMARY KEY (cdversaodfnfe)
);
INSERT INTO versaodfnfe VALUES (200, '2.00');
INSERT INTO versaodfnfe VALUES (300, '3.00');
INSERT INTO versaodfnfe VALUES (310, '3.10');
INSERT INTO versaodfnfe VALUES (400, '4.00');

CREATE TABLE nfeforcargerartagrejeicao938 (
  cdnfeforcargerartagrejeicao938 INTEGER NOT NULL,
  nmnfeforcargerartagrejeicao938 VARCHAR(100),
  CONSTRAINT pk_nfeforcargerartagrejeicao938 PRIMARY KEY (cdnfeforcargerartagrejeicao938)
);
INSERT INTO nfeforcargerartagrejeicao938 VALUES (1, 'Nunca');
INSERT INTO nfeforcargerartagrejeicao938 VALUES (2, 'Somente em Produção');
INSERT INTO nfeforcargerartagrejeicao938 VALUES (3, 'Somente em Homologação');
INSERT INTO nfeforcargerartagrejeicao938 VALUES (4, 'Sempre');

CREATE TABLE tpimpressaodanfe (
  cdtpimpressaodanfe INTEGER NOT NULL,
  nmtpimpressaodanfe VARCHAR(100),
  CONSTRAINT pk_tpimpressaodanfe PRIMARY KEY (cdtpimpressaodanfe)
);
INSERT INTO tpimpressaodanfe VALUES (1, 'Sem Geração de DANFE');
INSERT INTO tpimpressaodanfe VALUES (2, 'Retrato');
INSERT INTO tpimpressaodanfe VALUES (3, 'Paisagem');
INSERT INTO tpimpressaodanfe VALUES (4, 'Simplificado');
INSERT INTO tpimpressaodanfe VALUES (5, 'DANFE NFC-e');
INSERT INTO tpimpressaodanfe VALUES (6, 'Mensagem Eletrônica');

CREATE TABLE cteformaemissao (
  cdcteformaemissao INTEGER NOT NULL,
  nmcteformaemissao VARCHAR(100),
  CONSTRAINT pk_cteformaemissao PRIMARY KEY (cdcteformaemissao)
);
INSERT INTO cteformaemissao VALUES (1, 'Normal');
INSERT INTO cteformaemissao VALUES (4, 'EPEC');
INSERT INTO cteformaemissao VALUES (5, 'Contingência FS-DA');
INSERT INTO cteformaemissao VALUES (7, 'SVC-RS');
INSERT INTO cteformaemissao VALUES (8, 'SVC-SP');

CREATE TABLE versaodfcte (
  cdversaodfcte INTEGER NOT NULL,
  nmversaodfcte VARCHAR(100),
  CONSTRAINT pk_versaodfcte PRIMARY KEY (cdversaodfcte)
);
INSERT INTO versaodfcte VALUES (200, '2.00');
INSERT INTO versaodfcte VALUES (300, '3.00');
INSERT INTO versaodfcte VALUES (400, '4.00');

CREATE TABLE formaemissaomdfe (
  cdformaemissaomdfe INTEGER NOT NULL,
  nmformaemissaomdfe VARCHAR(100),
  CONSTRAINT pk_formaemissaomdfe PRIMARY KEY (cdformaemissaomdfe)
);
INSERT INTO formaemissaomdfe VALUES (1, 'Normal');
INSERT INTO formaemissaomdfe VALUES (2, 'Contingência');

CREATE TABLE versaodfmdfe (
  cdversaodfmdfe INTEGER NOT NULL,
  nmversaodfmdfe VARCHAR(100),
  CONSTRAINT pk_versaodfmdfe PRIMARY KEY (cdversaodfmdfe)
);
INSERT INTO versaodfmdfe VALUES (1, '1.00');
INSERT INTO versaodfmdfe VALUES (3, '3.00');

CREATE TABLE tpimpressaodamfe (
  cdtpimpressaodamfe INTEGER NOT NULL,
  nmtpimpressaodamfe VARCHAR(100),
  CONSTRAINT pk_tpimpressaodamfe PRIMARY KEY (cdtpimpressaodamfe)
);
INSERT INTO tpimpressaodamfe VALUES (2, 'Retrato');
INSERT INTO tpimpressaodamfe VALUES (3, 'Paisagem');

CREATE TABLE ciotformaemissao (
  cdciotformaemissao INTEGER NOT NULL,
  nmciotformaemissao VARCHAR(100),
  CONSTRAINT pk_ciotformaemissao PRIMARY KEY (cdciotformaemissao)
);
INSERT INTO ciotformaemissao VALUES (1, 'Normal');
INSERT INTO ciotformaemissao VALUES (2, 'Contingência');

CREATE TABLE versaodfciot (
  cdversaodfciot INTEGER NOT NULL,
  nmversaodfciot VARCHAR(100),
  CONSTRAINT pk_versaodfciot PRIMARY KEY (cdversaodfciot)
);
INSERT INTO versaodfciot VALUES (500, '5.00');

CREATE TABLE ciotintegradora (
  cdciotintegradora INTEGER NOT NULL,
  nmciotintegradora VARCHAR(100),
  CONSTRAINT pk_ciotintegradora PRIMARY KEY (cdciotintegradora)
);
INSERT INTO ciotintegradora VALUES (1, 'Nenhuma');
INSERT INTO ciotintegradora VALUES (2, 'e-Frete');
INSERT INTO ciotintegradora VALUES (3, 'Repom');
INSERT INTO ciotintegradora VALUES (4, 'Pamcard');

CREATE TABLE tpdocumentoaverbacao (
  cdtpdocumentoaverbacao INTEGER NOT NULL,
  nmtpdocumentoaverbacao VARCHAR(100),
  CONSTRAINT pk_tpdocumentoaverbacao PRIMARY KEY (cdtpdocumentoaverbacao)
);
INSERT INTO tpdocumentoaverbacao VALUES (1, 'CT-e');
INSERT INTO tpdocumentoaverbacao VALUES (2, 'NF-e');
INSERT INTO tpdocumentoaverbacao VALUES (3, 'MDF-e');

CREATE TABLE seguradoraaverbacao (
  cdseguradoraaverbacao INTEGER NOT NULL,
  nmseguradoraaverbacao VARCHAR(100),
  CONSTRAINT pk_seguradoraaverbacao PRIMARY KEY (cdseguradoraaverbacao)
);
INSERT INTO seguradoraaverbacao VALUES (0, 'Nenhuma');
INSERT INTO seguradoraaverbacao VALUES (1, 'ATM');
INSERT INTO seguradoraaverbacao VALUES (2, 'ELT');
INSERT INTO seguradoraaverbacao VALUES (3, 'Porto Seguro');

CREATE TABLE ssltype (
  cdssltype INTEGER NOT NULL,
  nmssltype VARCHAR(100),
  CONSTRAINT pk_ssltype PRIMARY KEY (cdssltype)
);
INSERT INTO ssltype VALUES (1, 'Todas as versões');
INSERT INTO ssltype VALUES (2, 'SSL 2');
INSERT INTO ssltype VALUES (3, 'SSL 3');
INSERT INTO ssltype VALUES (4, 'TLS 1.0');
INSERT INTO ssltype VALUES (5, 'TLS 1.1');
INSERT INTO ssltype VALUES (6, 'TLS 1.2');
INSERT INTO ssltype VALUES (7, 'SSH 2');

EXECUTE PROCEDURE catalogar_tabela (1818, 'formaemissaonfe', 'Forma de Emissão NF-e');
EXECUTE PROCEDURE catalogar_tabela (1819, 'versaodfnfe', 'Versão NF-e');
EXECUTE PROCEDURE catalogar_tabela (1820, 'nfeforcargerartagrejeicao938', 'Forçar Tag Rejeição 938');
EXECUTE PROCEDURE catalogar_tabela (1821, 'tpimpressaodanfe', 'Tipo de Impressão DANFE');
EXECUTE PROCEDURE catalogar_tabela (1822, 'cteformaemissao', 'Forma de Emissão CT-e');
EXECUTE PROCEDURE catalogar_tabela (1823, 'versaodfcte', 'Versão CT-e');
EXECUTE PROCEDURE catalogar_tabela (1824, 'formaemissaomdfe', 'Forma de Emissão MDF-e');
EXECUTE PROCEDURE catalogar_tabela (1825, 'versaodfmdfe', 'Versão MDF-e');
EXECUTE PROCEDURE catalogar_tabela (1826, 'tpimpressaodamfe', 'Tipo de Impressão DAMDFE');
EXECUTE PROCEDURE catalogar_tabela (1827, 'ciotformaemissao', 'Forma de Emissão CIOT');
EXECUTE PROCEDURE catalogar_tabela (1828, 'versaodfciot', 'Versão CIOT');
EXECUTE PROCEDURE catalogar_tabela (1829, 'ciotintegradora', 'Integradora CIOT');
EXECUTE PROCEDURE catalogar_tabela (1830, 'tpdocumentoaverbacao', 'Tipo de Documento para Averbação');
EXECUTE PROCEDURE catalogar_tabela (1831, 'seguradoraaverbacao', 'Seguradora de Averbação');
EXECUTE PROCEDURE catalogar_tabela (1832, 'ssltype', 'Tipo SSL');

-- The classifications of the communication-service items an NFCom item carries
-- (cClass, seven digits; a product keeps it in cdcclass). No rows: the person
-- types the classifications used.
CREATE TABLE cclass (
  cdcclass INTEGER NOT NULL,
  nmcclass VARCHAR(250),
  CONSTRAINT pk_cclass PRIMARY KEY (cdcclass)
);
EXECUTE PROCEDURE catalogar_tabela (1890, 'cclass', 'C Class');
