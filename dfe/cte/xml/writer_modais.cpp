/*
 * Writes the air, water, rail, pipeline and multimodal groups of a CT-e, each under the modal
 * element that infModal hands in. Four of them get their data as an argument, while multimodal
 * reads it from cte_. The output follows the order of the calls, so a layout difference appears as
 * an early return or as the same field sitting in two places behind v2() and v3mais(). Lists are
 * written in full before their size goes to limite. The checks in ferroEnv run after the value has
 * been written, so they report through alerta without holding anything back.
 */
#include "core/text.h"
#include "dfe/common/municipios.h"
#include "dfe/cte/xml/writer_impl.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/inscricaoestadual.h"

namespace orvane::dfe::cte {

namespace pd = platform::dfe;

// ---- air ----

void CTeWriterImpl::aereo(XmlElement modal, const TAereo& a) {
  XmlElement g = modal.addChild("aereo");
  campo(g, K::tcInt, "#02", "nMinu", 9, 9, 0, a.nMinu, "Número da Minuta");
  campo(g, K::tcStr, "#03", "nOCA", 11, 11, 0, a.nOCA, "Número Operacional do Conhecimento Aéreo");
  campo(g, K::tcDat, "#04", "dPrevAereo", 10, 10, 0, a.dPrevAereo, "Data prevista de entrega");
  // Layout 2.00 wants the tariff before the nature of the cargo and the later layouts want them
  // the other way round, so the two helpers are called from both branches. Dangerous goods belong
  // to this group only outside 2.00; there infCTeNorm writes them itself, after the modal group.
  if (v2()) {
    campo(g, K::tcStr, "#05", "xLAgEmi", 1, 20, 0, a.xLAgEmi, "Identificação do Emissor");
    campo(g, K::tcStr, "#06", "IdT", 1, 14, 0, a.IdT, "Identificação Interna do Tomador");
    tarifa(g, a.tarifa);
    natCarga(g, a.natCarga);
    return;
  }
  natCarga(g, a.natCarga);
  tarifa(g, a.tarifa);
  peri(g, a.peri);
}

void CTeWriterImpl::tarifa(XmlElement parent, const TTarifa& t) {
  XmlElement g = parent.addChild("tarifa");
  campo(g, K::tcStr, "#08", "CL", 1, 2, 1, t.CL, "Classe");
  campo(g, K::tcStr, "#09", "cTar", 1, 4, 0, t.cTar, "Código da Tarifa");
  campo(g, K::tcDe2, "#10", "vTar", 1, 15, 1, t.vTar, "Valor da Tarifa");
}

void CTeWriterImpl::natCarga(XmlElement parent, const TNatCarga& n) {
  // An empty natCarga element is avoided by testing its contents first. cIMP counts only in 2.00,
  // the one layout that writes it: with a blank xDime, no handling codes and cIMP "ABC", a 2.00
  // document gets the group and a 3.00 document gets nothing.
  bool escrever = !trimmed(n.xDime).empty() || n.cinfManu.Count() > 0 || (v2() && !trimmed(n.cIMP).empty());
  if (!escrever) return;
  XmlElement g = parent.addChild("natCarga");
  campo(g, K::tcStr, "#12", "xDime", 5, 14, 0, n.xDime, "Dimensão");
  for (const auto& m : n.cinfManu) {
    // The handling codes have one conversion table for 2.00 and another for the later layouts, so
    // the same nInfManu must go through the converter of the layout being written.
    std::string code = v2() ? TpInfManuCTeToStr(m.nInfManu) : TpInfManuCTeV3ToStr(m.nInfManu);
    campo(g, K::tcStr, "#13", "cInfManu", 1, 2, 0, code, "Informações de Manuseio");
  }
  if (v2()) campo(g, K::tcStr, "#14", "cIMP", 3, 3, 1, n.cIMP, "Carga Especial");
}

// ---- water ----

void CTeWriterImpl::aquav(XmlElement modal, const TAquav& a) {
  XmlElement g = modal.addChild("aquav");
  campo(g, K::tcDe2, "#02", "vPrest", 1, 15, 1, a.vPrest, "Valor da prestação BC do AFRMM");
  campo(g, K::tcDe2, "#03", "vAFRMM", 1, 15, 1, a.vAFRMM, "Valor da AFRMM");
  if (v2()) {
    campo(g, K::tcStr, "#04", "nBooking", 1, 10, 0, a.nBooking, "Número do Booking");
    campo(g, K::tcStr, "#05", "nCtrl", 1, 10, 0, a.nCtrl, "Número de Controle");
  }
  campo(g, K::tcStr, "#06", "xNavio", 1, 60, 1, a.xNavio, "Identificação do Navio");
  for (const auto& b : a.balsa) {
    XmlElement e = g.addChild("balsa");
    campo(e, K::tcStr, "#08", "xBalsa", 1, 60, 1, b.xBalsa, "Identificador da Balsa");
  }
  // The loop above does not stop at the maximum. With four barges, four balsa elements are written
  // and limite then receives the count 4 against the limit 3.
  limite("#07", "balsa", "Identificador da Balsa", a.balsa.Count(), 3);
  campo(g, K::tcStr, "#09", "nViag", 1, 10, 0, a.nViag, "Número da Viagem");
  campo(g, K::tcStr, "#10", "direc", 1, 1, 1, DirecaoCTeToStr(a.direc), "Direção");
  // The ports exist only in 2.00, and that layout also places tpNav here as a required field. The
  // other layouts write tpNav as the last, optional field of the group, after the containers. The
  // two conditions exclude each other, so the field is written at one place per document.
  if (v2()) {
    campo(g, K::tcStr, "#11", "prtEmb", 1, 60, 0, a.prtEmb, "Porto de Embarque");
    campo(g, K::tcStr, "#12", "prtTrans", 1, 60, 0, a.prtTrans, "Porto de Transbordo");
    campo(g, K::tcStr, "#13", "prtDest", 1, 60, 0, a.prtDest, "Porto de Destino");
    campo(g, K::tcStr, "#14", "tpNav", 1, 1, 1, TipoNavegacaoToStr(a.tpNav), "Tipo de Navegação");
  }
  campo(g, K::tcStr, "#15", "irin", 1, 10, 1, a.irin, "Irin do navio sempre deverá ser informado");
  for (const auto& c : a.detCont) {
    XmlElement e = g.addChild("detCont");
    campo(e, K::tcStr, "#17", "nCont", 1, 20, 1, c.nCont, "Identificação do Container");
    for (const auto& l : c.Lacre) {
      XmlElement x = e.addChild("lacre");
      campo(x, K::tcStr, "#19", "nLacre", 1, 20, 1, l.nLacre, "Número dos Lacres");
    }
    limite("#18", "lacre", "Número dos Lacres", c.Lacre.Count(), 3);
    const TInfDocAquav& d = c.infDoc;
    // A container without invoices gets no infDoc element. Once one of the two lists has an entry
    // the wrapper is opened, and both lists go into it, infNF first.
    if (d.infNF.Count() > 0 || d.infNFe.Count() > 0) {
      XmlElement x = e.addChild("infDoc");
      for (const auto& nf : d.infNF) {
        XmlElement y = x.addChild("infNF");
        campo(y, K::tcStr, "#22", "serie", 1, 3, 1, nf.serie, "Série do Documento Fiscal");
        campo(y, K::tcStr, "#23", "nDoc", 1, 20, 1, digitsOf(nf.nDoc), "Número da Nota Fiscal");
        campo(y, K::tcDe2, "#24", "unidRat", 1, 5, 0, nf.unidRat, "Quantidade Rateada");
      }
      limite("#21", "infNF", "Informações da Nota Fiscal", d.infNF.Count(), 999);
      for (const auto& nfe : d.infNFe) {
        XmlElement y = x.addChild("infNFe");
        chave(y, "#26", "chave", nfe.chave, 1, "Chave de acesso das NF-e referenciadas",
              "Chave de acesso das NF-e referenciadas");
        campo(y, K::tcDe2, "#27", "unidRat", 1, 5, 0, nfe.unidRat, "Quantidade Rateada");
      }
      limite("#25", "infNFe", "Informações da Nota Fiscal", d.infNFe.Count(), 999);
    }
  }
  limite("#16", "detCont", "Detalhamento dos Containers", a.detCont.Count(), 999);
  if (v3mais()) campo(g, K::tcStr, "#28", "tpNav", 1, 1, 0, TipoNavegacaoToStr(a.tpNav), "Tipo de Navegação");
}

// ---- rail ----

void CTeWriterImpl::ferrov(XmlElement modal, const TFerrov& f) {
  XmlElement g = modal.addChild("ferrov");
  campo(g, K::tcStr, "#02", "tpTraf", 1, 1, 1, TipoTrafegoCTeToStr(f.tpTraf), "Tipo de Tráfego");
  // trafMut exists only for mutual traffic. Outside 2.00 it is also the only home of the freight
  // value and of the railways involved, so for another traffic type the ferroEnv entries of the
  // data are not written in those layouts.
  bool mutuo = f.tpTraf == TpcteTipoTrafego::ttMutuo;
  if (mutuo) {
    XmlElement t = g.addChild("trafMut");
    campo(t, K::tcStr, "#04", "respFat", 1, 1, 1, TrafegoMutuoCTeToStr(f.trafMut.respFat),
          "Responsável pelo Faturamento");
    campo(t, K::tcStr, "#05", "ferrEmi", 1, 1, 1, TrafegoMutuoCTeToStr(f.trafMut.ferrEmi), "Ferrovia Emitente do CTe");
    if (v3mais()) {
      // The mutual traffic's freight is required by the layout: a zero is written, not left out.
      campo(t, K::tcDe2, "#06", "vFrete", 1, 15, 1, f.trafMut.vFrete, "Valor Total do Frete");
      chave(t, "#07", "chCTeFerroOrigem", f.trafMut.chCTeFerroOrigem, 0, "Chave do DFe", "Chave do DFe");
      for (const auto& e : f.ferroEnv) ferroEnv(t, e);
    }
  }
  campo(g, K::tcStr, "#22", "fluxo", 1, 10, 1, f.fluxo, "Fluxo Ferroviário");
  // Everything below is 2.00 only. There the freight comes from f.vFrete instead of
  // f.trafMut.vFrete and is optional, and the railways are direct children of ferrov whatever the
  // traffic type.
  if (v3mais()) return;
  campo(g, K::tcStr, "#07", "idTrem", 1, 7, 0, f.idTrem, "Identificação do Trem");
  campo(g, K::tcDe2, "#08", "vFrete", 1, 15, 0, f.vFrete, "Valor Total do Frete");
  for (const auto& e : f.ferroEnv) ferroEnv(g, e);
  for (const auto& v : f.detVag) {
    XmlElement e = g.addChild("detVag");
    campo(e, K::tcInt, "#24", "nVag", 8, 8, 1, v.nVag, "Identificação do vagão");
    campo(e, K::tcDe2, "#25", "cap", 1, 5, 0, v.cap, "Capacidade em Toneladas");
    campo(e, K::tcStr, "#26", "tpVag", 3, 3, 0, v.tpVag, "Tipo de Vagão");
    campo(e, K::tcDe2, "#27", "pesoR", 1, 5, 1, v.pesoR, "Peso Real em Toneladas");
    campo(e, K::tcDe2, "#28", "pesoBC", 1, 5, 1, v.pesoBC, "Peso Base de Calculo de Frete em Toneladas");
  }
  limite("#23", "detVag", "Identificação do vagão", f.detVag.Count(), 990);
}

void CTeWriterImpl::ferroEnv(XmlElement parent, const TFerroEnvCollectionItem& f) {
  // A CNPJ or a name is enough to write the railway. An entry that carries only an internal code,
  // a registration or an address is skipped as unfilled.
  if (trimmed(f.CNPJ).empty() && trimmed(f.xNome).empty()) return;
  XmlElement g = parent.addChild("ferroEnv");
  cnpj(g, "#10", f.CNPJ);
  campo(g, K::tcStr, "#11", "cInt", 1, 10, 0, f.cInt, "Código interno da Ferrovia envolvida");
  // The field is marked as required (occurrence 1), so a blank registration has to be kept away
  // from campo here; otherwise it would be treated as a missing required value instead of being
  // left out.
  if (!trimmed(f.IE).empty()) campo(g, K::tcStr, "#12", "IE", 2, 14, 1, f.IE, "Inscrição Estadual");
  // The registration is checked against the state in the railway's address. The check works on the
  // digits, while the field above received the registration as it was filled in.
  if (o_.ValidarInscricoes && !trimmed(f.IE).empty() &&
      !pd::inscricaoEstadualValida(digitsOf(f.IE), trimmed(f.enderFerro.UF)))
    alerta("#12", "IE", "Inscrição Estadual", "Conteúdo inválido");
  campo(g, K::tcStr, "#13", "xNome", 2, 60, 1, f.xNome, "Razão social ou Nome");

  const TEnderFerro& e = f.enderFerro;
  // City code, city name and state are taken from the normalised result n, the rest of the address
  // from e. Keep the three together: mixing in e.cMun or e.UF could pair a raw value with a
  // normalised one, and the checks below would test something other than what was written.
  Endereco n = normalizarMunicipio(o_, 1058, e.cMun, e.xMun, e.UF);
  XmlElement a = g.addChild("enderFerro");
  campo(a, K::tcStr, "C05", "xLgr", 2, 60, 1, e.xLgr, "Logradouro");
  campo(a, K::tcStr, "C06", "nro", 1, 60, 1, numeroLogradouro(o_, e.nro), "Número do Logradouro");
  campo(a, K::tcStr, "C07", "xCpl", 1, 60, 0, e.xCpl, "Complemento");
  campo(a, K::tcStr, "C08", "xBairro", 2, 60, 1, e.xBairro, "Bairro");
  campo(a, K::tcInt, "C09", "cMun", 7, 7, 1, n.cMun, "Código IBGE do município");
  if (!pd::validarCodigoMunicipio(n.cMun)) alerta("C09", "cMun", "Código IBGE do município", "Conteúdo inválido");
  campo(a, K::tcStr, "C10", "xMun", 2, 60, 1, n.xMun, "Nome do município");
  // CEP goes out before UF although its id C12 is higher than C11. The ids only label the
  // messages; the call order is what fixes the element order.
  campo(a, K::tcInt, "C12", "CEP", 8, 8, 1, e.CEP, "CEP");
  campo(a, K::tcStr, "C11", "UF", 2, 2, 1, n.UF, "Sigla da UF");
  if (!pd::validarUF(trimmed(n.UF))) alerta("C11", "UF", "Sigla da UF", "Conteúdo inválido");
}

// ---- pipeline ----

void CTeWriterImpl::duto(XmlElement modal, const TDuto& d) {
  // The pipeline group has no branch on the layout: the same eight fields are offered in every
  // version. The two dates are the only required ones.
  XmlElement g = modal.addChild("duto");
  campo(g, K::tcDe6, "#02", "vTar", 1, 15, 0, d.vTar, "Valor da Tarifa");
  campo(g, K::tcDat, "#03", "dIni", 10, 10, 1, d.dIni, "Data inicial");
  campo(g, K::tcDat, "#04", "dFim", 10, 10, 1, d.dFim, "Data final");
  campo(g, K::tcStr, "#05", "classDuto", 1, 1, 0, ClassDutoCTeToStr(d.classDuto), "Classificação do Dutoviário");
  campo(g, K::tcStr, "#06", "tpContratacao", 1, 1, 0, TipoContratacaoCTeToStr(d.tpContratacao),
        "Tipo de contratação do serviço de transporte (apenas para gasoduto)");
  campo(g, K::tcStr, "#07", "codPontoEntrada", 2, 20, 0, d.codPontoEntrada, "Código do Ponto de Entrada");
  campo(g, K::tcStr, "#08", "codPontoSaida", 2, 20, 0, d.codPontoSaida, "Código do Ponto de Saída");
  campo(g, K::tcStr, "#09", "nContrato", 2, 20, 0, d.nContrato, "Número do Contrato de Capacidade");
}

// ---- multimodal ----

void CTeWriterImpl::multimodal(XmlElement modal) {
  const TMultimodal& m = cte_.infCTeNorm.multimodal;
  XmlElement g = modal.addChild("multimodal");
  campo(g, K::tcStr, "#02", "COTM", 1, 255, 1, m.COTM,
        "Número do Certificado do Operador de Transporte Multimodal");
  campo(g, K::tcStr, "#03", "indNegociavel", 1, 1, 1, IndNegociavelCTeToStr(m.indNegociavel), "Indicador Negociável");
  // Insurance is written here only outside 2.00, where infCTeNorm calls seg for the whole document
  // instead. The insurer's name decides: with an empty xSeg, a filled CNPJ, policy or endorsement
  // number is not written either.
  if (v2() || m.xSeg.empty()) return;
  // infSeg holds just the insurer's name and CNPJ. The policy and endorsement numbers are its
  // siblings, hence the switch of parent from i back to s.
  XmlElement s = g.addChild("seg");
  XmlElement i = s.addChild("infSeg");
  campo(i, K::tcStr, "#06", "xSeg", 1, 30, 0, m.xSeg, "Nome da Seguradora");
  cnpj(i, "#07", m.CNPJ);
  campo(s, K::tcStr, "#08", "nApol", 1, 20, 0, m.nApol, "Número da Apólice");
  campo(s, K::tcStr, "#09", "nAver", 1, 20, 0, m.nAver, "Número da Averbação");
}

}  // namespace orvane::dfe::cte
