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

// An optional sign, digits and at most one decimal comma with digits around it.
bool numeroComVirgula(std::string_view s) {
  std::size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
  const std::string_view corpo = s.substr(i);
  const std::size_t v = corpo.find(',');
  if (v == std::string_view::npos) return soDigitos(corpo);
  return soDigitos(corpo.substr(0, v)) && soDigitos(corpo.substr(v + 1));
}

int diasDoMes(int ano, int mes) {
  static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (mes == 2 && ((ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0)) return 29;
  return dias[mes - 1];
}

}  // namespace

std::string_view TZAZiSpedPCImportar_Base::proximo() {
  ++Indice;
  const bool existe = Indice >= 0 && static_cast<std::size_t>(Indice) < Delimitador.size();
  if (!AntesInserirValor) return existe ? std::string_view(Delimitador[static_cast<std::size_t>(Indice)]) : std::string_view();
  alterado_ = existe ? Delimitador[static_cast<std::size_t>(Indice)] : std::string();
  AntesInserirValor(alterado_, Indice);
  return alterado_;
}

std::string TZAZiSpedPCImportar_Base::ProximoCampo() { return std::string(proximo()); }

core::Date TZAZiSpedPCImportar_Base::ProximoCampoData() {
  const std::string t(proximo());
  if (t.empty()) return {};
  const std::string erro = "'" + t + "' não é uma data válida";
  if (t.size() != 8 || !soDigitos(t)) throw EConversaoErro(erro);
  const int dia = std::stoi(t.substr(0, 2)), mes = std::stoi(t.substr(2, 2)), ano = std::stoi(t.substr(4, 4));
  if (ano < 1 || mes < 1 || mes > 12 || dia < 1 || dia > diasDoMes(ano, mes)) throw EConversaoErro(erro);
  return core::Date::fromCivil(ano, mes, dia);
}

std::int64_t TZAZiSpedPCImportar_Base::ProximoCampoInteiro() {
  const std::string_view t = proximo();
  if (t.empty()) return 0;
  const std::string_view corpo = (t[0] == '-' || t[0] == '+') ? t.substr(1) : t;
  std::int64_t n = 0;
  if (!soDigitos(corpo) || !core::scaleDecimal(t, 0, n))
    throw EConversaoErro("'" + std::string(t) + "' não é um valor inteiro válido");
  return n;
}

core::Currency TZAZiSpedPCImportar_Base::ProximoCampoValor() {
  const std::string_view t = proximo();
  if (t.empty()) return {};
  std::int64_t raw = 0;
  if (!numeroComVirgula(t) || !core::scaleDecimal(t, 4, raw))
    throw EConversaoErro("'" + std::string(t) + "' não é um valor numérico válido");
  return core::Currency::fromRaw(raw);
}

std::optional<double> TZAZiSpedPCImportar_Base::ProximoCampoVariante() {
  const std::string_view t = proximo();
  if (t.empty()) return std::nullopt;
  if (!numeroComVirgula(t)) throw EConversaoErro("'" + std::string(t) + "' não é um valor numérico válido");
  return core::parseDouble(t);
}

}  // namespace orvane::sped::contribuicoes
