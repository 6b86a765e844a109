/* The fiscal book's code tables of register 0000 of the PIS/COFINS file: the
   kind of bookkeeping (TIPO_ESCRIT) and the special situation of the period
   (IND_SIT_ESP), with the layout guide's codes. */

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
