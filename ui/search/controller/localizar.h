#pragma once
#include <cstdint>
#include <string>

// The generic name search over any small table (payment terms, CFOP, types,
// municipalities, users, cost centres, accounts, groups): the statements of its
// list. The dialog is ui/search/view/localizar.h.
namespace orvane::ui {

// What the search lists: the table, its code and name columns and the column
// it orders and positions by.
struct TSearch1 {
  std::string tabela;
  std::string cdfield;
  std::string nmfield;
  std::string nmorderby;
};

class TLocalizarGenerico {
 public:
  // `tblchamada` ("entrada", "saida"): the calling document, which limits the
  // rows to those usable by it (the table's "bo" + document flag).
  TLocalizarGenerico(const std::string& tabela, const std::string& tblchamada = {}, int acdnatureza = 0,
                     std::string sql = {});

  const TSearch1& busca() const { return fsearch; }
  const std::string& tabela() const { return ftbl; }
  const std::string& exibe() const { return fexibe; }
  // The caller's own SELECT: typed names then filter its rows on the screen.
  bool consultaPropria() const { return !fsql.empty(); }

  void DefinirCamposBusca(const std::string& tabela);
  // The company and calling-document conditions (" where ..." or empty).
  std::string MontarWhereBusca() const;
  // The first list: the caller's SELECT, or code and name (and the spare
  // column's field) of the rows that pass MontarWhereBusca and the nature.
  std::string MontarSQLBusca() const;
  // The list while a name is typed: the same rows as the first list, those
  // whose name begins with (or, with `qualquerParte`, contains) the text.
  std::string MontarSQLDigitado(const std::string& digitado, bool qualquerParte) const;
  // The spare column: the field it shows and its caption; empty when hidden.
  std::string campoExtra() const;
  std::string captionExtra() const;
  int larguraExtra() const;

 private:
  std::string selectDaLista() const;
  std::string condicoes() const;  // where + nature

  TSearch1 fsearch;
  std::string ftbl;
  std::string ftblchamada;
  std::string fexibe;
  int fnatureza = 0;
  std::string fsql;
};

}  // namespace orvane::ui
