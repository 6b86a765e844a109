#include "services/orders/orm/ordserv.h"

namespace orvane::services {

using namespace persistence;

namespace {
template <class R>
RecordMeta metaOrdserv(const char* tabela, std::vector<std::unique_ptr<Column>> c) {
  return RecordMeta(tabela, std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<R>(); });
}
}  // namespace

const RecordMeta& TTPOrdserv::Meta() {
  static const RecordMeta m = [] {
    using R = TTPOrdserv;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdtpordserv, "cdtpordserv", Pk));
    c.push_back(col(&R::nmtpordserv, "nmtpordserv"));
    c.push_back(col(&R::tpforncliente, "tpforncliente"));
    c.push_back(col(&R::bopessoa, "bopessoa"));
    c.push_back(col(&R::boentrada, "boentrada"));
    c.push_back(col(&R::bosaida, "bosaida"));
    c.push_back(col(&R::boobservacaosaida, "boobservacaosaida"));
    c.push_back(col(&R::boativar, "boativar"));
    return metaOrdserv<R>("tpordserv", std::move(c));
  }();
  return m;
}

std::string TTPOrdserv::DescricaoPessoa() const {
  if (tpforncliente == "C") return "Cliente";
  if (tpforncliente == "F") return "Fornecedor";
  return {};
}

const RecordMeta& TItOrdserv::Meta() {
  static const RecordMeta m = [] {
    using R = TItOrdserv;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cditordserv, "cditordserv", Pk));
    c.push_back(col(&R::cdordserv, "cdordserv", FK));
    c.push_back(col(&R::cdproduto, "cdproduto", FK));
    c.push_back(col(&R::cdunidade, "cdunidade", FK));
    c.push_back(col(&R::cddigitado, "cddigitado"));
    c.push_back(col(&R::nmitordserv, "nmitordserv"));
    c.push_back(col(&R::dsobservacao, "dsobservacao"));
    c.push_back(col(&R::qtitem, "qtitem"));
    c.push_back(col(&R::vlunitario, "vlunitario"));
    c.push_back(col(&R::prdesconto, "prdesconto"));
    c.push_back(col(&R::vldesconto, "vldesconto"));
    c.push_back(col(&R::vltotal, "vltotal"));
    c.push_back(col(&R::alicms, "alicms"));
    c.push_back(col(&R::vlicms, "vlicms"));
    c.push_back(col(&R::alipi, "alipi"));
    c.push_back(col(&R::vlipi, "vlipi"));
    return metaOrdserv<R>("itordserv", std::move(c));
  }();
  return m;
}

bool TitordservList::Ler(std::int32_t cdordserv) {
  return LerSql("select * from itordserv where cdempresa=:e and cdordserv=:o order by cditordserv",
                {{"e", session().cdempresa()}, {"o", cdordserv}});
}

const RecordMeta& TOrdServ::Meta() {
  static const RecordMeta m = [] {
    using R = TOrdServ;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdordserv, "cdordserv", Pk));
    c.push_back(col(&R::nuordserv, "nuordserv"));
    c.push_back(col(&R::cdtpordserv, "cdtpordserv", FK));
    c.push_back(col(&R::cdstordserv, "cdstordserv", FK));
    c.push_back(col(&R::cdcliente, "cdcliente", FK));
    c.push_back(col(&R::cdfornecedor, "cdfornecedor", FK));
    c.push_back(col(&R::cdfuncionariovendedor, "cdfuncionariovendedor", FK));
    c.push_back(col(&R::cdcondpagto, "cdcondpagto", FK));
    c.push_back(col(&R::cdtpcobranca, "cdtpcobranca", FK));
    c.push_back(col(&R::cdtpag, "cdtpag", FK));
    c.push_back(col(&R::cdtpfrete, "cdtpfrete", FK));
    c.push_back(col(&R::cdsaida, "cdsaida", FK));
    c.push_back(col(&R::dtentrada, "dtentrada"));
    c.push_back(col(&R::dsobservacao, "dsobservacao"));
    c.push_back(col(&R::boitemdesconto, "boitemdesconto"));
    c.push_back(col(&R::prdesconto, "prdesconto"));
    c.push_back(col(&R::vldesconto, "vldesconto"));
    c.push_back(col(&R::vlproduto, "vlproduto"));
    c.push_back(col(&R::vlservico, "vlservico"));
    c.push_back(col(&R::vltotal, "vltotal"));
    return metaOrdserv<R>("ordserv", std::move(c));
  }();
  return m;
}

void registerServiceOrderRecords() {
  registerRecord(TOrdServ::Meta());
  registerRecord(TItOrdserv::Meta());
  registerRecord(TTPOrdserv::Meta());
}

}  // namespace orvane::services
