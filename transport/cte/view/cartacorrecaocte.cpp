/*
 * Runs the dialog in which the corrections of a letter are typed, holding them in `linhas_` and
 * mirroring them in an in-memory dataset that feeds the grid. `linhas_` is the master copy: saving
 * or deleting changes it first, and mostrarLinhas then rebuilds the dataset from it. `editando_`
 * is the state shared by the actions; it decides whether scrolling may refill the editors, which
 * buttons are enabled and whether a save adds or replaces. Executar shows the dialog and copies
 * the rows out once it is accepted.
 */
#include "transport/cte/view/cartacorrecaocte.h"

#include <algorithm>

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QToolBar>

#include "core/errors.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/widgets/datagrid.h"
#include "ui/record/view/frm.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::transport::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using persistence::session;

namespace {

QString cartaTexto(const std::string& s) { return QString::fromStdString(s); }

// Reads one text column of the row whose `chave` equals `codigo`. The table and column names are
// joined into the SQL because a parameter can carry only a value, so callers must pass fixed
// names; the code itself is bound. No matching row gives an empty string.
std::string cartaNome(const char* tabela, const char* coluna, const char* chave, std::int32_t codigo) {
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, std::string("select ") + coluna + " from " + tabela + " where " + chave + " = :c");
  st.setAll({{"c", codigo}});
  st.execute();
  return st.fetch() ? st.asString(0) : std::string();
}

}  // namespace

// The order matters here: the dataset is defined and opened before the grid is built on it, and
// the signals are connected once the widgets they touch exist. The closing actNovoExecute leaves
// the dialog ready to type a first row.
Tfrmcartacorrecaocte::Tfrmcartacorrecaocte(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmcartacorrecaocte"));
  setWindowTitle(QStringLiteral("Carta Correção CTE"));
  auto* layout = new QVBoxLayout(this);
  // The corrections in memory: the codes written into the event and the names shown.
  tabela_ = std::make_unique<db::Dataset>();
  tabela_->name = "correcoes";
  auto inteiro = [](const char* nome, const char* legenda) {
    db::FieldDef f = db::FieldDef::of(nome, db::FieldType::Integer);
    f.displayName = legenda;
    return f;
  };
  auto texto = [](const char* nome, int tamanho, const char* legenda) {
    db::FieldDef f = db::FieldDef::text(nome, tamanho);
    f.displayName = legenda;
    return f;
  };
  // NULINHA holds the row's position in `linhas_` and is what leads from a grid row back to its
  // correction. It and the two code fields are left out of the grid's columns below.
  tabela_->defineFields({inteiro("NULINHA", "Linha"), inteiro("CDCARTACORRECAOCTEGRUPO", "Código do Grupo"),
                         inteiro("CDCARTACORRECAOCTEITEM", "Código do Campo"),
                         texto("NMCARTACORRECAOCTEGRUPO", 100, "Grupo"), texto("NMCARTACORRECAOCTEITEM", 100, "Campo"),
                         texto("DSITCARTACORRECAOCTE", 500, "Valor"), inteiro("NUITEM", "Item")});
  tabela_->open();
  grade_ = new widgets::DataGrid(*tabela_, this);
  grade_->setObjectName(QStringLiteral("grdcorrecoes"));
  grade_->setReadOnly(true);
  grade_->setAppendAllowed(false);
  grade_->setColumns({{"NMCARTACORRECAOCTEGRUPO", "", "Grupo"},
                      {"NMCARTACORRECAOCTEITEM", "", "Campo"},
                      {"DSITCARTACORRECAOCTE", "", "Valor"},
                      {"NUITEM", "", "Item"}});
  grade_->setMinimumSize(640, 180);
  layout->addWidget(grade_, 1);
  layout->addWidget(ui::view::Navegador(*grade_, this, QStringLiteral("tlbcorrecoes")));

  auto* campos = new QFormLayout;
  grupo_ = new QComboBox(this);
  grupo_->setObjectName(QStringLiteral("cbxgrupo"));
  item_ = new QComboBox(this);
  item_->setObjectName(QStringLiteral("cbxitem"));
  valor_ = new QLineEdit(this);
  valor_->setObjectName(QStringLiteral("edtvalor"));
  valor_->setMaxLength(500);
  nuitem_ = new QSpinBox(this);
  nuitem_->setObjectName(QStringLiteral("spnitem"));
  nuitem_->setMinimum(1);
  nuitem_->setMaximum(99);
  campos->addRow(QStringLiteral("Grupo"), grupo_);
  campos->addRow(QStringLiteral("Item"), item_);
  campos->addRow(QStringLiteral("Novo Valor "), valor_);
  campos->addRow(QStringLiteral("Nº Ítem"), nuitem_);
  layout->addLayout(campos);

  auto* barra = new QHBoxLayout;
  auto botao = [&](const char* nome, const char* texto) {
    auto* b = new QPushButton(QString::fromUtf8(texto), this);
    b->setObjectName(QString::fromUtf8(nome));
    barra->addWidget(b);
    return b;
  };
  novo_ = botao("btnnovo", "&Novo");
  editar_ = botao("btneditar", "&Editar");
  excluir_ = botao("btnexcluir", "Excluir");
  salvar_ = botao("btnsalvar", "&Salvar");
  barra->addStretch(1);
  ok_ = botao("btnok", "&OK");
  cancelar_ = botao("btncancelar", "&Cancelar");
  layout->addLayout(barra);
  // A QShortcut fires whatever the state of the matching button, so each of these tests isEnabled
  // first. Without that, Ctrl+N in the middle of typing would restart the row.
  new QShortcut(QKeySequence(QStringLiteral("Ctrl+N")), this, [this] { if (novo_->isEnabled()) actNovoExecute(); });
  new QShortcut(QKeySequence(QStringLiteral("Ctrl+E")), this, [this] { if (editar_->isEnabled()) actEditarExecute(); });
  new QShortcut(QKeySequence(QStringLiteral("Ctrl+X")), this, [this] { if (excluir_->isEnabled()) actExcluirExecute(); });
  new QShortcut(QKeySequence(QStringLiteral("Ctrl+S")), this, [this] { if (salvar_->isEnabled()) actSalvarExecute(); });

  {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select cdcartacorrecaoctegrupo, nmcartacorrecaoctegrupo from cartacorrecaoctegrupo order by "
                         "nmcartacorrecaoctegrupo");
    st.execute();
    // The blank entry carries code 0, which actSalvarExecute reads as "nothing chosen" and
    // refuses.
    grupo_->addItem(QString(), 0);
    while (st.fetch()) grupo_->addItem(cartaTexto(st.asString(1)), static_cast<int>(st.asInt64(0)));
  }
  // Connected only after the groups are loaded: the first addItem moves the current index from -1
  // to 0 and would otherwise query the fields already at that point.
  connect(grupo_, &QComboBox::currentIndexChanged, this, [this] { filtrarCampos(); });
  connect(valor_, &QLineEdit::textEdited, this, [this](const QString& t) {
    // setText sends the cursor to the end, so its position is kept and put back; typing in the
    // middle of a word would jump otherwise. textEdited is not emitted by setText, hence no
    // recursion.
    const int p = valor_->cursorPosition();
    valor_->setText(t.toUpper());
    valor_->setCursorPosition(p);
  });
  connect(valor_, &QLineEdit::editingFinished, this, [this] {
    // Applies the same conversion as the save, so the person sees the text that will be kept
    // before pressing the button.
    valor_->setText(cartaTexto(TControllerFaturamentoCTe::ValorCorrecao(valor_->text().toStdString())));
  });
  tabela_->afterScroll = [this](db::Dataset&) {
    mostrarAtual();
    atualizarBotoes();
  };
  connect(novo_, &QPushButton::clicked, this, [this] { actNovoExecute(); });
  connect(editar_, &QPushButton::clicked, this, [this] { actEditarExecute(); });
  connect(excluir_, &QPushButton::clicked, this, [this] { actExcluirExecute(); });
  connect(salvar_, &QPushButton::clicked, this, [this] { actSalvarExecute(); });
  connect(ok_, &QPushButton::clicked, this, [this] {
    // OK first keeps a row still being typed when it has a value. If that save is refused,
    // `editando_` stays at 0 or above and the next test does not accept the dialog, so the typed
    // data is not lost.
    if (editando_ >= 0 && !valor_->text().trimmed().isEmpty()) actSalvarExecute();
    if (!linhas_.empty() && editando_ < 0) accept();
  });
  connect(cancelar_, &QPushButton::clicked, this, &QDialog::reject);
  ok_->setDefault(true);
  actNovoExecute();
}

// Reloads the field list for the chosen group while trying to hold on to the field already
// selected. The old code is read before clear(), which would drop it.
void Tfrmcartacorrecaocte::filtrarCampos() {
  const int grupo = grupo_->currentData().toInt();
  const int atual = item_->currentData().toInt();
  item_->clear();
  item_->addItem(QString(), 0);
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, "select cdcartacorrecaocteitem, nmcartacorrecaocteitem from cartacorrecaocteitem where "
                       "cdcartacorrecaoctegrupo = :g order by nmcartacorrecaocteitem");
  st.setAll({{"g", grupo}});
  st.execute();
  while (st.fetch()) item_->addItem(cartaTexto(st.asString(1)), static_cast<int>(st.asInt64(0)));
  // findData gives -1 when the earlier field does not belong to the new group; index 0, the blank
  // entry, is then selected so that a field of another group cannot remain chosen.
  const int i = item_->findData(atual);
  item_->setCurrentIndex(i < 0 ? 0 : i);
}

Tfrmcartacorrecaocte::~Tfrmcartacorrecaocte() = default;

int Tfrmcartacorrecaocte::linhaAtual() const {
  // An empty dataset or one without a current record has no NULINHA to read. The range test after
  // it guards the indexing done by callers: with 2 rows, positions 0 and 1 pass and 2 gives -1.
  if (!tabela_->active() || tabela_->isEmpty() || tabela_->recNo() == 0) return -1;
  const int l = tabela_->field("NULINHA").asInteger();
  return l >= 0 && l < static_cast<int>(linhas_.size()) ? l : -1;
}

void Tfrmcartacorrecaocte::mostrarAtual() {
  const int l = linhaAtual();
  // While a row is being typed, moving in the grid must not overwrite the editors.
  if (editando_ >= 0 || l < 0) return;
  const TCorrecaoCte& r = linhas_[static_cast<std::size_t>(l)];
  grupo_->setCurrentIndex(grupo_->findData(r.cdcartacorrecaoctegrupo));
  // The field list has to belong to the row's group before its field can be found. Setting the
  // group emits a signal only when the index changes, so the list is reloaded explicitly.
  filtrarCampos();
  item_->setCurrentIndex(item_->findData(r.cdcartacorrecaocteitem));
  valor_->setText(cartaTexto(r.dsitcartacorrecaocte));
  nuitem_->setValue(r.nuitem);
}

void Tfrmcartacorrecaocte::mostrarLinhas(int atual) {
  // The scroll handler is taken off during the rebuild, since emptying, appending and locating
  // would otherwise refill the editors and buttons from half-built rows.
  const auto afterScroll = std::move(tabela_->afterScroll);
  tabela_->afterScroll = nullptr;
  tabela_->emptyDataset();
  for (std::size_t i = 0; i < linhas_.size(); ++i) {
    const TCorrecaoCte& r = linhas_[i];
    tabela_->append();
    tabela_->field("NULINHA").setInteger(static_cast<std::int32_t>(i));
    tabela_->field("CDCARTACORRECAOCTEGRUPO").setInteger(r.cdcartacorrecaoctegrupo);
    tabela_->field("CDCARTACORRECAOCTEITEM").setInteger(r.cdcartacorrecaocteitem);
    tabela_->field("NMCARTACORRECAOCTEGRUPO")
        .setString(cartaNome("cartacorrecaoctegrupo", "nmcartacorrecaoctegrupo", "cdcartacorrecaoctegrupo",
                             r.cdcartacorrecaoctegrupo));
    tabela_->field("NMCARTACORRECAOCTEITEM")
        .setString(cartaNome("cartacorrecaocteitem", "nmcartacorrecaocteitem", "cdcartacorrecaocteitem",
                             r.cdcartacorrecaocteitem));
    tabela_->field("DSITCARTACORRECAOCTE").setString(r.dsitcartacorrecaocte);
    tabela_->field("NUITEM").setInteger(r.nuitem);
    tabela_->post();
  }
  if (!linhas_.empty()) {
    // Clamps the wanted position to the rows left. Deleting position 2 of 3 rows asks for 2 with 2
    // rows remaining: min(2, 1) makes the new last row, 1, current.
    const int alvo = std::min(std::max(atual, 0), static_cast<int>(linhas_.size()) - 1);
    tabela_->locate("NULINHA", core::Value(static_cast<std::int32_t>(alvo)));
  }
  tabela_->afterScroll = afterScroll;
}

void Tfrmcartacorrecaocte::atualizarBotoes() {
  const bool editando = editando_ >= 0;
  novo_->setEnabled(!editando);
  editar_->setEnabled(!editando && linhaAtual() >= 0);
  excluir_->setEnabled(!editando && linhaAtual() >= 0);
  salvar_->setEnabled(editando);
  for (QWidget* w : {static_cast<QWidget*>(grupo_), static_cast<QWidget*>(item_), static_cast<QWidget*>(valor_),
                     static_cast<QWidget*>(nuitem_)})
    w->setEnabled(editando);
  // OK is also available while typing, even with no row kept yet, because its handler saves the
  // typed row before accepting.
  ok_->setEnabled(!linhas_.empty() || editando);
}

void Tfrmcartacorrecaocte::actNovoExecute() {
  // One past the last position means "new": with 3 rows this is 3, which actSalvarExecute
  // recognises as an append.
  editando_ = static_cast<int>(linhas_.size());
  grupo_->setCurrentIndex(0);
  filtrarCampos();
  valor_->clear();
  nuitem_->setValue(1);
  atualizarBotoes();
  grupo_->setFocus();
}

void Tfrmcartacorrecaocte::actEditarExecute() {
  if (linhaAtual() < 0) return;
  // Storing the grid row's position makes the next save replace that entry instead of adding one.
  editando_ = linhaAtual();
  atualizarBotoes();
  grupo_->setFocus();
}

void Tfrmcartacorrecaocte::actExcluirExecute() {
  const int l = linhaAtual();
  if (l < 0) return;
  linhas_.erase(linhas_.begin() + l);
  // Rebuilding also renumbers NULINHA, which the erase has shifted for the rows after the deleted
  // one.
  mostrarLinhas(l);
  atualizarBotoes();
}

void Tfrmcartacorrecaocte::actSalvarExecute() {
  ui::view::acao(this, [this] {
    // The row is assembled and checked apart from `linhas_`, so a refusal changes neither the list
    // nor the editing state and the person can go on typing.
    TCorrecaoCte r;
    r.cdcartacorrecaoctegrupo = grupo_->currentData().toInt();
    r.cdcartacorrecaocteitem = item_->currentData().toInt();
    r.nuitem = nuitem_->value();
    r.dsitcartacorrecaocte = TControllerFaturamentoCTe::ValorCorrecao(valor_->text().trimmed().toStdString());
    if (r.cdcartacorrecaoctegrupo == 0) throw core::ValidationError("Grupo é um campo obrigatório.", "cbxgrupo");
    if (r.cdcartacorrecaocteitem == 0) throw core::ValidationError("Item é um campo obrigatório.", "cbxitem");
    if (r.dsitcartacorrecaocte.empty()) throw core::ValidationError("Novo Valor é um campo obrigatório.", "edtvalor");
    // The position is needed after `editando_` is reset. For a new row in a list of 3 it is 3,
    // which is also where push_back puts it.
    const int salva = editando_;
    if (editando_ >= static_cast<int>(linhas_.size())) linhas_.push_back(r);
    else linhas_[static_cast<std::size_t>(editando_)] = r;
    editando_ = -1;
    // The row just kept becomes the grid's current row.
    mostrarLinhas(salva);
    atualizarBotoes();
    novo_->setFocus();
  });
}

bool Tfrmcartacorrecaocte::Executar(std::int32_t, std::int32_t, const std::string&,
                                    std::vector<TCorrecaoCte>& correcoes) {
  Tfrmcartacorrecaocte d;
  if (ui::view::executarDialogo(d) != QDialog::Accepted) return false;
  // `correcoes` is written only after acceptance; cancelling leaves the caller's vector as it was.
  correcoes = d.correcoes();
  return !correcoes.empty();
}

}  // namespace orvane::transport::view
