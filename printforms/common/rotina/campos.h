#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"
#include "core/value.h"
#include "platform/db/fielddef.h"

namespace orvane::platform::db {
class Dataset;
}

// The field tables of the report datasets: each dataset's contract with its
// templates is declared once as a table of fields, from which its memory table
// is defined; rows are filled by field name with texts cut to the field's size.
namespace orvane::printforms {

enum class TipoCampo {
  Texto,     // string of `tamanho` characters
  Inteiro,   // integer
  DataHora,  // date-time
  Decimal,   // fixed point (BCD) of 18 digits, 4 decimals
  Real,      // floating point
  Memo,      // long text
  Logico,    // Boolean
  Binario,   // bytes (pictures)
};

struct CampoRelatorio {
  const char* nome;
  TipoCampo tipo;
  int tamanho = 0;
};

using TabelaCampos = std::vector<CampoRelatorio>;

// The field definitions of a table, in its order.
std::vector<platform::db::FieldDef> DefinicoesDe(const TabelaCampos& campos);
// Closes the dataset, defines it from the table, opens it empty.
void RecriarTabela(platform::db::Dataset& ds, const TabelaCampos& campos);

// One row being filled: values in field order, texts cut to their field's size;
// a field the dataset does not have is a programming error.
class LinhaRelatorio {
 public:
  explicit LinhaRelatorio(platform::db::Dataset& ds);
  LinhaRelatorio& t(std::string_view campo, std::string_view texto);
  LinhaRelatorio& i(std::string_view campo, long long valor);
  LinhaRelatorio& f(std::string_view campo, double valor);
  LinhaRelatorio& c(std::string_view campo, core::Currency valor);
  LinhaRelatorio& d(std::string_view campo, core::DateTime valor);  // the empty date stays null
  LinhaRelatorio& d(std::string_view campo, core::Date valor);
  LinhaRelatorio& b(std::string_view campo, bool valor);
  LinhaRelatorio& x(std::string_view campo, std::string bytes);
  void post();

 private:
  int indice(std::string_view campo) const;
  platform::db::Dataset& ds_;
  std::vector<core::Value> v_;
};

}  // namespace orvane::printforms
