/*
 * Builds and runs a dialog that edits four sub-tables of one product, with a tab and a grid for
 * each, below a few fields of the product itself. Executar makes the dialog, Abrir lets the
 * controller load the product and, if it agrees, montar creates the widgets over the controller's
 * queries. From then on grids and fields work directly on those queries, and a click on OK has the
 * controller save them. The dialog owns the controller, which gives out the queries by reference.
 * No tab or grid exists before Abrir has got past the controller.
 */
#include "stock/products/view/metodo_processo.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "session/classe/sessao.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "persistence/rotina/erro_banco.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "stock/products/controller/metodo_processo.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/campos_valor.h"
#include "ui/record/view/exportar.h"
#include "ui/record/view/form_registro.h"
#include "ui/record/view/frm.h"
#include "stock/weight/view/calculo_peso.h"
#include "ui/search/controller/localizar_produto.h"
#include "ui/search/view/localizar_produto.h"

namespace orvane::stock::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using persistence::session;
using ui::view::registro::coluna;
using ui::view::registro::colunaLista;
using ui::view::registro::colunaValor;

Tfrmdlgmetodoprocesso::Tfrmdlgmetodoprocesso(std::int32_t cdproduto, QWidget* parent)
    : QDialog(parent), ctl_(std::make_unique<TControllerMetodoProcesso>(cdproduto)) {
  setObjectName("frmdlgmetodoprocesso");
  setWindowTitle(QString::fromUtf8("Método Processo"));
}

// Defaulted here and not in the header, where the controller is only forward-declared: unique_ptr
// needs the complete type to delete it.
Tfrmdlgmetodoprocesso::~Tfrmdlgmetodoprocesso() = default;

// Finds a grid by the object name montar gave it, such as "grdmaterial". The result is null for an
// unknown name, and for any name before montar has run.
widgets::DataGrid* Tfrmdlgmetodoprocesso::grade(const char* nome) const {
  return findChild<widgets::DataGrid*>(nome);
}

// Call it once per dialog: montar adds a fresh layout and a new set of tabs without looking for
// earlier ones. When the controller refuses, the dialog stays empty and abas() stays null.
bool Tfrmdlgmetodoprocesso::Abrir() {
  if (!ctl_->Abrir()) return false;
  montar();
  return true;
}

void Tfrmdlgmetodoprocesso::montar() {
  const TTPProduto& t = ctl_->tipo();
  const app::TSessao* s = app::TSessao::instance();
  // Regimes 1 and 2 hide the ICMS and IPI recovery columns, while regime 4 is needed for those of
  // PIS and COFINS. With regime 3, for example, the first pair can show and the second can't.
  // Without a session object the three flags are false, so the second unit is hidden as well.
  const bool simples = s && (s->empresa.cdtpregime == 1 || s->empresa.cdtpregime == 2);
  const bool regime4 = s && s->empresa.cdtpregime == 4;
  const bool unid2 = s && s->empresa.boprodutoqtestoque2 == "S";
  auto sim = [](const std::string& v) { return v == "S"; };
  auto* l = new QVBoxLayout(this);
  db::Query& p = ctl_->produto();
  auto* cab = new QFormLayout;
  auto* nome = new QLineEdit(QString::fromStdString(p.field("nmproduto").asString()), this);
  nome->setObjectName("edtnmproduto");
  nome->setReadOnly(true);
  cab->addRow("Produto", nome);
  cab->addRow("Desenho", ui::view::registro::campo(p, "dsdesenho", this));
  cab->addRow(QString::fromUtf8("Fator de Multiplicação:"), ui::view::registro::valor(p, "prqtitem", this));
  cab->addRow(QString::fromUtf8("Quantidade do Item para a Ordem de Produção"),
              ui::view::registro::lookup(p, "cdtpqtitemordproducao", "tpqtitemordproducao", this, {},
                                         "cbxcdtpqtitemordproducao"));
  l->addLayout(cab);
  abas_ = new QTabWidget(this);
  abas_->setObjectName("pgc");
  l->addWidget(abas_, 1);
  // Makes one tab page with navigator, export and grid. The grid's name also names the page and
  // the navigator: "grdcusto" gives "tbsgrdcusto" and "nvggrdcusto". Tabs are appended, so the
  // order of the calls below fixes the indexes contarAbas relies on.
  auto aba = [this](db::Query& q, const char* nome, const char* grade, std::vector<widgets::Column> colunas) {
    auto* w = new QWidget(abas_);
    w->setObjectName(QString("tbs") + grade);
    auto* v = new QVBoxLayout(w);
    auto* g = new widgets::DataGrid(q, w);
    g->setObjectName(grade);
    g->setInteraction(&session().interaction());
    g->setColumns(std::move(colunas));
    v->addWidget(ui::view::Navegador(*g, w, QString("nvg") + grade));
    ui::view::LigarExportacao(*g);
    v->addWidget(g, 1);
    abas_->addTab(w, QString::fromUtf8(nome));
    // F11 or a cell's button: the product search on a code, the weight
    // calculator on a material's unit weight.
    connect(g, &widgets::DataGrid::searchRequested, this, [this, g, &q] {
      ui::view::acao(this, [this, g, &q] { buscarNaCelula(*g, q); });
    });
    return g;
  };
  // Takes the column by value and returns the changed copy, so that it can be nested with banda
  // inside the column lists. A hidden column is still handed to the grid.
  auto visivel = [](widgets::Column c, bool v) {
    c.visible = v;
    return c;
  };
  // The range and each tax's rate and recovery stand under their band: the
  // four "Recupera" columns tell their tax by it.
  auto banda = [](widgets::Column c, const char* b) {
    c.band = b;
    return c;
  };
  widgets::DataGrid* material = aba(ctl_->material(), "&Matéria-Prima", "grdmaterial",
      {coluna("cddigitado", "Código"), coluna("nmproduto", "Nome", true),
       visivel(coluna("dsposicao", "Posição"), sim(t.bometodoprocessoposicao)),
       visivel(coluna("nuclfiscal", "NCM", true), sim(t.bometodoprocessonuclfiscal)),
       visivel(coluna("qtpeca", "Qt Peça"), sim(t.bometodoprocessoqtpeca)),
       visivel(coluna("qtpesounitario", "Peso Unitário"), sim(t.bometodoprocessopsunitario)),
       coluna("nmunidade", "UN", true), coluna("qtitem", "Quantidade"),
       visivel(coluna("nmunidade2", "Unid2", true), unid2), visivel(coluna("qtitem2", "Quantidade 2"), unid2),
       visivel(coluna("dsformula", "Medidas"), sim(t.bometodoprocessomedida)),
       visivel(banda(coluna("qtfaixai", "Inicial"), "Faixa"), sim(t.bometodoprocessofaixa)),
       visivel(banda(coluna("qtfaixaf", "Final"), "Faixa"), sim(t.bometodoprocessofaixa)),
       visivel(banda(colunaValor("alicms", "%"), "ICMS"), sim(t.bometodoprocessoicms)),
       visivel(banda(coluna("borecuperaicms", "Recupera"), "ICMS"), sim(t.bometodoprocessoicms) && !simples),
       visivel(banda(colunaValor("alipi", "%"), "IPI"), sim(t.bometodoprocessoipi)),
       visivel(banda(coluna("borecuperaipi", "Recupera"), "IPI"), sim(t.bometodoprocessoipi) && !simples),
       visivel(banda(colunaValor("alpis", "%"), "PIS"), sim(t.bometodoprocessopis)),
       visivel(banda(coluna("borecuperapis", "Recupera"), "PIS"), sim(t.bometodoprocessopis) && regime4),
       visivel(banda(colunaValor("alcofins", "%"), "COFINS"), sim(t.bometodoprocessocofins)),
       visivel(banda(coluna("borecuperacofins", "Recupera"), "COFINS"), sim(t.bometodoprocessocofins) && regime4),
       visivel(banda(colunaLista("cdtpequipamento", "Tipo Recurso", "tpequipamento"), "Recurso"),
               sim(t.bometodoprocessotpequipamento)),
       coluna("boconsumoautomatico", "Baixa automática"), coluna("dsobservacao", "Observação")});
  // The second-unit quantity is typed only for a material with a unit factor.
  material->setFocusRule([](const db::Dataset& row, const std::string& campo) {
    // Columns other than qtitem2 pass at once; that one needs a factor above zero, so a factor of
    // 0 keeps the focus out.
    return campo != "qtitem2" || row.field("prunidade").asDouble() > 0;
  });
  aba(ctl_->recurso(), "&Recursos", "grdrecurso",
      {coluna("nusequencia", "Nº Sequência"), colunaLista("cdtpequipamento", "Recurso", "tpequipamento"),
       coluna("qtoperacao", "Operação"),
       visivel(colunaLista("cdtpduracao", "Duração", "tpduracao"), sim(t.bometodoprocessotpduracao)),
       visivel(banda(coluna("qtpreparacao", "Quantidade"), "Preparação"), sim(t.bometodoprocessopreparacao)),
       coluna("qtliberacao", "Liberação"), colunaLista("cdtpduracaoliberacao", "Duração Liberação", "tpduracao"),
       coluna("boativado", "Ativado"), coluna("dsobservacao", "Observação")});
  aba(ctl_->custo(), "&Serviço Terceirizado", "grdcusto",
      {coluna("cddigitado", "Código"), coluna("nmproduto", "Nome", true), coluna("qtitem", "Quantidade")});
  widgets::DataGrid* emb =
      aba(ctl_->embalagem(), "&Embalagem", "grdembalagem",
          {coluna("cddigitado", "Código"), coluna("nmproduto", "Nome", true), coluna("qtitem", "Quantidade"),
           coluna("qtembalagem", "Quantidade Embalagem"),
           visivel(colunaLista("cdtpequipamento", "Tipo Recurso", "tpequipamento"),
                   sim(t.boembalagemtpequipamento))});
  // The tab is hidden and not left out, so it keeps index 3 and its grid can still be found by
  // name. The grid's parent is the page that indexOf looks for.
  abas_->setTabVisible(abas_->indexOf(emb->parentWidget()), sim(t.bometodoprocessoembalagem));
  for (db::Query* q : {&ctl_->material(), &ctl_->recurso(), &ctl_->custo(), &ctl_->embalagem()}) {
    // A posted or deleted row changes the count in the caption, so both events refresh it.
    q->afterPost = [this](db::Dataset&) { contarAbas(); };
    q->afterDelete = [this](db::Dataset&) { contarAbas(); };
  }
  contarAbas();
  auto* caixa = new QDialogButtonBox(this);
  QPushButton* ok = caixa->addButton("OK", QDialogButtonBox::AcceptRole);
  ok->setObjectName("btnok");
  ok->setDefault(true);
  QPushButton* cancelar = caixa->addButton("Cancelar", QDialogButtonBox::RejectRole);
  cancelar->setObjectName("btncancelar");
  // OK goes through btnOkClick and not straight to accept, because the dialog may close only once
  // the write has succeeded.
  connect(ok, &QPushButton::clicked, this, [this] { btnOkClick(); });
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
  l->addWidget(caixa);
  resize(900, 560);
}

void Tfrmdlgmetodoprocesso::buscarNaCelula(widgets::DataGrid& g, db::Query& q) {
  const QModelIndex i = g.view()->currentIndex();
  const auto& cols = g.columns();
  // Without a current cell, or with an index beyond the column list, there is no field name to
  // decide by.
  if (!i.isValid() || static_cast<std::size_t>(i.column()) >= cols.size()) return;
  const std::string campo = cols[static_cast<std::size_t>(i.column())].field;
  if (campo == "cddigitado") {
    // A result of 0 means that no product was chosen, and the row stays as it was.
    const std::int64_t cd = ui::view::LocalizarProduto();
    if (cd == 0) return;
    // In Browse the row must be opened before a field is set: an empty table gets a new row,
    // otherwise the current one is edited. A row already being typed keeps its state, so the code
    // lands in it.
    if (q.state() == db::Dataset::State::Browse) q.isEmpty() ? q.append() : q.edit();
    q.field("cddigitado").setString(std::to_string(cd));
  } else if (campo == "qtpesounitario" && &q == &ctl_->material() && !q.isEmpty()) {
    // The calculator works on copies of the formula and the weight. If it returns false, the row
    // has not even been put into edit.
    std::string formula = q.field("dsformula").asString();
    double peso = q.field("qtpesounitario").asDouble();
    if (!Tfrmcalculopeso::Calcular(false, std::to_string(ctl_->produto().field("cdproduto").asInt64()), formula, peso))
      return;
    if (q.state() == db::Dataset::State::Browse) q.edit();
    q.field("dsformula").setString(formula);
    q.field("qtpesounitario").setDouble(peso);
  }
}

// Each tab's caption carries its row count when it has rows.
void Tfrmdlgmetodoprocesso::contarAbas() {
  // The entries must stand in the order in which montar added the tabs, since the loop index
  // serves both as array and as tab index. Three resources give "&Recursos (3)", none gives the
  // plain caption.
  const struct {
    db::Query* q;
    const char* texto;
  } abas[] = {{&ctl_->material(), "&Matéria-Prima"},
              {&ctl_->recurso(), "&Recursos"},
              {&ctl_->custo(), "&Serviço Terceirizado"},
              {&ctl_->embalagem(), "&Embalagem"}};
  for (int i = 0; i < 4; ++i) {
    const int n = abas[i].q->recordCount();
    abas_->setTabText(i, QString::fromUtf8(abas[i].texto) + (n > 0 ? QString(" (%1)").arg(n) : QString()));
  }
}

void Tfrmdlgmetodoprocesso::btnOkClick() {
  try {
    // The exception ends here, before accept, so the dialog stays open with its queries as they
    // are.
    ctl_->Salvar();
  } catch (const std::exception& e) {
    // A refused write keeps what was typed for another try.
    session().interaction().error(persistence::MensagemErro(e));
    return;
  }
  accept();
}

// False covers both a refused product and a dialog left without OK; the caller can't tell them
// apart by the result.
bool Tfrmdlgmetodoprocesso::Executar(std::int32_t cdproduto) {
  Tfrmdlgmetodoprocesso d(cdproduto);
  if (!d.Abrir()) return false;
  return ui::view::executarDialogo(d) == QDialog::Accepted;
}

// The hook passes a 64-bit code that is narrowed to 32 bits for the dialog, and the result of
// Executar is dropped.
void Tfrmdlgmetodoprocesso::Instalar() {
  ui::instalarMetodoProcesso([](std::int64_t cdproduto) { Executar(static_cast<std::int32_t>(cdproduto)); });
}

}  // namespace orvane::stock::view
