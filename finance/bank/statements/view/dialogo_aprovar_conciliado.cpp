/*
 * Builds one dialog form with two uses, each started from a static method. For pre-reconciliation,
 * AprovarPreConciliar asks for proposals, mostrarPropostas copies them into two datasets shown as
 * master and detail, and btnokClick carries the ticks back to the proposals before they are
 * applied. For medicine lots, montarLote swaps in an editable grid, and lerLote rebuilds the
 * controller's linhas from the typed rows for each validation and again before saving. modoLote_
 * decides which of the two paths OK takes.
 */
#include "finance/bank/statements/view/dialogo_aprovar_conciliado.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/db/dataset.h"
#include "platform/widgets/column.h"
#include "platform/widgets/datagrid.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/frm.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::finance::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using persistence::session;

namespace {

// The money mask follows from the field name. rfind with position 0 can match only at the start,
// so VLPAGAMENTO is masked, while a name with VL further in or in lower case is not.
widgets::Column colunaAp(const char* campo, const char* titulo, bool somenteLeitura = true) {
  widgets::Column c;
  c.field = campo;
  c.caption = titulo;
  c.readOnly = somenteLeitura;
  if (std::string(campo).rfind("VL", 0) == 0) c.mask = "###,###,##0.00";
  return c;
}
db::FieldDef moedaAp(const char* n) { return db::FieldDef::numeric(n, 4); }
db::FieldDef inteiroAp(const char* n) { return db::FieldDef::of(n, db::FieldType::Integer); }
db::FieldDef dataAp(const char* n) { return db::FieldDef::of(n, db::FieldType::Date); }

}  // namespace

// Both uses share this constructor. lote_ and grdlote_ stay null until montarLote runs, so lote()
// must not be called on a form that shows proposals.
Tfrmdlgaprovarconciliado::Tfrmdlgaprovarconciliado(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmdlgaprovarconciliado"));
  setWindowTitle(QString::fromUtf8("Aprovar Pré-Conciliado"));
  auto* raiz = new QVBoxLayout(this);
  propostas_ = std::make_unique<db::Dataset>();
  propostas_->name = "mtbproposta";
  // NUPROPOSTA has no grid column. It carries the proposal's index in the vector, so btnokClick
  // can find the proposal again whatever order the rows are in.
  propostas_->defineFields({db::FieldDef::text("BOCONCILIADO", 1), inteiroAp("NUPROPOSTA"), inteiroAp("CDMOVBANCARIO"),
                            dataAp("DTEMISSAO"), db::FieldDef::text("NUMOVBANCARIO", 10),
                            db::FieldDef::text("NMMOVIMENTACAO", 100), db::FieldDef::text("DSHISTORICO", 100),
                            moedaAp("VLPAGAMENTO"), moedaAp("VLDEPOSITO")});
  propostas_->open();
  linhas_ = std::make_unique<db::Dataset>();
  linhas_->name = "mtbextrato";
  linhas_->defineFields({inteiroAp("CDMOVBANCARIO"), inteiroAp("CDEXTRATO"), dataAp("DTEMISSAO"),
                         db::FieldDef::text("NUEXTRATO", 20), db::FieldDef::text("NMTPEXTRATO", 100),
                         db::FieldDef::text("NMCATEXTRATO", 100), moedaAp("VLPAGAMENTO"), moedaAp("VLDEPOSITO")});
  linhas_->open();
  grdproposta_ = new widgets::DataGrid(*propostas_, this);
  grdproposta_->setObjectName(QStringLiteral("grdproposta"));
  // The one editable column of this grid. Its field holds "S" when ticked, the value btnokClick
  // compares with.
  widgets::Column marca = colunaAp("BOCONCILIADO", "Conciliado", false);
  marca.kind = widgets::ColumnKind::Check;
  grdproposta_->setColumns({marca, colunaAp("CDMOVBANCARIO", "Código"), colunaAp("DTEMISSAO", "Emissão"),
                            colunaAp("NUMOVBANCARIO", "Número"), colunaAp("NMMOVIMENTACAO", "Tipo"),
                            colunaAp("DSHISTORICO", "Histórico"), colunaAp("VLPAGAMENTO", "Pagamento"),
                            colunaAp("VLDEPOSITO", "Depósito")});
  // Detail rows are matched on CDMOVBANCARIO, which is why linhas_ repeats the move's code beside
  // the line's own CDEXTRATO.
  grdproposta_->setDetail(*linhas_, "CDMOVBANCARIO", "CDMOVBANCARIO",
                          {colunaAp("CDEXTRATO", "Código"), colunaAp("DTEMISSAO", "Emissão"),
                           colunaAp("NUEXTRATO", "Documento"), colunaAp("NMTPEXTRATO", "Tipo"),
                           colunaAp("NMCATEXTRATO", "Categoria"), colunaAp("VLPAGAMENTO", "Pagamento"),
                           colunaAp("VLDEPOSITO", "Depósito")});
  grdproposta_->setInteraction(&session().interaction());
  raiz->addWidget(ui::view::Navegador(*grdproposta_, this, QStringLiteral("grdpropostaNavigator")));
  raiz->addWidget(grdproposta_, 1);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName(QStringLiteral("btnok"));
  auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  cancelar->setObjectName(QStringLiteral("btncancelar"));
  botoes->addWidget(ok_);
  botoes->addWidget(cancelar);
  raiz->addLayout(botoes);
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
  connect(ok_, &QPushButton::clicked, this, [this] { ui::view::acao(this, [this] { btnokClick(); }); });
  resize(900, 500);
}

// Defaulted here and not in the header, because the unique_ptr members need the complete Dataset
// type to delete it and the header only forward-declares that type.
Tfrmdlgaprovarconciliado::~Tfrmdlgaprovarconciliado() = default;

// Only appends, so it expects empty datasets: AprovarPreConciliar calls it once, after Propor has
// filled the list. Each proposal gives one row in propostas_ and one in linhas_.
void Tfrmdlgaprovarconciliado::mostrarPropostas() {
  const auto& ps = c_.propostas();
  for (std::size_t i = 0; i < ps.size(); ++i) {
    const auto& p = ps[i];
    propostas_->append();
    propostas_->field("BOCONCILIADO").setString("S");
    propostas_->field("NUPROPOSTA").setInteger(static_cast<std::int32_t>(i));
    propostas_->field("CDMOVBANCARIO").setInteger(p.cdmovbancario);
    propostas_->field("DTEMISSAO").setDate(p.dtemissao);
    propostas_->field("NUMOVBANCARIO").setString(p.numovbancario);
    propostas_->field("NMMOVIMENTACAO").setString(p.nmmovimentacao);
    propostas_->field("DSHISTORICO").setString(p.dshistorico);
    propostas_->field("VLPAGAMENTO").setCurrency(p.vlpagamento);
    propostas_->field("VLDEPOSITO").setCurrency(p.vldeposito);
    propostas_->post();
    linhas_->append();
    linhas_->field("CDMOVBANCARIO").setInteger(p.cdmovbancario);
    linhas_->field("CDEXTRATO").setInteger(p.linha.cdextrato);
    linhas_->field("DTEMISSAO").setDate(p.linha.dtemissao);
    linhas_->field("NUEXTRATO").setString(p.linha.nuextrato);
    linhas_->field("NMTPEXTRATO").setString(p.linha.nmtpextrato);
    linhas_->field("NMCATEXTRATO").setString(p.linha.nmcatextrato);
    linhas_->field("VLPAGAMENTO").setCurrency(p.linha.vlpagamento);
    linhas_->field("VLDEPOSITO").setCurrency(p.linha.vldeposito);
    linhas_->post();
  }
  propostas_->first();
  // Each proposal opens on its statement line: the person approves what is
  // seen side by side.
  for (int r = 0; r < propostas_->recordCount(); ++r) grdproposta_->setExpanded(r, true);
}

// In both modes checkBrowseMode comes first, so that a row still being edited is posted before the
// rows are read. In lot mode an exception from Gravar leaves before inform and accept, so the
// success message appears only after a completed save.
void Tfrmdlgaprovarconciliado::btnokClick() {
  if (modoLote_) {
    lote_->checkBrowseMode();
    lerLote();
    lotes_.Gravar();
    session().interaction().inform("Lote inserido com sucesso!");
    accept();
    return;
  }
  propostas_->checkBrowseMode();
  auto& ps = c_.propostas();
  {
    // The loop moves the same cursor the grid is attached to. The guard keeps the position for
    // this block only and has ended by the time Aplicar runs.
    db::DatasetPositionGuard guarda(*propostas_);
    for (propostas_->first(); !propostas_->eof(); propostas_->next()) {
      const auto i = static_cast<std::size_t>(propostas_->field("NUPROPOSTA").asInt64());
      // The bound check skips a row whose index matches no proposal. With three proposals and the
      // second unticked, ps[0] and ps[2] become true and ps[1] false.
      if (i < ps.size()) ps[i].aprovado = propostas_->field("BOCONCILIADO").asString() == "S";
    }
  }
  // A false result closes the dialog as rejected, so the caller of AprovarPreConciliar gets the
  // same false as after Cancel.
  if (c_.Aplicar(bodt_)) accept();
  else reject();
}

// Propor runs before anything is shown, and an empty result returns false without opening the
// dialog. The conciliation argument is only kept in bodt_ until OK hands it to Aplicar.
bool Tfrmdlgaprovarconciliado::AprovarPreConciliar(const std::vector<std::int32_t>& extratos, const std::string& tipo,
                                                   const std::string& bodtconciliacao) {
  Tfrmdlgaprovarconciliado d;
  d.bodt_ = bodtconciliacao;
  if (d.c_.Propor(extratos, tipo).empty()) return false;
  d.mostrarPropostas();
  return ui::view::executarDialogo(d) == QDialog::Accepted;
}

// ---------------------------------------------------------------- medicine lots

void Tfrmdlgaprovarconciliado::montarLote() {
  // From here on OK saves lots instead of applying proposals. Call this once on a fresh form: a
  // second call would insert another toolbar and grid.
  modoLote_ = true;
  setWindowTitle(QStringLiteral("Inserir Lote de Medicamento"));
  grdproposta_->hide();
  lote_ = std::make_unique<db::Dataset>();
  lote_->name = "mtblote";
  lote_->defineFields({inteiroAp("CDPRODUTO"), db::FieldDef::text("NMPRODUTO", 100), db::FieldDef::text("NULOTE", 100),
                       db::FieldDef::of("QUANTIDADE", db::FieldType::Double), dataAp("DTFABRICACAO"),
                       dataAp("DTVALIDADE")});
  lote_->open();
  lote_->onNewRecord = [](db::Dataset& ds) { ds.field("QUANTIDADE").setDouble(1); };
  // Wraps a rule so that linhas is rebuilt first and the rule gets the index of the current row in
  // it. The function is captured by value because the dataset keeps the handler after this method
  // has returned.
  auto regra = [this](const char* campo, std::function<void(std::size_t)> f) {
    lote_->onValidate(campo, [this, f](db::Field&) {
      const std::size_t i = lerLote();
      f(i);
    });
  };
  // The rules work on the controller's copy of the row, so the product name found in linhas[i]
  // after SairProduto has to be copied to the dataset to show in the grid. The other four rules
  // copy nothing back.
  regra("CDPRODUTO", [this](std::size_t i) {
    lotes_.SairProduto(i);
    lote_->field("NMPRODUTO").setString(lotes_.linhas[i].nmproduto);
  });
  regra("NULOTE", [this](std::size_t i) { lotes_.SairLote(i); });
  regra("QUANTIDADE", [this](std::size_t i) { lotes_.SairQuantidade(i); });
  regra("DTFABRICACAO", [this](std::size_t i) { lotes_.SairFabricacao(i); });
  regra("DTVALIDADE", [this](std::size_t i) { lotes_.SairValidade(i); });
  grdlote_ = new widgets::DataGrid(*lote_, this);
  grdlote_->setObjectName(QStringLiteral("grdlote"));
  widgets::Column qt = colunaAp("QUANTIDADE", "Quantidade", false);
  qt.footer = widgets::Summary::Sum;
  grdlote_->setColumns({colunaAp("CDPRODUTO", "Cód Produto", false), colunaAp("NMPRODUTO", "Nome Produto"),
                        colunaAp("NULOTE", "Número do Lote", false), qt,
                        colunaAp("DTFABRICACAO", "Dt Fabricação", false), colunaAp("DTVALIDADE", "Dt Validade", false)});
  grdlote_->setFooterVisible(true);
  grdlote_->setInteraction(&session().interaction());
  // F11 in the product column opens the product search.
  connect(grdlote_, &widgets::DataGrid::searchRequested, this, [this] {
    ui::view::acao(this, [this] {
      const std::int64_t cd = ui::PesquisarTabela("produto");
      // Zero means no product was picked, and the row is left untouched. A row that is only being
      // browsed must enter edit state before its field can be written.
      if (cd == 0) return;
      if (!lote_->editing()) lote_->edit();
      lote_->field("CDPRODUTO").setInt64(cd);
    });
  });
  auto* tb = new QToolBar(this);
  QAction* inserir = tb->addAction(QStringLiteral("Inserir"));
  inserir->setObjectName(QStringLiteral("actinserirlote"));
  connect(inserir, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { lote_->append(); }); });
  // Positions 0 to 2 put the toolbar, navigator and lot grid above what the constructor laid out,
  // which leaves the buttons at the bottom.
  if (auto* l = qobject_cast<QVBoxLayout*>(layout())) {
    l->insertWidget(0, tb);
    l->insertWidget(1, ui::view::Navegador(*grdlote_, this, QStringLiteral("grdloteNavigator")));
    l->insertWidget(2, grdlote_, 1);
  }
}

std::size_t Tfrmdlgaprovarconciliado::lerLote() {
  auto ler = [](const db::Dataset& d) {
    TControllerInserirLote::Linha l;
    // Nulls become plain values the rules can test: 0, an empty text or a default Date. Quantity
    // stays nullopt instead, so a missing quantity can be told from a typed 0.
    l.cdproduto = d.field("CDPRODUTO").isNull() ? 0 : static_cast<std::int32_t>(d.field("CDPRODUTO").asInt64());
    l.nmproduto = d.field("NMPRODUTO").isNull() ? "" : d.field("NMPRODUTO").asString();
    l.nulote = d.field("NULOTE").isNull() ? "" : core::trimBlanks(d.field("NULOTE").asString());
    l.quantidade = d.field("QUANTIDADE").isNull() ? std::nullopt : std::optional<double>(d.field("QUANTIDADE").asDouble());
    l.dtfabricacao = d.field("DTFABRICACAO").isNull() ? core::Date() : d.field("DTFABRICACAO").asDate();
    l.dtvalidade = d.field("DTVALIDADE").isNull() ? core::Date() : d.field("DTVALIDADE").asDate();
    return l;
  };
  // The posted rows, then the one being typed as it stands.
  lotes_.linhas.clear();
  // A cloned cursor walks the rows because this also runs during validation, when moving lote_
  // itself would disturb the row being typed.
  std::unique_ptr<db::Dataset> todas = lote_->cloneCursor();
  for (todas->first(); !todas->eof(); todas->next()) lotes_.linhas.push_back(ler(*todas));
  // A row being inserted is not among the posted ones yet, so it is added at the end. With three
  // posted rows its index is 3.
  if (lote_->state() == db::Dataset::State::Insert) {
    lotes_.linhas.push_back(ler(*lote_));
    return lotes_.linhas.size() - 1;
  }
  // recNo counts from 1 and the vector from 0: editing the second row gives recNo 2 and index 1.
  // The clone delivered that row as last posted, so it is overwritten with the values now in the
  // edit buffer.
  const int atual = lote_->recNo();
  if (atual <= 0) return 0;
  const auto i = static_cast<std::size_t>(atual - 1);
  if (i < lotes_.linhas.size()) lotes_.linhas[i] = ler(*lote_);
  return i;
}

bool Tfrmdlgaprovarconciliado::InserirLote() {
  Tfrmdlgaprovarconciliado d;
  d.montarLote();
  return ui::view::executarDialogo(d) == QDialog::Accepted;
}

}  // namespace orvane::finance::view
