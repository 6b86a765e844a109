// Validation of customer and carrier codes typed into data-bound fields: the
// name beside the code, the refusal of unknown codes and of parties whose
// address the documents cannot use, and the hint text of the party.
#include <optional>

#include "core/errors.h"
#include "core/text.h"
#include "masterdata/carriers/orm/transportadora.h"
#include "masterdata/customers/orm/cliente.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/dataset.h"
#include "platform/widgets/formsurface.h"
#include "ui/record/classe/lista_codigos.h"

namespace orvane::ui {

namespace db = platform::db;

namespace {

VerificacaoCliente& verificacaoIndicador() {
  static VerificacaoCliente v;
  return v;
}

// The code a field holds: integer fields as they are, texts only when they are
// a plain decimal number within 64 bits.
std::optional<std::int64_t> codigoDoCampo(db::Field& f) {
  switch (f.type()) {
    case db::FieldType::SmallInt:
    case db::FieldType::Integer:
    case db::FieldType::BigInt:
      return f.asInt64();
    default: {
      const std::string t = core::trimBlanks(f.asString());
      if (t.empty() || t.size() > 18 || t.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
      return core::parseInt64(t);
    }
  }
}

// The name field is written by this handler even where the form made it read-only.
void escreverNome(db::Dataset& ds, const std::string& nome, const std::optional<std::string>& valor) {
  if (!ds.hasField(nome)) return;
  const bool travado = ds.field(nome).def().readOnly;
  if (travado) ds.setReadOnly(nome, false);
  try {
    if (valor) ds.field(nome).setString(*valor);
    else ds.field(nome).setNull();
  } catch (...) {
    if (travado) ds.setReadOnly(nome, true);
    throw;
  }
  if (travado) ds.setReadOnly(nome, true);
}

void focar(platform::widgets::FormSurface* form, const std::string& campo) {
  if (!form) return;
  if (form->has(campo)) form->setFocus(campo);
  else if (form->has("edt" + campo)) form->setFocus("edt" + campo);
}

template <class Pessoa, class Nome, class Extra>
std::string validar(db::Dataset& ds, db::Field& sender, const std::string& campoNome, Pessoa& pessoa,
                    const char* exibe, platform::widgets::FormSurface* form, Nome nomeDe, Extra extra) {
  const std::string texto = sender.isNull() ? std::string() : core::trimBlanks(sender.asString());
  if (texto.empty()) {
    escreverNome(ds, campoNome, std::nullopt);
    return {};
  }
  pessoa = Pessoa();
  const std::optional<std::int64_t> codigo = codigoDoCampo(sender);
  if (!codigo || !pessoa.Select(*codigo)) {
    focar(form, sender.name());
    throw core::ValidationError("Código " + texto + " inexistente na tabela " + exibe, sender.name());
  }
  // Each check tells the person what is missing; the refusal itself is silent.
  if (pessoa.ConsistirMunicipioPais("contratante") || pessoa.ConsistirNumero("contratante")) {
    focar(form, sender.name());
    throw core::Abort();
  }
  try {
    extra(pessoa);
  } catch (...) {
    focar(form, sender.name());
    throw;
  }
  escreverNome(ds, campoNome, nomeDe(pessoa));
  return pessoa.hint_rzsocial();
}

std::string campoNome(const std::string& atbluse, const char* padrao) {
  return atbluse.empty() ? std::string(padrao) : "nm" + core::lowerAscii(atbluse);
}

}  // namespace

void registrarVerificacaoIndicador(VerificacaoCliente verificacao) { verificacaoIndicador() = std::move(verificacao); }

std::string TFrm::CdClienteValidate(db::Dataset& dataset, db::Field& sender, const std::string& atbluse,
                                    masterdata::TCliente& acliente, platform::widgets::FormSurface* form) {
  return validar(
      dataset, sender, campoNome(atbluse, "nmcliente"), acliente, "Cliente", form,
      [](const masterdata::TCliente& c) { return c.nmcliente; },
      [](const masterdata::TCliente& c) {
        if (const VerificacaoCliente& v = verificacaoIndicador()) v(c);
      });
}

std::string TFrm::CdtransportadoraValidate(db::Dataset& dataset, db::Field& sender, const std::string& atbluse,
                                           masterdata::TTransportadora& atransportadora,
                                           platform::widgets::FormSurface* form) {
  return validar(
      dataset, sender, campoNome(atbluse, "nmtransportadora"), atransportadora, "Transportadora", form,
      [](const masterdata::TTransportadora& t) { return t.nmtransportadora; },
      [](const masterdata::TTransportadora&) {});
}

void TFrm::cdfuncionarioonvalidade(db::Dataset& dataset, db::Field& sender, const std::string& fexibe,
                                    const std::string& cdfield, const std::string& nmfield,
                                    platform::widgets::FormSurface* form) {
  const std::string texto = sender.isNull() ? std::string() : core::trimBlanks(sender.asString());
  if (texto.empty()) {
    escreverNome(dataset, nmfield, std::nullopt);
    return;
  }
  const std::optional<std::int64_t> codigo = codigoDoCampo(sender);
  db::Query f(persistence::session().confire());
  f.setSql(
      "select f.nmfuncionario, s.cdstfuncionario, s.nmstfuncionario, s.bogerarinfo from funcionario f left join stfuncionario s on "
      "s.cdstfuncionario=f.cdstfuncionario where f.cdempresa=:e and f.cdfuncionario=:c");
  f.setParam("e", persistence::session().cdempresa());
  f.setParam("c", codigo.value_or(-1));
  f.open();
  const std::string campo = cdfield.empty() ? sender.name() : cdfield;
  if (!codigo || f.isEmpty()) {
    focar(form, campo);
    throw core::ValidationError("Código " + texto + " inexistente na tabela Funcionario", campo);
  }
  // An employee without a status has nothing that refuses him.
  if (!f.field("cdstfuncionario").isNull() &&
      (f.field("bogerarinfo").isNull() || f.field("bogerarinfo").asString() != "S")) {
    focar(form, campo);
    throw core::ValidationError("Funcionário está no status " + f.field("nmstfuncionario").asString() +
                                    "\rque não permite ser inserido no " + fexibe + ".",
                                campo);
  }
  escreverNome(dataset, nmfield, f.field("nmfuncionario").asString());
}

}  // namespace orvane::ui
