// The OFX statement reader: the same statement in the layouts banks publish
// (1.x one element per line or several, 2.x on one line or in Windows-1252)
// reads alike; amounts without locale, dates with zones, the ledger balance;
// files cut short or malformed are refused with a reason.
#include "finance/bank/statements/financeiro/rk_ofx_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

#include "core/errors.h"
#include "tests/finance/extratos_ofx.h"

namespace orvane::finance::teste {
namespace {

using core::Currency;
using core::Date;

Currency reaisOfx(const char* v) { return Currency::parse(v); }

// The line (from 1) where the n-th transaction of a text opens.
long linhaDaTransacao(const std::string& texto, int n) {
  std::size_t p = 0;
  for (int i = 0; i <= n; ++i) p = texto.find("<STMTTRN>", i == 0 ? 0 : p + 1);
  return 1 + static_cast<long>(std::count(texto.begin(), texto.begin() + static_cast<std::ptrdiff_t>(p), '\n'));
}

TEST(LeitorOfx, OMesmoExtratoEmCadaLayoutDosBancos) {
  const ExtratoOfxFicticio e = extratoDosTestes();
  for (LayoutOfx layout :
       {LayoutOfx::SgmlUmPorLinha, LayoutOfx::SgmlVariosPorLinha, LayoutOfx::Xml2UmaLinha, LayoutOfx::Xml2Cp1252}) {
    SCOPED_TRACE(static_cast<int>(layout));
    TRkOFXReader r;
    const std::string texto = ofx(e, layout);
    ASSERT_TRUE(r.ProcessBytes(texto));
    EXPECT_EQ(r.BankID, 341) << "0341 read as a number";
    EXPECT_EQ(r.AccountID, "12345-6");
    EXPECT_EQ(r.AccountType, "CHECKING");
    EXPECT_EQ(r.FinalBalance, reaisOfx("1000"));
    EXPECT_EQ(r.InitialBalance, reaisOfx("850"));
    ASSERT_EQ(r.Count(), 2);
    const TOFXItem& c = r.Get(0);
    EXPECT_EQ(c.MovType, "CREDIT");
    EXPECT_EQ(c.MovDate, Date::fromCivil(2024, 1, 3)) << "time and zone left out";
    EXPECT_EQ(c.Value, reaisOfx("200"));
    EXPECT_EQ(c.ID, "20240103001");
    EXPECT_EQ(c.Document, "");
    EXPECT_EQ(c.Desc, "DEPÓSITO EM ESPÉCIE") << "a block without cheque number keeps its memo, in UTF-8";
    EXPECT_EQ(c.name, "JOÃO & FILHOS");
    const TOFXItem& d = r.Get(1);
    EXPECT_EQ(d.MovType, "DEBIT");
    EXPECT_EQ(d.MovDate, Date::fromCivil(2024, 1, 5));
    EXPECT_EQ(d.Value, reaisOfx("-50"));
    EXPECT_EQ(d.Document, "000123");
    EXPECT_EQ(d.Refnum, "R9");
    EXPECT_EQ(d.Desc, "CHEQUE COMPENSADO");
    EXPECT_EQ(c.Linha, linhaDaTransacao(texto, 0));
    EXPECT_EQ(d.Linha, linhaDaTransacao(texto, 1));
    EXPECT_THROW(r.Get(2), std::out_of_range);
  }
}

TEST(LeitorOfx, ChknumSaldoAntigoEPagadorAgregado) {
  ExtratoOfxFicticio e = extratoDosTestes();
  e.ledgerAntigo = true;
  e.saldo = "-10,00";
  e.transacoes[1].chknum = true;
  TRkOFXReader r;
  ASSERT_TRUE(r.ProcessBytes(ofx(e, LayoutOfx::SgmlUmPorLinha)));
  EXPECT_EQ(r.FinalBalance, reaisOfx("-10"));
  EXPECT_EQ(r.InitialBalance, reaisOfx("-160"));
  EXPECT_EQ(r.Get(1).Document, "000123");

  // A payee written as an aggregate, and a transfer's destination account
  // inside a transaction, which is not the statement's account.
  const std::string s =
      "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\n\n<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS><BANKACCTFROM>"
      "<BANKID>001<ACCTID>777</BANKACCTFROM><BANKTRANLIST><STMTTRN><TRNTYPE>XFER<DTPOSTED>20240201<TRNAMT>-1"
      "<FITID>9<PAYEE><NAME>LOJA X<ADDR1>RUA A</PAYEE><BANKACCTTO><BANKID>237<ACCTID>999</BANKACCTTO></STMTTRN>"
      "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>";
  TRkOFXReader p;
  ASSERT_TRUE(p.ProcessBytes(s));
  EXPECT_EQ(p.BankID, 1);
  EXPECT_EQ(p.AccountID, "777");
  ASSERT_EQ(p.Count(), 1);
  EXPECT_EQ(p.Get(0).name, "LOJA X");
  EXPECT_EQ(p.FinalBalance, reaisOfx("0")) << "no balance in the file";
}

TEST(LeitorOfx, ValoresSemLocaleEDatas) {
  struct Caso {
    const char* valor;
    const char* data;
    const char* esperado;  // nullptr: refused
  };
  const Caso casos[] = {
      {"-123,45", "20240110", "-123.45"},
      {"-123.45", "20240110", "-123.45"},
      {"250000000.00", "20240110", "250000000"},
      {"+5", "20240110120000.000[-3:BRT]", "5"},
      {".5", "20240229", "0.5"},
      {"1.234,56", "20240110", nullptr},
      {"1,234.56", "20240110", nullptr},
      {"12a", "20240110", nullptr},
      {"10.00", "20240010", nullptr},  // month 00
      {"10.00", "20230229", nullptr},
      {"10.00", "2024011", nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.valor) + " " + c.data);
    ExtratoOfxFicticio e;
    TransacaoOfx t;
    t.valor = c.valor;
    t.data = c.data;
    t.fitid = "1";
    e.transacoes = {t};
    for (LayoutOfx layout : {LayoutOfx::SgmlUmPorLinha, LayoutOfx::Xml2UmaLinha}) {
      TRkOFXReader r;
      if (!c.esperado) {
        try {
          r.ProcessBytes(ofx(e, layout));
          ADD_FAILURE() << "accepted";
        } catch (const core::ValidationError& erro) {
          const std::string m = erro.what();
          EXPECT_TRUE(m.find(c.valor) != std::string::npos || m.find(c.data) != std::string::npos) << m;
        }
        continue;
      }
      ASSERT_TRUE(r.ProcessBytes(ofx(e, layout)));
      EXPECT_EQ(r.Get(0).Value, reaisOfx(c.esperado));
    }
  }
}

TEST(LeitorOfx, ArquivoCortadoOuMalFormadoEhRecusado) {
  const ExtratoOfxFicticio e = extratoDosTestes();
  for (LayoutOfx layout : {LayoutOfx::SgmlUmPorLinha, LayoutOfx::SgmlVariosPorLinha, LayoutOfx::Xml2UmaLinha}) {
    const std::string inteiro = ofx(e, layout);
    const std::size_t corpo = inteiro.find("<OFX>") != std::string::npos ? inteiro.find("<OFX>") : inteiro.find("<ofx>");
    // Cut anywhere after the body opened and before its end tag.
    for (std::size_t fim = corpo + 6; fim + 6 < inteiro.size(); fim += 7) {
      TRkOFXReader r;
      EXPECT_THROW(r.ProcessBytes(inteiro.substr(0, fim)), core::ValidationError)
          << static_cast<int>(layout) << " cut at " << fim;
    }
  }
  for (const char* s : {"<OFX><STMTTRN><TRNAMT>1</STMTRS></OFX>", "<OFX><BANKTRANLIST></OFX></BANKTRANLIST>",
                        "<OFX><STMTTRN><TRNAMT>1</STMTTRN></OFX></OFX>", "<OFX><STMTTRN><TRNAMT>1</STMTTRN></OFX"}) {
    TRkOFXReader r;
    EXPECT_THROW(r.ProcessBytes(s), core::ValidationError) << s;
  }
  // Aggregates nested far deeper than any statement's (each end tag would walk
  // them all) are refused where the nesting passes the bound, in both grammars.
  std::string sgml = "OFXHEADER:100\n<OFX>\n", xml = "<?xml version=\"1.0\"?>\n<OFX>\n";
  for (int i = 0; i < 40; ++i) sgml += "<BAL>", xml += "<BAL>";
  for (int i = 0; i < 40; ++i) sgml += "</BAL>", xml += "</BAL>";
  sgml += "\n</OFX>\n";
  xml += "\n</OFX>\n";
  for (const std::string& s : {sgml, xml}) {
    TRkOFXReader r;
    try {
      r.ProcessBytes(s);
      ADD_FAILURE() << s;
    } catch (const core::ValidationError& e) {
      EXPECT_EQ(std::string(e.what()), "Arquivo OFX inválido: agregados aninhados em mais de 32 níveis (linha 3).");
    }
  }
}

// A refusal names the line of the file where the fault is, in both grammars.
TEST(LeitorOfx, ARecusaDizALinha) {
  struct Caso {
    const char* arquivo;
    const char* recusa;
  };
  for (const Caso& k :
       {Caso{"OFXHEADER:100\n<OFX>\n<STMTTRN>\n<TRNAMT>abc\n</STMTTRN>\n</OFX>\n",
             "Valor inválido no arquivo OFX: abc (linha 4)."},
        Caso{"OFXHEADER:100\n<OFX>\n<BANKTRANLIST>\n</STMTRS>\n</OFX>\n",
             "Arquivo OFX inválido: a marca </STMTRS> fecha o que não foi aberto (linha 4)."},
        Caso{"<?xml version=\"1.0\"?>\n<OFX>\n<STMTTRN>\n<DTPOSTED>2026x</DTPOSTED>\n</STMTTRN>\n</OFX>\n",
             "Data inválida no arquivo OFX: 2026x (linha 4)."},
        // A second amount or date of one transaction, or none, is no line to book.
        Caso{"OFXHEADER:100\n<OFX>\n<STMTTRN><DTPOSTED>20240105<TRNAMT>-50.00\n<TRNAMT>-70.00<FITID>A1\n</STMTTRN>\n</OFX>\n",
             "Arquivo OFX inválido: a marca <TRNAMT> aparece mais de uma vez na mesma transação (linha 4)."},
        Caso{"<?xml version=\"1.0\"?>\n<OFX>\n<STMTTRN><DTPOSTED>20240105</DTPOSTED><TRNAMT>-5</TRNAMT>\n"
             "<DTPOSTED>20240107</DTPOSTED></STMTTRN>\n</OFX>\n",
             "Arquivo OFX inválido: a marca <DTPOSTED> aparece mais de uma vez na mesma transação (linha 4)."},
        Caso{"OFXHEADER:100\n<OFX>\n<STMTTRN><TRNTYPE>DEBIT<TRNAMT>-50.00<FITID>A1\n</STMTTRN>\n</OFX>\n",
             "A transação A1 do arquivo OFX não tem data (linha 4)."},
        // Nor a second account or balance in the aggregate that gives it.
        Caso{"OFXHEADER:100\n<OFX>\n<BANKACCTFROM><BANKID>0341<ACCTID>12345-6\n<ACCTID>99999-0</BANKACCTFROM>\n</OFX>\n",
             "Arquivo OFX inválido: a marca <ACCTID> aparece mais de uma vez em <BANKACCTFROM> (linha 4)."},
        Caso{"<?xml version=\"1.0\"?>\n<OFX>\n<LEDGERBAL><BALAMT>1</BALAMT>\n<BALAMT>2</BALAMT></LEDGERBAL>\n</OFX>\n",
             "Arquivo OFX inválido: a marca <BALAMT> aparece mais de uma vez em <LEDGERBAL> (linha 4)."}}) {
    TRkOFXReader r;
    try {
      r.ProcessBytes(k.arquivo);
      ADD_FAILURE() << k.arquivo;
    } catch (const core::ValidationError& e) {
      EXPECT_EQ(std::string(e.what()), k.recusa);
    }
  }
}

TEST(LeitorOfx, SemCorpoOfxNadaEhLido) {
  TRkOFXReader r;
  EXPECT_FALSE(r.ProcessBytes("OFXHEADER:100\n<STMTTRN><TRNTYPE>DEBIT<TRNAMT>-1</STMTTRN>"));
  EXPECT_EQ(r.Count(), 0);
  EXPECT_FALSE(r.ProcessBytes(""));
  r.OFXFile = "/nonexistent/extrato.ofx";
  EXPECT_FALSE(r.Process());
  // A folder chosen as the file is no OFX file (it opens as a stream of no size).
  r.OFXFile = ::testing::TempDir();
  EXPECT_FALSE(r.Process());

  // From a file, twice: the second read starts from an empty list.
  const std::string caminho = ::testing::TempDir() + "extrato-" + std::to_string(::getpid()) + ".ofx";
  std::ofstream(caminho, std::ios::binary) << ofx(extratoDosTestes(), LayoutOfx::SgmlUmPorLinha);
  r.OFXFile = caminho;
  ASSERT_TRUE(r.Process());
  ASSERT_TRUE(r.Process());
  EXPECT_EQ(r.Count(), 2);
  std::remove(caminho.c_str());
  // A body with no statement after it: the balance is kept and, with no
  // transaction, the opening balance is that balance, not the earlier one's.
  const core::Currency saldo = r.FinalBalance;
  ASSERT_NE(r.InitialBalance, saldo);
  ASSERT_TRUE(r.ProcessBytes("OFXHEADER:100\n<OFX>\n<SIGNONMSGSRSV1></SIGNONMSGSRSV1>\n</OFX>\n"));
  EXPECT_EQ(r.Count(), 0);
  EXPECT_EQ(r.FinalBalance, saldo);
  EXPECT_EQ(r.InitialBalance, saldo);
}

// Hand-written statements of two accounts of bank 341, in 1.x (SGML, leaves
// without end tags) and in 2.x (XML).
const char* const kDoisExtratosSgml =
    "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nENCODING:USASCII\nCHARSET:1252\n\n"
    "<OFX>\n<BANKMSGSRSV1>\n"
    "<STMTTRNRS><TRNUID>1<STMTRS><CURDEF>BRL\n"
    "<BANKACCTFROM><BANKID>0341<ACCTID>12345-6<ACCTTYPE>CHECKING</BANKACCTFROM>\n"
    "<BANKTRANLIST><STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20240105<TRNAMT>-50.00<FITID>A1<MEMO>TARIFA</STMTTRN>"
    "</BANKTRANLIST>\n"
    "<LEDGERBAL><BALAMT>100.00<DTASOF>20240131</LEDGERBAL></STMTRS></STMTTRNRS>\n"
    "<STMTTRNRS><TRNUID>2<STMTRS><CURDEF>BRL\n"
    "<BANKACCTFROM><BANKID>0341<ACCTID>99999-0<ACCTTYPE>SAVINGS</BANKACCTFROM>\n"
    "<BANKTRANLIST><STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20240107<TRNAMT>30.00<FITID>B1<MEMO>JUROS</STMTTRN>"
    "<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20240108<TRNAMT>5.00<FITID>B2<MEMO>JUROS</STMTTRN></BANKTRANLIST>\n"
    "<LEDGERBAL><BALAMT>535.00<DTASOF>20240131</LEDGERBAL></STMTRS></STMTTRNRS>\n"
    "</BANKMSGSRSV1>\n</OFX>\n";
const char* const kDoisExtratosXml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?OFX OFXHEADER=\"200\" VERSION=\"211\"?>\n"
    "<OFX><BANKMSGSRSV1>"
    "<STMTTRNRS><TRNUID>1</TRNUID><STMTRS><CURDEF>BRL</CURDEF>"
    "<BANKACCTFROM><BANKID>0341</BANKID><ACCTID>12345-6</ACCTID><ACCTTYPE>CHECKING</ACCTTYPE></BANKACCTFROM>"
    "<BANKTRANLIST><STMTTRN><TRNTYPE>DEBIT</TRNTYPE><DTPOSTED>20240105</DTPOSTED><TRNAMT>-50.00</TRNAMT>"
    "<FITID>A1</FITID><MEMO>TARIFA</MEMO></STMTTRN></BANKTRANLIST>"
    "<LEDGERBAL><BALAMT>100.00</BALAMT><DTASOF>20240131</DTASOF></LEDGERBAL></STMTRS></STMTTRNRS>"
    "<STMTTRNRS><TRNUID>2</TRNUID><STMTRS><CURDEF>BRL</CURDEF>"
    "<BANKACCTFROM><BANKID>0341</BANKID><ACCTID>99999-0</ACCTID><ACCTTYPE>SAVINGS</ACCTTYPE></BANKACCTFROM>"
    "<BANKTRANLIST><STMTTRN><TRNTYPE>CREDIT</TRNTYPE><DTPOSTED>20240107</DTPOSTED><TRNAMT>30.00</TRNAMT>"
    "<FITID>B1</FITID><MEMO>JUROS</MEMO></STMTTRN><STMTTRN><TRNTYPE>CREDIT</TRNTYPE><DTPOSTED>20240108</DTPOSTED>"
    "<TRNAMT>5.00</TRNAMT><FITID>B2</FITID><MEMO>JUROS</MEMO></STMTTRN></BANKTRANLIST>"
    "<LEDGERBAL><BALAMT>535.00</BALAMT><DTASOF>20240131</DTASOF></LEDGERBAL></STMTRS></STMTTRNRS>"
    "</BANKMSGSRSV1></OFX>";

// A start tag without a value whose next tag is not its own end is an empty
// leaf, not an aggregate: the rest of the transaction is read all the same.
TEST(LeitorOfx, FolhaVaziaNaoEngoleORestoDaTransacao) {
  const std::string sgml =
      "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\n\n<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS>\n"
      "<BANKACCTFROM><BANKID>0341<ACCTID>12345-6<ACCTTYPE>\n</BANKACCTFROM>\n<BANKTRANLIST>\n"
      "<STMTTRN>\n<TRNTYPE>DEBIT\n<DTPOSTED>20240105\n<TRNAMT>-50.00\n<FITID>F1\n<MEMO>\n<NAME>PADARIA\n</STMTTRN>\n"
      "<STMTTRN>\n<TRNTYPE>DEBIT\n<DTPOSTED>20240106\n<TRNAMT>-7.00\n<FITID>F2\n<CHECKNUM>\n<MEMO>TARIFA\n"
      "</STMTTRN>\n</BANKTRANLIST>\n<LEDGERBAL>\n<BALAMT>100.00\n<DTASOF>\n</LEDGERBAL>\n"
      "</STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n";
  const std::string xml =
      "<?xml version=\"1.0\"?><?OFX OFXHEADER=\"200\" VERSION=\"211\"?><OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS>"
      "<BANKACCTFROM><BANKID>0341</BANKID><ACCTID>12345-6</ACCTID><ACCTTYPE/></BANKACCTFROM><BANKTRANLIST>"
      "<STMTTRN><TRNTYPE>DEBIT</TRNTYPE><DTPOSTED>20240105</DTPOSTED><TRNAMT>-50.00</TRNAMT><FITID>F1</FITID>"
      "<MEMO/><NAME>PADARIA</NAME></STMTTRN>"
      "<STMTTRN><TRNTYPE>DEBIT</TRNTYPE><DTPOSTED>20240106</DTPOSTED><TRNAMT>-7.00</TRNAMT><FITID>F2</FITID>"
      "<CHECKNUM></CHECKNUM><MEMO>TARIFA</MEMO></STMTTRN></BANKTRANLIST>"
      "<LEDGERBAL><BALAMT>100.00</BALAMT><DTASOF/></LEDGERBAL></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>";
  for (const std::string& texto : {sgml, xml}) {
    SCOPED_TRACE(texto.substr(0, 20));
    TRkOFXReader r;
    ASSERT_TRUE(r.ProcessBytes(texto));
    EXPECT_EQ(r.AccountID, "12345-6");
    EXPECT_EQ(r.AccountType, "");
    EXPECT_EQ(r.FinalBalance, reaisOfx("100"));
    ASSERT_EQ(r.Count(), 2);
    EXPECT_EQ(r.Get(0).ID, "F1");
    EXPECT_EQ(r.Get(0).Desc, "");
    EXPECT_EQ(r.Get(0).name, "PADARIA");
    EXPECT_EQ(r.Get(1).Document, "");
    EXPECT_EQ(r.Get(1).Desc, "TARIFA");
    EXPECT_EQ(r.Get(1).Value, reaisOfx("-7"));
  }
  // A transaction without an amount is refused, never read as 0.00; the
  // refusal names the line where the transaction ends.
  for (const auto& [texto, linha] :
       {std::pair{std::string("<OFX><BANKTRANLIST><STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20240105<TRNAMT>\n<FITID>F9\n</STMTTRN>"
                              "</BANKTRANLIST></OFX>"),
                  3},
        std::pair{std::string("<?xml version=\"1.0\"?><OFX><BANKTRANLIST><STMTTRN><TRNTYPE>DEBIT</TRNTYPE>"
                              "<DTPOSTED>20240105</DTPOSTED><TRNAMT/><FITID>F9</FITID></STMTTRN></BANKTRANLIST></OFX>"),
                  1}}) {
    TRkOFXReader r;
    try {
      r.ProcessBytes(texto);
      ADD_FAILURE() << "accepted: " << texto;
    } catch (const core::ValidationError& e) {
      EXPECT_EQ(std::string(e.what()), "A transação F9 do arquivo OFX não tem valor (linha " + std::to_string(linha) + ").");
    }
  }
}

// Each statement of a file keeps its own account, balance and transactions.
TEST(LeitorOfx, VariosExtratosCadaUmComSuaConta) {
  for (const char* texto : {kDoisExtratosSgml, kDoisExtratosXml}) {
    SCOPED_TRACE(std::string(texto).substr(0, 20));
    TRkOFXReader r;
    ASSERT_TRUE(r.ProcessBytes(texto));
    ASSERT_EQ(r.Extratos().size(), 2u);
    EXPECT_EQ(r.Extratos()[0].AccountID, "12345-6");
    EXPECT_EQ(r.Extratos()[0].Itens.size(), 1u);
    EXPECT_EQ(r.Extratos()[1].BankID, 341);
    EXPECT_EQ(r.Extratos()[1].AccountID, "99999-0");
    EXPECT_EQ(r.Extratos()[1].AccountType, "SAVINGS");
    EXPECT_EQ(r.Extratos()[1].FinalBalance, reaisOfx("535"));
    EXPECT_EQ(r.Extratos()[1].InitialBalance, reaisOfx("500"));
    // Until one is chosen the reader shows the first.
    EXPECT_EQ(r.AccountID, "12345-6");
    EXPECT_EQ(r.Count(), 1);
    ASSERT_TRUE(r.SelecionarConta(341, "99999-0"));
    EXPECT_EQ(r.AccountID, "99999-0");
    EXPECT_EQ(r.FinalBalance, reaisOfx("535"));
    EXPECT_EQ(r.InitialBalance, reaisOfx("500"));
    ASSERT_EQ(r.Count(), 2);
    EXPECT_EQ(r.Get(1).ID, "B2");
    EXPECT_FALSE(r.SelecionarConta(1, "99999-0"));
    EXPECT_EQ(r.AccountID, "99999-0") << "a failed choice changes nothing";
  }
}

// The room taken for the transactions follows what the file holds: a file of
// many one-transaction statements does not give each of them room for the
// whole file's transactions (2,000 statements would hold some 4 million).
TEST(LeitorOfx, MuitosExtratosPequenosNaoReservamCadaUmOArquivoInteiro) {
  constexpr int kExtratos = 2000;
  std::string texto = "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\n\n<OFX>\n<BANKMSGSRSV1>\n";
  for (int i = 0; i < kExtratos; ++i)
    texto += "<STMTTRNRS><STMTRS><BANKACCTFROM><BANKID>341<ACCTID>" + std::to_string(i) +
             "</BANKACCTFROM><BANKTRANLIST><STMTTRN><DTPOSTED>20240105<TRNAMT>1.00<FITID>" + std::to_string(i) +
             "</STMTTRN></BANKTRANLIST></STMTRS></STMTTRNRS>\n";
  texto += "</BANKMSGSRSV1>\n</OFX>\n";
  TRkOFXReader r;
  ASSERT_TRUE(r.ProcessBytes(texto));
  ASSERT_EQ(r.Extratos().size(), static_cast<std::size_t>(kExtratos));
  std::size_t lugares = 0;
  for (const TOFXExtrato& e : r.Extratos()) {
    ASSERT_EQ(e.Itens.size(), 1u);
    lugares += e.Itens.capacity();
  }
  EXPECT_LE(lugares, static_cast<std::size_t>(3 * kExtratos));
  EXPECT_EQ(r.Extratos().back().AccountID, std::to_string(kExtratos - 1));
}

}  // namespace
}  // namespace orvane::finance::teste
