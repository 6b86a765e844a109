-- What release 26.7.0.0 changes in the tables of a database made by 26.6.10.0;
-- its reference rows follow this file in the release's script (see
-- orvane_release_script in app/CMakeLists.txt), and the script ends setting the
-- database's version. A new database takes the same changes from the schema
-- scripts; each section below names the schema script it follows. A statement
-- runs once per database: one that fails is noted in the error log and passed
-- over, so a section never relies on a statement before it having failed.

-- 25_nfse.sql: the service-list items and the NBS codes that products,
-- equipment types and invoice types point at.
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

-- 09_einvoice.sql: the classifications of communication-service items.
CREATE TABLE cclass (
  cdcclass INTEGER NOT NULL,
  nmcclass VARCHAR(250),
  CONSTRAINT pk_cclass PRIMARY KEY (cdcclass)
);
EXECUTE PROCEDURE catalogar_tabela (1890, 'cclass', 'C Class');
