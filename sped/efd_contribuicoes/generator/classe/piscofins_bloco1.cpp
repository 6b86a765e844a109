// Block 1 of the PIS/COFINS file: the company's court decisions on the
// contributions' base (1010/1011, 1050), the PIS and COFINS withheld on the
// period's outgoing invoices (1300, 1700) and the period's outgoing documents by
// series, situation, CFOP and tax situation (1900).
#include <map>
#include <tuple>

#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/dfe/checks.h"
#include "sped/efd_contribuicoes/generator/classe/piscofins.h"
#include "sped/efd_icms_ipi/classe/valores_efd.h"

namespace orvane::sped {

using namespace contribuicoes;

namespace {

TZAZiCodSitF situacaoBloco1(const std::string& st) {
  const std::string t = core::trimBlanks(st);
  return t == "00" ? csffRegular : t == "02" ? csfCancelado : csfOutros;
}

}  // namespace

void TPisCofins::GerarBloco1() {
  Passo("Bloco 1");
  TRegistro1001& r = fsped->Bloco_1().Registro1001New();
  // Lines a branch file brought keep the block open.
  const int lidos = r.Registro1010.Count() + r.Registro1050.Count() + r.Registro1300.Count() + r.Registro1700.Count() +
                    r.Registro1900.Count();
  r.IND_MOV = lidos > 0 ? imComDados : imSemDados;
  if (!((fempresa.cdindicadorincidencia == "1" && fempresa.cdind_reg_cum == "2") ||
        fempresa.bopiscofinsblocof500 == "S"))
    return;
  if (fempresa.bodecisaojudicialpiscofins == "S") {
    GerarRegistro1010();
    GerarRegistro1050();
  }
  // The withholdings of the month's invoices; one pair of lines even when none.
  core::Currency pis, cofins;
  Consultar(
      "select sum(s.vlpis) as vlpis, sum(s.vlcofins) as vlcofins from "
      "saida s where s.cdempresa=:e and "
      "s.boretencaopis='S' and s.dtemissao between :i and :f and "
      // Nothing was withheld on a cancelled, denied or voided invoice.
      "coalesce(s.nustdocumento,'') not in ('02','03','04','05')",
      P(), [&](TLinhaSql& q) {
        pis = q.c("vlpis");
        cofins = q.c("vlcofins");
      });
  r.IND_MOV = imComDados;
  const auto c = flp1a.dtinicio.civil();
  for (const bool ehPis : {true, false}) {
    TRegistroRetencao& t = ehPis ? static_cast<TRegistroRetencao&>(fsped->Bloco_1().Registro1300New())
                                 : static_cast<TRegistroRetencao&>(fsped->Bloco_1().Registro1700New());
    t.IND_NAT_RET = 99;
    t.PR_REC_RET = c.month * 10000 + c.year;
    // The cash basis's own withholdings join those of the invoices; what block
    // M could not deduct stays as the balance.
    t.VL_RET_APU = (ehPis ? pis : cofins) + (ehPis ? fretidopis : fretidocofins);
    t.VL_RET_DED = ehPis ? fdeduzidopis : fdeduzidocofins;
    t.SLD_RET = t.VL_RET_APU - t.VL_RET_DED;
  }
  // 1900: QUANT_DOC counts the invoices of the group, not their items. Situations
  // the layout gathers under one code ("99": complementary, special, ...) and series
  // that differ by blanks only make one line, as the file admits one per key.
  const std::string cnpj = platform::dfe::lettersAndDigits(fempresa.nucnpj);
  std::map<std::tuple<std::string, std::string, int, int, int, int>, TRegistro1900*> linhas;
  Consultar(
      "select s.nudocfiscalicms, r.nuserie, s.nustdocumento, i.cdcfop, "
      "i.nustpis, i.nustcofins, "
      "sum(coalesce(i.vltotal, 0) + coalesce(i.vlipi, 0)) as vltotal, "
      "count(distinct s.cdsaida) as qtd from "
      "saida s join itsaida i on i.cdempresa=s.cdempresa and "
      "i.cdsaida=s.cdsaida join serie r on "
      "r.cdempresa=s.cdempresa and r.cdserie=s.cdserie where "
      "s.cdempresa=:e and s.dtemissao between :i and :f "
      "and (s.nudocfiscalicms='55' or (s.nudocfiscalicms='01' and "
      "r.boservico='S')) and i.cdcfop>=5000 and "
      "s.vltotal>0 group by s.nudocfiscalicms, r.nuserie, "
      "s.nustdocumento, i.cdcfop, i.nustpis, i.nustcofins "
      "order by s.nudocfiscalicms, r.nuserie, s.nustdocumento, i.cdcfop, "
      "i.nustpis, i.nustcofins",
      P(), [&](TLinhaSql& q) {
        const std::string modelo = q.s("nudocfiscalicms");
        const std::string codMod = modelo == "01" ? "98" : modelo, ser = core::trimBlanks(q.s("nuserie"));
        const TZAZiCodSitF sit = situacaoBloco1(q.s("nustdocumento"));
        const int cfop = static_cast<int>(q.i("cdcfop"));
        const std::string stpis = core::trimBlanks(q.s("nustpis")), stcofins = core::trimBlanks(q.s("nustcofins"));
        const TZAZiCstPis cstPis = stpis.empty() ? stpisNenhum : LerEnum<TZAZiCstPis>(stpis);
        const TZAZiCstCofins cstCofins = stcofins.empty() ? stcofinsNenhum : LerEnum<TZAZiCstCofins>(stcofins);
        TRegistro1900*& linha = linhas[{codMod, ser, static_cast<int>(sit), cfop, static_cast<int>(cstPis),
                                        static_cast<int>(cstCofins)}];
        if (linha) {
          linha->VL_TOT_REC += q.c("vltotal");
          linha->QUANT_DOC += static_cast<int>(q.i("qtd"));
          return;
        }
        TRegistro1900& x = fsped->Bloco_1().Registro1900New();
        linha = &x;
        x.CNPJ = cnpj;
        x.COD_MOD = codMod;
        x.SER = ser;
        x.COD_SIT = sit;
        x.VL_TOT_REC = q.c("vltotal");
        x.QUANT_DOC = static_cast<int>(q.i("qtd"));
        x.CFOP = cfop;
        x.CST_PIS = cstPis;
        x.CST_COFINS = cstCofins;
      });
}

namespace {

std::optional<double> valorBloco1(core::Currency v) { return v.toDouble(); }

// The suspended part of a 1011 over the given base, at the cumulative rates.
void suspensao1011(contribuicoes::TRegistro1011& r, core::Currency base) {
  r.CST_PIS_SUSP = 9;
  r.VL_BC_PIS_SUSP = valorBloco1(base);
  r.ALIQ_PIS_SUSP = 0.65;
  r.VL_PIS_SUSP = valorBloco1(base.times(0.65 / 100));
  r.CST_COFINS_SUSP = 9;
  r.VL_BC_COFINS_SUSP = valorBloco1(base);
  r.ALIQ_COFINS_SUSP = 3;
  r.VL_COFINS_SUSP = valorBloco1(base.times(3.0 / 100));
}

}  // namespace

void TPisCofins::GerarRegistro1010() {
  struct Processo {
    const std::string& numero;
    const char* decisao;
    core::Currency suspensa;
    const char* descricao;
    const char* falta;
    const char* campo;  // the company's field of the number
  };
  const core::Currency r = fcaixaRecebido;
  const Processo processos[] = {
      {fempresa.nuprocessoexclusaoiss,
       "FOI PROFERIDA SENTENÇA DECLAR. O DIREITO DO IMPETRANTE A EXCL. ISSQN DA BASE CALCULO DO PIS/COFINS",
       r - fcaixaIss, "EXCLUSÃO DO ISS DA BASE DE CALCULO DO PIS E COFINS", "exclusão do ISS",
       "nuprocessoexclusaoiss"},
      {fempresa.nuprocessoexclusaopiscofins,
       "FOI PROFERIDA SENTENÇA DECLAR. O DIREITO IMPETRANTE À EXCLUSÃO PIS/COFINS DA PROPRIA BASE PIS/COFINS",
       r - fcaixaIcms - fcaixaIss - fcaixaPis, "EXCLUSÃO DO PIS E COFINS DA BASE DE CALCULO DO PIS COFINS",
       "exclusão do PIS/COFINS", "nuprocessoexclusaopiscofins"},
  };
  for (const Processo& p : processos) {
    const std::string numero = core::trimBlanks(p.numero);
    // A lawsuit without its number cannot be declared; the run says so.
    if (numero.empty()) {
      Erro(std::string("Decisão judicial do PIS/COFINS ativa, mas a empresa não tem o número do processo de ") +
               p.falta + ": registro 1010 não gerado.",
           {"empresa", persistence::session().cdempresa(), p.campo});
      continue;
    }
    contribuicoes::TRegistro1010& d = fsped->Bloco_1().Registro1010New();
    d.NUM_PROC = numero;
    d.ID_SEC_JUD = "JUSTIÇA FEDERAL";
    d.ID_VARA = "1";
    d.IND_NAT_ACAO = 99;
    d.DESC_DEC_JUD = p.decisao;
    contribuicoes::TRegistro1011& x = d.Registro1011.New();
    x.REG_REF = "1011";
    x.DT_OPER = flp1a.dtinicio;
    x.VL_OPER = r;
    x.CST_PIS = 1;
    x.VL_BC_PIS = valorBloco1(r);
    x.ALIQ_PIS = 0.65;
    x.VL_PIS = valorBloco1(r.times(0.65 / 100));
    x.CST_COFINS = 1;
    x.VL_BC_COFINS = valorBloco1(r);
    x.ALIQ_COFINS = 3;
    x.VL_COFINS = valorBloco1(r.times(3.0 / 100));
    suspensao1011(x, p.suspensa);
    x.DESC_DOC_OPER = p.descricao;
  }
}

void TPisCofins::GerarRegistro1050() {
  const std::string cnpj = fempresa.ObterCNPJAlterdata();
  auto ajuste = [&](core::Currency valor, const char* info) {
    contribuicoes::TRegistro1050& a = fsped->Bloco_1().Registro1050New();
    a.DT_REF = flp1a.dtinicio;
    a.IND_AJ_BC = contribuicoes::tcaOutrVlrsDecJudicial;
    a.CNPJ = cnpj;
    a.VL_AJ_TOT = valor;
    a.VL_AJ_CST01 = valor;
    a.IND_APROP = contribuicoes::iaaRefPisCofins;
    a.INFO_COMPL = info;
  };
  // The ISS adjustment rests on the ISS lawsuit, the other two on the PIS/COFINS one.
  if (core::trimBlanks(fempresa.nuprocessoexclusaoiss).empty())
    Erro("Decisão judicial do PIS/COFINS ativa, mas a empresa não tem o número do processo de exclusão do ISS: "
         "registro 1050 não gerado.",
         {"empresa", persistence::session().cdempresa(), "nuprocessoexclusaoiss"});
  else
    ajuste(fcaixaIss, "EXCLUSÃO DO ISS DA BASE DE CALCULO DO PIS E COFINS");
  const core::Currency contribuicoes = fcaixaPis + fcaixaCofins;
  if (contribuicoes.raw() == 0) return;
  if (core::trimBlanks(fempresa.nuprocessoexclusaopiscofins).empty()) {
    Erro("Decisão judicial do PIS/COFINS ativa, mas a empresa não tem o número do processo de exclusão do PIS/COFINS: "
         "registros 1050 não gerados.",
         {"empresa", persistence::session().cdempresa(), "nuprocessoexclusaopiscofins"});
    return;
  }
  ajuste(contribuicoes, "EXCLUSÃO DO PIS DA BASE DE CÁLCULO DO PIS");
  ajuste(contribuicoes, "EXCLUSÃO DA COFINS DA BASE DE CÁLCULO DA COFINS");
}

}  // namespace orvane::sped
