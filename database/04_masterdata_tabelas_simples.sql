/* The small tables the main window's Tabelas menu keeps and other records
   point to by their code: a code and a name within the company, with the audit
   columns, kept in the generic table form. */

CREATE TABLE certificacao (
  cdempresa BIGINT NOT NULL,
  cdcertificacao INTEGER NOT NULL,
  nmcertificacao VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_certificacao PRIMARY KEY (cdempresa, cdcertificacao)
);

CREATE TABLE clpedidomaterial (
  cdempresa BIGINT NOT NULL,
  cdclpedidomaterial INTEGER NOT NULL,
  nmclpedidomaterial VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_clpedidomaterial PRIMARY KEY (cdempresa, cdclpedidomaterial)
);

CREATE TABLE dureza (
  cdempresa BIGINT NOT NULL,
  cddureza INTEGER NOT NULL,
  nmdureza VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_dureza PRIMARY KEY (cdempresa, cddureza)
);

CREATE TABLE finalidadeordcompra (
  cdempresa BIGINT NOT NULL,
  cdfinalidadeordcompra INTEGER NOT NULL,
  nmfinalidadeordcompra VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_finalidadeordcompra PRIMARY KEY (cdempresa, cdfinalidadeordcompra)
);

CREATE TABLE grauparentesco (
  cdempresa BIGINT NOT NULL,
  cdgrauparentesco INTEGER NOT NULL,
  nmgrauparentesco VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_grauparentesco PRIMARY KEY (cdempresa, cdgrauparentesco)
);

CREATE TABLE tpfuncionariocurso (
  cdempresa BIGINT NOT NULL,
  cdtpfuncionariocurso INTEGER NOT NULL,
  nmtpfuncionariocurso VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpfuncionariocurso PRIMARY KEY (cdempresa, cdtpfuncionariocurso)
);

CREATE TABLE condentrega (
  cdempresa BIGINT NOT NULL,
  cdcondentrega INTEGER NOT NULL,
  nmcondentrega VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_condentrega PRIMARY KEY (cdempresa, cdcondentrega)
);

CREATE TABLE pintura (
  cdempresa BIGINT NOT NULL,
  cdpintura INTEGER NOT NULL,
  nmpintura VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_pintura PRIMARY KEY (cdempresa, cdpintura)
);

CREATE TABLE servico (
  cdempresa BIGINT NOT NULL,
  cdservico INTEGER NOT NULL,
  nmservico VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_servico PRIMARY KEY (cdempresa, cdservico)
);

CREATE TABLE orgaoemissaocnh (
  cdempresa BIGINT NOT NULL,
  cdorgaoemissaocnh INTEGER NOT NULL,
  nmorgaoemissaocnh VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_orgaoemissaocnh PRIMARY KEY (cdempresa, cdorgaoemissaocnh)
);

CREATE TABLE tpsensor (
  cdempresa BIGINT NOT NULL,
  cdtpsensor INTEGER NOT NULL,
  nmtpsensor VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpsensor PRIMARY KEY (cdempresa, cdtpsensor)
);

CREATE TABLE redesocial (
  cdempresa BIGINT NOT NULL,
  cdredesocial INTEGER NOT NULL,
  nmredesocial VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_redesocial PRIMARY KEY (cdempresa, cdredesocial)
);

CREATE TABLE regiaoaplicacao (
  cdempresa BIGINT NOT NULL,
  cdregiaoaplicacao INTEGER NOT NULL,
  nmregiaoaplicacao VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_regiaoaplicacao PRIMARY KEY (cdempresa, cdregiaoaplicacao)
);

CREATE TABLE stembarque (
  cdempresa BIGINT NOT NULL,
  cdstembarque INTEGER NOT NULL,
  nmstembarque VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_stembarque PRIMARY KEY (cdempresa, cdstembarque)
);

CREATE TABLE stgarantia (
  cdempresa BIGINT NOT NULL,
  cdstgarantia INTEGER NOT NULL,
  nmstgarantia VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_stgarantia PRIMARY KEY (cdempresa, cdstgarantia)
);

CREATE TABLE stprojeto (
  cdempresa BIGINT NOT NULL,
  cdstprojeto INTEGER NOT NULL,
  nmstprojeto VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_stprojeto PRIMARY KEY (cdempresa, cdstprojeto)
);

CREATE TABLE tpatestadomedico (
  cdempresa BIGINT NOT NULL,
  cdtpatestadomedico INTEGER NOT NULL,
  nmtpatestadomedico VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpatestadomedico PRIMARY KEY (cdempresa, cdtpatestadomedico)
);

CREATE TABLE tpbancohoras (
  cdempresa BIGINT NOT NULL,
  cdtpbancohoras INTEGER NOT NULL,
  nmtpbancohoras VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpbancohoras PRIMARY KEY (cdempresa, cdtpbancohoras)
);

CREATE TABLE tpcombustivel (
  cdempresa BIGINT NOT NULL,
  cdtpcombustivel INTEGER NOT NULL,
  nmtpcombustivel VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpcombustivel PRIMARY KEY (cdempresa, cdtpcombustivel)
);

CREATE TABLE tpcomissaoproduto (
  cdempresa BIGINT NOT NULL,
  cdtpcomissaoproduto INTEGER NOT NULL,
  nmtpcomissaoproduto VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpcomissaoproduto PRIMARY KEY (cdempresa, cdtpcomissaoproduto)
);

CREATE TABLE tpcomissaorepresentante (
  cdempresa BIGINT NOT NULL,
  cdtpcomissaorepresentante INTEGER NOT NULL,
  nmtpcomissaorepresentante VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpcomissaorepresentante PRIMARY KEY (cdempresa, cdtpcomissaorepresentante)
);

CREATE TABLE tpcondentrega (
  cdempresa BIGINT NOT NULL,
  cdtpcondentrega INTEGER NOT NULL,
  nmtpcondentrega VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpcondentrega PRIMARY KEY (cdempresa, cdtpcondentrega)
);

CREATE TABLE tpconvenio (
  cdempresa BIGINT NOT NULL,
  cdtpconvenio INTEGER NOT NULL,
  nmtpconvenio VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpconvenio PRIMARY KEY (cdempresa, cdtpconvenio)
);

CREATE TABLE tpentrega (
  cdempresa BIGINT NOT NULL,
  cdtpentrega INTEGER NOT NULL,
  nmtpentrega VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpentrega PRIMARY KEY (cdempresa, cdtpentrega)
);

CREATE TABLE tpespecie (
  cdempresa BIGINT NOT NULL,
  cdtpespecie INTEGER NOT NULL,
  nmtpespecie VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpespecie PRIMARY KEY (cdempresa, cdtpespecie)
);

CREATE TABLE tpitordcompraestado (
  cdempresa BIGINT NOT NULL,
  cdtpitordcompraestado INTEGER NOT NULL,
  nmtpitordcompraestado VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpitordcompraestado PRIMARY KEY (cdempresa, cdtpitordcompraestado)
);

CREATE TABLE tpexameperiodico (
  cdempresa BIGINT NOT NULL,
  cdtpexameperiodico INTEGER NOT NULL,
  nmtpexameperiodico VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpexameperiodico PRIMARY KEY (cdempresa, cdtpexameperiodico)
);

CREATE TABLE tpfornecedor (
  cdempresa BIGINT NOT NULL,
  cdtpfornecedor INTEGER NOT NULL,
  nmtpfornecedor VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpfornecedor PRIMARY KEY (cdempresa, cdtpfornecedor)
);

CREATE TABLE tpfornecimento (
  cdempresa BIGINT NOT NULL,
  cdtpfornecimento INTEGER NOT NULL,
  nmtpfornecimento VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpfornecimento PRIMARY KEY (cdempresa, cdtpfornecimento)
);

CREATE TABLE tpitordproducaolote (
  cdempresa BIGINT NOT NULL,
  cdtpitordproducaolote INTEGER NOT NULL,
  nmtpitordproducaolote VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpitordproducaolote PRIMARY KEY (cdempresa, cdtpitordproducaolote)
);

CREATE TABLE tpveicmanut (
  cdempresa BIGINT NOT NULL,
  cdtpveicmanut INTEGER NOT NULL,
  nmtpveicmanut VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpveicmanut PRIMARY KEY (cdempresa, cdtpveicmanut)
);

CREATE TABLE tpaprovacaocotacao (
  cdempresa BIGINT NOT NULL,
  cdtpaprovacaocotacao INTEGER NOT NULL,
  nmtpaprovacaocotacao VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpaprovacaocotacao PRIMARY KEY (cdempresa, cdtpaprovacaocotacao)
);

CREATE TABLE tpmotivorevisao (
  cdempresa BIGINT NOT NULL,
  cdtpmotivorevisao INTEGER NOT NULL,
  nmtpmotivorevisao VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpmotivorevisao PRIMARY KEY (cdempresa, cdtpmotivorevisao)
);

CREATE TABLE orcamentoatravesde (
  cdempresa BIGINT NOT NULL,
  cdorcamentoatravesde INTEGER NOT NULL,
  nmorcamentoatravesde VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_orcamentoatravesde PRIMARY KEY (cdempresa, cdorcamentoatravesde)
);

CREATE TABLE tpordproducaoinspecao (
  cdempresa BIGINT NOT NULL,
  cdtpordproducaoinspecao INTEGER NOT NULL,
  nmtpordproducaoinspecao VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpordproducaoinspecao PRIMARY KEY (cdempresa, cdtpordproducaoinspecao)
);

CREATE TABLE tpparada (
  cdempresa BIGINT NOT NULL,
  cdtpparada INTEGER NOT NULL,
  nmtpparada VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpparada PRIMARY KEY (cdempresa, cdtpparada)
);

CREATE TABLE tpprojeto (
  cdempresa BIGINT NOT NULL,
  cdtpprojeto INTEGER NOT NULL,
  nmtpprojeto VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpprojeto PRIMARY KEY (cdempresa, cdtpprojeto)
);

CREATE TABLE tpprojeto1 (
  cdempresa BIGINT NOT NULL,
  cdtpprojeto1 INTEGER NOT NULL,
  nmtpprojeto1 VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpprojeto1 PRIMARY KEY (cdempresa, cdtpprojeto1)
);

CREATE TABLE tprepresentante (
  cdempresa BIGINT NOT NULL,
  cdtprepresentante INTEGER NOT NULL,
  nmtprepresentante VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tprepresentante PRIMARY KEY (cdempresa, cdtprepresentante)
);

CREATE TABLE tprevisaocomercial (
  cdempresa BIGINT NOT NULL,
  cdtprevisaocomercial INTEGER NOT NULL,
  nmtprevisaocomercial VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tprevisaocomercial PRIMARY KEY (cdempresa, cdtprevisaocomercial)
);

CREATE TABLE tprisco (
  cdempresa BIGINT NOT NULL,
  cdtprisco INTEGER NOT NULL,
  nmtprisco VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tprisco PRIMARY KEY (cdempresa, cdtprisco)
);

CREATE TABLE tpservico (
  cdempresa BIGINT NOT NULL,
  cdtpservico INTEGER NOT NULL,
  nmtpservico VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpservico PRIMARY KEY (cdempresa, cdtpservico)
);

EXECUTE PROCEDURE catalogar_tabela (8100, 'certificacao', 'Certificação');
EXECUTE PROCEDURE catalogar_tabela (8101, 'clpedidomaterial', 'Classificação da Cotação');
EXECUTE PROCEDURE catalogar_tabela (8102, 'dureza', 'Dureza');
EXECUTE PROCEDURE catalogar_tabela (8103, 'finalidadeordcompra', 'Finalidade da Ordem de Compra');
EXECUTE PROCEDURE catalogar_tabela (8104, 'grauparentesco', 'Grau de Parentesco');
EXECUTE PROCEDURE catalogar_tabela (8105, 'tpfuncionariocurso', 'Tipo de Curso');
EXECUTE PROCEDURE catalogar_tabela (8106, 'condentrega', 'Condição de Entrega');
EXECUTE PROCEDURE catalogar_tabela (8107, 'pintura', 'Pintura');
EXECUTE PROCEDURE catalogar_tabela (8108, 'servico', 'Serviço');
EXECUTE PROCEDURE catalogar_tabela (8109, 'orgaoemissaocnh', 'Órgão Emissor da CNH');
EXECUTE PROCEDURE catalogar_tabela (8110, 'tpsensor', 'Tipo de Sensor');
EXECUTE PROCEDURE catalogar_tabela (8111, 'redesocial', 'Rede Social');
EXECUTE PROCEDURE catalogar_tabela (8112, 'regiaoaplicacao', 'Região de Aplicação');
EXECUTE PROCEDURE catalogar_tabela (8113, 'stembarque', 'Status do Embarque');
EXECUTE PROCEDURE catalogar_tabela (8114, 'stgarantia', 'Status da Garantia');
EXECUTE PROCEDURE catalogar_tabela (8115, 'stprojeto', 'Status do Projeto');
EXECUTE PROCEDURE catalogar_tabela (8116, 'tpatestadomedico', 'Tipo de Atestado Médico');
EXECUTE PROCEDURE catalogar_tabela (8117, 'tpbancohoras', 'Tipo de Banco de Horas');
EXECUTE PROCEDURE catalogar_tabela (8118, 'tpcombustivel', 'Tipo de Combustível');
EXECUTE PROCEDURE catalogar_tabela (8119, 'tpcomissaoproduto', 'Tipo de Comissão do Produto');
EXECUTE PROCEDURE catalogar_tabela (8120, 'tpcomissaorepresentante', 'Tipo de Comissão do Representante');
EXECUTE PROCEDURE catalogar_tabela (8121, 'tpcondentrega', 'Tipo de Condição de Entrega');
EXECUTE PROCEDURE catalogar_tabela (8122, 'tpconvenio', 'Tipo de Convênio');
EXECUTE PROCEDURE catalogar_tabela (8123, 'tpentrega', 'Tipo de Entrega');
EXECUTE PROCEDURE catalogar_tabela (8124, 'tpespecie', 'Espécie');
EXECUTE PROCEDURE catalogar_tabela (8125, 'tpitordcompraestado', 'Estado do Item da Ordem de Compra');
EXECUTE PROCEDURE catalogar_tabela (8126, 'tpexameperiodico', 'Tipo de Exame Periódico');
EXECUTE PROCEDURE catalogar_tabela (8127, 'tpfornecedor', 'Tipo de Fornecedor');
EXECUTE PROCEDURE catalogar_tabela (8128, 'tpfornecimento', 'Tipo de Fornecimento');
EXECUTE PROCEDURE catalogar_tabela (8129, 'tpitordproducaolote', 'Tipo de Lote de Produção');
EXECUTE PROCEDURE catalogar_tabela (8130, 'tpveicmanut', 'Tipo de Manutenção de Veículo');
EXECUTE PROCEDURE catalogar_tabela (8131, 'tpaprovacaocotacao', 'Motivo de Aprovação da Cotação');
EXECUTE PROCEDURE catalogar_tabela (8132, 'tpmotivorevisao', 'Tipo de Motivo de Revisão');
EXECUTE PROCEDURE catalogar_tabela (8133, 'orcamentoatravesde', 'Orçamento - Através de');
EXECUTE PROCEDURE catalogar_tabela (8134, 'tpordproducaoinspecao', 'Tipo de Inspeção da Ordem de Produção');
EXECUTE PROCEDURE catalogar_tabela (8135, 'tpparada', 'Tipo de Parada');
EXECUTE PROCEDURE catalogar_tabela (8136, 'tpprojeto', 'Tipo de Projeto');
EXECUTE PROCEDURE catalogar_tabela (8137, 'tpprojeto1', 'Tipo de Projeto 1');
EXECUTE PROCEDURE catalogar_tabela (8138, 'tprepresentante', 'Tipo de Representante');
EXECUTE PROCEDURE catalogar_tabela (8139, 'tprevisaocomercial', 'Tipo de Revisão Comercial');
EXECUTE PROCEDURE catalogar_tabela (8140, 'tprisco', 'Tipo de Risco');
EXECUTE PROCEDURE catalogar_tabela (8141, 'tpservico', 'Tipo de Serviço');

EXECUTE PROCEDURE catalogar_campo ('cdcertificacao', 'Certificação');
EXECUTE PROCEDURE catalogar_campo ('nmcertificacao', 'Certificação');
EXECUTE PROCEDURE catalogar_campo ('cdclpedidomaterial', 'Classificação Cotação');
EXECUTE PROCEDURE catalogar_campo ('nmclpedidomaterial', 'Classificação Cotação');
EXECUTE PROCEDURE catalogar_campo ('cddureza', 'Dureza');
EXECUTE PROCEDURE catalogar_campo ('nmdureza', 'Dureza');
EXECUTE PROCEDURE catalogar_campo ('cdfinalidadeordcompra', 'Finalidade');
EXECUTE PROCEDURE catalogar_campo ('nmfinalidadeordcompra', 'Finalidade');
EXECUTE PROCEDURE catalogar_campo ('cdgrauparentesco', 'Grau Parentesco');
EXECUTE PROCEDURE catalogar_campo ('nmgrauparentesco', 'Grau Parentesco');
EXECUTE PROCEDURE catalogar_campo ('cdtpfuncionariocurso', 'Tipo de Curso');
EXECUTE PROCEDURE catalogar_campo ('nmtpfuncionariocurso', 'Tipo de Curso');
EXECUTE PROCEDURE catalogar_campo ('cdcondentrega', 'Condição Entrega');
EXECUTE PROCEDURE catalogar_campo ('nmcondentrega', 'Condição Entrega');
EXECUTE PROCEDURE catalogar_campo ('cdpintura', 'Pintura');
EXECUTE PROCEDURE catalogar_campo ('nmpintura', 'Pintura');
EXECUTE PROCEDURE catalogar_campo ('cdservico', 'Serviço');
EXECUTE PROCEDURE catalogar_campo ('nmservico', 'Serviço');
EXECUTE PROCEDURE catalogar_campo ('cdorgaoemissaocnh', 'Órgão Emissor CNH');
EXECUTE PROCEDURE catalogar_campo ('nmorgaoemissaocnh', 'Órgão Emissor CNH');
EXECUTE PROCEDURE catalogar_campo ('cdtpsensor', 'Tipo Sensor');
EXECUTE PROCEDURE catalogar_campo ('nmtpsensor', 'Tipo Sensor');
EXECUTE PROCEDURE catalogar_campo ('cdredesocial', 'Rede Social');
EXECUTE PROCEDURE catalogar_campo ('nmredesocial', 'Rede Social');
EXECUTE PROCEDURE catalogar_campo ('cdregiaoaplicacao', 'Região Aplicação');
EXECUTE PROCEDURE catalogar_campo ('nmregiaoaplicacao', 'Região Aplicação');
EXECUTE PROCEDURE catalogar_campo ('cdstembarque', 'Status Embarque');
EXECUTE PROCEDURE catalogar_campo ('nmstembarque', 'Status Embarque');
EXECUTE PROCEDURE catalogar_campo ('cdstgarantia', 'Status Garantia');
EXECUTE PROCEDURE catalogar_campo ('nmstgarantia', 'Status Garantia');
EXECUTE PROCEDURE catalogar_campo ('cdstprojeto', 'Status Projeto');
EXECUTE PROCEDURE catalogar_campo ('nmstprojeto', 'Status Projeto');
EXECUTE PROCEDURE catalogar_campo ('cdtpatestadomedico', 'Tipo Atestado Médico');
EXECUTE PROCEDURE catalogar_campo ('nmtpatestadomedico', 'Tipo Atestado Médico');
EXECUTE PROCEDURE catalogar_campo ('cdtpbancohoras', 'Tipo Banco Horas');
EXECUTE PROCEDURE catalogar_campo ('nmtpbancohoras', 'Tipo Banco Horas');
EXECUTE PROCEDURE catalogar_campo ('cdtpcombustivel', 'Combustível');
EXECUTE PROCEDURE catalogar_campo ('nmtpcombustivel', 'Combustível');
EXECUTE PROCEDURE catalogar_campo ('cdtpcomissaoproduto', 'Comissão Produto');
EXECUTE PROCEDURE catalogar_campo ('nmtpcomissaoproduto', 'Comissão Produto');
EXECUTE PROCEDURE catalogar_campo ('cdtpcomissaorepresentante', 'Comissão Representante');
EXECUTE PROCEDURE catalogar_campo ('nmtpcomissaorepresentante', 'Comissão Representante');
EXECUTE PROCEDURE catalogar_campo ('cdtpcondentrega', 'Tipo Condição Entrega');
EXECUTE PROCEDURE catalogar_campo ('nmtpcondentrega', 'Tipo Condição Entrega');
EXECUTE PROCEDURE catalogar_campo ('cdtpentrega', 'Tipo Entrega');
EXECUTE PROCEDURE catalogar_campo ('nmtpentrega', 'Tipo Entrega');
EXECUTE PROCEDURE catalogar_campo ('cdtpespecie', 'Espécie');
EXECUTE PROCEDURE catalogar_campo ('nmtpespecie', 'Espécie');
EXECUTE PROCEDURE catalogar_campo ('cdtpitordcompraestado', 'Estado Mel');
EXECUTE PROCEDURE catalogar_campo ('nmtpitordcompraestado', 'Estado Mel');
EXECUTE PROCEDURE catalogar_campo ('cdtpexameperiodico', 'Tipo Exame Periódico');
EXECUTE PROCEDURE catalogar_campo ('nmtpexameperiodico', 'Tipo Exame Periódico');
EXECUTE PROCEDURE catalogar_campo ('cdtpfornecedor', 'Tipo Fornecedor');
EXECUTE PROCEDURE catalogar_campo ('nmtpfornecedor', 'Tipo Fornecedor');
EXECUTE PROCEDURE catalogar_campo ('cdtpfornecimento', 'Tp Fornecimento');
EXECUTE PROCEDURE catalogar_campo ('nmtpfornecimento', 'Tp Fornecimento');
EXECUTE PROCEDURE catalogar_campo ('cdtpitordproducaolote', 'Tipo Lote Produção');
EXECUTE PROCEDURE catalogar_campo ('nmtpitordproducaolote', 'Tipo Lote Produção');
EXECUTE PROCEDURE catalogar_campo ('cdtpveicmanut', 'Tipo Manutenção');
EXECUTE PROCEDURE catalogar_campo ('nmtpveicmanut', 'Tipo Manutenção');
EXECUTE PROCEDURE catalogar_campo ('cdtpmotivorevisao', 'Tipo Motivo Revisão');
EXECUTE PROCEDURE catalogar_campo ('nmtpmotivorevisao', 'Tipo Motivo Revisão');
EXECUTE PROCEDURE catalogar_campo ('cdorcamentoatravesde', 'Contato através de');
EXECUTE PROCEDURE catalogar_campo ('nmorcamentoatravesde', 'Contato através de');
EXECUTE PROCEDURE catalogar_campo ('cdtpordproducaoinspecao', 'Tipo Inspeção');
EXECUTE PROCEDURE catalogar_campo ('nmtpordproducaoinspecao', 'Tipo Inspeção');
EXECUTE PROCEDURE catalogar_campo ('cdtpparada', 'Tipo Parada');
EXECUTE PROCEDURE catalogar_campo ('nmtpparada', 'Tipo Parada');
EXECUTE PROCEDURE catalogar_campo ('cdtpprojeto', 'Tipo Projeto');
EXECUTE PROCEDURE catalogar_campo ('nmtpprojeto', 'Tipo Projeto');
EXECUTE PROCEDURE catalogar_campo ('cdtpprojeto1', 'Tipo Projeto 1');
EXECUTE PROCEDURE catalogar_campo ('nmtpprojeto1', 'Tipo Projeto 1');
EXECUTE PROCEDURE catalogar_campo ('cdtprepresentante', 'Tipo Representante');
EXECUTE PROCEDURE catalogar_campo ('nmtprepresentante', 'Tipo Representante');
EXECUTE PROCEDURE catalogar_campo ('cdtprevisaocomercial', 'Tipo Revisão');
EXECUTE PROCEDURE catalogar_campo ('nmtprevisaocomercial', 'Tipo Revisão');
EXECUTE PROCEDURE catalogar_campo ('cdtprisco', 'Tipo Risco');
EXECUTE PROCEDURE catalogar_campo ('nmtprisco', 'Tipo Risco');
EXECUTE PROCEDURE catalogar_campo ('cdtpservico', 'Tipo Serviço');
EXECUTE PROCEDURE catalogar_campo ('nmtpservico', 'Tipo Serviço');
EXECUTE PROCEDURE catalogar_campo ('nmtpconvenio', 'Convênio');
EXECUTE PROCEDURE catalogar_campo ('nmtpaprovacaocotacao', 'Motivo Aprovação');
