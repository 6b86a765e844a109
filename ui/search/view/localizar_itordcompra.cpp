/*
 * Builds the search dialog for lots of purchase-order items and turns the marked rows into a
 * string of item codes. The constructor lays out criteria and columns. LerCriterios copies the
 * text criteria into the model, Localizado picks up the status to highlight, and EstiloLinha
 * compares result rows with it. Localizar runs the dialog and joins what Selecionados collects
 * from the grid. The edits are tied to LerCriterios by object name alone, so a name changed in one
 * place must change in the other.
 */
#include "ui/search/view/localizar_itordcompra.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include <algorithm>

#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/column.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "ui/search/controller/pesquisas.h"
#include "platform/widgets/editors.h"

namespace orvane::ui::view {

namespace db = platform::db;
namespace widgets = platform::widgets;

namespace {

// A null mascara leaves the mask that a new Column starts with, so text and date columns can omit
// it.
widgets::Column colunaLote(const char* campo, const char* caption, widgets::Summary footer = widgets::Summary::None,
                           const char* mascara = nullptr) {
  widgets::Column c;
  c.field = campo;
  c.caption = caption;
  c.footer = footer;
  if (mascara) c.mask = mascara;
  return c;
}

// Blank and zero are different criteria: an empty edit gives nullopt, while a typed "0" gives the
// colour 0. A missing edit counts as blank.
std::optional<std::int64_t> corLote(const QLineEdit* e) {
  if (!e || e->text().trimmed().isEmpty()) return std::nullopt;
  return e->text().trimmed().toLongLong();
}

}  // namespace

TfrmLocalizarItOrdCompra::TfrmLocalizarItOrdCompra(QWidget* parent)
    : TfrmLocalizarItOrdCompra(std::make_unique<TLocalizarItOrdCompra>(persistence::session().confire()), parent) {}

// The base is built before modelo_, so it receives *modelo while the parameter still owns the
// object. Moving the unique_ptr afterwards changes the owner, not the address, and the reference
// stays good.
TfrmLocalizarItOrdCompra::TfrmLocalizarItOrdCompra(std::unique_ptr<TLocalizarItOrdCompra> modelo, QWidget* parent)
    : TfrmLocalizarBase(*modelo, QStringLiteral("Localizar Lote de Entrada"), parent), modelo_(std::move(modelo)) {
  setObjectName("frmLocalizarItOrdCompra");
  ckballrecords()->hide();
  QGridLayout* g = painelCriterios();
  const char* kPeso = " ,0.000;- ,0.000";
  // Left: dates, weights and moisture; right: the lot's tag, colour and what it belongs to.
  AdicionarPeriodo(QString::fromUtf8("Emissão"), "dtemissao", {g, 0, 0});
  AdicionarFaixaValor("Quantidade", "qtitem", {g, 1, 0}, {}, kPeso);
  AdicionarFaixaValor("Peso Bruto", "psbruto", {g, 2, 0}, {}, kPeso);
  AdicionarFaixaValor("Peso Tara", "pstara", {g, 3, 0}, {}, kPeso);
  AdicionarFaixaValor("Umidade", "qtumidade", {g, 4, 0}, {}, " ,0.00;- ,0.00");
  QLineEdit* tag = AdicionarTexto("TAG", "edtdstag", {g, 5, 0});
  platform::widgets::keepUpperCase(tag);
  // The colour: two whole numbers from 0 to 150.
  auto* cores = new QWidget(this);
  auto* lc = new QHBoxLayout(cores);
  lc->setContentsMargins(0, 0, 0, 0);
  // LerCriterios finds these two edits by the names given here. With another name it would find
  // none and read the bound as blank, without an error.
  for (const char* nome : {"edtnucori", "edtnucorf"}) {
    auto* e = new QLineEdit(cores);
    e->setObjectName(nome);
    e->setValidator(new QIntValidator(0, 150, e));
    e->setMaximumWidth(60);
    ObservarControle(e);
    if (std::string(nome) == "edtnucorf") lc->addWidget(new QLabel("Entre", cores));
    lc->addWidget(e);
  }
  lc->addStretch(1);
  g->addWidget(new QLabel("Cor", this), 0, 4);
  g->addWidget(cores, 0, 5, 1, 2);
  AdicionarCodigoConferido("Ord Compra", "ordcompra", "Ordem de Compra", {g, 1, 4});
  AdicionarCodigo("Produto", "produto", {g, 2, 4});
  AdicionarLookup("Tipo", "cdtpitordcompra", "nmtpitordcompra", {g, 3, 4}, {}, true);
  AdicionarLookup("Status", "cdstitordcompra", "nmstitordcompra", {g, 4, 4});
  AdicionarCodigoConferido(QString::fromUtf8("Ord Produção"), "ordproducao", "ordem de produção", {g, 5, 4});

  using S = widgets::Summary;
  DefinirColunas(
      {colunaLote("NULOTE", "Nº Lote"), colunaLote("DTEMISSAO", "Emissão"), colunaLote("NMTPITORDCOMPRA", "Tipo"),
       colunaLote("NUCOR", "Cor", S::Average), colunaLote("CDPRODUTO", "Cód Produto"),
       colunaLote("NMPRODUTO", "Nome Produto"), colunaLote("QTITEM", "Peso Líquido", S::Sum, kNumero),
       colunaLote("PSBRUTO", "Peso Bruto", S::Sum, kNumero), colunaLote("PSTARA", "Peso Tara", S::Sum, kNumero),
       colunaLote("QTUMIDADE", "Umidade", S::Average), colunaLote("CDORDPRODUCAO", "Ord Produção"),
       colunaLote("DSTAG", "TAG"), colunaLote("NMSTITORDCOMPRA", "Status"),
       colunaLote("NUCORCORRIGIDA", "Cor Corrigida"), colunaLote("QTUMIDADECORRIGIDA", "Umidade Corrigida"),
       colunaLote("NUSEQUENCIA", "Nº Tambor"), colunaLote("QTHMF", "Qtd HMF"),
       colunaLote("QTGLIFOSATO", "Qtd Glifosato"), colunaLote("DTPROCESSO", "Dt Processo"),
       colunaLote("NMTPESTADOMEL", "Tipo Estado Mel"), colunaLote("QTTAMBORENVASADO", "Qtd Tambor Envasado"),
       colunaLote("NMTPPREESTUFA", "Tipo Pré-Estufa"), colunaLote("QTCARBONO", "Qtd Carbono"),
       colunaLote("SGUF", "UF Origem"), colunaLote("NMORDPRODUCAOCLASSIFICACAO", "Classifacação Ord Produção"),
       colunaLote("NUETIQUETAREVISADA", "Etiqueta Revisada"), colunaLote("NMTPFLORADA", "Florada"),
       colunaLote("CDITORDCOMPRA", "Código"), colunaLote("CDSTITORDCOMPRA", "Status")});
  // The averages of colour and moisture take their decimals and the room for them.
  {
    // This is a copy of the grid's columns, so the new mask and width take effect through the
    // setColumns call after the loop.
    auto colunas = grd()->model().columns();
    for (auto& c : colunas)
      if (c.field == "NUCOR" || c.field == "QTUMIDADE") {
        c.mask = " ,0.00;- ,0.00";
        c.width = 70;
      }
    grd()->setColumns(colunas);
  }
  // The two codes are of no use to the reader of the grid, but Selecionados and EstiloLinha read
  // the same fields from the row.
  for (const char* c : {"CDITORDCOMPRA", "CDSTITORDCOMPRA"}) grd()->setColumnVisible(c, false);
  grd()->setMultiSelect(true);
  grd()->setFooterVisible(true);
  grd()->setGroupFootersVisible(true);
  // The lambda reads destacado_ through this whenever a row is styled, so a value set later by
  // Localizado needs no new row style.
  grd()->setRowStyle([this](const db::Dataset& r) { return EstiloLinha(r); });
  // The footers sum and average the marked rows, all rows while none is marked.
  auto escopo = [this] {
    grd()->setFooterScope(grd()->selectedBookmarks().empty() ? widgets::FooterScope::AllRows
                                                             : widgets::FooterScope::SelectedRows);
  };
  if (QItemSelectionModel* s = grd()->view()->selectionModel())
    connect(s, &QItemSelectionModel::selectionChanged, this, escopo);
}

TfrmLocalizarItOrdCompra::~TfrmLocalizarItOrdCompra() = default;

// With destacado_ at 2, a row of status 2 is highlighted and one of status 3 keeps the default
// style. Zero means that no status is highlighted, and a null status is ruled out before its
// number is read.
widgets::RowStyle TfrmLocalizarItOrdCompra::EstiloLinha(const db::Dataset& r) const {
  widgets::RowStyle st;
  if (destacado_ != 0 && !r.field("cdstitordcompra").isNull() && r.field("cdstitordcompra").asInt64() == destacado_) {
    st.color = 0xFF0000u;
    st.bold = true;
  }
  return st;
}

void TfrmLocalizarItOrdCompra::LerCriterios() {
  // A control that isn't found reads as an empty text, the same as one left blank.
  auto texto = [this](const char* nome) {
    const auto* e = findChild<QLineEdit*>(QString::fromLatin1(nome));
    return e ? e->text().trimmed().toStdString() : std::string();
  };
  TLocalizarItOrdCompra::Textos& t = modelo_->textos;
  // The tag is searched in upper case, as the edit writes it.
  t.dstag = QString::fromStdString(texto("edtdstag")).toUpper().toStdString();
  t.cdordcompra = texto("edtcdordcompra");
  t.cdproduto = texto("edtcdproduto");
  t.cdordproducao = texto("edtcdordproducao");
  t.nucori = corLote(findChild<QLineEdit*>("edtnucori"));
  t.nucorf = corLote(findChild<QLineEdit*>("edtnucorf"));
}

// The status is kept in a member so that EstiloLinha compares two numbers per row instead of
// asking the model again.
void TfrmLocalizarItOrdCompra::Localizado() { destacado_ = modelo_->StatusDestacado(); }

std::vector<std::int64_t> TfrmLocalizarItOrdCompra::Selecionados() {
  db::Query& q = modelo_->query();
  std::vector<std::int64_t> v;
  if (!q.active() || q.isEmpty()) return v;
  // gotoBookmark moves the query's current row, so the guard is taken before the first move.
  db::DatasetPositionGuard guarda(q);
  for (db::Bookmark b : grd()->selectedBookmarks())
    if (q.gotoBookmark(b)) {
      const std::int64_t cd = q.field("cditordcompra").asInt64();
      // Several marked rows may carry the same item code. Marked rows with codes 7, 9 and 7 give
      // 7, 9: the first occurrence sets the place.
      if (std::find(v.begin(), v.end(), cd) == v.end()) v.push_back(cd);
    }
  return v;
}

// Codes 7 and 9 come back as "7\r9", with no separator at the end. The result is empty on cancel
// and also when the dialog is confirmed with no row marked, so callers can't tell the two apart.
std::string TfrmLocalizarItOrdCompra::Localizar() {
  if (Executar() == 0) return {};
  std::string codigos;
  for (std::int64_t c : Selecionados()) codigos += (codigos.empty() ? "" : "\r") + std::to_string(c);
  return codigos;
}

std::string LocalizarItOrdCompra() { return TfrmLocalizarBase::Instancia<TfrmLocalizarItOrdCompra>().Localizar(); }

void registrarPesquisaItOrdCompra() {
  // The record form's open-by-search takes the first lot chosen.
  registrarPesquisaTabela("itordcompra", [] {
    const std::string codigos = LocalizarItOrdCompra();
    // For "7\r9" this is "7". With a single code find returns npos, and substr then takes the
    // whole string.
    const std::string primeiro = codigos.substr(0, codigos.find('\r'));
    // stoll throws on an empty string, so the case of nothing chosen is turned into 0 first.
    return primeiro.empty() ? std::int64_t{0} : std::stoll(primeiro);
  });
}

}  // namespace orvane::ui::view
