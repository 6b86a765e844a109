/*
 * Turns a node picked in a tree into a printed purchase report or a maintenance run, asking only
 * for the periods, code lists and options that node takes. The controller in ctl_ holds the rules:
 * CamposDe says what a node shows and ImpressaoDe what it prints. aoEscolher lays out the screen
 * for the node, and aoGerar reads it and branches to a function, a cross reference, a monthly
 * report or the general print form. lerCriterios must run before either controller call, because
 * both work from the criteria it leaves in ctl_.
 */
#include "receipts/entries/view/consulta_entrada.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <algorithm>

#include "session/classe/controllermain.h"
#include "session/rotina/datahora.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "receipts/entries/controller/consulta_entrada.h"
#include "reports/print/classe/print.h"
#include "reports/sales/impressao/saida_mensal_produto.h"
#include "reports/sales/impressao/saida_referencia_cruzada.h"
#include "ui/record/view/form_registro.h"
#include "ui/record/view/lista_codigos.h"

namespace orvane::receipts::view {

using persistence::session;
using C = TControllerConsultaEntrada;

namespace {

const char* const kTitulo = "Consulta Compra";

// The filter tabs: caption (also the filter's name) and the table searched.
const char* const kAbas[][2] = {
    {"Fornecedor", "fornecedor"},  {"Cliente", "cliente"},       {"Tipo Compra", "tpentrada"},
    {"Produto", "produto"},        {"Grupo", "grupo"},           {"CFOP", "cfop"},
    {"Tipo Produto", "tpproduto"}, {"Centro Custo", "cntcusto"}, {"Plano Contas", "plconta"},
    {"Empresa", "empresa"},
};

// The column name goes into the SQL text as it stands, so callers pass fixed names, while the
// company code is bound as a parameter. A blank value comes back as an empty text after the trim,
// which the two numeric callers read as 0.
std::string empresaTexto(const char* coluna) {
  return core::trimBlanks(persistence::TGetSQL::getStr(std::string("select ") + coluna +
                                                           " from empresa where cdempresa=:e",
                                                       {{"e", session().cdempresa()}}));
}

bool cntcusto() { return empresaTexto("bocntcusto") == "S"; }

}  // namespace

TfrmConsultaEntrada::TfrmConsultaEntrada(QWidget* owner)
    : TelaRelatorio(owner, C::kForm, kTitulo), ctl_(std::make_unique<C>()) {
  adicionarPar("emissao", "Emissão", "edtdtemissaoi", "edtdtemissaof");
  adicionarPar("entrada", "Entrada", "edtdtentradai", "edtdtentradaf");
  for (const auto& a : kAbas) {
    // A filter whose table the database lacks gets no tab. pagina() then finds no page for that
    // caption, which is why inversa_ can stay null and why lerCriterios asks for the page before
    // it reads its codes.
    if (!ui::view::registro::tabelaExiste(a[1])) continue;
    adicionarAba(a[0], a[0], a[1]);
  }
  if (QWidget* p = pagina("Produto")) {
    inversa_ = new QCheckBox(QString::fromUtf8("Seleção inversa"), p);
    inversa_->setObjectName("ckbprodutoinversa");
    p->layout()->addWidget(inversa_);
  }
  retencao_ = new QCheckBox(QString::fromUtf8("Retenção"), this);
  retencao_->setObjectName("ckbboretencao");
  opcoes()->addWidget(retencao_, 0, 0);

  periodicidade_ = new QGroupBox(QString::fromUtf8("Periodicidade"), this);
  periodicidade_->setObjectName("rdgPeriodicidade");
  auto* caixa = new QHBoxLayout(periodicidade_);
  // The order of these captions is a contract: lerCriterios casts the position of the checked
  // button to the controller's Periodicidade, so a new or moved caption needs the same change in
  // that enumeration.
  for (const char* r : {"Semestral", "Quadrimestral", "Trimestral"}) {
    auto* b = new QRadioButton(QString::fromUtf8(r), periodicidade_);
    caixa->addWidget(b);
    radios_.push_back(b);
  }
  radios_.front()->setChecked(true);
  opcoes()->addWidget(periodicidade_, 1, 0);
  lblorder_ = new QLabel(QString::fromUtf8("Por"), this);
  lblorder_->setObjectName("lblorder");
  por_ = new QComboBox(this);
  por_->setObjectName("cbxpor");
  por_->addItems({QString::fromUtf8("Fornecedor/Produto"), QString::fromUtf8("Produto/Fornecedor")});
  // "Por" stays hidden; the combo stands beside the periodicity.
  auto* ordem = new QHBoxLayout;
  ordem->addWidget(lblorder_);
  ordem->addWidget(por_);
  ordem->addStretch();
  opcoes()->addLayout(ordem, 1, 1, Qt::AlignBottom);
  periodicidade_->setVisible(false);
  lblorder_->setVisible(false);
  por_->setVisible(false);

  // Both roots hold their nodes one level down. aoEscolher and aoGerar rely on that depth: a path
  // of two texts is a report or a function, and a path of one is just a heading.
  No relatorio{C::kRelatorio, {}};
  for (const std::string& r : C::Relatorios()) relatorio.filhos.push_back({r, {}});
  No funcao{C::kFuncao, {}};
  for (const std::string& f : C::Funcoes()) funcao.filhos.push_back({f, {}});
  carregarArvore({relatorio, funcao});
  podar();
  resize(1000, 640);
}

TfrmConsultaEntrada::~TfrmConsultaEntrada() = default;

bool TfrmConsultaEntrada::temNo(const std::string& texto) const {
  return !trv()->findItems(QString::fromStdString(texto), Qt::MatchExactly | Qt::MatchRecursive).isEmpty();
}

// Removes the nodes the company's tax regime and cost-centre setting rule out. Deleting a tree
// item also takes it out of the tree, so a second run, as when the screen is shown after the
// constructor has already pruned, finds nothing left to delete. An empty regime counts as 0.
void TfrmConsultaEntrada::podar() {
  const std::string regime = empresaTexto("cdtpregime");
  const std::int32_t cdtpregime = regime.empty() ? 0 : static_cast<std::int32_t>(core::parseInt64(regime));
  for (const std::string& n : C::NosPodados(cdtpregime, cntcusto()))
    for (QTreeWidgetItem* i : trv()->findItems(QString::fromStdString(n), Qt::MatchExactly | Qt::MatchRecursive))
      delete i;
}

void TfrmConsultaEntrada::aoMostrar() {
  podar();
  // The four dates start at the database's day rather than the workstation's, so a wrong local
  // clock does not shift the default period.
  const core::CivilDateTime hoje = app::TXDataHora::DtBanco().civil();
  for (const char* n : {"edtdtemissaoi", "edtdtemissaof", "edtdtentradai", "edtdtentradaf"})
    if (QDateEdit* d = data(n)) d->setDate(QDate(hoje.year, hoje.month, hoje.day));
  if (trv()->topLevelItemCount() > 0) trv()->topLevelItem(0)->setExpanded(true);
}

void TfrmConsultaEntrada::aoEscolher(const std::vector<std::string>& caminho) {
  std::string cab = kTitulo;
  for (const std::string& c : caminho) cab += " \\ " + c;
  pnl()->setText(QString::fromStdString(cab));
  const std::string no = caminho.size() == 2 ? caminho.back() : std::string();
  const C::Campos campos = no.empty() ? C::Campos() : C::CamposDe(no, cntcusto());
  actGerar()->setEnabled(campos.gerar);
  mostrarPares(campos.pares);
  mostrarAbas(campos.abas);
  paginas()->setVisible(!campos.abas.empty());
  retencao_->setVisible(caminho.size() == 2 && caminho.front() == C::kRelatorio);
  periodicidade_->setVisible(campos.periodicidade);
  por_->setVisible(campos.periodicidade);
  lblorder_->setVisible(false);
}

void TfrmConsultaEntrada::lerCriterios() {
  C& c = *ctl_;
  c.listas = C::Listas();
  // Only the lists the node shows filter its report (codigos gives none for a
  // tab it hides).
  auto ler = [this](const char* aba) { return pagina(aba) ? codigos(aba) : std::vector<std::string>{}; };
  c.listas.cdfornecedor = ler("Fornecedor");
  c.listas.cdcliente = ler("Cliente");
  c.listas.cdtpentrada = ler("Tipo Compra");
  c.listas.cdproduto = ler("Produto");
  // Groups, cost centres and chart accounts are listed by their level number;
  // the reports filter on their codes.
  auto codigosDoNivel = [&ler](const char* aba, const char* tabela) {
    // Each level number typed is looked up through the table's nunivel column and replaced by the
    // record's code as text, keeping the order of the list. An empty or hidden tab gives an empty
    // list and no lookup.
    std::vector<std::string> out;
    for (const std::string& nivel : ler(aba))
      out.push_back(core::formatInt(persistence::XRegistro::StrToCode(tabela, nivel, "nunivel")));
    return out;
  };
  c.listas.cdgrupo = codigosDoNivel("Grupo", "grupo");
  c.listas.cdcfop = ler("CFOP");
  c.listas.cdtpproduto = ler("Tipo Produto");
  c.listas.cdcntcusto = codigosDoNivel("Centro Custo", "cntcusto");
  c.listas.cdplconta = codigosDoNivel("Plano Contas", "plconta");
  c.listas.cdempresa = ler("Empresa");
  c.cdempresa = session().cdempresa();
  const auto& pares = paresVisiveis();
  auto visivel = [&](const char* par) { return std::find(pares.begin(), pares.end(), par) != pares.end(); };
  // A date pair the node hides is passed as no date at all. Without this test the dates left in
  // the hidden editors would still narrow the report.
  c.dtemissaoi = visivel("emissao") ? lerData("edtdtemissaoi") : std::nullopt;
  c.dtemissaof = visivel("emissao") ? lerData("edtdtemissaof") : std::nullopt;
  c.dtentradai = visivel("entrada") ? lerData("edtdtentradai") : std::nullopt;
  c.dtentradaf = visivel("entrada") ? lerData("edtdtentradaf") : std::nullopt;
  c.boretencao = retencao_->isVisible() && retencao_->isChecked();
  c.boprodutoinversa = inversa_ && inversa_->isChecked();
  // With the second button checked, i is 1 and the cast gives the enumeration's value 1. If no
  // button were checked the controller would keep its earlier periodicity.
  for (std::size_t i = 0; i < radios_.size(); ++i)
    if (radios_[i]->isChecked()) c.periodicidade = static_cast<C::Periodicidade>(i);
  c.por = por_->currentIndex();
  const std::string dias = empresaTexto("qtdiasaidaestoquelivroproducao");
  c.qtdiasaidaestoquelivroproducao = dias.empty() ? 0 : static_cast<std::int32_t>(core::parseInt64(dias));
}

void TfrmConsultaEntrada::aoGerar(const std::vector<std::string>& caminho) {
  // Headings and nodes without a report stop here, whatever state the button is in.
  if (caminho.size() != 2 || !C::CamposDe(caminho.back(), cntcusto()).gerar) return;
  lerCriterios();
  const std::string& no = caminho.back();
  app::TControllerMain::LogSiteAction(objectName().toStdString(), no);
  if (caminho.front() == C::kFuncao) {
    if (const auto msg = ctl_->ExecutarFuncao(no)) session().interaction().inform(*msg);
    return;
  }
  const C::Impressao imp = ctl_->ImpressaoDe(no);
  const auto& l = ctl_->listas;
  if (imp.referencia) {
    reports::PedidoReferenciaCruzada r;
    r.tabela = "entrada";
    r.medida = "vltotal";
    r.agrupamento = "produto";
    r.dti = imp.dti;
    r.dtf = imp.dtf;
    r.cntcusto = l.cdcntcusto;
    r.produto = l.cdproduto;
    r.grupo = l.cdgrupo;
    reports::ImprimirReferenciaCruzada(r);
    return;
  }
  if (!imp.mensal.empty()) {
    reports::PedidoSaidaMensal r;
    r.tabela = "entrada";
    r.entidade = imp.mensal;
    r.caption = imp.caption;
    r.dti = imp.dti;
    r.dtf = imp.dtf;
    r.cntcusto = l.cdcntcusto;
    r.grupo = l.cdgrupo;
    r.produto = l.cdproduto;
    r.excluirProdutos = ctl_->boprodutoinversa;
    r.fornecedor = l.cdfornecedor;
    r.cliente = l.cdcliente;
    if (imp.porEntidade) reports::ImprimirSaidaMensalProdutoPP(r);
    else reports::ImprimirSaidaMensalProdutoPM(r);
    return;
  }
  // Kept for ultimoPedido(). The cross reference and the monthly reports have returned by now, so
  // after one of those this still holds the request of an earlier print.
  pedido_ = Pedido{imp.cdreport, imp.sqlwhere, imp.sqlwhere2, imp.vlinteger};
  reports::TParamReport p;
  p.inicializar();
  p.cdreport = imp.cdreport;
  p.sqlwhere = imp.sqlwhere;
  p.sqlwhere2 = imp.sqlwhere2;
  p.sqlwhere3 = imp.sqlwhere3;
  p.vlinteger = imp.vlinteger;
  p.dti = imp.dti;
  p.dtf = imp.dtf;
  reports::TfrmPrint::print(p);
}

}  // namespace orvane::receipts::view
