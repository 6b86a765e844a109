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

/* The code tables of the employee record: function, sector, shift, schooling
   and workplace. */

CREATE TABLE funcao (
  cdempresa BIGINT NOT NULL,
  cdfuncao INTEGER NOT NULL,
  nmfuncao VARCHAR(100) NOT NULL,
  boapontamento CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_funcao PRIMARY KEY (cdempresa, cdfuncao)
);

CREATE TABLE setor (
  cdempresa BIGINT NOT NULL,
  cdsetor INTEGER NOT NULL,
  nmsetor VARCHAR(100) NOT NULL,
  sgsetor VARCHAR(20),
  cdcntcusto INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_setor PRIMARY KEY (cdempresa, cdsetor)
);

CREATE TABLE turno (
  cdempresa BIGINT NOT NULL,
  cdturno INTEGER NOT NULL,
  nmturno VARCHAR(100) NOT NULL,
  bopreencherhorariomeio CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_turno PRIMARY KEY (cdempresa, cdturno)
);

CREATE TABLE escolaridade (
  cdempresa BIGINT NOT NULL,
  cdescolaridade INTEGER NOT NULL,
  nmescolaridade VARCHAR(100) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_escolaridade PRIMARY KEY (cdempresa, cdescolaridade)
);

CREATE TABLE localtrabalho (
  cdempresa BIGINT NOT NULL,
  cdlocaltrabalho INTEGER NOT NULL,
  nmlocaltrabalho VARCHAR(100) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_localtrabalho PRIMARY KEY (cdempresa, cdlocaltrabalho)
);

EXECUTE PROCEDURE catalogar_tabela (8001, 'funcao', 'Função');
EXECUTE PROCEDURE catalogar_tabela (8002, 'setor', 'Setor');
EXECUTE PROCEDURE catalogar_tabela (8003, 'turno', 'Turno');
EXECUTE PROCEDURE catalogar_tabela (8004, 'escolaridade', 'Escolaridade');
EXECUTE PROCEDURE catalogar_tabela (8005, 'localtrabalho', 'Local Trabalho');
EXECUTE PROCEDURE catalogar_campo ('cdfuncao', 'Função');
EXECUTE PROCEDURE catalogar_campo ('nmfuncao', 'Função');
EXECUTE PROCEDURE catalogar_campo ('cdsetor', 'Setor');
EXECUTE PROCEDURE catalogar_campo ('nmsetor', 'Setor');
EXECUTE PROCEDURE catalogar_campo ('cdturno', 'Turno');
EXECUTE PROCEDURE catalogar_campo ('nmturno', 'Turno');
EXECUTE PROCEDURE catalogar_campo ('cdescolaridade', 'Escolaridade');
EXECUTE PROCEDURE catalogar_campo ('nmescolaridade', 'Escolaridade');
EXECUTE PROCEDURE catalogar_campo ('cdlocaltrabalho', 'Local Trabalho');
EXECUTE PROCEDURE catalogar_campo ('nmlocaltrabalho', 'Local Trabalho');

/* The time clock (the weekdays are `dia`, of the messaging script): a shift's times per weekday, the allowance
   kinds of the punches, the company's local holidays and one row per employee
   and day with its punches and hour totals. */

CREATE TABLE itturno (
  cdempresa BIGINT NOT NULL,
  cditturno INTEGER NOT NULL,
  cdturno INTEGER NOT NULL,
  cddia INTEGER NOT NULL,
  hrinicio1 TIME NOT NULL,
  hrtermino1 TIME NOT NULL,
  hrinicio2 TIME,
  hrtermino2 TIME,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itturno PRIMARY KEY (cdempresa, cditturno)
);
CREATE INDEX ix_itturno_cdturno ON itturno (cdempresa, cdturno);

CREATE TABLE tpabono (
  cdempresa BIGINT NOT NULL,
  cdtpabono INTEGER NOT NULL,
  nmtpabono VARCHAR(100) NOT NULL,
  nmabreviado VARCHAR(20),
  bocalculardebito CHAR(1),
  bocalcularjustificada CHAR(1),
  bocalcularabono CHAR(1),
  bocalculartrabalho CHAR(1),
  boncestabasica CHAR(1),
  qtncestabasica INTEGER,
  idgrupoabono VARCHAR(20),
  nucor INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpabono PRIMARY KEY (cdempresa, cdtpabono)
);

CREATE TABLE feriadolocal (
  cdempresa BIGINT NOT NULL,
  cdferiadolocal INTEGER NOT NULL,
  dtferiado DATE NOT NULL,
  nmferiadolocal VARCHAR(100),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_feriadolocal PRIMARY KEY (cdempresa, cdferiadolocal)
);

CREATE TABLE pontotrabalho (
  cdempresa BIGINT NOT NULL,
  cdfuncionario INTEGER NOT NULL,
  dtemissao DATE NOT NULL,
  cdtpabono1 INTEGER,
  cdtpabono2 INTEGER,
  cdtpabono3 INTEGER,
  cdtpabono4 INTEGER,
  cdtpabono5 INTEGER,
  cdtpabono6 INTEGER,
  cdtpabono7 INTEGER,
  cdtpabono8 INTEGER,
  cdturno INTEGER,
  cdcartaoponto INTEGER,
  hrponto1 TIME,
  hrponto2 TIME,
  hrponto3 TIME,
  hrponto4 TIME,
  hrponto5 TIME,
  hrponto6 TIME,
  hrponto7 TIME,
  hrponto8 TIME,
  boferiado CHAR(1),
  hrtrabalhada TIME,
  hrnoturno TIME,
  hrabonada TIME,
  hratraso TIME,
  hrdebito TIME,
  hrextra TIME,
  hrextra50 TIME,
  hrextra100 TIME,
  hrcredito TIME,
  hrjustificada TIME,
  dsobservacao VARCHAR(250),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_pontotrabalho PRIMARY KEY (cdempresa, cdfuncionario, dtemissao)
);

/* HR occurrences and their kinds; the occurrence master that generates them
   day by day for its employees, with its status. */

CREATE TABLE tprhocorrencia (
  cdempresa BIGINT NOT NULL,
  cdtprhocorrencia INTEGER NOT NULL,
  nmtprhocorrencia VARCHAR(100) NOT NULL,
  bocalcularjustificada CHAR(1),
  boncestabasica CHAR(1),
  qtncestabasica INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tprhocorrencia PRIMARY KEY (cdempresa, cdtprhocorrencia)
);

CREATE TABLE rhocorrencia (
  cdempresa BIGINT NOT NULL,
  cdrhocorrencia INTEGER NOT NULL,
  cdtprhocorrencia INTEGER,
  cdfuncionario INTEGER,
  cdrhmaster INTEGER,
  dtemissao DATE,
  dsobservacao BLOB SUB_TYPE TEXT,
  hremissao TIME,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_rhocorrencia PRIMARY KEY (cdempresa, cdrhocorrencia)
);
CREATE INDEX ix_rhocorrencia_dia ON rhocorrencia (cdempresa, cdfuncionario, dtemissao);

CREATE TABLE strhmaster (
  cdstrhmaster INTEGER NOT NULL,
  nmstrhmaster VARCHAR(100) NOT NULL,
  bonovo CHAR(1),
  boalterar CHAR(1),
  boexcluir CHAR(1),
  nucor INTEGER,
  CONSTRAINT pk_strhmaster PRIMARY KEY (cdstrhmaster)
);
INSERT INTO strhmaster (cdstrhmaster, nmstrhmaster, bonovo, boalterar, boexcluir, nucor) VALUES (1, 'NOVO', 'S', 'S', 'S', 0);
INSERT INTO strhmaster (cdstrhmaster, nmstrhmaster, bonovo, boalterar, boexcluir, nucor) VALUES (2, 'GERADO', 'N', 'N', 'N', 0);

CREATE TABLE rhmaster (
  cdempresa BIGINT NOT NULL,
  cdrhmaster INTEGER NOT NULL,
  cdstrhmaster INTEGER NOT NULL,
  cdtprhocorrencia INTEGER NOT NULL,
  dtinicio DATE NOT NULL,
  dttermino DATE NOT NULL,
  hremissao TIME,
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_rhmaster PRIMARY KEY (cdempresa, cdrhmaster)
);

CREATE TABLE itrhmaster (
  cdempresa BIGINT NOT NULL,
  cditrhmaster INTEGER NOT NULL,
  cdrhmaster INTEGER NOT NULL,
  cdfuncionario INTEGER NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itrhmaster PRIMARY KEY (cdempresa, cditrhmaster)
);

/* The hour bank: hour documents of an hour type (entry or exit) with one item
   per employee, the overtime kinds and each employee's balance per kind. */

CREATE TABLE tprhhora (
  cdempresa BIGINT NOT NULL,
  cdtprhhora INTEGER NOT NULL,
  nmtprhhora VARCHAR(100) NOT NULL,
  tpentsai CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tprhhora PRIMARY KEY (cdempresa, cdtprhhora)
);

CREATE TABLE tphoraextra (
  cdempresa BIGINT NOT NULL,
  cdtphoraextra INTEGER NOT NULL,
  nmtphoraextra VARCHAR(100) NOT NULL,
  prhoraextra DOUBLE PRECISION NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tphoraextra PRIMARY KEY (cdempresa, cdtphoraextra)
);

CREATE TABLE rhhora (
  cdempresa BIGINT NOT NULL,
  cdrhhora INTEGER NOT NULL,
  cdtprhhora INTEGER NOT NULL,
  dtemissao DATE NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_rhhora PRIMARY KEY (cdempresa, cdrhhora)
);

CREATE TABLE itrhhora (
  cdempresa BIGINT NOT NULL,
  cditrhhora INTEGER NOT NULL,
  cdrhhora INTEGER NOT NULL,
  cdfuncionario INTEGER NOT NULL,
  cdtphoraextra INTEGER NOT NULL,
  cdcntcusto INTEGER,
  cdcliente BIGINT,
  qtitem DOUBLE PRECISION NOT NULL,
  nucntcusto VARCHAR(100),
  hrinicio1 TIME,
  hrtermino1 TIME,
  hrinicio2 TIME,
  hrtermino2 TIME,
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itrhhora PRIMARY KEY (cdempresa, cditrhhora)
);
CREATE INDEX ix_itrhhora_cdfuncionario ON itrhhora (cdempresa, cdfuncionario);

/* An hour type its documents use keeps its kind (entry or exit) and stays:
   the balances they moved are undone, by a save or a delete, with the kind
   the type has then. */
CREATE EXCEPTION orvane_tprhhora_em_uso 'O tipo de hora tem documentos.';

SET TERM ^ ;

CREATE TRIGGER tprhhora_em_uso_bud FOR tprhhora BEFORE UPDATE OR DELETE
AS
BEGIN
  IF (UPDATING) THEN
    IF (COALESCE(new.tpentsai, '') IS NOT DISTINCT FROM COALESCE(old.tpentsai, '') AND
        new.cdtprhhora IS NOT DISTINCT FROM old.cdtprhhora AND new.cdempresa IS NOT DISTINCT FROM old.cdempresa) THEN
      EXIT;
  IF (EXISTS (SELECT 1 FROM rhhora WHERE cdempresa = old.cdempresa AND cdtprhhora = old.cdtprhhora)) THEN
    EXCEPTION orvane_tprhhora_em_uso 'O tipo de hora ' || old.cdtprhhora || ' tem documentos: ' ||
      IIF(DELETING, 'não pode ser excluído.', 'sua entrada ou saída não pode mudar.');
END^

SET TERM ; ^

CREATE TABLE funcionariotphoraextra (
  cdempresa BIGINT NOT NULL,
  cdfuncionariotphoraextra INTEGER NOT NULL,
  cdfuncionario INTEGER NOT NULL,
  cdtphoraextra INTEGER NOT NULL,
  qtitem DOUBLE PRECISION NOT NULL,
  CONSTRAINT pk_funcionariotphoraextra PRIMARY KEY (cdempresa, cdfuncionariotphoraextra)
);

/* Trainings with their participants, and their kinds. */

CREATE TABLE tptreinamento (
  cdempresa BIGINT NOT NULL,
  cdtptreinamento INTEGER NOT NULL,
  nmtptreinamento VARCHAR(100) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tptreinamento PRIMARY KEY (cdempresa, cdtptreinamento)
);

CREATE TABLE treinamento (
  cdempresa BIGINT NOT NULL,
  cdtreinamento INTEGER NOT NULL,
  cdtptreinamento INTEGER,
  nminstrutor VARCHAR(100),
  qthoras DOUBLE PRECISION,
  dtinicio DATE,
  dttermino DATE,
  dtvalidade DATE,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_treinamento PRIMARY KEY (cdempresa, cdtreinamento)
);

CREATE TABLE ittreinamento (
  cdempresa BIGINT NOT NULL,
  cdittreinamento INTEGER NOT NULL,
  cdtreinamento INTEGER NOT NULL,
  cdfuncionario INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ittreinamento PRIMARY KEY (cdempresa, cdittreinamento)
);

CREATE TABLE especialidade (
  cdempresa BIGINT NOT NULL,
  cdespecialidade INTEGER NOT NULL,
  nmespecialidade VARCHAR(100) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_especialidade PRIMARY KEY (cdempresa, cdespecialidade)
);

/* A header's lines go with it, whichever road deletes the header. The hour
   balances are not kept by a rule on the lines: the hour-bank form undoes a
   document's hours before its delete, as it did with the lines deleted apart. */
ALTER TABLE itturno ADD CONSTRAINT fk_itturno_cab FOREIGN KEY (cdempresa, cdturno) REFERENCES turno (cdempresa, cdturno) ON DELETE CASCADE ON UPDATE CASCADE;
ALTER TABLE itrhmaster ADD CONSTRAINT fk_itrhmaster_cab FOREIGN KEY (cdempresa, cdrhmaster) REFERENCES rhmaster (cdempresa, cdrhmaster) ON DELETE CASCADE ON UPDATE CASCADE;
ALTER TABLE itrhhora ADD CONSTRAINT fk_itrhhora_cab FOREIGN KEY (cdempresa, cdrhhora) REFERENCES rhhora (cdempresa, cdrhhora) ON DELETE CASCADE ON UPDATE CASCADE;
ALTER TABLE ittreinamento ADD CONSTRAINT fk_ittreinamento_cab FOREIGN KEY (cdempresa, cdtreinamento) REFERENCES treinamento (cdempresa, cdtreinamento) ON DELETE CASCADE ON UPDATE CASCADE;

EXECUTE PROCEDURE catalogar_tabela (8008, 'itturno', 'Item do Turno');
EXECUTE PROCEDURE catalogar_tabela (8009, 'tpabono', 'Tipo de Abono');
EXECUTE PROCEDURE catalogar_tabela (8010, 'feriadolocal', 'Feriado Local');
EXECUTE PROCEDURE catalogar_tabela (8011, 'pontotrabalho', 'Ponto Trabalho');
EXECUTE PROCEDURE catalogar_tabela (8012, 'tprhocorrencia', 'Tipo RH Ocorrência');
EXECUTE PROCEDURE catalogar_tabela (8013, 'rhocorrencia', 'RH Ocorrência');
EXECUTE PROCEDURE catalogar_tabela (8014, 'strhmaster', 'Status RH Master');
EXECUTE PROCEDURE catalogar_tabela (8015, 'rhmaster', 'RH Master');
EXECUTE PROCEDURE catalogar_tabela (8016, 'itrhmaster', 'Item RH Master');
EXECUTE PROCEDURE catalogar_tabela (8017, 'tprhhora', 'Tipo RH Hora');
EXECUTE PROCEDURE catalogar_tabela (8018, 'tphoraextra', 'Tipo Hora Extra');
EXECUTE PROCEDURE catalogar_tabela (8019, 'rhhora', 'Controle Hora Extra');
EXECUTE PROCEDURE catalogar_tabela (8020, 'itrhhora', 'Item Controle Hora Extra');
EXECUTE PROCEDURE catalogar_tabela (8021, 'funcionariotphoraextra', 'Saldo Hora Extra do Funcionário');
EXECUTE PROCEDURE catalogar_tabela (8022, 'tptreinamento', 'Tipo de Treinamento');
EXECUTE PROCEDURE catalogar_tabela (8023, 'treinamento', 'Treinamento');
EXECUTE PROCEDURE catalogar_tabela (8024, 'ittreinamento', 'Participante do Treinamento');
EXECUTE PROCEDURE catalogar_tabela (8025, 'especialidade', 'Especialidade');
EXECUTE PROCEDURE catalogar_campo ('cditturno', 'Código');
EXECUTE PROCEDURE catalogar_campo ('hrinicio1', 'Início 1');
EXECUTE PROCEDURE catalogar_campo ('hrtermino1', 'Término 1');
EXECUTE PROCEDURE catalogar_campo ('hrinicio2', 'Início 2');
EXECUTE PROCEDURE catalogar_campo ('hrtermino2', 'Término 2');
EXECUTE PROCEDURE catalogar_campo ('cdtpabono', 'Abono');
EXECUTE PROCEDURE catalogar_campo ('nmtpabono', 'Abono');
EXECUTE PROCEDURE catalogar_campo ('nmabreviado', 'Abreviado');
EXECUTE PROCEDURE catalogar_campo ('cdferiadolocal', 'Código');
EXECUTE PROCEDURE catalogar_campo ('nmferiadolocal', 'Feriado');
EXECUTE PROCEDURE catalogar_campo ('hrponto1', 'Entrada');
EXECUTE PROCEDURE catalogar_campo ('hrponto2', 'Saída');
EXECUTE PROCEDURE catalogar_campo ('hrponto3', 'Entrada');
EXECUTE PROCEDURE catalogar_campo ('hrponto4', 'Saída');
EXECUTE PROCEDURE catalogar_campo ('boferiado', 'Feriado');
EXECUTE PROCEDURE catalogar_campo ('hrtrabalhada', 'H. Trab.');
EXECUTE PROCEDURE catalogar_campo ('hrnoturno', 'H. Not.');
EXECUTE PROCEDURE catalogar_campo ('hrabonada', 'H. Abonada');
EXECUTE PROCEDURE catalogar_campo ('hratraso', 'Atraso');
EXECUTE PROCEDURE catalogar_campo ('hrdebito', 'H. Débito');
EXECUTE PROCEDURE catalogar_campo ('hrextra', 'H. Extra');
EXECUTE PROCEDURE catalogar_campo ('hrextra50', 'H Extra 50%');
EXECUTE PROCEDURE catalogar_campo ('hrextra100', 'H Extra 100%');
EXECUTE PROCEDURE catalogar_campo ('hrcredito', 'H. Crédito');
EXECUTE PROCEDURE catalogar_campo ('hrjustificada', 'H. Justificada');
EXECUTE PROCEDURE catalogar_campo ('cdtprhocorrencia', 'Tipo RH Ocorrência');
EXECUTE PROCEDURE catalogar_campo ('nmtprhocorrencia', 'Tipo RH Ocorrência');
EXECUTE PROCEDURE catalogar_campo ('cdrhocorrencia', 'RH Ocorrência');
EXECUTE PROCEDURE catalogar_campo ('hremissao', 'Hora');
EXECUTE PROCEDURE catalogar_campo ('cdrhmaster', 'RH Master');
EXECUTE PROCEDURE catalogar_campo ('cdstrhmaster', 'Status');
EXECUTE PROCEDURE catalogar_campo ('nmstrhmaster', 'Status');
EXECUTE PROCEDURE catalogar_campo ('cditrhmaster', 'Código');
EXECUTE PROCEDURE catalogar_campo ('cdtprhhora', 'Tipo');
EXECUTE PROCEDURE catalogar_campo ('nmtprhhora', 'Tipo');
EXECUTE PROCEDURE catalogar_campo ('tpentsai', 'Entrada/Saída');
EXECUTE PROCEDURE catalogar_campo ('cdtphoraextra', 'Tipo Hora Extra');
EXECUTE PROCEDURE catalogar_campo ('nmtphoraextra', 'Tipo Hora Extra');
EXECUTE PROCEDURE catalogar_campo ('prhoraextra', '% Hora Extra');
EXECUTE PROCEDURE catalogar_campo ('cdrhhora', 'Controle Hora Extra');
EXECUTE PROCEDURE catalogar_campo ('cditrhhora', 'Código');
EXECUTE PROCEDURE catalogar_campo ('cdfuncionariotphoraextra', 'Código');
EXECUTE PROCEDURE catalogar_campo ('cdtptreinamento', 'Tipo Treinamento');
EXECUTE PROCEDURE catalogar_campo ('nmtptreinamento', 'Tipo Treinamento');
EXECUTE PROCEDURE catalogar_campo ('cdtreinamento', 'Treinamento');
EXECUTE PROCEDURE catalogar_campo ('nminstrutor', 'Instrutor');
EXECUTE PROCEDURE catalogar_campo ('qthoras', 'Qtd Horas');
EXECUTE PROCEDURE catalogar_campo ('dtvalidade', 'Dt Validade');
EXECUTE PROCEDURE catalogar_campo ('cdittreinamento', 'Código');
EXECUTE PROCEDURE catalogar_campo ('cdespecialidade', 'Especialidade');
EXECUTE PROCEDURE catalogar_campo ('nmespecialidade', 'Especialidade');
EXECUTE PROCEDURE catalogar_campo ('bopreencherhorariomeio', 'Preencher Horário Meio');
