/*
 * Builds a search dialog for material requisitions and, in a second view, for picking single items
 * out of the requisitions found. The constructor lays out the criteria, the list columns and an
 * item selector; which cost centre and production order parts appear depends on the session's
 * company. Criteria typed in the edits are copied into the model, which holds the requisition
 * query, the items query and the chosen items that the selector's grids show. Rows dropped in the
 * selector come back through two callbacks that add to the chosen items. Callers use the two free
 * functions at the end, which return the requisition code or also append the codes of the chosen
 * items to a vector.
 */
#include "ui/search/view/localizar_requisicao.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "session/classe/sessao.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/column.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/exportar.h"
#include "ui/search/view/seletor_itens.h"

namespace orvane::ui::view {

namespace db = platform::db;
namespace widgets = platform::widgets;

namespace {

widgets::Column colunaLocalizarRequisicao(const char* campo, const char* titulo, const char* mascara = "") {
  widgets::Column c;
  c.field = campo;
  c.caption = titulo;
  c.mask = mascara;
  return c;
}

// Takes the column by value and returns the changed copy, so it can be wrapped around another
// helper's result inside a column list, as can naBanda.
widgets::Column somada(widgets::Column c) {
  c.footer = widgets::Summary::Sum;
  return c;
}

widgets::Column naBanda(widgets::Column c, const char* banda) {
  c.band = banda;
  return c;
}

}  // namespace

TfrmLocalizarRequisicao::TfrmLocalizarRequisicao(QWidget* parent)
    : TfrmLocalizarRequisicao(std::make_unique<TLocalizarRequisicao>(persistence::session().confire()), parent) {}

// The base is initialised before modelo_, so it receives *modelo while the parameter still owns
// the object. The later move hands over ownership only: the model keeps its address, and the
// base's reference to it stays valid.
TfrmLocalizarRequisicao::TfrmLocalizarRequisicao(std::unique_ptr<TLocalizarRequisicao> modelo, QWidget* parent)
    : TfrmLocalizarBase(*modelo, QString::fromUtf8("Localizar Requisição de Materiais"), parent),
      modelo_(std::move(modelo)) {
  setObjectName("frmLocalizarRequisicao");
  ckballrecords()->hide();
  setEnterProximo(true);
  // May be null when there is no session; every company option tested below then counts as off.
  const app::TSessao* sessao = app::TSessao::instance();
  edtcdrequisicao_ = AdicionarTexto(QString::fromUtf8("Cód Req"), "edtcdrequisicao");
  AdicionarLookup("Tipo", "cdtprequisicao", "nmtprequisicao", {}, {}, true);
  AdicionarLookup("Status", "cdstrequisicao", "nmstrequisicao");
  if (sessao && sessao->empresa.bocntcusto == "S") AdicionarLookup("Centro Custo", "cdcntcusto", "nmcntcusto", {}, {}, true);
  AdicionarLookup(QString::fromUtf8("Aplicação"), "cdtpaplicacao", "nmtpaplicacao", {}, {}, true);
  edtcdproduto_ = AdicionarCodigo("Produto", "produto");
  edtcdfuncionario_ = AdicionarCodigo("Solicitante", "funcionario");
  edtcdordproducao_ = AdicionarCodigoConferido("Ord Prod", "ordproducao", "Ordem Produção");
  // The production order edit is created in any case and only hidden, because LerCriterios reads
  // it without a null check. Its label is looked up by object name and must be hidden with it.
  const bool op = sessao && sessao->empresa.boordproducao == "S";
  edtcdordproducao_->setVisible(op);
  if (QWidget* l = findChild<QWidget*>("lblcdordproducao")) l->setVisible(op);
  AdicionarPeriodo(QString::fromUtf8("Emissão"), "dtemissao");
  AdicionarPeriodo("Prevista", "dtprevista");
  AdicionarPeriodo("Prevista Item", "dtprevistaitem");
  DefinirColunas({colunaLocalizarRequisicao("cdrequisicao", "Código"),
                  colunaLocalizarRequisicao("dtemissao", "Emissão"),
                  colunaLocalizarRequisicao("dtprevista", "Prevista"),
                  colunaLocalizarRequisicao("nunivel", "Cód Centro Custo"),
                  colunaLocalizarRequisicao("nmcntcusto", "Centro Custo"),
                  colunaLocalizarRequisicao("nmstrequisicao", "Status"),
                  colunaLocalizarRequisicao("nmtprequisicao", "Tipo"),
                  colunaLocalizarRequisicao("nmtpaplicacao", "Aplicação"),
                  colunaLocalizarRequisicao("nmfuncionario", "Solicitante"),
                  somada(colunaLocalizarRequisicao("nuitem", "Nº de itens")),
                  somada(colunaLocalizarRequisicao("qtitem", "Qtd Itens", " ,0.000;- ,0.000")),
                  somada(colunaLocalizarRequisicao("qtatendida", "Qtd Atendida", " ,0.000;- ,0.000")),
                  somada(colunaLocalizarRequisicao("qtaberta", "Qtd Aberto", " ,0.000;- ,0.000"))});
  // The cost centre shows only for companies that keep one.
  const bool cntcusto = sessao && sessao->empresa.bocntcusto == "S";
  // Both columns are part of the list above and are hidden by field name, so this has to come
  // after DefinirColunas.
  for (const char* c : {"nunivel", "nmcntcusto"}) grd()->setColumnVisible(c, cntcusto);
  LigarExportacao(*grd());
  SalvarLayouts("frmLocalizarRequisicao");

  // "Requisição+Itens": the items of the listed requisitions and the chosen items.
  seletor_ = new SeletorItens(
      *this, modelo_->itens(), modelo_->escolhidos(),
      {colunaLocalizarRequisicao("cdrequisicao", "Req"), colunaLocalizarRequisicao("cddigitado", "Cód Produto"),
       colunaLocalizarRequisicao("nmproduto", "Nome Produto"),
       somada(colunaLocalizarRequisicao("qtitem", "Quantidade")),
       somada(colunaLocalizarRequisicao("qtatendida", "Atendida"))},
      {naBanda(colunaLocalizarRequisicao("cdrequisicao", "Req Mat"), "Req Material"),
       naBanda(colunaLocalizarRequisicao("dtemissao", "Emissão"), "Req Material"),
       naBanda(colunaLocalizarRequisicao("cddigitado", "Código"), "Produto"),
       naBanda(colunaLocalizarRequisicao("nmproduto", "Nome"), "Produto"),
       naBanda(somada(colunaLocalizarRequisicao("qtitem", "")), "Quantidade")},
      {QString::fromUtf8("Requisição"), QString::fromUtf8("Requisição+Itens"), "actrequisicao", "actrequisicaoitens"},
      [this] { SoltarRequisicao(); }, [this] { SoltarItem(); });
  seletor_->gradeItens()->setFooterVisible(true);
}

TfrmLocalizarRequisicao::~TfrmLocalizarRequisicao() = default;

// Copies the four typed criteria as raw text, with no number conversion here; an empty edit gives
// an empty string.
void TfrmLocalizarRequisicao::LerCriterios() {
  modelo_->cdrequisicao = edtcdrequisicao_->text().toStdString();
  modelo_->cdproduto = edtcdproduto_->text().toStdString();
  modelo_->cdfuncionario = edtcdfuncionario_->text().toStdString();
  modelo_->cdordproducao = edtcdordproducao_->text().toStdString();
}

// Changes the view first and then repeats the search, but only if one is already open: Localizado
// fills the items only while they are shown, so rows listed earlier would otherwise have none.
// Before a first search nothing is run.
void TfrmLocalizarRequisicao::SelecionarItens() {
  seletor_->Selecionar();
  if (modelo_->query().active()) btnFindClick();
}

// Adds the requisition on the query's current row. Without an open query or with an empty result
// there is no row to read, so the drop is ignored.
void TfrmLocalizarRequisicao::SoltarRequisicao() {
  db::Query& q = modelo_->query();
  if (!q.active() || q.isEmpty()) return;
  modelo_->AdicionarRequisicao(q.field("cdrequisicao").asInt64());
}

// With the items shown, each search fills them too.
void TfrmLocalizarRequisicao::Localizado() {
  // Skips the items query while only requisitions are shown.
  if (seletor_->mostrandoItens()) modelo_->LocalizarItens();
}

void TfrmLocalizarRequisicao::SoltarItem() { modelo_->AdicionarItemAtual(); }

platform::widgets::DataGrid* TfrmLocalizarRequisicao::gradeItens() const { return seletor_->gradeItens(); }
platform::widgets::DataGrid* TfrmLocalizarRequisicao::gradeEscolhidos() const { return seletor_->gradeEscolhidos(); }

std::int64_t TfrmLocalizarRequisicao::Localizar() { return Executar(); }

// Appends to itens and never clears it: with 5 already in it and items 8 and 9 chosen, the caller
// gets 5, 8, 9. A result of 0 leaves the vector untouched. The chosen items are emptied before the
// dialog runs, so that earlier choices don't mix in, and again afterwards, once their codes have
// been copied out. A nonzero result doesn't promise new codes, since the list of chosen items
// isn't checked for being empty.
std::int64_t TfrmLocalizarRequisicao::LocalizarItens(std::vector<std::int64_t>& itens) {
  SelecionarItens();
  modelo_->LimparEscolhidos();
  const std::int64_t cd = Executar();
  if (cd != 0) {
    const auto v = modelo_->CodigosEscolhidos();
    itens.insert(itens.end(), v.begin(), v.end());
  }
  modelo_->LimparEscolhidos();
  return cd;
}

std::int64_t LocalizarRequisicao() { return TfrmLocalizarBase::Instancia<TfrmLocalizarRequisicao>().Localizar(); }
std::int64_t LocalizarItensRequisicao(std::vector<std::int64_t>& itens) {
  return TfrmLocalizarBase::Instancia<TfrmLocalizarRequisicao>().LocalizarItens(itens);
}

}  // namespace orvane::ui::view
