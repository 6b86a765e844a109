/*
 * Runs the billing search dialog, whose result is the code of one billing run. The constructor
 * lays out criteria and columns on the shared base, and LerCriterios copies the product and
 * customer codes into the model for the search. The free function reaches the dialog through
 * Instancia, and the registry entry takes the same route.
 */
#include "ui/search/view/localizar_faturamento.h"

#include <QCheckBox>
#include <QLineEdit>

#include "persistence/sessioncontext.h"
#include "platform/widgets/column.h"
#include "platform/widgets/datagrid.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::ui::view {

namespace widgets = platform::widgets;

namespace {

// Only the invoice value asks for `soma`, which brings the currency mask and the footer sum
// together.
widgets::Column colunaFaturamento(const char* campo, const char* caption, bool soma = false) {
  widgets::Column c;
  c.field = campo;
  c.caption = caption;
  if (soma) {
    c.mask = "R$ ,0.00;-R$ ,0.00";
    c.footer = widgets::Summary::Sum;
  }
  return c;
}

}  // namespace

TfrmLocalizarFaturamento::TfrmLocalizarFaturamento(QWidget* parent)
    : TfrmLocalizarFaturamento(std::make_unique<TLocalizarFaturamento>(persistence::session().confire()), parent) {}

// The base takes its reference to the model before the move hands ownership to modelo_; the object
// itself stays where it is.
TfrmLocalizarFaturamento::TfrmLocalizarFaturamento(std::unique_ptr<TLocalizarFaturamento> m, QWidget* parent)
    : TfrmLocalizarBase(*m, QStringLiteral("Localizar Faturamento"), parent), modelo_(std::move(m)) {
  setObjectName("frmLocalizarFaturamento");
  ckballrecords()->hide();
  AdicionarLookup(QStringLiteral("Status"), "cdstfaturamento", "nmstfaturamento");
  AdicionarCodigo(QStringLiteral("Produto"), "produto");
  AdicionarCodigo(QStringLiteral("Cliente"), "cliente");
  AdicionarLookup(QStringLiteral("Tipo"), "cdtpfaturamento", "nmtpfaturamento", {}, {}, true);
  AdicionarLookup(QStringLiteral("Boleto"), "cdsetboleto", "nmsetboleto", {}, {}, true);
  AdicionarPeriodo(QStringLiteral("Faturamento"), "dtfaturamento");
  AdicionarPeriodo(QStringLiteral("Vencimento"), "dtvencimento");
  AdicionarPeriodo(QString::fromUtf8("Início"), "dtinicio");
  AdicionarPeriodo(QString::fromUtf8("Término"), "dttermino");
  DefinirColunas({colunaFaturamento("CDFATURAMENTO", "Código"), colunaFaturamento("DTFATURAMENTO", "Data"),
                  colunaFaturamento("DTVENCIMENTO", "Vencimento"), colunaFaturamento("DTINICIO", "Início"),
                  colunaFaturamento("DTTERMINO", "Término"), colunaFaturamento("NMSETBOLETO", "Boleto"),
                  colunaFaturamento("NMSTFATURAMENTO", "Status"), colunaFaturamento("NMTPFATURAMENTO", "Tipo"),
                  colunaFaturamento("VLSAIDA", "Valor Nota Fiscal", true)});
  grd()->setFooterVisible(true);
  // The caller gets a single code, so marking several rows is turned off.
  grd()->setMultiSelect(false);
  SalvarLayouts("frmLocalizarFaturamento");
}

TfrmLocalizarFaturamento::~TfrmLocalizarFaturamento() = default;

void TfrmLocalizarFaturamento::LerCriterios() {
  // The edit names follow from the words given to AdicionarCodigo: "produto" gives "edtcdproduto".
  // A missing edit reads as empty, and blanks alone count as nothing typed.
  auto texto = [this](const char* nome) {
    const auto* e = findChild<QLineEdit*>(QString::fromLatin1(nome));
    return e ? e->text().trimmed().toStdString() : std::string();
  };
  modelo_->cdproduto = texto("edtcdproduto");
  modelo_->cdcliente = texto("edtcdcliente");
}

std::int64_t LocalizarFaturamento() { return TfrmLocalizarBase::Instancia<TfrmLocalizarFaturamento>().Executar(); }

void registrarPesquisaFaturamento() {
  registrarPesquisaTabela("faturamento", [] { return LocalizarFaturamento(); });
}

}  // namespace orvane::ui::view
