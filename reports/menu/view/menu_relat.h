#pragma once
#include <cstdint>
#include <functional>
#include <string>

class QAction;
class QToolBar;
class QWidget;

namespace orvane::platform::db {
class Dataset;
}
namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::reports::view {

// The report menus of the record forms: each builder adds to the drop-down of
// a form's print or e-mail button a separator and one entry per user report
// (or e-mail event) of the form, "number - title", in menu order; a click turns
// the entry into a print request for the print form with the condition of the
// record shown (or of the grid's chosen rows). The entries keep their number,
// output kind, table and data component; the handlers keep no state.
class TDTModuleMenuRelat {
 public:
  // The grid's chosen rows (Imprimetbv).
  static void AdicionarRelatoriosUsuarioGrade(const std::string& dssaida, QAction* botao, std::int32_t cdform,
                                              const std::string& tabela, platform::widgets::DataGrid* grade);
  // The query's current row (Imprime).
  static void AdicionarRelatoriosUsuarioQuery(const std::string& dssaida, QAction* botao, std::int32_t cdform,
                                              const std::string& tabela, platform::db::Dataset* query);
  // The form's e-mail events (Email).
  static void AdicionarEventosEmail(const std::string& dssaida, QAction* botao, std::int32_t cdform,
                                    const std::string& tabela, platform::db::Dataset* dados);
  // The user reports offered by e-mail (Email).
  static void AdicionarRelatoriosUsuarioEmail(const std::string& dssaida, QAction* botao, std::int32_t cdform,
                                              const std::string& tabela, platform::db::Dataset* query);
  // The user reports offered in print menus, on the dataset's current row (Imprime).
  static void AdicionarRelatoriosUsuario(const std::string& dssaida, QAction* botao, std::int32_t cdform,
                                         const std::string& tabela, platform::db::Dataset* dados);
  // On the data component of the owner form that the report's "[dataset]"
  // option names ("qry" without one); none found leaves the entry without data.
  static void AdicionarRelatoriosUsuarioDataset(const std::string& dssaida, QAction* botao, std::int32_t cdform,
                                                const std::string& tabela, QWidget* dono);
  // As AdicionarRelatoriosUsuarioDataset, but a component not found is refused
  // with the configuration message.
  static void AdicionarRelatoriosUsuarioForm(const std::string& dssaida, QAction* botao, std::int32_t cdform,
                                             const std::string& tabela, QWidget* dono);

  // A form's print or e-mail button (`nome`, caption `texto`) with an empty
  // drop-down for the builders to fill; triggering it drops the menu down.
  // It is one of the form's actions; the form places it on its bars.
  static QAction* Botao(QWidget* form, const std::string& nome, const std::string& texto);
  // A record form's "Imprimir" (Ctrl+I) on its bar before `antes` (at the end
  // when null), dropping down the form's user reports on the current row of
  // `qry` (named "qry" for the "[dataset]" option), of table `tabela`.
  static QAction* BotaoImprimirRegistro(QWidget* form, QToolBar* barra, QAction* antes, const std::string& tabela,
                                        platform::db::Dataset& qry);

  // Whether the current row of a table's data may be printed or sent (false:
  // nothing is done; the rule tells the person why). A module installs the
  // rule of its documents; an empty rule removes it.
  using RegraImpressao = std::function<bool(platform::db::Dataset& dados)>;
  static void instalarRegraImpressao(const std::string& tabela, RegraImpressao regra);
  // What a report of a table's current row is sent with, offered in the
  // composer of the "E-mail" entries: the address, the copies, the title and
  // the subject. A module installs the rule of its documents; an empty rule
  // removes it.
  struct DadosEmail {
    std::string email, listaemail, dstitulo, dsassunto;
  };
  using EnderecoEmail = std::function<DadosEmail(platform::db::Dataset& dados)>;
  static void instalarEnderecoEmail(const std::string& tabela, EnderecoEmail regra);
  // The installed data for the current row; empty without a rule or a row.
  static DadosEmail EnderecoEmailDe(const std::string& tabela, platform::db::Dataset& dados);

  // The click handlers of the entries.
  static void Imprime(QAction* entrada);
  static void Email(QAction* entrada);
  static void Imprimetbv(QAction* entrada);

  // A form names its data components for the "[dataset]" option (names
  // compared in lower case).
  static void NomearDados(QWidget* form, const std::string& nome, platform::db::Dataset& dados);
  // The message of a report whose "[dataset]" component the form lacks.
  static std::string MensagemComponente(const std::string& nome, std::int32_t cdreportuser);
};

}  // namespace orvane::reports::view
