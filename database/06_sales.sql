/* Quotations and sales orders, so far the sales orders: the order with its
   items, payment lines, delivery address, history and drawings; the order
   statuses and types that steer it; the price lists with their lines and the
   payment terms they allow; the staging tables the company's sales
   application and the external sales system write, from which orders are
   imported. Table codes 1200 to 1399. */

CREATE TABLE stpedido (
  cdempresa BIGINT NOT NULL,
  cdstpedido INTEGER NOT NULL,
  nmstpedido VARCHAR(100) COLLATE UNICODE_CI_AI,
  nucor INTEGER,
  bonovo CHAR(1),
  boalterar CHAR(1),
  boexcluir CHAR(1),
  bogerarinfo CHAR(1),
  bogerarsaida CHAR(1),
  bogerartransporte CHAR(1),
  bogerarordproducao CHAR(1),
  boestoquedisponivel CHAR(1),
  bobloquearqtitemqtatendida CHAR(1),
  boexibir CHAR(1),
  bocancelado CHAR(1),
  bolimitecredito CHAR(1),
  boativoapp CHAR(1),
  boinsercaoapp CHAR(1),
  nuordem INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_stpedido PRIMARY KEY (cdempresa, cdstpedido)
);


/* The item statuses: 1 open, 2 settled, 4 cancelled, the codes the program
   relies on (rows in database/data/06_sales). */
CREATE TABLE stitpedido (
  cdstitpedido INTEGER NOT NULL,
  nmstitpedido VARCHAR(100) COLLATE UNICODE_CI_AI,
  CONSTRAINT pk_stitpedido PRIMARY KEY (cdstitpedido)
);

CREATE TABLE tppedido (
  cdempresa BIGINT NOT NULL,
  cdtppedido INTEGER NOT NULL,
  cdfaturista INTEGER,
  cdcliente BIGINT,
  cdstpaciente INTEGER,
  cdprofissional INTEGER,
  cdtpordproducao INTEGER,
  cdtpfrete VARCHAR(2),
  cdplconta INTEGER,
  cdcntcusto INTEGER,
  cdtpcobranca INTEGER,
  nuplconta VARCHAR(20),
  nucntcusto VARCHAR(20),
  bopaciente CHAR(1),
  bopacientealterarprofissao CHAR(1),
  bopacientedtdemissao CHAR(1),
  boitemtp CHAR(1),
  boitemprecoprazo CHAR(1),
  boitemdtemissao CHAR(1),
  boitemacrescimo CHAR(1),
  boitemvlunitariomaiorvenda CHAR(1),
  boitemvlminimo CHAR(1),
  boitemdescontomaximo CHAR(1),
  boitemchecknuclfiscal CHAR(1),
  boitemvlunitarionegativo CHAR(1),
  boitemvlunitariozerado CHAR(1),
  boitemobservacao CHAR(1),
  boitemobservacaoinfadicional CHAR(1),
  boitemprofissional CHAR(1),
  boitemtprevisaocomercial CHAR(1),
  boitemformula CHAR(1),
  boitemobservacaointerna CHAR(1),
  nmcditpedido VARCHAR(100),
  emailcopia VARCHAR(250),
  dsassuntoemail VARCHAR(250),
  cdtpsaida INTEGER,
  nmtppedido VARCHAR(100) COLLATE UNICODE_CI_AI,
  dstituloemail VARCHAR(250),
  boinfadicionalordcompra CHAR(1),
  boacrescimo CHAR(1),
  boinfadicionalformula CHAR(1),
  boobservacaocopiarsaida CHAR(1),
  bofornecedor CHAR(1),
  boordproducaogerarautomatico CHAR(1),
  boorcamento CHAR(1),
  boredespacho CHAR(1),
  bocomissao CHAR(1),
  borepresentante CHAR(1),
  boavisotarefa CHAR(1),
  boordproducao CHAR(1),
  boordproducaoqtitem CHAR(1),
  boalterarvaloritem CHAR(1),
  boreportmodotexto CHAR(1),
  boreportmodotexto2 CHAR(1),
  boreportorcamento CHAR(1),
  boreportvenda CHAR(1),
  boreportvendasimples CHAR(1),
  boclienteentrega CHAR(1),
  boicmssubtrib CHAR(1),
  bomadeira CHAR(1),
  borepresentanteusuario CHAR(1),
  bofuncionariousuario CHAR(1),
  bofrete CHAR(1),
  botransportadora CHAR(1),
  botransportadoraobrigatorio CHAR(1),
  bofuncionario CHAR(1),
  bonudias CHAR(1),
  boicms CHAR(1),
  boipi CHAR(1),
  bodesconto CHAR(1),
  botpcobranca CHAR(1),
  bodescontocomissao CHAR(1),
  botpgrade CHAR(1),
  bodtprventregaitem CHAR(1),
  bocotacao CHAR(1),
  bocotacaoobrigatorio CHAR(1),
  bonuitem CHAR(1),
  bocertificado CHAR(1),
  bocotacaoitem CHAR(1),
  bocotacaoitemobrigatorio CHAR(1),
  bodsdesenho CHAR(1),
  boclienteatraso CHAR(1),
  boitcontcliente CHAR(1),
  boreportordemproducao CHAR(1),
  bodsobservacaocliente CHAR(1),
  boclienteconsistir CHAR(1),
  boprofissional CHAR(1),
  nudiasentrega INTEGER,
  bodsreferenciaobrigatorio CHAR(1),
  boiss CHAR(1),
  botpfreteobrigatorio CHAR(1),
  boitemvlunitariotpcobranca CHAR(1),
  bofretentotal CHAR(1),
  borepresentanteobrigatorio CHAR(1),
  bocondpagtoobrigatorio CHAR(1),
  botpcobrancaobrigatorio CHAR(1),
  bodtentregaobrigatorio CHAR(1),
  bodtentregavazio CHAR(1),
  bodtfechamentodigitar CHAR(1),
  bodigitardtemissao CHAR(1),
  boinfadicionalmadeira CHAR(1),
  boitemeditarqtatendida CHAR(1),
  bocntcusto CHAR(1),
  boplconta CHAR(1),
  boclienteobrigatorio CHAR(1),
  boplcontaobrigatorio CHAR(1),
  bocntcustoobrigatorio CHAR(1),
  bocomissaoexibir CHAR(1),
  bonfceenviarautomaticamente CHAR(1),
  bometrocubico CHAR(1),
  bopsliquido CHAR(1),
  bopsbruto CHAR(1),
  bocor CHAR(1),
  bohmf CHAR(1),
  botpitordcompra CHAR(1),
  boqtumidade CHAR(1),
  boadntcliente CHAR(1),
  borequisicaobaixada CHAR(1),
  boclientediferente CHAR(1),
  boordcompraunico CHAR(1),
  boorcamentoobrigatorio CHAR(1),
  boorcamentoatravesde CHAR(1),
  botppreco CHAR(1),
  boitemqtpecamultiplo CHAR(1),
  boitemdesenhoinfadicional CHAR(1),
  bolistapreco CHAR(1),
  boespecie CHAR(1),
  bocondpagto CHAR(1),
  bocotacaoncopiar CHAR(1),
  bocotacaogerarordproducao CHAR(1),
  bolote CHAR(1),
  botpband CHAR(1),
  boproduto CHAR(1),
  bonucotacaoorcamento CHAR(1),
  boativar CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tppedido PRIMARY KEY (cdempresa, cdtppedido)
);


CREATE TABLE pedido (
  cdempresa BIGINT NOT NULL,
  cdpedido INTEGER NOT NULL,
  cdcondpagto INTEGER,
  cdtpfrete VARCHAR(2),
  cdrepresentante INTEGER,
  cdtppedido INTEGER,
  cdtpcobranca INTEGER,
  cdfuncionario INTEGER,
  cdtransportadora BIGINT,
  cdpaciente INTEGER,
  cdusuariol INTEGER,
  cdcomputadorl INTEGER,
  cditcontcliente INTEGER,
  cdfornecedor BIGINT,
  cdorcamento INTEGER,
  cdprofissional INTEGER,
  cdfaturista INTEGER,
  cdfaturamento INTEGER,
  cdprofissionalcoordenador INTEGER,
  cdtpag INTEGER,
  cdplconta INTEGER,
  cdcntcusto INTEGER,
  cdcliente BIGINT,
  cdorcamentoatravesde INTEGER,
  cdtppreco INTEGER,
  cdtppedidoorigem INTEGER,
  cdvendedoremissor INTEGER,
  cdlistapreco INTEGER,
  cdtpespecie INTEGER,
  cdtband INTEGER,
  cdproduto INTEGER,
  cduf INTEGER,
  cdmunicipio INTEGER,
  cdstpedido INTEGER,
  nupedido VARCHAR(20),
  dtemissao DATE,
  nuplconta VARCHAR(20),
  nucntcusto VARCHAR(20),
  prcomissao DOUBLE PRECISION,
  boconsumidorfinal CHAR(1),
  dshistorico BLOB SUB_TYPE TEXT,
  nupedidonuvem VARCHAR(60),
  dtfechamento DATE,
  hremissao TIME,
  dtprventrega DATE,
  vlliquido NUMERIC(18,4),
  vltotal NUMERIC(18,4),
  vlbaseipi NUMERIC(18,4),
  vlipi NUMERIC(18,4),
  vltotalcipi NUMERIC(18,4),
  vldesconto NUMERIC(18,4),
  prdesconto DOUBLE PRECISION,
  psbruto DOUBLE PRECISION,
  psliquido DOUBLE PRECISION,
  vlproduto NUMERIC(18,4),
  dsobservacao BLOB SUB_TYPE TEXT,
  dsobsinterna BLOB SUB_TYPE TEXT,
  nucotacao VARCHAR(20),
  bocertificado CHAR(1),
  nudias INTEGER,
  vlfrete NUMERIC(18,4),
  vlicmssubtrib NUMERIC(18,4),
  qtpedido DOUBLE PRECISION,
  vlcomissao NUMERIC(18,4),
  vlbaseicms NUMERIC(18,4),
  vlicms NUMERIC(18,4),
  tsliberado TIMESTAMP,
  nmredespacho VARCHAR(100) COLLATE UNICODE_CI_AI,
  nmcontato VARCHAR(100) COLLATE UNICODE_CI_AI,
  boapto CHAR(1),
  vlacrescimo NUMERIC(18,4),
  vliss NUMERIC(18,4),
  cdpedidomobile INTEGER,
  pracrescimo DOUBLE PRECISION,
  qtmetrocubico DOUBLE PRECISION,
  qtvolume INTEGER,
  dsespecie VARCHAR(250),
  bodescontoitem CHAR(1),
  vltroco NUMERIC(18,4),
  botpagmanual CHAR(1),
  bofreteitem CHAR(1),
  boacrescimocondpagto CHAR(1),
  bodescontocondpagto CHAR(1),
  boacrescimotpag CHAR(1),
  bodescontotpag CHAR(1),
  cdpedidoapp INTEGER,
  nupedidoapp INTEGER,
  nuimei VARCHAR(60),
  vlprodutocdescacres NUMERIC(18,4),
  vlprodutosdescacres NUMERIC(18,4),
  dsobservacaoapp BLOB SUB_TYPE TEXT,
  tpdesconto VARCHAR(1),
  prjurosdescontocondpagto DOUBLE PRECISION,
  dsmotivobloqueio VARCHAR(250),
  dsmotivoliberacao VARCHAR(250),
  cdusuarioliberacao INTEGER,
  cdclienteid INTEGER,
  prdescontosobredesconto DOUBLE PRECISION,
  qtitem DOUBLE PRECISION,
  qtatendida DOUBLE PRECISION,
  qtcancelada DOUBLE PRECISION,
  cddigitado VARCHAR(60),
  nucotacaoorcamento VARCHAR(20),
  dsendereco VARCHAR(250),
  dsnumero VARCHAR(20),
  dscomplemento VARCHAR(250),
  nmbairro VARCHAR(100) COLLATE UNICODE_CI_AI,
  nucxpostal VARCHAR(20),
  nucep VARCHAR(10),
  dsreferencia VARCHAR(250),
  nufax VARCHAR(20),
  nufone VARCHAR(20),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_pedido PRIMARY KEY (cdempresa, cdpedido)
);


CREATE TABLE itpedido (
  cdempresa BIGINT NOT NULL,
  cditpedido INTEGER NOT NULL,
  cdpedido INTEGER,
  cdproduto INTEGER,
  cdstitpedido INTEGER,
  cdtpgradevalor INTEGER,
  cditorcamento INTEGER,
  cdtprevisaocomercial INTEGER,
  cdtpitpedido INTEGER,
  cdplconta INTEGER,
  cdcntcusto INTEGER,
  cdtpitordcompra INTEGER,
  cdtpcomissao INTEGER,
  cdunidade INTEGER,
  cdusuariodesconto INTEGER,
  cdcomputadordesconto INTEGER,
  cditlote INTEGER,
  qtitem DOUBLE PRECISION,
  vlunitario NUMERIC(18,4),
  qtatendida DOUBLE PRECISION,
  cddigitado VARCHAR(60),
  nuplconta VARCHAR(20),
  nucntcusto VARCHAR(20),
  vltotal NUMERIC(18,4),
  vlipi NUMERIC(18,4),
  vlbaseipi NUMERIC(18,4),
  alipi DOUBLE PRECISION,
  vltotalcipi NUMERIC(18,4),
  dtprventrega DATE,
  qtlargura DOUBLE PRECISION,
  qtaltura DOUBLE PRECISION,
  qtcomprimento DOUBLE PRECISION,
  dsformula VARCHAR(250),
  vlquilo NUMERIC(18,4),
  dsdesenho VARCHAR(250),
  almva DOUBLE PRECISION,
  vlicmssubtrib NUMERIC(18,4),
  vlfrete NUMERIC(18,4),
  vldesconto NUMERIC(18,4),
  alicms DOUBLE PRECISION,
  alicmsred DOUBLE PRECISION,
  alicmssubtrib DOUBLE PRECISION,
  nucotacao VARCHAR(20),
  nuitem VARCHAR(20),
  vlbaseicms NUMERIC(18,4),
  vlicms NUMERIC(18,4),
  qtpeca DOUBLE PRECISION,
  dsobservacao BLOB SUB_TYPE TEXT,
  aliss DOUBLE PRECISION,
  vliss NUMERIC(18,4),
  boipibcicms CHAR(1),
  nuitpedido INTEGER,
  prdesconto DOUBLE PRECISION,
  qtconferencia DOUBLE PRECISION,
  dtrevisao DATE,
  nurevisao INTEGER,
  vlacrescimo NUMERIC(18,4),
  dtemissao DATE,
  qtpecaatendida DOUBLE PRECISION,
  dsobservacaointerna BLOB SUB_TYPE TEXT,
  dsitpedido BLOB SUB_TYPE TEXT,
  prcomissao DOUBLE PRECISION,
  vlcomissao NUMERIC(18,4),
  vlbasecomissao NUMERIC(18,4),
  bocomissao CHAR(1),
  pracrescimo DOUBLE PRECISION,
  psbruto DOUBLE PRECISION,
  psliquido DOUBLE PRECISION,
  qtmetrocubico DOUBLE PRECISION,
  nucor INTEGER,
  qtumidade DOUBLE PRECISION,
  hmf VARCHAR(20),
  prdescontomaximo DOUBLE PRECISION,
  tsdesconto TIMESTAMP,
  prdescontoaprovado DOUBLE PRECISION,
  qtpeso DOUBLE PRECISION,
  pfcpst DOUBLE PRECISION,
  cditpedidoapp INTEGER,
  cdpedidoapp INTEGER,
  qtcancelado DOUBLE PRECISION,
  vfcpst NUMERIC(18,4),
  nulote VARCHAR(100),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itpedido PRIMARY KEY (cdempresa, cditpedido)
);


CREATE TABLE pedidotpag (
  cdempresa BIGINT NOT NULL,
  cdpedidotpag INTEGER NOT NULL,
  cdpedido INTEGER,
  cdtpcobranca INTEGER,
  cdtpag INTEGER,
  cdtband INTEGER,
  vlpedidotpag NUMERIC(18,4),
  dtprorrogacao DATE,
  dtvencimento DATE,
  vlbaixa NUMERIC(18,4),
  borecebido CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_pedidotpag PRIMARY KEY (cdempresa, cdpedidotpag)
);


CREATE TABLE pedidoentrega (
  cdempresa BIGINT NOT NULL,
  cdpedido INTEGER NOT NULL,
  cduf INTEGER,
  cdmunicipio INTEGER,
  dsendereco VARCHAR(250),
  dsnumero VARCHAR(20),
  dscomplemento VARCHAR(250),
  nmbairro VARCHAR(100) COLLATE UNICODE_CI_AI,
  nucxpostal VARCHAR(20),
  nucep VARCHAR(10),
  dsreferencia VARCHAR(250),
  nufax VARCHAR(20),
  nufone VARCHAR(20),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_pedidoentrega PRIMARY KEY (cdempresa, cdpedido)
);


CREATE TABLE pedidohistorico (
  cdempresa BIGINT NOT NULL,
  cdpedidohistorico INTEGER NOT NULL,
  cdpedido INTEGER,
  dsobservacao BLOB SUB_TYPE TEXT,
  tshistorico TIMESTAMP,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_pedidohistorico PRIMARY KEY (cdempresa, cdpedidohistorico)
);


CREATE TABLE pedidodesenho (
  cdempresa BIGINT NOT NULL,
  cdpedidodesenho INTEGER NOT NULL,
  cdpedido INTEGER,
  nmdesenho VARCHAR(100) COLLATE UNICODE_CI_AI,
  nurevisao INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_pedidodesenho PRIMARY KEY (cdempresa, cdpedidodesenho)
);


CREATE TABLE stlistapreco (
  cdempresa BIGINT NOT NULL,
  cdstlistapreco INTEGER NOT NULL,
  nmstlistapreco VARCHAR(100) COLLATE UNICODE_CI_AI,
  bonovo CHAR(1),
  boalterar CHAR(1),
  boexcluir CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_stlistapreco PRIMARY KEY (cdempresa, cdstlistapreco)
);


CREATE TABLE listapreco (
  cdempresa BIGINT NOT NULL,
  cdlistapreco INTEGER NOT NULL,
  cdstlistapreco INTEGER,
  nmlistapreco VARCHAR(100) COLLATE UNICODE_CI_AI,
  vlminimo NUMERIC(18,4),
  bofreteembutido CHAR(1),
  boprecocomimpostos CHAR(1),
  dscondpagto VARCHAR(250),
  bolimpardescontoautomatico CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_listapreco PRIMARY KEY (cdempresa, cdlistapreco)
);


CREATE TABLE itlistapreco (
  cdempresa BIGINT NOT NULL,
  cditlistapreco INTEGER NOT NULL,
  cdlistapreco INTEGER,
  cdproduto INTEGER,
  cddigitado VARCHAR(60),
  vlvenda NUMERIC(18,4),
  prdescontomaximo DOUBLE PRECISION,
  prdescontoautomatico DOUBLE PRECISION,
  vlpromocional NUMERIC(18,4),
  dtiniciopromocao DATE,
  dtfimpromocao DATE,
  dtlancamentoate DATE,
  vlipi NUMERIC(18,4),
  vlprecotravado NUMERIC(18,4),
  pracrescimo DOUBLE PRECISION,
  qtembalagem DOUBLE PRECISION,
  qtiteminicial DOUBLE PRECISION,
  qtitemfinal DOUBLE PRECISION,
  bovendafracionada CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itlistapreco PRIMARY KEY (cdempresa, cditlistapreco)
);


CREATE TABLE listaprecocondpagto (
  cdempresa BIGINT NOT NULL,
  cdlistaprecocondpagto INTEGER NOT NULL,
  cdlistapreco INTEGER,
  cdcondpagto INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_listaprecocondpagto PRIMARY KEY (cdempresa, cdlistaprecocondpagto)
);


CREATE TABLE pedidoapp (
  cdempresa BIGINT NOT NULL,
  cdpedidoapp INTEGER NOT NULL,
  cdcliente BIGINT,
  cdrepresentante INTEGER,
  cdcondpagto INTEGER,
  cdtppedido INTEGER,
  cdtpag INTEGER,
  cdpedidonuvem INTEGER,
  cdlistapreco INTEGER,
  nupedido VARCHAR(20),
  nuimei VARCHAR(60),
  dsobsinterna BLOB SUB_TYPE TEXT,
  dsobservacao BLOB SUB_TYPE TEXT,
  vltotal NUMERIC(18,4),
  vlfrete NUMERIC(18,4),
  vldesconto NUMERIC(18,4),
  qtitem DOUBLE PRECISION,
  prdesconto DOUBLE PRECISION,
  prjurosdescontocondpagto DOUBLE PRECISION,
  dtemissao DATE,
  dtprventrega DATE,
  boimportado CHAR(1),
  nucotacao VARCHAR(20),
  CONSTRAINT pk_pedidoapp PRIMARY KEY (cdempresa, cdpedidoapp)
);


CREATE TABLE itpedidoapp (
  cdempresa BIGINT NOT NULL,
  cditpedidoapp INTEGER NOT NULL,
  cdproduto INTEGER,
  cdpedidoapp INTEGER,
  cditpedidonuvem INTEGER,
  cddigitado VARCHAR(60),
  prdesconto DOUBLE PRECISION,
  pracrescimo DOUBLE PRECISION,
  qtitem DOUBLE PRECISION,
  vlunitario NUMERIC(18,4),
  vltotal NUMERIC(18,4),
  vlfrete NUMERIC(18,4),
  dsobservacao BLOB SUB_TYPE TEXT,
  boimportado CHAR(1),
  CONSTRAINT pk_itpedidoapp PRIMARY KEY (cdempresa, cditpedidoapp)
);


CREATE TABLE pavo_pedidos (
  codigo_pedido INTEGER NOT NULL,
  codigo_vendedor INTEGER,
  codigo_cliente INTEGER,
  codigo_prazo_pagamento INTEGER,
  codigo_forma_pagamento INTEGER,
  codigo_tipo_pedido INTEGER,
  data_pedido DATE,
  data_hora_gravado_bd TIMESTAMP,
  data_hora_importacao TIMESTAMP,
  observacao BLOB SUB_TYPE TEXT,
  observacao_retorno BLOB SUB_TYPE TEXT,
  importado INTEGER,
  exportado_fv INTEGER,
  posicao_atual VARCHAR(100),
  codigo_pedido_erp INTEGER,
  codclassificacaoped INTEGER,
  CONSTRAINT pk_pavo_pedidos PRIMARY KEY (codigo_pedido)
);


CREATE TABLE pavo_pedidos_itens (
  codigo_pedido INTEGER NOT NULL,
  item INTEGER,
  codigo_produto INTEGER NOT NULL,
  quantidade_vendida DOUBLE PRECISION,
  quantidade_atendida DOUBLE PRECISION,
  preco_venda NUMERIC(18,4),
  preco_tabela NUMERIC(18,4),
  preco_original NUMERIC(18,4),
  CONSTRAINT pk_pavo_pedidos_itens PRIMARY KEY (codigo_pedido, codigo_produto)
);

/* The picking check of an order: the header opened by an employee for an
   order number, and one line per product reading, each confirming one unit
   of an order item (itpedido.qtconferencia). */
CREATE TABLE stconferenciapedido (
  cdempresa BIGINT NOT NULL,
  cdstconferenciapedido INTEGER NOT NULL,
  nmstconferenciapedido VARCHAR(100) COLLATE UNICODE_CI_AI,
  nucor INTEGER,
  bonovo CHAR(1),
  boalterar CHAR(1),
  boexcluir CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_stconferenciapedido PRIMARY KEY (cdempresa, cdstconferenciapedido)
);

CREATE TABLE conferenciapedido (
  cdempresa BIGINT NOT NULL,
  cdconferenciapedido INTEGER NOT NULL,
  cdpedido INTEGER,
  nupedido VARCHAR(20),
  cdfuncionario INTEGER,
  cdstconferenciapedido INTEGER,
  dtemissao DATE,
  qtitem DOUBLE PRECISION,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_conferenciapedido PRIMARY KEY (cdempresa, cdconferenciapedido)
);

CREATE TABLE itconferenciapedido (
  cdempresa BIGINT NOT NULL,
  cditconferenciapedido INTEGER NOT NULL,
  cditpedido INTEGER NOT NULL,
  cdconferenciapedido INTEGER NOT NULL,
  cdproduto INTEGER NOT NULL,
  qtitem DOUBLE PRECISION NOT NULL,
  cddigitado VARCHAR(60) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itconferenciapedido PRIMARY KEY (cdempresa, cditconferenciapedido)
);

CREATE INDEX ix_itpedido_pedido ON itpedido (cdempresa, cdpedido);
CREATE INDEX ix_itpedido_produto ON itpedido (cdempresa, cdproduto);
CREATE INDEX ix_itpedido_itorcamento ON itpedido (cdempresa, cditorcamento);
CREATE INDEX ix_pedido_cliente ON pedido (cdempresa, cdcliente);
CREATE INDEX ix_pedido_faturamento ON pedido (cdempresa, cdfaturamento);
CREATE INDEX ix_pedidotpag_pedido ON pedidotpag (cdempresa, cdpedido);
CREATE INDEX ix_pedidohistorico_pedido ON pedidohistorico (cdempresa, cdpedido);
CREATE INDEX ix_pedidodesenho_pedido ON pedidodesenho (cdempresa, cdpedido);
CREATE INDEX ix_itlistapreco_lista ON itlistapreco (cdempresa, cdlistapreco, cdproduto);
CREATE INDEX ix_listaprecocondpagto_lista ON listaprecocondpagto (cdempresa, cdlistapreco);
CREATE INDEX ix_itconferenciapedido_conf ON itconferenciapedido (cdempresa, cdconferenciapedido);
CREATE INDEX ix_itpedidoapp_pedidoapp ON itpedidoapp (cdempresa, cdpedidoapp);

/* Order codes are unique across companies; order numbers come from their own
   generator. */
CREATE SEQUENCE cdpedido_gen;
CREATE SEQUENCE nupedido_gen;

SET TERM ^ ;

/* The order statuses and the price-list status every company needs: 1 open
   (the status of a new order), 2 settled, 3 partial and 4 cancelled, whose
   codes the program relies on; 1 of the price lists, the status of a new
   list. A code the company holds already is left as it is. */
CREATE TRIGGER empresa_stpedido_ai FOR empresa AFTER INSERT
AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM stpedido WHERE cdempresa = new.cdempresa AND cdstpedido = 1)) THEN
    INSERT INTO stpedido (cdempresa, cdstpedido, nmstpedido, nucor, bonovo, boalterar, boexcluir, bogerarinfo,
                          bogerarsaida, boestoquedisponivel, bobloquearqtitemqtatendida, bocancelado, nuordem)
    VALUES (new.cdempresa, 1, 'Aberto', 0, 'S', 'S', 'S', 'S', 'S', 'N', 'N', 'N', 1);
  IF (NOT EXISTS (SELECT 1 FROM stpedido WHERE cdempresa = new.cdempresa AND cdstpedido = 2)) THEN
    INSERT INTO stpedido (cdempresa, cdstpedido, nmstpedido, nucor, bonovo, boalterar, boexcluir, bogerarinfo,
                          bogerarsaida, boestoquedisponivel, bobloquearqtitemqtatendida, bocancelado, nuordem)
    VALUES (new.cdempresa, 2, 'LIQUIDADO', 0, 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 2);
  IF (NOT EXISTS (SELECT 1 FROM stpedido WHERE cdempresa = new.cdempresa AND cdstpedido = 3)) THEN
    INSERT INTO stpedido (cdempresa, cdstpedido, nmstpedido, nucor, bonovo, boalterar, boexcluir, bogerarinfo,
                          bogerarsaida, boestoquedisponivel, bobloquearqtitemqtatendida, bocancelado, nuordem)
    VALUES (new.cdempresa, 3, 'PARCIAL', 0, 'N', 'S', 'N', 'S', 'S', 'N', 'N', 'N', 3);
  IF (NOT EXISTS (SELECT 1 FROM stpedido WHERE cdempresa = new.cdempresa AND cdstpedido = 4)) THEN
    INSERT INTO stpedido (cdempresa, cdstpedido, nmstpedido, nucor, bonovo, boalterar, boexcluir, bogerarinfo,
                          bogerarsaida, boestoquedisponivel, bobloquearqtitemqtatendida, bocancelado, nuordem)
    VALUES (new.cdempresa, 4, 'CANCELADO', 0, 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'S', 4);
  IF (NOT EXISTS (SELECT 1 FROM stlistapreco WHERE cdempresa = new.cdempresa AND cdstlistapreco = 1)) THEN
    INSERT INTO stlistapreco (cdempresa, cdstlistapreco, nmstlistapreco, bonovo, boalterar, boexcluir)
    VALUES (new.cdempresa, 1, 'ATIVO', 'S', 'S', 'S');
  IF (NOT EXISTS (SELECT 1 FROM stconferenciapedido WHERE cdempresa = new.cdempresa AND cdstconferenciapedido = 1)) THEN
    INSERT INTO stconferenciapedido (cdempresa, cdstconferenciapedido, nmstconferenciapedido, bonovo, boalterar, boexcluir)
    VALUES (new.cdempresa, 1, 'ABERTA', 'S', 'S', 'S');
END^

SET TERM ; ^

/* An order every item of which is served (none ordered above what was
   served) is not deleted by any road: the invoices that served it keep their
   link to it. An order without items goes. */
CREATE EXCEPTION orvane_pedido_atendido 'O pedido está atendido.';

SET TERM ^ ;

CREATE TRIGGER pedido_atendido_bd FOR pedido BEFORE DELETE
AS
BEGIN
  IF (EXISTS (SELECT 1 FROM itpedido WHERE cdempresa = old.cdempresa AND cdpedido = old.cdpedido)
      AND NOT EXISTS (SELECT 1 FROM itpedido
                       WHERE cdempresa = old.cdempresa AND cdpedido = old.cdpedido
                         AND COALESCE(qtitem, 0) > COALESCE(qtatendida, 0))) THEN
    EXCEPTION orvane_pedido_atendido 'Não é possível excluir o pedido ' ||
      COALESCE(old.nupedido, CAST(old.cdpedido AS VARCHAR(20))) || ': todos os itens estão atendidos.';
END^

SET TERM ; ^

EXECUTE PROCEDURE catalogar_tabela (1200, 'pedido', 'Pedido');
EXECUTE PROCEDURE catalogar_tabela (1201, 'itpedido', 'Item do Pedido');
-- The kinds of order item (a name per company), which the invoice dialog
-- can filter the order's items by.
CREATE TABLE tpitpedido (
  cdempresa BIGINT NOT NULL,
  cdtpitpedido INTEGER NOT NULL,
  nmtpitpedido VARCHAR(100),
  CONSTRAINT pk_tpitpedido PRIMARY KEY (cdempresa, cdtpitpedido)
);

EXECUTE PROCEDURE catalogar_tabela (1202, 'pedidotpag', 'Pagamento do Pedido');
EXECUTE PROCEDURE catalogar_tabela (1203, 'pedidoentrega', 'Endereço de Entrega do Pedido');
EXECUTE PROCEDURE catalogar_tabela (1204, 'pedidohistorico', 'Histórico do Pedido');
EXECUTE PROCEDURE catalogar_tabela (1205, 'pedidodesenho', 'Desenho do Pedido');
EXECUTE PROCEDURE catalogar_tabela (1206, 'stpedido', 'Status do Pedido');
EXECUTE PROCEDURE catalogar_campo ('bogerartransporte', 'Gerar Transporte');
EXECUTE PROCEDURE catalogar_campo ('bogerarordproducao', 'Gerar Ordem de Produção');
EXECUTE PROCEDURE catalogar_campo ('boestoquedisponivel', 'Estoque Disponível');
EXECUTE PROCEDURE catalogar_campo ('bobloquearqtitemqtatendida', 'Bloquear Qtd Atendida');
EXECUTE PROCEDURE catalogar_campo ('boexibir', 'Exibir');
EXECUTE PROCEDURE catalogar_campo ('bocancelado', 'Cancelado');
EXECUTE PROCEDURE catalogar_campo ('bolimitecredito', 'Limite de Crédito');
EXECUTE PROCEDURE catalogar_campo ('boativoapp', 'Ativo no Aplicativo');
EXECUTE PROCEDURE catalogar_campo ('boinsercaoapp', 'Inserção pelo Aplicativo');
EXECUTE PROCEDURE catalogar_campo ('nuordem', 'Ordem');
EXECUTE PROCEDURE catalogar_tabela (1207, 'stitpedido', 'Status do Item do Pedido');
EXECUTE PROCEDURE catalogar_tabela (1208, 'tppedido', 'Tipo de Pedido');
EXECUTE PROCEDURE catalogar_tabela (1209, 'tpitpedido', 'Tipo de Item do Pedido');
EXECUTE PROCEDURE catalogar_tabela (1210, 'listapreco', 'Lista Preço');
EXECUTE PROCEDURE catalogar_tabela (1211, 'itlistapreco', 'Item da Lista de Preço');
EXECUTE PROCEDURE catalogar_tabela (1212, 'stlistapreco', 'Status da Lista de Preço');
EXECUTE PROCEDURE catalogar_tabela (1213, 'listaprecocondpagto', 'Condição de Pagamento da Lista de Preço');
EXECUTE PROCEDURE catalogar_tabela (1214, 'stconferenciapedido', 'Status da Conferência de Pedido');
EXECUTE PROCEDURE catalogar_tabela (1215, 'conferenciapedido', 'Conferência de Pedido');
EXECUTE PROCEDURE catalogar_tabela (1216, 'itconferenciapedido', 'Item da Conferência de Pedido');
EXECUTE PROCEDURE catalogar_tabela (1220, 'pedidoapp', 'Pedido do App');
EXECUTE PROCEDURE catalogar_tabela (1221, 'itpedidoapp', 'Item do Pedido do App');
EXECUTE PROCEDURE catalogar_tabela (1222, 'pavo_pedidos', 'Pedido Pavo');
EXECUTE PROCEDURE catalogar_tabela (1223, 'pavo_pedidos_itens', 'Item do Pedido Pavo');

EXECUTE PROCEDURE catalogar_campo ('cdpedido', 'Pedido');
EXECUTE PROCEDURE catalogar_campo ('nupedido', 'Nº Pedido');
EXECUTE PROCEDURE catalogar_campo ('cdstpedido', 'Status');
EXECUTE PROCEDURE catalogar_campo ('cdtppedido', 'Tipo de Pedido');
EXECUTE PROCEDURE catalogar_campo ('cdlistapreco', 'Lista Preço');
EXECUTE PROCEDURE catalogar_campo ('nmlistapreco', 'Nome');
EXECUTE PROCEDURE catalogar_campo ('vlvenda', 'Valor Venda');
EXECUTE PROCEDURE catalogar_campo ('prdescontomaximo', '% Desconto Máximo');
EXECUTE PROCEDURE catalogar_campo ('prdescontoautomatico', '% Desconto Automático');
EXECUTE PROCEDURE catalogar_campo ('vlpromocional', 'Valor Promocional');
EXECUTE PROCEDURE catalogar_campo ('dtiniciopromocao', 'Dt Início Promoção');
EXECUTE PROCEDURE catalogar_campo ('dtfimpromocao', 'Data Fim Promoção');
EXECUTE PROCEDURE catalogar_campo ('vlprecotravado', 'Valor Preço Travado');
EXECUTE PROCEDURE catalogar_campo ('qtembalagem', 'Qtd Embalagem');
EXECUTE PROCEDURE catalogar_campo ('bovendafracionada', 'Permite Venda Fracionada');
EXECUTE PROCEDURE catalogar_campo ('qtiteminicial', 'Qtd Inicial');
EXECUTE PROCEDURE catalogar_campo ('qtitemfinal', 'Qtd Final');

/* The price kinds a quotation or an order reprices its items by: the code is
   the product's price column (1 sale, 2 wholesale, 3 term price), the same for
   every company. */
CREATE TABLE tppreco (
  cdtppreco INTEGER NOT NULL,
  nmtppreco VARCHAR(100) NOT NULL,
  CONSTRAINT pk_tppreco PRIMARY KEY (cdtppreco)
);

/* The origins a sales order is marked with: the company's own list. */
CREATE TABLE tppedidoorigem (
  cdempresa BIGINT NOT NULL,
  cdtppedidoorigem INTEGER NOT NULL,
  nmtppedidoorigem VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tppedidoorigem PRIMARY KEY (cdempresa, cdtppedidoorigem)
);

EXECUTE PROCEDURE catalogar_tabela (1224, 'tppreco', 'Tipo de Preço');
EXECUTE PROCEDURE catalogar_campo ('cdtppreco', 'Tipo Preço');
EXECUTE PROCEDURE catalogar_campo ('nmtppreco', 'Tipo Preço');
EXECUTE PROCEDURE catalogar_tabela (1225, 'tppedidoorigem', 'Origem do Pedido');
EXECUTE PROCEDURE catalogar_campo ('cdtppedidoorigem', 'Origem');
EXECUTE PROCEDURE catalogar_campo ('nmtppedidoorigem', 'Origem');

/* A header's lines go with it, whichever road deletes the header. */
ALTER TABLE itlistapreco ADD CONSTRAINT fk_itlistapreco_cab FOREIGN KEY (cdempresa, cdlistapreco) REFERENCES listapreco (cdempresa, cdlistapreco) ON DELETE CASCADE ON UPDATE CASCADE;
