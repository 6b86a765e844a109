/*
 * Gathers a billing run's receivables to e-mail, builds the filter text of the slip report and
 * drives the sending. The listing functions fill a TFaturamentoEmailDuplicataList, the constructor
 * of TEnvioEmailFaturamento copies it into a memory table, and Enviar or EnviarTodos walk that
 * table. Both send through enviarLinha, which calls the sending function it was given and then
 * records the result on the row and on the invoice. The table's cursor is shared state: sending
 * and marking act on whichever row it stands on.
 */
#include "invoicing/billing/model/envio_email.h"

#include <algorithm>
#include <iterator>

#include "session/rotina/rotinas.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::services {

namespace db = platform::db;
using persistence::session;

// The list owns the new entry. The pointer stays good while the list grows, because growth moves
// the unique_ptr and not the object behind it.
TFaturamentoEmailDuplicata* TFaturamentoEmailDuplicataList::New() {
  items.push_back(std::make_unique<TFaturamentoEmailDuplicata>());
  return items.back().get();
}

namespace {

// The run's receivables whose customer has slip addresses, in receivable
// number order: of invoices without an access key, or (`nfse`) of invoices
// with one and with a slip setting, narrowed to `codigos` when given.
TFaturamentoEmailDuplicataList listar(std::int32_t cdfaturamento, bool nfse, const std::vector<std::int64_t>& codigos) {
  TFaturamentoEmailDuplicataList lista;
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  // The columns are read back by position below, so a change in the select list shifts the
  // indexes. The addresses flagged for slips come joined by ";" in column 8, null when the
  // customer has none.
  db::Statement st(
      tr,
      std::string(
          "select d.cdduplicata, coalesce(d.nuduplicata, ''), coalesce(d.vlduplicata, 0), d.dtvencimento, "
          "d.cdcliente, coalesce(c.nmcliente, ''), d.cdsaida, coalesce(d.cdsetboleto, 0), "
          "(select list(e.email, ';') from itclienteemail e where e.cdempresa=d.cdempresa and "
          "e.cdcliente=d.cdcliente and e.boboleto='S') from duplicata d inner join saida s on "
          "s.cdempresa=d.cdempresa and s.cdsaida=d.cdsaida left join cliente c on c.cdempresa=d.cdempresa and "
          "c.cdcliente=d.cdcliente where s.cdempresa=:e and s.cdfaturamento=:f and ") +
          (nfse ? "coalesce(s.nuchavenfe, '')<>'' and coalesce(d.cdsetboleto, 0)<>0 "
                : "coalesce(s.nuchavenfe, '')='' ") +
          "order by d.nuduplicata, d.cdduplicata");
  st.setAll({{"e", session().cdempresa()}, {"f", cdfaturamento}});
  st.execute();
  while (st.fetch()) {
    if (st.isNull(8) || st.asString(8).empty()) continue;
    // An empty `codigos` lets the whole run through; a code that is not in the run is just never
    // matched.
    if (!codigos.empty() && std::find(codigos.begin(), codigos.end(), st.asInt64(0)) == codigos.end()) continue;
    TFaturamentoEmailDuplicata& e = *lista.New();
    e.cdfaturamento = cdfaturamento;
    e.cdduplicata = static_cast<std::int32_t>(st.asInt64(0));
    e.nuduplicata = st.asString(1);
    e.vlduplicata = core::Currency::fromDouble(st.asDouble(2));
    const core::Value vencimento = st.value(3);
    // A null due date leaves the field at its default date.
    if (const auto* d = std::get_if<core::Date>(&vencimento)) e.dtvencimento = *d;
    e.cdcliente = st.asInt64(4);
    e.nmcliente = st.asString(5);
    e.cdsaida = static_cast<std::int32_t>(st.asInt64(6));
    e.cdsetboleto = static_cast<std::int32_t>(st.asInt64(7));
    e.listaemail = st.asString(8);
  }
  st.closeCursor();
  tr.commit();
  return lista;
}

}  // namespace

TFaturamentoEmailDuplicataList ListarEmailDuplicatas(std::int32_t cdfaturamento) {
  return listar(cdfaturamento, false, {});
}

TFaturamentoEmailDuplicataList ListarEmailNFSeDuplicatas(std::int32_t cdfaturamento,
                                                         const std::vector<std::int64_t>& duplicatas) {
  return listar(cdfaturamento, true, duplicatas);
}

// The text relies on the aliases i and d, so the query it is appended to has to define both.
std::string WhereBoletoDuplicata(std::int32_t cdfaturamento, std::int32_t cdduplicata) {
  return "where i.cdempresa=" + core::formatInt(session().cdempresa()) + " and i.cdfaturamento=" +
         core::formatInt(cdfaturamento) + " and d.cdduplicata in (" + core::formatInt(cdduplicata) + ") ";
}

// For company 1, run 5 and "7, 9" the text is "where i.cdempresa=1 and i.cdfaturamento=5 and
// d.cdduplicata in (7, 9) order by d.cdcliente,itsaida.cditsaida". The trailing blank of each
// piece keeps the next one apart.
std::string WhereBoleto(std::int32_t cdfaturamento, const std::string& duplicatas, std::int32_t cdrota,
                        const std::string& ordem, bool crescente) {
  std::string w = "where i.cdempresa=" + core::formatInt(session().cdempresa()) + " " + "and ";
  if (cdfaturamento != 0) w += "i.cdfaturamento=" + core::formatInt(cdfaturamento) + " ";
  if (!duplicatas.empty()) {
    // Only codes reach the text.
    for (char c : duplicatas)
      if (!(c >= '0' && c <= '9') && c != ',' && c != ' ') return w + "and 1=0 ";
    w += std::string(cdfaturamento != 0 ? "and " : "") + "d.cdduplicata in (" + duplicatas + ") ";
  }
  if (!ordem.empty()) {
    // Only the names of the grid's columns reach the text.
    static const char* const campos[] = {"NUDUPLICATA", "CDCLIENTE", "NMCLIENTE", "NMBAICBRNC",
                                         "DTEMISSAO",   "DTVENCIMENTO", "VLDUPLICATA", "NMSTDUPLICATA"};
    // The match is exact and in capitals. A known column returns here, so `cdrota` has no effect
    // on a sorted grid; an unknown one falls through to the default order.
    if (std::find(std::begin(campos), std::end(campos), ordem) != std::end(campos))
      return w + " order by " + ordem + " " + (crescente ? "asc" : "desc") + ",d.cdcliente,itsaida.cditsaida";
  }
  // The route changes the order alone and filters nothing; the caller's query must bring in ITROTA
  // when `cdrota` is given.
  return w + "order by " + (cdrota != 0 ? "ITROTA.nusequencia," : "") + "d.cdcliente,itsaida.cditsaida";
}

TEnvioEmailFaturamento::TEnvioEmailFaturamento(const TFaturamentoEmailDuplicataList& lista, Envio envio,
                                               Espera espera)
    : envio_(std::move(envio)), espera_(std::move(espera)) {
  if (!espera_) espera_ = [](std::int64_t ms) { app::TXRotinas::Delay(ms); };
  // appendValues below fills the row by position, so its values must keep the order of these
  // definitions.
  mtb_.defineFields({db::FieldDef::of("boenviar", db::FieldType::Boolean),
                     db::FieldDef::of("boenviado", db::FieldType::Boolean),
                     db::FieldDef::of("cdcliente", db::FieldType::BigInt), db::FieldDef::text("nmcliente", 100),
                     db::FieldDef::text("listaemail", 250), db::FieldDef::text("nuduplicata", 100),
                     db::FieldDef::numeric("vlduplicata", 2), db::FieldDef::of("dtvencimento", db::FieldType::Date),
                     db::FieldDef::of("cdfaturamento", db::FieldType::Integer),
                     db::FieldDef::of("cdduplicata", db::FieldType::Integer),
                     db::FieldDef::of("cdsaida", db::FieldType::Integer),
                     db::FieldDef::of("cdsetboleto", db::FieldType::Integer)});
  mtb_.open();
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  for (const auto& e : lista.items) {
    const core::Value v = tr.scalar("select coalesce(boemailenviado, 'N') from saida where cdempresa=:e and cdsaida=:s",
                                    {{"e", session().cdempresa()}, {"s", e->cdsaida}});
    // Anything but the text "S" counts as not sent. The flag belongs to the invoice, so its
    // receivables start out with the same state.
    const bool enviado = std::holds_alternative<std::string>(v) && std::get<std::string>(v) == "S";
    mtb_.appendValues({false, enviado, e->cdcliente, e->nmcliente, e->listaemail, e->nuduplicata, e->vlduplicata,
                       e->dtvencimento, e->cdfaturamento, e->cdduplicata, e->cdsaida, e->cdsetboleto});
  }
  tr.commit();
  mtb_.first();
}

// Runs `f` with the cursor on each row in turn and ends on the first row; `f` must leave the
// cursor where it found it.
template <class F>
void TEnvioEmailFaturamento::cadaLinha(F&& f) {
  // The grid may hold an edit in progress, such as a corrected address; posting it first keeps it
  // before the cursor moves.
  if (mtb_.editing()) mtb_.post();
  for (mtb_.first(); !mtb_.eof(); mtb_.next()) f();
  mtb_.first();
}

void TEnvioEmailFaturamento::SelecionarTudo() {
  cadaLinha([this] {
    mtb_.edit();
    mtb_.field("boenviar").setBoolean(true);
    mtb_.post();
  });
}

void TEnvioEmailFaturamento::DesmarcarTudo() {
  cadaLinha([this] {
    mtb_.edit();
    mtb_.field("boenviar").setBoolean(false);
    mtb_.post();
  });
}

void TEnvioEmailFaturamento::InverterSelecao() {
  cadaLinha([this] {
    mtb_.edit();
    mtb_.field("boenviar").setBoolean(!mtb_.field("boenviar").asBoolean());
    mtb_.post();
  });
}

// The send comes first: if `envio_` throws, the row keeps its mark and the invoice is not recorded
// as e-mailed.
void TEnvioEmailFaturamento::enviarLinha() {
  envio_(mtb_);
  mtb_.edit();
  mtb_.field("boenviar").setBoolean(false);
  mtb_.field("boenviado").setBoolean(true);
  mtb_.post();
  // One transaction per row, committed at once, so a failure further down does not undo the record
  // of mails already gone.
  db::Transaction tr(session().confire());
  tr.execute("update saida set boemailenviado='S' where cdempresa=:e and cdsaida=:s",
             {{"e", session().cdempresa()}, {"s", mtb_.field("cdsaida").asInt64()}});
  tr.commit();
}

// The mark alone decides, so a row already sent goes again when the person marks it. The pause
// also follows the last send.
int TEnvioEmailFaturamento::Enviar() {
  int n = 0;
  cadaLinha([&] {
    if (!mtb_.field("boenviar").asBoolean()) return;
    enviarLinha();
    enviado_ = true;
    ++n;
    espera_(2000);
  });
  if (n > 0) session().interaction().inform("Enviado.");
  return n;
}

void TEnvioEmailFaturamento::ValidarFaixa(std::optional<int> faixa, std::int64_t msFaixa, std::int64_t msEmail) {
  if (!faixa) throw core::ValidationError("Quantidade da faixa tem que estar preenchido.");
  if (*faixa <= 0) throw core::ValidationError("Quantidade de faixa tem que estar preenchido.");
  if (msFaixa <= 0) throw core::ValidationError("Tempo da faixa tem que estar preenchido.");
  if (msEmail <= 0) throw core::ValidationError("Tempo do email tem que estar preenchido.");
}

// With five unsent rows and `vezes` 2, the batch pause falls before the third and the fifth row,
// and the e-mail pause after each of the five. Marks are not looked at.
int TEnvioEmailFaturamento::EnviarTodos(std::optional<int> vezes, std::int64_t msFaixa, std::int64_t msEmail) {
  ValidarFaixa(vezes, msFaixa, msEmail);
  const int faixa = *vezes;
  if (mtb_.editing()) mtb_.post();
  int n = 0, naFaixa = 0;
  for (mtb_.first(); !mtb_.eof(); mtb_.next()) {
    if (mtb_.field("boenviado").asBoolean()) continue;
    // Tested before a send and after the skip of sent rows, so a full batch with nothing left to
    // send is not followed by the long pause.
    if (naFaixa == faixa) {
      espera_(msFaixa);
      naFaixa = 0;
    }
    enviarLinha();
    ++n;
    ++naFaixa;
    espera_(msEmail);
  }
  mtb_.first();
  return n;
}

}  // namespace orvane::services
