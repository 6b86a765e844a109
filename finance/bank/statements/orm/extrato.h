#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "finance/titles/payables/orm/lista.h"
#include "persistence/orm/registro.h"

namespace orvane::finance {

// A statement-line type: the transaction type exactly as the bank file writes it.
class TTPExtrato : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TTPExtrato)
 public:
  std::int32_t cdtpextrato = 0;
  std::string nmtpextrato;};

// A statement-line category: the memo text exactly as the bank file writes it.
class TCatExtrato : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TCatExtrato)
 public:
  std::int32_t cdcatextrato = 0;
  std::string nmcatextrato;
  std::string boativar;};

// One line of the bank's own statement of an account; `vlextrato` is signed
// (negative for a debit).
class TExtrato : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TExtrato)
 public:
  std::int32_t cdextrato = 0;
  std::int32_t cdcatextrato = 0;
  std::int32_t cdmovbancario = 0;
  std::int32_t cdconta = 0;
  core::Date dtemissao;
  std::string cdnatureza;
  std::int32_t cdtpextrato = 0;
  std::string nuextrato;
  core::Currency vlextrato;
  core::Currency vlsaldo;
  std::string boconciliado;
  std::string dsobservacao;
  core::Currency vlpagamento;
  core::Currency vldeposito;  // Owned, loaded on demand.
  TTPExtrato tpextrato;
  TCatExtrato catextrato;
};

// A learned rule: the movement type, history and account proposed for lines
// of a type and category.
class TLinkExtrato : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TLinkExtrato)
 public:
  std::int32_t cdlinkextrato = 0;
  std::int32_t cdmovimentacao = 0;
  std::int32_t cdtpextrato = 0;
  std::int32_t cdcatextrato = 0;
  std::int64_t cdfornecedor = 0;
  std::int32_t cdplconta = 0;
  std::string dsextrato;
  std::string dshistorico;
  std::string nuplconta;};

class TextratoList : public TListaFinanceira<TExtrato, &TExtrato::cdextrato> {
 public:
  // True when a listed line has the candidate's type, category, amount, date and number.
  bool ExisteOFX(const TExtrato& candidato) const;
};

// The statement types and categories met so far, with find-or-create by name.
template <class T, std::int32_t T::*Codigo, std::string T::*Nome>
class TListaNomeExtrato : public TListaFinanceira<T, Codigo> {
 public:
  using TListaFinanceira<T, Codigo>::items;
  int IndiceNome(const std::string& nome) const {
    for (std::size_t i = 0; i < items.size(); ++i)
      if ((*items[i]).*Nome == nome) return static_cast<int>(i);
    return -1;
  }
  // The position of the code, appending the row loaded by key when absent (it
  // stays, with code 0 and no name, when no row holds the code).
  int AdicionarSenaoExistir(std::int32_t codigo) {
    int i = this->indice(codigo);
    if (i >= 0) return i;
    T* r = persistence::TRecordList<T>::New();
    r->Select(codigo);
    return static_cast<int>(items.size()) - 1;
  }
  std::string NomedoCodigo(std::int32_t codigo) {
    int i = AdicionarSenaoExistir(codigo);
    return i < 0 ? std::string() : (*items[i]).*Nome;
  }
};

class TtpextratoList : public TListaNomeExtrato<TTPExtrato, &TTPExtrato::cdtpextrato, &TTPExtrato::nmtpextrato> {
 public:
  // The code of the name, inserting a new type at once when none has it.
  std::int32_t getcodigo(const std::string& nome);
};

class TcatextratoList
    : public TListaNomeExtrato<TCatExtrato, &TCatExtrato::cdcatextrato, &TCatExtrato::nmcatextrato> {
 public:
  // The code of the name, inserting a new category ("S" active) at once when none has it.
  std::int32_t getcodigo(const std::string& nome);
};

class TlinkextratoList : public TListaFinanceira<TLinkExtrato, &TLinkExtrato::cdlinkextrato> {
 public:
  // The position of the first rule of the pair, loading it when not listed; -1 when none exists.
  int AdicionarSeNaoExistir(std::int32_t acdtpextrato, std::int32_t acdcatextrato);
};

}  // namespace orvane::finance
