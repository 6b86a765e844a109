/* Transport documents. So far the CT-e row with what the titles, the customer
   screens and the file store read of it: its number, model and date, the
   access key, the document status, the authorised and cancellation XML and
   the parties (the taker kind says which one pays the freight), the amount
   to receive with its history, account, cost centre, payment means and term
   (what re-splitting its receivables reads and writes back).
   The transport subsystem adds the rest of the table. Table codes 4000 to
   4199. */

CREATE TABLE cte (
  cdempresa BIGINT NOT NULL,
  cdcte INTEGER NOT NULL,
  nudocfiscalicms VARCHAR(2),
  nucte INTEGER,
  dtemissao DATE,
  nuchavenfe VARCHAR(44),
  nustdocumento VARCHAR(2),
  cdremetente BIGINT,
  cdexpedidor BIGINT,
  cdrecebedor BIGINT,
  cddestinatario BIGINT,
  cdtomador BIGINT,
  cdctetptomador INTEGER,
  cdplconta INTEGER,
  cdcntcusto INTEGER,
  cdtpcobranca INTEGER,
  cdtpag INTEGER,
  cdcondpagto INTEGER,
  nuplconta VARCHAR(100),
  nucntcusto VARCHAR(100),
  dshistorico VARCHAR(250),
  vlreceber NUMERIC(18,4),
  dsxml BLOB SUB_TYPE TEXT,
  dsxmlcancel BLOB SUB_TYPE TEXT,
  cdserie INTEGER,
  cdcfop INTEGER,
  cdmunicipioinicio INTEGER,
  vlservico NUMERIC(18,4),
  vlbaseicms NUMERIC(18,4),
  vlicms NUMERIC(18,4),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_cte PRIMARY KEY (cdempresa, cdcte)
);

-- The load dispatches: a departure of a carrier with the sales orders it
-- takes (one row per order) and the products loaded of each order; so far the
-- columns the invoices from dispatch items read and write.
CREATE TABLE transporte (
  cdempresa BIGINT NOT NULL,
  cdtransporte INTEGER NOT NULL,
  cdtransportadora BIGINT,
  cdsttransporte INTEGER,
  dtemissao DATE,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_transporte PRIMARY KEY (cdempresa, cdtransporte)
);

CREATE TABLE ittransporte (
  cdempresa BIGINT NOT NULL,
  cdittransporte INTEGER NOT NULL,
  cdtransporte INTEGER,
  cdpedido INTEGER,
  nupedido VARCHAR(100),
  psbruto DOUBLE PRECISION,
  vltotal NUMERIC(18,4),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ittransporte PRIMARY KEY (cdempresa, cdittransporte)
);

CREATE TABLE itittransporte (
  cdempresa BIGINT NOT NULL,
  cditittransporte INTEGER NOT NULL,
  cdittransporte INTEGER,
  cditpedido INTEGER,
  cdproduto INTEGER,
  cddigitado VARCHAR(30),
  qtitem DOUBLE PRECISION,
  vlunitario NUMERIC(18,4),
  vltotal NUMERIC(18,4),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itittransporte PRIMARY KEY (cdempresa, cditittransporte)
);

EXECUTE PROCEDURE catalogar_tabela (4000, 'cte', 'CT-e');
EXECUTE PROCEDURE catalogar_tabela (4001, 'transporte', 'Transporte');
EXECUTE PROCEDURE catalogar_tabela (4002, 'ittransporte', 'Pedido do Transporte');
EXECUTE PROCEDURE catalogar_tabela (4003, 'itittransporte', 'Produto do Pedido do Transporte');

EXECUTE PROCEDURE catalogar_campo ('cdcte', 'CT-e');
EXECUTE PROCEDURE catalogar_campo ('nucte', 'Número do CT-e');
