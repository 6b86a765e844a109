// Block D of the PIS/COFINS file: the transport documents bought (D100 with
// D101/D105), the company's own CT-e by day (D200 with D201/D205) and the
// communication services bought (D500 with D501/D505).
#include <algorithm>
#include <optional>

#include "core/errors.h"
#include "core/text.h"
#include "fiscal/books/controller/arquivos_livro.h"
#include "persistence/sessioncontext.h"
#include "platform/dfe/checks.h"
#include "sped/efd_contribuicoes/generator/classe/piscofins.h"
#include "sped/efd_icms_ipi/classe/valores_efd.h"

namespace orvane::sped {

using namespace contribuicoes;
using persistence::session;

namespace {

// "3" becomes "03". An empty code stays empty and a longer one is only trimmed, so callers still
// have to check what they get back.
std::string doisDigitosBlocoD(std::string s) {
  s = core::trimBlanks(s);
  if (s.size() == 1) s.insert(s.begin(), '0');
  return s;
}

// Status "01" to "08" give the situation of that number; any other, regular.
TZAZiCodSit situacaoBlocoD(const std::string& st) {
  // The digit is cast straight to the enum, so "02" gives the enumerator of value 2. This holds
  // only while the enumerators' values follow the status codes. "00", "09" and an empty status
  // fall through to regular.
  const std::string t = core::trimBlanks(st);
  if (t.size() == 2 && t[0] == '0' && t[1] >= '1' && t[1] <= '8') return static_cast<TZAZiCodSit>(t[1] - '0');
  return sdfRegular;
}

// Codes "0" to "4" are cast to the enumerator of the same value, which ties the enum's order to
// the stored codes. An empty code, a longer one or another digit gives tfSemCobrancaFrete.
TZAZiIndFrt freteBlocoD(const std::string& tp) {
  const std::string t = core::trimBlanks(tp);
  if (t.size() == 1 && t[0] >= '0' && t[0] <= '4') return static_cast<TZAZiIndFrt>(t[0] - '0');
  return tfSemCobrancaFrete;
}

// The freight nature: "0" to "5" the same code, anything else "9".
TZAZiNaturezaFrtContratado naturezaFreteBlocoD(const std::string& cd) {
  // As with the freight kind, the cast relies on the enumerators for "0" to "5" having those
  // values.
  const std::string t = core::trimBlanks(cd);
  if (t.size() == 1 && t[0] >= '0' && t[0] <= '5') return static_cast<TZAZiNaturezaFrtContratado>(t[0] - '0');
  return nfcOutras;
}

// The taker column of a CT-e by its kind; empty when the kind names none.
const char* colunaTomadorBlocoD(std::int64_t tipo) {
  // The result is a string literal and never null, so a caller can test its first character to
  // learn whether a column was found.
  switch (tipo) {
    case 1:
      return "cdremetente";
    case 2:
      return "cdexpedidor";
    case 3:
      return "cdrecebedor";
    case 4:
      return "cddestinatario";
    case 5:
      return "cdtomador";
    default:
      return "";
  }
}

}  // namespace

// Turns a stored credit base code into its enumerator. "7" is padded to "07" and accepted, while
// "19", "00" and "AB" throw, the last because a code that is not two digits leaves n at 0. An
// empty code is no error: it returns bccVazio, and the callers report it through
// AvisarSemBaseCredito.
TZAZiNatBcCred TPisCofins::BaseCalculoCredito(const std::string& cd) {
  const std::string t = doisDigitosBlocoD(cd);
  if (t.empty()) return bccVazio;
  const bool numero = t.size() == 2 && t[0] >= '0' && t[0] <= '1' && t[1] >= '0' && t[1] <= '9';
  const int n = numero ? (t[0] - '0') * 10 + (t[1] - '0') : 0;
  if (n < 1 || n > 18) throw core::ValidationError("Base de cálculo de crédito " + core::trimBlanks(cd) + " inválido.");
  return LerEnum<TZAZiNatBcCred>(t);
}

// Opens D001, decides whether the company has anything to declare in this block, and then writes
// the establishment and its documents.
void TPisCofins::GerarBlocoD() {
  Passo("Bloco D");
  TRegistroD001& d = fsped->Bloco_D().RegistroD001New();
  // A branch file's establishments keep the block open.
  d.IND_MOV = d.RegistroD010.Count() > 0 ? imComDados : imSemDados;
  // Without D200 (cumulative incidence outside the detailed regime, or a
  // Simples Nacional company, whose D100 and D500 are of the real-profit
  // regime only) block D stays empty, without D010.
  if (!fiscal::contribuicoes::DeclaraCteProprio(fempresa)) return;
  // From here on the block is marked as having data, even if the queries below return no document.
  d.IND_MOV = imComDados;
  // The D010 comes before the documents because the calls that add them name no establishment and
  // so depend on the one added last.
  TRegistroD010& r = fsped->Bloco_D().RegistroD010New();
  r.CNPJ = platform::dfe::lettersAndDigits(fempresa.nucnpj);
  // D100 and D500 share this regime condition, while D200 is written whenever the method gets this
  // far.
  if (fempresa.cdtpregime == 4) GerarRegistroD100();
  GerarRegistroD200();
  if (fempresa.cdtpregime == 4) GerarRegistroD500();
}

// Anything but "S" is reported, including the empty value left by the left join when the document
// has no matching freight kind. It is a warning only: the caller still writes the D100.
void TPisCofins::AvisarFreteD100(const std::string& fonte, const std::string& numero, const std::string& bocte,
                                 const std::string& nmtpfrete) {
  if (bocte != "S") ferro_.push_back(fonte + " " + numero + " está com o tipo frete " + nmtpfrete + " inválido.");
}

// Runs two selections, one over purchase receipts and one over the company's own CT-e. Neither
// filters by date: a document enters when the book :l has a line of tax type 1 for it. That test
// is an exists and not a join, so several book lines do not repeat the document.
void TPisCofins::GerarRegistroD100() {
  Passo("Registro D100");
  // Purchases: one D100 per receipt, whatever the number of its items and book
  // lines.
  Consultar(
      "select d.cdentrada, d.nudocfiscalicms, d.nustdocumento, "
      "d.nuserie, d.nusubserie, d.nuentrada, d.nuchavenfe, "
      "d.dtemissao, d.dtsaida, d.vldesconto, d.vltotal, d.vlproduto, "
      "d.cdtpfrete, d.cdctefinalidadeemissao, "
      "d.cdfornecedor, f.bocte, f.nmtpfrete, (select sum(i.vlbaseicms) "
      "from itentrada i where "
      "i.cdempresa=d.cdempresa and i.cdentrada=d.cdentrada and "
      "i.borecuperaicms='S') as vlbaseicms, (select "
      "sum(i.vlicms) from itentrada i where i.cdempresa=d.cdempresa and "
      "i.cdentrada=d.cdentrada and "
      "i.borecuperaicms='S') as vlicms, (select first 1 t.cdcfop from "
      "itlp1a t where t.cdempresa=d.cdempresa and "
      "t.cdlp1a=:l and t.cdentrada=d.cdentrada and t.cdtpimposto=1 order "
      "by t.cditlp1a) as cdcfop, (select first 1 "
      "i.nustpis from itentrada i where i.cdempresa=d.cdempresa and "
      "i.cdentrada=d.cdentrada order by "
      "i.cditentrada) as nustpis from entrada d left join tpfrete f on "
      "f.cdtpfrete=d.cdtpfrete where "
      "d.cdempresa=:e and d.nudocfiscalicms in ('08','57','67','07') and "
      "exists (select 1 from itlp1a t where "
      "t.cdempresa=d.cdempresa and t.cdlp1a=:l and "
      "t.cdentrada=d.cdentrada and t.cdtpimposto=1) order by "
      "d.cdentrada",
      P(), [this](TLinhaSql& q) {
        const std::string numero = q.s("nuentrada");
        AvisarFreteD100("Compra", numero, q.s("bocte"), q.s("nmtpfrete"));
        const std::string cod = ObterParticipante("fornecedor", q.i("cdfornecedor"));
        TRegistroD100& r = fsped->Bloco_D().RegistroD100New();
        r.IND_OPER = "0";
        r.IND_EMIT = iedfTerceiro;
        r.COD_PART = cod;
        r.COD_MOD = q.s("nudocfiscalicms");
        // The shared helper makes an unknown or empty status regular, so it never stops the file.
        r.COD_SIT = situacaoBlocoD(q.s("nustdocumento"));
        r.TP_CT_e = q.s("cdctefinalidadeemissao");
        r.SER = core::trimBlanks(q.s("nuserie"));
        r.SUB = core::trimBlanks(q.s("nusubserie"));
        r.NUM_DOC = numero;
        r.CHV_CTE = q.s("nuchavenfe");
        r.DT_DOC = q.dt("dtemissao");
        r.DT_A_P = q.dt("dtsaida");
        r.VL_DOC = q.c("vltotal");
        r.VL_DESC = q.c("vldesconto");
        r.IND_FRT = freteBlocoD(q.s("cdtpfrete"));
        r.VL_SERV = q.c("vlproduto");
        // This base and the ICMS value below add only the items marked as recovering ICMS, so they
        // can cover less than the whole receipt.
        r.VL_BC_ICMS = q.c("vlbaseicms");
        r.VL_ICMS = q.c("vlicms");
        // The header has a single account although the items may differ. It is chosen by the CFOP
        // of the first tax type 1 book line and the PIS situation of the first item, while the
        // D101 and D105 lines look up their own.
        r.COD_CTA = ContaItem(0, q.i("cdcfop"), core::trimBlanks(q.s("nustpis")), false);
        // Must follow the RegistroD100New above, as the D101 and D105 are added without naming the
        // D100 they belong to.
        GerarRegistroD101D105(q.i("cdentrada"), numero);
      });
  // The company's own CT-e of an entry CFOP.
  Consultar(
      "select c.cdcte, c.nudocfiscalicms, c.nustdocumento, s.nuserie, "
      "c.nucte, c.nuchavenfe, c.dtemissao, "
      "c.vlbaseicms, c.vlicms, c.cdcfop, c.vlservico, c.cdtpfrete, "
      "c.cdctefinalidadeemissao, c.cdremetente, "
      "c.cddestinatario, c.cdexpedidor, c.cdrecebedor, c.cdtomador, "
      "c.cdctetptomador, f.bocte, f.nmtpfrete from cte "
      "c left join serie s on s.cdempresa=c.cdempresa and "
      "s.cdserie=c.cdserie left join tpfrete f on "
      "f.cdtpfrete=c.cdtpfrete where c.cdempresa=:e and c.cdcfop<5000 "
      "and c.nudocfiscalicms in ('57','67') and "
      "exists (select 1 from itlp1a t where t.cdempresa=c.cdempresa and "
      "t.cdlp1a=:l and t.cdcte=c.cdcte and "
      "t.cdtpimposto=1) order by c.cdcte",
      P(), [this](TLinhaSql& q) {
        const std::string numero = q.s("nucte");
        AvisarFreteD100("CTE", numero, q.s("bocte"), q.s("nmtpfrete"));
        // The kind of taker decides which of the five participant columns of the CT-e is read.
        // Kind 4, for instance, reads cddestinatario.
        const char* coluna = colunaTomadorBlocoD(q.i("cdctetptomador"));
        std::string cod;
        // Without a known kind there is no column to read. COD_PART then stays empty, a warning is
        // recorded and the D100 is still written.
        if (*coluna)
          cod = ObterParticipante("cliente", q.i(coluna));
        else
          ferro_.push_back("CTE " + numero +
                           " está sem o tipo de tomador: nenhum "
                           "participante informado no D100.");
        // The query admits only CFOPs below 5000, so the narrowing to 32 bits loses nothing.
        const std::int32_t cfop = static_cast<std::int32_t>(q.i("cdcfop"));
        TRegistroD100& r = fsped->Bloco_D().RegistroD100New();
        r.IND_OPER = "0";
        r.IND_EMIT = iedfProprio;
        r.COD_PART = cod;
        r.COD_MOD = q.s("nudocfiscalicms");
        r.COD_SIT = situacaoBlocoD(q.s("nustdocumento"));
        r.TP_CT_e = q.s("cdctefinalidadeemissao");
        r.SER = core::trimBlanks(q.s("nuserie"));
        r.NUM_DOC = numero;
        r.CHV_CTE = q.s("nuchavenfe");
        r.DT_DOC = q.dt("dtemissao");
        // The CT-e selection has no separate entry date, so the issue date serves as both.
        r.DT_A_P = r.DT_DOC;
        r.VL_DOC = q.c("vlservico");
        r.IND_FRT = freteBlocoD(q.s("cdtpfrete"));
        r.VL_SERV = q.c("vlservico");
        r.VL_BC_ICMS = q.c("vlbaseicms");
        r.VL_ICMS = q.c("vlicms");
        // The header looks up its account without a situation, whereas the D101 below passes "74",
        // so the two accounts may differ.
        r.COD_CTA = ContaItem(0, cfop, "", false);
        // An acquisition without incidence, of other operations with
        // right to credit.
        TRegistroD101& p = fsped->Bloco_D().RegistroD101New();
        p.IND_NAT_FRT = nfcOutras;
        // The line carries the full service value but is given no base, rate or contribution, in
        // keeping with its situation.
        p.VL_ITEM = r.VL_SERV;
        p.CST_PIS = LerEnum<TZAZiCstPis>("74");
        p.NAT_BC_CRED = LerEnum<TZAZiNatBcCred>("13");
        p.COD_CTA = ContaItem(0, cfop, "74", false);
        TRegistroD105& c = fsped->Bloco_D().RegistroD105New();
        c.IND_NAT_FRT = nfcOutras;
        c.VL_ITEM = r.VL_SERV;
        c.CST_COFINS = LerEnum<TZAZiCstCofins>("74");
        // The credit base and the account are copied from the D101, so that record has to be
        // complete before this point.
        c.NAT_BC_CRED = p.NAT_BC_CRED;
        c.COD_CTA = p.COD_CTA;
      });
}

void TPisCofins::GerarRegistroD101D105(std::int64_t cdentrada, const std::string& numero) {
  const platform::db::Params p = {{"e", session().cdempresa()}, {"c", cdentrada}};
  Consultar(
      "select i.nustpis, i.alpis, i.cdbccalculocredito, i.cdcfop, "
      "i.cdnaturezafrete, sum(i.vltotal) as "
      "vltotal, sum(i.vlbasepis) as vlbasepis, sum(i.vlpis) as vlpis from "
      "itentrada i where i.cdempresa=:e and "
      "i.cdentrada=:c group by i.nustpis, i.alpis, i.cdbccalculocredito, "
      "i.cdcfop, i.cdnaturezafrete order by "
      "i.nustpis, i.alpis, i.cdbccalculocredito, i.cdcfop, i.cdnaturezafrete",
      p, [this](TLinhaSql& q) {
        const std::string st = core::trimBlanks(q.s("nustpis"));
        TRegistroD101& r = fsped->Bloco_D().RegistroD101New();
        r.CST_PIS = LerEnum<TZAZiCstPis>(st);
        r.VL_ITEM = q.c("vltotal");
        // An invalid code throws here and ends the generation. A blank one passes as bccVazio and
        // is named by the AvisarSemBaseCredito call below.
        r.NAT_BC_CRED = BaseCalculoCredito(q.s("cdbccalculocredito"));
        r.VL_BC_PIS = q.c("vlbasepis");
        r.ALIQ_PIS = core::Currency::fromDouble(q.d("alpis"));
        r.VL_PIS = q.c("vlpis");
        // The account follows the group's own CFOP and situation, which is why cdcfop is part of
        // the grouping.
        r.COD_CTA = ContaItem(0, q.i("cdcfop"), st, false);
        r.IND_NAT_FRT = naturezaFreteBlocoD(q.s("cdnaturezafrete"));
      });
  // Called once per receipt, between the two selections, so a product lacking the code is not
  // reported for PIS and again for COFINS. The COFINS recovery flag alone decides which items are
  // checked.
  AvisarSemBaseCredito(cdentrada, numero, "i.borecuperacofins='S'");
  Consultar(
      "select i.nustcofins, i.alcofins, i.cdbccalculocredito, i.cdcfop, "
      "i.cdnaturezafrete, sum(i.vltotal) as "
      "vltotal, sum(i.vlbasecofins) as vlbasecofins, sum(i.vlcofins) as "
      "vlcofins from itentrada i where "
      "i.cdempresa=:e and i.cdentrada=:c group by i.nustcofins, "
      "i.alcofins, i.cdbccalculocredito, i.cdcfop, "
      "i.cdnaturezafrete order by i.nustcofins, i.alcofins, "
      "i.cdbccalculocredito, i.cdcfop, i.cdnaturezafrete",
      p, [this](TLinhaSql& q) {
        const std::string st = core::trimBlanks(q.s("nustcofins"));
        TRegistroD105& r = fsped->Bloco_D().RegistroD105New();
        r.CST_COFINS = LerEnum<TZAZiCstCofins>(st);
        r.VL_ITEM = q.c("vltotal");
        r.NAT_BC_CRED = BaseCalculoCredito(q.s("cdbccalculocredito"));
        r.VL_BC_COFINS = q.c("vlbasecofins");
        r.ALIQ_COFINS = core::Currency::fromDouble(q.d("alcofins"));
        r.VL_COFINS = q.c("vlcofins");
        r.COD_CTA = ContaItem(0, q.i("cdcfop"), st, false);
        r.IND_NAT_FRT = naturezaFreteBlocoD(q.s("cdnaturezafrete"));
      });
}

// Adds one warning for each item whose credit base is null or blank. The text of filtro goes into
// the statement as it stands, so it must be a fixed SQL condition that uses the alias i. A
// condition with "or" needs its own parentheses, because the surrounding "and" binds tighter.
void TPisCofins::AvisarSemBaseCredito(std::int64_t cdentrada, const std::string& numero, const std::string& filtro) {
  Consultar(
      "select p.nmproduto from itentrada i left join produto p on "
      "p.cdempresa=i.cdempresa and "
      "p.cdproduto=i.cdproduto where i.cdempresa=:e and i.cdentrada=:c and " +
          filtro +
          " and coalesce(trim(i.cdbccalculocredito), '')='' order by "
          "i.cditentrada",
      {{"e", session().cdempresa()}, {"c", cdentrada}}, [&](TLinhaSql& q) {
        ferro_.push_back(
            "Código da Base de Cálculo de crédito não está "
            "definido para o produto " +
            q.s("nmproduto") + " na nota de compra " + numero);
      });
}

// Merges the CT-e rows into runs in one pass. A row either extends the open run g or closes it and
// starts another. Only neighbouring rows can merge, so the order in which SqlCteProprio delivers
// them decides how the runs fall.
void TPisCofins::GerarRegistroD200() {
  Passo("Registro D200");
  // The two accounts do not depend on the run, so they are looked up once before the rows are
  // read.
  const std::string conta201 = fplcontabil0500.Obtercod_cta("d201"), conta205 = fplcontabil0500.Obtercod_cta("d205");
  // One D200 per run of numbers of one day, situation, CFOP, model and
  // series. A range another file already declares (the junction's) is left
  // out, and a run that would straddle it is split there: each document once.
  struct Grupo {
    core::Date data;
    std::string situacao, serie, modelo;
    // A run of one document has inicio equal to fim. Extending it moves fim and leaves inicio
    // alone.
    std::int64_t cfop = 0, inicio = 0, fim = 0;
    core::Currency icms, receber;
  };
  // Empty means that no run is open, which is the state before the first accepted row and after
  // each closing.
  std::optional<Grupo> g;
  // Tests whether the closed range de to ate meets a declared range of the same model and series.
  // With 10 to 20 declared, 5 to 12 overlaps because 10<=12 and 5<=20, while 21 to 30 does not
  // because 21<=20 fails.
  auto declarado = [this](const std::string& modelo, const std::string& serie, std::int64_t de, std::int64_t ate) {
    for (const TFaixaD200& f : fexcluirD200)
      if (f.modelo == modelo && f.serie == serie && f.inicio <= ate && de <= f.fim) return true;
    return false;
  };
  auto fechar = [&] {
    if (!g) return;
    // The run is copied before the reset, which destroys the value held in g. Once reset, a second
    // call finds nothing open and returns, so no run is written twice.
    const Grupo d = *g;
    g.reset();
    TRegistroD200& r = fsped->Bloco_D().RegistroD200New();
    r.COD_MOD = d.modelo;
    r.COD_SIT = situacaoBlocoD(d.situacao);
    r.SER = d.serie;
    r.NUM_DOC_INI = static_cast<int>(d.inicio);
    r.NUM_DOC_FIN = static_cast<int>(d.fim);
    r.CFOP = static_cast<int>(d.cfop);
    r.DT_REF = d.data;
    // The ICMS of the whole run leaves the taxable base, but VL_DOC and the VL_ITEM of both
    // children keep the full amount receivable.
    const core::Currency base = d.receber - d.icms;
    r.VL_DOC = d.receber;
    // The decision is made on the run's total. A run that is not taxed keeps its D200 without D201
    // and D205, and the rates are not required for it.
    if (!fiscal::contribuicoes::CteTributado(d.receber)) return;
    // The CT-e revenue is taxed (situation 01): without its rates the
    // contribution would be declared as zero.
    if (fempresa.alpiscte <= 0 || fempresa.alcofinscte <= 0)
      throw core::ValidationError(
          "CT-e de " + core::displayDate(r.DT_REF) +
          " com situação 01 sem alíquota: informe \"Alíquota PIS para CTE\" e \"Alíquota COFINS para CTE\" "
          "nas opções da empresa (Tributação, Sped PIS/COFINS - Contribuições).");
    TRegistroD201& p = fsped->Bloco_D().RegistroD201New();
    p.CST_PIS = LerEnum<TZAZiCstPis>("01");
    p.VL_ITEM = d.receber;
    p.VL_BC_PIS = base;
    p.ALIQ_PIS = core::Currency::fromDouble(fempresa.alpiscte);
    // For 1000.00 receivable with 120.00 of ICMS the base is 880.00. A rate of 1.65 gives 14.52 of
    // PIS, and 7.6 gives 66.88 of COFINS below.
    p.VL_PIS = base.times(fempresa.alpiscte / 100);
    p.COD_CTA = conta201;
    TRegistroD205& c = fsped->Bloco_D().RegistroD205New();
    c.CST_COFINS = LerEnum<TZAZiCstCofins>("01");
    c.VL_ITEM = d.receber;
    c.VL_BC_COFINS = base;
    c.ALIQ_COFINS = core::Currency::fromDouble(fempresa.alcofinscte);
    c.VL_COFINS = base.times(fempresa.alcofinscte / 100);
    c.COD_CTA = conta205;
  };
  Consultar(fiscal::contribuicoes::SqlCteProprio(), P(), [&](TLinhaSql& q) {
    Grupo d;
    d.data = q.dt("dtemissao");
    d.situacao = q.s("nustdocumento");
    d.serie = core::trimBlanks(q.s("nuserie"));
    d.modelo = q.s("nudocfiscalicms");
    d.cfop = q.i("cdcfop");
    // Each row starts as a run of its own. It is then either absorbed by the open run or becomes
    // the new one.
    d.inicio = d.fim = q.i("nucte");
    d.icms = q.c("vlicms");
    d.receber = q.c("vlreceber");
    // A number declared elsewhere is dropped before the comparison, so it neither adds its value
    // nor closes the open run.
    if (declarado(d.modelo, d.serie, d.inicio, d.inicio)) return;
    // The overlap test covers the whole range the run would have, not just the new number. With 6
    // declared and rows 5, 6 and 7, row 6 is skipped, and 7 cannot join because 5 to 7 would
    // include 6. The result is the runs 5 to 5 and 7 to 7.
    if (g && g->data == d.data && g->situacao == d.situacao && g->serie == d.serie && g->modelo == d.modelo &&
        g->cfop == d.cfop && !declarado(d.modelo, d.serie, g->inicio, d.inicio)) {
      g->fim = d.inicio;
      g->icms += d.icms;
      g->receber += d.receber;
      return;
    }
    fechar();
    g = d;
  });
  // The last run has no following row to close it and would be lost without this call. With no
  // rows at all, g is empty and nothing is written.
  fechar();
}

// Writes one D500 per bill of models 21 and 22, chosen by entry date and not by the book as D100
// is. The D501 and D505 come from two more selections made while the bill is the current one.
void TPisCofins::GerarRegistroD500() {
  Passo("Registro D500");
  Consultar(
      "select d.cdentrada, d.cdfornecedor, d.nudocfiscalicms, d.nustdocumento, "
      "d.nuserie, d.nusubserie, "
      "d.nuentrada, d.dtemissao, d.dtsaida, d.vltotal, d.vldesconto, "
      "d.vlservico, f.nucnpj, (select sum(i.vlbaseicms) "
      "from itentrada i where i.cdempresa=d.cdempresa and "
      "i.cdentrada=d.cdentrada and i.borecuperaicms='S') as "
      "vlbaseicms, (select sum(i.vlicms) from itentrada i where "
      "i.cdempresa=d.cdempresa and i.cdentrada=d.cdentrada "
      "and i.borecuperaicms='S') as vlicms, (select sum(i.vlpis) from "
      "itentrada i where i.cdempresa=d.cdempresa and "
      "i.cdentrada=d.cdentrada and i.borecuperapis='S') as vlpis, (select "
      "sum(i.vlcofins) from itentrada i where "
      "i.cdempresa=d.cdempresa and i.cdentrada=d.cdentrada and "
      "i.borecuperacofins='S') as vlcofins from entrada d "
      "left join fornecedor f on f.cdempresa=d.cdempresa and "
      "f.cdfornecedor=d.cdfornecedor where d.cdempresa=:e and "
      "d.nudocfiscalicms in ('21','22') and d.dtsaida between :i and :f order "
      "by d.cdentrada",
      P(), [this](TLinhaSql& q) {
        // Recoverable PIS decides whether the bill is declared. Leaving before ObterParticipante
        // also means that a skipped bill does not ask for its supplier.
        if (q.c("vlpis").isZero()) return;
        const std::string cnpj = platform::dfe::lettersAndDigits(q.s("nucnpj"));
        // The supplier's 0150 is the one block 0 declares for it (which may
        // have reported its CNPJ already).
        const std::string cod = ObterParticipante("fornecedor", q.i("cdfornecedor"));
        // The text is built first because it is also the key of the search below. It holds the
        // supplier code, so a supplier with several bills is reported once and two suppliers stay
        // apart.
        const std::string invalido = "Fornecedor " + std::to_string(q.i("cdfornecedor")) + " está com o cnpj inválido.";
        if (!platform::dfe::validarCNPJ(cnpj) && std::find(ferro_.begin(), ferro_.end(), invalido) == ferro_.end())
          ferro_.push_back(invalido);
        const std::string numero = q.s("nuentrada");
        TRegistroD500& r = fsped->Bloco_D().RegistroD500New();
        r.IND_OPER = itoContratado;
        r.IND_EMIT = iedfTerceiro;
        r.COD_PART = cod;
        r.COD_MOD = q.s("nudocfiscalicms");
        r.COD_SIT = situacaoBlocoD(q.s("nustdocumento"));
        r.SER = core::trimBlanks(q.s("nuserie"));
        // Non-digits are dropped before the length is measured, so "A12" is taken as 12.
        const std::string sub = platform::dfe::onlyDigits(q.s("nusubserie"));
        // SUB has three digits and NUM_DOC nine: a longer number would be
        // another one in the file (or none), so the bill stops the file.
        if (sub.size() > 3)
          Bloqueio("Compra " + numero + " tem a subsérie " + sub +
                   " com mais de 3 dígitos, acima do que o registro D500 comporta.");
        // Read as 64 bits so that a number above nine digits is still whole when it is tested,
        // before the narrowing to int.
        const std::int64_t nd = q.i("nuentrada");
        if (nd > 999999999 || nd < 0)
          Bloqueio("Compra " + numero + " tem o número com mais de 9 dígitos, acima do que o registro D500 comporta.");
        // The limits are tested again so that these assignments hold even if Bloqueio returns. For
        // "1234" SUB becomes 0, as it does for an empty subseries, and std::stoi only ever sees
        // one to three digits.
        r.SUB = sub.empty() || sub.size() > 3 ? 0 : std::stoi(sub);
        r.NUM_DOC = nd > 999999999 || nd < 0 ? 0 : static_cast<int>(nd);
        r.DT_DOC = q.dt("dtemissao");
        r.DT_A_P = q.dt("dtsaida");
        r.VL_DOC = q.c("vltotal");
        r.VL_DESC = q.c("vldesconto");
        r.VL_SERV = q.c("vlservico");
        r.VL_BC_ICMS = q.c("vlbaseicms");
        r.VL_ICMS = q.c("vlicms");
        // PIS and COFINS are the sums of the items that recover each of them, under the same flags
        // that select the D501 and D505 lines below.
        r.VL_PIS = q.c("vlpis");
        r.VL_COFINS = q.c("vlcofins");
        const std::int64_t cdentrada = q.i("cdentrada");
        const platform::db::Params p = {{"e", session().cdempresa()}, {"c", cdentrada}};
        // Unlike D101, these lines take just the items that recover PIS, so their VL_ITEM may add
        // up to less than the bill's VL_DOC.
        Consultar(
            "select i.nustpis, i.alpis, i.cdbccalculocredito, "
            "sum(i.vltotal) as vltotal, sum(i.vlbasepis) as "
            "vlbasepis, sum(i.vlpis) as vlpis from itentrada i where "
            "i.cdempresa=:e and i.cdentrada=:c and "
            "i.borecuperapis='S' group by i.nustpis, i.alpis, "
            "i.cdbccalculocredito order by i.nustpis, "
            "i.alpis, i.cdbccalculocredito",
            p, [&](TLinhaSql& g) {
              const std::string base = core::trimBlanks(g.s("cdbccalculocredito"));
              TRegistroD501& d = fsped->Bloco_D().RegistroD501New();
              d.CST_PIS = LerEnum<TZAZiCstPis>(core::trimBlanks(g.s("nustpis")));
              d.VL_ITEM = g.c("vltotal");
              // A blank code gives no base, while an invalid one throws and ends the generation.
              d.NAT_BC_CRED = BaseCalculoCredito(base);
              d.VL_BC_PIS = g.c("vlbasepis");
              d.ALIQ_PIS = core::Currency::fromDouble(g.d("alpis"));
              d.VL_PIS = g.c("vlpis");
            });
        // A recoverable item without credit base is reported once and left
        // without one in D501 and D505.
        AvisarSemBaseCredito(cdentrada, numero, "(i.borecuperapis='S' or i.borecuperacofins='S')");
        // COFINS has its own recovery flag, so an item may appear in D505 without being in D501,
        // or the reverse.
        Consultar(
            "select i.nustcofins, i.alcofins, i.cdbccalculocredito, "
            "sum(i.vltotal) as vltotal, "
            "sum(i.vlbasecofins) as vlbasecofins, sum(i.vlcofins) as "
            "vlcofins from itentrada i where "
            "i.cdempresa=:e and i.cdentrada=:c and "
            "i.borecuperacofins='S' group by i.nustcofins, i.alcofins, "
            "i.cdbccalculocredito order by i.nustcofins, i.alcofins, "
            "i.cdbccalculocredito",
            p, [&](TLinhaSql& g) {
              TRegistroD505& d = fsped->Bloco_D().RegistroD505New();
              d.CST_COFINS = LerEnum<TZAZiCstCofins>(core::trimBlanks(g.s("nustcofins")));
              d.VL_ITEM = g.c("vltotal");
              d.NAT_BC_CRED = BaseCalculoCredito(g.s("cdbccalculocredito"));
              d.VL_BC_COFINS = g.c("vlbasecofins");
              d.ALIQ_COFINS = core::Currency::fromDouble(g.d("alcofins"));
              d.VL_COFINS = g.c("vlcofins");
            });
      });
}

}  // namespace orvane::sped
