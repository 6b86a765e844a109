/*
 * Builds the purchase-order search dialog and runs it in two ways: picking one order, or picking
 * one order together with items collected into a list. LerCriterios copies the edits into the
 * model's texts, and the model's query then feeds the grid, the drops and the actions on marked
 * rows. The chosen view decides which columns show and whether Localizado loads the items of the
 * orders. The dialog outlives a call, so both Localizar overloads first put back the state the
 * other one may have left. Approval and rating go through functions installed from outside and do
 * nothing until these are set.
 */
#include "ui/search/view/localizar_ordcompra.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>

#include "session/classe/sessao.h"
#include "core/text.h"
#include "persistence/model/main.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/column.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/widgetsurface.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/progressbar.h"
#include "ui/record/classe/servicos_contabeis.h"
#include "ui/search/classe/localizar.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/search/view/seletor_itens.h"

namespace orvane::ui::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using VisaoOC = TLocalizarOrdCompra::Visao;

namespace {

// Holds the installed operations in a function-local static, created empty on first use and shared
// by all instances of the dialog. It returns a reference so that InstalarOperacoes can overwrite
// the set in place.
TfrmLocalizarOrdCompra::Operacoes& operacoes() {
  static TfrmLocalizarOrdCompra::Operacoes o;
  return o;
}

// `soma` does double duty: it is the number mask, and its presence turns on the sum in the footer.
// A column without it gets neither, nor the fixed width.
widgets::Column colunaOrdCompra(const char* campo, const char* caption, const char* soma = nullptr) {
  widgets::Column c;
  c.field = campo;
  c.caption = caption;
  if (soma) {
    c.mask = soma;
    c.footer = widgets::Summary::Sum;
    c.width = 110;  // room for the sum under it, rows read or not
  }
  return c;
}

// The columns of the view with one row per item.
constexpr const char* kColunasProduto[] = {"CDDIGITADO",  "NMPRODUTO", "NUCORITEM",   "NMTPITORDCOMPRA", "QTUMIDADECORRIGIDA",
                                           "NUSEQUENCIA", "NULOTE",    "VLTOTALITEM", "VLUNITARIO",      "NUCR"};

// The chosen items under the bands of the order, the product, the quantities and the values.
widgets::Column bandaOc(widgets::Column c, const char* banda) {
  c.band = banda;
  return c;
}

}  // namespace

// Replaces the whole set at once, so a member left empty in `o` also removes what was installed
// before. The handlers test the function they need before calling it.
void TfrmLocalizarOrdCompra::InstalarOperacoes(Operacoes o) { operacoes() = std::move(o); }

TfrmLocalizarOrdCompra::TfrmLocalizarOrdCompra(QWidget* parent)
    : TfrmLocalizarOrdCompra(std::make_unique<TLocalizarOrdCompra>(persistence::session().confire()), parent) {}

// The base is initialised before modelo_, so it takes its reference while the parameter still owns
// the model. Moving the unique_ptr afterwards leaves the object at the same address, and the
// reference stays good.
TfrmLocalizarOrdCompra::TfrmLocalizarOrdCompra(std::unique_ptr<TLocalizarOrdCompra> modelo, QWidget* parent)
    : TfrmLocalizarBase(*modelo, QStringLiteral("Localizar Ordem de Compra"), parent), modelo_(std::move(modelo)) {
  setObjectName("frmLocalizarOrdCompra");
  ckballrecords()->setVisible(TLocalizarBase::MostrarTodosRegistros());
  const app::TSessao* sessao = app::TSessao::instance();
  QGridLayout* g = painelCriterios();
  // Left: the order; right: its dates, items and what it came from.
  AdicionarCodigo("Fornecedor", "fornecedor", {g, 0, 0});
  AdicionarLookup("Tipo", "cdtpordcompra", "nmtpordcompra", {g, 1, 0}, {}, true);
  AdicionarLookup("Status", "cdstordcompra", "nmstordcompra", {g, 2, 0});
  AdicionarLookup(QString::fromUtf8("Aplicação"), "cdtpaplicacao", "nmtpaplicacao", {g, 3, 0});
  AdicionarLookup("Cond. Pagto", "cdcondpagto", "nmcondpagto", {g, 4, 0}, {}, true);
  AdicionarListaTexto("Tipo Frete", "cdtpfrete", "tpfrete", "cdtpfrete", "nmtpfrete", {g, 5, 0});
  AdicionarCodigo("Comprador", "funcionario", {g, 6, 0}, "funcionariocontato");
  AdicionarTexto(QString::fromUtf8("Nº Lote"), "edtnulote", {g, 7, 0});
  auto* critico = new RadioSimNao(QString::fromUtf8("Fornecedor crítico para Compra"), this);
  critico->setObjectName("rdgbocritico");
  // Relabels the third radio button; value(2) gives null when there are fewer, hence the test.
  // Index 2 is also what LerCriterios falls back to when the group isn't found.
  if (auto* todas = critico->findChildren<QRadioButton*>().value(2)) todas->setText("Todas");
  g->addWidget(critico, 8, 0, 1, 3);
  AdicionarFaixaValor("Valor", "vltotal", {g, 0, 4});
  AdicionarPeriodo(QString::fromUtf8("Emissão"), "dtemissao", {g, 1, 4});
  AdicionarPeriodo("Entrega", "dtentrega", {g, 2, 4});
  AdicionarCodigo("Produto", "produto", {g, 3, 4});
  // The account by its level number: F11 or the button opens the tree of
  // expense accounts, the name goes beside it, leaving the edit checks it.
  {
    // Here the search returns a level number instead of a record code, so the name lookup and the
    // check on leaving the edit both work by that number ("nu", "nunivel").
    EdtCodigo* e = AdicionarBusca(
        "Plano Conta", "edtnuplconta", {g, 4, 4},
        [this] {
          const std::string n = core::trimBlanks(pesquisas().Pesquisar("plconta", 2));
          // An empty result means nothing was picked; the number and name already on screen stay.
          if (n.empty()) return;
          surface().setText("edtnuplconta", n);
          const ServicosContabeis& s = servicosContabeis();
          // The installed accounting service names the level when there is one; otherwise the name
          // is read straight from the plconta record with that nunivel.
          surface().setText("lblnmplconta", s.NomedoNivelPlconta
                                                ? s.NomedoNivelPlconta(n)
                                                : persistence::XRegistro::NomedoCampo("plconta", n, "nunivel", "string"));
        },
        [this] { TLocalizar::EditLocalizarExit(surface(), "plconta", "", "nu"); });
    e->setSomenteDigitos(false);
    auto* nome = new QLabel(e->parentWidget());
    nome->setObjectName("lblnmplconta");
    nome->setProperty("tag", 2);
    g->addWidget(nome, 4, 6);
  }
  AdicionarTexto(QString::fromUtf8("Nº CR"), "edtnucr", {g, 5, 4});
  // Where the order came from: each button opens its search; a code no record
  // of the company has is refused on leaving the edit.
  const auto origem = [this, g](const char* rotulo, const std::string& tabela, int linha, const std::string& nome) {
    AdicionarCodigoConferido(QString::fromUtf8(rotulo), tabela, nome, {g, linha, 4});
  };
  // The production order only for a company that produces; hidden, it goes
  // last so the others close up under "Nº CR".
  const bool op = sessao && sessao->empresa.boordproducao == "S";
  // With production the rows are order 6, quotation 7, request 8. Without it the quotation takes
  // 6, the request 7, and the hidden production order 8, so no gap shows.
  const int linhaOp = op ? 6 : 8;
  origem("Ord Produção", "ordproducao", linhaOp, "Ordem Produção");
  // The edit is hidden, not left out, so LerCriterios still finds it and reads its text like the
  // others.
  for (const char* n : {"edtcdordproducao", "lblnmordproducao"})
    if (auto* w = findChild<QWidget*>(n)) w->setVisible(op);
  // The caption is reached through its grid position, column 4 of the row just filled, so this has
  // to run after origem has placed it.
  if (QLayoutItem* r = g->itemAtPosition(linhaOp, 4); r && r->widget()) r->widget()->setVisible(op);
  origem("Orçamento", "orcamento", op ? 7 : 6, persistence::session().tabelas().nmexibe("orcamento"));
  origem("Solicitação Compra", "solicitacao", op ? 8 : 7, "Solicitação");

  // The columns of all three views are defined once here; escolherVisao then shows or hides the
  // ones that depend on the view.
  DefinirColunas({colunaOrdCompra("CDORDCOMPRA", "Ord Compra"), colunaOrdCompra("DTEMISSAO", "Emissão"),
                  colunaOrdCompra("DTENTREGA", "Entrega"), colunaOrdCompra("CDFORNECEDOR", "Código"),
                  colunaOrdCompra("NMFORNECEDOR", "Fornecedor"), colunaOrdCompra("NMCONDPAGTO", "Cond Pagto"),
                  colunaOrdCompra("VLTOTAL", "Total", kMoeda), colunaOrdCompra("NMTPORDCOMPRA", "Tipo"),
                  colunaOrdCompra("NMSTORDCOMPRA", "Status"), colunaOrdCompra("NUCOR", "Cor"),
                  colunaOrdCompra("NMTRANSPORTADORA", "Transportadora"), colunaOrdCompra("NMTPFRETE", "Tipo Frete"),
                  colunaOrdCompra("VLFRETE", "Frete", kMoeda), colunaOrdCompra("CDDIGITADO", "Cód Produto"),
                  colunaOrdCompra("NMPRODUTO", "Nome Produto"), colunaOrdCompra("QTITEM", "Quantidade", kNumero),
                  colunaOrdCompra("VLUNITARIO", "Vl Unitário"), colunaOrdCompra("VLTOTALITEM", "Total Item", kMoeda),
                  colunaOrdCompra("PSBRUTO", "Peso Bruto", kNumero), colunaOrdCompra("NULOTE", "Nº Lote"),
                  colunaOrdCompra("NUSEQUENCIA", "Nº Sequência"), colunaOrdCompra("QTUMIDADECORRIGIDA", "Umidade"),
                  colunaOrdCompra("NMTPITORDCOMPRA", "Tipo de Item"), colunaOrdCompra("NUCORITEM", "Cor"),
                  colunaOrdCompra("NUCR", "Nº CR")});
  grd()->setColumnVisible("NUCOR", false);
  grd()->setFooterVisible(true);
  grd()->setMultiSelect(true);
  ColorirPorNucor();

  // The picker works directly on the model's datasets of items and chosen items. Its two callbacks
  // add a whole order or a single item through the model. It must exist before the first
  // escolherVisao, which calls it.
  seletor_ = new SeletorItens(
      *this, modelo_->itens(), modelo_->escolhidos().dataset(),
      {colunaOrdCompra("CDDIGITADO", "Código"), colunaOrdCompra("NMPRODUTO", "Produto"),
       colunaOrdCompra("QTITEM", "Pedida"), colunaOrdCompra("QTATENDIDA", "Atendida"),
       colunaOrdCompra("VLUNITARIO", "Unitário"), colunaOrdCompra("VLTOTAL", "Total"), colunaOrdCompra("NUCR", "Nº CR")},
      {bandaOc(colunaOrdCompra("CDORDCOMPRA", "Código"), "Ordem Compra"),
       bandaOc(colunaOrdCompra("DTEMISSAO", "Emissão"), "Ordem Compra"),
       bandaOc(colunaOrdCompra("CDDIGITADO", "Código"), "Produto"), bandaOc(colunaOrdCompra("NMPRODUTO", "Nome"), "Produto"),
       bandaOc(colunaOrdCompra("QTITEM", "Pedida", kNumero), "Quantidade"),
       bandaOc(colunaOrdCompra("QTATENDIDA", "Atendida", kNumero), "Quantidade"),
       bandaOc(colunaOrdCompra("VLUNITARIO", "Unitário"), "Valor"),
       bandaOc(colunaOrdCompra("VLTOTAL", "Total", kMoeda), "Valor")},
      {}, [this] { SoltarOrdCompra(); }, [this] { SoltarItem(); });

  // "Opções" and "Visualizar".
  QMenu* opcoes = AdicionarMenu("mnuopcoes", QString::fromUtf8("Opções"));
  if (sessao && sessao->empresa.bofornecedoriqf == "S")
    AdicionarEntrada(opcoes, "actavaliacaoiqfaprovado", "Avaliar IQF como aprovado",
                     [this] { actAvaliacaoIqfAprovadoExecute(); });
  AdicionarEntrada(opcoes, "actaprovacao", QString::fromUtf8("Aprovação"), [this] { actAprovacaoExecute(); });
  AdicionarEntrada(opcoes, "actdesaprovacao", QString::fromUtf8("Desaprovacao"), [this] { actDesaprovacaoExecute(); });
  QMenu* visualizar = AdicionarMenu("mnuvisualizar", "Visualizar");
  auto* grupo = new QActionGroup(this);
  const std::pair<const char*, const char*> nomes[] = {{"actviewordcompra", "Ordem de Compra"},
                                                       {"actviewordcompraitens", "Ordem de Compra+Itens"},
                                                       {"actviewordcompraproduto", "Ordem de Compra+Produto"}};
  // The position in `nomes` becomes both the index in visoes_ and the Visao value, so the array
  // must keep the order of the enum. A new view needs a place in all three.
  for (int i = 0; i < 3; ++i) {
    visoes_[i] = visualizar->addAction(QString::fromUtf8(nomes[i].second));
    visoes_[i]->setObjectName(nomes[i].first);
    visoes_[i]->setCheckable(true);
    grupo->addAction(visoes_[i]);
    // Copied per turn so that the lambda keeps its own view after `i` has moved on.
    const auto v = static_cast<VisaoOC>(i);
    connect(visoes_[i], &QAction::triggered, this, [this, v] { escolherVisao(v); });
  }
  // Comes last because it uses the columns, the picker and the three actions made above.
  escolherVisao(VisaoOC::OrdCompra);
}

TfrmLocalizarOrdCompra::~TfrmLocalizarOrdCompra() = default;

// Switches the view from the menu or from code. setChecked emits toggled but not triggered, so
// calling this from the triggered handler doesn't call it again. It doesn't run the search itself.
void TfrmLocalizarOrdCompra::escolherVisao(VisaoOC v) {
  modelo_->visao = v;
  visoes_[static_cast<int>(v)]->setChecked(true);
  for (const char* c : kColunasProduto) grd()->setColumnVisible(c, v == VisaoOC::OrdCompraProduto);
  for (const char* c : {"VLFRETE", "PSBRUTO"}) grd()->setColumnVisible(c, v != VisaoOC::OrdCompraProduto);
  seletor_->MostrarItens(v == VisaoOC::OrdCompraItens);
}

// Texts are trimmed, and an edit that can't be found reads as empty instead of failing.
void TfrmLocalizarOrdCompra::LerCriterios() {
  auto texto = [this](const char* nome) {
    const auto* e = findChild<QLineEdit*>(QString::fromLatin1(nome));
    return e ? e->text().trimmed().toStdString() : std::string();
  };
  TLocalizarOrdCompra::Textos& t = modelo_->textos;
  t.cdfornecedor = texto("edtcdfornecedor");
  t.cdproduto = texto("edtcdproduto");
  t.nuplconta = texto("edtnuplconta");
  t.nucr = texto("edtnucr");
  t.cdordproducao = texto("edtcdordproducao");
  t.cdorcamento = texto("edtcdorcamento");
  t.cdsolicitacao = texto("edtcdsolicitacao");
  t.cdfuncionariocontato = texto("edtcdfuncionariocontato");
  t.nulote = texto("edtnulote");
  t.cdtpfrete = TextoLista("cdtpfrete");
  const auto* critico = findChild<RadioSimNao*>("rdgbocritico");
  t.critico = critico ? critico->indice() : 2;
}

// Items are read just for the view that shows them. In the other views they are closed, so that
// items from an earlier search don't remain open beside a new result.
void TfrmLocalizarOrdCompra::Localizado() {
  if (modelo_->visao == VisaoOC::OrdCompraItens) modelo_->LocalizarItens();
  else modelo_->itens().close();
}

// Adds the order of the query's current row; without an open, non-empty result there is no row to
// read.
void TfrmLocalizarOrdCompra::SoltarOrdCompra() {
  db::Query& q = modelo_->query();
  if (!q.active() || q.isEmpty()) return;
  modelo_->AdicionarOrdCompra(q.field("cdordcompra").asInt64());
}

void TfrmLocalizarOrdCompra::SoltarItem() { modelo_->AdicionarItemAtual(); }

// Walks the marked rows by moving the query itself; the guard puts it back on its row at the end.
// Bookmarks that can't be reached are skipped. Codes are not made unique: with one row per item,
// two marked rows of order 7 give {7, 7}.
std::vector<std::int64_t> TfrmLocalizarOrdCompra::Selecionados() {
  db::Query& q = modelo_->query();
  std::vector<std::int64_t> v;
  if (!q.active() || q.isEmpty()) return v;
  db::DatasetPositionGuard guarda(q);
  for (db::Bookmark b : grd()->selectedBookmarks())
    if (q.gotoBookmark(b)) v.push_back(q.field("cdordcompra").asInt64());
  if (v.empty()) v.push_back(q.field("cdordcompra").asInt64());
  return v;
}

// Passes the marked orders through the model's Abertas before handing them over, and repeats the
// search when the operation returns true, so the grid shows the new state.
void TfrmLocalizarOrdCompra::actAprovacaoExecute() {
  acao(this, [this] {
    if (!operacoes().aprovar || !modelo_->query().active() || modelo_->query().isEmpty()) return;
    if (operacoes().aprovar(modelo_->Abertas(Selecionados()))) btnFindClick();
  });
}

// Works like the approval, with the same filter on the orders and the same repeat of the search on
// true.
void TfrmLocalizarOrdCompra::actDesaprovacaoExecute() {
  acao(this, [this] {
    if (!operacoes().desaprovar || !modelo_->query().active() || modelo_->query().isEmpty()) return;
    if (operacoes().desaprovar(modelo_->Abertas(Selecionados()))) btnFindClick();
  });
}

// The orders are filtered by Atendidas up front and rated one by one. avaliarIqf returns nothing,
// so the search is repeated whatever the ratings did.
void TfrmLocalizarOrdCompra::actAvaliacaoIqfAprovadoExecute() {
  acao(this, [this] {
    if (!operacoes().avaliarIqf || !modelo_->query().active() || modelo_->query().isEmpty()) return;
    const auto atendidas = modelo_->Atendidas(Selecionados());
    Tfrmprogressbar progresso(this);
    progresso.setMax1(static_cast<double>(modelo_->query().recordCount()));
    for (std::int64_t cd : atendidas) {
      operacoes().avaliarIqf(cd);
      progresso.AdicionarRegistro();
    }
    btnFindClick();
  });
}

void TfrmLocalizarOrdCompra::preparar(const std::string& cdfornecedor) {
  auto* fornecedor = findChild<QLineEdit*>("edtcdfornecedor");
  if (!cdfornecedor.empty() && fornecedor) {
    fornecedor->setText(QString::fromStdString(cdfornecedor));
    // Setting the text by code doesn't count as leaving the edit, so the exit check is called by
    // hand.
    acao(this, [this] { TLocalizar::EditLocalizarExit(surface(), "fornecedor", "", "cd"); });
    semFornecedor_ = true;
  }
  // Set on every call, since a call without a supplier must unlock the edit that an earlier one
  // locked.
  if (fornecedor) fornecedor->setEnabled(cdfornecedor.empty());
}

// Undoes what the item picker changes: its view entry is shown again and the grid of chosen items
// hidden. A result still open from an earlier call is searched again before the dialog runs.
std::int64_t TfrmLocalizarOrdCompra::Localizar(const std::string& cdfornecedor) {
  preparar(cdfornecedor);
  visoes_[static_cast<int>(VisaoOC::OrdCompraItens)]->setVisible(true);
  seletor_->gradeEscolhidos()->hide();
  if (modelo_->query().active()) btnFindClick();
  return Executar();
}

std::string TfrmLocalizarOrdCompra::Localizar(const std::string& cdfornecedor, std::vector<std::string>& itens) {
  preparar(cdfornecedor);
  // Must come before the search below, because Localizado loads the items according to the view.
  escolherVisao(VisaoOC::OrdCompraItens);
  visoes_[static_cast<int>(VisaoOC::OrdCompraItens)]->setVisible(false);
  seletor_->Selecionar();
  // A cancelled choice waits for the next call of the same supplier, never another's.
  if (cdfornecedor != fornecedorEscolhidos_) modelo_->escolhidos().Limpar();
  // Stored after the comparison, which is on text: "7" followed by "07" counts as another supplier
  // and clears the choice.
  fornecedorEscolhidos_ = cdfornecedor;
  if (modelo_->query().active()) {
    btnFindClick();
    db::Query& q = modelo_->query();
    // Compares the supplier of the current row alone; on a mismatch the orders and their items are
    // closed together.
    if (!cdfornecedor.empty() && q.active() && !q.isEmpty() && q.field("cdfornecedor").asString() != cdfornecedor) {
      q.close();
      modelo_->itens().close();
    }
  }
  const std::int64_t cd = Executar();
  std::string escolhida;
  if (cd != 0) {
    // The codes are appended, so whatever the caller already had in `itens` stays in front. On
    // cancel `itens` is untouched and the chosen items are kept.
    for (std::int64_t i : modelo_->escolhidos().Codigos()) itens.push_back(std::to_string(i));
    escolhida = std::to_string(cd);
    // Cleared once the codes are copied, so an accepted choice doesn't turn up again in the next
    // call.
    modelo_->escolhidos().Limpar();
  }
  return escolhida;
}

std::int64_t LocalizarOrdCompra(const std::string& cdfornecedor) {
  return TfrmLocalizarBase::Instancia<TfrmLocalizarOrdCompra>().Localizar(cdfornecedor);
}

std::string LocalizarItensOrdCompra(const std::string& cdfornecedor, std::vector<std::string>& itens) {
  return TfrmLocalizarBase::Instancia<TfrmLocalizarOrdCompra>().Localizar(cdfornecedor, itens);
}

// Registers the plain search under "ordcompra"; the lambda fills in the default empty supplier,
// which leaves the supplier edit open to the user.
void registrarPesquisaOrdCompra() {
  registrarPesquisaTabela("ordcompra", [] { return LocalizarOrdCompra(); });
}

}  // namespace orvane::ui::view
