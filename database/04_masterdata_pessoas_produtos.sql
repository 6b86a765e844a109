/* The prices of a product for one customer, as far as the line price reads
   them: a fixed price or a price grade (whose bands are in itgrade). */

CREATE TABLE itclienteproduto (
  cdempresa BIGINT NOT NULL,
  cditclienteproduto INTEGER NOT NULL,
  cdcliente BIGINT NOT NULL,
  cdproduto INTEGER NOT NULL,
  vlvenda NUMERIC(18,4),
  cdgrade INTEGER,
  CONSTRAINT pk_itclienteproduto PRIMARY KEY (cdempresa, cditclienteproduto)
);
CREATE INDEX ix_itclienteproduto_cliente ON itclienteproduto (cdempresa, cdcliente, cdproduto);

EXECUTE PROCEDURE catalogar_tabela (974, 'itclienteproduto', 'Produto do Cliente');
