/*
 * Writes one RPS from the NFSe record as a "Nota" document. GerarXml resets the writer, creates
 * the root and adds the fields in the layout's order, calling the helpers at the points where
 * their groups belong. Each helper receives its parent element, appends to it and reads the same
 * NFSe record, so the order of the calls is the order of the elements in the output.
 */
#include "dfe/nfse/providers/isslencois/gravar_xml.h"

#include "core/text.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

namespace {
// Keeps only the ASCII digits, so "12.345-6" becomes "123456" and a text without digits becomes
// empty.
std::string lcDigitos(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c >= '0' && c <= '9') r += c;
  return r;
}
}  // namespace

// Alerts and document are cleared before anything is written, so a second call on the same writer
// does not add to the first result.
bool TNFSeW_ISSLencois::GerarXml() {
  Configuracao();
  clearAlerts();
  document_.clear();
  // The identifier is stored in the record and is not written to the document here. Number "12-3"
  // with series "A" gives "123A"; the series keeps its characters as they are.
  NFSe.InfID.ID = lcDigitos(NFSe.IdentificacaoRps.Numero) + NFSe.IdentificacaoRps.Serie;
  XmlElement r = document_.createRoot("Nota", provider_.ConfigMsgDados().XmlRps.xmlns);
  const TDadosServico& s = NFSe.Servico;
  const TValores& v = s.Valores;
  campo(r, K::tcStr, "#1", "Versao", 1, 3, 1, "1.1");
  campo(r, K::tcStr, "#2", "InscricaoMunicipal", 1, 5, 1, NFSe.Prestador.IdentificacaoPrestador.InscricaoMunicipal);
  GerarPASNF(r);
  GerarTomador(r);
  campo(r, K::tcStr, "#5", "CidadeExecucao", 1, 7, 0, s.CodigoMunicipio);
  campo(r, K::tcStr, "#6", "Descricao", 1, 1000, 1, TrocarQuebraLinha(s.Discriminacao));
  campo(r, K::tcDe2, "#7", "ValorTotal", 1, 15, 1, v.ValorServicos);
  campo(r, K::tcDe2, "#8", "ValorDeducao", 1, 15, 1, v.ValorDeducoes);
  campo(r, K::tcDe6, "#9", "Aliquota", 1, 7, 1, v.Aliquota);
  campo(r, K::tcDe2, "#10", "ValorPIS", 1, 15, 1, v.ValorPis);
  campo(r, K::tcDe2, "#11", "ValorCOFINS", 1, 15, 1, v.ValorCofins);
  campo(r, K::tcDe2, "#12", "RetencaoIRRF", 1, 15, 1, v.ValorIr);
  campo(r, K::tcDe2, "#13", "RetencaoINSS", 1, 15, 1, v.ValorInss);
  campo(r, K::tcDe2, "#14", "RetencaoPIS", 1, 15, 1, v.ValorPis);
  campo(r, K::tcDe2, "#15", "RetencaoCOFINS", 1, 15, 1, v.ValorCofins);
  campo(r, K::tcDe2, "#16", "RetencaoCSLL", 1, 15, 1, v.ValorCsll);
  // This value and the next are constants of the writer; nothing in the record changes them.
  campo(r, K::tcInt, "#17", "EnviarEmail", 1, 1, 1, 1);
  campo(r, K::tcInt, "#18", "TributacaoISS", 1, 1, 1, 0);
  GerarRecolhimentoFora(r);
  return true;
}

// The number written is NFSe.Numero, not the RPS number that forms the identifier above; the
// reader's LerPASNF puts it back in the same field.
void TNFSeW_ISSLencois::GerarPASNF(XmlElement pai) {
  XmlElement p = pai.addChild("PASNF");
  campo(p, K::tcStr, "#3", "Numero", 1, 5, 1, NFSe.Numero);
  campo(p, K::tcDat, "#3", "Data", 10, 10, 1, NFSe.DataEmissao);
}

// The "Tomador" element is created before the test, so a taker with no document, name, street,
// phone or e-mail still leaves an empty element in its place.
void TNFSeW_ISSLencois::GerarTomador(XmlElement pai) {
  const TDadosTomador& t = NFSe.Tomador;
  XmlElement e = pai.addChild("Tomador");
  if (t.IdentificacaoTomador.CpfCnpj.empty() && t.RazaoSocial.empty() && t.Endereco.Endereco.empty() &&
      t.Contato.Telefone.empty() && t.Contato.Email.empty())
    return;
  // A taker abroad, marked by the state "EX", gets no document element at all, rather than an
  // empty one.
  if (t.Endereco.UF != "EX")
    campo(e, K::tcStr, "#4", "CPF_CNPJ", 11, 14, 1, lcDigitos(t.IdentificacaoTomador.CpfCnpj));
  campo(e, K::tcStr, "#4", "Nome", 1, 50, 0, t.RazaoSocial);
  GerarEnderecoTomador(e);
  campo(e, K::tcStr, "#4", "Email", 1, 50, 1, t.Contato.Email);
  // "Particular" follows the provider's document, whatever the taker is.
  campo(e, K::tcStr, "#4", "Particular", 1, 1, 1,
        lcDigitos(NFSe.Prestador.IdentificacaoPrestador.CpfCnpj).size() > 11 ? "0" : "1");
}

// Reached only for a taker with some data, so an unidentified one has no "Endereco" either. The
// municipality is reduced to its digits before it is written.
void TNFSeW_ISSLencois::GerarEnderecoTomador(XmlElement pai) {
  const TEndereco& a = NFSe.Tomador.Endereco;
  XmlElement e = pai.addChild("Endereco");
  campo(e, K::tcStr, "#4", "Logradouro", 1, 55, 1, a.Endereco);
  campo(e, K::tcStr, "#4", "Numero", 1, 15, 1, a.Numero);
  campo(e, K::tcStr, "#4", "Complemento", 1, 25, 1, a.Complemento);
  campo(e, K::tcStr, "#4", "Bairro", 1, 75, 1, a.Bairro);
  campo(e, K::tcStr, "#4", "Municipio", 7, 7, 1, lcDigitos(a.CodigoMunicipio));
}

void TNFSeW_ISSLencois::GerarRecolhimentoFora(XmlElement pai) {
  const TDadosServico& s = NFSe.Servico;
  // Zero or less means that no municipality of incidence is known, and the whole group is left
  // out. The NFS-e reader stores 0 when the provider's code is not usable.
  if (s.MunicipioIncidencia < 1) return;
  XmlElement e = pai.addChild("RecolhimentoFora");
  campo(e, K::tcDe6, "#19", "Aliquota", 1, 8, 1, s.Valores.Aliquota);
  // 1 says that the taker is responsible for the tax; any other responsible party is written as 0.
  // LerRecolhimentoFora reads the flag the same way.
  campo(e, K::tcInt, "#19", "Obrigacao", 1, 1, 1, s.ResponsavelRetencao == TnfseResponsavelRetencao::rtTomador ? 1 : 0);
}

}  // namespace orvane::dfe::nfse
