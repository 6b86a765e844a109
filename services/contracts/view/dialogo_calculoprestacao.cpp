/*
 * Runs a calculator dialog over a one-row dataset and recomputes the results whenever an input
 * changes. The constructor defines the fields of prm_, sets the defaults, lays the editors out in
 * four groups and only then hooks the inputs. From there each change of an input runs calcular(),
 * which copies the inputs into calculo_, calls processar() and writes the results back to prm_ for
 * the disabled editors to show. Executar() ignores the dialog's answer, so OK and Cancelar both
 * just close it.
 */
#include "services/contracts/view/dialogo_calculoprestacao.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/errors.h"
#include "persistence/sessioncontext.h"
#include "platform/db/dataset.h"
#include "platform/db/fielddef.h"
#include "platform/widgets/editors.h"
#include "services/contracts/model/contrato.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/form_registro.h"

namespace orvane::services::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using persistence::session;
using namespace ui::view::registro;

namespace {
// The inputs whose exit recomputes; the issue date is read at the next recomputation.
const char* const kEntradas[] = {"prjuros",       "vlentrada",       "vlmetroquadrado", "qttamanholote",
                                 "vlparcelaperiodica", "cdperiodicidade", "qtparcelas"};
// Amounts and the share of the intermediate instalments show as money
// ("1.234,50"); rate and plot size with up to four decimals; null for the
// counts and the due dates, shown as they are.
const char* mascara(const std::string& campo) {
  // The two exact names come first, then the prefix: a field starting with "vl" counts as an
  // amount, so vlimovel gets two decimals, while a plot size of 0.125 keeps its third. A new
  // amount field needs that prefix to get a mask.
  if (campo == "prjuros" || campo == "qttamanholote") return "#,##0.00##";
  if (campo.rfind("vl", 0) == 0 || campo == "prperiodicidade") return "#,##0.00";
  return nullptr;
}
}  // namespace

TfrmdlgCalculoPrestacao::TfrmdlgCalculoPrestacao(QWidget* parent)
    : QDialog(parent), prm_(std::make_unique<db::Dataset>()), calculo_(std::make_unique<TCalculoPrestacao>()) {
  setObjectName("frmdlgCalculoPrestacao");
  setWindowTitle(QString::fromUtf8("Cálculo de Prestação"));
  prm_->defineFields({db::FieldDef::of("prjuros", db::FieldType::Double), db::FieldDef::numeric("vlentrada", 4),
                      db::FieldDef::of("dtemissao", db::FieldType::Date), db::FieldDef::numeric("vlmetroquadrado", 4),
                      db::FieldDef::of("qttamanholote", db::FieldType::Double), db::FieldDef::numeric("vlimovel", 4),
                      db::FieldDef::numeric("vlparcelaperiodica", 4),
                      db::FieldDef::of("cdperiodicidade", db::FieldType::Integer),
                      db::FieldDef::of("prperiodicidade", db::FieldType::Double),
                      db::FieldDef::numeric("vlperiodicidade", 4), db::FieldDef::text("dtprimeiraperiodica", 10),
                      db::FieldDef::of("qtparcelaperiodica", db::FieldType::Integer),
                      db::FieldDef::of("qtparcelas", db::FieldType::Integer),
                      db::FieldDef::numeric("vlparcelamensal", 4), db::FieldDef::numeric("vlfinanciamento", 4),
                      db::FieldDef::text("dtprimeiramensal", 10)});
  prm_->open();
  prm_->append();
  // The defaults go in before any change handler is attached, so opening the dialog computes
  // nothing and the results stay empty until the first input changes.
  prm_->field("dtemissao").setDate(core::Date(session().serverTimestamp()));
  prm_->field("qtparcelas").setInteger(1);
  // An empty count passes this check and calcular() reads it as 0; a typed 0 or 256 is refused, 1
  // and 255 are accepted.
  prm_->onValidate("qtparcelas", [](db::Field& f) {
    if (!f.isNull() && (f.asInt64() < 1 || f.asInt64() > 255))
      throw core::ValidationError("Nº Parcelas deve estar entre 1 e 255.", "qtparcelas");
  });

  auto* l = new QVBoxLayout(this);
  struct Item {
    const char* rotulo;
    const char* campo;
    bool resultado;
  };
  // Builds one group with three label and editor pairs to a row: item i goes to row i / 3, with
  // its label in column (i % 3) * 2. The fifth item (i = 4) lands in row 1, columns 2 and 3.
  auto montar = [&](const char* titulo, const char* nome, std::initializer_list<Item> itens) {
    auto* g = new QGroupBox(QString::fromUtf8(titulo), this);
    g->setObjectName(nome);
    auto* grade = new QGridLayout(g);
    int i = 0;
    for (const Item& it : itens) {
      QWidget* w = nullptr;
      const std::string campo = it.campo;
      // The order of the tests picks the editor: date and lookup by field name, then a number
      // editor where mascara() gives a mask, else a plain one. The first due dates are text fields
      // and end in the last branch.
      if (campo == "dtemissao") w = dataEdit(*prm_, it.campo, this);
      else if (campo == "cdperiodicidade") w = lookup(*prm_, it.campo, "periodicidade", this, {}, "cbxcdperiodicidade");
      else if (const char* m = mascara(campo)) {
        auto* n = new widgets::DbNumberEdit(*prm_, campo, this);
        n->setMask(m);
        w = n;
      } else
        w = ui::view::registro::campo(*prm_, it.campo, this, false);
      // The lookup keeps the object name given at its creation; the others get "edt" plus the
      // field, such as edtprjuros.
      if (campo != "cdperiodicidade") w->setObjectName(QString::fromStdString("edt" + campo));
      if (it.resultado) w->setEnabled(false);
      widgets::installFocusColors(w);
      auto* r = new QLabel(QString::fromUtf8(it.rotulo), g);
      r->setBuddy(w);
      w->setParent(g);
      grade->addWidget(r, i / 3, (i % 3) * 2);
      grade->addWidget(w, i / 3, (i % 3) * 2 + 1);
      ++i;
    }
    l->addWidget(g);
  };
  montar("Condições", "gbxcondicoes", {{"% Juros", "prjuros", false}, {"Valor Entrada", "vlentrada", false},
                                       {"Emissão", "dtemissao", false}});
  montar("Lote", "gbxlote", {{"Valor M2", "vlmetroquadrado", false}, {"Tamanho", "qttamanholote", false},
                             {"Valor Imóvel", "vlimovel", true}});
  montar("Intermediária", "gbxintermediaria",
         {{"Valor Parcela", "vlparcelaperiodica", false}, {"Periodicidade", "cdperiodicidade", false},
          {"%", "prperiodicidade", true}, {"Valor Intermediária", "vlperiodicidade", true},
          {"1º Parcela", "dtprimeiraperiodica", true}, {"Qtd", "qtparcelaperiodica", true}});
  montar("Financiamento", "gbxfinanciamento",
         {{"Nº Parcelas", "qtparcelas", false}, {"Parcela Mensal", "vlparcelamensal", true},
          {"Valor Financiamento", "vlfinanciamento", true}, {"1º Parcela", "dtprimeiramensal", true}});
  // Hook inputs only: calcular() writes the result fields of this same row, and a handler on one
  // of those would call it again from within itself.
  for (const char* c : kEntradas)
    prm_->onChange(c, [this](db::Field&) { ui::view::acao(this, [this] { calcular(); }); });

  auto* botoes = new QDialogButtonBox(this);
  QPushButton* ok = botoes->addButton("OK", QDialogButtonBox::AcceptRole);
  ok->setObjectName("btnok");
  ok->setDefault(true);
  QPushButton* cancelar = botoes->addButton("Cancelar", QDialogButtonBox::RejectRole);
  cancelar->setObjectName("btncancelar");
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
  l->addWidget(botoes);
  ui::view::registro::enterComoTab(this);
}

// Defined here because the header only declares the types held by unique_ptr, and deleting them
// needs the full types.
TfrmdlgCalculoPrestacao::~TfrmdlgCalculoPrestacao() = default;

// Works on a partly filled form: a missing rate, plot size, periodicity or count enters the
// calculation as 0. The inputs must all be copied before processar(), as the results are read from
// the same object right after it.
void TfrmdlgCalculoPrestacao::calcular() {
  db::Dataset& p = *prm_;
  TCalculoPrestacao& c = *calculo_;
  c.prjuros = p.field("prjuros").isNull() ? 0 : p.field("prjuros").asDouble();
  c.vlentrada = p.field("vlentrada").asCurrency();
  c.vlmetroquadrado = p.field("vlmetroquadrado").asCurrency();
  c.qttamanholote = p.field("qttamanholote").isNull() ? 0 : p.field("qttamanholote").asDouble();
  c.vlparcelaperiodica = p.field("vlparcelaperiodica").asCurrency();
  c.cdperiodicidade = p.field("cdperiodicidade").isNull() ? 0 : p.field("cdperiodicidade").asInteger();
  c.qtparcelas = p.field("qtparcelas").isNull() ? 0 : p.field("qtparcelas").asInteger();
  c.dtemissao = p.field("dtemissao").asDate();
  c.processar();
  // An empty date becomes an empty text, so its field shows blank; 5 March 2024 becomes
  // "05/03/2024", the ten characters the due date fields are defined for.
  auto data = [](core::Date d) {
    if (d.isEmpty()) return std::string();
    const auto x = d.civil();
    char b[16];
    std::snprintf(b, sizeof b, "%02d/%02d/%04d", x.day, x.month, x.year);
    return std::string(b);
  };
  p.field("vlimovel").setCurrency(c.vlimovel);
  p.field("vlperiodicidade").setCurrency(c.vlperiodicidade);
  p.field("prperiodicidade").setDouble(c.prperiodicidade);
  p.field("vlfinanciamento").setCurrency(c.vlfinanciamento);
  p.field("vlparcelamensal").setCurrency(c.vlparcelamensal);
  p.field("dtprimeiraperiodica").setString(data(c.dtprimeiraperiodica));
  p.field("dtprimeiramensal").setString(data(c.dtprimeiramensal));
  p.field("qtparcelaperiodica").setInteger(c.qtparcelaperiodica);
}

// The dialog lives only for this call, so each opening starts from a new row with the defaults.
void TfrmdlgCalculoPrestacao::Executar(QWidget* parent) {
  TfrmdlgCalculoPrestacao d(parent);
  ui::view::executarDialogo(d);
}

}  // namespace orvane::services::view
