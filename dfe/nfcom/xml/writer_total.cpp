// The groups after the items: linked payments, totals with the IBS/CBS totals, loyalty
// points, billing or centralised billing, authorised parties, additional information
// and the technical contact with its security-code hash.
#include "core/text.h"
#include "dfe/nfcom/xml/writer_impl.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/crypto.h"

namespace orvane::dfe::nfcom {

namespace pd = platform::dfe;

// Writes the closing groups of infNFCom, from linked payments to the technical contact. The
// amounts are copied from the document as they stand: nothing here adds up items or compares
// totals, so the caller must have filled them before the run. Most groups decide for themselves
// whether they appear, by testing a key field such as a CNPJ, a due date or a balance. Two of them
// depend on earlier steps of run(): the IBS/CBS totals on a flag set during the run, and the
// contact's hash on the finished access key.
void NFComWriterImpl::pgtoVinc(XmlElement inf) {
  const TpgtoCollection& l = nf_.pgtoVinc.pgto;
  if (l.empty()) return;
  XmlElement g = inf.addChild("pgtoVinc");
  for (const auto& p : l) {
    XmlElement e = g.addChild("pgto");
    e.setAttribute("nPag", std::to_string(p.nPag));
    e.setAttribute("idTransacao", p.idTransacao);
    campo(e, K::tcStr, "#44", "tpMeioPgto", 2, 2, 1, p.tpMeioPgto, "Meio de pagamento utilizado");
    campo(e, K::tcStr, "#44", "CNPJReceb", 14, 14, 1, p.CNPJReceb, "CNPJ do recebedor do pagamento");
    campo(e, K::tcStr, "#44", "CNPJBasePSP", 8, 8, 1, p.CNPJBasePSP, "CNPJ base da instituição financeira");
  }
  // The count is tested after the loop, so entries beyond 99 have already been written when the
  // limit is checked.
  limite("#42", "pgto", l.Count(), 99);
}

void NFComWriterImpl::total(XmlElement inf) {
  const TTotal& t = nf_.Total;
  XmlElement g = inf.addChild("total");
  // Writes an amount with two decimals and passes it as a single required occurrence, with at most
  // 15 characters unless the call gives another limit.
  auto v = [&](XmlElement p, const char* id, const char* tag, double val, const char* desc, int max = 15) {
    campo(p, K::tcDe2, id, tag, 1, max, 1, val, desc);
  };
  v(g, "#254", "vProd", t.vProd, "Valor total do item");
  XmlElement icms = g.addChild("ICMSTot");
  v(icms, "#256", "vBC", t.vBC, "Valor da Base de Calculo");
  v(icms, "#257", "vICMS", t.vICMS, "Valor do ICMS");
  v(icms, "#258", "vICMSDeson", t.vICMSDeson, "Valor do ICMS de desoneração");
  v(icms, "#259", "vFCP", t.vFCP, "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)");
  // The sequence of calls fixes the sequence of elements: COFINS comes before PIS, and the
  // withheld taxes stand between FUST and the discount. Sorting these lines by id or by name would
  // change the layout.
  v(g, "#268", "vCOFINS", t.vCOFINS, "Valor do COFINS");
  v(g, "#270", "vPIS", t.vPIS, "Valor do PIS");
  v(g, "#269", "vFUNTTEL", t.vFUNTTEL, "Valor do FUNTTEL");
  v(g, "#271", "vFUST", t.vFUST, "Valor do FUST");
  XmlElement ret = g.addChild("vRetTribTot");
  v(ret, "#264", "vRetPIS", t.vRetPIS, "Valor do PIS retido");
  // XML names are case-sensitive, so the tag keeps its own spelling, which differs from that of
  // the field vRetCOFINS.
  v(ret, "#265", "vRetCofins", t.vRetCOFINS, "Valor do COFNS retido");
  v(ret, "#266", "vRetCSLL", t.vRetCSLL, "Valor da CSLL retida");
  v(ret, "#267", "vIRRF", t.vIRRF, "Valor do IRRF retido");
  v(g, "#271", "vDesc", t.vDesc, "Valor do Desconto");
  v(g, "#271", "vOutro", t.vOutro, "Outras despesas acessórias ");
  v(g, "#271", "vNF", t.vNF, "Valor Total do Documento");
  // run() clears the flag at its start, so it tells whether this document has had an IBS/CBS group
  // written so far. Filled IBSCBSTot values alone do not bring the totals out.
  if (w_.gerouIBSCBS_) {
    const TIBSCBSTot& b = t.IBSCBSTot;
    XmlElement e = g.addChild("IBSCBSTot");
    v(e, "#1", "vBCIBSCBS", b.vBCIBSCBS, "Total da Base de cálculo do IBS/CBS");
    // State and municipal shares are nested inside gIBS, and vIBS follows them at the level of
    // gIBS. It is taken from the data, not summed from the two shares.
    XmlElement ibs = e.addChild("gIBS");
    XmlElement uf = ibs.addChild("gIBSUF");
    v(uf, "#4", "vDif", b.gIBS.gIBSUFTot.vDif, "Valor do Diferimento");
    v(uf, "#5", "vDevTrib", b.gIBS.gIBSUFTot.vDevTrib, "Valor do tributo devolvido");
    v(uf, "#7", "vIBSUF", b.gIBS.gIBSUFTot.vIBSUF, "Valor do IBS de competência da UF");
    XmlElement mun = ibs.addChild("gIBSMun");
    v(mun, "#9", "vDif", b.gIBS.gIBSMunTot.vDif, "Valor do Diferimento");
    v(mun, "#10", "vDevTrib", b.gIBS.gIBSMunTot.vDevTrib, "Valor do tributo devolvido");
    v(mun, "#12", "vIBSMun", b.gIBS.gIBSMunTot.vIBSMun, "Valor do IBS de competência do Município");
    v(ibs, "#15", "vIBS", b.gIBS.vIBS, "Valor da IBS");
    XmlElement cbs = e.addChild("gCBS");
    v(cbs, "#17", "vDif", b.gCBS.vDif, "Valor do Diferimento");
    v(cbs, "#18", "vDevTrib", b.gCBS.vDevTrib, "Valor do tributo devolvido");
    v(cbs, "#21", "vCBS", b.gCBS.vCBS, "Valor da CBS");
    // One positive reversal is enough to write both amounts: with IBS at 10.00 and CBS at 0, the
    // CBS field is still passed on.
    if (b.gEstornoCred.vIBSEstCred > 0 || b.gEstornoCred.vCBSEstCred > 0) {
      XmlElement ec = e.addChild("gEstornoCred");
      v(ec, "#1", "vIBSEstCred", b.gEstornoCred.vIBSEstCred, "Valor do IBS a ser estornado", 7);
      v(ec, "#1", "vCBSEstCred", b.gEstornoCred.vCBSEstCred, "Valor do CBS a ser estornado");
    }
  }
  // It stands outside the flag's block and, unlike the amounts above, is passed as optional.
  campo(g, K::tcDe2, "#250", "vTotDFe", 1, 15, 0, t.vTotDFe, "Valor total do documento fiscal");
}

void NFComWriterImpl::gFidelidade(XmlElement inf) {
  const TgFidelidade& f = nf_.gFidelidade;
  // The balance is a text, so "0" still opens the group while an empty one drops it, together with
  // any redeemed points.
  if (f.qtdSaldoPts.empty()) return;
  XmlElement g = inf.addChild("gFidelidade");
  campo(g, K::tcStr, "#274", "qtdSaldoPts", 1, 20, 1, f.qtdSaldoPts, "Saldo de pontos do cliente na data de referência");
  campo(g, K::tcDat, "#275", "dRefSaldoPts", 10, 10, 1, f.dRefSaldoPts, "Data de aferição do saldo de pontos");
  campo(g, K::tcStr, "#274", "qtdPtsResg", 1, 20, 1, f.qtdPtsResg, "Qtd de pontos resgatados na data de referência");
  campo(g, K::tcDat, "#275", "dRefResgPts", 10, 10, 1, f.dRefResgPts, "Data de resgate dos pontos");
}

void NFComWriterImpl::gFat(XmlElement inf) {
  const TgFat& f = nf_.gFat;
  // Ordinary and centralised billing exclude each other. This group needs a due date and an empty
  // centralising CNPJ; gFatCentral tests the opposite. If both are filled, each gives way and
  // neither is written.
  if (f.dVencFat.toDays() <= 0 || !nf_.gFatCentral.CNPJ.empty()) return;
  XmlElement g = inf.addChild("gFat");
  campo(g, K::tcStr, "#274", "CompetFat", 6, 6, 1, competencia(f.CompetFat),
        "Ano e mês referência do faturamento (AAAAMM)");
  campo(g, K::tcDat, "#275", "dVencFat", 10, 10, 1, f.dVencFat, "Data de vencimento");
  // Either date brings out both fields, so a period with one end missing is not passed over in
  // silence.
  if (f.dPerUsoIni.toDays() > 0 || f.dPerUsoFim.toDays() > 0) {
    campo(g, K::tcDat, "#276", "dPerUsoIni", 10, 10, 1, f.dPerUsoIni, "Período de uso inicial");
    campo(g, K::tcDat, "#277", "dPerUsoFim", 10, 10, 1, f.dPerUsoFim, "Período de uso final");
  }
  campo(g, K::tcStr, "#279", "codBarras", 1, 48, 1, f.codBarras, "Linha digitável do código de barras");
  campo(g, K::tcStr, "#280", "codDebAuto", 1, 20, 0, f.codDebAuto, "Código de autorização débito em conta");
  // Bank and branch are handled as a pair as well: filling one sends both through as required
  // fields.
  if (!f.codBanco.empty() || !f.codAgencia.empty()) {
    campo(g, K::tcStr, "#281", "codBanco", 3, 5, 1, f.codBanco, "Número do banco para débito em conta");
    campo(g, K::tcStr, "#282", "codAgencia", 1, 10, 1, f.codAgencia, "Número da agência bancária para débito em conta");
  }
  // The street decides whether there is a mailing address. The blank last slots go with pais set
  // to false.
  if (!f.enderCorresp.xLgr.empty()) {
    static const char* const ids[] = {"#284", "#285", "#286", "#287", "#288", "#289",
                                      "#290", "#291", "#292", "#293", "",     ""};
    endereco(g.addChild("enderCorresp"), f.enderCorresp, ids, false, 2);
  }
  // The gPIX element is created within the call itself, so this test is what prevents an empty
  // gPIX when there is no address for the QR-Code.
  if (!f.gPIX.urlQRCodePIX.empty())
    campo(g.addChild("gPIX"), K::tcStr, "#295", "urlQRCodePIX", 2, 2000, 1, f.gPIX.urlQRCodePIX,
          "URL do QRCode do PIX que será apresentado na fatura");
}

void NFComWriterImpl::gFatCentral(XmlElement inf) {
  const TgFatCentral& c = nf_.gFatCentral;
  // Any due date in gFat, not just a later one, suppresses the centralised group.
  if (nf_.gFat.dVencFat.toDays() != 0 || c.CNPJ.empty()) return;
  XmlElement g = inf.addChild("gFatCentral");
  campo(g, K::tcStr, "#274", "CNPJ", 14, 14, 1, c.CNPJ, "CNPJ(MF)");
  campo(g, K::tcInt, "#291", "cUF", 2, 2, 1, c.cUF, "Código IBGE da UF");
}

void NFComWriterImpl::autXML(XmlElement inf) {
  // Each authorised party gets an autXML element of its own, and cnpjCpf picks the CPF or CNPJ tag
  // by length. The limit of 10 is tested once they are all written.
  for (const auto& a : nf_.autXML) cnpjCpf(inf.addChild("autXML"), "#305", "#306", a.CNPJCPF);
  limite("#304", "autXML", nf_.autXML.Count(), 10);
}

void NFComWriterImpl::infAdic(XmlElement inf) {
  const TInfAdic& a = nf_.infAdic;
  // Texts made only of blanks do not open the group. Inside it both fields are optional, so one
  // can be filled without the other.
  if (trimmed(a.infAdFisco).empty() && trimmed(a.infCpl).empty()) return;
  XmlElement g = inf.addChild("infAdic");
  campo(g, K::tcStr, "#308", "infAdFisco", 1, 2000, 0, a.infAdFisco, "Informações adicionais de interesse do Fisco");
  campo(g, K::tcStr, "#309", "infCpl", 1, 5000, 0, a.infCpl, "Informações complementares de interesse do Contribuinte");
}

void NFComWriterImpl::gRespTec(XmlElement inf) {
  const TinfRespTec& r = nf_.infRespTec;
  // The CNPJ decides the whole group; contact name, e-mail and telephone are dropped without it.
  if (r.CNPJ.empty()) return;
  XmlElement g = inf.addChild("gRespTec");
  w_.cnpj(g, "#311", r.CNPJ, true, 1058);
  campo(g, K::tcStr, "#312", "xContato", 2, 60, 1, r.xContato, "Nome da pessoa a ser contatada");
  campo(g, K::tcStr, "#313", "email", 6, 60, 1, r.email, "Endereço de E-mail");
  campo(g, K::tcStr, "#314", "fone", 7, 12, 1, r.fone, "Telefone");
  // Both the id and the code are needed. UsarRespTec leaves the code empty for id 0 or after a
  // failed lookup, and the contact is then written without a hash.
  if (w_.IdCSRT != 0 && !w_.CSRT.empty()) {
    campo(g, K::tcInt, "#315", "idCSRT", 3, 3, 1, w_.IdCSRT,
          "Identificador do código de segurança do responsável técnico");
    // SHA-1 of the code followed by the access key, in Base64 (28 characters).
    std::string hash = pd::base64Encode(pd::sha1(core::utf8ToCp1252(w_.CSRT) + w_.chave_));
    // The hash works on bytes, so the code is converted to Windows-1252 first: an accented letter
    // is one byte there and two in UTF-8, which would give another result. The 20 bytes of a SHA-1
    // make 28 Base64 characters, hence the fixed length. As the key is part of the input, the hash
    // holds for this key alone and must be computed again whenever the key changes.
    campo(g, K::tcStr, "#316", "hashCSRT", 28, 28, 1, hash,
          "Hash do token do código de segurança do responsável técnico", false);
  }
}

}  // namespace orvane::dfe::nfcom
