/*
 * Builds the search dialog for production requests on top of TfrmLocalizarBase and registers it as
 * the search of table requisicaoproducao. The public constructor creates the search model on the
 * session's connection and passes it to the private one, which lays out criteria, columns and the
 * print menu. LerCriterios copies the typed codes into that same model, and
 * LocalizarRequisicaoProducao returns whatever Executar yields.
 */
#include "ui/search/view/localizar_requisicaoproducao.h"

#include <QCheckBox>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "persistence/sessioncontext.h"
#include "platform/widgets/column.h"
#include "platform/widgets/datagrid.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::ui::view {

namespace widgets = platform::widgets;

namespace {

// A column gets a footer sum when soma is true, as for QTITEM and QTPRODUCAO; the sums need the
// footer that the constructor turns on.
widgets::Column colunaRequisicaoProducao(const char* campo, const char* caption, bool soma = false) {
  widgets::Column c;
  c.field = campo;
  c.caption = caption;
  if (soma) c.footer = widgets::Summary::Sum;
  return c;
}

}  // namespace

TfrmLocalizarRequisicaoProducao::TfrmLocalizarRequisicaoProducao(QWidget* parent)
    : TfrmLocalizarRequisicaoProducao(
          std::make_unique<TLocalizarRequisicaoProducao>(persistence::session().confire()), parent) {}

// The base is initialised before modelo_, so *m is still valid when its reference is taken; moving
// m afterwards transfers ownership without moving the model itself.
TfrmLocalizarRequisicaoProducao::TfrmLocalizarRequisicaoProducao(std::unique_ptr<TLocalizarRequisicaoProducao> m,
                                                                 QWidget* parent)
    : TfrmLocalizarBase(*m, QString::fromUtf8("Localizar Requisição Produção"), parent), modelo_(std::move(m)) {
  setObjectName("frmLocalizarRequisicaoProducao");
  ckballrecords()->hide();
  setEnterProximo(true);
  AdicionarLookup(QStringLiteral("Tipo"), "cdtprequisicaoproducao", "nmtprequisicaoproducao", {}, {}, true);
  AdicionarLookup(QStringLiteral("Status"), "cdstrequisicaoproducao", "nmstrequisicaoproducao");
  AdicionarCodigo(QStringLiteral("Produto"), "produto");
  AdicionarCodigo(QString::fromUtf8("Responsável"), "funcionario");
  // Searches table funcionario like the line above, so it needs a name of its own; otherwise
  // LerCriterios could not tell the two edits apart.
  AdicionarCodigo(QStringLiteral("Solicitante"), "funcionario", {}, "funcionariosolicitante");
  AdicionarPeriodo(QString::fromUtf8("Emissão"), "dtemissao");
  AdicionarPeriodo(QString::fromUtf8("Previsão"), "dtprventrega");
  DefinirColunas({colunaRequisicaoProducao("CDREQUISICAOPRODUCAO", "Código"),
                  colunaRequisicaoProducao("DTEMISSAO", "Emissão"),
                  colunaRequisicaoProducao("DTPRVENTREGA", "Previsão"),
                  colunaRequisicaoProducao("NMSTREQUISICAOPRODUCAO", "Status"),
                  colunaRequisicaoProducao("NMTPREQUISICAOPRODUCAO", "Tipo"),
                  colunaRequisicaoProducao("NMFUNCIONARIOSOLICITANTE", "Solicitante"),
                  colunaRequisicaoProducao("NMFUNCIONARIO", "Responsável"),
                  colunaRequisicaoProducao("QTITEM", "Quantidade", true),
                  colunaRequisicaoProducao("QTPRODUCAO", "Produção", true)});
  grd()->setFooterVisible(true);
  grd()->setMultiSelect(true);
  ColorirPorNucor();
  actimprimir_ = AdicionarImpressao();
}

TfrmLocalizarRequisicaoProducao::~TfrmLocalizarRequisicaoProducao() = default;

void TfrmLocalizarRequisicaoProducao::LerCriterios() {
  // Finds an edit by its object name and trims its text. A name that matches no edit gives an
  // empty string, so a renamed criterion drops out silently instead of crashing.
  auto texto = [this](const char* nome) {
    const auto* e = findChild<QLineEdit*>(QString::fromLatin1(nome));
    return e ? e->text().trimmed().toStdString() : std::string();
  };
  modelo_->cdproduto = texto("edtcdproduto");
  modelo_->cdfuncionario = texto("edtcdfuncionario");
  modelo_->cdfuncionariosolicitante = texto("edtcdfuncionariosolicitante");
}

std::int64_t LocalizarRequisicaoProducao() {
  return TfrmLocalizarBase::Instancia<TfrmLocalizarRequisicaoProducao>().Executar();
}

void registrarPesquisaRequisicaoProducao() {
  registrarPesquisaTabela("requisicaoproducao", [] { return LocalizarRequisicaoProducao(); });
}

}  // namespace orvane::ui::view
