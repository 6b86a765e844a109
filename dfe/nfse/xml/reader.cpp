#include "dfe/nfse/xml/reader.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/text.h"
#include "dfe/common/interchange/inivalues.h"
#include "dfe/common/leitura.h"
#include "dfe/common/xmlwriter.h"
#include "dfe/common/conversions.h"
#include "dfe/nfse/codes/arquivos.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/codes/paises.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

namespace pd = orvane::platform::dfe;

TNFSeRClass::TNFSeRClass(IZAZiNFSeXProvider& provider, TNFSe& nfse) : NFSe(nfse), provider_(provider) {}

void TNFSeRClass::Configuracao() {
  quebraLinha_ = provider_.ConfigGeral().QuebradeLinha;
  provider_.ConfigGeral().ImprimirLocalPrestServ =
      !provider_.ConfigGeral().Params.TemParametro("NaoImprimirLocalPrestServ");
}

bool TNFSeRClass::LerXml() { throw EZAZiDFeException(NomeClasse() + ".LerXml, não implementado"); }

TtpXML TNFSeRClass::DefinirTipoXml(const std::string& texto) {
  std::string t = texto;
  for (const char* p : {"ns1:", "ns2:", "ns3:", "ns4:", "ns5:", "tc:", "ii:", "p1:", "nfse:", "m:", "s01:"})
    t = core::replaceAll(t, p, "");
  t = core::lowerAscii(t);
  return t.find("/infnfse>") != std::string::npos || t.find("/identificacaonfse>") != std::string::npos
             ? TtpXML::txmlNFSe
             : TtpXML::txmlRPS;
}

namespace {

bool temDocumento(pd::XmlElement e) {
  for (const char* n : {"InfNfse", "IdentificacaoNfse", "InfDeclaracaoPrestacaoServico", "InfRps", "Rps", "Nfse"})
    if (e.find(n)) return true;
  return false;
}

bool temFilhoElemento(pd::XmlElement e) { return static_cast<bool>(e.firstChild()); }

// The first element of the tree that holds only text, and that text is an XML
// document carrying an NFS-e or an RPS.
std::string documentoEscapado(pd::XmlElement e) {
  if (!temFilhoElemento(e)) {
    const std::string t = core::trimControl(e.text());
    if (t.size() > 2 && t.front() == '<' && t.back() == '>') {
      try {
        pd::XmlDocument d = pd::XmlDocument::parseUntrusted(t);
        if (d.root() && temDocumento(d.root())) return t;
      } catch (const std::exception&) {
      }
    }
    return {};
  }
  for (pd::XmlElement c = e.firstChild(); c; c = c.nextSibling()) {
    std::string t = documentoEscapado(c);
    if (!t.empty()) return t;
  }
  return {};
}

// The text as a document. A text that is no XML only because of the HTML names of the
// accented letters ("&ccedil;", unknown to XML) or of a bare "&" in a value is read with
// those letters decoded and that "&" as text; any other fault refuses the text as the
// parser found it.
pd::XmlDocument lerDocumento(std::string& texto) {
  try {
    return pd::XmlDocument::parseUntrusted(texto);
  } catch (const std::exception&) {
    const std::string reparado = EscaparEComercialSolto(DecodificarEntidades(texto));
    if (reparado == texto) throw;
    try {
      pd::XmlDocument d = pd::XmlDocument::parseUntrusted(reparado);
      texto = reparado;
      return d;
    } catch (const std::exception&) {
    }
    throw;
  }
}

}  // namespace

// The character references of an answer the parser would not read, in one pass: the
// named Latin-1 letters (HTML names, unknown to XML) and the numeric forms, decimal or
// hexadecimal, of printable characters. The five XML entities and the numeric forms of
// markup ("<", ">", "&", quotes), blanks and control characters are left to the parser,
// which decodes them once, in the text node that holds them: the document stays well
// formed, and "&amp;lt;" is read as "&lt;", never as "<". What a reference yields is
// never read again; an unknown name or a malformed number stays as it is.
std::string DecodificarEntidades(const std::string& t) {
  struct NomeEntidade {
    const char* nome;
    const char* texto;
  };
  static const NomeEntidade k[] = {
      {"aacute", "á"}, {"acirc", "â"}, {"atilde", "ã"}, {"agrave", "à"}, {"eacute", "é"}, {"ecirc", "ê"},
      {"iacute", "í"}, {"oacute", "ó"}, {"otilde", "õ"}, {"ocirc", "ô"}, {"uacute", "ú"}, {"uuml", "ü"},
      {"ccedil", "ç"}, {"Aacute", "Á"}, {"Acirc", "Â"}, {"Atilde", "Ã"}, {"Agrave", "À"}, {"Eacute", "É"},
      {"Ecirc", "Ê"},  {"Iacute", "Í"}, {"Oacute", "Ó"}, {"Otilde", "Õ"}, {"Ocirc", "Ô"}, {"Uacute", "Ú"},
      {"Uuml", "Ü"},   {"Ccedil", "Ç"}};
  std::string s;
  s.reserve(t.size());
  for (std::size_t i = 0; i < t.size(); ++i) {
    // The longest reference read is "&#x10FFFF;" (nine letters after the "&"): the ";" is
    // looked for no further, so a text of many bare "&" costs no more than its length.
    std::size_t f = std::string::npos;
    if (t[i] == '&')
      for (std::size_t j = i + 1; j < t.size() && j - i <= 9; ++j)
        if (t[j] == ';') {
          f = j;
          break;
        }
    if (f == std::string::npos) {
      s += t[i];
      continue;
    }
    const std::string_view ref = std::string_view(t).substr(i + 1, f - i - 1);
    bool lida = false;
    if (ref.size() > 1 && ref[0] == '#') {
      const bool hex = ref[1] == 'x' || ref[1] == 'X';
      const std::string_view digitos = ref.substr(hex ? 2 : 1);
      char32_t cp = 0;
      bool ok = !digitos.empty();
      for (char c : digitos) {
        const int v = c >= '0' && c <= '9'             ? c - '0'
                      : hex && c >= 'a' && c <= 'f'    ? c - 'a' + 10
                      : hex && c >= 'A' && c <= 'F'    ? c - 'A' + 10
                                                       : -1;
        if (v < 0) {
          ok = false;
          break;
        }
        cp = cp * (hex ? 16 : 10) + static_cast<char32_t>(v);
      }
      const bool marcacao = cp == '<' || cp == '>' || cp == '&' || cp == '"' || cp == '\'';
      if (ok && cp > 0x20 && !marcacao && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF) && cp != 0xFFFE &&
          cp != 0xFFFF) {
        core::appendUtf8(s, cp);
        lida = true;
      }
    } else {
      for (const NomeEntidade& n : k)
        if (ref == n.nome) {
          s += n.texto;
          lida = true;
          break;
        }
    }
    if (lida) i = f;
    else s += t[i];
  }
  return s;
}

std::string EscaparEComercialSolto(const std::string& t) {
  auto referencia = [&](std::size_t p) {
    for (const char* nome : {"amp;", "lt;", "gt;", "quot;", "apos;"})
      if (t.compare(p, std::char_traits<char>::length(nome), nome) == 0) return true;
    if (p >= t.size() || t[p] != '#') return false;
    const bool hex = p + 1 < t.size() && (t[p + 1] == 'x' || t[p + 1] == 'X');
    std::size_t q = p + (hex ? 2 : 1);
    const std::size_t inicio = q;
    while (q < t.size() && (hex ? std::isxdigit(static_cast<unsigned char>(t[q])) != 0
                               : std::isdigit(static_cast<unsigned char>(t[q])) != 0))
      ++q;
    return q > inicio && q < t.size() && t[q] == ';';
  };
  std::string r;
  r.reserve(t.size());
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '&' && !referencia(i + 1)) r += "&amp;";
    else r += t[i];
  }
  return r;
}

pd::XmlDocument TNFSeRClass::CarregarDocumento() {
  if (core::trimControl(Arquivo).empty()) throw EZAZiDFeException("Arquivo xml não carregado.");
  std::string texto = core::isValidUtf8(Arquivo) ? Arquivo : core::cp1252ToUtf8(Arquivo);
  pd::XmlDocument d = lerDocumento(texto);
  if (!d.root()) throw EZAZiDFeException("Arquivo xml vazio.");
  if (!temDocumento(d.root())) {
    // An answer may carry the document escaped as text: only that text is unescaped,
    // so markup written in a description stays text.
    const std::string dentro = documentoEscapado(d.root());
    if (!dentro.empty()) {
      texto = dentro;
      d = pd::XmlDocument::parseUntrusted(texto);
    }
  }
  Arquivo = texto;
  return d;
}

std::string TNFSeRClass::Texto(XmlElement no, std::string_view nome) {
  if (!no) return {};
  // A value the layout gives once, given twice, is no value: which of the two the
  // municipality meant cannot be told, so the document is refused naming the element.
  const std::vector<XmlElement> v = no.children(nome);
  if (v.size() > 1)
    throw EZAZiException("O elemento " + std::string(nome) + " de " + no.name() +
                         " aparece mais de uma vez; o leiaute o admite uma só vez.");
  return v.empty() ? std::string() : leitura::Texto(v.front());
}

TNFSeRClass::XmlElement TNFSeRClass::Grupo(XmlElement no, std::string_view nome) {
  if (!no) return {};
  const std::vector<XmlElement> v = no.children(nome);
  if (v.size() > 1)
    throw EZAZiException("O grupo " + std::string(nome) + " de " + no.name() +
                         " aparece mais de uma vez; o leiaute o admite uma só vez.");
  return v.empty() ? XmlElement() : v.front();
}

int TNFSeRClass::Inteiro(XmlElement no, std::string_view nome) {
  // A whole number of the answer, never made of the digits it happens to contain: a text
  // that is none raises naming the element (the answer is then unreadable).
  return leitura::Inteiro(Texto(no, nome), nome);
}

void TNFSeRClass::RecusarCodigo(std::string_view texto, std::string_view nome) {
  interchange::ini::unreadableCode(texto, nome);
}

double TNFSeRClass::Decimal(XmlElement no, std::string_view nome) { return leitura::Decimal(Texto(no, nome), nome); }

core::DateTime TNFSeRClass::Data(XmlElement no, std::string_view nome) {
  const std::string t = Texto(no, nome);
  return t.empty() ? core::DateTime() : leitura::Data(t, nome);
}

core::DateTime TNFSeRClass::DataHora(XmlElement no, std::string_view nome) {
  const std::string t = Texto(no, nome);
  if (t.empty()) return {};
  return t.size() <= 10 ? leitura::Data(t, nome) : leitura::DataHora(t, nome);
}

core::DateTime TNFSeRClass::DataDiaMesAno(const std::string& texto, std::string_view nome) {
  return leitura::DataDiaMesAno(texto, nome);
}

core::DateTime TNFSeRClass::DataDiaMesAno(XmlElement no, std::string_view nome) const {
  return leitura::DataDiaMesAno(Texto(no, nome), nome);
}

TNFSeRClass::XmlElement TNFSeRClass::FilhoOuProprio(XmlElement no, std::string_view nome) {
  if (!no) return {};
  XmlElement c = no.child(nome);
  return c ? c : no;
}

void TNFSeRClass::ConferirValorLiquido(double& valorLiquido, double calculado, double valorServicos) {
  if (valorLiquido == 0) {
    if (calculado >= 0) valorLiquido = calculado;
    return;
  }
  if (valorServicos != 0 && std::fabs(valorLiquido - calculado) >= 0.005) {
    char b[96];
    std::snprintf(b, sizeof b, "ValorLiquidoNfse %.2f difere do calculado pelos valores (%.2f).", valorLiquido, calculado);
    Alertas.push_back(b);
  }
}

void TNFSeRClass::CarregarIniParamsTab(bool apenasUmaVez) {
  if (apenasUmaVez && tabelaCarregada_) return;
  if (ParamsTab.empty()) {
    ParamsTab = LerTabelaDeServicos(core::trimControl(provider_.ConfigGeral().IniTabServicos));
  }
  tabela_ = TIniFile::fromText(ParamsTab);
  tabelaCarregada_ = true;
}

std::string TNFSeRClass::ObterDescricaoServico(const std::string& codigo) {
  const std::string d = digitsOf(codigo);
  if (provider_.ConfigGeral().TabServicosExt) return ObterDescricaoServicoArquivo(d);
  if (!tabelaCarregada_) return {};
  return tabela_.ReadString(d, "Descricao", "");
}

std::string TNFSeRClass::NormatizarItemListaServico(const std::string& codigo) {
  if (codigo.size() > 5) return codigo;
  const std::string d = digitsOf(codigo);
  long long v = d.empty() ? 0 : std::stoll(d);
  if (v < 100) v = v * 100 + 1;
  char b[32];
  std::snprintf(b, sizeof b, "%04lld", v);
  const std::string quatro(b);
  const std::string a = quatro.substr(0, 2) + "." + quatro.substr(2, 2);
  std::snprintf(b, sizeof b, "%06lld", v);
  const std::string seis(b);
  const std::string bForma = seis.substr(0, 2) + "." + seis.substr(2, 2) + "." + seis.substr(4, 2);
  return ObterDescricaoServico(bForma).empty() ? a : bForma;
}

std::string TNFSeRClass::NormatizarCodigoServico(const std::string& codigo) {
  if (codigo.size() >= 7) return codigo;
  const std::string resto = codigo.size() > 2 ? codigo.substr(2, 5) : std::string();
  long long v = 0;
  if (!resto.empty() && resto.find_first_not_of("0123456789") == std::string::npos) v = std::stoll(resto);
  char b[16];
  std::snprintf(b, sizeof b, "%05lld", v);
  return codigo.substr(0, 2) + b;
}

double TNFSeRClass::NormatizarAliquota(double aliquota) { return aliquota < 1 ? aliquota * 100 : aliquota; }

void TNFSeRClass::ObterNomeMunicipio(int codigoIbge, std::string& uf, std::string& nome) const {
  uf.clear();
  nome.clear();
  if (!IniParams) return;
  const std::string s = std::to_string(codigoIbge);
  uf = IniParams->ReadString(s, "UF", "");
  nome = IniParams->ReadString(s, "Nome", "");
}

namespace {

// The bracketed block of a description: from the first "[" or "{" to its matching
// closer, else the whole text.
std::string blocoDeItens(const std::string& t) {
  const std::size_t ini = t.find_first_of("[{");
  if (ini == std::string::npos) return t;
  const char abre = t[ini], fecha = abre == '[' ? ']' : '}';
  int nivel = 0;
  for (std::size_t i = ini; i < t.size(); ++i) {
    if (t[i] == abre) ++nivel;
    else if (t[i] == fecha && --nivel == 0) return t.substr(ini, i - ini + 1);
  }
  return t;
}

double numeroJson(const nlohmann::json& o, const char* chave) {
  if (!o.contains(chave)) return 0;
  const nlohmann::json& v = o[chave];
  if (v.is_number()) {
    const double d = v.get<double>();
    if (!std::isfinite(d)) throw EZAZiDFeException(std::string("Conteúdo inválido para um número em ") + chave);
    return d;
  }
  if (v.is_string()) return leitura::Decimal(v.get<std::string>(), chave);
  if (v.is_null()) return 0;
  throw EZAZiDFeException(std::string("Conteúdo inválido para um número em ") + chave + ": " + v.dump());
}

std::string textoJson(const nlohmann::json& o, const char* chave) {
  if (!o.contains(chave)) return {};
  const nlohmann::json& v = o[chave];
  return v.is_string() ? v.get<std::string>() : v.dump();
}

}  // namespace

void TNFSeRClass::LerItensDaDiscriminacao(const std::string& texto) {
  DetalharServico = false;
  if (texto.empty()) return;
  std::string bloco = blocoDeItens(texto);
  for (char c : {'[', ']', '{', '}'})
    if (bloco.find(c) == std::string::npos) return;
  DetalharServico = true;
  // The items a description carries are never more than an invoice's item list holds:
  // a description of millions of empty items would otherwise hold a model item for
  // each, gigabytes for one text.
  constexpr std::size_t kMaxItens = kMaxItensServico;
  const EZAZiDFeException demais("A Discriminacao traz mais de " + std::to_string(kMaxItens) +
                                  " itens; uma nota admite até " + std::to_string(kMaxItens) + ".");
  auto novo = [&](const std::string& item, const std::string& descricao, double qtd, double unit, double total,
                  double base, double aliq, double iss) {
    TItemServicoCollectionItem& i = NFSe.Servico.ItemServico.New();
    i.ItemListaServico = NormatizarItemListaServico(item.empty() ? NFSe.Servico.ItemListaServico : item);
    i.xItemListaServico = ObterDescricaoServico(i.ItemListaServico);
    i.Descricao = descricao;
    // Four decimals, as currency values are kept; a figure beyond what they hold is
    // refused rather than wrapped.
    auto c4 = [](double v, const char* chave) {
      if (!std::isfinite(v) || std::fabs(v) >= 9.0e14)
        throw EZAZiDFeException(std::string("Conteúdo inválido para um número em Discriminacao/") + chave);
      return static_cast<double>(std::llround(v * 10000)) / 10000;
    };
    i.Quantidade = c4(qtd, "Quantidade");
    i.ValorUnitario = c4(unit, "ValorUnitario");
    i.ValorTotal = c4(total, "ValorServico");
    i.BaseCalculo = c4(base, "ValorBaseCalculo");
    i.Aliquota = c4(aliq, "Aliquota");
    i.ValorISS = c4(iss, "ValorISS");
    if (i.ValorTotal == 0) i.ValorTotal = i.ValorUnitario * i.Quantidade;
    if (i.BaseCalculo == 0) i.BaseCalculo = i.ValorTotal;
    i.ValorBCINSS = i.BaseCalculo;
    if (i.ValorISS == 0) i.ValorISS = i.BaseCalculo * i.Aliquota / 100;
  };
  if (bloco.find("\":") != std::string::npos) {
    // Counted while parsing: the objects of the list are refused before they are all
    // held at once.
    std::size_t objetos = 0;
    nlohmann::json j;
    try {
      j = nlohmann::json::parse(
          "{\"a\":" + bloco + "}", [&](int nivel, nlohmann::json::parse_event_t ev, nlohmann::json&) {
            if (nivel == 2 && ev == nlohmann::json::parse_event_t::object_start && ++objetos > kMaxItens)
              throw demais;
            return true;
          });
    } catch (const nlohmann::json::parse_error&) {
      // A free description that only looks like a list ("Revisão {"sala": [2]}") holds
      // no items: it stays the description, and the note is read.
      DetalharServico = false;
      return;
    } catch (const nlohmann::json::exception&) {
      throw EZAZiDFeException("Conteúdo inválido para um número em Discriminacao/itens: um valor fora do intervalo.");
    }
    const nlohmann::json& a = j["a"];
    if (!a.is_array()) return;
    for (const nlohmann::json& o : a) {
      if (!o.is_object()) continue;
      novo(textoJson(o, "ItemServico"), textoJson(o, "Descricao"), numeroJson(o, "Quantidade"),
           numeroJson(o, "ValorUnitario"), numeroJson(o, "ValorServico"), numeroJson(o, "ValorBaseCalculo"),
           numeroJson(o, "Aliquota"), numeroJson(o, "ValorISS"));
    }
    return;
  }
  // A run of item openings counts as one; in one pass, so that a long run costs no more
  // than reading it.
  {
    const std::string_view um = "{[[Descricao=";
    std::string unico;
    unico.reserve(bloco.size());
    for (std::size_t i = 0; i < bloco.size();) {
      if (bloco.compare(i, um.size(), um) == 0) {
        unico += um;
        for (i += um.size(); bloco.compare(i, um.size(), um) == 0;) i += um.size();
      } else {
        unico += bloco[i++];
      }
    }
    bloco = std::move(unico);
  }
  const std::size_t corte = bloco.find("]]}][");
  if (corte != std::string::npos) bloco.resize(corte + 3);
  // Every key is sought from the search position, which only moves on: each key's search
  // resumes where its last one ended, and no "]" lies past the last one, so a long
  // description is read a few times over rather than once per item and key.
  std::size_t pos = 0;
  const std::size_t ultimoFecho = bloco.rfind(']');
  std::map<std::string_view, std::size_t> achados;
  auto valor = [&](const char* chave) {
    auto [a, primeira] = achados.try_emplace(chave, std::string::npos);
    if (primeira || (a->second != std::string::npos && a->second < pos)) a->second = bloco.find(chave, pos);
    const std::size_t k = a->second;
    if (k == std::string::npos) return std::string();
    const std::size_t ini = k + std::string_view(chave).size() + 1;
    if (ultimoFecho == std::string::npos || ini > ultimoFecho) return std::string();
    const std::size_t fim = bloco.find(']', ini);
    pos = fim;
    return bloco.substr(ini, fim - ini);
  };
  for (std::size_t lidos = 0;; ++lidos) {
    const std::string descricao = valor("Descricao");
    if (descricao.empty()) break;
    if (lidos == kMaxItens) throw demais;
    const std::string item = valor("ItemServico");
    double n[6];
    const char* chaves[] = {"Quantidade", "ValorUnitario", "ValorServico", "ValorBaseCalculo", "Aliquota", "ValorISS"};
    for (int i = 0; i < 6; ++i) n[i] = leitura::Decimal(valor(chaves[i]), std::string("Discriminacao/") + chaves[i]);
    novo(item, descricao, n[0], n[1], n[2], n[3], n[4], n[5]);
  }
}

void TNFSeRClass::LerCampoLink() {
  if (!NFSe.Link.empty()) return;
  const std::string baixo = core::lowerAscii(NFSe.OutrasInformacoes);
  std::size_t p = baixo.find("http://");
  if (p == std::string::npos) p = baixo.find("https://");
  std::string link;
  if (p != std::string::npos) {
    // The link ends at the first blank, and at a line break or tab too: the remarks come
    // with their lines as CR LF, and the next line is no part of the address.
    const std::string& t = NFSe.OutrasInformacoes;
    std::size_t f = p;
    while (f < t.size() && static_cast<unsigned char>(t[f]) > 0x20) ++f;
    link = t.substr(p, f - p);
  } else {
    TLinkNFSeParam param;
    param.Ambiente = provider_.ConfigGeral().Ambiente == TZAZiTipoAmbiente::taProducao ? 0 : 1;
    param.ProLinkURL = provider_.ConfigWebServices().Producao.LinkURL;
    param.HomLinkURL = provider_.ConfigWebServices().Homologacao.LinkURL;
    param.xMunicipio = provider_.ConfigGeral().xMunicipio;
    link = NFSe.LinkNFSe(&param);
  }
  NFSe.Link = core::trimControl(link);
}

namespace {
// The reform's groups are each given once in their parent: a second copy (two
// destinations, two values groups) refuses the document, naming it.
pd::XmlElement filho(pd::XmlElement e, std::string_view nome) {
  if (!e) return {};
  const std::vector<pd::XmlElement> v = e.children(nome);
  if (v.size() > 1)
    throw EZAZiException("O grupo " + std::string(nome) + " de " + e.name() +
                         " aparece mais de uma vez; o leiaute o admite uma só vez.");
  return v.empty() ? pd::XmlElement() : v.front();
}
}  // namespace

std::vector<pd::XmlElement> TNFSeRClass::Repetidos(XmlElement p, std::string_view tag, std::size_t max) {
  // The component's callers take its own kind of error.
  try {
    return leitura::Repetidos(p, tag, max);
  } catch (const EZAZiDFeException&) {
    throw;
  } catch (const EZAZiException& e) {
    throw EZAZiDFeException(e.what());
  }
}

void TNFSeRClass::Repetidos(std::size_t quantos, std::string_view tag, std::string_view pai, std::size_t max) {
  try {
    leitura::Repetidos(quantos, tag, pai, max);
  } catch (const EZAZiDFeException&) {
    throw;
  } catch (const EZAZiException& e) {
    throw EZAZiDFeException(e.what());
  }
}

void TNFSeRClass::LerIBSCBSDPS(XmlElement no, TIBSCBSDPS& r) {
  XmlElement g = filho(no, "IBSCBS");
  if (!g) return;
  const std::string fin = Texto(g, "finNFSe");
  if (!fin.empty()) r.finNFSe = StrTofinNFSe(fin);
  r.indFinal = StrToindFinal(Texto(g, "indFinal"));
  r.cIndOp = Texto(g, "cIndOp");
  r.tpOper = StrTotpOperGovNFSe(Texto(g, "tpOper"));
  // A group that is present replaces what the note held.
  if (XmlElement refs = filho(g, "gRefNFSe")) {
    r.gRefNFSe.Clear();
    for (XmlElement ref : Repetidos(refs, "refNFSe", 99)) r.gRefNFSe.New().refNFSe = leitura::Texto(ref);
  }
  r.tpEnteGov = StrToTipoEnteGov(Texto(g, "tpEnteGov"));
  const std::string dest = Texto(g, "indDest");
  if (!dest.empty()) r.indDest = StrToindDest(dest);
  if (XmlElement d = filho(g, "dest")) {
    TDadosdaPessoa& p = r.dest;
    p.CNPJCPF = Texto(d, "CNPJ");
    if (p.CNPJCPF.empty()) p.CNPJCPF = Texto(d, "CPF");
    p.NIF = Texto(d, "NIF");
    if (d.child("cNaoNIF")) p.cNaoNIF = Codigo(d, "cNaoNIF", StrToNaoNIF);
    p.xNome = Texto(d, "xNome");
    if (XmlElement end = filho(d, "end")) {
      if (XmlElement nac = filho(end, "endNac")) {
        p.ender.endNac.cMun = Inteiro(nac, "cMun");
        p.ender.endNac.CEP = Texto(nac, "CEP");
      }
      if (XmlElement ext = filho(end, "endExt")) {
        // A country the table does not hold is refused, never read as no country.
        const std::string pais = Texto(ext, "cPais");
        p.ender.endExt.cPais = SiglaISO2ToCodPais(pais);
        if (!pais.empty() && p.ender.endExt.cPais == 0) RecusarCodigo(pais, "cPais");
        p.ender.endExt.cEndPost = Texto(ext, "cEndPost");
        p.ender.endExt.xCidade = Texto(ext, "xCidade");
        p.ender.endExt.xEstProvReg = Texto(ext, "xEstProvReg");
      }
      p.ender.xLgr = Texto(end, "xLgr");
      p.ender.nro = Texto(end, "nro");
      p.ender.xCpl = Texto(end, "xCpl");
      p.ender.xBairro = Texto(end, "xBairro");
    }
    p.fone = Texto(d, "fone");
    p.email = Texto(d, "email");
  }
  if (XmlElement i = filho(g, "imovel")) {
    r.imovel.inscImobFisc = Texto(i, "inscImobFisc");
    r.imovel.cCIB = Texto(i, "cCIB");
    if (XmlElement end = filho(i, "end")) {
      r.imovel.ender.CEP = Texto(end, "CEP");
      if (XmlElement ext = filho(end, "endExt")) {
        r.imovel.ender.endExt.cEndPost = Texto(ext, "cEndPost");
        r.imovel.ender.endExt.xCidade = Texto(ext, "xCidade");
        r.imovel.ender.endExt.xEstProvReg = Texto(ext, "xEstProvReg");
      }
      r.imovel.ender.xLgr = Texto(end, "xLgr");
      r.imovel.ender.nro = Texto(end, "nro");
      r.imovel.ender.xCpl = Texto(end, "xCpl");
      r.imovel.ender.xBairro = Texto(end, "xBairro");
    }
  }
  LerValoresIBSCBS(filho(g, "valores"), r.valores);
}

void TNFSeRClass::LerValoresIBSCBS(XmlElement v, Tvalorestrib& r) {
  if (!v) return;
  if (XmlElement gr = filho(v, "gReeRepRes")) {
    r.gReeRepRes.documentos.Clear();
    for (XmlElement doc : Repetidos(gr, "documentos", 1000)) {
      TdocumentosCollectionItem& x = r.gReeRepRes.documentos.New();
      if (XmlElement d = filho(doc, "dFeNacional")) {
        x.dFeNacional.tipoChaveDFe = StrTotipoChaveDFe(Texto(d, "tipoChaveDFe"));
        x.dFeNacional.xtipoChaveDFe = Texto(d, "xTipoChaveDFe");
        x.dFeNacional.ChaveDFe = Texto(d, "chaveDFe");
      }
      if (XmlElement d = filho(doc, "docFiscalOutro")) {
        x.docFiscalOutro.cMunDocFiscal = Inteiro(d, "cMunDocFiscal");
        x.docFiscalOutro.nDocFiscal = Texto(d, "nDocFiscal");
        x.docFiscalOutro.xDocFiscal = Texto(d, "xDocFiscal");
      }
      if (XmlElement d = filho(doc, "docOutro")) {
        x.docOutro.nDoc = Texto(d, "nDoc");
        x.docOutro.xDoc = Texto(d, "xDoc");
      }
      if (XmlElement f = filho(doc, "fornec")) {
        x.fornec.CNPJCPF = Texto(f, "CNPJ");
        if (x.fornec.CNPJCPF.empty()) x.fornec.CNPJCPF = Texto(f, "CPF");
        x.fornec.NIF = Texto(f, "NIF");
        if (f.child("cNaoNIF")) x.fornec.cNaoNIF = Codigo(f, "cNaoNIF", StrToNaoNIF);
        x.fornec.xNome = Texto(f, "xNome");
      }
      x.dtEmiDoc = Data(doc, "dtEmiDoc");
      x.dtCompDoc = Data(doc, "dtCompDoc");
      const std::string tp = Texto(doc, "tpReeRepRes");
      x.tpReeRepRes = tp.empty() ? TtpReeRepRes::trrr01 : StrTotpReeRepRes(tp);
      x.xTpReeRepRes = Texto(doc, "xTpReeRepRes");
      x.vlrReeRepRes = Decimal(doc, "vlrReeRepRes");
    }
  }
  if (XmlElement gi = filho(filho(v, "trib"), "gIBSCBS")) {
    TgIBSCBS& x = r.trib.gIBSCBS;
    x.CST = StrToCSTIBSCBS(Texto(gi, "CST"));
    x.cClassTrib = Texto(gi, "cClassTrib");
    x.cCredPres = StrToCredPres(Texto(gi, "cCredPres"));
    if (XmlElement t = filho(gi, "gTribRegular")) {
      x.gTribRegular.CSTReg = StrToCSTIBSCBS(Texto(t, "CSTReg"));
      x.gTribRegular.cClassTribReg = Texto(t, "cClassTribReg");
    }
    if (XmlElement d = filho(gi, "gDif")) {
      x.gDif.pDifUF = Decimal(d, "pDifUF");
      x.gDif.pDifMun = Decimal(d, "pDifMun");
      x.gDif.pDifCBS = Decimal(d, "pDifCBS");
    }
  }
}

void TNFSeRClass::LerIBSCBS(XmlElement no, TIBSCBSNfse& f) {
  XmlElement g = filho(no, "IBSCBS");
  if (!g) return;
  f.cLocalidadeIncid = Inteiro(g, "cLocalidadeIncid");
  f.xLocalidadeIncid = Texto(g, "xLocalidadeIncid");
  std::string uf, nome;
  ObterNomeMunicipio(f.cLocalidadeIncid, uf, nome);
  f.UFLocalidadeIncid = uf;
  f.pRedutor = Decimal(g, "pRedutor");
  if (XmlElement v = filho(g, "valores")) {
    f.valores.vBC = Decimal(v, "vBC");
    f.valores.vCalcReeRepRes = Decimal(v, "vCalcReeRepRes");
    if (XmlElement x = filho(v, "uf"))
      f.valores.uf = {Decimal(x, "pIBSUF"), Decimal(x, "pRedAliqUF"), Decimal(x, "pAliqEfetUF")};
    if (XmlElement x = filho(v, "mun"))
      f.valores.mun = {Decimal(x, "pIBSMun"), Decimal(x, "pRedAliqMun"), Decimal(x, "pAliqEfetMun")};
    if (XmlElement x = filho(v, "fed"))
      f.valores.fed = {Decimal(x, "pCBS"), Decimal(x, "pRedAliqCBS"), Decimal(x, "pAliqEfetCBS")};
  }
  if (XmlElement t = filho(g, "totCIBS")) {
    TtotCIBS& x = f.totCIBS;
    x.vTotNF = Decimal(t, "vTotNF");
    if (XmlElement r = filho(t, "gTribRegular"))
      x.gTribRegular = {Decimal(r, "pAliqEfeRegIBSUF"), Decimal(r, "vTribRegIBSUF"), Decimal(r, "pAliqEfeRegIBSMun"),
                        Decimal(r, "vTribRegIBSMun"),   Decimal(r, "pAliqEfeRegCBS"), Decimal(r, "vTribRegCBS")};
    if (XmlElement r = filho(t, "gTribCompraGov"))
      x.gTribCompraGov = {Decimal(r, "pIBSUF"), Decimal(r, "vIBSUF"), Decimal(r, "pIBSMun"),
                          Decimal(r, "vIBSMun"), Decimal(r, "pCBS"),   Decimal(r, "vCBS")};
    if (XmlElement i = filho(t, "gIBS")) {
      x.gIBS.vIBSTot = Decimal(i, "vIBSTot");
      if (XmlElement c = filho(i, "gIBSCredPres"))
        x.gIBS.gIBSCredPres = {Decimal(c, "pCredPresIBS"), Decimal(c, "vCredPresIBS")};
      if (XmlElement c = filho(i, "gIBSUFTot")) x.gIBS.gIBSUFTot = {Decimal(c, "vDifUF"), Decimal(c, "vIBSUF")};
      if (XmlElement c = filho(i, "gIBSMunTot")) x.gIBS.gIBSMunTot = {Decimal(c, "vDifMun"), Decimal(c, "vIBSMun")};
    }
    if (XmlElement c = filho(t, "gCBS")) {
      if (XmlElement p = filho(c, "gCBSCredPres"))
        x.gCBS.gCBSCredPres = {Decimal(p, "pCredPresCBS"), Decimal(p, "vCredPresCBS")};
      x.gCBS.vDifCBS = Decimal(c, "vDifCBS");
      x.gCBS.vCBS = Decimal(c, "vCBS");
    }
  }
}

}  // namespace orvane::dfe::nfse
