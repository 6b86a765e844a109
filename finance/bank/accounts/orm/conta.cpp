/*
 * Maps the account tables to C++ records and adds a few lookups over lists of them. A record's
 * Meta() ties its fields to column names, marks the key, and hands over the parent's metadata and
 * a factory for empty instances. Tables based on TRegistroOrvane leave cdempresa out of their own
 * column list, while those based on TPersistentObject declare it here as part of the key. The list
 * classes answer from rows already in items, so they must be filled before they are asked.
 * Company, user and computer come from the current session.
 */
#include "finance/bank/accounts/orm/conta.h"

#include "persistence/sessioncontext.h"

namespace orvane::finance {

using namespace persistence;

const RecordMeta& TTpConta::Meta() {
  // The lambda runs once, on the first call, and the language guarantees that concurrent first
  // calls wait for that one initialisation. Later calls return the same object, so a change to the
  // column list takes effect only in a new run of the program.
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    // The key pairs the company with the type code, so two companies can use the same cdtpconta
    // for different types.
    c.push_back(col(&TTpConta::cdempresa, "cdempresa", Pk));
    c.push_back(col(&TTpConta::cdtpconta, "cdtpconta", Pk));
    c.push_back(col(&TTpConta::nmtpconta, "nmtpconta"));
    c.push_back(col(&TTpConta::nucntcontabil, "nucntcontabil"));
    c.push_back(col(&TTpConta::bobanco, "bobanco"));
    // The column vector holds unique_ptr elements and cannot be copied, so it has to be moved; c
    // must not be used after this. The factory makes a new, separately owned object on each call.
    return RecordMeta("tpconta", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<TTpConta>(); });
  }();
  return meta;
}

// A pure link between an account and a statement type: both codes are in the key, so a pair can
// appear only once per key and there is no other data of its own to update.
const RecordMeta& TContaTpExtrato::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TContaTpExtrato::cdconta, "cdconta", Pk));
    c.push_back(col(&TContaTpExtrato::cdtpextrato, "cdtpextrato", Pk));
    return RecordMeta("contatpextrato", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TContaTpExtrato>(); });
  }();
  return meta;
}

const RecordMeta& TConta::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    // The account code is the only key column declared at this level; the parent metadata is
    // passed along below.
    c.push_back(col(&TConta::cdconta, "cdconta", Pk));
    c.push_back(col(&TConta::cdstconta, "cdstconta", FK));
    c.push_back(col(&TConta::cdtpconta, "cdtpconta", FK));
    c.push_back(col(&TConta::cdusuario, "cdusuario", FK));
    c.push_back(col(&TConta::cdbanco, "cdbanco", FK));
    c.push_back(col(&TConta::nuagencia, "nuagencia"));
    c.push_back(col(&TConta::nuconta, "nuconta"));
    c.push_back(col(&TConta::nmconta, "nmconta"));
    c.push_back(col(&TConta::idcobranca, "idcobranca"));
    // The book balance fields come first and the statement balance fields repeat the same pattern
    // from vlextrato on: value, date, initial value, altered date. The two sets are stored
    // separately, so changing one does not touch the other.
    c.push_back(col(&TConta::vlsaldo, "vlsaldo"));
    c.push_back(col(&TConta::dtsaldo, "dtsaldo"));
    c.push_back(col(&TConta::vlsaldoinicial, "vlsaldoinicial"));
    c.push_back(col(&TConta::dtsaldoalterado, "dtsaldoalterado"));
    c.push_back(col(&TConta::vlextrato, "vlextrato"));
    c.push_back(col(&TConta::dtextrato, "dtextrato"));
    c.push_back(col(&TConta::vlextratoinicial, "vlextratoinicial"));
    c.push_back(col(&TConta::dtextratoalterado, "dtextratoalterado"));
    c.push_back(col(&TConta::nucheque, "nucheque"));
    c.push_back(col(&TConta::bosaldo, "bosaldo"));
    c.push_back(col(&TConta::nucntcontabil, "nucntcontabil"));
    c.push_back(col(&TConta::nucor, "nucor"));
    c.push_back(col(&TConta::prmulta, "prmulta"));
    c.push_back(col(&TConta::prjuros, "prjuros"));
    c.push_back(col(&TConta::boignorardocumentorepetido, "boignorardocumentorepetido"));
    c.push_back(col(&TConta::boretornocobrancanuduplicata, "boretornocobrancanuduplicata"));
    c.push_back(col(&TConta::bonaoexportacaofinanceira, "bonaoexportacaofinanceira"));
    c.push_back(col(&TConta::bofluxocaixa, "bofluxocaixa"));
    c.push_back(col(&TConta::bodtliquidacaoretornocobranca, "bodtliquidacaoretornocobranca"));
    c.push_back(col(&TConta::bodtconciliacao, "bodtconciliacao"));
    return RecordMeta("conta", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TConta>(); });
  }();
  return meta;
}

const RecordMeta& TContaUsuario::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    // The row has a key of its own, so the key does not stop the same account and user from being
    // paired twice. UsuarioNalista gives the same answer either way.
    c.push_back(col(&TContaUsuario::cdcontausuario, "cdcontausuario", Pk));
    c.push_back(col(&TContaUsuario::cdconta, "cdconta", FK | AObrigatorio));
    c.push_back(col(&TContaUsuario::cdusuario, "cdusuario", FK | AObrigatorio));
    return RecordMeta("contausuario", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TContaUsuario>(); });
  }();
  return meta;
}

const RecordMeta& TContaFechada::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TContaFechada::cdconta, "cdconta", Pk));
    // The day is part of the key, giving one row per account and closed day. Closing the 10th to
    // the 12th therefore takes three rows with the same cdconta.
    c.push_back(col(&TContaFechada::dtemissao, "dtemissao", Pk));
    return RecordMeta("contafechada", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TContaFechada>(); });
  }();
  return meta;
}

// The base here is TPersistentObject, so the log declares its own company, user, computer and
// timestamp. One row holds a first and a last day, both mandatory; for a single day, dtinicio and
// dtfinal are equal.
const RecordMeta& TLogContaAberta::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TLogContaAberta::cdempresa, "cdempresa", Pk));
    c.push_back(col(&TLogContaAberta::cdlogcontaaberta, "cdlogcontaaberta", Pk));
    c.push_back(col(&TLogContaAberta::cdusuario, "cdusuario", FK | AObrigatorio));
    c.push_back(col(&TLogContaAberta::cdconta, "cdconta", FK | AObrigatorio));
    c.push_back(col(&TLogContaAberta::cdcomputadori, "cdcomputadori", FK | AObrigatorio));
    c.push_back(col(&TLogContaAberta::tsinclusao, "tsinclusao", AObrigatorio));
    c.push_back(col(&TLogContaAberta::dtinicio, "dtinicio", AObrigatorio));
    c.push_back(col(&TLogContaAberta::dtfinal, "dtfinal", AObrigatorio));
    return RecordMeta("logcontaaberta", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<TLogContaAberta>(); });
  }();
  return meta;
}

// Has the same shape as TLogContaAberta but its own table and its own code, so the two logs are
// numbered in separate columns.
const RecordMeta& TLogContaFechada::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TLogContaFechada::cdempresa, "cdempresa", Pk));
    c.push_back(col(&TLogContaFechada::cdlogcontafechada, "cdlogcontafechada", Pk));
    c.push_back(col(&TLogContaFechada::cdusuario, "cdusuario", FK | AObrigatorio));
    c.push_back(col(&TLogContaFechada::cdconta, "cdconta", FK | AObrigatorio));
    c.push_back(col(&TLogContaFechada::cdcomputadori, "cdcomputadori", FK | AObrigatorio));
    c.push_back(col(&TLogContaFechada::tsinclusao, "tsinclusao", AObrigatorio));
    c.push_back(col(&TLogContaFechada::dtinicio, "dtinicio", AObrigatorio));
    c.push_back(col(&TLogContaFechada::dtfinal, "dtfinal", AObrigatorio));
    return RecordMeta("logcontafechada", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<TLogContaFechada>(); });
  }();
  return meta;
}

// The key of company, account and day allows one history row per account per day, so recalculating
// a day has to replace or update its row; a second insert would collide. Money in and money out
// are kept beside the balance.
const RecordMeta& THContaSaldo::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&THContaSaldo::cdempresa, "cdempresa", Pk));
    c.push_back(col(&THContaSaldo::cdconta, "cdconta", Pk));
    c.push_back(col(&THContaSaldo::dthcontasaldo, "dthcontasaldo", Pk));
    c.push_back(col(&THContaSaldo::cdsthcontasaldo, "cdsthcontasaldo", AObrigatorio));
    c.push_back(col(&THContaSaldo::vlsaldo, "vlsaldo"));
    c.push_back(col(&THContaSaldo::vlentrada, "vlentrada"));
    c.push_back(col(&THContaSaldo::vlsaida, "vlsaida"));
    return RecordMeta("hcontasaldo", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<THContaSaldo>(); });
  }();
  return meta;
}

// The statement counterpart of THContaSaldo, with the same key of company, account and day, kept
// in a separate table so both histories can hold the same day.
const RecordMeta& THContaExtrato::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&THContaExtrato::cdempresa, "cdempresa", Pk));
    c.push_back(col(&THContaExtrato::cdconta, "cdconta", Pk));
    c.push_back(col(&THContaExtrato::dthcontaextrato, "dthcontaextrato", Pk));
    c.push_back(col(&THContaExtrato::cdsthcontaextrato, "cdsthcontaextrato", FK | AObrigatorio));
    c.push_back(col(&THContaExtrato::vlsaldo, "vlsaldo"));
    c.push_back(col(&THContaExtrato::vlentrada, "vlentrada"));
    c.push_back(col(&THContaExtrato::vlsaida, "vlsaida"));
    return RecordMeta("hcontaextrato", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<THContaExtrato>(); });
  }();
  return meta;
}

// Reads the statement types linked to one account of the session's company. Both values are bound
// as parameters, not joined into the SQL text. The query has no order by, so callers must not rely
// on the order of the rows.
bool TContaTpExtratoList::Ler(std::int32_t codigo) {
  return LerSql("select * from contatpextrato where cdempresa=:e and cdconta=:c",
                {{"e", session().cdempresa()}, {"c", codigo}});
}

// Tells whether a statement type with this name is linked to the account last read. The comparison
// is exact, including case and spaces, and an empty list gives false.
bool TContaTpExtratoList::IgnorarTpExtrato(const std::string& value) {
  for (auto& r : items) {
    // The type record is fetched only when the one held does not match the link's code. With a
    // link to 5 and a held code of 0, Select(5) runs; once the held code is 5, later calls skip
    // the query. This is why the loop takes rows by non-const reference.
    if (r->tpextrato.cdtpextrato != r->cdtpextrato) r->tpextrato.Select(r->cdtpextrato);
    if (r->tpextrato.nmtpextrato == value) return true;
  }
  return false;
}

// Scans the loaded rows without querying, so it reflects the list as last filled; with no rows it
// returns false.
bool TcontausuarioList::UsuarioNalista(std::int32_t acdusuario) const {
  for (const auto& r : items)
    if (r->cdusuario == acdusuario) return true;
  return false;
}

// Prepares the row that marks one day of an account as closed; it only fills fields and saves
// nothing. The time comes from the caller, so several days closed together can carry the same
// timestamp.
TContaFechada::TContaFechada(std::int32_t acdconta, core::Date adtemissao, core::DateTime ts) {
  cdempresa = session().cdempresa();
  cdconta = acdconta;
  dtemissao = adtemissao;
  // A new row counts as last altered by whoever created it, so the inclusion and alteration fields
  // start out equal, here and in the two lines below.
  cdusuarioi = cdusuarioa = session().cdusuario();
  cdcomputadori = cdcomputadora = session().cdcomputador();
  tsinclusao = tsalteracao = ts;
}

}  // namespace orvane::finance
