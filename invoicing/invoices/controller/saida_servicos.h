#pragma once
// The services of the invoice controller that the invoice form and the
// browse screen call besides save and delete: production-book
// stock entries, the warnings about unsent documents and the commission of
// the open invoice.
#include <cstdint>
#include <filesystem>
#include <vector>
#include <functional>
#include <string>

#include "core/datetime.h"
#include "invoicing/invoices/orm/saida.h"

namespace orvane::invoicing {

class TControllerSaidaServicos {
 public:
  // The production stock entries of one invoice: each item of an outgoing
  // invoice whose CFOP is flagged for the production book and whose whole
  // quantity differs from its stock move's line (none counts 0) gets its
  // moves replaced by one move of type 2 dated the issue date minus `dias`.
  // One transaction per invoice. Always true when it finishes.
  static bool EntradaProduto(const std::string& cdsaida, std::int32_t dias);
  // EntradaProduto for every invoice of the session company issued between
  // the dates, with a progress form.
  static bool EntradaProdutoData(core::Date inicio, core::Date fim, std::int32_t dias);
  // Whether an item of the invoice is in a fiscal book line.
  static bool NotaFiscalFazParteLivroProducao(const std::string& cdsaida);
  // Whether a stock move line of an item of the invoice is in a fiscal book line.
  static bool EntradaEstoqueNotaFazParteLivroProducao(const std::string& cdsaida);

  // Shows the session company's invoices of one document status in the
  // invoice list (the form's list; caption given). Unset: nothing is shown.
  using MostrarLista = std::function<void(const std::string& nustdocumento, core::Date inicio, core::Date fim,
                                          const std::string& caption)>;
  // Counts the invoices of the status (in the period when `inicio` is set);
  // when there are some, asks whether to see them and on Yes shows them.
  // Whether there are some.
  static bool VerificarNFEStDocumento(core::Date inicio, core::Date fim, const std::string& nustdocumento,
                                      const std::string& descricao, const MostrarLista& mostrar = {});
  // "96", "97", "98", "99" in that order, stopping at the first status with
  // invoices; true when one had.
  static bool VerificarNFEStatus(core::Date inicio, core::Date fim, const MostrarLista& mostrar = {});

  // The stored XML of the listed invoices of the session company written into
  // `pasta`: the cancellation answer when there is one, else the authorised
  // document; named by the access key when it has 44 digits, else
  // "NF <number> - Emissao DD-MM-YYYY.xml". The codes are read in blocks of
  // 1,500 (their sizes appended to `blocos` when given). True when a file was
  // written.
  static bool Exportarxml(const std::filesystem::path& pasta, const std::vector<std::int64_t>& codigos,
                          std::vector<std::size_t>* blocos = nullptr);

  // The invoice's bill (report 325) through the print form, the invoice's
  // code its condition and the session's company the second; what the print
  // form answers, false (nothing printed) when the company has no invoice
  // with that code.
  static bool Imprimir(std::int64_t cdsaida);

  // The commission of the open invoice: each item with `bocomissao` "S" gets
  // vlcomissao = R(vltotal × the invoice's prcomissao / 100), R the rounding
  // chosen by `boarredondar`; the invoice's vlcomissao is the sum over all
  // items. True.
  static bool RecalcularComissao(TSaida& saida, const std::string& boarredondar);
};

}  // namespace orvane::invoicing
