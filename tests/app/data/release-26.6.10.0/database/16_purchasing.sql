/* Purchasing: the internal processes that ask for approval and the approval
   types, with the users and groups each type lists. */

CREATE TABLE tpprocessointerno (
  cdtpprocessointerno INTEGER NOT NULL,
  nmtpprocessointerno VARCHAR(100) NOT NULL,
  CONSTRAINT pk_tpprocessointerno PRIMARY KEY (cdtpprocessointerno)
);

CREATE TABLE tpaprovacao (
  cdempresa BIGINT NOT NULL,
  cdtpaprovacao INTEGER NOT NULL,
  cdtpprocessointerno INTEGER NOT NULL,
  nmtpaprovacao VARCHAR(100) NOT NULL,
  vlinicio NUMERIC(18,2),
  vlfim NUMERIC(18,2),
  cdcodigo INTEGER,
  cdcodigoorigem INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpaprovacao PRIMARY KEY (cdempresa, cdtpaprovacao),
  CONSTRAINT fk_tpaprovacao_processo FOREIGN KEY (cdtpprocessointerno)
    REFERENCES tpprocessointerno (cdtpprocessointerno)
);
CREATE INDEX ix_tpaprovacao_processo ON tpaprovacao (cdempresa, cdtpprocessointerno);

CREATE TABLE tpaprovacaousuarios (
  cdempresa BIGINT NOT NULL,
  cdtpaprovacao INTEGER NOT NULL,
  cdusuario INTEGER NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpaprovacaousuarios PRIMARY KEY (cdempresa, cdtpaprovacao, cdusuario),
  CONSTRAINT fk_tpaprovacaousuarios_tipo FOREIGN KEY (cdempresa, cdtpaprovacao)
    REFERENCES tpaprovacao (cdempresa, cdtpaprovacao) ON DELETE CASCADE
);

CREATE TABLE tpaprovacaogrupos (
  cdempresa BIGINT NOT NULL,
  cdtpaprovacao INTEGER NOT NULL,
  cdgrupos INTEGER NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpaprovacaogrupos PRIMARY KEY (cdempresa, cdtpaprovacao, cdgrupos),
  CONSTRAINT fk_tpaprovacaogrupos_tipo FOREIGN KEY (cdempresa, cdtpaprovacao)
    REFERENCES tpaprovacao (cdempresa, cdtpaprovacao) ON DELETE CASCADE
);

/* The processes the program asks about, by code; each installation may rename them. */
INSERT INTO tpprocessointerno VALUES (1, 'APROVAÇÃO DA ORDEM DE COMPRA PELO GERENTE');
INSERT INTO tpprocessointerno VALUES (2, 'APROVAÇÃO DA ORDEM DE COMPRA PELO FINANCEIRO');
INSERT INTO tpprocessointerno VALUES (3, 'APROVAÇÃO DO PEDIDO DE MATERIAL');
INSERT INTO tpprocessointerno VALUES (4, 'IMPRESSÃO DO RPA DO CT-E');
INSERT INTO tpprocessointerno VALUES (5, 'LIBERAÇÃO DE PEDIDO DE CLIENTE COM TÍTULOS VENCIDOS');
INSERT INTO tpprocessointerno VALUES (6, 'IMPRESSÃO DA ORDEM DE COMPRA');
INSERT INTO tpprocessointerno VALUES (7, 'ABERTURA DO CAIXA');
INSERT INTO tpprocessointerno VALUES (8, 'FECHAMENTO DO CAIXA');
INSERT INTO tpprocessointerno VALUES (9, 'DESCONTO ACIMA DO PERMITIDO');
INSERT INTO tpprocessointerno VALUES (10, 'OCORRÊNCIA DE RH ANTERIOR AO MÊS ATUAL');
INSERT INTO tpprocessointerno VALUES (11, 'ORDEM DE COMPRA ACIMA DO ORÇAMENTO DA PRODUÇÃO');
INSERT INTO tpprocessointerno VALUES (12, 'ALTERAÇÃO DO STATUS DA ORDEM DE PRODUÇÃO');
INSERT INTO tpprocessointerno VALUES (13, 'VALORES DA ORDEM DE PRODUÇÃO');
INSERT INTO tpprocessointerno VALUES (14, 'DETALHE DO ITEM DO ORÇAMENTO');
INSERT INTO tpprocessointerno VALUES (15, 'APROVAÇÃO DA SOLICITAÇÃO DE COMPRA');
INSERT INTO tpprocessointerno VALUES (16, 'ALTERAÇÃO DO STATUS DO PEDIDO');

/* The purchase order: one supplier, its terms, freight, approvals and totals;
   its items, planned payables, approval rows and status history follow. */
CREATE TABLE ordcompra (
  cdempresa BIGINT NOT NULL,
  cdordcompra INTEGER NOT NULL,
  cdstordcompra INTEGER,
  cdpedidomaterial INTEGER,
  cdfornecedortransportadora BIGINT,
  cdtpordcompra INTEGER,
  cdfornecedor BIGINT,
  cdcondpagto INTEGER,
  cdfuncionariosolicitante INTEGER,
  cdfuncionarioaprovacao INTEGER,
  cdfuncionariofinanceiro INTEGER,
  cdtpfrete VARCHAR(2),
  cdfuncionariocontato INTEGER,
  cdtpaplicacao INTEGER,
  cdtpcobranca INTEGER,
  cdfinalidadeordcompra INTEGER,
  cdtpfornecedor INTEGER,
  cdcntcusto INTEGER,
  cdtpipi INTEGER,
  cditcontfornecedor INTEGER,
  cdtransportadora BIGINT,
  nuplaca VARCHAR(10),
  nupesagem INTEGER,
  cdcomputadoraprovacao INTEGER,
  cdcomputadorfinanceiro INTEGER,
  cdplconta INTEGER,
  cdtpag INTEGER,
  cdtransportadorafornecedor BIGINT,
  dtemissao DATE,
  dtentrega DATE,
  nudias INTEGER,
  nusolicitacao VARCHAR(100),
  vltotal NUMERIC(18,4),
  prentrega VARCHAR(100),
  alipi DOUBLE PRECISION,
  alicms DOUBLE PRECISION,
  dsobservacao BLOB SUB_TYPE TEXT,
  vlfrete NUMERIC(18,4),
  dsaplicacao VARCHAR(250),
  dslocal VARCHAR(250),
  dssolicitante VARCHAR(100),
  vldesconto NUMERIC(18,4),
  dtfechamento DATE,
  vlicmssubtrib NUMERIC(18,4),
  bocertificado CHAR(1),
  psfrete DOUBLE PRECISION,
  bofinanceiro CHAR(1),
  bocontrolerecebimento CHAR(1),
  bofreteitem CHAR(1),
  bodescontoitem CHAR(1),
  nucntcusto VARCHAR(30),
  tsaprovacao TIMESTAMP,
  tsaprovacaofinanceiro TIMESTAMP,
  nulote VARCHAR(30),
  nuplconta VARCHAR(30),
  qtitem DOUBLE PRECISION,
  nurevisao INTEGER,
  vlseguro NUMERIC(18,4),
  vloutdespesa NUMERIC(18,4),
  booutdespesaitem CHAR(1),
  boseguroitem CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ordcompra PRIMARY KEY (cdempresa, cdordcompra)
);
CREATE INDEX ix_ordcompra_status ON ordcompra (cdempresa, cdstordcompra);
CREATE INDEX ix_ordcompra_pedidomaterial ON ordcompra (cdempresa, cdpedidomaterial);

/* Purchase-order items: quantity ordered and received, values and taxes, the
   item's share of the header amounts, the documents it came from (sales order,
   production order, requisition, purchase request, material order) and the
   lot and weighing columns of weighed purchases. */
CREATE TABLE itordcompra (
  cdempresa BIGINT NOT NULL,
  cditordcompra INTEGER NOT NULL,
  cdordcompra INTEGER,
  cdplconta INTEGER,
  nuplconta VARCHAR(30),
  cdcntcusto INTEGER,
  nucntcusto VARCHAR(30),
  cdproduto INTEGER,
  cddigitado VARCHAR(30),
  cdtpaplicacao INTEGER,
  cditpedido INTEGER,
  cdpedido INTEGER,
  nupedido VARCHAR(30),
  cdordproducao INTEGER,
  cditordproducaomaterial INTEGER,
  cditordproducaofrete INTEGER,
  cditordproducaocusto INTEGER,
  cdorcamento INTEGER,
  cdtpitordcompra INTEGER,
  cdstitordcompra INTEGER DEFAULT 1 NOT NULL,
  cdrequisicao INTEGER,
  cditrequisicao INTEGER,
  cdsolicitacao INTEGER,
  cditsolicitacao INTEGER,
  cditpedidomaterial INTEGER,
  cdfuncionario INTEGER,
  qtitem DOUBLE PRECISION,
  qtatendida DOUBLE PRECISION,
  qtpeca DOUBLE PRECISION,
  vlpeca NUMERIC(18,4),
  qtpesounitario DOUBLE PRECISION,
  vlunitario DOUBLE PRECISION,
  vltotal NUMERIC(18,4),
  alicms DOUBLE PRECISION,
  vlicms NUMERIC(18,4),
  alicmsred DOUBLE PRECISION,
  alipi DOUBLE PRECISION,
  vlipi NUMERIC(18,4),
  boipibcicms CHAR(1),
  vldesconto NUMERIC(18,4),
  vlfrete NUMERIC(18,4),
  vlseguro NUMERIC(18,4),
  vloutdespesa NUMERIC(18,4),
  vlicmssubtrib NUMERIC(18,4),
  dtpreventrega DATE,
  dsformula VARCHAR(250),
  dsobservacao BLOB SUB_TYPE TEXT,
  bocertificado CHAR(1),
  nuitordcompra INTEGER,
  nusequencia INTEGER,
  borateio CHAR(1),
  nunf INTEGER,
  nucr VARCHAR(30),
  cdcertificacao INTEGER,
  psbruto DOUBLE PRECISION,
  pstara DOUBLE PRECISION,
  qtumidade DOUBLE PRECISION,
  qtumidadecorrigida DOUBLE PRECISION,
  nucor DOUBLE PRECISION,
  nucorcorrigida DOUBLE PRECISION,
  nulote VARCHAR(30),
  qthmf DOUBLE PRECISION,
  qtglifosato DOUBLE PRECISION,
  qtcarbono DOUBLE PRECISION,
  nuetiquetarevisada VARCHAR(30),
  cdtpflorada INTEGER,
  cdtpitordcompraestado INTEGER,
  cdtpestadomel INTEGER,
  cdtppreestufa INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itordcompra PRIMARY KEY (cdempresa, cditordcompra)
);
CREATE INDEX ix_itordcompra_ordcompra ON itordcompra (cdempresa, cdordcompra);
CREATE INDEX ix_itordcompra_produto ON itordcompra (cdempresa, cdproduto);
CREATE INDEX ix_itordcompra_ordproducao ON itordcompra (cdempresa, cdordproducao);

/* The payables an order plans: one row per instalment of its payment terms. */
CREATE TABLE ordcompraautpagto (
  cdempresa BIGINT NOT NULL,
  cdordcompraautpagto INTEGER NOT NULL,
  cdordcompra INTEGER NOT NULL,
  vlordcompraautpagto NUMERIC(18,4) NOT NULL,
  dtprorrogacao DATE NOT NULL,
  dtemissao DATE NOT NULL,
  vlsaldo NUMERIC(18,4) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ordcompraautpagto PRIMARY KEY (cdempresa, cdordcompraautpagto)
);
CREATE INDEX ix_ordcompraautpagto_ordcompra ON ordcompraautpagto (cdempresa, cdordcompra);

/* The approvals given to an order, by manager or (bofinanceiro) finance. */
CREATE TABLE ordcompraaprovacao (
  cdempresa BIGINT NOT NULL,
  cdordcompraaprovacao INTEGER NOT NULL,
  cdusuario INTEGER,
  cdordcompra INTEGER,
  boaprovado CHAR(1),
  dsobservacao BLOB SUB_TYPE TEXT,
  bofinanceiro CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ordcompraaprovacao PRIMARY KEY (cdempresa, cdordcompraaprovacao)
);
CREATE INDEX ix_ordcompraaprovacao_ordcompra ON ordcompraaprovacao (cdempresa, cdordcompra);

/* One row per status an order entered; the audit columns tell who and when. */
CREATE TABLE hstordcompra (
  cdempresa BIGINT NOT NULL,
  cdhstordcompra INTEGER NOT NULL,
  cdordcompra INTEGER,
  cdstordcompra INTEGER,
  dsjustificativa BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_hstordcompra PRIMARY KEY (cdempresa, cdhstordcompra)
);
CREATE INDEX ix_hstordcompra_ordcompra ON hstordcompra (cdempresa, cdordcompra);

/* The differences one save from the form made to an order: the header's and
   the matched items' (as a named array "itens"), as JSON. */
CREATE TABLE ordcomprarevisao (
  cdempresa BIGINT NOT NULL,
  cdordcomprarevisao INTEGER NOT NULL,
  cdordcompra INTEGER NOT NULL,
  cdusuario INTEGER NOT NULL,
  cdcomputador INTEGER NOT NULL,
  tsrevisao TIMESTAMP NOT NULL,
  nurevisao INTEGER NOT NULL,
  dsrevisao BLOB SUB_TYPE TEXT NOT NULL,
  CONSTRAINT pk_ordcomprarevisao PRIMARY KEY (cdempresa, cdordcomprarevisao)
);
CREATE INDEX ix_ordcomprarevisao_ordcompra ON ordcomprarevisao (cdempresa, cdordcompra);

/* The delivery address of an order (one row per order). */
CREATE TABLE ordcompraentrega (
  cdempresa BIGINT NOT NULL,
  cdordcompra INTEGER NOT NULL,
  dsreferencia VARCHAR(255),
  nucep VARCHAR(9),
  dsendereco VARCHAR(100),
  dsnumero VARCHAR(10),
  dscomplemento VARCHAR(100),
  nmbairro VARCHAR(100),
  nucxpostal VARCHAR(5),
  cduf INTEGER,
  cdmunicipio INTEGER,
  nufone VARCHAR(14),
  nufax VARCHAR(14),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ordcompraentrega PRIMARY KEY (cdempresa, cdordcompra)
);

/* The bank data the order is paid into. */
CREATE TABLE ordcompraconta (
  cdempresa BIGINT NOT NULL,
  cdordcompraconta INTEGER NOT NULL,
  cdordcompra INTEGER NOT NULL,
  cdbanco INTEGER,
  nuagencia VARCHAR(6),
  nucntcorrente VARCHAR(15),
  nmtitular VARCHAR(100),
  nucpfcnpj VARCHAR(18),
  vlemissao NUMERIC(18,2),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ordcompraconta PRIMARY KEY (cdempresa, cdordcompraconta)
);
CREATE INDEX ix_ordcompraconta_ordcompra ON ordcompraconta (cdempresa, cdordcompra);

/* The supplier advances an order uses, with the amount taken from each. */
CREATE TABLE ordcompraadntfornecedor (
  cdempresa BIGINT NOT NULL,
  cdordcompraadntfornecedor INTEGER NOT NULL,
  cdordcompra INTEGER NOT NULL,
  cdadntfornecedor INTEGER,
  vlusado NUMERIC(18,4),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ordcompraadntfornecedor PRIMARY KEY (cdempresa, cdordcompraadntfornecedor)
);
CREATE INDEX ix_ordcompraadntforn_ordcompra ON ordcompraadntfornecedor (cdempresa, cdordcompra);

/* The files attached to an order (kept in the company's dspathordcompra
   folder under the row's code). */
CREATE TABLE ordcompraarquivo (
  cdempresa BIGINT NOT NULL,
  cdordcompraarquivo INTEGER NOT NULL,
  cdordcompra INTEGER NOT NULL,
  filename VARCHAR(250),
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ordcompraarquivo PRIMARY KEY (cdempresa, cdordcompraarquivo)
);
CREATE INDEX ix_ordcompraarquivo_ordcompra ON ordcompraarquivo (cdempresa, cdordcompra);

/* The supplier quality rating (IQF) of an order, or of one of its items
   (cditordcompra empty when the whole order is rated), with one answer per
   criterion asked. The supplier classification reads the ratings by status
   name. */
CREATE TABLE stavaliacaoiqf (
  cdstavaliacaoiqf INTEGER NOT NULL,
  nmstavaliacaoiqf VARCHAR(100) NOT NULL COLLATE UNICODE_CI_AI,
  CONSTRAINT pk_stavaliacaoiqf PRIMARY KEY (cdstavaliacaoiqf)
);

CREATE TABLE tpcriterioiqf (
  cdempresa BIGINT NOT NULL,
  cdtpcriterioiqf INTEGER NOT NULL,
  nmtpcriterioiqf VARCHAR(100) NOT NULL COLLATE UNICODE_CI_AI,
  boativo CHAR(1) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpcriterioiqf PRIMARY KEY (cdempresa, cdtpcriterioiqf)
);

CREATE TABLE avaliacaoiqf (
  cdempresa BIGINT NOT NULL,
  cdavaliacaoiqf INTEGER NOT NULL,
  cdstavaliacaoiqf INTEGER,
  cdordcompra INTEGER,
  cditordcompra INTEGER,
  dsobservacao BLOB SUB_TYPE TEXT,
  nurnc INTEGER,
  dtemissao DATE NOT NULL,
  hremissao TIME,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_avaliacaoiqf PRIMARY KEY (cdempresa, cdavaliacaoiqf)
);
ALTER TABLE avaliacaoiqf ADD CONSTRAINT fk_avaliacaoiqf_stavaliacaoiqf FOREIGN KEY (cdstavaliacaoiqf) REFERENCES stavaliacaoiqf (cdstavaliacaoiqf);
CREATE INDEX ix_avaliacaoiqf_ordcompra ON avaliacaoiqf (cdempresa, cdordcompra);
CREATE INDEX ix_avaliacaoiqf_itordcompra ON avaliacaoiqf (cdempresa, cditordcompra);

CREATE TABLE itavaliacaoiqf (
  cdempresa BIGINT NOT NULL,
  cditavaliacaoiqf INTEGER NOT NULL,
  cdavaliacaoiqf INTEGER NOT NULL,
  cdtpcriterioiqf INTEGER NOT NULL,
  boresposta CHAR(1) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itavaliacaoiqf PRIMARY KEY (cdempresa, cditavaliacaoiqf)
);
ALTER TABLE itavaliacaoiqf ADD CONSTRAINT fk_itavaliacaoiqf_avaliacaoiqf FOREIGN KEY (cdempresa, cdavaliacaoiqf) REFERENCES avaliacaoiqf (cdempresa, cdavaliacaoiqf) ON DELETE CASCADE;
CREATE INDEX ix_itavaliacaoiqf_avaliacaoiqf ON itavaliacaoiqf (cdempresa, cdavaliacaoiqf);

INSERT INTO stavaliacaoiqf (cdstavaliacaoiqf, nmstavaliacaoiqf) VALUES (1, 'APROVADO');
INSERT INTO stavaliacaoiqf (cdstavaliacaoiqf, nmstavaliacaoiqf) VALUES (2, 'RESTRICAO');
INSERT INTO stavaliacaoiqf (cdstavaliacaoiqf, nmstavaliacaoiqf) VALUES (3, 'REPROVADO');

/* The order type switches the order's fields, checks, approvals and prints,
   and keeps the lot counter (nulote) of weighed purchases. */
CREATE TABLE tpordcompra (
  cdempresa BIGINT NOT NULL,
  cdtpordcompra INTEGER NOT NULL,
  nmtpordcompra VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdtpfrete VARCHAR(2),
  cdcondpagto INTEGER,
  cdproduto INTEGER,
  pstara DOUBLE PRECISION,
  cdreportuserpesagem INTEGER,
  nulote BIGINT,
  cdeventoemailavaliacaoiqf INTEGER,
  boiqf CHAR(1),
  boiqfitem CHAR(1),
  boaprovacao CHAR(1),
  boaprovacaosemipi CHAR(1),
  bogerarcompraaprovada CHAR(1),
  boaprovacaomarcadagua CHAR(1),
  bofuncionariocontatousuario CHAR(1),
  boobservacaotpordcompra CHAR(1),
  dsobservacao BLOB SUB_TYPE TEXT,
  boadntfornecedor CHAR(1),
  boadntfornecedorgerar CHAR(1),
  bocarga CHAR(1),
  bocertificado CHAR(1),
  bobancario CHAR(1),
  boenderecoentrega CHAR(1),
  boformula CHAR(1),
  boaplicacaodigitar CHAR(1),
  bosolicitantedigitar CHAR(1),
  bolocaldigitar CHAR(1),
  bosolicitanteobrigatorio CHAR(1),
  boalterarfornecedor CHAR(1),
  borzsocial CHAR(1),
  bosaida CHAR(1),
  boicms CHAR(1),
  boipi CHAR(1),
  bomodelo1 CHAR(1),
  bomodelo2 CHAR(1),
  bomodelo3 CHAR(1),
  bomodelo4 CHAR(1),
  tpfornecedortransportadora CHAR(1),
  dsversaodocumento VARCHAR(100),
  dstituloemail VARCHAR(250),
  dsassuntoemail VARCHAR(250),
  emailcopia VARCHAR(250),
  botpaplicacaoitens CHAR(1),
  bobloquearqtitem CHAR(1),
  nuitemcasadecimal INTEGER,
  bocntcusto CHAR(1),
  bocntcustoobrigatorio CHAR(1),
  boplconta CHAR(1),
  boplcontaobrigatorio CHAR(1),
  boordproducao CHAR(1),
  boordproducaoobrigatorio CHAR(1),
  boordproducaorateio CHAR(1),
  bopedido CHAR(1),
  borequisicao CHAR(1),
  bosolicitacao CHAR(1),
  botpitordcompraobrigatorio CHAR(1),
  boqtpecaobrigatoriodimensional CHAR(1),
  boqtitemvlunitario CHAR(1),
  boitemcertificado CHAR(1),
  boitemdtpreventrega CHAR(1),
  boitemnuclfiscal CHAR(1),
  boitemnusticms CHAR(1),
  boitemdsformula CHAR(1),
  boitemdsobservacao CHAR(1),
  boitemorcamento CHAR(1),
  boitemqtpeca CHAR(1),
  boitempsbruto CHAR(1),
  boitempstara CHAR(1),
  boitemqtumidade CHAR(1),
  boitemnucor CHAR(1),
  boitemnulote CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpordcompra PRIMARY KEY (cdempresa, cdtpordcompra)
);

/* The kinds of order item, a name per company. */
CREATE TABLE tpitordcompra (
  cdempresa BIGINT NOT NULL,
  cdtpitordcompra INTEGER NOT NULL,
  nmtpitordcompra VARCHAR(100) NOT NULL COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpitordcompra PRIMARY KEY (cdempresa, cdtpitordcompra)
);

/* The honey lots' flowering, honey state and pre-drying kinds of an order
   item, a name per company. */
CREATE TABLE tpflorada (
  cdempresa BIGINT NOT NULL,
  cdtpflorada INTEGER NOT NULL,
  nmtpflorada VARCHAR(100) NOT NULL COLLATE UNICODE_CI_AI,
  CONSTRAINT pk_tpflorada PRIMARY KEY (cdempresa, cdtpflorada)
);

CREATE TABLE tpestadomel (
  cdempresa BIGINT NOT NULL,
  cdtpestadomel INTEGER NOT NULL,
  nmtpestadomel VARCHAR(100) NOT NULL COLLATE UNICODE_CI_AI,
  CONSTRAINT pk_tpestadomel PRIMARY KEY (cdempresa, cdtpestadomel)
);

CREATE TABLE tppreestufa (
  cdempresa BIGINT NOT NULL,
  cdtppreestufa INTEGER NOT NULL,
  nmtppreestufa VARCHAR(100) NOT NULL COLLATE UNICODE_CI_AI,
  CONSTRAINT pk_tppreestufa PRIMARY KEY (cdempresa, cdtppreestufa)
);

/* The order statuses, shared by every company. The program relies on the
   codes 1 open (the status of a new order, bonovo), 2 fulfilled, 3 partly
   received, 4 supplier rated, 5 approved and 6 declined; boalterar and
   boexcluir say whether an order in the status may be changed or deleted,
   bogerarinfo whether follow-up documents may be generated from it. */
CREATE TABLE stordcompra (
  cdstordcompra INTEGER NOT NULL,
  nmstordcompra VARCHAR(100) COLLATE UNICODE_CI_AI,
  bonovo CHAR(1),
  boalterar CHAR(1),
  boexcluir CHAR(1),
  bogerarinfo CHAR(1),
  boentregue CHAR(1),
  nucor INTEGER,
  CONSTRAINT pk_stordcompra PRIMARY KEY (cdstordcompra)
);

/* The item statuses; new items get 1. */
CREATE TABLE stitordcompra (
  cdstitordcompra INTEGER NOT NULL,
  nmstitordcompra VARCHAR(100) NOT NULL COLLATE UNICODE_CI_AI,
  CONSTRAINT pk_stitordcompra PRIMARY KEY (cdstitordcompra)
);

INSERT INTO stordcompra (cdstordcompra, nmstordcompra, bonovo, boalterar, boexcluir, bogerarinfo, boentregue, nucor)
  VALUES (1, 'Aberto', 'S', 'S', 'S', 'N', 'N', 0);
INSERT INTO stordcompra (cdstordcompra, nmstordcompra, bonovo, boalterar, boexcluir, bogerarinfo, boentregue, nucor)
  VALUES (2, 'Atendido', 'N', 'N', 'N', 'N', 'S', 0);
INSERT INTO stordcompra (cdstordcompra, nmstordcompra, bonovo, boalterar, boexcluir, bogerarinfo, boentregue, nucor)
  VALUES (3, 'Atendido Parcial', 'N', 'N', 'N', 'S', 'N', 0);
INSERT INTO stordcompra (cdstordcompra, nmstordcompra, bonovo, boalterar, boexcluir, bogerarinfo, boentregue, nucor)
  VALUES (4, 'Avaliado', 'N', 'N', 'N', 'N', 'S', 0);
INSERT INTO stordcompra (cdstordcompra, nmstordcompra, bonovo, boalterar, boexcluir, bogerarinfo, boentregue, nucor)
  VALUES (5, 'Aprovado', 'N', 'N', 'N', 'S', 'N', 0);
INSERT INTO stordcompra (cdstordcompra, nmstordcompra, bonovo, boalterar, boexcluir, bogerarinfo, boentregue, nucor)
  VALUES (6, 'Reprovado', 'N', 'N', 'N', 'N', 'N', 0);

INSERT INTO stitordcompra (cdstitordcompra, nmstitordcompra) VALUES (1, 'Aberto');

EXECUTE PROCEDURE catalogar_tabela (3200, 'tpprocessointerno', 'Processo Interno');
EXECUTE PROCEDURE catalogar_tabela (3201, 'tpaprovacao', 'Aprovação');
EXECUTE PROCEDURE catalogar_tabela (3202, 'tpaprovacaousuarios', 'Usuário da Aprovação');
EXECUTE PROCEDURE catalogar_tabela (3203, 'tpaprovacaogrupos', 'Grupo da Aprovação');
EXECUTE PROCEDURE catalogar_tabela (3204, 'itordcompra', 'Item da Ordem de Compra');
EXECUTE PROCEDURE catalogar_tabela (3205, 'ordcompra', 'Ordem de Compra');
EXECUTE PROCEDURE catalogar_tabela (3206, 'ordcompraautpagto', 'Parcela da Ordem de Compra');
EXECUTE PROCEDURE catalogar_tabela (3207, 'ordcompraaprovacao', 'Aprovação da Ordem de Compra');
EXECUTE PROCEDURE catalogar_tabela (3208, 'hstordcompra', 'Histórico da Ordem de Compra');
EXECUTE PROCEDURE catalogar_tabela (3209, 'tpordcompra', 'Tipo de Ordem de Compra');
EXECUTE PROCEDURE catalogar_tabela (3230, 'stordcompra', 'Status da Ordem de Compra');
EXECUTE PROCEDURE catalogar_tabela (3231, 'stitordcompra', 'Status do Item da Ordem de Compra');
EXECUTE PROCEDURE catalogar_tabela (3232, 'tpitordcompra', 'Tipo de Item da Ordem de Compra');
EXECUTE PROCEDURE catalogar_tabela (3233, 'ordcomprarevisao', 'Revisão da Ordem de Compra');
EXECUTE PROCEDURE catalogar_tabela (3234, 'ordcompraentrega', 'Endereço de Entrega da Ordem de Compra');
EXECUTE PROCEDURE catalogar_tabela (3235, 'ordcompraconta', 'Dados Bancários da Ordem de Compra');
EXECUTE PROCEDURE catalogar_tabela (3236, 'ordcompraadntfornecedor', 'Adiantamento da Ordem de Compra');
EXECUTE PROCEDURE catalogar_tabela (3391, 'avaliacaoiqf', 'Avaliação IQF');
EXECUTE PROCEDURE catalogar_tabela (3392, 'itavaliacaoiqf', 'Item da Avaliação IQF');
EXECUTE PROCEDURE catalogar_tabela (3393, 'tpcriterioiqf', 'Critério IQF');
EXECUTE PROCEDURE catalogar_tabela (3394, 'stavaliacaoiqf', 'Status da Avaliação IQF');
EXECUTE PROCEDURE catalogar_tabela (3237, 'ordcompraarquivo', 'Arquivo da Ordem de Compra');
EXECUTE PROCEDURE catalogar_tabela (3238, 'tpflorada', 'Florada');
EXECUTE PROCEDURE catalogar_tabela (3239, 'tpestadomel', 'Estado Mel');
EXECUTE PROCEDURE catalogar_tabela (3240, 'tppreestufa', 'Pré-Estufa');

EXECUTE PROCEDURE catalogar_campo ('cdtpprocessointerno', 'Processo Interno');
EXECUTE PROCEDURE catalogar_campo ('cdtpcriterioiqf', 'Critério');
EXECUTE PROCEDURE catalogar_campo ('nmtpcriterioiqf', 'Critério');
EXECUTE PROCEDURE catalogar_campo ('cdstavaliacaoiqf', 'Avaliação');
EXECUTE PROCEDURE catalogar_campo ('nmstavaliacaoiqf', 'Avaliação');
EXECUTE PROCEDURE catalogar_campo ('nurnc', 'RNC');
EXECUTE PROCEDURE catalogar_campo ('nmtpprocessointerno', 'Processo Interno');
EXECUTE PROCEDURE catalogar_campo ('cdtpaprovacao', 'Aprovação');
EXECUTE PROCEDURE catalogar_campo ('nmtpaprovacao', 'Aprovação');
EXECUTE PROCEDURE catalogar_campo ('vlinicio', 'Valor Inicial');
EXECUTE PROCEDURE catalogar_campo ('vlfim', 'Valor Final');
EXECUTE PROCEDURE catalogar_campo ('cdcodigo', 'Código Destino');
EXECUTE PROCEDURE catalogar_campo ('cdcodigoorigem', 'Código Origem');
EXECUTE PROCEDURE catalogar_campo ('cdordcompra', 'Ordem de Compra');
EXECUTE PROCEDURE catalogar_campo ('cditordcompra', 'Item da Ordem de Compra');
EXECUTE PROCEDURE catalogar_campo ('cdtpordcompra', 'Tipo de Ordem de Compra');
EXECUTE PROCEDURE catalogar_campo ('nmtpordcompra', 'Tipo de Ordem de Compra');
EXECUTE PROCEDURE catalogar_campo ('cdstordcompra', 'Status da Ordem de Compra');
EXECUTE PROCEDURE catalogar_campo ('nmstordcompra', 'Status da Ordem de Compra');
EXECUTE PROCEDURE catalogar_campo ('cdstitordcompra', 'Status do Item');
EXECUTE PROCEDURE catalogar_campo ('cdtpflorada', 'Florada');
EXECUTE PROCEDURE catalogar_campo ('nmtpflorada', 'Florada');
EXECUTE PROCEDURE catalogar_campo ('cdtpestadomel', 'Tipo Estado Mel');
EXECUTE PROCEDURE catalogar_campo ('nmtpestadomel', 'Tipo Estado Mel');
EXECUTE PROCEDURE catalogar_campo ('cdtppreestufa', 'Tipo Pré-Estufa');
EXECUTE PROCEDURE catalogar_campo ('nmtppreestufa', 'Tipo Pré-Estufa');
EXECUTE PROCEDURE catalogar_campo ('cdtpitordcompra', 'Tipo');
EXECUTE PROCEDURE catalogar_campo ('cdordcompraautpagto', 'Parcela da Ordem de Compra');
EXECUTE PROCEDURE catalogar_campo ('vlordcompraautpagto', 'Valor da Parcela');
EXECUTE PROCEDURE catalogar_campo ('cdordcompraaprovacao', 'Aprovação da Ordem de Compra');
EXECUTE PROCEDURE catalogar_campo ('cdhstordcompra', 'Histórico da Ordem de Compra');
EXECUTE PROCEDURE catalogar_campo ('cdfuncionarioaprovacao', 'Aprovação Gerente');
EXECUTE PROCEDURE catalogar_campo ('cdfuncionariofinanceiro', 'Aprovação Financeiro');
EXECUTE PROCEDURE catalogar_campo ('cdfuncionariocontato', 'Comprador');
EXECUTE PROCEDURE catalogar_campo ('nusolicitacao', 'Solicitação');
EXECUTE PROCEDURE catalogar_campo ('bofreteitem', 'Lançar por item');
EXECUTE PROCEDURE catalogar_campo ('nuitemcasadecimal', 'Casas Decimais do Valor Unitário');
