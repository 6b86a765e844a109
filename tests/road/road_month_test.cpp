// A company's month through its screens, offscreen, on a copy of the database
// the day's road leaves (tests/road/road_test.cpp): its purchasing, receipt,
// production, transport, services and the month's fiscal files, each value
// typed in the screens' own forms and saved by their "Salvar". Each step is a
// test of the suite, run in order on the state the steps before it left; a
// step that cannot go on because one before it failed is skipped with the
// name of that step, and a step the road does not walk yet says so by name.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>
#include <memory>
#include <string>
#include <thread>

#include "session/classe/erros.h"
#include "session/classe/sessao.h"
#include "app/modulos.h"
#include "session/rotina/numero.h"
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
#include "fiscal/books/view/livro.h"
#include "masterdata/company/view/empresa.h"
#include "purchasing/approval/view/tpaprovacao.h"
#include "purchasing/quotations/view/pedidomaterial.h"
#include "purchasing/types/view/tpordcompra.h"
#include "purchasing/types/view/tppedidomaterial.h"
#include "purchasing/types/view/tpsolicitacao.h"
#include "stock/moves/view/dlg_gerar_movto.h"
#include "stock/products/view/consulta_produto.h"
#include "stock/products/orm/listas_produtos.h"
#include "dfe/nfe/component.h"
#include "einvoice/distribution/view/managerdistribuicaodfe.h"
#include "einvoice/settings/view/zazi.h"
#include "invoicing/invoices/view/faturamento_saida.h"
#include "platform/dfe/certificate.h"
#include "purchasing/orders/view/ordcompra.h"
#include "transport/cte/view/cte.h"
#include "masterdata/carriers/view/transportadora.h"
#include "masterdata/carriers/view/veiculo.h"
#include "transport/cte/view/tpcte.h"
#include "masterdata/customers/view/cliente.h"
#include "transport/cte/controller/form_cte.h"
#include "finance/bank/moves/view/caixa.h"
#include "masterdata/reference/view/tabela1.h"
#include "ui/dialogs/view/dlttabela.h"
#include "finance/bank/accounts/view/conta.h"
#include "finance/bank/settlements/view/baixa.h"
#include "finance/bank/statements/view/conciliacao.h"
#include "finance/titles/payables/view/autpagto.h"
#include "platform/widgets/datagrid.h"
#include "tests/finance/extratos_ofx.h"
#include <QItemSelectionModel>
#include <QTableView>
#include "production/orders/view/ordproducao.h"
#include "production/orders/view/tpordproducao.h"
#include <QDoubleSpinBox>
#include "receipts/entries/view/aquisicao_tpentrada.h"
#include "receipts/entries/view/entrada.h"
#include "tests/dfe/nfe_fixture.h"
#include "tests/einvoice/issue/emitente.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/cte_authority.h"
#include "tests/support/mdfe_authority.h"
#include "transport/mdfe/view/mdfe.h"
#include "transport/mdfe/controller/form_mdfe.h"
#include "tests/support/tax_authority.h"
#include "einvoice/settings/zazi/dfe.h"
#include "persistence/model/instalacao.h"
#include "platform/os/settings.h"
#include "tests/road/estrada.h"
#include "tests/support/fbserver.h"
#include "tests/support/national_interface.h"
#include "session/classe/abertura.h"
#include "invoicing/invoices/view/dialogo_gerar_saida.h"
#include "invoicing/types/view/faturamento_tpsaida.h"
#include "services/orders/view/ordserv.h"
#include "services/orders/view/tipos.h"
#include "stock/products/view/produto.h"
#include "tests/support/smtp_server.h"
#include "tests/support/testkit.h"
#include "session/orm/usuario.h"
#include "app/view/dialogos_seguranca.h"
#include "app/view/manageruser.h"
#include "messaging/email/classe/enviar_gmail.h"
#include "messaging/email/view/dialogo_richedit.h"
#include "messaging/email/view/eventoemail.h"
#include <QTreeWidget>
#include "tests/ui/fixture.h"
#include "tests/support/conferir_sped.h"
#include "ui/search/controller/pesquisas.h"
#include "invoicing/billing/view/dlg_produto_mensalidade.h"
#include "invoicing/billing/view/faturamento.h"
#include "invoicing/billing/view/tpfaturamento.h"
#include "services/contracts/view/contrato.h"
#include "services/contracts/view/tpcontrato.h"
#include "ui/dialogs/view/dialogos.h"
#include "ui/search/view/localizar_produto.h"

namespace orvane::roadtest {
namespace {

namespace fs = std::filesystem;
namespace db = platform::db;
using State = db::Dataset::State;
using core::Currency;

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
  Currency debitosIcms, creditosIcms;  // the month's ICMS debits and credits in the EFD's E110
  // The local tax authority of the NF-e and the services file that sends there.
  std::unique_ptr<testkit::TaxAuthority> authority;
  std::unique_ptr<testkit::CteAuthority> cte;
  fs::path servicos;
  std::int64_t cdtpentrada = 0, cdentrada = 0;  // the receipt of the order
  std::int64_t cdprodutoacabado = 0, cdordproducao = 0;  // the production order and its product
  std::int64_t cdcte = 0;  // the CT-e of the day's invoice
  std::unique_ptr<testkit::MDFeAuthority> mdfe;  // the local MDF-e authority
  std::int64_t cdmdfe = 0;
  // The service order, its service and the NFS-e of its invoice.
  std::unique_ptr<QWidget> janela;  // the main window as far as the order's invoice needs it
  std::int64_t cdservico = 0, cdtpsaidaservico = 0, cdordserv = 0, cdsaidaservico = 0;
  std::unique_ptr<testkit::NationalInterface> nfse;
  std::unique_ptr<testkit::SmtpServer> smtp;  // the suppliers' mail server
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
    std::error_code ec;
    invoicing::sessionLists() = invoicing::SessionLists();
    fiscal::listasFiscais().Clear();
    stock::listasProdutos().Clear();
    persistence::setDtmmain(nullptr);
    platform::report::setPreviewer(nullptr);
    ui::view::setExecucaoDialogo(nullptr);
    ui::setPesquisas(nullptr);
    mes->authority.reset();
    mes->cte.reset();
    mes->mdfe.reset();
    mes->nfse.reset();
    mes->smtp.reset();
    mes->janela.reset();
    std::filesystem::remove(platform::os::executableDir() / "ZAZiNFSeXServicos.ini", ec);
    mes->sessao.reset();
    mes->dtm.reset();
    mes->servidor.reset();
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
    // What went wrong inside a local authority itself (an answer it could
    // not write) fails the step that asked it.
    if (mes && mes->authority && !mes->authority->failures().empty())
      ADD_FAILURE() << "the NF-e authority: " << mes->authority->failures().front();
    if (mes && mes->cte && !mes->cte->failures().empty())
      ADD_FAILURE() << "the CT-e authority: " << mes->cte->failures().front();
    if (HasFailure() && parouMes.empty())
      parouMes = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  }
};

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

// A supplier of São Paulo, a contributor, typed in the supplier form (with
// its e-mail when given); its code.
std::int64_t fornecedorPeloFormulario(const char* nome, const char* cnpj, const char* ie,
                                      const char* email = nullptr) {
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
  if (email) {
    EXPECT_EQ(digitar(f->qry(), {{"email", email}}), "") << nome;
  }
  // The first supplier finds no status yet: its save refuses and offers to
  // make one; the person makes it in the statuses' table form, new suppliers
  // taking it from then on, and saves again.
  const bool semStatus = numero("select count(*) from stfornecedor where cdempresa=1") == 0;
  if (semStatus) {
    mes->person.answer(core::ButtonYes);  // "Deseja cadastrar agora?"
    mes->roteiro.passos.push_back([](QDialog& janela) {
      auto* t = janela.findChild<masterdata::view::TfrmTabela1*>();
      if (!t) return int(QDialog::Rejected);
      db::Dataset& ds = t->grade().modelo().dados();
      EXPECT_EQ(digitar(ds, {{"nmstfornecedor", "ATIVO"}, {"bonovo", "S"}, {"boalterar", "S"}, {"bogerarinfo", "S"},
                             {"bogerarentrada", "S"}, {"bogerarsaida", "S"}}),
                "");
      ds.post();
      return janela.result();
    });
    acionar(*f, "actsalvar");
    EXPECT_EQ(mes->roteiro.vistos.size(), 1u) << "the statuses' table form, opened from the refusal" << falasDoMes();
    mes->roteiro.vistos.clear();
  }
  acionar(*f, "actsalvar");
  if (f->qry().state() != State::Browse) return 0;
  return f->qry().field("cdfornecedor").asInt64();
}

// The company's mail account on the local SMTP server, typed where the
// program takes it: the company form's "Email" options (the "Outro" sending,
// the host and port, TLS) and the folder its spreadsheets are written to, and
// the user's mailbox and password in the user manager's "Propriedades"; the
// user signs in again, as the login reads them. The servers' certificates the
// machine trusts are the installation's own setting (no screen writes it).
void contaDeEmailPelosFormularios(int porta) {
  platform::os::SettingsStore(persistence::kInstallationScope)
      .setValue(persistence::kInstallationKey, messaging::kSettingEmailCertificados, nettest::pki().caCert.string());
  fs::create_directories(mes->pasta / "planilhas");
  {
    auto e = formulario<masterdata::view::TfrmEmpresa>("actempresa");
    ASSERT_NE(e, nullptr);
    acionar(*e, "acteditar");
    ASSERT_EQ(e->qry().state(), State::Edit) << falasDoMes();
    ASSERT_EQ(digitar(e->qry(), {{"tpenvioemail", "Z"},
                                 {"emailsmtp", "127.0.0.1"},
                                 {"emailporta", std::to_string(porta)},
                                 {"boemailtls", "S"},
                                 {"boemailssl", "N"},
                                 {"dspathexportarexcel", (mes->pasta / "planilhas").string()}}),
              "");
    acionar(*e, "actsalvar");
    ASSERT_EQ(e->qry().state(), State::Browse) << falasDoMes();
  }
  auto m = formulario<app::view::TfrmManagerUser>("actmanageruser");
  ASSERT_NE(m, nullptr);
  m->clicar(m->no({"Usuários"}));
  m->selecionar({texto("select usulogin from usuario where cdusuario=1")});
  mes->roteiro.passos.push_back([](QDialog& d) {
    auto& u = dynamic_cast<app::view::TfrmUsuario&>(d);
    u.edtemail->clear();
    QTest::keyClicks(u.edtemail, "compras@orvane.test");
    QTest::keyClicks(u.edtEMAILSENHA, "Senha-SMTP-7");
    QTest::mouseClick(u.btnok, Qt::LeftButton);
    return u.result();
  });
  acionar(*m, "actPropriedades");
  ASSERT_EQ(mes->roteiro.vistos.size(), 1u) << falasDoMes();
  mes->roteiro.vistos.clear();
  // The box writes the address in upper case, as the user form's boxes do.
  EXPECT_EQ(texto("select email from usuario where cdusuario=1"), "COMPRAS@ORVANE.TEST");
  app::TModelUsuario::SetUser(1, mes->sessao->usuario);
}

// The cells of a workbook's first sheet as a reader sees them: "B1" ->
// its text (shared strings resolved, numbers as written).
std::map<std::string, std::string> celulasDaPlanilha(const fs::path& xlsx) {
  std::string folha, textos;
  testdfe::runCommand("unzip -p '" + xlsx.string() + "' xl/worksheets/sheet1.xml", &folha);
  testdfe::runCommand("unzip -p '" + xlsx.string() + "' xl/sharedStrings.xml", &textos);
  auto desfazer = [](std::string t) {
    for (auto [de, para] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}})
      t = core::replaceAll(t, de, para);
    return t;
  };
  std::vector<std::string> compartilhados;
  for (std::size_t i = textos.find("<si>"); i != std::string::npos; i = textos.find("<si>", i + 1)) {
    const std::size_t fim = textos.find("</si>", i);
    std::string t;
    for (std::size_t a = textos.find("<t", i); a != std::string::npos && a < fim; a = textos.find("<t", a + 1)) {
      const std::size_t b = textos.find('>', a) + 1, c = textos.find("</t>", b);
      if (textos[a + 2] != '>' && textos[a + 2] != ' ') continue;  // not a <t> element
      t += textos.substr(b, c - b);
    }
    compartilhados.push_back(desfazer(t));
  }
  std::map<std::string, std::string> celulas;
  for (std::size_t i = folha.find("<c r=\""); i != std::string::npos; i = folha.find("<c r=\"", i + 1)) {
    const std::size_t fimTag = folha.find('>', i);
    const std::string tag = folha.substr(i, fimTag - i);
    const std::string ref = tag.substr(6, tag.find('"', 6) - 6);
    if (folha[fimTag - 1] == '/') continue;
    const std::size_t v = folha.find("<v>", fimTag), fimC = folha.find("</c>", fimTag);
    if (v == std::string::npos || v > fimC) continue;
    const std::string valor = folha.substr(v + 3, folha.find("</v>", v) - v - 3);
    celulas[ref] = tag.find("t=\"s\"") != std::string::npos ? compartilhados.at(std::stoul(valor)) : valor;
  }
  return celulas;
}

// The quotation sheet e-mailed to a supplier asked: the supplier's contact
// for quotations typed in the supplier form's "Contato" table, the quotation
// e-mail event in its form and chosen in the quotation type, the contact on
// the supplier's row of the quotation, and its "Enviar Email": the composer
// opens with the contact as the recipient and the sheet attached, "Enviar"
// hands it to the local SMTP server. What the supplier receives, read as a
// spreadsheet reader reads it: the quotation's number, the supplier, the
// item's description and quantity under the sheet's own headings.
TEST_F(EstradaDoMes, Step1_TheQuotationSheetEmailedToASupplierAsXlsx) {
  testkit::SmtpServerOptions o;
  o.cert = nettest::pki().serverCert;
  o.key = nettest::pki().serverKey;
  // The account as the user form keeps it: its "Email" box writes upper case.
  o.user = "COMPRAS@ORVANE.TEST";
  mes->smtp = std::make_unique<testkit::SmtpServer>(o);
  contaDeEmailPelosFormularios(mes->smtp->port());
  ASSERT_FALSE(HasFailure());

  mes->cdfornecedor[0] = fornecedorPeloFormulario("ACOS PAULISTA", "22.333.444/0001-81", "222333440015");
  const std::int64_t fornecedor = mes->cdfornecedor[0];
  ASSERT_GT(fornecedor, 0) << falasDoMes();
  {
    auto f = formulario<masterdata::view::TfrmFornecedor>("actFornecedor");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->Abrir(fornecedor));
    mes->roteiro.passos.push_back([](QDialog& d) {
      auto& t = dynamic_cast<ui::view::Tfrmdlttabela&>(d);
      t.grade().actinserir()->trigger();
      db::Dataset& ds = *t.grade().grd()->dataset();
      EXPECT_EQ(ds.state(), State::Insert);
      EXPECT_EQ(digitar(ds, {{"nmitcontfornecedor", "CARLOS VENDAS"},
                             {"email", "carlos@acospaulista.test"},
                             {"bocotacao", "S"}}),
                "");
      t.grade().actgravar()->trigger();
      EXPECT_FALSE(ds.editing()) << falasDoMes();
      QTest::mouseClick(t.btnfechar(), Qt::LeftButton);
      return t.result();
    });
    acionar(*f, "actitcontfornecedor");
    ASSERT_EQ(mes->roteiro.vistos.size(), 1u) << falasDoMes();
    mes->roteiro.vistos.clear();
  }
  const std::int64_t contato = numero("select max(cditcontfornecedor) from itcontfornecedor where cdfornecedor=:f",
                                      {{"f", fornecedor}});
  ASSERT_GT(contato, 0) << falasDoMes();
  std::int64_t evento = 0;
  {
    auto e = formulario<messaging::view::TfrmEventoEmail>("acteventoemail");
    ASSERT_NE(e, nullptr);
    acionar(*e, "actnovo");
    ASSERT_EQ(e->qry().state(), State::Insert) << falasDoMes();
    ASSERT_EQ(digitar(e->qry(), {{"nmeventoemail", "COTACAO AO FORNECEDOR"},
                                 {"dstitulo", "Cotação de material"},
                                 {"dsassunto", "Segue a planilha da cotação para os seus preços."}}),
              "");
    acionar(*e, "actsalvar");
    ASSERT_EQ(e->qry().state(), State::Browse) << falasDoMes();
    evento = e->qry().field("cdeventoemail").asInt64();
  }
  {
    auto t = formulario<purchasing::view::Tfrmtppedidomaterial>("acttppedidomaterial");
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->Abrir(mes->cdtppedidomaterial));
    acionar(*t, "acteditar");
    ASSERT_EQ(t->qry().state(), State::Edit) << falasDoMes();
    ASSERT_EQ(digitar(t->qry(), {{"cdeventoemail", std::to_string(evento)}}), "");
    acionar(*t, "actsalvar");
    ASSERT_EQ(t->qry().state(), State::Browse) << falasDoMes();
  }
  // The supplier asked in the quotation form: its contact for quotations
  // comes with it.
  auto f = formulario<purchasing::view::TfrmPedidoMaterial>("actpedidomaterial");
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(f->Abrir(static_cast<std::int32_t>(mes->cdpedidomaterial)));
  acionar(*f, "acteditar");
  ASSERT_EQ(f->qry().state(), State::Edit) << falasDoMes();
  auto* incluir = f->findChild<QAbstractButton*>("btnincluirfornecedor");
  ASSERT_NE(incluir, nullptr);
  incluir->click();
  db::Query& fr = f->qryfornecedor();
  ASSERT_EQ(fr.state(), State::Insert) << falasDoMes();
  ASSERT_EQ(digitar(fr, {{"cdfornecedor", std::to_string(fornecedor)}}), "");
  EXPECT_EQ(fr.field("cditcontfornecedor").asInt64(), contato);
  EXPECT_EQ(core::trimRight(fr.field("nmitcontfornecedor").asString()), "CARLOS VENDAS");
  fr.post();
  acionar(*f, "actsalvar");
  ASSERT_EQ(f->qry().state(), State::Browse) << falasDoMes();

  ASSERT_TRUE(f->qryfornecedor().locate("cdfornecedor", fornecedor));
  std::string destinatario, anexo;
  mes->roteiro.passos.push_back([&](QDialog& d) {
    auto& c = dynamic_cast<messaging::view::Tfrmdlgrichedit&>(d);
    if (auto* e = c.findChild<QLineEdit*>("edtdestinatario")) destinatario = e->text().toStdString();
    if (c.lsvAnexo()->topLevelItemCount() > 0) anexo = c.lsvAnexo()->topLevelItem(0)->text(0).toStdString();
    retrato(c, "11-cotacao-email");
    c.actEnviar()->trigger();
    return c.result();
  });
  acionar(*f, "actenviaremail");
  ASSERT_EQ(mes->roteiro.vistos.size(), 1u) << falasDoMes();
  EXPECT_EQ(destinatario, "carlos@acospaulista.test");
  EXPECT_EQ(fs::path(anexo).extension(), ".xlsx");
  EXPECT_FALSE(fs::exists(anexo)) << "the sheet made for the e-mail is gone once sent";

  const auto recebidas = mes->smtp->received();
  ASSERT_EQ(recebidas.size(), 1u) << falasDoMes();
  const testkit::ReceivedMail& r = recebidas[0];
  EXPECT_EQ(r.rcptTo, std::vector<std::string>{"carlos@acospaulista.test"});
  EXPECT_EQ(r.login, "COMPRAS@ORVANE.TEST");
  EXPECT_EQ(r.subject, "Cotação de material");
  EXPECT_NE(r.body.find("Segue a planilha da cotação para os seus preços."), std::string::npos) << r.body;
  ASSERT_EQ(r.attachments.size(), 1u);
  EXPECT_EQ(fs::path(r.attachments[0].filename).extension(), ".xlsx");
  const fs::path planilha = mes->pasta / "recebida.xlsx";
  std::ofstream(planilha, std::ios::binary) << r.attachments[0].bytes;
  const auto c = celulasDaPlanilha(planilha);
  auto celula = [&](const char* ref) { return c.count(ref) ? c.at(ref) : std::string("(vazia)"); };
  EXPECT_EQ(celula("A1"), "Solicitação de Cotação Nº");
  EXPECT_EQ(celula("B1"), std::to_string(mes->cdpedidomaterial));
  EXPECT_EQ(celula("B3"), std::to_string(fornecedor));
  EXPECT_EQ(celula("C3"), "ACOS PAULISTA");
  EXPECT_EQ(celula("A10"), "Item");
  EXPECT_EQ(celula("E10"), "Qtde unitária");
  EXPECT_EQ(celula("A11"), "1");
  EXPECT_EQ(celula("B11"), texto("select nmproduto from produto where cdproduto=:p", {{"p", mes->cdproduto}}));
  EXPECT_EQ(celula("E11"), "10");
  EXPECT_EQ(c.count("A12"), 0u) << "one item asked";
}
// Two suppliers asked in the quotation form, each with its price, payment
// terms and delivery date typed; "Definir vencedor pelo menor preço" makes
// the cheaper the winner, the status menu approves the quotation and
// "Gerar Ord Compra" on the winner's row makes its purchase order, of the
// order type typed in its form.
TEST_F(EstradaDoMes, Step1_TwoSuppliersQuotedAndTheWinnersPurchaseOrderMade) {
  // ACOS PAULISTA was asked when the sheet went out to it.
  ASSERT_GT(mes->cdfornecedor[0], 0);
  mes->cdfornecedor[1] = fornecedorPeloFormulario("METAIS DO VALE", "11.222.333/0001-81", "333444550010");
  ASSERT_GT(mes->cdfornecedor[1], 0) << falasDoMes();
  {
    auto t = formulario<purchasing::view::Tfrmtpordcompra>("acttpordcompra");
    ASSERT_NE(t, nullptr);
    acionar(*t, "actnovo");
    ASSERT_EQ(t->qry().state(), State::Insert) << falasDoMes();
    // Its orders are approved before they are received.
    EXPECT_EQ(digitar(t->qry(), {{"nmtpordcompra", "COMPRA DE MATERIAL"},
                                 {"boaprovacao", "S"},
                                 {"bogerarcompraaprovada", "S"}}),
              "");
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
    db::Query& fr = f->qryfornecedor();
    if (k == 0) {
      ASSERT_TRUE(fr.locate("cdfornecedor", mes->cdfornecedor[0]));
      fr.edit();
    } else {
      auto* incluir = f->findChild<QAbstractButton*>("btnincluirfornecedor");
      ASSERT_NE(incluir, nullptr);
      incluir->click();
      ASSERT_EQ(fr.state(), State::Insert) << falasDoMes();
      ASSERT_EQ(digitar(fr, {{"cdfornecedor", std::to_string(mes->cdfornecedor[k])}}), "");
    }
    ASSERT_EQ(digitar(fr, {{"cdcondpagto", std::to_string(condicao)}, {"dtprventrega", entrega}}), "");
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
  ASSERT_TRUE(f->Abrir(static_cast<std::int32_t>(mes->cdpedidomaterial)));
  retrato(*f, "10-cotacao");
}

// The purchase order e-mailed to the winner with its PDF. The order is
// approved first, as a supplier receives only an approved order: the buyer
// made the day's user's employee in the employee form, an approval type of
// the purchase orders listing the user, and in the order form the payment
// type and its "Aprovação". The supplier's contact typed in the supplier
// form's "Contato" table and chosen in the order form; the order type's
// "Modelo 1" ticked in its "Relatórios" with the e-mail's title and subject
// in its "Email"; the order form's "e-mail" menu, "323 - Modelo 1": the
// composer opens with the contact as the recipient and the order's PDF
// attached, "Enviar" hands it to the local SMTP server. What the supplier
// receives, read by pdftotext: the order's number, the supplier, the item,
// its quantity and price and the order's total.
TEST_F(EstradaDoMes, Step1_ThePurchaseOrderEmailedWithItsPdf) {
  ASSERT_GT(mes->cdordcompra, 0);
  ASSERT_NE(mes->smtp, nullptr);
  const db::Params o{{"o", mes->cdordcompra}};
  {
    auto f = formulario<masterdata::view::TfrmFuncionario>("actfuncionario");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->Abrir(mes->cdfuncionario));
    acionar(*f, "acteditar");
    ASSERT_EQ(f->qry().state(), State::Edit) << falasDoMes();
    ASSERT_EQ(digitar(f->qry(), {{"cdusuario", "1"}}), "");
    acionar(*f, "actsalvar");
    ASSERT_EQ(f->qry().state(), State::Browse) << falasDoMes();
  }
  {
    auto t = formulario<purchasing::view::Tfrmtpaprovacao>("acttpaprovacao");
    ASSERT_NE(t, nullptr);
    acionar(*t, "actnovo");
    ASSERT_EQ(t->qry().state(), State::Insert) << falasDoMes();
    ASSERT_EQ(digitar(t->qry(), {{"nmtpaprovacao", "APROVACAO DE COMPRA"}, {"cdtpprocessointerno", "1"}}), "");
    t->qryusuarios().append();
    ASSERT_EQ(digitar(t->qryusuarios(), {{"cdusuario", "1"}}), "");
    t->qryusuarios().post();
    acionar(*t, "actsalvar");
    ASSERT_EQ(t->qry().state(), State::Browse) << falasDoMes();
  }
  {
    auto f = formulario<masterdata::view::TfrmFornecedor>("actFornecedor");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->Abrir(mes->cdfornecedor[1]));
    mes->roteiro.passos.push_back([](QDialog& d) {
      auto& t = dynamic_cast<ui::view::Tfrmdlttabela&>(d);
      t.grade().actinserir()->trigger();
      db::Dataset& ds = *t.grade().grd()->dataset();
      EXPECT_EQ(ds.state(), State::Insert);
      EXPECT_EQ(digitar(ds, {{"nmitcontfornecedor", "PAULA VENDAS"}, {"email", "paula@metaisdovale.test"}}), "");
      t.grade().actgravar()->trigger();
      EXPECT_FALSE(ds.editing()) << falasDoMes();
      QTest::mouseClick(t.btnfechar(), Qt::LeftButton);
      return t.result();
    });
    acionar(*f, "actitcontfornecedor");
    ASSERT_EQ(mes->roteiro.vistos.size(), 1u) << falasDoMes();
    mes->roteiro.vistos.clear();
  }
  const std::int64_t contato = numero("select max(cditcontfornecedor) from itcontfornecedor where cdfornecedor=:f",
                                      {{"f", mes->cdfornecedor[1]}});
  ASSERT_GT(contato, 0) << falasDoMes();
  {
    auto t = formulario<purchasing::view::Tfrmtpordcompra>("acttpordcompra");
    ASSERT_NE(t, nullptr);
    const std::int64_t tipo = numero("select cdtpordcompra from ordcompra where cdordcompra=:o", o);
    ASSERT_TRUE(t->Abrir(static_cast<std::int32_t>(tipo)));
    acionar(*t, "acteditar");
    ASSERT_EQ(t->qry().state(), State::Edit) << falasDoMes();
    ASSERT_EQ(digitar(t->qry(), {{"bomodelo1", "S"},
                                 {"dstituloemail", "Ordem de Compra"},
                                 {"dsassuntoemail", "Segue a nossa ordem de compra."}}),
              "");
    acionar(*t, "actsalvar");
    ASSERT_EQ(t->qry().state(), State::Browse) << falasDoMes();
  }
  auto f = formulario<purchasing::view::TfrmOrdCompra>("actordcompra");
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(f->Abrir(static_cast<std::int32_t>(mes->cdordcompra))) << falasDoMes();
  acionar(*f, "acteditar");
  ASSERT_EQ(f->qry().state(), State::Edit) << falasDoMes();
  ASSERT_EQ(digitar(f->qry(), {{"cdtpag", "15"}, {"cditcontfornecedor", std::to_string(contato)}}), "");
  acionar(*f, "actsalvar");
  ASSERT_EQ(f->qry().state(), State::Browse) << falasDoMes();
  acionar(*f, "actAprovacao");
  ASSERT_EQ(numero("select cdstordcompra from ordcompra where cdordcompra=:o", o), 5) << falasDoMes();

  // "323 - Modelo 1" in the "e-mail" menu of the toolbar, where the type shows it.
  QAction* modelo = f->findChild<QAction*>("actemailmodelo1");
  ASSERT_NE(modelo, nullptr);
  EXPECT_TRUE(modelo->isVisible());
  bool noMenu = false;
  for (QMenu* m : f->findChildren<QMenu*>())
    if (m->actions().contains(modelo)) noMenu = true;
  EXPECT_TRUE(noMenu) << "the model sits in the e-mail menu";
  std::string destinatario, anexo;
  mes->roteiro.vistos.clear();
  mes->roteiro.passos.push_back([&](QDialog& d) {
    auto& c = dynamic_cast<messaging::view::Tfrmdlgrichedit&>(d);
    if (auto* e = c.findChild<QLineEdit*>("edtdestinatario")) destinatario = e->text().toStdString();
    if (c.lsvAnexo()->topLevelItemCount() > 0) anexo = c.lsvAnexo()->topLevelItem(0)->text(0).toStdString();
    c.actEnviar()->trigger();
    return c.result();
  });
  const std::size_t antes = mes->smtp->received().size();
  acionar(*f, "actemailmodelo1");
  ASSERT_EQ(mes->roteiro.vistos.size(), 1u) << falasDoMes();
  EXPECT_EQ(destinatario, "paula@metaisdovale.test");
  EXPECT_EQ(fs::path(anexo).extension(), ".pdf");

  const auto recebidas = mes->smtp->received();
  ASSERT_EQ(recebidas.size(), antes + 1) << falasDoMes();
  const testkit::ReceivedMail& r = recebidas.back();
  EXPECT_EQ(r.rcptTo, std::vector<std::string>{"paula@metaisdovale.test"});
  EXPECT_EQ(r.subject, "Ordem de Compra");
  EXPECT_NE(r.body.find("Segue a nossa ordem de compra."), std::string::npos) << r.body;
  ASSERT_EQ(r.attachments.size(), 1u);
  EXPECT_EQ(fs::path(r.attachments[0].filename).extension(), ".pdf");
  const fs::path pdf = mes->pasta / "ordem-recebida.pdf";
  std::ofstream(pdf, std::ios::binary) << r.attachments[0].bytes;
  std::string lido;
  ASSERT_EQ(testdfe::runCommand("pdftotext -layout '" + pdf.string() + "' -", &lido), 0);
  std::string linhas;  // the text with its runs of blanks made one
  for (char ch : lido)
    if (ch != ' ' || (!linhas.empty() && linhas.back() != ' ')) linhas += ch;
  const std::string produto = texto("select nmproduto from produto where cdproduto=:p", {{"p", mes->cdproduto}});
  for (const std::string& visto : {"Ordem de Compra Nº " + std::to_string(mes->cdordcompra),
                                   "Fornecedor: " + std::to_string(mes->cdfornecedor[1]) + " - METAIS DO VALE",
                                   std::string("CNPJ: 11.222.333/0001-81"), produto, std::string(" 10 11,80 118,00"),
                                   std::string("Total da Ordem: 118,00")})
    EXPECT_NE(linhas.find(visto), std::string::npos) << visto << "\n" << lido;
}

// The server run's own Firebird server killed and started again while the
// quotation is open in its form: the next action ("Definir vencedor pelo
// menor preço") finds the connection lost, the person reconnects, and done
// again it leaves the quotation, its winner and its order as they were.
TEST_F(EstradaDoMes, Fault_TheFirebirdServerRestartsBetweenThePurchaseOrderAndTheMonthsClose) {
  if (!mes->servidor) GTEST_SKIP() << "not walked on the embedded database: walked by the server run";
  const db::Params c{{"c", mes->cdpedidomaterial}};
  const std::string estado =
      "select p.cdstpedidomaterial || '|' || (select list(f.cdfornecedor || ':' || coalesce(f.cdordcompra, 0)) from "
      "pedidomaterialfornecedor f where f.cdpedidomaterial=p.cdpedidomaterial) || '|' || (select list(i.cdfornecedor) "
      "from itpedidomaterialfornecedor i join itpedidomaterial t on t.cditpedidomaterial=i.cditpedidomaterial where "
      "t.cdpedidomaterial=p.cdpedidomaterial and i.bovencedor='S') || '|' || (select count(*) from ordcompra) from "
      "pedidomaterial p where p.cdpedidomaterial=:c";
  const std::string antes = texto(estado, c);
  auto f = formulario<purchasing::view::TfrmPedidoMaterial>("actpedidomaterial");
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(f->Abrir(static_cast<std::int32_t>(mes->cdpedidomaterial)));
  mes->servidor->stop();
  mes->servidor->start();
  ASSERT_FALSE(mes->conn.alive());
  mes->person.answer(core::ButtonYes);  // "Conexão com o banco de dados perdida." -> CONECTAR NOVAMENTE
  acionar(*f, "actdefinirvencedor");
  std::vector<std::string> ditas;
  for (const auto& m : mes->person.messages()) ditas.push_back(m.text);
  EXPECT_EQ(ditas, (std::vector<std::string>{std::string(persistence::kTextoConexaoPerdida),
                                             std::string(app::kAvisoConexaoRestabelecida)}));
  ASSERT_TRUE(mes->conn.alive()) << falasDoMes();
  EXPECT_EQ(texto(estado, c), antes);
  mes->person.clear();
  acionar(*f, "actdefinirvencedor");
  EXPECT_EQ(falasDoMes(), "");
  EXPECT_EQ(texto(estado, c), antes) << "the winner is the same supplier";
}

// 2. The supplier's NF-e of the order and its receipt. The company's
// certificate and the local authority's addresses typed into "Configuração"
// (the invoice form's NF-e menu): the month runs on a machine of its own.
void configuracaoDaNFe() {
  const auto& certs = testdfe::testCertificates();
  auto form = formulario<invoicing::view::Tfrmsaida>("actsaida");
  ASSERT_NE(form, nullptr);
  mes->roteiro.passos.push_back([&](QDialog& d) {
    auto& z = dynamic_cast<einvoice::view::Tfrmsetzazi&>(d);
    z.mostrarPagina("Certificado");
    z.edtcaminho()->setText(QString::fromStdString(certs.issuerP12.string()));
    z.edtSenha()->setText(QString::fromStdString(certs.password));
    z.mostrarPagina("WebService");
    z.controle<QLineEdit>("edtarquivoservicos")->setText(QString::fromStdString(mes->servicos.string()));
    z.controle<QLineEdit>("edtcertificadosconfiaveis")->setText(QString::fromStdString(nettest::pki().caCert.string()));
    z.actsalvar()->trigger();
    return z.result();
  });
  acionar(*form, "actnfeconfigurar");
  EXPECT_EQ(mes->roteiro.vistos.size(), 1u) << "the settings dialog";
}

// The local CT-e authority, and the machine's CT-e services file sending
// there (no screen writes that file: the installation's own setting). The
// DF-e manager's query asks it for the company's CT-e too.
std::unique_ptr<testkit::CteAuthority> autoridadeCteLocal() {
  const auto& certs = testdfe::testCertificates();
  testkit::CteAuthorityFiles files;
  files.serverCert = nettest::pki().serverCert;
  files.serverKey = nettest::pki().serverKey;
  files.clientCa = certs.caPem;
  files.signerCa = certs.caPem;
  const fs::path pacotes = fs::path(ORVANE_TEST_SOURCE_DIR) / "dfe" / "cte" / "schemas";
  files.schemaFolder = pacotes / "PL_CTe_400_NT2025.001_v1.10";
  files.schemaFolderRtc = pacotes / "PL_CTe_400_RTC_NT2026.002";
  auto a = std::make_unique<testkit::CteAuthority>(files);
  fs::create_directories(mes->pasta / "cte");
  platform::os::SettingsStore(persistence::kInstallationScope)
      .setValue(persistence::kInstallationKey, einvoice::kSettingCTeArquivoServicos,
                a->writeServicesFile(mes->pasta / "cte").string());
  return a;
}

// The winner's NF-e for the order, as the supplier's own system writes it:
// its CNPJ the other test certificate's, the company the recipient, ten
// units of its code "MP-10" at 11.80 with ICMS 18%, PIS and COFINS; signed
// with the supplier's certificate and sent to the local authority over that
// certificate. The authorised document (nfeProc), and its key.
std::string notaDoFornecedor(std::string& chave) {
  namespace nfe = dfe::nfe;
  auto comp = testdfe::makeComponent();
  const auto& certs = testdfe::testCertificates();
  comp->SetCertificado(std::make_shared<const platform::dfe::Certificate>(
      platform::dfe::Certificate::fromPkcs12File(certs.otherP12, certs.password)));
  auto& c = comp->Configuracoes;
  c.WebServices.ArquivoServicos =
      mes->authority->writeServicesFile(mes->pasta / "fornecedor", "SP", false,
                                        "URL-QRCode_2.00=https://127.0.0.1/nfce/qrcode\n"
                                        "URL-ConsultaNFCe_2.00=https://127.0.0.1/nfce/consulta\n");
  c.WebServices.CertificadosConfiaveis = nettest::pki().caCert;
  c.WebServices.TimeOut = 4000;
  c.Arquivos.PathSalvar = mes->pasta / "fornecedor" / "salvos";
  nfe::NotaFiscal& n = comp->NotasFiscais.Add();
  nfe::TNFe& d = n.NFe();
  testdfe::fillBase(d, 55);
  const core::DateTime agora = mes->sessao->serverTimestamp();
  d.Ide.nNF = 4521;
  d.Ide.cNF = 31415926;
  d.Ide.natOp = "VENDA DE PRODUCAO";
  d.Ide.dEmi = agora;
  d.Ide.dSaiEnt = agora;
  d.Emit.CNPJCPF = "11222333000181";
  d.Emit.xNome = "METAIS DO VALE LTDA";
  d.Emit.xFant = "METAIS DO VALE";
  d.Emit.EnderEmit.xLgr = "RUA DAS INDUSTRIAS";
  d.Emit.EnderEmit.nro = "100";
  d.Emit.EnderEmit.xBairro = "DISTRITO INDUSTRIAL";
  d.Emit.EnderEmit.CEP = 4001000;
  d.Emit.IE = "333444550010";
  d.Dest.CNPJCPF = "12345678000195";
  d.Dest.xNome = "EMPRESA TESTE LTDA";
  d.Dest.IE = app::TNumero::SomenteNumeros(texto("select nuinscest from empresa where cdempresa=1"));
  nfe::TProd& p = d.Det[0].Prod;
  p.cProd = "MP-10";
  p.xProd = "CHAPA DE ACO 2MM";
  p.qCom = Currency::fromUnits(10);
  p.vUnCom = 11.8;
  p.vProd = Currency::parse("118.00");
  p.qTrib = p.qCom;
  p.vUnTrib = p.vUnCom;
  auto& imp = d.Det[0].Imposto;
  imp.ICMS.vBC = p.vProd;
  imp.ICMS.vICMS = Currency::parse("21.24");
  imp.PIS.vBC = p.vProd;
  imp.PIS.vPIS = Currency::parse("1.95");
  imp.COFINS.vBC = p.vProd;
  imp.COFINS.vCOFINS = Currency::parse("8.97");
  auto& t = d.Total.ICMSTot;
  t.vBC = p.vProd;
  t.vICMS = imp.ICMS.vICMS;
  t.vProd = p.vProd;
  t.vPIS = imp.PIS.vPIS;
  t.vCOFINS = imp.COFINS.vCOFINS;
  t.vNF = p.vProd;
  d.pag[0].tPag = nfe::TpcnFormaPagamento::fpBoletoBancario;
  d.pag[0].vPag = t.vNF;
  EXPECT_TRUE(comp->Enviar(1, false, true, false)) << n.Msg() << " " << n.ErroValidacao();
  chave = n.NumID();
  return n.XMLOriginal();
}

// The supplier's NF-e authorised by the local authority; the company's
// "Consultar DFe" in the DF-e manager brings it by distribution and
// "Exportar" writes it to a folder; the entry type "COMPRA DE MATERIA-PRIMA"
// in its form; the purchase order's "Gerar compra" takes the type and the
// exported file in its dialog, and the receipt is made and saved against
// the order. What it leaves, worked out by hand: ten units in stock at the
// average cost of (stock before x cost before + 118.00) / (stock before +
// 10), the payables of the order's terms adding up to 118.00, the order's
// item received and the order "Recebida", and the receipt among the
// month's entries with its ICMS.
TEST_F(EstradaDoMes, Step2_TheSuppliersNFeImportedAsTheOrdersGoodsReceipt) {
  mes->authority = std::make_unique<testkit::TaxAuthority>(einvoicetest::arquivosAutoridade());
  fs::create_directories(mes->pasta / "servicos");
  mes->servicos = einvoicetest::servicosAutoridade(*mes->authority, mes->pasta / "servicos");
  configuracaoDaNFe();
  mes->cte = autoridadeCteLocal();
  ASSERT_FALSE(HasFailure()) << falasDoMes();

  std::string chave;
  const std::string documento = notaDoFornecedor(chave);
  ASSERT_EQ(chave.size(), 44u) << documento;
  ASSERT_EQ(mes->authority->authorisations(chave), 1);
  ASSERT_NE(documento.find("<nfeProc"), std::string::npos);

  // The distribution, as the authority gives a recipient its documents: the
  // summary first; the person's "Ciência" registers the awareness event and
  // the next query brings the document itself, which "Exportar" writes.
  const std::string resumo =
      "<resNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\"><chNFe>" + chave +
      "</chNFe><CNPJ>11222333000181</CNPJ><xNome>METAIS DO VALE LTDA</xNome><IE>333444550010</IE><dhEmi>" +
      testdfe::tagIn(documento, "ide", "dhEmi") + "</dhEmi><tpNF>1</tpNF><vNF>118.00</vNF><digVal>" +
      testdfe::tagIn(documento, "infProt", "digVal") + "</digVal><dhRecbto>" +
      testdfe::tagIn(documento, "infProt", "dhRecbto") + "</dhRecbto><nProt>" +
      mes->authority->protocolOf(chave) + "</nProt><cSitNFe>1</cSitNFe></resNFe>";
  mes->authority->distribution({{"000000000000001", "resNFe_v1.01.xsd", resumo, ""}}, "000000000000001",
                               "000000000000001");
  const fs::path baixados = mes->pasta / "baixados";
  fs::create_directories(baixados);
  {
    auto m = formulario<einvoice::view::TfrmmanagerDistribuicaoDFE>("actmanagerdistribuicaodfe");
    ASSERT_NE(m, nullptr);
    acionar(*m, "actConsultarDFe");
    ASSERT_TRUE(m->qry().locate("NUCHAVENFE", chave)) << falasDoMes();
    mes->person.clear();
    mes->person.answer(core::ButtonYes);
    acionar(*m, "actptciencia");
    mes->authority->distribution({{"000000000000002", "procNFe_v4.00.xsd", documento, ""}}, "000000000000002",
                                 "000000000000002");
    acionar(*m, "actConsultarDFe");
    ASSERT_TRUE(m->qry().locate("NUCHAVENFE", chave)) << falasDoMes();
    mes->person.answerPath(baixados);
    acionar(*m, "actexportar");
  }
  std::vector<fs::path> arquivos;
  for (const auto& e : fs::directory_iterator(baixados))
    if (e.path().extension() == ".xml") arquivos.push_back(e.path());
  ASSERT_EQ(arquivos.size(), 1u) << falasDoMes();

  {
    auto t = formulario<receipts::view::Tfrmtpentrada>("acttpentrada");
    ASSERT_NE(t, nullptr);
    acionar(*t, "actnovo");
    ASSERT_EQ(t->qry().state(), State::Insert) << falasDoMes();
    ASSERT_EQ(digitar(t->qry(), {{"nmtpentrada", "COMPRA DE MATERIA-PRIMA"},
                                 {"nmreduzido", "COMPRA MP"},
                                 {"boicms", "S"},
                                 {"boautpagto", "S"},
                                 {"boordcompra", "S"},
                                 {"cdcfopduf", "1101"},
                                 {"cdcfopfuf", "2101"}}),
              "");
    acionar(*t, "actsalvar");
    ASSERT_EQ(t->qry().state(), State::Browse) << falasDoMes();
    mes->cdtpentrada = t->qry().field("cdtpentrada").asInt64();
  }

  const db::Params pr{{"p", mes->cdproduto}};
  const double estoqueAntes = valor("select coalesce(qtestoque, 0) from produto where cdproduto=:p", pr).toDouble();

  auto entrada = formulario<receipts::view::Tfrmentrada>("actentrada");
  ASSERT_NE(entrada, nullptr);
  auto o = formulario<purchasing::view::TfrmOrdCompra>("actordcompra");
  ASSERT_NE(o, nullptr);
  ASSERT_TRUE(o->Abrir(static_cast<std::int32_t>(mes->cdordcompra))) << falasDoMes();
  // Approved when it was e-mailed to the supplier.
  ASSERT_EQ(numero("select cdstordcompra from ordcompra where cdordcompra=:o", {{"o", mes->cdordcompra}}), 5)
      << falasDoMes();
  retrato(*o, "12-ordem-de-compra");
  mes->roteiro.vistos.clear();
  mes->roteiro.passos.push_back([&](QDialog& d) {
    auto* tipo = d.findChild<QComboBox*>("cbxcdtpentrada");
    auto* arquivo = d.findChild<QAbstractButton*>("btnnmfile");
    auto* ok = d.findChild<QAbstractButton*>("btnOk");
    if (!tipo || !arquivo || !ok) return int(QDialog::Rejected);
    const int i = tipo->findData(QVariant(qlonglong{mes->cdtpentrada}));
    EXPECT_GE(i, 0);
    tipo->setCurrentIndex(i);
    emit tipo->activated(i);
    mes->person.answerPath(arquivos.front());
    QTest::mouseClick(arquivo, Qt::LeftButton);
    QTest::mouseClick(ok, Qt::LeftButton);
    return d.result();
  });
  acionar(*o, "actGerarCompra");
  EXPECT_EQ(mes->roteiro.vistos, std::vector<std::string>{"Gerar Compra"}) << falasDoMes();
  mes->cdentrada = numero("select max(cdentrada) from entrada where nuchavenfe=:k", {{"k", chave}});
  ASSERT_GT(mes->cdentrada, 0) << falasDoMes();

  // The receipt shown in its form, checked against the document: the item's
  // ICMS as the NF-e carries it (situation 00, 18%), credited, typed into
  // the item's row, and saved again.
  ASSERT_EQ(entrada->qry().field("cdentrada").asInt64(), mes->cdentrada);
  acionar(*entrada, "acteditar");
  ASSERT_EQ(entrada->qry().state(), State::Edit) << falasDoMes();
  db::Dataset& item = entrada->qryitentrada();
  item.first();
  item.edit();
  ASSERT_EQ(digitar(item, {{"nusticms", "00"}, {"alicms", "18"}, {"borecuperaicms", "S"}}), "");
  item.post();
  acionar(*entrada, "actsalvar");
  ASSERT_EQ(entrada->qry().state(), State::Browse) << falasDoMes();

  const db::Params e{{"e", mes->cdentrada}};
  EXPECT_EQ(numero("select cdfornecedor from entrada where cdentrada=:e", e), mes->cdfornecedor[1]);
  EXPECT_EQ(texto("select nuentrada from entrada where cdentrada=:e", e), "4521");
  EXPECT_EQ(valor("select vltotal from entrada where cdentrada=:e", e), Currency::parse("118.00"));
  EXPECT_EQ(texto("select list(cdproduto || ':' || cast(qtitem as integer) || ':' || cdcfop) from itentrada where "
                  "cdentrada=:e",
                  e),
            std::to_string(mes->cdproduto) + ":10:1101");
  // The document stored with the receipt: the supplier's, signature and protocol.
  const std::string guardado = texto("select dsxml from entradaxml where cdentrada=:e", e);
  EXPECT_EQ(testdfe::tagIn(guardado, "infProt", "nProt"), mes->authority->protocolOf(chave));
  EXPECT_EQ(testdfe::tagIn(guardado, "SignedInfo", "DigestValue"),
            testdfe::tagIn(documento, "SignedInfo", "DigestValue"));
  // Stock and its value: ten units more, the value up by their real cost
  // (118.00 less the ICMS credited, 21.24: 96.76), the average the value
  // over the quantity.
  const double estoque = valor("select qtestoque from produto where cdproduto=:p", pr).toDouble();
  EXPECT_DOUBLE_EQ(estoque, estoqueAntes + 10);
  EXPECT_EQ(valor("select vlcustoreal from itentrada where cdentrada=:e", e), Currency::parse("96.76"));
  // The save brings the product's average cost up to date at once (nothing
  // is left pending). By hand: the day entered 100 at 1.000,00 and sold 4.
  // Received on the day itself, the replay takes the day's receipts before its
  // moves and sales: 10 at 96,76 and 100 at 1.000,00 are 110 at 9,9705, and
  // the 4 sold at 9,9705 leave 106 worth 1.056,878. Received on a later day:
  // 96 at 10,00 are 960,00, with the receipt 106 worth 1.056,76, at 9,9694.
  ASSERT_DOUBLE_EQ(estoqueAntes, 96);
  ASSERT_EQ(texto("select cast(i.qtitem as integer) || ':' || i.vltotal from itmovto i join movto m on "
                  "m.cdempresa=i.cdempresa and m.cdmovto=i.cdmovto where i.cdproduto=:p and m.cdtpmovto=2",
                  pr),
            "100:1000.0000");
  EXPECT_EQ(texto("select coalesce(cast(dtestoque as varchar(10)), '-') from produto where cdproduto=:p", pr), "-")
      << "nothing pending after the save";
  const bool noDia = numero("select count(*) from entrada e, movto m join itmovto i on i.cdempresa=m.cdempresa and "
                            "i.cdmovto=m.cdmovto where e.cdentrada=:e and i.cdproduto=:p and m.cdtpmovto=2 and "
                            "m.dtemissao=e.dtsaida",
                            {{"p", mes->cdproduto}, {"e", mes->cdentrada}}) > 0;
  // "Recalcular Custo Médio Data Estoque" of the product query finds nothing
  // left to do: the figures stay.
  {
    auto c = formulario<stock::view::TfrmConsultaProduto>("actconsultaproduto");
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->escolher({"Função", "Recalcular Custo Médio Data Estoque"}));
    c->actGerar()->trigger();
    QApplication::processEvents();
  }
  EXPECT_EQ(texto("select coalesce(cast(dtestoque as varchar(10)), '-') from produto where cdproduto=:p", pr), "-")
      << falasDoMes();
  EXPECT_DOUBLE_EQ(valor("select qtestoque from produto where cdproduto=:p", pr).toDouble(), 106);
  EXPECT_EQ(valor("select vlcustomedio from produto where cdproduto=:p", pr),
            Currency::parse(noDia ? "9.9705" : "9.9694"));
  EXPECT_EQ(valor("select vlsaldovalor from produto where cdproduto=:p", pr),
            Currency::parse(noDia ? "1056.878" : "1056.76"));
  // The payables: one per instalment of the order's terms, due that many
  // days after the receipt's issue, adding up to the document.
  EXPECT_GE(numero("select count(*) from autpagto where cdentrada=:e", e), 1);
  EXPECT_EQ(texto("select list(d, ',') from (select a.dtvencimento - en.dtemissao as d from autpagto a join entrada "
                  "en on en.cdempresa=a.cdempresa and en.cdentrada=a.cdentrada where a.cdentrada=:e order by "
                  "a.dtvencimento)",
                  e),
            texto("select list(nudias, ',') from (select i.nudias from itcondpagto i join ordcompra o on "
                  "o.cdempresa=i.cdempresa and o.cdcondpagto=i.cdcondpagto where o.cdordcompra=:o order by i.nudias)",
                  {{"o", mes->cdordcompra}}));
  EXPECT_EQ(valor("select sum(vlautpagto) from autpagto where cdentrada=:e", e), Currency::parse("118.00"));
  EXPECT_EQ(numero("select count(*) from autpagto where cdentrada=:e and cdfornecedor=:f",
                   {{"e", mes->cdentrada}, {"f", mes->cdfornecedor[1]}}),
            numero("select count(*) from autpagto where cdentrada=:e", e));
  // The order received.
  const db::Params oc{{"o", mes->cdordcompra}};
  EXPECT_EQ(texto("select list(cast(qtatendida as integer)) from itordcompra where cdordcompra=:o", oc), "10");
  EXPECT_EQ(numero("select cdstordcompra from ordcompra where cdordcompra=:o", oc), 2);
  EXPECT_EQ(numero("select count(*) from itentrada where cdentrada=:e and cdordcompra=:o",
                   {{"e", mes->cdentrada}, {"o", mes->cdordcompra}}),
            1);
  // The receipt's ICMS: 18% of 118.00.
  EXPECT_EQ(valor("select vlicms from entrada where cdentrada=:e", e), Currency::parse("21.24"));
  if (mes->authority && !mes->authority->failures().empty())
    ADD_FAILURE() << "the authority: " << mes->authority->failures().front();
  retrato(*entrada, "13-entrada");
}

// The server run's own Firebird server killed and started again while the
// receipt is open in its form: "Alterar" finds the connection lost, the
// person reconnects, and the receipt, the stock and payables it made and the
// order it received are as they were; "Alterar" and "Cancelar" then work.
TEST_F(EstradaDoMes, Fault_TheFirebirdServerRestartsBetweenTheReceiptAndTheProductionOrder) {
  if (!mes->servidor) GTEST_SKIP() << "not walked on the embedded database: walked by the server run";
  ASSERT_GT(mes->cdentrada, 0);
  const db::Params p{{"p", mes->cdproduto}, {"e", mes->cdentrada}, {"o", mes->cdordcompra}};
  const std::string estado =
      "select (select qtestoque || '|' || vlsaldovalor from produto where cdproduto=:p) || '|' || (select count(*) "
      "|| ':' || sum(vlautpagto) from autpagto where cdentrada=:e) || '|' || (select cdstordcompra from ordcompra "
      "where cdordcompra=:o) || '|' || (select count(*) from entrada) || '|' || (select count(*) from itentrada) "
      "from rdb$database";
  const std::string antes = texto(estado, p);
  auto f = formulario<receipts::view::Tfrmentrada>("actentrada");
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(f->Abrir(mes->cdentrada));
  mes->servidor->stop();
  mes->servidor->start();
  ASSERT_FALSE(mes->conn.alive());
  mes->person.answer(core::ButtonYes);  // "Conexão com o banco de dados perdida." -> CONECTAR NOVAMENTE
  acionar(*f, "acteditar");
  std::vector<std::string> ditas;
  for (const auto& m : mes->person.messages()) ditas.push_back(m.text);
  EXPECT_EQ(ditas, (std::vector<std::string>{std::string(persistence::kTextoConexaoPerdida),
                                             std::string(app::kAvisoConexaoRestabelecida)}));
  ASSERT_TRUE(mes->conn.alive()) << falasDoMes();
  EXPECT_EQ(texto(estado, p), antes);
  mes->person.clear();
  ASSERT_TRUE(f->Abrir(mes->cdentrada)) << falasDoMes();
  acionar(*f, "acteditar");
  EXPECT_EQ(f->qry().state(), State::Edit) << falasDoMes();
  acionar(*f, "actcancelar");
  EXPECT_EQ(f->qry().state(), State::Browse) << falasDoMes();
  EXPECT_EQ(falasDoMes(), "");
  EXPECT_EQ(texto(estado, p), antes);
}

// 3. The production order: its type in its form (the material issued from
// stock and the product entered by the order's own actions), then the order
// for two units of the day's other product, its raw material typed into the
// material grid (four units of what the receipt brought), saved; "Gerar
// baixa de estoque de Matéria-Prima" issues the four units and "Gerar
// entrada de estoque do Produto" enters the two produced, at the unit cost
// the person works out from the material: four units at the material's
// average after the receipt, over two.
TEST_F(EstradaDoMes, Step3_AProductionOrderConsumesTheMaterialAndYieldsTheProduct) {
  ASSERT_GT(mes->cdentrada, 0);
  mes->cdprodutoacabado =
      numero("select max(cdproduto) from produto where cdproduto<>:p and coalesce(cdtpitem, '')<>'09'",
             {{"p", mes->cdproduto}});
  ASSERT_GT(mes->cdprodutoacabado, 0) << "the day left one product only";
  // What the order makes is a finished product: its item type set in its form
  // (an order refuses goods for resale).
  {
    auto p = formulario<stock::view::TfrmProduto>("actProduto");
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->Abrir(static_cast<std::int32_t>(mes->cdprodutoacabado))) << falasDoMes();
    acionar(*p, "acteditar");
    ASSERT_EQ(digitar(p->qry(), {{"cdtpitem", "04"}}), "");
    acionar(*p, "actsalvar");
    ASSERT_EQ(p->qry().state(), State::Browse) << falasDoMes();
  }
  {
    auto t = formulario<production::view::Tfrmtpordproducao>("acttpordproducao");
    ASSERT_NE(t, nullptr);
    acionar(*t, "actnovo");
    ASSERT_EQ(t->qry().state(), State::Insert) << falasDoMes();
    ASSERT_EQ(digitar(t->qry(), {{"nmtpordproducao", "PRODUCAO DE PECAS"},
                                 {"bocadastro", "S"},
                                 {"boproduto", "S"},
                                 {"boentradaestoque", "S"},
                                 {"bomaterialbaixarestoque", "S"}}),
              "");
    acionar(*t, "actsalvar");
    ASSERT_EQ(t->qry().state(), State::Browse) << falasDoMes();
  }
  const db::Params mp{{"p", mes->cdproduto}}, pa{{"p", mes->cdprodutoacabado}};
  const double materialAntes = valor("select qtestoque from produto where cdproduto=:p", mp).toDouble();
  const double produtoAntes = valor("select coalesce(qtestoque, 0) from produto where cdproduto=:p", pa).toDouble();
  // The material's average after the receipt, by hand: its balance value
  // over its stock; four of them make two products.
  const double medio = valor("select vlsaldovalor from produto where cdproduto=:p", mp).toDouble() / materialAntes;
  const Currency unitario = Currency::fromDouble(medio * 4 / 2);

  auto f = formulario<production::view::TfrmOrdProducao>("actordproducao");
  ASSERT_NE(f, nullptr);
  acionar(*f, "actnovo");
  ASSERT_EQ(f->qry().state(), State::Insert) << falasDoMes();
  // The product's code typed in the "Produto" box, as the person does.
  ASSERT_EQ(digitar(f->qry(), {{"cddigitado", std::to_string(mes->cdprodutoacabado)}, {"qtitem", "2"}}), "");
  EXPECT_EQ(f->qry().field("cdproduto").asInt64(), mes->cdprodutoacabado);
  acionar(*f, "actmaterialinserir");
  db::Dataset& m = f->qryitordproducaomaterial();
  ASSERT_EQ(m.state(), State::Insert) << falasDoMes();
  ASSERT_EQ(digitar(m, {{"cddigitado", std::to_string(mes->cdproduto)}, {"qtitem", "4"}}), "");
  m.post();
  acionar(*f, "actsalvar");
  ASSERT_EQ(f->qry().state(), State::Browse) << falasDoMes();
  mes->cdordproducao = f->qry().field("cdordproducao").asInt64();
  ASSERT_GT(mes->cdordproducao, 0);
  const db::Params op{{"o", mes->cdordproducao}};
  EXPECT_EQ(texto("select list(cdproduto || ':' || cast(qtitem as integer)) from itordproducaomaterial where "
                  "cdordproducao=:o",
                  op),
            std::to_string(mes->cdproduto) + ":4");

  // The stock date asked, the order's issue date proposed and taken.
  std::string dataEstoque;
  mes->roteiro.passos.push_back([&](QDialog& d) {
    dataEstoque = d.windowTitle().toStdString();
    auto* ok = d.findChild<QAbstractButton*>("btnok");
    if (!ok) return int(QDialog::Rejected);
    QTest::mouseClick(ok, Qt::LeftButton);
    return d.result();
  });
  acionar(*f, "actgerarbaixaMateriaPrima");
  EXPECT_EQ(dataEstoque, "Estoque") << falasDoMes();
  EXPECT_DOUBLE_EQ(valor("select qtestoque from produto where cdproduto=:p", mp).toDouble(), materialAntes - 4)
      << falasDoMes();
  EXPECT_EQ(texto("select list(distinct cast(m.dtemissao as varchar(10))) from movto m where m.cdordproducao=:o and "
                  "m.cdtpmovto=1",
                  op),
            texto("select cast(dtemissao as varchar(10)) from ordproducao where cdordproducao=:o", op));
  EXPECT_EQ(numero("select cast(sum(qtconsumo) as integer) from itordproducaomaterial where cdordproducao=:o", op), 4);

  std::string titulo;
  mes->roteiro.passos.push_back([&](QDialog& d) {
    titulo = d.windowTitle().toStdString();
    auto* qt = d.findChild<QDoubleSpinBox*>("edtqtitem");
    auto* vl = d.findChild<QDoubleSpinBox*>("edtvalor");
    auto* ok = d.findChild<QAbstractButton*>("btnok");
    if (!qt || !vl || !ok) return int(QDialog::Rejected);
    EXPECT_DOUBLE_EQ(qt->value(), 2) << "what the order has still to produce";
    vl->setFocus();
    vl->selectAll();
    const QString ponto = vl->locale().decimalPoint();
    QTest::keyClicks(vl, QString::fromStdString(core::formatDouble(unitario.toDouble(), ponto.toStdString()[0])));
    QTest::mouseClick(ok, Qt::LeftButton);
    return d.result();
  });
  acionar(*f, "actGerarEntradaProdutoAcabado");
  EXPECT_EQ(titulo, "Estoque") << falasDoMes();
  EXPECT_DOUBLE_EQ(valor("select qtestoque from produto where cdproduto=:p", pa).toDouble(), produtoAntes + 2)
      << falasDoMes();
  EXPECT_EQ(numero("select cast(qtproducao as integer) from ordproducao where cdordproducao=:o", op), 2);
  EXPECT_EQ(texto("select list(i.cdproduto || ':' || cast(i.qtitem as integer) || ':' || cast(i.vlunitario * 100 as "
                  "integer)) from itmovto i join movto m on m.cdempresa=i.cdempresa and m.cdmovto=i.cdmovto where "
                  "m.cdordproducao=:o and m.cdtpmovto=2",
                  op),
            std::to_string(mes->cdprodutoacabado) + ":2:" + std::to_string(unitario.raw() / 100));
  retrato(*f, "14-ordem-de-producao");
}

// 4. The CT-e for carrying the day's invoice: the company's RNTRC in the
// company form, the taker's line of business (made in its table form) in the
// customer form; the CT-e typed in its form with the day's customer as sender
// and recipient, the day's NF-e key, the product made this month, the freight
// and its ICMS (00, 12%), the day's terms and the cargo's weight (its measure
// made in its table form); its type and series made from the refusal of the
// first save. "Configurar" takes the CT-e version and schemas, "Enviar" has it
// authorised by the local CT-e authority, and "Gerar PDF" writes the DACTE,
// read by pdftotext and its bar code by zbarimg.
TEST_F(EstradaDoMes, Step4_TheCTeOfTheDaysInvoiceAuthorisedAndItsDacte) {
  const std::int64_t cliente = numero("select min(cdcliente) from cliente");
  const std::string chaveNota = texto("select first 1 nuchavenfe from saida where nudocfiscalicms='55' and nuchavenfe "
                                      "is not null order by cdsaida");
  ASSERT_EQ(chaveNota.size(), 44u);
  {
    auto e = formulario<masterdata::view::TfrmEmpresa>("actempresa");
    ASSERT_NE(e, nullptr);
    acionar(*e, "acteditar");
    ASSERT_EQ(e->qry().state(), State::Edit) << falasDoMes();
    ASSERT_EQ(digitar(e->qry(), {{"nurntrc", "12345678"}}), "");
    acionar(*e, "actsalvar");
    ASSERT_EQ(e->qry().state(), State::Browse) << falasDoMes();
  }
  {
    // The line of business the taker needs, made in its table form, and
    // typed on the day's customer in the customer form.
    const auto* fabrica = app::view::tableForm();
    ASSERT_NE(fabrica, nullptr);
    QWidget painel;
    std::unique_ptr<masterdata::view::TfrmTabela1> t(
        dynamic_cast<masterdata::view::TfrmTabela1*>((*fabrica)(&painel, "rmatividade")));
    ASSERT_NE(t, nullptr) << falasDoMes();
    db::Dataset& ds = t->grade().modelo().dados();
    ds.append();
    ASSERT_EQ(digitar(ds, {{"nmrmatividade", "COMERCIO"}}), "");
    t->grade().actgravar()->trigger();
    ASSERT_FALSE(ds.editing()) << falasDoMes();
    const std::string ramo = texto("select max(cdrmatividade) from rmatividade");
    auto c = formulario<masterdata::view::TfrmCliente>("actCliente");
    ASSERT_NE(c, nullptr);
    QLineEdit* codigo = c->edtcodigo();
    codigo->setFocus();
    codigo->setText(QString::number(cliente));
    QTest::keyClick(codigo, Qt::Key_Return);
    ASSERT_EQ(c->qry().field("cdcliente").asInt64(), cliente) << falasDoMes();
    acionar(*c, "acteditar");
    ASSERT_EQ(c->qry().state(), State::Edit) << falasDoMes();
    ASSERT_EQ(digitar(c->qry(), {{"cdrmatividade", ramo}}), "");
    acionar(*c, "actsalvar");
    ASSERT_EQ(c->qry().state(), State::Browse) << falasDoMes();
  }
  auto f = formulario<transport::view::TfrmCTE>("actcte");
  ASSERT_NE(f, nullptr);
  // The CT-e's type and its series are made from the CT-e form itself, when
  // its first save finds none ("Deseja cadastrar agora?").
  acionar(*f, "actnovo");
  db::Dataset& q = *f->consultas().qry;
  ASSERT_EQ(q.state(), State::Insert) << falasDoMes();
  EXPECT_EQ(digitar(q, {{"cdremetente", std::to_string(cliente)}, {"cddestinatario", std::to_string(cliente)},
                        {"cdproduto", std::to_string(mes->cdprodutoacabado)}}), "");
  db::Dataset& nfe = *f->consultas().cteinfdocnfe;
  nfe.append();
  EXPECT_EQ(digitar(nfe, {{"nuchavenfe", chaveNota}}), "");
  nfe.post();
  EXPECT_EQ(digitar(q, {{"vlfrete", "150"}, {"nusticms", "00"}, {"alicms", "12"},
                        {"cdcondpagto", std::to_string(numero("select min(cdcondpagto) from condpagto"))}}),
            "");
  // The first save: no CT-e type yet. The person makes it from the refusal:
  // its series of model 57 in the series' table form, then the type typed
  // in its window and saved, which puts it into the CT-e.
  std::string erro;
  mes->person.answer(core::ButtonYes);  // "Deseja cadastrar agora?"
  mes->roteiro.passos.push_back([&](QDialog& janela) {
    auto* t = janela.findChild<transport::view::Tfrmtpcte*>();
    if (!t) {
      erro = "no CT-e type form: " + janela.windowTitle().toStdString();
      return int(QDialog::Rejected);
    }
    const auto* fabrica = app::view::tableForm();
    QWidget painel;
    std::unique_ptr<masterdata::view::TfrmTabela1> tabela(
        dynamic_cast<masterdata::view::TfrmTabela1*>((*fabrica)(&painel, "serie")));
    if (!tabela) {
      erro = "no series form";
      return int(QDialog::Rejected);
    }
    db::Dataset& ds = tabela->grade().modelo().dados();
    ds.append();
    erro = digitar(ds, {{"nmserie", "CTE"}, {"nudocfiscalicms", "57"}, {"nuserie", "1"}, {"nusequencia", "0"}});
    if (!erro.empty()) return int(QDialog::Rejected);
    tabela->grade().actgravar()->trigger();
    if (ds.editing()) {
      erro = "the series was not saved: " + falasDoMes();
      return int(QDialog::Rejected);
    }
    erro = digitar(t->qry(), {{"nmtpcte", "CTE RODOVIARIO"},
                              {"cdserie", texto("select max(cdserie) from serie where nudocfiscalicms='57'")}});
    if (!erro.empty()) return int(QDialog::Rejected);
    acionar(*t, "actsalvar");
    return janela.result();
  });
  acionar(*f, "actsalvar");
  ASSERT_EQ(erro, "");
  EXPECT_EQ(mes->roteiro.vistos.size(), 1u);
  ASSERT_GT(q.field("cdtpcte").asInt64(), 0) << falasDoMes();
  // The cargo's measure: its kind made in its table form, the quantity
  // typed in the cargo grid.
  {
    const auto* fabrica = app::view::tableForm();
    QWidget painel;
    std::unique_ptr<masterdata::view::TfrmTabela1> t(
        dynamic_cast<masterdata::view::TfrmTabela1*>((*fabrica)(&painel, "ctetpmedida")));
    ASSERT_NE(t, nullptr) << falasDoMes();
    db::Dataset& ds = t->grade().modelo().dados();
    ds.append();
    ASSERT_EQ(digitar(ds, {{"nmctetpmedida", "PESO BRUTO"}}), "");
    t->grade().actgravar()->trigger();
    ASSERT_FALSE(ds.editing()) << falasDoMes();
  }
  db::Dataset& carga = *f->consultas().cteqtdcarga;
  carga.append();
  ASSERT_EQ(digitar(carga, {{"cdunidade", texto("select min(cdunidade) from unidade")},
                            {"cdctetpmedida", texto("select max(cdctetpmedida) from ctetpmedida")},
                            {"qtitem", "120"}}),
            "");
  carga.post();
  mes->person.clear();
  acionar(*f, "actsalvar");
  ASSERT_EQ(q.state(), State::Browse) << falasDoMes();
  mes->cdcte = q.field("cdcte").asInt64();
  // The CT-e settings in "Configuração" from the CT-e menu: the document's
  // version and the folder of its schemas.
  mes->roteiro.passos.push_back([&](QDialog& d) {
    auto& z = dynamic_cast<einvoice::view::Tfrmsetzazi&>(d);
    z.mostrarPagina("CTE");
    if (auto* v = z.controle<QComboBox>("cbxcdVERSAODFCTE")) {
      const int i = v->findData(QVariant(qlonglong{400}));
      if (i >= 0) v->setCurrentIndex(i);
    }
    if (auto* c = z.controle<QCheckBox>("ckbcteboexibirerroschema")) c->setChecked(true);
    z.controle<QLineEdit>("edtctedspathschemas")
        ->setText(QString::fromUtf8(ORVANE_TEST_SOURCE_DIR "/dfe/cte/schemas/PL_CTe_400_NT2025.001_v1.10"));
    z.actsalvar()->trigger();
    return z.result();
  });
  acionar(*f, "actconfigurar");
  // "Enviar": the local CT-e authority authorises it (the questions after
  // the send, e-mails and endorsement, answered "Não"); the DACTE is shown.
  mes->person.clear();
  const std::size_t previas = mes->previas.paginas.size();
  acionar(*f, "actenviar");
  ASSERT_EQ(q.field("nustdocumento").asString(), "00") << falasDoMes();
  const std::string chave = q.field("nuchavenfe").asString();
  ASSERT_EQ(chave.size(), 44u);
  EXPECT_EQ(chave.substr(20, 2), "57") << "the model in the key";
  EXPECT_EQ(mes->cte->authorisations(chave), 1);
  EXPECT_EQ(mes->previas.paginas.size(), previas + 1) << "the DACTE after the authorisation";
  const db::Params c{{"c", mes->cdcte}};
  EXPECT_EQ(texto("select list(nuchavenfe) from cteinfdocnfe where cdcte=:c", c), chaveNota);
  EXPECT_FALSE(texto("select nuprotocolo from cte where cdcte=:c", c).empty());

  // "Gerar PDF" into a folder chosen: the DACTE as a reader sees it (the
  // key in its groups of four, the protocol) and its bar code the key.
  const fs::path pdfs = mes->pasta / "dacte";
  fs::create_directories(pdfs);
  mes->person.answerPath(pdfs);
  acionar(*f, "actgerarpdf");
  std::vector<fs::path> escritos;
  for (const auto& e : fs::directory_iterator(pdfs))
    if (e.path().extension() == ".pdf") escritos.push_back(e.path());
  ASSERT_EQ(escritos.size(), 1u) << falasDoMes();
  std::string lido;
  ASSERT_EQ(testdfe::runCommand("pdftotext -layout '" + escritos[0].string() + "' -", &lido), 0);
  std::string agrupada;
  for (std::size_t i = 0; i < chave.size(); i += 4) agrupada += (i ? " " : "") + chave.substr(i, 4);
  EXPECT_NE(lido.find(agrupada), std::string::npos) << lido;
  EXPECT_NE(lido.find(texto("select nuprotocolo from cte where cdcte=:c", c)), std::string::npos) << lido;
  std::string barras;
  ASSERT_EQ(testdfe::runCommand("pdftoppm -r 200 -png -f 1 -l 1 '" + escritos[0].string() + "' '" +
                                    (pdfs / "pagina").string() + "'",
                                nullptr),
            0);
  for (const auto& e : fs::directory_iterator(pdfs))
    if (e.path().extension() == ".png")
      testdfe::runCommand("zbarimg --quiet --raw '" + e.path().string() + "'", &barras);
  EXPECT_NE(barras.find(chave), std::string::npos) << barras;
  retrato(*f, "15-cte");
}
// A row typed into a table's form of the main window (its "Gravar"); the
// first refusal, empty when the row was written.
std::string linhaPelaTabelaDoMes(const char* tabela, const std::vector<std::pair<const char*, std::string>>& valores) {
  const auto* fabrica = app::view::tableForm();
  if (!fabrica) return "no table form";
  QWidget painel;
  std::unique_ptr<masterdata::view::TfrmTabela1> t(
      dynamic_cast<masterdata::view::TfrmTabela1*>((*fabrica)(&painel, tabela)));
  if (!t) return std::string("no form for ") + tabela + ": " + falasDoMes();
  db::Dataset& ds = t->grade().modelo().dados();
  ds.append();
  const std::string recusa = digitar(ds, valores);
  if (!recusa.empty()) return recusa;
  t->grade().actgravar()->trigger();
  return ds.editing() ? std::string(tabela) + ": " + falasDoMes() : std::string();
}

// The MDF-e of the CT-e's trip: the carriers' status (in its table form),
// the driver in the carrier form and the truck in the vehicle form; the MDF-e
// series and type in their table forms; the local MDF-e authority's
// addresses in the installation's services file. The CT-e's "Gerar MDFE"
// makes the manifest of the CT-e; the person completes it in the MDF-e form
// (the truck and driver, the cargo in kilograms, the unit made while the
// company has none, the contractor, the freight's payment in one instalment,
// the insurer, policy and endorsement) and saves; "Configurar" takes the
// MDF-e schemas and "Enviar" has it authorised; "Gerar PDF" writes the
// DAMDFE, read by pdftotext and its bar code by zbarimg; "Encerrar" at
// arrival registers the closing event.
TEST_F(EstradaDoMes, Step4_TheMDFeOfTheTripAuthorisedClosedAndItsDamdfe) {
  ASSERT_GT(mes->cdcte, 0);
  // The driver in the carrier form, the company's truck in the vehicle form.
  std::int64_t motorista = 0, veiculo = 0;
  // The carriers' status, which the carrier form asks for, in its table form.
  ASSERT_EQ(linhaPelaTabelaDoMes("sttransportadora", {{"nmsttransportadora", "ATIVO"}}), "");
  {
    auto t = formulario<masterdata::view::TfrmTransportadora>("actTransportadora");
    ASSERT_NE(t, nullptr);
    acionar(*t, "actnovo");
    ASSERT_EQ(t->qry().state(), State::Insert) << falasDoMes();
    ASSERT_EQ(digitar(t->qry(), {{"tppessoa", "F"},
                                 {"nmtransportadora", "JOAO MOTORISTA"},
                                 {"rzsocial", "JOAO MOTORISTA"},
                                 {"nucpf", "111.444.777-35"},
                                 {"cduf", "35"},
                                 {"cdsttransportadora",
                                  texto("select max(cdsttransportadora) from sttransportadora")}}),
              "");
    acionar(*t, "actsalvar");
    ASSERT_EQ(t->qry().state(), State::Browse) << falasDoMes();
    motorista = t->qry().field("cdtransportadora").asInt64();
  }
  {
    auto v = formulario<masterdata::view::TfrmVeiculo>("actveiculo");
    ASSERT_NE(v, nullptr);
    acionar(*v, "actnovo");
    ASSERT_EQ(v->qry().state(), State::Insert) << falasDoMes();
    ASSERT_EQ(digitar(v->qry(), {{"nuplaca", "ABC1D23"},
                                 {"nurntrc", "12345678"},
                                 {"cdctetprodado", "03"},
                                 {"cdctetpcarroceria", "02"},
                                 {"cduf", "35"},
                                 {"cdtransportadora", std::to_string(motorista)},
                                 {"pstara", "8000"},
                                 {"pscapacidade", "25000"}}),
              "");
    acionar(*v, "actsalvar");
    ASSERT_EQ(v->qry().state(), State::Browse) << falasDoMes();
    veiculo = v->qry().field("cdveiculo").asInt64();
  }
  ASSERT_EQ(linhaPelaTabelaDoMes("serie", {{"nmserie", "MDFE"}, {"nudocfiscalicms", "58"}, {"nuserie", "1"},
                                           {"nusequencia", "0"}}),
            "");
  const std::string serieMdfe = texto("select max(cdserie) from serie where nudocfiscalicms='58'");
  ASSERT_EQ(linhaPelaTabelaDoMes("tpmdfe", {{"nmtpmdfe", "MDFE RODOVIARIO"}, {"cdserie", serieMdfe}}), "");
  // The local MDF-e authority; its addresses join the installation's
  // services file that "Configuração" names (the NF-e's, which the MDF-e
  // reads too).
  {
    const auto& certs = testdfe::testCertificates();
    testkit::AuthorityFiles files;
    files.serverCert = nettest::pki().serverCert;
    files.serverKey = nettest::pki().serverKey;
    files.clientCa = certs.caPem;
    files.signerCa = certs.caPem;
    files.schemaFolder = fs::path(ORVANE_TEST_SOURCE_DIR) / "dfe" / "mdfe" / "schemas" / "PL_MDFe_300_NT2025.001_v1.01";
    mes->mdfe = std::make_unique<testkit::MDFeAuthority>(files);
    std::ifstream in(mes->mdfe->writeServicesFile(mes->pasta / "mdfe"), std::ios::binary);
    std::ofstream(mes->servicos, std::ios::binary | std::ios::app) << "\n" << in.rdbuf();
  }
  auto c = formulario<transport::view::TfrmCTE>("actcte");
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(c->Abrir(mes->cdcte));
  mes->person.clear();
  acionar(*c, "actgerarmdfe");
  auto* m = transport::view::Tfrmmdfe::ativo();
  ASSERT_NE(m, nullptr) << falasDoMes();
  db::Dataset& q = *m->consultas().qry;
  mes->cdmdfe = q.field("cdmdfe").asInt64();
  ASSERT_GT(mes->cdmdfe, 0);
  EXPECT_EQ(m->consultas().mdfecte->recordCount(), 1) << "the CT-e carried";
  // What the person completes: the truck and its driver, the cargo's unit,
  // the contractor, the payment of the freight and the insurance.
  // The manifest's cargo goes by the kilogram: the unit made in its table
  // form while the company has none.
  if (numero("select count(*) from unidade where lower(nmunidade)='kg'") == 0) {
    ASSERT_EQ(linhaPelaTabelaDoMes("unidade", {{"nmunidade", "KG"}, {"dsunidade", "QUILOGRAMA"}, {"bomdfe", "S"}}),
              "");
  }
  acionar(*m, "acteditar");
  ASSERT_EQ(q.state(), State::Edit) << falasDoMes();
  ASSERT_EQ(digitar(q, {{"cdveiculo", std::to_string(veiculo)},
                        {"cdunidade", texto("select min(cdunidade) from unidade where lower(nmunidade)='kg'")},
                        {"cdcliente", texto("select min(cdcliente) from cliente")},
                        {"cdmdfetpindpag", "1"},
                        {"cdbanco", "1"},
                        {"nuagencia", "0372-8"},
                        {"vcontrato", "150"},
                        {"cdfornecedor", std::to_string(mes->cdfornecedor[0])},
                        {"napol", "AP-2026-1"}}),
            "");
  db::Dataset& mt = *m->consultas().mdfetransportadora;
  mt.append();
  ASSERT_EQ(digitar(mt, {{"cdtransportadora", std::to_string(motorista)}}), "");
  mt.post();
  db::Dataset& av = *m->consultas().mdfeaverbacao;
  av.append();
  ASSERT_EQ(digitar(av, {{"naver", "AV-0001"}}), "");
  av.post();
  db::Dataset& comp = *m->consultas().mdfecomp;
  comp.append();
  ASSERT_EQ(digitar(comp, {{"cdmdfetpcomp", "4"}, {"vcomp", "150"}}), "");
  comp.post();
  db::Dataset& prazo = *m->consultas().mdfeinfprazo;
  prazo.append();
  ASSERT_EQ(digitar(prazo, {{"nparcela", "1"},
                            {"dvenc", mes->sessao->serverTimestamp().addDays(30).iso().substr(0, 10)},
                            {"vparcela", "150"}}),
            "");
  prazo.post();
  acionar(*m, "actsalvar");
  ASSERT_EQ(q.state(), State::Browse) << falasDoMes();

  // "Configurar": the MDF-e's schemas; "Enviar" has it authorised.
  mes->roteiro.passos.push_back([&](QDialog& d) {
    auto& z = dynamic_cast<einvoice::view::Tfrmsetzazi&>(d);
    z.mostrarPagina("MDFE");
    if (auto* e = z.controle<QCheckBox>("ckbmdfeboexibirerroschema")) e->setChecked(true);
    z.controle<QLineEdit>("edtmdfedspathschemas")
        ->setText(QString::fromUtf8(ORVANE_TEST_SOURCE_DIR "/dfe/mdfe/schemas/PL_MDFe_300_NT2025.001_v1.01"));
    z.actsalvar()->trigger();
    return z.result();
  });
  acionar(*m, "actconfigurar");
  mes->person.clear();
  const std::size_t previas = mes->previas.paginas.size();
  acionar(*m, "actenviar");
  const db::Params md{{"m", mes->cdmdfe}};
  ASSERT_EQ(numero("select cdstmdfe from mdfe where cdmdfe=:m", md), 2) << falasDoMes();  // "Autorizado"
  const std::string chave = texto("select nuchavenfe from mdfe where cdmdfe=:m", md);
  ASSERT_EQ(chave.size(), 44u);
  EXPECT_EQ(chave.substr(20, 2), "58") << "the model in the key";
  EXPECT_EQ(mes->mdfe->authorisations(chave), 1);
  EXPECT_EQ(mes->previas.paginas.size(), previas + 1) << "the DAMDFE after the authorisation";

  // "Gerar PDF": the DAMDFE as a reader sees it and its bar code the key.
  const fs::path pdfs = mes->pasta / "damdfe";
  fs::create_directories(pdfs);
  mes->person.answerPath(pdfs);
  ASSERT_TRUE(m->Abrir(mes->cdmdfe));
  acionar(*m, "actgerarpdf");
  std::vector<fs::path> escritos;
  for (const auto& e : fs::directory_iterator(pdfs))
    if (e.path().extension() == ".pdf") escritos.push_back(e.path());
  ASSERT_EQ(escritos.size(), 1u) << falasDoMes();
  std::string lido;
  ASSERT_EQ(testdfe::runCommand("pdftotext -layout '" + escritos[0].string() + "' -", &lido), 0);
  std::string agrupada;
  for (std::size_t i = 0; i < chave.size(); i += 4) agrupada += (i ? " " : "") + chave.substr(i, 4);
  EXPECT_NE(lido.find(agrupada), std::string::npos) << lido;
  // The truck by its plate, the driver, and the CT-e carried under its key.
  EXPECT_NE(lido.find("ABC-1D23 / SP"), std::string::npos) << lido;
  EXPECT_NE(lido.find("JOAO MOTORISTA"), std::string::npos) << lido;
  const std::string cte = texto("select nuchavenfe from cte where cdcte=:c", {{"c", mes->cdcte}});
  std::string cteAgrupada;
  for (std::size_t i = 0; i < cte.size(); i += 4) cteAgrupada += (i ? " " : "") + cte.substr(i, 4);
  EXPECT_NE(lido.find(cteAgrupada), std::string::npos) << lido;
  std::string barras;
  ASSERT_EQ(testdfe::runCommand("pdftoppm -r 200 -png -f 1 -l 1 '" + escritos[0].string() + "' '" +
                                    (pdfs / "pagina").string() + "'",
                                nullptr),
            0);
  for (const auto& e : fs::directory_iterator(pdfs))
    if (e.path().extension() == ".png")
      testdfe::runCommand("zbarimg --quiet --raw '" + e.path().string() + "'", &barras);
  EXPECT_NE(barras.find(chave), std::string::npos) << barras;

  // At arrival, "Encerrar": the closing event registered and the manifest
  // "Encerrado".
  mes->person.clear();
  mes->person.answer(core::ButtonOk);   // "Está no ambiente de homologação."
  mes->person.answer(core::ButtonYes);  // "Tem certeza que deseja encerrar o MDFE ...?"
  acionar(*m, "actencerrar");
  EXPECT_EQ(numero("select cdstmdfe from mdfe where cdmdfe=:m", md), 4) << falasDoMes();
  EXPECT_EQ(mes->mdfe->eventsOf(chave), (std::vector<std::string>{"110112/1"}));
  if (!mes->mdfe->failures().empty()) ADD_FAILURE() << "the MDF-e authority: " << mes->mdfe->failures().front();
  retrato(*m, "16-mdfe");
}

// The CT-e authority's answer lost after it authorised: a copy of the
// month's CT-e ("Copiar") sent while the authority holds back its answer
// (the send times out and the CT-e waits in situation 99); the next "Enviar"
// asks the authority for the key first and records the authorisation it
// holds, the document never sent twice.
TEST_F(EstradaDoMes, Fault_TheCTeAnswerLostAfterItWasAuthorised) {
  ASSERT_GT(mes->cdcte, 0);
  auto f = formulario<transport::view::TfrmCTE>("actcte");
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(f->Abrir(mes->cdcte));
  mes->person.answer(core::ButtonYes);  // "Tem certeza que deseja copiar o CTE ...?"
  acionar(*f, "actcopiar");
  db::Dataset& q = *f->consultas().qry;
  const std::int64_t copia = q.field("cdcte").asInt64();
  ASSERT_NE(copia, mes->cdcte) << falasDoMes();
  ASSERT_EQ(q.field("nustdocumento").asString(), "98") << falasDoMes();
  const auto enviados = [&](const std::string& raiz) {
    int n = 0;
    for (const auto& r : mes->cte->requests())
      if (r.root == raiz) ++n;
    return n;
  };
  const int antes = enviados("CTe");
  mes->cte->fault("CTe", testkit::Fault::Hang);
  mes->person.clear();
  acionar(*f, "actenviar");
  const db::Params c{{"c", copia}};
  EXPECT_EQ(texto("select nustdocumento from cte where cdcte=:c", c), "99") << falasDoMes();
  const std::string assinado = texto("select dsxml from cte where cdcte=:c", c);
  ASSERT_NE(assinado.find("Id=\"CTe"), std::string::npos) << falasDoMes();
  const std::string chave = assinado.substr(assinado.find("Id=\"CTe") + 7, 44);
  EXPECT_EQ(mes->cte->authorisations(chave), 1) << "the authority authorised it before the answer was lost";

  mes->person.clear();
  ASSERT_TRUE(f->Abrir(copia));
  acionar(*f, "actenviar");
  EXPECT_EQ(texto("select nustdocumento from cte where cdcte=:c", c), "00") << falasDoMes();
  EXPECT_EQ(texto("select nuchavenfe from cte where cdcte=:c", c), chave);
  EXPECT_EQ(texto("select nuprotocolo from cte where cdcte=:c", c), mes->cte->protocolOf(chave));
  EXPECT_EQ(enviados("CTe"), antes + 1) << "sent once";
  EXPECT_EQ(mes->cte->authorisations(chave), 1);
}
// 5. The service order and its NFS-e. The main window as far as the order's
// "Gerar Nota" needs it: each entry runs by making its form through the
// main window's registration inside it.
class JanelaDoMes : public QWidget, public app::JanelaPrincipal {
 public:
  bool acaoDisponivel(std::string_view) const override { return true; }
  bool executarAcao(std::string_view acao) override {
    const auto* r = app::view::moduleForm(acao);
    QWidget* f = r ? r->criar(this) : nullptr;
    if (!f) return false;
    f->show();
    atual = f->objectName().toLower().toStdString();
    return true;
  }
  std::string formularioAtual() const override { return atual; }
  std::string atual;
};

// A service order for `cliente` of one unit of the month's service at
// 250.00 typed in the order form and saved, its "Gerar Nota" answered with
// the service invoice type and "OK": the order's and its invoice's codes
// (0 when not made), the types the dialog offered and its item quantities.
struct OrdemFaturada {
  std::int64_t cdordserv = 0, cdsaida = 0;
  std::string tipos, linhas;
};
OrdemFaturada ordemDeServicoFaturada(std::int64_t cliente, const char* observacao) {
  OrdemFaturada r;
  auto o = formulario<services::view::TfrmOrdServ>("actordserv");
  if (!o) return r;
  acionar(*o, "actnovo");
  if (o->qry().state() != State::Insert) return r;
  EXPECT_EQ(digitar(o->qry(), {{"cdcliente", std::to_string(cliente)},
                               {"cdcondpagto", std::to_string(numero("select min(cdcondpagto) from condpagto"))},
                               {"dsobservacao", observacao}}),
            "");
  db::Query& it = o->qryitordserv();
  it.append();
  EXPECT_EQ(digitar(it, {{"cddigitado", std::to_string(mes->cdservico)}, {"qtitem", "1"}, {"vlunitario", "250"}}), "");
  it.post();
  acionar(*o, "actsalvar");
  if (o->qry().state() != State::Browse) return r;
  r.cdordserv = o->qry().field("cdordserv").asInt64();
  mes->roteiro.passos.push_back([&r](QDialog& d) {
    auto& g = dynamic_cast<invoicing::view::TfrmdlgGerarSaida&>(d);
    for (int i = 0; i < g.cbxcdtpsaida()->count(); ++i) r.tipos += g.cbxcdtpsaida()->itemText(i).toStdString() + ";";
    db::Dataset& m = g.regras().mtb();
    for (m.first(); !m.eof(); m.next()) r.linhas += core::formatDouble(m.field("qtitem").asDouble(), '.') + ";";
    // The service invoice type picked in its list, as the person does.
    const int i = g.cbxcdtpsaida()->findData(QVariant(qlonglong{mes->cdtpsaidaservico}));
    EXPECT_GE(i, 0) << r.tipos;
    g.cbxcdtpsaida()->setCurrentIndex(i);
    emit g.cbxcdtpsaida()->activated(i);
    QTest::mouseClick(g.findChild<QPushButton*>("btnOk"), Qt::LeftButton);
    return g.result();
  });
  acionar(*o, "actgerarnota");
  r.cdsaida = numero("select max(i.cdsaida) from itsaida i join itordserv o on o.cdempresa=i.cdempresa and "
                     "o.cditordserv=i.cditordserv where o.cdordserv=:o",
                     {{"o", r.cdordserv}});
  return r;
}

// The stage, the order type and the service in their forms; the order for
// the day's customer with one hour of the service at 250.00 typed in the
// order form and saved; "Gerar Nota" offers the service invoice type (its
// series of model 98 and the national taxation code made in their table
// forms, the type typed in its form), "OK" builds the invoice in the invoice
// form, which saves it.
TEST_F(EstradaDoMes, Step5_AServiceOrderFinishedAndInvoiced) {
  const std::int64_t cliente = numero("select min(cdcliente) from cliente");
  {
    auto e = formulario<masterdata::view::TfrmEmpresa>("actempresa");
    ASSERT_NE(e, nullptr);
    acionar(*e, "acteditar");
    ASSERT_EQ(e->qry().state(), State::Edit) << falasDoMes();
    ASSERT_EQ(digitar(e->qry(), {{"nuinscmunicipal", "12345"}}), "");
    acionar(*e, "actsalvar");
    ASSERT_EQ(e->qry().state(), State::Browse) << falasDoMes();
  }
  std::int64_t etapa = 0;
  {
    auto t = formulario<services::view::TfrmEtapa>("actetapa");
    ASSERT_NE(t, nullptr);
    acionar(*t, "actnovo");
    ASSERT_EQ(t->qry().state(), State::Insert) << falasDoMes();
    ASSERT_EQ(digitar(t->qry(), {{"nmetapa", "EXECUCAO"}, {"nunivel", "01"}}), "");
    acionar(*t, "actsalvar");
    ASSERT_EQ(t->qry().state(), State::Browse) << falasDoMes();
    etapa = t->qry().field("cdetapa").asInt64();
  }
  {
    auto t = formulario<services::view::Tfrmtpordserv>("acttpordserv");
    ASSERT_NE(t, nullptr);
    acionar(*t, "actnovo");
    ASSERT_EQ(t->qry().state(), State::Insert) << falasDoMes();
    ASSERT_EQ(digitar(t->qry(), {{"nmtpordserv", "SUPORTE A SISTEMAS"},
                                 {"cdetapa", std::to_string(etapa)},
                                 {"boativar", "S"},
                                 {"boproduto", "S"},
                                 {"bopessoa", "S"},
                                 {"tpforncliente", "C"}}),
              "");
    acionar(*t, "actsalvar");
    ASSERT_EQ(t->qry().state(), State::Browse) << falasDoMes();
  }
  {
    auto f = formulario<stock::view::TfrmProduto>("actProduto");
    ASSERT_NE(f, nullptr);
    acionar(*f, "actnovo");
    ASSERT_EQ(f->qry().state(), State::Insert) << falasDoMes();
    ASSERT_EQ(digitar(f->qry(), {{"nmproduto", "ANALISE DE SISTEMAS"},
                                 {"cdalternativo", "SV-01"},
                                 {"cdtpproduto", "1"},
                                 {"nunivel", texto("select min(nunivel) from grupo where boproduto='S'")},
                                 {"cdunidade", "1"},
                                 {"cdorigem", "0"},
                                 {"cdtpitem", "09"},
                                 {"cdlistaservico", "101"},
                                 {"nuclfiscal", "00000000"},
                                 {"vlvenda", "250"},
                                 {"bosaida", "S"}}),
              "");
    acionar(*f, "actsalvar");
    ASSERT_EQ(f->qry().state(), State::Browse) << falasDoMes();
    mes->cdservico = f->qry().field("cdproduto").asInt64();
  }
  ASSERT_EQ(linhaPelaTabelaDoMes("serie", {{"nmserie", "NFSE"}, {"nudocfiscalicms", "98"}, {"nuserie", "1"},
                                           {"nusequencia", "0"}}),
            "");
  // The national taxation code 10101 ships with a new database.
  {
    auto t = formulario<invoicing::view::Tfrmtpsaida>("acttpsaida");
    ASSERT_NE(t, nullptr);
    acionar(*t, "actnovo");
    ASSERT_EQ(t->qry().state(), State::Insert) << falasDoMes();
    ASSERT_EQ(digitar(t->qry(), {{"nmtpsaida", "PRESTACAO DE SERVICO"},
                                 {"nmreduzido", "SERVICO"},
                                 {"tpentsai", "S"},
                                 {"tpforncliente", "C"},
                                 {"cdcfopduf", "5933"},
                                 {"cdcfopfuf", "6933"},
                                 {"dsnaturezaoperacao", "PRESTACAO DE SERVICO"},
                                 {"cdserie", texto("select max(cdserie) from serie where nudocfiscalicms='98'")},
                                 {"boduplicata", "S"},
                                 {"boordserv", "S"},
                                 {"boiss", "S"},
                                 {"aliss", "2"},
                                 {"cdnbs", "115011000"},
                                 {"cdnfsetribnac", "10101"},
                                 {"cdlistaservico", "101"}}),
              "");
    acionar(*t, "actsalvar");
    ASSERT_EQ(t->qry().state(), State::Browse) << falasDoMes();
    mes->cdtpsaidaservico = t->qry().field("cdtpsaida").asInt64();
  }

  mes->janela = std::make_unique<JanelaDoMes>();
  mes->janela->show();
  const OrdemFaturada of = ordemDeServicoFaturada(cliente, "SUPORTE DO MES");
  mes->cdordserv = of.cdordserv;
  ASSERT_GT(mes->cdordserv, 0) << falasDoMes();
  EXPECT_EQ(valor("select vltotal from ordserv where cdordserv=:o", {{"o", mes->cdordserv}}), Currency::fromUnits(250));
  EXPECT_EQ(mes->roteiro.vistos.size(), 1u) << falasDoMes();
  EXPECT_NE(of.tipos.find("PRESTACAO DE SERVICO;"), std::string::npos) << of.tipos;
  EXPECT_EQ(of.linhas, "1;") << "the order's one item";
  mes->cdsaidaservico = of.cdsaida;
  ASSERT_GT(mes->cdsaidaservico, 0) << falasDoMes();
  const db::Params s{{"s", mes->cdsaidaservico}};
  EXPECT_EQ(texto("select nudocfiscalicms || '|' || cdcliente from saida where cdsaida=:s", s),
            "98|" + std::to_string(cliente));
  EXPECT_EQ(valor("select vltotal from saida where cdsaida=:s", s), Currency::fromUnits(250));
  EXPECT_EQ(valor("select sum(vlduplicata) from duplicata where cdsaida=:s", s), Currency::fromUnits(250))
      << "the receivables of the service";
}

// The NFS-e of the service invoice by the national standard: the local
// national interface (which checks each DPS against the schema and its
// signature) and the machine's NFS-e services file sending there (the
// installation's own file, as the CT-e's); the NFS-e settings typed in
// "Configuração" of the invoice form's NFSE menu; "Enviar" has it
// authorised, "Gerar PDF" writes the DANFSe, read by pdftotext, its QR code
// by zbarimg.
TEST_F(EstradaDoMes, Step5_TheServiceInvoicesNationalNFSeAndItsDanfse) {
  ASSERT_GT(mes->cdsaidaservico, 0);
  mes->nfse = std::make_unique<testkit::NationalInterface>(testkit::NationalInterfaceConfig{
      fs::path(ORVANE_NFSE_SCHEMAS_DIR) / "PadraoNacional" / "1.01", testdfe::testCertificates().caPem});
  std::ofstream(platform::os::executableDir() / "ZAZiNFSeXServicos.ini", std::ios::binary)
      << "[PadraoNacional]\r\nVersao=1.01\r\nHomRecepcionar=" << mes->nfse->url("/SefinNacional") << "\r\n"
      << "HomLinkURL=https://www.nfse.gov.br/ConsultaPublica/?tpc=1&chave=%ChaveAcesso%\r\n"
      << "[3550308]\r\nNome=Sao Paulo\r\nUF=SP\r\nProvedor=PadraoNacional\r\nVersao=1.01\r\n";
  const fs::path salvar = mes->pasta / "nfse";
  fs::create_directories(salvar / "pdf");
  auto f = formulario<invoicing::view::Tfrmsaida>("actsaida");
  ASSERT_NE(f, nullptr);
  mes->roteiro.passos.push_back([&](QDialog& d) {
    auto& z = dynamic_cast<einvoice::view::Tfrmsetzazi&>(d);
    z.mostrarPagina("NFSE");
    z.controle<QLineEdit>("edtnfsenmprefeitura")->setText("Prefeitura de São Paulo");
    z.controle<QLineEdit>("edtnfsepathsalvar")->setText(QString::fromStdString(salvar.string()));
    z.controle<QCheckBox>("ckbnfseboarquivosalvar")->setChecked(true);
    z.controle<QLineEdit>("edtnfsepathschemas")->setText(QString::fromUtf8(ORVANE_NFSE_SCHEMAS_DIR));
    z.controle<QCheckBox>("ckbnfsebomontarpathschema")->setChecked(true);
    z.controle<QLineEdit>("edtnfsepathpdf")->setText(QString::fromStdString((salvar / "pdf").string()));
    z.controle<QLineEdit>("edtnfsepatharquivodanfse")
        ->setText(QString::fromUtf8(ORVANE_TEST_SOURCE_DIR "/printforms/nfse/modelos/DANFSEPadrao.fr3"));
    if (auto* c = z.controle<QComboBox>("cbxcdformaemissaonfenfse")) {
      const int i = c->findData(QVariant(qlonglong{1}));
      if (i >= 0) c->setCurrentIndex(i);
    }
    z.actsalvar()->trigger();
    return z.result();
  });
  acionar(*f, "actnfseconfigurar");
  EXPECT_EQ(mes->roteiro.vistos.size(), 1u) << "the settings dialog";
  ASSERT_TRUE(f->Abrir(static_cast<std::int32_t>(mes->cdsaidaservico))) << falasDoMes();
  mes->person.clear();
  acionar(*f, "actnfseGerarEnviarSincrono");
  ASSERT_EQ(mes->nfse->notas().size(), 1u) << falasDoMes() << ::testing::PrintToString(mes->nfse->recusas());
  const testkit::NationalInterface::Nota nota = mes->nfse->notas().begin()->second;
  const db::Params s{{"s", mes->cdsaidaservico}};
  EXPECT_EQ(texto("select nustdocumento from saida where cdsaida=:s", s), "00") << falasDoMes();
  EXPECT_EQ(texto("select nuchavenfse from saida where cdsaida=:s", s), nota.chave);
  // The DPS as the interface took it: the provider's CNPJ, the service's
  // national code and its value.
  EXPECT_NE(nota.nfse.find("12345678000195"), std::string::npos);
  EXPECT_NE(nota.nfse.find("<cTribNac>010101</cTribNac>"), std::string::npos) << nota.nfse;
  EXPECT_NE(nota.nfse.find("<vServ>250.00</vServ>"), std::string::npos) << nota.nfse;

  mes->person.clear();
  // "Gerar PDF" asks for the folder: the DANFSe goes into the one chosen.
  mes->person.answerPath(salvar / "pdf");
  acionar(*f, "actnfsegerarpdf");
  fs::path pdf;
  for (const auto& m : mes->person.messages())
    if (m.text.rfind("PDF gerado em ", 0) == 0) pdf = m.text.substr(14);
  ASSERT_TRUE(fs::exists(pdf)) << falasDoMes();
  EXPECT_EQ(pdf.parent_path(), salvar / "pdf");
  std::string lido;
  ASSERT_EQ(testdfe::runCommand("pdftotext -layout '" + pdf.string() + "' -", &lido), 0);
  std::string corrido;
  for (char c : lido)
    if (c != ' ' && c != '\n' && c != '.') corrido += c;
  EXPECT_NE(corrido.find(nota.chave), std::string::npos) << lido;
  EXPECT_NE(lido.find("ANALISE DE SISTEMAS"), std::string::npos) << lido;
  const fs::path pasta = pdf.parent_path() / "danfse";
  fs::create_directories(pasta);
  ASSERT_EQ(testdfe::runCommand("pdftoppm -r 200 -png -f 1 -l 1 '" + pdf.string() + "' '" + (pasta / "pagina").string() +
                                    "'",
                                nullptr),
            0);
  std::string qr;
  for (const auto& e : fs::directory_iterator(pasta))
    if (e.path().extension() == ".png") testdfe::runCommand("zbarimg --quiet --raw '" + e.path().string() + "'", &qr);
  EXPECT_NE(qr.find("chave=" + nota.chave), std::string::npos) << qr;
  retrato(*f, "17-nfse");
}
// A billing type of orders that invoices as `cdtpsaida`, typed in its form.
void tipoDeFaturamento(const char* nome, std::int64_t cdtpsaida) {
  auto t = formulario<services::view::Tfrmtpfaturamento>("acttpfaturamento");
  ASSERT_NE(t, nullptr);
  acionar(*t, "actnovo");
  ASSERT_EQ(t->qry().state(), State::Insert) << falasDoMes();
  ASSERT_EQ(digitar(t->qry(), {{"nmtpfaturamento", nome}, {"cdtpsaida", std::to_string(cdtpsaida)}, {"bopedido", "S"}}),
            "");
  acionar(*t, "actsalvar");
  ASSERT_EQ(t->qry().state(), State::Browse) << falasDoMes();
}

// A run of the latest billing type, due `vencimento`, saved in the billing
// form ("Faturamento"), which stays open on it.
std::unique_ptr<services::view::TfrmFaturamento> faturamentoNovo(const std::string& vencimento) {
  auto f = formulario<services::view::TfrmFaturamento>("actFaturamento");
  EXPECT_NE(f, nullptr);
  if (!f) return f;
  acionar(*f, "actnovo");
  EXPECT_EQ(f->qry().state(), State::Insert) << falasDoMes();
  EXPECT_EQ(digitar(f->qry(), {{"cdtpfaturamento", texto("select max(cdtpfaturamento) from tpfaturamento")},
                               {"dtvencimento", vencimento}}),
            "");
  acionar(*f, "actsalvar");
  EXPECT_EQ(f->qry().state(), State::Browse) << falasDoMes();
  return f;
}

// The run's "Gerar Produto/Mensalidade": in its dialog the product found by
// name in the product search and the contract chosen in its list.
void gerarMensalidade(services::view::TfrmFaturamento& f, std::int64_t cdproduto, std::int64_t contrato) {
  const std::string nome = texto("select nmproduto from produto where cdproduto=:p", {{"p", cdproduto}});
  mes->roteiro.vistos.clear();
  mes->roteiro.passos.push_back([&](QDialog& d) {
    auto& g = dynamic_cast<services::view::Tfrmfaturamentodlggerarprodutomensalidade&>(d);
    // "Adicionar" on the product page: the product search finds it by name.
    mes->roteiro.passos.push_back([&](QDialog& b) {
      auto& l = dynamic_cast<ui::view::TfrmLocalizarProduto&>(b);
      l.edit(ui::view::TfrmLocalizarProduto::Texto::nmproduto)->setText(QString::fromStdString(nome));
      l.disparar(ui::view::TfrmLocalizarProduto::Texto::nmproduto);
      QTest::mouseClick(l.btnOk(), Qt::LeftButton);
      return l.result();
    });
    g.findChild<QAction*>("actadicionarproduto")->trigger();
    // "Adicionar" on the contract page: the contract chosen in its list.
    mes->roteiro.passos.push_back([&](QDialog& b) {
      auto& t = dynamic_cast<ui::view::TfrmdlgTipo&>(b);
      const int i = t.cbxcdtppedido()->findData(QVariant(qlonglong{contrato}));
      EXPECT_GE(i, 0);
      t.cbxcdtppedido()->setCurrentIndex(i);
      QTest::mouseClick(t.btnok(), Qt::LeftButton);
      return t.result();
    });
    g.findChild<QAction*>("actadicionarcontrato")->trigger();
    EXPECT_EQ(g.lista("produto")->topLevelItemCount(), 1);
    EXPECT_EQ(g.lista("contrato")->topLevelItemCount(), 1);
    QTest::mouseClick(g.findChild<QPushButton*>("btnok"), Qt::LeftButton);
    return g.result();
  });
  acionar(f, "actgerarprodutomensalidade");
  ASSERT_EQ(mes->roteiro.vistos.size(), 3u) << "the dialog, the product search and the contract choice";
  EXPECT_EQ(mes->roteiro.vistos.front(), "Gerar Produto Mensalidade");
}

// The contract's monthly billing: the contract type and the day's customer's
// maintenance contract typed in their forms, the contract chosen on the
// customer in the customer form; a billing type of orders that invoices as
// the service invoice type and a run of the month in the billing form
// ("Faturamento"), its "Gerar Produto/Mensalidade" choosing the monthly
// service and the contract (the product search and the contract choice in
// its dialog), and "&Gerar notas fiscais". What the run made, worked out by
// hand: one order of the contract's customer for one unit at the service's
// price, 250.00, the run's status "PEDIDOS GERADOS" then "FATURADO", one
// invoice of that order for 250.00 with its one item, and its receivable of
// 250.00 due on the run's due date with the slip setting's "nosso número".
TEST_F(EstradaDoMes, Step5_TheContractsRecurringBillingOfTheMonth) {
  ASSERT_GT(mes->cdservico, 0);
  ASSERT_GT(mes->cdtpsaidaservico, 0);
  const std::int64_t cliente = numero("select min(cdcliente) from cliente");
  {
    auto t = formulario<services::view::Tfrmtpcontrato>("acttpcontrato");
    ASSERT_NE(t, nullptr);
    acionar(*t, "actnovo");
    ASSERT_EQ(t->qry().state(), State::Insert) << falasDoMes();
    ASSERT_EQ(digitar(t->qry(), {{"nmtpcontrato", "MANUTENCAO MENSAL"}, {"bocliente", "S"}}), "");
    acionar(*t, "actsalvar");
    ASSERT_EQ(t->qry().state(), State::Browse) << falasDoMes();
  }
  std::int64_t contrato = 0;
  const std::string inicio = mes->sessao->serverTimestamp().iso().substr(0, 8) + "01";
  {
    auto c = formulario<services::view::TfrmContrato>("actcontrato");
    ASSERT_NE(c, nullptr);
    acionar(*c, "actnovo");
    ASSERT_EQ(c->qry().state(), State::Insert) << falasDoMes();
    ASSERT_EQ(digitar(c->qry(), {{"nmcontrato", "SUPORTE MENSAL DO SISTEMA"},
                                 {"cdcliente", std::to_string(cliente)},
                                 {"dtinicio", inicio}}),
              "");
    acionar(*c, "actsalvar");
    ASSERT_EQ(c->qry().state(), State::Browse) << falasDoMes();
    contrato = c->qry().field("cdcontrato").asInt64();
  }
  ASSERT_GT(contrato, 0);
  {
    auto c = formulario<masterdata::view::TfrmCliente>("actCliente");
    ASSERT_NE(c, nullptr);
    QLineEdit* codigo = c->edtcodigo();
    codigo->setFocus();
    codigo->setText(QString::number(cliente));
    QTest::keyClick(codigo, Qt::Key_Return);
    ASSERT_EQ(c->qry().field("cdcliente").asInt64(), cliente) << falasDoMes();
    acionar(*c, "acteditar");
    ASSERT_EQ(c->qry().state(), State::Edit) << falasDoMes();
    // A contract's customer is a member since a date, the contract's start.
    ASSERT_EQ(digitar(c->qry(), {{"cdcontrato", std::to_string(contrato)}, {"dtcadastrosocio", inicio}}), "");
    acionar(*c, "actsalvar");
    ASSERT_EQ(c->qry().state(), State::Browse) << falasDoMes();
  }
  ASSERT_NO_FATAL_FAILURE(tipoDeFaturamento("MENSALIDADE DE CONTRATO", mes->cdtpsaidaservico));
  const std::string vencimento = mes->sessao->serverTimestamp().addDays(10).iso().substr(0, 10);
  std::unique_ptr<services::view::TfrmFaturamento> f;
  ASSERT_NO_FATAL_FAILURE(f = faturamentoNovo(vencimento));
  // The company's only slip setting, the day's, comes with the new run.
  const std::int64_t boleto = numero("select min(cdsetboleto) from setboleto");
  EXPECT_EQ(f->qry().field("cdsetboleto").asInt64(), boleto);
  const std::int64_t run = f->qry().field("cdfaturamento").asInt64();
  const db::Params r{{"f", run}};
  EXPECT_EQ(numero("select cdstfaturamento from faturamento where cdfaturamento=:f", r), 1);

  ASSERT_NO_FATAL_FAILURE(gerarMensalidade(*f, mes->cdservico, contrato));
  EXPECT_EQ(texto("select list(p.cdcliente || ':' || i.cdproduto || ':' || cast(i.qtitem as integer) || ':' || "
                  "cast(p.vltotal as numeric(18,2))) from pedido p join itpedido i on i.cdempresa=p.cdempresa and "
                  "i.cdpedido=p.cdpedido where p.cdfaturamento=:f",
                  r),
            std::to_string(cliente) + ":" + std::to_string(mes->cdservico) + ":1:250.00")
      << falasDoMes();
  EXPECT_EQ(numero("select cdstfaturamento from faturamento where cdfaturamento=:f", r), 2)
      << "the run's orders are in";

  mes->person.clear();
  mes->person.answer(core::ButtonYes);  // "Você deseja gerar as notas fiscais para os pedidos?"
  acionar(*f, "actGerarNotaFiscal");
  EXPECT_NE(falasDoMes().find("Notas fiscais geradas com sucesso."), std::string::npos) << falasDoMes();
  EXPECT_EQ(numero("select cdstfaturamento from faturamento where cdfaturamento=:f", r), 4);
  EXPECT_EQ(texto("select list(cdcliente || ':' || cdtpsaida || ':' || cast(vltotal as numeric(18,2))) from saida "
                  "where cdfaturamento=:f",
                  r),
            std::to_string(cliente) + ":" + std::to_string(mes->cdtpsaidaservico) + ":250.00");
  EXPECT_EQ(texto("select list(i.cdproduto || ':' || cast(i.vltotal as numeric(18,2))) from itsaida i join saida s on "
                  "s.cdempresa=i.cdempresa and s.cdsaida=i.cdsaida where s.cdfaturamento=:f",
                  r),
            std::to_string(mes->cdservico) + ":250.00");
  EXPECT_EQ(texto("select list(d.cdcliente || ':' || cast(d.vlduplicata as numeric(18,2)) || ':' || d.dtvencimento "
                  "|| ':' || d.cdsetboleto) from duplicata d join saida s on s.cdempresa=d.cdempresa and "
                  "s.cdsaida=d.cdsaida where s.cdfaturamento=:f",
                  r),
            std::to_string(cliente) + ":250.00:" + vencimento + ":" + std::to_string(boleto));
  EXPECT_NE(texto("select coalesce(max(d.nunossonumero), '') from duplicata d join saida s on "
                  "s.cdempresa=d.cdempresa and s.cdsaida=d.cdsaida where s.cdfaturamento=:f",
                  r),
            "")
      << "the slip's number";
  EXPECT_EQ(f->qrysaida().recordCount(), 1);
  EXPECT_EQ(f->qryduplicata().recordCount(), 1);
  retrato(*f, "18-faturamento");
}
// Goods billed by a run leave stock by the invoice's own rules, and come back
// when its invoices are deleted: a second billing type that invoices as the
// day's NF-e type, a run of it whose "Gerar Produto/Mensalidade" bills the
// contract's customer one unit of the month's finished product, and "&Gerar
// notas fiscais". Worked out from what the product held before: one unit
// less in stock, dated the day; "Excluir Nota Fiscal", confirmed, deletes the
// run's one unsent NF-e, says so, and the unit is back.
TEST_F(EstradaDoMes, Step5_GoodsBilledByARunLeaveStockUntilItsInvoicesAreDeleted) {
  ASSERT_GT(mes->cdprodutoacabado, 0);
  const std::int64_t contrato = numero("select max(cdcontrato) from contrato");
  ASSERT_GT(contrato, 0);
  const std::int64_t tipoNFe = numero(
      "select first 1 t.cdtpsaida from tpsaida t join serie s on s.cdempresa=t.cdempresa and s.cdserie=t.cdserie "
      "where s.nudocfiscalicms='55' and t.tpentsai='S' and t.cdcfopduf is not null order by t.cdtpsaida");
  ASSERT_GT(tipoNFe, 0);
  const db::Params p{{"p", mes->cdprodutoacabado}};
  const auto estoque = [&] { return valor("select qtestoque from produto where cdproduto=:p", p); };
  const core::Currency antes = estoque();
  ASSERT_NO_FATAL_FAILURE(tipoDeFaturamento("VENDA DO CONTRATO", tipoNFe));
  std::unique_ptr<services::view::TfrmFaturamento> f;
  ASSERT_NO_FATAL_FAILURE(f = faturamentoNovo(mes->sessao->serverTimestamp().addDays(10).iso().substr(0, 10)));
  const db::Params r{{"f", f->qry().field("cdfaturamento").asInt64()}};
  ASSERT_NO_FATAL_FAILURE(gerarMensalidade(*f, mes->cdprodutoacabado, contrato));
  mes->person.clear();
  mes->person.answer(core::ButtonYes);  // "Você deseja gerar as notas fiscais para os pedidos?"
  acionar(*f, "actGerarNotaFiscal");
  ASSERT_NE(falasDoMes().find("Notas fiscais geradas com sucesso."), std::string::npos) << falasDoMes();
  EXPECT_EQ(texto("select list(s.nustdocumento || ':' || i.cdproduto || ':' || cast(i.qtitem as integer)) from saida s "
                  "join itsaida i on i.cdempresa=s.cdempresa and i.cdsaida=s.cdsaida where s.cdfaturamento=:f",
                  r),
            "98:" + std::to_string(mes->cdprodutoacabado) + ":1");
  EXPECT_EQ(estoque(), antes - core::Currency::fromUnits(1));
  EXPECT_EQ(texto("select dtestoque from produto where cdproduto=:p", p),
            core::displayDate(core::Date(mes->sessao->serverTimestamp())));
  mes->person.clear();
  mes->person.answer(core::ButtonYes);
  acionar(*f, "actexcluirsaida");
  EXPECT_NE(falasDoMes().find("Notas fiscais excluídas: 1."), std::string::npos) << falasDoMes();
  EXPECT_EQ(numero("select count(*) from saida where cdfaturamento=:f", r), 0);
  EXPECT_EQ(estoque(), antes);
}
// The NFS-e service that takes the DPS but never answers the send: a second
// service order invoiced, its "Enviar" finds the connection lost and the
// person declines to send again, so the invoice waits unauthorised; with the
// service answering again, the next "Enviar" records the NFS-e the service
// issued for it, none issued twice.
TEST_F(EstradaDoMes, Fault_TheNFSeServiceDoesNotAnswerTheSend) {
  ASSERT_TRUE(mes->nfse);
  const OrdemFaturada of = ordemDeServicoFaturada(numero("select min(cdcliente) from cliente"), "SUPORTE EXTRA");
  ASSERT_GT(of.cdsaida, 0) << falasDoMes();
  auto f = formulario<invoicing::view::Tfrmsaida>("actsaida");
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(f->Abrir(static_cast<std::int32_t>(of.cdsaida))) << falasDoMes();
  const std::size_t notas = mes->nfse->notas().size();
  mes->nfse->falhar(testkit::FalhaNacional::EmitidaSemResposta);
  mes->person.clear();
  mes->person.answer(core::ButtonNo);  // "Enviar novamente?"
  acionar(*f, "actnfseGerarEnviarSincrono");
  const db::Params s{{"s", of.cdsaida}};
  // On a loaded machine the program can give up waiting while the service is still
  // checking the DPS: the note the service then issues is waited for.
  for (int i = 0; i < 300 && mes->nfse->notas().size() < notas + 1; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_EQ(mes->nfse->notas().size(), notas + 1) << "the service issued it before the answer was lost";
  EXPECT_EQ(texto("select coalesce(nuchavenfse, '') from saida where cdsaida=:s", s), "") << falasDoMes();
  EXPECT_NE(falasDoMes().find("Enviar novamente?"), std::string::npos) << falasDoMes();

  mes->nfse->falhar(testkit::FalhaNacional::Nenhuma);
  mes->person.clear();
  ASSERT_TRUE(f->Abrir(static_cast<std::int32_t>(of.cdsaida))) << falasDoMes();
  acionar(*f, "actnfseGerarEnviarSincrono");
  EXPECT_EQ(mes->nfse->notas().size(), notas + 1) << "not issued twice";
  EXPECT_EQ(texto("select nustdocumento from saida where cdsaida=:s", s), "00") << falasDoMes();
  const std::string gravada = texto("select coalesce(nuchavenfse, '') from saida where cdsaida=:s", s);
  EXPECT_EQ(gravada.size(), 50u) << falasDoMes();
  EXPECT_TRUE(mes->nfse->notas().count(gravada)) << gravada;
  EXPECT_NE(gravada, texto("select nuchavenfse from saida where cdsaida=:s", {{"s", mes->cdsaidaservico}}));
}
// 6. The receipt's payables paid from the day's bank account, each by the
// payables form's "Baixar" (the settlement dialog: the account and the
// payment move chosen, "&Ok"); then the bank's statement of those payments,
// in OFX as the bank publishes it, imported in the cash box's
// "Conciliação" and each statement line reconciled with its payment move.
TEST_F(EstradaDoMes, Step6_ThePayablePaidAndTheStatementReconciledByOfx) {
  ASSERT_GT(mes->cdentrada, 0);
  const std::int64_t conta = numero("select min(cdconta) from conta where nuagencia is not null");
  ASSERT_GT(conta, 0) << "the day left no bank account with its agency";
  // The account's identification in the bank's statements ("Id. Extrato"),
  // its number there, typed in the bank-account form.
  {
    auto c = formulario<finance::view::TfrmConta>("actConta");
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->Abrir(conta));
    acionar(*c, "acteditar");
    ASSERT_EQ(c->qry().state(), State::Edit) << falasDoMes();
    ASSERT_EQ(digitar(c->qry(), {{"idcobranca", texto("select nuconta from conta where cdconta=:c", {{"c", conta}})}}),
              "");
    acionar(*c, "actsalvar");
    ASSERT_EQ(c->qry().state(), State::Browse) << falasDoMes();
  }
  std::vector<std::int64_t> titulos;
  {
    db::Query q(mes->conn);
    q.setSql("select cdautpagto from autpagto where cdentrada=:e order by dtvencimento, cdautpagto");
    q.setParam("e", mes->cdentrada);
    q.open();
    for (; !q.eof(); q.next()) titulos.push_back(q.field("cdautpagto").asInt64());
  }
  ASSERT_FALSE(titulos.empty());
  const Currency saldoAntes = valor("select vlsaldo from conta where cdconta=:c", {{"c", conta}});

  auto f = formulario<finance::view::TfrmAutPagto>("actAutpagto");
  ASSERT_NE(f, nullptr);
  for (std::int64_t t : titulos) {
    ASSERT_TRUE(f->Abrir(t)) << falasDoMes();
    std::string erro;
    mes->roteiro.passos.push_back([&](QDialog& d) {
      auto* b = dynamic_cast<finance::view::Tfrmbaixa*>(&d);
      if (!b) {
        erro = "not the settlement dialog: " + d.windowTitle().toStdString();
        return int(QDialog::Rejected);
      }
      const int i = b->cbxcdconta()->findData(QVariant(qlonglong{conta}));
      if (i < 0) {
        erro = "the account is not offered";
        return int(QDialog::Rejected);
      }
      b->cbxcdconta()->setCurrentIndex(i);
      const int m = b->cbxcdmovimentacao()->findText("PAGAMENTO A FORNECEDOR");
      if (m >= 0) {
        b->cbxcdmovimentacao()->setCurrentIndex(m);
      } else {
        // The company has no movement of payments yet: "&Ok" refuses and
        // offers to make one; the person makes it in the movements' table
        // form, and it is the one chosen.
        mes->person.answer(core::ButtonYes);  // "Deseja cadastrar agora?"
        mes->roteiro.passos.push_back([&](QDialog& janela) {
          auto* t = janela.findChild<masterdata::view::TfrmTabela1*>();
          if (!t) {
            erro = "no table form for the movements: " + janela.windowTitle().toStdString();
            return int(QDialog::Rejected);
          }
          db::Dataset& ds = t->grade().modelo().dados();
          erro = digitar(ds, {{"nmmovimentacao", "PAGAMENTO A FORNECEDOR"}, {"cdtpmodulo", "4"}});
          if (erro.empty()) ds.post();
          return janela.result();
        });
        QTest::mouseClick(b->btnok(), Qt::LeftButton);
        if (!erro.empty()) return int(QDialog::Rejected);
        EXPECT_EQ(b->cbxcdmovimentacao()->currentText().toStdString(), "PAGAMENTO A FORNECEDOR") << falasDoMes();
        if (b->result() == QDialog::Accepted) return b->result();
      }
      QTest::mouseClick(b->btnok(), Qt::LeftButton);
      return b->result();
    });
    acionar(*f, "actbaixa");
    ASSERT_EQ(erro, "") << falasDoMes();
    EXPECT_EQ(valor("select vlsaldo from autpagto where cdautpagto=:t", {{"t", t}}), Currency()) << falasDoMes();
  }
  // The payments left the account: one move each, the account's balance
  // down by the receipt's 118.00.
  const std::string movimentos = "select list(m.cdmovbancario) from movbancario m join baixa b on "
                                 "b.cdempresa=m.cdempresa and b.cdmovbancario=m.cdmovbancario join autpagto a on "
                                 "a.cdempresa=b.cdempresa and a.cdautpagto=b.cdautpagto where a.cdentrada=:e";
  EXPECT_EQ(valor("select sum(m.vlpagamento) from movbancario m join baixa b on b.cdempresa=m.cdempresa and "
                  "b.cdmovbancario=m.cdmovbancario join autpagto a on a.cdempresa=b.cdempresa and "
                  "a.cdautpagto=b.cdautpagto where a.cdentrada=:e",
                  {{"e", mes->cdentrada}}),
            Currency::parse("118.00"));
  EXPECT_EQ(valor("select vlsaldo from conta where cdconta=:c", {{"c", conta}}),
            saldoAntes - Currency::parse("118.00"));

  // The bank's statement: a debit per payment, on the day it was paid.
  finance::teste::ExtratoOfxFicticio extrato;
  extrato.banco = texto("select lpad(cdbanco, 4, '0') from conta where cdconta=:c", {{"c", conta}});
  extrato.conta = texto("select idcobranca from conta where cdconta=:c", {{"c", conta}});
  extrato.saldo = "5000.00";
  {
    db::Query q(mes->conn);
    q.setSql("select m.cdmovbancario, m.dtemissao, m.vlpagamento from movbancario m join baixa b on "
             "b.cdempresa=m.cdempresa and b.cdmovbancario=m.cdmovbancario join autpagto a on a.cdempresa=b.cdempresa "
             "and a.cdautpagto=b.cdautpagto where a.cdentrada=:e order by m.cdmovbancario");
    q.setParam("e", mes->cdentrada);
    q.open();
    for (int n = 1; !q.eof(); q.next(), ++n) {
      finance::teste::TransacaoOfx t;
      const core::CivilDateTime d = q.field("dtemissao").asDate().civil();
      char dia[9];
      std::snprintf(dia, sizeof dia, "%04d%02d%02d", d.year, d.month, d.day);
      t.data = dia;
      t.valor = "-" + core::formatDouble(q.field("vlpagamento").asCurrency().toDouble(), '.');
      t.fitid = "PGTO" + std::to_string(n);
      t.memo = "PAGTO FORNECEDOR METAIS DO VALE";
      extrato.transacoes.push_back(t);
    }
  }
  ASSERT_EQ(extrato.transacoes.size(), titulos.size());
  const fs::path ofx = mes->pasta / "extrato.ofx";
  std::ofstream(ofx, std::ios::binary) << finance::teste::ofx(extrato, finance::teste::LayoutOfx::SgmlUmPorLinha);

  auto caixa = formulario<finance::view::Tfrmcaixafinanceiro>("actcaixafinanceiro");
  ASSERT_NE(caixa, nullptr);
  caixa->cbxconta()->setCurrentIndex(caixa->cbxconta()->findData(QVariant(qlonglong{conta})));
  ASSERT_TRUE(caixa->acao("actconciliacao")->isVisible()) << "an account with its agency";
  caixa->acao("actconciliacao")->trigger();
  finance::view::TfrmConciliacao& p = *caixa->conciliacao();
  mes->person.answerPath(ofx);
  p.acao("actimportar")->trigger();
  ASSERT_EQ(p.qryextrato().recordCount(), static_cast<int>(titulos.size())) << falasDoMes();
  // Each line with its payment: the line focused and selected, its move
  // selected in the moves' grid, "Conciliar".
  for (int linha = 1; linha <= p.qryextrato().recordCount(); ++linha) {
    p.qryextrato().setRecNo(linha);
    const Currency v = p.qryextrato().field("VLPAGAMENTO").asCurrency();
    caixa->Carregar();
    db::Dataset& movs = caixa->qry();
    int achada = 0;
    for (movs.first(); !movs.eof(); movs.next())
      if (movs.field("VLPAGAMENTO").asCurrency() == v && movs.field("BOCONCILIADO").asString() != "Conciliado") {
        achada = movs.recNo();
        break;
      }
    ASSERT_GT(achada, 0) << "the payment of " << v.toDouble();
    p.qryextrato().setRecNo(linha);
    auto* se = p.grdextrato()->view()->selectionModel();
    se->clearSelection();
    se->select(p.grdextrato()->view()->model()->index(linha - 1, 0),
               QItemSelectionModel::Select | QItemSelectionModel::Rows);
    movs.setRecNo(achada);
    auto* sm = p.grdmovimento()->view()->selectionModel();
    sm->clearSelection();
    sm->select(p.grdmovimento()->view()->model()->index(achada - 1, 0),
               QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_TRUE(p.acao("actconciliar")->isEnabled()) << p.lblcomparacao()->text().toStdString();
    p.acao("actconciliar")->trigger();
  }
  EXPECT_EQ(texto("select list(distinct m.boconciliado) from movbancario m where m.cdmovbancario in (" +
                      texto(movimentos, {{"e", mes->cdentrada}}) + ")"),
            "S");
  EXPECT_EQ(numero("select count(*) from extrato where cdconta=:c and boconciliado='S'", {{"c", conta}}),
            static_cast<std::int64_t>(titulos.size()));
}
// What a reader of an EFD file sees, from the public layout guide: each line
// "|REG|...|" split into its fields (the register first).
std::vector<std::vector<std::string>> linhasSped(const fs::path& arquivo) {
  std::vector<std::vector<std::string>> r;
  std::ifstream in(arquivo, std::ios::binary);
  std::string l;
  while (std::getline(in, l)) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    std::vector<std::string> campos;
    if (l.size() < 2 || l.front() != '|' || l.back() != '|') {
      r.push_back({"<" + l + ">"});
      continue;
    }
    std::size_t i = 1;
    while (i < l.size()) {
      const std::size_t j = l.find('|', i);
      campos.push_back(l.substr(i, j - i));
      i = j + 1;
    }
    r.push_back(std::move(campos));
  }
  return r;
}
Currency moedaSped(const std::string& v) {
  std::string t = v;
  for (char& c : t)
    if (c == ',') c = '.';
  return t.empty() ? Currency() : Currency::parse(t);
}

// The month's fiscal book made in the book form ("Novo", the period from the
// company's book start date typed in the company form) and its EFD ICMS/IPI
// written by the book's "SPED" button, then read as its layout says: every
// line a register with its field count, each block opened and closed with
// its line count, 9900 counting every register present, 9999 the lines; the
// day's NF-e in C100 with its C190 adding up to the document and E110's
// debits the exits' ICMS.
TEST_F(EstradaDoMes, Step7_TheEfdIcmsIpiOfTheMonthWrittenFromTheFiscalBook) {
  const core::CivilDateTime hoje = mes->sessao->serverTimestamp().civil();
  char inicio[11];
  std::snprintf(inicio, sizeof inicio, "%04d-%02d-01", hoje.year, hoje.month);
  // The accounting firm of register 0100: a supplier with its e-mail.
  const std::int64_t contabil =
      fornecedorPeloFormulario("CONTABIL DO MES", "44.555.666/0001-81", "444555660004", "contabil@contabildomes.test");
  ASSERT_GT(contabil, 0) << falasDoMes();
  {
    auto e = formulario<masterdata::view::TfrmEmpresa>("actempresa");
    ASSERT_NE(e, nullptr);
    acionar(*e, "acteditar");
    ASSERT_EQ(e->qry().state(), State::Edit) << falasDoMes();
    ASSERT_EQ(digitar(e->qry(), {{"dtiniciolivro", inicio},
                                 {"cdfornecedor", std::to_string(contabil)},
                                 {"cdind_perfil", "A"},
                                 {"cdind_ativ", "1"},
                                 {"cdindicadoratividade", "2"},
                                 {"bolivrofiscalmesatual", "S"},
                                 {"nudiavencimentoicms", "10"},
                                 {"nmcontador", "CARLOS CONTADOR"},
                                 {"nucpfcontador", "111.444.777-35"},
                                 {"nucrc", "1SP123456"},
                                 {"alpiscte", "1.65"},
                                 {"alcofinscte", "7.6"}}),
              "");
    acionar(*e, "actsalvar");
    ASSERT_EQ(e->qry().state(), State::Browse) << falasDoMes();
  }
  auto f = formulario<fiscal::view::Tfrmlivro>("actlivro");
  ASSERT_NE(f, nullptr);
  acionar(*f, "actnovo");
  const std::int64_t livro = hoje.year * 100 + hoje.month;
  ASSERT_EQ(numero("select count(*) from lp1a where cdlp1a=:l", {{"l", livro}}), 1) << falasDoMes();

  const fs::path efd = mes->pasta / "efd.txt";
  auto* sped = f->findChild<QAbstractButton*>("btnsped");
  ASSERT_NE(sped, nullptr);
  ASSERT_TRUE(sped->isEnabled()) << sped->toolTip().toStdString();
  mes->person.answer(core::ButtonYes);
  mes->person.answerPath(efd);
  sped->click();
  ASSERT_TRUE(fs::exists(efd)) << falasDoMes();

  // The file as the validator reads it (registers, field counts, blocks, block 9, the rules).
  EXPECT_EQ(testkit::sped::conferirSped(testkit::sped::linhasDoArquivo(efd), testkit::sped::LeiauteSped::IcmsIpi),
            std::vector<std::string>{});
  const auto linhas = linhasSped(efd);
  ASSERT_GE(linhas.size(), 4u);

  // The day's documents (its NF-e, model 55, and the counter's NFC-e, 65),
  // each a C100 of an exit of own issue, and the supplier's NF-e of the
  // receipt, an entry of third-party issue; each with its 44-digit key, its
  // value and ICMS the sums of its C190 lines, each C190's ICMS its base at
  // its rate; E110's debits the exits' ICMS, its credits the entries', and
  // the balance to pay their difference.
  struct Doc {
    bool saida;
    Currency vl, icms, opr, icms190;
  };
  std::vector<Doc> docs;
  Currency debitos, creditos;
  int nfe = 0, entradas = 0;
  for (const auto& c : linhas) {
    if (c[0] == "C100" && c.size() >= 29) {
      const bool saida = c[1] == "1";
      EXPECT_EQ(c[2], saida ? "0" : "1") << "IND_EMIT of IND_OPER " << c[1];
      EXPECT_EQ(c[8].size(), 44u) << "CHV_NFE";
      if (c[4] == "55" && saida) ++nfe;
      if (!saida) ++entradas;
      docs.push_back({saida, moedaSped(c[11]), moedaSped(c[21]), {}, {}});
    }
    if (c[0] == "C190" && c.size() >= 12 && !docs.empty()) {
      const Currency bc = moedaSped(c[5]), icms = moedaSped(c[6]);
      EXPECT_EQ(Currency::fromDouble(bc.toDouble() * moedaSped(c[3]).toDouble() / 100), icms) << "C190 " << c[2];
      docs.back().opr = docs.back().opr + moedaSped(c[4]);
      docs.back().icms190 = docs.back().icms190 + icms;
      (docs.back().saida ? debitos : creditos) = (docs.back().saida ? debitos : creditos) + icms;
    }
  }
  EXPECT_GE(nfe, 1) << "the day's NF-e";
  EXPECT_EQ(entradas, mes->cdentrada ? 1 : 0) << "the receipt of the order";
  EXPECT_EQ(creditos, mes->cdentrada ? Currency::parse("21.24") : Currency()) << "the receipt's ICMS credit";
  for (const Doc& d : docs) {
    EXPECT_EQ(d.opr, d.vl) << "C190 VL_OPR against C100 VL_DOC";
    EXPECT_EQ(d.icms190, d.icms) << "C190 VL_ICMS against C100 VL_ICMS";
  }
  // The CT-e of the month (the step's and the copy the fault sent): each a
  // D100 of an exit of own issue under an authorised CT-e's key, of 150.00
  // with 12% ICMS, and their D190 lines' ICMS among the debits.
  const std::string chavesCte =
      texto("select list(nuchavenfe, ';') from cte where nustdocumento='00' and nuchavenfe is not null");
  const std::int64_t autorizados = numero("select count(*) from cte where nustdocumento='00'");
  Currency debitosCte;
  int ctes = 0;
  for (const auto& c : linhas) {
    if (c[0] == "D100" && c.size() >= 25 && c[1] == "1") {
      ++ctes;
      EXPECT_EQ(c[2], "0") << "IND_EMIT of the CT-e";
      EXPECT_EQ(c[4], "57") << "COD_MOD";
      EXPECT_TRUE(c[9].size() == 44 && chavesCte.find(c[9]) != std::string::npos) << "CHV_CTE " << c[9];
      EXPECT_EQ(moedaSped(c[14]), Currency::fromUnits(150)) << "VL_DOC";
      EXPECT_EQ(moedaSped(c[19]), Currency::fromUnits(18)) << "VL_ICMS: 12% of 150.00";
    }
    if (c[0] == "D190" && c.size() >= 9) debitosCte = debitosCte + moedaSped(c[6]);
  }
  EXPECT_EQ(ctes, autorizados);
  EXPECT_EQ(debitosCte, Currency::fromUnits(18) * autorizados);
  mes->debitosIcms = debitos;
  debitos = debitos + debitosCte;
  int e110 = 0;
  const bool devedor = debitos >= creditos;
  for (const auto& c : linhas)
    if (c[0] == "E110" && c.size() >= 15) {
      ++e110;
      EXPECT_EQ(moedaSped(c[1]), debitos) << "VL_TOT_DEBITOS";
      EXPECT_EQ(moedaSped(c[5]), creditos) << "VL_TOT_CREDITOS";
      EXPECT_EQ(moedaSped(c[10]), devedor ? debitos - creditos : Currency()) << "VL_SLD_APURADO";
      EXPECT_EQ(moedaSped(c[12]), devedor ? debitos - creditos : Currency()) << "VL_ICMS_RECOLHER";
      EXPECT_EQ(moedaSped(c[13]), devedor ? Currency() : creditos - debitos) << "VL_SLD_CREDOR_TRANSPORTAR";
    }
  EXPECT_EQ(e110, 1);
  mes->creditosIcms = creditos;
  retrato(*f, "19-sped");
}

// The month's Sintegra file from the book's "Sintegra" button, read as the
// public layout of its records says: every line 126 characters, type 10
// first with the company's CNPJ, 11 next, the 90 lines last; record 90's
// count of each type against the lines present, its "99" the file's lines,
// its last character the number of 90 lines; the ICMS of the records 50 of
// own exits the debits the EFD carried.
TEST_F(EstradaDoMes, Step7_TheSintegraFileOfTheMonth) {
  auto f = formulario<fiscal::view::Tfrmlivro>("actlivro");
  ASSERT_NE(f, nullptr);
  const core::CivilDateTime hoje = mes->sessao->serverTimestamp().civil();
  ASSERT_TRUE(f->Abrir(hoje.year * 100 + hoje.month)) << falasDoMes();
  auto* botao = f->findChild<QAbstractButton*>("btnsintegra");
  ASSERT_NE(botao, nullptr);
  ASSERT_TRUE(botao->isEnabled()) << botao->toolTip().toStdString();
  const fs::path arquivo = mes->pasta / "sintegra.txt";
  mes->person.answer(core::ButtonYes);
  mes->person.answerPath(arquivo);
  botao->click();
  ASSERT_TRUE(fs::exists(arquivo)) << falasDoMes();
  EXPECT_EQ(testkit::sped::conferirSintegra(testkit::sped::linhasDoArquivo(arquivo)), std::vector<std::string>{});

  std::vector<std::string> linhas;
  {
    std::ifstream in(arquivo, std::ios::binary);
    std::string l;
    while (std::getline(in, l)) {
      if (!l.empty() && l.back() == '\r') l.pop_back();
      linhas.push_back(l);
    }
  }
  ASSERT_GE(linhas.size(), 3u);
  std::map<std::string, int> tipos;
  for (const std::string& l : linhas) {
    EXPECT_EQ(l.size(), 126u) << l;
    ++tipos[l.substr(0, 2)];
  }
  EXPECT_EQ(linhas[0].substr(0, 2), "10");
  EXPECT_EQ(linhas[0].substr(2, 14), "12345678000195");
  EXPECT_EQ(linhas[1].substr(0, 2), "11");
  // The 90 lines: after CNPJ and IE, pairs of type (2) and count (8) up to
  // the blanks; the last character the number of 90 lines.
  std::map<std::string, int> totais;
  int n90 = 0;
  for (const std::string& l : linhas) {
    if (l.substr(0, 2) != "90") continue;
    ++n90;
    for (std::size_t i = 30; i + 10 <= 125; i += 10) {
      const std::string t = l.substr(i, 2);
      if (t == "  ") break;
      totais[t] = std::atoi(l.substr(i + 2, 8).c_str());
    }
  }
  ASSERT_GE(n90, 1);
  EXPECT_EQ(linhas.back().substr(0, 2), "90");
  EXPECT_EQ(linhas.back().substr(125, 1), std::to_string(n90));
  for (const auto& [t, n] : tipos)
    if (t != "10" && t != "11" && t != "90") {
      EXPECT_EQ(totais[t], n) << "record 90's count of " << t;
    }
  EXPECT_EQ(totais["99"], static_cast<int>(linhas.size()));
  // Record 50: model at 41-42, the issuer P (own) at 56, the ICMS at 83-95
  // with two decimals.
  Currency icms;
  int nfe = 0;
  for (const std::string& l : linhas)
    if (l.substr(0, 2) == "50" && l.substr(40, 2) == "55" && l[55] == 'P') {
      ++nfe;
      icms = icms + Currency::parse(l.substr(82, 11) + "." + l.substr(93, 2));
    }
  EXPECT_GE(nfe, 1) << "the day's NF-e";
  EXPECT_EQ(icms, mes->debitosIcms) << "the ICMS of the exits in the Sintegra against the EFD";
  // The receipt: a record 50 of third-party issue (T) of the supplier's CNPJ
  // (3-16), its number (46-51) and the entry's CFOP (52-55), with the ICMS
  // the EFD credited.
  Currency credito;
  std::string entradas;
  for (const std::string& l : linhas)
    if (l.substr(0, 2) == "50" && l[55] == 'T') {
      entradas += l.substr(2, 14) + ":" + l.substr(45, 6) + ":" + l.substr(51, 4) + ";";
      credito = credito + Currency::parse(l.substr(82, 11) + "." + l.substr(93, 2));
    }
  if (mes->cdentrada) {
    EXPECT_EQ(entradas, "11222333000181:004521:1101;");
  }
  EXPECT_EQ(credito, mes->creditosIcms) << "the ICMS of the entries in the Sintegra against the EFD";
}

// The month's EFD-Contribuições from the book's "Gerar SPED PIS/COFINS"
// button into a folder chosen, read as its layout says: 0000 first and 9999
// last, each block closed with its line count, 9900 counting every register
// present and 9999 the lines; the day's NF-e among the C100 of its
// establishment.
TEST_F(EstradaDoMes, Step7_TheEfdContribuicoesOfTheMonth) {
  auto f = formulario<fiscal::view::Tfrmlivro>("actlivro");
  ASSERT_NE(f, nullptr);
  const core::CivilDateTime hoje = mes->sessao->serverTimestamp().civil();
  ASSERT_TRUE(f->Abrir(hoje.year * 100 + hoje.month)) << falasDoMes();
  auto* botao = f->findChild<QAbstractButton*>("btnpiscofins");
  ASSERT_NE(botao, nullptr);
  ASSERT_TRUE(botao->isEnabled()) << botao->toolTip().toStdString();
  const fs::path pasta = mes->pasta / "piscofins";
  fs::create_directories(pasta);
  mes->person.answer(core::ButtonYes);
  mes->person.answerPath(pasta);
  // The month not over yet (before its last day): the file of the running
  // period is asked for before the run.
  if (QDate(hoje.year, hoje.month, 1).daysInMonth() != hoje.day) mes->person.answer(core::ButtonYes);
  botao->click();
  std::vector<fs::path> escritos;
  for (const auto& e : fs::directory_iterator(pasta)) escritos.push_back(e.path());
  ASSERT_EQ(escritos.size(), 1u) << falasDoMes();

  EXPECT_EQ(testkit::sped::conferirSped(testkit::sped::linhasDoArquivo(escritos.front()),
                                        testkit::sped::LeiauteSped::Contribuicoes),
            std::vector<std::string>{});
  const auto linhas = linhasSped(escritos.front());
  ASSERT_GE(linhas.size(), 4u);
  // The month's contribution worked out by hand: PIS at 1,65 % of the day's
  // three NF-e (362,00, 50,00, 120,00), the counter's three NFC-e (35,50,
  // 120,00, 50,00) and the two CT-e (150,00 each less its 18,00 ICMS): 1,65 %
  // of 1.001,50 is 16,52, the sum of their lines' PIS (5,97 + 0,82 + 1,98 +
  // 0,59 + 1,98 + 0,82 + 4,36); the company is non-cumulative, and the
  // receipt gives no credit line in this regime's file of the company.
  int nfe = 0;
  std::string m200, m210, m205;
  for (const auto& c : linhas) {
    if (c[0] == "C100" && c.size() > 8 && c[4] == "55" && c[1] == "1") ++nfe;
    if (c[0] == "M200" && c.size() == 13) m200 = c[1] + "|" + c[2] + "|" + c[7] + "|" + c[8] + "|" + c[12];
    if (c[0] == "M210" && c.size() == 16) m210 += c[1] + "|" + c[3] + "|" + c[15] + ";";
    if (c[0] == "M205" && c.size() == 4) m205 += c[1] + "|" + c[2] + "|" + c[3] + ";";
  }
  EXPECT_GE(nfe, 1) << "the day's NF-e";
  // VL_TOT_CONT_NC_PER, VL_TOT_CRED_DESC, VL_CONT_NC_REC, VL_TOT_CONT_CUM_PER, VL_TOT_CONT_REC.
  EXPECT_EQ(m200, "16,52|0,00|16,52|0,00|16,52");
  // COD_CONT, VL_BC_CONT, VL_CONT_PER.
  EXPECT_EQ(m210, "01|1001,50|16,52;");
  EXPECT_EQ(m205, "08|691201|16,52;");
}

// The receipt in the month's EFD ICMS/IPI, as its layout reads: the C100 of
// the entry under the supplier's key with the document's value and ICMS, its
// one C170 of the material (ten units at 118.00, situation 000, the entry's
// CFOP, 18% of 118.00) and its C190 of that situation, CFOP and rate.
TEST_F(EstradaDoMes, Step7_TheEntriesFiguresOfTheBooks) {
  if (!mes->cdentrada) GTEST_SKIP() << "not walked: the receipt of step 2 was not made";
  const auto linhas = linhasSped(mes->pasta / "efd.txt");
  ASSERT_FALSE(linhas.empty()) << "the EFD of the month";
  const std::string chave = texto("select nuchavenfe from entrada where cdentrada=:e", {{"e", mes->cdentrada}});
  // A number of the file as its value: the guide gives the most decimals a
  // field takes, not the digits it must show ("118" and "118,00" alike).
  const auto n = [](const std::string& v) { return core::formatDouble(moedaSped(v).toDouble(), '.'); };
  std::string c100, c170, c190;
  bool dentro = false;
  for (const auto& c : linhas) {
    if (c[0] == "C100") dentro = c.size() >= 29 && c[1] == "0" && c[8] == chave;
    if (!dentro) continue;
    if (c[0] == "C100") c100 = c[2] + "|" + c[4] + "|" + c[5] + "|" + c[7] + "|" + n(c[11]) + "|" + n(c[21]);
    if (c[0] == "C170" && c.size() >= 15)
      c170 += c[1] + "|" + n(c[4]) + "|" + n(c[6]) + "|" + c[9] + "|" + c[10] + "|" + n(c[12]) + "|" + n(c[13]) + "|" +
              n(c[14]) + ";";
    if (c[0] == "C190" && c.size() >= 7)
      c190 += c[1] + "|" + c[2] + "|" + n(c[3]) + "|" + n(c[4]) + "|" + n(c[6]) + ";";
  }
  // IND_EMIT, COD_MOD, COD_SIT, NUM_DOC, VL_DOC, VL_ICMS.
  EXPECT_EQ(c100, "1|55|00|4521|118|21.24");
  // NUM_ITEM, QTD, VL_ITEM, CST_ICMS, CFOP, VL_BC_ICMS, ALIQ_ICMS, VL_ICMS.
  EXPECT_EQ(c170, "1|10|118|000|1101|118|18|21.24;");
  // CST_ICMS, CFOP, ALIQ_ICMS, VL_OPR, VL_ICMS.
  EXPECT_EQ(c190, "000|1101|18|118|21.24;");
}

}  // namespace
}  // namespace orvane::roadtest
