/* Master data: the company record (its further columns and the reference
   tables come with the master-data records). */

CREATE TABLE empresa (
  cdempresa BIGINT NOT NULL,
  nmempresa VARCHAR(100),
  rzsocial VARCHAR(100),
  nucnpj VARCHAR(18),
  cdtpregime INTEGER,
  nuversao VARCHAR(20),
  nudiasvalidadesenha INTEGER DEFAULT 0,
  CONSTRAINT pk_empresa PRIMARY KEY (cdempresa)
);

EXECUTE PROCEDURE catalogar_tabela (801, 'empresa', 'Empresa');

EXECUTE PROCEDURE catalogar_campo ('cdempresa', 'Empresa');
EXECUTE PROCEDURE catalogar_campo ('nmempresa', 'Nome Fantasia');
EXECUTE PROCEDURE catalogar_campo ('rzsocial', 'Razão Social');
EXECUTE PROCEDURE catalogar_campo ('nucnpj', 'CNPJ');
