/* The production-order type's switches the production-order form and its
   rules read: pages, fields and grid columns shown, the rules of the lines
   and the defaults of appointments. A switch is on when it holds 'S'. */

ALTER TABLE tpordproducao ADD boadntfornecedor CHAR(1);
ALTER TABLE tpordproducao ADD boapontamento CHAR(1);
ALTER TABLE tpordproducao ADD boapontamentoalterarvlunitario CHAR(1);
ALTER TABLE tpordproducao ADD boapontamentocilindro CHAR(1);
ALTER TABLE tpordproducao ADD boapontamentocntcusto CHAR(1);
ALTER TABLE tpordproducao ADD boapontamentodatahora CHAR(1);
ALTER TABLE tpordproducao ADD boapontamentodtemissao CHAR(1);
ALTER TABLE tpordproducao ADD boapontamentofuncionario CHAR(1);
ALTER TABLE tpordproducao ADD boapontamentolanca CHAR(1);
ALTER TABLE tpordproducao ADD boapontamentomoldagem CHAR(1);
ALTER TABLE tpordproducao ADD boapontamentoobservacao CHAR(1);
ALTER TABLE tpordproducao ADD boapontamentoproducao CHAR(1);
ALTER TABLE tpordproducao ADD boapontamentoprodutoacabado CHAR(1);
ALTER TABLE tpordproducao ADD boapontamentotphoraextra CHAR(1);
ALTER TABLE tpordproducao ADD boapontamentotratamento CHAR(1);
ALTER TABLE tpordproducao ADD boapontamentovltotal CHAR(1);
ALTER TABLE tpordproducao ADD boapontamentovlunitario CHAR(1);
ALTER TABLE tpordproducao ADD bocadastro CHAR(1);
ALTER TABLE tpordproducao ADD boconsulta CHAR(1);
ALTER TABLE tpordproducao ADD bocusto CHAR(1);
ALTER TABLE tpordproducao ADD bodetalhe CHAR(1);
ALTER TABLE tpordproducao ADD bodimensional CHAR(1);
ALTER TABLE tpordproducao ADD bodsdesenho CHAR(1);
ALTER TABLE tpordproducao ADD bodsobservacao CHAR(1);
ALTER TABLE tpordproducao ADD bodsobservacaointerna CHAR(1);
ALTER TABLE tpordproducao ADD bodtentrega CHAR(1);
ALTER TABLE tpordproducao ADD bodtprevisao CHAR(1);
ALTER TABLE tpordproducao ADD boentrada CHAR(1);
ALTER TABLE tpordproducao ADD boequipamento CHAR(1);
ALTER TABLE tpordproducao ADD boequipamento2 CHAR(1);
ALTER TABLE tpordproducao ADD boestrutura CHAR(1);
ALTER TABLE tpordproducao ADD boetapa CHAR(1);
ALTER TABLE tpordproducao ADD boformpesagem CHAR(1);
ALTER TABLE tpordproducao ADD bofrete CHAR(1);
ALTER TABLE tpordproducao ADD bogerarcorte CHAR(1);
ALTER TABLE tpordproducao ADD bogerarcotacao CHAR(1);
ALTER TABLE tpordproducao ADD boinspecao CHAR(1);
ALTER TABLE tpordproducao ADD boitordproducaogerarmovto CHAR(1);
ALTER TABLE tpordproducao ADD boitordproducaolotesaida CHAR(1);
ALTER TABLE tpordproducao ADD bomaterial CHAR(1);
ALTER TABLE tpordproducao ADD bomaterialcofins CHAR(1);
ALTER TABLE tpordproducao ADD bomaterialfaixa CHAR(1);
ALTER TABLE tpordproducao ADD bomaterialfrete CHAR(1);
ALTER TABLE tpordproducao ADD bomaterialicms CHAR(1);
ALTER TABLE tpordproducao ADD bomaterialipi CHAR(1);
ALTER TABLE tpordproducao ADD bomaterialmedida CHAR(1);
ALTER TABLE tpordproducao ADD bomaterialnuclfiscal CHAR(1);
ALTER TABLE tpordproducao ADD bomaterialnumistura CHAR(1);
ALTER TABLE tpordproducao ADD bomaterialobservacao CHAR(1);
ALTER TABLE tpordproducao ADD bomaterialpis CHAR(1);
ALTER TABLE tpordproducao ADD bomaterialposicao CHAR(1);
ALTER TABLE tpordproducao ADD bomaterialprevisao CHAR(1);
ALTER TABLE tpordproducao ADD bomaterialpsunitario CHAR(1);
ALTER TABLE tpordproducao ADD bomaterialqtconsumo CHAR(1);
ALTER TABLE tpordproducao ADD bomaterialqtconsumodigitar CHAR(1);
ALTER TABLE tpordproducao ADD bomaterialqtestoque CHAR(1);
ALTER TABLE tpordproducao ADD bomaterialqtitem CHAR(1);
ALTER TABLE tpordproducao ADD bomaterialqtpeca CHAR(1);
ALTER TABLE tpordproducao ADD bomaterialvalor CHAR(1);
ALTER TABLE tpordproducao ADD bomaterialvlfinal CHAR(1);
ALTER TABLE tpordproducao ADD bomunicipio CHAR(1);
ALTER TABLE tpordproducao ADD boopacabamento CHAR(1);
ALTER TABLE tpordproducao ADD boopchecklist CHAR(1);
ALTER TABLE tpordproducao ADD boophidraulica CHAR(1);
ALTER TABLE tpordproducao ADD boopinspecaoe CHAR(1);
ALTER TABLE tpordproducao ADD boopinspecaof CHAR(1);
ALTER TABLE tpordproducao ADD booplinhaleve CHAR(1);
ALTER TABLE tpordproducao ADD boopmontagem CHAR(1);
ALTER TABLE tpordproducao ADD boorcamento CHAR(1);
ALTER TABLE tpordproducao ADD boordproducaorateio CHAR(1);
ALTER TABLE tpordproducao ADD booutros CHAR(1);
ALTER TABLE tpordproducao ADD bopreparacao CHAR(1);
ALTER TABLE tpordproducao ADD boproduto CHAR(1);
ALTER TABLE tpordproducao ADD boprodutoaddqtproducaoqtconsumo CHAR(1);
ALTER TABLE tpordproducao ADD boprodutobag CHAR(1);
ALTER TABLE tpordproducao ADD boprodutocdunidade CHAR(1);
ALTER TABLE tpordproducao ADD boprodutocopiarcddigitado CHAR(1);
ALTER TABLE tpordproducao ADD boprodutocopiardimensional CHAR(1);
ALTER TABLE tpordproducao ADD boprodutocopiarlote CHAR(1);
ALTER TABLE tpordproducao ADD boprodutocopiarmateriaprima CHAR(1);
ALTER TABLE tpordproducao ADD boprodutodimensao CHAR(1);
ALTER TABLE tpordproducao ADD boprodutohora CHAR(1);
ALTER TABLE tpordproducao ADD boprodutolote CHAR(1);
ALTER TABLE tpordproducao ADD boprodutomateriaprima CHAR(1);
ALTER TABLE tpordproducao ADD boprodutoncm CHAR(1);
ALTER TABLE tpordproducao ADD boprodutoobrigatorio CHAR(1);
ALTER TABLE tpordproducao ADD boprodutoobservacao CHAR(1);
ALTER TABLE tpordproducao ADD boprodutoqtitem CHAR(1);
ALTER TABLE tpordproducao ADD boprodutoqtproducao CHAR(1);
ALTER TABLE tpordproducao ADD boprodutosimilarmateria CHAR(1);
ALTER TABLE tpordproducao ADD boprodutostatus CHAR(1);
ALTER TABLE tpordproducao ADD boprodutovlunitario CHAR(1);
ALTER TABLE tpordproducao ADD boprvinstalacao CHAR(1);
ALTER TABLE tpordproducao ADD borecursofuncionarioexecucao CHAR(1);
ALTER TABLE tpordproducao ADD borecursofuncionarioinspecao CHAR(1);
ALTER TABLE tpordproducao ADD borecursoinicio CHAR(1);
ALTER TABLE tpordproducao ADD borecursoliberacao CHAR(1);
ALTER TABLE tpordproducao ADD borecursoterminoprevista CHAR(1);
ALTER TABLE tpordproducao ADD bosaida CHAR(1);
ALTER TABLE tpordproducao ADD botpduracao CHAR(1);
ALTER TABLE tpordproducao ADD botpequipamento CHAR(1);
ALTER TABLE tpordproducao ADD botpgradevalor CHAR(1);
ALTER TABLE tpordproducao ADD botpmotivorevisao CHAR(1);
ALTER TABLE tpordproducao ADD botratamento CHAR(1);
ALTER TABLE tpordproducao ADD boveiculo CHAR(1);
ALTER TABLE tpordproducao ADD cdequipamento INTEGER;
ALTER TABLE tpordproducao ADD cdfuncionario INTEGER;
ALTER TABLE tpordproducao ADD cdprodutocorte INTEGER;
ALTER TABLE tpordproducao ADD cdstordproducaomapaproducao INTEGER;

/* The goals of a production-order type ("Meta" of its form): what its orders
   should reach by a date. */
CREATE TABLE tpordproducaometa (
  cdempresa BIGINT NOT NULL,
  cdtpordproducaometa INTEGER NOT NULL,
  cdtpordproducao INTEGER NOT NULL,
  dtmeta DATE,
  qtmeta DOUBLE PRECISION,
  vlmeta DECIMAL(18, 2),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tpordproducaometa PRIMARY KEY (cdempresa, cdtpordproducaometa)
);
CREATE INDEX ix_tpordproducaometa_tipo ON tpordproducaometa (cdempresa, cdtpordproducao);
CREATE SEQUENCE cdtpordproducaometa_gen;

EXECUTE PROCEDURE catalogar_tabela (3626, 'tpordproducaometa', 'Meta do Tipo Ordem de Produção');
EXECUTE PROCEDURE catalogar_campo ('cdtpordproducaometa', 'Meta');
EXECUTE PROCEDURE catalogar_campo ('qtmeta', 'Quantidade');
