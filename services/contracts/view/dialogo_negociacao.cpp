/*
 * Takes the terms of a negotiation, previews its instalments and stores them. The inputs sit in
 * prm_ and two spin boxes, the computed negotiation in negociacao_ and the rows shown in mtb_.
 * btngerarClick() checks the inputs, fills negociacao_, has it compute the instalments and copies
 * them to mtb_; btnokClick() saves negociacao_ only while mtb_ has rows. A change to one of the
 * watched inputs empties mtb_, so Gerar has to run again before OK.
 */
#include "services/contracts/view/dialogo_negociacao.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"
#include "platform/db/dataset.h"
#include "platform/db/fielddef.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "services/contracts/orm/contrato.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/form_registro.h"
#include "ui/record/view/frm.h"

namespace orvane::services::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using persistence::session;
using namespace ui::view::registro;

TfrmdlgGerarNegociacaoContrato::TfrmdlgGerarNegociacaoContrato(std::int32_t cdcontrato, QWidget* parent)
    : QDialog(parent),
      cdcontrato_(cdcontrato),
      negociacao_(std::make_unique<TItContratoNegociacao>()),
      prm_(std::make_unique<db::Dataset>()),
      mtb_(std::make_unique<db::Dataset>()) {
  setObjectName("frmdlgGerarNegociacaoContrato");
  setWindowTitle("Gerar Parcelamento de Contrato");
  prm_->defineFields({db::FieldDef::of("cdtpcorrecao", db::FieldType::Integer),
                      db::FieldDef::text("nmitcontratonegociacao", 100), db::FieldDef::numeric("vlsaldo", 2),
                      db::FieldDef::of("dtemissao", db::FieldType::Date),
                      db::FieldDef::of("cdperiodicidade", db::FieldType::Integer),
                      db::FieldDef::of("prjuro", db::FieldType::Double), db::FieldDef::numeric("vlintermediaria", 2),
                      db::FieldDef::numeric("vlparcela", 2)});
  prm_->open();
  prm_->append();
  prm_->field("vlsaldo").setCurrency(core::Currency());
  prm_->field("dtemissao").setDate(core::Date(session().serverTimestamp()));

  auto* l = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  // Puts the label at coluna and its editor at coluna + 1, so callers pass 0 or 2 and the stretch
  // set further down goes to the editor columns 1 and 3.
  auto par = [&](const char* rotulo, QWidget* w, int linha, int coluna) {
    auto* r = new QLabel(QString::fromUtf8(rotulo), this);
    r->setBuddy(w);
    g->addWidget(r, linha, coluna);
    g->addWidget(w, linha, coluna + 1);
    widgets::installFocusColors(w);
  };
  par("Tipo Correção", lookup(*prm_, "cdtpcorrecao", "tpcorrecao", this, {}, "cbxcdtpcorrecao"), 0, 0);
  QWidget* nome = campo(*prm_, "nmitcontratonegociacao", this, true);
  nome->setObjectName("edtnmnegociacao");
  par("Negociação", nome, 0, 2);
  edtnuparcela_ = new QSpinBox(this);
  edtnuparcela_->setObjectName("edtnuparcela");
  // The box allows 1 and starts there, but btngerarClick() refuses it, so the user has to choose a
  // count of at least 2.
  edtnuparcela_->setRange(1, 999);
  edtnuparcela_->setValue(1);
  par("Nº Parcelas", edtnuparcela_, 1, 0);
  // Amounts as money ("1.234,50"), the rate with up to four decimals; typed as plain numbers.
  auto numero = [this](const char* nome, const char* mascara) {
    auto* e = new widgets::DbNumberEdit(*prm_, nome, this);
    e->setMask(mascara);
    return e;
  };
  QWidget* saldo = numero("vlsaldo", "#,##0.00");
  saldo->setObjectName("edtvlsaldo");
  par("Saldo", saldo, 1, 2);
  edtdiavencimento_ = new QSpinBox(this);
  edtdiavencimento_->setObjectName("edtdiavencimento");
  edtdiavencimento_->setRange(1, 31);
  edtdiavencimento_->setValue(1);
  par("Dia Vencimento ", edtdiavencimento_, 2, 0);
  QWidget* emissao = dataEdit(*prm_, "dtemissao", this);
  emissao->setObjectName("edtdtemissao");
  par("Emissão", emissao, 2, 2);
  par("Intermediária", lookup(*prm_, "cdperiodicidade", "periodicidade", this, {}, "cbxcdperiodicidade"), 3, 0);
  QWidget* juro = numero("prjuro", "#,##0.00##");
  juro->setObjectName("edtprjuro");
  par("% Juros", juro, 3, 2);
  QWidget* valor = numero("vlintermediaria", "#,##0.00");
  valor->setObjectName("edtvlintermediaria");
  par("Valor", valor, 4, 0);
  g->setColumnStretch(1, 1);
  g->setColumnStretch(3, 1);
  l->addLayout(g);

  // The order of these fields matters: btngerarClick() appends its values by position. nuparcela
  // is text here, which is why the number is converted there.
  mtb_->defineFields({db::FieldDef::text("nuparcela", 100), db::FieldDef::of("dtvencimento", db::FieldType::Date),
                      db::FieldDef::numeric("vlduplicata", 4), db::FieldDef::numeric("vlsaldo", 4),
                      db::FieldDef::numeric("vljuro", 4), db::FieldDef::numeric("vljuroadicional", 4),
                      db::FieldDef::numeric("vlsaldodevedorcorrigido", 4), db::FieldDef::numeric("vlamortizacao", 4),
                      db::FieldDef::numeric("vlsaldodevedor", 4)});
  mtb_->open();
  // The preview is the negotiation "OK" stores: a change of what it was
  // computed from takes it away, so that "OK" asks for "Gerar" again rather
  // than storing instalments of other values than those shown.
  for (const char* c : {"cdtpcorrecao", "vlsaldo", "dtemissao", "cdperiodicidade", "prjuro"})
    prm_->onChange(c, [this](db::Field&) { mtb_->emptyDataset(); });
  // The spin boxes are not bound to prm_, so they need their own hook: with 12 instalments shown,
  // a change to 10 empties the preview.
  for (QSpinBox* s : {edtnuparcela_, edtdiavencimento_})
    connect(s, &QSpinBox::valueChanged, this, [this] { mtb_->emptyDataset(); });
  grade_ = new widgets::DataGrid(*mtb_, this);
  grade_->setObjectName("grd");
  grade_->setInteraction(&session().interaction());
  std::vector<widgets::Column> cols = {coluna("nuparcela", "Parcela", true),
                                       coluna("dtvencimento", "Vencimento", true),
                                       coluna("vlduplicata", "Valor", true),
                                       coluna("vlsaldo", "Saldo", true),
                                       coluna("vljuro", "Juros", true),
                                       coluna("vljuroadicional", "Juros Adicional", true),
                                       coluna("vlsaldodevedorcorrigido", "Saldo Corrigido", true),
                                       coluna("vlamortizacao", "Amortização", true),
                                       coluna("vlsaldodevedor", "Saldo Devedor", true)};
  cols[0].width = 60;
  cols[1].width = 90;
  for (std::size_t i = 2; i < cols.size(); ++i) cols[i].width = 110;
  // Totals go only to what each instalment adds: value, interest, additional interest and
  // amortisation. Columns 3, 6 and 8 are balances, and summing them would count the same debt once
  // per row. The indexes follow the order of cols above, so inserting or moving a column means
  // changing them too.
  for (int i : {2, 4, 5, 7}) {
    cols[static_cast<std::size_t>(i)].footer = widgets::Summary::Sum;
    cols[static_cast<std::size_t>(i)].mask = "R$ ,0.00;-R$ ,0.00";
  }
  grade_->setColumns(std::move(cols));
  grade_->setFooterVisible(true);
  l->addWidget(grade_, 1);
  l->addWidget(ui::view::Navegador(*grade_, this, "nav"));

  auto* botoes = new QDialogButtonBox(this);
  btngerar_ = botoes->addButton("Gerar", QDialogButtonBox::ActionRole);
  btngerar_->setObjectName("btngerar");
  QPushButton* ok = botoes->addButton("OK", QDialogButtonBox::AcceptRole);
  ok->setAutoDefault(false);
  btngerar_->setAutoDefault(false);
  ok->setObjectName("btnok");
  QPushButton* cancelar = botoes->addButton("Cancelar", QDialogButtonBox::RejectRole);
  cancelar->setObjectName("btncancelar");
  connect(btngerar_, &QPushButton::clicked, this, [this] { ui::view::acao(this, [this] { btngerarClick(); }); });
  // OK is not wired to accept(): btnokClick() closes the dialog itself once the save is done.
  connect(ok, &QPushButton::clicked, this, [this] { ui::view::acao(this, [this] { btnokClick(); }); });
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
  l->addWidget(botoes);
  enterComoTab(this);
  resize(980, 520);
}

// The types held by unique_ptr are complete here, which the header's forward declarations do not
// provide.
TfrmdlgGerarNegociacaoContrato::~TfrmdlgGerarNegociacaoContrato() = default;

// Finds the control by object name, so the names passed in must match those set in the
// constructor; without a match the focus stays where it is and the error is still thrown. Callers
// count on this never returning and read the fields right after a check.
void TfrmdlgGerarNegociacaoContrato::recusar(const char* controle, const std::string& mensagem) {
  if (QWidget* w = findChild<QWidget*>(controle)) w->setFocus();
  throw core::ValidationError(mensagem);
}

// The checks stop at the first failure, before negociacao_ is touched. A balance or rate of 0 is
// refused, and so is a lookup left empty or on code 0.
void TfrmdlgGerarNegociacaoContrato::btngerarClick() {
  prm_->checkBrowseMode();
  db::Dataset& p = *prm_;
  if (p.field("cdtpcorrecao").isNull() || p.field("cdtpcorrecao").asInt64() == 0)
    recusar("cbxcdtpcorrecao", "Tipo de Correção é um campo obrigatório.");
  if (core::trimBlanks(p.field("nmitcontratonegociacao").asString()).empty())
    recusar("edtnmnegociacao", "Negociação é um campo obrigatório.");
  if (p.field("vlsaldo").asCurrency() <= core::Currency())
    recusar("edtvlsaldo", "Valor do Saldo deve ser maior do que zero.");
  if (edtnuparcela_->value() <= 1) recusar("edtnuparcela", "Número de Parcelas deve ser maior do que 1.");
  if (p.field("prjuro").isNull() || p.field("prjuro").asDouble() <= 0)
    recusar("edtprjuro", "% de Juros deve ser maior do que zero.");
  if (p.field("cdperiodicidade").isNull() || p.field("cdperiodicidade").asInt64() == 0)
    recusar("cbxcdperiodicidade", "Intermediária é um campo obrigatório.");

  TItContratoNegociacao& n = *negociacao_;
  // The code is drawn at the first Gerar and kept, so running it again with other terms recomputes
  // the same negotiation instead of using up another code.
  if (n.cditcontratonegociacao == 0) n.cditcontratonegociacao = persistence::TGerar::GerarCodigo("itcontratonegociacao");
  n.cdtpcorrecao = p.field("cdtpcorrecao").asInteger();
  n.vlsaldo = p.field("vlsaldo").asCurrency();
  n.cdcontrato = cdcontrato_;
  n.dtemissao = p.field("dtemissao").asDate();
  n.cdperiodicidade = p.field("cdperiodicidade").asInteger();
  n.nudia = edtdiavencimento_->value();
  n.prjuro = p.field("prjuro").asDouble();
  n.nmitcontratonegociacao = core::trimBlanks(p.field("nmitcontratonegociacao").asString());
  n.nuparcelas = edtnuparcela_->value();
  n.boativo = "S";
  // negociacao_ is reused by each click, so the instalments of the previous run are dropped first.
  // The terms above must be set by now, as gerar_parcelas() takes no arguments and works from the
  // object.
  n.ItContratoParcela.Clear();
  n.gerar_parcelas();

  grade_->setEnabled(false);
  // Without this, a second Gerar with nothing changed would show 12 instalments as 24 rows.
  mtb_->emptyDataset();
  // Values follow the field order of mtb_, where some names differ: dtparcela fills dtvencimento,
  // vlparcela fills vlduplicata and vlsaldocorrigido fills vlsaldodevedorcorrigido.
  for (const auto& x : n.ItContratoParcela)
    mtb_->appendValues({std::to_string(x->nuparcela), x->dtparcela, x->vlparcela, x->vlsaldo, x->vljuros,
                        x->vljurosadicional, x->vlsaldocorrigido, x->vlamortizacao, x->vlsaldodevedor});
  mtb_->first();
  grade_->setEnabled(true);
}

void TfrmdlgGerarNegociacaoContrato::btnokClick() {
  prm_->checkBrowseMode();
  if (core::trimBlanks(prm_->field("nmitcontratonegociacao").asString()).empty())
    recusar("edtnmnegociacao", "Negociação é um campo obrigatório.");
  // Rows in mtb_ are the sign that negociacao_ holds the instalments on display.
  if (mtb_->isEmpty()) recusar("btngerar", "Gere as parcelas antes de continuar.");
  // The name can change without emptying the preview, so it is checked and copied again here; the
  // other terms are saved as the last Gerar set them.
  negociacao_->nmitcontratonegociacao = core::trimBlanks(prm_->field("nmitcontratonegociacao").asString());
  negociacao_->Salvar();
  accept();
}

// Accepted comes only from btnokClick(), after Salvar() has returned; Cancelar or closing the
// window gives false.
bool TfrmdlgGerarNegociacaoContrato::GerarNegociacaoContrato(std::int32_t cdcontrato, QWidget* parent) {
  TfrmdlgGerarNegociacaoContrato d(cdcontrato, parent);
  return ui::view::executarDialogo(d) == QDialog::Accepted;
}

}  // namespace orvane::services::view
