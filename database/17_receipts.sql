/* Goods receipts: the receipt (one inbound fiscal document: parties, type,
   document identification, the per-item and rounding switches, every total,
   tax and withholding) and its items (product, quantity and price, the item's
   share of the header amounts, every tax of the line with its typed-value
   switches, costs, lot and the documents it comes from or goes back to).
   Table codes 3400 to 3599. */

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
  cdcfop INTEGER,
  cduf INTEGER,
  cdspedc197ajuste INTEGER,
  cdtpligacaoc500 INTEGER,
  cdgrupotensaoc500 VARCHAR(2),
  cdclconsumoenergia VARCHAR(2),
  cdclconsumoagua VARCHAR(2),
  cdprotocolo INTEGER,
  cdentradact INTEGER,
  nuentradact INTEGER,
  cdmunicipioinicio INTEGER,
  cdmunicipiotermino INTEGER,
  cdctefinalidadeemissao VARCHAR(1),
  cdtpctebpe VARCHAR(2),
  nusubserie VARCHAR(20),
  nustdocumento VARCHAR(2),
  nuchavenfse VARCHAR(50),
  nseqevento INTEGER,
  dtentrada DATE,
  hrentrada TIME,
  tpforncliente CHAR(1),
  nuplaca VARCHAR(8),
  qtvolume INTEGER,
  nmespecievolume VARCHAR(60),
  nmespecie VARCHAR(60),
  dsespecie VARCHAR(60),
  psbruto DOUBLE PRECISION,
  psliquido DOUBLE PRECISION,
  dsobservacao BLOB SUB_TYPE TEXT,
  dsxml1 BLOB SUB_TYPE TEXT,
  xpag VARCHAR(100),
  boarredondar CHAR(1),
  bofreteitem CHAR(1),
  boseguroitem CHAR(1),
  bodescontoitem CHAR(1),
  booutdespesaitem CHAR(1),
  boicmsstitem CHAR(1),
  boajustevlicmsajuste CHAR(1),
  boicmssubtribntotal CHAR(1),
  boipibcicms CHAR(1),
  boretencaopis CHAR(1),
  boretencaocofins CHAR(1),
  bopagtovista CHAR(1),
  booptantesimples CHAR(1),
  bonaoconferido CHAR(1),
  boexportado CHAR(1),
  vlservico NUMERIC(18,4),
  vlliqsdesc NUMERIC(18,4),
  vldesconto NUMERIC(18,4),
  prdesconto DOUBLE PRECISION,
  vlseguro NUMERIC(18,4),
  vloutdespesa NUMERIC(18,4),
  vlbaseipi NUMERIC(18,4),
  vfcpst NUMERIC(18,4),
  vlbasepis NUMERIC(18,4),
  vlbasecofins NUMERIC(18,4),
  vlpissubtrib NUMERIC(18,4),
  vlbasepissubtrib NUMERIC(18,4),
  alpissubtrib DOUBLE PRECISION,
  vlcofinssubtrib NUMERIC(18,4),
  vlbasecofinssubtrib NUMERIC(18,4),
  alcofinssubtrib DOUBLE PRECISION,
  vlisssdesc NUMERIC(18,4),
  vlirrf NUMERIC(18,4),
  vlinss NUMERIC(18,4),
  vlcontribsocial NUMERIC(18,4),
  vlpisret NUMERIC(18,4),
  vlcofinsret NUMERIC(18,4),
  vlretencao NUMERIC(18,4),
  vlicmssfretencontrib NUMERIC(18,4),
  alicmsajuste DOUBLE PRECISION,
  vbcibscbs NUMERIC(18,4),
  vcbs NUMERIC(18,4),
  vibsuf NUMERIC(18,4),
  vibsmun NUMERIC(18,4),
  prlucro DOUBLE PRECISION,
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
  cddigitado VARCHAR(60),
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
  cdnaturezafrete VARCHAR(2),
  cdorigem VARCHAR(20),
  cdunidadetributavel VARCHAR(6),
  cdordcompra INTEGER,
  cditordcompra INTEGER,
  cdtpitordcompra INTEGER,
  nusaida INTEGER,
  cdtpflorada INTEGER,
  cditlote INTEGER,
  nulote VARCHAR(100),
  dsitentrada VARCHAR(250),
  qtitemtributavel DOUBLE PRECISION,
  vlunitariotributavel DOUBLE PRECISION,
  prfrete DOUBLE PRECISION,
  prredbcicms DOUBLE PRECISION,
  pfcpst DOUBLE PRECISION,
  vfcpst NUMERIC(18,4),
  vlpisret NUMERIC(18,4),
  vlcofinsret NUMERIC(18,4),
  vlcontribsocial NUMERIC(18,4),
  vlirrf NUMERIC(18,4),
  vliss NUMERIC(18,4),
  vlinss NUMERIC(18,4),
  pibsmun DOUBLE PRECISION,
  vibsmun NUMERIC(18,4),
  vlcusto NUMERIC(18,4),
  prvigor DOUBLE PRECISION,
  qthora DOUBLE PRECISION,
  nukm INTEGER,
  dtfabricacao DATE,
  dtvalidade DATE,
  boicmsajuste CHAR(1),
  boajusteipi CHAR(1),
  bodiferencialaliquota CHAR(1),
  borecuperaipiespecial CHAR(1),
  bogerafinanceiro CHAR(1),
  boipibcicms CHAR(1),
  bobasesemicms CHAR(1),
  bobasesemipi CHAR(1),
  vicmsdeson NUMERIC(18,4),
  bodeduzdeson CHAR(1),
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

/* The side records of a purchase for the EFD ICMS/IPI file: its complementary
   notes (register 0450 codes), the processes a note cites (register C111) and
   the entries it refers to. */
CREATE TABLE entradaefd0450 (
  cdempresa BIGINT NOT NULL,
  cdentradaefd0450 INTEGER NOT NULL,
  cdentrada INTEGER NOT NULL,
  cdefd0450 INTEGER NOT NULL,
  dscomplemento VARCHAR(500),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_entradaefd0450 PRIMARY KEY (cdempresa, cdentradaefd0450)
);
CREATE INDEX ix_entradaefd0450_entrada ON entradaefd0450 (cdempresa, cdentrada);

CREATE TABLE entradac111 (
  cdempresa BIGINT NOT NULL,
  cdentradac111 INTEGER NOT NULL,
  cdentradaefd0450 INTEGER NOT NULL,
  cdtpc111 INTEGER NOT NULL,
  nuprocesso VARCHAR(60) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_entradac111 PRIMARY KEY (cdempresa, cdentradac111)
);
CREATE INDEX ix_entradac111_nota ON entradac111 (cdempresa, cdentradaefd0450);

CREATE TABLE entradareferenciada (
  cdempresa BIGINT NOT NULL,
  cdentradareferenciada INTEGER NOT NULL,
  cdentrada INTEGER,
  cdentradaorigem INTEGER,
  nuentradaorigem INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_entradareferenciada PRIMARY KEY (cdempresa, cdentradareferenciada)
);
CREATE INDEX ix_entradareferenciada_entrada ON entradareferenciada (cdempresa, cdentrada);

/* The markup of a received item: its unit cost from the purchase and the sale
   price made of the cost, the simplified-regime tax, the expenses and the
   profit, written into the product. */
CREATE TABLE itentradamarkup (
  cdempresa BIGINT NOT NULL,
  cditentradamarkup INTEGER NOT NULL,
  cditentrada INTEGER NOT NULL,
  vlunitario NUMERIC(18,4),
  prreajuste DOUBLE PRECISION,
  vlipiitem NUMERIC(18,4),
  alipi DOUBLE PRECISION,
  vlfreteitem NUMERIC(18,4),
  prfreteitem DOUBLE PRECISION,
  vloutdespesaitem NUMERIC(18,4),
  vlicmssubtribitem NUMERIC(18,4),
  vlicmsdifaliquotaitem NUMERIC(18,4),
  vldescontoitem NUMERIC(18,4),
  prdesconto DOUBLE PRECISION,
  prfrete DOUBLE PRECISION,
  vlfrete NUMERIC(18,4),
  pricmssubtrib DOUBLE PRECISION,
  vlicmssubtrib NUMERIC(18,4),
  pricmsdifaliquota DOUBLE PRECISION,
  vlicmsdifaliquota NUMERIC(18,4),
  vlcustoextra NUMERIC(18,4),
  vlcusto NUMERIC(18,4),
  alsimples DOUBLE PRECISION,
  vlsimples NUMERIC(18,4),
  vlimposto NUMERIC(18,4),
  prdespesaadministrativa DOUBLE PRECISION,
  vldespesaadministrativa NUMERIC(18,4),
  prdespesafrete DOUBLE PRECISION,
  vldespesafrete NUMERIC(18,4),
  prdespesacomercial DOUBLE PRECISION,
  vldespesacomercial NUMERIC(18,4),
  prdespesaembalagem DOUBLE PRECISION,
  vldespesaembalagem NUMERIC(18,4),
  prdespesaseguro DOUBLE PRECISION,
  vldespesaseguro NUMERIC(18,4),
  vldespesa NUMERIC(18,4),
  prlucro DOUBLE PRECISION,
  vllucro NUMERIC(18,4),
  vlprecovenda NUMERIC(18,4),
  vlprecoanterior NUMERIC(18,4),
  vlvendaliquida NUMERIC(18,4),
  vllucrobruto NUMERIC(18,4),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itentradamarkup PRIMARY KEY (cdempresa, cditentradamarkup)
);
CREATE INDEX ix_itentradamarkup_item ON itentradamarkup (cdempresa, cditentrada);

/* The CT-e or BP-e type of a transport document received, as the EFD file
   reports it (its purpose of issue is the CT-e's own code table,
   ctefinalidadeemissao, of the transport script). */
CREATE TABLE tpctebpe (
  cdtpctebpe VARCHAR(2) NOT NULL,
  nmtpctebpe VARCHAR(100) NOT NULL,
  CONSTRAINT pk_tpctebpe PRIMARY KEY (cdtpctebpe)
);

/* A disagreement with a CT-e the company took as service taker: the state of
   the authority, the CT-e's key, the justification, when the event went, and
   the protocol and processed event the authority registered. */
CREATE TABLE ctedesacordo (
  cdempresa BIGINT NOT NULL,
  cdctedesacordo INTEGER NOT NULL,
  cduf INTEGER NOT NULL,
  nuchavenfe VARCHAR(44) NOT NULL,
  dsobservacao VARCHAR(1000) NOT NULL,
  tsevento TIMESTAMP,
  nuprotocolo VARCHAR(20),
  dsxml BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ctedesacordo PRIMARY KEY (cdempresa, cdctedesacordo)
);

/* A supplier's own product code linked to the product it is entered as: the
   XML import proposes the product of a line by the supplier's code. */
CREATE TABLE produtofornecedor (
  cdempresa BIGINT NOT NULL,
  cdprodutofornecedor INTEGER NOT NULL,
  cdproduto INTEGER NOT NULL,
  cdfornecedor BIGINT NOT NULL,
  cdprodutofornecedorinterno VARCHAR(60) NOT NULL,
  nmprodutofornecedor VARCHAR(120),
  nuclfiscal VARCHAR(10),
  nucest VARCHAR(10),
  nusticms VARCHAR(3),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_produtofornecedor PRIMARY KEY (cdempresa, cdprodutofornecedor)
);
CREATE INDEX ix_produtofornecedor_interno ON produtofornecedor (cdempresa, cdfornecedor, cdprodutofornecedorinterno);

/* The other entries a goods receipt is related to (the "Compra Relacionada"
   grid): the origin entry by code with the number as typed; its dates,
   supplier and totals are read from it. */
CREATE TABLE entradarelacionada (
  cdempresa BIGINT NOT NULL,
  cdentradarelacionada INTEGER NOT NULL,
  cdentrada INTEGER NOT NULL,
  cdentradaorigem INTEGER NOT NULL,
  nuentradaorigem VARCHAR(20),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_entradarelacionada PRIMARY KEY (cdempresa, cdentradarelacionada)
);
CREATE INDEX ix_entradarelacionada_entrada ON entradarelacionada (cdempresa, cdentrada);
CREATE INDEX ix_entradarelacionada_origem ON entradarelacionada (cdempresa, cdentradaorigem);

/* The CNPJ of the electricity utility whose bills are entered as model 06 or
   66 (empty: no such check). */
ALTER TABLE empresa ADD nucnpjfornecedorenergia VARCHAR(18);

/* What a receipt item has had sent back (`qtsaida`, raised by the invoices
   that name it, returns to the supplier among them) never grows beyond the
   item's quantity: more would take out of stock goods that never came in. */
SET TERM ^ ;
CREATE TRIGGER itentrada_quantidade_devolvida FOR itentrada ACTIVE BEFORE UPDATE POSITION 5
AS
BEGIN
  IF (COALESCE(new.qtsaida, 0) > COALESCE(old.qtsaida, 0) AND
      COALESCE(new.qtsaida, 0) > COALESCE(new.qtitem, 0) + 0.000001) THEN
    EXCEPTION orvane_quantidade_devolvida
      'Compra ' || COALESCE((SELECT e.nuentrada FROM entrada e WHERE e.cdempresa = new.cdempresa AND
      e.cdentrada = new.cdentrada), '') || ' - Produto ' || COALESCE(new.cddigitado, new.cdproduto, '') ||
      ' excedeu a quantidade do item.';
END^
SET TERM ; ^

/* A purchase order, and each of its items, stays while a receipt item names
   it, whichever road deletes it (a screen, a repair, an import): the receipt
   holds the quantity it took in from the order. The receipt goes first. */
CREATE EXCEPTION orvane_ordcompra_recebida 'A ordem de compra foi recebida.';
CREATE INDEX ix_itentrada_itordcompra ON itentrada (cdempresa, cditordcompra);
CREATE INDEX ix_itentrada_ordcompra ON itentrada (cdempresa, cdordcompra);
SET TERM ^ ;
CREATE TRIGGER itordcompra_recebido FOR itordcompra ACTIVE BEFORE DELETE POSITION 0
AS
DECLARE VARIABLE nuentrada VARCHAR(20);
BEGIN
  SELECT FIRST 1 COALESCE(e.nuentrada, e.cdentrada) FROM itentrada i
    JOIN entrada e ON e.cdempresa = i.cdempresa AND e.cdentrada = i.cdentrada
    WHERE i.cdempresa = old.cdempresa AND i.cditordcompra = old.cditordcompra
    INTO :nuentrada;
  IF (ROW_COUNT > 0) THEN
    EXCEPTION orvane_ordcompra_recebida 'Não é possível excluir o item da ordem de compra ' ||
      COALESCE(old.cdordcompra, '') || ': ele foi recebido na compra ' || nuentrada || '.';
END^
CREATE TRIGGER ordcompra_recebida FOR ordcompra ACTIVE BEFORE DELETE POSITION 0
AS
DECLARE VARIABLE nuentrada VARCHAR(20);
BEGIN
  SELECT FIRST 1 COALESCE(e.nuentrada, e.cdentrada) FROM itentrada i
    JOIN entrada e ON e.cdempresa = i.cdempresa AND e.cdentrada = i.cdentrada
    WHERE i.cdempresa = old.cdempresa AND i.cdordcompra = old.cdordcompra
    INTO :nuentrada;
  IF (ROW_COUNT > 0) THEN
    EXCEPTION orvane_ordcompra_recebida 'Não é possível excluir a ordem de compra ' || old.cdordcompra ||
      ': ela foi recebida na compra ' || nuentrada || '.';
END^
SET TERM ; ^

EXECUTE PROCEDURE catalogar_tabela (3400, 'entrada', 'Compra');
EXECUTE PROCEDURE catalogar_tabela (3401, 'itentrada', 'Item da Compra');
EXECUTE PROCEDURE catalogar_tabela (3402, 'tpentrada', 'Tipo Compra');
EXECUTE PROCEDURE catalogar_tabela (3403, 'entradaxml', 'XML da Compra');
EXECUTE PROCEDURE catalogar_tabela (3404, 'tpfrete', 'Tipo Frete');
EXECUTE PROCEDURE catalogar_tabela (3405, 'entradaajusteicms', 'Ajuste de ICMS da Compra');
EXECUTE PROCEDURE catalogar_tabela (3406, 'entradaefd0450', 'Observação da Compra');
EXECUTE PROCEDURE catalogar_tabela (3407, 'entradac111', 'Processo da Observação da Compra');
EXECUTE PROCEDURE catalogar_tabela (3408, 'entradareferenciada', 'Compra Referenciada');
EXECUTE PROCEDURE catalogar_tabela (3409, 'itentradamarkup', 'Markup do Item da Compra');
EXECUTE PROCEDURE catalogar_tabela (3411, 'tpctebpe', 'Tipo de CT-e/BP-e');
EXECUTE PROCEDURE catalogar_tabela (3412, 'ctedesacordo', 'Desacordo CT-e');
EXECUTE PROCEDURE catalogar_tabela (3413, 'entradarelacionada', 'Compra Relacionada');
EXECUTE PROCEDURE catalogar_tabela (3414, 'produtofornecedor', 'Produto Fornecedor XML Compra');

EXECUTE PROCEDURE catalogar_campo ('cdentrada', 'Compra');
EXECUTE PROCEDURE catalogar_campo ('cditentrada', 'Item da Compra');
EXECUTE PROCEDURE catalogar_campo ('cdtpentrada', 'Tipo Compra');
EXECUTE PROCEDURE catalogar_campo ('vicmsdeson', 'ICMS Desonerado');
EXECUTE PROCEDURE catalogar_campo ('bodeduzdeson', 'Deduz ICMS Desonerado');
EXECUTE PROCEDURE catalogar_campo ('vlbasepis', 'Base PIS');
EXECUTE PROCEDURE catalogar_campo ('vlbasecofins', 'Base COFINS');
