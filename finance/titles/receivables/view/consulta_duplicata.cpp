/*
 * Builds the receivables report screen and turns what the user enters into a request for the
 * controller. The constructor lays out date pairs, option rows and code tabs; choosing a tree node
 * runs aoEscolher, which asks the controller for that node's filters and shows just those. "Gerar"
 * runs aoGerar, which reads the widgets through selecao(), lets the controller adapt the result to
 * the node, and then either executes a bulk function or prints a report. The configuration held in
 * config_ feeds the tree, the filters and the request, so it is read before the tree is built and
 * again at each show.
 */
#include "finance/titles/receivables/view/consulta_duplicata.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>
#include <QPalette>
#include <QLabel>
#include <QTreeWidget>

#include "persistence/rotina/xregistro.h"
#include "session/classe/controllermain.h"
#include "reports/print/classe/print.h"
#include "ui/record/view/lista_codigos.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::finance::view {

using C = TControllerConsultaDuplicata;

namespace {

// Copies the controller's tree into the base screen's node type, one call per level. A node
// without children gets an empty list, which ends the recursion.
std::vector<ui::view::registro::TelaRelatorio::No> nosCd(const std::vector<C::No>& nos) {
  std::vector<ui::view::registro::TelaRelatorio::No> r;
  for (const C::No& n : nos) r.push_back({n.texto, nosCd(n.filhos)});
  return r;
}

// Items keep the order of the list, and selecao() hands on the index rather than the text, so
// reordering a list changes what a choice means.
QComboBox* comboCd(const char* nome, const std::vector<std::string>& itens, QWidget* pai) {
  auto* c = new QComboBox(pai);
  c->setObjectName(nome);
  for (const std::string& i : itens) c->addItem(QString::fromStdString(i));
  return c;
}

class FocoAmarelo : public QObject {
 public:
  using QObject::QObject;
  // Returning false lets the editor handle the focus event itself; the filter just recolours. The
  // cast to QWidget holds because realcarFocoTitulos installs the filter on widgets alone.
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
      auto* w = static_cast<QWidget*>(o);
      QPalette p = w->palette();
      p.setColor(QPalette::Base, e->type() == QEvent::FocusIn ? QColor(0xFF, 0xFF, 0x93) : QColor(Qt::white));
      w->setPalette(p);
    }
    return false;
  }
};

}  // namespace

// Reaches the editors that exist at the moment of the call, so it has to run after the screen has
// created its fields. The filter is a child of the screen and is deleted with it.
void realcarFocoTitulos(QWidget* tela) {
  auto* f = new FocoAmarelo(tela);
  for (QWidget* w : tela->findChildren<QWidget*>())
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QDateEdit*>(w) || qobject_cast<QComboBox*>(w))
      w->installEventFilter(f);
}

TfrmConsultaDuplicata::TfrmConsultaDuplicata(QWidget* owner)
    : TelaRelatorio(owner, C::kForm, "Consulta Contas a Receber") {
  config_ = C::LerConfig();
  adicionarPar("emissao", "Emissão", "edtdtemissaoi", "edtdtemissaof");
  adicionarPar("vencimento", "Vencimento", "edtdtvencimentoi", "edtdtvencimentof");
  adicionarPar("baixa", "Baixa", "edtdtbaixai", "edtdtbaixaf");
  adicionarPar("data", "Inicial", "edtinicial", "edtfinal");
  QWidget* pai = opcoes()->parentWidget();
  tpdata_ = comboCd("cbxtpdata", C::TiposData(), pai);
  classificar_ = comboCd("cbxclassificar", C::ItensClassificar(), pai);
  ordem_ = comboCd("cbxordem", {"Asc", "Desc"}, pai);
  juros_ = new QCheckBox(QStringLiteral("Juros"), pai);
  juros_->setObjectName("ckbjuros");
  opcoes()->addWidget(new QLabel(QStringLiteral("Tipo Data"), pai), 0, 0);
  opcoes()->addWidget(tpdata_, 0, 1);
  opcoes()->addWidget(new QLabel(QStringLiteral("Classificar"), pai), 1, 0);
  opcoes()->addWidget(classificar_, 1, 1);
  opcoes()->addWidget(new QLabel(QStringLiteral("Ordem"), pai), 1, 2);
  opcoes()->addWidget(ordem_, 1, 3);
  opcoes()->addWidget(juros_, 2, 0);
  // The filter name serves as both tab key and table name here, and selecao() asks for the codes
  // by the same key. A renamed key must change in both places.
  for (auto [caption, filtro] :
       {std::pair{"&Cliente", "cliente"}, {"&Status", "stduplicata"}, {"&Representante", "representante"},
        {"Tipo Cobrança", "tpcobranca"}, {"&Unidade Federativa", "uf"}, {"Status Cliente", "stcliente"},
        {"Plano Contas", "plconta"}, {"Tipo Cliente", "tpcliente"}, {"Tipo Faturamento", "tpfaturamento"},
        {"Empresa", "empresa"}, {"Produto", "produto"}})
    adicionarAba(caption, filtro, filtro);
  // F8 on the customer code cycles "Código", "CNPJ", "CPF"; Enter on a document adds its customer.
  aba("cliente")->porDocumento(&C::ClientePorDocumento);
  realcarFocoTitulos(this);
  carregarArvore(nosCd(C::Arvore(config_)));
  trv()->expandItem(trv()->topLevelItem(0));
  // An empty path puts the screen in its starting state: the plain title, and the filters the
  // controller returns for no node.
  aoEscolher({});
  resize(1000, 650);
}

TfrmConsultaDuplicata::~TfrmConsultaDuplicata() = default;

int TfrmConsultaDuplicata::modoCliente() const { return aba("cliente")->modoDocumento(); }

void TfrmConsultaDuplicata::aoMostrar() {
  TelaRelatorio::aoMostrar();
  // Settings may have changed since the constructor ran. Without the representative setting,
  // report 531 is taken out of the tree; deleting inside the loop is fine because findItems
  // returned a separate list.
  config_ = C::LerConfig();
  if (config_.borepresentante) return;
  for (QTreeWidgetItem* i : trv()->findItems(QStringLiteral("531 - Posição das Receitas Representante"), Qt::MatchRecursive))
    delete i;
}

// The row numbers are those of the grid filled in the constructor: 0 date type, 1 sorting and
// order, 2 interest. Cells without a widget are skipped.
void TfrmConsultaDuplicata::mostrarOpcoes(const C::Filtros& f) {
  auto linha = [&](int r, bool v) {
    for (int c = 0; c < opcoes()->columnCount(); ++c)
      if (QLayoutItem* i = opcoes()->itemAtPosition(r, c); i && i->widget()) i->widget()->setVisible(v);
  };
  linha(0, f.tipoData);
  linha(1, f.ordenar);
  linha(2, f.juros);
}

void TfrmConsultaDuplicata::aoEscolher(const std::vector<std::string>& caminho) {
  // Disabled first and set from the filters at the end, so an exception on the way leaves "Gerar"
  // off rather than enabled for a half-prepared node.
  actGerar()->setEnabled(false);
  std::string cab = "Consulta Contas a Receber";
  for (const std::string& c : caminho) cab += " \\ " + c;
  pnl()->setText(QString::fromStdString(cab));
  const C::Filtros f = C::FiltrosDoNo(caminho, config_);
  std::vector<std::string> pares;
  if (f.emissao) pares.push_back("emissao");
  if (f.vencimento) pares.push_back("vencimento");
  if (f.baixa) pares.push_back("baixa");
  if (f.inicial) pares.push_back("data");
  mostrarPares(pares);
  // A node with a start but no end date still gets the whole pair from mostrarPares, so the end
  // field and its caption are hidden afterwards. Reversing the order would let the pair show them
  // again.
  if (f.inicial && !f.final) {
    mostrarCampo(data("edtfinal"), false);
    rotuloAte("data")->setVisible(false);
  }
  rotuloPar("data")->setText(f.limite ? QStringLiteral("Limite") : QStringLiteral("Inicial"));
  rotuloAte("data")->setText(QStringLiteral("Final"));
  mostrarOpcoes(f);
  mostrarAbas(f.abas);
  actGerar()->setEnabled(f.gerar);
}

C::Selecao TfrmConsultaDuplicata::selecao() const {
  C::Selecao s;
  s.emissaoi = lerData("edtdtemissaoi");
  s.emissaof = lerData("edtdtemissaof");
  s.vencimentoi = lerData("edtdtvencimentoi");
  s.vencimentof = lerData("edtdtvencimentof");
  s.baixai = lerData("edtdtbaixai");
  s.baixaf = lerData("edtdtbaixaf");
  s.inicial = lerData("edtinicial");
  s.final = lerData("edtfinal");
  s.tipoData = tpdata_->currentIndex();
  s.classificar = classificar_->currentIndex();
  // Index 1 is "Desc" in the list given to comboCd; index 0, "Asc", gives false.
  s.desc = ordem_->currentIndex() == 1;
  s.juros = juros_->isChecked();
  s.clientes = codigos("cliente");
  s.stduplicatas = codigos("stduplicata");
  s.representantes = codigos("representante");
  s.tpcobrancas = codigos("tpcobranca");
  s.ufs = codigos("uf");
  s.stclientes = codigos("stcliente");
  // The accounts are chosen by level number; the conditions take their codes.
  for (const std::string& nivel : codigos("plconta"))
    if (const std::int64_t cd = persistence::XRegistro::StrToCode("plconta", nivel, "nunivel"); cd > 0)
      s.plcontas.push_back(std::to_string(cd));
  s.tpclientes = codigos("tpcliente");
  s.tpfaturamentos = codigos("tpfaturamento");
  s.empresas = codigos("empresa");
  s.produtos = codigos("produto");
  return s;
}

void TfrmConsultaDuplicata::aoGerar(const std::vector<std::string>& caminho) {
  // Taking the focus away makes an editor finish its pending input before selecao() reads the
  // fields.
  if (QWidget* w = focusWidget()) w->clearFocus();
  const std::string no = caminho.empty() ? std::string() : caminho.back();
  const C::Selecao s = C::DoNo(caminho, config_, selecao());
  // Nodes under "Função" change data instead of producing a report: the action is logged before it
  // runs, and ultimo_ keeps the last report request.
  if (!caminho.empty() && caminho.front() == "Função") {
    app::TControllerMain::LogSiteAction(objectName().toStdString(), no);
    C::ExecutarFuncao(no, s);
    return;
  }
  // A report refused for a missing date is not logged as used.
  ultimo_ = C::Gerar(caminho, s);
  app::TControllerMain::LogSiteAction(objectName().toStdString(), no);
  // Without a request nothing is printed, though the use has been logged by then.
  if (ultimo_) reports::TfrmPrint::print(*ultimo_);
}

}  // namespace orvane::finance::view
