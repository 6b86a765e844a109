#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "persistence/lista/comandosql.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"

namespace orvane::invoicing {

// A document an outgoing invoice references (the invoice it returns, a goods
// receipt, a key typed by hand).
class TSaidaReferenciada : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TSaidaReferenciada)
 public:
  std::int32_t cdsaidareferenciada = 0;
  std::int32_t cdsaida = 0;
  std::int32_t cdsaidaorigem = 0;
  std::int32_t cdentradaorigem = 0;
  std::int32_t nudocumento = 0;
  std::string nuchavenfe;
  std::string bodigitarchave;
};

class TsaidareferenciadaList : public persistence::TRecordList<TSaidaReferenciada> {
 public:
  using TRecordList::Ler;
  // The session company's rows whose column (normally "cdsaida") equals the code.
  bool Ler(const std::string& nmcampo, std::int64_t codigo);
  // The delete of every reference, joined by carriage returns; each runs at once unless `boscript`.
  std::string Excluir(bool boscript);
  void SQLInsert(persistence::TCmdSQLList& lista, bool boscript);
};

// A document status of the invoices (`saida.nustdocumento`), shared by every company.
class TSTDocumento : public persistence::TPersistentObject {
  ORVANE_RECORD(TSTDocumento)
 public:
  std::string nustdocumento;
  std::string nmstdocumento;
  std::int32_t nucor = 0;
  std::string boestoque;
  std::string bocancelar;
};

// The session's list of document statuses; each lookup answers from the first
// listed status with the code, and for a status not listed as stated.
class TstdocumentoList : public persistence::TRecordList<TSTDocumento> {
 public:
  using TRecordList::Ler;
  bool Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect);
  bool bocancelar(const std::string& nustdocumento) const;  // false when not listed
  bool boestoque(const std::string& nustdocumento) const;   // false when not listed
  void nome(const std::string& nustdocumento, std::string& texto) const;  // unchanged when not listed
  std::int32_t nucor(const std::string& nustdocumento) const;  // 0 when not listed

 private:
  const TSTDocumento* find(const std::string& nustdocumento) const;
};

// The one list of document statuses of the process, loaded at login.
TstdocumentoList& listaStdocumento();

// A commission band: the percentage of invoices up to a total.
class TTpcomissaofaixa : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TTpcomissaofaixa)
 public:
  std::int32_t cdtpcomissaofaixa = 0;
  core::Currency vltotal;
  double prcomissao = 0;
};
using TTpComissaoFaixaList = persistence::TRecordList<TTpcomissaofaixa>;

}  // namespace orvane::invoicing
