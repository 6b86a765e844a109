// Pamcard request messages against key tables written from the operator's layout.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dfe/ciot/xml/writer.h"

using namespace orvane::dfe::ciot;
using orvane::core::DateTime;

namespace {

// A calendar date for the fixtures. Dp(2026, 1, 10) is 10 January, expected in a message as
// 10/01/2026.
DateTime Dp(int y, int m, int d) { return DateTime::fromCivil(y, m, d); }

using Pares = std::vector<std::pair<std::string, std::string>>;
// The marker is a control character that no expected value uses, so a pair can ask for an empty
// value element without being confused with real text.
constexpr const char* kVazio = "\x01";  // a key written with an empty value

// The expected message: arg0, the context, then one fields{key,value} per pair.
std::string mensagem(const std::string& contexto, const Pares& pares) {
  // Pairs are joined in the order given and nothing is escaped. Comparing whole strings therefore
  // pins the order of the keys as well as their values, and an expected value holding a character
  // such as & would need its escaped form here.
  std::string s = "<arg0><context>" + contexto + "</context>";
  for (const auto& [k, v] : pares)
    s += v == kVazio ? "<fields><key>" + k + "</key><value/></fields>"
                     : "<fields><key>" + k + "</key><value>" + v + "</value></fields>";
  return s + "</arg0>";
}

// What one generation produced, held by value because the writer itself is local to gerarP and is
// gone when that returns.
struct GeradoP {
  std::string xml;
  std::vector<std::string> alertas;
  // The result of GerarXml. It is kept apart from the XML because a message can be complete and
  // still be reported as false, as the weight limit shows.
  bool ok = false;
};

// Runs one operation through a new writer. The model comes by reference and keeps both its data
// and the operation set here, so a test can call this repeatedly on one TCIOT, changing only what
// the next message needs. Alerts belong to the one run, since each call has its own writer.
GeradoP gerarP(TCIOT& c, TpOperacao op) {
  c.Integradora.Operacao = op;
  TCIOTW w(c);
  // The operator is chosen on the writer, before GerarXml; the tests leave the operator field of
  // the model alone.
  w.setIntegradora(TCIOTIntegradora::iPamcard);
  GeradoP g;
  g.ok = w.GerarXml();
  // Text and alerts are both collected after GerarXml has run, whatever it returned, so a refused
  // message can still be compared.
  g.xml = w.CIOTWClass().Gerador.ArquivoFormatoXML();
  g.alertas = w.CIOTWClass().Gerador.ListaDeAlertas();
  return g;
}

// Key and text must be found in the same alert. Looking for them separately would accept the key
// of one alert together with the message of another. With no alerts the answer is false.
bool temAlertaP(const GeradoP& g, const std::string& chave, const std::string& msg) {
  for (const auto& a : g.alertas)
    if (a.find(chave) != std::string::npos && a.find(msg) != std::string::npos) return true;
  return false;
}

// The pair that opens the messages built with it. Its number comes from MatrizCNPJ, so a test that
// uses it must set MatrizCNPJ to these digits, with or without punctuation.
const Pares kCabecalho = {{"viagem.contratante.documento.numero", "12345678000195"}};

// The first list is taken by value, so the append changes a copy and kCabecalho can be used again
// by the next message.
Pares com(Pares a, const Pares& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

// Each operation reads its own member of TCIOT, so one model serves them all and values set for an
// earlier message do not show up in a later one.
TEST(PamcardEscritor, ShortOperations) {
  TCIOT c;
  auto& ca = c.CancelarOperacao;
  ca.MatrizCNPJ = "12.345.678/0001-95";
  // A unit with digits adds two pairs, the type and then the number. Punctuation goes:
  // 12.345.678/0002-76 is written as 12345678000276.
  ca.FilialCNPJ = "12.345.678/0002-76";
  ca.IdOperacaoCliente = "000123";
  ca.CodigoIdentificacaoOperacao = "123456789012";
  ca.Motivo = "Erro";
  // Identifiers and CIOT numbers are texts: leading zeros and twelve digits survive.
  EXPECT_EQ(gerarP(c, TpOperacao::opCancelar).xml,
            mensagem("CancelTrip", {{"viagem.contratante.documento.numero", "12345678000195"},
                                    {"viagem.unidade.documento.tipo", "1"},
                                    {"viagem.unidade.documento.numero", "12345678000276"},
                                    {"viagem.id.cliente", "000123"},
                                    {"viagem.antt.ciot.numero", "123456789012"},
                                    {"viagem.antt.cancelamento.motivo", "Erro"}}));

  auto& ff = c.ObterCodigoOperacaoTransporte;
  ff.MatrizCNPJ = "12345678000195";
  ff.FilialCNPJ = "./-";  // no digits: no unit keys
  ff.IdOperacaoIntegradora = "77";
  ff.IdOperacaoCliente = "   ";  // blanks only: no key
  // Only viagem.id is written as identification, because the client's number is blank. The request
  // flags are different: left unset, they are written as N and not left out.
  EXPECT_EQ(gerarP(c, TpOperacao::opObterCodigoIOT).xml,
            mensagem("FindFreightContract", com(kCabecalho, {{"viagem.id", "77"},
                                                             {"viagem.pedagio.obter.praca", "N"},
                                                             {"viagem.pedagio.obter.rota", "N"},
                                                             {"viagem.obter.favorecido", "N"},
                                                             {"viagem.obter.documento", "N"},
                                                             {"viagem.obter.valores", "N"},
                                                             {"viagem.obter.veiculo", "N"},
                                                             {"viagem.obter.quitacao", "N"},
                                                             {"viagem.obter.uf", "N"},
                                                             {"viagem.obter.postos", "N"}})));

  auto& pp = c.AdicionarPagamento;
  pp.MatrizCNPJ = "12345678000195";
  pp.CodigoIdentificacaoOperacao = "123456789012";
  // The count comes from the collection and the keys are numbered from 1, so the entry at index 0
  // becomes viagem.parcela1.
  auto& p1 = pp.Pagamentos.New();
  p1.IdIntegradora = "1";
  p1.IdPagamentoCliente = "P1";
  // The second payment has no IdIntegradora. Its numero key is left out, yet it still counts and
  // keeps its own number, so the client's text stays under parcela2.
  pp.Pagamentos.New().IdPagamentoCliente = "P2";
  EXPECT_EQ(gerarP(c, TpOperacao::opAdicionarPagamento).xml,
            mensagem("PayParcel", com(kCabecalho, {{"viagem.antt.ciot.numero", "123456789012"},
                                                   {"viagem.parcela.qtde", "2"},
                                                   {"viagem.parcela1.numero", "1"},
                                                   {"viagem.parcela1.numero.cliente", "P1"},
                                                   {"viagem.parcela2.numero.cliente", "P2"}})));

  auto& pt = c.PagamentoPedagio;
  pt.MatrizCNPJ = "12345678000195";
  // Both identifiers are given and both are written, the trip id first. 0099 keeps its zeros
  // because it is handled as text.
  pt.IdOperacaoIntegradora = "0099";
  pt.CodigoIdentificacaoOperacao = "123456789012";
  EXPECT_EQ(gerarP(c, TpOperacao::opPagamentoPedagio).xml,
            mensagem("PayToll", com(kCabecalho, {{"viagem.id", "0099"}, {"viagem.antt.ciot.numero", "123456789012"}})));

  // Not a Pamcard operation: an empty arg0 and no alert.
  auto login = gerarP(c, TpOperacao::opLogin);
  EXPECT_EQ(login.xml, "<arg0/>");
  // True comes back although no pair was written, so a caller can't take the result as proof that
  // the message has content.
  EXPECT_TRUE(login.ok);
}

// One model is generated twice, on either side of the weight limit, to show that passing it
// changes the result and the alerts but not the writing of the value.
TEST(PamcardEscritor, ClosingWeightLimit) {
  TCIOT c;
  auto& e = c.EncerrarOperacao;
  e.MatrizCNPJ = "12345678000195";
  e.IdOperacaoCliente = "9";
  // 999.99 is the accepted side of the limit. The next weight, written 1000.00, is one character
  // longer and raises the size alert.
  e.PesoCarga = 999.99;
  auto g = gerarP(c, TpOperacao::opEncerrar);
  // Nothing was set on the freight, yet its gross value and item count are written as 0.00 and 0.
  // An empty item list still states its count.
  EXPECT_EQ(g.xml, mensagem("CloseFreightContract", com(kCabecalho, {{"viagem.id.cliente", "9"},
                                                                     {"viagem.frete.valor.bruto", "0.00"},
                                                                     {"viagem.frete.item.qtde", "0"},
                                                                     {"viagem.carga.peso", "999.99"}})));
  EXPECT_TRUE(g.ok);
  e.PesoCarga = 1000;
  e.Frete.ValorBruto = 10;
  // For an item the closing message carries only type and value; the contract message further down
  // also gives a tariff quantity for its item.
  auto& it = e.Frete.Itens.New();
  it.Tipo = 2;
  it.Valor = 10;
  g = gerarP(c, TpOperacao::opEncerrar);
  EXPECT_EQ(g.xml, mensagem("CloseFreightContract", com(kCabecalho, {{"viagem.id.cliente", "9"},
                                                                     {"viagem.frete.valor.bruto", "10.00"},
                                                                     {"viagem.frete.item.qtde", "1"},
                                                                     {"viagem.frete.item1.tipo", "2"},
                                                                     {"viagem.frete.item1.valor", "10.00"},
                                                                     {"viagem.carga.peso", "1000.00"}})));
  // The weight is in the message in full and only the result and the alert tell of the excess.
  // Code that sends the XML has to look at the result first.
  EXPECT_FALSE(g.ok);
  EXPECT_TRUE(temAlertaP(g, "viagem.carga.peso", "Tamanho maior que o máximo permitido"));
}

// Covers keys that are written even when unset, against those left out, and the padding and
// stripping of numbers in the route and card messages.
TEST(PamcardEscritor, RoutesAndCard) {
  TCIOT c;
  auto& ir = c.IncluirRota;
  ir.MatrizCNPJ = "12345678000195";
  ir.Rota.Nome = "R1";
  ir.Rota.OrigemCidadeIbge = 3550308;
  // The hyphen is dropped, giving 01310100. The destination gets no CEP in this test, and its key
  // is then missing altogether instead of being written empty.
  ir.Rota.OrigemCidadeCep = "01310-100";
  ir.Rota.DestinoCidadeIbge = 4106902;
  EXPECT_EQ(gerarP(c, TpOperacao::opIncluirRota).xml,
            mensagem("InsertRoute", com(kCabecalho, {{"viagem.rota.nome", "R1"},
                                                     {"viagem.origem.cidade.ibge", "3550308"},
                                                     {"viagem.origem.cidade.cep", "01310100"},
                                                     {"viagem.origem.eixo.indicador", "N"},
                                                     {"viagem.destino.cidade.ibge", "4106902"},
                                                     {"viagem.destino.eixo.indicador", "N"},
                                                     {"viagem.rota.idavolta", "N"},
                                                     {"viagem.pedagio.caminho", "0"}})));

  auto& ro = c.Roterizar;
  ro.MatrizCNPJ = "12345678000195";
  // This route is known by its id alone. With no cities set, the city keys are left out, while the
  // axle indicators of origin and destination are still written as N.
  ro.Rota.Id = 5;
  auto& pt = ro.Rota.Pontos.New();
  pt.CidadeNome = "Registro";
  pt.CidadeIbge = 3542602;
  // True becomes S. The point has no CEP, so only its name, city code and indicator follow the
  // count.
  pt.EixoSuspenso = true;
  // The key is viagem.obter.posto in this message but viagem.obter.postos in FindFreightContract
  // and InsertFreightContract. The names differ by message, so one can't be reused for the other.
  ro.Rota.ObterPostos = true;
  auto g = gerarP(c, TpOperacao::opRoteirizar);
  EXPECT_EQ(g.xml, mensagem("Router", com(kCabecalho, {{"viagem.veiculo.categoria.eixo.suspenso", kVazio},
                                                       {"viagem.rota.id", "5"},
                                                       {"viagem.origem.eixo.indicador", "N"},
                                                       {"viagem.destino.eixo.indicador", "N"},
                                                       {"viagem.ponto.qtde", "1"},
                                                       {"viagem.ponto1.cidade.nome", "Registro"},
                                                       {"viagem.ponto1.cidade.ibge", "3542602"},
                                                       {"viagem.ponto1.eixo.indicador", "S"},
                                                       {"viagem.pedagio.obter.praca", "N"},
                                                       {"viagem.pedagio.obter.rota", "N"},
                                                       {"viagem.pedagio.idavolta", "N"},
                                                       {"viagem.pedagio.roteirizar.tipo", "1"},
                                                       {"viagem.pedagio.caminho", "0"},
                                                       {"viagem.obter.uf", "N"},
                                                       {"viagem.obter.posto", "S"}})));
  // The vehicle category was not set. Its key is still written, with an empty value, and the alert
  // is the only sign that a value was expected.
  EXPECT_TRUE(temAlertaP(g, "viagem.veiculo.categoria.eixo.suspenso", "Nenhum valor informado"));

  auto& cp = c.IncluirCartaoPortador;
  cp.MatrizCNPJ = "12345678000195";
  auto& p = cp.Portador;
  p.InformacoesBancarias.Cartao.Numero = "6036000011112222";
  // The leading zero must survive the removal of punctuation: the expected text is 01234567000100,
  // all fourteen digits.
  p.InformacoesBancarias.Cartao.EmpresaCNPJ = "01.234.567/0001-00";
  // The document type follows from the number given. This CPF of eleven digits is written as type
  // 2, while the fourteen digits of the contracted party below give type 1.
  p.CpfOuCnpj = "123.456.789-09";
  // RgUf is left unset on purpose. The RG is written without its punctuation, followed by an empty
  // uf.rg key, which is what raises the alert checked at the end.
  p.Rg = "12.345.678-9";
  p.NomeOuRazaoSocial = "Joao";
  p.Endereco.Rua = "Rua A";
  p.Endereco.Numero = "1";
  p.Endereco.Bairro = "Centro";
  p.Endereco.xMunicipio = "Curitiba";
  p.Endereco.Uf = "PR";
  p.Endereco.xPais = "Brasil";
  p.Endereco.CEP = "80000-000";
  // Only the area code is set. It is padded to three digits, 11 becoming 011, and the missing
  // number is written as eight zeros instead of being left out.
  p.Telefones.Fixo.DDD = 11;
  g = gerarP(c, TpOperacao::opIncluirCartaoPortador);
  EXPECT_EQ(g.xml, mensagem("InsertCardFreight",
                            com(kCabecalho, {{"viagem.cartao.numero", "6036000011112222"},
                                             {"viagem.cartao.portador.documento.tipo", "2"},
                                             {"viagem.cartao.portador.documento.numero", "12345678909"},
                                             {"viagem.cartao.portador.rg", "123456789"},
                                             {"viagem.cartao.portador.uf.rg", kVazio},
                                             {"viagem.cartao.portador.nome", "Joao"},
                                             {"viagem.cartao.portador.endereco.logradouro", "Rua A"},
                                             {"viagem.cartao.portador.endereco.numero", "1"},
                                             {"viagem.cartao.portador.endereco.bairro", "Centro"},
                                             {"viagem.cartao.portador.endereco.cidade", "Curitiba"},
                                             {"viagem.cartao.portador.endereco.uf", "PR"},
                                             {"viagem.cartao.portador.endereco.pais", "Brasil"},
                                             {"viagem.cartao.portador.endereco.cep", "80000000"},
                                             {"viagem.cartao.portador.telefone.ddd", "011"},
                                             {"viagem.cartao.portador.telefone.numero", "00000000"},
                                             {"viagem.cartao.empresa.cnpj", "01234567000100"}})));
  EXPECT_TRUE(temAlertaP(g, "viagem.cartao.portador.uf.rg", "Nenhum valor informado"));
}

// Builds one full contract and compares the message pair by pair. The expected order is that of
// the message, not the order in which the model is filled: both parties come before the trip, and
// the freight and instalments come near the end.
TEST(PamcardEscritor, FreightContract) {
  TCIOT c;
  auto& a = c.AdicionarOperacao;
  a.MatrizCNPJ = "12345678000195";
  // The contracted party becomes favorecido1 and the driver favorecido2. Each starts its own
  // numbering of documents, the contracted party with the CNPJ as document 1 and the RNTRC as
  // document 2.
  auto& ct = a.Contratado;
  ct.CpfOuCnpj = "11.222.333/0001-81";
  ct.RNTRC = "12345678";
  ct.NomeOuRazaoSocial = "Transp X";
  ct.Endereco.Rua = "R A";
  // Complemento is not set for this party. That gives an empty value and the one alert the test
  // allows; the driver below has a complement so that no second alert appears.
  ct.Endereco.Numero = "1";
  ct.Endereco.Bairro = "B";
  ct.Endereco.CEP = "80000-000";
  ct.Telefones.Fixo.DDD = 41;
  ct.Telefones.Fixo.Numero = 33334444;
  // The driver's phones stay unset and are written as 000 and 00000000. Unlike the missing
  // complement, this raises no alert.
  auto& m = a.Motorista;
  m.CpfOuCnpj = "123.456.789-09";
  // The driver's document count is 4 and includes document 2, which here has a type and no number.
  // The RG and the PISPASEP keep places 3 and 4.
  m.NomeOuRazaoSocial = "Joao";
  m.Rg = "12.345.678-9";
  m.RgUf = "PR";
  m.PISPASEP = "123.45678.90-1";
  m.Endereco.Rua = "R B";
  m.Endereco.Numero = "2";
  m.Endereco.Bairro = "C";
  m.Endereco.Complemento = "casa";
  m.Endereco.CEP = "80000001";
  a.IdOperacaoCliente = "000042";
  // Dates are written day first with slashes, so 10 January 2026 becomes 10/01/2026.
  a.DataInicioViagem = Dp(2026, 1, 10);
  a.DataFimViagem = Dp(2026, 1, 12);
  a.VeiculoCategoria = "7";
  auto& ve = a.Veiculos.New();
  ve.setPlaca("ABC-1D23");
  // setPlaca has already cleaned the plate in the model. RNTRC is a plain field that holds its
  // hyphen, so here the writer has to drop it to give 12345678.
  ve.RNTRC = "1234-5678";
  auto& vg = a.Viagens.New();
  // The distance belongs to the trip and not to the operation, which is why it disappears when the
  // trips are cleared at the end.
  vg.DistanciaPercorrida = 350;
  auto& nf = vg.NotasFiscais.New();
  nf.TipoDocumentoPamcard = tpTipoDocumentoPamcard::tdpNotaFiscal;
  nf.Numero = "123";
  nf.Serie = "1";
  nf.QuantidadeDaMercadoriaNoEmbarque = 10;
  // The code is a number, so it can't hold a leading zero, and 0901 would not even compile,
  // because C++ reads such a literal as octal. The writer pads it to four digits: 901 becomes
  // 0901.
  nf.CodigoNCMNaturezaCarga = 901;
  nf.ValorTotal = 5000;
  nf.Consignatario.CpfOuCnpj = "33444555000166";
  // The consignee has both a CNPJ and a code at the operator. The message identifies it by type 3
  // and the code 4711, and the CNPJ is not written.
  nf.Consignatario.CodigoNaIntegradora = 4711;
  // The nature is given twice, once for the whole load and once in the invoice. They are separate
  // fields and fill separate keys, viagem.carga.natureza and viagem.documento1.natureza.
  a.CodigoNCMNaturezaCarga = 901;
  // Above the limit seen when closing, yet this message raises no alert for it: 1234.5 is simply
  // written as 1234.50.
  a.PesoCarga = 1234.5;
  a.Frete.ValorBruto = 2000;
  // The tariff quantity is not set here, but the message carries 4, the value a new item starts
  // with.
  auto& it = a.Frete.Itens.New();
  it.Tipo = 1;
  it.Valor = 2000;
  // Status and subtype are left alone and written as 0. Every instalment key has its number in the
  // name, starting from 1.
  auto& pa = a.Parcelas.New();
  pa.Data = Dp(2026, 1, 12);
  pa.EfetivacaoTipo = 1;
  pa.FavorecidoTipoId = 1;
  pa.NumeroCliente = "PARC1";
  pa.Valor = 2000;
  // Two booleans with two spellings: this indicator is written as S, while DiferencaFreteCredito
  // below is written as 1.
  a.Quitacao.Indicador = true;
  a.DiferencaFreteCredito = true;

  auto g = gerarP(c, TpOperacao::opAdicionar);
  EXPECT_EQ(g.xml,
            mensagem("InsertFreightContract",
                     com(kCabecalho,
                         {{"viagem.favorecido.qtde", "2"},
                          {"viagem.favorecido1.tipo", "1"},
                          {"viagem.favorecido1.documento.qtde", "2"},
                          {"viagem.favorecido1.documento1.tipo", "1"},
                          {"viagem.favorecido1.documento1.numero", "11222333000181"},
                          {"viagem.favorecido1.documento2.tipo", "6"},
                          {"viagem.favorecido1.documento2.numero", "12345678"},
                          {"viagem.favorecido1.nome", "Transp X"},
                          {"viagem.favorecido1.endereco.logradouro", "R A"},
                          {"viagem.favorecido1.endereco.numero", "1"},
                          {"viagem.favorecido1.endereco.bairro", "B"},
                          {"viagem.favorecido1.endereco.complemento", kVazio},
                          {"viagem.favorecido1.endereco.cep", "80000000"},
                          {"viagem.favorecido1.telefone.ddd", "041"},
                          {"viagem.favorecido1.telefone.numero", "33334444"},
                          {"viagem.favorecido1.meio.pagamento", "0"},
                          {"viagem.favorecido2.tipo", "3"},
                          {"viagem.favorecido2.documento.qtde", "4"},
                          {"viagem.favorecido2.documento1.tipo", "2"},
                          {"viagem.favorecido2.documento1.numero", "12345678909"},
                          {"viagem.favorecido2.documento2.tipo", "5"},
                          {"viagem.favorecido2.documento3.tipo", "3"},
                          {"viagem.favorecido2.documento3.numero", "123456789"},
                          {"viagem.favorecido2.documento3.uf", "PR"},
                          {"viagem.favorecido2.documento4.tipo", "7"},
                          {"viagem.favorecido2.documento4.numero", "12345678901"},
                          {"viagem.favorecido2.nome", "Joao"},
                          {"viagem.favorecido2.endereco.logradouro", "R B"},
                          {"viagem.favorecido2.endereco.numero", "2"},
                          {"viagem.favorecido2.endereco.bairro", "C"},
                          {"viagem.favorecido2.endereco.complemento", "casa"},
                          {"viagem.favorecido2.endereco.cep", "80000001"},
                          {"viagem.favorecido2.telefone.ddd", "000"},
                          {"viagem.favorecido2.telefone.numero", "00000000"},
                          {"viagem.favorecido2.meio.pagamento", "0"},
                          {"viagem.id.cliente", "000042"},
                          {"viagem.data.partida", "10/01/2026"},
                          {"viagem.data.termino", "12/01/2026"},
                          {"viagem.veiculo.categoria", "7"},
                          {"viagem.veiculo.altodesempenho.indicador", "N"},
                          {"viagem.veiculo.qtde", "1"},
                          {"viagem.veiculo1.placa", "ABC1D23"},
                          {"viagem.veiculo1.rntrc", "12345678"},
                          {"viagem.distancia.km", "350"},
                          {"viagem.carga.tipo", "0"},
                          {"viagem.carga.natureza", "0901"},
                          {"viagem.carga.peso", "1234.50"},
                          {"viagem.carga.destinacaocomercial.indicador", "N"},
                          {"viagem.documento.qtde", "1"},
                          {"viagem.documento1.tipo", "6"},
                          {"viagem.documento1.numero", "123"},
                          {"viagem.documento1.serie", "1"},
                          {"viagem.documento1.quantidade", "10.00"},
                          {"viagem.documento1.natureza", "0901"},
                          {"viagem.documento1.mercadoria.valor", "5000.00"},
                          {"viagem.documento1.pessoafiscal.qtde", "1"},
                          {"viagem.documento1.pessoafiscal1.tipo", "3"},
                          {"viagem.documento1.pessoafiscal1.codigo", "4711"},
                          {"viagem.origem.eixo.indicador", "N"},
                          {"viagem.destino.eixo.indicador", "N"},
                          {"viagem.obter.postos", "N"},
                          {"viagem.obter.uf", "N"},
                          {"viagem.pedagio.idavolta", "N"},
                          {"viagem.pedagio.obter.praca", "N"},
                          {"viagem.pedagio.roteirizar", "N"},
                          {"viagem.pedagio.roteirizar.tipo", "1"},
                          {"viagem.frete.valor.bruto", "2000.00"},
                          {"viagem.frete.item.qtde", "1"},
                          {"viagem.frete.item1.tipo", "1"},
                          {"viagem.frete.item1.tarifa.quantidade", "4"},
                          {"viagem.frete.item1.valor", "2000.00"},
                          {"viagem.parcela.qtde", "1"},
                          {"viagem.parcela1.data", "12/01/2026"},
                          {"viagem.parcela1.efetivacao.tipo", "1"},
                          {"viagem.parcela1.favorecido.tipo.id", "1"},
                          {"viagem.parcela1.numero.cliente", "PARC1"},
                          {"viagem.parcela1.status.id", "0"},
                          {"viagem.parcela1.subtipo", "0"},
                          {"viagem.parcela1.valor", "2000.00"},
                          {"viagem.quitacao.indicador", "S"},
                          {"viagem.diferencafrete.credito", "1"},
                          {"viagem.retorno.frete.indicador", "N"}})));
  // Stops the test when the count differs. Exactly one alert also proves that the padded phones,
  // the weight and the driver's document without a number raised none.
  ASSERT_EQ(g.alertas.size(), 1u);
  EXPECT_TRUE(temAlertaP(g, "viagem.favorecido1.endereco.complemento", "Nenhum valor informado"));

  // Without trips neither the distance nor the documents are written.
  a.Viagens.Clear();
  // The search text has documento right after viagem, so keys such as
  // viagem.favorecido1.documento.qtde, which remain in the message, do not match.
  std::string semViagem = gerarP(c, TpOperacao::opAdicionar).xml;
  EXPECT_EQ(semViagem.find("viagem.distancia.km"), std::string::npos);
  EXPECT_EQ(semViagem.find("viagem.documento"), std::string::npos);
}
