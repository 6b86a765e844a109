/* What the product screens keep beside the product: the equipment data of a
   product (one row per product), the grade-value types of the value grades
   and the protection degrees of equipment; and the rule that a group still
   named by a product or a sub-group cannot be deleted. */

CREATE TABLE tpgradevalor (
  cdempresa BIGINT NOT NULL,
  cdtpgradevalor INTEGER NOT NULL,
  nmtpgradevalor VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpgradevalor PRIMARY KEY (cdempresa, cdtpgradevalor)
);

CREATE TABLE grauprotecao (
  cdempresa BIGINT NOT NULL,
  cdgrauprotecao INTEGER NOT NULL,
  nmgrauprotecao VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_grauprotecao PRIMARY KEY (cdempresa, cdgrauprotecao)
);

CREATE TABLE produtoequipamento (
  cdempresa BIGINT NOT NULL,
  cdproduto INTEGER NOT NULL,
  cdmarca INTEGER,
  cdmodelo INTEGER,
  dspartnumber VARCHAR(100),
  cdgrauprotecao INTEGER,
  qtgarantia DOUBLE PRECISION,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_produtoequipamento PRIMARY KEY (cdempresa, cdproduto)
);

CREATE INDEX ix_grupo_pai ON grupo (cdempresa, cdgrupopai);
CREATE INDEX ix_grupo_nunivel ON grupo (cdempresa, nunivel);

CREATE EXCEPTION orvane_grupo_em_uso 'O grupo tem produtos ou sub-grupos.';

SET TERM ^ ;

CREATE TRIGGER grupo_em_uso_bd FOR grupo BEFORE DELETE
AS
BEGIN
  IF (EXISTS (SELECT 1 FROM produto WHERE cdempresa = old.cdempresa AND cdgrupo = old.cdgrupo)) THEN
    EXCEPTION orvane_grupo_em_uso 'O grupo ' || old.cdgrupo || ' tem produtos.';
  IF (EXISTS (SELECT 1 FROM grupo WHERE cdempresa = old.cdempresa AND cdgrupopai = old.cdgrupo)) THEN
    EXCEPTION orvane_grupo_em_uso 'O grupo ' || old.cdgrupo || ' tem sub-grupos.';
END^

SET TERM ; ^

EXECUTE PROCEDURE catalogar_tabela (1009, 'grauprotecao', 'Grau de Proteção');
EXECUTE PROCEDURE catalogar_tabela (1018, 'tpgradevalor', 'Tipo Grade Valor');
EXECUTE PROCEDURE catalogar_tabela (1019, 'produtoequipamento', 'Equipamento do Produto');

EXECUTE PROCEDURE catalogar_campo ('cdtpgradevalor', 'Tipo Grade');
EXECUTE PROCEDURE catalogar_campo ('nmtpgradevalor', 'Tipo Grade');
EXECUTE PROCEDURE catalogar_campo ('cdgrauprotecao', 'Grau Proteção (IP)');
EXECUTE PROCEDURE catalogar_campo ('nmgrauprotecao', 'Grau Proteção (IP)');
EXECUTE PROCEDURE catalogar_campo ('dspartnumber', 'Part Number');
EXECUTE PROCEDURE catalogar_campo ('qtgarantia', 'Garantia');
