-- NFS-e code tables: the national taxation codes of the ISSQN (six digits:
-- item and sub-item of the federal service list and the national breakdown)
-- that invoice types and service invoices carry. Table codes 5000-5199.

CREATE TABLE nfsetribnac (
  cdnfsetribnac INTEGER NOT NULL,
  nmnfsetribnac VARCHAR(600),
  CONSTRAINT pk_nfsetribnac PRIMARY KEY (cdnfsetribnac)
);

EXECUTE PROCEDURE catalogar_tabela (5000, 'nfsetribnac', 'Código Tributação Nacional');

EXECUTE PROCEDURE catalogar_campo ('cdnfsetribnac', 'Código Tributação Nacional');
EXECUTE PROCEDURE catalogar_campo ('nmnfsetribnac', 'Descrição Tributação Nacional');
