#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/value.h"

namespace orvane::platform::db {
class Dataset;
}

namespace orvane::reports {

struct TParamReport;

// What the report menus of the record forms read and build, without the
// screen: the entries of a form's drop-down, the condition of a report from
// the record shown or from the rows chosen in a grid, and the print request.
class TMenuRelat {
 public:
  struct Entrada {
    std::int32_t codigo = 0;
    std::string caption;  // number, " - " and title
  };
  // The active user reports of the session's company for form `cdform` whose
  // flag ("boimprimir" or "boemail") is "S", by menu order and then number.
  static std::vector<Entrada> RelatoriosUsuario(std::int32_t cdform, const std::string& flag);
  // The e-mail events of the session's company for form `cdform`, by number.
  static std::vector<Entrada> EventosEmail(std::int32_t cdform);
  // The code of the form row of a component name ("frmfornecedor"); 0 while
  // the form has none (its first use writes it to the usage log's forms).
  static std::int32_t CodigoFormulario(const std::string& nmcomponente);
  // The "[dataset]" option of a user report: the data component's name in
  // lower case ("qry" when the option is absent).
  static std::string ComponenteDados(std::int32_t cdreportuser);

  // A value as it enters a condition: a number unchanged, a date as
  // 'mm/dd/yyyy', a text as a quoted literal with its apostrophes doubled.
  static std::string Valor(const core::Value& v);

  struct Condicao {
    std::string where;
    std::string cdempresa;  // the company and the record of the row, when its key names them
    std::string codigo;
  };
  // From the current row of `ds`: the report's parameter lines (table.field)
  // each "=" its value, joined by " and "; without parameter lines, the key
  // fields of `ds` as "tabela.field = value". Prefixed with "where ".
  static Condicao CondicaoLinha(std::int32_t cdreportuser, platform::db::Dataset& ds, const std::string& tabela);

  // The rows a grid has chosen, as the condition builder reads them.
  class Linhas {
   public:
    virtual ~Linhas() = default;
    virtual int quantidade() const = 0;
    virtual bool temColuna(const std::string& campo) const = 0;
    virtual core::Value valor(int linha, const std::string& campo) const = 0;
  };
  // "(" + each parameter line "=" its value, joined by " and " + ")", the
  // rows joined by " OR ", prefixed with "where ". A parameter without a grid
  // column, or rows chosen for a report without parameters, are refused.
  static std::string CondicaoGrade(std::int32_t cdreportuser, const Linhas& linhas);

  // The print request of a menu entry: the user report `cdreportuser`, the
  // condition, the server's time as the period, the entry's output kind.
  static TParamReport Pedido(std::int32_t cdreportuser, const std::string& dssaida, const Condicao& c);
};

}  // namespace orvane::reports
