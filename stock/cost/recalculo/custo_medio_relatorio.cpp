// The negative-stock report of an average-cost run: fixed-width lines, by
// product, highest first.
#include <utility>

#include "session/rotina/strings.h"
#include "core/text.h"
#include "stock/cost/recalculo/custo_medio.h"

namespace orvane::stock {

using app::TXStr;

namespace {
std::string direita(const std::string& texto, int largura) { return TXStr::FormatarTextoEsquerda(texto, largura, " "); }
std::string quantidade(double qt) { return direita(core::formatDouble(qt, ','), 14); }

// Exchanges every pair out of order, position by position (so rows of one
// product keep the order this exchange leaves them in).
void ClassificarListaRecErro(std::vector<TRecErro>& linhas) {
  // Both loops cover the whole list, which is what makes this test sort in descending order: codes
  // 5, 9, 7 become 9, 5, 7 at i = 1 and 9, 7, 5 at i = 2. Starting j at i + 1 with the same test
  // would sort ascending.
  for (std::size_t i = 0; i < linhas.size(); ++i)
    for (std::size_t j = 0; j < linhas.size(); ++j)
      if (linhas[i].cdproduto > linhas[j].cdproduto) std::swap(linhas[i], linhas[j]);
}

std::string GerarListaRecErro(const std::vector<TRecErro>& linhas) {
  if (linhas.empty()) return {};
  // The 88 blanks bring the 12 letters of "Nome Produto" to the 100 columns GerarString gives the
  // name; a width changed there has to be changed here too.
  std::string texto = "Cd Produto Nome Produto" + std::string(88, ' ') + " " +
                      "Qtd Estoque    Cd Movto   Dt Emissão Qt Movimentação\r";
  for (const TRecErro& l : linhas) texto += l.GerarString();
  return texto;
}

std::string GerarListaRecErroCdProduto(const std::vector<TRecErro>& linhas) {
  if (linhas.empty()) return {};
  std::string texto = "Produto\r" + std::string(30, '-') + "\r";
  // Codes come out in the order of their first row: 9, 9, 7 gives 9 and 7.
  std::vector<std::int32_t> vistos;
  for (const TRecErro& l : linhas) {
    bool visto = false;
    for (std::int32_t v : vistos) visto = visto || v == l.cdproduto;
    if (visto) continue;
    vistos.push_back(l.cdproduto);
    texto += core::formatInt(l.cdproduto) + "\r";
  }
  return texto;
}
}  // namespace

std::string TRecErro::GerarString() const {
  return direita(core::formatInt(cdproduto), 10) + " " + TXStr::FormatarTextoDireita(nmproduto, 100, " ") + " " +
         quantidade(qtestoque) + " " + direita(core::formatInt(cdmovto), 10) + " " + core::displayDate(dtemissao) +
         " " + quantidade(qtitem) + "\r";
}

std::string RelatorioRecErro(std::vector<TRecErro> linhas) {
  // The list is a by-value parameter, so the sort works on this function's own rows; both parts
  // below take their order from it.
  ClassificarListaRecErro(linhas);
  std::string texto = GerarListaRecErro(linhas);
  if (!texto.empty()) texto += "\r";
  return texto + GerarListaRecErroCdProduto(linhas);
}

}  // namespace orvane::stock
