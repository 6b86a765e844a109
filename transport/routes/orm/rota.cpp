/*
 * Maps the four route tables to their records and holds the rules for adding stops, pricing
 * deliveries and reading customer codes. The Meta functions describe the columns, and
 * registerRotaRecords hands them to the record registry. New stops are built in memory by the
 * list's Insert, which marks them with the Insert state; sql_insert later picks out the rows with
 * that mark and turns them into commands. LerClientes fills the list the same way and leaves the
 * storing to its caller.
 */
#include "transport/routes/orm/rota.h"

#include <optional>

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"

namespace orvane::transport {

using namespace persistence;
using core::Currency;

// The description is a function-local static, built by the lambda on the first call and shared
// afterwards, so the returned reference stays valid. A new persistent field needs its own line
// here, with the column name spelled as in the table.
const RecordMeta& TTpRota::Meta() {
  static const RecordMeta m = [] {
    using T = TTpRota;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&T::cdtprota, "cdtprota", Pk));
    c.push_back(col(&T::nmtprota, "nmtprota"));
    c.push_back(col(&T::boitemcliente, "boitemcliente"));
    c.push_back(col(&T::bouf, "bouf"));
    c.push_back(col(&T::bomunicipio, "bomunicipio"));
    c.push_back(col(&T::bobairro, "bobairro"));
    c.push_back(col(&T::boobservacao, "boobservacao"));
    c.push_back(col(&T::bovalor, "bovalor"));
    return RecordMeta("tprota", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<T>(); });
  }();
  return m;
}

// A stop may name a customer or a place, so cdrota carries a flag that cdcliente, cduf and
// cdmunicipio do not.
const RecordMeta& TItRota::Meta() {
  static const RecordMeta m = [] {
    using T = TItRota;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&T::cditrota, "cditrota", Pk));
    c.push_back(col(&T::cdrota, "cdrota", FK | AObrigatorio));
    c.push_back(col(&T::cdcliente, "cdcliente", FK));
    c.push_back(col(&T::cduf, "cduf", FK));
    c.push_back(col(&T::cdmunicipio, "cdmunicipio", FK));
    c.push_back(col(&T::nmbairro, "nmbairro"));
    c.push_back(col(&T::nusequencia, "nusequencia"));
    c.push_back(col(&T::dsobservacao, "dsobservacao"));
    return RecordMeta("itrota", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<T>(); });
  }();
  return m;
}

const RecordMeta& TItRotaValor::Meta() {
  static const RecordMeta m = [] {
    using T = TItRotaValor;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&T::cditrotavalor, "cditrotavalor", Pk));
    c.push_back(col(&T::cdrota, "cdrota", FK | AObrigatorio));
    c.push_back(col(&T::qtitem, "qtitem"));
    c.push_back(col(&T::vlunitario, "vlunitario"));
    return RecordMeta("itrotavalor", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<T>(); });
  }();
  return m;
}

// The members tprota, ItRota and ItRotaValor are not listed because they are not columns of the
// rota table; callers load them separately.
const RecordMeta& TRota::Meta() {
  static const RecordMeta m = [] {
    using T = TRota;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&T::cdrota, "cdrota", Pk));
    c.push_back(col(&T::cdrepresentante, "cdrepresentante", FK));
    c.push_back(col(&T::cduf, "cduf", FK));
    c.push_back(col(&T::cdmunicipio, "cdmunicipio", FK));
    c.push_back(col(&T::cdtprota, "cdtprota", FK));
    c.push_back(col(&T::nmrota, "nmrota"));
    c.push_back(col(&T::nmbairro, "nmbairro"));
    return RecordMeta("rota", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<T>(); });
  }();
  return m;
}

// The sequence is the list's count taken after New has added the row: with three stops loaded, the
// new one gets 4. Calling Count before New would repeat the last number.
TItRota* TitrotaList::Insert(std::int32_t cdrota) {
  TItRota* r = New();
  r->state = platform::db::Dataset::State::Insert;
  r->cdrota = cdrota;
  r->cditrota = TGerar::GerarCodigo("itrota");
  r->nusequencia = Count();
  return r;
}

// The server time is read once, so the stops of one batch share the same timestamp. Rows loaded
// from the database are not in Insert state and are passed over.
void TitrotaList::sql_insert(TCmdSQLList& sql) {
  const core::DateTime agora = session().serverTimestamp();
  for (auto& r : items)
    if (r->state == platform::db::Dataset::State::Insert) sql.Adicionar(ComandoInsercao(*r, agora));
}

// Also sees stops added in memory and not yet stored, which is how a code repeated inside one file
// is caught.
bool TitrotaList::ExisteCliente(std::int64_t cdcliente) const {
  for (const auto& r : items)
    if (r->cdcliente == cdcliente) return true;
  return false;
}

TItRotaValor* TitrotavalorList::Insert(std::int32_t cdrota) {
  TItRotaValor* r = New();
  r->state = platform::db::Dataset::State::Insert;
  r->cdrota = cdrota;
  r->cditrotavalor = TGerar::GerarCodigo("itrotavalor");
  return r;
}

// Reads the stored rows on every call and ignores ItRotaValor, so values typed but not saved have
// no effect on the result.
Currency TRota::get_vlfretepeso(double quantidade) const {
  TitrotavalorList l;
  l.LerSql("select * from itrotavalor where cdempresa=:e and cdrota=:r order by qtitem",
           {{"e", session().cdempresa()}, {"r", cdrota}});
  if (l.empty()) return {};
  // Relies on the ascending order of the query. With rows 10 at 5.00 and 20 at 4.00, a quantity of
  // 10 gives 5.00 and 15 gives 4.00; 30 passes both rows and takes the last one, 4.00.
  for (const auto& v : l)
    if (v->qtitem >= quantidade) return v->vlunitario;
  return l[static_cast<std::size_t>(l.Count() - 1)].vlunitario;
}

ImportacaoRota TRota::LerClientes(const std::vector<std::string>& linhas, core::Progress* progresso) {
  // Every line is read as a code first: a line that is no number refuses the
  // whole file, naming the line, before any stop is added.
  std::vector<std::optional<std::int64_t>> codigos;
  codigos.reserve(linhas.size());
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    const std::string texto = core::trimBlanks(linhas[i]);
    if (texto.empty()) {
      // An empty optional marks a blank line and keeps codigos aligned with linhas, since the
      // second loop reads both with the same index.
      codigos.emplace_back();
      continue;
    }
    try {
      codigos.emplace_back(core::parseInt64(texto));
    } catch (const std::exception&) {
      throw core::ValidationError("linha " + std::to_string(i) + ": '" + core::shownValue(texto) +
                                  "' não é um valor inteiro válido.");
    }
  }
  // Second pass, with the codes known to be numbers. On a route without stops, the lines "10", "",
  // "10" and "99", where customer 99 does not exist, give one added stop and three errors: blank,
  // repeated and unknown.
  ImportacaoRota r;
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    if (progresso) progresso->step(0, core::trimBlanks(linhas[i]));
    if (!codigos[i]) {
      r.erros.push_back("linha " + std::to_string(i) + " vazia.");
      continue;
    }
    const std::int64_t codigo = *codigos[i];
    // Checked before the query, so a customer already on the route costs no database access.
    if (ItRota.ExisteCliente(codigo)) {
      r.erros.push_back("Código do Cliente: " + std::to_string(codigo) + " repetido.");
      continue;
    }
    if (TGetSQL::getInt("select count(*) from cliente where cdempresa=:e and cdcliente=:c",
                        {{"e", session().cdempresa()}, {"c", codigo}}) == 0) {
      r.erros.push_back("Código do cliente: " + core::shownValue(core::trimBlanks(linhas[i])) + " inexistente.");
      continue;
    }
    ItRota.Insert(cdrota)->cdcliente = codigo;
    ++r.adicionados;
  }
  return r;
}

void registerRotaRecords() {
  registerRecord(TTpRota::Meta());
  registerRecord(TItRota::Meta());
  registerRecord(TItRotaValor::Meta());
  registerRecord(TRota::Meta());
}

}  // namespace orvane::transport
