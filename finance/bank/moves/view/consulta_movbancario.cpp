/*
 * Runs a report screen in which the chosen tree node decides the rest. Choosing a node asks the
 * controller for that node's filters and shows the matching fields; generating gathers the inputs
 * into one Selecao and hands it over with the node's path. The result is then tried in a fixed
 * order: a function the controller runs itself, an export to a file, and last a print request
 * copied into the report parameters. The configuration is read once, and both the tree and the
 * node filters are computed from that copy, so they stay consistent while the screen lives.
 */
#include "finance/bank/moves/view/consulta_movbancario.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QTreeWidget>

#include "finance/export/impressao/movimentacao_financeira.h"
#include "session/classe/controllermain.h"
#include "persistence/sessioncontext.h"
#include "reports/print/classe/print.h"

namespace orvane::finance::view {

using C = TControllerConsultaMovBancario;

namespace {

// Copies the controller's tree into the screen's node type, depth first. A leaf has no filhos, so
// the recursion ends there with an empty vector.
std::vector<ui::view::registro::TelaRelatorio::No> nosCm(const std::vector<C::No>& nos) {
  std::vector<ui::view::registro::TelaRelatorio::No> r;
  for (const C::No& n : nos) r.push_back({n.texto, nosCm(n.filhos)});
  return r;
}

QCheckBox* marcaCm(const char* texto, const char* nome, QWidget* pai) {
  auto* c = new QCheckBox(QString::fromUtf8(texto), pai);
  c->setObjectName(nome);
  return c;
}

}  // namespace

TfrmConsultaMovBancario::TfrmConsultaMovBancario(QWidget* owner)
    : TelaRelatorio(owner, C::kForm, "Consulta Movimento Bancário") {
  // Read before anything else, since both the tree and the first aoEscolher below depend on it.
  config_ = C::LerConfig();
  adicionarPar("data", "Data", "edtdti", "edtdtf");
  adicionarPar("vencimento", "Vencimento", "edtdtvencimentoi", "edtdtvencimentof");
  adicionarPar("entrada", "Entrada", "edtdtentradai", "edtdtentradaf");
  QWidget* pai = opcoes()->parentWidget();
  conciliado_ = marcaCm("Conciliado", "ckbconciliado", pai);
  natureza_ = new QComboBox(pai);
  natureza_->setObjectName("cbxnatureza");
  natureza_->addItems({QStringLiteral("Débito"), QStringLiteral("Crédito"), QStringLiteral("Ambos")});
  // Index 2 is "Ambos". selecao() hands the bare index to the controller, so the order Débito 0,
  // Crédito 1, Ambos 2 has to be kept when items change.
  natureza_->setCurrentIndex(2);
  titulos_ = marcaCm("Considerar somente contas a pagar e a receber", "ckbtitulos", pai);
  csv_ = marcaCm("Gerar CSV", "ckbcsv", pai);
  opcoes()->addWidget(conciliado_, 0, 0);
  opcoes()->addWidget(new QLabel(QStringLiteral("Natureza"), pai), 0, 1);
  opcoes()->addWidget(natureza_, 0, 2);
  opcoes()->addWidget(titulos_, 1, 0, 1, 3);
  opcoes()->addWidget(csv_, 2, 0);
  // Each key names both the tab and its filter. pagina() below and codigos() in selecao() use the
  // same keys, so renaming one here means renaming it there.
  for (auto [caption, filtro] : {std::pair{"Conta", "conta"}, {"Movimentação", "movimentacao"}, {"Plano Contas", "plconta"},
                                 {"Cliente", "cliente"}, {"Fornecedor", "fornecedor"},
                                 {"Status Adnt Cliente", "stadntcliente"}, {"Status Adnt Fornecedor", "stadntfornecedor"},
                                 {"Centro Custo", "cntcusto"}, {"Empresa", "empresa"}, {"Funcionário", "funcionario"}})
    adicionarAba(caption, filtro, filtro);
  clienteInverso_ = marcaCm("Seleção inversa", "ckbclienteinverso", pagina("cliente"));
  pagina("cliente")->layout()->addWidget(clienteInverso_);
  fornecedorInverso_ = marcaCm("Seleção inversa", "ckbfornecedorinverso", pagina("fornecedor"));
  pagina("fornecedor")->layout()->addWidget(fornecedorInverso_);
  carregarArvore(nosCm(C::Arvore(config_)));
  // "Relatório" opens with every group below it.
  if (trv()->topLevelItemCount() > 0) trv()->expandRecursively(trv()->indexFromItem(trv()->topLevelItem(0)));
  // No node is chosen yet; the empty path sets the heading, fields and button for that state.
  aoEscolher({});
  resize(1000, 650);
}

TfrmConsultaMovBancario::~TfrmConsultaMovBancario() = default;

// Sets each optional field from the node's filters, shown or hidden, so that nothing is left over
// from the node chosen before.
void TfrmConsultaMovBancario::aoEscolher(const std::vector<std::string>& caminho) {
  std::string cab = "Consulta Movimento Bancário";
  for (const std::string& c : caminho) cab += " \\ " + c;
  pnl()->setText(QString::fromStdString(cab));
  const C::Filtros f = C::FiltrosDoNo(caminho, config_);
  std::vector<std::string> pares;
  if (f.data) pares.push_back("data");
  if (f.vencimento) pares.push_back("vencimento");
  if (f.entrada) pares.push_back("entrada");
  mostrarPares(pares);
  // The node takes a single date. This comes after mostrarPares, which deals with whole pairs and
  // could show the second field again.
  if (f.somentePrimeira) {
    mostrarCampo(data("edtdtf"), false);
    rotuloAte("data")->setVisible(false);
  }
  rotuloPar("data")->setText(QStringLiteral("Data"));
  mostrarCampo(conciliado_, f.conciliado);
  mostrarCampo(natureza_, f.natureza);
  // The "Natureza" label has no member of its own and is found by its grid cell, row 0 and column
  // 1, where the constructor put it.
  if (auto* l = opcoes()->itemAtPosition(0, 1)) l->widget()->setVisible(f.natureza);
  mostrarCampo(titulos_, f.somenteTitulos);
  mostrarAbas(f.abas);
  actGerar()->setEnabled(f.gerar);
}

// Takes the inputs without asking whether the current node shows them; which of them count for a
// node is left to the controller.
C::Selecao TfrmConsultaMovBancario::selecao() const {
  C::Selecao s;
  s.dti = lerData("edtdti");
  s.dtf = lerData("edtdtf");
  s.vencimentoi = lerData("edtdtvencimentoi");
  s.vencimentof = lerData("edtdtvencimentof");
  s.entradai = lerData("edtdtentradai");
  s.entradaf = lerData("edtdtentradaf");
  s.conciliado = conciliado_->isChecked();
  s.somenteTitulos = titulos_->isChecked();
  s.csv = csv_->isChecked();
  s.natureza = natureza_->currentIndex();
  s.clienteInverso = clienteInverso_->isChecked();
  s.fornecedorInverso = fornecedorInverso_->isChecked();
  s.contas = codigos("conta");
  s.movimentacoes = codigos("movimentacao");
  s.plcontas = codigos("plconta");
  s.clientes = codigos("cliente");
  s.fornecedores = codigos("fornecedor");
  s.stadntcliente = codigos("stadntcliente");
  s.stadntfornecedor = codigos("stadntfornecedor");
  s.cntcustos = codigos("cntcusto");
  s.empresas = codigos("empresa");
  s.funcionarios = codigos("funcionario");
  return s;
}

void TfrmConsultaMovBancario::aoGerar(const std::vector<std::string>& caminho) {
  // Dropping the focus makes the field being edited finish its input, so that selecao() reads the
  // date just typed.
  if (QWidget* w = focusWidget()) w->clearFocus();
  const std::string no = caminho.empty() ? std::string() : caminho.back();
  app::TControllerMain::LogSiteAction(objectName().toStdString(), no);
  // True means the controller has carried out the node itself, so there is nothing to export or
  // print.
  if (C::ExecutarFuncao(caminho, selecao())) return;
  const C::Selecao s = selecao();
  if (const std::optional<std::string> tipo = C::Exportacao(caminho, s)) {
    if (accounting::TReport::imp_movimentacao_financeira(*tipo, s.empresas, s.contas, s.movimentacoes, *s.dti, *s.dtf))
      persistence::session().interaction().inform("Arquivo gerado com sucesso!");
    return;
  }
  // Assigned even when there is no request, so ultimoPedido() is then empty and not the request
  // before it. The function and export paths above return earlier and leave it untouched.
  ultimo_ = C::Gerar(caminho, selecao());
  if (!ultimo_) return;
  const C::Pedido& p = *ultimo_;
  reports::TParamReport r;
  r.inicializar();
  r.cdreport = p.cdreport;
  r.dssaida = p.dssaida;
  // Such a report takes its whole filter from sqlwhere; the other parameters keep what
  // inicializar() gave them.
  if (!p.porParametro) {
    r.sqlwhere = p.sqlwhere;
    reports::TfrmPrint::print(r);
    return;
  }
  r.sqlwhere = p.sqlwhere;
  r.sqlwhere2 = p.sqlwhere2;
  r.sqlwhere3 = p.sqlwhere3;
  r.dti = p.dti;
  r.dtf = p.dtf;
  r.boautpagtoduplicata = p.boautpagtoduplicata;
  r.vlinteger = p.vlinteger;
  r.cdempresa = p.cdempresa;
  r.cdcntcusto = p.cdcntcusto;
  r.cdplconta = p.cdplconta;
  r.cdconta = p.cdconta;
  r.cdcliente = p.cdcliente;
  r.cdfornecedor = p.cdfornecedor;
  r.acdnatureza = p.acdnatureza;
  r.adtvencimentoi = p.adtvencimentoi;
  r.adtvencimentof = p.adtvencimentof;
  r.adtbaixai = p.adtbaixai;
  r.adtbaixaf = p.adtbaixaf;
  r.adtemissaoi = p.adtemissaoi;
  r.adtemissaof = p.adtemissaof;
  r.adtentradai = p.adtentradai;
  r.adtentradaf = p.adtentradaf;
  reports::TfrmPrint::print(r);
}

}  // namespace orvane::finance::view
