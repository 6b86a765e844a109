/*
 * Fills one shared query from the tree node chosen on the left and shows its rows in the grid on
 * the right. MontarArvore builds the tree, trvChange turns the depth and captions of the chosen
 * node into a condition, and CarregarTarefas or CarregarListas opens the query with it. The
 * controller supplies the SQL, the period conditions and the row colours. Two kinds of state must
 * not be mixed up: fbotarefa_ and fbolista_ follow the branch of the tree, while flistas_ tells
 * what the grid holds. Editing and deleting go by the latter, creating and filtering by the
 * former.
 */
#include "messaging/tasks/view/gerenciador_tarefa.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QShowEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "session/classe/catalogo.h"
#include "session/classe/sessao.h"
#include "session/rotina/datahora.h"
#include "session/rotina/strings.h"
#include "session/view/formularios.h"
#include "core/errors.h"
#include "core/text.h"
#include "messaging/tasks/model/tarefa.h"
#include "messaging/tasks/view/filtro_tarefa.h"
#include "messaging/tasks/view/lista.h"
#include "messaging/tasks/view/tarefa.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/frm.h"
#include "ui/record/view/record_form_window.h"

namespace orvane::messaging::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using G = TControllerGerenciadorTarefa;
using persistence::session;

namespace {

// Node captions pass through TXStr::Maiuscula, so code that compares them must convert its literal
// the same way or ignore case, as igual does.
QString titulo(const char* literal) { return QString::fromStdString(app::TXStr::Maiuscula(literal)); }

// Folds both sides, so the lower case literals in trvChange match the converted captions of the
// tree.
bool igual(const QString& texto, const char* literal) {
  return core::foldCase(texto.toStdString()) == core::foldCase(literal);
}

// These texts are captions and keys at once: periodo hands the caption of a node to
// CondicaoPeriodo, so a changed spelling here also changes what the controller receives.
const char* const kP1[] = {"hoje",   "ontem", "amanhã",      "atrasado",     "semana",
                           "semana passada", "proxima semana", "mês", "mês passado", "próximo mês"};
// The shorter set, without tomorrow, overdue, next week or next month. It serves the branches that
// look at issue and finish dates, among others.
const char* const kP2[] = {"hoje", "ontem", "semana", "semana passada", "mês", "mês passado"};

// The parent item owns the new node and appends it last, so the order of the calls is the order on
// screen.
QTreeWidgetItem* filho(QTreeWidgetItem* pai, const char* literal) {
  return new QTreeWidgetItem(pai, {titulo(literal)});
}

// The array is taken by reference to keep its length N, which lets one template serve both period
// lists.
template <std::size_t N>
void periodos(QTreeWidgetItem* pai, const char* const (&lista)[N]) {
  for (const char* p : lista) filho(pai, p);
}

// Builds a grid column whose width follows from the field name, so a new field gets its width from
// its prefix.
widgets::Column col(const char* campo, const char* legenda, bool visivel = true) {
  widgets::Column c;
  c.field = campo;
  c.caption = legenda;
  c.visible = visivel;
  // Codes, dates and times narrow; the texts as wide as a name usually is.
  const std::string f = campo;
  // rfind with position 0 is a "starts with" test: "cdtarefa" and "hremissao" get 80, "nmcliente"
  // gets 140, and "nmtarefa" is matched by its full name and gets 280.
  c.width = f == "nmtarefa" || f == "dsobservacao" ? 280
            : f.rfind("cd", 0) == 0 || f.rfind("dt", 0) == 0 || f.rfind("hr", 0) == 0 || f.rfind("qt", 0) == 0 ? 80
                                                                                                                   : 140;
  // The time spent is summed below the grid.
  if (f == "qtduracao") c.footer = widgets::Summary::Sum;
  return c;
}

// A field absent from the dataset, a null and a blank text all come back as an empty string. The
// row style relies on this, as the columns differ between the task and list views.
std::string campoTexto(const db::Dataset& d, const char* campo) {
  if (!d.hasField(campo)) return {};
  const db::Field f = d.field(campo);
  return f.isNull() ? std::string() : core::trimBlanks(f.asString());
}

// Without a session this answers a static empty employee, so callers always get a valid reference.
// checarFuncionario then refuses a zero employee or sector code before a view is loaded.
const app::TFuncionarioUsuario& funcionario() {
  static const app::TFuncionarioUsuario nenhum;
  const app::TSessao* s = app::TSessao::instance();
  return s ? s->usuario.funcionario : nenhum;
}

}  // namespace

// One slot shared by the windows of this class, returned by reference so that the constructor and
// destructor can assign it. The openers registered at the end of the file look here for the window
// to use.
Tfrmmanagertarefa*& Tfrmmanagertarefa::ativo() {
  static Tfrmmanagertarefa* f = nullptr;
  return f;
}

// Builds the widgets and their connections but loads no data; the tree and the first view wait for
// showEvent.
Tfrmmanagertarefa::Tfrmmanagertarefa(QWidget* owner) : QWidget(owner) {
  setObjectName(QStringLiteral("frmmanagertarefa"));
  setWindowTitle(QStringLiteral("Gerenciador de Tarefas"));
  // The query has to exist before the grid, which is constructed with a reference to it.
  fqry_ = std::make_unique<db::Query>(session().confire());
  auto* raiz = new QHBoxLayout(this);
  auto* lados = new QSplitter(Qt::Horizontal, this);
  trv_ = new QTreeWidget(lados);
  trv_->setObjectName(QStringLiteral("trv"));
  trv_->setHeaderHidden(true);
  trv_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  trv_->setMinimumWidth(200);
  auto* direita = new QWidget(lados);
  auto* dl = new QVBoxLayout(direita);
  lblopcao_ = new QLabel(QStringLiteral("Gerenciador de Tarefas"), direita);
  lblopcao_->setObjectName(QStringLiteral("lblopcao"));
  QFont f = lblopcao_->font();
  f.setBold(true);
  lblopcao_->setFont(f);
  dl->addWidget(lblopcao_);
  auto* tb = new QToolBar(direita);
  tb->setObjectName(QStringLiteral("tlbmanagertarefa"));
  tb->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // Creates an action, puts it on the toolbar and also adds it to the window itself. With the
  // WidgetWithChildren context, that second step makes the shortcut work while the focus is in the
  // tree, the grid or another child. The handler is copied into the connection, since the local
  // lambda is gone when the action fires.
  auto nova = [&](const char* nome, const char* texto, const char* tecla, std::function<void()> fazer) {
    auto* a = new QAction(QString::fromUtf8(texto), this);
    a->setObjectName(QString::fromLatin1(nome));
    if (tecla) a->setShortcut(QKeySequence(QString::fromLatin1(tecla)));
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    tb->addAction(a);
    addAction(a);
    connect(a, &QAction::triggered, this, [this, fazer] { ui::view::acao(this, fazer); });
    return a;
  };
  nova("actatualizartarefa", "Atualizar", "F5", [this] { Atualizar(); });
  nova("actnovotarefa", "Novo", "Ctrl+N", [this] { Novo(); });
  nova("actabrirtarefa", "Abrir", "Ctrl+A", [this] { Abrir(); });
  nova("acteditartarefa", "Editar", "Ctrl+E", [this] { Editar(); });
  nova("actExcluir", "Excluir", nullptr, [this] { Excluir(); });
  // Agrupar, Filtro and Altura Automática have empty handlers; their effect comes from the toggled
  // signals connected to the grid further down.
  QAction* agrupar = nova("actviewgrouptarefa", "Agrupar", nullptr, [] {});
  agrupar->setCheckable(true);
  QAction* filtro = nova("actfiltro", "Filtro", nullptr, [] {});
  filtro->setCheckable(true);
  QAction* altura = nova("actalturaautomatica", "Altura Automática", nullptr, [] {});
  altura->setCheckable(true);
  nova("actmudartarefa", "Mudar Tarefa", nullptr, [this] { Mudar(); });
  nova("actfechar", "Fechar", nullptr, [this] { close(); });
  dl->addWidget(tb);
  divisor_ = new QSplitter(Qt::Vertical, direita);
  auto* cima = new QWidget(divisor_);
  auto* cl = new QVBoxLayout(cima);
  cl->setContentsMargins(0, 0, 0, 0);
  grade_ = new widgets::DataGrid(*fqry_, cima);
  grade_->setObjectName(QStringLiteral("tbvtarefa"));
  grade_->setReadOnly(true);
  grade_->setMultiSelect(true);
  grade_->setFooterVisible(true);
  grade_->setGroupFootersVisible(true);
  grade_->setGroupBoxVisible(false);
  cl->addWidget(ui::view::Navegador(*grade_, cima, QStringLiteral("tlbtbvtarefa")));
  cl->addWidget(grade_, 1);
  pgctarefa_ = new QTabWidget(divisor_);
  pgctarefa_->setObjectName(QStringLiteral("pgctarefa"));
  divisor_->addWidget(cima);
  divisor_->addWidget(pgctarefa_);
  // The lower pane starts with no height and stays closed until abrirPainel opens it for the first
  // form.
  divisor_->setSizes({1, 0});
  dl->addWidget(divisor_, 1);
  lados->addWidget(trv_);
  lados->addWidget(direita);
  lados->setStretchFactor(1, 1);
  raiz->addWidget(lados);
  connect(agrupar, &QAction::toggled, grade_, &widgets::DataGrid::setGroupBoxVisible);
  connect(filtro, &QAction::toggled, grade_, &widgets::DataGrid::setFilterRowVisible);
  connect(altura, &QAction::toggled, grade_, &widgets::DataGrid::setAutoRowHeight);
  connect(grade_, &widgets::DataGrid::rowActivated, this, [this] { ui::view::acao(this, [this] { Editar(); }); });
  // The current item becomes null when the tree loses it, hence the test before the node is used.
  connect(trv_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* atual) {
    if (atual) ui::view::acao(this, [this, atual] { trvChange(atual); });
  });
  // Runs for the rows as they are drawn and reads the dataset rather than the columns, so hidden
  // fields count too. A colour from CorTarefa also makes the row bold; without one the default
  // style stays. In the list branch rows are left plain.
  grade_->setRowStyle([this](const db::Dataset& row) {
    widgets::RowStyle s;
    if (fbolista_) return s;
    const auto cor = G::CorTarefa(campoTexto(row, "nmsttarefa"), campoTexto(row, "cdfuncionario"),
                                  campoTexto(row, "cdfuncionario1"), campoTexto(row, "boresolvido"),
                                  std::to_string(funcionario().cdfuncionario));
    if (cor) {
      s.color = static_cast<unsigned>(*cor);
      s.bold = true;
    }
    return s;
  });
  // The first window takes the slot and a later one leaves it alone, so the openers keep pointing
  // to the same window while it lives.
  if (!ativo()) ativo() = this;
}

// Clears the slot only if it is this window's, or closing a second window would cut off the first.
Tfrmmanagertarefa::~Tfrmmanagertarefa() {
  if (ativo() == this) ativo() = nullptr;
}

QAction* Tfrmmanagertarefa::acao(const char* nome) const { return findChild<QAction*>(QString::fromLatin1(nome)); }

// Rights are applied on each show. A spontaneous event comes from the window system, for instance
// on restoring a minimized window, and stops there; otherwise the tree would be rebuilt and the
// user's selection lost.
void Tfrmmanagertarefa::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  ui::view::registro::aplicarDireitos(this);
  if (e->spontaneous()) return;
  ui::view::acao(this, [this] {
    MontarArvore();
    if (fNo_hoje_) selecionar(fNo_hoje_);
  });
}

// Rebuilds the whole tree. The depth of a node matters as much as its caption, because trvChange
// picks its branch by level; moving a node up or down changes what it loads.
void Tfrmmanagertarefa::MontarArvore() {
  // Signals are blocked so that clearing and refilling the tree does not call trvChange with
  // half-built nodes.
  const QSignalBlocker b(trv_);
  trv_->clear();
  // clear deletes the items, so the kept pointers would dangle if they were not reset here.
  fno_selecionado_ = fNo_hoje_ = fno_cliente_ = fno_tipo_ = fno_tipo1_ = nullptr;
  auto* tarefa = new QTreeWidgetItem(trv_, {titulo("tarefa")});
  QTreeWidgetItem* trabalho = filho(tarefa, "caixa trabalho");
  fNo_hoje_ = filho(trabalho, "pendente");
  fno_cliente_ = filho(fNo_hoje_, "cliente");
  fno_tipo_ = filho(fNo_hoje_, "tipo");
  fno_tipo1_ = filho(fNo_hoje_, "tipo 1");
  periodos(trabalho, kP1);
  QTreeWidgetItem* setor = filho(tarefa, "caixa setor");
  filho(setor, "pendente");
  periodos(setor, kP1);
  QTreeWidgetItem* enc = filho(tarefa, "caixa encaminhamento");
  periodos(filho(enc, "pendente"), kP1);
  periodos(filho(enc, "resolvido"), kP2);
  periodos(filho(enc, "resolvido por mim"), kP2);
  periodos(filho(tarefa, "caixa ação"), kP2);
  QTreeWidgetItem* data = filho(tarefa, "data");
  periodos(filho(data, "emissão"), kP2);
  periodos(filho(data, "termino"), kP2);
  QTreeWidgetItem* previsao = filho(data, "previsão");
  for (const char* p : {"hoje", "ontem", "amanhã", "atrasado", "semana", "semana passada", "proxima semana", "mês",
                        "mês passado"})
    filho(previsao, p);
  auto* calendario = new QTreeWidgetItem(trv_, {titulo("calendário")});
  periodos(filho(calendario, "apontamento"), kP2);
  QTreeWidgetItem* plan = filho(calendario, "planejamento");
  for (const char* p : {"hoje", "ontem", "amanhã", "semana", "semana passada", "proxima semana", "mês", "mês passado",
                        "próximo mês"})
    filho(plan, p);
  auto* lista = new QTreeWidgetItem(trv_, {titulo("lista")});
  // The status nodes come from the database, with the number of lists in parentheses after the
  // name. The caption is cut again at the parenthesis when the node is chosen.
  db::Query q(session().confire());
  q.setSql(
      "select s.nmstlista, (select count(*) from lista l where l.cdempresa=s.cdempresa and l.cdstlista=s.cdstlista) "
      "from stlista s where s.cdempresa=:e order by s.cdstlista");
  q.setParam("e", session().cdempresa());
  q.open();
  for (q.first(); !q.eof(); q.next())
    new QTreeWidgetItem(lista, {QString::fromStdString(app::TXStr::Maiuscula(campoTexto(q, "nmstlista")) + "(" +
                                                       q.field(1).asString() + ")")});
  tarefa->setExpanded(true);
  trabalho->setExpanded(true);
}

// Climbs to the root and puts each caption in front, giving for example Tarefa\Caixa
// Trabalho\Pendente. The title label and the branch flags use this path as well as the search in
// no.
QString Tfrmmanagertarefa::caminho(QTreeWidgetItem* no) const {
  QStringList partes;
  for (QTreeWidgetItem* n = no; n; n = n->parent()) partes.prepend(n->text(0));
  return partes.join(QStringLiteral("\\"));
}

// Walks the tree from the top and answers the first node whose path matches without regard to
// case. Status nodes must be asked for with their count, as it is part of the caption.
QTreeWidgetItem* Tfrmmanagertarefa::no(const QString& c) const {
  QTreeWidgetItemIterator it(trv_);
  for (; *it; ++it)
    if (caminho(*it).compare(c, Qt::CaseInsensitive) == 0) return *it;
  return nullptr;
}

// setCurrentItem emits no signal for the item that is already current, so in that case the view is
// loaded directly.
void Tfrmmanagertarefa::selecionar(QTreeWidgetItem* n) {
  if (trv_->currentItem() == n) trvChange(n);
  else trv_->setCurrentItem(n);
}

std::string Tfrmmanagertarefa::periodo(QTreeWidgetItem* n) const {
  return G::CondicaoPeriodo(n->text(0).toStdString(), app::TXDataHora::DtBanco());
}

// Turns a node into a view. The level counts the ancestors: 1 is a box or a list status, 2 a node
// in a box, 3 a period or group heading below that, 4 a group value. Nodes that match no case
// leave the query as it was.
void Tfrmmanagertarefa::trvChange(QTreeWidgetItem* n) {
  fno_selecionado_ = n;
  // A filter left by a group value must go first, or it would keep hiding rows in the next view.
  fqry_->setFilterPredicate({});
  fqry_->setFiltered(false);
  const QString c = caminho(n);
  lblopcao_->setText(c);
  // The root caption opens the path, so its first 6 or 5 characters tell the branch. In a branch
  // where both flags are false, Novo and Abrir do nothing.
  fbotarefa_ = c.left(6) == titulo("tarefa");
  fbolista_ = c.left(5).compare(QStringLiteral("lista"), Qt::CaseInsensitive) == 0;
  int nivel = 0;
  for (QTreeWidgetItem* p = n->parent(); p; p = p->parent()) ++nivel;
  QTreeWidgetItem* pai = n->parent();
  QTreeWidgetItem* avo = pai ? pai->parent() : nullptr;
  if (nivel == 0) return;
  if (nivel == 1) {
    if (!igual(pai->text(0), "lista")) return;
    // Drops the count from the caption: for "Aberta(12)" the parenthesis is at position 6, leaving
    // "Aberta", whose code is then looked up by name.
    const std::string nome = core::trimBlanks(n->text(0).toStdString().substr(0, n->text(0).toStdString().find('(')));
    const std::int64_t cd = persistence::XRegistro::NameToCode("stlista", nome);
    CarregarListas("WHERE t.cdstlista=" + std::to_string(cd));
    return;
  }
  if (nivel == 2) {
    const std::string p = periodo(n);
    if (igual(pai->text(0), "caixa trabalho") || igual(pai->text(0), "caixa setor")) {
      fcdtipo_ = igual(pai->text(0), "caixa trabalho") ? Visao::Trabalho : Visao::Setor;
      fnmdata_ = "dtprevista";
      // An empty period must give an empty condition; the column name alone would be no valid
      // comparison.
      CarregarTarefas(fcdtipo_, p.empty() ? std::string() : "dtprevista" + p);
    } else if (igual(pai->text(0), "caixa ação")) {
      fcdtipo_ = Visao::Acao;
      fnmdata_ = "dtemissao";
      CarregarTarefas(fcdtipo_, "dtemissao" + p);
    }
    return;
  }
  if (nivel == 3) {
    const std::string eu = std::to_string(funcionario().cdfuncionario);
    if (igual(avo->text(0), "caixa encaminhamento")) {
      std::string cond;
      if (igual(pai->text(0), "pendente")) {
        // The text stops at "ta." on purpose: the date column and the period are appended below.
        // Pending tasks are picked by planned date, resolved ones by finish date.
        cond = "WHERE ta.CDFUNCIONARIOORIGEM=" + eu + " AND ta.boresolvido='N' and ta.";
        fnmdata_ = "dtprevista";
      } else if (igual(pai->text(0), "resolvido")) {
        cond = "WHERE ta.CDFUNCIONARIOORIGEM=" + eu + " AND ta.boresolvido='S' and ta.";
        fnmdata_ = "dttermino";
      } else {
        cond = "WHERE ta.CDFUNCIONARIO=" + eu + " AND ta.boresolvido='S' and ta.";
        fnmdata_ = "dttermino";
      }
      fcdtipo_ = Visao::Acompanhamento;
      CarregarTarefas(fcdtipo_, cond + fnmdata_ + periodo(n));
    } else if (igual(avo->text(0), "caixa trabalho")) {
      CarregarTarefas(fcdtipo_, std::string());
    } else if (igual(avo->text(0), "data")) {
      fcdtipo_ = Visao::Data;
      fnmdata_ = igual(pai->text(0), "emissão") ? "dtemissao" : igual(pai->text(0), "termino") ? "dttermino" : "dtprevista";
      CarregarTarefas(fcdtipo_, " where t." + fnmdata_ + periodo(n));
    }
    return;
  }
  // A group value sends no new SQL; it narrows the rows already loaded through a filter predicate.
  // The parents are compared by pointer, so captions play no part here.
  if (nivel == 4 && (pai == fno_cliente_ || pai == fno_tipo_ || pai == fno_tipo1_)) {
    const std::string campo = pai == fno_cliente_ ? "nmcliente" : pai == fno_tipo_ ? "nmtptarefa" : "nmtptarefa1";
    const std::optional<std::string> valor = G::ValorDoGrupo(n->text(0).toStdString());
    // Both values are captured by copy because the query keeps the predicate after this call
    // returns. No value stands for the blank group, which takes null and blank fields alike.
    fqry_->setFilterPredicate([campo, valor](const db::Dataset& d) {
      const db::Field f = d.field(campo);
      if (!valor) return f.isNull() || core::trimBlanks(f.asString()).empty();
      return !f.isNull() && f.asString() == *valor;
    });
    fqry_->setFiltered(true);
  }
}

// Both codes go into the task SQL, so a user without them is stopped with a message before the
// current view is closed.
void Tfrmmanagertarefa::checarFuncionario() const {
  if (funcionario().cdfuncionario == 0)
    throw core::ValidationError("Usuário não está configurado como funcionário.\rVisualização dos dados não é possível.");
  if (funcionario().cdsetor == 0)
    throw core::ValidationError("Usuário não possui setor definido no cadastro do funcionário.");
}

// Replaces the query and the columns for a task view. flistas_ is changed after the open succeeds,
// and from then on Editar and Excluir treat the rows as tasks. The columns marked with acao are
// visible in the action view alone.
void Tfrmmanagertarefa::CarregarTarefas(Visao visao, const std::string& condicao) {
  checarFuncionario();
  const bool acao = visao == Visao::Acao;
  fqry_->close();
  fqry_->setSql(G::SqlTarefas(visao, condicao, session().cdempresa(), funcionario().cdfuncionario,
                              funcionario().cdsetor));
  fqry_->open();
  flistas_ = false;
  fcondicao_ = condicao;
  grade_->setColumns(
      {col("cdtarefa", "Código"), col("nmtptarefa1", "Tipo 1"), col("nmtarefa", "Tarefa"),
       col("dsobservacao", "Acão Realizada", acao), col("nmcliente", "Cliente"), col("nmitcontcliente", "Contato"),
       col("nmfuncionario", "Criador"), col("nmsttarefa", "Status"), col("nmtptarefa", "Tipo"),
       col("dtemissao", "Emissão"), col("hremissao", "Hora Emissão"),
       col("nmfuncionarioencaminhado", "Encaminhado para"), col("dttermino", "Término"), col("dtprevista", "Prevista"),
       col("dstag", "Tag"), col("nucor", "Cor", false), col("dtemissao1", "Data Ação", acao),
       col("hrinicio", "Início", acao), col("hrfim", "Fim", acao), col("qtduracao", "Duração", acao),
       col("cdfuncionario", "", false), col("boresolvido", "", false), col("cdfuncionario1", "", false),
       col("nmprioridade", "Prioridade"), col("nmlista", "Lista")});
  // Grupos deletes the nodes under the group headings. It runs while Pendente itself is selected,
  // so the node being handled is not one of those deleted.
  if (visao == Visao::Trabalho && fno_selecionado_ == fNo_hoje_) Grupos();
}

// Lists arrive under the task field names, so cdtarefa holds the code of a list here. That is why
// Editar and Excluir read one field for both and need flistas_ to tell them apart. A single blank,
// the answer of a cancelled filter, leaves the grid untouched.
void Tfrmmanagertarefa::CarregarListas(const std::string& condicao) {
  checarFuncionario();
  if (condicao == " ") return;
  fqry_->close();
  fqry_->setSql(G::SqlListas(condicao, session().cdempresa()));
  fqry_->open();
  flistas_ = true;
  fcondicao_ = condicao;
  grade_->setColumns({col("cdtarefa", "Código"), col("nmtptarefa1", "Tipo 1"), col("nmtarefa", "Lista"),
                      col("nmcliente", "Cliente"), col("nmitcontcliente", "Contato"), col("nmfuncionario", "Criador"),
                      col("nmsttarefa", "Status"), col("nmtptarefa", "Tipo"), col("dtemissao", "Emissão"),
                      col("hremissao", "Hora Emissão"), col("dttermino", "Término"), col("dtprevista", "Prevista"),
                      col("dstag", "Tag"), col("nmprioridade", "Prioridade")});
}

// Rebuilds the values under Cliente, Tipo and Tipo 1 from the loaded rows. Old nodes go first, so
// an empty view ends with no groups.
void Tfrmmanagertarefa::Grupos() {
  for (QTreeWidgetItem* n : {fno_cliente_, fno_tipo_, fno_tipo1_}) qDeleteAll(n->takeChildren());
  std::vector<std::optional<std::string>> clientes, tipos, tipos1;
  for (fqry_->first(); !fqry_->eof(); fqry_->next()) {
    // Keeps null apart from text, as the controller builds the captions from optional values.
    auto valor = [this](const char* c) -> std::optional<std::string> {
      const db::Field f = fqry_->field(c);
      return f.isNull() ? std::nullopt : std::optional(f.asString());
    };
    clientes.push_back(valor("nmcliente"));
    tipos.push_back(valor("nmtptarefa"));
    tipos1.push_back(valor("nmtptarefa1"));
  }
  // The scan leaves the cursor past the last row; going back gives Editar and Excluir a current
  // row again.
  fqry_->first();
  if (clientes.empty()) return;
  for (const auto& [no, valores] : {std::pair{fno_cliente_, &clientes}, std::pair{fno_tipo_, &tipos},
                                   std::pair{fno_tipo1_, &tipos1}})
    for (const std::string& t : G::Grupos(*valores)) new QTreeWidgetItem(no, {QString::fromStdString(t)});
}

// Runs the open query again with the same condition; the tree, its counts and its groups are not
// rebuilt.
void Tfrmmanagertarefa::Atualizar() {
  if (!fqry_->active()) return;
  fqry_->refresh();
}

// Splits the height in halves only when the pane is closed, so a size the user has dragged is
// kept.
void Tfrmmanagertarefa::abrirPainel() {
  if (divisor_->sizes().value(1) == 0) divisor_->setSizes({height() / 2, height() / 2});
}

void Tfrmmanagertarefa::abrir(std::int32_t cdtarefa) {
  abrirPainel();
  AbrirTarefa(cdtarefa, pgctarefa_, this);
}

// The code is generated before the form opens, and the form receives it like that of an existing
// record. For tasks, a lowest type code of 0 is taken as an empty type table and refused first.
void Tfrmmanagertarefa::Novo() {
  if (fbotarefa_) {
    if (persistence::TGetSQL::SQLMinInt("tptarefa", "cdtptarefa") == 0)
      throw core::ValidationError("Não há tipo de tarefa definido.");
    const std::int32_t cd = persistence::TGerar::GerarCodigo("tarefa");
    abrirPainel();
    AbrirTarefa(cd, pgctarefa_, this);
  } else if (fbolista_) {
    const std::int32_t cd = persistence::TGerar::GerarCodigo("lista");
    abrirPainel();
    AbrirLista(cd, pgctarefa_);
  }
}

// Replaces the view by the result of the filter dialog. A blank answer stops here for tasks, while
// for lists CarregarListas makes the same test.
void Tfrmmanagertarefa::Abrir() {
  std::string filtro;
  if (fbotarefa_) {
    ExibirFiltrarTarefa(filtro);
    if (filtro == " ") return;
    fcdtipo_ = Visao::Filtro;
    CarregarTarefas(Visao::Filtro, filtro);
  } else if (fbolista_) {
    ExibirFiltrarLista(filtro);
    CarregarListas(filtro);
  }
}

void Tfrmmanagertarefa::Editar() {
  if (!fqry_->active() || fqry_->isEmpty()) return;
  const auto cd = static_cast<std::int32_t>(fqry_->field("cdtarefa").asInt64());
  abrirPainel();
  if (flistas_) AbrirLista(cd, pgctarefa_);
  else AbrirTarefa(cd, pgctarefa_, this);
}

// Asks first, then deletes by code and reloads. An exception from the controller skips the
// refresh, so the grid keeps its rows.
void Tfrmmanagertarefa::Excluir() {
  if (!fqry_->active() || fqry_->isEmpty()) return;
  const auto cd = static_cast<std::int32_t>(fqry_->field("cdtarefa").asInt64());
  if (flistas_) {
    if (!session().interaction().confirm("Tem certeza que deseja excluir a lista?")) return;
    G::ExcluirLista(cd);
  } else {
    if (!session().interaction().confirm("Tem certeza que deseja excluir a tarefa?")) return;
    G::ExcluirTarefa(cd);
  }
  fqry_->refresh();
}

// Applies the values of the dialog to the selected rows. The codes are gathered by moving the
// query to each bookmark, so its current row changes along the way, and the reload happens only
// when the change reports success.
void Tfrmmanagertarefa::Mudar() {
  TTarefa t;
  if (!ExibirSetChangeTarefa(t)) return;
  t.lstcdtarefa.clear();
  for (const db::Bookmark& b : grade_->selectedBookmarks()) {
    fqry_->gotoBookmark(b);
    t.lstcdtarefa.push_back(static_cast<std::int32_t>(fqry_->field("cdtarefa").asInt64()));
  }
  if (t.set_change_tarefa(funcionario().cdfuncionario)) fqry_->refresh();
}

// Makes the manager reachable in three ways: as a module form, as the opener for a task code, and
// as the callback the list form uses for its tasks. Both openers do nothing while no manager
// window exists.
void registrarGerenciadorTarefa() {
  app::view::registerModuleForm("Actmanagertarefa",
                                [](QWidget* owner) -> QWidget* { return new Tfrmmanagertarefa(owner); });
  app::registerOpener("tarefa", [](std::int64_t codigo) {
    if (Tfrmmanagertarefa* f = Tfrmmanagertarefa::ativo()) f->abrir(static_cast<std::int32_t>(codigo));
  });
  instalarAbrirTarefaDaLista([](std::int32_t cd) {
    if (Tfrmmanagertarefa* f = Tfrmmanagertarefa::ativo()) f->abrir(cd);
  });
}

}  // namespace orvane::messaging::view
