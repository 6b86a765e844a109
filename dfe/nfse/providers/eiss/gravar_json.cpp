#include "dfe/nfse/providers/eiss/gravar_json.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

namespace {

using ojson = nlohmann::ordered_json;

// The digits of a text as an integer; 0 when it holds anything else (a CEP keeps its
// eight digits through its dash).
std::int64_t eissInteiro(const std::string& s, bool ignorarPontuacao = false) {
  std::string d;
  for (char c : core::trimBlanks(s)) {
    if (c >= '0' && c <= '9') d += c;
    else if (!ignorarPontuacao || (c != '-' && c != '.')) return 0;
  }
  return d.empty() || d.size() > 18 ? 0 : std::stoll(d);
}

// A code the import takes as a number: a text that is none (or nothing) would go out as 0,
// a place the city does not know, so the note is refused here, naming the member.
std::int64_t eissCodigo(const std::string& s, const char* membro) {
  const std::int64_t v = eissInteiro(s);
  if (v <= 0)
    throw EZAZiDFeException(std::string(membro) + " não é um código numérico: \"" + s + "\"");
  return v;
}

// A postal code: its digits through a dash or a dot, 0 when empty; any other text is no CEP.
std::int64_t eissCep(const std::string& s) {
  const std::int64_t v = eissInteiro(s, true);
  if (v == 0 && !core::trimBlanks(s).empty() && core::trimBlanks(s).find_first_not_of("0-.") != std::string::npos)
    throw EZAZiDFeException("Tomador/Endereco/Cep não é um CEP: \"" + s + "\"");
  return v;
}

}  // namespace

std::string TNFSeW_eISS::SemAcentos(const std::string& texto) { return nfse::SemAcentos(texto); }

bool TNFSeW_eISS::GerarXml() {
  Configuracao();
  const TNFSe& n = NFSe;
  const TDadosTomador& t = n.Tomador;
  const TValores& v = n.Servico.Valores;
  const core::CivilDateTime e = n.DataEmissao.civil();
  char data[16];
  std::snprintf(data, sizeof data, "%02d/%02d/%04d", e.day, e.month, e.year);

  ojson documento = ojson::object();
  documento["Tipo"] = t.IdentificacaoTomador.Tipo == TTipoPessoa::tpPF            ? "1"
                      : t.IdentificacaoTomador.Tipo == TTipoPessoa::tpPJforaPais ? "3"
                                                                                 : "2";
  documento["Valor"] = t.IdentificacaoTomador.CpfCnpj;
  ojson endereco = ojson::object();
  endereco["Logradouro"] = t.Endereco.Endereco;
  endereco["Numero"] = t.Endereco.Numero;
  endereco["Complemento"] = t.Endereco.Complemento;
  endereco["Bairro"] = t.Endereco.Bairro;
  endereco["Cep"] = eissCep(t.Endereco.CEP);
  endereco["Cidade"] = t.Endereco.xMunicipio;
  endereco["Estado"] = t.Endereco.UF;
  endereco["Pais"] = t.Endereco.xPais;
  ojson tomador = ojson::object();
  tomador["Ccm"] = t.IdentificacaoTomador.InscricaoMunicipal;
  tomador["Documento"] = documento;
  tomador["Nome"] = t.RazaoSocial;
  tomador["RgIe"] = t.IdentificacaoTomador.InscricaoEstadual;
  tomador["Telefone"] = t.Contato.Telefone;
  tomador["Email"] = t.Contato.Email;
  tomador["Endereco"] = endereco;
  ojson itens = ojson::array();
  for (std::size_t i = 0; i < n.Servico.ItemServico.Count(); ++i) {
    const TItemServicoCollectionItem& it = n.Servico.ItemServico[i];
    ojson o = ojson::object();
    o["Quantidade"] = it.Quantidade;
    o["ValorUnitario"] = it.ValorUnitario;
    o["Descricao"] = it.Descricao;
    itens.push_back(o);
  }

  ojson nf = ojson::object();
  nf["MesPrestacao"] = e.month;
  nf["AnoPrestacao"] = e.year;
  nf["CodigoServico"] = n.Servico.ItemListaServico;
  nf["CodigoIbgeMunicipioPrestacao"] = eissCodigo(n.Prestador.Endereco.CodigoMunicipio, "CodigoIbgeMunicipioPrestacao");
  nf["Vencimento"] = data;
  nf["ForaDoMunicipio"] = n.Prestador.Endereco.CodigoMunicipio != t.Endereco.CodigoMunicipio;
  nf["Valor"] = EmCentavos(v.ValorServicos);
  nf["ValorDeducao"] = EmCentavos(v.ValorDeducoes);
  nf["ValorDescontoCondicional"] = EmCentavos(v.DescontoCondicionado);
  nf["ValorDescontoIncondicional"] = EmCentavos(v.DescontoIncondicionado);
  nf["ValorPis"] = EmCentavos(v.ValorPis);
  nf["ValorCofins"] = EmCentavos(v.ValorCofins);
  nf["ValorIrrf"] = EmCentavos(v.ValorIr);
  nf["ValorInss"] = EmCentavos(v.ValorInss);
  nf["ValorCsll"] = EmCentavos(v.ValorCsll);
  nf["ValorOutrasRetencoes"] = EmCentavos(v.OutrasRetencoes);
  nf["Aliquota"] = v.Aliquota;
  nf["Tributacao"] = provider_.TributacaoToStr(n.Servico.Tributacao);
  nf["PercentualIbpt"] = 0;
  nf["Observacoes"] = n.OutrasInformacoes;
  nf["PaisPrestacao"] = n.Servico.CodigoPais;
  nf["CodigoArt"] = n.ConstrucaoCivil.Art;
  nf["MatriculaCei"] = n.ConstrucaoCivil.nCei;
  nf["Correlacao"] = n.IdentificacaoRps.Numero;
  nf["Tomador"] = tomador;
  nf["TomadorPais"] = t.Endereco.xPais;
  nf["Itens"] = itens;
  ojson raiz = ojson::object();
  raiz["NotaFiscal"] = nf;
  // A byte that is no UTF-8 (a text kept in another code page) becomes a replacement
  // character, which the accent remover turns into a blank: the writer never raises.
  ConteudoTxt = SemAcentos(raiz.dump(-1, ' ', false, ojson::error_handler_t::replace));
  return true;
}

}  // namespace orvane::dfe::nfse
