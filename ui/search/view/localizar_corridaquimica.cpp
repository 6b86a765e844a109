/*
 * Builds the chemical run search dialog, whose criteria include a sales order number that can be
 * looked up with a button or F11. The constructor names the edits, and both PesquisarPedido and
 * LerCriterios reach them through those names, so a renamed edit must be changed in each place.
 * LerCriterios fills the model with the two text criteria, and the registered search returns what
 * Executar gives.
 */
#include "ui/search/view/localizar_corridaquimica.h"

#include <QCheckBox>
#include <QAction>
#include <QLineEdit>

#include "persistence/sessioncontext.h"
#include "platform/widgets/column.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/widgetsurface.h"
#include "ui/search/classe/localizar.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::ui::view {

namespace widgets = platform::widgets;

namespace {

widgets::Column colunaCorrida(const char* campo, const char* caption) {
  widgets::Column c;
  c.field = campo;
  c.caption = caption;
  return c;
}

}  // namespace

TfrmLocalizarCorridaquimica::TfrmLocalizarCorridaquimica(QWidget* parent)
    : TfrmLocalizarCorridaquimica(std::make_unique<TLocalizarCorridaquimica>(persistence::session().confire()),
                                  parent) {}

// The base must receive *m before m is moved into modelo_; bases are initialised ahead of members,
// which guarantees that order.
TfrmLocalizarCorridaquimica::TfrmLocalizarCorridaquimica(std::unique_ptr<TLocalizarCorridaquimica> m,
                                                         QWidget* parent)
    : TfrmLocalizarBase(*m, QString::fromUtf8("Localizar Corrida Química"), parent), modelo_(std::move(m)) {
  setObjectName("frmLocalizarCorridaquimica");
  ckballrecords()->hide();
  AdicionarLookup(QStringLiteral("Tp Grade"), "cdtpgradevalor", "nmtpgradevalor");
  AdicionarTexto(QStringLiteral("Certificado"), "edtcdcertificadoqualidade");
  // "Pedido" is a text (the order's number) with a button and F11 for the sales-order search.
  QLineEdit* pedido = AdicionarTexto(QStringLiteral("Pedido"), "edtnupedido");
  QAction* botao = pedido->addAction(QIcon(), QLineEdit::TrailingPosition);
  botao->setText("...");
  botao->setToolTip("Localizar (F11)");
  botao->setShortcut(Qt::Key_F11);
  // Limits F11 to the moments when this edit has the keyboard focus, so the key stays free for
  // other fields of the dialog.
  botao->setShortcutContext(Qt::WidgetShortcut);
  pedido->addAction(botao);
  connect(botao, &QAction::triggered, this, [this] { PesquisarPedido(); });
  AdicionarPeriodo(QStringLiteral("Dt Corrida"), "dtemissao");
  AdicionarPeriodo(QStringLiteral("Dt Certif."), "dtcertificado");
  DefinirColunas({colunaCorrida("NUCORRIDAQUIMICA", "Código"), colunaCorrida("DTEMISSAO", "Data"),
                  colunaCorrida("NMTPGRADEVALOR", "Tipo Grade Valor")});
  grd()->setMultiSelect(false);
}

TfrmLocalizarCorridaquimica::~TfrmLocalizarCorridaquimica() = default;

void TfrmLocalizarCorridaquimica::PesquisarPedido() {
  // The order search is told which edit to work on by object name, which must equal the one given
  // to AdicionarTexto in the constructor.
  acao(this, [this] { TLocalizar::edtnupedidoPropertiesButtonClick(surface(), "edtnupedido"); });
}

void TfrmLocalizarCorridaquimica::LerCriterios() {
  // Trims the ends but keeps the case as typed: " ab1 " reaches the model as "ab1". An edit that
  // is not found counts as empty.
  auto texto = [this](const char* nome) {
    const auto* e = findChild<QLineEdit*>(QString::fromLatin1(nome));
    return e ? e->text().trimmed().toStdString() : std::string();
  };
  modelo_->cdcertificadoqualidade = texto("edtcdcertificadoqualidade");
  modelo_->nupedido = texto("edtnupedido");
}

std::int64_t LocalizarCorridaquimica() {
  return TfrmLocalizarBase::Instancia<TfrmLocalizarCorridaquimica>().Executar();
}

void registrarPesquisaCorridaquimica() {
  registrarPesquisaTabela("corridaquimica", [] { return LocalizarCorridaquimica(); });
}

}  // namespace orvane::ui::view
