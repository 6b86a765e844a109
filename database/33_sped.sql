-- EFD files: the complementary-information notes (register 0450) and the
-- processes (register C111) an outgoing invoice refers to. Table codes
-- 6600-6799.

CREATE TABLE efd0450 (
  cdempresa BIGINT NOT NULL,
  cdefd0450 INTEGER NOT NULL,
  nmefd0450 VARCHAR(255),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_efd0450 PRIMARY KEY (cdempresa, cdefd0450)
);

CREATE TABLE saidaefd0450 (
  cdempresa BIGINT NOT NULL,
  cdsaidaefd0450 INTEGER NOT NULL,
  cdsaida INTEGER,
  cdefd0450 INTEGER,
  dscomplemento VARCHAR(255),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_saidaefd0450 PRIMARY KEY (cdempresa, cdsaidaefd0450)
);
CREATE INDEX ix_saidaefd0450_saida ON saidaefd0450 (cdempresa, cdsaida);

CREATE TABLE saidac111 (
  cdempresa BIGINT NOT NULL,
  cdsaidac111 INTEGER NOT NULL,
  cdsaidaefd0450 INTEGER,
  cdtpc111 INTEGER,
  nuprocesso VARCHAR(15),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_saidac111 PRIMARY KEY (cdempresa, cdsaidac111)
);
CREATE INDEX ix_saidac111_nota ON saidac111 (cdempresa, cdsaidaefd0450);

/* The company's C197 adjustment codes, so far the columns the fiscal book
   reads: the kind (1 credit, 2 debit) and whether it adjusts substituted ICMS. */
CREATE TABLE spedc197ajuste (
  cdempresa BIGINT NOT NULL,
  cdspedc197ajuste INTEGER NOT NULL,
  cdtpspedc197ajuste INTEGER,
  nuspedc197ajuste VARCHAR(20),
  nmspedc197ajuste VARCHAR(250),
  boicmssubtrib CHAR(1),
  cdsped0460 INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_spedc197ajuste PRIMARY KEY (cdempresa, cdspedc197ajuste)
);

/* Where a process cited by register C111 runs (IND_PROC): the state tax
   office, the federal or state courts, the federal revenue, others. */
CREATE TABLE tpc111 (
  cdtpc111 INTEGER NOT NULL,
  nmtpc111 VARCHAR(100) NOT NULL,
  CONSTRAINT pk_tpc111 PRIMARY KEY (cdtpc111)
);

EXECUTE PROCEDURE catalogar_tabela (6600, 'efd0450', '0450 Informação Complementar');
EXECUTE PROCEDURE catalogar_tabela (6601, 'saidaefd0450', 'Informação Complementar da Nota Fiscal');
EXECUTE PROCEDURE catalogar_tabela (6602, 'saidac111', 'Processo da Informação Complementar');
EXECUTE PROCEDURE catalogar_tabela (6603, 'spedc197ajuste', 'Ajuste C197');
EXECUTE PROCEDURE catalogar_tabela (6604, 'tpc111', 'Origem do Processo C111');
EXECUTE PROCEDURE catalogar_campo ('cdefd0450', '0450 Informação Complementar');
EXECUTE PROCEDURE catalogar_campo ('nmefd0450', 'Informação Complementar');
EXECUTE PROCEDURE catalogar_campo ('dscomplemento', 'Complemento');
EXECUTE PROCEDURE catalogar_campo ('nuprocesso', 'Nº Processo');

/* The observation codes of register 0460 that a C197 adjustment names. */
CREATE TABLE sped0460 (
  cdempresa BIGINT NOT NULL,
  cdsped0460 INTEGER NOT NULL,
  nmsped0460 VARCHAR(250),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_sped0460 PRIMARY KEY (cdempresa, cdsped0460)
);

/* The chart of accounts of register 0500 with the CFOPs each account takes. */
CREATE TABLE plcontabil0500 (
  cdempresa BIGINT NOT NULL,
  cdplcontabil0500 INTEGER NOT NULL,
  cdtpplcontabil0500 VARCHAR(2),
  nmplcontabil0500 VARCHAR(60),
  dtplcontabil0500 DATE,
  tpindcta CHAR(1),
  nustpis VARCHAR(2),
  nunivelreferenciado VARCHAR(60),
  nunivel INTEGER,
  dsconta VARCHAR(255),
  bom400 CHAR(1),
  bom410 CHAR(1),
  bom800 CHAR(1),
  bom810 CHAR(1),
  bod201 CHAR(1),
  bod205 CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_plcontabil0500 PRIMARY KEY (cdempresa, cdplcontabil0500)
);

CREATE TABLE itplcontabil0500 (
  cdempresa BIGINT NOT NULL,
  cditplcontabil0500 INTEGER NOT NULL,
  cdplcontabil0500 INTEGER NOT NULL,
  cdcfop INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itplcontabil0500 PRIMARY KEY (cdempresa, cditplcontabil0500)
);
CREATE INDEX ix_itplcontabil0500_conta ON itplcontabil0500 (cdempresa, cdplcontabil0500);

/* The item codes of register 1400 (the state's added-value table). */
CREATE TABLE tpsped1400 (
  cdtpsped1400 INTEGER NOT NULL,
  nmtpsped1400 VARCHAR(100),
  dstpsped1400 VARCHAR(20),
  CONSTRAINT pk_tpsped1400 PRIMARY KEY (cdtpsped1400)
);

/* What the book's assessment per CFOP keeps of other credits and debits (the
   rate differences of E110, E111 and E116). */
ALTER TABLE itapuracao ADD vloutroscreditos NUMERIC(18,4);
ALTER TABLE itapuracao ADD vloutrosdebitos NUMERIC(18,4);

EXECUTE PROCEDURE catalogar_tabela (6605, 'sped0460', 'Observação 0460');
EXECUTE PROCEDURE catalogar_tabela (6606, 'plcontabil0500', 'Plano de Contas 0500');
EXECUTE PROCEDURE catalogar_tabela (6607, 'itplcontabil0500', 'CFOP da Conta 0500');
EXECUTE PROCEDURE catalogar_tabela (6608, 'tpsped1400', 'Item 1400');
EXECUTE PROCEDURE catalogar_campo ('cdsped0460', 'Observação 0460');
EXECUTE PROCEDURE catalogar_campo ('nmsped0460', 'Observação');
EXECUTE PROCEDURE catalogar_campo ('cdplcontabil0500', 'Conta 0500');
EXECUTE PROCEDURE catalogar_campo ('dsconta', 'Conta');

/* The fiscal-printer days of the point of sale: one row per printer serial and
   day (the reduction Z), and its partial totals per tax status or rate. */
CREATE TABLE reg60m (
  cdempresa INTEGER NOT NULL,
  dtemissao DATE NOT NULL,
  nuserie VARCHAR(20) NOT NULL,
  nuordseq INTEGER,
  mddocfiscal VARCHAR(2),
  cooinicial VARCHAR(6),
  coofinal VARCHAR(6),
  nureducaoz VARCHAR(6),
  nucro VARCHAR(3),
  vlbruta NUMERIC(18,2),
  vlequipamento NUMERIC(18,2),
  CONSTRAINT pk_reg60m PRIMARY KEY (cdempresa, dtemissao, nuserie)
);
CREATE TABLE reg60a (
  cdempresa INTEGER NOT NULL,
  dtemissao DATE NOT NULL,
  nuserie VARCHAR(20) NOT NULL,
  staliquota VARCHAR(4) NOT NULL,
  vltotalparcial NUMERIC(18,2),
  CONSTRAINT pk_reg60a PRIMARY KEY (cdempresa, dtemissao, nuserie, staliquota)
);
EXECUTE PROCEDURE catalogar_tabela (6609, 'reg60m', 'Redução Z do ECF (60M)');
EXECUTE PROCEDURE catalogar_tabela (6610, 'reg60a', 'Totalizador Parcial da Redução Z (60A)');
/* The serial number of the fiscal printer that issues the invoices of a sale type. */
ALTER TABLE tpsaida ADD nuserie VARCHAR(20);

/* The code tables of the EFD-Contribuições layout the F100 settings and the
   titles choose from: the nature of the credit base, the origin of the
   credit, and the account kind of the 0500 chart. */
CREATE TABLE nat_bc_cred (
  cdnat_bc_cred VARCHAR(2) NOT NULL,
  nmnat_bc_cred VARCHAR(250) NOT NULL,
  CONSTRAINT pk_nat_bc_cred PRIMARY KEY (cdnat_bc_cred)
);
INSERT INTO nat_bc_cred VALUES ('01', 'Aquisição de bens para revenda');
INSERT INTO nat_bc_cred VALUES ('02', 'Aquisição de bens utilizados como insumo');
INSERT INTO nat_bc_cred VALUES ('03', 'Aquisição de serviços utilizados como insumo');
INSERT INTO nat_bc_cred VALUES ('04', 'Energia elétrica e térmica, inclusive sob a forma de vapor');
INSERT INTO nat_bc_cred VALUES ('05', 'Aluguéis de prédios');
INSERT INTO nat_bc_cred VALUES ('06', 'Aluguéis de máquinas e equipamentos');
INSERT INTO nat_bc_cred VALUES ('07', 'Armazenagem de mercadoria e frete na operação de venda');
INSERT INTO nat_bc_cred VALUES ('08', 'Contraprestações de arrendamento mercantil');
INSERT INTO nat_bc_cred VALUES ('09', 'Máquinas, equipamentos e outros bens incorporados ao ativo imobilizado (crédito sobre encargos de depreciação)');
INSERT INTO nat_bc_cred VALUES ('10', 'Máquinas, equipamentos e outros bens incorporados ao ativo imobilizado (crédito com base no valor de aquisição)');
INSERT INTO nat_bc_cred VALUES ('11', 'Amortização e depreciação de edificações e benfeitorias em imóveis');
INSERT INTO nat_bc_cred VALUES ('12', 'Devolução de vendas sujeitas à incidência não-cumulativa');
INSERT INTO nat_bc_cred VALUES ('13', 'Outras operações com direito a crédito');
INSERT INTO nat_bc_cred VALUES ('14', 'Atividade de transporte de cargas - subcontratação');
INSERT INTO nat_bc_cred VALUES ('15', 'Atividade imobiliária - custo incorrido de unidade imobiliária');
INSERT INTO nat_bc_cred VALUES ('16', 'Atividade imobiliária - custo orçado de unidade não concluída');
INSERT INTO nat_bc_cred VALUES ('17', 'Atividade de prestação de serviços de limpeza, conservação e manutenção - vale-transporte, vale-refeição ou vale-alimentação, fardamento ou uniforme');
INSERT INTO nat_bc_cred VALUES ('18', 'Estoque de abertura de bens');
CREATE TABLE ind_orig_cred (
  cdind_orig_cred VARCHAR(1) NOT NULL,
  nmind_orig_cred VARCHAR(100) NOT NULL,
  CONSTRAINT pk_ind_orig_cred PRIMARY KEY (cdind_orig_cred)
);
INSERT INTO ind_orig_cred VALUES ('0', 'Operação no Mercado Interno');
INSERT INTO ind_orig_cred VALUES ('1', 'Operação de Importação');
CREATE TABLE tpplcontabil0500 (
  cdtpplcontabil0500 VARCHAR(2) NOT NULL,
  nmtpplcontabil0500 VARCHAR(100) NOT NULL,
  CONSTRAINT pk_tpplcontabil0500 PRIMARY KEY (cdtpplcontabil0500)
);
INSERT INTO tpplcontabil0500 VALUES ('01', 'Contas de ativo');
INSERT INTO tpplcontabil0500 VALUES ('02', 'Contas de passivo');
INSERT INTO tpplcontabil0500 VALUES ('03', 'Patrimônio líquido');
INSERT INTO tpplcontabil0500 VALUES ('04', 'Contas de resultado');
INSERT INTO tpplcontabil0500 VALUES ('05', 'Contas de compensação');
INSERT INTO tpplcontabil0500 VALUES ('09', 'Outras');
EXECUTE PROCEDURE catalogar_tabela (6650, 'nat_bc_cred', 'Natureza Base de Cálculo');
EXECUTE PROCEDURE catalogar_tabela (6651, 'ind_orig_cred', 'Indicador de Origem de Crédito');
EXECUTE PROCEDURE catalogar_tabela (6652, 'tpplcontabil0500', 'Tipo de Conta 0500');
