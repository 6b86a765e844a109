/* Accounting and cost centres: the chart of accounts and the cost centres of
   each company (two trees, each item keyed by its code and shown by its dotted
   level code), the natures of accounts, the accounts a company posts the parts
   of a settlement to, the apportionment types with their items and statuses,
   and the apportionment rows of documents. A level code is unique within a
   company's tree; a new item whose level code another workstation took in the
   meantime takes the next one. Table codes 7400 to 7599. */

CREATE TABLE natureza (
  cdnatureza INTEGER NOT NULL,
  nmnatureza VARCHAR(100),
  CONSTRAINT pk_natureza PRIMARY KEY (cdnatureza)
);

CREATE TABLE plconta (
  cdempresa BIGINT NOT NULL,
  cdplconta INTEGER NOT NULL,
  cdplcontapai INTEGER,
  cdnatureza INTEGER,
  nunivel VARCHAR(100),
  nmplconta VARCHAR(100) COLLATE UNICODE_CI_AI,
  vlsaldo NUMERIC(18,4),
  dsplconta VARCHAR(250),
  bovisible CHAR(1),
  bobloqueio CHAR(1),
  boativar CHAR(1),
  bodre CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_plconta PRIMARY KEY (cdempresa, cdplconta)
);
CREATE UNIQUE INDEX ux_plconta_nunivel ON plconta (cdempresa, nunivel);
CREATE INDEX ix_plconta_pai ON plconta (cdempresa, cdplcontapai);

CREATE TABLE cntcusto (
  cdempresa BIGINT NOT NULL,
  cdcntcusto INTEGER NOT NULL,
  cdcntcustopai INTEGER,
  nmcntcusto VARCHAR(100) COLLATE UNICODE_CI_AI,
  nunivel VARCHAR(100),
  dscntcusto VARCHAR(250),
  boduplicata CHAR(1),
  boautpagto CHAR(1),
  bovisible CHAR(1),
  bobloqueio CHAR(1),
  boativar CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_cntcusto PRIMARY KEY (cdempresa, cdcntcusto)
);
CREATE UNIQUE INDEX ux_cntcusto_nunivel ON cntcusto (cdempresa, nunivel);
CREATE INDEX ix_cntcusto_pai ON cntcusto (cdempresa, cdcntcustopai);

CREATE TABLE empresacontabil (
  cdempresa BIGINT NOT NULL,
  cdplcontaautpagtoabatimento INTEGER,
  cdplcontaautpagtodesconto INTEGER,
  cdplcontaautpagtodevolucao INTEGER,
  cdplcontaautpagtojuros INTEGER,
  cdplcontaautpagtomulta INTEGER,
  cdplcontaautpagtonegativo INTEGER,
  cdplcontaautpagtopositivo INTEGER,
  cdplcontaautpagtotarifa INTEGER,
  cdplcontaautpagtotaxa INTEGER,
  cdplcontaduplicataabatimento INTEGER,
  cdplcontaduplicatadesconto INTEGER,
  cdplcontaduplicatadevolucao INTEGER,
  cdplcontaduplicatajuros INTEGER,
  cdplcontaduplicatamulta INTEGER,
  cdplcontaduplicatanegativo INTEGER,
  cdplcontaduplicatapositivo INTEGER,
  cdplcontaduplicatatarifa INTEGER,
  cdplcontajurosantecipacao INTEGER,
  nuplcontaautpagtoabatimento VARCHAR(100),
  nuplcontaautpagtodesconto VARCHAR(100),
  nuplcontaautpagtodevolucao VARCHAR(100),
  nuplcontaautpagtojuros VARCHAR(100),
  nuplcontaautpagtomulta VARCHAR(100),
  nuplcontaautpagtonegativo VARCHAR(100),
  nuplcontaautpagtopositivo VARCHAR(100),
  nuplcontaautpagtotarifa VARCHAR(100),
  nuplcontaautpagtotaxa VARCHAR(100),
  nuplcontaduplicataabatimento VARCHAR(100),
  nuplcontaduplicatadesconto VARCHAR(100),
  nuplcontaduplicatadevolucao VARCHAR(100),
  nuplcontaduplicatajuros VARCHAR(100),
  nuplcontaduplicatamulta VARCHAR(100),
  nuplcontaduplicatanegativo VARCHAR(100),
  nuplcontaduplicatapositivo VARCHAR(100),
  nuplcontaduplicatatarifa VARCHAR(100),
  nuplcontajurosantecipacao VARCHAR(100),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_empresacontabil PRIMARY KEY (cdempresa)
);

CREATE TABLE sttprateio (
  cdempresa BIGINT NOT NULL,
  cdsttprateio INTEGER NOT NULL,
  nmsttprateio VARCHAR(100),
  nucor VARCHAR(20),
  bonovo CHAR(1),
  boalterar CHAR(1),
  boexcluir CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_sttprateio PRIMARY KEY (cdempresa, cdsttprateio)
);

CREATE TABLE tprateio (
  cdempresa BIGINT NOT NULL,
  cdtprateio INTEGER NOT NULL,
  nmtprateio VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdsttprateio INTEGER,
  cdnatureza INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tprateio PRIMARY KEY (cdempresa, cdtprateio)
);

CREATE TABLE ittprateio (
  cdempresa BIGINT NOT NULL,
  cdittprateio INTEGER NOT NULL,
  cdtprateio INTEGER NOT NULL,
  cdplconta INTEGER,
  cdcntcusto INTEGER,
  cdfuncionario INTEGER,
  nuplconta VARCHAR(100),
  nucntcusto VARCHAR(100),
  prrateio DOUBLE PRECISION,
  qthora DOUBLE PRECISION,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ittprateio PRIMARY KEY (cdempresa, cdittprateio)
);
CREATE INDEX ix_ittprateio_tprateio ON ittprateio (cdempresa, cdtprateio);
ALTER TABLE ittprateio ADD CONSTRAINT fk_ittprateio_tprateio FOREIGN KEY (cdempresa, cdtprateio) REFERENCES tprateio (cdempresa, cdtprateio) ON DELETE CASCADE ON UPDATE CASCADE;

CREATE TABLE rateio (
  cdempresa BIGINT NOT NULL,
  cdrateio INTEGER NOT NULL,
  cdplconta INTEGER,
  cdcntcusto INTEGER,
  cdduplicata INTEGER,
  cdautpagto INTEGER,
  cdentrada INTEGER,
  cdsaida INTEGER,
  cditsaida INTEGER,
  cditentrada INTEGER,
  cdfuncionario INTEGER,
  cdmovbancario INTEGER,
  vlrateio NUMERIC(18,2),
  nuplconta VARCHAR(100),
  nucntcusto VARCHAR(100),
  qthora DOUBLE PRECISION,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_rateio PRIMARY KEY (cdempresa, cdrateio)
);
CREATE INDEX ix_rateio_duplicata ON rateio (cdempresa, cdduplicata);
CREATE INDEX ix_rateio_autpagto ON rateio (cdempresa, cdautpagto);
CREATE INDEX ix_rateio_saida ON rateio (cdempresa, cdsaida);
CREATE INDEX ix_rateio_entrada ON rateio (cdempresa, cdentrada);

/* Collection follow-up of receivables: the company's collection statuses, the
   record made when a receivable goes into collection and its contacts. */
CREATE TABLE stregcobranca (
  cdempresa BIGINT NOT NULL,
  cdstregcobranca INTEGER NOT NULL,
  nmstregcobranca VARCHAR(100),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_stregcobranca PRIMARY KEY (cdempresa, cdstregcobranca)
);

CREATE TABLE regcobranca (
  cdempresa BIGINT NOT NULL,
  cdregcobranca INTEGER NOT NULL,
  cdduplicata INTEGER,
  cdstregcobranca INTEGER,
  cdusuario INTEGER,
  dtemissao DATE,
  dtagendamento DATE,
  dtcontato DATE,
  dscontato VARCHAR(1000),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_regcobranca PRIMARY KEY (cdempresa, cdregcobranca)
);
CREATE INDEX ix_regcobranca_duplicata ON regcobranca (cdempresa, cdduplicata);

CREATE TABLE itregcobranca (
  cdempresa BIGINT NOT NULL,
  cditregcobranca INTEGER NOT NULL,
  cdregcobranca INTEGER NOT NULL,
  cdusuario INTEGER,
  cdstregcobranca INTEGER,
  dtcontato DATE,
  dtagendamento DATE,
  vlsaldo NUMERIC(18,4),
  dscontato VARCHAR(1000),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itregcobranca PRIMARY KEY (cdempresa, cditregcobranca)
);
CREATE INDEX ix_itregcobranca_reg ON itregcobranca (cdempresa, cdregcobranca);

EXECUTE PROCEDURE catalogar_tabela (7400, 'plconta', 'Plano de Contas');
EXECUTE PROCEDURE catalogar_tabela (7401, 'natureza', 'Natureza');
EXECUTE PROCEDURE catalogar_tabela (7402, 'cntcusto', 'Centro de Custo');
EXECUTE PROCEDURE catalogar_tabela (7403, 'empresacontabil', 'Empresa Contábil');
EXECUTE PROCEDURE catalogar_tabela (7404, 'tprateio', 'Tipo de Rateio');
EXECUTE PROCEDURE catalogar_tabela (7405, 'ittprateio', 'Item do Tipo de Rateio');
EXECUTE PROCEDURE catalogar_tabela (7406, 'sttprateio', 'Status do Tipo de Rateio');
EXECUTE PROCEDURE catalogar_tabela (7407, 'rateio', 'Rateio');

EXECUTE PROCEDURE catalogar_tabela (7408, 'stregcobranca', 'Status da Cobrança');
EXECUTE PROCEDURE catalogar_tabela (7409, 'regcobranca', 'Cobrança');
EXECUTE PROCEDURE catalogar_tabela (7410, 'itregcobranca', 'Contato da Cobrança');
/* The accounting spreads by settlement date, cash and accrual (one amount per
   account, cost centre and source document) and the daily financial
   indicators: derived rows the finance report screen's ledgers and liquidity
   reports read; the processes that write them belong to accounting. Their
   account and cost-centre references are cleared like any other when an account
   is removed. */
CREATE TABLE baixabaixa (
  cdempresa BIGINT NOT NULL,
  cdbaixabaixa INTEGER NOT NULL,
  cdbaixa INTEGER,
  cdplconta INTEGER,
  cdcntcusto INTEGER,
  cdduplicata INTEGER,
  cdautpagto INTEGER,
  cdmovbancario INTEGER,
  cdempresaproduto BIGINT,
  cdproduto INTEGER,
  cdempresasaida BIGINT,
  cdsaida INTEGER,
  cdempresaitsaida BIGINT,
  cditsaida INTEGER,
  cdempresaentrada BIGINT,
  cdentrada INTEGER,
  cdempresaitentrada BIGINT,
  cditentrada INTEGER,
  cdempresacliente BIGINT,
  cdcliente BIGINT,
  cdempresafornecedor BIGINT,
  cdfornecedor BIGINT,
  cdempresafuncionario BIGINT,
  cdfuncionario BIGINT,
  dtbaixa DATE NOT NULL,
  nuplconta VARCHAR(100),
  nubaixa VARCHAR(20),
  nucntcusto VARCHAR(100),
  dshistorico VARCHAR(250),
  vlbaixa NUMERIC(18,4),
  vlliquido NUMERIC(18,4),
  CONSTRAINT pk_baixabaixa PRIMARY KEY (cdempresa, cdbaixabaixa)
);
CREATE INDEX ix_baixabaixa_dtbaixa ON baixabaixa (cdempresa, dtbaixa);

CREATE TABLE baixacaixa (
  cdempresa BIGINT NOT NULL,
  cdbaixacaixa INTEGER NOT NULL,
  cdplconta INTEGER,
  cdcntcusto INTEGER,
  cdduplicata INTEGER,
  cdautpagto INTEGER,
  cdmovbancario INTEGER,
  cdproduto INTEGER,
  cdsaida INTEGER,
  cditsaida INTEGER,
  cdentrada INTEGER,
  cditentrada INTEGER,
  cdcliente BIGINT,
  cdfornecedor BIGINT,
  cdfuncionario BIGINT,
  dtbaixa DATE NOT NULL,
  nuplconta VARCHAR(100),
  nubaixa VARCHAR(20),
  nucntcusto VARCHAR(100),
  dshistorico VARCHAR(250),
  vlbaixa NUMERIC(18,4),
  CONSTRAINT pk_baixacaixa PRIMARY KEY (cdempresa, cdbaixacaixa)
);
CREATE INDEX ix_baixacaixa_dtbaixa ON baixacaixa (cdempresa, dtbaixa);

CREATE TABLE baixacompetencia (
  cdempresa BIGINT NOT NULL,
  cdbaixacompetencia INTEGER NOT NULL,
  cdplconta INTEGER,
  cdcntcusto INTEGER,
  cdduplicata INTEGER,
  cdautpagto INTEGER,
  cdmovbancario INTEGER,
  cdproduto INTEGER,
  cdsaida INTEGER,
  cditsaida INTEGER,
  cdentrada INTEGER,
  cditentrada INTEGER,
  cdcliente BIGINT,
  cdfornecedor BIGINT,
  cdfuncionario BIGINT,
  dtbaixa DATE NOT NULL,
  nuplconta VARCHAR(100),
  nubaixa VARCHAR(20),
  nucntcusto VARCHAR(100),
  dshistorico VARCHAR(250),
  vlbaixa NUMERIC(18,4),
  CONSTRAINT pk_baixacompetencia PRIMARY KEY (cdempresa, cdbaixacompetencia)
);
CREATE INDEX ix_baixacompetencia_dtbaixa ON baixacompetencia (cdempresa, dtbaixa);

CREATE TABLE hindicadorfinanceiro (
  cdempresa BIGINT NOT NULL,
  dtsaldo DATE NOT NULL,
  vlduplicata NUMERIC(18,4) NOT NULL,
  vlautpagto NUMERIC(18,4) NOT NULL,
  vlestoque NUMERIC(18,4) NOT NULL,
  prliquidezseca DOUBLE PRECISION,
  prliquidezcorrente DOUBLE PRECISION,
  CONSTRAINT pk_hindicadorfinanceiro PRIMARY KEY (cdempresa, dtsaldo)
);

EXECUTE PROCEDURE catalogar_tabela (7411, 'baixabaixa', 'Regime de Baixa');
EXECUTE PROCEDURE catalogar_tabela (7412, 'baixacaixa', 'Regime de Caixa');
EXECUTE PROCEDURE catalogar_tabela (7413, 'baixacompetencia', 'Regime de Competência');
EXECUTE PROCEDURE catalogar_tabela (7414, 'hindicadorfinanceiro', 'Indicador Financeiro');
EXECUTE PROCEDURE catalogar_campo ('cdplconta', 'Plano de Contas');
EXECUTE PROCEDURE catalogar_campo ('nuplconta', 'Plano de Contas');
EXECUTE PROCEDURE catalogar_campo ('nmplconta', 'Nome');
EXECUTE PROCEDURE catalogar_campo ('cdplcontapai', 'Plano de Contas Pai');
EXECUTE PROCEDURE catalogar_campo ('cdcntcusto', 'Centro de Custo');
EXECUTE PROCEDURE catalogar_campo ('nucntcusto', 'Centro de Custo');
EXECUTE PROCEDURE catalogar_campo ('nmcntcusto', 'Nome');
EXECUTE PROCEDURE catalogar_campo ('cdcntcustopai', 'Centro de Custo Pai');
EXECUTE PROCEDURE catalogar_campo ('nunivel', 'Nível');
EXECUTE PROCEDURE catalogar_campo ('cdnatureza', 'Natureza');
EXECUTE PROCEDURE catalogar_campo ('nmnatureza', 'Natureza');
EXECUTE PROCEDURE catalogar_campo ('bodre', 'Considerar na DRE');
EXECUTE PROCEDURE catalogar_campo ('cdtprateio', 'Tipo de Rateio');
EXECUTE PROCEDURE catalogar_campo ('nmtprateio', 'Tipo de Rateio');
EXECUTE PROCEDURE catalogar_campo ('cdsttprateio', 'Status');
EXECUTE PROCEDURE catalogar_campo ('nmsttprateio', 'Status');
EXECUTE PROCEDURE catalogar_campo ('prrateio', 'Percentual');
EXECUTE PROCEDURE catalogar_campo ('vlrateio', 'Valor');
EXECUTE PROCEDURE catalogar_campo ('qthora', 'Horas');
