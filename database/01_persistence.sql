/* Persistence core: the table and column catalogue.
   Every later script registers its tables with CATALOGAR_TABELA and the display
   names of its columns with CATALOGAR_CAMPO. */

CREATE TABLE tabela (
  cdtabela INTEGER NOT NULL,
  nmtabela VARCHAR(31) NOT NULL,
  nmexibe VARCHAR(100),
  dssql BLOB SUB_TYPE TEXT,
  dssql2 BLOB SUB_TYPE TEXT,
  boreadonly CHAR(1) DEFAULT 'N',
  boempresa CHAR(1) DEFAULT 'N',
  boupdate CHAR(1) DEFAULT 'S',
  boinsert CHAR(1) DEFAULT 'S',
  bodelete CHAR(1) DEFAULT 'S',
  -- 'S': the spreadsheet import may fill the table (set by an administrator).
  boimportavel CHAR(1) DEFAULT 'N',
  CONSTRAINT pk_tabela PRIMARY KEY (cdtabela)
);
CREATE UNIQUE INDEX ix_tabela_nmtabela ON tabela (nmtabela);

CREATE TABLE campo (
  cdcampo INTEGER NOT NULL,
  nmcampo VARCHAR(31) NOT NULL,
  nmdisplay VARCHAR(100),
  nmdisplayabrev VARCHAR(50),
  bovisible CHAR(1) DEFAULT 'S',
  bofocus CHAR(1) DEFAULT 'N',
  displayformat VARCHAR(50),
  listsource VARCHAR(100),
  listfieldnames VARCHAR(250),
  propriedade VARCHAR(250),
  buttonedit VARCHAR(100),
  colindex INTEGER,
  width INTEGER,
  bouppercase CHAR(1) DEFAULT 'N',
  boreadonly CHAR(1) DEFAULT 'N',
  CONSTRAINT pk_campo PRIMARY KEY (cdcampo)
);
CREATE INDEX ix_campo_nmcampo ON campo (nmcampo);

CREATE TABLE tabelacampopropriedade (
  cdtabelacampopropriedade INTEGER NOT NULL,
  cdtabela INTEGER NOT NULL,
  cdcampo INTEGER NOT NULL,
  cdpropriedadecampo INTEGER NOT NULL,
  vlpropriedadecampo VARCHAR(250) NOT NULL,
  CONSTRAINT pk_tabelacampopropriedade PRIMARY KEY (cdtabelacampopropriedade),
  CONSTRAINT fk_tabcampoprop_tabela FOREIGN KEY (cdtabela) REFERENCES tabela (cdtabela),
  CONSTRAINT fk_tabcampoprop_campo FOREIGN KEY (cdcampo) REFERENCES campo (cdcampo)
);

/* What may not be done to the rows of a catalogued table in the grids built
   from the catalogue: one row per table and kind of operation forbidden
   (tpoperacaoregistro: 1 inserting, 2 deleting, 3 changing). */
CREATE TABLE tpoperacaoregistro (
  cdtpoperacaoregistro INTEGER NOT NULL,
  nmtpoperacaoregistro VARCHAR(50) NOT NULL,
  CONSTRAINT pk_tpoperacaoregistro PRIMARY KEY (cdtpoperacaoregistro)
);
INSERT INTO tpoperacaoregistro (cdtpoperacaoregistro, nmtpoperacaoregistro) VALUES (1, 'INSERIR');
INSERT INTO tpoperacaoregistro (cdtpoperacaoregistro, nmtpoperacaoregistro) VALUES (2, 'EXCLUIR');
INSERT INTO tpoperacaoregistro (cdtpoperacaoregistro, nmtpoperacaoregistro) VALUES (3, 'ALTERAR');

CREATE TABLE restricaooperacaoregistro (
  cdrestricaooperacaoregistro INTEGER NOT NULL,
  cdtabela INTEGER NOT NULL,
  cdtpoperacaoregistro INTEGER NOT NULL,
  CONSTRAINT pk_restricaooperacaoregistro PRIMARY KEY (cdrestricaooperacaoregistro),
  CONSTRAINT fk_restricaooperreg_tabela FOREIGN KEY (cdtabela) REFERENCES tabela (cdtabela) ON DELETE CASCADE,
  CONSTRAINT fk_restricaooperreg_tp FOREIGN KEY (cdtpoperacaoregistro) REFERENCES tpoperacaoregistro (cdtpoperacaoregistro)
);
CREATE UNIQUE INDEX ix_restricaooperreg_tabela ON restricaooperacaoregistro (cdtabela, cdtpoperacaoregistro);

CREATE TABLE ittabela (
  cdtabela INTEGER NOT NULL,
  cdcampo INTEGER NOT NULL,
  CONSTRAINT pk_ittabela PRIMARY KEY (cdtabela, cdcampo),
  CONSTRAINT fk_ittabela_tabela FOREIGN KEY (cdtabela) REFERENCES tabela (cdtabela),
  CONSTRAINT fk_ittabela_campo FOREIGN KEY (cdcampo) REFERENCES campo (cdcampo)
);

SET TERM ^ ;

/* Registers a table in the catalogue; boempresa follows from its columns. */
CREATE PROCEDURE catalogar_tabela (acdtabela INTEGER, anmtabela VARCHAR(31), anmexibe VARCHAR(100))
AS
DECLARE VARIABLE emp CHAR(1);
BEGIN
  emp = 'N';
  IF (EXISTS (SELECT 1 FROM rdb$relation_fields
              WHERE rdb$relation_name = UPPER(:anmtabela) AND rdb$field_name = 'CDEMPRESA')) THEN
    emp = 'S';
  UPDATE OR INSERT INTO tabela (cdtabela, nmtabela, nmexibe, boempresa)
    VALUES (:acdtabela, UPPER(:anmtabela), :anmexibe, :emp)
    MATCHING (cdtabela);
END^

/* Registers a table whose cdempresa column is not the owning company (the
   company of a user's last login, say): its rows are never filtered by company. */
CREATE PROCEDURE catalogar_tabela_geral (acdtabela INTEGER, anmtabela VARCHAR(31), anmexibe VARCHAR(100))
AS
BEGIN
  UPDATE OR INSERT INTO tabela (cdtabela, nmtabela, nmexibe, boempresa)
    VALUES (:acdtabela, UPPER(:anmtabela), :anmexibe, 'N')
    MATCHING (cdtabela);
END^

/* Registers the display name of a column (column names are kept upper-cased). */
CREATE PROCEDURE catalogar_campo (anmcampo VARCHAR(31), anmdisplay VARCHAR(100))
AS
BEGIN
  IF (EXISTS (SELECT 1 FROM campo WHERE nmcampo = UPPER(:anmcampo))) THEN
    UPDATE campo SET nmdisplay = :anmdisplay WHERE nmcampo = UPPER(:anmcampo);
  ELSE
    INSERT INTO campo (cdcampo, nmcampo, nmdisplay)
      VALUES ((SELECT COALESCE(MAX(cdcampo), 0) + 1 FROM campo), UPPER(:anmcampo), :anmdisplay);
END^

SET TERM ; ^

EXECUTE PROCEDURE catalogar_tabela (201, 'tabela', 'Tabela');
EXECUTE PROCEDURE catalogar_tabela (202, 'campo', 'Campo');
EXECUTE PROCEDURE catalogar_tabela (203, 'tabelacampopropriedade', 'Propriedade de Campo da Tabela');
EXECUTE PROCEDURE catalogar_tabela (204, 'ittabela', 'Campo da Tabela');
EXECUTE PROCEDURE catalogar_tabela (205, 'tpoperacaoregistro', 'Tipo de Operação do Registro');
EXECUTE PROCEDURE catalogar_tabela (206, 'restricaooperacaoregistro', 'Restrição de Operação do Registro');

EXECUTE PROCEDURE catalogar_campo ('cdtabela', 'Código da Tabela');
EXECUTE PROCEDURE catalogar_campo ('nmtabela', 'Tabela');
EXECUTE PROCEDURE catalogar_campo ('nmexibe', 'Nome de Exibição');
EXECUTE PROCEDURE catalogar_campo ('cdtpoperacaoregistro', 'Tipo de Operação');
EXECUTE PROCEDURE catalogar_campo ('nmtpoperacaoregistro', 'Tipo de Operação');
EXECUTE PROCEDURE catalogar_campo ('cdrestricaooperacaoregistro', 'Código da Restrição');
EXECUTE PROCEDURE catalogar_campo ('cdcampo', 'Código do Campo');
EXECUTE PROCEDURE catalogar_campo ('nmcampo', 'Campo');
EXECUTE PROCEDURE catalogar_campo ('nmdisplay', 'Nome de Exibição');
