/*
 * Maps four purchase-order lookup records to their tables and gives the order type its lot
 * numbering and display rules. Each Meta() builds its column list once, on first use, and hands
 * the same object back afterwards. The lot counter lives in the type's own row: the one-argument
 * GerarNumeroLote opens and commits a transaction with retries, and calls the other overload,
 * which does the update and the read inside a transaction it is given.
 */
#include "purchasing/orders/orm/tpordcompra.h"

#include <chrono>
#include <vector>

#include "core/errors.h"
#include "persistence/sessioncontext.h"
#include "platform/db/errors.h"
#include "platform/db/connection.h"
#include "platform/db/retry.h"
#include "platform/db/rowupdate.h"

namespace orvane::purchasing {

using namespace persistence;
namespace db = platform::db;

// The list pairs a member pointer with a column name, so a new persistent field needs both the
// member in the header and an entry here; with the member alone, this mapping knows nothing of the
// column. The function-local static makes the build run a single time, even when several threads
// make the first call.
const RecordMeta& TTpOrdCompra::Meta() {
  static const RecordMeta meta = [] {
    using T = TTpOrdCompra;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&T::cdtpordcompra, "cdtpordcompra", Pk));
    c.push_back(col(&T::nmtpordcompra, "nmtpordcompra"));
    c.push_back(col(&T::cdtpfrete, "cdtpfrete", FK));
    c.push_back(col(&T::cdcondpagto, "cdcondpagto", FK));
    c.push_back(col(&T::cdproduto, "cdproduto", FK));
    c.push_back(col(&T::pstara, "pstara"));
    c.push_back(col(&T::cdreportuserpesagem, "cdreportuserpesagem", FK));
    c.push_back(col(&T::nulote, "nulote"));
    c.push_back(col(&T::cdeventoemailavaliacaoiqf, "cdeventoemailavaliacaoiqf", FK));
    struct Texto {
      std::string T::*m;
      const char* n;
    };
    // The string columns go through a table of member pointer and name, so the loop below
    // registers them alike. The name has to match the database column, since nothing here checks
    // the pair: a wrong member beside a right name would still compile.
    const Texto textos[] = {
        {&T::boiqf, "boiqf"}, {&T::boiqfitem, "boiqfitem"}, {&T::boaprovacao, "boaprovacao"},
        {&T::boaprovacaosemipi, "boaprovacaosemipi"}, {&T::bogerarcompraaprovada, "bogerarcompraaprovada"},
        {&T::boaprovacaomarcadagua, "boaprovacaomarcadagua"},
        {&T::bofuncionariocontatousuario, "bofuncionariocontatousuario"},
        {&T::boobservacaotpordcompra, "boobservacaotpordcompra"}, {&T::dsobservacao, "dsobservacao"},
        {&T::boadntfornecedor, "boadntfornecedor"}, {&T::boadntfornecedorgerar, "boadntfornecedorgerar"},
        {&T::bocarga, "bocarga"}, {&T::bocertificado, "bocertificado"}, {&T::bobancario, "bobancario"},
        {&T::boenderecoentrega, "boenderecoentrega"}, {&T::boformula, "boformula"},
        {&T::boaplicacaodigitar, "boaplicacaodigitar"}, {&T::bosolicitantedigitar, "bosolicitantedigitar"},
        {&T::bolocaldigitar, "bolocaldigitar"}, {&T::bosolicitanteobrigatorio, "bosolicitanteobrigatorio"},
        {&T::boalterarfornecedor, "boalterarfornecedor"}, {&T::borzsocial, "borzsocial"}, {&T::bosaida, "bosaida"},
        {&T::boicms, "boicms"}, {&T::boipi, "boipi"}, {&T::bomodelo1, "bomodelo1"}, {&T::bomodelo2, "bomodelo2"},
        {&T::bomodelo3, "bomodelo3"}, {&T::bomodelo4, "bomodelo4"},
        {&T::tpfornecedortransportadora, "tpfornecedortransportadora"},
        {&T::dsversaodocumento, "dsversaodocumento"}, {&T::dstituloemail, "dstituloemail"},
        {&T::dsassuntoemail, "dsassuntoemail"}, {&T::emailcopia, "emailcopia"},
        {&T::botpaplicacaoitens, "botpaplicacaoitens"}, {&T::bobloquearqtitem, "bobloquearqtitem"}};
    for (const Texto& t : textos) c.push_back(col(t.m, t.n));
    c.push_back(col(&T::nuitemcasadecimal, "nuitemcasadecimal"));
    const Texto flags[] = {
        {&T::bocntcusto, "bocntcusto"}, {&T::bocntcustoobrigatorio, "bocntcustoobrigatorio"},
        {&T::boplconta, "boplconta"}, {&T::boplcontaobrigatorio, "boplcontaobrigatorio"},
        {&T::boordproducao, "boordproducao"}, {&T::boordproducaoobrigatorio, "boordproducaoobrigatorio"},
        {&T::boordproducaorateio, "boordproducaorateio"}, {&T::bopedido, "bopedido"},
        {&T::borequisicao, "borequisicao"}, {&T::bosolicitacao, "bosolicitacao"},
        {&T::botpitordcompraobrigatorio, "botpitordcompraobrigatorio"},
        {&T::boqtpecaobrigatoriodimensional, "boqtpecaobrigatoriodimensional"},
        {&T::boqtitemvlunitario, "boqtitemvlunitario"}, {&T::boitemcertificado, "boitemcertificado"},
        {&T::boitemdtpreventrega, "boitemdtpreventrega"}, {&T::boitemnuclfiscal, "boitemnuclfiscal"},
        {&T::boitemnusticms, "boitemnusticms"}, {&T::boitemdsformula, "boitemdsformula"},
        {&T::boitemdsobservacao, "boitemdsobservacao"}, {&T::boitemorcamento, "boitemorcamento"},
        {&T::boitemqtpeca, "boitemqtpeca"}, {&T::boitempsbruto, "boitempsbruto"},
        {&T::boitempstara, "boitempstara"}, {&T::boitemqtumidade, "boitemqtumidade"},
        {&T::boitemnucor, "boitemnucor"}, {&T::boitemnulote, "boitemnulote"}};
    for (const Texto& t : flags) c.push_back(col(t.m, t.n));
    // TRegistroOrvane's metadata is chained as the parent, while the two status records of this
    // file chain TPersistentObject's instead. The last argument is the factory that creates an
    // empty record of this type.
    return RecordMeta("tpordcompra", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TTpOrdCompra>(); });
  }();
  return meta;
}

// Stops at the first flag equal to "S". The comparison is exact, so an empty flag, "N" or a
// lower-case "s" counts as hidden.
bool TTpOrdCompra::AtivarAbaOutros() const {
  for (const std::string* f : {&boitempsbruto, &boitempstara, &boitemqtumidade, &boitemnucor, &boitemnulote})
    if (*f == "S") return true;
  return false;
}

// The mask has a positive and a negative section, which must carry the same decimals. With
// nuitemcasadecimal 2 the result is "R$ ,0.00;-R$ ,0.00". Zero and negative settings leave early
// with the mask without decimals, which also keeps a negative number out of the size_t cast.
std::string TTpOrdCompra::DisplayFormat() const {
  if (nuitemcasadecimal <= 0) return "R$ ,0;-R$ ,0";
  const std::string zeros(static_cast<std::size_t>(nuitemcasadecimal), '0');
  return "R$ ,0." + zeros + ";-R$ ,0." + zeros;
}

// Draws a lot in a transaction of its own, making up to 20 attempts 5 ms apart when another
// station holds the row. The commit is inside the retried function, so a conflict raised at commit
// time also leads to a new attempt.
std::int64_t TTpOrdCompra::GerarNumeroLote(int ano) {
  db::RetryPolicy politica;
  politica.attempts = 20;
  politica.delay = std::chrono::milliseconds(5);
  return db::retryOnConflict(
      [&] {
        db::Transaction tr(session().confire());
        const std::int64_t lote = GerarNumeroLote(tr, ano);
        tr.commit();
        return lote;
      },
      politica);
}

// Works inside the caller's transaction, so the number is final only when the caller commits, and
// the counter row stays held until then. With nulote 202400017, year 2025 gives 2025 > 2024, hence
// 202500000 + 1 = 202500001; year 2024 or 2023 gives 202400018. A null counter counts as 0, so
// 2025 starts at 202500001.
std::int64_t TTpOrdCompra::GerarNumeroLote(db::Transaction& tr, int ano) {
  // A year above the counter's (its first four digits) starts that year's
  // series at YYYY00000; the counter then rises by one. It is raised, then read
  // in the same transaction, which holds the row from the update on: an
  // UPDATE ... RETURNING the server restarts after a concurrent commit may
  // answer "no current record for fetch", or no row, instead of the counter.
  const std::int64_t empresa = cdempresa != 0 ? cdempresa : session().cdempresa();
  // The same key serves the update, the existence query and the read below, so the three address
  // one row. The year goes into a copy, because the other two statements have no :a parameter.
  const db::Params chave{{"e", empresa}, {"t", static_cast<std::int64_t>(cdtpordcompra)}};
  db::Params p = chave;
  p.add("a", static_cast<std::int64_t>(ano));
  // A false result is reported as an order type that is not registered. The message about another
  // station is passed along for the other case, a row that exists but is being updated elsewhere.
  if (!db::updateOneRow(tr,
                        "update tpordcompra set nulote = case when cast(:a as bigint) > coalesce(nulote, 0) / 100000 "
                        "then cast(:a as bigint) * 100000 else coalesce(nulote, 0) end + 1 "
                        "where cdempresa = :e and cdtpordcompra = :t",
                        p, "select first 1 1 from tpordcompra where cdempresa = :e and cdtpordcompra = :t", chave,
                        "O lote do tipo de ordem de compra " + std::to_string(cdtpordcompra) +
                            " está sendo gerado em outra estação."))
    throw core::ValidationError("Tipo de ordem de compra " + std::to_string(cdtpordcompra) + " não cadastrado.");
  db::Statement lido(tr, "select nulote from tpordcompra where cdempresa = :e and cdtpordcompra = :t");
  lido.setAll(chave);
  lido.execute();
  lido.fetch();
  // The field is refreshed together with the return value, so the object in memory carries the
  // counter just raised and not the one it was loaded with.
  nulote = lido.asInt64(0);
  return nulote;
}

// The parent is TPersistentObject and not TRegistroOrvane, in line with statuses that are shared
// by every company.
const RecordMeta& TStOrdCompra::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TStOrdCompra::cdstordcompra, "cdstordcompra", Pk));
    c.push_back(col(&TStOrdCompra::nmstordcompra, "nmstordcompra"));
    c.push_back(col(&TStOrdCompra::bonovo, "bonovo"));
    c.push_back(col(&TStOrdCompra::boalterar, "boalterar"));
    c.push_back(col(&TStOrdCompra::boexcluir, "boexcluir"));
    c.push_back(col(&TStOrdCompra::bogerarinfo, "bogerarinfo"));
    c.push_back(col(&TStOrdCompra::boentregue, "boentregue"));
    c.push_back(col(&TStOrdCompra::nucor, "nucor"));
    return RecordMeta("stordcompra", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<TStOrdCompra>(); });
  }();
  return meta;
}

const RecordMeta& Tstitordcompra::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&Tstitordcompra::cdstitordcompra, "cdstitordcompra", Pk));
    c.push_back(col(&Tstitordcompra::nmstitordcompra, "nmstitordcompra", AObrigatorio));
    return RecordMeta("stitordcompra", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<Tstitordcompra>(); });
  }();
  return meta;
}

// Unlike the item status above, this record chains TRegistroOrvane, the same base as the order
// type.
const RecordMeta& TTpItordcompra::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TTpItordcompra::cdtpitordcompra, "cdtpitordcompra", Pk));
    c.push_back(col(&TTpItordcompra::nmtpitordcompra, "nmtpitordcompra", AObrigatorio));
    return RecordMeta("tpitordcompra", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TTpItordcompra>(); });
  }();
  return meta;
}

}  // namespace orvane::purchasing
