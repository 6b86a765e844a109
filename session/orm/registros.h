#pragma once
#include <cstdint>
#include <string>

#include "core/datetime.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/persistentobject.h"

// The small registries of the usage log (forms, actions and program versions
// by name), the error log row and the version record.
namespace orvane::app {

// A form name (upper case) of the usage log.
class Tform : public persistence::TPersistentObject {
  ORVANE_RECORD(Tform)
 public:
  std::int32_t cdform = 0;
  std::string nmform;
  std::string nmcomponente;
};

// An action name (upper case) of the usage log.
class TformAction : public persistence::TPersistentObject {
  ORVANE_RECORD(TformAction)
 public:
  std::int32_t cdformaction = 0;
  std::string nmformaction;
};

// A program version that has run against the company database.
class TVersaoRegistro : public persistence::TPersistentObject {
  ORVANE_RECORD(TVersaoRegistro)
 public:
  std::int32_t cdversao = 0;
  std::string nmversao;
};

// Caches of the registries: they start empty and fill one name at a time.
// AdicionarSeNaoExistir gives the code of a name: from the list, else from the
// table, else from a new row (its code from the table's generator). A row that
// another workstation inserted at the same moment is read back instead.
class TformList : public persistence::TRecordList<Tform> {
 public:
  std::int32_t AdicionarSeNaoExistir(const std::string& anmcomponente);
  // The code of the first item whose nmform equals the text exactly, -1 when none.
  std::int32_t codigodoComponente(const std::string& anmcomponente) const;
  int indice(std::int32_t acdform) const;
};

class TformactionList : public persistence::TRecordList<TformAction> {
 public:
  std::int32_t AdicionarSeNaoExistir(const std::string& anome);
  std::int32_t codigodoNome(const std::string& anmcomponente) const;
  int indice(std::int32_t acdformaction) const;
};

class TversaoList : public persistence::TRecordList<TVersaoRegistro> {
 public:
  std::int32_t AdicionarSeNaoExistir(const std::string& anome);
  std::int32_t codigodoNome(const std::string& anome) const;
  int indice(std::int32_t acdversao) const;
};

// One unexpected error: who, where, when, which version, the message and the
// stack lines (separated by carriage returns).
class TLogErro : public persistence::TPersistentObject {
  ORVANE_RECORD(TLogErro)
 public:
  std::string dsstacktrace;
  std::int32_t cdlogerro = 0;
  core::Time hremissao;
  std::int32_t cdcomputador = 0;
  std::int32_t cdusuario = 0;
  std::string nmlogerro;
  core::Date dtemissao;
  std::string verproc;

  // Key, user, workstation, server date and time, message and `versao`.
  void inicializar(const std::string& emessage, const std::string& versao);
  // Appends a stack line, with a carriage return before it when there is text.
  void AddLinha(const std::string& alinha);
};

void registerRegistryRecords();

}  // namespace orvane::app
