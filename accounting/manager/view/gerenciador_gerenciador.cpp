/*
 * Shows the chart of accounts or the cost centres as a tree and runs the operations on its nodes.
 * Toolbar, menu and popup share one set of actions which, Fechar aside, reach the controller
 * through executar; exibir then copies the controller's nodes into the arvore_ dataset that trv_
 * displays. Moving to another row goes the other way: afterScroll tells the controller which code
 * is current. versao_ spares needless rebuilds, and carregando_ silences afterScroll during one.
 * registerForms offers both trees as module forms and lets other forms create new roots.
 */
#include "accounting/manager/view/gerenciador_gerenciador.h"

#include <QAction>
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QToolBar>
#include <QVBoxLayout>

#include <cstdint>
#include <variant>

#include "accounting/accounts/orm/nivel.h"
#include "accounting/manager/controller/gerenciador.h"
#include "accounting/manager/view/dialogo_transferencia_plconta.h"
#include "accounting/manager/view/financeiro_plconta.h"
#include "accounting/settings/view/empresacontabil.h"
#include "session/classe/controllermain.h"
#include "session/view/formularios.h"
#include "masterdata/company/model/empresa.h"
#include "platform/db/dataset.h"
#include "platform/widgets/treelist.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/cadastro.h"

namespace orvane::accounting::view {

namespace db = platform::db;
namespace widgets = platform::widgets;

namespace {

// One toolbar action. A null fazer marks the two that the constructor wires by hand, told apart by
// name: a further row with a null method would be wired to close the form.
struct Acao {
  const char* nome;
  const char* texto;
  const char* atalho;
  void (TControllerGerenciador::*fazer)();
};

// In the toolbar's order; Fechar closes the form.
const Acao kAcoes[] = {
    {"actatualizar", "Atualizar", "F5", nullptr},
    {"actnovo", "Novo", "", &TControllerGerenciador::Novo},
    {"actrecortar", "Recortar", "", &TControllerGerenciador::Recortar},
    {"actcolar", "Colar", "", &TControllerGerenciador::Colar},
    {"actrenomear", "Renomear", "", &TControllerGerenciador::Renomear},
    {"actexcluir", "Excluir", "", &TControllerGerenciador::Excluir},
    {"actpropriedades", "Propriedades", "", &TControllerGerenciador::Propriedades},
    {"acttransferir", "Transferir", "", &TControllerGerenciador::Transferir},
    {"actTransferirCSV", "Transferir CSV", "", &TControllerGerenciador::TransferirCSV},
    {"actExportar", "Exportar", "", &TControllerGerenciador::Exportar},
    {"actimportar", "Importar", "", &TControllerGerenciador::Importar},
    {"actfechar", "Fechar", "Ctrl+F4", nullptr},
};

// A filled circle of the colour, the size of a tree row's picture.
QIcon marcaDeNatureza(const QColor& cor) {
  QPixmap p(12, 12);
  // A new pixmap starts with undefined content; without this fill the area around the circle could
  // show stray pixels.
  p.fill(Qt::transparent);
  QPainter pintor(&p);
  pintor.setRenderHint(QPainter::Antialiasing);
  pintor.setPen(cor.darker(130));
  pintor.setBrush(cor);
  // A circle 10 wide placed at 1,1 in a 12 by 12 picture leaves a pixel on each side for the
  // outline.
  pintor.drawEllipse(1, 1, 10, 10);
  return QIcon(p);
}

}  // namespace

TfrmManager::TfrmManager(QWidget* owner, const std::string& tbl)
    : RecordFormWindow(owner, ("frmmanager" + tbl).c_str(), "Gerenciador"), tbl_(tbl) {
  DialogosGerenciador dialogos;
  // The callbacks let the controller ask for a dialog without knowing this form, which becomes the
  // dialog's parent.
  dialogos.propriedades = [this](const std::string& t, std::int64_t c) { return Tfrmplconta::dlgPlconta(t, c, this); };
  dialogos.transferir = [this](std::int32_t& o, std::int32_t& d) {
    return Tfrmdlgtransferenciaplconta::Transferir(o, d, this);
  };
  ctl_ = std::make_unique<TControllerGerenciador>(tela(), tbl_, std::move(dialogos));

  // The manager edits no single record: of the base's record actions it
  // keeps Novo, Excluir and Fechar, in its own toolbar order.
  QToolBar* tb = barraRegistro();
  tb->clear();
  tb->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  // findChildren returns a list of its own, so deleting actions inside the loop does not disturb
  // it. Only direct children are looked at, so actions owned by inner widgets stay.
  for (QAction* a : findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly)) {
    const QString n = a->objectName();
    if (n != "actnovo" && n != "actexcluir" && n != "actfechar") delete a;
  }
  for (const Acao& a : kAcoes) {
    // An action kept from the base is reused under its name; the others are created here.
    QAction* act = acao(a.nome);
    if (!act) {
      act = new QAction(this);
      act->setObjectName(a.nome);
      addAction(act);
    }
    act->setText(QString::fromUtf8(a.texto));
    act->setShortcut(QKeySequence(QString::fromUtf8(a.atalho)));
    // Limits F5 and Ctrl+F4 to the form that holds the focus, itself or through a child, so two
    // open managers do not compete for the same keys.
    act->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    tb->addAction(act);
    const std::string nome = a.nome;
    if (a.fazer) {
      connect(act, &QAction::triggered, this, [this, nome, f = a.fazer] { executar(nome.c_str(), f); });
    } else if (nome == "actatualizar") {
      connect(act, &QAction::triggered, this, [this] { executar("actatualizar", &TControllerGerenciador::Atualizar); });
    } else {
      connect(act, &QAction::triggered, this, [this] {
        ui::view::acao(this, [this] { app::TControllerMain::LogSiteAction(objectName().toStdString(), "actfechar"); });
        close();
      });
    }
  }
  acao("actatualizar")->setToolTip("Atualizar");
  acao("actfechar")->setToolTip("Fechar");
  // These start hidden. Toolbar, menu and popup hold the same QAction objects, so a later change
  // of visibility or enabling shows in all the places an action appears.
  for (const char* n : {"actnovo", "actexcluir", "actrenomear", "actrecortar", "actcolar", "acttransferir",
                        "actpropriedades"})
    acao(n)->setVisible(false);
  acao("actcolar")->setEnabled(false);
  if (!ctl_->contas()) {
    acao("actExportar")->setVisible(false);
    acao("actimportar")->setVisible(false);
  }

  auto* barra = new QMenuBar(this);
  QMenu* registro = barra->addMenu(QString::fromUtf8("&Registro"));
  for (const char* n : {"actatualizar", "actnovo", "actrenomear", "actexcluir", "actfechar"})
    registro->addAction(acao(n));
  adicionarMenu(barra);

  auto* pnl = new QLabel(this);
  pnl->setObjectName("pnl");
  QFont fonte("Arial");
  fonte.setPixelSize(17);
  fonte.setBold(true);
  fonte.setItalic(true);
  pnl->setFont(fonte);
  raiz()->addWidget(pnl);

  arvore_ = std::make_unique<db::Dataset>();
  arvore_->name = "arvore";
  arvore_->defineFields({db::FieldDef::of("codigo", db::FieldType::BigInt), db::FieldDef::of("pai", db::FieldType::BigInt),
                         db::FieldDef::text("texto", 250), db::FieldDef::of("natureza", db::FieldType::Integer)});
  arvore_->open();
  std::vector<widgets::Column> colunas(1);
  colunas[0].field = "texto";
  trv_ = new widgets::TreeList(*arvore_, "codigo", "pai", colunas, this);
  trv_->setObjectName("trv");
  // An account shows its nature beside its name: a green mark for revenue (1),
  // a red one for expense (2); the top node and cost centres none.
  trv_->model().setDecoration("natureza", [](const core::Value& v) -> QVariant {
    // The nature may arrive in either integer width; a value of another type leaves n at 0 and the
    // row without a mark.
    std::int64_t n = 0;
    if (const auto* i = std::get_if<std::int32_t>(&v)) n = *i;
    else if (const auto* l = std::get_if<std::int64_t>(&v)) n = *l;
    if (n != 1 && n != 2) return {};
    // Built once, at the first row that needs a mark. By then the application object exists, which
    // a QPixmap requires, so these must not become globals.
    static const QIcon receita = marcaDeNatureza(QColor(0x2e, 0x8b, 0x57));
    static const QIcon despesa = marcaDeNatureza(QColor(0xc0, 0x39, 0x2b));
    return n == 1 ? receita : despesa;
  });
  trv_->setHeaderHidden(true);
  trv_->setContextMenuPolicy(Qt::CustomContextMenu);
  auto* pumtreeview = new QMenu(this);
  pumtreeview->setObjectName("pumtreeview");
  for (const char* n : {"actnovo", "actrenomear", "actexcluir"}) pumtreeview->addAction(acao(n));
  // A scrolling view reports the position in viewport coordinates, so the viewport does the
  // mapping; mapping by the view itself could shift the menu.
  connect(trv_, &QWidget::customContextMenuRequested, this,
          [this, pumtreeview](const QPoint& p) { pumtreeview->popup(trv_->viewport()->mapToGlobal(p)); });
  raiz()->addWidget(trv_, 1);
  arvore_->afterScroll = [this](db::Dataset& ds) {
    // While exibir refills the dataset the cursor moves over rows of a half-built tree; without
    // the flag those moves could change the controller's current node.
    if (carregando_ || ds.isEmpty()) return;
    ui::view::acao(this, [this, &ds] { ctl_->Selecionar(ds.field("codigo").asInt64()); });
  };
  setWindowState(windowState() | Qt::WindowMaximized);
}

TfrmManager::~TfrmManager() = default;

void TfrmManager::aoMostrar() {
  // Mostrar runs before the title and the nodes are read from the controller.
  ctl_->Mostrar();
  findChild<QLabel*>("pnl")->setText(QString::fromStdString(ctl_->fexibe()));
  exibir();
}

void TfrmManager::executar(const char* acao, void (TControllerGerenciador::*f)()) {
  // The log entry comes before the operation, so an operation that fails has still been logged as
  // run.
  ui::view::acao(this, [this, acao, f] {
    app::TControllerMain::LogSiteAction(objectName().toStdString(), acao);
    ((*ctl_).*f)();
  });
  // What the operation changed before it stopped is shown too.
  exibir();
}

// The tree rows rebuilt from the controller's nodes when they changed; the
// node selected before stays selected when it is still there.
void TfrmManager::exibir() {
  // With the same version the tree is left alone, so branches the person collapsed stay collapsed;
  // a rebuild expands them all.
  if (ctl_->versao() == versao_) return;
  versao_ = ctl_->versao();
  // Read before the rows are emptied, since the selection is restored from it at the end.
  const std::int64_t atual = ctl_->fcodigo();
  carregando_ = true;
  arvore_->emptyDataset();
  for (const auto& n : ctl_->nos()) {
    arvore_->append();
    arvore_->field("codigo").setInt64(n.codigo);
    arvore_->field("pai").setInt64(n.pai);
    arvore_->field("texto").setString(n.texto);
    arvore_->field("natureza").setInt64(n.natureza);
    arvore_->post();
  }
  trv_->model().reload();
  trv_->expandAll();
  carregando_ = false;
  // If node 15 was current and is still in the tree, it is located and selected again; if it was
  // deleted, locate fails and the top node, code 0, becomes current.
  if (!selecionar(atual)) selecionar(0);
}

bool TfrmManager::selecionar(std::int64_t codigo) {
  if (!arvore_->locate("codigo", core::Value(codigo))) return false;
  // The controller is told directly, so it does not depend on locate causing an afterScroll. For a
  // code that is not in the tree the method has already returned and the controller keeps its
  // node.
  ctl_->Selecionar(codigo);
  return true;
}

void registerForms() {
  app::view::registerModuleForm("actmanagerplconta",
                                [](QWidget* owner) -> QWidget* { return new TfrmManager(owner, "plconta"); });
  app::view::registerModuleForm("actmanagercntcusto",
                                [](QWidget* owner) -> QWidget* { return new TfrmManager(owner, "cntcusto"); });
  // An account or a cost centre made from a form that needs one (F2, a
  // search's "Novo", the refusal of a save) is a new root of its tree, as the
  // manager's "Novo" on the top node makes it: the company's mask first (its
  // refusal offers the company form at the mask), then the properties
  // dialog, which gives the root its level code.
  for (const char* tabela : {"plconta", "cntcusto"}) {
    // An owned copy for the closure, which is called long after this loop has ended.
    const std::string t = tabela;
    ui::view::registro::registrarCadastro(
        t,
        [t](QWidget* sobre) -> std::optional<core::Value> {
          MascaraNivel::daEmpresa(t).exigir();
          const std::int64_t cd = Tfrmplconta::dlgPlconta(t, 0, sobre);
          // The dialog was opened with 0, so a cancel returns 0 and the asking form gets no value;
          // a root confirmed with code 42 is returned as 42.
          if (cd <= 0) return std::nullopt;
          return core::Value(cd);
        },
        "frmmanager" + t, "actmanager" + t);
  }
  // "Contábil" of the company form.
  masterdata::registrarOpcaoEmpresa("actcontabil", [](std::int64_t cdempresa) {
    return Tfrmempresacontabil::ExibirEmpresaContabil(cdempresa);
  });
}

}  // namespace orvane::accounting::view
