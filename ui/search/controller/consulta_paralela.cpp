/*
 * Runs statements on one worker thread with its own connection and passes the newest answer back
 * through `entrega_`. Requests go through a single waiting slot: a new one replaces one not yet
 * started and cancels one already running, and the request numbers decide whether an answer is
 * still wanted. The mutex guards the state that callers and the worker share, while the statements
 * themselves run outside it. The list copies an answer's rows and keeps its query, from which
 * later pages are read.
 */
#include "ui/search/controller/consulta_paralela.h"

#include <utility>

#include "platform/db/cancel.h"
#include "platform/db/errors.h"

namespace orvane::ui {

namespace db = platform::db;

TConsultaParalela::TConsultaParalela(db::ConnectionSettings settings, Entrega entrega)
    : settings_(std::move(settings)), entrega_(std::move(entrega)) {
  // Started in the body, once the members `laco` uses are built.
  thread_ = std::thread([this] { laco(); });
}

TConsultaParalela::~TConsultaParalela() {
  Parar();
  // The thread has ended, so cursors handed back since then are freed here, before their
  // connection closes.
  descartes_.clear();
  conexao_.close();
}

std::uint64_t TConsultaParalela::Consultar(std::string sql, int linhas, Pronto pronto, Falha falha) {
  return Consultar([sql = std::move(sql)](db::Connection&) { return sql; }, linhas, std::move(pronto),
                   std::move(falha));
}

std::uint64_t TConsultaParalela::Consultar(Preparo preparo, int linhas, Pronto pronto, Falha falha) {
  std::lock_guard<std::mutex> l(mutex_);
  Pedido p;
  // Numbers start at 1, which leaves 0 to mean "no request" in `rodando_` and in an empty Pedido.
  p.numero = ++ultima_;
  p.preparo = std::move(preparo);
  p.linhas = linhas;
  p.pronto = std::move(pronto);
  p.falha = std::move(falha);
  // Overwrites a request still waiting: with 1 running and 2 waiting, request 3 drops 2 without
  // calling its callbacks.
  pendente_ = std::move(p);
  // The older statement's answer would be dropped anyway: the database stops
  // working on it now.
  if (rodando_ != 0 && aberta_) db::cancelOperation(conexao_);
  cv_.notify_one();
  return ultima_;
}

std::uint64_t TConsultaParalela::Ultima() const {
  std::lock_guard<std::mutex> l(mutex_);
  return ultima_;
}

bool TConsultaParalela::Ocupada() const {
  std::lock_guard<std::mutex> l(mutex_);
  return rodando_ != 0 || pendente_.has_value();
}

void TConsultaParalela::Descartar(Rows rows) {
  if (!rows) return;
  std::lock_guard<std::mutex> l(mutex_);
  descartes_.push_back(std::move(rows));
  cv_.notify_one();
}

int TConsultaParalela::Executadas() const {
  std::lock_guard<std::mutex> l(mutex_);
  return executadas_;
}

void TConsultaParalela::Parar() {
  {
    std::lock_guard<std::mutex> l(mutex_);
    if (parar_ && !thread_.joinable()) return;
    parar_ = true;
    pendente_.reset();
    if (rodando_ != 0 && aberta_) db::cancelOperation(conexao_);
    cv_.notify_one();
  }
  // Joined outside the lock, since `laco` needs the mutex to see `parar_` and leave.
  if (thread_.joinable()) thread_.join();
}

void TConsultaParalela::laco() {
  for (;;) {
    Pedido p;
    std::vector<Rows> descartes;
    {
      std::unique_lock<std::mutex> l(mutex_);
      cv_.wait(l, [this] { return parar_ || pendente_ || !descartes_.empty(); });
      descartes.swap(descartes_);
      if (parar_) return;  // what was handed back is freed with the connection
      if (pendente_) {
        p = std::move(*pendente_);
        pendente_.reset();
        rodando_ = p.numero;
      }
    }
    descartes.clear();  // former cursors: freed here, where their connection is used
    if (p.numero == 0) continue;
    Rows rows;
    std::exception_ptr erro;
    // A cancel meant for an older statement that had just ended may reach
    // this one: it runs once more then.
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
      erro = nullptr;
      try {
        bool abrir;
        {
          std::lock_guard<std::mutex> l(mutex_);
          abrir = !aberta_;
        }
        if (abrir) {
          conexao_.open(settings_);
          std::lock_guard<std::mutex> l(mutex_);
          // Set only after `open` succeeds: no cancel goes to a connection still opening, and
          // after a failed open the next request tries again.
          aberta_ = true;
        }
        {
          std::lock_guard<std::mutex> l(mutex_);
          ++executadas_;
        }
        const std::string sql = p.preparo(conexao_);
        rows = std::make_unique<db::Query>(conexao_);
        rows->setFetchMode(p.linhas < 0 ? db::FetchMode::All : db::FetchMode::OnDemand, p.linhas);
        rows->setSql(sql);
        rows->open();
        break;
      } catch (const db::DbError& e) {
        rows.reset();
        erro = std::current_exception();
        if (!db::isCancelled(e)) break;
        std::lock_guard<std::mutex> l(mutex_);
        // A cancel while this request is still the newest was not meant for it, so the loop goes
        // round once; a second cancel leaves `erro` set and is delivered to `falha`.
        if (parar_ || ultima_ != p.numero) break;
      } catch (...) {
        erro = std::current_exception();
        break;
      }
    }
    std::unique_lock<std::mutex> l(mutex_);
    rodando_ = 0;
    if (parar_ || ultima_ != p.numero) {
      descartes_.push_back(std::move(rows));  // a newer request came: this answer is stale
      continue;
    }
    // Released first because the delivered task takes the mutex again through `Ultima`.
    l.unlock();
    // std::function needs a copyable callable, which a lambda holding a unique_ptr is not, so the
    // rows travel in a shared box.
    auto caixa = std::make_shared<Rows>(std::move(rows));
    const std::uint64_t numero = p.numero;
    if (erro)
      entrega_([this, numero, erro, falha = std::move(p.falha)] {
        if (Ultima() == numero && falha) falha(erro);
      });
    else
      entrega_([this, numero, caixa, pronto = std::move(p.pronto)] {
        Rows r = std::move(*caixa);
        // Checked again on delivery, as a newer request may have come while the task was queued.
        if (Ultima() != numero) Descartar(std::move(r));
        else if (pronto) pronto(std::move(r));
      });
  }
}

// ---------------------------------------------------------------- the list

TListaParalela::~TListaParalela() = default;

void TListaParalela::copiar(db::Query& fonte, int desde) {
  // Record numbers are 1-based: with 100 rows already copied, `desde` is 100 and copying resumes
  // at 101.
  for (int i = desde + 1; i <= fonte.recordCount(); ++i) {
    fonte.setRecNo(i);
    loadRow(fonte.rowValues());
  }
}

TConsultaParalela::Rows TListaParalela::Adotar(TConsultaParalela::Rows fonte, int pagina) {
  // Taken out before closing, so the former cursor survives this call and the caller decides where
  // it is freed.
  TConsultaParalela::Rows antiga = std::move(fonte_);
  Query::close();
  setSql(fonte->sql());
  resetRows(fonte->fieldDefs());
  beginLoad();
  copiar(*fonte, 0);
  endLoad();
  setActiveBrowse();
  fonte_ = std::move(fonte);
  pagina_ = pagina > 0 ? pagina : 100;
  if (afterOpen) afterOpen(*this);
  return antiga;
}

TConsultaParalela::Rows TListaParalela::Soltar() {
  TConsultaParalela::Rows antiga = std::move(fonte_);
  Query::close();
  return antiga;
}

void TListaParalela::close() {
  fonte_.reset();
  Query::close();
}

bool TListaParalela::fetchMore() {
  if (!fonte_) return Query::fetchMore();
  // The source's cursor lives on the worker's connection, so the gate is asked before touching it.
  if (podeBuscar && !podeBuscar()) return false;
  const int antes = fonte_->recordCount();
  if (!fonte_->fetchNext(pagina_)) return false;
  copiar(*fonte_, antes);
  endLoad();
  notifyChanged();
  return true;
}

}  // namespace orvane::ui
