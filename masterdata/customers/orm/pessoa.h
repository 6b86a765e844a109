#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "persistence/orm/registro.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

namespace orvane::masterdata {

// The digits of a text: every character other than 0 to 9 removed.
std::string digitos(std::string_view texto);

// A field of the row being typed, trimmed; empty when the dataset lacks the
// field or it is null.
std::string textoDoCampo(platform::db::Dataset& ds, const char* campo);
// The dataset lacks the field, or it is null.
bool campoNulo(platform::db::Dataset& ds, const char* campo);

// The state, municipality and tax-regime names that person records show and
// the codes they look up by name. The session installs one that answers from
// its cached code lists; without it the answers are read from the tables
// (uf, municipio, tpregime), one bound query per call.
class ReferenceLookup {
 public:
  virtual ~ReferenceLookup() = default;
  // The abbreviation of a state code; empty when unknown.
  virtual std::string sguf(std::int32_t cduf) = 0;
  // The code of an abbreviation (trimmed, upper-cased); -1 when unknown.
  virtual std::int32_t cduf(std::string_view sguf) = 0;
  // The name of a municipality code; empty when unknown.
  virtual std::string nmmunicipio(std::int32_t cdmunicipio) = 0;
  // The municipality of that state whose name equals the text exactly; 0 when none.
  virtual std::int32_t cdmunicipio(std::int32_t cduf, std::string_view nmmunicipio) = 0;
  // The name of a tax-regime type; empty when unknown.
  virtual std::string nmtpregime(std::int32_t cdtpregime) = 0;
};

// The installed lookup, or the one that reads the tables.
ReferenceLookup& referencias();
// Installs a lookup (null restores the one that reads the tables); the caller keeps it alive.
void setReferencias(ReferenceLookup* lookup);

// Reads the first row of the record's table that satisfies `where` (a condition
// with named parameters, without the word WHERE), adding the session company's
// condition for company tables; true when a row was read.
bool selecionar(persistence::TPersistentObject& registro, const std::string& where,
                const platform::db::Params& params = {});
// The SELECT text of the same condition for a list of the table.
std::string sqlSelecionar(const std::string& tabela, const std::string& where, const std::string& orderby = {});
// The parameters of `params` with the session company's code added as
// :cdempresa_sessao when the table is a company table.
platform::db::Params parametrosEmpresa(const std::string& tabela, platform::db::Params params);

// The name column ("nm" + table) of the row whose key ("cd" + table) is the code,
// in the session's company for company tables; empty when none. With `coluna`
// that column instead of the name.
std::string nomeDoCodigo(const std::string& tabela, std::int64_t codigo, const std::string& coluna = {});
// The same for a table whose key is a text.
std::string nomeDoCodigoTexto(const std::string& tabela, const std::string& codigo, const std::string& coluna = {});

// The lowest status code ("cdst" + table) of the table's status table whose
// `bonovo` is "S", in the session's company; 0 when none.
std::int32_t codigoStatusNovo(const std::string& tabela);

// The person base of customers, suppliers and carriers: the columns that
// identify a Brazilian or foreign person and the checks documents run before
// they accept a party. It has no table of its own.
class TPessoa : public persistence::TRegistroOrvane {
 public:
  static const persistence::RecordMeta& Meta();

  std::int32_t cdmunicipio = 0;
  std::int32_t cduf = 0;
  std::int32_t cdpais = 0;
  std::string tppessoa;
  std::string rzsocial;
  std::string nucnpj;
  std::string nucpf;
  std::string nuinscest;
  std::string dsendereco;
  std::string dsnumero;
  std::string dscomplemento;
  std::string nmbairro;

  // Each check shows `tabela` (the person's role in the caller's document)
  // followed by its text in an information box and answers true when it fails.
  bool ConsistirMunicipio(const std::string& tabela) const;
  bool ConsistirExterior(const std::string& tabela) const;
  bool consistirPais(const std::string& tabela) const;
  // The three above in order; at most one message.
  bool ConsistirMunicipioPais(const std::string& tabela) const;
  bool ConsistirNumero(const std::string& tabela) const;
  bool ConsistirTPPessoa(const std::string& tabela) const;

  // The characters of the CNPJ (its digits, and the letters of an alphanumeric
  // one), else the digits of the CPF, else empty.
  std::string get_participante() const;
};

}  // namespace orvane::masterdata
