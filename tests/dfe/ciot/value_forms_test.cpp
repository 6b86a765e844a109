// The value forms of both operators' requests, one case a row.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dfe/ciot/xml/writer.h"

using namespace orvane::dfe::ciot;
using orvane::core::DateTime;

namespace {

// Runs the XML writer alone, with no component or network, over a table of small requests. Each
// row names an operator, an operation, a function that fills the contract and a piece of text the
// request must hold. gerarForma turns a row into XML and hands back the writer's alerts, and the
// loop in the test compares both with the row. A row fills little more than the value under test,
// so the expected text is a fragment and not the whole request.
struct Forma {
  const char* caso;
  TCIOTIntegradora operadora;
  TpOperacao operacao;
  std::function<void(TCIOT&)> preencher;
  const char* trecho;        // what the request holds
  // Null means the row says nothing about alerts: they are not checked then, even if the value
  // raised some.
  const char* alerta = nullptr;  // an alert the value raises
};

// Builds a fresh contract and writer for each row, so no value or alert carries over to the next
// one. The XML is the return value; the alerts come back through the reference, which is
// overwritten.
std::string gerarForma(const Forma& f, std::vector<std::string>& alertas) {
  TCIOT c;
  c.Integradora.Operacao = f.operacao;
  f.preencher(c);
  TCIOTW w(c);
  // The operator decides which of the two request layouts GerarXml writes, so it is set before
  // generating. The alerts and the text are read after that call, which produces them.
  w.setIntegradora(f.operadora);
  w.GerarXml();
  alertas = w.CIOTWClass().Gerador.ListaDeAlertas();
  return w.CIOTWClass().Gerador.ArquivoFormatoXML();
}

}  // namespace

TEST(CIOTFormasDeValor, BothOperators) {
  const auto E = TCIOTIntegradora::ieFrete;
  const auto P = TCIOTIntegradora::iPamcard;
  // Rows whose function does nothing show what an untouched contract gives: an unset flag is still
  // written, as false for eFrete and N for Pamcard. In the first row 0.004 rounds to 0.00 at two
  // decimals and the element stays in the request.
  const Forma formas[] = {
      {"eFrete D2 zero", E, TpOperacao::opEncerrar,
       [](TCIOT& c) { c.EncerrarOperacao.Impostos.INSS = 0.004; c.EncerrarOperacao.Impostos.IRRF = 1; },
       "<obj:INSS>0.00</obj:INSS>"},
      {"eFrete DT", E, TpOperacao::opAlterarDataLiberacaoPagamento,
       [](TCIOT& c) { c.AlterarDataLiberacaoPagamento.DataDeLiberacao = DateTime::fromCivil(2026, 3, 4); },
       "<obj:DataLiberacao>2026-03-04</obj:DataLiberacao>"},
      {"eFrete B", E, TpOperacao::opAdicionarViagem, [](TCIOT& c) { c.AdicionarViagem.NaoAdicionarParcialmente = true; },
       "<obj:NaoAdicionarParcialmente>true</obj:NaoAdicionarParcialmente>"},
      {"eFrete B false", E, TpOperacao::opAdicionarViagem, [](TCIOT&) {},
       "<obj:NaoAdicionarParcialmente>false</obj:NaoAdicionarParcialmente>"},
      {"eFrete phone of 7 digits", E, TpOperacao::opGravarMotorista,
       [](TCIOT& c) {
         c.GravarMotorista.Telefones.Celular.DDD = 1;
         // The number is padded to eight digits, 9876543 becoming 09876543, while the area code 1
         // is written without padding.
         c.GravarMotorista.Telefones.Celular.Numero = 9876543;
       },
       "<obj1:Celular><obj1:DDD>1</obj1:DDD><obj1:Numero>09876543</obj1:Numero></obj1:Celular>"},
      {"Pamcard DT", P, TpOperacao::opAdicionar,
       [](TCIOT& c) { c.AdicionarOperacao.DataInicioViagem = DateTime::fromCivil(2026, 1, 9); },
       "<fields><key>viagem.data.partida</key><value>09/01/2026</value></fields>"},
      {"Pamcard F", P, TpOperacao::opAdicionar, [](TCIOT& c) { c.AdicionarOperacao.AltoDesempenho = true; },
       "<fields><key>viagem.veiculo.altodesempenho.indicador</key><value>S</value></fields>"},
      {"Pamcard F false", P, TpOperacao::opAdicionar, [](TCIOT&) {},
       "<fields><key>viagem.carga.destinacaocomercial.indicador</key><value>N</value></fields>"},
      {"Pamcard plate", P, TpOperacao::opAdicionar,
       [](TCIOT& c) { c.AdicionarOperacao.Veiculos.New().setPlaca("ABC-1D23"); },
       "<fields><key>viagem.veiculo1.placa</key><value>ABC1D23</value></fields>"},
      {"Pamcard NCM", P, TpOperacao::opAdicionar, [](TCIOT& c) { c.AdicionarOperacao.CodigoNCMNaturezaCarga = 901; },
       "<fields><key>viagem.carga.natureza</key><value>0901</value></fields>"},
      {"Pamcard weight 999.99", P, TpOperacao::opEncerrar, [](TCIOT& c) { c.EncerrarOperacao.PesoCarga = 999.99; },
       "<fields><key>viagem.carga.peso</key><value>999.99</value></fields>"},
      {"Pamcard weight 1000", P, TpOperacao::opEncerrar, [](TCIOT& c) { c.EncerrarOperacao.PesoCarga = 1000; },
       "<fields><key>viagem.carga.peso</key><value>1000.00</value></fields>", "Tamanho maior que o máximo permitido"},
      {"Pamcard CNPJ party", P, TpOperacao::opAdicionar,
       [](TCIOT& c) { c.AdicionarOperacao.Contratado.CpfOuCnpj = "11222333000181"; },
       "<key>viagem.favorecido1.documento.qtde</key><value>2</value></fields><fields>"
       "<key>viagem.favorecido1.documento1.tipo</key><value>1</value></fields><fields>"
       "<key>viagem.favorecido1.documento1.numero</key><value>11222333000181</value></fields><fields>"
       "<key>viagem.favorecido1.documento2.tipo</key><value>6</value></fields><fields>"
       "<key>viagem.favorecido1.nome</key>"},
      {"Pamcard CPF party", P, TpOperacao::opAdicionar,
       [](TCIOT& c) { c.AdicionarOperacao.Motorista.CpfOuCnpj = "12345678909"; },
       "<key>viagem.favorecido1.documento1.tipo</key><value>2</value></fields><fields>"
       "<key>viagem.favorecido1.documento1.numero</key><value>12345678909</value></fields><fields>"
       "<key>viagem.favorecido1.documento2.tipo</key><value>5</value></fields><fields>"
       "<key>viagem.favorecido1.documento3.tipo</key><value>3</value></fields><fields>"
       "<key>viagem.favorecido1.documento4.tipo</key><value>7</value></fields>"},
      {"Pamcard 14-digit CNPJ and 12-digit CIOT as text", P, TpOperacao::opPagamentoPedagio,
       [](TCIOT& c) {
         // Both values begin with a zero, which a conversion to a number on the way would drop.
         c.PagamentoPedagio.MatrizCNPJ = "01234567000100";
         c.PagamentoPedagio.CodigoIdentificacaoOperacao = "012345678901";
       },
       "<value>01234567000100</value></fields><fields><key>viagem.antt.ciot.numero</key><value>012345678901</value>"},
  };
  for (const auto& f : formas) {
    std::vector<std::string> alertas;
    std::string xml = gerarForma(f, alertas);
    // The fragment may stand anywhere in the request; on a miss the whole XML is printed beside
    // the row's name.
    EXPECT_NE(xml.find(f.trecho), std::string::npos) << f.caso << "\n" << xml;
    // The weight rows sit on both sides of the limit: 999.99 passes, while 1000 raises the alert
    // and is still written, as 1000.00.
    if (f.alerta) {
      bool achou = false;
      // One matching alert is enough, and other alerts beside it do not fail the row.
      for (const auto& a : alertas) achou = achou || a.find(f.alerta) != std::string::npos;
      EXPECT_TRUE(achou) << f.caso;
    }
  }
}
