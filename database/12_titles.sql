/* Receivables and payables: the receivable and payable titles, their
   statuses and types, the approval history of payables, the settlement rows
   shared by titles and advances, the settlement types and the payment means.
   Table codes 2400 to 2599.

   Balances: every write of `baixa` goes through the balance service, which
   marks its transaction with the context variable ORVANE_SALDOS ("S" for a
   write that keeps titles, advances and accounts in step, "C" for a change of
   columns that no balance reads: commission and tax shares). The trigger below
   refuses a write from any other transaction, and under "C" a change of a
   column that a balance is made of. */

CREATE EXCEPTION orvane_saldos 'Gravação fora do serviço de saldos.';

CREATE TABLE stduplicata (
  cdstduplicata INTEGER NOT NULL,
  nmstduplicata VARCHAR(100),
  bonovo CHAR(1),
  boalterar CHAR(1),
  boexcluir CHAR(1),
  bogerarinfo CHAR(1),
  nucor INTEGER,
  CONSTRAINT pk_stduplicata PRIMARY KEY (cdstduplicata)
);

CREATE TABLE stautpagto (
  cdstautpagto INTEGER NOT NULL,
  nmstautpagto VARCHAR(100),
  bonovo CHAR(1),
  boalterar CHAR(1),
  boexcluir CHAR(1),
  bogerarinfo CHAR(1),
  nucor INTEGER,
  CONSTRAINT pk_stautpagto PRIMARY KEY (cdstautpagto)
);

CREATE TABLE tpduplicata (
  cdtpduplicata INTEGER NOT NULL,
  nmtpduplicata VARCHAR(100),
  CONSTRAINT pk_tpduplicata PRIMARY KEY (cdtpduplicata)
);

CREATE TABLE duplicata (
  cdempresa BIGINT NOT NULL,
  cdduplicata INTEGER NOT NULL,
  cdstduplicata INTEGER,
  cdtppagamento INTEGER,
  cdrepresentante INTEGER,
  cdsaida INTEGER,
  cdcliente BIGINT,
  cdtpcobranca INTEGER,
  cdplconta INTEGER,
  cdconta INTEGER,
  cdnegociacaosaida INTEGER,
  cdcte INTEGER,
  cdcntcusto INTEGER,
  cdsetboleto INTEGER,
  cdusuariobaixa INTEGER,
  cdusuariol INTEGER,
  cdcomputadorl INTEGER,
  cdtpduplicata INTEGER,
  cdbancodevolucao INTEGER,
  cditcontratoparcela INTEGER,
  cdstregcobranca INTEGER,
  cdtpag INTEGER,
  cdtband INTEGER,
  nustpis VARCHAR(2),
  nustcofins VARCHAR(2),
  cdplcontabil0500 INTEGER,
  cdnat_bc_cred VARCHAR(2),
  cdind_orig_cred VARCHAR(1),
  cdmovimentacao INTEGER,
  nucntcusto VARCHAR(100),
  nuduplicata VARCHAR(100),
  nuagencia VARCHAR(6),
  dtemissao DATE,
  dtvencimento DATE,
  dtentrada DATE,
  dtprorrogacao DATE,
  vlduplicata NUMERIC(18,4),
  dshistorico VARCHAR(250),
  dtbaixa DATE,
  vlbaixa NUMERIC(18,4),
  vldesconto NUMERIC(18,4),
  vldevolucao NUMERIC(18,4),
  vlabatimento NUMERIC(18,4),
  prmoradiaria DOUBLE PRECISION,
  vlsaldo NUMERIC(18,4),
  vldeducao NUMERIC(18,4),
  vlacrescimo NUMERIC(18,4),
  vlrecebido NUMERIC(18,4),
  prmulta DOUBLE PRECISION,
  vlmulta NUMERIC(18,4),
  vljuros NUMERIC(18,4),
  vlcomissao NUMERIC(18,4),
  nuboleta VARCHAR(20),
  boenviado CHAR(1),
  boimpressa CHAR(1),
  nucaixa INTEGER,
  dsobservacao BLOB SUB_TYPE TEXT,
  nunossonumero VARCHAR(17),
  nunossonumerodigitoverificador VARCHAR(1),
  nuplconta VARCHAR(100),
  vljurosnrecebido NUMERIC(18,4),
  dsparcela VARCHAR(10),
  tsliberado TIMESTAMP,
  nucpfcnpj VARCHAR(20),
  nucpfcnpj2 VARCHAR(20),
  nmemitente VARCHAR(100),
  nmemitente2 VARCHAR(100),
  nucontacorrente VARCHAR(10),
  tppessoa VARCHAR(1),
  dsobservacaoboleto BLOB SUB_TYPE TEXT,
  vlcomissaoaberta NUMERIC(18,4),
  dsmensagem BLOB SUB_TYPE TEXT,
  dstextolivre BLOB SUB_TYPE TEXT,
  vlcambialpositivo NUMERIC(18,4),
  vlcambialnegativo NUMERIC(18,4),
  vlretencaopis NUMERIC(18,4),
  vlretencaocofins NUMERIC(18,4),
  vlretencaocontribsocial NUMERIC(18,4),
  vlretencaoirrf NUMERIC(18,4),
  vlretencaoiss NUMERIC(18,4),
  vlretencaoinss NUMERIC(18,4),
  vlliquidosemretencao NUMERIC(18,4),
  vlliquidosemipi NUMERIC(18,4),
  vlretencao NUMERIC(18,4),
  vlbasepis NUMERIC(18,4),
  vlpis NUMERIC(18,4),
  vlbasecofins NUMERIC(18,4),
  vlcofins NUMERIC(18,4),
  vlbaseipi NUMERIC(18,4),
  vlipi NUMERIC(18,4),
  vlicms NUMERIC(18,4),
  vltarifa NUMERIC(18,4),
  vliss NUMERIC(18,4),
  xpag VARCHAR(60),
  borateio CHAR(1),
  vljurosantecipacao NUMERIC(18,4),
  caut VARCHAR(20),
  alpis DOUBLE PRECISION,
  alcofins DOUBLE PRECISION,
  dsdocumento VARCHAR(100),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_duplicata PRIMARY KEY (cdduplicata)
);
CREATE TABLE autpagto (
  cdempresa BIGINT NOT NULL,
  cdautpagto INTEGER NOT NULL,
  cdfornecedor BIGINT,
  cdstautpagto INTEGER,
  cdtppagamento INTEGER,
  cdentrada INTEGER,
  cdcntcusto INTEGER,
  cdtpcobranca INTEGER,
  cdplconta INTEGER,
  cdusuariobaixa INTEGER,
  cdconta INTEGER,
  cdparcelamentosaida INTEGER,
  cdusuarioaprovacaofinanceiro INTEGER,
  cdcomputadoraprovacaofinanceiro INTEGER,
  cdusuarioautpagto INTEGER,
  cdcomputadorautpagto INTEGER,
  cdusuarioaprovacao INTEGER,
  cdcomputadoraprovacao INTEGER,
  cdusuariodesaprovacao INTEGER,
  cdcomputadordesaprovacao INTEGER,
  cdsaida INTEGER,
  nustcofins VARCHAR(2),
  nustpis VARCHAR(2),
  cdnat_bc_cred VARCHAR(2),
  cdind_orig_cred VARCHAR(1),
  cdplcontabil0500 INTEGER,
  cdfuncionario INTEGER,
  cdtpag INTEGER,
  cdmovimentacao INTEGER,
  nucntcusto VARCHAR(100),
  nuautpagto VARCHAR(100),
  dtemissao DATE,
  dtvencimento DATE,
  dtprorrogacao DATE,
  vlautpagto NUMERIC(18,4),
  prmoradiaria DOUBLE PRECISION,
  dshistorico VARCHAR(250),
  dtbaixa DATE,
  vlbaixa NUMERIC(18,4),
  vlprevisto NUMERIC(18,4),
  vldesconto NUMERIC(18,4),
  prmulta DOUBLE PRECISION,
  vlmulta NUMERIC(18,4),
  dsobservacao BLOB SUB_TYPE TEXT,
  vldevolucao NUMERIC(18,4),
  vlabatimento NUMERIC(18,4),
  vlsaldo NUMERIC(18,4),
  vldeducao NUMERIC(18,4),
  vlacrescimo NUMERIC(18,4),
  vljuros NUMERIC(18,4),
  vlrecebido NUMERIC(18,4),
  boenviado CHAR(1),
  boimpressa CHAR(1),
  nuplconta VARCHAR(100),
  dsparcela VARCHAR(10),
  dtentrada DATE,
  tsaprovacao TIMESTAMP,
  tsautpagto TIMESTAMP,
  tsaprovacaofinanceiro TIMESTAMP,
  vlcambialpositivo NUMERIC(18,4),
  vlcambialnegativo NUMERIC(18,4),
  vlbasepis NUMERIC(18,4),
  vlbasecofins NUMERIC(18,4),
  alpis DOUBLE PRECISION,
  alcofins DOUBLE PRECISION,
  vlpis NUMERIC(18,4),
  vlcofins NUMERIC(18,4),
  dsdocumento VARCHAR(100),
  vltarifa NUMERIC(18,4),
  xpag VARCHAR(60),
  borateio CHAR(1),
  qthora DOUBLE PRECISION,
  cdcte INTEGER,
  vltaxa NUMERIC(18,4),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_autpagto PRIMARY KEY (cdautpagto)
);
CREATE INDEX ix_duplicata_saida ON duplicata (cdempresa, cdsaida);
CREATE INDEX ix_duplicata_cliente ON duplicata (cdempresa, cdcliente);
CREATE INDEX ix_autpagto_entrada ON autpagto (cdempresa, cdentrada);
CREATE INDEX ix_autpagto_fornecedor ON autpagto (cdempresa, cdfornecedor);

CREATE SEQUENCE cdduplicata_gen;
CREATE SEQUENCE cdautpagto_gen;

CREATE TABLE tphaprovacaoautpagto (
  cdtphaprovacaoautpagto INTEGER NOT NULL,
  nmtphaprovacaoautpagto VARCHAR(100),
  CONSTRAINT pk_tphaprovacaoautpagto PRIMARY KEY (cdtphaprovacaoautpagto)
);

CREATE TABLE haprovacaoautpagto (
  cdempresa BIGINT NOT NULL,
  cdhaprovacaoautpagto INTEGER NOT NULL,
  cdautpagto INTEGER,
  cdusuario INTEGER,
  cdcomputador INTEGER,
  cdtphaprovacaoautpagto INTEGER,
  tsaprovacao TIMESTAMP,
  cdtipo VARCHAR(1),
  CONSTRAINT pk_haprovacaoautpagto PRIMARY KEY (cdempresa, cdhaprovacaoautpagto)
);
CREATE INDEX ix_haprovacaoautpagto_autpagto ON haprovacaoautpagto (cdautpagto);

CREATE TABLE tpbaixa (
  cdtpbaixa INTEGER NOT NULL,
  nmtpbaixa VARCHAR(100),
  CONSTRAINT pk_tpbaixa PRIMARY KEY (cdtpbaixa)
);

CREATE TABLE baixa (
  cdempresa BIGINT NOT NULL,
  cdbaixa INTEGER NOT NULL,
  cdmovbancario INTEGER,
  cdtpbaixa INTEGER,
  cdadntcliente INTEGER,
  cdautpagto INTEGER,
  cdduplicata INTEGER,
  cdadntfornecedor INTEGER,
  cdcheque INTEGER,
  cdnegociacaoentrada INTEGER,
  cdadntclientedestino INTEGER,
  cdadntfornecedordestino INTEGER,
  cdparcelamentoentrada INTEGER,
  nustpis VARCHAR(2),
  nustcofins VARCHAR(2),
  nubaixa VARCHAR(100),
  dtbaixa DATE,
  dtapuracao DATE,
  vlmulta NUMERIC(18,4),
  vljuro NUMERIC(18,4),
  vlbaixa NUMERIC(18,4),
  vldesconto NUMERIC(18,4),
  vlabatimento NUMERIC(18,4),
  vldevolucao NUMERIC(18,4),
  vlliquido NUMERIC(18,4),
  vljurosnrecebido NUMERIC(18,4),
  vlcomissao NUMERIC(18,4),
  prcomissao DOUBLE PRECISION,
  vlcambialpositivo NUMERIC(18,4),
  vlcambialnegativo NUMERIC(18,4),
  vlretencaopis NUMERIC(18,4),
  vlretencaocofins NUMERIC(18,4),
  vlretencaocontribsocial NUMERIC(18,4),
  vlretencaoirrf NUMERIC(18,4),
  vlretencaoiss NUMERIC(18,4),
  vlretencaoinss NUMERIC(18,4),
  vlliquidosemretencao NUMERIC(18,4),
  vlliquidosemipi NUMERIC(18,4),
  vlretencao NUMERIC(18,4),
  vlbasepis NUMERIC(18,4),
  vlpis NUMERIC(18,4),
  vlbasecofins NUMERIC(18,4),
  vlcofins NUMERIC(18,4),
  vlbaseipi NUMERIC(18,4),
  vlipi NUMERIC(18,4),
  vlicms NUMERIC(18,4),
  vltarifa NUMERIC(18,4),
  vliss NUMERIC(18,4),
  vljurosantecipacao NUMERIC(18,4),
  vltaxa NUMERIC(18,4),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_baixa PRIMARY KEY (cdempresa, cdbaixa)
);
CREATE INDEX ix_baixa_duplicata ON baixa (cdduplicata);
CREATE INDEX ix_baixa_autpagto ON baixa (cdautpagto);
CREATE INDEX ix_baixa_movbancario ON baixa (cdempresa, cdmovbancario);
CREATE INDEX ix_baixa_adntcliente ON baixa (cdempresa, cdadntcliente);
CREATE INDEX ix_baixa_adntfornecedor ON baixa (cdempresa, cdadntfornecedor);
CREATE INDEX ix_baixa_adntclientedestino ON baixa (cdempresa, cdadntclientedestino);
CREATE INDEX ix_baixa_adntfornecedordest ON baixa (cdempresa, cdadntfornecedordestino);

CREATE TABLE tpcobranca (
  cdempresa BIGINT NOT NULL,
  cdtpcobranca INTEGER NOT NULL,
  cdconta INTEGER,
  cdtpag INTEGER,
  cdtband INTEGER,
  cdmovimentacao INTEGER,
  nmtpcobranca VARCHAR(100),
  bobaixarpdv CHAR(1),
  boavista CHAR(1),
  dsobservacao VARCHAR(250),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpcobranca PRIMARY KEY (cdempresa, cdtpcobranca)
);

SET TERM ^ ;

/* Only the balance service writes settlement rows (see the head of this
   script). */
CREATE TRIGGER baixa_saldos FOR baixa ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 0
AS
DECLARE VARIABLE marca VARCHAR(10);
BEGIN
  marca = RDB$GET_CONTEXT('USER_TRANSACTION', 'ORVANE_SALDOS');
  IF (marca IS NULL OR marca NOT IN ('S', 'C')) THEN
    EXCEPTION orvane_saldos 'A baixa só é gravada pelo serviço de saldos.';
  IF (marca = 'C') THEN
  BEGIN
    IF (NOT UPDATING) THEN
      EXCEPTION orvane_saldos 'A baixa só é incluída ou excluída pelo serviço de saldos.';
    IF (new.cdempresa IS DISTINCT FROM old.cdempresa OR new.cdbaixa IS DISTINCT FROM old.cdbaixa
        OR new.cdmovbancario IS DISTINCT FROM old.cdmovbancario OR new.cdduplicata IS DISTINCT FROM old.cdduplicata
        OR new.cdautpagto IS DISTINCT FROM old.cdautpagto OR new.cdadntcliente IS DISTINCT FROM old.cdadntcliente
        OR new.cdadntfornecedor IS DISTINCT FROM old.cdadntfornecedor
        OR new.cdadntclientedestino IS DISTINCT FROM old.cdadntclientedestino
        OR new.cdadntfornecedordestino IS DISTINCT FROM old.cdadntfornecedordestino
        OR new.vlbaixa IS DISTINCT FROM old.vlbaixa OR new.vlliquido IS DISTINCT FROM old.vlliquido
        OR new.vldesconto IS DISTINCT FROM old.vldesconto OR new.vlmulta IS DISTINCT FROM old.vlmulta
        OR new.vljuro IS DISTINCT FROM old.vljuro OR new.vldevolucao IS DISTINCT FROM old.vldevolucao
        OR new.vlabatimento IS DISTINCT FROM old.vlabatimento OR new.dtbaixa IS DISTINCT FROM old.dtbaixa
        OR new.cdusuarioi IS DISTINCT FROM old.cdusuarioi) THEN
      EXCEPTION orvane_saldos 'Esta alteração da baixa muda saldos: só o serviço de saldos a grava.';
  END
END^

SET TERM ; ^

EXECUTE PROCEDURE catalogar_tabela (2400, 'duplicata', 'Contas a Receber');
EXECUTE PROCEDURE catalogar_tabela (2401, 'autpagto', 'Contas a Pagar');
EXECUTE PROCEDURE catalogar_tabela (2402, 'stduplicata', 'Status do Contas a Receber');
EXECUTE PROCEDURE catalogar_tabela (2403, 'stautpagto', 'Status do Contas a Pagar');
EXECUTE PROCEDURE catalogar_tabela (2404, 'tpduplicata', 'Tipo de Contas a Receber');
EXECUTE PROCEDURE catalogar_tabela (2405, 'haprovacaoautpagto', 'Histórico de Aprovação do Contas a Pagar');
EXECUTE PROCEDURE catalogar_tabela (2406, 'tphaprovacaoautpagto', 'Tipo de Aprovação do Contas a Pagar');
EXECUTE PROCEDURE catalogar_tabela (2407, 'baixa', 'Baixa');
EXECUTE PROCEDURE catalogar_tabela (2408, 'tpbaixa', 'Tipo de Baixa');
EXECUTE PROCEDURE catalogar_tabela (2409, 'tpcobranca', 'Tipo de Cobrança');

EXECUTE PROCEDURE catalogar_campo ('cdduplicata', 'Contas a Receber');
EXECUTE PROCEDURE catalogar_campo ('cdautpagto', 'Contas a Pagar');
EXECUTE PROCEDURE catalogar_campo ('cdbaixa', 'Baixa');
EXECUTE PROCEDURE catalogar_campo ('cdtpcobranca', 'Tipo de Cobrança');
