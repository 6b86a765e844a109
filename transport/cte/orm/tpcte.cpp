/*
 * Maps the CT-e types and the small code tables around them to the database, and adds measure and
 * value-component kinds by name. InserirSenaoExistir looks a name up in its loaded list and, when
 * it is absent, inserts the row through InserirRegistro and then adds it to the list, so memory
 * follows the database. The overloads that take a transaction write the row there and leave the
 * lists alone. The lists of the session live in the one object that listasCte returns.
 */
#include "transport/cte/orm/tpcte.h"

#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::transport {

using namespace persistence;

// The metadata is built on the first call and shared by later ones. `serie` has no column here:
// only its key `cdserie` is stored, and it is mandatory together with the name.
const RecordMeta& TTpCTE::Meta() {
  static const RecordMeta m = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TTpCTE::cdtpcte, "cdtpcte", Pk));
    c.push_back(col(&TTpCTE::cdcteformaimpressao, "cdcteformaimpressao", FK));
    c.push_back(col(&TTpCTE::cdcteformaemissao, "cdcteformaemissao", FK));
    c.push_back(col(&TTpCTE::cdcteformapagamento, "cdcteformapagamento", FK));
    c.push_back(col(&TTpCTE::cdctefinalidadeemissao, "cdctefinalidadeemissao", FK));
    c.push_back(col(&TTpCTE::cdctetpservico, "cdctetpservico", FK));
    c.push_back(col(&TTpCTE::cdctemodal, "cdctemodal", FK));
    c.push_back(col(&TTpCTE::cdctetptomador, "cdctetptomador", FK));
    c.push_back(col(&TTpCTE::cdctetpprevisaoentrega, "cdctetpprevisaoentrega", FK));
    c.push_back(col(&TTpCTE::cdctetpprevisaoentregah, "cdctetpprevisaoentregah", FK));
    c.push_back(col(&TTpCTE::cdproduto, "cdproduto", FK));
    c.push_back(col(&TTpCTE::nusticms, "nusticms", FK));
    c.push_back(col(&TTpCTE::cdserie, "cdserie", FK | AObrigatorio));
    c.push_back(col(&TTpCTE::nmtpcte, "nmtpcte", AObrigatorio));
    c.push_back(col(&TTpCTE::dsobservacao, "dsobservacao"));
    c.push_back(col(&TTpCTE::bodescontoextra, "bodescontoextra"));
    c.push_back(col(&TTpCTE::nucstibscbs, "nucstibscbs"));
    c.push_back(col(&TTpCTE::nucclasstrib, "nucclasstrib"));
    c.push_back(col(&TTpCTE::pcbs, "pcbs"));
    c.push_back(col(&TTpCTE::pibsuf, "pibsuf"));
    c.push_back(col(&TTpCTE::boibscbs, "boibscbs"));
    c.push_back(col(&TTpCTE::bosubcontratadoobservacao, "bosubcontratadoobservacao"));
    return RecordMeta("tpcte", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TTpCTE>(); });
  }();
  return m;
}

const RecordMeta& Tctetpmedida::Meta() {
  static const RecordMeta m = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&Tctetpmedida::cdctetpmedida, "cdctetpmedida", Pk));
    c.push_back(col(&Tctetpmedida::nmctetpmedida, "nmctetpmedida"));
    return RecordMeta("ctetpmedida", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<Tctetpmedida>(); });
  }();
  return m;
}

const RecordMeta& TCteTpvlprestacao::Meta() {
  static const RecordMeta m = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TCteTpvlprestacao::cdctetpvlprestacao, "cdctetpvlprestacao", Pk));
    c.push_back(col(&TCteTpvlprestacao::nmctetpvlprestacao, "nmctetpvlprestacao"));
    c.push_back(col(&TCteTpvlprestacao::botributa, "botributa"));
    return RecordMeta("ctetpvlprestacao", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TCteTpvlprestacao>(); });
  }();
  return m;
}

// The key is a text code, and no method here generates one, unlike the measure and value-component
// kinds. The base metadata is that of TPersistentObject, not of TRegistroOrvane as for those two.
const RecordMeta& TCteTpDocumentoAnterior::Meta() {
  static const RecordMeta m = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TCteTpDocumentoAnterior::nuctetpdocumentoanterior, "nuctetpdocumentoanterior", Pk));
    c.push_back(col(&TCteTpDocumentoAnterior::nmctetpdocumentoanterior, "nmctetpdocumentoanterior", AObrigatorio));
    c.push_back(col(&TCteTpDocumentoAnterior::boativar, "boativar", AObrigatorio));
    return RecordMeta("ctetpdocumentoanterior", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<TCteTpDocumentoAnterior>(); });
  }();
  return m;
}

const RecordMeta& Tctetpprevisaoentrega::Meta() {
  static const RecordMeta m = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&Tctetpprevisaoentrega::cdctetpprevisaoentrega, "cdctetpprevisaoentrega", Pk));
    c.push_back(col(&Tctetpprevisaoentrega::nmctetpprevisaoentrega, "nmctetpprevisaoentrega"));
    return RecordMeta("ctetpprevisaoentrega", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<Tctetpprevisaoentrega>(); });
  }();
  return m;
}

const RecordMeta& Tctetpprevisaoentregah::Meta() {
  static const RecordMeta m = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&Tctetpprevisaoentregah::cdctetpprevisaoentregah, "cdctetpprevisaoentregah", Pk));
    c.push_back(col(&Tctetpprevisaoentregah::nmctetpprevisaoentregah, "nmctetpprevisaoentregah"));
    return RecordMeta("ctetpprevisaoentregah", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<Tctetpprevisaoentregah>(); });
  }();
  return m;
}

// The code is generated before the insert because it is the row's key and also the return value.
// The session's list is not touched; InserirSenaoExistir does that for its own list.
std::int32_t Tctetpmedida::InserirRegistro(const std::string& nome) {
  Tctetpmedida r;
  r.cdctetpmedida = TGerar::GerarCodigo("ctetpmedida");
  r.nmctetpmedida = nome;
  r.Insert();
  return r.cdctetpmedida;
}

std::int32_t TCteTpvlprestacao::InserirRegistro(const std::string& nome) {
  TCteTpvlprestacao r;
  r.cdctetpvlprestacao = TGerar::GerarCodigo("ctetpvlprestacao");
  r.nmctetpvlprestacao = nome;
  r.botributa = "S";
  r.Insert();
  return r.cdctetpvlprestacao;
}

// Code generation and INSERT both go through `tr`, so the row stands or falls with the caller's
// other writes. A rollback leaves the returned code without a row.
std::int32_t Tctetpmedida::InserirRegistro(platform::db::Transaction& tr, const std::string& nome) {
  Tctetpmedida r;
  r.cdctetpmedida = TGerar::GerarCodigo(tr, "ctetpmedida");
  r.nmctetpmedida = nome;
  // The insertion data is set on the record before SQLInsert and AllParams are taken from it; set
  // later, it would miss the statement. The time is the server's, not that of the local machine.
  r.AtribuirInsercao(persistence::session().serverTimestamp());
  tr.execute(r.SQLInsert(), r.AllParams());
  return r.cdctetpmedida;
}

// A component kind added by name is taxed ("botributa" "S").
std::int32_t TCteTpvlprestacao::InserirRegistro(platform::db::Transaction& tr, const std::string& nome) {
  TCteTpvlprestacao r;
  r.cdctetpvlprestacao = TGerar::GerarCodigo(tr, "ctetpvlprestacao");
  r.nmctetpvlprestacao = nome;
  r.botributa = "S";
  r.AtribuirInsercao(persistence::session().serverTimestamp());
  tr.execute(r.SQLInsert(), r.AllParams());
  return r.cdctetpvlprestacao;
}

// The search covers only the rows in this list, so the list must be loaded first, or a name
// already in the table is inserted again under a new code. The match is exact: with "KG" listed,
// "kg" becomes a second kind.
std::int32_t TctetpmedidaList::InserirSenaoExistir(const std::string& anome) {
  std::int32_t c = codigodonome(anome);
  if (c != -1) return c;
  c = Tctetpmedida::InserirRegistro(anome);
  // Listed only after the insert, so an insert that throws leaves no entry without a row. The
  // entry carries just the code and the name; its other fields keep their defaults until the next
  // load.
  Tctetpmedida* r = New();
  r->cdctetpmedida = c;
  r->nmctetpmedida = anome;
  return c;
}

// Works as the measure list does, with the same need for a loaded list. A name already listed
// returns its code whatever its `botributa` holds; the flag of an existing kind is not changed.
std::int32_t TctetpvlprestacaoList::InserirSenaoExistir(const std::string& anome) {
  std::int32_t c = codigodonome(anome);
  if (c != -1) return c;
  c = TCteTpvlprestacao::InserirRegistro(anome);
  TCteTpvlprestacao* r = New();
  r->cdctetpvlprestacao = c;
  r->nmctetpvlprestacao = anome;
  // Repeats the value InserirRegistro stored, so that a reader of the list sees the new kind as
  // taxed without a reload.
  r->botributa = "S";
  return c;
}

// With `boselect`, `sqlwhere` is the whole SELECT and `sqlorderby` is ignored; otherwise the two
// are the parts of a query on the table.
bool TCteTpDocumentoAnteriorList::Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect) {
  return LerSql(boselect ? sqlwhere : TGetSQL::selectWhere("ctetpdocumentoanterior", sqlwhere, sqlorderby, true));
}

// A code not listed counts as active, so with an empty list no kind is deactivated. A blank flag,
// or one other than "N", counts as active too.
bool TCteTpDocumentoAnteriorList::desativado(const std::string& acodigo) const {
  for (const auto& r : items)
    if (r->nuctetpdocumentoanterior == acodigo) return r->boativar == "N";
  return false;
}

std::string TCteTpDocumentoAnteriorList::nome(const std::string& acodigo) const {
  for (const auto& r : items)
    if (r->nuctetpdocumentoanterior == acodigo) return r->nmctetpdocumentoanterior;
  return {};
}

// Created empty on the first call and returned by reference, so a kind that InserirSenaoExistir
// adds to these lists is found by the next lookup from elsewhere in the program.
ListasCte& listasCte() {
  static ListasCte l;
  return l;
}

// A record class added to these tables needs its own line here as well as its Meta.
void registerTpcteRecords() {
  registerRecord(TTpCTE::Meta());
  registerRecord(Tctetpmedida::Meta());
  registerRecord(TCteTpvlprestacao::Meta());
  registerRecord(TCteTpDocumentoAnterior::Meta());
  registerRecord(Tctetpprevisaoentrega::Meta());
  registerRecord(Tctetpprevisaoentregah::Meta());
}

}  // namespace orvane::transport
