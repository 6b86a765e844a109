#include "transport/cte/orm/ctetransportadora.h"

#include "persistence/sessioncontext.h"

namespace orvane::transport {

using namespace persistence;
using core::Currency;

const RecordMeta& TCTETransportadora::Meta() {
  static const RecordMeta m = [] {
    using T = TCTETransportadora;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&T::cdcte, "cdcte", Pk));
    c.push_back(col(&T::cdtransportadora, "cdtransportadora", Pk));
    c.push_back(col(&T::cdveiculo, "cdveiculo", FK));
    c.push_back(col(&T::cdveiculocarreta, "cdveiculocarreta", FK));
    c.push_back(col(&T::cdautpagto, "cdautpagto", FK));
    c.push_back(col(&T::cdveiculocarreta2, "cdveiculocarreta2", FK));
    c.push_back(col(&T::cdproprietario, "cdproprietario", FK));
    c.push_back(col(&T::cdadntfornecedor, "cdadntfornecedor", FK));
    c.push_back(col(&T::cdtppagamentociot, "cdtppagamentociot", FK));
    c.push_back(col(&T::vlservico, "vlservico"));
    c.push_back(col(&T::vlfrete, "vlfrete"));
    c.push_back(col(&T::vlpedagio, "vlpedagio"));
    c.push_back(col(&T::vladiantamento, "vladiantamento"));
    c.push_back(col(&T::vlinss, "vlinss"));
    c.push_back(col(&T::vlsestsenat, "vlsestsenat"));
    c.push_back(col(&T::vldesconto, "vldesconto"));
    c.push_back(col(&T::vlsaldo, "vlsaldo"));
    c.push_back(col(&T::dsobservacao, "dsobservacao"));
    c.push_back(col(&T::vlacrescimo, "vlacrescimo"));
    c.push_back(col(&T::vlirrf, "vlirrf"));
    c.push_back(col(&T::nuseguradora, "nuseguradora"));
    c.push_back(col(&T::vlfretepeso, "vlfretepeso"));
    c.push_back(col(&T::vlseguroambiental, "vlseguroambiental"));
    c.push_back(col(&T::nudependentes, "nudependentes"));
    c.push_back(col(&T::vlbaseirpf, "vlbaseirpf"));
    c.push_back(col(&T::vldependente, "vldependente"));
    c.push_back(col(&T::prdesconto, "prdesconto"));
    c.push_back(col(&T::vlutilizado, "vlutilizado"));
    c.push_back(col(&T::vldescontoextra, "vldescontoextra"));
    c.push_back(col(&T::bocalcularimposto, "bocalcularimposto"));
    c.push_back(col(&T::nuplaca, "nuplaca"));
    c.push_back(col(&T::nuplacacarreta, "nuplacacarreta"));
    c.push_back(col(&T::nuplacacarreta2, "nuplacacarreta2"));
    return RecordMeta("ctetransportadora", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<T>(); });
  }();
  return m;
}

void TCTETransportadora::CopiarInserir(std::int32_t acdcte, const TCTETransportadora& origem) {
  CopiarObjeto(origem);
  cdcte = acdcte;
  cdautpagto = 0;
  cdempresa = 0;
  tsinclusao = {};
  tsalteracao = {};
  Insert();
}

bool TctetransportadoraList::Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect) {
  return LerSql(boselect ? sqlwhere : TGetSQL::selectWhere("ctetransportadora", sqlwhere, sqlorderby, true));
}

bool TctetransportadoraList::Ler(std::int64_t codigo, const std::string& cdfield) {
  return LerSql(TGetSQL::selectFrom("ctetransportadora", codigo, cdfield, ""));
}

void TctetransportadoraList::Copiar(std::int32_t acdcte, const TctetransportadoraList& alista) {
  for (const auto& r : alista.items) New()->CopiarInserir(acdcte, *r);
}

bool TctetransportadoraList::CheckBaixaAutpagto() const {
  for (const auto& r : items) {
    if (r->cdautpagto == 0) continue;
    if (TGetSQL::getInt("select count(*) from baixa where cdempresa=:e and cdautpagto=:a",
                        {{"e", session().cdempresa()}, {"a", r->cdautpagto}}) > 0)
      return true;
  }
  return false;
}

void TctetransportadoraList::Excluir(TCmdSQLList& sql, bool boscript) {
  for (auto& r : items) {
    sql.Adicionar(SqlCommand{r->Delete(true), r->SQLDelete(), r->KeyParams()});
    if (!boscript) r->Delete();
  }
}

void TctetransportadoraList::ExcluirAutpagto(TCmdSQLList& sql, bool boscript) {
  const std::int64_t e = session().cdempresa();
  for (auto& r : items) {
    if (r->cdautpagto == 0) continue;
    if (TGetSQL::getInt("select count(*) from autpagto where cdempresa=:e and cdautpagto=:a",
                        {{"e", e}, {"a", r->cdautpagto}}) == 0)
      continue;
    SqlCommand c{"delete from autpagto where cdempresa=" + std::to_string(e) +
                     " and cdautpagto=" + std::to_string(r->cdautpagto),
                 "delete from autpagto where cdempresa=:e and cdautpagto=:a", {{"e", e}, {"a", r->cdautpagto}}};
    if (!boscript) TCmdSQLList::Exec(c);
    sql.Adicionar(std::move(c));
  }
}

TctetransportadoraList::Recalculo& TctetransportadoraList::recalculo() {
  static Recalculo r;
  return r;
}

void TctetransportadoraList::RecalcularImpostos(TCmdSQLList& sql, std::int64_t acdproprietario, core::Date pdtemissao) {
  if (recalculo()) recalculo()(sql, acdproprietario, pdtemissao);
}

Currency TctetransportadoraList::soma(Currency TCTETransportadora::*campo) const {
  Currency s;
  for (const auto& r : items) s += (*r).*campo;
  return s;
}
Currency TctetransportadoraList::vlfrete() const { return soma(&TCTETransportadora::vlfrete); }
Currency TctetransportadoraList::vlpedagio() const { return soma(&TCTETransportadora::vlpedagio); }
Currency TctetransportadoraList::vladiantamento() const { return soma(&TCTETransportadora::vladiantamento); }
Currency TctetransportadoraList::vlinss() const { return soma(&TCTETransportadora::vlinss); }
Currency TctetransportadoraList::vlsestsenat() const { return soma(&TCTETransportadora::vlsestsenat); }
Currency TctetransportadoraList::vlirrf() const { return soma(&TCTETransportadora::vlirrf); }

void registerCteTransportadoraRecords() { registerRecord(TCTETransportadora::Meta()); }

}  // namespace orvane::transport
