/*
 * Searches customer and supplier advances through two twin dialogs whose criteria and columns come
 * from one shared function, with field names chosen by the model. An entry routine takes the
 * dialog's kept instance, applies the status and, for suppliers, the fixed supplier, and then runs
 * it. LerCriterios copies the typed texts into the model. Because the instance and its result
 * survive between calls, what a call fixes is set again every time before Executar.
 */
#include "ui/search/view/localizar_adiantamento.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/db/dataset.h"
#include "platform/widgets/column.h"
#include "platform/widgets/datagrid.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/classe/localizar.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::ui::view {

namespace widgets = platform::widgets;
using persistence::session;

namespace {

widgets::Column colunaAdnt(const char* campo, const char* caption, widgets::Summary rodape = widgets::Summary::None,
                           const char* mascara = "") {
  widgets::Column c;
  c.field = campo;
  c.caption = caption;
  c.mask = mascara;
  c.footer = rodape;
  return c;
}

// The criteria and columns both twins share; `p` is "Cliente" or "Fornecedor".
void montarAdnt(TfrmLocalizarBase& f, const TLocalizarAdiantamento& m) {
  const bool cli = m.cliente();
  // The table's name is the stem of the field names: with "adntcliente" the status lookup uses
  // "cdstadntcliente" and "nmstadntcliente", and the value range "vladntcliente".
  const std::string t = m.tabela();
  f.AdicionarCodigo(cli ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor"), m.pessoa());
  f.AdicionarLookup(QStringLiteral("Status"), "cdst" + t, "nmst" + t, {}, "status");
  f.AdicionarLookup(QStringLiteral("Tipo"), "cdtp" + t, "nmtp" + t, {}, "tipo", true);
  f.AdicionarTexto(QString::fromUtf8("Histórico"), "edtdshistorico");
  f.AdicionarPeriodo(QString::fromUtf8("Emissão"), "dtemissao");
  f.AdicionarPeriodo(QStringLiteral("Entrada"), "dtentrada");
  f.AdicionarFaixaValor(QStringLiteral("Valor"), "vl" + t);
  f.AdicionarFaixaValor(QStringLiteral("Utilizado"), "vlutilizado");
  f.AdicionarFaixaValor(QStringLiteral("Saldo"), "vlsaldo");
  f.AdicionarFaixaValor(QStringLiteral("Qtd"), "qtitem", {}, {}, " ,0.00;- ,0.00");
  const char* dinheiro = "R$ ,0.00;-R$ ,0.00";
  f.DefinirColunas({colunaAdnt(cli ? "CDADNTCLIENTE" : "CDADNTFORNECEDOR", "Código"),
                    colunaAdnt(cli ? "CDCLIENTE" : "CDFORNECEDOR", cli ? "Cd Cliente" : "Cd Fornecedor"),
                    colunaAdnt(cli ? "NMCLIENTE" : "NMFORNECEDOR", cli ? "Cliente" : "Fornecedor"),
                    colunaAdnt(cli ? "VLADNTCLIENTE" : "VLADNTFORNECEDOR", "Valor", widgets::Summary::Sum, dinheiro),
                    colunaAdnt("VLUTILIZADO", "Utilizado", widgets::Summary::Sum, dinheiro),
                    colunaAdnt("VLSALDO", "Saldo", widgets::Summary::Sum, dinheiro),
                    colunaAdnt("DTEMISSAO", "Emissão"), colunaAdnt("DTENTRADA", "Entrada"),
                    colunaAdnt(cli ? "NMSTADNTCLIENTE" : "NMSTADNTFORNECEDOR", "Status"),
                    colunaAdnt("DSHISTORICO", "Histórico"),
                    colunaAdnt(cli ? "NMTPADNTCLIENTE" : "NMTPADNTFORNECEDOR", "Tipo"),
                    colunaAdnt("QTITEM", "Quantidade", widgets::Summary::Sum)});
  f.grd()->setFooterVisible(true);
  // Each twin has its own layout name, so that the columns arranged in one don't carry over to the
  // other.
  f.SalvarLayouts(cli ? "frmLocalizarAdntCliente" : "frmLocalizarAdntFornecedor");
}

void lerAdnt(QWidget& f, TLocalizarAdiantamento& m) {
  // The edits are found by object name, so the names given when the criteria were added must
  // match. A missing edit reads as empty text; " abc " is read as "ABC".
  auto texto = [&f](const std::string& nome) {
    const auto* e = f.findChild<QLineEdit*>(QString::fromStdString(nome));
    return e ? e->text().trimmed().toUpper().toStdString() : std::string();
  };
  // The person's edit is named after the model's `pessoa()`, for example "edtcdfornecedor" for a
  // supplier.
  m.textos.cdpessoa = texto("edtcd" + m.pessoa());
  m.textos.dshistorico = texto("edtdshistorico");
}

// A status preset: the combo takes it (and searches again when the result
// holds rows); enabled only without one.
void presetStatusAdnt(TfrmLocalizarBase& f, QComboBox* c, std::int32_t cdstatus) {
  if (!c) return;
  // Set on every call, since the instance is reused: a call without a status has to free a combo
  // that an earlier one had fixed.
  c->setEnabled(cdstatus == 0);
  if (cdstatus == 0) return;
  const int i = c->findData(QVariant::fromValue<qlonglong>(cdstatus));
  if (i >= 0) c->setCurrentIndex(i);
  // Rows left from an earlier call may be of another status, so the search is repeated. A closed
  // or empty result shows nothing stale and waits for the user.
  if (f.modelo().query().active() && !f.modelo().query().isEmpty()) f.btnFindClick();
}

}  // namespace

// ---------------------------------------------------------------- customer

TfrmLocalizarAdntCliente::TfrmLocalizarAdntCliente(QWidget* parent)
    : TfrmLocalizarAdntCliente(std::make_unique<TLocalizarAdiantamento>(session().confire(), "adntcliente"), parent) {}

// The base is built from *m before `modelo_` takes ownership, as bases are initialised before
// members. Moving the pointer doesn't move the model, so what the base was given stays valid.
TfrmLocalizarAdntCliente::TfrmLocalizarAdntCliente(std::unique_ptr<TLocalizarAdiantamento> m, QWidget* parent)
    : TfrmLocalizarBase(*m, QStringLiteral("Localizar Adiantamento Cliente"), parent), modelo_(std::move(m)) {
  setObjectName("frmLocalizarAdntCliente");
  montarAdnt(*this, *modelo_);
  btnOk()->setDefault(false);
  // Both settings are needed to keep Enter from pressing "&Ok": in a QDialog, an auto-default
  // button becomes the default one while it has the focus.
  btnOk()->setAutoDefault(false);
  grd()->setMultiSelect(false);
}

TfrmLocalizarAdntCliente::~TfrmLocalizarAdntCliente() = default;

QComboBox* TfrmLocalizarAdntCliente::cbxstatus() const { return findChild<QComboBox*>("cbxstatus"); }

void TfrmLocalizarAdntCliente::LerCriterios() { lerAdnt(*this, *modelo_); }

std::int64_t TfrmLocalizarAdntCliente::Localizar(std::int32_t cdstatus) {
  // The preset comes before the dialog is run, so that it opens with the status fixed and any
  // repeated search already done.
  presetStatusAdnt(*this, cbxstatus(), cdstatus);
  return Executar();
}

std::int64_t LocalizarAdntCliente(std::int32_t cdstatus) {
  return TfrmLocalizarBase::Instancia<TfrmLocalizarAdntCliente>().Localizar(cdstatus);
}

// ---------------------------------------------------------------- supplier

TfrmLocalizarAdntFornecedor::TfrmLocalizarAdntFornecedor(QWidget* parent)
    : TfrmLocalizarAdntFornecedor(std::make_unique<TLocalizarAdiantamento>(session().confire(), "adntfornecedor"),
                                  parent) {}

TfrmLocalizarAdntFornecedor::TfrmLocalizarAdntFornecedor(std::unique_ptr<TLocalizarAdiantamento> m, QWidget* parent)
    : TfrmLocalizarBase(*m, QStringLiteral("Localizar Adiantamento Fornecedor"), parent), modelo_(std::move(m)) {
  setObjectName("frmLocalizarAdntFornecedor");
  montarAdnt(*this, *modelo_);
  btnOk()->setDefault(true);
}

TfrmLocalizarAdntFornecedor::~TfrmLocalizarAdntFornecedor() = default;

QComboBox* TfrmLocalizarAdntFornecedor::cbxstatus() const { return findChild<QComboBox*>("cbxstatus"); }

void TfrmLocalizarAdntFornecedor::LerCriterios() { lerAdnt(*this, *modelo_); }

void TfrmLocalizarAdntFornecedor::preparar(std::int32_t cdstatus, std::int64_t cdfornecedor, bool varios) {
  // Single and multiple choice share one instance, so the mode is set on each call rather than in
  // the constructor.
  grd()->setMultiSelect(varios);
  // The result kept from a call for another supplier is not this document's to
  // choose from: it is put away, and "&Ok" waits for a new search.
  if (cdfornecedor != 0 && cdfornecedor != fornecedorFixo_ && modelo_->query().active()) modelo_->query().close();
  // Kept only after the comparison above. Calls for 10, 10 and 25 keep the result on the second
  // and close it on the third; a call with 0 closes nothing, but a later one for 10 then differs
  // from 0 and does.
  fornecedorFixo_ = cdfornecedor;
  if (auto* e = findChild<QLineEdit*>("edtcdfornecedor")) {
    // Without a supplier the edit is open for typing; with one it is locked and filled below.
    e->setEnabled(cdfornecedor == 0);
    if (cdfornecedor != 0) {
      e->setText(QString::number(cdfornecedor));
      // Its name is shown as when the code is typed and left.
      acao(this, [this] { TLocalizar::EditLocalizarExit(surface(), "fornecedor", "", "cd"); });
    }
  }
  // Comes last because it may search again at once, and the supplier's code must already be in its
  // edit by then. If the result was closed above, no search starts here.
  presetStatusAdnt(*this, cbxstatus(), cdstatus);
}

std::string TfrmLocalizarAdntFornecedor::selecionados() {
  platform::db::Dataset& q = modelo_->query();
  std::vector<std::string> codigos;
  {
    // Reading the marked rows moves the query; the guard covers only this block, so the current
    // row is back in place before Codigo() is read.
    platform::db::DatasetPositionGuard g(q);
    for (platform::db::Bookmark b : grd()->selectedBookmarks())
      if (q.gotoBookmark(b)) codigos.push_back(core::formatInt(q.field("CDADNTFORNECEDOR").asInt64()));
  }
  // With no row marked, the current row counts as the choice; a code of 0 means there is none and
  // the list stays empty.
  if (codigos.empty() && modelo_->Codigo() != 0) codigos.push_back(core::formatInt(modelo_->Codigo()));
  // The separator is a lone "\r", so codes 12 and 15 give "12\r15"; callers must split on that,
  // not on "\r\n".
  return core::join(codigos, "\r");
}

std::int64_t TfrmLocalizarAdntFornecedor::Localizaradntfornecedor(std::int32_t cdstatus, std::int64_t cdfornecedor) {
  auto& f = TfrmLocalizarBase::Instancia<TfrmLocalizarAdntFornecedor>();
  f.preparar(cdstatus, cdfornecedor, false);
  return f.Executar();
}

std::int64_t TfrmLocalizarAdntFornecedor::LocalizaradntfornecedorMult(std::int32_t cdstatus, std::string& codigos,
                                                                      std::int64_t cdfornecedor) {
  codigos.clear();
  auto& f = TfrmLocalizarBase::Instancia<TfrmLocalizarAdntFornecedor>();
  f.preparar(cdstatus, cdfornecedor, true);
  const std::int64_t cd = f.Executar();
  // The dialog has closed, but its instance lives on with the result and the marked rows, so they
  // can still be read. A cancelled search returns 0 and leaves `codigos` cleared.
  if (cd != 0) codigos = f.selecionados();
  return cd;
}

void registrarPesquisasAdiantamento() {
  // Zeros mean nothing is fixed: a search started from the registry leaves the status, and for
  // suppliers also the supplier, for the user to choose.
  registrarPesquisaTabela("adntcliente", [] { return LocalizarAdntCliente(0); });
  registrarPesquisaTabela("adntfornecedor",
                          [] { return TfrmLocalizarAdntFornecedor::Localizaradntfornecedor(0, 0); });
}

}  // namespace orvane::ui::view
