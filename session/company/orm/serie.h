#pragma once
#include <cstdint>
#include <string>

#include "persistence/orm/registro.h"

namespace orvane::masterdata {

// A series of document numbers of the company: the fiscal document model its
// documents take and the last number handed out. New numbers come from the code
// generator (persistence::TGerar with table "serie"), which skips numbers still
// held by documents; the typed list and the give-back are in invoicing/series.
class TSerie : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TSerie)
 public:
  std::int32_t cdserie = 0;
  std::string nudocfiscalicms;
  std::string nmserie;
  std::string nuserie;
  std::int64_t nusequencia = 0;
  std::string boservico;
  std::string boativar = "S";
  std::string email;
  std::int32_t nutentativaoffline = 0;
  std::string boignoraravisosequencia;

  // The invoice form's NF-e menu: models "55", "65" and "62".
  bool ExibirNFE() const;
  // The NFS-e menu: model "98".
  bool ExibirNFSE() const;
  // The item columns "NCM" and "CEST": models "55", "20", "02", "65", "2D", "01", "00".
  bool ExibirNUCLFISCAL() const;
};

}  // namespace orvane::masterdata
