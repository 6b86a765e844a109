// The OFX statement reader: the same statement in the layouts banks publish
// (1.x one element per line or several, 2.x on one line or in Windows-1252)
// reads alike; amounts without locale, dates with zones, the ledger balance;
// files cut short or malformed are refused with a reason.
#include "finance/bank/statements/financeiro/rk_ofx_reader.h"

#include <gtest/gtest.h>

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

TEST(LeitorOfx, OMesmoExtratoEmCadaLayoutDosBancos) {
  const ExtratoOfxFicticio e = extratoDosTestes();
  for (LayoutOfx layout :
       {LayoutOfx::SgmlUmPorLinha, LayoutOfx::SgmlVariosPorLinha, LayoutOfx::Xml2UmaLinha, LayoutOfx::Xml2Cp1252}) {
    SCOPED_TRACE(static_cast<int>(layout));
    TRkOFXReader r;
    ASSERT_TRUE(r.ProcessBytes(ofx(e, layout)));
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
}

TEST(LeitorOfx, SemCorpoOfxNadaEhLido) {
  TRkOFXReader r;
  EXPECT_FALSE(r.ProcessBytes("OFXHEADER:100\n<STMTTRN><TRNTYPE>DEBIT<TRNAMT>-1</STMTTRN>"));
  EXPECT_EQ(r.Count(), 0);
  EXPECT_FALSE(r.ProcessBytes(""));
  r.OFXFile = "/nonexistent/extrato.ofx";
  EXPECT_FALSE(r.Process());

  // From a file, twice: the second read starts from an empty list.
  const std::string caminho = ::testing::TempDir() + "extrato-" + std::to_string(::getpid()) + ".ofx";
  std::ofstream(caminho, std::ios::binary) << ofx(extratoDosTestes(), LayoutOfx::SgmlUmPorLinha);
  r.OFXFile = caminho;
  ASSERT_TRUE(r.Process());
  ASSERT_TRUE(r.Process());
  EXPECT_EQ(r.Count(), 2);
  std::remove(caminho.c_str());
}

}  // namespace
}  // namespace orvane::finance::teste
