/*
 * Builds a modal dialog that lists the titles of a bank return and asks whether to go on. The
 * constructor copies each LinhaRetorno of the DialogoRetorno into an in-memory dataset, then binds
 * a read-only grid to it. One column table drives both the dataset fields and the grid columns, so
 * the two cannot drift apart. Data flows one way, from the argument to the screen: the caller gets
 * back only the yes or no of ImportarRetornoCobranca.
 */
#include "finance/titles/collection/view/retorno_cobranca.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/text.h"
#include "finance/titles/collection/controller/retorno_cobranca.h"
#include "persistence/sessioncontext.h"
#include "platform/db/dataset.h"
#include "platform/widgets/datagrid.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::finance::view {

namespace db = platform::db;
namespace widgets = platform::widgets;

namespace {

// One visible column: the dataset field, its caption and its width in the grid.
struct ColunaRetorno {
  const char* campo;
  const char* titulo;
  int largura;
};
// The first two letters of a field name are significant: the constructor makes "VL" fields money
// with a footer sum and "DT" fields dates, and treats the rest as text. A new entry also needs a
// matching assignment in the row loop, or its column stays blank.
constexpr ColunaRetorno kColunasRetorno[] = {
    {"NMCLIENTE", "Cliente", 220},          {"NMSTDUPLICATA", "Status", 90},
    {"NUMERODOCUMENTO", "Documento", 100},  {"NOSSONUMERO", "Nosso número", 100},
    {"RETORNO", "Retorno", 170},            {"DTVENCIMENTO", "Dt Vencimento", 95},
    {"DTOCORRENCIA", "Dt Ocorrência", 95},  {"DTCREDITO", "Dt Crédito", 95},
    {"VLRECEBIDO", "Recebido", 100},        {"VLMORAJUROS", "Mora Juros", 90},
    {"VLDESCONTO", "Desconto", 90},         {"VLABATIMENTO", "Abatimento", 90},
    {"VLDESPESACOBRANCA", "Despesa Cobrança", 110},
};

// The blue byte comes first in this layout, so 0xFF0000 is blue here and not red as in RRGGBB.
constexpr unsigned kAzulRetorno = 0xFF0000;  // 0x00BBGGRR

}  // namespace

TfrmdialogoRetornoCobranca::TfrmdialogoRetornoCobranca(const DialogoRetorno& dialogo, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("frmdialogoRetornoCobranca"));
  setWindowTitle(QString::fromUtf8("Importar Retorno de Cobrança"));
  cds_ = std::make_unique<db::Dataset>();
  cds_->name = "cds";
  std::vector<db::FieldDef> defs;
  for (const ColunaRetorno& c : kColunasRetorno) {
    const std::string campo = c.campo;
    // rfind with position 0 is a prefix test. "VLRECEBIDO" becomes numeric with 2 decimals,
    // "DTCREDITO" a date and "RETORNO" a text of up to 200 characters.
    db::FieldDef d = campo.rfind("VL", 0) == 0   ? db::FieldDef::numeric(campo, 2)
                     : campo.rfind("DT", 0) == 0 ? db::FieldDef::of(campo, db::FieldType::Date)
                                                 : db::FieldDef::text(campo, 200);
    d.displayName = c.titulo;
    defs.push_back(d);
  }
  // POSICAO is kept out of the column table because it is never displayed; it carries the posicao
  // of the source line along with its row.
  defs.push_back(db::FieldDef::of("POSICAO", db::FieldType::Integer));
  cds_->defineFields(defs);
  cds_->open();
  for (const LinhaRetorno& l : dialogo.linhas) {
    cds_->append();
    cds_->field("NMCLIENTE").setString(l.cliente);
    cds_->field("NMSTDUPLICATA").setString(l.status);
    cds_->field("NUMERODOCUMENTO").setString(l.documento);
    cds_->field("NOSSONUMERO").setString(l.nossoNumero);
    cds_->field("RETORNO").setString(l.retorno);
    // A date that is empty in the source line leaves its field null, so the cell shows no date.
    for (auto [campo, data] : {std::pair{"DTVENCIMENTO", l.vencimento}, std::pair{"DTOCORRENCIA", l.ocorrencia},
                               std::pair{"DTCREDITO", l.credito}})
      if (!data.isEmpty()) cds_->field(campo).setDate(data);
    cds_->field("VLRECEBIDO").setCurrency(l.recebido);
    cds_->field("VLMORAJUROS").setCurrency(l.juros);
    cds_->field("VLDESCONTO").setCurrency(l.desconto);
    cds_->field("VLABATIMENTO").setCurrency(l.abatimento);
    cds_->field("VLDESPESACOBRANCA").setCurrency(l.despesa);
    cds_->field("POSICAO").setInteger(l.posicao);
    cds_->post();
  }
  // Appending leaves the cursor on the last row; the list should open at the first one.
  cds_->first();

  auto* raiz = new QVBoxLayout(this);
  grade_ = new widgets::DataGrid(*cds_, this);
  grade_->setObjectName(QStringLiteral("grd"));
  grade_->setReadOnly(true);
  grade_->setInteraction(&persistence::session().interaction());
  std::vector<widgets::Column> cols;
  for (const ColunaRetorno& c : kColunasRetorno) {
    widgets::Column col;
    col.field = c.campo;
    col.caption = c.titulo;
    col.width = c.largura;
    col.readOnly = true;
    // Only money columns get the currency mask and a footer total, picked by the same "VL" prefix
    // that made the field numeric.
    if (std::string(c.campo).rfind("VL", 0) == 0) {
      col.mask = "R$ ,0.00;-R$ ,0.00";
      col.footer = widgets::Summary::Sum;
    }
    cols.push_back(col);
  }
  widgets::Column posicao;
  posicao.field = "POSICAO";
  posicao.visible = false;
  cols.push_back(posicao);
  grade_->setColumns(cols);
  grade_->setFooterVisible(true);
  // A settled receivable's status in blue and bold.
  grade_->setCellStyle([](const db::Dataset& row, const std::string& campo, widgets::RowStyle st) {
    // The comparison trims blanks and ignores case on both sides, so "Quitada " matches. Other
    // cells of the row keep the style they came with.
    if (campo == "NMSTDUPLICATA" && core::upperLatin(core::trimBlanks(row.field("NMSTDUPLICATA").asString())) ==
                                        core::upperLatin("quitada")) {
      st.color = kAzulRetorno;
      st.bold = true;
    }
    return st;
  });
  raiz->addWidget(grade_, 1);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  ok_ = new QPushButton(QStringLiteral("&OK"), this);
  ok_->setObjectName(QStringLiteral("btnok"));
  ok_->setDefault(true);
  cancelar_ = new QPushButton(QStringLiteral("&Cancelar"), this);
  cancelar_->setObjectName(QStringLiteral("btncancelar"));
  botoes->addWidget(ok_);
  botoes->addWidget(cancelar_);
  raiz->addLayout(botoes);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancelar_, &QPushButton::clicked, this, &QDialog::reject);
  resize(1300, 500);
}

// Defined here, where db::Dataset is a complete type: the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
TfrmdialogoRetornoCobranca::~TfrmdialogoRetornoCobranca() = default;

// Blocks until the dialog closes. Only "&OK" is wired to accept, so Cancel, Esc or closing the
// window gives false.
bool TfrmdialogoRetornoCobranca::ImportarRetornoCobranca(DialogoRetorno& dialogo) {
  TfrmdialogoRetornoCobranca d(dialogo);
  return ui::view::executarDialogo(d) == QDialog::Accepted;
}

}  // namespace orvane::finance::view
