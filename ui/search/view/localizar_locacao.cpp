/*
 * Searches rentals and shows the result either as contracts or as their items, and can change the
 * status of the marked rows. Both grids sit on the model's one query; modelo_->itens decides which
 * grid is visible and which code and status fields Escolhidos reads, so the mode must be set
 * through escolherItens, before the search. Localizar and LocalizarItem first call preparar to fix
 * or free the customer, then run the dialog. The status change itself is done by operations handed
 * in through InstalarOperacoes.
 */
#include "ui/search/view/localizar_locacao.h"

#include <QAction>
#include <QActionGroup>
#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include "core/errors.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/column.h"
#include "platform/widgets/datagrid.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/mudar_etapa.h"
#include "ui/record/controller/cxgrid.h"
#include "ui/search/classe/localizar.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::ui::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using persistence::session;

namespace {

// A function-local static is built on first use, so InstalarOperacoes may be called before any
// dialog exists. The dialogs share this one set.
TfrmLocalizarLocacao::Operacoes& operacoes() {
  static TfrmLocalizarLocacao::Operacoes o;
  return o;
}


// The pointer soma decides two things at once: null gives a plain column, and any other value
// becomes the mask and also turns on the sum in the footer.
widgets::Column colunaLocacao(const char* campo, const char* caption, const char* soma = nullptr) {
  widgets::Column c;
  c.field = campo;
  c.caption = caption;
  if (soma) {
    c.mask = soma;
    c.footer = widgets::Summary::Sum;
  }
  return c;
}

}  // namespace

// Replaces both operations together. A member left unset makes actMudarStatusExecute tell the user
// that the operation isn't available.
void TfrmLocalizarLocacao::InstalarOperacoes(Operacoes o) { operacoes() = std::move(o); }

TfrmLocalizarLocacao::TfrmLocalizarLocacao(QWidget* parent)
    : TfrmLocalizarLocacao(std::make_unique<TLocalizarLocacao>(session().confire()), parent) {}

// The base constructor runs first and needs the model, which is why it gets *modelo before modelo_
// takes over ownership. The object itself doesn't move.
TfrmLocalizarLocacao::TfrmLocalizarLocacao(std::unique_ptr<TLocalizarLocacao> modelo, QWidget* parent)
    : TfrmLocalizarBase(*modelo, QString::fromUtf8("Localizar Locação"), parent), modelo_(std::move(modelo)) {
  setObjectName("frmLocalizarLocacao");
  QGridLayout* g = painelCriterios();
  AdicionarCodigo("Cliente", "cliente", {g, 0, 0});
  AdicionarLookup("Tipo", "cdtplocacao", "nmtplocacao", {g, 1, 0});
  AdicionarLookup(QString::fromUtf8("Tp Cobrança"), "cdtpcobranca", "nmtpcobranca", {g, 2, 0});
  AdicionarLookup("Tipo Pagto", "cdtpag", "nmtpag", {g, 3, 0});
  AdicionarLookup("Status", "cdstlocacao", "nmstlocacao", {g, 4, 0});
  AdicionarPeriodo(QString::fromUtf8("Emissão"), "dtemissao", {g, 5, 0});
  AdicionarFaixaValor("Total", "vltotal", {g, 6, 0});
  auto* abas = new QTabWidget(g->parentWidget());
  abas->setObjectName("pgccriterios");
  // With Ignored the width hint of the tabs doesn't count, so their wide content can't force the
  // dialog wider. The stretch on column 4 is what gives them their width.
  abas->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // Row 0 with a span of 7 puts the tabs beside the criteria of rows 0 to 6 on the left; one more
  // row there calls for a larger span.
  g->addWidget(abas, 0, 4, 7, 4);
  g->setColumnStretch(4, 1);
  // Each page belongs to the tab widget and each layout to its page, so the returned pointer is
  // not to be deleted.
  auto aba = [abas](const char* titulo) {
    auto* w = new QWidget(abas);
    auto* grade = new QGridLayout(w);
    abas->addTab(w, QString::fromUtf8(titulo));
    return grade;
  };
  QGridLayout* equip = aba("Equipamento");
  AdicionarTexto(QString::fromUtf8("Série"), "edtnuserie", {equip, 0, 0});
  AdicionarTexto(QString::fromUtf8("Patrimônio"), "edtnupatrimonio", {equip, 1, 0});
  AdicionarLookup("Tipo", "cdtpequipamento", "nmtpequipamento", {equip, 2, 0}, {}, true);
  AdicionarLookup("Marca", "cdmarca", "nmmarca", {equip, 3, 0}, {}, true);
  AdicionarLookup("Modelo", "cdmodelo", "nmmodelo", {equip, 4, 0}, {}, true);
  AdicionarLookup("Cor", "cdcor", "nmcor", {equip, 5, 0}, {}, true);
  // The owner is looked up in the customer table too. The extra name keeps its edit apart from the
  // contract's customer: LerCriterios reads edtcdproprietario for one and edtcdcliente for the
  // other.
  AdicionarCodigo(QString::fromUtf8("Proprietário"), "cliente", {equip, 6, 0}, "proprietario");
  AdicionarCodigo(QString::fromUtf8("Código"), "equipamento", {equip, 7, 0});
  AdicionarLookup("Status", "cdstequipamento", "nmstequipamento", {equip, 8, 0});
  QGridLayout* item = aba("Item da Locação");
  AdicionarLookup("Status", "cdstitlocacao", "nmstitlocacao", {item, 0, 0});
  AdicionarPeriodo(QString::fromUtf8("Início"), "dtinicio", {item, 1, 0});
  AdicionarPeriodo(QString::fromUtf8("Término"), "dtfinal", {item, 2, 0});
  AdicionarPeriodo(QString::fromUtf8("Previsão"), "dtprevista", {item, 3, 0});
  AdicionarFaixaValor("Total", "vltotalitem", {item, 4, 0});
  AdicionarFaixaValor("Qtd", "qtitem", {item, 5, 0}, {}, " ,0;- ,0");
  AdicionarFaixaValor(QString::fromUtf8("Nº dias"), "nudias", {item, 6, 0}, {}, " ,0;- ,0");
  AdicionarPeriodo(QString::fromUtf8("Devolução"), "dtdevolucao", {item, 7, 0});
  // The stretch goes to the row after the last one in use, which takes the spare height and keeps
  // the fields together at the top of the page.
  for (int i = 0; i < abas->count(); ++i)
    if (auto* t = qobject_cast<QGridLayout*>(abas->widget(i)->layout())) t->setRowStretch(t->rowCount(), 1);

  DefinirColunas({colunaLocacao("CDLOCACAO", "Código"), colunaLocacao("DTEMISSAO", "Dt Emissão"),
                  colunaLocacao("CDCLIENTE", "Cód Cliente"), colunaLocacao("NMCLIENTE", "Nome Cliente"),
                  colunaLocacao("NMSTLOCACAO", "Status"), colunaLocacao("VLTOTAL", "Vl Total", kMoeda),
                  colunaLocacao("VLRECEBIDO", "Vl Recebido", kMoeda),
                  colunaLocacao("VLEQUIPAMENTO", "Vl Equipamento", kMoeda),
                  colunaLocacao("QTITEM", "Equipamento", ""), colunaLocacao("QTSALDO", "Saldo", ""),
                  colunaLocacao("QTDEVOLVIDO", "Devolvido", ""), colunaLocacao("QTSAIDA", "Qt Faturado", ""),
                  colunaLocacao("QTLOCACAO", "Qtd Item", ""), colunaLocacao("NMTPCOBRANCA", "Tipo Cobrança"),
                  colunaLocacao("NMTPAG", "Tipo Pagamento"), colunaLocacao("NUCOR", ""),
                  colunaLocacao("CDSTLOCACAO", "")});
  // Hidden, yet still needed: the status code is read by Escolhidos and the colour by the row
  // colouring.
  for (const char* c : {"NUCOR", "CDSTLOCACAO"}) grd()->setColumnVisible(c, false);
  grd()->setFooterVisible(true);
  grd()->setMultiSelect(true);
  ColorirPorNucor();
  SalvarLayouts("frmLocalizarLocacao");

  // The second grid reads the same query as grd(), so moving the current row or closing the query
  // affects both.
  itens_ = new widgets::DataGrid(modelo_->query(), this);
  itens_->setObjectName("grditens");
  itens_->setReadOnly(true);
  itens_->setFooterVisible(true);
  itens_->setMultiSelect(true);
  itens_->setColumns(
      {colunaLocacao("CDLOCACAO", "Locação"), colunaLocacao("CDITLOCACAO", "Cód Item"),
       colunaLocacao("DTEMISSAO", "Emissão"), colunaLocacao("DTINICIO", "Início"),
       colunaLocacao("DTPREVISTA", "Prevista"), colunaLocacao("DTFINAL", "Final"),
       colunaLocacao("CDCLIENTE", "Cód Cliente"), colunaLocacao("NMCLIENTE", "Cliente"),
       colunaLocacao("VLUNITARIO", "Valor", kMoeda), colunaLocacao("VLRECEBIDO", "Vl Recebido", kMoeda),
       colunaLocacao("NMSTITLOCACAO", "Status Item"), colunaLocacao("NMSTLOCACAO", "Status"),
       colunaLocacao("CDEQUIPAMENTO", "Cd Equip"), colunaLocacao("QTITEM", "Quantidade", ""),
       colunaLocacao("QTSALDO", "Saldo", ""), colunaLocacao("QTSAIDA", "Faturado", ""),
       colunaLocacao("QTDEVOLUCAO", "Devolução", ""), colunaLocacao("NUSERIE", "Nº Série"),
       colunaLocacao("NUPATRIMONIO", "Patrimônio"), colunaLocacao("NMTPEQUIPAMENTO", "Tipo Equip"),
       colunaLocacao("NMMARCA", "Marca"), colunaLocacao("NMMODELO", "Modelo"), colunaLocacao("NUDIAS", "Nº Dias"),
       colunaLocacao("CDPROPRIETARIO", "Cód Proprietário"), colunaLocacao("NMPROPRIETARIO", "Nome Proprietário"),
       colunaLocacao("NUCOR", ""), colunaLocacao("CDSTITLOCACAO", "")});
  for (const char* c : {"NUCOR", "CDSTITLOCACAO"}) itens_->setColumnVisible(c, false);
  itens_->setRowStyle(&TControllerCxGrid::AplicarNucor);
  itens_->hide();
  // Activating a row confirms the dialog under the same condition as the button, so a disabled
  // "&Ok" can't be bypassed from this grid.
  connect(itens_, &widgets::DataGrid::rowActivated, this, [this](db::Bookmark) {
    if (btnOk()->isEnabled()) accept();
  });
  // The item grid goes right after the contract grid, so whichever is visible fills the same
  // place. If the parent has no box layout, the grid is not inserted.
  if (auto* caixa = qobject_cast<QBoxLayout*>(grd()->parentWidget()->layout()))
    caixa->insertWidget(caixa->indexOf(grd()) + 1, itens_, 1);

  AdicionarEntrada(AdicionarMenu("mnuopcoes", QString::fromUtf8("Opções")), "actmudarstatus", "Mudar Status",
                   [this] { actMudarStatusExecute(); });
  QMenu* visualizar = AdicionarMenu("mnuvisualizar", "Visualizar");
  auto* grupo = new QActionGroup(this);
  // The position matters: index 0 is the contract view and 1 the item view, as escolherItens and
  // the handler below assume.
  const std::pair<const char*, const char*> nomes[] = {{"actlocacao", "Locação"}, {"actlocacaoitens", "Locação + Itens"}};
  for (int i = 0; i < 2; ++i) {
    visoes_[i] = visualizar->addAction(QString::fromUtf8(nomes[i].second));
    visoes_[i]->setObjectName(nomes[i].first);
    visoes_[i]->setCheckable(true);
    grupo->addAction(visoes_[i]);
    // The rows on hand were selected for the previous view, so the query is closed and the search
    // runs again once the mode is set. The signal is triggered, not toggled: escolherItens checks
    // the action itself, and that must not start another search.
    connect(visoes_[i], &QAction::triggered, this, [this, i] {
      escolherItens(i == 1);
      modelo_->query().close();
      btnFindClick();
    });
  }
}

TfrmLocalizarLocacao::~TfrmLocalizarLocacao() = default;

// Keeps the model's flag, the checked menu entry and the visible grid in step. It doesn't search;
// the caller does that when it needs rows of the new kind.
void TfrmLocalizarLocacao::escolherItens(bool itens) {
  modelo_->itens = itens;
  visoes_[itens ? 1 : 0]->setChecked(true);
  grd()->setVisible(!itens);
  itens_->setVisible(itens);
}

// The names must match those of the edits made in the constructor. An edit that isn't found leaves
// an empty criterion instead of failing.
void TfrmLocalizarLocacao::LerCriterios() {
  auto texto = [this](const char* nome) {
    const auto* e = findChild<QLineEdit*>(QString::fromLatin1(nome));
    return e ? e->text().trimmed().toStdString() : std::string();
  };
  modelo_->nuserie = texto("edtnuserie");
  modelo_->nupatrimonio = texto("edtnupatrimonio");
  modelo_->cdproprietario = texto("edtcdproprietario");
  modelo_->cdequipamento = texto("edtcdequipamento");
  modelo_->cdcliente = texto("edtcdcliente");
}

// Gives code and status of the marked rows, of items or of contracts according to the mode. A
// closed or empty query gives an empty list, and a bookmark that can't be reached is skipped.
// Unlike a plain list of codes, the pairs let StatusComum compare the statuses without going back
// to the query.
std::vector<TLocalizarLocacao::Escolhido> TfrmLocalizarLocacao::Escolhidos() {
  std::vector<TLocalizarLocacao::Escolhido> v;
  db::Query& q = modelo_->query();
  if (!q.active() || q.isEmpty()) return v;
  const bool itens = modelo_->itens;
  widgets::DataGrid* grade = itens ? itens_ : grd();
  // The loop moves the query's current row, so the guard comes before it.
  db::DatasetPositionGuard guarda(q);
  for (db::Bookmark b : grade->selectedBookmarks())
    if (q.gotoBookmark(b))
      v.push_back({q.field(itens ? "cditlocacao" : "cdlocacao").asInt64(),
                   q.field(itens ? "cdstitlocacao" : "cdstlocacao").asInt64()});
  return v;
}

void TfrmLocalizarLocacao::actMudarStatusExecute() {
  acao(this, [this] {
    db::Query& q = modelo_->query();
    if (!q.active() || q.isEmpty()) return;
    // The choice is copied out before the dialog opens, so the later loop depends neither on the
    // marks nor on the query's position.
    const auto escolhidos = Escolhidos();
    const auto comum = TLocalizarLocacao::StatusComum(escolhidos);
    // The change goes from one status to another, so the marked rows must agree on where they
    // start. Rows with statuses 1 and 3 have no common value and stop here, before anything is
    // changed.
    if (!comum) throw core::ValidationError("Selecione somente Locação com o mesmo status.");
    const bool itens = modelo_->itens;
    const auto& operacao = itens ? operacoes().item : operacoes().contrato;
    if (!operacao) return session().interaction().inform("A operação não está disponível.");
    TParametroMudardePara p;
    p.tabela = itens ? "stitlocacao" : "stlocacao";
    p.codigo = *comum;
    const std::int64_t status = Tfrmmudaretapa::DlgMudardePara(p);
    // Zero means that no new status was chosen, and the rows stay as they are.
    if (status == 0) return;
    // The justification is read from p after the dialog has returned. The operation is called once
    // per marked row, and the search is repeated once, after the last, so that the grid shows the
    // new statuses.
    for (const auto& e : escolhidos)
      operacao(static_cast<std::int32_t>(e.codigo), static_cast<std::int32_t>(status), p.dsjustificativa);
    btnFindClick();
  });
}

// Customer 0 leaves the edit open to the user; any other code is written into it and locked. For
// example, 15 after 0 closes an active result, a second 15 keeps it, and 20 closes it again.
void TfrmLocalizarLocacao::preparar(std::int64_t cdcliente) {
  if (auto* cliente = findChild<QLineEdit*>("edtcdcliente")) {
    cliente->setEnabled(cdcliente == 0);
    if (cdcliente != 0) {
      cliente->setText(QString::number(cdcliente));
      // Its name, as when the code is typed and left.
      acao(this, [this] { TLocalizar::EditLocalizarExit(surface(), "cliente", "", "cd"); });
    }
  }
  // What was found for another customer is not this caller's to choose from:
  // it is put away, and "&Ok" waits for a new search.
  if (cdcliente != 0 && cdcliente != clienteFixo_ && modelo_->query().active()) modelo_->query().close();
  // Stored last, because the test above needs the customer of the previous call.
  clienteFixo_ = cdcliente;
}

std::int64_t TfrmLocalizarLocacao::Localizar(std::int64_t cdcliente) {
  preparar(cdcliente);
  return Executar();
}

// The order matters: the search depends on the mode, so escolherItens comes before btnFindClick.
// With a customer given, the dialog opens with the items already searched; without one, no search
// is started here. Items 12 and 15 come back as "12\r15", and a cancelled dialog gives an empty
// string.
std::string TfrmLocalizarLocacao::LocalizarItem(std::int64_t cdcliente) {
  preparar(cdcliente);
  escolherItens(true);
  if (cdcliente != 0) btnFindClick();
  if (Executar() == 0) return {};
  std::string codigos;
  for (const auto& e : Escolhidos()) codigos += (codigos.empty() ? "" : "\r") + std::to_string(e.codigo);
  return codigos;
}

std::int64_t LocalizarLocacao(std::int64_t cdcliente) {
  return TfrmLocalizarBase::Instancia<TfrmLocalizarLocacao>().Localizar(cdcliente);
}

std::string LocalizarItemLocacao(std::int64_t cdcliente) {
  return TfrmLocalizarBase::Instancia<TfrmLocalizarLocacao>().LocalizarItem(cdcliente);
}

void registrarPesquisaLocacao() {
  // The lambda is needed because a default argument isn't part of a function's type: passing
  // LocalizarLocacao itself would still demand a customer.
  registrarPesquisaTabela("locacao", [] { return LocalizarLocacao(); });
}

}  // namespace orvane::ui::view
