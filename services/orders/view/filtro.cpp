/*
 * Asks for the conditions that narrow the orders of one stage and turns them into a condition for
 * the caller. FiltrarOrdServ loops over a single dialog: an accepted round reads the fields
 * through Filtro, builds the condition, counts what it returns and asks whether to go on. The
 * combos are filled from company tables when they are built, and again through eventFilter when an
 * enabled one gets the focus. Dates stay plain text until Filtro parses them, so a bad date shows
 * up after OK and brings the dialog back.
 */
#include "services/orders/view/filtro.h"

#include <algorithm>
#include <cstdio>

#include <QComboBox>
#include <QEvent>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include "core/errors.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/widgets/editors.h"
#include "services/orders/orm/ordserv.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::services::view {

using persistence::session;

namespace {

// The rows of the company table the combo lists, by name, an empty first item for
// none; the row chosen stays chosen while it is still there.
void preencher(QComboBox* c) {
  // The table name travels on the combo as a property, so a refill needs nothing else. It also
  // forms the column names: "marca" selects cdmarca and nmmarca.
  const std::string tabela = c->property("orvaneTabela").toString().toStdString();
  // Read before clear(), which drops the item data along with the items.
  const QVariant escolhido = c->currentData();
  c->clear();
  c->addItem(QString(), 0);
  platform::db::Transaction tr(session().confire(), platform::db::Transaction::Mode::ReadOnly);
  platform::db::Statement q(tr, "select cd" + tabela + ", nm" + tabela + " from " + tabela +
                                    " where cdempresa=:e order by nm" + tabela);
  q.set("e", empresaOrdserv());
  q.execute();
  while (q.fetch()) c->addItem(QString::fromStdString(q.asString(1)), QVariant::fromValue<qlonglong>(q.asInt64(0)));
  // findData gives -1 when the chosen row is gone, and max turns that into 0, the empty item.
  c->setCurrentIndex(std::max(0, c->findData(escolhido)));
}

QComboBox* lista(const char* tabela, QWidget* pai, const char* nome) {
  auto* c = new QComboBox(pai);
  c->setObjectName(nome);
  c->setProperty("orvaneTabela", QString::fromLatin1(tabela));
  preencher(c);
  // pai must be the dialog, whose eventFilter refills the combo on focus.
  c->installEventFilter(pai);
  return c;
}

std::int32_t codigo(const QComboBox* c) { return static_cast<std::int32_t>(c->currentData().toLongLong()); }

core::Date lerData(const QLineEdit* e, const char* rotulo) {
  const std::string t = e->text().trimmed().toStdString();
  if (t.empty()) return {};
  int d = 0, m = 0, a = 0;
  char resto = 0;
  // The final %c catches anything after the year: "5/3/2024" converts three values and passes,
  // "5/3/2024x" converts four and is refused.
  if (std::sscanf(t.c_str(), "%d/%d/%d%c", &d, &m, &a, &resto) != 3 || !core::isValidDate(a, m, d))
    throw core::ValidationError(t + " não é uma data válida em " + rotulo + ".");
  return core::Date::fromCivil(a, m, d);
}

}  // namespace

TfrmfiltrarOrdServ::TfrmfiltrarOrdServ(std::int32_t cdetapa, QWidget* parent) : QDialog(parent) {
  setObjectName("frmfiltrarordserv");
  setWindowTitle("Filtrar Ordem de Servico");
  auto* g = new QGridLayout(this);
  g->setSizeConstraint(QLayout::SetFixedSize);
  int linha = 0;
  // Places a caption and its control on the current row. The row counter is captured by reference
  // and moved on by the caller, so two pairs can share a row, as the date ranges do.
  const auto par = [&](const char* rotulo, QWidget* w, int col = 0) {
    auto* l = new QLabel(rotulo, this);
    l->setBuddy(w);
    g->addWidget(l, linha, col);
    g->addWidget(w, linha, col + 1);
    return l;
  };
  cliente_ = new QLineEdit(this);
  cliente_->setObjectName("edtcdcliente");
  auto* busca = new QPushButton("...", this);
  nmcliente_ = new QLabel(this);
  par("Cliente", cliente_);
  g->addWidget(busca, linha, 2);
  g->addWidget(nmcliente_, linha++, 3);
  tipo_ = lista("tpordserv", this, "cbxcdtpordserv");
  par("Tipo Ord Serv", tipo_);
  ++linha;
  entrada1_ = new QLineEdit(this);
  entrada1_->setObjectName("edtdtentrada");
  entrada2_ = new QLineEdit(this);
  entrada2_->setObjectName("edtdtentradaf");
  par("Data Entrada", entrada1_);
  par("Entre", entrada2_, 2);
  ++linha;
  etapa_ = lista("etapa", this, "cbxcdetapa");
  // A stage missing from the list falls back to the empty item, whose code is 0.
  etapa_->setCurrentIndex(std::max(0, etapa_->findData(QVariant::fromValue<qlonglong>(cdetapa))));
  etapa_->setEnabled(false);
  par("Etapa", etapa_);
  ++linha;
  serie_ = new QLineEdit(this);
  serie_->setObjectName("edtnuserie");
  rotuloSerie_ = par("Série", serie_);
  ++linha;
  const bool comSerie = persistence::TGetSQL::getInt("select count(*) from tpequipamento where cdempresa=:e and "
                                                     "bonuserie='S'",
                                                     {{"e", empresaOrdserv()}}) > 0;
  serie_->setVisible(comSerie);
  rotuloSerie_->setVisible(comSerie);
  tpequipamento_ = lista("tpequipamento", this, "cbxcdtpequipamento");
  par("Tipo", tpequipamento_);
  ++linha;
  marca_ = lista("marca", this, "cbxcdmarca");
  par("Marca", marca_);
  ++linha;
  modelo_ = lista("modelo", this, "cbxcdmodelo");
  par("Modelo", modelo_);
  ++linha;
  saida1_ = new QLineEdit(this);
  saida1_->setObjectName("edtdtsaida");
  saida2_ = new QLineEdit(this);
  saida2_->setObjectName("edtdtsaidaf");
  par("Data Saida", saida1_);  // captioned without the accent, as it always was
  par("Entre", saida2_, 2);
  ++linha;
  auto* botoes = new QDialogButtonBox(this);
  botoes->addButton("&OK", QDialogButtonBox::AcceptRole)->setDefault(true);
  botoes->addButton("&Cancelar", QDialogButtonBox::RejectRole);
  g->addWidget(botoes, linha, 0, 1, 4);
  connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // F11 in the code or the button: the customer search fills code and name.
  const auto pesquisar = [this] {
    ui::view::acao(this, [this] {
      const std::int64_t c = ui::PesquisarTabela("cliente");
      if (c == 0) return;
      cliente_->setText(QString::number(c));
      // setText does not emit editingFinished, so it is emitted by hand to run the name lookup
      // below.
      emit cliente_->editingFinished();
    });
  };
  // Without focus of its own the button leaves the cursor in the code edit, so a click does not
  // set off editingFinished on a half-typed code.
  busca->setFocusPolicy(Qt::NoFocus);
  connect(busca, &QPushButton::clicked, this, pesquisar);
  auto* f11 = new QShortcut(QKeySequence(Qt::Key_F11), cliente_);
  f11->setContext(Qt::WidgetShortcut);
  connect(f11, &QShortcut::activated, this, pesquisar);
  connect(cliente_, &QLineEdit::editingFinished, this, [this] {
    const std::string t = cliente_->text().trimmed().toStdString();
    if (t.empty()) {
      nmcliente_->clear();
      return;
    }
    // Text with a non-digit or more than 18 digits skips the query and ends in the same message as
    // an unknown code. Eighteen digits fit in 64 bits, so stoll cannot overflow.
    const std::string nome =
        t.find_first_not_of("0123456789") != std::string::npos || t.size() > 18
            ? std::string()
            : persistence::TGetSQL::getStr("select nmcliente from cliente where cdempresa=:e and cdcliente=:c",
                                           {{"e", empresaOrdserv()}, {"c", static_cast<std::int64_t>(std::stoll(t))}});
    if (nome.empty()) {
      cliente_->setFocus();
      session().interaction().error("Código " + t + " inexistente na tabela Cliente");
      return;
    }
    nmcliente_->setText(QString::fromStdString(nome));
  });
  // The field being typed in shows light yellow, the others white.
  for (QWidget* w : std::initializer_list<QWidget*>{cliente_, tipo_, entrada1_, entrada2_, serie_, tpequipamento_,
                                                    marca_, modelo_, saida1_, saida2_})
    platform::widgets::installFocusColors(w);
  cliente_->setFocus();
}

bool TfrmfiltrarOrdServ::eventFilter(QObject* o, QEvent* e) {
  // The disabled stage combo is left out. The event still goes on to the base class, so the combo
  // takes the focus as usual.
  if (e->type() == QEvent::FocusIn)
    if (auto* c = qobject_cast<QComboBox*>(o); c && c->isEnabled() && !c->property("orvaneTabela").isNull())
      ui::view::acao(this, [c] { preencher(c); });
  return QDialog::eventFilter(o, e);
}

TFiltroOrdserv TfrmfiltrarOrdServ::Filtro() const {
  TFiltroOrdserv f;
  f.cdcliente = cliente_->text().trimmed().toStdString();
  f.cdtpordserv = codigo(tipo_);
  f.cdetapa = codigo(etapa_);
  f.cdtpequipamento = codigo(tpequipamento_);
  f.cdmarca = codigo(marca_);
  f.cdmodelo = codigo(modelo_);
  // isHidden tells whether the field itself was hidden. isVisible would also be false for a shown
  // field once the dialog has closed, which is when this runs.
  if (!serie_->isHidden()) f.nuserie = serie_->text().toStdString();
  f.dtentrada = lerData(entrada1_, "Data Entrada");
  f.dtentradafinal = lerData(entrada2_, "Data Entrada");
  f.dtsaida = lerData(saida1_, "Data Saida");
  f.dtsaidafinal = lerData(saida2_, "Data Saida");
  return f;
}

std::optional<TCondicaoOrdserv> FiltrarOrdServ(std::int32_t cdetapa) {
  // Created once outside the loop, so what was typed is still there when the dialog comes back.
  TfrmfiltrarOrdServ d(cdetapa);
  for (;;) {
    if (ui::view::executarDialogo(d) != QDialog::Accepted) return std::nullopt;
    std::optional<TCondicaoOrdserv> c;
    ui::view::acao(&d, [&] { c = TModelFiltroOrdserv::Condicao(d.Filtro()); });
    // Still empty when Filtro or Condicao threw, for instance on a bad date, so the dialog is
    // shown again. A "no" to the question below leads back to it too.
    if (!c) continue;
    if (session().interaction().confirm(TModelFiltroOrdserv::Pergunta(TModelFiltroOrdserv::Contar(*c)))) return c;
  }
}

}  // namespace orvane::services::view
