#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"
#include "platform/db/connection.h"

namespace orvane::finance {

class TBaixa;
class TMovBancario;

// The one write path of settlement rows (`baixa`) and bank moves
// (`movbancario`). Every insert, change and deletion runs in the caller's
// transaction and keeps in step what the rows are the source of:
// - a receivable or payable title: settled total, balance, received total,
//   the discount, fine, interest, return and rebate sums, the date and user of
//   its highest-coded row, the status (2 at a balance of exactly zero, 4 with
//   settlements and a balance, 1 without; a returned title, 3, keeps it) and,
//   for a receivable, the open commission (the commission's share of what is
//   still owed); a face value below the settled total is refused;
// - a customer or supplier advance: used total (the nets of the rows that
//   consume it, its creation row aside), balance, status (2 at zero, else 1)
//   and settlement date;
// - an account: its book balance, the running balance of the move and of every
//   later one, and the book-history days from the move's date (moves after
//   `dtsaldo` count).
// It locks the title, advance and account it touches, refuses a settlement
// above the title's or the advance's balance and a move on a closed cash day.
// The database refuses a write of these tables from a transaction the
// service did not mark (database/12_titles.sql, database/15_bank.sql).
class BalanceService {
 public:
  explicit BalanceService(platform::db::Transaction& tr);
  ~BalanceService();
  BalanceService(const BalanceService&) = delete;
  BalanceService& operator=(const BalanceService&) = delete;

  platform::db::Transaction& transacao() { return tr_; }

  // Runs `work` in a new transaction of the session's connection and commits it.
  static void emTransacao(const std::function<void(BalanceService&)>& work);

  // ---- settlements
  // Gives the row its company, code (generator of "baixa"), type 1 and
  // insertion stamps where empty, then inserts it.
  void incluirBaixa(TBaixa& baixa);
  // Writes every column of the row from memory (change stamps set).
  void alterarBaixa(TBaixa& baixa);
  // False when the row does not exist.
  bool excluirBaixa(std::int64_t cdempresa, std::int32_t cdbaixa);
  // Settlements of titles only (each of one receivable or one payable),
  // written together: the same checks and recomputations as one incluirBaixa
  // per row, with the titles read and summed by one statement each, the codes
  // taken in one step and the rows written by one prepared insert; each title
  // is written over the record version read, and one changed since is locked
  // and checked again. A row over its title's balance refuses the whole list.
  void incluirBaixasDeTitulos(std::vector<TBaixa>& baixas);
  // Columns no balance reads (commission and tax shares, assessment date):
  // written without recomputing anything. The database refuses any other.
  void alterarColunasBaixa(std::int64_t cdempresa, std::int32_t cdbaixa, const platform::db::Params& colunas);

  // ---- bank moves
  // Company, code (generator of "movbancario") and stamps where empty; the
  // amount goes to `vlpagamento` for nature "D", to `vldeposito` for "C".
  void incluirMovimento(TMovBancario& movimento);
  void alterarMovimento(TMovBancario& movimento);
  // Deletes the move's settlements (their titles and advances reopen), then
  // the move. False when the move does not exist.
  bool excluirMovimento(std::int64_t cdempresa, std::int32_t cdmovbancario);
  // Columns no balance reads (reconciliation marks, texts, links).
  void alterarColunasMovimento(std::int64_t cdempresa, std::int32_t cdmovbancario,
                               const platform::db::Params& colunas);

  // The refusal of a title's face value below what its settlements hold
  // (the receivable or payable form and the service say the same).
  static std::string MensagemValorAbaixoDoBaixado(bool receber, const std::string& numero, core::Currency baixado);

  // ---- recomputation (what the writes above run; the repair of BalanceCheck)
  // A title whose face value is below what its settlements hold is refused
  // (core::ValidationError) and nothing of it written.
  void recalcularDuplicata(std::int32_t cdduplicata);
  void recalcularAutpagto(std::int32_t cdautpagto);
  void recalcularAdntCliente(std::int64_t cdempresa, std::int32_t cdadntcliente);
  void recalcularAdntFornecedor(std::int64_t cdempresa, std::int32_t cdadntfornecedor);
  // From `desde` on (the whole account when empty).
  void recalcularConta(std::int64_t cdempresa, std::int32_t cdconta, core::Date desde = {});

 private:
  struct Alvos;  // the titles and advances a settlement row touches
  // Marks the transaction for the database's guards while a write of the
  // service runs; nested writes keep the outer mark and restore it.
  class Marca {
   public:
    Marca(BalanceService& s, const char* valor) : s_(s), anterior_(s.marca_) {
      if (anterior_ != valor) s_.marcar(valor);
    }
    ~Marca() {
      if (s_.marca_ != anterior_) {
        try {
          s_.marcar(anterior_);
        } catch (...) {
        }
      }
    }
    Marca(const Marca&) = delete;
    Marca& operator=(const Marca&) = delete;

   private:
    BalanceService& s_;
    std::string anterior_;
  };

  platform::db::Statement& st(const std::string& sql);
  void marcar(const std::string& valor);
  Alvos alvosDaBaixa(std::int64_t cdempresa, std::int32_t cdbaixa, core::Currency* vlbaixa,
                     core::Currency* vlliquido, std::int32_t* cdmovbancario);
  void conferir(const Alvos& alvos, std::int64_t cdempresa, std::int32_t cdbaixa, core::Currency vlbaixa,
                core::Currency vlliquido, std::int32_t cdmovbancario);
  void recalcular(const Alvos& alvos);
  void conferirCaixa(std::int64_t cdempresa, std::int32_t cdconta, core::Date dia, bool exclusao);
  void conferirCaixaDoMovimento(std::int64_t cdempresa, std::int32_t cdmovbancario, bool exclusao);
  void bloquear(const std::string& sql, const platform::db::Params& params);
  void recalcularTitulo(const char* tabela, std::int32_t codigo);
  struct SomasTitulo;
  struct TituloLido {
    bool receber = false;
    std::string numero;
    core::Currency face, comissao;
    std::int64_t status = 0;
    std::int64_t versao = 0;  // the row's record version when read without a lock
  };
  struct SomasTitulo {
    std::int64_t n = 0, maiorCodigo = 0, usuario = 0;
    core::Currency vlbaixa, vlliquido, vldesconto, vlmulta, vljuro, vldevolucao, vlabatimento;
    core::Date dtbaixa;
  };
  bool lerTitulo(const char* tabela, std::int32_t codigo, TituloLido& titulo, SomasTitulo* somas = nullptr);
  SomasTitulo somarBaixas(const char* tabela, std::int32_t codigo);
  void ultimaBaixa(const char* tabela, std::int32_t codigo, SomasTitulo& somas);
  // Writes the title's balance columns; with `versao` only over that record
  // version of the row. Returns the rows written.
  std::int64_t gravarTitulo(const char* tabela, std::int32_t codigo, const TituloLido& titulo, const SomasTitulo& somas,
                            std::int64_t versao = 0);
  // A settlement of one title only (no advance): the title is read, checked
  // and written once, its sums taken before the insert.
  void incluirBaixaDeTitulo(TBaixa& baixa, const char* tabela, std::int32_t codigo);
  // The session's server time, read once per service.
  core::DateTime agora();
  void carimbarInclusao(TBaixa& baixa);
  void recalcularAdiantamento(const char* tabela, std::int64_t cdempresa, std::int32_t codigo);

  platform::db::Transaction& tr_;
  std::map<std::string, std::unique_ptr<platform::db::Statement>> cache_;
  std::string marca_;  // the transaction's mark as this service set it
  core::DateTime agora_;
};

}  // namespace orvane::finance
