#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/datetime.h"

namespace orvane::persistence {

// A rule of tagged SQL blocks: the tag and the text that replaces its block.
class TSQLRule {
 public:
  TSQLRule() = default;
  TSQLRule(std::string tag, std::string replacement) : text(std::move(tag)), newtext(std::move(replacement)) {}
  std::string text;
  std::string newtext;
};

using TSQLRules = std::vector<std::unique_ptr<TSQLRule>>;

// Optional pieces of a stored SQL text that a caller switches on at run time.
// A piece is written inside an SQL comment between the marks <tag> and
// </tag>, so the stored text stays valid and the piece inert:
//
//   select * from saida /*<where> where cdsaida > 0 </where>*/
//
// A rule gives the text that replaces the whole comment. The block of a tag
// runs from the last "/*" before the tag's first opening mark to the first
// "*/" at or after its closing mark; marks are located case-sensitively, the
// block's occurrences are replaced case-insensitively. Rules are found by tag
// ignoring case.
class TInstrucaoSQL {
 public:
  explicit TInstrucaoSQL(std::string parText = {});
  TInstrucaoSQL(const TInstrucaoSQL&) = delete;
  TInstrucaoSQL& operator=(const TInstrucaoSQL&) = delete;

  // The text to process; `newText` is the processed text (after applyRules).
  const std::string& text() const { return fText; }
  void setText(std::string value) { fText = std::move(value); }
  const std::string& newText() const { return fNewText; }
  int count() const { return static_cast<int>(Rule.size()); }
  bool found() const { return fFound; }
  int currentIndex() const { return fIndex; }
  const TSQLRules& rules() const { return Rule; }

  // Appends a rule and makes it current.
  TSQLRule* addRule(const std::string& parText, const std::string& parNewText);
  // Adds CR LF and `parNewText` to the replacement of the rule of that tag; false when there is none.
  bool appendRule(const std::string& parText, const std::string& parNewText);
  void clear();
  TSQLRule* firstRule();
  // The next rule, or null (and no current rule) after the last one.
  TSQLRule* nextRule();
  bool moreRules() const;
  int indexOf(const std::string& S) const;
  TSQLRule* search(const std::string& parText, bool parMoveIndex);
  // `newText` becomes `text` with every rule applied in list order. A rule
  // whose block is not delimited throws std::runtime_error; `newText` then
  // holds the result of the rules before it.
  bool applyRules();

  // One rule applied to a text: every block of the tag replaced. Ends for
  // every text, also when the replacement holds the tag's own marks.
  static std::string applyRule(const std::string& text, const std::string& tag, const std::string& replacement);

 private:
  std::string fText;
  std::string fNewText;
  int fIndex = -1;
  bool fFound = false;
  TSQLRules Rule;
};

// The report request of the print form.
struct TReportDados {
  std::int32_t cdreport = 0;
  std::int32_t cdnatureza = 0;
  std::string cdproduto;
  std::string cdgrupo;
  bool bogrupo = false;
  bool bonegativo = false;
  bool boautpagtoduplicata = false;
  std::string dstitulo;
  std::string dsassunto;
  std::string email;
  std::string dssaida;
  std::string dspath;
  std::string nomepdf;
  bool bomostrarpreview = false;
  std::string sqlwhere;
  std::string sqlwhere2;
  std::string sqlwhere3;
  std::string sqlwhere4;
  std::string cdempresa;
  std::string codigo;
  std::string cdarquivo;
  std::string nmpdf;
  std::string listaemail;
  std::string cdconta;
  std::string cdcliente;
  std::string cdfornecedor;
  std::string cdcntcusto;
  std::string cdfuncionario;
  std::string cdplconta;
  std::string nuplconta;
  std::string nucntcusto;
  core::Date dti;
  core::Date dtf;
  core::Date dtvencimentoi;
  core::Date dtvencimentof;
  core::Date dtbaixai;
  core::Date dtbaixaf;
  core::Date dtemissaoi;
  core::Date dtemissaof;
  core::Date dtentradai;
  core::Date dtentradaf;
  std::int32_t Tabela = 0;  // the kind of table the report reads
  std::int32_t vlinteger = 0;
  TInstrucaoSQL* parBloco = nullptr;  // not owned
};

}  // namespace orvane::persistence
