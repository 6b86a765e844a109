// eFrete request bodies against texts written from the operator's element tables.
#include <gtest/gtest.h>

#include <string>

#include "dfe/ciot/xml/efrete_writer.h"
#include "dfe/ciot/xml/writer.h"

using namespace orvane::dfe::ciot;
using orvane::core::DateTime;

namespace {

// Keeps the test data short. The arguments are year, month and day, so D(2026, 1, 15) is expected
// in the XML as 2026-01-15.
DateTime D(int y, int m, int d) { return DateTime::fromCivil(y, m, d); }

// Holds what one run produced: the body, the alerts and the result of GerarXml. They are taken out
// of the writer because it is local to gerar and gone when the test looks at them.
struct Gerado {
  std::string xml;
  std::vector<std::string> alertas;
  bool ok = false;
};

// Runs one operation through a new TCIOTW and returns its results. The provider is chosen before
// Ambiente is set, because that choice decides which writer CIOTWClass returns. The function
// changes c: the operation stays stored in it, and the tests go on filling the same object between
// calls.
Gerado gerar(TCIOT& c, TpOperacao op, int ambiente = 1) {
  c.Integradora.Operacao = op;
  TCIOTW w(c);
  w.setIntegradora(TCIOTIntegradora::ieFrete);
  w.CIOTWClass().Ambiente = ambiente;
  Gerado g;
  g.ok = w.GerarXml();
  g.xml = w.CIOTWClass().Gerador.ArquivoFormatoXML();
  g.alertas = w.CIOTWClass().Gerador.ListaDeAlertas();
  return g;
}

// Gives a request with the four credentials set. Login is expected to send Integrador, Usuario and
// Senha, while the other requests send Token and Integrador, so distinct values show at once if
// one lands in the wrong element.
TCIOT base() {
  TCIOT c;
  c.Integradora.Token = "TK";
  c.Integradora.Integrador = "HASH";
  c.Integradora.Usuario = "user";
  c.Integradora.Senha = "pw";
  return c;
}

// Both texts must occur in the same alert. One alert that names the element and another that
// carries the message do not count as a match.
bool temAlerta(const Gerado& g, const std::string& elemento, const std::string& msg) {
  for (const auto& a : g.alertas)
    if (a.find(elemento) != std::string::npos && a.find(msg) != std::string::npos) return true;
  return false;
}

}  // namespace

// Pins the two header forms. Login has no token and puts its credentials under the prefix obj,
// whereas logout and the queries write Token, Integrador and Versao under obj1.
TEST(EFreteEscritor, LoginLogoutAndQueries) {
  TCIOT c = base();
  EXPECT_EQ(gerar(c, TpOperacao::opLogin).xml,
            "<log:Login><obj:LoginRequest><obj:Integrador>HASH</obj:Integrador><obj:Versao>1</obj:Versao>"
            "<obj:Usuario>user</obj:Usuario><obj:Senha>pw</obj:Senha></obj:LoginRequest></log:Login>");
  EXPECT_EQ(gerar(c, TpOperacao::opLogout).xml,
            "<log:Logout><obj:LogoutRequest><obj1:Token>TK</obj1:Token><obj1:Integrador>HASH</obj1:Integrador>"
            "<obj1:Versao>1</obj1:Versao></obj:LogoutRequest></log:Logout>");
  EXPECT_EQ(gerar(c, TpOperacao::opConsultarTipoCarga).xml,
            "<pef:ConsultarTipoCarga><obj:ConsultarTipoCargaRequest><obj1:Token>TK</obj1:Token>"
            "<obj1:Integrador>HASH</obj1:Integrador><obj1:Versao>1</obj1:Versao></obj:ConsultarTipoCargaRequest>"
            "</pef:ConsultarTipoCarga>");

  // From here on c collects data for several requests at once. The operation passed to gerar alone
  // selects what is written, so groups filled for an earlier request must not leak into a later
  // body.
  c.ObterCodigoOperacaoTransporte.MatrizCNPJ = "12345678000195";
  c.ObterCodigoOperacaoTransporte.IdOperacaoCliente = "OP-1";
  EXPECT_EQ(gerar(c, TpOperacao::opObterCodigoIOT).xml,
            "<pef:ObterCodigoIdentificacaoOperacaoTransportePorIdOperacaoCliente>"
            "<obj:ObterCodigoIdentificacaoOperacaoTransportePorIdOperacaoClienteRequest>"
            "<obj1:Token>TK</obj1:Token><obj1:Integrador>HASH</obj1:Integrador><obj1:Versao>1</obj1:Versao>"
            "<obj:MatrizCNPJ>12345678000195</obj:MatrizCNPJ><obj:IdOperacaoCliente>OP-1</obj:IdOperacaoCliente>"
            "</obj:ObterCodigoIdentificacaoOperacaoTransportePorIdOperacaoClienteRequest>"
            "</pef:ObterCodigoIdentificacaoOperacaoTransportePorIdOperacaoCliente>");

  // This query takes two keys, and the document follows the operation code in the body whatever
  // the order of the assignments.
  c.ObterOperacaoTransportePDF.CodigoIdentificacaoOperacao = "123456789012";
  c.ObterOperacaoTransportePDF.DocumentoViagem = "CTE-9";
  EXPECT_EQ(gerar(c, TpOperacao::opObterPdf).xml,
            "<pef:ObterOperacaoTransportePdf><obj:ObterOperacaoTransportePdfRequest><obj1:Token>TK</obj1:Token>"
            "<obj1:Integrador>HASH</obj1:Integrador><obj1:Versao>1</obj1:Versao>"
            "<obj:CodigoIdentificacaoOperacao>123456789012</obj:CodigoIdentificacaoOperacao>"
            "<obj:DocumentoViagem>CTE-9</obj:DocumentoViagem></obj:ObterOperacaoTransportePdfRequest>"
            "</pef:ObterOperacaoTransportePdf>");

  // Operations without an eFrete message write nothing.
  auto vazio = gerar(c, TpOperacao::opPagamentoPedagio);
  // An empty body goes together with a true result, so a caller cannot learn from GerarXml alone
  // whether there is anything to send.
  EXPECT_EQ(vazio.xml, "");
  EXPECT_TRUE(vazio.ok);
}

// Covers owner, vehicle and driver. Each registration has its own header version, 4 for the owner,
// 1 for the vehicle and 2 for the driver, so the version cannot be a constant shared by the three.
TEST(EFreteEscritor, Registrations) {
  TCIOT c = base();
  auto& p = c.GravarProprietario;
  p.CNPJ = "12345678000195";
  p.TipoPessoa = tpTipoPessoa::tpJuridica;
  // The ampersand checks escaping inside an ordinary field: the body must carry A&amp;B.
  p.RazaoSocial = "Transportes A&B";
  p.RNTRC = "12345678";
  // The municipality code controls the whole address group. When it is set to 0 further down, the
  // group disappears although street, number, postal code and district are still filled.
  p.Endereco.CodigoMunicipio = 3550308;
  p.Endereco.Rua = "Rua X";
  p.Endereco.Numero = "10";
  p.Endereco.CEP = "01310100";
  p.Endereco.Bairro = "Centro";
  p.Telefones.Fixo.DDD = 11;
  p.Telefones.Fixo.Numero = 1234567;  // seven digits: eight characters
  // The element order comes from the writer and not from the assignments: Bairro is set last among
  // the address fields but is expected first in the group. Telefones holds only Fixo, since no
  // other number was given.
  EXPECT_EQ(gerar(c, TpOperacao::opGravarProprietario).xml,
            "<prop:Gravar><obj:GravarRequest><obj1:Token>TK</obj1:Token><obj1:Integrador>HASH</obj1:Integrador>"
            "<obj1:Versao>4</obj1:Versao><obj:CNPJ>12345678000195</obj:CNPJ><obj:TipoPessoa>Juridica</obj:TipoPessoa>"
            "<obj:RazaoSocial>Transportes A&amp;B</obj:RazaoSocial><obj:RNTRC>12345678</obj:RNTRC>"
            "<obj:Endereco><obj1:Bairro>Centro</obj1:Bairro><obj1:Rua>Rua X</obj1:Rua><obj1:Numero>10</obj1:Numero>"
            "<obj1:CEP>01310100</obj1:CEP><obj1:CodigoMunicipio>3550308</obj1:CodigoMunicipio></obj:Endereco>"
            "<obj:Telefones><obj1:Fixo><obj1:DDD>11</obj1:DDD><obj1:Numero>01234567</obj1:Numero></obj1:Fixo>"
            "</obj:Telefones></obj:GravarRequest></prop:Gravar>");
  // Without a municipality and phone numbers neither group is written.
  p.Endereco.CodigoMunicipio = 0;
  // The DDD remains 11, so this shows that the number decides: without it neither Fixo nor the
  // surrounding Telefones is written.
  p.Telefones.Fixo.Numero = 0;
  std::string semGrupos = gerar(c, TpOperacao::opGravarProprietario).xml;
  // Searching for the bare name also rules out an empty or self-closing tag, not just a filled
  // group.
  EXPECT_EQ(semGrupos.find("Endereco"), std::string::npos);
  EXPECT_EQ(semGrupos.find("Telefones"), std::string::npos);

  // No vehicle field has been set yet. The expected body ends after the header instead of carrying
  // a Veiculo group full of zeros and default texts.
  EXPECT_EQ(gerar(c, TpOperacao::opGravarVeiculo).xml,
            "<veic:Gravar><obj:GravarRequest><obj1:Token>TK</obj1:Token><obj1:Integrador>HASH</obj1:Integrador>"
            "<obj1:Versao>1</obj1:Versao></obj:GravarRequest></veic:Gravar>");
  auto& v = c.GravarVeiculo;
  v.Placa = "ABC1D23";
  v.Renavam = "12345678901";
  v.RNTRC = "12345678";
  v.NumeroDeEixos = 3;
  v.CodigoMunicipio = 3550308;
  v.Marca = "Volvo";
  v.AnoFabricacao = 2020;
  v.AnoModelo = 2021;
  v.Tara = 7000;
  // CapacidadeM3 is left alone on purpose in the data below and still appears as 0, so within a
  // written vehicle group a zero capacity is not dropped.
  v.CapacidadeKg = 20000;
  v.TipoRodado = TpTipoRodado::trTruck;
  v.TipoCarroceria = TpTipoCarroceria::tcSider;
  EXPECT_EQ(gerar(c, TpOperacao::opGravarVeiculo).xml,
            "<veic:Gravar><obj:GravarRequest><obj1:Token>TK</obj1:Token><obj1:Integrador>HASH</obj1:Integrador>"
            "<obj1:Versao>1</obj1:Versao><obj:Veiculo><obj:Placa>ABC1D23</obj:Placa>"
            "<obj:Renavam>12345678901</obj:Renavam><obj:RNTRC>12345678</obj:RNTRC>"
            "<obj:NumeroDeEixos>3</obj:NumeroDeEixos><obj:CodigoMunicipio>3550308</obj:CodigoMunicipio>"
            "<obj:Marca>Volvo</obj:Marca><obj:AnoFabricacao>2020</obj:AnoFabricacao>"
            "<obj:AnoModelo>2021</obj:AnoModelo><obj:Tara>7000</obj:Tara><obj:CapacidadeKg>20000</obj:CapacidadeKg>"
            "<obj:CapacidadeM3>0</obj:CapacidadeM3><obj:TipoRodado>Truck</obj:TipoRodado>"
            "<obj:TipoCarroceria>Sider</obj:TipoCarroceria></obj:Veiculo></obj:GravarRequest></veic:Gravar>");

  // The birth date is left unset to provoke an alert. The other three fields are complete, so the
  // failure can be traced to that single element.
  auto& m = c.GravarMotorista;
  m.CPF = "12345678909";
  m.Nome = "Joao";
  m.CNH = "01234567890";
  auto g = gerar(c, TpOperacao::opGravarMotorista);
  EXPECT_EQ(g.xml,
            "<mot:Gravar><obj:GravarRequest><obj1:Token>TK</obj1:Token><obj1:Integrador>HASH</obj1:Integrador>"
            "<obj1:Versao>2</obj1:Versao><obj:CPF>12345678909</obj:CPF><obj:Nome>Joao</obj:Nome>"
            "<obj:CNH>01234567890</obj:CNH><obj:DataNascimento/></obj:GravarRequest></mot:Gravar>");
  // A missing required value does not stop the writing. The body is complete apart from an empty
  // DataNascimento element, and the problem shows only in the false result and in the alert, so
  // callers have to look at those before sending.
  EXPECT_FALSE(g.ok);
  EXPECT_TRUE(temAlerta(g, "DataNascimento", "Nenhum valor informado"));
}

// Goes through the requests that refer to an operation by its code. The code is repeated in each
// request object because every message reads its own group. Header versions differ here too: 3 for
// the correction, 2 for cancelling a payment and 1 for the rest.
TEST(EFreteEscritor, ChangesOfAnOpenOperation) {
  TCIOT c = base();
  auto& r = c.RetificarOperacao;
  r.CodigoIdentificacaoOperacao = "123456789012";
  // The plate is given with a dash and expected without it, ABC-1D23 becoming ABC1D23, while
  // XYZ9876 passes unchanged. Two vehicles are added to show that each gets its own Veiculo
  // element inside one Veiculos list, in the order of insertion.
  r.Veiculos.New().setPlaca("ABC-1D23");
  r.Veiculos.New().setPlaca("XYZ9876");
  // Only the transfers are set. QuantidadeSaques must still be written as 0, so a zero count is
  // sent and not treated as a missing value.
  r.QuantidadeTransferencias = 2;
  EXPECT_EQ(gerar(c, TpOperacao::opRetificar).xml,
            "<pef:RetificarOperacaoTransporte><obj:RetificarOperacaoTransporteRequest><obj1:Token>TK</obj1:Token>"
            "<obj1:Integrador>HASH</obj1:Integrador><obj1:Versao>3</obj1:Versao>"
            "<obj:CodigoIdentificacaoOperacao>123456789012</obj:CodigoIdentificacaoOperacao>"
            "<ret:Veiculos><ret:Veiculo><ret:Placa>ABC1D23</ret:Placa></ret:Veiculo>"
            "<ret:Veiculo><ret:Placa>XYZ9876</ret:Placa></ret:Veiculo></ret:Veiculos>"
            "<obj:QuantidadeSaques>0</obj:QuantidadeSaques><obj:QuantidadeTransferencias>2</obj:QuantidadeTransferencias>"
            "</obj:RetificarOperacaoTransporteRequest></pef:RetificarOperacaoTransporte>");

  c.CancelarOperacao.CodigoIdentificacaoOperacao = "123456789012";
  c.CancelarOperacao.Motivo = "Erro de digitacao";
  EXPECT_EQ(gerar(c, TpOperacao::opCancelar).xml,
            "<pef:CancelarOperacaoTransporte><obj:CancelarOperacaoTransporteRequest><obj1:Token>TK</obj1:Token>"
            "<obj1:Integrador>HASH</obj1:Integrador><obj1:Versao>1</obj1:Versao>"
            "<obj:CodigoIdentificacaoOperacao>123456789012</obj:CodigoIdentificacaoOperacao>"
            "<obj:Motivo>Erro de digitacao</obj:Motivo></obj:CancelarOperacaoTransporteRequest>"
            "</pef:CancelarOperacaoTransporte>");

  c.CancelarPagamento.CodigoIdentificacaoOperacao = "123456789012";
  // The payment is named by the client's own identifier next to the operation code, and both are
  // expected ahead of the reason.
  c.CancelarPagamento.IdPagamentoCliente = "P1";
  c.CancelarPagamento.Motivo = "Duplicado";
  EXPECT_EQ(gerar(c, TpOperacao::opCancelarPagamento).xml,
            "<pef:CancelarPagamento><obj:CancelarPagamentoRequest><obj1:Token>TK</obj1:Token>"
            "<obj1:Integrador>HASH</obj1:Integrador><obj1:Versao>2</obj1:Versao>"
            "<obj:CodigoIdentificacaoOperacao>123456789012</obj:CodigoIdentificacaoOperacao>"
            "<obj:IdPagamentoCliente>P1</obj:IdPagamentoCliente><obj:Motivo>Duplicado</obj:Motivo>"
            "</obj:CancelarPagamentoRequest></pef:CancelarPagamento>");

  auto& a = c.AlterarDataLiberacaoPagamento;
  a.CodigoIdentificacaoOperacao = "123456789012";
  a.IdPagamentoCliente = "P1";
  a.DataDeLiberacao = D(2026, 1, 15);
  a.Motivo = "Atraso";
  // The names do not line up here and must not be made uniform: the outer element is
  // AlterarDataLiberacaoPagamento but the request inside it is EditarPagamentoRequest, and the
  // field DataDeLiberacao is written as DataLiberacao.
  EXPECT_EQ(gerar(c, TpOperacao::opAlterarDataLiberacaoPagamento).xml,
            "<pef:AlterarDataLiberacaoPagamento><obj:EditarPagamentoRequest><obj1:Token>TK</obj1:Token>"
            "<obj1:Integrador>HASH</obj1:Integrador><obj1:Versao>1</obj1:Versao>"
            "<obj:CodigoIdentificacaoOperacao>123456789012</obj:CodigoIdentificacaoOperacao>"
            "<obj:IdPagamentoCliente>P1</obj:IdPagamentoCliente><obj:DataLiberacao>2026-01-15</obj:DataLiberacao>"
            "<obj:Motivo>Atraso</obj:Motivo></obj:EditarPagamentoRequest></pef:AlterarDataLiberacaoPagamento>");

  auto& u = c.RegistrarQuantidadeDaMercadoriaNoDesembarque;
  u.CodigoIdentificacaoOperacao = "123456789012";
  auto& nf = u.NotasFiscais.New();
  nf.Numero = "123";
  nf.Serie = "1";
  // Quantities are written with five decimals and a point, so 25.5 becomes 25.50000.
  nf.QuantidadeDaMercadoriaNoDesembarque = 25.5;
  EXPECT_EQ(gerar(c, TpOperacao::opRegistrarQtdeMercadoriaDesembarque).xml,
            "<pef:RegistrarQuantidadeDaMercadoriaNoDesembarque><obj:RegistrarQuantidadeDaMercadoriaNoDesembarqueRequest>"
            "<obj1:Token>TK</obj1:Token><obj1:Integrador>HASH</obj1:Integrador><obj1:Versao>1</obj1:Versao>"
            "<obj:CodigoIdentificacaoOperacao>123456789012</obj:CodigoIdentificacaoOperacao>"
            "<reg:NotasFiscais><reg:NotaFiscal><reg:Numero>123</reg:Numero><reg:Serie>1</reg:Serie>"
            "<reg:QuantidadeDaMercadoriaNoDesembarque>25.50000</reg:QuantidadeDaMercadoriaNoDesembarque>"
            "</reg:NotaFiscal></reg:NotasFiscais></obj:RegistrarQuantidadeDaMercadoriaNoDesembarqueRequest>"
            "</pef:RegistrarQuantidadeDaMercadoriaNoDesembarque>");

  // The token bought for the settlement is a field of the request body and is separate from the
  // session token TK in the header.
  c.RegistrarPagamentoQuitacao.CodigoIdentificacaoOperacao = "123456789012";
  c.RegistrarPagamentoQuitacao.TokenCompra = "ABC123";
  EXPECT_EQ(gerar(c, TpOperacao::opRegistrarPagamentoQuitacao).xml,
            "<pef:RegistrarPagamentoQuitacao><obj:RegistrarPagamentoQuitacaoRequest><obj1:Token>TK</obj1:Token>"
            "<obj1:Integrador>HASH</obj1:Integrador><obj1:Versao>1</obj1:Versao>"
            "<obj:CodigoIdentificacaoOperacao>123456789012</obj:CodigoIdentificacaoOperacao>"
            "<obj:TokenCompra>ABC123</obj:TokenCompra></obj:RegistrarPagamentoQuitacaoRequest>"
            "</pef:RegistrarPagamentoQuitacao>");
}

// Compares one fully populated operation as a single text, so that order, prefixes, number formats
// and left-out groups are all checked together. The header uses obj here and not obj1 as in the
// other requests, and its version is 8.
TEST(EFreteEscritor, TransportOperation) {
  TCIOT c = base();
  auto& a = c.AdicionarOperacao;
  // TipoPagamento is set nowhere in this test. The default TransferenciaBancaria is therefore
  // expected three times: for the operation, for the trip and for the payment.
  a.TipoViagem = TpTipoViagem::Padrao;
  a.MatrizCNPJ = "12345678000195";
  a.IdOperacaoCliente = "OP-1";
  a.DataInicioViagem = D(2026, 1, 10);
  a.DataFimViagem = D(2026, 1, 12);
  // The code goes out as the plain integer 901, with no leading zero added to reach four digits.
  a.CodigoNCMNaturezaCarga = 901;
  a.PesoCarga = 1234.5;
  a.TipoEmbalagem = tpTipoEmbalagem::teGranel;
  auto& v = a.Viagens.New();
  v.DocumentoViagem = "CTE-1";
  v.CodigoMunicipioOrigem = 3550308;
  v.CodigoMunicipioDestino = 4106902;
  v.DistanciaPercorrida = 400;
  // The advance of 300 and the settlement of 700 add up to the trip total of 1000. Amounts get two
  // decimals, and unset Combustivel, Pedagio and Seguro are written as 0.00, whereas the other
  // credits and debits do not appear in this group.
  v.Valores.TotalOperacao = 1000;
  v.Valores.TotalViagem = 1000;
  v.Valores.TotalDeAdiantamento = 300;
  v.Valores.TotalDeQuitacao = 700;
  auto& nf = v.NotasFiscais.New();
  nf.Numero = "123";
  nf.Serie = "1";
  nf.ValorTotal = 5000;
  // Precision depends on the field: the unit value 2.5 becomes 2.5000 with four decimals, the
  // total 5000 gets two and the loaded quantity 1000 gets five. A single shared number format
  // would break this text.
  nf.ValorDaMercadoriaPorUnidade = 2.5;
  nf.CodigoNCMNaturezaCarga = 901;
  nf.UnidadeDeMedidaDaMercadoria = TpUnidadeDeMedidaDaMercadoria::umKg;
  nf.QuantidadeDaMercadoriaNoEmbarque = 1000;
  // Only the loss tolerance is filled. The freight difference is left alone, yet its group is
  // expected in full with SemDiferenca, the base QuantidadeDesembarque and three proportions of
  // type Nenhum and value 0.00.
  nf.ToleranciaDePerdaDeMercadoria.Tipo = TpTipoProporcao::tpPorcentagem;
  nf.ToleranciaDePerdaDeMercadoria.Valor = 1;
  // The payment is a bank transfer with the category tcpQuitacao, so its bank data is written and
  // no CnpjFilialAbastecimento follows. The fleet payment in a later test shows the opposite case.
  auto& pg = a.Pagamentos.New();
  pg.IdPagamentoCliente = "P1";
  pg.DataDeLiberacao = D(2026, 1, 12);
  pg.Valor = 700;
  pg.Categoria = TpTipoCategoriaPagamento::tcpQuitacao;
  pg.Documento = "12345678909";
  pg.IndicadorPagamento = "1";
  pg.CpfCnpjCreditado = "12345678909";
  pg.InformacoesBancarias.InstituicaoBancaria = "001";
  pg.InformacoesBancarias.Agencia = "1234";
  pg.InformacoesBancarias.Conta = "56789";
  pg.InformacoesBancarias.TipoConta = tpTipoConta::tcContaCorrente;
  a.Contratado.CpfOuCnpj = "12345678909";
  a.Contratado.RNTRC = "12345678";
  a.Motorista.CpfOuCnpj = "98765432100";
  a.Motorista.CNH = "01234567890";
  // The driver's mobile number has nine digits and is written unchanged. Its group carries the
  // prefix obj1 and the children obj, unlike the surrounding driver fields under adic.
  a.Motorista.Celular.DDD = 11;
  a.Motorista.Celular.Numero = 987654321;
  a.Destinatario.NomeOuRazaoSocial = "Cliente SA";
  a.Destinatario.CpfOuCnpj = "11222333000181";
  // The municipality code is set here as well, and the address group is written. Bairro and Numero
  // were not given and are left out one by one, without empty elements.
  a.Destinatario.Endereco.CodigoMunicipio = 4106902;
  a.Destinatario.Endereco.CEP = "80000000";
  a.Destinatario.Endereco.Rua = "Av B";
  a.Contratante.CpfOuCnpj = "22333444000155";
  a.Contratante.Telefones.Fixo.Numero = 33334444;  // DDD 0: left out for the contracting party
  // For the contracting party the RNTRC comes after ResponsavelPeloPagamento and under obj1, while
  // the contracted carrier has it directly after the document and under adic.
  a.Contratante.RNTRC = "87654321";
  a.Subcontratante.CpfOuCnpj = "   ";  // blanks only: no group
  // In this message the plate sits directly inside Veiculos. The correction request wraps each
  // plate in a further Veiculo element, so the two lists cannot share one layout.
  a.Veiculos.New().setPlaca("ABC-1D23");
  // The message text is written in an element that is literally named string.
  a.ObservacoesAoTransportador.New().Mensagem = "Entregar de dia";
  a.EntregaDocumentacao = TpEntregaDocumentacao::edRedeCredenciada;
  a.QuantidadeSaques = 1;
  a.QuantidadeTransferencias = 2;
  a.ValorSaques = 100;
  a.ValorTransferencias = 200;
  // The cargo kind is sent as its code, 5 for tpCargaGeral, whereas most kinds around it are sent
  // as words.
  a.CodigoTipoCarga = tpTipoCarga::tpCargaGeral;
  // One flag is true and the other two keep their default, which proves that false is written out
  // and that the three flags are not mixed up.
  a.ComposicaoVeicular = true;
  auto g = gerar(c, TpOperacao::opAdicionar);
  EXPECT_EQ(g.xml,
            "<pef:AdicionarOperacaoTransporte><adic:AdicionarOperacaoTransporteRequest>"
            "<obj:Token>TK</obj:Token><obj:Integrador>HASH</obj:Integrador><obj:Versao>8</obj:Versao>"
            "<obj1:TipoViagem>Padrao</obj1:TipoViagem><obj1:TipoPagamento>TransferenciaBancaria</obj1:TipoPagamento>"
            "<adic:MatrizCNPJ>12345678000195</adic:MatrizCNPJ><adic:IdOperacaoCliente>OP-1</adic:IdOperacaoCliente>"
            "<adic:DataInicioViagem>2026-01-10</adic:DataInicioViagem><adic:DataFimViagem>2026-01-12</adic:DataFimViagem>"
            "<adic:CodigoNCMNaturezaCarga>901</adic:CodigoNCMNaturezaCarga><adic:PesoCarga>1234.50000</adic:PesoCarga>"
            "<adic:TipoEmbalagem>Granel</adic:TipoEmbalagem>"
            "<adic:Viagens><adic:DocumentoViagem>CTE-1</adic:DocumentoViagem>"
            "<adic:CodigoMunicipioOrigem>3550308</adic:CodigoMunicipioOrigem>"
            "<adic:CodigoMunicipioDestino>4106902</adic:CodigoMunicipioDestino>"
            "<adic:DistanciaPercorrida>400</adic:DistanciaPercorrida>"
            "<obj2:Valores><obj2:TotalOperacao>1000.00</obj2:TotalOperacao><obj2:TotalViagem>1000.00</obj2:TotalViagem>"
            "<obj2:TotalDeAdiantamento>300.00</obj2:TotalDeAdiantamento>"
            "<obj2:TotalDeQuitacao>700.00</obj2:TotalDeQuitacao><obj2:Combustivel>0.00</obj2:Combustivel>"
            "<obj2:Pedagio>0.00</obj2:Pedagio><obj2:Seguro>0.00</obj2:Seguro></obj2:Valores>"
            "<obj2:TipoPagamento>TransferenciaBancaria</obj2:TipoPagamento>"
            "<adic:NotasFiscais><adic:NotaFiscal><adic1:Numero>123</adic1:Numero><adic1:Serie>1</adic1:Serie>"
            "<adic1:ValorTotal>5000.00</adic1:ValorTotal>"
            "<adic1:ValorDaMercadoriaPorUnidade>2.5000</adic1:ValorDaMercadoriaPorUnidade>"
            "<adic1:CodigoNCMNaturezaCarga>901</adic1:CodigoNCMNaturezaCarga>"
            "<adic1:UnidadeDeMedidaDaMercadoria>Kg</adic1:UnidadeDeMedidaDaMercadoria>"
            "<adic1:TipoDeCalculo>SemQuebra</adic1:TipoDeCalculo>"
            "<adic1:QuantidadeDaMercadoriaNoEmbarque>1000.00000</adic1:QuantidadeDaMercadoriaNoEmbarque>"
            "<adic1:ToleranciaDePerdaDeMercadoria><adic1:Tipo>Porcentagem</adic1:Tipo><adic1:Valor>1.00</adic1:Valor>"
            "</adic1:ToleranciaDePerdaDeMercadoria>"
            "<adic1:DiferencaDeFrete><obj2:Tipo>SemDiferenca</obj2:Tipo><obj2:Base>QuantidadeDesembarque</obj2:Base>"
            "<obj2:Tolerancia><obj2:Tipo>Nenhum</obj2:Tipo><obj2:Valor>0.00</obj2:Valor></obj2:Tolerancia>"
            "<obj2:MargemGanho><obj2:Tipo>Nenhum</obj2:Tipo><obj2:Valor>0.00</obj2:Valor></obj2:MargemGanho>"
            "<obj2:MargemPerda><obj2:Tipo>Nenhum</obj2:Tipo><obj2:Valor>0.00</obj2:Valor></obj2:MargemPerda>"
            "</adic1:DiferencaDeFrete></adic:NotaFiscal></adic:NotasFiscais></adic:Viagens>"
            "<obj1:Impostos><obj2:IRRF>0.00</obj2:IRRF><obj2:SestSenat>0.00</obj2:SestSenat><obj2:INSS>0.00</obj2:INSS>"
            "<obj2:ISSQN>0.00</obj2:ISSQN></obj1:Impostos>"
            "<adic:Pagamentos><adic:IdPagamentoCliente>P1</adic:IdPagamentoCliente>"
            "<adic:DataDeLiberacao>2026-01-12</adic:DataDeLiberacao><adic:Valor>700.00</adic:Valor>"
            "<obj2:TipoPagamento>TransferenciaBancaria</obj2:TipoPagamento><obj2:Categoria>Quitacao</obj2:Categoria>"
            "<adic:Documento>12345678909</adic:Documento><adic:IndicadorPagamento>1</adic:IndicadorPagamento>"
            "<adic:CpfCnpjCreditado>12345678909</adic:CpfCnpjCreditado>"
            "<obj2:InformacoesBancarias><obj2:InstituicaoBancaria>001</obj2:InstituicaoBancaria>"
            "<obj2:Agencia>1234</obj2:Agencia><obj2:Conta>56789</obj2:Conta><obj2:TipoConta>ContaCorrente</obj2:TipoConta>"
            "</obj2:InformacoesBancarias></adic:Pagamentos>"
            "<adic:Contratado><adic:CpfOuCnpj>12345678909</adic:CpfOuCnpj><adic:RNTRC>12345678</adic:RNTRC>"
            "</adic:Contratado>"
            "<adic:Motorista><adic:CpfOuCnpj>98765432100</adic:CpfOuCnpj><adic:CNH>01234567890</adic:CNH>"
            "<obj1:Celular><obj:DDD>11</obj:DDD><obj:Numero>987654321</obj:Numero></obj1:Celular></adic:Motorista>"
            "<obj1:Destinatario><adic:NomeOuRazaoSocial>Cliente SA</adic:NomeOuRazaoSocial>"
            "<adic:CpfOuCnpj>11222333000181</adic:CpfOuCnpj><adic:Endereco><obj:Rua>Av B</obj:Rua>"
            "<obj:CEP>80000000</obj:CEP><obj:CodigoMunicipio>4106902</obj:CodigoMunicipio></adic:Endereco>"
            "<adic:ResponsavelPeloPagamento>false</adic:ResponsavelPeloPagamento></obj1:Destinatario>"
            "<obj1:Contratante><adic:CpfOuCnpj>22333444000155</adic:CpfOuCnpj>"
            "<adic:Telefones><obj:Fixo><obj:Numero>33334444</obj:Numero></obj:Fixo></adic:Telefones>"
            "<adic:ResponsavelPeloPagamento>false</adic:ResponsavelPeloPagamento><obj1:RNTRC>87654321</obj1:RNTRC>"
            "</obj1:Contratante>"
            "<adic:Veiculos><adic1:Placa>ABC1D23</adic1:Placa></adic:Veiculos>"
            "<adic:ObservacoesAoTransportador><adic:string>Entregar de dia</adic:string></adic:ObservacoesAoTransportador>"
            "<adic:EntregaDocumentacao>RedeCredenciada</adic:EntregaDocumentacao>"
            "<adic:QuantidadeSaques>1</adic:QuantidadeSaques><adic:QuantidadeTransferencias>2</adic:QuantidadeTransferencias>"
            "<adic:ValorSaques>100.00</adic:ValorSaques><adic:ValorTransferencias>200.00</adic:ValorTransferencias>"
            "<adic:CodigoTipoCarga>5</adic:CodigoTipoCarga><adic:AltoDesempenho>false</adic:AltoDesempenho>"
            "<adic:ComposicaoVeicular>true</adic:ComposicaoVeicular><adic:RetornoVazio>false</adic:RetornoVazio>"
            "</adic:AdicionarOperacaoTransporteRequest></pef:AdicionarOperacaoTransporte>");
  // The alerts are joined into one text so that a failing check prints the reasons instead of a
  // bare false.
  std::string todos;
  for (const auto& x : g.alertas) todos += x + "\n";
  EXPECT_TRUE(g.ok) << todos;
}

// What each trip kind writes, on one small operation.
TEST(EFreteEscritor, TripKindMatrix) {
  TCIOT c = base();
  auto& a = c.AdicionarOperacao;
  // Set for the operation only. The trip has a payment kind of its own and still shows
  // TransferenciaBancaria in the fragment further down, so the value is not inherited.
  a.TipoPagamento = TpTipoPagamento::eFRETE;
  a.MatrizCNPJ = "12345678000195";
  a.DataInicioViagem = D(2026, 1, 10);
  a.DataFimViagem = D(2026, 1, 12);
  a.CodigoNCMNaturezaCarga = 901;
  a.PesoCarga = 10;
  // A trip with nothing but its document number. Municipalities, values and invoices are absent
  // from the expected fragment, while the distance is still written as 0.
  a.Viagens.New().DocumentoViagem = "CTE-1";
  // Both parties are filled for every kind, so that the absence of one in a body is the writer's
  // choice and not a gap in the data.
  a.Destinatario.CpfOuCnpj = "11222333000181";
  a.Remetente.CpfOuCnpj = "33444555000166";
  // The fragments below are put together differently for each kind. Sharing them makes the cases
  // differ only in which groups appear, and a change of format needs correcting in one place.
  const std::string abre =
      "<pef:AdicionarOperacaoTransporte><adic:AdicionarOperacaoTransporteRequest>"
      "<obj:Token>TK</obj:Token><obj:Integrador>HASH</obj:Integrador><obj:Versao>8</obj:Versao>";
  const std::string fecha = "</adic:AdicionarOperacaoTransporteRequest></pef:AdicionarOperacaoTransporte>";
  const std::string impostos =
      "<obj1:Impostos><obj2:IRRF>0.00</obj2:IRRF><obj2:SestSenat>0.00</obj2:SestSenat><obj2:INSS>0.00</obj2:INSS>"
      "<obj2:ISSQN>0.00</obj2:ISSQN></obj1:Impostos>";
  const std::string destinatario =
      "<obj1:Destinatario><adic:CpfOuCnpj>11222333000181</adic:CpfOuCnpj>"
      "<adic:ResponsavelPeloPagamento>false</adic:ResponsavelPeloPagamento></obj1:Destinatario>";
  const std::string remetente =
      "<obj1:Remetente><adic:CpfOuCnpj>33444555000166</adic:CpfOuCnpj>"
      "<adic:ResponsavelPeloPagamento>false</adic:ResponsavelPeloPagamento></obj1:Remetente>";
  // Nothing was set for these four, yet the zeros are part of the body for each of the three
  // kinds.
  const std::string contagens =
      "<adic:QuantidadeSaques>0</adic:QuantidadeSaques><adic:QuantidadeTransferencias>0</adic:QuantidadeTransferencias>"
      "<adic:ValorSaques>0.00</adic:ValorSaques><adic:ValorTransferencias>0.00</adic:ValorTransferencias>";
  const std::string marcas =
      "<adic:CodigoTipoCarga>0</adic:CodigoTipoCarga><adic:AltoDesempenho>false</adic:AltoDesempenho>"
      "<adic:ComposicaoVeicular>false</adic:ComposicaoVeicular><adic:RetornoVazio>false</adic:RetornoVazio>";
  // The weight 10 shows the same five decimals as other quantities. The code and the weight come
  // as a pair: both are present for Fracionado and Frota and both are missing for TAC_Agregado.
  const std::string carga =
      "<adic:CodigoNCMNaturezaCarga>901</adic:CodigoNCMNaturezaCarga><adic:PesoCarga>10.00000</adic:PesoCarga>";
  const std::string viagem =
      "<adic:Viagens><adic:DocumentoViagem>CTE-1</adic:DocumentoViagem>"
      "<adic:DistanciaPercorrida>0</adic:DistanciaPercorrida>"
      "<obj2:TipoPagamento>TransferenciaBancaria</obj2:TipoPagamento></adic:Viagens>";
  // Pairs a trip kind with its whole body. Fracionado writes the trip but no packaging.
  // TAC_Agregado drops the start date, the cargo, the trip and the closing flags. Frota drops the
  // trip, the taxes and the consignee, and is the one case here that writes the packaging, as
  // Indefinido because none was set.
  struct Caso {
    TpTipoViagem tipo;
    std::string esperado;
  } casos[] = {
      {TpTipoViagem::Fracionado,
       abre +
           "<obj1:TipoViagem>Fracionado</obj1:TipoViagem><obj1:TipoPagamento>eFRETE</obj1:TipoPagamento>"
           "<adic:MatrizCNPJ>12345678000195</adic:MatrizCNPJ><adic:DataInicioViagem>2026-01-10</adic:DataInicioViagem>"
           "<adic:DataFimViagem>2026-01-12</adic:DataFimViagem>" +
           carga + viagem + impostos + destinatario + remetente + contagens + marcas + fecha},
      {TpTipoViagem::TAC_Agregado,
       abre +
           "<obj1:TipoViagem>TAC_Agregado</obj1:TipoViagem><obj1:TipoPagamento>eFRETE</obj1:TipoPagamento>"
           "<adic:MatrizCNPJ>12345678000195</adic:MatrizCNPJ><adic:DataFimViagem>2026-01-12</adic:DataFimViagem>" +
           impostos + destinatario + remetente + contagens + fecha},
      {TpTipoViagem::Frota,
       abre +
           "<obj1:TipoViagem>Frota</obj1:TipoViagem><obj1:TipoPagamento>eFRETE</obj1:TipoPagamento>"
           "<adic:MatrizCNPJ>12345678000195</adic:MatrizCNPJ><adic:DataInicioViagem>2026-01-10</adic:DataInicioViagem>"
           "<adic:DataFimViagem>2026-01-12</adic:DataFimViagem>" +
           carga + "<adic:TipoEmbalagem>Indefinido</adic:TipoEmbalagem>" + remetente + contagens + marcas + fecha},
  };
  // The same operation is reused and only its kind changes between rounds, so each difference in
  // the output is due to the kind. The kind's name is printed with a failure because the bodies
  // are long and alike.
  for (const auto& k : casos) {
    a.TipoViagem = k.tipo;
    EXPECT_EQ(gerar(c, TpOperacao::opAdicionar).xml, k.esperado) << TpTipoViagemToStr(k.tipo);
  }
}

// Follows trips and payments through three requests: adding trips, adding payments and closing.
// The same payment data goes through the first two, which makes their different treatment of bank
// data visible.
TEST(EFreteEscritor, TripsPaymentsAndClosing) {
  TCIOT c = base();
  auto& av = c.AdicionarViagem;
  av.CodigoIdentificacaoOperacao = "123456789012";
  // An empty trip request still carries both list groups; its header version follows
  // the environment.
  const std::string vazio =
      "<obj:CodigoIdentificacaoOperacao>123456789012</obj:CodigoIdentificacaoOperacao><adic:Viagens/>"
      "<adic:Pagamentos/><obj:NaoAdicionarParcialmente>false</obj:NaoAdicionarParcialmente>"
      "</obj:AdicionarViagemRequest></pef:AdicionarViagem>";
  // Environment 1 is expected to give version 4 and environment 2 to give version 3. Both calls
  // are compared with the same ending, so nothing after the header may depend on the environment.
  EXPECT_EQ(gerar(c, TpOperacao::opAdicionarViagem, 1).xml,
            "<pef:AdicionarViagem><obj:AdicionarViagemRequest><obj1:Token>TK</obj1:Token>"
            "<obj1:Integrador>HASH</obj1:Integrador><obj1:Versao>4</obj1:Versao>" +
                vazio);
  EXPECT_EQ(gerar(c, TpOperacao::opAdicionarViagem, 2).xml,
            "<pef:AdicionarViagem><obj:AdicionarViagemRequest><obj1:Token>TK</obj1:Token>"
            "<obj1:Integrador>HASH</obj1:Integrador><obj1:Versao>3</obj1:Versao>" +
                vazio);

  auto& v = av.Viagens.New();
  v.DocumentoViagem = "CTE-2";
  // No distance is set and none is expected in this request, although a trip inside a new
  // operation writes DistanciaPercorrida even when it is 0.
  v.CodigoMunicipioOrigem = 3550308;
  v.CodigoMunicipioDestino = 4106902;
  v.Valores.TotalOperacao = 500;
  v.Valores.TotalViagem = 500;
  // The trip keeps the default payment kind, a bank transfer, and its bank data is written.
  // Compare the payment below, whose bank data is filled as well but does not reach this message.
  v.InformacoesBancarias.InstituicaoBancaria = "341";
  v.InformacoesBancarias.Agencia = "0001";
  v.InformacoesBancarias.Conta = "9999";
  v.InformacoesBancarias.TipoConta = tpTipoConta::tcContaPoupanca;
  auto& nf = v.NotasFiscais.New();
  nf.Numero = "55";
  nf.Serie = "2";
  // With a date set, Data follows the series number. The invoice in the full operation had no date
  // and its body shows no such element.
  nf.Data = D(2026, 1, 5);
  nf.ValorTotal = 100;
  nf.ValorDaMercadoriaPorUnidade = 1;
  nf.CodigoNCMNaturezaCarga = 1001;
  nf.UnidadeDeMedidaDaMercadoria = TpUnidadeDeMedidaDaMercadoria::umTonelada;
  // The untouched freight difference is not expected for this invoice, whereas the full operation
  // writes it with its defaults. The freight value per unit is the reverse: here it appears as
  // 0.0000 although it was not set.
  nf.TipoDeCalculo = TpViagemTipoDeCalculo::QuebraIntegral;
  nf.QuantidadeDaMercadoriaNoEmbarque = 2;
  // Built outside any list so that the same payment can be put into the trip request now and into
  // the payment request later.
  TPagamentoCollectionItem pg;
  pg.IdPagamentoCliente = "P2";
  pg.DataDeLiberacao = D(2026, 1, 6);
  pg.Valor = 500;
  pg.TipoPagamento = TpTipoPagamento::eFRETE;
  // With this category the payment carries the element CnpjFilialAbastecimento. The branch is left
  // unset, so an empty element and an alert are expected.
  pg.Categoria = TpTipoCategoriaPagamento::tcpFrota;
  pg.IndicadorPagamento = "1";
  pg.CpfCnpjCreditado = "12345678909";
  // Filled on purpose although the payment kind is eFRETE: the trip request leaves this group out,
  // and the payment request further down writes it from the same data.
  pg.InformacoesBancarias.InstituicaoBancaria = "341";
  pg.InformacoesBancarias.Agencia = "0001";
  pg.InformacoesBancarias.Conta = "9999";
  pg.InformacoesBancarias.TipoConta = tpTipoConta::tcContaCorrente;
  // New adds an item and returns a reference to it, so the prepared payment is assigned straight
  // into the list.
  av.Pagamentos.New() = pg;
  // The opposite of the default seen in the empty request, so that the flag is checked with both
  // values.
  av.NaoAdicionarParcialmente = true;
  auto g = gerar(c, TpOperacao::opAdicionarViagem, 2);
  // Here the invoice fields stand directly inside NotasFiscais, without the NotaFiscal element
  // that the new operation and the closing request use. The values group also has OutrosCreditos
  // and OutrosDebitos as 0.00, which the new operation does not show.
  EXPECT_EQ(g.xml,
            "<pef:AdicionarViagem><obj:AdicionarViagemRequest><obj1:Token>TK</obj1:Token>"
            "<obj1:Integrador>HASH</obj1:Integrador><obj1:Versao>3</obj1:Versao>"
            "<obj:CodigoIdentificacaoOperacao>123456789012</obj:CodigoIdentificacaoOperacao>"
            "<adic:Viagens><adic:Viagem><adic:DocumentoViagem>CTE-2</adic:DocumentoViagem>"
            "<adic:CodigoMunicipioOrigem>3550308</adic:CodigoMunicipioOrigem>"
            "<adic:CodigoMunicipioDestino>4106902</adic:CodigoMunicipioDestino>"
            "<obj:Valores><obj:TotalOperacao>500.00</obj:TotalOperacao><obj:TotalViagem>500.00</obj:TotalViagem>"
            "<obj:TotalDeAdiantamento>0.00</obj:TotalDeAdiantamento><obj:TotalDeQuitacao>0.00</obj:TotalDeQuitacao>"
            "<obj:Combustivel>0.00</obj:Combustivel><obj:Pedagio>0.00</obj:Pedagio>"
            "<obj:OutrosCreditos>0.00</obj:OutrosCreditos><obj:Seguro>0.00</obj:Seguro>"
            "<obj:OutrosDebitos>0.00</obj:OutrosDebitos></obj:Valores>"
            "<obj:TipoPagamento>TransferenciaBancaria</obj:TipoPagamento>"
            "<obj:InformacoesBancarias><obj:InstituicaoBancaria>341</obj:InstituicaoBancaria>"
            "<obj:Agencia>0001</obj:Agencia><obj:Conta>9999</obj:Conta><obj:TipoConta>ContaPoupanca</obj:TipoConta>"
            "</obj:InformacoesBancarias>"
            "<adic:NotasFiscais><adic:Numero>55</adic:Numero><adic:Serie>2</adic:Serie><adic:Data>2026-01-05</adic:Data>"
            "<adic:ValorTotal>100.00</adic:ValorTotal>"
            "<adic:ValorDaMercadoriaPorUnidade>1.0000</adic:ValorDaMercadoriaPorUnidade>"
            "<adic:CodigoNCMNaturezaCarga>1001</adic:CodigoNCMNaturezaCarga>"
            "<obj:UnidadeDeMedidaDaMercadoria>Tonelada</obj:UnidadeDeMedidaDaMercadoria>"
            "<obj:TipoDeCalculo>QuebraIntegral</obj:TipoDeCalculo>"
            "<adic:ValorDoFretePorUnidadeDeMercadoria>0.0000</adic:ValorDoFretePorUnidadeDeMercadoria>"
            "<adic:QuantidadeDaMercadoriaNoEmbarque>2.00000</adic:QuantidadeDaMercadoriaNoEmbarque>"
            "</adic:NotasFiscais></adic:Viagem></adic:Viagens>"
            "<adic:Pagamentos><adic:Pagamento><adic:IdPagamentoCliente>P2</adic:IdPagamentoCliente>"
            "<adic:DataDeLiberacao>2026-01-06</adic:DataDeLiberacao><adic:Valor>500.00</adic:Valor>"
            "<obj:TipoPagamento>eFRETE</obj:TipoPagamento><obj:Categoria>Frota</obj:Categoria>"
            "<adic:IndicadorPagamento>1</adic:IndicadorPagamento>"
            "<adic:CpfCnpjCreditado>12345678909</adic:CpfCnpjCreditado><adic:CnpjFilialAbastecimento/>"
            "</adic:Pagamento></adic:Pagamentos>"
            "<obj:NaoAdicionarParcialmente>true</obj:NaoAdicionarParcialmente></obj:AdicionarViagemRequest>"
            "</pef:AdicionarViagem>");
  // The empty element alone would not tell the user what is wrong, so the alert has to name it.
  EXPECT_TRUE(temAlerta(g, "CnpjFilialAbastecimento", "Nenhum valor informado"));

  auto& ap = c.AdicionarPagamento;
  ap.CodigoIdentificacaoOperacao = "123456789012";
  ap.Pagamentos.New() = pg;
  // The operation runs in environment 1, the default of gerar. The payment differs from the one in
  // the trip request by its bank data, which stands between the credited document and the empty
  // branch element.
  EXPECT_EQ(gerar(c, TpOperacao::opAdicionarPagamento).xml,
            "<pef:AdicionarPagamento><obj:AdicionarPagamentoRequest><obj1:Token>TK</obj1:Token>"
            "<obj1:Integrador>HASH</obj1:Integrador><obj1:Versao>3</obj1:Versao>"
            "<obj:CodigoIdentificacaoOperacao>123456789012</obj:CodigoIdentificacaoOperacao>"
            "<adic:Pagamentos><adic:Pagamento><adic:IdPagamentoCliente>P2</adic:IdPagamentoCliente>"
            "<adic:DataDeLiberacao>2026-01-06</adic:DataDeLiberacao><adic:Valor>500.00</adic:Valor>"
            "<obj:TipoPagamento>eFRETE</obj:TipoPagamento><obj:Categoria>Frota</obj:Categoria>"
            "<adic:IndicadorPagamento>1</adic:IndicadorPagamento>"
            "<adic:CpfCnpjCreditado>12345678909</adic:CpfCnpjCreditado>"
            "<obj:InformacoesBancarias><obj:InstituicaoBancaria>341</obj:InstituicaoBancaria>"
            "<obj:Agencia>0001</obj:Agencia><obj:Conta>9999</obj:Conta><obj:TipoConta>ContaCorrente</obj:TipoConta>"
            "</obj:InformacoesBancarias><adic:CnpjFilialAbastecimento/></adic:Pagamento></adic:Pagamentos>"
            "</obj:AdicionarPagamentoRequest></pef:AdicionarPagamento>");

  auto& e = c.EncerrarOperacao;
  e.CodigoIdentificacaoOperacao = "123456789012";
  auto& ev = e.Viagens.New();
  ev.DocumentoViagem = "CTE-1";
  ev.CodigoMunicipioOrigem = 3550308;
  ev.CodigoMunicipioDestino = 4106902;
  // Bank data is written for the kind Outros too. The account kind was not set and is expected as
  // Indefinido, not left out. The trip's amounts are untouched, and the body has no Valores group
  // for it.
  ev.TipoPagamento = TpTipoPagamento::Outros;
  ev.InformacoesBancarias.InstituicaoBancaria = "001";
  ev.InformacoesBancarias.Agencia = "1";
  ev.InformacoesBancarias.Conta = "2";
  // The closing invoice has a goods description and also the unloaded quantity, which is written
  // as 0.00000 when it is not set. Its measure and calculation kinds use the prefix enc, whereas
  // the trip request puts them under obj.
  auto& en = ev.NotasFiscais.New();
  en.Numero = "123";
  en.Serie = "1";
  en.Data = D(2026, 1, 10);
  en.ValorTotal = 50;
  en.CodigoNCMNaturezaCarga = 901;
  en.DescricaoDaMercadoria = "Soja";
  en.UnidadeDeMedidaDaMercadoria = TpUnidadeDeMedidaDaMercadoria::umKg;
  en.QuantidadeDaMercadoriaNoEmbarque = 1000;
  // A payment with few fields: neither category nor bank data is expected after its kind. The
  // value 10.5 becomes 10.50, and the additional text closes the group.
  auto& ep = e.Pagamentos.New();
  ep.IdPagamentoCliente = "P9";
  ep.DataDeLiberacao = D(2026, 1, 12);
  ep.Valor = 10.5;
  ep.TipoPagamento = TpTipoPagamento::eFRETE;
  ep.InformacaoAdicional = "Final";
  // One tax is enough to show the group's behaviour: IRRF becomes 10.00 and the other four are
  // written as 0.00. OutrosImpostos is among them, although the tax group of a new operation ends
  // with ISSQN.
  e.Impostos.IRRF = 10;
  EXPECT_EQ(gerar(c, TpOperacao::opEncerrar).xml,
            "<pef:EncerrarOperacaoTransporte><obj:EncerrarOperacaoTransporteRequest><obj1:Token>TK</obj1:Token>"
            "<obj1:Integrador>HASH</obj1:Integrador><obj1:Versao>2</obj1:Versao>"
            "<obj:CodigoIdentificacaoOperacao>123456789012</obj:CodigoIdentificacaoOperacao>"
            "<enc:Viagens><enc:Viagem><enc:DocumentoViagem>CTE-1</enc:DocumentoViagem>"
            "<enc:CodigoMunicipioOrigem>3550308</enc:CodigoMunicipioOrigem>"
            "<enc:CodigoMunicipioDestino>4106902</enc:CodigoMunicipioDestino>"
            "<obj:TipoPagamento>Outros</obj:TipoPagamento>"
            "<obj:InformacoesBancarias><obj:InstituicaoBancaria>001</obj:InstituicaoBancaria><obj:Agencia>1</obj:Agencia>"
            "<obj:Conta>2</obj:Conta><obj:TipoConta>Indefinido</obj:TipoConta></obj:InformacoesBancarias>"
            "<enc:NotasFiscais><enc:NotaFiscal><enc:Numero>123</enc:Numero><enc:Serie>1</enc:Serie>"
            "<enc:Data>2026-01-10</enc:Data><enc:ValorTotal>50.00</enc:ValorTotal>"
            "<enc:ValorDaMercadoriaPorUnidade>0.0000</enc:ValorDaMercadoriaPorUnidade>"
            "<enc:CodigoNCMNaturezaCarga>901</enc:CodigoNCMNaturezaCarga>"
            "<enc:DescricaoDaMercadoria>Soja</enc:DescricaoDaMercadoria>"
            "<enc:UnidadeDeMedidaDaMercadoria>Kg</enc:UnidadeDeMedidaDaMercadoria>"
            "<enc:TipoDeCalculo>SemQuebra</enc:TipoDeCalculo>"
            "<enc:ValorDoFretePorUnidadeDeMercadoria>0.0000</enc:ValorDoFretePorUnidadeDeMercadoria>"
            "<enc:QuantidadeDaMercadoriaNoEmbarque>1000.00000</enc:QuantidadeDaMercadoriaNoEmbarque>"
            "<enc:QuantidadeDaMercadoriaNoDesembarque>0.00000</enc:QuantidadeDaMercadoriaNoDesembarque>"
            "</enc:NotaFiscal></enc:NotasFiscais></enc:Viagem></enc:Viagens>"
            "<enc:Pagamentos><enc:Pagamento><enc:IdPagamentoCliente>P9</enc:IdPagamentoCliente>"
            "<enc:DataDeLiberacao>2026-01-12</enc:DataDeLiberacao><enc:Valor>10.50</enc:Valor>"
            "<enc:TipoPagamento>eFRETE</enc:TipoPagamento><enc:InformacaoAdicional>Final</enc:InformacaoAdicional>"
            "</enc:Pagamento></enc:Pagamentos>"
            "<obj:Impostos><obj:IRRF>10.00</obj:IRRF><obj:SestSenat>0.00</obj:SestSenat><obj:INSS>0.00</obj:INSS>"
            "<obj:ISSQN>0.00</obj:ISSQN><obj:OutrosImpostos>0.00</obj:OutrosImpostos></obj:Impostos>"
            "</obj:EncerrarOperacaoTransporteRequest></pef:EncerrarOperacaoTransporte>");
}

// Checks how TCIOTW picks its writer: what happens before a provider is chosen, when the same one
// is chosen again, and after a change to another.
TEST(CIOTEscritores, FactoryKeepsOrReplacesTheWriter) {
  TCIOT c;
  TCIOTW w(c);
  EXPECT_EQ(w.Integradora(), TCIOTIntegradora::iNone);
  try {
    // With no provider chosen GerarXml must raise. The next line is reached only if it returned,
    // and turns that into a failure.
    w.GerarXml();
    ADD_FAILURE();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "TCIOTWClass.GerarXml, não implementado");
  }
  w.setIntegradora(TCIOTIntegradora::ieFrete);
  // The address is kept so that the second selection of eFrete can be compared with it. Had a new
  // writer been created, values set on the old one, such as Ambiente, would be lost without
  // notice.
  TCIOTWClass* primeiro = &w.CIOTWClass();
  w.setIntegradora(TCIOTIntegradora::ieFrete);
  EXPECT_EQ(&w.CIOTWClass(), primeiro);
  w.setIntegradora(TCIOTIntegradora::iRepom);
  // Choosing this provider succeeds with an empty body, in contrast to the state without a
  // provider, which raises.
  EXPECT_TRUE(w.GerarXml());
  EXPECT_EQ(w.CIOTWClass().Gerador.ArquivoFormatoXML(), "");
  w.setIntegradora(TCIOTIntegradora::iPamcard);
  try {
    // Asking this writer for a file name raises, and the message names its own class, unlike the
    // base class text expected above.
    w.CIOTWClass().ObterNomeArquivo();
    ADD_FAILURE();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "TCIOTW_Pamcard.ObterNomeArquivo, não implementado");
  }
}

TEST(EFreteEscritor, TextsAreTrimmedEscapedAndLoseTheirLineBreaks) {
  TCIOT c = base();
  // Covers trimming, escaping and the three kinds of line break in one value. The outer blanks go,
  // & < > become entities, and \r\n, \r and \n are removed with nothing in their place, so "Ltda",
  // "ME" and "SP" run together as LtdaMESP.
  c.Integradora.Usuario = "  Joao & <Cia>\r\nLtda\rME\nSP  ";
  // A text of blanks is empty once trimmed, and the expected body has no Senha element at all, not
  // an empty one.
  c.Integradora.Senha = "   ";
  EXPECT_EQ(gerar(c, TpOperacao::opLogin).xml,
            "<log:Login><obj:LoginRequest><obj:Integrador>HASH</obj:Integrador><obj:Versao>1</obj:Versao>"
            "<obj:Usuario>Joao &amp; &lt;Cia&gt;LtdaMESP</obj:Usuario></obj:LoginRequest></log:Login>");
}
