// Block F of the PIS/COFINS file: credits and revenues of payables and
// receivables (F100), the CT-e freight payables (F100), the assets' credits
// (F120), the cash-basis consolidation of a presumed-profit company (F500 with
// F525 and the withholdings of F600, and its block M assessment) and the
// accrual-basis consolidation (F550).
#include <algorithm>

#include "core/errors.h"
#include "core/text.h"
#include "masterdata/suppliers/orm/fornecedor.h"
#include "persistence/sessioncontext.h"
#include "platform/dfe/checks.h"
#include "sped/efd_contribuicoes/generator/classe/piscofins.h"
#include "sped/efd_icms_ipi/classe/valores_efd.h"

namespace orvane::sped {

using namespace contribuicoes;
using persistence::session;

namespace {

// "3" becomes "03", while an empty or longer code is only trimmed. It serves both the credit base
// and the asset's kind, which are compared with two-digit texts.
std::string doisDigitosBlocoF(std::string s) {
  s = core::trimBlanks(s);
  if (s.size() == 1) s.insert(s.begin(), '0');
  return s;
}

// "01" to "18" give that credit base; anything else none.
TZAZiNatBcCred baseCreditoBlocoF(const std::string& cd) {
  // "7" is padded and matches "07". A code such as "19" or "A" matches nothing and gives bccVazio,
  // so in this block a bad credit base leaves the field empty, where BaseCalculoCredito would
  // throw.
  const std::string t = doisDigitosBlocoF(cd);
  for (int n = 1; n <= 18; ++n) {
    const std::string c = (n < 10 ? "0" : "") + std::to_string(n);
    if (t == c) return LerEnum<TZAZiNatBcCred>(c);
  }
  return bccVazio;
}

// The two known codes are matched as text, so "01" is not taken for "1" and gives no origin.
TZAZiIndOrigCred origemCreditoBlocoF(const std::string& cd) {
  const std::string t = core::trimBlanks(cd);
  return t == "0" ? opcMercadoInterno : t == "1" ? opcImportacao : opcVazio;
}

// An amount's share `parte` of `total`, rounded to cents (a third decimal of 5
// rounds up).
core::Currency parteBlocoF(core::Currency valor, core::Currency parte, core::Currency total) {
  // The product of two raw amounts can exceed 64 bits, hence the 128-bit step. The total must not
  // be zero, which the caller ensures by skipping titles without a positive value.
  const __int128 v = static_cast<__int128>(valor.raw()) * parte.raw() / total.raw();
  // Raw amounts have four decimals, so 100 raw units are one cent. A share of 100.00 by 1.00 out
  // of 3.00 is 333333 raw, adding 50 and dividing by 100 gives 3333 cents, and the result is
  // 33.33. The negative branch mirrors this, because integer division truncates toward zero.
  const __int128 centavos = v >= 0 ? (v + 50) / 100 : -((-v + 50) / 100);
  const core::Currency r = core::Currency::fromRaw(static_cast<std::int64_t>(centavos * 100));
  // A negative share is returned as zero, so a negative settlement or base takes nothing from the
  // title.
  return r.raw() < 0 ? core::Currency() : r;
}

// The rate is a percentage: 1000.00 at 0.65 gives 6.50.
core::Currency percentualBlocoF(core::Currency base, double aliquota) { return base.times(aliquota / 100); }

}  // namespace

// What block F reads, opened once by ExisteMovimentoBlocoF.
struct TPisCofins::TFontesF {
  // A payable or a receivable. The flag receber tells which table codigo and participante refer
  // to, so the three have to be read together.
  struct Titulo {
    bool receber = false;
    std::int64_t codigo = 0, participante = 0;
    std::string numero, nustpis, nustcofins, indoper, natbc, origem, dsdocumento;
    std::int64_t cdplcontabil0500 = 0;
    double alpis = 0, alcofins = 0;
    // The first four amounts belong to the whole title and are shared out among its settlements. A
    // zero vlsaldo marks a title paid off, which decides who takes the rounding remainder.
    core::Currency vlbasepis, vlpis, vlbasecofins, vlcofins, vltitulo, vlsaldo;
  };
  // The rates are not stored on the payable. They are worked out from the supplier's person type
  // and regime while loading.
  struct FreteCte {
    std::int64_t cdfornecedor = 0;
    core::Date dtemissao;
    core::Currency vlautpagto;
    double alpis = 0, alcofins = 0;
  };
  // One asset line of the book. The codes stay as text here, with bem already padded to two
  // digits, and become enumerators in GerarRegistroF120.
  struct Ativo {
    std::string natbc, bem, origem, utilizacao, nustpis, nustcofins;
    double alpis = 0, alcofins = 0;
    std::int64_t cdplcontabil0500 = 0;
    core::Currency vldeducao, vlbasepis, vlpis, vlbasecofins, vlcofins;
  };
  // One settlement of an invoice on the cash basis, with the taxes contained in it and the amounts
  // withheld from it.
  struct BaixaCaixa {
    std::string nusaida;
    core::Currency vlbaixa, vldevolucao, vlipi, vlicms, vliss, vldesconto, vlbasepis, vlpis, vlcofins;
    core::Currency retpis, retcofins, retcsll, retirrf, retiss, retinss;
    // The revenue behind a settlement: withheld amounts were earned although not paid in, so they
    // are added back, while returns and IPI come off. A payment of 953.50 with 6.50, 30.00 and
    // 10.00 withheld for PIS, COFINS and CSLL counts as 1000.00.
    core::Currency total() const {
      return vlbaixa - vldevolucao + retpis + retcofins + retcsll + retirrf + retiss + retinss - vlipi;
    }
  };
  // One group of taxed sale items, already summed by model, CFOP, situations and rates, so that it
  // maps to a single F550.
  struct Grupo550 {
    std::string modelo, nustpis, nustcofins;
    std::int32_t cdcfop = 0;
    double alpis = 0, alcofins = 0;
    core::Currency vltotal, vlbasepis, vlbasecofins, vlpis, vlcofins;
  };
  std::vector<FreteCte> fretes;
  std::vector<Titulo> titulos;
  std::vector<Ativo> ativos;
  std::vector<BaixaCaixa> caixa;
  std::vector<Grupo550> f550;
  // Records that the accrual-basis selection was made, even if it found no row. GerarRegistroF550
  // uses it to decide whether it may write lines.
  bool abriuF550 = false;
};

// Loads the sources into fontes first and then lets the generators write from it. The load comes
// first because it decides whether the block has an establishment at all.
void TPisCofins::GerarBlocoF() {
  Passo("Bloco F");
  TRegistroF001& f = fsped->Bloco_F().RegistroF001New();
  // A branch file's establishments keep the block open.
  f.IND_MOV = f.RegistroF010.Count() > 0 ? imComDados : imSemDados;
  TFontesF fontes;
  // With nothing to declare the method stops before the F010, and IND_MOV keeps the value set
  // above. The rate check in GerarRegistroF550 is not reached either.
  if (!ExisteMovimentoBlocoF(fontes)) return;
  f.IND_MOV = imComDados;
  // The F010 must exist before the generators run. They add records without naming it, and
  // GerarRegimeCaixa looks up its F525 lines through the last one.
  TRegistroF010& r = fsped->Bloco_F().RegistroF010New();
  r.CNPJ = platform::dfe::lettersAndDigits(fempresa.nucnpj);
  GerarRegistroF100Cte(fontes);
  GerarRegistroF120(fontes);
  GerarRegistroF100Titulos(fontes);
  // GerarRegimeCaixa writes an F500 whatever it receives, so the test for settlements has to be
  // made here.
  if (!fontes.caixa.empty()) GerarRegimeCaixa(fontes);
  // Called without a condition because it also checks the rates of taxed items. It decides for
  // itself whether to write lines.
  GerarRegistroF550(fontes);
}

// Fills the lists of fontes from the database and returns whether at least one has a row. Company
// settings decide whether the accrual, cash and freight sources are read, while titles and assets
// are looked for regardless.
bool TPisCofins::ExisteMovimentoBlocoF(TFontesF& fontes) {
  const platform::db::Params p = P();
  // Accrual-basis consolidation of taxed sales.
  if (fempresa.cdindicadorincidencia == "1" && fempresa.cdind_reg_cum == "2") {
    fontes.abriuF550 = true;
    Consultar(
        "select s.nudocfiscalicms, i.cdcfop, i.nustpis, i.nustcofins, "
        "coalesce(i.alpis, 0) as alpis, "
        "coalesce(i.alcofins, 0) as alcofins, sum(coalesce(i.vltotal, 0) "
        "+ coalesce(i.vlipi, 0)) as vltotal, "
        "sum(i.vlbasepis) as vlbasepis, sum(i.vlbasecofins) as "
        "vlbasecofins, sum(i.vlpis) as vlpis, "
        "sum(i.vlcofins) as vlcofins from saida s join itsaida i on "
        "i.cdempresa=s.cdempresa and "
        "i.cdsaida=s.cdsaida where s.cdempresa=:e and s.dtemissao "
        "between :i and :f and i.nustpis='01' and "
        // A cancelled, denied or voided invoice is no revenue.
        "coalesce(s.nustdocumento,'') not in ('02','03','04','05') and "
        "i.nustcofins='01' group by s.nudocfiscalicms, i.cdcfop, "
        "i.nustpis, i.nustcofins, coalesce(i.alpis, "
        "0), coalesce(i.alcofins, 0) order by s.nudocfiscalicms, "
        "i.cdcfop, 5, 6",
        p, [&](TLinhaSql& q) {
          TFontesF::Grupo550& g = fontes.f550.emplace_back();
          g.modelo = q.s("nudocfiscalicms");
          g.cdcfop = static_cast<std::int32_t>(q.i("cdcfop"));
          g.nustpis = q.s("nustpis");
          g.nustcofins = q.s("nustcofins");
          g.alpis = q.d("alpis");
          g.alcofins = q.d("alcofins");
          // The query adds the IPI to the item total, so this amount can be higher than the bases,
          // which come from their own columns.
          g.vltotal = q.c("vltotal");
          g.vlbasepis = q.c("vlbasepis");
          g.vlbasecofins = q.c("vlbasecofins");
          g.vlpis = q.c("vlpis");
          g.vlcofins = q.c("vlcofins");
        });
  }
  // Payables and receivables with a PIS situation: by settlement date when the
  // company's F100 setting says so, else by entry date.
  std::string tpdata;
  // A company without a row in empresaf100 leaves tpdata empty, which selects by entry date below.
  Consultar("select tpdata from empresaf100 where cdempresa=:e", {{"e", session().cdempresa()}},
            [&](TLinhaSql& q) { tpdata = core::trimBlanks(q.s("tpdata")); });
  // Payables and receivables run the same statement. The table name also builds the column names,
  // so "duplicata" yields cdduplicata, nuduplicata and vlduplicata.
  for (const bool receber : {false, true}) {
    const std::string t = receber ? "duplicata" : "autpagto";
    // With "B" a single settlement in the period is enough to bring in the title. Using exists
    // keeps a title with several settlements to one row. GerarRegistroF100Titulos later picks the
    // settlements that fall in the period.
    const std::string periodo = tpdata == "B" ? " and exists (select 1 from baixa b "
                                                "where b.cdempresa=t.cdempresa and b.cd" +
                                                    t + "=t.cd" + t + " and b.dtbaixa between :i and :f)"
                                              : " and t.dtentrada between :i and :f";
    // Receivables tied to an invoice are left out by the cdsaida condition. The sort by position
    // means participant first, then title code.
    Consultar("select t.cd" + t + " as codigo, t.nu" + t + " as numero, t." + (receber ? "cdcliente" : "cdfornecedor") +
                  " as participante, t.vl" + t +
                  " as vltitulo, t.vlbasepis, t.vlpis, t.vlbasecofins, "
                  "t.vlcofins, t.nustpis, t.nustcofins, t.alpis, "
                  "t.alcofins, t.cdnat_bc_cred, t.cdind_orig_cred, "
                  "t.cdplcontabil0500, t.dsdocumento, t.vlsaldo, "
                  "c.cdind_oper from " +
                  t +
                  " t left join stcofins c on c.nustcofins=t.nustcofins where "
                  "t.cdempresa=:e and t.nustpis is "
                  "not null" +
                  (receber ? " and t.cdsaida is null" : "") + periodo + " order by 3, 1",
              p, [&](TLinhaSql& q) {
                TFontesF::Titulo& x = fontes.titulos.emplace_back();
                x.receber = receber;
                x.codigo = q.i("codigo");
                x.numero = q.s("numero");
                x.participante = q.i("participante");
                x.vltitulo = q.c("vltitulo");
                x.vlbasepis = q.c("vlbasepis");
                x.vlpis = q.c("vlpis");
                x.vlbasecofins = q.c("vlbasecofins");
                x.vlcofins = q.c("vlcofins");
                x.nustpis = core::trimBlanks(q.s("nustpis"));
                x.nustcofins = core::trimBlanks(q.s("nustcofins"));
                x.alpis = q.d("alpis");
                x.alcofins = q.d("alcofins");
                x.natbc = q.s("cdnat_bc_cred");
                x.origem = q.s("cdind_orig_cred");
                x.cdplcontabil0500 = q.i("cdplcontabil0500");
                x.dsdocumento = q.s("dsdocumento");
                x.vlsaldo = q.c("vlsaldo");
                // Comes from the COFINS situation through a left join, so it is empty for a
                // situation that is not registered.
                x.indoper = core::trimBlanks(q.s("cdind_oper"));
              });
  }
  // The book's asset lines.
  Consultar(
      "select a.cdbccalculocredito, a.cdpiscofinsbemativo, "
      "a.cdpiscofinsbemorigem, a.cdpiscofinsbemutilizacao, "
      "a.nustpis, a.nustcofins, a.alpis, a.alcofins, a.cdplcontabil0500, "
      "l.vldeducao, l.vlbasepis, l.vlpis, "
      "l.vlbasecofins, l.vlcofins from lp1aativopiscofins l join "
      "ativopiscofins a on a.cdempresa=l.cdempresa "
      "and a.cdativopiscofins=l.cdativopiscofins where l.cdempresa=:e "
      "and l.cdlp1a=:l order by "
      "l.cdlp1aativopiscofins",
      p, [&](TLinhaSql& q) {
        TFontesF::Ativo& a = fontes.ativos.emplace_back();
        a.natbc = q.s("cdbccalculocredito");
        // Padded here so that the comparison with the two-digit table in GerarRegistroF120 also
        // works for a code stored as "1".
        a.bem = doisDigitosBlocoF(q.s("cdpiscofinsbemativo"));
        a.origem = q.s("cdpiscofinsbemorigem");
        a.utilizacao = core::trimBlanks(q.s("cdpiscofinsbemutilizacao"));
        a.nustpis = core::trimBlanks(q.s("nustpis"));
        a.nustcofins = core::trimBlanks(q.s("nustcofins"));
        a.alpis = q.d("alpis");
        a.alcofins = q.d("alcofins");
        a.cdplcontabil0500 = q.i("cdplcontabil0500");
        a.vldeducao = q.c("vldeducao");
        a.vlbasepis = q.c("vlbasepis");
        a.vlpis = q.c("vlpis");
        a.vlbasecofins = q.c("vlbasecofins");
        a.vlcofins = q.c("vlcofins");
      });
  // Cash basis: the settlements of the period's assessment of invoices issued
  // since the cash basis began.
  if (fempresa.bopiscofinsblocof500 == "S" && !(flp1a.dtinicio < fempresa.dtiniciopiscofinsblocof500)) {
    // The start date is added to a copy because p is used again by the freight selection, which
    // has no :c.
    platform::db::Params pc = p;
    pc.add("c", fempresa.dtiniciopiscofinsblocof500);
    // Settlements count by assessment date, not by payment date. One whose returns equal or exceed
    // the amount paid is left out.
    Consultar(
        "select s.nusaida, b.vlbaixa, b.vldevolucao, b.vlipi, b.vlicms, "
        "b.vliss, b.vldesconto, b.vlbasepis, b.vlpis, b.vlcofins, "
        "b.vlretencaopis, b.vlretencaocofins, b.vlretencaocontribsocial, "
        "b.vlretencaoirrf, b.vlretencaoiss, "
        "b.vlretencaoinss from baixa b join duplicata d on "
        "d.cdempresa=b.cdempresa and "
        "d.cdduplicata=b.cdduplicata join saida s on "
        "s.cdempresa=d.cdempresa and s.cdsaida=d.cdsaida where "
        "b.cdempresa=:e and s.dtemissao>=:c and coalesce(b.vlbaixa, "
        "0)>coalesce(b.vldevolucao, 0) and "
        "b.dtapuracao between :i and :f order by b.dtapuracao, b.cdbaixa",
        pc, [&](TLinhaSql& q) {
          TFontesF::BaixaCaixa& b = fontes.caixa.emplace_back();
          b.nusaida = q.s("nusaida");
          b.vlbaixa = q.c("vlbaixa");
          b.vldevolucao = q.c("vldevolucao");
          b.vlipi = q.c("vlipi");
          b.vlicms = q.c("vlicms");
          b.vliss = q.c("vliss");
          b.vldesconto = q.c("vldesconto");
          b.vlbasepis = q.c("vlbasepis");
          b.vlpis = q.c("vlpis");
          b.vlcofins = q.c("vlcofins");
          b.retpis = q.c("vlretencaopis");
          b.retcofins = q.c("vlretencaocofins");
          b.retcsll = q.c("vlretencaocontribsocial");
          b.retirrf = q.c("vlretencaoirrf");
          b.retiss = q.c("vlretencaoiss");
          b.retinss = q.c("vlretencaoinss");
        });
  }
  // The freight payables of the period's CT-e, when the company takes credit on
  // them.
  if (fempresa.borpacreditopiscofins == "S") {
    // The payables are found through a subquery, so one linked to several CT-e of the period still
    // comes once and its value is not repeated.
    Consultar(
        "select a.cdfornecedor, a.dtemissao, a.vlautpagto, f.tppessoa, "
        "f.tpregime, f.rzsocial from autpagto a "
        "join fornecedor f on f.cdempresa=a.cdempresa and "
        "f.cdfornecedor=a.cdfornecedor where a.cdempresa=:e "
        "and a.cdautpagto in (select t.cdautpagto from ctetransportadora "
        "t join cte c on "
        "c.cdempresa=t.cdempresa and c.cdcte=t.cdcte where "
        "t.cdempresa=:e and c.dtemissao between :i and :f "
        "and coalesce(c.nustdocumento, '') not in ('02','05','04')) "
        "order by a.cdautpagto",
        p, [&](TLinhaSql& q) {
          const std::string tppessoa = core::trimBlanks(q.s("tppessoa")), tpregime = core::trimBlanks(q.s("tpregime"));
          // A legal entity's rates depend on its regime, so without one the payable is reported
          // and left out. Other person types go on with an empty regime.
          if (tppessoa == "J" && tpregime.empty()) {
            Erro("Fornecedor " + std::to_string(q.i("cdfornecedor")) + " - " + q.s("rzsocial") +
                     "\rnão está definido o tipo de regime.",
                 {"fornecedor", q.i("cdfornecedor"), "tpregime"});
            return;
          }
          // A temporary supplier serves only to work out the rates. Just the person type and the
          // regime are filled in, so the two rate methods must not come to need other fields.
          masterdata::TFornecedor f;
          f.tppessoa = tppessoa;
          f.tpregime = tpregime;
          TFontesF::FreteCte& x = fontes.fretes.emplace_back();
          x.cdfornecedor = q.i("cdfornecedor");
          x.dtemissao = q.dt("dtemissao");
          x.vlautpagto = q.c("vlautpagto");
          x.alpis = f.AlPisF100();
          x.alcofins = f.AlCofinsF100();
        });
  }
  // The rate warnings and errors raised while loading do not count. A payable rejected above adds
  // nothing to fretes.
  return !fontes.fretes.empty() || !fontes.titulos.empty() || !fontes.f550.empty() || !fontes.ativos.empty() ||
         !fontes.caixa.empty();
}

// Writes one F100 per freight payable, with its full value as the operation and as the base of
// both contributions.
void TPisCofins::GerarRegistroF100Cte(const TFontesF& fontes) {
  for (const TFontesF::FreteCte& x : fontes.fretes) {
    const std::string cod = ObterParticipante("fornecedor", x.cdfornecedor);
    TRegistroF100& r = fsped->Bloco_F().RegistroF100New();
    r.IND_OPER = indRepCustosDespesasEncargos;
    r.COD_PART = cod;
    r.DT_OPER = x.dtemissao;
    r.VL_OPER = x.vlautpagto;
    r.VL_BC_PIS = x.vlautpagto;
    r.ALIQ_PIS = core::Currency::fromDouble(x.alpis);
    // The rate itself picks the situation, by an exact comparison of doubles. A change to the rate
    // that AlPisF100 returns has to be matched here, or the line silently falls to "50".
    r.CST_PIS = LerEnum<TZAZiCstPis>(x.alpis == 1.2375 ? "60" : "50");
    // At 1.65 a payable of 1000.00 gives 16.50. The amount is calculated here, because the
    // selection brings no contribution values.
    r.VL_PIS = percentualBlocoF(x.vlautpagto, x.alpis);
    r.VL_BC_COFINS = x.vlautpagto;
    r.ALIQ_COFINS = core::Currency::fromDouble(x.alcofins);
    // COFINS is tested against its own rate, independently of the PIS choice above. At 5.7 a
    // payable of 1000.00 gives "60" and 57.00.
    r.CST_COFINS = LerEnum<TZAZiCstCofins>(x.alcofins == 5.7 ? "60" : "50");
    r.VL_COFINS = percentualBlocoF(x.vlautpagto, x.alcofins);
    r.NAT_BC_CRED = LerEnum<TZAZiNatBcCred>("03");
    r.IND_ORIG_CRED = opcMercadoInterno;
  }
}

void TPisCofins::GerarRegistroF120(const TFontesF& fontes) {
  // The position in this table is the value of the enumerator, so "04" at index 2 becomes value 2.
  // The order must follow TZAZiIdentBemImob, and "02" is absent, so the code cannot simply be
  // reduced by one.
  static const char* const bens[] = {"01", "03", "04", "05", "06"};
  for (const TFontesF::Ativo& a : fontes.ativos) {
    TRegistroF120& r = fsped->Bloco_F().RegistroF120New();
    r.NAT_BC_CRED = baseCreditoBlocoF(a.natbc);
    // Set first as the default and replaced by the loop when the code is in the table.
    r.IDENT_BEM_IMOB = iocOutros;
    for (int i = 0; i < 5; ++i)
      if (a.bem == bens[i]) r.IDENT_BEM_IMOB = static_cast<TZAZiIdentBemImob>(i);
    r.IND_ORIG_CRED = origemCreditoBlocoF(a.origem);
    r.IND_UTIL_BEM_IMOB = a.utilizacao == "1"   ? ubiProducaoBensDestinadosVenda
                          : a.utilizacao == "2" ? ubiPrestacaoServicos
                          : a.utilizacao == "3" ? ubiLocacaoTerceiros
                                                : ubiOutros;
    // Bases and contributions are copied from the book's line and are not worked out again from
    // the rates.
    r.VL_OPER_DEP = a.vldeducao;
    r.CST_PIS = LerEnum<TZAZiCstPis>(a.nustpis);
    r.VL_BC_PIS = a.vlbasepis;
    r.ALIQ_PIS = core::Currency::fromDouble(a.alpis);
    r.VL_PIS = a.vlpis;
    r.CST_COFINS = LerEnum<TZAZiCstCofins>(a.nustcofins);
    r.VL_BC_COFINS = a.vlbasecofins;
    r.ALIQ_COFINS = core::Currency::fromDouble(a.alcofins);
    r.VL_COFINS = a.vlcofins;
    r.COD_CTA = ContaItem(a.cdplcontabil0500, 0, "", false);
  }
}

// Spreads a title's bases and contributions over its settlements in proportion to the amount paid,
// and writes an F100 for each settlement in the period.
void TPisCofins::GerarRegistroF100Titulos(const TFontesF& fontes) {
  for (const TFontesF::Titulo& t : fontes.titulos) {
    const std::string tipo = t.receber ? "Contas a receber " : "Contas a pagar ";
    // This also protects the division in parteBlocoF, which has the title's value as its divisor.
    if (t.vltitulo.raw() <= 0) {
      // No share of a title without value: the title is reported, not divided.
      ferro_.push_back(tipo + t.numero + " está com o valor zerado: suas baixas não entram no bloco F.");
      continue;
    }
    struct Baixa {
      core::Date dtbaixa;
      core::Currency vlbaixa;
    };
    // The title's settlements are loaded whatever their date, since the remainder of the last one
    // depends on the earlier ones. The order by date and code settles which one is last.
    std::vector<Baixa> baixas;
    Consultar(std::string("select dtbaixa, vlbaixa from baixa where cdempresa=:e and ") +
                  (t.receber ? "cdduplicata" : "cdautpagto") + "=:c order by dtbaixa, cdbaixa",
              {{"e", session().cdempresa()}, {"c", t.codigo}}, [&](TLinhaSql& q) {
                baixas.push_back({q.dt("dtbaixa"), q.c("vlbaixa")});
              });
    // Four amounts run in parallel: PIS base, PIS, COFINS base and COFINS. The same order is used
    // when v is copied into the record. resto starts as the full amounts and loses each
    // settlement's share.
    core::Currency resto[4] = {t.vlbasepis, t.vlpis, t.vlbasecofins, t.vlcofins};
    const core::Currency total[4] = {t.vlbasepis, t.vlpis, t.vlbasecofins, t.vlcofins};
    for (std::size_t i = 0; i < baixas.size(); ++i) {
      const Baixa& b = baixas[i];
      if (t.receber && t.alpis == 0) ferro_.push_back(tipo + t.numero + " está com a alíquota do pis zerada.");
      if (t.receber && t.alcofins == 0) ferro_.push_back(tipo + t.numero + " está com a alíquota do cofins zerada.");
      core::Currency parte[4];
      // The shares are taken off before the period test, so settlements of other months also
      // reduce resto. Moving the test up would give the last settlement their part as well.
      for (int k = 0; k < 4; ++k) {
        parte[k] = parteBlocoF(total[k], b.vlbaixa, t.vltitulo);
        resto[k] -= parte[k];
      }
      if (b.dtbaixa < flp1a.dtinicio || flp1a.dtfinal < b.dtbaixa) continue;
      // The last settlement of a title paid off takes what the others left.
      const bool ultima = i + 1 == baixas.size() && t.vlsaldo.isZero() && baixas.size() > 1;
      // The settlement's own share has already left resto, so it is added back. PIS of 1.00 over
      // three payments of 100.00 on a title of 300.00 gives 0.33 each and leaves 0.01, and the
      // last one takes 0.34. A sole settlement keeps its plain share.
      core::Currency v[4];
      for (int k = 0; k < 4; ++k) v[k] = ultima ? resto[k] + parte[k] : parte[k];
      const std::string cod = ObterParticipante(t.receber ? "cliente" : "fornecedor", t.participante);
      TRegistroF100& r = fsped->Bloco_F().RegistroF100New();
      // A situation with no operation indicator, or with one other than "0" and "1", is classed as
      // revenue not taxed.
      r.IND_OPER = t.indoper == "0"   ? indRepCustosDespesasEncargos
                   : t.indoper == "1" ? indRepReceitaAuferida
                                      : indRepReceitaNaoAuferida;
      r.COD_PART = cod;
      r.DT_OPER = b.dtbaixa;
      // The amount paid, not the title's value, so it agrees with the proportion used for the
      // bases.
      r.VL_OPER = b.vlbaixa;
      r.CST_PIS = LerEnum<TZAZiCstPis>(t.nustpis);
      r.CST_COFINS = LerEnum<TZAZiCstCofins>(t.nustcofins);
      r.ALIQ_PIS = core::Currency::fromDouble(t.alpis);
      r.ALIQ_COFINS = core::Currency::fromDouble(t.alcofins);
      r.VL_BC_PIS = v[0];
      r.VL_PIS = v[1];
      r.VL_BC_COFINS = v[2];
      r.VL_COFINS = v[3];
      r.NAT_BC_CRED = baseCreditoBlocoF(t.natbc);
      r.IND_ORIG_CRED = origemCreditoBlocoF(t.origem);
      r.COD_CTA = ContaItem(t.cdplcontabil0500, 0, "", false);
      r.DESC_DOC_OPER = t.dsdocumento;
    }
  }
}

// Goes through the settlements twice, for the revenue per invoice and for the withholdings, then
// writes the F500 from the totals. The totals are also left in the fcaixa fields, and the finished
// F500 goes to GerarApuracaoCaixaM.
void TPisCofins::GerarRegimeCaixa(const TFontesF& fontes) {
  // F525: the revenue received per invoice.
  core::Currency recebido, icms, iss, deducoes;
  // Stays null when no settlement withheld PIS, and is passed on like that at the end.
  TRegistroF600* f600 = nullptr;
  const bool issForaDaBase = fempresa.boissforabasepiscofins == "S";
  for (const TFontesF::BaixaCaixa& b : fontes.caixa) {
    TRegistroF525* r = nullptr;
    // Looks for a line of the same invoice number in the current establishment. An invoice paid in
    // two parts of 400.00 and 600.00 thus has one F525 with 1000.00 and not two lines.
    for (const auto& x : fsped->Bloco_F().RegistroF001().RegistroF010.Ultimo().RegistroF525)
      if (x->NUM_DOC == b.nusaida) r = x.get();
    if (!r) {
      r = &fsped->Bloco_F().RegistroF525New();
      r->IND_REC = crDocumentoFiscal;
      r->NUM_DOC = b.nusaida;
      r->CST_PIS = LerEnum<TZAZiCstPis>("01");
      r->CST_COFINS = LerEnum<TZAZiCstCofins>("01");
    }
    r->VL_REC += b.total();
    r->VL_REC_DET += b.total();
    recebido += b.total();
    icms += b.vlicms;
    iss += b.vliss;
    // This sum is used only under the court decision. ISS enters it just when the company keeps
    // ISS out of the base.
    deducoes += (issForaDaBase ? b.vliss : core::Currency()) + b.vlicms + b.vldesconto + b.vldevolucao;
    // Adds up the contributions stored with the settlements, which is a separate figure from what
    // the F500 calculates on the total.
    fcaixaPis += b.vlpis;
    fcaixaCofins += b.vlcofins;
  }
  fcaixaRecebido = recebido;
  fcaixaIss = iss;
  fcaixaIcms = icms;
  // F600: the withholdings of the settlements, in one line.
  for (const TFontesF::BaixaCaixa& b : fontes.caixa) {
    // PIS withheld is what admits a settlement to the F600. The record is created at the first
    // such settlement and later ones add to it, so there is no empty F600.
    if (b.retpis.raw() <= 0) continue;
    if (!f600) {
      f600 = &fsped->Bloco_F().RegistroF600New();
      f600->IND_NAT_RET = indOutrasRetencoes;
      // One line stands for the whole period, so it is dated on the period's first day and not on
      // that of a settlement.
      f600->DT_RET = flp1a.dtinicio;
      f600->COD_REC = "5952";
      f600->IND_NAT_REC = inrCumulativa;
      f600->CNPJ = platform::dfe::lettersAndDigits(fempresa.nucnpj);
      f600->IND_DEC = "0";
    }
    f600->VL_BC_RET += b.vlbasepis;
    // The total includes the CSLL, which has no field of its own here. With 6.50, 30.00 and 10.00
    // withheld VL_RET grows by 46.50, while the PIS and COFINS fields account for 36.50.
    f600->VL_RET += b.retpis + b.retcofins + b.retcsll;
    f600->VL_RET_PIS += b.retpis;
    f600->VL_RET_COFINS += b.retcofins;
  }
  // F500: the period's cash receipts at the cumulative rates.
  TRegistroF500& r = fsped->Bloco_F().RegistroF500New();
  r.VL_REC_CAIXA = recebido;
  // From 10000.00 received with 1000.00 of ICMS and 500.00 of ISS the base is 9000.00, or 8500.00
  // when the company keeps ISS out. On 9000.00 the PIS is 58.50 and the COFINS 270.00.
  const core::Currency base = recebido - icms - (fempresa.boissforabasepiscofins == "S" ? iss : core::Currency());
  r.CST_PIS = LerEnum<TZAZiCstPis>("01");
  r.ALIQ_PIS = core::Currency::fromDouble(0.65);
  r.VL_BC_PIS = base;
  r.VL_PIS = percentualBlocoF(base, 0.65);
  r.CST_COFINS = LerEnum<TZAZiCstCofins>("01");
  r.ALIQ_COFINS = core::Currency::fromDouble(3);
  r.VL_BC_COFINS = base;
  r.VL_COFINS = percentualBlocoF(base, 3);
  if (fempresa.bodecisaojudicialpiscofins == "S") {
    // Court decision: the deductions leave the base, then each contribution
    // leaves the other's base and its own.
    r.VL_DESC_PIS = deducoes;
    // First pass, which replaces the values set above. With 10000.00 received and 1000.00 of
    // deductions, the base is 9000.00 and the contributions are 58.50 and 270.00.
    r.VL_BC_PIS = recebido - r.VL_DESC_PIS;
    r.VL_PIS = percentualBlocoF(r.VL_BC_PIS, 0.65);
    r.VL_DESC_COFINS = deducoes;
    r.VL_BC_COFINS = recebido - r.VL_DESC_COFINS;
    r.VL_COFINS = percentualBlocoF(r.VL_BC_COFINS, 3);
    // Keeps the first-pass COFINS for the COFINS deduction below, after the PIS has been worked
    // out again.
    const core::Currency cofinsDoPasso2 = r.VL_COFINS;
    // Second pass for PIS: the deductions grow to 1000.00 + 58.50 + 270.00 = 1328.50, so the base
    // falls to 8671.50.
    r.VL_DESC_PIS = r.VL_DESC_PIS + r.VL_PIS + r.VL_COFINS;
    r.VL_BC_PIS = recebido - r.VL_DESC_PIS;
    r.VL_PIS = percentualBlocoF(r.VL_BC_PIS, 0.65);
    // VL_PIS is by now the second-pass value, while the COFINS is still that of the first pass.
    // The order of these steps is therefore part of the result, and computing COFINS before PIS
    // would change it.
    r.VL_DESC_COFINS = r.VL_DESC_COFINS + r.VL_PIS + cofinsDoPasso2;
    r.VL_BC_COFINS = recebido - r.VL_DESC_COFINS;
    r.VL_COFINS = percentualBlocoF(r.VL_BC_COFINS, 3);
    const std::string processo = core::trimBlanks(fempresa.nuprocessoexclusaoiss);
    // A missing process number costs only the F509 and a warning. The F500 keeps the reduced
    // bases.
    if (processo.empty()) {
      ferro_.push_back(
          "Decisão judicial do PIS/COFINS ativa, mas a empresa não tem o número do processo de exclusão do ISS: "
          "registro F509 não gerado.");
    } else {
      TRegistroF509& p = fsped->Bloco_F().RegistroF509New();
      p.NUM_PROC = processo;
      p.IND_PROC = opJusticaFederal;
    }
  }
  fcaixaF500 = true;
  // Has to come last: it receives the F500 after the court decision has changed it, and the fcaixa
  // totals are already set.
  GerarApuracaoCaixaM(r, f600);
}

void TPisCofins::GerarRegistroF550(const TFontesF& fontes) {
  // A taxed item without its rate is reported whatever the regime; the F550
  // lines themselves only under the accrual-basis consolidation.
  Consultar(
      "select s.nusaida, coalesce(i.alpis, 0) as alpis, "
      "coalesce(i.alcofins, 0) as alcofins from saida s join "
      "itsaida i on i.cdempresa=s.cdempresa and i.cdsaida=s.cdsaida "
      "where s.cdempresa=:e and s.dtemissao "
      "between :i and :f and i.nustpis='01' and i.nustcofins='01' and "
      "(coalesce(i.alpis, 0)=0 or "
      "coalesce(i.alcofins, 0)=0) order by s.cdsaida, i.cditsaida",
      P(), [this](TLinhaSql& q) {
        // An item with both rates at zero gives two messages, one per contribution. The check
        // works item by item, so an invoice can be named more than once.
        const std::string nota = "A nota " + q.s("nusaida") + " está com a situação tributária do ";
        if (q.d("alpis") == 0) ferro_.push_back(nota + "PIS como 01 mas está com a alíquota 0 (zero).");
        if (q.d("alcofins") == 0) ferro_.push_back(nota + "COFINS como 01 mas está com a alíquota 0 (zero).");
      });
  // Without the accrual-basis selection the method ends with the check above.
  if (!fontes.abriuF550) return;
  for (const TFontesF::Grupo550& g : fontes.f550) {
    TRegistroF550& r = fsped->Bloco_F().RegistroF550New();
    // Includes the IPI, as summed while loading, and so may be above the two bases.
    r.VL_REC_COMP = g.vltotal;
    r.CST_PIS = LerEnum<TZAZiCstPis>(g.nustpis);
    r.VL_BC_PIS = g.vlbasepis;
    r.ALIQ_PIS = core::Currency::fromDouble(g.alpis);
    r.VL_PIS = g.vlpis;
    r.CST_COFINS = LerEnum<TZAZiCstCofins>(g.nustcofins);
    r.VL_BC_COFINS = g.vlbasecofins;
    r.ALIQ_COFINS = core::Currency::fromDouble(g.alcofins);
    r.VL_COFINS = g.vlcofins;
    r.COD_MOD = g.modelo;
    r.CFOP = g.cdcfop;
  }
}

}  // namespace orvane::sped
