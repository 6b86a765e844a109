/*
 * Maps one row of setboleto to a record, loads it for the session company and moves its two
 * counters, nuboleta and nuremessa. A counter changes in one of two ways: Incrementar raises the
 * stored value in SQL and reads it back in the same transaction, while AtualizarNuremessa writes
 * the in-memory value if the row still holds what was last read. The second way compares against
 * nuremessaLido_, which Ler sets, so a record goes through Ler before that call. The protected
 * texts stay protected in their fields and are turned into plain text when an accessor is called.
 */
#include "finance/titles/collection/orm/setboleto.h"

#include <stdexcept>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/db/errors.h"
#include "platform/db/rowupdate.h"
#include "platform/os/secret.h"

namespace orvane::finance {

using namespace persistence;
namespace db = platform::db;

const RecordMeta& TSetBoleto::Meta() {
  // A function-local static: the column list is built on the first call and then shared, so the
  // returned reference stays valid and callers must not expect a fresh copy.
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    // cdempresa is missing from this list although the queries below filter by it: it is an
    // inherited member, and the metadata of TRegistroOrvane is passed as the parent at the end.
    c.push_back(col(&TSetBoleto::cdsetboleto, "cdsetboleto", Pk));
    c.push_back(col(&TSetBoleto::cdconta, "cdconta", FK));
    c.push_back(col(&TSetBoleto::cdsetboletorespemissao, "cdsetboletorespemissao", FK));
    c.push_back(col(&TSetBoleto::cdsetboletocaractitulo, "cdsetboletocaractitulo", FK));
    c.push_back(col(&TSetBoleto::cdtpcarteiraboleto, "cdtpcarteiraboleto", FK));
    c.push_back(col(&TSetBoleto::cdtipochavepix, "cdtipochavepix", FK));
    c.push_back(col(&TSetBoleto::cdtipoambientewsboleto, "cdtipoambientewsboleto", FK));
    c.push_back(col(&TSetBoleto::cdsslhttplibboleto, "cdsslhttplibboleto", FK));
    c.push_back(col(&TSetBoleto::nmsetboleto, "nmsetboleto"));
    c.push_back(col(&TSetBoleto::nuboleta, "nuboleta", AObrigatorio));
    c.push_back(col(&TSetBoleto::nucarteira, "nucarteira"));
    c.push_back(col(&TSetBoleto::nuconvenio, "nuconvenio"));
    c.push_back(col(&TSetBoleto::nuremessa, "nuremessa", AObrigatorio));
    c.push_back(col(&TSetBoleto::tparquivocobranca, "tparquivocobranca"));
    c.push_back(col(&TSetBoleto::dsinstrucaoboleta, "dsinstrucaoboleta"));
    c.push_back(col(&TSetBoleto::dsinstrucao1, "dsinstrucao1"));
    c.push_back(col(&TSetBoleto::dsinstrucao2, "dsinstrucao2"));
    c.push_back(col(&TSetBoleto::dsespecie, "dsespecie"));
    c.push_back(col(&TSetBoleto::boaceite, "boaceite"));
    c.push_back(col(&TSetBoleto::cdcedente, "cdcedente"));
    c.push_back(col(&TSetBoleto::dsmodalidade, "dsmodalidade"));
    c.push_back(col(&TSetBoleto::dslocalpagamento, "dslocalpagamento"));
    c.push_back(col(&TSetBoleto::dspathremessa, "dspathremessa"));
    c.push_back(col(&TSetBoleto::bodespesaretornoliquidado, "bodespesaretornoliquidado"));
    c.push_back(col(&TSetBoleto::nudiasprotesto, "nudiasprotesto"));
    c.push_back(col(&TSetBoleto::boativado, "boativado"));
    c.push_back(col(&TSetBoleto::dsboletocarne, "dsboletocarne"));
    c.push_back(col(&TSetBoleto::dsboleto, "dsboleto"));
    c.push_back(col(&TSetBoleto::dsboletofatura, "dsboletofatura"));
    c.push_back(col(&TSetBoleto::dsboletofr, "dsboletofr"));
    c.push_back(col(&TSetBoleto::nucarteiraremessa, "nucarteiraremessa"));
    c.push_back(col(&TSetBoleto::dsclienteid, "dsclienteid"));
    c.push_back(col(&TSetBoleto::dsclientsecret, "dsclientsecret"));
    c.push_back(col(&TSetBoleto::dskeyuser, "dskeyuser"));
    c.push_back(col(&TSetBoleto::dsscope, "dsscope"));
    c.push_back(col(&TSetBoleto::boindicadorpix, "boindicadorpix"));
    c.push_back(col(&TSetBoleto::boindicadoremail, "boindicadoremail"));
    c.push_back(col(&TSetBoleto::boindicadorsms, "boindicadorsms"));
    c.push_back(col(&TSetBoleto::dspixchave, "dspixchave"));
    c.push_back(col(&TSetBoleto::dsarquivocrt, "dsarquivocrt"));
    c.push_back(col(&TSetBoleto::dsarquivokey, "dsarquivokey"));
    c.push_back(col(&TSetBoleto::dscertificado, "dscertificado"));
    c.push_back(col(&TSetBoleto::dschaveprivada, "dschaveprivada"));
    c.push_back(col(&TSetBoleto::dsversaodf, "dsversaodf"));
    c.push_back(col(&TSetBoleto::timeout, "timeout"));
    // The factory lets generic loading code create records of this type without naming it.
    return RecordMeta("setboleto", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TSetBoleto>(); });
  }();
  return meta;
}

bool TSetBoleto::Ler(std::int32_t acdsetboleto) {
  // The company comes from the session and is part of the filter, so a code that exists only under
  // another company gives false.
  cdempresa = session().cdempresa();
  cdsetboleto = acdsetboleto;
  const bool achou = carregarRegistro(*this, "select * from setboleto where cdempresa=:e and cdsetboleto=:s",
                                      {{"e", cdempresa}, {"s", acdsetboleto}});
  // Remembers the counter as read. If 41 was loaded and the caller sets nuremessa to 42,
  // AtualizarNuremessa writes 42 only while the row still says 41.
  nuremessaLido_ = nuremessa;
  return achou;
}

std::int32_t TSetBoleto::Incrementar(db::Connection& con, std::int64_t acdempresa, std::int32_t acdsetboleto,
                                     const std::string& coluna) {
  db::Transaction tr(con);
  const std::int32_t valor = Incrementar(tr, acdempresa, acdsetboleto, coluna);
  // The commit ends the row lock. An exception from the inner call skips it, so no number is
  // returned for an increment that was not committed.
  tr.commit();
  return valor;
}

std::int32_t TSetBoleto::Incrementar(db::Transaction& tr, std::int64_t acdempresa, std::int32_t acdsetboleto,
                                     const std::string& coluna, std::int32_t passos) {
  // The column name is pasted into the SQL text because a name cannot be bound as a parameter;
  // this check limits it to two known words.
  if (coluna != "nuboleta" && coluna != "nuremessa") throw core::ValidationError("Contador inválido: " + coluna);
  // Zero or a negative step would leave or lower the counter, and numbers already handed out would
  // come round again.
  if (passos < 1) throw std::invalid_argument("passos < 1");
  // The counter is raised and then read in the same transaction, which holds
  // the row from the update on; an UPDATE ... RETURNING restarted by the
  // server after a concurrent commit may answer "no current record for fetch"
  // instead of the row.
  const db::Params chave{{"e", acdempresa}, {"s", acdsetboleto}};
  // A null counter counts as 0, so the first single step gives 1. With 10 stored and passos 5 the
  // row becomes 15, and the caller owns 11 to 15. A false result is reported as a setting that
  // does not exist.
  if (!db::updateOneRow(tr,
                        "update setboleto set " + coluna + "=coalesce(" + coluna + ",0)+" + std::to_string(passos) +
                            " where cdempresa=:e and cdsetboleto=:s",
                        chave, "select first 1 1 from setboleto where cdempresa=:e and cdsetboleto=:s", chave,
                        "A configuração de boleto " + core::formatInt(acdsetboleto) +
                            " está sendo numerada em outra estação.",
                        50))
    throw core::ValidationError("Configuração de boleto " + core::formatInt(acdsetboleto) + " não encontrada.");
  db::Statement lido(tr, "select " + coluna + " from setboleto where cdempresa=:e and cdsetboleto=:s");
  lido.set("e", acdempresa);
  lido.set("s", acdsetboleto);
  lido.execute();
  // A missing row or a null raises an error, so neither can be mistaken for the number 0.
  if (!lido.fetch() || lido.isNull(0))
    throw core::ValidationError("Configuração de boleto " + core::formatInt(acdsetboleto) + " não encontrada.");
  return static_cast<std::int32_t>(lido.asInt64(0));
}

std::int32_t TSetBoleto::NuremessaGravado(std::int64_t acdempresa, std::int32_t acdsetboleto) {
  // Asks the database and not a loaded record, so a nuremessa changed in memory does not show
  // here.
  return static_cast<std::int32_t>(persistence::TGetSQL::getInt(
      "select coalesce(nuremessa, 0) from setboleto where cdempresa=:e and cdsetboleto=:s",
      {{"e", acdempresa}, {"s", acdsetboleto}}));
}

std::int32_t TSetBoleto::nuboleta_inc() {
  const std::int32_t n = Incrementar(session().confire(), session().cdempresa(), cdsetboleto, "nuboleta");
  // The reload can already show a later number: this call takes 101, another station takes 102,
  // and the field reads 102. That is why n is returned and not the field.
  Ler(cdsetboleto);
  return n;
}

std::int32_t TSetBoleto::remessa_inc() {
  const std::int32_t n = Incrementar(session().confire(), session().cdempresa(), cdsetboleto, "nuremessa");
  // The reload also renews nuremessaLido_, so a later AtualizarNuremessa compares with the raised
  // counter.
  Ler(cdsetboleto);
  return n;
}

void TSetBoleto::AtualizarNuremessa() {
  db::Transaction tr(session().confire());
  // Test and write are one statement, which leaves no gap for another station between them. A null
  // counter is compared as 0.
  const std::int64_t n = tr.execute(
      "update setboleto set nuremessa=:n where cdempresa=:e and cdsetboleto=:s and coalesce(nuremessa,0)=:lido",
      {{"n", nuremessa}, {"e", cdempresa}, {"s", cdsetboleto}, {"lido", nuremessaLido_}});
  // No row changed means the counter moved on or the setting is gone; both end in this message,
  // before the commit.
  if (n == 0)
    throw core::ValidationError("O número da remessa da configuração de boleto " + core::formatInt(cdsetboleto) +
                                " foi alterado por outro usuário. Abra a configuração novamente.");
  tr.commit();
  // Moved forward after the commit, so the same record can be written again and a failed commit
  // keeps the old value for comparison.
  nuremessaLido_ = nuremessa;
}

namespace {
std::string emClaro(const std::string& guardado) {
  // An empty field means no secret is stored; it is returned as empty without calling the
  // unprotect routine.
  if (guardado.empty()) return {};
  return platform::os::unprotectInstallationSecret(guardado);
}
}  // namespace

std::string TSetBoleto::ClientSecret() const { return emClaro(dsclientsecret); }
std::string TSetBoleto::KeyUser() const { return emClaro(dskeyuser); }
std::string TSetBoleto::ChavePrivada() const { return emClaro(dschaveprivada); }

// Blanks around the text are ignored, so "400 " still counts as 400, while an empty field gives
// false.
bool TSetBoleto::cnab400() const { return core::trimBlanks(tparquivocobranca) == "400"; }

bool TsetboletoList::Ler(const std::string& afield, std::int64_t acodigo) {
  // The field name becomes part of the statement while the code is bound as a parameter. The test
  // covers the form of the name, not whether the column exists.
  if (!core::isSqlIdentifier(afield)) throw core::ValidationError("Campo inválido: " + afield);
  return LerSql("select * from setboleto where cdempresa=:e and " + afield + "=:c order by cdsetboleto",
                {{"e", session().cdempresa()}, {"c", acodigo}});
}

}  // namespace orvane::finance
