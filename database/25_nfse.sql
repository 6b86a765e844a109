-- NFS-e code tables: the national taxation codes of the ISSQN (six digits:
-- item and sub-item of the federal service list and the national breakdown)
-- that invoice types and service invoices carry, the items of the federal
-- service list (LC 116/2003) and the NBS service codes that products,
-- equipment types and invoice types point at. Table codes 5000-5199.
--
-- Rows of a new database (data/25_nfse): the national taxation codes as the
-- national standard publishes them, and the service-list items they break
-- down (the first four digits of a code, 01.01 kept as 101), each described by
-- its codes' descriptions in code order. NBS has no rows: the person types the
-- codes used.

CREATE TABLE nfsetribnac (
  cdnfsetribnac INTEGER NOT NULL,
  nmnfsetribnac VARCHAR(600),
  CONSTRAINT pk_nfsetribnac PRIMARY KEY (cdnfsetribnac)
);

EXECUTE PROCEDURE catalogar_tabela (5000, 'nfsetribnac', 'Código Tributação Nacional');

EXECUTE PROCEDURE catalogar_campo ('cdnfsetribnac', 'Código Tributação Nacional');
EXECUTE PROCEDURE catalogar_campo ('nmnfsetribnac', 'Descrição Tributação Nacional');

CREATE TABLE listaservico (
  cdlistaservico INTEGER NOT NULL,
  nmlistaservico VARCHAR(1000),
  CONSTRAINT pk_listaservico PRIMARY KEY (cdlistaservico)
);

EXECUTE PROCEDURE catalogar_tabela (5001, 'listaservico', 'Lista de Serviço');

EXECUTE PROCEDURE catalogar_campo ('cdlistaservico', 'Lista de Serviço');

CREATE TABLE nbs (
  cdnbs INTEGER NOT NULL,
  nmnbs VARCHAR(250),
  CONSTRAINT pk_nbs PRIMARY KEY (cdnbs)
);

EXECUTE PROCEDURE catalogar_tabela (5002, 'nbs', 'NBS');

EXECUTE PROCEDURE catalogar_campo ('cdnbs', 'Código NBS');
