/*
 * Turns a table of report fields into dataset definitions and fills the dataset's rows by field
 * name. RecriarTabela has to run before a LinhaRelatorio is built, because the row takes its
 * number of slots from the dataset's fields. The setters put values into those slots and return
 * the row for chaining; nothing reaches the dataset until post.
 */
#include "printforms/common/rotina/campos.h"

#include <stdexcept>

#include "platform/db/dataset.h"
#include "printforms/common/rotina/formatos.h"

namespace orvane::printforms {

using platform::db::FieldDef;
using platform::db::FieldType;

std::vector<FieldDef> DefinicoesDe(const TabelaCampos& campos) {
  std::vector<FieldDef> out;
  out.reserve(campos.size());
  for (const CampoRelatorio& c : campos) {
    switch (c.tipo) {
      case TipoCampo::Texto: out.push_back(FieldDef::text(c.nome, c.tamanho)); break;
      case TipoCampo::Inteiro: out.push_back(FieldDef::of(c.nome, FieldType::Integer)); break;
      case TipoCampo::DataHora: out.push_back(FieldDef::of(c.nome, FieldType::Timestamp)); break;
      case TipoCampo::Decimal: {
        FieldDef f = FieldDef::of(c.nome, FieldType::Numeric);
        f.size = 18;
        f.scale = 4;
        out.push_back(f);
        break;
      }
      case TipoCampo::Real: out.push_back(FieldDef::of(c.nome, FieldType::Double)); break;
      // The size goes along so that `t` can cut long texts too; a table entry without one leaves
      // 0, which means no cut.
      case TipoCampo::Memo: {
        FieldDef f = FieldDef::of(c.nome, FieldType::TextBlob);
        f.size = c.tamanho;
        out.push_back(f);
        break;
      }
      case TipoCampo::Logico: out.push_back(FieldDef::of(c.nome, FieldType::Boolean)); break;
      case TipoCampo::Binario: out.push_back(FieldDef::of(c.nome, FieldType::Blob)); break;
    }
  }
  return out;
}

// The dataset is closed first because its fields are redefined, so rows from an earlier run do not
// survive.
void RecriarTabela(platform::db::Dataset& ds, const TabelaCampos& campos) {
  ds.close();
  ds.defineFields(DefinicoesDe(campos));
  ds.open();
}

LinhaRelatorio::LinhaRelatorio(platform::db::Dataset& ds)
    : ds_(ds), v_(static_cast<std::size_t>(ds.fieldCount())) {}

// A misspelt name throws here instead of indexing the row with a negative position.
int LinhaRelatorio::indice(std::string_view campo) const {
  const int i = ds_.fieldIndex(campo);
  if (i < 0) throw std::logic_error("campo sem definição no dataset " + ds_.name + ": " + std::string(campo));
  return i;
}

// The limit counts characters, not bytes; a field of size 0 takes the whole text.
LinhaRelatorio& LinhaRelatorio::t(std::string_view campo, std::string_view texto) {
  const int k = indice(campo);
  const int tamanho = ds_.fieldDef(k).size;
  v_[k] = tamanho > 0 ? CortarTexto(texto, tamanho) : std::string(texto);
  return *this;
}
// The value is stored in 32 bits, so callers must pass one that fits.
LinhaRelatorio& LinhaRelatorio::i(std::string_view campo, long long valor) {
  v_[indice(campo)] = static_cast<std::int32_t>(valor);
  return *this;
}
LinhaRelatorio& LinhaRelatorio::f(std::string_view campo, double valor) {
  v_[indice(campo)] = valor;
  return *this;
}
LinhaRelatorio& LinhaRelatorio::c(std::string_view campo, core::Currency valor) {
  v_[indice(campo)] = valor;
  return *this;
}
LinhaRelatorio& LinhaRelatorio::d(std::string_view campo, core::DateTime valor) {
  // An empty date leaves the slot untouched, so it is null unless an earlier call set it.
  if (!valor.isEmpty()) v_[indice(campo)] = valor;
  return *this;
}
LinhaRelatorio& LinhaRelatorio::d(std::string_view campo, core::Date valor) {
  // Widened to a date-time, since the field tables have no type for a date alone.
  if (!valor.isEmpty()) v_[indice(campo)] = valor.dateTime();
  return *this;
}
LinhaRelatorio& LinhaRelatorio::b(std::string_view campo, bool valor) {
  v_[indice(campo)] = valor;
  return *this;
}
LinhaRelatorio& LinhaRelatorio::x(std::string_view campo, std::string bytes) {
  v_[indice(campo)] = core::Blob{std::move(bytes)};
  return *this;
}
// The slots are not cleared here, so each record needs its own LinhaRelatorio.
void LinhaRelatorio::post() { ds_.appendValues(v_); }

}  // namespace orvane::printforms
