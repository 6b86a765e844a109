/*
 * Ties the collection tables to their record classes and loads a collection with its rows. Each
 * Meta() describes one table: its columns bound to members, the parent's description and a factory
 * for empty rows. The loaders run a select through those descriptions, with the company taken from
 * the session except for the two reason tables. TCobranca::Ler is the main entry, filling the
 * header and then its four lists. The searches by code look only at rows already in memory, so a
 * list has to be loaded first.
 */
#include "finance/titles/collection/orm/cobranca.h"

#include "core/errors.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"

namespace orvane::finance {

using namespace persistence;

// The description is built on the first call and the same object is returned from then on. As a
// local static it also gets the parent's description on demand, whatever order the program's
// source files are initialised in. The other Meta() functions here follow the same pattern.
const RecordMeta& TItCobranca::Meta() {
  static const RecordMeta meta = [] {
    // Columns are held by unique_ptr, which cannot be copied out of a braced list, so they are
    // pushed one by one and the vector is moved into the description.
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TItCobranca::cditcobranca, "cditcobranca", Pk));
    c.push_back(col(&TItCobranca::cdcobranca, "cdcobranca", FK));
    c.push_back(col(&TItCobranca::cdduplicata, "cdduplicata", FK));
    c.push_back(col(&TItCobranca::nuduplicata, "nuduplicata"));
    c.push_back(col(&TItCobranca::bocancelamento, "bocancelamento"));
    return RecordMeta("itcobranca", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TItCobranca>(); });
  }();
  return meta;
}

const RecordMeta& TItCobrancaExclusao::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TItCobrancaExclusao::cditcobrancaexclusao, "cditcobrancaexclusao", Pk));
    c.push_back(col(&TItCobrancaExclusao::cdcobranca, "cdcobranca", FK));
    c.push_back(col(&TItCobrancaExclusao::cdcliente, "cdcliente", FK));
    c.push_back(col(&TItCobrancaExclusao::cdtpitcobrancaexclusao, "cdtpitcobrancaexclusao", FK));
    c.push_back(col(&TItCobrancaExclusao::dsjustificativa, "dsjustificativa"));
    return RecordMeta("itcobrancaexclusao", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TItCobrancaExclusao>(); });
  }();
  return meta;
}

const RecordMeta& TItCobrancaIdentificacao::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TItCobrancaIdentificacao::cditcobrancaidentificacao, "cditcobrancaidentificacao", Pk));
    c.push_back(col(&TItCobrancaIdentificacao::cdtpitcobrancaidentificacao, "cdtpitcobrancaidentificacao", FK));
    c.push_back(col(&TItCobrancaIdentificacao::cdcobranca, "cdcobranca", FK));
    c.push_back(col(&TItCobrancaIdentificacao::cdcliente, "cdcliente", FK));
    // A text, unlike the numeric cdcliente beside it, and the one column of this table with
    // neither Pk nor FK.
    c.push_back(col(&TItCobrancaIdentificacao::cdclienteantigo, "cdclienteantigo"));
    return RecordMeta("itcobrancaidentificacao", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TItCobrancaIdentificacao>(); });
  }();
  return meta;
}

const RecordMeta& TItCobrancaAdesao::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TItCobrancaAdesao::cditcobrancaadesao, "cditcobrancaadesao", Pk));
    c.push_back(col(&TItCobrancaAdesao::cdcobranca, "cdcobranca", FK));
    c.push_back(col(&TItCobrancaAdesao::cdcliente, "cdcliente", FK));
    return RecordMeta("itcobrancaadesao", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TItCobrancaAdesao>(); });
  }();
  return meta;
}

// The four row lists of the class are left out here, so this description covers the header row
// alone.
const RecordMeta& TCobranca::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TCobranca::cdcobranca, "cdcobranca", Pk));
    // Flags combine with a bitwise or; this column is a foreign key and also carries AObrigatorio.
    c.push_back(col(&TCobranca::cdsetboleto, "cdsetboleto", FK | AObrigatorio));
    c.push_back(col(&TCobranca::cdtpremessa, "cdtpremessa", FK));
    c.push_back(col(&TCobranca::nuremessa, "nuremessa"));
    c.push_back(col(&TCobranca::dtemissao, "dtemissao"));
    return RecordMeta("cobranca", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TCobranca>(); });
  }();
  return meta;
}

// The parent is TPersistentObject and not TRegistroOrvane because the table has no company;
// LerTudo accordingly reads it without a company filter.
const RecordMeta& TTpItCobrancaExclusao::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TTpItCobrancaExclusao::cdtpitcobrancaexclusao, "cdtpitcobrancaexclusao", Pk));
    c.push_back(col(&TTpItCobrancaExclusao::nmtpitcobrancaexclusao, "nmtpitcobrancaexclusao"));
    return RecordMeta("tpitcobrancaexclusao", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<TTpItCobrancaExclusao>(); });
  }();
  return meta;
}

const RecordMeta& TTpItCobrancaIdentificacao::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TTpItCobrancaIdentificacao::cdtpitcobrancaidentificacao, "cdtpitcobrancaidentificacao", Pk));
    c.push_back(col(&TTpItCobrancaIdentificacao::nmtpitcobrancaidentificacao, "nmtpitcobrancaidentificacao"));
    return RecordMeta("tpitcobrancaidentificacao", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<TTpItCobrancaIdentificacao>(); });
  }();
  return meta;
}

const RecordMeta& TClienteDebitoAutomatico::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TClienteDebitoAutomatico::cdclientedebitoautomatico, "cdclientedebitoautomatico", Pk));
    c.push_back(col(&TClienteDebitoAutomatico::cdcliente, "cdcliente", FK));
    c.push_back(col(&TClienteDebitoAutomatico::cdbanco, "cdbanco", FK));
    c.push_back(col(&TClienteDebitoAutomatico::nuagencia, "nuagencia"));
    c.push_back(col(&TClienteDebitoAutomatico::nuconta, "nuconta"));
    return RecordMeta("clientedebitoautomatico", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TClienteDebitoAutomatico>(); });
  }();
  return meta;
}

// The blob dsarquivo is not among these columns, so a row handled through this description does
// not bring the file's text with it.
const RecordMeta& TCobrancaArquivo::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TCobrancaArquivo::cdcobrancaarquivo, "cdcobrancaarquivo", Pk));
    c.push_back(col(&TCobrancaArquivo::cdcobranca, "cdcobranca", FK));
    c.push_back(col(&TCobrancaArquivo::nuremessa, "nuremessa"));
    c.push_back(col(&TCobrancaArquivo::filename, "filename"));
    return RecordMeta("cobrancaarquivo", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TCobrancaArquivo>(); });
  }();
  return meta;
}

bool TitcobrancaList::Ler(const std::string& afield, std::int64_t acodigo) {
  // A column name cannot be a bound parameter and is joined into the SQL text, so it must pass
  // this check before the statement is built. The code itself is bound as :c. For example,
  // "cdcobranca" with 15 selects the rows of collection 15.
  if (!core::isSqlIdentifier(afield)) throw core::ValidationError("Campo inválido: " + afield);
  return LerSql("select * from itcobranca where cdempresa=:e and " + afield + "=:c order by cditcobranca",
                {{"e", session().cdempresa()}, {"c", acodigo}});
}

// Scans the rows in memory without a query, so an empty or not yet loaded list answers false.
bool TitcobrancaList::ExisteDuplicata(std::int32_t acdduplicata) const {
  for (const auto& i : items)
    if (i->cdduplicata == acdduplicata) return true;
  return false;
}

bool TCobranca::Ler(std::int32_t acdcobranca) {
  // The company is set before the select because the query binds this member.
  cdempresa = session().cdempresa();
  cdcobranca = acdcobranca;
  // The result is kept aside because the lists are still to be read. It speaks for the header
  // alone: a collection without rows gives true, and the lists are queried even when the header is
  // not found.
  const bool achou = carregarRegistro(*this, "select * from cobranca where cdempresa=:e and cdcobranca=:c",
                                      {{"e", cdempresa}, {"c", acdcobranca}});
  // This list can be read by different columns and so needs the column's name; the other three
  // always filter by cdcobranca and take just the code.
  itcobranca.Ler("cdcobranca", acdcobranca);
  itcobrancaexclusao.Ler(acdcobranca);
  itcobrancaadesao.Ler(acdcobranca);
  itcobrancaIdentificacao.Ler(acdcobranca);
  return achou;
}

bool TTpItCobrancaExclusaoList::LerTudo() {
  return LerSql("select * from tpitcobrancaexclusao order by cdtpitcobrancaexclusao");
}
// Returns a copy of the name, which stays valid after the list is reloaded. Before LerTudo has
// run, every code gives an empty name.
std::string TTpItCobrancaExclusaoList::nome(std::int32_t codigo) const {
  for (const auto& r : items)
    if (r->cdtpitcobrancaexclusao == codigo) return r->nmtpitcobrancaexclusao;
  return {};
}
bool TtpitcobrancaidentificacaoList::LerTudo() {
  return LerSql("select * from tpitcobrancaidentificacao order by cdtpitcobrancaidentificacao");
}
// Works as the exclusion list's nome does: a linear search, with an empty text for an unknown
// code.
std::string TtpitcobrancaidentificacaoList::nome(std::int32_t codigo) const {
  for (const auto& r : items)
    if (r->cdtpitcobrancaidentificacao == codigo) return r->nmtpitcobrancaidentificacao;
  return {};
}

// The whole object is reset first, so that a reused one does not keep the previous customer's
// bank, branch and account when the new customer has none. Unsaved values are lost as well.
bool TClienteDebitoAutomatico::LerDoCliente(std::int64_t acdcliente) {
  *this = TClienteDebitoAutomatico();
  // The order makes the choice repeatable: a customer with accounts 12 and 30 gets 12 each time.
  return carregarRegistro(*this,
                          "select first 1 * from clientedebitoautomatico where cdempresa=:e and cdcliente=:c "
                          "order by cdclientedebitoautomatico",
                          {{"e", session().cdempresa()}, {"c", acdcliente}});
}

}  // namespace orvane::finance
