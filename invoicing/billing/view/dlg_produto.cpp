/*
 * Offers the customers of another billing run as candidates for orders in the current one. The
 * origin run and origin product feed btnExibirClick, which fills an in-memory dataset that the
 * grid shows and edits; Gravar reads the same dataset back and hands its rows to
 * TFaturamentoGerarProduto::Gerar with the destination product. The codes are not kept in members:
 * they are read from the edits at the moment of each step, so the text standing there then is what
 * counts. GerarProduto wraps the dialog in one call and answers whether it was accepted.
 */
#include "invoicing/billing/view/dlg_produto.h"

#include <functional>

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "core/errors.h"
#include "core/interaction.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "invoicing/billing/model/faturamento_processo.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/form_registro.h"
#include "ui/record/view/frm.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/search/view/localizar_produto.h"

namespace orvane::services::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using persistence::session;
using persistence::XRegistro;

namespace {
// Text that is no number converts to 0, so an empty edit and a mistyped one look the same to
// whoever uses the result.
std::int64_t codigo(const QLineEdit* e) { return e->text().trimmed().toLongLong(); }

// F11 pressed in the watched edit runs `fazer`.
class TeclaF11 : public QObject {
 public:
  TeclaF11(QObject* parent, std::function<void()> fazer) : QObject(parent), fazer_(std::move(fazer)) {}
  // Returning true consumes the key press, so the edit does not handle F11 itself; other events
  // and keys go on to the base filter.
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_F11)
      return QObject::eventFilter(watched, e);
    fazer_();
    return true;
  }

 private:
  std::function<void()> fazer_;
};
}  // namespace

Tfrmdlgfaturamentoproduto::Tfrmdlgfaturamentoproduto(std::int32_t cdfaturamento, QWidget* parent)
    : QDialog(parent), cdfaturamento_(cdfaturamento), mtb_(std::make_unique<db::Dataset>()) {
  setObjectName("frmdlgfaturamentoproduto");
  setWindowTitle("Gerar Produto");
  resize(720, 480);
  // The order of the fields matters: btnExibirClick appends its values by position, as customer,
  // name, quantity and price.
  mtb_->defineFields({db::FieldDef::of("cdcliente", db::FieldType::BigInt), db::FieldDef::text("rzsocial", 100),
                      db::FieldDef::of("qtitem", db::FieldType::Double), db::FieldDef::numeric("vlunitario", 4)});
  mtb_->open();

  auto* raiz = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  // Builds one labelled edit on a grid row. A null nm means the row has no name label, which
  // leaves column 2 of the third row free for the Exibir button.
  auto campo = [&](int linha, const char* rotulo, const char* nome, QLabel** nm) {
    auto* e = new QLineEdit(this);
    e->setObjectName(nome);
    e->setMaximumWidth(120);
    auto* l = new QLabel(QString::fromUtf8(rotulo), this);
    l->setBuddy(e);
    g->addWidget(l, linha, 0);
    g->addWidget(e, linha, 1);
    if (nm) {
      *nm = new QLabel(this);
      g->addWidget(*nm, linha, 2);
    }
    widgets::installFocusColors(e);
    return e;
  };
  origem_ = campo(0, "Produto Origem", "edtprodutoorigem", &nmorigem_);
  destino_ = campo(1, "Produto Destino", "edtprodutodestino", &nmdestino_);
  faturamento_ = campo(2, "Faturamento", "edtfaturamento", nullptr);
  auto* exibir = new QPushButton("Exibir", this);
  exibir->setObjectName("btnexibir");
  g->addWidget(exibir, 2, 2, Qt::AlignLeft);
  g->setColumnStretch(2, 1);
  raiz->addLayout(g);
  // F11 on a product edit opens the product search.
  for (auto [e, nm] : {std::pair{origem_, nmorigem_}, std::pair{destino_, nmdestino_}}) {
    // The shortcut is limited to the focused edit because both product edits register F11 in the
    // same window; with a window-wide scope the key would be ambiguous and neither search would
    // open.
    auto* atalho = new QShortcut(QKeySequence(Qt::Key_F11), e, nullptr, nullptr, Qt::WidgetShortcut);
    // The init-captures e = e and nm = nm copy the structured bindings into the lambda, since
    // C++17 does not allow capturing such names directly.
    connect(atalho, &QShortcut::activated, this, [this, e = e, nm = nm] {
      ui::view::acao(this, [this, e, nm] {
        const std::int64_t cd = ui::view::LocalizarProduto();
        if (cd == 0) return;
        e->setText(QString::number(cd));
        // setText does not emit editingFinished, so the name label has to be filled by this
        // explicit call.
        validarProduto(e, nm);
      });
    });
    connect(e, &QLineEdit::editingFinished, this, [this, e = e, nm = nm] {
      ui::view::acao(this, [this, e, nm] { validarProduto(e, nm); });
    });
  }
  // F11 on the run's edit opens the billing-run search.
  faturamento_->installEventFilter(new TeclaF11(faturamento_, [this] {
    ui::view::acao(this, [this] {
      const std::int64_t cd = ui::PesquisarTabela("faturamento");
      if (cd != 0) faturamento_->setText(QString::number(cd));
    });
  }));
  connect(faturamento_, &QLineEdit::editingFinished, this, [this] {
    ui::view::acao(this, [this] {
      const std::int64_t cd = codigo(faturamento_);
      // An empty edit can be left without a message; the table is consulted for typed text alone.
      if (faturamento_->text().trimmed().isEmpty()) return;
      if (!XRegistro::CodigoExiste("faturamento", cd)) {
        // The focus is returned before the throw, since no line after it would run.
        faturamento_->setFocus();
        throw core::ValidationError("Código " + faturamento_->text().trimmed().toStdString() +
                                    " inexistente na tabela Faturamento");
      }
    });
  });
  connect(exibir, &QPushButton::clicked, this, [this] { ui::view::acao(this, [this] { btnExibirClick(); }); });

  using ui::view::registro::coluna;
  auto* grade = new widgets::DataGrid(*mtb_, this);
  grade->setObjectName("grd");
  grade->setInteraction(&session().interaction());
  std::vector<widgets::Column> cols = {coluna("cdcliente", "Cliente", true), coluna("rzsocial", "Nome Fantasia", true),
                                       coluna("qtitem", "Quantidade"), coluna("vlunitario", "Valor")};
  cols[0].footer = widgets::Summary::Count;
  cols[1].width = 300;
  cols[3].mask = "R$ ,0.00;-R$ ,0.00";
  cols[3].footer = widgets::Summary::Sum;
  grade->setColumns(std::move(cols));
  grade->setFooterVisible(true);
  raiz->addWidget(grade, 1);
  raiz->addWidget(ui::view::Navegador(*grade, this, "nav"));

  auto* rodape = new QHBoxLayout;
  rodape->addStretch(1);
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("btnok");
  ok->setDefault(true);
  auto* cancelar = new QPushButton("Cancel", this);
  cancelar->setObjectName("btncancelar");
  rodape->addWidget(ok);
  rodape->addWidget(cancelar);
  raiz->addLayout(rodape);
  connect(ok, &QPushButton::clicked, this, [this] {
    ui::view::acao(this, [this] {
      // When Gravar gives false the dialog stays open with its rows, and the person can display
      // others or cancel.
      if (Gravar()) accept();
    });
  });
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

Tfrmdlgfaturamentoproduto::~Tfrmdlgfaturamentoproduto() = default;

// Checks one product edit and shows the product's name beside it. Empty text clears the label and
// passes; a code missing from the table throws with the text as typed, so "12a", which converts to
// 0, is still quoted as "12a" in the message.
void Tfrmdlgfaturamentoproduto::validarProduto(QLineEdit* e, QLabel* nome) {
  const QString texto = e->text().trimmed();
  if (texto.isEmpty()) {
    nome->clear();
    return;
  }
  const std::int64_t cd = texto.toLongLong();
  if (!XRegistro::CodigoExiste("produto", cd)) {
    e->setFocus();
    throw core::ValidationError("Código " + texto.toStdString() + " inexistente na tabela Produto");
  }
  nome->setText(QString::fromStdString(XRegistro::CodeToName("produto", cd)));
}

void Tfrmdlgfaturamentoproduto::btnExibirClick() {
  // The dataset is reopened before reading because the loop below just appends: a second click
  // must start from an empty list, not add to the first one.
  mtb_->close();
  mtb_->open();
  const std::unique_ptr<core::Progress> progresso =
      persistence::session().interaction().startProgress("Lendo registros...", 1);
  // The run comes first and the product second; both are plain integers, so swapping them would
  // still compile.
  const std::vector<TFaturamentoGerarProduto::Linha> linhas = TFaturamentoGerarProduto::Exibir(
      static_cast<std::int32_t>(codigo(faturamento_)), static_cast<std::int32_t>(codigo(origem_)));
  progresso->setMax(0, static_cast<double>(linhas.size()));
  for (const TFaturamentoGerarProduto::Linha& l : linhas) {
    progresso->step(0, "Cliente " + std::to_string(l.cdcliente));
    mtb_->appendValues({l.cdcliente, l.rzsocial, l.qtitem, l.vlunitario});
  }
  // Appending leaves the cursor on the last row; the grid should start at the top.
  mtb_->first();
}

bool Tfrmdlgfaturamentoproduto::Gravar() {
  // A row still being typed is posted first, otherwise the last price changed would be missing
  // from what is read below.
  if (mtb_->editing()) mtb_->post();
  std::vector<TFaturamentoGerarProduto::Linha> linhas;
  for (mtb_->first(); !mtb_->eof(); mtb_->next())
    linhas.push_back({mtb_->field("cdcliente").asInt64(), mtb_->field("rzsocial").asString(),
                      mtb_->field("qtitem").asDouble(), mtb_->field("vlunitario").asCurrency()});
  // The loop ended past the last row, so the cursor goes back to a real one in case the dialog
  // stays open.
  mtb_->first();
  // The run written to is the one given to the constructor; the Faturamento edit names the run the
  // customers were read from.
  return TFaturamentoGerarProduto::Gerar(cdfaturamento_, static_cast<std::int32_t>(codigo(destino_)), linhas);
}

// The orders are already written when executarDialogo returns, since the OK button calls Gravar
// before it accepts the dialog.
bool GerarProduto(std::int32_t cdfaturamento, QWidget* parent) {
  Tfrmdlgfaturamentoproduto d(cdfaturamento, parent);
  return ui::view::executarDialogo(d) == QDialog::Accepted;
}

}  // namespace orvane::services::view
