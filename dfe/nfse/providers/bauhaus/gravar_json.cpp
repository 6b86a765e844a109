/*
 * Turns the data of one note into the compact JSON text of the RPS and leaves it in ConteudoTxt.
 * GerarXml fills the inner objects first and joins them under "DadosNota" at the end. The ordered
 * JSON type keeps members in the order they are assigned, where nlohmann's default type would sort
 * them by name, so moving an assignment changes the output.
 */
#include "dfe/nfse/providers/bauhaus/gravar_json.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/text.h"
#include "dfe/nfse/codes/conversao.h"

namespace orvane::dfe::nfse {

namespace {

using ojson = nlohmann::ordered_json;

// Keeps the ASCII digits only: "12.345-6" gives "123456".
std::string bhDigitos(const std::string& s) {
  std::string d;
  for (char c : s)
    if (c >= '0' && c <= '9') d += c;
  return d;
}

// The integer of a text of digits; 0 for anything else. With `pontuacao`, dots, dashes
// and slashes between the digits are passed over (a CEP "78000-100").
std::int64_t bhInteiro(const std::string& s, bool pontuacao = false) {
  const std::string t = core::trimBlanks(s);
  // One character out of place turns the whole value into 0 instead of a partial number: "12A"
  // gives 0. "78000-100" gives 78000100 with pontuacao and 0 without it.
  for (char c : t)
    if (!(c >= '0' && c <= '9') && !(pontuacao && (c == '-' || c == '.' || c == '/'))) return 0;
  const std::string d = bhDigitos(t);
  // Any 18-digit number fits in 64 bits, so std::stoll cannot throw for its range here. Leading
  // zeros are lost: "007" gives 7.
  return d.empty() || d.size() > 18 ? 0 : std::stoll(d);
}

}  // namespace

// Assigning an object to another copies it, so each part must be complete before it is put into
// its parent. A missing value still yields its member, with an empty text, a zero or an empty
// list.
bool TNFSeW_Bauhaus::GerarXml() {
  Configuracao();
  const TNFSe& n = NFSe;
  const TDadosTomador& t = n.Tomador;
  const TValores& v = n.Servico.Valores;

  ojson atividade = ojson::object();
  // Sent as a number, so a code with dots or letters goes as 0; the two codes below go as the note
  // holds them.
  atividade["Codigo"] = bhInteiro(n.Servico.CodigoTributacaoMunicipio);
  atividade["CodigoCnae"] = n.Servico.CodigoCnae;
  atividade["CodigoLc116"] = n.Servico.ItemListaServico;
  ojson prestador = ojson::object();
  prestador["InscricaoMunicipal"] = bhDigitos(n.Prestador.IdentificacaoPrestador.InscricaoMunicipal);
  ojson endereco = ojson::object();
  endereco["Logradouro"] = t.Endereco.Endereco;
  endereco["Numero"] = t.Endereco.Numero;
  endereco["Complemento"] = t.Endereco.Complemento;
  endereco["Bairro"] = t.Endereco.Bairro;
  endereco["Municipio"] = bhInteiro(t.Endereco.CodigoMunicipio);
  endereco["Cep"] = bhInteiro(t.Endereco.CEP, true);
  ojson contato = ojson::object();
  contato["Telefone"] = t.Contato.Telefone;
  contato["Email"] = t.Contato.Email;
  ojson tomador = ojson::object();
  const TTipoPessoa tp = t.IdentificacaoTomador.Tipo;
  // Only these two types have a letter of their own; every other value goes as "J".
  tomador["TipoPessoa"] = tp == TTipoPessoa::tpPF ? "F" : tp == TTipoPessoa::tpPJforaPais ? "E" : "J";
  tomador["NrDocumento"] = t.IdentificacaoTomador.CpfCnpj;
  tomador["RazaoSocial"] = t.RazaoSocial;
  tomador["Endereco"] = endereco;
  tomador["Contato"] = contato;
  ojson rps = ojson::object();
  rps["Numero"] = bhInteiro(n.IdentificacaoRps.Numero);
  // The provider's PrepararEmitir refuses a series with letters, which would otherwise arrive here
  // and become 0. An empty series passes there and goes as 0.
  rps["Serie"] = bhInteiro(n.IdentificacaoRps.Serie);
  rps["Tipo"] = 1;
  std::string data;
  // A year up to 1899 means the date was not filled in; DataEmissao is then written as an empty
  // text.
  if (n.DataEmissao.civil().year > 1899) {
    const core::CivilDateTime e = n.DataEmissao.civil();
    char b[16];
    std::snprintf(b, sizeof b, "%04d-%02d-%02d", e.year, e.month, e.day);
    data = b;
  }
  rps["DataEmissao"] = data;
  ojson servicos = ojson::array();
  for (std::size_t i = 0; i < n.Servico.ItemServico.Count(); ++i) {
    const TItemServicoCollectionItem& it = n.Servico.ItemServico[i];
    ojson o = ojson::object();
    o["Unidade"] = it.Unidade;
    o["Quantidade"] = it.Quantidade;
    o["Descricao"] = it.Descricao;
    o["ValorUnitario"] = it.ValorUnitario;
    servicos.push_back(o);
  }
  ojson valores = ojson::object();
  valores["ValorServicos"] = v.ValorServicos;
  valores["ValorDeducoes"] = v.ValorDeducoes;
  valores["ValorOutrasDeducoes"] = 0;
  valores["ValorPis"] = v.ValorPis;
  valores["ValorCofins"] = v.ValorCofins;
  valores["ValorInss"] = v.ValorInss;
  valores["ValorIr"] = v.ValorIr;
  valores["ValorCsll"] = v.ValorCsll;
  valores["OutrasRetencoes"] = v.OutrasRetencoes;
  valores["DescontoIncondicionado"] = v.DescontoIncondicionado;
  valores["DescontoCondicionado"] = v.DescontoCondicionado;
  valores["BaseCalculo"] = v.BaseCalculo;
  valores["Aliquota"] = v.Aliquota;
  valores["ValorIss"] = v.ValorIss;
  valores["ValorLiquidoNota"] = v.ValorLiquidoNfse;
  valores["ValorTotalTributos"] = v.ValorTotalTributos;
  valores["ValorCredito"] = n.ValorCredito;
  valores["ValorTotalNota"] = v.ValorLiquidoNfse;

  ojson d = ojson::object();
  d["MunicipioPrestacao"] = bhInteiro(n.Servico.CodigoMunicipio);
  // The enumeration is first turned into its code text, then into a number.
  d["NaturezaOperacao"] = bhInteiro(NaturezaOperacaoToStr(n.NaturezaOperacao));
  d["IssRetido"] = v.IssRetido == TnfseSituacaoTributaria::stRetencao ? "S" : "N";
  d["Observacoes"] = n.OutrasInformacoes;
  d["Atividade"] = atividade;
  d["Prestador"] = prestador;
  d["Tomador"] = tomador;
  d["Rps"] = rps;
  d["Servicos"] = servicos;
  d["Valores"] = valores;
  ojson raiz = ojson::object();
  raiz["DadosNota"] = d;
  // Without an indent argument dump writes everything on one line and escapes line breaks inside
  // texts. It throws if a text is not valid UTF-8.
  ConteudoTxt = raiz.dump();
  return true;
}

}  // namespace orvane::dfe::nfse
