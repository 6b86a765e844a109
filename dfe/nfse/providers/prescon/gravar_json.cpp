/*
 * Turns one service note held in memory into the JSON text of a request. GerarXml drives the work:
 * it applies the settings, clears what an earlier run left, fixes the note's identifier and leaves
 * the text in ConteudoTxt, while document_ stays empty. GerarJsonNota only reads the note, but it
 * depends on the item format that Configuracao sets, so the settings must come first.
 */
#include "dfe/nfse/providers/prescon/gravar_json.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "core/text.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

namespace {
std::string pcJunto(const std::string& a, const std::string& b) { return core::trimControl(a + " " + b); }
std::string pcData(core::DateTime d) {
  // A date that was not filled in becomes empty text, so its key stays in the JSON with no
  // invented day.
  if (d.dayNumber() <= 0) return {};
  const core::CivilDateTime c = d.civil();
  char b[16];
  std::snprintf(b, sizeof b, "%04d-%02d-%02d", c.year, c.month, c.day);
  return b;
}
}  // namespace

void TNFSeW_Prescon::Configuracao() {
  TNFSeWClass::Configuracao();
  // Set after the base settings so that they cannot replace it; GerarJsonNota uses it for
  // "atividade".
  FormatoItemListaServico = TFormatoItemListaServico::filsSemFormatacaoSemZeroEsquerda;
}

bool TNFSeW_Prescon::GerarXml() {
  Configuracao();
  clearAlerts();
  document_.clear();
  // The file name of the RPS: the NFS-e number the issuer gives it, else the RPS number.
  const std::string numero = digitsOf(NFSe.Numero);
  NFSe.InfID.ID = numero.empty() ? digitsOf(NFSe.IdentificacaoRps.Numero) : numero;
  ConteudoTxt = GerarJsonNota();
  return true;
}

std::string TNFSeW_Prescon::GerarJsonNota() {
  const TNFSe& n = NFSe;
  const TDadosTomador& t = n.Tomador;
  const TEndereco& o = n.ConstrucaoCivil.Endereco;
  const TValores& v = n.Servico.Valores;
  const bool normal = v.IssRetido == TnfseSituacaoTributaria::stNormal;
  // False whenever the ISS is not withheld. When it is withheld by the taker, both municipality
  // codes must match: taker 3550308 and issuer 3304557 give "0". With another party responsible
  // the codes are not compared and the result is "1".
  const bool devido = !normal && (n.Servico.ResponsavelRetencao != TnfseResponsavelRetencao::rtTomador ||
                                  t.Endereco.CodigoMunicipio == n.Prestador.Endereco.CodigoMunicipio);
  double deducao = 0;
  if (n.DeducaoMateriais == TnfseSimNao::snSim)
    for (std::size_t i = 0; i < n.Servico.Deducao.Count(); ++i)
      if (n.Servico.Deducao[i].TipoDeducao == TTipoDeducao::tdMateriais) {
        // The first material deduction decides and the search ends: entries of 100.00 and 50.00
        // give 100.00.
        deducao = n.Servico.Deducao[i].ValorDeduzir;
        break;
      }
  // The ordered type writes keys in the order they are assigned below; the plain one would sort
  // them by name.
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["im"] = n.Prestador.IdentificacaoPrestador.InscricaoMunicipal;
  j["NumeroNota"] = n.Numero;
  j["DataEmissao"] = pcData(n.DataEmissao);
  j["NomeTomador"] = t.RazaoSocial;
  j["tipoDocTomador"] = t.IdentificacaoTomador.Tipo == TTipoPessoa::tpPF        ? "F"
                        : t.IdentificacaoTomador.Tipo == TTipoPessoa::tpPJforaPais ? "E"
                                                                                  : "J";
  j["documentoTomador"] = t.IdentificacaoTomador.CpfCnpj;
  j["InscricaoEstadualTomador"] = t.IdentificacaoTomador.InscricaoEstadual;
  j["logradouroTomador"] = pcJunto(t.Endereco.TipoLogradouro, t.Endereco.Endereco);
  j["numeroTomador"] = t.Endereco.Numero;
  j["complementoTomador"] = t.Endereco.Complemento;
  j["bairroTomador"] = t.Endereco.Bairro;
  j["cidadeTomador"] = t.Endereco.xMunicipio;
  j["ufTomador"] = t.Endereco.UF;
  j["PAISTomador"] = t.Endereco.xPais;
  j["emailTomador"] = t.Contato.Email;
  j["logradouroServico"] = pcJunto(o.TipoLogradouro, o.Endereco);
  j["CEPTomador"] = t.Endereco.CEP;
  j["numeroServico"] = o.Numero;
  j["complementoServico"] = o.Complemento;
  j["bairroServico"] = o.Bairro;
  j["cidadeServico"] = o.xMunicipio;
  j["ufServico"] = o.UF;
  j["issRetido"] = normal ? "0" : "1";
  j["devidoNoLocal"] = devido ? "1" : "0";
  j["observacao"] = n.OutrasInformacoes;
  j["INSS"] = EmCentavos(v.ValorInss);
  j["IRPJ"] = EmCentavos(v.ValorIr);
  j["CSLL"] = EmCentavos(v.ValorCsll);
  j["COFINS"] = EmCentavos(v.ValorCofins);
  j["PISPASEP"] = EmCentavos(v.ValorPis);
  j["CEPServico"] = o.CEP;
  j["PAISServico"] = o.xPais;
  j["descricao"] = n.Servico.Discriminacao;
  j["atividade"] = FormatarItemServico(n.Servico.ItemListaServico, FormatoItemListaServico);
  j["valor"] = EmCentavos(v.ValorServicos);
  // The rate goes as it is held, without the EmCentavos conversion the amounts go through.
  j["aliquota"] = v.Aliquota;
  j["deducaoMaterial"] = EmCentavos(deducao);
  j["descontoCondicional"] = EmCentavos(v.DescontoCondicionado);
  j["descontoIncondicional"] = EmCentavos(v.DescontoIncondicionado);
  j["valorDeducao"] = EmCentavos(v.ValorDeducoes);
  j["baseCalculo"] = EmCentavos(v.BaseCalculo);
  j["valorIss"] = EmCentavos(v.ValorIss);
  j["valorTotalNota"] = EmCentavos(v.ValorLiquidoNfse);
  // Simples Nacional is tested first, so a note with both options marked gives "N".
  j["tipoEnquadramento"] = n.OptanteSimplesNacional == TnfseSimNao::snSim ? "N"
                           : n.OptanteMEISimei == TnfseSimNao::snSim        ? "E"
                                                                           : "";
  j["tipoIss"] = n.FrmRec == TFrmRec::frmFixoMensal ? "M" : "F";
  j["hashMd5"] = "";
  // The single note still travels inside an array. dump() throws on text that is not valid UTF-8,
  // and nothing here catches it, so GerarXml would not return.
  return nlohmann::ordered_json::array({j}).dump();
}

}  // namespace orvane::dfe::nfse
