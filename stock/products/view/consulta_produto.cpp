/*
 * Drives the product query screen: a tree of reports and functions, a filter form, and the step
 * that turns both into a print or a function call. Choosing a tree entry runs aoEscolher, which
 * shows the tabs, options and dates that entry uses and enables the generate action when it is
 * available. Generating runs aoGerar, which collects the form into a FiltroConsultaProduto and
 * lets TControllerConsultaProduto build the request. Entries are found by their tree text, so both
 * steps depend on a path of exactly two levels. The supplier tab also accepts tax documents,
 * through a mode switched in eventFilter.
 */
#include "stock/products/view/consulta_produto.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>

#include <algorithm>
#include <fstream>

#include "session/classe/controllermain.h"
#include "session/rotina/datahora.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "masterdata/lookups/classe/documento.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "reports/print/classe/print.h"
#include "stock/products/classe/etiqueta.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/lista_codigos.h"

namespace orvane::stock::view {

namespace {

using C = TControllerConsultaProduto;
const char* const kTituloProduto = "Consulta Produto";

// The tabs in page order: filter name, caption, table searched.
const char* const kAbasProduto[][3] = {
    {"produto", "&Produto", "produto"},  {"grupo", "&Grupo", "grupo"},       {"tpitem", "Tipo Item", "tpitem"},
    {"fornecedor", "&Fornecedor", "fornecedor"}, {"cliente", "&Cliente", "cliente"}, {"tamanho", "Tamanho", "tamanho"},
    {"cor", "Cor", "cor"},
};

QComboBox* escolhaProduto(QWidget* pai, const char* nome, std::initializer_list<const char*> itens) {
  auto* c = new QComboBox(pai);
  c->setObjectName(nome);
  for (const char* i : itens) c->addItem(QString::fromUtf8(i));
  return c;
}

}  // namespace

TfrmConsultaProduto::TfrmConsultaProduto(QWidget* owner)
    : TelaRelatorio(owner, C::kForm, kTituloProduto) {
  adicionarPar("data", "Inicial", "edtdti", "edtdtf");
  rotuloAte("data")->setText(QStringLiteral("Final"));
  QGridLayout* g = opcoes();
  int linha = 0;
  // Places a caption in column 0 and its field in column 1, then moves linha down. The increment
  // must stay in the second addWidget, or the two would land on different rows.
  auto par = [&](const char* rotulo, QWidget* w) {
    auto* l = new QLabel(QString::fromUtf8(rotulo), w->parentWidget());
    l->setBuddy(w);
    g->addWidget(l, linha, 0);
    g->addWidget(w, linha++, 1);
  };
  QWidget* dono = g->parentWidget() ? g->parentWidget() : this;
  codigo_ = escolhaProduto(dono, "cbxcodigo", {"Código Reduzido", "Código Alternativo"});
  par("Código", codigo_);
  situacao_ = escolhaProduto(dono, "cbxsituacao", {"Estoque", "Negativo", "Completo", "Mínimo", "Zerado", "Gatilho"});
  par("Situação", situacao_);
  datanota_ = escolhaProduto(dono, "cbxdatanota", {"Saída", "Emissão", "Referência"});
  par("Considerar nota fiscal a data ", datanota_);
  classificar_ = escolhaProduto(dono, "cbxclassificar", {"Código", "Nome"});
  par("Classificar", classificar_);
  alternativo_ = new QCheckBox(QString::fromUtf8("Exibir Código Altenativo"), dono);
  alternativo_->setObjectName("ckbcodigoalternativo");
  g->addWidget(alternativo_, linha++, 1);
  quebrar_ = new QCheckBox(QStringLiteral("Quebrar por grupo"), dono);
  quebrar_->setObjectName("ckbquebrargrupo");
  g->addWidget(quebrar_, linha++, 1);
  negativo_ = new QCheckBox(QStringLiteral("Estoque Negativo"), dono);
  negativo_->setObjectName("ckbestoquenegativo");
  g->addWidget(negativo_, linha++, 1);

  for (const auto& a : kAbasProduto) adicionarAba(a[1], a[0], a[2]);
  // The customers are added through the search only.
  aba("cliente")->edtcd()->setVisible(false);
  aba("cliente")->edtnm()->setVisible(false);
  // "Inserir Lista" on the products' tab.
  auto* inserir = new QToolButton(pagina("produto"));
  inserir->setObjectName("btninserirlista");
  inserir->setText(QStringLiteral("Inserir Lista"));
  if (QLayout* l = pagina("produto")->layout()) l->addWidget(inserir);
  connect(inserir, &QToolButton::clicked, this, [this] { ui::view::acao(this, [this] { InserirLista(); }); });
  aba("fornecedor")->edtcd()->installEventFilter(this);
  // A click on the empty area of the customers' tab closes the screen.
  pagina("cliente")->installEventFilter(this);

  No relatorio{"Relatório", {}};
  for (const NoConsultaProduto& n : C::Relatorios()) relatorio.filhos.push_back({n.texto, {}});
  No funcao{"Função", {}};
  for (const NoConsultaProduto& n : C::Funcoes()) funcao.filhos.push_back({n.texto, {}});
  carregarArvore({relatorio, funcao});
  const core::CivilDateTime hoje = app::TXDataHora::DtBanco().civil();
  data("edtdti")->setDate(QDate(hoje.year, hoje.month, hoje.day));
  data("edtdtf")->setDate(QDate(hoje.year, hoje.month, hoje.day));
  // Nothing has been chosen yet, so no dates, tabs or options are shown until aoEscolher runs.
  mostrarPares({});
  mostrarAbas({});
  mostrarOpcoes({});
  resize(900, 600);
}

TfrmConsultaProduto::~TfrmConsultaProduto() = default;

// Takes the combo boxes by their visible text, not by index, so the captions given in the
// constructor are also the values the rules receive: an untouched situacao_ arrives as "Estoque".
// The options are read even while hidden.
FiltroConsultaProduto TfrmConsultaProduto::filtro() const {
  FiltroConsultaProduto f;
  f.produto = codigos("produto");
  f.grupo = codigos("grupo");
  f.tpitem = codigos("tpitem");
  f.fornecedor = codigos("fornecedor");
  f.cliente = codigos("cliente");
  f.tamanho = codigos("tamanho");
  f.cor = codigos("cor");
  f.dti = lerData("edtdti");
  f.dtf = lerData("edtdtf");
  f.codigo = codigo_->currentText().toStdString();
  f.situacao = situacao_->currentText().toStdString();
  f.datanota = datanota_->currentText().toStdString();
  f.classificar = classificar_->currentText().toStdString();
  f.alternativo = alternativo_->isChecked();
  f.quebrarGrupo = quebrar_->isChecked();
  f.estoqueNegativo = negativo_->isChecked();
  f.cdempresa = persistence::session().cdempresa();
  return f;
}

void TfrmConsultaProduto::mostrarOpcoes(const std::vector<std::string>& opcoes) {
  auto tem = [&](const char* o) { return std::find(opcoes.begin(), opcoes.end(), o) != opcoes.end(); };
  mostrarCampo(codigo_, tem("codigo"));
  mostrarCampo(situacao_, tem("situacao"));
  mostrarCampo(datanota_, tem("datanota"));
  mostrarCampo(classificar_, tem("classificar"));
  mostrarCampo(alternativo_, tem("alternativo"));
  mostrarCampo(quebrar_, tem("quebrar"));
  mostrarCampo(negativo_, tem("negativo"));
}

void TfrmConsultaProduto::aoEscolher(const std::vector<std::string>& caminho) {
  std::string cab = kTituloProduto;
  for (const std::string& c : caminho) cab += " \\ " + c;
  pnl()->setText(QString::fromStdString(cab));
  actGerar()->setEnabled(false);
  mostrarCampo(classificar_, false);
  mostrarCampo(negativo_, false);
  if (caminho.size() != 2) return;
  const NoConsultaProduto* no = C::No(caminho.back());
  if (!no) return;
  // Entries with Mantidas keep the tabs, dates and options of the previous choice, apart from
  // classificar_ and negativo_, which were hidden above.
  if (no->datas != DatasProduto::Mantidas) {
    std::vector<std::string> abas;
    // Looping over kAbasProduto and not no->abas passes the names on in page order, whatever order
    // the entry lists them in.
    for (const auto& a : kAbasProduto)
      if (std::find(no->abas.begin(), no->abas.end(), a[0]) != no->abas.end()) abas.push_back(a[0]);
    mostrarAbas(abas);
    mostrarOpcoes(no->opcoes);
    const bool datas = no->datas != DatasProduto::Nenhuma;
    mostrarPares(datas ? std::vector<std::string>{"data"} : std::vector<std::string>{});
    if (datas) {
      // DataFinal shows "Data" with the end date, InicialFinal "Inicial" with the end date, Data a
      // single date captioned "Data", and SemRotulo a single date with no caption; other kinds
      // show "Inicial" alone.
      const bool fim = no->datas == DatasProduto::DataFinal || no->datas == DatasProduto::InicialFinal;
      const char* rotulo = no->datas == DatasProduto::DataFinal || no->datas == DatasProduto::Data ? "Data"
                           : no->datas == DatasProduto::SemRotulo                                 ? ""
                                                                                                  : "Inicial";
      rotuloPar("data")->setText(QString::fromUtf8(rotulo));
      mostrarCampo(data("edtdtf"), fim);
      rotuloAte("data")->setVisible(fim);
    }
  }
  actGerar()->setEnabled(C::Disponivel(*no));
}

void TfrmConsultaProduto::aoGerar(const std::vector<std::string>& caminho) {
  if (caminho.size() != 2) return;
  const NoConsultaProduto* no = C::Gerar(caminho.back());
  if (!no) return;
  // Logged before the filter is read and before any question, so a run the user then declines is
  // in the log too.
  app::TControllerMain::LogSiteAction(objectName().toStdString(), no->texto);
  const FiltroConsultaProduto f = filtro();
  switch (no->execucao) {
    case ExecucaoProduto::Funcao:
      C::ExecutarFuncao(*no, f);
      return;
    case ExecucaoProduto::EstoqueDiario:
      // The service is a hook that may be unset, in which case the choice does nothing.
      if (C::servicos().estoqueDiario) C::servicos().estoqueDiario(C::PedidoEstoque(*no, f));
      return;
    case ExecucaoProduto::FichaTerceiro:
      if (C::servicos().fichaTerceiro) C::servicos().fichaTerceiro(C::PedidoEstoque(*no, f));
      return;
    case ExecucaoProduto::Etiquetas:
      // Cleared first so that no field of an earlier request stays in ultimo_ beside the label's
      // report number and condition.
      ultimo_ = {};
      ultimo_.cdreport = no->cdreport;
      ultimo_.sqlwhere = C::Where(no->where, f);
      ImprimirEtiqueta(no->cdreport, ultimo_.sqlwhere);
      return;
    default:
      break;
  }
  // Reports 245 and 246 ask before running over all products. Either list being filled skips the
  // question, and a refusal returns before ultimo_ is replaced.
  if ((no->cdreport == 245 || no->cdreport == 246) && f.produto.empty() && f.grupo.empty() &&
      !persistence::session().interaction().confirm(
          "Não foi informado produto ou grupo para o relatório.\rVai gerar com todos os produtos.\rDeseja continuar?"))
    return;
  ultimo_ = C::Pedido(*no, f);
  if (!ultimo_.parametro) {
    reports::TfrmPrint::print(ultimo_.cdreport, ultimo_.sqlwhere);
    return;
  }
  reports::TParamReport p;
  p.inicializar();
  p.cdreport = ultimo_.cdreport;
  p.sqlwhere = ultimo_.sqlwhere;
  p.sqlwhere2 = ultimo_.sqlwhere2;
  p.dti = ultimo_.dti;
  p.dtf = ultimo_.dtf;
  p.cdproduto = ultimo_.cdproduto;
  p.cdgrupo = ultimo_.cdgrupo;
  p.bogrupo = ultimo_.bogrupo;
  p.bonegativo = ultimo_.bonegativo;
  reports::TfrmPrint::print(p);
}

// Reads a text file chosen by the user and adds its codes to the products' tab in one call.
// Cancelling the choice does nothing, a file that can't be opened raises, and a file that yields
// no codes leaves the tab alone.
void TfrmConsultaProduto::InserirLista() {
  const auto arquivo = persistence::session().interaction().chooseOpenFile("Inserir Lista", "*.txt");
  if (!arquivo) return;
  // Binary mode hands the bytes over unchanged, line ends included, so the size compared with the
  // limit is the file's own.
  std::ifstream in(*arquivo, std::ios::binary);
  if (!in) throw core::ValidationError("Não foi possível abrir o arquivo " + arquivo->string() + ".");
  // Read one byte past the limit, so a larger file is told apart without reading it all.
  std::string conteudo(C::kMaxLista + 1, '\0');
  in.read(conteudo.data(), static_cast<std::streamsize>(conteudo.size()));
  // Cuts the buffer to the bytes read: a 10-byte file leaves 10, and the zero padding never
  // reaches CodigosDaLista.
  conteudo.resize(static_cast<std::size_t>(in.gcount()));
  const std::vector<std::string> lidos = C::CodigosDaLista(conteudo);
  std::string codigos;
  for (const std::string& c : lidos) codigos += (codigos.empty() ? "" : "\n") + c;
  if (!codigos.empty()) aba("produto")->adicionar(codigos);
}

bool TfrmConsultaProduto::eventFilter(QObject* o, QEvent* e) {
  if (o == pagina("cliente") && e->type() == QEvent::MouseButtonRelease) {
    auto* m = static_cast<QMouseEvent*>(e);
    if (m->button() == Qt::LeftButton && !pagina("cliente")->childAt(m->position().toPoint())) {
      actfechar()->trigger();
      return true;
    }
  }
  if (o == aba("fornecedor")->edtcd() && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_F8) {
      ProximoTipoFornecedor();
      return true;
    }
    // In "Código" mode Enter is left to the base class; a CNPJ or CPF must first be turned into a
    // supplier code.
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && tipoFornecedor_ != "Código") {
      ui::view::acao(this, [this] { FornecedorDigitado(); });
      return true;
    }
  }
  return TelaRelatorio::eventFilter(o, e);
}

// Steps from Código to CNPJ, then CPF, and back to Código. The field is cleared at each step, so
// text typed for one kind is never looked up as another, and the placeholder shows the pattern
// expected.
void TfrmConsultaProduto::ProximoTipoFornecedor() {
  tipoFornecedor_ = tipoFornecedor_ == "Código" ? "CNPJ" : tipoFornecedor_ == "CNPJ" ? "CPF" : "Código";
  QLineEdit* e = aba("fornecedor")->edtcd();
  e->clear();
  e->setPlaceholderText(tipoFornecedor_ == "CNPJ"  ? QStringLiteral("99.999.999/9999-99")
                        : tipoFornecedor_ == "CPF" ? QStringLiteral("999.999.999-99")
                                                   : QString());
  for (QLabel* l : aba("fornecedor")->findChildren<QLabel*>())
    if (l->buddy() == e || l->objectName() == "lblcdfornecedor") l->setText(QString::fromUtf8(tipoFornecedor_.c_str()));
}

void TfrmConsultaProduto::FornecedorDigitado() {
  QLineEdit* e = aba("fornecedor")->edtcd();
  const std::string texto = core::trimBlanks(e->text().toStdString());
  if (texto.empty()) return;
  const bool cnpj = tipoFornecedor_ == "CNPJ";
  // coluna is one of two fixed names and is joined into the SQL because a column can't be a bound
  // parameter; the typed text goes in as :t and :f.
  const std::string coluna = cnpj ? "nucnpj" : "nucpf";
  // The document as typed and in its stored form, bound.
  const std::string formatado = cnpj ? masterdata::FormatarCNPJ(texto) : masterdata::FormatarCPF(texto);
  const std::int64_t cd = persistence::TGetSQL::getInt(
      "select first 1 cdfornecedor from fornecedor where cdempresa=:e and (" + coluna + "=:t or " + coluna + "=:f)",
      {{"e", persistence::session().cdempresa()}, {"t", texto}, {"f", formatado}});
  // A result of 0 is taken as no match. Raising here leaves the typed document and the mode in
  // place for correction.
  if (cd == 0) throw core::ValidationError(tipoFornecedor_ + " " + texto + " inexistente na tabela Fornecedor");
  aba("fornecedor")->adicionar(std::to_string(cd));
  // Setting CPF makes the next step land on Código, so the field, placeholder and caption are all
  // reset by the same method.
  tipoFornecedor_ = "CPF";
  ProximoTipoFornecedor();
}

}  // namespace orvane::stock::view
