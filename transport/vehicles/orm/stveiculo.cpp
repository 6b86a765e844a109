#include "transport/vehicles/orm/stveiculo.h"

namespace orvane::transport {

using namespace persistence;

const RecordMeta& TStVeiculo::Meta() {
  static const RecordMeta m = [] {
    using T = TStVeiculo;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&T::cdstveiculo, "cdstveiculo", Pk));
    c.push_back(col(&T::nmstveiculo, "nmstveiculo", AObrigatorio));
    c.push_back(col(&T::nucor, "nucor", AObrigatorio));
    c.push_back(col(&T::bonovo, "bonovo", AObrigatorio));
    c.push_back(col(&T::boalterar, "boalterar", AObrigatorio));
    c.push_back(col(&T::boexcluir, "boexcluir", AObrigatorio));
    c.push_back(col(&T::bogerarinfo, "bogerarinfo", AObrigatorio));
    return RecordMeta("stveiculo", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<T>(); });
  }();
  return m;
}

const RecordMeta& TTpVeiculo::Meta() {
  static const RecordMeta m = [] {
    using T = TTpVeiculo;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&T::cdtpveiculo, "cdtpveiculo", Pk));
    c.push_back(col(&T::nmtpveiculo, "nmtpveiculo", AObrigatorio));
    c.push_back(col(&T::boplataforma, "boplataforma"));
    c.push_back(col(&T::bomarcha, "bomarcha"));
    return RecordMeta("tpveiculo", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<T>(); });
  }();
  return m;
}

void registerVeiculoRecords() {
  registerRecord(TStVeiculo::Meta());
  registerRecord(TTpVeiculo::Meta());
}

}  // namespace orvane::transport
