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

/* Rentals. So far what invoicing reads and moves: the contract with its
   customer, status and rental type, its items with their status, quantities
   and values, the items' billing periods, return lines and status history,
   and the item and contract statuses. The rental subsystem adds the rest of
   each table (accessories, return documents, revisions, exchanges). */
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
  CONSTRAINT pk_stitlocacao PRIMARY KEY (cdstitlocacao)
);

CREATE TABLE tplocacao (
  cdempresa BIGINT NOT NULL,
  cdtplocacao INTEGER NOT NULL,
  nmtplocacao VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdproduto INTEGER,
  nudias INTEGER,
  bodiaria CHAR(1),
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
  cdstlocacao INTEGER,
  cdtplocacao INTEGER,
  cdrepresentante INTEGER,
  dtemissao DATE,
  dtprevista DATE,
  vltotal NUMERIC(18,4),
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
  cdstitlocacao INTEGER NOT NULL,
  cdequipamento INTEGER,
  cddigitado VARCHAR(60),
  cdcntcusto INTEGER,
  nucntcusto VARCHAR(30),
  cdplconta INTEGER,
  nuplconta VARCHAR(30),
  qtitem INTEGER NOT NULL,
  qtsaldo INTEGER NOT NULL,
  qtdevolvido INTEGER,
  qtsaida INTEGER,
  nudias DOUBLE PRECISION,
  dtinicio DATE,
  dtprevista DATE,
  vlunitario NUMERIC(18,4),
  vltotal NUMERIC(18,4),
  vlequipamento NUMERIC(18,4),
  vlunitarioequipamento NUMERIC(18,4),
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

EXECUTE PROCEDURE catalogar_tabela (3805, 'locacao', 'Locação');
EXECUTE PROCEDURE catalogar_tabela (3806, 'itlocacao', 'Item da Locação');
EXECUTE PROCEDURE catalogar_tabela (3807, 'tplocacao', 'Tipo de Locação');
EXECUTE PROCEDURE catalogar_tabela (3808, 'stlocacao', 'Status da Locação');
EXECUTE PROCEDURE catalogar_tabela (3809, 'stitlocacao', 'Status do Item da Locação');
EXECUTE PROCEDURE catalogar_tabela (3810, 'locacaoperiodo', 'Período da Locação');
EXECUTE PROCEDURE catalogar_tabela (3811, 'locacaodevolucao', 'Devolução do Item da Locação');
EXECUTE PROCEDURE catalogar_tabela (3812, 'hstitlocacao', 'Histórico do Item da Locação');

EXECUTE PROCEDURE catalogar_campo ('cdlocacao', 'Locação');
EXECUTE PROCEDURE catalogar_campo ('cditlocacao', 'Item da Locação');
EXECUTE PROCEDURE catalogar_campo ('cdtplocacao', 'Tipo de Locação');
EXECUTE PROCEDURE catalogar_campo ('cdstlocacao', 'Status da Locação');
EXECUTE PROCEDURE catalogar_campo ('cdstitlocacao', 'Status do Item da Locação');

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
