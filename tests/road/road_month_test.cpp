// A company's month through its screens, offscreen, on a copy of the database
// the day's road leaves (tests/road/road_test.cpp): its purchasing, receipt,
// production, transport, services and the month's fiscal files, each value
// typed in the screens' own forms and saved by their "Salvar". Each step is a
// test of the suite, run in order on the state the steps before it left; a
// step that cannot go on because one before it failed is skipped with the
// name of that step, and a step the road does not walk yet says so by name.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/classe/sessao.h"
#include "app/modulos.h"
#include "core/text.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "masterdata/company/view/funcionario.h"
#include "persistence/model/main.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/webdb.h"
#include "platform/os/system.h"
#include "platform/report/engine.h"
#include "purchasing/requests/view/solicitacao.h"
#include "masterdata/suppliers/view/fornecedor.h"
#include "purchasing/approval/view/tpaprovacao.h"
#include "purchasing/quotations/view/pedidomaterial.h"
#include "purchasing/types/view/tpordcompra.h"
#include "purchasing/types/view/tppedidomaterial.h"
#include "purchasing/types/view/tpsolicitacao.h"
#include "stock/moves/view/dlg_gerar_movto.h"
#include "stock/products/orm/listas_produtos.h"
#include "tests/road/estrada.h"
#include "tests/support/fbserver.h"
#include "tests/support/testkit.h"
#include "tests/ui/fixture.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::roadtest {
namespace {

namespace fs = std::filesystem;
namespace db = platform::db;
using State = db::Dataset::State;

// Everything the month shares between its steps.
struct Mes {
  Mes() : dtm(std::make_unique<persistence::Tdtmmain>()), conn(dtm->confire) {}
  Previas previas;
  fs::path pasta, arquivo;
  // The server run's own Firebird server; none on the embedded database.
  std::unique_ptr<testkit::PrivateFirebirdServer> servidor;
  std::unique_ptr<persistence::Tdtmmain> dtm;
  db::Connection& conn;
  db::WebConnection web;
  testkit::ScriptedInteraction person;
  uitest::ScriptedPesquisas busca;
  std::unique_ptr<app::TSessao> sessao;
  Roteiro roteiro;
  std::int64_t cdproduto = 0;  // the raw material bought
  std::int64_t cdfuncionario = 0, cdtpsolicitacao = 0, cdsolicitacao = 0;
  std::int64_t cdtppedidomaterial = 0, cdpedidomaterial = 0;
  std::int64_t cdfornecedor[2] = {0, 0}, cdordcompra = 0;
};

Mes* mes = nullptr;
std::string parouMes;  // the first step that failed
bool ok = false;        // the day's company and user signed in

std::string falasDoMes() {
  std::string t;
  for (const auto& m : mes->person.messages()) t += m.text + "\n";
  return t;
}

class EstradaDoMes : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!fs::exists(diaDeixado())) return;
    const fs::path pasta = testkit::testDir() / ("road-month-" + std::to_string(::getpid()));
    fs::remove_all(pasta);
    fs::create_directories(pasta / "config");
    platform::os::setConfigDir(pasta / "config");
    mes = new Mes;
    mes->pasta = pasta;
    mes->arquivo = testkit::copyOf(diaDeixado(), "road-month");
    if (testkit::useServer()) mes->servidor = std::make_unique<testkit::PrivateFirebirdServer>();
    mes->conn.open(mes->servidor ? mes->servidor->settingsFor(mes->arquivo) : testkit::settingsFor(mes->arquivo));
    mes->sessao = std::make_unique<app::TSessao>(mes->conn, mes->web, "orvane_road_month_test", mes->person);
    mes->sessao->Tabela.Ler("", false);
    ui::setPesquisas(&mes->busca);
    ui::view::setExecucaoDialogo(&mes->roteiro);
    platform::report::setPreviewer(&mes->previas);
    persistence::setDtmmain(mes->dtm.get());
    app::registerAllForms();
    // The day's company and user signed in, as the program's login does.
    ok = mes->sessao->empresa.CarregarEmpresa(1) && mes->sessao->usuario.Select(std::int64_t{1});
    mes->sessao->cdcomputadorValue = 1;
    mes->sessao->cfop.Ler("", false);
    mes->sessao->stipi.Ler("");
    mes->sessao->stpis.Ler("");
    mes->sessao->stcofins.Ler("");
    app::registerAllCodeLists(*mes->sessao);
    for (const auto& c : mes->sessao->codeLists()) c.load();
    invoicing::sessionLists().cfop = &mes->sessao->cfop;
  }
  static void TearDownTestSuite() {
    if (!mes) return;
    invoicing::sessionLists() = invoicing::SessionLists();
    fiscal::listasFiscais().Clear();
    stock::listasProdutos().Clear();
    persistence::setDtmmain(nullptr);
    platform::report::setPreviewer(nullptr);
    ui::view::setExecucaoDialogo(nullptr);
    ui::setPesquisas(nullptr);
    mes->sessao.reset();
    mes->dtm.reset();
    mes->servidor.reset();
    std::error_code ec;
    fs::remove_all(mes->pasta, ec);
    fs::remove(mes->arquivo, ec);
    delete mes;
    mes = nullptr;
  }
  void SetUp() override {
    // The day's road is this test's fixture (ctest runs it first); without
    // the database it leaves there is no month to walk.
    if (!mes) GTEST_FAIL() << "the day's road left no database at " << diaDeixado() << ": run test_road first";
    if (!ok) GTEST_FAIL() << "the day's company or user did not load";
    if (!parouMes.empty()) GTEST_SKIP() << "not walked: the road stopped at " << parouMes;
    mes->person.clear();
    mes->roteiro.vistos.clear();
    mes->roteiro.passos.clear();
  }
  void TearDown() override {
    if (HasFailure() && parouMes.empty())
      parouMes = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  }
};

// A step this road does not walk yet, skipped by name with what it waits for.
#define NAO_ANDADO(motivo) GTEST_SKIP() << "not walked yet: " << motivo

// 1. The purchase request: the buyer in the employee form, the request type
// in its form, and the request for ten units of the day's first product in
// the request form, its item added by "Incluir item".
std::int64_t funcionarioPeloFormulario() {
  auto f = formulario<masterdata::view::TfrmFuncionario>("actfuncionario");
  if (!f) return 0;
  acionar(*f, "actnovo");
  if (f->qry().state() != State::Insert) return 0;
  EXPECT_EQ(digitar(f->qry(), {{"nmfuncionario", "ANA COMPRADORA"}}), "");
  acionar(*f, "actsalvar");
  if (f->qry().state() != State::Browse) return 0;
  return f->qry().field("cdfuncionario").asInt64();
}

std::int64_t tipoDeSolicitacaoPeloFormulario() {
  auto f = formulario<purchasing::view::Tfrmtpsolicitacao>("acttpsolicitacao");
  if (!f) return 0;
  acionar(*f, "actnovo");
  if (f->qry().state() != State::Insert) return 0;
  EXPECT_EQ(digitar(f->qry(), {{"nmtpsolicitacao", "COMPRA DE MATERIAL"}}), "");
  acionar(*f, "actsalvar");
  if (f->qry().state() != State::Browse) return 0;
  return f->qry().field("cdtpsolicitacao").asInt64();
}

TEST_F(EstradaDoMes, Step1_APurchaseRequestForTheMaterialTypedInItsForm) {
  mes->cdproduto = numero("select min(cdproduto) from produto");
  ASSERT_GT(mes->cdproduto, 0) << "the day left no product";
  mes->cdfuncionario = funcionarioPeloFormulario();
  ASSERT_GT(mes->cdfuncionario, 0) << falasDoMes();
  mes->cdtpsolicitacao = tipoDeSolicitacaoPeloFormulario();
  ASSERT_GT(mes->cdtpsolicitacao, 0) << falasDoMes();

  auto f = formulario<purchasing::view::TfrmSolicitacao>("actsolicitacao");
  ASSERT_NE(f, nullptr);
  acionar(*f, "actnovo");
  db::Query& q = f->qry();
  ASSERT_EQ(q.state(), State::Insert) << falasDoMes();
  // The only type of the company is the new request's.
  EXPECT_EQ(q.field("cdtpsolicitacao").asInt64(), mes->cdtpsolicitacao);
  ASSERT_EQ(digitar(q, {{"cdfuncionario", std::to_string(mes->cdfuncionario)}, {"dsobservacao", "ESTOQUE DO MES"}}),
            "");
  auto* incluir = f->findChild<QAbstractButton*>("btnincluiritem");
  ASSERT_NE(incluir, nullptr);
  incluir->click();
  db::Query& i = f->qrydetail();
  ASSERT_EQ(i.state(), State::Insert) << falasDoMes();
  ASSERT_EQ(digitar(i, {{"cddigitado", std::to_string(mes->cdproduto)}, {"qtitem", "10"}}), "");
  i.post();
  acionar(*f, "actsalvar");
  ASSERT_EQ(q.state(), State::Browse) << falasDoMes();
  mes->cdsolicitacao = q.field("cdsolicitacao").asInt64();
  ASSERT_GT(mes->cdsolicitacao, 0);

  // What the form saved, read back from the tables: the request open, its
  // one item of the product for ten units, nothing served yet.
  const db::Params p{{"s", mes->cdsolicitacao}};
  EXPECT_EQ(numero("select cdstsolicitacao from solicitacao where cdsolicitacao=:s", p), 1);
  EXPECT_EQ(numero("select cdfuncionario from solicitacao where cdsolicitacao=:s", p), mes->cdfuncionario);
  EXPECT_EQ(numero("select count(*) from itsolicitacao where cdsolicitacao=:s", p), 1);
  EXPECT_EQ(numero("select cdproduto from itsolicitacao where cdsolicitacao=:s", p), mes->cdproduto);
  EXPECT_EQ(texto("select cast(qtitem as varchar(20)) from itsolicitacao where cdsolicitacao=:s", p).substr(0, 2),
            "10");
  EXPECT_EQ(numero("select coalesce(qtatendida, 0) from itsolicitacao where cdsolicitacao=:s", p), 0);
}

// The quotation type in its form, then the request's "Gerar Cotação": the
// generation dialog offers the company's quotation types (the only one
// first), its line of the request ticked; "&OK" makes the quotation of the
// item and the form opens it.
std::int64_t tipoDeCotacaoPeloFormulario() {
  auto f = formulario<purchasing::view::Tfrmtppedidomaterial>("acttppedidomaterial");
  if (!f) return 0;
  acionar(*f, "actnovo");
  if (f->qry().state() != State::Insert) return 0;
  EXPECT_EQ(digitar(f->qry(), {{"nmtppedidomaterial", "COTACAO DE MATERIAL"}, {"qtfornecedor", "3"}}), "");
  acionar(*f, "actsalvar");
  if (f->qry().state() != State::Browse) return 0;
  return f->qry().field("cdtppedidomaterial").asInt64();
}

TEST_F(EstradaDoMes, Step1_TheRequestsQuotationMadeByGerarCotacao) {
  mes->cdtppedidomaterial = tipoDeCotacaoPeloFormulario();
  ASSERT_GT(mes->cdtppedidomaterial, 0) << falasDoMes();
  auto f = formulario<purchasing::view::TfrmSolicitacao>("actsolicitacao");
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(f->Abrir(static_cast<std::int32_t>(mes->cdsolicitacao)));
  std::string tipos, linhas;
  mes->roteiro.passos.push_back([&](QDialog& d) {
    auto& g = dynamic_cast<stock::view::TfrmdlgGerarMovto&>(d);
    for (int i = 0; i < g.cbxtipo()->count(); ++i) tipos += g.cbxtipo()->itemText(i).toStdString() + ";";
    EXPECT_TRUE(g.cbxtipo()->isEnabled());
    EXPECT_FALSE(g.edtdata()->isVisible()) << "a quotation has no date to choose";
    EXPECT_FALSE(g.edtfornecedor()->isVisible()) << "a quotation has no supplier to choose";
    for (g.linhas().first(); !g.linhas().eof(); g.linhas().next())
      linhas += g.linhas().field("boativar").asString() + ":" + g.linhas().field("cddigitado").asString() + ":" +
                core::formatDouble(g.linhas().field("qtitem").asDouble(), '.') + ";";
    QTest::mouseClick(g.btnok(), Qt::LeftButton);
    return g.result();
  });
  acionar(*f, "actgerarcotacao");
  EXPECT_EQ(mes->roteiro.vistos, std::vector<std::string>{"Gerar Cotação"});
  EXPECT_EQ(tipos, "COTACAO DE MATERIAL;");
  EXPECT_EQ(linhas, "S:" + std::to_string(mes->cdproduto) + ":10;");
  mes->cdpedidomaterial = numero("select max(cdpedidomaterial) from itpedidomaterial where cditsolicitacao="
                                 "(select cditsolicitacao from itsolicitacao where cdsolicitacao=:s)",
                                 {{"s", mes->cdsolicitacao}});
  ASSERT_GT(mes->cdpedidomaterial, 0) << falasDoMes();
  const db::Params p{{"c", mes->cdpedidomaterial}};
  EXPECT_EQ(numero("select cdtppedidomaterial from pedidomaterial where cdpedidomaterial=:c", p),
            mes->cdtppedidomaterial);
  EXPECT_EQ(texto("select list(cdproduto || ':' || cast(qtsolicitada as integer)) from itpedidomaterial "
                  "where cdpedidomaterial=:c", p),
            std::to_string(mes->cdproduto) + ":10");
}

// A supplier of São Paulo, a contributor, typed in the supplier form; its code.
std::int64_t fornecedorPeloFormulario(const char* nome, const char* cnpj, const char* ie) {
  auto f = formulario<masterdata::view::TfrmFornecedor>("actFornecedor");
  if (!f) return 0;
  acionar(*f, "actnovo");
  if (f->qry().state() != State::Insert) return 0;
  EXPECT_EQ(digitar(f->qry(), {{"tppessoa", "J"},
                               {"nmfornecedor", nome},
                               {"rzsocial", std::string(nome) + " LTDA"},
                               {"nucnpj", cnpj},
                               {"dsendereco", "RUA DAS INDUSTRIAS"},
                               {"dsnumero", "100"},
                               {"nmbairro", "DISTRITO INDUSTRIAL"},
                               {"cduf", "35"},
                               {"cdmunicipio", "3550308"},
                               {"cdpais", "1058"},
                               {"nucep", "04001-000"},
                               {"nuinscest", ie},
                               {"cdindiedest", "1"}}),
            "")
      << nome;
  acionar(*f, "actsalvar");
  if (f->qry().state() != State::Browse) return 0;
  return f->qry().field("cdfornecedor").asInt64();
}

// Two suppliers asked in the quotation form, each with its price, payment
// terms and delivery date typed; "Definir vencedor pelo menor preço" makes
// the cheaper the winner, the status menu approves the quotation and
// "Gerar Ord Compra" on the winner's row makes its purchase order, of the
// order type typed in its form.
TEST_F(EstradaDoMes, Step1_TwoSuppliersQuotedAndTheWinnersPurchaseOrderMade) {
  mes->cdfornecedor[0] = fornecedorPeloFormulario("ACOS PAULISTA", "22.333.444/0001-81", "222333440015");
  mes->cdfornecedor[1] = fornecedorPeloFormulario("METAIS DO VALE", "33.444.555/0001-81", "333444550010");
  ASSERT_GT(mes->cdfornecedor[0], 0) << falasDoMes();
  ASSERT_GT(mes->cdfornecedor[1], 0) << falasDoMes();
  {
    auto t = formulario<purchasing::view::Tfrmtpordcompra>("acttpordcompra");
    ASSERT_NE(t, nullptr);
    acionar(*t, "actnovo");
    ASSERT_EQ(t->qry().state(), State::Insert) << falasDoMes();
    EXPECT_EQ(digitar(t->qry(), {{"nmtpordcompra", "COMPRA DE MATERIAL"}}), "");
    acionar(*t, "actsalvar");
    ASSERT_EQ(t->qry().state(), State::Browse) << falasDoMes();
  }
  const std::int64_t condicao = numero("select min(cdcondpagto) from condpagto");
  ASSERT_GT(condicao, 0) << "the day left no payment terms";
  const std::string entrega = mes->sessao->serverTimestamp().addDays(5).iso().substr(0, 10);

  auto f = formulario<purchasing::view::TfrmPedidoMaterial>("actpedidomaterial");
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(f->Abrir(static_cast<std::int32_t>(mes->cdpedidomaterial)));
  acionar(*f, "acteditar");
  ASSERT_EQ(f->qry().state(), State::Edit) << falasDoMes();
  // ACOS PAULISTA at 12.50, METAIS DO VALE at 11.80 the unit.
  const char* precos[] = {"12.5", "11.8"};
  for (int k = 0; k < 2; ++k) {
    auto* incluir = f->findChild<QAbstractButton*>("btnincluirfornecedor");
    ASSERT_NE(incluir, nullptr);
    incluir->click();
    db::Query& fr = f->qryfornecedor();
    ASSERT_EQ(fr.state(), State::Insert) << falasDoMes();
    ASSERT_EQ(digitar(fr, {{"cdfornecedor", std::to_string(mes->cdfornecedor[k])},
                           {"cdcondpagto", std::to_string(condicao)},
                           {"dtprventrega", entrega}}),
              "");
    fr.post();
    db::Query& c = f->qrycotacao();
    // Each supplier asked brings its quote row of the item.
    ASSERT_EQ(c.recordCount(), k + 1);
    ASSERT_TRUE(c.locate("cdfornecedor", mes->cdfornecedor[k]));
    c.edit();
    ASSERT_EQ(digitar(c, {{"vlunitario", precos[k]}}), "");
    c.post();
  }
  acionar(*f, "actsalvar");
  ASSERT_EQ(f->qry().state(), State::Browse) << falasDoMes();
  const db::Params p{{"c", mes->cdpedidomaterial}};
  EXPECT_EQ(texto("select list(f.cdfornecedor || ':' || cast(i.vltotal * 100 as integer), ' ') from "
                  "itpedidomaterialfornecedor i join itpedidomaterial t on t.cditpedidomaterial=i.cditpedidomaterial "
                  "join pedidomaterialfornecedor f on f.cdpedidomaterial=t.cdpedidomaterial and "
                  "f.cdfornecedor=i.cdfornecedor where t.cdpedidomaterial=:c",
                  p),
            std::to_string(mes->cdfornecedor[0]) + ":12500 " + std::to_string(mes->cdfornecedor[1]) + ":11800");

  acionar(*f, "actdefinirvencedor");
  EXPECT_EQ(texto("select list(i.cdfornecedor) from itpedidomaterialfornecedor i join itpedidomaterial t on "
                  "t.cditpedidomaterial=i.cditpedidomaterial where t.cdpedidomaterial=:c and i.bovencedor='S'",
                  p),
            std::to_string(mes->cdfornecedor[1]))
      << falasDoMes();
  // The approval type of the quotations' process, listing the day's user, in
  // its form; then the approval asks the user's signature: the user's own
  // login shown, the password typed, "&Ok".
  {
    auto t = formulario<purchasing::view::Tfrmtpaprovacao>("acttpaprovacao");
    ASSERT_NE(t, nullptr);
    acionar(*t, "actnovo");
    ASSERT_EQ(t->qry().state(), State::Insert) << falasDoMes();
    ASSERT_EQ(digitar(t->qry(), {{"nmtpaprovacao", "APROVACAO DE COTACAO"}, {"cdtpprocessointerno", "3"}}), "");
    t->qryusuarios().append();
    ASSERT_EQ(digitar(t->qryusuarios(), {{"cdusuario", "1"}}), "");
    t->qryusuarios().post();
    acionar(*t, "actsalvar");
    ASSERT_EQ(t->qry().state(), State::Browse) << falasDoMes();
  }
  std::string assinante;
  mes->roteiro.passos.push_back([&](QDialog& d) {
    auto* usuario = d.findChild<QLineEdit*>("edtusuario");
    auto* senha = d.findChild<QLineEdit*>("edtsenha");
    auto* ok = d.findChild<QAbstractButton*>("btnok");
    if (!usuario || !senha || !ok) return int(QDialog::Rejected);
    assinante = usuario->text().toStdString();
    const char* s = std::getenv("ORVANE_ADMIN_PASSWORD");
    QTest::keyClicks(senha, QString::fromUtf8(s ? s : ""));
    QTest::mouseClick(ok, Qt::LeftButton);
    return d.result();
  });
  acionar(*f, "actstatus7");
  EXPECT_EQ(mes->roteiro.vistos, std::vector<std::string>{"Assinatura Digital"});
  EXPECT_FALSE(assinante.empty());
  EXPECT_EQ(numero("select cdstpedidomaterial from pedidomaterial where cdpedidomaterial=:c", p), 7) << falasDoMes();

  ASSERT_TRUE(f->Abrir(static_cast<std::int32_t>(mes->cdpedidomaterial)));
  ASSERT_TRUE(f->qryfornecedor().locate("cdfornecedor", mes->cdfornecedor[1]));
  acionar(*f, "actgerarordcompra");
  mes->cdordcompra = numero("select cdordcompra from pedidomaterialfornecedor where cdpedidomaterial=:c and "
                            "cdfornecedor=:f",
                            {{"c", mes->cdpedidomaterial}, {"f", mes->cdfornecedor[1]}});
  ASSERT_GT(mes->cdordcompra, 0) << falasDoMes();
  const db::Params o{{"o", mes->cdordcompra}};
  EXPECT_EQ(numero("select cdfornecedor from ordcompra where cdordcompra=:o", o), mes->cdfornecedor[1]);
  EXPECT_EQ(numero("select cdcondpagto from ordcompra where cdordcompra=:o", o), condicao);
  EXPECT_EQ(texto("select list(cdproduto || ':' || cast(qtitem as integer) || ':' || cast(vlunitario * 100 as "
                  "integer)) from itordcompra where cdordcompra=:o",
                  o),
            std::to_string(mes->cdproduto) + ":10:1180");
}

TEST_F(EstradaDoMes, Step1_TheQuotationSheetTheOrdersSignatureAndItsEmail) {
  NAO_ANDADO("the quotation sheet as .xlsx, the order's signature under an approval type and its e-mail to the "
             "local SMTP server");
}
TEST_F(EstradaDoMes, Step2_TheSuppliersNFeImportedAsTheOrdersGoodsReceipt) {
  NAO_ANDADO("the supplier's NF-e by distribution, imported as the order's receipt (stock, average cost, payable)");
}
TEST_F(EstradaDoMes, Fault_TheFirebirdServerRestartsBetweenTheReceiptAndTheProductionOrder) {
  if (!mes->servidor) GTEST_SKIP() << "not walked on the embedded database: walked by the server run";
  NAO_ANDADO("waits for the receipt of step 2");
}
TEST_F(EstradaDoMes, Step3_AProductionOrderConsumesTheMaterialAndYieldsTheProduct) {
  NAO_ANDADO("the production order, its material issued and the product's stock and cost");
}
TEST_F(EstradaDoMes, Step4_TheCTeAndMDFeOfTheDaysInvoiceAuthorisedAndPrinted) {
  NAO_ANDADO("the CT-e and MDF-e against the local authorities, the DACTE and DAMDFE and their bar codes");
}
TEST_F(EstradaDoMes, Fault_TheCTeAnswerLostAfterItWasAuthorised) {
  NAO_ANDADO("waits for the CT-e of step 4");
}
TEST_F(EstradaDoMes, Step5_AServiceOrderInvoicedAsANationalNFSeAndTheContractBilling) {
  NAO_ANDADO("the service order's NFS-e to the local national service, the DANFSe, the contract's billing");
}
TEST_F(EstradaDoMes, Fault_TheNFSeServiceDoesNotAnswerTheSend) {
  NAO_ANDADO("waits for the NFS-e of step 5");
}
TEST_F(EstradaDoMes, Step6_ThePayablePaidAndTheStatementReconciledByOfx) {
  NAO_ANDADO("waits for the payable of step 2");
}
TEST_F(EstradaDoMes, Step7_TheMonthClosedWithItsBooksSpedFilesAndSintegra) {
  NAO_ANDADO("the fiscal books, EFD ICMS/IPI, EFD-Contribuicoes and Sintegra files written from their screens");
}

}  // namespace
}  // namespace orvane::roadtest
