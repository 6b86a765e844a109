/*
 * Fills the drop-downs of a form's print and e-mail buttons with report entries and turns a click
 * on one into a request for TfrmPrint. The builders make the entries through entrada, which stores
 * the report number, output kind and table as properties of the QAction; the dataset or grid
 * pointer is added beside them. The click handlers Imprime, Email and Imprimetbv read those
 * properties back, so the condition is built from the row current at the click and not when the
 * menu was filled. Two maps keyed by lower-cased table name hold the installed print rules and
 * e-mail addresses, and they too are consulted at the click.
 */
#include "reports/menu/view/menu_relat.h"

#include <map>

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include "core/errors.h"
#include "core/text.h"
#include "messaging/email/classe/formatar_email.h"
#include "messaging/email/model/eventoemail.h"
#include "messaging/email/orm/logemail.h"
#include "persistence/sessioncontext.h"
#include "platform/db/dataset.h"
#include "platform/widgets/datagrid.h"
#include "reports/menu/controller/menu_relat.h"
#include "reports/print/classe/print.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::reports::view {

namespace db = platform::db;
namespace widgets = platform::widgets;

namespace {

// A data component of a form under the name its reports' "[dataset]" option uses.
class DadosNomeados : public QObject {
 public:
  // The form becomes the QObject parent and deletes this object with itself. The dataset is only
  // pointed to, so it must live as long as lookups can reach it.
  DadosNomeados(QObject* form, const std::string& nome, db::Dataset& d) : QObject(form), dados(&d) {
    setObjectName(QString::fromStdString(core::lowerAscii(nome)));
  }
  db::Dataset* dados;
};

// Looks only at the form's direct children, so a component named on a nested form is not found.
// The dynamic_cast does the filtering because the class has no Q_OBJECT for findChildren to select
// by. When a name was given twice, the first one registered is returned.
db::Dataset* dadosDoForm(QWidget* dono, const std::string& nome) {
  if (!dono) return nullptr;
  for (auto* d : dono->findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly))
    if (auto* n = dynamic_cast<DadosNomeados*>(d); n && n->objectName().toStdString() == core::lowerAscii(nome))
      return n->dados;
  return nullptr;
}

// Gives the button's menu, creating it when missing, so the builders also work on an action that
// did not come from Botao. The button's parent should be a widget: it becomes the owner of the new
// menu.
QMenu* menuDe(QAction* botao) {
  if (QMenu* m = botao->menu()) return m;
  auto* m = new QMenu(qobject_cast<QWidget*>(botao->parent()));
  botao->setMenu(m);
  return m;
}

enum class Clique { Imprime, Email, Imprimetbv };

// Shared by all the builders. The caller must still attach the data source, through comDados or
// the "grade" property, because the handlers refuse an entry without one.
QAction* entrada(QAction* botao, const TMenuRelat::Entrada& e, const std::string& dssaida, const std::string& tabela,
                 Clique clique) {
  QMenu* m = menuDe(botao);
  QAction* a = m->addAction(QString::fromStdString(e.caption));
  // Report 12 gets the name "actrelatoriousuario12".
  a->setObjectName(QString::fromStdString("actrelatoriousuario" + std::to_string(e.codigo)));
  // Not "tag": the record forms' rules read that property of every action.
  a->setProperty("codigo", e.codigo);
  a->setProperty("dssaida", QString::fromStdString(dssaida));
  a->setProperty("tabela", QString::fromStdString(tabela));
  a->setStatusTip(QString::fromStdString(tabela));
  QWidget* form = qobject_cast<QWidget*>(botao->parent());
  // The entry itself is the connection's context, so the connection ends when the entry is deleted
  // and the captured pointer is not used after that.
  QObject::connect(a, &QAction::triggered, a, [a, form, clique] {
    ui::view::acao(form, [a, clique] {
      switch (clique) {
        case Clique::Imprime: TDTModuleMenuRelat::Imprime(a); break;
        case Clique::Email: TDTModuleMenuRelat::Email(a); break;
        case Clique::Imprimetbv: TDTModuleMenuRelat::Imprimetbv(a); break;
      }
    });
  });
  return a;
}

// The pointer travels as an integer, so Qt does not track the dataset's life: it has to outlive
// the entry. A null dataset is stored as 0 and dadosDe gives null back, which the handlers test.
void comDados(QAction* a, db::Dataset* d) { a->setProperty("dados", QVariant::fromValue(reinterpret_cast<quintptr>(d))); }

db::Dataset* dadosDe(const QAction* a) { return reinterpret_cast<db::Dataset*>(a->property("dados").value<quintptr>()); }

std::int32_t codigoDe(const QAction* a) { return a->property("codigo").toInt(); }
std::string texto(const QAction* a, const char* p) { return a->property(p).toString().toStdString(); }

// Gives the same dataset to every entry. The flag selects which of the form's reports are listed:
// "boimprimir" for print menus, "boemail" for e-mail ones.
void usuarios(const std::string& dssaida, QAction* botao, std::int32_t cdform, const std::string& tabela,
              const std::string& flag, Clique clique, db::Dataset* dados) {
  menuDe(botao)->addSeparator();
  for (const TMenuRelat::Entrada& e : TMenuRelat::RelatoriosUsuario(cdform, flag))
    comDados(entrada(botao, e, dssaida, tabela, clique), dados);
}

// Unlike usuarios, resolves a dataset for each report, since two reports of one form may name
// different components.
void porNome(const std::string& dssaida, QAction* botao, std::int32_t cdform, const std::string& tabela, QWidget* dono,
             bool recusar) {
  menuDe(botao)->addSeparator();
  for (const TMenuRelat::Entrada& e : TMenuRelat::RelatoriosUsuario(cdform, "boimprimir")) {
    const std::string nome = TMenuRelat::ComponenteDados(e.codigo);
    db::Dataset* d = dadosDoForm(dono, nome);
    // Checked before entrada runs, so a refused report leaves no entry of its own; those added
    // before it stay in the menu. Without `recusar` the entry is made with a null dataset and the
    // refusal comes at the click.
    if (!d && recusar) throw core::ValidationError(TDTModuleMenuRelat::MensagemComponente(nome, e.codigo));
    comDados(entrada(botao, e, dssaida, tabela, Clique::Imprime), d);
  }
}

// The rule a module installs for its table's prints (the purchase-order
// approval for "ordcompra"); without one, purchase orders are refused.
std::map<std::string, TDTModuleMenuRelat::RegraImpressao>& regrasImpressao() {
  // A function-local static is built on first use, so a module may install its rule during static
  // initialization whatever the order of the source files.
  static std::map<std::string, TDTModuleMenuRelat::RegraImpressao> r;
  return r;
}

// Keyed like regrasImpressao, by the lower-cased table name.
std::map<std::string, TDTModuleMenuRelat::EnderecoEmail>& enderecosEmail() {
  static std::map<std::string, TDTModuleMenuRelat::EnderecoEmail> r;
  return r;
}

// False when the installed rule declines the print of the current row.
bool podeImprimir(const std::string& tabela, db::Dataset* d) {
  const std::string t = core::lowerAscii(tabela);
  auto i = regrasImpressao().find(t);
  // Without a dataset the rule has nothing to judge, so true is returned and the caller goes on to
  // report the missing component itself.
  if (i != regrasImpressao().end()) return !d || i->second(*d);
  if (t == "ordcompra")
    throw core::ValidationError("A impressão de pedidos de compra depende da aprovação de compras, que ainda não está "
                                "disponível.");
  return true;
}

// The rows a grid has chosen, read through their bookmarks.
class LinhasGrade : public TMenuRelat::Linhas {
 public:
  // The bookmarks are taken once here, so row numbers keep their meaning even if the grid's
  // selection changes during the reading.
  explicit LinhasGrade(widgets::DataGrid& g) : g_(g), marcas_(g.selectedBookmarks()) {}
  int quantidade() const override { return static_cast<int>(marcas_.size()); }
  bool temColuna(const std::string& campo) const override {
    for (const widgets::Column& c : g_.columns())
      if (core::equalsIgnoreCase(c.field, campo)) return true;
    return false;
  }
  // Reading a row means moving the grid's own dataset to it. The position is saved first and
  // restored after, so the person's current row stays where it was. `linha` must lie between 0 and
  // quantidade() - 1, as the index is not checked.
  core::Value valor(int linha, const std::string& campo) const override {
    db::Dataset& ds = *g_.dataset();
    const db::Bookmark atual = ds.bookmark();
    ds.gotoBookmark(marcas_[static_cast<std::size_t>(linha)]);
    core::Value v = ds.field(campo).value();
    ds.gotoBookmark(atual);
    return v;
  }

 private:
  widgets::DataGrid& g_;
  std::vector<db::Bookmark> marcas_;
};

}  // namespace

QAction* TDTModuleMenuRelat::Botao(QWidget* form, const std::string& nome, const std::string& texto) {
  auto* a = new QAction(QString::fromStdString(texto), form);
  a->setObjectName(QString::fromStdString(nome));
  auto* m = new QMenu(form);
  // Swaps a leading "act" for "pum": "actimprimir" gives "pumimprimir". A name without that prefix
  // is kept whole after "pum".
  m->setObjectName(QString::fromStdString("pum" + nome.substr(nome.rfind("act", 0) == 0 ? 3 : 0)));
  a->setMenu(m);
  form->addAction(a);
  // popup returns at once, unlike exec, and the menu opens at the mouse pointer even when the
  // action was triggered by its shortcut.
  QObject::connect(a, &QAction::triggered, m, [m] { m->popup(QCursor::pos()); });
  return a;
}

// The form's object name must be set before this call, because the form number that selects the
// reports is looked up from it.
QAction* TDTModuleMenuRelat::BotaoImprimirRegistro(QWidget* form, QToolBar* barra, QAction* antes,
                                                  const std::string& tabela, db::Dataset& qry) {
  QAction* imprimir = Botao(form, "actimprimir", "Imprimir");
  imprimir->setShortcut(QKeySequence(QStringLiteral("Ctrl+I")));
  imprimir->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  barra->insertAction(antes, imprimir);
  // The bar creates the tool button when the action is inserted, so this has to follow
  // insertAction. InstantPopup opens the menu on the press, without going through the action's
  // trigger.
  if (auto* b = qobject_cast<QToolButton*>(barra->widgetForAction(imprimir))) b->setPopupMode(QToolButton::InstantPopup);
  NomearDados(form, "qry", qry);
  // The empty output kind leaves the choice between printing and preview to the report's own
  // definition.
  AdicionarRelatoriosUsuario("", imprimir, TMenuRelat::CodigoFormulario(form->objectName().toStdString()), tabela,
                             &qry);
  return imprimir;
}

// Nothing keeps the new object here: the form owns it as a child, and dadosDoForm finds it again
// by name.
void TDTModuleMenuRelat::NomearDados(QWidget* form, const std::string& nome, db::Dataset& dados) {
  new DadosNomeados(form, nome, dados);
}

std::string TDTModuleMenuRelat::MensagemComponente(const std::string& nome, std::int32_t cdreportuser) {
  return "Ao configurar os relatórios de usuario\rnão foi encontrado o componente de acesso a dados " + nome + ".\r" +
         "Favor alterar na aba Parâmetro do relatório " + std::to_string(cdreportuser) + ".";
}

// Stores the grid instead of a dataset, so the chosen rows are read at the click and may change
// freely after the menu is filled.
void TDTModuleMenuRelat::AdicionarRelatoriosUsuarioGrade(const std::string& dssaida, QAction* botao,
                                                         std::int32_t cdform, const std::string& tabela,
                                                         widgets::DataGrid* grade) {
  menuDe(botao)->addSeparator();
  for (const TMenuRelat::Entrada& e : TMenuRelat::RelatoriosUsuario(cdform, "boimprimir")) {
    QAction* a = entrada(botao, e, dssaida, tabela, Clique::Imprimetbv);
    a->setProperty("grade", QVariant::fromValue(reinterpret_cast<quintptr>(grade)));
  }
}

void TDTModuleMenuRelat::AdicionarRelatoriosUsuarioQuery(const std::string& dssaida, QAction* botao,
                                                         std::int32_t cdform, const std::string& tabela,
                                                         db::Dataset* query) {
  usuarios(dssaida, botao, cdform, tabela, "boimprimir", Clique::Imprime, query);
}

// Here the entries' number is that of an e-mail event, not of a report. Email tells the two apart
// only by the table, so `tabela` must be exactly "eventoemail", in lower case, for these entries
// to open the composer.
void TDTModuleMenuRelat::AdicionarEventosEmail(const std::string& dssaida, QAction* botao, std::int32_t cdform,
                                               const std::string& tabela, db::Dataset* dados) {
  menuDe(botao)->addSeparator();
  for (const TMenuRelat::Entrada& e : TMenuRelat::EventosEmail(cdform))
    comDados(entrada(botao, e, dssaida, tabela, Clique::Email), dados);
}

void TDTModuleMenuRelat::AdicionarRelatoriosUsuarioEmail(const std::string& dssaida, QAction* botao,
                                                         std::int32_t cdform, const std::string& tabela,
                                                         db::Dataset* query) {
  usuarios(dssaida, botao, cdform, tabela, "boemail", Clique::Email, query);
}

void TDTModuleMenuRelat::AdicionarRelatoriosUsuario(const std::string& dssaida, QAction* botao, std::int32_t cdform,
                                                    const std::string& tabela, db::Dataset* dados) {
  usuarios(dssaida, botao, cdform, tabela, "boimprimir", Clique::Imprime, dados);
}

void TDTModuleMenuRelat::AdicionarRelatoriosUsuarioDataset(const std::string& dssaida, QAction* botao,
                                                           std::int32_t cdform, const std::string& tabela,
                                                           QWidget* dono) {
  porNome(dssaida, botao, cdform, tabela, dono, false);
}

void TDTModuleMenuRelat::AdicionarRelatoriosUsuarioForm(const std::string& dssaida, QAction* botao,
                                                        std::int32_t cdform, const std::string& tabela, QWidget* dono) {
  porNome(dssaida, botao, cdform, tabela, dono, true);
}

// Installing for the same table again replaces the earlier rule. The key is lower-cased here and
// in podeImprimir, so the letter case of the table name does not matter.
void TDTModuleMenuRelat::instalarRegraImpressao(const std::string& tabela, RegraImpressao regra) {
  if (regra) regrasImpressao()[core::lowerAscii(tabela)] = std::move(regra);
  else regrasImpressao().erase(core::lowerAscii(tabela));
}

void TDTModuleMenuRelat::instalarEnderecoEmail(const std::string& tabela, EnderecoEmail regra) {
  if (regra) enderecosEmail()[core::lowerAscii(tabela)] = std::move(regra);
  else enderecosEmail().erase(core::lowerAscii(tabela));
}

// The installed function is called only on an open dataset with at least one row, so it may read
// fields without testing for that.
TDTModuleMenuRelat::DadosEmail TDTModuleMenuRelat::EnderecoEmailDe(const std::string& tabela, db::Dataset& dados) {
  auto i = enderecosEmail().find(core::lowerAscii(tabela));
  if (i == enderecosEmail().end() || !dados.active() || dados.isEmpty()) return {};
  return i->second(dados);
}

void TDTModuleMenuRelat::Imprime(QAction* a) {
  const std::int32_t cd = codigoDe(a);
  const std::string tabela = texto(a, "tabela");
  db::Dataset* d = dadosDe(a);
  // The rule comes before the test for a missing dataset. When it declines, the click ends without
  // an error.
  if (!podeImprimir(tabela, d)) return;
  // An entry whose data component was not found has no record to print.
  if (!d) throw core::ValidationError(MensagemComponente(TMenuRelat::ComponenteDados(cd), cd));
  TfrmPrint::print(TMenuRelat::Pedido(cd, texto(a, "dssaida"), TMenuRelat::CondicaoLinha(cd, *d, tabela)));
}

void TDTModuleMenuRelat::Email(QAction* a) {
  const std::int32_t cd = codigoDe(a);
  const std::string tabela = texto(a, "tabela");
  db::Dataset* d = dadosDe(a);
  // An e-mail event: its subject and body filled from the current row, shown
  // in the composer; nothing is printed.
  if (tabela == "eventoemail") {
    if (!d) throw core::ValidationError(MensagemComponente(TMenuRelat::ComponenteDados(cd), cd));
    messaging::TEventoEmail ev;
    // The entry's number is looked up within the session's company, so an event deleted since the
    // menu was filled is refused here.
    if (!ev.Select(persistence::session().cdempresa(), cd))
      throw core::ValidationError("Evento de e-mail " + std::to_string(cd) + " não encontrado.");
    messaging::TPFormatarEmail p;
    p.inicializar(false);
    p.bodeletefile = false;
    p.dstitulo = messaging::TModelEventoEmail::TratarTitulo(ev.dstitulo, *d);
    p.dsassunto = messaging::TModelEventoEmail::TratarAssunto(persistence::session().confire(), ev.dsassunto,
                                                              ev.dssql, *d);
    p.listfile.clear();
    p.email.clear();
    // The event supplies the copies only; the main address is left empty for the person to fill in
    // the composer.
    p.listaemail = ev.emailcopia;
    p.tpenvio.clear();
    messaging::Formatar_Email(p);
    return;
  }
  if (!podeImprimir(tabela, d)) return;
  if (!d) throw core::ValidationError(MensagemComponente(TMenuRelat::ComponenteDados(cd), cd));
  TParamReport p = TMenuRelat::Pedido(cd, texto(a, "dssaida"), TMenuRelat::CondicaoLinha(cd, *d, tabela));
  // Without an installed rule these values come back empty, and they still replace what the
  // request held. An e-mail event tied to the report may replace them again later, in
  // TfrmPrint::enviarPorEmail.
  const DadosEmail e = EnderecoEmailDe(tabela, *d);
  p.email = e.email;
  p.listaemail = e.listaemail;
  p.dstitulo = e.dstitulo;
  p.dsassunto = e.dsassunto;
  TfrmPrint::print(p);
}

void TDTModuleMenuRelat::Imprimetbv(QAction* a) {
  const std::int32_t cd = codigoDe(a);
  auto* grade = reinterpret_cast<widgets::DataGrid*>(a->property("grade").value<quintptr>());
  // The grid must have a dataset, because LinhasGrade reads the rows through it without testing.
  if (!grade || !grade->dataset()) throw core::ValidationError(MensagemComponente("grade", cd));
  TMenuRelat::Condicao c;
  // The temporary takes the selection at this moment and lives until the condition text is built,
  // which is as long as CondicaoGrade needs it.
  c.where = TMenuRelat::CondicaoGrade(cd, LinhasGrade(*grade));
  TfrmPrint::print(TMenuRelat::Pedido(cd, texto(a, "dssaida"), c));
}

}  // namespace orvane::reports::view
