#pragma once
#include <cstdint>
#include <string>

#include "persistence/orm/persistentobject.h"

namespace orvane::persistence {

// A record with the audit columns: who inserted and changed it last, from which
// workstation and when (times from the database server's clock).
class TRegistroBase : public TPersistentObject {
 public:
  static const RecordMeta& Meta();

  std::int32_t cdusuarioi = 0;
  std::int32_t cdusuarioa = 0;
  std::int32_t cdcomputadori = 0;
  std::int32_t cdcomputadora = 0;
  core::DateTime tsinclusao;
  core::DateTime tsalteracao;

  // These hide the operations of TPersistentObject: a record written through a
  // reference to the base is written without stamping.
  std::string Insert(bool boscript = false);
  std::string InsertRegistra(bool boscript = false);
  std::string InsertSemLog(bool boscript = false) { return TPersistentObject::Insert(boscript); }
  std::string Update(bool boscript = false, core::DateTime ptsalteracao = {});
  std::string UpdateSemLog(bool boscript = false) { return TPersistentObject::Update(boscript); }
  void AtribuirInsercao();
  void AtribuirInsercao(core::DateTime atsinclusao);
  void AtribuirEdicao();

 protected:
  void stampInsert();
  void stampUpdate(core::DateTime ptsalteracao);
};

// A company record: the company column is part of the key.
class TRegistroOrvane : public TRegistroBase {
 public:
  static const RecordMeta& Meta();

  std::int64_t cdempresa = 0;

  std::string Insert(bool boscript = false);
  std::string InsertRegistra(bool boscript = false);
  std::string Update(bool boscript = false, core::DateTime ptsalteracao = {});
  void AtribuirInsercao();
  void AtribuirInsercao(core::DateTime atsinclusao);
};

// A record whose own key is unique across companies; the company column is an
// ordinary foreign key.
class TRegistroID : public TRegistroBase {
 public:
  static const RecordMeta& Meta();

  std::int64_t cdempresa = 0;

  std::string Insert(bool boscript = false);
  std::string InsertRegistra(bool boscript = false);
  std::string Update(bool boscript = false, core::DateTime ptsalteracao = {});
  void AtribuirInsercao();
  void AtribuirInsercao(core::DateTime atsinclusao);
};

// Stamping of dataset rows by their state (before-post handlers of detail grids).
void AtribuirAuditoriaDataSet(platform::db::Dataset& dataset);
void AtribuirInclusaoDataSet(platform::db::Dataset& dataset);
void AtribuirAlteracaoDataSet(platform::db::Dataset& dataset);
// "U,U,C,C,'ts','ts',E)": the audit and company values that end a hand-written INSERT.
std::string SQLValoresAuditoria();

}  // namespace orvane::persistence
