#pragma once
#include <cstdint>
#include <string>

#include "core/datetime.h"
#include "persistence/orm/registro.h"
#include "stock/products/orm/lista.h"

namespace orvane::production {

// A production request: what the factory is asked to make, by when, who
// asks and who answers for it; its quantities are the sums of its items.
class TRequisicaoProducao : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TRequisicaoProducao)
 public:
  std::int32_t cdrequisicaoproducao = 0;
  std::int32_t cdfuncionario = 0;
  std::int32_t cdstrequisicaoproducao = 0;
  std::int32_t cdtprequisicaoproducao = 0;
  std::int32_t cdfuncionariosolicitante = 0;
  std::string dsobservacao;
  core::Date dtemissao;
  core::Date dtprventrega;
  double qtitem = 0;
  double qtproducao = 0;
  std::string dsjustificativa;  // of the last status change
};

// A product asked for, possibly from a quotation item.
class TItRequisicaoProducao : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItRequisicaoProducao)
 public:
  std::int32_t cditrequisicaoproducao = 0;
  std::int32_t cdrequisicaoproducao = 0;
  std::int32_t cdproduto = 0;
  std::int32_t cditorcamento = 0;
  std::string cddigitado;
  double qtitem = 0;
  double qtproducao = 0;
  std::string dsobservacao;
  core::Date dtprventrega;
};

class TitrequisicaoproducaoList : public stock::TListaEstoque<TItRequisicaoProducao> {};

// A request type: the order type of the orders its requests generate (0:
// none) and whether a change of status must be justified.
class TTPRequisicaoProducao : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TTPRequisicaoProducao)
 public:
  std::int32_t cdtprequisicaoproducao = 0;
  std::string nmtprequisicaoproducao;
  std::int32_t cdtpordproducao = 0;
  std::int32_t cdfuncionario = 0;
  std::string bojustificativastatus;
};

// A request status, one set for all companies: `bonovo` marks the status of
// new requests, `bogerarinfo` those that let orders be generated.
class TSTRequisicaoProducao : public persistence::TPersistentObject {
  ORVANE_RECORD(TSTRequisicaoProducao)
 public:
  std::int32_t cdstrequisicaoproducao = 0;
  std::string nmstrequisicaoproducao;
  std::string bonovo;
  std::string boexcluir;
  std::string boalterar;
  std::string bogerarinfo;
  std::int32_t nucor = 0;
  std::string bonotificarresponsavel;
  std::string bonotificarsolicitante;
  std::string bonotificarsetorresponsavel;
  std::string bonotificarsetorsolicitante;
};

void registerRequestRecords();

}  // namespace orvane::production
