-- What release 26.6.10.0 adds to tables that existed before it (its new tables
-- come from their schema scripts): the municipal taxation code of an invoice type,
-- which ISSGoiania's service invoices carry.
ALTER TABLE tpsaida ADD nutribmunicipio VARCHAR(20);
EXECUTE PROCEDURE catalogar_campo ('nutribmunicipio', 'Código Tributação Municipal');
