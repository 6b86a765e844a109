/*
 * Builds one customer's advance statement as an in-memory table, a row for each record of one
 * query, with a balance carried from row to row. Imprimir turns the request's text into a customer
 * code, has Gerar fill the form's own table, then indexes and rewinds it and hands it to the print
 * as its first dataset. The balance is worked out while reading, so the query's ORDER BY decides
 * what each row shows.
 */
#include "reports/finance/impressao/adntcliente_ficha_saldo.h"

#include <string>

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "reports/finance/impressao/memoria.h"
#include "reports/print/classe/print.h"

namespace orvane::reports {

namespace db = platform::db;
using core::Currency;
using core::Value;
using persistence::session;

void TReportAdntclienteFichaSaldo::Gerar(db::Dataset& m, std::int64_t cdcliente) {
  using namespace memoria;
  // appendValues below fills these fields by position, so a field added or moved here has to be
  // added or moved there too.
  Criar(m, {texto("nmreport"), inteiro("cdcliente"), inteiro("cdbaixa"), texto("rzsocial"), inteiro("cdadntcliente"),
            inteiro("cdmovbancario"), texto("nuduplicata", 10), data("dtemissao"), data("dtbaixa"),
            moeda("vladntcliente"), moeda("vllancamento"), moeda("vlsaldo"), moeda("vlliquido")});
  db::Query q(session().confire());
  // The left joins keep an advance that has no settlement, bank move or receivable. Advances whose
  // balance and used amount are both zero are left out.
  q.setSql(
      "select a.cdadntcliente, a.dtemissao, a.vladntcliente, m.cdmovbancario, m.vllancamento, d.nuduplicata, "
      "b.vlliquido, a.cdcliente, c.rzsocial, b.cdbaixa, b.dtbaixa "
      "from adntcliente a "
      "left join cliente c on c.cdcliente=a.cdcliente and c.cdempresa=a.cdempresa "
      "left join baixa b on b.cdadntcliente=a.cdadntcliente and b.cdempresa=a.cdempresa "
      "left join movbancario m on m.cdmovbancario=b.cdmovbancario and m.cdempresa=b.cdempresa "
      "left join duplicata d on d.cdduplicata=b.cdduplicata and d.cdempresa=b.cdempresa "
      "where a.cdempresa=:e and a.cdcliente=:c and not (a.vlsaldo=0 and a.vlutilizado=0) "
      "order by c.cdcliente, b.dtbaixa, b.cdmovbancario, b.cdbaixa, b.cdduplicata");
  q.setParam("e", session().cdempresa());
  q.setParam("c", cdcliente);
  q.open();
  Currency saldo;
  auto progresso = session().interaction().startProgress("Lendo registros. Aguarde...", 1);
  progresso->setMax(0, q.recordCount());
  for (q.first(); !q.eof(); q.next()) {
    progresso->step(0, "Lendo registros. Aguarde...");
    // Without a receivable the money came in through a bank move; with one,
    // the advance settled it.
    const bool entrada = q.field("nuduplicata").isNull();
    // The balance runs through the rows: 1000.00 received, then receivables of 300.00 and 200.00,
    // give 1000.00, 700.00 and 500.00.
    if (entrada)
      saldo += moedaDe(q, "vllancamento");
    else
      saldo -= moedaDe(q, "vlliquido");
    // A missing issue date stays null, but a missing settlement date is stored as DataZero();
    // dtbaixa is one of the key fields Imprimir indexes.
    const db::Field dtbaixa = q.field("dtbaixa");
    const db::Field dtemissao = q.field("dtemissao");
    m.appendValues({Value(std::string("Ficha de Saldo de Adiantamento de Cliente")), Value(inteiroDe(q, "cdcliente")),
                    Value(inteiroDe(q, "cdbaixa")), Value(core::trimBlanks(q.field("rzsocial").asString())),
                    Value(inteiroDe(q, "cdadntcliente")), Value(inteiroDe(q, "cdmovbancario")),
                    entrada ? Value() : Value(core::trimBlanks(q.field("nuduplicata").asString())),
                    dtemissao.isNull() ? Value() : Value(dtemissao.asDate()),
                    Value(dtbaixa.isNull() ? DataZero() : dtbaixa.asDate()),
                    entrada ? Value(moedaDe(q, "vladntcliente")) : Value(),
                    entrada ? Value(moedaDe(q, "vllancamento")) : Value(), Value(saldo),
                    entrada ? Value() : Value(moedaDe(q, "vlliquido"))});
  }
}

void TReportAdntclienteFichaSaldo::Imprimir(TfrmPrint& form) {
  const std::string t = core::trimBlanks(form.fdados.sqlwhere);
  std::int64_t cdcliente = 0;
  try {
    // Whatever the parser throws becomes one validation message naming the text, raised before the
    // table is touched.
    cdcliente = core::parseInt64(t);
  } catch (...) {
    throw core::ValidationError("Cliente \"" + t + "\" inválido.");
  }
  Gerar(form.fmtbl.m, cdcliente);
  form.fmtbl.adicionarIndice("pk", "cdcliente;dtbaixa;cdmovbancario;cdbaixa;nuduplicata", true, false);
  form.fmtbl.m.first();
  form.dbd[0] = &form.fmtbl.m;
}

}  // namespace orvane::reports
