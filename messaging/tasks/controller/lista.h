#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvane::platform::db {
class Connection;
class Query;
}  // namespace orvane::platform::db

namespace orvane::messaging {

// The rules of the task-list form (messaging/tasks/view/lista.h): the list
// row with its customer's phones, the list's tasks (read-only), OK and the
// moves of tasks between lists.
class TControllerLista {
 public:
  TControllerLista(platform::db::Connection& conexao, std::int32_t cdfuncionario);
  ~TControllerLista();

  // Opens the list `cdlista` of the session's company, or starts a new one.
  void Abrir(std::int32_t cdlista);
  platform::db::Query& lista() const { return *lista_; }
  platform::db::Query& tarefas() const { return *tarefas_; }
  bool novo() const { return novo_; }
  std::int32_t cdlista() const { return cdlista_; }
  // Validates and saves the list (the conclusion dates as for tasks).
  void Ok();
  // The first list of the company under the WHERE text of the list filter;
  // none for a single blank or no list.
  static std::optional<std::int32_t> ListaDoFiltro(const std::string& filtro);
  // Moves the tasks to the list (none: out of any list) in one transaction;
  // false when there was no task. The tasks are read again.
  bool Mover(const std::vector<std::int32_t>& tarefas, std::optional<std::int32_t> destino);

 private:
  void lerTarefas();
  platform::db::Connection& conexao_;
  std::int32_t cdfuncionario_;
  std::unique_ptr<platform::db::Query> lista_, tarefas_;
  std::int32_t cdlista_ = 0;
  bool novo_ = false;
};

}  // namespace orvane::messaging
