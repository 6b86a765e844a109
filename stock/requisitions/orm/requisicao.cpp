#include "stock/requisitions/orm/requisicao.h"

namespace orvane::stock {

using namespace persistence;

namespace {
template <class R>
RecordMeta metaDe(const char* tabela, std::vector<std::unique_ptr<Column>> c) {
  return RecordMeta(tabela, std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<R>(); });
}
}  // namespace

const RecordMeta& TItRequisicao::Meta() {
  static const RecordMeta m = [] {
    using R = TItRequisicao;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cditrequisicao, "cditrequisicao", Pk));
    c.push_back(col(&R::cdrequisicao, "cdrequisicao", FK | AObrigatorio));
    c.push_back(col(&R::cdproduto, "cdproduto", FK | AObrigatorio));
    c.push_back(col(&R::cdordproducao, "cdordproducao", FK));
    c.push_back(col(&R::cditordproducaomaterial, "cditordproducaomaterial", FK));
    c.push_back(col(&R::cditpedido, "cditpedido", FK));
    c.push_back(col(&R::cdplconta, "cdplconta", FK));
    c.push_back(col(&R::qtitem, "qtitem"));
    c.push_back(col(&R::qtatendida, "qtatendida"));
    c.push_back(col(&R::cddigitado, "cddigitado"));
    c.push_back(col(&R::dtprevista, "dtprevista"));
    c.push_back(col(&R::qtitem2, "qtitem2"));
    c.push_back(col(&R::qtpeca, "qtpeca"));
    c.push_back(col(&R::qtpesounitario, "qtpesounitario"));
    c.push_back(col(&R::dsformula, "dsformula"));
    c.push_back(col(&R::dsobservacao, "dsobservacao"));
    c.push_back(col(&R::nuplconta, "nuplconta"));
    return metaDe<R>("itrequisicao", std::move(c));
  }();
  return m;
}

const RecordMeta& TRequisicao::Meta() {
  static const RecordMeta m = [] {
    using R = TRequisicao;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdrequisicao, "cdrequisicao", Pk));
    c.push_back(col(&R::cdstrequisicao, "cdstrequisicao", FK));
    c.push_back(col(&R::cdtprequisicao, "cdtprequisicao", FK));
    c.push_back(col(&R::dtemissao, "dtemissao"));
    c.push_back(col(&R::dtprevista, "dtprevista"));
    return metaDe<R>("requisicao", std::move(c));
  }();
  return m;
}

void registerRequisitionRecords() {
  for (const RecordMeta* m : {&TRequisicao::Meta(), &TItRequisicao::Meta()}) registerRecord(*m);
}

}  // namespace orvane::stock
