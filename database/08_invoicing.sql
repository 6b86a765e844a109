-- Outgoing invoice screens: what the invoice form keeps beside the invoice.
-- Table codes 1600-1799.

-- The commission rate of each commission type on one invoice.
CREATE TABLE saidatpcomissao (
  cdempresa BIGINT NOT NULL,
  cdsaidatpcomissao INTEGER NOT NULL,
  cdsaida INTEGER,
  cdtpcomissao INTEGER,
  prcomissao DOUBLE PRECISION,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_saidatpcomissao PRIMARY KEY (cdempresa, cdsaidatpcomissao)
);
CREATE INDEX ix_saidatpcomissao_saida ON saidatpcomissao (cdempresa, cdsaida);

EXECUTE PROCEDURE catalogar_tabela (1600, 'saidatpcomissao', 'Tipo de Comissão da Nota Fiscal');
EXECUTE PROCEDURE catalogar_campo ('cdsaidatpcomissao', 'Tipo de Comissão da Nota Fiscal');
