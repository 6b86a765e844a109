/*
 * Writes one NFS-e as the JSON text posted to the Aspec service. GerarXml runs Configuracao, works
 * out the derived values (telephone parts, place of service, date text), fills an
 * insertion-ordered object member by member and leaves its compact dump in ConteudoTxt. The
 * helpers pick the document key and turn numeric texts into JSON integers. A text that is no
 * integer raises before ConteudoTxt is assigned, so a refused note leaves no new text behind.
 */
#include "dfe/nfse/providers/aspec/gravar_json.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/text.h"
#include "dfe/common/errors.h"

namespace orvane::dfe::nfse {

namespace {

using ojson = nlohmann::ordered_json;

std::string aspecDigitos(const std::string& s) {
  std::string d;
  for (char c : s)
    if (c >= '0' && c <= '9') d += c;
  return d;
}

// The key of an identification: a CPF has exactly eleven digits, punctuation aside.
const char* aspecChave(const std::string& doc, const char* cpf, const char* cnpj) {
  // Only the count of digits decides: "000.111.222-33" has eleven and takes the CPF key, while
  // fourteen digits, or an empty document, take the CNPJ key. The caller writes the document
  // itself as it came, punctuation included.
  return aspecDigitos(doc).size() == 11 ? cpf : cnpj;
}

std::int64_t aspecInteiro(const std::string& valor, const char* campo) {
  const std::string t = core::trimBlanks(valor);
  // The limit of 18 characters keeps std::stoll within 64 bits, so it cannot overflow here. A
  // minus sign passes only in front of at least one digit: "-5" is read, "-" and "3-5" are
  // refused.
  bool ok = !t.empty() && t.size() <= 18;
  for (std::size_t i = 0; ok && i < t.size(); ++i) ok = (t[i] >= '0' && t[i] <= '9') || (i == 0 && t[i] == '-' && t.size() > 1);
  if (!ok) throw EZAZiDFeException(std::string(campo) + " não é um número inteiro: \"" + valor + "\"");
  return std::stoll(t);
}

}  // namespace

void TNFSeW_Aspec::DividirTelefone(const std::string& telefone, std::string& ddd, std::string& numero) {
  std::string d = aspecDigitos(telefone);
  // The zero goes only when ten digits or more remain after it. "(085) 3333-4444" gives
  // 08533334444, then 8533334444, so the area code is 85 and the number 33334444; "3333-4444" has
  // eight digits and is all number.
  if (d.size() >= 11 && d.front() == '0') d.erase(0, 1);
  if (d.size() >= 10) {
    ddd = d.substr(0, 2);
    numero = d.substr(2, 11);
  } else {
    ddd.clear();
    numero = d;
  }
}

bool TNFSeW_Aspec::GerarXml() {
  Configuracao();
  const TNFSe& n = NFSe;
  const TDadosTomador& t = n.Tomador;
  const TValores& v = n.Servico.Valores;
  std::string ddd, fone;
  DividirTelefone(t.Contato.Telefone, ddd, fone);
  // The place of service is the issuer's municipality when the note says so, and the taker's in
  // every other case. It must be an integer, since aspecInteiro raises on an empty code.
  const std::string& local = n.LogradouroLocalPrestacaoServico == TLogradouroLocalPrestacaoServico::llpPrestador
                                 ? n.Prestador.Endereco.CodigoMunicipio
                                 : t.Endereco.CodigoMunicipio;
  const std::string& cpfCnpjPrestador = n.Prestador.IdentificacaoPrestador.CpfCnpj;
  const std::string& cpfCnpjTomador = t.IdentificacaoTomador.CpfCnpj;
  const core::CivilDateTime e = n.DataEmissaoRps.civil();
  char data[16];
  std::snprintf(data, sizeof data, "%02d/%02d/%04d", e.day, e.month, e.year);

  ojson o = ojson::object();
  o[aspecChave(cpfCnpjPrestador, "cpfPessoaPrestador", "cnpjPessoaPrestador")] = cpfCnpjPrestador;
  o[aspecChave(cpfCnpjTomador, "cpfPessoaTomador", "cnpjPessoaTomador")] = cpfCnpjTomador;
  o["nomePessoaTomador"] = core::trimBlanks(t.RazaoSocial);
  o["razaoSocialPessoaTomador"] = core::trimBlanks(t.RazaoSocial);
  o["nomeFantasiaTomador"] = core::trimBlanks(t.NomeFantasia);
  o["bairroId"] = t.Endereco.CodigoMunicipio;
  o["logradouroId"] = t.Endereco.CodigoMunicipio;
  o["bairroEnderecoTomador"] = core::trimBlanks(t.Endereco.Bairro);
  o["logradouroEnderecoTomador"] = core::trimBlanks(t.Endereco.Endereco);
  o["numeroEnderecoTomador"] = t.Endereco.Numero;
  o["complementoEnderecoTomador"] = core::trimBlanks(t.Endereco.Complemento);
  o["inscricaoEstadualTomador"] = t.IdentificacaoTomador.InscricaoEstadual;
  o["inscricaoMunicipalTomador"] = t.IdentificacaoTomador.InscricaoMunicipal;
  o["dddFixoTomador"] = ddd;
  o["telefoneFixoTomador"] = fone;
  o["emailTomador"] = core::trimBlanks(t.Contato.Email);
  // The nested braces build an object with one member, not an array: nlohmann reads a list of
  // pairs that start with a string as an object.
  o["paisLocalPrestacaoServico"] = ojson{{"codigoBacen", t.Endereco.CodigoPais}};
  o["localPrestacaoServico"] = ojson{{"codIBGE", aspecInteiro(local, "O código do município da prestação")}};
  o["servico"] = ojson{{"codigo", n.Servico.ItemListaServico}};
  o["aliquota"] = v.Aliquota;
  o["issRetidoPeloTomador"] = v.IssRetido == TnfseSituacaoTributaria::stRetencao ? "SIM" : "NAO";
  o["discriminacaoServico"] = n.Servico.Discriminacao;
  o["valorTotal"] = EmCentavos(v.ValorServicos);
  o["valorDeducoes"] = EmCentavos(v.ValorDeducoes);
  o["descontoCondicionado"] = EmCentavos(v.DescontoCondicionado);
  o["descontoIncondicionado"] = EmCentavos(v.DescontoIncondicionado);
  o["valorBaseCalculo"] = EmCentavos(v.BaseCalculo);
  o["cofins"] = EmCentavos(v.ValorCofins);
  o["csll"] = EmCentavos(v.ValorCsll);
  o["inss"] = EmCentavos(v.ValorInss);
  o["irrf"] = EmCentavos(v.ValorIr);
  o["pisPasep"] = EmCentavos(v.ValorPis);
  o["rpsDataEmissaoStr"] = data;
  o["rpsSerie"] = n.IdentificacaoRps.Serie;
  o["rpsNumero"] = aspecInteiro(n.IdentificacaoRps.Numero, "O número do RPS");
  o["tokenRPS"] = ChaveAcesso;
  // The service takes a list, so the single object is wrapped in brackets by hand.
  ConteudoTxt = "[" + o.dump() + "]";
  return true;
}

}  // namespace orvane::dfe::nfse
