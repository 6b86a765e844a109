// Block C fiscal-printer documents: per printer (C400) its reductions Z of the
// period (C405) from the 60M records, the partial totalizers of each day (C420)
// from the 60A records with the items behind them (C425, profiles other than
// "A"), the coupons and their items (C460/C470, profile "A"), and the day's
// analytic lines (C490).
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <tuple>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "sped/efd_icms_ipi/classe/livrofiscaldigital.h"
#include "sped/efd_icms_ipi/classe/valores_efd.h"

namespace orvane::sped {

using persistence::session;

namespace {

// An amount or rate of the fiscal-printer registers: two decimals at most.
std::string ColunaEcf(TLinhaSql& q, const char* n) {
  // A null column leaves the field empty, while a stored zero still goes through SetZero, so the
  // two reach the line by different paths.
  return q.nulo(n) ? std::string() : SetZero(q.c(n));
}

// Day, month and year with leading zeros, as in "05/03/2024". It serves the warning texts only;
// dates inside a register line go through DataEfd.
std::string DataEcf(core::Date d) {
  const auto c = d.civil();
  char b[16];
  std::snprintf(b, sizeof b, "%02d/%02d/%04d", c.day, c.month, c.year);
  return b;
}

// "###,###,##0.00" with the Brazilian separators: 1234.5 gives "1.234,50".
std::string MilharEcf(core::Currency v) {
  // The value is rounded to whole centavos once, so the integer part and the two decimals come
  // from the same number: 1234.5 becomes 123450, then 1234 and 50.
  const std::int64_t centavos = std::llround(v.toDouble() * 100);
  // The sign is set aside here and put back at the end. Otherwise -0.50 would lose it, since its
  // integer part is plain 0; it now gives "-0,50".
  const std::int64_t a = centavos < 0 ? -centavos : centavos;
  std::string inteiro = std::to_string(a / 100);
  // Points go in from right to left, so an insertion never moves a position still to be visited:
  // "1234567" becomes "1234.567" and then "1.234.567". Stopping above 0 keeps "123" from getting a
  // leading point.
  for (int i = static_cast<int>(inteiro.size()) - 3; i > 0; i -= 3) inteiro.insert(static_cast<std::size_t>(i), ".");
  char c[4];
  std::snprintf(c, sizeof c, "%02d", static_cast<int>(a % 100));
  return (centavos < 0 ? "-" : "") + inteiro + "," + c;
}

// CST_ICMS: the origin before a two-character situation.
std::string CstEcf(const std::string& origem, const std::string& st) { return st.size() == 2 ? origem + st : st; }

// 7 gives "07" and 12 stays "12"; from 100 on the text simply grows to three digits.
std::string DoisDigitosEcf(int n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); }

// The rate of a taxed totalizer, in hundredths: "1800" or "18,0" gives 1800;
// -1 for a status that is no rate.
int AliquotaTotalizadorEcf(const std::string& s) {
  // Four digits are already hundredths, so "0700" is 700 without further scaling.
  const bool quatro = s.size() == 4 && s.find_first_not_of("0123456789") == std::string::npos;
  // The other accepted shape is exactly two digits, a comma and one digit. The casts matter
  // because isdigit is undefined for negative char values, which accented letters can produce.
  const bool comVirgula = s.size() == 4 && s[2] == ',' && std::isdigit(static_cast<unsigned char>(s[0])) &&
                          std::isdigit(static_cast<unsigned char>(s[1])) &&
                          std::isdigit(static_cast<unsigned char>(s[3]));
  // "0000" gives 0, which still counts as a rate: callers test for >= 0, and only -1 means that
  // the status is none.
  if (quatro) return std::stoi(s);
  // The single decimal is worth ten hundredths: "12,5" gives 12 * 100 + 5 * 10 = 1250.
  if (comVirgula) return std::stoi(s.substr(0, 2)) * 100 + (s[3] - '0') * 10;
  return -1;
}

// A day's item sum of a printer.
struct ItemEcf {
  // The day of the coupons; c425 compares it with the day of the reduction Z being written.
  core::Date data;
  std::int32_t cdproduto = 0, cdunidade = 0;
  std::string nmproduto, nuclfiscal, cdtpitem, nmunidade, dsunidade, nusticms;
  // True when the rate is null or zero. It splits the items between the letter totalizers, which
  // take only those without a rate, and the taxed ones, which take only those with one.
  bool semaliquota = true;
  // alicms is a percentage, so it is multiplied by 100 before it meets a totalizer's rate in
  // hundredths.
  double alicms = 0, qtitem = 0;
  core::Currency vlitem;
};

}  // namespace

// For each printer the analytic sums, totalizers and item sums of the whole period are first
// loaded into vectors. The 60M records are then walked day by day, and each picks its own day's
// rows out of them. The lines must come out parent first: C400, C405, then each C420 with its
// C425, or the coupons, and last C490.
void TLivroFiscalDigital::GerarC400() {
  const bool perfilA = core::trimBlanks(fempresa.cdind_perfil) == "A";
  // The exists test drops printers without a 60M record in the period, so they open no block and
  // write no C400. The left joins keep a printer whose series or model row is missing.
  ConsultarEfd(
      "select t.cdtpsaida, se.nudocfiscalicms, m.nmmodelo, t.nucaixa, t.nuserie from tpsaida t left join serie se on "
      "se.cdempresa=t.cdempresa and se.cdserie=t.cdserie left join modelo m on m.cdempresa=t.cdempresa and "
      "m.cdmodelo=t.cdmodelo where t.cdempresa=:e and t.cdmodelo is not null and exists (select 1 from reg60m r "
      "where r.cdempresa=t.cdempresa and r.nuserie=t.nuserie and r.dtemissao between :i and :f) order by t.cdtpsaida",
      P(), [&](TLinhaSql& q) {
        const std::string serie = core::trimBlanks(q.s("nuserie"));
        AbrirBlocoC();
        Escrever("C400", {q.s("nudocfiscalicms"), q.s("nmmodelo"), serie, q.s("nucaixa")});
        const std::int64_t tipo = q.i("cdtpsaida");
        // One parameter set serves the printer's queries: the coupon sums read :t, the 60A and 60M
        // queries read :n, and the check for missing days reads both.
        platform::db::Params p = P();
        p.add("t", tipo).add("n", serie);
        // The left join keeps items without a product row in the sums; an inner join would lower
        // the day's totals without notice.
        const std::string vendas =
            " from saida s join itsaida i on i.cdempresa=s.cdempresa and i.cdsaida=s.cdsaida left join produto pr on "
            "pr.cdempresa=i.cdempresa and pr.cdproduto=i.cdproduto";
        // The coalesce keeps coupons with a null situation: null <> '02' is not true in SQL, so
        // without it they would vanish from the sums.
        const std::string filtro =
            " where s.cdempresa=:e and s.cdtpsaida=:t and coalesce(s.nustdocumento,'')<>'02' and s.dtemissao between "
            ":i and :f";
        // The day's analytic sums (C490).
        struct Analitico {
          core::Date data;
          std::string cdorigem, nusticms, cdcfop, alicms;
          core::Currency vlvalor, vlbaseicms, vlicms;
          // The amount's text is taken while the row is at hand, because a null sum has to stay
          // distinguishable from zero when C490 is written later.
          std::string vlvalortexto;
        };
        std::vector<Analitico> analiticos;
        ConsultarEfd("select s.dtemissao, pr.cdorigem, i.nusticms, i.cdcfop, i.alicms, sum(coalesce(i.vltotal,0)-"
                     "coalesce(i.vldesconto,0)+coalesce(i.vloutdespesa,0)) as vlvalor, sum(coalesce(i.vlbaseicms,0)) "
                     "as vlbaseicms, sum(coalesce(i.vlicms,0)) as vlicms" +
                         vendas + filtro +
                         " group by s.dtemissao, pr.cdorigem, i.nusticms, i.cdcfop, i.alicms order by s.dtemissao, "
                         "pr.cdorigem, i.nusticms, i.cdcfop, i.alicms",
                     p, [&](TLinhaSql& r) {
                       // The values are matched to the fields of Analitico by position, so a
                       // change in one order needs the same change in the other.
                       analiticos.push_back({r.dt("dtemissao"), core::trimBlanks(r.s("cdorigem")),
                                             core::trimBlanks(r.s("nusticms")), r.s("cdcfop"), ColunaEcf(r, "alicms"),
                                             r.c("vlvalor"), r.c("vlbaseicms"), r.c("vlicms"), ColunaEcf(r, "vlvalor")});
                     });
        // The partial totalizers of the days: the tax-status ones (F, I, N) first, then
        // the rates from the highest, then cancellations and discounts.
        std::vector<std::tuple<core::Date, core::Currency, std::string, std::string>> totalizadores;
        // This order also decides the numbering: C420 counts the rows as they come, so sorting
        // them differently would change the codes written.
        ConsultarEfd(
            "select dtemissao, vltotalparcial, staliquota from reg60a where cdempresa=:e and nuserie=:n and dtemissao "
            "between :i and :f order by dtemissao, case staliquota when 'F' then 1 when 'I' then 2 when 'N' then 3 "
            "when 'CANC' then 5 when 'DESC' then 6 else 4 end, staliquota desc",
            p, [&](TLinhaSql& r) {
              // The amount is kept twice: as a number for the comparison with the items, and as
              // text for the C420 line.
              totalizadores.emplace_back(r.dt("dtemissao"), r.c("vltotalparcial"), core::trimBlanks(r.s("staliquota")),
                                         ColunaEcf(r, "vltotalparcial"));
            });
        // The day's item sums (C425).
        std::vector<ItemEcf> itens;
        // Grouping by rate and situation as well as product means that an item sold at two rates
        // in a day gives two rows, each falling under its own totalizer.
        ConsultarEfd(
            "select s.dtemissao, i.cdproduto, pr.nmproduto, pr.nuclfiscal, pr.cdtpitem, pr.cdunidade, un.nmunidade, "
            "un.dsunidade, i.alicms, i.nusticms, sum(coalesce(i.qtitem,0)) as qtitem, sum(coalesce(i.vltotal,0)-"
            "coalesce(i.vldesconto,0)+coalesce(i.vloutdespesa,0)) as vlitem" +
                vendas + " left join unidade un on un.cdempresa=pr.cdempresa and un.cdunidade=pr.cdunidade" + filtro +
                " group by s.dtemissao, i.cdproduto, pr.nmproduto, pr.nuclfiscal, pr.cdtpitem, pr.cdunidade, "
                "un.nmunidade, un.dsunidade, i.alicms, i.nusticms order by s.dtemissao, i.cdproduto, i.alicms, "
                "i.nusticms",
            p, [&](TLinhaSql& r) {
              ItemEcf& it = itens.emplace_back();
              it.data = r.dt("dtemissao");
              it.cdproduto = static_cast<std::int32_t>(r.i("cdproduto"));
              it.cdunidade = static_cast<std::int32_t>(r.i("cdunidade"));
              it.nmproduto = r.s("nmproduto");
              it.nuclfiscal = r.s("nuclfiscal");
              it.cdtpitem = r.s("cdtpitem");
              it.nmunidade = r.s("nmunidade");
              it.dsunidade = r.s("dsunidade");
              it.nusticms = core::trimBlanks(r.s("nusticms"));
              // Null and zero are treated alike, both meaning an item without a rate.
              it.semaliquota = r.nulo("alicms") || r.d("alicms") == 0;
              it.alicms = r.d("alicms");
              it.qtitem = r.d("qtitem");
              it.vlitem = r.c("vlitem");
            });
        // Day lines are written only from a 60M record, so coupons of a day without one would be
        // left out of the book; each such day gets a message and the generation goes on. Coupons
        // with situation 02 count here too, since the filter above is not applied.
        ConsultarEfd(
            "select distinct s.dtemissao from saida s where s.cdempresa=:e and s.cdtpsaida=:t and s.dtemissao between "
            ":i and :f and not exists (select 1 from reg60m r where r.cdempresa=s.cdempresa and r.nuserie=:n and "
            "r.dtemissao=s.dtemissao) order by s.dtemissao",
            p, [this](TLinhaSql& r) {
              fmensagem.push_back("Existem cupom emitido para o dia " + DataEcf(r.dt("dtemissao")) +
                                  " mas não existe registro 60M. Insira o registro 60M que está faltando no livro "
                                  "fiscal.");
            });
        // Registers the item and its unit on the way to the unit's text. The unit has to be added
        // before its index is looked up; a negative index gives an empty text.
        auto unid = [this](const ItemEcf& it) {
          AdicionarUnidade(it.cdunidade, it.nmunidade, it.dsunidade);
          AdicionarItem(it.cdproduto, it.nmproduto, it.nuclfiscal, it.cdtpitem, it.cdunidade);
          const int k = IndiceUnidade(it.cdunidade);
          return k >= 0 ? funidade[static_cast<std::size_t>(k)].unid() : std::string();
        };
        // Chooses which items belong to totalizer s, writes them as C425 and compares their sum
        // with the 60A amount v. Letters select by situation among items without a rate; a rate
        // selects by value, so "1800" takes items at 18%. Rounding the product absorbs the binary
        // noise of the double.
        auto c425 = [&](const std::string& s, core::Currency v, core::Date dia) {
          std::function<bool(const ItemEcf&)> toma;
          if (s == "F")
            toma = [](const ItemEcf& i) { return i.semaliquota && (i.nusticms == "60" || i.nusticms == "500"); };
          else if (s == "I")
            toma = [](const ItemEcf& i) {
              return i.semaliquota && (i.nusticms == "00" || i.nusticms == "102" || i.nusticms == "101" ||
                                       i.nusticms == "40" || i.nusticms == "50");
            };
          else if (s == "N")
            toma = [](const ItemEcf& i) { return i.semaliquota && (i.nusticms == "41" || i.nusticms == "400"); };
          else if (const int aliq = AliquotaTotalizadorEcf(s); aliq >= 0)
            toma = [aliq](const ItemEcf& i) { return !i.semaliquota && std::lround(i.alicms * 100) == aliq; };
          // No test was chosen, so s is neither F, I, N nor a readable rate. It is reported and
          // gets no C425 lines.
          if (!toma) {
            fmensagem.push_back("Alíquota " + s + " desconhecida no sistema.");
            return;
          }
          core::Currency soma;
          for (const ItemEcf& it : itens) {
            if (it.data != dia || !toma(it)) continue;
            Escrever("C425", {std::to_string(it.cdproduto), DecimalCurto(it.qtitem), unid(it),
                              DecimalCurto(it.vlitem.toDouble()), "", ""});
            soma += it.vlitem;
          }
          const core::Currency diferenca = soma - v;
          // Up to one real either way is tolerated. The tiny margin keeps a difference of exactly
          // 1,00 silent in spite of floating-point noise, while 1,01 is reported.
          if (std::abs(diferenca.toDouble()) > 1.0 + 1e-9)
            fmensagem.push_back("Há uma diferença entre o valor do registro 60A (" + MilharEcf(v) +
                                ") e a soma do valor dos produtos (" + MilharEcf(soma) + ") para a alíquota " + s +
                                " no dia " + DataEcf(dia) + ".");
        };
        ConsultarEfd(
            "select dtemissao, nucro, nureducaoz, coofinal, vlequipamento, vlbruta from reg60m where cdempresa=:e and "
            "nuserie=:n and dtemissao between :i and :f order by dtemissao",
            p, [&](TLinhaSql& z) {
              // The progress bar is optional, hence the pointer test.
              if (fpgb) fpgb->step(1, "C400 - Série " + serie + " - C405");
              const core::Date dia = z.dt("dtemissao");
              Escrever("C405", {DataEfd(dia), z.s("nucro"), z.s("nureducaoz"), z.s("coofinal"),
                                ColunaEcf(z, "vlequipamento"), ColunaEcf(z, "vlbruta")});
              // A day without gross sales gets no totalizers or C425, but its coupons and C490
              // lines are still written below.
              if (z.c("vlbruta").raw() > 0) {
                // The order number starts again with each reduction Z.
                int n = 0;
                for (const auto& [data, v, s, vtexto] : totalizadores) {
                  if (data != dia) continue;
                  // Cancellations and discounts leave before the counter moves: they carry no
                  // number and have no items behind them.
                  if (s == "CANC" || s == "DESC") {
                    Escrever("C420", {s == "CANC" ? "CAN-T" : "DT", vtexto, "", ""});
                    continue;
                  }
                  // With F, I, 1800 and 1200 on a day, the codes become F1, I2, 03T1800 and
                  // 04T1200: letters and rates share one sequence.
                  ++n;
                  std::string codigo;
                  // Substitution, exempt and non-incidence totalizers: the letter and the order.
                  const bool situacao = s == "F" || s == "I" || s == "N";
                  if (situacao)
                    codigo = s + std::to_string(n);
                  else if (const int aliq = AliquotaTotalizadorEcf(s); aliq >= 0) {
                    // Every taxed rate has its totalizer: order, "T", the rate in four digits.
                    char t[16];
                    // A rate of 700 gives "T0700". The buffer has room for the T and any int.
                    std::snprintf(t, sizeof t, "T%04d", aliq);
                    codigo = DoisDigitosEcf(n) + t;
                  }
                  // The order number goes in its own field for taxed totalizers only; for the
                  // letters that field is empty.
                  Escrever("C420", {codigo, vtexto, situacao ? std::string() : std::to_string(n), ""});
                  // Must follow the C420 just written, because the item lines belong to the
                  // totalizer above them.
                  if (!perfilA) c425(s, v, dia);
                }
              }
              if (perfilA) {
                // A copy per day, so that :d is added to a fresh set each time and p stays as the
                // other queries need it.
                platform::db::Params pd = p;
                pd.add("d", dia);
                ConsultarEfd(
                    "select s.cdsaida, s.nudocfiscalicms, s.nustdocumento, s.nusaida, s.dtemissao, s.vltotal, "
                    "s.vlpis, s.vlcofins from saida s where s.cdempresa=:e and s.cdtpsaida=:t and s.dtemissao=:d and "
                    "coalesce(s.nustdocumento,'')<>'02' order by s.nusaida, s.cdsaida",
                    pd, [&](TLinhaSql& c) {
                      Escrever("C460", {c.s("nudocfiscalicms"), c.s("nustdocumento"), c.s("nusaida"),
                                        DataEfd(c.dt("dtemissao")), ColunaEcf(c, "vltotal"), ColunaEcf(c, "vlpis"),
                                        ColunaEcf(c, "vlcofins"), "", ""});
                      // Runs inside the coupon's row, so the items directly follow their C460.
                      // Here the product join is an inner one, and vlitem leaves out the other
                      // expenses that the day sums include.
                      ConsultarEfd(
                          "select i.cdproduto, i.qtitem, coalesce(i.vltotal,0)-coalesce(i.vldesconto,0) as vlitem, "
                          "i.nusticms, i.cdcfop, i.alicms, i.vlpis, i.vlcofins, pr.cdorigem, pr.nmproduto, "
                          "pr.nuclfiscal, pr.cdtpitem, pr.cdunidade, un.nmunidade, un.dsunidade from itsaida i join "
                          "produto pr on pr.cdempresa=i.cdempresa and pr.cdproduto=i.cdproduto left join unidade un on "
                          "un.cdempresa=pr.cdempresa and un.cdunidade=pr.cdunidade where i.cdempresa=:e and "
                          "i.cdsaida=:c order by i.cditsaida",
                          {{"e", session().cdempresa()}, {"c", c.i("cdsaida")}}, [&](TLinhaSql& r) {
                            // The quantity is rounded to three decimals: 1.23456 becomes 1235
                            // thousandths, then 1.235.
                            Escrever("C470",
                                     {std::to_string(r.i("cdproduto")), DecimalCurto(std::nearbyint(r.d("qtitem") * 1000) / 1000), "",
                                      UnidadeItem(r), ColunaEcf(r, "vlitem"),
                                      CstEcf(core::trimBlanks(r.s("cdorigem")), core::trimBlanks(r.s("nusticms"))),
                                      r.s("cdcfop"), ColunaEcf(r, "alicms"), ColunaEcf(r, "vlpis"),
                                      ColunaEcf(r, "vlcofins")});
                          });
                    });
              }
              // Written for both profiles, after everything else of the day.
              for (const Analitico& a : analiticos) {
                if (a.data != dia) continue;
                // A missing origin is only reported; the line is still written, with the situation
                // alone as its code.
                if (a.cdorigem.empty())
                  fmensagem.push_back("Código de Oridem não está preenchido na data " + DataEcf(dia) +
                                      " para o cupom fiscal.");
                // Origin "0" and situation "60" give "060", while a three-character situation such
                // as "500" passes unchanged.
                Escrever("C490", {CstEcf(a.cdorigem, a.nusticms), a.cdcfop, a.alicms, a.vlvalortexto,
                                  SetZero(a.vlbaseicms), SetZero(a.vlicms), ""});
              }
            });
      });
}

}  // namespace orvane::sped
