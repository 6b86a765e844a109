/* Human resources: the minimum wages of a company, each in force from its
   start date. */

CREATE TABLE salariominimo (
  cdempresa BIGINT NOT NULL,
  cdsalariominimo INTEGER NOT NULL,
  dtemissao DATE NOT NULL,
  vlsalariominimo NUMERIC(15,2) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_salariominimo PRIMARY KEY (cdempresa, cdsalariominimo)
);

EXECUTE PROCEDURE catalogar_tabela (8000, 'salariominimo', 'Salário Mínimo');
EXECUTE PROCEDURE catalogar_campo ('cdsalariominimo', 'Código');
EXECUTE PROCEDURE catalogar_campo ('vlsalariominimo', 'Salário Mínimo');
EXECUTE PROCEDURE catalogar_campo ('dtemissao', 'Emissão');
