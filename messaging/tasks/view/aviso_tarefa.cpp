/*
 * Shows the reminder of a customer's tasks and edits the settings that decide which task types are
 * reminded of. The reminder dialog opens its query while being built, so ExibirAvisoTarefa can
 * look at the result and skip the dialog when it is empty. The settings dialog works on cached
 * updates: posted rows wait in memory until OK applies them, and Cancel closes without applying.
 * registrarAvisoTarefa hands the reminder to the model and must run before the record forms' check
 * can show anything.
 */
#include "messaging/tasks/view/aviso_tarefa.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/text.h"
#include "messaging/tasks/model/aviso_tarefa.h"
#include "persistence/classe/gerar.h"
#include "persistence/orm/tabela.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/form_registro.h"
#include "ui/record/view/frm.h"

namespace orvane::messaging::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using persistence::session;

namespace {

widgets::Column coluna(const char* campo, const char* titulo, bool visivel = true) {
  widgets::Column c;
  c.field = campo;
  c.caption = titulo;
  c.visible = visivel;
  return c;
}

QPushButton* botao(QWidget* pai, const char* nome, const char* texto) {
  auto* b = new QPushButton(QString::fromUtf8(texto), pai);
  b->setObjectName(nome);
  return b;
}

}  // namespace

// cdcliente must hold a number, since std::stoll throws on empty or non-numeric text; cdtptarefa
// may be empty.
Tfrmdlgavisotarefa::Tfrmdlgavisotarefa(const std::string& cdcliente, const std::string& cdtptarefa, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("frmdlgavisotarefa"));
  setWindowTitle(QStringLiteral("Aviso de Tarefa"));
  qry_ = std::make_unique<db::Query>(session().confire());
  // The same test chooses the statement here and the binding below, so :cdtptarefa is bound
  // exactly when the text contains it.
  qry_->setSql(SqlAvisoTarefa(!cdtptarefa.empty()));
  qry_->setParam("cdempresa", session().cdempresa());
  qry_->setParam("cdcliente", std::stoll(cdcliente));
  if (!cdtptarefa.empty()) qry_->setParam("cdtptarefa", std::stoll(cdtptarefa));
  qry_->open();
  auto* raiz = new QVBoxLayout(this);
  auto* grd = new widgets::DataGrid(*qry_, this);
  grd->setObjectName("grd");
  grd->setReadOnly(true);
  grd->setInteraction(&session().interaction());
  grd->setColumns({coluna("cdtarefa", "Código"), coluna("nmtarefa", "Tarefa"), coluna("nmcliente", "Cliente"),
                   coluna("nmtptarefa", "Tipo"), coluna("dtemissao", "Emissão"), coluna("nmfuncionario", "Criador")});
  raiz->addWidget(grd, 1);
  QToolBar* nav = ui::view::Navegador(*grd, this, QStringLiteral("navaviso"));
  if (auto* filtro = nav->findChild<QAction*>(QStringLiteral("navavisofiltrar"))) filtro->setText(QStringLiteral("Filtro"));
  raiz->addWidget(nav);
  auto* linha = new QHBoxLayout;
  linha->addStretch(1);
  QPushButton* fechar = botao(this, "btnfechar", "&Fechar");
  linha->addWidget(fechar);
  raiz->addLayout(linha);
  connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
  setFixedSize(900, 340);
}

// Defined here because the header only declares Query, and unique_ptr needs the complete type to
// delete it.
Tfrmdlgavisotarefa::~Tfrmdlgavisotarefa() = default;

// For tabela "tppedido" and codigo "3" the rows come from tppedidotarefa where cdtppedido is 3, in
// cdtppedidotarefa order. The table name is joined into SQL, so it is lowered and checked before
// it is stored. codigo must be numeric.
Tfrmdlgsetavisotarefa::Tfrmdlgsetavisotarefa(const std::string& tabela, const std::string& codigo, QWidget* parent)
    : QDialog(parent), ftabela(core::checkSqlIdentifier(core::lowerAscii(tabela))), fcodigo(codigo) {
  setObjectName(QStringLiteral("frmdlgsetavisotarefa"));
  setWindowTitle(QString::fromUtf8("Configuração de Aviso de Tarefa"));
  const std::string t = ftabela + "tarefa";
  qry_ = std::make_unique<db::Query>(session().confire());
  std::string sql = "select * from " + t + " where cd" + ftabela + "=:codigo";
  if (session().tabelas().boempresa(t)) {
    sql += " and cdempresa=:cdempresa";
    qry_->setParam("cdempresa", session().cdempresa());
  }
  qry_->setSql(sql + " order by cd" + t);
  qry_->setParam("codigo", std::stoll(codigo));
  qry_->setUpdateTable(t);
  // From here on, posting a row only stores it in the cache; applyUpdates in btnOkClick writes the
  // cached changes to the update table.
  qry_->setCachedUpdates(true);
  qry_->open();
  const std::string chave = "cd" + t;
  // A new row is tied to the type record at once; otherwise it would not meet the condition this
  // query selects by.
  qry_->onNewRecord = [this](db::Dataset& d) { d.field("cd" + ftabela).setAsString(fcodigo); };
  // The key is drawn only while it is null, so editing a row keeps its code. chave and t are
  // copied into the lambda because it runs after the constructor has returned.
  qry_->beforePost = [this, chave, t](db::Dataset& d) {
    if (d.field(chave).isNull()) d.field(chave).setInt64(persistence::TGerar::GerarCodigo(t));
    ui::TRegistro::set_update(d);
  };
  auto* raiz = new QVBoxLayout(this);
  grd_ = new widgets::DataGrid(*qry_, this);
  grd_->setObjectName("grd");
  grd_->setInteraction(&session().interaction());
  grd_->setColumns({ui::view::registro::colunaLista("cdeventoregistro", "Evento Registro", "eventoregistro"),
                    ui::view::registro::colunaLista("cdtptarefa", "Tipo Tarefa", "tptarefa")});
  // The navigator under the grid, with the row's insert, delete, edit, post and cancel.
  QToolBar* barra = ui::view::Navegador(*grd_, this, QStringLiteral("tbavisotarefa"));
  barra->addSeparator();
  QAction* inserir = barra->addAction(QStringLiteral("Inserir"));
  inserir->setObjectName("actinserir");
  connect(inserir, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { qry_->append(); }); });
  QAction* excluir = barra->addAction(QStringLiteral("Excluir"));
  excluir->setObjectName("actexcluir");
  connect(excluir, &QAction::triggered, this, [this] {
    ui::view::acao(this, [this] {
      // Deleting, like editing below, needs a current row, so it does nothing on an empty list.
      if (qry_->active() && !qry_->isEmpty()) qry_->deleteRecord();
    });
  });
  QAction* editar = barra->addAction(QStringLiteral("Editar"));
  editar->setObjectName("acteditar");
  connect(editar, &QAction::triggered, this, [this] {
    ui::view::acao(this, [this] {
      if (qry_->active() && !qry_->isEmpty() && !qry_->editing()) qry_->edit();
    });
  });
  QAction* gravar = barra->addAction(QStringLiteral("Gravar"));
  gravar->setObjectName("actgravar");
  connect(gravar, &QAction::triggered, this, [this] {
    ui::view::acao(this, [this] {
      if (qry_->editing()) qry_->post();
    });
  });
  QAction* cancelarLinha = barra->addAction(QStringLiteral("Cancelar"));
  cancelarLinha->setObjectName("actcancelarlinha");
  connect(cancelarLinha, &QAction::triggered, this, [this] {
    ui::view::acao(this, [this] {
      // Drops the changes of the row being edited; rows posted earlier stay in the cache.
      if (qry_->editing()) qry_->cancel();
    });
  });
  raiz->addWidget(grd_, 1);
  raiz->addWidget(barra);
  auto* linha = new QHBoxLayout;
  linha->addStretch(1);
  QPushButton* ok = botao(this, "btnok", "&OK");
  ok->setDefault(true);
  QPushButton* cancelar = botao(this, "btncancelar", "&Cancelar");
  linha->addWidget(ok);
  linha->addWidget(cancelar);
  raiz->addLayout(linha);
  connect(ok, &QPushButton::clicked, this, [this] { btnOkClick(); });
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
  resize(720, 320);
}

Tfrmdlgsetavisotarefa::~Tfrmdlgsetavisotarefa() = default;

// The order matters: a row still being edited is posted first, or its changes would not be in the
// cache when applyUpdates runs. An exception in either step skips accept(), so the dialog is not
// closed as confirmed.
void Tfrmdlgsetavisotarefa::btnOkClick() {
  ui::view::acao(this, [this] {
    if (qry_->editing()) qry_->post();
    qry_->applyUpdates();
    accept();
  });
}

// The dialog is built and its query run even when nothing is to be shown; an empty result returns
// false before anything appears.
bool ExibirAvisoTarefa(const std::string& cdcliente, const std::string& cdtptarefa) {
  Tfrmdlgavisotarefa d(cdcliente, cdtptarefa);
  if (d.qry().isEmpty()) return false;
  ui::view::executarDialogo(d);
  return true;
}

bool ExibirSetAvisoTarefa(const std::string& tabela, const std::string& codigo) {
  Tfrmdlgsetavisotarefa d(tabela, codigo);
  return ui::view::executarDialogo(d) == QDialog::Accepted;
}

void registrarAvisoTarefa() { instalarExibirAvisoTarefa(&ExibirAvisoTarefa); }

}  // namespace orvane::messaging::view
