/*
 * Runs the invoice query screen: a tree of reports and functions, a period and a set of filter
 * tabs. Choosing a node decides which filters show and whether it can be run. Generating copies
 * the screen into the controller first, then follows one of three routes: a function, a
 * cross-reference report, or a numbered report sent to the print form. Pruning by company settings
 * is repeated on showing and on each choice, because choosing a node sets the tab visibility anew.
 */
#include "invoicing/invoices/view/consulta_saida.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>
#include <QTreeWidget>

#include <algorithm>

#include "session/classe/controllermain.h"
#include "session/rotina/datahora.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "invoicing/invoices/controller/consulta_saida.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "session/company/orm/empresa.h"
#include "persistence/rotina/instrucaosql.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "reports/print/classe/print.h"
#include "reports/sales/impressao/saida_referencia_cruzada.h"
#include "stock/products/orm/listas_produtos.h"
#include "ui/record/view/lista_codigos.h"

namespace orvane::invoicing::view {

using persistence::session;
using C = TControllerConsultaSaida;

namespace {

const char* const kTitulo = "Consulta Nota Fiscal";

// The filter tabs: caption (also the filter's name) and the table searched.
const char* const kAbasSaida[][2] = {
    {"Cliente", "cliente"},
    {"Representante", "representante"},
    {"Unidade Federativa", "uf"},
    {"Produto", "produto"},
    {"Tipo Nota Fiscal", "tpsaida"},
    {"Grupo", "grupo"},
    {"Rota", "rota"},
    {"Fornecedor", "fornecedor"},
    {"Condição Pagamento", "condpagto"},
    {"Tipo Cobrança", "tpcobranca"},
    {"Município", "municipio"},
    {"CFOP", "cfop"},
    {"Situação Documento", "stdocumento"},
    {"Série", "serie"},
    {"Centro Custo", "cntcusto"},
};

// The column name is joined into the SQL text, so callers must pass fixed names; only the company
// code is bound.
std::string empresaTexto(const char* coluna) {
  return persistence::TGetSQL::getStr(std::string("select ") + coluna + " from empresa where cdempresa=:e",
                                      {{"e", session().cdempresa()}});
}

}  // namespace

TfrmConsultaSaida::TfrmConsultaSaida(QWidget* owner)
    : TelaRelatorio(owner, C::kForm, kTitulo), ctl_(std::make_unique<C>()) {
  adicionarPar("periodo", "Inicial", "edtdti", "edtdtf", "Final");
  for (const auto& a : kAbasSaida) {
    // A tab whose table this database lacks is not offered.
    if (!ui::view::registro::tabelaExiste(a[1])) continue;
    adicionarAba(a[0], a[0], a[1]);
  }
  // The Produto tab may not have been added, in which case the inverse-selection box is not
  // created; lerCriterios tests the pointer for that reason.
  if (QWidget* p = pagina("Produto")) {
    inversa_ = new QCheckBox(QString::fromUtf8("Seleção inversa"), p);
    inversa_->setObjectName("ckbprodutoinversa");
    p->layout()->addWidget(inversa_);
  }
  nrecebido_ = new QCheckBox(QString::fromUtf8("Somente Não Recebido"), this);
  nrecebido_->setObjectName("ckbnrecebido");
  opcoes()->addWidget(nrecebido_, 0, 0);
  // Hidden until aoEscolher meets a report that uses it.
  nrecebido_->setVisible(false);

  const bool medicamento = stock::listasProdutos().tpproduto.ExisteMedicamento();
  No relatorio{C::kRelatorio, {}};
  for (const std::string& r : C::Relatorios(medicamento)) relatorio.filhos.push_back({r, {}});
  No funcao{C::kFuncao, {}};
  for (const std::string& f : C::Funcoes()) funcao.filhos.push_back({f, {}});
  // The tree has to be loaded before podar, which removes nodes from it.
  carregarArvore({relatorio, funcao});
  podar();
  resize(1000, 640);
}

TfrmConsultaSaida::~TfrmConsultaSaida() = default;

// Looks for the exact caption at any depth of the tree.
bool TfrmConsultaSaida::temNo(const std::string& texto) const {
  return !trv()->findItems(QString::fromStdString(texto), Qt::MatchExactly | Qt::MatchRecursive).isEmpty();
}

// The nodes the company does not use leave the tree; "Rota" never shows and
// "Representante" only for a company with representatives.
void TfrmConsultaSaida::podar() {
  const std::string regime = empresaTexto("cdtpregime");
  // An empty regime counts as 0, because std::stoi throws on an empty text.
  const std::int32_t cdtpregime = regime.empty() ? 0 : std::stoi(regime);
  const bool simples = cdtpregime == 1 || cdtpregime == 2;
  const bool representante = empresaTexto("borepresentante") == "S";
  const bool locacao = empresaTexto("bolocacao") == "S";
  // Deleting an item also takes it and its children out of the tree. A repeated call finds nothing
  // left to delete, so podar can run any number of times.
  for (const std::string& n : C::NosPodados(cdtpregime, simples, representante, locacao))
    for (QTreeWidgetItem* i : trv()->findItems(QString::fromStdString(n), Qt::MatchExactly | Qt::MatchRecursive))
      delete i;
  // This can hide a tab but never bring one back: the wanted state is combined with the current
  // one, so a tab the chosen node does not use stays hidden even for a company with
  // representatives.
  auto esconder = [this](const char* aba, bool visivel) {
    if (QWidget* p = pagina(aba)) {
      const int i = paginas()->indexOf(p);
      if (i >= 0) paginas()->setTabVisible(i, visivel && paginas()->isTabVisible(i));
    }
  };
  esconder("Rota", false);
  esconder("Representante", representante);
}

void TfrmConsultaSaida::aoMostrar() {
  podar();
  // Both ends of the period start on the same day, so the first query covers a single day unless
  // the user widens it.
  const core::CivilDateTime hoje = app::TXDataHora::DtBanco().civil();
  for (const char* n : {"edtdti", "edtdtf"})
    if (QDateEdit* d = data(n)) d->setDate(QDate(hoje.year, hoje.month, hoje.day));
  if (trv()->topLevelItemCount() > 0) trv()->topLevelItem(0)->setExpanded(true);
}

void TfrmConsultaSaida::aoEscolher(const std::vector<std::string>& caminho) {
  std::string cab = kTitulo;
  for (const std::string& c : caminho) cab += " \\ " + c;
  pnl()->setText(QString::fromStdString(cab));
  // Only a path of two levels has a parent; for a root node the parent stays empty and TemExecucao
  // is asked with that.
  const std::string pai = caminho.size() == 2 ? caminho.front() : std::string();
  const std::string no = caminho.empty() ? std::string() : caminho.back();
  const bool executa = C::TemExecucao(pai, no);
  actGerar()->setEnabled(executa);
  // A node that cannot be run shows neither the period nor any filter tab, and its generate action
  // is disabled.
  mostrarPares(executa ? std::vector<std::string>{"periodo"} : std::vector<std::string>{});
  const bool cntcusto = empresaTexto("bocntcusto") == "S";
  std::vector<std::string> abas = executa ? C::Abas(no, cntcusto) : std::vector<std::string>{};
  // "Situação Documento" stays for every node but report 249.
  if (executa && pai == C::kRelatorio && no.rfind("249", 0) != 0) abas.push_back("Situação Documento");
  mostrarAbas(abas);
  paginas()->setVisible(!abas.empty());
  const bool comRecebido = no.rfind("613", 0) == 0 || no.rfind("614", 0) == 0 || no.rfind("615", 0) == 0 ||
                           no.rfind("616", 0) == 0;
  nrecebido_->setVisible(comRecebido);
  // Has to come after mostrarAbas, so that Rota, and Representante where unused, end hidden
  // whatever tabs the node asked for.
  podar();
}

void TfrmConsultaSaida::lerCriterios() {
  C& c = *ctl_;
  // Starts from empty lists so that no code from an earlier run remains.
  c.listas = C::Listas();
  // A tab that was not added gives an empty list, without asking for its codes.
  auto ler = [this](const char* aba) { return pagina(aba) ? codigos(aba) : std::vector<std::string>{}; };
  c.listas.cdcliente = ler("Cliente");
  c.listas.cdrepresentante = ler("Representante");
  c.listas.cduf = ler("Unidade Federativa");
  c.listas.cdproduto = ler("Produto");
  c.listas.cdtpsaida = ler("Tipo Nota Fiscal");
  c.listas.cdgrupo = ler("Grupo");
  c.listas.cdrota = ler("Rota");
  c.listas.cdfornecedor = ler("Fornecedor");
  c.listas.cdcondpagto = ler("Condição Pagamento");
  c.listas.cdtpcobranca = ler("Tipo Cobrança");
  c.listas.cdmunicipio = ler("Município");
  c.listas.cdcfop = ler("CFOP");
  c.listas.nustdocumento = ler("Situação Documento");
  c.listas.cdserie = ler("Série");
  c.listas.cdcntcusto = ler("Centro Custo");
  c.cdempresa = session().cdempresa();
  // A date that cannot be read becomes a default-constructed one.
  c.dti = lerData("edtdti").value_or(core::Date{});
  c.dtf = lerData("edtdtf").value_or(core::Date{});
  c.boprodutoinversa = inversa_ && inversa_->isChecked();
  // The box keeps its tick while hidden, so it counts only when the chosen report shows it.
  c.bonrecebido = nrecebido_->isVisible() && nrecebido_->isChecked();
}

void TfrmConsultaSaida::aoGerar(const std::vector<std::string>& caminho) {
  // Repeats the test made on choosing, so a root or a node without execution does nothing here.
  if (caminho.size() != 2 || !C::TemExecucao(caminho.front(), caminho.back())) return;
  // Must come before either route, as functions and reports both take their filters from the
  // controller.
  lerCriterios();
  const std::string& no = caminho.back();
  app::TControllerMain::LogSiteAction(objectName().toStdString(), no);
  if (caminho.front() == C::kFuncao) {
    // A function that returns no message ends silently.
    if (const auto msg = ctl_->ExecutarFuncao(no)) session().interaction().inform(*msg);
    return;
  }
  const auto imp = ctl_->ImpressaoDe(no);
  // A row grouping marks a cross-reference report. It has its own request, filled directly from
  // the code lists, and never reaches the numbered print below.
  if (imp && !imp->referenciaLinha.empty()) {
    reports::PedidoReferenciaCruzada r;
    const auto& l = ctl_->listas;
    r.condpagto = l.cdcondpagto;
    r.representante = l.cdrepresentante;
    r.tabela = "saida";
    r.medida = imp->referenciaValor;
    r.agrupamento = imp->referenciaLinha;
    r.dti = ctl_->dti;
    r.dtf = ctl_->dtf;
    r.cntcusto = l.cdcntcusto;
    r.produto = l.cdproduto;
    r.grupo = l.cdgrupo;
    r.tpsaida = l.cdtpsaida;
    r.uf = l.cduf;
    reports::ImprimirReferenciaCruzada(r);
    return;
  }
  // Reached by nodes with no print definition or with report number 0; the user gets a message and
  // nothing is printed.
  if (!imp || imp->cdreport == 0)
    throw core::ValidationError("O relatório \"" + no + "\" ainda não está disponível.");
  reports::TParamReport p;
  p.inicializar();
  p.cdreport = imp->cdreport;
  p.dti = ctl_->dti;
  p.dtf = ctl_->dtf;
  p.sqlwhere = imp->sqlwhere;
  p.sqlwhere2 = imp->sqlwhere2;
  p.sqlwhere3 = imp->sqlwhere3;
  p.cdgrupo = imp->cdgrupo;
  p.cdproduto = imp->cdproduto;
  // Declared outside the condition because the parameters keep its address, which must stay valid
  // until print returns.
  persistence::TInstrucaoSQL bloco;
  // The block and the title are set only when the controller supplies rules for this report.
  if (ctl_->RegrasBloco(*imp, bloco)) {
    p.parBloco = &bloco;
    p.dstitulo = imp->titulo;
  }
  reports::TfrmPrint::print(p);
}

}  // namespace orvane::invoicing::view
