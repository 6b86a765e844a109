#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"

namespace orvane::fiscal {

// One asset of the CIAP control in one book: its ICMS is credited in 48 monthly
// instalments; the row holds the instalment of this book and what was taken and
// what is left. Rows from documents are kind 2; kind 1 rows are the opening balance.
class TLp1aCiapi : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TLp1aCiapi)
 public:
  std::int32_t cdlp1aciapi = 0;
  std::int32_t cdproduto = 0;
  std::int32_t cditsaida = 0;
  std::int32_t cditentrada = 0;
  std::int32_t cdtpciapi = 0;
  std::int64_t cdfornecedor = 0;
  std::int64_t cdcliente = 0;
  std::int32_t cdlp1a = 0;
  std::int32_t cdtpmercadoriaativo = 0;
  std::int32_t cdindicadoremitente = 0;
  std::string nudocfiscalicms;
  std::int32_t nuparcela = 0;
  core::Currency vlajuste;
  std::int32_t nudocumento = 0;
  std::string cddigitado;
  core::Currency vlicmssubtrib;
  core::Currency vlicmsfrete;
  core::Currency vlicmsdifaliquota;
  std::int32_t nuitem = 0;
  std::string cdindividualbem;
  std::string nuserie;
  core::Date dtemissao;
  core::Currency vlicms;
  core::Currency vldeducao;
  core::Currency vlsaldo;
  std::string boativado;
  std::string nuchavenfe;
  core::Currency vlsaldoanterior;
  core::Currency vldeducaoanterior;
  double qtitem = 0;

  // The row's ICMS total.
  core::Currency ObterValorAjuste() const;
  void Atualizar();
  std::string nmtipo() const;
  std::string Descricao2() const;
  std::string Descricao() const;
};

class TLp1aCiapiList : public persistence::TRecordList<TLp1aCiapi> {
 public:
  core::Currency vlajuste() const;
  // The ICMS totals of the opening-balance rows (kind 1).
  core::Currency SaldoAnterior() const;
  // Raises when two rows share product and kind.
  void VerificarRepetido() const;
};

// A CIAP movement kind (installation data; 1 opening balance, 2 from a document).
class TTpCiapi : public persistence::TPersistentObject {
  ORVANE_RECORD(TTpCiapi)
 public:
  std::int32_t cdtpciapi = 0;
  std::string nmtpciapi;
  std::string sgtpciapi;
};

class TtpciapiList : public persistence::TRecordList<TTpCiapi> {
 public:
  // Raises "Índice inválido para o código ... do Tipo Ciapi." when absent.
  int indice(std::int32_t codigo) const;
};

}  // namespace orvane::fiscal
