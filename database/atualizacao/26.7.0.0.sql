-- What release 26.7.0.0 adds to tables that existed before it.

-- The signed event or voiding request kept while its answer is not known.
CREATE TABLE dfeevento (
  cdempresa BIGINT NOT NULL,
  nmtabela VARCHAR(31) NOT NULL,
  cddocumento INTEGER NOT NULL,
  dsxml BLOB SUB_TYPE TEXT,
  cdcomputador INTEGER,
  tsinclusao TIMESTAMP,
  CONSTRAINT pk_dfeevento PRIMARY KEY (cdempresa, nmtabela, cddocumento)
);
EXECUTE PROCEDURE catalogar_tabela (1840, 'dfeevento', 'Evento de Documento Fiscal Enviado');
