/*
 * Maps billing runs, their types and their statuses to tables, and derives the due dates and
 * history text a run needs. Each Meta() builds its column list once, and registerBillingRecords
 * hands all of them, with the list records, to the registry. Carregar has to run before
 * ObterDtvencimento and GerarDSHistoricoTipo, because both read the type object it fills and not
 * just the run's own columns. Dates are computed on civil year, month and day, with the day
 * lowered to fit short months.
 */
#include "services/billing/orm/faturamento.h"

#include <cstdio>

#include "core/errors.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"
#include "services/billing/orm/listas.h"

namespace orvane::services {

using namespace persistence;

namespace {

// `mes` must be 1 to 12, since it indexes the table directly. February gets 29 days in years
// divisible by 4 but not by 100, or divisible by 400: 2024 and 2000 do, 1900 does not.
int diasNoMes(int ano, int mes) {
  static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool bissexto = (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
  return mes == 2 && bissexto ? 29 : dias[mes - 1];
}

// Only the upper end is limited: day 31 in April gives the 30th, while a day below 1 goes to
// fromCivil as it is.
core::Date diaNoMes(int ano, int mes, int dia) {
  const int ultimo = diasNoMes(ano, mes);
  return core::Date::fromCivil(ano, mes, dia > ultimo ? ultimo : dia);
}

}  // namespace

// Builds on TPersistentObject and not on TRegistroOrvane like the other two records, which is why
// Carregar selects a status by its code alone, without the company.
const RecordMeta& TStFaturamento::Meta() {
  static const RecordMeta m = [] {
    using R = TStFaturamento;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdstfaturamento, "cdstfaturamento", Pk));
    c.push_back(col(&R::nmstfaturamento, "nmstfaturamento", AObrigatorio));
    c.push_back(col(&R::nucor, "nucor"));
    c.push_back(col(&R::bonovo, "bonovo"));
    c.push_back(col(&R::boalterar, "boalterar"));
    c.push_back(col(&R::boexcluir, "boexcluir"));
    c.push_back(col(&R::bogerarinfo, "bogerarinfo"));
    c.push_back(col(&R::bogerarpedido, "bogerarpedido"));
    c.push_back(col(&R::bogerarsaida, "bogerarsaida"));
    c.push_back(col(&R::bogerarcdbarra, "bogerarcdbarra"));
    return RecordMeta("stfaturamento", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<R>(); });
  }();
  return m;
}

// The static is built on the first call and shared from then on. A field added to the class is not
// part of the record until it has a line here, with the column name as the table spells it.
const RecordMeta& TTpFaturamento::Meta() {
  static const RecordMeta m = [] {
    using R = TTpFaturamento;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdtpfaturamento, "cdtpfaturamento", Pk));
    c.push_back(col(&R::nmtpfaturamento, "nmtpfaturamento"));
    c.push_back(col(&R::cdtpsaida, "cdtpsaida", FK));
    c.push_back(col(&R::cdcondpagto, "cdcondpagto", FK));
    c.push_back(col(&R::cdtpcobranca, "cdtpcobranca", FK));
    c.push_back(col(&R::bopedido, "bopedido"));
    c.push_back(col(&R::bocliente, "bocliente"));
    c.push_back(col(&R::boproduto, "boproduto"));
    c.push_back(col(&R::bocampanha, "bocampanha"));
    c.push_back(col(&R::cdtppedidocampanha, "cdtppedidocampanha", FK));
    c.push_back(col(&R::cdtppedidoarquivo, "cdtppedidoarquivo", FK));
    c.push_back(col(&R::cdtppedidomensalidade, "cdtppedidomensalidade", FK));
    c.push_back(col(&R::cdtpfaturamentomodelo, "cdtpfaturamentomodelo"));
    c.push_back(col(&R::cdprodutomensalidade, "cdprodutomensalidade", FK));
    c.push_back(col(&R::bomensalidadeproporcional, "bomensalidadeproporcional"));
    c.push_back(col(&R::nudiascarenciamensalidade, "nudiascarenciamensalidade"));
    c.push_back(col(&R::cdprodutosubtotal, "cdprodutosubtotal", FK));
    c.push_back(col(&R::cdprodutoreembolso, "cdprodutoreembolso", FK));
    c.push_back(col(&R::bodtvencimentofixa, "bodtvencimentofixa"));
    c.push_back(col(&R::dshistorico, "dshistorico"));
    c.push_back(col(&R::boperiodo, "boperiodo"));
    c.push_back(col(&R::bonfse, "bonfse"));
    c.push_back(col(&R::bonfsenenviarsedebito, "bonfsenenviarsedebito"));
    c.push_back(col(&R::cdeventoemail, "cdeventoemail", FK));
    c.push_back(col(&R::cdrota, "cdrota", FK));
    c.push_back(col(&R::vlminimo, "vlminimo"));
    c.push_back(col(&R::vlacrescimo, "vlacrescimo"));
    c.push_back(col(&R::nudia, "nudia"));
    return RecordMeta("tpfaturamento", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<R>(); });
  }();
  return m;
}

// Model 0 counts as not configured. Only model 1 also needs the order type; other models pass
// without that check.
void TTpFaturamento::CheckTpMensalidade() const {
  if (cdtpfaturamentomodelo == 0)
    throw core::ValidationError("Modelo do arquivo não configurado no tipo de faturamento.");
  if (cdtpfaturamentomodelo == 1 && cdtppedidomensalidade == 0)
    throw core::ValidationError("Tipo de pedido mensalidade não configurado no tipo de faturamento.");
}

// Anything but "S" in `bocliente`, a blank included, counts as no customer list.
bool TTpFaturamento::IsMensalidade() const { return boproduto == "S" && bocliente != "S"; }

std::int32_t TTpFaturamento::Copiar(std::int32_t cdtpfaturamento) {
  TTpFaturamento origem;
  if (!origem.Select(session().cdempresa(), cdtpfaturamento)) return 0;
  TTpFaturamento copia;
  copia.CopiarObjeto(origem);
  // The code comes before the name because nomeDaCopia builds the name from it. Both replace
  // values that CopiarObjeto took from the original.
  copia.cdtpfaturamento = TGerar::GerarCodigo("tpfaturamento");
  copia.nmtpfaturamento = nomeDaCopia("tpfaturamento", "nmtpfaturamento", origem.nmtpfaturamento, copia.cdtpfaturamento);
  // Cleared so that the copy does not carry the original's creation and change times.
  copia.tsinclusao = copia.tsalteracao = {};
  copia.Insert();
  return copia.cdtpfaturamento;
}

// `tpfaturamento` and `stfaturamento` are left out because they are loaded objects, not columns;
// Carregar fills them with selects of their own.
const RecordMeta& TFaturamento::Meta() {
  static const RecordMeta m = [] {
    using R = TFaturamento;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdfaturamento, "cdfaturamento", Pk));
    c.push_back(col(&R::cdstfaturamento, "cdstfaturamento", FK));
    c.push_back(col(&R::cdtpfaturamento, "cdtpfaturamento", FK));
    c.push_back(col(&R::cdsetboleto, "cdsetboleto", FK));
    c.push_back(col(&R::dtfaturamento, "dtfaturamento"));
    c.push_back(col(&R::dtvencimento, "dtvencimento"));
    c.push_back(col(&R::dtinicio, "dtinicio"));
    c.push_back(col(&R::dttermino, "dttermino"));
    return RecordMeta("faturamento", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<R>(); });
  }();
  return m;
}

bool TFaturamento::Carregar(std::int32_t codigo) {
  if (!Select(session().cdempresa(), codigo)) return false;
  // Type and status are reset first, so an object used for a second run does not keep the first
  // run's when the new codes are 0. A code without a row does not make the load fail: the results
  // of these two selects are not checked.
  tpfaturamento = TTpFaturamento{};
  if (cdtpfaturamento != 0) tpfaturamento.Select(session().cdempresa(), cdtpfaturamento);
  stfaturamento = TStFaturamento{};
  if (cdstfaturamento != 0) stfaturamento.Select(cdstfaturamento);
  return true;
}

// With a due date of 20 March, day 25 gives 25 March, and day 10, already past, gives 10 April.
// With 31 January 2025, day 30 is earlier and moves on to February, where it is lowered to the
// 28th.
core::Date TFaturamento::ObterDtvencimento(std::int32_t dia) const {
  if (tpfaturamento.bopedido != "S" || dia == 0 || tpfaturamento.bodtvencimentofixa == "S") return dtvencimento;
  const core::CivilDateTime v = dtvencimento.civil();
  const core::Date mesmo = diaNoMes(v.year, v.month, dia);
  if (mesmo >= dtvencimento) return mesmo;
  // December rolls over to January of the next year: a due date of 20 December 2024 with day 5
  // gives 5 January 2025.
  const int mes = v.month == 12 ? 1 : v.month + 1;
  const int ano = v.month == 12 ? v.year + 1 : v.year;
  return diaNoMes(ano, mes, dia);
}

std::string TFaturamento::GerarDSHistoricoTipo() const {
  static const std::string marca = "faturamento.dtfaturamento.mm/yyyy";
  const core::CivilDateTime d = dtfaturamento.civil();
  char mes[16];
  std::snprintf(mes, sizeof mes, "'%02d/%04d'", d.month, d.year);
  std::string texto = tpfaturamento.dshistorico;
  // The search goes on 9 characters further, the length of a replacement such as '03/2024' with
  // its quotes, so inserted text is not scanned again and each marker is replaced. A template
  // without the marker comes back unchanged.
  for (std::size_t p = texto.find(marca); p != std::string::npos; p = texto.find(marca, p + 9))
    texto.replace(p, marca.size(), mes);
  return texto;
}

// Also registers the list records, so one call covers both groups. The Meta objects are function
// statics, so the addresses in this list stay valid until the program ends.
void registerBillingRecords() {
  for (const RecordMeta* m : {&TStFaturamento::Meta(), &TTpFaturamento::Meta(), &TFaturamento::Meta()})
    registerRecord(*m);
  registerBillingListRecords();
}

}  // namespace orvane::services
