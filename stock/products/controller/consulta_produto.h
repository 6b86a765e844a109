#pragma once
#include <optional>
#include <string>
#include <vector>

namespace orvane::stock {

// A column of a history list: the field and its caption.
struct ColunaConsultaProduto {
  std::string campo;
  std::string titulo;
  bool quatroCasas = false;  // money shown with four decimals
};

// What a double-click on a cell of a history list opens: the table whose form
// opens and the row's column that holds its code.
struct AberturaConsultaProduto {
  std::string tabela;
  std::string chave;
};

// One list of the product form's history page "Consulta": where the product
// was used. Its statement takes :CDEMPRESA and :CDPRODUTO.
struct ListaConsultaProduto {
  std::string chave;  // "cliente", "saida", ...
  std::string botao;  // the button's caption
  std::string acao;   // the button's action name
  std::string sql;
  std::vector<ColunaConsultaProduto> colunas;
  std::vector<std::string> tabelas;  // every table the statement reads
  // By the column clicked; a column not listed opens nothing.
  std::vector<std::pair<std::string, AberturaConsultaProduto>> aberturas;
};

// The fourteen history lists of the product form, in toolbar order.
class TControllerProdutoConsulta {
 public:
  TControllerProdutoConsulta() = delete;
  static const std::vector<ListaConsultaProduto>& Listas();
  static const ListaConsultaProduto* Lista(const std::string& chave);
  // False while a table the list reads is not in this database: the list is
  // then shown empty.
  static bool Disponivel(const std::string& chave);
  // What a double-click on `coluna` of a row of that list opens (nothing for
  // a column the list does not open from).
  static std::optional<AberturaConsultaProduto> Abertura(const std::string& chave, const std::string& coluna);
};

}  // namespace orvane::stock
