// The cliente form offscreen over a real database copy.
#include <QAbstractItemDelegate>
#include <QAction>
#include <QApplication>
#include <QColor>
#include <QFocusEvent>
#include <QGroupBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "session/company/orm/segredo.h"
#include "masterdata/customers/orm/cliente.h"
#include "masterdata/customers/view/cliente.h"
#include "persistence/logtrigger.h"
#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "tests/masterdata/pessoas_fixture.h"
#include "tests/masterdata/view_fixture.h"
#include "tests/ui/foto.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/record/classe/registro.h"

namespace {

namespace core = orvane::core;
namespace w = orvane::platform::widgets;

// The installation's key of the secrets lives in a folder of the run's own.
::testing::Environment* const kConfig = ::testing::AddGlobalTestEnvironment(new orvane::pessoastest::ConfigDir);

bool paginaVisivel(mv::TfrmCliente& form, const char* titulo) {
  QTabWidget* p = form.paginas();
  for (int i = 0; i < p->count(); ++i)
    if (p->tabText(i) == QString::fromUtf8(titulo)) return p->isTabVisible(i);
  ADD_FAILURE() << "no page " << titulo;
  return false;
}

class FormularioCliente : public FormulariosPessoa {
 protected:
  // A legal-person customer the save rules accept.
  void cliente(int cd, const char* nome, const char* cnpj, std::optional<int> tipo = std::nullopt) {
    exec("insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial, tppessoa, nucnpj, cdstcliente, cduf, "
         "cdmunicipio, cdpais, cdindiedest, cdtpcliente) values (1, :c, :n, :n, 'J', :d, 1, 35, 3550308, 1058, 2, :t)",
         {{"c", cd}, {"n", std::string(nome)}, {"d", std::string(cnpj)},
          {"t", tipo ? core::Value(std::int64_t{*tipo}) : core::Value(core::Null{})}});
  }
  // "Novo" with what the save rules ask of a legal person.
  void novo(mv::TfrmCliente& form, const char* nome, const char* cnpj) {
    form.acao("actnovo")->trigger();
    ASSERT_EQ(form.qry().state(), db::Dataset::State::Insert) << ultima();
    db::Query& q = form.qry();
    q.field("nmcliente").setString(nome);
    q.field("rzsocial").setString(nome);
    q.field("nucnpj").setString(cnpj);
    q.field("cduf").setInteger(35);
    q.field("cdmunicipio").setInteger(3550308);
    q.field("cdindiedest").setInteger(2);
  }
  void proprietario(mv::TfrmCliente& form, const char* nome, const char* tp, const char* doc) {
    form.findChild<QAction*>("actproprietarioinserir")->trigger();
    db::Query& it = form.qryitproprietario();
    ASSERT_EQ(it.state(), db::Dataset::State::Insert) << ultima();
    it.field("nmproprietario").setString(nome);
    it.field("tppessoa").setString(tp);
    it.field("nucpfcnpj").setString(doc);
  }
  int mensagens(const std::string& texto) const {
    return static_cast<int>(std::count_if(person.messages().begin(), person.messages().end(),
                                          [&](const auto& m) { return m.text == texto; }));
  }
};

// One "Salvar" writes the new customer with its owners (the rules of each
// owner row ran: upper case, document mask, state of the municipality, code,
// audit stamps); an owner row refused at the save leaves the database as it was.
TEST_F(FormularioCliente, OwnersAreSavedWithTheNewCustomerAndARefusedOwnerWritesNothing) {
  mv::TfrmCliente form;
  form.show();
  novo(form, "MERCADO", "11.222.333/0001-81");
  proprietario(form, "joao da silva", "f", "52998224725");
  db::Query& it = form.qryitproprietario();
  it.field("cdmunicipio").setInteger(3550308);
  EXPECT_EQ(it.field("nmmunicipio").asString(), "SAO PAULO");
  EXPECT_EQ(it.field("cduf").asInt64(), 35) << "the municipality's state";
  it.post();
  proprietario(form, "acme", "J", "11444777000161");  // still being typed: the save posts it
  form.paginas()->setCurrentWidget(form.findChild<QWidget*>("tbsproprietario"));
  foto(form, "4-cliente-proprietarios");
  form.acao("actsalvar")->trigger();
  ASSERT_EQ(form.qry().state(), db::Dataset::State::Browse) << ultima();
  const char* donos = "select count(*) from itproprietario where cdempresa=1 and cdcliente=11222333000181";
  EXPECT_EQ(getInt(donos), 2);
  EXPECT_EQ(getStr("select tppessoa || ' ' || nucpfcnpj || ' ' || cduf from itproprietario where "
                   "cdcliente=11222333000181 and nmproprietario='JOAO DA SILVA'"),
            "F 529.982.247-25 35");
  EXPECT_EQ(getStr("select nucpfcnpj from itproprietario where cdcliente=11222333000181 and nmproprietario='ACME'"),
            "11.444.777/0001-61");
  EXPECT_EQ(getInt("select count(distinct cditproprietario) from itproprietario where cdusuarioi=1 and "
                   "tsinclusao is not null and cdcliente=11222333000181"),
            2);
  EXPECT_EQ(form.qryitproprietario().recordCount(), 2) << "the saved customer shows its owners";

  novo(form, "OUTRO", "33.683.411/0001-88");
  proprietario(form, "MARIA", "F", "12345678900");
  form.acao("actsalvar")->trigger();
  EXPECT_NE(form.qry().state(), db::Dataset::State::Browse) << "the refusal keeps the customer on screen";
  EXPECT_FALSE(ultima().empty());
  EXPECT_EQ(getInt("select count(*) from cliente where cdcliente=33683411000188"), 0);
  EXPECT_EQ(getInt("select count(*) from itproprietario"), 2);
  form.acao("actcancelar")->trigger();
}

// A save the writing refuses tells the person why, writes nothing and keeps
// every edit for correction; corrected, the same save goes through. Two
// refusals: the database's check of an owner row of a new customer, and the
// rule of a risk row still being typed, posted only as the changes are written.
TEST_F(FormularioCliente, ASaveRefusedWhileWritingSaysWhyAndKeepsTheEdits) {
  script("CREATE EXCEPTION e_sociedade 'A sociedade do proprietario passa de 100%.'");
  script("SET TERM ^ ;\nCREATE TRIGGER itproprietario_sociedade FOR itproprietario BEFORE INSERT OR UPDATE AS "
         "BEGIN IF (NEW.prsociedade > 100) THEN EXCEPTION e_sociedade; END^\nSET TERM ; ^");
  script("INSERT INTO profissao (cdempresa, cdprofissao, nmprofissao) VALUES (1, 1, 'MOTORISTA');"
         "INSERT INTO risco (cdempresa, cdrisco, nmrisco) VALUES (1, 1, 'ALTURA');");
  mv::TfrmCliente form;
  form.show();
  db::Query& dono = form.qryitproprietario();
  novo(form, "MERCADO", "11.222.333/0001-81");
  proprietario(form, "JOAO", "F", "52998224725");
  dono.field("prsociedade").setDouble(150);
  dono.post();
  person.clear();
  form.acao("actsalvar")->trigger();
  EXPECT_NE(ultima().find("A sociedade do proprietario passa de 100%."), std::string::npos) << ultima();
  EXPECT_TRUE(form.qry().editing()) << "the customer stays in edit";
  EXPECT_TRUE(form.acao("actsalvar")->isEnabled());
  EXPECT_TRUE(form.qry().hasPendingChanges());
  EXPECT_TRUE(dono.hasPendingChanges());
  EXPECT_EQ(getInt("select count(*) from cliente"), 0);
  EXPECT_EQ(getInt("select count(*) from itproprietario"), 0);
  ASSERT_EQ(dono.recordCount(), 1);
  dono.first();
  dono.edit();
  dono.field("prsociedade").setDouble(60);
  dono.post();
  person.clear();
  form.acao("actsalvar")->trigger();
  ASSERT_EQ(form.qry().state(), db::Dataset::State::Browse) << ultima();
  EXPECT_EQ(getInt("select count(*) from cliente where cdcliente=11222333000181"), 1);
  EXPECT_EQ(getInt("select count(*) from itproprietario where cdcliente=11222333000181 and prsociedade=60"), 1);

  db::Query& prof = form.qryclienteprofissao();
  db::Query& risco = form.qryclienteprofissaorisco();
  form.acao("acteditar")->trigger();
  form.qry().field("nmcliente").setString("MERCADO NOVO");
  form.findChild<QAction*>("actprofissaoinserir")->trigger();
  prof.field("cdprofissao").setInteger(1);
  prof.post();
  risco.setDisplayName("cdrisco", "Risco");
  risco.setRequired("cdrisco", true);
  form.findChild<QAction*>("actriscoinserir")->trigger();
  ASSERT_TRUE(risco.editing()) << ultima();
  person.clear();
  form.acao("actsalvar")->trigger();
  EXPECT_EQ(ultima(), "Risco é um campo obrigatório.");
  EXPECT_TRUE(form.qry().editing());
  EXPECT_TRUE(risco.editing()) << "the risk row stays as it was typed";
  EXPECT_TRUE(prof.hasPendingChanges());
  EXPECT_EQ(getStr("select nmcliente from cliente where cdcliente=11222333000181"), "MERCADO");
  EXPECT_EQ(getInt("select count(*) from clienteprofissao"), 0);
  risco.field("cdrisco").setInteger(1);
  person.clear();
  form.acao("actsalvar")->trigger();
  ASSERT_EQ(form.qry().state(), db::Dataset::State::Browse) << ultima();
  EXPECT_EQ(getStr("select nmcliente from cliente where cdcliente=11222333000181"), "MERCADO NOVO");
  EXPECT_EQ(getInt("select count(*) from clienteprofissaorisco r join clienteprofissao p on p.cdempresa=r.cdempresa "
                   "and p.cdclienteprofissao=r.cdclienteprofissao where p.cdcliente=11222333000181 and r.cdrisco=1"),
            1);
}

// The customer type shows page "Risco" and the actions "Campanha" and
// "Filial" for the customer on screen; professions with their risks, typed
// for several professions, are saved with the customer, and a failure of the
// database while writing them writes none of the save.
TEST_F(FormularioCliente, TheCustomerTypeLayoutAndRisksSavedWithTheCustomer) {
  script("INSERT INTO tpcliente (cdempresa, cdtpcliente, nmtpcliente, bocampanha, bofilial, borisco) "
         "VALUES (1, 1, 'COM RISCO', 'S', 'N', 'S');"
         "INSERT INTO tpcliente (cdempresa, cdtpcliente, nmtpcliente, bocampanha, bofilial, borisco) "
         "VALUES (1, 2, 'SIMPLES', 'N', 'S', 'N');"
         "INSERT INTO profissao (cdempresa, cdprofissao, nmprofissao) VALUES (1, 1, 'MOTORISTA');"
         "INSERT INTO profissao (cdempresa, cdprofissao, nmprofissao) VALUES (1, 2, 'PINTOR');"
         "INSERT INTO risco (cdempresa, cdrisco, nmrisco) VALUES (1, 1, 'ALTURA');"
         "INSERT INTO risco (cdempresa, cdrisco, nmrisco) VALUES (1, 2, 'QUIMICO');");
  cliente(10, "UM", "11.222.333/0001-81", 1);
  cliente(11, "DOIS", "11.444.777/0001-61", 2);
  // The main data module's lookup lists, over the same database.
  ListasPrincipais listas(file);
  // The main window's tables of professions and risks open over the new tables.
  for (const char* t : {"profissao", "risco"}) {
    std::unique_ptr<QWidget> tabela(orvane::ui::view::AbrirFrmTabela(nullptr, t));
    ASSERT_NE(tabela, nullptr) << t << ": " << ultima();
    EXPECT_EQ(tabela->findChild<orvane::platform::widgets::DataGrid*>()->dataset()->recordCount(), 2) << t;
  }
  mv::TfrmCliente form;
  form.show();
  EXPECT_FALSE(paginaVisivel(form, "Risco")) << "hidden at creation";
  struct Caso {
    int cliente;
    bool risco, campanha, filial;
  };
  for (const Caso& c : {Caso{10, true, true, false}, Caso{11, false, false, true}}) {
    ASSERT_TRUE(form.controlador().RegistroAbrir(c.cliente)) << ultima();
    EXPECT_EQ(paginaVisivel(form, "Risco"), c.risco) << c.cliente;
    EXPECT_EQ(form.acao("actitclientecampanha")->isVisible(), c.campanha) << c.cliente;
    EXPECT_EQ(form.acao("actclientefilial")->isVisible(), c.filial) << c.cliente;
  }
  // Choosing a type in the type box shows its pages at once.
  form.acao("acteditar")->trigger();
  EXPECT_FALSE(form.acao("actclientefilial")->isVisible()) << "the options wait while editing";
  form.qry().field("cdtpcliente").setInteger(1);
  EXPECT_TRUE(paginaVisivel(form, "Risco"));
  form.acao("actcancelar")->trigger();

  ASSERT_TRUE(form.controlador().RegistroAbrir(10));
  form.acao("acteditar")->trigger();
  db::Query& prof = form.qryclienteprofissao();
  db::Query& risco = form.qryclienteprofissaorisco();
  auto profissao = [&](int cd, std::initializer_list<int> riscos) {
    form.findChild<QAction*>("actprofissaoinserir")->trigger();
    ASSERT_TRUE(prof.editing()) << ultima();
    prof.field("cdprofissao").setInteger(cd);
    prof.post();
    for (int r : riscos) {
      form.findChild<QAction*>("actriscoinserir")->trigger();
      risco.field("cdrisco").setInteger(r);
      risco.post();
    }
  };
  profissao(1, {1, 2});
  EXPECT_EQ(prof.field("nmprofissao").asString(), "MOTORISTA");
  // A profession removed before the save takes its unsaved risks along.
  profissao(2, {1});
  form.findChild<QAction*>("actprofissaoexcluir")->trigger();
  profissao(2, {2});
  auto* grdrisco = form.findChild<orvane::platform::widgets::DataGrid*>("grdrisco");
  ASSERT_NE(grdrisco, nullptr);
  EXPECT_EQ(risco.recordCount(), 1) << "the risks of the profession chosen";
  EXPECT_EQ(grdrisco->view()->model()->rowCount(), 1);
  prof.first();
  EXPECT_EQ(risco.recordCount(), 2);
  EXPECT_EQ(grdrisco->view()->model()->rowCount(), 2);
  form.paginas()->setCurrentWidget(form.findChild<QWidget*>("tbsrisco"));
  // The grids show the names of the lists and edit with them.
  struct Grade {
    const char* nome;
    const char* primeira;  // the first row's text
    const char* outra;     // another entry of its list
  };
  for (const Grade& gr : {Grade{"grdprofissao", "MOTORISTA", "PINTOR"}, Grade{"grdrisco", "ALTURA", "QUIMICO"}}) {
    const char* grade = gr.nome;
    const char* nome = gr.outra;
    auto* g = form.findChild<orvane::platform::widgets::DataGrid*>(grade);
    ASSERT_NE(g, nullptr) << grade;
    const QModelIndex celula = g->view()->model()->index(0, 0);
    EXPECT_EQ(celula.data(Qt::DisplayRole).toString().toStdString(), gr.primeira) << grade;
    QWidget* ed = g->view()->itemDelegate()->createEditor(g->view()->viewport(), QStyleOptionViewItem(), celula);
    auto* lista = qobject_cast<QComboBox*>(ed);
    ASSERT_NE(lista, nullptr) << grade << ": the list of the table";
    EXPECT_GE(lista->findText(QString::fromUtf8(nome)), 0) << grade;
    delete ed;
  }
  foto(form, "5-cliente-riscos");
  form.acao("actsalvar")->trigger();
  ASSERT_EQ(form.qry().state(), db::Dataset::State::Browse) << ultima();
  EXPECT_EQ(getStr("select list(p.nmprofissao || ':' || (select count(*) from clienteprofissaorisco r where "
                   "r.cdempresa=c.cdempresa and r.cdclienteprofissao=c.cdclienteprofissao and r.cdusuarioi=1), ',') "
                   "from clienteprofissao c join profissao p on p.cdempresa=c.cdempresa and p.cdprofissao=c.cdprofissao "
                   "where c.cdcliente=10 and c.tsinclusao is not null"),
            getInt("select min(cdclienteprofissao) from clienteprofissao where cdprofissao=1") <
                    getInt("select min(cdclienteprofissao) from clienteprofissao where cdprofissao=2")
                ? "MOTORISTA:2,PINTOR:1"
                : "PINTOR:1,MOTORISTA:2");

  // A risk the database refuses (no such risk): neither the customer's
  // change nor the new profession is written.
  form.acao("acteditar")->trigger();
  form.qry().field("nmcliente").setString("UM ALTERADO");
  profissao(2, {99});
  form.acao("actsalvar")->trigger();
  EXPECT_NE(form.qry().state(), db::Dataset::State::Browse);
  EXPECT_EQ(getStr("select nmcliente from cliente where cdcliente=10"), "UM");
  EXPECT_EQ(getInt("select count(*) from clienteprofissao where cdcliente=10"), 2);
  form.acao("actcancelar")->trigger();

  // A new code takes the professions and their risks along.
  person.answerText("20");
  form.acao("actalterarcodigo")->trigger();
  ASSERT_EQ(ultima(), "Código alterado.");
  EXPECT_EQ(getInt("select count(*) from clienteprofissao where cdcliente=20"), 2);
  EXPECT_EQ(getInt("select count(*) from clienteprofissaorisco r join clienteprofissao c on "
                   "c.cdempresa=r.cdempresa and c.cdclienteprofissao=r.cdclienteprofissao where c.cdcliente=20"),
            3);
  EXPECT_EQ(form.qryclienteprofissao().recordCount(), 2) << "the customer reopened under its new code";
}

// F11 and the ellipsis search only while the customer is being edited; the
// chosen code brings its name beside it; the code boxes take digits only.
// The owners' municipality button works the same way on the owner row.
TEST_F(FormularioCliente, CodeSearchesRunOnlyWhileEditing) {
  orvane::ui::setPesquisas(&busca);
  script("INSERT INTO tpcliente (cdempresa, cdtpcliente, nmtpcliente) VALUES (1, 4, 'VAREJO');"
         "INSERT INTO rmatividade (cdempresa, cdrmatividade, nmrmatividade) VALUES (1, 6, 'COMERCIO');");
  cliente(10, "UM", "11.222.333/0001-81");
  mv::TfrmCliente form;
  form.show();
  ASSERT_TRUE(form.controlador().RegistroAbrir(10));
  struct Caso {
    const char* campo;
    std::int64_t codigo;
    const char* nome;
    const char* texto;
  };
  const Caso casos[] = {{"cdtpcliente", 4, "nmtpcliente", "VAREJO"},
                        {"cdrmatividade", 6, "nmrmatividade", "COMERCIO"},
                        {"cdmunicipiocbrnc", 3550308, "nmmunicipiocbrnc", "SAO PAULO"}};
  for (const Caso& c : casos) {
    auto* e = form.findChild<QLineEdit*>(c.campo);
    ASSERT_NE(e, nullptr) << c.campo;
    busca.codigos = {c.codigo};
    QTest::keyClick(e, Qt::Key_F11);
    EXPECT_TRUE(busca.chamadas.empty()) << c.campo << ": browsing searches nothing";
  }
  form.acao("acteditar")->trigger();
  for (const Caso& c : casos) {
    auto* e = form.findChild<QLineEdit*>(c.campo);
    busca.codigos = {c.codigo};
    QTest::keyClick(e, Qt::Key_F11);
    EXPECT_EQ(form.qry().field(c.campo).asInt64(), c.codigo) << ultima();
    EXPECT_EQ(form.findChild<QLabel*>(c.nome)->text().toStdString(), c.texto);
  }
  foto(form, "6-cliente-codigos");
  auto* tipo = form.findChild<QLineEdit*>("cdtpcliente");
  tipo->clear();
  QTest::keyClicks(tipo, "a4-");
  EXPECT_EQ(tipo->text().toStdString(), "4");
  for (const char* ie : {"edtnuinscest", "cxDBTextEdit1"}) {
    if (std::string(ie) == "cxDBTextEdit1") form.qry().field("tppessoa").setString("F");  // its group shows
    auto* e = form.findChild<QLineEdit*>(ie);
    ASSERT_NE(e, nullptr) << ie;
    e->clear();
    QTest::keyClicks(e, "12.3x");
    EXPECT_EQ(e->text().toStdString(), "123") << ie;
  }
  form.acao("actcancelar")->trigger();

  busca.chamadas.clear();
  busca.codigos = {3550308};
  form.findChild<QAction*>("actmunicipioproprietario")->trigger();
  EXPECT_TRUE(busca.chamadas.empty()) << "the owners' municipality waits for the customer's edit";
  form.acao("acteditar")->trigger();
  form.findChild<QAction*>("actmunicipioproprietario")->trigger();
  ASSERT_TRUE(form.qryitproprietario().editing()) << ultima();
  EXPECT_EQ(form.qryitproprietario().field("cdmunicipio").asInt64(), 3550308);
  EXPECT_EQ(form.qryitproprietario().field("nmmunicipio").asString(), "SAO PAULO");
  form.acao("actcancelar")->trigger();
}

// "Email" is offered when a numbering series of model 55 exists, or the
// company issues CT-e, or uses receivables; "Retenção de Impostos" sits in
// its alphabetical place among the options.
TEST_F(FormularioCliente, TheEmailOptionFollowsTheCompanyAndRetentionIsAnOption) {
  cliente(10, "UM", "11.222.333/0001-81");
  struct Caso {
    const char* modelo;
    const char* cte;
    const char* duplicata;
    bool email;
  };
  for (const Caso& c : {Caso{"65", "N", "N", false}, Caso{"55", "N", "N", true}, Caso{"65", "S", "N", true},
                        Caso{"65", "N", "S", true}}) {
    exec("delete from serie");
    exec("insert into serie (cdempresa, cdserie, nudocfiscalicms, nusequencia) values (1, 1, :m, 0)",
         {{"m", std::string(c.modelo)}});
    exec("update empresa set bocte=:c, boduplicata=:d where cdempresa=1",
         {{"c", std::string(c.cte)}, {"d", std::string(c.duplicata)}});
    ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
    mv::TfrmCliente form;
    form.show();
    ASSERT_TRUE(form.controlador().RegistroAbrir(10));
    EXPECT_EQ(form.acao("actitclienteemail")->isVisible(), c.email) << c.modelo << c.cte << c.duplicata;
  }
  mv::TfrmCliente form;
  QAction* opcoes = form.acao("actopcoes");
  ASSERT_NE(opcoes, nullptr);
  ASSERT_NE(opcoes->menu(), nullptr);
  QStringList textos;
  for (QAction* a : opcoes->menu()->actions()) textos << a->text();
  const auto pos = [&](const char* t) { return textos.indexOf(QString::fromUtf8(t)); };
  ASSERT_GE(pos("Representante"), 0) << textos.join("|").toStdString();
  EXPECT_EQ(pos("Retenção de Impostos"), pos("Representante") + 1) << textos.join("|").toStdString();
}

// The header reads the customer with its status in brackets; a postal code
// typed once is looked up once (the copy into the billing address at the
// save asks nothing).
TEST_F(FormularioCliente, TheHeaderAndOnePostalCodeLookupPerTypedCode) {
  cliente(10, "LOJA", "11.222.333/0001-81");
  mv::TfrmCliente form;
  form.show();
  auto* cab = form.findChild<QLabel*>("pnlcabecalho");
  ASSERT_NE(cab, nullptr);
  ASSERT_TRUE(form.controlador().RegistroAbrir(10));
  EXPECT_EQ(cab->text().toStdString(), "Cliente 10 - LOJA (ATIVO)");
  form.acao("acteditar")->trigger();
  form.acao("actcancelar")->trigger();
  EXPECT_EQ(cab->text().toStdString(), "Cliente 10 - LOJA (ATIVO)");

  novo(form, "NOVA", "11.444.777/0001-61");
  EXPECT_EQ(cab->text().toStdString(), "Cliente");
  form.qry().field("nucep").setString("01001-000");
  const auto semServico = [this] {
    return std::count_if(person.messages().begin(), person.messages().end(), [](const auto& m) {
      return m.text.rfind("Serviço de consulta de CEP não configurado.", 0) == 0;
    });
  };
  EXPECT_EQ(semServico(), 1);
  form.acao("actsalvar")->trigger();
  ASSERT_EQ(form.qry().state(), db::Dataset::State::Browse) << ultima();
  EXPECT_EQ(semServico(), 1);
  EXPECT_EQ(getStr("select nucepcbrnc from cliente where cdcliente=11444777000161"), "01001-000");
  EXPECT_EQ(cab->text().toStdString(), "Cliente 11444777000161 - NOVA (ATIVO)");
}

// The form's aids: each action run is logged under the form's and the
// action's names before it runs, F12 on the code shows the customer's audit, and an edit
// box is pale yellow while it holds the focus.
TEST_F(FormularioCliente, ActionsAreLoggedF12ShowsTheAuditAndTheFocusIsYellow) {
  cliente(10, "LOJA", "11.222.333/0001-81");
  mv::TfrmCliente form;
  form.show();
  ASSERT_TRUE(form.controlador().RegistroAbrir(10));
  const std::string logadas =
      "select count(*) from zvaction z join form f on f.cdform = z.cdform join formaction a on a.cdformaction = "
      "z.cdformaction where f.nmform = 'FRMCLIENTE' and a.nmformaction = 'ACTEDITAR'";
  // A log that cannot be written is shown and the action does not run.
  exec("create trigger tg_uso_falha for zvaction before insert as begin new.cdform = 1 / 0; end");
  person.clear();
  form.acao("acteditar")->trigger();
  EXPECT_EQ(form.qry().state(), db::Dataset::State::Browse) << "the edit ran without its log";
  EXPECT_EQ(person.messages().size(), 1u);
  EXPECT_EQ(getInt(logadas), 0);
  exec("drop trigger tg_uso_falha");
  form.acao("acteditar")->trigger();
  EXPECT_EQ(form.qry().state(), db::Dataset::State::Edit);
  form.acao("actcancelar")->trigger();
  EXPECT_EQ(getInt(logadas), 1);

  person.clear();
  QTest::keyClick(form.edtcodigo(), Qt::Key_F12);
  ASSERT_EQ(person.shownTexts().size(), 1u);
  EXPECT_EQ(person.shownTexts()[0], orvane::ui::TRegistro::TextoInformacaoRegistro(form.qry(), "cliente"));

  QWidget* nome = form.findChild<QWidget*>("nmcliente");
  ASSERT_NE(nome, nullptr);
  const auto fundo = [&] { return nome->palette().color(QPalette::Base); };
  EXPECT_EQ(fundo(), QColor(255, 255, 255));
  QFocusEvent entrada(QEvent::FocusIn), saida(QEvent::FocusOut);
  QApplication::sendEvent(nome, &entrada);
  EXPECT_EQ(fundo(), QColor(255, 255, 147));
  QApplication::sendEvent(nome, &saida);
  EXPECT_EQ(fundo(), QColor(255, 255, 255));
}

// A phone typed on the form keeps every digit: a mobile number of a state with
// the ninth digit is stored in the house mask and fits its column of 14; a
// state without it takes ten digits and no more; the masks follow the state of
// the customer shown.
TEST_F(FormularioCliente, APhoneTypedKeepsEveryDigitInTheMaskOfItsState) {
  script("UPDATE uf SET bodigito9='S' WHERE cduf=35;"
         "UPDATE OR INSERT INTO uf (cduf, nmuf, sguf, alicms, alipi, bodigito9) VALUES (31, 'MINAS GERAIS', 'MG', 18, 0, "
         "'N') MATCHING (cduf);"
         "UPDATE OR INSERT INTO municipio (cdmunicipio, cduf, nmmunicipio) VALUES (3106200, 31, 'BELO HORIZONTE') "
         "MATCHING (cdmunicipio);");
  cliente(10, "MINEIRA", "11.444.777/0001-61");
  exec("update cliente set cduf=31, cdmunicipio=3106200 where cdcliente=10");
  mv::TfrmCliente form;
  form.show();
  auto* fone = qobject_cast<w::DbEdit*>(form.findChild<QLineEdit*>("nufone1"));
  auto* nome = form.findChild<QWidget*>("nmcliente");
  ASSERT_NE(fone, nullptr);
  const auto digitar = [&](const char* texto) {
    fone->setFocus();
    fone->selectAll();
    QTest::keyClicks(fone, texto);
    fone->commit();
    nome->setFocus();
  };
  ASSERT_TRUE(form.controlador().RegistroAbrir(10));
  EXPECT_EQ(fone->property("mascara").toString().toStdString(), "(99)9999-9999") << "the state shown";

  novo(form, "PAULISTA", "11.222.333/0001-81");
  EXPECT_EQ(fone->property("mascara").toString().toStdString(), "(99)99999-9999");
  digitar("11987654321");
  form.resize(1366, 768);
  foto(form, "cliente-fone-digitado");
  // A toll-free number takes its mask's digits and dash, nothing more.
  auto* ddg = qobject_cast<w::DbEdit*>(form.findChild<QLineEdit*>("nuddg1"));
  ASSERT_NE(ddg, nullptr);
  ddg->setFocus();
  QTest::keyClicks(ddg, "0800-12345678X");
  ddg->commit();
  nome->setFocus();
  EXPECT_EQ(form.qry().field("nuddg1").asString(), "0800-1234567");
  form.acao("actsalvar")->trigger();
  ASSERT_EQ(form.qry().state(), db::Dataset::State::Browse) << ultima();
  EXPECT_EQ(getStr("select nufone1 from cliente where cdcliente=11222333000181"), "(11)98765-4321");

  ASSERT_TRUE(form.controlador().RegistroAbrir(10));
  EXPECT_EQ(fone->property("mascara").toString().toStdString(), "(99)9999-9999");
  form.acao("acteditar")->trigger();
  digitar("313333444455");
  form.acao("actsalvar")->trigger();
  ASSERT_EQ(form.qry().state(), db::Dataset::State::Browse) << ultima();
  EXPECT_EQ(getStr("select nufone1 from cliente where cdcliente=10"), "(31)3333-4444") << "the eleventh digit is not taken";
}

// The contract percentage shows as that share of the company's latest minimum
// wage, on every customer and as soon as the edited row is posted; 0 for none.
TEST_F(FormularioCliente, TheContractPercentageOfTheMinimumWage) {
  script("INSERT INTO salariominimo (cdempresa, cdsalariominimo, dtemissao, vlsalariominimo) VALUES (1, 1, '2024-01-01', 1320);"
         "INSERT INTO salariominimo (cdempresa, cdsalariominimo, dtemissao, vlsalariominimo) VALUES (1, 2, '2024-05-01', 1412);");
  cliente(10, "LOJA", "11.222.333/0001-81");
  cliente(11, "OUTRA", "11.444.777/0001-61");
  exec("update cliente set prcontrato=50, vllimite=2500, prdescontomaximo=7.5 where cdcliente=10");
  mv::TfrmCliente form;
  form.show();
  ASSERT_TRUE(form.controlador().RegistroAbrir(10));
  EXPECT_EQ(form.qry().field("vlprcontrato").asCurrency(), core::Currency::parse("706"));
  // On the "Faturamento" page the value sits beside "% Contrato", on its line.
  {
    auto* abas = form.findChild<QTabWidget*>();
    QWidget* pagina = form.findChild<QWidget*>("tbsfaturamento");
    ASSERT_TRUE(abas && pagina);
    abas->setCurrentWidget(pagina);
    form.resize(1366, 768);
    QApplication::processEvents();
    QLabel* rotulo = nullptr;
    for (QLabel* l : pagina->findChildren<QLabel*>())
      if (l->text() == QStringLiteral("% Contrato")) rotulo = l;
    auto* pr = form.findChild<QLineEdit*>("prcontrato");
    auto* vl = form.findChild<QLineEdit*>("vlprcontrato");
    ASSERT_TRUE(rotulo && pr && vl);
    EXPECT_EQ(rotulo->buddy(), pr);
    const auto meio = [&](QWidget* w) { return w->mapTo(pagina, w->rect().center()); };
    EXPECT_EQ(meio(vl).y(), meio(pr).y()) << "the value on the percentage's line";
    EXPECT_GT(vl->mapTo(pagina, QPoint(0, 0)).x(), pr->mapTo(pagina, QPoint(pr->width(), 0)).x() - 1);
    EXPECT_EQ(pr->text(), QStringLiteral("50,00"));
    EXPECT_EQ(vl->text(), QStringLiteral("706,00"));
    foto(form, "cliente-faturamento");
  }
  // The credit limit and the order discounts read as money, not as bare numbers.
  for (auto [campo, texto] : {std::pair{"vllimite", "2.500,00"}, {"prdescontomaximo", "7,50"}})
    EXPECT_EQ(form.findChild<QLineEdit*>(campo)->text().toStdString(), texto) << campo;
  ASSERT_TRUE(form.controlador().RegistroAbrir(11));
  EXPECT_EQ(form.qry().field("vlprcontrato").asCurrency(), core::Currency{});
  form.acao("acteditar")->trigger();
  form.qry().field("prcontrato").setDouble(10);
  form.acao("actsalvar")->trigger();
  ASSERT_EQ(form.qry().state(), db::Dataset::State::Browse) << ultima();
  EXPECT_EQ(form.qry().field("vlprcontrato").asCurrency(), core::Currency::parse("141.2"));
  EXPECT_EQ(getStr("select prcontrato from cliente where cdcliente=11"), "10");
}

// The endorsement-service password: the "Senha" box shows it masked and writes
// it only through the record's protection, so the column never holds the typed
// text and the audit log copies the protected value; a password an earlier
// version stored in plain text shows as it is and is protected at the next
// save of that customer.
TEST_F(FormularioCliente, TheAtmPasswordIsStoredProtectedAndAPlainOneIsProtectedAtTheNextSave) {
  // A customer of an earlier version, its password in plain text; then the
  // audit triggers of the customer table.
  cliente(10, "ANTIGO", "11.444.777/0001-61");
  exec("update cliente set dssenhaatm='senha antiga' where cdcliente=10");
  namespace fs = std::filesystem;
  const fs::path pasta = file.parent_path() / (file.stem().string() + "-auditoria");
  fs::create_directories(pasta);
  for (const char* op : {"new", "old"})
    script(orvane::persistence::TLogTriggerJsonInsert::Executar(conn, pasta, "cliente", op));
  script(orvane::persistence::TLogTriggerJsonUpdate::Executar(conn, pasta, "cliente"));
  fs::remove_all(pasta);
  sessao->empresa.bocte = "S";  // the "Averbação ATM" group shows
  const char* digitada = "s3nh@ ATM";
  auto semSegredo = [&](const std::string& texto, const char* onde) {
    for (const char* s : {digitada, "senha antiga"})
      EXPECT_EQ(getInt("select count(*) from " + std::string(onde) + " where position(:s in sql_script) > 0",
                       {{"s", std::string(s)}}),
                0)
          << onde << " holds " << s << " in clear (" << texto << ")";
  };

  mv::TfrmCliente form;
  form.show();
  novo(form, "COM SENHA", "11.222.333/0001-81");
  form.paginas()->setCurrentWidget(form.findChild<QWidget*>("tbsoutros"));
  auto* senha = form.findChild<QLineEdit*>("dssenhaatm");
  ASSERT_NE(senha, nullptr);
  EXPECT_EQ(senha->echoMode(), QLineEdit::Password);
  senha->setFocus();
  QTest::keyClicks(senha, digitada);
  QTest::keyClick(senha, Qt::Key_Return);
  EXPECT_NE(form.qry().field("dssenhaatm").asString(), digitada) << "the field never holds the typed text";
  form.acao("actsalvar")->trigger();
  ASSERT_EQ(form.qry().state(), db::Dataset::State::Browse) << ultima();
  const std::string guardada = getStr("select dssenhaatm from cliente where cdcliente=11222333000181");
  EXPECT_NE(guardada, digitada);
  EXPECT_TRUE(orvane::masterdata::codificadorSegredo().protegido(guardada)) << guardada;
  orvane::masterdata::TCliente lido;
  ASSERT_TRUE(lido.Select(11222333000181));
  EXPECT_EQ(lido.senhaAtm(), digitada);
  EXPECT_EQ(senha->text().toStdString(), digitada) << "shown again (masked) after the save";
  semSegredo(guardada, "logcliente");
  EXPECT_GE(getInt("select count(*) from logcliente where cdcliente=11222333000181 and position(:s in sql_script) > 0",
                   {{"s", guardada}}),
            1)
      << "the log of the insert copies the protected value";

  // A row of an earlier version: the plain password shows as it is, and a save
  // of the customer (the password untouched) writes it protected.
  ASSERT_TRUE(form.controlador().RegistroAbrir(10));
  EXPECT_EQ(senha->text().toStdString(), "senha antiga");
  form.acao("acteditar")->trigger();
  form.qry().field("nmcliente").setString("ANTIGO ALTERADO");
  form.acao("actsalvar")->trigger();
  ASSERT_EQ(form.qry().state(), db::Dataset::State::Browse) << ultima();
  const std::string regravada = getStr("select dssenhaatm from cliente where cdcliente=10");
  EXPECT_TRUE(orvane::masterdata::codificadorSegredo().protegido(regravada)) << regravada;
  ASSERT_TRUE(lido.Select(std::int64_t{10}));
  EXPECT_EQ(lido.senhaAtm(), "senha antiga");
  EXPECT_EQ(senha->text().toStdString(), "senha antiga");
  semSegredo(regravada, "logcliente");
  EXPECT_EQ(mensagens(digitada) + mensagens("senha antiga"), 0) << "no message shows the password";
  // Emptied, the password leaves the column empty.
  form.acao("acteditar")->trigger();
  senha->setFocus();
  senha->selectAll();
  QTest::keyClick(senha, Qt::Key_Delete);
  QTest::keyClick(senha, Qt::Key_Return);
  form.acao("actsalvar")->trigger();
  ASSERT_EQ(form.qry().state(), db::Dataset::State::Browse) << ultima();
  EXPECT_EQ(getInt("select count(*) from cliente where cdcliente=10 and dssenhaatm is null"), 1);
}

// The company's settings show the boxes, options and history kinds it uses,
// and hide those it does not.
TEST_F(FormularioCliente, TheCompanyShowsOnlyTheFieldsOptionsAndHistoryKindsItUses) {
  ListasPrincipais listas(file);  // the lookups show names, as in the program
  cliente(10, "UM", "11.222.333/0001-81");
  struct Caso {
    const char* opcao;
    const char* objeto;  // a control, an action ("act...") or a history kind ("btn...")
  };
  const Caso casos[] = {{"bolistapreco", "cdlistapreco"},
                        {"bolistapreco", "bolistaprecoalterar"},
                        {"bocte", "cdproduto"},
                        {"bocte", "actclientecte"},
                        {"borepresentante", "cdrepresentante"},
                        {"bocodigocontabil", "nucntcontabil"},
                        {"bocontrato", "cdcontrato"},
                        {"boclientetpcliente", "cdtpcliente"},
                        {"boclientemensalidade", "cdtpclientemensalidade"},
                        {"boclientemensalidade", "nudiamensalidade"},
                        {"boclienteproduto", "actitclienteproduto"},
                        {"boclientefuncionariovendedor", "cdfuncionariovendedor"},
                        {"boclientermatividade", "cdrmatividade"},
                        {"bosaida", "btnsaida"},
                        {"boordserv", "btnordserv"},
                        {"bolocacao", "btnlocacao"}};
  // A box is shown when itself and its caption are: checked on the widgets'
  // own flags, the page holding them need not be on screen.
  auto mostrado = [](mv::TfrmCliente& form, const char* objeto) -> std::optional<bool> {
    const std::string o = objeto;
    if (o.rfind("act", 0) == 0) {
      QAction* a = form.acao(o);
      if (!a) return std::nullopt;
      return a->isVisible();
    }
    if (o.rfind("btn", 0) == 0) return form.findChild<QToolButton*>(objeto) != nullptr;
    auto* w = form.findChild<QWidget*>(objeto);
    if (!w) return std::nullopt;
    // Up to the page: a page not on screen is hidden by its tab, not by the company.
    for (QWidget* p = w; p && p != &form && !qobject_cast<QStackedWidget*>(p->parentWidget()); p = p->parentWidget())
      if (p->isHidden()) return false;
    return true;
  };
  for (const char* valor : {"S", "N"}) {
    for (const Caso& c : casos)
      exec(std::string("update empresa set ") + c.opcao + "=:v where cdempresa=1", {{"v", std::string(valor)}});
    exec("update empresa set boequipamento=:v where cdempresa=1", {{"v", std::string(valor)}});
    ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
    mv::TfrmCliente form;
    form.show();
    ASSERT_TRUE(form.controlador().RegistroAbrir(10));
    for (const Caso& c : casos) {
      const std::optional<bool> v = mostrado(form, c.objeto);
      ASSERT_TRUE(v.has_value()) << c.objeto;
      EXPECT_EQ(*v, std::string(valor) == "S") << c.opcao << " " << c.objeto;
    }
    // What a setting hides leaves no hole among the pairs shown.
    for (const char* grupo : {"gbxoutros", "gbxpadraocomercial", "tbsfaturamento"})
      EXPECT_EQ(orvane::uitest::buracoNaGrade(form.findChild<QWidget*>(grupo)), "") << grupo << " " << valor;
    for (const char* pagina : {"tbscadastro", "tbsoutros", "tbsfinanceiro", "tbsfaturamento"}) {
      QWidget* p = form.findChild<QWidget*>(pagina);
      form.paginas()->setTabVisible(form.paginas()->indexOf(p), true);
      form.paginas()->setCurrentWidget(p);
      orvane::uitest::fotografar(form, (std::string("4-cliente-") + pagina + "-" + valor).c_str());
    }
    EXPECT_EQ(form.findChild<QToolButton*>("btnequipamento") != nullptr, std::string(valor) == "S");
  }
  // The natural person's marital status, kept with the other natural-person data.
  exec("update cliente set tppessoa='F' where cdcliente=10");
  mv::TfrmCliente form;
  form.resize(1366, 768);
  form.show();
  ASSERT_TRUE(form.controlador().RegistroAbrir(10));
  auto* fisica = form.findChild<QWidget*>("gbxfisica");
  ASSERT_NE(fisica, nullptr);
  EXPECT_NE(fisica->findChild<QWidget*>("cdestcivil"), nullptr);
  // The business address's captions: one "Fone" over its three phones and one
  // "DDG" over its two.
  {
    auto* endereco = form.findChild<QGroupBox*>("gbxendereco");
    ASSERT_NE(endereco, nullptr);
    QStringList rotulos;
    for (QLabel* l : endereco->findChildren<QLabel*>())
      if (l->buddy() && !l->text().isEmpty()) rotulos << l->text();
    rotulos.sort();
    QStringList esperados = {"CEP", QString::fromUtf8("Endereço"), QString::fromUtf8("Nº"), "Complem", "Bairro",
                             "UF", "Cidade", QString::fromUtf8("País"), "Fone", "Fax", "DDG"};
    esperados.sort();
    EXPECT_EQ(rotulos, esperados);
  }
  // The order defaults and their locks in "Padrão Comercial"; the production
  // lead time beside it.
  auto* padrao = form.findChild<QGroupBox*>("gbxpadraocomercial");
  ASSERT_NE(padrao, nullptr);
  EXPECT_EQ(padrao->title(), QString::fromUtf8("Padrão Comercial"));
  for (const char* campo : {"cdtpag", "botpagalterar", "cdcondpagto", "bocondpagtoalterar", "cdlistapreco",
                            "bolistaprecoalterar", "cdtppedido", "botppedidoalterar", "cdtpcobranca",
                            "botpcobrancaalterar", "prdescontomaximo", "prdescontoacordo", "boprospeccao"})
    EXPECT_NE(padrao->findChild<QWidget*>(campo), nullptr) << campo;
  EXPECT_EQ(padrao->findChild<QWidget*>("qtdias"), nullptr);
  QWidget* pedido = form.findChild<QWidget*>("tbspedido");
  EXPECT_NE(pedido->findChild<QWidget*>("qtdias"), nullptr);
  foto(form, "4-cliente-fisica");
  if (auto* abas = qobject_cast<QTabWidget*>(pedido->parentWidget()->parentWidget())) {
    abas->setTabVisible(abas->indexOf(pedido), true);
    abas->setCurrentWidget(pedido);
    orvane::uitest::fotografar(form, "4-cliente-pedido");
  }
}

// Entering "Tipo de Cobrança" reads the charge types again: one made after the
// form opened is offered.
TEST_F(FormularioCliente, TheChargeTypesAreReadAgainOnEnteringTheirBox) {
  ListasPrincipais listas(file);
  exec("update empresa set bopedido='S' where cdempresa=1");
  ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
  mv::TfrmCliente form;
  form.show();
  auto* c = form.findChild<QComboBox*>("cdtpcobranca");
  ASSERT_NE(c, nullptr);
  EXPECT_LT(c->findText("BOLETO NOVO"), 0);
  exec("insert into tpcobranca (cdempresa, cdtpcobranca, nmtpcobranca) values (1, 77, 'BOLETO NOVO')");
  QFocusEvent entrada(QEvent::FocusIn, Qt::TabFocusReason);
  QApplication::sendEvent(c, &entrada);
  EXPECT_GE(c->findText("BOLETO NOVO"), 0);
}

}  // namespace

namespace {

// A non-contributor is the indicator 3 that the save rules give a natural
// person and the transport documents read: the customer's boxes offer and
// show it, so one chosen there passes the transport documents' check
// without a state registration.
TEST_F(FormularioCliente, TheNonContributorOfTheIndicatorBoxesIsTheOneTheRulesUse) {
  cliente(10, "UM", "11.222.333/0001-81");
  mv::TfrmCliente form;
  form.show();
  ASSERT_TRUE(form.controlador().RegistroAbrir(10));
  form.acao("acteditar")->trigger();
  auto* juridica = form.findChild<QComboBox*>("cdindiedest");
  ASSERT_NE(juridica, nullptr);
  const int i = juridica->findText(QString::fromUtf8("3 - NÃO CONTRIBUINTE"));
  ASSERT_GE(i, 0);
  juridica->setCurrentIndex(i);
  emit juridica->activated(i);
  person.clear();
  form.acao("actsalvar")->trigger();
  ASSERT_EQ(form.qry().state(), db::Dataset::State::Browse) << ultima();
  orvane::masterdata::TCliente c;
  ASSERT_TRUE(c.Select(10));
  EXPECT_EQ(c.cdindiedest, 3);
  EXPECT_TRUE(c.ValidarNuinscestParaDocumentoEletronico());

  form.acao("acteditar")->trigger();
  form.qry().field("tppessoa").setString("F");
  auto* fisica = form.findChild<QComboBox*>("cdindiedestf");
  ASSERT_NE(fisica, nullptr);
  EXPECT_EQ(form.qry().field("cdindiedest").asInteger(), 3);
  EXPECT_EQ(fisica->currentText(), QString::fromUtf8("3 - NÃO CONTRIBUINTE"));
}

}  // namespace
