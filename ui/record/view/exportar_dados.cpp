/*
 * Runs a dialog in which a typed SQL statement is loaded into a grid, executed as a command, or
 * written to a spreadsheet file. Loading goes from the memo through qry_ to the grid, and Exportar
 * then writes what the grid holds. ExportarDireto takes the memo's text again through a query of
 * its own and does not depend on the grid. The toolbar's actions are logged first and then run,
 * both inside acao.
 */
#include "ui/record/view/exportar_dados.h"

#include <QFont>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <vector>

#include "core/errors.h"
#include "core/interaction.h"
#include "platform/office/workbook.h"
#include "session/classe/controllermain.h"
#include "persistence/sessioncontext.h"
#include "persistence/lista/comandosql.h"
#include "platform/db/query.h"
#include "platform/widgets/actionlist.h"
#include "platform/widgets/datagrid.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/controller/exportar.h"
#include "ui/record/view/exportar.h"
#include "ui/record/view/frm.h"

namespace orvane::ui::view {

namespace widgets = platform::widgets;

// The query is created before the body runs, because the grid is built over it.
TfrmExporExcel::TfrmExporExcel(QWidget* parent)
    : QDialog(parent), qry_(std::make_unique<platform::db::Query>(persistence::session().confire())) {
  setObjectName(QStringLiteral("frmExporExcel"));
  setWindowTitle(QStringLiteral("Exportar Dados para o Excel"));
  resize(900, 600);
  auto* raiz = new QVBoxLayout(this);

  acoes_ = new widgets::ActionList(this, QStringLiteral("act"));
  auto* barra = new QToolBar(QStringLiteral("excel"), this);
  barra->setObjectName(QStringLiteral("dxbexcel"));
  barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
  struct Acao {
    const char* nome;
    const char* legenda;
    void (TfrmExporExcel::*fazer)();
  };
  // A null fazer marks the closing action, which rejects the dialog instead of calling a member.
  for (const Acao& a : {Acao{"actcarregardados", "Carregar dados", &TfrmExporExcel::CarregarDados},
                        Acao{"actexecutar", "Executar", &TfrmExporExcel::Executar},
                        Acao{"actexportar", "Exportar", &TfrmExporExcel::Exportar},
                        Acao{"actexportardireto", "Exportar direto", &TfrmExporExcel::ExportarDiretoAcao},
                        Acao{"actfechar", "Fechar", nullptr}}) {
    QAction* q = acoes_->add(a.nome, QString::fromUtf8(a.legenda));
    // Copied because a refers to a list that is gone after the loop, while the handler stays with
    // the action.
    auto fazer = a.fazer;
    acoes_->setHandler(q, [this, fazer] {
      if (fazer) (this->*fazer)();
      else reject();
    });
    barra->addAction(q);
  }
  // Every use is logged, then the action runs as every screen's does.
  acoes_->setExecuteEvent([this](QAction* a, const std::function<void()>& run) {
    acao(this, [this, a, &run] {
      // Logged before run, so that an exception from the log keeps the action from running.
      app::TControllerMain::LogSiteAction(objectName().toStdString(), a->objectName().toStdString());
      run();
    });
  });
  raiz->addWidget(barra);

  auto* titulo = new QLabel(QStringLiteral("Exportar Dados para o Excel"), this);
  QFont f = titulo->font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() * 1.3);
  titulo->setFont(f);
  raiz->addWidget(titulo);

  auto* divisor = new QSplitter(Qt::Vertical, this);
  memsql_ = new QPlainTextEdit(divisor);
  memsql_->setObjectName(QStringLiteral("memsql"));
  memsql_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  memsql_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The grid with its navigator under it: rows, "[RecordIndex] de [RecordCount]",
  // "Filtrar" and "Exportar Excel" (F7 on the grid too).
  auto* painel = new QWidget(divisor);
  auto* lp = new QVBoxLayout(painel);
  lp->setContentsMargins(0, 0, 0, 0);
  grd_ = new widgets::DataGrid(*qry_, painel);
  grd_->setObjectName(QStringLiteral("grd"));
  grd_->setReadOnly(true);
  grd_->setGroupBoxVisible(false);
  grd_->setInteraction(&persistence::session().interaction());
  lp->addWidget(grd_, 1);
  lp->addWidget(Navegador(*grd_, painel, QStringLiteral("navexportar")));
  divisor->addWidget(memsql_);
  divisor->addWidget(painel);
  // Spare height is shared one part to the memo and three to the grid; the indexes follow the
  // order of addWidget.
  divisor->setStretchFactor(0, 1);
  divisor->setStretchFactor(1, 3);
  raiz->addWidget(divisor, 1);
}

// Defined here, where Query is a complete type, as the unique_ptr in the header needs one to
// destroy it.
TfrmExporExcel::~TfrmExporExcel() = default;

platform::db::Query& TfrmExporExcel::qry() const { return *qry_; }

void TfrmExporExcel::AbrirExportarExcel(QWidget* parent) {
  TfrmExporExcel d(parent);
  executarDialogo(d);
}

void TfrmExporExcel::CarregarDados() {
  // A read-only query: loading shows rows and never changes them.
  qry_->close();
  // The old columns go before the new statement opens, as their fields may not exist in it. If
  // open throws, the grid is left without columns.
  grd_->setColumns({});
  qry_->open(memsql_->toPlainText().toStdString());
  std::vector<widgets::Column> colunas;
  for (const platform::db::FieldDef& d : qry_->fieldDefs()) {
    widgets::Column c;
    c.field = d.name;
    c.caption = d.name;
    colunas.push_back(std::move(c));
  }
  grd_->setColumns(std::move(colunas));
}

// Works on the text in the memo, not on qry_, so the grid keeps its rows until CarregarDados runs
// again.
void TfrmExporExcel::Executar() { persistence::TCmdSQLList::Exec(memsql_->toPlainText().toStdString()); }

void TfrmExporExcel::Exportar() { ExportarGradeExcel(*grd_); }

std::filesystem::path TfrmExporExcel::ExportarDireto() {
  namespace db = platform::db;
  db::Query q(persistence::session().confire());
  // Opened before a file name is taken, so a statement that fails creates no workbook. The message
  // of the original error is replaced by the one below.
  try {
    q.open(memsql_->toPlainText().toStdString());
  } catch (const std::exception&) {
    throw core::ValidationError("Comando sql inválido.");
  }
  const std::filesystem::path arquivo = NomeArquivoExportacao();
  platform::office::Workbook livro(arquivo, platform::office::Workbook::Modo::Fluxo);
  livro.addSheet("exportar");
  const std::vector<db::FieldDef>& campos = q.fieldDefs();
  for (std::size_t c = 0; c < campos.size(); ++c) livro.write(0, static_cast<int>(c), campos[c].name);
  // Row 0 holds the field names, so the records start at row 1.
  int linha = 1;
  for (q.first(); !q.eof(); q.next(), ++linha) {
    for (std::size_t c = 0; c < campos.size(); ++c) {
      const db::Field f = q.field(campos[c].name);
      const int coluna = static_cast<int>(c);
      // A null leaves its cell unwritten.
      if (f.isNull()) continue;
      switch (campos[c].type) {
        // Money as money, real numbers as numbers, moments as dates, texts as texts.
        case db::FieldType::Numeric:
          // Scale 4 is taken as money: 1234.5 goes out as a number shown with two decimals. Other
          // scales go out as text with a blank after it, like the whole numbers below.
          if (campos[c].scale == 4) livro.write(linha, coluna, f.asCurrency(), "#,##0.00");
          else livro.write(linha, coluna, f.asString() + " ");
          break;
        case db::FieldType::Double:
          livro.write(linha, coluna, f.asDouble());
          break;
        case db::FieldType::Timestamp:
          livro.write(linha, coluna, f.asDateTime());
          break;
        case db::FieldType::Text:
        case db::FieldType::TextBlob:
        case db::FieldType::Blob:
          livro.write(linha, coluna, f.asString());
          break;
        default:
          // Whole numbers, dates and flags as their text with a blank after it, so the
          // spreadsheet keeps them as typed.
          livro.write(linha, coluna, f.asString() + " ");
          break;
      }
    }
  }
  // Closed before it is opened, so the spreadsheet program finds a finished file.
  livro.close();
  abridorArquivos().abrir(arquivo);
  persistence::session().interaction().inform("Dados Exportados");
  return arquivo;
}

}  // namespace orvane::ui::view
