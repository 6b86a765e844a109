/* Outgoing invoices, as far as the product rules read them: the exit date and
   whether the invoice is an entry ("E") or an exit ("S"), which choose the
   items a product's accounts and cost centres are re-applied to. */

ALTER TABLE saida ADD dtsaida DATE;
ALTER TABLE saida ADD tpentsai CHAR(1);
CREATE INDEX ix_itsaida_produto ON itsaida (cdempresa, cdproduto);

EXECUTE PROCEDURE catalogar_campo ('tpentsai', 'Entrada/Saída');
