/*
 * Provides calendar tests, month boundaries, differences, ages, durations, Portuguese date texts
 * and the checking of typed dates. The functions split a DateTime into civil fields or work on its
 * milliseconds, and makeDate turns civil fields back into a DateTime. Decisions about weekdays go
 * through sundayBased, which numbers Sunday 1 to Saturday 7. The reference date is an argument in
 * the month and age functions; the one-argument AdicionaHora reads the local clock and passes it
 * to the other overload.
 */
#include "session/rotina/datahora.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <cstdlib>

#include "session/rotina/detail.h"
#include "session/rotina/strings.h"
#include "core/text.h"

namespace orvane::app {
namespace {

using core::DateTime;

// Days from 1/1/1970 to 30/12/1899, the day the serial count starts from.
constexpr std::int64_t kSerialOffset = 25569;

// Also the spellings CodigoMes compares with, so a change here changes the input it accepts.
constexpr const char* kMonthNames[12] = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                                         "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
constexpr const char* kMonthNamesText[12] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                             "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
// Sunday comes first: the index is sundayBased minus 1.
constexpr const char* kWeekdayNames[7] = {"Domingo",     "Segunda-feira", "Terçafeira",  "Quarta-feira",
                                          "Quinta-feira", "Sexta-feira",   "Sábado"};

std::int64_t floorMod(std::int64_t a, std::int64_t b) {
  // % keeps the sign of the dividend, so -1 % 7 is -1; the correction makes it 6. Days before the
  // start of the serial count need this.
  std::int64_t r = a % b;
  return r < 0 ? r + b : r;
}

bool isLeap(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// `m` must be 1 to 12, since it indexes the table unchecked.
int daysInMonth(int y, int m) {
  static const int len[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && isLeap(y) ? 29 : len[m - 1];
}

// The date y/m/d with the given time of day; any year the representation holds.
DateTime makeDate(int y, int m, int d, std::int64_t msOfDay = 0) {
  std::int64_t serial = core::daysFromCivil(y, m, d) + kSerialOffset;
  return DateTime::fromMs(serial * DateTime::kMsPerDay + msOfDay);
}

void stepMonth(int& y, int& m, int delta) {
  // Counts months on one line so that a step can cross a year. January 2024 with -1 is 2024 * 12 +
  // 0 - 1 = 24287, which splits into year 2023 and month 12. The negative branch rounds down,
  // because integer division rounds towards zero.
  int idx = y * 12 + (m - 1) + delta;
  y = static_cast<int>(idx >= 0 ? idx / 12 : (idx - 11) / 12);
  m = idx - y * 12 + 1;
}

// Day 0, 30/12/1899, was a Saturday: (0 + 6) mod 7 + 1 = 7. Day 1 gives 1, Sunday.
int sundayBased(DateTime d) { return static_cast<int>(floorMod(d.dayNumber() + 6, 7)) + 1; }

// Two digits (a value below 10 gets a leading zero).
std::string two(int v) {
  std::string s = core::formatInt(v);
  return s.size() < 2 ? "0" + s : s;
}

bool allDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

int toInt(std::string_view s) {
  int v = 0;
  // When nothing can be parsed, from_chars leaves `v` as it was, so the result is 0.
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}

}  // namespace

// ---- Month comparisons ----------------------------------------------------------

bool TXDataHora::MesAtual(DateTime data, DateTime referencia) {
  // Day and time of day are ignored, but the year counts: March 2023 and March 2024 differ.
  auto a = data.civil(), b = referencia.civil();
  return a.year == b.year && a.month == b.month;
}

bool TXDataHora::MenorMesAtual(DateTime data, DateTime referencia) {
  auto a = data.civil(), b = referencia.civil();
  return a.year < b.year || (a.year == b.year && a.month < b.month);
}

// ---- Weekends and due dates ---------------------------------------------------

bool TXDataHora::vencimentosabadodomingopagamentosegunda(DateTime dtprorrogacao, DateTime dtbaixa) {
  int due = sundayBased(dtprorrogacao);
  return (due == 7 || due == 1) && sundayBased(dtbaixa) == 2;
}

DateTime TXDataHora::CalcularDtPrevista(DateTime adtprventrega) {
  // A weekend date moves back to the Friday before it, keeping its time of day; PrimeiroDiaUtil
  // moves forward instead.
  switch (sundayBased(adtprventrega)) {
    case 7: return adtprventrega.addDays(-1);
    case 1: return adtprventrega.addDays(-2);
    default: return adtprventrega;
  }
}

// The week runs from Sunday to Saturday. A Wednesday is 4, so the first day is 3 days back and the
// last is 3 days ahead.
DateTime TXDataHora::firstDayWeek(DateTime Data) { return Data.addDays(1 - sundayBased(Data)); }
DateTime TXDataHora::lastDayWeek(DateTime Data) { return Data.addDays(7 - sundayBased(Data)); }

bool TXDataHora::DiadaSemana(std::string_view nmdia, DateTime Data) {
  static const struct {
    const char* name;
    int day;
  } kNames[] = {{"domingo", 1},      {"segunda", 2},      {"segunda-feira", 2}, {"terca", 3},
                {"terça", 3},        {"terca-feira", 3},  {"terça-feira", 3},   {"quarta", 4},
                {"quarta-feira", 4}, {"quinta", 5},       {"quinta-feira", 5},  {"sexta", 6},
                {"sexta-feira", 6},  {"sabado", 7},       {"sábado", 7}};
  // Case is folded here, while a missing accent is handled by listing both spellings.
  std::string n = core::foldCase(nmdia);
  int day = 0;
  for (const auto& e : kNames)
    if (n == e.name) day = e.day;
  // An unknown name leaves 0, which is tested apart and gives false for any date.
  return day != 0 && day == sundayBased(Data);
}

// ---- Month boundaries ------------------------------------------------------------

DateTime TXDataHora::Primeiro_dia_mes_anterior(DateTime data) {
  auto c = data.civil();
  stepMonth(c.year, c.month, -1);
  // The day is set to 1 rather than carried over, so the month before 31/03 needs no clipping. The
  // time of day is kept.
  return makeDate(c.year, c.month, 1, data.msOfDay());
}

DateTime TXDataHora::Primeiro_dia_mes_proximo(DateTime data) {
  auto c = data.civil();
  stepMonth(c.year, c.month, 1);
  return makeDate(c.year, c.month, 1, data.msOfDay());
}

DateTime TXDataHora::Ultimo_Dia_Mes_proximo(DateTime data) {
  auto c = data.civil();
  stepMonth(c.year, c.month, 1);
  // The length is taken after the step, from the target month: 31/01/2023 gives 28/02/2023.
  return makeDate(c.year, c.month, daysInMonth(c.year, c.month), data.msOfDay());
}

DateTime TXDataHora::Somente_Data(DateTime data) { return data.datePart(); }

// Changes both arguments in place: 12 and 2024 become 1 and 2025.
void TXDataHora::acrescentar_mes(int& mes, int& ano) {
  ++mes;
  if (mes > 12) {
    mes = 1;
    ++ano;
  }
}

Semestre TXDataHora::ReturnSixMonth(DateTime Actual) {
  Semestre s;
  for (int k = 1; k <= 6; ++k) {
    // Goes back in steps of 30 days, not calendar months, with the nearest first. From 15/07/2024
    // the entries run from 15/06/2024 to 17/01/2024, stored as 6/2024 to 1/2024.
    auto c = Actual.addDays(-30 * k).civil();
    s[static_cast<std::size_t>(k - 1)] = {static_cast<std::uint16_t>(c.month), static_cast<std::uint16_t>(c.year)};
  }
  return s;
}

core::Date TXDataHora::PrimeiroDiaUtil(DateTime Data) {
  DateTime d = PrimeiroDiaMes(Data).dateTime();
  // Considers weekends and nothing else: 01/06/2024 is a Saturday, so the result is Monday
  // 03/06/2024.
  switch (sundayBased(d)) {
    case 7: return core::Date(d.addDays(2));
    case 1: return core::Date(d.addDays(1));
    default: return core::Date(d);
  }
}

// ---- Differences, ages and durations ----------------------------------------------

std::int64_t TXDataHora::DiferencaDias(DateTime dtf, DateTime dti) {
  std::int64_t diff = dtf.ms() - dti.ms();
  // The final date is the first parameter; an end at or before the start gives 0.
  if (diff <= 0) return 0;
  // Rounds up, so a day that has begun counts whole: 24 hours give 1 and 25 hours give 2.
  return (diff + DateTime::kMsPerDay - 1) / DateTime::kMsPerDay;
}

// Takes the initial date first, the reverse of DiferencaDias.
std::int64_t TXDataHora::DiferencaMeses(DateTime adatai, DateTime adataf) {
  auto a = adatai.civil(), b = adataf.civil();
  if (a.day == b.day) {
    constexpr std::int64_t kAverageMonthMs = 2629800000;  // 30.4375 days
    return std::llabs(adataf.ms() - adatai.ms()) / kAverageMonthMs;
  }
  std::int64_t steps = (static_cast<std::int64_t>(b.year) * 12 + b.month) - (static_cast<std::int64_t>(a.year) * 12 + a.month);
  return steps > 0 ? steps : 0;
}

int TXDataHora::IdadeData(DateTime dt, DateTime referencia) {
  auto b = dt.civil(), r = referencia.civil();
  int years = r.year - b.year;
  // Takes a year off while the birthday is still ahead: born 20/05/2000, the age on 19/05/2024 is
  // 23. Someone born on 29/02 turns a year older on 01/03 in a common year.
  if (r.month < b.month || (r.month == b.month && r.day < b.day)) --years;
  return years;
}

std::string TXDataHora::IdadeDataAnoMes(DateTime di, DateTime df) {
  auto b = di.civil(), r = df.civil();
  int years = IdadeData(di, df);
  int months = 0;
  // IdadeData has already dropped the unfinished year, so the months count from the last birthday
  // month. From 10/03/2000 to 15/01/2024 there are 23 years and 12 + 1 - 3 = 10 months. In the
  // birthday month itself, before the day, 11 months have passed.
  if (r.month > b.month) months = r.month - b.month;
  else if (r.month < b.month) months = 12 + r.month - b.month;
  else if (r.day < b.day) months = 11;
  std::string out = core::formatInt(years) + " ano";
  // The plural starts at 2, so 0 and 1 are both followed by "ano".
  if (years > 1) out += 's';
  if (months > 0) {
    out += ' ' + core::formatInt(months) + " mes" + (months > 1 ? "es" : "");
  }
  return out;
}

double TXDataHora::get_qtduracao(DateTime tsinicio, DateTime tsfim) {
  std::int64_t diff = tsfim.ms() - tsinicio.ms();
  // The sign is set aside so that a reversed interval rounds like a forward one. For 100 minutes,
  // (500 + 1) / 3 = 167 gives 1.67, and the reverse gives -1.67.
  bool negative = diff < 0;
  std::int64_t minutes = std::llabs(diff) / 60000;  // seconds dropped
  // Hundredths of an hour: 5 * minutes / 3, to the nearest (a tie cannot occur).
  std::int64_t hundredths = (5 * minutes + 1) / 3;
  double hours = static_cast<double>(hundredths) / 100.0;
  return negative ? -hours : hours;
}

std::string TXDataHora::get_total_hora_minuto(DateTime Tempo) {
  std::int64_t ms = Tempo.ms();
  std::string sign = ms < 0 ? "-" : "";
  ms = std::llabs(ms);
  // Hours are a total and do not wrap at 24: a day and a half gives "36:00". With the sign taken
  // off first, -90 minutes reads "-1:30".
  return sign + core::formatInt(ms / 3600000) + ":" + two(static_cast<int>(ms / 60000 % 60));
}

int TXDataHora::TransformarHoraEmMinuto(double aqthrinicio) {
  // NaN and infinity have no decimal digits to read, so they give 0.
  if (!std::isfinite(aqthrinicio)) return 0;
  detail::Decimal d = detail::truncateDecimals(detail::decimalOf(aqthrinicio), 2);
  // Converts just the fraction, cut to two decimals, and leaves the whole hours out: 2.75 gives 75
  // * 60 / 100 = 45.
  int minutes = toInt(d.fractionDigits()) * 60 / 100;
  return d.negative ? -minutes : minutes;
}

std::string TXDataHora::AdicionaHora(int TimeAdd) {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
#ifdef _WIN32
  // The Windows function takes the result first and the time second; the POSIX one has them the
  // other way round. Both fill the caller's own structure instead of a shared one.
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  return AdicionaHora(TimeAdd, core::Time::fromCivil(local.tm_hour, local.tm_min, 0));
}

std::string TXDataHora::AdicionaHora(int TimeAdd, core::Time agora) {
  auto c = agora.civil();
  // The sum is made in long long so that a large TimeAdd cannot overflow. It does not wrap at
  // midnight: 23:30 plus 45 is 1455 minutes, "24:15:00", and 00:10 minus 30 is "-00:20:00".
  long long total = static_cast<long long>(c.hour) * 60 + c.minute + TimeAdd;
  std::string sign = total < 0 ? "-" : "";
  total = std::llabs(total);
  std::string hours = core::formatInt(total / 60);
  if (hours.size() < 2) hours.insert(0, "0");
  return sign + hours + ":" + two(static_cast<int>(total % 60)) + ":00";
}

// ---- Texts and names ----------------------------------------------------------------

std::string TXDataHora::FormatDateTime(std::string_view pattern, core::DateTime dt) {
  const core::CivilDateTime c = dt.civil();
  auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  std::string out;
  // Decides what a run of "m" means. In "dd/mm/yyyy hh:mm" the first run is the month, and the
  // second, coming after the hour, is the minutes.
  bool afterHour = false;
  for (std::size_t i = 0; i < pattern.size();) {
    const char ch = static_cast<char>(std::tolower(static_cast<unsigned char>(pattern[i])));
    // Quoted text is copied without its quotes and not read as a pattern; a quote left open runs
    // to the end. The jump back to the loop leaves afterHour unchanged.
    if (pattern[i] == '"' || pattern[i] == '\'') {
      const std::size_t end = pattern.find(pattern[i], i + 1);
      out += pattern.substr(i + 1, (end == std::string_view::npos ? pattern.size() : end) - i - 1);
      i = end == std::string_view::npos ? pattern.size() : end + 1;
      continue;
    }
    // Counts the run of the same letter in either case. Its length picks the form: "d" gives 5 and
    // "dd" gives 05.
    std::size_t n = 1;
    while (i + n < pattern.size() && std::tolower(static_cast<unsigned char>(pattern[i + n])) == ch) ++n;
    switch (ch) {
      case 'd': out += n >= 2 ? two(c.day) : std::to_string(c.day); break;
      case 'm':
        if (afterHour) out += n >= 2 ? two(c.minute) : std::to_string(c.minute);
        else out += n >= 2 ? two(c.month) : std::to_string(c.month);
        break;
      // Three or more letters give the full year; one or two give the last two digits, 2024 as 24.
      case 'y': out += n >= 3 ? std::to_string(c.year) : two(c.year % 100); break;
      case 'h': out += n >= 2 ? two(c.hour) : std::to_string(c.hour); break;
      case 'n': out += n >= 2 ? two(c.minute) : std::to_string(c.minute); break;
      case 's': out += n >= 2 ? two(c.second) : std::to_string(c.second); break;
      case 'z': {
        std::string ms = std::to_string(c.millisecond);
        out += n >= 3 ? std::string(3 - ms.size(), '0') + ms : ms;
        break;
      }
      // Copied from the pattern, not from `ch`, so the original case is kept.
      default: out.append(pattern.substr(i, n)); break;
    }
    // Just ":" and blanks let the state survive between the hour and the minutes. A run of "m"
    // uses it up, so a later "m" is a month again.
    if (ch == 'h') afterHour = true;
    else if (ch != ':' && ch != ' ' && ch != 'm') afterHour = false;
    else if (ch == 'm') afterHour = false;
    i += n;
  }
  return out;
}

std::string TXDataHora::NomeMes(int mes) { return mes >= 1 && mes <= 12 ? kMonthNames[mes - 1] : ""; }

std::string TXDataHora::NomeMes(int Mes, bool Abrev) {
  std::string n = NomeMes(Mes);
  return Abrev ? std::string(detail::leftChars(n, 3)) : n;
}

std::string TXDataHora::CodigoMes(std::string_view anmmes) {
  // March is accepted without its cedilla too. Otherwise the comparison is exact, so a lower-case
  // name gives an empty text.
  if (anmmes == "MARCO") return "3";
  for (int m = 1; m <= 12; ++m)
    if (anmmes == kMonthNames[m - 1]) return core::formatInt(m);
  return {};
}

std::string TXDataHora::DataExtenso(DateTime Data) {
  auto c = Data.civil();
  // For 15/07/2024 the text is "Segunda-feira, 15 de Julho de 2024".
  return std::string(kWeekdayNames[sundayBased(Data) - 1]) + ", " + core::formatInt(c.day) + " de " +
         kMonthNamesText[c.month - 1] + " de " + core::formatInt(c.year);
}

std::string TXDataHora::trocar_dt_eua_para_dt_brasil(std::string_view data) {
  // Works by position, counting from 1, so month and day need two digits each: "07/15/2024" gives
  // "15/" + "07/" + "2024".
  return std::string(detail::copyChars(data, 4, 3)) + std::string(detail::copyChars(data, 1, 3)) +
         std::string(detail::copyChars(data, 7, 4));
}

// 30/12/1899 is day 0 of the serial count, so a zero date is shown as blank.
std::string TXDataHora::ajustardata(std::string_view data) { return data == "30/12/1899" ? "" : std::string(data); }

bool TXDataHora::isDate(std::string_view data) {
  std::string t = core::trimBlanks(data);
  std::vector<std::string> parts = core::split(t, '/');
  if (parts.size() != 3) return false;
  const std::string &d = parts[0], &m = parts[1], &y = parts[2];
  // The digits and lengths are checked before toInt, which does not report bad text. "1/2/2024"
  // passes this test and "01/02/24" does not; a day such as 31/02 is left to isValidDate.
  if (!allDigits(d) || !allDigits(m) || !allDigits(y) || d.size() > 2 || m.size() > 2 || y.size() != 4) return false;
  return core::isValidDate(toInt(y), toInt(m), toInt(d));
}

std::string TXDataHora::datafinalmes(DateTime data) {
  return TXStr::GetNullDate(core::Date(UltimoDiaMes(data)));
}

bool TXDataHora::Ano_Bissexto(int ano) { return isLeap(ano); }

// ---- Interface cores ----------------------------------------------------------------

void TXDataHora::Adicionarlinhadata(std::optional<core::Date> di, std::optional<core::Date> df,
                                    std::string_view nmdata, std::vector<std::string>& Linha, int& l, int nucol) {
  // Without a start date nothing is added, even when there is an end date; without an end date the
  // start stands for both.
  if (!di) return;
  core::Date fim = df ? *df : *di;
  std::string text = "Periodo: " + std::string(nmdata) + " " + core::displayDate(*di) + " a " + core::displayDate(fim);
  Linha.push_back(TXStr::CentralizarString(text, nucol, " "));
  // The caller's line counter has to move together with `Linha`.
  ++l;
}

bool TXDataHora::DigitaData(std::string& texto, char32_t& Key) {
  // This key leaves before the checks, so it works even when the text is full.
  if (Key == 8) return false;
  std::string t = core::trimBlanks(texto);
  bool accepted = Key == '/' || (Key >= '0' && Key <= '9');
  // Ten characters are a complete dd/mm/yyyy. Setting Key to 0 is how a refused key is reported.
  if (core::utf8Length(t) >= 10 || !accepted) {
    Key = 0;
    return false;
  }
  bool changed = false;
  std::size_t slashes = static_cast<std::size_t>(std::count(t.begin(), t.end(), '/'));
  std::size_t len = core::utf8Length(t);
  // The slash goes in before the typed key is added: with "15" and key "0", the text becomes "15/"
  // and the key stays for the caller. The result tells that `texto` was changed.
  if (slashes < 2 && (len == 2 || len == 5)) {
    texto += '/';
    changed = true;
  }
  // Runs after the insertion, so a typed "/" is dropped when the text already ends in one;
  // otherwise "15" would become "15//".
  if (!texto.empty() && texto.back() == '/' && Key == '/') Key = 0;
  return changed;
}

// ---- Plain routines -----------------------------------------------------------------

int DiaDaSemana(DateTime data) {
  int s = sundayBased(data);
  // Renumbers the week from Monday 1 to Sunday 7.
  return s == 1 ? 7 : s - 1;
}

core::Date PrimeiroDiaMes(DateTime data) {
  auto c = data.civil();
  // No time of day is passed, so the result is midnight, whereas UltimoDiaMes keeps the time of
  // its argument.
  return core::Date(makeDate(c.year, c.month, 1));
}

core::Date PrimeiroDiaDoMes(DateTime data) { return PrimeiroDiaMes(data); }

DateTime UltimoDiaMes(DateTime data) {
  auto c = data.civil();
  return makeDate(c.year, c.month, daysInMonth(c.year, c.month), data.msOfDay());
}

DateTime UltimoDiaDoMes(DateTime data) { return UltimoDiaMes(data); }

std::string DataParaTexto(DateTime data) { return core::displayDate(core::Date(data)); }

int AnoDaData(DateTime data) { return data.civil().year; }

}  // namespace orvane::app
