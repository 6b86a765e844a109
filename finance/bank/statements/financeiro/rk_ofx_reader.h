#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"

namespace orvane::finance {

// One transaction of a bank statement (an OFX `STMTTRN`): its type, posting
// date, signed amount (negative for a debit), the bank's transaction id, cheque
// number, reference, memo and payee name. What the transaction lacks stays empty.
struct TOFXItem {
  std::string MovType;   // TRNTYPE
  core::Date MovDate;    // DTPOSTED (the day as the bank wrote it; time and zone ignored)
  core::Currency Value;  // TRNAMT
  std::string ID;        // FITID
  std::string Document;  // CHECKNUM or CHKNUM
  std::string Refnum;    // REFNUM
  std::string Desc;      // MEMO
  std::string name;      // NAME (or the PAYEE aggregate's NAME)
  long Linha = 0;        // line of the file where its STMTTRN opens
};

// One statement of an OFX file (a STMTRS or CCSTMTRS aggregate): its
// account, its ledger balance with the opening balance derived from it, and
// its transactions in file order.
struct TOFXExtrato {
  std::int32_t BankID = 0;
  std::string AccountID;
  std::string AccountType;
  core::Currency InitialBalance;
  core::Currency FinalBalance;
  std::vector<TOFXItem> Itens;
  // Which of the account and balance elements the statement holds.
  bool temBanco = false, temConta = false, temTipo = false, temSaldo = false;
};

// Reads a bank statement in OFX: the header block of 1.x with its ENCODING and
// CHARSET, the SGML body of 1.x (leaf elements with or without end tags,
// aggregates closed by theirs, any number of elements per line; a start tag
// without a value that is not an OFX aggregate is an empty leaf) or a 2.x XML
// file (libxml2, network and entity substitution off). Every text comes out as
// UTF-8. Each statement takes its account from its BANKACCTFROM or CCACCTFROM,
// its ledger balance from LEDGERBAL's BALAMT (or an old-style LEDGER element),
// and each STMTTRN gives one transaction whatever the order and layout of its
// elements. Amounts take "." or "," as decimal separator and nothing else (no
// digit grouping); dates are YYYYMMDD with an optional time and zone. A
// transaction without an amount, a bad amount or date, a file cut short and a
// malformed body raise core::ValidationError with the reason; nothing of the
// process's settings is touched.
//
// The account fields and the transactions are those of one statement: the
// first after a read, another one after SelecionarConta.
class TRkOFXReader {
 public:
  std::filesystem::path OFXFile;
  std::int32_t BankID = 0;  // BANKID as a number, 0 when it is not one ("0341" is 341)
  std::string AccountID;
  std::string AccountType;
  // The ledger balance, and the opening balance derived from it: the ledger
  // balance less the sum of every transaction's amount.
  core::Currency InitialBalance;
  core::Currency FinalBalance;

  // Reads OFXFile. False when the file does not exist or holds no OFX element.
  // The transactions are emptied first; the account and balance fields keep
  // what an earlier read gave when this file does not name them.
  bool Process();
  // The same over a statement held in memory.
  bool ProcessBytes(std::string_view bytes);

  // Every statement of the file, in file order.
  const std::vector<TOFXExtrato>& Extratos() const { return extratos_; }
  // Makes the statements of the account (bank number and account identifier
  // compared exactly) the current one, their transactions together; false,
  // and nothing changed, when the file holds none of it.
  bool SelecionarConta(std::int32_t banco, const std::string& conta);

  int Count() const { return static_cast<int>(itens_.size()); }
  // The transaction at a position from 0; std::out_of_range outside.
  const TOFXItem& Get(int index) const { return itens_.at(static_cast<std::size_t>(index)); }
  const std::vector<TOFXItem>& Itens() const { return itens_; }

 private:
  void mostrar(const TOFXExtrato& e);

  std::vector<TOFXItem> itens_;
  std::vector<TOFXExtrato> extratos_;
};

}  // namespace orvane::finance
