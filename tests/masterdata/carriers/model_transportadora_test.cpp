// The carrier maintenance routines and "Gerar Fornecedor" over a real database copy.
#include <QAction>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "session/view/formularios.h"
#include "masterdata/carriers/model/transportadora.h"
#include "masterdata/carriers/view/transportadora.h"
#include "masterdata/customers/view/cliente.h"
#include "tests/masterdata/view_fixture.h"

namespace {

using orvane::masterdata::TModelTransportadora;

class RotinasTransportadora : public FormulariosPessoa {
 protected:
  void transportadora(std::int64_t cd, const std::string& tp, const std::string& cnpj, const std::string& cpf,
                      std::int64_t empresa = 1, const std::string& nome = "") {
    exec("insert into transportadora (cdempresa, cdtransportadora, nmtransportadora, rzsocial, tppessoa, nucnpj, "
         "nucpf) values (:e, :c, :n, :n, :t, :j, :f)",
         {{"e", empresa}, {"c", cd}, {"n", nome.empty() ? "T" + std::to_string(cd) : nome}, {"t", tp},
          {"j", cnpj.empty() ? orvane::core::Value(orvane::core::Null{}) : orvane::core::Value(cnpj)},
          {"f", cpf.empty() ? orvane::core::Value(orvane::core::Null{}) : orvane::core::Value(cpf)}});
  }
  void referencias(std::int64_t cd, int contato) {
    exec("insert into itconttransportadora (cdempresa, cditconttransportadora, cdtransportadora, nmitconttransportadora) "
         "values (1, :i, :c, 'CONTATO')",
         {{"i", contato}, {"c", cd}});
    exec("insert into veiculo (cdempresa, cdveiculo, nuplaca, cdtransportadora) values (1, :i, :p, :c)",
         {{"i", contato}, {"p", "ABC" + std::to_string(1000 + contato)}, {"c", cd}});
  }
  // How many rows of every referring column still hold the code.
  std::int64_t restantes(std::int64_t cd) {
    std::int64_t n = 0;
    for (const auto& r : TModelTransportadora::ColunasReferencia())
      n += getInt("select count(*) from " + r.tabela + " where cdempresa=1 and " + r.coluna + "=" + std::to_string(cd));
    return n + getInt("select count(*) from transportadora where cdempresa=1 and cdtransportadora=" + std::to_string(cd));
  }
};

// Document codes: a CNPJ with leading zeros gives its digits without them;
// a carrier already coded by its document stays; every reference and detail
// row follows; nothing is left under the old code.
TEST_F(RotinasTransportadora, RenumberingToDocumentCodesMovesEveryReference) {
  transportadora(5, "J", "00.123.456/0001-91", "");
  transportadora(123456000192, "J", "00.123.456/0001-92", "");
  transportadora(6, "F", "", "111.444.777-35");
  transportadora(8, "J", "", "");
  referencias(5, 1);
  referencias(6, 2);
  TModelTransportadora::GerarCodigoCNPJCPF();
  EXPECT_EQ(ultima(), "Foram alterados 2 registro(s).");
  EXPECT_EQ(restantes(5), 0);
  EXPECT_EQ(restantes(6), 0);
  EXPECT_EQ(getInt("select count(*) from itconttransportadora where cdtransportadora=123456000191"), 1);
  EXPECT_EQ(getInt("select count(*) from veiculo where cdtransportadora=11144477735"), 1);
  EXPECT_EQ(getInt("select count(*) from transportadora where cdtransportadora in (123456000192, 8)"), 2);
}

// Reduced codes: seven digits or a document code are renumbered, a short
// code without a document match and code 0 stay; a failing statement leaves
// every carrier as it was.
TEST_F(RotinasTransportadora, RenumberingToReducedCodesIsOneTransaction) {
  transportadora(123456, "J", "", "");
  transportadora(1234567, "J", "", "");
  transportadora(11144477735, "F", "", "111.444.777-35");
  transportadora(0, "J", "", "");
  referencias(1234567, 1);
  referencias(11144477735, 2);
  // A referring row the database refuses to move.
  exec("CREATE EXCEPTION movimento_recusado 'movimento recusado'");
  exec("CREATE TRIGGER veiculo_recusa FOR veiculo BEFORE UPDATE AS BEGIN "
       "IF (NEW.cdtransportadora <> OLD.cdtransportadora) THEN EXCEPTION movimento_recusado; END");
  const std::int64_t antes = getInt("select count(*) from transportadora");
  try {
    TModelTransportadora::GerarCodigoReduzido();
  } catch (...) {
  }
  EXPECT_EQ(getInt("select count(*) from transportadora"), antes);
  EXPECT_EQ(getInt("select count(*) from transportadora where cdtransportadora in (1234567, 11144477735)"), 2);
  EXPECT_EQ(getInt("select count(*) from veiculo where cdtransportadora=1234567"), 1);

  exec("DROP TRIGGER veiculo_recusa");
  person.clear();
  TModelTransportadora::GerarCodigoReduzido();
  EXPECT_EQ(ultima(), "Foram alterados 2 registro(s).");
  EXPECT_EQ(restantes(1234567), 0);
  EXPECT_EQ(restantes(11144477735), 0);
  EXPECT_EQ(getInt("select count(*) from transportadora where cdtransportadora in (123456, 0)"), 2);
  EXPECT_EQ(getInt("select count(*) from itconttransportadora where cdtransportadora < 1000000"), 2);
}

// Negative codes merge only into the same person with the same document.
TEST_F(RotinasTransportadora, NegativeCodesMoveToTheirPositiveCarrier) {
  transportadora(-5, "J", "11.222.333/0001-81", "");
  transportadora(5, "J", "11.222.333/0001-81", "", 1, "CINCO");
  transportadora(-7, "J", "11.222.333/0001-81", "");
  transportadora(7, "J", "44.555.666/0001-00", "");
  transportadora(-9, "F", "", "111.444.777-35");
  referencias(-5, 1);
  referencias(-9, 2);
  TModelTransportadora::ImportarCodigoNegativo();
  EXPECT_EQ(restantes(-5), 0);
  EXPECT_EQ(getStr("select nmtransportadora from transportadora where cdempresa=1 and cdtransportadora=5"), "CINCO");
  EXPECT_EQ(getInt("select count(*) from veiculo where cdtransportadora=5"), 1);
  EXPECT_EQ(getInt("select count(*) from transportadora where cdtransportadora=-7"), 1) << "another document";
  EXPECT_EQ(restantes(-9), 0);
  EXPECT_EQ(getInt("select count(*) from itconttransportadora where cdtransportadora=9"), 1);
}

// Another company's carriers: once, vehicles by plate, an unknown plate
// leaves no vehicle.
TEST_F(RotinasTransportadora, CarriersOfAnotherCompanyAreCopiedOnce) {
  exec("insert into empresa (cdempresa, nmempresa) values (2, 'OUTRA')");
  exec("insert into veiculo (cdempresa, cdveiculo, nuplaca) values (2, 1, 'AAA1111')");
  exec("insert into veiculo (cdempresa, cdveiculo, nuplaca) values (2, 2, 'BBB2222')");
  exec("insert into veiculo (cdempresa, cdveiculo, nuplaca) values (1, 9, 'AAA1111')");
  transportadora(50, "J", "11.222.333/0001-81", "", 2);
  exec("update transportadora set cdveiculo=1, cdveiculocarreta=2 where cdempresa=2 and cdtransportadora=50");
  transportadora(51, "F", "", "111.444.777-35", 2);
  // The source's licence types come along once; the driver's points to the copy.
  exec("insert into tpcnh (cdempresa, cdtpcnh, nmtpcnh) values (2, 7, 'E')");
  exec("insert into tpcnh (cdempresa, cdtpcnh, nmtpcnh) values (2, 8, 'AB')");
  exec("insert into tpcnh (cdempresa, cdtpcnh, nmtpcnh) values (1, 3, 'AB')");
  exec("update transportadora set cdtpcnh=7 where cdempresa=2 and cdtransportadora=51");
  // The user may not work in the other company: nothing of it is read.
  try {
    TModelTransportadora::ImportarOutroCNPJ(2);
    ADD_FAILURE() << "copied from a company the user may not work in";
  } catch (const orvane::core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "O usuário não tem acesso à empresa 2.");
  }
  EXPECT_EQ(getInt("select count(*) from transportadora where cdempresa=1"), 0);
  EXPECT_EQ(getInt("select count(*) from tpcnh where cdempresa=1"), 1);
  exec("insert into usuarioempresa (cdusuario, cdempresa, dsskin) values (:u, 2, 'Standard')",
       {{"u", orvane::persistence::session().cdusuario()}});
  TModelTransportadora::ImportarOutroCNPJ(2);
  EXPECT_EQ(getInt("select count(*) from transportadora where cdempresa=1"), 2);
  EXPECT_EQ(getInt("select count(*) from tpcnh where cdempresa=1"), 2);
  const std::int64_t e = getInt("select cdtpcnh from tpcnh where cdempresa=1 and nmtpcnh='E'");
  EXPECT_NE(e, 7);
  EXPECT_EQ(getInt("select cdtpcnh from transportadora where cdempresa=1 and nucpf='111.444.777-35'"), e);
  EXPECT_EQ(getInt("select cdveiculo from transportadora where cdempresa=1 and nucnpj='11.222.333/0001-81'"), 9);
  EXPECT_EQ(getInt("select count(*) from transportadora where cdempresa=1 and nucnpj='11.222.333/0001-81' "
                   "and cdveiculocarreta is null"),
            1);
  TModelTransportadora::ImportarOutroCNPJ(2);
  EXPECT_EQ(getInt("select count(*) from transportadora where cdempresa=1"), 2);
  EXPECT_EQ(getInt("select count(*) from tpcnh where cdempresa=1"), 2);
}

// A document mailed to a carrier goes to its first further address, the
// others copied; its own address only when it has none; the PDF stays out as
// the carrier asks.
TEST_F(RotinasTransportadora, ADocumentIsMailedToTheFirstFurtherAddress) {
  transportadora(90, "J", "11.222.333/0001-81", "");
  transportadora(91, "J", "", "");
  transportadora(90, "J", "", "", 2);
  exec("update transportadora set email='PROPRIO@T.COM', bonenviarpdf='S' where cdempresa=1 and cdtransportadora=90");
  exec("update transportadora set email='SO@T.COM' where cdempresa=1 and cdtransportadora=91");
  // The order is that of the codes the addresses were given, not the order
  // the rows happen to be stored in.
  exec("insert into ittransportadoraemail (cdempresa, cdittransportadoraemail, cdtransportadora, email) "
       "values (1, 7, 90, 'SEGUNDO@T.COM')");
  exec("insert into ittransportadoraemail (cdempresa, cdittransportadoraemail, cdtransportadora, email) "
       "values (1, 3, 90, 'PRIMEIRO@T.COM')");
  exec("insert into ittransportadoraemail (cdempresa, cdittransportadoraemail, cdtransportadora, email) "
       "values (2, 1, 90, 'OUTRA@EMPRESA.COM')");
  struct Caso {
    std::int64_t cd;
    bool sempdf;
    std::string email;
    std::vector<std::string> lista;
  };
  for (const Caso& c : {Caso{90, true, "PRIMEIRO@T.COM", {"SEGUNDO@T.COM"}}, Caso{91, false, "SO@T.COM", {}}}) {
    bool sempdf = !c.sempdf;
    std::string email;
    std::vector<std::string> lista{"ANTES@T.COM"};
    TModelTransportadora::ObterEmail(c.cd, sempdf, email, lista);
    EXPECT_EQ(sempdf, c.sempdf) << c.cd;
    EXPECT_EQ(email, c.email) << c.cd;
    EXPECT_EQ(lista, c.lista) << c.cd;
  }
  bool sempdf = false;
  std::string email = "NADA";
  std::vector<std::string> lista;
  TModelTransportadora::ObterEmail(0, sempdf, email, lista);
  EXPECT_EQ(email, "NADA") << "no carrier, nothing told";
}

// "Gerar Fornecedor" on the carrier form: an existing supplier with the
// document is found; a new one takes the document code, or the generator's
// when that code is taken; without the document it is refused.
TEST_F(RotinasTransportadora, TheCarrierBecomesASupplier) {
  exec("update empresa set bofornecedorcdreduzido='N' where cdempresa=1");
  sessao->empresa.CarregarEmpresa(1);
  transportadora(70, "J", "11.222.333/0001-81", "");
  transportadora(71, "F", "", "111.444.777-35");
  transportadora(72, "J", "", "");
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, tppessoa, nucpf) "
       "values (1, 11144477735, 'OUTRO', 'J', '999')");
  EXPECT_EQ(TModelTransportadora::GerarFornecedor(999), -1);
  const std::int64_t f = TModelTransportadora::GerarFornecedor(70);
  EXPECT_EQ(f, 11222333000181);
  EXPECT_EQ(TModelTransportadora::GerarFornecedor(70), f) << "found again by its document";
  const std::int64_t g = TModelTransportadora::GerarFornecedor(71);
  EXPECT_NE(g, 11144477735) << "the taken code falls back to the generator";
  EXPECT_EQ(getStr("select nucpf from fornecedor where cdempresa=1 and cdfornecedor=" + std::to_string(g)),
            "111.444.777-35");
  EXPECT_THROW(TModelTransportadora::GerarFornecedor(72), orvane::core::ValidationError);
  transportadora(73, "J", "12.ABC.345/01DE-35", "");
  const std::int64_t h = TModelTransportadora::GerarFornecedor(73);
  EXPECT_GT(h, 0) << "a CNPJ with letters takes the generator's code";
  EXPECT_EQ(getStr("select nucnpj from fornecedor where cdempresa=1 and cdfornecedor=" + std::to_string(h)),
            "12.ABC.345/01DE-35");

  orvane::app::view::clearFormRegistrations();
  mv::registerForms();
  std::unique_ptr<mv::TfrmTransportadora> form(
      dynamic_cast<mv::TfrmTransportadora*>(orvane::app::view::moduleForm("actTransportadora")->criar(nullptr)));
  ASSERT_NE(form, nullptr);
  form->show();
  ASSERT_TRUE(form->Abrir(70));
  ASSERT_NE(form->acao("actgerarfornecedor"), nullptr);
  const std::int64_t antes = getInt("select count(*) from fornecedor");
  form->acao("actgerarfornecedor")->trigger();
  EXPECT_EQ(getInt("select count(*) from fornecedor"), antes) << ultima();
}

}  // namespace
