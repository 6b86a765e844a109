#include "transport/cte/view/cartacorrecaocte.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTableWidget>

#include "core/errors.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::transport::view {

namespace db = platform::db;
using persistence::session;

namespace {

QString cartaTexto(const std::string& s) { return QString::fromStdString(s); }

std::string cartaNome(const char* tabela, const char* coluna, const char* chave, std::int32_t codigo) {
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, std::string("select ") + coluna + " from " + tabela + " where " + chave + " = :c");
  st.setAll({{"c", codigo}});
  st.execute();
  return st.fetch() ? st.asString(0) : std::string();
}

}  // namespace

Tfrmcartacorrecaocte::Tfrmcartacorrecaocte(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmcartacorrecaocte"));
  setWindowTitle(QStringLiteral("Carta Correção CTE"));
  auto* layout = new QVBoxLayout(this);
  grade_ = new QTableWidget(0, 4, this);
  grade_->setObjectName(QStringLiteral("grdcorrecoes"));
  grade_->setHorizontalHeaderLabels({QStringLiteral("Grupo"), QStringLiteral("Campo"), QStringLiteral("Valor"),
                                     QStringLiteral("Item")});
  grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grade_->setSelectionMode(QAbstractItemView::SingleSelection);
  grade_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  grade_->setMinimumSize(640, 180);
  layout->addWidget(grade_, 1);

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
  campos->addRow(QStringLiteral("Nº Item"), nuitem_);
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
  new QShortcut(QKeySequence(QStringLiteral("Ctrl+N")), this, [this] { if (novo_->isEnabled()) actNovoExecute(); });
  new QShortcut(QKeySequence(QStringLiteral("Ctrl+E")), this, [this] { if (editar_->isEnabled()) actEditarExecute(); });
  new QShortcut(QKeySequence(QStringLiteral("Ctrl+X")), this, [this] { if (excluir_->isEnabled()) actExcluirExecute(); });
  new QShortcut(QKeySequence(QStringLiteral("Ctrl+S")), this, [this] { if (salvar_->isEnabled()) actSalvarExecute(); });

  {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select cdcartacorrecaoctegrupo, nmcartacorrecaoctegrupo from cartacorrecaoctegrupo order by "
                         "nmcartacorrecaoctegrupo");
    st.execute();
    grupo_->addItem(QString(), 0);
    while (st.fetch()) grupo_->addItem(cartaTexto(st.asString(1)), static_cast<int>(st.asInt64(0)));
  }
  connect(grupo_, &QComboBox::currentIndexChanged, this, [this] { filtrarCampos(); });
  connect(valor_, &QLineEdit::textEdited, this, [this](const QString& t) {
    const int p = valor_->cursorPosition();
    valor_->setText(t.toUpper());
    valor_->setCursorPosition(p);
  });
  connect(valor_, &QLineEdit::editingFinished, this, [this] {
    valor_->setText(cartaTexto(TControllerFaturamentoCTe::ValorCorrecao(valor_->text().toStdString())));
  });
  connect(grade_, &QTableWidget::currentCellChanged, this, [this](int linha, int, int, int) {
    if (editando_ >= 0 || linha < 0 || linha >= static_cast<int>(linhas_.size())) return;
    const TCorrecaoCte& r = linhas_[static_cast<std::size_t>(linha)];
    grupo_->setCurrentIndex(grupo_->findData(r.cdcartacorrecaoctegrupo));
    filtrarCampos();
    item_->setCurrentIndex(item_->findData(r.cdcartacorrecaocteitem));
    valor_->setText(cartaTexto(r.dsitcartacorrecaocte));
    nuitem_->setValue(r.nuitem);
  });
  connect(novo_, &QPushButton::clicked, this, [this] { actNovoExecute(); });
  connect(editar_, &QPushButton::clicked, this, [this] { actEditarExecute(); });
  connect(excluir_, &QPushButton::clicked, this, [this] { actExcluirExecute(); });
  connect(salvar_, &QPushButton::clicked, this, [this] { actSalvarExecute(); });
  connect(ok_, &QPushButton::clicked, this, [this] {
    if (editando_ >= 0 && !valor_->text().trimmed().isEmpty()) actSalvarExecute();
    if (!linhas_.empty() && editando_ < 0) accept();
  });
  connect(cancelar_, &QPushButton::clicked, this, &QDialog::reject);
  ok_->setDefault(true);
  actNovoExecute();
}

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
  const int i = item_->findData(atual);
  item_->setCurrentIndex(i < 0 ? 0 : i);
}

void Tfrmcartacorrecaocte::mostrarLinhas() {
  grade_->setRowCount(static_cast<int>(linhas_.size()));
  for (std::size_t i = 0; i < linhas_.size(); ++i) {
    const TCorrecaoCte& r = linhas_[i];
    const int l = static_cast<int>(i);
    grade_->setItem(l, 0, new QTableWidgetItem(cartaTexto(cartaNome(
                              "cartacorrecaoctegrupo", "nmcartacorrecaoctegrupo", "cdcartacorrecaoctegrupo",
                              r.cdcartacorrecaoctegrupo))));
    grade_->setItem(l, 1, new QTableWidgetItem(cartaTexto(cartaNome(
                              "cartacorrecaocteitem", "nmcartacorrecaocteitem", "cdcartacorrecaocteitem",
                              r.cdcartacorrecaocteitem))));
    grade_->setItem(l, 2, new QTableWidgetItem(cartaTexto(r.dsitcartacorrecaocte)));
    grade_->setItem(l, 3, new QTableWidgetItem(QString::number(r.nuitem)));
  }
}

void Tfrmcartacorrecaocte::atualizarBotoes() {
  const bool editando = editando_ >= 0;
  novo_->setEnabled(!editando);
  editar_->setEnabled(!editando && grade_->currentRow() >= 0);
  excluir_->setEnabled(!editando && grade_->currentRow() >= 0);
  salvar_->setEnabled(editando);
  for (QWidget* w : {static_cast<QWidget*>(grupo_), static_cast<QWidget*>(item_), static_cast<QWidget*>(valor_),
                     static_cast<QWidget*>(nuitem_)})
    w->setEnabled(editando);
  ok_->setEnabled(!linhas_.empty() || editando);
}

void Tfrmcartacorrecaocte::actNovoExecute() {
  editando_ = static_cast<int>(linhas_.size());
  grupo_->setCurrentIndex(0);
  filtrarCampos();
  valor_->clear();
  nuitem_->setValue(1);
  atualizarBotoes();
  grupo_->setFocus();
}

void Tfrmcartacorrecaocte::actEditarExecute() {
  if (grade_->currentRow() < 0) return;
  editando_ = grade_->currentRow();
  atualizarBotoes();
  grupo_->setFocus();
}

void Tfrmcartacorrecaocte::actExcluirExecute() {
  const int l = grade_->currentRow();
  if (l < 0 || l >= static_cast<int>(linhas_.size())) return;
  linhas_.erase(linhas_.begin() + l);
  mostrarLinhas();
  atualizarBotoes();
}

void Tfrmcartacorrecaocte::actSalvarExecute() {
  ui::view::acao(this, [this] {
    TCorrecaoCte r;
    r.cdcartacorrecaoctegrupo = grupo_->currentData().toInt();
    r.cdcartacorrecaocteitem = item_->currentData().toInt();
    r.nuitem = nuitem_->value();
    r.dsitcartacorrecaocte = TControllerFaturamentoCTe::ValorCorrecao(valor_->text().trimmed().toStdString());
    if (r.cdcartacorrecaoctegrupo == 0) throw core::ValidationError("Grupo é um campo obrigatório.", "cbxgrupo");
    if (r.cdcartacorrecaocteitem == 0) throw core::ValidationError("Item é um campo obrigatório.", "cbxitem");
    if (r.dsitcartacorrecaocte.empty()) throw core::ValidationError("Novo Valor é um campo obrigatório.", "edtvalor");
    if (editando_ >= static_cast<int>(linhas_.size())) linhas_.push_back(r);
    else linhas_[static_cast<std::size_t>(editando_)] = r;
    editando_ = -1;
    mostrarLinhas();
    atualizarBotoes();
    novo_->setFocus();
  });
}

bool Tfrmcartacorrecaocte::Executar(std::int32_t, std::int32_t, const std::string&,
                                    std::vector<TCorrecaoCte>& correcoes) {
  Tfrmcartacorrecaocte d;
  if (ui::view::executarDialogo(d) != QDialog::Accepted) return false;
  correcoes = d.correcoes();
  return !correcoes.empty();
}

}  // namespace orvane::transport::view
