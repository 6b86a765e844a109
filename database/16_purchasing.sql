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

/* Purchase-order items, so far with the quantity ordered and the quantity
   served, which the outgoing invoices that bill them move. */
-- The purchase order: so far the columns the invoice from a purchase order
-- reads and writes (supplier, terms, collection type, status, totals).
CREATE TABLE ordcompra (
  cdempresa BIGINT NOT NULL,
  cdordcompra INTEGER NOT NULL,
  cdstordcompra INTEGER,
  cdfornecedor BIGINT,
  cdcondpagto INTEGER,
  cdtpcobranca INTEGER,
  dtemissao DATE,
  vltotal NUMERIC(18,4),
  vldesconto NUMERIC(18,4),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ordcompra PRIMARY KEY (cdempresa, cdordcompra)
);

CREATE TABLE itordcompra (
  cdempresa BIGINT NOT NULL,
  cditordcompra INTEGER NOT NULL,
  cdordcompra INTEGER,
  cdproduto INTEGER,
  cddigitado VARCHAR(30),
  qtitem DOUBLE PRECISION,
  qtatendida DOUBLE PRECISION,
  vlunitario DOUBLE PRECISION,
  vltotal NUMERIC(18,4),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itordcompra PRIMARY KEY (cdempresa, cditordcompra)
);

EXECUTE PROCEDURE catalogar_tabela (3200, 'tpprocessointerno', 'Processo Interno');
EXECUTE PROCEDURE catalogar_tabela (3201, 'tpaprovacao', 'Aprovação');
EXECUTE PROCEDURE catalogar_tabela (3202, 'tpaprovacaousuarios', 'Usuário da Aprovação');
EXECUTE PROCEDURE catalogar_tabela (3203, 'tpaprovacaogrupos', 'Grupo da Aprovação');
EXECUTE PROCEDURE catalogar_tabela (3204, 'itordcompra', 'Item da Ordem de Compra');
EXECUTE PROCEDURE catalogar_tabela (3205, 'ordcompra', 'Ordem de Compra');

EXECUTE PROCEDURE catalogar_campo ('cdtpprocessointerno', 'Processo Interno');
EXECUTE PROCEDURE catalogar_campo ('nmtpprocessointerno', 'Processo Interno');
EXECUTE PROCEDURE catalogar_campo ('cdtpaprovacao', 'Aprovação');
EXECUTE PROCEDURE catalogar_campo ('nmtpaprovacao', 'Aprovação');
EXECUTE PROCEDURE catalogar_campo ('vlinicio', 'Valor Inicial');
EXECUTE PROCEDURE catalogar_campo ('vlfim', 'Valor Final');
EXECUTE PROCEDURE catalogar_campo ('cdcodigo', 'Código Destino');
EXECUTE PROCEDURE catalogar_campo ('cdcodigoorigem', 'Código Origem');
