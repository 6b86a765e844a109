/*
 * Builds the report catalogue screen and connects it to its controller. The constructor creates
 * the date pairs and the tabs from the filter tables, then fills the tree with the controller's
 * nodes. Choosing a node shows the filters that node asks for; generating copies the visible
 * filters into the controller's estado and then runs the node. In the other direction the
 * controller calls focar to bring a filter to the front.
 */
#include "reports/catalogue/view/consulta_consulta.h"
#include "platform/widgets/qtext.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "session/classe/permissao.h"
#include "session/view/formularios.h"
#include "reports/catalogue/controller/consulta.h"
#include "reports/catalogue/controller/funcoes.h"
#include "reports/editors/view/report.h"
#include "ui/record/view/form_registro.h"
#include "ui/record/view/lista_codigos.h"

namespace orvane::reports::view {

namespace {

using orvane::platform::widgets::qs;

// The table a tab's lookups search (a supervisor is an employee).
std::string busca(const filtros::Aba& a) {
  const std::string t = a.tabela;
  return t == "supervisor" ? std::string("funcionario") : t;
}

// Copies a controller node into the screen's node type, calling itself for each child; a leaf ends
// the recursion with an empty filhos.
ui::view::registro::TelaRelatorio::No no(const arvore::No& n) {
  ui::view::registro::TelaRelatorio::No r{n.texto, {}};
  for (const arvore::No& f : n.filhos) r.filhos.push_back(no(f));
  return r;
}

}  // namespace

Tfrmconsulta::Tfrmconsulta(QWidget* owner)
    : TelaRelatorio(owner, TConsulta::kForm, "Consulta"), ctl_(std::make_unique<TConsulta>()) {
  // The pairs are all created once here; aoEscolher later only changes which of them are visible.
  for (const filtros::ParData& p : filtros::Pares()) adicionarPar(p.filtro, p.rotulo, p.edti, p.edtf);

  auto* lblquebra = new QLabel(QStringLiteral("Quebra"), this);
  cbxquebra_ = new QComboBox(this);
  cbxquebra_->setObjectName("cbxquebra");
  cbxquebra_->addItems({QStringLiteral("Cliente"), QStringLiteral("Etapa"), QStringLiteral("Status")});
  lblquebra->setBuddy(cbxquebra_);
  opcoes()->addWidget(lblquebra, 0, 0);
  opcoes()->addWidget(cbxquebra_, 0, 1);
  // Hidden until a chosen node sets visiveis.quebra.
  lblquebra->setVisible(false);
  cbxquebra_->setVisible(false);

  // An empty tabela means a tab without a lookup table: it skips the existence test and passes an
  // empty name to adicionarAba.
  for (const filtros::Aba& a : filtros::Abas()) {
    // A tab whose table is not in this database is not offered.
    if (*a.tabela && !ui::view::registro::tabelaExiste(busca(a))) continue;
    ui::view::CriterioLista* lista = adicionarAba(a.caption, a.filtro, *a.tabela ? busca(a) : std::string());
    lista->lsv()->setObjectName(QString::fromLatin1(a.lsv));
    // The tags are free texts: one column.
    if (std::string(a.filtro) == "tag") {
      lista->lsv()->setColumnCount(1);
      lista->lsv()->setHeaderLabels({QStringLiteral("Tag")});
    }
    QWidget* p = pagina(a.filtro);
    // The company tab names the other company a copy comes from.
    if (std::string(a.filtro) == "empresa") aba(a.filtro)->somenteOutrasEmpresas();
    // When the loop has skipped the customer tab, ckbclienteinversa_ stays null, so its readers
    // must test the pointer first.
    if (std::string(a.filtro) == "cliente") {
      ckbclienteinversa_ = new QCheckBox(QStringLiteral("Seleção inversa"), p);
      ckbclienteinversa_->setObjectName("ckbclienteinversa");
      p->layout()->addWidget(ckbclienteinversa_);
    } else if (std::string(a.filtro) == "produto") {
      ckbprodutoinversa_ = new QCheckBox(QStringLiteral("Seleção inversa"), p);
      ckbprodutoinversa_->setObjectName("ckbprodutoinversa");
      p->layout()->addWidget(ckbprodutoinversa_);
    }
  }

  // The name is tried as a tab first and then as a date box; a name that is neither does nothing.
  // Capturing this is sound because the form owns the controller that holds the callback.
  ctl_->focar = [this](const std::string& controle) {
    if (QWidget* p = pagina(controle)) {
      paginas()->setCurrentWidget(p);
    } else if (QDateEdit* d = data(controle)) {
      d->setFocus();
    }
  };

  std::vector<No> raizes;
  for (const arvore::No& r : ctl_->CarregarArvore()) raizes.push_back(no(r));
  carregarArvore(raizes);
  resize(1000, 640);
}

// Defined here because the header only declares TConsulta, and unique_ptr needs the complete type
// to delete it.
Tfrmconsulta::~Tfrmconsulta() = default;

void Tfrmconsulta::aoEscolher(const std::vector<std::string>& caminho) {
  const TConsulta::Escolha e = ctl_->Escolher(caminho);
  pnl()->setText(qs(e.cabecalho));
  actGerar()->setEnabled(e.gerar);
  mostrarPares(e.visiveis.pares);
  // The labels of the "data" pair change with the node, so they are set again at each choice.
  rotuloPar("data")->setText(qs(e.visiveis.rotuloInicial));
  rotuloAte("data")->setText(qs(e.visiveis.rotuloFinal));
  mostrarCampo(cbxquebra_, e.visiveis.quebra);
  mostrarAbas(e.visiveis.abas);
}

void Tfrmconsulta::LerListas() {
  TConsulta& c = *ctl_;
  // Emptying the lists first keeps codes of a tab that is now hidden from filtering the next
  // report.
  c.LimparListas();
  for (const std::string& f : abasVisiveis()) c.DefinirLista(f, codigos(f));
  c.estado.datas.clear();
  for (const filtros::ParData& p : filtros::Pares())
    if (std::find(paresVisiveis().begin(), paresVisiveis().end(), p.filtro) != paresVisiveis().end())
      c.estado.datas[p.filtro] = Periodo{lerData(p.edti), lerData(p.edtf)};
  // A hidden box keeps its check mark, so the inversion counts only while the customer tab is on
  // screen.
  c.estado.clienteinversa = ckbclienteinversa_ && ckbclienteinversa_->isChecked() &&
                            std::find(abasVisiveis().begin(), abasVisiveis().end(), "cliente") != abasVisiveis().end();
  // Read even while the box is hidden: estado.quebra is then the last text picked, or "Cliente",
  // the first item, if none was.
  c.estado.quebra = cbxquebra_->currentText().toStdString();
}

void Tfrmconsulta::aoGerar(const std::vector<std::string>& caminho) {
  // Must come before Gerar, which receives only the path and not the filters.
  LerListas();
  ctl_->Gerar(caminho);
}

void registerForms() {
  app::view::registerModuleForm("actConsulta", [](QWidget* owner) -> QWidget* { return new Tfrmconsulta(owner); });
  // Passes the function itself, not a list of nodes made at this moment.
  app::RegistrarArvoreDireitos(TConsulta::kForm, &TConsulta::Nos);
  registerEditorForms();
}

}  // namespace orvane::reports::view
