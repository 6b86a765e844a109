/* Contracts and recurring billing. So far what the products' line prices read:
   a customer's agreed price or price grade of a product, the contract of a
   customer with its status and the agreed unit price of each product of it;
   and the contract's name and monthly-fee flag, which the customer screens
   read.
   The contracts subsystem adds the rest of each table. Table codes 3800 to
   3999. */

CREATE TABLE itclienteproduto (
  cdempresa BIGINT NOT NULL,
  cditclienteproduto INTEGER NOT NULL,
  cdcliente BIGINT NOT NULL,
  cdproduto INTEGER NOT NULL,
  cdgrade INTEGER,
  vlvenda NUMERIC(18,4) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itclienteproduto PRIMARY KEY (cdempresa, cditclienteproduto)
);
CREATE INDEX ix_itclienteproduto_cliente ON itclienteproduto (cdempresa, cdcliente, cdproduto);

CREATE TABLE stcontrato (
  cdempresa BIGINT NOT NULL,
  cdstcontrato INTEGER NOT NULL,
  nmstcontrato VARCHAR(100) COLLATE UNICODE_CI_AI,
  nucor INTEGER,
  bonovo CHAR(1),
  boalterar CHAR(1),
  boexcluir CHAR(1),
  bogerarinfo CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_stcontrato PRIMARY KEY (cdempresa, cdstcontrato)
);

CREATE TABLE contrato (
  cdempresa BIGINT NOT NULL,
  cdcontrato INTEGER NOT NULL,
  cdstcontrato INTEGER,
  cdtpcontrato INTEGER,
  cdcliente BIGINT,
  cdrepresentante INTEGER,
  cdperiodicidade INTEGER,
  cdproduto INTEGER,
  cdprodutoexcedente INTEGER,
  cdcondpagto INTEGER,
  cdprodutocarencia INTEGER,
  nmcontrato VARCHAR(100) COLLATE UNICODE_CI_AI,
  dtinicio DATE,
  dtfinal DATE,
  nudiapreventiva INTEGER,
  hratendimento TIME,
  hrresolucao TIME,
  vlcontrato NUMERIC(18,2),
  nuparcelas INTEGER,
  vlparcela NUMERIC(18,2),
  prcomissao DOUBLE PRECISION,
  dtemissao DATE,
  dtrefinanciamento DATE,
  dtpagamento DATE,
  bomensalidade CHAR(1),
  nudiascarencia INTEGER,
  qtitemcarencia DOUBLE PRECISION,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_contrato PRIMARY KEY (cdempresa, cdcontrato)
);
CREATE INDEX ix_contrato_cliente ON contrato (cdempresa, cdcliente);

CREATE TABLE itcontrato (
  cdempresa BIGINT NOT NULL,
  cditcontrato INTEGER NOT NULL,
  cdcontrato INTEGER,
  cdproduto INTEGER NOT NULL,
  cddigitado VARCHAR(60),
  qtitem DOUBLE PRECISION,
  vlunitario NUMERIC(18,4),
  vltotal NUMERIC(18,2),
  vlexcedente NUMERIC(18,2),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itcontrato PRIMARY KEY (cdempresa, cditcontrato)
);
CREATE INDEX ix_itcontrato_contrato ON itcontrato (cdempresa, cdcontrato);

/* Recurring billing runs: the key and the billing type the receivable reports
   filter by (the invoices of a run carry `saida.cdfaturamento`). */
CREATE TABLE faturamento (
  cdempresa BIGINT NOT NULL,
  cdfaturamento INTEGER NOT NULL,
  cdtpfaturamento INTEGER,
  cdstfaturamento INTEGER,
  cdsetboleto INTEGER,
  dtfaturamento DATE,
  dtvencimento DATE,
  dtinicio DATE,
  dttermino DATE,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_faturamento PRIMARY KEY (cdempresa, cdfaturamento)
);

/* The billing run's status (installation data; the code fixes 1, 2 and 4)
   and the billing type: the invoice type, terms and collection kind of the
   invoices, where their lines come from and the options of the run's screens. */
CREATE TABLE stfaturamento (
  cdstfaturamento INTEGER NOT NULL,
  nmstfaturamento VARCHAR(100) NOT NULL COLLATE UNICODE_CI_AI,
  nucor INTEGER,
  bonovo CHAR(1),
  boalterar CHAR(1),
  boexcluir CHAR(1),
  bogerarinfo CHAR(1),
  bogerarpedido CHAR(1),
  bogerarsaida CHAR(1),
  bogerarcdbarra CHAR(1),
  CONSTRAINT pk_stfaturamento PRIMARY KEY (cdstfaturamento)
);

/* The billing profiles a type's "Importar pedidos" runs: 1 members of an
   association, 2 customers of an accounting office. */
CREATE TABLE tpfaturamentomodelo (
  cdtpfaturamentomodelo INTEGER NOT NULL,
  nmtpfaturamentomodelo VARCHAR(100) NOT NULL,
  CONSTRAINT pk_tpfaturamentomodelo PRIMARY KEY (cdtpfaturamentomodelo)
);
INSERT INTO tpfaturamentomodelo (cdtpfaturamentomodelo, nmtpfaturamentomodelo) VALUES (1, 'ASSOCIAÇÃO');
INSERT INTO tpfaturamentomodelo (cdtpfaturamentomodelo, nmtpfaturamentomodelo) VALUES (2, 'CONTABILIDADE');

CREATE TABLE tpfaturamento (
  cdempresa BIGINT NOT NULL,
  cdtpfaturamento INTEGER NOT NULL,
  nmtpfaturamento VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdtpsaida INTEGER,
  cdcondpagto INTEGER,
  cdtpcobranca INTEGER,
  bopedido CHAR(1) DEFAULT 'N',
  bocliente CHAR(1) DEFAULT 'N',
  boproduto CHAR(1) DEFAULT 'N',
  bocampanha CHAR(1) DEFAULT 'N',
  cdtppedidocampanha INTEGER,
  cdtppedidoarquivo INTEGER,
  cdtppedidomensalidade INTEGER,
  cdtpfaturamentomodelo INTEGER,
  cdprodutomensalidade INTEGER,
  bomensalidadeproporcional CHAR(1) DEFAULT 'N',
  nudiascarenciamensalidade INTEGER,
  cdprodutosubtotal INTEGER,
  cdprodutoreembolso INTEGER,
  bodtvencimentofixa CHAR(1) DEFAULT 'N',
  dshistorico VARCHAR(250),
  boperiodo CHAR(1) DEFAULT 'N',
  bonfse CHAR(1) DEFAULT 'N',
  bonfsenenviarsedebito CHAR(1) DEFAULT 'N',
  cdeventoemail INTEGER,
  cdrota INTEGER,
  vlminimo NUMERIC(18,2),
  vlacrescimo NUMERIC(18,2),
  nudia INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpfaturamento PRIMARY KEY (cdempresa, cdtpfaturamento)
);

INSERT INTO stfaturamento (cdstfaturamento, nmstfaturamento, nucor, bonovo, boalterar, boexcluir, bogerarinfo, bogerarpedido, bogerarsaida, bogerarcdbarra) VALUES (1, 'ABERTO', 0, 'S', 'S', 'S', 'S', 'S', 'N', 'N');
INSERT INTO stfaturamento (cdstfaturamento, nmstfaturamento, nucor, bonovo, boalterar, boexcluir, bogerarinfo, bogerarpedido, bogerarsaida, bogerarcdbarra) VALUES (2, 'PEDIDOS GERADOS', 16711680, 'N', 'S', 'S', 'S', 'S', 'S', 'N');
INSERT INTO stfaturamento (cdstfaturamento, nmstfaturamento, nucor, bonovo, boalterar, boexcluir, bogerarinfo, bogerarpedido, bogerarsaida, bogerarcdbarra) VALUES (3, 'CANCELADO', 255, 'N', 'N', 'N', 'N', 'N', 'N', 'N');
INSERT INTO stfaturamento (cdstfaturamento, nmstfaturamento, nucor, bonovo, boalterar, boexcluir, bogerarinfo, bogerarpedido, bogerarsaida, bogerarcdbarra) VALUES (4, 'FATURADO', 32768, 'N', 'S', 'N', 'S', 'N', 'N', 'S');

/* The monthly-fee kinds of members (each with its fee and due day), the
   products and customers chosen for a billing run, and the quantity bands of
   a customer's price grade. */
CREATE TABLE tpclientemensalidade (
  cdempresa BIGINT NOT NULL,
  cdtpclientemensalidade INTEGER NOT NULL,
  nmtpclientemensalidade VARCHAR(100) NOT NULL COLLATE UNICODE_CI_AI,
  vltpclientemensalidade NUMERIC(18,4),
  nudiamensalidade INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpclientemensalidade PRIMARY KEY (cdempresa, cdtpclientemensalidade)
);

CREATE TABLE itfatproduto (
  cdempresa BIGINT NOT NULL,
  cditfatproduto INTEGER NOT NULL,
  cdfaturamento INTEGER NOT NULL,
  cdproduto INTEGER NOT NULL,
  cddigitado VARCHAR(50) NOT NULL,
  qtitem DOUBLE PRECISION NOT NULL,
  vlunitario NUMERIC(18,4) NOT NULL,
  vltotal NUMERIC(18,2) NOT NULL,
  prcontrato DOUBLE PRECISION,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itfatproduto PRIMARY KEY (cdempresa, cditfatproduto)
);
CREATE INDEX ix_itfatproduto_faturamento ON itfatproduto (cdempresa, cdfaturamento);

CREATE TABLE itfatcliente (
  cdempresa BIGINT NOT NULL,
  cditfatcliente INTEGER NOT NULL,
  cdfaturamento INTEGER NOT NULL,
  cdcliente BIGINT NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itfatcliente PRIMARY KEY (cdempresa, cditfatcliente)
);
CREATE INDEX ix_itfatcliente_faturamento ON itfatcliente (cdempresa, cdfaturamento);

EXECUTE PROCEDURE catalogar_tabela (3920, 'tpfaturamento', 'Tipo Faturamento');
EXECUTE PROCEDURE catalogar_tabela (3922, 'tpclientemensalidade', 'Mensalidade');
EXECUTE PROCEDURE catalogar_tabela (3923, 'itfatproduto', 'Produto do Faturamento');
EXECUTE PROCEDURE catalogar_tabela (3924, 'itfatcliente', 'Cliente do Faturamento');
EXECUTE PROCEDURE catalogar_tabela (3925, 'tpfaturamentomodelo', 'Modelo do Arquivo');
EXECUTE PROCEDURE catalogar_campo ('cdtpfaturamentomodelo', 'Modelo do arquivo');
EXECUTE PROCEDURE catalogar_campo ('cdtpclientemensalidade', 'Mensalidade');
EXECUTE PROCEDURE catalogar_campo ('nmtpclientemensalidade', 'Mensalidade');
EXECUTE PROCEDURE catalogar_tabela (3921, 'stfaturamento', 'Status do Faturamento');
EXECUTE PROCEDURE catalogar_campo ('cdfaturamento', 'Faturamento');
EXECUTE PROCEDURE catalogar_campo ('cdtpfaturamento', 'Tipo Faturamento');
EXECUTE PROCEDURE catalogar_campo ('nmtpfaturamento', 'Tipo Faturamento');
EXECUTE PROCEDURE catalogar_campo ('cdstfaturamento', 'Status do Faturamento');
EXECUTE PROCEDURE catalogar_campo ('nmstfaturamento', 'Status do Faturamento');
EXECUTE PROCEDURE catalogar_campo ('dtfaturamento', 'Data Faturamento');

/* Contract types, negotiations with their instalments, the periodicities of
   intermediate payments and the correction indices that re-plan the
   instalments still to come. */
CREATE TABLE tpcontrato (
  cdempresa BIGINT NOT NULL,
  cdtpcontrato INTEGER NOT NULL,
  nmtpcontrato VARCHAR(100) COLLATE UNICODE_CI_AI,
  boproduto CHAR(1) DEFAULT 'N',
  bocliente CHAR(1) DEFAULT 'N',
  bovlcontrato CHAR(1) DEFAULT 'N',
  bodtiniciofinal CHAR(1) DEFAULT 'N',
  boordserv CHAR(1) DEFAULT 'N',
  bovlexcedente CHAR(1) DEFAULT 'N',
  bocondpagto CHAR(1) DEFAULT 'N',
  bopaciente CHAR(1) DEFAULT 'N',
  bomensalidade CHAR(1) DEFAULT 'N',
  bonegociacao CHAR(1) DEFAULT 'N',
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpcontrato PRIMARY KEY (cdempresa, cdtpcontrato)
);

CREATE TABLE tpcorrecao (
  cdempresa BIGINT NOT NULL,
  cdtpcorrecao INTEGER NOT NULL,
  nmtpcorrecao VARCHAR(100) NOT NULL COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpcorrecao PRIMARY KEY (cdempresa, cdtpcorrecao)
);

CREATE TABLE ittpcorrecao (
  cdempresa BIGINT NOT NULL,
  cdittpcorrecao INTEGER NOT NULL,
  cdtpcorrecao INTEGER NOT NULL,
  dtemissao DATE,
  prjuro DOUBLE PRECISION,
  boreajustado CHAR(1) DEFAULT 'N',
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ittpcorrecao PRIMARY KEY (cdempresa, cdittpcorrecao)
);
CREATE INDEX ix_ittpcorrecao_tipo ON ittpcorrecao (cdempresa, cdtpcorrecao);

CREATE TABLE itcontratonegociacao (
  cdempresa BIGINT NOT NULL,
  cditcontratonegociacao INTEGER NOT NULL,
  cdcontrato INTEGER NOT NULL,
  cdtpcorrecao INTEGER,
  cdperiodicidade INTEGER,
  vlsaldo NUMERIC(18,2),
  nudia INTEGER,
  vlparcela NUMERIC(18,2),
  prjuro DOUBLE PRECISION,
  dtemissao DATE,
  nmitcontratonegociacao VARCHAR(100) NOT NULL COLLATE UNICODE_CI_AI,
  nuparcelas INTEGER,
  dttermino DATE,
  boativo CHAR(1) DEFAULT 'S',
  vlintermediaria NUMERIC(18,2),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itcontratonegociacao PRIMARY KEY (cdempresa, cditcontratonegociacao)
);
CREATE INDEX ix_itctrnegociacao_contrato ON itcontratonegociacao (cdempresa, cdcontrato);
CREATE INDEX ix_itctrnegociacao_correcao ON itcontratonegociacao (cdempresa, cdtpcorrecao);

CREATE TABLE itcontratoparcela (
  cdempresa BIGINT NOT NULL,
  cditcontratoparcela INTEGER NOT NULL,
  cditcontratonegociacao INTEGER NOT NULL,
  nuparcela INTEGER,
  dtparcela DATE,
  vlsaldo NUMERIC(18,2),
  vljuros NUMERIC(18,2),
  vljurosadicional NUMERIC(18,2),
  vlsaldocorrigido NUMERIC(18,2),
  vlamortizacao NUMERIC(18,2),
  vlsaldodevedor NUMERIC(18,2),
  vlparcela NUMERIC(18,2),
  prcorrecao DOUBLE PRECISION,
  cdittpcorrecao INTEGER,
  vlsaldodevedorreajustado NUMERIC(18,2),
  vlreajuste NUMERIC(18,2),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itcontratoparcela PRIMARY KEY (cdempresa, cditcontratoparcela)
);
CREATE INDEX ix_itctrparcela_negociacao ON itcontratoparcela (cdempresa, cditcontratonegociacao);
ALTER TABLE itcontratoparcela ADD CONSTRAINT fk_itctrparcela_negociacao FOREIGN KEY (cdempresa, cditcontratonegociacao)
  REFERENCES itcontratonegociacao (cdempresa, cditcontratonegociacao) ON DELETE CASCADE;

/* How many patients a contract covers from a date on. */
CREATE TABLE itcontratopaciente (
  cdempresa BIGINT NOT NULL,
  cditcontratopaciente INTEGER NOT NULL,
  cdcontrato INTEGER NOT NULL,
  dtinicio DATE,
  qtpaciente INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itcontratopaciente PRIMARY KEY (cdempresa, cditcontratopaciente)
);
CREATE INDEX ix_itcontratopaciente_contrato ON itcontratopaciente (cdempresa, cdcontrato);

INSERT INTO stcontrato (cdempresa, cdstcontrato, nmstcontrato, nucor, bonovo, boalterar, boexcluir, bogerarinfo) VALUES (1, 1, 'ATIVO', 0, 'S', 'S', 'S', 'S');
INSERT INTO stcontrato (cdempresa, cdstcontrato, nmstcontrato, nucor, bonovo, boalterar, boexcluir, bogerarinfo) VALUES (1, 2, 'ENCERRADO', 255, 'N', 'N', 'N', 'N');
/* The periodicities (their table stands with the equipment's) a new company starts with. */
INSERT INTO periodicidade (cdempresa, cdperiodicidade, nmperiodicidade, nudias, numes) VALUES (1, 1, 'MENSAL', 30, 1);
INSERT INTO periodicidade (cdempresa, cdperiodicidade, nmperiodicidade, nudias, numes) VALUES (1, 2, 'BIMESTRAL', 60, 2);
INSERT INTO periodicidade (cdempresa, cdperiodicidade, nmperiodicidade, nudias, numes) VALUES (1, 3, 'TRIMESTRAL', 90, 3);
INSERT INTO periodicidade (cdempresa, cdperiodicidade, nmperiodicidade, nudias, numes) VALUES (1, 4, 'SEMESTRAL', 180, 6);
INSERT INTO periodicidade (cdempresa, cdperiodicidade, nmperiodicidade, nudias, numes) VALUES (1, 5, 'ANUAL', 360, 12);

EXECUTE PROCEDURE catalogar_tabela (3900, 'tpcontrato', 'Tipo Contrato');
EXECUTE PROCEDURE catalogar_tabela (3901, 'itcontratonegociacao', 'Negociação do Contrato');
EXECUTE PROCEDURE catalogar_tabela (3902, 'itcontratoparcela', 'Parcela da Negociação do Contrato');
EXECUTE PROCEDURE catalogar_tabela (3903, 'tpcorrecao', 'Tipo de Correção');
EXECUTE PROCEDURE catalogar_tabela (3904, 'ittpcorrecao', 'Índice do Tipo de Correção');
EXECUTE PROCEDURE catalogar_tabela (3906, 'itcontratopaciente', 'Nº de Pacientes por Data');
EXECUTE PROCEDURE catalogar_campo ('qtpaciente', 'Nº de Pacientes');
EXECUTE PROCEDURE catalogar_campo ('cdtpcontrato', 'Tipo Contrato');
EXECUTE PROCEDURE catalogar_campo ('nmtpcontrato', 'Tipo Contrato');
EXECUTE PROCEDURE catalogar_campo ('nmstcontrato', 'Status do Contrato');
EXECUTE PROCEDURE catalogar_campo ('cditcontratonegociacao', 'Negociação');
EXECUTE PROCEDURE catalogar_campo ('cdtpcorrecao', 'Tipo de Correção');
EXECUTE PROCEDURE catalogar_campo ('nmtpcorrecao', 'Tipo de Correção');
EXECUTE PROCEDURE catalogar_campo ('cdperiodicidade', 'Periodicidade');
EXECUTE PROCEDURE catalogar_campo ('nmperiodicidade', 'Periodicidade');

EXECUTE PROCEDURE catalogar_tabela (3800, 'contrato', 'Contrato');
EXECUTE PROCEDURE catalogar_tabela (3801, 'itcontrato', 'Item do Contrato');
EXECUTE PROCEDURE catalogar_tabela (3802, 'stcontrato', 'Status do Contrato');
EXECUTE PROCEDURE catalogar_tabela (3803, 'itclienteproduto', 'Produto do Cliente');
EXECUTE PROCEDURE catalogar_tabela (3804, 'faturamento', 'Faturamento');

EXECUTE PROCEDURE catalogar_campo ('cdcontrato', 'Contrato');
EXECUTE PROCEDURE catalogar_campo ('cdstcontrato', 'Status do Contrato');
EXECUTE PROCEDURE catalogar_campo ('bogerarinfo', 'Gerar Faturamento');

/* Rentals: the contract with its customer, status, type, delivery address and
   totals; its items with their status, quantities, values, accessories,
   billing periods, return lines, status history and equipment exchanges; the
   contract's status history, return documents and revisions; the item and
   contract statuses; the rental types and the price of an equipment type by
   number of days. */
CREATE TABLE stlocacao (
  cdstlocacao INTEGER NOT NULL,
  nmstlocacao VARCHAR(100) COLLATE UNICODE_CI_AI,
  nucor INTEGER,
  bonovo CHAR(1),
  boalterar CHAR(1),
  boexcluir CHAR(1),
  bogerarinfo CHAR(1),
  bogerarsaida CHAR(1),
  CONSTRAINT pk_stlocacao PRIMARY KEY (cdstlocacao)
);

CREATE TABLE stitlocacao (
  cdstitlocacao INTEGER NOT NULL,
  nmstitlocacao VARCHAR(100) COLLATE UNICODE_CI_AI,
  nucor INTEGER,
  bonovo CHAR(1),
  boalterar CHAR(1),
  boexcluir CHAR(1),
  bogerarinfo CHAR(1),
  CONSTRAINT pk_stitlocacao PRIMARY KEY (cdstitlocacao)
);

CREATE TABLE stitlocacaoacessorio (
  cdstitlocacaoacessorio INTEGER NOT NULL,
  nmstitlocacaoacessorio VARCHAR(100) COLLATE UNICODE_CI_AI,
  nucor INTEGER,
  bonovo CHAR(1),
  boalterar CHAR(1),
  boexcluir CHAR(1),
  bogerarinfo CHAR(1),
  CONSTRAINT pk_stitlocacaoacessorio PRIMARY KEY (cdstitlocacaoacessorio)
);

CREATE TABLE tplocacao (
  cdempresa BIGINT NOT NULL,
  cdtplocacao INTEGER NOT NULL,
  nmtplocacao VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdproduto INTEGER,
  cdtpcliente INTEGER,
  nudias INTEGER,
  nudiainicial INTEGER,
  dsobservacao VARCHAR(250),
  bonmacessorio CHAR(1),
  bodtprevista CHAR(1),
  boentregaparcial CHAR(1),
  borenovarcontrato CHAR(1),
  boassociarfuncionariotroca CHAR(1),
  bousuarioentregue CHAR(1),
  boentregue CHAR(1),
  borecebido CHAR(1),
  booperador CHAR(1),
  boacessorio CHAR(1),
  bovlunitariozerado CHAR(1),
  bodiaria CHAR(1),
  bodiamenos CHAR(1),
  borepresentante CHAR(1),
  boperiodicidade CHAR(1),
  bonurevisao CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tplocacao PRIMARY KEY (cdempresa, cdtplocacao)
);

CREATE TABLE locacao (
  cdempresa BIGINT NOT NULL,
  cdlocacao INTEGER NOT NULL,
  cdcliente BIGINT,
  cdclientecoresponsavel BIGINT,
  cdstlocacao INTEGER,
  cdtplocacao INTEGER,
  cduf INTEGER,
  cdmunicipio INTEGER,
  cdfuncionario INTEGER,
  cdfuncionarioentregue INTEGER,
  cdoperador INTEGER,
  cdlocacaoanterior INTEGER,
  cditcontcliente INTEGER,
  cdtpag INTEGER,
  cdtpcobranca INTEGER,
  cdrepresentante INTEGER,
  dtemissao DATE,
  dtprevista DATE,
  dtfinal DATE,
  hrfinal TIME,
  dsendereco VARCHAR(100),
  dsnumero VARCHAR(20),
  dscomplemento VARCHAR(20),
  nmbairro VARCHAR(100),
  nucep VARCHAR(9),
  nucxpostal VARCHAR(5),
  nmcontato VARCHAR(100),
  nufone1 VARCHAR(14),
  nufone2 VARCHAR(14),
  nufone3 VARCHAR(14),
  nufax VARCHAR(14),
  dsobservacao BLOB SUB_TYPE TEXT,
  nunfsaida INTEGER,
  nunfdevolucao INTEGER,
  vlequipamento NUMERIC(18,4),
  vldesconto NUMERIC(18,4),
  prdesconto DOUBLE PRECISION,
  bodescontoitem CHAR(1),
  vlrecebido NUMERIC(18,4),
  vltotal NUMERIC(18,4),
  vlbaixa NUMERIC(18,4),
  vlsaldo NUMERIC(18,4),
  vldevolucao NUMERIC(18,4),
  vlabatimento NUMERIC(18,4),
  vldeducao NUMERIC(18,4),
  cdantigo INTEGER,
  nurevisao INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_locacao PRIMARY KEY (cdempresa, cdlocacao)
);

CREATE TABLE itlocacao (
  cdempresa BIGINT NOT NULL,
  cditlocacao INTEGER NOT NULL,
  cdlocacao INTEGER NOT NULL,
  cditlocacaoanterior INTEGER,
  cdstitlocacao INTEGER NOT NULL,
  cdequipamento INTEGER,
  cddigitado VARCHAR(100),
  cdcntcusto INTEGER,
  nucntcusto VARCHAR(30),
  cdplconta INTEGER,
  nuplconta VARCHAR(30),
  cdperiodicidade INTEGER,
  qtitem INTEGER NOT NULL,
  qtsaldo INTEGER NOT NULL,
  qtdevolvido INTEGER,
  qtsaida INTEGER,
  nudias DOUBLE PRECISION,
  dtinicio DATE,
  hrinicio TIME,
  dtprevista DATE,
  dtfinal DATE,
  hrfinal TIME,
  vlunitario NUMERIC(18,4),
  vltotal NUMERIC(18,4),
  vlequipamento NUMERIC(18,4),
  vlunitarioequipamento NUMERIC(18,4),
  vlacessorio NUMERIC(18,4),
  vlcaucao NUMERIC(18,4),
  vlacrescimo NUMERIC(18,4),
  vlfrete NUMERIC(18,4),
  vldesconto NUMERIC(18,4),
  prdesconto DOUBLE PRECISION,
  vlrecebido NUMERIC(18,4),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itlocacao PRIMARY KEY (cdempresa, cditlocacao)
);
CREATE INDEX ix_itlocacao_locacao ON itlocacao (cdempresa, cdlocacao);
CREATE INDEX ix_itlocacao_equipamento ON itlocacao (cdempresa, cdequipamento);

CREATE TABLE itlocacaoacessorio (
  cdempresa BIGINT NOT NULL,
  cditlocacaoacessorio INTEGER NOT NULL,
  cditlocacao INTEGER NOT NULL,
  cdlocacao INTEGER,
  cdproduto INTEGER,
  cdstitlocacaoacessorio INTEGER NOT NULL,
  cddigitado VARCHAR(60),
  nmitlocacaoacessorio VARCHAR(100),
  qtitem INTEGER,
  vlitlocacaoacessorio NUMERIC(18,4),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itlocacaoacessorio PRIMARY KEY (cdempresa, cditlocacaoacessorio)
);
CREATE INDEX ix_itlocacaoacessorio_item ON itlocacaoacessorio (cdempresa, cditlocacao);

CREATE TABLE locacaoperiodo (
  cdempresa BIGINT NOT NULL,
  cdlocacaoperiodo INTEGER NOT NULL,
  cditlocacao INTEGER,
  dtemissao DATE,
  dtinicio DATE,
  dtprevista DATE,
  nudias DOUBLE PRECISION,
  qtitem INTEGER,
  vllocacao NUMERIC(18,4),
  vlequipamento NUMERIC(18,4),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_locacaoperiodo PRIMARY KEY (cdempresa, cdlocacaoperiodo)
);
CREATE INDEX ix_locacaoperiodo_item ON locacaoperiodo (cdempresa, cditlocacao);

CREATE TABLE devolucaolocacao (
  cdempresa BIGINT NOT NULL,
  cddevolucaolocacao INTEGER NOT NULL,
  cdlocacao INTEGER NOT NULL,
  dtentrega DATE NOT NULL,
  hrentrega TIME NOT NULL,
  dsobservacao VARCHAR(250),
  nfdevolucao INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_devolucaolocacao PRIMARY KEY (cdempresa, cddevolucaolocacao)
);
CREATE INDEX ix_devolucaolocacao_locacao ON devolucaolocacao (cdempresa, cdlocacao);

CREATE TABLE locacaodevolucao (
  cdempresa BIGINT NOT NULL,
  cdlocacaodevolucao INTEGER NOT NULL,
  cditlocacao INTEGER,
  cddevolucaolocacao INTEGER,
  qtitem INTEGER,
  nudias DOUBLE PRECISION,
  vlunitario NUMERIC(18,4),
  vltotal NUMERIC(18,4),
  dtentrega DATE,
  hrentrega TIME,
  dsobservacao VARCHAR(250),
  nfdevolucao INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_locacaodevolucao PRIMARY KEY (cdempresa, cdlocacaodevolucao)
);
CREATE INDEX ix_locacaodevolucao_item ON locacaodevolucao (cdempresa, cditlocacao);

CREATE TABLE hstitlocacao (
  cdempresa BIGINT NOT NULL,
  cdhstitlocacao INTEGER NOT NULL,
  cditlocacao INTEGER,
  cdstitlocacao INTEGER,
  dsjustificativa VARCHAR(250),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_hstitlocacao PRIMARY KEY (cdempresa, cdhstitlocacao)
);
CREATE INDEX ix_hstitlocacao_item ON hstitlocacao (cdempresa, cditlocacao);

CREATE TABLE hstlocacao (
  cdempresa BIGINT NOT NULL,
  cdhstlocacao INTEGER NOT NULL,
  cdlocacao INTEGER,
  cdstlocacao INTEGER,
  dsjustificativa VARCHAR(250),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_hstlocacao PRIMARY KEY (cdempresa, cdhstlocacao)
);
CREATE INDEX ix_hstlocacao_locacao ON hstlocacao (cdempresa, cdlocacao);

CREATE TABLE hlocacaoequipamento (
  cdempresa BIGINT NOT NULL,
  cdhlocacaoequipamento INTEGER NOT NULL,
  cditlocacao INTEGER NOT NULL,
  cdequipamento INTEGER NOT NULL,
  cdfuncionario INTEGER,
  dthistorico DATE NOT NULL,
  hrhistorico TIME NOT NULL,
  dsobservacao VARCHAR(250),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_hlocacaoequipamento PRIMARY KEY (cdempresa, cdhlocacaoequipamento)
);
CREATE INDEX ix_hlocacaoequipamento_item ON hlocacaoequipamento (cdempresa, cditlocacao);

CREATE TABLE locacaorevisao (
  cdempresa BIGINT NOT NULL,
  cdlocacaorevisao INTEGER NOT NULL,
  cdlocacao INTEGER NOT NULL,
  cdusuario INTEGER NOT NULL,
  cdcomputador INTEGER NOT NULL,
  tsrevisao TIMESTAMP NOT NULL,
  nurevisao INTEGER NOT NULL,
  dsrevisao BLOB SUB_TYPE TEXT NOT NULL,
  CONSTRAINT pk_locacaorevisao PRIMARY KEY (cdempresa, cdlocacaorevisao)
);
CREATE INDEX ix_locacaorevisao_locacao ON locacaorevisao (cdempresa, cdlocacao);

CREATE TABLE tpequipamentopreco (
  cdempresa BIGINT NOT NULL,
  cdtpequipamento INTEGER NOT NULL,
  nudias INTEGER NOT NULL,
  vlpreco NUMERIC(18,4),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpequipamentopreco PRIMARY KEY (cdempresa, cdtpequipamento, nudias)
);

/* Equipment statuses, groups of equipment types and the users and check lists
   of an equipment type. */
CREATE TABLE stequipamento (
  cdempresa BIGINT NOT NULL,
  cdstequipamento INTEGER NOT NULL,
  nmstequipamento VARCHAR(100) COLLATE UNICODE_CI_AI,
  nucor INTEGER,
  bonovo CHAR(1) DEFAULT 'N' NOT NULL,
  boalterar CHAR(1) DEFAULT 'S' NOT NULL,
  boexcluir CHAR(1) DEFAULT 'S' NOT NULL,
  bogerarinfo CHAR(1) DEFAULT 'S' NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_stequipamento PRIMARY KEY (cdempresa, cdstequipamento)
);

CREATE TABLE grpequipamento (
  cdempresa BIGINT NOT NULL,
  cdgrpequipamento INTEGER NOT NULL,
  nmgrpequipamento VARCHAR(100) COLLATE UNICODE_CI_AI,
  boqtitemautomatico CHAR(1),
  qtitem DOUBLE PRECISION,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_grpequipamento PRIMARY KEY (cdempresa, cdgrpequipamento)
);

CREATE TABLE itgrpequipamento (
  cdempresa BIGINT NOT NULL,
  cdgrpequipamento INTEGER NOT NULL,
  cdtpequipamento INTEGER NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itgrpequipamento PRIMARY KEY (cdempresa, cdgrpequipamento, cdtpequipamento)
);

CREATE TABLE tpequipamentousuario (
  cdempresa BIGINT NOT NULL,
  cdtpequipamento INTEGER NOT NULL,
  cdusuario INTEGER NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpequipamentousuario PRIMARY KEY (cdempresa, cdtpequipamento, cdusuario)
);

CREATE TABLE tpequipamentoentrada (
  cdempresa BIGINT NOT NULL,
  cdtpequipamentoentrada INTEGER NOT NULL,
  cdtpequipamento INTEGER NOT NULL,
  nmtpequipamentoentrada VARCHAR(100),
  nuordem INTEGER,
  boativo CHAR(1),
  nusequencia INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpequipamentoentrada PRIMARY KEY (cdempresa, cdtpequipamentoentrada)
);

CREATE TABLE tpequipamentosaida (
  cdempresa BIGINT NOT NULL,
  cdtpequipamentosaida INTEGER NOT NULL,
  cdtpequipamento INTEGER NOT NULL,
  nmtpequipamentosaida VARCHAR(100),
  nuordem INTEGER,
  boativo CHAR(1),
  nusequencia INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpequipamentosaida PRIMARY KEY (cdempresa, cdtpequipamentosaida)
);

CREATE TABLE tpequipamentocheck (
  cdempresa BIGINT NOT NULL,
  cdtpequipamentocheck INTEGER NOT NULL,
  cdtpequipamento INTEGER NOT NULL,
  nmtpequipamentocheck VARCHAR(100),
  nuordem INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpequipamentocheck PRIMARY KEY (cdempresa, cdtpequipamentocheck)
);

CREATE TABLE tpequipamentoeletrica (
  cdempresa BIGINT NOT NULL,
  cdtpequipamentoeletrica INTEGER NOT NULL,
  cdtpequipamento INTEGER NOT NULL,
  nmtpequipamentoeletrica VARCHAR(100),
  nuordem INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpequipamentoeletrica PRIMARY KEY (cdempresa, cdtpequipamentoeletrica)
);

CREATE TABLE tpequipamentomecanica (
  cdempresa BIGINT NOT NULL,
  cdtpequipamentomecanica INTEGER NOT NULL,
  cdtpequipamento INTEGER NOT NULL,
  nmtpequipamentomecanica VARCHAR(100),
  nuordem INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpequipamentomecanica PRIMARY KEY (cdempresa, cdtpequipamentomecanica)
);

/* The odometer and hour-meter readings of an equipment, each with the
   readings at which its next revision falls. */
CREATE TABLE kmhorimetro (
  cdempresa BIGINT NOT NULL,
  cdkmhorimetro INTEGER NOT NULL,
  cdequipamento INTEGER NOT NULL,
  dtcontato DATE,
  nukmatual DOUBLE PRECISION,
  nuhorimetroatual DOUBLE PRECISION,
  nukmrevisao DOUBLE PRECISION,
  nuhorimetrorevisao DOUBLE PRECISION,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_kmhorimetro PRIMARY KEY (cdempresa, cdkmhorimetro)
);
CREATE INDEX ix_kmhorimetro_equipamento ON kmhorimetro (cdempresa, cdequipamento);
ALTER TABLE kmhorimetro ADD CONSTRAINT fk_kmhorimetro_equipamento FOREIGN KEY (cdempresa, cdequipamento) REFERENCES equipamento (cdempresa, cdequipamento) ON DELETE CASCADE ON UPDATE CASCADE;

-- The fixed statuses: the rules set the codes, the names are the rows'.
INSERT INTO stitlocacao (cdstitlocacao, nmstitlocacao, nucor, bonovo, boalterar, boexcluir, bogerarinfo) VALUES (1, 'Aberto', 0, 'S', 'S', 'S', 'S');
INSERT INTO stitlocacao (cdstitlocacao, nmstitlocacao, nucor, bonovo, boalterar, boexcluir, bogerarinfo) VALUES (2, 'Fechado', 255, 'N', 'N', 'N', 'N');
INSERT INTO stitlocacao (cdstitlocacao, nmstitlocacao, nucor, bonovo, boalterar, boexcluir, bogerarinfo) VALUES (3, 'Manual', 8421504, 'N', 'S', 'N', 'S');
INSERT INTO stitlocacao (cdstitlocacao, nmstitlocacao, nucor, bonovo, boalterar, boexcluir, bogerarinfo) VALUES (4, 'Em Contrato', 16711680, 'N', 'S', 'N', 'S');
INSERT INTO stitlocacao (cdstitlocacao, nmstitlocacao, nucor, bonovo, boalterar, boexcluir, bogerarinfo) VALUES (5, 'Devolvido', 32768, 'N', 'S', 'N', 'S');
INSERT INTO stitlocacao (cdstitlocacao, nmstitlocacao, nucor, bonovo, boalterar, boexcluir, bogerarinfo) VALUES (6, 'Devolvido Parcial', 33023, 'N', 'S', 'N', 'S');
INSERT INTO stitlocacao (cdstitlocacao, nmstitlocacao, nucor, bonovo, boalterar, boexcluir, bogerarinfo) VALUES (7, 'Faturado Parcial', 8388736, 'N', 'S', 'N', 'S');
INSERT INTO stitlocacao (cdstitlocacao, nmstitlocacao, nucor, bonovo, boalterar, boexcluir, bogerarinfo) VALUES (8, 'Faturado', 8388608, 'N', 'S', 'N', 'S');
INSERT INTO stitlocacao (cdstitlocacao, nmstitlocacao, nucor, bonovo, boalterar, boexcluir, bogerarinfo) VALUES (9, 'Renovado', 8421376, 'N', 'S', 'N', 'S');
INSERT INTO stlocacao (cdstlocacao, nmstlocacao, nucor, bonovo, boalterar, boexcluir, bogerarinfo, bogerarsaida) VALUES (1, 'Aberto', 0, 'S', 'S', 'S', 'S', 'S');
INSERT INTO stlocacao (cdstlocacao, nmstlocacao, nucor, bonovo, boalterar, boexcluir, bogerarinfo, bogerarsaida) VALUES (2, 'Fechado', 255, 'N', 'N', 'N', 'N', 'N');
INSERT INTO stlocacao (cdstlocacao, nmstlocacao, nucor, bonovo, boalterar, boexcluir, bogerarinfo, bogerarsaida) VALUES (3, 'Manual', 8421504, 'N', 'S', 'N', 'S', 'S');
INSERT INTO stlocacao (cdstlocacao, nmstlocacao, nucor, bonovo, boalterar, boexcluir, bogerarinfo, bogerarsaida) VALUES (4, 'Em Contrato', 16711680, 'N', 'S', 'N', 'S', 'S');
INSERT INTO stitlocacaoacessorio (cdstitlocacaoacessorio, nmstitlocacaoacessorio, nucor, bonovo, boalterar, boexcluir, bogerarinfo) VALUES (1, 'Não Baixado', 0, 'S', 'S', 'S', 'S');
INSERT INTO stitlocacaoacessorio (cdstitlocacaoacessorio, nmstitlocacaoacessorio, nucor, bonovo, boalterar, boexcluir, bogerarinfo) VALUES (2, 'Baixado', 16711680, 'N', 'S', 'N', 'S');
INSERT INTO stequipamento (cdempresa, cdstequipamento, nmstequipamento, nucor, bonovo, boalterar, boexcluir, bogerarinfo) VALUES (1, 1, 'Ativo', 0, 'S', 'S', 'S', 'S');
INSERT INTO stequipamento (cdempresa, cdstequipamento, nmstequipamento, nucor, bonovo, boalterar, boexcluir, bogerarinfo) VALUES (1, 2, 'Inativo', 255, 'N', 'S', 'S', 'N');

EXECUTE PROCEDURE catalogar_tabela (3805, 'locacao', 'Locação');
EXECUTE PROCEDURE catalogar_tabela (3806, 'itlocacao', 'Item da Locação');
EXECUTE PROCEDURE catalogar_tabela (3807, 'tplocacao', 'Tipo de Locação');
EXECUTE PROCEDURE catalogar_tabela (3808, 'stlocacao', 'Status da Locação');
EXECUTE PROCEDURE catalogar_tabela (3809, 'stitlocacao', 'Status do Item da Locação');
EXECUTE PROCEDURE catalogar_tabela (3810, 'locacaoperiodo', 'Período da Locação');
EXECUTE PROCEDURE catalogar_tabela (3811, 'locacaodevolucao', 'Devolução do Item da Locação');
EXECUTE PROCEDURE catalogar_tabela (3812, 'hstitlocacao', 'Histórico do Item da Locação');
EXECUTE PROCEDURE catalogar_tabela (3832, 'itlocacaoacessorio', 'Acessório do Item de Locação');
EXECUTE PROCEDURE catalogar_tabela (3833, 'stitlocacaoacessorio', 'Status do Acessório do Item de Locação');
EXECUTE PROCEDURE catalogar_tabela (3834, 'devolucaolocacao', 'Devolução de Locação');
EXECUTE PROCEDURE catalogar_tabela (3835, 'hstlocacao', 'Histórico da Locação');
EXECUTE PROCEDURE catalogar_tabela (3836, 'hlocacaoequipamento', 'Troca de Equipamento da Locação');
EXECUTE PROCEDURE catalogar_tabela (3837, 'locacaorevisao', 'Revisão da Locação');
EXECUTE PROCEDURE catalogar_tabela (3838, 'tpequipamentopreco', 'Preço de Locação do Tipo de Equipamento');
EXECUTE PROCEDURE catalogar_tabela (3839, 'stequipamento', 'Status do Equipamento');
EXECUTE PROCEDURE catalogar_tabela (3840, 'grpequipamento', 'Grupo de Tipo de Equipamento');
EXECUTE PROCEDURE catalogar_tabela (3841, 'itgrpequipamento', 'Tipo de Equipamento do Grupo');
EXECUTE PROCEDURE catalogar_tabela (3842, 'tpequipamentousuario', 'Usuário do Tipo de Equipamento');
EXECUTE PROCEDURE catalogar_tabela (3843, 'tpequipamentoentrada', 'Check List de Entrada do Tipo de Equipamento');
EXECUTE PROCEDURE catalogar_tabela (3844, 'tpequipamentosaida', 'Check List de Saída do Tipo de Equipamento');
EXECUTE PROCEDURE catalogar_tabela (3845, 'tpequipamentocheck', 'Check List de Apontamento do Tipo de Equipamento');
EXECUTE PROCEDURE catalogar_tabela (3846, 'tpequipamentoeletrica', 'Check List Elétrica do Tipo de Equipamento');
EXECUTE PROCEDURE catalogar_tabela (3847, 'tpequipamentomecanica', 'Check List Mecânica do Tipo de Equipamento');
EXECUTE PROCEDURE catalogar_tabela (3848, 'kmhorimetro', 'Km/Horímetro do Equipamento');

EXECUTE PROCEDURE catalogar_campo ('cdlocacao', 'Locação');
EXECUTE PROCEDURE catalogar_campo ('cditlocacao', 'Item da Locação');
EXECUTE PROCEDURE catalogar_campo ('cdtplocacao', 'Tipo de Locação');
EXECUTE PROCEDURE catalogar_campo ('cdstlocacao', 'Status da Locação');
EXECUTE PROCEDURE catalogar_campo ('cdstitlocacao', 'Status do Item da Locação');
EXECUTE PROCEDURE catalogar_campo ('nmtplocacao', 'Tipo de Locação');
EXECUTE PROCEDURE catalogar_campo ('nmstlocacao', 'Status da Locação');
EXECUTE PROCEDURE catalogar_campo ('nmstitlocacao', 'Status');
EXECUTE PROCEDURE catalogar_campo ('cdequipamento', 'Equipamento');
EXECUTE PROCEDURE catalogar_campo ('nmequipamento', 'Equipamento');
EXECUTE PROCEDURE catalogar_campo ('nupatrimonio', 'Nº Patrimônio');
EXECUTE PROCEDURE catalogar_campo ('nuserie', 'Nº Série');
EXECUTE PROCEDURE catalogar_campo ('cdstequipamento', 'Status do Equipamento');
EXECUTE PROCEDURE catalogar_campo ('nmstequipamento', 'Status do Equipamento');
EXECUTE PROCEDURE catalogar_campo ('cdgrpequipamento', 'Grupo de Tipo de Equipamento');
EXECUTE PROCEDURE catalogar_campo ('nmgrpequipamento', 'Grupo de Tipo de Equipamento');
EXECUTE PROCEDURE catalogar_campo ('cdtpvoltagem', 'Tipo de Voltagem');
EXECUTE PROCEDURE catalogar_campo ('nmtpvoltagem', 'Voltagem');
EXECUTE PROCEDURE catalogar_campo ('cdperiodicidade', 'Periodicidade');
EXECUTE PROCEDURE catalogar_campo ('nmperiodicidade', 'Periodicidade');
EXECUTE PROCEDURE catalogar_campo ('cddevolucaolocacao', 'Devolução');
EXECUTE PROCEDURE catalogar_campo ('cdlocacaodevolucao', 'Devolução do Item');
EXECUTE PROCEDURE catalogar_campo ('vlpreco', 'Preço');

-- Service orders with their items and types (the order made into an invoice
-- is unlinked when that invoice is cancelled). The stage entries, statuses,
-- outside services, check-lists, revisions and annotation types of the orders
-- are in 19_contracts_ordserv.sql.
CREATE TABLE tpordserv (
  cdempresa BIGINT NOT NULL,
  cdtpordserv INTEGER NOT NULL,
  nmtpordserv VARCHAR(100),
  cdetapa INTEGER,
  cdstordserventrega INTEGER,
  cdfuncaoatendente INTEGER,
  cdfuncaotecnico INTEGER,
  cdfuncaovendedor INTEGER,
  nugerarcodigo INTEGER,
  qtitem INTEGER,
  tpforncliente VARCHAR(1),
  dsobservacao BLOB SUB_TYPE TEXT,
  dsobsimpressao BLOB SUB_TYPE TEXT,
  dslayoutequipamento BLOB SUB_TYPE TEXT,
  boproduto CHAR(1),
  bodefapr CHAR(1),
  bodefenc CHAR(1),
  boobservacao CHAR(1),
  bosolucao CHAR(1),
  boobsinterna CHAR(1),
  bosolinterna CHAR(1),
  boosanterior CHAR(1),
  boservico CHAR(1),
  bopeca CHAR(1),
  bofoto CHAR(1),
  boacessorio CHAR(1),
  bodesenho CHAR(1),
  bogeral CHAR(1),
  bopintura CHAR(1),
  boteste CHAR(1),
  boservicoexterno CHAR(1),
  bodevolucaosemconserto CHAR(1),
  bogarantia CHAR(1),
  boequipamentoguia CHAR(1),
  bodefeito CHAR(1),
  boavaliacaotecnica CHAR(1),
  bokmhorimetro CHAR(1),
  bodtpreventrega CHAR(1),
  bohrpreventrega CHAR(1),
  bopreventregaobrigatorio CHAR(1),
  bodtprevorcamento CHAR(1),
  bohrprevorcamento CHAR(1),
  boprevorcamentoobrigatorio CHAR(1),
  bodtaprovacao CHAR(1),
  bohraprovacao CHAR(1),
  bopessoa CHAR(1),
  boatendente CHAR(1),
  botecnico CHAR(1),
  bovendedor CHAR(1),
  borepresentante CHAR(1),
  boatendenteobrigatorio CHAR(1),
  botecnicoobrigatorio CHAR(1),
  bovendedorobrigatorio CHAR(1),
  bolocalservico CHAR(1),
  bocontato CHAR(1),
  bocontatoobrigatorio CHAR(1),
  bofornecedorobrigatorio CHAR(1),
  boclienteobrigatorio CHAR(1),
  bocondpagtoobrigatorio CHAR(1),
  botpcobrancaobrigatorio CHAR(1),
  botpfrete CHAR(1),
  bocomissaoatendente CHAR(1),
  bocomissaotecnico CHAR(1),
  bocomissaovendedor CHAR(1),
  bocomissaoorcado CHAR(1),
  bocomissaoatendenteproduto CHAR(1),
  bocomissaotecnicoproduto CHAR(1),
  bocomissaovendedorproduto CHAR(1),
  bocomissaoorcadoproduto CHAR(1),
  bocomissaoatendenteservico CHAR(1),
  bocomissaotecnicoservico CHAR(1),
  bocomissaovendedorservico CHAR(1),
  bocomissaoorcadoservico CHAR(1),
  boidentificadorcomissaoproduto CHAR(1),
  bodtentradadigitar CHAR(1),
  bohrentradadigitar CHAR(1),
  bodtsaidadigitar CHAR(1),
  boobservacaoanterior CHAR(1),
  boobservacaotpordserv CHAR(1),
  boacessoriolista CHAR(1),
  borevisao CHAR(1),
  bonurevisao CHAR(1),
  boassinaturadesconto CHAR(1),
  boobservacaosaida CHAR(1),
  boativar CHAR(1),
  botpgrade CHAR(1),
  bogradeprodutolocalizacao CHAR(1),
  boprodutoobrigatorio CHAR(1),
  boprodutoinsercaoobrigatorio CHAR(1),
  boprodutoinsercao CHAR(1),
  boalterarvalor CHAR(1),
  bodigitarproduto CHAR(1),
  boprodutoexibircdalternativo CHAR(1),
  boicms CHAR(1),
  boipi CHAR(1),
  bovlcusto CHAR(1),
  boprlucro CHAR(1),
  boequipamento CHAR(1),
  boqtdequipamento CHAR(1),
  boequipamentolocal CHAR(1),
  boequipamentoobrigatorio CHAR(1),
  bonupatrimonio CHAR(1),
  boentrada CHAR(1),
  bosaida CHAR(1),
  botpvoltagem CHAR(1),
  botpvoltagemobrigatorio CHAR(1),
  bonukm CHAR(1),
  bonukmobrigatorio CHAR(1),
  bocor CHAR(1),
  bonuano CHAR(1),
  boselobalanca CHAR(1),
  bolacrebalanca CHAR(1),
  bonuserie CHAR(1),
  bonuserieobrigatorio CHAR(1),
  bonupatrimonioobrigatorio CHAR(1),
  bobuscarequipamentocliente CHAR(1),
  boreportordserv CHAR(1),
  boreportabertura CHAR(1),
  boreportentrega CHAR(1),
  boreportacompanhamento CHAR(1),
  boreportorcamentocontrato CHAR(1),
  boreportorcamentoavulso CHAR(1),
  boreportorcamento CHAR(1),
  boreportentregasemcomprovante CHAR(1),
  boreportordservdtaprovacao CHAR(1),
  boreportaberturasalvar CHAR(1),
  boetapa CHAR(1),
  boexterno CHAR(1),
  bonubateria CHAR(1),
  bopreencheratendente CHAR(1),
  boprioridade CHAR(1),
  boqtdequipamentoobrigatorio CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpordserv PRIMARY KEY (cdempresa, cdtpordserv)
);

CREATE TABLE ordserv (
  cdempresa BIGINT NOT NULL,
  cdordserv INTEGER NOT NULL,
  nuordserv INTEGER,
  cdtpordserv INTEGER,
  cdetapa INTEGER,
  cdstordserv INTEGER,
  cdprioridade INTEGER,
  cdcliente BIGINT,
  cdclientecobranca BIGINT,
  cdfornecedor BIGINT,
  cditcontcliente INTEGER,
  cditcontfornecedor INTEGER,
  cdequipamento INTEGER,
  cdtpequipamento INTEGER,
  cdmarca INTEGER,
  cdmodelo INTEGER,
  cdcor INTEGER,
  cdtpvoltagem INTEGER,
  cdfuncionarioatendente INTEGER,
  cdfuncionariotecnico INTEGER,
  cdfuncionariovendedor INTEGER,
  cdfuncionarioorcado INTEGER,
  cdfuncionarioconserto INTEGER,
  cdfuncionariodevolvidoconserto INTEGER,
  cdfuncionarioentregue INTEGER,
  cdrepresentante INTEGER,
  cdcondpagto INTEGER,
  cdcondentrega INTEGER,
  cdtpcobranca INTEGER,
  cdtpag INTEGER,
  cdtpfrete VARCHAR(1),
  cdsaida INTEGER,
  cditentrada INTEGER,
  cditordproducao INTEGER,
  cdordservanterior INTEGER,
  cdgarantia INTEGER,
  cdlocalservico INTEGER,
  cdusuariol INTEGER,
  cdcomputadorl INTEGER,
  tsliberado TIMESTAMP,
  dtentrada DATE,
  hrentrada TIME,
  dtsaida DATE,
  hrsaida TIME,
  dtenvio DATE,
  hrenvio TIME,
  dtcomunicacao DATE,
  dtpedido DATE,
  dtfatura DATE,
  dtnf DATE,
  dtdevolucao DATE,
  dtgarantia DATE,
  dtretornoorcamento DATE,
  dtpreventrega DATE,
  hrpreventrega TIME,
  nudiaspreventrega INTEGER,
  dtpreventregaorcamento DATE,
  dtprevorcamento DATE,
  hrprevorcamento TIME,
  nudiasvalidadeorcamento INTEGER,
  nudiasexecucao INTEGER,
  dtpronta DATE,
  hrpronta TIME,
  dtaprovacao DATE,
  hraprovacao TIME,
  nmorcamentoaprovadopor VARCHAR(100),
  dtorcado DATE,
  hrorcado TIME,
  hrorcadof TIME,
  hrorcadohora TIME,
  dslocalizacaoorcado VARCHAR(100),
  dtconserto DATE,
  hrconserto TIME,
  hrconsertof TIME,
  hrconsertohora TIME,
  dslocalizacaoconserto VARCHAR(100),
  dtdevolucaosemconserto DATE,
  hrdevolucaosemconserto TIME,
  hrdevolucaosemconsertof TIME,
  hrdevolucaosemconsertohora TIME,
  dslocalizacaodevolvidoconserto VARCHAR(100),
  dsdevolucaosemconserto BLOB SUB_TYPE TEXT,
  dtentregue DATE,
  hrentregue TIME,
  nmentreguepara VARCHAR(100),
  nuentreguedocumento VARCHAR(100),
  hratendimento TIME,
  hrresolucao TIME,
  nucoleta VARCHAR(100),
  nuproposta VARCHAR(100),
  nupedido VARCHAR(100),
  nuoscliente VARCHAR(100),
  nucontroleinterno VARCHAR(100),
  nunffatura VARCHAR(100),
  nunfdevolucao VARCHAR(100),
  nunf INTEGER,
  nuimpfechamento INTEGER,
  nuserie VARCHAR(100),
  nupatrimonio VARCHAR(100),
  nuseqequipamento VARCHAR(100),
  nuano VARCHAR(100),
  nubateria VARCHAR(100),
  dslocalizacao VARCHAR(100),
  nucomprimento DOUBLE PRECISION,
  nukm INTEGER,
  nukmfinal DOUBLE PRECISION,
  nuhorimetrofinal DOUBLE PRECISION,
  nukmrevisao DOUBLE PRECISION,
  nuhorimetrorevisao DOUBLE PRECISION,
  nmcontato VARCHAR(100),
  nufone VARCHAR(100),
  dsobservacao BLOB SUB_TYPE TEXT,
  dssolucao BLOB SUB_TYPE TEXT,
  dsdefenc BLOB SUB_TYPE TEXT,
  dsdefrec BLOB SUB_TYPE TEXT,
  dsdefeito BLOB SUB_TYPE TEXT,
  dsavaliacaotecnica BLOB SUB_TYPE TEXT,
  dsteste BLOB SUB_TYPE TEXT,
  dsjustificativa BLOB SUB_TYPE TEXT,
  dsobsinterna BLOB SUB_TYPE TEXT,
  dssolinterna BLOB SUB_TYPE TEXT,
  bocontrato CHAR(1),
  boentrada CHAR(1),
  bosaida CHAR(1),
  boservicoentregue CHAR(1),
  boservicointerno CHAR(1),
  bomedicao CHAR(1),
  boitemdesconto CHAR(1),
  tppreco VARCHAR(1),
  qtitem DOUBLE PRECISION,
  vlproduto NUMERIC(18,4),
  vlservico NUMERIC(18,4),
  vlservicoterceiro NUMERIC(18,4),
  vlpeca NUMERIC(18,4),
  vlmaoobra NUMERIC(18,4),
  vlfita NUMERIC(18,4),
  vlfabricar NUMERIC(18,4),
  vlacrescservico NUMERIC(18,4),
  pracrescservico DOUBLE PRECISION,
  prcustoreparo DOUBLE PRECISION,
  vldesconto NUMERIC(18,4),
  prdesconto DOUBLE PRECISION,
  vltotal NUMERIC(18,4),
  vlliquido NUMERIC(18,4),
  vlprodutocomissao NUMERIC(18,4),
  vlservicocomissao NUMERIC(18,4),
  vlcomissao NUMERIC(18,4),
  vlcomissaoproduto NUMERIC(18,4),
  vlcomissaoservico NUMERIC(18,4),
  prcomissaovendedor DOUBLE PRECISION,
  vlcomissaovendedor NUMERIC(18,4),
  prcomissaovendedorproduto DOUBLE PRECISION,
  vlcomissaovendedorproduto NUMERIC(18,4),
  prcomissaovendedorservico DOUBLE PRECISION,
  vlcomissaovendedorservico NUMERIC(18,4),
  prcomissaotecnico DOUBLE PRECISION,
  vlcomissaotecnico NUMERIC(18,4),
  prcomissaotecnicoproduto DOUBLE PRECISION,
  vlcomissaotecnicoproduto NUMERIC(18,4),
  prcomissaotecnicoservico DOUBLE PRECISION,
  vlcomissaotecnicoservico NUMERIC(18,4),
  prcomissaoatendente DOUBLE PRECISION,
  vlcomissaoatendente NUMERIC(18,4),
  prcomissaoatendenteproduto DOUBLE PRECISION,
  vlcomissaoatendenteproduto NUMERIC(18,4),
  prcomissaoatendenteservico DOUBLE PRECISION,
  vlcomissaoatendenteservico NUMERIC(18,4),
  prcomissaoorcado DOUBLE PRECISION,
  vlcomissaoorcado NUMERIC(18,4),
  prcomissaoorcadoproduto DOUBLE PRECISION,
  vlcomissaoorcadoproduto NUMERIC(18,4),
  prcomissaoorcadoservico DOUBLE PRECISION,
  vlcomissaoorcadoservico NUMERIC(18,4),
  prcomissaoprodutoorcado DOUBLE PRECISION,
  vlcomissaoprodutoorcado NUMERIC(18,4),
  prcomissaoservicoorcado DOUBLE PRECISION,
  vlcomissaoservicoorcado NUMERIC(18,4),
  prcomissaoprodutoconserto DOUBLE PRECISION,
  vlcomissaoprodutoconserto NUMERIC(18,4),
  prcomissaoservicoconserto DOUBLE PRECISION,
  vlcomissaoservicoconserto NUMERIC(18,4),
  nurevisao INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ordserv PRIMARY KEY (cdempresa, cdordserv)
);
CREATE INDEX ix_ordserv_saida ON ordserv (cdempresa, cdsaida);
CREATE INDEX ix_ordserv_cliente ON ordserv (cdempresa, cdcliente);

CREATE TABLE itordserv (
  cdempresa BIGINT NOT NULL,
  cditordserv INTEGER NOT NULL,
  cdordserv INTEGER NOT NULL,
  cdproduto INTEGER,
  cdunidade INTEGER,
  cddigitado VARCHAR(60),
  nmitordserv VARCHAR(100),
  dsobservacao VARCHAR(250),
  qtitem DOUBLE PRECISION,
  vlunitario NUMERIC(18,4),
  prdesconto DOUBLE PRECISION,
  vldesconto NUMERIC(18,4),
  vltotal NUMERIC(18,4),
  alicms DOUBLE PRECISION,
  vlicms NUMERIC(18,4),
  alipi DOUBLE PRECISION,
  vlipi NUMERIC(18,4),
  cdequipamento INTEGER,
  cdgarantia INTEGER,
  cditetapa INTEGER,
  cdtpgradevalor INTEGER,
  vlcusto NUMERIC(18,4),
  prlucro DOUBLE PRECISION,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itordserv PRIMARY KEY (cdempresa, cditordserv)
);
ALTER TABLE itordserv ADD CONSTRAINT fk_itordserv_ordserv FOREIGN KEY (cdempresa, cdordserv) REFERENCES ordserv (cdempresa, cdordserv) ON DELETE CASCADE ON UPDATE CASCADE;

EXECUTE PROCEDURE catalogar_tabela (3813, 'ordserv', 'Ordem de Serviço');
EXECUTE PROCEDURE catalogar_tabela (3814, 'itordserv', 'Item da Ordem de Serviço');
EXECUTE PROCEDURE catalogar_tabela (3815, 'tpordserv', 'Tipo de Ordem de Serviço');
EXECUTE PROCEDURE catalogar_campo ('cdordserv', 'Ordem de Serviço');
EXECUTE PROCEDURE catalogar_campo ('cditordserv', 'Item da Ordem de Serviço');
EXECUTE PROCEDURE catalogar_campo ('cdtpordserv', 'Tipo de Ordem de Serviço');
EXECUTE PROCEDURE catalogar_campo ('cdstordserv', 'Status da Ordem de Serviço');

/* The stages of the service-order workflow (shared with production orders,
   which also send a stage's e-mail event and internal message when an order
   enters it), the users of each stage, and the service-order priorities, which
   tasks and task lists share. */
CREATE TABLE etapa (
  cdempresa BIGINT NOT NULL,
  cdetapa INTEGER NOT NULL,
  nmetapa VARCHAR(100),
  nunivel VARCHAR(20),
  nuordem INTEGER,
  bodtsaida CHAR(1),
  bohrsaida CHAR(1),
  cdeventoemail INTEGER,
  cdeventoemailmensagem INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_etapa PRIMARY KEY (cdempresa, cdetapa)
);

CREATE TABLE etapausuario (
  cdempresa BIGINT NOT NULL,
  cdetapausuario INTEGER NOT NULL,
  cdetapa INTEGER NOT NULL,
  cdusuario INTEGER NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_etapausuario PRIMARY KEY (cdempresa, cdetapausuario)
);
CREATE INDEX ix_etapausuario_etapa ON etapausuario (cdempresa, cdetapa);

CREATE TABLE prioridade (
  cdempresa BIGINT NOT NULL,
  cdprioridade INTEGER NOT NULL,
  nmprioridade VARCHAR(100) NOT NULL COLLATE UNICODE_CI_AI,
  nudias INTEGER,
  nucor INTEGER,
  pracrescimo DOUBLE PRECISION,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_prioridade PRIMARY KEY (cdempresa, cdprioridade)
);

EXECUTE PROCEDURE catalogar_tabela (3816, 'etapa', 'Etapa');
EXECUTE PROCEDURE catalogar_tabela (3817, 'etapausuario', 'Usuário da Etapa');
EXECUTE PROCEDURE catalogar_tabela (3818, 'prioridade', 'Prioridade');
EXECUTE PROCEDURE catalogar_campo ('cdetapa', 'Etapa');
EXECUTE PROCEDURE catalogar_campo ('nmetapa', 'Etapa');
EXECUTE PROCEDURE catalogar_campo ('cdprioridade', 'Prioridade');
EXECUTE PROCEDURE catalogar_campo ('nmprioridade', 'Prioridade');
EXECUTE PROCEDURE catalogar_campo ('dtcontato', 'Data Contato');
EXECUTE PROCEDURE catalogar_campo ('nukmatual', 'KM Atual');
EXECUTE PROCEDURE catalogar_campo ('nuhorimetroatual', 'Horímetro Atual');
EXECUTE PROCEDURE catalogar_campo ('nukmrevisao', 'KM Revisão');
EXECUTE PROCEDURE catalogar_campo ('nuhorimetrorevisao', 'Horímetro Revisão');
EXECUTE PROCEDURE catalogar_campo ('cdeventoemailmensagem', 'Evento Email Mensagem');

/* The units of an equipment are the ones its rental items hold or gave back:
   while an item of the company names it, the equipment stays, so its balance
   and the items' history keep their equipment. */
SET TERM ^ ;
CREATE TRIGGER equipamento_em_uso FOR equipamento ACTIVE BEFORE UPDATE OR DELETE POSITION 0
AS
BEGIN
  IF (UPDATING) THEN
    IF (old.cdequipamento IS NOT DISTINCT FROM new.cdequipamento AND old.cdempresa IS NOT DISTINCT FROM new.cdempresa)
    THEN EXIT;
  IF (EXISTS (SELECT 1 FROM itlocacao i WHERE i.cdempresa = old.cdempresa AND i.cdequipamento = old.cdequipamento)) THEN
    EXCEPTION orvane_estoque 'O equipamento ' || old.cdequipamento || ' - ' || COALESCE(old.nmequipamento, '') ||
                             ' está em itens de locação: não pode ser excluído nem mudar de código.';
END^
SET TERM ; ^

/* A change of an equipment's quantity moves its balance by the same number of
   units from the balance as it stands, whatever the writer believed it to be:
   a form that read the balance before a rental took units out would otherwise
   write them back. Fewer units than those out is refused. */
SET TERM ^ ;
CREATE TRIGGER equipamento_quantidade FOR equipamento ACTIVE BEFORE UPDATE POSITION 1
AS
BEGIN
  IF (new.qtitem IS NOT DISTINCT FROM old.qtitem) THEN EXIT;
  new.qtsaldo = COALESCE(old.qtsaldo, 0) + COALESCE(new.qtitem, 0) - COALESCE(old.qtitem, 0);
  IF (new.qtsaldo < 0) THEN
    EXCEPTION orvane_estoque 'Quantidade não pode ser menor do que as unidades locadas (' ||
                             (COALESCE(old.qtitem, 0) - COALESCE(old.qtsaldo, 0)) || ').';
END^
SET TERM ; ^

/* A header's lines go with it, whichever road deletes the header. */
ALTER TABLE itfatproduto ADD CONSTRAINT fk_itfatproduto_cab FOREIGN KEY (cdempresa, cdfaturamento) REFERENCES faturamento (cdempresa, cdfaturamento) ON DELETE CASCADE ON UPDATE CASCADE;
ALTER TABLE itfatcliente ADD CONSTRAINT fk_itfatcliente_cab FOREIGN KEY (cdempresa, cdfaturamento) REFERENCES faturamento (cdempresa, cdfaturamento) ON DELETE CASCADE ON UPDATE CASCADE;
