/*
 * Supplies the functions that report templates can call and registers them with the report engine
 * when the library is loaded. montar wraps each function in a lambda that takes the template's
 * loosely typed arguments, converts them with texto, numeroFastFunctions and logico, and calls
 * either a shared routine or one of the list functions below. Most list functions turn their codes
 * into parameters with empresaCodigo and let lista run the query and join the rows; two format
 * their rows themselves. A missing argument or a code that is not a number ends in a
 * ValidationError, while a query without rows gives an empty text.
 */
#include "reports/functions/classe/fast_functions.h"

#include "session/rotina/datahora.h"
#include "session/rotina/detail.h"
#include "session/rotina/numbermask.h"
#include "session/rotina/numero.h"
#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/report/engine.h"

namespace orvane::reports {
namespace {

using core::Value;
using platform::db::Params;

// A string passes through unchanged; other types get their display text.
std::string texto(const Value& v) {
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  return core::displayText(v);
}

// Tries the numeric types in turn, then bool as 1 or 0, then text. An empty text counts as 0
// without reaching parseDouble, and whatever is left, such as null or a date, is 0 as well.
double numeroFastFunctions(const Value& v) {
  if (const auto* d = std::get_if<double>(&v)) return *d;
  if (const auto* c = std::get_if<core::Currency>(&v)) return c->toDouble();
  if (const auto* i = std::get_if<std::int32_t>(&v)) return *i;
  if (const auto* l = std::get_if<std::int64_t>(&v)) return static_cast<double>(*l);
  if (const auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
  if (const auto* s = std::get_if<std::string>(&v)) return s->empty() ? 0 : core::parseDouble(*s);
  return 0;
}

// Text is true only as "S" or "true" in either case, so the text "1" is false while the number 1
// is true. Null falls through to the numeric test and is false.
bool logico(const Value& v) {
  if (const auto* b = std::get_if<bool>(&v)) return *b;
  if (const auto* s = std::get_if<std::string>(&v)) return core::equalsIgnoreCase(*s, "S") || core::equalsIgnoreCase(*s, "true");
  return numeroFastFunctions(v) != 0;
}

// Indexes count from 0, and funcao puts the template function's name in the message. The result
// refers into the argument vector, so it is valid only as long as that vector.
const Value& arg(const std::vector<Value>& a, std::size_t i, const char* funcao) {
  if (i >= a.size()) throw core::ValidationError(std::string(funcao) + ": faltam argumentos");
  return a[i];
}

// A numeric code of a list function, as a parameter value.
std::int64_t codigo(const std::string& s) {
  // " 42 " gives 42 and a blank text gives 0, so an unfilled code still runs the query, with code
  // 0. A sign or a decimal point is refused: "-1" and "4.5" both throw.
  const std::string t = core::trimBlanks(s);
  if (t.empty()) return 0;
  for (char c : t)
    if (c < '0' || c > '9') throw core::ValidationError("Código inválido para a função do relatório: " + s);
  return core::parseInt64(t);
}

// The first column of every row, joined by `sep`.
std::string lista(const std::string& sql, const Params& p, const std::string& sep) {
  platform::db::Query q(persistence::session().confire());
  q.setSql(sql);
  q.params() = p;
  q.open();
  std::string out;
  for (q.first(); !q.eof(); q.next()) {
    // The separator is added only once there is text before it: rows 12 and 15 with ", " give "12,
    // 15". No rows give an empty text, which fr_get_check_list_ordem_servico relies on.
    if (!out.empty()) out += sep;
    out += q.field(0).asString();
  }
  return out;
}

// Fixes the parameter names: queries that use this must call the company :e and the document's
// code :c. Both codes are checked here, so a bad one throws before lista opens a query.
Params empresaCodigo(const std::string& cdempresa, const std::string& c) {
  return {{"e", codigo(cdempresa)}, {"c", codigo(c)}};
}

// Right-aligned in `n` characters, never cut.
std::string direita(const std::string& s, int n) { return app::detail::padChars(s, n, " ", true); }

// The declaration and description the designer shows for each function of
// "Funções Orvane", in the order they are offered.
struct Descricao {
  // Must equal the name used in montar, because the description is attached by looking that name
  // up. An entry without a match is skipped silently.
  const char* nome;
  const char* declaracao;
  const char* descricao;
};
constexpr Descricao kDescricoes[] = {
    {"frExtenso", "function frExtenso(Valor : Extended; Monetario:Boolean; Tamanho:integer=120): String",
     " Retorna o valor extenso de um número"},
    {"frNomeMes", "function frNomeMes(mes:integer): String", " Retorna o nome do mês"},
    {"fr_set_criterio_report", "function fr_set_criterio_report(nm:string):String", " Retorna a lista de Critério"},
    {"fr_get_total_hora_minuto", "function fr_get_total_hora_minuto(Tempo:Variant):string;",
     " Retorna número de horas e minutos"},
    {"fr_get_numero_nota_do_cte", "function fr_get_numero_nota_do_cte(cdempresa, cdcte:string):string",
     " Retorna a lista de Número de Notas do CTE"},
    {"fr_get_acessorio_locacao", "function fr_get_acessorio_locacao(cdempresa, cdlocacao:string):string",
     " Retorna a lista de acessórios da Locação"},
    {"fr_get_contas_receber_pedido", "function fr_get_contas_receber_pedido(cdempresa, cdpedido:string):string",
     " Retorna a lista de Contas a Receber do Pedido"},
    {"fr_get_nfe_cte", "function fr_get_nfe_cte(cdempresa, cdcte:string):string", " Retorna a lista de NFE do CTE"},
    {"fr_get_defeito_ordem_servico", "function fr_get_defeito_ordem_servico(cdempresa,cdordserv:string):string",
     " Retorna a lista de defeito da Ordem de Serviço"},
    {"fr_get_risco_pedido", "function fr_get_risco_pedido(cdempresa,cdpedido,cdtprisco:string):string",
     " Retorna a lista de Risco do Paciente"},
    {"fr_get_produto_ordem_servico", "function fr_get_produto_ordem_servico(cdempresa, cdordserv:string):string",
     " Retorna a lista de produto da Ordem de Serviço"},
    {"fr_get_acessorio_ordem_servico", "function fr_get_acessorio_ordem_servico(cdempresa, cdordserv:string):string",
     " Retorna a lista de acessórios da Ordem de Serviço"},
    {"fr_get_defeito_encontrado_ordem_servico",
     "function fr_get_defeito_encontrado_ordem_servico(cdempresa, cdordserv:string):string",
     " Retorna a lista de defeito encontrado da Ordem de Serviço"},
    {"fr_get_check_list_ordem_servico",
     "function fr_get_check_list_ordem_servico(cdempresa, cdordserv, tipo:string; boativo:boolean):string",
     " Retorna o check list da Ordem de Serviço"},
    {"fr_get_tpsensor_produto", "function fr_get_tpsensor_produto(cdempresa, cdproduto:string):string",
     " Retorna o tipo de sensor do produto"},
    {"fr_get_acessorio_produto", "function fr_get_acessorio_produto(cdempresa, cdproduto:string):string",
     " Retorna o acessório do produto"},
};

// Works in two passes: the functions are added by name first, then those listed in kDescricoes are
// added again with their description. A new function therefore needs an entry in both places to be
// shown with its declaration.
platform::report::FunctionSet montar() {
  platform::report::FunctionSet f;
  f.add("frExtenso", [](const std::vector<Value>& a) -> Value {
    // The length is optional and defaults to 120. It is reduced modulo 256 on the next line, so
    // 300 arrives as 44.
    const int tamanho = a.size() > 2 ? static_cast<int>(numeroFastFunctions(a[2])) : 120;
    // Without a second argument the amount is not treated as monetary; the size test runs first,
    // so logico never reads past the end.
    return app::TNumero::Extenso(numeroFastFunctions(arg(a, 0, "frExtenso")), a.size() > 1 && logico(a[1]), tamanho % 256);
  });
  f.add("frNomeMes", [](const std::vector<Value>& a) -> Value {
    // The cast drops decimals, so 3.9 is month 3. Numbers outside 1 to 12 give an empty text and
    // never reach NomeMes.
    const int mes = static_cast<int>(numeroFastFunctions(arg(a, 0, "frNomeMes")));
    return mes >= 1 && mes <= 12 ? app::TXDataHora::NomeMes(mes) : std::string();
  });
  f.add("fr_set_criterio_report", [](const std::vector<Value>& a) -> Value {
    return app::TXStr::set_criterio_report(texto(arg(a, 0, "fr_set_criterio_report")));
  });
  f.add("fr_get_total_hora_minuto", [](const std::vector<Value>& a) -> Value {
    // A date-time or a time is used as it is; anything else is read as days and turned into
    // milliseconds. 1.5 becomes 129600000 ms, which is 36 hours. The added 0.5 rounds to the
    // nearest millisecond, since the cast alone would cut off the fraction.
    const Value& v = arg(a, 0, "fr_get_total_hora_minuto");
    if (const auto* dt = std::get_if<core::DateTime>(&v)) return app::TXDataHora::get_total_hora_minuto(*dt);
    if (const auto* t = std::get_if<core::Time>(&v)) return app::TXDataHora::get_total_hora_minuto(t->dateTime());
    // A number is a span in days, as the date-time type counts it.
    return app::TXDataHora::get_total_hora_minuto(
        core::DateTime::fromMs(static_cast<std::int64_t>(numeroFastFunctions(v) * 86400000.0 + 0.5)));
  });
  // Registers a function of two text arguments. The stored lambda copies nome and fn because it
  // outlives montar; f is held by reference only in dois itself, which is used while f is still
  // being built.
  auto dois = [&f](const char* nome, std::string (*fn)(const std::string&, const std::string&)) {
    f.add(nome, [nome, fn](const std::vector<Value>& a) -> Value {
      return fn(texto(arg(a, 0, nome)), texto(arg(a, 1, nome)));
    });
  };
  dois("fr_get_numero_nota_do_cte", &TFastFunctions::fr_get_numero_nota_do_cte);
  dois("fr_get_acessorio_locacao", &TFastFunctions::fr_get_acessorio_locacao);
  dois("fr_get_contas_receber_pedido", &TFastFunctions::fr_get_contas_receber_pedido);
  dois("fr_get_nfe_cte", &TFastFunctions::fr_get_nfe_cte);
  dois("fr_get_defeito_ordem_servico", &TFastFunctions::fr_get_defeito_ordem_servico);
  f.add("fr_get_risco_pedido", [](const std::vector<Value>& a) -> Value {
    return TFastFunctions::fr_get_risco_pedido(texto(arg(a, 0, "fr_get_risco_pedido")), texto(arg(a, 1, "")),
                                               texto(arg(a, 2, "fr_get_risco_pedido")));
  });
  dois("fr_get_produto_ordem_servico", &TFastFunctions::fr_get_produto_ordem_servico);
  dois("fr_get_acessorio_ordem_servico", &TFastFunctions::fr_get_acessorio_ordem_servico);
  dois("fr_get_defeito_encontrado_ordem_servico", &TFastFunctions::fr_get_defeito_encontrado_ordem_servico);
  // Has its own wrapper because the fourth argument is a flag: through logico a template may pass
  // a boolean, "S" or a non-zero number.
  f.add("fr_get_check_list_ordem_servico", [](const std::vector<Value>& a) -> Value {
    const char* n = "fr_get_check_list_ordem_servico";
    return TFastFunctions::fr_get_check_list_ordem_servico(texto(arg(a, 0, n)), texto(arg(a, 1, n)),
                                                           texto(arg(a, 2, n)), logico(arg(a, 3, n)));
  });
  dois("fr_get_tpsensor_produto", &TFastFunctions::fr_get_tpsensor_produto);
  dois("fr_get_acessorio_produto", &TFastFunctions::fr_get_acessorio_produto);
  // The masks of the engine's texts: numbers with the Brazilian separators, dates.
  f.add("FormatFloat", [](const std::vector<Value>& a) -> Value {
    const Value& v = arg(a, 1, "FormatFloat");
    const std::string mask = texto(arg(a, 0, "FormatFloat"));
    // Tested before the conversion, because numeroFastFunctions would turn null into 0 and the
    // report would print a zero instead of a blank.
    if (core::isNull(v)) return std::string();
    // Currency goes to its own overload and so is not passed through a double.
    if (const auto* c = std::get_if<core::Currency>(&v)) return app::formatNumber(mask, *c);
    return app::formatNumber(mask, numeroFastFunctions(v));
  });
  f.add("FormatDateTime", [](const std::vector<Value>& a) -> Value {
    const Value& v = arg(a, 1, "FormatDateTime");
    const std::string mask = texto(arg(a, 0, "FormatDateTime"));
    // A plain date is widened to a date-time so that one formatter serves both. Other types,
    // including null, numbers and text, give an empty text rather than an error.
    core::DateTime dt;
    if (const auto* d = std::get_if<core::Date>(&v)) dt = d->dateTime();
    else if (const auto* t = std::get_if<core::DateTime>(&v)) dt = *t;
    else return std::string();
    return app::TXDataHora::FormatDateTime(mask, dt);
  });
  // FormatFloat and FormatDateTime have no entry in kDescricoes, so they can be called but keep
  // their plain registration.
  for (const Descricao& d : kDescricoes)
    if (const platform::report::ReportFunction* fn = f.find(d.nome))
      f.add(d.nome, *fn, {d.declaracao, "Funções Orvane", d.descricao});
  return f;
}

}  // namespace

// The static is local so that the set is built on demand: registration below passes only this
// function's address while the library is being loaded. The returned reference stays valid until
// the program ends.
const platform::report::FunctionSet& TFastFunctions::funcoes() {
  static const platform::report::FunctionSet f = montar();
  return f;
}

namespace {
// Offered to every report once this library is loaded.
[[maybe_unused]] const bool kModuloRegistrado = (platform::report::registerModule(&TFastFunctions::funcoes()), true);
}  // namespace

std::string TFastFunctions::fr_get_numero_nota_do_cte(const std::string& cdempresa, const std::string& cdcte) {
  // There is no ORDER BY, so the numbers come in whatever order the database returns them.
  // fr_get_nfe_cte reads the same rows sorted by number and joins them with a comma and no blank.
  return lista("select nunota from cteinfdocnfe where cdempresa=:e and cdcte=:c", empresaCodigo(cdempresa, cdcte), ", ");
}

std::string TFastFunctions::fr_get_acessorio_locacao(const std::string& cdempresa, const std::string& cdlocacao) {
  // The carriage return puts each accessory on a line of its own.
  return lista("select nmitlocacaoacessorio from itlocacaoacessorio where cdempresa=:e and cditlocacao=:c "
               "order by cditlocacaoacessorio",
               empresaCodigo(cdempresa, cdlocacao), "\r");
}

// Needs the total number of instalments in each entry, so it runs its own query instead of using
// lista. Two rows give "Parc. 1/2:", the date, " Valor.:" and the amount, then "|2/2:" and so on.
std::string TFastFunctions::fr_get_contas_receber_pedido(const std::string& cdempresa, const std::string& cdpedido) {
  platform::db::Query q(persistence::session().confire());
  q.setSql("select dtvencimento, vlbaixa from pedidotpag where cdempresa=:e and cdpedido=:c order by dtvencimento");
  q.params() = empresaCodigo(cdempresa, cdpedido);
  q.open();
  // Leaves before the "Parc. " prefix is written, so an order without instalments prints nothing.
  if (q.isEmpty()) return {};
  const int n = q.recordCount();
  std::string out = "Parc. ";
  int i = 0;
  for (q.first(); !q.eof(); q.next()) {
    // i is still 0 on the first row, so no bar precedes it; the next line then raises it to the
    // instalment's number.
    if (i) out += "|";
    out += std::to_string(++i) + "/" + std::to_string(n) + ":" + core::displayDate(q.field(0).asDate()) +
           " Valor.:" + app::TXStr::FormatarMoedaRs(q.field(1).asCurrency(), 0, "");
  }
  return out;
}

std::string TFastFunctions::fr_get_nfe_cte(const std::string& cdempresa, const std::string& cdcte) {
  return lista("select nunota from cteinfdocnfe where cdempresa=:e and cdcte=:c order by nunota",
               empresaCodigo(cdempresa, cdcte), ",");
}

std::string TFastFunctions::fr_get_defeito_ordem_servico(const std::string& cdempresa, const std::string& cdordserv) {
  // The inner join drops a line whose defect is no longer in defeito. The order is that of the
  // lines in the service order, not of the names.
  return lista("select d.nmdefeito from itdefapr i inner join defeito d on d.cdempresa=i.cdempresa and "
               "d.cddefeito=i.cddefeito where i.cdempresa=:e and i.cdordserv=:c order by i.cditdefapr",
               empresaCodigo(cdempresa, cdordserv), ", ");
}

// The risks are not stored on the order. They are reached through the order's patient, the
// patient's profession, and the order's customer's own entry for that profession. If one of these
// links is absent the result is empty.
std::string TFastFunctions::fr_get_risco_pedido(const std::string& cdempresa, const std::string& cdpedido,
                                                const std::string& cdtprisco) {
  Params p = empresaCodigo(cdempresa, cdpedido);
  // Adds the third parameter, :t, to the usual two; it is checked as a number in the same way.
  p.add("t", codigo(cdtprisco));
  return lista(
      "select r.nmrisco from pedido p "
      "inner join paciente pa on pa.cdempresa=p.cdempresa and pa.cdpaciente=p.cdpaciente "
      "inner join profissao pr on pr.cdempresa=pa.cdempresa and pr.cdprofissao=pa.cdprofissao "
      "inner join clienteprofissao cp on cp.cdempresa=p.cdempresa and cp.cdcliente=p.cdcliente and "
      "cp.cdprofissao=pr.cdprofissao "
      "inner join clienteprofissaorisco cr on cr.cdempresa=cp.cdempresa and cr.cdclienteprofissao=cp.cdclienteprofissao "
      "inner join risco r on r.cdempresa=cr.cdempresa and r.cdrisco=cr.cdrisco "
      "left join tprisco t on t.cdempresa=r.cdempresa and t.cdtprisco=r.cdtprisco "
      "where p.cdempresa=:e and p.cdpedido=:c and r.cdtprisco=:t",
      p, ", ");
}

// Builds a small text table, a heading and then one line per item, each ended by a carriage
// return. The columns can line up only in a fixed-pitch font.
std::string TFastFunctions::fr_get_produto_ordem_servico(const std::string& cdempresa, const std::string& cdordserv) {
  platform::db::Query q(persistence::session().confire());
  q.setSql("select p.nmproduto, i.qtitem, i.vlunitario, i.vltotal from itordserv i inner join produto p on "
           "p.cdempresa=i.cdempresa and p.cdproduto=i.cdproduto where i.cdempresa=:e and i.cdordserv=:c "
           "order by i.cditordserv");
  q.params() = empresaCodigo(cdempresa, cdordserv);
  q.open();
  // Without items not even the heading is returned.
  if (q.isEmpty()) return {};
  // The widths 71, 6, 12 and 12 are repeated in the loop below and must be changed in both places.
  // direita never cuts, so a longer number pushes the rest of its line to the right.
  std::string out = app::TXStr::FormatarTextoDireita("Produto", 71, " ") + direita("Qtd", 6) + " " + direita("Valor Unitário", 12) +
                    " " + direita("Total", 12) + "\r";
  for (q.first(); !q.eof(); q.next())
    out += app::TXStr::FormatarTextoDireita(q.field(0).asString(), 71, ".") + direita(q.field(1).asString(), 6) + " " +
           direita(app::TXStr::getmoeda(q.field(2).asCurrency()), 12) + " " +
           direita(app::TXStr::getmoeda(q.field(3).asCurrency()), 12) + "\r";
  return out;
}

std::string TFastFunctions::fr_get_acessorio_ordem_servico(const std::string& cdempresa, const std::string& cdordserv) {
  // The text is put together in SQL: a quantity of 2 and the name Cabo give "2 - Cabo". With || a
  // null quantity makes the whole text null, not just its first part.
  return lista("select i.qtitem || ' - ' || a.nmacessorio from itacessorio i inner join acessorio a on "
               "a.cdempresa=i.cdempresa and a.cdacessorio=i.cdacessorio where i.cdempresa=:e and i.cdordserv=:c "
               "order by i.cditacessorio",
               empresaCodigo(cdempresa, cdordserv), ", ");
}

std::string TFastFunctions::fr_get_defeito_encontrado_ordem_servico(const std::string& cdempresa,
                                                                    const std::string& cdordserv) {
  // Reads itdefenc, where fr_get_defeito_ordem_servico reads itdefapr; both take the names from
  // defeito.
  return lista("select d.nmdefeito from itdefenc i inner join defeito d on d.cdempresa=i.cdempresa and "
               "d.cddefeito=i.cddefeito where i.cdempresa=:e and i.cdordserv=:c order by i.cditdefenc",
               empresaCodigo(cdempresa, cdordserv), ", ");
}

std::string TFastFunctions::fr_get_check_list_ordem_servico(const std::string& cdempresa,
                                                            const std::string& cdordserv, const std::string& tipo,
                                                            bool boativo) {
  // The type names tables and columns: letters and digits only, never SQL.
  for (char c : tipo)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
      throw core::ValidationError("Tipo de check list inválido: " + tipo);
  // The suffix goes into the SQL text because table and column names cannot be bound as
  // parameters, so the check above must stay ahead of this. With "Abc" the query reads ordservabc
  // and tpequipamentoabc.
  const std::string t = core::lowerAscii(tipo);
  Params p = empresaCodigo(cdempresa, cdordserv);
  p.add("a", std::string(boativo ? "S" : "N"));
  // boativo is fixed by the filter, so nusequencia alone decides the order of the names.
  const std::string nomes =
      lista("select e.nmtpequipamento" + t + " from ordserv" + t + " o inner join tpequipamento" + t +
                " e on e.cdempresa=o.cdempresa and e.cdtpequipamento" + t + "=o.cdtpequipamento" + t +
                " where o.cdempresa=:e and o.cdordserv=:c and o.boativo=:a order by o.boativo, o.nusequencia",
            p, ", ");
  // The parentheses are added only around a list with names, so a template never prints an empty
  // pair.
  return nomes.empty() ? nomes : "(" + nomes + ")";
}

std::string TFastFunctions::fr_get_tpsensor_produto(const std::string& cdempresa, const std::string& cdproduto) {
  // Sorted by the key of the linking row, not by the sensor type's name.
  return lista("select t.nmtpsensor from produtotpsensor p inner join tpsensor t on t.cdempresa=p.cdempresa and "
               "t.cdtpsensor=p.cdtpsensor where p.cdempresa=:e and p.cdproduto=:c order by p.cdprodutotpsensor",
               empresaCodigo(cdempresa, cdproduto), ", ");
}

std::string TFastFunctions::fr_get_acessorio_produto(const std::string& cdempresa, const std::string& cdproduto) {
  // Reads the accessories linked to the product itself; fr_get_acessorio_ordem_servico reads those
  // entered on a service order.
  return lista("select a.nmacessorio from produtoacessorio p inner join acessorio a on a.cdempresa=p.cdempresa and "
               "a.cdacessorio=p.cdacessorio where p.cdempresa=:e and p.cdproduto=:c order by p.cdprodutoacessorio",
               empresaCodigo(cdempresa, cdproduto), ", ");
}

}  // namespace orvane::reports
