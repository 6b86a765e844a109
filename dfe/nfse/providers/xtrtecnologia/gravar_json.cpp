#include "dfe/nfse/providers/xtrtecnologia/gravar_json.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/text.h"
#include "dfe/nfse/provider/provider.h"
#include "dfe/nfse/providers/xtrtecnologia/provider.h"

namespace orvane::dfe::nfse {

namespace {

using ojson = nlohmann::ordered_json;

std::string xtrDigitos(const std::string& s) {
  std::string d;
  for (char c : s)
    if (c >= '0' && c <= '9') d += c;
  return d;
}

// The integer of a text of digits; 0 for anything else. With `pontuacao`, dots and
// dashes between the digits are passed over (a CEP "78000-100" is 78000100).
std::int64_t xtrInteiro(const std::string& s, bool pontuacao = false) {
  const std::string t = core::trimBlanks(s);
  for (char c : t)
    if (!(c >= '0' && c <= '9') && !(pontuacao && (c == '-' || c == '.'))) return 0;
  const std::string d = xtrDigitos(t);
  return d.empty() || d.size() > 18 ? 0 : std::stoll(d);
}

}  // namespace

std::string TNFSeW_XTRTecnologia::FormatarDataEmissao(const core::DateTime& d) {
  if (d.isEmpty()) return {};
  const core::CivilDateTime c = d.civil();
  char b[32];
  if (c.hour == 0 && c.minute == 0 && c.second == 0)
    std::snprintf(b, sizeof b, "%02d/%02d/%04d", c.day, c.month, c.year);
  else
    std::snprintf(b, sizeof b, "%02d/%02d/%04d %02d:%02d:%02d", c.day, c.month, c.year, c.hour, c.minute, c.second);
  return b;
}

bool TNFSeW_XTRTecnologia::GerarXml() {
  Configuracao();
  ConteudoTxt = GerarJsonRps();
  return true;
}

std::string TNFSeW_XTRTecnologia::GerarJsonRps() {
  const TNFSe& n = NFSe;
  const TDadosTomador& t = n.Tomador;
  const TValores& v = n.Servico.Valores;
  const core::CivilDateTime comp = n.Competencia.civil();
  std::string token = ChaveAcesso;
  if (Ambiente == TZAZiTipoAmbiente::taHomologacao) {
    const auto* p = dynamic_cast<const TZAZiNFSeProviderXTRTecnologia*>(&provider_);
    token = p ? p->TokenTeste : std::string(TZAZiNFSeProviderXTRTecnologia::kTokenTeste);
  }

  ojson o = ojson::object();
  o["userid"] = Usuario;
  o["token"] = token;
  o["id"] = 0;
  o["nr_nota"] = 0;
  o["ano"] = comp.year;
  o["mes"] = comp.month;
  o["data_emissao"] = FormatarDataEmissao(n.DataEmissao);
  o["valor_nota"] = v.ValorServicos;
  o["obs"] = n.OutrasInformacoes;
  o["cod_issqn"] = xtrDigitos(n.Servico.ItemListaServico);
  o["cod_cnae"] = n.Servico.CodigoCnae;
  o["modalidade"] = provider_.TipoTributacaoRPSToStr(n.TipoTributacaoRPS);
  o["nrrps"] = xtrInteiro(n.IdentificacaoRps.Numero);
  o["nrnotasub"] = "";
  o["local"] = n.Servico.MunicipioPrestacaoServico;
  o["nome_tomador"] = t.RazaoSocial;
  o["tinscricao"] = t.IdentificacaoTomador.InscricaoMunicipal;
  o["tcnpjcpf"] = t.IdentificacaoTomador.CpfCnpj;
  o["tlogradouro"] = t.Endereco.Endereco;
  o["tnumero"] = t.Endereco.Numero;
  o["tcomplemento"] = t.Endereco.Complemento;
  o["tbairro"] = t.Endereco.Bairro;
  o["tcidade"] = t.Endereco.xMunicipio;
  o["tuf"] = t.Endereco.UF;
  o["tcep"] = xtrInteiro(t.Endereco.CEP, true);
  o["temail"] = t.Contato.Email;
  o["tfone"] = t.Contato.Telefone;
  o["valor_base"] = v.BaseCalculo;
  o["valor_desc"] = v.ValorIr;
  o["valor_desci"] = v.ValorPis;
  o["aliquota_iss"] = v.Aliquota;
  o["valor_iss"] = v.ValorIss;
  o["valor_outros"] = v.ValorDeducoes;
  o["valor_inss"] = v.ValorInss;
  o["valor_ir"] = v.ValorIr;
  o["valor_pis"] = v.ValorPis;
  o["valor_cofins"] = v.ValorCofins;
  o["valor_csll"] = v.ValorCsll;
  o["valor_materiais"] = 0;
  o["codigo_obra"] = n.ConstrucaoCivil.CodigoObra;
  o["nr_art"] = n.ConstrucaoCivil.Art;
  o["motivo_canc"] = "";
  ojson itens = ojson::array();
  for (std::size_t i = 0; i < n.Servico.ItemServico.Count(); ++i) {
    const TItemServicoCollectionItem& it = n.Servico.ItemServico[i];
    ojson e = ojson::object();
    e["item"] = static_cast<int>(i + 1);
    e["descricao"] = it.Descricao;
    e["valor_total"] = it.ValorTotal;
    e["tributavel"] = it.Tributavel == TnfseSimNao::snSim ? "S" : "N";
    itens.push_back(e);
  }
  o["itens"] = itens;
  return o.dump();
}

}  // namespace orvane::dfe::nfse
