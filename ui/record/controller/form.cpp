#include "ui/record/controller/form.h"

#include "core/text.h"
#include "persistence/orm/tabela.h"
#include "persistence/sessioncontext.h"

namespace orvane::ui {

std::string TControllerForm::ConfigurarSelect(const std::string& tbl) {
  core::checkSqlIdentifier(tbl);
  return "SELECT * FROM " + core::upperAscii(tbl) + " WHERE CDEMPRESA=:CDEMPRESA AND CD" + tbl + "=:CD" + tbl;
}

std::string TControllerForm::ConfigurarSelectGeral(const std::string& tbl) {
  core::checkSqlIdentifier(tbl);
  return "SELECT * FROM " + core::upperAscii(tbl) + " WHERE CD" + tbl + "=:CD" + tbl;
}

std::optional<TControllerForm::ListaTabela> TControllerForm::ListaDoTag(int tag, bool linhaGrade) {
  if (tag == 0) return std::nullopt;
  const auto& tabelas = persistence::session().tabelas();
  const int i = tabelas.indice(tag);
  if (i < 0) return std::nullopt;
  ListaTabela l;
  l.tabela = core::lowerAscii(tabelas[static_cast<std::size_t>(i)].nmtabela);
  l.chave = (linhaGrade && core::upperAscii(l.tabela) == "DOCFISCALICMS" ? "nu" : "cd") + l.tabela;
  l.lista = "nm" + l.tabela;
  return l;
}

}  // namespace orvane::ui
