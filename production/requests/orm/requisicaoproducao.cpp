/*
 * Describes how the four request records map to their tables: the request, its items, the request
 * types and the request statuses. Each Meta builds its column list once, on first use, and hands
 * out the same object from then on; registerRequestRecords passes all four to the record registry.
 * The first three extend the metadata of TRegistroOrvane, while the status extends the plainer
 * TPersistentObject. A field added to one of the classes also needs its column here, or the
 * mapping does not know it.
 */
#include "production/requests/orm/requisicaoproducao.h"

#include <memory>
#include <vector>

namespace orvane::production {

using namespace persistence;

namespace {
template <class R>
RecordMeta metaRequisicao(const char* tabela, std::vector<std::unique_ptr<Column>> c) {
  // The parent's metadata is linked in, so the columns common to these records are not repeated in
  // each list. The lambda is the factory that makes an empty record of the right class when only
  // the metadata is at hand.
  return RecordMeta(tabela, std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<R>(); });
}
}  // namespace

const RecordMeta& TRequisicaoProducao::Meta() {
  // A function-local static is built once, even if several threads arrive together, and keeps its
  // address, so references and pointers to it stay good while the program runs.
  static const RecordMeta m = [] {
    using R = TRequisicaoProducao;
    std::vector<std::unique_ptr<Column>> c;
    // Each entry ties a member to a column by name. The name is plain text that the compiler
    // cannot check against the table, so renaming a column means changing it here as well.
    c.push_back(col(&R::cdrequisicaoproducao, "cdrequisicaoproducao", Pk));
    c.push_back(col(&R::cdfuncionario, "cdfuncionario", FK));
    c.push_back(col(&R::cdstrequisicaoproducao, "cdstrequisicaoproducao", FK));
    c.push_back(col(&R::cdtprequisicaoproducao, "cdtprequisicaoproducao", FK));
    c.push_back(col(&R::cdfuncionariosolicitante, "cdfuncionariosolicitante", FK));
    c.push_back(col(&R::dsobservacao, "dsobservacao"));
    c.push_back(col(&R::dtemissao, "dtemissao"));
    c.push_back(col(&R::dtprventrega, "dtprventrega"));
    c.push_back(col(&R::qtitem, "qtitem"));
    c.push_back(col(&R::qtproducao, "qtproducao"));
    c.push_back(col(&R::dsjustificativa, "dsjustificativa"));
    return metaRequisicao<R>("requisicaoproducao", std::move(c));
  }();
  return m;
}

const RecordMeta& TItRequisicaoProducao::Meta() {
  static const RecordMeta m = [] {
    using R = TItRequisicaoProducao;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cditrequisicaoproducao, "cditrequisicaoproducao", Pk));
    c.push_back(col(&R::cdrequisicaoproducao, "cdrequisicaoproducao", FK));
    c.push_back(col(&R::cdproduto, "cdproduto", FK));
    // The link to the quotation item. It is a value above 0 here that makes the form treat the
    // item as the quotation's and refuse to delete it.
    c.push_back(col(&R::cditorcamento, "cditorcamento", FK));
    c.push_back(col(&R::cddigitado, "cddigitado"));
    c.push_back(col(&R::qtitem, "qtitem"));
    c.push_back(col(&R::qtproducao, "qtproducao"));
    c.push_back(col(&R::dsobservacao, "dsobservacao"));
    c.push_back(col(&R::dtprventrega, "dtprventrega"));
    return metaRequisicao<R>("itrequisicaoproducao", std::move(c));
  }();
  return m;
}

const RecordMeta& TTPRequisicaoProducao::Meta() {
  static const RecordMeta m = [] {
    using R = TTPRequisicaoProducao;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdtprequisicaoproducao, "cdtprequisicaoproducao", Pk));
    c.push_back(col(&R::nmtprequisicaoproducao, "nmtprequisicaoproducao"));
    // The order type given to the orders this type's requests generate. GerarOrdensProducao stops
    // when it is 0.
    c.push_back(col(&R::cdtpordproducao, "cdtpordproducao", FK));
    c.push_back(col(&R::cdfuncionario, "cdfuncionario", FK));
    c.push_back(col(&R::bojustificativastatus, "bojustificativastatus"));
    return metaRequisicao<R>("tprequisicaoproducao", std::move(c));
  }();
  return m;
}

const RecordMeta& TSTRequisicaoProducao::Meta() {
  static const RecordMeta m = [] {
    using R = TSTRequisicaoProducao;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdstrequisicaoproducao, "cdstrequisicaoproducao", Pk));
    c.push_back(col(&R::nmstrequisicaoproducao, "nmstrequisicaoproducao"));
    c.push_back(col(&R::bonovo, "bonovo"));
    c.push_back(col(&R::boexcluir, "boexcluir"));
    c.push_back(col(&R::boalterar, "boalterar"));
    c.push_back(col(&R::bogerarinfo, "bogerarinfo"));
    c.push_back(col(&R::nucor, "nucor"));
    c.push_back(col(&R::bonotificarresponsavel, "bonotificarresponsavel"));
    c.push_back(col(&R::bonotificarsolicitante, "bonotificarsolicitante"));
    c.push_back(col(&R::bonotificarsetorresponsavel, "bonotificarsetorresponsavel"));
    c.push_back(col(&R::bonotificarsetorsolicitante, "bonotificarsetorsolicitante"));
    // Built directly instead of through metaRequisicao, because the statuses are not kept per
    // company and so do not take the parent the other three records share.
    return RecordMeta("strequisicaoproducao", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<R>(); });
  }();
  return m;
}

void registerRequestRecords() {
  // Calling each Meta here also forces it to be built. The registry receives the static objects
  // themselves, not temporaries, and a new record class of this module has to be added to this
  // list.
  for (const RecordMeta* m : {&TRequisicaoProducao::Meta(), &TItRequisicaoProducao::Meta(),
                              &TTPRequisicaoProducao::Meta(), &TSTRequisicaoProducao::Meta()})
    registerRecord(*m);
}

}  // namespace orvane::production
