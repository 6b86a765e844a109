/*
 * Builds the eventoNFCom request and the consSitNFCom query, and reads events and answers back
 * from XML or INI text. A request is written from the first event of the list into XmlEnvio.
 * Answers go from XmlRetorno through LerXml, whose helpers refuse a value or group given twice; an
 * exception there becomes false plus a text in erro. The situation reader uses the same helpers
 * and hands each procEventoNFCom it finds to a TRetEventoNFCom. INI input raises instead, and the
 * event list is replaced only after the whole text has been read.
 */
#include "dfe/nfcom/events/evento.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/text.h"
#include "dfe/common/inifile.h"
#include "dfe/common/interchange/inivalues.h"
#include "dfe/common/leitura.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfcom {

namespace pd = platform::dfe;
using platform::dfe::XmlElement;
using EV = TZAZiTipoEvento;
using K = TZAZiTipoCampo;

// ---- the event ----

int TInfEvento::Orgao() const {
  if (cOrgao != 0) return cOrgao;
  // A key starting with "35" and no stored cOrgao gives 3 * 10 + 5 = 35. A key of fewer than two
  // characters, or one that does not start with two digits, gives 0.
  if (chNFCom.size() < 2 || chNFCom[0] < '0' || chNFCom[0] > '9' || chNFCom[1] < '0' || chNFCom[1] > '9') return 0;
  return (chNFCom[0] - '0') * 10 + (chNFCom[1] - '0');
}

std::string TInfEvento::DescEvento() const {
  // GerarXml writes this text as descEvento, so a change here changes the request itself.
  switch (tpEvento) {
    case EV::teCancelamento: return "Cancelamento";
    case EV::teVinculoPgto: return "Vinculacao do Pagamento";
    case EV::teCancVinculoPgto: return "Cancelamento da vinculacao do pagamento";
    default: return {};
  }
}

std::string TInfEvento::TipoEvento() const {
  // A type that TipoEventoToStr refuses becomes an empty text, which GerarXml then writes as
  // tpEvento 0 instead of stopping on an exception.
  try {
    return TipoEventoToStr(tpEvento);
  } catch (const std::exception&) {
    return {};
  }
}

std::string TInfEvento::DescricaoTipoEvento(TZAZiTipoEvento tipo) {
  // Not interchangeable with DescEvento: a cancellation reads "CANCELAMENTO DE NFCom" here and
  // "Cancelamento" there, and an unknown type has a text here but none there.
  switch (tipo) {
    case EV::teCancelamento: return "CANCELAMENTO DE NFCom";
    case EV::teVinculoPgto: return "Vinculacao do Pagamento";
    case EV::teCancVinculoPgto: return "Cancelamento da vinculacao do pagamento";
    default: return "Não Definido";
  }
}

// ---- writing ----

TEventoNFCom::TEventoNFCom() {
  usarOpcoes(&Opcoes);
  RegistrarNFCom();
}

bool TEventoNFCom::GerarXml() {
  // Taken before anything is cleared: with an empty list this throws and the earlier alerts,
  // document and XmlEnvio stay as they were.
  TInfEventoCollectionItem& item = Evento.Items(0);
  clearAlerts();
  document_.clear();
  TInfEvento& e = item.InfEvento;
  char seq[16];
  // At least three digits with leading zeros: 1 becomes "001" and 12 becomes "012". Sixteen bytes
  // hold any 32-bit int with its sign.
  std::snprintf(seq, sizeof seq, "%.3d", e.nSeqEvento);
  // Written back into the event, so after the call the caller finds the same Id that the XML
  // carries. With a six-digit type code and a 44-digit key it has 2 + 6 + 44 + 3 = 55 characters.
  e.id = "ID" + e.TipoEvento() + pd::onlyDigits(e.chNFCom) + seq;

  XmlElement root = document_.createRoot("eventoNFCom", kNFComNamespace);
  root.setAttribute("versao", Versao);
  XmlElement inf = root.addChild("infEvento");
  inf.setAttribute("Id", e.id);
  // Serves twice: as cOrgao, and further down as the state whose time zone dhEvento is written in.
  int orgao = e.Orgao();
  campo(inf, K::tcInt, "HP08", "cOrgao", 1, 2, 1, orgao);
  campo(inf, K::tcStr, "HP09", "tpAmb", 1, 1, 1, TipoAmbienteToStr(e.tpAmb));
  std::string cnpj = pd::onlyDigits(e.CNPJ);
  // An access key carries the issuer's CNPJ in its 14 characters from index 6, after the state
  // code (2) and the year and month (4). The length test keeps substr inside the key. The fallback
  // goes to the XML only; e.CNPJ stays empty.
  if (cnpj.empty() && e.chNFCom.size() >= 20) cnpj = e.chNFCom.substr(6, 14);
  campo(inf, K::tcStr, "HP10", "CNPJ", 14, 14, 1, cnpj);
  // Alerts do not stop the writing: the element is already in the document and GerarXml still
  // returns true, so a caller has to look at the alerts to learn of a bad CNPJ or key.
  if (!pd::validarCNPJ(cnpj)) alerta("HP10", "CNPJ", "", "Conteúdo inválido");
  campo(inf, K::tcStr, "HP12", "chNFCom", 44, 44, 1, e.chNFCom);
  if (!pd::validarChaveAcesso(e.chNFCom)) alerta("HP12", "chNFCom", "", "Chave de NFCom inválida");
  std::string uf = CUFtoUF(orgao);
  campo(inf, K::tcStr, "HP13", "dhEvento", 1, 50, 1, pd::formatDateTimeWithZone(e.dhEvento, uf, TimeZone));
  {
    std::string tipo = e.TipoEvento();
    // Nine digits at most keep std::stoi below the int limit (999999999 against 2147483647), so
    // the conversion cannot throw.
    bool numero = !tipo.empty() && tipo.size() <= 9 && tipo.find_first_not_of("0123456789") == std::string::npos;
    campo(inf, K::tcInt, "HP14", "tpEvento", 6, 6, 1, numero ? std::stoi(tipo) : 0);
  }
  campo(inf, K::tcInt, "HP15", "nSeqEvento", 1, 3, 1, e.nSeqEvento);
  XmlElement det = inf.addChild("detEvento");
  det.setAttribute("versaoEvento", Versao);
  const TDetEvento& d = e.detEvento;
  // The two elements that open each of the three event groups. The description comes from the
  // event type, not from detEvento.descEvento, so a text read from an earlier document is not
  // copied into the request.
  auto cabeca = [&](XmlElement g) {
    campo(g, K::tcStr, "HP19", "descEvento", 4, 60, 1, e.DescEvento());
    campo(g, K::tcStr, "HP20", "nProt", 16, 16, 1, d.nProt);
  };
  switch (e.tpEvento) {
    case EV::teCancelamento: {
      XmlElement g = det.addChild("evCancNFCom");
      cabeca(g);
      campo(g, K::tcStr, "HP21", "xJust", 15, 255, 1, d.xJust);
      break;
    }
    case EV::teVinculoPgto: {
      XmlElement g = det.addChild("evVincPgto");
      cabeca(g);
      XmlElement p = g.addChild("pgto");
      p.setAttribute("nPag", std::to_string(d.pgto.nPag));
      p.setAttribute("idTransacao", d.pgto.idTransacao);
      campo(p, K::tcStr, "HP22", "tpMeioPgto", 2, 2, 1, d.pgto.tpMeioPgto);
      campo(p, K::tcStr, "HP23", "CNPJReceb", 14, 14, 1, d.pgto.CNPJReceb);
      campo(p, K::tcStr, "HP24", "CNPJBasePSP", 8, 8, 1, d.pgto.CNPJBasePSP);
      break;
    }
    case EV::teCancVinculoPgto: {
      XmlElement g = det.addChild("evCancVincPgto");
      cabeca(g);
      campo(g, K::tcStr, "HP25", "nProtVincPgto", 15, 15, 1, d.nProtVincPgto);
      break;
    }
    default: break;
  }
  // The signature block is written only for an item whose signature has a URI; one made of blanks
  // counts as none.
  if (!core::trimControl(item.signature.URI).empty()) blocoAssinatura(root, assinaturaDe(item.signature));
  std::string xml = document_.toString(false);
  std::string limpo;
  // The copy leaves out CR and LF only, so it can never be longer than xml and this single
  // reservation is enough.
  limpo.reserve(xml.size());
  for (char c : xml)
    if (c != '\r' && c != '\n') limpo += c;
  XmlEnvio = limpo;
  return true;
}

std::string TEventoNFCom::ObterNomeArquivo(TZAZiTipoEvento tipo) const {
  // With idLote 15 a cancellation gives "15-can-eve.xml".
  if (tipo == EV::teCancelamento) return std::to_string(idLote) + "-can-eve.xml";
  throw EventoException("Obter nome do arquivo de Evento não Implementado!");
}

// ---- reading answers ----

namespace {

// Every value of an answer is one element its layout gives once: a status, key or
// protocol said twice makes the answer unreadable, never read as its first copy.
std::string SE(XmlElement p, std::string_view tag) {
  leitura::Unicos(p, {tag});
  return leitura::Texto(p, tag);
}
// Empty reads 0; a value that is no number makes the answer unreadable.
int IE(XmlElement p, std::string_view tag) { return leitura::Inteiro(SE(p, tag), tag); }
DateTime DHE(XmlElement p, std::string_view tag) { return leitura::DataHora(SE(p, tag), tag); }
// The group `tag` the answer gives once (none when absent); a second one refuses it.
XmlElement grupoDaResposta(XmlElement p, std::string_view tag) {
  const std::vector<XmlElement> v = leitura::Repetidos(p, tag, 1);
  return v.empty() ? XmlElement() : v.front();
}
TZAZiTipoEvento TipoEv(XmlElement p) {
  bool ok = false;
  return StrToTpEventoNFCom(ok, SE(p, "tpEvento"));
}

void lerEvento(XmlElement inf, TInfEvento& e) {
  e.id = inf.attribute("Id");
  e.cOrgao = IE(inf, "cOrgao");
  e.tpAmb = StrToTipoAmbiente(SE(inf, "tpAmb"));
  // Both tags are tested for repeats before CNPJCPF picks its value; e.CNPJ may therefore hold a
  // CPF.
  leitura::Unicos(inf, {"CNPJ", "CPF"});
  e.CNPJ = leitura::CNPJCPF(inf);
  e.chNFCom = SE(inf, "chNFCom");
  e.dhEvento = DHE(inf, "dhEvento");
  e.tpEvento = TipoEv(inf);
  e.nSeqEvento = IE(inf, "nSeqEvento");
  XmlElement det = grupoDaResposta(inf, "detEvento");
  // A missing detEvento is no error: the fields read above stay and detEvento keeps what it had.
  if (!det) return;
  e.detEvento.versao = det.attribute("versaoEvento");
  // The first of the three groups found is read and ends the loop. The same tags are asked for in
  // whichever group it is, and those its layout lacks come back empty, so one body serves the
  // three layouts.
  for (const char* nome : {"evCancNFCom", "evVincPgto", "evCancVincPgto"}) {
    XmlElement g = grupoDaResposta(det, nome);
    if (!g) continue;
    TDetEvento& d = e.detEvento;
    d.descEvento = SE(g, "descEvento");
    d.nProt = SE(g, "nProt");
    d.xJust = SE(g, "xJust");
    d.nProtVincPgto = SE(g, "nProtVincPgto");
    if (XmlElement p = grupoDaResposta(g, "pgto")) {
      // nPag is an attribute, not a child element, so SE cannot fetch it and the trimming is done
      // here.
      d.pgto.nPag = leitura::Inteiro(core::trimControl(p.attribute("nPag")), "nPag");
      d.pgto.idTransacao = p.attribute("idTransacao");
      d.pgto.tpMeioPgto = SE(p, "tpMeioPgto");
      d.pgto.CNPJReceb = SE(p, "CNPJReceb");
      d.pgto.CNPJBasePSP = SE(p, "CNPJBasePSP");
    }
    break;
  }
}

void lerResposta(XmlElement inf, TRetEventoNFCom& r) {
  // An answer giving its outcome twice, or registering two events, says two things: it
  // is not read.
  leitura::Repetidos(inf.parent(), "infEvento", 1);
  // The readers below test these tags again; doing it first refuses a repeated one before r has
  // received any value.
  for (const char* unico : {"cStat", "nProt", "chNFCom", "tpEvento", "nSeqEvento"}) leitura::Repetidos(inf, unico, 1);
  r.versao = inf.attribute("versao");
  r.idLote = leitura::Inteiro64(inf, "idLote");
  // An answer without tpAmb leaves r.tpAmb at the value it had.
  if (!SE(inf, "tpAmb").empty()) r.tpAmb = StrToTipoAmbiente(SE(inf, "tpAmb"));
  r.verAplic = SE(inf, "verAplic");
  r.cOrgao = IE(inf, "cOrgao");
  r.cStat = IE(inf, "cStat");
  r.xMotivo = SE(inf, "xMotivo");
  TRetInfEvento& i = r.retInfEvento;
  i.XML = inf.standaloneXml();
  i.Id = inf.attribute("Id");
  i.tpAmb = StrToTipoAmbiente(SE(inf, "tpAmb"));
  i.verAplic = SE(inf, "verAplic");
  i.cOrgao = IE(inf, "cOrgao");
  i.cStat = IE(inf, "cStat");
  i.xMotivo = SE(inf, "xMotivo");
  i.chNFCom = SE(inf, "chNFCom");
  i.tpEvento = TipoEv(inf);
  i.xEvento = SE(inf, "xEvento");
  i.nSeqEvento = IE(inf, "nSeqEvento");
  i.dhRegEvento = DHE(inf, "dhRegEvento");
  i.nProt = SE(inf, "nProt");
}

void lerAssinatura(XmlElement root, TSignature& s) {
  XmlElement sig = grupoDaResposta(root, "Signature");
  // An unsigned document is accepted, and s keeps its earlier content.
  if (!sig || sig.name() != "Signature") return;
  leitura::ValoresAssinatura a = leitura::Assinatura(sig);
  s.URI = a.URI;
  s.DigestValue = a.DigestValue;
  s.SignatureValue = a.SignatureValue;
  s.X509Certificate = a.X509Certificate;
}

XmlElement exigir(XmlElement e) {
  // Turns a missing mandatory group into an exception, which LerXml reports as "grupo ausente" in
  // erro.
  if (!e) throw EZAZiException("grupo ausente");
  return e;
}

}  // namespace

bool TRetEventoNFCom::LerXml() {
  // Cleared first so that a reason left by an earlier call is not taken for one of this call.
  erro.clear();
  try {
    pd::XmlDocument doc = pd::XmlDocument::parseUntrusted(XmlRetorno);
    XmlElement root = doc.root();
    if (!root) return false;
    versao = core::trimControl(root.attribute("versao"));
    std::string nome = root.name();
    // A processed event holds both request and answer and fills infEvento and retInfEvento. A bare
    // retEventoNFCom has only the answer, so infEvento stays untouched.
    if (nome == "procEventoNFCom") {
      lerEvento(exigir(exigir(grupoDaResposta(root, "eventoNFCom")).child("infEvento")), infEvento);
      lerResposta(exigir(exigir(grupoDaResposta(root, "retEventoNFCom")).child("infEvento")), *this);
    } else if (nome == "retEventoNFCom") {
      lerResposta(exigir(grupoDaResposta(root, "infEvento")), *this);
    }
    lerAssinatura(root, signature);
    return true;
  } catch (const std::exception& e) {
    erro = e.what();
    return false;
  }
}

bool TEventoNFCom::LerXMLFromString(const std::string& xml) {
  TRetEventoNFCom r;
  r.XmlRetorno = xml;
  bool ok = r.LerXml();
  // The item is added after the reading, and also when it failed; on false, the last item holds
  // the XML and whatever was read before the failure.
  TInfEventoCollectionItem& item = Evento.New();
  item.XML = xml;
  item.InfEvento = r.infEvento;
  // Replaces the copied cOrgao, so an event document without one still gets the state code at the
  // head of its key.
  item.InfEvento.cOrgao = r.infEvento.Orgao();
  item.signature = r.signature;
  item.RetInfEvento = r.retInfEvento;
  return ok;
}

bool TEventoNFCom::LerXML(const std::filesystem::path& file) {
  // A file larger than any XML read from outside, or a device that never ends, is
  // never held: no event comes of it.
  std::string texto, erro;
  // On this path nothing is appended to Evento, unlike a failure inside LerXMLFromString.
  if (!leitura::LerArquivoLimitado(file, platform::dfe::ParseLimits{}.maxBytes, "um documento XML", texto, erro))
    return false;
  return LerXMLFromString(texto);
}

// ---- INI ----

namespace {

int inteiro(const TIniFile& ini, const std::string& sec, std::string_view key, int def) {
  std::string t = core::trimControl(ini.ReadString(sec, key, ""));
  // Absent and blank are alike and give def. A text that is no integer raises with its place, such
  // as "[EVENTO002] nPag".
  if (t.empty()) return def;
  bool ok = false;
  int v = interchange::ini::integer(t, ok);
  if (!ok) interchange::ini::unreadableInteger(t, "[" + sec + "] " + std::string(key));
  return v;
}

// The events of the INI replace the holder's only when every section reads: a damaged
// text is refused whole, naming its section and key, and the holder keeps what it had.
void lerIni(TEventoNFCom& ev, const TIniFile& ini) {
  // tpAmb has no key in these sections: each event read starts with the default of TInfEvento,
  // taProducao.
  TInfEventoCollection lidos;
  std::int64_t lote = 0;
  {
    std::string t = core::trimControl(ini.ReadString("EVENTO", "idLote", ""));
    if (!t.empty()) {
      // Eighteen digits always fit in 64 bits (the limit has nineteen), so std::stoll cannot
      // overflow. A sign is refused too, since only digits pass.
      if (t.size() > 18 || t.find_first_not_of("0123456789") != std::string::npos)
        interchange::ini::unreadableInteger(t, "[EVENTO] idLote");
      lote = std::stoll(t);
    }
  }
  for (int n = 1; n <= 999; ++n) {
    std::string sec = "EVENTO" + interchange::ini::idx(n, 3);
    std::string chave = core::trimControl(ini.ReadString(sec, "chNFCom", ""));
    if (chave.empty()) break;
    TInfEvento& e = lidos.New().InfEvento;
    e.chNFCom = chave;
    e.cOrgao = inteiro(ini, sec, "cOrgao", 0);
    e.CNPJ = ini.ReadString(sec, "CNPJ", "");
    {
      const std::string dh = core::trimControl(ini.ReadString(sec, "dhEvento", ""));
      try {
        // readDate does not know which key it reads, so its error is replaced by one naming the
        // section and the text found.
        e.dhEvento = interchange::ini::readDate(dh, true);
      } catch (const EZAZiException&) {
        throw EZAZiException("Conteúdo inválido para uma data e hora em [" + sec + "] dhEvento: \"" + dh + "\"");
      }
    }
    bool ok = false;
    e.tpEvento = StrToTpEventoNFCom(ok, core::trimControl(ini.ReadString(sec, "tpEvento", "")));
    e.nSeqEvento = inteiro(ini, sec, "nSeqEvento", 1);
    TDetEvento& d = e.detEvento;
    // Only the justification, a free text, is unescaped; the other values are taken as they stand.
    d.xJust = interchange::ini::unescape(ini.ReadString(sec, "xJust", ""), true);
    d.nProt = ini.ReadString(sec, "nProt", "");
    d.pgto.nPag = inteiro(ini, sec, "nPag", 0);
    d.pgto.idTransacao = ini.ReadString(sec, "idTransacao", "");
    d.pgto.tpMeioPgto = ini.ReadString(sec, "tpMeioPgto", "");
    d.pgto.CNPJReceb = ini.ReadString(sec, "CNPJReceb", "");
    d.pgto.CNPJBasePSP = ini.ReadString(sec, "CNPJBasePSP", "");
    d.nProtVincPgto = ini.ReadString(sec, "nProtVincPgto", "");
  }
  ev.Evento = std::move(lidos);
  ev.idLote = lote;
}

}  // namespace

bool TEventoNFCom::LerFromIni(const std::string& iniText) {
  if (!interchange::ini::looksLikeIni(iniText)) throw EZAZiException("String INI informada não é válida.");
  lerIni(*this, TIniFile::fromText(iniText, true));
  return true;
}

bool TEventoNFCom::LerFromIniArquivo(const std::filesystem::path& file) {
  std::error_code ec;
  // The overload with an error code does not throw: a path that cannot be examined ends in the
  // same "não encontrado" message as a missing one.
  if (!std::filesystem::is_regular_file(file, ec))
    throw EZAZiException("Arquivo: " + file.string() + " não encontrado.");
  // The file's text is held to what the text itself must be: one that is no INI (an
  // XML, a damaged copy) is refused, not read as a batch of no events.
  constexpr std::uintmax_t kMaxBytes = 64u << 20;
  return LerFromIni(leitura::TextoDoArquivo(file, kMaxBytes, "um arquivo INI"));
}

// ---- situation query ----

std::string TConsSitNFCom::GerarXML() const {
  // The key is written as given; the text is escaped as element content all the same.
  std::string ch;
  // One pass over the source characters, so the "&" of an entity just added is not escaped again.
  // Quotes may stay as they are in element content.
  for (char c : chNFCom) {
    if (c == '<') ch += "&lt;";
    else if (c == '>') ch += "&gt;";
    else if (c == '&') ch += "&amp;";
    else ch += c;
  }
  return std::string("<consSitNFCom xmlns=\"") + kNFComNamespace + "\" versao=\"" + Versao + "\"><tpAmb>" +
         TipoAmbienteToStr(tpAmb) + "</tpAmb><xServ>CONSULTAR</xServ><chNFCom>" + ch + "</chNFCom></consSitNFCom>";
}

// Anything but digits is dropped from the key, which keeps separators and path characters out of
// the file name.
std::string TConsSitNFCom::ObterNomeArquivo() const { return pd::onlyDigits(chNFCom) + "-ped-sit.xml"; }

TRetConsSitNFCom::TRetConsSitNFCom()
    : protNFCom("1.00", std::string("xmlns=\"") + kNFComNamespace + "\"", "nfcomProc", "NFCom") {}

bool TRetConsSitNFCom::LerXml() {
  erro.clear();
  try {
    pd::XmlDocument doc = pd::XmlDocument::parseUntrusted(XmlRetorno);
    XmlElement root = doc.root();
    // A document without a root counts as read and leaves the fields as they were, whereas
    // TRetEventoNFCom::LerXml returns false for it.
    if (!root) return true;
    versao = root.attribute("versao");
    tpAmb = StrToTipoAmbiente(SE(root, "tpAmb"));
    verAplic = SE(root, "verAplic");
    cStat = IE(root, "cStat");
    xMotivo = SE(root, "xMotivo");
    cUF = IE(root, "cUF");
    nRec = SE(root, "nRec");
    dhRecbto = DHE(root, "dhRecbto");
    chNFCom = SE(root, "chNFCom");
    // Fetched before the status is looked at, so a second protNFCom refuses the answer whatever
    // cStat says. With a status outside the list below, protNFCom and XMLprotNFCom are not
    // touched.
    XmlElement prot = grupoDaResposta(root, "protNFCom");
    // A denial (110, 301-303) carries its protocol as an authorisation does.
    if ((cStat == 100 || cStat == 101 || cStat == 102 || cStat == 150 || cStat == 110 || (cStat >= 301 && cStat <= 303)) &&
        prot) {
      XMLprotNFCom = prot.standaloneXml();
      if (XmlElement inf = grupoDaResposta(prot, "infProt")) {
        TProcDFe& p = protNFCom;
        p.Id = inf.attribute("Id");
        p.tpAmb = StrToTipoAmbiente(SE(inf, "tpAmb"));
        p.verAplic = SE(inf, "verAplic");
        p.chDFe = SE(inf, "chNFCom");
        p.dhRecbto = DHE(inf, "dhRecbto");
        p.nProt = SE(inf, "nProt");
        p.digVal = SE(inf, "digVal");
        p.cStat = IE(inf, "cStat");
        p.xMotivo = SE(inf, "xMotivo");
        if (XmlElement f = grupoDaResposta(inf, "infFisco")) {
          p.cMsg = IE(f, "cMsg");
          p.xMsg = SE(f, "xMsg");
        }
      }
    }
    // Starts from an empty list, or a second call on the same object would add its events to those
    // of the first.
    procEventoNFCom = TRetEventoNFComCollection();
    // An event of the answer that cannot be read refuses the whole answer: a half-read
    // cancellation is never taken for one.
    for (XmlElement e : leitura::Repetidos(root, "procEventoNFCom", leitura::kEventosDeUmDocumento)) {
      TRetEventoNFCom& r = procEventoNFCom.New().RetEventoNFCom;
      // The answer's schema wraps the processed event in an element of the same name.
      if (XmlElement dentro = grupoDaResposta(e, "procEventoNFCom")) e = dentro;
      // The event is turned back into text of its own, which its reader parses again and which
      // stays available in XmlRetorno and XML.
      r.XmlRetorno = e.standaloneXml();
      r.XML = r.XmlRetorno;
      // The item was added just above, so Count() is the event's position from 1: a failure in the
      // third reads "procEventoNFCom 3: ...".
      if (!r.LerXml()) throw EZAZiException("procEventoNFCom " + std::to_string(procEventoNFCom.Count()) + ": " + r.erro);
    }
    return true;
  } catch (const std::exception& e) {
    erro = e.what();
    return false;
  }
}

}  // namespace orvane::dfe::nfcom
