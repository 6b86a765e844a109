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
  cdcliente BIGINT,
  nmcontrato VARCHAR(100) COLLATE UNICODE_CI_AI,
  bomensalidade CHAR(1),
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
  vlunitario NUMERIC(18,4),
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
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_faturamento PRIMARY KEY (cdempresa, cdfaturamento)
);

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
  cddigitado VARCHAR(30),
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

-- Service orders with their items and types: the columns the invoices made
-- of an order and the generate-invoice dialog use (the order made into an
-- invoice is unlinked when that invoice is cancelled); the service-order
-- screens add the rest.
CREATE TABLE tpordserv (
  cdempresa BIGINT NOT NULL,
  cdtpordserv INTEGER NOT NULL,
  nmtpordserv VARCHAR(100),
  tpforncliente CHAR(1),
  bopessoa CHAR(1),
  boentrada CHAR(1),
  bosaida CHAR(1),
  boobservacaosaida CHAR(1),
  boativar CHAR(1),
  dslayoutequipamento BLOB SUB_TYPE TEXT,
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
  cdstordserv INTEGER,
  cdcliente BIGINT,
  cdfornecedor BIGINT,
  cdfuncionariovendedor INTEGER,
  cdcondpagto INTEGER,
  cdtpcobranca INTEGER,
  cdtpag INTEGER,
  cdtpfrete VARCHAR(1),
  cdsaida INTEGER,
  dtentrada DATE,
  dsobservacao BLOB SUB_TYPE TEXT,
  boitemdesconto CHAR(1),
  prdesconto DOUBLE PRECISION,
  vldesconto NUMERIC(18,4),
  vlproduto NUMERIC(18,4),
  vlservico NUMERIC(18,4),
  vltotal NUMERIC(18,4),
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
  cddigitado VARCHAR(30),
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

/* The stages of the service-order workflow, as far as the e-mail events read
   them: the stage with the e-mail event sent to its users and the event whose
   body goes to them as an internal message, and the users of each stage. The
   service-order priorities, which tasks and task lists share. */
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
