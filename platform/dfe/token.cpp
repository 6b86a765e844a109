#include "platform/dfe/token.h"

#include <dlfcn.h>
#include <libp11.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <p11-kit/p11-kit.h>
#include <p11-kit/pkcs11.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

#include "core/interaction.h"
#include "core/text_choice.h"
#include "platform/dfe/init.h"
#include "platform/dfe/secretstore.h"

namespace orvane::platform::dfe {

namespace fs = std::filesystem;

namespace {

std::string trimmed(const char* s) {
  std::string t = s ? s : "";
  while (!t.empty() && (t.back() == ' ' || t.back() == '\0')) t.pop_back();
  return t;
}

// The text and the PKCS#11 return code of the last libp11 failure; the queue is left empty.
struct LastError {
  unsigned long reason = 0;
  std::string text;
};
LastError lastError() {
  LastError e;
  unsigned long code = 0;
  while (unsigned long c = ERR_get_error()) code = c;
  if (code) {
    e.reason = ERR_GET_REASON(code);
    const char* r = ERR_reason_error_string(code);
    char buf[256];
    ERR_error_string_n(code, buf, sizeof buf);
    e.text = r ? r : buf;
  }
  return e;
}

// One PKCS#11 module, loaded once for the process. Its slot list is read again when the
// tokens present change (one plugged in or pulled out). Earlier lists are kept, never
// released: the keys handed out point into them (libp11 cannot refresh a list in place
// while keys do), and their open sessions keep the tokens logged in.
struct Module {
  std::string path;
  PKCS11_CTX* ctx = nullptr;
  PKCS11_SLOT* slots = nullptr;  // the latest list
  unsigned int slotCount = 0;
  std::string tokensSeen;  // the slots and tokens of the latest list
  std::vector<std::pair<PKCS11_SLOT*, unsigned int>> earlier;
  // The module's own entry points: which tokens are present, their PIN flags (which
  // libp11 reads only once) and whether this program is logged in on them.
  CK_FUNCTION_LIST* functions = nullptr;
};

// Which slots hold which tokens now, as one text; empty when the module cannot tell.
std::string tokensPresent(const Module& m) {
  if (!m.functions) return {};
  CK_ULONG count = 0;
  if (m.functions->C_GetSlotList(CK_TRUE, nullptr, &count) != CKR_OK) return {};
  std::vector<CK_SLOT_ID> ids(count);
  if (count && m.functions->C_GetSlotList(CK_TRUE, ids.data(), &count) != CKR_OK) return {};
  std::string seen;
  for (CK_ULONG i = 0; i < count; ++i) {
    CK_TOKEN_INFO info{};
    if (m.functions->C_GetTokenInfo(ids[i], &info) != CKR_OK) continue;
    seen += std::to_string(ids[i]) + ':' +
            std::string(reinterpret_cast<const char*>(info.serialNumber), sizeof info.serialNumber) + ':' +
            std::string(reinterpret_cast<const char*>(info.label), sizeof info.label) + ';';
  }
  return seen;
}

// Whether this program is logged in on the token of `slot`, as the module says (the
// login of a token holds for every session of the program).
bool loggedInOn(const Module& m, PKCS11_SLOT* slot) {
  if (!m.functions) return false;
  CK_SESSION_HANDLE session = 0;
  if (m.functions->C_OpenSession(PKCS11_get_slotid_from_slot(slot), CKF_SERIAL_SESSION, nullptr, nullptr, &session) !=
      CKR_OK)
    return false;
  CK_SESSION_INFO info{};
  bool in = m.functions->C_GetSessionInfo(session, &info) == CKR_OK &&
            (info.state == CKS_RO_USER_FUNCTIONS || info.state == CKS_RW_USER_FUNCTIONS);
  m.functions->C_CloseSession(session);
  return in;
}

// Every libp11 call of the program runs under this lock. The modules are never
// unloaded: the keys opened on their tokens may be used until the program ends.
class Registry {
 public:
  std::mutex mutex;

  Module& module(const fs::path& path) {
    std::string key = path.string();
    auto it = modules_.find(key);
    if (it != modules_.end()) {
      refresh(*it->second);
      return *it->second;
    }
    auto m = std::make_unique<Module>();
    m->path = key;
    ERR_clear_error();
    m->ctx = PKCS11_CTX_new();
    if (!m->ctx || PKCS11_CTX_load(m->ctx, key.c_str()) != 0) {
      std::string why = lastError().text;
      if (m->ctx) PKCS11_CTX_free(m->ctx);
      throw DfeError("Não foi possível carregar o módulo PKCS#11 do token " + key +
                     (why.empty() ? std::string(".") : ": " + why + "."));
    }
    refresh(*m);
    // Already loaded by libp11: the same initialised instance of the module.
    if (void* handle = ::dlopen(key.c_str(), RTLD_NOW | RTLD_NOLOAD)) {
      auto get = reinterpret_cast<CK_C_GetFunctionList>(::dlsym(handle, "C_GetFunctionList"));
      if (get) get(&m->functions);
    }
    m->tokensSeen = tokensPresent(*m);
    Module& ref = *m;
    modules_.emplace(key, std::move(m));
    return ref;
  }

 private:
  static void refresh(Module& m) {
    std::string seen = tokensPresent(m);
    if (!seen.empty() && seen == m.tokensSeen) return;
    ERR_clear_error();
    PKCS11_SLOT* slots = nullptr;
    unsigned int count = 0;
    if (PKCS11_enumerate_slots(m.ctx, &slots, &count) != 0)
      throw DfeError("O módulo PKCS#11 " + m.path + " não conseguiu listar os tokens (" + lastError().text +
                     "): confira se o token está bem conectado.");
    m.tokensSeen = seen;
    if (m.slots) m.earlier.emplace_back(m.slots, m.slotCount);
    m.slots = slots;
    m.slotCount = count;
  }
  std::map<std::string, std::unique_ptr<Module>> modules_;
};

Registry& registry() {
  static Registry* r = new Registry;
  return *r;
}

// The token's flags as the module reports them now; 0 when it cannot tell.
CK_FLAGS tokenFlags(const Module& m, PKCS11_SLOT* slot) {
  if (!m.functions) return 0;
  CK_TOKEN_INFO info{};
  if (m.functions->C_GetTokenInfo(PKCS11_get_slotid_from_slot(slot), &info) != CKR_OK) return 0;
  return info.flags;
}

std::string triesLeft(CK_FLAGS flags) {
  if (flags & CKF_USER_PIN_LOCKED)
    return " O token foi bloqueado: desbloqueie-o com o PUK ou com a ferramenta do fabricante.";
  if (flags & CKF_USER_PIN_FINAL_TRY) return " Resta uma única tentativa: mais um PIN errado bloqueia o token.";
  if (flags & CKF_USER_PIN_COUNT_LOW) return " Restam poucas tentativas antes de o token ser bloqueado.";
  return {};
}

std::string refusalReason(unsigned long reason, const std::string& moduleText) {
  std::string r;
  switch (reason) {
    case CKR_PIN_INCORRECT: r = "PIN incorreto"; break;
    case CKR_PIN_INVALID: r = "o PIN tem caracteres que o token não aceita"; break;
    case CKR_PIN_LEN_RANGE: r = "o PIN não tem o tamanho que o token aceita"; break;
    case CKR_PIN_EXPIRED: r = "o PIN expirou e precisa ser trocado na ferramenta do fabricante"; break;
    case CKR_PIN_LOCKED: r = "o token está bloqueado"; break;
    case CKR_TOKEN_NOT_PRESENT:
    case CKR_DEVICE_REMOVED: r = "o token foi retirado"; break;
    default: r = "falha no acesso ao token"; break;
  }
  if (!moduleText.empty()) r += " (" + moduleText + ")";
  return r;
}

// The caption of the box beside the PIN that keeps it in the secret store.
constexpr const char* kKeepPinChoice = "Guardar o PIN neste computador";

bool wrongPin(unsigned long reason) {
  return reason == CKR_PIN_INCORRECT || reason == CKR_PIN_INVALID || reason == CKR_PIN_LEN_RANGE;
}

void cleanse(std::string& s) {
  if (!s.empty()) OPENSSL_cleanse(s.data(), s.size());
  s.clear();
}

// Logs the user in on the token of `slot` unless the token needs no login or this
// program already did.
void logIn(const Module& m, PKCS11_SLOT* slot, const TokenLogin& login, const std::string& holder) {
  PKCS11_TOKEN* token = slot->token;
  const std::string label = trimmed(token->label);
  int loggedIn = 0;
  if (!token->loginRequired || (PKCS11_is_logged_in(slot, 0, &loggedIn) == 0 && loggedIn) || loggedInOn(m, slot))
    return;
  CK_FLAGS flags = tokenFlags(m, slot);
  if (flags & CKF_USER_PIN_LOCKED)
    throw DfeError("O token \"" + label + "\" está bloqueado (PIN bloqueado): desbloqueie-o com o PUK ou com a " +
                   "ferramenta do fabricante. Nada foi assinado.");
  const std::string reference = TokenStore::pinReference(trimmed(token->serialnr).empty() ? label
                                                                                          : trimmed(token->serialnr));
  auto refused = [&](const LastError& e) {
    return DfeError("O token \"" + label + "\" recusou o PIN: " + refusalReason(e.reason, e.text) + "." +
                    triesLeft(tokenFlags(m, slot)) + " Nada foi assinado.");
  };

  // A kept PIN, unless the next wrong one would lock the token.
  if (login.secrets && !(flags & CKF_USER_PIN_FINAL_TRY) && login.secrets->contains(reference)) {
    std::string pin = login.secrets->secret(reference, "o PIN do token");
    ERR_clear_error();
    int rc = PKCS11_login(slot, 0, pin.c_str());
    cleanse(pin);
    if (rc == 0) return;
    LastError e = lastError();
    if (!wrongPin(e.reason)) throw refused(e);
    // The token no longer takes the kept PIN: it is dropped and the person asked.
    login.secrets->remove(reference);
    if (!login.person) throw refused(e);
  }
  if (!login.person)
    throw DfeError("O token \"" + label + "\" pede o PIN, e não há quem o digite. Nada foi assinado.");
  // The person may tick keeping the PIN beside typing it (unticked unless chosen);
  // without a secret store there is nowhere to keep it, and no box is offered.
  const std::string prompt = "Digite o PIN do token \"" + label + "\" para usar o certificado de " + holder + ":";
  std::optional<core::TypedText> typed;
  if (login.secrets)
    typed = core::askTextWithChoice(*login.person, "PIN do token", prompt, true, kKeepPinChoice);
  else if (std::optional<std::string> t = login.person->askText("PIN do token", prompt, true))
    typed = core::TypedText{std::move(*t), false};
  if (!typed) throw DfeError("O PIN do token \"" + label + "\" não foi informado. Nada foi assinado.");
  std::string& pin = typed->text;
  ERR_clear_error();
  int rc = PKCS11_login(slot, 0, pin.c_str());
  if (rc != 0) {
    cleanse(pin);
    throw refused(lastError());
  }
  // Kept only when the person ticked it, and only once the token took it.
  if (login.secrets && typed->ticked) login.secrets->store(reference, pin);
  cleanse(pin);
}

// A certificate good for signing: not a certificate authority's.
bool signingCertificate(X509* x509) { return x509 && X509_check_ca(x509) == 0; }

template <class Visit>
void eachCertificate(Registry& reg, const std::vector<fs::path>& modules, Visit visit) {
  for (const fs::path& path : modules) {
    Module& m = reg.module(path);
    for (unsigned int i = 0; i < m.slotCount; ++i) {
      PKCS11_SLOT* slot = &m.slots[i];
      if (!slot->token || !slot->token->initialized) continue;
      PKCS11_CERT* certs = nullptr;
      unsigned int count = 0;
      ERR_clear_error();
      if (PKCS11_enumerate_certs(slot->token, &certs, &count) != 0) {
        ERR_clear_error();
        continue;
      }
      for (unsigned int c = 0; c < count; ++c)
        if (signingCertificate(certs[c].x509) && visit(m, slot, &certs[c])) return;
    }
  }
}

fs::path sameFile(const fs::path& p) {
  std::error_code ec;
  fs::path c = fs::weakly_canonical(p, ec);
  return ec ? p : c;
}

}  // namespace

TokenStore::TokenStore(Private, std::vector<fs::path> modules) {
  for (fs::path& p : modules) {
    if (p.empty()) continue;
    fs::path c = sameFile(p);
    bool known = false;
    for (const fs::path& k : modules_) known = known || k == c;
    if (!known) modules_.push_back(c);
  }
}

TokenStore::TokenStore(std::vector<fs::path> modules)
    : TokenStore(Private{}, [&] {
        std::vector<fs::path> all = registeredModules();
        all.insert(all.end(), modules.begin(), modules.end());
        return all;
      }()) {}

TokenStore TokenStore::ofModules(std::vector<fs::path> modules) { return TokenStore(Private{}, std::move(modules)); }

std::vector<fs::path> TokenStore::registeredModules() {
  std::vector<fs::path> paths;
  CK_FUNCTION_LIST** list = p11_kit_modules_load(nullptr, 0);
  if (!list) return paths;
  for (CK_FUNCTION_LIST** m = list; *m; ++m) {
    char* trust = p11_kit_config_option(*m, "trust-policy");
    bool trustModule = trust && std::strcmp(trust, "yes") == 0;
    std::free(trust);
    char* file = p11_kit_module_get_filename(*m);
    if (file && !trustModule) paths.emplace_back(file);
    std::free(file);
  }
  p11_kit_modules_release(list);
  return paths;
}

std::string TokenStore::pinReference(std::string_view tokenSerial) {
  std::string r = "token.pin:";
  for (char c : tokenSerial) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
    r += plain ? c : '_';
  }
  return r;
}

std::vector<TokenCertificate> TokenStore::certificates() const {
  initialize();
  Registry& reg = registry();
  std::lock_guard lock(reg.mutex);
  std::vector<TokenCertificate> found;
  eachCertificate(reg, modules_, [&](const Module& m, PKCS11_SLOT* slot, PKCS11_CERT* cert) {
    found.push_back({summarizeCertificate(cert->x509), m.path, trimmed(slot->token->label),
                     trimmed(slot->token->serialnr)});
    return false;
  });
  return found;
}

std::shared_ptr<const Certificate> TokenStore::open(std::string_view serialNumber, const TokenLogin& login) const {
  auto certificate = find(serialNumber, login);
  if (!certificate)
    throw DfeError("Nenhum token conectado tem o certificado de número de série " + std::string(serialNumber) +
                   ": conecte o token e tente de novo.");
  return certificate;
}

std::shared_ptr<const Certificate> TokenStore::find(std::string_view serialNumber, const TokenLogin& login) const {
  initialize();
  const std::string wanted = normalizedSerial(serialNumber);
  if (wanted.empty()) throw DfeError("O número de série do certificado do token não foi informado.");
  Registry& reg = registry();
  std::lock_guard lock(reg.mutex);
  const Module* module = nullptr;
  PKCS11_SLOT* slot = nullptr;
  PKCS11_CERT* cert = nullptr;
  eachCertificate(reg, modules_, [&](const Module& m, PKCS11_SLOT* s, PKCS11_CERT* c) {
    if (normalizedSerial(summarizeCertificate(c->x509).serialNumber) != wanted) return false;
    module = &m;
    slot = s;
    cert = c;
    return true;
  });
  if (!cert) return nullptr;
  const std::string label = trimmed(slot->token->label);
  logIn(*module, slot, login, summarizeCertificate(cert->x509).holderName);
  ERR_clear_error();
  PKCS11_KEY* key = PKCS11_find_key(cert);
  EVP_PKEY* pkey = key ? PKCS11_get_private_key(key) : nullptr;
  if (!pkey) {
    std::string why = lastError().text;
    throw DfeError("O token \"" + label + "\" não tem a chave privada do certificado " + std::string(serialNumber) +
                   (why.empty() ? std::string(".") : " (" + why + ")."));
  }
  X509* copy = X509_dup(cert->x509);
  return std::make_shared<const Certificate>(Certificate::fromTokenKey(pkey, copy, label));
}

}  // namespace orvane::platform::dfe
