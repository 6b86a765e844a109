// The equipment rules: the balance restored from the rental items, units added
// with their note, the equipment a typed text names, the patrimony rule, the
// quantity rule, the type counters and the laid-out description.
#include "services/equipment/model/equipamento.h"

#include <gtest/gtest.h>

#include "core/errors.h"
#include "masterdata/equipment/orm/equipamento.h"
#include "messaging/email/classe/rtf.h"
#include "services/equipment/controller/equipamento.h"
#include "tests/services/rental/fixture.h"

namespace {

using namespace orvane::services;
using namespace orvane::testkit::locacao;
namespace core = orvane::core;
namespace msg = orvane::messaging;

class Equipamento : public Base {
 protected:
  static void SetUpTestSuite() { abrir("Equipamento"); }
};

TEST_F(Equipamento, TheBalanceIsRestoredFromTheItemsAndGrowsWithItsNote) {
  equipamento(5001, 5, 0);
  contrato(5001);
  item(5001, 5001, 5001, 4, 2, 2);
  item(5002, 5001, 5001, 6, 3, 1);
  ASSERT_TRUE(TModelEquipamento::AtualizarSaldo(5001));
  EXPECT_EQ(saldoEquipamento(5001), 2);
  EXPECT_FALSE(TModelEquipamento::AtualizarSaldo(999999));
  // An equipment rental items name stays; one no item names goes.
  try {
    exec("delete from equipamento where cdempresa = 1 and cdequipamento = 5001");
    ADD_FAILURE() << "an equipment in rental items was deleted";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("está em itens de locação: não pode ser excluído nem mudar de código."), std::string::npos)
        << e.what();
  }
  EXPECT_EQ(saldoEquipamento(5001), 2);
  equipamento(5009, 1, 1);
  exec("delete from equipamento where cdempresa = 1 and cdequipamento = 5009");

  equipamento(5003, 9, 4);
  EXPECT_EQ(orvane::masterdata::TEquipamento::AcrescentarSaldo(5003, 3), "ok");
  EXPECT_EQ(saldoEquipamento(5003), 7);
  const std::string nota =
      TGetSQL::getStr("select dsobservacao from equipamento where cdempresa = 1 and cdequipamento = 5003");
  EXPECT_EQ(nota, "\r\nAcrescentar Saldo qtsaldo := 4 + 3");
  EXPECT_TRUE(TModelEquipamento::ExisteSaldoLocacaoEquipamento(5003, 7));
  EXPECT_FALSE(TModelEquipamento::ExisteSaldoLocacaoEquipamento(5003, 8));

  // Notes kept as rich text take the line as their last paragraph and stay rich text.
  TModelEquipamento::InstalarNotaRica();
  exec("update equipamento set dsobservacao = :n where cdempresa = 1 and cdequipamento = 5003",
       {{"n", std::string("{\\rtf1\\ansi {\\b REVISADO}\\par}")}});
  EXPECT_EQ(orvane::masterdata::TEquipamento::AcrescentarSaldo(5003, 2), "ok");
  const std::string rica =
      TGetSQL::getStr("select dsobservacao from equipamento where cdempresa = 1 and cdequipamento = 5003");
  EXPECT_EQ(orvane::messaging::lerRtf(rica).linhas(),
            (std::vector<std::string>{"REVISADO", "Acrescentar Saldo qtsaldo := 7 + 2"}))
      << rica;
  EXPECT_EQ(saldoEquipamento(5003), 9);
  orvane::masterdata::TEquipamento::juntarNota() = [](const std::string& n, const std::string& l) {
    return n + "\r\n" + l;
  };
}

TEST_F(Equipamento, ATypedTextIsAPatrimonyNumberThenASerialNumberThenACode) {
  // 5102 is the patrimony number of 5101 and the code of 5102; "S-1" the serial of 5103.
  equipamento(5101, 1, 1);
  equipamento(5102, 1, 1);
  equipamento(5103, 1, 1);
  exec("update equipamento set nupatrimonio = '5102' where cdempresa = 1 and cdequipamento = 5101");
  exec("update equipamento set nuserie = 'S-1' where cdempresa = 1 and cdequipamento = 5103");
  const std::pair<const char*, std::int32_t> casos[] = {{"5102", 5101}, {"S-1", 5103}, {"5103", 5103}, {"", 0},
                                                        {"P5102", 5102}};
  for (auto [texto, codigo] : casos) EXPECT_EQ(TControllerEquipamento::CodigoEquipamentoDigitado(texto), codigo) << texto;
  try {
    TControllerEquipamento::CodigoEquipamentoDigitado("X' OR 1=1 --");
    ADD_FAILURE();
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Código X' OR 1=1 -- inexistente na tabela Equipamento");
  }
}

TEST_F(Equipamento, ACompanyOwnedEquipmentNeedsItsOwnPatrimonyAndKeepsItsUnitsOut) {
  equipamento(5201, 1, 1);  // patrimony "P5201", company-owned
  orvane::masterdata::TEquipamento e;
  e.cdequipamento = 5202;
  e.bopertenceempresa = "S";
  e.nupatrimonio = "P5201";
  try {
    TControllerEquipamento::ValidarPatrimonio(e);
    ADD_FAILURE();
  } catch (const core::ValidationError& x) {
    EXPECT_STREQ(x.what(), "Número do Patrimônio é repetido em outro equipamento que pertence a empresa.");
  }
  e.nupatrimonio.clear();
  try {
    TControllerEquipamento::ValidarPatrimonio(e);
    ADD_FAILURE();
  } catch (const core::ValidationError& x) {
    EXPECT_STREQ(x.what(), "Número do Patrimônio é obrigatório quando equipamento pertence a empresa.");
  }
  e.bopertenceempresa = "N";
  TControllerEquipamento::ValidarPatrimonio(e);
  e.bopertenceempresa = "S";
  e.cdequipamento = 5201;
  e.nupatrimonio = "P5201";
  TControllerEquipamento::ValidarPatrimonio(e);

  // Quantity 5 with two units out.
  EXPECT_EQ(TControllerEquipamento::SaldoParaQuantidade(5, 3, 7), 5);
  EXPECT_EQ(TControllerEquipamento::SaldoParaQuantidade(5, 3, 4), 2);
  EXPECT_EQ(TControllerEquipamento::SaldoParaQuantidade(5, 3, 2), 0);
  EXPECT_THROW(TControllerEquipamento::SaldoParaQuantidade(5, 3, 1), core::ValidationError);
}

// A quantity written by any road moves the balance from the balance as it
// stands: the form's figure, worked out before a rental took units, is not kept.
TEST_F(Equipamento, AQuantityChangeMovesTheBalanceAsItStands) {
  struct Caso {
    const char* nome;
    std::int32_t qtitem, qtsaldoEscrito;  // as a form that read 5 and 5 writes them
    std::int64_t saldo;                   // -1: refused
  };
  const Caso casos[] = {
      {"one unit more", 6, 6, 4},
      {"two units fewer", 3, 3, 1},
      {"down to the units out", 2, 2, 0},
      {"below the units out", 1, 1, -1},
      {"emptied for a status that takes it out of use", 0, 0, -1},
  };
  std::int32_t e = 5300;
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    equipamento(++e, 5, 5);
    {
      // A rental takes two units after the form read the row.
      orvane::platform::db::Transaction tr(s->confire());
      ASSERT_TRUE(TModelEquipamento::MoverSaldo(tr, e, -2, "sem saldo"));
      tr.commit();
    }
    const orvane::platform::db::Params p{{"q", k.qtitem}, {"s", k.qtsaldoEscrito}, {"e", e}};
    if (k.saldo < 0) {
      try {
        exec("update equipamento set qtitem = :q, qtsaldo = :s where cdempresa = 1 and cdequipamento = :e", p);
        ADD_FAILURE() << "taken";
      } catch (const std::exception& x) {
        EXPECT_NE(std::string(x.what()).find("Quantidade não pode ser menor do que as unidades locadas (2)."),
                  std::string::npos)
            << x.what();
      }
      EXPECT_EQ(saldoEquipamento(e), 3);
    } else {
      exec("update equipamento set qtitem = :q, qtsaldo = :s where cdempresa = 1 and cdequipamento = :e", p);
      EXPECT_EQ(saldoEquipamento(e), k.saldo);
    }
  }
  // A balance written alone (restored from the items) is taken as written.
  exec("update equipamento set qtsaldo = 5 where cdempresa = 1 and cdequipamento = :e", {{"e", e}});
  EXPECT_EQ(saldoEquipamento(e), 5);
}

TEST_F(Equipamento, ATypeChangeMovesOneUnitBetweenTheCountingTypes) {
  exec("insert into tpequipamento (cdempresa, cdtpequipamento, boqtitemautomatico, qtitem) values (1, 5301, 'S', 3)");
  exec("insert into tpequipamento (cdempresa, cdtpequipamento, boqtitemautomatico, qtitem) values (1, 5302, 'S', 4)");
  exec("insert into tpequipamento (cdempresa, cdtpequipamento, boqtitemautomatico, qtitem) values (1, 5303, 'N', 1)");
  const auto qt = [&](int t) {
    return TGetSQL::getDouble("select qtitem from tpequipamento where cdempresa = 1 and cdtpequipamento = :t",
                              {{"t", t}});
  };
  TControllerEquipamento c;
  c.dado().cdtpequipamento = 5301;
  c.tela().cdtpequipamento = 5302;
  c.AtualizarQtitemEquipamento();
  EXPECT_EQ(qt(5301), 2);
  EXPECT_EQ(qt(5302), 5);
  c.dado().cdtpequipamento = 5303;
  c.tela().cdtpequipamento = 5301;
  c.AtualizarQtitemEquipamento();
  EXPECT_EQ(qt(5303), 1);
  EXPECT_EQ(qt(5301), 3);
  // A new equipment counts in its type without taking a unit from the one shown before.
  c.NovoRegistro();
  c.tela().cdtpequipamento = 5302;
  c.AtualizarQtitemEquipamento();
  EXPECT_EQ(qt(5302), 6);
  EXPECT_EQ(qt(5301), 3);
}

TEST_F(Equipamento, TheDescriptionWritesBlackTextAndBlueValuesLineByLine) {
  equipamento(5401, 1, 1);
  exec("update equipamento set nuserie = 'SN123', nuplaca = null, nmequipamento = 'BETONEIRA 400L' where cdempresa = 1 "
       "and cdequipamento = 5401");
  exec("insert into tpordserv (cdempresa, cdtpordserv, dslayoutequipamento) values (1, 5401, :l)",
       {{"l", std::string("Série: <equipamento.numero_serie(E,10)> Placa: <equipamento.nuplaca(E,08)>\r\n\r\n"
                          "<equipamento.nmequipamento(C,09)>|<equipamento.nmequipamento(X,09)>\r\n"
                          "<equipamento.nmequipamento(D,99999999999)>")}});
  exec("insert into tpordserv (cdempresa, cdtpordserv) values (1, 5402)");
  msg::DocumentoRtf doc;
  ASSERT_TRUE(TModelEquipamento::setrce(5401, "ordserv", doc, 5401));
  ASSERT_EQ(doc.paragrafos.size(), 4u);
  const auto& p = doc.paragrafos[0].trechos;
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].texto, "Série: ");
  EXPECT_EQ(p[0].formato.cor, 0x000000u);
  EXPECT_EQ(p[1].texto, "SN123");
  EXPECT_EQ(p[1].formato.cor, 0x0000FFu);
  EXPECT_TRUE(doc.paragrafos[1].trechos.empty());
  // Cut to 9 and centred, then trimmed; an unknown alignment gives nothing, so "|" waits.
  ASSERT_EQ(doc.paragrafos[2].trechos.size(), 1u);
  EXPECT_EQ(doc.paragrafos[2].trechos[0].texto, "BETONEIRA");
  // A width far beyond the value (and beyond any integer) takes the whole value.
  ASSERT_EQ(doc.paragrafos[3].trechos.size(), 1u);
  EXPECT_EQ(doc.paragrafos[3].trechos[0].texto, "BETONEIRA 400L");
  EXPECT_NE(msg::escreverRtf(doc).find("SN123"), std::string::npos);

  EXPECT_TRUE(TModelEquipamento::setrce(5401, "ordserv", doc, 5402));
  EXPECT_TRUE(doc.paragrafos.empty());
  EXPECT_FALSE(TModelEquipamento::setrce(999999, "ordserv", doc, 5401));
  EXPECT_FALSE(TModelEquipamento::setrce(0, "ordserv", doc, 5401));
}

}  // namespace
