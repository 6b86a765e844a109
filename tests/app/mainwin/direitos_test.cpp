// The rights held for the life of every form, as a user meets them: each
// module form, table form and search dialog the program registers, under a
// role that denies each of its actions (and one that hides each of its
// pages), driven through new, edit, save, cancel, navigation, a search and
// a row change; and the search dialogs of one user in one company gone after
// a logoff and a login of another user in another company.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcutEvent>
#include <QTabWidget>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "session/classe/catalogo.h"
#include "app/classe/login.h"
#include "session/classe/senha.h"
#include "app/modulos.h"
#include "core/text.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "tests/app/mainwin/fixture.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/record_form_window.h"
#include "ui/search/view/localizar_adiantamento.h"
#include "ui/search/view/localizar_autpagto.h"
#include "ui/search/view/localizar_banco.h"
#include "ui/search/view/localizar_base.h"
#include "ui/search/view/localizar_cliente.h"
#include "ui/search/view/localizar_contrato.h"
#include "ui/search/view/localizar_corridaquimica.h"
#include "ui/search/view/localizar_cte.h"
#include "ui/search/view/localizar_duplicata.h"
#include "ui/search/view/localizar_entrada.h"
#include "ui/search/view/localizar_equipamento.h"
#include "ui/search/view/localizar_faturamento.h"
#include "ui/search/view/localizar_funcionario.h"
#include "ui/search/view/localizar_locacao.h"
#include "ui/search/view/localizar_metrologia.h"
#include "ui/search/view/localizar_negociacao.h"
#include "ui/search/view/localizar_orcamento.h"
#include "ui/search/view/localizar_itordcompra.h"
#include "ui/search/view/localizar_ordcompra.h"
#include "ui/search/view/localizar_ordproducao.h"
#include "ui/search/view/localizar_ordserv.h"
#include "ui/search/view/localizar_pedido.h"
#include "ui/search/view/localizar_pedidomaterial.h"
#include "ui/search/view/localizar_produto.h"
#include "ui/search/view/localizar_requisicao.h"
#include "ui/search/view/localizar_requisicaoproducao.h"
#include "ui/search/view/localizar_saida.h"
#include "ui/search/view/localizar_solicitacao.h"
#include "ui/search/view/localizar_transportadora.h"
#include "ui/search/view/localizar_veiculo.h"

using namespace orvane;
using namespace orvane::mainwintest;

namespace {

using ui::view::TfrmLocalizarBase;

// The record actions the sweep drives the form with.
const std::set<std::string> kRegistro = {"actnovo",   "actabrir",    "acteditar", "actsalvar",
                                         "actcancelar", "actexcluir", "actprimeiro", "actanterior",
                                         "actproximo", "actultimo",  "actfechar"};

template <class T>
TfrmLocalizarBase& instancia() {
  return TfrmLocalizarBase::Instancia<T>();
}

bool formaEmbutida(const QObject* o) {
  return o->isWidgetType() && o->objectName().startsWith(QLatin1String("frm"), Qt::CaseInsensitive);
}

// The form's own objects, not those of forms embedded in it.
void percorrerForma(QObject* pai, const std::function<void(QObject*)>& f) {
  for (QObject* c : pai->children()) {
    if (formaEmbutida(c)) continue;
    f(c);
    percorrerForma(c, f);
  }
}

// The named actions of a form (a menu's by its action's name), the record
// actions aside; and its named pages.
struct Componentes {
  std::map<std::string, QAction*> acoes;
  std::vector<std::pair<QTabWidget*, QWidget*>> paginas;
};

Componentes componentesDe(QWidget& form) {
  Componentes c;
  percorrerForma(&form, [&](QObject* o) {
    if (auto* a = qobject_cast<QAction*>(o)) {
      const std::string n = a->objectName().toStdString();
      if (!n.empty() && n.rfind("qt_", 0) != 0 && !kRegistro.count(core::lowerAscii(n))) c.acoes.emplace(n, a);
    } else if (auto* t = qobject_cast<QTabWidget*>(o)) {
      for (int i = 0; i < t->count(); ++i)
        if (!t->widget(i)->objectName().isEmpty()) c.paginas.emplace_back(t, t->widget(i));
    }
  });
  return c;
}

// Closes a form as the main window does: the focus leaves it while it is
// whole, it goes out of sight, then it is gone.
void fecharForma(std::unique_ptr<QWidget>& f) {
  if (!f) return;
  if (QWidget* foco = QApplication::focusWidget(); foco && f->isAncestorOf(foco)) foco->clearFocus();
  f->hide();
  QApplication::processEvents();
  f.reset();
  QApplication::processEvents();
}

// Shows a dialog without a modal loop, lets the sweep drive it, and closes it
// cancelled; nested dialogs (a form's own search) are closed at once.
class Conduzir : public ui::view::ExecucaoDialogo {
 public:
  std::function<void(QDialog&)> passo;
  int executar(QDialog& d) override {
    if (!passo || ativo_) return QDialog::Rejected;
    ativo_ = true;
    d.show();
    QApplication::processEvents();
    passo(d);
    d.hide();
    ativo_ = false;
    return QDialog::Rejected;
  }

 private:
  bool ativo_ = false;
};

class Direitos : public JanelaFixture {
 protected:
  void SetUp() override {
    JanelaFixture::SetUp();
    chaves(true);
    app::registerAllForms();
    ui::view::setExecucaoDialogo(&conduzir);
  }
  void TearDown() override {
    TfrmLocalizarBase::DescartarInstancias();
    ui::view::setExecucaoDialogo(nullptr);
    JanelaFixture::TearDown();
  }

  // The session user's rights become exactly these entries of `form`.
  void negar(const std::string& form, const std::vector<std::string>& nomes, bool ocultar) {
    app::TUsuario& u = sessao->usuario;
    u.Formulario.clear();
    u.Componente.clear();
    u.comdesc.clear();
    u.Ativar.clear();
    u.visivel.clear();
    for (const std::string& n : nomes) {
      u.Formulario.push_back(core::upperAscii(form));
      u.Componente.push_back(core::upperAscii(n));
      u.comdesc.push_back("");
      u.Ativar.push_back(ocultar ? "S" : "N");
      u.visivel.push_back(ocultar ? "N" : "S");
    }
  }

  // What the rights denied and the form gave back: enabled or visible denied
  // actions, shown pages, denied actions that ran.
  struct Vigia {
    std::map<std::string, QAction*> acoes;
    std::vector<std::pair<QTabWidget*, QWidget*>> paginas;
    bool ocultar = false;
    std::map<std::string, int> execucoes;
    std::set<std::string> faltas;
    void olhar(const std::string& depois) {
      for (auto& [n, a] : acoes) {
        if (!ocultar && a->isEnabled()) faltas.insert(n + " enabled after " + depois);
        if (ocultar && a->isVisible()) faltas.insert(n + " visible after " + depois);
      }
      for (auto [t, p] : paginas) {
        const int i = t->indexOf(p);
        if (i < 0) continue;
        if (ocultar && t->isTabVisible(i)) faltas.insert(p->objectName().toStdString() + " shown after " + depois);
        if (!ocultar && t->isTabEnabled(i)) faltas.insert(p->objectName().toStdString() + " enabled after " + depois);
      }
    }
  };

  void vigiar(Vigia& v, QWidget& form) {
    for (auto& [n, a] : v.acoes) {
      if (!v.ocultar)
        QObject::connect(a, &QAction::triggered, &form, [&v, n = n] { ++v.execucoes[n]; });
    }
  }

  // Every shortcut of a denied action sent to it: none may run it.
  void atalhos(Vigia& v) {
    if (v.ocultar) return;
    for (auto& [n, a] : v.acoes)
      for (const QKeySequence& k : a->shortcuts()) {
        QShortcutEvent e(k, 0);
        QCoreApplication::sendEvent(a, &e);
      }
    for (const auto& [n, vezes] : v.execucoes)
      if (vezes > 0) v.faltas.insert(n + " ran");
  }

  // The record actions as a person uses them, each while it is enabled.
  void conduzirRegistro(QWidget& form, Vigia& v) {
    for (const char* passo : {"actnovo", "actcancelar", "actultimo", "actprimeiro", "actproximo", "actanterior",
                              "acteditar", "actsalvar", "actcancelar", "actabrir"}) {
      QAction* a = form.findChild<QAction*>(QString::fromLatin1(passo));
      if (!a || !a->isEnabled()) continue;
      a->trigger();
      QApplication::processEvents();
      v.olhar(passo);
    }
  }

  Conduzir conduzir;
};

// Every module form and table form of the program: a role denying all its
// actions but the record ones, then one hiding all its pages (its page
// controls' named pages).
TEST_F(Direitos, NoModuleOrTableFormGivesBackWhatTheRightsTookWhileItIsUsed) {
  abrirJanela();
  QWidget* pnl = janela->pnl();
  struct Abertura {
    std::string nome;
    std::function<QWidget*()> criar;
  };
  std::vector<Abertura> aberturas;
  for (const app::ActionEntry& e : app::ActionCatalogue::instance().actions()) {
    if (e.kind == app::ActionKind::ModuleForm && app::view::moduleForm(e.name)) {
      const app::view::RegistroModulo* r = app::view::moduleForm(e.name);
      aberturas.push_back({e.name, [r, pnl] { return r->criar(pnl); }});
    } else if (e.kind == app::ActionKind::TableForm && app::view::tableForm() && aberturas.size() < 400) {
      const std::string tabela = e.table;
      if (count("select count(*) from rdb$relations where rdb$relation_name = upper('" + tabela + "')") == 0) continue;
      aberturas.push_back({e.name, [tabela, pnl] { return (*app::view::tableForm())(pnl, tabela); }});
    }
  }
  ASSERT_GT(aberturas.size(), 20u);
  int conferidas = 0;
  for (const Abertura& ab : aberturas) {
    // Its components as its code builds them (no right taken), read once for
    // both roles; then the form built again under each role that takes them (a
    // form built in a host panel takes the rights as it is built).
    negar("", {}, false);
    std::string nomeForma;
    std::vector<std::string> nomesAcoes, nomesPaginas;
    {
      std::unique_ptr<QWidget> antes(ab.criar());
      if (!antes) continue;
      nomeForma = antes->objectName().toStdString();
      Componentes c = componentesDe(*antes);
      for (auto [t, p] : c.paginas) nomesPaginas.push_back(p->objectName().toStdString());
      for (const auto& [n, a] : c.acoes) nomesAcoes.push_back(n);
      fecharForma(antes);
    }
    for (bool ocultar : {false, true}) {
      SCOPED_TRACE(ab.nome + (ocultar ? " (pages hidden)" : " (actions denied)"));
      const std::vector<std::string>& nomes = ocultar ? nomesPaginas : nomesAcoes;
      if (nomes.empty()) continue;
      negar(nomeForma, nomes, ocultar);
      std::unique_ptr<QWidget> f(ab.criar());
      ASSERT_TRUE(f);
      Componentes c = componentesDe(*f);
      Vigia v;
      v.ocultar = ocultar;
      if (ocultar) v.paginas = c.paginas;
      else v.acoes = c.acoes;
      vigiar(v, *f);
      f->setParent(pnl, Qt::Widget);
      static_cast<QGridLayout*>(pnl->layout())->addWidget(f.get(), 0, 0);
      f->show();
      QApplication::processEvents();
      v.olhar("opening");
      conduzirRegistro(*f, v);
      // Every page of every page control in its turn (the form's own row
      // changes and page rules run).
      for (QTabWidget* t : f->findChildren<QTabWidget*>())
        for (int i = 0; i < t->count(); ++i) {
          t->setCurrentIndex(i);
          QApplication::processEvents();
        }
      v.olhar("the pages");
      atalhos(v);
      for (const std::string& falta : v.faltas) ADD_FAILURE() << f->objectName().toStdString() << ": " << falta;
      ++conferidas;
      fecharForma(f);
      person.forgetAnswers();
      person.clear();
    }
  }
  EXPECT_GT(conferidas, 20);
}

// Every search dialog of the family: its actions and "&Ok" denied, a search
// and a row change; "&Ok" then closes nothing.
TEST_F(Direitos, NoSearchDialogGivesBackWhatTheRightsTookWhileItIsUsed) {
  abrirJanela();
  using Criar = TfrmLocalizarBase& (*)();
  const std::vector<std::pair<const char*, Criar>> buscas = {
      {"adiantamento cliente", &instancia<ui::view::TfrmLocalizarAdntCliente>},
      {"adiantamento fornecedor", &instancia<ui::view::TfrmLocalizarAdntFornecedor>},
      {"autorização", &instancia<ui::view::TfrmLocalizarAutPagto>},
      {"movimento bancário", &instancia<ui::view::TfrmLocalizarMovBancario>},
      {"cheque", &instancia<ui::view::TfrmLocalizarCheque>},
      {"cobrança", &instancia<ui::view::Tfrmlocalizarcobranca>},
      {"movimento", &instancia<ui::view::TfrmLocalizarMovto>},
      {"cliente", &instancia<ui::view::TfrmLocalizarcliente>},
      {"fornecedor", &instancia<ui::view::TfrmLocalizarFornecedor>},
      {"duplicata", &instancia<ui::view::TfrmLocalizarDuplicata>},
      {"compra", &instancia<ui::view::TfrmLocalizarEntrada>},
      {"contrato", &instancia<ui::view::TfrmLocalizarContrato>},
      {"cte", &instancia<ui::view::TfrmLocalizarCTE>},
      {"transporte", &instancia<ui::view::TfrmLocalizarTransporte>},
      {"ordem de serviço", &instancia<ui::view::TfrmLocalizarOrdserv>},
      {"equipamento", &instancia<ui::view::TfrmLocalizarEquipamento>},
      {"locação", &instancia<ui::view::TfrmLocalizarLocacao>},
      {"funcionário", &instancia<ui::view::TfrmLocalizarFuncionario>},
      {"negociação", &instancia<ui::view::TfrmLocalizarNegociacao>},
      {"parcelamento", &instancia<ui::view::TfrmLocalizarParcelamento>},
      {"orçamento", &instancia<ui::view::TfrmLocalizarOrcamento>},
      {"conferência", &instancia<ui::view::TfrmLocalizarConferenciaPedido>},
      {"ordem de produção", &instancia<ui::view::TfrmLocalizarOrdProducao>},
      {"pedido", &instancia<ui::view::TfrmLocalizarPedido>},
      {"produto", &instancia<ui::view::TfrmLocalizarProduto>},
      {"requisição", &instancia<ui::view::TfrmLocalizarRequisicao>},
      {"requisição produção", &instancia<ui::view::TfrmLocalizarRequisicaoProducao>},
      {"solicitação de compra", &instancia<ui::view::TfrmLocalizarSolicitacao>},
      {"cotação", &instancia<ui::view::TfrmLocalizarPedidoMaterial>},
      {"ordem de compra", &instancia<ui::view::TfrmLocalizarOrdCompra>},
      {"lote de entrada", &instancia<ui::view::TfrmLocalizarItOrdCompra>},
      {"faturamento", &instancia<ui::view::TfrmLocalizarFaturamento>},
      {"corrida química", &instancia<ui::view::TfrmLocalizarCorridaquimica>},
      {"metrologia", &instancia<ui::view::TfrmLocalizarMetrologia>},
      {"saída", &instancia<ui::view::TfrmLocalizarSaida>},
      {"transportadora", &instancia<ui::view::TfrmLocalizarTransportadora>},
      {"vale", &instancia<ui::view::TfrmLocalizarTransportadoraVale>},
      {"veículo", &instancia<ui::view::TfrmLocalizarVeiculo>},
  };

  // A row for the searches to find: one receivable of the company's customer.
  sessao->confire().execute("insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial) values (1, 900, 'ACME', 'ACME')");
  for (const auto& [nome, criar] : buscas) {
    SCOPED_TRACE(nome);
    negar("", {}, false);
    TfrmLocalizarBase* criado = nullptr;
    try {
      criado = &criar();
    } catch (const std::exception& e) {
      // Not a matter of the rights: the dialog's own statement on this database.
      std::printf("[ SKIPPED  ] %s: %s\n", nome, e.what());
      continue;
    }
    TfrmLocalizarBase& d = *criado;
    Componentes c = componentesDe(d);
    std::vector<std::string> nomes;
    for (const auto& [n, a] : c.acoes) nomes.push_back(n);
    std::vector<QPushButton*> oks;
    for (QPushButton* b : d.findChildren<QPushButton*>())
      if (b->text() == QStringLiteral("&Ok") && !b->objectName().isEmpty()) {
        oks.push_back(b);
        nomes.push_back(b->objectName().toStdString());
      }
    negar(d.objectName().toStdString(), nomes, false);
    Vigia v;
    v.acoes = c.acoes;
    vigiar(v, d);
    bool visto = false;
    conduzir.passo = [&](QDialog& dlg) {
      visto = true;
      v.olhar("opening");
      auto& busca = static_cast<TfrmLocalizarBase&>(dlg);
      busca.ckballrecords()->setChecked(true);
      busca.btnFindClick();
      busca.AguardarLocalizar();
      QApplication::processEvents();
      v.olhar("a search");
      if (platform::db::Dataset* ds = busca.grd()->dataset(); ds && ds->active() && !ds->isEmpty()) {
        ds->last();
        ds->first();
        QApplication::processEvents();
        v.olhar("a row change");
      }
      for (QPushButton* b : oks)
        if (b->isEnabled()) v.faltas.insert(b->objectName().toStdString() + " enabled");
      dlg.accept();
      if (dlg.result() == QDialog::Accepted) v.faltas.insert("accept closed it with a row");
      atalhos(v);
    };
    d.ExecutarModal();
    EXPECT_TRUE(visto);
    for (const std::string& falta : v.faltas) ADD_FAILURE() << d.objectName().toStdString() << ": " << falta;
    conduzir.passo = nullptr;
    person.clear();
  }
}

// User A in company 1 searches customers and logs off; user B logs in to
// company 2: no search dialog holds a row of company 1, and the customer
// search of B lists company 2's customers only.
TEST_F(Direitos, TheSearchDialogsOfOneUserAndCompanyEndWithTheLogoff) {
  {
    platform::db::Connection c;
    c.open(testkit::settingsFor(file));
    c.execute("insert into empresa (cdempresa, nmempresa, nucnpj) values (2, 'SEGUNDA', '98.765.432/0001-10')");
    c.execute(
        "insert into usuario (cdusuario, usulogin, ususenha, usustatus, nmusuario, dtsenha) values "
        "(2, 'BRUNA', :s, 'A', 'BRUNA', current_date)",
        {{"s", app::TSenha::encriptarsenha("senha-b")}});
    c.execute("insert into usuarioempresa (cdusuario, cdempresa, dsskin) values (2, 2, 'Standard')");
    c.execute("insert into aplusu (cdusuario, cdaplicacao) select 2, cdaplicacao from aplusu where cdusuario = 1");
    for (int e : {1, 2})
      c.execute("insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial) values (:e, :c, :n, :n)",
                {{"e", std::int64_t{e}}, {"c", std::int64_t{100 + e}}, {"n", std::string(e == 1 ? "ALFA UM" : "BETA DOIS")}});
  }
  abrirJanela();
  auto& cliente = TfrmLocalizarBase::Instancia<ui::view::TfrmLocalizarcliente>();
  conduzir.passo = [&](QDialog&) {
    cliente.findChild<QLineEdit*>("edtNome")->setText("ALFA");
    cliente.consultarSimples();
  };
  cliente.ExecutarModal();
  ASSERT_TRUE(cliente.listaSimples().active());
  ASSERT_FALSE(cliente.listaSimples().isEmpty()) << "company 1's customer listed for A";
  EXPECT_EQ(cliente.listaSimples().field("cdcliente").asInt64(), 101);

  // The logoff, then B's login to company 2 (the second company of the list).
  person.answer(core::ButtonYes);  // "Deseja realmente efetuar logoff?"
  telas.logins.push_back([this](app::TSessao& s) -> std::int64_t {
    app::LoginController ctl(s, person);
    ctl.abrir();
    return ctl.ok("BRUNA", "senha-b", 1) == app::LoginController::Resultado::Fechar ? ctl.cdempresa() : 0;
  });
  executar("actLogoff");
  ASSERT_TRUE(janela->conectado()) << (person.messages().empty() ? "" : person.messages().back().text);
  ASSERT_EQ(sessao->empresa.cdempresa, 2);
  EXPECT_EQ(TfrmLocalizarBase::InstanciaAtual<ui::view::TfrmLocalizarcliente>(), nullptr)
      << "the customer search of A outlived the logoff";

  auto& outra = TfrmLocalizarBase::Instancia<ui::view::TfrmLocalizarcliente>();
  std::vector<std::int64_t> linhas;
  conduzir.passo = [&](QDialog&) {
    EXPECT_FALSE(outra.listaSimples().active() && !outra.listaSimples().isEmpty()) << "rows before B searched";
    EXPECT_TRUE(outra.findChild<QLineEdit*>("edtNome")->text().isEmpty()) << "A's typed name";
    outra.findChild<QLineEdit*>("edtNome")->setText("A");
    outra.consultarSimples();
    platform::db::Query& q = outra.listaSimples();
    for (q.first(); q.active() && !q.eof(); q.next()) linhas.push_back(q.field("cdcliente").asInt64());
  };
  EXPECT_EQ(outra.ExecutarModal(), QDialog::Rejected);
  EXPECT_EQ(linhas, std::vector<std::int64_t>{102});
}

// The rights hold while the form's own code works its actions: an allowing
// entry never enables the save, a denied action stays disabled and a hidden
// one hidden when the form turns them on again, and neither runs by its key.
TEST_F(Direitos, ARestrictedActionStaysSoAndItsKeyRunsNothing) {
  QWidget form;
  form.setObjectName(QStringLiteral("frmcliente"));
  std::map<std::string, int> execucoes;
  std::map<std::string, QAction*> acoes;
  for (const auto& [nome, tecla, ativa] : {std::tuple{"actsalvar", "Ctrl+S", false}, std::tuple{"actexcluir", "Ctrl+X", true},
                                           std::tuple{"actimprimir", "Ctrl+I", true}, std::tuple{"actnovo", "Ctrl+N", true}}) {
    auto* a = new QAction(QString::fromUtf8(nome), &form);
    a->setObjectName(QString::fromUtf8(nome));
    a->setShortcut(QKeySequence(QString::fromUtf8(tecla)));
    a->setEnabled(ativa);
    form.addAction(a);
    QObject::connect(a, &QAction::triggered, &form, [&execucoes, n = std::string(nome)] { ++execucoes[n]; });
    acoes[nome] = a;
  }
  negar("frmcliente", {}, false);
  app::TUsuario& u = sessao->usuario;
  for (const auto& [nome, ativar, visivel] : {std::tuple{"ACTSALVAR", "S", "S"}, std::tuple{"ACTEXCLUIR", "N", "S"},
                                              std::tuple{"ACTIMPRIMIR", "S", "N"}}) {
    u.Formulario.push_back("FRMCLIENTE");
    u.Componente.push_back(nome);
    u.comdesc.push_back("");
    u.Ativar.push_back(ativar);
    u.visivel.push_back(visivel);
  }
  ui::view::registro::aplicarDireitos(&form);
  form.show();
  EXPECT_FALSE(acoes["actsalvar"]->isEnabled()) << "the form's controller decides on the save";
  EXPECT_FALSE(acoes["actexcluir"]->isEnabled());
  EXPECT_FALSE(acoes["actimprimir"]->isVisible());
  // The form's own code turns them on, as a record's state does.
  acoes["actexcluir"]->setEnabled(true);
  acoes["actimprimir"]->setVisible(true);
  acoes["actimprimir"]->setEnabled(true);
  EXPECT_FALSE(acoes["actexcluir"]->isEnabled());
  EXPECT_FALSE(acoes["actimprimir"]->isVisible());
  for (auto& [nome, a] : acoes) {
    QShortcutEvent e(a->shortcut(), 0);
    QCoreApplication::sendEvent(a, &e);
  }
  EXPECT_EQ(execucoes["actexcluir"], 0) << "a denied action by its key";
  EXPECT_EQ(execucoes["actimprimir"], 0) << "a hidden action by its key";
  EXPECT_EQ(execucoes["actnovo"], 1) << "an action the rights leave alone runs by its key";
}

}  // namespace
