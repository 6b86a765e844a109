#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/currency.h"
#include "persistence/lista/comandosql.h"
#include "persistence/orm/persistentobject.h"
#include "platform/db/connection.h"

namespace orvane::finance {

// An amount in reais computed in extended precision, as money: four
// decimals, a tie going to the even digit.
core::Currency moeda(long double reais);
// An amount in reais rounded to cents, a half cent going to the even cent.
core::Currency centavos(long double reais);
// A money value rounded to cents, a half cent going to the even cent.
core::Currency centavos(core::Currency valor);

// A PIS or COFINS amount of a title: base, rate in percent and amount. The
// receivable and payable forms compute their PIS and COFINS through these.
struct TValorContribuicao {
  core::Currency vlbase;
  double aliquota = 0;
  core::Currency valor;
  // amount = base x rate / 100, to the currency's fourth decimal.
  void Calcular();
};
struct TCofins : TValorContribuicao {
  void CalcularValorCofins() { Calcular(); }
};
struct TPis : TValorContribuicao {
  void CalcularValorPis() { Calcular(); }
};

// Fills a record from the first row of a query (bound parameters); false when
// there is none.
bool carregarRegistro(persistence::TPersistentObject& registro, const std::string& sql,
                      const platform::db::Params& params);
bool carregarRegistro(platform::db::Transaction& tr, persistence::TPersistentObject& registro,
                      const std::string& sql, const platform::db::Params& params);
// "Alterar > Plano de Contas" of the title searches: the account level
// `nuplconta` of each title's company chart on every title of `tabela`
// ("duplicata" or "autpagto") read by its code, written with the change
// stamps in one transaction; raises, writing nothing, when a title's company
// has no such level. The number of titles changed.
int alterarPlcontaTitulos(const std::string& tabela, const std::vector<std::int32_t>& codigos,
                          const std::string& nuplconta);
// The DELETE of a record by its key, as a statement of a statement list.
persistence::SqlCommand comandoExcluir(const persistence::TPersistentObject& registro);
// The INSERT and UPDATE of a record (already stamped) as statements of a list.
persistence::SqlCommand comandoIncluir(const persistence::TPersistentObject& registro);
persistence::SqlCommand comandoAlterar(const persistence::TPersistentObject& registro);

}  // namespace orvane::finance
