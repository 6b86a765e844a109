/* The codes of the utility bills a purchase may be (the electricity, gas and
   water bills of register C500 of the EFD ICMS/IPI), as the Guia Prático of
   the EFD ICMS/IPI lists them: the connection type (TP_LIGACAO), the voltage
   group (COD_GRUPO_TENSAO) and the consumption classes (COD_CONS) of
   electricity or gas and of piped water. */
CREATE TABLE tpligacaoc500 (
  cdtpligacaoc500 INTEGER NOT NULL,
  nmtpligacaoc500 VARCHAR(100) NOT NULL,
  CONSTRAINT pk_tpligacaoc500 PRIMARY KEY (cdtpligacaoc500)
);
INSERT INTO tpligacaoc500 VALUES (1, 'Monofásico');
INSERT INTO tpligacaoc500 VALUES (2, 'Bifásico');
INSERT INTO tpligacaoc500 VALUES (3, 'Trifásico');

CREATE TABLE grupotensaoc500 (
  cdgrupotensaoc500 VARCHAR(2) NOT NULL,
  nmgrupotensaoc500 VARCHAR(100) NOT NULL,
  CONSTRAINT pk_grupotensaoc500 PRIMARY KEY (cdgrupotensaoc500)
);
INSERT INTO grupotensaoc500 VALUES ('01', 'A1 - Alta Tensão (230kV ou mais)');
INSERT INTO grupotensaoc500 VALUES ('02', 'A2 - Alta Tensão (88 a 138kV)');
INSERT INTO grupotensaoc500 VALUES ('03', 'A3 - Alta Tensão (69kV)');
INSERT INTO grupotensaoc500 VALUES ('04', 'A3a - Alta Tensão (30kV a 44kV)');
INSERT INTO grupotensaoc500 VALUES ('05', 'A4 - Alta Tensão (2,3kV a 25kV)');
INSERT INTO grupotensaoc500 VALUES ('06', 'AS - Alta Tensão Subterrâneo');
INSERT INTO grupotensaoc500 VALUES ('07', 'B1 - Residencial');
INSERT INTO grupotensaoc500 VALUES ('08', 'B1 - Residencial Baixa Renda');
INSERT INTO grupotensaoc500 VALUES ('09', 'B2 - Rural');
INSERT INTO grupotensaoc500 VALUES ('10', 'B2 - Cooperativa de Eletrificação Rural');
INSERT INTO grupotensaoc500 VALUES ('11', 'B2 - Serviço Público de Irrigação');
INSERT INTO grupotensaoc500 VALUES ('12', 'B3 - Demais Classes');
INSERT INTO grupotensaoc500 VALUES ('13', 'B4a - Iluminação Pública - rede de distribuição');
INSERT INTO grupotensaoc500 VALUES ('14', 'B4b - Iluminação Pública - bulbo de lâmpada');

CREATE TABLE clconsumoenergia (
  cdclconsumoenergia VARCHAR(2) NOT NULL,
  nmclconsumoenergia VARCHAR(100) NOT NULL,
  CONSTRAINT pk_clconsumoenergia PRIMARY KEY (cdclconsumoenergia)
);
INSERT INTO clconsumoenergia VALUES ('01', 'Comercial');
INSERT INTO clconsumoenergia VALUES ('02', 'Consumo Próprio');
INSERT INTO clconsumoenergia VALUES ('03', 'Iluminação Pública');
INSERT INTO clconsumoenergia VALUES ('04', 'Industrial');
INSERT INTO clconsumoenergia VALUES ('05', 'Poder Público');
INSERT INTO clconsumoenergia VALUES ('06', 'Residencial');
INSERT INTO clconsumoenergia VALUES ('07', 'Rural');
INSERT INTO clconsumoenergia VALUES ('08', 'Serviço Público');

CREATE TABLE clconsumoagua (
  cdclconsumoagua VARCHAR(2) NOT NULL,
  nmclconsumoagua VARCHAR(100) NOT NULL,
  CONSTRAINT pk_clconsumoagua PRIMARY KEY (cdclconsumoagua)
);
INSERT INTO clconsumoagua VALUES ('00', 'Consumo residencial até R$ 50,00');
INSERT INTO clconsumoagua VALUES ('01', 'Consumo residencial de R$ 50,01 a R$ 100,00');
INSERT INTO clconsumoagua VALUES ('02', 'Consumo residencial de R$ 100,01 a R$ 200,00');
INSERT INTO clconsumoagua VALUES ('03', 'Consumo residencial de R$ 200,01 a R$ 300,00');
INSERT INTO clconsumoagua VALUES ('04', 'Consumo residencial de R$ 300,01 a R$ 400,00');
INSERT INTO clconsumoagua VALUES ('05', 'Consumo residencial de R$ 400,01 a R$ 500,00');
INSERT INTO clconsumoagua VALUES ('06', 'Consumo residencial acima de R$ 500,00');
INSERT INTO clconsumoagua VALUES ('20', 'Consumo comercial/industrial até R$ 50,00');
INSERT INTO clconsumoagua VALUES ('21', 'Consumo comercial/industrial de R$ 50,01 a R$ 100,00');
INSERT INTO clconsumoagua VALUES ('22', 'Consumo comercial/industrial de R$ 100,01 a R$ 200,00');
INSERT INTO clconsumoagua VALUES ('23', 'Consumo comercial/industrial de R$ 200,01 a R$ 300,00');
INSERT INTO clconsumoagua VALUES ('24', 'Consumo comercial/industrial de R$ 300,01 a R$ 400,00');
INSERT INTO clconsumoagua VALUES ('25', 'Consumo comercial/industrial de R$ 400,01 a R$ 500,00');
INSERT INTO clconsumoagua VALUES ('26', 'Consumo comercial/industrial acima de R$ 500,00');
INSERT INTO clconsumoagua VALUES ('80', 'Consumo de órgão público');
INSERT INTO clconsumoagua VALUES ('90', 'Outros tipos de consumo até R$ 50,00');
INSERT INTO clconsumoagua VALUES ('91', 'Outros tipos de consumo de R$ 50,01 a R$ 100,00');
INSERT INTO clconsumoagua VALUES ('92', 'Outros tipos de consumo de R$ 100,01 a R$ 200,00');
INSERT INTO clconsumoagua VALUES ('93', 'Outros tipos de consumo de R$ 200,01 a R$ 300,00');
INSERT INTO clconsumoagua VALUES ('94', 'Outros tipos de consumo de R$ 300,01 a R$ 400,00');
INSERT INTO clconsumoagua VALUES ('95', 'Outros tipos de consumo de R$ 400,01 a R$ 500,00');
INSERT INTO clconsumoagua VALUES ('96', 'Outros tipos de consumo acima de R$ 500,00');
INSERT INTO clconsumoagua VALUES ('99', 'Documento de fornecimento de água individualizado');

EXECUTE PROCEDURE catalogar_tabela (3420, 'tpligacaoc500', 'Tipo de Ligação C500');
EXECUTE PROCEDURE catalogar_tabela (3421, 'grupotensaoc500', 'Grupo de Tensão C500');
EXECUTE PROCEDURE catalogar_tabela (3422, 'clconsumoenergia', 'Classe de Consumo de Energia');
EXECUTE PROCEDURE catalogar_tabela (3423, 'clconsumoagua', 'Classe de Consumo de Água');

EXECUTE PROCEDURE catalogar_campo ('cdtpligacaoc500', 'Tipo de Ligação C500');
EXECUTE PROCEDURE catalogar_campo ('cdgrupotensaoc500', 'Grupo de Tensão C500');
EXECUTE PROCEDURE catalogar_campo ('cdclconsumoenergia', 'Consumo de Energia');
EXECUTE PROCEDURE catalogar_campo ('cdclconsumoagua', 'Consumo de Água');
