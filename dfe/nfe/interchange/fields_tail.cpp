// The fields of the totals, transport, billing, payment and the closing groups.
#include "dfe/nfe/interchange/fields.h"

namespace orvane::dfe::nfe::interchange {

using K = Kind;

// Long aliases exist only for the older totals: ValorProduto finds vProd, but vICMSDeson, the
// single-phase amounts and vTotTrib answer to their own names alone. Adding an alias means putting
// it in the bar list next to the short name, as in "ValorNota|vNF", so that files with either
// still load.
const Table<TICMSTot>& icmsTotFields() {
  using T = TICMSTot;
  // The amounts are all Dec4, so sums taken from these members stay in the same fixed type as the
  // items' vProd and vFrete.
  static const Table<T> t{
      fld("vBC", K::Dec4, &T::vBC, "", "BaseICMS|vBC"),
      fld("vICMS", K::Dec4, &T::vICMS, "", "ValorICMS|vICMS"),
      fld("vICMSDeson", K::Dec4, &T::vICMSDeson),
      fld("vFCP", K::Dec4, &T::vFCP, "", "ValorFCP|vFCP"),
      fld("vICMSUFDest", K::Dec4, &T::vICMSUFDest),
      fld("vICMSUFRemet", K::Dec4, &T::vICMSUFRemet),
      fld("vFCPUFDest", K::Dec4, &T::vFCPUFDest),
      fld("vBCST", K::Dec4, &T::vBCST, "", "BaseICMSSubstituicao|vBCST"),
      fld("vST", K::Dec4, &T::vST, "", "ValorICMSSubstituicao|vST"),
      fld("vFCPST", K::Dec4, &T::vFCPST, "", "ValorFCPST|vFCPST"),
      fld("vFCPSTRet", K::Dec4, &T::vFCPSTRet, "", "ValorFCPSTRet|vFCPSTRet"),
      fld("qBCMono", K::Dec4, &T::qBCMono),
      fld("vICMSMono", K::Dec4, &T::vICMSMono),
      fld("qBCMonoReten", K::Dec4, &T::qBCMonoReten),
      fld("vICMSMonoReten", K::Dec4, &T::vICMSMonoReten),
      fld("qBCMonoRet", K::Dec4, &T::qBCMonoRet),
      fld("vICMSMonoRet", K::Dec4, &T::vICMSMonoRet),
      fld("vProd", K::Dec4, &T::vProd, "", "ValorProduto|vProd"),
      fld("vFrete", K::Dec4, &T::vFrete, "", "ValorFrete|vFrete"),
      fld("vSeg", K::Dec4, &T::vSeg, "", "ValorSeguro|vSeg"),
      fld("vDesc", K::Dec4, &T::vDesc, "", "ValorDesconto|vDesc"),
      fld("vII", K::Dec4, &T::vII, "", "ValorII|vII"),
      fld("vIPI", K::Dec4, &T::vIPI, "", "ValorIPI|vIPI"),
      fld("vIPIDevol", K::Dec4, &T::vIPIDevol, "", "ValorIPIDevol|vIPIDevol"),
      fld("vPIS", K::Dec4, &T::vPIS, "", "ValorPIS|vPIS"),
      fld("vCOFINS", K::Dec4, &T::vCOFINS, "", "ValorCOFINS|vCOFINS"),
      fld("vOutro", K::Dec4, &T::vOutro, "", "ValorOutrasDespesas|vOutro"),
      fld("vNF", K::Dec4, &T::vNF, "", "ValorNota|vNF"),
      fld("vTotTrib", K::Dec4, &T::vTotTrib),
  };
  return t;
}

// Gathers three values from different depths of TTotal: vNFTot is its own member, the other two
// sit in ISTot and IBSCBSTot.
const Table<TTotal>& totalFields() {
  using T = TTotal;
  // The nested rows return references, so writing through them changes the inner group itself and
  // not a copy. Float goes with double&, just as Dec4 goes with dec4& in detFields.
  static const Table<T> t{
      fld("vNFTot", K::Float, &T::vNFTot),
      Field<T>{"vIS", nested<T>(K::Float, [](T& g) -> double& { return g.ISTot.vIS; })},
      Field<T>{"vBCIBSCBS", nested<T>(K::Float, [](T& g) -> double& { return g.IBSCBSTot.vBCIBSCBS; })},
  };
  return t;
}

// The IBS totals proper; the state and municipal parts are separate structs with the two tables
// that follow.
const Table<TgIBSTot>& gIBSTotFields() {
  using T = TgIBSTot;
  static const Table<T> t{fld("vIBS", K::Float, &T::vIBS), fld("vCredPres", K::Float, &T::vCredPres),
                          fld("vCredPresCondSus", K::Float, &T::vCredPresCondSus)};
  return t;
}

// Shares vDif and vDevTrib with the municipal and CBS tables; only the last row, vIBSUF, tells it
// apart.
const Table<TgIBSUFTot>& gIBSUFTotFields() {
  using T = TgIBSUFTot;
  static const Table<T> t{fld("vDif", K::Float, &T::vDif), fld("vDevTrib", K::Float, &T::vDevTrib),
                          fld("vIBSUF", K::Float, &T::vIBSUF)};
  return t;
}

// Mirrors gIBSUFTotFields with vIBSMun in place of vIBSUF, so a row added to one probably has a
// counterpart here.
const Table<TgIBSMunTot>& gIBSMunTotFields() {
  using T = TgIBSMunTot;
  static const Table<T> t{fld("vDif", K::Float, &T::vDif), fld("vDevTrib", K::Float, &T::vDevTrib),
                          fld("vIBSMun", K::Float, &T::vIBSMun)};
  return t;
}

// One table does for CBS what three do for IBS: it has the deferral and refund rows of the UF and
// municipal tables along with the presumed credit rows of gIBSTotFields.
const Table<TgCBSTot>& gCBSTotFields() {
  using T = TgCBSTot;
  static const Table<T> t{fld("vDif", K::Float, &T::vDif), fld("vDevTrib", K::Float, &T::vDevTrib),
                          fld("vCBS", K::Float, &T::vCBS), fld("vCredPres", K::Float, &T::vCredPres),
                          fld("vCredPresCondSus", K::Float, &T::vCredPresCondSus)};
  return t;
}

// Rows go in pairs, IBS then CBS, for the plain, Reten and Ret amounts. The last two differ by two
// letters, so check the member as well as the string when copying a row.
const Table<TgMono>& gMonoFields() {
  using T = TgMono;
  static const Table<T> t{fld("vIBSMono", K::Float, &T::vIBSMono),         fld("vCBSMono", K::Float, &T::vCBSMono),
                          fld("vIBSMonoReten", K::Float, &T::vIBSMonoReten), fld("vCBSMonoReten", K::Float, &T::vCBSMonoReten),
                          fld("vIBSMonoRet", K::Float, &T::vIBSMonoRet),   fld("vCBSMonoRet", K::Float, &T::vCBSMonoRet)};
  return t;
}

// The long aliases of PIS and COFINS end in ISS to keep them apart from those of icmsTotFields:
// ValorPIS means the goods total, ValorPISISS this one. The short names vPIS and vCOFINS are the
// same in both tables, so they tell the totals apart only together with the section they stand in.
const Table<TISSQNtot>& issqnTotFields() {
  using T = TISSQNtot;
  // dCompet is a DateTime member with JsonDate, as in rastroFields. Alias strings are compared as
  // data, so their spelling must stay exactly as it is, whatever it looks like.
  static const Table<T> t{
      fld("vServ", K::Dec4, &T::vServ, "", "ValorServicos|vServ"),
      fld("vBC", K::Dec4, &T::vBC, "", "ValorBaseISS|vBC"),
      fld("vISS", K::Dec4, &T::vISS, "", "ValorISSQN|vISS"),
      fld("vPIS", K::Dec4, &T::vPIS, "", "ValorPISISS|vPIS"),
      fld("vCOFINS", K::Dec4, &T::vCOFINS, "", "ValorCONFINSISS|vCOFINS"),
      fld("dCompet", K::DateTime, &T::dCompet, "", "", "0", JsonDate),
      fld("vDeducao", K::Dec4, &T::vDeducao),
      fld("vOutro", K::Dec4, &T::vOutro),
      fld("vDescIncond", K::Dec4, &T::vDescIncond),
      fld("vDescCond", K::Dec4, &T::vDescCond),
      fld("vISSRet", K::Dec4, &T::vISSRet),
      fldOf("cRegTrib", listCode(&T::cRegTrib, &cRegTribToStr, &StrTocRegTrib), "", "", "0"),
  };
  return t;
}

// The rows have neither aliases nor defaults; a withheld tax is known by its member's name only.
const Table<TretTrib>& retTribFields() {
  using T = TretTrib;
  static const Table<T> t{fld("vRetPIS", K::Dec4, &T::vRetPIS),       fld("vRetCOFINS", K::Dec4, &T::vRetCOFINS),
                          fld("vRetCSLL", K::Dec4, &T::vRetCSLL),     fld("vBCIRRF", K::Dec4, &T::vBCIRRF),
                          fld("vIRRF", K::Dec4, &T::vIRRF),           fld("vBCRetPrev", K::Dec4, &T::vBCRetPrev),
                          fld("vRetPrev", K::Dec4, &T::vRetPrev)};
  return t;
}

// Holds only the direct fields of the transport group. A missing modFrete is taken as "0", which
// is a code and not an absence, so leaving it out still states who pays the freight.
const Table<TTransp>& transpFields() {
  using T = TTransp;
  static const Table<T> t{
      fldOf("modFrete", listCode(&T::modFrete, &modFreteToStr, &StrTomodFrete), "", "FretePorConta|modFrete", "0"),
      fld("vagao", K::Text, &T::vagao),
      fld("balsa", K::Text, &T::balsa),
  };
  return t;
}

// CNPJCPF has no separate CPF and CNPJ aliases here, unlike the issuer and the recipient. The city
// is plain text in xMun, with no code beside it.
const Table<TTransporta>& transportaFields() {
  using T = TTransporta;
  static const Table<T> t{
      fld("CNPJCPF", K::Text, &T::CNPJCPF),
      fld("xNome", K::Text, &T::xNome, "", "NomeRazao|xNome"),
      fld("IE", K::Text, &T::IE),
      fld("xEnder", K::Text, &T::xEnder, "", "Endereco|xEnder"),
      fld("xMun", K::Text, &T::xMun, "", "Cidade|xMun"),
      fld("UF", K::Text, &T::UF),
  };
  return t;
}

// The aliases are short and general, such as Valor and Aliquota, and make sense only within this
// group. ValorServico is singular here but plural in issqnTotFields.
const Table<TretTransp>& retTranspFields() {
  using T = TretTransp;
  static const Table<T> t{
      fld("vServ", K::Dec4, &T::vServ, "", "ValorServico|vServ"),
      fld("vBCRet", K::Dec4, &T::vBCRet, "", "ValorBase|vBCRet"),
      fld("pICMSRet", K::Dec4, &T::pICMSRet, "", "Aliquota|pICMSRet"),
      fld("vICMSRet", K::Dec4, &T::vICMSRet, "", "Valor|vICMSRet"),
      fld("CFOP", K::Text, &T::CFOP),
      fld("cMunFG", K::Int, &T::cMunFG, "", "CidadeCod|cMunFG"),
  };
  return t;
}

// Placa and UFPlaca are the other keys of placa and UF. The second is more than a change of case,
// so UF alone may not be what a file contains.
const Table<TveicTransp>& veicTranspFields() {
  using T = TveicTransp;
  static const Table<T> t{fld("placa", K::Text, &T::placa, "Placa"), fld("UF", K::Text, &T::UF, "UFPlaca"),
                          fld("RNTC", K::Text, &T::RNTC)};
  return t;
}

// Uses the members' names throughout; the keys Placa and UFPlaca of the towing vehicle are not
// repeated here.
const Table<TReboqueCollectionItem>& reboqueFields() {
  using T = TReboqueCollectionItem;
  static const Table<T> t{fld("placa", K::Text, &T::placa), fld("UF", K::Text, &T::UF), fld("RNTC", K::Text, &T::RNTC)};
  return t;
}

// The quantity and both weights default to "0", so a volume described only by esp or marca still
// converts. The weights are Dec4, unlike the Text weights of veicFields.
const Table<TVolCollectionItem>& volFields() {
  using T = TVolCollectionItem;
  static const Table<T> t{
      fld("qVol", K::Int, &T::qVol, "", "Quantidade|qVol", "0"),
      fld("esp", K::Text, &T::esp, "", "Especie|esp"),
      fld("marca", K::Text, &T::marca, "", "Marca"),
      fld("nVol", K::Text, &T::nVol, "", "Numeracao|nVol"),
      fld("pesoL", K::Dec4, &T::pesoL, "", "PesoLiquido|pesoL", "0"),
      fld("pesoB", K::Dec4, &T::pesoB, "", "PesoBruto|pesoB", "0"),
  };
  return t;
}

// Numero here means the invoice's number; ideFields uses the same alias for nNF and dupFields for
// nDup, so it identifies a field only within its group.
const Table<TFat>& fatFields() {
  using T = TFat;
  static const Table<T> t{fld("nFat", K::Text, &T::nFat, "", "Numero|nFat"),
                          fld("vOrig", K::Dec4, &T::vOrig, "", "ValorOriginal|vOrig"),
                          fld("vDesc", K::Dec4, &T::vDesc, "", "ValorDesconto|vDesc"),
                          fld("vLiq", K::Dec4, &T::vLiq, "", "ValorLiquido|vLiq")};
  return t;
}

// Describes one instalment. A missing due date falls to "0" like the other dates, while the number
// and the value have no default.
const Table<TDupCollectionItem>& dupFields() {
  using T = TDupCollectionItem;
  static const Table<T> t{fld("nDup", K::Text, &T::nDup, "", "Numero|nDup"),
                          fld("dVenc", K::Date, &T::dVenc, "", "DataVencimento|dVenc", "0"),
                          fld("vDup", K::Dec4, &T::vDup, "", "Valor|vDup")};
  return t;
}

// Covers one payment, card data included, in a single flat table. indPag is the only code read
// through strictCode; tPag, tpIntegra and tBand use listCode.
const Table<TpagCollectionItem>& pagFields() {
  using T = TpagCollectionItem;
  // dPag is a Date member flagged JsonDateTime, the reverse of dCompet, which is a DateTime
  // flagged JsonDate. The flag concerns JSON alone, so changing the kind instead would affect the
  // other formats too.
  static const Table<T> t{
      fldOf("tPag", listCode(&T::tPag, &tPagToStr, &StrTotPag)),
      fld("xPag", K::Text, &T::xPag),
      fld("vPag", K::Dec4, &T::vPag),
      fld("dPag", K::Date, &T::dPag, "", "", "0", JsonDateTime),
      fld("CNPJPag", K::Text, &T::CNPJPag),
      fld("UFPag", K::Text, &T::UFPag),
      fldOf("indPag", strictCode(&T::indPag, &IndicadorPagamentoToStr, &StrToIndicadorPagamento)),
      fldOf("tpIntegra", listCode(&T::tpIntegra, &tpIntegraToStr, &StrTotpIntegra)),
      fld("CNPJ", K::Text, &T::CNPJ),
      fldOf("tBand", listCode(&T::tBand, &tBandToStr, &StrTotBand)),
      fld("cAut", K::Text, &T::cAut),
      fld("CNPJReceb", K::Text, &T::CNPJReceb),
      fld("idTermPag", K::Text, &T::idTermPag),
  };
  return t;
}

// Both values are Text, so an identifier keeps its leading zeros and letters.
const Table<TinfIntermed>& infIntermedFields() {
  using T = TinfIntermed;
  static const Table<T> t{fld("CNPJ", K::Text, &T::CNPJ), fld("idCadIntTran", K::Text, &T::idCadIntTran)};
  return t;
}

// Complemento stands for infCpl here, while in the addresses the same alias stands for xCpl; the
// group decides which is meant.
const Table<TInfAdic>& infAdicFields() {
  using T = TInfAdic;
  static const Table<T> t{fld("infAdFisco", K::Text, &T::infAdFisco, "", "Fisco|infAdFisco"),
                          fld("infCpl", K::Text, &T::infCpl, "", "Complemento|infCpl")};
  return t;
}

namespace {

// The contributor's and the tax office's free fields share one layout.
template <class T>
Table<T> obsTable() {
  // Needs only members named xCampo and xTexto in T, so the two list item types can share it
  // without a common base.
  return Table<T>{fld("xCampo", K::Text, &T::xCampo, "", "Campo|xCampo"),
                  fld("xTexto", K::Text, &T::xTexto, "", "Texto|xTexto")};
}

}  // namespace

// Keeps the template's result in a static, so the table is built once for this item type.
const Table<TobsContCollectionItem>& obsContFields() {
  static const Table<TobsContCollectionItem> t = obsTable<TobsContCollectionItem>();
  return t;
}

// A second instance of the same layout, needed because pointers to members of
// TobsContCollectionItem do not apply to this type.
const Table<TobsFiscoCollectionItem>& obsFiscoFields() {
  static const Table<TobsFiscoCollectionItem> t = obsTable<TobsFiscoCollectionItem>();
  return t;
}

// indProc falls back to "0" when missing, but tpAto has no default, so the two codes differ when a
// file leaves them out.
const Table<TprocRefCollectionItem>& procRefFields() {
  using T = TprocRefCollectionItem;
  static const Table<T> t{fld("nProc", K::Text, &T::nProc),
                          fldOf("indProc", listCode(&T::indProc, &indProcToStr, &StrToindProc), "", "", "0"),
                          fldOf("tpAto", listCode(&T::tpAto, &tpAtoToStr, &StrTotpAto))};
  return t;
}

// UFembarq and its other key UFEmbarq differ in one capital. The remaining fields use a single
// spelling.
const Table<TExporta>& exportaFields() {
  using T = TExporta;
  static const Table<T> t{fld("UFembarq", K::Text, &T::UFembarq, "", "", "", 0, "UFEmbarq"),
                          fld("xLocEmbarq", K::Text, &T::xLocEmbarq),
                          fld("UFSaidaPais", K::Text, &T::UFSaidaPais),
                          fld("xLocExporta", K::Text, &T::xLocExporta),
                          fld("xLocDespacho", K::Text, &T::xLocDespacho)};
  return t;
}

// xPed also exists in prodFields, for an item; this one belongs to the purchase group of the whole
// document.
const Table<TCompra>& compraFields() {
  using T = TCompra;
  static const Table<T> t{fld("xNEmp", K::Text, &T::xNEmp), fld("xPed", K::Text, &T::xPed),
                          fld("xCont", K::Text, &T::xCont)};
  return t;
}

// The three quantities are Float and the three amounts Dec4, so the kind changes in the middle of
// the table: check the member's type before copying a row.
const Table<Tcana>& canaFields() {
  using T = Tcana;
  static const Table<T> t{fld("safra", K::Text, &T::safra),     fld("ref", K::Text, &T::ref),
                          fld("qTotMes", K::Float, &T::qTotMes), fld("qTotAnt", K::Float, &T::qTotAnt),
                          fld("qTotGer", K::Float, &T::qTotGer), fld("vFor", K::Dec4, &T::vFor),
                          fld("vTotDed", K::Dec4, &T::vTotDed), fld("vLiqFor", K::Dec4, &T::vLiqFor)};
  return t;
}

// dia is flagged StrictInt, as nAdicao is in adiFields, while most other integers are read without
// the flag. The day's qtde is Dec4, unlike the Float quantities of canaFields.
const Table<TForDiaCollectionItem>& forDiaFields() {
  using T = TForDiaCollectionItem;
  static const Table<T> t{fld("dia", K::Int, &T::dia, "", "", "", StrictInt), fld("qtde", K::Dec4, &T::qtde)};
  return t;
}

// One deduction per entry; the sum is not worked out here but stands in vTotDed of canaFields.
const Table<TDeducCollectionItem>& deducFields() {
  using T = TDeducCollectionItem;
  static const Table<T> t{fld("xDed", K::Text, &T::xDed), fld("vDed", K::Dec4, &T::vDed)};
  return t;
}

// Both fields are plain Text, so the table itself puts no rule on their content.
const Table<TinfNFeSupl>& infNFeSuplFields() {
  using T = TinfNFeSupl;
  static const Table<T> t{fld("qrCode", K::Text, &T::qrCode), fld("urlChave", K::Text, &T::urlChave)};
  return t;
}

// The contact fields travel in every format, whereas idCSRT and hashCSRT carry NoIni and
// NoIniRead: they are neither written to the INI nor taken from it. Both flags are needed, since
// each covers one direction only. JSON is not barred by them.
const Table<TinfRespTec>& infRespTecFields() {
  using T = TinfRespTec;
  static const Table<T> t{fld("CNPJ", K::Text, &T::CNPJ),
                          fld("xContato", K::Text, &T::xContato),
                          fld("email", K::Text, &T::email),
                          fld("fone", K::Text, &T::fone),
                          fld("idCSRT", K::Int, &T::idCSRT, "", "", "", NoIni | NoIniRead),
                          fld("hashCSRT", K::Text, &T::hashCSRT, "", "", "", NoIni | NoIniRead)};
  return t;
}

// CPFRespTec is Text, which keeps the leading zeros that an integer kind would drop.
const Table<TdefensivoCollectionItem>& defensivoFields() {
  using T = TdefensivoCollectionItem;
  static const Table<T> t{fld("nReceituario", K::Text, &T::nReceituario), fld("CPFRespTec", K::Text, &T::CPFRespTec)};
  return t;
}

// tpGuia uses strictCode like the other newer codes. nGuia is Text but has the default "0", so a
// guide without a number ends up with that character and not with an empty string.
const Table<TguiaTransito>& guiaTransitoFields() {
  using T = TguiaTransito;
  static const Table<T> t{fld("UFGuia", K::Text, &T::UFGuia),
                          fldOf("tpGuia", strictCode(&T::tpGuia, &TipoGuiaToStr, &StrToTipoGuia)),
                          fld("serieGuia", K::Text, &T::serieGuia), fld("nGuia", K::Text, &T::nGuia, "", "", "0")};
  return t;
}

}  // namespace orvane::dfe::nfe::interchange
