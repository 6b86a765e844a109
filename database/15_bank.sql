/* Bank accounts, cash and settlements: accounts with their statuses, types,
   users, closed days and balance histories, the movement types and their
   modules, the bank moves, the customer and supplier advances, the bank
   statement lines and the statement files, and the cheques received with
   their statuses. Table codes 3000 to 3199.

   Balances: every write of `movbancario` goes through the balance service
   (or the balance recalculation), which marks its transaction with the
   context variable ORVANE_SALDOS ("S" a write that keeps the balances in step,
   "C" a change of columns no balance reads, "R" the recalculation).
   MOVBANCARIO_BU0_ATUALIZA_SALDO refuses an insert or deletion from any other
   transaction; MOVBANCARIO_AU0 refuses, unless "S" or "R", a change of what an
   account balance is made of. The balance columns of the advances (used
   total, balance, status, settlement date) and of the accounts (the book
   balance) are the service's too: a row written outside it starts as one
   without settlements or moves, and a change of them from any other
   transaction (for accounts, other than "S" or "R") is refused. */

CREATE TABLE stconta (
  cdstconta INTEGER NOT NULL,
  nmstconta VARCHAR(100),
  bonovo CHAR(1),
  boalterar CHAR(1),
  boexcluir CHAR(1),
  CONSTRAINT pk_stconta PRIMARY KEY (cdstconta)
);

CREATE TABLE tpconta (
  cdempresa BIGINT NOT NULL,
  cdtpconta INTEGER NOT NULL,
  nmtpconta VARCHAR(100),
  nucntcontabil VARCHAR(15),
  bobanco CHAR(1),
  CONSTRAINT pk_tpconta PRIMARY KEY (cdempresa, cdtpconta)
);

CREATE TABLE conta (
  cdempresa BIGINT NOT NULL,
  cdconta INTEGER NOT NULL,
  cdstconta INTEGER,
  cdtpconta INTEGER,
  cdusuario INTEGER,
  cdbanco INTEGER,
  nuagencia VARCHAR(10),
  nuconta VARCHAR(20),
  nmconta VARCHAR(100),
  idcobranca VARCHAR(100),
  vlsaldo NUMERIC(18,4),
  dtsaldo DATE,
  vlsaldoinicial NUMERIC(18,4),
  dtsaldoalterado DATE,
  vlextrato NUMERIC(18,4),
  dtextrato DATE,
  vlextratoinicial NUMERIC(18,4),
  dtextratoalterado DATE,
  nucheque INTEGER,
  bosaldo CHAR(1),
  nucntcontabil VARCHAR(15),
  nucor INTEGER,
  prmulta DOUBLE PRECISION,
  prjuros DOUBLE PRECISION,
  boignorardocumentorepetido CHAR(1),
  boretornocobrancanuduplicata CHAR(1),
  bonaoexportacaofinanceira CHAR(1),
  bofluxocaixa CHAR(1),
  bodtliquidacaoretornocobranca CHAR(1),
  bodtconciliacao CHAR(1),
  cdfornecedor BIGINT,
  tparquivocobranca CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_conta PRIMARY KEY (cdempresa, cdconta)
);
CREATE TABLE tpmodulo (
  cdtpmodulo INTEGER NOT NULL,
  nmtpmodulo VARCHAR(100) NOT NULL,
  cdnatureza CHAR(1) NOT NULL,
  CONSTRAINT pk_tpmodulo PRIMARY KEY (cdtpmodulo)
);

CREATE TABLE movimentacao (
  cdempresa BIGINT NOT NULL,
  cdmovimentacao INTEGER NOT NULL,
  cdtpmodulo INTEGER,
  nmmovimentacao VARCHAR(100),
  cdplconta INTEGER,
  nuplconta VARCHAR(100),
  cdcntcusto INTEGER,
  nucntcusto VARCHAR(100),
  cdconta INTEGER,
  bohistorico CHAR(1),
  boobservacao CHAR(1),
  bodre CHAR(1),
  boduplicatanossonumero CHAR(1),
  nucntcontabil VARCHAR(15),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_movimentacao PRIMARY KEY (cdempresa, cdmovimentacao)
);

CREATE TABLE movbancario (
  cdempresa BIGINT NOT NULL,
  cdmovbancario INTEGER NOT NULL,
  cdconta INTEGER,
  cdmovimentacao INTEGER,
  cdnatureza VARCHAR(1),
  dtemissao DATE,
  vllancamento NUMERIC(18,4),
  vlpagamento NUMERIC(18,4),
  vldeposito NUMERIC(18,4),
  vlsaldo NUMERIC(18,4),
  cdextrato INTEGER,
  boconciliado CHAR(1),
  cdmovbancariodestino INTEGER,
  cdcontadestino INTEGER,
  cdcliente BIGINT,
  cdfornecedor BIGINT,
  cdplconta INTEGER,
  nuplconta VARCHAR(100),
  cdcntcusto INTEGER,
  nucntcusto VARCHAR(100),
  numovbancario VARCHAR(10),
  dshistorico VARCHAR(255),
  dsnominal VARCHAR(100),
  dsobservacao BLOB SUB_TYPE TEXT,
  borateio CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_movbancario PRIMARY KEY (cdempresa, cdmovbancario)
);
CREATE INDEX ix_movbancario_conta ON movbancario (cdempresa, cdconta, dtemissao);
CREATE INDEX ix_movbancario_destino ON movbancario (cdempresa, cdmovbancariodestino);

CREATE TABLE movbancarioarquivoretorno (
  cdempresa BIGINT NOT NULL,
  cdmovbancario INTEGER NOT NULL,
  arquivoretorno BLOB,
  dssha256 VARCHAR(64),
  CONSTRAINT pk_movbancarioarquivoretorno PRIMARY KEY (cdempresa, cdmovbancario)
);
/* The SHA-256 of a bank return file (lower-case hex): a file settles its
   titles once per company. */
CREATE UNIQUE INDEX ux_movbancarioarquivo_sha256 ON movbancarioarquivoretorno (cdempresa, dssha256);

CREATE TABLE contatpextrato (
  cdempresa BIGINT NOT NULL,
  cdconta INTEGER NOT NULL,
  cdtpextrato INTEGER NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_contatpextrato PRIMARY KEY (cdempresa, cdconta, cdtpextrato)
);

CREATE TABLE contausuario (
  cdempresa BIGINT NOT NULL,
  cdcontausuario INTEGER NOT NULL,
  cdconta INTEGER,
  cdusuario INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_contausuario PRIMARY KEY (cdempresa, cdcontausuario)
);

CREATE TABLE contafechada (
  cdempresa BIGINT NOT NULL,
  cdconta INTEGER NOT NULL,
  dtemissao DATE NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_contafechada PRIMARY KEY (cdempresa, cdconta, dtemissao)
);

CREATE TABLE logcontaaberta (
  cdempresa BIGINT NOT NULL,
  cdlogcontaaberta INTEGER NOT NULL,
  cdusuario INTEGER,
  cdconta INTEGER,
  cdcomputadori INTEGER,
  tsinclusao TIMESTAMP,
  dtinicio DATE,
  dtfinal DATE,
  CONSTRAINT pk_logcontaaberta PRIMARY KEY (cdempresa, cdlogcontaaberta)
);

CREATE TABLE logcontafechada (
  cdempresa BIGINT NOT NULL,
  cdlogcontafechada INTEGER NOT NULL,
  cdusuario INTEGER,
  cdconta INTEGER,
  cdcomputadori INTEGER,
  tsinclusao TIMESTAMP,
  dtinicio DATE,
  dtfinal DATE,
  CONSTRAINT pk_logcontafechada PRIMARY KEY (cdempresa, cdlogcontafechada)
);

CREATE TABLE sthcontasaldo (
  cdsthcontasaldo INTEGER NOT NULL,
  nmsthcontasaldo VARCHAR(100),
  CONSTRAINT pk_sthcontasaldo PRIMARY KEY (cdsthcontasaldo)
);

CREATE TABLE hcontasaldo (
  cdempresa BIGINT NOT NULL,
  cdconta INTEGER NOT NULL,
  dthcontasaldo DATE NOT NULL,
  cdsthcontasaldo INTEGER,
  vlsaldo NUMERIC(18,4),
  vlentrada NUMERIC(18,4),
  vlsaida NUMERIC(18,4),
  CONSTRAINT pk_hcontasaldo PRIMARY KEY (cdempresa, cdconta, dthcontasaldo)
);

CREATE TABLE sthcontaextrato (
  cdempresa BIGINT NOT NULL,
  cdsthcontaextrato INTEGER NOT NULL,
  nmsthcontaextrato VARCHAR(100),
  CONSTRAINT pk_sthcontaextrato PRIMARY KEY (cdempresa, cdsthcontaextrato)
);

CREATE TABLE hcontaextrato (
  cdempresa BIGINT NOT NULL,
  cdconta INTEGER NOT NULL,
  dthcontaextrato DATE NOT NULL,
  cdsthcontaextrato INTEGER,
  vlsaldo NUMERIC(18,4),
  vlentrada NUMERIC(18,4),
  vlsaida NUMERIC(18,4),
  CONSTRAINT pk_hcontaextrato PRIMARY KEY (cdempresa, cdconta, dthcontaextrato)
);

CREATE TABLE stadntcliente (
  cdstadntcliente INTEGER NOT NULL,
  nmstadntcliente VARCHAR(100),
  bonovo CHAR(1),
  boalterar CHAR(1),
  boexcluir CHAR(1),
  bogerarinfo CHAR(1),
  nucor INTEGER,
  CONSTRAINT pk_stadntcliente PRIMARY KEY (cdstadntcliente)
);

CREATE TABLE tpadntcliente (
  cdempresa BIGINT NOT NULL,
  cdtpadntcliente INTEGER NOT NULL,
  nmtpadntcliente VARCHAR(100),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpadntcliente PRIMARY KEY (cdempresa, cdtpadntcliente)
);

CREATE TABLE adntcliente (
  cdempresa BIGINT NOT NULL,
  cdadntcliente INTEGER NOT NULL,
  cdcliente BIGINT,
  cdstadntcliente INTEGER,
  cdadntclienteorigem INTEGER,
  cdrepresentante INTEGER,
  cdmovbancario INTEGER,
  cdtpadntcliente INTEGER,
  cdordproducao INTEGER,
  vladntcliente NUMERIC(18,4),
  vlutilizado NUMERIC(18,4),
  vlsaldo NUMERIC(18,4),
  dtemissao DATE,
  prcomissao DOUBLE PRECISION,
  vlcomissao NUMERIC(18,4),
  dsobservacao BLOB SUB_TYPE TEXT,
  dshistorico VARCHAR(250),
  dtentrada DATE,
  dtbaixa DATE,
  qtitem DOUBLE PRECISION,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_adntcliente PRIMARY KEY (cdempresa, cdadntcliente)
);

CREATE INDEX ix_adntcliente_cliente ON adntcliente (cdempresa, cdcliente);
CREATE INDEX ix_adntcliente_movbancario ON adntcliente (cdempresa, cdmovbancario);

-- A customer's advance balance at the end of each day it changed (the daily
-- balance and position reports read it).
CREATE TABLE hadntcliente (
  cdempresa BIGINT NOT NULL,
  cdcliente BIGINT NOT NULL,
  dtadntcliente DATE NOT NULL,
  vlsaldo NUMERIC(18,4),
  CONSTRAINT pk_hadntcliente PRIMARY KEY (cdempresa, cdcliente, dtadntcliente)
);

CREATE TABLE stadntfornecedor (
  cdstadntfornecedor INTEGER NOT NULL,
  nmstadntfornecedor VARCHAR(100),
  bonovo CHAR(1),
  boalterar CHAR(1),
  boexcluir CHAR(1),
  bogerarinfo CHAR(1),
  nucor INTEGER,
  CONSTRAINT pk_stadntfornecedor PRIMARY KEY (cdstadntfornecedor)
);

CREATE TABLE tpadntfornecedor (
  cdempresa BIGINT NOT NULL,
  cdtpadntfornecedor INTEGER NOT NULL,
  nmtpadntfornecedor VARCHAR(100),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpadntfornecedor PRIMARY KEY (cdempresa, cdtpadntfornecedor)
);

CREATE TABLE adntfornecedor (
  cdempresa BIGINT NOT NULL,
  cdadntfornecedor INTEGER NOT NULL,
  cdadntfornecedororigem INTEGER,
  cdmovbancario INTEGER,
  cdordcompra INTEGER,
  cdtpadntfornecedor INTEGER,
  cdfornecedor BIGINT,
  cdstadntfornecedor INTEGER,
  vladntfornecedor NUMERIC(18,4),
  vlutilizado NUMERIC(18,4),
  vlsaldo NUMERIC(18,4),
  dtemissao DATE,
  dsobservacao BLOB SUB_TYPE TEXT,
  dshistorico VARCHAR(250),
  dtentrada DATE,
  dtbaixa DATE,
  qtitem DOUBLE PRECISION,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_adntfornecedor PRIMARY KEY (cdempresa, cdadntfornecedor)
);

CREATE INDEX ix_adntfornecedor_fornecedor ON adntfornecedor (cdempresa, cdfornecedor);
CREATE INDEX ix_adntfornecedor_movbancario ON adntfornecedor (cdempresa, cdmovbancario);

CREATE TABLE tpextrato (
  cdempresa BIGINT NOT NULL,
  cdtpextrato INTEGER NOT NULL,
  nmtpextrato VARCHAR(250),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpextrato PRIMARY KEY (cdempresa, cdtpextrato)
);

CREATE TABLE catextrato (
  cdempresa BIGINT NOT NULL,
  cdcatextrato INTEGER NOT NULL,
  nmcatextrato VARCHAR(250),
  boativar CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_catextrato PRIMARY KEY (cdempresa, cdcatextrato)
);

CREATE TABLE extrato (
  cdempresa BIGINT NOT NULL,
  cdextrato INTEGER NOT NULL,
  cdcatextrato INTEGER,
  cdmovbancario INTEGER,
  cdconta INTEGER,
  dtemissao DATE,
  cdnatureza VARCHAR(1),
  cdtpextrato INTEGER,
  nuextrato VARCHAR(20),
  vlextrato NUMERIC(18,4),
  vlsaldo NUMERIC(18,4),
  boconciliado VARCHAR(1),
  dsobservacao VARCHAR(250),
  vlpagamento NUMERIC(18,4),
  vldeposito NUMERIC(18,4),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_extrato PRIMARY KEY (cdempresa, cdextrato)
);

CREATE INDEX ix_extrato_conta ON extrato (cdempresa, cdconta, dtemissao);

CREATE TABLE linkextrato (
  cdempresa BIGINT NOT NULL,
  cdlinkextrato INTEGER NOT NULL,
  cdmovimentacao INTEGER,
  cdtpextrato INTEGER,
  cdcatextrato INTEGER,
  cdfornecedor BIGINT,
  cdplconta INTEGER,
  dsextrato VARCHAR(250),
  dshistorico VARCHAR(250),
  nuplconta VARCHAR(100),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_linkextrato PRIMARY KEY (cdempresa, cdlinkextrato)
);

/* Cheques received from customers and their statuses (the statuses are the
   company's own: a new company receives the origin company's). */
CREATE TABLE stcheque (
  cdempresa BIGINT NOT NULL,
  cdstcheque INTEGER NOT NULL,
  nmstcheque VARCHAR(100),
  bonovo CHAR(1),
  boalterar CHAR(1),
  boexcluir CHAR(1),
  bogerarinfo CHAR(1),
  nucor INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_stcheque PRIMARY KEY (cdempresa, cdstcheque)
);

CREATE TABLE cheque (
  cdempresa BIGINT NOT NULL,
  cdcheque INTEGER NOT NULL,
  cdstcheque INTEGER,
  cdcliente BIGINT,
  cdbanco INTEGER NOT NULL,
  cdbancodevolucao INTEGER,
  dtemissao DATE,
  dtentrada DATE,
  dtvencimento DATE,
  dtprorrogacao DATE,
  nmemitente VARCHAR(100),
  nucpfcnpj VARCHAR(20),
  nmemitente2 VARCHAR(100),
  nucpfcnpj2 VARCHAR(20),
  tppessoa VARCHAR(1),
  nuagencia VARCHAR(10),
  nucontacorrente VARCHAR(20),
  nucheque VARCHAR(20),
  vlcheque NUMERIC(18,4) NOT NULL,
  vlsaldo NUMERIC(18,4) NOT NULL,
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_cheque PRIMARY KEY (cdempresa, cdcheque)
);
CREATE INDEX ix_cheque_cliente ON cheque (cdempresa, cdcliente);

/* Every imported statement file, kept whole with its path: the file's bytes
   as they were, in a binary blob (a statement in Windows-1252 is no UTF-8 text). */
CREATE TABLE extratofile (
  cdempresa BIGINT NOT NULL,
  cdextratofile INTEGER NOT NULL,
  dsfile BLOB,
  filename VARCHAR(1000),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_extratofile PRIMARY KEY (cdempresa, cdextratofile)
);

SET TERM ^ ;

/* Only the balance service and the recalculation insert, delete or change the
   balance columns of bank moves (see the head of this script). A change of
   other columns only (the chart-of-accounts entry, texts, marks) is accepted
   from any transaction, as under the service's column-only mark. */
CREATE TRIGGER movbancario_bu0_atualiza_saldo FOR movbancario ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 0
AS
BEGIN
  IF (NOT UPDATING AND COALESCE(RDB$GET_CONTEXT('USER_TRANSACTION', 'ORVANE_SALDOS'), '') NOT IN ('S', 'R')) THEN
    EXCEPTION orvane_saldos 'O movimento bancário só é gravado pelo serviço de saldos.';
END^

CREATE TRIGGER movbancario_au0 FOR movbancario ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0
AS
BEGIN
  IF (COALESCE(RDB$GET_CONTEXT('USER_TRANSACTION', 'ORVANE_SALDOS'), 'C') NOT IN ('S', 'R')) THEN
  BEGIN
    IF (NOT UPDATING) THEN
      EXCEPTION orvane_saldos 'O movimento bancário só é incluído ou excluído pelo serviço de saldos.';
    IF (new.cdempresa IS DISTINCT FROM old.cdempresa OR new.cdmovbancario IS DISTINCT FROM old.cdmovbancario
        OR new.cdconta IS DISTINCT FROM old.cdconta OR new.dtemissao IS DISTINCT FROM old.dtemissao
        OR new.cdnatureza IS DISTINCT FROM old.cdnatureza OR new.vllancamento IS DISTINCT FROM old.vllancamento
        OR new.vlpagamento IS DISTINCT FROM old.vlpagamento OR new.vldeposito IS DISTINCT FROM old.vldeposito
        OR new.vlsaldo IS DISTINCT FROM old.vlsaldo OR new.cdmovimentacao IS DISTINCT FROM old.cdmovimentacao) THEN
      EXCEPTION orvane_saldos 'Esta alteração do movimento muda saldos: só o serviço de saldos a grava.';
  END
END^

/* The balance columns of advances and accounts (see the head of this script). */
CREATE TRIGGER adntcliente_saldos FOR adntcliente ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
  IF (COALESCE(RDB$GET_CONTEXT('USER_TRANSACTION', 'ORVANE_SALDOS'), '') = 'S') THEN EXIT;
  IF (INSERTING) THEN
  BEGIN
    new.vlutilizado = 0;
    new.vlsaldo = COALESCE(new.vladntcliente, 0);
    new.cdstadntcliente = IIF(new.vlsaldo = 0, 2, 1);
    new.dtbaixa = NULL;
    EXIT;
  END
  IF (COALESCE(new.vlutilizado, 0) <> COALESCE(old.vlutilizado, 0) OR COALESCE(new.vlsaldo, 0) <> COALESCE(old.vlsaldo, 0)
      OR new.cdstadntcliente IS DISTINCT FROM old.cdstadntcliente OR new.dtbaixa IS DISTINCT FROM old.dtbaixa) THEN
    EXCEPTION orvane_saldos 'O saldo do adiantamento de cliente só é gravado pelo serviço de saldos.';
END^

CREATE TRIGGER adntfornecedor_saldos FOR adntfornecedor ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
  IF (COALESCE(RDB$GET_CONTEXT('USER_TRANSACTION', 'ORVANE_SALDOS'), '') = 'S') THEN EXIT;
  IF (INSERTING) THEN
  BEGIN
    new.vlutilizado = 0;
    new.vlsaldo = COALESCE(new.vladntfornecedor, 0);
    new.cdstadntfornecedor = IIF(new.vlsaldo = 0, 2, 1);
    new.dtbaixa = NULL;
    EXIT;
  END
  IF (COALESCE(new.vlutilizado, 0) <> COALESCE(old.vlutilizado, 0) OR COALESCE(new.vlsaldo, 0) <> COALESCE(old.vlsaldo, 0)
      OR new.cdstadntfornecedor IS DISTINCT FROM old.cdstadntfornecedor OR new.dtbaixa IS DISTINCT FROM old.dtbaixa) THEN
    EXCEPTION orvane_saldos 'O saldo do adiantamento de fornecedor só é gravado pelo serviço de saldos.';
END^

CREATE TRIGGER conta_saldos FOR conta ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
  IF (COALESCE(RDB$GET_CONTEXT('USER_TRANSACTION', 'ORVANE_SALDOS'), '') IN ('S', 'R')) THEN EXIT;
  IF (INSERTING) THEN
    new.vlsaldo = COALESCE(new.vlsaldoinicial, 0);
  ELSE IF (COALESCE(new.vlsaldo, 0) <> COALESCE(old.vlsaldo, 0)) THEN
    EXCEPTION orvane_saldos 'O saldo da conta só é gravado pelo serviço de saldos.';
END^

/* The movement types, account types and statement-history status every company
   needs, by the codes the money code uses;
   a code the company holds already is left as it is. */
CREATE TRIGGER empresa_movimentacao_ai FOR empresa AFTER INSERT
AS
BEGIN
  INSERT INTO movimentacao (cdempresa, cdmovimentacao, cdtpmodulo, nmmovimentacao)
    SELECT new.cdempresa, t.cd, t.modulo, t.nome FROM (
      SELECT 7 cd, 4 modulo, 'CHEQUE' nome FROM rdb$database
      UNION ALL SELECT 11, 1, 'TRANSFERÊNCIA ENTRE CONTAS (SAÍDA)' FROM rdb$database
      UNION ALL SELECT 12, 2, 'TRANSFERÊNCIA ENTRE CONTAS (ENTRADA)' FROM rdb$database
      UNION ALL SELECT 13, 7, 'ADIANTAMENTO DE CLIENTE' FROM rdb$database
      UNION ALL SELECT 14, 8, 'ADIANTAMENTO DE FORNECEDOR' FROM rdb$database
      UNION ALL SELECT 200, 6, 'ESTORNO DE ADIANTAMENTO DE FORNECEDOR' FROM rdb$database
      UNION ALL SELECT 201, 5, 'ESTORNO DE ADIANTAMENTO DE CLIENTE' FROM rdb$database) t
    WHERE NOT EXISTS (SELECT 1 FROM movimentacao m WHERE m.cdempresa = new.cdempresa AND m.cdmovimentacao = t.cd);
  IF (NOT EXISTS (SELECT 1 FROM tpconta WHERE cdempresa = new.cdempresa AND cdtpconta = 1)) THEN
    INSERT INTO tpconta (cdempresa, cdtpconta, nmtpconta, bobanco) VALUES (new.cdempresa, 1, 'CONTA CORRENTE', 'S');
  IF (NOT EXISTS (SELECT 1 FROM tpconta WHERE cdempresa = new.cdempresa AND cdtpconta = 2)) THEN
    INSERT INTO tpconta (cdempresa, cdtpconta, nmtpconta, bobanco) VALUES (new.cdempresa, 2, 'CAIXA', 'N');
  IF (NOT EXISTS (SELECT 1 FROM sthcontaextrato WHERE cdempresa = new.cdempresa AND cdsthcontaextrato = 1)) THEN
    INSERT INTO sthcontaextrato (cdempresa, cdsthcontaextrato, nmsthcontaextrato) VALUES (new.cdempresa, 1, 'NORMAL');
END^

SET TERM ; ^

EXECUTE PROCEDURE catalogar_tabela (3000, 'conta', 'Conta');
EXECUTE PROCEDURE catalogar_tabela (3001, 'stconta', 'Status da Conta');
EXECUTE PROCEDURE catalogar_tabela (3002, 'tpconta', 'Tipo de Conta');
EXECUTE PROCEDURE catalogar_tabela (3003, 'tpmodulo', 'Módulo');
EXECUTE PROCEDURE catalogar_tabela (3004, 'movimentacao', 'Movimentação');
EXECUTE PROCEDURE catalogar_tabela (3005, 'movbancario', 'Movimento Bancário');
EXECUTE PROCEDURE catalogar_tabela (3006, 'movbancarioarquivoretorno', 'Arquivo de Retorno do Movimento');
EXECUTE PROCEDURE catalogar_tabela (3007, 'contatpextrato', 'Tipo de Extrato Ignorado da Conta');
EXECUTE PROCEDURE catalogar_tabela (3008, 'contausuario', 'Usuário da Conta');
EXECUTE PROCEDURE catalogar_tabela (3009, 'contafechada', 'Caixa Fechado');
EXECUTE PROCEDURE catalogar_tabela (3010, 'logcontaaberta', 'Abertura de Caixa');
EXECUTE PROCEDURE catalogar_tabela (3011, 'logcontafechada', 'Fechamento de Caixa');
EXECUTE PROCEDURE catalogar_tabela (3012, 'sthcontasaldo', 'Status do Histórico de Saldo');
EXECUTE PROCEDURE catalogar_tabela (3013, 'hcontasaldo', 'Histórico de Saldo da Conta');
EXECUTE PROCEDURE catalogar_tabela (3014, 'sthcontaextrato', 'Status do Histórico de Extrato');
EXECUTE PROCEDURE catalogar_tabela (3015, 'hcontaextrato', 'Histórico de Extrato da Conta');
EXECUTE PROCEDURE catalogar_tabela (3016, 'adntcliente', 'Adiantamento de Cliente');
EXECUTE PROCEDURE catalogar_tabela (3017, 'stadntcliente', 'Status do Adiantamento de Cliente');
EXECUTE PROCEDURE catalogar_tabela (3018, 'tpadntcliente', 'Tipo de Adiantamento de Cliente');
EXECUTE PROCEDURE catalogar_tabela (3019, 'adntfornecedor', 'Adiantamento de Fornecedor');
EXECUTE PROCEDURE catalogar_tabela (3020, 'stadntfornecedor', 'Status do Adiantamento de Fornecedor');
EXECUTE PROCEDURE catalogar_tabela (3021, 'tpadntfornecedor', 'Tipo de Adiantamento de Fornecedor');
EXECUTE PROCEDURE catalogar_tabela (3022, 'extrato', 'Extrato');
EXECUTE PROCEDURE catalogar_tabela (3023, 'tpextrato', 'Tipo de Extrato');
EXECUTE PROCEDURE catalogar_tabela (3024, 'catextrato', 'Categoria de Extrato');
EXECUTE PROCEDURE catalogar_tabela (3025, 'linkextrato', 'Vínculo de Extrato');

EXECUTE PROCEDURE catalogar_tabela (3026, 'cheque', 'Cheque');
EXECUTE PROCEDURE catalogar_tabela (3027, 'stcheque', 'Status do Cheque');
EXECUTE PROCEDURE catalogar_tabela (3028, 'extratofile', 'Arquivo de Extrato');
EXECUTE PROCEDURE catalogar_tabela (3029, 'hadntcliente', 'Histórico de Saldo do Adiantamento de Cliente');

EXECUTE PROCEDURE catalogar_campo ('cdconta', 'Conta');
EXECUTE PROCEDURE catalogar_campo ('cdmovbancario', 'Movimento Bancário');
EXECUTE PROCEDURE catalogar_campo ('cdmovimentacao', 'Movimentação');
EXECUTE PROCEDURE catalogar_campo ('cdadntcliente', 'Adiantamento de Cliente');
EXECUTE PROCEDURE catalogar_campo ('cdadntfornecedor', 'Adiantamento de Fornecedor');
EXECUTE PROCEDURE catalogar_campo ('cdcheque', 'Cheque');
EXECUTE PROCEDURE catalogar_campo ('dssha256', 'SHA-256 do Arquivo');
