/* The files attached to the records the attached-files dialog serves besides the
   customer, employee, quotation item, sales order, purchase order, production order
   and CT-e (whose tables stand with their records): one row per file, the stored copy
   in the company's folder of the record's table under the row's key. Deleting the
   record deletes its rows. Runs after every record's own script. */

CREATE TABLE orcamentoarquivo (
  cdempresa BIGINT NOT NULL,
  cdorcamentoarquivo INTEGER NOT NULL,
  cdorcamento INTEGER NOT NULL,
  filename VARCHAR(250),
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_orcamentoarquivo PRIMARY KEY (cdempresa, cdorcamentoarquivo)
);
ALTER TABLE orcamentoarquivo ADD CONSTRAINT fk_orcamentoarquivo_orcamento FOREIGN KEY (cdempresa, cdorcamento) REFERENCES orcamento (cdempresa, cdorcamento) ON DELETE CASCADE;
CREATE INDEX ix_orcamentoarquivo_orcamento ON orcamentoarquivo (cdempresa, cdorcamento);

CREATE TABLE produtoarquivo (
  cdempresa BIGINT NOT NULL,
  cdprodutoarquivo INTEGER NOT NULL,
  cdproduto INTEGER NOT NULL,
  filename VARCHAR(250),
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_produtoarquivo PRIMARY KEY (cdempresa, cdprodutoarquivo)
);
ALTER TABLE produtoarquivo ADD CONSTRAINT fk_produtoarquivo_produto FOREIGN KEY (cdempresa, cdproduto) REFERENCES produto (cdempresa, cdproduto) ON DELETE CASCADE;
CREATE INDEX ix_produtoarquivo_produto ON produtoarquivo (cdempresa, cdproduto);

CREATE TABLE fornecedorarquivo (
  cdempresa BIGINT NOT NULL,
  cdfornecedorarquivo INTEGER NOT NULL,
  cdfornecedor BIGINT NOT NULL,
  filename VARCHAR(250),
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_fornecedorarquivo PRIMARY KEY (cdempresa, cdfornecedorarquivo)
);
ALTER TABLE fornecedorarquivo ADD CONSTRAINT fk_fornecedorarquivo_fornecedor FOREIGN KEY (cdempresa, cdfornecedor) REFERENCES fornecedor (cdempresa, cdfornecedor) ON DELETE CASCADE;
CREATE INDEX ix_fornecedorarquivo_fornecedor ON fornecedorarquivo (cdempresa, cdfornecedor);

CREATE TABLE transportadoraarquivo (
  cdempresa BIGINT NOT NULL,
  cdtransportadoraarquivo INTEGER NOT NULL,
  cdtransportadora BIGINT NOT NULL,
  filename VARCHAR(250),
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_transportadoraarquivo PRIMARY KEY (cdempresa, cdtransportadoraarquivo)
);
ALTER TABLE transportadoraarquivo ADD CONSTRAINT fk_transportadoraarquivo FOREIGN KEY (cdempresa, cdtransportadora) REFERENCES transportadora (cdempresa, cdtransportadora) ON DELETE CASCADE;
CREATE INDEX ix_transportadoraarquivo ON transportadoraarquivo (cdempresa, cdtransportadora);

CREATE TABLE saidaarquivo (
  cdempresa BIGINT NOT NULL,
  cdsaidaarquivo INTEGER NOT NULL,
  cdsaida INTEGER NOT NULL,
  filename VARCHAR(250),
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_saidaarquivo PRIMARY KEY (cdempresa, cdsaidaarquivo)
);
ALTER TABLE saidaarquivo ADD CONSTRAINT fk_saidaarquivo_saida FOREIGN KEY (cdempresa, cdsaida) REFERENCES saida (cdempresa, cdsaida) ON DELETE CASCADE;
CREATE INDEX ix_saidaarquivo_saida ON saidaarquivo (cdempresa, cdsaida);

CREATE TABLE equipamentoarquivo (
  cdempresa BIGINT NOT NULL,
  cdequipamentoarquivo INTEGER NOT NULL,
  cdequipamento INTEGER NOT NULL,
  filename VARCHAR(250),
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_equipamentoarquivo PRIMARY KEY (cdempresa, cdequipamentoarquivo)
);
ALTER TABLE equipamentoarquivo ADD CONSTRAINT fk_equipamentoarquivo FOREIGN KEY (cdempresa, cdequipamento) REFERENCES equipamento (cdempresa, cdequipamento) ON DELETE CASCADE;
CREATE INDEX ix_equipamentoarquivo ON equipamentoarquivo (cdempresa, cdequipamento);

CREATE TABLE locacaoarquivo (
  cdempresa BIGINT NOT NULL,
  cdlocacaoarquivo INTEGER NOT NULL,
  cdlocacao INTEGER NOT NULL,
  filename VARCHAR(250),
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_locacaoarquivo PRIMARY KEY (cdempresa, cdlocacaoarquivo)
);
ALTER TABLE locacaoarquivo ADD CONSTRAINT fk_locacaoarquivo_locacao FOREIGN KEY (cdempresa, cdlocacao) REFERENCES locacao (cdempresa, cdlocacao) ON DELETE CASCADE;
CREATE INDEX ix_locacaoarquivo_locacao ON locacaoarquivo (cdempresa, cdlocacao);

CREATE TABLE tarefaarquivo (
  cdempresa BIGINT NOT NULL,
  cdtarefaarquivo INTEGER NOT NULL,
  cdtarefa INTEGER NOT NULL,
  filename VARCHAR(250),
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tarefaarquivo PRIMARY KEY (cdempresa, cdtarefaarquivo)
);
ALTER TABLE tarefaarquivo ADD CONSTRAINT fk_tarefaarquivo_tarefa FOREIGN KEY (cdempresa, cdtarefa) REFERENCES tarefa (cdempresa, cdtarefa) ON DELETE CASCADE;
CREATE INDEX ix_tarefaarquivo_tarefa ON tarefaarquivo (cdempresa, cdtarefa);

CREATE TABLE ordservarquivo (
  cdempresa BIGINT NOT NULL,
  cdordservarquivo INTEGER NOT NULL,
  cdordserv INTEGER NOT NULL,
  filename VARCHAR(250),
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ordservarquivo PRIMARY KEY (cdempresa, cdordservarquivo)
);
ALTER TABLE ordservarquivo ADD CONSTRAINT fk_ordservarquivo_ordserv FOREIGN KEY (cdempresa, cdordserv) REFERENCES ordserv (cdempresa, cdordserv) ON DELETE CASCADE;
CREATE INDEX ix_ordservarquivo_ordserv ON ordservarquivo (cdempresa, cdordserv);

CREATE TABLE metrologiaarquivo (
  cdempresa BIGINT NOT NULL,
  cdmetrologiaarquivo INTEGER NOT NULL,
  cdmetrologia INTEGER NOT NULL,
  filename VARCHAR(250),
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_metrologiaarquivo PRIMARY KEY (cdempresa, cdmetrologiaarquivo)
);
ALTER TABLE metrologiaarquivo ADD CONSTRAINT fk_metrologiaarquivo_metrologia FOREIGN KEY (cdempresa, cdmetrologia) REFERENCES metrologia (cdempresa, cdmetrologia) ON DELETE CASCADE;
CREATE INDEX ix_metrologiaarquivo_metrologia ON metrologiaarquivo (cdempresa, cdmetrologia);

CREATE TABLE pedidomaterialarquivo (
  cdempresa BIGINT NOT NULL,
  cdpedidomaterialarquivo INTEGER NOT NULL,
  cdpedidomaterial INTEGER NOT NULL,
  filename VARCHAR(250),
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_pedidomaterialarquivo PRIMARY KEY (cdempresa, cdpedidomaterialarquivo)
);
ALTER TABLE pedidomaterialarquivo ADD CONSTRAINT fk_pedidomaterialarquivo FOREIGN KEY (cdempresa, cdpedidomaterial) REFERENCES pedidomaterial (cdempresa, cdpedidomaterial) ON DELETE CASCADE;
CREATE INDEX ix_pedidomaterialarquivo ON pedidomaterialarquivo (cdempresa, cdpedidomaterial);

CREATE TABLE ordproducaodesenhofile (
  cdempresa BIGINT NOT NULL,
  cdordproducaodesenhofile INTEGER NOT NULL,
  cdordproducao INTEGER NOT NULL,
  filename VARCHAR(250),
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ordproducaodesenhofile PRIMARY KEY (cdempresa, cdordproducaodesenhofile)
);
ALTER TABLE ordproducaodesenhofile ADD CONSTRAINT fk_ordproducaodesenhofile FOREIGN KEY (cdempresa, cdordproducao) REFERENCES ordproducao (cdempresa, cdordproducao) ON DELETE CASCADE;
CREATE INDEX ix_ordproducaodesenhofile ON ordproducaodesenhofile (cdempresa, cdordproducao);
CREATE SEQUENCE cdordproducaodesenhofile_gen;

CREATE TABLE ordproducaolaudofile (
  cdempresa BIGINT NOT NULL,
  cdordproducaolaudofile INTEGER NOT NULL,
  cdordproducao INTEGER NOT NULL,
  filename VARCHAR(250),
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ordproducaolaudofile PRIMARY KEY (cdempresa, cdordproducaolaudofile)
);
ALTER TABLE ordproducaolaudofile ADD CONSTRAINT fk_ordproducaolaudofile FOREIGN KEY (cdempresa, cdordproducao) REFERENCES ordproducao (cdempresa, cdordproducao) ON DELETE CASCADE;
CREATE INDEX ix_ordproducaolaudofile ON ordproducaolaudofile (cdempresa, cdordproducao);
CREATE SEQUENCE cdordproducaolaudofile_gen;

CREATE TABLE ordproducaocertificafile (
  cdempresa BIGINT NOT NULL,
  cdordproducaocertificafile INTEGER NOT NULL,
  cdordproducao INTEGER NOT NULL,
  filename VARCHAR(250),
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_ordproducaocertificafile PRIMARY KEY (cdempresa, cdordproducaocertificafile)
);
ALTER TABLE ordproducaocertificafile ADD CONSTRAINT fk_ordproducaocertificafile FOREIGN KEY (cdempresa, cdordproducao) REFERENCES ordproducao (cdempresa, cdordproducao) ON DELETE CASCADE;
CREATE INDEX ix_ordproducaocertificafile ON ordproducaocertificafile (cdempresa, cdordproducao);
CREATE SEQUENCE cdordproducaocertificafile_gen;

CREATE TABLE autpagtoarquivo (
  cdempresa BIGINT NOT NULL,
  cdautpagtoarquivo INTEGER NOT NULL,
  cdautpagto INTEGER NOT NULL,
  filename VARCHAR(250),
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_autpagtoarquivo PRIMARY KEY (cdempresa, cdautpagtoarquivo)
);
ALTER TABLE autpagtoarquivo ADD CONSTRAINT fk_autpagtoarquivo_autpagto FOREIGN KEY (cdautpagto) REFERENCES autpagto (cdautpagto) ON DELETE CASCADE;
CREATE INDEX ix_autpagtoarquivo_autpagto ON autpagtoarquivo (cdempresa, cdautpagto);

CREATE TABLE duplicataarquivo (
  cdempresa BIGINT NOT NULL,
  cdduplicataarquivo INTEGER NOT NULL,
  cdduplicata INTEGER NOT NULL,
  filename VARCHAR(250),
  dsobservacao BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_duplicataarquivo PRIMARY KEY (cdempresa, cdduplicataarquivo)
);
ALTER TABLE duplicataarquivo ADD CONSTRAINT fk_duplicataarquivo_duplicata FOREIGN KEY (cdduplicata) REFERENCES duplicata (cdduplicata) ON DELETE CASCADE;
CREATE INDEX ix_duplicataarquivo_duplicata ON duplicataarquivo (cdempresa, cdduplicata);
EXECUTE PROCEDURE catalogar_tabela (8201, 'orcamentoarquivo', 'Arquivo do Orçamento');
EXECUTE PROCEDURE catalogar_tabela (8202, 'produtoarquivo', 'Arquivo do Produto');
EXECUTE PROCEDURE catalogar_tabela (8203, 'fornecedorarquivo', 'Arquivo do Fornecedor');
EXECUTE PROCEDURE catalogar_tabela (8204, 'transportadoraarquivo', 'Arquivo da Transportadora');
EXECUTE PROCEDURE catalogar_tabela (8205, 'saidaarquivo', 'Arquivo da Nota Fiscal');
EXECUTE PROCEDURE catalogar_tabela (8206, 'equipamentoarquivo', 'Arquivo do Equipamento');
EXECUTE PROCEDURE catalogar_tabela (8207, 'locacaoarquivo', 'Arquivo da Locação');
EXECUTE PROCEDURE catalogar_tabela (8208, 'tarefaarquivo', 'Arquivo da Tarefa');
EXECUTE PROCEDURE catalogar_tabela (8209, 'ordservarquivo', 'Arquivo da Ordem de Serviço');
EXECUTE PROCEDURE catalogar_tabela (8210, 'metrologiaarquivo', 'Arquivo da Metrologia');
EXECUTE PROCEDURE catalogar_tabela (8211, 'pedidomaterialarquivo', 'Arquivo do Pedido de Material');
EXECUTE PROCEDURE catalogar_tabela (8212, 'ordproducaodesenhofile', 'Desenho da Ordem de Produção');
EXECUTE PROCEDURE catalogar_tabela (8213, 'ordproducaolaudofile', 'Laudo da Ordem de Produção');
EXECUTE PROCEDURE catalogar_tabela (8214, 'ordproducaocertificafile', 'Certificado da Ordem de Produção');
EXECUTE PROCEDURE catalogar_tabela (8215, 'autpagtoarquivo', 'Arquivo do Contas a Pagar');
EXECUTE PROCEDURE catalogar_tabela (8216, 'duplicataarquivo', 'Arquivo do Contas a Receber');
