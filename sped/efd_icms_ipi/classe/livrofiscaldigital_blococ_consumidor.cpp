// Block C consumer invoices of model 02 (series D): a company of profile "A"
// reports each invoice (C350 with its items C370 and analytic lines C390);
// any other a daily summary per series (C300 with the cancelled numbers C310,
// the analytic lines C320 and their items C321). Items and units met here are
// declared in block 0.
#include "core/errors.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "sped/efd_icms_ipi/classe/livrofiscaldigital.h"
#include "sped/efd_icms_ipi/classe/valores_efd.h"

namespace orvane::sped {

using persistence::session;

namespace {

// A null column becomes an empty field, while a stored zero is still written through DecimalCurto;
// this keeps "not recorded" apart from "zero" in the records.
std::string ColunaCons(TLinhaSql& q, const char* n) {
  return q.nulo(n) ? std::string() : DecimalCurto(q.c(n).toDouble());
}

// CST_ICMS: a three-character situation (a CSOSN) already carries the origin.
std::string CstCons(const std::string& origem, const std::string& st) { return st.size() == 3 ? st : origem + st; }

// Day, month and year for the text of messages only; dates inside records go through DataEfd
// instead. A four-digit year takes 10 characters plus the terminator, which fits the buffer.
std::string DataCons(core::Date d) {
  const auto c = d.civil();
  char b[16];
  std::snprintf(b, sizeof b, "%02d/%02d/%04d", c.day, c.month, c.year);
  return b;
}

// A cancelled, denied or voided series D invoice carries no value: its ICMS is no debit of
// the period. The daily summary keeps its number in the range and in C310.
#define SERIE_D_EM_VIGOR "coalesce(s.nustdocumento,'') not in ('02','03','04','05')"

// The analytic sums of items `i` of invoices `s`, per origin, situation, CFOP and rate.
const char* const kAnaliticoCons =
    "select pr.cdorigem, i.nusticms, i.cdcfop, i.alicms, sum(coalesce(i.vltotal,0)+coalesce(i.vlfrete,0)+"
    "coalesce(i.vlicmssubtrib,0)+coalesce(i.vlseguro,0)+coalesce(i.vloutdespesa,0)+coalesce(i.vlipi,0)-"
    "coalesce(i.vldesconto,0)) as vloperacao, sum(coalesce(i.vlbaseicms,0)) as vlbaseicms, sum(coalesce(i.vlicms,0)) "
    "as vlicms, sum(coalesce(i.vlbaseicmsred,0)) as vlbaseicmsred from itsaida i join saida s on "
    "s.cdempresa=i.cdempresa and s.cdsaida=i.cdsaida left join produto pr on pr.cdempresa=i.cdempresa and "
    "pr.cdproduto=i.cdproduto where i.cdempresa=:e and s.nudocfiscalicms='02' and ";
// Starts with a blank because it is glued straight onto the caller's filter. The grouping columns
// must stay the same as the plain columns of kAnaliticoCons, and the ordering fixes the sequence
// in which the analytic lines are written.
const char* const kGrupoAnaliticoCons =
    " group by pr.cdorigem, i.nusticms, i.cdcfop, i.alicms order by pr.cdorigem, i.nusticms, i.cdcfop, i.alicms";

// One analytic group. The rate is held twice: alicmstexto is the field to print, empty when the
// column is null, and alicms is the number bound again as a parameter when the items of the group
// are looked up.
struct AnaliticoCons {
  std::string cdorigem, nusticms, alicmstexto;
  std::int32_t cdcfop = 0;
  bool semcfop = false;
  double alicms = 0;
  // vloperacao is the item total plus freight, substitution ICMS, insurance, other expenses and
  // IPI, less the discount: an item of 100.00 with freight 10.00 and discount 5.00 counts 105.00.
  core::Currency vloperacao, vlbaseicms, vlicms, vlbaseicmsred;
};

// The filter is placed right after "and ", so it must be a non-empty condition, and p must bind :e
// as well as each name the filter uses. The left join on the product keeps items without a product
// row in the sums.
std::vector<AnaliticoCons> LerAnaliticoCons(const std::string& filtro, const platform::db::Params& p) {
  std::vector<AnaliticoCons> r;
  ConsultarEfd(std::string(kAnaliticoCons) + filtro + kGrupoAnaliticoCons, p, [&r](TLinhaSql& q) {
    AnaliticoCons& a = r.emplace_back();
    a.cdorigem = core::trimBlanks(q.s("cdorigem"));
    a.nusticms = core::trimBlanks(q.s("nusticms"));
    // A null CFOP and a zero one are treated alike, as not filled in.
    a.semcfop = q.nulo("cdcfop") || q.i("cdcfop") == 0;
    a.cdcfop = static_cast<std::int32_t>(q.i("cdcfop"));
    a.alicms = q.d("alicms");
    a.alicmstexto = ColunaCons(q, "alicms");
    a.vloperacao = q.c("vloperacao");
    a.vlbaseicms = q.c("vlbaseicms");
    a.vlicms = q.c("vlicms");
    a.vlbaseicmsred = q.c("vlbaseicmsred");
  });
  return r;
}

// Shared by C320 and C390, so a change in the order or number of fields changes both records.
// Origin "0" with situation "60" gives "060"; a group without CFOP gets an empty field rather than
// "0".
std::vector<std::string> CamposAnaliticoCons(const AnaliticoCons& a) {
  return {CstCons(a.cdorigem, a.nusticms), a.semcfop ? std::string() : std::to_string(a.cdcfop), a.alicmstexto,
          SetZero(a.vloperacao), SetZero(a.vlbaseicms), SetZero(a.vlicms), SetZero(a.vlbaseicmsred), ""};
}

}  // namespace

// The profile is trimmed before the comparison, so a padded "A" still selects the detailed form;
// an empty profile falls to the daily summary.
void TLivroFiscalDigital::GerarC300() {
  if (core::trimBlanks(fempresa.cdind_perfil) == "A")
    GerarC350();
  else
    GerarC300Resumo();
}

// The unit of an item as 0190 declares it, the item and its unit declared.
std::string TLivroFiscalDigital::UnidadeItem(TLinhaSql& q) {
  // The unit is registered before its index is looked up, since the lookup searches the list that
  // registration fills. Calling this to fill a field therefore also changes the block 0 lists.
  const auto un = static_cast<std::int32_t>(q.i("cdunidade"));
  AdicionarUnidade(un, q.s("nmunidade"), q.s("dsunidade"));
  AdicionarItem(static_cast<std::int32_t>(q.i("cdproduto")), q.s("nmproduto"), q.s("nuclfiscal"), q.s("cdtpitem"), un);
  const int k = IndiceUnidade(un);
  return k >= 0 ? funidade[static_cast<std::size_t>(k)].unid() : std::string();
}

// One C300 per series and issue date, with its children written by queries nested in the row
// callback, so each child follows its parent. The range covers all numbers, the sums only the
// invoices in force: 10 (100.00), 11 with situation 02 (50.00) and 12 (30.00) give range 10 to 12
// and total 130.00. A day with none in force totals zero, not null.
void TLivroFiscalDigital::GerarC300Resumo() {
  struct Dia {
    std::int64_t cdserie;
    core::Date data;
  };
  std::vector<Dia> dias;
  ConsultarEfd(
      "select s.cdserie, se.nuserie, s.dtemissao, min(s.nusaida) as nuinicial, max(s.nusaida) as nufinal, "
      "coalesce(sum(case when " SERIE_D_EM_VIGOR " then s.vltotal end),0) as vltotal, "
      "coalesce(sum(case when " SERIE_D_EM_VIGOR " then s.vlpis end),0) as vlpis, "
      "coalesce(sum(case when " SERIE_D_EM_VIGOR " then s.vlcofins end),0) as vlcofins from saida s join serie se on "
      "se.cdempresa=s.cdempresa and se.cdserie=s.cdserie where s.cdempresa=:e and s.nudocfiscalicms='02' and "
      "s.dtemissao between :i and :f group by s.cdserie, se.nuserie, s.dtemissao order by s.cdserie, se.nuserie, "
      "s.dtemissao",
      P(), [&](TLinhaSql& q) {
        if (fpgb) fpgb->step(1, ftpregistro);
        // Called from inside the row callback, so a period without these invoices does not open
        // the block from here.
        AbrirBlocoC();
        Escrever("C300", {"02", core::trimBlanks(q.s("nuserie")), "", q.s("nuinicial"), q.s("nufinal"),
                          DataEfd(q.dt("dtemissao")), ColunaCons(q, "vltotal"), ColunaCons(q, "vlpis"),
                          ColunaCons(q, "vlcofins"), ""});
        const Dia d{q.i("cdserie"), q.dt("dtemissao")};
        // The key of the day, reused by the C310 query, the analytic sums and, extended, the item
        // query; the names :e, :s and :d must match in all three.
        const platform::db::Params p = {{"e", session().cdempresa()}, {"s", d.cdserie}, {"d", d.data}};
        ConsultarEfd(
            "select nusaida from saida where cdempresa=:e and cdserie=:s and dtemissao=:d and nudocfiscalicms='02' "
            "and nustdocumento='02' order by nusaida, cdsaida",
            p, [this](TLinhaSql& c) {
              if (fpgb) fpgb->step(1, ftpregistro);
              Escrever("C310", {c.s("nusaida")});
            });
        const std::string dia = DataCons(d.data);
        for (const AnaliticoCons& a : LerAnaliticoCons("s.cdserie=:s and s.dtemissao=:d and " SERIE_D_EM_VIGOR, p)) {
          // Tested before the write, so the incomplete group leaves no C320. The break limits this
          // to one message per series and day, and the groups after it are not written either.
          // When both are missing, the message names the origin.
          if (a.cdorigem.empty() || a.semcfop) {
            fmensagem.push_back("Existe Nota Série D na data " + dia + " possui produto(s) com a " +
                                (a.cdorigem.empty() ? "origem" : "CFOP") + " não preenchido.");
            break;
          }
          EscreverLinha("C320", LinhaEfd("C320", CamposAnaliticoCons(a)));
          // The C320 is already written at this point; only its items are skipped, because the
          // item query selects by situation.
          if (a.nusticms.empty()) {
            fmensagem.push_back("Situação tributária do ICMS não preenchida para Nota Fiscal modelo 02 da data " +
                                dia + ".");
            continue;
          }
          // A copy, so that p keeps just the day's key for the next group. Here :c is the CFOP,
          // whereas in GerarC350 it is the invoice code.
          platform::db::Params pi = p;
          pi.add("c", a.cdcfop).add("t", a.nusticms).add("a", a.alicms);
          // Items are summed per product over the whole day, and vlitem is net of discount: 100.00
          // with discount 5.00 gives 95.00, with the 5.00 also in its own field.
          ConsultarEfd(
              "select i.cdproduto, pr.cdorigem, pr.nmproduto, pr.nuclfiscal, pr.cdtpitem, pr.cdunidade, un.nmunidade, "
              "un.dsunidade, sum(coalesce(i.qtitem,0)) as qtitem, sum(coalesce(i.vltotal,0)-coalesce(i.vldesconto,0)) "
              "as vlitem, sum(coalesce(i.vldesconto,0)) as vldesconto, sum(coalesce(i.vlbaseicms,0)) as vlbaseicms, "
              "sum(coalesce(i.vlicms,0)) as vlicms, sum(coalesce(i.vlpis,0)) as vlpis, sum(coalesce(i.vlcofins,0)) as "
              "vlcofins from itsaida i join saida s on s.cdempresa=i.cdempresa and s.cdsaida=i.cdsaida join produto pr "
              "on pr.cdempresa=i.cdempresa and pr.cdproduto=i.cdproduto left join unidade un on "
              "un.cdempresa=pr.cdempresa and un.cdunidade=pr.cdunidade where i.cdempresa=:e and s.cdserie=:s and "
              "s.dtemissao=:d and s.nudocfiscalicms='02' and " SERIE_D_EM_VIGOR " and i.cdcfop=:c and i.nusticms=:t and "
              "coalesce(i.alicms,0)=:a group by i.cdproduto, pr.cdorigem, pr.nmproduto, pr.nuclfiscal, pr.cdtpitem, "
              "pr.cdunidade, un.nmunidade, un.dsunidade order by i.cdproduto",
              pi, [&](TLinhaSql& r) {
                // The query does not restrict the origin, so it is checked here. If products of
                // origins 0 and 1 share CFOP, situation and rate, there are two C320 lines and the
                // query returns both products each time; without this test each would appear under
                // both lines.
                if (core::trimBlanks(r.s("cdorigem")) != a.cdorigem) return;
                Escrever("C321", {std::to_string(r.i("cdproduto")), DecimalCurto(r.d("qtitem")), UnidadeItem(r),
                                  SetZero(r.c("vlitem")), SetZero(r.c("vldesconto"), "00"),
                                  SetZero(r.c("vlbaseicms")), SetZero(r.c("vlicms")), SetZero(r.c("vlpis")),
                                  SetZero(r.c("vlcofins"))});
              });
        }
      });
}

// Writes each invoice as C350, then its C370 items, then its C390 lines. The itlp1a condition is
// an exists and not a join, so several matching rows there cannot repeat the invoice.
void TLivroFiscalDigital::GerarC350() {
  // Invoices to a consumer without a customer record are reported too, with an
  // empty CNPJ_CPF. A cancelled, denied or voided one is not: C350 has no situation,
  // and its C390 would carry ICMS the book does not debit.
  ConsultarEfd(
      "select s.cdsaida, s.nusaida, s.dtemissao, s.vltotal, s.vlproduto, s.vldesconto, s.vlpis, s.vlcofins, "
      "s.cdcliente, c.nucnpj, c.nucpf from saida s left join cliente c on c.cdempresa=s.cdempresa and "
      "c.cdcliente=s.cdcliente where s.cdempresa=:e and s.nudocfiscalicms='02' and s.dtemissao between :i and :f "
      "and " SERIE_D_EM_VIGOR " and exists (select 1 from itlp1a t where t.cdempresa=s.cdempresa and t.cdsaida=s.cdsaida and t.cdlp1a=:l and "
      "t.cdtpimposto=1) order by s.nusaida, s.cdsaida",
      P(), [&](TLinhaSql& q) {
        if (fpgb) fpgb->step(1, ftpregistro);
        const std::string numero = q.s("nusaida");
        // The CNPJ is preferred and the CPF used only when the first yields nothing; the result is
        // reduced to digits.
        std::string documento = DocumentoParticipante(q.s("nucnpj"));
        documento = SoDigitos(documento.empty() ? DocumentoParticipante(q.s("nucpf")) : documento);
        // Only an invoice linked to a customer raises the message; one without a customer code is
        // a normal consumer sale. The C350 is written in both cases.
        if (documento.empty() && !q.nulo("cdcliente"))
          fmensagem.push_back("O cliente da nota série D " + numero +
                              " está sem CNPJ e CPF: o campo CNPJ_CPF vai vazio no registro C350.");
        AbrirBlocoC();
        Escrever("C350", {"D", "", numero, DataEfd(q.dt("dtemissao")), documento, DecimalCurto(q.d("vlproduto")),
                          ColunaCons(q, "vltotal"), ColunaCons(q, "vldesconto"), ColunaCons(q, "vlpis"),
                          ColunaCons(q, "vlcofins"), ""});
        const platform::db::Params p = {{"e", session().cdempresa()}, {"c", q.i("cdsaida")}};
        // Item number within the invoice, restarting at 1 for each C350. It follows the query's
        // order by product and item code, and a product sold on two lines gets two C370 records.
        int n = 0;
        ConsultarEfd(
            "select i.cdproduto, i.qtitem, i.vltotal, i.vldesconto, pr.nmproduto, pr.nuclfiscal, pr.cdtpitem, "
            "pr.cdunidade, un.nmunidade, un.dsunidade from itsaida i join produto pr on pr.cdempresa=i.cdempresa and "
            "pr.cdproduto=i.cdproduto left join unidade un on un.cdempresa=pr.cdempresa and un.cdunidade=pr.cdunidade "
            "where i.cdempresa=:e and i.cdsaida=:c order by i.cdproduto, i.cditsaida",
            p, [&](TLinhaSql& r) {
              Escrever("C370", {std::to_string(++n), std::to_string(r.i("cdproduto")), DecimalCurto(r.d("qtitem")),
                                UnidadeItem(r), SetZero(r.c("vltotal")), SetZero(r.c("vldesconto"), "00")});
            });
        // No situation filter is needed, as the outer query has already left out the invoices not
        // in force.
        for (const AnaliticoCons& a : LerAnaliticoCons("i.cdsaida=:c", p)) {
          // Unlike the daily summary, a missing origin is only reported: the C390 is still
          // written, its CST holding the situation alone.
          if (a.cdorigem.empty())
            fmensagem.push_back("A nota " + numero + " possui produto(s) com a origem não preenchido.");
          EscreverLinha("C390", LinhaEfd("C390", CamposAnaliticoCons(a)));
        }
      });
}

}  // namespace orvane::sped
