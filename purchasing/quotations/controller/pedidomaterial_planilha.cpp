// "Importar cotação": a supplier's reply sheet read back into the material order.
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

#include "session/classe/arquivo.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/office/leitor.h"
#include "purchasing/quotations/controller/pedidomaterial.h"
#include "purchasing/quotations/orm/gravacao.h"

namespace orvane::purchasing {

namespace db = platform::db;
using core::Currency;
using core::ValidationError;
using persistence::session;

namespace {

// The number of a cell as the sheet's reader hands it over: "." and "," both
// mark the decimals (the text's "." is taken as ",", as the program reads numbers).
double numeroCelula(const std::string& celula, const char* endereco) {
  // Both marks end up as a comma before parsing: "12.5" and "12,5" both become "12,5". The cell
  // address goes only into the error, so that the person can find the cell.
  const std::string t = core::replaceAll(core::trimBlanks(celula), ".", ",");
  try {
    return core::parseDouble(t);
  } catch (const std::exception&) {
    throw ValidationError("'" + core::shownValue(celula) + "' não é um número válido (célula " + endereco + ").");
  }
}

// Parses the trimmed text as a 64-bit integer. Serves the order code, the supplier code and,
// through dataCelula, the delivery date, so all three report bad text in the same way.
std::int64_t inteiroCelula(const std::string& celula, const std::string& endereco) {
  try {
    return core::parseInt64(core::trimBlanks(celula));
  } catch (const std::exception&) {
    throw ValidationError("'" + core::shownValue(celula) + "' não é um número inteiro válido (célula " + endereco + ").");
  }
}

// A day number of the sheet within the dates the database keeps (1900 to 9999).
core::Date dataCelula(const std::string& celula, const std::string& endereco) {
  const std::int64_t dias = inteiroCelula(celula, endereco);
  // The bounds are checked on the integer, before the conversion to a date. Day 0 and day 2958466
  // are both refused, while 1 and 2958465 pass.
  if (dias < 1 || dias > 2958465)
    throw ValidationError("'" + core::shownValue(celula) + "' não é uma data válida (célula " + endereco + ").");
  return core::Date(core::DateTime::fromDays(static_cast<double>(dias)));
}

// A quantity, price or rate of the supplier: no negative one.
double positivoCelula(const std::string& celula, const char* endereco) {
  // Zero passes: a supplier may state a rate or a price of 0, and only values below it stop the
  // import.
  const double v = numeroCelula(celula, endereco);
  if (v < 0)
    throw ValidationError("'" + core::shownValue(celula) + "' não pode ser negativo (célula " + endereco + ").");
  return v;
}

// A money cell: a number the money type holds, not negative.
Currency moedaCelula(const std::string& celula, const std::string& endereco) {
  // The sign is checked first, then the range: fromDouble signals a number too large for the money
  // type with overflow_error, which becomes a message naming the cell.
  const double v = positivoCelula(celula, endereco.c_str());
  try {
    return Currency::fromDouble(v);
  } catch (const std::overflow_error&) {
    throw ValidationError("'" + core::shownValue(celula) + "' é um valor fora do intervalo aceito (célula " + endereco + ").");
  }
}

// The code of the first row of `tabela` whose name, trimmed and in upper case,
// is `nome` (already trimmed and in upper case); 0 when none. The name is a bound value.
std::int32_t codigoPeloNome(db::Transaction& tr, const char* tabela, const std::string& nome) {
  // The table name is joined into the SQL text and also forms the column names: "condpagto" gives
  // cdcondpagto and nmcondpagto. Callers must therefore pass a fixed name of a table that follows
  // this pattern, never text from the sheet.
  const std::string t = tabela;
  db::Statement st(tr, "select first 1 cd" + t + " from " + t + " where cdempresa=:e and upper(trim(nm" + t +
                           "))=:n order by cd" + t);
  st.set("e", session().cdempresa());
  st.set("n", nome);
  st.execute();
  return st.fetch() && !st.isNull(0) ? static_cast<std::int32_t>(st.asInt64(0)) : 0;
}

// A product of the order as the sheet's lines are matched against it: nome is the key for
// comparison, nmproduto the spelling shown in messages and nuclfiscal the value column L is
// compared with.
struct ProdutoItem {
  std::int32_t cdproduto = 0;
  std::string nome;  // case-folded and trimmed
  std::string nmproduto;
  std::string nuclfiscal;
};

}  // namespace

bool TControllerPedidoMaterial::importarPlanilha() {
  const std::string arquivo = app::TArquivo::AbrirArquivo(
      app::topendialogrecord{"Importar cotação", "*.xlsx", "Planilha (*.xlsx)|*.xlsx", false});
  // An empty path means no file was chosen. A sheet that is refused does not return false; it
  // leaves through the exception of the overload called next.
  if (arquivo.empty()) return false;
  importarPlanilha(arquivo);
  return true;
}

// Works in three stages: the heading cells identify order and supplier, the lines build the quote
// rows in memory, and one transaction stores them. A new check belongs before emTransacao, because
// tela's supplier row is changed only after that call returns.
void TControllerPedidoMaterial::importarPlanilha(const std::filesystem::path& arquivo) {
  // The optional lets the reader be built inside the try block, where its error is turned into a
  // ValidationError, and still live until the end of the method.
  std::optional<platform::office::WorkbookReader> planilha;
  try {
    planilha.emplace(arquivo);
  } catch (const platform::office::OfficeError& e) {
    throw ValidationError(e.what());
  }
  const platform::office::WorkbookReader& p = *planilha;
  core::Interaction& pessoa = session().interaction();

  const std::string b1 = core::trimBlanks(p.cell("B1"));
  if (inteiroCelula(b1, "B1") != tela.cdpedidomaterial) throw ValidationError("Esta planilha é da cotação " + b1);
  const std::string b3 = core::trimBlanks(p.cell("B3"));
  const std::int64_t cdfornecedor = inteiroCelula(b3, "B3");
  // The index is used again at the end to update the same row in tela, so the supplier list must
  // not be reordered or shortened in between.
  const int iforn = tela.PedidoMaterialFornecedor.IndiceFornecedor(cdfornecedor);
  if (iforn < 0) throw ValidationError("O fornecedor " + b3 + " não está nesta cotação.");
  TPedidoMaterialFornecedor linhaFornecedor;
  const TPedidoMaterialFornecedor& doForn = tela.PedidoMaterialFornecedor[static_cast<std::size_t>(iforn)];
  // Changes go to a working copy. If a later line is refused or the write fails, the supplier row
  // in tela still has its old values.
  linhaFornecedor.CopiarObjeto(doForn);
  linhaFornecedor.cdempresa = doForn.cdempresa;

  const std::string b6 = core::trimBlanks(p.cell("B6"));
  core::Date entrega;
  if (!b6.empty()) entrega = dataCelula(b6, "B6");
  // Put in upper case because codigoPeloNome compares it with upper(trim(...)) of the stored name.
  const std::string b7 = core::upperLatin(core::trimBlanks(p.cell("B7")));

  // What the sheet may name: the order's items (the first item of each product)
  // and that supplier's stored quote rows of them.
  std::vector<ProdutoItem> produtos;
  std::map<std::int32_t, std::int32_t> itemDoProduto;
  TItPedidoMaterialFornecedorList existentes;
  {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr,
                     "select distinct pr.cdproduto, pr.nmproduto, pr.nuclfiscal from itpedidomaterial i "
                     "join produto pr on pr.cdempresa=i.cdempresa and pr.cdproduto=i.cdproduto "
                     "where i.cdempresa=:e and i.cdpedidomaterial=:p");
    st.set("e", session().cdempresa());
    st.set("p", tela.cdpedidomaterial);
    st.execute();
    while (st.fetch()) {
      ProdutoItem pi;
      pi.cdproduto = static_cast<std::int32_t>(st.asInt64(0));
      pi.nmproduto = st.isNull(1) ? std::string() : st.asString(1);
      pi.nome = core::foldCase(core::trimBlanks(pi.nmproduto));
      pi.nuclfiscal = st.isNull(2) ? std::string() : st.asString(2);
      produtos.push_back(std::move(pi));
    }
    // These stored rows are the starting point for the lines further down, so whatever the sheet
    // leaves blank keeps its stored value.
    existentes.LerSql(tr,
                      "select * from itpedidomaterialfornecedor where cdempresa=:e and cdfornecedor=:f and "
                      "cditpedidomaterial in (select cditpedidomaterial from itpedidomaterial where cdempresa=:e "
                      "and cdpedidomaterial=:p)",
                      {{"e", session().cdempresa()}, {"f", cdfornecedor}, {"p", tela.cdpedidomaterial}});
    if (!b7.empty()) linhaFornecedor.cdcondpagto = codigoPeloNome(tr, "condpagto", b7);
    // The reading transaction ends here, before the lines are checked and the person may be shown
    // messages.
    tr.commit();
  }
  // A blank B6 leaves the supplier's stored delivery date alone, just as a blank B7 leaves the
  // payment terms.
  if (!b6.empty()) linhaFornecedor.dtprventrega = entrega;

  // Every line is read and checked first; the rows to write are kept by item.
  std::map<std::int32_t, TItPedidoMaterialFornecedor> linhas;
  // Keeps the items in the order the sheet first names them, since the map would give them sorted
  // by code.
  std::vector<std::int32_t> ordem;
  // Records for each item whether its row must be inserted (true) or updated (false) when the
  // writes come.
  std::map<std::int32_t, bool> nova;
  // Rows and columns count from 0 here, so 10 is the sheet's row 11 and column 4 is E. The first
  // line with a blank name ends the reading, and lines below such a gap are not looked at.
  for (int linha = 10;; ++linha) {
    const std::string nome = core::trimBlanks(p.cell(linha, 1));
    if (nome.empty()) break;
    // The row number as the person sees it, for messages: index 10 gives "11" and addresses such
    // as E11.
    const std::string n = std::to_string(linha + 1);
    const std::string dobrado = core::foldCase(nome);
    const ProdutoItem* produto = nullptr;
    for (const ProdutoItem& pi : produtos)
      if (pi.nome == dobrado) {
        produto = &pi;
        break;
      }
    // The product list comes from the database but the item from tela, so a product found by name
    // can still have no item in the form's order. Both cases end in the same message.
    const int iitem = produto ? tela.ItPedidoMaterial.IndiceProduto(produto->cdproduto) : -1;
    if (iitem < 0) {
      std::int32_t cd = 0;
      if (!produto) {
        db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
        // The name belongs to no product of the order, so the whole product table is searched,
        // only to show a code in the message. It shows 0 when no product has that name.
        cd = codigoPeloNome(tr, "produto", core::upperLatin(nome));
        tr.commit();
      }
      throw ValidationError("O produto " + std::to_string(produto ? produto->cdproduto : cd) +
                            " não está nesta cotação.");
    }
    const TItPedidoMaterial& item = tela.ItPedidoMaterial[static_cast<std::size_t>(iitem)];
    // A second line for the same product continues the row begun by the first. With quantity 10
    // and price 5 on one line and only price 6 on the next, the row goes into the second Calcular
    // with price 6, and the quantity is not read again.
    auto it = linhas.find(item.cditpedidomaterial);
    if (it == linhas.end()) {
      TItPedidoMaterialFornecedor r;
      bool achou = false;
      for (const auto& e : existentes)
        if (e->cditpedidomaterial == item.cditpedidomaterial) {
          // Starts from the stored row, which keeps its key and the fields the sheet does not
          // carry, such as the winner flag.
          r.CopiarObjeto(*e);
          r.cdempresa = e->cdempresa;
          achou = true;
          break;
        }
      if (!achou) {
        r.cdfornecedor = cdfornecedor;
        r.cditpedidomaterial = item.cditpedidomaterial;
        // A row created by the import starts as a loser; importing a reply does not choose a
        // winner.
        r.bovencedor = "N";
      }
      nova[item.cditpedidomaterial] = !achou;
      ordem.push_back(item.cditpedidomaterial);
      it = linhas.emplace(item.cditpedidomaterial, std::move(r)).first;
    }
    TItPedidoMaterialFornecedor& r = it->second;
    const std::string e = p.cell(linha, 4), h = p.cell(linha, 7), i = p.cell(linha, 8), j = p.cell(linha, 9),
                      k = p.cell(linha, 10), l = core::trimBlanks(p.cell(linha, 11));
    // From here on, a blank cell leaves the field as it is, while a 0 in the cell is written as 0.
    if (!core::trimBlanks(e).empty()) r.qtitem = positivoCelula(e, ("E" + n).c_str());
    if (!core::trimBlanks(h).empty()) r.vlunitario = moedaCelula(h, "H" + n);
    if (!core::trimBlanks(i).empty()) r.alicms = positivoCelula(i, ("I" + n).c_str());
    if (!core::trimBlanks(j).empty()) r.alipi = positivoCelula(j, ("J" + n).c_str());
    if (!core::trimBlanks(k).empty()) r.vlfinal = moedaCelula(k, "K" + n);
    // This message appears while lines are still being checked, so the person may see it even
    // though a later line then stops the import.
    if (!l.empty() && l != produto->nuclfiscal)
      pessoa.inform("O ncm (" + l + ") da cotação é diferente do ncm (" + produto->nuclfiscal + ") do produto " +
                    produto->nmproduto + ".");
    if (!b6.empty()) r.dtpreventrega = entrega;
    try {
      // Runs after all cells of the line are in place, because the calculation works on the row as
      // a whole. An overflow is reported for the line, as no single cell can be blamed.
      r.Calcular();
    } catch (const std::overflow_error&) {
      throw ValidationError("Os valores da linha " + n + " passam do intervalo aceito (células E" + n + " a K" + n +
                            ").");
    }
  }

  emTransacao([&](db::Transaction& tr) {
    // With B6 and B7 both blank the supplier row has nothing new and is not written.
    if (!b6.empty() || !b7.empty()) atualizarEm(tr, linhaFornecedor);
    for (std::int32_t cd : ordem) {
      // Every code in ordem was added together with its entry in linhas and nova, so these lookups
      // do not create empty entries.
      TItPedidoMaterialFornecedor& r = linhas[cd];
      if (nova[cd]) inserirEm(tr, r);
      else atualizarEm(tr, r);
    }
  });
  // Reached only when emTransacao did not throw, so the form shows the new date and payment terms
  // only once they are stored.
  TPedidoMaterialFornecedor& naTela = tela.PedidoMaterialFornecedor[static_cast<std::size_t>(iforn)];
  naTela.dtprventrega = linhaFornecedor.dtprventrega;
  naTela.cdcondpagto = linhaFornecedor.cdcondpagto;
}

}  // namespace orvane::purchasing
