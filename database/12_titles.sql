/* Receivables and payables. So far the titles with the columns the chart of
   accounts, the cost centres and the apportionment read and write (the
   document a title comes from, the account and cost centre it names, code and
   level code, and whether it is apportioned) and the party, number, kinds,
   status, dates and values that the customer screens and the dashboards read.
   Table codes 2400 to 2599. */

CREATE TABLE duplicata (
  cdempresa BIGINT NOT NULL,
  cdduplicata INTEGER NOT NULL,
  nuduplicata VARCHAR(20),
  cdcliente BIGINT,
  cdrepresentante INTEGER,
  cdsaida INTEGER,
  cdcte INTEGER,
  cdconta INTEGER,
  cdtpcobranca INTEGER,
  cdtpag INTEGER,
  cdstduplicata INTEGER,
  cdstregcobranca INTEGER,
  dshistorico VARCHAR(250),
  dtemissao DATE,
  dtprorrogacao DATE,
  dtbaixa DATE,
  prmoradiaria DOUBLE PRECISION,
  prmulta DOUBLE PRECISION,
  vlduplicata NUMERIC(18,4),
  vlsaldo NUMERIC(18,4),
  vlbaixa NUMERIC(18,4),
  vlmulta NUMERIC(18,4),
  vljuros NUMERIC(18,4),
  vljurosantecipacao NUMERIC(18,4),
  vltarifa NUMERIC(18,4),
  vldesconto NUMERIC(18,4),
  vldevolucao NUMERIC(18,4),
  vlabatimento NUMERIC(18,4),
  vlrecebido NUMERIC(18,4),
  vljurosnrecebido NUMERIC(18,4),
  cdtpduplicata INTEGER,
  cdplconta INTEGER,
  nuplconta VARCHAR(100),
  cdcntcusto INTEGER,
  nucntcusto VARCHAR(100),
  borateio CHAR(1),
  CONSTRAINT pk_duplicata PRIMARY KEY (cdempresa, cdduplicata)
);

CREATE TABLE autpagto (
  cdempresa BIGINT NOT NULL,
  cdautpagto INTEGER NOT NULL,
  nuautpagto VARCHAR(20),
  cdentrada INTEGER,
  cdfornecedor BIGINT,
  cdfuncionario INTEGER,
  dshistorico VARCHAR(250),
  dtemissao DATE,
  dtprorrogacao DATE,
  dtbaixa DATE,
  vlautpagto NUMERIC(18,4),
  vlsaldo NUMERIC(18,4),
  cdplconta INTEGER,
  nuplconta VARCHAR(100),
  cdcntcusto INTEGER,
  nucntcusto VARCHAR(100),
  borateio CHAR(1),
  CONSTRAINT pk_autpagto PRIMARY KEY (cdempresa, cdautpagto)
);

EXECUTE PROCEDURE catalogar_tabela (2400, 'duplicata', 'Contas a Receber');
EXECUTE PROCEDURE catalogar_tabela (2401, 'autpagto', 'Contas a Pagar');

EXECUTE PROCEDURE catalogar_campo ('cdduplicata', 'Contas a Receber');
EXECUTE PROCEDURE catalogar_campo ('cdautpagto', 'Contas a Pagar');
