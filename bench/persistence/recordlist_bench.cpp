// Loading 100,000 rows into a typed record list against a raw fetch loop on the
// Firebird client library that reads the same columns into plain structs, and
// writing 100,000 records with the batch writer; embedded and through the
// Firebird server on 127.0.0.1.
#include <benchmark/benchmark.h>
#include <firebird/Interface.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "bench/db/benchsupport.h"
#include "persistence/lista/recordlist.h"
#include "persistence/model/firedacarraydml.h"
#include "persistence/orm/tabela.h"
#include "persistence/sessioncontext.h"
#include "platform/db/arraywrite.h"
#include "platform/db/script.h"

namespace db = orvane::platform::db;
namespace core = orvane::core;
namespace fb = Firebird;
using namespace orvane::persistence;
using orvane::bench::BenchFolder;

namespace {

// Shared by the fills, the row count checks and the items-per-second figures, so a change here
// keeps all of them in step.
constexpr int kRows = 100000;

// The order is a contract: rawFetch reads the columns by position 0 to 8, and the value rows given
// to the array write follow the same sequence. A column moved here must move in those places too.
const char* const kColumns = "cdbench, cdempresa, nmitem, dsitem, vlitem, qtitem, dtitem, tsitem, cdproduto";
// RECREATE drops a table of that name before making it, so the caller gets an empty one. The key
// pair is NOT NULL, which is why rawFetch reads those two columns without a null test.
std::string tableDdl(const char* name) {
  return std::string("RECREATE TABLE ") + name +
         " (cdbench INTEGER NOT NULL, cdempresa BIGINT NOT NULL, nmitem VARCHAR(60), dsitem VARCHAR(200), "
         "vlitem NUMERIC(18,4), qtitem DOUBLE PRECISION, dtitem DATE, tsitem TIMESTAMP, cdproduto INTEGER, "
         "PRIMARY KEY (cdbench, cdempresa))";
}
// Both readers run this same text. It has no ORDER BY, so they may rely on the number of rows but
// not on their order.
const std::string kSelect = std::string("SELECT ") + kColumns + " FROM benchload";

class TBenchLoad : public TPersistentObject {
  ORVANE_RECORD(TBenchLoad)
 public:
  std::int32_t cdbench = 0;
  std::int64_t cdempresa = 0;
  std::string nmitem;
  std::string dsitem;
  core::Currency vlitem;
  double qtitem = 0;
  core::Date dtitem;
  core::DateTime tsitem;
  std::int32_t cdproduto = 0;
};

// Built on the first call and kept for the life of the process. The columns are pushed one by one
// because a vector of unique_ptr cannot be filled from an initializer list, which would have to
// copy them.
const RecordMeta& TBenchLoad::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TBenchLoad::cdbench, "cdbench", Pk));
    c.push_back(col(&TBenchLoad::cdempresa, "cdempresa", Pk));
    c.push_back(col(&TBenchLoad::nmitem, "nmitem"));
    c.push_back(col(&TBenchLoad::dsitem, "dsitem"));
    c.push_back(col(&TBenchLoad::vlitem, "vlitem"));
    c.push_back(col(&TBenchLoad::qtitem, "qtitem"));
    c.push_back(col(&TBenchLoad::dtitem, "dtitem"));
    c.push_back(col(&TBenchLoad::tsitem, "tsitem"));
    c.push_back(col(&TBenchLoad::cdproduto, "cdproduto", FK));
    return RecordMeta("benchload", std::move(c), &TPersistentObject::Meta(), nullptr);
  }();
  return meta;
}

// The same columns in a table of their own, for the batch write.
class TBenchCopy : public TBenchLoad {
  ORVANE_RECORD(TBenchCopy)
};

const RecordMeta& TBenchCopy::Meta() {
  // Adds no columns of its own and names TBenchLoad's metadata as the parent. Calling
  // TBenchLoad::Meta() here also makes sure that the parent's static exists first.
  static const RecordMeta meta("benchcopy", {}, &TBenchLoad::Meta(), nullptr);
  return meta;
}

using orvane::bench::NobodyThere;

// Registers itself as the current session for as long as it lives. The benchmarks hand no
// connection to the record list or the batch writer, so an instance has to stay in scope around
// those calls, and two must not overlap: the first one destroyed would clear the registration.
class BenchSession : public SessionContext {
 public:
  explicit BenchSession(const db::ConnectionSettings& settings) {
    // Opened before the registration: if this throws, the destructor does not run, and a session
    // registered earlier would leave a dangling pointer behind.
    connection_.open(settings);
    setSession(this);
  }
  ~BenchSession() override { setSession(nullptr); }
  db::Connection& confire() override { return connection_; }
  core::Interaction& interaction() override { return person_; }
  std::int64_t cdempresa() const override { return 1; }
  std::string nucnpjEmpresa() const override { return {}; }
  std::int32_t cdusuario() const override { return 1; }
  std::int32_t cdcomputador() const override { return 1; }
  const TTabelaList& tabelas() const override { return tables_; }
  core::DateTime serverTimestamp() override { return core::DateTime::fromCivil(2026, 6, 1); }

 private:
  db::Connection connection_;
  NobodyThere person_;
  TTabelaList tables_;
};

// The folder must stay the first member, because the initialisers of both paths use it and members
// are initialised in declaration order. The filled flags are indexed by the server bool: 0 for
// embedded, 1 for server.
struct Files {
  BenchFolder folder{"persistence"};
  std::filesystem::path embedded = orvane::bench::createDatabase(folder, "embedded");
  std::filesystem::path server = orvane::bench::createDatabase(folder, "server");
  bool filled[2] = {false, false};
};

// Both databases are created on the first call. main makes that call inside its try block, so a
// failure there is printed and no benchmark starts.
Files& files() {
  static Files f;
  return f;
}

db::ConnectionSettings settings(bool server) {
  return orvane::bench::settingsFor(server ? files().server : files().embedded, server);
}

// 100,000 rows in benchload, written once per database.
void ensureFilled(bool server) {
  // The flag is set after the write and the close, so a fill that throws is started again from an
  // empty table by the next call.
  if (files().filled[server]) return;
  db::Connection c;
  c.open(settings(server));
  db::runScript(c, tableDdl("benchload"));
  std::vector<std::vector<db::Value>> rows;
  rows.reserve(kRows);
  // The remainders keep the dates valid: months run from 1 to 12 and days from 1 to 28, which
  // exist in all months. Row 100 gets 2026-05-17 04:40:40. Rows divisible by 7 carry a null
  // cdproduto, so the readers meet nulls as well.
  for (int i = 1; i <= kRows; ++i)
    rows.push_back({std::int32_t{i}, std::int64_t{1}, "Item de teste número " + std::to_string(i),
                    "Descrição mais longa do item " + std::to_string(i) + ", com acentos: ação e pão",
                    core::Currency::fromRaw(12345678 + i), i * 0.25, core::Date::fromCivil(2026, 1 + i % 12, 1 + i % 28),
                    core::DateTime::fromCivil(2026, 1 + i % 12, 1 + i % 28, i % 24, i % 60, i % 60),
                    i % 7 == 0 ? db::Value(core::Null{}) : db::Value(std::int32_t{i % 500})});
  db::executeArray(c, std::string("INSERT INTO benchload(") + kColumns +
                          ")values(:cdbench,:cdempresa,:nmitem,:dsitem,:vlitem,:qtitem,:dtitem,:tsitem,:cdproduto)",
                   rows);
  c.close();
  files().filled[server] = true;
}

// Filling the table and opening the session happen before the timed loop. The list is created and
// destroyed inside it, so freeing 100,000 records is part of the measured time.
void typedLoad(benchmark::State& state, bool server) {
  ensureFilled(server);
  BenchSession s(settings(server));
  for (auto _ : state) {
    TRecordList<TBenchLoad> list;
    list.LerSql(kSelect);
    if (list.Count() != kRows) state.SkipWithError("wrong row count");
    benchmark::DoNotOptimize(list.items.data());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

// ---- the raw fetch loop on the client library

struct RawRow {
  std::int32_t cdbench = 0;
  std::int64_t cdempresa = 0;
  std::string nmitem;
  std::string dsitem;
  std::int64_t vlitem = 0;  // ten-thousandths
  double qtitem = 0;
  ISC_DATE dtitem = 0;
  ISC_TIMESTAMP tsitem{};
  std::int32_t cdproduto = 0;
};

fb::IMaster* master() { return fb::fb_get_master_interface(); }

// The throwing status wrapper turns a failed call into an FbException, so no result is tested
// here. The caller owns the attachment and has to detach it.
fb::IAttachment* rawAttach(fb::ThrowStatusWrapper& st, const db::ConnectionSettings& s) {
  fb::IXpbBuilder* dpb = master()->getUtilInterface()->getXpbBuilder(&st, fb::IXpbBuilder::DPB, nullptr, 0);
  dpb->insertString(&st, isc_dpb_user_name, s.user.c_str());
  if (!s.password.empty()) dpb->insertString(&st, isc_dpb_password, s.password.c_str());
  dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
  // Selects the provider for this attachment alone: Engine12 runs the database engine inside this
  // process, Remote goes through a server.
  dpb->insertString(&st, isc_dpb_config, s.embedded ? "Providers=Engine12" : "Providers=Remote");
  fb::IAttachment* att = master()->getDispatcher()->attachDatabase(&st, s.database.c_str(), dpb->getBufferLength(&st),
                                                                   dpb->getBuffer(&st));
  dpb->dispose();
  return att;
}

template <class T>
T at(const std::vector<unsigned char>& buf, unsigned offset) {
  // Copied with memcpy because a byte buffer gives no right to read it through a T pointer. T must
  // be trivially copyable, and offset plus its size must lie inside the buffer; nothing checks
  // that.
  T v;
  std::memcpy(&v, &buf[offset], sizeof v);
  return v;
}

std::string varchar(const std::vector<unsigned char>& buf, unsigned offset) {
  // A VARCHAR arrives as a two-byte length followed by its bytes, with no terminator. The length
  // counts bytes, not characters: "Item de teste número 1" has 22 characters but 23 bytes in
  // UTF-8.
  auto len = at<unsigned short>(buf, offset);
  return std::string(reinterpret_cast<const char*>(&buf[offset + 2]), len);
}

// The attachment is made once, outside the timing. Transaction, prepare, cursor, fetches and
// clean-up are repeated in each iteration and are measured.
void rawFetch(benchmark::State& state, bool server) {
  ensureFilled(server);
  fb::ThrowStatusWrapper st(master()->getStatus());
  fb::IAttachment* att = rawAttach(st, settings(server));
  static const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                                      isc_tpb_nowait};
  for (auto _ : state) {
    std::vector<RawRow> rows;
    fb::ITransaction* tra = att->startTransaction(&st, sizeof tpb, tpb);
    // Asking for the metadata together with the prepare spares separate requests when the column
    // layout is read below.
    fb::IStatement* stmt = att->prepare(&st, tra, 0, kSelect.c_str(), SQL_DIALECT_V6,
                                        fb::IStatement::PREPARE_PREFETCH_METADATA);
    fb::IMessageMetadata* meta = stmt->getOutputMetadata(&st);
    const unsigned n = meta->getCount(&st);
    // Value and null offsets are looked up once per statement, which leaves plain memory reads for
    // the row loop.
    std::vector<unsigned> off(n), nul(n);
    for (unsigned i = 0; i < n; ++i) {
      off[i] = meta->getOffset(&st, i);
      nul[i] = meta->getNullOffset(&st, i);
    }
    // One message buffer serves all rows and is overwritten by the next fetch, so values must be
    // copied out of it before the loop goes on.
    std::vector<unsigned char> buf(meta->getMessageLength(&st));
    fb::IResultSet* rs = stmt->openCursor(&st, tra, nullptr, nullptr, meta, 0);
    // The null indicator is a short beside the value, and non-zero means null. The value bytes of
    // a null column must not be used.
    auto isNull = [&](unsigned i) { return at<short>(buf, nul[i]) != 0; };
    // Ends when the cursor reports no more data; an error leaves through the exception of the
    // status wrapper instead.
    while (rs->fetchNext(&st, buf.data()) == fb::IStatus::RESULT_OK) {
      RawRow& r = rows.emplace_back();
      r.cdbench = at<std::int32_t>(buf, off[0]);
      r.cdempresa = at<std::int64_t>(buf, off[1]);
      if (!isNull(2)) r.nmitem = varchar(buf, off[2]);
      if (!isNull(3)) r.dsitem = varchar(buf, off[3]);
      if (!isNull(4)) r.vlitem = at<std::int64_t>(buf, off[4]);
      if (!isNull(5)) r.qtitem = at<double>(buf, off[5]);
      if (!isNull(6)) r.dtitem = at<ISC_DATE>(buf, off[6]);
      if (!isNull(7)) r.tsitem = at<ISC_TIMESTAMP>(buf, off[7]);
      if (!isNull(8)) r.cdproduto = at<std::int32_t>(buf, off[8]);
    }
    // Cursor and statement go before the transaction they were opened in. A successful close, free
    // or commit also releases its interface, while the metadata is reference counted and needs its
    // own release.
    rs->close(&st);
    stmt->free(&st);
    meta->release();
    tra->commit(&st);
    if (rows.size() != static_cast<std::size_t>(kRows)) state.SkipWithError("wrong row count");
    benchmark::DoNotOptimize(rows.data());
  }
  att->detach(&st);
  state.SetItemsProcessed(state.iterations() * kRows);
}

// ---- the batch writer over a typed list

void batchInsert(benchmark::State& state, bool server) {
  // The session and the 100,000 records are prepared once; the iterations write the same list
  // again.
  BenchSession s(settings(server));
  TRecordList<TBenchCopy> list;
  for (int i = 1; i <= kRows; ++i) {
    TBenchCopy* r = list.New();
    r->cdbench = i;
    r->cdempresa = 1;
    r->nmitem = "Item de teste número " + std::to_string(i);
    r->dsitem = "Descrição mais longa do item " + std::to_string(i);
    r->vlitem = core::Currency::fromRaw(12345678 + i);
    r->qtitem = i * 0.25;
    r->dtitem = core::Date::fromCivil(2026, 1 + i % 12, 1 + i % 28);
    r->tsitem = core::DateTime::fromCivil(2026, 1 + i % 12, 1 + i % 28, i % 24, i % 60, i % 60);
    // Row 7 gets 0 here, where bareArrayWrite passes a null. Row 500 gets 0 in both, since 500 %
    // 500 is 0.
    r->cdproduto = i % 7 == 0 ? 0 : i % 500;
  }
  for (auto _ : state) {
    state.PauseTiming();
    // The keys are the same in each iteration, so without a fresh table the second insert would
    // break the primary key. The timer is paused to keep the DDL out of the result.
    db::runScript(s.confire(), tableDdl("benchcopy"));
    state.ResumeTiming();
    TModelFiredacArrayDML::Insert(list);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

// The same rows written by the array write of the data layer, without the
// record mapping: what the batch writer adds on top of it.
void bareArrayWrite(benchmark::State& state, bool server) {
  // A plain connection is enough, with no session registered, because no record class takes part.
  db::Connection c;
  c.open(settings(server));
  std::vector<std::vector<db::Value>> rows;
  rows.reserve(kRows);
  for (int i = 1; i <= kRows; ++i)
    rows.push_back({std::int32_t{i}, std::int64_t{1}, "Item de teste número " + std::to_string(i),
                    "Descrição mais longa do item " + std::to_string(i), core::Currency::fromRaw(12345678 + i),
                    i * 0.25, core::Date::fromCivil(2026, 1 + i % 12, 1 + i % 28),
                    core::DateTime::fromCivil(2026, 1 + i % 12, 1 + i % 28, i % 24, i % 60, i % 60),
                    i % 7 == 0 ? db::Value(core::Null{}) : db::Value(std::int32_t{i % 500})});
  for (auto _ : state) {
    state.PauseTiming();
    db::runScript(c, tableDdl("benchcopy"));
    state.ResumeTiming();
    // The statement text is put together inside the timed part, once per iteration; the rows are
    // not.
    db::executeArray(c, std::string("INSERT INTO benchcopy(") + kColumns +
                            ")values(:cdbench,:cdempresa,:nmitem,:dsitem,:vlitem,:qtitem,:dtitem,:tsitem,:cdproduto)",
                     rows);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
  c.close();
}

}  // namespace

// The last argument is the server flag. Real time is reported because a server works in another
// process, whose effort this process's CPU time would not show.
BENCHMARK_CAPTURE(typedLoad, embedded, false)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK_CAPTURE(rawFetch, embedded, false)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK_CAPTURE(typedLoad, server, true)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK_CAPTURE(rawFetch, server, true)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK_CAPTURE(batchInsert, embedded, false)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK_CAPTURE(batchInsert, server, true)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK_CAPTURE(bareArrayWrite, embedded, false)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK_CAPTURE(bareArrayWrite, server, true)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Unknown arguments end the program before any database is created.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  int rc = 0;
  try {
    files();
    benchmark::RunSpecifiedBenchmarks();
  } catch (const fb::FbException& e) {
    // FbException does not derive from std::exception, so it needs a handler of its own, and its
    // text has to be formatted from the status vector.
    char text[1024];
    master()->getUtilInterface()->formatStatus(text, sizeof text, e.getStatus());
    std::fprintf(stderr, "%s\n", text);
    rc = 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    rc = 1;
  }
  benchmark::Shutdown();
  // Comes after the benchmarks have closed their connections. The static Files object is destroyed
  // later still, once main has returned.
  db::shutdown();
  return rc;
}
