/* The quality checklists of a production order: per kind a header row of
   the order with its item rows, the items made from the kind's questions
   when the header is inserted, and the answers offered. The question and
   answer tables have no company column. */


CREATE TABLE respostaacamento (
  cdrespostaacamento INTEGER NOT NULL,
  nmrespostaacamento VARCHAR(100) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_respostaacamento PRIMARY KEY (cdrespostaacamento)
);

CREATE TABLE respostaatende (
  cdrespostaatende INTEGER NOT NULL,
  nmrespostaatende VARCHAR(100) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_respostaatende PRIMARY KEY (cdrespostaatende)
);

CREATE TABLE opresposta (
  cdopresposta INTEGER NOT NULL,
  nmopresposta VARCHAR(100) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_opresposta PRIMARY KEY (cdopresposta)
);

CREATE TABLE oprespostaf (
  cdoprespostaf INTEGER NOT NULL,
  nmoprespostaf VARCHAR(100) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_oprespostaf PRIMARY KEY (cdoprespostaf)
);

CREATE TABLE tpperguntainspecaoe (
  cdtpperguntainspecaoe INTEGER NOT NULL,
  nmtpperguntainspecaoe VARCHAR(100) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpperguntainspecaoe PRIMARY KEY (cdtpperguntainspecaoe)
);

CREATE TABLE tpperguntainspecaof (
  cdtpperguntainspecaof INTEGER NOT NULL,
  nmtpperguntainspecaof VARCHAR(100) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpperguntainspecaof PRIMARY KEY (cdtpperguntainspecaof)
);

CREATE TABLE perguntaacabamento (
  cdperguntaacabamento INTEGER NOT NULL,
  nmperguntaacabamento VARCHAR(250),
  nusequencia INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_perguntaacabamento PRIMARY KEY (cdperguntaacabamento)
);

CREATE TABLE tpperguntachecklist (
  cdtpperguntachecklist INTEGER NOT NULL,
  nmtpperguntachecklist VARCHAR(250),
  nusequencia INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpperguntachecklist PRIMARY KEY (cdtpperguntachecklist)
);

CREATE TABLE perguntahidraulicat (
  cdperguntahidraulicat INTEGER NOT NULL,
  nmperguntahidraulicat VARCHAR(250),
  nusequencia INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_perguntahidraulicat PRIMARY KEY (cdperguntahidraulicat)
);

CREATE TABLE perguntahidraulicac (
  cdperguntahidraulicac INTEGER NOT NULL,
  nmperguntahidraulicac VARCHAR(250),
  nusequencia INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_perguntahidraulicac PRIMARY KEY (cdperguntahidraulicac)
);

CREATE TABLE tpperguntalleve (
  cdtpperguntalleve INTEGER NOT NULL,
  nmtpperguntalleve VARCHAR(250),
  nusequencia INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpperguntalleve PRIMARY KEY (cdtpperguntalleve)
);

CREATE TABLE tpperguntapiston (
  cdtpperguntapiston INTEGER NOT NULL,
  nmtpperguntapiston VARCHAR(250),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpperguntapiston PRIMARY KEY (cdtpperguntapiston)
);

CREATE TABLE perguntamontagem (
  cdperguntamontagem INTEGER NOT NULL,
  nmperguntamontagem VARCHAR(250),
  nusequencia INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_perguntamontagem PRIMARY KEY (cdperguntamontagem)
);

CREATE TABLE perguntainspecaoe (
  cdperguntainspecaoe INTEGER NOT NULL,
  nmperguntainspecaoe VARCHAR(250),
  nusequencia INTEGER,
  cdtpperguntainspecaoe INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_perguntainspecaoe PRIMARY KEY (cdperguntainspecaoe)
);

CREATE TABLE perguntainspecaof (
  cdperguntainspecaof INTEGER NOT NULL,
  nmperguntainspecaof VARCHAR(250),
  nusequencia INTEGER,
  cdtpperguntainspecaof INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_perguntainspecaof PRIMARY KEY (cdperguntainspecaof)
);

CREATE TABLE opacessorio (
  cdopacessorio INTEGER NOT NULL,
  nmopacessorio VARCHAR(250),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_opacessorio PRIMARY KEY (cdopacessorio)
);

CREATE TABLE opacabamento (
  cdempresa BIGINT NOT NULL,
  cdopacabamento INTEGER NOT NULL,
  cdordproducao INTEGER,
  cdveiculo INTEGER,
  nmopacabamento VARCHAR(100),
  cdfuncionarioservico INTEGER,
  dtinicio DATE,
  hrinicio TIME,
  dttermino DATE,
  hrtermino TIME,
  dtmanutencao DATE,
  cdfuncionariomanutencao INTEGER,
  dtinspecao DATE,
  cdfuncionarioinspecao INTEGER,
  boliberado CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_opacabamento PRIMARY KEY (cdopacabamento)
);
CREATE INDEX ix_opacabamento_ordem ON opacabamento (cdempresa, cdordproducao);

CREATE TABLE opchecklist (
  cdempresa BIGINT NOT NULL,
  cdopchecklist INTEGER NOT NULL,
  cdordproducao INTEGER,
  cdveiculo INTEGER,
  nmopchecklist VARCHAR(100),
  cdmarca INTEGER,
  cdmodelo INTEGER,
  nuplaca VARCHAR(8),
  numarcha VARCHAR(20),
  nuano VARCHAR(20),
  nuserie VARCHAR(20),
  cdfuncionariomarcha INTEGER,
  dtentrada DATE,
  hrentrada TIME,
  cdfuncionarioentrada INTEGER,
  nmresponsavelentrada VARCHAR(100),
  nurgentrada VARCHAR(20),
  dtsaida DATE,
  hrsaida TIME,
  cdfuncionariosaida INTEGER,
  nmresponsavelsaida VARCHAR(100),
  nurgsaida VARCHAR(20),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_opchecklist PRIMARY KEY (cdopchecklist)
);
CREATE INDEX ix_opchecklist_ordem ON opchecklist (cdempresa, cdordproducao);

CREATE TABLE ophidraulica (
  cdempresa BIGINT NOT NULL,
  cdophidraulica INTEGER NOT NULL,
  cdordproducao INTEGER,
  cdveiculo INTEGER,
  nmophidraulica VARCHAR(100),
  nuserie VARCHAR(20),
  cdmarca INTEGER,
  cdmodelo INTEGER,
  dsmct VARCHAR(100),
  dsmot VARCHAR(100),
  dsnst VARCHAR(100),
  dsmcr VARCHAR(100),
  dsmor VARCHAR(100),
  dsnsr VARCHAR(100),
  cdfuncionariot INTEGER,
  dtiniciot DATE,
  hriniciot TIME,
  dtterminot DATE,
  hrterminot TIME,
  dtinspecaot DATE,
  cdfuncionarioti INTEGER,
  boliberadot CHAR(1),
  dtmanutencaot DATE,
  cdfuncionariotm INTEGER,
  cdfuncionarioc INTEGER,
  dtinicioc DATE,
  hrinicioc TIME,
  dtterminoc DATE,
  hrterminoc TIME,
  dtinspecaoc DATE,
  cdfuncionarioci INTEGER,
  boliberadoc CHAR(1),
  dtmanutencaoc DATE,
  cdfuncionariocm INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ophidraulica PRIMARY KEY (cdophidraulica)
);
CREATE INDEX ix_ophidraulica_ordem ON ophidraulica (cdempresa, cdordproducao);

CREATE TABLE oplinhaleve (
  cdempresa BIGINT NOT NULL,
  cdoplinhaleve INTEGER NOT NULL,
  cdordproducao INTEGER,
  cdveiculo INTEGER,
  nmoplinhaleve VARCHAR(100),
  nuregistro VARCHAR(20),
  cdfuncionariohidraulica INTEGER,
  dtiniciohidraulica DATE,
  hriniciohidraulica TIME,
  dtterminohidraulica DATE,
  hrterminohidraulica TIME,
  dtinspecaohidraulica DATE,
  cdfuncionarioinspecaoh INTEGER,
  boliberadoinspecaohidraulica CHAR(1),
  dtmanutencaohidraulica DATE,
  cdfuncionariomanutencaoh INTEGER,
  cdfuncionariomesa INTEGER,
  dtiniciomesa DATE,
  hriniciomesa TIME,
  dtterminomesa DATE,
  hrterminomesa TIME,
  dtinspecaomesa DATE,
  cdfuncionarioinspecaom INTEGER,
  boliberadoinspecaomesa CHAR(1),
  dtmanutencaomesa DATE,
  cdfuncionariomanutencaom INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_oplinhaleve PRIMARY KEY (cdoplinhaleve)
);
CREATE INDEX ix_oplinhaleve_ordem ON oplinhaleve (cdempresa, cdordproducao);

CREATE TABLE opmontagem (
  cdempresa BIGINT NOT NULL,
  cdopmontagem INTEGER NOT NULL,
  cdordproducao INTEGER,
  cdveiculo INTEGER,
  nmopmontagem VARCHAR(100),
  nuregistro VARCHAR(20),
  cdfuncionariosolda INTEGER,
  dtiniciosolda DATE,
  hriniciosolda TIME,
  dtterminosolda DATE,
  hrterminosolda TIME,
  dtinspecaosolda DATE,
  cdfuncionarioinspecaos INTEGER,
  boliberadosolda CHAR(1),
  dtmanutencaosolda DATE,
  cdfuncionariomanutencaos INTEGER,
  cdfuncionariomesa INTEGER,
  dtiniciomesa DATE,
  hriniciomesa TIME,
  dtterminomesa DATE,
  hrterminomesa TIME,
  dtinspecaomesa DATE,
  cdfuncionarioinspecaom INTEGER,
  boliberadomesa CHAR(1),
  dtmanutencaomesa DATE,
  cdfuncionariomanutencaom INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_opmontagem PRIMARY KEY (cdopmontagem)
);
CREATE INDEX ix_opmontagem_ordem ON opmontagem (cdempresa, cdordproducao);

CREATE TABLE opinspecaoe (
  cdempresa BIGINT NOT NULL,
  cdopinspecaoe INTEGER NOT NULL,
  cdordproducao INTEGER,
  cdveiculo INTEGER,
  nmopinspecaoe VARCHAR(100),
  dtentrega DATE,
  cdfuncionario INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_opinspecaoe PRIMARY KEY (cdopinspecaoe)
);
CREATE INDEX ix_opinspecaoe_ordem ON opinspecaoe (cdempresa, cdordproducao);

CREATE TABLE opinspecaof (
  cdempresa BIGINT NOT NULL,
  cdopinspecaof INTEGER NOT NULL,
  cdordproducao INTEGER,
  cdveiculo INTEGER,
  nmopinspecaof VARCHAR(100),
  dtentrega DATE,
  cdfuncionario INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_opinspecaof PRIMARY KEY (cdopinspecaof)
);
CREATE INDEX ix_opinspecaof_ordem ON opinspecaof (cdempresa, cdordproducao);

CREATE TABLE itopacabamento (
  cditopacabamento INTEGER NOT NULL,
  cdopacabamento INTEGER,
  nusequencia INTEGER,
  cdperguntaacabamento INTEGER,
  nmperguntaacabamento VARCHAR(250),
  cdrespostaacamento INTEGER,
  bocofere CHAR(1),
  dtconfere DATE,
  dsobservacao VARCHAR(100),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itopacabamento PRIMARY KEY (cditopacabamento)
);
CREATE INDEX ix_itopacabamento_cab ON itopacabamento (cdopacabamento);

CREATE TABLE itopchecklist (
  cditopchecklist INTEGER NOT NULL,
  cdopchecklist INTEGER,
  nusequencia INTEGER,
  cdtpperguntachecklist INTEGER,
  nmtpperguntachecklist VARCHAR(250),
  dsresposta VARCHAR(100),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itopchecklist PRIMARY KEY (cditopchecklist)
);
CREATE INDEX ix_itopchecklist_cab ON itopchecklist (cdopchecklist);

CREATE TABLE itopchecklistavaria (
  cditopchecklistavaria INTEGER NOT NULL,
  cdopchecklist INTEGER,
  nusequencia INTEGER,
  dsresposta VARCHAR(200),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itopchecklistavaria PRIMARY KEY (cditopchecklistavaria)
);
CREATE INDEX ix_itopchecklistavaria_cab ON itopchecklistavaria (cdopchecklist);

CREATE TABLE itophidraulicat (
  cditophidraulicat INTEGER NOT NULL,
  cdophidraulica INTEGER,
  nusequencia INTEGER,
  cdperguntahidraulicat INTEGER,
  nmperguntahidraulicat VARCHAR(250),
  cdrespostaacamento INTEGER,
  boconfere CHAR(1),
  dtconfere DATE,
  dsobservacao VARCHAR(100),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itophidraulicat PRIMARY KEY (cditophidraulicat)
);
CREATE INDEX ix_itophidraulicat_cab ON itophidraulicat (cdophidraulica);

CREATE TABLE itophidraulicac (
  cditophidraulicac INTEGER NOT NULL,
  cdophidraulica INTEGER,
  nusequencia INTEGER,
  cdperguntahidraulicac INTEGER,
  nmperguntahidraulicac VARCHAR(250),
  cdrespostaacamento INTEGER,
  boconfere CHAR(1),
  dtconfere DATE,
  dsobservacao VARCHAR(100),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itophidraulicac PRIMARY KEY (cditophidraulicac)
);
CREATE INDEX ix_itophidraulicac_cab ON itophidraulicac (cdophidraulica);

CREATE TABLE itoplinhaleve (
  cditoplinhaleve INTEGER NOT NULL,
  cdoplinhaleve INTEGER,
  nusequencia INTEGER,
  cdtpperguntalleve INTEGER,
  nmtpperguntalleve VARCHAR(250),
  cdrespostaatende INTEGER,
  boconfere CHAR(1),
  dtconfere DATE,
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itoplinhaleve PRIMARY KEY (cditoplinhaleve)
);
CREATE INDEX ix_itoplinhaleve_cab ON itoplinhaleve (cdoplinhaleve);

CREATE TABLE itoplinhaleve1 (
  cditoplinhaleve1 INTEGER NOT NULL,
  cdoplinhaleve INTEGER,
  nusequencia INTEGER,
  cdtpperguntalleve INTEGER,
  nmtpperguntalleve VARCHAR(250),
  cdrespostaatende INTEGER,
  boconfere CHAR(1),
  dtconfere DATE,
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itoplinhaleve1 PRIMARY KEY (cditoplinhaleve1)
);
CREATE INDEX ix_itoplinhaleve1_cab ON itoplinhaleve1 (cdoplinhaleve);

CREATE TABLE itoplinhalevepiston (
  cditoplinhalevepiston INTEGER NOT NULL,
  cdoplinhaleve INTEGER,
  cdtpperguntapiston INTEGER,
  nmtpperguntapiston VARCHAR(250),
  boniwaf CHAR(1),
  bomaqhidrau CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itoplinhalevepiston PRIMARY KEY (cditoplinhalevepiston)
);
CREATE INDEX ix_itoplinhalevepiston_cab ON itoplinhalevepiston (cdoplinhaleve);

CREATE TABLE itopmontagem (
  cditopmontagem INTEGER NOT NULL,
  cdopmontagem INTEGER,
  nusequencia INTEGER,
  cdperguntamontagem INTEGER,
  nmperguntamontagem VARCHAR(250),
  cdrespostaatende INTEGER,
  boconfere CHAR(1),
  dtconfere DATE,
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itopmontagem PRIMARY KEY (cditopmontagem)
);
CREATE INDEX ix_itopmontagem_cab ON itopmontagem (cdopmontagem);

CREATE TABLE itopmontagem1 (
  cditopmontagem1 INTEGER NOT NULL,
  cdopmontagem INTEGER,
  nusequencia INTEGER,
  cdperguntamontagem INTEGER,
  nmperguntamontagem VARCHAR(250),
  cdrespostaatende INTEGER,
  boconfere CHAR(1),
  dtconfere DATE,
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itopmontagem1 PRIMARY KEY (cditopmontagem1)
);
CREATE INDEX ix_itopmontagem1_cab ON itopmontagem1 (cdopmontagem);

CREATE TABLE itopinspecaoe (
  cditopinspecaoe INTEGER NOT NULL,
  cdopinspecaoe INTEGER,
  nusequencia INTEGER,
  cdperguntainspecaoe INTEGER,
  nmperguntainspecaoe VARCHAR(250),
  nmtpperguntainspecaoe VARCHAR(100),
  cdopresposta INTEGER,
  dsobservacao VARCHAR(200),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itopinspecaoe PRIMARY KEY (cditopinspecaoe)
);
CREATE INDEX ix_itopinspecaoe_cab ON itopinspecaoe (cdopinspecaoe);

CREATE TABLE itopinspecaof (
  cditopinspecaof INTEGER NOT NULL,
  cdopinspecaof INTEGER,
  nusequencia INTEGER,
  cdperguntainspecaof INTEGER,
  nmperguntainspecaof VARCHAR(250),
  nmtpperguntainspecaof VARCHAR(100),
  cdoprespostaf INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itopinspecaof PRIMARY KEY (cditopinspecaof)
);
CREATE INDEX ix_itopinspecaof_cab ON itopinspecaof (cdopinspecaof);

CREATE TABLE opinspecaofacessorio (
  cdopinspecaofacessorio INTEGER NOT NULL,
  cdopinspecaof INTEGER,
  cdopacessorio INTEGER,
  nmopacessorio VARCHAR(250),
  dsresposta VARCHAR(100),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_opinspecaofacessorio PRIMARY KEY (cdopinspecaofacessorio)
);
CREATE INDEX ix_opinspecaofacessorio_cab ON opinspecaofacessorio (cdopinspecaof);

CREATE TABLE opinspecaofavaria (
  cdopinspecaofavaria INTEGER NOT NULL,
  cdopinspecaof INTEGER,
  nusequencia INTEGER,
  dsresposta VARCHAR(200),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_opinspecaofavaria PRIMARY KEY (cdopinspecaofavaria)
);
CREATE INDEX ix_opinspecaofavaria_cab ON opinspecaofavaria (cdopinspecaof);

EXECUTE PROCEDURE catalogar_tabela (3703, 'respostaacamento', 'Resposta Acabamento');

EXECUTE PROCEDURE catalogar_tabela (3704, 'respostaatende', 'Resposta Atende');

EXECUTE PROCEDURE catalogar_tabela (3705, 'opresposta', 'Resposta Inspeção Entrada');

EXECUTE PROCEDURE catalogar_tabela (3706, 'oprespostaf', 'Resposta Inspeção Final');

EXECUTE PROCEDURE catalogar_tabela (3707, 'tpperguntainspecaoe', 'Tipo Pergunta Inspeção Entrada');

EXECUTE PROCEDURE catalogar_tabela (3708, 'tpperguntainspecaof', 'Tipo Pergunta Inspeção Final');

EXECUTE PROCEDURE catalogar_tabela (3709, 'perguntaacabamento', 'Pergunta Acabamento');

EXECUTE PROCEDURE catalogar_tabela (3710, 'tpperguntachecklist', 'Pergunta Check List');

EXECUTE PROCEDURE catalogar_tabela (3711, 'perguntahidraulicat', 'Pergunta Tomada de Força e Bomba');

EXECUTE PROCEDURE catalogar_tabela (3712, 'perguntahidraulicac', 'Pergunta Comando e Mangueiras');

EXECUTE PROCEDURE catalogar_tabela (3713, 'tpperguntalleve', 'Pergunta Linha Leve');

EXECUTE PROCEDURE catalogar_tabela (3714, 'tpperguntapiston', 'Pergunta Pistons');

EXECUTE PROCEDURE catalogar_tabela (3715, 'perguntamontagem', 'Pergunta Montagem');

EXECUTE PROCEDURE catalogar_tabela (3716, 'perguntainspecaoe', 'Pergunta Inspeção Entrada');

EXECUTE PROCEDURE catalogar_tabela (3717, 'perguntainspecaof', 'Pergunta Inspeção Final');

EXECUTE PROCEDURE catalogar_tabela (3718, 'opacessorio', 'Acessório');

EXECUTE PROCEDURE catalogar_tabela (3719, 'opacabamento', 'Acabamento');

EXECUTE PROCEDURE catalogar_tabela (3720, 'opchecklist', 'Check List');

EXECUTE PROCEDURE catalogar_tabela (3721, 'ophidraulica', 'Check List Hidráulica');

EXECUTE PROCEDURE catalogar_tabela (3722, 'oplinhaleve', 'Linha Leve');

EXECUTE PROCEDURE catalogar_tabela (3723, 'opmontagem', 'Montagem');

EXECUTE PROCEDURE catalogar_tabela (3724, 'opinspecaoe', 'Inspeção Entrada');

EXECUTE PROCEDURE catalogar_tabela (3725, 'opinspecaof', 'Inspeção Final');

EXECUTE PROCEDURE catalogar_tabela (3726, 'itopacabamento', 'Item Acabamento');

EXECUTE PROCEDURE catalogar_tabela (3727, 'itopchecklist', 'Item Check List');

EXECUTE PROCEDURE catalogar_tabela (3728, 'itopchecklistavaria', 'Avaria Check List');

EXECUTE PROCEDURE catalogar_tabela (3729, 'itophidraulicat', 'Tomada de Força e Bomba');

EXECUTE PROCEDURE catalogar_tabela (3730, 'itophidraulicac', 'Comando e Mangueiras');

EXECUTE PROCEDURE catalogar_tabela (3731, 'itoplinhaleve', 'Montagem Hidraúlica');

EXECUTE PROCEDURE catalogar_tabela (3732, 'itoplinhaleve1', 'Montagem Mesa Linha Leve');

EXECUTE PROCEDURE catalogar_tabela (3733, 'itoplinhalevepiston', 'Pistons');

EXECUTE PROCEDURE catalogar_tabela (3734, 'itopmontagem', 'Solda');

EXECUTE PROCEDURE catalogar_tabela (3735, 'itopmontagem1', 'Montagem Mesa');

EXECUTE PROCEDURE catalogar_tabela (3736, 'itopinspecaoe', 'Item Inspeção Entrada');

EXECUTE PROCEDURE catalogar_tabela (3737, 'itopinspecaof', 'Item Inspeção Final');

EXECUTE PROCEDURE catalogar_tabela (3738, 'opinspecaofacessorio', 'Acessórios Inspeção Final');

EXECUTE PROCEDURE catalogar_tabela (3739, 'opinspecaofavaria', 'Avaria Inspeção Final');
