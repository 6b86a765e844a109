#include "core/text.h"
#include "dfe/cte/xml/writer_impl.h"
#include "platform/dfe/checks.h"

namespace orvane::dfe::cte {

namespace pd = platform::dfe;

// ---- complement and annulment ----

void CTeWriterImpl::infCteComp(XmlElement inf) {
  if (cte_.ide.tpCTe != TpcteTipoCTe::tcComplemento) return;
  if (!v4()) {
    std::string_view tag = v2() ? "chave" : "chCTe";
    XmlElement g = inf.addChild("infCteComp");
    chave(g, "#411", tag, cte_.infCteComp.chave, 1, "Chave do DFe", "Chave de acesso das NF-e referenciadas");
    return;
  }
  for (const auto& c : cte_.infCteComp10) {
    XmlElement g = inf.addChild("infCteComp");
    chave(g, "#383", "chCTe", c.chCTe, 1, "Chave do DFe", "Chave de acesso das NF-e referenciadas");
  }
  limite("#382", "infCteComp", "", cte_.infCteComp10.Count(), 10);
  // The groups the layout wants at least once are named when missing, not left for the
  // schema check to refuse in words of its own.
  if (cte_.infCteComp10.Count() == 0)
    alerta("#382", "infCteComp", "Detalhamento do CT-e complementado", "Nenhum valor informado");
}

void CTeWriterImpl::infCteAnu(XmlElement inf) {
  if (v4() || cte_.ide.tpCTe != TpcteTipoCTe::tcAnulacao) return;
  XmlElement g = inf.addChild("infCteAnu");
  chave(g, "#413", "chCte", cte_.infCteAnu.chCTe, 1, "Chave do DFe", "Chave de acesso das NF-e referenciadas");
  campo(g, K::tcDat, "#414", "dEmi", 10, 10, 1, cte_.infCteAnu.dEmi, "Data de emissão");
}

// ---- simplified CT-e ----

void CTeWriterImpl::det(XmlElement inf) {
  const char* dMun = "Código do Município onde o CT-e está sendo emitido";
  int n = 0;
  for (const auto& d : cte_.det) {
    XmlElement g = inf.addChild("det");
    g.setAttribute("nItem", std::to_string(++n));
    campo(g, K::tcInt, "#027", "cMunIni", 7, 7, 1, d.cMunIni, dMun);
    if (!pd::validarCodigoMunicipio(d.cMunIni)) alerta("#027", "cMunIni", dMun, "Conteúdo inválido");
    campo(g, K::tcStr, "#028", "xMunIni", 2, 60, 1, d.xMunIni, "Nome do município");
    campo(g, K::tcInt, "#030", "cMunFim", 7, 7, 1, d.cMunFim, dMun);
    if (!pd::validarCodigoMunicipio(d.cMunFim)) alerta("#030", "cMunFim", dMun, "Conteúdo inválido");
    campo(g, K::tcStr, "#031", "xMunFim", 2, 60, 1, d.xMunFim, "Nome do município");
    campo(g, K::tcDe2, "#209", "vPrest", 1, 15, 1, d.vPrest, "Valor total da prestação do serviço");
    campo(g, K::tcDe2, "#210", "vRec", 1, 15, 1, d.vRec, "Valor a Receber");
    for (const auto& c : d.Comp) {
      if (trimmed(c.xNome).empty() || zero(c.vComp)) continue;
      XmlElement e = g.addChild("Comp");
      campo(e, K::tcStr, "#212", "xNome", 1, 15, 1, c.xNome, "Nome do Componente");
      campo(e, K::tcDe2, "#213", "vComp", 1, 15, 1, c.vComp, "Valor do Componente");
    }
    limite("#211", "Comp", "", d.Comp.Count(), 990);
    infNFe(g, d.infNFe);
    for (const auto& a : d.infdocAnt) {
      XmlElement e = g.addChild("infDocAnt");
      chave(e, "#298", "chCTe", a.chCTe, 1, "Chave de acesso das NF-e referenciadas",
            "Chave de acesso das NF-e referenciadas");
      campo(e, K::tcStr, "#349", "tpPrest", 1, 1, 1, TipoPrestCTeToStr(a.tpPrest), "Tipo de Prestação");
      for (const auto& p : a.infNFeTranspParcial) {
        XmlElement x = e.addChild("infNFeTranspParcial");
        chave(x, "#298", "chNFe", p.chNFe, 1, "Chave de acesso das NF-e referenciadas",
              "Chave de acesso das NF-e referenciadas");
      }
      limite("#351", "infNFeTranspParcial", "Documentos de transporte anterior", a.infNFeTranspParcial.Count(), 999);
    }
    limite("#345", "infDocAnt", "Documentos de transporte anterior", d.infdocAnt.Count(), 990);
    if (d.infNFe.Count() == 0 && d.infdocAnt.Count() == 0)
      alerta("#148", "det", "Documentos do item " + std::to_string(n) + " (NF-e ou documentos anteriores)",
             "Nenhum valor informado");
  }
  limite("#148", "det", "", cte_.det.Count(), 999);
  if (cte_.det.Count() == 0)
    alerta("#148", "det", "Detalhamento das entregas do CT-e Simplificado", "Nenhum valor informado");
}

// ---- GTV-e ----

void CTeWriterImpl::detGTV(XmlElement inf) {
  const TdetGTV& d = cte_.detGTV;
  XmlElement g = inf.addChild("detGTV");
  for (const auto& e : d.infEspecie) {
    XmlElement x = g.addChild("infEspecie");
    campo(x, K::tcStr, "#139", "tpEspecie", 1, 1, 1, EspecieCTeToStr(e.tpEspecie), "Tipo de Espécie");
    campo(x, K::tcDe2, "#140", "vEspecie", 1, 15, 1, e.vEspecie, "Valor em Espécie");
    campo(x, K::tcStr, "#141", "tpNumerario", 1, 1, 1, TipoNumerarioCTeToStr(e.tpNumerario), "Tipo de Numerário");
    campo(x, K::tcStr, "#142", "xMoedaEstr", 2, 60, 0, e.xMoedaEstr, "Nome da Moeda Estrangeira");
  }
  limite("#138", "infEspecie", "", d.infEspecie.Count(), 999);
  if (d.infEspecie.Count() == 0) alerta("#138", "infEspecie", "Informações das Espécies", "Nenhum valor informado");
  campo(g, K::tcDe4, "#143", "qCarga", 1, 15, 1, d.qCarga, "Quantidade de Carga");
  for (const auto& v : d.infVeiculo) {
    XmlElement x = g.addChild("infVeiculo");
    campo(x, K::tcStr, "#145", "placa", 1, 7, 1, v.placa, "Placa do Veículo");
    campo(x, K::tcStr, "#146", "UF", 2, 2, 0, v.UF, "Sigla da UF");
    campo(x, K::tcStr, "#147", "RNTRC", 8, 8, 0, v.RNTRC, "Registro Nacional de Transportadores Rodoviários de Carga");
  }
  limite("#148", "infVeiculo", "", d.infVeiculo.Count(), 999);
  if (d.infVeiculo.Count() == 0) alerta("#148", "infVeiculo", "Informações do Veículo", "Nenhum valor informado");
}

// ---- CT-e OS ----

void CTeWriterImpl::infServico(XmlElement norm) {
  const TInfServico& s = cte_.infCTeNorm.infServico;
  XmlElement g = norm.addChild("infServico");
  campo(g, K::tcStr, "#133", "xDescServ", 1, 30, 1, s.xDescServ, "Descrição do Serviço");
  if (positive(s.qCarga)) {
    XmlElement q = g.addChild("infQ");
    campo(q, K::tcDe4, "#135", "qCarga", 1, 15, 1, s.qCarga, "Quantidade de Carga");
  }
}

void CTeWriterImpl::infDocRef(XmlElement norm) {
  const auto& l = cte_.infCTeNorm.infDocRef;
  for (const auto& d : l) {
    XmlElement g = norm.addChild("infDocRef");
    if (!d.chBPe.empty()) {
      std::string k = pd::lettersAndDigits(d.chBPe);
      campo(g, K::tcStr, "#137", "chBPe", 44, 44, 1, k, "Chave do BP-e");
      if (!k.empty() && !pd::validarChaveAcesso(k)) alerta("#137", "chBPe", "Chave do BP-e", "Conteúdo inválido");
      continue;
    }
    campo(g, K::tcStr, "#137", "nDoc", 1, 20, 1, digitsOf(d.nDoc), "Número da Nota Fiscal");
    campo(g, K::tcStr, "#138", "serie", 1, 3, 0, d.serie, "Série do Documento Fiscal");
    campo(g, K::tcStr, "#139", "subserie", 1, 3, 0, d.subserie, "Série do Documento Fiscal");
    campo(g, K::tcDat, "#140", "dEmi", 10, 10, 1, d.dEmi, "Data de emissão");
    campo(g, K::tcDe2, "#141", "vDoc", 1, 15, 0, d.vDoc, "Valor Total do DF-e");
  }
  limite("#136", "infDocRef", "Documentos referenciados", l.Count(), 990);
}

void CTeWriterImpl::refCTeCanc(XmlElement norm) {
  std::string k = pd::lettersAndDigits(cte_.infCTeNorm.refCTeCanc);
  campo(norm, K::tcStr, "#133", "refCTeCanc", 44, 44, 0, k, "Chave do DFe");
  if (!k.empty() && !pd::validarChaveAcesso(k))
    alerta("#", "refCTeCanc", "Chave de acesso das NF-e referenciadas", "Conteúdo inválido");
}

}  // namespace orvane::dfe::cte
