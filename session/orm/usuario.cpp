/*
 * Connects the user and rights records to their tables and answers lookups on rows already loaded.
 * The column descriptions come first, and registerOrmRecords hands them to the persistence layer
 * together with those of the registries. The list methods scan their items from the front, so the
 * first match wins. A TUsuario also carries session state: five parallel rights lists read by one
 * shared helper, and an employee filled in through a loader installed from elsewhere. That loader
 * must be installed before carregarFuncionarioDoUsuario is called, or the user is left without an
 * employee.
 */
#include "session/orm/usuario.h"

#include <algorithm>

#include "session/classe/senha.h"
#include "session/orm/registros.h"
#include "session/orm/usuarioaction.h"
#include "core/errors.h"
#include "core/text.h"
#include "platform/os/secret.h"

namespace orvane::app {

using namespace persistence;

// Defines Class::Meta() with a function-local static, so the description is built on the first
// call and the same object is returned from then on. The column statements arrive through
// __VA_ARGS__ because they contain commas, and they must push into the vector named `c` that the
// macro declares. The last lambda lets the persistence layer create an empty record of the class.
#define ORVANE_META(Class, table, ...)                                                            \
  const RecordMeta& Class::Meta() {                                                               \
    static const RecordMeta meta = [] {                                                           \
      std::vector<std::unique_ptr<Column>> c;                                                     \
      __VA_ARGS__                                                                                 \
      return RecordMeta(table, std::move(c), &TPersistentObject::Meta(),                          \
                        [] { return std::make_unique<Class>(); });                                \
    }();                                                                                          \
    return meta;                                                                                  \
  }

// The text given to col is the column name in the table, so renaming a member is harmless but
// changing the text is not. Where two columns carry Pk, as in grpusu or comatrib, the pair
// together forms the key.
ORVANE_META(TGrupos, "grupos",
            c.push_back(col(&TGrupos::cdgrupos, "cdgrupos", Pk));
            c.push_back(col(&TGrupos::nmgrupos, "nmgrupos"));)

ORVANE_META(TGrpusu, "grpusu",
            c.push_back(col(&TGrpusu::cdusuario, "cdusuario", Pk));
            c.push_back(col(&TGrpusu::cdgrupos, "cdgrupos", Pk));)

ORVANE_META(TUsuarioEmpresa, "usuarioempresa",
            c.push_back(col(&TUsuarioEmpresa::cdusuario, "cdusuario", Pk));
            c.push_back(col(&TUsuarioEmpresa::cdempresa, "cdempresa", Pk));
            c.push_back(col(&TUsuarioEmpresa::dsskin, "dsskin", AObrigatorio));)

ORVANE_META(TUsuarioVersao, "usuarioversao",
            c.push_back(col(&TUsuarioVersao::cdusuario, "cdusuario", Pk));
            c.push_back(col(&TUsuarioVersao::cdversao, "cdversao", Pk));)

ORVANE_META(THUsuarioSenha, "husuariosenha",
            c.push_back(col(&THUsuarioSenha::cdhusuariosenha, "cdhusuariosenha", Pk));
            c.push_back(col(&THUsuarioSenha::cdusuario, "cdusuario", AObrigatorio));
            c.push_back(col(&THUsuarioSenha::cdcomputador, "cdcomputador", AObrigatorio));
            c.push_back(col(&THUsuarioSenha::ususenha, "ususenha", AObrigatorio));
            c.push_back(col(&THUsuarioSenha::tsinclusao, "tsinclusao", AObrigatorio));)

ORVANE_META(TComputador, "computador",
            c.push_back(col(&TComputador::cdcomputador, "cdcomputador", Pk));
            c.push_back(col(&TComputador::cdusuario, "cdusuario", FK));
            c.push_back(col(&TComputador::nmcomputador, "nmcomputador", AObrigatorio));
            c.push_back(col(&TComputador::nmporta, "nmporta"));)

ORVANE_META(TComreg, "comreg",
            c.push_back(col(&TComreg::comcod, "comcod", Pk));
            c.push_back(col(&TComreg::cdaplicacao, "cdaplicacao", FK));
            c.push_back(col(&TComreg::comform, "comform"));
            c.push_back(col(&TComreg::comnome, "comnome"));
            c.push_back(col(&TComreg::comdesc, "comdesc"));)

ORVANE_META(TComAtrib, "comatrib",
            c.push_back(col(&TComAtrib::comcod, "comcod", Pk));
            c.push_back(col(&TComAtrib::cdpapel, "cdpapel", Pk));
            c.push_back(col(&TComAtrib::comenabled, "comenabled"));
            c.push_back(col(&TComAtrib::comvisible, "comvisible"));
            c.push_back(col(&TComAtrib::comexceto, "comexceto"));
            c.push_back(col(&TComAtrib::comatributo, "comatributo"));
            c.push_back(col(&TComAtrib::comopt, "comopt"));)

ORVANE_META(TUsuario, "usuario",
            c.push_back(col(&TUsuario::cdusuario, "cdusuario", Pk));
            c.push_back(col(&TUsuario::cdempresaconta, "cdempresaconta", FK));
            c.push_back(col(&TUsuario::cdconta, "cdconta", FK));
            c.push_back(col(&TUsuario::cdempresa, "cdempresa"));
            c.push_back(col(&TUsuario::usulogin, "usulogin"));
            c.push_back(col(&TUsuario::ususenha, "ususenha"));
            c.push_back(col(&TUsuario::usustatus, "usustatus"));
            c.push_back(col(&TUsuario::nmusuario, "nmusuario"));
            c.push_back(col(&TUsuario::tppermissao, "tppermissao"));
            c.push_back(col(&TUsuario::bocancelamento, "bocancelamento"));
            c.push_back(col(&TUsuario::email, "email"));
            c.push_back(col(&TUsuario::emailsenha, "emailsenha"));
            c.push_back(col(&TUsuario::emailpadraotarefa, "emailpadraotarefa"));
            c.push_back(col(&TUsuario::dtsenha, "dtsenha"));
            c.push_back(col(&TUsuario::qtsenhaerrada, "qtsenhaerrada", AObrigatorio));)

#undef ORVANE_META

void registerOrmRecords() {
  // Calling Meta() here also builds the descriptions; being statics, they outlive the
  // registration. A record class added to this group has to be put in this list as well.
  for (const RecordMeta* m : {&TGrupos::Meta(), &TGrpusu::Meta(), &TUsuarioEmpresa::Meta(), &TUsuarioVersao::Meta(),
                              &THUsuarioSenha::Meta(), &TComputador::Meta(), &TComreg::Meta(), &TComAtrib::Meta(),
                              &TUsuario::Meta(), &TUsuarioAction::Meta()})
    registerRecord(*m);
  // The registries have their own registration function, and chaining it here means that start-up
  // needs one call for both groups.
  registerRegistryRecords();
}

// An empty result means either that the company has no row or that its row holds no skin;
// RegistroEmpresa tells the two apart.
std::string TusuarioempresaList::dsskin(std::int64_t acdempresa) const {
  for (const auto& r : items)
    if (r->cdempresa == acdempresa) return r->dsskin;
  return {};
}

// The list keeps ownership of the row returned, so the pointer must not be deleted or used after
// the row leaves the list. Null means that the company has no row yet.
TUsuarioEmpresa* TusuarioempresaList::RegistroEmpresa(std::int64_t acdempresa) {
  for (auto& r : items)
    if (r->cdempresa == acdempresa) return r.get();
  return nullptr;
}

// Each stored value goes through ConferirSenha instead of a text comparison. Only Confere counts
// as a repeat: a row in a form that cannot be checked (FormaAntiga) is passed over like one that
// differs.
bool THUsuarioSenhaList::SenhaRepetida(const std::string& aususenha) const {
  for (const auto& r : items)
    if (TModelUsuario::ConferirSenha(aususenha, r->ususenha) == ConferenciaSenha::Confere) return true;
  return false;
}

namespace {
// Looks up one right; `flags` is either Ativar or visivel and must be as long as Formulario and
// Componente, since index i links them. The first entry for the form and component decides, and
// only "S" grants. A pair without an entry is allowed, so the lists restrict only what they name.
bool permission(const TUsuario& u, const std::vector<std::string>& flags, const std::string& form,
                const std::string& component) {
  // Only the arguments are put in upper case and only the stored names are trimmed, so the lists
  // must already hold upper-case names and callers must pass names without padding.
  std::string f = core::upperLatin(form), c = core::upperLatin(component);
  for (std::size_t i = 0; i < u.Formulario.size(); ++i)
    if (core::trimBlanks(u.Formulario[i]) == f && core::trimBlanks(u.Componente[i]) == c) return flags[i] == "S";
  return true;
}
}  // namespace

bool TUsuario::TemPermissaoEnabled(const std::string& f, const std::string& c) const {
  return permission(*this, Ativar, f, c);
}
bool TUsuario::TemPermissaoVisible(const std::string& f, const std::string& c) const {
  return permission(*this, visivel, f, c);
}

std::string TUsuario::SenhaEmail() const { return platform::os::unprotectInstallationSecret(emailsenha); }

void TUsuario::setSenhaEmail(const std::string& senha) {
  // An empty password is kept as an empty string and not as protected text, so a row without a
  // mail password stays recognisable.
  emailsenha = senha.empty() ? std::string() : platform::os::protectInstallationSecret(senha);
}

namespace {
// One loader serves the whole process; installing another replaces it, and null means none is
// installed.
CarregarFuncionarioUsuario carregadorFuncionario = nullptr;
}  // namespace

void instalarCarregadorFuncionario(CarregarFuncionarioUsuario carregador) { carregadorFuncionario = carregador; }

void carregarFuncionarioDoUsuario(std::int32_t cdusuario, TFuncionarioUsuario& funcionario) {
  // The reset comes first so that the employee of a previous user cannot remain when the code is
  // 0, no loader is installed or the loader finds nothing.
  funcionario = TFuncionarioUsuario{};
  if (carregadorFuncionario && cdusuario != 0) carregadorFuncionario(cdusuario, funcionario);
}

// Resets only the members named here; others, such as cdempresa, email and the group list, keep
// their values.
void TUsuario::ZerarVariaveisConexao() {
  usulogin.clear();
  ususenha.clear();
  nmusuario.clear();
  cdusuario = 0;
  funcionario = TFuncionarioUsuario{};
  email_ = TEmail_{};
  // The five rights lists are emptied together because they share one index; clearing only some
  // would leave entries pointing past the end of the others.
  Formulario.clear();
  Componente.clear();
  comdesc.clear();
  Ativar.clear();
  visivel.clear();
}

// Relies on the employee having been loaded into `funcionario` beforehand, since it looks only at
// the code in memory and does not query the database.
void TUsuario::VerificarSeTemFuncionarioAssociadoParaAprovacao() const {
  if (funcionario.cdfuncionario == 0)
    throw core::ValidationError("Usuario " + core::trimBlanks(usulogin) + " não tem um funcionário " +
                                "associado para aprovação.");
}

// The name must match exactly, including case and blanks. With duplicate names the first in list
// order gives the code.
std::int32_t TUsuarioList::codigodoNome(const std::string& anome) const {
  for (const auto& u : items)
    if (u->nmusuario == anome) return u->cdusuario;
  return -1;
}

// Empty both for an unknown code and for a user without an address.
std::string TUsuarioList::email(std::int32_t acdusuario) const {
  for (const auto& u : items)
    if (u->cdusuario == acdusuario) return u->email;
  return {};
}

std::string TUsuarioList::listaPeloNome() const {
  std::vector<std::string> nomes;
  nomes.reserve(items.size());
  for (const auto& u : items) nomes.push_back(u->nmusuario);
  // Sorts a copy of the names, so the order of the items and the positions given by indice stay as
  // they were. The comparison is by byte: "Ana", "bruno", "Carlos" come out as Ana, Carlos, bruno.
  std::sort(nomes.begin(), nomes.end());
  std::string out;
  for (const std::string& n : nomes) out += n + "\r\n";
  return out;
}

// The position holds only until the list is changed or reordered; -1 must be tested before it is
// used as an index.
int TUsuarioList::indice(std::int32_t acdusuario) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdusuario == acdusuario) return static_cast<int>(i);
  return -1;
}

}  // namespace orvane::app
