/* Stock: the product's side tables the product form opens under "Opções" in
   the generic table editor, each row hung on the product by cdproduto within
   the company and deleted with it. The sensor types are a small table of
   04_masterdata_tabelas_simples.sql, the accessories one of 19_contracts_ordserv.sql. */

/* The sensor types of a product. */
CREATE TABLE produtotpsensor (
  cdempresa BIGINT NOT NULL,
  cdprodutotpsensor INTEGER NOT NULL,
  cdproduto INTEGER NOT NULL,
  cdtpsensor INTEGER NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_produtotpsensor PRIMARY KEY (cdempresa, cdprodutotpsensor)
);
CREATE INDEX ix_produtotpsensor ON produtotpsensor (cdempresa, cdproduto);

/* The accessories that come with a product. */
CREATE TABLE produtoacessorio (
  cdempresa BIGINT NOT NULL,
  cdprodutoacessorio INTEGER NOT NULL,
  cdproduto INTEGER NOT NULL,
  cdacessorio INTEGER NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_produtoacessorio PRIMARY KEY (cdempresa, cdprodutoacessorio)
);
CREATE INDEX ix_produtoacessorio ON produtoacessorio (cdempresa, cdproduto);

/* The suppliers of a product with the code each gives it (the supplier form
   lists the same rows by supplier). */
CREATE TABLE itprodutofornecedor (
  cdempresa BIGINT NOT NULL,
  cditprodutofornecedor INTEGER NOT NULL,
  cdproduto INTEGER NOT NULL,
  cdfornecedor BIGINT NOT NULL,
  cdcodfornecedor VARCHAR(60),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itprodutofornecedor PRIMARY KEY (cdempresa, cditprodutofornecedor)
);
CREATE INDEX ix_itprodutofornecedor ON itprodutofornecedor (cdempresa, cdproduto);
CREATE INDEX ix_itprodutofornecedor_forn ON itprodutofornecedor (cdempresa, cdfornecedor);

/* The code each customer gives a product. */
CREATE TABLE produtocliente (
  cdempresa BIGINT NOT NULL,
  cdprodutocliente INTEGER NOT NULL,
  cdproduto INTEGER NOT NULL,
  cdcliente BIGINT NOT NULL,
  cdcodcliente VARCHAR(60),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_produtocliente PRIMARY KEY (cdempresa, cdprodutocliente)
);
CREATE INDEX ix_produtocliente ON produtocliente (cdempresa, cdproduto);
CREATE INDEX ix_produtocliente_cli ON produtocliente (cdempresa, cdcliente);

/* A product's production cost from the day given. */
CREATE TABLE hcustoproducaop (
  cdempresa BIGINT NOT NULL,
  cdhcustoproducaop INTEGER NOT NULL,
  cdproduto INTEGER NOT NULL,
  dthistorico DATE NOT NULL,
  vlcustoproducao NUMERIC(18,4),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_hcustoproducaop PRIMARY KEY (cdempresa, cdhcustoproducaop)
);
CREATE INDEX ix_hcustoproducaop ON hcustoproducaop (cdempresa, cdproduto);

/* A product's chemical composition: each element with its lowest and highest share. */
CREATE TABLE produtocomposicaoquimica (
  cdempresa BIGINT NOT NULL,
  cdprodutocomposicaoquimica INTEGER NOT NULL,
  cdproduto INTEGER NOT NULL,
  nmprodutocomposicaoquimica VARCHAR(100) COLLATE UNICODE_CI_AI,
  prminimo DOUBLE PRECISION,
  prmaximo DOUBLE PRECISION,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_produtocomposicaoquimica PRIMARY KEY (cdempresa, cdprodutocomposicaoquimica)
);
CREATE INDEX ix_produtocomposicaoquimica ON produtocomposicaoquimica (cdempresa, cdproduto);

/* A product's physical properties: each with its lowest and highest value. */
CREATE TABLE produtopropriedadefisica (
  cdempresa BIGINT NOT NULL,
  cdprodutopropriedadefisica INTEGER NOT NULL,
  cdproduto INTEGER NOT NULL,
  nmprodutopropriedadefisica VARCHAR(100) COLLATE UNICODE_CI_AI,
  numinimo DOUBLE PRECISION,
  numaximo DOUBLE PRECISION,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_produtopropriedadefisica PRIMARY KEY (cdempresa, cdprodutopropriedadefisica)
);
CREATE INDEX ix_produtopropriedadefisica ON produtopropriedadefisica (cdempresa, cdproduto);

EXECUTE PROCEDURE catalogar_tabela (1070, 'produtotpsensor', 'Tipo de Sensor do Produto');
EXECUTE PROCEDURE catalogar_tabela (1071, 'produtoacessorio', 'Acessório do Produto');
EXECUTE PROCEDURE catalogar_tabela (1072, 'itprodutofornecedor', 'Fornecedor do Produto');
EXECUTE PROCEDURE catalogar_tabela (1073, 'produtocliente', 'Código do Produto no Cliente');
EXECUTE PROCEDURE catalogar_tabela (1074, 'hcustoproducaop', 'Histórico do Custo de Produção do Produto');
EXECUTE PROCEDURE catalogar_tabela (1075, 'produtocomposicaoquimica', 'Composição Química do Produto');
EXECUTE PROCEDURE catalogar_tabela (1076, 'produtopropriedadefisica', 'Propriedade Física do Produto');

EXECUTE PROCEDURE catalogar_campo ('cdcodcliente', 'Código no Cliente');
EXECUTE PROCEDURE catalogar_campo ('dthistorico', 'Data');
EXECUTE PROCEDURE catalogar_campo ('vlcustoproducao', 'Custo Produção');
EXECUTE PROCEDURE catalogar_campo ('prminimo', '% Mínimo');
EXECUTE PROCEDURE catalogar_campo ('prmaximo', '% Máximo');
EXECUTE PROCEDURE catalogar_campo ('numinimo', 'Mínimo');
EXECUTE PROCEDURE catalogar_campo ('numaximo', 'Máximo');

/* The kind columns pick the kind by its name in the generic table editor: the
   lookup editor (property 5) over the list of the kind's table (property 7),
   wide enough for the names (property 4). */
EXECUTE PROCEDURE catalogar_campo ('cdacessorio', 'Acessório');
INSERT INTO tabelacampopropriedade (cdtabelacampopropriedade, cdtabela, cdcampo, cdpropriedadecampo,
    vlpropriedadecampo)
  SELECT (SELECT COALESCE(MAX(cdtabelacampopropriedade), 0) + 1 FROM tabelacampopropriedade), 1070, cdcampo, 5,
    'TcxLookupComboBoxProperties' FROM campo WHERE nmcampo = 'CDTPSENSOR';
INSERT INTO tabelacampopropriedade (cdtabelacampopropriedade, cdtabela, cdcampo, cdpropriedadecampo,
    vlpropriedadecampo)
  SELECT (SELECT COALESCE(MAX(cdtabelacampopropriedade), 0) + 1 FROM tabelacampopropriedade), 1070, cdcampo, 7,
    '8110' FROM campo WHERE nmcampo = 'CDTPSENSOR';
INSERT INTO tabelacampopropriedade (cdtabelacampopropriedade, cdtabela, cdcampo, cdpropriedadecampo,
    vlpropriedadecampo)
  SELECT (SELECT COALESCE(MAX(cdtabelacampopropriedade), 0) + 1 FROM tabelacampopropriedade), 1070, cdcampo, 4,
    '160' FROM campo WHERE nmcampo = 'CDTPSENSOR';
INSERT INTO tabelacampopropriedade (cdtabelacampopropriedade, cdtabela, cdcampo, cdpropriedadecampo,
    vlpropriedadecampo)
  SELECT (SELECT COALESCE(MAX(cdtabelacampopropriedade), 0) + 1 FROM tabelacampopropriedade), 1071, cdcampo, 5,
    'TcxLookupComboBoxProperties' FROM campo WHERE nmcampo = 'CDACESSORIO';
INSERT INTO tabelacampopropriedade (cdtabelacampopropriedade, cdtabela, cdcampo, cdpropriedadecampo,
    vlpropriedadecampo)
  SELECT (SELECT COALESCE(MAX(cdtabelacampopropriedade), 0) + 1 FROM tabelacampopropriedade), 1071, cdcampo, 7,
    '3895' FROM campo WHERE nmcampo = 'CDACESSORIO';
INSERT INTO tabelacampopropriedade (cdtabelacampopropriedade, cdtabela, cdcampo, cdpropriedadecampo,
    vlpropriedadecampo)
  SELECT (SELECT COALESCE(MAX(cdtabelacampopropriedade), 0) + 1 FROM tabelacampopropriedade), 1071, cdcampo, 4,
    '160' FROM campo WHERE nmcampo = 'CDACESSORIO';
