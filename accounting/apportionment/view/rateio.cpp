/*
 * Builds the apportionment dialog around a controller that supplies the caption, the value and the
 * query, which the grid shows and edits directly. RateioValor creates and prepares that
 * controller, then hands its ownership to the dialog. The OK, import and type buttons forward to
 * the controller through ui::view::acao, and OK accepts the dialog once Confirmar has returned.
 * Cancel rejects it without calling the controller.
 */
#include "accounting/apportionment/view/rateio.h"

#include "accounting/apportionment/view/grade.h"

#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/interaction.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/cellformat.h"
#include "platform/widgets/datagrid.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/frm.h"

namespace orvane::accounting::view {

namespace db = platform::db;
namespace widgets = platform::widgets;

namespace {

const char* const kFormatoValor = "R$,0.00;-R$,0.00";

// Dividing the raw value by 100 gives whole cents and drops any smaller part: raw 12345000 is
// 123450 cents, split into 1234 and 50. The sign comes from the cents, not from the whole part, so
// -50 cents still reads "-R$0,50".
QString valorTexto(core::Currency v) {
  // "R$1.234,50": thousands with a point, two decimals with a comma.
  const std::int64_t cents = v.raw() / 100;
  const std::int64_t abs = cents < 0 ? -cents : cents;
  std::string inteiro = std::to_string(abs / 100);
  // Points go in from the right, so an insertion does not shift the places still to come:
  // "1234567" gets one at 4, then at 1, giving "1.234.567". Three digits or fewer skip the loop.
  for (int i = static_cast<int>(inteiro.size()) - 3; i > 0; i -= 3) inteiro.insert(static_cast<std::size_t>(i), ".");
  std::string dec = std::to_string(abs % 100);
  // Five cents must read "05", or R$1,05 would show as R$1,5.
  if (dec.size() < 2) dec = "0" + dec;
  return QString::fromStdString(std::string(cents < 0 ? "-" : "") + "R$" + inteiro + "," + dec);
}

}  // namespace

Tfrmrateio::Tfrmrateio(std::unique_ptr<TControllerRateio> controlador, QWidget* parent)
    : QDialog(parent), ctl_(std::move(controlador)) {
  setObjectName("frmrateio");
  setWindowTitle("Rateio de Plano de Contas e Centro de Custo");
  auto* raiz = new QVBoxLayout(this);

  auto* caption = new QLabel(QString::fromStdString(ctl_->caption()), this);
  caption->setObjectName("lblcaption");
  raiz->addWidget(caption);
  auto* valor = new QLabel(valorTexto(ctl_->valor()), this);
  valor->setObjectName("lblvalor");
  QFont grande = valor->font();
  grande.setPointSize(grande.pointSize() * 2);
  grande.setBold(true);
  valor->setFont(grande);
  raiz->addWidget(valor);

  db::Query& q = ctl_->qry();
  grid_ = new widgets::DataGrid(q, this);
  grid_->setObjectName("grd");
  grid_->setInteraction(&persistence::session().interaction());
  grid_->setFooterVisible(true);
  // One setting governs the cost-centre pair, the other the employee pair and the hours; the
  // columns stay in the list either way.
  const bool centro = ctl_->mostrarCentroCusto(), funcionario = ctl_->mostrarFuncionario();
  std::vector<widgets::Column> cols = colunasGrade({{"nuplconta", "Plano de Contas", true, true},
                                                     {"nmplconta", "Nome Plano de Contas", true, false},
                                                     {"nucntcusto", "Centro de Custo ", centro, true},
                                                     {"nmcntcusto", "Nome Centro de Custo", centro, false},
                                                     {"cdfuncionario", "Cód Funcionario", funcionario, true},
                                                     {"nmfuncionario", "Funcionário", funcionario, false},
                                                     {"vlrateio", "Valor", true, true},
                                                     {"qthora", "Qtd  Hora", funcionario, true}});
  // The value column is found by field name, so its place in the list may change. This has to come
  // before setColumns, which receives the vector by move.
  for (widgets::Column& c : cols)
    if (c.field == "vlrateio") {
      c.mask = kFormatoValor;
      c.editor = widgets::Editor::Currency;
      c.footer = widgets::Summary::Sum;
    }
  grid_->setColumns(std::move(cols));
  raiz->addWidget(ui::view::Navegador(*grid_, this, "tbvNavigator"));
  raiz->addWidget(grid_, 1);
  // F11 in the grid: the search of the current column's code.
  connect(grid_, &widgets::DataGrid::searchRequested, this, [this] {
    ui::view::acao(this, [this] { buscarNaColuna(*grid_, ctl_->qry(), ctl_->parametro().cdnatureza); });
  });

  auto* botoes = new QHBoxLayout;
  auto botao = [&](const char* nome, const char* texto) {
    auto* b = new QPushButton(QString::fromUtf8(texto), this);
    b->setObjectName(nome);
    // Qt makes push buttons in a dialog auto-default, so Enter would press the focused one; with
    // that off, Enter is left to OK.
    b->setAutoDefault(false);
    botoes->addWidget(b);
    return b;
  };
  QPushButton* importar = botao("btnimportarcsv", "&Importar CSV");
  QPushButton* tipo = botao("btntprateio", "&Adicionar Tipo");
  botoes->addStretch();
  QPushButton* ok = botao("btnok", "&OK");
  ok->setDefault(true);
  QPushButton* cancelar = botao("btncancelar", "&Cancelar");
  raiz->addLayout(botoes);
  connect(ok, &QPushButton::clicked, this, [this] { btnokClick(); });
  connect(cancelar, &QPushButton::clicked, this, [this] { reject(); });
  connect(importar, &QPushButton::clicked, this, [this] { btnimportarcsvClick(); });
  connect(tipo, &QPushButton::clicked, this, [this] { btntprateioClick(); });
  resize(900, 480);
}

Tfrmrateio::~Tfrmrateio() = default;

void Tfrmrateio::btnokClick() {
  // Set after Confirmar returns, so a confirmation that fails inside acao leaves the dialog open
  // with its rows.
  bool feito = false;
  ui::view::acao(this, [&] {
    ctl_->Confirmar();
    feito = true;
  });
  if (feito) accept();
}

void Tfrmrateio::btnimportarcsvClick() {
  ui::view::acao(this, [this] { ctl_->ImportarCSV(); });
}

void Tfrmrateio::btntprateioClick() {
  ui::view::acao(this, [this] { ctl_->AdicionarTipo(); });
}

bool Tfrmrateio::RateioValor(const TrateioParametro& avalue, QWidget* parent) {
  auto ctl = std::make_unique<TControllerRateio>(persistence::session().confire(), avalue);
  // Must run before the dialog is built, because the constructor reads the caption, value and
  // query from the controller. An exception here leaves before any window exists.
  ctl->Preparar();
  Tfrmrateio dlg(std::move(ctl), parent);
  return ui::view::executarDialogo(dlg) == QDialog::Accepted;
}

}  // namespace orvane::accounting::view
