#include "dfe/nfse/providers/leitura_json.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "core/currency.h"
#include "core/text.h"
#include "dfe/common/leitura.h"
#include "dfe/common/errors.h"
#include "dfe/common/json.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/common/inifile.h"
#include "dfe/nfse/model/dinheiro.h"
#include "dfe/nfse/provider/provider.h"
#include "dfe/common/interchange/inivalues.h"

namespace orvane::dfe::nfse {

namespace {

using json = nlohmann::json;

const json& jrVazio() {
  static const json v;
  return v;
}

const json& jrMembro(const json& o, const char* nome) {
  if (!o.is_object()) return jrVazio();
  auto it = o.find(nome);
  return it == o.end() ? jrVazio() : *it;
}

// A group of the document: absent or null reads as none; any other shape than an
// object refuses the text, naming the group.
const json& jrGrupo(const json& o, const char* nome) {
  const json& v = jrMembro(o, nome);
  if (!v.is_null() && !v.is_object())
    throw EZAZiDFeException(std::string("Conteúdo inválido em ") + nome + ": não é um objeto.");
  return v;
}

// A value of the document: a text, a number or a yes/no as written; a group or a list in
// its place refuses the text naming the member (its JSON is no note's number nor name).
std::string jrTexto(const json& o, const char* nome) {
  const json& v = jrMembro(o, nome);
  if (v.is_null()) return {};
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_integer()) return std::to_string(v.get<std::int64_t>());
  // A code or number written as a whole decimal ("5100079.0") is the code itself.
  if (v.is_number_float()) {
    const double d = v.get<double>();
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return std::to_string(static_cast<std::int64_t>(d));
  }
  if (v.is_structured())
    throw EZAZiDFeException(std::string("Conteúdo inválido em ") + nome + ": não é um valor.");
  return v.dump();
}

// A number of an answer or of an INI text: empty reads 0; anything else must be a
// decimal number written as one ("12.5", "12,5", "1e3"); "nan", "inf", "0x1A" or a
// letter make the whole text unreadable.
double numeroLido(const std::string& bruto, const std::string& nome) {
  const std::string s = core::trimBlanks(bruto);
  if (s.empty()) return 0;
  if (s.find_first_not_of("+-0123456789.,eE") == std::string::npos) {
    try {
      return core::parseDouble(s);
    } catch (const std::exception&) {
    }
  }
  throw EZAZiDFeException("Conteúdo inválido para um número em " + nome + ": \"" + s + "\"");
}

double jrNumero(const json& o, const char* nome) {
  const json& v = jrMembro(o, nome);
  if (v.is_number()) {
    const double d = v.get<double>();
    if (!std::isfinite(d)) throw EZAZiDFeException(std::string("Conteúdo inválido para um número em ") + nome);
    return d;
  }
  if (v.is_string()) return numeroLido(v.get<std::string>(), nome);
  if (v.is_null()) return 0;
  throw EZAZiDFeException(std::string("Conteúdo inválido para um número em ") + nome);
}

// "yyyy-mm-dd" with an optional "Thh:mm[:ss]"; the zero date for an absent or empty
// member. A text of another form, or a date or time that does not exist, makes the
// text unreadable naming the member (a date is never guessed nor dropped).
core::DateTime jrData(const json& o, const char* nome) {
  std::string s = core::trimControl(jrTexto(o, nome));
  if (s.empty()) return {};
  // A time without its seconds reads them as zero.
  if (s.size() == 16 && (s[10] == 'T' || s[10] == ' ')) s += ":00";
  return leitura::DataHora(s, nome);
}

std::string jrDigitos(const std::string& s) {
  std::string d;
  for (char c : s)
    if (c >= '0' && c <= '9') d += c;
  return d;
}

std::string jrAjustar(const std::string& digitos, std::size_t tamanho) {
  if (digitos.size() >= tamanho) return digitos.substr(0, tamanho);
  return std::string(tamanho - digitos.size(), '0') + digitos;
}

// A CPF or CNPJ left-padded with zeros to its size; one with more digits than its size
// is no document of that kind and makes the text unreadable, naming the member (cut to
// the size it would become another person's number).
std::string jrDocumento(const json& o, const char* nome, std::size_t tamanho) {
  const std::string d = jrDigitos(jrTexto(o, nome));
  if (d.size() > tamanho)
    throw EZAZiDFeException("Conteúdo inválido em " + std::string(nome) + ": \"" + d + "\" tem mais de " +
                            std::to_string(tamanho) + " dígitos");
  return jrAjustar(d, tamanho);
}

std::string jrQuebras(const std::string& t, const std::string& marca, bool semCaixa) {
  if (marca.empty()) return t;
  if (!semCaixa) return core::replaceAll(t, marca, "\r\n");
  std::string r;
  const std::string baixo = core::lowerAscii(t), m = core::lowerAscii(marca);
  std::size_t i = 0;
  for (std::size_t p; (p = baixo.find(m, i)) != std::string::npos; i = p + m.size()) r += t.substr(i, p - i) + "\r\n";
  return r + t.substr(i);
}

// The withholdings, the net value and the note's total, worked in money, not in binary
// fractions (0,10 and 0,20 withheld are 0,30).
void jrTotalizar(TValores& v) {
  auto m = [](double x) { return dinheiro(x); };
  const core::Currency retencoes = m(v.ValorPis) + m(v.ValorCofins) + m(v.ValorInss) + m(v.ValorIr) + m(v.ValorCsll);
  const core::Currency descontos = m(v.DescontoCondicionado) + m(v.DescontoIncondicionado);
  v.RetencoesFederais = retencoes.toDouble();
  v.ValorLiquidoNfse = (m(v.ValorServicos) - retencoes - m(v.ValorDeducoes) - descontos - m(v.ValorIssRetido)).toDouble();
  v.ValorTotalNotaFiscal = (m(v.ValorServicos) - descontos).toDouble();
}

}  // namespace

std::string TNFSeRJsonRest::NormatizarMunicipio(const std::string& codigo) {
  if (codigo.size() >= 7 || codigo.size() < 3) return codigo;
  const std::string resto = jrDigitos(codigo.substr(2, 5));
  return codigo.substr(0, 2) + jrAjustar(resto, 5);
}

bool TNFSeRJsonRest::LerXml() {
  if (Arquivo.empty()) throw EZAZiDFeException("Arquivo Json não carregado.");
  const json raiz = leitura::Json(Arquivo);
  // The top-level member decides, not a word somewhere inside a text.
  const bool nfse = raiz.is_object() && raiz.contains("DadosNfse");
  const bool r = nfse ? LerJsonNfse(Arquivo) : LerJsonRps(Arquivo);
  LerItensDaDiscriminacao(NFSe.Servico.Discriminacao);
  if (dif_.tpXmlNoDocumento) NFSe.tpXML = tpXML;
  return r;
}

bool TNFSeRJsonRest::LerJsonNfse(const std::string& texto) { return ler(texto, true); }
bool TNFSeRJsonRest::LerJsonRps(const std::string& texto) { return ler(texto, false); }

bool TNFSeRJsonRest::ler(const std::string& textoOriginal, bool nfse) {
  tpXML = nfse ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
  leitura::ConferirNiveisJson(textoOriginal);
  const json raiz = leitura::Json(SemAcentos(textoOriginal));
  const json& d = jrMembro(raiz, nfse ? "DadosNfse" : "DadosNota");
  if (!d.is_object()) return false;
  TNFSe& n = NFSe;
  n.Servico.CodigoMunicipio = jrTexto(d, "MunicipioPrestacao");
  if (nfse) {
    n.Numero = jrTexto(d, "NumeroNfse");
    n.CodigoVerificacao = jrTexto(d, "CodigoValidacao");
    n.Link = core::replaceAll(jrTexto(d, "LinkNfse"), "&amp;", "&");
    n.SeriePrestacao = jrTexto(jrMembro(d, "Rps"), "Serie");
    n.DataEmissao = jrData(d, "DataEmissao");
    n.Competencia = jrData(d, "Competencia");
    if (jrMembro(d, "Cancelamento").is_object()) {
      // A whole number, maybe negative; a text that is none refuses the document (a
      // situation is never made of the digits it happens to hold).
      const std::string s = core::trimControl(jrTexto(d, "SituacaoNfse"));
      const bool menos = !s.empty() && s.front() == '-';
      if (menos && s.size() == 1)
        throw EZAZiDFeException("Conteúdo inválido para um número inteiro em SituacaoNfse: \"-\"");
      n.Situacao = (menos ? -1 : 1) * leitura::Inteiro(menos ? s.substr(1) : s, "SituacaoNfse");
      if (n.Situacao == -8) n.SituacaoNfse = TStatusNFSe::snNormal;
      if (n.Situacao == -2) {
        n.SituacaoNfse = TStatusNFSe::snCancelado;
        n.MotivoCancelamento = jrTexto(d, "Motivo");
      }
    }
  } else {
    const std::string nat = jrTexto(d, "NaturezaOperacao");
    if (!nat.empty()) n.NaturezaOperacao = StrToNaturezaOperacao(nat);
    const json& at = jrGrupo(d, "Atividade");
    if (at.is_object()) {
      n.Servico.CodigoTributacaoMunicipio = jrTexto(at, "Codigo");
      n.Servico.CodigoCnae = jrTexto(at, "CodigoCnae");
      n.Servico.ItemListaServico = jrTexto(at, "CodigoLc116");
      n.Servico.xItemListaServico = ObterDescricaoServico(jrDigitos(n.Servico.ItemListaServico));
    }
  }
  if (d.contains("Observacoes")) n.OutrasInformacoes = jrQuebras(jrTexto(d, "Observacoes"), quebraLinha_, dif_.quebraSemCaixa);

  const json& v = jrGrupo(d, "Valores");
  if (v.is_object()) {
    TValores& x = n.Servico.Valores;
    // Not withheld only when the document says so: the layout's flag left out (or empty)
    // is a withheld ISS, as the families write it; a text that says neither yes nor no
    // refuses the document, naming it.
    const std::string iss = core::upperAscii(core::trimBlanks(jrTexto(d, "IssRetido")));
    const bool retido = iss.empty() || iss == "S" || iss == "SIM" || iss == "1" || iss == "TRUE";
    if (!retido && iss != "N" && iss != "NAO" && iss != "0" && iss != "2" && iss != "FALSE")
      throw EZAZiDFeException("Conteúdo inválido em IssRetido: \"" + iss + "\" não é um código do leiaute.");
    x.IssRetido = retido ? TnfseSituacaoTributaria::stRetencao : TnfseSituacaoTributaria::stNormal;
    x.ValorServicos = jrNumero(v, "ValorServicos");
    x.ValorDeducoes = jrNumero(v, "ValorDeducoes");
    x.ValorPis = jrNumero(v, "ValorPis");
    x.ValorCofins = jrNumero(v, "ValorCofins");
    x.ValorInss = jrNumero(v, "ValorInss");
    x.ValorIr = jrNumero(v, "ValorIr");
    x.ValorCsll = jrNumero(v, "ValorCsll");
    x.OutrasRetencoes = jrNumero(v, "OutrasRetencoes");
    x.DescontoIncondicionado = jrNumero(v, "DescontoIncondicionado");
    x.DescontoCondicionado = jrNumero(v, "DescontoCondicionado");
    x.BaseCalculo = jrNumero(v, "BaseCalculo");
    x.Aliquota = jrNumero(v, "Aliquota");
    x.ValorIss = jrNumero(v, "ValorIss");
    // The document's ISS is what was withheld when it says so, and nothing was otherwise:
    // the net value follows the document, not what the note held before.
    x.ValorIssRetido = x.IssRetido == TnfseSituacaoTributaria::stRetencao ? x.ValorIss : 0;
    x.ValorTotalTributos = jrNumero(v, "ValorTotalTributos");
    n.ValorCredito = jrNumero(v, "ValorCredito");
    jrTotalizar(x);
  }

  auto endereco = [&](const json& e, TEndereco& destino) {
    if (!e.is_object()) return;
    destino.Endereco = jrTexto(e, "Logradouro");
    destino.Numero = jrTexto(e, "Numero");
    destino.Complemento = jrTexto(e, "Complemento");
    destino.Bairro = jrTexto(e, "Bairro");
    destino.CodigoMunicipio = NormatizarMunicipio(jrTexto(e, "Municipio"));
    destino.CEP = jrTexto(e, "Cep");
    const std::string dig = jrDigitos(destino.CodigoMunicipio);
    if (!dig.empty() && dig.size() <= 9) {
      std::string uf, nome;
      ObterNomeMunicipio(std::stoi(dig), uf, nome);
      destino.xMunicipio = nome;
      if (destino.UF.empty()) destino.UF = uf;
    }
  };
  auto contato = [&](const json& c, TContato& destino) {
    if (!c.is_object()) return;
    destino.Telefone = jrTexto(c, "Telefone");
    destino.Email = jrTexto(c, "Email");
  };

  const json& p = jrGrupo(d, "Prestador");
  if (p.is_object()) {
    n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = jrTexto(p, "InscricaoMunicipal");
    if (nfse) {
      n.Prestador.RazaoSocial = jrTexto(p, "RazaoSocial");
      n.Prestador.NomeFantasia = jrTexto(p, "NomeFantasia");
      n.Prestador.IdentificacaoPrestador.CpfCnpj = jrDocumento(p, "Cnpj", 14);
      endereco(jrGrupo(p, "Endereco"), n.Prestador.Endereco);
      contato(jrGrupo(p, "Contato"), n.Prestador.Contato);
    }
  }

  const json& t = jrGrupo(d, "Tomador");
  if (t.is_object()) {
    n.Tomador.RazaoSocial = jrTexto(t, "RazaoSocial");
    n.Tomador.NomeFantasia = jrTexto(t, "NomeFantasia");
    const std::string tipo = core::upperAscii(core::trimBlanks(jrTexto(t, "TipoPessoa")));
    const bool juridica = tipo == "J" || tipo == "2";
    // A taker abroad ("E") has no CPF or CNPJ to fill: its document stays as written.
    n.Tomador.IdentificacaoTomador.CpfCnpj =
        tipo == "E" ? jrDigitos(jrTexto(t, "NrDocumento")) : jrDocumento(t, "NrDocumento", juridica ? 14 : 11);
    endereco(jrGrupo(t, "Endereco"), n.Tomador.Endereco);
    contato(jrGrupo(t, "Contato"), n.Tomador.Contato);
    n.Tomador.IdentificacaoTomador.Tipo =
        !juridica ? TTipoPessoa::tpPF
        : n.Tomador.Endereco.CodigoMunicipio == n.Prestador.Endereco.CodigoMunicipio ? TTipoPessoa::tpPJdoMunicipio
                                                                                      : TTipoPessoa::tpPJforaMunicipio;
  }

  const json& rps = jrGrupo(d, "Rps");
  if (rps.is_object()) {
    n.DataEmissaoRps = jrData(rps, "DataEmissao");
    // An RPS without its date leaves the NFS-e's own emission date.
    if (dif_.dataRpsEmissao && !n.DataEmissaoRps.isEmpty()) n.DataEmissao = n.DataEmissaoRps;
    n.IdentificacaoRps.Numero = jrTexto(rps, "Numero");
    n.IdentificacaoRps.Serie = jrTexto(rps, "Serie");
  }

  const json& s = jrMembro(d, "Servicos");
  if (!s.is_null() && !s.is_array()) throw EZAZiDFeException("Conteúdo inválido em Servicos: não é uma lista.");
  // No more items than a note holds: a list of empty objects would hold a model item for each.
  if (s.is_array()) leitura::Repetidos(s.size(), "Servicos", nfse ? "DadosNfse" : "DadosNota", kMaxItensServico);
  // Every item has the shape of one before the list is replaced.
  for (std::size_t k = 0; s.is_array() && k < s.size(); ++k)
    if (!s[k].is_object())
      throw EZAZiDFeException("Conteúdo inválido em Servicos (item " + std::to_string(k + 1) + "): não é um objeto.");
  // The array is the document's whole list: a note that reads its NFS-e back does not
  // keep its items twice.
  if (s.is_array()) n.Servico.ItemServico.Clear();
  if (s.is_array())
    for (const json& e : s) {
      TItemServicoCollectionItem& it = n.Servico.ItemServico.New();
      it.Unidade = jrTexto(e, "Unidade");
      it.Descricao = jrQuebras(jrTexto(e, "Descricao"), quebraLinha_, dif_.quebraSemCaixa);
      it.Quantidade = jrNumero(e, "Quantidade");
      it.ValorUnitario = std::round(jrNumero(e, "ValorUnitario") * 10000.0) / 10000.0;
      it.ValorTotal = it.ValorUnitario * it.Quantidade;
    }
  return true;
}

// ---------------- INI interchange ----------------

bool TNFSeRJsonRest::LerIni() {
  if (!dif_.iniProprio) return TNFSeRClass::LerIni();
  if (Arquivo.find('[') == std::string::npos || Arquivo.find(']') == std::string::npos ||
      Arquivo.find('=') == std::string::npos)
    throw EZAZiDFeException("String INI informada não é válida.");
  quebraLinha_ = provider_.ConfigGeral().QuebradeLinha;
  // A key given twice in a section refuses the text, naming its line.
  const TIniFile ini = TIniFile::fromText(core::isValidUtf8(Arquivo) ? Arquivo : core::cp1252ToUtf8(Arquivo), true, true);
  TNFSe& n = NFSe;
  const bool nfse = ini.ReadString("IdentificacaoNFSe", "TipoXML", "") == "NFSE";
  tpXML = nfse ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
  n.tpXML = tpXML;
  const bool bh = bauhaus();
  auto txt = [&](const char* s, const char* k, const char* def = "") { return ini.ReadString(s, k, def); };
  auto dec = [&](const char* s, const char* k) { return numeroLido(txt(s, k), std::string(s) + "/" + k); };
  // Absent: unchanged; a text that is no date refuses the INI naming its key.
  auto data = [&](const char* s, const char* k, core::DateTime& destino) {
    const std::string v = core::trimBlanks(txt(s, k));
    if (v.empty()) return false;
    destino = leitura::DataResposta(v, "[" + std::string(s) + "] " + k);
    return true;
  };
  auto quebras = [&](const std::string& t) { return jrQuebras(t, quebraLinha_, dif_.quebraSemCaixa); };
  bool ok = true;

  if (nfse && ini.HasSection("IdentificacaoNFSe")) {
    n.Numero = txt("IdentificacaoNFSe", "Numero");
    n.CodigoVerificacao = txt("IdentificacaoNFSe", "CodigoVerificacao");
    n.Link = txt("IdentificacaoNFSe", "Link");
    n.ValorCredito = dec("IdentificacaoNFSe", "ValorCredito");
    const std::string st = txt("IdentificacaoNFSe", "StatusNFSe");
    if (!st.empty()) n.SituacaoNfse = StrToStatusNFSe(ok, st);
    if (bh) n.SeriePrestacao = txt("IdentificacaoNFSe", "SeriePrestacao");
  }
  if (nfse && ini.HasSection("NFSeCancelamento")) n.MotivoCancelamento = txt("NFSeCancelamento", "MotivoCancelamento");
  if (nfse && ini.HasSection("DadosPrestador")) {
    const char* s = "DadosPrestador";
    TDadosPrestador& p = n.Prestador;
    p.RazaoSocial = txt(s, "RazaoSocial");
    p.NomeFantasia = txt(s, "NomeFantasia");
    p.IdentificacaoPrestador.CpfCnpj = txt(s, "CNPJ");
    p.IdentificacaoPrestador.InscricaoMunicipal = txt(s, "InscricaoMunicipal");
    p.Endereco.Endereco = txt(s, "Logradouro");
    p.Endereco.Numero = txt(s, "Numero");
    p.Endereco.Complemento = txt(s, "Complemento");
    p.Endereco.Bairro = txt(s, "Bairro");
    p.Endereco.CodigoMunicipio = txt(s, "CodigoMunicipio");
    p.Endereco.xMunicipio = txt(s, "xMunicipio");
    p.Endereco.UF = txt(s, "UF");
    p.Endereco.CEP = txt(s, "CEP");
    p.Contato.Telefone = txt(s, "Telefone");
    p.Contato.Email = txt(s, "Email");
  }
  if (!nfse && ini.HasSection("Prestador")) {
    if (bh) n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = txt("Prestador", "InscricaoMunicipal");
    else n.Prestador.IdentificacaoPrestador.CpfCnpj = txt("Prestador", "CNPJ");
  }
  if (ini.HasSection("Tomador")) {
    const char* s = "Tomador";
    TDadosTomador& t = n.Tomador;
    if (bh) t.IdentificacaoTomador.Tipo = provider_.StrToTipoPessoa(ok, txt(s, "Tipo", "1"));
    t.IdentificacaoTomador.CpfCnpj = txt(s, "CNPJCPF");
    t.IdentificacaoTomador.InscricaoMunicipal = txt(s, "InscricaoMunicipal");
    if (!bh) t.IdentificacaoTomador.InscricaoEstadual = txt(s, "InscricaoEstadual");
    t.RazaoSocial = txt(s, "RazaoSocial");
    t.NomeFantasia = txt(s, "NomeFantasia");
    t.Endereco.CodigoMunicipio = txt(s, "CodigoMunicipio");
    t.Endereco.Bairro = txt(s, "Bairro");
    t.Endereco.Endereco = txt(s, "Logradouro");
    t.Endereco.Numero = txt(s, "Numero");
    t.Endereco.Complemento = txt(s, "Complemento");
    t.Endereco.CodigoPais = interchange::ini::integerAt(ini, s, "CodigoPais", 0);
    if (bh) t.Endereco.CEP = txt(s, "CEP");
    t.Contato.Telefone = txt(s, "Telefone");
    t.Contato.Email = txt(s, "Email");
  }
  if (ini.HasSection("IdentificacaoRps")) {
    const char* s = "IdentificacaoRps";
    n.IdentificacaoRps.Numero = txt(s, "Numero", "0");
    n.IdentificacaoRps.Serie = txt(s, "Serie", "0");
    const bool temData = data(s, "DataEmissaoRps", n.DataEmissaoRps);
    if (bh) {
      if (temData) n.DataEmissao = n.DataEmissaoRps;
      else data(s, "DataEmissao", n.DataEmissao);
    }
    if (nfse || bh) n.NaturezaOperacao = StrToNaturezaOperacao(txt(s, "NaturezaOperacao", "0"));
    if (nfse) {
      n.SeriePrestacao = txt(s, "SeriePrestacao");
      n.OutrasInformacoes = quebras(txt(s, "OutrasInformacoes"));
      if (bh) data(s, "DataEmissao", n.DataEmissao);
      data(s, "Competencia", n.Competencia);
    }
  }
  if (ini.HasSection("Servico")) {
    const char* s = "Servico";
    n.Servico.ItemListaServico = txt(s, "ItemListaServico");
    n.Servico.xItemListaServico = txt(s, "xItemListaServico");
    if (!bh) n.Servico.Discriminacao = quebras(txt(s, "Discriminacao"));
    n.Servico.CodigoTributacaoMunicipio = txt(s, "CodigoTributacaoMunicipio");
    n.Servico.CodigoCnae = txt(s, "CodigoCnae");
    if (nfse || bh) n.Servico.CodigoMunicipio = txt(s, "CodigoMunicipio");
  }
  if (bh && !nfse)
    for (int i = 1;; ++i) {
      char secao[16];
      std::snprintf(secao, sizeof secao, "Itens%03d", i);
      const std::string descricao = txt(secao, "Descricao", "FIM");
      if (descricao == "FIM") break;
      // The sections are numbered with three digits: an item past them refuses the text,
      // it is never dropped.
      if (i > 999) throw EZAZiDFeException("A seção Itens se repete mais de 999 vezes; o leiaute admite até 999.");
      TItemServicoCollectionItem& it = n.Servico.ItemServico.New();
      it.Unidade = txt(secao, "Unidade");
      it.Descricao = quebras(descricao);
      it.Quantidade = dec(secao, "Quantidade");
      it.ValorUnitario = dec(secao, "ValorUnitario");
    }
  if (ini.HasSection("Valores")) {
    const char* s = "Valores";
    TValores& v = n.Servico.Valores;
    v.Aliquota = dec(s, "Aliquota");
    v.ValorServicos = dec(s, "ValorServicos");
    v.ValorDeducoes = dec(s, "ValorDeducoes");
    v.DescontoCondicionado = dec(s, "DescontoCondicionado");
    v.DescontoIncondicionado = dec(s, "DescontoIncondicionado");
    v.BaseCalculo = dec(s, "BaseCalculo");
    v.ValorCofins = dec(s, "ValorCofins");
    v.ValorCsll = dec(s, "ValorCsll");
    v.ValorInss = dec(s, "ValorInss");
    v.ValorIr = dec(s, "ValorIr");
    v.ValorPis = dec(s, "ValorPis");
    // Absent: nothing withheld, never a withholding nobody wrote.
    // A code outside the table is refused: taken for its first value it would make a
    // withholding nobody wrote.
    const std::string retido = txt(s, "ISSRetido", "");
    v.IssRetido = provider_.StrToSituacaoTributaria(ok, retido);
    if (!ok && !core::trimBlanks(retido).empty())
      interchange::ini::unreadableCode(retido, "[Valores] ISSRetido");
    if (retido.empty()) v.IssRetido = TnfseSituacaoTributaria::stNenhum;
    if (nfse) {
      v.OutrasRetencoes = dec(s, "OutrasRetencoes");
      v.ValorIss = dec(s, "ValorIss");
      v.ValorTotalTributos = dec(s, "ValorTotalTributos");
    }
    jrTotalizar(v);
  }
  return true;
}

}  // namespace orvane::dfe::nfse
