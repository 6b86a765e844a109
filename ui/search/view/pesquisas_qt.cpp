/*
 * Runs an SQL statement into a grid dialog and hands back the code of the row chosen there, or
 * just shows the rows. The view key selects a column table, and it also decides the footer sums,
 * the extra navigator actions and the label of the confirm button. The dialog owns its query, and
 * the chosen code is read from the query's current row after the dialog closes, while the dialog
 * object still exists. The other searches are forwarded to the generic search dialog. One instance
 * of the search class lives for the run and is registered through a single call.
 */
#include "ui/search/view/pesquisas_qt.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <vector>

#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/controller/cxgrid.h"
#include "ui/record/view/exportar.h"
#include "ui/record/view/frm.h"
#include "ui/search/view/localizar.h"

namespace orvane::ui::view {

namespace db = platform::db;
namespace widgets = platform::widgets;

namespace {

using Colunas = std::vector<std::pair<const char*, const char*>>;  // field, caption

// The lookup is by exact key, and the order of the pairs is the order of the grid's columns. An
// unknown key gives an empty list, not an error, and the constructor then leaves the grid's
// columns unset.
const Colunas& colunasDaVisao(const std::string& visao) {
  // Built on the first call and kept, so the reference returned stays valid after the function
  // ends.
  static const std::map<std::string, Colunas> visoes = {
      {"pedido",
       {{"nupedido", "Pedido"}, {"cddigitado", "Cód Produto"}, {"nmproduto", "Produto"},
        {"dtprventrega", "Previsão Entrega"}, {"qtitem", "Qtd"}, {"qtatendida", "Atendida"},
        {"vlunitario", "Valor Unitário"}, {"vltotal", "Total"}}},
      {"orcamento",
       {{"cdorcamento", "Orçamento"}, {"cddigitado", "Cód Produto"}, {"nmproduto", "Produto"},
        {"dtprventrega", "Previsão Entrega"}, {"qtitem", "Qtd"}, {"qtatendida", "Atendida"},
        {"vlunitario", "Valor Unitário"}, {"vltotal", "Total"}}},
      {"duplicata",
       {{"nuduplicata", "Contas a Receber"}, {"dtemissao", "Emissão"}, {"cdcliente", "Cód Cliente"},
        {"nmcliente", "Nome"}, {"vlduplicata", "Valor"}, {"nmstduplicata", "Status"}}},
      {"entrada",
       {{"nuentrada", "Compra"}, {"dtemissao", "Emissão"}, {"dtsaida", "Entrada"}, {"cdcfop", "CFOP"},
        {"nmtpentrada", "Tipo"}, {"vltotal", "Valor"}, {"nmfornecedor", "Fornecedor"}, {"nmcliente", "Cliente"}}},
      {"saida",
       {{"nusaida", "Nota Fiscal"}, {"nmserie", "Série"}, {"dtemissao", "Emissão"}, {"dtsaida", "Saída"},
        {"nmreduzido", "Tipo"}, {"vltotal", "Total"}, {"nmcliente", "Cliente"}, {"nmfornecedor", "Fornecedor"}}},
      {"cte",
       {{"nucte", "CTE"}, {"dtemissao", "Emissão"}, {"cdremetente", "Cd Remetente"}, {"nmremetente", "Remetente"},
        {"cddestinatario", "Cd Destinatário"}, {"nmdestinatario", "Destinatário"}, {"vlreceber", "Vl Receber"}}},
      {"autpagto",
       {{"nuautpagto", "Contas a Pagar"}, {"dtemissao", "Emissão"}, {"cdfornecedor", "Cód Fornecedor"},
        {"nmfornecedor", "Nome Fornecedor"}, {"vlautpagto", "Valor"}, {"nmstautpagto", "Status"}}},
      {"mdfe",
       {{"numdfe", "Nº MDFE"}, {"dtemissao", "Dt Emissão"}, {"nuplaca", "Nº Placa"}, {"nmstmdfe", "Status"},
        {"nmtpmdfe", "Tipo"}, {"vlcarga", "Vl Carga"}, {"qtcarga", "Qtd Carga"}}},
      // The invoices still waiting for the authority, the one chosen opened to be settled.
      {"pendentes",
       {{"dsdocumento", "Documento"}, {"nusaida", "Número"}, {"nmserie", "Série"}, {"dtemissao", "Emissão"},
        {"nmcliente", "Cliente"}, {"vltotal", "Total"}}},
  };
  // Static for the same reason: the result for an unknown key is also returned by reference.
  static const Colunas nenhuma;
  auto it = visoes.find(visao);
  return it == visoes.end() ? nenhuma : it->second;
}

}  // namespace

// The query runs on the session's connection and is opened before the grid is built. The column
// loop asks it which fields it returned, so opening it later would leave that test without a
// result set to look at.
TfrmSelecionarEntrada::TfrmSelecionarEntrada(const std::string& caption, const std::string& sql,
                                             const std::string& visao, bool escolher, QWidget* parent)
    : QDialog(parent), q_(std::make_unique<db::Query>(persistence::session().confire())) {
  setObjectName("frmSelecionarEntrada");
  setWindowTitle(QString::fromStdString(caption.empty() ? "Selecionar Nota Fiscal de Compra" : caption));
  q_->open(sql);
  auto* raiz = new QVBoxLayout(this);
  grd_ = new widgets::DataGrid(*q_, this);
  grd_->setObjectName("grd");
  grd_->setReadOnly(true);
  grd_->setGroupBoxVisible(false);
  grd_->setRowStyle(&TControllerCxGrid::AplicarNucor);
  LigarExportacao(*grd_);
  std::vector<widgets::Column> colunas;
  for (const auto& [campo, titulo] : colunasDaVisao(visao)) {
    // The table is the widest set for a view, and a field the SELECT does not return is left out.
    // An "entrada" statement without `nmcliente` shows seven of the eight columns.
    if (!q_->hasField(campo)) continue;
    widgets::Column c;
    c.field = campo;
    c.caption = titulo;
    // The CT-e list sums what is to be received; the MDF-e list its cargo.
    if (visao == "cte" && std::string(campo) == "vlreceber") {
      c.footer = widgets::Summary::Sum;
      c.footerMask = "R$,0.00;-R$,0.00";
    }
    if (visao == "mdfe" && (std::string(campo) == "vlcarga" || std::string(campo) == "qtcarga"))
      c.footer = widgets::Summary::Sum;
    colunas.push_back(c);
  }
  // When no field matched, or the view is unknown, the grid keeps the columns it has on its own.
  if (!colunas.empty()) grd_->setColumns(std::move(colunas));
  // The same two views that were given a sum above; a new view with a sum must be added here too,
  // or its total stays hidden.
  grd_->setFooterVisible(visao == "cte" || visao == "mdfe");
  raiz->addWidget(grd_, 1);
  // The row's place among the rows under the list; only the payables' list
  // also filters and exports from it.
  nav_ = Navegador(*grd_, this, "nav");
  // The actions are found by object name, so these strings must match the names the navigator
  // gives them; one not found is skipped.
  for (const char* a : {"navfiltrar", "navexportar"})
    if (QAction* acao = nav_->findChild<QAction*>(a)) acao->setVisible(visao == "autpagto");
  raiz->addWidget(nav_);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  // The pending invoices' list opens the one chosen where it is settled.
  btnOk_ = new QPushButton(visao == "pendentes" ? "&Consultar" : "&OK", this);
  btnOk_->setDefault(true);
  btnCancelar_ = new QPushButton("&Cancelar", this);
  // Buttons in a QDialog are auto-default unless told otherwise, and a focused one takes over the
  // Enter key. Turning it off here keeps Enter on the confirm button.
  btnCancelar_->setAutoDefault(false);
  botoes->addWidget(btnOk_);
  botoes->addWidget(btnCancelar_);
  // A list only to be seen closes with "&OK" alone.
  btnCancelar_->setVisible(escolher);
  raiz->addLayout(botoes);
  connect(btnOk_, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancelar_, &QPushButton::clicked, this, &QDialog::reject);
  // Activating a row counts as confirming. The bookmark is ignored because the caller reads the
  // query's current row.
  connect(grd_, &widgets::DataGrid::rowActivated, this, [this](db::Bookmark) { accept(); });
  // Opened whole: as wide as its columns (within the screen), none of them
  // hidden behind the scroll bar.
  QTableView* v = grd_->view();
  const QMargins m = raiz->contentsMargins();
  // Columns 700 wide, a row header of 20, a scroll bar of 17, a frame of 1 and side margins of 9
  // give 700 + 20 + 17 + 2 + 18 + 4 = 761.
  const int largura = v->horizontalHeader()->length() + v->verticalHeader()->width() +
                      v->verticalScrollBar()->sizeHint().width() + 2 * v->frameWidth() + m.left() + m.right() + 4;
  const QRect tela = screen() ? screen()->availableGeometry() : QRect(0, 0, 1366, 768);
  // The screen limit is applied last, so it wins over the minimum. On the fallback screen of 1366
  // x 768 the width stops at 1229 and the height, at least 320, stops at 614.
  resize(std::min(std::max(largura, sizeHint().width()), tela.width() * 9 / 10),
         std::min(std::max(sizeHint().height(), 320), tela.height() * 8 / 10));
}

// Defined here because the header only forward-declares the query class, and unique_ptr needs the
// complete type to delete it.
TfrmSelecionarEntrada::~TfrmSelecionarEntrada() = default;

std::int64_t PesquisasQt::Localizar(const std::string& tabela, bool bonovo, const std::string& tblchamada) {
  return TfrmLocalizar::Localizar(tabela, bonovo, tblchamada);
}
std::string PesquisasQt::LocalizarString(const std::string& tabela, bool bonovo, const std::string& tblchamada) {
  return TfrmLocalizar::LocalizarString(tabela, bonovo, tblchamada);
}
std::string PesquisasQt::LocalizarMultiSelect(const std::string& tabela, bool bonovo, const std::string& tblchamada) {
  return TfrmLocalizar::LocalizarMultiSelect(tabela, bonovo, tblchamada);
}
std::string PesquisasQt::Pesquisar(const std::string& tabela, int acdnatureza) {
  return TfrmLocalizar::Pesquisar(tabela, acdnatureza);
}
// Reaches the overload that takes a statement in place of the `cdnatureza` number.
std::string PesquisasQt::PesquisarSql(const std::string& tabela, const std::string& sql) {
  return TfrmLocalizar::Pesquisar(tabela, sql);
}

// An empty optional means nothing was chosen, which keeps it apart from a code of 0. `campoCodigo`
// must be a field of the statement, though it need not be a visible column.
std::optional<std::int64_t> PesquisasQt::EscolherDocumento(const std::string& caption, const std::string& sql,
                                                           const std::string& visao, const std::string& campoCodigo) {
  TfrmSelecionarEntrada f(caption, sql, visao);
  // The confirm button stays enabled on an empty list, so acceptance alone does not prove there is
  // a row to read.
  if (executarDialogo(f) != QDialog::Accepted || f.query().isEmpty()) return std::nullopt;
  return f.query().field(campoCodigo).asInt64();
}

// The dialog's result is dropped: closing it by either route means the same here.
void PesquisasQt::MostrarDocumentos(const std::string& caption, const std::string& sql, const std::string& visao) {
  TfrmSelecionarEntrada f(caption, sql, visao, false);
  executarDialogo(f);
}

// The registered pointer refers to a function static, so it outlives this call, and a repeated
// call registers the same instance again.
void InstalarPesquisas() {
  static PesquisasQt pesquisas;
  setPesquisas(&pesquisas);
}

}  // namespace orvane::ui::view
