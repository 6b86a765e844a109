// The fields of the identification, the parties and the places.
#include "dfe/nfe/interchange/fields.h"

#include <stdexcept>

namespace orvane::dfe::nfe::interchange {

using K = Kind;

// Rows pair a name with a member pointer, so renaming a member of TIde breaks the build here,
// while a changed string compiles and silently changes the format. The names between bars stand
// for the same value: "Codigo|cNF" lets cNF be found under either.
const Table<TIde>& ideFields() {
  using T = TIde;
  // Built on the first call and kept until the program ends, so returned references stay valid;
  // the language makes this first initialization thread-safe. Coded fields carry a pair of
  // converters, to text and from text, in that order. Most use listCode; indPag, tpNFDebito and
  // tpNFCredito use strictCode. The flags differ by direction: cUF is only barred from INI
  // reading, cDV from INI writing as well. The defaults "$Ambiente" and "$tpEmis" are markers and
  // not literal codes, unlike the "1" of tpImp.
  static const Table<T> t{
      fld("cUF", K::Int, &T::cUF, "", "", "", NoIniRead),
      fld("cNF", K::Int, &T::cNF, "", "Codigo|cNF", "0"),
      fld("natOp", K::Text, &T::natOp, "", "NaturezaOperacao|natOp"),
      fldOf("indPag", strictCode(&T::indPag, &IndicadorPagamentoToStr, &StrToIndicadorPagamento), "",
            "FormaPag|indPag", "0"),
      fld("modelo", K::Int, &T::modelo, "Modelo", "Modelo|mod", "65", 0, "mod"),
      fld("serie", K::Int, &T::serie, "Serie", "", "1"),
      fld("nNF", K::Int, &T::nNF, "", "Numero|nNF", "0"),
      fld("dEmi", K::DateTime, &T::dEmi, "dhEmi", "Emissao|dEmi|dhEmi", "0", 0, "dhEmi"),
      fld("dSaiEnt", K::DateTime, &T::dSaiEnt, "dhSaiEnt", "Saida|dSaiEnt|dhSaiEnt", "0", 0, "dhSaiEnt"),
      fld("hSaiEnt", K::DateTime, &T::hSaiEnt, "", "", "0", NoIni | NoJson),
      fld("dPrevEntrega", K::Date, &T::dPrevEntrega, "", "", "0", NoJson),
      fldOf("tpNF", listCode(&T::tpNF, &tpNFToStr, &StrTotpNF), "", "Tipo|tpNF", "1"),
      fldOf("idDest", listCode(&T::idDest, &idDestToStr, &StrToidDest), "", "", "1"),
      fld("cMunFG", K::Int, &T::cMunFG, "", "", "0"),
      fldOf("tpAmb", listCode(&T::tpAmb, &tpAmbToStr, &StrTotpAmb), "", "", "$Ambiente"),
      fldOf("tpImp", listCode(&T::tpImp, &tpImpToStr, &StrTotpImp), "", "", "1"),
      fldOf("tpEmis", listCode(&T::tpEmis, &tpEmisToStr, &StrTotpEmis), "tpemis", "tpEmis", "$tpEmis"),
      fldOf("finNFe", listCode(&T::finNFe, &finNFeToStr, &StrTofinNFe), "", "Finalidade|finNFe", "0"),
      fldOf("indFinal", listCode(&T::indFinal, &indFinalToStr, &StrToindFinal), "", "", "0"),
      fldOf("indPres", listCode(&T::indPres, &indPresToStr, &StrToindPres), "", "", "0"),
      fldOf("indIntermed", listCode(&T::indIntermed, &indIntermedToStr, &StrToindIntermed)),
      fldOf("procEmi", listCode(&T::procEmi, &procEmiToStr, &StrToprocEmi), "", "", "0"),
      fld("verProc", K::Text, &T::verProc, "", "", "ZAZiNFe"),
      fld("dhCont", K::DateTimeFull, &T::dhCont, "", "", "0"),
      fld("xJust", K::Text, &T::xJust),
      fld("cMunFGIBS", K::Int, &T::cMunFGIBS, "", "", "0"),
      fldOf("tpNFDebito", strictCode(&T::tpNFDebito, &TipoNFDebitoToStr, &StrToTipoNFDebito)),
      fldOf("tpNFCredito", strictCode(&T::tpNFCredito, &TipoNFCreditoToStr, &StrToTipoNFCredito)),
      fld("cDV", K::Int, &T::cDV, "", "", "", NoIni | NoIniRead),
  };
  return t;
}

// Both codes go through strictCode. pRedutor is of kind Float, not Dec4: the kind has to agree
// with the type of the member it points to.
const Table<TgCompraGov>& compraGovFields() {
  using T = TgCompraGov;
  static const Table<T> t{
      fldOf("tpEnteGov", strictCode(&T::tpEnteGov, &TipoEnteGovToStr, &StrToTipoEnteGov)),
      fld("pRedutor", K::Float, &T::pRedutor),
      fldOf("tpOperGov", strictCode(&T::tpOperGov, &TipoOperGovToStr, &StrToTipoOperGov)),
  };
  return t;
}

// The issuer's CNPJ or CPF shares the single member CNPJCPF, reachable under three names. The
// address is not here but in enderEmitFields.
const Table<TEmit>& emitFields() {
  using T = TEmit;
  static const Table<T> t{
      fld("CNPJCPF", K::Text, &T::CNPJCPF, "", "CPF|CNPJCPF|CNPJ"),
      fld("xNome", K::Text, &T::xNome, "", "Razao|xNome"),
      fld("xFant", K::Text, &T::xFant, "", "Fantasia|xFant"),
      fld("IE", K::Text, &T::IE),
      fld("IEST", K::Text, &T::IEST),
      fld("IM", K::Text, &T::IM),
      fld("CNAE", K::Text, &T::CNAE),
      fldOf("CRT", listCode(&T::CRT, &CRTToStr, &StrToCRT), "", "", "3"),
  };
  return t;
}

namespace {

// The issuer's and the recipient's addresses share one layout.
template <class T>
Table<T> enderTable() {
  // Works for any struct that has members of these names; one that lacks a member fails to
  // compile. Only nro and xCpl carry KeepIfEmpty, so an empty number or complement is treated
  // differently from, say, an empty xBairro. The country defaults, 1058 and BRASIL, belong
  // together and are repeated in localFields, so change them in both places.
  return Table<T>{
      fld("xLgr", K::Text, &T::xLgr, "", "Logradouro|xLgr"),
      fld("nro", K::Text, &T::nro, "", "Numero|nro", "", KeepIfEmpty),
      fld("xCpl", K::Text, &T::xCpl, "", "Complemento|xCpl", "", KeepIfEmpty),
      fld("xBairro", K::Text, &T::xBairro, "", "Bairro|xBairro"),
      fld("cMun", K::Int, &T::cMun, "", "CidadeCod|cMun"),
      fld("xMun", K::Text, &T::xMun, "", "Cidade|xMun"),
      fld("UF", K::Text, &T::UF),
      fld("CEP", K::Int, &T::CEP),
      fld("cPais", K::Int, &T::cPais, "", "PaisCod|cPais", "1058"),
      fld("xPais", K::Text, &T::xPais, "", "Pais|xPais", "BRASIL"),
      fld("fone", K::Text, &T::fone, "Fone"),
  };
}

}  // namespace

// The template returns its table by value; the static here keeps the one instance that callers
// refer to.
const Table<TenderEmit>& enderEmitFields() {
  static const Table<TenderEmit> t = enderTable<TenderEmit>();
  return t;
}

// A separate instance from the issuer's, since its rows hold pointers to members of TEnderDest.
const Table<TEnderDest>& enderDestFields() {
  static const Table<TEnderDest> t = enderTable<TEnderDest>();
  return t;
}

// The two dates are of kind Date, without a time, while dEmi in ideFields is a DateTime. Both
// default to "0", the same empty date used there.
const Table<TAvulsa>& avulsaFields() {
  using T = TAvulsa;
  static const Table<T> t{
      fld("CNPJ", K::Text, &T::CNPJ),         fld("xOrgao", K::Text, &T::xOrgao),
      fld("matr", K::Text, &T::matr),         fld("xAgente", K::Text, &T::xAgente),
      fld("fone", K::Text, &T::fone),         fld("UF", K::Text, &T::UF),
      fld("nDAR", K::Text, &T::nDAR),         fld("dEmi", K::Date, &T::dEmi, "", "", "0"),
      fld("vDAR", K::Dec4, &T::vDAR),         fld("repEmi", K::Text, &T::repEmi),
      fld("dPag", K::Date, &T::dPag, "", "", "0"),
  };
  return t;
}

// The name's alias is NomeRazao here but Razao for the issuer, so the two tables are not
// interchangeable. Email is the member's spelling and "email" the other key; keep both when
// editing the row.
const Table<TDest>& destFields() {
  using T = TDest;
  static const Table<T> t{
      fld("idEstrangeiro", K::Text, &T::idEstrangeiro),
      fld("CNPJCPF", K::Text, &T::CNPJCPF, "", "CPF|CNPJCPF|CNPJ"),
      fld("xNome", K::Text, &T::xNome, "", "NomeRazao|xNome"),
      fldOf("indIEDest", listCode(&T::indIEDest, &IndIEDestListaToStr, &StrToIndIEDestLista), "", "", "1"),
      fld("IE", K::Text, &T::IE),
      fld("ISUF", K::Text, &T::ISUF),
      fld("IM", K::Text, &T::IM),
      fld("Email", K::Text, &T::Email, "", "", "", 0, "email"),
  };
  return t;
}

// Not built from enderTable, because the layout differs: it adds CNPJCPF, xNome, Email and IE,
// gives nro and xCpl no KeepIfEmpty, and has no long aliases such as Logradouro for the street.
// Only the country keeps its aliases and defaults.
const Table<TRetirada>& localFields() {
  using T = TRetirada;
  static const Table<T> t{
      fld("CNPJCPF", K::Text, &T::CNPJCPF, "", "CNPJCPF|CPF|CNPJ"),
      fld("xNome", K::Text, &T::xNome, "", "", ""),
      fld("xLgr", K::Text, &T::xLgr),
      fld("nro", K::Text, &T::nro),
      fld("xCpl", K::Text, &T::xCpl),
      fld("xBairro", K::Text, &T::xBairro),
      fld("cMun", K::Int, &T::cMun),
      fld("xMun", K::Text, &T::xMun),
      fld("UF", K::Text, &T::UF),
      fld("CEP", K::Int, &T::CEP, "", "", ""),
      fld("cPais", K::Int, &T::cPais, "", "PaisCod|cPais", "1058"),
      fld("xPais", K::Text, &T::xPais, "", "Pais|xPais", "BRASIL"),
      fld("fone", K::Text, &T::fone, "Fone", "", ""),
      fld("Email", K::Text, &T::Email, "", "", "", 0, "email"),
      fld("IE", K::Text, &T::IE, "", "", ""),
  };
  return t;
}

}  // namespace orvane::dfe::nfe::interchange
