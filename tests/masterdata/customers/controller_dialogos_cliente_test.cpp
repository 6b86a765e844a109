// The small customer dialogs' rules: the financial statistics lines and their
// colour, the CT-e settings checks and the copy of a delivery address.
#include <gtest/gtest.h>

#include "core/errors.h"
#include "masterdata/customers/controller/dialogos_cliente.h"
#include "platform/db/query.h"
#include "tests/ui/fixture.h"

namespace {

namespace db = orvane::platform::db;
namespace core = orvane::core;
namespace md = orvane::masterdata;
using md::TControllerClienteDialogos;

// The customer has a credit limit of 0 and no sales, which the statistics test takes as its lowest
// case.
class DialogosCliente : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    exec("insert into cliente (cdempresa, cdcliente, nmcliente, vllimite, dsobsfinanc) values (1, 10, 'CLIENTE', 0, "
         "'PAGA EM DIA')");
  }
  // Gives the text of the refusal, or an empty string when the call was accepted; exceptions of
  // other kinds pass through.
  template <class F>
  static std::string recusa(F&& f) {
    try {
      f();
    } catch (const core::ValidationError& e) {
      return e.what();
    }
    return {};
  }
};

// The lines are read by position, the second and the last, so a line added or moved in Financeiro
// shows up here.
TEST_F(DialogosCliente, FinancialStatistics) {
  const auto e = TControllerClienteDialogos::Financeiro(10);
  ASSERT_EQ(e.linhas.size(), 18u);
  EXPECT_EQ(e.linhas[1].rotulo, "Maior Fatura -  - Nota ") << "a customer without sales has no date";
  EXPECT_EQ(e.linhas[1].valor, "0,00");
  EXPECT_EQ(e.linhas.back().rotulo, "Límite Crédito");
  // With no orders, no credit used and a limit of 0, the comparison is 0 against 0, and equality
  // must still count as within the limit.
  EXPECT_TRUE(e.emDia) << "orders plus credit used equal to the limit";
  EXPECT_EQ(e.observacao, "PAGA EM DIA");
}

// Three suppliers tell three outcomes apart: 5 is marked as an insurer, 6 exists without the mark,
// and 7 does not exist and gets another message.
TEST_F(DialogosCliente, CteSettingsChecks) {
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, cdstfornecedor, bocteseguradora) values "
       "(1, 5, 'SEGURADORA', 1, 'S')");
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, cdstfornecedor, bocteseguradora) values "
       "(1, 6, 'COMUM', 1, 'N')");
  EXPECT_EQ(TControllerClienteDialogos::Seguradora(5), "SEGURADORA");
  EXPECT_EQ(recusa([] { TControllerClienteDialogos::Seguradora(6); }),
            "Fornecedor não está identificado como seguradora.");
  EXPECT_EQ(recusa([] { TControllerClienteDialogos::Seguradora(7); }), "Registro inexistente no cadstro de Fornecedor.");
  db::Query q(conn);
  q.open("select * from clientecte where cdempresa=1 and cdcliente=10");
  q.insert();
  // The key columns are filled in before the check, so they must not count as a field the user
  // filled.
  q.field("cdempresa").setInt64(1);
  q.field("cdcliente").setInt64(10);
  EXPECT_EQ(recusa([&] { TControllerClienteDialogos::VerificarCTE(q); }),
            "Para salvar é necessário preencher algum campo.");
  q.field("nuapolice").setString("123");
  EXPECT_EQ(recusa([&] { TControllerClienteDialogos::VerificarCTE(q); }), "") << "the policy alone is enough";
}

TEST_F(DialogosCliente, ADeliveryAddressIsCopied) {
  exec("insert into clienteentrega (cdempresa, cdclienteentrega, cdcliente, dsendereco, dsnumero, nmbairro, nucep) "
       "values (1, 1, 10, 'RUA DA ENTREGA', '7', 'CENTRO', '01001-000')");
  db::Query doc(conn);
  // The condition matches no row. It yields an empty dataset with the right columns, whose
  // inserted row plays the document that receives the address.
  doc.open("select cdempresa, cdclienteentrega, cdcliente, dsendereco, dsnumero, nmbairro, nucep, cduf, cdmunicipio "
           "from clienteentrega where cdclienteentrega=-1");
  doc.insert();
  // The stored address has no state, so this value shows whether an empty column overwrites the
  // document.
  doc.field("cduf").setInteger(35);
  md::TModelClienteEntrega::AtribuirClienteEntrega(1, doc);
  EXPECT_EQ(doc.field("dsendereco").asString(), "RUA DA ENTREGA");
  EXPECT_EQ(doc.field("dsnumero").asString(), "7");
  EXPECT_EQ(doc.field("cduf").asInteger(), 35) << "an address without a state keeps the document's";
  // The copy from address 1 is still in the row, so any clearing by an unknown code would be seen.
  md::TModelClienteEntrega::AtribuirClienteEntrega(99, doc);
  EXPECT_EQ(doc.field("dsendereco").asString(), "RUA DA ENTREGA") << "no such address: nothing changes";
  db::Query lista(conn);
  lista.open(TControllerClienteDialogos::SqlEnderecosEntrega(10));
  EXPECT_EQ(lista.recordCount(), 1);
}

}  // namespace
