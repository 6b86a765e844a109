#pragma once
#include <cstdint>

namespace orvane::platform::db {
class Dataset;
}

namespace orvane::fiscal {

// What a tax-rule line must hold before it is saved, the situation codes a
// line of a company of ICMS regime 2 gets by default, and the copy of a whole
// rule. The tax-rule form calls the checks from the line's
// before-post and the copy from its "Copiar" action. A refused line raises a
// core::ValidationError naming the field to focus.
class TControllerRegrast {
 public:
  // Mandatory fields, in this order: "nusticms", "alicms", "borecuperaicms"
  // ("%s é um campo obrigatório." with the field's label).
  static void ConsistirICMS(platform::db::Dataset& ds);
  static void ConsistirIPI(platform::db::Dataset& ds);
  // Mandatory fields, then the rate against the code: a code of the session's
  // PIS (COFINS) list that asks for a rate needs one, any other code none.
  static void ConsistirPIS(platform::db::Dataset& ds);
  static void ConsistirCofins(platform::db::Dataset& ds);

  // For a company of ICMS regime 2 only: the empty IPI, PIS and COFINS codes
  // of the line get the defaults of an entry CFOP (1000-3999) or an exit one.
  static void ConfigurarSituacaoParaSimplesNacional(platform::db::Dataset& ds);
  // "nustipi" 49, "nustpis" and "nustcofins" 98, where empty.
  static void ConfigurarSTEntrada(platform::db::Dataset& ds);
  // "nustipi" 99, "nustpis" and "nustcofins" 49, where empty.
  static void ConfigurarSTSaida(platform::db::Dataset& ds);

  // Copies the rule of that code in the session company, its lines and their
  // ST rows under new generator codes; the copy is named after the source
  // followed by its new code. Everything is written in one transaction: a
  // failure leaves no part of the copy (the statement error is shown as every
  // failed statement is, then the work ends with core::Abort). 0 when the rule
  // does not exist.
  static std::int32_t Copiar(std::int32_t cdregrast);
};

}  // namespace orvane::fiscal
