/* Transport documents. So far the CT-e row with what the titles, the customer
   screens and the file store read of it: its number, model and date, the
   access key, the document status, the authorised and cancellation XML and
   the parties (the taker kind says which one pays the freight).
   The transport subsystem adds the rest of the table. Table codes 4000 to
   4199. */

CREATE TABLE cte (
  cdempresa BIGINT NOT NULL,
  cdcte INTEGER NOT NULL,
  nudocfiscalicms VARCHAR(2),
  nucte INTEGER,
  dtemissao DATE,
  nuchavenfe VARCHAR(44),
  nustdocumento VARCHAR(2),
  cdremetente BIGINT,
  cdexpedidor BIGINT,
  cdrecebedor BIGINT,
  cddestinatario BIGINT,
  cdtomador BIGINT,
  cdctetptomador INTEGER,
  dsxml BLOB SUB_TYPE TEXT,
  dsxmlcancel BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_cte PRIMARY KEY (cdempresa, cdcte)
);

EXECUTE PROCEDURE catalogar_tabela (4000, 'cte', 'CT-e');

EXECUTE PROCEDURE catalogar_campo ('cdcte', 'CT-e');
EXECUTE PROCEDURE catalogar_campo ('nucte', 'Número do CT-e');
