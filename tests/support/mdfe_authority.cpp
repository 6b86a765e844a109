/*
 * Plays the MDF-e authority for tests: a local TLS server takes SOAP 1.2 requests, picks the
 * service by path, checks transport, envelope and schema, and answers from a ledger of authorised
 * manifests. Tests steer it beforehand through queued faults, scripted outcomes and steps, then
 * read back what it received and now holds. State is shared between the test's threads and the
 * server's, so one mutex guards it. A request changes the ledger first, then its answer is checked
 * against the schemas, and only after that can a queued fault spoil the reply.
 */
#include "tests/support/mdfe_authority.h"

#include <deque>
#include <fstream>
#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

#include "core/text.h"
#include "platform/dfe/compression.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/schema.h"
#include "platform/dfe/signer.h"
#include "platform/dfe/xml.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/authority_kit.h"

namespace orvane::testkit {

namespace pd = platform::dfe;
using kit::cnpjDoCertificado;
using kit::el;
using kit::padded;
using nettest::Reply;
using pd::XmlElement;

namespace mdfeauth {

constexpr const char* kMDFe = "http://www.portalfiscal.inf.br/mdfe";
constexpr const char* kSoapMDFe = "http://www.w3.org/2003/05/soap-envelope";
constexpr const char* kVerAplicMDFe = "RS20250519092543";
// The one environment served: a status query or receipt query naming another tpAmb is refused, and
// this value goes into the answers and the expected QR code text.
constexpr const char* kTpAmbMDFe = "2";
// Prefix shared by the namespace of a service's header and body and by its SOAP action, which adds
// the service name, a slash and the action name.
constexpr const char* kWsdl = "http://www.portalfiscal.inf.br/mdfe/wsdl/";

// What each message needs: the service path, the WSDL service, its action, the schema
// of the request, the answer's root and the result element.
struct Servico {
  // Besides naming the message's root element, this is the key under which faults and steps are
  // queued.
  const char* root;
  const char* path;
  const char* wsdl;
  const char* action;
  const char* schema;
  const char* retRoot;
  const char* result;
};

// Paths are matched whole, so each row needs its own. The distDFeInt row is the only one on
// version 1.00, which is why handle and writeServicesFile make an exception for that root.
constexpr Servico kServicos[] = {
    {"consStatServMDFe", "/ws/MDFeStatusServico/MDFeStatusServico.asmx", "MDFeStatusServico", "mdfeStatusServicoMDF",
     "consStatServMDFe_v3.00.xsd", "retConsStatServMDFe", "mdfeStatusServicoMDFResult"},
    {"MDFe", "/ws/MDFeRecepcaoSinc/MDFeRecepcaoSinc.asmx", "MDFeRecepcaoSinc", "mdfeRecepcao", "mdfe_v3.00.xsd",
     "retMDFe", "mdfeRecepcaoResult"},
    {"consSitMDFe", "/ws/MDFeConsulta/MDFeConsulta.asmx", "MDFeConsulta", "mdfeConsultaMDF", "consSitMDFe_v3.00.xsd",
     "retConsSitMDFe", "mdfeConsultaMDFResult"},
    {"eventoMDFe", "/ws/MDFeRecepcaoEvento/MDFeRecepcaoEvento.asmx", "MDFeRecepcaoEvento", "mdfeRecepcaoEvento",
     "eventoMDFe_v3.00.xsd", "retEventoMDFe", "mdfeRecepcaoEventoResult"},
    {"consMDFeNaoEnc", "/ws/MDFeConsNaoEnc/MDFeConsNaoEnc.asmx", "MDFeConsNaoEnc", "mdfeConsNaoEnc",
     "consMDFeNaoEnc_v3.00.xsd", "retConsMDFeNaoEnc", "mdfeConsNaoEncResult"},
    {"enviMDFe", "/ws/MDFeRecepcao/MDFeRecepcao.asmx", "MDFeRecepcao", "mdfeRecepcaoLote", "enviMDFe_v3.00.xsd",
     "retEnviMDFe", "mdfeRecepcaoLoteResult"},
    {"consReciMDFe", "/ws/MDFeRetRecepcao/MDFeRetRecepcao.asmx", "MDFeRetRecepcao", "mdfeRetRecepcao",
     "consReciMDFe_v3.00.xsd", "retConsReciMDFe", "mdfeRetRecepcaoResult"},
    {"distDFeInt", "/ws/MDFeDistribuicaoDFe/MDFeDistribuicaoDFe.asmx", "MDFeDistribuicaoDFe", "mdfeDistDFeInteresse",
     "distDFeInt_v1.00.xsd", "retDistDFeInt", "mdfeDistDFeInteresseResult"},
};

// The pointer leads into the constant table, so it stays valid for the whole run; null means that
// no service lives at that path.
const Servico* servicoDoCaminho(const std::string& path) {
  for (const Servico& s : kServicos)
    if (path == s.path) return &s;
  return nullptr;
}

// Texts specific to the manifest; any code not listed here falls through to the kit's table.
std::string motivoMDFe(int cStat) {
  switch (cStat) {
    case 100: return "Autorizado o uso do MDF-e";
    case 101: return "Cancelamento de MDF-e homologado";
    case 107: return "Servico em Operacao";
    case 111: return "Consulta MDF-e não encerrados localizou MDF-e nessa situação";
    case 112: return "Consulta MDF-e não encerrados não localizou MDF-e nessa situação";
    case 132: return "Encerramento de MDF-e homologado";
    case 135: return "Evento registrado e vinculado a MDF-e";
    case 216: return "Rejeição: Chave de Acesso difere da cadastrada";
    case 218: return "Rejeição: MDF-e já está cancelado na base de dados da SEFAZ";
    case 609: return "Rejeição: MDF-e já está encerrado na base de dados da SEFAZ";
    case 226: return "Rejeição: Código da UF do Emitente diverge da UF autorizadora";
    case 458: return "Rejeição: Tipo de transportador (tpTransp) não deve ser preenchido";
    case 540:
      return "Rejeição: Não deve ser informado Conhecimento de Transporte para tipo de emitente Prestador Serviço "
             "de Transporte que emitirá CTe Globalizado";
    case 541: return "Rejeição: Tipo de emitente inválido para operações interestaduais ou com exterior";
    case 638:
      return "Rejeição: Não deve ser informada Nota Fiscal para tipo de emitente Prestador Serviço de Transporte";
    case 639:
      return "Rejeição: Não deve ser informado Conhecimento de Transporte Eletrônico para tipo de emitente Transporte "
             "de Carga Própria";
    case 611: return "Rejeição: Existe MDF-e não encerrado para esta placa, tipo de emitente e UF descarregamento";
    case 897: return "Rejeição: Código numérico em formato inválido";
    case 103: return "Lote recebido com sucesso";
    case 223: return "Rejeição: CNPJ do transmissor do lote difere do CNPJ do transmissor da consulta";
    case 939: return "Rejeição: Data de encerramento anterior à emissão do MDF-e ou posterior à data atual";
    case 940: return "Rejeição: Município de encerramento não pertence à UF de encerramento";
    default: return kit::reason(cStat, "MDF-e");
  }
}

// Gives an empty string for a null element, so callers can chain lookups through optional groups
// and test the result with empty() instead of checking each step.
std::string t(const XmlElement& e, const char* tag) { return e ? core::trimControl(e.child(tag).text()) : std::string(); }

// A manifest the issuer still has open (authorised, neither closed nor
// cancelled) for the same emitter type, truck plate and unloading state:
// another one for them is refused until it is closed.
const kit::Held* abertoDaPlaca(const kit::Ledger& ledger, const std::string& emitente, const XmlElement& inf,
                               const std::string& chave) {
  // Builds the comparison mark: tpEmit 1, plate ABC1D23 and UFFim SP give "1/ABC1D23/SP". Without
  // a plate the mark is empty.
  auto marca = [](const XmlElement& i) {
    const XmlElement ide = i.child("ide");
    const std::string placa = t(i.find("veicTracao"), "placa");
    return placa.empty() ? std::string() : t(ide, "tpEmit") + "/" + placa + "/" + t(ide, "UFFim");
  };
  const std::string nova = marca(inf);
  // A manifest with no plate can't clash with another, and stopping here also keeps it from
  // matching held manifests that have no plate either.
  if (nova.empty()) return nullptr;
  for (const auto& [k, h] : ledger.all()) {
    // Code 100 means still open, since a cancellation turns it into 101 and a closing into 132.
    // The cheap tests come first because each entry that passes them has its XML parsed again.
    if (k == chave || h.cStat != 100 || h.cnpj != emitente || h.document.empty()) continue;
    const pd::XmlDocument d = pd::XmlDocument::parseUntrusted(h.document);
    if (marca(d.root().find("infMDFe")) == nova) return &h;
  }
  return nullptr;
}

// The manifest as the reception reads it: the group of each mode against its schema.
const kit::DocumentLayout& layoutMDFe() {
  // A function-local static, built on the first call, so the reference handed out stays valid for
  // later judgements.
  static const kit::DocumentLayout kLayout{"infMDFe", "MDFe", "", "nMDF", "cMDF", 8, "", "modal",
                                           {{"1", "rodo", "mdfeModalRodoviario_v3.00.xsd"},
                                            {"2", "aereo", "mdfeModalAereo_v3.00.xsd"},
                                            {"3", "aquav", "mdfeModalAquaviario_v3.00.xsd"},
                                            {"4", "ferrov", "mdfeModalFerroviario_v3.00.xsd"}}};
  return kLayout;
}

// The manifest's business rules past its schema, signature and key, in the
// manual's order: the emitter type against the documents of the first
// unloading municipality and the route, the issuer's municipality against the
// state, the transporter type of one's own cargo, the numeric code's format.
int regrasMDFe(const XmlElement& inf) {
  // The checks run in sequence and the first that fails decides the code, so moving one changes
  // the answer for a manifest with two errors. Zero means that none failed.
  const XmlElement ide = inf.child("ide");
  const std::string tpEmit = t(ide, "tpEmit");
  const XmlElement descarga = inf.child("infDoc").child("infMunDescarga");
  const bool ctes = static_cast<bool>(descarga.child("infCTe")), nfes = static_cast<bool>(descarga.child("infNFe"));
  const std::string ini = t(ide, "UFIni"), fim = t(ide, "UFFim");
  if (tpEmit == "3" && ctes) return 540;
  if (tpEmit == "3" && (ini != fim || ini == "EX" || fim == "EX")) return 541;
  if (tpEmit == "1" && nfes) return 638;
  if (tpEmit == "2" && ctes) return 639;
  // The first two digits of a municipality code are its state: 4314902 agrees with cUF 43, while
  // 3550308 gives 35 and is refused with 226.
  if (t(inf.child("emit").child("enderEmit"), "cMun").substr(0, 2) != t(ide, "cUF")) return 226;
  // On the road mode, one's own cargo may name a transporter type only if the vehicle has an owner
  // and that owner isn't the issuer. A missing owner counts as the issuer.
  if (tpEmit == "2" && ide.child("tpTransp") && t(ide, "modal") == "1") {
    const XmlElement prop = inf.find("veicTracao").child("prop");
    const XmlElement emit = inf.child("emit");
    const std::string dono = t(prop, "CNPJ").empty() ? t(prop, "CPF") : t(prop, "CNPJ");
    const std::string emitente = t(emit, "CNPJ").empty() ? t(emit, "CPF") : t(emit, "CNPJ");
    if (dono.empty() || dono == emitente) return 458;
  }
  // The numeric code: not the number, not eight equal digits, not eight
  // digits each one above the one before (0 after 9).
  const std::string c = padded(kit::toInt(t(ide, "cMDF")), 8);
  bool iguais = true, seguidos = true;
  for (std::size_t i = 1; i < c.size(); ++i) {
    iguais = iguais && c[i] == c[0];
    // With 78901234 each digit follows the one before, 9 being followed by 0, so seguidos stays
    // true and the code is refused. One break in the run, as in 78901235, clears it for good.
    seguidos = seguidos && c[i] == (c[i - 1] == '9' ? '0' : static_cast<char>(c[i - 1] + 1));
  }
  // Compared as numbers, so cMDF 00000123 equals nMDF 123 despite the different lengths.
  if (kit::toInt(t(ide, "cMDF")) == kit::toInt(t(ide, "nMDF")) || iguais || seguidos) return 897;
  return 0;
}

// The events the authority takes, each with its detail; all but the contractor's
// confirmation are the issuer's, and those that name the manifest's protocol must
// name its own.
const kit::EventLayout& eventosMDFe() {
  static const kit::EventLayout kEventos = [] {
    kit::EventLayout l;
    l.keyTag = "chMDFe";
    // The last two flags say whether the event belongs to the issuer and whether it must name the
    // manifest's protocol. The schema file is the given name plus the 3.00 suffix, which is why
    // 110115 passes a name different from its detail element.
    auto tipo = [&](const char* tp, const char* det, const char* xsd, bool emitente, bool protocolo) {
      l.types.push_back({tp, det, std::string(xsd) + "_v3.00.xsd", true, emitente, protocolo});
    };
    tipo("110111", "evCancMDFe", "evCancMDFe", true, true);
    tipo("110112", "evEncMDFe", "evEncMDFe", true, true);
    tipo("110114", "evIncCondutorMDFe", "evIncCondutorMDFe", true, false);
    tipo("110115", "evIncDFeMDFe", "evInclusaoDFeMDFe", true, true);
    tipo("110116", "evPagtoOperMDFe", "evPagtoOperMDFe", true, true);
    tipo("110117", "evConfirmaServMDFe", "evConfirmaServMDFe", false, true);
    tipo("110118", "evAlteracaoPagtoServMDFe", "evAlteracaoPagtoServMDFe", true, true);
    return l;
  }();
  return kEventos;
}

// The codes of the MDF-e manual where they are not the kit's, and those chosen for the
// closing's date and place, which the manual at hand does not number.
kit::Codes codigosMDFe();

// The closing's date and place: dtEnc neither before the day the manifest was issued
// nor after today, cMun a municipality code (seven digits) of the closing's state cUF.
int encerramento(const XmlElement& enc, const kit::Held& m, const std::string& hoje) {
  // Binding the returned temporary to a const reference keeps it alive until the function ends.
  const kit::Codes& c = codigosMDFe();
  const std::string dtEnc = t(enc, "dtEnc"), cUF = t(enc, "cUF"), cMun = t(enc, "cMun");
  // An entry held without its document is read as an empty manifest. No issue date is then found,
  // and only the upper limit of the date is applied.
  const pd::XmlDocument d = pd::XmlDocument::parseUntrusted(m.document.empty() ? "<MDFe/>" : m.document);
  const std::string emissao = t(d.root().find("infMDFe").child("ide"), "dhEmi").substr(0, 10);
  // Dates in year-month-day form sort as text, so comparing strings is enough once the length is
  // ten. For a manifest issued on 2026-05-10 and closed on 2026-05-12, dtEnc may be the 10th, 11th
  // or 12th; the 9th or 13th gives 939.
  if (dtEnc.size() != 10 || dtEnc > hoje.substr(0, 10) || (!emissao.empty() && dtEnc < emissao)) return c.closingDate;
  // Municipality 4314902 passes with cUF 43 and fails with 35. An empty cUF fails too, since two
  // digits never equal an empty text.
  if (cMun.size() != 7 || cMun.compare(0, 2, cUF) != 0) return c.closingPlace;
  return 0;
}

// Starts from the kit's own codes and replaces just these two, so the judge and encerramento must
// both take their codes from here to agree.
kit::Codes codigosMDFe() {
  kit::Codes c;
  c.closingDate = 939;
  c.closingPlace = 940;
  return c;
}

}  // namespace mdfeauth
using namespace mdfeauth;

// All that a request may read or change. The helper methods below don't lock: their callers
// already hold the mutex, and locking it again in the same thread would hang.
struct MDFeAuthority::State {
  AuthorityFiles files;
  mutable std::mutex mutex;
  kit::Steps steps;
  // One queue per message root; each request that reaches the judging takes at most one entry from
  // the front.
  std::map<std::string, std::deque<Fault>> faults;
  std::map<std::string, std::deque<MDFeFault>> mdfeFaults;
  // Codes for manifests that would otherwise be authorised, used in order, one for each.
  std::deque<int> outcomes;
  // Acts once: the next authorised manifest clears it.
  bool wrongDigest = false;
  // The infrastructure protocol (procInfraSA) the query of a key answers, by key.
  std::map<std::string, std::string> infraSA;
  int statusCStat = 107, tMed = 1;
  kit::Ledger ledger;
  kit::Judge judge;
  // What the distribution hands each party (CNPJ), under its NSU: schema and document.
  struct Distribuido {
    // Numbered in one sequence for all parties, so the numbers one party sees may have gaps.
    std::int64_t nsu;
    std::string cnpj, schema, xml;
  };
  std::vector<Distribuido> distribuidos;
  // A receipt it issued for a batch it took: the protocol of the manifest it judged,
  // the rounds it still answers 105, and the company (of the client certificate) that
  // sent the batch, the only one that may ask for it.
  struct Recibo {
    std::string protocolo, cnpj;
    int rodadas = 0;
  };
  // Entries stay after they are answered, so a receipt can be queried again with the same result.
  std::map<std::string, Recibo> recibos;
  int rodadas = 0;  // of the next receipts
  std::vector<AuthorityRequest> requests;
  std::vector<std::string> failures;

  // The ledger and the judge are built from files, so files must stay declared before them:
  // members are initialised in declaration order, whatever the order written here.
  explicit State(AuthorityFiles f)
      : files(std::move(f)),
        ledger(files.stateFolder.empty() ? std::filesystem::path() : files.stateFolder / "autoridade-mdfe.txt"),
        judge(files.signerCa, kit::Schemas({files.schemaFolder}), codigosMDFe()) {}
  // Fifteen digits: a ledger number of 7 gives 943260000000007. Receipts draw from the same
  // counter, so protocols needn't be consecutive.
  std::string nextProtocol() { return "9" + std::string("43") + "26" + padded(ledger.next(), 10); }
  // The distribution's schemas lie in their own package beside the 3.00 one.
  std::shared_ptr<const pd::XmlSchema> schema(const std::string& name) const {
    // Two tests are needed because of the capital letter: retDistDFeInt_v1.00.xsd contains
    // DistDFeInt, while distDFeInt_v1.00.xsd is caught only by its beginning.
    if (name.find("DistDFeInt") != std::string::npos || name.rfind("distDFeInt", 0) == 0)
      return pd::XmlSchema::load(files.schemaFolder.parent_path() / "PL_MDFeDistDFe_100" / name);
    return pd::XmlSchema::load(files.schemaFolder / name);
  }
  void distribuir(const std::string& cnpj, const std::string& schema, const std::string& xml) {
    // The NSU is the new position counted from 1. This holds only while entries are appended and
    // never removed.
    distribuidos.push_back({static_cast<std::int64_t>(distribuidos.size()) + 1, cnpj, schema, xml});
  }
};

// The state must exist before the server does, because the handler given to the server works on it
// through this object.
MDFeAuthority::MDFeAuthority(AuthorityFiles files) : state_(std::make_unique<State>(std::move(files))) {
  nettest::ServerTls tls;
  tls.certFile = state_->files.serverCert;
  tls.keyFile = state_->files.serverKey;
  tls.clientCaFile = state_->files.clientCa;
  server_ = std::make_unique<nettest::LocalServer>(
      [this](const nettest::ReceivedRequest& rq) {
        try {
          return handle(rq);
        } catch (const std::exception& e) {
          // Unwinding has already released the lock that handle held, so taking it here can't
          // hang. The text is kept for failures(), letting a test tell a fault in this authority
          // from a refusal it provoked.
          std::lock_guard lock(state_->mutex);
          state_->failures.push_back(e.what());
          return nettest::respond(500, e.what());
        }
      },
      tls);
}

// Ends the server while the state still exists, since the server's handler uses it.
MDFeAuthority::~MDFeAuthority() { server_.reset(); }

std::string MDFeAuthority::url(const std::string& path) const { return server_->url(path); }

// Writes two sections: the state's own, which only points to the shared one, and the shared one
// with the addresses. For uf SP outside production they are MDFe_SP_H and MDFe_SVRS_H. The stream
// closes on return, so the caller finds the file complete.
std::filesystem::path MDFeAuthority::writeServicesFile(const std::filesystem::path& folder, const std::string& uf,
                                                       bool producao, const std::string& extra) const {
  std::filesystem::create_directories(folder);
  auto file = folder / "servicos-mdfe.ini";
  std::ofstream out(file);
  const char* s = producao ? "_P" : "_H";
  out << "[MDFe_" << uf << s << "]\nUsar=MDFe_SVRS" << s << "\n";
  out << "[MDFe_SVRS" << s << "]\n";
  // Pairs the key the file uses with the message root, because the key often differs from the
  // service's name in the table, as MDFeConsultaProtocolo does from MDFeConsulta.
  static const std::pair<const char*, const char*> kEntradas[] = {
      {"MDFeStatusServico", "consStatServMDFe"}, {"MDFeRecepcaoSinc", "MDFe"},
      {"MDFeConsultaProtocolo", "consSitMDFe"},   {"RecepcaoEvento", "eventoMDFe"},
      {"MDFeConsNaoEnc", "consMDFeNaoEnc"}, {"MDFeDistDFeInt", "distDFeInt"}, {"MDFeRetRecepcao", "consReciMDFe"},
      {"MDFeRecepcao", "enviMDFe"}};
  for (const auto& [chave, root] : kEntradas)
    for (const Servico& sv : kServicos)
      if (std::string(sv.root) == root)
        out << chave << (std::string(root) == "distDFeInt" ? "_1.00=" : "_3.00=") << url(sv.path) << "\n";
  // Comes last, so bare keys in extra land in the shared section unless extra opens a section of
  // its own.
  out << extra;
  return file;
}

void MDFeAuthority::refuseConnections(int n) { server_->refuseConnections(n); }

// The request is still judged in full and the ledger updated before the fault shapes the reply, so
// a test can have a manifest authorised whose answer never arrives properly.
void MDFeAuthority::fault(const std::string& root, Fault f) {
  std::lock_guard lock(state_->mutex);
  state_->faults[root].push_back(f);
}

// The step runs after the request has been judged and logged, but before its reply is sent.
void MDFeAuthority::onRequest(const std::string& root, std::function<void()> step) {
  state_->steps.add(root, std::move(step));
}

void MDFeAuthority::fault(const std::string& root, MDFeFault f) {
  std::lock_guard lock(state_->mutex);
  state_->mdfeFaults[root].push_back(f);
}

// Replaces whatever codes were still waiting, so an empty list cancels them.
void MDFeAuthority::outcomes(std::vector<int> cStats) {
  std::lock_guard lock(state_->mutex);
  state_->outcomes.assign(cStats.begin(), cStats.end());
}

void MDFeAuthority::wrongDigestNext() {
  std::lock_guard lock(state_->mutex);
  state_->wrongDigest = true;
}

void MDFeAuthority::infraSA(const std::string& key, const std::string& nProtDTe) {
  std::lock_guard lock(state_->mutex);
  state_->infraSA[key] = nProtDTe;
}

// Applies only to the next receipt issued, which resets the count to zero.
void MDFeAuthority::processingRounds(int n) {
  std::lock_guard lock(state_->mutex);
  state_->rodadas = n;
}

void MDFeAuthority::distribute(const std::string& cnpj, const std::string& schema, const std::string& xml) {
  std::lock_guard lock(state_->mutex);
  state_->distribuir(cnpj, schema, xml);
}

void MDFeAuthority::statusAnswer(int cStat, int tMed) {
  std::lock_guard lock(state_->mutex);
  state_->statusCStat = cStat;
  state_->tMed = tMed;
}

std::vector<AuthorityRequest> MDFeAuthority::requests() const {
  std::lock_guard lock(state_->mutex);
  return state_->requests;
}

// Reads the server's own record rather than the state's list, which lacks a request whose handling
// ended in an exception.
std::size_t MDFeAuthority::requestCount() const { return server_->requests().size(); }

int MDFeAuthority::authorisations(const std::string& key) const {
  std::lock_guard lock(state_->mutex);
  const kit::Held* h = state_->ledger.find(key);
  // Asks whether the key was ever authorised, not whether it is open: a cancelled or closed
  // manifest still gives 1.
  return h && h->cStat != 0 ? 1 : 0;
}

std::string MDFeAuthority::protocolOf(const std::string& key) const {
  std::lock_guard lock(state_->mutex);
  const kit::Held* h = state_->ledger.find(key);
  return h ? h->nProt : std::string();
}

std::vector<std::string> MDFeAuthority::eventsOf(const std::string& key) const {
  std::lock_guard lock(state_->mutex);
  const kit::Held* h = state_->ledger.find(key);
  // Each entry joins type and sequence number, such as 110111/1 for a first cancellation.
  return h ? h->eventKeys : std::vector<std::string>{};
}

std::vector<std::string> MDFeAuthority::failures() const {
  std::lock_guard lock(state_->mutex);
  return state_->failures;
}

namespace mdfeauth {

// Returns only the opening tag, so each answer must append the matching closing one. The version
// is fixed at 3.00, hence the distribution's answer writes its own root.
std::string cabeca(const std::string& root) {
  return "<" + root + " versao=\"3.00\" xmlns=\"" + kMDFe + "\">";
}

}  // namespace mdfeauth
using namespace mdfeauth;

// Works in three stages: transport and envelope checks that end in HTTP 400, judging under the
// lock, and the reply after the lock is released. Business refusals, schema errors among them, are
// HTTP 200 answers with a code.
Reply MDFeAuthority::handle(const nettest::ReceivedRequest& rq) {
  AuthorityRequest r;
  r.path = rq.target;
  r.contentType = rq.header("Content-Type").value_or("");
  r.action = kit::actionOf(r.contentType);
  r.envelope = rq.body;
  r.clientCnpj = cnpjDoCertificado(rq.clientCertificate);
  // Logs the request with whatever fields were filled so far. It takes the mutex itself, so it may
  // only be called before the judging lock below.
  auto recusar = [&](const std::string& why) {
    std::lock_guard lock(state_->mutex);
    state_->requests.push_back(r);
    return nettest::respond(400, why, {{"Content-Type", "text/plain; charset=utf-8"}});
  };
  // Compares just the beginning, as the action and charset follow in the same header.
  if (r.contentType.rfind("application/soap+xml", 0) != 0) return recusar("content type is not SOAP 1.2");
  const Servico* sv = servicoDoCaminho(r.path);
  if (!sv) return recusar("no service at " + r.path);
  if (r.action != std::string(kWsdl) + sv->wsdl + "/" + sv->action) return recusar("wrong action " + r.action);

  pd::XmlDocument envelope;
  try {
    envelope = pd::XmlDocument::parseUntrusted(rq.body);
  } catch (const std::exception& e) {
    return recusar(std::string("envelope: ") + e.what());
  }
  XmlElement env = envelope.root();
  if (env.name() != "Envelope" || env.namespaceUri() != kSoapMDFe) return recusar("no SOAP 1.2 envelope");
  XmlElement cab = env.child("Header").child("mdfeCabecMsg");
  if (!cab || cab.namespaceUri() != std::string(kWsdl) + sv->wsdl) return recusar("no mdfeCabecMsg");
  for (XmlElement x = cab.firstChild(); x; x = x.nextSibling()) r.header += x.outerXml();
  const std::string cUF = t(cab, "cUF"), versaoDados = t(cab, "versaoDados");
  const std::string versaoEsperada = std::string(sv->root) == "distDFeInt" ? "1.00" : "3.00";
  if (cUF.size() != 2 || versaoDados != versaoEsperada) return recusar("header without cUF or versaoDados");
  XmlElement body = env.child("Body").firstChild();
  if (!body || body.name() != "mdfeDadosMsg" || body.namespaceUri() != std::string(kWsdl) + sv->wsdl)
    return recusar("no mdfeDadosMsg");
  r.bodyElement = body.name();
  r.bodyNamespace = body.namespaceUri();
  // Declared outside the try block so that the parsed manifest outlives it, as message is used
  // until the end of the judging.
  pd::XmlDocument inflated;
  XmlElement message;
  try {
    // Only the synchronous reception carries its message as base64 of gzip text; the others put
    // the XML element directly in the body.
    if (std::string(sv->root) == "MDFe") {
      r.message = pd::gzipDecompress(pd::base64Decode(core::trimControl(body.text())));
      inflated = pd::XmlDocument::parseUntrusted(r.message);
      message = inflated.root();
    } else {
      message = body.firstChild();
      if (message) r.message = message.outerXml();
    }
  } catch (const std::exception& e) {
    return recusar(std::string("message: ") + e.what());
  }
  if (!message || message.name() != sv->root) return recusar("not a " + std::string(sv->root) + " message");
  r.root = message.name();

  Fault fault = Fault::None;
  MDFeFault mfault = MDFeFault::None;
  {
    std::lock_guard lock(state_->mutex);
    // Taken only once the message has been recognised, so a request refused with 400 leaves the
    // queued faults for a later one.
    if (auto& q = state_->faults[r.root]; !q.empty()) fault = q.front(), q.pop_front();
    if (auto& q = state_->mdfeFaults[r.root]; !q.empty()) mfault = q.front(), q.pop_front();
  }

  // Held until the answer is validated and logged, so requests are judged one at a time and two
  // sendings of one manifest can't both pass the duplicate check.
  std::unique_lock lock(state_->mutex);
  State& s = *state_;
  // Read once, so the protocol, the ledger and the answer of one request carry the same time.
  const std::string now = kit::nowText();
  std::string answer;
  int cStat = 0;
  // The outcome is only noted here; each branch turns an invalid message into 215 inside its own
  // kind of answer.
  pd::SchemaCheck check = s.schema(sv->schema)->validate(message);
  const std::string head = cabeca(sv->retRoot);
  const std::string comum = el("tpAmb", kTpAmbMDFe) + el("verAplic", kVerAplicMDFe);

  // One manifest as the reception judges it: its protocol, and what the authority now
  // holds; `cStat` the protocol's code.
  auto julgar = [&](const XmlElement& doc) -> std::string {
    XmlElement inf = doc.child("infMDFe");
    std::string id = inf.attribute("Id");
    // The key is the Id without its MDFe prefix.
    std::string chave = id.rfind("MDFe", 0) == 0 ? id.substr(4) : id;
    std::string digest = core::trimControl(doc.child("Signature").find("DigestValue").text());
    std::string prot;
    {
      const kit::Verdict v = s.judge.document(doc, layoutMDFe(), kTpAmbMDFe, r.clientCnpj);
      const std::string& emitente = v.issuer;
      std::string qr = core::trimControl(doc.child("infMDFeSupl").child("qrCodMDFe").text());
      const kit::Held* outra = nullptr;
      // From here each check runs only while outcome is zero, so the first refusal stands: the
      // kit's verdict, the business rules, the QR code, duplicates, the open manifest for the
      // plate, then the scripted code. A scripted outcome is therefore not spent on a manifest
      // refused by a real rule.
      int outcome = v.cStat;
      if (!outcome) outcome = regrasMDFe(inf);
      // The QR code's text must hold the manifest's own key followed at once by the environment.
      if (!outcome && qr.find("chMDFe=" + chave + "&tpAmb=" + kTpAmbMDFe) == std::string::npos) outcome = 215;
      if (!outcome) outcome = s.judge.duplicate(chave, s.ledger, &outra);
      const kit::Held* aberto = outcome ? nullptr : abertoDaPlaca(s.ledger, emitente, inf, chave);
      if (aberto) outcome = 611;
      if (!outcome && !s.outcomes.empty()) outcome = s.outcomes.front(), s.outcomes.pop_front();
      // Nothing refused it. A scripted 0 ends here too and authorises just as 100 does.
      if (!outcome) outcome = 100;
      cStat = outcome;
      // A number is drawn only on authorisation, so a refusal leaves the counter alone and its
      // protocol has no nProt.
      std::string nProt = outcome == 100 ? s.nextProtocol() : std::string();
      std::string digVal = digest;
      std::string xMotivo = motivoMDFe(outcome);
      if (outcome == 204 && outra) xMotivo += " [nProt:" + outra->nProt + "][dhAut:" + outra->when + "]";
      // Characters 26 to 34 of the access key are the manifest's number, hence the nine taken from
      // offset 25.
      if (outcome == 611)
        xMotivo += " [chMDFe:" + aberto->key + "][NroMDFe:" + aberto->key.substr(25, 9) + "][nProt:" + aberto->nProt +
                   "]";
      if (outcome == 539 && outra)
        xMotivo += " [chMDFe:" + outra->key + "][nProt:" + outra->nProt + "][dhAut:" + outra->when + "]";
      // The digest is a parameter because the protocol may be written twice: the one kept and the
      // one answered, which can differ.
      auto protocolo = [&](const std::string& dv) {
        return "<protMDFe versao=\"3.00\"><infProt>" + comum + el("chMDFe", chave) + el("dhRecbto", now) +
               (nProt.empty() ? "" : el("nProt", nProt)) + (dv.empty() ? "" : el("digVal", dv)) +
               el("cStat", std::to_string(outcome)) + el("xMotivo", xMotivo) + "</infProt></protMDFe>";
      };
      std::string guardado = protocolo(digVal);
      if (outcome == 100) {
        kit::Held& m = s.ledger.hold(chave);
        m.cnpj = emitente;
        m.nProt = nProt;
        m.when = now;
        m.digVal = digVal;
        m.protXml = guardado;
        m.cStat = 100;
        m.document = doc.standaloneXml();
        // Saved only after the fields are filled, so what is stored is the complete entry.
        s.ledger.save();
        s.distribuir(emitente, "procMDFe_v3.00.xsd",
                     "<mdfeProc versao=\"3.00\" xmlns=\"" + std::string(kMDFe) + "\">" + m.document + guardado +
                         "</mdfeProc>");
      }
      // Comes after the ledger and the distribution were given the true digest, so only this
      // answer is wrong and a later query of the key shows the right one.
      if (s.wrongDigest && outcome == 100) {
        s.wrongDigest = false;
        digVal = pd::base64Encode(pd::sha1("outro manifesto"));
      }
      prot = protocolo(digVal);
    }
    return prot;
  };
  if (r.root == "consStatServMDFe") {
    cStat = !check.valid ? 215 : s.statusCStat;
    answer = head + comum + el("cStat", std::to_string(cStat)) + el("xMotivo", motivoMDFe(cStat)) + el("cUF", "43") +
             el("dhRecbto", now) + el("tMed", std::to_string(s.tMed)) + "</retConsStatServMDFe>";
  } else if (r.root == "MDFe" || r.root == "enviMDFe") {
    // The synchronous reception answers the protocol; the batch of one manifest, a
    // receipt whose query answers it.
    const XmlElement manifesto = r.root == "MDFe" ? message : message.child("MDFe");
    // An invalid message isn't judged, so it touches neither the ledger nor the scripted outcomes.
    std::string prot = check.valid ? julgar(manifesto) : std::string();
    if (!check.valid) cStat = 215;
    if (r.root == "MDFe") {
      answer = head + el("tpAmb", kTpAmbMDFe) + el("cUF", cUF) + el("verAplic", kVerAplicMDFe) +
               el("cStat", std::to_string(cStat)) + el("xMotivo", motivoMDFe(cStat)) + prot + "</retMDFe>";
    } else {
      std::string infRec;
      if (check.valid) {
        // Fifteen digits: a ledger number of 8 gives 430000000000008.
        const std::string nRec = "43" + padded(s.ledger.next(), 13);
        // The manifest has been judged already, so the ledger may hold it as authorised while its
        // receipt still answers 105. The receipt only delays the news.
        s.recibos[nRec] = State::Recibo{prot, r.clientCnpj, s.rodadas};
        s.rodadas = 0;
        infRec = "<infRec>" + el("nRec", nRec) + el("dhRecbto", now) + el("tMed", "1") + "</infRec>";
        // Replaces the manifest's own code: the batch is reported as received even if its manifest
        // was refused, and the refusal shows up in the receipt's query.
        cStat = 103;
      }
      answer = head + el("tpAmb", kTpAmbMDFe) + el("cUF", cUF) + el("verAplic", kVerAplicMDFe) +
               el("cStat", std::to_string(cStat)) + el("xMotivo", motivoMDFe(cStat)) + infRec + "</retEnviMDFe>";
    }
  } else if (r.root == "consSitMDFe") {
    std::string chave = t(message, "chMDFe");
    const kit::Held* m = s.ledger.find(chave);
    std::string resto;
    if (!check.valid) cStat = 215;
    else if (t(message, "tpAmb") != kTpAmbMDFe) cStat = 252;
    else if (!m || m->cStat == 0) cStat = s.ledger.sameNumber(chave) ? 216 : 217;
    else {
      // The code is the present situation, 100, 101 or 132, while the protocol that follows is the
      // original one and still says 100.
      cStat = m->cStat;
      resto = m->protXml;
      // Each processed event inside an element of the same name, as the layout wraps it.
      for (const std::string& e : m->events) resto += "<procEventoMDFe versao=\"3.00\">" + e + "</procEventoMDFe>";
      if (auto i = s.infraSA.find(chave); i != s.infraSA.end())
        resto += "<procInfraSA>" + el("nProtDTe", i->second) + el("dhProt", now) + "</procInfraSA>";
    }
    answer = head + comum + el("cStat", std::to_string(cStat)) + el("xMotivo", motivoMDFe(cStat)) + el("cUF", "43") +
             resto + "</retConsSitMDFe>";
  } else if (r.root == "eventoMDFe") {
    XmlElement inf = message.child("infEvento");
    const std::string chave = t(inf, "chMDFe"), tp = t(inf, "tpEvento"), seq = t(inf, "nSeqEvento");
    std::string nProt;
    kit::Held* m = s.ledger.find(chave);
    if (!check.valid) {
      cStat = 215;
    } else {
      // The lines below use m only while cStat is 0, so they rely on the judge refusing a key the
      // ledger doesn't hold.
      cStat = s.judge.event(message, eventosMDFe(), kTpAmbMDFe, r.clientCnpj, s.ledger).cStat;
      if (cStat == 0 && m->cStat == 101) cStat = 218;
      // A cancelled manifest takes no further event, but a closed one refuses only another closing
      // or a cancellation; including a driver (110114) after closing still gives 135.
      if (cStat == 0 && (tp == "110112" || tp == "110111") && m->cStat == 132) cStat = 609;
      if (cStat == 0 && tp == "110112") cStat = encerramento(inf.child("detEvento").child("evEncMDFe"), *m, now);
      if (cStat == 0) cStat = 135;
    }
    if (cStat == 135) {
      nProt = s.nextProtocol();
      m->eventKeys.push_back(tp + "/" + std::to_string(kit::toInt(seq)));
      // This change is what frees the plate, drops the key from the list of open manifests and
      // makes later events meet 218 or 609.
      if (tp == "110111") m->cStat = 101;
      if (tp == "110112") m->cStat = 132;
    }
    std::string ret = "<retEventoMDFe versao=\"3.00\" xmlns=\"" + std::string(kMDFe) + "\"><infEvento" +
                      (nProt.empty() ? "" : " Id=\"ID" + nProt + "\"") + ">" + comum + el("cOrgao", t(inf, "cOrgao")) +
                      el("cStat", std::to_string(cStat)) + el("xMotivo", motivoMDFe(cStat)) + el("chMDFe", chave) +
                      el("tpEvento", tp) + el("xEvento", tp == "110111" ? "Cancelamento" : tp == "110112" ? "Encerramento" : "Evento") +
                      el("nSeqEvento", seq) + el("dhRegEvento", now) + (nProt.empty() ? "" : el("nProt", nProt)) +
                      "</infEvento></retEventoMDFe>";
    if (cStat == 135) {
      m->events.push_back("<procEventoMDFe versao=\"3.00\" xmlns=\"" + std::string(kMDFe) + "\">" +
                          message.standaloneXml() + ret + "</procEventoMDFe>");
      // One save, once the new code, the event's key and its XML are all in place.
      s.ledger.save();
      // Goes to the manifest's issuer, even when the event was sent by someone else.
      s.distribuir(m->cnpj, "procEventoMDFe_v3.00.xsd", m->events.back());
    }
    answer = ret;
  } else if (r.root == "consReciMDFe") {
    // Only a receipt it issued, to the company that sent its batch.
    const std::string nRec = t(message, "nRec");
    auto rec = s.recibos.find(nRec);
    std::string prots;
    if (!check.valid) cStat = 215;
    else if (t(message, "tpAmb") != kTpAmbMDFe) cStat = s.judge.codes().environment;
    else if (rec == s.recibos.end()) cStat = 106;
    else if (rec->second.cnpj != r.clientCnpj) cStat = s.judge.codes().receiptTransmitter;
    else if (rec->second.rodadas > 0) --rec->second.rodadas, cStat = 105;
    else {
      cStat = 104;
      prots = rec->second.protocolo;
    }
    // Fifteen zeros stand in for a missing number, so the element is never empty.
    answer = head + comum + el("nRec", nRec.empty() ? "000000000000000" : nRec) + el("cStat", std::to_string(cStat)) +
             el("xMotivo", cStat == 104 ? "Lote processado" : cStat == 105 ? "Lote em processamento"
                           : cStat == 106 ? "Lote não localizado" : motivoMDFe(cStat)) +
             el("cUF", "43") + prots + "</retConsReciMDFe>";
  } else if (r.root == "distDFeInt") {
    const std::string cnpj = t(message, "CNPJ").empty() ? t(message, "CPF") : t(message, "CNPJ");
    const std::int64_t ult = kit::toInt(t(message.child("distNSU"), "ultNSU"));
    const std::string umNSU = t(message.child("consNSU"), "NSU");
    std::string lote;
    // Starting from the caller's ultNSU means an empty answer hands the same position back instead
    // of moving it.
    std::int64_t maior = 0, ultimo = ult;
    for (const auto& d : s.distribuidos) {
      if (d.cnpj != cnpj) continue;
      maior = std::max(maior, d.nsu);
      // A party holding 2, 5 and 9 that asks from ultNSU 2 gets 5 and 9, and the answer's ultNSU
      // is 9. Asking for NSU 5 alone gets just that one, while maxNSU is 9 either way.
      bool quer = umNSU.empty() ? d.nsu > ult : d.nsu == kit::toInt(umNSU);
      if (!quer) continue;
      ultimo = std::max(ultimo, d.nsu);
      lote += "<docZip NSU=\"" + padded(d.nsu, 15) + "\" schema=\"" + d.schema + "\">" +
              pd::base64Encode(pd::gzipCompress(d.xml)) + "</docZip>";
    }
    cStat = !check.valid ? 215 : lote.empty() ? 137 : 138;
    answer = "<retDistDFeInt versao=\"1.00\" xmlns=\"" + std::string(kMDFe) + "\">" + comum +
             el("cStat", std::to_string(cStat)) +
             el("xMotivo", cStat == 137 ? "Nenhum documento localizado" : cStat == 138 ? "Documento localizado"
                                                                                        : motivoMDFe(cStat)) +
             el("dhResp", now.substr(0, 19)) + el("ultNSU", padded(ultimo, 15)) + el("maxNSU", padded(maior, 15)) +
             (lote.empty() ? "" : "<loteDistDFeInt>" + lote + "</loteDistDFeInt>") + "</retDistDFeInt>";
  } else {  // consMDFeNaoEnc
    const std::string cnpj = t(message, "CNPJ").empty() ? t(message, "CPF") : t(message, "CNPJ");
    std::string itens;
    for (const auto& [k, m] : s.ledger.all())
      if (m.cnpj == cnpj && m.cStat == 100)
        itens += "<infMDFe>" + el("chMDFe", k) + el("nProt", m.nProt) + "</infMDFe>";
    cStat = !check.valid ? 215 : itens.empty() ? 112 : 111;
    answer = head + comum + el("cStat", std::to_string(cStat)) + el("xMotivo", motivoMDFe(cStat)) + el("cUF", "43") +
             itens + "</retConsMDFeNaoEnc>";
  }
  // Every answer is one the schemas accept.
  pd::SchemaCheck own =
      s.schema(std::string(sv->retRoot) + (r.root == "distDFeInt" ? "_v1.00.xsd" : "_v3.00.xsd"))->validate(answer);
  if (!own.valid) throw std::logic_error("the authority wrote an invalid " + std::string(sv->retRoot) + ": " +
                                         own.message + "\n" + answer);
  r.cStat = cStat;
  s.requests.push_back(r);
  const std::function<void()> step = s.steps.take(r.root);
  // Released before the step runs, so a step may call methods such as fault() or requests(), which
  // lock the same mutex.
  lock.unlock();
  if (step) step();

  const nettest::Headers soapHeaders = {
      {"Content-Type", "application/soap+xml; charset=utf-8"}};
  auto envelopar = [&](const std::string& resultado, const std::string& ns, const std::string& conteudo) {
    return std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"") + kSoapMDFe +
           "\"><soap:Body><" + resultado + " xmlns=\"" + ns + "\">" + conteudo + "</" + resultado +
           "></soap:Body></soap:Envelope>";
  };
  // Answers with the status service's root whatever was asked, although the request was processed
  // normally and logged with its real code.
  if (mfault == MDFeFault::WrongRoot)
    answer = cabeca("retConsStatServMDFe") + comum + el("cStat", "100") + el("xMotivo", motivoMDFe(100)) + el("cUF", "43") +
             el("dhRecbto", now) + "</retConsStatServMDFe>";
  // Changes every occurrence, including those in protocols and events nested in the answer.
  if (mfault == MDFeFault::ForeignNamespace)
    answer = core::replaceAll(answer, kMDFe, "http://www.portalfiscal.inf.br/nfe");
  // Checked last, so a transport fault takes precedence over an answer altered above.
  if (Reply falha; kit::faultReply(fault, sv->result, falha)) return falha;
  return nettest::respond(200, envelopar(sv->result, r.bodyNamespace, answer), soapHeaders);
}

}  // namespace orvane::testkit
