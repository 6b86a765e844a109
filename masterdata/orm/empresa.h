#pragma once
#include <cstdint>
#include <string>

#include "persistence/lista/recordlist.h"
#include "persistence/orm/persistentobject.h"

namespace orvane::masterdata {

// The company: the tenant of the shared database. Written without audit columns.
class TEmpresa : public persistence::TPersistentObject {
  ORVANE_RECORD(TEmpresa)
 public:
  std::int64_t cdempresa = 0;
  std::string nmempresa;
  std::string rzsocial;
  std::string nucnpj;
  std::int32_t cdtpregime = 0;
  std::string nuversao;
  std::int32_t nudiasvalidadesenha = 0;

  // Loads the company by its code.
  bool CarregarEmpresa(std::int64_t codigo);
  // Simples Nacional: assessment regime 1 or 2.
  bool bo_simples_nacional() const { return cdtpregime == 1 || cdtpregime == 2; }
};

using TEmpresaList = persistence::TRecordList<TEmpresa>;

void registerOrmRecords();

}  // namespace orvane::masterdata
