#include "sped/efd_contribuicoes/classe/zazi_txtclass.h"

#include <cmath>
#include <fstream>

#include "session/rotina/numbermask.h"
#include "core/text.h"

namespace orvane::sped::contribuicoes {

std::string FormatarMensagem(std::string_view fmt, std::initializer_list<std::string_view> args) {
  std::string r;
  auto it = args.begin();
  for (std::size_t i = 0; i < fmt.size(); ++i) {
    if (fmt[i] == '%' && i + 1 < fmt.size() && fmt[i + 1] == 's') {
      if (it != args.end()) r += *it++;
      ++i;
    } else {
      r += fmt[i];
    }
  }
  return r;
}

namespace {

bool ascii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

bool aparar(std::string_view s) {
  return !s.empty() && (static_cast<unsigned char>(s.front()) < 33 || static_cast<unsigned char>(s.back()) < 33);
}

}  // namespace

std::string ParaIso88591(std::string_view utf8) {
  if (ascii(utf8)) return std::string(utf8);
  std::string r = core::utf8ToCp1252(utf8);
  // Windows-1252 places its extra signs (the euro, quotes, dashes) at 0x80 to
  // 0x9F, which ISO-8859-1 keeps for control codes.
  for (char& c : r) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x80 && b <= 0x9F) c = '?';
  }
  return r;
}

int TZAZiTXTClass::Add(std::string_view AString, bool AddDelimiter) {
  std::string linha = TrimString && aparar(AString) ? core::trimControl(AString) : std::string(AString);
  if (linha.empty()) return -1;
  if (AddDelimiter) linha += Delimitador;
  Conteudo.push_back(std::move(linha));
  const int idx = static_cast<int>(Conteudo.size()) - 1;
  if (linhasBuffer_ > 0 && static_cast<int>(Conteudo.size()) >= linhasBuffer_) WriteBuffer();
  return idx;
}

void TZAZiTXTClass::WriteBuffer() {
  if (nomeArquivo_.empty()) throw EZAZiTXTClassErro("\"NomeArquivo\" não especificado");
  std::string bytes;
  std::size_t n = 0;
  for (const std::string& l : Conteudo) n += l.size() + 2;
  bytes.reserve(n);
  for (const std::string& l : Conteudo) {
    if (ascii(l)) bytes += l;
    else bytes += ParaIso88591(l);
    bytes += "\r\n";
  }
  std::ofstream out(nomeArquivo_, std::ios::binary | std::ios::app);
  if (!out) throw std::filesystem::filesystem_error("Não foi possível abrir o arquivo", nomeArquivo_,
                                                    std::make_error_code(std::errc::io_error));
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw std::filesystem::filesystem_error("Não foi possível gravar o arquivo", nomeArquivo_,
                                                    std::make_error_code(std::errc::io_error));
  if (linhasBuffer_ > 0) Conteudo.clear();
}

void TZAZiTXTClass::LoadFromFile() {
  if (nomeArquivo_.empty()) throw EZAZiTXTClassErro("\"Nome do Arquivo\" não especificado");
  std::ifstream in(nomeArquivo_, std::ios::binary);
  if (!in) throw std::filesystem::filesystem_error("Não foi possível abrir o arquivo", nomeArquivo_,
                                                   std::make_error_code(std::errc::no_such_file_or_directory));
  Conteudo.clear();
  std::string l;
  while (std::getline(in, l)) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    Conteudo.push_back(core::decodeLegacyText(l));
  }
}

void TZAZiTXTClass::Reset() {
  Conteudo.clear();
  if (!nomeArquivo_.empty()) {
    std::error_code ec;
    std::filesystem::remove(nomeArquivo_, ec);
  }
}

void TZAZiTXTClass::Check(bool Condicao, std::string_view Msg) const {
  if (!Condicao && OnError) OnError(std::string(Msg));
}

void TZAZiTXTClass::Check(bool Condicao, std::string_view Msg, std::initializer_list<std::string_view> Fmt) const {
  const std::string m = FormatarMensagem(Msg, Fmt);
  Check(Condicao, m);
}

std::string TZAZiTXTClass::LFill(std::string_view Value, int Size, bool Nulo, char Caracter) const {
  if (Nulo && Value.empty()) return Delimitador;
  std::string s(Value);
  if (ReplaceDelimitador && !Delimitador.empty()) s = core::replaceAll(std::move(s), Delimitador, "");
  // The file is one register a line: a line break inside a text (an address or a
  // description typed on several lines) would end the line there; it becomes a blank.
  // So does any other control character (a tab pasted into a description): the file
  // holds printable text only.
  s = core::replaceAll(std::move(s), "\r\n", " ");
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  if (TrimString && aparar(s)) s = core::trimControl(s);
  // Widths count characters, not bytes.
  const auto len = static_cast<int>(core::utf8Length(s));
  // A field of fixed width holds a number, a code or an identification (a
  // CNPJ, a postal code, a municipality): cut to its width it would be another
  // one in the file the authority reads, so a longer value is refused.
  if (Size >= 1 && len > Size)
    throw EZAZiTXTClassErro("\"" + s + "\" não cabe nos " + std::to_string(Size) + " caracteres do campo");
  if (Size > len) s.insert(0, static_cast<std::size_t>(Size - len), Caracter);
  return Delimitador + s;
}

namespace {

std::string mascaraDecimais(int decimais) {
  if (decimais < 1) return "0";
  return "0." + std::string(static_cast<std::size_t>(decimais), '0');
}

// The decimals of a plain fixed mask ("0.00", "#0.0000", "0"), -1 for any other.
int decimaisDaMascara(std::string_view m) {
  if (!m.empty() && m[0] == '#') m.remove_prefix(1);
  if (m.empty() || m[0] != '0') return -1;
  if (m.size() == 1) return 0;
  if (m[1] != '.' || m.size() < 3) return -1;
  for (char c : m.substr(2))
    if (c != '0') return -1;
  return static_cast<int>(m.size()) - 2;
}

// The value with `decimais` decimals, rounded half away from zero on its
// decimal expansion of 15 significant digits, decimal comma, no grouping. The
// file's amounts take the short road: below a million, nine decimals hold all
// fifteen digits in a whole number.
std::string fixo(double v, int decimais, std::string_view mascara) {
  if (decimais >= 0 && decimais <= 4 && std::fabs(v) < 1e6) {
    static const std::int64_t potencias[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000,
                                             1000000000};
    const std::int64_t n9 = std::llround(std::fabs(v) * 1e9);
    const std::int64_t q = potencias[9 - decimais];
    const std::int64_t k = (n9 + q / 2) / q;
    const std::int64_t escala = potencias[decimais];
    char buf[40];
    char* p = buf + sizeof buf;
    std::int64_t frac = k % escala, inteiro = k / escala;
    for (int i = 0; i < decimais; ++i) {
      *--p = static_cast<char>('0' + frac % 10);
      frac /= 10;
    }
    if (decimais > 0) *--p = app::kDecimalSeparator;
    do {
      *--p = static_cast<char>('0' + inteiro % 10);
      inteiro /= 10;
    } while (inteiro > 0);
    if (v < 0 && k != 0) *--p = '-';
    return std::string(p, static_cast<std::size_t>(buf + sizeof buf - p));
  }
  return app::formatNumber(mascara.empty() ? std::string_view(mascaraDecimais(decimais)) : mascara, v);
}

std::string formatar(std::string_view mascara, double v) {
  const int d = decimaisDaMascara(mascara);
  if (d >= 0) return fixo(v, d, mascara);
  return app::formatNumber(mascara, v);
}

}  // namespace

std::string TZAZiTXTClass::LFill(double Value, int Size, int Decimal, bool Nulo, char Caracter,
                                 std::string_view Mascara) const {
  const std::string_view mascara = Mascara.empty() ? std::string_view(CurMascara) : Mascara;
  if (Nulo && Value == 0) return Delimitador;
  if (!mascara.empty() && mascara != "#") {
    const double v = std::nearbyint(Value * 10000.0) / 10000.0;
    return Delimitador + formatar(mascara, v);
  }
  std::string digitos = fixo(Value, Decimal < 1 ? 0 : Decimal, {});
  if (Decimal > 0) digitos = core::removeAll(digitos, app::kDecimalSeparator);
  if (Nulo) {
    std::int64_t n = 0;
    core::scaleDecimal(digitos, 0, n);
    return LFill(n, Size, true, Caracter);
  }
  return LFill(std::string_view(digitos), Size, false, Caracter);
}

std::string TZAZiTXTClass::LFill(std::int64_t Value, int Size, bool Nulo, char Caracter) const {
  if (Nulo && Value == 0) return Delimitador;
  return LFill(std::string_view(core::formatInt(Value)), Size, false, Caracter);
}

std::string TZAZiTXTClass::LFill(core::Date Value, std::string_view Mask, bool Nulo) const {
  if (Nulo && Value.isEmpty()) return Delimitador;
  // No date, written anyway, is the day the date count starts from.
  if (Value.isEmpty()) return Delimitador + (Mask == "mmyyyy" ? "121899" : "30121899");
  const core::CivilDateTime c = Value.civil();
  auto dois = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  std::string ano = std::to_string(c.year);
  if (ano.size() < 4) ano.insert(0, 4 - ano.size(), '0');
  if (Mask == "mmyyyy") return Delimitador + dois(c.month) + ano;
  return Delimitador + dois(c.day) + dois(c.month) + ano;
}

std::string TZAZiTXTClass::RFill(std::string_view Value, int Size, char Caracter) const {
  std::string s(Value);
  if (TrimString) s = core::trimControl(s);
  const auto len = static_cast<int>(core::utf8Length(s));
  if (Size >= 1 && len > Size) {
    std::size_t i = 0;
    for (int n = 0; n < Size && i < s.size(); ++n) {
      ++i;
      while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    s.resize(i);
  } else if (Size > len) {
    s.append(static_cast<std::size_t>(Size - len), Caracter);
  }
  if (Caracter == '?') {
    for (char& c : s)
      if (c == ' ') c = '?';
  }
  return Delimitador + s;
}

std::string TZAZiTXTClass::DFill(double Value, int Decimal, bool Nulo) const {
  if (Nulo && Value == 0) return Delimitador;
  return Delimitador + fixo(Value, Decimal < 1 ? 0 : Decimal, {});
}

std::string TZAZiTXTClass::VDFill(std::optional<double> Value, int Decimal) const {
  if (!Value) return Delimitador;
  return DFill(*Value, Decimal, false);
}

std::string TZAZiTXTClass::VLFill(std::optional<double> Value, int Size, int Decimal, char Caracter,
                                  std::string_view Mascara) const {
  if (!Value) return Delimitador;
  return LFill(*Value, Size, Decimal, false, Caracter, Mascara);
}

}  // namespace orvane::sped::contribuicoes
