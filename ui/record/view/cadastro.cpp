#include "ui/record/view/cadastro.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "session/classe/catalogo.h"
#include "session/view/formularios.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/classe/aviso_tabela.h"
#include "persistence/model/main.h"
#include "persistence/orm/tabela.h"
#include "persistence/rotina/erro_banco.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/cellrefusal.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetlink.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/editors.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/dialogs/view/novo_tabela.h"
#include "ui/record/classe/form_rights.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/form_registro.h"
#include "ui/record/view/record_form_window.h"

namespace orvane::ui::view::registro {

namespace {

namespace db = platform::db;
namespace widgets = platform::widgets;

// What a cadastro path gives: nothing when the path does not serve the
// table; otherwise the key made (nothing when none was).
using Feito = std::optional<std::optional<core::Value>>;

struct CadastroProprio {
  Cadastro fazer;
  std::string formulario, entrada;
};
std::map<std::string, CadastroProprio>& cadastros() {
  static std::map<std::string, CadastroProprio> m;
  return m;
}

core::Interaction& pessoa() { return persistence::session().interaction(); }

std::string exibeDe(const std::string& tabela) {
  const std::string e = persistence::session().tabelas().nmexibe(tabela);
  return e.empty() ? tabela : e;
}

void semPermissao(const std::string& tabela) {
  pessoa().error("Usuário sem permissão para cadastrar " + exibeDe(tabela) + ".");
}

// The main window's entry as the user's rights leave it.
bool entradaPermitida(const std::string& acao) {
  const FormRights r = FormRights::ofSession("frmmain");
  return r.mayEnable(acao) && r.mayShow(acao);
}

// The table whose key the field or list column is ("cd" + table), when that
// table is in this database.
std::string tabelaDaChave(const std::string& campo) {
  const std::string c = core::lowerAscii(campo);
  if (c.size() <= 2 || c.rfind("cd", 0) != 0) return {};
  const std::string t = c.substr(2);
  return tabelaExiste(t) ? t : std::string();
}

// What the person typed where the row was asked for (a plate of no vehicle, a
// code not registered, a name searched), and the field it was typed as.
struct Digitado {
  std::string campo, texto;
};

// The new row's fields it goes into: the field of the same name (the plate
// typed as the manifest's is the vehicle's plate, a code typed is the new
// row's code), or, typed as a name, the new row's name.
std::vector<std::string> destinosDe(const std::string& tabela, const Digitado& d) {
  if (core::trimBlanks(d.texto).empty() || d.campo.empty()) return {};
  std::vector<std::string> out{core::lowerAscii(d.campo)};
  if (out.front().rfind("nm", 0) == 0 && out.front() != "nm" + tabela) out.push_back("nm" + tabela);
  return out;
}

bool vazio(const db::Field& f) { return f.isNull() || core::trimBlanks(f.asString()).empty(); }

QWidget* janelaDe(QWidget* sobre) {
  if (sobre) return sobre->window();
  return QApplication::activeWindow();
}

// The window the form opens in: modal, over the one that asked, as large as
// the form asks within the screen (a record form keeps it so as its body
// grows). Escape and its close button leave the record form inside as its
// "Fechar" does: with the save question while the record is being edited, and
// staying when the person chooses so.
class JanelaCadastro final : public QDialog {
 public:
  using QDialog::QDialog;
  QPointer<RecordFormWindow> form;
  void reject() override {
    if (form && !form->podeFechar()) return;
    // A "Sim" whose save wrote has closed the window with the key already.
    if (isVisible()) QDialog::reject();
  }
};

std::unique_ptr<JanelaCadastro> novaJanela(QWidget* sobre, const std::string& tabela) {
  auto d = std::make_unique<JanelaCadastro>(janelaDe(sobre));
  d->setObjectName(QString::fromStdString("dlgcadastro" + tabela));
  d->setWindowTitle(QString::fromStdString(exibeDe(tabela)));
  auto* l = new QVBoxLayout(d.get());
  l->setContentsMargins(0, 0, 0, 0);
  return d;
}

void ajustar(QDialog& d, QWidget& conteudo) {
  d.layout()->addWidget(&conteudo);
  QSize pede = conteudo.sizeHint().expandedTo(QSize(980, 640));
  if (QScreen* tela = d.screen()) pede = pede.boundedTo(tela->availableGeometry().size());
  d.resize(pede);
}

// "Fechar" of a form inside the window closes the window, after the save
// question (asked once, here) lets it.
class FecharJanela final : public QObject {
 public:
  FecharJanela(RecordFormWindow* form, QDialog* janela) : QObject(form), form_(form), janela_(janela) {
    form->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::Close || !janela_) return false;
    if (!form_->podeFechar()) {
      e->ignore();
      return true;
    }
    // A "Sim" whose save wrote has closed the window with the key already.
    if (janela_->isVisible()) janela_->reject();
    return false;
  }

 private:
  RecordFormWindow* form_;
  QPointer<QDialog> janela_;
};

// What was typed goes into the new record's box of its field, as if typed
// there, when the box takes typing and the form left it empty.
void levarAoFormulario(QWidget& form, const std::string& t, const Digitado& d) {
  for (const std::string& campo : destinosDe(t, d)) {
    auto* e = qobject_cast<widgets::DbEdit*>(controleDoCampo(&form, campo));
    if (!e || !e->isEnabled() || e->isReadOnly() || !e->link().writable() || !e->link().dataset()->editing() ||
        !vazio(e->link().field()))
      continue;
    ui::view::acao(&form, [&] {
      e->setText(QString::fromStdString(d.texto));
      e->setModified(true);
      e->commit();
    });
    return;
  }
}

// What was typed goes into the new row of a table form, in its column typed by
// the person (not a list's, not one hidden or read-only) that is still empty.
void levarATabela(TabelaGrade& grade, const std::string& t, const Digitado& d) {
  db::Dataset& ds = grade.modelo().dados();
  widgets::DataGrid* g = grade.grd();
  if (!g || !ds.editing()) return;
  for (const std::string& campo : destinosDe(t, d)) {
    const int c = g->model().columnOf(campo);
    if (c < 0 || g->view()->isColumnHidden(c) || g->model().column(c).readOnly || g->model().column(c).lookup ||
        !ds.hasField(campo) || ds.fieldDef(ds.fieldIndex(campo)).readOnly || !vazio(ds.field(campo)))
      continue;
    ui::view::acao(&grade, [&] {
      ds.field(campo).setAsString(d.texto);
      widgets::DatasetLink::checkAll();
    });
    return;
  }
}

// The module form the main window opens with "act" + table.
Feito pelaJanela(QWidget* sobre, const std::string& t, std::int64_t registro, const std::string& campo,
                 const Digitado& digitado) {
  const app::view::RegistroModulo* modulo = app::view::moduleForm("act" + t);
  if (!modulo) return std::nullopt;
  std::unique_ptr<JanelaCadastro> janela = novaJanela(sobre, t);
  QWidget* w = modulo->criar(janela.get());
  auto* form = dynamic_cast<RecordFormWindow*>(w);
  if (!form) {
    delete w;
    return std::nullopt;
  }
  const app::ActionEntry* entrada = app::ActionCatalogue::instance().find("act" + t);
  const char* acaoForm = registro != 0 ? "acteditar" : "actnovo";
  const FormRights direitos = FormRights::ofSession(form->objectName().toStdString());
  if ((entrada && !entradaPermitida(entrada->name)) || !direitos.mayEnable(acaoForm) || !direitos.mayShow(acaoForm) ||
      !form->acao(acaoForm)) {
    semPermissao(t);
    return std::optional<core::Value>{};
  }
  janela->form = form;
  if (!form->windowTitle().isEmpty()) janela->setWindowTitle(form->windowTitle());
  ajustar(*janela, *form);
  form->ocuparJanela(janela.get());
  std::optional<core::Value> chave;
  QDialog* d = janela.get();
  form->abrirParaCadastro(
      registro, campo,
      [&chave, d](const core::Value& k) {
        chave = k;
        d->accept();
      },
      [form, t, digitado] { levarAoFormulario(*form, t, digitado); });
  new FecharJanela(form, d);
  const int r = executarDialogo(*janela);
  if (r != QDialog::Accepted || !chave) {
    ui::view::acao(form, [form] {
      if (form->registro() && form->registro()->editando()) form->controlador().Cancelar(false);
    });
    return std::optional<core::Value>{};
  }
  return chave;
}

// The main window's table form, for a table with a table entry there.
Feito pelaTabela(QWidget* sobre, const std::string& t, const Digitado& digitado) {
  const app::ActionEntry* entrada = app::ActionCatalogue::instance().find("act" + t);
  const app::view::FabricaTabela* fabrica = app::view::tableForm();
  if (!entrada || entrada->kind != app::ActionKind::TableForm || !fabrica) return std::nullopt;
  if (!entradaPermitida(entrada->name)) {
    semPermissao(t);
    return std::optional<core::Value>{};
  }
  std::unique_ptr<QDialog> janela = novaJanela(sobre, t);
  QWidget* w = (*fabrica)(janela.get(), t);
  if (!w) return std::optional<core::Value>{};  // the table form told why
  auto* grade = w->findChild<TabelaGrade*>();
  if (!grade || !grade->actinserir()->isVisible() || !grade->actinserir()->isEnabled()) {
    semPermissao(t);
    return std::optional<core::Value>{};
  }
  ajustar(*janela, *w);
  db::Query& q = grade->modelo().query();
  const auto anterior = q.afterPost;
  const std::string campo = "cd" + t;
  std::optional<core::Value> chave;
  QDialog* d = janela.get();
  // The first row written closes the window.
  q.afterPost = [anterior, campo, &chave, d](db::Dataset& ds) {
    if (anterior) anterior(ds);
    if (chave) return;
    chave = ds.hasField(campo) ? ds.field(campo).value() : core::Value{};
    d->accept();
  };
  grade->actinserir()->trigger();
  levarATabela(*grade, t, digitado);
  executarDialogo(*janela);
  q.afterPost = anterior;
  if (!chave) {
    db::Dataset& dados = grade->modelo().dados();
    if (dados.editing()) dados.cancel();
  }
  return chave;
}

// The quick insert: a name.
std::optional<core::Value> pelaInsercaoRapida(const std::string& t, const std::string& nome) {
  std::string codigo;
  if (!NovoRegistroTabela(t, exibeDe(t), nome, codigo, false, false) || codigo.empty()) return std::nullopt;
  if (codigo.find_first_not_of("0123456789") == std::string::npos && codigo.size() <= 18)
    return core::Value(core::parseInt64(codigo));
  return core::Value(codigo);
}

// ---------------------------------------------------------------- the controls that take a table's rows

widgets::FieldLink* ligacao(QWidget* w) {
  if (auto* c = qobject_cast<widgets::DbLookupCombo*>(w)) return &c->link();
  if (auto* c = qobject_cast<widgets::DbComboBox*>(w)) return &c->link();
  if (auto* e = qobject_cast<widgets::DbEdit*>(w)) return &e->link();
  return nullptr;
}

// Whether the control takes a value now: enabled, not read-only, its record
// being edited.
bool podeEscrever(QWidget* w) {
  if (!w || !w->isEnabled()) return false;
  if (auto* c = qobject_cast<widgets::DbLookupCombo*>(w); c && c->readOnly()) return false;
  if (auto* e = qobject_cast<QLineEdit*>(w); e && e->isReadOnly()) return false;
  widgets::FieldLink* l = ligacao(w);
  if (!l) return true;
  db::Dataset* ds = l->dataset();
  return ds && ds->editing() && l->writable();
}

QWidget* formDe(QWidget* w) {
  for (QWidget* p = w; p; p = p->parentWidget())
    if (qobject_cast<RecordFormWindow*>(p)) return p;
  return w ? w->window() : nullptr;
}

constexpr const char* kCadastro = "orvaneCadastro";

// A control's table and how a key is put into it; also its F2 and Insert.
class CampoCadastro final : public QObject {
 public:
  CampoCadastro(QWidget* controle, std::string tabela, std::function<void(const core::Value&)> escrever)
      : QObject(controle), controle_(controle), tabela_(std::move(tabela)), escrever_(std::move(escrever)) {
    setObjectName(kCadastro);
    controle->installEventFilter(this);
  }
  const std::string& tabela() const { return tabela_; }
  void escrever(const core::Value& chave) {
    if (escrever_) {
      escrever_(chave);
      return;
    }
    widgets::FieldLink* l = ligacao(controle_);
    if (!l || !l->dataset()) return;
    db::Dataset& ds = *l->dataset();
    if (!ds.editing()) ds.edit();
    ds.field(l->fieldName()).setValue(chave);
    widgets::DatasetLink::checkAll();
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if ((k->key() != Qt::Key_F2 && k->key() != Qt::Key_Insert) || (k->modifiers() & ~Qt::KeypadModifier)) return false;
    return cadastrarNoCampo(controle_);
  }

 private:
  QWidget* controle_;
  std::string tabela_;
  std::function<void(const core::Value&)> escrever_;
};

CampoCadastro* declarado(QWidget* w) {
  return w ? w->findChild<CampoCadastro*>(kCadastro, Qt::FindDirectChildrenOnly) : nullptr;
}

// F2 on a grid's lookup column while the form's record is being edited.
class GradeCadastro final : public QObject {
 public:
  explicit GradeCadastro(widgets::DataGrid* grade) : QObject(grade), grade_(grade) {
    setObjectName(kCadastro);
    grade->view()->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() != Qt::Key_F2 || (k->modifiers() & ~Qt::KeypadModifier)) return false;
    const QModelIndex i = grade_->view()->currentIndex();
    if (!i.isValid() || i.column() < 0 || i.column() >= grade_->model().columnCount()) return false;
    const widgets::Column coluna = grade_->model().column(i.column());
    // A list column makes a row of its list's table; a code column (a driver's
    // code in a manifest) one of the table its field is the key of.
    const std::string t = tabelaDaChave(coluna.lookup ? coluna.lookupKey : coluna.field);
    db::Dataset* ds = grade_->dataset();
    if (t.empty() || coluna.readOnly || grade_->readOnly() || !ds || !ds->active()) return false;
    // Not the grid's own key: a row of its own table is made by its own insert.
    if (auto* q = dynamic_cast<db::Query*>(ds); q && core::lowerAscii(q->updateTable()) == t) return false;
    QWidget* form = formDe(grade_);
    auto* registro = dynamic_cast<RecordFormWindow*>(form);
    if (registro && registro->registro() && !registro->registro()->editando()) return false;
    QPointer<widgets::DataGrid> grade(grade_);
    ui::view::acao(form, [&] {
      const auto chave = cadastrar(form, t);
      if (!chave || core::isNull(*chave) || !grade) return;
      if (!ds->editing()) ds->edit();
      ds->field(coluna.field).setValue(*chave);
      widgets::DatasetLink::checkAll();
    });
    return true;
  }

 private:
  widgets::DataGrid* grade_;
};

// Reads the form's own lookup lists of a changed table again.
class SeguirListas final : public QObject {
 public:
  explicit SeguirListas(QWidget* form)
      : QObject(form), form_(form), ouvinte_([this](const std::string& t) { ler(t); }) {
    setObjectName(QStringLiteral("orvaneListas"));
  }

 private:
  void ler(const std::string& tabela) {
    std::vector<db::Query*> lidas;
    auto seguir = [&](db::Dataset* ds) {
      auto* q = dynamic_cast<db::Query*>(ds);
      if (!q || !q->active() || std::find(lidas.begin(), lidas.end(), q) != lidas.end()) return;
      if (persistence::hasDtmmain() && persistence::dtmmain().listaCompartilhada(q)) return;
      const std::vector<std::string> t = persistence::tabelasDoSql(q->sql());
      if (std::find(t.begin(), t.end(), tabela) != t.end()) lidas.push_back(q);
    };
    for (widgets::DbLookupCombo* c : form_->findChildren<widgets::DbLookupCombo*>()) seguir(c->listModel().dataset());
    for (widgets::DataGrid* g : form_->findChildren<widgets::DataGrid*>())
      for (const widgets::Column& c : g->columns())
        if (c.lookup) seguir(c.lookup);
    for (db::Query* q : lidas) q->refresh();
  }

  QWidget* form_;
  persistence::OuvinteDeTabelas ouvinte_;
};

}  // namespace

namespace {

std::optional<core::Value> cadastrarUm(QWidget* sobre, const std::string& tabela, std::int64_t registro,
                                       const std::string& campo, const Digitado& digitado) {
  const std::string t = core::lowerAscii(core::trimBlanks(tabela));
  if (t.empty()) return std::nullopt;
  if (registro == 0)
    if (auto it = cadastros().find(t); it != cadastros().end() && it->second.fazer) {
      const CadastroProprio& c = it->second;
      const FormRights r = FormRights::ofSession(c.formulario);
      if ((!c.entrada.empty() && !entradaPermitida(c.entrada)) || !r.mayEnable("actnovo") || !r.mayShow("actnovo")) {
        semPermissao(t);
        return std::nullopt;
      }
      return c.fazer(sobre);
    }
  // What was typed goes into a new row only, never into one being edited.
  const Digitado levar = registro == 0 ? digitado : Digitado{};
  if (Feito f = pelaJanela(sobre, t, registro, campo, levar)) return *f;
  if (registro != 0) return std::nullopt;
  if (Feito f = pelaTabela(sobre, t, levar)) return *f;
  const std::vector<std::string> destinos = destinosDe(t, levar);
  const bool nome = std::find(destinos.begin(), destinos.end(), "nm" + t) != destinos.end();
  return pelaInsercaoRapida(t, nome ? levar.texto : std::string());
}

// cadastrar, carrying what was typed.
std::optional<core::Value> cadastrarDigitado(QWidget* sobre, const std::string& tabela, std::int64_t registro,
                                             const std::string& campo, const Digitado& digitado);

bool aceitaCadastrar(const core::MissingSetting& recusa) {
  return pessoa().ask(core::MessageKind::Confirmation, std::string(recusa.what()) + "\rDeseja cadastrar agora?",
                      core::ButtonYes | core::ButtonNo) == core::ButtonYes;
}

// What the person typed where a value was refused: the text of the refused
// line edit (nothing for a list or another control); without a control of the
// field (a row of a record grid), the text in the field of the form's record.
std::string textoDigitado(QWidget* form, QWidget* alvo, const std::string& campo) {
  if (auto* e = qobject_cast<QLineEdit*>(alvo)) {
    if (e->isReadOnly() || qobject_cast<QComboBox*>(e->parentWidget())) return {};
    return core::trimBlanks(e->text().toStdString());
  }
  auto* r = dynamic_cast<RecordFormWindow*>(form);
  if (alvo || campo.empty() || !r || !r->registro()) return {};
  db::Query& q = r->controlador().query();
  if (!q.active() || !q.editing() || !q.hasField(campo) || q.fieldDef(q.fieldIndex(campo)).type != db::FieldType::Text)
    return {};
  return core::trimBlanks(q.field(campo).asString());
}

// What the refusal's offer did.
struct Oferta {
  std::optional<core::Value> chave;  // the key made; none when declined or not made
  bool escrita = false;              // put into the refused control
};

// The refusal's offer: asked, and on Yes what it names made, with what was
// typed into the refused control (`caixa`, else the refused field's; `naCelula`
// when it was typed into a grid's cell) carried into the new row; the key made
// is put into that control when it takes rows of the table.
Oferta fazerOferecido(QWidget* form, const core::MissingSetting& recusa, QWidget* caixa = nullptr,
                      const Digitado* naCelula = nullptr) {
  if (!aceitaCadastrar(recusa)) return {};
  QPointer<QWidget> alvo(caixa ? caixa : recusa.field().empty() ? nullptr : controleDoCampo(form, recusa.field()));
  Digitado digitado = naCelula ? *naCelula : Digitado{recusa.field(), textoDigitado(form, alvo, recusa.field())};
  if (widgets::FieldLink* l = alvo ? ligacao(alvo) : nullptr; l && digitado.campo.empty()) digitado.campo = l->fieldName();
  Oferta o;
  o.chave = cadastrarDigitado(form, recusa.cadastro(), recusa.registro(), recusa.campoCadastro(), digitado);
  if (!o.chave || core::isNull(*o.chave)) return {};
  CampoCadastro* c = alvo ? declarado(alvo) : nullptr;
  if (c && c->tabela() == core::lowerAscii(recusa.cadastro()) && podeEscrever(alvo)) {
    c->escrever(*o.chave);
    o.escrita = true;
  } else if (!caixa && !naCelula) {
    // A field with no box of its own (a row of a settings grid): the record
    // being typed takes the key just made when the field holds that table's
    // code, so the person does not have to choose it again.
    const std::string tabela = core::lowerAscii(recusa.cadastro());
    auto* r = dynamic_cast<RecordFormWindow*>(form);
    if (r && r->registro() && core::equalsIgnoreCase(recusa.field(), "cd" + tabela)) {
      db::Query& q = r->controlador().query();
      if (q.active() && q.editing() && q.hasField(recusa.field())) {
        q.field(recusa.field()).setValue(*o.chave);
        o.escrita = true;
      }
    }
  }
  return o;
}

// The cell of `campo` in the row being typed opens again with `texto` in its editor.
void devolverACelula(widgets::DataGrid& g, const std::string& campo, const std::string& texto) {
  db::Dataset* ds = g.dataset();
  if (texto.empty() || !ds || !ds->active() || !ds->editing() || !g.focusField(campo)) return;
  QAbstractItemView* v = g.view();
  v->edit(v->currentIndex());
  const QPoint celula = v->visualRect(v->currentIndex()).center();
  for (QLineEdit* e : v->viewport()->findChildren<QLineEdit*>())
    if (!e->isHidden() && e->geometry().contains(celula)) {
      e->setText(QString::fromStdString(texto));
      e->setModified(true);
      return;
    }
}

// A value typed into a form's grid refused for something not made yet (a
// service on an NF-e invoice type before any service type exists): the offer
// to make it, as an action's refusal gets, once the cell's editor has closed;
// made, what was typed goes into the cell again; not made, the cell opens
// again with it.
bool oferecerNaGrade(widgets::DataGrid& grade, const widgets::CellRefusal& recusa) {
  if (!grade.findChild<GradeCadastro*>(kCadastro, Qt::FindDirectChildrenOnly)) return false;
  try {
    std::rethrow_exception(recusa.error);
  } catch (const core::MissingSetting& falta) {
    QPointer<QWidget> form(formDe(&grade));
    QPointer<widgets::DataGrid> g(&grade);
    if (!form) return false;
    QTimer::singleShot(0, form, [form, g, falta, campo = recusa.field, texto = recusa.text] {
      if (!form) return;
      ui::view::acao(form, [&] {
        const Digitado digitado{campo, texto};
        const bool feito = fazerOferecido(form, falta, nullptr, &digitado).chave.has_value();
        if (!g) return;
        if (!feito) {
          devolverACelula(*g, campo, texto);
          return;
        }
        db::Dataset* ds = g->dataset();
        if (!ds || !ds->active() || !ds->editing() || !ds->hasField(campo)) return;
        ds->field(campo).setAsString(texto);
        widgets::DatasetLink::checkAll();
      });
    });
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

namespace {

std::optional<core::Value> cadastrarDigitado(QWidget* sobre, const std::string& tabela, std::int64_t registro,
                                             const std::string& campo, const Digitado& digitado) {
  // What the making itself needs and is not made yet (a cost centre's mask in
  // the company) is offered in turn; once it is made, the making goes on.
  for (int vez = 0;; ++vez) {
    try {
      return cadastrarUm(sobre, tabela, registro, campo, digitado);
    } catch (const core::MissingSetting& falta) {
      const bool mesmo = core::equalsIgnoreCase(falta.cadastro(), tabela) && falta.registro() == registro;
      if (mesmo || vez >= 3) throw;
      if (!aceitaCadastrar(falta)) return std::nullopt;
      const auto feito = cadastrar(sobre, falta.cadastro(), falta.registro(), falta.campoCadastro());
      if (!feito || core::isNull(*feito)) return std::nullopt;
    }
  }
}

}  // namespace

std::optional<core::Value> cadastrar(QWidget* sobre, const std::string& tabela, std::int64_t registro,
                                     const std::string& campo, const std::string& nome) {
  const std::string t = core::lowerAscii(core::trimBlanks(tabela));
  return cadastrarDigitado(sobre, tabela, registro, campo, Digitado{nome.empty() ? std::string() : "nm" + t, nome});
}

void registrarCadastro(const std::string& tabela, Cadastro cadastro, const std::string& formulario,
                       const std::string& entrada) {
  cadastros()[core::lowerAscii(tabela)] = {std::move(cadastro), formulario, entrada};
}

void cadastroDoCampo(QWidget* controle, const std::string& tabela,
                     std::function<void(const core::Value& chave)> escrever) {
  if (!controle) return;
  delete declarado(controle);
  new CampoCadastro(controle, core::lowerAscii(tabela), std::move(escrever));
}

bool cadastrarNoCampo(QWidget* controle) {
  QPointer<CampoCadastro> c(declarado(controle));
  if (!c || !podeEscrever(controle)) return false;
  QWidget* form = formDe(controle);
  QPointer<QWidget> alvo(controle);
  const std::string tabela = c->tabela();
  ui::view::acao(form, [&] {
    const auto chave = cadastrar(form, tabela);
    if (chave && !core::isNull(*chave) && c && podeEscrever(alvo)) c->escrever(*chave);
  });
  return true;
}

void ligarCadastros(QWidget* form) {
  if (!form) return;
  for (widgets::DbLookupCombo* c : form->findChildren<widgets::DbLookupCombo*>()) {
    if (declarado(c) || c->listModel().columns().empty()) continue;
    if (const std::string t = tabelaDaChave(c->listModel().column(0).field); !t.empty()) cadastroDoCampo(c, t);
  }
  for (widgets::DbButtonEdit* e : form->findChildren<widgets::DbButtonEdit*>()) {
    if (declarado(e)) continue;
    if (const std::string t = tabelaDaChave(e->link().fieldName()); !t.empty()) cadastroDoCampo(e, t);
  }
  for (widgets::DataGrid* g : form->findChildren<widgets::DataGrid*>())
    if (!g->findChild<GradeCadastro*>(kCadastro, Qt::FindDirectChildrenOnly)) new GradeCadastro(g);
  static const bool ofertaNaGrade = (widgets::setCellRefusalHandler(oferecerNaGrade), true);
  (void)ofertaNaGrade;
}

QWidget* controleDoCampo(QWidget* form, const std::string& campo) {
  if (!form || campo.empty()) return nullptr;
  const QList<QWidget*> todos = form->findChildren<QWidget*>();
  // By name: the field's, or a box's or an edit's named after it.
  for (const std::string& nome : {campo, "cbx" + campo, "edt" + campo})
    for (QWidget* w : todos)
      if (core::equalsIgnoreCase(w->objectName().toStdString(), nome)) return w;
  for (QWidget* w : todos)
    if (widgets::FieldLink* l = ligacao(w); l && core::equalsIgnoreCase(l->fieldName(), campo)) return w;
  return nullptr;
}

namespace {
// A box of a record form whose value is refused for something not made yet
// offers to make it, as the form's actions do.
const bool kOfertaNasCaixas = [] {
  // The box keeps what was typed unless the key made went into it.
  widgets::setMissingSettingOffer([](QWidget* caixa, const core::MissingSetting& recusa) {
    try {
      return fazerOferecido(formDe(caixa), recusa, caixa).escrita;
    } catch (const core::Abort&) {
    } catch (const std::exception& e) {
      pessoa().error(persistence::MensagemErro(e));
    }
    return false;
  });
  return true;
}();
}  // namespace

bool oferecerCadastro(QWidget* form, const core::MissingSetting& recusa) {
  return fazerOferecido(form, recusa).chave.has_value();
}

void seguirListas(QWidget* form) {
  if (form && !form->findChild<SeguirListas*>(QStringLiteral("orvaneListas"), Qt::FindDirectChildrenOnly))
    new SeguirListas(form);
}

}  // namespace orvane::ui::view::registro
