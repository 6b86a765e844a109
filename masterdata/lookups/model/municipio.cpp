/*
 * Resolves municipality codes and checks that an address's municipality belongs to its state. Two
 * lookups in TModelMunicipio query the database through firstCode, while the ones starting from a
 * state abbreviation go through referencias(), turning the abbreviation into a state code before
 * searching the name. The check raises instead of returning a result.
 */
#include "masterdata/lookups/model/municipio.h"

#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/text.h"
#include "masterdata/customers/orm/pessoa.h"
#include "persistence/sessioncontext.h"

namespace orvane::masterdata {

namespace db = platform::db;
using persistence::session;

namespace {
// Accepts the scalar as a 32-bit or 64-bit integer; a null or a value of another type gives 0,
// which callers read as not found.
std::int32_t firstCode(const std::string& sql, const db::Params& p) {
  core::Value v = session().confire().scalar(sql, p);
  if (auto* x = std::get_if<std::int32_t>(&v)) return *x;
  if (auto* x = std::get_if<std::int64_t>(&v)) return static_cast<std::int32_t>(*x);
  return 0;
}
}  // namespace

void TEnderecoX::check_municipio_uf(db::Dataset& ds, const std::string& sufixo) {
  if (!ds.editing()) return;
  std::string cm = "cdmunicipio" + sufixo;
  if (ds.field(cm).isNull()) return;
  // A null state is compared as empty text, so a municipality whose stored state is non-empty is
  // refused when the state was left blank.
  std::string uf = ds.field("cduf" + sufixo).isNull() ? std::string() : ds.field("cduf" + sufixo).asString();
  std::string daTabela = nomeDoCodigo("municipio", ds.field(cm).asInt64(), "cduf");
  if (uf != daTabela)
    throw core::ValidationError(
        "O município não pertence a Unidade Federativa informada.\rSelecione um município de acordo com a unidade "
        "federativa.",
        cm);
}

std::int32_t TEnderecoX::get_cdmunicipio(const std::string& sguf, const std::string& nmcidade) {
  ReferenceLookup& ref = referencias();
  return ref.cdmunicipio(ref.cduf(sguf), nmcidade);
}

std::int32_t TModelMunicipio::NameToCode(std::int32_t cduf, const std::string& nome) {
  // The query compares for equality, so the name is brought to one form first: "São Paulo" is
  // searched as "SAO PAULO".
  std::string n = core::upperLatin(app::TXStr::RetiraAcentos(nome, false));
  return firstCode("select first 1 cdmunicipio from municipio where cduf=:cduf and nmmunicipio=:nome",
                   {{"cduf", cduf}, {"nome", n}});
}

std::int32_t TModelMunicipio::CDUFMunicipioParaCodigo(std::int32_t cduf, const std::string& nome) {
  if (cduf == 0 || nome.empty()) return 0;
  return firstCode("select first 1 cdmunicipio from municipio where cduf=:cduf and nmmunicipio=:nome",
                   {{"cduf", cduf}, {"nome", nome}});
}

std::int32_t TModelMunicipio::SiglaMunicipioParaCodigo(const std::string& sguf, const std::string& nome) {
  if (sguf.empty() || nome.empty()) return 0;
  ReferenceLookup& ref = referencias();
  std::int32_t cduf = ref.cduf(sguf);
  // Both 0 and -1 count as no state, and the name search is then skipped.
  if (cduf == 0 || cduf == -1) return 0;
  return ref.cdmunicipio(cduf, nome);
}

}  // namespace orvane::masterdata
