/* The files attached to a sales order (the attached-files dialog of the order
   form): the stored copy lies in the company's order folder under the row's
   key. Runs after 06_sales.sql. */

CREATE TABLE pedidoarquivo (
  cdempresa BIGINT NOT NULL,
  cdpedidoarquivo INTEGER NOT NULL,
  cdpedido INTEGER NOT NULL,
  filename VARCHAR(250),
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_pedidoarquivo PRIMARY KEY (cdempresa, cdpedidoarquivo)
);
ALTER TABLE pedidoarquivo ADD CONSTRAINT fk_pedidoarquivo_pedido FOREIGN KEY (cdempresa, cdpedido) REFERENCES pedido (cdempresa, cdpedido) ON DELETE CASCADE;
CREATE INDEX ix_pedidoarquivo_pedido ON pedidoarquivo (cdempresa, cdpedido);

EXECUTE PROCEDURE catalogar_tabela (1217, 'pedidoarquivo', 'Arquivo do Pedido');
