/*
 * Turns a usage workbook into orders of a billing run in stages that each finish before the next
 * begins: read and check the rows, look up customers and products, build the orders in memory,
 * then write them. `Executar` holds the whole path and passes data on through local collections,
 * so nothing is kept between calls. A cell that cannot be used throws and ends the import, while
 * unknown customers and products are gathered and shown. The write transaction opens last, once
 * codes, totals and links between orders and items are complete.
 */
#include "invoicing/billing/model/importacao_serasa.h"

#include <charconv>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/currency.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "invoicing/billing/model/gerar_faturamento.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "invoicing/billing/model/lote.h"
#include "platform/db/connection.h"
#include "platform/office/leitor.h"
#include "platform/office/workbook.h"
#include "sales/orders/orm/itpedido.h"
#include "sales/orders/orm/pedido.h"
#include "services/billing/orm/faturamento.h"

namespace orvane::services {

namespace db = platform::db;
using core::Currency;
using persistence::session;
using persistence::TGetSQL;

namespace {

// A whole number as the sheet holds it ("12", "12.0"); otherwise the refusal
// names the cell.
std::int32_t inteiro(const std::string& texto, const std::string& celula) {
  std::string t = core::trimBlanks(texto);
  // Only a fraction made of zeros is cut: "12.0" becomes "12", while "12.5" stays whole and is
  // refused below, because parsing stops at the point.
  if (const std::size_t p = t.find('.'); p != std::string::npos && t.find_first_not_of('0', p + 1) == std::string::npos)
    t.erase(p);
  std::int32_t v = 0;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  // `from_chars` accepts a numeric prefix, so the end pointer must reach the end of the text;
  // otherwise "12abc" would pass as 12. A number too large for 32 bits is refused through `r.ec`.
  if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size())
    throw core::ValidationError("Célula " + celula + ": '" + core::shownValue(texto) + "' não é um valor inteiro válido.");
  return v;
}

// The size of a product's name: a longer one names no product.
constexpr std::size_t kNomeProduto = 120;

// Leading and trailing characters below code 33 go.
std::string aparado(const std::string& s) {
  // The casts to unsigned keep accented names intact: where char is signed, UTF-8 bytes above 127
  // would be negative, count as below 33 and be cut. A text of blanks alone gives an empty string.
  std::size_t i = 0, f = s.size();
  while (i < f && static_cast<unsigned char>(s[i]) < 33) ++i;
  while (f > i && static_cast<unsigned char>(s[f - 1]) < 33) --f;
  return s.substr(i, f - i);
}


}  // namespace

std::string TSerasa::cnpjFormatado() const {
  // On its digits and letters (an alphanumeric CNPJ), so a CNPJ typed with its
  // punctuation matches as well; only a number can have lost leading zeros.
  std::string d;
  bool letras = false;
  for (char c : nucnpj) {
    if (c >= '0' && c <= '9') d += c;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
      // Clearing bit 0x20 turns an ASCII lower-case letter into upper case, so both spellings give
      // the same lookup key.
      d += static_cast<char>(c & ~0x20);
      letras = true;
    }
  }
  // The order of these two tests matters little, as 13 digits become 14 and no longer match the
  // second. For example, the 12 digits 345678000195 become 00345678000195 and come out as
  // "00.345.678/0001-95".
  if (!letras && d.size() == 13) d = "0" + d;
  if (!letras && d.size() == 12) d = "00" + d;
  if (d.size() != 14) return nucnpj;
  return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" + d.substr(12, 2);
}

bool TImportacaoSerasa::Executar(std::int32_t cdfaturamento, const std::filesystem::path& arquivo) {
  TFaturamento f;
  if (!f.Carregar(cdfaturamento))
    throw core::ValidationError("Faturamento " + core::formatInt(cdfaturamento) + " inexistente.");
  // A file that is no workbook is refused before anything is read.
  const platform::office::WorkbookReader planilha = [&] {
    try {
      return platform::office::WorkbookReader(arquivo);
    } catch (const platform::office::OfficeError& e) {
      throw core::ValidationError(arquivo.filename().string() + ": " + e.what());
    }
  }();
  // One progress window over the reading, the checks, the orders and their writing.
  std::unique_ptr<core::Progress> progresso = session().interaction().startProgress("Importar Serasa", 1);
  // The number of rows is unknown while reading, so 100 is a provisional maximum; the later phases
  // set theirs from the collection they walk.
  progresso->setMax(0, 100);
  std::vector<TSerasa> linhas;
  for (int linha = 2;; ++linha) {
    const std::string a = planilha.cell("A" + std::to_string(linha));
    if (a.empty()) break;
    progresso->step(0, "Cliente: " + core::shownValue(a));
    auto endereco = [&](char coluna) { return std::string(1, coluna) + std::to_string(linha); };
    auto celula = [&](char coluna) { return planilha.cell(endereco(coluna)); };
    TSerasa s;
    s.cdassociado = inteiro(a, endereco('A'));
    s.nucnpj = celula('B');
    // The last test limits this to digits and points, so a punctuated CNPJ is left alone. Without
    // the cut, the zero after the point would count as a 15th digit and the CNPJ would be refused.
    if (const std::size_t p = s.nucnpj.find('.'); p != std::string::npos && s.nucnpj.find_first_not_of("0", p + 1) ==
                                                                                  std::string::npos &&
                                               s.nucnpj.find_first_not_of("0123456789.") == std::string::npos)
      s.nucnpj.erase(p);  // a number cell read as "12345678000195.0"
    // A customer is found by the punctuated form of its CNPJ: a cell that
    // gives no such form names no customer.
    if (s.cnpjFormatado().size() != 18)
      throw core::ValidationError("Célula " + endereco('B') + ": '" + core::shownValue(s.nucnpj) + "' não é um CNPJ válido.");
    s.nmassociado = celula('C');
    // The code must be a whole number, but the product is found by name further down.
    s.cdproduto = inteiro(celula('D'), endereco('D'));
    s.nmproduto = aparado(celula('E'));
    // Length is counted in characters, not bytes, so accents do not shorten the limit.
    if (core::utf8Length(s.nmproduto) > kNomeProduto)
      throw core::ValidationError("Célula " + endereco('E') + ": o nome do produto passa de " +
                                  core::formatInt(static_cast<std::int64_t>(kNomeProduto)) + " caracteres.");
    s.qtitem = inteiro(celula('F'), endereco('F'));
    if (s.qtitem < 0)
      throw core::ValidationError("Célula " + endereco('F') + ": a quantidade usada não pode ser negativa.");
    linhas.push_back(std::move(s));
  }

  const std::int64_t e = session().cdempresa();
  // Keyed by the punctuated CNPJ, so a customer on many rows is queried once. Only those found are
  // stored; a row that finds none adds to `erros`, which ends the import before the `at()` calls
  // below.
  std::map<std::string, std::int64_t> clientes;
  struct Produto {
    std::int32_t cdproduto = 0;
    Currency vlvenda;
  };
  std::map<std::string, Produto> produtos;
  std::vector<std::string> erros;
  progresso->setMax(0, static_cast<double>(linhas.size()));
  progresso->setPosition(0, 0);
  for (const TSerasa& s : linhas) {
    progresso->step(0, "Consistir Arquivo");
    const std::string cnpj = s.cnpjFormatado();
    auto c = clientes.find(cnpj);
    if (c == clientes.end()) {
      // With several customers on one CNPJ the lowest code wins; 0 is taken as not found.
      const std::int64_t cd = TGetSQL::getInt(
          "select first 1 cdcliente from cliente where cdempresa=:e and nucnpj=:c order by cdcliente",
          {{"e", e}, {"c", cnpj}});
      if (cd == 0) {
        erros.push_back("Cliente " + core::formatInt(s.cdassociado) + " - " + cnpj + "\r" + core::shownValue(s.nmassociado) +
                        " inexistente.");
        continue;
      }
      clientes[cnpj] = cd;
    }
    if (produtos.count(s.nmproduto)) continue;
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    // A null sale price is read as zero, and the lowest code wins when a name is repeated.
    db::Statement st(tr,
                     "select first 1 cdproduto, coalesce(vlvenda, 0) from produto where cdempresa=:e and "
                     "nmproduto=:n order by cdproduto");
    st.setAll({{"e", e}, {"n", s.nmproduto}});
    st.execute();
    if (st.fetch())
      produtos[s.nmproduto] = {static_cast<std::int32_t>(st.asInt64(0)), Currency::fromDouble(st.asDouble(1))};
    else
      erros.push_back("Produto " + s.nmproduto + " inexistente.");
    st.closeCursor();
    tr.commit();
  }
  if (!erros.empty()) {
    progresso.reset();
    std::string texto;
    for (const std::string& l : erros) texto += l + "\n";
    session().interaction().showText(texto, "Erros");
    return false;
  }
  // A sheet without rows ends here, before codes are generated or the run's row is taken.
  if (linhas.empty()) return true;

  struct Pedido {
    std::unique_ptr<sales::TPedido> pedido = std::make_unique<sales::TPedido>();
    std::vector<std::unique_ptr<sales::TITPedido>> itens;
  };
  std::vector<Pedido> pedidos;
  // Holds each customer's index in `pedidos`, not a pointer, because the vector moves its elements
  // as it grows. Rows for customers 7, 9 and 7 give indexes 0, 1 and 0, so the third row joins the
  // first order.
  std::map<std::int64_t, std::size_t> doCliente;
  const core::DateTime ts = session().serverTimestamp();
  std::size_t nitens = 0;
  progresso->setMax(0, static_cast<double>(linhas.size()));
  progresso->setPosition(0, 0);
  for (std::size_t n = 0; n < linhas.size(); ++n) {
    const TSerasa& s = linhas[n];
    progresso->step(0, "Cliente: " + core::shownValue(s.nmassociado));
    const std::int64_t cd = clientes.at(s.cnpjFormatado());
    // `pedidos.size()` is read before the new order is appended, so it is exactly the index that
    // order will take.
    auto [it, novo] = doCliente.try_emplace(cd, pedidos.size());
    if (novo) {
      pedidos.emplace_back();
      pedidos.back().pedido->cdcliente = cd;
    }
    Pedido& p = pedidos[it->second];
    const Produto& pr = produtos.at(s.nmproduto);
    auto& item = *p.itens.emplace_back(std::make_unique<sales::TITPedido>());
    item.AtribuirInsercao(ts);
    item.cdproduto = pr.cdproduto;
    item.cddigitado = core::formatInt(pr.cdproduto);
    item.qtitem = s.qtitem;
    item.vlunitario = pr.vlvenda;
    item.cdstitpedido = 1;
    try {
      item.vltotal = pr.vlvenda.times(s.qtitem);
      p.pedido->vltotal += item.vltotal;
    } catch (const std::overflow_error&) {
      // Reading starts at row 2 and skips none, so index `n` lies on sheet row n + 2: the first
      // entry is cell F2.
      throw core::ValidationError("Célula F" + std::to_string(n + 2) +
                                  ": a quantidade dá um valor fora do intervalo ao preço do produto.");
    }
    ++nitens;
  }
  const std::vector<std::int32_t> cdpedidos =
      persistence::TGerar::GerarCodigos("pedido", static_cast<std::int32_t>(pedidos.size()));
  const std::vector<std::int32_t> cditens =
      persistence::TGerar::GerarCodigos("itpedido", static_cast<std::int32_t>(nitens));
  // Runs on across the orders without restarting: with 3 items in the first order and 2 in the
  // second, they take positions 0 to 2 and 3 to 4. `nitens` must therefore equal the items of all
  // orders together.
  std::size_t k = 0;
  progresso->setMax(0, static_cast<double>(pedidos.size()));
  progresso->setPosition(0, 0);
  for (std::size_t i = 0; i < pedidos.size(); ++i) {
    progresso->step(0, "Configurar Pedido");
    sales::TPedido& o = *pedidos[i].pedido;
    o.AtribuirInsercao(ts);
    o.cdfaturamento = cdfaturamento;
    o.cdpedido = cdpedidos[i];
    o.nupedido = core::formatInt(o.cdpedido);
    o.cdtppedido = f.tpfaturamento.cdtppedidoarquivo;
    o.cdstpedido = 1;
    // The issue date is the run's billing date, while `ts` is the moment of insertion, the same
    // for all orders and items.
    o.dtemissao = f.dtfaturamento;
    for (auto& it : pedidos[i].itens) {
      it->cditpedido = cditens[k++];
      it->cdpedido = o.cdpedido;
    }
  }
  // Each order with its items, all in one transaction.
  db::Transaction tr(session().confire());
  // Must come before the first insert, so that a run billed in the meantime is refused with no
  // order written and two workstations cannot work on its row at once.
  TomarFaturamentoAberto(tr, cdfaturamento);
  progresso->setPosition(0, 0);
  for (const Pedido& p : pedidos) {
    progresso->step(0, "Inserindo pedido");
    // The order goes in ahead of the items that carry its code, in a separate call because one
    // call serves one table.
    inserirRegistros(tr, {p.pedido.get()});
    std::vector<const persistence::TPersistentObject*> itens;
    // These are borrowed pointers; `pedidos` keeps ownership and outlives the insert.
    for (const auto& it : p.itens) itens.push_back(it.get());
    inserirRegistros(tr, itens);
  }
  tr.commit();
  return true;
}

}  // namespace orvane::services
