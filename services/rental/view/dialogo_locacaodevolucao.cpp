/*
 * Records the return of rented items: the user sets one delivery date, time, note number and
 * remark, and adjusts days, quantity and values per item. The rows live in a dataset whose
 * handlers keep unit value and total in step, while a change of the delivery date recomputes the
 * days of every row, which in turn may recompute its total. Calculations, checks and the final
 * writing are delegated to TControllerLocacaoDevolucao. The return lines it produces are collected
 * in devolucoes_ and copied to the caller's list only after acceptance.
 */
#include "services/rental/view/dialogo_locacaodevolucao.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/db/dataset.h"
#include "platform/db/fielddef.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "services/rental/controller/locacaodevolucao.h"
#include "services/rental/orm/locacao.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/frm.h"
#include "ui/record/view/form_registro.h"

namespace orvane::services::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using persistence::session;
using R = TControllerLocacaoDevolucao;

namespace {

// The group name under which the value rules are registered and later suspended. Both uses must
// name the same group, otherwise a rule's own write would set off the opposite rule.
const char* kValores = "valores";

core::Date paraData(const QDate& d) { return core::Date::fromCivil(d.year(), d.month(), d.day()); }
QDate deData(core::Date d) {
  const auto c = d.civil();
  return QDate(c.year, c.month, c.day);
}

// Reads the row under the cursor without moving it. The equipment's name, serial and asset numbers
// are not copied, so they keep their defaults in the result.
TLinhaDevolucao linhaAtual(db::Dataset& m) {
  TLinhaDevolucao l;
  l.cditlocacao = m.field("cditlocacao").asInteger();
  l.cdequipamento = m.field("cdequipamento").asInteger();
  l.nudias = m.field("nudias").asInteger();
  l.qtitem = m.field("qtitem").asInteger();
  l.vlunitario = m.field("vlunitario").asCurrency();
  l.vltotal = m.field("vltotal").asCurrency();
  l.dtinicio = m.field("dtinicio").asDate();
  l.qtsaldo = m.field("qtsaldo").asInteger();
  l.cdstitlocacao = m.field("cdstitlocacao").asInteger();
  return l;
}

// Enter in the edit moves to the next control instead of reaching the
// dialog, where it would press "&Ok" and record the return half typed.
class EnterAvanca : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
    // The Tab is sent to the same edit and so passes through this filter again, where it falls out
    // at the key test above. sendEvent delivers it before returning, which is why an event on the
    // stack is enough. Returning true then swallows the original Enter.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(o, &tab);
    return true;
  }
};

}  // namespace

TfrmdlglocacaoDevolucao::TfrmdlglocacaoDevolucao(bool bodiaria, bool bovlunitariozerado, bool bodiamenos,
                                                 const std::vector<std::int32_t>& itens, QWidget* parent)
    : QDialog(parent),
      bodiaria_(bodiaria),
      bovlunitariozerado_(bovlunitariozerado),
      bodiamenos_(bodiamenos),
      mtb_(std::make_unique<db::Dataset>()),
      devolucoes_(std::make_unique<TlocacaodevolucaoList>()) {
  setObjectName("frmdlglocacaodevolucao");
  setWindowTitle(QString::fromUtf8("Devolução"));
  // Read once from the server, so the proposed date and time belong to the same instant and do not
  // depend on the workstation's clock.
  const core::DateTime agora = session().serverTimestamp();
  auto* l = new QVBoxLayout(this);
  auto* cab = new QFormLayout;
  edtdtentrega_ = new QDateEdit(deData(core::Date(agora)), this);
  edtdtentrega_->setObjectName("edtdtentrega");
  edtdtentrega_->setCalendarPopup(true);
  edtdtentrega_->setDisplayFormat("dd/MM/yyyy");
  const auto h = core::Time(agora).civil();
  edthrentrega_ = new QTimeEdit(QTime(h.hour, h.minute, h.second), this);
  edthrentrega_->setObjectName("edthrentrega");
  edthrentrega_->setDisplayFormat("HH:mm:ss");
  edtNFDEVOLUCAO_ = new QLineEdit(this);
  edtNFDEVOLUCAO_->setObjectName("edtNFDEVOLUCAO");
  // A note number is up to nine digits; a longer one would not fit the column
  // and be stored as another number.
  edtNFDEVOLUCAO_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,9}"), edtNFDEVOLUCAO_));
  memdsobservacao_ = new QPlainTextEdit(this);
  memdsobservacao_->setObjectName("memdsobservacao");
  memdsobservacao_->setMaximumHeight(60);
  cab->addRow("Data de Entrega", edtdtentrega_);
  cab->addRow("Hora de Entrega", edthrentrega_);
  cab->addRow(QString::fromUtf8("NF Devolução"), edtNFDEVOLUCAO_);
  cab->addRow(QString::fromUtf8("Observação"), memdsobservacao_);
  for (QWidget* w : std::initializer_list<QWidget*>{edtdtentrega_, edthrentrega_, edtNFDEVOLUCAO_, memdsobservacao_})
    widgets::installFocusColors(w);
  // The edit is the filter's parent and deletes it, so no pointer to it needs to be kept.
  edtNFDEVOLUCAO_->installEventFilter(new EnterAvanca(edtNFDEVOLUCAO_));
  l->addLayout(cab);

  mtb_->defineFields({db::FieldDef::of("cditlocacao", db::FieldType::Integer),
                      db::FieldDef::of("cdequipamento", db::FieldType::Integer),
                      db::FieldDef::text("nmequipamento", 100), db::FieldDef::text("nuserie", 100),
                      db::FieldDef::text("nupatrimonio", 100), db::FieldDef::of("nudias", db::FieldType::Integer),
                      db::FieldDef::of("qtitem", db::FieldType::Integer), db::FieldDef::numeric("vlunitario", 4),
                      db::FieldDef::numeric("vltotal", 4), db::FieldDef::of("dtinicio", db::FieldType::Date),
                      db::FieldDef::of("qtsaldo", db::FieldType::Integer),
                      db::FieldDef::of("cdstitlocacao", db::FieldType::Integer)});
  mtb_->open();
  // The rows are loaded before any handler is attached: the values computed by Linhas stand as
  // they come, and neither the value rules nor the check before posting run on them.
  for (const TLinhaDevolucao& r : R::Linhas(itens, paraData(edtdtentrega_->date()), bodiaria_, bodiamenos_))
    mtb_->appendValues({r.cditlocacao, r.cdequipamento, r.nmequipamento, r.nuserie, r.nupatrimonio, r.nudias,
                        r.qtitem, r.vlunitario, r.vltotal, r.dtinicio, r.qtsaldo, r.cdstitlocacao});
  mtb_->first();
  // The value rules: each writes the other fields with the rules switched off.
  auto total = [this] {
    // Without the pause, writing the total would trigger its validation below and rewrite the unit
    // value just typed. Rounding would then shift the figures: 100 over 3 units is 33.3333 at four
    // decimals, and 3 times that is 99.9999.
    db::SuspendHandlers pausa(*mtb_, kValores);
    mtb_->field("vltotal").setCurrency(R::ValorTotal(mtb_->field("qtitem").asInteger(),
                                                     mtb_->field("vlunitario").asCurrency(),
                                                     mtb_->field("nudias").asInteger(), bodiaria_));
  };
  mtb_->onChange("qtitem", [total](db::Field&) { total(); }, kValores);
  mtb_->onChange("vlunitario", [total](db::Field&) { total(); }, kValores);
  // Days enter the total only when the unit value is a daily one; otherwise a change of days
  // leaves both values alone.
  mtb_->onChange("nudias", [this, total](db::Field&) {
    if (bodiaria_) total();
  }, kValores);
  // The opposite direction: a new total keeps quantity and days and derives the unit value from
  // them. The pause stops that write from recomputing the total being validated.
  mtb_->onValidate("vltotal", [this](db::Field& f) {
    db::SuspendHandlers pausa(*mtb_, kValores);
    mtb_->field("vlunitario").setCurrency(R::ValorUnitario(f.asCurrency(), mtb_->field("qtitem").asInteger(),
                                                           mtb_->field("nudias").asInteger(), bodiaria_));
  }, kValores);
  // Runs on every post, including those made by recalcularDias, so a row the controller refuses
  // also interrupts a recalculation.
  mtb_->beforePost = [this](db::Dataset& m) { R::ValidarLinha(linhaAtual(m), bovlunitariozerado_, bodiaria_); };

  using ui::view::registro::coluna;
  grade_ = new widgets::DataGrid(*mtb_, this);
  grade_->setObjectName("grd");
  grade_->setInteraction(&session().interaction());
  grade_->setFooterVisible(true);
  // dtinicio, qtsaldo and cdstitlocacao have no column but must stay in the dataset: the day
  // count, the focus rule and the controller's checks receive them from there.
  std::vector<widgets::Column> cols = {coluna("cditlocacao", "Código", true),
                                       coluna("cdequipamento", "Cód Equipamento", true),
                                       coluna("nmequipamento", "Equipamento", true),
                                       coluna("nuserie", "Nº Série", true),
                                       coluna("nupatrimonio", "Nº Patrimônio", true),
                                       coluna("nudias", "Nº dias"),
                                       coluna("qtitem", "Qtd"),
                                       coluna("vlunitario", "Vl Unitário"),
                                       coluna("vltotal", "Vl Total")};
  // These indices follow the order of the list above: 2 is the equipment name, 6 the quantity and
  // 8 the total. Inserting or moving a column means adjusting them.
  cols[2].width = 200;
  cols[3].width = 100;
  cols[4].width = 100;
  cols[6].footer = widgets::Summary::Sum;
  cols[8].footer = widgets::Summary::Sum;
  grade_->setColumns(std::move(cols));
  // A single unit out is returned whole: its quantity takes no focus.
  grade_->setFocusRule([](const db::Dataset& m, const std::string& campo) {
    // The test uses the units still out, not the quantity typed: with 3 out and the quantity
    // lowered to 1, the field can still be entered and raised again.
    return campo != "qtitem" || m.field("qtsaldo").asInteger() > 1;
  });
  l->addWidget(grade_, 1);
  l->addWidget(ui::view::Navegador(*grade_, this, "nav"));

  connect(edtdtentrega_, &QDateEdit::editingFinished, this, [this] {
    ui::view::acao(this, [this] {
      std::vector<TLinhaDevolucao> todas;
      db::DatasetPositionGuard guarda(*mtb_);
      // All rows are gathered and checked against the new date before any is changed, so a refused
      // date leaves their days and values as they were.
      for (mtb_->first(); !mtb_->eof(); mtb_->next()) todas.push_back(linhaAtual(*mtb_));
      try {
        R::ValidarDataEntrega(todas, paraData(edtdtentrega_->date()));
      } catch (...) {
        // Focus goes back to the date for correction, and the rethrow both skips recalcularDias
        // and lets the error reach the acao wrapper.
        edtdtentrega_->setFocus();
        throw;
      }
      recalcularDias();
    });
  });

  auto* botoes = new QDialogButtonBox(this);
  QPushButton* ok = botoes->addButton("&Ok", QDialogButtonBox::AcceptRole);
  ok->setObjectName("btnok");
  QPushButton* cancelar = botoes->addButton("&Cancelar", QDialogButtonBox::RejectRole);
  cancelar->setObjectName("btncancelar");
  connect(ok, &QPushButton::clicked, this, [this] { ui::view::acao(this, [this] { btnokClick(); }); });
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
  l->addWidget(botoes);
  resize(900, 420);
}

TfrmdlglocacaoDevolucao::~TfrmdlglocacaoDevolucao() = default;

void TfrmdlglocacaoDevolucao::recalcularDias() {
  db::DatasetPositionGuard guarda(*mtb_);
  for (mtb_->first(); !mtb_->eof(); mtb_->next()) {
    mtb_->edit();
    // Each row counts from its own start date to the common delivery date, replacing days typed by
    // hand. The write fires the nudias rule, so with a daily unit value the total follows before
    // the row is posted.
    mtb_->field("nudias").setInteger(
        R::NumeroDias(mtb_->field("dtinicio").asDate(), paraData(edtdtentrega_->date()), bodiamenos_));
    mtb_->post();
  }
}

void TfrmdlglocacaoDevolucao::btnokClick() {
  mtb_->checkBrowseMode();
  std::vector<TLinhaDevolucao> todas;
  {
    // The inner block ends the guard's life before the return is recorded, so the cursor is
    // handled only while the rows are being read.
    db::DatasetPositionGuard guarda(*mtb_);
    for (mtb_->first(); !mtb_->eof(); mtb_->next()) todas.push_back(linhaAtual(*mtb_));
  }
  TCabecalhoDevolucao cab;
  cab.dtentrega = paraData(edtdtentrega_->date());
  const QTime t = edthrentrega_->time();
  cab.hrentrega = core::Time::fromCivil(t.hour(), t.minute(), t.second());
  cab.dsobservacao = memdsobservacao_->toPlainText().toStdString();
  const std::string nf = edtNFDEVOLUCAO_->text().trimmed().toStdString();
  // An empty note number is stored as 0. The cast cannot overflow, because the edit's validator
  // admits digits only and at most nine of them, so the largest value is 999999999.
  cab.nfdevolucao = nf.empty() ? 0 : static_cast<std::int32_t>(core::parseInt64(nf));
  // Registrar is given devolucoes_ to fill and runs before accept(), so if it raises, the dialog
  // is not accepted and DialogoDevolucao hands nothing over.
  R::Registrar(cab, todas, bovlunitariozerado_, bodiaria_, *devolucoes_);
  accept();
}

bool TfrmdlglocacaoDevolucao::DialogoDevolucao(bool bodiaria, bool bovlunitariozerado, bool bodiamenos,
                                               TlocacaodevolucaoList& devolucoes,
                                               const std::vector<std::int32_t>& itens, QWidget* parent) {
  TfrmdlglocacaoDevolucao d(bodiaria, bovlunitariozerado, bodiamenos, itens, parent);
  if (ui::view::executarDialogo(d) != QDialog::Accepted) return false;
  // Cancelling returns before this point and leaves the caller's list untouched; acceptance
  // replaces its contents. The lines are copied into new records because the originals belong to
  // the local dialog and go away with it on return.
  devolucoes.Clear();
  for (const auto& x : d.devolucoes_->items) devolucoes.New()->CopiarObjeto(*x);
  return true;
}

}  // namespace orvane::services::view
