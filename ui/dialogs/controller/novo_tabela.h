#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/query.h"

// The quick insert: one row of a simple table (a name, or a customer's contact
// with phone and e-mail) written without leaving the current form, or one such
// row edited. The dialog is ui/dialogs/view/novo_tabela.h.
namespace orvane::ui {

class TNovoTabela {
 public:
  TNovoTabela(platform::db::Connection& connection, std::string tabela, std::string exibe, bool boemail);
  ~TNovoTabela();

  // A new row: its code from the table's generator, "S" in `boativar`; `valor`
  // is the customer of a contact, or the name to start from.
  void Novo(const std::string& valor);
  // The row of that code put into edit; false when there is none.
  bool Editar(std::int64_t codigo);
  // Checks, stamps and writes the row; raises the person's message when a
  // check refuses it (the row stays as it is).
  void Salvar();
  void Cancelar();

  bool contato() const { return ftbl == "itcontcliente"; }
  const std::string& tabela() const { return ftbl; }
  const std::string& exibe() const { return fexibe; }
  std::string campoNome() const { return "nm" + ftbl; }
  platform::db::Query& query() { return *qry_; }
  // The row's code as text.
  std::string codigo() const;

 private:
  std::unique_ptr<platform::db::Query> qry_;
  std::string ftbl;
  std::string fexibe;
  bool fboemail;
};

// The stage change of service orders and rentals: the current stage, the
// stages it may move to and the justification the table asks for.
struct TParametroMudardePara {
  std::string tabela;
  std::int64_t codigo = 0;
  std::string dsjustificativa;
  void inicializar() { *this = TParametroMudardePara(); }
};

class TMudarEtapa {
 public:
  explicit TMudarEtapa(const TParametroMudardePara& p);
  bool pedeJustificativa() const;  // "stlocacao", "stitlocacao", "etapa"
  bool mostraAtual() const { return fcodigo != 0; }
  std::string nomeAtual() const;
  // The names the combo lists, in the table's order.
  std::vector<std::string> destinos() const;
  // "&Ok" is enabled when a target is chosen and, except for "stlocacao", a
  // justification is typed.
  bool okHabilitado(const std::string& escolhido, const std::string& justificativa) const;
  // The code of the chosen target.
  std::int64_t codigoDe(const std::string& escolhido) const;

 private:
  std::string ftabela;
  std::int64_t fcodigo;
};

}  // namespace orvane::ui
