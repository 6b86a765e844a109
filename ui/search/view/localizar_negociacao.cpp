/*
 * Builds one dialog that serves two searches, receivable negotiations and payable instalment
 * plans, and gives each a free function that runs it. The table name handed to the model decides
 * the variant, and the constructor asks negociacao() once to pick the captions, object names,
 * lookup fields and columns. LerCriterios later copies the typed texts into the same model. The
 * searches can be run by table name only after registrarPesquisasNegociacao has been called.
 */
#include "ui/search/view/localizar_negociacao.h"

#include <QLineEdit>

#include "persistence/sessioncontext.h"
#include "platform/widgets/column.h"
#include "platform/widgets/datagrid.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::ui::view {

namespace widgets = platform::widgets;
using persistence::session;

namespace {

// With soma set, the column gets both the money mask and a sum in the footer; otherwise it stays a
// plain text column with no summary.
widgets::Column colunaNg(const char* campo, const char* caption, bool soma = false) {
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

TfrmLocalizarNegociacao::TfrmLocalizarNegociacao(QWidget* parent)
    : TfrmLocalizarNegociacao(std::make_unique<TLocalizarNegociacao>(session().confire(), "negociacao"),
                              QString::fromUtf8("Localizar Negociação Contas a Receber"), parent) {}

// The base is built first, from a reference to *m, and only then does modelo_ take ownership.
// Moving the unique_ptr leaves the model at the same address, so the base's reference stays valid.
TfrmLocalizarNegociacao::TfrmLocalizarNegociacao(std::unique_ptr<TLocalizarNegociacao> m, const QString& titulo,
                                                 QWidget* parent)
    : TfrmLocalizarBase(*m, titulo, parent), modelo_(std::move(m)) {
  const bool n = modelo_->negociacao();
  setObjectName(n ? "frmLocalizarnegociacao" : "frmLocalizarparcelamento");
  // These dialogs fetch by the company's paging alone: no "Todos os registros".
  ckballrecords()->hide();
  AdicionarCodigo(n ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor"), n ? "cliente" : "fornecedor");
  AdicionarTexto(QString::fromUtf8("Título a Negociar"), "edtentrada");
  AdicionarTexto(QString::fromUtf8("Título Negociado"), "edtsaida");
  AdicionarLookup(QStringLiteral("Status"), n ? "cdstnegociacao" : "cdstparcelamento",
                  n ? "nmstnegociacao" : "nmstparcelamento", {}, "status");
  AdicionarPeriodo(QString::fromUtf8("Dt. Emissão"), "dtemissao");
  DefinirColunas({colunaNg(n ? "CDNEGOCIACAO" : "CDPARCELAMENTO", "Código"), colunaNg("DTEMISSAO", "Emissão"),
                  colunaNg(n ? "NMCLIENTE" : "NMFORNECEDOR", n ? "Cliente" : "Fornecedor"),
                  colunaNg("VLENTRADA", "Valor Entrada", true), colunaNg("VLSAIDA", "Valor Saída", true),
                  colunaNg(n ? "NMSTNEGOCIACAO" : "NMSTPARCELAMENTO", "Status")});
  grd()->setFooterVisible(true);
  grd()->setMultiSelect(false);
  btnOk()->setDefault(true);
}

TfrmLocalizarNegociacao::~TfrmLocalizarNegociacao() = default;

// Edits are found by object name at each call, so the names here must match those made in the
// constructor. A name that finds no edit reads as an empty text, and blanks around a typed value
// are dropped.
void TfrmLocalizarNegociacao::LerCriterios() {
  auto texto = [this](const char* nome) {
    const auto* e = findChild<QLineEdit*>(QString::fromLatin1(nome));
    return e ? e->text().trimmed().toStdString() : std::string();
  };
  modelo_->textos.cdpessoa = texto(modelo_->negociacao() ? "edtcdcliente" : "edtcdfornecedor");
  modelo_->textos.entrada = texto("edtentrada");
  modelo_->textos.saida = texto("edtsaida");
}

TfrmLocalizarParcelamento::TfrmLocalizarParcelamento(QWidget* parent)
    : TfrmLocalizarNegociacao(std::make_unique<TLocalizarNegociacao>(session().confire(), "parcelamento"),
                              QString::fromUtf8("Localizar Parcelamento Contas a Pagar"), parent) {}

std::int64_t LocalizarNegociacao() { return TfrmLocalizarBase::Instancia<TfrmLocalizarNegociacao>().Executar(); }
std::int64_t LocalizarParcelamento() { return TfrmLocalizarBase::Instancia<TfrmLocalizarParcelamento>().Executar(); }

void registrarPesquisasNegociacao() {
  // The lambda delays the Instancia call until a search is asked for, so registering builds no
  // dialog.
  registrarPesquisaTabela("negociacao", [] { return LocalizarNegociacao(); });
  registrarPesquisaTabela("parcelamento", [] { return LocalizarParcelamento(); });
}

}  // namespace orvane::ui::view
