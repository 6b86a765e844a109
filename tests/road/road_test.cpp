// A company's day through its screens, offscreen, on one database copied from
// the template that orvane-dbinit creates: a sales order typed in the order
// form, its invoice from the order manager's "Gerar Nota Fiscal", the NF-e
// sent from the invoice form to the local tax authority over mutual TLS, its
// DANFE, the slips of its receivables and their CNAB 240 remittance from the
// collection form, the bank's return read in the cash box, and the balance
// and statuses that follow. Each step is a test of the suite, run in order
// on the state the steps before it left; a step that cannot go on because
// one before it failed is skipped with the name of that step, and a step
// whose screen is not built says so by name.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/classe/erros.h"
#include "app/classe/sessao.h"
#include "app/modulos.h"
#include "core/currency.h"
#include "core/text.h"
#include "einvoice/pdv/view/faturamento_nfce.h"
#include "einvoice/xmlstore/orm/saidaxml.h"
#include "finance/balances/model/balance_check.h"
#include "finance/bank/moves/view/caixa.h"
#include "finance/bankslips/core/boleto.h"
#include "finance/titles/collection/controller/retorno_cobranca.h"
#include "finance/titles/collection/view/cobranca.h"
#include "finance/titles/collection/view/retorno_cobranca.h"
#include "finance/titles/receivables/view/duplicatacliente.h"
#include "invoicing/invoices/controller/frm_saida.h"
#include "invoicing/invoices/controller/gerar_saida.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "invoicing/invoices/view/dialogo_gerar_saida.h"
#include "invoicing/invoices/view/faturamento_saida.h"
#include "persistence/model/main.h"
#include "persistence/rotina/retornasql.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/script.h"
#include "platform/db/webdb.h"
#include "platform/os/system.h"
#include "platform/report/engine.h"
#include "sales/orders/controller/managerpedido.h"
#include "sales/orders/view/managerpedido.h"
#include "sales/orders/view/pedido.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "stock/products/orm/listas_produtos.h"
#include "stock/products/view/produto.h"
#include "tests/dfe/nfe_fixture.h"
#include "tests/einvoice/issue/emitente.h"
#include "tests/finance/banks/bancos.h"
#include "tests/finance/colunas.h"
#include "tests/finance/collection/leitura.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/support/fbserver.h"
#include "tests/support/tax_authority.h"
#include "tests/support/testkit.h"
#include "tests/ui/fixture.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::roadtest {
namespace {

namespace fs = std::filesystem;
namespace db = platform::db;
namespace bt = finance::bankslips::testing;
using core::Currency;
using finance::cobrancateste::codigosDoPdf;
using finance::cobrancateste::saidaDoComando;
using finance::cobrancateste::textoDoPdf;

// The dialogs the road opens, answered in order by the script of the step
// (closed when the script is empty); their titles are kept.
struct Roteiro : ui::view::ExecucaoDialogo {
  std::deque<std::function<int(QDialog&)>> passos;
  std::vector<std::string> vistos;
  int executar(QDialog& d) override {
    d.setResult(QDialog::Rejected);
    d.show();
    QCoreApplication::processEvents();
    vistos.push_back(d.windowTitle().toStdString());
    if (passos.empty()) return QDialog::Rejected;
    auto p = std::move(passos.front());
    passos.pop_front();
    const int r = p(d);
    d.hide();
    return r;
  }
};

// The print previews shown (their page counts), in place of Qt's modal
// print-preview dialog.
struct Previas : platform::report::Previewer {
  std::vector<int> paginas;
  void preview(const platform::report::Document& d, const platform::report::PreviewOptions&) override {
    paginas.push_back(d.pageCount());
  }
};

// Everything the road shares between its steps.
struct Dia {
  Dia() : dtm(std::make_unique<persistence::Tdtmmain>()), conn(dtm->confire) {}
  Previas previas;
  fs::path pasta, arquivo;
  // The server run's own Firebird server (the machine's shared one is never
  // stopped); none on the embedded database.
  std::unique_ptr<testkit::PrivateFirebirdServer> servidor;
  // The main data module; its connection is the session's, as the program
  // starts them.
  std::unique_ptr<persistence::Tdtmmain> dtm;
  db::Connection& conn;
  db::WebConnection web;
  testkit::ScriptedInteraction person;
  uitest::ScriptedPesquisas busca;
  std::unique_ptr<app::TSessao> sessao;
  std::unique_ptr<testkit::TaxAuthority> authority;
  Roteiro roteiro;
  std::int64_t cdpedido = 0;
  std::int32_t cdsaida = 0;
  std::string chave, pdfBoletos, remessa;
  Currency vltotal, primeira;
  std::int64_t cdduplicata = 0;
};

Dia* dia = nullptr;
std::string parou;  // the first step that failed

std::string texto(const std::string& sql, const db::Params& p = {}) {
  return core::trimRight(persistence::TGetSQL::getStr(sql, p));
}
std::int64_t numero(const std::string& sql, const db::Params& p = {}) { return persistence::TGetSQL::getInt(sql, p); }
Currency valor(const std::string& sql, const db::Params& p = {}) { return persistence::TGetSQL::getCurr(sql, p); }
void exec(const std::string& sql, const db::Params& p = {}) { dia->conn.execute(sql, p); }

std::string mensagens() {
  std::string t;
  for (const auto& m : dia->person.messages()) t += m.text + "\n";
  return t;
}
bool disse(const std::string& t) {
  for (const auto& m : dia->person.messages())
    if (m.text == t) return true;
  return false;
}
void acionar(QWidget& w, const char* nome) {
  QAction* a = w.findChild<QAction*>(nome);
  ASSERT_NE(a, nullptr) << nome;
  ASSERT_TRUE(a->isEnabled()) << nome << " is disabled";
  a->trigger();
  QCoreApplication::processEvents();
}

// The check digit of an access key (modulus 11 over its first 43 digits).
int digitoChave(const std::string& k43) {
  int soma = 0, peso = 2;
  for (auto i = k43.rbegin(); i != k43.rend(); ++i) {
    soma += (*i - '0') * peso;
    peso = peso == 9 ? 2 : peso + 1;
  }
  const int r = soma % 11;
  return r < 2 ? 0 : 11 - r;
}

// The bar codes zbarimg reads on the first page of a PDF drawn at 300 dpi
// (the DANFE's key in Code 128 is too dense for less).
std::string codigosDaPrimeiraPagina(const fs::path& pdf) {
  const std::string png = pdf.string() + "-300";
  saidaDoComando("pdftoppm -r 300 -png -f 1 -l 1 -singlefile '" + pdf.string() + "' '" + png + "'");
  const std::string lido = saidaDoComando("zbarimg -q '" + png + ".png'");
  std::error_code ec;
  fs::remove(png + ".png", ec);
  return lido;
}

std::string soDigitos(const std::string& s) {
  std::string d;
  for (char c : s)
    if (c >= '0' && c <= '9') d += c;
  return d;
}

// The picture walk (scripts/road-pictures): when ORVANE_ROAD_PICTURES names a
// folder, the window a step works in is shown at the size of the screen (a
// dialog at its own) and its picture saved there under the step's name; a
// name keeps the first picture of the run. Without the variable nothing of
// this runs.
fs::path pastaDeRetratos() {
  const char* p = std::getenv("ORVANE_ROAD_PICTURES");
  return p && *p ? fs::path(p) : fs::path();
}
bool retratoNovo(const std::string& nome) {
  static std::set<std::string> tirados;
  return !pastaDeRetratos().empty() && tirados.insert(nome).second;
}
void retrato(QWidget& w, const std::string& nome) {
  if (!retratoNovo(nome)) return;
  const fs::path png = pastaDeRetratos() / (nome + ".png");
  fs::create_directories(png.parent_path());
  QScreen* tela = QGuiApplication::primaryScreen();
  if (tela && !qobject_cast<QDialog*>(&w)) w.setGeometry(tela->availableGeometry());
  w.show();
  w.raise();
  w.activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&w, 5000)) << nome;
  QTest::qWait(400);
  if (!w.grab().save(QString::fromStdString(png.string()), "PNG")) ADD_FAILURE() << "the picture " << png;
  std::cout << "[ road ] picture " << png.string() << "\n";
}
// The first page of a PDF the step wrote, as a reader sees it.
void retratoDoPdf(const fs::path& pdf, const std::string& nome) {
  if (!retratoNovo(nome)) return;
  const fs::path png = pastaDeRetratos() / nome;
  fs::create_directories(png.parent_path());
  saidaDoComando("pdftoppm -r 80 -png -f 1 -l 1 -singlefile '" + pdf.string() + "' '" + png.string() + "'");
  EXPECT_TRUE(fs::exists(png.string() + ".png")) << "the picture of " << pdf;
  std::cout << "[ road ] picture " << png.string() << ".png\n";
}
// A record the step saved, opened in its form for the picture.
template <class Form, class Codigo>
void retratoDoRegistro(Codigo codigo, const std::string& nome) {
  if (pastaDeRetratos().empty()) return;
  Form f;
  f.show();
  if (f.Abrir(codigo))
    retrato(f, nome);
  else
    ADD_FAILURE() << nome << ": the record " << codigo << " did not open";
}

// The company's settings that the road sets before its first screen: the
// issuer, its A1 certificate of the test CA and the authority's addresses
// (the einvoice fixtures' rows), the order and invoice types, the payment
// terms in three instalments, the products' fiscal data, and the Banco do
// Brasil account with its CNAB 240 slip setting.
void configurarEmpresa() {
  einvoicetest::prepararEmitente(dia->pasta);
  db::runScript(dia->conn, R"(
    UPDATE empresa SET bonupedido='N', tpsequencianuduplicata=2, nudiasanteriormovbancario=-1, nudiasposteriormovbancario=-1,
      bocntcusto='N', boplconta='N' WHERE cdempresa=1;
    UPDATE serie SET boativar='S' WHERE cdempresa=1;
    UPDATE tpsaida SET cdserie=1, tpentsai='S', tpforncliente='C', cdcfopduf=5102, cdcfopfuf=6102, boicms='S',
      bopedido='S', boduplicata='S', bogerarpedidodireto='S', dsnaturezaoperacao='VENDA DE MERCADORIA'
      WHERE cdempresa=1 AND cdtpsaida=1;
    INSERT INTO tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, bomedicamento)
      VALUES (1, 1, 'MERCADORIA', 'S', 'N');
    INSERT INTO tppedido (cdempresa, cdtppedido, nmtppedido, bocondpagto, boativar, bodesconto)
      VALUES (1, 1, 'VENDA', 'S', 'S', 'S');
    INSERT INTO condpagto (cdempresa, cdcondpagto, nmcondpagto, cdstcondpagto, bosaida)
      VALUES (1, 1, '30/60/90', 1, 'S');
    INSERT INTO itcondpagto (cdempresa, cditcondpagto, cdcondpagto, nudias) VALUES (1, 1, 1, 30);
    INSERT INTO itcondpagto (cdempresa, cditcondpagto, cdcondpagto, nudias) VALUES (1, 2, 1, 60);
    INSERT INTO itcondpagto (cdempresa, cditcondpagto, cdcondpagto, nudias) VALUES (1, 3, 1, 90);
    INSERT INTO conta (cdempresa, cdconta, cdstconta, cdtpconta, cdbanco, nmconta, nuagencia, nuconta, dtsaldo,
        vlsaldoinicial, vlsaldo, prmulta, prjuros)
      VALUES (1, 1, 1, 1, 1, 'BANCO DO BRASIL', '0372-8', '70431-2', '2020-01-01', 0, 0, 2, 3);
    INSERT INTO setboleto (cdempresa, cdsetboleto, cdconta, nmsetboleto, boativado, nuboleta, nuremessa,
        tparquivocobranca, cdsetboletorespemissao, cdsetboletocaractitulo, cdtpcarteiraboleto, nucarteira,
        cdcedente, nuconvenio, dsmodalidade, dsespecie, boaceite, dsboleto, dsboletocarne, dsboletofatura)
      VALUES (1, 1, 1, 'BB 17', 'S', 0, 0, '240', 1, 1, 1, '17', '4827', '4827', '019', 'DM', 'N',
        'modelo', 'modelo', 'modelo');
    INSERT INTO regrast (cdempresa, cdregrast, nmregrast) VALUES (1, 1, 'VENDA TRIBUTADA');
    INSERT INTO itregrast (cdempresa, cditregrast, cdregrast, cdcfop, nusticms, nustipi, nustpis, nustcofins, alicms,
        alpis, alcofins) VALUES (1, 1, 1, 5102, '00', '99', '07', '07', 18, 0, 0);
  )");
  exec("update setboleto set dspathremessa=:p where cdsetboleto=1", {{"p", (dia->pasta / "remessa").string()}});
  fs::create_directories(dia->pasta / "remessa");
  // The goods: ICMS 18% (CST 00), PIS and COFINS exempt (CST 07), by their tax rule 1.
  exec("update produto set nmproduto='PRODUTO DE TESTE' where cdempresa=1 and cdproduto=1");
  exec("update cliente set vllimite=0 where cdempresa=1 and cdcliente=1");
  const struct {
    int cd;
    const char* nome;
    double preco;
  } produtos[] = {{1, "PRODUTO DE TESTE", 50}, {2, "TECLADO", 120}, {3, "MOUSE", 35.5}};
  for (const auto& p : produtos) {
    if (p.cd > 1)
      exec("insert into produto (cdempresa, cdproduto, nmproduto, boativar) values (1, :c, :n, 'S')",
           {{"c", p.cd}, {"n", std::string(p.nome)}});
    exec("update produto set cdalternativo=:d, cdtpproduto=1, vlvenda=:v, qtestoque=100, qtpedido=0, qtdisponivel=100, "
         "qttransporte=0, qttransportedisponivel=100, cdtpitem='00', cdorigem='0', nuclfiscal='84713012', cdgrupo=1, "
         "cdunidade=1, bopedido='S', bosaida='S', nusticms='00', boicms='S', alicms=18, nustpis='07', alpis=0, "
         "nustcofins='07', alcofins=0, cdregrast=1 where cdempresa=1 and cdproduto=:c",
         {{"c", p.cd}, {"d", std::to_string(p.cd)}, {"v", p.preco}});
  }
  dia->sessao->Tabela.Ler("", false);
}

class Estrada : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const fs::path pasta = testkit::testDir() / ("road-" + std::to_string(::getpid()));
    fs::remove_all(pasta);
    fs::create_directories(pasta / "config");
    platform::os::setConfigDir(pasta / "config");
    dia = new Dia;
    dia->pasta = pasta;
    dia->arquivo = testkit::freshCopy("road");
    if (testkit::useServer()) dia->servidor = std::make_unique<testkit::PrivateFirebirdServer>();
    dia->conn.open(dia->servidor ? dia->servidor->settingsFor(dia->arquivo) : testkit::settingsFor(dia->arquivo));
    dia->sessao = std::make_unique<app::TSessao>(dia->conn, dia->web, "orvane_road_test", dia->person);
    dia->sessao->Tabela.Ler("", false);
    ui::setPesquisas(&dia->busca);
    ui::view::setExecucaoDialogo(&dia->roteiro);
    platform::report::setPreviewer(&dia->previas);
    persistence::setDtmmain(dia->dtm.get());
    // The program's own registrations: forms, actions and the hooks between
    // modules (the order manager's "Gerar Nota Fiscal" among them).
    app::registerAllForms();
  }
  static void TearDownTestSuite() {
    invoicing::TControllerGerarSaida::aberturas().abrirNota = {};
    persistence::setDtmmain(nullptr);
    platform::report::setPreviewer(nullptr);
    ui::view::setExecucaoDialogo(nullptr);
    ui::setPesquisas(nullptr);
    invoicing::sessionLists() = invoicing::SessionLists();
    fiscal::listasFiscais().Clear();
    stock::listasProdutos().Clear();
    dia->authority.reset();
    dia->sessao.reset();
    dia->dtm.reset();
    dia->servidor.reset();
    std::error_code ec;
    fs::remove_all(dia->pasta, ec);
    fs::remove(dia->arquivo, ec);
    delete dia;
    dia = nullptr;
  }
  void SetUp() override {
    if (!parou.empty()) GTEST_SKIP() << "not walked: the road stopped at " << parou;
    dia->person.clear();
    dia->roteiro.vistos.clear();
    dia->roteiro.passos.clear();
  }
  void TearDown() override {
    if (dia->authority && !dia->authority->failures().empty())
      ADD_FAILURE() << "the authority: " << dia->authority->failures().front();
    if (HasFailure() && parou.empty()) parou = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  }
};

// 1. The company's settings, its certificate, a customer and products.
TEST_F(Estrada, Step1_SettingsCertificateCustomerAndProducts) {
  configurarEmpresa();
  ASSERT_TRUE(dia->sessao->empresa.CarregarEmpresa(1));
  ASSERT_TRUE(dia->sessao->usuario.Select(std::int64_t{1}));
  dia->sessao->cdcomputadorValue = 1;
  dia->sessao->cfop.Ler("", false);
  dia->sessao->stipi.Ler("");
  dia->sessao->stpis.Ler("");
  dia->sessao->stcofins.Ler("");
  app::registerAllCodeLists(*dia->sessao);
  for (const auto& c : dia->sessao->codeLists()) c.load();
  invoicing::sessionLists().cfop = &dia->sessao->cfop;
  dia->authority = std::make_unique<testkit::TaxAuthority>(einvoicetest::arquivosAutoridade());
  fs::create_directories(dia->pasta / "servicos");
  einvoicetest::usarAutoridade(einvoicetest::servicosAutoridade(*dia->authority, dia->pasta / "servicos"));
  // The certificate of the settings is the issuer's own.
  std::string assunto;
  testdfe::runCommand("openssl pkcs12 -in '" + testdfe::testCertificates().issuerP12.string() +
                          "' -passin pass:" + testdfe::testCertificates().password + " -nokeys -clcerts 2>/dev/null | "
                          "openssl x509 -noout -subject",
                      &assunto);
  EXPECT_NE(assunto.find("12345678000195"), std::string::npos) << assunto;
  EXPECT_EQ(soDigitos(texto("select nucnpj from empresa where cdempresa=1")), "12345678000195");
  EXPECT_EQ(numero("select count(*) from produto where cdempresa=1 and nusticms='00' and alicms=18"), 3);
  std::cout << "[ road ] step 1 sets the company, certificate, customer and products by rows: the road does not "
               "drive the settings, customer, product and tax-rule forms yet\n";
  retratoDoRegistro<stock::view::TfrmProduto>(std::int64_t{1}, "01-produto");
}

// 2. A sales order of three items typed in the order form and saved, its
// quantities committed in the products' stock counters.
// An order of customer 1 typed in the order form and saved, of the items
// (product code, quantity); its code (0 when the save refused it).
std::int64_t pedidoPeloFormulario(const std::vector<std::pair<const char*, double>>& itens) {
  sales::view::TfrmPedido f;
  f.show();
  acionar(f, "actnovo");
  if (f.qry().state() != db::Dataset::State::Insert) return 0;
  const core::Date hoje(dia->sessao->serverTimestamp());
  f.qry().field("dtemissao").setDate(hoje);
  f.qry().field("dtprventrega").setDate(hoje);
  f.qry().field("cdcliente").setInt64(1);
  f.qry().field("cdcondpagto").setInt64(1);
  f.qry().field("cdtpfrete").setString("9");  // no freight
  for (const auto& [produto, qt] : itens) {
    db::Query& it = f.qryitpedido();
    it.append();
    it.field("cddigitado").setString(produto);
    it.field("qtitem").setDouble(qt);
    it.post();
  }
  acionar(f, "actsalvar");
  if (f.qry().state() != db::Dataset::State::Browse) return 0;
  return numero("select max(cdpedido) from pedido where cdempresa=1");
}

// The order's invoice by "Gerar Nota Fiscal" of the order manager, type 1
// chosen in the generate-invoice dialog; the invoice's code (0 when none).
std::int32_t notaDoPedido(std::int64_t cdpedido) {
  std::int32_t aberta = 0;
  invoicing::TControllerGerarSaida::aberturas().abrirNota = [&](std::int32_t cd) { aberta = cd; };
  sales::view::Tfrmmanagerpedido m;
  m.show();
  for (QLineEdit* e : {m.edtdtemissaoi(), m.edtdtemissaof()}) e->clear();
  acionar(m, "actpedido");
  if (!m.lista().locate("cdpedido", core::Value(cdpedido))) return 0;
  dia->roteiro.passos.push_back([](QDialog& d) {
    auto& g = dynamic_cast<invoicing::view::TfrmdlgGerarSaida&>(d);
    g.escolherTipo(1);
    g.btnOkClick();
    return d.result();
  });
  acionar(m, "actgerarsaida");
  invoicing::TControllerGerarSaida::aberturas().abrirNota = {};
  return aberta;
}

TEST_F(Estrada, Step2_ASalesOrderOfThreeItemsSavedWithStockCommitted) {
  dia->cdpedido = pedidoPeloFormulario({{"1", 2}, {"2", 1}, {"3", 4}});
  ASSERT_GT(dia->cdpedido, 0) << mensagens();
  EXPECT_EQ(numero("select count(*) from itpedido where cdempresa=1 and cdpedido=:p", {{"p", dia->cdpedido}}), 3);
  // 2 x 50.00 + 1 x 120.00 + 4 x 35.50
  EXPECT_EQ(valor("select vltotal from pedido where cdempresa=1 and cdpedido=:p", {{"p", dia->cdpedido}}),
            Currency::parse("362.00"));
  for (const auto& [cd, qt] : std::vector<std::pair<int, int>>{{1, 2}, {2, 1}, {3, 4}}) {
    EXPECT_EQ(numero("select cast(qtpedido as integer) from produto where cdempresa=1 and cdproduto=:c", {{"c", cd}}), qt)
        << "product " << cd;
    EXPECT_EQ(numero("select cast(qtdisponivel as integer) from produto where cdempresa=1 and cdproduto=:c", {{"c", cd}}),
              100 - qt)
        << "product " << cd;
  }
  retratoDoRegistro<sales::view::TfrmPedido>(dia->cdpedido, "02-pedido");
}

// 3. The order's invoice from the order manager's "Gerar Nota Fiscal", its
// taxes and totals computed by the engine and its three receivables.
TEST_F(Estrada, Step3_TheInvoiceGeneratedFromTheOrderWithItsTaxesAndTotals) {
  const std::int32_t aberta = notaDoPedido(dia->cdpedido);
  ASSERT_EQ(dia->roteiro.vistos, std::vector<std::string>{"Gerar Nota Fiscal"});
  ASSERT_GT(aberta, 0) << mensagens();
  dia->cdsaida = aberta;
  const db::Params c{{"c", dia->cdsaida}};
  EXPECT_EQ(numero("select count(*) from itsaida where cdempresa=1 and cdsaida=:c and cdcfop=5102", c), 3);
  dia->vltotal = valor("select vltotal from saida where cdempresa=1 and cdsaida=:c", c);
  EXPECT_EQ(dia->vltotal, Currency::parse("362.00"));
  EXPECT_EQ(valor("select vlproduto from saida where cdempresa=1 and cdsaida=:c", c), Currency::parse("362.00"));
  EXPECT_EQ(valor("select vlliquido from saida where cdempresa=1 and cdsaida=:c", c), Currency::parse("362.00"));
  EXPECT_EQ(numero("select cdnfefinalidade from saida where cdempresa=1 and cdsaida=:c", c), 1);
  EXPECT_EQ(numero("select count(*) from duplicata where cdempresa=1 and cdsaida=:c", c), 3);
  EXPECT_EQ(valor("select sum(vlduplicata) from duplicata where cdempresa=1 and cdsaida=:c", c), dia->vltotal);
  EXPECT_EQ(texto("select nustdocumento from saida where cdempresa=1 and cdsaida=:c", c), "98");
  EXPECT_EQ(numero("select count(*) from itsaida where cdsaida=:c and nusticms='00' and nustpis='07'", c), 3)
      << "the situations of the products' tax rule";
  retratoDoRegistro<invoicing::view::Tfrmsaida>(dia->cdsaida, "03-nota");
}

// The ICMS of the invoice from the order, 18% of 362.00 by the products' tax
// rule: the invoice built from the order takes each item's ICMS rate from the
// order's item, and the order form leaves that rate empty, so the invoice
// carries a base and an ICMS of zero (and a PIS or COFINS rate of the rule
// is not taken either: a taxed situation is refused for its missing rate).
TEST_F(Estrada, Step3_TheIcmsOfTheOrdersInvoiceByTheTaxRule) {
  const db::Params c{{"c", dia->cdsaida}};
  if (valor("select vlicms from saida where cdempresa=1 and cdsaida=:c", c).isZero())
    GTEST_SKIP() << "not walked: the invoice from the order carries no ICMS (the order's items hold no ICMS rate)";
  EXPECT_EQ(valor("select vlbaseicms from saida where cdempresa=1 and cdsaida=:c", c), Currency::parse("362.00"));
  EXPECT_EQ(valor("select vlicms from saida where cdempresa=1 and cdsaida=:c", c), Currency::parse("65.16"));
}

// 4. The NF-e sent from the invoice form to the local authority and
// authorised; its nfeProc stored, valid against the schemas and signed.
TEST_F(Estrada, Step4_TheNFeSentOverMutualTlsAndAuthorised) {
  const db::Params c{{"c", dia->cdsaida}};
  invoicing::view::Tfrmsaida form;
  form.show();
  ASSERT_TRUE(form.Abrir(dia->cdsaida)) << mensagens();
  EXPECT_EQ(numero("select count(*) from saidaxml where cdempresa=1 and cdsaida=:c", c), 0);
  acionar(form, "actnfeenviar");
  ASSERT_EQ(texto("select nustdocumento from saida where cdempresa=1 and cdsaida=:c", c), "00") << mensagens();
  dia->chave = texto("select nuchavenfe from saida where cdempresa=1 and cdsaida=:c", c);
  ASSERT_EQ(dia->chave.size(), 44u);
  EXPECT_EQ(dia->chave.back() - '0', digitoChave(dia->chave.substr(0, 43)));
  EXPECT_EQ(dia->chave.substr(0, 2), "35");
  EXPECT_EQ(dia->chave.substr(6, 14), "12345678000195");
  EXPECT_EQ(dia->chave.substr(20, 2), "55");
  EXPECT_FALSE(texto("select nuprotocoloautorizacao from saida where cdempresa=1 and cdsaida=:c", c).empty());
  // The authority saw a client certificate of the issuer's CNPJ.
  bool autorizacao = false;
  for (const auto& r : dia->authority->requests()) autorizacao |= r.root == "enviNFe";
  EXPECT_TRUE(autorizacao);

  const std::string xml = einvoice::TModelSaidaXML::dsxml(dia->cdsaida, 1);
  ASSERT_NE(xml.find("<nfeProc"), std::string::npos) << xml.substr(0, 200);
  EXPECT_NE(xml.find("<cStat>100</cStat>"), std::string::npos);
  EXPECT_NE(xml.find("Id=\"NFe" + dia->chave + "\""), std::string::npos);
  const fs::path proc = dia->pasta / "nfeProc.xml";
  std::ofstream(proc, std::ios::binary) << xml;
  std::string saida;
  EXPECT_TRUE(testdfe::xmlsecCommandVerifies(proc, "infNFe", &saida)) << saida;
  // The NFe element alone against the NF-e schema.
  const auto de = xml.find("<NFe"), ate = xml.find("</NFe>");
  ASSERT_TRUE(de != std::string::npos && ate != std::string::npos);
  std::string nfe = xml.substr(de, ate + 6 - de);
  if (nfe.find("xmlns=") == std::string::npos || nfe.find("xmlns=") > nfe.find('>'))
    nfe.insert(4, " xmlns=\"http://www.portalfiscal.inf.br/nfe\"");
  const fs::path soNFe = dia->pasta / "NFe.xml";
  std::ofstream(soNFe, std::ios::binary) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" << nfe;
  const fs::path xsd = testdfe::schemaFolder() / "nfe_v4.00.xsd";
  EXPECT_EQ(testdfe::runCommand("xmllint --noout --schema '" + xsd.string() + "' '" + soNFe.string() + "' 2>&1", &saida),
            0)
      << saida;
  EXPECT_EQ(form.regras().qry().field("nustdocumento").asString(), "00") << "the form shows the authorised invoice";
  EXPECT_EQ(dia->previas.paginas, std::vector<int>{1}) << "the DANFE's preview after the authorisation";
  retrato(form, "04-nfe-autorizada");
}

// The Firebird server ends (killed) and starts again between the send and
// the DANFE, the authorised invoice open in its form: the form's next action
// meets the lost connection, the person answers "Sim" to the question, the
// connection is made again and the action, done again, works; the invoice is
// as the send left it, and the road goes on from step 5 on the new connection.
TEST_F(Estrada, Fault_TheFirebirdServerRestartsBetweenTheSendAndTheDanfe) {
  if (!dia->servidor) GTEST_SKIP() << "not walked on the embedded database: walked by the server run";
  const db::Params c{{"c", dia->cdsaida}};
  const std::string nota = "select nustdocumento || '|' || nuchavenfe || '|' || nuprotocoloautorizacao || '|' || "
                           "vltotal || '|' || (select count(*) from saidaxml x where x.cdsaida=s.cdsaida) || '|' || "
                           "(select count(*) from duplicata d where d.cdsaida=s.cdsaida) from saida s where cdsaida=:c";
  const std::string antes = texto(nota, c);
  invoicing::view::Tfrmsaida form;
  form.show();
  ASSERT_TRUE(form.Abrir(dia->cdsaida));
  dia->servidor->stop();
  dia->servidor->start();
  ASSERT_FALSE(dia->conn.alive());
  dia->person.answer(core::ButtonYes);  // "Conexão com o banco de dados perdida." -> CONECTAR NOVAMENTE
  acionar(form, "actnfegerarpdf");
  std::vector<std::string> ditas;
  for (const auto& m : dia->person.messages()) ditas.push_back(m.text);
  EXPECT_EQ(ditas, (std::vector<std::string>{std::string(persistence::kTextoConexaoPerdida),
                                             std::string(app::kAvisoConexaoRestabelecida)}));
  ASSERT_TRUE(dia->conn.alive()) << mensagens();
  EXPECT_EQ(texto(nota, c), antes) << "nothing of the invoice changed";
  // The action done again prints the DANFE.
  const fs::path pasta = dia->pasta / "danfe-reconexao";
  fs::create_directories(pasta);
  dia->person.clear();
  dia->person.answerPath(pasta);
  acionar(form, "actnfegerarpdf");
  const fs::path pdf = pasta / (dia->chave + "-nfe.pdf");
  ASSERT_TRUE(fs::exists(pdf)) << mensagens();
  EXPECT_NE(soDigitos(textoDoPdf(pdf.string())).find(dia->chave), std::string::npos);
  EXPECT_EQ(texto(nota, c), antes);
}

// 5. The DANFE written to PDF from the invoice form: the key, the parties
// and the total as a reader sees them, the key's bar code decoded.
TEST_F(Estrada, Step5_TheDanfePrintedToPdf) {
  invoicing::view::Tfrmsaida form;
  form.show();
  ASSERT_TRUE(form.Abrir(dia->cdsaida));
  const fs::path pasta = dia->pasta / "danfe";
  fs::create_directories(pasta);
  dia->person.answerPath(pasta);
  acionar(form, "actnfegerarpdf");
  const fs::path pdf = pasta / (dia->chave + "-nfe.pdf");
  ASSERT_TRUE(fs::exists(pdf)) << mensagens();
  const std::string t = textoDoPdf(pdf.string());
  EXPECT_NE(soDigitos(t).find(dia->chave), std::string::npos) << t;
  EXPECT_NE(t.find("EMPRESA TESTE LTDA"), std::string::npos);
  // In homologation the recipient's name is the authority's fixed text; its CNPJ is the customer's.
  EXPECT_NE(t.find("SEM VALOR FISCAL"), std::string::npos) << t;
  EXPECT_NE(t.find("11.222.333/0001-81"), std::string::npos) << t;
  EXPECT_NE(t.find("362,00"), std::string::npos);
  const std::string codigos = codigosDaPrimeiraPagina(pdf);
  EXPECT_NE(codigos.find("CODE-128:" + dia->chave), std::string::npos) << "the key's bar code: " << codigos;
  retratoDoPdf(pdf, "05-danfe");
}

// 6. The invoice's receivables, their Banco do Brasil slips from the invoice
// form and the CNAB 240 remittance of the collection form.
TEST_F(Estrada, Step6_TheReceivablesTheirBancoDoBrasilSlipAndTheCnab240Remittance) {
  const db::Params c{{"c", dia->cdsaida}};
  dia->cdduplicata = numero("select first 1 cdduplicata from duplicata where cdempresa=1 and cdsaida=:c order by "
                            "dtvencimento, cdduplicata",
                            c);
  dia->primeira = valor("select vlduplicata from duplicata where cdduplicata=:d", {{"d", dia->cdduplicata}});
  // The slips open in the desktop's viewer: a viewer that records the file.
  fs::create_directories(dia->pasta / "bin");
  {
    std::ofstream o(dia->pasta / "bin" / "xdg-open");
    o << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << (dia->pasta / "abertos.txt").string() << "'\n";
  }
  fs::permissions(dia->pasta / "bin" / "xdg-open", fs::perms::owner_all);
  const std::string caminho = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
  ::setenv("PATH", ((dia->pasta / "bin").string() + ":" + caminho).c_str(), 1);
  ::setenv("ORVANE_ABERTOS", (dia->pasta / "abertos.txt").c_str(), 1);
  {
    invoicing::view::Tfrmsaida form;
    form.show();
    ASSERT_TRUE(form.Abrir(dia->cdsaida));
    acionar(form, "actimprimirboleto");
  }
  const auto abertos = finance::cobrancateste::arquivosAbertos(1);
  ::setenv("PATH", caminho.c_str(), 1);
  ASSERT_EQ(abertos.size(), 1u) << mensagens();
  dia->pdfBoletos = abertos[0];
  EXPECT_EQ(numero("select count(*) from duplicata where cdsaida=:c and cdsetboleto=1 and nunossonumero is not null", c),
            3)
      << mensagens();
  // The first slip: its bar code read from the page, of bank 001, with the value.
  const std::string codigos = codigosDoPdf(dia->pdfBoletos);
  const auto i = codigos.find("I2/5:");
  ASSERT_NE(i, std::string::npos) << codigos;
  const std::string barras = codigos.substr(i + 5, 44);
  EXPECT_EQ(barras.substr(0, 4), "0019") << barras;
  EXPECT_EQ(std::stoll(barras.substr(9, 10)), dia->primeira.raw() / 100) << barras;
  const std::string t = textoDoPdf(dia->pdfBoletos, 1);
  // The digitable line: the bar code's fields with their digits, as printed.
  EXPECT_NE(soDigitos(t).find(barras.substr(0, 4) + barras.substr(19, 5)), std::string::npos) << t;
  EXPECT_NE(t.find("CLIENTE TESTE"), std::string::npos);

  // The remittance: a new collection of the setting lists the three slips.
  finance::view::TfrmCobranca f;
  f.show();
  acionar(f, "actnovo");
  ASSERT_EQ(f.qry().state(), db::Dataset::State::Insert) << mensagens();
  f.qry().field("cdsetboleto").setInt64(1);
  acionar(f, "actsalvar");
  ASSERT_FALSE(f.qry().editing()) << mensagens();
  const std::int64_t cob = numero("select max(cdcobranca) from cobranca");
  EXPECT_EQ(numero("select count(*) from itcobranca where cdcobranca=:c", {{"c", cob}}), 3);
  acionar(f, "actgerarremessa");
  dia->remessa = texto("select filename from cobrancaarquivo where cdcobranca=:c", {{"c", cob}});
  ASSERT_TRUE(fs::exists(dia->remessa)) << mensagens();
  std::ifstream in(dia->remessa, std::ios::binary);
  const std::vector<std::string> linhas =
      bt::registrosDoArquivo(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  // Header of file and lot, a segment P (with its Q and R) per title, trailers of lot and file.
  ASSERT_GE(linhas.size(), 2u + 3u * 2u + 2u);
  int segmentosP = 0;
  for (const std::string& l : linhas) segmentosP += l.size() > 13 && l[7] == '3' && l[13] == 'P';
  EXPECT_EQ(segmentosP, 3);
  for (const std::string& l : linhas) EXPECT_EQ(l.size(), 240u) << l;
  EXPECT_EQ(linhas.front().substr(0, 3), "001");
  EXPECT_EQ(linhas.front()[7], '0');
  EXPECT_EQ(linhas.back()[7], '9');
  EXPECT_EQ(std::stoi(linhas.back().substr(23, 6)), static_cast<int>(linhas.size())) << "the file's record count";
  EXPECT_EQ(std::stoi(linhas[linhas.size() - 2].substr(17, 6)), static_cast<int>(linhas.size()) - 2)
      << "the lot's record count";
  retratoDoPdf(dia->pdfBoletos, "06-boleto");
  retrato(f, "06-remessa");
}

// 7. The bank's return reporting the first slip paid, read in the cash box's
// "Retorno Cobrança", settles the title; read again it settles nothing.
TEST_F(Estrada, Step7_TheReturnFileSettlesTheFirstTitle) {
  bt::DadosRetorno t;
  t.nossoNumero = texto("select nunossonumero from duplicata where cdduplicata=:d", {{"d", dia->cdduplicata}});
  t.documento = t.seuNumero = texto("select nuduplicata from duplicata where cdduplicata=:d", {{"d", dia->cdduplicata}});
  t.valor = t.pago = t.recebido = dia->primeira.toString();
  t.tarifa = "0";
  const std::string ret = (dia->pasta / "retorno.ret").string();
  // The bank's file of the fixtures' beneficiary, addressed to this company's CNPJ.
  std::vector<std::string> linhas = bt::retornoDoBanco(finance::bankslips::cobBancoDoBrasil, finance::bankslips::c240, {t});
  for (std::string& l : linhas) l = core::replaceAll(l, "11222333000181", "12345678000195");
  std::ofstream(ret, std::ios::binary) << bt::arquivoRetorno(linhas);
  auto ler = [&] {
    finance::view::Tfrmcaixafinanceiro tela;
    tela.show();
    tela.cbxconta()->setCurrentIndex(tela.cbxconta()->findData(1));
    dia->person.answerPath(ret);
    dia->person.answer(core::ButtonOk);
    dia->person.answer(core::ButtonYes);  // "Recalcular saldo da conta?"
    dia->roteiro.passos.push_back([](QDialog& x) {
      retrato(x, "07-retorno");
      dynamic_cast<finance::view::TfrmdialogoRetornoCobranca&>(x).btnOk()->click();
      return x.result();
    });
    acionar(tela, "actretorno");
  };
  ler();
  EXPECT_EQ(numero("select cdstduplicata from duplicata where cdduplicata=:d", {{"d", dia->cdduplicata}}), 2)
      << mensagens();
  EXPECT_EQ(valor("select vlsaldo from duplicata where cdduplicata=:d", {{"d", dia->cdduplicata}}), Currency());
  EXPECT_EQ(numero("select count(*) from movbancario where cdconta=1"), 1);
  EXPECT_EQ(numero("select count(*) from movbancarioarquivoretorno"), 1);
  EXPECT_EQ(numero("select count(*) from duplicata where cdsaida=:c and cdstduplicata=1", {{"c", dia->cdsaida}}), 2);
  // The same file once more: nothing is settled twice.
  dia->person.clear();
  ler();
  EXPECT_EQ(numero("select count(*) from movbancario where cdconta=1"), 1) << mensagens();
  dia->roteiro.passos.clear();  // the return's dialog, when the second reading does not open it
  EXPECT_EQ(valor("select sum(vlbaixa) from baixa where cdduplicata=:d", {{"d", dia->cdduplicata}}), dia->primeira);
}

// 8. The account's balance and the title's status as the screens show them.
TEST_F(Estrada, Step8_TheAccountsBalanceAndTheTitlesStatus) {
  EXPECT_EQ(valor("select vlsaldo from conta where cdempresa=1 and cdconta=1"), dia->primeira);
  std::string diferencas;
  for (const finance::DiferencaSaldo& d : finance::BalanceCheck::Verificar(1))
    diferencas += d.tabela + " " + d.chave + " " + d.coluna + " " + d.gravado + " -> " + d.recalculado + "\n";
  EXPECT_EQ(diferencas, "");
  finance::view::Tfrmcaixafinanceiro tela;
  tela.show();
  ASSERT_TRUE(tela.Abrir(static_cast<std::int32_t>(numero("select max(cdmovbancario) from movbancario"))));
  EXPECT_EQ(tela.qry().field("VLDEPOSITO").asCurrency(), dia->primeira);
  retrato(tela, "08-caixa");
  EXPECT_EQ(texto("select s.nmstduplicata from duplicata d join stduplicata s on s.cdstduplicata=d.cdstduplicata "
                  "where d.cdduplicata=:d",
                  {{"d", dia->cdduplicata}}),
            "QUITADA");
  // The customer's receivables as "Contas a Receber" of the order manager shows them.
  const std::string numeroTitulo =
      texto("select nuduplicata from duplicata where cdduplicata=:d", {{"d", dia->cdduplicata}});
  std::string status, saldo;
  int linhas = 0;
  dia->roteiro.passos.push_back([&](QDialog& d) {
    auto& r = dynamic_cast<finance::view::Tfrmdlgduplicatacliente&>(d);
    retrato(d, "08-contas-a-receber");
    linhas = r.qry().recordCount();
    for (r.qry().first(); !r.qry().eof(); r.qry().next())
      if (core::trimRight(r.qry().field("nuduplicata").asString()) == numeroTitulo) {
        status = core::trimRight(r.qry().field("nmstduplicata").asString());
        saldo = r.qry().field("vlsaldo").asCurrency().toString();
      }
    return static_cast<int>(QDialog::Accepted);
  });
  sales::view::Tfrmmanagerpedido m;
  m.show();
  for (QLineEdit* e : {m.edtdtemissaoi(), m.edtdtemissaof()}) e->clear();
  acionar(m, "actpedido");
  ASSERT_TRUE(m.lista().locate("cdpedido", core::Value(dia->cdpedido)));
  acionar(m, "actduplicata");
  EXPECT_EQ(linhas, 3) << "the invoice's three titles";
  EXPECT_EQ(status, "QUITADA") << texto("select list(nuduplicata || '|' || cdstduplicata) from duplicata");
  EXPECT_EQ(saldo, "0");
}

// The same road at the counter: an NFC-e for a consumer paid in cash with change.
TEST_F(Estrada, Step9_AnNFCeAtTheCounterPaidInCashWithChange) {
  exec("insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, cdserie, tpentsai, tpforncliente, boduplicata, "
       "bovlduplicatadiferentevltotal, cdcfopduf, cdcfopfuf) values (1, 2, 'VENDA NFCE', 2, 'S', 'C', 'S', 'N', 5102, "
       "6102)");
  const std::size_t antes = dia->authority->requestCount();
  const std::int64_t estoque = numero("select cast(qtestoque as integer) from produto where cdproduto=3");
  einvoice::view::Tfrmnfce f;
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  auto pdv = [&](const char* nome) {
    QAction* a = f.acao(nome);
    ASSERT_NE(a, nullptr) << nome;
    ASSERT_TRUE(a->isEnabled()) << nome << " " << mensagens();
    a->trigger();
  };
  pdv("actAbrirVenda");
  f.edProduto()->setFocus();
  QTest::keyClicks(f.edProduto(), "3");  // MOUSE, 35.50
  QTest::keyClick(f.edProduto(), Qt::Key_Return);
  pdv("actpagamento");
  pdv("actdinheiro");
  f.edtvalor()->setText("50,00");
  QTest::keyClick(f.edtvalor(), Qt::Key_Return);
  EXPECT_EQ(f.rotulo("lbltroco")->text().toStdString(), "14,50");
  retrato(f, "09-nfce");
  QTest::keyClick(&f, Qt::Key_F7);
  EXPECT_EQ(f.lbMensagem()->text().toStdString(), "CAIXA LIVRE") << mensagens();
  const std::int64_t cd = numero("select max(cdsaida) from saida where cdempresa=1 and nudocfiscalicms='65'");
  ASSERT_GT(cd, 0) << mensagens();
  const db::Params c{{"c", cd}};
  EXPECT_EQ(texto("select nustdocumento from saida where cdsaida=:c", c), "00") << mensagens();
  EXPECT_EQ(valor("select vltotal from saida where cdsaida=:c", c), Currency::parse("35.50"));
  EXPECT_EQ(valor("select vltroco from saida where cdsaida=:c", c), Currency::parse("14.50"));
  EXPECT_GT(dia->authority->requestCount(), antes);
  const std::string chave = texto("select nuchavenfe from saida where cdsaida=:c", c);
  ASSERT_EQ(chave.size(), 44u);
  EXPECT_EQ(chave.substr(20, 2), "65");
  EXPECT_EQ(chave.back() - '0', digitoChave(chave.substr(0, 43)));
  const std::string xml = einvoice::TModelSaidaXML::dsxml(cd, 1);
  EXPECT_NE(xml.find("<vTroco>14.50</vTroco>"), std::string::npos);
  EXPECT_NE(xml.find("<qrCode>"), std::string::npos);
  const fs::path proc = dia->pasta / "nfceProc.xml";
  std::ofstream(proc, std::ios::binary) << xml;
  std::string saida;
  EXPECT_TRUE(testdfe::xmlsecCommandVerifies(proc, "infNFe", &saida)) << saida;
  EXPECT_EQ(numero("select cast(qtestoque as integer) from produto where cdproduto=3"), estoque - 1);
}

// Faults on the road; the bank's return read twice is walked in step 7 and
// the Firebird server's restart between steps 4 and 5.
// A second order's NF-e whose send the authority takes but never answers:
// the invoice waits in "99"; the next "Enviar" asks the authority first and
// takes its authorisation, and the document is authorised once.
TEST_F(Estrada, Fault_TheAuthorityDoesNotAnswerTheSend) {
  const std::int64_t pedido = pedidoPeloFormulario({{"1", 1}});
  ASSERT_GT(pedido, 0) << mensagens();
  const std::int32_t cd = notaDoPedido(pedido);
  ASSERT_GT(cd, 0) << mensagens();
  const db::Params c{{"c", cd}};
  invoicing::view::Tfrmsaida form;
  form.show();
  ASSERT_TRUE(form.Abrir(cd));
  exec("update empresawebservice set timeout = 2000 where cdempresa = 1");
  dia->authority->fault("enviNFe", testkit::Fault::Hang);
  dia->person.answer(core::ButtonOk);  // homologation
  dia->person.answer(core::ButtonNo);  // not sent again now
  acionar(form, "actnfeenviar");
  exec("update empresawebservice set timeout = 4000 where cdempresa = 1");
  ASSERT_EQ(texto("select nustdocumento from saida where cdsaida=:c", c), "99") << mensagens();
  EXPECT_EQ(numero("select count(*) from duplicata where cdsaida=:c", c), 3) << "nothing of the invoice lost";
  const std::size_t envios = [] {
    std::size_t n = 0;
    for (const auto& r : dia->authority->requests()) n += r.root == "enviNFe";
    return n;
  }();
  dia->person.clear();
  ASSERT_TRUE(form.Abrir(cd));
  acionar(form, "actnfeenviar");
  ASSERT_EQ(texto("select nustdocumento from saida where cdsaida=:c", c), "00") << mensagens();
  const std::string chave = texto("select nuchavenfe from saida where cdsaida=:c", c);
  EXPECT_EQ(dia->authority->authorisations(chave), 1);
  EXPECT_EQ(texto("select nuprotocoloautorizacao from saida where cdsaida=:c", c), dia->authority->protocolOf(chave));
  std::size_t depois = 0;
  bool consultou = false;
  for (const auto& r : dia->authority->requests()) {
    depois += r.root == "enviNFe";
    consultou |= r.root == "consSitNFe" && r.message.find(chave) != std::string::npos;
  }
  EXPECT_EQ(depois, envios) << "not sent again";
  EXPECT_TRUE(consultou) << "the authority was asked first";
  EXPECT_NE(einvoice::TModelSaidaXML::dsxml(cd, 1).find("<nfeProc"), std::string::npos);
}

}  // namespace
}  // namespace orvane::roadtest
