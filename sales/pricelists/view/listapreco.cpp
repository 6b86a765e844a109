/*
 * Builds the price-list window over two queries, the list and its lines, with the second tied to
 * the first as its master. The constructor follows an order the rest relies on: queries, header
 * fields, controller, opening, rules, grid and finally the actions. Saving goes through the record
 * controller, while copying and payment terms call the model, which writes to the database itself,
 * and then reopen a list to show the result. A static pointer remembers the window to which the
 * registered opener sends its codes.
 */
#include "sales/pricelists/view/listapreco.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include "session/classe/catalogo.h"
#include "session/view/formularios.h"
#include "core/errors.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/editors.h"
#include "reports/menu/view/menu_relat.h"
#include "sales/pricelists/controller/frm_listapreco.h"
#include "sales/pricelists/model/lista_preco.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/exportar.h"
#include "ui/record/view/campos_valor.h"
#include "ui/record/view/frm.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::sales::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;

namespace {

// Gives the column a name derived from its field, so "vlvenda" becomes "tbvvlvenda". Renaming a
// field therefore changes the column's name as well.
widgets::Column nomeada(widgets::Column c) {
  c.name = "tbv" + c.field;
  return c;
}
widgets::Column marcaSN(widgets::Column c) {
  c.kind = widgets::ColumnKind::Check;
  return c;
}

}  // namespace

// Returns a reference to the pointer itself, so the constructor and the destructor can assign
// through it.
TfrmListaPreco*& TfrmListaPreco::ativo() {
  static TfrmListaPreco* f = nullptr;
  return f;
}

TfrmListaPreco::TfrmListaPreco(QWidget* owner) : RecordFormWindow(owner, "frmlistapreco", "Lista Preço") {
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  qry_->setSql("SELECT * FROM LISTAPRECO WHERE CDEMPRESA=:CDEMPRESA AND CDLISTAPRECO=:CDLISTAPRECO");
  // Names the table that receives the changes. For the lines this matters more, as their query
  // also brings the product's name from a join.
  qry_->setUpdateTable("listapreco");
  qrydetail_ = std::make_unique<db::Query>(con);
  qrydetail_->setSql(
      "SELECT ITLISTAPRECO.*, PRODUTO.NMPRODUTO FROM ITLISTAPRECO LEFT JOIN PRODUTO ON "
      "PRODUTO.CDEMPRESA=ITLISTAPRECO.CDEMPRESA AND PRODUTO.CDPRODUTO=ITLISTAPRECO.CDPRODUTO "
      "WHERE ITLISTAPRECO.CDEMPRESA=:CDEMPRESA AND ITLISTAPRECO.CDLISTAPRECO=:CDLISTAPRECO");
  qrydetail_->setUpdateTable("itlistapreco");
  qrydetail_->setMaster(qry_.get());

  const Cabecalho cab = criarCabecalho("Lista Preço");
  // The caption is found by its text among the labels that exist so far, so this must run after
  // criarCabecalho has made them. Changing the caption there would leave the loop without a match.
  for (QLabel* rotulo : findChildren<QLabel*>())
    if (rotulo->text() == QString::fromUtf8("Código")) rotulo->setText("Contrato");
  cab.grade->addWidget(new QLabel("Nome", this), 1, 2);
  QWidget* nome = campo(*qry_, "nmlistapreco", this, false);
  nome->setObjectName("edtnome");
  nome->setMinimumWidth(320);
  cab.grade->addWidget(nome, 1, 3);
  cab.grade->addWidget(new QLabel("Status", this), 2, 0);
  QWidget* status = lookup(*qry_, "cdstlistapreco", "stlistapreco", this, "nmstlistapreco", "cbxcdstlistapreco");
  cab.grade->addWidget(status, 2, 1);
  QWidget* limpar = marca(*qry_, "bolimpardescontoautomatico",
                          "Limpar desconto quando não tiver desconto automático ", this);
  limpar->setObjectName("ckbbolimpardescontoautomatico");
  cab.grade->addWidget(limpar, 2, 2, 1, 2);
  cab.grade->setColumnStretch(5, 1);
  for (QWidget* w : {static_cast<QWidget*>(cab.edtcodigo), nome, status}) widgets::installFocusColors(w);

  ui::TRegistro& reg = criarControlador("listapreco", "Lista Preço", "o", *qry_);
  reg.setControleNome("edtnome");
  qry_->setParam("cdempresa", session().cdempresa());
  // The window first opens with the code -1, a placeholder rather than a chosen list, so the
  // fields are defined before the rules and the grid are built on them. Abrir brings in the real
  // list later.
  qry_->setParam("cdlistapreco", std::int64_t{-1});
  // Set before the open below, so that this first opening already opens the lines too. The test
  // avoids opening them twice when they are active.
  qry_->afterOpen = [this](db::Dataset&) {
    if (!qrydetail_->active()) qrydetail_->open();
  };
  qry_->open();
  // The rules receive a way to move the focus but not the grid, which is created only on the next
  // line. That is why focar accepts a null tbv_.
  regras_ = std::make_unique<TControllerFrmListaPreco>(
      *qry_, *qrydetail_, [this](db::Dataset& ds, const std::string& c) { focar(ds, c); });
  criarGrade();
  reg.setSchemaAdapter({qry_.get(), qrydetail_.get()});
  ligarAcoes([this] { actSalvarExecute(); });

  auto* copiar = new QAction("Copiar", this);
  copiar->setObjectName("actcopiar");
  copiar->setProperty("tag", 2);
  addAction(copiar);
  barraRegistro()->addAction(copiar);
  connect(copiar, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { actCopiarExecute(); }); });
  auto* condpagto = new QAction(QString::fromUtf8("Condição de Pagamento"), this);
  condpagto->setObjectName("actcondpagto");
  condpagto->setProperty("tag", 2);
  addAction(condpagto);
  barraRegistro()->addAction(condpagto);
  connect(condpagto, &QAction::triggered, this,
          [this] { ui::view::acao(this, [this] { actCondpagtoExecute(); }); });

  // "Imprimir": the user reports of the form on the list shown.
  reports::view::TDTModuleMenuRelat::BotaoImprimirRegistro(this, barraRegistro(), acao("actfechar"), "listapreco",
                                                           *qry_);

  registrarUso(this);
  aoEvento(edtcodigo(), [this](QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_F12) {
      ui::view::acao(this, [this] { ui::TRegistro::ExibirInformacaoRegistro(*qry_, 99, "listapreco"); });
      return true;
    }
    // Translates the key event to the single character that CodigoKeyPress takes: Enter is 13,
    // Backspace 8 and Paste 22, as in the ASCII control codes. Other printable characters go as
    // they are. Arrows, Tab and the like return false and keep their usual effect in the field.
    char32_t tecla = 0;
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) tecla = 13;
    else if (k->key() == Qt::Key_Backspace) tecla = 8;
    else if (k->matches(QKeySequence::Paste)) tecla = 22;
    else if (k->text().size() == 1 && k->text()[0].isPrint()) tecla = k->text()[0].unicode();
    else return false;
    const bool novo = acao("actnovo") && acao("actnovo")->isEnabled();
    ui::view::acao(this, [&] { controlador().CodigoKeyPress(tecla, novo); });
    // The character is never 0 before the call, so the key is swallowed only if the controller has
    // set it to 0. Otherwise the editor still receives it.
    return tecla == 0;
  });
  concluir();
  // The first window open keeps the role; a second one does not take it over.
  if (!ativo()) ativo() = this;
}

// Only the registered window clears the pointer, so closing another one leaves the opener working.
// Without this the opener would call a destroyed window.
TfrmListaPreco::~TfrmListaPreco() {
  if (ativo() == this) ativo() = nullptr;
}

bool TfrmListaPreco::Abrir(std::int64_t codigo) { return controlador().RegistroAbrir(codigo); }

void TfrmListaPreco::actSalvarExecute() {
  // The line being typed has to leave edit mode first, so that it is among the changes Salvar
  // writes.
  qrydetail_->checkBrowseMode();
  controlador().Salvar(true);
}

void TfrmListaPreco::actCopiarExecute() {
  // Copiar reads the list from the database, so a list with edits in progress is refused: the copy
  // would lack them. The code test also refuses a record that has no positive code yet.
  if (qry_->editing() || !qry_->active() || qry_->isEmpty() || qry_->field("cdlistapreco").asInt64() <= 0) return;
  const std::int32_t novo = TModelListaPreco::Copiar(qry_->field("cdlistapreco").asInteger());
  if (novo != 0) Abrir(novo);
}

void TfrmListaPreco::actCondpagtoExecute() {
  if (!qry_->active() || qry_->isEmpty()) return;
  const std::int32_t cd = qry_->field("cdlistapreco").asInteger();
  ui::TRecTabela r;
  r.iniciar();
  r.nmtabela = "listaprecocondpagto";
  r.codigo = cd;
  r.nmcodigo = "cdlistapreco";
  ui::view::Tfrmdlttabela::Abrir_dlg_Tabela(r);
  // The text is rebuilt from the rows after the dialog has been called, and only then is the list
  // opened again. The update goes straight to the database, so the window would otherwise keep
  // showing the old dscondpagto.
  TModelListaPreco::Atualizarcondpagto(cd);
  Abrir(cd);
}

void TfrmListaPreco::buscarProdutos() {
  // Products can be added only while the list is being edited, since the new lines belong to the
  // same pending change. An empty selection adds nothing.
  if (!qry_->editing()) return;
  const std::string codigos = ui::pesquisas().LocalizarMultiSelect("produto", false, "listapreco");
  if (!codigos.empty()) regras_->AdicionarProdutos(codigos);
}

void TfrmListaPreco::criarGrade() {
  auto* pai = new QWidget(this);
  raiz()->addWidget(pai, 1);
  auto* l = new QVBoxLayout(pai);
  l->setContentsMargins(0, 0, 0, 0);
  tbv_ = new widgets::DataGrid(*qrydetail_, pai);
  tbv_->setObjectName("tbv");
  tbv_->setInteraction(&session().interaction());
  tbv_->setColumns({
      nomeada(coluna("cddigitado", "Código")),
      nomeada(coluna("nmproduto", "Produto", true)),
      nomeada(coluna("vlvenda", "Valor Venda")),
      nomeada(colunaValor("prdescontomaximo", "% Desconto Máximo")),
      nomeada(colunaValor("prdescontoautomatico", "% Desconto Automático")),
      nomeada(coluna("vlpromocional", "Valor Promocional")),
      nomeada(coluna("dtiniciopromocao", "Dt Início Promoção")),
      nomeada(coluna("dtfimpromocao", "Data Fim Promoção")),
      nomeada(coluna("vlprecotravado", "Valor Preço Travado")),
      nomeada(colunaValor("pracrescimo", "% Acréscimo")),
      nomeada(coluna("qtembalagem", "Qtd Embalagem")),
      nomeada(marcaSN(coluna("bovendafracionada", "Permite Venda Fracionada"))),
      nomeada(coluna("qtiteminicial", "Qtd Inicial")),
      nomeada(coluna("qtitemfinal", "Qtd Final")),
  });
  QToolBar* tb = ui::view::Navegador(*tbv_, pai, "tlbitlistapreco");
  QAction* agrupar = tb->addAction("Agrupar");
  agrupar->setObjectName("tlbitlistaprecoagrupar");
  connect(agrupar, &QAction::triggered, tbv_, [this] { ui::view::NavigatorButtonsButtonClick(18, *tbv_); });
  acoesDetalhe(tb, "actitlistapreco", *qry_, *qrydetail_, this);
  QAction* produtos = tb->addAction("Produtos");
  produtos->setObjectName("actprodutositlistapreco");
  connect(produtos, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { buscarProdutos(); }); });
  connect(tbv_, &widgets::DataGrid::searchRequested, this, [this] {
    // The search opens from the code column alone. The index is checked before it is used, because
    // the grid may have no current cell.
    const QModelIndex i = tbv_->view()->currentIndex();
    const auto& cols = tbv_->columns();
    if (i.isValid() && static_cast<std::size_t>(i.column()) < cols.size() && cols[i.column()].field == "cddigitado")
      ui::view::acao(this, [this] { buscarProdutos(); });
  });
  ui::view::LigarExportacao(*tbv_);
  l->addWidget(tb);
  l->addWidget(tbv_, 1);
}

// Moves to the field of the current line. Requests for the header's dataset are ignored, and an
// unknown column or a grid without rows still gives the grid the focus.
void TfrmListaPreco::focar(db::Dataset& ds, const std::string& campo) {
  if (&ds != qrydetail_.get() || !tbv_) return;
  const int col = tbv_->model().columnOf(campo);
  const int row = tbv_->model().currentRow();
  if (col >= 0 && row >= 0) tbv_->view()->setCurrentIndex(tbv_->model().index(row, col));
  tbv_->view()->setFocus();
}

void registerPriceListForms() {
  app::view::registerModuleForm("actlistapreco", [](QWidget* owner) -> QWidget* { return new TfrmListaPreco(owner); });
  app::registerOpener("listapreco", [](std::int64_t codigo) {
    // Opening by code uses a window that already exists; with none open the request does nothing.
    // The action must therefore have created the form first.
    if (TfrmListaPreco* f = TfrmListaPreco::ativo()) f->Abrir(codigo);
  });
}

}  // namespace orvane::sales::view
