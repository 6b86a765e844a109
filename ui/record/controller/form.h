#pragma once
#include <optional>
#include <string>

namespace orvane::platform::db {
class Dataset;
}

namespace orvane::ui {

// What record forms call while they are created.
class TControllerForm {
 public:
  // The record query of a table kept per company: one row by company and key.
  static std::string ConfigurarSelect(const std::string& tbl);
  // The record query of a table without company: one row by key.
  static std::string ConfigurarSelectGeral(const std::string& tbl);

  // The list of a catalogue-driven lookup (a combo or a vertical-grid row
  // whose tag is a table code of the catalogue): the table, its key field
  // ("nu" + table for `docfiscalicms` on grid rows) and its name field.
  // Nothing for tag 0 or a code the catalogue lacks.
  struct ListaTabela {
    std::string tabela;
    std::string chave;
    std::string lista;
  };
  static std::optional<ListaTabela> ListaDoTag(int tag, bool linhaGrade = false);

  // ---- the lookup buttons and checks of item-grid columns
  // The cost-centre tree, only when the form may save (`bosalvar`): the
  // chosen level into "nucntcusto" + `pdsadicional` (the row put in edit).
  static void edtnucntcustoPropertiesButtonClick(bool bosalvar, platform::db::Dataset& Detail,
                                                 const std::string& pdsadicional = {});
  // The same only while the row inserts or edits, the level and the cost
  // centre's code ("cdcntcusto" + `pdsadicional`) both written.
  static void edtnucntcustoPropertiesButtonClick(platform::db::Dataset& Dataset, const std::string& pdsadicional = {});
  // The account tree of nature `acdnatureza`, only when the form may save:
  // the chosen account's level and code into the row's "nuplconta" and
  // "cdplconta" (+ `aAdicional`), its nature checked.
  static void edtnuplcontaPropertiesButtonClick(bool bosalvar, platform::db::Dataset& Dataset, int acdnatureza,
                                                const std::string& aAdicional = {});
  // A typed cost-centre level: an empty text clears the level and code
  // columns; the level is then looked up into both or refused. `Error`: not found.
  static void edrnucntcustoEditPropertiesValidate(platform::db::Dataset& dataset, std::string& DisplayValue,
                                                  bool& Error);
  // A typed account level of nature `acdnatureza`, the same way.
  static void edrnuplcontaEditPropertiesValidate(platform::db::Dataset& dataset, std::string& DisplayValue,
                                                 int acdnatureza);
  // A typed product code: an empty text clears `cdproduto`; a text that is
  // no whole number is refused; an existing product's code goes into
  // `cdproduto`, another is refused. `Error`: not found.
  static void edtcdprodutoEditPropertiesValidate(platform::db::Dataset& dataset, std::string& DisplayValue,
                                                 bool& Error);
  // The product search, only while the row inserts or edits: the chosen
  // product into `cddigitado` as its alternative code when it has one (and
  // the row's lookup reads it back as that product), else as its code.
  static void edtcddigitadoPropertiesButtonClick(platform::db::Dataset& dataset);
  // The product search, only while the row inserts or edits: the chosen code into `acdfield`.
  static void edtcdprodutoPropertiesButtonClick(platform::db::Dataset& dataset, const std::string& acdfield);
};

}  // namespace orvane::ui
