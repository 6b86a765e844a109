/* Fiscal books, so far what the stock side reads of them: the books of
   entries and exits (lp1a) with the period each covers, whose latest end
   date closes the stock moves and the average-cost replay before it; the
   production and stock book (livro) with its rows (itlivro: a product's
   balance after each row, the document it comes from, "SALD" for balance
   rows) and the production cost of a product group from a day on
   (hcustoproducao); the PIS/COFINS credits of a book's fixed assets
   (lp1aativopiscofins); the book's items, its assessments per CFOP, CFOP group
   and state, its assessment lines per tax with their E111 adjustments, its
   CIAP rows, the PIS/COFINS assets, the rows of registers K200, K230/K235, 1400
   and 1601 it feeds, the fiscal-printer records 60M and 60A, and the code
   tables of its options. Table codes 6430 to 6469. */

CREATE TABLE lp1a (
  cdempresa BIGINT NOT NULL,
  cdlp1a INTEGER NOT NULL,
  cdindicadorsituacaoespecial INTEGER,
  cdtplayoutk010 VARCHAR(20),
  cdtph005 VARCHAR(2),
  cdtpescrituracao INTEGER,
  cdfinalidadesped VARCHAR(1),
  dtinicio DATE,
  dtfinal DATE,
  nufuncionarios INTEGER,
  vlfolhapagamento NUMERIC(18,4),
  vlcofins NUMERIC(18,4),
  qtenergia DOUBLE PRECISION,
  vltributadaciapi NUMERIC(18,4),
  vlsaidaciapi NUMERIC(18,4),
  prcoeficienteciapi DOUBLE PRECISION,
  nureciboanterior VARCHAR(41),
  cdfinalidadesintegra INTEGER,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_lp1a PRIMARY KEY (cdempresa, cdlp1a)
);

CREATE TABLE livro (
  cdempresa BIGINT NOT NULL,
  cdlivro INTEGER NOT NULL,
  dtinicio DATE,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_livro PRIMARY KEY (cdempresa, cdlivro)
);

CREATE TABLE itlivro (
  cdempresa BIGINT NOT NULL,
  cditlivro INTEGER NOT NULL,
  cdlivro INTEGER NOT NULL,
  cdproduto INTEGER,
  cditsaida INTEGER,
  cditmovto INTEGER,
  dtsaida DATE,
  qtestoque DOUBLE PRECISION,
  dsespecie VARCHAR(250),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itlivro PRIMARY KEY (cdempresa, cditlivro)
);

CREATE TABLE hcustoproducao (
  cdempresa BIGINT NOT NULL,
  cdgrupo INTEGER NOT NULL,
  dthistorico DATE NOT NULL,
  vlcustoproducao NUMERIC(18,4),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_hcustoproducao PRIMARY KEY (cdempresa, cdgrupo, dthistorico)
);

CREATE TABLE lp1aativopiscofins (
  cdempresa BIGINT NOT NULL,
  cdlp1aativopiscofins INTEGER NOT NULL,
  cdlp1a INTEGER NOT NULL,
  cdativopiscofins INTEGER,
  nuparcela INTEGER,
  vlbasepis NUMERIC(18,4),
  vlpis NUMERIC(18,4),
  vlbasecofins NUMERIC(18,4),
  vlcofins NUMERIC(18,4),
  vldeducao NUMERIC(18,4),
  vlsaldo NUMERIC(18,4),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_lp1aativopiscofins PRIMARY KEY (cdempresa, cdlp1aativopiscofins),
  CONSTRAINT fk_lp1aativopiscofins_lp1a FOREIGN KEY (cdempresa, cdlp1a) REFERENCES lp1a (cdempresa, cdlp1a)
);

CREATE TABLE itlp1a (
  cdempresa BIGINT NOT NULL,
  cditlp1a INTEGER NOT NULL,
  cdlp1a INTEGER NOT NULL,
  cdsaida INTEGER,
  cdcfop INTEGER,
  cdtpimposto INTEGER,
  cdentrada INTEGER,
  cduf INTEGER,
  cdtpop1a INTEGER,
  cdcliente BIGINT,
  cdfornecedor BIGINT,
  cdcte INTEGER,
  tpsaient CHAR(1),
  dtentrada DATE,
  nmespecie VARCHAR(10),
  nuserie VARCHAR(20),
  nudocumento BIGINT,
  nuemitente VARCHAR(20),
  dtemissao DATE,
  vlcontabil NUMERIC(18,4),
  vlbase NUMERIC(18,4),
  vlimposto NUMERIC(18,4),
  vlisentas NUMERIC(18,4),
  vloutras NUMERIC(18,4),
  dsobservacao VARCHAR(250),
  vlbaseicmssubtrib NUMERIC(18,4),
  alicmssubtrib DOUBLE PRECISION,
  vlicmssubtrib NUMERIC(18,4),
  CONSTRAINT pk_itlp1a PRIMARY KEY (cdempresa, cditlp1a)
);

CREATE TABLE itapuracao (
  cdempresa BIGINT NOT NULL,
  cditapuracao INTEGER NOT NULL,
  cdlp1a INTEGER NOT NULL,
  cdtpimposto INTEGER NOT NULL,
  cdcfop INTEGER NOT NULL,
  vlcontabil NUMERIC(18,4),
  vlbase NUMERIC(18,4),
  vlimposto NUMERIC(18,4),
  vlisentas NUMERIC(18,4),
  vloutras NUMERIC(18,4),
  tpsaient CHAR(1),
  CONSTRAINT pk_itapuracao PRIMARY KEY (cdempresa, cditapuracao)
);

CREATE TABLE itapuf (
  cdempresa BIGINT NOT NULL,
  cditapuf INTEGER NOT NULL,
  cdlp1a INTEGER NOT NULL,
  cdtpimposto INTEGER NOT NULL,
  cdcfop INTEGER NOT NULL,
  tpsaient CHAR(1),
  vlcontabil NUMERIC(18,4),
  vlbase NUMERIC(18,4),
  vlimposto NUMERIC(18,4),
  vlisentas NUMERIC(18,4),
  vloutras NUMERIC(18,4),
  CONSTRAINT pk_itapuf PRIMARY KEY (cdempresa, cditapuf)
);

CREATE TABLE itufp1a (
  cdempresa BIGINT NOT NULL,
  cditufp1a INTEGER NOT NULL,
  cdlp1a INTEGER NOT NULL,
  cduf INTEGER NOT NULL,
  cdtpimposto INTEGER,
  vlcontabil NUMERIC(18,4),
  vlbase NUMERIC(18,4),
  vloutras NUMERIC(18,4),
  vlimposto NUMERIC(18,4),
  vlisentas NUMERIC(18,4),
  tpsaient CHAR(1),
  CONSTRAINT pk_itufp1a PRIMARY KEY (cdempresa, cditufp1a)
);

CREATE TABLE itregapuracao (
  cdempresa BIGINT NOT NULL,
  cditregapuracao INTEGER NOT NULL,
  cdlp1a INTEGER NOT NULL,
  cdtpimposto INTEGER NOT NULL,
  vldebito NUMERIC(18,4),
  vldoutros NUMERIC(18,4),
  vldestorno NUMERIC(18,4),
  vldtotal NUMERIC(18,4),
  vlcredito NUMERIC(18,4),
  vlcoutros NUMERIC(18,4),
  vlcestorno NUMERIC(18,4),
  vlcsubtotal NUMERIC(18,4),
  vlcsaldocredor NUMERIC(18,4),
  vlctotal NUMERIC(18,4),
  vlsaldodevedor NUMERIC(18,4),
  vldeducoes NUMERIC(18,4),
  vlimposto NUMERIC(18,4),
  vlsaldocredor NUMERIC(18,4),
  vl_aj_creditos NUMERIC(18,4),
  vl_deb_esp NUMERIC(18,4),
  vldressarcimento NUMERIC(18,4),
  vl_deb_st NUMERIC(18,4),
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itregapuracao PRIMARY KEY (cdempresa, cditregapuracao)
);

CREATE TABLE tpe111ajuste (
  cdempresa BIGINT NOT NULL,
  cdtpe111ajuste INTEGER NOT NULL,
  nutpe111ajuste VARCHAR(20),
  nmtpe111ajuste VARCHAR(250),
  cdnatureza CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpe111ajuste PRIMARY KEY (cdempresa, cdtpe111ajuste)
);

CREATE TABLE e111ajuste (
  cdempresa BIGINT NOT NULL,
  cde111ajuste INTEGER NOT NULL,
  cditregapuracao INTEGER NOT NULL,
  cdtpe111ajuste INTEGER NOT NULL,
  nutpe111ajuste VARCHAR(20),
  vlajuste NUMERIC(18,4),
  nme111ajuste VARCHAR(250),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_e111ajuste PRIMARY KEY (cdempresa, cde111ajuste)
);

CREATE TABLE tpciapi (
  cdtpciapi INTEGER NOT NULL,
  nmtpciapi VARCHAR(100) NOT NULL,
  sgtpciapi VARCHAR(2) NOT NULL,
  CONSTRAINT pk_tpciapi PRIMARY KEY (cdtpciapi)
);

CREATE TABLE lp1aciapi (
  cdempresa BIGINT NOT NULL,
  cdlp1aciapi INTEGER NOT NULL,
  cdproduto INTEGER,
  cditsaida INTEGER,
  cditentrada INTEGER,
  cdtpciapi INTEGER,
  cdfornecedor BIGINT,
  cdcliente BIGINT,
  cdlp1a INTEGER NOT NULL,
  cdtpmercadoriaativo INTEGER NOT NULL,
  cdindicadoremitente INTEGER NOT NULL,
  nudocfiscalicms VARCHAR(2) NOT NULL,
  nuparcela INTEGER NOT NULL,
  vlajuste NUMERIC(18,4) NOT NULL,
  nudocumento INTEGER NOT NULL,
  cddigitado VARCHAR(50) NOT NULL,
  vlicmssubtrib NUMERIC(18,4) NOT NULL,
  vlicmsfrete NUMERIC(18,4) NOT NULL,
  vlicmsdifaliquota NUMERIC(18,4) NOT NULL,
  nuitem INTEGER NOT NULL,
  cdindividualbem VARCHAR(60) NOT NULL,
  nuserie VARCHAR(3) NOT NULL,
  dtemissao DATE,
  vlicms NUMERIC(18,4),
  vldeducao NUMERIC(18,4),
  vlsaldo NUMERIC(18,4),
  boativado CHAR(1),
  nuchavenfe VARCHAR(44),
  vlsaldoanterior NUMERIC(18,4),
  vldeducaoanterior NUMERIC(18,4),
  qtitem DOUBLE PRECISION,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_lp1aciapi PRIMARY KEY (cdempresa, cdlp1aciapi)
);

CREATE TABLE ativopiscofins (
  cdempresa BIGINT NOT NULL,
  cdativopiscofins INTEGER NOT NULL,
  cditentrada INTEGER,
  cdplcontabil0500 INTEGER,
  cdbccalculocredito VARCHAR(2) NOT NULL,
  cdpiscofinsbemativo VARCHAR(2) NOT NULL,
  cdpiscofinsbemorigem INTEGER NOT NULL,
  nustpis VARCHAR(2) NOT NULL,
  nustcofins VARCHAR(2) NOT NULL,
  cdproduto INTEGER NOT NULL,
  cdpiscofinsbemutilizacao INTEGER NOT NULL,
  cdfornecedor BIGINT NOT NULL,
  nuparcela INTEGER NOT NULL,
  nudocumento INTEGER NOT NULL,
  qtparcela INTEGER NOT NULL,
  dtinicio DATE NOT NULL,
  dttermino DATE NOT NULL,
  alpis DOUBLE PRECISION,
  alcofins DOUBLE PRECISION,
  dtemissao DATE,
  vldeducao NUMERIC(18,4),
  vlsaldo NUMERIC(18,4),
  vlentrada NUMERIC(18,4),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ativopiscofins PRIMARY KEY (cdempresa, cdativopiscofins)
);

CREATE TABLE k200 (
  cdempresa BIGINT NOT NULL,
  cdk200 INTEGER NOT NULL,
  cdlp1a INTEGER NOT NULL,
  cdproduto INTEGER,
  cdindest VARCHAR(1),
  qtestoque DOUBLE PRECISION,
  cdparticipante BIGINT,
  CONSTRAINT pk_k200 PRIMARY KEY (cdempresa, cdk200)
);

CREATE TABLE k230 (
  cdempresa BIGINT NOT NULL,
  cdk230 INTEGER NOT NULL,
  cdlp1a INTEGER NOT NULL,
  cdordproducao INTEGER,
  cdproduto INTEGER,
  dtinicio DATE,
  dtfinal DATE,
  qtproducao DOUBLE PRECISION,
  CONSTRAINT pk_k230 PRIMARY KEY (cdempresa, cdk230)
);

CREATE TABLE k235 (
  cdempresa BIGINT NOT NULL,
  cdk235 INTEGER NOT NULL,
  cdk230 INTEGER NOT NULL,
  cditmovto INTEGER,
  cdproduto INTEGER,
  dtemissao DATE,
  qtitem DOUBLE PRECISION,
  CONSTRAINT pk_k235 PRIMARY KEY (cdempresa, cdk235)
);

CREATE TABLE sped1400 (
  cdempresa BIGINT NOT NULL,
  cdsped1400 INTEGER NOT NULL,
  cdlp1a INTEGER NOT NULL,
  cdtpsped1400 INTEGER,
  cdmunicipio INTEGER,
  vlmensal NUMERIC(18,4),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_sped1400 PRIMARY KEY (cdempresa, cdsped1400)
);

CREATE TABLE r1601 (
  cdempresa BIGINT NOT NULL,
  cdr1601 INTEGER NOT NULL,
  cdlp1a INTEGER NOT NULL,
  cdfornecedorinstituicao BIGINT,
  cdfornecedorintermediador BIGINT,
  vlicms NUMERIC(18,4),
  vliss NUMERIC(18,4),
  vloutros NUMERIC(18,4),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_r1601 PRIMARY KEY (cdempresa, cdr1601)
);

/* The fiscal printer of a sale type: its model and cash register (its serial
   number, `nuserie`, stands with the printer's day records). */
ALTER TABLE tpsaida ADD cdmodelo INTEGER;
ALTER TABLE tpsaida ADD nucaixa INTEGER;

CREATE TABLE finalidadesped (
  cdfinalidadesped VARCHAR(1),
  nmfinalidadesped VARCHAR(100) NOT NULL,
  CONSTRAINT pk_finalidadesped PRIMARY KEY (cdfinalidadesped)
);

CREATE TABLE finalidadesintegra (
  cdfinalidadesintegra INTEGER NOT NULL,
  nmfinalidadesintegra VARCHAR(100) NOT NULL,
  CONSTRAINT pk_finalidadesintegra PRIMARY KEY (cdfinalidadesintegra)
);

CREATE TABLE tph005 (
  cdtph005 VARCHAR(2) NOT NULL,
  nmtph005 VARCHAR(100) NOT NULL,
  CONSTRAINT pk_tph005 PRIMARY KEY (cdtph005)
);

CREATE TABLE tplayoutk010 (
  cdtplayoutk010 VARCHAR(20) NOT NULL,
  nmtplayoutk010 VARCHAR(100) NOT NULL,
  CONSTRAINT pk_tplayoutk010 PRIMARY KEY (cdtplayoutk010)
);

/* The coded fields of the SPED openings the company chooses on its options
   page, each with the codes of its published layout: the EFD ICMS/IPI profile
   and activity of register 0000; the EFD-Contribuições activity and legal
   nature of 0000, its incidence, credit apportionment, contribution kind and
   cumulative-regime criterion of 0110, and the bookkeeping indicator of C010. */
CREATE TABLE ind_perfil (
  cdind_perfil VARCHAR(2) NOT NULL,
  nmind_perfil VARCHAR(200) NOT NULL,
  CONSTRAINT pk_ind_perfil PRIMARY KEY (cdind_perfil)
);
CREATE TABLE ind_ativ (
  cdind_ativ VARCHAR(2) NOT NULL,
  nmind_ativ VARCHAR(200) NOT NULL,
  CONSTRAINT pk_ind_ativ PRIMARY KEY (cdind_ativ)
);
CREATE TABLE indicadoratividade (
  cdindicadoratividade VARCHAR(2) NOT NULL,
  nmindicadoratividade VARCHAR(200) NOT NULL,
  CONSTRAINT pk_indicadoratividade PRIMARY KEY (cdindicadoratividade)
);
CREATE TABLE indicadorpessoajuridica (
  cdindicadorpessoajuridica VARCHAR(2) NOT NULL,
  nmindicadorpessoajuridica VARCHAR(200) NOT NULL,
  CONSTRAINT pk_indicadorpessoajuridica PRIMARY KEY (cdindicadorpessoajuridica)
);
CREATE TABLE indicadorincidencia (
  cdindicadorincidencia VARCHAR(2) NOT NULL,
  nmindicadorincidencia VARCHAR(200) NOT NULL,
  CONSTRAINT pk_indicadorincidencia PRIMARY KEY (cdindicadorincidencia)
);
CREATE TABLE indicadorapropriacao (
  cdindicadorapropriacao VARCHAR(2) NOT NULL,
  nmindicadorapropriacao VARCHAR(200) NOT NULL,
  CONSTRAINT pk_indicadorapropriacao PRIMARY KEY (cdindicadorapropriacao)
);
CREATE TABLE indicadorcontribuicao (
  cdindicadorcontribuicao VARCHAR(2) NOT NULL,
  nmindicadorcontribuicao VARCHAR(200) NOT NULL,
  CONSTRAINT pk_indicadorcontribuicao PRIMARY KEY (cdindicadorcontribuicao)
);
CREATE TABLE ind_reg_cum (
  cdind_reg_cum VARCHAR(2) NOT NULL,
  nmind_reg_cum VARCHAR(200) NOT NULL,
  CONSTRAINT pk_ind_reg_cum PRIMARY KEY (cdind_reg_cum)
);
CREATE TABLE indescrituracao (
  cdindescrituracao VARCHAR(2) NOT NULL,
  nmindescrituracao VARCHAR(200) NOT NULL,
  CONSTRAINT pk_indescrituracao PRIMARY KEY (cdindescrituracao)
);
-- The codes of the fixed assets that give PIS/COFINS credits (EFD-Contribuições,
-- registers F120 and F130): the kind of asset, its origin and its use.
CREATE TABLE piscofinsbemativo (
  cdpiscofinsbemativo VARCHAR(2) NOT NULL,
  nmpiscofinsbemativo VARCHAR(200) NOT NULL,
  CONSTRAINT pk_piscofinsbemativo PRIMARY KEY (cdpiscofinsbemativo)
);
CREATE TABLE piscofinsbemorigem (
  cdpiscofinsbemorigem INTEGER NOT NULL,
  nmpiscofinsbemorigem VARCHAR(200) NOT NULL,
  CONSTRAINT pk_piscofinsbemorigem PRIMARY KEY (cdpiscofinsbemorigem)
);
CREATE TABLE piscofinsbemutilizacao (
  cdpiscofinsbemutilizacao INTEGER NOT NULL,
  nmpiscofinsbemutilizacao VARCHAR(200) NOT NULL,
  CONSTRAINT pk_piscofinsbemutilizacao PRIMARY KEY (cdpiscofinsbemutilizacao)
);

CREATE INDEX ix_itlp1a_lp1a ON itlp1a (cdempresa, cdlp1a);
CREATE INDEX ix_itlp1a_entrada ON itlp1a (cdempresa, cdentrada);
CREATE INDEX ix_itlp1a_saida ON itlp1a (cdempresa, cdsaida);
CREATE INDEX ix_itapuracao_lp1a ON itapuracao (cdempresa, cdlp1a);
CREATE INDEX ix_itapuf_lp1a ON itapuf (cdempresa, cdlp1a);
CREATE INDEX ix_itufp1a_lp1a ON itufp1a (cdempresa, cdlp1a);
CREATE INDEX ix_itregapuracao_lp1a ON itregapuracao (cdempresa, cdlp1a);
CREATE INDEX ix_e111ajuste_linha ON e111ajuste (cdempresa, cditregapuracao);
CREATE INDEX ix_lp1aciapi_lp1a ON lp1aciapi (cdempresa, cdlp1a);
CREATE INDEX ix_lp1aativopiscofins_lp1a ON lp1aativopiscofins (cdempresa, cdlp1a);
CREATE INDEX ix_k200_lp1a ON k200 (cdempresa, cdlp1a);
CREATE INDEX ix_k230_lp1a ON k230 (cdempresa, cdlp1a);
CREATE INDEX ix_k235_k230 ON k235 (cdempresa, cdk230);
CREATE INDEX ix_sped1400_lp1a ON sped1400 (cdempresa, cdlp1a);
CREATE INDEX ix_r1601_lp1a ON r1601 (cdempresa, cdlp1a);

CREATE INDEX ix_lp1a_dtfinal ON lp1a (cdempresa, dtfinal);
CREATE INDEX ix_itlivro_livro ON itlivro (cdempresa, cdlivro);

EXECUTE PROCEDURE catalogar_tabela (6430, 'lp1a', 'Livro Fiscal');
EXECUTE PROCEDURE catalogar_tabela (6431, 'livro', 'Livro de Produção');
EXECUTE PROCEDURE catalogar_tabela (6432, 'itlivro', 'Item do Livro de Produção');
EXECUTE PROCEDURE catalogar_tabela (6433, 'hcustoproducao', 'Histórico do Custo de Produção');
EXECUTE PROCEDURE catalogar_tabela (6434, 'lp1aativopiscofins', 'Ativo PIS/COFINS do Livro Fiscal');
EXECUTE PROCEDURE catalogar_campo ('cdlp1a', 'Livro Fiscal');
EXECUTE PROCEDURE catalogar_tabela (6435, 'itlp1a', 'Item do Livro Fiscal');
EXECUTE PROCEDURE catalogar_tabela (6436, 'itapuracao', 'Apuração por CFOP');
EXECUTE PROCEDURE catalogar_tabela (6437, 'itapuf', 'Apuração por Grupo de CFOP');
EXECUTE PROCEDURE catalogar_tabela (6438, 'itufp1a', 'Apuração por UF');
EXECUTE PROCEDURE catalogar_tabela (6439, 'itregapuracao', 'Registro de Apuração');
EXECUTE PROCEDURE catalogar_tabela (6440, 'tpe111ajuste', 'Tipo de Ajuste E111');
EXECUTE PROCEDURE catalogar_tabela (6441, 'e111ajuste', 'Ajuste E111');
/* The E111 editor of an assessment line lists the line's adjustments of one
   nature: "Outros Créditos" (C) or "Estorno Débito" (D). */
UPDATE tabela SET dssql = 'SELECT * FROM E111AJUSTE WHERE CDITREGAPURACAO=:CODIGO AND CDEMPRESA=:CDEMPRESA AND '
  || 'CDTPE111AJUSTE IN (SELECT T.CDTPE111AJUSTE FROM TPE111AJUSTE T WHERE T.CDEMPRESA=E111AJUSTE.CDEMPRESA AND '
  || 'T.CDNATUREZA=:CDNATUREZA) ORDER BY CDE111AJUSTE'
  WHERE cdtabela = 6441;
EXECUTE PROCEDURE catalogar_tabela (6442, 'tpciapi', 'Tipo Ciapi');
EXECUTE PROCEDURE catalogar_tabela (6443, 'lp1aciapi', 'Ciapi do Livro Fiscal');
EXECUTE PROCEDURE catalogar_tabela (6444, 'ativopiscofins', 'Ativo Imobilizado PIS/COFINS');
EXECUTE PROCEDURE catalogar_tabela (6445, 'k200', 'Registro K200');
EXECUTE PROCEDURE catalogar_tabela (6446, 'k230', 'Registro K230');
EXECUTE PROCEDURE catalogar_tabela (6447, 'k235', 'Registro K235');
EXECUTE PROCEDURE catalogar_tabela (6448, 'sped1400', 'Valores Agregados - 1400');
EXECUTE PROCEDURE catalogar_tabela (6449, 'r1601', 'Registro 1601');
EXECUTE PROCEDURE catalogar_tabela (6450, 'finalidadesped', 'Finalidade Sped');
EXECUTE PROCEDURE catalogar_tabela (6451, 'finalidadesintegra', 'Finalidade Sintegra');
EXECUTE PROCEDURE catalogar_tabela (6452, 'tph005', 'Tipo de Estoque (H005)');
EXECUTE PROCEDURE catalogar_tabela (6453, 'tplayoutk010', 'Layout K010');
EXECUTE PROCEDURE catalogar_tabela (6454, 'ind_perfil', 'Perfil do Arquivo Fiscal');
EXECUTE PROCEDURE catalogar_tabela (6455, 'ind_ativ', 'Tipo de Atividade');
EXECUTE PROCEDURE catalogar_tabela (6456, 'indicadoratividade', 'Indicador de Atividade');
EXECUTE PROCEDURE catalogar_tabela (6457, 'indicadorpessoajuridica', 'Pessoa Jurídica');
EXECUTE PROCEDURE catalogar_tabela (6458, 'indicadorincidencia', 'Incidência Tributária');
EXECUTE PROCEDURE catalogar_tabela (6459, 'indicadorapropriacao', 'Método Apropriação');
EXECUTE PROCEDURE catalogar_tabela (6460, 'indicadorcontribuicao', 'Tipo Contribuição');
EXECUTE PROCEDURE catalogar_tabela (6461, 'ind_reg_cum', 'Critério Escrituração');
EXECUTE PROCEDURE catalogar_tabela (6462, 'indescrituracao', 'Indicador de Escrituração (C010)');
EXECUTE PROCEDURE catalogar_tabela (6465, 'piscofinsbemativo', 'Bem Incorporado ao Ativo Imobilizado');
EXECUTE PROCEDURE catalogar_tabela (6466, 'piscofinsbemorigem', 'Origem do Bem Incorporado');
EXECUTE PROCEDURE catalogar_tabela (6467, 'piscofinsbemutilizacao', 'Utilização do Bem Incorporado');
EXECUTE PROCEDURE catalogar_campo ('cditlp1a', 'Item do Livro Fiscal');
EXECUTE PROCEDURE catalogar_campo ('cdtpimposto', 'Tipo Imposto');
EXECUTE PROCEDURE catalogar_campo ('tpsaient', 'Tipo');
EXECUTE PROCEDURE catalogar_campo ('nmespecie', 'Espécie');
EXECUTE PROCEDURE catalogar_campo ('nudocumento', 'Documento');
EXECUTE PROCEDURE catalogar_campo ('vlcontabil', 'Contábil');
EXECUTE PROCEDURE catalogar_campo ('vlisentas', 'Isentas');
EXECUTE PROCEDURE catalogar_campo ('vloutras', 'Outras');
EXECUTE PROCEDURE catalogar_campo ('cdativopiscofins', 'Ativo PIS/COFINS');
EXECUTE PROCEDURE catalogar_campo ('cdtpciapi', 'Tipo Ciapi');
EXECUTE PROCEDURE catalogar_campo ('vlmensal', 'Valor Mensal');

