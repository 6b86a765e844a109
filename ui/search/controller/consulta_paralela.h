#pragma once
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/query.h"

namespace orvane::ui {

// Runs the requeries of a type-ahead list away from the screen thread, on a
// connection of its own to the session's database: each asks for the first
// page of a statement, a newer request breaks off an older one still running
// (the database cancels it), and only the newest request's answer is handed
// to the screen thread. The rows beyond the first page are fetched later by
// the list from the same cursor, while this runs nothing.
class TConsultaParalela {
 public:
  // A query opened on this connection holding the first page; its cursor
  // gives the rest.
  using Rows = std::unique_ptr<platform::db::Query>;
  // Runs a task on the screen thread (the screen's event loop queues it).
  using Entrega = std::function<void(std::function<void()>)>;
  using Pronto = std::function<void(Rows)>;
  using Falha = std::function<void(std::exception_ptr)>;
  // Gives the statement to open, run on the requeries' connection first (it
  // may read what it needs there; the database breaks it off as it does the
  // statement).
  using Preparo = std::function<std::string(platform::db::Connection&)>;

  TConsultaParalela(platform::db::ConnectionSettings settings, Entrega entrega);
  ~TConsultaParalela();  // Parar()
  TConsultaParalela(const TConsultaParalela&) = delete;
  TConsultaParalela& operator=(const TConsultaParalela&) = delete;

  // Asks for `sql` and its first `linhas` rows (all when negative). On the
  // screen thread later: `pronto` with the rows, or `falha` with the error,
  // only when no newer request came meanwhile. Returns the request's number.
  std::uint64_t Consultar(std::string sql, int linhas, Pronto pronto, Falha falha);
  // The same for the statement `preparo` gives.
  std::uint64_t Consultar(Preparo preparo, int linhas, Pronto pronto, Falha falha);
  // The number of the newest request; 0 before any.
  std::uint64_t Ultima() const;
  // True while a request waits or runs (the connection is in use).
  bool Ocupada() const;
  // Frees a list's former cursor on this connection's thread.
  void Descartar(Rows rows);
  // Requests run on the database, whether they ended, failed or were broken
  // off.
  int Executadas() const;
  // Breaks off what runs, drops what waits and ends the thread; the
  // connection stays open until destruction, so cursors handed out can still
  // be closed.
  void Parar();

 private:
  struct Pedido {
    std::uint64_t numero = 0;
    Preparo preparo;
    int linhas = 0;
    Pronto pronto;
    Falha falha;
  };
  void laco();

  platform::db::ConnectionSettings settings_;
  Entrega entrega_;
  platform::db::Connection conexao_;
  mutable std::mutex mutex_;
  std::condition_variable cv_;
  std::optional<Pedido> pendente_;
  std::vector<Rows> descartes_;
  std::uint64_t ultima_ = 0;
  std::uint64_t rodando_ = 0;
  int executadas_ = 0;
  bool parar_ = false;
  bool aberta_ = false;  // the connection is open (set once, by the thread)
  std::thread thread_;
};

// A type-ahead list whose rows come from a query opened on the requeries'
// connection (Adotar), fetched from it on demand while that connection runs
// nothing else; opened by itself it is an ordinary query.
class TListaParalela : public platform::db::Query {
 public:
  using Query::Query;
  ~TListaParalela() override;
  // Shows the rows `fonte` has read, with its statement as this list's SQL;
  // later pages come from it `pagina` rows at a time. Hands back the former
  // source (empty when none), to be freed on its connection's thread.
  TConsultaParalela::Rows Adotar(TConsultaParalela::Rows fonte, int pagina);
  // Closes the list and hands back its source (empty when none), to be freed
  // on its connection's thread.
  TConsultaParalela::Rows Soltar();
  // While set and answering false, no rows are fetched on demand.
  std::function<bool()> podeBuscar;
  void close() override;

 protected:
  bool fetchMore() override;

 private:
  void copiar(platform::db::Query& fonte, int desde);
  TConsultaParalela::Rows fonte_;
  int pagina_ = 0;
};

}  // namespace orvane::ui
