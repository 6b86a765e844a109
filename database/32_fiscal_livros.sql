/* Fiscal books, so far what the stock side reads of them: the books of
   entries and exits (lp1a) with the period each covers, whose latest end
   date closes the stock moves and the average-cost replay before it; the
   production and stock book (livro) with its rows (itlivro: a product's
   balance after each row, the document it comes from, "SALD" for balance
   rows) and the production cost of a product group from a day on
   (hcustoproducao); the PIS/COFINS credits of a book's fixed assets
   (lp1aativopiscofins) with the columns the PIS/COFINS summary report reads.
   Table codes 6430 to 6439. */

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

CREATE TABLE livro (
  cdempresa BIGINT NOT NULL,
  cdlivro INTEGER NOT NULL,
  dtinicio DATE,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_livro PRIMARY KEY (cdempresa, cdlivro)
);

CREATE TABLE itlivro (
  cdempresa BIGINT NOT NULL,
  cditlivro INTEGER NOT NULL,
  cdlivro INTEGER NOT NULL,
  cdproduto INTEGER,
  cditsaida INTEGER,
  cditmovto INTEGER,
  dtsaida DATE,
  qtestoque DOUBLE PRECISION,
  dsespecie VARCHAR(250),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itlivro PRIMARY KEY (cdempresa, cditlivro)
);

CREATE TABLE hcustoproducao (
  cdempresa BIGINT NOT NULL,
  cdgrupo INTEGER NOT NULL,
  dthistorico DATE NOT NULL,
  vlcustoproducao NUMERIC(18,4),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_hcustoproducao PRIMARY KEY (cdempresa, cdgrupo, dthistorico)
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

CREATE INDEX ix_lp1a_dtfinal ON lp1a (cdempresa, dtfinal);
CREATE INDEX ix_itlivro_livro ON itlivro (cdempresa, cdlivro);

EXECUTE PROCEDURE catalogar_tabela (6430, 'lp1a', 'Livro Fiscal');
EXECUTE PROCEDURE catalogar_tabela (6431, 'livro', 'Livro de Produção');
EXECUTE PROCEDURE catalogar_tabela (6432, 'itlivro', 'Item do Livro de Produção');
EXECUTE PROCEDURE catalogar_tabela (6433, 'hcustoproducao', 'Histórico do Custo de Produção');
EXECUTE PROCEDURE catalogar_tabela (6434, 'lp1aativopiscofins', 'Ativo PIS/COFINS do Livro Fiscal');
EXECUTE PROCEDURE catalogar_campo ('cdlp1a', 'Livro Fiscal');
