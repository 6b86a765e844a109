/*
 * Fills the air, water, rail, pipeline and multimodal parts of the CT-e model, each from the group
 * element its caller has already found. The air and water readers write into the object handed to
 * them, while the others reach into cte_.infCTeNorm themselves. Single values go through the field
 * helpers of the header, so a repeated element or a damaged list code ends the whole read with an
 * exception, leaving whatever was stored before it in the model. A group that is absent leaves its
 * part of the model as it was.
 */
#include "dfe/cte/xml/reader_impl.h"

namespace orvane::dfe::cte {

void CTeReaderImpl::aereo(XmlElement g, TAereo& a) {
  a.nMinu = I(g, "nMinu");
  a.nOCA = S(g, "nOCA");
  a.dPrevAereo = Dt(g, "dPrevAereo");
  a.xLAgEmi = S(g, "xLAgEmi");
  a.IdT = S(g, "IdT");
  if (XmlElement t = CTeReaderImpl::unico(g, "tarifa")) {
    a.tarifa.CL = S(t, "CL");
    a.tarifa.cTar = S(t, "cTar");
    a.tarifa.vTar = D(t, "vTar");
  }
  if (XmlElement n = CTeReaderImpl::unico(g, "natCarga")) {
    a.natCarga.xDime = S(n, "xDime");
    a.natCarga.cIMP = S(n, "cIMP");
    a.natCarga.cinfManu.Clear();
    // Each cInfManu is itself the value and may be repeated, so its text is taken from the element
    // directly and not through S, which would refuse a second copy.
    for (XmlElement m : n.children("cInfManu")) {
      std::string code = leitura::Texto(m);
      bool ok = false;
      // A one-digit code is looked up again below against the text TpInfManuCTeToStr gives each
      // value, and a match there replaces this result. A longer code keeps what this call
      // returned.
      TpInfManu v = StrToTpInfManuCTeV3(ok, code);
      // Layout 2.00 writes the handling codes with one digit.
      if (code.size() == 1)
        for (int i = 0; i <= static_cast<int>(TpInfManu::imOUTRO); ++i)
          if (TpInfManuCTeToStr(static_cast<TpInfManu>(i)) == code) {
            v = static_cast<TpInfManu>(i);
            ok = true;
            break;
          }
      // L lets an empty text through, but here nothing does: an empty cInfManu is refused too,
      // unless the conversion itself accepts it.
      if (!ok) throw EZAZiException("Valor string inválido para cInfManu: " + code);
      a.natCarga.cinfManu.New().nInfManu = v;
    }
  }
  peri(g, a.peri);
}

void CTeReaderImpl::aquav(XmlElement g, TAquav& a) {
  a.vPrest = D(g, "vPrest");
  a.vAFRMM = D(g, "vAFRMM");
  a.nBooking = S(g, "nBooking");
  a.nCtrl = S(g, "nCtrl");
  a.xNavio = S(g, "xNavio");
  a.nViag = S(g, "nViag");
  a.direc = L(g, "direc", &StrToDirecaoCTe);
  a.prtEmb = S(g, "prtEmb");
  a.prtTrans = S(g, "prtTrans");
  a.prtDest = S(g, "prtDest");
  std::string nav = S(g, "tpNav");
  // An absent or empty tpNav leaves the field as it was, instead of asking the conversion about an
  // empty text.
  if (!nav.empty()) a.tpNav = StrToTipoNavegacao(nav);
  a.irin = S(g, "irin");
  a.balsa.Clear();
  // A fourth balsa refuses the document. The same limit of three holds for the seals of each
  // container below, counted per container.
  for (XmlElement b : repetidos(g, "balsa", 3)) a.balsa.New().xBalsa = S(b, "xBalsa");
  a.detCont.Clear();
  for (XmlElement c : g.children("detCont")) {
    auto& item = a.detCont.New();
    item.nCont = S(c, "nCont");
    item.Lacre.Clear();
    for (XmlElement l : repetidos(c, "lacre", 3)) item.Lacre.New().nLacre = S(l, "nLacre");
    // The two note lists are not cleared first because the container item was created just above.
    if (XmlElement d = CTeReaderImpl::unico(c, "infDoc")) {
      for (XmlElement nf : d.children("infNF")) {
        auto& x = item.infDoc.infNF.New();
        x.serie = S(nf, "serie");
        x.nDoc = S(nf, "nDoc");
        x.unidRat = F(nf, "unidRat");
      }
      for (XmlElement nfe : d.children("infNFe")) {
        auto& x = item.infDoc.infNFe.New();
        x.chave = S(nfe, "chave");
        x.unidRat = F(nfe, "unidRat");
      }
    }
  }
}

// Appends to the list without clearing it, because ferrov calls it twice on the same list. A
// caller that wants a fresh list must clear it first.
void CTeReaderImpl::ferroEnv(XmlElement parent, TList<TFerroEnvCollectionItem>& l) {
  for (XmlElement f : parent.children("ferroEnv")) {
    auto& item = l.New();
    item.CNPJ = S(f, "CNPJ");
    item.cInt = S(f, "cInt");
    item.IE = S(f, "IE");
    item.xNome = S(f, "xNome");
    if (XmlElement e = CTeReaderImpl::unico(f, "enderFerro")) {
      // The railway address has its own type, with no country fields, so endereco cannot fill it.
      TEnderFerro& a = item.enderFerro;
      a.xLgr = S(e, "xLgr");
      a.nro = S(e, "nro");
      a.xCpl = S(e, "xCpl");
      a.xBairro = S(e, "xBairro");
      a.cMun = I(e, "cMun");
      a.xMun = S(e, "xMun");
      a.CEP = I(e, "CEP");
      a.UF = S(e, "UF");
    }
  }
}

void CTeReaderImpl::ferrov(XmlElement g) {
  TFerrov& f = cte_.infCTeNorm.ferrov;
  f.tpTraf = L(g, "tpTraf", &StrToTipoTrafegoCTe);
  f.fluxo = S(g, "fluxo");
  f.idTrem = S(g, "idTrem");
  f.vFrete = D(g, "vFrete");
  // The clearing has to come before both ferroEnv calls. With two railways inside trafMut and one
  // directly in the group, the list ends with three, those of trafMut first; clearing between the
  // calls would lose the first two.
  f.ferroEnv.Clear();
  if (XmlElement t = CTeReaderImpl::unico(g, "trafMut")) {
    f.trafMut.respFat = L(t, "respFat", &StrToTrafegoMutuoCTe);
    f.trafMut.ferrEmi = L(t, "ferrEmi", &StrToTrafegoMutuoCTe);
    f.trafMut.vFrete = D(t, "vFrete");
    f.trafMut.chCTeFerroOrigem = S(t, "chCTeFerroOrigem");
    ferroEnv(t, f.ferroEnv);
  }
  // Layout 2.00 keeps the railways and the wagons directly in the group.
  ferroEnv(g, f.ferroEnv);
  f.detVag.Clear();
  for (XmlElement v : g.children("detVag")) {
    auto& item = f.detVag.New();
    item.nVag = I(v, "nVag");
    item.cap = D(v, "cap");
    item.tpVag = S(v, "tpVag");
    item.pesoR = D(v, "pesoR");
    item.pesoBC = D(v, "pesoBC");
  }
}

void CTeReaderImpl::duto(XmlElement g) {
  TDuto& d = cte_.infCTeNorm.duto;
  d.vTar = F(g, "vTar");
  d.dIni = Dt(g, "dIni");
  d.dFim = Dt(g, "dFim");
  // This list and the next are converted without going through L, so no check here names the
  // element when the code is unknown.
  d.classDuto = StrToClassDutoCTe(S(g, "classDuto"));
  d.tpContratacao = StrToTipoContratacaoCTe(S(g, "tpContratacao"));
  d.codPontoEntrada = S(g, "codPontoEntrada");
  d.codPontoSaida = S(g, "codPontoSaida");
  d.nContrato = S(g, "nContrato");
}

void CTeReaderImpl::multimodal(XmlElement g) {
  TMultimodal& m = cte_.infCTeNorm.multimodal;
  m.COTM = S(g, "COTM");
  m.indNegociavel = L(g, "indNegociavel", &StrToIndNegociavelCTe);
  // The insurance is flattened: policy and endorsement numbers from seg, and insurer name and CNPJ
  // from the infSeg inside it, all land side by side in m.
  if (XmlElement s = CTeReaderImpl::unico(g, "seg")) {
    m.nApol = S(s, "nApol");
    m.nAver = S(s, "nAver");
    if (XmlElement i = CTeReaderImpl::unico(s, "infSeg")) {
      m.xSeg = S(i, "xSeg");
      m.CNPJ = S(i, "CNPJ");
    }
  }
}

}  // namespace orvane::dfe::cte
