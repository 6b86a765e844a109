/* Electronic invoice issuing. So far the company's certificate file kept in the
   database, which the certificate page of the settings form stores and the
   certificate chooser and the NF-e component read; the outgoing-document XML
   store: one row per invoice and kind of XML (1 authorised
   document, 2 cancellation answer, 3 signed document as sent), which the
   invoice model's migration and export read and write. Table codes 1800 to
   1999. */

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
