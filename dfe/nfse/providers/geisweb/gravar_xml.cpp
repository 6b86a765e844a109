/*
 * Writes one service note as a GeisWeb "Rps" document. GerarXml resets the writer's state, creates
 * the root and appends the groups in a fixed order, calling the helpers for the service, the taker
 * and the reduced tax group. The helpers create elements in the same document and hand them back
 * for the caller to append, so they need the reset done first. The configured version decides
 * whether the additional fields of 1.01 are written. Field problems go through campo, since
 * GerarXml itself returns true on both of its exits.
 */
#include "dfe/nfse/providers/geisweb/gravar_xml.h"

#include <cstdio>

#include "core/text.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

namespace {
// Keeps only the ASCII digits: "14.01" becomes "1401", and a text without digits becomes empty.
std::string gwwDigitos(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c >= '0' && c <= '9') r += c;
  return r;
}
// Formats day, month and year, as in 05/03/2024. Day number 0 stands for a date not set and gives
// an empty text instead of a made-up date.
std::string gwwData(const core::DateTime& t) {
  if (t.dayNumber() == 0) return {};
  const core::CivilDateTime c = t.civil();
  char b[16];
  std::snprintf(b, sizeof b, "%02d/%02d/%04d", c.day, c.month, c.year);
  return b;
}
}  // namespace

// Valores is filled before it is appended, and the other service fields follow it as its siblings.
ZERUdOveRuzize::XmlElement TNFSeW_GeisWeb::GerarServico() {
  const TDadosServico& s = NFSe.Servico;
  XmlElement x = CriarElemento("Servico");
  XmlElement v = CriarElemento("Valores");
  campo(v, K::tcDe2, "#3", "ValorServicos", 1, 13, 1, s.Valores.ValorServicos);
  campo(v, K::tcDe2, "#4", "BaseCalculo", 1, 13, 1, s.Valores.BaseCalculo);
  campo(v, K::tcDe2, "#5", "Aliquota", 1, 13, 1, s.Valores.Aliquota);
  x.append(v);
  // The field holds at most four characters, so the item goes without its punctuation: "14.01" is
  // written as "1401" and "7.02" as "702".
  campo(x, K::tcStr, "#6", "CodigoServico", 1, 4, 1, gwwDigitos(s.ItemListaServico));
  campo(x, K::tcStr, "#7", "TipoLancamento", 1, 1, 1, TipoLancamentoToStr(s.TipoLancamento));
  campo(x, K::tcStr, "#8", "Discriminacao", 1, 1500, 1, TrocarQuebraLinha(s.Discriminacao));
  campo(x, K::tcStr, "#9", "MunicipioPrestacaoServico", 1, 100, 1, s.MunicipioPrestacaoServico);
  return x;
}

// Writes the taker: identification, name, then address. The flag v101 adds the foreign
// identification and the two foreign address fields in the middle of their groups, not at the end,
// so the 1.00 sequence is the same list with those fields left out.
ZERUdOveRuzize::XmlElement TNFSeW_GeisWeb::GerarTomadorServico(bool v101) {
  const TDadosTomador& t = NFSe.Tomador;
  XmlElement x = CriarElemento("TomadorServico");
  XmlElement id = CriarElemento("IdentificacaoTomador");
  campo(id, K::tcStr, "#13", "CnpjCpf", 1, 14, 1, t.IdentificacaoTomador.CpfCnpj);
  if (v101) {
    campo(id, K::tcStr, "#14", "NIF", 1, 40, 0, t.IdentificacaoTomador.Nif);
    // A reason for having no NIF is written only when one was given; the "not informed" value
    // produces no element.
    if (t.IdentificacaoTomador.cNaoNIF != TNaoNIF::tnnNaoInformado)
      campo(id, K::tcStr, "#15", "NaoNIF", 1, 1, 0, NaoNIFToStr(t.IdentificacaoTomador.cNaoNIF));
  }
  x.append(id);
  campo(x, K::tcStr, "#16", "RazaoSocial", 1, 100, 1, t.RazaoSocial);
  XmlElement e = CriarElemento("Endereco");
  campo(e, K::tcStr, "#17", "Rua", 1, 60, 1, t.Endereco.Endereco);
  campo(e, K::tcStr, "#18", "Numero", 1, 10, 1, t.Endereco.Numero);
  campo(e, K::tcStr, "#19", "Bairro", 1, 50, 1, t.Endereco.Bairro);
  campo(e, K::tcStr, "#20", "Cidade", 1, 40, 1, t.Endereco.CodigoMunicipio);
  campo(e, K::tcStr, "#21", "Estado", 1, 2, 1, t.Endereco.UF);
  campo(e, K::tcStr, "#22", "Cep", 1, 11, 1, t.Endereco.CEP);
  if (v101) {
    campo(e, K::tcStr, "#23", "Pais", 1, 11, 0, t.Endereco.xPais);
    campo(e, K::tcStr, "#24", "ProvReg", 1, 11, 0, ".");
  }
  // Telephone and e-mail are children of Endereco here, while the reader looks for the provider's
  // own in a separate Contato group.
  campo(e, K::tcStr, "#25", "Telefone", 1, 11, 0, t.Contato.Telefone);
  campo(e, K::tcStr, "#26", "Email", 1, 100, 0, t.Contato.Email);
  x.append(e);
  return x;
}

// Nests valores, trib and gIBSCBS around a few fields. The classification codes come from the
// note's declared IBSCBS data, but the two amounts come from the totals under infNFSe, so those
// totals have to be filled before the XML is generated.
ZERUdOveRuzize::XmlElement TNFSeW_GeisWeb::GerarIBSCBSGeis() {
  const TgIBSCBS& g = NFSe.IBSCBS.valores.trib.gIBSCBS;
  XmlElement x = CriarElemento(TagIBSCBS);
  XmlElement v = CriarElemento("valores");
  XmlElement t = CriarElemento("trib");
  XmlElement gi = CriarElemento("gIBSCBS");
  campo(gi, K::tcStr, "#40", "cClassTrib", 6, 6, 1, g.cClassTrib);
  campo(gi, K::tcDe2, "#41", "Ibs", 1, 15, 1, NFSe.infNFSe.IBSCBS.totCIBS.gIBS.vIBSTot);
  campo(gi, K::tcDe2, "#42", "Cbs", 1, 15, 1, NFSe.infNFSe.IBSCBS.totCIBS.gCBS.vCBS);
  XmlElement reg = CriarElemento("gTribRegular");
  campo(reg, K::tcStr, "#43", "cClassTribReg", 6, 6, 1, g.gTribRegular.cClassTribReg);
  gi.append(reg);
  t.append(gi);
  v.append(t);
  x.append(v);
  return x;
}

// Configuracao runs first and the group flags are cleared after it, so a value it may have given
// them does not survive. Alerts and document are emptied as well, which lets the same writer be
// run again without keeping the previous result.
bool TNFSeW_GeisWeb::GerarXml() {
  Configuracao();
  GerarDest = GerarImovel = GerargReeRepRes = GerargDif = false;
  clearAlerts();
  document_.clear();
  const bool v101 = VersaoNFSe == TVersaoNFSe::ve101;
  XmlElement r = document_.createRoot("Rps", provider_.ConfigMsgDados().XmlRps.xmlns);
  // The identifier joins the digits of the number with the series as stored: number "12" and
  // series "A" give "12A".
  NFSe.InfID.ID = gwwDigitos(NFSe.IdentificacaoRps.Numero) + NFSe.IdentificacaoRps.Serie;
  XmlElement id = CriarElemento("IdentificacaoRps");
  // The number goes as typed: one with letters is reported invalid, not sent as its digits.
  campo(id, K::tcInt, "#1", "NumeroRps", 1, 8, 1, NFSe.IdentificacaoRps.Numero);
  r.append(id);
  campo(r, K::tcStr, "#2", "DataEmissao", 1, 10, 1, gwwData(NFSe.DataEmissao));
  r.append(GerarServico());
  XmlElement p = CriarElemento("PrestadorServico");
  XmlElement ip = CriarElemento("IdentificacaoPrestador");
  const TIdentificacao& pi = NFSe.Prestador.IdentificacaoPrestador;
  campo(ip, K::tcStr, "#10", "CnpjCpf", 1, 14, 1, pi.CpfCnpj);
  campo(ip, K::tcStr, "#11", "InscricaoMunicipal", 1, 16, 1, pi.InscricaoMunicipal);
  // The code comes from the provider's table of regimes; a regime that is not in that table gives
  // an empty text here.
  campo(ip, K::tcStr, "#12", "Regime", 1, 1, 1, provider_.RegimeEspecialTributacaoToStr(NFSe.RegimeEspecialTributacao));
  p.append(ip);
  r.append(p);
  r.append(GerarTomadorServico(v101));
  XmlElement o = CriarElemento("OrgaoGerador");
  // The issuing body is taken from the service provider's address. The reader stores this group in
  // NFSe.OrgaoGerador instead, so a note read back holds it in another place.
  campo(o, K::tcStr, "#27", "CodigoMunicipio", 1, 10, 1, NFSe.Prestador.Endereco.CodigoMunicipio);
  campo(o, K::tcStr, "#28", "Uf", 1, 2, 1, NFSe.Prestador.Endereco.UF);
  r.append(o);
  const TValores& v = NFSe.Servico.Valores;
  XmlElement im = CriarElemento("OutrosImpostos");
  campo(im, K::tcDe2, "#29", "Pis", 1, 13, 1, v.ValorPis);
  campo(im, K::tcDe2, "#30", "Cofins", 1, 13, 1, v.ValorCofins);
  campo(im, K::tcDe2, "#31", "Csll", 1, 13, 1, v.ValorCsll);
  campo(im, K::tcDe2, "#32", "Irrf", 1, 13, 1, v.ValorIr);
  campo(im, K::tcDe2, "#33", "Inss", 1, 13, 1, v.ValorInss);
  r.append(im);
  // The 1.00 document ends here; everything below belongs to 1.01 alone.
  if (!v101) return true;
  campo(r, K::tcStr, "#34", "NCM", 1, 10, 1, NFSe.Servico.CodigoNCM);
  campo(r, K::tcStr, "#35", "NBS", 1, 10, 1, NFSe.Servico.CodigoNBS);
  campo(r, K::tcStr, "#36", "CodigoNacional", 6, 6, 1, NFSe.Servico.CodigoServicoNacional);
  // The tax group is written only when a CST was chosen, so a note without the reform's data
  // carries no empty group.
  if (NFSe.IBSCBS.valores.trib.gIBSCBS.CST != TCSTIBSCBS::cstNenhum) r.append(GerarIBSCBSGeis());
  return true;
}

}  // namespace orvane::dfe::nfse
