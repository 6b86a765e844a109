/* Goods receipts, as far as the product rules read them: the unit price,
   quantity, CFOP and ICMS rate of an item (the last purchase of a product and
   the match of a supplier's NF-e item), the receipt type's flag that it
   creates payables, and the supplier's XML stored with a receipt (the GTIN
   import). */

ALTER TABLE itentrada ADD vlunitario DOUBLE PRECISION;
ALTER TABLE itentrada ADD qtitem DOUBLE PRECISION;
ALTER TABLE itentrada ADD cdcfop INTEGER;
ALTER TABLE itentrada ADD alicms DOUBLE PRECISION;
CREATE INDEX ix_itentrada_produto ON itentrada (cdempresa, cdproduto);

CREATE TABLE tpentrada (
  cdempresa BIGINT NOT NULL,
  cdtpentrada INTEGER NOT NULL,
  nmtpentrada VARCHAR(100),
  boautpagto CHAR(1),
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

EXECUTE PROCEDURE catalogar_tabela (3402, 'tpentrada', 'Tipo de Compra');
EXECUTE PROCEDURE catalogar_tabela (3403, 'entradaxml', 'XML da Compra');

EXECUTE PROCEDURE catalogar_campo ('cdtpentrada', 'Tipo de Compra');
EXECUTE PROCEDURE catalogar_campo ('boautpagto', 'Gera Contas a Pagar');
