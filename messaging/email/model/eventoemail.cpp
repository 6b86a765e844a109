#include "messaging/email/model/eventoemail.h"

#include "app/rotina/strings.h"
#include "core/text.h"
#include "platform/db/dataset.h"

namespace orvane::messaging {

namespace db = platform::db;

namespace {

std::string doisDigitos(int v) { return (v < 10 ? "0" : "") + core::formatInt(v); }

// The long month names of the Brazilian locale.
const char* const kMeses[12] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};

// Replaces each occurrence of `forma` (found in the upper-cased text, one at a
// time from the first) by `valor`; a value is never searched again.
void trocar(std::string& texto, const std::string& forma, const std::string& valor) {
  for (std::size_t desde = 0;;) {
    const std::size_t p = core::upperAscii(texto).find(forma, desde);
    if (p == std::string::npos) return;
    texto.replace(p, forma.size(), valor);
    desde = p + valor.size();
  }
}

std::string tratar(std::string texto, const db::Dataset& cds) {
  if (!cds.active()) return texto;
  for (int i = 0; i < cds.fieldCount(); ++i) {
    const db::FieldDef& d = cds.fieldDef(i);
    const std::string nome = "<" + core::upperAscii(d.name) + ">";
    if (core::upperAscii(texto).find(nome) == std::string::npos) continue;
    const db::Field& f = cds.field(d.name);
    if (d.type == db::FieldType::Numeric) {
      trocar(texto, nome, f.isNull() ? std::string() : app::TXStr::getmoeda(f.asCurrency()));
      continue;
    }
    if (d.type == db::FieldType::Date || d.type == db::FieldType::Timestamp) {
      std::string valor;
      if (!f.isNull()) {
        const auto c = f.asDate().civil();
        trocar(texto, nome + ".MM_YYYY", doisDigitos(c.month) + "/" + core::formatInt(c.year));
        trocar(texto, nome + ".MMMM", kMeses[(c.month + 11) % 12]);
        trocar(texto, nome + ".MM", doisDigitos(c.month));
        valor = d.type == db::FieldType::Date ? core::displayDate(f.asDate()) : core::displayDateTime(f.asDateTime());
      }
      trocar(texto, nome, valor);
      continue;
    }
    trocar(texto, nome, f.isNull() ? std::string() : f.asString());
  }
  return texto;
}

}  // namespace

std::string TModelEventoEmail::TratarTitulo(const std::string& dstitulo, const db::Dataset& cds) {
  return tratar(dstitulo, cds);
}

std::string TModelEventoEmail::TratarAssunto(const std::string& dsassunto, const db::Dataset& cds) {
  return tratar(dsassunto, cds);
}

}  // namespace orvane::messaging
