/*
 * Maps the manifest's detail tables to records and gives their lists the ability to copy, cancel,
 * total and load rows. The Meta() functions pair members with columns and hand over a factory, and
 * the generic list code works from that metadata without knowing the concrete record. Copying
 * inserts row by row under another manifest's code, while cancelling queues delete commands in the
 * caller's TCmdSQLList. Unloading municipalities form a second level: they hold their own CT-e and
 * NF-e lists, which must be loaded before a copy or a cancellation can reach those documents.
 * Totals come from the rows in memory, not from a query.
 */
#include "transport/mdfe/orm/mdfe_detalhe.h"

#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"

namespace orvane::transport {

using namespace persistence;

namespace {

// Gives RecordMeta a way to create an empty T without naming the type; ownership of the new record
// passes to whoever calls the factory.
template <class T>
RecordMeta::Factory fabricaMdfe() {
  return [] { return std::make_unique<T>(); };
}

// The single generated key of a detail table; none for a composite key
// (manifest and municipality, vehicle or carrier).
const Column* chaveGeradaMdfe(const RecordMeta& m) {
  // Holds the last key column seen, so it means something only when n ends at 1. For mdfelacre the
  // loop finds just cdmdfelacre; for mdfecarregamento it finds cdmdfe and cdmunicipio, n is 2 and
  // the result is null.
  const Column* chave = nullptr;
  int n = 0;
  for (const Column* c : m.columns())
    if (c->has(Pk) && c->name() != "cdempresa") {
      chave = c;
      ++n;
    }
  // The count is tested first, so chave is not dereferenced when no key column was found. A lone
  // cdmdfe key would identify the manifest itself and must not be replaced by a generated code.
  return n == 1 && chave->name() != "cdmdfe" ? chave : nullptr;
}

// Bundles what is needed to delete one row. Braced initialisation evaluates left to right, so
// Delete(true) runs before the statement and its key parameters are taken.
SqlCommand comandoExcluirMdfe(TPersistentObject& r) { return SqlCommand{r.Delete(true), r.SQLDelete(), r.KeyParams()}; }

// A copy of `origem` under the manifest `acdmdfe`, inserted at once with fresh
// insertion audit columns.
template <class T>
void inserirCopiaMdfe(T& r, const T& origem, std::int32_t acdmdfe) {
  // The full copy has to come first: it brings over the origin's manifest code and key, which the
  // next steps overwrite. In the reverse order the insert would carry the old keys.
  r.CopiarObjeto(origem);
  const RecordMeta& m = T::Meta();
  m.find("cdmdfe")->set(r, core::Value(acdmdfe));
  // A row with its own key gets a new code for its table. A composite-key row needs none, since
  // the new manifest code already sets it apart: municipality 7 of manifest 10 becomes
  // municipality 7 of manifest 15.
  if (const Column* chave = chaveGeradaMdfe(m)) chave->set(r, core::Value(TGerar::GerarCodigo(m.table())));
  // Drops the value copied from the origin, so the insert does not receive it.
  r.cdempresa = 0;
  r.InsertRegistra();
}

}  // namespace

// Adds to the rows already in this list and inserts each one before creating the next. The origin
// must be a different list, because New() extends this one while the origin is being walked.
template <class T>
void TDetalheMdfeList<T>::Copiar(std::int32_t acdmdfe, const TDetalheMdfeList<T>& origem) {
  for (const auto& o : origem.items) inserirCopiaMdfe(*this->New(), *o, acdmdfe);
}

// A delete command is queued for each row in both modes. With boscript true that is all that
// happens; with false the record's own Delete() is called as well. The rows stay in the list
// afterwards.
template <class T>
void TDetalheMdfeList<T>::Cancelar(TCmdSQLList& sql, bool boscript) {
  for (auto& r : this->items) {
    sql.Adicionar(comandoExcluirMdfe(*r));
    if (!boscript) r->Delete();
  }
}

// ------------------------------------------------------------------ records

const RecordMeta& TMDFELacunidTranspcte::Meta() {
  // The metadata is built once, on the first call, and lives until the program ends, so references
  // to it can be kept. C++ makes this initialisation thread-safe. The other Meta() functions below
  // follow the same pattern.
  static const RecordMeta m = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TMDFELacunidTranspcte::cdmdfelacunidtranspcte, "cdmdfelacunidtranspcte", Pk));
    c.push_back(col(&TMDFELacunidTranspcte::nlacre, "nlacre"));
    c.push_back(col(&TMDFELacunidTranspcte::cdmdfeinfunidtranspcte, "cdmdfeinfunidtranspcte", FK | AObrigatorio));
    return RecordMeta("mdfelacunidtranspcte", std::move(c), &TRegistroOrvane::Meta(),
                      fabricaMdfe<TMDFELacunidTranspcte>());
  }();
  return m;
}

// A seal of a cargo unit, tied by cdinfunidcargacte to the key of TMDFEInfunidcargacte rather than
// directly to the manifest.
const RecordMeta& TMDFELacUnidCargaCte::Meta() {
  static const RecordMeta m = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TMDFELacUnidCargaCte::cdmdfelacunidcargacte, "cdmdfelacunidcargacte", Pk));
    c.push_back(col(&TMDFELacUnidCargaCte::nlacre, "nlacre"));
    c.push_back(col(&TMDFELacUnidCargaCte::cdinfunidcargacte, "cdinfunidcargacte", FK | AObrigatorio));
    return RecordMeta("mdfelacunidcargacte", std::move(c), &TRegistroOrvane::Meta(), fabricaMdfe<TMDFELacUnidCargaCte>());
  }();
  return m;
}

// A cargo unit repeats the manifest, CT-e and municipality next to its link to the transport unit.
// All of these are mandatory, so the transport unit's code has to be known before this row is
// stored.
const RecordMeta& TMDFEInfunidcargacte::Meta() {
  static const RecordMeta m = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TMDFEInfunidcargacte::cdinfunidcargacte, "cdinfunidcargacte", Pk));
    c.push_back(col(&TMDFEInfunidcargacte::cdmdfe, "cdmdfe", FK | AObrigatorio));
    c.push_back(col(&TMDFEInfunidcargacte::cdcte, "cdcte", FK | AObrigatorio));
    c.push_back(col(&TMDFEInfunidcargacte::cdmunicipio, "cdmunicipio", FK | AObrigatorio));
    c.push_back(col(&TMDFEInfunidcargacte::cdtpunidcarga, "cdtpunidcarga", FK | AObrigatorio));
    c.push_back(col(&TMDFEInfunidcargacte::cdmdfeinfunidtranspcte, "cdmdfeinfunidtranspcte", FK | AObrigatorio));
    c.push_back(col(&TMDFEInfunidcargacte::idunidcarga, "idunidcarga"));
    // The column name is all lower case, unlike the member; SQL text must use the column's
    // spelling.
    c.push_back(col(&TMDFEInfunidcargacte::qtdRat, "qtdrat"));
    return RecordMeta("mdfeinfunidcargacte", std::move(c), &TRegistroOrvane::Meta(), fabricaMdfe<TMDFEInfunidcargacte>());
  }();
  return m;
}

// The identification idunidtransp is mandatory here, whereas the cargo unit's idunidcarga is not.
const RecordMeta& TMDFEInfunidtranspcte::Meta() {
  static const RecordMeta m = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TMDFEInfunidtranspcte::cdmdfeinfunidtranspcte, "cdmdfeinfunidtranspcte", Pk));
    c.push_back(col(&TMDFEInfunidtranspcte::cdtpunidtransp, "cdtpunidtransp", FK | AObrigatorio));
    c.push_back(col(&TMDFEInfunidtranspcte::cdmunicipio, "cdmunicipio", FK | AObrigatorio));
    c.push_back(col(&TMDFEInfunidtranspcte::cdmdfe, "cdmdfe", FK | AObrigatorio));
    c.push_back(col(&TMDFEInfunidtranspcte::cdcte, "cdcte", FK | AObrigatorio));
    c.push_back(col(&TMDFEInfunidtranspcte::idunidtransp, "idunidtransp", AObrigatorio));
    return RecordMeta("mdfeinfunidtranspcte", std::move(c), &TRegistroOrvane::Meta(),
                      fabricaMdfe<TMDFEInfunidtranspcte>());
  }();
  return m;
}

// The key is a generated code, so it does not by itself stop one CT-e from being listed twice. The
// pair cdmdfe and cdmunicipio places the row under an unloading municipality, and LerDocumentos
// filters on it.
const RecordMeta& TMDFECTE::Meta() {
  static const RecordMeta m = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TMDFECTE::cdmdfecte, "cdmdfecte", Pk));
    c.push_back(col(&TMDFECTE::cdmdfe, "cdmdfe", FK));
    c.push_back(col(&TMDFECTE::cdmunicipio, "cdmunicipio", FK));
    c.push_back(col(&TMDFECTE::cdcte, "cdcte", FK));
    c.push_back(col(&TMDFECTE::numdfe, "numdfe"));
    c.push_back(col(&TMDFECTE::nuchavecte, "nuchavecte"));
    c.push_back(col(&TMDFECTE::nucte, "nucte", AObrigatorio));
    c.push_back(col(&TMDFECTE::vlcarga, "vlcarga"));
    c.push_back(col(&TMDFECTE::qtcarga, "qtcarga"));
    c.push_back(col(&TMDFECTE::indreentrega, "indreentrega"));
    return RecordMeta("mdfecte", std::move(c), &TRegistroOrvane::Meta(), fabricaMdfe<TMDFECTE>());
  }();
  return m;
}

// Placed under a municipality in the same way as the CT-e rows, but no column here is flagged
// mandatory, not even the document number.
const RecordMeta& TMDFENFE::Meta() {
  static const RecordMeta m = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TMDFENFE::cdmdfenfe, "cdmdfenfe", Pk));
    c.push_back(col(&TMDFENFE::cdmdfe, "cdmdfe", FK));
    c.push_back(col(&TMDFENFE::cdmunicipio, "cdmunicipio", FK));
    c.push_back(col(&TMDFENFE::cdsaida, "cdsaida", FK));
    c.push_back(col(&TMDFENFE::nusaida, "nusaida"));
    c.push_back(col(&TMDFENFE::nuchavenfe, "nuchavenfe"));
    c.push_back(col(&TMDFENFE::indreentrega, "indreentrega"));
    c.push_back(col(&TMDFENFE::vlcarga, "vlcarga"));
    c.push_back(col(&TMDFENFE::qtcarga, "qtcarga"));
    return RecordMeta("mdfenfe", std::move(c), &TRegistroOrvane::Meta(), fabricaMdfe<TMDFENFE>());
  }();
  return m;
}

// The key is the pair itself, so a municipality can appear once per manifest and no code is
// generated on copy.
const RecordMeta& TMDFECarregamento::Meta() {
  static const RecordMeta m = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TMDFECarregamento::cdmdfe, "cdmdfe", Pk));
    c.push_back(col(&TMDFECarregamento::cdmunicipio, "cdmunicipio", Pk));
    return RecordMeta("mdfecarregamento", std::move(c), &TRegistroOrvane::Meta(), fabricaMdfe<TMDFECarregamento>());
  }();
  return m;
}

// Besides the pair key, the row stores the counts, value and quantity of its documents. The list
// totals below read these stored figures, so they must be brought up to date before the manifest
// is totalled.
const RecordMeta& TMDFEDescarregamento::Meta() {
  static const RecordMeta m = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TMDFEDescarregamento::cdmdfe, "cdmdfe", Pk));
    c.push_back(col(&TMDFEDescarregamento::cdmunicipio, "cdmunicipio", Pk));
    c.push_back(col(&TMDFEDescarregamento::qtcte, "qtcte", AObrigatorio));
    c.push_back(col(&TMDFEDescarregamento::qtnfe, "qtnfe", AObrigatorio));
    c.push_back(col(&TMDFEDescarregamento::vlcarga, "vlcarga"));
    c.push_back(col(&TMDFEDescarregamento::qtcarga, "qtcarga"));
    return RecordMeta("mdfedescarregamento", std::move(c), &TRegistroOrvane::Meta(),
                      fabricaMdfe<TMDFEDescarregamento>());
  }();
  return m;
}

// Unlike the route municipalities, a route state has its own generated key, so a copy takes a new
// code for each row.
const RecordMeta& TMDFEUFPercurso::Meta() {
  static const RecordMeta m = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TMDFEUFPercurso::cdmdfeufpercurso, "cdmdfeufpercurso", Pk));
    c.push_back(col(&TMDFEUFPercurso::cdmdfe, "cdmdfe", FK));
    c.push_back(col(&TMDFEUFPercurso::cduf, "cduf", FK));
    return RecordMeta("mdfeufpercurso", std::move(c), &TRegistroOrvane::Meta(), fabricaMdfe<TMDFEUFPercurso>());
  }();
  return m;
}

// Keyed by manifest and municipality: a copy changes only the manifest half of the key.
const RecordMeta& TMDFEMunicipioPercurso::Meta() {
  static const RecordMeta m = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TMDFEMunicipioPercurso::cdmdfe, "cdmdfe", Pk));
    c.push_back(col(&TMDFEMunicipioPercurso::cdmunicipio, "cdmunicipio", Pk));
    return RecordMeta("mdfemunicipiopercurso", std::move(c), &TRegistroOrvane::Meta(),
                      fabricaMdfe<TMDFEMunicipioPercurso>());
  }();
  return m;
}

const RecordMeta& TMDFEveiculo::Meta() {
  static const RecordMeta m = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TMDFEveiculo::cdmdfe, "cdmdfe", Pk));
    c.push_back(col(&TMDFEveiculo::cdveiculo, "cdveiculo", Pk));
    return RecordMeta("mdfeveiculo", std::move(c), &TRegistroOrvane::Meta(), fabricaMdfe<TMDFEveiculo>());
  }();
  return m;
}

// Keyed by manifest and carrier, like the vehicle rows, so the same carrier cannot be stored twice
// for one manifest.
const RecordMeta& TMDFETransportadora::Meta() {
  static const RecordMeta m = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TMDFETransportadora::cdmdfe, "cdmdfe", Pk));
    c.push_back(col(&TMDFETransportadora::cdtransportadora, "cdtransportadora", Pk));
    return RecordMeta("mdfetransportadora", std::move(c), &TRegistroOrvane::Meta(), fabricaMdfe<TMDFETransportadora>());
  }();
  return m;
}

const RecordMeta& TMDFELacre::Meta() {
  static const RecordMeta m = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TMDFELacre::cdmdfelacre, "cdmdfelacre", Pk));
    c.push_back(col(&TMDFELacre::cdmdfe, "cdmdfe", FK));
    c.push_back(col(&TMDFELacre::nulacre, "nulacre"));
    return RecordMeta("mdfelacre", std::move(c), &TRegistroOrvane::Meta(), fabricaMdfe<TMDFELacre>());
  }();
  return m;
}

// The amount vvaleped is what TmdfepedagioList::vvaleped adds up.
const RecordMeta& TMDFEPedagio::Meta() {
  static const RecordMeta m = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TMDFEPedagio::cdmdfepedagio, "cdmdfepedagio", Pk));
    c.push_back(col(&TMDFEPedagio::cdmdfe, "cdmdfe", FK));
    c.push_back(col(&TMDFEPedagio::cdfornecedor, "cdfornecedor", FK));
    c.push_back(col(&TMDFEPedagio::cdresponsavel, "cdresponsavel", FK));
    c.push_back(col(&TMDFEPedagio::cdtpvaleped, "cdtpvaleped", FK));
    c.push_back(col(&TMDFEPedagio::nucomprovante, "nucomprovante"));
    c.push_back(col(&TMDFEPedagio::vvaleped, "vvaleped"));
    return RecordMeta("mdfepedagio", std::move(c), &TRegistroOrvane::Meta(), fabricaMdfe<TMDFEPedagio>());
  }();
  return m;
}

// The reader's CNPJ or CPF and the manifest are both mandatory, so a row must have both before it
// is stored.
const RecordMeta& TMDFEAutXML::Meta() {
  static const RecordMeta m = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TMDFEAutXML::cdmdfeautxml, "cdmdfeautxml", Pk));
    c.push_back(col(&TMDFEAutXML::cdmdfe, "cdmdfe", FK | AObrigatorio));
    c.push_back(col(&TMDFEAutXML::nucnpjcpf, "nucnpjcpf", AObrigatorio));
    c.push_back(col(&TMDFEAutXML::bomanual, "bomanual"));
    return RecordMeta("mdfeautxml", std::move(c), &TRegistroOrvane::Meta(), fabricaMdfe<TMDFEAutXML>());
  }();
  return m;
}

const RecordMeta& TMDFEAverbacao::Meta() {
  static const RecordMeta m = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TMDFEAverbacao::cdmdfeaverbacao, "cdmdfeaverbacao", Pk));
    c.push_back(col(&TMDFEAverbacao::cdmdfe, "cdmdfe", FK));
    c.push_back(col(&TMDFEAverbacao::naver, "naver", AObrigatorio));
    return RecordMeta("mdfeaverbacao", std::move(c), &TRegistroOrvane::Meta(), fabricaMdfe<TMDFEAverbacao>());
  }();
  return m;
}

// A payment component hangs on a payment record through the mandatory cdmdfeinfpag and also
// carries the manifest code. Its vcomp is the value compared with the advance in
// existevalordoadiantamento.
const RecordMeta& TMdfeComp::Meta() {
  static const RecordMeta m = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TMdfeComp::cdmdfecomp, "cdmdfecomp", Pk));
    c.push_back(col(&TMdfeComp::cdmdfeinfpag, "cdmdfeinfpag", FK | AObrigatorio));
    c.push_back(col(&TMdfeComp::cdmdfetpcomp, "cdmdfetpcomp", FK));
    c.push_back(col(&TMdfeComp::cdmdfe, "cdmdfe", FK));
    c.push_back(col(&TMdfeComp::vcomp, "vcomp"));
    c.push_back(col(&TMdfeComp::xcomp, "xcomp"));
    return RecordMeta("mdfecomp", std::move(c), &TRegistroOrvane::Meta(), fabricaMdfe<TMdfeComp>());
  }();
  return m;
}

// An instalment has the same two links as a component, with the payment record mandatory; vparcela
// is summed by the list.
const RecordMeta& TMdfeinfprazo::Meta() {
  static const RecordMeta m = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TMdfeinfprazo::cdmdfeinfprazo, "cdmdfeinfprazo", Pk));
    c.push_back(col(&TMdfeinfprazo::cdmdfeinfpag, "cdmdfeinfpag", FK | AObrigatorio));
    c.push_back(col(&TMdfeinfprazo::cdmdfe, "cdmdfe", FK));
    c.push_back(col(&TMdfeinfprazo::nparcela, "nparcela"));
    c.push_back(col(&TMdfeinfprazo::dvenc, "dvenc"));
    c.push_back(col(&TMdfeinfprazo::vparcela, "vparcela"));
    return RecordMeta("mdfeinfprazo", std::move(c), &TRegistroOrvane::Meta(), fabricaMdfe<TMdfeinfprazo>());
  }();
  return m;
}

// ------------------------------------------------------------- list extras

template class TDetalheMdfeList<TMDFELacunidTranspcte>;
// Copiar and Cancelar of the template are defined in this source file, so other sources can link
// only to the types instantiated in this block. A new detail record needs its own line here.
template class TDetalheMdfeList<TMDFELacUnidCargaCte>;
template class TDetalheMdfeList<TMDFEInfunidcargacte>;
template class TDetalheMdfeList<TMDFEInfunidtranspcte>;
template class TDetalheMdfeList<TMDFECTE>;
template class TDetalheMdfeList<TMDFENFE>;
template class TDetalheMdfeList<TMDFECarregamento>;
template class TDetalheMdfeList<TMDFEDescarregamento>;
template class TDetalheMdfeList<TMDFEUFPercurso>;
template class TDetalheMdfeList<TMDFEMunicipioPercurso>;
template class TDetalheMdfeList<TMDFEveiculo>;
template class TDetalheMdfeList<TMDFETransportadora>;
template class TDetalheMdfeList<TMDFELacre>;
template class TDetalheMdfeList<TMDFEPedagio>;
template class TDetalheMdfeList<TMDFEAutXML>;
template class TDetalheMdfeList<TMDFEAverbacao>;
template class TDetalheMdfeList<TMdfeComp>;
template class TDetalheMdfeList<TMdfeinfprazo>;

// Works for a list whose rows have vlcarga; an empty list gives a default Currency.
template <class L>
core::Currency somaVlcarga(const L& l) {
  core::Currency s;
  for (const auto& r : l.items) s += r->vlcarga;
  return s;
}
// Adds in floating point, so the result can carry small rounding differences and should not be
// compared for exact equality.
template <class L>
double somaQtcarga(const L& l) {
  double s = 0;
  for (const auto& r : l.items) s += r->qtcarga;
  return s;
}

core::Currency TmdfecteList::vlcarga() const { return somaVlcarga(*this); }
double TmdfecteList::qtcarga() const { return somaQtcarga(*this); }
core::Currency TmdfenfeList::vlcarga() const { return somaVlcarga(*this); }
double TmdfenfeList::qtcarga() const { return somaQtcarga(*this); }
core::Currency TmdfedescarregamentoList::vlcarga() const { return somaVlcarga(*this); }
double TmdfedescarregamentoList::qtcarga() const { return somaQtcarga(*this); }

// Adds the stored counters instead of the sizes of the document lists: municipalities with 2 and 3
// CT-e give 5.
std::int32_t TmdfedescarregamentoList::qtcte() const {
  std::int32_t s = 0;
  for (const auto& r : items) s += r->qtcte;
  return s;
}
std::int32_t TmdfedescarregamentoList::qtnfe() const {
  std::int32_t s = 0;
  for (const auto& r : items) s += r->qtnfe;
  return s;
}

core::Currency TmdfepedagioList::vvaleped() const {
  core::Currency s;
  for (const auto& r : items) s += r->vvaleped;
  return s;
}

core::Currency TmdfeinfprazoList::vparcela() const {
  core::Currency s;
  for (const auto& r : items) s += r->vparcela;
  return s;
}

// One component alone must equal the advance exactly; components are not added together. With 300
// and 200 in the list, an advance of 500 is not found, and an empty list also answers false.
bool TmdfecompList::existevalordoadiantamento(core::Currency vadiantamento) const {
  for (const auto& r : items)
    if (r->vcomp == vadiantamento) return true;
  return false;
}

// Both key fields must be set beforehand, since they form the filter: manifest 15 and municipality
// 7 give "cdmdfe=15 and cdmunicipio=7". The same filter serves both document tables.
void TMDFEDescarregamento::LerDocumentos() {
  const std::string w = "cdmdfe=" + std::to_string(cdmdfe) + " " + "and" + " " + "cdmunicipio" + "=" +
                        std::to_string(cdmunicipio);
  mdfecte.Ler(w);
  mdfenfe.Ler(w);
}

// With abotudo the documents are read municipality by municipality, two reads for each. The result
// reports only the reading of the municipalities, so a municipality without documents does not
// change it.
bool TmdfedescarregamentoList::Ler(std::int64_t codigo, bool abotudo) {
  const bool lido = TDetalheMdfeList::Ler(codigo);
  if (abotudo)
    for (auto& d : items) d->LerDocumentos();
  return lido;
}

// Builds both levels from three datasets the caller has already opened, avoiding the reads per
// municipality. They must concern the same manifest, because documents are matched on the
// municipality alone.
bool TmdfedescarregamentoList::Ler(platform::db::Dataset& ds, platform::db::Dataset& dscte,
                                   platform::db::Dataset& dsnfe) {
  // Clearing before the check means that a false result leaves an empty list, not the rows of an
  // earlier read.
  items.clear();
  if (!ds.active() || ds.isEmpty()) return false;
  TmdfecteList ctes;
  TmdfenfeList nfes;
  ctes.Ler(dscte);
  nfes.Ler(dsnfe);
  DatasetRow row(ds);
  std::vector<int> map;
  for (ds.first(); !ds.eof(); ds.next()) {
    TMDFEDescarregamento* d = New();
    // The column positions are worked out on the first row and reused, since the dataset's layout
    // is the same for the whole loop.
    if (map.empty()) map = d->columnMap(row);
    d->fill(row, map);
    // With CT-e in municipalities 7, 7 and 9, the row of 7 receives two copies and that of 9 one.
    // Documents of a municipality absent from ds are left out. Copies are needed because the flat
    // lists end with this call.
    for (const auto& c : ctes.items)
      if (c->cdmunicipio == d->cdmunicipio) d->mdfecte.New()->CopiarObjeto(*c);
    for (const auto& n : nfes.items)
      if (n->cdmunicipio == d->cdmunicipio) d->mdfenfe.New()->CopiarObjeto(*n);
  }
  return !items.empty();
}

// Copies what the origin holds in memory, so its documents must have been loaded; otherwise only
// the municipalities are copied.
void TmdfedescarregamentoList::Copiar(std::int32_t acdmdfe, const TmdfedescarregamentoList& origem) {
  for (const auto& o : origem.items) {
    TMDFEDescarregamento* d = New();
    // The municipality is stored before its documents, which refer to it by manifest and
    // municipality.
    inserirCopiaMdfe(*d, *o, acdmdfe);
    // The CT-e rows keep their CT-e; their transport and cargo units stay behind.
    for (const auto& c : o->mdfecte.items) {
      TMDFECTE* n = d->mdfecte.New();
      n->CopiarObjeto(*c);
      // The copied codes must be replaced before the insert, or the row would still belong to the
      // origin manifest under its old key. The municipality stays as copied, which keeps the CT-e
      // under the right parent.
      n->cdmdfe = acdmdfe;
      n->cdmdfecte = TGerar::GerarCodigo("mdfecte");
      n->cdempresa = 0;
      n->InsertRegistra();
    }
    d->mdfenfe.Copiar(acdmdfe, o->mdfenfe);
  }
}

// Documents go before their municipality, so no delete of a parent precedes those of its rows. A
// municipality with 2 CT-e and 1 NF-e queues four commands, its own last. Documents that were not
// loaded get no command.
void TmdfedescarregamentoList::Cancelar(TCmdSQLList& sql, bool boscript) {
  for (auto& d : items) {
    d->mdfecte.Cancelar(sql, boscript);
    d->mdfenfe.Cancelar(sql, boscript);
    sql.Adicionar(comandoExcluirMdfe(*d));
    if (!boscript) d->Delete();
  }
}

// Calling Meta() here also builds the metadata if nothing has used it yet. A new detail record has
// to be added here as well as to the instantiations above.
void registerMdfeDetalheRecords() {
  registerRecord(TMDFELacunidTranspcte::Meta());
  registerRecord(TMDFELacUnidCargaCte::Meta());
  registerRecord(TMDFEInfunidcargacte::Meta());
  registerRecord(TMDFEInfunidtranspcte::Meta());
  registerRecord(TMDFECTE::Meta());
  registerRecord(TMDFENFE::Meta());
  registerRecord(TMDFECarregamento::Meta());
  registerRecord(TMDFEDescarregamento::Meta());
  registerRecord(TMDFEUFPercurso::Meta());
  registerRecord(TMDFEMunicipioPercurso::Meta());
  registerRecord(TMDFEveiculo::Meta());
  registerRecord(TMDFETransportadora::Meta());
  registerRecord(TMDFELacre::Meta());
  registerRecord(TMDFEPedagio::Meta());
  registerRecord(TMDFEAutXML::Meta());
  registerRecord(TMDFEAverbacao::Meta());
  registerRecord(TMdfeComp::Meta());
  registerRecord(TMdfeinfprazo::Meta());
}

}  // namespace orvane::transport
