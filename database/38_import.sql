/* Data import and export: the spreadsheet import definitions. */

CREATE TABLE tpimportacao (
  cdtpimportacao INTEGER NOT NULL,
  nmtpimportacao VARCHAR(100),
  CONSTRAINT pk_tpimportacao PRIMARY KEY (cdtpimportacao)
);

CREATE TABLE importacao (
  cdempresa BIGINT NOT NULL,
  cdimportacao INTEGER NOT NULL,
  cdtpimportacao INTEGER,
  nmimportacao VARCHAR(100),
  nmtabela VARCHAR(100),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_importacao PRIMARY KEY (cdempresa, cdimportacao),
  CONSTRAINT fk_importacao_tp FOREIGN KEY (cdtpimportacao) REFERENCES tpimportacao (cdtpimportacao)
);

CREATE TABLE itimportacao (
  cdempresa BIGINT NOT NULL,
  cditimportacao INTEGER NOT NULL,
  cdimportacao INTEGER NOT NULL,
  nmcampo VARCHAR(100),
  nmcelula VARCHAR(3),
  vlpadrao VARCHAR(100),
  nmtabela2 VARCHAR(100),
  nmcampo2 VARCHAR(100),
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_itimportacao PRIMARY KEY (cdempresa, cditimportacao),
  CONSTRAINT fk_itimportacao_importacao FOREIGN KEY (cdempresa, cdimportacao)
    REFERENCES importacao (cdempresa, cdimportacao) ON DELETE CASCADE
);
CREATE INDEX ix_itimportacao_importacao ON itimportacao (cdempresa, cdimportacao);

/* What a copy from another database of the system switched off in this one
   (keys dropped, triggers made inactive), written before it does so and
   removed once everything is back: a copy that never ended is put right by
   the next one before it starts. */
CREATE TABLE importacaobanco (
  nuordem INTEGER NOT NULL,
  tpcomando CHAR(1) NOT NULL,
  nmobjeto VARCHAR(63) NOT NULL,
  nmtabela VARCHAR(63) NOT NULL,
  dscomando VARCHAR(8000) NOT NULL,
  CONSTRAINT pk_importacaobanco PRIMARY KEY (nuordem)
);

/* The legacy system a document came from (empty: issued here), so that importing
   a period again replaces only what an import brought. */
ALTER TABLE entrada ADD nmsistemaorigem VARCHAR(20);
ALTER TABLE saida ADD nmsistemaorigem VARCHAR(20);

INSERT INTO tpimportacao (cdtpimportacao, nmtpimportacao) VALUES (1, 'PLANILHA');

EXECUTE PROCEDURE catalogar_tabela (3891, 'tpimportacao', 'Tipo de Importação');
EXECUTE PROCEDURE catalogar_tabela (3892, 'importacao', 'Importação');
EXECUTE PROCEDURE catalogar_tabela (3893, 'itimportacao', 'Item da Importação');
EXECUTE PROCEDURE catalogar_tabela (3894, 'importacaobanco', 'Cópia de Banco Pendente');

EXECUTE PROCEDURE catalogar_campo ('cdimportacao', 'Código');
EXECUTE PROCEDURE catalogar_campo ('nmimportacao', 'Nome');
EXECUTE PROCEDURE catalogar_campo ('cdtpimportacao', 'Tipo');
EXECUTE PROCEDURE catalogar_campo ('nmtpimportacao', 'Tipo de Importação');
EXECUTE PROCEDURE catalogar_campo ('nmcelula', 'Célula');
EXECUTE PROCEDURE catalogar_campo ('vlpadrao', 'Valor Padrão');
EXECUTE PROCEDURE catalogar_campo ('nmtabela2', 'Tabela Auxiliar');
EXECUTE PROCEDURE catalogar_campo ('nmcampo2', 'Campo auxiliar');
EXECUTE PROCEDURE catalogar_campo ('boimportavel', 'Importável');
EXECUTE PROCEDURE catalogar_campo ('nmsistemaorigem', 'Sistema de Origem');

/* The tables the spreadsheet import fills with their completion rules. */
UPDATE tabela SET boimportavel = 'S'
  WHERE nmtabela IN ('CLIENTE', 'FORNECEDOR', 'AUTPAGTO', 'PLCONTA', 'CNTCUSTO');

/* An electronic invoice (NF-e, NFC-e, NFCom, NFS-e) the service may hold (sent
   without an answer, issued offline, held under another key, authorised, cancelled
   or denied) is never deleted, by any road: its number stays used in its series (here, after the
   import's columns the rule reads). */
CREATE EXCEPTION orvane_saida_no_servico 'A nota fiscal eletrônica pode estar no serviço fiscal: não é possível excluí-la.';

SET TERM ^ ;

CREATE TRIGGER saida_no_servico_bd FOR saida BEFORE DELETE
AS
BEGIN
  /* An invoice brought in by an import came from the other system, which
     sent it; a service invoice the billing run made in "00" is at no service
     until it has a number, a key or a kept copy. */
  IF (COALESCE(old.nmsistemaorigem, '') = '' AND old.nudocfiscalicms IN ('55', '65', '62', '98') AND
      (old.nustdocumento IN ('99', '96', '97', '02', '04') OR
       (old.nustdocumento = '00' AND
        (old.nudocfiscalicms <> '98' OR COALESCE(old.nunfse, 0) <> 0 OR COALESCE(old.nuchavenfse, '') <> '' OR
         COALESCE(old.nuchavenfe, '') <> '' OR
         EXISTS (SELECT 1 FROM saidaxml x WHERE x.cdempresa = old.cdempresa AND x.cdsaida = old.cdsaida))))) THEN
    EXCEPTION orvane_saida_no_servico 'A nota ' || coalesce(old.nusaida, 0) || ' está na situação ' ||
      old.nustdocumento || ' e o serviço fiscal pode ter o documento.' || ascii_char(13) ||
      'Não é possível excluí-la nem devolver o seu número: use "Consultar" para buscar a situação da nota.';
END^

SET TERM ; ^
