/*
 * Maps the detail tables of a CT-e to record classes and gives their lists the shared read, copy
 * and delete. Meta() describes a table as columns bound to members, and the list code finds the
 * key, the master column and the table name through it. Copying and deleting add statements to a
 * list that the caller passes in. Previous documents own a second level of rows, so their list
 * replaces the shared operations with ones that also walk the items.
 */
#include "transport/cte/orm/cte_detalhe.h"

#include "persistence/classe/gerar.h"
#include "persistence/lista/comandosql.h"
#include "persistence/rotina/retornasql.h"

namespace orvane::transport {

using namespace persistence;

namespace {

template <class T>
RecordMeta::Factory fabrica() {
  return [] { return std::make_unique<T>(); };
}

// The own key column of a detail table (its key beside the company).
const Column* chaveDe(const RecordMeta& m) {
  // The company column is skipped by name and the first other Pk column wins: cdcteqtdcarga for
  // cteqtdcarga. Copiar relies on finding one, so a table under TDetalheCteList needs a key of its
  // own.
  for (const Column* c : m.columns())
    if (c->has(Pk) && c->name() != "cdempresa") return c;
  return nullptr;
}

// The column that names the master row: the CT-e, or the previous document
// for the previous document's items.
const Column* mestreDe(const RecordMeta& m) {
  // The items hang one level below the CT-e and have no cdcte column. Another table with a
  // different master needs its own case here.
  if (m.table() == "itctedocumentoanterior") return m.find("cdctedocumentoanterior");
  return m.find("cdcte");
}

// Braced initialisation runs left to right, so the text from Delete(true) comes first, then the
// parametrised SQL and the key values. Removing the row at once is a separate Delete() in the
// callers.
SqlCommand comandoExcluir(TPersistentObject& r) { return SqlCommand{r.Delete(true), r.SQLDelete(), r.KeyParams()}; }

}  // namespace

// The local static is built once, on the first call and even with several threads; later calls
// return the same object. Each member is paired by hand with its database column name.
const RecordMeta& TCTEQTDCarga::Meta() {
  static const RecordMeta m = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TCTEQTDCarga::cdcteqtdcarga, "cdcteqtdcarga", Pk));
    c.push_back(col(&TCTEQTDCarga::cdcte, "cdcte", FK));
    c.push_back(col(&TCTEQTDCarga::cdunidade, "cdunidade", FK));
    c.push_back(col(&TCTEQTDCarga::cdctetpmedida, "cdctetpmedida", FK));
    c.push_back(col(&TCTEQTDCarga::qtitem, "qtitem"));
    return RecordMeta("cteqtdcarga", std::move(c), &TRegistroOrvane::Meta(), fabrica<TCTEQTDCarga>());
  }();
  return m;
}

const RecordMeta& TCTEInformacaoSeguro::Meta() {
  static const RecordMeta m = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TCTEInformacaoSeguro::cdcteinformacaoseguro, "cdcteinformacaoseguro", Pk));
    c.push_back(col(&TCTEInformacaoSeguro::cdcte, "cdcte", FK));
    c.push_back(col(&TCTEInformacaoSeguro::cdtpcteresponsavelseguro, "cdtpcteresponsavelseguro", FK | AObrigatorio));
    c.push_back(col(&TCTEInformacaoSeguro::cdfornecedor, "cdfornecedor", FK));
    c.push_back(col(&TCTEInformacaoSeguro::nuapolice, "nuapolice"));
    c.push_back(col(&TCTEInformacaoSeguro::nuaverbacao, "nuaverbacao"));
    c.push_back(col(&TCTEInformacaoSeguro::vlcarga, "vlcarga"));
    return RecordMeta("cteinformacaoseguro", std::move(c), &TRegistroOrvane::Meta(), fabrica<TCTEInformacaoSeguro>());
  }();
  return m;
}

const RecordMeta& TItCTEDocumentoAnterior::Meta() {
  static const RecordMeta m = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TItCTEDocumentoAnterior::cditctedocumentoanterior, "cditctedocumentoanterior", Pk));
    c.push_back(col(&TItCTEDocumentoAnterior::cdctedocumentoanterior, "cdctedocumentoanterior", FK));
    c.push_back(col(&TItCTEDocumentoAnterior::nuctetpdocumentoanterior, "nuctetpdocumentoanterior"));
    c.push_back(col(&TItCTEDocumentoAnterior::nuserie, "nuserie"));
    c.push_back(col(&TItCTEDocumentoAnterior::nusubserie, "nusubserie"));
    c.push_back(col(&TItCTEDocumentoAnterior::dtemissao, "dtemissao"));
    c.push_back(col(&TItCTEDocumentoAnterior::nudocumento, "nudocumento"));
    c.push_back(col(&TItCTEDocumentoAnterior::nuchave, "nuchave"));
    return RecordMeta("itctedocumentoanterior", std::move(c), &TRegistroOrvane::Meta(),
                      fabrica<TItCTEDocumentoAnterior>());
  }();
  return m;
}

const RecordMeta& TCTEDocumentoAnterior::Meta() {
  // The item list of this class is not among the columns, so the record's own insert and delete do
  // not cover it; CopiarInserir and TctedocumentoanteriorList handle the items.
  static const RecordMeta m = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TCTEDocumentoAnterior::cdctedocumentoanterior, "cdctedocumentoanterior", Pk));
    c.push_back(col(&TCTEDocumentoAnterior::cdcte, "cdcte", FK));
    c.push_back(col(&TCTEDocumentoAnterior::cdcliente, "cdcliente", FK));
    return RecordMeta("ctedocumentoanterior", std::move(c), &TRegistroOrvane::Meta(),
                      fabrica<TCTEDocumentoAnterior>());
  }();
  return m;
}

const RecordMeta& TCTEVlPrestacao::Meta() {
  static const RecordMeta m = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TCTEVlPrestacao::cdctevlprestacao, "cdctevlprestacao", Pk));
    c.push_back(col(&TCTEVlPrestacao::cdcte, "cdcte", FK));
    c.push_back(col(&TCTEVlPrestacao::cdctetpvlprestacao, "cdctetpvlprestacao", FK));
    c.push_back(col(&TCTEVlPrestacao::vlprestacao, "vlprestacao"));
    c.push_back(col(&TCTEVlPrestacao::prprestacao, "prprestacao"));
    return RecordMeta("ctevlprestacao", std::move(c), &TRegistroOrvane::Meta(), fabrica<TCTEVlPrestacao>());
  }();
  return m;
}

const RecordMeta& TCteInfDocNFE::Meta() {
  static const RecordMeta m = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TCteInfDocNFE::cdcteinfdocnfe, "cdcteinfdocnfe", Pk));
    c.push_back(col(&TCteInfDocNFE::cdcte, "cdcte", FK | AObrigatorio));
    c.push_back(col(&TCteInfDocNFE::nuchavenfe, "nuchavenfe"));
    c.push_back(col(&TCteInfDocNFE::nuserie, "nuserie"));
    c.push_back(col(&TCteInfDocNFE::nunota, "nunota"));
    c.push_back(col(&TCteInfDocNFE::dtemissao, "dtemissao"));
    c.push_back(col(&TCteInfDocNFE::vltotal, "vltotal"));
    c.push_back(col(&TCteInfDocNFE::psliquido, "psliquido"));
    c.push_back(col(&TCteInfDocNFE::psbruto, "psbruto"));
    c.push_back(col(&TCteInfDocNFE::dsxml, "dsxml"));
    c.push_back(col(&TCteInfDocNFE::vlfrete, "vlfrete"));
    return RecordMeta("cteinfdocnfe", std::move(c), &TRegistroOrvane::Meta(), fabrica<TCteInfDocNFE>());
  }();
  return m;
}

const RecordMeta& TCteInfDocNota::Meta() {
  static const RecordMeta m = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TCteInfDocNota::cdcteinfdocnota, "cdcteinfdocnota", Pk));
    // Even without the FK flag this serves as the master column, since mestreDe finds it by name.
    c.push_back(col(&TCteInfDocNota::cdcte, "cdcte"));
    c.push_back(col(&TCteInfDocNota::cdcfop, "cdcfop"));
    c.push_back(col(&TCteInfDocNota::nuromaneio, "nuromaneio"));
    c.push_back(col(&TCteInfDocNota::nupedido, "nupedido"));
    c.push_back(col(&TCteInfDocNota::nudocfiscalicms, "nudocfiscalicms"));
    c.push_back(col(&TCteInfDocNota::nuserie, "nuserie"));
    c.push_back(col(&TCteInfDocNota::nunota, "nunota"));
    c.push_back(col(&TCteInfDocNota::dtemissao, "dtemissao"));
    c.push_back(col(&TCteInfDocNota::vlbaseicms, "vlbaseicms"));
    c.push_back(col(&TCteInfDocNota::vlicms, "vlicms"));
    c.push_back(col(&TCteInfDocNota::vlbaseicmssubtrib, "vlbaseicmssubtrib"));
    c.push_back(col(&TCteInfDocNota::vlicmssubtrib, "vlicmssubtrib"));
    c.push_back(col(&TCteInfDocNota::vlproduto, "vlproduto"));
    c.push_back(col(&TCteInfDocNota::vltotal, "vltotal"));
    c.push_back(col(&TCteInfDocNota::vlfrete, "vlfrete"));
    c.push_back(col(&TCteInfDocNota::psbruto, "psbruto"));
    c.push_back(col(&TCteInfDocNota::dtprevisao, "dtprevisao"));
    return RecordMeta("cteinfdocnota", std::move(c), &TRegistroOrvane::Meta(), fabrica<TCteInfDocNota>());
  }();
  return m;
}

const RecordMeta& TCteInfDocOutro::Meta() {
  static const RecordMeta m = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TCteInfDocOutro::cdcteinfdocoutro, "cdcteinfdocoutro", Pk));
    c.push_back(col(&TCteInfDocOutro::cdcte, "cdcte"));
    c.push_back(col(&TCteInfDocOutro::nuctetpdocoutros, "nuctetpdocoutros"));
    c.push_back(col(&TCteInfDocOutro::dsoutros, "dsoutros"));
    c.push_back(col(&TCteInfDocOutro::nunota, "nunota"));
    c.push_back(col(&TCteInfDocOutro::dtemissao, "dtemissao"));
    c.push_back(col(&TCteInfDocOutro::vltotal, "vltotal"));
    c.push_back(col(&TCteInfDocOutro::dtprevisao, "dtprevisao"));
    c.push_back(col(&TCteInfDocOutro::vlfrete, "vlfrete"));
    return RecordMeta("cteinfdocoutro", std::move(c), &TRegistroOrvane::Meta(), fabrica<TCteInfDocOutro>());
  }();
  return m;
}

const RecordMeta& TCteIcmsUfFim::Meta() {
  static const RecordMeta m = [] {
    std::vector<std::unique_ptr<Column>> c;
    // The CT-e code is itself the key. chaveDe and mestreDe would both pick this column, and
    // Copiar would then overwrite the CT-e code with a generated one, so the table does not fit
    // TDetalheCteList.
    c.push_back(col(&TCteIcmsUfFim::cdcte, "cdcte", Pk));
    c.push_back(col(&TCteIcmsUfFim::vbcuffim, "vbcuffim", AObrigatorio));
    c.push_back(col(&TCteIcmsUfFim::pfcpuffim, "pfcpuffim", AObrigatorio));
    c.push_back(col(&TCteIcmsUfFim::picmsuffim, "picmsuffim", AObrigatorio));
    c.push_back(col(&TCteIcmsUfFim::picmsinter, "picmsinter", AObrigatorio));
    c.push_back(col(&TCteIcmsUfFim::picmsinterpart, "picmsinterpart", AObrigatorio));
    c.push_back(col(&TCteIcmsUfFim::vfcpuffim, "vfcpuffim", AObrigatorio));
    c.push_back(col(&TCteIcmsUfFim::vicmsuffim, "vicmsuffim", AObrigatorio));
    c.push_back(col(&TCteIcmsUfFim::vicmsufini, "vicmsufini", AObrigatorio));
    return RecordMeta("cteicmsuffim", std::move(c), &TRegistroOrvane::Meta(), fabrica<TCteIcmsUfFim>());
  }();
  return m;
}

// ---------------------------------------------------------------- the lists

template <class T>
bool TDetalheCteList<T>::Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect) {
  // With boselect, sqlwhere is a complete select and sqlorderby is ignored; otherwise both are
  // fragments for a statement on T's table.
  return this->LerSql(boselect ? sqlwhere : TGetSQL::selectWhere(T::Meta().table(), sqlwhere, sqlorderby, true));
}

template <class T>
bool TDetalheCteList<T>::Ler(std::int64_t codigo, const std::string& cdfield) {
  return this->LerSql(TGetSQL::selectFrom(T::Meta().table(), codigo, cdfield, ""));
}

template <class T>
void TDetalheCteList<T>::Copiar(std::int32_t acodigo, const TDetalheCteList<T>& alista, TCmdSQLList& sql) {
  // alista must be a different list, because New() adds to items while the loop walks
  // alista.items.
  const RecordMeta& m = T::Meta();
  const Column* chave = chaveDe(m);
  const Column* mestre = mestreDe(m);
  for (const auto& origem : alista.items) {
    T* r = this->New();
    // Copy first, correct afterwards: the lines below replace what came from the source. Rows 7
    // and 8 of CT-e 40 copied to CT-e 50 both get cdcte 50 and a newly generated key each.
    r->CopiarObjeto(*origem);
    mestre->set(*r, core::Value(acodigo));
    chave->set(*r, core::Value(TGerar::GerarCodigo(m.table())));
    // The source's company and time stamps are dropped before the statement is built, since its
    // text and parameters are taken from the row as it stands.
    r->cdempresa = 0;
    r->tsinclusao = {};
    r->tsalteracao = {};
    sql.Adicionar(SqlCommand{r->Insert(true), r->SQLInsert(), r->AllParams()});
  }
}

template <class T>
void TDetalheCteList<T>::Excluir(TCmdSQLList& sql, bool boscript) {
  for (auto& r : this->items) {
    // The command is taken before Delete() runs, so it reflects the row as loaded. Rows stay in
    // the list afterwards.
    sql.Adicionar(comandoExcluir(*r));
    if (!boscript) r->Delete();
  }
}

// The template bodies are in this source file, so a row type needs its line here for its list to
// link.
template class TDetalheCteList<TCTEQTDCarga>;
template class TDetalheCteList<TCTEInformacaoSeguro>;
template class TDetalheCteList<TItCTEDocumentoAnterior>;
template class TDetalheCteList<TCTEDocumentoAnterior>;
template class TDetalheCteList<TCTEVlPrestacao>;
template class TDetalheCteList<TCteInfDocNFE>;
template class TDetalheCteList<TCteInfDocNota>;
template class TDetalheCteList<TCteInfDocOutro>;

void TCTEDocumentoAnterior::CopiarInserir(std::int32_t acdcte, const TCTEDocumentoAnterior& origem,
                                          TCmdSQLList& sql) {
  CopiarObjeto(origem);
  cdcte = acdcte;
  // The new code must be set before the items are copied, as they take it as their master. The
  // document's insert also joins the list ahead of theirs, so the parent row comes first.
  cdctedocumentoanterior = TGerar::GerarCodigo("ctedocumentoanterior");
  cdempresa = 0;
  tsinclusao = {};
  tsalteracao = {};
  sql.Adicionar(SqlCommand{Insert(true), SQLInsert(), AllParams()});
  // Copiar appends, so items already held are removed first. For the same reason origem must not
  // be this object.
  itctedocumentoanterior.Clear();
  itctedocumentoanterior.Copiar(cdctedocumentoanterior, origem.itctedocumentoanterior, sql);
}

bool TctedocumentoanteriorList::Ler(std::int64_t codigo, const std::string& cdfield) {
  // The qualified name reaches the shared read. The result speaks for the documents alone: a
  // document without items does not change it. The items cost one more query per document.
  const bool lido = TDetalheCteList::Ler(codigo, cdfield);
  for (auto& d : items) d->itctedocumentoanterior.Ler(d->cdctedocumentoanterior, "cdctedocumentoanterior");
  return lido;
}

bool TctedocumentoanteriorList::Ler(platform::db::Dataset& ds) {
  const bool lido = TRecordList::Ler(ds);
  for (auto& d : items) d->itctedocumentoanterior.Ler(d->cdctedocumentoanterior, "cdctedocumentoanterior");
  return lido;
}

bool TctedocumentoanteriorList::Ler(platform::db::Dataset& ds, platform::db::Dataset& itds) {
  // Earlier rows go even if the dataset is closed or empty, so a false result leaves an empty
  // list.
  items.clear();
  if (!ds.active() || ds.isEmpty()) return false;
  DatasetRow row(ds);
  std::vector<int> map;
  // Reading starts where the cursor stands: on the second of three rows, two documents are read.
  for (; !ds.eof(); ds.next()) {
    TCTEDocumentoAnterior* d = New();
    // All rows share the dataset's columns, so the map made for the first row serves the rest.
    if (map.empty()) map = d->columnMap(row);
    d->fill(row, map);
    // Has to come before ds.next(), because itds shows the items of the current master row.
    d->itctedocumentoanterior.Ler(itds);
  }
  return !items.empty();
}

void TctedocumentoanteriorList::Copiar(std::int32_t acdcte, const TctedocumentoanteriorList& alista,
                                       TCmdSQLList& sql) {
  for (const auto& origem : alista.items) New()->CopiarInserir(acdcte, *origem, sql);
}

void TctedocumentoanteriorList::Excluir(TCmdSQLList& sql, bool boscript) {
  for (auto& d : items) {
    // Items go first, since they refer to the document's code. Those in memory are the ones
    // removed, so the list must have been read with its items.
    d->itctedocumentoanterior.Excluir(sql, boscript);
    sql.Adicionar(comandoExcluir(*d));
    if (!boscript) d->Delete();
  }
}

template <class T>
std::string notaFiscalDe(const TRecordList<T>& l) {
  if (l.empty()) return {};
  std::string s = "Nota ";
  // The text already starts with "Nota ", so its length cannot tell the first row; the flag does.
  // Numbers 10 and 11 give "Nota 10,11".
  bool primeiro = true;
  for (const auto& r : l.items) {
    if (!primeiro) s += ",";
    s += r->nunota;
    primeiro = false;
  }
  return s;
}

std::string TcteinfdocnfeList::NotaFiscal() const { return notaFiscalDe(*this); }
std::string TcteinfdocnotaList::NotaFiscal() const { return notaFiscalDe(*this); }
std::string TcteinfdocoutroList::NotaFiscal() const { return notaFiscalDe(*this); }

double TcteinfdocnfeList::psbruto() const {
  // A plain sum in double without rounding; an empty list gives 0.
  double s = 0;
  for (const auto& r : items) s += r->psbruto;
  return s;
}
double TcteinfdocnfeList::psliquido() const {
  double s = 0;
  for (const auto& r : items) s += r->psliquido;
  return s;
}
double TcteinfdocnotaList::psbruto() const {
  double s = 0;
  for (const auto& r : items) s += r->psbruto;
  return s;
}

void registerCteDetalheRecords() {
  // Calling Meta() here also builds any description not used before. cteicmsuffim is registered
  // too, although it has no list.
  registerRecord(TCTEQTDCarga::Meta());
  registerRecord(TCTEInformacaoSeguro::Meta());
  registerRecord(TItCTEDocumentoAnterior::Meta());
  registerRecord(TCTEDocumentoAnterior::Meta());
  registerRecord(TCTEVlPrestacao::Meta());
  registerRecord(TCteInfDocNFE::Meta());
  registerRecord(TCteInfDocNota::Meta());
  registerRecord(TCteInfDocOutro::Meta());
  registerRecord(TCteIcmsUfFim::Meta());
}

}  // namespace orvane::transport
