// Block 1 of the PIS/COFINS file: the PIS and COFINS withheld on the period's
// outgoing invoices (1300, 1700) and the period's outgoing documents by series,
// situation, CFOP and tax situation (1900).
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
  // The withholdings of the month's invoices; one pair of lines even when none.
  core::Currency pis, cofins;
  Consultar(
      "select sum(s.vlpis) as vlpis, sum(s.vlcofins) as vlcofins from "
      "saida s where s.cdempresa=:e and "
      "s.boretencaopis='S' and s.dtemissao between :i and :f",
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
  // 1900: QUANT_DOC counts the invoices of the group, not their items.
  const std::string cnpj = platform::dfe::lettersAndDigits(fempresa.nucnpj);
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
        TRegistro1900& x = fsped->Bloco_1().Registro1900New();
        x.CNPJ = cnpj;
        const std::string modelo = q.s("nudocfiscalicms");
        x.COD_MOD = modelo == "01" ? "98" : modelo;
        x.SER = core::trimBlanks(q.s("nuserie"));
        x.COD_SIT = situacaoBloco1(q.s("nustdocumento"));
        x.VL_TOT_REC = q.c("vltotal");
        x.QUANT_DOC = static_cast<int>(q.i("qtd"));
        x.CFOP = static_cast<int>(q.i("cdcfop"));
        const std::string stpis = core::trimBlanks(q.s("nustpis")), stcofins = core::trimBlanks(q.s("nustcofins"));
        x.CST_PIS = stpis.empty() ? stpisNenhum : LerEnum<TZAZiCstPis>(stpis);
        x.CST_COFINS = stcofins.empty() ? stcofinsNenhum : LerEnum<TZAZiCstCofins>(stcofins);
      });
}

}  // namespace orvane::sped
