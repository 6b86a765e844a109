#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "persistence/lista/comandosql.h"

namespace orvane::masterdata {
class TEmpresa;
}

namespace orvane::stock {

// How a row of the group configuration dialog writes its value.
enum class TipoConfiguracao {
  Texto,   // a quoted text
  Codigo,  // a code as it is
  Numero,  // a number (a typed comma is a decimal point)
  Flag,    // "S" when ticked, "N" otherwise
  Conta,   // a level number of an account or cost centre: its code and the level number
  Ativar,  // switches products with zero stock on or off
};

struct LinhaConfiguracao {
  const char* categoria;
  const char* titulo;
  const char* coluna;  // the row's key and the column it writes
  TipoConfiguracao tipo;
  const char* lista = "";  // the lookup table of a code row; the account's table of a "Conta" row
};

// The rules of "Aplicar Configuração do Grupo": the rows with the group's
// values, and the script that copies the ticked rows onto the group's
// products (of the group, or of the group and its sub-groups) or onto the
// group and its sub-groups themselves, with the switch of products with zero
// stock on or off. Every value reaches SQL bound; the script runs in one
// transaction. The dialog is stock/products/view/configuracao_grupo.h.
class TControllerAplicarConfiguracaoGrupo {
 public:
  // `alvo` "produto" or "grupo"; `soGrupo`: the group's own rows only.
  TControllerAplicarConfiguracaoGrupo(std::int32_t cdgrupo, std::string alvo, bool soGrupo);

  // In the order the assignments are written.
  static const std::vector<LinhaConfiguracao>& Linhas();
  // The rows not offered: the Simples Nacional's, the production book's when
  // the company keeps none, "Dimensionável" without a dimensional type, and
  // on the target "grupo" the product-only rows ("Ativar", "Custo", "Venda").
  std::set<std::string> Escondidas(const masterdata::TEmpresa& empresa) const;

  struct Valor {
    bool marcado = false;  // apply this row
    std::string valor;     // "S"/"N" for flags
  };
  // By the row's column (every row of Linhas).
  std::map<std::string, Valor> valores;

  // The group's values, as the rows load them (all ticks off).
  void Carregar();
  // The statements OK runs, in order.
  persistence::TCmdSQLList Script() const;
  // Runs the script; an empty one changes nothing and succeeds.
  bool Aplicar();

  std::int32_t cdgrupo() const { return cdgrupo_; }
  const std::string& alvo() const { return alvo_; }

 private:
  std::string filtroGrupo(const std::string& coluna, std::string& sql, platform::db::Params& p) const;
  std::int32_t cdgrupo_;
  std::string alvo_;
  bool soGrupo_;
};

}  // namespace orvane::stock
