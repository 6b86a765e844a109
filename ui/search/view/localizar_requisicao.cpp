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

#include "app/classe/sessao.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/column.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/exportar.h"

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

}  // namespace

TfrmLocalizarRequisicao::TfrmLocalizarRequisicao(QWidget* parent)
    : TfrmLocalizarRequisicao(std::make_unique<TLocalizarRequisicao>(persistence::session().confire()), parent) {}

TfrmLocalizarRequisicao::TfrmLocalizarRequisicao(std::unique_ptr<TLocalizarRequisicao> modelo, QWidget* parent)
    : TfrmLocalizarBase(*modelo, QString::fromUtf8("Localizar Requisição de Materiais"), parent),
      modelo_(std::move(modelo)) {
  setObjectName("frmLocalizarRequisicao");
  ckballrecords()->hide();
  const app::TSessao* sessao = app::TSessao::instance();
  edtcdrequisicao_ = AdicionarTexto(QString::fromUtf8("Cód Req"), "edtcdrequisicao");
  AdicionarLookup("Tipo", "cdtprequisicao", "nmtprequisicao", {}, {}, true);
  AdicionarLookup("Status", "cdstrequisicao", "nmstrequisicao");
  if (sessao && sessao->empresa.bocntcusto == "S") AdicionarLookup("Centro Custo", "cdcntcusto", "nmcntcusto", {}, {}, true);
  AdicionarLookup(QString::fromUtf8("Aplicação"), "cdtpaplicacao", "nmtpaplicacao", {}, {}, true);
  edtcdproduto_ = AdicionarCodigo("Produto", "produto");
  edtcdfuncionario_ = AdicionarCodigo("Solicitante", "funcionario");
  edtcdordproducao_ = AdicionarCodigo("Ord Prod", "ordproducao");
  const bool op = sessao && sessao->empresa.boordproducao == "S";
  edtcdordproducao_->setVisible(op);
  if (QWidget* l = findChild<QWidget*>("lblnmordproducao")) l->setVisible(op);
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
                  colunaLocalizarRequisicao("nuitem", "Nº de itens"),
                  colunaLocalizarRequisicao("qtitem", "Qtd Itens", " ,0.000;- ,0.000"),
                  colunaLocalizarRequisicao("qtatendida", "Qtd Atendida", " ,0.000;- ,0.000"),
                  colunaLocalizarRequisicao("qtaberta", "Qtd Aberto", " ,0.000;- ,0.000")});
  grd()->setFooterVisible(true);
  LigarExportacao(*grd());
  SalvarLayouts("frmLocalizarRequisicao");

  // "Requisição+Itens": the items of the listed requisitions and the chosen items.
  auto* raiz = qobject_cast<QVBoxLayout*>(layout());
  itens_ = new widgets::DataGrid(modelo_->itens(), this);
  itens_->setObjectName("grditens");
  itens_->setReadOnly(true);
  itens_->setMultiSelect(true);
  itens_->setDragRows(true);
  itens_->setColumns({colunaLocalizarRequisicao("cdrequisicao", "Req"), colunaLocalizarRequisicao("cddigitado", "Cód Produto"),
                      colunaLocalizarRequisicao("nmproduto", "Nome Produto"),
                      colunaLocalizarRequisicao("qtitem", "Quantidade"),
                      colunaLocalizarRequisicao("qtatendida", "Atendida")});
  itens_->hide();
  escolhidos_ = new widgets::DataGrid(modelo_->escolhidos(), this);
  escolhidos_->setObjectName("grdescolhidos");
  escolhidos_->setReadOnly(true);
  escolhidos_->setAcceptRowDrops(true);
  escolhidos_->setFooterVisible(true);
  escolhidos_->setColumns({colunaLocalizarRequisicao("cdrequisicao", "Req Mat"),
                           colunaLocalizarRequisicao("dtemissao", "Emissão"),
                           colunaLocalizarRequisicao("cddigitado", "Código"),
                           colunaLocalizarRequisicao("nmproduto", "Nome"), colunaLocalizarRequisicao("qtitem", "")});
  escolhidos_->hide();
  if (raiz) {
    const int i = raiz->indexOf(grd());
    raiz->insertWidget(i + 1, itens_, 1);
    raiz->insertWidget(i + 2, escolhidos_, 1);
  }
  connect(escolhidos_, &widgets::DataGrid::rowsDropped, this, [this](const widgets::RowsMimeData* rows) {
    const bool item = rows && rows->source == &itens_->model();
    acao(this, [this, item] {
      if (item) SoltarItem();
      else SoltarRequisicao();
    });
  });
  if (auto* barra = findChild<QToolBar*>("bar")) {
    auto* menu = new QMenu("Visualizar", this);
    QAction* req = menu->addAction(QString::fromUtf8("Requisição"));
    req->setObjectName("actrequisicao");
    req->setCheckable(true);
    req->setChecked(true);
    actitens_ = menu->addAction(QString::fromUtf8("Requisição+Itens"));
    actitens_->setObjectName("actrequisicaoitens");
    actitens_->setCheckable(true);
    connect(req, &QAction::triggered, this, [this, req] {
      req->setChecked(true);
      actitens_->setChecked(false);
      selecionando_ = false;
      itens_->hide();
    });
    connect(actitens_, &QAction::triggered, this, [this, req] {
      req->setChecked(false);
      actitens_->setChecked(true);
      selecionando_ = true;
      itens_->show();
    });
    auto* b = new QToolButton(barra);
    b->setText("Visualizar");
    b->setMenu(menu);
    b->setPopupMode(QToolButton::InstantPopup);
    barra->addWidget(b);
  }
  grd()->setDragRows(true);
  // With the items shown, each search fills them too.
  connect(btnFind(), &QPushButton::clicked, this, [this] {
    if (selecionando_ && modelo_->query().active()) acao(this, [this] { modelo_->LocalizarItens(); });
  });
}

TfrmLocalizarRequisicao::~TfrmLocalizarRequisicao() = default;

void TfrmLocalizarRequisicao::LerCriterios() {
  modelo_->cdrequisicao = edtcdrequisicao_->text().toStdString();
  modelo_->cdproduto = edtcdproduto_->text().toStdString();
  modelo_->cdfuncionario = edtcdfuncionario_->text().toStdString();
  modelo_->cdordproducao = edtcdordproducao_->text().toStdString();
}

void TfrmLocalizarRequisicao::SelecionarItens() {
  if (actitens_) actitens_->trigger();
  selecionando_ = true;
  itens_->show();
  escolhidos_->show();
  if (modelo_->query().active()) {
    btnFindClick();
    acao(this, [this] { modelo_->LocalizarItens(); });
  }
}

void TfrmLocalizarRequisicao::SoltarRequisicao() {
  db::Query& q = modelo_->query();
  if (!q.active() || q.isEmpty()) return;
  modelo_->AdicionarRequisicao(q.field("cdrequisicao").asInt64());
}

void TfrmLocalizarRequisicao::SoltarItem() { modelo_->AdicionarItemAtual(); }

std::int64_t TfrmLocalizarRequisicao::Localizar() { return Executar(); }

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
