/*
 * Describes the renegotiation, entry and instalment records to the persistence layer and totals
 * amounts over lists of the latter two. A record's Meta() builds its column list on the first call
 * and hands out that same object afterwards, chained to the metadata of TRegistroOrvane. The list
 * totals are added up from the rows in memory whenever they are asked for, so they follow changes
 * to items with nothing to refresh.
 */
#include "finance/titles/renegotiations/orm/negociacao.h"

namespace orvane::finance {

using namespace persistence;

const RecordMeta& TNegociacaoEntrada::Meta() {
  // A function-local static is initialised once, even with several threads, and lives until the
  // program ends, so callers may keep the reference.
  static const RecordMeta meta = [] {
    using R = TNegociacaoEntrada;
    // Columns are pushed one by one because unique_ptr cannot be copied out of a braced
    // initializer list.
    std::vector<std::unique_ptr<Column>> c;
    // Member and column name are paired by hand: two members of one type swapped here would still
    // compile.
    c.push_back(col(&R::cdnegociacaoentrada, "cdnegociacaoentrada", Pk));
    c.push_back(col(&R::cdduplicata, "cdduplicata", FK));
    c.push_back(col(&R::cdnegociacao, "cdnegociacao", FK));
    c.push_back(col(&R::vlduplicata, "vlduplicata"));
    c.push_back(col(&R::vljuros, "vljuros"));
    c.push_back(col(&R::nuduplicata, "nuduplicata"));
    c.push_back(col(&R::vltotal, "vltotal"));
    c.push_back(col(&R::vlcomissao, "vlcomissao"));
    // The vector has to be moved, since its unique_ptr elements cannot be copied. The lambda
    // creates an empty record of this concrete type.
    return RecordMeta("negociacaoentrada", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<R>(); });
  }();
  return meta;
}

const RecordMeta& TNegociacaoSaida::Meta() {
  static const RecordMeta meta = [] {
    using R = TNegociacaoSaida;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdnegociacaosaida, "cdnegociacaosaida", Pk));
    c.push_back(col(&R::cdduplicata, "cdduplicata", FK));
    c.push_back(col(&R::cdnegociacao, "cdnegociacao", FK));
    c.push_back(col(&R::cdtpcobranca, "cdtpcobranca", FK));
    c.push_back(col(&R::cdtpag, "cdtpag", FK));
    c.push_back(col(&R::cdrepresentante, "cdrepresentante", FK));
    c.push_back(col(&R::cdplconta, "cdplconta", FK));
    c.push_back(col(&R::cdcntcusto, "cdcntcusto", FK));
    c.push_back(col(&R::vlduplicata, "vlduplicata"));
    c.push_back(col(&R::dtvencimento, "dtvencimento"));
    c.push_back(col(&R::prmoradiaria, "prmoradiaria"));
    c.push_back(col(&R::vlcomissao, "vlcomissao"));
    c.push_back(col(&R::nuduplicata, "nuduplicata"));
    c.push_back(col(&R::nuplconta, "nuplconta"));
    c.push_back(col(&R::nucntcusto, "nucntcusto"));
    c.push_back(col(&R::dshistorico, "dshistorico"));
    return RecordMeta("negociacaosaida", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<R>(); });
  }();
  return meta;
}

// Covers the header row alone: the lists negociacaoentrada and negociacaoSaida have no column
// here.
const RecordMeta& TNegociacao::Meta() {
  static const RecordMeta meta = [] {
    using R = TNegociacao;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdnegociacao, "cdnegociacao", Pk));
    c.push_back(col(&R::cdcliente, "cdcliente", FK));
    c.push_back(col(&R::cdstnegociacao, "cdstnegociacao", FK));
    c.push_back(col(&R::cdrepresentante, "cdrepresentante", FK));
    c.push_back(col(&R::cdcntcusto, "cdcntcusto", FK));
    c.push_back(col(&R::cdplconta, "cdplconta", FK));
    c.push_back(col(&R::cdtpcobranca, "cdtpcobranca", FK));
    c.push_back(col(&R::cdtpag, "cdtpag", FK));
    c.push_back(col(&R::dtemissao, "dtemissao"));
    c.push_back(col(&R::vlentrada, "vlentrada"));
    c.push_back(col(&R::vlsaida, "vlsaida"));
    c.push_back(col(&R::vldesconto, "vldesconto"));
    c.push_back(col(&R::vljuros, "vljuros"));
    c.push_back(col(&R::vlacrescimo, "vlacrescimo"));
    c.push_back(col(&R::vlcomissao, "vlcomissao"));
    c.push_back(col(&R::vltotal, "vltotal"));
    c.push_back(col(&R::dsobservacao, "dsobservacao"));
    c.push_back(col(&R::nucntcusto, "nucntcusto"));
    c.push_back(col(&R::nuplconta, "nuplconta"));
    c.push_back(col(&R::nuparcela, "nuparcela"));
    c.push_back(col(&R::nudiavencimento, "nudiavencimento"));
    c.push_back(col(&R::dshistorico, "dshistorico"));
    return RecordMeta("negociacao", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<R>(); });
  }();
  return meta;
}

// Rows of 100.00 and 50.00 give 150.00; an empty list gives a default Currency. Entries are
// dereferenced unchecked, so items must hold no null pointer.
core::Currency TnegociacaoentradaList::vltotal() const {
  core::Currency s;
  for (const auto& r : items) s += r->vltotal;
  return s;
}

core::Currency TnegociacaoentradaList::vlcomissao() const {
  core::Currency s;
  for (const auto& r : items) s += r->vlcomissao;
  return s;
}

// Adds the instalment amounts only; late-payment rate and commission play no part.
core::Currency TnegociacaosaidaList::Vlduplicata() const {
  core::Currency s;
  for (const auto& r : items) s += r->vlduplicata;
  return s;
}

}  // namespace orvane::finance
