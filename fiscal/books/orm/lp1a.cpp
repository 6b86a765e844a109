/*
 * Maps the fiscal book to table lp1a and loads a stored book with part of its detail rows. The
 * header row is read first, because the detail lists are then selected by its key.
 */
#include "fiscal/books/orm/lp1a.h"

#include "persistence/sessioncontext.h"

namespace orvane::fiscal {

using namespace persistence;

// The detail lists and the item counter fcontadoritlp1a are not listed, so they are no part of
// this row.
const RecordMeta& TLp1a::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TLp1a::cdlp1a, "cdlp1a", Pk));
    c.push_back(col(&TLp1a::cdindicadorsituacaoespecial, "cdindicadorsituacaoespecial", FK));
    c.push_back(col(&TLp1a::cdtplayoutk010, "cdtplayoutk010", FK));
    c.push_back(col(&TLp1a::cdtph005, "cdtph005", FK));
    c.push_back(col(&TLp1a::cdtpescrituracao, "cdtpescrituracao", AObrigatorio));
    c.push_back(col(&TLp1a::cdfinalidadesped, "cdfinalidadesped", AObrigatorio));
    c.push_back(col(&TLp1a::dtinicio, "dtinicio"));
    c.push_back(col(&TLp1a::dtfinal, "dtfinal"));
    c.push_back(col(&TLp1a::nufuncionarios, "nufuncionarios"));
    c.push_back(col(&TLp1a::vlfolhapagamento, "vlfolhapagamento"));
    c.push_back(col(&TLp1a::vlcofins, "vlcofins"));
    c.push_back(col(&TLp1a::qtenergia, "qtenergia"));
    c.push_back(col(&TLp1a::vltributadaciapi, "vltributadaciapi"));
    c.push_back(col(&TLp1a::vlsaidaciapi, "vlsaidaciapi"));
    c.push_back(col(&TLp1a::prcoeficienteciapi, "prcoeficienteciapi"));
    c.push_back(col(&TLp1a::nureciboanterior, "nureciboanterior"));
    c.push_back(col(&TLp1a::cdfinalidadesintegra, "cdfinalidadesintegra", FK));
    return RecordMeta("lp1a", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TLp1a>(); });
  }();
  return meta;
}

// A missing book returns false before the lists are touched. True means the header was found, even
// if all three lists are empty. TemRegistro1400 and TemRegistro1601 look only at the lists in
// memory, so they reflect stored rows only after this load. Lists such as k200 and itregapuracao
// are not read here.
bool TLp1a::Lerdados(std::int32_t acdlp1a) {
  if (!Select(session().cdempresa(), acdlp1a)) return false;
  lp1aciapi.LerMestre("cdlp1a", cdlp1a);
  r1601.LerMestre("cdlp1a", cdlp1a);
  sped1400.LerMestre("cdlp1a", cdlp1a);
  return true;
}

}  // namespace orvane::fiscal
