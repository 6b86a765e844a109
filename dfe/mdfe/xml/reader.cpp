#include "dfe/mdfe/xml/reader.h"

#include <limits>
#include <string>
#include <vector>

#include "core/text.h"
#include "dfe/common/leitura.h"

namespace orvane::dfe::mdfe {

namespace pd = platform::dfe;
using platform::dfe::XmlElement;

namespace {

// Every value is one element its layout gives once: a second copy refuses the
// manifest, naming it, rather than the first being taken for the manifest's.
std::string S(XmlElement p, std::string_view tag) {
  leitura::Unicos(p, {tag});
  return leitura::Texto(p, tag);
}

// A whole number, its minus sign kept (also behind the zeros with which the writer fills
// a short number: 000000-5); anything else than digits is refused naming the element.
int I(XmlElement p, std::string_view tag) {
  std::string t = S(p, tag);
  std::size_t menos = t.find('-');
  if (menos != std::string::npos && t.find_first_not_of('0') == menos && menos + 1 < t.size())
    return -leitura::Inteiro(t.substr(menos + 1), tag);
  return leitura::Inteiro(t, tag);
}
double F(XmlElement p, std::string_view tag) { return leitura::Decimal(S(p, tag), tag); }
DateTime Dt(XmlElement p, std::string_view tag) { return leitura::Data(S(p, tag), tag); }
DateTime DH(XmlElement p, std::string_view tag) { return leitura::DataHora(S(p, tag), tag); }
std::string CnpjCpf(XmlElement p) {
  leitura::Unicos(p, {"CNPJ", "CPF"});
  return leitura::CNPJCPF(p);
}

// A code: absent or empty reads as the table's empty code or its first value; a text the
// table does not hold is refused naming the element, never read as another value.
template <class E>
E L(XmlElement p, std::string_view tag, E (*conv)(bool&, std::string_view)) {
  bool ok = false;
  std::string t = S(p, tag);
  E v = conv(ok, t);
  if (!ok && !t.empty()) throw EZAZiException("Valor inválido em " + std::string(tag) + ": \"" + t + "\"");
  return v;
}

// A code whose meaning decides what else is read: outside its table it is an error.
template <class E>
E Estrito(XmlElement p, std::string_view tag, E (*conv)(bool&, std::string_view)) {
  bool ok = false;
  std::string t = S(p, tag);
  E v = conv(ok, t);
  if (!ok) throw EZAZiException("Valor inválido em " + std::string(tag) + ": \"" + t + "\"");
  return v;
}

// An indicator the layout writes only as "1": absent reads as no, any other text is refused.
TIndicador Marca(XmlElement p, std::string_view tag) {
  std::string t = S(p, tag);
  if (t.empty()) return TIndicador::tiNao;
  if (t != "1") throw EZAZiException("Valor inválido em " + std::string(tag) + ": \"" + t + "\"");
  return TIndicador::tiSim;
}

// The children `tag` of `parent` read into `l`, in order. A group the layout caps is
// refused whole when repeated past `max`, naming it and its parent, before any item is
// made: a text of many empty groups would otherwise hold a model item for each.
template <class T, class F>
void lista(XmlElement parent, std::string_view tag, TList<T>& l, F&& f,
           std::size_t max = std::numeric_limits<std::size_t>::max()) {
  l.Clear();
  for (XmlElement e : leitura::Repetidos(parent, tag, max)) f(e, l.New());
}

// The child `tag` of `parent` the layout admits once (none when absent). A second one
// refuses the document, naming the group: which of two identification or total groups
// is the manifest's cannot be told.
XmlElement unico(XmlElement parent, std::string_view tag) {
  const std::vector<XmlElement> v = leitura::Repetidos(parent, tag, 1);
  return v.empty() ? XmlElement() : v.front();
}

void lacres(XmlElement parent, std::string_view tag, TlacresCollection& l) {
  lista(parent, tag, l, [](XmlElement e, TlacresCollectionItem& i) { i.nLacre = S(e, "nLacre"); });
}

void prop(XmlElement v, Tprop& p) {
  XmlElement g = unico(v, "prop");
  if (!g) return;
  p.CNPJCPF = CnpjCpf(g);
  p.RNTRC = S(g, "RNTRC");
  p.xNome = S(g, "xNome");
  p.IE = S(g, "IE");
  p.UF = S(g, "UF");
  p.tpProp = L(g, "tpProp", StrTotpProp);
}

void unidTransp(XmlElement parent, TinfUnidTranspCTeCollection& l) {
  lista(parent, "infUnidTransp", l, [](XmlElement e, TinfUnidTranspCollectionItem& u) {
    u.tpUnidTransp = L(e, "tpUnidTransp", StrTotpUnidTransp);
    u.idUnidTransp = S(e, "idUnidTransp");
    lacres(e, "lacUnidTransp", u.lacUnidTransp);
    lista(e, "infUnidCarga", u.infUnidCarga, [](XmlElement c, TinfUnidCargaCollectionItem& i) {
      i.tpUnidCarga = L(c, "tpUnidCarga", StrTotpUnidCarga);
      i.idUnidCarga = S(c, "idUnidCarga");
      lacres(c, "lacUnidCarga", i.lacUnidCarga);
      i.qtdRat = F(c, "qtdRat");
    });
    u.qtdRat = F(e, "qtdRat");
  });
}

void peri(XmlElement parent, TPeriCTeCollection& l) {
  lista(parent, "peri", l, [](XmlElement e, TPeriCollectionItem& p) {
    p.nONU = S(e, "nONU");
    p.xNomeAE = S(e, "xNomeAE");
    p.xClaRisco = S(e, "xClaRisco");
    p.grEmb = S(e, "grEmb");
    p.qTotProd = S(e, "qTotProd");
    p.qVolTipo = S(e, "qVolTipo");
  });
}

void infLocal(XmlElement g, TinfLocal& l) {
  if (!g) return;
  l.CEP = I(g, "CEP");
  l.latitude = F(g, "latitude");
  l.longitude = F(g, "longitude");
}

}  // namespace

class MDFeReaderImpl {
 public:
  MDFeReaderImpl(TMDFeXmlReader& r, TMDFe& into) : r_(r), m_(into) {}

  bool run() {
    r_.document_ = pd::XmlDocument::parseUntrusted(r_.Arquivo, r_.Limites);
    XmlElement root = r_.document_.root();
    std::string name = root.name();
    XmlElement doc = root;
    if (name == "mdfeProc" || name == "MDFeProc") {
      if (XmlElement prot = unico(root, "protMDFe"))
        if (XmlElement inf = unico(prot, "infProt")) protocolo(inf);
      doc = unico(root, "MDFe");
      if (!doc) return true;
    }
    XmlElement inf = unico(doc, "infMDFe");
    if (!inf) throw EZAZiException("Arquivo xml incorreto.");
    if (!inf.hasAttribute("Id")) throw EZAZiException("Não encontrei o atributo: Id");
    m_.infMDFe.Id = inf.attribute("Id");
    if (!inf.hasAttribute("versao")) throw EZAZiException("Não encontrei o atributo: versao");
    m_.infMDFe.versao = leitura::NumeroObrigatorio(core::trimControl(inf.attribute("versao")), "versao");

    if (XmlElement g = unico(inf, "ide")) ide(g);
    if (XmlElement g = unico(inf, "emit")) emit(g);
    if (XmlElement g = unico(inf, "infModal")) infModal(g);
    if (XmlElement g = unico(inf, "infDoc")) infDoc(g);
    seg(inf);
    if (XmlElement g = unico(inf, "prodPred")) prodPred(g);
    if (XmlElement g = unico(inf, "tot")) tot(g);
    lacres(inf, "lacres", m_.lacres);
    lista(inf, "autXML", m_.autXML, [](XmlElement e, TautXMLCollectionItem& a) { a.CNPJCPF = CnpjCpf(e); }, 10);
    if (XmlElement g = unico(inf, "infAdic")) {
      m_.infAdic.infAdFisco = S(g, "infAdFisco");
      m_.infAdic.infCpl = S(g, "infCpl");
    }
    if (XmlElement g = unico(inf, "infRespTec")) {
      TinfRespTec& t = m_.infRespTec;
      t.CNPJ = S(g, "CNPJ");
      t.xContato = S(g, "xContato");
      t.email = S(g, "email");
      t.fone = S(g, "fone");
      t.idCSRT = I(g, "idCSRT");
      t.hashCSRT = S(g, "hashCSRT");
    }
    if (XmlElement g = unico(doc, "infMDFeSupl")) {
      std::string q = S(g, "qrCodMDFe");
      std::size_t a = q.find("<![CDATA[");
      if (a != std::string::npos) q.erase(a, 9);
      std::size_t b = q.find("]]>");
      if (b != std::string::npos) q.erase(b, 3);
      m_.infMDFeSupl.qrCodMDFe = q;
    }
    if (XmlElement g = unico(doc, "Signature")) {
      leitura::ValoresAssinatura v = leitura::Assinatura(g);
      m_.signature.URI = v.URI;
      m_.signature.DigestValue = v.DigestValue;
      m_.signature.SignatureValue = v.SignatureValue;
      m_.signature.X509Certificate = v.X509Certificate;
    }
    return true;
  }

 private:
  void protocolo(XmlElement g) {
    TProcDFe& p = m_.procMDFe;
    p.tpAmb = Estrito(g, "tpAmb", StrTotpAmb);
    p.verAplic = S(g, "verAplic");
    p.chDFe = S(g, "chMDFe");
    p.dhRecbto = DH(g, "dhRecbto");
    p.nProt = S(g, "nProt");
    p.digVal = S(g, "digVal");
    p.cStat = I(g, "cStat");
    p.xMotivo = S(g, "xMotivo");
    p.cMsg = I(g, "cMsg");
    p.xMsg = S(g, "xMsg");
  }

  void ide(XmlElement g) {
    TIde& i = m_.Ide;
    i.cUF = I(g, "cUF");
    i.tpAmb = Estrito(g, "tpAmb", StrTotpAmb);
    i.tpEmit = Estrito(g, "tpEmit", StrToTpEmitenteMDFe);
    i.tpTransp = L(g, "tpTransp", StrToTransportadorMDFe);
    i.modelo = std::to_string(I(g, "mod"));
    // A manifest is model 58; another model's document is no manifest of this layout.
    if (i.modelo != "0" && i.modelo != "58")
      throw EZAZiException("Valor inválido em mod: \"" + S(g, "mod") + "\"");
    i.serie = I(g, "serie");
    i.nMDF = I(g, "nMDF");
    i.cMDF = I(g, "cMDF");
    i.cDV = I(g, "cDV");
    i.modal = Estrito(g, "modal", StrToModalMDFe);
    i.dhEmi = DH(g, "dhEmi");
    i.tpEmis = L(g, "tpEmis", StrTotpEmis);
    i.procEmi = L(g, "procEmi", StrToprocEmi);
    i.verProc = S(g, "verProc");
    i.UFIni = S(g, "UFIni");
    i.UFFim = S(g, "UFFim");
    lista(g, "infMunCarrega", i.infMunCarrega, [](XmlElement e, TinfMunCarregaCollectionItem& c) {
      c.cMunCarrega = I(e, "cMunCarrega");
      c.xMunCarrega = S(e, "xMunCarrega");
    }, 50);
    lista(g, "infPercurso", i.infPercurso,
          [](XmlElement e, TinfPercursoCollectionItem& p) { p.UFPer = S(e, "UFPer"); }, 25);
    i.dhIniViagem = DH(g, "dhIniViagem");
    if (m_.infMDFe.versao >= 3) {
      i.indCanalVerde = Marca(g, "indCanalVerde");
      i.indCarregaPosterior = Marca(g, "indCarregaPosterior");
    }
  }

  void emit(XmlElement g) {
    Temit& e = m_.emit;
    e.CNPJCPF = CnpjCpf(g);
    e.IE = S(g, "IE");
    e.xNome = S(g, "xNome");
    e.xFant = S(g, "xFant");
    if (XmlElement a = unico(g, "enderEmit")) {
      TenderEmit& d = e.enderEmit;
      d.xLgr = S(a, "xLgr");
      d.nro = S(a, "nro");
      d.xCpl = S(a, "xCpl");
      d.xBairro = S(a, "xBairro");
      d.cMun = I(a, "cMun");
      d.xMun = S(a, "xMun");
      d.CEP = I(a, "CEP");
      d.UF = S(a, "UF");
      d.fone = S(a, "fone");
      d.email = S(a, "email");
    }
  }

  void infModal(XmlElement g) {
    switch (m_.Ide.modal) {
      case TModalMDFe::moRodoviario:
        if (XmlElement r = unico(g, "rodo")) rodo(r);
        break;
      case TModalMDFe::moAereo:
        if (XmlElement a = unico(g, "aereo")) aereo(a);
        break;
      case TModalMDFe::moAquaviario:
        if (XmlElement a = unico(g, "aquav")) aquav(a);
        break;
      case TModalMDFe::moFerroviario:
        if (XmlElement f = unico(g, "ferrov")) ferrov(f);
        break;
    }
  }

  static void disp(XmlElement vp, TdispCollection& l, bool completo) {
    lista(vp, "disp", l, [completo](XmlElement e, TdispCollectionItem& d) {
      d.CNPJForn = S(e, "CNPJForn");
      d.CNPJPg = S(e, "CNPJPg");
      d.nCompra = S(e, "nCompra");
      if (!completo) return;
      if (d.CNPJPg.empty()) d.CNPJPg = S(e, "CPFPg");
      d.vValePed = F(e, "vValePed");
      d.tpValePed = L(e, "tpValePed", StrToTpValePedMDFe);
    });
  }

  void rodo(XmlElement g) {
    Trodo& r = m_.rodo;
    r.RNTRC = S(g, "RNTRC");
    r.CIOT = S(g, "CIOT");
    r.codAgPorto = S(g, "codAgPorto");
    if (XmlElement a = unico(g, "infANTT")) infANTT(a);
    for (std::string_view tag : {"veicTracao", "veicPrincipal"})
      if (XmlElement v = unico(g, tag)) veicTracao(v);
    lista(g, "veicReboque", r.veicReboque, [](XmlElement e, TveicReboqueCollectionItem& v) {
      v.cInt = S(e, "cInt");
      v.placa = S(e, "placa");
      v.RENAVAM = S(e, "RENAVAM");
      v.tara = I(e, "tara");
      v.capKG = I(e, "capKG");
      v.capM3 = I(e, "capM3");
      prop(e, v.prop);
      v.tpCar = L(e, "tpCar", StrTotpCar);
      v.UF = S(e, "UF");
    }, 3);
    if (XmlElement vp = unico(g, "valePed")) disp(vp, r.valePed.disp, false);
    lacres(g, "lacRodo", r.lacRodo);
  }

  void infANTT(XmlElement g) {
    TinfANTT& a = m_.rodo.infANTT;
    a.RNTRC = S(g, "RNTRC");
    lista(g, "infCIOT", a.infCIOT, [](XmlElement e, TinfCIOTCollectionItem& c) {
      c.CIOT = S(e, "CIOT");
      c.CNPJCPF = CnpjCpf(e);
    });
    if (XmlElement vp = unico(g, "valePed")) {
      disp(vp, a.valePed.disp, true);
      a.valePed.categCombVeic = L(vp, "categCombVeic", StrToCategCombVeicMDFe);
    }
    lista(g, "infContratante", a.infContratante, [](XmlElement e, TinfContratanteCollectionItem& c) {
      c.xNome = S(e, "xNome");
      c.CNPJCPF = CnpjCpf(e);
      c.idEstrangeiro = S(e, "idEstrangeiro");
      if (XmlElement ct = unico(e, "infContrato")) {
        c.infContrato.NroContrato = S(ct, "NroContrato");
        c.infContrato.vContratoGlobal = F(ct, "vContratoGlobal");
      }
    });
    lista(g, "infPag", a.infPag, [](XmlElement e, TinfPagCollectionItem& p) { lerInfPag(e, p); });
  }

 public:
  static void lerInfPag(XmlElement e, TinfPagCollectionItem& p) {
    p.xNome = S(e, "xNome");
    p.CNPJCPF = CnpjCpf(e);
    p.idEstrangeiro = S(e, "idEstrangeiro");
    lista(e, "Comp", p.Comp, [](XmlElement c, TCompCollectionItem& i) {
      i.tpComp = L(c, "tpComp", StrToTpCompMDFe);
      i.vComp = F(c, "vComp");
      i.xComp = S(c, "xComp");
    });
    p.vContrato = F(e, "vContrato");
    p.indAltoDesemp = L(e, "indAltoDesemp", StrToIndAltoDesempMDFe);
    p.indPag = L(e, "indPag", StrToIndPagMDFe);
    p.vAdiant = F(e, "vAdiant");
    if (!S(e, "indAntecipaAdiant").empty()) p.indAntecipaAdiant = L(e, "indAntecipaAdiant", StrToIndicadorLista);
    lista(e, "infPrazo", p.infPrazo, [](XmlElement c, TInfPrazoCollectionItem& i) {
      i.nParcela = I(c, "nParcela");
      i.dVenc = Dt(c, "dVenc");
      i.vParcela = F(c, "vParcela");
    });
    p.tpAntecip = L(e, "tpAntecip", StrToTpAntecipMDFe);
    if (XmlElement b = unico(e, "infBanc")) {
      p.infBanc.codBanco = S(b, "codBanco");
      p.infBanc.codAgencia = S(b, "codAgencia");
      p.infBanc.CNPJIPEF = S(b, "CNPJIPEF");
      p.infBanc.PIX = S(b, "PIX");
    }
  }

 private:
  void veicTracao(XmlElement g) {
    TveicTracao& v = m_.rodo.veicTracao;
    v.cInt = S(g, "cInt");
    v.placa = S(g, "placa");
    v.RENAVAM = S(g, "RENAVAM");
    v.tara = I(g, "tara");
    v.capKG = I(g, "capKG");
    v.capM3 = I(g, "capM3");
    prop(g, v.prop);
    lista(g, "condutor", v.condutor, [](XmlElement e, TcondutorCollectionItem& c) {
      c.xNome = S(e, "xNome");
      c.CPF = S(e, "CPF");
    }, 10);
    v.tpRod = L(g, "tpRod", StrTotpRod);
    v.tpCar = L(g, "tpCar", StrTotpCar);
    v.UF = S(g, "UF");
  }

  void aereo(XmlElement g) {
    Taereo& a = m_.aereo;
    a.nac = S(g, "nac");
    a.matr = S(g, "matr");
    a.nVoo = S(g, "nVoo");
    a.cAerEmb = S(g, "cAerEmb");
    a.cAerDes = S(g, "cAerDes");
    a.dVoo = Dt(g, "dVoo");
  }

  void aquav(XmlElement g) {
    Taquav& a = m_.aquav;
    a.CNPJAgeNav = S(g, "CNPJAgeNav");
    a.irin = S(g, "irin");
    a.tpEmb = S(g, "tpEmb");
    a.cEmbar = S(g, "cEmbar");
    a.xEmbar = S(g, "xEmbar");
    a.nViagem = S(g, "nViag");
    a.cPrtEmb = S(g, "cPrtEmb");
    a.cPrtDest = S(g, "cPrtDest");
    a.prtTrans = S(g, "prtTrans");
    a.tpNav = L(g, "tpNav", StrTotpNav);
    lista(g, "infTermCarreg", a.infTermCarreg, [](XmlElement e, TinfTermCarregCollectionItem& t) {
      t.cTermCarreg = S(e, "cTermCarreg");
      t.xTermCarreg = S(e, "xTermCarreg");
    }, 5);
    lista(g, "infTermDescarreg", a.infTermDescarreg, [](XmlElement e, TinfTermDescarregCollectionItem& t) {
      t.cTermDescarreg = S(e, "cTermDescarreg");
      t.xTermDescarreg = S(e, "xTermDescarreg");
    }, 5);
    lista(g, "infEmbComb", a.infEmbComb, [](XmlElement e, TinfEmbCombCollectionItem& t) {
      t.cEmbComb = S(e, "cEmbComb");
      t.xBalsa = S(e, "xBalsa");
    }, 30);
    lista(g, "infUnidCargaVazia", a.infUnidCargaVazia, [](XmlElement e, TinfUnidCargaVaziaCollectionItem& t) {
      t.idUnidCargaVazia = S(e, "idUnidCargaVazia");
      t.tpUnidCargaVazia = L(e, "tpUnidCargaVazia", StrTotpUnidCarga);
    });
    lista(g, "infUnidTranspVazia", a.infUnidTranspVazia, [](XmlElement e, TinfUnidTranspVaziaCollectionItem& t) {
      t.idUnidTranspVazia = S(e, "idUnidTranspVazia");
      t.tpUnidTranspVazia = L(e, "tpUnidTranspVazia", StrTotpUnidTransp);
    });
    a.MMSI = S(g, "MMSI");
  }

  void ferrov(XmlElement g) {
    Tferrov& f = m_.ferrov;
    if (XmlElement t = unico(g, "trem")) {
      f.xPref = S(t, "xPref");
      f.dhTrem = DH(t, "dhTrem");
      f.xOri = S(t, "xOri");
      f.xDest = S(t, "xDest");
      f.qVag = I(t, "qVag");
    }
    lista(g, "vag", f.vag, [](XmlElement e, TvagCollectionItem& v) {
      v.pesoBC = F(e, "pesoBC");
      v.pesoR = F(e, "pesoR");
      v.tpVag = S(e, "tpVag");
      v.serie = S(e, "serie");
      v.nVag = I(e, "nVag");
      v.nSeq = I(e, "nSeq");
      v.TU = F(e, "TU");
    });
  }

  void infDoc(XmlElement g) {
    lista(g, "infMunDescarga", m_.infDoc.infMunDescarga, [](XmlElement e, TinfMunDescargaCollectionItem& m) {
      m.cMunDescarga = I(e, "cMunDescarga");
      m.xMunDescarga = S(e, "xMunDescarga");
      lista(e, "infCTe", m.infCTe, [](XmlElement d, TinfCTeCollectionItem& c) {
        c.chCTe = S(d, "chCTe");
        c.SegCodBarra = S(d, "SegCodBarra");
        c.indReentrega = S(d, "indReentrega");
        unidTransp(d, c.infUnidTransp);
        peri(d, c.peri);
        if (XmlElement p = unico(d, "infEntregaParcial")) {
          c.infEntregaParcial.qtdTotal = F(p, "qtdTotal");
          c.infEntregaParcial.qtdParcial = F(p, "qtdParcial");
        }
        c.indPrestacaoParcial = L(d, "indPrestacaoParcial", StrToIndicadorExLista);
        lista(d, "infNFePrestParcial", c.infNFePrestParcial,
              [](XmlElement n, TinfNFePrestParcialCollectionItem& i) { i.chNFe = S(n, "chNFe"); });
      }, 20000);
      lista(e, "infCT", m.infCT, [](XmlElement d, TinfCTCollectionItem& c) {
        c.nCT = S(d, "nCT");
        c.serie = I(d, "serie");
        c.subser = I(d, "subser");
        c.dEmi = Dt(d, "dEmi");
        c.vCarga = F(d, "vCarga");
        unidTransp(d, c.infUnidTransp);
      });
      lista(e, "infNFe", m.infNFe, [](XmlElement d, TinfNFeCollectionItem& n) {
        n.chNFe = S(d, "chNFe");
        n.SegCodBarra = S(d, "SegCodBarra");
        n.indReentrega = S(d, "indReentrega");
        unidTransp(d, n.infUnidTransp);
        peri(d, n.peri);
      }, 20000);
      lista(e, "infNF", m.infNF, [](XmlElement d, TinfNFCollectionItem& n) {
        n.CNPJ = S(d, "CNPJ");
        n.UF = S(d, "UF");
        // A paper invoice is named by its number: an empty one refuses the text too.
        const std::string nNF = S(d, "nNF");
        if (nNF.empty()) throw EZAZiException("Conteúdo inválido para um número inteiro em nNF: \"\"");
        n.nNF = leitura::Inteiro(nNF, "nNF");
        n.serie = I(d, "serie");
        n.dEmi = Dt(d, "dEmi");
        n.vNF = F(d, "vNF");
        n.PIN = I(d, "PIN");
        unidTransp(d, n.infUnidTransp);
      });
      lista(e, "infMDFeTransp", m.infMDFeTransp, [](XmlElement d, TinfMDFeTranspCollectionItem& t) {
        t.chMDFe = S(d, "chMDFe");
        t.indReentrega = S(d, "indReentrega");
        unidTransp(d, t.infUnidTransp);
        peri(d, t.peri);
      }, 20000);
    }, 1000);
  }

  void seg(XmlElement inf) {
    lista(inf, "seg", m_.seg, [](XmlElement e, TSegCollectionItem& s) {
      if (XmlElement r = unico(e, "infResp")) {
        s.respSeg = L(r, "respSeg", StrToRespSeguroMDFe);
        s.CNPJCPF = CnpjCpf(r);
      }
      if (XmlElement i = unico(e, "infSeg")) {
        s.xSeg = S(i, "xSeg");
        s.CNPJ = CnpjCpf(i);
      }
      s.nApol = S(e, "nApol");
      // The endorsement numbers are taken as written, blanks included.
      lista(e, "nAver", s.aver, [](XmlElement a, TAverCollectionItem& v) { v.nAver = a.text(); });
    });
  }

  void prodPred(XmlElement g) {
    TprodPred& p = m_.prodPred;
    p.tpCarga = L(g, "tpCarga", StrToTpCargaMDFe);
    p.xProd = S(g, "xProd");
    p.cEAN = S(g, "cEAN");
    p.NCM = S(g, "NCM");
    if (XmlElement l = unico(g, "infLotacao")) {
      infLocal(unico(l, "infLocalCarrega"), p.infLocalCarrega);
      infLocal(unico(l, "infLocalDescarrega"), p.infLocalDescarrega);
    }
  }

  void tot(XmlElement g) {
    Ttot& t = m_.tot;
    t.qCTe = I(g, "qCTe");
    t.qCT = I(g, "qCT");
    t.qNFe = I(g, "qNFe");
    t.qNF = I(g, "qNF");
    t.qMDFe = I(g, "qMDFe");
    t.vCarga = F(g, "vCarga");
    t.cUnid = L(g, "cUnid", StrTocUnid);
    t.qCarga = F(g, "qCarga");
  }

  TMDFeXmlReader& r_;
  TMDFe& m_;
};

TMDFeXmlReader::TMDFeXmlReader(TMDFe* mdfe) : MDFe(mdfe) { RegistrarMDFe(); }

bool TMDFeXmlReader::LerXml() {
  if (!MDFe) throw EZAZiException("Destino não informado, informe a classe [TMDFe] de destino.");
  if (Arquivo.empty()) throw EZAZiException("Arquivo xml da MDFe não carregado.");
  document_.clear();
  // Read into a copy: a text refused halfway leaves the manifest as it was.
  TMDFe lido = *MDFe;
  MDFeReaderImpl impl(*this, lido);
  bool ok = impl.run();
  *MDFe = std::move(lido);
  return ok;
}

// The payment group as the payment events carry it.
void LerInfPagMDFe(XmlElement e, TinfPagCollectionItem& p) { MDFeReaderImpl::lerInfPag(e, p); }

}  // namespace orvane::dfe::mdfe
