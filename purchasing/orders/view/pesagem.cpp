/*
 * Weighs containers one after another in a modal dialog and turns each confirmed weighing into a
 * purchase order item. One in-memory record, cds_, backs the entry fields, and its change handlers
 * fill in the names, the type's defaults and the net weight. Ok() copies that record into a
 * TOrdcompraPesagem, has it confirmed, and adds the result to lista_, the grid of what was weighed
 * so far. Pesagem() shows the same dialog object again after each accepted container, so both
 * datasets live through the whole session. Edits and deletions in the grid go straight to the
 * itordcompra table and do not wait for Ok.
 */
#include "purchasing/orders/view/pesagem.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <string>

#include "core/errors.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/fielddef.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "purchasing/orders/controller/ordcompra_pesagem.h"
#include "purchasing/quotations/orm/gravacao.h"
#include "reports/print/classe/print.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/form_registro.h"

namespace orvane::purchasing::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using db::FieldDef;
using db::FieldType;
using persistence::session;
using persistence::TGetSQL;
using namespace ui::view::registro;

namespace {

// Null and empty text both become 0, so 0 stands for "not filled in" wherever a code is read
// through here.
std::int64_t cod(const db::Dataset& ds, const char* campo) {
  const db::Field f = ds.field(campo);
  return f.isNull() || f.asString().empty() ? 0 : f.asInt64();
}
// A weight not typed yet counts as 0, which lets the net be worked out while one of the two fields
// is still blank.
double num(const db::Dataset& ds, const char* campo) {
  const db::Field f = ds.field(campo);
  return f.isNull() ? 0.0 : f.asDouble();
}
// The statement passed in must use both :e, bound to the session's company, and :c, the code; a
// query without a company filter has to call TGetSQL itself, as the certification lookup in Ok()
// does.
std::string nome(const std::string& sql, std::int64_t cd) {
  return TGetSQL::getStr(sql, {{"e", session().cdempresa()}, {"c", cd}});
}

}  // namespace

TfrmDialogoOrdcompraPesagem::TfrmDialogoOrdcompraPesagem(QWidget* parent) : QDialog(parent) {
  setObjectName("frmDialogoOrdcompraPesagem");
  setWindowTitle(QStringLiteral("Pesagem"));
  // The name fields and qtitem are not typed: their editors are disabled and the change handlers
  // write them.
  cds_.defineFields({FieldDef::of("dtemissao", FieldType::Date), FieldDef::of("cdtpordcompra", FieldType::Integer),
                     FieldDef::of("cdtpitordcompra", FieldType::Integer),
                     FieldDef::of("cdcertificacao", FieldType::Integer), FieldDef::of("cdfornecedor", FieldType::BigInt),
                     FieldDef::text("nmfornecedor", 100), FieldDef::of("cdtransportadora", FieldType::BigInt),
                     FieldDef::text("nmtransportadora", 100), FieldDef::of("cdproduto", FieldType::Integer),
                     FieldDef::text("nmproduto", 100), FieldDef::of("psbruto", FieldType::Double),
                     FieldDef::of("pstara", FieldType::Double), FieldDef::of("qtitem", FieldType::Double),
                     FieldDef::text("dsobservacao", 255)});
  cds_.open();
  // This single record is appended once and then reused for every container; no other record is
  // ever added to cds_.
  cds_.append();
  cds_.field("dtemissao").setDate(dataServidor());
  // The order of these fields is a contract with Ok(), which appends rows by position; a field
  // added or moved here must be moved there too.
  lista_.defineFields({FieldDef::text("NULOTE", 20), FieldDef::of("PSTARA", FieldType::Double),
                       FieldDef::of("PSBRUTO", FieldType::Double), FieldDef::of("QTITEM", FieldType::Double),
                       FieldDef::text("NMTPITORDCOMPRA", 100), FieldDef::text("NMFORNECEDOR", 100),
                       FieldDef::of("NUSEQUENCIA", FieldType::Integer), FieldDef::text("DSOBSERVACAO", 255),
                       FieldDef::of("CDITORDCOMPRA", FieldType::Integer), FieldDef::text("NMCERTIFICACAO", 100)});
  lista_.open();

  auto* raiz = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  raiz->addLayout(g);
  int linha = 0;
  // Lays out one row of label, editor and optional companion, then advances linha, so the order of
  // the calls below is the order on screen.
  auto par = [&](const char* texto, QWidget* w, QWidget* extra = nullptr) {
    auto* l = new QLabel(QString::fromUtf8(texto), this);
    l->setBuddy(w);
    g->addWidget(l, linha, 0);
    g->addWidget(w, linha, 1);
    if (extra) g->addWidget(extra, linha, 2);
    widgets::installFocusColors(w);
    ++linha;
  };
  // Returns the widget it names so that it can be nested in a par() call.
  auto nomeado = [](QWidget* w, const char* n) {
    w->setObjectName(n);
    return w;
  };
  // A field the person can see but not type into, for values that the handlers derive.
  auto somente = [&](const char* campoNome, const char* n) {
    QWidget* w = nomeado(campo(cds_, campoNome, this, false), n);
    w->setEnabled(false);
    return w;
  };
  par("Emissão", nomeado(dataEdit(cds_, "dtemissao", this), "edtdtemissao"));
  par("Tipo", lookup(cds_, "cdtpordcompra", "tpordcompra", this, {}, "cbxcdtpordcompra"));
  par("Tipo Lote", lookup(cds_, "cdtpitordcompra", "tpitordcompra", this, {}, "cbxcdtpitordcompra"));
  par("Certificação", lookup(cds_, "cdcertificacao", "certificacao", this, {}, "cbxcdcertificacao"));
  par("Fornecedor", nomeado(campo(cds_, "cdfornecedor", this), "edtcdfornecedor"), somente("nmfornecedor", "txtnmfornecedor"));
  par("Transportadora", nomeado(campo(cds_, "cdtransportadora", this), "edtcdtransportadora"),
      somente("nmtransportadora", "txtnmtransportadora"));
  par("Produto", nomeado(campo(cds_, "cdproduto", this), "edtcdproduto"), somente("nmproduto", "txtnmproduto"));
  par("Peso Bruto", nomeado(campo(cds_, "psbruto", this), "edtpsbruto"));
  par("Peso Tara", nomeado(campo(cds_, "pstara", this), "edtpstara"));
  par("Quantidade", somente("qtitem", "txtqtitem"));
  par("Observação", nomeado(campo(cds_, "dsobservacao", this, false), "edtdsobservacao"));
  continuar_ = new QCheckBox(QStringLiteral("Continuar inserção"), this);
  continuar_->setObjectName("ckbcontinuar");
  // Checked from the start, so weighing goes on by default; unticking it makes the next Ok the
  // last one.
  continuar_->setChecked(true);
  g->addWidget(continuar_, linha++, 1);

  grade_ = new widgets::DataGrid(lista_, this);
  grade_->setObjectName("grdpesagem");
  grade_->setInteraction(&session().interaction());
  std::vector<widgets::Column> cols = {
      coluna("NULOTE", "Lote", true),          coluna("NUSEQUENCIA", "Tambor", true),
      coluna("NMFORNECEDOR", "Fornecedor", true), coluna("NMTPITORDCOMPRA", "Tipo Lote", true),
      coluna("PSTARA", "Tara", true),          coluna("PSBRUTO", "Bruto", true),
      coluna("QTITEM", "Quantidade", true),    coluna("NMCERTIFICACAO", "Certificação", true),
      coluna("DSOBSERVACAO", "Observação")};
  // Every column within the dialog's width.
  for (auto [i, largura] : {std::pair{0, 90}, std::pair{1, 55}, std::pair{2, 170}, std::pair{3, 90}, std::pair{4, 65},
                            std::pair{5, 65}, std::pair{6, 80}, std::pair{7, 90}, std::pair{8, 130}})
    cols[static_cast<std::size_t>(i)].width = largura;
  // Positions 5 and 6 are Bruto and Quantidade. These indexes, like those of the widths above,
  // follow the order of the column list, so reordering it means changing them as well.
  cols[5].footer = widgets::Summary::Sum;
  cols[6].footer = widgets::Summary::Sum;
  grade_->setColumns(std::move(cols));
  grade_->setFooterVisible(true);
  raiz->addWidget(grade_, 1);
  // A row's observation goes to its item; nothing when the item is gone.
  lista_.onChange("DSOBSERVACAO", [this](db::Field& f) {
    // Runs as soon as the observation changes in the grid, keyed by the item code kept in the
    // current row.
    session().confire().execute("update itordcompra set dsobservacao=:d where cdempresa=:e and cditordcompra=:i",
                                {{"d", f.asString()}, {"e", session().cdempresa()}, {"i", cod(lista_, "CDITORDCOMPRA")}});
  });

  // A row deleted from the list deletes its item.
  lista_.beforeDelete = [this](db::Dataset&) {
    // The statement has to run before the deletion, while the row is still current and its
    // CDITORDCOMPRA can be read.
    session().confire().execute("delete from itordcompra where cdempresa=:e and cditordcompra=:i",
                                {{"e", session().cdempresa()}, {"i", cod(lista_, "CDITORDCOMPRA")}});
  };

  auto* botoes = new QDialogButtonBox(this);
  QPushButton* ok = botoes->addButton(QStringLiteral("&Ok"), QDialogButtonBox::AcceptRole);
  ok->setObjectName("btnok");
  QPushButton* cancelar = botoes->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole);
  cancelar->setObjectName("btncancelar");
  raiz->addWidget(botoes);
  // The button leads to Ok() and not to accept(), so the dialog closes only when the weighing was
  // confirmed.
  connect(ok, &QPushButton::clicked, this, [this] { ui::view::acao(this, [this] { Ok(); }); });
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);

  // The type's product and tare; the net weight from gross and tare; the names.
  cds_.onChange("cdtpordcompra", [this](db::Field&) { aplicarTipo(); });
  // Shared by both weights, so either one may be typed first: gross 50.5 and tare 2.5 give 48, and
  // gross 50.5 with a blank tare gives 50.5.
  auto liquido = [this](db::Field&) { cds_.field("qtitem").setDouble(num(cds_, "psbruto") - num(cds_, "pstara")); };
  cds_.onChange("psbruto", liquido);
  cds_.onChange("pstara", liquido);
  // A cleared code is looked up as 0, so the previous supplier's name does not stay behind.
  cds_.onChange("cdfornecedor", [this](db::Field& f) {
    cds_.field("nmfornecedor").setString(
        nome("select nmfornecedor from fornecedor where cdempresa=:e and cdfornecedor=:c", f.isNull() ? 0 : f.asInt64()));
  });
  // The same field holds a supplier code or a carrier code, depending on the order type: "F" looks
  // it up in fornecedor, anything else in transportadora. Ok() applies the same test when storing
  // the code, and the two must stay in step.
  cds_.onChange("cdtransportadora", [this](db::Field& f) {
    const std::int64_t cd = f.isNull() ? 0 : f.asInt64();
    const bool fornecedor =
        TGetSQL::getStr("select tpfornecedortransportadora from tpordcompra where cdempresa=:e and cdtpordcompra=:t",
                        {{"e", session().cdempresa()}, {"t", cod(cds_, "cdtpordcompra")}}) == "F";
    cds_.field("nmtransportadora")
        .setString(fornecedor ? nome("select nmfornecedor from fornecedor where cdempresa=:e and cdfornecedor=:c", cd)
                              : nome("select nmtransportadora from transportadora where cdempresa=:e and "
                                     "cdtransportadora=:c",
                                     cd));
  });
  // Also serves the product set by aplicarTipo(), whose name is filled in the same way as for a
  // typed code.
  cds_.onChange("cdproduto", [this](db::Field& f) {
    cds_.field("nmproduto").setString(
        nome("select nmproduto from produto where cdempresa=:e and cdproduto=:c", f.isNull() ? 0 : f.asInt64()));
  });
  // A single order type is chosen at once.
  if (TGetSQL::getInt("select count(*) from tpordcompra where cdempresa=:e", {{"e", session().cdempresa()}}) == 1)
    cds_.field("cdtpordcompra")
        .setInt64(TGetSQL::getInt("select min(cdtpordcompra) from tpordcompra where cdempresa=:e",
                                  {{"e", session().cdempresa()}}));
  enterComoTab(this);
  resize(900, 620);
}

TfrmDialogoOrdcompraPesagem::~TfrmDialogoOrdcompraPesagem() = default;

// Pesagem() reads this after the dialog has closed; the check box still holds its state because
// the dialog object outlives each showing.
bool TfrmDialogoOrdcompraPesagem::continuar() const { return continuar_->isChecked(); }

// Copies the order type's defaults into the record. When the type can't be loaded, the fields stay
// as they are.
void TfrmDialogoOrdcompraPesagem::aplicarTipo() {
  TTpOrdCompra t;
  if (!t.Select(session().cdempresa(), cod(cds_, "cdtpordcompra"))) return;
  // A 0 in the type means it has no default, so a product or tare already entered is kept.
  if (t.cdproduto != 0) cds_.field("cdproduto").setInt64(t.cdproduto);
  // Written through the field so that the net follows: with gross 50 already typed, a type tare of
  // 2.5 makes qtitem 47.5.
  if (t.pstara != 0) cds_.field("pstara").setDouble(t.pstara);
}

// Runs at every round of the loop in Pesagem(), which makes it the place to prepare for the next
// container.
void TfrmDialogoOrdcompraPesagem::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // The next container: the other fields stay.
  if (num(cds_, "psbruto") != 0) cds_.field("psbruto").setDouble(0);
  // The editor is found by the object name given in the constructor; if the two names differ, the
  // focus is silently not set.
  if (QWidget* w = findChild<QWidget*>("edtpsbruto")) w->setFocus();
}

// Nothing is listed, printed or closed until Confirmar() succeeds.
void TfrmDialogoOrdcompraPesagem::Ok() {
  // Must come before the record is read: an editor that hands over its text on losing focus does
  // so here, even when Ok was triggered from the keyboard.
  if (QWidget* w = focusWidget()) w->clearFocus();
  if (cds_.editing()) cds_.post();
  // Reopened right after posting, so the record keeps its values and remains editable for the next
  // container.
  cds_.edit();
  TOrdcompraPesagem p;
  p.cdtpordcompra = static_cast<std::int32_t>(cod(cds_, "cdtpordcompra"));
  TTpOrdCompra t;
  t.Select(session().cdempresa(), std::int64_t{p.cdtpordcompra});
  const std::int64_t transportadora = cod(cds_, "cdtransportadora");
  // The one code typed goes to just one of two members: code 12 with an "F" type is stored as
  // cdfornecedortransportadora, and the other member keeps its initial value.
  if (t.tpfornecedortransportadora == "F") p.cdfornecedortransportadora = transportadora;
  else p.cdtransportadorafornecedor = transportadora;
  p.cdcertificacao = static_cast<std::int32_t>(cod(cds_, "cdcertificacao"));
  p.cdtpitordcompra = static_cast<std::int32_t>(cod(cds_, "cdtpitordcompra"));
  p.cdfornecedor = cod(cds_, "cdfornecedor");
  p.cdproduto = static_cast<std::int32_t>(cod(cds_, "cdproduto"));
  // A blank date leaves the one p started with.
  if (!cds_.field("dtemissao").isNull()) p.dtemissao = cds_.field("dtemissao").asDate();
  p.dsobservacao = cds_.field("dsobservacao").asString();
  // Gross goes first, tare second. On false the dialog stays open with everything typed still in
  // place.
  if (!p.Confirmar(num(cds_, "psbruto"), num(cds_, "pstara"))) return;
  // The row is built from p after confirmation, because the lot, the sequence and the item code
  // are not entered in this dialog. The certification name is looked up only when a code was given
  // and the table exists in this database.
  lista_.appendValues({p.nulote, p.pstara(), p.psbruto(), p.qtitem,
                       nome("select nmtpitordcompra from tpitordcompra where cdempresa=:e and cdtpitordcompra=:c",
                            p.cdtpitordcompra),
                       cds_.field("nmfornecedor").asString(), std::int64_t{p.nusequencia}, p.dsobservacao,
                       std::int64_t{p.cditordcompra},
                       p.cdcertificacao != 0 && tabelaExiste("certificacao")
                           ? TGetSQL::getStr("select nmcertificacao from certificacao where cdcertificacao=:c",
                                             {{"c", p.cdcertificacao}})
                           : std::string()});
  // A label is printed only when the order's type names a report for it.
  if (p.ordcompra.tpordcompra.cdreportuserpesagem != 0) reports::TfrmPrint::print(p.Etiqueta());
  accept();
}

// Repeats until the person cancels or confirms with the box unticked. Three containers, with the
// box unticked before the third Ok, give three rows in the list and then the end. Cancelling drops
// only the entry being typed; items confirmed in earlier rounds are not removed.
void TfrmDialogoOrdcompraPesagem::Pesagem(QWidget* parent) {
  TfrmDialogoOrdcompraPesagem d(parent);
  while (ui::view::executarDialogo(d) == QDialog::Accepted && d.continuar()) {
  }
}

}  // namespace orvane::purchasing::view
