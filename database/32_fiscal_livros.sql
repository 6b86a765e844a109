/* Fiscal books: the book of a period (lp1a) and the PIS/COFINS credits of its
   fixed assets (lp1aativopiscofins), with the columns the PIS/COFINS summary
   report reads. */

CREATE TABLE lp1a (
  cdempresa BIGINT NOT NULL,
  cdlp1a INTEGER NOT NULL,
  dtinicio DATE,
  dtfinal DATE,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_lp1a PRIMARY KEY (cdempresa, cdlp1a)
);

CREATE TABLE lp1aativopiscofins (
  cdempresa BIGINT NOT NULL,
  cdlp1aativopiscofins INTEGER NOT NULL,
  cdlp1a INTEGER NOT NULL,
  vlpis NUMERIC(18,4),
  vlcofins NUMERIC(18,4),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_lp1aativopiscofins PRIMARY KEY (cdempresa, cdlp1aativopiscofins),
  CONSTRAINT fk_lp1aativopiscofins_lp1a FOREIGN KEY (cdempresa, cdlp1a) REFERENCES lp1a (cdempresa, cdlp1a)
);

EXECUTE PROCEDURE catalogar_tabela (6430, 'lp1a', 'Livro Fiscal');
EXECUTE PROCEDURE catalogar_tabela (6431, 'lp1aativopiscofins', 'Ativo PIS/COFINS do Livro Fiscal');
EXECUTE PROCEDURE catalogar_campo ('cdlp1a', 'Livro Fiscal');
