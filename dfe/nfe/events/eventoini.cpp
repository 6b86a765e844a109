#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "core/text.h"
#include "dfe/common/inifile.h"
#include "dfe/common/leitura.h"
#include "dfe/nfe/events/eventonfe.h"
#include "platform/dfe/checks.h"

namespace orvane::dfe::nfe {

namespace lt = leitura;
using E = TZAZiTipoEvento;
using json = nlohmann::json;

namespace {

// An empty text or "0" is no date; ISO and the Brazilian forms are taken.
core::DateTime dataHora(const std::string& text) {
  std::string t = core::trimControl(text);
  if (t.empty() || t == "0") return {};
  if (t.size() >= 10 && t[4] == '-') return lt::DataHora(t, "data");
  core::DateTime dt;
  if (core::parseDateTimeText(t, dt)) return dt;
  throw EZAZiException("Data inválida: \"" + t + "\"");
}

int inteiro(const std::string& text, int def) {
  std::string t = core::trimControl(text);
  if (t.empty()) return def;
  try {
    return static_cast<int>(core::parseInt64(t));
  } catch (const std::exception&) {
    return def;
  }
}

template <class T>
T lista(T (*conv)(bool&, std::string_view), const std::string& text) {
  bool ok = false;
  return conv(ok, text);
}

std::string counter(int n, int width) {
  std::string s = std::to_string(n);
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
  return s;
}

bool ends(const std::string& v) {
  std::string t = core::trimControl(v);
  return t.empty() || t == "FIM";
}

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw EZAZiException("Arquivo: " + file.string() + " não encontrado.");
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void lerIni(TEventoNFe& b, const TIniFile& ini, bool cce) {
  auto S = [&](const std::string& sec, const char* key, const char* def = "") { return ini.ReadString(sec, key, def); };
  auto F = [&](const std::string& sec, const char* key) { return lt::Decimal(S(sec, key)); };
  b.Evento.Clear();
  std::string lote = ini.HasKey("EVENTO", "idLote") ? S("EVENTO", "idLote") : S("CCE", "idLote", "0");
  b.idLote = 0;
  try {
    b.idLote = core::parseInt64(core::trimControl(lote));
  } catch (const std::exception&) {
  }
  for (int n = 1;; ++n) {
    std::string sec = "EVENTO" + counter(n, 3);
    if (ends(S(sec, "chNFe"))) break;
    TInfEvento& ev = b.Evento.New().InfEvento;
    TDetEvento& d = ev.detEvento;
    ev.chNFe = S(sec, "chNFe");
    ev.setcOrgao(inteiro(S(sec, "cOrgao"), 0));
    ev.CNPJ = S(sec, "CNPJ");
    ev.dhEvento = dataHora(S(sec, "dhEvento"));
    ev.tpEvento = cce ? E::teCCe : lista(&StrToTpEventoNFe, S(sec, "tpEvento"));
    ev.nSeqEvento = inteiro(S(sec, "nSeqEvento"), 1);
    ev.versaoEvento = S(sec, "versaoEvento", "1.00");
    d.cOrgaoAutor = inteiro(S(sec, "cOrgaoAutor"), 0);
    d.verAplic = S(sec, "verAplic", "1.0");
    auto tpAutor = [&](const char* def) { d.tpAutor = lista(&StrTotpAutor, S(sec, "tpAutor", def)); };
    if (ev.tpEvento == E::teEPECNFe) {
      tpAutor("1");
      d.dhEmi = dataHora(S(sec, "dhEmi"));
      d.tpNF = lista(&StrTotpNF, S(sec, "tpNF", "1"));
      d.IE = S(sec, "IE");
      d.vNF = core::Currency::fromDouble(F(sec, "vNF"));
      d.vICMS = core::Currency::fromDouble(F(sec, "vICMS"));
      d.vST = core::Currency::fromDouble(F(sec, "vST"));
      d.dest.UF = S("DEST", "DestUF");
      d.dest.CNPJCPF = S("DEST", "DestCNPJCPF");
      d.dest.IE = S("DEST", "DestIE");
    } else {
      d.xCorrecao = S(sec, "xCorrecao");
      d.setxCondUso(S(sec, "xCondUso"));
      d.nProt = S(sec, "nProt");
      d.xJust = S(sec, "xJust");
      d.chNFeRef = S(sec, "chNFeRef");
      d.nProtEvento = S(sec, "nProtEvento");
    }
    // Repeated sections: base name and counter; they carry no event number.
    auto each = [&](const char* base, const char* firstKey, int width, auto&& fill) {
      for (int i = 1;; ++i) {
        std::string s = std::string(base) + counter(i, width);
        std::string first = S(s, firstKey);
        if (ends(first)) break;
        if (!fill(s, i)) break;
      }
    };
    auto num = [&](const std::string& s, const char* key) { return lt::Decimal(S(s, key)); };
    switch (ev.tpEvento) {
      case E::tePedProrrog1:
      case E::tePedProrrog2:
        each("itemPedido", "qtdeItem", 3, [&](const std::string& s, int) {
          if (platform::dfe::onlyDigits(S(s, "qtdeItem")).empty()) return false;
          auto& i = d.itemPedido.New();
          i.qtdeItem = lt::Dec4(S(s, "qtdeItem"));
          i.numItem = inteiro(S(s, "numItem"), 0);
          return true;
        });
        break;
      case E::teCanPedProrrog1:
      case E::teCanPedProrrog2: d.idPedidoCancelado = S(sec, "idPedidoCancelado"); break;
      case E::teComprEntregaNFe:
        tpAutor("1");
        d.dhEntrega = dataHora(S(sec, "dhEntrega"));
        d.nDoc = S(sec, "nDoc");
        d.xNome = S(sec, "xNome");
        d.latGPS = F(sec, "latGPS");
        d.longGPS = F(sec, "longGPS");
        d.hashComprovante = S(sec, "hashComprovante");
        d.dhHashComprovante = dataHora(S(sec, "dhHashComprovante"));
        break;
      case E::teCancComprEntregaNFe:
        tpAutor("1");
        d.nProtEvento = S(sec, "nProtEvento");
        break;
      case E::teAtorInteressadoNFe:
        tpAutor("1");
        d.tpAutorizacao = lista(&StrTotpAutorizacao, S(sec, "tpAutorizacao"));
        each("autXML", "CNPJCPF", 2, [&](const std::string& s, int) {
          std::string doc = platform::dfe::onlyDigits(S(s, "CNPJCPF"));
          if (doc.empty()) return false;
          d.autXML.New().CNPJCPF = doc;
          return true;
        });
        break;
      case E::teInsucessoEntregaNFe:
        d.cOrgaoAutor = inteiro(S(sec, "cOrgaoAutor"), 92);
        d.dhTentativaEntrega = dataHora(S(sec, "dhTentativaEntrega"));
        d.nTentativa = inteiro(S(sec, "nTentativa"), 1);
        d.tpMotivo = lista(&StrTotpMotivo, S(sec, "tpMotivo", "1"));
        d.xJustMotivo = S(sec, "xJustMotivo");
        d.latGPS = F(sec, "latGPS");
        d.longGPS = F(sec, "longGPS");
        d.hashTentativaEntrega = S(sec, "hashTentativaEntrega");
        d.dhHashTentativaEntrega = dataHora(S(sec, "dhHashTentativaEntrega"));
        d.UF = S(sec, "UF");
        break;
      case E::teCancInsucessoEntregaNFe:
        d.cOrgaoAutor = inteiro(S(sec, "cOrgaoAutor"), 92);
        d.nProtEvento = S(sec, "nProtEvento");
        break;
      case E::teConcFinanceira:
        each("detPag", "vPag", 3, [&](const std::string& s, int) {
          if (platform::dfe::onlyDigits(S(s, "vPag")).empty()) return false;
          auto& p = d.detPag.New();
          p.vPag = core::Currency::fromDouble(num(s, "vPag"));
          p.indPag = lista(&StrToIndpag, S(s, "indPag"));
          p.tPag = lista(&StrTotPag, S(s, "tPag", "01"));
          p.xPag = S(s, "xPag");
          p.dPag = dataHora(S(s, "dPag"));
          p.CNPJPag = S(s, "CNPJPag");
          p.UFPag = S(s, "UFPag");
          p.CNPJIF = S(s, "CNPJIF");
          p.tBand = lista(&StrTotBand, S(s, "tBand"));
          p.cAut = S(s, "cAut");
          p.CNPJReceb = S(s, "CNPJReceb");
          p.UFReceb = S(s, "UFReceb");
          return true;
        });
        break;
      case E::teCancConcFinanceira: d.nProtEvento = S(sec, "nProtEvento"); break;
      case E::teCancGenerico: d.tpEventoAut = S(sec, "tpEventoAut"); break;
      case E::tePagIntegLibCredPresAdq: tpAutor("1"); break;
      case E::teImporALCZFM:
        tpAutor("1");
        each("gConsumo", "nItem", 3, [&](const std::string& s, int i) {
          auto& g = d.gConsumoZFM.New();
          g.nItem = inteiro(S(s, "nItem"), 0);
          g.vIBS = num(s, "vIBS");
          g.vCBS = num(s, "vCBS");
          std::string c = "gControleEstoque" + counter(i, 3);
          g.gControleEstoque.qtde = num(c, "qtde");
          g.gControleEstoque.unidade = S(c, "unidade");
          return true;
        });
        break;
      case E::tePerecPerdaRouboFurtoTranspContratFornec:
        tpAutor("1");
        each("gPerecimento", "nItem", 3, [&](const std::string& s, int i) {
          auto& g = d.gPerecimentoForn.New();
          g.nItem = inteiro(S(s, "nItem"), 0);
          g.vIBS = num(s, "vIBS");
          g.vCBS = num(s, "vCBS");
          std::string c = "gControleEstoque" + counter(i, 3);
          g.gControleEstoque.qPerecimento = num(c, "qPerecimento");
          g.gControleEstoque.uPerecimento = S(c, "uPerecimento");
          g.gControleEstoque.vIBS = num(c, "vIBS");
          g.gControleEstoque.vCBS = num(c, "vCBS");
          return true;
        });
        break;
      case E::teFornecNaoRealizPagAntec:
        tpAutor("1");
        each("gItemNaoFornecido", "nItem", 3, [&](const std::string& s, int i) {
          auto& g = d.gItemNaoFornecido.New();
          g.nItem = inteiro(S(s, "nItem"), 0);
          g.vIBS = num(s, "vIBS");
          g.vCBS = num(s, "vCBS");
          std::string c = "gControleEstoque" + counter(i, 3);
          g.gControleEstoque.qNaoFornecida = num(c, "qNaoFornecida");
          g.gControleEstoque.uNaoFornecida = S(c, "uNaoFornecida");
          return true;
        });
        break;
      case E::teSolicApropCredPres:
        tpAutor("1");
        each("gCredPres", "nItem", 3, [&](const std::string& s, int i) {
          auto& g = d.gCredPres.New();
          g.nItem = inteiro(S(s, "nItem"), 0);
          g.vBC = num(s, "vBC");
          auto grupo = [&](const std::string& name, TgIBSgCBS& x) {
            if (!ini.HasSection(name)) return;
            // A present group names its class: an empty one is refused like an unknown one.
            std::string code = S(name, "cCredPres");
            if (code.empty()) throw EZAZiException("Valor string inválido para TcCredPres: ");
            x.cCredPres = StrToCredPres(code);
            x.pCredPres = num(name, "pCredPres");
            x.vCredPres = num(name, "vCredPres");
          };
          grupo("gIBS" + counter(i, 3), g.gIBS);
          grupo("gCBS" + counter(i, 3), g.gCBS);
          return true;
        });
        break;
      case E::teDestItemConsPessoal:
        tpAutor("1");
        each("gConsumo", "nItem", 3, [&](const std::string& s, int i) {
          auto& g = d.gConsumo.New();
          g.nItem = inteiro(S(s, "nItem"), 0);
          g.vIBS = num(s, "vIBS");
          g.vCBS = num(s, "vCBS");
          std::string c = "gControleEstoque" + counter(i, 3);
          g.gControleEstoque.qConsumo = num(c, "qConsumo");
          g.gControleEstoque.uConsumo = S(c, "uConsumo");
          std::string r = "DFeReferenciado" + counter(i, 3);
          g.DFeReferenciado.nItem = inteiro(S(r, "nItem"), 0);
          g.DFeReferenciado.chaveAcesso = S(r, "chaveAcesso");
          return true;
        });
        break;
      case E::tePerecPerdaRouboFurtoTranspContratAqu:
        tpAutor("1");
        each("gPerecimento", "nItem", 3, [&](const std::string& s, int i) {
          auto& g = d.gPerecimento.New();
          g.nItem = inteiro(S(s, "nItem"), 0);
          g.vIBS = num(s, "vIBS");
          g.vCBS = num(s, "vCBS");
          std::string c = "gControleEstoque" + counter(i, 3);
          g.gControleEstoque.qPerecimento = num(c, "qPerecimento");
          g.gControleEstoque.uPerecimento = S(c, "uPerecimento");
          return true;
        });
        break;
      case E::teAceiteDebitoApuracaoNotaCredito:
        tpAutor("1");
        d.indAceitacao = StrToIndAceitacao(S(sec, "indAceitacao", "0"));
        break;
      case E::teImobilizacaoItem:
        tpAutor("1");
        each("gImobilizacao", "nItem", 3, [&](const std::string& s, int i) {
          auto& g = d.gImobilizacao.New();
          g.nItem = inteiro(S(s, "nItem"), 0);
          g.vIBS = num(s, "vIBS");
          g.vCBS = num(s, "vCBS");
          std::string c = "gControleEstoque" + counter(i, 3);
          g.gControleEstoque.qImobilizado = num(c, "qImobilizado");
          g.gControleEstoque.uImobilizado = S(c, "uImobilizado");
          return true;
        });
        break;
      case E::teSolicApropCredCombustivel:
        tpAutor("1");
        each("gConsumoComb", "nItem", 3, [&](const std::string& s, int i) {
          auto& g = d.gConsumoComb.New();
          g.nItem = inteiro(S(s, "nItem"), 0);
          g.vIBS = num(s, "vIBS");
          g.vCBS = num(s, "vCBS");
          std::string c = "gControleEstoque" + counter(i, 3);
          g.gControleEstoque.qComb = num(c, "qComb");
          g.gControleEstoque.uComb = S(c, "uComb");
          return true;
        });
        break;
      case E::teSolicApropCredBensServicos:
        tpAutor("1");
        each("gCredito", "nItem", 3, [&](const std::string& s, int) {
          auto& g = d.gCredito.New();
          g.nItem = inteiro(S(s, "nItem"), 0);
          g.vCredIBS = num(s, "vCredIBS");
          g.vCredCBS = num(s, "vCredCBS");
          return true;
        });
        break;
      case E::teManifPedTransfCredIBSSucessao:
      case E::teManifPedTransfCredCBSSucessao:
        tpAutor("8");
        d.indAceitacao = StrToIndAceitacao(S(sec, "indAceitacao"));
        break;
      case E::teAtualizacaoDataPrevisaoEntrega:
        tpAutor("1");
        d.dPrevEntrega = dataHora(S(sec, "dPrevEntrega"));
        break;
      default: break;
    }
  }
}

// ---- JSON ----

std::string str(const json& o, const char* key) {
  if (!o.is_object() || !o.contains(key)) return {};
  const json& v = o[key];
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_integer()) return std::to_string(v.get<long long>());
  if (v.is_number()) return core::formatDouble(v.get<double>());
  return {};
}
double number(const json& o, const char* key) {
  if (!o.is_object() || !o.contains(key)) return 0;
  const json& v = o[key];
  if (v.is_number()) return v.get<double>();
  if (v.is_string()) return lt::Decimal(v.get<std::string>());
  return 0;
}
int integer(const json& o, const char* key) {
  if (!o.is_object() || !o.contains(key)) return 0;
  const json& v = o[key];
  if (v.is_number_integer()) return static_cast<int>(v.get<long long>());
  if (v.is_string()) return inteiro(v.get<std::string>(), 0);
  return 0;
}
const json& member(const json& o, const char* key) {
  static const json none;
  return o.is_object() && o.contains(key) ? o[key] : none;
}

void lerJson(TEventoNFe& b, const std::string& text) {
  std::string t = core::trimControl(text);
  if (t.empty() || (t[0] != '{' && t[0] != '[')) throw EZAZiException("String JSON informada não é válida");
  json root = json::parse(t, nullptr, false);
  if (root.is_discarded() || !root.is_object()) throw EZAZiException("Objeto JSON incorreto ou inválido");
  auto missing = [](const char* name) {
    return EZAZiException(std::string("Objeto JSON incorreto. Chave \"") + name + "\" não encontrada");
  };
  const json& env = member(root, "envEvento");
  if (!env.is_object()) throw missing("envEvento");
  const json& lista_ = member(env, "evento");
  if (!lista_.is_array()) throw missing("evento");
  b.idLote = 0;
  try {
    b.idLote = core::parseInt64(core::trimControl(str(env, "idLote")));
  } catch (const std::exception&) {
  }
  b.Evento.Clear();
  for (const json& el : lista_) {
    if (!el.is_object()) continue;
    if (el.contains("versao") && el["versao"].is_string()) b.Versao = el["versao"].get<std::string>();
    const json& inf = member(el, "infEvento");
    if (!inf.is_object()) continue;
    TInfEvento& ev = b.Evento.New().InfEvento;
    ev.setcOrgao(integer(inf, "cOrgao"));
    ev.CNPJ = str(inf, "CNPJ");
    ev.chNFe = str(inf, "chNFe");
    ev.dhEvento = dataHora(str(inf, "dhEvento"));
    ev.tpEvento = lista(&StrToTpEventoNFe, str(inf, "tpEvento"));
    ev.nSeqEvento = inteiro(str(inf, "nSeqEvento"), 1);
    ev.versaoEvento = core::trimControl(str(inf, "versaoEvento"));
    if (ev.versaoEvento.empty()) ev.versaoEvento = "1.00";
    const json& det = member(inf, "detEvento");
    if (!det.is_object()) continue;
    TDetEvento& d = ev.detEvento;
    d.versao = str(det, "versao");
    d.descEvento = str(det, "descEvento");
    auto autor = [&] {
      d.cOrgaoAutor = integer(det, "cOrgaoAutor");
      d.tpAutor = lista(&StrTotpAutor, str(det, "tpAutor"));
      d.verAplic = str(det, "verAplic");
    };
    auto items = [&](const char* key, auto&& fill) {
      const json& a = member(det, key);
      if (!a.is_array()) return;
      for (const json& o : a)
        if (o.is_object()) fill(o);
    };
    switch (ev.tpEvento) {
      case E::teCCe:
        d.xCorrecao = str(det, "xCorrecao");
        d.setxCondUso(str(det, "xCondUso"));
        break;
      case E::teCancelamento:
        d.nProt = str(det, "nProt");
        d.xJust = str(det, "xJust");
        break;
      case E::teManifDestDesconhecimento:
      case E::teManifDestOperNaoRealizada: d.xJust = str(det, "xJust"); break;
      case E::teEPECNFe: {
        autor();
        d.dhEmi = dataHora(str(det, "dhEmi"));
        d.tpNF = lista(&StrTotpNF, str(det, "tpNF"));
        d.IE = str(det, "IE");
        d.vNF = core::Currency::fromDouble(number(det, "vNF"));
        d.vICMS = core::Currency::fromDouble(number(det, "vICMS"));
        const json& dest = member(det, "dest");
        if (dest.is_object()) {
          d.dest.UF = str(dest, "UF");
          d.dest.CNPJCPF = str(dest, "CNPJCPF");
          d.dest.idEstrangeiro = str(dest, "idEstrangeiro");
          d.dest.IE = str(dest, "IE");
          if (d.vNF.isZero() && d.vICMS.isZero()) {
            d.vNF = core::Currency::fromDouble(number(dest, "vNF"));
            d.vICMS = core::Currency::fromDouble(number(dest, "vICMS"));
            d.vST = core::Currency::fromDouble(number(dest, "vST"));
          }
        }
        break;
      }
      case E::tePedProrrog1:
      case E::tePedProrrog2:
        d.nProt = str(det, "nProt");
        items("itemPedido", [&](const json& o) {
          auto& i = d.itemPedido.New();
          i.numItem = integer(o, "numItem");
          i.qtdeItem = core::Currency::fromDouble(number(o, "qtdeItem"));
        });
        break;
      case E::teCanPedProrrog1:
      case E::teCanPedProrrog2:
        d.idPedidoCancelado = str(det, "idPedidoCancelado");
        d.nProt = str(det, "nProt");
        break;
      case E::teCancSubst:
        autor();
        d.nProt = str(det, "nProt");
        d.xJust = str(det, "xJust");
        d.chNFeRef = str(det, "chNFeRef");
        break;
      case E::teComprEntregaNFe:
        autor();
        d.dhEntrega = dataHora(str(det, "dhEntrega"));
        d.nDoc = str(det, "nDoc");
        d.xNome = str(det, "xNome");
        d.latGPS = number(det, "latGPS");
        d.longGPS = number(det, "longGPS");
        d.hashComprovante = str(det, "hashComprovante");
        d.dhHashComprovante = dataHora(str(det, "dhHashComprovante"));
        break;
      case E::teCancComprEntregaNFe:
        autor();
        d.nProtEvento = str(det, "nProtEvento");
        break;
      case E::teAtorInteressadoNFe: {
        autor();
        d.tpAutorizacao = lista(&StrTotpAutorizacao, str(det, "tpAutorizacao"));
        d.setxCondUso(str(det, "xCondUso"));
        const json& a = member(det, "autXML");
        if (a.is_object()) d.autXML.New().CNPJCPF = str(a, "CNPJCPF");
        break;
      }
      case E::teInsucessoEntregaNFe:
        d.cOrgaoAutor = integer(det, "cOrgaoAutor");
        d.verAplic = str(det, "verAplic");
        d.dhTentativaEntrega = dataHora(str(det, "dhTentativaEntrega"));
        d.nTentativa = integer(det, "nTentativa");
        d.tpMotivo = lista(&StrTotpMotivo, str(det, "tpMotivo"));
        d.xJustMotivo = str(det, "xJustMotivo");
        d.latGPS = number(det, "latGPS");
        d.longGPS = number(det, "longGPS");
        d.hashTentativaEntrega = str(det, "hashTentativaEntrega");
        d.dhHashTentativaEntrega = dataHora(str(det, "dhHashTentativaEntrega"));
        break;
      case E::teCancInsucessoEntregaNFe:
        d.cOrgaoAutor = integer(det, "cOrgaoAutor");
        d.verAplic = str(det, "verAplic");
        d.nProtEvento = str(det, "nProtEvento");
        break;
      case E::teConcFinanceira:
        d.verAplic = str(det, "verAplic");
        items("detPag", [&](const json& o) {
          auto& p = d.detPag.New();
          std::string ind = str(o, "indPag");
          p.indPag = ind.empty() ? TpcnIndicadorPagamento::ipNenhum : StrToIndicadorPagamento(ind);
          p.tPag = lista(&StrTotPag, str(o, "tPag"));
          p.xPag = str(o, "xPag");
          p.vPag = core::Currency::fromDouble(number(o, "vPag"));
          p.dPag = dataHora(str(o, "dPag"));
          p.CNPJPag = str(o, "CNPJPag");
          p.UFPag = str(o, "UFPag");
          p.CNPJIF = str(o, "CNPJIF");
          p.tBand = lista(&StrTotBand, str(o, "tBand"));
          p.cAut = str(o, "cAut");
          p.CNPJReceb = str(o, "CNPJReceb");
          p.UFReceb = str(o, "UFReceb");
        });
        break;
      case E::teCancConcFinanceira:
        d.verAplic = str(det, "verAplic");
        d.nProtEvento = str(det, "nProtEvento");
        break;
      case E::teCancGenerico:
        d.cOrgaoAutor = integer(det, "cOrgaoAutor");
        d.verAplic = str(det, "verAplic");
        d.nProtEvento = str(det, "nProtEvento");
        d.tpEventoAut = str(det, "tpEventoAut");
        break;
      case E::teImporALCZFM:
        autor();
        items("gConsumo", [&](const json& o) {
          auto& g = d.gConsumoZFM.New();
          g.nItem = integer(o, "nItem");
          g.vIBS = number(o, "vIBS");
          g.vCBS = number(o, "vCBS");
          const json& c = member(o, "gControleEstoque");
          g.gControleEstoque.qtde = number(c, "qtde");
          g.gControleEstoque.unidade = str(c, "unidade");
        });
        break;
      case E::tePerecPerdaRouboFurtoTranspContratFornec:
        autor();
        items("gPerecimento", [&](const json& o) {
          auto& g = d.gPerecimentoForn.New();
          g.nItem = integer(o, "nItem");
          g.vIBS = number(o, "vIBS");
          g.vCBS = number(o, "vCBS");
          const json& c = member(o, "gControleEstoque");
          g.gControleEstoque.qPerecimento = number(c, "qPerecimento");
          g.gControleEstoque.uPerecimento = str(c, "uPerecimento");
          g.gControleEstoque.vIBS = number(c, "vIBS");
          g.gControleEstoque.vCBS = number(c, "vCBS");
        });
        break;
      case E::teFornecNaoRealizPagAntec:
        autor();
        items("gItemNaoFornecido", [&](const json& o) {
          auto& g = d.gItemNaoFornecido.New();
          g.nItem = integer(o, "nItem");
          g.vIBS = number(o, "vIBS");
          g.vCBS = number(o, "vCBS");
          const json& c = member(o, "gControleEstoque");
          g.gControleEstoque.qNaoFornecida = number(c, "qNaoFornecida");
          g.gControleEstoque.uNaoFornecida = str(c, "uNaoFornecida");
        });
        break;
      case E::teSolicApropCredPres:
        autor();
        items("gCredPres", [&](const json& o) {
          auto& g = d.gCredPres.New();
          g.nItem = integer(o, "nItem");
          g.vBC = number(o, "vBC");
          auto grupo = [&](const char* key, TgIBSgCBS& x) {
            const json& c = member(o, key);
            if (!c.is_object()) return;
            x.cCredPres = StrToCredPres(str(c, "cCredPres"));
            x.pCredPres = number(c, "pCredPres");
            x.vCredPres = number(c, "vCredPres");
          };
          grupo("gIBS", g.gIBS);
          grupo("gCBS", g.gCBS);
        });
        break;
      case E::teDestItemConsPessoal:
        autor();
        items("gConsumo", [&](const json& o) {
          auto& g = d.gConsumo.New();
          g.nItem = integer(o, "nItem");
          g.vIBS = number(o, "vIBS");
          g.vCBS = number(o, "vCBS");
          const json& c = member(o, "gControleEstoque");
          if (c.is_object()) {
            g.gControleEstoque.qConsumo = number(c, "qConsumo");
            g.gControleEstoque.uConsumo = str(c, "uConsumo");
            const json& r = member(o, "DFeReferenciado");
            g.DFeReferenciado.nItem = integer(r, "nItem");
            g.DFeReferenciado.chaveAcesso = str(r, "chaveAcesso");
          }
        });
        break;
      case E::tePerecPerdaRouboFurtoTranspContratAqu:
        autor();
        items("gPerecimento", [&](const json& o) {
          auto& g = d.gPerecimento.New();
          g.nItem = integer(o, "nItem");
          g.vIBS = number(o, "vIBS");
          g.vCBS = number(o, "vCBS");
          const json& c = member(o, "gControleEstoque");
          g.gControleEstoque.qPerecimento = number(c, "qPerecimento");
          g.gControleEstoque.uPerecimento = str(c, "uPerecimento");
        });
        break;
      case E::tePagIntegLibCredPresAdq: autor(); break;
      case E::teAceiteDebitoApuracaoNotaCredito:
      case E::teManifPedTransfCredIBSSucessao:
      case E::teManifPedTransfCredCBSSucessao:
        autor();
        d.indAceitacao = StrToIndAceitacao(str(det, "indAceitacao"));
        break;
      case E::teImobilizacaoItem:
        autor();
        items("gImobilizacao", [&](const json& o) {
          auto& g = d.gImobilizacao.New();
          g.nItem = integer(o, "nItem");
          g.vIBS = number(o, "vIBS");
          g.vCBS = number(o, "vCBS");
          const json& c = member(o, "gControleEstoque");
          g.gControleEstoque.qImobilizado = number(c, "qImobilizado");
          g.gControleEstoque.uImobilizado = str(c, "uImobilizado");
        });
        break;
      case E::teSolicApropCredCombustivel:
        autor();
        items("gConsumoComb", [&](const json& o) {
          auto& g = d.gConsumoComb.New();
          g.nItem = integer(o, "nItem");
          g.vIBS = number(o, "vIBS");
          g.vCBS = number(o, "vCBS");
          const json& c = member(o, "gControleEstoque");
          g.gControleEstoque.qComb = number(c, "qComb");
          g.gControleEstoque.uComb = str(c, "uComb");
        });
        break;
      case E::teSolicApropCredBensServicos:
        autor();
        items("gCredito", [&](const json& o) {
          auto& g = d.gCredito.New();
          g.nItem = integer(o, "nItem");
          g.vCredIBS = number(o, "vCredIBS");
          g.vCredCBS = number(o, "vCredCBS");
        });
        break;
      case E::teAtualizacaoDataPrevisaoEntrega:
        autor();
        d.dPrevEntrega = dataHora(str(det, "dPrevEntrega"));
        break;
      default: break;
    }
  }
}

}  // namespace

bool TEventoNFe::LerFromIni(const std::string& iniText, bool cce) {
  if (iniText.find('[') == std::string::npos || iniText.find(']') == std::string::npos ||
      iniText.find('=') == std::string::npos)
    throw EZAZiException("String INI informada não é válida.");
  lerIni(*this, TIniFile::fromText(iniText), cce);
  return true;
}

bool TEventoNFe::LerFromIniArquivo(const std::filesystem::path& file, bool cce) {
  lerIni(*this, TIniFile::fromText(readFile(file)), cce);
  return true;
}

bool TEventoNFe::LerFromJSON(const std::string& jsonText) {
  lerJson(*this, jsonText);
  return true;
}

bool TEventoNFe::LerFromJSONArquivo(const std::filesystem::path& file) {
  lerJson(*this, readFile(file));
  return true;
}

}  // namespace orvane::dfe::nfe
