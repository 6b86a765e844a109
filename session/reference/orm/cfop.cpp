/*
 * Maps the CFOP and CFOPSTIPI records to their columns and answers questions about a fiscal code
 * from rows held in memory. Lookups in the CFOP list search by code; the const ones stop there and
 * give an empty, false or -1 answer for a code not loaded, while the non-const ones first add the
 * entry from the table. A const answer can therefore change after another caller has asked for the
 * name, description or direction of the same code. The framework-code list works apart from this,
 * keyed by CFOP and IPI situation, and queries the database for a pair it cannot answer.
 */
#include "session/reference/orm/cfop.h"

namespace orvane::masterdata {

using namespace persistence;

// The lambda runs as the initialiser of a function-local static, so the column list is built on
// the first call and later calls get the same object. A new persistent field needs both a member
// in TCFOP and a line here that ties it to its column name.
const RecordMeta& TCFOP::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    // The only key column, which is why AdicionarSeNaoExistir can select a row with a single
    // value.
    c.push_back(col(&TCFOP::cdcfop, "cdcfop", Pk));
    c.push_back(col(&TCFOP::nusticms, "nusticms", FK));
    c.push_back(col(&TCFOP::nustipi, "nustipi", FK));
    c.push_back(col(&TCFOP::nustpis, "nustpis", FK));
    c.push_back(col(&TCFOP::nustcofins, "nustcofins", FK));
    c.push_back(col(&TCFOP::nudocfiscalicms, "nudocfiscalicms", FK));
    c.push_back(col(&TCFOP::cdcfopdevolucao, "cdcfopdevolucao", FK));
    c.push_back(col(&TCFOP::cdbccalculocredito, "cdbccalculocredito", FK));
    c.push_back(col(&TCFOP::nusticmssimples, "nusticmssimples", FK));
    c.push_back(col(&TCFOP::nustcofinssimples, "nustcofinssimples", FK));
    c.push_back(col(&TCFOP::nustipisimples, "nustipisimples", FK));
    c.push_back(col(&TCFOP::nustpissimples, "nustpissimples", FK));
    c.push_back(col(&TCFOP::cdtpitem, "cdtpitem", FK));
    c.push_back(col(&TCFOP::nmcfop, "nmcfop"));
    c.push_back(col(&TCFOP::bogerafinanceiro, "bogerafinanceiro"));
    c.push_back(col(&TCFOP::bodiferencialaliquota, "bodiferencialaliquota"));
    c.push_back(col(&TCFOP::dscfop, "dscfop"));
    c.push_back(col(&TCFOP::bolivroproducao, "bolivroproducao"));
    c.push_back(col(&TCFOP::bocte, "bocte"));
    c.push_back(col(&TCFOP::dsmensagem, "dsmensagem"));
    c.push_back(col(&TCFOP::botributadaciapi, "botributadaciapi"));
    c.push_back(col(&TCFOP::bosaidaciapi, "bosaidaciapi"));
    c.push_back(col(&TCFOP::boestoqueterceiro, "boestoqueterceiro"));
    c.push_back(col(&TCFOP::boicmssubtrib, "boicmssubtrib"));
    c.push_back(col(&TCFOP::boativar, "boativar"));
    c.push_back(col(&TCFOP::boexibirtributos, "boexibirtributos"));
    c.push_back(col(&TCFOP::bocalcularibpt, "bocalcularibpt"));
    c.push_back(col(&TCFOP::bodevolucao, "bodevolucao"));
    c.push_back(col(&TCFOP::boaceitaicmssubtrib, "boaceitaicmssubtrib"));
    c.push_back(col(&TCFOP::bopedido, "bopedido"));
    c.push_back(col(&TCFOP::boufdiferente, "boufdiferente"));
    c.push_back(col(&TCFOP::bocompra, "bocompra"));
    c.push_back(col(&TCFOP::bodifal, "bodifal"));
    c.push_back(col(&TCFOP::cdnfefinalidade, "cdnfefinalidade"));
    c.push_back(col(&TCFOP::alicms, "alicms"));
    c.push_back(col(&TCFOP::boicmsdestino, "boicmsdestino"));
    c.push_back(col(&TCFOP::boicmstomadorfora, "boicmstomadorfora"));
    c.push_back(col(&TCFOP::boicmstomadordentro, "boicmstomadordentro"));
    c.push_back(col(&TCFOP::alicmsncontribuinte, "alicmsncontribuinte"));
    c.push_back(col(&TCFOP::boicmsoutra, "boicmsoutra"));
    c.push_back(col(&TCFOP::boestoque, "boestoque"));
    c.push_back(col(&TCFOP::boretorno, "boretorno"));
    c.push_back(col(&TCFOP::boicmsvltotal, "boicmsvltotal"));
    c.push_back(col(&TCFOP::bocustomedio, "bocustomedio"));
    c.push_back(col(&TCFOP::boicmsaproveitamento, "boicmsaproveitamento"));
    // The vector owns its columns through unique_ptr and cannot be copied, so it is moved in. The
    // last argument creates a blank TCFOP owned by whoever receives the pointer.
    return RecordMeta("cfop", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<TCFOP>(); });
  }();
  return meta;
}

const RecordMeta& TCFOPSTIPI::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    // Two key columns: the pair identifies a row, so one CFOP can have a different framework code
    // for each IPI situation.
    c.push_back(col(&TCFOPSTIPI::cdcfop, "cdcfop", Pk));
    c.push_back(col(&TCFOPSTIPI::nustipi, "nustipi", Pk));
    c.push_back(col(&TCFOPSTIPI::cdenquadramento, "cdenquadramento", AObrigatorio));
    return RecordMeta("cfopstipi", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<TCFOPSTIPI>(); });
  }();
  return meta;
}

// Decides by range alone, without a table: 1102 gives "E", 5102 gives "S", and 4000 falls in the
// gap between the ranges and gives an empty string.
std::string TCFOP::tpentsai(std::int32_t codigo) {
  if (codigo >= 1000 && codigo <= 3999) return "E";
  if (codigo >= 5000 && codigo <= 7999) return "S";
  return {};
}

// ---------------------------------------------------------------- TcfopList

int TcfopList::indice(std::int32_t codigo) const {
  // Linear search that returns the first match.
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdcfop == codigo) return static_cast<int>(i);
  return -1;
}

// The pointer stays owned by the list. Appending entries does not invalidate it, because items
// stores pointers and the records themselves do not move.
const TCFOP* TcfopList::find(std::int32_t codigo) const {
  int i = indice(codigo);
  return i < 0 ? nullptr : items[i].get();
}

// Returns a valid index whether the code was present or not. A second call for the same code finds
// the entry made by the first and does not read the table again.
int TcfopList::AdicionarSeNaoExistir(std::int32_t codigo) {
  int i = indice(codigo);
  if (i >= 0) return i;
  // The entry stays even when the table has no such row: later lookups find it empty.
  auto r = std::make_unique<TCFOP>();
  r->Select(std::int64_t{codigo});
  // Set after Select so that the entry carries the requested code even when no row was read;
  // without it indice would miss the entry and the next call would append another.
  r->cdcfop = codigo;
  items.push_back(std::move(r));
  // The new entry was appended last, so this is its index.
  return Count() - 1;
}

// These three may append to the list, hence not const. The index they get back is valid, so no
// null check is needed.
std::string TcfopList::Nome(std::int32_t codigo) { return items[AdicionarSeNaoExistir(codigo)]->nmcfop; }
std::string TcfopList::Descricao(std::int32_t codigo) { return items[AdicionarSeNaoExistir(codigo)]->dscfop; }
// The direction depends on the code alone, so it is right even for an entry whose row the table
// lacks.
std::string TcfopList::tpentsai(std::int32_t codigo) { return items[AdicionarSeNaoExistir(codigo)]->tpentsai(); }

// An empty result means either that the code is not loaded or that its message is blank; the
// caller cannot tell which.
std::string TcfopList::dsmensagem(std::int32_t codigo) const {
  const TCFOP* r = find(codigo);
  return r ? r->dsmensagem : std::string();
}
std::string TcfopList::bogerafinanceiro(std::int32_t codigo) const {
  const TCFOP* r = find(codigo);
  return r ? r->bogerafinanceiro : std::string();
}
std::string TcfopList::nusticms(std::int32_t codigo) const {
  const TCFOP* r = find(codigo);
  return r ? r->nusticms : std::string();
}
std::string TcfopList::nusticmssimples(std::int32_t codigo) const {
  const TCFOP* r = find(codigo);
  return r ? r->nusticmssimples : std::string();
}
// Here absence is visible: -1 for a code not loaded, against 0, the field's default in a fresh
// record.
std::int32_t TcfopList::cdnfefinalidade(std::int32_t codigo) const {
  const TCFOP* r = find(codigo);
  return r ? r->cdnfefinalidade : -1;
}

// Shared by the switch accessors below, which pass the field as a pointer to member. Only an exact
// capital "S" counts as on; an empty value, "N" or a code not loaded reads as off.
bool TcfopList::flag(std::int32_t codigo, std::string TCFOP::*member) const {
  const TCFOP* r = find(codigo);
  return r && r->*member == "S";
}

bool TcfopList::boaceitaicmssubtrib(std::int32_t c) const { return flag(c, &TCFOP::boaceitaicmssubtrib); }
bool TcfopList::bocte(std::int32_t c) const { return flag(c, &TCFOP::bocte); }
bool TcfopList::bocustomedio(std::int32_t c) const { return flag(c, &TCFOP::bocustomedio); }
bool TcfopList::bodevolucao(std::int32_t c) const { return flag(c, &TCFOP::bodevolucao); }
bool TcfopList::bodifal(std::int32_t c) const { return flag(c, &TCFOP::bodifal); }
bool TcfopList::bopedido(std::int32_t c) const { return flag(c, &TCFOP::bopedido); }
bool TcfopList::boestoque(std::int32_t c) const { return flag(c, &TCFOP::boestoque); }
bool TcfopList::boicmsaproveitamento(std::int32_t c) const { return flag(c, &TCFOP::boicmsaproveitamento); }
bool TcfopList::boicmsoutra(std::int32_t c) const { return flag(c, &TCFOP::boicmsoutra); }
bool TcfopList::boicmssubtrib(std::int32_t c) const { return flag(c, &TCFOP::boicmssubtrib); }
// Code 0 answers false here and in boretorno even if an entry with code 0 was added to the list.
bool TcfopList::boicmsvltotal(std::int32_t c) const { return c != 0 && flag(c, &TCFOP::boicmsvltotal); }
bool TcfopList::boretorno(std::int32_t c) const { return c != 0 && flag(c, &TCFOP::boretorno); }
bool TcfopList::botributadaciapi(std::int32_t c) const { return flag(c, &TCFOP::botributadaciapi); }
bool TcfopList::boufdiferente(std::int32_t c) const { return flag(c, &TCFOP::boufdiferente); }
bool TcfopList::bocalcularibpt(std::int32_t c) const { return flag(c, &TCFOP::bocalcularibpt); }
bool TcfopList::bosaidaciapi(std::int32_t c) const { return flag(c, &TCFOP::bosaidaciapi); }
// Tests both switches on one found record, which saves a second search of the list.
bool TcfopList::boicmssubtrib_Ou_boaceitaicmssubtrib(std::int32_t c) const {
  const TCFOP* r = find(c);
  return r && (r->boicmssubtrib == "S" || r->boaceitaicmssubtrib == "S");
}

// ---------------------------------------------------------------- TcfopstipiList

std::string TcfopstipiList::cdenquadramento(std::int32_t acdcfop, const std::string& anustipi) {
  // The memory search comes first, so a pair already held with a code costs no query.
  for (const auto& r : items)
    if (r->cdcfop == acdcfop && r->nustipi == anustipi) {
      // A held pair with an empty code does not count as an answer: the search ends and the table
      // is read.
      if (!r->cdenquadramento.empty()) return r->cdenquadramento;
      break;
    }
  // A separate list receives the query result, so the rows already in items are not touched by the
  // read.
  TRecordList<TCFOPSTIPI> found;
  // The values are bound as named parameters, so anustipi needs no quoting.
  found.LerSql("SELECT * FROM CFOPSTIPI WHERE CDCFOP=:cdcfop AND NUSTIPI=:nustipi",
               {{"cdcfop", acdcfop}, {"nustipi", anustipi}});
  if (found.empty()) return {};
  // Ownership of the record passes to this list, leaving a null pointer in found; the code must
  // therefore be read from items.back() afterwards.
  items.push_back(std::move(found.items.front()));
  return items.back()->cdenquadramento;
}

}  // namespace orvane::masterdata
