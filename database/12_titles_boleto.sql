/* The fixed lists a bank-slip setting chooses from: who issues the slip, the
   title's characteristic and the portfolio type, by the codes the slip
   component maps (any code past the last is the list's last meaning), and the
   remittance layout, by the text the setting keeps ("240" or "400"). */

CREATE TABLE setboletorespemissao (
  cdsetboletorespemissao INTEGER NOT NULL,
  nmsetboletorespemissao VARCHAR(100),
  CONSTRAINT pk_setboletorespemissao PRIMARY KEY (cdsetboletorespemissao)
);
INSERT INTO setboletorespemissao VALUES (1, 'BENEFICIÁRIO EMITE');
INSERT INTO setboletorespemissao VALUES (2, 'BANCO EMITE');
INSERT INTO setboletorespemissao VALUES (3, 'BANCO REEMITE');
INSERT INTO setboletorespemissao VALUES (4, 'BANCO NÃO REEMITE');

CREATE TABLE setboletocaractitulo (
  cdsetboletocaractitulo INTEGER NOT NULL,
  nmsetboletocaractitulo VARCHAR(100),
  CONSTRAINT pk_setboletocaractitulo PRIMARY KEY (cdsetboletocaractitulo)
);
INSERT INTO setboletocaractitulo VALUES (1, 'SIMPLES');
INSERT INTO setboletocaractitulo VALUES (2, 'VINCULADA');
INSERT INTO setboletocaractitulo VALUES (3, 'CAUCIONADA');
INSERT INTO setboletocaractitulo VALUES (4, 'DESCONTADA');
INSERT INTO setboletocaractitulo VALUES (5, 'VENDOR');

CREATE TABLE tpcarteiraboleto (
  cdtpcarteiraboleto INTEGER NOT NULL,
  nmtpcarteiraboleto VARCHAR(100),
  CONSTRAINT pk_tpcarteiraboleto PRIMARY KEY (cdtpcarteiraboleto)
);
INSERT INTO tpcarteiraboleto VALUES (1, 'REGISTRADA');
INSERT INTO tpcarteiraboleto VALUES (2, 'SIMPLES');

CREATE TABLE tparquivocobranca (
  cdtparquivocobranca VARCHAR(3) NOT NULL,
  nmtparquivocobranca VARCHAR(100),
  CONSTRAINT pk_tparquivocobranca PRIMARY KEY (cdtparquivocobranca)
);
INSERT INTO tparquivocobranca VALUES ('240', '240');
INSERT INTO tparquivocobranca VALUES ('400', '400');

EXECUTE PROCEDURE catalogar_tabela (2433, 'setboletorespemissao', 'Responsável pela Emissão do Boleto');
EXECUTE PROCEDURE catalogar_tabela (2434, 'setboletocaractitulo', 'Característica do Título do Boleto');
EXECUTE PROCEDURE catalogar_tabela (2435, 'tpcarteiraboleto', 'Tipo de Carteira do Boleto');
EXECUTE PROCEDURE catalogar_tabela (2436, 'tparquivocobranca', 'Layout da Remessa de Cobrança');
