/* Production requests: what the factory is asked to make, by when and for
   whom, the orders generated from their items, their types (which order type
   the orders take, whether a status change is justified) and statuses (one
   set for all companies). */

CREATE TABLE tprequisicaoproducao (
  cdempresa BIGINT NOT NULL,
  cdtprequisicaoproducao INTEGER NOT NULL,
  nmtprequisicaoproducao VARCHAR(100) COLLATE UNICODE_CI_AI,
  cdtpordproducao INTEGER,
  cdfuncionario INTEGER,
  bojustificativastatus CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_tprequisicaoproducao PRIMARY KEY (cdempresa, cdtprequisicaoproducao)
);

CREATE TABLE strequisicaoproducao (
  cdstrequisicaoproducao INTEGER NOT NULL,
  nmstrequisicaoproducao VARCHAR(100) NOT NULL,
  bonovo CHAR(1),
  boexcluir CHAR(1),
  boalterar CHAR(1),
  bogerarinfo CHAR(1),
  nucor INTEGER,
  bonotificarresponsavel CHAR(1),
  bonotificarsolicitante CHAR(1),
  bonotificarsetorresponsavel CHAR(1),
  bonotificarsetorsolicitante CHAR(1),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_strequisicaoproducao PRIMARY KEY (cdstrequisicaoproducao)
);

CREATE TABLE requisicaoproducao (
  cdempresa BIGINT NOT NULL,
  cdrequisicaoproducao INTEGER NOT NULL,
  cdfuncionario INTEGER,
  cdstrequisicaoproducao INTEGER,
  cdtprequisicaoproducao INTEGER,
  cdfuncionariosolicitante INTEGER,
  dsobservacao BLOB SUB_TYPE TEXT,
  dtemissao DATE,
  dtprventrega DATE,
  qtitem DOUBLE PRECISION,
  qtproducao DOUBLE PRECISION,
  dsjustificativa BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_requisicaoproducao PRIMARY KEY (cdempresa, cdrequisicaoproducao)
);

CREATE TABLE itrequisicaoproducao (
  cdempresa BIGINT NOT NULL,
  cditrequisicaoproducao INTEGER NOT NULL,
  cdrequisicaoproducao INTEGER,
  cdproduto INTEGER,
  cditorcamento INTEGER,
  cddigitado VARCHAR(60),
  qtitem DOUBLE PRECISION,
  qtproducao DOUBLE PRECISION,
  dsobservacao BLOB SUB_TYPE TEXT,
  dtprventrega DATE,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itrequisicaoproducao PRIMARY KEY (cdempresa, cditrequisicaoproducao)
);
CREATE INDEX ix_itrequisicaoproducao_req ON itrequisicaoproducao (cdempresa, cdrequisicaoproducao);

CREATE TABLE hrequisicaoproducao (
  cdempresa BIGINT NOT NULL,
  cdhrequisicaoproducao INTEGER NOT NULL,
  cdrequisicaoproducao INTEGER,
  cdstrequisicaoproducao INTEGER,
  dsjustificativa BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_hrequisicaoproducao PRIMARY KEY (cdempresa, cdhrequisicaoproducao)
);
CREATE INDEX ix_hrequisicaoproducao_req ON hrequisicaoproducao (cdempresa, cdrequisicaoproducao);
CREATE INDEX ix_ordproducao_itrequisicao ON ordproducao (cdempresa, cditrequisicaoproducao);

EXECUTE PROCEDURE catalogar_tabela (3740, 'requisicaoproducao', 'Requisição Produção');
EXECUTE PROCEDURE catalogar_tabela (3741, 'itrequisicaoproducao', 'Item da Requisição Produção');
EXECUTE PROCEDURE catalogar_tabela (3742, 'tprequisicaoproducao', 'Tipo Requisição Produção');
EXECUTE PROCEDURE catalogar_tabela (3743, 'strequisicaoproducao', 'Status Requisição Produção');
EXECUTE PROCEDURE catalogar_tabela (3744, 'hrequisicaoproducao', 'Histórico Requisição Produção');
EXECUTE PROCEDURE catalogar_campo ('cdrequisicaoproducao', 'Requisição Produção');
EXECUTE PROCEDURE catalogar_campo ('cdtprequisicaoproducao', 'Tipo Requisição Produção');
EXECUTE PROCEDURE catalogar_campo ('nmtprequisicaoproducao', 'Tipo Requisição Produção');
EXECUTE PROCEDURE catalogar_campo ('cdstrequisicaoproducao', 'Status Requisição Produção');
EXECUTE PROCEDURE catalogar_campo ('nmstrequisicaoproducao', 'Status Requisição Produção');

/* A header's lines go with it, whichever road deletes the header. */
ALTER TABLE itrequisicaoproducao ADD CONSTRAINT fk_itrequisicaoproducao_cab FOREIGN KEY (cdempresa, cdrequisicaoproducao) REFERENCES requisicaoproducao (cdempresa, cdrequisicaoproducao) ON DELETE CASCADE ON UPDATE CASCADE;
