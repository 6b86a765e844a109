// The fields of an item: the product and its groups, the classic taxes and the IBS/CBS
// groups.
#include "dfe/nfe/interchange/fields.h"

namespace orvane::dfe::nfe::interchange {

using K = Kind;

const Table<TProd>& prodFields() {
  using T = TProd;
  // nItem is flagged out of INI reading and out of JSON, so its value has to come from elsewhere
  // in those cases. cEAN and cEANTrib carry KeepIfEmpty, unlike cBarra and cBarraTrib. The unit
  // prices are Float while quantities and totals are Dec4, so do not unify the kinds without
  // changing the members.
  static const Table<T> t{
      fld("nItem", K::Int, &T::nItem, "", "", "", NoIniRead | NoJson),
      fld("cProd", K::Text, &T::cProd, "", "Codigo|cProd"),
      fld("cEAN", K::Text, &T::cEAN, "", "EAN|cEAN", "", KeepIfEmpty),
      fld("cBarra", K::Text, &T::cBarra),
      fld("xProd", K::Text, &T::xProd, "", "Descricao|xProd"),
      fld("NCM", K::Text, &T::NCM),
      fld("CEST", K::Text, &T::CEST),
      fldOf("indEscala", listCode(&T::indEscala, &indEscalaToStr, &StrToindEscala)),
      fld("CNPJFab", K::Text, &T::CNPJFab),
      fld("cBenef", K::Text, &T::cBenef),
      fldOf("tpCredPresIBSZFM", strictCode(&T::tpCredPresIBSZFM, &TpCredPresIBSZFMToStr, &StrToTpCredPresIBSZFM)),
      fld("EXTIPI", K::Text, &T::EXTIPI),
      fld("CFOP", K::Text, &T::CFOP),
      fld("uCom", K::Text, &T::uCom, "", "Unidade|uCom"),
      fld("qCom", K::Dec4, &T::qCom, "", "Quantidade|qCom"),
      fld("vUnCom", K::Float, &T::vUnCom, "", "ValorUnitario|vUnCom"),
      fld("vProd", K::Dec4, &T::vProd, "", "ValorTotal|vProd"),
      fld("cEANTrib", K::Text, &T::cEANTrib, "", "", "", KeepIfEmpty),
      fld("cBarraTrib", K::Text, &T::cBarraTrib),
      fld("uTrib", K::Text, &T::uTrib, "", "", "@uCom"),
      fld("qTrib", K::Dec4, &T::qTrib, "", "", "@qCom"),
      fld("vUnTrib", K::Float, &T::vUnTrib, "", "", "@vUnCom"),
      fld("vFrete", K::Dec4, &T::vFrete),
      fld("vSeg", K::Dec4, &T::vSeg),
      fld("vDesc", K::Dec4, &T::vDesc, "", "ValorDesconto|vDesc"),
      fld("vOutro", K::Dec4, &T::vOutro),
      fldOf("IndTot", listCode(&T::IndTot, &indTotToStr, &StrToindTot), "", "indTot", "1", 0, "indTot"),
      fld("xPed", K::Text, &T::xPed),
      fld("nItemPed", K::Text, &T::nItemPed),
      fld("nFCI", K::Text, &T::nFCI),
      fld("nRECOPI", K::Text, &T::nRECOPI),
      fldOf("indBemMovelUsado", listCode(&T::indBemMovelUsado, &IndicadorExListaToStr, &StrToIndicadorExLista)),
  };
  return t;
}

// Holds the item's values outside the product. One of them lives a level deeper, which a plain
// member pointer cannot express.
const Table<TDetCollectionItem>& detFields() {
  using T = TDetCollectionItem;
  // vTotTrib is reached through a lambda that returns a reference into Imposto, so the same row
  // can both read and set the value. The kind Dec4 has to match the dec4& it returns.
  static const Table<T> t{
      fld("infAdProd", K::Text, &T::infAdProd),
      fld("pDevol", K::Dec4, &T::pDevol),
      fld("vIPIDevol", K::Dec4, &T::vIPIDevol),
      Field<T>{"vTotTrib", nested<T>(K::Dec4, [](T& d) -> dec4& { return d.Imposto.vTotTrib; })},
      fld("vItem", K::Dec4, &T::vItem),
  };
  return t;
}

// Both dates are DateTime members but carry JsonDate, which sets their form in JSON apart from
// their kind. medFields has the same two names with the plain Date kind.
const Table<TRastroCollectionItem>& rastroFields() {
  using T = TRastroCollectionItem;
  static const Table<T> t{
      fld("nLote", K::Text, &T::nLote),
      fld("qLote", K::Dec4, &T::qLote),
      fld("dFab", K::DateTime, &T::dFab, "", "", "0", JsonDate),
      fld("dVal", K::DateTime, &T::dVal, "", "", "0", JsonDate),
      fld("cAgreg", K::Text, &T::cAgreg),
  };
  return t;
}

// Several spellings meet here: the members are nDi and dDi, while the last argument gives nDI and
// dDI. They differ only in case, so a tidy-up of capitals would change a key.
const Table<TDICollectionItem>& diFields() {
  using T = TDICollectionItem;
  static const Table<T> t{
      fld("nDi", K::Text, &T::nDi, "", "nDi|NumeroDI", "", 0, "nDI"),
      fld("dDi", K::Date, &T::dDi, "", "DataRegistroDI|dDi", "0", 0, "dDI"),
      fld("xLocDesemb", K::Text, &T::xLocDesemb, "", "LocalDesembaraco|xLocDesemb"),
      fld("UFDesemb", K::Text, &T::UFDesemb, "", "UFDesembaraco|UFDesemb"),
      fld("dDesemb", K::Date, &T::dDesemb, "", "DataDesembaraco|dDesemb", "0"),
      fld("cExportador", K::Text, &T::cExportador, "", "cExportador|CodigoExportador"),
      fldOf("tpViaTransp", listCode(&T::tpViaTransp, &tpViaTranspToStr, &StrTotpViaTransp)),
      fld("vAFRMM", K::Dec4, &T::vAFRMM),
      fldOf("tpIntermedio", listCode(&T::tpIntermedio, &tpIntermedioToStr, &StrTotpIntermedio)),
      fld("CNPJ", K::Text, &T::CNPJ),
      fld("UFTerceiro", K::Text, &T::UFTerceiro),
  };
  return t;
}

// nAdicao is flagged StrictInt, unlike nSeqAdi beside it. The default "$index" of nSeqAdi is a
// marker for the entry's position in the list, not a text to convert, so an entry without a
// sequence number still gets one. Its last argument, nSeqAdic, has one letter more than the
// member.
const Table<TAdiCollectionItem>& adiFields() {
  using T = TAdiCollectionItem;
  static const Table<T> t{
      fld("nAdicao", K::Int, &T::nAdicao, "", "NumeroAdicao|nAdicao", "", StrictInt),
      fld("nSeqAdi", K::Int, &T::nSeqAdi, "", "", "$index", 0, "nSeqAdic"),
      fld("cFabricante", K::Text, &T::cFabricante, "", "CodigoFabricante|cFabricante"),
      fld("vDescDI", K::Dec4, &T::vDescDI, "", "DescontoADI|vDescDI"),
      fld("nDraw", K::Text, &T::nDraw),
  };
  return t;
}

// nRE has a second key, nRe, that differs only in the case of its last letter; the other rows use
// one name throughout.
const Table<TdetExportCollectionItem>& detExportFields() {
  using T = TdetExportCollectionItem;
  static const Table<T> t{
      fld("nDraw", K::Text, &T::nDraw),
      fld("nRE", K::Text, &T::nRE, "nRe"),
      fld("chNFe", K::Text, &T::chNFe),
      fld("qExport", K::Dec4, &T::qExport),
  };
  return t;
}

// Most of the vehicle's data is Text, even where it looks numeric: pesoL, pesoB, pot and
// cCorDENATRAN are kept as typed, so a code such as "01" does not lose its zero. Only the two
// years, tpVeic, espVeic, lota and tpRest are Int. The weights of volFields, by contrast, are
// Dec4.
const Table<TveicProd>& veicFields() {
  using T = TveicProd;
  // The enum rows carry defaults, "0" for tpOP and "1" for condVeic, and the member tpOP is also
  // known as tpOp. Cilin and CMT have the aliases CM3 and CMKG, which look nothing like the field
  // names, so search for them before renaming.
  static const Table<T> t{
      fldOf("tpOP", listCode(&T::tpOP, &tpOpToStr, &StrTotpOp), "", "", "0", 0, "tpOp"),
      fld("chassi", K::Text, &T::chassi, "Chassi"),
      fld("cCor", K::Text, &T::cCor),
      fld("xCor", K::Text, &T::xCor),
      fld("pot", K::Text, &T::pot),
      fld("Cilin", K::Text, &T::Cilin, "", "CM3|Cilin", "", 0, "cilin"),
      fld("pesoL", K::Text, &T::pesoL),
      fld("pesoB", K::Text, &T::pesoB),
      fld("nSerie", K::Text, &T::nSerie),
      fld("tpComb", K::Text, &T::tpComb),
      fld("nMotor", K::Text, &T::nMotor),
      fld("CMT", K::Text, &T::CMT, "", "CMKG|CMT"),
      fld("dist", K::Text, &T::dist),
      fld("anoMod", K::Int, &T::anoMod),
      fld("anoFab", K::Int, &T::anoFab),
      fld("tpPint", K::Text, &T::tpPint),
      fld("tpVeic", K::Int, &T::tpVeic),
      fld("espVeic", K::Int, &T::espVeic),
      fld("VIN", K::Text, &T::VIN),
      fldOf("condVeic", listCode(&T::condVeic, &condVeicToStr, &StrTocondVeic), "", "", "1"),
      fld("cMod", K::Text, &T::cMod),
      fld("cCorDENATRAN", K::Text, &T::cCorDENATRAN),
      fld("lota", K::Int, &T::lota),
      fld("tpRest", K::Int, &T::tpRest),
  };
  return t;
}

// dFab and dVal default to "0" and are of kind Date. The lot's number and quantity have the same
// names as in rastroFields but belong to another struct.
const Table<TMedCollectionItem>& medFields() {
  using T = TMedCollectionItem;
  static const Table<T> t{
      fld("cProdANVISA", K::Text, &T::cProdANVISA),
      fld("xMotivoIsencao", K::Text, &T::xMotivoIsencao),
      fld("nLote", K::Text, &T::nLote),
      fld("qLote", K::Dec4, &T::qLote),
      fld("dFab", K::Date, &T::dFab, "", "", "0"),
      fld("dVal", K::Date, &T::dVal, "", "", "0"),
      fld("vPMC", K::Dec4, &T::vPMC),
  };
  return t;
}

// Only tpArma has a default, "0"; the serial and barrel numbers are Text and so may hold letters
// and leading zeros.
const Table<TArmaCollectionItem>& armaFields() {
  using T = TArmaCollectionItem;
  static const Table<T> t{
      fldOf("tpArma", listCode(&T::tpArma, &tpArmaToStr, &StrTotpArma), "", "", "0"),
      fld("nSerie", K::Text, &T::nSerie),
      fld("nCano", K::Text, &T::nCano),
      fld("descr", K::Text, &T::descr),
  };
  return t;
}

// Covers the flat fuel fields only; CIDE, encerrante, the ICMS groups and the origins have tables
// of their own below. The member pMixGN answers to the key qMixGN, and UFcons to UFCons, so the
// member's name alone does not tell which key a file uses.
const Table<TComb>& combFields() {
  using T = TComb;
  static const Table<T> t{
      fld("cProdANP", K::Int, &T::cProdANP),
      fld("pMixGN", K::Dec4, &T::pMixGN, "", "", "", 0, "qMixGN"),
      fld("descANP", K::Text, &T::descANP),
      fld("pGLP", K::Dec4, &T::pGLP),
      fld("pGNn", K::Dec4, &T::pGNn),
      fld("pGNi", K::Dec4, &T::pGNi),
      fld("vPart", K::Dec4, &T::vPart),
      fld("CODIF", K::Text, &T::CODIF),
      fld("qTemp", K::Dec4, &T::qTemp),
      fld("UFcons", K::Text, &T::UFcons, "UFCons", "", "", 0, "UFCons"),
      fld("pBio", K::Dec4, &T::pBio),
  };
  return t;
}

// Describes one entry of a list, so its defaults apply to each entry: a missing indImport is taken
// as "0", while cUFOrig and pOrig have no default.
const Table<TorigCombCollectionItem>& origCombFields() {
  using T = TorigCombCollectionItem;
  static const Table<T> t{
      fldOf("indImport", listCode(&T::indImport, &indImportToStr, &StrToindImport), "", "", "0"),
      fld("cUFOrig", K::Int, &T::cUFOrig),
      fld("pOrig", K::Dec4, &T::pOrig),
  };
  return t;
}

// The second key of qBCProd, qBCprod, differs in one capital only; keep both spellings.
const Table<TCIDE>& cideFields() {
  using T = TCIDE;
  static const Table<T> t{fld("qBCProd", K::Dec4, &T::qBCProd, "qBCprod"), fld("vAliqProd", K::Dec4, &T::vAliqProd),
                          fld("vCIDE", K::Dec4, &T::vCIDE)};
  return t;
}

// The three numbers are Int and the two readings Dec4, so vEncIni and vEncFin keep their decimals.
const Table<Tencerrante>& encerranteFields() {
  using T = Tencerrante;
  static const Table<T> t{fld("nBico", K::Int, &T::nBico), fld("nBomba", K::Int, &T::nBomba),
                          fld("nTanque", K::Int, &T::nTanque), fld("vEncIni", K::Dec4, &T::vEncIni),
                          fld("vEncFin", K::Dec4, &T::vEncFin)};
  return t;
}

// vICMS also appears in icmsTotFields, there with a long alias. The names need to be distinct only
// within a table, as each is bound to its own struct.
const Table<TICMSComb>& icmsCombFields() {
  using T = TICMSComb;
  static const Table<T> t{fld("vBCICMS", K::Dec4, &T::vBCICMS), fld("vICMS", K::Dec4, &T::vICMS),
                          fld("vBCICMSST", K::Dec4, &T::vBCICMSST), fld("vICMSST", K::Dec4, &T::vICMSST)};
  return t;
}

// Has no aliases or defaults, so each value is known by the name of its member alone.
const Table<TICMSInter>& icmsInterFields() {
  using T = TICMSInter;
  static const Table<T> t{fld("vBCICMSSTDest", K::Dec4, &T::vBCICMSSTDest),
                          fld("vICMSSTDest", K::Dec4, &T::vICMSSTDest)};
  return t;
}

// UFcons repeats the pair of spellings used in combFields; a change to one row belongs in the
// other too.
const Table<TICMSCons>& icmsConsFields() {
  using T = TICMSCons;
  static const Table<T> t{fld("vBCICMSSTCons", K::Dec4, &T::vBCICMSSTCons),
                          fld("vICMSSTCons", K::Dec4, &T::vICMSSTCons),
                          fld("UFcons", K::Text, &T::UFcons, "UFCons", "", "", 0, "UFCons")};
  return t;
}

// The percentage and the value are Float here, unlike the Dec4 amounts of the groups above, since
// the kind follows the member's type.
const Table<TCredPresumidoCollectionItem>& gCredFields() {
  using T = TCredPresumidoCollectionItem;
  static const Table<T> t{fld("cCredPresumido", K::Text, &T::cCredPresumido),
                          fld("pCredPresumido", K::Float, &T::pCredPresumido),
                          fld("vCredPresumido", K::Float, &T::vCredPresumido)};
  return t;
}

}  // namespace orvane::dfe::nfe::interchange
