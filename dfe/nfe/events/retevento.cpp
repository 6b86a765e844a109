#include "dfe/nfe/events/retevento.h"

#include "core/text.h"
#include "dfe/common/leitura.h"

namespace orvane::dfe::nfe {

namespace pd = platform::dfe;
namespace lt = leitura;
using pd::XmlElement;
using E = TZAZiTipoEvento;

namespace {

std::string S(XmlElement p, std::string_view tag) { return lt::Texto(p, tag); }
int I(XmlElement p, std::string_view tag) { return lt::Inteiro(p, tag); }
double F(XmlElement p, std::string_view tag) { return lt::Decimal(p, tag); }

template <class T>
T listCode(XmlElement p, std::string_view tag, T (*conv)(bool&, std::string_view)) {
  bool ok = false;
  return conv(ok, S(p, tag));
}

void lerResposta(TRetEventoNFe& r, XmlElement e) {
  if (!e) return;
  r.versao = e.attribute("versao");
  r.idLote = lt::Inteiro64(e, "idLote");
  r.verAplic = S(e, "verAplic");
  r.cOrgao = I(e, "cOrgao");
  r.cStat = I(e, "cStat");
  r.xMotivo = S(e, "xMotivo");
  if (!S(e, "tpAmb").empty()) r.tpAmb = listCode(e, "tpAmb", &StrTotpAmb);
  for (XmlElement ret : e.children("retEvento")) {
    XmlElement inf = ret.child("infEvento");
    if (!inf) continue;
    TRetInfEvento& i = r.retEvento.New().RetInfEvento;
    i.XML = ret.standaloneXml();
    i.Id = inf.attribute("Id");
    i.tpAmb = listCode(inf, "tpAmb", &StrTotpAmb);
    i.verAplic = S(inf, "verAplic");
    i.cOrgao = I(inf, "cOrgao");
    i.cStat = I(inf, "cStat");
    i.xMotivo = S(inf, "xMotivo");
    i.chNFe = S(inf, "chNFe");
    i.tpEvento = listCode(inf, "tpEvento", &StrToTpEventoNFe);
    i.xEvento = S(inf, "xEvento");
    i.nSeqEvento = I(inf, "nSeqEvento");
    i.CNPJDest = S(inf, "CNPJDest");
    if (i.CNPJDest.empty()) i.CNPJDest = S(inf, "CPFDest");
    i.emailDest = S(inf, "emailDest");
    i.cOrgaoAutor = I(inf, "cOrgaoAutor");
    i.dhRegEvento = lt::DataHora(inf, "dhRegEvento");
    i.nProt = S(inf, "nProt");
    for (XmlElement p : inf.children("chNFePend")) {
      // The key is the element's own text, or that of a child of the same name.
      XmlElement inner = p.child("chNFePend");
      i.chNFePend.New().ChavePend = lt::Texto(inner ? inner : p);
    }
  }
}

void lerEvento(TRetEventoNFe& r, XmlElement inf) {
  if (!inf) return;
  TInfEvento& ev = r.InfEvento;
  ev.id = inf.attribute("Id");
  ev.setcOrgao(I(inf, "cOrgao"));
  ev.tpAmb = listCode(inf, "tpAmb", &StrTotpAmb);
  ev.CNPJ = lt::CNPJCPF(inf);
  ev.chNFe = S(inf, "chNFe");
  ev.dhEvento = lt::DataHora(inf, "dhEvento", &ev.dhEventoOffset);
  ev.tpEvento = listCode(inf, "tpEvento", &StrToTpEventoNFe);
  ev.nSeqEvento = I(inf, "nSeqEvento");
  ev.versaoEvento = S(inf, "verEvento");
  XmlElement g = inf.child("detEvento");
  if (!g) return;
  TDetEvento& d = ev.detEvento;
  d.descEvento = S(g, "descEvento");
  d.xCorrecao = S(g, "xCorrecao");
  d.setxCondUso(S(g, "xCondUso"));
  d.nProt = S(g, "nProt");
  d.xJust = S(g, "xJust");
  d.verAplic = S(g, "verAplic");
  d.IE = S(g, "IE");
  d.nDoc = S(g, "nDoc");
  d.xNome = S(g, "xNome");
  d.cOrgaoAutor = I(g, "cOrgaoAutor");
  if (!S(g, "tpAutor").empty()) d.tpAutor = listCode(g, "tpAutor", &StrTotpAutor);
  d.dhEmi = lt::DataHora(g, "dhEmi", &d.dhEmiOffset);
  d.dhEntrega = lt::DataHora(g, "dhEntrega", &d.dhEntregaOffset);
  d.dhHashComprovante = lt::DataHora(g, "dhHashComprovante", &d.dhHashComprovanteOffset);
  d.dhTentativaEntrega = lt::DataHora(g, "dhTentativaEntrega", &d.dhTentativaEntregaOffset);
  d.dhHashTentativaEntrega = lt::DataHora(g, "dhHashTentativaEntrega", &d.dhHashTentativaEntregaOffset);
  if (!S(g, "tpNF").empty()) d.tpNF = listCode(g, "tpNF", &StrTotpNF);
  d.latGPS = F(g, "latGPS");
  d.longGPS = F(g, "longGPS");
  d.hashComprovante = S(g, "hashComprovante");
  d.nProtEvento = S(g, "nProtEvento");
  d.idPedidoCancelado = S(g, "idPedidoCancelado");
  d.xJustMotivo = S(g, "xJustMotivo");
  d.hashTentativaEntrega = S(g, "hashTentativaEntrega");
  if (!S(g, "tpAutorizacao").empty()) d.tpAutorizacao = listCode(g, "tpAutorizacao", &StrTotpAutorizacao);
  d.nTentativa = I(g, "nTentativa");
  d.tpMotivo = listCode(g, "tpMotivo", &StrTotpMotivo);
  if (XmlElement dest = g.child("dest")) {
    d.dest.UF = S(dest, "UF");
    d.dest.CNPJCPF = lt::CNPJCPF(dest);
    d.dest.idEstrangeiro = S(dest, "idEstrangeiro");
    d.dest.IE = S(dest, "IE");
    d.vNF = lt::Dec4(dest, "vNF");
    d.vICMS = lt::Dec4(dest, "vICMS");
    d.vST = lt::Dec4(dest, "vST");
  }
  if (XmlElement a = g.child("autXML")) d.autXML.New().CNPJCPF = lt::CNPJCPF(a);
  for (XmlElement i : g.children("itemPedido")) {
    TitemPedidoCollectionItem& it = d.itemPedido.New();
    it.numItem = lt::Inteiro(i.attribute("numItem"), "numItem");
    it.qtdeItem = lt::Dec4(i, "qtdeItem");
  }
  for (XmlElement p : g.children("detPag")) {
    TdetPagEventoCollectionItem& x = d.detPag.New();
    std::string ind = S(p, "indPag");
    x.indPag = ind.empty() ? TpcnIndicadorPagamento::ipNenhum : StrToIndicadorPagamento(ind);
    if (!S(p, "tPag").empty()) x.tPag = listCode(p, "tPag", &StrTotPag);
    x.xPag = S(p, "xPag");
    x.vPag = lt::Dec4(p, "vPag");
    x.dPag = lt::Data(p, "dPag");
    x.CNPJPag = S(p, "CNPJPag");
    x.UFPag = S(p, "UFPag");
    x.CNPJIF = S(p, "CNPJIF");
    if (!S(p, "tBand").empty()) x.tBand = listCode(p, "tBand", &StrTotBand);
    x.cAut = S(p, "cAut");
    x.CNPJReceb = S(p, "CNPJReceb");
    x.UFReceb = S(p, "UFReceb");
  }

  // Item groups are numbered by their position among the groups of that name.
  auto groups = [&](const char* name, auto&& fill) {
    int n = 0;
    for (XmlElement e : g.children(name)) fill(e, ++n);
  };
  switch (ev.tpEvento) {
    case E::teCancSubst: d.chNFeRef = S(g, "chNFeRef"); break;
    case E::teCancGenerico:
      d.tpEventoAut = S(g, "tpEventoAut");
      d.nProtEvento = S(g, "nProtEvento");
      break;
    case E::teImporALCZFM:
      groups("gConsumo", [&](XmlElement e, int n) {
        auto& i = d.gConsumoZFM.New();
        i.nItem = n;
        i.vIBS = F(e, "vIBS");
        i.vCBS = F(e, "vCBS");
        XmlElement c = e.child("gControleEstoque");
        i.gControleEstoque.qtde = F(c, "qtde");
        i.gControleEstoque.unidade = S(c, "unidade");
      });
      break;
    case E::tePerecPerdaRouboFurtoTranspContratFornec:
      groups("gPerecimento", [&](XmlElement e, int n) {
        auto& i = d.gPerecimentoForn.New();
        i.nItem = n;
        i.vIBS = F(e, "vIBS");
        i.vCBS = F(e, "vCBS");
        XmlElement c = e.child("gControleEstoque");
        i.gControleEstoque.qPerecimento = F(c, "qPerecimento");
        i.gControleEstoque.uPerecimento = S(c, "uPerecimento");
        i.gControleEstoque.vIBS = F(c, "vIBS");
        i.gControleEstoque.vCBS = F(c, "vCBS");
      });
      break;
    case E::teFornecNaoRealizPagAntec:
      groups("gItemNaoFornecido", [&](XmlElement e, int n) {
        auto& i = d.gItemNaoFornecido.New();
        i.nItem = n;
        i.vIBS = F(e, "vIBS");
        i.vCBS = F(e, "vCBS");
        XmlElement c = e.child("gControleEstoque");
        i.gControleEstoque.qNaoFornecida = F(c, "qNaoFornecida");
        i.gControleEstoque.uNaoFornecida = S(c, "uNaoFornecida");
      });
      break;
    case E::teSolicApropCredPres:
      groups("gCredPres", [&](XmlElement e, int n) {
        auto& i = d.gCredPres.New();
        i.nItem = n;
        i.vBC = F(e, "vBC");
        auto grupo = [&](XmlElement x, TgIBSgCBS& c) {
          if (!x) return;
          // The class is read as an integer and converted as its two-digit code.
          int code = I(x, "cCredPres");
          std::string t = code < 10 ? "0" + std::to_string(code) : std::to_string(code);
          c.cCredPres = StrToCredPres(t);
          c.pCredPres = F(x, "pCredPres");
          c.vCredPres = F(x, "vCredPres");
        };
        grupo(e.child("gIBS"), i.gIBS);
        grupo(e.child("gCBS"), i.gCBS);
      });
      break;
    case E::teDestItemConsPessoal:
      groups("gConsumo", [&](XmlElement e, int n) {
        auto& i = d.gConsumo.New();
        i.nItem = n;
        i.vIBS = F(e, "vIBS");
        i.vCBS = F(e, "vCBS");
        XmlElement c = e.child("gControleEstoque");
        i.gControleEstoque.qConsumo = F(c, "qConsumo");
        i.gControleEstoque.uConsumo = S(c, "uConsumo");
        XmlElement r = e.child("DFeReferenciado");
        i.DFeReferenciado.nItem = I(r, "nItem");
        i.DFeReferenciado.chaveAcesso = S(r, "chaveAcesso");
      });
      break;
    case E::tePerecPerdaRouboFurtoTranspContratAqu:
      groups("gPerecimento", [&](XmlElement e, int n) {
        auto& i = d.gPerecimento.New();
        i.nItem = n;
        i.vIBS = F(e, "vIBS");
        i.vCBS = F(e, "vCBS");
        XmlElement c = e.child("gControleEstoque");
        i.gControleEstoque.qPerecimento = F(c, "qPerecimento");
        i.gControleEstoque.uPerecimento = S(c, "uPerecimento");
      });
      break;
    case E::teImobilizacaoItem:
      groups("gImobilizacao", [&](XmlElement e, int n) {
        auto& i = d.gImobilizacao.New();
        i.nItem = n;
        i.vIBS = F(e, "vIBS");
        i.vCBS = F(e, "vCBS");
        XmlElement c = e.child("gControleEstoque");
        i.gControleEstoque.qImobilizado = F(c, "qImobilizado");
        i.gControleEstoque.uImobilizado = S(c, "uImobilizado");
      });
      break;
    case E::teSolicApropCredCombustivel:
      groups("gConsumoComb", [&](XmlElement e, int n) {
        auto& i = d.gConsumoComb.New();
        i.nItem = n;
        i.vIBS = F(e, "vIBS");
        i.vCBS = F(e, "vCBS");
        XmlElement c = e.child("gControleEstoque");
        i.gControleEstoque.qComb = F(c, "qComb");
        i.gControleEstoque.uComb = S(c, "uComb");
      });
      break;
    case E::teSolicApropCredBensServicos:
      groups("gCredito", [&](XmlElement e, int n) {
        auto& i = d.gCredito.New();
        i.nItem = n;
        i.vCredIBS = F(e, "vCredIBS");
        i.vCredCBS = F(e, "vCredCBS");
      });
      break;
    case E::teAceiteDebitoApuracaoNotaCredito:
    case E::teManifPedTransfCredIBSSucessao:
    case E::teManifPedTransfCredCBSSucessao: d.indAceitacao = StrToIndAceitacao(S(g, "indAceitacao")); break;
    case E::teAtualizacaoDataPrevisaoEntrega: d.dPrevEntrega = lt::Data(g, "dPrevEntrega"); break;
    default: break;
  }
}

XmlElement path(XmlElement e, std::initializer_list<const char*> names) {
  for (const char* n : names) {
    if (!e) throw EZAZiException("Elemento não encontrado");
    e = e.child(n);
  }
  if (!e) throw EZAZiException("Elemento não encontrado");
  return e;
}

}  // namespace

bool TRetEventoNFe::LerXml() {
  if (XmlRetorno.empty()) return false;
  try {
    pd::XmlDocument doc = pd::XmlDocument::parseUntrusted(XmlRetorno, Limites);
    XmlElement root = doc.root();
    std::string name = root.name();
    if (name == "procEventoNFe" || name == "envEvento") {
      versao = root.attribute("versao");
      lerEvento(*this, path(root, {"evento", "infEvento"}));
      lerResposta(*this, root);
    }
    if (name == "NFeDFe") {
      XmlElement inner = path(root, {"procEventoNFe", "procEventoNFe"});
      versao = inner.attribute("versao");
      lerEvento(*this, path(inner, {"evento", "infEvento"}));
      lerResposta(*this, root);
    }
    if (name == "retEnvEvento") lerResposta(*this, root);
    if (name == "evento") lerEvento(*this, path(root, {"infEvento"}));
    if (XmlElement sig = root.child("Signature")) {
      lt::ValoresAssinatura v = lt::Assinatura(sig);
      signature.URI = v.URI;
      signature.DigestValue = v.DigestValue;
      signature.SignatureValue = v.SignatureValue;
      signature.X509Certificate = v.X509Certificate;
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace orvane::dfe::nfe
