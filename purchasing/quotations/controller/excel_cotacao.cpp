/*
 * Builds the workbook that asks one supplier for prices on a material order. CotacaoExcel picks a
 * free path in the export folder and hands it to GravarCotacao, which reads the header and then
 * the items in one read-only transaction and writes them to fixed cells. Rows and columns count
 * from zero here, so row 0, column 1 is cell B1. The reply is read back from the same layout, so a
 * cell moved here has to move in the reader too.
 */
#include "purchasing/quotations/controller/excel_cotacao.h"

#include <algorithm>
#include <vector>

#include "session/rotina/rotinas.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/lista/comandosql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/office/workbook.h"

namespace orvane::purchasing {

namespace db = platform::db;
using persistence::session;

namespace {

// The position of a heading is its column, from 0 to 12. The count of 13 is repeated in Larguras
// and in the loops of GravarCotacao, and the item cells are written by column number, so a new
// heading touches all of these.
const char* const kCabecalho[] = {"Item",
                                  "Descrição",
                                  "Dimensões",
                                  "Peça",
                                  "Qtde unitária",
                                  "Unid",
                                  "Quantidade TOTAL",
                                  "Valor Unitário",
                                  "% ICMS (incluso)",
                                  "% IPI (excluso)",
                                  "Valor total item com impostos",
                                  "NCM",
                                  "Observações"};

// A null becomes empty text here and zero in numero, which the left joins of the item query need
// for an item without product or unit.
std::string texto(db::Statement& st, int c) { return st.isNull(c) ? std::string() : st.asString(c); }
double numero(db::Statement& st, int c) { return st.isNull(c) ? 0.0 : st.asDouble(c); }

// The widths of the columns follow their longest text, as an auto-fit would.
struct Larguras {
  // One entry per column; 6 is the least width a column can end with.
  std::vector<std::size_t> w = std::vector<std::size_t>(13, 6);
  void ver(int coluna, const std::string& t) {
    // Characters are counted, not bytes: "Descrição" has 9 characters in 11 bytes and asks for a
    // width of 11. The column index is not checked and must stay within 0 to 12.
    w[static_cast<std::size_t>(coluna)] = std::max(w[static_cast<std::size_t>(coluna)], core::utf8Length(t) + 2);
  }
};

}  // namespace

bool TPlanilhaCotacao::GravarCotacao(std::int32_t cdpedidomaterial, std::int64_t cdfornecedor,
                                      const std::filesystem::path& arquivo) {
  const std::int64_t e = session().cdempresa();
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  // A row comes back only when both the order and the supplier exist in the session's company.
  // This is tested before the workbook object is created, so a failed lookup writes nothing.
  db::Statement cab(tr,
                    "select p.dtemprego, p.dsobservacao, f.nmfornecedor from pedidomaterial p, fornecedor f "
                    "where p.cdempresa=:e and p.cdpedidomaterial=:p and f.cdempresa=:e and f.cdfornecedor=:f");
  cab.set("e", e);
  cab.set("p", cdpedidomaterial);
  cab.set("f", cdfornecedor);
  cab.execute();
  if (!cab.fetch()) return false;
  const std::string emprego = cab.isNull(0) ? std::string() : core::displayText(cab.value(0));
  const std::string observacao = texto(cab, 1);
  const std::string nmfornecedor = texto(cab, 2);

  platform::office::Workbook wb(arquivo);
  wb.addSheet("Cotação");
  Larguras larg;
  // Only text widens a column; numbers pass through unmeasured. Column 0 thus gets its width from
  // the labels: the longest has 36 characters, which gives 38.
  auto escrever = [&](int linha, int coluna, const core::Value& v) {
    wb.write(linha, coluna, v);
    if (const auto* s = std::get_if<std::string>(&v)) larg.ver(coluna, *s);
  };
  // The index of a label is its row. Rows 3 to 7 receive the label alone, and the values written
  // below must keep to this order.
  const char* const rotulos[] = {"Solicitação de Cotação Nº",
                                 "Prazo resposta",
                                 "Fornecedor",
                                 "Número Cotação Fornecedor",
                                 "Validade da cotação",
                                 "Prazo de entrega",
                                 "Condição Pagamento",
                                 "Entrega (CIF/FOB/FOB Transportadora)",
                                 "Observação"};
  for (int i = 0; i < 9; ++i) escrever(i, 0, std::string(rotulos[i]));
  escrever(0, 1, std::int64_t{cdpedidomaterial});
  escrever(1, 1, emprego);
  escrever(2, 1, cdfornecedor);
  escrever(2, 2, nmfornecedor);
  escrever(8, 1, observacao);
  for (int c = 0; c < 13; ++c) escrever(9, c, std::string(kCabecalho[c]));

  // The left joins keep an item on the sheet even when its product or unit is not found. Ordering
  // by item code fixes the line numbers written in column 0.
  db::Statement it(tr,
                   "select pr.nmproduto, i.dsformula, i.qtpeca, i.qtsolicitada, u.nmunidade, i.qtpesounitario, "
                   "i.dsobservacao from itpedidomaterial i "
                   "left join produto pr on pr.cdempresa=i.cdempresa and pr.cdproduto=i.cdproduto "
                   "left join unidade u on u.cdempresa=pr.cdempresa and u.cdunidade=pr.cdunidade "
                   "where i.cdempresa=:e and i.cdpedidomaterial=:p order by i.cditpedidomaterial");
  it.set("e", e);
  it.set("p", cdpedidomaterial);
  it.execute();
  // Items start right under the heads of row 9. The third item has n = 3 and goes to row 12, which
  // the sheet shows as row 13; columns 7 to 11 are skipped.
  int linha = 10;
  for (int n = 1; it.fetch(); ++n, ++linha) {
    escrever(linha, 0, std::int64_t{n});
    escrever(linha, 1, texto(it, 0));
    escrever(linha, 2, texto(it, 1));
    escrever(linha, 3, numero(it, 2));
    escrever(linha, 4, numero(it, 3));
    escrever(linha, 5, texto(it, 4));
    escrever(linha, 6, numero(it, 5));
    escrever(linha, 12, texto(it, 6));
  }
  tr.commit();
  // A text of 40 characters gives a width of 42, while one of 200 is held at 60.
  for (int c = 0; c < 13; ++c) wb.setColumnWidth(c, static_cast<double>(std::min<std::size_t>(larg.w[static_cast<std::size_t>(c)], 60)));
  wb.close();
  return true;
}

std::string TPlanilhaCotacao::CotacaoExcel(std::int32_t cdpedidomaterial, std::int64_t cdfornecedor) {
  const std::string pasta = app::PastaExportacaoExcel();
  // Aborting here keeps this case apart from the empty path returned below, which means that the
  // order or supplier was not found.
  if (pasta.empty()) throw core::Abort();
  const std::filesystem::path arquivo =
      persistence::TCmdSQLList::NomeArquivoLivre(pasta, ".xlsx");
  if (!GravarCotacao(cdpedidomaterial, cdfornecedor, arquivo)) return {};
  return arquivo.string();
}

}  // namespace orvane::purchasing
