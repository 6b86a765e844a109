/*
 * Searches PIS/COFINS assets by product, supplier, date periods and value ranges, and returns the
 * chosen one's code. The constructor declares the criteria and columns on the shared search base,
 * LerCriterios passes the typed codes to the model, and the entry routine reuses one kept
 * instance, repeating its last search before showing it.
 */
#include "ui/search/view/localizar_ativopiscofins.h"

#include <QLineEdit>

#include "persistence/sessioncontext.h"
#include "platform/widgets/column.h"
#include "platform/widgets/datagrid.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::ui::view {

namespace widgets = platform::widgets;
using persistence::session;

namespace {

widgets::Column colunaAtivo(const char* campo, const char* caption, bool soma = false) {
  widgets::Column c;
  c.field = campo;
  c.caption = caption;
  // A summed column gets the money mask and the footer total together; the others keep the
  // defaults.
  if (soma) {
    c.mask = "R$ ,0.00;-R$ ,0.00";
    c.footer = widgets::Summary::Sum;
  }
  return c;
}

}  // namespace

TfrmLocalizarAtivoPISCOFINS::TfrmLocalizarAtivoPISCOFINS(QWidget* parent)
    : TfrmLocalizarAtivoPISCOFINS(std::make_unique<TLocalizarAtivoPISCOFINS>(session().confire()), parent) {}

// The base receives *m first and `modelo_` takes ownership afterwards; the model itself stays
// where it is, so the base's use of it remains valid.
TfrmLocalizarAtivoPISCOFINS::TfrmLocalizarAtivoPISCOFINS(std::unique_ptr<TLocalizarAtivoPISCOFINS> m, QWidget* parent)
    : TfrmLocalizarBase(*m, QString::fromUtf8("Localizar Ativo PIS/COFINS"), parent), modelo_(std::move(m)) {
  setObjectName("frmLocalizarativopiscofins");
  AdicionarCodigo(QStringLiteral("Produto"), "produto");
  AdicionarCodigo(QStringLiteral("Fornecedor"), "fornecedor");
  AdicionarPeriodo(QString::fromUtf8("Emissão"), "dtemissao");
  AdicionarPeriodo(QString::fromUtf8("Início"), "dtinicio");
  AdicionarPeriodo(QString::fromUtf8("Término"), "dttermino");
  AdicionarFaixaValor(QStringLiteral("Entrada"), "vlentrada");
  AdicionarFaixaValor(QString::fromUtf8("Dedução"), "vldeducao");
  AdicionarFaixaValor(QStringLiteral("Saldo"), "vlsaldo");
  DefinirColunas({colunaAtivo("CDATIVOPISCOFINS", "Código"), colunaAtivo("NMPRODUTO", "Produto"),
                  colunaAtivo("NMFORNECEDOR", "Fornecedor"), colunaAtivo("DTEMISSAO", "Emissão"),
                  colunaAtivo("DTINICIO", "Início"), colunaAtivo("DTTERMINO", "Término"),
                  colunaAtivo("VLENTRADA", "Entrada", true), colunaAtivo("VLDEDUCAO", "Dedução", true),
                  colunaAtivo("VLSALDO", "Saldo", true), colunaAtivo("NUDOCUMENTO", "Nota Fiscal")});
  // The totals asked for by the value columns appear only with the footer shown.
  grd()->setFooterVisible(true);
  grd()->setMultiSelect(false);
  btnOk()->setDefault(true);
}

TfrmLocalizarAtivoPISCOFINS::~TfrmLocalizarAtivoPISCOFINS() = default;

void TfrmLocalizarAtivoPISCOFINS::LerCriterios() {
  auto texto = [this](const char* nome) {
    // Found by object name, "edtcd" plus the name given to AdicionarCodigo; a missing edit counts
    // as empty. Blanks around the text are dropped and its case is kept.
    const auto* e = findChild<QLineEdit*>(QString::fromLatin1(nome));
    return e ? e->text().trimmed().toStdString() : std::string();
  };
  modelo_->textos.cdproduto = texto("edtcdproduto");
  modelo_->textos.cdfornecedor = texto("edtcdfornecedor");
}

std::int64_t LocalizarAtivoPISCOFINS() {
  auto& f = TfrmLocalizarBase::Instancia<TfrmLocalizarAtivoPISCOFINS>();
  // A search of an earlier use is run again, so the assets shown are today's.
  if (f.modelo().query().active()) f.btnFindClick();
  return f.Executar();
}

void registrarPesquisaAtivoPISCOFINS() {
  // Lets callers that know only the table's name reach this search through the registry.
  registrarPesquisaTabela("ativopiscofins", [] { return LocalizarAtivoPISCOFINS(); });
}

}  // namespace orvane::ui::view
