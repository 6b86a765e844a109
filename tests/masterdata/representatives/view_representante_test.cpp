// The representative form offscreen over a real database copy.
#include <QAction>
#include <QApplication>
#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QStyleOptionViewItem>
#include <QValidator>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

#include "session/view/formularios.h"
#include "core/datetime.h"
#include "core/errors.h"
#include "session/company/orm/segredo.h"
#include "masterdata/customers/view/cliente.h"
#include "masterdata/representatives/controller/consulta_representante.h"
#include "masterdata/representatives/orm/representante.h"
#include "masterdata/representatives/view/representante.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/gridmodel.h"
#include "ui/dialogs/controller/dlttabela.h"
#include "ui/dialogs/view/dlttabela.h"
#include "platform/report/engine.h"
#include "tests/platform/report/reading.h"
#include "tests/masterdata/view_fixture.h"
#include "tests/ui/foto.h"

namespace {

using State = db::Dataset::State;

// The preview as a reader sees it: the pages written to a PDF.
class Leitor : public orvane::platform::report::Previewer {
 public:
  explicit Leitor(std::filesystem::path arquivo) : arquivo_(std::move(arquivo)) {}
  void preview(const orvane::platform::report::Document& d, const orvane::platform::report::PreviewOptions&) override {
    d.writePdf(arquivo_, {});
    ++vezes;
  }
  std::string texto() const { return orvane::testreport::pdfText(arquivo_); }
  int vezes = 0;

 private:
  std::filesystem::path arquivo_;
};

// A scratch folder of this test alone.
std::filesystem::path pasta() {
  const std::filesystem::path p =
      std::filesystem::path(std::getenv("ORVANE_TEST_DIR") ? std::getenv("ORVANE_TEST_DIR") : "/tmp") /
      ("representante-" + std::to_string(::getpid()) + "-" +
       ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::create_directories(p);
  return p;
}

class FormularioRepresentante : public FormulariosPessoa {
 protected:
  void SetUp() override {
    FormulariosPessoa::SetUp();
    exec("insert into strepresentante (cdempresa, cdstrepresentante, nmstrepresentante, nucor, bonovo, boalterar, "
         "boexcluir, bogerarinfo, bogerarcliente, bogerarpedido, bogerarsaida) "
         "values (1, 2, 'ATIVO', 0, 'S', 'S', 'S', 'S', 'S', 'S', 'S')");
  }
  std::unique_ptr<mv::TfrmRepresentante> doMenu() {
    orvane::app::view::clearFormRegistrations();
    mv::registerForms();
    const auto* r = orvane::app::view::moduleForm("actRepresentante");
    if (!r) return nullptr;
    auto* f = dynamic_cast<mv::TfrmRepresentante*>(r->criar(nullptr));
    if (f) f->show();
    return std::unique_ptr<mv::TfrmRepresentante>(f);
  }
};

// From the menu: a representative with a contact typed before it had a code
// and its application passwords is saved in one go; the passwords are stored
// protected and read back; the legal entity's personal fields are emptied.
TEST_F(FormularioRepresentante, SavesWithContactsAndProtectedPasswords) {
  ListasPrincipais listas(file);  // the lookups show names, as in the program
  auto f = doMenu();
  ASSERT_NE(f, nullptr);
  ASSERT_NE(f->registro(), nullptr);
  db::Dataset& q = f->qry();
  f->acao("actnovo")->trigger();
  ASSERT_EQ(q.state(), State::Insert) << ultima();
  EXPECT_EQ(q.field("cdstrepresentante").asInt64(), 2);
  EXPECT_EQ(q.field("tppessoa").asString(), "J");
  q.field("nmrepresentante").setString("VENDAS NORTE");
  q.field("prcomissao").setDouble(2.5);
  q.field("vlminimopedido").setDouble(1500);
  // The commission and the least order read as money, not as bare numbers.
  for (auto [campo, texto] : {std::pair{"prcomissao", "2,50"}, {"vlminimopedido", "R$  1.500,00"}})
    EXPECT_EQ(f->findChild<QLineEdit*>(campo)->text().toStdString(), texto) << campo;
  // With ORVANE_SCREENSHOT_DIR set, the page of the least order as a picture there.
  orvane::uitest::mostrarPaginaDe(f->findChild<QLineEdit*>("vlminimopedido"));
  orvane::uitest::fotografar(*f, "representante-aplicativo");
  q.field("rzsocial").setString(" VENDAS NORTE LTDA");
  q.field("nmmae").setString("NAO VALE PARA J");
  q.field("dssenha").setString(orvane::masterdata::codificadorSegredo().proteger("s3nha"));
  q.field("dssenhanovo").setString("nova-em-claro");  // as an older version wrote it
  db::Dataset& c = f->qryitcontrepresentante();
  c.append();
  c.field("nmitcontrepresentante").setString("ANA");
  c.post();
  f->acao("actsalvar")->trigger();
  EXPECT_EQ(ultima(), "Razão Social não pode conter espaço no início.\rAltere a razão social para poder continuar.");
  EXPECT_NE(q.state(), State::Browse);
  q.field("rzsocial").setString("VENDAS NORTE LTDA");
  f->acao("actsalvar")->trigger();
  ASSERT_EQ(q.state(), State::Browse) << ultima();
  const std::int64_t cd = q.field("cdrepresentante").asInt64();
  ASSERT_GT(cd, 0);
  const std::string onde = " from representante where cdempresa=1 and cdrepresentante=" + std::to_string(cd);
  EXPECT_EQ(getStr("select rzsocial" + onde), "VENDAS NORTE LTDA");
  EXPECT_EQ(getStr("select coalesce(nmmae, '')" + onde), "");
  // The phone boxes follow the state's ninth digit, and the representative shown.
  exec("update or insert into uf (cduf, nmuf, sguf, alicms, alipi) values (43, 'RIO GRANDE DO SUL', 'RS', 17, 0) "
       "matching (cduf)");
  exec("update uf set bodigito9=iif(cduf=35, 'S', 'N')");
  auto mascara = [&f] { return f->findChild<QLineEdit*>("nufone1")->placeholderText().toStdString(); };
  f->acao("acteditar")->trigger();
  for (auto [uf, esperada] : {std::pair{35, "(99)99999-9999"}, std::pair{43, "(99)9999-9999"}}) {
    q.field("cduf").setInteger(uf);
    EXPECT_EQ(mascara(), esperada) << uf;
    EXPECT_EQ(f->findChild<QLineEdit*>("nufax")->placeholderText().toStdString(), esperada) << uf;
    // The contacts' phone and fax cells take as many digits as the state's mask.
    auto* grade = f->findChild<orvane::platform::widgets::DataGrid*>("grditcontrepresentante");
    ASSERT_NE(grade, nullptr);
    ASSERT_GT(grade->rows().rowCount(), 0);
    for (const char* coluna : {"nufone1", "nufone2", "nufax"}) {
      const QModelIndex cel = grade->rows().index(0, grade->model().columnOf(coluna));
      std::unique_ptr<QWidget> ed(
          grade->view()->itemDelegate()->createEditor(grade->view()->viewport(), QStyleOptionViewItem(), cel));
      auto* texto = qobject_cast<QLineEdit*>(ed.get());
      ASSERT_TRUE(texto && texto->validator()) << coluna;
      QString onze = QStringLiteral("(11)98765-4321"), letra = QStringLiteral("(11)9876A");
      int pos = 0;
      EXPECT_EQ(texto->validator()->validate(onze, pos) != QValidator::Invalid, uf == 35) << coluna << " " << uf;
      EXPECT_EQ(texto->validator()->validate(letra, pos), QValidator::Invalid) << coluna;
    }
  }
  f->acao("actcancelar")->trigger();
  exec("update representante set cduf=35 where cdempresa=1 and cdrepresentante=" + std::to_string(cd));
  ASSERT_TRUE(f->controlador().RegistroAbrir(cd));
  EXPECT_EQ(mascara(), "(99)99999-9999");
  EXPECT_EQ(getInt("select count(*) from itcontrepresentante where cdrepresentante=" + std::to_string(cd) +
                   " and nmitcontrepresentante='ANA'"),
            1);
  const std::string nova = getStr("select dssenhanovo" + onde);
  EXPECT_NE(nova, "nova-em-claro");
  EXPECT_TRUE(orvane::masterdata::codificadorSegredo().protegido(nova));
  orvane::masterdata::TRepresentante r;
  ASSERT_TRUE(r.Select(cd));
  EXPECT_EQ(r.dssenha.texto(), "s3nha");
  EXPECT_EQ(r.dssenhanovo.texto(), "nova-em-claro");

  // Itself as its parent is refused.
  f->acao("acteditar")->trigger();
  ASSERT_EQ(q.state(), State::Edit) << ultima();
  std::string erro;
  try {
    q.field("cdrepresentantepai").setInt64(cd);
  } catch (const orvane::core::ValidationError& e) {
    erro = e.what();
  }
  EXPECT_EQ(erro, "Representante pai não pode ser o mesmo representante");
  // A natural person loses the CNPJ and needs the CPF when the company asks.
  q.field("tppessoa").setString("F");
  q.field("nucnpj").setString("11.222.333/0001-81");
  sessao->empresa.bofornecedorcpfobrigatorio = "S";
  f->acao("actsalvar")->trigger();
  EXPECT_EQ(ultima(), "cpf é um campo obrigatório.");
  q.field("nucpf").setString("123.456.789-09");
  f->acao("actsalvar")->trigger();
  ASSERT_EQ(q.state(), State::Browse) << ultima();
  EXPECT_EQ(getStr("select coalesce(nucnpj, '')" + onde), "");
}

// Enter in the code box as a person uses it: an existing code opens its
// record; a code without one offers a new record with it ("Não" puts the open
// code back, "Sim" starts it and the save keeps that code); with "Novo"
// disabled the code is refused and the open one comes back.
// On a company that has no representative status yet the new representative
// gets none, and saving it is refused with the offer to make one instead of
// only naming the column; with a status to choose it is a plain refusal.
TEST_F(FormularioRepresentante, WithoutAnyStatusTheRefusalOffersToMakeOne) {
  exec("delete from strepresentante");
  auto f = doMenu();
  ASSERT_NE(f, nullptr);
  db::Dataset& q = f->qry();
  f->acao("actnovo")->trigger();
  ASSERT_EQ(q.state(), State::Insert) << ultima();
  EXPECT_TRUE(q.field("cdstrepresentante").isNull());
  q.field("nmrepresentante").setString("VENDAS SUL");
  q.field("rzsocial").setString("VENDAS SUL LTDA");
  person.clear();
  f->acao("actsalvar")->trigger();
  ASSERT_EQ(person.messages().size(), 1u);
  EXPECT_EQ(person.messages()[0].text, "Status do Representante é um campo obrigatório.\rAinda não há cadastro de "
                                       "Status do Representante.\rDeseja cadastrar agora?");
  EXPECT_EQ(person.messages()[0].buttons, orvane::core::ButtonYes | orvane::core::ButtonNo);
  EXPECT_EQ(q.state(), State::Insert);
  EXPECT_EQ(q.field("rzsocial").asString(), "VENDAS SUL LTDA");

  exec("insert into strepresentante (cdempresa, cdstrepresentante, nmstrepresentante, nucor, bonovo, boalterar, "
       "boexcluir, bogerarinfo, bogerarcliente, bogerarpedido, bogerarsaida) "
       "values (1, 3, 'ATIVO', 0, 'N', 'S', 'S', 'S', 'S', 'S', 'S')");
  person.clear();
  f->acao("actsalvar")->trigger();
  EXPECT_EQ(ultima(), "Status do Representante é um campo obrigatório.");
  EXPECT_EQ(q.state(), State::Insert);
  EXPECT_EQ(getInt("select count(*) from representante where nmrepresentante='VENDAS SUL'"), 0);
}

TEST_F(FormularioRepresentante, TheCodeBoxOpensOrOffersTheTypedCode) {
  script("insert into representante (cdempresa, cdrepresentante, nmrepresentante, cdstrepresentante) "
         "values (1, 5, 'NORTE', 2);");
  auto f = doMenu();
  ASSERT_NE(f, nullptr);
  db::Dataset& q = f->qry();
  QLineEdit* codigo = f->edtcodigo();
  auto digitar = [&](const char* texto) {
    codigo->setText(QString::fromLatin1(texto));
    QTest::keyClick(codigo, Qt::Key_Return);
  };
  digitar("5");
  ASSERT_EQ(q.field("nmrepresentante").asString(), "NORTE") << ultima();

  person.answer(orvane::core::ButtonNo);
  digitar("7");
  EXPECT_EQ(ultima(), "Código 7 inexistente na tabela Representante.\rDeseja inserí-lo?");
  EXPECT_EQ(codigo->text().toStdString(), "5");
  EXPECT_EQ(q.field("nmrepresentante").asString(), "NORTE");

  person.answer(orvane::core::ButtonYes);
  digitar("7");
  ASSERT_EQ(q.state(), State::Insert) << ultima();
  q.field("nmrepresentante").setString("SETE");
  q.field("rzsocial").setString("SETE LTDA");
  f->acao("actsalvar")->trigger();
  ASSERT_EQ(q.state(), State::Browse) << ultima();
  EXPECT_EQ(getInt("select count(*) from representante where cdrepresentante=7 and nmrepresentante='SETE'"), 1);

  // The form's keys work from inside its boxes: Ctrl+E edits the open record;
  // Ctrl+Z stays the name box's undo of its own typing (the record stays open).
  QLineEdit* nome = f->findChild<QLineEdit*>("nmrepresentante");
  ASSERT_NE(nome, nullptr);
  // The keys reach the actions of the active window (a search dialog kept
  // hidden by an earlier test may still count as the active one).
  QApplication::setActiveWindow(f.get());
  ASSERT_EQ(QApplication::activeWindow(), f.get());
  nome->setFocus();
  QTest::keyClick(nome, Qt::Key_E, Qt::ControlModifier);
  ASSERT_EQ(q.state(), State::Edit) << ultima();
  nome->setFocus();
  QTest::keyClicks(nome, "X");
  QTest::keyClick(nome, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(q.state(), State::Edit) << ultima();
  EXPECT_EQ(nome->text().toStdString(), "SETE");
  person.answer(orvane::core::ButtonYes);
  f->acao("actcancelar")->trigger();
  EXPECT_EQ(q.state(), State::Browse) << ultima();
  EXPECT_EQ(q.field("nmrepresentante").asString(), "SETE");

  f->acao("actnovo")->setEnabled(false);
  digitar("8");
  EXPECT_EQ(ultima(), "Código 8 inexistente na tabela Representante");
  EXPECT_EQ(codigo->text().toStdString(), "7");
  EXPECT_EQ(q.field("nmrepresentante").asString(), "SETE");
}

// The "Consulta" page: each button lists that kind of the representative's
// documents (orders and invoices with their items), re-read when another
// representative comes up; the prints reach the print form with their WHERE
// text.
TEST_F(FormularioRepresentante, TheConsultationPageAndThePrints) {
  script("insert into representante (cdempresa, cdrepresentante, nmrepresentante, cdstrepresentante) "
         "values (1, 5, 'NORTE', 2);"
         "insert into representante (cdempresa, cdrepresentante, nmrepresentante, cdstrepresentante) "
         "values (1, 6, 'SUL', 2);"
         "insert into cliente (cdempresa, cdcliente, nmcliente, cdrepresentante) values (1, 1, 'ANA', 5);"
         "insert into cliente (cdempresa, cdcliente, nmcliente, cdrepresentante) values (1, 2, 'BRUNO', 6);"
         "insert into cliente (cdempresa, cdcliente, nmcliente, cdrepresentante) values (1, 3, 'CARLA', 5);"
         "insert into pedido (cdempresa, cdpedido, nupedido, cdcliente, cdrepresentante) values (1, 10, 10, 1, 5);"
         "insert into pedido (cdempresa, cdpedido, nupedido, cdcliente, cdrepresentante) values (1, 11, 11, 3, 5);"
         "insert into pedido (cdempresa, cdpedido, nupedido, cdcliente, cdrepresentante) values (1, 12, 12, 2, 6);"
         "insert into itpedido (cdempresa, cditpedido, cdpedido, qtitem) values (1, 100, 10, 1);"
         "insert into itpedido (cdempresa, cditpedido, cdpedido, qtitem) values (1, 101, 10, 2);"
         "insert into itpedido (cdempresa, cditpedido, cdpedido, qtitem) values (1, 102, 11, 3);");
  auto f = doMenu();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(f->Abrir(5)) << ultima();
  auto* pedido = f->findChild<QToolButton*>("btnpedido");
  ASSERT_NE(pedido, nullptr);
  pedido->click();
  db::Query& c = f->qryconsulta();
  ASSERT_TRUE(c.active()) << ultima();
  EXPECT_EQ(c.recordCount(), 2);
  EXPECT_NE(c.sql().find("WHERE P.CDEMPRESA=1 and P.CDREPRESENTANTE=5"), std::string::npos) << c.sql();
  db::Query& i = f->qryitconsulta();
  std::map<std::int64_t, int> itens;  // the items shown for each current order
  for (c.first(); !c.eof(); c.next()) itens[c.field("cdpedido").asInt64()] = i.recordCount();
  EXPECT_EQ(itens, (std::map<std::int64_t, int>{{10, 2}, {11, 1}}));
  f->findChild<QToolButton*>("btncliente")->click();
  EXPECT_EQ(c.recordCount(), 2);
  EXPECT_FALSE(i.active()) << "customers have no items";
  ASSERT_TRUE(f->Abrir(6)) << ultima();
  ASSERT_TRUE(c.active());
  EXPECT_EQ(c.recordCount(), 1) << "re-read for the representative shown";
  EXPECT_EQ(c.field("nmcliente").asString(), "BRUNO");

  // "Imprimir" is one button that drops its menu down, without a second arrow.
  QToolButton* botao = nullptr;
  for (QToolButton* b : f->findChildren<QToolButton*>())
    if (b->defaultAction() && b->defaultAction()->objectName() == "actimprimir") botao = b;
  ASSERT_NE(botao, nullptr);
  EXPECT_EQ(botao->popupMode(), QToolButton::InstantPopup);

  // "Cadastro" prints 327, "Contato" 328, for the representative shown: without
  // their definitions the print form says so; with ours the reader sees that
  // representative only.
  exec("delete from report where cdreport in (327, 328)");
  person.clear();
  f->findChild<QAction*>("actimprimircontato")->trigger();
  ASSERT_FALSE(person.messages().empty());
  EXPECT_NE(person.messages().back().text.find("(Código 328)"), std::string::npos) << person.messages().back().text;
  EXPECT_EQ(orvane::masterdata::TControllerRepresentanteConsulta::WhereImpressao(1, 6),
            "WHERE R.CDEMPRESA=1 and r.cdrepresentante=6");
  for (int cd : {327, 328}) restaurarDefinicao(cd);
  script("insert into itcontrepresentante (cdempresa, cditcontrepresentante, cdrepresentante, nmitcontrepresentante) "
         "values (1, 1, 6, 'JOANA');"
         "insert into itcontrepresentante (cdempresa, cditcontrepresentante, cdrepresentante, nmitcontrepresentante) "
         "values (1, 2, 5, 'OUTRO CONTATO');");
  Leitor leitor(pasta() / "previa.pdf");
  orvane::platform::report::setPreviewer(&leitor);
  f->findChild<QAction*>("actimprimircadastro")->trigger();
  const std::string cadastro = leitor.texto();
  f->findChild<QAction*>("actimprimircontato")->trigger();
  const std::string contato = leitor.texto();
  orvane::platform::report::setPreviewer(nullptr);
  EXPECT_EQ(leitor.vezes, 2) << ultima();
  EXPECT_NE(cadastro.find("Representante 6 - SUL"), std::string::npos) << cadastro;
  EXPECT_EQ(cadastro.find("NORTE"), std::string::npos) << cadastro;
  EXPECT_NE(contato.find("JOANA"), std::string::npos) << contato;
  EXPECT_EQ(contato.find("OUTRO CONTATO"), std::string::npos) << contato;
  std::error_code ec;
  std::filesystem::remove_all(pasta(), ec);
}

// "Opções › Meta ": the goals of the representative shown in the generic table
// dialog; a goal typed there is written for that representative and company,
// and the dialog shows no goal of another representative.
TEST_F(FormularioRepresentante, TheGoalsOfTheRepresentativeShown) {
  script("insert into representante (cdempresa, cdrepresentante, nmrepresentante, cdstrepresentante) "
         "values (1, 5, 'NORTE', 2);"
         "insert into representante (cdempresa, cdrepresentante, nmrepresentante, cdstrepresentante) "
         "values (1, 6, 'SUL', 2);"
         "insert into representantemeta (cdempresa, cdrepresentantemeta, cdrepresentante, dtmeta, vlmeta) "
         "values (1, 900, 6, '2026-01-01', 10);");
  auto f = doMenu();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(f->Abrir(5)) << ultima();
  QAction* meta = f->findChild<QAction*>("actrepresentantemeta");
  ASSERT_NE(meta, nullptr);
  int abertos = 0, linhasAntes = -1;
  roteiro.passos = [&](QDialog& d) -> int {
    auto* t = dynamic_cast<orvane::ui::view::Tfrmdlttabela*>(&d);
    if (!t) return QDialog::Rejected;
    ++abertos;
    db::Dataset& ds = t->grade().modelo().dados();
    linhasAntes = ds.recordCount();
    t->grade().actinserir()->trigger();
    ds.field("dtmeta").setDate(orvane::core::Date::fromCivil(2026, 2, 1));
    ds.field("vlmeta").setString("1500");
    t->grade().actgravar()->trigger();
    t->btnfecharClick();
    return QDialog::Accepted;
  };
  meta->trigger();
  roteiro.passos = nullptr;
  EXPECT_EQ(abertos, 1) << ultima();
  EXPECT_EQ(linhasAntes, 0) << "another representative's goal is not shown";
  EXPECT_EQ(getInt("select count(*) from representantemeta where cdempresa=1 and cdrepresentante=5 and "
                   "vlmeta=1500 and dtmeta='2026-02-01'"),
            1)
      << ultima();
  EXPECT_EQ(getInt("select count(*) from representantemeta"), 2);
}

}  // namespace
