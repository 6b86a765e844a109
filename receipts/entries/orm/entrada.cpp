#include "receipts/entries/orm/entrada.h"

#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::receipts {

using namespace persistence;

namespace {
template <class R>
RecordMeta metaDe(const char* tabela, std::vector<std::unique_ptr<Column>> c) {
  return RecordMeta(tabela, std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<R>(); });
}
}  // namespace

const RecordMeta& TITentrada::Meta() {
  static const RecordMeta m = [] {
    using R = TITentrada;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cditentrada, "cditentrada", Pk));
    c.push_back(col(&R::cdentrada, "cdentrada", FK));
    c.push_back(col(&R::cdproduto, "cdproduto", FK));
    c.push_back(col(&R::cddigitado, "cddigitado"));
    c.push_back(col(&R::cdcfop, "cdcfop", FK));
    c.push_back(col(&R::qtitem, "qtitem"));
    c.push_back(col(&R::qtsaida, "qtsaida"));
    c.push_back(col(&R::cditsaida, "cditsaida", FK));
    c.push_back(col(&R::vlunitario, "vlunitario"));
    c.push_back(col(&R::alicms, "alicms"));
    c.push_back(col(&R::vlcustomedio, "vlcustomedio"));
    c.push_back(col(&R::vlsaldovalor, "vlsaldovalor"));
    c.push_back(col(&R::vlcontabil, "vlcontabil"));
    c.push_back(col(&R::cdmodbcicms, "cdmodbcicms", FK));
    c.push_back(col(&R::cdmodbcsticms, "cdmodbcsticms", FK));
    c.push_back(col(&R::nusticms, "nusticms"));
    c.push_back(col(&R::nustipi, "nustipi"));
    c.push_back(col(&R::nustpis, "nustpis"));
    c.push_back(col(&R::nustcofins, "nustcofins"));
    c.push_back(col(&R::cdbccalculocredito, "cdbccalculocredito"));
    c.push_back(col(&R::boalteracustomedio, "boalteracustomedio"));
    c.push_back(col(&R::prdesconto, "prdesconto"));
    c.push_back(col(&R::vldesconto, "vldesconto"));
    c.push_back(col(&R::vloutdespesa, "vloutdespesa"));
    c.push_back(col(&R::vlseguro, "vlseguro"));
    c.push_back(col(&R::vlfrete, "vlfrete"));
    c.push_back(col(&R::borecuperaicms, "borecuperaicms"));
    c.push_back(col(&R::borecuperaajusteicms, "borecuperaajusteicms"));
    c.push_back(col(&R::vlbaseicms, "vlbaseicms"));
    c.push_back(col(&R::vlicms, "vlicms"));
    c.push_back(col(&R::alicmsred, "alicmsred"));
    c.push_back(col(&R::vlicmsred, "vlicmsred"));
    c.push_back(col(&R::vlbaseicmsred, "vlbaseicmsred"));
    c.push_back(col(&R::alicmssubtrib, "alicmssubtrib"));
    c.push_back(col(&R::vlicmssubtrib, "vlicmssubtrib"));
    c.push_back(col(&R::vlbaseicmssubtrib, "vlbaseicmssubtrib"));
    c.push_back(col(&R::borecuperaipi, "borecuperaipi"));
    c.push_back(col(&R::vlbaseipi, "vlbaseipi"));
    c.push_back(col(&R::alipi, "alipi"));
    c.push_back(col(&R::vlipi, "vlipi"));
    c.push_back(col(&R::borecuperapis, "borecuperapis"));
    c.push_back(col(&R::vlbasepis, "vlbasepis"));
    c.push_back(col(&R::alpis, "alpis"));
    c.push_back(col(&R::vlpis, "vlpis"));
    c.push_back(col(&R::borecuperacofins, "borecuperacofins"));
    c.push_back(col(&R::vlbasecofins, "vlbasecofins"));
    c.push_back(col(&R::alcofins, "alcofins"));
    c.push_back(col(&R::vlcofins, "vlcofins"));
    c.push_back(col(&R::psliquido, "psliquido"));
    c.push_back(col(&R::psbruto, "psbruto"));
    c.push_back(col(&R::prcomissao, "prcomissao"));
    c.push_back(col(&R::vlcomissao, "vlcomissao"));
    c.push_back(col(&R::bobaseipiajuste, "bobaseipiajuste"));
    c.push_back(col(&R::boajustetotal, "boajustetotal"));
    c.push_back(col(&R::bobaseicmsajuste, "bobaseicmsajuste"));
    c.push_back(col(&R::bobasepisajuste, "bobasepisajuste"));
    c.push_back(col(&R::bobasecofinsajuste, "bobasecofinsajuste"));
    c.push_back(col(&R::vlbaseicmsntributavel, "vlbaseicmsntributavel"));
    c.push_back(col(&R::vlbaseicmsoriginal, "vlbaseicmsoriginal"));
    c.push_back(col(&R::vltotalcompleto, "vltotalcompleto"));
    c.push_back(col(&R::cdorcamento, "cdorcamento", FK));
    c.push_back(col(&R::prmrgvladicionadoicmssubtrib, "prmrgvladicionadoicmssubtrib"));
    c.push_back(col(&R::vicmsop, "vicmsop"));
    c.push_back(col(&R::pdif, "pdif"));
    c.push_back(col(&R::vicmsdif, "vicmsdif"));
    c.push_back(col(&R::nucotacao, "nucotacao"));
    c.push_back(col(&R::nuitem, "nuitem"));
    c.push_back(col(&R::dsinfadicional, "dsinfadicional"));
    c.push_back(col(&R::nucstibscbs, "nucstibscbs"));
    c.push_back(col(&R::nucclasstrib, "nucclasstrib"));
    c.push_back(col(&R::pibsuf, "pibsuf"));
    c.push_back(col(&R::pcbs, "pcbs"));
    c.push_back(col(&R::vbcibscbs, "vbcibscbs"));
    c.push_back(col(&R::vcbs, "vcbs"));
    c.push_back(col(&R::vibsuf, "vibsuf"));
    c.push_back(col(&R::predaliq, "predaliq"));
    c.push_back(col(&R::vltotal, "vltotal"));
    c.push_back(col(&R::cdspedc197ajuste, "cdspedc197ajuste", FK));
    c.push_back(col(&R::vlbaseicmsajuste, "vlbaseicmsajuste"));
    c.push_back(col(&R::alicmsajuste, "alicmsajuste"));
    c.push_back(col(&R::vlicmsajuste, "vlicmsajuste"));
    c.push_back(col(&R::boicmscreditoajuste, "boicmscreditoajuste"));
    return metaDe<R>("itentrada", std::move(c));
  }();
  return m;
}

const RecordMeta& TEntrada::Meta() {
  static const RecordMeta m = [] {
    using R = TEntrada;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdentrada, "cdentrada", Pk));
    c.push_back(col(&R::nuentrada, "nuentrada"));
    c.push_back(col(&R::cdfornecedor, "cdfornecedor", FK));
    c.push_back(col(&R::cdcliente, "cdcliente", FK));
    c.push_back(col(&R::cdtpentrada, "cdtpentrada", FK));
    c.push_back(col(&R::dtemissao, "dtemissao"));
    c.push_back(col(&R::dtsaida, "dtsaida"));
    c.push_back(col(&R::vltotal, "vltotal"));
    c.push_back(col(&R::boretorno, "boretorno"));
    c.push_back(col(&R::cdtpcobranca, "cdtpcobranca", FK));
    c.push_back(col(&R::cdtpfrete, "cdtpfrete"));
    c.push_back(col(&R::nuchavenfe, "nuchavenfe"));
    c.push_back(col(&R::vlproduto, "vlproduto"));
    c.push_back(col(&R::vlservico, "vlservico"));
    c.push_back(col(&R::boicmsajusteitem, "boicmsajusteitem"));
    c.push_back(col(&R::vlbaseicmsajuste, "vlbaseicmsajuste"));
    c.push_back(col(&R::alicmsajuste, "alicmsajuste"));
    c.push_back(col(&R::vlicmsajuste, "vlicmsajuste"));
    c.push_back(col(&R::boajustevlicmsajuste, "boajustevlicmsajuste"));
    c.push_back(col(&R::cdspedc197ajuste, "cdspedc197ajuste", FK));
    return metaDe<R>("entrada", std::move(c));
  }();
  return m;
}

bool TEntrada::LerTudo(std::int32_t acdentrada) {
  itentrada.Clear();
  if (!Select(session().cdempresa(), acdentrada)) return false;
  itentrada.LerSql("select * from itentrada where cdempresa = :e and cdentrada = :c order by cditentrada",
                   {{"e", cdempresa}, {"c", cdentrada}});
  return true;
}

namespace {

// Two decimals of a four-decimal value, an exact half going to the even cent.
core::Currency centavoPar(core::Currency v) {
  const std::int64_t r = v.raw();
  std::int64_t q = r / 100;
  const std::int64_t resto = r % 100;
  const std::int64_t dobro = (resto < 0 ? -resto : resto) * 2;
  if (dobro > 100 || (dobro == 100 && q % 2 != 0)) q += r < 0 ? -1 : 1;
  return core::Currency::fromRaw(q * 100);
}

}  // namespace

void TEntrada::CalcularAjusteICMS() {
  core::Currency total;
  for (const auto& it : itentrada) total += it->vltotal;
  const std::string iss = TGetSQL::getStr(
      "select boretencaoiss from tpentrada where cdempresa=:e and cdtpentrada=:t", {{"e", cdempresa}, {"t", cdtpentrada}});
  vlproduto = vlservico = core::Currency();
  (iss == "S" ? vlservico : vlproduto) = total;
  if (boicmsajusteitem == "S") {
    vlicmsajuste = vlbaseicmsajuste = core::Currency();
    for (const auto& it : itentrada) {
      vlicmsajuste += it->vlicmsajuste;
      vlbaseicmsajuste += it->vlbaseicmsajuste;
    }
    return;
  }
  RatearICMSAjuste();
}

void TEntrada::RatearICMSAjuste() {
  if (vlbaseicmsajuste > core::Currency() && alicmsajuste > 0 && boajustevlicmsajuste != "S")
    vlicmsajuste = centavoPar(vlbaseicmsajuste.times(alicmsajuste / 100));
  if (itentrada.empty()) return;
  if (vlicmsajuste.isZero()) {
    for (auto& it : itentrada) {
      it->vlicmsajuste = it->vlbaseicmsajuste = core::Currency();
      it->alicmsajuste = 0;
      it->cdspedc197ajuste = 0;
      it->boicmscreditoajuste = "N";
    }
    return;
  }
  const double base = (vlproduto + vlservico).toDouble();
  core::Currency somaValor, somaBase;
  for (auto& it : itentrada) {
    const double parte = base != 0 ? it->vltotal.toDouble() / base : 0;
    it->vlicmsajuste = centavoPar(vlicmsajuste.times(parte));
    it->vlbaseicmsajuste = centavoPar(vlbaseicmsajuste.times(parte));
    it->alicmsajuste = alicmsajuste;
    it->cdspedc197ajuste = cdspedc197ajuste;
    it->boicmscreditoajuste = "S";
    somaValor += it->vlicmsajuste;
    somaBase += it->vlbaseicmsajuste;
  }
  itentrada.items.back()->vlicmsajuste += vlicmsajuste - somaValor;
  itentrada.items.back()->vlbaseicmsajuste += vlbaseicmsajuste - somaBase;
}

void TEntrada::SalvarAjusteItens() const {
  platform::db::Transaction tr(session().confire());
  platform::db::Statement st(tr,
                             "update itentrada set vlicmsajuste=:v, vlbaseicmsajuste=:b, alicmsajuste=:a, "
                             "cdspedc197ajuste=:c, boicmscreditoajuste=:s where cdempresa=:e and cditentrada=:i");
  for (const auto& it : itentrada) {
    st.setAll({{"v", it->vlicmsajuste},
               {"b", it->vlbaseicmsajuste},
               {"a", it->alicmsajuste},
               {"c", it->cdspedc197ajuste == 0 ? core::Value() : core::Value(it->cdspedc197ajuste)},
               {"s", it->boicmscreditoajuste},
               {"e", cdempresa},
               {"i", it->cditentrada}});
    st.execute();
  }
  tr.commit();
}

void registerReceiptRecords() {
  registerRecord(TEntrada::Meta());
  registerRecord(TITentrada::Meta());
}

}  // namespace orvane::receipts
