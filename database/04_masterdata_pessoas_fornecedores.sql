/* Master data, suppliers: the rating history of a supplier (one row per
   evaluation or manual change of its classification), the reasons a supplier
   may be pre-selected for purchases and the reasons given to each supplier.
   Runs after 04_masterdata_pessoas.sql (its name sorts after it). The
   purchase order of a history row belongs to purchasing and carries no
   constraint here. */

CREATE TABLE hclfornecedor (
  cdempresa BIGINT NOT NULL,
  cdhclfornecedor INTEGER NOT NULL,
  cdclfornecedor INTEGER NOT NULL,
  cdfornecedor BIGINT NOT NULL,
  tsavaliacao TIMESTAMP NOT NULL,
  vliqf DOUBLE PRECISION NOT NULL,
  dsobservacao BLOB SUB_TYPE TEXT,
  cdordcompra INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_hclfornecedor PRIMARY KEY (cdempresa, cdhclfornecedor)
);
ALTER TABLE hclfornecedor ADD CONSTRAINT fk_hclfornecedor_fornecedor FOREIGN KEY (cdempresa, cdfornecedor) REFERENCES fornecedor (cdempresa, cdfornecedor) ON DELETE CASCADE ON UPDATE CASCADE;
CREATE INDEX ix_hclfornecedor_fornecedor ON hclfornecedor (cdempresa, cdfornecedor, tsavaliacao);
CREATE INDEX ix_hclfornecedor_ordcompra ON hclfornecedor (cdempresa, cdordcompra);

CREATE TABLE preselecaofornecedor (
  cdempresa BIGINT NOT NULL,
  cdpreselecaofornecedor INTEGER NOT NULL,
  nmpreselecaofornecedor VARCHAR(100) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_preselecaofornecedor PRIMARY KEY (cdempresa, cdpreselecaofornecedor)
);

CREATE TABLE itpreselecaofornecedor (
  cdempresa BIGINT NOT NULL,
  cditpreselecaofornecedor INTEGER NOT NULL,
  cdfornecedor BIGINT NOT NULL,
  cdpreselecaofornecedor INTEGER NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itpreselecaofornecedor PRIMARY KEY (cdempresa, cditpreselecaofornecedor)
);
ALTER TABLE itpreselecaofornecedor ADD CONSTRAINT fk_itpresel_fornecedor FOREIGN KEY (cdempresa, cdfornecedor) REFERENCES fornecedor (cdempresa, cdfornecedor) ON DELETE CASCADE ON UPDATE CASCADE;
ALTER TABLE itpreselecaofornecedor ADD CONSTRAINT fk_itpresel_preselecao FOREIGN KEY (cdempresa, cdpreselecaofornecedor) REFERENCES preselecaofornecedor (cdempresa, cdpreselecaofornecedor) ON UPDATE CASCADE;

EXECUTE PROCEDURE catalogar_tabela (906, 'hclfornecedor', 'Histórico de Classificação do Fornecedor');
EXECUTE PROCEDURE catalogar_tabela (907, 'preselecaofornecedor', 'Motivo de Pré-Seleção de Fornecedor');
EXECUTE PROCEDURE catalogar_tabela (908, 'itpreselecaofornecedor', 'Motivo de Pré-Seleção do Fornecedor');

EXECUTE PROCEDURE catalogar_campo ('cdhclfornecedor', 'Histórico de Classificação');
EXECUTE PROCEDURE catalogar_campo ('tsavaliacao', 'Data/Hora');
EXECUTE PROCEDURE catalogar_campo ('vliqf', 'Pontuação');
EXECUTE PROCEDURE catalogar_campo ('cdpreselecaofornecedor', 'Motivo Pré-Seleção');
EXECUTE PROCEDURE catalogar_campo ('nmpreselecaofornecedor', 'Motivo Pré-Seleção');
EXECUTE PROCEDURE catalogar_campo ('cditpreselecaofornecedor', 'Motivo Pré-Seleção do Fornecedor');

-- A supplier's sales goals by date (the supplier form's "Meta de Venda"),
-- summed over a period beside the supplier's sales.
CREATE TABLE fornecedormeta (
  cdempresa BIGINT NOT NULL,
  cdfornecedormeta INTEGER NOT NULL,
  cdfornecedor BIGINT NOT NULL,
  dtmeta DATE,
  vlmeta NUMERIC(15, 2),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_fornecedormeta PRIMARY KEY (cdempresa, cdfornecedormeta)
);
ALTER TABLE fornecedormeta ADD CONSTRAINT fk_fornecedormeta_fornecedor FOREIGN KEY (cdempresa, cdfornecedor) REFERENCES fornecedor (cdempresa, cdfornecedor) ON DELETE CASCADE ON UPDATE CASCADE;
EXECUTE PROCEDURE catalogar_tabela (921, 'fornecedormeta', 'Meta do Fornecedor');
EXECUTE PROCEDURE catalogar_campo ('cdfornecedormeta', 'Meta do Fornecedor');
