/*
 * Turns the documents, insurance, main product, seals and autXML entries of the manifest into XML
 * groups under infMDFe. infDoc is the hub: for each unloading municipality it writes the
 * referenced documents and hands their keys to chaveDoc, their transport units to unidTransp and
 * their dangerous goods to peri. The other groups are called one after another by run(), which
 * leaves out seg and prodPred for layout 1.00. All of them read mdfe_ without changing it. A
 * problem found here is passed to alerta and the group is still written, so elements come out in
 * the order of the calls.
 */
#include "dfe/mdfe/xml/writer_impl.h"
#include "platform/dfe/checks.h"

namespace orvane::dfe::mdfe {

namespace pd = platform::dfe;

// Reduces the key to its digits before writing it, so a masked or prefixed value still yields the
// bare 44 digits. The validity check runs on the same digits that were written and is skipped for
// an empty key, which is left to campo's required-field rule.
void MDFeWriterImpl::chaveDoc(XmlElement parent, std::string_view tag, std::string_view value,
                              std::string_view desc) {
  std::string k = pd::onlyDigits(value);
  campo(parent, K::tcEsp, "#049", tag, 44, 44, 1, k, desc);
  if (!k.empty() && !pd::validarChaveAcesso(k)) alerta("#049", tag, desc, "Conteúdo inválido");
}

// Writes infDoc even when there is no municipality to list. Which documents go under each
// municipality depends on the issuer type, the modal, the layout and the posterior flag, all taken
// from ide, so a change to those fields changes which lists are read here. Lists that do not apply
// are passed over without an alert.
void MDFeWriterImpl::infDoc(XmlElement inf) {
  const TIde& id = mdfe_.Ide;
  XmlElement g = inf.addChild("infDoc");
  bool posterior = id.indCarregaPosterior == TIndicador::tiSim;
  bool prestador = id.tpEmit == TTpEmitenteMDFe::teTransportadora;
  for (const auto& m : mdfe_.infDoc.infMunDescarga) {
    XmlElement e = g.addChild("infMunDescarga");
    campo(e, K::tcInt, "#046", "cMunDescarga", 7, 7, 1, m.cMunDescarga, "Código IBGE do município");
    if (!pd::validarCodigoMunicipio(m.cMunDescarga))
      alerta("#045", "cMunDescarga", "Código IBGE do município", "Conteúdo inválido");
    campo(e, K::tcStr, "#046", "xMunDescarga", 2, 60, 1, m.xMunDescarga, "Nome do município");
    // A transport provider lists CT-e and, in layout 1.00, CT; the other issuer types list NF-e
    // and NF instead. With posterior loading neither branch runs, so a municipality then holds its
    // code and name, plus the MDF-e list further down when the modal is waterway.
    if (!posterior && prestador) {
      for (const auto& c : m.infCTe) {
        XmlElement d = e.addChild("infCTe");
        chaveDoc(d, "chCTe", c.chCTe, "Chave de acesso do CT-e referenciado");
        campo(d, K::tcStr, "#050", "SegCodBarra", 36, 36, 0, c.SegCodBarra, "Segundo código de barras");
        if (v3()) campo(d, K::tcStr, "#050", "indReentrega", 1, 1, 0, c.indReentrega, "Indicador de reentrega");
        unidTransp(d, c.infUnidTransp);
        if (v3()) {
          peri(d, c.peri);
          const TinfEntregaParcial& p = c.infEntregaParcial;
          // One nonzero quantity is enough to write the group, and then both fields are written: a
          // total of 10 with a partial of 0 gives both elements. With both at 0, or with a modal
          // other than air, the group is left out.
          if (id.modal == TModalMDFe::moAereo && (p.qtdTotal != 0 || p.qtdParcial != 0)) {
            XmlElement ep = d.addChild("infEntregaParcial");
            campo(ep, K::tcDe4, "#97", "qtdTotal", 1, 15, 1, p.qtdTotal, "Quantidade Total");
            campo(ep, K::tcDe4, "#98", "qtdParcial", 1, 15, 1, p.qtdParcial, "Quantidade Parcial");
          }
          // The element is written for a yes and omitted otherwise, so a no never appears as a
          // value. The NF-e keys of the partial service follow it whether or not the flag was set.
          if (c.indPrestacaoParcial == TIndicadorEx::tieSim)
            campo(d, K::tcStr, "#", "indPrestacaoParcial", 1, 1, 0, "1");
          for (const auto& n : c.infNFePrestParcial)
            campo(d.addChild("infNFePrestParcial"), K::tcStr, "#060", "chNFe", 44, 44, 1, n.chNFe, "Chave do DFe");
          limite("#059", "infNFePrestParcial", c.infNFePrestParcial.Count(), 990);
        }
      }
      // limite runs after the loop, so it does not shorten the list: with 20001 CT-e all of them
      // are already in the XML by now. The same pattern holds for the other limits here.
      limite("#048", "infCTe", m.infCTe.Count(), 20000);
      // Paper documents are carried by layout 1.00 only; layout 3.00 has no place for them.
      if (!v3()) {
        for (const auto& c : m.infCT) {
          XmlElement d = e.addChild("infCT");
          campo(d, K::tcStr, "#052", "nCT", 1, 20, 1, c.nCT, "Número do CT");
          campo(d, K::tcInt, "#053", "serie", 1, 3, 1, c.serie, "Série do Documento Fiscal");
          campo(d, K::tcInt, "#054", "subser", 1, 2, 1, c.subser, "Subsérie do CT");
          campo(d, K::tcDat, "#055", "dEmi", 10, 10, 1, c.dEmi, "Data de emissão");
          campo(d, K::tcDe2, "#056", "vCarga", 1, 15, 1, c.vCarga, "Valor do documento");
          unidTransp(d, c.infUnidTransp);
        }
        limite("#048", "infCT", m.infCT.Count(), 10000);
      }
    } else if (!posterior) {
      for (const auto& n : m.infNFe) {
        XmlElement d = e.addChild("infNFe");
        chaveDoc(d, "chNFe", n.chNFe, "Chave de acesso das NF-e referenciadas");
        campo(d, K::tcStr, "#050", "SegCodBarra", 36, 36, 0, n.SegCodBarra, "Segundo código de barras");
        if (v3()) campo(d, K::tcStr, "#050", "indReentrega", 1, 1, 0, n.indReentrega, "Indicador de reentrega");
        unidTransp(d, n.infUnidTransp);
        if (v3()) peri(d, n.peri);
      }
      limite("#048", "infNFe", m.infNFe.Count(), 20000);
      if (!v3()) {
        for (const auto& n : m.infNF) {
          XmlElement d = e.addChild("infNF");
          campo(d, K::tcStr, "#061", "CNPJ", 14, 14, 1, n.CNPJ, "CNPJ(MF)");
          campo(d, K::tcStr, "#062", "UF", 2, 2, 1, n.UF, "Sigla da UF");
          // nNF is turned into text because the layout field is a string of up to 20 characters,
          // whereas the series is written as an integer.
          campo(d, K::tcStr, "#063", "nNF", 1, 20, 1, std::to_string(n.nNF), "Numero do Documento Fiscal");
          campo(d, K::tcInt, "#064", "serie", 1, 3, 1, n.serie, "Série do Documento Fiscal");
          campo(d, K::tcDat, "#065", "dEmi", 10, 10, 1, n.dEmi, "Data de emissão");
          campo(d, K::tcDe2, "#066", "vNF", 1, 15, 1, n.vNF, "Valor do documento");
          campo(d, K::tcInt, "#067", "PIN", 2, 9, 0, n.PIN, "PIN SUFRAMA");
          unidTransp(d, n.infUnidTransp);
        }
        limite("#048", "infNF", m.infNF.Count(), 10000);
      }
    }
    // Separate from the branch above: a waterway manifest can carry other MDF-e next to CT-e or
    // NF-e, and it keeps this list even when loading is posterior. For the other modals
    // infMDFeTransp is ignored, although the model may hold entries.
    if (id.modal == TModalMDFe::moAquaviario) {
      for (const auto& t : m.infMDFeTransp) {
        XmlElement d = e.addChild("infMDFeTransp");
        chaveDoc(d, "chMDFe", t.chMDFe, "Chave de acesso das NF-e referenciadas");
        if (v3()) campo(d, K::tcStr, "#050", "indReentrega", 1, 1, 0, t.indReentrega, "Indicador de reentrega");
        unidTransp(d, t.infUnidTransp);
        if (v3()) peri(d, t.peri);
      }
      limite("#048", "infMDFeTransp", m.infMDFeTransp.Count(), 20000);
    }
  }
  // The upper bound and the empty case are checked apart: limite is given the maximum of 1000, and
  // the missing minimum of one municipality gets its own alert.
  limite("#045", "infMunDescarga", mdfe_.infDoc.infMunDescarga.Count(), 1000);
  if (mdfe_.infDoc.infMunDescarga.Count() == 0)
    alerta("#045", "infMunDescarga", "Informações dos Municípios de descarregamento", "Nenhum valor informado");
}

// Shared by every document type of infDoc. Units nest two deep: each transport unit holds its
// seals, then its cargo units, and each cargo unit holds its own seals and prorated quantity. The
// transport unit's qtdRat comes after all of them and is optional, whereas the cargo unit's is
// required. An empty list writes nothing.
void MDFeWriterImpl::unidTransp(XmlElement parent, const TinfUnidTranspCTeCollection& l) {
  for (const auto& u : l) {
    XmlElement g = parent.addChild("infUnidTransp");
    campo(g, K::tcStr, "#052", "tpUnidTransp", 1, 1, 1, tpUnidTranspToStr(u.tpUnidTransp),
          "Tipo de Unidade de Transporte");
    campo(g, K::tcStr, "#053", "idUnidTransp", 1, 20, 1, u.idUnidTransp, "Identificação da Unidade de Transporte");
    for (const auto& s : u.lacUnidTransp)
      campo(g.addChild("lacUnidTransp"), K::tcStr, "#055", "nLacre", 1, 20, 1, s.nLacre, "Número dos Lacres");
    limite("#054", "lacUnidTransp", u.lacUnidTransp.Count(), 990);
    for (const auto& c : u.infUnidCarga) {
      XmlElement e = g.addChild("infUnidCarga");
      campo(e, K::tcStr, "#057", "tpUnidCarga", 1, 1, 1, tpUnidCargaToStr(c.tpUnidCarga), "Tipo de Unidade de Carga");
      campo(e, K::tcStr, "#058", "idUnidCarga", 1, 20, 1, c.idUnidCarga, "Identificação da Unidade de Carga");
      for (const auto& s : c.lacUnidCarga)
        campo(e.addChild("lacUnidCarga"), K::tcStr, "#060", "nLacre", 1, 20, 1, s.nLacre, "Número dos Lacres");
      limite("#059", "lacUnidCarga", c.lacUnidCarga.Count(), 990);
      campo(e, K::tcDe2, "#061", "qtdRat", 1, 5, 1, c.qtdRat, "Quantidade Rateada");
    }
    limite("#056", "infUnidCarga", u.infUnidCarga.Count(), 990);
    campo(g, K::tcDe2, "#062", "qtdRat", 1, 5, 0, u.qtdRat, "Quantidade Rateada");
  }
  limite("#89", "infUnidTransp", l.Count(), 990);
}

void MDFeWriterImpl::peri(XmlElement parent, const TPeriCTeCollection& l) {
  for (const auto& p : l) {
    XmlElement g = parent.addChild("peri");
    campo(g, K::tcStr, "#90", "nONU", 1, 15, 1, p.nONU, "Número ONU/UN");
    campo(g, K::tcStr, "#91", "xNomeAE", 1, 150, 0, p.xNomeAE, "Nome apropriado para embarque do produto");
    campo(g, K::tcStr, "#92", "xClaRisco", 1, 40, 0, p.xClaRisco, "Classe e Risco secundário");
    campo(g, K::tcStr, "#93", "grEmb", 1, 6, 0, p.grEmb, "Grupo de Embalagem");
    campo(g, K::tcStr, "#94", "qTotProd", 1, 20, 1, p.qTotProd, "Quantidade total por produto");
    campo(g, K::tcStr, "#95", "qVolTipo", 1, 60, 0, p.qVolTipo, "Quantidade e tipo de volumes");
  }
  limite("#89", "peri", l.Count(), 990);
}

void MDFeWriterImpl::seg(XmlElement inf) {
  TTpEmitenteMDFe tpEmit = mdfe_.Ide.tpEmit;
  for (const auto& s : mdfe_.seg) {
    XmlElement g = inf.addChild("seg");
    XmlElement r = g.addChild("infResp");
    campo(r, K::tcStr, "#120", "respSeg", 1, 1, 1, RespSeguroMDFeToStr(s.respSeg), "Responsável pelo Seguro");
    // The responsible party is identified only when it is the service taker. The last argument
    // makes the number optional, so an empty one is not filled up with zeros and raises no
    // invalid-number alert in cnpjCpf.
    if (s.respSeg == TRspSegMDFe::rsTomadorServico) cnpjCpf(r, "#121", "#122", s.CNPJCPF, false);
    // The insurer group is written for every issuer type except own cargo, even with blank fields,
    // so that missing data shows up in it. An own-cargo issuer gets it only when both name and
    // CNPJ are filled: with a name alone infSeg is dropped, while the policy and endorsement
    // numbers below are still written.
    bool comSeguradora = tpEmit != TTpEmitenteMDFe::teTranspCargaPropria || (!s.xSeg.empty() && !s.CNPJ.empty());
    if (comSeguradora) {
      XmlElement i = g.addChild("infSeg");
      campo(i, K::tcStr, "#130", "xSeg", 1, 30, 1, s.xSeg, "Nome da Seguradora");
      cnpjCpf(i, "#131", "#132", s.CNPJ);
    }
    campo(g, K::tcStr, "#126", "nApol", 1, 20, 0, s.nApol, "Número da Apólice");
    for (const auto& a : s.aver) campo(g, K::tcStr, "#127", "nAver", 1, 40, 0, a.nAver, "Número da Averbação");
    limite("#", "nAver", s.aver.Count(), 990);
  }
  limite("#118", "seg", mdfe_.seg.Count(), 990);
}

void MDFeWriterImpl::prodPred(XmlElement inf) {
  const TprodPred& p = mdfe_.prodPred;
  XmlElement g = inf.addChild("prodPred");
  campo(g, K::tcStr, "#136", "tpCarga", 2, 2, 1, TpCargaMDFeToStr(p.tpCarga), "Tipo de Carga");
  campo(g, K::tcStr, "#137", "xProd", 1, 120, 1, p.xProd, "Descrição do Produto ou Serviço");
  campo(g, K::tcStr, "#138", "cEAN", 0, 14, 0, p.cEAN, "Código de Barra do Item");
  campo(g, K::tcStr, "#139", "NCM", 2, 8, 0, p.NCM, "Código NCM");
  // Tells whether a place was given at all. Zero counts as not filled, but one nonzero coordinate
  // is enough: latitude 0 with longitude -51.5 is a place, while 0 and 0 without a CEP is not.
  // With neither place given the method ends here, before infLotacao is created.
  auto tem = [](const TinfLocal& l) { return l.CEP > 0 || l.latitude != 0 || l.longitude != 0; };
  if (!tem(p.infLocalCarrega) && !tem(p.infLocalDescarrega)) return;
  XmlElement lot = g.addChild("infLotacao");
  auto local = [&](std::string_view tag, const TinfLocal& l) {
    XmlElement e = lot.addChild(tag);
    // The CEP wins over the coordinates, so a place holding both is written with its CEP alone.
    // Coordinates go out as a pair, with six decimals, even if one of them is 0.
    if (l.CEP >= 1) {
      campo(e, K::tcInt, "#141", "CEP", 8, 8, 1, l.CEP, "CEP");
    } else if (l.latitude != 0 || l.longitude != 0) {
      campo(e, K::tcDe6, "#142", "latitude", 1, 10, 1, l.latitude, "Latitude");
      campo(e, K::tcDe6, "#143", "longitude", 1, 11, 1, l.longitude, "Longitude");
    }
  };
  local("infLocalCarrega", p.infLocalCarrega);
  local("infLocalDescarrega", p.infLocalDescarrega);
}

// Each seal gets a lacres element of its own with one nLacre inside, rather than one group holding
// them all.
void MDFeWriterImpl::lacres(XmlElement inf) {
  for (const auto& l : mdfe_.lacres)
    campo(inf.addChild("lacres"), K::tcStr, "#060", "nLacre", 1, 20, 1, l.nLacre, "Número dos Lacres");
  limite("#076", "lacres", mdfe_.lacres.Count(), 990);
}

// Each entry gets its own autXML element, and cnpjCpf picks the CPF or CNPJ tag from the length of
// the number.
void MDFeWriterImpl::autXML(XmlElement inf) {
  for (const auto& a : mdfe_.autXML) cnpjCpf(inf.addChild("autXML"), "#305", "#306", a.CNPJCPF);
  limite("#304", "autXML", mdfe_.autXML.Count(), 10);
}

}  // namespace orvane::dfe::mdfe
