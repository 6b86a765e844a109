#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/datetime.h"

namespace orvane::app {

struct TSemestre {
  std::uint16_t Mes = 0;
  std::uint16_t Ano = 0;
};
// Entry k - 1 holds the month k (1 to 6) steps back.
using Semestre = std::array<TSemestre, 6>;

// Date arithmetic, month and weekday names and date texts. Weekdays are numbered
// Sunday = 1 ... Saturday = 7 here (DiaDaSemana below counts from Monday). Operations
// that return a date keep the input's time of day unless they say otherwise.
// The database server's clock and what depends on it live with the session.
class TXDataHora {
 public:
  TXDataHora() = delete;

  // The database server's clock: one query on the company database per call,
  // nothing cached. Defined in the `app` library (they need the session).
  static core::DateTime tsBanco();
  static core::DateTime DataHoraServidor();
  static core::Date DtBanco();
  static core::Time HrBanco();
  static core::Time HrBanco2();
  static std::string HrServer();   // the time as the query returns it, hh:mm:ss
  static std::string TSBancos();   // mm/dd/yyyy hh:mm:ss
  static std::string DtBancos();   // mm/dd/yyyy
  static std::string DtServer();   // dd/mm/yyyy
  static bool MesAtual(core::DateTime data);
  static bool MenorMesAtual(core::DateTime data);
  static int IdadeData(core::DateTime dt);
  static std::string IdadeDataAnoMes(core::DateTime dt);
  // "S" when table feriado holds the date, otherwise "N".
  static std::string get_dia_eh_feriado(core::DateTime dt);

  // Month comparisons against a reference date (the session passes the server's date).
  static bool MesAtual(core::DateTime data, core::DateTime referencia);
  static bool MenorMesAtual(core::DateTime data, core::DateTime referencia);

  // Weekends and due dates.
  static bool vencimentosabadodomingopagamentosegunda(core::DateTime dtprorrogacao, core::DateTime dtbaixa);
  static core::DateTime CalcularDtPrevista(core::DateTime adtprventrega);
  static core::DateTime firstDayWeek(core::DateTime Data);
  static core::DateTime lastDayWeek(core::DateTime Data);
  static bool DiadaSemana(std::string_view nmdia, core::DateTime Data);

  // Month boundaries and steps.
  static core::DateTime Primeiro_dia_mes_anterior(core::DateTime data);
  static core::DateTime Primeiro_dia_mes_proximo(core::DateTime data);
  static core::DateTime Ultimo_Dia_Mes_proximo(core::DateTime data);
  static core::DateTime Somente_Data(core::DateTime data);
  static void acrescentar_mes(int& mes, int& ano);
  static Semestre ReturnSixMonth(core::DateTime Actual);
  // The first Monday-to-Friday day of the date's month (no time of day).
  static core::Date PrimeiroDiaUtil(core::DateTime Data);

  // Differences, ages and durations.
  static std::int64_t DiferencaDias(core::DateTime dtf, core::DateTime dti);
  static std::int64_t DiferencaMeses(core::DateTime adatai, core::DateTime adataf);
  // Age in whole years on `referencia` (the session passes the server's date).
  static int IdadeData(core::DateTime dt, core::DateTime referencia);
  static std::string IdadeDataAnoMes(core::DateTime di, core::DateTime df);
  static double get_qtduracao(core::DateTime tsinicio, core::DateTime tsfim);
  // `Tempo` is a span: the count of milliseconds it holds.
  static std::string get_total_hora_minuto(core::DateTime Tempo);
  static int TransformarHoraEmMinuto(double aqthrinicio);
  // From the workstation's clock, and from a given time of day.
  static std::string AdicionaHora(int TimeAdd);
  static std::string AdicionaHora(int TimeAdd, core::Time agora);

  // Texts and names.
  static std::string NomeMes(int mes);
  static std::string NomeMes(int Mes, bool Abrev);
  static std::string CodigoMes(std::string_view anmmes);
  static std::string DataExtenso(core::DateTime Data);
  // The date-time written by a pattern: d, dd (day), m, mm (month; minutes right
  // after an hour), yy, yyyy, h, hh, n, nn (minutes), s, ss, z, zzz; text in
  // quotes is copied; any other character stands for itself.
  static std::string FormatDateTime(std::string_view pattern, core::DateTime dt);
  static std::string trocar_dt_eua_para_dt_brasil(std::string_view data);
  static std::string ajustardata(std::string_view data);
  // Whether the text reads as a dd/mm/yyyy date (day and month of one or two digits).
  static bool isDate(std::string_view data);
  // The last day of the date's month as an SQL date literal ('mm/dd/yyyy').
  static std::string datafinalmes(core::DateTime data);
  static bool Ano_Bissexto(int ano);

  // The period line of report headers: "Período: " + nmdata + " " + start + " a " + end,
  // centred in `nucol` columns, appended to `Linha` when `di` is given (a checked picker);
  // the end is `df` when given, otherwise `di`. `l` counts the lines added.
  static void Adicionarlinhadata(std::optional<core::Date> di, std::optional<core::Date> df,
                                 std::string_view nmdata, std::vector<std::string>& Linha, int& l, int nucol);
  // Typing help for a dd/mm/yyyy box: given its text and the key pressed, sets `Key` to 0
  // when the key is refused and appends "/" after the day and the month. Returns true
  // when the text changed (the caret then goes to the end).
  static bool DigitaData(std::string& texto, char32_t& Key);
};

// Plain routines.
int DiaDaSemana(core::DateTime data);  // Monday = 1 ... Sunday = 7
core::Date PrimeiroDiaMes(core::DateTime data);
core::Date PrimeiroDiaDoMes(core::DateTime data);
core::DateTime UltimoDiaMes(core::DateTime data);
core::DateTime UltimoDiaDoMes(core::DateTime data);
std::string DataParaTexto(core::DateTime data);
int AnoDaData(core::DateTime data);

}  // namespace orvane::app
