/*
 * Offers a tree of payables queries, adapts the filters to the chosen node and prints the result.
 * Choosing a node runs `aoEscolher`, which asks the controller which dates, options and tabs
 * apply; generating runs `aoGerar`, which reads the controls through `selecao`, lets the
 * controller adjust the values to the node and sends the report to print. The set of visible tabs
 * is carried from one node to the next.
 */
#include "finance/titles/payables/view/consulta_autpagto.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QTreeWidget>

#include "persistence/rotina/xregistro.h"
#include "session/classe/controllermain.h"
#include "finance/titles/receivables/view/consulta_duplicata.h"
#include "reports/print/classe/print.h"
#include "ui/record/view/lista_codigos.h"

namespace orvane::finance::view {

using C = TControllerConsultaAutpagto;

namespace {

// Fixes the left-to-right order of the tabs, because the set of visible ones does not keep it. A
// tab missing from this list would never be shown by `aoEscolher`.
const std::vector<std::string> kAbasCp = {"fornecedor", "stautpagto", "cntcusto", "plconta",
                                          "tpentrada",  "tpcobranca", "empresa"};

// Copies the controller's tree into the screen's node type, calling itself for the children; a
// leaf has none, which ends the recursion.
std::vector<ui::view::registro::TelaRelatorio::No> nosCp(const std::vector<C::No>& nos) {
  std::vector<ui::view::registro::TelaRelatorio::No> r;
  for (const C::No& n : nos) r.push_back({n.texto, nosCp(n.filhos)});
  return r;
}

QComboBox* comboCp(const char* nome, const std::vector<std::string>& itens, QWidget* pai) {
  auto* c = new QComboBox(pai);
  c->setObjectName(nome);
  for (const std::string& i : itens) c->addItem(QString::fromStdString(i));
  return c;
}

}  // namespace

TfrmConsultaAutpagto::TfrmConsultaAutpagto(QWidget* owner)
    : TelaRelatorio(owner, C::kForm, "Consulta Contas a Pagar") {
  // Read first, because the starting tabs and the filters of each node depend on it.
  config_ = C::LerConfig();
  adicionarPar("emissao", "Emissão", "edtdtemissaoi", "edtdtemissaof");
  adicionarPar("vencimento", "Vencimento", "edtdtvencimentoi", "edtdtvencimentof");
  adicionarPar("baixa", "Baixa", "edtdtbaixai", "edtdtbaixaf");
  adicionarPar("entrada", "Entrada", "edtdtentradai", "edtdtentradaf");
  adicionarPar("data", "Inicial", "edtinicial", "edtfinal");
  QWidget* pai = opcoes()->parentWidget();
  tpdata_ = comboCp("cbxtpdata", C::TiposData(), pai);
  classificar_ = comboCp("cbxclassificar", C::ItensClassificar(), pai);
  // The position matters, not the text: `selecao` takes index 1 as descending.
  ordem_ = comboCp("cbxordem", {"Asc", "Desc"}, pai);
  historico_ = new QLineEdit(pai);
  historico_->setObjectName("edthistorico");
  semNota_ = new QCheckBox(QStringLiteral("s/ Nota Fiscal Compra"), pai);
  semNota_->setObjectName("ckbsemnota");
  opcoes()->addWidget(new QLabel(QStringLiteral("Tipo Data"), pai), 0, 0);
  opcoes()->addWidget(tpdata_, 0, 1);
  opcoes()->addWidget(new QLabel(QStringLiteral("Classificar"), pai), 1, 0);
  opcoes()->addWidget(classificar_, 1, 1);
  opcoes()->addWidget(new QLabel(QStringLiteral("Ordem"), pai), 1, 2);
  opcoes()->addWidget(ordem_, 1, 3);
  opcoes()->addWidget(new QLabel(QStringLiteral("Histórico"), pai), 2, 0);
  opcoes()->addWidget(historico_, 2, 1, 1, 3);
  opcoes()->addWidget(semNota_, 3, 0, 1, 2);
  // The filter name serves as both the tab's name and its table, and `selecao` asks for the chosen
  // codes by that same name.
  for (auto [caption, filtro] : {std::pair{"Fornecedor", "fornecedor"}, {"Status", "stautpagto"},
                                 {"Centro Custo", "cntcusto"}, {"Plano Contas", "plconta"}, {"Tipo Compra", "tpentrada"},
                                 {"Tipo Cobrança", "tpcobranca"}, {"Empresa", "empresa"}})
    adicionarAba(caption, filtro, filtro);
  QWidget* fornecedor = pagina("fornecedor");
  inversa_ = new QCheckBox(QStringLiteral("Seleção inversa"), fornecedor);
  inversa_->setObjectName("ckbinversa");
  // The blank first entry is index 0, which `aoGerar` also uses to switch this filter off.
  pessoa_ = comboCp("cbxpessoa", {"", "Física", "Jurídica"}, fornecedor);
  fornecedor->layout()->addWidget(inversa_);
  fornecedor->layout()->addWidget(new QLabel(QStringLiteral("Pessoa"), fornecedor));
  fornecedor->layout()->addWidget(pessoa_);
  for (const std::string& a : C::AbasIniciais(config_)) abas_.insert(a);
  realcarFocoTitulos(this);
  carregarArvore(nosCp(C::Arvore()));
  trv()->expandItem(trv()->topLevelItem(0));
  // An empty path stands for no node chosen, so the form starts with filters that match its state.
  // The tabs, options and starting set must all be ready by now.
  aoEscolher({});
  resize(1000, 650);
}

TfrmConsultaAutpagto::~TfrmConsultaAutpagto() = default;

void TfrmConsultaAutpagto::aoEscolher(const std::vector<std::string>& caminho) {
  // Stays off while the filters are rearranged; the last line turns it on only if the node can be
  // generated.
  actGerar()->setEnabled(false);
  std::string cab = "Consulta Contas a Pagar";
  for (const std::string& c : caminho) cab += " \\ " + c;
  pnl()->setText(QString::fromStdString(cab));
  const C::Filtros f = C::FiltrosDoNo(caminho, config_);
  std::vector<std::string> pares;
  if (f.emissao) pares.push_back("emissao");
  if (f.vencimento) pares.push_back("vencimento");
  if (f.baixa) pares.push_back("baixa");
  if (f.entrada) pares.push_back("entrada");
  if (f.inicial) pares.push_back("data");
  mostrarPares(pares);
  // These nodes take a single date, so the pair loses its end date and the caption between the
  // two. This must follow `mostrarPares`, which deals with the pair as a whole.
  if (f.inicial) {
    mostrarCampo(data("edtfinal"), false);
    rotuloAte("data")->setVisible(false);
  }
  auto linha = [&](int r, bool v) {
    // Empty cells give no item and are passed over. A control spanning several columns, such as
    // the history field, is met more than once, with the same result.
    for (int c = 0; c < opcoes()->columnCount(); ++c)
      if (QLayoutItem* i = opcoes()->itemAtPosition(r, c); i && i->widget()) i->widget()->setVisible(v);
  };
  linha(0, f.tipoData);
  linha(1, f.ordenar);
  linha(2, f.historico);
  linha(3, f.semNota);
  // The set changes step by step and is kept for the next node. Removal comes after insertion, so
  // a tab named in both lists ends up hidden.
  for (const std::string& a : f.mostrar) abas_.insert(a);
  for (const std::string& a : f.esconder) abas_.erase(a);
  std::vector<std::string> abas;
  for (const std::string& a : kAbasCp)
    if (abas_.count(a)) abas.push_back(a);
  // A node without tabs shows none but leaves the set alone, so the earlier tabs return with the
  // next node that has them.
  mostrarAbas(f.semAbas ? std::vector<std::string>{} : abas);
  actGerar()->setEnabled(f.gerar);
}

// Reads the controls as they stand, hidden ones included. Leaving out what does not apply to the
// node is left to `aoGerar`.
C::Selecao TfrmConsultaAutpagto::selecao() const {
  C::Selecao s;
  s.emissaoi = lerData("edtdtemissaoi");
  s.emissaof = lerData("edtdtemissaof");
  s.vencimentoi = lerData("edtdtvencimentoi");
  s.vencimentof = lerData("edtdtvencimentof");
  s.baixai = lerData("edtdtbaixai");
  s.baixaf = lerData("edtdtbaixaf");
  s.entradai = lerData("edtdtentradai");
  s.entradaf = lerData("edtdtentradaf");
  s.inicial = lerData("edtinicial");
  s.tipoData = tpdata_->currentIndex();
  s.classificar = classificar_->currentIndex();
  s.desc = ordem_->currentIndex() == 1;
  s.semNota = semNota_->isChecked();
  s.inversa = inversa_->isChecked();
  s.pessoa = pessoa_->currentIndex();
  s.historico = historico_->text().toStdString();
  s.fornecedores = codigos("fornecedor");
  s.stautpagtos = codigos("stautpagto");
  // Cost centres and accounts are chosen by level number; the conditions take
  // their codes (each then with the ones below it).
  auto porNivel = [this](const char* tabela) {
    std::vector<std::string> cds;
    for (const std::string& nivel : codigos(tabela))
      if (const std::int64_t cd = persistence::XRegistro::StrToCode(tabela, nivel, "nunivel"); cd > 0)
        cds.push_back(std::to_string(cd));
    return cds;
  };
  s.cntcustos = porNivel("cntcusto");
  s.plcontas = porNivel("plconta");
  s.tpentradas = codigos("tpentrada");
  s.tpcobrancas = codigos("tpcobranca");
  s.empresas = codigos("empresa");
  return s;
}

void TfrmConsultaAutpagto::aoGerar(const std::vector<std::string>& caminho) {
  // Taking the focus away lets an editor that commits on leaving hand over what was just typed,
  // before `selecao` reads it.
  if (QWidget* w = focusWidget()) w->clearFocus();
  const std::string no = caminho.empty() ? std::string() : caminho.back();
  C::Selecao s = C::DoNo(caminho, config_, selecao());
  // "Seleção inversa" and "Pessoa" stand on the supplier tab: with it hidden
  // they take no part, like its list.
  const std::vector<std::string>& abas = abasVisiveis();
  // Checked after `DoNo`, so the reset holds whatever that call returned.
  if (std::find(abas.begin(), abas.end(), "fornecedor") == abas.end()) {
    s.inversa = false;
    s.pessoa = 0;
  }
  // Logged before the branch below, so functions and reports both leave an entry.
  app::TControllerMain::LogSiteAction(objectName().toStdString(), no);
  // Nodes under this root run an action named by the last step of the path, and no report is
  // generated.
  if (!caminho.empty() && caminho.front() == "Função") {
    C::ExecutarFuncao(no);
    return;
  }
  // The result is kept in the form, replacing the previous one; when the controller gives none,
  // nothing is printed.
  ultimo_ = C::Gerar(caminho, s);
  if (ultimo_) reports::TfrmPrint::print(*ultimo_);
}

}  // namespace orvane::finance::view
