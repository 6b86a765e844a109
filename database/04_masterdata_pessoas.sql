/* Master data, persons: customers with their detail tables, statuses and types,
   the partners of a customer; suppliers; carriers with their details, vouchers
   and vehicles; sales representatives; brands, models, equipment types and the
   equipment codes; the code tables of the road-modal vehicle classification of
   the transport documents. Runs after 04_masterdata.sql. References to the
   reference tables of the company half (uf, municipio, pais, condpagto, banco ...)
   carry no constraint here. */

CREATE TABLE cliente (
  cdempresa BIGINT NOT NULL,
  cdcliente BIGINT NOT NULL,
  nmcliente VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdstcliente INTEGER,
  cdtpcliente INTEGER,
  cdtpclientecompra INTEGER,
  cdtpclientemensalidade INTEGER,
  cdrmatividade INTEGER,
  cdtpregime INTEGER,
  cdindiedest INTEGER,
  boprospeccao CHAR(1),
  cdrepresentante INTEGER,
  cdfuncionariovendedor INTEGER,
  cdcondpagto INTEGER,
  cdtpcobranca INTEGER,
  cdtpag INTEGER,
  cdlistapreco INTEGER,
  cdtppedido INTEGER,
  bocondpagtoalterar CHAR(1),
  botpcobrancaalterar CHAR(1),
  botpagalterar CHAR(1),
  bolistaprecoalterar CHAR(1),
  botppedidoalterar CHAR(1),
  prdescontomaximo DOUBLE PRECISION,
  prdescontoacordo DOUBLE PRECISION,
  qtdias INTEGER,
  cdplconta INTEGER,
  nuplconta VARCHAR(100),
  cdcntcusto INTEGER,
  nucntcusto VARCHAR(100),
  nucntcontabil VARCHAR(15),
  cdconta INTEGER,
  nucntcorrente VARCHAR(15),
  cdcontrato INTEGER,
  vlcontrato NUMERIC(18,2),
  prcontrato DOUBLE PRECISION,
  cdproduto INTEGER,
  cdprodutomensalidade INTEGER,
  nudiamensalidade INTEGER,
  dtcadastrosocio DATE,
  dtdesfiliacao DATE,
  cdclienteoutro BIGINT,
  nucep VARCHAR(9),
  nucxpostal VARCHAR(5),
  dsendcbrnc VARCHAR(100),
  dsnumcbrnc VARCHAR(10),
  dscomcbrnc VARCHAR(100),
  nmbaicbrnc VARCHAR(100),
  nucepcbrnc VARCHAR(9),
  nucxpcbrnc VARCHAR(5),
  cdufcbrnc INTEGER,
  cdmunicipiocbrnc INTEGER,
  nucnpjcbrnc VARCHAR(20),
  nufone1cbrnc VARCHAR(14),
  nufone2cbrnc VARCHAR(14),
  nufone3cbrnc VARCHAR(14),
  nufaxcbrnc VARCHAR(14),
  nufone1 VARCHAR(14),
  nufone2 VARCHAR(14),
  nufone3 VARCHAR(14),
  nufone4 VARCHAR(14),
  nufone5 VARCHAR(14),
  nufax VARCHAR(14),
  nucelular VARCHAR(14),
  nuramal VARCHAR(4),
  nuddg1 VARCHAR(14),
  nuddg2 VARCHAR(14),
  email VARCHAR(100),
  homepage VARCHAR(100),
  nuinscmunicipal VARCHAR(20),
  nucae VARCHAR(11),
  nucei VARCHAR(12),
  numei VARCHAR(12),
  nurntrc VARCHAR(14),
  isuf VARCHAR(9),
  nuidentid VARCHAR(15),
  cdsexo VARCHAR(1),
  cdestcivil INTEGER,
  dtnascimento DATE,
  nmmae VARCHAR(100),
  nmpai VARCHAR(100),
  nmconjuge VARCHAR(100),
  nmnaturalidade VARCHAR(100),
  dtfundacao DATE,
  dtcadastro DATE,
  dtconsultaspc DATE,
  vllimite NUMERIC(18,2),
  dtlimite DATE,
  vlfat6meses NUMERIC(18,2),
  bopendentecobranca CHAR(1),
  bongerarboletofaturamento CHAR(1),
  bongerarcobranca CHAR(1),
  bongerarnfse CHAR(1),
  bodebitoautomatico CHAR(1),
  bonfeenviarpdf CHAR(1),
  bonenviarpdf CHAR(1),
  boretencaoiss CHAR(1),
  bonaceitaret CHAR(1),
  dsobservacao BLOB SUB_TYPE TEXT,
  dsobsfinanc BLOB SUB_TYPE TEXT,
  dsobservacaofaturamento BLOB SUB_TYPE TEXT,
  dsobservacaointerna BLOB SUB_TYPE TEXT,
  dsobservacaopedido BLOB SUB_TYPE TEXT,
  dsobservacaoapp VARCHAR(250),
  nmusuarioatm VARCHAR(100),
  dssenhaatm VARCHAR(500),
  nucodigoatm VARCHAR(100),
  cdmunicipio INTEGER,
  cduf INTEGER,
  cdpais INTEGER,
  tppessoa VARCHAR(1),
  rzsocial VARCHAR(100),
  nucnpj VARCHAR(20),
  nucpf VARCHAR(15),
  nuinscest VARCHAR(100),
  dsendereco VARCHAR(100),
  dsnumero VARCHAR(10),
  dscomplemento VARCHAR(60),
  nmbairro VARCHAR(100),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_cliente PRIMARY KEY (cdempresa, cdcliente)
);
-- What the searches filter and order by, per company (each index takes its
-- column's collation, so a prefix search folds case and accents as the column
-- does and reads only the rows it shows): the name, walked in order within the
-- company; the documents, the legal name and the three phones, looked up by
-- value or prefix, lead with their own column so that the optimizer never takes
-- them for the company condition alone (index statistics of a table filled
-- after its indexes stay as the empty table left them).
CREATE INDEX ix_cliente_nmcliente ON cliente (cdempresa, nmcliente);
CREATE INDEX ix_cliente_nucnpj ON cliente (nucnpj, cdempresa);
CREATE INDEX ix_cliente_nucpf ON cliente (nucpf, cdempresa);
CREATE INDEX ix_cliente_rzsocial ON cliente (rzsocial, cdempresa);
CREATE INDEX ix_cliente_nufone1 ON cliente (nufone1, cdempresa);
CREATE INDEX ix_cliente_nufone2 ON cliente (nufone2, cdempresa);
CREATE INDEX ix_cliente_nufone3 ON cliente (nufone3, cdempresa);

CREATE TABLE clientecte (
  cdempresa BIGINT NOT NULL,
  cdcliente BIGINT NOT NULL,
  cdtpcobranca INTEGER,
  cdtpag INTEGER,
  cdcondpagto INTEGER,
  cdfornecedor BIGINT,
  nuapolice VARCHAR(20),
  pricmsduplicata DOUBLE PRECISION,
  nucontrato VARCHAR(20),
  dsobservacaoremetente VARCHAR(250),
  botraco CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_clientecte PRIMARY KEY (cdempresa, cdcliente)
);
ALTER TABLE clientecte ADD CONSTRAINT fk_clientecte_cliente FOREIGN KEY (cdempresa, cdcliente) REFERENCES cliente (cdempresa, cdcliente) ON DELETE CASCADE ON UPDATE CASCADE;

CREATE TABLE clienteretencao (
  cdempresa BIGINT NOT NULL,
  cdcliente BIGINT NOT NULL,
  boiss CHAR(1),
  bopis CHAR(1),
  bocofins CHAR(1),
  bocsll CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_clienteretencao PRIMARY KEY (cdempresa, cdcliente)
);
ALTER TABLE clienteretencao ADD CONSTRAINT fk_clienteretencao_cliente FOREIGN KEY (cdempresa, cdcliente) REFERENCES cliente (cdempresa, cdcliente) ON DELETE CASCADE ON UPDATE CASCADE;

CREATE TABLE itclienteemail (
  cdempresa BIGINT NOT NULL,
  cditclienteemail INTEGER NOT NULL,
  cdcliente BIGINT,
  email VARCHAR(100) NOT NULL,
  bonfe CHAR(1),
  boboleto CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itclienteemail PRIMARY KEY (cdempresa, cditclienteemail)
);
ALTER TABLE itclienteemail ADD CONSTRAINT fk_itclienteemail_cliente FOREIGN KEY (cdempresa, cdcliente) REFERENCES cliente (cdempresa, cdcliente) ON DELETE CASCADE ON UPDATE CASCADE;

CREATE TABLE itclientecampanha (
  cdempresa BIGINT NOT NULL,
  cditclientecampanha INTEGER NOT NULL,
  cdcliente BIGINT NOT NULL,
  cdproduto INTEGER NOT NULL,
  cddigitado VARCHAR(50) NOT NULL,
  dtinicio DATE NOT NULL,
  dttermino DATE NOT NULL,
  vlunitario NUMERIC(18,4) NOT NULL,
  qtitem DOUBLE PRECISION NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itclientecampanha PRIMARY KEY (cdempresa, cditclientecampanha)
);
ALTER TABLE itclientecampanha ADD CONSTRAINT fk_itclientecampanha_cliente FOREIGN KEY (cdempresa, cdcliente) REFERENCES cliente (cdempresa, cdcliente) ON DELETE CASCADE ON UPDATE CASCADE;

CREATE TABLE clienteentrega (
  cdempresa BIGINT NOT NULL,
  cdclienteentrega INTEGER NOT NULL,
  cdcliente BIGINT,
  cduf INTEGER,
  cdmunicipio INTEGER,
  nmcontato VARCHAR(100),
  nufone VARCHAR(14),
  nufax VARCHAR(14),
  nucep VARCHAR(9),
  dsendereco VARCHAR(100),
  dsnumero VARCHAR(10),
  dscomplemento VARCHAR(60),
  nucxpostal VARCHAR(5),
  nmbairro VARCHAR(100),
  nucnpj VARCHAR(20),
  nuinscest VARCHAR(100),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_clienteentrega PRIMARY KEY (cdempresa, cdclienteentrega)
);
ALTER TABLE clienteentrega ADD CONSTRAINT fk_clienteentrega_cliente FOREIGN KEY (cdempresa, cdcliente) REFERENCES cliente (cdempresa, cdcliente) ON DELETE CASCADE ON UPDATE CASCADE;

CREATE TABLE itcontcliente (
  cdempresa BIGINT NOT NULL,
  cditcontcliente INTEGER NOT NULL,
  cdcliente BIGINT,
  nmitcontcliente VARCHAR(100),
  email VARCHAR(100),
  homepage VARCHAR(100),
  nuramal VARCHAR(4),
  nufone1 VARCHAR(14),
  nufone2 VARCHAR(14),
  nufax VARCHAR(14),
  nmdepartamento VARCHAR(100),
  nmsetor VARCHAR(100),
  nmfuncao VARCHAR(100),
  dtnascimento DATE,
  dtcontato DATE,
  dsfacebook VARCHAR(250),
  dsinstagram VARCHAR(250),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itcontcliente PRIMARY KEY (cdempresa, cditcontcliente)
);
ALTER TABLE itcontcliente ADD CONSTRAINT fk_itcontcliente_cliente FOREIGN KEY (cdempresa, cdcliente) REFERENCES cliente (cdempresa, cdcliente) ON DELETE CASCADE ON UPDATE CASCADE;

CREATE TABLE clientetpsaida (
  cdempresa BIGINT NOT NULL,
  cdclientetpsaida INTEGER NOT NULL,
  cdcliente BIGINT NOT NULL,
  cdtpsaida INTEGER NOT NULL,
  dsobservacao VARCHAR(250),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_clientetpsaida PRIMARY KEY (cdempresa, cdclientetpsaida)
);
ALTER TABLE clientetpsaida ADD CONSTRAINT fk_clientetpsaida_cliente FOREIGN KEY (cdempresa, cdcliente) REFERENCES cliente (cdempresa, cdcliente) ON DELETE CASCADE ON UPDATE CASCADE;

CREATE TABLE clientefilial (
  cdempresa BIGINT NOT NULL,
  cdclientefilial BIGINT NOT NULL,
  cdcliente BIGINT NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_clientefilial PRIMARY KEY (cdempresa, cdclientefilial)
);
ALTER TABLE clientefilial ADD CONSTRAINT fk_clientefilial_cliente FOREIGN KEY (cdempresa, cdcliente) REFERENCES cliente (cdempresa, cdcliente) ON DELETE CASCADE ON UPDATE CASCADE;

CREATE TABLE clientecondpagto (
  cdempresa BIGINT NOT NULL,
  cdclientecondpagto INTEGER NOT NULL,
  cdcliente BIGINT NOT NULL,
  cdcondpagto INTEGER NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_clientecondpagto PRIMARY KEY (cdempresa, cdclientecondpagto)
);
ALTER TABLE clientecondpagto ADD CONSTRAINT fk_clientecondpagto_cliente FOREIGN KEY (cdempresa, cdcliente) REFERENCES cliente (cdempresa, cdcliente) ON DELETE CASCADE ON UPDATE CASCADE;

CREATE TABLE clientetpcobranca (
  cdempresa BIGINT NOT NULL,
  cdclientetpcobranca INTEGER NOT NULL,
  cdcliente BIGINT NOT NULL,
  cdtpcobranca INTEGER NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_clientetpcobranca PRIMARY KEY (cdempresa, cdclientetpcobranca)
);
ALTER TABLE clientetpcobranca ADD CONSTRAINT fk_clientetpcobranca_cliente FOREIGN KEY (cdempresa, cdcliente) REFERENCES cliente (cdempresa, cdcliente) ON DELETE CASCADE ON UPDATE CASCADE;

CREATE TABLE clienterepresentante (
  cdempresa BIGINT NOT NULL,
  cdclienterepresentante INTEGER NOT NULL,
  cdcliente BIGINT NOT NULL,
  cdrepresentante INTEGER NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_clienterepresentante PRIMARY KEY (cdempresa, cdclienterepresentante)
);
ALTER TABLE clienterepresentante ADD CONSTRAINT fk_clienterepresentante_cliente FOREIGN KEY (cdempresa, cdcliente) REFERENCES cliente (cdempresa, cdcliente) ON DELETE CASCADE ON UPDATE CASCADE;

CREATE TABLE clientetppedido (
  cdempresa BIGINT NOT NULL,
  cdclientetppedido INTEGER NOT NULL,
  cdcliente BIGINT NOT NULL,
  cdtppedido BIGINT NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_clientetppedido PRIMARY KEY (cdempresa, cdclientetppedido)
);
ALTER TABLE clientetppedido ADD CONSTRAINT fk_clientetppedido_cliente FOREIGN KEY (cdempresa, cdcliente) REFERENCES cliente (cdempresa, cdcliente) ON DELETE CASCADE ON UPDATE CASCADE;

CREATE TABLE tpcliente (
  cdempresa BIGINT NOT NULL,
  cdtpcliente INTEGER NOT NULL,
  nmtpcliente VARCHAR(100) NOT NULL,
  vltpcliente NUMERIC(18,4),
  bogerarmensalidade CHAR(1),
  prvenda DOUBLE PRECISION,
  bocampanha CHAR(1),
  bofilial CHAR(1),
  borisco CHAR(1),
  bovlatacado CHAR(1),
  boobservacaointerna CHAR(1),
  boobservacaopedido CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpcliente PRIMARY KEY (cdempresa, cdtpcliente)
);

CREATE TABLE stcliente (
  cdempresa BIGINT NOT NULL,
  cdstcliente INTEGER NOT NULL,
  nmstcliente VARCHAR(100),
  bonovo CHAR(1),
  boalterar CHAR(1),
  boexcluir CHAR(1),
  bogerarinfo CHAR(1),
  bogerarpedido CHAR(1),
  bogerarsaida CHAR(1),
  bogerarentrada CHAR(1),
  bogerarcomissao CHAR(1),
  nucor INTEGER,
  bogerarmensalidade CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_stcliente PRIMARY KEY (cdempresa, cdstcliente)
);

CREATE TABLE itproprietario (
  cdempresa BIGINT NOT NULL,
  cditproprietario INTEGER NOT NULL,
  cdcliente BIGINT NOT NULL,
  nmproprietario VARCHAR(100),
  tppessoa VARCHAR(1),
  nucpfcnpj VARCHAR(20),
  prsociedade DOUBLE PRECISION,
  dtnascimento DATE,
  nuidentid VARCHAR(15),
  cdmunicipio INTEGER,
  cduf INTEGER,
  cdusuariol INTEGER,
  cdcomputadorl INTEGER,
  tsliberado TIMESTAMP,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itproprietario PRIMARY KEY (cdempresa, cditproprietario)
);
ALTER TABLE itproprietario ADD CONSTRAINT fk_itproprietario_cliente FOREIGN KEY (cdempresa, cdcliente) REFERENCES cliente (cdempresa, cdcliente) ON DELETE CASCADE ON UPDATE CASCADE;
CREATE INDEX ix_itproprietario_nucpfcnpj ON itproprietario (cdempresa, nucpfcnpj);

-- Professions and risks: the customer's professions, each with its risks.
CREATE TABLE profissao (
  cdempresa BIGINT NOT NULL,
  cdprofissao INTEGER NOT NULL,
  nmprofissao VARCHAR(100) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_profissao PRIMARY KEY (cdempresa, cdprofissao)
);

CREATE TABLE risco (
  cdempresa BIGINT NOT NULL,
  cdrisco INTEGER NOT NULL,
  nmrisco VARCHAR(100) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_risco PRIMARY KEY (cdempresa, cdrisco)
);

CREATE TABLE clienteprofissao (
  cdempresa BIGINT NOT NULL,
  cdclienteprofissao INTEGER NOT NULL,
  cdcliente BIGINT NOT NULL,
  cdprofissao INTEGER NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_clienteprofissao PRIMARY KEY (cdempresa, cdclienteprofissao)
);
ALTER TABLE clienteprofissao ADD CONSTRAINT fk_clienteprofissao_cliente FOREIGN KEY (cdempresa, cdcliente) REFERENCES cliente (cdempresa, cdcliente) ON DELETE CASCADE ON UPDATE CASCADE;
ALTER TABLE clienteprofissao ADD CONSTRAINT fk_clienteprofissao_profissao FOREIGN KEY (cdempresa, cdprofissao) REFERENCES profissao (cdempresa, cdprofissao) ON DELETE CASCADE ON UPDATE CASCADE;

CREATE TABLE clienteprofissaorisco (
  cdempresa BIGINT NOT NULL,
  cdclienteprofissaorisco INTEGER NOT NULL,
  cdclienteprofissao INTEGER NOT NULL,
  cdrisco INTEGER NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_clienteprofissaorisco PRIMARY KEY (cdempresa, cdclienteprofissaorisco)
);
ALTER TABLE clienteprofissaorisco ADD CONSTRAINT fk_clienteprofissaorisco_cp FOREIGN KEY (cdempresa, cdclienteprofissao) REFERENCES clienteprofissao (cdempresa, cdclienteprofissao) ON DELETE CASCADE ON UPDATE CASCADE;
ALTER TABLE clienteprofissaorisco ADD CONSTRAINT fk_clienteprofissaorisco_risco FOREIGN KEY (cdempresa, cdrisco) REFERENCES risco (cdempresa, cdrisco) ON DELETE CASCADE ON UPDATE CASCADE;

/* The files attached to a customer (the attached-files dialog): the stored copy
   lies in the company's customer folder under the row's key. */
CREATE TABLE clientearquivo (
  cdempresa BIGINT NOT NULL,
  cdclientearquivo INTEGER NOT NULL,
  cdcliente BIGINT NOT NULL,
  filename VARCHAR(250),
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_clientearquivo PRIMARY KEY (cdempresa, cdclientearquivo)
);

CREATE TABLE fornecedor (
  cdempresa BIGINT NOT NULL,
  cdfornecedor BIGINT NOT NULL,
  cdstfornecedor INTEGER,
  cdclfornecedor INTEGER,
  cdtpfornecedor INTEGER,
  cdrmatividade INTEGER,
  cdtpregime INTEGER,
  cdindiedest INTEGER,
  cdtpfrete VARCHAR(1),
  cdbanco INTEGER,
  cdplconta INTEGER,
  cdcntcusto INTEGER,
  nmfornecedor VARCHAR(100) NOT NULL COLLATE UNICODE_CI_AI,
  nmcontato VARCHAR(100),
  cdfornecedorantigo VARCHAR(15),
  nufone1 VARCHAR(14),
  nufone2 VARCHAR(14),
  nufone3 VARCHAR(14),
  nufax VARCHAR(14),
  nuddg1 VARCHAR(14),
  nuddg2 VARCHAR(14),
  nucep VARCHAR(9),
  nucxpostal VARCHAR(5),
  email VARCHAR(100),
  homepage VARCHAR(100),
  nuidentid VARCHAR(15),
  dtnascimento DATE,
  cdsexo VARCHAR(1),
  cdestcivil VARCHAR(1),
  nmmae VARCHAR(100),
  nmpai VARCHAR(100),
  nmconjuge VARCHAR(100),
  nmnaturalidade VARCHAR(100),
  nuagencia VARCHAR(6),
  nucntcorrente VARCHAR(15),
  nucntcontabil VARCHAR(15),
  nucodigohistoricopagto INTEGER,
  nuplconta VARCHAR(20),
  nucntcusto VARCHAR(100),
  tpregime VARCHAR(1),
  booptantesimples CHAR(1),
  bocteseguradora CHAR(1),
  bocritico CHAR(1),
  nupontuacaoiqf DOUBLE PRECISION,
  dtvalidadecertificado DATE,
  boavaliacao CHAR(1),
  dtinicioavaliacao DATE,
  dtdescredenciamento DATE,
  bonenviarpdf CHAR(1),
  dsobservacao BLOB SUB_TYPE TEXT,
  dtcadastro DATE,
  dtfundacao DATE,
  cdmunicipio INTEGER,
  cduf INTEGER,
  cdpais INTEGER,
  tppessoa VARCHAR(1),
  rzsocial VARCHAR(100),
  nucnpj VARCHAR(20),
  nucpf VARCHAR(15),
  nuinscest VARCHAR(100),
  dsendereco VARCHAR(100),
  dsnumero VARCHAR(10),
  dscomplemento VARCHAR(60),
  nmbairro VARCHAR(100),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_fornecedor PRIMARY KEY (cdempresa, cdfornecedor)
);
CREATE INDEX ix_fornecedor_nucnpj ON fornecedor (nucnpj, cdempresa);
CREATE INDEX ix_fornecedor_nucpf ON fornecedor (nucpf, cdempresa);
CREATE INDEX ix_fornecedor_nmfornecedor ON fornecedor (cdempresa, nmfornecedor);
CREATE INDEX ix_fornecedor_rzsocial ON fornecedor (rzsocial, cdempresa);
CREATE INDEX ix_fornecedor_nufone1 ON fornecedor (nufone1, cdempresa);
CREATE INDEX ix_fornecedor_nufone2 ON fornecedor (nufone2, cdempresa);
CREATE INDEX ix_fornecedor_nufone3 ON fornecedor (nufone3, cdempresa);

CREATE TABLE itfornecedoremail (
  cdempresa BIGINT NOT NULL,
  cditfornecedoremail INTEGER NOT NULL,
  cdfornecedor BIGINT,
  email VARCHAR(100) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itfornecedoremail PRIMARY KEY (cdempresa, cditfornecedoremail)
);
ALTER TABLE itfornecedoremail ADD CONSTRAINT fk_itfornecedoremail_fornecedor FOREIGN KEY (cdempresa, cdfornecedor) REFERENCES fornecedor (cdempresa, cdfornecedor) ON DELETE CASCADE ON UPDATE CASCADE;

CREATE TABLE itfornecedorconta (
  cdempresa BIGINT NOT NULL,
  cditfornecedorconta INTEGER NOT NULL,
  cdfornecedor BIGINT NOT NULL,
  cdbanco INTEGER NOT NULL,
  nuagencia VARCHAR(10),
  nucntcorrente VARCHAR(15),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itfornecedorconta PRIMARY KEY (cdempresa, cditfornecedorconta)
);
ALTER TABLE itfornecedorconta ADD CONSTRAINT fk_itfornecedorconta_fornecedor FOREIGN KEY (cdempresa, cdfornecedor) REFERENCES fornecedor (cdempresa, cdfornecedor) ON DELETE CASCADE ON UPDATE CASCADE;

CREATE TABLE itcontfornecedor (
  cdempresa BIGINT NOT NULL,
  cditcontfornecedor INTEGER NOT NULL,
  cdfornecedor BIGINT,
  nmitcontfornecedor VARCHAR(100),
  email VARCHAR(100),
  homepage VARCHAR(100),
  nuramal VARCHAR(4),
  nufone1 VARCHAR(14),
  nufone2 VARCHAR(14),
  nufax VARCHAR(14),
  nmdepartamento VARCHAR(100),
  nmsetor VARCHAR(100),
  nmfuncao VARCHAR(100),
  dsobservacao VARCHAR(250),
  bocotacao CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itcontfornecedor PRIMARY KEY (cdempresa, cditcontfornecedor)
);
ALTER TABLE itcontfornecedor ADD CONSTRAINT fk_itcontfornecedor_fornecedor FOREIGN KEY (cdempresa, cdfornecedor) REFERENCES fornecedor (cdempresa, cdfornecedor) ON DELETE CASCADE ON UPDATE CASCADE;

CREATE TABLE clfornecedor (
  cdclfornecedor INTEGER NOT NULL,
  nmclfornecedor VARCHAR(100),
  ltclassificacao VARCHAR(1),
  vlminimo INTEGER,
  vlmaximo INTEGER,
  bocredenciado CHAR(1),
  CONSTRAINT pk_clfornecedor PRIMARY KEY (cdclfornecedor)
);

CREATE TABLE stfornecedor (
  cdempresa BIGINT NOT NULL,
  cdstfornecedor INTEGER NOT NULL,
  nmstfornecedor VARCHAR(100),
  nucor INTEGER,
  bonovo CHAR(1),
  boalterar CHAR(1),
  boexcluir CHAR(1),
  bogerarinfo CHAR(1),
  bogerarsaida CHAR(1),
  bogerarentrada CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_stfornecedor PRIMARY KEY (cdempresa, cdstfornecedor)
);

CREATE TABLE transportadora (
  cdempresa BIGINT NOT NULL,
  cdtransportadora BIGINT NOT NULL,
  cdsttransportadora INTEGER,
  cdveiculo INTEGER,
  cdveiculocarreta INTEGER,
  cdveiculocarreta2 INTEGER,
  cdnacionalidade INTEGER,
  cdmunicipionaturalidade INTEGER,
  cdufnaturalidade INTEGER,
  cdcorpele INTEGER,
  cdufcnh INTEGER,
  cdorgaoemissaocnh INTEGER,
  cdgrauinstrucao INTEGER,
  cdufctps INTEGER,
  cdtpcnh INTEGER,
  cdtpfrete VARCHAR(1),
  cdufrg INTEGER,
  dtemissaorg DATE,
  nmorgaoemissaorg VARCHAR(100),
  dtemissaocnh DATE,
  dthabilitacaocnh DATE,
  nucnh VARCHAR(11),
  dtvencimentocnh DATE,
  nmtransportadora VARCHAR(100) NOT NULL COLLATE UNICODE_CI_AI,
  nmmotorista VARCHAR(100),
  nmcontato VARCHAR(100),
  nucxpostal VARCHAR(5),
  nucep VARCHAR(9),
  nufone1 VARCHAR(14),
  nufone2 VARCHAR(14),
  nufone3 VARCHAR(14),
  nufax VARCHAR(14),
  bonufone1 CHAR(1),
  bonufone2 CHAR(1),
  bonufone3 CHAR(1),
  bonufax CHAR(1),
  email VARCHAR(100),
  homepage VARCHAR(100),
  nuidentid VARCHAR(15),
  nmmae VARCHAR(100),
  nmpai VARCHAR(100),
  nmconjuge VARCHAR(100),
  cdsexo VARCHAR(1),
  cdestcivil VARCHAR(1),
  dtnascimento DATE,
  nuinss VARCHAR(20),
  nudependentes INTEGER,
  nupis VARCHAR(11),
  nuctps VARCHAR(20),
  nuseriectps VARCHAR(10),
  esocial VARCHAR(5),
  dsret VARCHAR(5),
  nurntrc VARCHAR(14),
  prdesconto DOUBLE PRECISION,
  tpregime VARCHAR(1),
  nucntcontabil VARCHAR(15),
  cdoutrotransportadora INTEGER,
  bonenviarpdf CHAR(1),
  dsobservacao BLOB SUB_TYPE TEXT,
  dtcadastro DATE,
  cdmunicipio INTEGER,
  cduf INTEGER,
  cdpais INTEGER,
  tppessoa VARCHAR(1),
  rzsocial VARCHAR(100),
  nucnpj VARCHAR(20),
  nucpf VARCHAR(15),
  nuinscest VARCHAR(100),
  dsendereco VARCHAR(100),
  dsnumero VARCHAR(10),
  dscomplemento VARCHAR(20),
  nmbairro VARCHAR(100),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_transportadora PRIMARY KEY (cdempresa, cdtransportadora)
);
CREATE INDEX ix_transportadora_nucnpj ON transportadora (cdempresa, nucnpj);
CREATE INDEX ix_transportadora_cdveiculo ON transportadora (cdempresa, cdveiculo);
CREATE INDEX ix_transportadora_nmtransp ON transportadora (cdempresa, nmtransportadora);
CREATE INDEX ix_transportadora_rzsocial ON transportadora (cdempresa, rzsocial);

CREATE TABLE sttransportadora (
  cdempresa BIGINT NOT NULL,
  cdsttransportadora INTEGER NOT NULL,
  nmsttransportadora VARCHAR(100),
  nucor INTEGER,
  bonovo CHAR(1),
  boalterar CHAR(1),
  boexcluir CHAR(1),
  bogerarinfo CHAR(1),
  bogerarsaida CHAR(1),
  bogerarentrada CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_sttransportadora PRIMARY KEY (cdempresa, cdsttransportadora)
);

CREATE TABLE ittransportadoraemail (
  cdempresa BIGINT NOT NULL,
  cdittransportadoraemail INTEGER NOT NULL,
  cdtransportadora BIGINT,
  email VARCHAR(100),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ittransportadoraemail PRIMARY KEY (cdempresa, cdittransportadoraemail)
);
ALTER TABLE ittransportadoraemail ADD CONSTRAINT fk_ittranspemail_transp FOREIGN KEY (cdempresa, cdtransportadora) REFERENCES transportadora (cdempresa, cdtransportadora) ON DELETE CASCADE ON UPDATE CASCADE;

CREATE TABLE itconttransportadora (
  cdempresa BIGINT NOT NULL,
  cditconttransportadora INTEGER NOT NULL,
  cdtransportadora BIGINT NOT NULL,
  nmitconttransportadora VARCHAR(100) NOT NULL,
  email VARCHAR(100),
  homepage VARCHAR(100),
  nufone1 VARCHAR(14),
  nuramal VARCHAR(4),
  nufone2 VARCHAR(14),
  nufax VARCHAR(14),
  nmdepartamento VARCHAR(100),
  nmsetor VARCHAR(100),
  nmfuncao VARCHAR(100),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itconttransportadora PRIMARY KEY (cdempresa, cditconttransportadora)
);
ALTER TABLE itconttransportadora ADD CONSTRAINT fk_itconttransp_transp FOREIGN KEY (cdempresa, cdtransportadora) REFERENCES transportadora (cdempresa, cdtransportadora) ON DELETE CASCADE ON UPDATE CASCADE;

CREATE TABLE itbancot (
  cdempresa BIGINT NOT NULL,
  cditbancot INTEGER NOT NULL,
  cdtransportadora BIGINT NOT NULL,
  cdbanco INTEGER NOT NULL,
  nuagencia VARCHAR(10) NOT NULL,
  nucntcorrente VARCHAR(15) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itbancot PRIMARY KEY (cdempresa, cditbancot)
);
ALTER TABLE itbancot ADD CONSTRAINT fk_itbancot_transportadora FOREIGN KEY (cdempresa, cdtransportadora) REFERENCES transportadora (cdempresa, cdtransportadora) ON DELETE CASCADE ON UPDATE CASCADE;

CREATE TABLE ittransportadoraarquivo (
  cdempresa BIGINT NOT NULL,
  cdittransportadoraarquivo INTEGER NOT NULL,
  cdtransportadora BIGINT NOT NULL,
  arquivo BLOB SUB_TYPE TEXT,
  filename VARCHAR(250),
  dsobservacao VARCHAR(250),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ittransportadoraarquivo PRIMARY KEY (cdempresa, cdittransportadoraarquivo)
);
ALTER TABLE ittransportadoraarquivo ADD CONSTRAINT fk_ittransparquivo_transp FOREIGN KEY (cdempresa, cdtransportadora) REFERENCES transportadora (cdempresa, cdtransportadora) ON DELETE CASCADE ON UPDATE CASCADE;

CREATE TABLE ittransportadoradependente (
  cdempresa BIGINT NOT NULL,
  cdittransportadoradependente INTEGER NOT NULL,
  cdtransportadora BIGINT NOT NULL,
  cdtpdependenciatransportadora INTEGER NOT NULL,
  nmittransportadoradependente VARCHAR(100) NOT NULL,
  dtnascimento DATE NOT NULL,
  nucpf VARCHAR(15) NOT NULL,
  bopendenciairrpf CHAR(1) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ittransportadoradependente PRIMARY KEY (cdempresa, cdittransportadoradependente)
);
ALTER TABLE ittransportadoradependente ADD CONSTRAINT fk_ittransportadoradep_transp FOREIGN KEY (cdempresa, cdtransportadora) REFERENCES transportadora (cdempresa, cdtransportadora) ON DELETE CASCADE ON UPDATE CASCADE;

CREATE TABLE transportadoravale (
  cdempresa BIGINT NOT NULL,
  cdtransportadoravale INTEGER NOT NULL,
  cdtransportadora BIGINT NOT NULL,
  cdtptransportadoravale INTEGER NOT NULL,
  cdsttransportadoravale INTEGER NOT NULL,
  vlvalor NUMERIC(18,4) NOT NULL,
  vlsaldo NUMERIC(18,4) NOT NULL,
  dtemissao DATE NOT NULL,
  dtbaixa DATE,
  nmtransportadoravale VARCHAR(100),
  vlbaixa NUMERIC(18,4),
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_transportadoravale PRIMARY KEY (cdempresa, cdtransportadoravale)
);
CREATE INDEX ix_transportadoravale_nm ON transportadoravale (cdempresa, nmtransportadoravale);
ALTER TABLE transportadoravale ADD CONSTRAINT fk_transportadoravale_transp FOREIGN KEY (cdempresa, cdtransportadora) REFERENCES transportadora (cdempresa, cdtransportadora) ON DELETE CASCADE ON UPDATE CASCADE;

CREATE TABLE transportadoravalebaixa (
  cdempresa BIGINT NOT NULL,
  cdtransportadoravalebaixa INTEGER NOT NULL,
  cdtransportadoravale INTEGER NOT NULL,
  cdcte INTEGER,
  cdmdfe INTEGER,
  cdrpa INTEGER,
  dtbaixa DATE NOT NULL,
  vlbaixa NUMERIC(18,4) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_transportadoravalebaixa PRIMARY KEY (cdempresa, cdtransportadoravalebaixa)
);
ALTER TABLE transportadoravalebaixa ADD CONSTRAINT fk_transportadoravalebaixa_vale FOREIGN KEY (cdempresa, cdtransportadoravale) REFERENCES transportadoravale (cdempresa, cdtransportadoravale) ON DELETE CASCADE ON UPDATE CASCADE;

CREATE TABLE tptransportadoravale (
  cdempresa BIGINT NOT NULL,
  cdtptransportadoravale INTEGER NOT NULL,
  nmtptransportadoravale VARCHAR(100) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tptransportadoravale PRIMARY KEY (cdempresa, cdtptransportadoravale)
);

CREATE TABLE sttransportadoravale (
  cdsttransportadoravale INTEGER NOT NULL,
  nmsttransportadoravale VARCHAR(100),
  nucor INTEGER,
  bonovo CHAR(1),
  boalterar CHAR(1),
  boexcluir CHAR(1),
  bogerarinfo CHAR(1),
  CONSTRAINT pk_sttransportadoravale PRIMARY KEY (cdsttransportadoravale)
);

CREATE TABLE veiculo (
  cdempresa BIGINT NOT NULL,
  cdveiculo INTEGER NOT NULL,
  cdtpveiculo INTEGER,
  cdstveiculo INTEGER,
  cdmarca INTEGER,
  cdmodelo INTEGER,
  cdmarcamarcha INTEGER,
  cdmodelomarcha INTEGER,
  cdcor INTEGER,
  cdcorplataforma INTEGER,
  cdcorlateral INTEGER,
  cdcortampa INTEGER,
  cdcormaial INTEGER,
  cdcorsuportel INTEGER,
  cdtpcombustivel INTEGER,
  cduf INTEGER,
  cdmunicipio INTEGER,
  cdtransportadora BIGINT,
  cdctetprodado VARCHAR(2),
  cdctetpcarroceria VARCHAR(2),
  cdctetpveiculo VARCHAR(1),
  cdctetpproprietario INTEGER,
  cdcntcusto INTEGER,
  cdfuncionario INTEGER,
  cdcategcombveic INTEGER,
  nutpcategoriaveiculo VARCHAR(2),
  nuplaca VARCHAR(8) NOT NULL,
  nurntrc VARCHAR(14),
  nurenavam VARCHAR(15),
  nuchassi VARCHAR(20),
  numotor VARCHAR(20),
  nudcr VARCHAR(20),
  dsmodelo VARCHAR(15),
  nuano INTEGER,
  nuanomodelo INTEGER,
  vlkm INTEGER,
  nucilindradas DOUBLE PRECISION,
  nuhp DOUBLE PRECISION,
  pstara INTEGER,
  pscapacidade INTEGER,
  pscapacidadem3 INTEGER,
  nueixos INTEGER,
  dsmodeloplataforma VARCHAR(100),
  nuserieplataforma VARCHAR(100),
  cdniev VARCHAR(100),
  numarcha VARCHAR(100),
  nuseriemarcha VARCHAR(100),
  nuanomarcha INTEGER,
  bonaoenviarproprietariomdfe CHAR(1),
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_veiculo PRIMARY KEY (cdempresa, cdveiculo)
);
CREATE INDEX ix_veiculo_nuplaca ON veiculo (cdempresa, nuplaca);

CREATE TABLE tpveiculo (
  cdempresa BIGINT NOT NULL,
  cdtpveiculo INTEGER NOT NULL,
  nmtpveiculo VARCHAR(100) NOT NULL,
  boplataforma CHAR(1),
  bomarcha CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpveiculo PRIMARY KEY (cdempresa, cdtpveiculo)
);

CREATE TABLE stveiculo (
  cdempresa BIGINT NOT NULL,
  cdstveiculo INTEGER NOT NULL,
  nmstveiculo VARCHAR(100) NOT NULL,
  nucor INTEGER NOT NULL,
  bonovo CHAR(1) NOT NULL,
  boalterar CHAR(1) NOT NULL,
  boexcluir CHAR(1) NOT NULL,
  bogerarinfo CHAR(1) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_stveiculo PRIMARY KEY (cdempresa, cdstveiculo)
);

CREATE TABLE representante (
  cdempresa BIGINT NOT NULL,
  cdrepresentante INTEGER NOT NULL,
  cdstrepresentante INTEGER NOT NULL,
  cdfuncionario INTEGER,
  cduf INTEGER,
  cdmunicipio INTEGER,
  cdtpcomissaorepresentante INTEGER,
  cdusuario INTEGER,
  cdtprepresentante INTEGER,
  cdrepresentantepai INTEGER,
  nmrepresentante VARCHAR(100) NOT NULL COLLATE UNICODE_CI_AI,
  rzsocial VARCHAR(100),
  tppessoa VARCHAR(1),
  nucnpj VARCHAR(20),
  nuinscest VARCHAR(100),
  nucpf VARCHAR(15),
  nuidentid VARCHAR(15),
  nmpai VARCHAR(100),
  nmmae VARCHAR(100),
  nmconjuge VARCHAR(100),
  dtnascimento DATE,
  cdsexo VARCHAR(1),
  cdestcivil VARCHAR(1),
  nuinss VARCHAR(20),
  nudependentes INTEGER,
  dsendereco VARCHAR(100),
  dsnumero VARCHAR(10),
  dscomplemento VARCHAR(60),
  nmbairro VARCHAR(100),
  nucxpostal VARCHAR(5),
  nucep VARCHAR(9),
  nufone1 VARCHAR(14),
  nufone2 VARCHAR(14),
  nufone3 VARCHAR(14),
  nufax VARCHAR(14),
  email VARCHAR(100),
  homepage VARCHAR(100),
  prcomissao DOUBLE PRECISION,
  dsobservacao BLOB SUB_TYPE TEXT,
  cdrepresentantenuvem VARCHAR(100),
  bosupervisor CHAR(1),
  nupedidoinicial INTEGER,
  nupedidofinal INTEGER,
  nupedidoatual INTEGER,
  nuimei VARCHAR(20),
  dssenha VARCHAR(250),
  dssenhanovo VARCHAR(250),
  boclientenovo CHAR(1),
  boclientealterar CHAR(1),
  bovisualizarequipe CHAR(1),
  boocultargrupo CHAR(1),
  vlminimopedido NUMERIC(18,4),
  dslistapreco VARCHAR(250),
  dsgrupo VARCHAR(250),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_representante PRIMARY KEY (cdempresa, cdrepresentante)
);

CREATE TABLE strepresentante (
  cdempresa BIGINT NOT NULL,
  cdstrepresentante INTEGER NOT NULL,
  nmstrepresentante VARCHAR(100) NOT NULL,
  nucor INTEGER NOT NULL,
  bonovo CHAR(1) NOT NULL,
  boalterar CHAR(1) NOT NULL,
  boexcluir CHAR(1) NOT NULL,
  bogerarinfo CHAR(1) NOT NULL,
  bogerarcliente CHAR(1) NOT NULL,
  bogerarpedido CHAR(1) NOT NULL,
  bogerarsaida CHAR(1) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_strepresentante PRIMARY KEY (cdempresa, cdstrepresentante)
);

CREATE TABLE representantegrupo (
  cdempresa BIGINT NOT NULL,
  cdrepresentantegrupo INTEGER NOT NULL,
  cdrepresentante INTEGER NOT NULL,
  cdgrupo INTEGER NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_representantegrupo PRIMARY KEY (cdempresa, cdrepresentantegrupo)
);
ALTER TABLE representantegrupo ADD CONSTRAINT fk_representantegrupo_rep FOREIGN KEY (cdempresa, cdrepresentante) REFERENCES representante (cdempresa, cdrepresentante) ON DELETE CASCADE ON UPDATE CASCADE;

CREATE TABLE representantelistapreco (
  cdempresa BIGINT NOT NULL,
  cdrepresentantelistapreco INTEGER NOT NULL,
  cdrepresentante INTEGER,
  cdlistapreco INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_representantelistapreco PRIMARY KEY (cdempresa, cdrepresentantelistapreco)
);
ALTER TABLE representantelistapreco ADD CONSTRAINT fk_representantelistapreco_rep FOREIGN KEY (cdempresa, cdrepresentante) REFERENCES representante (cdempresa, cdrepresentante) ON DELETE CASCADE ON UPDATE CASCADE;

CREATE TABLE tpcomissao (
  cdempresa BIGINT NOT NULL,
  cdtpcomissao INTEGER NOT NULL,
  nmtpcomissao VARCHAR(100),
  prcomissao DOUBLE PRECISION,
  cdtpcomissaoproduto INTEGER NOT NULL,
  cdtpcomissaorepresentante INTEGER NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpcomissao PRIMARY KEY (cdempresa, cdtpcomissao)
);

CREATE TABLE itcontrepresentante (
  cdempresa BIGINT NOT NULL,
  cditcontrepresentante INTEGER NOT NULL,
  cdrepresentante INTEGER,
  nmitcontrepresentante VARCHAR(100),
  email VARCHAR(100),
  homepage VARCHAR(100),
  nufone1 VARCHAR(14),
  nufone2 VARCHAR(14),
  nuramal VARCHAR(4),
  nufax VARCHAR(14),
  nmdepartamento VARCHAR(100),
  nmsetor VARCHAR(100),
  nmfuncao VARCHAR(100),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itcontrepresentante PRIMARY KEY (cdempresa, cditcontrepresentante)
);
ALTER TABLE itcontrepresentante ADD CONSTRAINT fk_itcontrepresentante_rep FOREIGN KEY (cdempresa, cdrepresentante) REFERENCES representante (cdempresa, cdrepresentante) ON DELETE CASCADE ON UPDATE CASCADE;

CREATE TABLE marca (
  cdempresa BIGINT NOT NULL,
  cdmarca INTEGER NOT NULL,
  nmmarca VARCHAR(100),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_marca PRIMARY KEY (cdempresa, cdmarca)
);

CREATE TABLE modelo (
  cdempresa BIGINT NOT NULL,
  cdmodelo INTEGER NOT NULL,
  nmmodelo VARCHAR(100) NOT NULL,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_modelo PRIMARY KEY (cdempresa, cdmodelo)
);

CREATE TABLE tpequipamento (
  cdempresa BIGINT NOT NULL,
  cdtpequipamento INTEGER NOT NULL,
  cdequipamento INTEGER,
  cdcomputador INTEGER,
  cdfuncionario INTEGER,
  cdstordproducao INTEGER,
  cdlistaservico INTEGER,
  cdnbs INTEGER,
  nmtpequipamento VARCHAR(100),
  vlpreparacao NUMERIC(18,4),
  vloperacao NUMERIC(18,4),
  vldiagnostico NUMERIC(18,4),
  vllocacao NUMERIC(18,4),
  qtitem DOUBLE PRECISION,
  boautorizada CHAR(1),
  bonuserie CHAR(1),
  bonupatrimonio CHAR(1),
  bonupatrimonioo CHAR(1),
  bonuchassi CHAR(1),
  bonuchassio CHAR(1),
  bonuplaca CHAR(1),
  bocor CHAR(1),
  bonuano CHAR(1),
  bonuserieduplicado CHAR(1),
  bonuserieo CHAR(1),
  bomodelo CHAR(1),
  bomarca CHAR(1),
  boproduto CHAR(1),
  botpvoltagem CHAR(1),
  bovlequipamento CHAR(1),
  bopertenceempresa CHAR(1),
  bovlhora CHAR(1),
  boqtitem CHAR(1),
  bocliente CHAR(1),
  bojustificativastatus CHAR(1),
  bomarcaobrigatorio CHAR(1),
  bomodeloobrigatorio CHAR(1),
  bobaixaestoque CHAR(1),
  boapontamento CHAR(1),
  bobaixaestoqueautomatico CHAR(1),
  botemperatura CHAR(1),
  bovibracao CHAR(1),
  boapontamentoturma CHAR(1),
  bopesagem CHAR(1),
  bocomprimento CHAR(1),
  boreaproveitar CHAR(1),
  boapontamentotempo CHAR(1),
  boequipamentoanterior CHAR(1),
  boqtmistura CHAR(1),
  bopsmistura CHAR(1),
  boreferenciaformulacao CHAR(1),
  bofaixa CHAR(1),
  boqtproducao CHAR(1),
  boqtproducaopreenchida CHAR(1),
  boqtrefugo CHAR(1),
  boquociente CHAR(1),
  bodsobservacao CHAR(1),
  bomanualdataunica CHAR(1),
  boapontamentorosca CHAR(1),
  boapontamentotpestado CHAR(1),
  boapontamentoestanqueidade CHAR(1),
  boqtpeca CHAR(1),
  botpequipamento2 CHAR(1),
  bocntcusto CHAR(1),
  bonuinventario CHAR(1),
  bonuportariainmetro CHAR(1),
  boautorizadafornecedor CHAR(1),
  boautorizadanf CHAR(1),
  boautorizadavlcompra CHAR(1),
  boautorizadadtcompra CHAR(1),
  boautorizadacertificadogarantia CHAR(1),
  boautorizadarevendedor CHAR(1),
  boautorizadadtfabricacao CHAR(1),
  boautorizadacdfabricacao CHAR(1),
  bokmhorimetro CHAR(1),
  boapontamentocilindro CHAR(1),
  boativar CHAR(1),
  boqtitemautomatico CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpequipamento PRIMARY KEY (cdempresa, cdtpequipamento)
);

CREATE TABLE equipamento (
  cdempresa BIGINT NOT NULL,
  cdequipamento INTEGER NOT NULL,
  cdcliente BIGINT,
  cdtpequipamento INTEGER,
  cdmarca INTEGER,
  cdmodelo INTEGER,
  cdcor INTEGER,
  nuplaca VARCHAR(8),
  nuchassi VARCHAR(20),
  nuserie VARCHAR(50),
  nupatrimonio VARCHAR(50),
  nmequipamento VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdproduto INTEGER,
  vlequipamento NUMERIC(18,4),
  cdtpequipamento2 INTEGER,
  dsmodelo VARCHAR(100),
  cdtpvoltagem INTEGER,
  cdstequipamento INTEGER,
  dsjustificativastatus VARCHAR(250),
  bopertenceempresa CHAR(1),
  boclienteproprietarioaviso CHAR(1),
  nuidentcliente VARCHAR(50),
  cdfornecedor BIGINT,
  cdcontrato INTEGER,
  cdsetor INTEGER,
  idsetor DOUBLE PRECISION,
  nuposicao INTEGER,
  cdcntcusto INTEGER,
  nucntcusto VARCHAR(30),
  qtitem INTEGER,
  qtsaldo INTEGER DEFAULT 0 NOT NULL,
  vlhora NUMERIC(18,4),
  nuinventario VARCHAR(50),
  nuportariainmetro VARCHAR(50),
  nuano VARCHAR(10),
  nufabricacao VARCHAR(50),
  cdfabricacao VARCHAR(50),
  dtfabricacao DATE,
  nuhomologatorio VARCHAR(50),
  dthomologario DATE,
  nucertificadogarantia VARCHAR(50),
  nmrevendedor VARCHAR(100),
  nunf VARCHAR(20),
  dtcompra DATE,
  vlcompra NUMERIC(18,4),
  nudiapreventiva INTEGER,
  nuordseq INTEGER,
  bomedidor CHAR(1),
  qtkmrevisao DOUBLE PRECISION,
  qthorimetrorevisao DOUBLE PRECISION,
  qtkmgatilho DOUBLE PRECISION,
  qthorimetrogatilho DOUBLE PRECISION,
  qtvelocidade DOUBLE PRECISION,
  boapontamentosimultaneo CHAR(1),
  hrtempoagenda TIME,
  imfoto BLOB SUB_TYPE TEXT,
  dsobservacao BLOB SUB_TYPE TEXT,
  cdequipamentoantigo INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_equipamento PRIMARY KEY (cdempresa, cdequipamento)
);
CREATE INDEX ix_equipamento_patrimonio ON equipamento (cdempresa, nupatrimonio);
CREATE INDEX ix_equipamento_serie ON equipamento (cdempresa, nuserie);

/* The periodicities of rental items and instalments: the days and the months between two dates. */
CREATE TABLE periodicidade (
  cdempresa BIGINT NOT NULL,
  cdperiodicidade INTEGER NOT NULL,
  nmperiodicidade VARCHAR(100) COLLATE UNICODE_CI_AI,
  nudias INTEGER,
  numes INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_periodicidade PRIMARY KEY (cdempresa, cdperiodicidade)
);

/* The voltages and the second type an equipment may carry. */
CREATE TABLE tpvoltagem (
  cdempresa BIGINT NOT NULL,
  cdtpvoltagem INTEGER NOT NULL,
  nmtpvoltagem VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpvoltagem PRIMARY KEY (cdempresa, cdtpvoltagem)
);
CREATE TABLE tpequipamento2 (
  cdempresa BIGINT NOT NULL,
  cdtpequipamento2 INTEGER NOT NULL,
  nmtpequipamento2 VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpequipamento2 PRIMARY KEY (cdempresa, cdtpequipamento2)
);

/* Road-modal vehicle classification of the CT-e and MDF-e layouts
   (tpVeic, tpRod, tpCar, tpProp): one row per code of the layout. */
CREATE TABLE ctetpveiculo (
  cdctetpveiculo VARCHAR(1) NOT NULL,
  nmctetpveiculo VARCHAR(100),
  CONSTRAINT pk_ctetpveiculo PRIMARY KEY (cdctetpveiculo)
);
CREATE TABLE ctetprodado (
  cdctetprodado VARCHAR(2) NOT NULL,
  nmctetprodado VARCHAR(100),
  CONSTRAINT pk_ctetprodado PRIMARY KEY (cdctetprodado)
);
CREATE TABLE ctetpcarroceria (
  cdctetpcarroceria VARCHAR(2) NOT NULL,
  nmctetpcarroceria VARCHAR(100),
  CONSTRAINT pk_ctetpcarroceria PRIMARY KEY (cdctetpcarroceria)
);
CREATE TABLE ctetpproprietario (
  cdctetpproprietario INTEGER NOT NULL,
  nmctetpproprietario VARCHAR(100),
  CONSTRAINT pk_ctetpproprietario PRIMARY KEY (cdctetpproprietario)
);
/* The vehicle categories of the freight-payment operator (a vehicle's
   nutpcategoriaveiculo), keyed by the operator's number, with the suspended
   axles the CIOT request sends for the category. The rows are the
   installation's, as its operator lists them. */
CREATE TABLE tpcategoriaveiculo (
  nutpcategoriaveiculo VARCHAR(2) NOT NULL,
  nmtpcategoriaveiculo VARCHAR(100),
  nueixo VARCHAR(2),
  CONSTRAINT pk_tpcategoriaveiculo PRIMARY KEY (nutpcategoriaveiculo)
);

INSERT INTO ctetpveiculo VALUES ('0', 'Tração');
INSERT INTO ctetpveiculo VALUES ('1', 'Reboque');
INSERT INTO ctetprodado VALUES ('00', 'Não aplicável');
INSERT INTO ctetprodado VALUES ('01', 'Truck');
INSERT INTO ctetprodado VALUES ('02', 'Toco');
INSERT INTO ctetprodado VALUES ('03', 'Cavalo Mecânico');
INSERT INTO ctetprodado VALUES ('04', 'VAN');
INSERT INTO ctetprodado VALUES ('05', 'Utilitário');
INSERT INTO ctetprodado VALUES ('06', 'Outros');
INSERT INTO ctetpcarroceria VALUES ('00', 'Não aplicável');
INSERT INTO ctetpcarroceria VALUES ('01', 'Aberta');
INSERT INTO ctetpcarroceria VALUES ('02', 'Fechada/Baú');
INSERT INTO ctetpcarroceria VALUES ('03', 'Granelera');
INSERT INTO ctetpcarroceria VALUES ('04', 'Porta Container');
INSERT INTO ctetpcarroceria VALUES ('05', 'Sider');
INSERT INTO ctetpproprietario VALUES (0, 'TAC Agregado');
INSERT INTO ctetpproprietario VALUES (1, 'TAC Independente');
INSERT INTO ctetpproprietario VALUES (2, 'Outros');

EXECUTE PROCEDURE catalogar_tabela (880, 'cliente', 'Cliente');
EXECUTE PROCEDURE catalogar_tabela (881, 'clientecte', 'Cliente CT-e');
EXECUTE PROCEDURE catalogar_tabela (882, 'clienteretencao', 'Retenção do Cliente');
EXECUTE PROCEDURE catalogar_tabela (883, 'itclienteemail', 'E-mail do Cliente');
EXECUTE PROCEDURE catalogar_tabela (884, 'itclientecampanha', 'Campanha do Cliente');
EXECUTE PROCEDURE catalogar_tabela (885, 'clienteentrega', 'Endereço de Entrega do Cliente');
EXECUTE PROCEDURE catalogar_tabela (886, 'itcontcliente', 'Contato do Cliente');
EXECUTE PROCEDURE catalogar_tabela (887, 'clientetpsaida', 'Tipo de Saída do Cliente');
EXECUTE PROCEDURE catalogar_tabela (888, 'clientefilial', 'Filial do Cliente');
EXECUTE PROCEDURE catalogar_tabela (889, 'clientecondpagto', 'Condição de Pagamento do Cliente');
EXECUTE PROCEDURE catalogar_tabela (890, 'clienterepresentante', 'Representante do Cliente');
EXECUTE PROCEDURE catalogar_tabela (891, 'clientetppedido', 'Tipo de Pedido do Cliente');
EXECUTE PROCEDURE catalogar_tabela (892, 'tpcliente', 'Tipo de Cliente');
EXECUTE PROCEDURE catalogar_tabela (893, 'stcliente', 'Status do Cliente');
-- The status tables' switches, as their table forms show them.
EXECUTE PROCEDURE catalogar_campo ('nucor', 'Cor');
EXECUTE PROCEDURE catalogar_campo ('bogerarpedido', 'Gerar Pedido');
EXECUTE PROCEDURE catalogar_campo ('bogerarentrada', 'Gerar Compra');
EXECUTE PROCEDURE catalogar_campo ('bogerarcomissao', 'Gerar Comissão');
EXECUTE PROCEDURE catalogar_campo ('bogerarmensalidade', 'Gerar Mensalidade');
EXECUTE PROCEDURE catalogar_tabela (894, 'itproprietario', 'Proprietário do Cliente');
EXECUTE PROCEDURE catalogar_tabela (895, 'profissao', 'Profissão');
EXECUTE PROCEDURE catalogar_tabela (896, 'risco', 'Risco');
EXECUTE PROCEDURE catalogar_tabela (897, 'clienteprofissao', 'Profissão do Cliente');
EXECUTE PROCEDURE catalogar_tabela (898, 'clienteprofissaorisco', 'Risco da Profissão do Cliente');
EXECUTE PROCEDURE catalogar_tabela (899, 'clientearquivo', 'Arquivo do Cliente');
EXECUTE PROCEDURE catalogar_tabela (900, 'fornecedor', 'Fornecedor');
EXECUTE PROCEDURE catalogar_tabela (901, 'itfornecedoremail', 'E-mail do Fornecedor');
EXECUTE PROCEDURE catalogar_tabela (902, 'itfornecedorconta', 'Conta Bancária do Fornecedor');
EXECUTE PROCEDURE catalogar_tabela (903, 'itcontfornecedor', 'Contato do Fornecedor');
EXECUTE PROCEDURE catalogar_tabela (904, 'clfornecedor', 'Classificação de Fornecedor');
EXECUTE PROCEDURE catalogar_tabela (905, 'stfornecedor', 'Status do Fornecedor');
EXECUTE PROCEDURE catalogar_tabela (910, 'transportadora', 'Transportadora');
EXECUTE PROCEDURE catalogar_tabela (911, 'sttransportadora', 'Status da Transportadora');
EXECUTE PROCEDURE catalogar_tabela (912, 'ittransportadoraemail', 'E-mail da Transportadora');
EXECUTE PROCEDURE catalogar_tabela (913, 'itconttransportadora', 'Contato da Transportadora');
EXECUTE PROCEDURE catalogar_tabela (914, 'itbancot', 'Conta Bancária da Transportadora');
EXECUTE PROCEDURE catalogar_tabela (915, 'ittransportadoraarquivo', 'Arquivo da Transportadora');
EXECUTE PROCEDURE catalogar_tabela (916, 'ittransportadoradependente', 'Dependente da Transportadora');
EXECUTE PROCEDURE catalogar_tabela (917, 'transportadoravale', 'Vale da Transportadora');
EXECUTE PROCEDURE catalogar_tabela (918, 'transportadoravalebaixa', 'Baixa de Vale da Transportadora');
EXECUTE PROCEDURE catalogar_tabela (919, 'tptransportadoravale', 'Tipo de Vale da Transportadora');
EXECUTE PROCEDURE catalogar_tabela (920, 'sttransportadoravale', 'Status de Vale da Transportadora');
EXECUTE PROCEDURE catalogar_tabela (929, 'clientetpcobranca', 'Tipo de Cobrança do Cliente');
EXECUTE PROCEDURE catalogar_tabela (930, 'veiculo', 'Veículo');
EXECUTE PROCEDURE catalogar_tabela (931, 'tpveiculo', 'Tipo de Veículo');
EXECUTE PROCEDURE catalogar_tabela (932, 'stveiculo', 'Status do Veículo');
EXECUTE PROCEDURE catalogar_tabela (950, 'representante', 'Representante');
EXECUTE PROCEDURE catalogar_tabela (951, 'strepresentante', 'Status do Representante');
EXECUTE PROCEDURE catalogar_tabela (952, 'representantegrupo', 'Grupo do Representante');
EXECUTE PROCEDURE catalogar_tabela (953, 'representantelistapreco', 'Lista de Preço do Representante');
EXECUTE PROCEDURE catalogar_tabela (954, 'tpcomissao', 'Tipo de Comissão');
EXECUTE PROCEDURE catalogar_tabela (955, 'itcontrepresentante', 'Contato do Representante');
EXECUTE PROCEDURE catalogar_tabela (970, 'marca', 'Marca');
EXECUTE PROCEDURE catalogar_tabela (971, 'modelo', 'Modelo');
EXECUTE PROCEDURE catalogar_tabela (972, 'tpequipamento', 'Tipo de Equipamento');
EXECUTE PROCEDURE catalogar_tabela (973, 'equipamento', 'Equipamento');
EXECUTE PROCEDURE catalogar_tabela (974, 'periodicidade', 'Periodicidade');
EXECUTE PROCEDURE catalogar_tabela (3830, 'tpvoltagem', 'Tipo de Voltagem');
EXECUTE PROCEDURE catalogar_tabela (3831, 'tpequipamento2', 'Tipo de Equipamento 2');

EXECUTE PROCEDURE catalogar_tabela (933, 'ctetpveiculo', 'Tipo de Veículo do CT-e');
EXECUTE PROCEDURE catalogar_tabela (934, 'ctetprodado', 'Tipo de Rodado do CT-e');
EXECUTE PROCEDURE catalogar_tabela (935, 'ctetpcarroceria', 'Tipo de Carroceria do CT-e');
EXECUTE PROCEDURE catalogar_tabela (936, 'ctetpproprietario', 'Tipo de Proprietário do CT-e');
EXECUTE PROCEDURE catalogar_tabela (937, 'tpcategoriaveiculo', 'Categoria do Veículo do CIOT');
EXECUTE PROCEDURE catalogar_campo ('nutpcategoriaveiculo', 'Categoria do Veículo');
EXECUTE PROCEDURE catalogar_campo ('nueixo', 'Eixos Suspensos');

EXECUTE PROCEDURE catalogar_campo ('cdcliente', 'Cliente');
EXECUTE PROCEDURE catalogar_campo ('nmcliente', 'Nome Fantasia');
EXECUTE PROCEDURE catalogar_campo ('tppessoa', 'Tipo de Pessoa');
EXECUTE PROCEDURE catalogar_campo ('nucpf', 'CPF');
EXECUTE PROCEDURE catalogar_campo ('nuinscest', 'Inscrição Estadual');
EXECUTE PROCEDURE catalogar_campo ('dsendereco', 'Endereço');
EXECUTE PROCEDURE catalogar_campo ('dsnumero', 'Número');
EXECUTE PROCEDURE catalogar_campo ('dscomplemento', 'Complemento');
EXECUTE PROCEDURE catalogar_campo ('nmbairro', 'Bairro');
EXECUTE PROCEDURE catalogar_campo ('nucep', 'CEP');
EXECUTE PROCEDURE catalogar_campo ('nucxpostal', 'Caixa Postal');
EXECUTE PROCEDURE catalogar_campo ('nufone1', 'Telefone');
EXECUTE PROCEDURE catalogar_campo ('nufone2', 'Telefone 2');
EXECUTE PROCEDURE catalogar_campo ('nufone3', 'Telefone 3');
EXECUTE PROCEDURE catalogar_campo ('nufax', 'Fax');
EXECUTE PROCEDURE catalogar_campo ('nucelular', 'Celular');
EXECUTE PROCEDURE catalogar_campo ('email', 'E-mail');
EXECUTE PROCEDURE catalogar_campo ('homepage', 'Página na Internet');
EXECUTE PROCEDURE catalogar_campo ('nuidentid', 'Identidade');
EXECUTE PROCEDURE catalogar_campo ('dtnascimento', 'Data de Nascimento');
EXECUTE PROCEDURE catalogar_campo ('dtcadastro', 'Data de Cadastro');
EXECUTE PROCEDURE catalogar_campo ('dtfundacao', 'Data de Fundação');
EXECUTE PROCEDURE catalogar_campo ('vllimite', 'Limite de Crédito');
EXECUTE PROCEDURE catalogar_campo ('cdindiedest', 'Indicador da Inscrição Estadual');
EXECUTE PROCEDURE catalogar_campo ('cdstcliente', 'Status do Cliente');
EXECUTE PROCEDURE catalogar_campo ('nmstcliente', 'Status do Cliente');
EXECUTE PROCEDURE catalogar_campo ('cdtpcliente', 'Tipo de Cliente');
EXECUTE PROCEDURE catalogar_campo ('nmtpcliente', 'Tipo de Cliente');
EXECUTE PROCEDURE catalogar_campo ('nmproprietario', 'Nome do Proprietário');
EXECUTE PROCEDURE catalogar_campo ('nucpfcnpj', 'CPF/CNPJ');
EXECUTE PROCEDURE catalogar_campo ('prsociedade', '% da Sociedade');
EXECUTE PROCEDURE catalogar_campo ('cdfornecedor', 'Fornecedor');
EXECUTE PROCEDURE catalogar_campo ('nmfornecedor', 'Nome Fantasia');
EXECUTE PROCEDURE catalogar_campo ('cdstfornecedor', 'Status do Fornecedor');
EXECUTE PROCEDURE catalogar_campo ('nmstfornecedor', 'Status do Fornecedor');
EXECUTE PROCEDURE catalogar_campo ('cdclfornecedor', 'Classificação IQF');
EXECUTE PROCEDURE catalogar_campo ('nmclfornecedor', 'Classificação IQF');
EXECUTE PROCEDURE catalogar_campo ('bocritico', 'Crítico para Compra');
EXECUTE PROCEDURE catalogar_campo ('nupontuacaoiqf', 'Pontuação IQF');
EXECUTE PROCEDURE catalogar_campo ('cdtransportadora', 'Transportadora');
EXECUTE PROCEDURE catalogar_campo ('nmtransportadora', 'Nome Fantasia');
EXECUTE PROCEDURE catalogar_campo ('cdsttransportadora', 'Status da Transportadora');
EXECUTE PROCEDURE catalogar_campo ('nmsttransportadora', 'Status da Transportadora');
EXECUTE PROCEDURE catalogar_campo ('nmmotorista', 'Motorista');
EXECUTE PROCEDURE catalogar_campo ('nucnh', 'CNH');
EXECUTE PROCEDURE catalogar_campo ('dtvencimentocnh', 'Vencimento da CNH');
EXECUTE PROCEDURE catalogar_campo ('nurntrc', 'RNTRC');
EXECUTE PROCEDURE catalogar_campo ('prdesconto', '% Desc. Agregado');
EXECUTE PROCEDURE catalogar_campo ('cdveiculo', 'Veículo');
EXECUTE PROCEDURE catalogar_campo ('nuplaca', 'Placa');
EXECUTE PROCEDURE catalogar_campo ('nurenavam', 'Renavam');
EXECUTE PROCEDURE catalogar_campo ('nuchassi', 'Chassi');
EXECUTE PROCEDURE catalogar_campo ('cdctetpveiculo', 'Tipo de Veículo');
EXECUTE PROCEDURE catalogar_campo ('cdctetprodado', 'Tipo de Rodado');
EXECUTE PROCEDURE catalogar_campo ('cdctetpcarroceria', 'Tipo de Carroceria');
EXECUTE PROCEDURE catalogar_campo ('cdctetpproprietario', 'Tipo de Proprietário');
EXECUTE PROCEDURE catalogar_campo ('cdtpveiculo', 'Tipo de Veículo');
EXECUTE PROCEDURE catalogar_campo ('nmtpveiculo', 'Tipo de Veículo');
EXECUTE PROCEDURE catalogar_campo ('cdstveiculo', 'Status do Veículo');
EXECUTE PROCEDURE catalogar_campo ('nmstveiculo', 'Status do Veículo');
EXECUTE PROCEDURE catalogar_campo ('cdrepresentante', 'Representante');
EXECUTE PROCEDURE catalogar_campo ('nmrepresentante', 'Nome do Representante');
EXECUTE PROCEDURE catalogar_campo ('cdstrepresentante', 'Status do Representante');
EXECUTE PROCEDURE catalogar_campo ('nmstrepresentante', 'Status do Representante');
EXECUTE PROCEDURE catalogar_campo ('prcomissao', '% Comissão');
EXECUTE PROCEDURE catalogar_campo ('cdtpcomissao', 'Tipo de Comissão');
EXECUTE PROCEDURE catalogar_campo ('nmtpcomissao', 'Tipo de Comissão');
EXECUTE PROCEDURE catalogar_campo ('cdmarca', 'Marca');
EXECUTE PROCEDURE catalogar_campo ('nmmarca', 'Marca');
EXECUTE PROCEDURE catalogar_campo ('cdmodelo', 'Modelo');
EXECUTE PROCEDURE catalogar_campo ('nmmodelo', 'Modelo');
EXECUTE PROCEDURE catalogar_campo ('cdtpequipamento', 'Tipo de Equipamento');
EXECUTE PROCEDURE catalogar_campo ('nmtpequipamento', 'Tipo de Equipamento');
EXECUTE PROCEDURE catalogar_campo ('vlpreparacao', 'Valor de Preparação');
EXECUTE PROCEDURE catalogar_campo ('vloperacao', 'Valor de Operação');
EXECUTE PROCEDURE catalogar_campo ('cdequipamento', 'Equipamento');
EXECUTE PROCEDURE catalogar_campo ('nuserie', 'Número de Série');

/* The words of each customer's trade and legal names for the type-ahead
   search's "Qualquer parte" (see palavra in 03_ui.sql): the codes of the
   distinct words of nmcliente (nm1 to nm8) and of rzsocial (rz1 to rz8), each
   column with its own index, so a requery combines the rows holding the typed
   words in the indexes alone and reads only those rows. Written by the
   customer's trigger on every change of either name or of the code; the code
   is kept as cdregistro, so that the routines moving a customer code through
   every cdcliente column leave these rows to the trigger. */

CREATE TABLE clientebusca (
  cdempresa BIGINT NOT NULL,
  cdregistro BIGINT NOT NULL,
  nm1 INTEGER,
  nm2 INTEGER,
  nm3 INTEGER,
  nm4 INTEGER,
  nm5 INTEGER,
  nm6 INTEGER,
  nm7 INTEGER,
  nm8 INTEGER,
  rz1 INTEGER,
  rz2 INTEGER,
  rz3 INTEGER,
  rz4 INTEGER,
  rz5 INTEGER,
  rz6 INTEGER,
  rz7 INTEGER,
  rz8 INTEGER,
  CONSTRAINT pk_clientebusca PRIMARY KEY (cdempresa, cdregistro)
);
CREATE INDEX ix_clientebusca_nm1 ON clientebusca (nm1);
CREATE INDEX ix_clientebusca_nm2 ON clientebusca (nm2);
CREATE INDEX ix_clientebusca_nm3 ON clientebusca (nm3);
CREATE INDEX ix_clientebusca_nm4 ON clientebusca (nm4);
CREATE INDEX ix_clientebusca_nm5 ON clientebusca (nm5);
CREATE INDEX ix_clientebusca_nm6 ON clientebusca (nm6);
CREATE INDEX ix_clientebusca_nm7 ON clientebusca (nm7);
CREATE INDEX ix_clientebusca_nm8 ON clientebusca (nm8);
CREATE INDEX ix_clientebusca_rz1 ON clientebusca (rz1);
CREATE INDEX ix_clientebusca_rz2 ON clientebusca (rz2);
CREATE INDEX ix_clientebusca_rz3 ON clientebusca (rz3);
CREATE INDEX ix_clientebusca_rz4 ON clientebusca (rz4);
CREATE INDEX ix_clientebusca_rz5 ON clientebusca (rz5);
CREATE INDEX ix_clientebusca_rz6 ON clientebusca (rz6);
CREATE INDEX ix_clientebusca_rz7 ON clientebusca (rz7);
CREATE INDEX ix_clientebusca_rz8 ON clientebusca (rz8);

EXECUTE PROCEDURE catalogar_tabela (879, 'clientebusca', 'Palavras do Cliente');

SET TERM ^ ;

CREATE TRIGGER cliente_busca FOR cliente AFTER INSERT OR UPDATE OR DELETE
AS
DECLARE VARIABLE nm1 INTEGER;
DECLARE VARIABLE nm2 INTEGER;
DECLARE VARIABLE nm3 INTEGER;
DECLARE VARIABLE nm4 INTEGER;
DECLARE VARIABLE nm5 INTEGER;
DECLARE VARIABLE nm6 INTEGER;
DECLARE VARIABLE nm7 INTEGER;
DECLARE VARIABLE nm8 INTEGER;
DECLARE VARIABLE rz1 INTEGER;
DECLARE VARIABLE rz2 INTEGER;
DECLARE VARIABLE rz3 INTEGER;
DECLARE VARIABLE rz4 INTEGER;
DECLARE VARIABLE rz5 INTEGER;
DECLARE VARIABLE rz6 INTEGER;
DECLARE VARIABLE rz7 INTEGER;
DECLARE VARIABLE rz8 INTEGER;
BEGIN
  IF (DELETING OR (UPDATING AND (new.cdempresa <> old.cdempresa OR new.cdcliente <> old.cdcliente))) THEN
    DELETE FROM clientebusca WHERE cdempresa = old.cdempresa AND cdregistro = old.cdcliente;
  IF (DELETING) THEN EXIT;
  IF (UPDATING AND new.cdempresa = old.cdempresa AND new.cdcliente = old.cdcliente AND
      new.nmcliente IS NOT DISTINCT FROM old.nmcliente AND new.rzsocial IS NOT DISTINCT FROM old.rzsocial) THEN EXIT;
  SELECT c1, c2, c3, c4, c5, c6, c7, c8 FROM palavras_busca(new.nmcliente)
    INTO :nm1, :nm2, :nm3, :nm4, :nm5, :nm6, :nm7, :nm8;
  SELECT c1, c2, c3, c4, c5, c6, c7, c8 FROM palavras_busca(new.rzsocial)
    INTO :rz1, :rz2, :rz3, :rz4, :rz5, :rz6, :rz7, :rz8;
  IF (INSERTING) THEN
    INSERT INTO clientebusca (cdempresa, cdregistro, nm1, nm2, nm3, nm4, nm5, nm6, nm7, nm8, rz1, rz2, rz3, rz4, rz5, rz6, rz7, rz8)
    VALUES (new.cdempresa, new.cdcliente, :nm1, :nm2, :nm3, :nm4, :nm5, :nm6, :nm7, :nm8, :rz1, :rz2, :rz3, :rz4, :rz5, :rz6, :rz7, :rz8);
  ELSE
    UPDATE OR INSERT INTO clientebusca (cdempresa, cdregistro, nm1, nm2, nm3, nm4, nm5, nm6, nm7, nm8, rz1, rz2, rz3, rz4, rz5, rz6, rz7, rz8)
    VALUES (new.cdempresa, new.cdcliente, :nm1, :nm2, :nm3, :nm4, :nm5, :nm6, :nm7, :nm8, :rz1, :rz2, :rz3, :rz4, :rz5, :rz6, :rz7, :rz8)
    MATCHING (cdempresa, cdregistro);
END^

SET TERM ; ^

/* The same for the suppliers' trade and legal names. */

CREATE TABLE fornecedorbusca (
  cdempresa BIGINT NOT NULL,
  cdregistro BIGINT NOT NULL,
  nm1 INTEGER,
  nm2 INTEGER,
  nm3 INTEGER,
  nm4 INTEGER,
  nm5 INTEGER,
  nm6 INTEGER,
  nm7 INTEGER,
  nm8 INTEGER,
  rz1 INTEGER,
  rz2 INTEGER,
  rz3 INTEGER,
  rz4 INTEGER,
  rz5 INTEGER,
  rz6 INTEGER,
  rz7 INTEGER,
  rz8 INTEGER,
  CONSTRAINT pk_fornecedorbusca PRIMARY KEY (cdempresa, cdregistro)
);
CREATE INDEX ix_fornecedorbusca_nm1 ON fornecedorbusca (nm1);
CREATE INDEX ix_fornecedorbusca_nm2 ON fornecedorbusca (nm2);
CREATE INDEX ix_fornecedorbusca_nm3 ON fornecedorbusca (nm3);
CREATE INDEX ix_fornecedorbusca_nm4 ON fornecedorbusca (nm4);
CREATE INDEX ix_fornecedorbusca_nm5 ON fornecedorbusca (nm5);
CREATE INDEX ix_fornecedorbusca_nm6 ON fornecedorbusca (nm6);
CREATE INDEX ix_fornecedorbusca_nm7 ON fornecedorbusca (nm7);
CREATE INDEX ix_fornecedorbusca_nm8 ON fornecedorbusca (nm8);
CREATE INDEX ix_fornecedorbusca_rz1 ON fornecedorbusca (rz1);
CREATE INDEX ix_fornecedorbusca_rz2 ON fornecedorbusca (rz2);
CREATE INDEX ix_fornecedorbusca_rz3 ON fornecedorbusca (rz3);
CREATE INDEX ix_fornecedorbusca_rz4 ON fornecedorbusca (rz4);
CREATE INDEX ix_fornecedorbusca_rz5 ON fornecedorbusca (rz5);
CREATE INDEX ix_fornecedorbusca_rz6 ON fornecedorbusca (rz6);
CREATE INDEX ix_fornecedorbusca_rz7 ON fornecedorbusca (rz7);
CREATE INDEX ix_fornecedorbusca_rz8 ON fornecedorbusca (rz8);

EXECUTE PROCEDURE catalogar_tabela (909, 'fornecedorbusca', 'Palavras do Fornecedor');

SET TERM ^ ;

CREATE TRIGGER fornecedor_busca FOR fornecedor AFTER INSERT OR UPDATE OR DELETE
AS
DECLARE VARIABLE nm1 INTEGER;
DECLARE VARIABLE nm2 INTEGER;
DECLARE VARIABLE nm3 INTEGER;
DECLARE VARIABLE nm4 INTEGER;
DECLARE VARIABLE nm5 INTEGER;
DECLARE VARIABLE nm6 INTEGER;
DECLARE VARIABLE nm7 INTEGER;
DECLARE VARIABLE nm8 INTEGER;
DECLARE VARIABLE rz1 INTEGER;
DECLARE VARIABLE rz2 INTEGER;
DECLARE VARIABLE rz3 INTEGER;
DECLARE VARIABLE rz4 INTEGER;
DECLARE VARIABLE rz5 INTEGER;
DECLARE VARIABLE rz6 INTEGER;
DECLARE VARIABLE rz7 INTEGER;
DECLARE VARIABLE rz8 INTEGER;
BEGIN
  IF (DELETING OR (UPDATING AND (new.cdempresa <> old.cdempresa OR new.cdfornecedor <> old.cdfornecedor))) THEN
    DELETE FROM fornecedorbusca WHERE cdempresa = old.cdempresa AND cdregistro = old.cdfornecedor;
  IF (DELETING) THEN EXIT;
  IF (UPDATING AND new.cdempresa = old.cdempresa AND new.cdfornecedor = old.cdfornecedor AND
      new.nmfornecedor IS NOT DISTINCT FROM old.nmfornecedor AND new.rzsocial IS NOT DISTINCT FROM old.rzsocial) THEN EXIT;
  SELECT c1, c2, c3, c4, c5, c6, c7, c8 FROM palavras_busca(new.nmfornecedor)
    INTO :nm1, :nm2, :nm3, :nm4, :nm5, :nm6, :nm7, :nm8;
  SELECT c1, c2, c3, c4, c5, c6, c7, c8 FROM palavras_busca(new.rzsocial)
    INTO :rz1, :rz2, :rz3, :rz4, :rz5, :rz6, :rz7, :rz8;
  IF (INSERTING) THEN
    INSERT INTO fornecedorbusca (cdempresa, cdregistro, nm1, nm2, nm3, nm4, nm5, nm6, nm7, nm8, rz1, rz2, rz3, rz4, rz5, rz6, rz7, rz8)
    VALUES (new.cdempresa, new.cdfornecedor, :nm1, :nm2, :nm3, :nm4, :nm5, :nm6, :nm7, :nm8, :rz1, :rz2, :rz3, :rz4, :rz5, :rz6, :rz7, :rz8);
  ELSE
    UPDATE OR INSERT INTO fornecedorbusca (cdempresa, cdregistro, nm1, nm2, nm3, nm4, nm5, nm6, nm7, nm8, rz1, rz2, rz3, rz4, rz5, rz6, rz7, rz8)
    VALUES (new.cdempresa, new.cdfornecedor, :nm1, :nm2, :nm3, :nm4, :nm5, :nm6, :nm7, :nm8, :rz1, :rz2, :rz3, :rz4, :rz5, :rz6, :rz7, :rz8)
    MATCHING (cdempresa, cdregistro);
END^

SET TERM ; ^

/* A voucher's open balance follows its amount: a change of the amount moves
   the balance by the same difference, so what was already settled stays
   settled; an amount below what was settled is refused. */
CREATE EXCEPTION orvane_vale_saldo 'O saldo do vale não pode ficar negativo.';

SET TERM ^ ;

CREATE TRIGGER transportadoravale_saldo FOR transportadoravale ACTIVE BEFORE UPDATE POSITION 0
AS
BEGIN
  IF (new.vlvalor IS NOT DISTINCT FROM old.vlvalor OR new.vlsaldo IS DISTINCT FROM old.vlsaldo) THEN EXIT;
  new.vlsaldo = COALESCE(old.vlsaldo, 0) + COALESCE(new.vlvalor, 0) - COALESCE(old.vlvalor, 0);
  IF (new.vlsaldo < 0) THEN
    EXCEPTION orvane_vale_saldo 'Valor Original não pode ser menor do que o valor já baixado do vale.';
END^

SET TERM ; ^

/* How a customer buys (the customer's cdtpclientecompra): the company's own list. */
CREATE TABLE tpclientecompra (
  cdempresa BIGINT NOT NULL,
  cdtpclientecompra INTEGER NOT NULL,
  nmtpclientecompra VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpclientecompra PRIMARY KEY (cdempresa, cdtpclientecompra)
);

/* The marital status of a customer, the skin colour and the schooling level
   of a carrier's driver: lists shared by every company, their rows the
   installation's. */
CREATE TABLE estcivil (
  cdestcivil INTEGER NOT NULL,
  nmestcivil VARCHAR(100) NOT NULL,
  CONSTRAINT pk_estcivil PRIMARY KEY (cdestcivil)
);
CREATE TABLE corpele (
  cdcorpele INTEGER NOT NULL,
  nmcorpele VARCHAR(100) NOT NULL,
  CONSTRAINT pk_corpele PRIMARY KEY (cdcorpele)
);
CREATE TABLE grauinstrucao (
  cdgrauinstrucao INTEGER NOT NULL,
  nmgrauinstrucao VARCHAR(100) NOT NULL,
  CONSTRAINT pk_grauinstrucao PRIMARY KEY (cdgrauinstrucao)
);

/* The vehicle combination categories of the MDF-e road modal's toll data
   (categCombVeic), keyed by the layout's code as a number (2 is "02"). */
CREATE TABLE categcombveic (
  cdcategcombveic INTEGER NOT NULL,
  nmcategcombveic VARCHAR(100) NOT NULL,
  CONSTRAINT pk_categcombveic PRIMARY KEY (cdcategcombveic)
);

EXECUTE PROCEDURE catalogar_tabela (922, 'tpclientecompra', 'Tipo de Compra do Cliente');
EXECUTE PROCEDURE catalogar_campo ('cdtpclientecompra', 'Tp Compra');
EXECUTE PROCEDURE catalogar_campo ('nmtpclientecompra', 'Tp Compra');
EXECUTE PROCEDURE catalogar_tabela (923, 'estcivil', 'Estado Civil');
EXECUTE PROCEDURE catalogar_campo ('cdestcivil', 'Estado Civil');
EXECUTE PROCEDURE catalogar_campo ('nmestcivil', 'Estado Civil');
EXECUTE PROCEDURE catalogar_tabela (924, 'corpele', 'Cor da Pele');
EXECUTE PROCEDURE catalogar_campo ('cdcorpele', 'Cor Pele');
EXECUTE PROCEDURE catalogar_campo ('nmcorpele', 'Cor Pele');
EXECUTE PROCEDURE catalogar_tabela (925, 'grauinstrucao', 'Grau de Instrução');
EXECUTE PROCEDURE catalogar_campo ('cdgrauinstrucao', 'Grau Instrução');
EXECUTE PROCEDURE catalogar_campo ('nmgrauinstrucao', 'Grau Instrução');
EXECUTE PROCEDURE catalogar_tabela (926, 'categcombveic', 'Categoria de Combinação Veicular');
EXECUTE PROCEDURE catalogar_campo ('cdcategcombveic', 'Categoria Veicular');
EXECUTE PROCEDURE catalogar_campo ('nmcategcombveic', 'Categoria Veicular');
