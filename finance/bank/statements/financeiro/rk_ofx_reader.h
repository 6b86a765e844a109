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
};

// Reads a bank statement in OFX: the header block of 1.x with its ENCODING and
// CHARSET, the SGML body of 1.x (leaf elements with or without end tags,
// aggregates closed by theirs, any number of elements per line) or a 2.x XML
// file (libxml2, network and entity substitution off). Every text comes out as
// UTF-8. The account comes from BANKACCTFROM or CCACCTFROM, the ledger balance
// from LEDGERBAL's BALAMT (or an old-style LEDGER element), and each STMTTRN
// gives one transaction whatever the order and layout of its elements.
// Amounts take "." or "," as decimal separator and nothing else (no digit
// grouping); dates are YYYYMMDD with an optional time and zone. A bad amount or
// date, a file cut short and a malformed body raise core::ValidationError with
// the reason; nothing of the process's settings is touched.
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

  int Count() const { return static_cast<int>(itens_.size()); }
  // The transaction at a position from 0; std::out_of_range outside.
  const TOFXItem& Get(int index) const { return itens_.at(static_cast<std::size_t>(index)); }
  const std::vector<TOFXItem>& Itens() const { return itens_; }

 private:
  std::vector<TOFXItem> itens_;
};

}  // namespace orvane::finance
