// The keys of the MDF-e's INI sections, one table per group.
#include "dfe/mdfe/interchange/fields.h"

#include "core/text.h"
#include "dfe/common/errors.h"

namespace orvane::dfe::mdfe::interchange {

using K = Kind;

TIndicador readFlag(std::string_view s) {
  std::string t = core::trimControl(s);
  if (t.empty() || t == "N" || t == "n") return TIndicador::tiNao;
  if (t == "S" || t == "s") return TIndicador::tiSim;
  bool ok = false;
  TIndicador v = StrToIndicadorLista(ok, t);
  if (!ok) throw EZAZiException("Valor string inválido para TIndicador: " + t);
  return v;
}

namespace {

template <class T, class G, class F>
Member<T> in(Kind kind, G T::*group, F G::*m) {
  return nested<T>(kind, [group, m](T& t) -> F& { return (t.*group).*m; });
}

}  // namespace

const Table<TIde>& ideFields() {
  using T = TIde;
  static const Table<T> t{
      fldOf("tpEmit", listCode(&T::tpEmit, &TpEmitenteMDFeToStr, &StrToTpEmitenteMDFe), "", "", "1"),
      fld("modelo", K::Text, &T::modelo, "mod", "", "58"),
      fld("serie", K::Int, &T::serie, "", "", "1"),
      fld("nMDF", K::Int, &T::nMDF),
      fld("cMDF", K::Int, &T::cMDF),
      fldOf("modal", listCode(&T::modal, &ModalMDFeToStr, &StrToModalMDFe), "", "", "1"),
      fld("dhEmi", K::DateTimeFull, &T::dhEmi, "", "", "0"),
      fldOf("tpEmis", listCode(&T::tpEmis, &tpEmisToStr, &StrTotpEmis), "", "", "$tpEmis"),
      fldOf("procEmi", listCode(&T::procEmi, &procEmiToStr, &StrToprocEmi), "", "", "0"),
      fld("verProc", K::Text, &T::verProc, "", "", "ZAZiMDFe"),
      fld("UFIni", K::Text, &T::UFIni),
      fld("UFFim", K::Text, &T::UFFim),
      fld("dhIniViagem", K::DateTimeFull, &T::dhIniViagem, "", "", "0"),
      fldOf("tpTransp", listCode(&T::tpTransp, &TransportadorMDFeToStr, &StrToTransportadorMDFe), "", "", "1"),
      fldOf("indCanalVerde", flag(&T::indCanalVerde), "", "", "0"),
      fldOf("indCarregaPosterior", flag(&T::indCarregaPosterior), "", "", "0"),
  };
  return t;
}

const Table<TinfMunCarregaCollectionItem>& carrFields() {
  using T = TinfMunCarregaCollectionItem;
  static const Table<T> t{fld("cMunCarrega", K::Int, &T::cMunCarrega), fld("xMunCarrega", K::Text, &T::xMunCarrega)};
  return t;
}

const Table<Temit>& emitFields() {
  using T = Temit;
  auto e = [](Kind k, auto m) { return in(k, &T::enderEmit, m); };
  static const Table<T> t{
      // The reader prefers "CNPJCPF" to the "CNPJ" the writer writes.
      fld("CNPJCPF", K::Text, &T::CNPJCPF, "CNPJ", "CNPJ|CNPJCPF"),
      fld("IE", K::Text, &T::IE),
      fld("xNome", K::Text, &T::xNome),
      fld("xFant", K::Text, &T::xFant),
      fldOf("xLgr", e(K::Text, &TenderEmit::xLgr)),
      fldOf("nro", e(K::Text, &TenderEmit::nro)),
      fldOf("xCpl", e(K::Text, &TenderEmit::xCpl)),
      fldOf("xBairro", e(K::Text, &TenderEmit::xBairro)),
      fldOf("cMun", e(K::Int, &TenderEmit::cMun)),
      fldOf("xMun", e(K::Text, &TenderEmit::xMun)),
      fldOf("CEP", e(K::Int, &TenderEmit::CEP)),
      fldOf("UF", e(K::Text, &TenderEmit::UF)),
      fldOf("fone", e(K::Text, &TenderEmit::fone)),
      fldOf("email", e(K::Text, &TenderEmit::email)),
  };
  return t;
}

const Table<TinfCIOTCollectionItem>& ciotFields() {
  using T = TinfCIOTCollectionItem;
  static const Table<T> t{fld("CIOT", K::Text, &T::CIOT), fld("CNPJCPF", K::Text, &T::CNPJCPF)};
  return t;
}

const Table<TdispCollectionItem>& dispFields() {
  using T = TdispCollectionItem;
  static const Table<T> t{fld("CNPJForn", K::Text, &T::CNPJForn), fld("CNPJPg", K::Text, &T::CNPJPg),
                          fld("nCompra", K::Text, &T::nCompra), fld("vValePed", K::Float, &T::vValePed),
                          fldOf("tpValePed", listCode(&T::tpValePed, &TpValePedMDFeToStr, &StrToTpValePedMDFe))};
  return t;
}

const Table<TinfContratanteCollectionItem>& contratanteFields() {
  using T = TinfContratanteCollectionItem;
  static const Table<T> t{
      fld("CNPJCPF", K::Text, &T::CNPJCPF),
      fld("idEstrangeiro", K::Text, &T::idEstrangeiro),
      fld("xNome", K::Text, &T::xNome),
      // Written only as a pair, by the writer itself (a contract needs its number and value).
      fldOf("NroContrato", in(K::Text, &T::infContrato, &TinfContrato::NroContrato), "", "", "", NoIni),
      fldOf("vContratoGlobal", in(K::Float, &T::infContrato, &TinfContrato::vContratoGlobal), "", "", "", NoIni),
  };
  return t;
}

const Table<TinfPagCollectionItem>& pagFields() {
  using T = TinfPagCollectionItem;
  static const Table<T> t{
      fld("xNome", K::Text, &T::xNome),
      fld("idEstrangeiro", K::Text, &T::idEstrangeiro),
      fld("CNPJCPF", K::Text, &T::CNPJCPF),
      fld("vContrato", K::Float, &T::vContrato),
      fldOf("indAltoDesemp", listCode(&T::indAltoDesemp, &IndAltoDesempMDFeToStr, &StrToIndAltoDesempMDFe)),
      fldOf("indPag", listCode(&T::indPag, &IndPagMDFeToStr, &StrToIndPagMDFe), "", "", "0"),
      fld("vAdiant", K::Float, &T::vAdiant),
      fldOf("indAntecipaAdiant", flag(&T::indAntecipaAdiant), "", "", "0"),
      fldOf("tpAntecip", listCode(&T::tpAntecip, &TpAntecipMDFeToStr, &StrToTpAntecipMDFe)),
  };
  return t;
}

const Table<TCompCollectionItem>& compFields() {
  using T = TCompCollectionItem;
  static const Table<T> t{fldOf("tpComp", listCode(&T::tpComp, &TpCompMDFeToStr, &StrToTpCompMDFe), "", "", "01"),
                          fld("vComp", K::Float, &T::vComp), fld("xComp", K::Text, &T::xComp)};
  return t;
}

const Table<TInfPrazoCollectionItem>& prazoFields() {
  using T = TInfPrazoCollectionItem;
  static const Table<T> t{fld("nParcela", K::Int, &T::nParcela, "", "", "1"),
                          fld("dVenc", K::Date, &T::dVenc, "", "", "0"), fld("vParcela", K::Float, &T::vParcela)};
  return t;
}

const Table<TinfBanc>& bancFields() {
  using T = TinfBanc;
  static const Table<T> t{fld("PIX", K::Text, &T::PIX), fld("CNPJIPEF", K::Text, &T::CNPJIPEF),
                          fld("codBanco", K::Text, &T::codBanco), fld("codAgencia", K::Text, &T::codAgencia)};
  return t;
}

const Table<TveicTracao>& tracaoFields() {
  using T = TveicTracao;
  static const Table<T> t{
      fld("cInt", K::Text, &T::cInt),
      fld("placa", K::Text, &T::placa),
      fld("RENAVAM", K::Text, &T::RENAVAM),
      fld("tara", K::Int, &T::tara),
      fld("capKG", K::Int, &T::capKG),
      fld("capM3", K::Int, &T::capM3),
      // A missing type of wheels leaves it unset.
      fldOf("tpRod", listCode(&T::tpRod, &tpRodToStr, &StrTotpRod), "", "", "", KeepIfEmpty),
      fldOf("tpCar", listCode(&T::tpCar, &tpCarToStr, &StrTotpCar), "", "", "00"),
      fld("UF", K::Text, &T::UF),
  };
  return t;
}

const Table<TveicReboqueCollectionItem>& reboqueFields() {
  using T = TveicReboqueCollectionItem;
  static const Table<T> t{
      fld("cInt", K::Text, &T::cInt),   fld("placa", K::Text, &T::placa), fld("RENAVAM", K::Text, &T::RENAVAM),
      fld("tara", K::Int, &T::tara),    fld("capKG", K::Int, &T::capKG),  fld("capM3", K::Int, &T::capM3),
      fldOf("tpCar", listCode(&T::tpCar, &tpCarToStr, &StrTotpCar), "", "", "00"),
      fld("UF", K::Text, &T::UF),
  };
  return t;
}

const Table<Tprop>& propFields() {
  using T = Tprop;
  static const Table<T> t{
      fld("CNPJCPF", K::Text, &T::CNPJCPF),
      fld("RNTRC", K::Text, &T::RNTRC),
      fld("xNome", K::Text, &T::xNome),
      // A missing registration stays empty.
      fld("IE", K::Text, &T::IE),
      fld("UF", K::Text, &T::UF, "UFProp"),
      fldOf("tpProp", listCode(&T::tpProp, &tpPropToStr, &StrTotpProp), "", "", "0"),
  };
  return t;
}

const Table<TcondutorCollectionItem>& motoFields() {
  using T = TcondutorCollectionItem;
  static const Table<T> t{fld("CPF", K::Text, &T::CPF), fld("xNome", K::Text, &T::xNome)};
  return t;
}

const Table<Taereo>& aereoFields() {
  using T = Taereo;
  static const Table<T> t{fld("nac", K::Text, &T::nac),         fld("matr", K::Text, &T::matr),
                          fld("nVoo", K::Text, &T::nVoo),       fld("cAerEmb", K::Text, &T::cAerEmb),
                          fld("cAerDes", K::Text, &T::cAerDes), fld("dVoo", K::Date, &T::dVoo, "", "", "0")};
  return t;
}

const Table<Taquav>& aquavFields() {
  using T = Taquav;
  static const Table<T> t{
      fld("CNPJAgeNav", K::Text, &T::CNPJAgeNav),
      fld("irin", K::Text, &T::irin),
      fld("tpEmb", K::Text, &T::tpEmb),
      fld("cEmbar", K::Text, &T::cEmbar),
      fld("xEmbar", K::Text, &T::xEmbar),
      fld("nViagem", K::Text, &T::nViagem, "nViag"),
      fld("cPrtEmb", K::Text, &T::cPrtEmb),
      fld("cPrtDest", K::Text, &T::cPrtDest),
      fld("prtTrans", K::Text, &T::prtTrans),
      fldOf("tpNav", listCode(&T::tpNav, &tpNavToStr, &StrTotpNav), "", "", "0"),
      fld("MMSI", K::Text, &T::MMSI),
  };
  return t;
}

const Table<TinfTermCarregCollectionItem>& termCarregFields() {
  using T = TinfTermCarregCollectionItem;
  static const Table<T> t{fld("cTermCarreg", K::Text, &T::cTermCarreg), fld("xTermCarreg", K::Text, &T::xTermCarreg)};
  return t;
}

const Table<TinfTermDescarregCollectionItem>& termDescarregFields() {
  using T = TinfTermDescarregCollectionItem;
  static const Table<T> t{fld("cTermDescarreg", K::Text, &T::cTermDescarreg),
                          fld("xTermDescarreg", K::Text, &T::xTermDescarreg)};
  return t;
}

const Table<TinfEmbCombCollectionItem>& embCombFields() {
  using T = TinfEmbCombCollectionItem;
  static const Table<T> t{fld("cEmbComb", K::Text, &T::cEmbComb), fld("xBalsa", K::Text, &T::xBalsa)};
  return t;
}

const Table<TinfUnidCargaVaziaCollectionItem>& cargaVaziaFields() {
  using T = TinfUnidCargaVaziaCollectionItem;
  static const Table<T> t{
      fld("idUnidCargaVazia", K::Text, &T::idUnidCargaVazia),
      fldOf("tpUnidCargaVazia", listCode(&T::tpUnidCargaVazia, &tpUnidCargaToStr, &StrTotpUnidCarga), "", "", "1")};
  return t;
}

const Table<TinfUnidTranspVaziaCollectionItem>& transpVaziaFields() {
  using T = TinfUnidTranspVaziaCollectionItem;
  static const Table<T> t{
      fld("idUnidTranspVazia", K::Text, &T::idUnidTranspVazia),
      fldOf("tpUnidTranspVazia", listCode(&T::tpUnidTranspVazia, &tpUnidTranspToStr, &StrTotpUnidTransp), "", "",
            "1")};
  return t;
}

const Table<Tferrov>& ferrovFields() {
  using T = Tferrov;
  static const Table<T> t{fld("xPref", K::Text, &T::xPref), fld("dhTrem", K::DateTimeFull, &T::dhTrem, "", "", "0"),
                          fld("xOri", K::Text, &T::xOri), fld("xDest", K::Text, &T::xDest),
                          fld("qVag", K::Int, &T::qVag)};
  return t;
}

const Table<TvagCollectionItem>& vagFields() {
  using T = TvagCollectionItem;
  static const Table<T> t{fld("serie", K::Text, &T::serie),   fld("nVag", K::Int, &T::nVag),
                          fld("nSeq", K::Int, &T::nSeq),       fld("TU", K::Float, &T::TU),
                          fld("pesoBC", K::Float, &T::pesoBC), fld("pesoR", K::Float, &T::pesoR),
                          fld("tpVag", K::Text, &T::tpVag)};
  return t;
}

const Table<TinfMunDescargaCollectionItem>& descFields() {
  using T = TinfMunDescargaCollectionItem;
  static const Table<T> t{fld("cMunDescarga", K::Int, &T::cMunDescarga),
                          fld("xMunDescarga", K::Text, &T::xMunDescarga)};
  return t;
}

const Table<TinfCTeCollectionItem>& infCTeFields() {
  using T = TinfCTeCollectionItem;
  static const Table<T> t{
      fld("chCTe", K::Text, &T::chCTe), fld("SegCodBarra", K::Text, &T::SegCodBarra),
      fld("indReentrega", K::Text, &T::indReentrega),
      fldOf("indPrestacaoParcial",
            listCode(&T::indPrestacaoParcial, &IndicadorExListaToStr, &StrToIndicadorExLista))};
  return t;
}

const Table<TinfCTCollectionItem>& infCTFields() {
  using T = TinfCTCollectionItem;
  static const Table<T> t{fld("nCT", K::Text, &T::nCT), fld("serie", K::Int, &T::serie),
                          fld("subser", K::Int, &T::subser), fld("dEmi", K::Date, &T::dEmi, "", "", "0"),
                          fld("vCarga", K::Float, &T::vCarga)};
  return t;
}

const Table<TinfNFeCollectionItem>& infNFeFields() {
  using T = TinfNFeCollectionItem;
  static const Table<T> t{fld("chNFe", K::Text, &T::chNFe), fld("SegCodBarra", K::Text, &T::SegCodBarra),
                          fld("indReentrega", K::Text, &T::indReentrega)};
  return t;
}

const Table<TinfNFCollectionItem>& infNFFields() {
  using T = TinfNFCollectionItem;
  static const Table<T> t{fld("CNPJ", K::Text, &T::CNPJ),   fld("UF", K::Text, &T::UF),
                          fld("nNF", K::Int, &T::nNF),      fld("serie", K::Int, &T::serie),
                          fld("dEmi", K::Date, &T::dEmi, "", "", "0"), fld("vNF", K::Float, &T::vNF),
                          fld("PIN", K::Int, &T::PIN)};
  return t;
}

const Table<TinfMDFeTranspCollectionItem>& infMDFeTranspFields() {
  using T = TinfMDFeTranspCollectionItem;
  static const Table<T> t{fld("chMDFe", K::Text, &T::chMDFe), fld("indReentrega", K::Text, &T::indReentrega)};
  return t;
}

const Table<TPeriCollectionItem>& periFields() {
  using T = TPeriCollectionItem;
  static const Table<T> t{fld("nONU", K::Text, &T::nONU),         fld("xNomeAE", K::Text, &T::xNomeAE),
                          fld("xClaRisco", K::Text, &T::xClaRisco), fld("grEmb", K::Text, &T::grEmb),
                          fld("qTotProd", K::Text, &T::qTotProd), fld("qVolTipo", K::Text, &T::qVolTipo)};
  return t;
}

const Table<TinfEntregaParcial>& entregaParcialFields() {
  using T = TinfEntregaParcial;
  static const Table<T> t{fld("qtdTotal", K::Float, &T::qtdTotal), fld("qtdParcial", K::Float, &T::qtdParcial)};
  return t;
}

const Table<TinfUnidTranspCollectionItem>& unidTranspFields() {
  using T = TinfUnidTranspCollectionItem;
  static const Table<T> t{
      fld("idUnidTransp", K::Text, &T::idUnidTransp), fld("qtdRat", K::Float, &T::qtdRat),
      fldOf("tpUnidTransp", listCode(&T::tpUnidTransp, &tpUnidTranspToStr, &StrTotpUnidTransp), "", "", "1")};
  return t;
}

const Table<TinfUnidCargaCollectionItem>& unidCargaFields() {
  using T = TinfUnidCargaCollectionItem;
  static const Table<T> t{
      fld("idUnidCarga", K::Text, &T::idUnidCarga), fld("qtdRat", K::Float, &T::qtdRat),
      fldOf("tpUnidCarga", listCode(&T::tpUnidCarga, &tpUnidCargaToStr, &StrTotpUnidCarga), "", "", "1")};
  return t;
}

const Table<TSegCollectionItem>& segFields() {
  using T = TSegCollectionItem;
  static const Table<T> t{
      fldOf("respSeg", listCode(&T::respSeg, &RespSeguroMDFeToStr, &StrToRespSeguroMDFe), "", "", "1"),
      fld("CNPJCPF", K::Text, &T::CNPJCPF), fld("xSeg", K::Text, &T::xSeg), fld("CNPJ", K::Text, &T::CNPJ),
      fld("nApol", K::Text, &T::nApol)};
  return t;
}

const Table<TprodPred>& prodPredFields() {
  using T = TprodPred;
  static const Table<T> t{fldOf("tpCarga", listCode(&T::tpCarga, &TpCargaMDFeToStr, &StrToTpCargaMDFe), "", "", "01"),
                          fld("xProd", K::Text, &T::xProd), fld("cEAN", K::Text, &T::cEAN),
                          fld("NCM", K::Text, &T::NCM)};
  return t;
}

const Table<TinfLocal>& localFields() {
  using T = TinfLocal;
  static const Table<T> t{fld("CEP", K::Int, &T::CEP), fld("latitude", K::Float, &T::latitude),
                          fld("longitude", K::Float, &T::longitude)};
  return t;
}

const Table<Ttot>& totFields() {
  using T = Ttot;
  static const Table<T> t{fld("qCTe", K::Int, &T::qCTe),       fld("qCT", K::Int, &T::qCT),
                          fld("qNFe", K::Int, &T::qNFe),       fld("qNF", K::Int, &T::qNF),
                          fld("qMDFe", K::Int, &T::qMDFe),     fld("vCarga", K::Float, &T::vCarga),
                          fld("qCarga", K::Float, &T::qCarga),
                          fldOf("cUnid", listCode(&T::cUnid, &cUnidToStr, &StrTocUnid), "", "", "01")};
  return t;
}

const Table<TinfAdic>& infAdicFields() {
  using T = TinfAdic;
  static const Table<T> t{fld("infAdFisco", K::Text, &T::infAdFisco), fld("infCpl", K::Text, &T::infCpl)};
  return t;
}

const Table<TinfRespTec>& infRespTecFields() {
  using T = TinfRespTec;
  static const Table<T> t{fld("CNPJ", K::Text, &T::CNPJ), fld("xContato", K::Text, &T::xContato),
                          fld("email", K::Text, &T::email), fld("fone", K::Text, &T::fone)};
  return t;
}

const Table<TProcDFe>& procFields() {
  using T = TProcDFe;
  static const Table<T> t{
      fldOf("tpAmb", listCode(&T::tpAmb, &tpAmbToStr, &StrTotpAmb), "", "", "1"),
      fld("verAplic", K::Text, &T::verAplic),
      fld("chDFe", K::Text, &T::chDFe, "chMDFe"),
      // Read apart: an unreadable time of receipt reads as none.
      fld("dhRecbto", K::DateTimeFull, &T::dhRecbto, "", "", "", NoIniRead),
      fld("nProt", K::Text, &T::nProt),
      fld("digVal", K::Text, &T::digVal),
      fld("cStat", K::Int, &T::cStat),
      fld("xMotivo", K::Text, &T::xMotivo),
  };
  return t;
}

}  // namespace orvane::dfe::mdfe::interchange
