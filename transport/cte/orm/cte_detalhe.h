#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "persistence/lista/comandosql.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"

namespace orvane::transport {

// A cargo quantity of a CT-e with its measure kind.
class TCTEQTDCarga : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TCTEQTDCarga)
 public:
  std::int32_t cdcteqtdcarga = 0;
  std::int32_t cdcte = 0;
  std::int32_t cdunidade = 0;
  std::int32_t cdctetpmedida = 0;
  double qtitem = 0;
};

// An insurance line: who answers for the insurance ("0" to "4", any other code
// the taker), the insurer (a supplier), the policy and the endorsement.
class TCTEInformacaoSeguro : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TCTEInformacaoSeguro)
 public:
  std::int32_t cdcteinformacaoseguro = 0;
  std::int32_t cdcte = 0;
  std::string cdtpcteresponsavelseguro;
  std::int64_t cdfornecedor = 0;
  std::string nuapolice;
  std::string nuaverbacao;
  core::Currency vlcarga;
};

// An item of a previous transport document.
class TItCTEDocumentoAnterior : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItCTEDocumentoAnterior)
 public:
  std::int32_t cditctedocumentoanterior = 0;
  std::int32_t cdctedocumentoanterior = 0;
  std::string nuctetpdocumentoanterior;
  std::string nuserie;
  std::string nusubserie;
  core::Date dtemissao;
  std::int32_t nudocumento = 0;
  std::string nuchave;
};

// The rows of one table of a CT-e, with the operations every detail list of
// the CT-e shares: read by the master's code, copy under another master with
// new keys, and delete (added to a statement list; run at once unless
// `boscript`).
template <class T>
class TDetalheCteList : public persistence::TRecordList<T> {
 public:
  using persistence::TRecordList<T>::Ler;
  bool Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect);
  bool Ler(std::int64_t codigo, const std::string& cdfield);
  // Appends a copy of each row of `alista` under `acodigo` (the master column
  // `cdmestre`), each with a new key; their inserts join `sql`.
  void Copiar(std::int32_t acodigo, const TDetalheCteList<T>& alista, persistence::TCmdSQLList& sql);
  void Excluir(persistence::TCmdSQLList& sql, bool boscript);
};

class TitctedocumentoanteriorList : public TDetalheCteList<TItCTEDocumentoAnterior> {};

// A previous transport document: its issuer with its items.
class TCTEDocumentoAnterior : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TCTEDocumentoAnterior)
 public:
  std::int32_t cdctedocumentoanterior = 0;
  std::int32_t cdcte = 0;
  std::int64_t cdcliente = 0;

  TitctedocumentoanteriorList itctedocumentoanterior;

  // A copy of `origem` under the CT-e with a new code, then its items; the inserts join `sql`.
  void CopiarInserir(std::int32_t acdcte, const TCTEDocumentoAnterior& origem, persistence::TCmdSQLList& sql);
};

class TctedocumentoanteriorList : public TDetalheCteList<TCTEDocumentoAnterior> {
 public:
  // These also read the items of each document.
  bool Ler(std::int64_t codigo, const std::string& cdfield);
  bool Ler(platform::db::Dataset& ds);
  // From the master dataset's current row to its end, each document with the
  // items the detail dataset shows for it (the detail follows its master).
  bool Ler(platform::db::Dataset& ds, platform::db::Dataset& itds);
  void Copiar(std::int32_t acdcte, const TctedocumentoanteriorList& alista, persistence::TCmdSQLList& sql);
  void Excluir(persistence::TCmdSQLList& sql, bool boscript);
};

// A component of the service value.
class TCTEVlPrestacao : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TCTEVlPrestacao)
 public:
  std::int32_t cdctevlprestacao = 0;
  std::int32_t cdcte = 0;
  std::int32_t cdctetpvlprestacao = 0;
  core::Currency vlprestacao;
  double prprestacao = 0;
};

// An NF-e the CT-e carries.
class TCteInfDocNFE : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TCteInfDocNFE)
 public:
  std::int32_t cdcteinfdocnfe = 0;
  std::int32_t cdcte = 0;
  std::string nuchavenfe;
  std::string nuserie;
  std::string nunota;
  core::Date dtemissao;
  core::Currency vltotal;
  double psliquido = 0;
  double psbruto = 0;
  std::string dsxml;
  core::Currency vlfrete;
};

// A paper invoice the CT-e carries.
class TCteInfDocNota : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TCteInfDocNota)
 public:
  std::int32_t cdcteinfdocnota = 0;
  std::int32_t cdcte = 0;
  std::int32_t cdcfop = 0;
  std::string nuromaneio;
  std::string nupedido;
  std::string nudocfiscalicms;
  std::string nuserie;
  std::string nunota;
  core::Date dtemissao;
  core::Currency vlbaseicms;
  core::Currency vlicms;
  core::Currency vlbaseicmssubtrib;
  core::Currency vlicmssubtrib;
  core::Currency vlproduto;
  core::Currency vltotal;
  core::Currency vlfrete;
  double psbruto = 0;
  core::Date dtprevisao;
};

// Another document the CT-e carries.
class TCteInfDocOutro : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TCteInfDocOutro)
 public:
  std::int32_t cdcteinfdocoutro = 0;
  std::int32_t cdcte = 0;
  std::string nuctetpdocoutros;
  std::string dsoutros;
  std::string nunota;
  core::Date dtemissao;
  core::Currency vltotal;
  core::Date dtprevisao;
  core::Currency vlfrete;
};

// The interstate-difference share of a CT-e, one row per CT-e.
class TCteIcmsUfFim : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TCteIcmsUfFim)
 public:
  std::int32_t cdcte = 0;
  core::Currency vbcuffim;
  double pfcpuffim = 0;
  double picmsuffim = 0;
  double picmsinter = 0;
  double picmsinterpart = 0;
  core::Currency vfcpuffim;
  core::Currency vicmsuffim;
  core::Currency vicmsufini;
};

class TcteqtdcargaList : public TDetalheCteList<TCTEQTDCarga> {
 public:
  void excluir(persistence::TCmdSQLList& sql, bool boscript) { Excluir(sql, boscript); }
};
class TcteinformacaoseguroList : public TDetalheCteList<TCTEInformacaoSeguro> {};
class TctevlprestacaoList : public TDetalheCteList<TCTEVlPrestacao> {};

// NotaFiscal: "Nota " followed by the numbers of the rows joined with ",";
// empty for no row.
class TcteinfdocnfeList : public TDetalheCteList<TCteInfDocNFE> {
 public:
  std::string NotaFiscal() const;
  double psbruto() const;
  double psliquido() const;
};
class TcteinfdocnotaList : public TDetalheCteList<TCteInfDocNota> {
 public:
  std::string NotaFiscal() const;
  double psbruto() const;
};
class TcteinfdocoutroList : public TDetalheCteList<TCteInfDocOutro> {
 public:
  std::string NotaFiscal() const;
};

void registerCteDetalheRecords();

}  // namespace orvane::transport
