/* Master data, persons: the employees. So far the code, the name and the cost
   centre an employee works for (its code and level code); the employee
   records add the rest. Runs after 04_masterdata_pessoas.sql. */

CREATE TABLE funcionario (
  cdempresa BIGINT NOT NULL,
  cdfuncionario INTEGER NOT NULL,
  nmfuncionario VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdcntcusto INTEGER,
  nucntcusto VARCHAR(100),
  CONSTRAINT pk_funcionario PRIMARY KEY (cdempresa, cdfuncionario)
);

EXECUTE PROCEDURE catalogar_tabela (960, 'funcionario', 'Funcionário');

EXECUTE PROCEDURE catalogar_campo ('cdfuncionario', 'Funcionário');
EXECUTE PROCEDURE catalogar_campo ('nmfuncionario', 'Funcionário');
