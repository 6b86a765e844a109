/*
 * Pivots goods receipts into one row per group, cost centre, supplier and product, with a set of
 * columns for each month of the window. Gerar derives the month count and the name order from the
 * layout number, defines only the columns that layout needs, and reads a query already summed by
 * month. The query's order keeps the months of one row together, so a record stays open while its
 * months arrive and is closed when the names change. Imprimir supplies the request's values, then
 * indexes and attaches the table.
 */
#include "reports/finance/impressao/cntcusto_consumo_semestral.h"

#include <vector>

#include "core/currency.h"
#include "core/text.h"
#include "core/value.h"
#include "persistence/sessioncontext.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "reports/finance/impressao/memoria.h"
#include "reports/print/classe/print.h"

namespace orvane::reports {

namespace db = platform::db;
using core::Currency;
using core::Value;
using persistence::session;

namespace {

// Indexed from zero, like the month part of `inicio`.
const char* const kMeses[] = {"janeiro", "fevereiro", "março",    "abril",    "maio",     "junho",
                              "julho",   "agosto",    "setembro", "outubro",  "novembro", "dezembro"};

std::string textoCs(db::Query& q, const char* c) { return core::trimBlanks(q.field(c).asString()); }
// Numbered column name: n("qtitem", 2) gives "qtitem2".
std::string n(const char* campo, int i) { return campo + std::to_string(i); }

}  // namespace

void TReportCntcustoConsumoSemestral::Gerar(db::Dataset& m, int vlinteger, const std::string& sqlwhere,
                                            const core::Date& dti) {
  using namespace memoria;
  // Layouts 3, 4 and 6 are the month count itself; from 11 up the count is what exceeds 10, so 13
  // gives 3 months and 16 gives 6.
  const int mes = vlinteger < 11 ? vlinteger : vlinteger - 10;
  const bool fornecedorProduto = vlinteger == 3 || vlinteger == 4 || vlinteger == 6;
  std::vector<db::FieldDef> campos{texto("nmgrupo"), texto("nmcntcusto"), texto("nmfornecedor"), texto("nmproduto")};
  for (int i = 1; i <= 3; ++i) campos.push_back(texto(n("nmmes", i).c_str(), 10));
  campos.push_back(texto("dsano", 4));
  for (const char* c : {"qtitem1", "qtitem2", "qtitem3", "qtmedia", "qttotal", "vlunitario1", "vlunitario2",
                        "vlunitario3", "vltotal1", "vltotal2", "vltotal3"})
    campos.push_back(moeda(c));
  // Column 4 exists from four months on, and columns 5 and 6 come together. The first letter tells
  // the month names, which are text, from the amounts.
  if (mes > 3)
    for (const char* c : {"nmmes4", "qtitem4", "vlunitario4", "vltotal4"})
      campos.push_back(c[0] == 'n' ? texto(c, 10) : moeda(c));
  if (mes > 4)
    for (const char* c : {"nmmes5", "nmmes6", "qtitem5", "qtitem6", "vlunitario5", "vlunitario6", "vltotal5", "vltotal6"})
      campos.push_back(c[0] == 'n' ? texto(c, 10) : moeda(c));
  campos.push_back(moeda("vltotal"));
  campos.push_back(moeda("vlmedia"));
  Criar(m, std::move(campos));

  // With the product first, its name goes into nmfornecedor and the supplier's into nmproduto. The
  // table, the key and the index then stay the same for both layouts, and only the meaning of the
  // two columns swaps.
  const std::string nomes = fornecedorProduto
                                ? "fornecedor.nmfornecedor, produto.nmproduto"
                                : "produto.nmproduto as nmfornecedor, fornecedor.nmfornecedor as nmproduto";
  const std::string grupos = fornecedorProduto ? "fornecedor.nmfornecedor, produto.nmproduto"
                                               : "produto.nmproduto, fornecedor.nmfornecedor";
  db::Query q(session().confire());
  // `sqlwhere` goes in between the joins and the GROUP BY, so it must bring its own WHERE and may
  // use the tables joined here. The sort is by the four names, then year (6) before month (5).
  // vlunitario is the plain average of the item prices, not weighted by quantity.
  q.setSql("select grupo.nmgrupo, cntcusto.nmcntcusto, " + nomes +
           ", extract(month from entrada.dtsaida) as mes, extract(year from entrada.dtsaida) as ano, "
           "sum(itentrada.qtitem) as qtitem, avg(itentrada.vlunitario) as vlunitario, sum(itentrada.vltotal) as vltotal "
           "from entrada "
           "inner join fornecedor on fornecedor.cdfornecedor=entrada.cdfornecedor and "
           "fornecedor.cdempresa=entrada.cdempresa "
           "inner join itentrada on itentrada.cdentrada=entrada.cdentrada and itentrada.cdempresa=entrada.cdempresa "
           "inner join produto on produto.cdproduto=itentrada.cdproduto and produto.cdempresa=itentrada.cdempresa "
           "inner join grupo on grupo.cdgrupo=produto.cdgrupo and grupo.cdempresa=produto.cdempresa "
           "inner join cntcusto on cntcusto.cdcntcusto=itentrada.cdcntcusto and "
           "cntcusto.cdempresa=itentrada.cdempresa " +
           sqlwhere + " group by grupo.nmgrupo, cntcusto.nmcntcusto, " + grupos +
           ", extract(month from entrada.dtsaida), extract(year from entrada.dtsaida) "
           "order by 1, 2, 3, 4, 6, 5");
  auto progresso = session().interaction().startProgress("Acessando os dados...", 1);
  q.open();
  progresso->setMax(0, static_cast<double>(q.recordCount()));

  // The window's months, as year × 12 + month, so one crossing a year end
  // keeps its columns in time order.
  const core::CivilDateTime c0 = dti.civil();
  // November 2023 gives 2023 × 12 + 10 = 24286, and 24286 % 12 = 10 is "novembro" in kMeses.
  const int inicio = c0.year * 12 + (c0.month - 1);
  std::vector<std::string> meses;
  for (int i = 0; i < mes; ++i) meses.push_back(kMeses[(inicio + i) % 12]);

  auto fechar = [&] {
    // No record is open before the first key, nor at the end when no receipt fell in the window.
    if (!m.editing()) return;
    const Currency qt = m.field("qttotal").asCurrency(), vl = m.field("vltotal").asCurrency();
    // Divides by the months of the window, including those without receipts: 300 over three months
    // is 100 even if all of it came in one.
    m.field("qtmedia").setCurrency(Currency::fromDouble(qt.toDouble() / mes));
    m.field("vlmedia").setCurrency(Currency::fromDouble(vl.toDouble() / mes));
    m.post();
  };
  std::vector<std::string> atual;
  for (q.first(); !q.eof(); q.next()) {
    progresso->step(0, "Acessando os dados...");
    const std::vector<std::string> chave{textoCs(q, "nmgrupo"), textoCs(q, "nmcntcusto"), textoCs(q, "nmfornecedor"),
                                         textoCs(q, "nmproduto")};
    // From 1 to `mes` inside the window: starting in November 2023, January 2024 is 24288 - 24286
    // + 1 = column 3.
    const int coluna = static_cast<int>(inteiroDe(q, "ano")) * 12 + static_cast<int>(inteiroDe(q, "mes")) - 1 -
                       inicio + 1;
    // Receipts outside the window have no column.
    if (coluna < 1 || coluna > mes) continue;
    // Only the previous key is compared, so rows of one key must arrive together. Months outside
    // the window were skipped above, so a key with nothing inside it opens no record.
    if (chave != atual) {
      fechar();
      m.append();
      m.field("nmgrupo").setString(chave[0]);
      m.field("nmcntcusto").setString(chave[1]);
      m.field("nmfornecedor").setString(chave[2]);
      m.field("nmproduto").setString(chave[3]);
      for (int i = 1; i <= mes; ++i) m.field(n("nmmes", i)).setString(meses[static_cast<std::size_t>(i - 1)]);
      // The year of the window's first month, also when later columns fall in the next year.
      m.field("dsano").setString(std::to_string(c0.year));
      // The totals are read back and added to for each month, so they need a zero to start from.
      m.field("qttotal").setCurrency({});
      m.field("vltotal").setCurrency({});
      atual = chave;
    }
    const Currency qt = moedaDe(q, "qtitem"), vl = moedaDe(q, "vltotal");
    m.field(n("qtitem", coluna)).setCurrency(qt);
    m.field(n("vlunitario", coluna)).setCurrency(moedaDe(q, "vlunitario"));
    m.field(n("vltotal", coluna)).setCurrency(vl);
    m.field("vltotal").setCurrency(m.field("vltotal").asCurrency() + vl);
    m.field("qttotal").setCurrency(m.field("qttotal").asCurrency() + qt);
  }
  // The last key has no following one to close it.
  fechar();
}

void TReportCntcustoConsumoSemestral::Imprimir(TfrmPrint& form) {
  Gerar(form.fmtbl.m, form.fdados.vlinteger, form.fdados.sqlwhere, form.fdados.dti);
  form.fmtbl.adicionarIndice("pk", "nmgrupo;nmcntcusto;nmfornecedor;nmproduto", true, false);
  form.fmtbl.m.first();
  form.dbd[0] = &form.fmtbl.m;
}

}  // namespace orvane::reports
