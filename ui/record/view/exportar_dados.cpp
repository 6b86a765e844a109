#include "ui/record/view/exportar_dados.h"

#include <QFont>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "session/classe/controllermain.h"
#include "persistence/sessioncontext.h"
#include "persistence/lista/comandosql.h"
#include "platform/db/query.h"
#include "platform/widgets/actionlist.h"
#include "platform/widgets/datagrid.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/exportar.h"

namespace orvane::ui::view {

namespace widgets = platform::widgets;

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
  for (const Acao& a : {Acao{"actcarregardados", "Carregar dados", &TfrmExporExcel::CarregarDados},
                        Acao{"actexecutar", "Executar", &TfrmExporExcel::Executar},
                        Acao{"actexportar", "Exportar", &TfrmExporExcel::Exportar},
                        Acao{"actfechar", "Fechar", nullptr}}) {
    QAction* q = acoes_->add(a.nome, QString::fromUtf8(a.legenda));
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
  grd_ = new widgets::DataGrid(*qry_, divisor);
  grd_->setObjectName(QStringLiteral("grd"));
  grd_->setReadOnly(true);
  grd_->setGroupBoxVisible(false);
  grd_->setInteraction(&persistence::session().interaction());
  LigarExportacao(*grd_);
  divisor->addWidget(memsql_);
  divisor->addWidget(grd_);
  divisor->setStretchFactor(0, 1);
  divisor->setStretchFactor(1, 3);
  raiz->addWidget(divisor, 1);
}

TfrmExporExcel::~TfrmExporExcel() = default;

platform::db::Query& TfrmExporExcel::qry() const { return *qry_; }

void TfrmExporExcel::AbrirExportarExcel(QWidget* parent) {
  TfrmExporExcel d(parent);
  executarDialogo(d);
}

void TfrmExporExcel::CarregarDados() {
  // A read-only query: loading shows rows and never changes them.
  qry_->close();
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

void TfrmExporExcel::Executar() { persistence::TCmdSQLList::Exec(memsql_->toPlainText().toStdString()); }

void TfrmExporExcel::Exportar() { ExportarGradeExcel(*grd_); }

}  // namespace orvane::ui::view
