/* Products and stock. So far the products and product groups with the
   columns the tax-rule engine reads (a product's own tax rule and ICMS
   situation, its group, and each group's rule and parent group, 0 or NULL for
   a top group) and the product's name, which the forms that name a product
   show, and the accounts and cost centres of its purchases and of its
   invoices. Table codes 1000 to 1199. */

CREATE TABLE grupo (
  cdempresa BIGINT NOT NULL,
  cdgrupo INTEGER NOT NULL,
  cdgrupopai INTEGER,
  cdregrast INTEGER,
  CONSTRAINT pk_grupo PRIMARY KEY (cdempresa, cdgrupo)
);

CREATE TABLE produto (
  cdempresa BIGINT NOT NULL,
  cdproduto INTEGER NOT NULL,
  nmproduto VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdgrupo INTEGER,
  cdregrast INTEGER,
  nusticms VARCHAR(20),
  cdplconta INTEGER,
  nuplconta VARCHAR(100),
  cdplcontasaida INTEGER,
  nuplcontasaida VARCHAR(100),
  cdcntcusto INTEGER,
  nucntcusto VARCHAR(100),
  cdcntcustosaida INTEGER,
  nucntcustosaida VARCHAR(100),
  CONSTRAINT pk_produto PRIMARY KEY (cdempresa, cdproduto)
);
CREATE INDEX ix_produto_grupo ON produto (cdempresa, cdgrupo);

EXECUTE PROCEDURE catalogar_tabela (1000, 'produto', 'Produto');
EXECUTE PROCEDURE catalogar_tabela (1001, 'grupo', 'Grupo');

EXECUTE PROCEDURE catalogar_campo ('cdproduto', 'Produto');
EXECUTE PROCEDURE catalogar_campo ('nmproduto', 'Produto');
EXECUTE PROCEDURE catalogar_campo ('cdgrupo', 'Grupo');
EXECUTE PROCEDURE catalogar_campo ('cdgrupopai', 'Grupo Pai');
