/*
 * Builds the statement of one or several bank accounts: each movement of the period with its
 * settlement details and a running balance. Gerar validates the dates and the account list, reads
 * the movements in date order, starts from the opening balance and fills the dataset. Imprimir
 * calls it with the form's data, indexes the result as the first report dataset and opens the
 * definition's extra commands as the next ones. The same Imprimir is registered for six report
 * codes.
 */
#include "reports/finance/impressao/extrato_conta.h"

#include <cstdint>
#include <vector>

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "core/value.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "reports/finance/impressao/memoria.h"
#include "reports/print/classe/print.h"
#include "reports/runner/classe/imp_repor.h"
#include "session/rotina/strings.h"

namespace orvane::reports {

namespace db = platform::db;
using core::Currency;
using core::Value;
using persistence::session;

namespace {

// Turns a comma-separated list into account codes, skipping blanks: "12, 15,,20" gives 12, 15 and
// 20. A part that is not a number raises an error naming it, and a list with no codes is refused,
// so the caller never builds an empty "in ()".
std::vector<std::int64_t> contasEc(const std::string& texto) {
  std::vector<std::int64_t> r;
  for (const std::string& p : core::split(texto, ',')) {
    const std::string t = core::trimBlanks(p);
    if (t.empty()) continue;
    try {
      r.push_back(core::parseInt64(t));
    } catch (...) {
      throw core::ValidationError("Conta \"" + t + "\" inválida.");
    }
  }
  if (r.empty()) throw core::ValidationError("Conta é um campo obrigatório.");
  return r;
}

std::string textoEc(db::Query& q, const char* coluna) { return core::trimBlanks(q.field(coluna).asString()); }

}  // namespace

// Fills m with the statement. The fields are created before the arguments are checked, so m has
// already been redefined when a missing date or a bad account raises an error.
void TReportExtratoConta::Gerar(db::Dataset& m, const core::Date& dti, const core::Date& dtf,
                                const std::string& contas) {
  using namespace memoria;
  Criar(m, {data("dti"),
            data("dtf"),
            data("dtemissao"),
            inteiro("cdmovbancario"),
            inteiro("cdconta"),
            texto("nmconta"),
            texto("nmbanco"),
            texto("numovbancario", 10),
            texto("nmmovimentacao"),
            texto("dshistorico"),
            moeda("vlsaldoI"),
            moeda("vlsaldoF"),
            moeda("vlsaldo"),
            moeda("vljurorecebido"),
            moeda("vljuropago"),
            moeda("vlpagamento"),
            moeda("vldeposito"),
            moeda("vlabatimento"),
            moeda("vljuro"),
            moeda("vlmulta"),
            moeda("vldesconto"),
            moeda("vldevolucao"),
            moeda("vltarifa"),
            moeda("vlcambialpositivo"),
            moeda("vlcambialnegativo"),
            texto("rzsocial"),
            texto("nubaixa", 15)});
  if (dti.isEmpty()) throw core::ValidationError("Data de início é um campo obrigatório.");
  if (dtf.isEmpty()) throw core::ValidationError("Data final é um campo obrigatório.");
  // One account, or the list of the company's active accounts.
  const bool boconta = contas.find(',') == std::string::npos;
  const std::vector<std::int64_t> lista = contasEc(contas);

  // The left joins keep movements that have no settlement, customer or supplier. A movement with
  // several settlements comes back once for each of them, with that settlement's own net value.
  std::string sql =
      "select m.cdmovbancario, m.dtemissao, m.cdconta, n.nmconta, n.nuconta, a.nmbanco, m.numovbancario, "
      "v.nmmovimentacao, m.dshistorico, m.vlpagamento, m.vldeposito, m.vlsaldo, m.vllancamento, b.vlabatimento, "
      "b.vljuro, b.vldesconto, b.vlcambialpositivo, b.vlcambialnegativo, b.vldevolucao, b.vltarifa, b.vlmulta, "
      "b.nubaixa, b.vlliquido, u.nuautpagto, m.cdnatureza, f.rzsocial as rzsocialf, f2.rzsocial as rzsocialf2, "
      "c.rzsocial as rzsocialc, c2.rzsocial as rzsocialc2 "
      "from movbancario m "
      "left join conta n on n.cdconta=m.cdconta and n.cdempresa=m.cdempresa "
      "left join banco a on a.cdbanco=n.cdbanco "
      "left join movimentacao v on v.cdmovimentacao=m.cdmovimentacao and v.cdempresa=m.cdempresa "
      "left join baixa b on b.cdmovbancario=m.cdmovbancario and b.cdempresa=m.cdempresa "
      "left join duplicata d on d.cdduplicata=b.cdduplicata and d.cdempresa=b.cdempresa "
      "left join cliente c on c.cdcliente=d.cdcliente and c.cdempresa=d.cdempresa "
      "left join cliente c2 on c2.cdcliente=m.cdcliente and c2.cdempresa=m.cdempresa "
      "left join autpagto u on u.cdautpagto=b.cdautpagto and u.cdempresa=b.cdempresa "
      "left join fornecedor f on f.cdfornecedor=u.cdfornecedor and f.cdempresa=u.cdempresa "
      "left join fornecedor f2 on f2.cdfornecedor=m.cdfornecedor and f2.cdempresa=m.cdempresa "
      "where m.cdempresa=:e and m.dtemissao between :i and :f and m.cdconta in (";
  std::vector<std::string> marcas;
  // Each account gets its own parameter: three accounts give ":c0,:c1,:c2", bound by the same
  // index further down.
  for (std::size_t i = 0; i < lista.size(); ++i) marcas.push_back(":c" + std::to_string(i));
  sql += core::join(marcas, ",") + ") order by m.dtemissao, m.cdmovbancario";
  db::Query q(session().confire());
  q.setSql(sql);
  q.setParam("e", session().cdempresa());
  q.setParam("i", dti);
  q.setParam("f", dtf);
  for (std::size_t i = 0; i < lista.size(); ++i) q.setParam("c" + std::to_string(i), lista[i]);
  q.open();

  // With a list of accounts, 0 is passed instead of a code. The running balance starts here, so
  // this must use the same start date as the query.
  const Currency inicial = SaldoContas(dti, boconta ? lista.front() : 0);
  Currency saldo = inicial;
  auto progresso = session().interaction().startProgress("Lendo registros. Aguarde...", 1);
  progresso->setMax(0, q.recordCount());
  for (q.first(); !q.eof(); q.next()) {
    progresso->step(0, "Lendo registros. Aguarde...");
    // The row starts with empty values and is filled by field name, so the order of fields in
    // Criar can change freely. Fields not set for a row, such as vldeposito on a payment, stay
    // empty.
    std::vector<Value> l(m.fieldCount());
    auto pos = [&](const char* campo) -> Value& { return l[static_cast<std::size_t>(m.fieldIndex(campo))]; };
    const db::Field dt = q.field("dtemissao");
    pos("dtemissao") = dt.isNull() ? Value() : Value(dt.asDate());
    pos("cdmovbancario") = Value(inteiroDe(q, "cdmovbancario"));
    pos("cdconta") = Value(inteiroDe(q, "cdconta"));
    for (const char* t : {"nmconta", "numovbancario", "nmbanco", "dshistorico", "nubaixa"})
      pos(t) = Value(textoEc(q, t));
    for (const char* v :
         {"vljuro", "vldesconto", "vlcambialpositivo", "vlcambialnegativo", "vldevolucao", "vltarifa", "vlmulta"})
      pos(v) = Value(moedaDe(q, v));
    // With several accounts the account number goes before the movement name, to tell the rows of
    // different accounts apart.
    pos("nmmovimentacao") = Value(boconta ? textoEc(q, "nmmovimentacao")
                                          : textoEc(q, "nuconta") + " " + textoEc(q, "nmmovimentacao"));
    // When the settlement belongs to a payable, the payable's number replaces the settlement's, so
    // this must come after the loop that sets nubaixa.
    if (!textoEc(q, "nuautpagto").empty()) pos("nubaixa") = Value(textoEc(q, "nuautpagto"));
    // A settled movement counts by the settlement's net value, and by the movement's own amount
    // only when that value is null; a net value of zero is still used.
    const bool liquido = !q.field("vlliquido").isNull();
    // The second name wins when both exist, so the customer or supplier recorded on the movement
    // itself takes precedence over the one on the settled title.
    auto nome = [&](const char* a, const char* b) {
      std::string r;
      if (!textoEc(q, a).empty()) r = textoEc(q, a);
      if (!textoEc(q, b).empty()) r = textoEc(q, b);
      return r;
    };
    // Every nature other than "C", blank included, is treated as a payment and lowers the balance.
    // From an opening 1,000, a payment of 200 settled at a net 190 leaves 810, and a deposit of 50
    // then brings it to 860.
    if (textoEc(q, "cdnatureza") != "C") {
      pos("rzsocial") = Value(nome("rzsocialf", "rzsocialf2"));
      pos("vljuropago") = Value(moedaDe(q, "vljuro"));
      const Currency vl = liquido ? moedaDe(q, "vlliquido") : moedaDe(q, "vlpagamento");
      pos("vlpagamento") = Value(vl);
      saldo -= vl;
    } else {
      pos("rzsocial") = Value(nome("rzsocialc", "rzsocialc2"));
      pos("vljurorecebido") = Value(moedaDe(q, "vljuro"));
      const Currency vl = liquido ? moedaDe(q, "vlliquido") : moedaDe(q, "vldeposito");
      pos("vldeposito") = Value(vl);
      saldo += vl;
    }
    pos("dti") = Value(dti);
    pos("dtf") = Value(dtf);
    pos("vlsaldoI") = Value(inicial);
    // Holds the balance up to this row, the same as vlsaldo, so only the last row carries the
    // closing balance of the period.
    pos("vlsaldoF") = Value(saldo);
    pos("vlsaldo") = Value(saldo);
    pos("vlabatimento") = Value(moedaDe(q, "vlabatimento"));
    m.appendValues(l);
  }
  // A period without moves still prints its opening balance.
  if (m.isEmpty()) {
    // The movement fields of this row stay empty, and the closing balance equals the opening one.
    std::vector<Value> l(m.fieldCount());
    l[static_cast<std::size_t>(m.fieldIndex("dti"))] = Value(dti);
    l[static_cast<std::size_t>(m.fieldIndex("dtf"))] = Value(dtf);
    for (const char* v : {"vlsaldoI", "vlsaldoF", "vlsaldo"}) l[static_cast<std::size_t>(m.fieldIndex(v))] = Value(inicial);
    m.appendValues(l);
  }
}

void TReportExtratoConta::Imprimir(TfrmPrint& form) {
  // The account list travels in sqlwhere2, which the extra commands below receive as well.
  Gerar(form.fmtbl.m, form.fdados.dti, form.fdados.dtf, form.fdados.sqlwhere2);
  form.fmtbl.adicionarIndice("pk", "dtemissao;cdmovbancario", true, false);
  form.fmtbl.m.first();
  form.dbd[0] = &form.fmtbl.m;
  // An installation's definition may add up to three commands of its own on
  // the account (its summaries), each shown as the next report dataset.
  std::vector<std::string> comandos;
  persistence::XRegistro::getsqlcommandText(form.dsrelatorio, comandos);
  // Index 0 is skipped because the first dataset is the one Gerar filled. Commands 1 to 3 go to
  // the query and dataset of the same index, and those beyond are ignored.
  for (std::size_t k = 1; k < comandos.size() && k < 4; ++k) {
    TImp_repor::abrirConsulta(*form.fqry[k], app::TXStr::StringParametro(comandos[k], form.fdados.sqlwhere2, false));
    form.dbd[k] = form.fqry[k].get();
  }
}

void registrarRelatoriosExtratoConta() {
  // All these codes share one routine, so a change to Gerar or Imprimir affects each of them.
  for (std::int32_t c : {98, 142, 152, 197, 334, 487}) TRelatoriosCodificados::registrar(c, &TReportExtratoConta::Imprimir);
}

}  // namespace orvane::reports
