// Validation of codes typed into data-bound fields: the shared steps of the
// parties' codes and the employee code.
#include "ui/record/classe/validar_pessoa.h"

#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/formsurface.h"
#include "ui/record/classe/lista_codigos.h"

namespace orvane::ui {

namespace db = platform::db;

namespace validacao {

std::optional<std::int64_t> codigoDoCampo(db::Field& f) {
  switch (f.type()) {
    case db::FieldType::SmallInt:
    case db::FieldType::Integer:
    case db::FieldType::BigInt:
      return f.asInt64();
    default: {
      const std::string t = core::trimBlanks(f.asString());
      // Eighteen digits stay below the 64-bit limit, so the parse can't overflow. A sign or a
      // decimal point, as in "-5" or "1.5", gives no code.
      if (t.empty() || t.size() > 18 || t.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
      return core::parseInt64(t);
    }
  }
}

void escreverNome(db::Dataset& ds, const std::string& nome, const std::optional<std::string>& valor) {
  if (!ds.hasField(nome)) return;
  // The lock is lifted only for the write and put back on both paths, so a failing write doesn't
  // leave the field open to typing.
  const bool travado = ds.field(nome).def().readOnly;
  if (travado) ds.setReadOnly(nome, false);
  try {
    // No value writes null, not an empty text.
    if (valor) ds.field(nome).setString(*valor);
    else ds.field(nome).setNull();
  } catch (...) {
    if (travado) ds.setReadOnly(nome, true);
    throw;
  }
  if (travado) ds.setReadOnly(nome, true);
}

// Without a form, or when neither control name exists, the focus stays where it is.
void focar(platform::widgets::FormSurface* form, const std::string& campo) {
  if (!form) return;
  if (form->has(campo)) form->setFocus(campo);
  else if (form->has("edt" + campo)) form->setFocus("edt" + campo);
}

std::string campoNome(const std::string& atbluse, const char* padrao) {
  // For example, "Motorista" gives "nmmotorista".
  return atbluse.empty() ? std::string(padrao) : "nm" + core::lowerAscii(atbluse);
}

}  // namespace validacao

using validacao::codigoDoCampo;
using validacao::escreverNome;
using validacao::focar;

// Checks the typed employee code and fills in the name beside it. The name is written only after
// every check has passed, so a refused code leaves the name field as it was.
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
  // The left join keeps an employee who has no status; an inner join would drop the row and report
  // the code as unknown. The company filter makes another company's code unknown too.
  f.setSql(
      "select f.nmfuncionario, s.cdstfuncionario, s.nmstfuncionario, s.bogerarinfo from funcionario f left join stfuncionario s on "
      "s.cdstfuncionario=f.cdstfuncionario where f.cdempresa=:e and f.cdfuncionario=:c");
  f.setParam("e", persistence::session().cdempresa());
  // The -1 only lets the query run when the text is no valid code; the test below refuses that
  // case whatever the query returns.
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
    // Reached when the employee has a status whose bogerarinfo is null or anything but "S".
    focar(form, campo);
    throw core::ValidationError("Funcionário está no status " + f.field("nmstfuncionario").asString() +
                                    "\rque não permite ser inserido no " + fexibe + ".",
                                campo);
  }
  escreverNome(dataset, nmfield, f.field("nmfuncionario").asString());
}

}  // namespace orvane::ui
