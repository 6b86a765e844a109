// Block E: the ICMS assessment of the company's own operations with its
// adjustments and obligations, ICMS-ST per state and the IPI assessment.
#include <algorithm>
#include <map>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "sped/efd_icms_ipi/classe/livrofiscaldigital.h"
#include "sped/efd_icms_ipi/classe/valores_efd.h"

namespace orvane::sped {

using persistence::session;
using persistence::TGetSQL;

namespace {

// One assessment row of the book (all amounts 0 when there is none).
struct ApuracaoEfd {
  std::int64_t cditregapuracao = 0;
  std::map<std::string, core::Currency> v;
  core::Currency operator[](const std::string& c) const {
    auto it = v.find(c);
    return it == v.end() ? core::Currency() : it->second;
  }
  bool existe = false;
};

ApuracaoEfd lerApuracaoEfd(const platform::db::Params& p, int tpimposto) {
  ApuracaoEfd a;
  platform::db::Params q = p;
  q.add("k", tpimposto);
  ConsultarEfd("select * from itregapuracao where cdempresa=:e and cdlp1a=:l and cdtpimposto=:k", q,
               [&a](TLinhaSql& r) {
                 if (a.existe) return;
                 a.existe = true;
                 a.cditregapuracao = r.i("cditregapuracao");
                 for (const char* c : {"vldebito", "vldoutros", "vldestorno", "vlcredito", "vlcoutros", "vlcestorno",
                                       "vlcsaldocredor", "vlsaldodevedor", "vldeducoes", "vlimposto", "vlsaldocredor",
                                       "vl_aj_creditos", "vl_deb_esp", "vldressarcimento", "vl_deb_st"})
                   a.v[c] = r.c(c);
               });
  return a;
}

// The first day of the month after `d`.
core::Date mesSeguinteEfd(core::Date d) {
  const auto c = d.civil();
  return c.month == 12 ? core::Date::fromCivil(c.year + 1, 1, 1) : core::Date::fromCivil(c.year, c.month + 1, 1);
}

int diasNoMesEfd(int ano, int mes) {
  static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (mes == 2 && ((ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0)) return 29;
  return dias[mes - 1];
}

// One obligation of E116 without its due date.
struct ObrigacaoEfd {
  core::Currency valor;
  const char* cod_or;
  std::string cod_rec;
  const char* txt;
};

// The book's ICMS obligations, each only when positive: the ICMS to pay of the
// own operations (000), the rate difference of the entries' CFOP rows (090)
// and the special debit of the assessment line (003). What they add beyond
// the first is E110's DEB_ESP, so that the obligations add up to
// VL_ICMS_RECOLHER + DEB_ESP as the validator requires.
std::vector<ObrigacaoEfd> obrigacoesEfd(const platform::db::Params& p, const ApuracaoEfd& a,
                                        const std::string& cdreceitaicms) {
  const core::Currency difal = ConsultarValorEfd(
      "select coalesce(sum(vloutrosdebitos),0) from itapuracao where cdempresa=:e and cdlp1a=:l and cdtpimposto=1 "
      "and tpsaient='E' and cdcfop is not null",
      p);
  std::vector<ObrigacaoEfd> r;
  for (ObrigacaoEfd o : {ObrigacaoEfd{a["vlimposto"], "000", cdreceitaicms, "ICMS OPERACOES PROPRIAS"},
                         ObrigacaoEfd{difal, "090", "317-8", "ICMS DIFERENCIAL DE ALIQUOTA"},
                         ObrigacaoEfd{a["vl_deb_esp"], "003", "3178", "ICMS DIFERENCIAL DE ALIQUOTA"}})
    if (o.valor.raw() > 0) r.push_back(std::move(o));
  return r;
}

}  // namespace

void TLivroFiscalDigital::GerarBlocoE() {
  IniciarPasso("Registro E001");
  Escrever("E001", {"0"});
  IniciarPasso("Registro E100");
  Escrever("E100", {DataEfd(flp1a.dtinicio), DataEfd(flp1a.dtfinal)});
  IniciarPasso("Registro E110");
  RegistroE110();
  IniciarPasso("Registro E116");
  RegistroE116();
  IniciarPasso("Registro E200");
  RegistroE200();
  if (fempresa.cdind_ativ == "0") RegistroE500();
  IniciarPasso("Registro E990");
  ++fcontador["E990"];
  fdestino->push_back(LinhaEfd("E990", {std::to_string(TotalBloco('E'))}));
}

void TLivroFiscalDigital::RegistroE110() {
  const ApuracaoEfd a = lerApuracaoEfd(P(), 1);
  // DEB_ESP: the special debits paid apart from the assessment, the
  // obligations beyond the ICMS to pay of the own operations.
  core::Currency debesp;
  for (const ObrigacaoEfd& o : obrigacoesEfd(P(), a, fempresa.cdreceitaicms))
    if (std::string(o.cod_or) != "000") debesp += o.valor;
  core::Currency apurado = a["vlsaldodevedor"];
  if (apurado.raw() < 0) apurado = {};
  Escrever("E110", {SetZero(a["vldebito"]), "0", SetZero(a["vldoutros"]), SetZero(a["vldestorno"]),
                    SetZero(a["vlcredito"]), SetZero(a["vl_aj_creditos"]), SetZero(a["vlcoutros"]),
                    SetZero(a["vlcestorno"]), SetZero(a["vlcsaldocredor"]), SetZero(apurado), SetZero(a["vldeducoes"]),
                    SetZero(a["vlimposto"]), SetZero(a["vlsaldocredor"]), SetZero(debesp)});
  // E111: the freight rate difference (an adjustment code of Minas Gerais), then the row's adjustments.
  const core::Currency frete = ConsultarValorEfd(
      "select first 1 coalesce(vloutrosdebitos,0) from itapuracao where cdempresa=:e and cdlp1a=:l and cdtpimposto=1 "
      "and tpsaient='E' and cdcfop=2352 order by cditapuracao",
      P());
  if (frete.raw() > 0) {
    if (fsguf == "MG")
      Escrever("E111", {"MG059998", "ICMS DIFERENCIAL DE ALIQUOTAS FRETE", SetZero(frete)});
    else
      fmensagem.push_back("Diferencial de alíquotas do frete (CFOP 2352) de " + SetZero(frete) +
                          " não declarado em E111: o código de ajuste MG059998 é de Minas Gerais.");
  }
  if (a.existe)
    ConsultarEfd(
        "select nutpe111ajuste, nme111ajuste, vlajuste from e111ajuste where cdempresa=:e and "
        "cditregapuracao=:r order by cde111ajuste",
        {{"e", session().cdempresa()}, {"r", a.cditregapuracao}}, [this](TLinhaSql& q) {
          Escrever("E111", {q.s("nutpe111ajuste"), q.s("nme111ajuste"), SetZero(q.c("vlajuste"))});
        });
  // E115: the declaratory values of Minas Gerais before March 2022.
  if (fsguf == "MG" && flp1a.dtinicio < core::Date::fromCivil(2022, 3, 1)) {
    Escrever("E115", {"MG000001", std::to_string(flp1a.nufuncionarios), ""});
    Escrever("E115", {"MG000002", SetZero(flp1a.vlfolhapagamento), ""});
    if (flp1a.dtinicio < core::Date::fromCivil(2012, 10, 1))
      Escrever("E115", {"MG000003", SetZero(flp1a.vlcofins), ""});
    Escrever("E115", {"MG000004", SetZero(core::Currency::fromDouble(flp1a.qtenergia)), ""});
  }
}

core::Date TLivroFiscalDigital::VencimentoIcms() {
  const std::string texto = core::trimBlanks(fempresa.nudiavencimentoicms);
  int dia = 0;
  if (texto.empty()) {
    if (session().interaction().ask(core::MessageKind::Confirmation,
                                    "Não está configurado o dia de vencimento do icms em\rCadastro=>Empresa=>"
                                    "Parâmetros=>Tributação=>Livro Fiscal=>Sped Fiscal\rContinuar assim mesmo?",
                                    core::ButtonYes | core::ButtonNo) != core::ButtonYes)
      throw core::Abort();
  } else {
    if (texto.size() > 2 || texto.find_first_not_of("0123456789") != std::string::npos)
      throw core::ValidationError("O dia de vencimento do icms \"" + texto +
                                  "\" no cadastro da empresa não é um número inteiro.");
    dia = static_cast<int>(core::parseInt64(texto));
  }
  const core::Date mes = mesSeguinteEfd(flp1a.dtinicio);
  const auto c = mes.civil();
  return dia <= 0 ? mes : core::Date::fromCivil(c.year, c.month, std::min(dia, diasNoMesEfd(c.year, c.month)));
}

void TLivroFiscalDigital::RegistroE116() {
  const core::Date vencimento = VencimentoIcms();
  for (const ObrigacaoEfd& o : obrigacoesEfd(P(), lerApuracaoEfd(P(), 1), fempresa.cdreceitaicms)) {
    TE116& e = Fe116.emplace_back();
    e.cod_or = o.cod_or;
    e.vl_or = o.valor;
    e.dt_vcto = vencimento;
    e.cod_rec = o.cod_rec;
    e.txt_compl = o.txt;
    e.mes_ref = MesAnoEfd(flp1a.dtinicio);
    EscreverLinha("E116", e.Texto());
  }
}

void TLivroFiscalDigital::RegistroE200() {
  const ApuracaoEfd a = lerApuracaoEfd(P(), 1);
  const core::Currency debst = a["vl_deb_st"];
  if (fempresa.bosubstituto != "S" && debst.isZero()) return;
  // The ST of the book's exits per state of destination.
  ConsultarEfd(
      "select cduf, sum(coalesce(vlbaseicmssubtrib,0)) as vlbase, sum(coalesce(vlicmssubtrib,0)) as vlicms "
      "from itlp1a where cdempresa=:e and cdlp1a=:l and cdtpimposto=1 and tpsaient='S' and cduf is not null "
      "and cduf<>0 group by cduf having sum(coalesce(vlicmssubtrib,0))<>0 order by min(cditlp1a)",
      P(), [this](TLinhaSql& q) {
        TRegistroST& r = fRegistroST.RegistroUF(static_cast<std::int32_t>(q.i("cduf")));
        r.vlbcicmsst = r.vlbcicmsst + q.c("vlbase");
        r.vlicmsst = r.vlicmsst + q.c("vlicms");
      });
  // A special ST debit without ST sales is owed to the company's own state.
  if (fRegistroST.items.empty() && debst.raw() > 0) fRegistroST.RegistroUF(fempresa.cduf);
  const std::string mesref = MesAnoEfd(flp1a.dtinicio);
  const std::string vencimento = "09" + MesAnoEfd(mesSeguinteEfd(flp1a.dtinicio));
  // The special ST debit is the book's: it goes to the company's own state,
  // or to the first state when the company's has no entry.
  std::int32_t ufEspecial = fRegistroST.items.empty() ? 0 : fRegistroST.items.front().cduf;
  for (const TRegistroST& st : fRegistroST.items)
    if (st.cduf == fempresa.cduf) ufEspecial = st.cduf;
  for (const TRegistroST& st : fRegistroST.items) {
    Escrever("E200", {TGetSQL::getStr("select sguf from uf where cduf=:u", {{"u", st.cduf}}), DataEfd(flp1a.dtinicio),
                      DataEfd(flp1a.dtfinal)});
    std::vector<core::Currency> v(13);  // the thirteen amounts of E210, in layout order
    if (st.vlbcicmsst.raw() > 0) v[5] = v[8] = v[10] = st.vlicmsst;  // retention, balance due, ICMS to pay
    if (st.cduf == ufEspecial && debst.raw() > 0) v[12] = debst;
    const bool movimento = std::any_of(v.begin(), v.end(), [](core::Currency x) { return !x.isZero(); });
    std::vector<std::string> campos = {movimento ? "1" : "0"};
    for (const core::Currency& x : v) campos.push_back(SetZero(x));
    EscreverLinha("E210", LinhaEfd("E210", campos));
    // The obligations add up to the ICMS to pay and the special debit: the
    // retention owed to the company's own state (002) or to another (999).
    if (v[10].raw() > 0)
      Escrever("E250", {st.cduf == fempresa.cduf ? "002" : "999", SetZero(v[10]), vencimento,
                        st.cduf == fempresa.cduf ? "2097" : "100048", "", "", "", "", mesref});
    if (v[12].raw() > 0) Escrever("E250", {"001", SetZero(v[12]), vencimento, "2097", "", "", "", "", mesref});
  }
}

void TLivroFiscalDigital::RegistroE500() {
  IniciarPasso("Registro E500");
  Escrever("E500", {"0", DataEfd(flp1a.dtinicio), DataEfd(flp1a.dtfinal)});
  IniciarPasso("Registro E510");
  struct Par {
    std::string cfop, cst;
    double contabil = 0, base = 0, ipi = 0;
  };
  std::vector<Par> pares;
  auto somar = [&pares](const std::string& cfop, const std::string& cst, double contabil, double base, double ipi) {
    for (Par& p : pares)
      if (p.cfop == cfop && p.cst == cst) {
        p.contabil += contabil;
        p.base += base;
        p.ipi += ipi;
        return;
      }
    pares.push_back({cfop, cst, contabil, base, ipi});
  };
  const std::string contabil =
      "sum(coalesce(i.vltotal,0)+coalesce(i.vlfrete,0)+coalesce(i.vlseguro,0)+coalesce(i.vloutdespesa,0)+"
      "coalesce(i.vlicmssubtrib,0)-coalesce(i.vldesconto,0)+coalesce(i.vlipi,0)) as vlcontabil, "
      "sum(coalesce(i.vlbaseipi,0)) as vlbaseipi, sum(coalesce(i.vlipi,0)) as vlipi";
  ConsultarEfd("select i.cdcfop, i.nustipi, " + contabil +
                   " from itsaida i join saida s on s.cdempresa=i.cdempresa and s.cdsaida=i.cdsaida where "
                   "i.cdempresa=:e and s.nudocfiscalicms in ('01','1B','04','55') and i.cdcfop not in (5933,6933) and "
                   "exists (select 1 from itlp1a t where t.cdempresa=s.cdempresa and t.cdlp1a=:l and "
                   "t.cdsaida=s.cdsaida) group by i.cdcfop, i.nustipi",
               P(), [&](TLinhaSql& q) {
                 const std::string cfop = q.s("cdcfop");
                 std::string cst = q.s("nustipi");
                 // E510 cannot go without its situation: an item without one is
                 // among the other entries (49) or the other exits (99).
                 if (cst.empty())
                   cst = !cfop.empty() && (cfop[0] == '1' || cfop[0] == '2' || cfop[0] == '3') ? "49" : "99";
                 somar(cfop, cst, q.d("vlcontabil"), q.d("vlbaseipi"), q.d("vlipi"));
               });
  ConsultarEfd("select i.cdcfop, i.nustipi, i.borecuperaipi, " + contabil +
                   " from itentrada i join entrada s on s.cdempresa=i.cdempresa and s.cdentrada=i.cdentrada where "
                   "i.cdempresa=:e and s.nudocfiscalicms in ('01','1B','04','55') and exists (select 1 from itlp1a t "
                   "where t.cdempresa=s.cdempresa and t.cdlp1a=:l and t.cdentrada=s.cdentrada) group by i.cdcfop, "
                   "i.nustipi, i.borecuperaipi",
               P(), [&](TLinhaSql& q) {
                 const bool recupera = q.s("borecuperaipi") == "S";
                 double base = q.d("vlbaseipi"), ipi = q.d("vlipi");
                 if (!recupera && ipi > 0) base = ipi = 0;
                 somar(q.s("cdcfop"), recupera ? "00" : "49", q.d("vlcontabil"), base, ipi);
               });
  for (const Par& p : pares)
    Escrever("E510", {p.cfop, p.cst, DecimalCurto(p.contabil), DecimalCurto(p.base), DecimalCurto(p.ipi)});
  IniciarPasso("Registro E520");
  const ApuracaoEfd a = lerApuracaoEfd(P(), 2);
  // The book keeps a negative balance when the credits exceed the debits (the
  // credit to carry holds it); the IPI to pay is then 0, as E110's balance.
  // Every field of E520 is obligatory: a book without its IPI row owes 0.
  core::Currency devedor = a["vlsaldodevedor"];
  if (devedor.raw() < 0) devedor = {};
  Escrever("E520", {SetZero(a["vlcsaldocredor"]), SetZero(a["vldebito"]), SetZero(a["vlcredito"]),
                    SetZero(a["vldoutros"] + a["vldressarcimento"]), SetZero(a["vlcoutros"]),
                    SetZero(a["vlsaldocredor"]), DecimalCurto(devedor.toDouble())});
}

}  // namespace orvane::sped
