/*
 * Builds the modal search for one material order: the constructor adds the criteria controls and
 * the grid columns, LerCriterios hands the typed codes to the model, and EstiloLinha styles the
 * rows. The free function LocalizarPedidoMaterial runs the window and returns its result, and
 * registrarPesquisaPedidoMaterial offers that same call to code that searches by table name. The
 * model is made before the base window, which works on it by reference.
 */
#include "ui/search/view/localizar_pedidomaterial.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>

#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/db/dataset.h"
#include "platform/widgets/column.h"
#include "platform/widgets/datagrid.h"
#include "ui/record/controller/cxgrid.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::ui::view {

namespace widgets = platform::widgets;

namespace {

widgets::Column colunaPedidoMaterial(const char* campo, const char* caption, bool soma = false) {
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

TfrmLocalizarPedidoMaterial::TfrmLocalizarPedidoMaterial(QWidget* parent)
    : TfrmLocalizarPedidoMaterial(std::make_unique<TLocalizarPedidoMaterial>(persistence::session().confire()),
                                  parent) {}

// The base is initialised before modelo_, so it takes *m while m still holds the model. The later
// move passes on ownership only; the object stays at its address and the base's reference remains
// good.
TfrmLocalizarPedidoMaterial::TfrmLocalizarPedidoMaterial(std::unique_ptr<TLocalizarPedidoMaterial> m, QWidget* parent)
    : TfrmLocalizarBase(*m, QString::fromUtf8("Localizar Cotação"), parent), modelo_(std::move(m)) {
  setObjectName("frmLocalizarPedidoMaterial");
  ckballrecords()->hide();
  QComboBox* tipo = AdicionarLookup("Tipo", "cdtppedidomaterial", "nmtppedidomaterial", {}, {}, true);
  QComboBox* tpfornecedor = AdicionarLookup("Tipo Fornecedor", "cdtpfornecedor", "nmtpfornecedor");
  QComboBox* aplicacao = AdicionarLookup(QString::fromUtf8("Tipo Aplicação"), "cdtpaplicacao", "nmtpaplicacao");
  AdicionarLookup("Status", "cdstpedidomaterial", "nmstpedidomaterial");
  AdicionarCodigo("Solicitante", "funcionario", {}, "funcionariosolicitante");
  QComboBox* custo = AdicionarLookup("C. Custo", "cdcntcusto", "nmcntcusto2", {}, {}, true);
  AdicionarCodigo("Produto", "produto");
  AdicionarCodigoConferido("Req Material", "requisicao", "Requisição Material");
  AdicionarCodigo("Fornecedor", "fornecedor");
  AdicionarPeriodo(QString::fromUtf8("Emissão"), "dtemissao");
  AdicionarPeriodo("Emprego", "dtemprego");
  AdicionarFaixaValor("Valor", "vltotal");
  // Ctrl+A clears these four combos.
  for (QComboBox* c : {tipo, custo, tpfornecedor, aplicacao}) {
    auto* limpar = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_A), c);
    // With the widget context the shortcut acts only while its own combo has the focus, so Ctrl+A
    // still selects all the text in the line edits.
    limpar->setContext(Qt::WidgetShortcut);
    connect(limpar, &QShortcut::activated, c, [c] { c->setCurrentIndex(0); });
  }
  DefinirColunas({colunaPedidoMaterial("CDPEDIDOMATERIAL", "Número"), colunaPedidoMaterial("NMTPPEDIDOMATERIAL", "Tipo"),
                  colunaPedidoMaterial("NMFUNCIONARIO", "Funcionário"),
                  colunaPedidoMaterial("NMSTPEDIDOMATERIAL", "Status"), colunaPedidoMaterial("DTEMISSAO", "Emissão"),
                  colunaPedidoMaterial("DTEMPREGO", "Emprego"), colunaPedidoMaterial("VLTOTAL", "Total", true),
                  colunaPedidoMaterial("NUCOR", "Cor")});
  // EstiloLinha reads the colour number from the row, so the column has no need to show.
  grd()->setColumnVisible("NUCOR", false);
  grd()->setFooterVisible(true);
  grd()->setMultiSelect(false);
  grd()->setRowStyle(&TfrmLocalizarPedidoMaterial::EstiloLinha);
}

widgets::RowStyle TfrmLocalizarPedidoMaterial::EstiloLinha(const platform::db::Dataset& row) {
  // A status kept in the window-text colour reads as one without a colour.
  if (row.active() && row.hasField("nucor")) {
    // The same 32 bits can arrive as a signed or an unsigned number: -16777208 + 4294967296 =
    // 4278190088. Both spellings are compared as text and give the empty style.
    const std::string cor = core::trimBlanks(row.field("nucor").asString());
    if (cor == "-16777208" || cor == "4278190088") return {};
  }
  return TControllerCxGrid::AplicarNucor(row);
}

TfrmLocalizarPedidoMaterial::~TfrmLocalizarPedidoMaterial() = default;

void TfrmLocalizarPedidoMaterial::showEvent(QShowEvent* event) {
  // The value range starts at zero on every showing.
  for (const char* n : {"edtvltotali", "edtvltotalf"})
    if (auto* v = findChild<QDoubleSpinBox*>(QString::fromLatin1(n))) v->setValue(0);
  TfrmLocalizarBase::showEvent(event);
}

void TfrmLocalizarPedidoMaterial::LerCriterios() {
  // A control that is not found gives an empty string, the same as a blank field; the names below
  // must match the object names of the controls added in the constructor.
  auto texto = [this](const char* nome) {
    const auto* e = findChild<QLineEdit*>(QString::fromLatin1(nome));
    return e ? e->text().trimmed().toStdString() : std::string();
  };
  modelo_->cdfuncionariosolicitante = texto("edtcdfuncionariosolicitante");
  modelo_->cdproduto = texto("edtcdproduto");
  modelo_->cdrequisicao = texto("edtcdrequisicao");
  modelo_->cdfornecedor = texto("edtcdfornecedor");
}

std::int64_t LocalizarPedidoMaterial() {
  return TfrmLocalizarBase::Instancia<TfrmLocalizarPedidoMaterial>().Executar();
}

void registrarPesquisaPedidoMaterial() {
  // The lambda runs the window when a search is asked for, so registering does not create it.
  registrarPesquisaTabela("pedidomaterial", [] { return LocalizarPedidoMaterial(); });
}

}  // namespace orvane::ui::view
