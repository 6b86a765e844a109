/*
 * Builds the XML of one RPS from the document model. GerarXml resets the writer, creates the root
 * and adds the note's fields in a fixed order; for a taker with a document number it calls
 * GerarTomador, which in turn calls GerarEnderecoTomador. The values come straight from NFSe,
 * which GerarXml also changes by giving it an ID. The helpers in the anonymous namespace reduce
 * texts to digits, write flags as "true" or "false" and tell a foreign country from Brazil.
 */
#include "dfe/nfse/providers/egoverneiss/gravar_xml.h"

#include "core/text.h"
#include "dfe/nfse/codes/conversao.h"

namespace orvane::dfe::nfse {

const char* const TNFSeW_eGoverneISS::kNsMensagem =
    "http://schemas.datacontract.org/2004/07/Eissnfe.Negocio.WebServices.Mensagem";
const char* const TNFSeW_eGoverneISS::kNsNota = "http://schemas.datacontract.org/2004/07/Eissnfe.Skeleton.NotaFiscal";
const char* const TNFSeW_eGoverneISS::kNsTomador = "http://schemas.datacontract.org/2004/07/Eissnfe.Skeleton.Tomador";

namespace {

// Keeps the characters 0 to 9 in their order: "12.345-6" gives "123456", and a text without digits
// gives an empty string.
std::string egwDigitos(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c >= '0' && c <= '9') r += c;
  return r;
}
const char* egwBool(bool b) { return b ? "true" : "false"; }
// Abroad: a country is named and it is not Brazil (in any letter case).
bool egwExterior(const std::string& pais) {
  // Trimmed first, so that a blank country counts as not named. "Brasil" becomes "BRASIL" and
  // gives false, "Argentina" gives true.
  const std::string p = core::trimControl(pais);
  return !p.empty() && core::upperLatin(p) != "BRASIL";
}

}  // namespace

ZERUdOveRuzize::XmlElement TNFSeW_eGoverneISS::GerarEnderecoTomador() {
  const TEndereco& e = NFSe.Tomador.Endereco;
  XmlElement x = CriarElemento("eis2:Endereco");
  campo(x, K::tcStr, "#60", "eis2:Bairro", 1, 50, 1, e.Bairro);
  // "80000-000" has nine characters with its hyphen; the digits alone fit the eight given here.
  campo(x, K::tcStr, "#61", "eis2:CEP", 1, 8, 1, egwDigitos(e.CEP));
  campo(x, K::tcStr, "#62", "eis2:Cidade", 1, 50, 1, e.xMunicipio);
  campo(x, K::tcStr, "#63", "eis2:CodigoCidadeIBGE", 7, 7, 1, e.CodigoMunicipio);
  campo(x, K::tcStr, "#64", "eis2:Complemento", 1, 30, 0, e.Complemento);
  campo(x, K::tcStr, "#65", "eis2:Estado", 2, 2, 1, e.UF);
  campo(x, K::tcStr, "#66", "eis2:Logradouro", 1, 50, 1, e.Endereco);
  campo(x, K::tcStr, "#67", "eis2:Numero", 1, 9, 1, e.Numero);
  campo(x, K::tcStr, "#68", "eis2:Pais", 1, 8, 1, e.xPais);
  campo(x, K::tcStr, "#69", "eis2:TipoLogradouro", 1, 10, 0, e.TipoLogradouro);
  return x;
}

ZERUdOveRuzize::XmlElement TNFSeW_eGoverneISS::GerarTomador() {
  const TDadosTomador& t = NFSe.Tomador;
  XmlElement x = CriarElemento("eis1:Tomador");
  // The digits are counted only to choose the tag; the value itself is written as the model holds
  // it.
  const std::string& doc = t.IdentificacaoTomador.CpfCnpj;
  // The count of digits decides: a punctuated CPF is a CPF.
  campo(x, K::tcStr, "#50", egwDigitos(doc).size() <= 11 ? "eis2:CPF" : "eis2:CNPJ", 1, 14, 1, doc);
  // Area code and number are cut so that together they hold all 10 or 11 digits and the reader can
  // join them again: "1133334444" gives "11" and "33334444", "01133334444" gives "011" and
  // "33334444". With any other count no area code is written, and the number is the last eight
  // digits, or all of them when there are fewer.
  const std::string fone = egwDigitos(t.Contato.Telefone);
  if (fone.size() == 11 || fone.size() == 10)
    campo(x, K::tcStr, "#51", "eis2:DDD", 1, 3, 0, fone.substr(0, fone.size() == 11 ? 3 : 2));
  campo(x, K::tcStr, "#52", "eis2:Email", 1, 120, 0, t.Contato.Email);
  // Appended here and not at the end because the taker's members go in alphabetical order.
  x.append(GerarEnderecoTomador());
  campo(x, K::tcStr, "#53", "eis2:InscricaoMunicipal", 1, 11, 0, t.IdentificacaoTomador.InscricaoMunicipal);
  campo(x, K::tcStr, "#54", "eis2:Nome", 1, 120, 0, t.RazaoSocial);
  campo(x, K::tcStr, "#55", "eis2:Telefone", 1, 8, 0, fone.size() > 8 ? fone.substr(fone.size() - 8) : fone);
  return x;
}

bool TNFSeW_eGoverneISS::GerarXml() {
  Configuracao();
  // Alerts and elements of an earlier call are dropped, so that running the writer again does not
  // mix two notes.
  clearAlerts();
  document_.clear();
  XmlElement r = document_.createRoot("eis:NotaFiscal", "");
  r.setAttribute("xmlns:eis", kNsMensagem);
  r.setAttribute("xmlns:eis1", kNsNota);
  r.setAttribute("xmlns:eis2", kNsTomador);
  // This goes into the model, not into the XML: number "12-3" with series "A" gives "123A".
  NFSe.InfID.ID = egwDigitos(NFSe.IdentificacaoRps.Numero) + NFSe.IdentificacaoRps.Serie;
  const TDadosServico& s = NFSe.Servico;
  const TValores& v = s.Valores;
  // A receipt date belongs to a receipt number, so it is left out when there is none.
  const bool temRps = !NFSe.IdentificacaoRps.Numero.empty();
  campo(r, K::tcDe4, "#1", "eis1:Aliquota", 1, 15, 1, v.Aliquota);
  campo(r, K::tcStr, "#2", "eis1:Atividade", 1, 9, 1, s.ItemListaServico);
  campo(r, K::tcStr, "#3", "eis1:ChaveAutenticacao", 1, 36, 1, ChaveAcesso);
  campo(r, K::tcStr, "#4", "eis1:CodObra", 1, 15, 0, NFSe.ConstrucaoCivil.CodigoObra);
  if (temRps) campo(r, K::tcDat, "#5", "eis1:DataRecibo", 1, 10, 0, NFSe.DataEmissaoRps);
  campo(r, K::tcStr, "#6", "eis1:EqptoRecibo", 1, 5, 0, NFSe.EqptoRecibo);
  // Only snSim counts as production; any other value of Producao is written as homologation.
  campo(r, K::tcStr, "#7", "eis1:Homologacao", 4, 5, 1, egwBool(NFSe.Producao != TnfseSimNao::snSim));
  campo(r, K::tcStr, "#8", "eis1:InformacoesAdicionais", 1, 2300, 0, NFSe.OutrasInformacoes);
  campo(r, K::tcStr, "#9", "eis1:NotaSubstituida", 1, 10, 0, NFSe.NfseSubstituida);
  campo(r, K::tcStr, "#10", "eis1:NotificarTomadorPorEmail", 4, 5, 1, egwBool(!NFSe.Tomador.Contato.Email.empty()));
  campo(r, K::tcStr, "#11", "eis1:NumeroCDC", 1, 15, 0, NFSe.ConstrucaoCivil.Art);
  campo(r, K::tcStr, "#12", "eis1:NumeroCei", 1, 15, 0, NFSe.ConstrucaoCivil.nCei);
  campo(r, K::tcStr, "#13", "eis1:NumeroRecibo", 1, 15, 0, NFSe.IdentificacaoRps.Numero);
  campo(r, K::tcStr, "#14", "eis1:SimplesNacional", 4, 5, 1,
        egwBool(NFSe.OptanteSimplesNacional == TnfseSimNao::snSim));
  campo(r, K::tcStr, "#15", "eis1:SubstituicaoTributaria", 4, 5, 1,
        egwBool(v.IssRetido == TnfseSituacaoTributaria::stRetencao));
  // The place of service: the service's address, else the taker's.
  const TEndereco& l = core::trimControl(s.Endereco.Endereco).empty() ? NFSe.Tomador.Endereco : s.Endereco;
  // The address is taken as a whole from one source: when the service has no street, its other
  // fields are ignored too and the taker's are used.
  campo(r, K::tcStr, "#16", "eis1:BairroPrestacaoServico", 1, 36, 1, l.Bairro);
  campo(r, K::tcStr, "#17", "eis1:CEPPrestacaoServico", 1, 36, 1, l.CEP);
  campo(r, K::tcStr, "#18", "eis1:CidadePrestacaoServico", 1, 36, 1, l.xMunicipio);
  campo(r, K::tcStr, "#19", "eis1:CodigoCidadeIBGEPrestacaoServico", 7, 7, 1, l.CodigoMunicipio);
  campo(r, K::tcStr, "#20", "eis1:EnderecoPrestacaoServico", 1, 36, 1, l.Endereco);
  campo(r, K::tcStr, "#21", "eis1:EstadoPrestacaoServico", 2, 2, 1, l.UF);
  campo(r, K::tcStr, "#22", "eis1:NumeroPrestacaoServico", 1, 36, 1, l.Numero);
  campo(r, K::tcStr, "#23", "eis1:PaisPrestacaoServico", 1, 36, 0, l.xPais);
  // This follows the country of the place chosen above, while TomadorEstrangeiro below follows the
  // taker's own. A service placed in Brazil for a taker abroad gives "false" here and "true"
  // there.
  campo(r, K::tcStr, "#24", "eis1:SemIncidenciaISS", 4, 5, 1, egwBool(egwExterior(l.xPais)));
  if (!NFSe.Tomador.IdentificacaoTomador.CpfCnpj.empty()) r.append(GerarTomador());
  campo(r, K::tcStr, "#26", "eis1:TomadorEstrangeiro", 4, 5, 1, egwBool(egwExterior(NFSe.Tomador.Endereco.xPais)));
  campo(r, K::tcDe2, "#27", "eis1:Valor", 1, 15, 1, v.ValorServicos);
  campo(r, K::tcDe2, "#28", "eis1:ValorCSLL", 1, 15, 0, v.ValorCsll);
  campo(r, K::tcDe2, "#29", "eis1:ValorCOFINS", 1, 15, 0, v.ValorCofins);
  campo(r, K::tcDe2, "#30", "eis1:ValorDeducao", 1, 15, 1, v.ValorDeducoes);
  campo(r, K::tcDe2, "#31", "eis1:ValorINSS", 1, 15, 0, v.ValorInss);
  campo(r, K::tcDe2, "#32", "eis1:ValorIR", 1, 15, 0, v.ValorIr);
  campo(r, K::tcDe2, "#33", "eis1:ValorOutrosImpostos", 1, 15, 0, v.OutrasRetencoes);
  campo(r, K::tcDe2, "#34", "eis1:ValorPisPasep", 1, 15, 0, v.ValorPis);
  campo(r, K::tcDe2, "#35", "eis1:ValorRepasse", 1, 15, 0, v.ValorRepasse);
  campo(r, K::tcStr, "#36", "eis1:ClassTrib", 1, 6, 0, NFSe.IBSCBS.valores.trib.gIBSCBS.cClassTrib);
  campo(r, K::tcStr, "#37", "eis1:CodigoNBS", 1, 6, 0, s.CodigoNBS);
  // "0" stands for no place informed, and the element is then dropped.
  const std::string local = IdLocalIncidenciaToStr(NFSe.IBSCBS.IdLocalIncidencia);
  if (local != "0") campo(r, K::tcStr, "#38", "eis1:IdLocalIncidencia", 1, 1, 0, local);
  campo(r, K::tcStr, "#39", "eis1:IndOperacao", 6, 6, 1, NFSe.IBSCBS.cIndOp);
  return true;
}

}  // namespace orvane::dfe::nfse
