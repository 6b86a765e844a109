/*
 * Ties the supplier record classes to their database columns and holds the supplier's own rules
 * together with an in-memory supplier list. Meta() of a record class builds its column table on
 * the first call, and registerFornecedorRecords passes the six tables to the record registry. The
 * TFornecedor methods mostly work on members already loaded, while CodigoCNPJCPF and
 * hintRzsocialDireto read the database themselves. The list searches its items one after the other
 * and reports a position, with -1 for not found. Its AdicionarSeNaoExistir family loads a missing
 * supplier and keeps it, so repeated questions about one supplier cost one read.
 */
#include "masterdata/suppliers/orm/fornecedor.h"

#include "session/rotina/validadocumento.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"

namespace orvane::masterdata {

using namespace persistence;
namespace db = platform::db;

// The static local is built once, on first use, and the same object is returned afterwards, so
// references and pointers to it stay valid. A col line pairs a member with its column name; a new
// member stays outside this table until it gets its own line. The last arguments give the parent's
// table and a factory for empty records.
const RecordMeta& TItfornecedorEmail::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TItfornecedorEmail::cditfornecedoremail, "cditfornecedoremail", Pk));
    c.push_back(col(&TItfornecedorEmail::cdfornecedor, "cdfornecedor", FK));
    c.push_back(col(&TItfornecedorEmail::email, "email", AObrigatorio));
    return RecordMeta("itfornecedoremail", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TItfornecedorEmail>(); });
  }();
  return meta;
}
const RecordMeta& TItFornecedorConta::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TItFornecedorConta::cditfornecedorconta, "cditfornecedorconta", Pk));
    // The flags are combined with a bitwise or. Supplier and bank are both marked required here,
    // while the e-mail and contact rows mark their supplier as a foreign key alone.
    c.push_back(col(&TItFornecedorConta::cdfornecedor, "cdfornecedor", FK | AObrigatorio));
    c.push_back(col(&TItFornecedorConta::cdbanco, "cdbanco", FK | AObrigatorio));
    c.push_back(col(&TItFornecedorConta::nuagencia, "nuagencia"));
    c.push_back(col(&TItFornecedorConta::nucntcorrente, "nucntcorrente"));
    return RecordMeta("itfornecedorconta", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TItFornecedorConta>(); });
  }();
  return meta;
}
const RecordMeta& TItContFornecedor::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TItContFornecedor::cditcontfornecedor, "cditcontfornecedor", Pk));
    c.push_back(col(&TItContFornecedor::cdfornecedor, "cdfornecedor", FK));
    c.push_back(col(&TItContFornecedor::nmitcontfornecedor, "nmitcontfornecedor"));
    c.push_back(col(&TItContFornecedor::email, "email"));
    c.push_back(col(&TItContFornecedor::homepage, "homepage"));
    c.push_back(col(&TItContFornecedor::nuramal, "nuramal"));
    c.push_back(col(&TItContFornecedor::nufone1, "nufone1"));
    c.push_back(col(&TItContFornecedor::nufone2, "nufone2"));
    c.push_back(col(&TItContFornecedor::nufax, "nufax"));
    c.push_back(col(&TItContFornecedor::nmdepartamento, "nmdepartamento"));
    c.push_back(col(&TItContFornecedor::nmsetor, "nmsetor"));
    c.push_back(col(&TItContFornecedor::nmfuncao, "nmfuncao"));
    c.push_back(col(&TItContFornecedor::dsobservacao, "dsobservacao"));
    c.push_back(col(&TItContFornecedor::bocotacao, "bocotacao"));
    return RecordMeta("itcontfornecedor", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TItContFornecedor>(); });
  }();
  return meta;
}
const RecordMeta& Tclfornecedor::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&Tclfornecedor::cdclfornecedor, "cdclfornecedor", Pk));
    c.push_back(col(&Tclfornecedor::nmclfornecedor, "nmclfornecedor"));
    c.push_back(col(&Tclfornecedor::ltclassificacao, "ltclassificacao"));
    c.push_back(col(&Tclfornecedor::vlminimo, "vlminimo"));
    c.push_back(col(&Tclfornecedor::vlmaximo, "vlmaximo"));
    c.push_back(col(&Tclfornecedor::bocredenciado, "bocredenciado"));
    // The parent table has to follow the C++ base class of the header, which here is
    // TPersistentObject and not the TRegistroOrvane of the other small tables.
    return RecordMeta("clfornecedor", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<Tclfornecedor>(); });
  }();
  return meta;
}
const RecordMeta& TStfornecedor::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TStfornecedor::cdstfornecedor, "cdstfornecedor", Pk));
    c.push_back(col(&TStfornecedor::nmstfornecedor, "nmstfornecedor"));
    c.push_back(col(&TStfornecedor::nucor, "nucor"));
    c.push_back(col(&TStfornecedor::bonovo, "bonovo"));
    c.push_back(col(&TStfornecedor::boalterar, "boalterar"));
    c.push_back(col(&TStfornecedor::boexcluir, "boexcluir"));
    c.push_back(col(&TStfornecedor::bogerarinfo, "bogerarinfo"));
    c.push_back(col(&TStfornecedor::bogerarsaida, "bogerarsaida"));
    c.push_back(col(&TStfornecedor::bogerarentrada, "bogerarentrada"));
    return RecordMeta("stfornecedor", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TStfornecedor>(); });
  }();
  return meta;
}
const RecordMeta& TFornecedor::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TFornecedor::cdfornecedor, "cdfornecedor", Pk));
    c.push_back(col(&TFornecedor::cdstfornecedor, "cdstfornecedor", FK));
    c.push_back(col(&TFornecedor::cdclfornecedor, "cdclfornecedor", FK));
    c.push_back(col(&TFornecedor::cdtpfornecedor, "cdtpfornecedor", FK));
    c.push_back(col(&TFornecedor::cdrmatividade, "cdrmatividade", FK));
    c.push_back(col(&TFornecedor::cdtpregime, "cdtpregime", FK));
    c.push_back(col(&TFornecedor::cdindiedest, "cdindiedest", FK));
    c.push_back(col(&TFornecedor::cdtpfrete, "cdtpfrete", FK));
    c.push_back(col(&TFornecedor::cdbanco, "cdbanco", FK));
    c.push_back(col(&TFornecedor::cdplconta, "cdplconta", FK));
    c.push_back(col(&TFornecedor::cdcntcusto, "cdcntcusto", FK));
    // The one column of this list marked required. The company name is required too, but Insert
    // checks that one.
    c.push_back(col(&TFornecedor::nmfornecedor, "nmfornecedor", AObrigatorio));
    c.push_back(col(&TFornecedor::nmcontato, "nmcontato"));
    c.push_back(col(&TFornecedor::cdfornecedorantigo, "cdfornecedorantigo"));
    c.push_back(col(&TFornecedor::nufone1, "nufone1"));
    c.push_back(col(&TFornecedor::nufone2, "nufone2"));
    c.push_back(col(&TFornecedor::nufone3, "nufone3"));
    c.push_back(col(&TFornecedor::nufax, "nufax"));
    c.push_back(col(&TFornecedor::nuddg1, "nuddg1"));
    c.push_back(col(&TFornecedor::nuddg2, "nuddg2"));
    c.push_back(col(&TFornecedor::nucep, "nucep"));
    c.push_back(col(&TFornecedor::nucxpostal, "nucxpostal"));
    c.push_back(col(&TFornecedor::email, "email"));
    c.push_back(col(&TFornecedor::homepage, "homepage"));
    c.push_back(col(&TFornecedor::nuidentid, "nuidentid"));
    c.push_back(col(&TFornecedor::dtnascimento, "dtnascimento"));
    c.push_back(col(&TFornecedor::cdsexo, "cdsexo"));
    c.push_back(col(&TFornecedor::cdestcivil, "cdestcivil"));
    c.push_back(col(&TFornecedor::nmmae, "nmmae"));
    c.push_back(col(&TFornecedor::nmpai, "nmpai"));
    c.push_back(col(&TFornecedor::nmconjuge, "nmconjuge"));
    c.push_back(col(&TFornecedor::nmnaturalidade, "nmnaturalidade"));
    c.push_back(col(&TFornecedor::nuagencia, "nuagencia"));
    c.push_back(col(&TFornecedor::nucntcorrente, "nucntcorrente"));
    c.push_back(col(&TFornecedor::nucntcontabil, "nucntcontabil"));
    c.push_back(col(&TFornecedor::nucodigohistoricopagto, "nucodigohistoricopagto"));
    c.push_back(col(&TFornecedor::nuplconta, "nuplconta"));
    c.push_back(col(&TFornecedor::nucntcusto, "nucntcusto"));
    c.push_back(col(&TFornecedor::tpregime, "tpregime"));
    c.push_back(col(&TFornecedor::booptantesimples, "booptantesimples"));
    c.push_back(col(&TFornecedor::bocteseguradora, "bocteseguradora"));
    c.push_back(col(&TFornecedor::bocritico, "bocritico"));
    c.push_back(col(&TFornecedor::nupontuacaoiqf, "nupontuacaoiqf"));
    c.push_back(col(&TFornecedor::dtvalidadecertificado, "dtvalidadecertificado"));
    c.push_back(col(&TFornecedor::boavaliacao, "boavaliacao"));
    c.push_back(col(&TFornecedor::dtinicioavaliacao, "dtinicioavaliacao"));
    c.push_back(col(&TFornecedor::dtdescredenciamento, "dtdescredenciamento"));
    c.push_back(col(&TFornecedor::bonenviarpdf, "bonenviarpdf"));
    c.push_back(col(&TFornecedor::dsobservacao, "dsobservacao"));
    c.push_back(col(&TFornecedor::dtcadastro, "dtcadastro"));
    c.push_back(col(&TFornecedor::dtfundacao, "dtfundacao"));
    // The person columns that the methods below read, such as tppessoa, nucnpj, nucpf and cduf,
    // are inherited and come in through TPessoa's table.
    return RecordMeta("fornecedor", std::move(c), &TPessoa::Meta(), [] { return std::make_unique<TFornecedor>(); });
  }();
  return meta;
}

// Calling Meta() here also builds the tables. The addresses can be handed on because the objects
// are statics that last until the program ends.
void registerFornecedorRecords() {
  for (const RecordMeta* m : {&TFornecedor::Meta(), &TItfornecedorEmail::Meta(), &TItFornecedorConta::Meta(),
                              &TItContFornecedor::Meta(), &Tclfornecedor::Meta(), &TStfornecedor::Meta()})
    registerRecord(*m);
}

namespace {
// Turns "000123" into "123". Text that is empty or made of zeros alone gives an empty string,
// which codigoparticipante reads as having no document.
std::string semZerosEsquerda(const std::string& s) {
  std::size_t i = s.find_first_not_of('0');
  return i == std::string::npos ? std::string() : s.substr(i);
}
}  // namespace

// Gives the position of the first status with that code, or -1 when the list does not hold it.
int TstfornecedorList::indice(std::int32_t cdstfornecedor) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdstfornecedor == cdstfornecedor) return static_cast<int>(i);
  return -1;
}

// Answers 0 for a status outside the list, which a caller can't tell apart from a status stored
// with colour 0.
std::int32_t TstfornecedorList::nucor(std::int32_t cdstfornecedor) const {
  int i = indice(cdstfornecedor);
  return i < 0 ? 0 : items[static_cast<std::size_t>(i)]->nucor;
}

// ---------------------------------------------------------------- TFornecedor

std::string TFornecedor::Insert(bool boscript) {
  // The trim serves the test alone: a name made of blanks is refused, but an accepted name keeps
  // its blanks. The second argument names the field the error is about.
  if (core::trimBlanks(nmfornecedor).empty())
    throw core::ValidationError("Nome do Fornecedor é um campo obrigatório.", "nmfornecedor");
  if (core::trimBlanks(rzsocial).empty())
    throw core::ValidationError("Razão Social é um campo obrigatório.", "rzsocial");
  // A status set by the caller stays; 0 counts as unset. The defaults go in before the base
  // Insert, so the text returned with `boscript` carries them as well.
  if (cdstfornecedor == 0) cdstfornecedor = codigoStatusNovo("fornecedor");
  // The date comes from the server's clock, so a workstation with a wrong date does not affect it.
  if (dtcadastro.isEmpty()) dtcadastro = core::Date(session().serverTimestamp());
  return TRegistroOrvane::Insert(boscript);
}

// Returns quietly for a supplier that may be rated and throws otherwise. Anything but "S" in
// bocritico, an empty value included, counts as not critical, and that is tested before the
// classification.
void TFornecedor::CheckIQF() const {
  if (bocritico != "S")
    throw core::ValidationError(
        "Avaliação de IQF é permitido somente para Fornecedores que estão com o campo \"Crítico para para "
        "compra\" ativado.");
  if (cdclfornecedor == 0)
    throw core::ValidationError("A classificação de IQF é um campo obrigatório para avaliar um fornecedor.");
}

std::string TFornecedor::CNPJCPF() const {
  if (cduf == 99) return {};
  // Any person type other than "J", an empty one included, reads the CPF.
  return digitos(tppessoa == "J" ? nucnpj : nucpf);
}

// Goes by which number is filled and not by tppessoa, so a company row that also holds a CPF
// yields the CPF. The mask is kept, unlike in CNPJCPF.
std::string TFornecedor::GetDocumento() const { return !nucpf.empty() ? nucpf : nucnpj; }

std::string TFornecedor::codigoparticipante() const {
  // Leading zeros are dropped, so digits 00000000123 become 123. When nothing is left, the
  // supplier code stands in, so the result is not empty for a supplier without a document.
  std::string d = semZerosEsquerda(tppessoa == "F" ? digitos(nucpf) : app::TCheckDocument::SemMascara(nucnpj));
  return d.empty() ? core::formatInt(cdfornecedor) : d;
}

// State 0 is the unset default and 99 is abroad; code 1 is ruled out as well. A supplier whose
// state was not filled in therefore counts as not Brazilian.
bool TFornecedor::fornecedordoBrasil() const { return cduf != 0 && cduf != 1 && cduf != 99; }

// Compares the text exactly as it is stored, so the caller must pass the number in the stored
// form, mask included. wherecnpjcpf is the one that accepts both forms. A person type other than
// "J" or "F" returns 0 without a query.
std::int64_t TFornecedor::CodigoCNPJCPF(const std::string& atppessoa, const std::string& anucnpj,
                                        const std::string& anucpf) {
  std::string coluna;
  std::string valor;
  if (atppessoa == "J") coluna = "nucnpj", valor = anucnpj;
  else if (atppessoa == "F") coluna = "nucpf", valor = anucpf;
  else return 0;
  // The column name is one of the two literals above, and the value travels as a parameter. With
  // several matching rows there is no ordering, so which one comes back is not fixed.
  core::Value v = session().confire().scalar(
      "select first 1 cdfornecedor from fornecedor where cdempresa=:cdempresa and " + coluna + "=:valor",
      {{"cdempresa", session().cdempresa()}, {"valor", valor}});
  // No row, or a value that is not a 64-bit integer, ends in the 0 below.
  if (auto* x = std::get_if<std::int64_t>(&v)) return *x;
  return 0;
}

// Builds the condition with both spellings of the document, since a row can hold it with or
// without the mask. The company is the one of this record, not the one of the session.
FiltroSql TFornecedor::wherecnpjcpf() const {
  std::string coluna, formatado, digits;
  if (tppessoa == "F") {
    coluna = "nucpf";
    digits = digitos(nucpf);
    formatado = app::TCheckDocument::Formatacpf(digits);
  } else if (tppessoa == "J") {
    coluna = "nucnpj";
    digits = app::TCheckDocument::SemMascara(nucnpj);
    formatado = app::TCheckDocument::Formatacnpj(digits);
  } else {
    // Without a known person type there is no column to compare, and the filter comes back without
    // a condition. The caller has to expect that.
    return {};
  }
  return {"cdempresa=:cdempresa and (" + coluna + "=:formatado or " + coluna + "=:digitos)",
          {{"cdempresa", cdempresa}, {"formatado", formatado}, {"digitos", digits}}};
}

// Composes three lines separated by "\r": document, address with phone, then district, city, state
// and postal code. Number and complement are added only when filled, so no stray commas appear.
std::string TFornecedor::hintRzsocial() const {
  std::string h = tppessoa == "J" ? "CNPJ: " + nucnpj + " Inscrição Estadual: " + nuinscest : "CPF: " + nucpf;
  h += "\rEndereço: " + dsendereco;
  if (!dsnumero.empty()) h += ", " + dsnumero;
  if (!dscomplemento.empty()) h += ", " + dscomplemento;
  ReferenceLookup& ref = referencias();
  h += " Fone: " + nufone1 + "\rBairro: " + nmbairro + " Cidade: " + ref.nmmunicipio(cdmunicipio) + " UF: " +
       ref.sguf(cduf) + " CEP: " + nucep;
  return h;
}

// Loads the supplier into a temporary record; an unknown code gives an empty hint.
std::string TFornecedor::hintRzsocialDireto(std::int64_t acdfornecedor) {
  TFornecedor f;
  if (!f.Select(acdfornecedor)) return {};
  return f.hintRzsocial();
}

// Individuals and companies of regime "S" get 1.2375, which is 75% of the 1.65 given to regimes
// "R" and "P". A company without a known regime gets 0.
double TFornecedor::AlPisF100() const {
  if (tppessoa == "F" || (tppessoa == "J" && tpregime == "S")) return 1.2375;
  if (tppessoa == "J" && (tpregime == "R" || tpregime == "P")) return 1.65;
  return 0;
}

// Uses the same cases as AlPisF100, and 5.7 is likewise 75% of 7.6. A change to the cases of one
// belongs in the other too.
double TFornecedor::AlCofinsF100() const {
  if (tppessoa == "F" || (tppessoa == "J" && tpregime == "S")) return 5.7;
  if (tppessoa == "J" && (tpregime == "R" || tpregime == "P")) return 7.6;
  return 0;
}

// Reads the numeric cdtpregime, not the letter in tpregime. Codes 1 and 2 give 2, codes 3 and 4
// give 1, and the rest give 3: a company with cdtpregime 4 returns 1, one with 0 returns 3.
std::int32_t TFornecedor::Obtertpregime() const {
  if (tppessoa != "J") return 3;
  if (cdtpregime == 1 || cdtpregime == 2) return 2;
  if (cdtpregime == 3 || cdtpregime == 4) return 1;
  return 3;
}

// ---------------------------------------------------------------- TfornecedorList

int TfornecedorList::Indice(std::int64_t cdfornecedor) const {
  // Looks at the code alone, so in a list holding several companies the first supplier with that
  // code wins. The overload below also compares the company.
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdfornecedor == cdfornecedor) return static_cast<int>(i);
  return -1;
}

int TfornecedorList::Indice(std::int64_t cdempresa, std::int64_t cdfornecedor) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdempresa == cdempresa && items[i]->cdfornecedor == cdfornecedor) return static_cast<int>(i);
  return -1;
}

int TfornecedorList::AdicionarSeNaoExistir(std::int64_t cdfornecedor) {
  if (cdfornecedor == 0) return -1;
  int i = Indice(cdfornecedor);
  if (i >= 0) return i;
  // New() appends an empty record, which Select then fills. When no row is found, that record must
  // leave the list again, or a blank supplier would stay in it.
  if (!New()->Select(cdfornecedor)) {
    items.pop_back();
    return -1;
  }
  // The new record was appended at the end, so the last position is its own.
  return Count() - 1;
}

int TfornecedorList::AdicionarSeNaoExistir(std::int64_t cdempresa, std::int64_t cdfornecedor) {
  if (cdfornecedor == 0) return -1;
  int i = Indice(cdempresa, cdfornecedor);
  if (i >= 0) return i;
  // Works as in the overload above, with the company as part of the key both in the list and in
  // the read.
  if (!New()->Select(cdempresa, cdfornecedor)) {
    items.pop_back();
    return -1;
  }
  return Count() - 1;
}

int TfornecedorList::indiceCNPJ(const std::string& v) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->nucnpj == v) return static_cast<int>(i);
  return -1;
}

int TfornecedorList::indicecpf(const std::string& v) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->nucpf == v) return static_cast<int>(i);
  return -1;
}

// Serves the three public variants below. `coluna` is used in the query and `membro` in the search
// of the list, so both must mean the same field, or a supplier already loaded would be missed and
// added again.
int TfornecedorList::adicionarPor(const char* coluna, const std::string& valor, std::string TFornecedor::*membro) {
  for (std::size_t i = 0; i < items.size(); ++i)
    if ((*items[i]).*membro == valor) return static_cast<int>(i);
  if (!selecionar(*New(), std::string(coluna) + "=:valor", {{"valor", valor}})) {
    items.pop_back();
    return -1;
  }
  return Count() - 1;
}

int TfornecedorList::AdicionarSeNaoExistirCNPJ(const std::string& v) {
  return adicionarPor("nucnpj", v, &TFornecedor::nucnpj);
}
int TfornecedorList::AdicionarSeNaoExistircpf(const std::string& v) { return adicionarPor("nucpf", v, &TFornecedor::nucpf); }
int TfornecedorList::adicionarsenaoexistirzsocial(const std::string& v) {
  return adicionarPor("rzsocial", v, &TFornecedor::rzsocial);
}

// Searches the loaded items and does not go to the database. It knows two column names; another
// name gives 0, as does a value that is not found.
std::int64_t TfornecedorList::CodigodoString(const std::string& valor, const std::string& coluna) const {
  for (const auto& f : items) {
    if (coluna == "nucnpj" && f->nucnpj == valor) return f->cdfornecedor;
    if (coluna == "nucpf" && f->nucpf == valor) return f->cdfornecedor;
  }
  return 0;
}

// Answers from the list as it stands. The nomedocodigo functions below load a missing supplier
// first, which is why they are not const.
std::string TfornecedorList::nmfornecedor(std::int64_t cdfornecedor) const {
  int i = Indice(cdfornecedor);
  return i < 0 ? std::string() : items[static_cast<std::size_t>(i)]->nmfornecedor;
}

std::string TfornecedorList::nomedocodigo(std::int64_t cdfornecedor) {
  int i = AdicionarSeNaoExistir(cdfornecedor);
  return i < 0 ? std::string() : items[static_cast<std::size_t>(i)]->nmfornecedor;
}

std::string TfornecedorList::nomedocodigo(std::int64_t cdempresa, std::int64_t cdfornecedor) {
  int i = AdicionarSeNaoExistir(cdempresa, cdfornecedor);
  return i < 0 ? std::string() : items[static_cast<std::size_t>(i)]->nmfornecedor;
}

// An empty result means either that the supplier is not in the list or that it has no account
// number.
std::string TfornecedorList::nuplcontaFromCodigo(std::int64_t cdfornecedor) const {
  int i = Indice(cdfornecedor);
  return i < 0 ? std::string() : items[static_cast<std::size_t>(i)]->nuplconta;
}

// May add the supplier to the list. One that can't be loaded gives false, so false does not prove
// that a state is filled in.
bool TfornecedorList::fornecedorsemuf(std::int64_t cdfornecedor) {
  int i = AdicionarSeNaoExistir(cdfornecedor);
  return i >= 0 && items[static_cast<std::size_t>(i)]->cduf == 0;
}

}  // namespace orvane::masterdata
