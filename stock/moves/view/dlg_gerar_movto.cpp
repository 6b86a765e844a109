/*
 * Shows the controller's lines in an in-memory dataset behind a grid and writes the user's changes
 * back to the controller when the date changes or OK is pressed. The controller is shared by
 * reference and holds the rules, the lines and the final choices; the dialog copies lines out with
 * mostrarLinhas and back with lerLinhas, pairing them by position. One constructor serves the
 * stock and purchase modes, asking the controller which boxes and columns apply. A check that
 * throws leaves before accept, so the dialog closes with success after Confirmar has returned
 * normally.
 */
#include "stock/moves/view/dlg_gerar_movto.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/dataset.h"
#include "platform/db/connection.h"
#include "platform/widgets/datagrid.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/form_registro.h"
#include "ui/record/view/frm.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::stock::view {

namespace db = platform::db;
namespace widgets = platform::widgets;

namespace {
QString qsGerar(const std::string& s) { return QString::fromUtf8(s.c_str()); }
// An empty date becomes a null QDate instead of being split into year, month and day.
QDate qDateGerar(core::Date d) {
  if (d.isEmpty()) return {};
  const auto c = d.civil();
  return QDate(c.year, c.month, c.day);
}
// The company's rows of a purchase type table (or of the payment terms) for a
// choice box: code and name, by code, so the lowest comes first.
struct TabelaEscolhaGerar {
  const char* tabela;
  // Must return the code in column 0 and the name in column 1, and take the company as its one
  // parameter, :e; encherEscolhaGerar relies on this.
  const char* sql;
};
const TabelaEscolhaGerar kTabelasEscolhaGerar[] = {
    {"tpsolicitacao", "select cdtpsolicitacao, nmtpsolicitacao from tpsolicitacao where cdempresa=:e order by 1"},
    {"tppedidomaterial",
     "select cdtppedidomaterial, nmtppedidomaterial from tppedidomaterial where cdempresa=:e order by 1"},
    {"tpordcompra", "select cdtpordcompra, nmtpordcompra from tpordcompra where cdempresa=:e order by 1"},
    {"condpagto", "select cdcondpagto, nmcondpagto from condpagto where cdempresa=:e order by 1"},
};
// The supplier's code typed (0 for none or for what is not a number).
std::int64_t codigoFornecedorGerar(const QString& texto) {
  // Blanks around the number are dropped, and negatives count as none: " 12 " gives 12, while
  // "12a" and "-3" give 0.
  bool ok = false;
  const qlonglong n = texto.trimmed().toLongLong(&ok);
  return ok && n > 0 ? n : 0;
}
// Fills the box from the query registered under the table's name; a name not in the list leaves
// the box empty. The code travels as the item's data, which lerLinhas reads back.
void encherEscolhaGerar(QComboBox& caixa, const std::string& tabela) {
  for (const TabelaEscolhaGerar& t : kTabelasEscolhaGerar) {
    if (tabela != t.tabela) continue;
    db::Transaction tr(persistence::session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, t.sql);
    st.setAll({{"e", persistence::session().cdempresa()}});
    st.execute();
    while (st.fetch()) caixa.addItem(QString::fromStdString(core::trimRight(st.asString(1))), QVariant::fromValue(st.asInt64(0)));
    // The cursor is closed before the transaction it reads in is committed.
    st.closeCursor();
    tr.commit();
  }
}
}  // namespace

// The controller is kept by reference, so it must outlive the dialog.
TfrmdlgGerarMovto::TfrmdlgGerarMovto(TControllerGerarMovto& dialogo, QWidget* parent) : QDialog(parent), c_(dialogo) {
  setObjectName("frmdlggerarmovto");
  setWindowTitle(qsGerar(c_.caption()));
  mtb_ = std::make_unique<db::Dataset>();
  // cdproduto, qtestoque and cdittabela get no grid column. The last two are carried so that the
  // quantity check can read them from the current row.
  mtb_->defineFields({db::FieldDef::text("boativar", 1), db::FieldDef::text("cddigitado", 60),
                      db::FieldDef::text("nmproduto", 250), db::FieldDef::of("qtitem", db::FieldType::Double),
                      db::FieldDef::text("dsobservacao", 250), db::FieldDef::of("cdordproducao", db::FieldType::Integer),
                      db::FieldDef::of("dtentrega", db::FieldType::Date), db::FieldDef::of("cdproduto", db::FieldType::Integer),
                      db::FieldDef::of("qtestoque", db::FieldType::Double),
                      db::FieldDef::of("cdittabela", db::FieldType::Integer)});
  mtb_->open();
  auto* g = new QGridLayout(this);
  auto* lt = new QLabel("Tipo", this);
  tipo_ = new QComboBox(this);
  tipo_->setObjectName("tipo");
  // The stock modes show the move type given; the purchase modes choose the
  // type of what they make, the lowest first.
  const bool compra = c_.tabelaTipo() != "tpmovto";
  if (compra) {
    encherEscolhaGerar(*tipo_, c_.tabelaTipo());
  } else {
    // This entry is for display; lerLinhas does not read the box back in the stock modes.
    tipo_->addItem(qsGerar(c_.tpmovto().nmtpmovto), c_.tpmovto().cdtpmovto);
    tipo_->setEnabled(false);
  }
  lt->setBuddy(tipo_);
  auto* ld = new QLabel("Data Baixa", this);
  data_ = new QDateEdit(this);
  data_->setObjectName("data");
  data_->setDisplayFormat("dd/MM/yyyy");
  data_->setCalendarPopup(true);
  // Set before dateChanged is connected further down, so the opening value does not trigger
  // dataAlterada.
  data_->setDate(qDateGerar(c_.data));
  data_->setEnabled(c_.dataEditavel());
  ld->setBuddy(data_);
  g->addWidget(lt, 0, 0);
  g->addWidget(tipo_, 0, 1);
  g->addWidget(ld, 0, 2);
  g->addWidget(data_, 0, 3);
  // Label and date occupy columns 2 and 3 of the first row, the same cells the supplier's label
  // and box use, so the controller must not ask for both at once.
  ld->setVisible(c_.dataVisivel());
  data_->setVisible(c_.dataVisivel());
  // The purchase order's supplier (typed by code, its name shown as it is
  // left) and payment terms.
  fornecedor_ = new QLineEdit(this);
  // The supplier and payment widgets are created in all modes, so their accessors have an object
  // to return even where the mode has no use for them.
  fornecedor_->setObjectName("cdfornecedor");
  nmfornecedor_ = new QLabel(this);
  nmfornecedor_->setObjectName("nmfornecedor");
  condpagto_ = new QComboBox(this);
  condpagto_->setObjectName("cdcondpagto");
  if (c_.fornecedorVisivel()) {
    auto* lf = new QLabel("Fornecedor", this);
    lf->setBuddy(fornecedor_);
    auto* lc = new QLabel("Cond Pagamento", this);
    lc->setBuddy(condpagto_);
    encherEscolhaGerar(*condpagto_, "condpagto");
    g->addWidget(lf, 0, 2);
    g->addWidget(fornecedor_, 0, 3);
    g->addWidget(nmfornecedor_, 0, 4);
    g->addWidget(lc, 0, 5);
    g->addWidget(condpagto_, 0, 6);
    connect(fornecedor_, &QLineEdit::editingFinished, this, [this] { fornecedorAlterado(); });
    // F11 in the supplier's box opens the supplier search.
    ui::view::registro::aoEvento(fornecedor_, [this](QEvent* e) {
      // Returning false lets the event go on to the box; F11 returns true and is consumed here.
      if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_F11) return false;
      ui::view::acao(this, [this] {
        const std::int64_t cd = ui::PesquisarTabela("fornecedor");
        // A result of 0 means nothing was chosen, and the code already typed stays.
        if (cd == 0) return;
        fornecedor_->setText(QString::number(cd));
        // setText does not emit editingFinished, so the name lookup has to be called by hand.
        fornecedorAlterado();
      });
      return true;
    });
  } else {
    // Without a place in the layout these children would be drawn over the dialog's top left
    // corner, so they are hidden.
    fornecedor_->hide();
    nmfornecedor_->hide();
    condpagto_->hide();
  }
  grade_ = new widgets::DataGrid(*mtb_, this);
  grade_->setObjectName("grd");
  grade_->setInteraction(&persistence::session().interaction());
  grade_->setFooterVisible(true);
  const bool op = c_.temOrdProducao();
  std::vector<widgets::Column> cols;
  // The returned pointer goes into the vector and is good just until the next push_back, so
  // callers use it within the same statement.
  auto col = [&](const char* campo, const char* titulo, bool visivel, bool somenteLeitura) {
    widgets::Column k;
    k.field = campo;
    k.caption = titulo;
    k.visible = visivel;
    k.readOnly = somenteLeitura;
    // Read-only columns cannot take the focus, which keeps keyboard movement on the cells that can
    // be changed.
    k.focusable = !somenteLeitura;
    cols.push_back(k);
    return &cols.back();
  };
  // The tick column has no title (an empty caption would show the field name).
  col("boativar", " ", true, false)->kind = widgets::ColumnKind::Check;
  col("cddigitado", "Código", true, true);
  col("nmproduto", "Produto", true, true);
  col("qtitem", "Quantidade", true, !c_.quantidadeEditavel())->footer = widgets::Summary::Sum;
  col("dsobservacao", "Observação", true, false);
  col("cdordproducao", "Cód Ord Produção", op, true);
  col("dtentrega", "Dt Entrega", c_.temDtEntrega(), true);
  grade_->setColumns(std::move(cols));
  // The grid spans the width of the first row: columns 0 to 6 with supplier and payment terms, 0
  // to 3 otherwise.
  const int colunas = c_.fornecedorVisivel() ? 7 : 4;
  g->addWidget(grade_, 1, 0, 1, colunas);
  auto* botoes = new QHBoxLayout;
  ok_ = new QPushButton("&OK", this);
  ok_->setObjectName("btnok");
  auto* cancelar = new QPushButton("Cancelar", this);
  cancelar->setObjectName("btncancelar");
  botoes->addWidget(ui::view::Navegador(*grade_, this, "grdnav"));
  botoes->addStretch();
  botoes->addWidget(ok_);
  botoes->addWidget(cancelar);
  g->addLayout(botoes, 2, 0, 1, colunas);
  // The first fill runs before the quantity check is attached, so the lines as supplied are not
  // checked while loading. Later refills from dataAlterada do pass through it.
  mostrarLinhas();
  // Builds a line with just the three values filled in here, nulls as 0, and lets the controller
  // judge it. An exception from there refuses the quantity.
  mtb_->onValidate("qtitem", [this](db::Field& f) {
    LinhaGerarMovto l;
    l.qtitem = f.isNull() ? 0 : f.asDouble();
    l.qtestoque = mtb_->field("qtestoque").isNull() ? 0 : mtb_->field("qtestoque").asDouble();
    l.cdittabela = mtb_->field("cdittabela").isNull() ? 0 : mtb_->field("cdittabela").asInteger();
    c_.ValidarQuantidade(l);
  });
  connect(data_, &QDateEdit::dateChanged, this, [this] { dataAlterada(); });
  connect(ok_, &QPushButton::clicked, this, [this] { ok(); });
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
  resize(900, 400);
}

TfrmdlgGerarMovto::~TfrmdlgGerarMovto() = default;

// Rows are appended in the order of c_.linhas, which lerLinhas depends on to match them again.
void TfrmdlgGerarMovto::mostrarLinhas() {
  mtb_->emptyDataset();
  for (const LinhaGerarMovto& l : c_.linhas) {
    mtb_->append();
    mtb_->field("boativar").setString(l.boativar);
    mtb_->field("cddigitado").setString(l.cddigitado);
    mtb_->field("nmproduto").setString(l.nmproduto);
    // The stock and the source line first: the quantity is checked against
    // them as it is written.
    mtb_->field("qtestoque").setDouble(l.qtestoque);
    mtb_->field("cdittabela").setInteger(l.cdittabela);
    mtb_->field("qtitem").setDouble(l.qtitem);
    mtb_->field("dsobservacao").setString(l.dsobservacao);
    mtb_->field("cdordproducao").setInteger(l.cdordproducao);
    // An empty delivery date leaves the field null, so the cell stays blank.
    if (!l.dtentrega.isEmpty()) mtb_->field("dtentrega").setDate(l.dtentrega);
    mtb_->field("cdproduto").setInteger(l.cdproduto);
    mtb_->field("cdittabela").setInteger(l.cdittabela);
    mtb_->post();
  }
  mtb_->first();
}

// Copies the editable values back by position: row 0 goes to linhas[0], row 1 to linhas[1].
// Sorting or removing rows in the dataset would attach them to the wrong line.
void TfrmdlgGerarMovto::lerLinhas() {
  // A row still being edited is settled first, before the walk moves the cursor.
  mtb_->checkBrowseMode();
  std::size_t i = 0;
  for (mtb_->first(); !mtb_->eof() && i < c_.linhas.size(); mtb_->next(), ++i) {
    LinhaGerarMovto& l = c_.linhas[i];
    l.boativar = mtb_->field("boativar").asString();
    l.qtitem = mtb_->field("qtitem").isNull() ? 0 : mtb_->field("qtitem").asDouble();
    l.dsobservacao = mtb_->field("dsobservacao").asString();
  }
  const QDate d = data_->date();
  c_.data = d.isValid() ? core::Date::fromCivil(d.year(), d.month(), d.day()) : core::Date();
  // In the stock modes the type was given by the controller, so cdtipo is left untouched; in the
  // purchase modes a box without a selection gives 0.
  if (c_.tabelaTipo() != "tpmovto")
    c_.cdtipo = tipo_->currentIndex() < 0 ? 0 : static_cast<std::int32_t>(tipo_->currentData().toLongLong());
  if (c_.fornecedorVisivel()) {
    c_.cdfornecedor = codigoFornecedorGerar(fornecedor_->text());
    c_.cdcondpagto = condpagto_->currentIndex() < 0 ? 0 : static_cast<std::int32_t>(condpagto_->currentData().toLongLong());
  }
}

// The name is cleared before the check, so a refused code is not left standing beside the previous
// supplier's name.
void TfrmdlgGerarMovto::fornecedorAlterado() {
  ui::view::acao(this, [this] {
    nmfornecedor_->clear();
    c_.cdfornecedor = codigoFornecedorGerar(fornecedor_->text());
    nmfornecedor_->setText(QString::fromStdString(c_.ValidarFornecedor()));
  });
}

void TfrmdlgGerarMovto::dataAlterada() {
  ui::view::acao(this, [this] {
    // The lines are read before the check, so ticks, quantities and notes already entered survive
    // the refill below.
    lerLinhas();
    c_.ValidarData();
    mostrarLinhas();
  });
}

void TfrmdlgGerarMovto::ok() {
  ui::view::acao(this, [this] {
    // The controller has to hold the screen's values before Confirmar checks them. If it throws,
    // accept is not reached and the dialog stays open for correction.
    lerLinhas();
    c_.Confirmar();
    accept();
  });
}

// The dialog lives for this call alone; what the user chose remains in the controller passed in,
// and true means it was accepted.
bool DialogoGerarMovtoQt::Executar(TControllerGerarMovto& dialogo) {
  TfrmdlgGerarMovto d(dialogo);
  return ui::view::executarDialogo(d) == QDialog::Accepted;
}

}  // namespace orvane::stock::view
