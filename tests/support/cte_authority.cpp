/*
 * Plays the tax authority's side of the CT-e web services on a local TLS server: a request's SOAP
 * envelope is opened, the root element of its message picks a branch, and the branch writes the
 * XML answer. Judgement is layered: the kit's judge goes first, the CT-e rules here follow, and
 * the ledger keeps authorised documents so that later queries, events and voidings find them.
 * Tests queue faults, outcomes and waiting rounds beforehand and read the recorded requests
 * afterwards. This shared state sits behind one mutex, held from the moment a fault is taken until
 * the request is recorded, then let go before the test's own step runs.
 */
#include "tests/support/cte_authority.h"

#include <fstream>
#include <cmath>
#include <optional>
#include <regex>
#include <set>
#include <stdexcept>

#include "core/text.h"
#include "platform/dfe/compression.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/schema.h"
#include "platform/dfe/signer.h"
#include "platform/dfe/timezone.h"
#include "platform/dfe/xml.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/authority_kit.h"

namespace orvane::testkit {

namespace pd = platform::dfe;
using nettest::Reply;
using pd::XmlElement;
using kit::cnpjDoCertificado;
using kit::el;
using kit::nowText;
using kit::padded;
using kit::toInt;

namespace {

constexpr const char* kCTe = "http://www.portalfiscal.inf.br/cte";
constexpr const char* kSoap12 = "http://www.w3.org/2003/05/soap-envelope";
constexpr const char* kVerAplic = "SP-CTe-2024";
// 4u << 20 is 4 × 1,048,576 = 4,194,304 bytes, the limit handed to gzipDecompress for a compressed
// message.
constexpr std::size_t kMaxInflated = 4u << 20;

// An absent parent reads as an empty string, so callers can look into optional groups and test the
// text alone.
std::string txt(const XmlElement& e, const char* tag) { return e ? core::trimControl(e.child(tag).text()) : ""; }

// The codes of the CT-e manual where they are not the kit's.
kit::Codes codigosCTe() {
  // The kit's other codes stay at their defaults; motivo() below holds the text that goes with
  // 225.
  kit::Codes c;
  c.documentSchema = 225;
  return c;
}

// The IBGE codes of the states, by their letters.
const std::map<std::string, std::string>& codigosUF() {
  // Built once and returned by reference. atendeUF reads it both ways: by letters to match an
  // address, by value to tell whether a code exists.
  static const std::map<std::string, std::string> k = {
      {"RO", "11"}, {"AC", "12"}, {"AM", "13"}, {"RR", "14"}, {"PA", "15"}, {"AP", "16"}, {"TO", "17"},
      {"MA", "21"}, {"PI", "22"}, {"CE", "23"}, {"RN", "24"}, {"PB", "25"}, {"PE", "26"}, {"AL", "27"},
      {"SE", "28"}, {"BA", "29"}, {"MG", "31"}, {"ES", "32"}, {"RJ", "33"}, {"SP", "35"}, {"PR", "41"},
      {"SC", "42"}, {"RS", "43"}, {"MS", "50"}, {"MT", "51"}, {"GO", "52"}, {"DF", "53"}};
  return k;
}

// The address a request came to: the state's letters, "SVC-RS", "SVC-SP" or "AN".
std::string regiaoDe(const std::string& path) {
  // The search starts at 1 to pass the leading slash: in "/SVC-RS/CTeInutilizacao" the next slash
  // is at 7, so substr(1, 6) gives "SVC-RS". A path without a second slash gives an empty region,
  // which atendeUF matches to no state.
  const std::size_t fim = path.find('/', 1);
  return path.size() > 1 && fim != std::string::npos ? path.substr(1, fim - 1) : std::string();
}

// Whether the address serves the issuers of that state: a state's own address its own,
// the contingency of Rio Grande do Sul Pernambuco, São Paulo and the two Mato Grosso, the
// contingency of São Paulo every other state.
bool atendeUF(const std::string& regiao, const std::string& cUF) {
  static const std::set<std::string> kSvcRS = {"26", "35", "50", "51"};
  bool conhecido = false;
  // SVC-SP is defined by exclusion, so the code must first be known to exist; without this test a
  // code such as "99" would be served there because it is missing from kSvcRS.
  for (const auto& [uf, codigo] : codigosUF()) conhecido = conhecido || codigo == cUF;
  if (regiao == "SVC-RS") return kSvcRS.count(cUF) > 0;
  if (regiao == "SVC-SP") return conhecido && kSvcRS.count(cUF) == 0;
  // A region that is neither a contingency nor a state's letters, "AN" or the empty one included,
  // serves no issuer.
  auto it = codigosUF().find(regiao);
  return it != codigosUF().end() && it->second == cUF;
}

// Text that does not begin with a number counts as 0.0, so the rules on amounts compare it as zero
// instead of ending the request with an exception.
double valorDe(const std::string& t) {
  try {
    return t.empty() ? 0.0 : std::stod(t);
  } catch (const std::exception&) {
    return 0.0;
  }
}

// The parameters of the query of an address ("a=1&b=2" after the "?").
std::map<std::string, std::string> parametrosDe(const std::string& url) {
  std::map<std::string, std::string> p;
  const std::size_t q = url.find('?');
  if (q == std::string::npos) return p;
  std::size_t i = q + 1;
  // The last piece has no "&" after it, so e becomes the size and i ends one past it, which stops
  // the loop. For "x?a=1&b=2" the pieces are [2,5) and [6,9), then i is 10. A piece without "=" is
  // dropped, a repeated name keeps its last value, and values are kept as written, without
  // percent-decoding.
  while (i <= url.size()) {
    std::size_t e = url.find('&', i);
    if (e == std::string::npos) e = url.size();
    const std::string par = url.substr(i, e - i);
    const std::size_t igual = par.find('=');
    if (igual != std::string::npos) p[par.substr(0, igual)] = par.substr(igual + 1);
    i = e + 1;
  }
  return p;
}

// Whether the check digits of a CNPJ (numeric or of letters and digits, each
// character worth its code less that of '0') are its first twelve's.
bool cnpjValido(const std::string& c) {
  if (c.size() != 14) return false;
  // Weights run from the right, 2 to 9 and then 2 again; a remainder of 0 or 1 gives the digit 0.
  // For 112223330001 the sum is 102, 102 % 11 is 3 and the digit is 11 - 3 = 8. The second digit
  // is worked over thirteen characters, the first check digit included: sum 120, remainder 10,
  // digit 1. A letter simply weighs more: 'A' is 65 - 48 = 17.
  auto dv = [&](std::size_t n) {
    int soma = 0, peso = 2;
    for (std::size_t i = n; i-- > 0;) {
      soma += (static_cast<unsigned char>(c[i]) - '0') * peso;
      peso = peso == 9 ? 2 : peso + 1;
    }
    const int r = soma % 11;
    return static_cast<char>('0' + (r < 2 ? 0 : 11 - r));
  };
  return dv(12) == c[12] && dv(13) == c[13];
}

// The CNPJ of each party the document names (sender, shipper, receiver, recipient, the
// taker of the fourth kind or the taker of a CT-e OS), where it names one.
std::vector<std::string> cnpjsDasPartes(const XmlElement& inf) {
  // A party identified by CPF adds nothing here, so the check of CNPJs passes over it.
  std::vector<std::string> r;
  for (const XmlElement& p : {inf.child("rem"), inf.child("exped"), inf.child("receb"), inf.child("dest"),
                              inf.child("ide").child("toma4"), inf.child("toma")})
    if (p && p.child("CNPJ")) r.push_back(txt(p, "CNPJ"));
  return r;
}

// The taker of a document the authority holds, by its CNPJ or CPF: the party toma3
// names, the one of toma4, or the taker's group of a CT-e OS; empty without one.
std::string tomadorDe(const std::string& documento) {
  if (documento.empty()) return {};
  pd::XmlDocument d;
  try {
    // A held text that does not parse counts as having no taker, and the event's author is then
    // compared with an empty string.
    d = pd::XmlDocument::parseUntrusted(documento);
  } catch (const std::exception&) {
    return {};
  }
  const XmlElement inf = d.root().child("infCte");
  const XmlElement ide = inf.child("ide");
  // The CNPJ wins over the CPF; a party with neither, or a party group that is absent, gives an
  // empty string.
  auto doc = [](const XmlElement& p) { return p.child("CNPJ") ? txt(p, "CNPJ") : txt(p, "CPF"); };
  if (const XmlElement t = ide.child("toma3")) {
    static const char* const kPartes[] = {"rem", "exped", "receb", "dest"};
    const std::string toma = txt(t, "toma");
    // The digit is an index into kPartes, so "1" names exped and "3" names dest. The length and
    // range are tested first because another value would read outside the array.
    return toma.size() == 1 && toma[0] >= '0' && toma[0] <= '3' ? doc(inf.child(kPartes[toma[0] - '0'])) : "";
  }
  if (const XmlElement t = ide.child("toma4")) return doc(t);
  if (const XmlElement t = inf.child("toma")) return doc(t);
  return {};
}

// A document's rules past the judge's, in the manual's order: the form of emission
// against the address it came to (a contingency form only at the contingency address,
// which takes no other), the issuer's state against the address, the QR code of the
// supplementary group (the document's key and environment, the signature of the key
// exactly for the forms of contingency whose printed copy goes before the
// authorisation), the amount receivable within the service's total and the ICMS as its
// base times its rate.
int regrasCTe(const XmlElement& doc, const std::string& regiao, const kit::Codes& c) {
  // The first rule broken decides the code and 0 means none was. A document that breaks two rules
  // is answered with the earlier one, so moving a rule changes what tests see.
  const XmlElement inf = doc.child("infCte");
  const XmlElement ide = inf.child("ide");
  const std::string tpEmis = txt(ide, "tpEmis"), cUF = txt(ide, "cUF");
  const bool svc = regiao.rfind("SVC-", 0) == 0;
  if (!svc && (tpEmis == "7" || tpEmis == "8")) return c.contingencyOnly;
  // Forms 7 and 8 belong to one contingency each: form 7 sent to SVC-SP ends here, before its
  // state is looked at.
  if (svc && tpEmis != (regiao == "SVC-RS" ? "7" : "8")) return c.contingencyForm;
  if (!atendeUF(regiao, cUF)) return c.issuerState;
  for (const std::string& cnpj : cnpjsDasPartes(inf))
    if (!cnpjValido(cnpj)) return c.partyCnpj;
  const XmlElement supl = doc.child("infCTeSupl");
  // A document of another version without the supplementary group skips the QR code rule. This
  // matters to the batches, whose documents are judged with their own 3.00 version; if such a
  // document does bring the group, it is checked.
  if (supl || inf.attribute("versao") == "4.00") {
    const std::string id = inf.attribute("Id");
    const auto p = parametrosDe(supl ? core::trimControl(supl.child("qrCodCTe").text()) : std::string());
    const bool assinada = tpEmis == "4" || tpEmis == "5";
    // A parameter missing from the address reads as empty, so a missing chCTe fails the comparison
    // with the key just as a wrong one does.
    auto valor = [&](const char* k) {
      auto it = p.find(k);
      return it == p.end() ? std::string() : it->second;
    };
    // The size is tested before substr(3), which drops the three characters in front of the key
    // and would throw on a shorter Id. The sign parameter must be present exactly when the form is
    // 4 or 5: form 1 with a sign fails, and so does form 5 with "sign=" and nothing after it.
    if (!supl || id.size() < 4 || valor("chCTe") != id.substr(3) || valor("tpAmb") != txt(ide, "tpAmb") ||
        (p.count("sign") > 0) != assinada || (assinada && valor("sign").empty()))
      return c.qrCode;
  }
  if (const XmlElement v = inf.child("vPrest"))
    if (valorDe(txt(v, "vRec")) > valorDe(txt(v, "vTPrest")) + 0.001) return c.totalReceivable;
  const XmlElement icms = inf.child("imp").child("ICMS");
  for (const char* grupo : {"ICMS00", "ICMS20"})
    if (const XmlElement g = icms.child(grupo)) {
      // The rate is a percentage, so rounding the bare product and then dividing by 100 rounds the
      // tax to cents: 333.33 × 12 = 3999.96, rounded to 4000, gives 40.00. The margin of 0.011
      // lets a tax one cent off pass, so 40.01 is taken and 40.02 refused. Groups other than
      // ICMS00 and ICMS20 are not worked out.
      const double calculado = std::round(valorDe(txt(g, "vBC")) * valorDe(txt(g, "pICMS"))) / 100.0;
      if (std::abs(calculado - valorDe(txt(g, "vICMS"))) > 0.011) return c.taxAmount;
    }
  return 0;
}

// The documents as the reception reads them: the modal group of each mode, checked by
// the schema of the mode (the document's own leaves it open).
const kit::DocumentLayout& layoutCTe(const std::string& raiz) {
  // Shared by CTe and CTeSimp. These lists are declared before kLayouts because its entries are
  // built from them.
  static const std::vector<kit::ModalRule> kModais = {{"01", "rodo", "cteModalRodoviario_v4.00.xsd"},
                                                      {"02", "aereo", "cteModalAereo_v4.00.xsd"},
                                                      {"03", "aquav", "cteModalAquaviario_v4.00.xsd"},
                                                      {"04", "ferrov", "cteModalFerroviario_v4.00.xsd"},
                                                      {"05", "duto", "cteModalDutoviario_v4.00.xsd"},
                                                      {"06", "multimodal", "cteMultiModal_v4.00.xsd"}};
  // A CTeOS has its own road group and no rule for modes 05 and 06.
  static const std::vector<kit::ModalRule> kModaisOS = {{"01", "rodoOS", "cteModalRodoviarioOS_v4.00.xsd"},
                                                        {"02", "aereo", "cteModalAereo_v4.00.xsd"},
                                                        {"03", "aquav", "cteModalAquaviario_v4.00.xsd"},
                                                        {"04", "ferrov", "cteModalFerroviario_v4.00.xsd"}};
  // GTVe names no modal element and has an empty rule list. The lookup below throws for another
  // root name, so a new kind of document needs an entry here as well as its branch in handle().
  static const std::map<std::string, kit::DocumentLayout> kLayouts = {
      {"CTe", {"infCte", "CTe", "cte_v4.00.xsd", "nCT", "cCT", 8, "", "modal", kModais}},
      {"CTeOS", {"infCte", "CTe", "cteOS_v4.00.xsd", "nCT", "cCT", 8, "", "modal", kModaisOS}},
      {"GTVe", {"infCte", "CTe", "GTVe_v4.00.xsd", "nCT", "cCT", 8, "", "", {}}},
      {"CTeSimp", {"infCte", "CTe", "cteSimp_v4.00.xsd", "nCT", "cCT", 8, "", "modal", kModais}}};
  return kLayouts.at(raiz);
}

// The events the authority takes, each with its detail; the document's issuer
// registers all but the EPEC (before the document) and the taker's disagreement and
// its cancellation, which name a CT-e the authority holds and come from its taker.
const kit::EventLayout& eventosCTe() {
  // Filled once, by a lambda called on the spot, and shared by later calls.
  static const kit::EventLayout kEventos = [] {
    kit::EventLayout l;
    l.schema = "eventoCTe_v4.00.xsd";
    l.keyTag = "chCTe";
    // The schema's name is derived from the detail element: "evCancCTe" gives
    // "evCancCTe_v4.00.xsd". The three flags are, in order, whether the event needs the document,
    // whether its author must be the document's issuer, and whether it carries a protocol.
    auto tipo = [&](const char* tp, const char* det, bool documento, bool emitente, bool protocolo) {
      l.types.push_back({tp, det, std::string(det) + "_v4.00.xsd", documento, emitente, protocolo});
    };
    tipo("110110", "evCCeCTe", true, true, false);
    tipo("110111", "evCancCTe", true, true, true);
    tipo("110113", "evEPECCTe", false, true, false);
    tipo("110160", "evRegMultimodal", true, true, false);
    tipo("110170", "evGTV", true, true, false);
    tipo("110180", "evCECTe", true, true, true);
    tipo("110181", "evCancCECTe", true, true, true);
    tipo("110190", "evIECTe", true, true, true);
    tipo("110191", "evCancIECTe", true, true, true);
    tipo("110300", "evVincPgto", true, true, true);
    tipo("110301", "evCancVincPgto", true, true, true);
    tipo("610110", "evPrestDesacordo", true, false, false);
    tipo("610111", "evCancPrestDesacordo", true, false, false);
    return l;
  }();
  return kEventos;
}

// Codes without a case here fall to the kit's text, told that the document is a CT-e. Some
// branches of handle() put their own words in its place, as for 106, 259 and a duplicate with a
// different key.
std::string motivo(int c) {
  switch (c) {
    case 100: return "Autorizado o uso do CT-e";
    case 101: return "Cancelamento de CT-e homologado";
    case 102: return "Inutilização de número homologado";
    case 103: return "Lote recebido com sucesso";
    case 104: return "Lote processado";
    case 105: return "Lote em processamento";
    case 107: return "Serviço em Operação";
    case 111: return "Consulta cadastro com uma ocorrência";
    case 134: return "Evento registrado e vinculado ao CT-e com alerta para situação do documento";
    case 135: return "Evento registrado e vinculado a CT-e";
    case 136: return "Evento registrado, mas não vinculado a CT-e";
    case 137: return "Nenhum documento localizado para o destinatário";
    case 138: return "Documento localizado para o destinatário";
    case 225: return "Rejeição: Falha no Schema XML do CT-e";
    case 218: return "Rejeição: CT-e já está cancelado na base de dados da SEFAZ";
    case 631: return "Rejeição: Duplicidade de Evento";
    case 682: return "Rejeição: Já existe pedido de Inutilização com a mesma faixa de inutilização";
    case 224: return "Rejeição: A faixa inicial é maior que a faixa final";
    case 212: return "Rejeição: Data de emissão CT-e posterior a data de recebimento";
    case 228: return "Rejeição: Data de Emissão muito atrasada";
    case 226: return "Rejeição: Código da UF do Emitente diverge da UF autorizadora";
    case 227: return "Rejeição: Erro na composição do Campo ID";
    case 241: return "Rejeição: Um número da faixa já foi utilizado";
    case 256: return "Rejeição: Um número de CT-e da faixa está inutilizado na Base de dados da SEFAZ";
    case 453: return "Rejeição: Ano de inutilização não pode ser superior ao Ano atual";
    case 570: return "Rejeição: Tipo de Emissão 7 ou 8 só é válido nas contingências SVC";
    case 571: return "Rejeição: Tipo de Emissão inválido para a contingência SVC que o recebeu";
    case 936: return "Rejeição: QR Code do CT-e difere da chave de acesso, do ambiente ou da assinatura";
    case 937: return "Rejeição: Valor a receber superior ao valor total da prestação";
    case 938: return "Rejeição: Valor do ICMS difere do produto da base de cálculo pela alíquota";
    case 941: return "Rejeição: CNPJ de participante do CT-e inválido";
    case 942: return "Rejeição: Autor do evento não é o tomador do serviço do CT-e";
    default: return kit::reason(c, "CT-e");
  }
}

// The documents of a batch are judged when it arrives, so the protocols are ready at once; rounds
// only delays showing them. With rounds at 2, two queries are told 105 and the third gets 104 with
// the protocols.
struct BatchInfo {
  std::vector<std::string> protocols;
  int rounds = 0;
};

}  // namespace

// What requests change and tests set. The helpers inside take no lock themselves: whoever calls
// agora(), nextProtocol() or nextReceipt() must already hold the mutex if requests may be running.
struct CteAuthority::State {
  CteAuthorityFiles files;
  mutable std::mutex mutex;
  kit::Steps steps;
  // Keyed by the name of the message's root element, such as "eventoCTe"; a request takes one from
  // the front of its queue.
  std::map<std::string, std::deque<kit::Fault>> faults;
  // Codes set by tests, spent one at a time and only by documents or events that the rules would
  // have accepted.
  std::deque<int> outcomes, eventOutcomes;
  int rounds = 0;
  int tMed = 1;
  // Spent by the next document authorised; a rejected one leaves it set.
  bool wrongDigest = false;
  std::function<core::DateTime()> relogio;
  // The authority's moment, São Paulo time.
  core::DateTime agora() const {
    // handle() calls this with the mutex held, so a test's clock must not call the authority's
    // locking methods, or it would wait for itself. Its value is taken as local time already,
    // since "-03:00" is appended to it as it stands.
    if (relogio) return relogio();
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    // Three hours, 10,800,000 ms, are taken from UTC: 02:00 UTC on the 10th reads as 23:00 on the
    // 9th.
    return core::DateTime::fromCivil(1970, 1, 1).addMs(ms - 3 * 3600000);
  }
  kit::Ledger ledger;
  kit::Judge judge;
  std::map<std::string, BatchInfo> batches;
  // The ranges voided: the issuer, model and series, and the first and last number.
  struct Faixa {
    std::string cnpj, mod, serie;
    std::int64_t ini = 0, fin = 0;
  };
  // Kept in this object alone and not in the ledger, so a new authority started on the same state
  // folder begins with no range voided.
  std::vector<Faixa> voided;
  std::map<std::string, std::string> taxpayers;
  std::vector<DistItem> distItems;
  std::string ultNSU = "000000000000000", maxNSU = "000000000000000";
  std::vector<CteRequest> requests;
  std::vector<std::string> failures;

  // The ledger and the judge are built from files, not from f, which has been moved from by then.
  // That works because files is declared first in the struct: members are initialised in order of
  // declaration, not in the order of this list. Without a state folder the ledger receives an
  // empty path.
  explicit State(CteAuthorityFiles f)
      : files(std::move(f)),
        ledger(files.stateFolder.empty() ? std::filesystem::path() : files.stateFolder / "autoridade-cte.txt"),
        judge(files.signerCa, kit::Schemas({files.schemaFolder, files.schemaFolderRtc}), codigosCTe()) {}
  // Three characters, two more and a number padded to ten make fifteen. Receipts draw on the same
  // ledger counter, so the numbers of successive protocols may have gaps.
  std::string nextProtocol() { return "135" + std::string("26") + padded(ledger.next(), 10); }
  std::string nextReceipt() { return "351" + padded(ledger.next(), 12); }
  std::shared_ptr<const pd::XmlSchema> schema(const std::string& name, bool rtc = false) const {
    return pd::XmlSchema::load((rtc ? files.schemaFolderRtc : files.schemaFolder) / name);
  }
};

// The state must exist before the server, because both the TLS settings and the handler read it.
CteAuthority::CteAuthority(CteAuthorityFiles files) : state_(std::make_unique<State>(std::move(files))) {
  nettest::ServerTls tls;
  tls.certFile = state_->files.serverCert;
  tls.keyFile = state_->files.serverKey;
  tls.clientCaFile = state_->files.clientCa;
  server_ = std::make_unique<nettest::LocalServer>(
      [this](const nettest::ReceivedRequest& rq) {
        // An exception leaving handle() becomes a 500 and is kept for failures(), so a test can
        // tell a breakdown of the authority from a rejection. Unwinding has already released
        // handle()'s lock by the time the catch block takes the mutex.
        try {
          return handle(rq);
        } catch (const std::exception& e) {
          std::lock_guard lock(state_->mutex);
          state_->failures.push_back(e.what());
          return nettest::respond(500, e.what());
        }
      },
      tls);
}

// The server goes first because its handler uses state_; the handler must be gone before the state
// is destroyed, whatever order the header declares the two in.
CteAuthority::~CteAuthority() { server_.reset(); }

std::string CteAuthority::url(const std::string& path) const { return server_->url(path); }

std::filesystem::path CteAuthority::writeServicesFile(const std::filesystem::path& folder, const std::string& uf) const {
  std::filesystem::create_directories(folder);
  auto file = folder / "servicos-cte.ini";
  std::ofstream out(file);
  static const char* const kServicos[] = {"CTeRecepcao", "CTeRetRecepcao", "CTeInutilizacao", "CTeConsultaProtocolo",
                                          "CTeStatusServico", "CTeConsultaCadastro", "RecepcaoEvento",
                                          "CTeRecepcaoOS", "CTeRecepcaoSinc", "CTeRecepcaoGTVe", "CTeRecepcaoSimp"};
  // The region asked for comes first, followed by MT and both contingencies, so that a client
  // finds a section whichever address it turns to.
  std::vector<std::string> regioes = {uf, "MT", "SVC-RS", "SVC-SP"};
  for (const char* modelo : {"CTe", "CTeOS", "GTVe", "CTeSimp"})
    for (const std::string& r : regioes) {
      out << "[" << modelo << "_" << r << "_H]\n";
      for (const char* s : kServicos)
        for (const char* v : {"3.00", "4.00"}) out << s << "_" << v << "=" << url("/" + r + "/" + s) << "\n";
      out << "RecepcaoEventoAN_4.00=" << url("/AN/RecepcaoEventoAN") << "\n";
      out << "RecepcaoEventoAN_3.00=" << url("/AN/RecepcaoEventoAN") << "\n";
    }
  out << "[CTe_AN_H]\n";
  out << "CTeDistribuicaoDFe_1.00=" << url("/AN/CTeDistribuicaoDFe") << "\n";
  out << "RecepcaoEventoAN_4.00=" << url("/AN/RecepcaoEventoAN") << "\n";
  // The stream is closed as the function ends, so the file is complete when the caller gets its
  // path.
  return file;
}

void CteAuthority::refuseConnections(int n) { server_->refuseConnections(n); }

// Faults for one root queue up and are served in the order given, one to a request.
void CteAuthority::fault(const std::string& root, kit::Fault f) {
  std::lock_guard lock(state_->mutex);
  state_->faults[root].push_back(f);
}

// The step runs in the server's handler after the request has been judged and recorded but before
// its answer goes out. The mutex is free by then, so a step may call the authority's own methods.
void CteAuthority::onRequest(const std::string& root, std::function<void()> step) {
  state_->steps.add(root, std::move(step));
}
// Replaces what was left of an earlier list. A 0 in the list spends a place and lets its document
// be authorised, so {0, 999} accepts the first document and gives the second 999.
void CteAuthority::outcomes(std::vector<int> c) {
  std::lock_guard lock(state_->mutex);
  state_->outcomes.assign(c.begin(), c.end());
}
// Applies to the next batch sent, which resets it to zero even when that batch is rejected.
void CteAuthority::processingRounds(int n) {
  std::lock_guard lock(state_->mutex);
  state_->rounds = n;
}
void CteAuthority::wrongDigestNext() {
  std::lock_guard lock(state_->mutex);
  state_->wrongDigest = true;
}
void CteAuthority::eventOutcomes(std::vector<int> c) {
  std::lock_guard lock(state_->mutex);
  state_->eventOutcomes.assign(c.begin(), c.end());
}
// An empty function brings back the system clock.
void CteAuthority::clock(std::function<core::DateTime()> now) {
  std::lock_guard lock(state_->mutex);
  state_->relogio = std::move(now);
}
void CteAuthority::statusTMed(int seconds) {
  std::lock_guard lock(state_->mutex);
  state_->tMed = seconds;
}
// The id is compared with whatever the query sends, be it IE, CNPJ or CPF.
void CteAuthority::registerTaxpayer(const std::string& id, const std::string& xNome) {
  std::lock_guard lock(state_->mutex);
  state_->taxpayers[id] = xNome;
}
// The items go out together in the next well-formed query and are then dropped; the two NSU values
// stay until set again.
void CteAuthority::distribution(std::vector<DistItem> items, std::string ultNSU, std::string maxNSU) {
  std::lock_guard lock(state_->mutex);
  state_->distItems = std::move(items);
  state_->ultNSU = std::move(ultNSU);
  state_->maxNSU = std::move(maxNSU);
}
void CteAuthority::holdOthersCte(const std::string& key, const std::string& taker) {
  std::lock_guard lock(state_->mutex);
  kit::Held& h = state_->ledger.hold(key);
  // Characters 7 to 20 of a key are its issuer; a key that is not 44 long leaves the CNPJ empty.
  h.cnpj = key.size() == 44 ? key.substr(6, 14) : std::string();
  h.nProt = state_->nextProtocol();
  h.cStat = 100;
  // Of the other carrier's document the authority's record of it keeps what the
  // taker's events are judged by.
  h.document = std::string("<CTe xmlns=\"") + kCTe + "\"><infCte><ide><toma4><toma>4</toma>" +
               (taker.size() == 11 ? "<CPF>" + taker + "</CPF>" : "<CNPJ>" + taker + "</CNPJ>") +
               "</toma4></ide></infCte></CTe>";
  state_->ledger.save();
}
// Returns a copy made under the lock, so the caller can go through it while requests still arrive.
std::vector<CteRequest> CteAuthority::requests() const {
  std::lock_guard lock(state_->mutex);
  return state_->requests;
}
int CteAuthority::authorisations(const std::string& key) const {
  std::lock_guard lock(state_->mutex);
  const kit::Held* h = state_->ledger.find(key);
  // An entry with cStat 0 comes from an event registered on a key without an authorised document,
  // so it does not count. A cancelled document, with 101, still does. The result is 1 or 0, not
  // how many times the document was sent.
  return h && h->cStat != 0 ? 1 : 0;
}
std::string CteAuthority::protocolOf(const std::string& key) const {
  std::lock_guard lock(state_->mutex);
  const kit::Held* h = state_->ledger.find(key);
  return h ? h->nProt : std::string();
}
std::vector<std::string> CteAuthority::eventsOf(const std::string& key) const {
  std::lock_guard lock(state_->mutex);
  const kit::Held* h = state_->ledger.find(key);
  // The entries are the event type and its sequence number, as in "110111/1", in order of
  // registration.
  return h ? h->eventKeys : std::vector<std::string>{};
}
std::vector<std::string> CteAuthority::failures() const {
  std::lock_guard lock(state_->mutex);
  return state_->failures;
}

namespace {

// The answer is put in as it stands, so it must already be well-formed XML with its text escaped.
// The namespace is the one of the request's body element, so that the wrapper matches the service
// called.
Reply soapReply(const std::string& result, const std::string& ns, const std::string& answer) {
  std::string out = std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"") + kSoap12 +
                    "\"><soap:Body><" + result + " xmlns=\"" + ns + "\">" + answer + "</" + result +
                    "></soap:Body></soap:Envelope>";
  return nettest::respond(200, out, {{"Content-Type", "application/soap+xml; charset=utf-8"}});
}

// A check of a message by its structure: the children of `e` must be, in order, the
// names given (a name ending in '?' may be missing).
bool estrutura(const XmlElement& e, std::initializer_list<const char*> nomes, std::string& why) {
  XmlElement c = e.firstChild();
  // The names are copied because the '?' is cut off. The walk moves on only when a name matches:
  // for {"xServ", "UF", "IE?", "CNPJ?", "CPF?"} and the children xServ, UF, CNPJ, the missing IE
  // leaves the walk at CNPJ, which the next name then takes.
  for (std::string n : nomes) {
    bool opcional = !n.empty() && n.back() == '?';
    if (opcional) n.pop_back();
    if (c && c.name() == n) {
      c = c.nextSibling();
    } else if (!opcional) {
      why = e.name() + ": falta " + n;
      return false;
    }
  }
  // A child left over is one too many, repeated or out of order.
  if (c) {
    why = e.name() + ": elemento inesperado " + c.name();
    return false;
  }
  return true;
}

// A date and time of the layout ("AAAA-MM-DDTHH:MM:SS-03:00") as São Paulo time;
// empty when it is not one.
std::optional<core::DateTime> horaDe(const std::string& t) {
  static const std::regex kForma("(\\d{4})-(\\d{2})-(\\d{2})T(\\d{2}):(\\d{2}):(\\d{2})([+-])(\\d{2}):(\\d{2})");
  std::smatch m;
  // The whole text must match, so a time ending in "Z" or with fractions of a second is not taken.
  if (!std::regex_match(t, m, kForma)) return std::nullopt;
  auto n = [&](int i) { return std::stoi(m[i].str()); };
  const core::DateTime local = core::DateTime::fromCivil(n(1), n(2), n(3), n(4), n(5), n(6));
  // The offset is subtracted to reach UTC and three hours more to reach São Paulo: 12:00:00+00:00
  // becomes 09:00:00, while a time already at -03:00 comes out unchanged.
  const std::int64_t desvio = (m[7].str() == "-" ? -1 : 1) * (n(8) * 60 + n(9)) * 60000;
  return local.addMs(-desvio - 3 * 3600000);
}

// The issue date against the moment of receipt: no more than five minutes ahead of it,
// no more than thirty days behind.
int dataCTe(const XmlElement& doc, core::DateTime agora, const kit::Codes& c) {
  const std::optional<core::DateTime> dhEmi = horaDe(txt(doc.child("infCte").child("ide"), "dhEmi"));
  if (!dhEmi) return 0;  // the schema's
  // Both limits are themselves allowed: exactly five minutes ahead or exactly thirty days behind
  // passes.
  if (*dhEmi > agora.addMs(5 * 60000)) return c.issuedAhead;
  if (*dhEmi < agora.addDays(-30)) return c.issuedLate;
  return 0;
}

// The voiding request as the CT-e manual lays it out (the schema packages at hand publish
// none of it): inutCTe of layout 3.00 holding infInut and its Signature; infInut's Id
// "ID" and 39 digits, then each of its fields once, in order, with its size and content.
bool inutilizacaoValida(const XmlElement& m, std::string& why) {
  if (m.namespaceUri() != kCTe || m.attribute("versao") != "3.00") {
    why = "inutCTe: namespace ou versão";
    return false;
  }
  // The order and presence of the fields are settled first, so the checks below can read each
  // field knowing it is there once.
  if (!estrutura(m, {"infInut", "Signature"}, why)) return false;
  const XmlElement inf = m.child("infInut");
  if (!estrutura(inf, {"tpAmb", "xServ", "cUF", "ano", "CNPJ", "mod", "serie", "nCTIni", "nCTFin", "xJust"}, why))
    return false;
  // The patterns are compiled once and must match the whole text. A series takes no leading zeros,
  // so "7" passes and "007" does not, and numbers start at 1.
  static const std::vector<std::pair<const char*, std::regex>> kCampos = {
      {"tpAmb", std::regex("[12]")},           {"xServ", std::regex("INUTILIZAR")},
      {"ano", std::regex("[0-9]{2}")},         {"CNPJ", std::regex("[0-9]{14}")},
      {"mod", std::regex("57|64|67")},         {"serie", std::regex("0|[1-9][0-9]{0,2}")},
      {"nCTIni", std::regex("[1-9][0-9]{0,8}")}, {"nCTFin", std::regex("[1-9][0-9]{0,8}")}};
  for (const auto& [tag, padrao] : kCampos)
    if (!std::regex_match(inf.child(tag).text(), padrao)) {
      why = std::string("infInut: ") + tag;
      return false;
    }
  bool uf = false;
  for (const auto& [letras, codigo] : codigosUF()) uf = uf || codigo == inf.child("cUF").text();
  // The justification: 15 to 255 characters, none blank at either end.
  const std::string just = inf.child("xJust").text();
  std::size_t letras = 0;
  // Counts characters, not bytes: the continuation bytes of UTF-8 have 10 as their top bits and
  // are left out, so "ação" is 6 bytes and counts as 4.
  for (unsigned char ch : just) letras += (ch & 0xC0) != 0x80;
  // The length is tested first, which keeps front() and back() from being called on an empty
  // string. The casts matter where char is signed: the bytes of an accented letter would otherwise
  // be negative and look like blanks.
  const bool justOk = letras >= 15 && letras <= 255 && static_cast<unsigned char>(just.front()) > ' ' &&
                      static_cast<unsigned char>(just.back()) > ' ';
  // The 39 digits are the state's 2, the CNPJ's 14, the model's 2, the series padded to 3 and the
  // two numbers padded to 9. Here only their count is checked; the voiding branch compares them
  // with the fields.
  if (!uf || !justOk || !std::regex_match(inf.attribute("Id"), std::regex("ID[0-9]{39}"))) {
    why = "infInut: cUF, xJust ou Id";
    return false;
  }
  return true;
}
}  // namespace

Reply CteAuthority::handle(const nettest::ReceivedRequest& rq) {
  CteRequest r;
  r.path = rq.target;
  std::string contentType = rq.header("Content-Type").value_or("");
  r.action = kit::actionOf(contentType);
  r.envelope = rq.body;
  r.clientCnpj = cnpjDoCertificado(rq.clientCertificate);
  // Records the request even though it was not understood, and answers 400. It takes the mutex
  // itself, so it must not be called while handle() holds it.
  auto refuse = [&](const std::string& why) {
    std::lock_guard lock(state_->mutex);
    state_->requests.push_back(r);
    return nettest::respond(400, why, {{"Content-Type", "text/plain; charset=utf-8"}});
  };
  // Only the start is compared, because the action and the character set may follow as parameters.
  if (contentType.rfind("application/soap+xml", 0) != 0) return refuse("content type is not SOAP 1.2");
  pd::XmlDocument envelope;
  try {
    envelope = pd::XmlDocument::parseUntrusted(rq.body);
  } catch (const std::exception& e) {
    return refuse(std::string("envelope: ") + e.what());
  }
  XmlElement env = envelope.root();
  if (env.name() != "Envelope" || env.namespaceUri() != kSoap12) return refuse("no SOAP 1.2 envelope");
  {
    // Cuts the prefix from the raw text: in "<soap:Envelope" the bracket is at 0 and the name at
    // 6, and the 6 - 0 - 2 = 4 characters from 1 are "soap". Without a prefix the name follows the
    // bracket directly and the result is empty.
    std::size_t lt = rq.body.find("Envelope");
    std::size_t open = rq.body.rfind('<', lt);
    r.prefix = open != std::string::npos && lt > open + 1 ? rq.body.substr(open + 1, lt - open - 2) : "";
  }
  // Keeps what stands inside the first header block, not the block's own element.
  if (XmlElement h = env.child("Header"))
    if (XmlElement c = h.firstChild())
      for (XmlElement x = c.firstChild(); x; x = x.nextSibling()) r.header += x.outerXml();
  XmlElement body = env.child("Body").firstChild();
  if (!body) return refuse("empty body");
  r.bodyElement = body.name();
  std::string ns = body.namespaceUri();
  // Declared outside the try block because message may be the root of this document and is used to
  // the end of the function.
  pd::XmlDocument inflated;
  XmlElement message;
  try {
    XmlElement dados = body;
    // These two operations wrap the data element in one of their own; in the others the body's
    // first child is already the data element. The next step also goes through a doubled
    // nfeDadosMsg.
    if (r.bodyElement == "cteDistDFeInteresse" || r.bodyElement == "consultaCadastro") dados = body.firstChild();
    if (dados && dados.name() == "nfeDadosMsg" && dados.firstChild() && dados.firstChild().name() == "nfeDadosMsg")
      dados = dados.firstChild();
    if (!dados) return refuse("no data element");
    // A child element means the message came as plain XML; without one the text is read as
    // compressed.
    if (dados.firstChild()) {
      message = dados.firstChild();
      r.message = message.outerXml();
    } else {
      // A compressed message: Base64 of a gzip stream.
      r.compressed = pd::base64Decode(core::trimControl(dados.text()));
      r.message = pd::gzipDecompress(r.compressed, kMaxInflated);
      inflated = pd::XmlDocument::parseUntrusted(r.message);
      message = inflated.root();
    }
  } catch (const std::exception& e) {
    return refuse(std::string("message: ") + e.what());
  }
  if (!message) return refuse("no request message");
  r.root = message.name();
  std::string versao = message.attribute("versao");
  // A document carries its layout version on infCte.
  if (versao.empty() && message.child("infCte")) versao = message.child("infCte").attribute("versao");

  kit::Fault fault = kit::Fault::None;
  // Held until the request is recorded, so requests are judged one after another and a document's
  // check for duplicates and its entry in the ledger cannot be split by another request.
  std::unique_lock lock(state_->mutex);
  State& s = *state_;
  // Taken before the message is judged, so it is spent even if the request is then rejected. It is
  // acted on mostly after the answer has been written.
  if (auto& q = s.faults[r.root]; !q.empty()) {
    fault = q.front();
    q.pop_front();
  }
  // Read once, so that the date rule, the time of receipt and the record in the ledger agree.
  const core::DateTime momento = s.agora();
  std::string now = pd::formatDateTimeT(momento) + "-03:00";
  std::string answer, result;
  int cStat = 0;
  std::string why;
  // The 4.00 package; a message with the groups of the tax reform (IBS/CBS, the
  // payment link) is checked against the package of that technical note.
  auto valid = [&](const std::string& xsd, const XmlElement& e) { return s.judge.schemas().valid(xsd, e, &why); };
  // The reason of a 539, which names the key held, also in the answer's own xMotivo.
  std::string motivoDuplicidade;
  // One document of a reception, judged as the layout reads it: its protocol (and what
  // the authority now holds).
  auto autorizar = [&](const XmlElement& doc, const kit::DocumentLayout& layout) -> std::string {
    kit::Verdict v = s.judge.document(doc, layout, "2", r.clientCnpj);
    const std::string& chave = v.key;
    const kit::Held* outra = nullptr;
    // The stages run in order and a later one is skipped once a code is set: the judge, the issue
    // date, the CT-e rules, then the duplicates.
    int outcome = v.cStat ? v.cStat : dataCTe(doc, momento, s.judge.codes());
    if (!outcome) outcome = regrasCTe(doc, regiaoDe(r.path), s.judge.codes());
    if (!outcome) outcome = s.judge.duplicate(chave, s.ledger, &outra);
    // A queued code replaces only an acceptance, so a document rejected by the rules leaves the
    // queue for the next one.
    if (outcome == 0 && !s.outcomes.empty()) {
      outcome = s.outcomes.front();
      s.outcomes.pop_front();
    }
    if (outcome == 0) outcome = 100;
    std::string xMotivo = motivo(outcome);
    if (outcome == 539 && outra)
      xMotivo = "Rejeição: Duplicidade de CT-e, com diferença na Chave de Acesso [chCTe: " + outra->key + "]";
    if (outcome == 539) motivoDuplicidade = xMotivo;
    if (outcome == 204 && outra)
      xMotivo = "Rejeição: Duplicidade de CT-e [chCTe: " + chave + "][nProt:" + outra->nProt +
                "][dhAut: " + outra->when + "]";
    std::string nProt = outcome == 100 ? s.nextProtocol() : std::string();
    std::string digVal = v.digest;
    // Only the answer carries the false digest. The ledger entry and its protocol are built from
    // the true one, so a later query by key returns the right digest.
    if (outcome == 100 && s.wrongDigest) {
      s.wrongDigest = false;
      digVal = pd::base64Encode(pd::sha1("outro documento"));
    }
    std::string prot = "<protCTe versao=\"" + versao + "\"><infProt" + (nProt.empty() ? "" : " Id=\"CTe" + nProt + "\"") +
                       ">" + el("tpAmb", "2") + el("verAplic", kVerAplic) + el("chCTe", chave) + el("dhRecbto", now) +
                       (nProt.empty() ? "" : el("nProt", nProt)) + (digVal.empty() ? "" : el("digVal", digVal)) +
                       el("cStat", std::to_string(outcome)) + el("xMotivo", xMotivo) + "</infProt></protCTe>";
    // Nothing is kept of a rejected document, so it can be corrected and sent again under the same
    // key. The protocol is written anew for the ledger with the plain text of 100.
    if (outcome == 100) {
      kit::Held& a = s.ledger.hold(chave);
      a.cnpj = v.issuer;
      a.nProt = nProt;
      a.when = now;
      a.digVal = v.digest;
      a.cStat = 100;
      a.document = doc.standaloneXml();
      a.protXml = "<protCTe versao=\"" + versao + "\"><infProt Id=\"CTe" + nProt + "\">" + el("tpAmb", "2") +
                  el("verAplic", kVerAplic) + el("chCTe", chave) + el("dhRecbto", now) + el("nProt", nProt) +
                  el("digVal", v.digest) + el("cStat", "100") + el("xMotivo", motivo(100)) + "</infProt></protCTe>";
      s.ledger.save();
    }
    // Besides returning the protocol, this sets handle()'s own cStat, which a single document's
    // answer repeats and a batch's overwrites.
    cStat = outcome;
    return prot;
  };

  const std::string head = "versao=\"" + versao + "\" xmlns=\"" + kCTe + "\">";
  // The two spellings are two layouts: the first is checked by its 4.00 schema, the other by its
  // structure alone, and the answer's name follows the request's spelling.
  if (r.root == "consStatServCTe" || r.root == "consStatServCte") {
    bool ok = r.root == "consStatServCTe" ? valid("consStatServCTe_v4.00.xsd", message)
                                          : estrutura(message, {"tpAmb", "xServ"}, why);
    cStat = ok ? 107 : 215;
    std::string ret = r.root == "consStatServCTe" ? "retConsStatServCTe" : "retConsStatServCte";
    answer = "<" + ret + " " + head + el("tpAmb", "2") + el("verAplic", kVerAplic) + el("cStat", std::to_string(cStat)) +
             el("xMotivo", ok ? motivo(107) : motivo(215)) + el("cUF", "35") + el("dhRecbto", now) +
             el("tMed", std::to_string(s.tMed)) + "</" + ret + ">";
    result = "cteStatusServicoCTResult";
  } else if (r.root == "CTe" || r.root == "CTeOS" || r.root == "GTVe" || r.root == "CTeSimp") {
    static const std::map<std::string, std::pair<std::string, std::string>> kRec = {
        {"CTe", {"cte_v4.00.xsd", "retCTe"}},
        {"CTeOS", {"cteOS_v4.00.xsd", "retCTeOS"}},
        {"GTVe", {"GTVe_v4.00.xsd", "retGTVe"}},
        {"CTeSimp", {"cteSimp_v4.00.xsd", "retCTeSimp"}}};
    const std::string& ret = kRec.at(r.root).second;
    // Must come before the answer is put together, since it sets cStat and the text of a 539.
    std::string prot = autorizar(message, layoutCTe(r.root));
    std::string cUF = txt(message.child("infCte").child("ide"), "cUF");
    answer = "<" + ret + " " + head + el("tpAmb", "2") + el("cUF", cUF.empty() ? "35" : cUF) +
             el("verAplic", kVerAplic) + el("cStat", std::to_string(cStat)) +
             el("xMotivo", cStat == 539 ? motivoDuplicidade : motivo(cStat)) + (cStat != 225 ? prot : "") + "</" +
             ret + ">";
    result = "cteRecepcaoResult";
  } else if (r.root == "enviCTe") {
    // The batch: idLote, then one to fifty documents. Layout 3.00 has no published
    // schema here: each document is checked against the 4.00 types with its version
    // read as 4.00 (the groups both layouts share), a document that fails them failing
    // the batch; then each is judged as a 4.00 one is, its modal group included.
    const std::vector<XmlElement> docs = message.children("CTe");
    XmlElement primeiro = message.firstChild();
    // idLote must come first, be non-empty and equal its own digits, which leaves out letters and
    // signs.
    bool ok = versao == "3.00" && primeiro && primeiro.name() == "idLote" && !docs.empty() && docs.size() <= 50 &&
              kit::digits(txt(message, "idLote")) == txt(message, "idLote") && !txt(message, "idLote").empty();
    for (XmlElement c = primeiro ? primeiro.nextSibling() : XmlElement(); ok && c; c = c.nextSibling())
      ok = c.name() == "CTe";
    for (const XmlElement& doc : docs) {
      if (!ok) break;
      // The version is changed on a copy: the signature covers infCte, so altering the original
      // would spoil its digest before autorizar() judges it.
      pd::XmlDocument copia = pd::XmlDocument::parseUntrusted(doc.standaloneXml());
      XmlElement inf = copia.root().child("infCte");
      ok = inf && inf.attribute("versao") == "3.00";
      if (!ok) break;
      inf.setAttribute("versao", "4.00");
      if (XmlElement modal = inf.find("infModal")) modal.setAttribute("versaoModal", "4.00");
      ok = valid("cte_v4.00.xsd", copia.root());
    }
    kit::DocumentLayout layout300 = layoutCTe("CTe");
    // The copies have already passed the 4.00 schema, while the originals about to be judged still
    // say 3.00 and would not match it.
    layout300.schema.clear();
    std::vector<std::string> prots;
    // Judging starts after the whole batch has passed, so one bad document leaves none of the
    // others authorised.
    if (ok)
      for (const XmlElement& doc : docs) prots.push_back(autorizar(doc, layout300));
    cStat = ok ? 103 : 225;
    std::string nRec = ok ? s.nextReceipt() : std::string();
    if (ok) s.batches[nRec] = BatchInfo{prots, s.rounds};
    // Reset after a rejected batch too, so the waiting meant for it does not reach a later one.
    s.rounds = 0;
    answer = "<retEnviCte " + head + el("tpAmb", "2") + el("cUF", "35") + el("verAplic", kVerAplic) +
             el("cStat", std::to_string(cStat)) + el("xMotivo", motivo(cStat)) +
             (ok ? "<infRec>" + el("nRec", nRec) + el("dhRecbto", now) + el("tMed", "1") + "</infRec>" : "") +
             "</retEnviCte>";
    result = "cteRecepcaoLoteResult";
  } else if (r.root == "consReciCTe") {
    bool ok = estrutura(message, {"tpAmb", "nRec"}, why);
    std::string nRec = txt(message, "nRec");
    auto it = s.batches.find(nRec);
    std::string prots;
    if (!ok) cStat = 215;
    else if (it == s.batches.end()) cStat = 106;
    else if (it->second.rounds > 0) {
      --it->second.rounds;
      cStat = 105;
    } else {
      cStat = 104;
      for (const auto& p : it->second.protocols) prots += p;
    }
    answer = "<retConsReciCTe " + head + el("tpAmb", "2") + el("verAplic", kVerAplic) + el("nRec", nRec) +
             el("cStat", std::to_string(cStat)) + el("xMotivo", cStat == 106 ? "Rejeição: Lote não consta" : motivo(cStat)) +
             el("cUF", "35") + prots + "</retConsReciCTe>";
    result = "cteRetRecepcaoResult";
  } else if (r.root == "consSitCTe") {
    bool ok = valid("consSitCTe_v4.00.xsd", message);
    std::string chave = txt(message, "chCTe");
    const kit::Held* h = s.ledger.find(chave);
    std::string corpo, eventos;
    if (!ok) cStat = 215;
    else if (!h || h->cStat == 0) cStat = 217;
    else {
      cStat = h->cStat;
      corpo = h->protXml;
      for (const auto& e : h->events) eventos += e;
    }
    answer = "<retConsSitCTe " + head + el("tpAmb", "2") + el("verAplic", kVerAplic) + el("cStat", std::to_string(cStat)) +
             el("xMotivo", motivo(cStat)) + el("cUF", chave.substr(0, 2)) + corpo + "</retConsSitCTe>";
    // The events go in as the processed events they are (the answer's schema takes
    // them as a wildcard it cannot resolve: the answer is checked without them).
    pd::SchemaCheck own = s.schema("retConsSitCTe_v4.00.xsd")->validate(answer);
    if (!own.valid) throw std::logic_error("the authority wrote an invalid retConsSitCTe: " + own.message);
    // Puts the events just before the closing tag, by counting its length back from the end.
    answer.insert(answer.size() - std::string("</retConsSitCTe>").size(), eventos);
    result = "cteConsultaCTResult";
  } else if (r.root == "eventoCTe") {
    XmlElement inf = message.child("infEvento");
    const kit::Verdict v = s.judge.event(message, eventosCTe(), "2", r.clientCnpj, s.ledger);
    const std::string &chave = v.key, &tp = v.tpEvento, &seq = v.nSeqEvento;
    kit::Held* held = s.ledger.find(chave);
    // From here on such an entry counts as no document, which leads to 136 rather than 135 below.
    if (held && held->cStat == 0) held = nullptr;
    cStat = v.cStat;
    if (cStat == 0 && tp == "110111" && held && held->cStat == 101) cStat = 218;
    // These two events are open to the taker alone, so the event's author is compared with the
    // taker read from the held document. The test needs that document and is passed over without
    // it.
    if (cStat == 0 && (tp == "610110" || tp == "610111") && held && tomadorDe(held->document) != v.issuer)
      cStat = s.judge.codes().eventTaker;
    if (cStat == 0 && !s.eventOutcomes.empty()) {
      cStat = s.eventOutcomes.front();
      s.eventOutcomes.pop_front();
    }
    // The EPEC is registered ahead of its document, so it gets 135 even though nothing is held
    // under the key.
    if (cStat == 0) cStat = held || tp == "110113" ? 135 : 136;
    // Codes 134 to 136 mean registered, so a queued 134 also gets a protocol number and an entry
    // in the ledger.
    std::string nProt = cStat >= 134 && cStat <= 136 ? s.nextProtocol() : std::string();
    std::string tpResp = tp, seqResp = seq;
    if (fault == kit::Fault::OtherEvent) {
      // The type named must differ from the one sent, hence the swap when 110111 itself was sent.
      // Nothing is registered below in this case.
      tpResp = tp == "110111" ? "110110" : "110111";
      seqResp = "1";
    }
    std::string ret = "<retEventoCTe " + head + "<infEvento" + (nProt.empty() ? "" : " Id=\"ID" + nProt + "\"") + ">" +
                      el("tpAmb", "2") + el("verAplic", kVerAplic) + el("cOrgao", txt(inf, "cOrgao")) +
                      el("cStat", std::to_string(cStat)) + el("xMotivo", motivo(cStat)) + el("chCTe", chave) +
                      el("tpEvento", tpResp) + el("xEvento", "Evento") + el("nSeqEvento", seqResp) +
                      (nProt.empty() ? "" : el("dhRegEvento", now) + el("nProt", nProt)) + "</infEvento></retEventoCTe>";
    if (!nProt.empty() && fault != kit::Fault::OtherEvent) {
      // hold() gives the entry for the key, which may not have had one. Its cStat becomes 101 only
      // for the cancellation of a held document, so an event alone does not make a document
      // appear.
      kit::Held& a = s.ledger.hold(chave);
      a.eventKeys.push_back(tp + "/" + std::to_string(toInt(seq)));
      a.events.push_back("<procEventoCTe versao=\"4.00\">" + message.standaloneXml() + ret + "</procEventoCTe>");
      if (tp == "110111" && held) a.cStat = 101;
      s.ledger.save();
    }
    answer = ret;
    result = "cteRecepcaoEventoResult";
  } else if (r.root == "inutCTe") {
    // In the manual's order: the request's structure, the signer, the environment, the
    // state against the address, the issuer against the certificates, the Id, the year
    // and the range, then the numbers: the same range voided (682), a number of it voided
    // (256) or an authorised document's (241).
    XmlElement inf = message.child("infInut");
    const kit::Codes& k = s.judge.codes();
    const std::string cnpj = txt(inf, "CNPJ"), mod = txt(inf, "mod"), serie = txt(inf, "serie");
    const std::int64_t ini = toInt(txt(inf, "nCTIni")), fin = toInt(txt(inf, "nCTFin"));
    // The first eight characters of a CNPJ are the company's and the next four the
    // establishment's, so 11222333 0001 and 11222333 0002 are of the same base. A certificate
    // without a 14-character CNPJ counts as another's.
    auto outraBase = [&](const std::string& cert) { return cert.size() != 14 || cert.compare(0, 8, cnpj, 0, 8) != 0; };
    // The two digits of the year: "2031-05-10" gives "31". They are compared as text with a field
    // already known to be two digits, so earlier years pass and later ones do not.
    const std::string ano = now.substr(2, 2);
    if (!inutilizacaoValida(message, why)) cStat = 215;
    else if (const kit::Verdict sig = s.judge.signer(message, "infInut"); sig.cStat) cStat = sig.cStat;
    else if (txt(inf, "tpAmb") != "2") cStat = k.environment;
    else if (!atendeUF(regiaoDe(r.path), txt(inf, "cUF")) || regiaoDe(r.path).rfind("SVC-", 0) == 0)
      cStat = k.issuerState;
    else if (outraBase(sig.signerCnpj) || outraBase(r.clientCnpj)) cStat = k.issuerBase;
    else if (inf.attribute("Id") != "ID" + txt(inf, "cUF") + cnpj + mod + padded(toInt(serie), 3) + padded(ini, 9) +
                                        padded(fin, 9))
      cStat = k.voidingId;
    else if (txt(inf, "ano") > ano) cStat = k.voidingYear;
    else if (ini > fin) cStat = k.voidingRange;
    else {
      auto mesma = [&](const State::Faixa& f) { return f.cnpj == cnpj && f.mod == mod && toInt(f.serie) == toInt(serie); };
      // The search for the identical range goes through the whole list first; in a single pass an
      // overlapping range stored earlier would answer 256 where 682 is due.
      for (const State::Faixa& f : s.voided)
        if (mesma(f) && f.ini == ini && f.fin == fin) cStat = k.voidingRepeated;
      for (const State::Faixa& f : s.voided)
        if (!cStat && mesma(f) && f.ini <= fin && ini <= f.fin) cStat = k.voidingVoided;
      // A key's issuer, model, series and number: positions 7-20, 21-22, 23-25, 26-34.
      for (const auto& [chave, h] : s.ledger.all())
        if (!cStat && h.cStat != 0 && chave.size() == 44 && chave.substr(6, 14) == cnpj && chave.substr(20, 2) == mod &&
            toInt(chave.substr(22, 3)) == toInt(serie) && toInt(chave.substr(25, 9)) >= ini &&
            toInt(chave.substr(25, 9)) <= fin)
          cStat = k.voidingUsed;
      if (!cStat) {
        cStat = 102;
        s.voided.push_back({cnpj, mod, serie, ini, fin});
      }
    }
    std::string campos;
    // The fields are repeated in the answer only when the range was voided; a rejection names the
    // state alone.
    if (cStat == 102)
      for (const char* t : {"ano", "CNPJ", "mod", "serie", "nCTIni", "nCTFin"}) campos += el(t, txt(inf, t));
    answer = "<retInutCTe " + head + "<infInut>" + el("tpAmb", "2") + el("verAplic", kVerAplic) +
             el("cStat", std::to_string(cStat)) + el("xMotivo", motivo(cStat)) + el("cUF", txt(inf, "cUF")) + campos +
             el("dhRecbto", now) + (cStat == 102 ? el("nProt", s.nextProtocol()) : "") + "</infInut></retInutCTe>";
    result = "cteInutilizacaoCTResult";
  } else if (r.root == "ConsCad") {
    XmlElement inf = message.child("infCons");
    bool ok = estrutura(inf, {"xServ", "UF", "IE?", "CNPJ?", "CPF?"}, why);
    // The query is by one of three identifiers, and the answer repeats it under the same tag.
    std::string tag = inf.child("IE") ? "IE" : inf.child("CNPJ") ? "CNPJ" : "CPF";
    std::string id = txt(inf, tag.c_str());
    std::string uf = txt(inf, "UF");
    auto found = s.taxpayers.find(id);
    cStat = !ok ? 215 : found == s.taxpayers.end() ? 259 : 111;
    // Apart from the name, the state and a CNPJ that was asked for, the record is fixed, whatever
    // taxpayer was registered.
    std::string cad = cStat == 111 ? "<infCad>" + el("IE", "110042490114") + el("CNPJ", tag == "CNPJ" ? id : "11222333000181") +
                                         el("UF", uf) + el("cSit", "1") + el("indCredNFe", "1") + el("indCredCTe", "4") +
                                         el("xNome", found->second) + "</infCad>"
                                   : "";
    // The register belongs to the NF-e namespace and has its own version, which is why head is not
    // used here.
    answer = "<retConsCad versao=\"2.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infCons>" +
             el("verAplic", kVerAplic) + el("cStat", std::to_string(cStat)) +
             el("xMotivo", cStat == 259 ? "Rejeição: CNPJ da consulta não cadastrado como contribuinte na UF" : motivo(cStat)) +
             el("UF", uf) + el(tag, id) + el("dhCons", now) + el("cUF", uf == "MT" ? "51" : "35") + cad +
             "</infCons></retConsCad>";
    result = "consultaCadastro4Result";
  } else if (r.root == "distDFeInt") {
    bool ok = estrutura(message, {"tpAmb", "cUFAutor?", "CNPJ?", "CPF?", "distNSU?", "consNSU?", "consChCTe?"}, why);
    std::string lote;
    cStat = !ok ? 215 : s.distItems.empty() ? 137 : 138;
    if (ok) {
      for (const auto& i : s.distItems)
        lote += "<docZip NSU=\"" + i.nsu + "\" schema=\"" + i.schema + "\">" +
                pd::base64Encode(pd::gzipCompress(i.xml)) + "</docZip>";
      // Items are delivered once: the next query gets 137 unless a test supplies more. A malformed
      // query is answered 215 and leaves them waiting.
      s.distItems.clear();
    }
    answer = "<retDistDFeInt versao=\"1.00\" xmlns=\"" + std::string(kCTe) + "\">" + el("tpAmb", "2") +
             el("verAplic", "1.0.0") + el("cStat", std::to_string(cStat)) + el("xMotivo", motivo(cStat)) +
             el("dhResp", now) + el("ultNSU", s.ultNSU) + el("maxNSU", s.maxNSU) +
             (lote.empty() ? "" : "<loteDistDFeInt>" + lote + "</loteDistDFeInt>") + "</retDistDFeInt>";
    result = "cteDistDFeInteresseResult";
  } else {
    // refuse() locks the same mutex, which is not recursive, so it must be released first.
    lock.unlock();
    return refuse("unknown message " + r.root);
  }
  // Every 4.00 answer is one the published schemas accept.
  static const std::map<std::string, std::string> kOwn = {
      {"retConsStatServCTe", "retConsStatServCTe_v4.00.xsd"}, {"retCTe", "retCTe_v4.00.xsd"},
      {"retCTeOS", "retCTeOS_v4.00.xsd"}, {"retGTVe", "retGTVe_v4.00.xsd"}, {"retCTeSimp", "retCTeSimp_v4.00.xsd"},
      {"retEventoCTe", "retEventoCTe_v4.00.xsd"}};
  // Takes the name after "<" up to the first blank or bracket: in "<retCTe versao" the blank is at
  // 7 and the 6 characters from 1 are "retCTe". The answer to a query by key is not in the table,
  // having been checked before its events went in.
  std::string retRoot = answer.substr(1, answer.find_first_of(" >") - 1);
  if (auto it = kOwn.find(retRoot); it != kOwn.end() && versao == "4.00") {
    pd::SchemaCheck own = s.schema(it->second)->validate(answer);
    // Thrown before the request is recorded, so such a request shows up in failures() and not in
    // requests().
    if (!own.valid) throw std::logic_error("the authority wrote an invalid " + retRoot + ": " + own.message + "\n" + answer);
  }
  r.cStat = cStat;
  s.requests.push_back(r);
  // Taken under the lock but run after it is released, since the step may call methods that lock.
  const std::function<void()> step = s.steps.take(r.root);
  lock.unlock();
  if (step) step();
  // The ledger has already changed by now, so a fault that spoils the reply leaves a document
  // authorised without its sender having been told, the case a client has to recover from by
  // querying.
  if (Reply falha; kit::faultReply(fault, result, falha)) return falha;
  // A well-formed event answer whose entry cannot be read whole: its registration
  // time holds no date, after a cStat that reads.
  if (fault == kit::Fault::BadNumber && r.root == "eventoCTe")
    if (const std::size_t at = answer.find("<dhRegEvento>"); at != std::string::npos)
      answer.insert(at + std::string_view("<dhRegEvento>").size(), "x");
  // A batch receipt whose mean time holds no number, after a cStat that reads.
  if (fault == kit::Fault::BadNumber && r.root == "enviCTe")
    if (const std::size_t at = answer.find("<tMed>"); at != std::string::npos)
      answer.insert(at + std::string_view("<tMed>").size(), "x");
  return soapReply(result, ns, answer);
}

}  // namespace orvane::testkit
