/*
 * Turns one statement structure into the text of a bank file in any of four layouts, so that a
 * reader can be fed the same transactions in different shapes. The entry function picks the
 * writer's flags, the element order and the root tag, lets the shared body routine fill the
 * writer's buffer, then puts the matching header in front. Text stays in UTF-8 while the body is
 * built, and the layouts that declare code page 1252 are converted as the last step.
 */
#include "tests/finance/extratos_ofx.h"

#include "core/text.h"

namespace orvane::finance::teste {

namespace {

// Works byte by byte, which suits UTF-8: bytes of an accented letter are all 0x80 or above and
// never match the three markup characters. "JOÃO & FILHOS" becomes "JOÃO &amp; FILHOS".
std::string escaparOfx(const std::string& s) {
  std::string r;
  for (char c : s) {
    if (c == '&') r += "&amp;";
    else if (c == '<') r += "&lt;";
    else if (c == '>') r += "&gt;";
    else r += c;
  }
  return r;
}

// Writes elements in one layout: leaves with or without end tags, aggregates
// always closed, each element on a line of its own or not.
class EscritaOfx {
 public:
  // The line ending is kept as a pointer, not copied, so the argument must outlive the writer;
  // string literals do.
  EscritaOfx(bool xml, bool fechaFolhas, bool quebra, const char* fimLinha)
      : xml_(xml), fechaFolhas_(fechaFolhas), quebra_(quebra), fim_(fimLinha) {}
  void abrir(const std::string& t) {
    out += "<" + t + ">";
    if (quebra_) out += fim_;
  }
  void fechar(const std::string& t) {
    out += "</" + t + ">";
    if (quebra_) out += fim_;
  }
  void folha(const std::string& t, const std::string& v) {
    out += "<" + t + ">" + escaparOfx(v);
    // Either flag is enough to close a leaf, so XML leaves are closed whatever fechaFolhas_ says.
    // With both false, CODE comes out as "<CODE>0" and the reader must end the value at the line
    // break.
    if (fechaFolhas_ || xml_) out += "</" + t + ">";
    if (quebra_) out += fim_;
  }
  // Public because the caller edits and takes the finished text after the body is written.
  std::string out;

 private:
  bool xml_, fechaFolhas_, quebra_;
  const char* fim_;
};

// Nesting is not checked by the writer, so each abrir here needs its fechar in reverse order. The
// flag outraOrdem changes the order inside a transaction and nothing else.
void corpo(EscritaOfx& w, const ExtratoOfxFicticio& e, bool outraOrdem, const std::string& raiz) {
  w.abrir(raiz);
  w.abrir("SIGNONMSGSRSV1");
  w.abrir("SONRS");
  w.abrir("STATUS");
  w.folha("CODE", "0");
  w.folha("SEVERITY", "INFO");
  w.fechar("STATUS");
  w.folha("DTSERVER", "20240131120000[-3:BRT]");
  w.folha("LANGUAGE", "POR");
  w.fechar("SONRS");
  w.fechar("SIGNONMSGSRSV1");
  w.abrir("BANKMSGSRSV1");
  w.abrir("STMTTRNRS");
  w.folha("TRNUID", "1001");
  w.abrir("STATUS");
  w.folha("CODE", "0");
  w.folha("SEVERITY", "INFO");
  w.fechar("STATUS");
  w.abrir("STMTRS");
  w.folha("CURDEF", "BRL");
  w.abrir("BANKACCTFROM");
  w.folha("BANKID", e.banco);
  w.folha("ACCTID", e.conta);
  w.folha("ACCTTYPE", e.tipoConta);
  w.fechar("BANKACCTFROM");
  w.abrir("BANKTRANLIST");
  w.folha("DTSTART", "20240101");
  w.folha("DTEND", "20240131");
  for (const TransacaoOfx& t : e.transacoes) {
    w.abrir("STMTTRN");
    // Shared by both orders so that they agree on the tag choice and on leaving the element out
    // when the number is empty.
    auto cheque = [&] {
      if (!t.cheque.empty()) w.folha(t.chknum ? "CHKNUM" : "CHECKNUM", t.cheque);
    };
    if (outraOrdem) {
      // Memo and name first, amount before date: the order is the bank's.
      if (!t.memo.empty()) w.folha("MEMO", t.memo);
      if (!t.nome.empty()) w.folha("NAME", t.nome);
      w.folha("FITID", t.fitid);
      cheque();
      w.folha("TRNAMT", t.valor);
      w.folha("DTPOSTED", t.data);
      w.folha("TRNTYPE", t.tipo);
      if (!t.refnum.empty()) w.folha("REFNUM", t.refnum);
    } else {
      w.folha("TRNTYPE", t.tipo);
      w.folha("DTPOSTED", t.data);
      w.folha("TRNAMT", t.valor);
      w.folha("FITID", t.fitid);
      cheque();
      if (!t.refnum.empty()) w.folha("REFNUM", t.refnum);
      if (!t.memo.empty()) w.folha("MEMO", t.memo);
      if (!t.nome.empty()) w.folha("NAME", t.nome);
    }
    w.fechar("STMTTRN");
  }
  w.fechar("BANKTRANLIST");
  if (e.ledgerAntigo) {
    // This form carries no date, while the LEDGERBAL aggregate also has DTASOF.
    w.folha("LEDGER", e.saldo);
  } else {
    w.abrir("LEDGERBAL");
    w.folha("BALAMT", e.saldo);
    w.folha("DTASOF", "20240131");
    w.fechar("LEDGERBAL");
  }
  w.fechar("STMTRS");
  w.fechar("STMTTRNRS");
  w.fechar("BANKMSGSRSV1");
  w.fechar(raiz);
}

}  // namespace

std::string ofx(const ExtratoOfxFicticio& e, LayoutOfx layout) {
  switch (layout) {
    case LayoutOfx::SgmlUmPorLinha: {
      EscritaOfx w(false, false, true, "\r\n");
      corpo(w, e, false, "OFX");
      // Header and body are converted together after assembly, so "Ó" goes from two bytes in UTF-8
      // to one in the file, as CHARSET:1252 announces.
      return core::utf8ToCp1252(
          "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\nCHARSET:1252\r\n"
          "COMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n" +
          w.out);
    }
    case LayoutOfx::SgmlVariosPorLinha: {
      // With quebra false the line ending given here is never written; the breaks come from the
      // replacement below.
      EscritaOfx w(false, true, false, "\n");
      corpo(w, e, true, "ofx");
      // A line break after each transaction only, as some banks write them.
      w.out = core::replaceAll(w.out, "</STMTTRN>", "</STMTTRN>\n");
      return core::utf8ToCp1252("OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nSECURITY:NONE\nENCODING:USASCII\n"
                                "CHARSET:1252\nCOMPRESSION:NONE\nOLDFILEUID:NONE\nNEWFILEUID:NONE\n\n" +
                                w.out);
    }
    case LayoutOfx::Xml2UmaLinha: {
      EscritaOfx w(true, true, false, "");
      corpo(w, e, false, "OFX");
      // Returned without conversion because the declaration says UTF-8, which is what the input
      // texts already are.
      return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?><?OFX OFXHEADER=\"200\" VERSION=\"211\" "
             "SECURITY=\"NONE\" OLDFILEUID=\"NONE\" NEWFILEUID=\"NONE\"?>" +
             w.out;
    }
    case LayoutOfx::Xml2Cp1252: {
      EscritaOfx w(true, true, true, "\n");
      corpo(w, e, true, "OFX");
      return core::utf8ToCp1252("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<?OFX OFXHEADER=\"200\" "
                                "VERSION=\"220\" SECURITY=\"NONE\" OLDFILEUID=\"NONE\" NEWFILEUID=\"NONE\"?>\n" +
                                w.out);
    }
  }
  // Reached for a value outside the four enumerators; the result is then an empty string.
  return {};
}

// The two transactions differ on purpose-relevant points: the credit's date has a time and zone
// and its name an ampersand, while the debit has a plain date, a cheque number and a REFNUM but no
// name. Changing an amount shifts the opening balance: 1000.00 - 200.00 + 50.00 = 850.00.
ExtratoOfxFicticio extratoDosTestes() {
  ExtratoOfxFicticio e;
  TransacaoOfx credito;
  credito.tipo = "CREDIT";
  credito.data = "20240103100000[-3:BRT]";
  credito.valor = "200.00";
  credito.fitid = "20240103001";
  credito.memo = "DEPÓSITO EM ESPÉCIE";
  credito.nome = "JOÃO & FILHOS";
  TransacaoOfx debito;
  debito.tipo = "DEBIT";
  debito.data = "20240105";
  debito.valor = "-50.00";
  debito.fitid = "20240105001";
  debito.cheque = "000123";
  debito.refnum = "R9";
  debito.memo = "CHEQUE COMPENSADO";
  e.transacoes = {credito, debito};
  return e;
}

}  // namespace orvane::finance::teste
