#include "finance/titles/instalments/orm/parcelamento.h"

namespace orvane::finance {

using namespace persistence;

const RecordMeta& TParcelamentoEntrada::Meta() {
  static const RecordMeta meta = [] {
    using R = TParcelamentoEntrada;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdparcelamentoentrada, "cdparcelamentoentrada", Pk));
    c.push_back(col(&R::cdautpagto, "cdautpagto", FK));
    c.push_back(col(&R::cdparcelamento, "cdparcelamento", FK));
    c.push_back(col(&R::cdfornecedor, "cdfornecedor", FK));
    c.push_back(col(&R::vlautpagto, "vlautpagto"));
    c.push_back(col(&R::vljuros, "vljuros"));
    c.push_back(col(&R::nuautpagto, "nuautpagto"));
    c.push_back(col(&R::vltotal, "vltotal"));
    return RecordMeta("parcelamentoentrada", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<R>(); });
  }();
  return meta;
}

const RecordMeta& TParcelamentoSaida::Meta() {
  static const RecordMeta meta = [] {
    using R = TParcelamentoSaida;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdparcelamentosaida, "cdparcelamentosaida", Pk));
    c.push_back(col(&R::cdautpagto, "cdautpagto", FK));
    c.push_back(col(&R::cdtpcobranca, "cdtpcobranca", FK));
    c.push_back(col(&R::cdtpag, "cdtpag", FK));
    c.push_back(col(&R::cdcntcusto, "cdcntcusto", FK));
    c.push_back(col(&R::cdplconta, "cdplconta", FK));
    c.push_back(col(&R::cdparcelamento, "cdparcelamento", FK));
    c.push_back(col(&R::vlautpagto, "vlautpagto"));
    c.push_back(col(&R::dtvencimento, "dtvencimento"));
    c.push_back(col(&R::nuautpagto, "nuautpagto"));
    c.push_back(col(&R::nucntcusto, "nucntcusto"));
    c.push_back(col(&R::nuplconta, "nuplconta"));
    c.push_back(col(&R::dshistorico, "dshistorico"));
    return RecordMeta("parcelamentosaida", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<R>(); });
  }();
  return meta;
}

const RecordMeta& TParcelamento::Meta() {
  static const RecordMeta meta = [] {
    using R = TParcelamento;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdparcelamento, "cdparcelamento", Pk));
    c.push_back(col(&R::cdfornecedor, "cdfornecedor", FK));
    c.push_back(col(&R::cdstparcelamento, "cdstparcelamento", FK));
    c.push_back(col(&R::cdfornecedor2, "cdfornecedor2", FK));
    c.push_back(col(&R::cdtpcobranca, "cdtpcobranca", FK));
    c.push_back(col(&R::cdcntcusto, "cdcntcusto", FK));
    c.push_back(col(&R::cdplconta, "cdplconta", FK));
    c.push_back(col(&R::cdtpag, "cdtpag", FK));
    c.push_back(col(&R::dtemissao, "dtemissao"));
    c.push_back(col(&R::vlentrada, "vlentrada"));
    c.push_back(col(&R::vlsaida, "vlsaida"));
    c.push_back(col(&R::vldesconto, "vldesconto"));
    c.push_back(col(&R::vljuros, "vljuros"));
    c.push_back(col(&R::vlacrescimo, "vlacrescimo"));
    c.push_back(col(&R::vltotal, "vltotal"));
    c.push_back(col(&R::dsobservacao, "dsobservacao"));
    c.push_back(col(&R::nucntcusto, "nucntcusto"));
    c.push_back(col(&R::nuplconta, "nuplconta"));
    c.push_back(col(&R::nudiavencimento, "nudiavencimento"));
    c.push_back(col(&R::nuparcela, "nuparcela"));
    c.push_back(col(&R::dshistorico, "dshistorico"));
    return RecordMeta("parcelamento", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<R>(); });
  }();
  return meta;
}

core::Currency TparcelamentoentradaList::vltotal() const {
  core::Currency s;
  for (const auto& r : items) s += r->vltotal;
  return s;
}

core::Currency TparcelamentosaidaList::Vlautpagto() const {
  core::Currency s;
  for (const auto& r : items) s += r->vlautpagto;
  return s;
}

}  // namespace orvane::finance
