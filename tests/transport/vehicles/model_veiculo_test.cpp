// The vehicle operations of the transport screens: the plate stored without
// dashes, the RNTRC check, the seeding of the status and kind tables and the
// two copies from another company, each harmless the second time.
#include <gtest/gtest.h>

#include <string>

#include "core/errors.h"
#include "persistence/rotina/retornasql.h"
#include "platform/db/dataset.h"
#include "tests/support/testsession.h"
#include "transport/vehicles/model/veiculo.h"
#include "transport/vehicles/orm/stveiculo.h"

namespace orvane::transporttest {
namespace {

using persistence::TGetSQL;
using transport::TModelVeiculo;

// Rows go in by plain SQL under codes the test picks, the static methods of TModelVeiculo then
// work on them, and the tables are read back through TGetSQL. Company 1 is the one the session
// works in; company 2 plays the source of the copies and must be set up by outraEmpresa before a
// copy is called.
class VeiculoTest : public ::testing::Test {
 protected:
  void exec(const std::string& sql, const platform::db::Params& p = {}) { s.confire().execute(sql, p); }
  std::string texto(const std::string& sql, const platform::db::Params& p = {}) { return TGetSQL::getStr(sql, p); }
  std::int64_t num(const std::string& sql, const platform::db::Params& p = {}) { return TGetSQL::getInt(sql, p); }
  // Zero stands for "none": a zero modelo or dono is bound as a null value, so veiculo(2, 3,
  // "CCC3333") stores a vehicle without model and owner. The make is not a parameter, and a test
  // that needs one updates cdmarca afterwards.
  void veiculo(std::int64_t empresa, int cd, const char* placa, int modelo = 0, std::int64_t dono = 0) {
    exec("insert into veiculo (cdempresa, cdveiculo, nuplaca, cdmodelo, cdtransportadora) values (:e, :c, :p, :m, :d)",
         {{"e", empresa}, {"c", cd}, {"p", placa}, {"m", modelo == 0 ? core::Value() : core::Value(modelo)},
          {"d", dono == 0 ? core::Value() : core::Value(dono)}});
  }
  // The owners share the name DONO, so the CPF is what can tell two carriers apart or pair them
  // across companies.
  void transportadora(std::int64_t empresa, std::int64_t cd, const char* cpf) {
    exec("insert into transportadora (cdempresa, cdtransportadora, nmtransportadora, tppessoa, nucpf) values "
         "(:e, :c, 'DONO', 'F', :f)",
         {{"e", empresa}, {"c", cd}, {"f", cpf}});
  }
  // Company 2, which the session's user may work in only when `acesso`.
  void outraEmpresa(bool acesso) {
    // Matching on cdempresa makes this work whether or not company 2 is already there. The right
    // to work in it is a separate row in usuarioempresa, so a test can have the company without
    // the access.
    exec("update or insert into empresa (cdempresa, nmempresa) values (2, 'OUTRA') matching (cdempresa)");
    if (acesso)
      exec("insert into usuarioempresa (cdusuario, cdempresa, dsskin) values (:u, 2, 'Standard')",
           {{"u", s.cdusuario()}});
  }
  // GoogleTest builds a new fixture object for each test, so this session is opened and closed
  // with the test that uses it.
  testkit::TestSession s{"transport_veiculos"};
};

TEST_F(VeiculoTest, APlateIsStoredWithoutDashes) {
  // The insert does not pass through the model. Since the column itself reads ABC1234 below, the
  // dash is gone in storage and not merely hidden by BuscarPlaca.
  veiculo(1, 1, "ABC-1234");
  EXPECT_EQ(TModelVeiculo::BuscarPlaca(1), "ABC1234");
  EXPECT_EQ(texto("select nuplaca from veiculo where cdveiculo=1"), "ABC1234");
  // An unknown code gives an empty string, not an exception.
  EXPECT_EQ(TModelVeiculo::BuscarPlaca(99), "");
}

TEST_F(VeiculoTest, RntrcOfEightCharacters) {
  EXPECT_NO_THROW(TModelVeiculo::ConsistirNURNTRC("12345678", "ABC1234"));
  // Three blanks count as an empty RNTRC, so the length rule is not applied to them.
  EXPECT_NO_THROW(TModelVeiculo::ConsistirNURNTRC("   ", "ABC1234")) << "nothing typed";
  // Both stay empty if nothing is thrown, so the comparisons below also fail when the check lets a
  // wrong length through.
  std::string curto, longo;
  try {
    TModelVeiculo::ConsistirNURNTRC("1234567", "ABC1234");
  } catch (const core::ValidationError& e) {
    curto = e.what();
  }
  try {
    TModelVeiculo::ConsistirNURNTRC("123456789", "ABC1234");
  } catch (const core::ValidationError& e) {
    longo = e.what();
  }
  EXPECT_EQ(curto, "Veiculo ABC1234 está com o número RNTC (1234567 abaixo de 8 caracteres.");
  EXPECT_EQ(longo, "Veiculo ABC1234 está com o número RNTC (123456789 acima de 8 caracteres.");
}

TEST_F(VeiculoTest, AVehicleChosenByCodeOrPlate) {
  exec("insert into modelo (cdempresa, cdmodelo, nmmodelo) values (1, 5, 'FH 540')");
  // Vehicle 1 has an empty RNTRC and a model, which serves both the issuer type cases and the
  // filling of nmmodelo.
  exec("insert into veiculo (cdempresa, cdveiculo, nuplaca, nurntrc, cdmodelo, cdctetpveiculo, cdctetprodado) values "
       "(1, 1, 'ABC1234', '', 5, '0', '03')");
  // The RNTRC has its eight characters here, so the refusal expected for this vehicle cannot come
  // from the length rule.
  exec("insert into veiculo (cdempresa, cdveiculo, nuplaca, nurntrc, cdctetpveiculo, cdctetprodado) values "
       "(1, 2, 'TRC0000', '12345678', '0', '00')");
  platform::db::Dataset d;
  d.defineFields({platform::db::FieldDef::of("cdveiculo", platform::db::FieldType::Integer),
                  platform::db::FieldDef::text("nuplaca", 10), platform::db::FieldDef::text("nmmodelo", 100)});
  d.open();
  // The row is never posted. The checks read the plate or code from the current row and write what
  // they find into its other fields.
  d.append();
  // Without checking, an empty RNTRC passes; checking for issuer type 2 too.
  d.field("nuplaca").setString("ABC1234");
  TModelVeiculo::ConsistirVeiculoPlaca(d, "nuplaca", 1, false);
  EXPECT_EQ(d.field("cdveiculo").asInteger(), 1);
  EXPECT_EQ(d.field("nmmodelo").asString(), "FH 540");
  EXPECT_NO_THROW(TModelVeiculo::ConsistirVeiculoPlaca(d, "nuplaca", 2, true));
  // The plate and the flag are those of the accepted call above; the issuer type alone went from 2
  // to 1, so the refusal of the empty RNTRC hangs on it.
  EXPECT_THROW(TModelVeiculo::ConsistirVeiculoPlaca(d, "nuplaca", 1, true), core::ValidationError);
  // A tractor on wheel type 00 is refused by the pairing check.
  d.field("nuplaca").setString("TRC0000");
  EXPECT_THROW(TModelVeiculo::ConsistirVeiculoPlaca(d, "nuplaca", 1, true), core::ValidationError);
  d.field("nuplaca").setString("XXX9999");
  try {
    TModelVeiculo::ConsistirVeiculoPlaca(d, "nuplaca", 1, false);
    FAIL();
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Código XXX9999 inexistente na tabela Veículo");
    EXPECT_EQ(e.field(), "nuplaca") << "the plate field takes the focus";
  }
  d.field("nuplaca").setString("");
  // An empty plate is a valid entry: nothing is looked up as missing, and the vehicle code is
  // cleared with it.
  TModelVeiculo::ConsistirVeiculoPlaca(d, "nuplaca", 1, false);
  EXPECT_TRUE(d.field("cdveiculo").isNull());
  // By code: the plate follows.
  d.field("cdveiculo").setInteger(1);
  TModelVeiculo::ConsistirVeiculo(d, "cdveiculo", 2);
  EXPECT_EQ(d.field("nuplaca").asString(), "ABC1234");
  d.field("cdveiculo").setInteger(77);
  try {
    // The error carries the name of the column that was passed in, here the code and in the plate
    // check the plate.
    TModelVeiculo::ConsistirVeiculo(d, "cdveiculo", 2);
    FAIL();
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Código 77 inexistente na tabela Veículo");
    EXPECT_EQ(e.field(), "cdveiculo");
  }
}

TEST_F(VeiculoTest, SeedingOnlyACompanyWithoutRows) {
  // The return value is the number of rows written: two statuses and four kinds on the first run,
  // 0 once the company has rows.
  EXPECT_EQ(TModelVeiculo::InserirStVeiculo(1), 2);
  EXPECT_EQ(TModelVeiculo::InserirTpVeiculo(1), 4);
  EXPECT_EQ(TModelVeiculo::InserirStVeiculo(1), 0);
  EXPECT_EQ(TModelVeiculo::InserirTpVeiculo(1), 0);
  // Joining the columns checks three values in one query: DESATIVADO followed by N and N.
  EXPECT_EQ(texto("select nmstveiculo || bonovo || bogerarinfo from stveiculo where cdstveiculo=2"), "DESATIVADONN");
  EXPECT_EQ(texto("select nmtpveiculo from tpveiculo where cdtpveiculo=4"), "BI TRUCK");
  // There is no company filter, so rows written for another company would show up in this count
  // too.
  EXPECT_EQ(num("select count(*) from stveiculo"), 2);
  transport::TstveiculoList st;
  ASSERT_TRUE(st.LerOrdem("cdempresa=1", "cdstveiculo"));
  EXPECT_EQ(st[0].nmstveiculo, "ATIVADO");
  EXPECT_EQ(st[0].bonovo, "S");
  transport::TtpveiculoList tp;
  ASSERT_TRUE(tp.Ler(3, "cdtpveiculo"));
  EXPECT_EQ(tp[0].nmtpveiculo, "BI TREM");
}

TEST_F(VeiculoTest, VehiclesAndOwnersFromAnotherCompanyOnce) {
  exec("insert into modelo (cdempresa, cdmodelo, nmmodelo) values (2, 5, 'FH 540')");
  exec("insert into modelo (cdempresa, cdmodelo, nmmodelo) values (2, 6, 'SÓ LÁ')");
  // The same model name has code 5 in company 2 and 9 here, so a copy that carried the code over
  // instead of matching the name would be noticed.
  exec("insert into modelo (cdempresa, cdmodelo, nmmodelo) values (1, 9, 'FH 540')");
  exec("insert into marca (cdempresa, cdmarca, nmmarca) values (2, 3, 'VOLVO')");
  transportadora(2, 70, "11122233344");
  transportadora(2, 71, "99988877766");
  // Carrier 80 has the CPF of carrier 70 in company 2; the CPF of 71 has no carrier here.
  transportadora(1, 80, "11122233344");
  veiculo(2, 1, "AAA1111", 5, 70);
  exec("update veiculo set cdmarca=3 where cdempresa=2 and cdveiculo=1");
  veiculo(2, 2, "BBB2222", 6, 71);
  veiculo(2, 3, "CCC3333");
  veiculo(2, 4, "DDD4444");
  // This vehicle already has an owner while its source has none, which later shows that a missing
  // owner does not erase one.
  veiculo(1, 10, "CCC3333", 0, 80);
  // The same plate written with its dash is the same vehicle.
  veiculo(2, 5, "EEE-5555", 5, 70);
  veiculo(1, 11, "EEE5555");
  outraEmpresa(true);
  // Five vehicles wait in company 2, but CCC3333 and EEE5555 exist here already, so AAA1111,
  // BBB2222 and DDD4444 are copied. With the two present before, company 1 ends with five.
  EXPECT_EQ(TModelVeiculo::ImportarOutroCNPJ(2), 3);
  // The coalesce turns a null into 0. Owner 70 is not carried over by this copy; that is left to
  // ImportarOutroCNPJTransportadora.
  EXPECT_EQ(texto("select coalesce(cdmodelo, 0) || ' ' || coalesce(cdtransportadora, 0) from veiculo where "
                  "cdempresa=1 and nuplaca='AAA1111'"),
            "9 0")
      << "the model of the same name, no owner";
  // The models and makes the company lacked came along with the vehicles.
  EXPECT_EQ(texto("select m.nmmodelo from veiculo v join modelo m on m.cdempresa=v.cdempresa and m.cdmodelo=v.cdmodelo where v.cdempresa=1 and "
                  "v.nuplaca='BBB2222'"),
            "SÓ LÁ");
  EXPECT_EQ(num("select count(*) from modelo where cdempresa=1 and nmmodelo='SÓ LÁ'"), 1);
  EXPECT_EQ(texto("select k.nmmarca from veiculo v join marca k on k.cdempresa=v.cdempresa and k.cdmarca=v.cdmarca where v.cdempresa=1 and "
                  "v.nuplaca='AAA1111'"),
            "VOLVO");
  EXPECT_EQ(texto("select coalesce(cdmodelo, 0) || ' ' || coalesce(cdmarca, 0) from veiculo where cdempresa=1 and "
                  "nuplaca='DDD4444'"),
            "0 0")
      << "a source vehicle without model and make is copied without";
  EXPECT_EQ(TModelVeiculo::ImportarOutroCNPJ(2), 0) << "importing twice copies nothing";
  EXPECT_EQ(num("select count(*) from veiculo where cdempresa=1"), 5);
  // The two are FH 540, which was here under code 9, and the one created by the first copy.
  EXPECT_EQ(num("select count(*) from modelo where cdempresa=1"), 2) << "nor copies a model twice";

  // The owners: the same person's carrier here, none when there is none, and
  // a source vehicle without owner leaves the owner as it was.
  EXPECT_EQ(TModelVeiculo::ImportarOutroCNPJTransportadora(2), 3);
  // Three source vehicles have an owner, which agrees with the 3 returned. AAA1111 and EEE5555 go
  // from 70 to 80 by the shared CPF, and the dash in the source plate does not prevent the match.
  // BBB2222 belongs to 71 and stays without an owner.
  EXPECT_EQ(texto("select coalesce(cdtransportadora, 0) from veiculo where cdempresa=1 and nuplaca='EEE5555'"), "80");
  EXPECT_EQ(texto("select coalesce(cdtransportadora, 0) from veiculo where cdempresa=1 and nuplaca='AAA1111'"), "80");
  EXPECT_EQ(texto("select coalesce(cdtransportadora, 0) from veiculo where cdempresa=1 and nuplaca='BBB2222'"), "0");
  EXPECT_EQ(texto("select coalesce(cdtransportadora, 0) from veiculo where cdempresa=1 and nuplaca='CCC3333'"), "80");
}

// Both copies are services of their own: whoever calls them, a company the
// user may not work in is refused before anything of it is read or changed.
TEST_F(VeiculoTest, NoCopyFromACompanyTheUserMayNotWorkIn) {
  exec("insert into modelo (cdempresa, cdmodelo, nmmodelo) values (2, 5, 'FH 540')");
  transportadora(2, 70, "11122233344");
  transportadora(1, 80, "11122233344");
  veiculo(2, 1, "AAA1111", 5, 70);
  veiculo(2, 2, "BBB2222");
  // AAA1111 is here without an owner and BBB2222 is absent, so either copy would leave a visible
  // change if it ran.
  veiculo(1, 10, "AAA1111");
  // The company exists and just the access row is missing, so the refusal is about the right and
  // not about an unknown company.
  outraEmpresa(false);
  // The two methods have the same signature, so one loop can call them through a pointer.
  for (auto copia : {&TModelVeiculo::ImportarOutroCNPJ, &TModelVeiculo::ImportarOutroCNPJTransportadora}) {
    try {
      copia(2);
      // ADD_FAILURE does not leave the test, so the second method is still tried when the first
      // fails.
      ADD_FAILURE() << "copied from a company the user may not work in";
    } catch (const core::ValidationError& e) {
      EXPECT_STREQ(e.what(), "O usuário não tem acesso à empresa 2.");
    }
  }
  EXPECT_EQ(num("select count(*) from veiculo where cdempresa=1"), 1);
  EXPECT_EQ(num("select count(*) from modelo where cdempresa=1"), 0);
  EXPECT_EQ(texto("select coalesce(cdtransportadora, 0) from veiculo where cdempresa=1"), "0");
}

}  // namespace
}  // namespace orvane::transporttest
