#pragma once
// What the distribution service hands the company: one row per access key
// (chavedfe) with its type and status, one row per packet received
// (distribuicaodfe, one per NSU) and the recipient's manifestation events sent
// for a key (eventodistribuicaodfe).
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"

namespace orvane::einvoice {

class TDistribuicaoDFE : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TDistribuicaoDFE)
 public:
  std::int32_t cddistribuicaodfe = 0;
  std::int32_t cdchavedfe = 0;
  std::int64_t nusu = 0;
  std::string nutiponfe;   // "tnEntrada" or "tnSaida"
  std::string dsimpresso;  // "snAutorizado", "snDenegado" or "snCancelado"
  core::DateTime dtrecebimento;
  std::string nuchavenfe;
  std::string dsxml;
};

using TdistribuicaodfeList = persistence::TRecordList<TDistribuicaoDFE>;

// Key statuses (stchavedfe).
enum StatusChaveDFE : std::int32_t {
  kChaveRecebida = 1,
  kChaveCancelada = 2,
  kChaveCiencia = 3,
  kChaveDesconhecimento = 4,
  kChaveConfirmada = 5,
  kChaveOperacaoNaoRealizada = 6,
  kChaveDenegada = 7,
};

class TChaveDFE : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TChaveDFE)
 public:
  std::int32_t cdchavedfe = 0;
  std::string nuchavenfe;
  std::int32_t cdtpchavedfe = 0;  // 1 NF-e, any other CT-e
  std::int32_t cdstchavedfe = 0;
  std::string bolancado;
  std::int32_t cdentrada = 0;
  std::int64_t cdfornecedor = 0;
  std::string nucnpj;
  std::string nuinscest;
  std::string nmemitente;
  core::Date dtemissao;
  core::Time hremissao;
  core::Currency vltotal;
  std::int32_t nuserie = 0;
  std::int32_t nudocumento = 0;

  // The key's packets, loaded on request.
  TdistribuicaodfeList distribuicaodfe;
};

class TEventoDistribuicaoDFE : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TEventoDistribuicaoDFE)
 public:
  std::int32_t cdeventodistribuicaodfe = 0;
  std::int32_t cdtpeventodistribuicaodfe = 0;
  std::int32_t cdchavedfe = 0;
  std::string dsjustificativa;
  std::int32_t nulote = 0;
  std::string dsxml;
};

// A manifestation to send: the event type (1 awareness, 2 operation not
// recognised, 3 confirmation, 4 operation not performed), the key row, the
// batch and the justification; the answer comes back in it.
struct TRecordManifestarDFE {
  std::int32_t cdtpeventodistribuicaodfe = 0;
  std::int32_t cdchavedfe = 0;
  std::int32_t nulote = 1;
  std::string dsjustificativa;
  // The authority's answer to the event.
  int cStat = 0;
  std::string xMotivo;
};

}  // namespace orvane::einvoice
