// The criteria every search dialog builds the same way: periods, ranges of
// values and lookup combos, and what they hand to the model before a search.
// The dialog is ui/search/view/localizar_base.h.
#include <QButtonGroup>
#include "platform/widgets/qtext.h"
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>

#include <stdexcept>

#include "core/text.h"
#include "persistence/model/main.h"
#include "persistence/orm/tabela.h"
#include "persistence/rotina/empresas_usuario.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/numberformat.h"
#include "ui/search/view/localizar_base.h"

namespace orvane::ui::view {

namespace widgets = platform::widgets;
namespace db = platform::db;

namespace {

using orvane::platform::widgets::qs;

// A date criterion that may stay empty: its lowest date shows as nothing.
QDateEdit* dataCriterio(const std::string& nome, QWidget* pai) {
  auto* d = new QDateEdit(pai);
  d->setObjectName(qs(nome));
  d->setDisplayFormat("dd/MM/yyyy");
  d->setCalendarPopup(true);
  // This minimum stands for "no date". Qt shows the special text only while the box holds its
  // minimum, so 30/12/1899 appears blank and can't be searched for as a real day. The text is a
  // space because Qt ignores an empty special text and would show the date itself.
  d->setMinimumDate(QDate(1899, 12, 30));
  d->setSpecialValueText(" ");
  d->setDate(d->minimumDate());
  return d;
}

// Gives "" while the box still holds its minimum, else the day as text: 5 March 2024 becomes
// "05/03/2024". The test must match the empty state set in dataCriterio, or a blank box would hand
// the year 1899 to the model.
std::string textoData(const QDateEdit* d) {
  if (d->date() == d->minimumDate()) return {};
  return d->date().toString("dd/MM/yyyy").toStdString();
}

// A number criterion shown as its display format shows a positive value:
// the text before the digits, the grouping and the decimals.
QDoubleSpinBox* valorCriterio(const std::string& nome, const std::string& formato, QWidget* pai) {
  auto* v = new QDoubleSpinBox(pai);
  v->setObjectName(qs(nome));
  v->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
  // Only the positive section, before the first ';', decides on grouping. "R$ ,0.00;-R$ ,0.00" is
  // cut to "R$ ,0.00", whose comma turns the thousands separator on. A format without ';' is
  // examined whole, because substr accepts npos as a length.
  v->setGroupSeparatorShown(formato.substr(0, formato.find(';')).find(',') != std::string::npos);
  v->setDecimals(widgets::maskDecimals(formato));
  v->setPrefix(qs(widgets::formatPrefix(formato)));
  // Qt's default range ends at 99.99 and would clamp larger amounts. It comes after setDecimals
  // because the limits are rounded to the decimals in force.
  v->setRange(-1e14, 1e14);
  v->setButtonSymbols(QAbstractSpinBox::NoButtons);
  v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return v;
}

// Converts through text in fixed notation, so a large amount never arrives with an exponent, and
// QString::number writes a dot whatever locale the box displays. At most four decimals are passed
// on: 1234.5 in a two-decimal box is parsed from "1234.50".
core::Currency moeda(const QDoubleSpinBox* v) {
  return core::Currency::parse(QString::number(v->value(), 'f', std::min(v->decimals(), 4)).toStdString());
}

}  // namespace

// Puts the label and its control in two neighbouring cells, so column 0 with `deslocamento` 2 uses
// columns 2 and 3. Without a grid the row is linha_, which this method does not advance: the
// caller must, or the next criterion lands on the same row.
QLabel* TfrmLocalizarBase::colocar(const QString& rotulo, QWidget* w, LugarCriterio& lugar, int deslocamento) {
  auto* l = new QLabel(rotulo, w->parentWidget());
  l->setBuddy(w);
  QGridLayout* g = lugar.grade ? lugar.grade : criterios_;
  const int linha = lugar.grade ? lugar.linha : linha_;
  g->addWidget(l, linha, lugar.coluna + deslocamento);
  g->addWidget(w, linha, lugar.coluna + deslocamento + 1);
  return l;
}

// Makes a wrong name or kind fail while the dialog is being built. Otherwise it would go
// unnoticed, since lerCriteriosPadrao skips names the model doesn't know.
const CriterioLocalizar& TfrmLocalizarBase::declarado(const std::string& nome, int tipo) const {
  const CriterioLocalizar* c = modelo_.criterio(nome);
  if (!c || static_cast<int>(c->tipo) != tipo) throw std::logic_error("criterion not declared as such: " + nome);
  return *c;
}

// A layout not yet installed on a widget has no parent widget, so the dialog becomes the parent
// until Qt moves the control along with its layout.
QWidget* TfrmLocalizarBase::paiDe(const LugarCriterio& lugar) {
  return lugar.grade && lugar.grade->parentWidget() ? lugar.grade->parentWidget() : this;
}

void TfrmLocalizarBase::colocarPar(const QString& rotulo, QWidget* primeiro, QWidget* segundo, LugarCriterio& lugar) {
  // In a member's own grid the pair takes four columns: from column 0, the label is in 0, the
  // first box in 1, "Entre" in 2 and the second box in 3. The member keeps count of its own rows,
  // so linha_ stays as it is.
  if (lugar.grade) {
    colocar(rotulo, primeiro, lugar, 0);
    colocar("Entre", segundo, lugar, 2);
  } else {
    // In the main panel the pair keeps its own width, "Entre" beside the
    // first box: the panel's column of codes and combos is as wide as the
    // dialog, and a first box in that column stretched across the row.
    auto* l = new QLabel(rotulo, primeiro->parentWidget());
    l->setBuddy(primeiro);
    auto* entre = new QLabel("Entre", segundo->parentWidget());
    entre->setBuddy(segundo);
    auto* par = new QHBoxLayout;
    par->setContentsMargins(0, 0, 0, 0);
    par->addWidget(primeiro);
    par->addWidget(entre);
    par->addWidget(segundo);
    par->addStretch(1);
    criterios_->addWidget(l, linha_, 0);
    criterios_->addLayout(par, linha_, 1);
    ++linha_;
  }
  observarTeclas(primeiro);
  observarTeclas(segundo);
}

std::pair<QDateEdit*, QDateEdit*> TfrmLocalizarBase::AdicionarPeriodo(const QString& rotulo, const std::string& nome,
                                                                        LugarCriterio lugar,
                                                                        const std::string& controle) {
  const CriterioLocalizar& c = declarado(nome, static_cast<int>(CriterioLocalizar::Tipo::Periodo));
  // `controle` renames only the widgets: "venc" gives "edtvenci" and "edtvencf". The pair is still
  // stored under the criterion's own name, by which lerCriteriosPadrao finds it in the model.
  const std::string n = "edt" + (controle.empty() ? c.nome : controle);
  std::pair<QDateEdit*, QDateEdit*> par{dataCriterio(n + "i", paiDe(lugar)), dataCriterio(n + "f", paiDe(lugar))};
  colocarPar(rotulo, par.first, par.second, lugar);
  periodos_.emplace_back(c.nome, par);
  return par;
}

std::pair<QDoubleSpinBox*, QDoubleSpinBox*> TfrmLocalizarBase::AdicionarFaixaValor(const QString& rotulo,
                                                                                    const std::string& nome,
                                                                                    LugarCriterio lugar,
                                                                                    const std::string& controle,
                                                                                    const std::string& formato) {
  // Raises before a widget is created when the criterion is missing or is not a range of values.
  const CriterioLocalizar& c = declarado(nome, static_cast<int>(CriterioLocalizar::Tipo::FaixaValor));
  const std::string n = "edt" + (controle.empty() ? c.nome : controle);
  std::pair<QDoubleSpinBox*, QDoubleSpinBox*> par{valorCriterio(n + "i", formato, paiDe(lugar)),
                                                   valorCriterio(n + "f", formato, paiDe(lugar))};
  colocarPar(rotulo, par.first, par.second, lugar);
  faixas_.emplace_back(c.nome, par);
  return par;
}

QComboBox* TfrmLocalizarBase::AdicionarLookup(const QString& rotulo, const std::string& nome,
                                              const std::string& campoNome, LugarCriterio lugar,
                                              const std::string& controle, bool recarregar) {
  const CriterioLocalizar* c = &declarado(nome, static_cast<int>(CriterioLocalizar::Tipo::Lookup));
  auto* combo = new QComboBox(paiDe(lugar));
  combo->setObjectName(qs("cbx" + (controle.empty() ? c->nome : controle)));
  colocar(rotulo, combo, lugar, 0)->setObjectName(qs("lbl" + (controle.empty() ? c->nome : controle)));
  if (!lugar.grade) ++linha_;
  observarTeclas(combo);
  // The entry must exist before PreencherLookup runs, since that method finds the combo through
  // lookupDe and returns without filling one it doesn't know.
  lookups_.push_back({combo, c->nome, core::lowerAscii(campoNome), recarregar, {}});
  PreencherLookup(combo);
  return combo;
}

QComboBox* TfrmLocalizarBase::AdicionarListaTexto(const QString& rotulo, const std::string& controle,
                                                  const std::string& tabela, const std::string& chave,
                                                  const std::string& campoNome, LugarCriterio lugar) {
  auto* combo = new QComboBox(paiDe(lugar));
  combo->setObjectName(qs("cbx" + controle));
  colocar(rotulo, combo, lugar, 0)->setObjectName(qs("lbl" + controle));
  if (!lugar.grade) ++linha_;
  observarTeclas(combo);
  // The names are lower-cased here because preencherListaTexto compares the table with "sticms1"
  // exactly.
  listasTexto_.push_back({combo, core::lowerAscii(tabela), core::lowerAscii(chave), core::lowerAscii(campoNome)});
  preencherListaTexto(listasTexto_.back());
  return combo;
}

void TfrmLocalizarBase::preencherListaTexto(const ListaTexto& l) {
  // The choice is read before clear() drops it. On the first fill the combo is empty, this gives
  // "", and the search below settles on the blank item.
  const QString atual = l.combo->currentData().toString();
  // Handlers of the combo must not see the passing states of clearing and refilling, such as a
  // moment with no choice.
  l.combo->blockSignals(true);
  l.combo->clear();
  l.combo->addItem(QString(), QString());
  // "sticms1" is the main data module's list of the ICMS situations allowed on CT-e.
  const std::string tabela = l.tabela == "sticms1" ? "sticms" : l.tabela;
  const bool existe = persistence::hasSession() && persistence::session().tabelas().indiceNome(tabela) >= 0;
  if (existe && persistence::hasDtmmain()) {
    // The rows come from the list's own name, while the existence test above uses the table behind
    // it: for "sticms1" the table "sticms" is checked but the list "sticms1" is read.
    db::Query& q = persistence::dtmmain().RetornarDataSourceTabela(l.tabela);
    if (q.active() && q.hasField(l.chave) && q.hasField(l.campoNome)) {
      // The list belongs to the main data module and the loop moves its cursor, so the guard is
      // held for as long as the loop runs.
      db::DatasetPositionGuard guarda(q);
      for (q.first(); !q.eof(); q.next())
        if (!q.field(l.chave).isNull())
          l.combo->addItem(qs(q.field(l.campoNome).asString()), qs(q.field(l.chave).asString()));
    }
  }
  // findData gives -1 when the former key has left the list, and the choice then falls back to the
  // blank item at 0.
  const int i = l.combo->findData(atual);
  l.combo->setCurrentIndex(i < 0 ? 0 : i);
  l.combo->blockSignals(false);
}

// Gives "" for the blank item and also for a `controle` that AdicionarListaTexto never built, so a
// mistyped name looks like no choice.
std::string TfrmLocalizarBase::TextoLista(const std::string& controle) const {
  for (const ListaTexto& l : listasTexto_)
    if (l.combo->objectName() == qs("cbx" + controle)) return l.combo->currentData().toString().toStdString();
  return {};
}

QComboBox* TfrmLocalizarBase::AdicionarEmpresas(LugarCriterio lugar) {
  auto* combo = new QComboBox(paiDe(lugar));
  combo->setObjectName(QStringLiteral("cbxempresa"));
  QLabel* rotulo = colocar(QStringLiteral("Empresa"), combo, lugar, 0);
  rotulo->setObjectName(QStringLiteral("lblempresa"));
  if (!lugar.grade) ++linha_;
  observarTeclas(combo);
  const persistence::EmpresasDoUsuario doUsuario;
  const auto& empresas = doUsuario.lista();
  for (const auto& [cd, nome] : empresas)
    combo->addItem(QString::number(cd) + QStringLiteral(" - ") + QString::fromStdString(nome),
                   QVariant::fromValue<qlonglong>(cd));
  // When the session's company isn't among the user's, findData gives -1 and the combo has no
  // current item; lerCriteriosPadrao then passes 0 to the model.
  combo->setCurrentIndex(combo->findData(QVariant::fromValue<qlonglong>(persistence::session().cdempresa())));
  const bool varias = empresas.size() > 1;
  // Hidden or not, the combo is kept in empresa_, so a user with a single company still searches
  // in the one chosen here.
  combo->setVisible(varias);
  rotulo->setVisible(varias);
  empresa_ = combo;
  return combo;
}

// The pointer leads into lookups_ and holds only until another lookup is added, which may move the
// entries.
TfrmLocalizarBase::Lookup* TfrmLocalizarBase::lookupDe(QComboBox* combo) {
  for (Lookup& l : lookups_)
    if (l.combo == combo) return &l;
  return nullptr;
}

void TfrmLocalizarBase::ItensSemTabela(QComboBox* combo, std::vector<std::pair<std::int64_t, QString>> itens) {
  if (Lookup* l = lookupDe(combo)) {
    // Kept with the lookup because later refills clear the combo and need these items again. A
    // combo not made by AdicionarLookup is ignored.
    l->semTabela = std::move(itens);
    PreencherLookup(combo);
  }
}

// The items from the main data module's list of the table (as that list is
// filtered now), the choice kept while the list still has it.
void TfrmLocalizarBase::PreencherLookup(QComboBox* combo) {
  Lookup* l = lookupDe(combo);
  const CriterioLocalizar* c = l ? modelo_.criterio(l->nome) : nullptr;
  if (!c) return;
  const qlonglong atual = combo->currentData().toLongLong();
  combo->blockSignals(true);
  combo->clear();
  combo->addItem(QString(), QVariant::fromValue<qlonglong>(0));
  // The table's existence decides the source, even when the rows come from another list named by
  // the criterion. Without the table, a session or the main data module, the items of
  // ItensSemTabela are used.
  const bool existe = persistence::hasSession() && persistence::session().tabelas().indiceNome(c->tabela) >= 0;
  if (existe && persistence::hasDtmmain()) {
    const std::string lista = c->lista.empty() ? c->tabela : c->lista;
    db::Query& q = c->listaFlag.empty()
                       ? persistence::dtmmain().RetornarDataSourceTabela(lista)
                       : persistence::dtmmain().RetornarDataSourceTabela(lista, "S", c->listaFlag, "=", c->listaFlag);
    const std::string cd = "cd" + c->tabela;
    // A list lacking the requested name column falls back to "nm" + table, so table "banco" would
    // be read through "cdbanco" and "nmbanco". If that is missing too, only the blank item
    // remains.
    const std::string nm = q.hasField(l->campoNome) ? l->campoNome : "nm" + c->tabela;
    if (q.active() && q.hasField(cd) && q.hasField(nm)) {
      db::DatasetPositionGuard guarda(q);
      for (q.first(); !q.eof(); q.next())
        if (!q.field(cd).isNull())
          combo->addItem(qs(q.field(nm).asString()), QVariant::fromValue<qlonglong>(q.field(cd).asInt64()));
    }
  } else {
    for (const auto& [cd, texto] : l->semTabela) combo->addItem(texto, QVariant::fromValue<qlonglong>(cd));
  }
  const int i = combo->findData(QVariant::fromValue<qlonglong>(atual));
  combo->setCurrentIndex(i < 0 ? 0 : i);
  combo->blockSignals(false);
}

// Covers the lookups alone; the combos of AdicionarListaTexto are not read again here.
void TfrmLocalizarBase::ConfigurarListas() {
  for (const Lookup& l : lookups_) PreencherLookup(l.combo);
}

void TfrmLocalizarBase::RegistrarCriterio(QButtonGroup* grupo) { grupos_.push_back(grupo); }

void TfrmLocalizarBase::ObservarControle(QWidget* w) { observarTeclas(w); }

// Copies what the panel shows now into the model: an untouched date becomes "", a blank lookup 0.
// A period with only its first day filled gives a dataInicio and an empty dataFim. Text lists are
// left out, so a member reads them with TextoLista.
void TfrmLocalizarBase::lerCriteriosPadrao() {
  for (const auto& [nome, par] : periodos_)
    if (CriterioLocalizar* c = modelo_.criterio(nome)) {
      c->dataInicio = textoData(par.first);
      c->dataFim = textoData(par.second);
    }
  for (const auto& [nome, par] : faixas_)
    if (CriterioLocalizar* c = modelo_.criterio(nome)) {
      c->valorInicio = moeda(par.first);
      c->valorFim = moeda(par.second);
    }
  for (const Lookup& l : lookups_)
    if (CriterioLocalizar* c = modelo_.criterio(l.nome)) c->codigo = l.combo->currentData().toLongLong();
  if (empresa_) modelo_.DefinirEmpresa(empresa_->currentIndex() < 0 ? 0 : empresa_->currentData().toLongLong());
}

}  // namespace orvane::ui::view
