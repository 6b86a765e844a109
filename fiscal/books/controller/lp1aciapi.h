#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "fiscal/books/orm/itregapuracao.h"
#include "fiscal/books/orm/lp1aciapi.h"

namespace orvane::fiscal {

// The CIAP instalment arithmetic: one 48th of a row's ICMS a month, the first
// prorated by the days from the document to the end of its month when the book
// is of that month. The book's coefficient is applied to the month's sum, never
// to an instalment. A row of a purchase or an invoice never credits more than
// its balance, and its 48th instalment credits what is left of it.
class TControllerLp1aCiapi {
 public:
  // `dtdocumento`: the entry (or exit) date of the row's purchase (or invoice); empty for a typed row.
  static core::Currency calcularvlajuste(const TLp1aCiapi& row, core::Date dtfinal, double coeficiente,
                                         core::Date dtdocumento);
  // The same, reading the document date of the row's item.
  static core::Currency calcularvlajuste(const TLp1aCiapi& row, core::Date dtfinal, double coeficiente);
  static core::Date DataDocumento(const TLp1aCiapi& row);
  // Every row's instalment again, then Atualizar.
  static void RecalcularVlAjuste(TLp1aCiapiList& lista, core::Date dtfinal, double coeficiente);
};

// The CIAP credit of an ICMS assessment line, posted as an E111 adjustment of
// the company's CIAP adjustment code.
class TModelItRegApuracao {
 public:
  static constexpr const char* kNomeCiapi = "ATIVO IMOBILIZADO - CIAPI";
  // Appends the adjustment of the value to the line's list (not stored); nothing for 0.
  static void AdicionarCreditoCiapi(TItRegApuracao& linha, core::Currency valor, const std::string& nutpe111ajusteciapi);
  // Makes the stored CIAP credit of the line equal the value: rewrites the
  // adjustment, adds it, or deletes it for 0, and stores the line recomputed.
  static void AtualizarCreditoCiapi(TItRegApuracao& linha, core::Currency valor, const std::string& nutpe111ajusteciapi);
};

class TModelTpE111Ajuste {
 public:
  // The adjustment type of that code, created as a CIAP credit type when missing.
  static std::int32_t AdicionarCiapi(const std::string& nutpe111ajuste);
};

}  // namespace orvane::fiscal
