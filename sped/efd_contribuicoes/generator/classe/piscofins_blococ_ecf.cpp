// Block C fiscal printers of the PIS/COFINS file: per printer (C400) its
// reductions Z of the period (C405) from the 60M records, and the day's PIS
// and COFINS per product, situation and rate (C481, C485).
#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/dfe/checks.h"
#include "sped/efd_contribuicoes/generator/classe/piscofins.h"
#include "sped/efd_icms_ipi/classe/valores_efd.h"

namespace orvane::sped {

using namespace contribuicoes;
using persistence::session;

namespace {

// Empty input gives 0, and so does a number of more than nine digits. Nine digits stay at or below
// 999999999, which fits an int, so std::stoi has nothing to overflow on or to throw for.
int inteiroEcfPc(const std::string& s) {
  const std::string d = platform::dfe::onlyDigits(s);
  return d.empty() || d.size() > 9 ? 0 : std::stoi(d);
}

}  // namespace

void TPisCofins::GerarRegistroC400() {
  Passo("Registro C400");
  // The sales kinds of a fiscal printer on an active series with coupons in the period.
  Consultar(
      "select t.cdtpsaida, t.nuserie, t.nucaixa, se.nudocfiscalicms, m.nmmodelo from tpsaida t join serie se on "
      "se.cdempresa=t.cdempresa and se.cdserie=t.cdserie left join modelo m on m.cdempresa=t.cdempresa and "
      "m.cdmodelo=t.cdmodelo where t.cdempresa=:e and t.cdmodelo is not null and t.nuserie is not null and "
      "se.boativar='S' and coalesce(se.nudocfiscalicms, '')<>'65' and exists (select 1 from saida s where s.cdempresa=t.cdempresa and "
      "s.cdtpsaida=t.cdtpsaida and s.dtemissao between :i and :f) order by t.cdtpsaida",
      P(), [this](TLinhaSql& q) {
        const std::string serie = core::trimBlanks(q.s("nuserie"));
        // The new C400 has to exist before GerarRegistroC405 runs, because that method finds its
        // printer again through Ultimo().
        TRegistroC400& r = fsped->Bloco_C().RegistroC400New();
        r.COD_MOD = q.s("nudocfiscalicms");
        r.ECF_MOD = q.s("nmmodelo");
        r.ECF_FAB = serie;
        r.ECF_CX = inteiroEcfPc(q.s("nucaixa"));
        GerarRegistroC405(q.i("cdtpsaida"), serie);
      });
}

// Works in two passes. The reductions are read first and their dates kept in dias, then the items
// of those dates are summed under the C405 with the same index. The series selects the reductions,
// the sales kind selects the items.
void TPisCofins::GerarRegistroC405(std::int64_t cdtpsaida, const std::string& serie) {
  platform::db::Params p = P();
  p.add("n", serie);
  std::vector<core::Date> dias;
  Consultar(
      "select dtemissao, nucro, nureducaoz, coofinal, vlequipamento, vlbruta from reg60m where cdempresa=:e and "
      "nuserie=:n and dtemissao between :i and :f order by dtemissao",
      p, [&](TLinhaSql& q) {
        TRegistroC405& r = fsped->Bloco_C().RegistroC405New();
        r.DT_DOC = q.dt("dtemissao");
        r.CRO = inteiroEcfPc(q.s("nucro"));
        r.CRZ = inteiroEcfPc(q.s("nureducaoz"));
        r.NUM_COO_FIN = inteiroEcfPc(q.s("coofinal"));
        r.GT_FIN = q.c("vlequipamento");
        r.VL_BRT = q.c("vlbruta");
        // One date goes in for each C405 added, in the same order, so dias[i] and Items(i) below
        // describe the same reduction. A row skipped here without skipping both would shift the
        // items to another day.
        dias.push_back(r.DT_DOC);
      });
  // Each day's items after the day's reductions are read (one selection at a time).
  TRegistroC400& c400 = fsped->Bloco_C().RegistroC001().RegistroC010.Ultimo().RegistroC400.Ultimo();
  for (std::size_t i = 0; i < dias.size(); ++i) {
    TRegistroC405& c405 = c400.RegistroC405.Items(static_cast<int>(i));
    const platform::db::Params d = {{"e", session().cdempresa()}, {"t", cdtpsaida}, {"d", dias[i]}};
    // Both queries share this text, so PIS and COFINS add up the same items. The coalesce keeps
    // sales whose status is null, since a bare null<>'02' would drop them.
    const std::string vendas =
        " from itsaida i join saida s on s.cdempresa=i.cdempresa and s.cdsaida=i.cdsaida where s.cdempresa=:e and "
        "s.cdtpsaida=:t and s.dtemissao=:d and coalesce(s.nustdocumento, '')<>'02'";
    // A null rate counts as 0 and joins that group. Two items of one product and situation at
    // 0.65, worth 10.00 and 20.00, become one C481 with VL_ITEM 30.00.
    Consultar(
        "select i.cdproduto, i.nustpis, coalesce(i.alpis, 0) as alpis, sum(i.vltotal) as vltotal, "
        "sum(i.vlbasepis) as vlbasepis, sum(i.vlpis) as vlpis" +
            vendas + " group by i.cdproduto, i.nustpis, coalesce(i.alpis, 0) order by 1, 2, 3",
        d, [&](TLinhaSql& q) {
          // The product is handed over here and not again for C485, whose query covers the same
          // items.
          AdicionarProduto0200(q.i("cdproduto"));
          TRegistroC481& r = c405.RegistroC481.New();
          r.CST_PIS = LerEnum<TZAZiCstPis>(core::trimBlanks(q.s("nustpis")));
          r.VL_ITEM = q.c("vltotal");
          r.VL_BC_PIS = q.c("vlbasepis").toDouble();
          r.ALIQ_PIS = q.d("alpis");
          r.VL_PIS = q.c("vlpis").toDouble();
          r.COD_ITEM = std::to_string(q.i("cdproduto"));
        });
    // COFINS is grouped by its own situation and rate, so a day may have a different number of
    // C485 than of C481.
    Consultar(
        "select i.cdproduto, i.nustcofins, coalesce(i.alcofins, 0) as alcofins, sum(i.vltotal) as vltotal, "
        "sum(i.vlbasecofins) as vlbasecofins, sum(i.vlcofins) as vlcofins" +
            vendas + " group by i.cdproduto, i.nustcofins, coalesce(i.alcofins, 0) order by 1, 2, 3",
        d, [&](TLinhaSql& q) {
          TRegistroC485& r = c405.RegistroC485.New();
          r.CST_COFINS = LerEnum<TZAZiCstCofins>(core::trimBlanks(q.s("nustcofins")));
          r.VL_ITEM = q.c("vltotal");
          r.VL_BC_COFINS = q.c("vlbasecofins").toDouble();
          r.ALIQ_COFINS = q.d("alcofins");
          r.VL_COFINS = q.c("vlcofins").toDouble();
          r.COD_ITEM = std::to_string(q.i("cdproduto"));
        });
  }
}

}  // namespace orvane::sped
