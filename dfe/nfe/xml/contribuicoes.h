#pragma once
// Private to the writer and reader sources: the PIS and COFINS groups, and their
// substitution groups, differ only in their tags, field ids and texts. Each is one
// description here that the writer (writer_taxes.cpp) and the reader (reader_taxes.cpp)
// walk.
#include <string>
#include <string_view>

#include "dfe/common/conversions.h"
#include "dfe/nfe/codes/conversions.h"
#include "dfe/nfe/model/nfe.h"

namespace orvane::dfe::nfe {

// T: the group's record (TPIS), C: its situation code; S: the substitution group's
// record (TPISST), I: its indicator of the total.
template <class T, class C, class S, class I>
struct Contribuicao {
  std::string_view grupo;     // "PIS": the groups are grupo + "Aliq", "Qtde", "NT", "Outr"
  std::string_view aliquota;  // the tag of the rate
  std::string_view valor;     // the tag of the amount
  std::string_view descAliquota, descValor;
  // The field ids of the group: CST, base, rate, amount, quantity, rate per unit, and
  // the alert of the "Outr" group.
  std::string_view idCST, idBC, idAliq, idValor, idQBC, idVAliq, idOutr;
  C T::*cst;
  dec4 T::*vBC;
  dec4 T::*pAliq;
  dec4 T::*vValor;
  dec4 T::*qBCProd;
  dec4 T::*vAliqProd;
  std::string (*cstToStr)(C);
  C (*strToCst)(bool&, std::string_view);
  // Situations: 01 and 02 by rate, 03 by quantity, the non-taxed ones (04 to 09), the
  // others (49 on); 49 and 99 are written by the NFC-e also when all is zero.
  C c01, c02, c03, c04, c09, c49, c99;

  // ---- the substitution group ----
  std::string_view grupoST, descST;
  std::string_view idSTAlerta, idSTBC, idSTAliq, idSTQBC, idSTVAliq, idSTValor, idSTSoma;
  dec4 S::*stBC;
  dec4 S::*stAliq;
  dec4 S::*stQBCProd;
  dec4 S::*stVAliqProd;
  dec4 S::*stValor;
  I S::*indSoma;
  I somaNenhum;
  std::string_view tagSoma, descSoma;
  std::string (*somaToStr)(I);
  I (*strToSoma)(bool&, std::string_view);

  bool naoTributado(C c) const { return c >= c04 && c <= c09; }
  bool outras(C c) const { return c >= c49; }
  // The alert of a group given both a rate and a quantity.
  std::string conjunto() const {
    return "As TAG <vBC> e <" + std::string(aliquota) + "> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>";
  }
};

using ContribuicaoPIS = Contribuicao<TPIS, TCSTPis, TPISST, TIndSomaPISST>;
using ContribuicaoCOFINS = Contribuicao<TCOFINS, TCSTCofins, TCOFINSST, TIndSomaCOFINSST>;

inline const ContribuicaoPIS kPIS{
    "PIS", "pPIS", "vPIS", "Alíquota do PIS (em percentual)", "Valor do PIS",
    "Q06", "Q07", "Q08", "Q09", "Q10", "Q11", "Q05",
    &TPIS::CST, &TPIS::vBC, &TPIS::pPIS, &TPIS::vPIS, &TPIS::qBCProd, &TPIS::vAliqProd,
    &CSTPISToStr, &StrToCSTPIS,
    TCSTPis::pis01, TCSTPis::pis02, TCSTPis::pis03, TCSTPis::pis04, TCSTPis::pis09, TCSTPis::pis49, TCSTPis::pis99,
    "PISST", "Grupo PIS outras operações",
    "R01", "R02", "R03", "R04", "R05", "R06", "R07",
    &TPISST::vBc, &TPISST::pPis, &TPISST::qBCProd, &TPISST::vAliqProd, &TPISST::vPIS,
    &TPISST::indSomaPISST, TIndSomaPISST::ispNenhum, "indSomaPISST",
    "Indica se o valor do PIS ST compõe o valor total da NF-e", &indSomaPISSTToStr, &StrToindSomaPISST};

inline const ContribuicaoCOFINS kCOFINS{
    "COFINS", "pCOFINS", "vCOFINS", "Alíquota da COFINS (em percentual)", "Valor do COFINS",
    "S06", "S07", "S08", "S11", "S09", "S10", "S05",
    &TCOFINS::CST, &TCOFINS::vBC, &TCOFINS::pCOFINS, &TCOFINS::vCOFINS, &TCOFINS::qBCProd, &TCOFINS::vAliqProd,
    &CSTCOFINSToStr, &StrToCSTCOFINS,
    TCSTCofins::cof01, TCSTCofins::cof02, TCSTCofins::cof03, TCSTCofins::cof04, TCSTCofins::cof09, TCSTCofins::cof49,
    TCSTCofins::cof99,
    "COFINSST", "Grupo de COFINS Substituição Tributária",
    "T01", "T02", "T03", "T04", "T05", "T06", "T07",
    &TCOFINSST::vBC, &TCOFINSST::pCOFINS, &TCOFINSST::qBCProd, &TCOFINSST::vAliqProd, &TCOFINSST::vCOFINS,
    &TCOFINSST::indSomaCOFINSST, TIndSomaCOFINSST::iscNenhum, "indSomaCOFINSST",
    "Indica se o valor da COFINS ST compõe o valor total da NF-e", &indSomaCOFINSSTToStr, &StrToindSomaCOFINSST};

}  // namespace orvane::dfe::nfe
