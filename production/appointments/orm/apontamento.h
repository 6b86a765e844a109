#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "persistence/orm/registro.h"
#include "stock/products/orm/lista.h"

namespace orvane::production {

// One span of work on the shop floor: who worked on which equipment, for
// which order and routing step, when, how many hours, what was produced and
// what the span is worth; with the measurements of a roll-grinding shop.
class TApontamento : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TApontamento)
 public:
  std::int32_t cdapontamento = 0;
  std::int32_t cdtpapontamento = 0;
  std::int32_t cdproduto = 0;
  std::int32_t cdstapontamento = 1;
  std::int32_t cditordproducaorecurso = 0;
  std::int32_t cdfuncionario = 0;
  std::int32_t cdtpmotivoapontamento = 0;
  std::int32_t cdequipamento = 0;
  std::int32_t cdordproducao = 0;
  std::int32_t cdtphoraextra = 1;
  std::int32_t cdtpparada = 0;
  std::int32_t cdequipamentoapontamento = 0;
  std::int32_t cdcntcusto = 0;
  std::string cddigitado;
  core::DateTime tsfim;
  core::DateTime tsinicio;
  core::Time hrinicio;
  core::Time hrfim;
  core::Time hrduracao;
  double qtduracao = 0;
  core::Date dtemissao;
  double qtproducao = 0;
  double qtrefugo = 0;
  std::string dsobservacao;
  core::Currency vlunitario;
  core::Currency vltotal;
  double qtretrabalho = 0;
  double qtpeca = 0;
  core::Time hrretrabalho;
  std::string nucntcusto;
  std::string dsdesenho;
  std::string nucilindro;
  double qtdiametroinicial = 0;
  double qtdiametrofinal = 0;
  double qtespessurainicial = 0;
  double qtespessurafinal = 0;
  double qtcomprimentoinicial = 0;
  double qtcomprimentofinal = 0;
  double qtdesbastediametro = 0;
  double qtdesbasteespessura = 0;
  std::string dstaper;
  std::string tpfinalizacao;
  std::int32_t nujogo = 0;
  // The key of the shop-floor application's row it was imported from.
  std::int64_t cdapontamentonuvem = 0;

  // The span on the appointment's date from its start to its end time, and
  // its hours (minutes as hundredths of an hour, seconds dropped). Nothing
  // changes without a date or with a start or end time of 00:00:00.
  void CalcularDuracao();
  // The same from explicit start and end: the timestamps, the span and the
  // hours; an end before the start is no span.
  void DefinirPeriodo(core::DateTime inicio, core::DateTime fim);
};

class TApontamentoList : public stock::TListaEstoque<TApontamento> {
 public:
  double qtduracao() const;
  double qtduracao(std::int32_t cditordproducaorecurso) const;
  // The order codes of the appointments that have one, joined with ",".
  std::string listacdordproducao() const;
  int ObterIndice(std::int32_t cdapontamento) const;
};

}  // namespace orvane::production
