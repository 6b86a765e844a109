#pragma once
// The line form and value forms of the EFD ICMS/IPI file, the participant code
// COD_PART, the adjustment line of C197/D197, and the row reader the writers'
// selections share.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"
#include "platform/db/connection.h"

namespace orvane::sped {

// "|" + register + "|" + each field + "|"; "|", CR and LF are taken out of every field.
std::string LinhaEfd(std::string_view reg, std::initializer_list<std::string> campos);
std::string LinhaEfd(std::string_view reg, const std::vector<std::string>& campos);
// The text without "|", CR and LF.
std::string TextoCampo(std::string_view s);

// "DDMMYYYY"; empty for the empty date.
std::string DataEfd(core::Date d);
// "MMYYYY".
std::string MesAnoEfd(core::Date d);
// The amount with two decimals (halves away from zero, decimal comma), a final
// "0" decimal dropped, then a remaining ",0": 12,30 gives 12,3 and 12,00 gives
// 12. Zero gives "0", or an empty text when `zero` is "00".
std::string SetZero(core::Currency v, std::string_view zero = {});
// A floating number with at most `digitos` significant digits, no trailing zero
// decimals, decimal comma.
std::string DecimalCurto(double v, int digitos = 15);
// Fixed decimals ("########0.000" for 3), decimal comma, no thousands separator.
std::string DecimalFixo(double v, int decimais);
// Only the characters 0 to 9.
std::string SoDigitos(std::string_view s);
// A CNPJ or CPF as COD_PART compares it: ".", "/", "-" and blanks removed,
// letters upper-cased and kept; an all-zero document gives an empty text.
std::string DocumentoParticipante(std::string_view s);
// The output lines as single-byte ISO-8859-1: a character the code page lacks is "?".
std::string ParaLatin1(std::string_view utf8);

// Reads the columns of a statement's current row by name; a column the
// selection does not carry reads as empty or 0.
class TLinhaSql {
 public:
  explicit TLinhaSql(platform::db::Statement& st) : st_(st) {}
  bool tem(std::string_view n) { return col(n) >= 0; }
  // The column is absent or null.
  bool nulo(std::string_view n);
  std::string s(std::string_view n);
  std::int64_t i(std::string_view n);
  double d(std::string_view n);
  core::Currency c(std::string_view n);
  core::Date dt(std::string_view n);

 private:
  int col(std::string_view n);
  platform::db::Statement& st_;
  std::unordered_map<std::string, int> idx_;
};

// The parameters of `p` that the statement names (a statement takes no other).
platform::db::Params ParametrosDaInstrucao(std::string_view sql, const platform::db::Params& p);
// The first column of the first row, as a whole number or an amount; 0 when none.
std::int64_t ConsultarInteiroEfd(const std::string& sql, const platform::db::Params& params);
core::Currency ConsultarValorEfd(const std::string& sql, const platform::db::Params& params);

// Runs a selection on the company database and calls `f` once per row.
void ConsultarEfd(const std::string& sql, const platform::db::Params& params, const std::function<void(TLinhaSql&)>& f);

// COD_PART of a row: the document's CNPJ when it has one that is not all
// zeros, else its CPF, else the participant's own code prefixed by its kind
// ("C" customer, "F" supplier, "T" carrier, "E" the company) so that a customer
// and a supplier of one code stay two participants. `tabela` names the kind
// ("cliente", "fornecedor", "transportadora", "empresa"); empty: no own code.
// A model "65" row without participant table has none.
std::string CodigoParticipante(TLinhaSql& q, std::string_view tabela, std::string_view sufixo = {});
std::string CodigoParticipante(std::string_view nucnpj, std::string_view nucpf, std::string_view tabela,
                               std::int64_t codigo);

// An ICMS adjustment of a document or of one of its items (C197, D197).
struct TC197 {
  std::string nuspedc197ajuste;
  std::string nmspedc197ajuste;
  std::int32_t cdproduto = 0;
  core::Currency vlbaseicmsajuste;
  double alicmsajuste = 0;
  core::Currency vlicmsajuste;
  std::string GerarTxt(std::string_view registro) const;
};

}  // namespace orvane::sped
