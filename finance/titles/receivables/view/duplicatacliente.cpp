/*
 * Builds a dialog that lists one customer's titles in a read-only grid, doing all its work in the
 * constructor. The two text codes become integers, the query is opened with them, and the grid,
 * its navigator and the close button are laid out over that query. The window width is computed
 * last, since it is measured from the finished columns. MostrarDuplicataCliente is the entry
 * point: it turns away a blank customer and runs the dialog as a local object.
 */
#include "finance/titles/receivables/view/duplicatacliente.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/form_registro.h"
#include "ui/record/view/frm.h"

namespace orvane::finance::view {

namespace db = platform::db;
namespace widgets = platform::widgets;

namespace {

// A code as the caller gives it: a whole number, or -1 (no row has it).
std::int64_t codigoTexto(const std::string& t) {
  const std::string s = core::trimBlanks(t);
  // Eighteen digits always fit in 64 bits, while nineteen may not, so longer text is refused
  // before parsing. A sign is refused too: "42" gives 42, but "-5", "12a" and empty text give -1.
  if (s.empty() || s.size() > 18 || s.find_first_not_of("0123456789") != std::string::npos) return -1;
  return core::parseInt64(s);
}

// With soma the column gets a footer total and the money mask, whose part after the semicolon
// formats negative amounts; dates and text pass false and keep the plain column.
widgets::Column colunaDuplicata(const char* campo, const char* titulo, bool soma) {
  widgets::Column c = ui::view::registro::coluna(campo, titulo, true);
  if (soma) {
    c.footer = widgets::Summary::Sum;
    c.mask = "R$ ,0.00;-R$ ,0.00";
  }
  return c;
}

}  // namespace

Tfrmdlgduplicatacliente::Tfrmdlgduplicatacliente(const std::string& cdempresa, const std::string& cdcliente,
                                                 QWidget* parent)
    : QDialog(parent) {
  setObjectName("frmdlgduplicatacliente");
  setWindowTitle("Contas a Receber");
  // The grid takes a reference to this query, so it has to exist first. The left join keeps a
  // title whose status code has no row in stduplicata; its status name is then null.
  qry_ = std::make_unique<db::Query>(persistence::session().confire());
  // The codes are bound, whatever text the caller passed.
  qry_->setSql(
      "select d.nuduplicata, d.dtemissao, d.dtprorrogacao, d.dtbaixa, d.vlduplicata, d.vlbaixa, d.vlrecebido, "
      "d.vlsaldo, s.nmstduplicata from duplicata d left join stduplicata s on s.cdstduplicata=d.cdstduplicata "
      "where d.cdempresa=:e and d.cdcliente=:c");
  qry_->setParam("e", codigoTexto(cdempresa));
  qry_->setParam("c", codigoTexto(cdcliente));
  qry_->open();
  auto* l = new QVBoxLayout(this);
  grd_ = new widgets::DataGrid(*qry_, this);
  grd_->setObjectName("grd");
  grd_->setReadOnly(true);
  // Two columns share the caption "Baixa": dtbaixa is the date and vlbaixa the amount, so tell
  // them apart by field name.
  grd_->setColumns({colunaDuplicata("nuduplicata", "Duplicata", false), colunaDuplicata("dtemissao", "Emissão", false),
                    colunaDuplicata("dtprorrogacao", "Vencimento", false), colunaDuplicata("dtbaixa", "Baixa", false),
                    colunaDuplicata("vlduplicata", "Valor", true), colunaDuplicata("vlsaldo", "Saldo", true),
                    colunaDuplicata("vlbaixa", "Baixa", true), colunaDuplicata("vlrecebido", "Recebido", true),
                    colunaDuplicata("nmstduplicata", "Status", false)});
  grd_->setFooterVisible(true);
  l->addWidget(ui::view::Navegador(*grd_, this, "duplicatacliente"));
  l->addWidget(grd_, 1);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch(1);
  auto* fechar = new QPushButton("&Fechar", this);
  fechar->setObjectName("btnfechar");
  connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
  botoes->addWidget(fechar);
  l->addLayout(botoes);
  // Opened as wide as its columns (within the screen), the status last among them
  // not behind the scroll bar.
  QTableView* v = grd_->view();
  const QMargins m = l->contentsMargins();
  // Adds up everything that takes horizontal room around the columns: row header, scroll bar, both
  // frame edges and the layout margins, plus 4 spare pixels.
  const int largura = v->horizontalHeader()->length() + v->verticalHeader()->width() +
                      v->verticalScrollBar()->sizeHint().width() + 2 * v->frameWidth() + m.left() + m.right() + 4;
  const QRect tela = screen() ? screen()->availableGeometry() : QRect(0, 0, 1366, 768);
  // The 820 minimum is applied before the screen limit, so the limit wins. On a 1366-pixel screen,
  // columns needing 600 open at 820 and columns needing 1500 open at 1229; on an 800-pixel screen
  // the result is 720.
  resize(std::min(std::max(largura, 820), tela.width() * 9 / 10), 420);
}

// Defined here because the header only forward-declares Query, and unique_ptr needs the complete
// type to delete it.
Tfrmdlgduplicatacliente::~Tfrmdlgduplicatacliente() = default;

void MostrarDuplicataCliente(const std::string& cdempresa, const std::string& cdcliente, QWidget* parent) {
  // Just a blank customer stops the dialog; text such as "abc" still opens it, with the code bound
  // as -1.
  if (core::trimBlanks(cdcliente).empty()) return;
  Tfrmdlgduplicatacliente d(cdempresa, cdcliente, parent);
  ui::view::executarDialogo(d);
}

}  // namespace orvane::finance::view
