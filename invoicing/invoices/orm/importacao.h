#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"

namespace orvane::invoicing {

// An addition of an import declaration (the NF-e `adi` group).
class TAdicaoImportacao : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TAdicaoImportacao)
 public:
  std::int32_t cdadicaoimportacao = 0;
  std::int32_t cditsaidaimportacao = 0;
  std::int32_t nuadicao = 0;
  std::int32_t nusequencia = 0;
  std::string cdfabricante;
  core::Currency vldesconto;
};

class TAdicaoImportacaoList : public persistence::TRecordList<TAdicaoImportacao> {
 public:
  using TRecordList::Ler;
  // The session company's rows whose column equals the code.
  bool Ler(const std::string& nmcampo, std::int64_t codigo);
};

// An import declaration of an invoice item (the NF-e `DI` group) with its additions.
class TItSaidaImportacao : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItSaidaImportacao)
 public:
  std::int32_t cditsaidaimportacao = 0;
  std::int32_t cditsaida = 0;
  std::int32_t cduf = 0;
  std::int32_t cdmunicipio = 0;
  std::string nudocimportacao;
  core::Date dtdocimportacao;
  core::Date dtdesembaraco;
  std::string cdexportador;
  core::Currency vlbaseii;
  core::Currency vlii;
  core::Currency vliof;
  core::Currency vldespesaaduaneira;
  core::Currency vafrmm;

  TAdicaoImportacaoList AdicaoImportacao;
};

class TitsaidaimportacaoList : public persistence::TRecordList<TItSaidaImportacao> {
 public:
  using TRecordList::Ler;
  bool Ler(const std::string& nmcampo, std::int64_t codigo);
};

}  // namespace orvane::invoicing
