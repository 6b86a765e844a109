/* Master data, persons: the employee's detail tables the employee form opens
   under "Opções" in the generic table editor, each row hung on the employee by
   cdfuncionario within the company. Runs after 04_masterdata_pessoas_funcionarios.sql.
   The kinds they name (medical certificate, examination, course, kinship) are
   small tables of 04_masterdata_tabelas_simples.sql. */

/* An employee's medical certificates: the kind, the days away (the editor counts
   them from the first and the last day) and a note. */
CREATE TABLE atestadomedico (
  cdempresa BIGINT NOT NULL,
  cdatestadomedico INTEGER NOT NULL,
  cdfuncionario INTEGER NOT NULL,
  cdtpatestadomedico INTEGER,
  dtinicio DATE,
  dtfinal DATE,
  nudias INTEGER,
  dsobservacao VARCHAR(200),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_atestadomedico PRIMARY KEY (cdempresa, cdatestadomedico)
);
CREATE INDEX ix_atestadomedico ON atestadomedico (cdempresa, cdfuncionario);

/* The notice periods an employee works before leaving. */
CREATE TABLE avisotrabalhado (
  cdempresa BIGINT NOT NULL,
  cdavisotrabalhado INTEGER NOT NULL,
  cdfuncionario INTEGER NOT NULL,
  dtinicial DATE,
  dtfinal DATE,
  dsobservacao VARCHAR(200),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_avisotrabalhado PRIMARY KEY (cdempresa, cdavisotrabalhado)
);
CREATE INDEX ix_avisotrabalhado ON avisotrabalhado (cdempresa, cdfuncionario);

/* An employee's union contributions: the day and the amount. */
CREATE TABLE contribuicaosindical (
  cdempresa BIGINT NOT NULL,
  cdcontribuicaosindical INTEGER NOT NULL,
  cdfuncionario INTEGER NOT NULL,
  dtcontribuicao DATE,
  vlcontribuicao NUMERIC(18,2),
  dsobservacao VARCHAR(200),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_contribuicaosindical PRIMARY KEY (cdempresa, cdcontribuicaosindical)
);
CREATE INDEX ix_contribuicaosindical ON contribuicaosindical (cdempresa, cdfuncionario);

/* The courses an employee took, by course kind. */
CREATE TABLE funcionariocurso (
  cdempresa BIGINT NOT NULL,
  cdfuncionariocurso INTEGER NOT NULL,
  cdfuncionario INTEGER NOT NULL,
  cdtpfuncionariocurso INTEGER,
  nmfuncionariocurso VARCHAR(100) COLLATE UNICODE_CI_AI,
  dtinicial DATE,
  dtfinal DATE,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_funcionariocurso PRIMARY KEY (cdempresa, cdfuncionariocurso)
);
CREATE INDEX ix_funcionariocurso ON funcionariocurso (cdempresa, cdfuncionario);

/* An employee's dependants with their kinship. */
CREATE TABLE itfuncionariodependente (
  cdempresa BIGINT NOT NULL,
  cditfuncionariodependente INTEGER NOT NULL,
  cdfuncionario INTEGER NOT NULL,
  nmitfuncionariodependente VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdgrauparentesco INTEGER,
  dtnascimento DATE,
  nucpf VARCHAR(15),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itfuncionariodependente PRIMARY KEY (cdempresa, cditfuncionariodependente)
);
CREATE INDEX ix_itfuncionariodependente ON itfuncionariodependente (cdempresa, cdfuncionario);

/* An employee's periodic medical examinations, by kind and the day taken. */
CREATE TABLE exameperiodico (
  cdempresa BIGINT NOT NULL,
  cdexameperiodico INTEGER NOT NULL,
  cdfuncionario INTEGER NOT NULL,
  cdtpexameperiodico INTEGER,
  dtrealizada DATE,
  dsobservacao VARCHAR(200),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_exameperiodico PRIMARY KEY (cdempresa, cdexameperiodico)
);
CREATE INDEX ix_exameperiodico ON exameperiodico (cdempresa, cdfuncionario);

/* The functions an employee held, from the first to the last day of each. */
CREATE TABLE itfuncionariofuncao (
  cdempresa BIGINT NOT NULL,
  cditfuncionariofuncao INTEGER NOT NULL,
  cdfuncionario INTEGER NOT NULL,
  cdfuncao INTEGER,
  dtinicial DATE,
  dtfinal DATE,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itfuncionariofuncao PRIMARY KEY (cdempresa, cditfuncionariofuncao)
);
CREATE INDEX ix_itfuncionariofuncao ON itfuncionariofuncao (cdempresa, cdfuncionario);

/* An employee's salaries, each from the day it started. */
CREATE TABLE itfuncionariosalario (
  cdempresa BIGINT NOT NULL,
  cditfuncionariosalario INTEGER NOT NULL,
  cdfuncionario INTEGER NOT NULL,
  dtinicial DATE,
  vlsalario NUMERIC(18,2),
  dsobservacao VARCHAR(200),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itfuncionariosalario PRIMARY KEY (cdempresa, cditfuncionariosalario)
);
CREATE INDEX ix_itfuncionariosalario ON itfuncionariosalario (cdempresa, cdfuncionario);

/* The periods of an employee's fixed-term contracts (trial periods and the like). */
CREATE TABLE periodocontrato (
  cdempresa BIGINT NOT NULL,
  cdperiodocontrato INTEGER NOT NULL,
  cdfuncionario INTEGER NOT NULL,
  dtinicial DATE,
  dtfinal DATE,
  dsobservacao VARCHAR(200),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_periodocontrato PRIMARY KEY (cdempresa, cdperiodocontrato)
);
CREATE INDEX ix_periodocontrato ON periodocontrato (cdempresa, cdfuncionario);

EXECUTE PROCEDURE catalogar_tabela (966, 'atestadomedico', 'Atestado Médico do Funcionário');
EXECUTE PROCEDURE catalogar_tabela (967, 'avisotrabalhado', 'Aviso Trabalhado do Funcionário');
EXECUTE PROCEDURE catalogar_tabela (968, 'contribuicaosindical', 'Contribuição Sindical do Funcionário');
EXECUTE PROCEDURE catalogar_tabela (969, 'funcionariocurso', 'Curso do Funcionário');
EXECUTE PROCEDURE catalogar_tabela (975, 'itfuncionariodependente', 'Dependente do Funcionário');
EXECUTE PROCEDURE catalogar_tabela (976, 'exameperiodico', 'Exame Periódico do Funcionário');
EXECUTE PROCEDURE catalogar_tabela (977, 'itfuncionariofuncao', 'Histórico de Cargo do Funcionário');
EXECUTE PROCEDURE catalogar_tabela (978, 'itfuncionariosalario', 'Histórico de Salário do Funcionário');
EXECUTE PROCEDURE catalogar_tabela (979, 'periodocontrato', 'Período de Contrato do Funcionário');

EXECUTE PROCEDURE catalogar_campo ('dtinicio', 'Dt Início');
EXECUTE PROCEDURE catalogar_campo ('dsobservacao', 'Observação');
EXECUTE PROCEDURE catalogar_campo ('dtcontribuicao', 'Dt Contribuição');
EXECUTE PROCEDURE catalogar_campo ('vlcontribuicao', 'Valor');
EXECUTE PROCEDURE catalogar_campo ('dtrealizada', 'Dt Realização');

/* The kind columns pick the kind by its name in the generic table editor: the
   lookup editor (property 5) over the list of the kind's table (property 7),
   wide enough for the names (property 4). */
EXECUTE PROCEDURE catalogar_campo ('cdtpatestadomedico', 'Tipo Atestado Médico');
EXECUTE PROCEDURE catalogar_campo ('cdtpfuncionariocurso', 'Tipo de Curso');
EXECUTE PROCEDURE catalogar_campo ('cdgrauparentesco', 'Grau Parentesco');
EXECUTE PROCEDURE catalogar_campo ('cdtpexameperiodico', 'Tipo Exame Periódico');
EXECUTE PROCEDURE catalogar_campo ('cdfuncao', 'Função');
INSERT INTO tabelacampopropriedade (cdtabelacampopropriedade, cdtabela, cdcampo, cdpropriedadecampo,
    vlpropriedadecampo)
  SELECT (SELECT COALESCE(MAX(cdtabelacampopropriedade), 0) + 1 FROM tabelacampopropriedade), 966, cdcampo, 5,
    'TcxLookupComboBoxProperties' FROM campo WHERE nmcampo = 'CDTPATESTADOMEDICO';
INSERT INTO tabelacampopropriedade (cdtabelacampopropriedade, cdtabela, cdcampo, cdpropriedadecampo,
    vlpropriedadecampo)
  SELECT (SELECT COALESCE(MAX(cdtabelacampopropriedade), 0) + 1 FROM tabelacampopropriedade), 966, cdcampo, 7,
    '8116' FROM campo WHERE nmcampo = 'CDTPATESTADOMEDICO';
INSERT INTO tabelacampopropriedade (cdtabelacampopropriedade, cdtabela, cdcampo, cdpropriedadecampo,
    vlpropriedadecampo)
  SELECT (SELECT COALESCE(MAX(cdtabelacampopropriedade), 0) + 1 FROM tabelacampopropriedade), 966, cdcampo, 4,
    '160' FROM campo WHERE nmcampo = 'CDTPATESTADOMEDICO';
INSERT INTO tabelacampopropriedade (cdtabelacampopropriedade, cdtabela, cdcampo, cdpropriedadecampo,
    vlpropriedadecampo)
  SELECT (SELECT COALESCE(MAX(cdtabelacampopropriedade), 0) + 1 FROM tabelacampopropriedade), 969, cdcampo, 5,
    'TcxLookupComboBoxProperties' FROM campo WHERE nmcampo = 'CDTPFUNCIONARIOCURSO';
INSERT INTO tabelacampopropriedade (cdtabelacampopropriedade, cdtabela, cdcampo, cdpropriedadecampo,
    vlpropriedadecampo)
  SELECT (SELECT COALESCE(MAX(cdtabelacampopropriedade), 0) + 1 FROM tabelacampopropriedade), 969, cdcampo, 7,
    '8105' FROM campo WHERE nmcampo = 'CDTPFUNCIONARIOCURSO';
INSERT INTO tabelacampopropriedade (cdtabelacampopropriedade, cdtabela, cdcampo, cdpropriedadecampo,
    vlpropriedadecampo)
  SELECT (SELECT COALESCE(MAX(cdtabelacampopropriedade), 0) + 1 FROM tabelacampopropriedade), 969, cdcampo, 4,
    '160' FROM campo WHERE nmcampo = 'CDTPFUNCIONARIOCURSO';
INSERT INTO tabelacampopropriedade (cdtabelacampopropriedade, cdtabela, cdcampo, cdpropriedadecampo,
    vlpropriedadecampo)
  SELECT (SELECT COALESCE(MAX(cdtabelacampopropriedade), 0) + 1 FROM tabelacampopropriedade), 975, cdcampo, 5,
    'TcxLookupComboBoxProperties' FROM campo WHERE nmcampo = 'CDGRAUPARENTESCO';
INSERT INTO tabelacampopropriedade (cdtabelacampopropriedade, cdtabela, cdcampo, cdpropriedadecampo,
    vlpropriedadecampo)
  SELECT (SELECT COALESCE(MAX(cdtabelacampopropriedade), 0) + 1 FROM tabelacampopropriedade), 975, cdcampo, 7,
    '8104' FROM campo WHERE nmcampo = 'CDGRAUPARENTESCO';
INSERT INTO tabelacampopropriedade (cdtabelacampopropriedade, cdtabela, cdcampo, cdpropriedadecampo,
    vlpropriedadecampo)
  SELECT (SELECT COALESCE(MAX(cdtabelacampopropriedade), 0) + 1 FROM tabelacampopropriedade), 975, cdcampo, 4,
    '160' FROM campo WHERE nmcampo = 'CDGRAUPARENTESCO';
INSERT INTO tabelacampopropriedade (cdtabelacampopropriedade, cdtabela, cdcampo, cdpropriedadecampo,
    vlpropriedadecampo)
  SELECT (SELECT COALESCE(MAX(cdtabelacampopropriedade), 0) + 1 FROM tabelacampopropriedade), 976, cdcampo, 5,
    'TcxLookupComboBoxProperties' FROM campo WHERE nmcampo = 'CDTPEXAMEPERIODICO';
INSERT INTO tabelacampopropriedade (cdtabelacampopropriedade, cdtabela, cdcampo, cdpropriedadecampo,
    vlpropriedadecampo)
  SELECT (SELECT COALESCE(MAX(cdtabelacampopropriedade), 0) + 1 FROM tabelacampopropriedade), 976, cdcampo, 7,
    '8126' FROM campo WHERE nmcampo = 'CDTPEXAMEPERIODICO';
INSERT INTO tabelacampopropriedade (cdtabelacampopropriedade, cdtabela, cdcampo, cdpropriedadecampo,
    vlpropriedadecampo)
  SELECT (SELECT COALESCE(MAX(cdtabelacampopropriedade), 0) + 1 FROM tabelacampopropriedade), 976, cdcampo, 4,
    '160' FROM campo WHERE nmcampo = 'CDTPEXAMEPERIODICO';
INSERT INTO tabelacampopropriedade (cdtabelacampopropriedade, cdtabela, cdcampo, cdpropriedadecampo,
    vlpropriedadecampo)
  SELECT (SELECT COALESCE(MAX(cdtabelacampopropriedade), 0) + 1 FROM tabelacampopropriedade), 977, cdcampo, 5,
    'TcxLookupComboBoxProperties' FROM campo WHERE nmcampo = 'CDFUNCAO';
INSERT INTO tabelacampopropriedade (cdtabelacampopropriedade, cdtabela, cdcampo, cdpropriedadecampo,
    vlpropriedadecampo)
  SELECT (SELECT COALESCE(MAX(cdtabelacampopropriedade), 0) + 1 FROM tabelacampopropriedade), 977, cdcampo, 7,
    '8001' FROM campo WHERE nmcampo = 'CDFUNCAO';
INSERT INTO tabelacampopropriedade (cdtabelacampopropriedade, cdtabela, cdcampo, cdpropriedadecampo,
    vlpropriedadecampo)
  SELECT (SELECT COALESCE(MAX(cdtabelacampopropriedade), 0) + 1 FROM tabelacampopropriedade), 977, cdcampo, 4,
    '160' FROM campo WHERE nmcampo = 'CDFUNCAO';
