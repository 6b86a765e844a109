#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"

namespace orvane::purchasing {

// A user listed by an approval type.
class TTpAprovacaoUsuarios : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TTpAprovacaoUsuarios)
 public:
  std::int32_t cdtpaprovacao = 0;
  std::int32_t cdusuario = 0;
};

class TtpaprovacaousuariosList : public persistence::TRecordList<TTpAprovacaoUsuarios> {
 public:
  bool UsuarioNaLista(std::int32_t acdusuario) const;
};

// A user group listed by an approval type.
class TTpAprovacaoGrupos : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TTpAprovacaoGrupos)
 public:
  std::int32_t cdtpaprovacao = 0;
  std::int32_t cdgrupos = 0;
};

class TtpaprovacaogruposList : public persistence::TRecordList<TTpAprovacaoGrupos> {
 public:
  // True when a group of this list is one of `grupos` (a user's memberships).
  bool GruposNaLista(const std::vector<std::int32_t>& grupos) const;
};

// An approval type: which users and groups may approve, or see, the documents
// of one internal process of the company, within an optional value range.
class TTpAprovacao : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TTpAprovacao)
 public:
  std::int32_t cdtpaprovacao = 0;
  std::int32_t cdtpprocessointerno = 0;
  std::string nmtpaprovacao;
  core::Currency vlinicio;
  core::Currency vlfim;
  std::int32_t cdcodigo = 0;
  std::int32_t cdcodigoorigem = 0;

  // Owned, not persisted with the row.
  TtpaprovacaousuariosList tpaprovacaousuarios;
  TtpaprovacaogruposList tpaprovacaogrupos;
};

class TtpaprovacaoList : public persistence::TRecordList<TTpAprovacao> {
 public:
  using persistence::TRecordList<TTpAprovacao>::Ler;
  // The approval types referenced by the rows whose column `nmcampo` holds the
  // code: of `tpaprovacaogrupos` for "cdgrupos", of `tpaprovacao` for
  // "cdtpprocessointerno", of `tpaprovacaousuarios` otherwise; each type once,
  // in `cdtpaprovacao` order. True when rows were found.
  bool Ler(const std::string& nmcampo, std::int64_t codigo, bool bolimpar);
};

void registerPurchasingRecords();

}  // namespace orvane::purchasing
