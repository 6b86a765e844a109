/* Goods receipts. So far the receipt and its items with the columns the chart
   of accounts, the cost centres and the apportionment read and write (the
   account and cost centre each names, code and level code, the employee of an
   item and whether it is apportioned) and the supplier, type, dates, values and
   products the settlement spreads read; the item's CFOP, quantity, unit price
   and ICMS rate, which the products' last purchase and GTIN import read; the
   customer of a receipt and the item's real and average cost and stock value,
   which the lots and the average cost read and write; the quantity of an
   item the outgoing invoices have sent back (qtsaida) and the receipt's
   return control (boretorno), which the invoices move; the outgoing invoice
   item a receipt item brings back (cditsaida), whose returned quantity the
   invoice period routines add up; the receipt's collection and freight
   types, access key and the item columns an outgoing invoice returning the
   receipt copies (taxes, values, weights and adjustment flags); the payment
   means and history that re-splitting its payables writes back; the header
   ICMS adjustment (base, rate, code, whether its value is typed) and the
   item shares of it, which the fiscal book spreads before it reads a
   purchase; the status of the received document, which the PDF export of
   the purchases of a period reads. Table codes
   3400 to 3599. */

CREATE TABLE entrada (
  cdempresa BIGINT NOT NULL,
  cdentrada INTEGER NOT NULL,
  nuentrada VARCHAR(20),
  cdfornecedor BIGINT,
  cdcliente BIGINT,
  cdtpentrada INTEGER,
  nuserie VARCHAR(20),
  dtemissao DATE,
  dtsaida DATE,
  vltotal NUMERIC(18,4),
  vlliquido NUMERIC(18,4),
  cdplconta INTEGER,
  nuplconta VARCHAR(100),
  cdcntcusto INTEGER,
  nucntcusto VARCHAR(100),
  borateio CHAR(1),
  vlpis NUMERIC(18,4),
  vlcofins NUMERIC(18,4),
  boretorno CHAR(1),
  cdtpcobranca INTEGER,
  cdtpag INTEGER,
  dshistorico VARCHAR(250),
  cdtpfrete VARCHAR(1),
  nuchavenfe VARCHAR(44),
  cdtransportadora BIGINT,
  nudocfiscalicms VARCHAR(20),
  cdcondpagto INTEGER,
  vlproduto NUMERIC(18,4),
  vlfrete NUMERIC(18,4),
  vlbaseicms NUMERIC(18,4),
  vlicms NUMERIC(18,4),
  vlicmssubtrib NUMERIC(18,4),
  vlbaseicmssubtrib NUMERIC(18,4),
  vlipi NUMERIC(18,4),
  vliss NUMERIC(18,4),
  boicmsajusteitem CHAR(1),
  vlbaseicmsajuste NUMERIC(18,4),
  vlicmsajuste NUMERIC(18,4),
  alicmsajuste DOUBLE PRECISION,
  boajustevlicmsajuste CHAR(1),
  cdspedc197ajuste INTEGER,
  vlservico NUMERIC(18,4),
  nustdocumento VARCHAR(2),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_entrada PRIMARY KEY (cdempresa, cdentrada)
);

CREATE TABLE itentrada (
  cdempresa BIGINT NOT NULL,
  cditentrada INTEGER NOT NULL,
  cdentrada INTEGER NOT NULL,
  cdproduto INTEGER,
  cddigitado VARCHAR(50),
  cdcfop INTEGER,
  qtitem DOUBLE PRECISION,
  qtsaida DOUBLE PRECISION,
  cditsaida INTEGER,
  cdsaida INTEGER,
  cdordproducao INTEGER,
  vlunitario DOUBLE PRECISION,
  alicms DOUBLE PRECISION,
  cdfuncionario INTEGER,
  vlcontabil NUMERIC(18,4),
  vlretencao NUMERIC(18,4),
  vlcustoreal NUMERIC(18,4),
  vlcustomedio NUMERIC(18,4),
  vlsaldovalor NUMERIC(18,4),
  cdplconta INTEGER,
  nuplconta VARCHAR(100),
  cdcntcusto INTEGER,
  nucntcusto VARCHAR(100),
  borateio CHAR(1),
  cdmodbcicms INTEGER,
  cdmodbcsticms INTEGER,
  nusticms VARCHAR(3),
  nustipi VARCHAR(2),
  nustpis VARCHAR(2),
  nustcofins VARCHAR(2),
  cdbccalculocredito VARCHAR(2),
  boalteracustomedio CHAR(1),
  prdesconto DOUBLE PRECISION,
  vldesconto NUMERIC(18,4),
  vloutdespesa NUMERIC(18,4),
  vlseguro NUMERIC(18,4),
  vlfrete NUMERIC(18,4),
  borecuperaicms CHAR(1),
  borecuperaajusteicms CHAR(1),
  vltotal NUMERIC(18,4),
  vlbaseicms NUMERIC(18,4),
  vlicms NUMERIC(18,4),
  alicmsred DOUBLE PRECISION,
  vlicmsred NUMERIC(18,4),
  vlbaseicmsred NUMERIC(18,4),
  alicmssubtrib DOUBLE PRECISION,
  vlicmssubtrib NUMERIC(18,4),
  vlbaseicmssubtrib NUMERIC(18,4),
  borecuperaipi CHAR(1),
  vlbaseipi NUMERIC(18,4),
  alipi DOUBLE PRECISION,
  vlipi NUMERIC(18,4),
  borecuperapis CHAR(1),
  vlbasepis NUMERIC(18,4),
  alpis DOUBLE PRECISION,
  vlpis NUMERIC(18,4),
  borecuperacofins CHAR(1),
  vlbasecofins NUMERIC(18,4),
  alcofins DOUBLE PRECISION,
  vlcofins NUMERIC(18,4),
  psliquido DOUBLE PRECISION,
  psbruto DOUBLE PRECISION,
  prcomissao DOUBLE PRECISION,
  vlcomissao NUMERIC(18,4),
  bobaseipiajuste CHAR(1),
  boajustetotal CHAR(1),
  bobaseicmsajuste CHAR(1),
  bobasepisajuste CHAR(1),
  bobasecofinsajuste CHAR(1),
  vlbaseicmsntributavel NUMERIC(18,4),
  vlbaseicmsoriginal NUMERIC(18,4),
  vltotalcompleto NUMERIC(18,4),
  cdorcamento INTEGER,
  prmrgvladicionadoicmssubtrib DOUBLE PRECISION,
  vicmsop NUMERIC(18,4),
  pdif DOUBLE PRECISION,
  vicmsdif NUMERIC(18,4),
  nucotacao VARCHAR(20),
  nuitem VARCHAR(20),
  dsinfadicional BLOB SUB_TYPE TEXT,
  nucstibscbs VARCHAR(3),
  nucclasstrib VARCHAR(6),
  pibsuf DOUBLE PRECISION,
  pcbs DOUBLE PRECISION,
  vbcibscbs NUMERIC(18,4),
  vcbs NUMERIC(18,4),
  vibsuf NUMERIC(18,4),
  predaliq DOUBLE PRECISION,
  cdspedc197ajuste INTEGER,
  vlbaseicmsajuste NUMERIC(18,4),
  alicmsajuste DOUBLE PRECISION,
  vlicmsajuste NUMERIC(18,4),
  boicmscreditoajuste CHAR(1),
  vlicmsdifaliquota NUMERIC(18,4),
  cdlp1a INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itentrada PRIMARY KEY (cdempresa, cditentrada)
);
CREATE INDEX ix_itentrada_entrada ON itentrada (cdempresa, cdentrada);
CREATE INDEX ix_itentrada_produto ON itentrada (cdempresa, cdproduto);
CREATE INDEX ix_itentrada_itsaida ON itentrada (cdempresa, cditsaida);
CREATE INDEX ix_entrada_dtsaida ON entrada (cdempresa, dtsaida);

/* The entry types ("Tipo Compra"): which taxes, withholdings, CFOPs,
   payables and item columns a receipt of the type has; and the supplier's XML
   kept per receipt (stored with its audit columns, as the file helpers write it). */
CREATE TABLE tpentrada (
  cdempresa BIGINT NOT NULL,
  cdtpentrada INTEGER NOT NULL,
  nmtpentrada VARCHAR(100) COLLATE UNICODE_CI_AI,
  nmreduzido VARCHAR(30) COLLATE UNICODE_CI_AI,
  tpforncliente CHAR(1) DEFAULT 'F',
  nudocfiscalicms VARCHAR(20),
  cdcondpagto INTEGER,
  cdtpag INTEGER,
  cdtpcobranca INTEGER,
  cdproduto INTEGER,
  cdcntcusto INTEGER,
  nucntcusto VARCHAR(100),
  cdplconta INTEGER,
  nuplconta VARCHAR(100),
  cdtpfrete VARCHAR(1),
  cdcfopduf INTEGER,
  cdcfopdufsubtrib INTEGER,
  cdcfopfuf INTEGER,
  cdcfopfufsubtrib INTEGER,
  boautpagto CHAR(1),
  boretencaoiss CHAR(1),
  boicms CHAR(1),
  boicmssubst CHAR(1),
  boipi CHAR(1),
  bopis CHAR(1),
  bocofins CHAR(1),
  boibscbs CHAR(1),
  boipibcicms CHAR(1),
  bofrete CHAR(1),
  boretencaopis CHAR(1),
  boretencaocofins CHAR(1),
  boretencaocontribsocial CHAR(1),
  boretencaoinss CHAR(1),
  boretencaoirrf CHAR(1),
  bopisret CHAR(1),
  bocofinsret CHAR(1),
  bodtprrogacaosegunda CHAR(1),
  bodshistoriconf CHAR(1),
  bocntcusto CHAR(1),
  boplconta CHAR(1),
  bodevolucao CHAR(1),
  boordcompra CHAR(1),
  boordproducao CHAR(1),
  boorcamento CHAR(1),
  boorcamentoobrigatorio CHAR(1),
  bosaida CHAR(1),
  bomarkup CHAR(1),
  bolote CHAR(1),
  bokm CHAR(1),
  bofuncionario CHAR(1),
  bonaturezafrete CHAR(1),
  boinfadicional CHAR(1),
  boinfadicionaldevolucao CHAR(1),
  boexibiralpis CHAR(1),
  boexibirnustpis CHAR(1),
  boexibirvlpis CHAR(1),
  boexibirrecuperapis CHAR(1),
  boexibiralcofins CHAR(1),
  boexibirnustcofins CHAR(1),
  boexibirvlcofins CHAR(1),
  boexibirrecuperacofins CHAR(1),
  boexibirbccalculocredito CHAR(1),
  boexibirsticms CHAR(1),
  boexibirrecuperaicms CHAR(1),
  boexibirstipi CHAR(1),
  boexibirrecuperaipi CHAR(1),
  boexibirdesconto CHAR(1),
  boexibircdorigem CHAR(1),
  bocalcedtrib CHAR(1),
  bodescricaoitens CHAR(1),
  bodigitado CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpentrada PRIMARY KEY (cdempresa, cdtpentrada)
);

CREATE TABLE entradaxml (
  cdempresa BIGINT NOT NULL,
  cdentrada INTEGER NOT NULL,
  dsxml BLOB SUB_TYPE TEXT NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_entradaxml PRIMARY KEY (cdempresa, cdentrada)
);

-- The freight modalities of the NF-e (modFrete), shared by every company.
CREATE TABLE tpfrete (
  cdtpfrete VARCHAR(1) NOT NULL,
  nmtpfrete VARCHAR(100) NOT NULL,
  bocte CHAR(1),
  CONSTRAINT pk_tpfrete PRIMARY KEY (cdtpfrete)
);

/* The ICMS adjustments typed on a purchase (register C197 codes), so far the
   columns the fiscal book reads and the book that took them (cdlp1a). */
CREATE TABLE entradaajusteicms (
  cdempresa BIGINT NOT NULL,
  cdentradaajusteicms INTEGER NOT NULL,
  cdentrada INTEGER NOT NULL,
  cdspedc197ajuste INTEGER NOT NULL,
  cdlp1a INTEGER,
  vlbaseicmsajuste NUMERIC(18,4),
  vlicmsajuste NUMERIC(18,4),
  alicmsajuste DOUBLE PRECISION,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_entradaajusteicms PRIMARY KEY (cdempresa, cdentradaajusteicms)
);
CREATE INDEX ix_entradaajusteicms_entrada ON entradaajusteicms (cdempresa, cdentrada);

EXECUTE PROCEDURE catalogar_tabela (3400, 'entrada', 'Compra');
EXECUTE PROCEDURE catalogar_tabela (3401, 'itentrada', 'Item da Compra');
EXECUTE PROCEDURE catalogar_tabela (3402, 'tpentrada', 'Tipo Compra');
EXECUTE PROCEDURE catalogar_tabela (3403, 'entradaxml', 'XML da Compra');
EXECUTE PROCEDURE catalogar_tabela (3404, 'tpfrete', 'Tipo Frete');
EXECUTE PROCEDURE catalogar_tabela (3405, 'entradaajusteicms', 'Ajuste de ICMS da Compra');

EXECUTE PROCEDURE catalogar_campo ('cdentrada', 'Compra');
EXECUTE PROCEDURE catalogar_campo ('cditentrada', 'Item da Compra');
EXECUTE PROCEDURE catalogar_campo ('cdtpentrada', 'Tipo Compra');
