-- What release 26.6.10.0 adds to a database made before it: the municipal
-- taxation code of an invoice type, which ISSGoiania's service invoices carry;
-- the code tables of the fiscal book's bookkeeping kind and special situation
-- (register 0000 of the PIS/COFINS file).
ALTER TABLE tpsaida ADD nutribmunicipio VARCHAR(20);
EXECUTE PROCEDURE catalogar_campo ('nutribmunicipio', 'Código Tributação Municipal');
CREATE TABLE tpescrituracao (
  cdtpescrituracao INTEGER NOT NULL,
  nmtpescrituracao VARCHAR(200) NOT NULL,
  CONSTRAINT pk_tpescrituracao PRIMARY KEY (cdtpescrituracao)
);
CREATE TABLE indicadorsituacaoespecial (
  cdindicadorsituacaoespecial INTEGER NOT NULL,
  nmindicadorsituacaoespecial VARCHAR(200) NOT NULL,
  CONSTRAINT pk_indicadorsituacaoespecial PRIMARY KEY (cdindicadorsituacaoespecial)
);
INSERT INTO tpescrituracao (cdtpescrituracao, nmtpescrituracao) VALUES (0, 'Original');
INSERT INTO tpescrituracao (cdtpescrituracao, nmtpescrituracao) VALUES (1, 'Retificadora');
INSERT INTO indicadorsituacaoespecial (cdindicadorsituacaoespecial, nmindicadorsituacaoespecial) VALUES (0, 'Abertura');
INSERT INTO indicadorsituacaoespecial (cdindicadorsituacaoespecial, nmindicadorsituacaoespecial) VALUES (1, 'Cisão');
INSERT INTO indicadorsituacaoespecial (cdindicadorsituacaoespecial, nmindicadorsituacaoespecial) VALUES (2, 'Fusão');
INSERT INTO indicadorsituacaoespecial (cdindicadorsituacaoespecial, nmindicadorsituacaoespecial) VALUES (3, 'Incorporação');
INSERT INTO indicadorsituacaoespecial (cdindicadorsituacaoespecial, nmindicadorsituacaoespecial) VALUES (4, 'Encerramento');
EXECUTE PROCEDURE catalogar_tabela (6463, 'tpescrituracao', 'Tipo Escrituração');
EXECUTE PROCEDURE catalogar_tabela (6464, 'indicadorsituacaoespecial', 'Indicador Situação Especial');
