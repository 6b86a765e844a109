/* Electronic invoice issuing. So far the company's certificate file kept in the
   database, which the certificate page of the settings form stores and the
   certificate chooser and the NF-e component read. Table codes 1800 to 1999. */

CREATE TABLE arquivocertificado (
  cdempresa BIGINT NOT NULL,
  filecertificado BLOB,
  CONSTRAINT pk_arquivocertificado PRIMARY KEY (cdempresa)
);

EXECUTE PROCEDURE catalogar_tabela (1800, 'arquivocertificado', 'Arquivo do Certificado');
