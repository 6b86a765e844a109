/* Fiscal books and tax rules, first part: the fiscal code tables the whole
   fiscal side consults (ICMS and IBS/CBS situations, fiscal document models,
   the accepted PIS, COFINS and ICMS rates), the tax rules with their lines and
   their ICMS substitution rows per state, the lookups the rule lines name, and
   the approximate-tax (IBPT) table with its stored versions. The code tables
   carry no company column: every company of the database shares them. Their
   rows come from data/32_fiscal (loaded right after this script). Table codes
   6400 to 6599. */

/* ICMS situation codes: two characters for the normal regime (CST), three for
   the Simples Nacional (CSOSN). */
CREATE TABLE sticms (
  nusticms VARCHAR(20) NOT NULL,
  nmsticms VARCHAR(250) NOT NULL,
  boentrada CHAR(1),
  bocte CHAR(1),
  boaliquota CHAR(1),
  boicmssubtrib CHAR(1),
  dsmensagemcte VARCHAR(250),
  bocfopsubtrib CHAR(1),
  boredicms CHAR(1),
  boicmsaproveitamento CHAR(1),
  CONSTRAINT pk_sticms PRIMARY KEY (nusticms)
);

/* IBS/CBS situation codes and their tax classifications. */
CREATE TABLE cstibscbs (
  nucstibscbs VARCHAR(20) NOT NULL,
  nmcstibscbs VARCHAR(100) NOT NULL,
  bocalcular CHAR(1),
  CONSTRAINT pk_cstibscbs PRIMARY KEY (nucstibscbs)
);

CREATE TABLE cclasstrib (
  nucclasstrib VARCHAR(20) NOT NULL,
  nucstibscbs VARCHAR(20) NOT NULL,
  nmcclasstrib VARCHAR(250) NOT NULL,
  CONSTRAINT pk_cclasstrib PRIMARY KEY (nucclasstrib),
  CONSTRAINT fk_cclasstrib_cstibscbs FOREIGN KEY (nucstibscbs) REFERENCES cstibscbs (nucstibscbs)
);

/* Fiscal document models ("55" NF-e, "65" NFC-e, "57" CT-e, "98" service invoice...). */
CREATE TABLE docfiscalicms (
  nudocfiscalicms VARCHAR(20) NOT NULL,
  nmdocfiscalicms VARCHAR(100) NOT NULL,
  dsmodelo VARCHAR(250),
  boativar CHAR(1),
  bodestinatario CHAR(1),
  nulimiteobservacao INTEGER,
  boentrada CHAR(1),
  boservico CHAR(1),
  bonuchavenfe CHAR(1),
  bocte CHAR(1),
  boct CHAR(1),
  bonuserie CHAR(1),
  boc600 CHAR(1),
  CONSTRAINT pk_docfiscalicms PRIMARY KEY (nudocfiscalicms)
);

/* The rates an item may carry: PIS, COFINS, and ICMS as valid in 2019. */
CREATE TABLE sysalpis (
  cdsysalpis INTEGER NOT NULL,
  alpis DOUBLE PRECISION NOT NULL,
  CONSTRAINT pk_sysalpis PRIMARY KEY (cdsysalpis)
);

CREATE TABLE sysalcofins (
  cdsysalcofins INTEGER NOT NULL,
  alcofins DOUBLE PRECISION NOT NULL,
  CONSTRAINT pk_sysalcofins PRIMARY KEY (cdsysalcofins)
);

CREATE TABLE alicms2019 (
  cdalicms2019 INTEGER NOT NULL,
  alicms DOUBLE PRECISION NOT NULL,
  CONSTRAINT pk_alicms2019 PRIMARY KEY (cdalicms2019)
);

/* Lookups of the rule lines: the tax-regime class of the other party and the
   base of PIS/COFINS credits. */
CREATE TABLE tpregimeitregrast (
  cdtpregimeitregrast INTEGER NOT NULL,
  nmtpregimeitregrast VARCHAR(100) NOT NULL,
  CONSTRAINT pk_tpregimeitregrast PRIMARY KEY (cdtpregimeitregrast)
);

CREATE TABLE bccalculocredito (
  cdbccalculocredito VARCHAR(20) NOT NULL,
  nmbccalculocredito VARCHAR(250) NOT NULL,
  boativoimobilizado CHAR(1),
  CONSTRAINT pk_bccalculocredito PRIMARY KEY (cdbccalculocredito)
);

/* Tax rules (per company): a rule, its lines (one per CFOP, state and regime)
   and each line's ICMS substitution rows per destination state. A state or a
   regime of 0 (stored as NULL) means any. */
CREATE TABLE regrast (
  cdempresa BIGINT NOT NULL,
  cdregrast INTEGER NOT NULL,
  nmregrast VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_regrast PRIMARY KEY (cdempresa, cdregrast)
);

CREATE TABLE itregrast (
  cdempresa BIGINT NOT NULL,
  cditregrast INTEGER NOT NULL,
  cdregrast INTEGER NOT NULL,
  cdcfop INTEGER,
  cduf INTEGER,
  cdtpregimeitregrast INTEGER,
  nusticms VARCHAR(20),
  nustipi VARCHAR(20),
  nustpis VARCHAR(20),
  nustcofins VARCHAR(20),
  cdbccalculocredito VARCHAR(20),
  nucstibscbs VARCHAR(20),
  nucclasstrib VARCHAR(20),
  alicms DOUBLE PRECISION,
  alicmsred DOUBLE PRECISION,
  alipi DOUBLE PRECISION,
  alpis DOUBLE PRECISION,
  alcofins DOUBLE PRECISION,
  borecuperaicms CHAR(1),
  borecuperaipi CHAR(1),
  borecuperapis CHAR(1),
  borecuperacofins CHAR(1),
  alicmsdestino DOUBLE PRECISION,
  alfcp DOUBLE PRECISION,
  boipibcicms CHAR(1),
  alibsuf DOUBLE PRECISION,
  alibsmun DOUBLE PRECISION,
  alcbs DOUBLE PRECISION,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itregrast PRIMARY KEY (cdempresa, cditregrast)
);
ALTER TABLE itregrast ADD CONSTRAINT fk_itregrast_regrast FOREIGN KEY (cdempresa, cdregrast) REFERENCES regrast (cdempresa, cdregrast) ON DELETE CASCADE ON UPDATE CASCADE;
CREATE INDEX ix_itregrast_cfop ON itregrast (cdempresa, cdregrast, cdcfop);

CREATE TABLE itregrastmva (
  cdempresa BIGINT NOT NULL,
  cditregrastmva INTEGER NOT NULL,
  cditregrast INTEGER NOT NULL,
  cduf INTEGER,
  alicmssubtrib DOUBLE PRECISION,
  almva DOUBLE PRECISION,
  pfcpst DOUBLE PRECISION,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itregrastmva PRIMARY KEY (cdempresa, cditregrastmva)
);
ALTER TABLE itregrastmva ADD CONSTRAINT fk_itregrastmva_itregrast FOREIGN KEY (cdempresa, cditregrast) REFERENCES itregrast (cdempresa, cditregrast) ON DELETE CASCADE ON UPDATE CASCADE;

/* The approximate tax burden per state and NCM (IBPT) and the versions of
   that table stored so far. Shared by every company. */
CREATE TABLE tabelaibttax (
  cduf INTEGER NOT NULL,
  cdncm INTEGER NOT NULL,
  alnacional DOUBLE PRECISION NOT NULL,
  alimportado DOUBLE PRECISION NOT NULL,
  alestadual DOUBLE PRECISION NOT NULL,
  almunicipal DOUBLE PRECISION NOT NULL,
  CONSTRAINT pk_tabelaibttax PRIMARY KEY (cduf, cdncm)
);

CREATE TABLE versaoibttax (
  cdversaoibttax INTEGER NOT NULL,
  nmversaoibttax VARCHAR(100) NOT NULL,
  CONSTRAINT pk_versaoibttax PRIMARY KEY (cdversaoibttax)
);

EXECUTE PROCEDURE catalogar_tabela (6400, 'sticms', 'Situação Tributária ICMS');
EXECUTE PROCEDURE catalogar_tabela (6401, 'cstibscbs', 'Situação Tributária IBS/CBS');
EXECUTE PROCEDURE catalogar_tabela (6402, 'cclasstrib', 'Classificação Tributária IBS/CBS');
EXECUTE PROCEDURE catalogar_tabela (6403, 'docfiscalicms', 'Documento Fiscal ICMS');
EXECUTE PROCEDURE catalogar_tabela (6404, 'sysalpis', 'Alíquota PIS');
EXECUTE PROCEDURE catalogar_tabela (6405, 'sysalcofins', 'Alíquota COFINS');
EXECUTE PROCEDURE catalogar_tabela (6406, 'alicms2019', 'Alíquota ICMS 2019');
EXECUTE PROCEDURE catalogar_tabela (6407, 'tpregimeitregrast', 'Tipo de Regime da Regra Situação Tributária');
EXECUTE PROCEDURE catalogar_tabela (6408, 'bccalculocredito', 'Base Cálculo Crédito');
EXECUTE PROCEDURE catalogar_tabela (6410, 'regrast', 'Regra Situação Tributária');
EXECUTE PROCEDURE catalogar_tabela (6411, 'itregrast', 'Item da Regra Situação Tributária');
EXECUTE PROCEDURE catalogar_tabela (6412, 'itregrastmva', 'Substituição Tributária por UF');
EXECUTE PROCEDURE catalogar_tabela (6420, 'tabelaibttax', 'Tabela IBT Tax');
EXECUTE PROCEDURE catalogar_tabela (6421, 'versaoibttax', 'Versão da Tabela IBT Tax');

EXECUTE PROCEDURE catalogar_campo ('nusticms', 'Situação Tributária ICMS');
EXECUTE PROCEDURE catalogar_campo ('nmsticms', 'Situação Tributária ICMS');
EXECUTE PROCEDURE catalogar_campo ('boentrada', 'Entrada');
EXECUTE PROCEDURE catalogar_campo ('bocte', 'CT-e');
EXECUTE PROCEDURE catalogar_campo ('boaliquota', 'Alíquota');
EXECUTE PROCEDURE catalogar_campo ('boicmssubtrib', 'ICMS Substituição Tributária');
EXECUTE PROCEDURE catalogar_campo ('dsmensagemcte', 'Mensagem CT-e');
EXECUTE PROCEDURE catalogar_campo ('bocfopsubtrib', 'CFOP Substituição Tributária');
EXECUTE PROCEDURE catalogar_campo ('boredicms', 'Redução ICMS');
EXECUTE PROCEDURE catalogar_campo ('boicmsaproveitamento', 'Aproveitamento ICMS');
EXECUTE PROCEDURE catalogar_campo ('nucstibscbs', 'Situação Tributária IBS/CBS');
EXECUTE PROCEDURE catalogar_campo ('nmcstibscbs', 'Situação Tributária IBS/CBS');
EXECUTE PROCEDURE catalogar_campo ('bocalcular', 'Calcular');
EXECUTE PROCEDURE catalogar_campo ('nucclasstrib', 'Classificação Tributária');
EXECUTE PROCEDURE catalogar_campo ('nmcclasstrib', 'Classificação Tributária');
EXECUTE PROCEDURE catalogar_campo ('nudocfiscalicms', 'Documento Fiscal ICMS');
EXECUTE PROCEDURE catalogar_campo ('nmdocfiscalicms', 'Documento Fiscal ICMS');
EXECUTE PROCEDURE catalogar_campo ('dsmodelo', 'Modelo');
EXECUTE PROCEDURE catalogar_campo ('boativar', 'Ativo');
EXECUTE PROCEDURE catalogar_campo ('bodestinatario', 'Destinatário');
EXECUTE PROCEDURE catalogar_campo ('nulimiteobservacao', 'Limite da Observação');
EXECUTE PROCEDURE catalogar_campo ('boservico', 'Serviço');
EXECUTE PROCEDURE catalogar_campo ('bonuchavenfe', 'Chave Eletrônica');
EXECUTE PROCEDURE catalogar_campo ('boct', 'Conhecimento de Transporte');
EXECUTE PROCEDURE catalogar_campo ('bonuserie', 'Série Numérica');
EXECUTE PROCEDURE catalogar_campo ('boc600', 'Registro C600');
EXECUTE PROCEDURE catalogar_campo ('cdsysalpis', 'Código');
EXECUTE PROCEDURE catalogar_campo ('alpis', 'PIS');
EXECUTE PROCEDURE catalogar_campo ('cdsysalcofins', 'Código');
EXECUTE PROCEDURE catalogar_campo ('alcofins', 'COFINS');
EXECUTE PROCEDURE catalogar_campo ('cdalicms2019', 'Código');
EXECUTE PROCEDURE catalogar_campo ('cdtpregimeitregrast', 'Regime');
EXECUTE PROCEDURE catalogar_campo ('nmtpregimeitregrast', 'Regime');
EXECUTE PROCEDURE catalogar_campo ('cdbccalculocredito', 'BC Crédito');
EXECUTE PROCEDURE catalogar_campo ('nmbccalculocredito', 'Base Cálculo Crédito');
EXECUTE PROCEDURE catalogar_campo ('boativoimobilizado', 'Ativo Imobilizado');
EXECUTE PROCEDURE catalogar_campo ('cdregrast', 'Regra Situação Tributária');
EXECUTE PROCEDURE catalogar_campo ('nmregrast', 'Nome');
EXECUTE PROCEDURE catalogar_campo ('cditregrast', 'Item da Regra');
EXECUTE PROCEDURE catalogar_campo ('alicmsred', '% Redução');
EXECUTE PROCEDURE catalogar_campo ('borecuperaicms', 'Recupera ICMS');
EXECUTE PROCEDURE catalogar_campo ('borecuperaipi', 'Recupera IPI');
EXECUTE PROCEDURE catalogar_campo ('borecuperapis', 'Recupera PIS');
EXECUTE PROCEDURE catalogar_campo ('borecuperacofins', 'Recupera COFINS');
EXECUTE PROCEDURE catalogar_campo ('alicmsdestino', '% ICMS Destino');
EXECUTE PROCEDURE catalogar_campo ('alfcp', '% FCP');
EXECUTE PROCEDURE catalogar_campo ('boipibcicms', 'IPI na Base ICMS');
EXECUTE PROCEDURE catalogar_campo ('alibsuf', '% IBS Estadual');
EXECUTE PROCEDURE catalogar_campo ('alibsmun', '% IBS Municipal');
EXECUTE PROCEDURE catalogar_campo ('alcbs', '% CBS');
EXECUTE PROCEDURE catalogar_campo ('cditregrastmva', 'Substituição Tributária por UF');
EXECUTE PROCEDURE catalogar_campo ('alicmssubtrib', 'Aliq ICMS Substituição Tributária');
EXECUTE PROCEDURE catalogar_campo ('almva', 'Alíquota MVA');
EXECUTE PROCEDURE catalogar_campo ('pfcpst', '% FCP ST');
EXECUTE PROCEDURE catalogar_campo ('cdncm', 'NCM');
EXECUTE PROCEDURE catalogar_campo ('alnacional', '% Nacional');
EXECUTE PROCEDURE catalogar_campo ('alimportado', '% Importado');
EXECUTE PROCEDURE catalogar_campo ('alestadual', '% Estadual');
EXECUTE PROCEDURE catalogar_campo ('almunicipal', '% Municipal');
EXECUTE PROCEDURE catalogar_campo ('cdversaoibttax', 'Versão');
EXECUTE PROCEDURE catalogar_campo ('nmversaoibttax', 'Versão');
