#include "core/text.h"
#include "dfe/nfe/xml/writer_impl.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/crypto.h"

namespace orvane::dfe::nfe {

namespace pd = platform::dfe;

namespace {

bool blank(const std::string& s) { return core::trimControl(s).empty(); }

}  // namespace

void NFeWriterImpl::infIntermed(XmlElement inf) {
  if (!ver(4.00)) return;
  const TinfIntermed& i = nfe_.infIntermed;
  if (blank(i.CNPJ) && blank(i.idCadIntTran)) return;
  XmlElement g = inf.addChild("infIntermed");
  campo(g, K::tcStr, "YB02", "CNPJ", 14, 14, 1, i.CNPJ, "CNPJ do Intermediador da Transação");
  campo(g, K::tcStr, "YB03", "idCadIntTran", 2, 60, 1, i.idCadIntTran,
        "Nome do usuário ou identificação do perfil do vendedor no site do intermediador");
}

void NFeWriterImpl::infAdic(XmlElement inf) {
  const TInfAdic& a = nfe_.InfAdic;
  if (blank(a.infAdFisco) && blank(a.infCpl) && a.obsCont.empty() && a.obsFisco.empty() && a.procRef.empty()) return;
  XmlElement g = inf.addChild("infAdic");
  campo(g, K::tcStr, "Z02", "infAdFisco", 1, 2000, 0, a.infAdFisco, "Informações adicionais de interesse do Fisco");
  campo(g, K::tcStr, "Z03", "infCpl", 1, 5000, 0, a.infCpl, "Informações complementares de interesse do Contribuinte");
  auto obs = [&](const char* tag, const std::string& xCampo, const std::string& xTexto, const char* idCampo,
                 const char* idTexto) {
    XmlElement e = g.addChild(tag);
    e.setAttribute("xCampo", xCampo);
    std::string c = core::trimControl(xCampo);
    if (core::utf8Length(c) > 20) alerta(idCampo, "xCampo", "Identificação do Campo", "Tamanho maior que o máximo permitido");
    else if (c.empty()) alerta(idCampo, "xCampo", "Identificação do Campo", "Nenhum valor informado");
    campo(e, K::tcStr, idTexto, "xTexto", 1, 60, 1, xTexto, "Conteúdo do Campo");
  };
  limite("Z04", "obsCont", "Observações de interesse do Contribuite", a.obsCont.Count(), 10);
  for (const auto& o : a.obsCont) obs("obsCont", o.xCampo, o.xTexto, "ZO5", "Z06");
  limite("Z07", "obsFisco", "Observações de interesse do Fisco", a.obsFisco.Count(), 10);
  for (const auto& o : a.obsFisco) obs("obsFisco", o.xCampo, o.xTexto, "ZO8", "Z09");
  for (const auto& p : a.procRef) {
    XmlElement e = g.addChild("procRef");
    campo(e, K::tcStr, "Z11", "nProc", 1, 60, 1, p.nProc, "Identificador do processo ou ato concessório");
    campo(e, K::tcStr, "Z12", "indProc", 1, 1, 1, indProcToStr(p.indProc), "Indicador da origem do processo");
    if (p.tpAto != TtpAto::taNenhum)
      campo(e, K::tcStr, "Z13", "tpAto", 2, 2, 0, tpAtoToStr(p.tpAto), "Tipo do Ato Concessório");
  }
  limite("Z10", "procRef", "Observações de interesse do Fisco", a.procRef.Count(), 100);
}

void NFeWriterImpl::exporta(XmlElement inf) {
  const TExporta& e = nfe_.exporta;
  if (!ver(3.10)) {
    if (blank(e.UFembarq) && blank(e.xLocEmbarq)) return;
    XmlElement g = inf.addChild("exporta");
    const char* d = "Sigla da UF onde ocorrerá o embarque dos produtos";
    campo(g, K::tcStr, "ZA02", "UFEmbarq", 2, 2, 1, e.UFembarq, d);
    if (!pd::validarUF(core::trimControl(e.UFembarq))) alerta("ZA02", "UFEmbarq", d, "Conteúdo inválido");
    campo(g, K::tcStr, "ZA03", "xLocEmbarq", 1, 60, 1, e.xLocEmbarq, "Local onde ocorrerá o embarque dos produtos");
    return;
  }
  if (blank(e.UFSaidaPais) && blank(e.xLocExporta)) return;
  XmlElement g = inf.addChild("exporta");
  const char* d = "Sigla da UF onde ocorrerá o embarque dos produtos";
  campo(g, K::tcStr, "ZA02", "UFSaidaPais", 2, 2, 1, e.UFSaidaPais, d);
  if (!pd::validarUF(core::trimControl(e.UFSaidaPais))) alerta("ZA02", "UFSaidaPais", d, "Conteúdo inválido");
  campo(g, K::tcStr, "ZA03", "xLocExporta", 1, 60, 1, e.xLocExporta, "Local onde ocorrerá o embarque dos produtos");
  campo(g, K::tcStr, "ZA04", "xLocDespacho", 1, 60, 0, e.xLocDespacho, "Local de Despacho");
}

void NFeWriterImpl::compra(XmlElement inf) {
  const TCompra& c = nfe_.compra;
  if (blank(c.xNEmp) && blank(c.xPed) && blank(c.xCont)) return;
  XmlElement g = inf.addChild("compra");
  campo(g, K::tcStr, "ZB02", "xNEmp", 1, 22, 0, c.xNEmp, "Nota de Empenho");
  campo(g, K::tcStr, "ZB03", "xPed", 1, 60, 0, c.xPed, "Pedido");
  campo(g, K::tcStr, "ZB04", "xCont", 1, 60, 0, c.xCont, "Contrato");
}

void NFeWriterImpl::cana(XmlElement inf) {
  const Tcana& c = nfe_.cana;
  if (blank(c.safra) && blank(c.ref) && c.fordia.empty() && c.deduc.empty()) return;
  XmlElement g = inf.addChild("cana");
  campo(g, K::tcStr, "ZC02", "safra", 4, 9, 0, c.safra, "Identificação da safra");
  campo(g, K::tcStr, "ZC03", "ref", 4, 9, 0, c.ref, "Mês e ano de referência");
  limite("ZC04", "forDia", "Grupo de Fornecimento diário de cana", c.fordia.Count(), 31);
  for (const auto& f : c.fordia) {
    XmlElement e = g.addChild("forDia");
    e.setAttribute("dia", std::to_string(f.dia));
    campo(e, K::tcDe10, "ZC06", "qtde", 11, 21, 1, f.qtde, "Quantidade");
  }
  campo(g, K::tcDe10, "ZC07", "qTotMes", 1, 21, 1, c.qTotMes, "Quantidade Total do Mês");
  campo(g, K::tcDe10, "ZC08", "qTotAnt", 1, 21, 1, c.qTotAnt, "Quantidade Total Anterior");
  campo(g, K::tcDe10, "ZC09", "qTotGer", 1, 21, 1, c.qTotGer, "Quantidade Total Geral");
  limite("ZC10", "deduc", "Grupo de Deduções – Taxas e Contribuições", c.deduc.Count(), 10);
  for (const auto& d : c.deduc) {
    XmlElement e = g.addChild("deduc");
    campo(e, K::tcStr, "ZC11", "xDed", 1, 60, 1, d.xDed, "Descrição da Dedução");
    campo(e, K::tcDe2, "ZC12", "vDed", 1, 15, 1, d.vDed, "Valor da Dedução");
  }
  campo(g, K::tcDe2, "ZC13", "vFor", 1, 15, 1, c.vFor, "Valor dos Fornecimentos");
  campo(g, K::tcDe2, "ZC14", "vTotDed", 1, 15, 1, c.vTotDed, "Valor Total da Dedução");
  campo(g, K::tcDe2, "ZC15", "vLiqFor", 1, 15, 1, c.vLiqFor, "Valor Líquido dos Fornecimentos");
}

void NFeWriterImpl::infRespTec(XmlElement inf) {
  const TinfRespTec& r = nfe_.infRespTec;
  if (r.CNPJ.empty()) return;
  XmlElement g = inf.addChild("infRespTec");
  cnpj(g, "#82", r.CNPJ, true, 1058);
  campo(g, K::tcStr, "#083", "xContato", 2, 60, 1, r.xContato, "Nome da pessoa a ser contatada");
  campo(g, K::tcStr, "#084", "email", 6, 60, 1, r.email, "Endereço de E-mail");
  campo(g, K::tcStr, "#085", "fone", 7, 12, 1, r.fone, "Telefone");
  if (w_.IdCSRT != 0 && !w_.CSRT.empty()) {
    campo(g, K::tcInt, "#086", "idCSRT", 2, 2, 1, w_.IdCSRT, "Identificador do código de segurança do responsável técnico");
    // SHA-1 of the code followed by the access key, in Base64 (28 characters).
    std::string hash = pd::base64Encode(pd::sha1(core::utf8ToCp1252(w_.CSRT) + chave_));
    campo(g, K::tcStr, "#087", "hashCSRT", 28, 28, 1, hash,
          "Hash do token do código de segurança do responsável técnico", false);
  }
}

void NFeWriterImpl::protNFe(XmlElement root) {
  const TProcNFe& p = nfe_.procNFe;
  XmlElement g = root.addChild("protNFe");
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d.%02d", static_cast<int>(versao_ + 1e-9),
                static_cast<int>((versao_ + 1e-9) * 100) % 100);
  g.setAttribute("versao", buf);
  XmlElement i = g.addChild("infProt");
  i.addChild("tpAmb", tpAmbToStr(p.tpAmb));
  i.addChild("verAplic", p.verAplic);
  i.addChild("chNFe", p.chNFe);
  std::string when = !ver(3.10)          ? pd::formatDateTimeT(p.dhRecbto)
                     : p.dhRecbtoOffset ? pd::formatDateTimeT(p.dhRecbto) + pd::formatUtcOffset(*p.dhRecbtoOffset)
                                        : pd::formatDateTimeWithZone(p.dhRecbto, CUFtoUF(nfe_.Ide.cUF), w_.TimeZone);
  i.addChild("dhRecbto", when);
  i.addChild("nProt", p.nProt);
  i.addChild("digVal", p.digVal);
  i.addChild("cStat", std::to_string(p.cStat));
  i.addChild("xMotivo", p.xMotivo);
}

}  // namespace orvane::dfe::nfe
