#include "sped/efd_contribuicoes/classe/importar_base.h"

#include "core/text.h"

namespace orvane::sped::contribuicoes {

namespace {

bool soDigitos(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

int diasDoMes(int ano, int mes) {
  static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (mes == 2 && ((ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0)) return 29;
  return dias[mes - 1];
}

// A number of the file in one pass: an optional sign, digits and at most one
// decimal comma with digits on both sides (no point, no thousands separator).
// `inteiro` holds the digits as one integer (before and after the comma),
// `decimais` the count after the comma. `Longo`: a number with more digits
// than `inteiro` holds, left to the general conversion, which gives the same
// answer more slowly.
struct NumeroLido {
  bool negativo = false;
  std::int64_t inteiro = 0;
  int digitos = 0;
  int decimais = 0;
};
enum class Forma { Valido, Invalido, Longo };
Forma lerNumeroImportar(std::string_view s, NumeroLido& n) {
  std::size_t i = 0;
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) n.negativo = s[i++] == '-';
  bool virgula = false;
  int antes = 0;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      if (++n.digitos <= 18) n.inteiro = n.inteiro * 10 + (c - '0');
      if (virgula) ++n.decimais;
      else ++antes;
    } else if (c == ',' && !virgula) {
      virgula = true;
    } else {
      return Forma::Invalido;
    }
  }
  if (antes == 0 || (virgula && n.decimais == 0)) return Forma::Invalido;
  return n.digitos <= 18 ? Forma::Valido : Forma::Longo;
}

constexpr std::int64_t kPotencia10Importar[] = {1,           10,           100,           1000,
                                                10000,       100000,       1000000,       10000000,
                                                100000000,   1000000000,   10000000000,   100000000000,
                                                1000000000000, 10000000000000, 100000000000000, 1000000000000000,
                                                10000000000000000, 100000000000000000, 1000000000000000000};

}  // namespace

std::string_view TZAZiSpedPCImportar_Base::proximo() {
  ++Indice;
  const std::size_t i = static_cast<std::size_t>(Indice);
  std::string_view v;
  if (Vistas) {
    if (Indice >= 0 && i < Vistas->size()) v = (*Vistas)[i];
  } else if (Indice >= 0 && i < Delimitador.size()) {
    v = Delimitador[i];
  }
  if (!AntesInserirValor) return v;
  alterado_.assign(v);
  AntesInserirValor(alterado_, Indice);
  return alterado_;
}

std::string TZAZiSpedPCImportar_Base::ProximoCampo() { return std::string(proximo()); }

core::Date TZAZiSpedPCImportar_Base::ProximoCampoData() {
  const std::string_view t = proximo();
  if (t.empty()) return {};
  auto erro = [&t] { return EConversaoErro("'" + core::shownValue(t) + "' não é uma data válida"); };
  if (t.size() != 8 || !soDigitos(t)) throw erro();
  auto num = [&t](std::size_t i, std::size_t n) {
    int v = 0;
    for (std::size_t k = i; k < i + n; ++k) v = v * 10 + (t[k] - '0');
    return v;
  };
  const int dia = num(0, 2), mes = num(2, 2), ano = num(4, 4);
  if (ano < 1 || mes < 1 || mes > 12 || dia < 1 || dia > diasDoMes(ano, mes)) throw erro();
  return core::Date::fromCivil(ano, mes, dia);
}

std::int64_t TZAZiSpedPCImportar_Base::ProximoCampoInteiro() {
  const std::string_view t = proximo();
  if (t.empty()) return 0;
  NumeroLido n;
  const Forma f = lerNumeroImportar(t, n);
  if (f == Forma::Valido && n.decimais == 0) return n.negativo ? -n.inteiro : n.inteiro;
  const std::string_view corpo = (t[0] == '-' || t[0] == '+') ? t.substr(1) : t;
  std::int64_t v = 0;
  if (f == Forma::Invalido || !soDigitos(corpo) || !core::scaleDecimal(t, 0, v))
    throw EConversaoErro("'" + core::shownValue(t) + "' não é um valor inteiro válido");
  return v;
}

std::int32_t TZAZiSpedPCImportar_Base::ProximoCampoInteiro32() {
  const std::int64_t v = ProximoCampoInteiro();
  if (v < INT32_MIN || v > INT32_MAX)
    throw EConversaoErro("'" + std::to_string(v) + "' não é um valor inteiro válido");
  return static_cast<std::int32_t>(v);
}

core::Currency TZAZiSpedPCImportar_Base::ProximoCampoValor() {
  const std::string_view t = proximo();
  if (t.empty()) return {};
  NumeroLido n;
  const Forma f = lerNumeroImportar(t, n);
  if (f == Forma::Invalido) throw EConversaoErro("'" + core::shownValue(t) + "' não é um valor numérico válido");
  // Four decimals, the fifth rounding half away from zero, as scaleDecimal does.
  if (f == Forma::Valido && n.digitos <= 14) {
    std::int64_t raw = n.inteiro;
    if (n.decimais <= 4) {
      raw *= kPotencia10Importar[4 - n.decimais];
    } else {
      const std::int64_t corte = kPotencia10Importar[n.decimais - 4];
      const std::int64_t resto = raw % corte;
      raw = raw / corte + (resto * 2 >= corte ? 1 : 0);
    }
    return core::Currency::fromRaw(n.negativo ? -raw : raw);
  }
  std::int64_t raw = 0;
  if (!core::scaleDecimal(t, 4, raw)) throw EConversaoErro("'" + core::shownValue(t) + "' não é um valor numérico válido");
  return core::Currency::fromRaw(raw);
}

std::optional<double> TZAZiSpedPCImportar_Base::ProximoCampoVariante() {
  const std::string_view t = proximo();
  if (t.empty()) return std::nullopt;
  NumeroLido n;
  const Forma f = lerNumeroImportar(t, n);
  if (f == Forma::Invalido) throw EConversaoErro("'" + core::shownValue(t) + "' não é um valor numérico válido");
  // Up to fifteen digits the integer and the power of ten are exact doubles,
  // so one division is the correctly rounded value the general parse gives.
  if (f == Forma::Valido && n.digitos <= 15) {
    const double v = static_cast<double>(n.inteiro) / static_cast<double>(kPotencia10Importar[n.decimais]);
    return n.negativo ? -v : v;
  }
  // Beyond what a double holds the general parse refuses the number (it would
  // be infinite): a field that does not fit, named as the others are.
  try {
    return core::parseDouble(t);
  } catch (const std::exception&) {
    throw EConversaoErro("'" + core::shownValue(t) + "' não é um valor numérico válido");
  }
}

}  // namespace orvane::sped::contribuicoes
