#pragma once
#include <functional>
#include <string>

#include "core/datetime.h"

namespace orvane::platform::db {
class Connection;
class Dataset;
}  // namespace orvane::platform::db

namespace orvane::messaging {

class TEventoEmail;

// The installation settings of the account that sends the events' e-mails
// (login and sender address, its password, the sender's display name).
inline constexpr std::string_view kSettingEventoEmailEndereco = "EventoEmailEndereco";
inline constexpr std::string_view kSettingEventoEmailSenha = "EventoEmailSenha";
inline constexpr std::string_view kSettingEventoEmailNome = "EventoEmailNome";
inline constexpr std::string_view kEventoEmailNomePadrao = "Suporte Orvane";

// What the events take of the text layout engine of the reports (which sits
// above this library and installs it): the script laid out as text (each line
// in <p></p> with `paragrafo`), its query as a workbook (the path), and the
// detail line of a body expanded by a query.
struct MotorLayout {
  std::function<std::string(platform::db::Connection&, const std::string& script, const std::string& where,
                            bool paragrafo)>
      impressao;
  std::function<std::string(platform::db::Connection&, const std::string& script, const std::string& where)> excel;
  std::function<void(platform::db::Connection&, platform::db::Dataset&, std::string& texto, const std::string& sql)>
      processarDataSet;
};
void instalarMotorLayout(MotorLayout motor);

// The placeholders of e-mail titles and bodies and the sending of events. A
// column of the dataset is written "<COLUMN>" (any case); a date column also as
// "<COLUMN>.mm_yyyy" (month/year), "<COLUMN>.mmmm" (the month's name) or
// "<COLUMN>.mm" (the month's number). Money columns are written
// "###,###,##0.00", every other column as its text; placeholders of columns
// the dataset lacks stay. "<DATE>" (the server's date) is filled only by the
// variant that also runs the event's script.
class TModelEventoEmail {
 public:
  // The title with the placeholders of the dataset's current row replaced.
  static std::string TratarTitulo(const std::string& dstitulo, const platform::db::Dataset& cds);
  // The same for a body.
  static std::string TratarAssunto(const std::string& dsassunto, const platform::db::Dataset& cds);
  // A body: the date placeholders, then the line holding "sql1." fields
  // expanded by `dssql` (its parameters from the row), then the row's fields.
  static std::string TratarAssunto(platform::db::Connection& aconexao, const std::string& dsassunto,
                                   const std::string& dssql, platform::db::Dataset& cds);
  // The layout script as plain text on the company's connection.
  static std::string TratarEmail(const std::string& dssql);
  // The same as HTML paragraphs ("Testar Relatório" of the event form).
  static std::string TratarEmailHtml(const std::string& dssql);
  // The script's query as a workbook: its path, empty when no row.
  static std::string GerarExcel(const std::string& dssql);
  // Column `email` of the row of `tabela` with that code.
  static std::string getemail(const std::string& tabela, const std::string& codigo);
  static bool ExisteCampoAssunto(const std::string& texto, const std::string& nmfield);
  // The date placeholders filled with the server's date, or with `hoje`.
  static std::string AssuntoTrocadoPorDate(std::string texto);
  static std::string AssuntoTrocadoPorDate(std::string texto, core::Date hoje);
  // Sends the event over SMTP with the company's server and the installation's
  // sender account: its recipients, copies and subject as stored, the body its
  // script laid out as HTML under its `dswhere`. A script without rows sends
  // nothing; failures are raised. No log row is written.
  static void EnviarEmail(const TEventoEmail& eventoemail);
  // The stage e-mail and message of an order reaching stage `cdetapa`: the
  // stage's e-mail event to its users' addresses, its message event as an
  // internal message to them, each under the order's condition.
  static void EnviarEtapa(std::int32_t cdetapa, std::int64_t cdordproducao);
};

}  // namespace orvane::messaging
