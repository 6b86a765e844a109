/*
 * Maps an appointment to its table row, derives its duration from a start and an end, and totals
 * lists of appointments. Meta() ties the data members to their columns. CalcularDuracao turns the
 * issue date and two clock times into timestamps and hands them to DefinirPeriodo, which does the
 * actual writing of the timestamps and both durations. The list totals add up the stored qtduracao
 * and recalculate nothing, so a changed start or end counts only after one of those two calls.
 */
#include "production/appointments/orm/apontamento.h"

#include "session/rotina/datahora.h"

namespace orvane::production {

using namespace persistence;

const RecordMeta& TApontamento::Meta() {
  // Built once, on the first call, and shared by every later caller. A member added to the class
  // stays outside this description until it gets a line here.
  static const RecordMeta m = [] {
    using R = TApontamento;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdapontamento, "cdapontamento", Pk));
    c.push_back(col(&R::cdtpapontamento, "cdtpapontamento", FK | AObrigatorio));
    c.push_back(col(&R::cdproduto, "cdproduto", FK));
    c.push_back(col(&R::cdstapontamento, "cdstapontamento", FK));
    c.push_back(col(&R::cditordproducaorecurso, "cditordproducaorecurso", FK));
    c.push_back(col(&R::cdfuncionario, "cdfuncionario", FK));
    c.push_back(col(&R::cdtpmotivoapontamento, "cdtpmotivoapontamento", FK));
    c.push_back(col(&R::cdequipamento, "cdequipamento", FK));
    c.push_back(col(&R::cdordproducao, "cdordproducao", FK));
    c.push_back(col(&R::cdtphoraextra, "cdtphoraextra", FK));
    c.push_back(col(&R::cdtpparada, "cdtpparada", FK));
    c.push_back(col(&R::cdequipamentoapontamento, "cdequipamentoapontamento", FK));
    c.push_back(col(&R::cdcntcusto, "cdcntcusto", FK));
    c.push_back(col(&R::cddigitado, "cddigitado"));
    c.push_back(col(&R::tsfim, "tsfim"));
    c.push_back(col(&R::tsinicio, "tsinicio"));
    c.push_back(col(&R::hrinicio, "hrinicio"));
    c.push_back(col(&R::hrfim, "hrfim"));
    c.push_back(col(&R::hrduracao, "hrduracao"));
    c.push_back(col(&R::qtduracao, "qtduracao"));
    c.push_back(col(&R::dtemissao, "dtemissao"));
    c.push_back(col(&R::qtproducao, "qtproducao"));
    c.push_back(col(&R::qtrefugo, "qtrefugo"));
    c.push_back(col(&R::dsobservacao, "dsobservacao"));
    c.push_back(col(&R::vlunitario, "vlunitario"));
    c.push_back(col(&R::vltotal, "vltotal"));
    c.push_back(col(&R::qtretrabalho, "qtretrabalho"));
    c.push_back(col(&R::qtpeca, "qtpeca"));
    c.push_back(col(&R::hrretrabalho, "hrretrabalho"));
    c.push_back(col(&R::nucntcusto, "nucntcusto"));
    c.push_back(col(&R::dsdesenho, "dsdesenho"));
    c.push_back(col(&R::nucilindro, "nucilindro"));
    c.push_back(col(&R::qtdiametroinicial, "qtdiametroinicial"));
    c.push_back(col(&R::qtdiametrofinal, "qtdiametrofinal"));
    c.push_back(col(&R::qtespessurainicial, "qtespessurainicial"));
    c.push_back(col(&R::qtespessurafinal, "qtespessurafinal"));
    c.push_back(col(&R::qtcomprimentoinicial, "qtcomprimentoinicial"));
    c.push_back(col(&R::qtcomprimentofinal, "qtcomprimentofinal"));
    c.push_back(col(&R::qtdesbastediametro, "qtdesbastediametro"));
    c.push_back(col(&R::qtdesbasteespessura, "qtdesbasteespessura"));
    c.push_back(col(&R::dstaper, "dstaper"));
    c.push_back(col(&R::tpfinalizacao, "tpfinalizacao"));
    c.push_back(col(&R::nujogo, "nujogo"));
    c.push_back(col(&R::cdapontamentonuvem, "cdapontamentonuvem"));
    return RecordMeta("apontamento", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<R>(); });
  }();
  return m;
}

void TApontamento::CalcularDuracao() {
  if (dtemissao.isEmpty() || hrinicio.msOfDay() <= 0 || hrfim.msOfDay() <= 0) return;
  const core::DateTime dia = dtemissao.dateTime();
  // Both times are laid on the same date: 08:00 to 11:30 gives a span of 12,600,000 ms, while
  // 22:00 to 02:00 puts the end before the start and so gives zero hours.
  DefinirPeriodo(dia.addMs(hrinicio.msOfDay()), dia.addMs(hrfim.msOfDay()));
}

void TApontamento::DefinirPeriodo(core::DateTime inicio, core::DateTime fim) {
  tsinicio = inicio;
  tsfim = fim;
  // The timestamps are kept even when this is zero or negative; the two durations then become zero
  // instead of holding the values of an earlier period.
  const std::int64_t span = fim.ms() - inicio.ms();
  hrduracao = core::Time(core::DateTime::fromMs(span > 0 ? span : 0));
  qtduracao = span > 0 ? app::TXDataHora::get_qtduracao(inicio, fim) : 0;
}

double TApontamentoList::qtduracao() const {
  double h = 0;
  for (const auto& a : items) h += a->qtduracao;
  return h;
}

double TApontamentoList::qtduracao(std::int32_t cditordproducaorecurso) const {
  double h = 0;
  for (const auto& a : items)
    if (a->cditordproducaorecurso == cditordproducaorecurso) h += a->qtduracao;
  return h;
}

std::string TApontamentoList::listacdordproducao() const {
  std::string lista;
  // Codes keep the order of the list and their repeats: appointments with orders 12, 0, 12 and 15
  // give "12,12,15", and a list without orders gives an empty string.
  for (const auto& a : items)
    if (a->cdordproducao != 0) lista += (lista.empty() ? "" : ",") + std::to_string(a->cdordproducao);
  return lista;
}

int TApontamentoList::ObterIndice(std::int32_t cdapontamento) const { return indiceDe(&TApontamento::cdapontamento, cdapontamento); }

}  // namespace orvane::production
