#include "ui/dialogs/view/arquivo.h"
#include "platform/widgets/qtext.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/widgets/editors.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::ui::view {

namespace {
using orvane::platform::widgets::qs;
}  // namespace

Tfrmdlgarquivo::Tfrmdlgarquivo(const std::string& tbl, const std::string& codigo, const std::string& afinal,
                               const std::string& atipo, QWidget* parent)
    : QDialog(parent), modelo_(tbl, codigo, afinal, atipo) {
  setObjectName(QStringLiteral("frmdlgarquivo"));
  setWindowTitle(QStringLiteral("Arquivo"));
  resize(874, 600);
  auto* raiz = new QVBoxLayout(this);
  auto* barra = new QToolBar(QStringLiteral("arquivo"), this);
  auto nova = [&](const char* nome, const QString& texto) {
    QAction* a = barra->addAction(texto);
    a->setObjectName(QString::fromLatin1(nome));
    return a;
  };
  novo_ = nova("actnovo", QStringLiteral("Novo"));
  exportar_ = nova("actexportar", QStringLiteral("Exportar"));
  excluir_ = nova("actexcluir", QStringLiteral("Excluir"));
  visualizar_ = nova("actvisualizar", QStringLiteral("Visualizar"));
  observacao_ = nova("actobservacao", QStringLiteral("Observação"));
  enviaremail_ = nova("actenviaremail", QStringLiteral("Enviar e-mail"));
  enviaremail_->setIcon(QIcon::fromTheme(QStringLiteral("mail-send"), style()->standardIcon(QStyle::SP_ArrowRight)));
  enviaremail_->setToolTip(QStringLiteral("Enviar e-mail"));
  if (QWidget* w = barra->widgetForAction(enviaremail_))
    if (auto* b = qobject_cast<QToolButton*>(w)) b->setToolButtonStyle(Qt::ToolButtonIconOnly);
  raiz->addWidget(barra);
  lsv_ = new QTreeWidget(this);
  lsv_->setObjectName(QStringLiteral("lsvarquivo"));
  lsv_->setRootIsDecorated(false);
  lsv_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  lsv_->setSelectionBehavior(QAbstractItemView::SelectRows);
  lsv_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lsv_->setHeaderLabels({QStringLiteral("Arquivo"), QStringLiteral("Item"), QStringLiteral("Observação")});
  lsv_->header()->resizeSection(0, 200);
  lsv_->header()->resizeSection(1, 100);
  lsv_->header()->resizeSection(2, 570);
  raiz->addWidget(lsv_, 1);
  auto* baixo = new QHBoxLayout;
  baixo->addStretch();
  fechar_ = new QPushButton(QStringLiteral("&Fechar"), this);
  fechar_->setObjectName(QStringLiteral("btnfechar"));
  fechar_->setDefault(true);
  baixo->addWidget(fechar_);
  raiz->addLayout(baixo);

  connect(fechar_, &QPushButton::clicked, this, &QDialog::accept);
  connect(novo_, &QAction::triggered, this, [this] { acao(this, [this] { actnovoExecute(); }); });
  connect(exportar_, &QAction::triggered, this, [this] { acao(this, [this] { actexportarExecute(); }); });
  connect(excluir_, &QAction::triggered, this, [this] { acao(this, [this] { actexcluirExecute(); }); });
  connect(visualizar_, &QAction::triggered, this, [this] { acao(this, [this] { actvisualizarExecute(); }); });
  connect(observacao_, &QAction::triggered, this, [this] { acao(this, [this] { actobservacaoExecute(); }); });
  connect(enviaremail_, &QAction::triggered, this, [this] { acao(this, [this] { actenviaremailExecute(); }); });
  connect(lsv_, &QTreeWidget::itemSelectionChanged, this, [this] { habilitar(); });
  // Leaving the list for another control of the dialog disables the actions
  // of the chosen files; a question or another window over the dialog does not.
  lsv_->installEventFilter(this);
  connect(lsv_, &QTreeWidget::itemDoubleClicked, this, [this] {
    if (visualizar_->isEnabled()) visualizar_->trigger();
  });
  Preencher();
}

bool Tfrmdlgarquivo::eventFilter(QObject* o, QEvent* e) {
  if (o == lsv_ && e->type() == QEvent::FocusOut) {
    const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
    if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
      for (QAction* a : {exportar_, excluir_, visualizar_, observacao_}) a->setEnabled(false);
  }
  return QDialog::eventFilter(o, e);
}

void Tfrmdlgarquivo::habilitar() {
  const bool algum = !lsv_->selectedItems().isEmpty();
  for (QAction* a : {exportar_, excluir_, visualizar_, observacao_}) a->setEnabled(algum);
}

void Tfrmdlgarquivo::Preencher() {
  lsv_->clear();
  const auto itens = modelo_.Ler();
  for (const auto& i : itens) {
    auto* it = new QTreeWidgetItem(lsv_, {qs(i.filename), qs(core::formatInt(i.codigo)), qs(i.dsobservacao)});
    it->setData(0, Qt::UserRole, QVariant::fromValue<qlonglong>(i.codigo));
  }
  if (!itens.empty()) setWindowTitle(qs(modelo_.caption(itens.size())));
  for (QAction* a : {exportar_, excluir_, visualizar_, observacao_}) a->setEnabled(false);
}

std::vector<TArquivosRegistro::Item> Tfrmdlgarquivo::selecionados() const {
  std::vector<TArquivosRegistro::Item> out;
  for (int i = 0; i < lsv_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* it = lsv_->topLevelItem(i);
    if (!it->isSelected()) continue;
    out.push_back({it->text(0).toStdString(), it->data(0, Qt::UserRole).toLongLong(), it->text(2).toStdString()});
  }
  return out;
}

void Tfrmdlgarquivo::actnovoExecute() {
  // One or more files at once, added in the order chosen.
  if (modelo_.Novo()) Preencher();
}

void Tfrmdlgarquivo::actexportarExecute() { modelo_.Exportar(selecionados()); }

void Tfrmdlgarquivo::actenviaremailExecute() { EnviarArquivosPorEmail(modelo_, selecionados()); }

void Tfrmdlgarquivo::actvisualizarExecute() {
  QTreeWidgetItem* it = lsv_->currentItem();
  if (!it) return;
  modelo_.Visualizar({it->text(0).toStdString(), it->data(0, Qt::UserRole).toLongLong(), {}});
}

void Tfrmdlgarquivo::actexcluirExecute() {
  const auto itens = selecionados();
  if (!modelo_.Excluir(itens)) return;
  for (QTreeWidgetItem* it : lsv_->selectedItems()) delete it;
  if (lsv_->topLevelItemCount() > 0)
    setWindowTitle(qs(modelo_.caption(static_cast<std::size_t>(lsv_->topLevelItemCount()))));
  habilitar();
}

void Tfrmdlgarquivo::actobservacaoExecute() {
  const auto itens = selecionados();
  if (itens.empty()) return;
  const auto atual = modelo_.LerObservacao(itens.front().codigo);
  if (!atual) return;
  TfrmdbMemo memo("Observação", *atual, this);
  if (executarDialogo(memo) == QDialog::Accepted)
    modelo_.GravarObservacao(itens.front().codigo, memo.mem()->toPlainText().toStdString());
  Preencher();
}

void Tfrmdlgarquivo::Executar(const std::string& tbl, const std::string& codigo, const std::string& afinal,
                              const std::string& atipo) {
  Tfrmdlgarquivo d(tbl, codigo, afinal, atipo, QApplication::activeWindow());
  executarDialogo(d);
}

// ====================================================================== memo

TfrmdbMemo::TfrmdbMemo(const std::string& caption, const std::string& texto, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmdbMemo"));
  setWindowTitle(qs(caption));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  resize(557, 278);
  auto* raiz = new QVBoxLayout(this);
  mem_ = new QPlainTextEdit(qs(texto), this);
  mem_->setObjectName(QStringLiteral("mem"));
  mem_->setMinimumHeight(233);
  mem_->installEventFilter(this);
  platform::widgets::installFocusColors(mem_);
  raiz->addWidget(mem_, 1);
  auto* baixo = new QHBoxLayout;
  baixo->addStretch();
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName(QStringLiteral("btnOk"));
  cancel_ = new QPushButton(QStringLiteral("Cancelar"), this);
  cancel_->setObjectName(QStringLiteral("btnCancel"));
  baixo->addWidget(ok_);
  baixo->addWidget(cancel_);
  raiz->addLayout(baixo);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

bool TfrmdbMemo::eventFilter(QObject* watched, QEvent* event) {
  // Esc in the memo is swallowed: the note is not lost by a stray key.
  if (watched == mem_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
    return true;
  return QDialog::eventFilter(watched, event);
}

void TfrmdbMemo::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  mem_->setFocus();
  mem_->moveCursor(QTextCursor::End);
}

}  // namespace orvane::ui::view
