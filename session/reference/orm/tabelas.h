#pragma once
#include <cstdint>
#include <string>

#include "core/datetime.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"
#include "platform/db/dataset.h"

namespace orvane::masterdata {

// A unit of measure of the company.
class TUnidade : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TUnidade)
 public:
  std::int32_t cdunidade = 0;
  std::string nmunidade;
  std::string dsunidade;
  std::string bomdfe;
  std::string bocte;
  std::string boservico;
};

// The units of one company. The creating operations take the next code of the
// unit generator and insert the row at once in the session's company.
class TunidadeList : public persistence::TRecordList<TUnidade> {
 public:
  int indice(std::int32_t acdunidade) const;
  std::string Nome(std::int32_t acodigo) const;
  bool boservico(std::int32_t acdunidade) const;
  // The last unit whose name equals the argument exactly; 0 when none.
  std::int32_t CodigodoNome(const std::string& nome) const;
  // The position of the code, reading a missing one from the table (the entry
  // stays even when the table lacks it); -1 for code 0.
  int AdicionarSeNaoExistir(std::int32_t acodigo);
  // The code of the unit of that name (upper-cased), created when the list has none.
  std::int32_t InserirSeNaoExistir(const std::string& anmunidade);
  // The same, but a name made only of blanks gives 0 and creates nothing.
  std::int32_t InserirSeNaoExistirRetornaCodigo(const std::string& anmunidade);
  // Every row of the dataset, from the first: the field `anome` upper-cased goes
  // to InserirSeNaoExistir.
  void Importar(const std::string& anome, platform::db::Dataset& dataset);

 private:
  std::int32_t criar(const std::string& nome);
};

class TBanco : public persistence::TPersistentObject {
  ORVANE_RECORD(TBanco)
 public:
  std::int32_t cdbanco = 0;
  std::string nmbanco;
  std::string nmreduzido;
  std::int32_t nudiasdtjuros = 0;
};

class TbancoList : public persistence::TRecordList<TBanco> {
 public:
  bool Existe(std::int32_t acodigo) const;
  // Of the last entry with the bank number; 0 when none.
  std::int32_t nudiasdtjuros(std::int32_t acodigo) const;
};

class TFeriado : public persistence::TPersistentObject {
  ORVANE_RECORD(TFeriado)
 public:
  std::int32_t cdferiado = 0;
  std::int32_t cdtpferiado = 0;
  core::Date dtferiado;
};

// Holidays: the tests compare the stored day with the argument exactly, so
// callers pass a whole date. Type 9 marks a carnival day.
class TFeriadoList : public persistence::TRecordList<TFeriado> {
 public:
  bool VerificarFeriado(core::DateTime dt) const;
  bool FeriadodeCarnaval(core::DateTime dt) const;
};

class TTband : public persistence::TPersistentObject {
  ORVANE_RECORD(TTband)
 public:
  std::int32_t cdtband = 0;
  std::string nmtband;
  std::string nucnpj;
};

// Card brands, read one by one on demand; brands the table lacks are not kept.
class TtbandList : public persistence::TRecordList<TTband> {
 public:
  int indice(std::int32_t value) const;
  int AdicionarSeNaoExistir(std::int64_t acodigo);
  std::string nucnpj(std::int32_t avalue);
};

// A driver-licence type of the company.
class TTpCnh : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TTpCnh)
 public:
  std::int32_t cdtpcnh = 0;
  std::string nmtpcnh;
};

class TtpcnhList : public persistence::TRecordList<TTpCnh> {
 public:
  int indice(std::int32_t avalue) const;
  std::string Nome(std::int32_t acodigo) const;
  // The last entry whose name equals the argument exactly; -1 when none.
  std::int32_t Codigo(const std::string& anome) const;
  int AdicionarSeNaoExistir(std::int32_t avalue);
};

}  // namespace orvane::masterdata
