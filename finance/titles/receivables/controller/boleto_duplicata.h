#pragma once
#include <cstdint>
#include <string>

namespace orvane::finance {

class TduplicataList;

// The slips of the titles of a receivable list: one slip per title, a carnet
// (one booklet whose pages are the instalments 1 of n to n of n) and their
// PDF files. Only open titles become slips; the setting comes from the
// caller, the title or the person.
class TBoletoDuplicatas {
 public:
  // The setting `acdsetboleto` (0: the only active one, or the person's
  // choice) and the template column `atipo`; false when no setting was chosen.
  static bool ImprimirBoletoZazi(TduplicataList& lista, std::int32_t acdsetboleto, const std::string& atipo);
  static bool ImprimirBoleto(TduplicataList& lista, std::int32_t cdsetboleto, const std::string& tipo);
  // The carnet with the first title's setting (0: chosen).
  static bool ImprimirCarneZazi(TduplicataList& lista);
  static bool Imprimir_carne(TduplicataList& lista, std::int32_t cdsetboleto);
  // The carnet's PDF; its full name.
  static std::string GerarPDFCarne(TduplicataList& lista, std::int32_t cdsetboleto);
  // As ImprimirCarneZazi, the PDF's name; stops silently when no setting is chosen.
  static std::string GerarListaPDFCarne(TduplicataList& lista);
  // The slip PDF of the listed title `acdduplicata` (empty when not listed).
  static std::string GerarPDFBoleto(TduplicataList& lista, std::int32_t acdduplicata, std::int32_t acdsetboleto,
                                    const std::string& alayout);
  // One slip PDF per title, the names joined by "\r".
  static std::string GerarListaPDFBoleto(TduplicataList& lista, std::int32_t acdsetboleto, const std::string& alayout);
};

// "Não há impressão de boleto configurada...": the slip setting names no print template.
extern const char* const kSemImpressaoBoleto;

}  // namespace orvane::finance
