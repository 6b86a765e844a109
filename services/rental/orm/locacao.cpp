#include "services/rental/orm/locacao.h"

namespace orvane::services {

using namespace persistence;

namespace {
template <class R>
RecordMeta metaDe(const char* tabela, std::vector<std::unique_ptr<Column>> c) {
  return RecordMeta(tabela, std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<R>(); });
}
}  // namespace

const RecordMeta& TTpLocacao::Meta() {
  static const RecordMeta m = [] {
    using R = TTpLocacao;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdtplocacao, "cdtplocacao", Pk));
    c.push_back(col(&R::nmtplocacao, "nmtplocacao"));
    c.push_back(col(&R::cdproduto, "cdproduto", FK));
    c.push_back(col(&R::nudias, "nudias"));
    c.push_back(col(&R::bodiaria, "bodiaria"));
    return metaDe<R>("tplocacao", std::move(c));
  }();
  return m;
}

const RecordMeta& TLocacaoPeriodo::Meta() {
  static const RecordMeta m = [] {
    using R = TLocacaoPeriodo;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdlocacaoperiodo, "cdlocacaoperiodo", Pk));
    c.push_back(col(&R::cditlocacao, "cditlocacao", FK));
    c.push_back(col(&R::dtemissao, "dtemissao"));
    c.push_back(col(&R::dtinicio, "dtinicio"));
    c.push_back(col(&R::dtprevista, "dtprevista"));
    c.push_back(col(&R::nudias, "nudias"));
    c.push_back(col(&R::qtitem, "qtitem"));
    c.push_back(col(&R::vllocacao, "vllocacao"));
    c.push_back(col(&R::vlequipamento, "vlequipamento"));
    return metaDe<R>("locacaoperiodo", std::move(c));
  }();
  return m;
}

const RecordMeta& TLocacaoDevolucao::Meta() {
  static const RecordMeta m = [] {
    using R = TLocacaoDevolucao;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdlocacaodevolucao, "cdlocacaodevolucao", Pk));
    c.push_back(col(&R::cditlocacao, "cditlocacao", FK));
    c.push_back(col(&R::cddevolucaolocacao, "cddevolucaolocacao", FK));
    c.push_back(col(&R::qtitem, "qtitem"));
    c.push_back(col(&R::nudias, "nudias"));
    c.push_back(col(&R::vlunitario, "vlunitario"));
    c.push_back(col(&R::vltotal, "vltotal"));
    c.push_back(col(&R::dtentrega, "dtentrega"));
    c.push_back(col(&R::dsobservacao, "dsobservacao"));
    c.push_back(col(&R::nfdevolucao, "nfdevolucao"));
    return metaDe<R>("locacaodevolucao", std::move(c));
  }();
  return m;
}

const RecordMeta& Thstitlocacao::Meta() {
  static const RecordMeta m = [] {
    using R = Thstitlocacao;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdhstitlocacao, "cdhstitlocacao", Pk));
    c.push_back(col(&R::cditlocacao, "cditlocacao", FK));
    c.push_back(col(&R::cdstitlocacao, "cdstitlocacao", FK));
    c.push_back(col(&R::dsjustificativa, "dsjustificativa"));
    return metaDe<R>("hstitlocacao", std::move(c));
  }();
  return m;
}

const RecordMeta& TItLocacao::Meta() {
  static const RecordMeta m = [] {
    using R = TItLocacao;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cditlocacao, "cditlocacao", Pk));
    c.push_back(col(&R::cdlocacao, "cdlocacao", FK | AObrigatorio));
    c.push_back(col(&R::cdstitlocacao, "cdstitlocacao", FK | AObrigatorio));
    c.push_back(col(&R::cdequipamento, "cdequipamento", FK));
    c.push_back(col(&R::cddigitado, "cddigitado"));
    c.push_back(col(&R::cdcntcusto, "cdcntcusto", FK));
    c.push_back(col(&R::nucntcusto, "nucntcusto"));
    c.push_back(col(&R::cdplconta, "cdplconta", FK));
    c.push_back(col(&R::nuplconta, "nuplconta"));
    c.push_back(col(&R::qtitem, "qtitem"));
    c.push_back(col(&R::qtsaldo, "qtsaldo"));
    c.push_back(col(&R::qtdevolvido, "qtdevolvido"));
    c.push_back(col(&R::qtsaida, "qtsaida"));
    c.push_back(col(&R::nudias, "nudias"));
    c.push_back(col(&R::dtinicio, "dtinicio"));
    c.push_back(col(&R::dtprevista, "dtprevista"));
    c.push_back(col(&R::vlunitario, "vlunitario"));
    c.push_back(col(&R::vltotal, "vltotal"));
    c.push_back(col(&R::vlequipamento, "vlequipamento"));
    c.push_back(col(&R::vlunitarioequipamento, "vlunitarioequipamento"));
    c.push_back(col(&R::vlfrete, "vlfrete"));
    c.push_back(col(&R::vldesconto, "vldesconto"));
    c.push_back(col(&R::prdesconto, "prdesconto"));
    c.push_back(col(&R::vlrecebido, "vlrecebido"));
    return metaDe<R>("itlocacao", std::move(c));
  }();
  return m;
}

const RecordMeta& TLocacao::Meta() {
  static const RecordMeta m = [] {
    using R = TLocacao;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdlocacao, "cdlocacao", Pk));
    c.push_back(col(&R::cdcliente, "cdcliente", FK));
    c.push_back(col(&R::cdstlocacao, "cdstlocacao", FK));
    c.push_back(col(&R::cdtplocacao, "cdtplocacao", FK));
    c.push_back(col(&R::cdrepresentante, "cdrepresentante", FK));
    c.push_back(col(&R::dtemissao, "dtemissao"));
    c.push_back(col(&R::vltotal, "vltotal"));
    return metaDe<R>("locacao", std::move(c));
  }();
  return m;
}

std::int32_t TlocacaoperiodoList::cdlocacaoperiodoultimo() const {
  const TLocacaoPeriodo* ultimo = nullptr;
  for (const auto& p : items)
    if (!ultimo || !(p->dtinicio < ultimo->dtinicio)) ultimo = p.get();
  return ultimo ? ultimo->cdlocacaoperiodo : 0;
}

void registerRentalRecords() {
  for (const RecordMeta* m : {&TLocacao::Meta(), &TItLocacao::Meta(), &TTpLocacao::Meta(), &TLocacaoPeriodo::Meta(),
                              &TLocacaoDevolucao::Meta(), &Thstitlocacao::Meta()})
    registerRecord(*m);
}

}  // namespace orvane::services
