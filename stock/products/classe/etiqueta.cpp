/*
 * Builds a memory table of label rows from a stored report's query and hands it to the installed
 * print callback. Imprimir runs the query, lets the dialog edit the quantities, then goes back to
 * the same open query for each product's row and copies it as often as asked. The dialog and the
 * callback are slots shared by the whole process and filled from outside: without a dialog the run
 * counts as cancelled, without a callback the rows are built but not printed.
 */
#include "stock/products/classe/etiqueta.h"

#include <cctype>

#include "core/errors.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "reports/definitions/orm/report.h"

namespace orvane::stock {

namespace db = platform::db;

namespace {

// Holds a pointer it does not own; the installed dialog must outlive the calls to Imprimir.
DialogoEtiqueta*& dialogoEtiqueta() {
  static DialogoEtiqueta* d = nullptr;
  return d;
}

// A quantity that prints labels: a whole number above 0.
int quantidadeEtiqueta(const std::string& s) {
  // Six digits at most keep stoi within int: "12" gives 12, while "2,5", "-1" and "1000000" give
  // 0.
  if (s.empty() || s.size() > 6) return 0;
  for (unsigned char c : s)
    if (!std::isdigit(c)) return 0;
  return std::stoi(s);
}

// A product code of the report's row: its digits, 0 when it holds none.
std::int32_t codigoProduto(const std::string& s) {
  if (s.empty() || s.size() > 9) return 0;
  for (unsigned char c : s)
    if (!std::isdigit(c)) return 0;
  return static_cast<std::int32_t>(std::stol(s));
}

}  // namespace

void instalarDialogoEtiqueta(DialogoEtiqueta* dialogo) { dialogoEtiqueta() = dialogo; }

TEtiqueta::Impressao& TEtiqueta::impressao() {
  static Impressao i;
  return i;
}

TEtiqueta::TEtiqueta(std::int32_t cdreport, std::string makesql) : fcdreport(cdreport), fmakesql(std::move(makesql)) {}

bool TEtiqueta::Imprimir() {
  reports::TReport r;
  if (!r.Select(std::int64_t{fcdreport}))
    throw core::ValidationError("Relatório " + std::to_string(fcdreport) + " não cadastrado.");
  const std::string sql = reports::TReport::SubstituiParametrosSQL(reports::TReport::getsql(r.dsrelatorio), ":WHERE",
                                                                    fmakesql);
  db::Query q(persistence::session().confire());
  q.setSql(sql);
  q.open();
  fmtb.m.close();
  fmtb.m.copyStructure(q);
  fmtb.m.open();
  // Checked before the dialog opens, since the rows are later found by this column.
  if (!q.hasField("cdproduto"))
    throw core::ValidationError("O relatório " + std::to_string(fcdreport) +
                                " não traz o código do produto: não é um relatório de etiquetas.");
  LinhasEtiqueta l;
  int n = 0;
  for (q.first(); !q.eof(); q.next()) {
    l.nusequencia.push_back(std::to_string(++n));
    l.codigo.push_back(q.field("cdproduto").asString());
    l.qtitem.push_back("1");
  }
  DialogoEtiqueta* d = dialogoEtiqueta();
  if (!d || !d->Executar(l)) return false;
  // The used positions of a partly used sheet, then each product's row, as
  // many times as its labels, in the dialog's order.
  const std::vector<core::Value> vazia(static_cast<std::size_t>(fmtb.m.fieldCount()), core::Value(core::Null{}));
  // With pular 3 and a first quantity of 2, that product's rows are the fourth and fifth.
  for (int k = 0; k < l.pular; ++k) fmtb.m.appendValues(vazia);
  for (std::size_t i = 0; i < l.codigo.size(); ++i) {
    const int vezes = i < l.qtitem.size() ? quantidadeEtiqueta(l.qtitem[i]) : 0;
    // A row without a product code prints no label.
    const std::int32_t codigo = codigoProduto(l.codigo[i]);
    // locate moves the query's cursor to the product, so rowValues must be read after it.
    if (vezes == 0 || codigo == 0 || !q.locate("cdproduto", core::Value(codigo))) continue;
    const std::vector<core::Value> linha = q.rowValues();
    for (int k = 0; k < vezes; ++k) fmtb.m.appendValues(linha);
  }
  fmtb.m.first();
  if (impressao()) impressao()(fcdreport, fmtb);
  return true;
}

bool ImprimirEtiqueta(std::int32_t cdreport, const std::string& makesql) {
  TEtiqueta e(cdreport, makesql);
  return e.Imprimir();
}

}  // namespace orvane::stock
