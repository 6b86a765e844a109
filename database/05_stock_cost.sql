/* The daily quantity of a product held by a supplier (sent out for
   processing, say) or held by the company for a customer, per party, product
   and day, as the replay of the party's receipts and invoices leaves it at
   the end of the day. Table codes 1050 to 1059. */

CREATE TABLE hestoquefornecedor (
  cdempresa BIGINT NOT NULL,
  cdfornecedor BIGINT NOT NULL,
  cdproduto INTEGER NOT NULL,
  dthistorico DATE NOT NULL,
  qtestoque NUMERIC(18,4),
  CONSTRAINT pk_hestoquefornecedor PRIMARY KEY (cdempresa, cdfornecedor, cdproduto, dthistorico)
);

CREATE TABLE hestoquecliente (
  cdempresa BIGINT NOT NULL,
  cdcliente BIGINT NOT NULL,
  cdproduto INTEGER NOT NULL,
  dthistorico DATE NOT NULL,
  qtestoque NUMERIC(18,4),
  CONSTRAINT pk_hestoquecliente PRIMARY KEY (cdempresa, cdcliente, cdproduto, dthistorico)
);

CREATE INDEX ix_hestoquefornecedor_produto ON hestoquefornecedor (cdempresa, cdproduto, dthistorico);
CREATE INDEX ix_hestoquecliente_produto ON hestoquecliente (cdempresa, cdproduto, dthistorico);

EXECUTE PROCEDURE catalogar_tabela (1050, 'hestoquefornecedor', 'Histórico de Estoque em Fornecedor');
EXECUTE PROCEDURE catalogar_tabela (1051, 'hestoquecliente', 'Histórico de Estoque de Cliente');
