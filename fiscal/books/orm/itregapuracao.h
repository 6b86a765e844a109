#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"

namespace orvane::fiscal {

// An E111 adjustment of an assessment line (the CIAP credit is one).
class TE111Ajuste : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TE111Ajuste)
 public:
  std::int32_t cde111ajuste = 0;
  std::int32_t cditregapuracao = 0;
  std::int32_t cdtpe111ajuste = 0;
  std::string nutpe111ajuste;
  core::Currency vlajuste;
  std::string nme111ajuste;
};

class Te111AjusteList : public persistence::TRecordList<TE111Ajuste> {};

// A kind of E111 adjustment, credit ("C") or debit ("D").
class TTpE111Ajuste : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TTpE111Ajuste)
 public:
  std::int32_t cdtpe111ajuste = 0;
  std::string nutpe111ajuste;
  std::string nmtpe111ajuste;
  std::string cdnatureza;
};

// The assessment line of one tax kind of a book: debits, credits, the balance
// carried from the previous book, what is due and what is carried on.
class TItRegApuracao : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItRegApuracao)
 public:
  Te111AjusteList e111ajuste;  // owned, not a column
  std::int32_t cditregapuracao = 0;
  std::int32_t cdlp1a = 0;
  std::int32_t cdtpimposto = 0;
  core::Currency vldebito;
  core::Currency vldoutros;
  core::Currency vldestorno;
  core::Currency vldtotal;
  core::Currency vlcredito;
  core::Currency vlcoutros;
  core::Currency vlcestorno;
  core::Currency vlcsubtotal;
  core::Currency vlcsaldocredor;
  core::Currency vlctotal;
  core::Currency vlsaldodevedor;
  core::Currency vldeducoes;
  core::Currency vlimposto;
  core::Currency vlsaldocredor;
  core::Currency vl_aj_creditos;
  core::Currency vl_deb_esp;
  core::Currency vldressarcimento;
  core::Currency vl_deb_st;
  std::string dsobservacao;

  TItRegApuracao() = default;
  TItRegApuracao(const TItRegApuracao& o);
  TItRegApuracao& operator=(const TItRegApuracao& o);

  // The full assessment of a stored line after its adjustments changed.
  void Calcular();
  // The generator's assessment: the carried balance enters the credit subtotal.
  void CalcularLivro();
};

class TitregapuracaoList : public persistence::TRecordList<TItRegApuracao> {
 public:
  core::Currency vl_deb_st() const;
  // The line of that tax kind; null when none.
  TItRegApuracao* tpimposto(std::int32_t cdtpimposto);
};

}  // namespace orvane::fiscal
