// The Kestrum import: master tables merged by code (services and equipment
// shifted), then the receipts and invoices of the period, replacing only what
// an earlier Kestrum import brought in; the whole run in one transaction.
#include <gtest/gtest.h>

#include <algorithm>

#include "import/legacy/kestrum/importacao/kestrum.h"
#include "persistence/classe/gerar.h"
#include "tests/import/legacy/fixture.h"

namespace orvane::importtest {
namespace {

using import::TImportacaoKestrum;

// Columns as "NAME:TYPE": i integer, d date, t time, n numeric(15,4), s varchar(120).
std::string tabela(const std::string& nome, const std::string& colunas) {
  // The type letters become Firebird column types: tabela("CADUNIDADE", "id:i CODIGO:s") gives
  // "create table CADUNIDADE (id integer, CODIGO varchar(120));".
  std::string sql = "create table " + nome + " (";
  bool primeira = true;
  for (const std::string& c : core::split(colunas, ' ')) {
    // Two blanks in a row, or one at the end of the list, give an empty piece, which would
    // otherwise become a column without a name.
    if (c.empty()) continue;
    // Every column needs its colon: without one, npos + 1 wraps to 0 and the type is read from the
    // first letter of the name.
    const auto p = c.find(':');
    const char t = c[p + 1];
    // Any letter other than i, d, t and n falls through to varchar(120), so a mistyped letter
    // makes a text column and raises no error here.
    sql += (primeira ? "" : ", ") + c.substr(0, p) + " " +
           (t == 'i' ? "integer" : t == 'd' ? "date" : t == 't' ? "time" : t == 'n' ? "numeric(15,4)" : "varchar(120)");
    primeira = false;
  }
  // The closing ';' lets the texts of several calls be joined into one, which FonteLegada::sql
  // splits again into statements.
  return sql + ");";
}

// Gives each test the legacy tables, still without rows, and the answers the import asks for. A
// test adds its rows through fonte, calls responder() and then runs Executar().
class Kestrum : public LegadoFixture {
 protected:
  void SetUp() override {
    LegadoFixture::SetUp();
    // All tables go in one call without parameters, so this text is the key under which the built
    // database is kept and later tests start from a copy. Rows belong in later calls: put here,
    // they would become part of the copied database. The column order matters too, since
    // CADUNIDADE is filled without naming its columns.
    fonte.sql(
        tabela("cadcliente",
               "id:i RAZAOSOCIAL:s NOMEFANTASIA:s LOGRADOURO:s COMPLEMENTO:s BAIRRO:s NRLOGRADOURO:s CEP:s "
               "TELEFONE:s FAX:s EMAIL:s HOMEPAGE:s DATACADASTRO:d LIMITECREDITO:n CONTACONTABILCLI:s "
               "INSCESTADUAL:s INSCMUNICIPAL:s COD_IBGE:s RG:s OBSERVACAO:s COD_PAIS:i TIPOCODIGO:s CODIGO:s") +
        tabela("CADFORNECEDOR",
               "id:i NOMEFANTASIA:s RAZAOSOCIAL:s LOGRADOURO:s NRLOGRADOURO:s BAIRRO:s COMPLEMENTO:s EMAIL:s "
               "homepage:s OBSERVACAO:s TELEFONE:s FAX:s INSCESTADUAL:s CEP:s COD_IBGE:s RG:s COD_PAIS:i "
               "DATACADASTRO:d TIPOCODIGO:s CODIGO:s") +
        tabela("CADUNIDADE", "id:i CODIGO:s") +
        tabela("CADPRODUTO",
               "id:i codigo:s descricao:s CLASSFISCAL:s COD_UNIDADE:s pesobruto:n PESOLIQUIDO:n ALIQ_ICMS:n "
               "ALIQ_IPI:n ESTOQUEMINIMO:n") +
        tabela("CADSERVICO", "id:i codigo:s descricao:s COD_UNIDADE:s") +
        tabela("CADEQUIPAMENTOS", "id:i CODIGO:s descricao:s CLASSFISCAL:s UNIDADE:s ALIQICMS:n ALIQIPI:n") +
        tabela("ESTOQUEENTRADACONSUMO",
               "ID_ENTRADA:i modelo:s DT_ENTRADA:d DT_EMISSAO:d COD_CFOP:s NUM_NF:s BASE_ICMS:n VL_ICMS:n "
               "BASE_ICMSSUBST:n VL_ICMSSUBST:n BASE_PIS:n VL_PIS:n BASE_COFINS:n VL_COFINS:n VL_IPI:n VL_FRETE:n "
               "VL_SEGURO:n VL_OUTROS:n VL_DESCONTO:n VL_ISS:n VL_IRF:n VL_INSS:n CHAVEACESSONFE:s cod_serie:s "
               "vl_nota:n COD_FORNECEDOR:s") +
        tabela("ESTOQUEENTRADACONSUMOITENS",
               "id_entrada:i cod_item:s COD_CFOP:s QTDE:n VL_UNITARIO:n VL_TOTAL:n VL_DESCONTO:n ALIQ_DESCONTO:n "
               "BASE_IPI:n VL_IPI:n ALIQ_IPI:n BASE_PIS:n VL_PIS:n BASE_COFINS:n VL_COFINS:n BASE_ICMS:n VL_ICMS:n "
               "ALIQ_ICMS:n BASE_ICMSSUBST:n ALIQ_ICMSSUBST:n ALIQ_IVA:n VL_FRETE:n VL_OUTRAS:n VL_SEGURO:n "
               "COD_SITTRIBUTARIAICMS:s") +
        tabela("NOTACABECALHO",
               "ID_NF:i COD_SERIE:s DT_EMISSAO:d NUM_NF:s COD_CFOP:s HR_ENTSAI:t COD_CLIENTE:s COD_FORNECEDOR:s "
               "TIPO:s BASE_ICMS:n VL_ICMS:n BASE_SUBST:n VL_SUBST:n BASE_IPI:n VL_IPI:n BASE_PIS:n VL_PIS:n "
               "BASE_COFINS:n VL_COFINS:n BASE_ISS:n VL_ISS:n BASE_INSS:n VL_INSS:n BASE_IRF:n VL_IRF:n "
               "VL_PRODUTOS:n VL_SERVICOS:n VL_FRETE:n VL_SEGURO:n VL_OUTRAS:n VL_DESCONTO:n PESO_BRUTO:n "
               "PESO_LIQUIDO:n MOTIVO_CANCELAMENTO:s CHAVEACESSO_NFE:s NUM_LOTE:i PROTOCOLO_NFE:s "
               "PROTOCOLO_CANCELAMENTO:s STATUS_NFE:s VL_NF:n") +
        tabela("NOTAPRODUTOS",
               "id_nf:i COD_PRODUTO:s NOM_PRODUTO:s COD_CFOP:s COD_SITTRIBUTARIAIPI:s COD_SITTRIBUTARIAPIS:s "
               "COD_SITTRIBUTARIACOFINS:s COD_SITTRIBUTARIAICMS:s QTDE:n VL_UNITARIO:n VL_TOTAL:n BASE_ICMS:n "
               "ALIQ_ICMS:n VL_ICMS:n BASE_IPI:n ALIQ_IPI:n VL_IPI:n ALIQ_PIS:n VL_PIS:n ALIQ_COFINS:n "
               "BASE_COFINS:n VL_COFINS:n ALIQ_IVA:n BASE_ICMSSUBST:n ALIQ_ICMSSUBST:n VL_ICMSSUBST:n "
               "ALIQ_DESCONTO:n VL_DESCONTO:n PESO_BRUTO:n PESO_LIQUIDO:n VL_FRETE:n VL_OUTRAS:n VL_SEGURO:n "
               "CLASS_FISCAL:s COD_UNIDADE:s"));
  }
  // Server, database and account, the period 01/03/2024 to 31/03/2024, and yes to the replacement.
  void responder() {
    // The answers are given in the order of the questions. This call also closes the test's own
    // connection to the legacy database, so any fonte.sql must come before responder(), and each
    // run needs a new call.
    responderServidor(fonte);
    person.answerText("01/03/2024");
    person.answerText("31/03/2024");
    person.answer(core::ButtonYes);
  }
  void mestres() {
    // Product, service and equipment share id 5 on purpose, so they would collide in produto if
    // their codes were not shifted. The unit 'PCT' exists with id 3, while the equipment's 'XX'
    // matches no unit; the gross weight of 0 and the supplier's country 55 are there to be
    // replaced by the import.
    fonte.sql(
        "insert into cadcliente (id, NOMEFANTASIA, RAZAOSOCIAL, COD_IBGE, TIPOCODIGO, CODIGO, COD_PAIS) values "
        "(1, 'CLIENTE UM', 'CLIENTE UM LTDA', '3550308', 'CNPJ', '11222333000181', 1058);"
        "insert into CADFORNECEDOR (id, NOMEFANTASIA, RAZAOSOCIAL, COD_IBGE, TIPOCODIGO, CODIGO, COD_PAIS) values "
        "(2, 'FORNECEDOR', 'FORNECEDOR SA', '3550308', 'CNPJ', '44555666000199', 55);"
        "insert into CADUNIDADE values (3, 'PCT');"
        "insert into CADPRODUTO (id, codigo, descricao, COD_UNIDADE, pesobruto, PESOLIQUIDO) values "
        "(5, 'P5', 'PRODUTO CINCO', 'PCT', 0, 2);"
        "insert into CADSERVICO (id, codigo, descricao, COD_UNIDADE) values (5, 'S5', 'SERVICO CINCO', 'PCT');"
        "insert into CADEQUIPAMENTOS (id, CODIGO, descricao, UNIDADE) values (5, 'E5', 'EQUIPAMENTO CINCO', 'XX')");
  }
  // googletest builds a new fixture object for each test, so each one has its own legacy file,
  // which the destructor closes and removes.
  FonteLegada fonte{"kestrum"};
};

// The refusal must leave nothing behind, not even the valid customer that comes before the bad
// one.
TEST_F(Kestrum, UmClienteSemMunicipioParaAntesDeQualquerCliente) {
  // Customer 1 is complete and customer 2 has a single blank as its municipality, so the case also
  // shows that a blank counts as not filled in.
  fonte.sql("insert into cadcliente (id, NOMEFANTASIA, COD_IBGE, TIPOCODIGO) values (1, 'TEM', '3550308', 'CPF');"
            "insert into cadcliente (id, NOMEFANTASIA, COD_IBGE, TIPOCODIGO) values (2, 'SEM MUNICIPIO', ' ', 'CPF')");
  responder();
  try {
    TImportacaoKestrum::Executar();
    // ADD_FAILURE records the failure without throwing, so the catch below does not swallow it and
    // the count at the end is still checked.
    ADD_FAILURE() << "imported a customer without municipality";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()), "O cliente 2 - SEM MUNICIPIO\rnão está preenchido o município.");
  }
  // Both codes are counted: a 1 here would mean that customer 1 was written before customer 2 was
  // refused.
  EXPECT_EQ(num("select count(*) from cliente where cdempresa=1 and cdcliente in (1, 2)"), 0);
}

// Runs the import twice on the same file: the first run checks codes and defaults, the second that
// existing rows are updated instead of added again.
TEST_F(Kestrum, ServicosEEquipamentosDeslocadosEAtualizadosNaSegundaExecucao) {
  mestres();
  responder();
  TImportacaoKestrum::Executar();
  EXPECT_EQ(mensagens().back(), "Importação concluída!");
  const std::string produtos = "select cdproduto, cdalternativo, nmproduto, cdtpproduto, cdtpitem, cdgrupo, psbruto, "
                               "psliquido, cdunidade, boativar from produto where cdempresa=1 order by cdproduto";
  // Equipment 5 becomes 200000 + 5 = 200005 and service 5 becomes 300000 + 5 = 300005, while the
  // product keeps 5. The product's gross weight of 0 is stored as 1 and its net weight stays 2;
  // the rows without weights get 1 for both. 'PCT' is resolved to unit 3, and the unknown 'XX'
  // ends as unit 1.
  EXPECT_EQ(linhas(produtos),
            "5:P5:PRODUTO CINCO:1:07:8:1:2:3:S 200005:E5:EQUIPAMENTO CINCO:1:08:9:1:1:1:S "
            "300005:S5:SERVICO CINCO:2:09:10:1:1:3:S");
  // The CNPJ document type makes the customer a legal person (J), and the state 35 agrees with the
  // first two digits of the municipality 3550308.
  EXPECT_EQ(linhas("select cdcliente, tppessoa, nucnpj, cdmunicipio, cduf from cliente where cdempresa=1 and "
                   "cdcliente=1"),
            "1:J:11222333000181:3550308:35");
  // The supplier came with country 55 and is stored with 1058, the code the customer's row already
  // carried.
  EXPECT_EQ(linhas("select cdfornecedor, cdpais from fornecedor where cdempresa=1 and cdfornecedor=2"), "2:1058");
  // The strip shows the padded item texts of its second bar in a fixed-pitch font.
  const auto faixas = person.progresses();
  EXPECT_TRUE(std::any_of(faixas.begin(), faixas.end(), [](const auto& f) {
    return f.title == "Importação Kestrum" &&
           f.fixedPitch == std::vector<std::pair<int, std::string>>{{1, "Lucida Console"}};
  }));
  // responder() had closed the legacy connection, so this call opens it again on the same file;
  // the responder() below closes it once more before the second run.
  fonte.sql("update CADSERVICO set descricao='SERVICO NOVO'; update CADEQUIPAMENTOS set descricao='EQUIP NOVO'");
  exec("update produto set dsobservacao='MEU' where cdempresa=1 and cdproduto=300005");
  person.clear();
  responder();
  TImportacaoKestrum::Executar();
  // The equipment has no note, so its last column is empty and the blank after the colon is the
  // separator between rows.
  EXPECT_EQ(linhas("select cdproduto, nmproduto, dsobservacao from produto where cdempresa=1 and cdproduto>200000 "
                   "order by 1"),
            "200005:EQUIP NOVO: 300005:SERVICO NOVO:MEU")
      << "updated in place, what the import does not bring stays";
}

// Covers which receipts and invoices are taken, how their codes are translated, and that a second
// run over the same period gives the same rows instead of doubling them.
TEST_F(Kestrum, ComprasENotasDoPeriodoComSeusCodigosEOQueFoiEmitidoAquiFica) {
  mestres();
  fonte.sql(
      // A receipt of model 98 with an item of simple-national 102 and one of 500; one without CFOP or items.
      "insert into ESTOQUEENTRADACONSUMO (ID_ENTRADA, modelo, DT_ENTRADA, DT_EMISSAO, COD_CFOP, NUM_NF, vl_nota, "
      "VL_DESCONTO, COD_FORNECEDOR, cod_serie) values (10, '98', '2024-03-05', '2024-03-04', '', '700', 100, 5, "
      "'44555666000199', '1');"
      "insert into ESTOQUEENTRADACONSUMOITENS (id_entrada, cod_item, COD_CFOP, QTDE, VL_UNITARIO, VL_TOTAL, "
      "COD_SITTRIBUTARIAICMS) values (10, 'P5', '1.102', 2, 25, 50, '0102');"
      "insert into ESTOQUEENTRADACONSUMOITENS (id_entrada, cod_item, COD_CFOP, QTDE, VL_UNITARIO, VL_TOTAL, "
      "COD_SITTRIBUTARIAICMS) values (10, 'P5', '1.403', 2, 25, 50, '0500');"
      "insert into ESTOQUEENTRADACONSUMO (ID_ENTRADA, modelo, DT_ENTRADA, DT_EMISSAO, COD_CFOP, NUM_NF, vl_nota) "
      "values (11, '55', '2024-03-06', '2024-03-06', null, '701', 0);"
      "insert into ESTOQUEENTRADACONSUMO (ID_ENTRADA, modelo, DT_ENTRADA, NUM_NF) values (12, '99', '2024-03-06', '9');"
      // Invoices: one sold to a customer, one of CFOP 8.101, one cancelled, one without customer.
      "insert into NOTACABECALHO (ID_NF, COD_SERIE, DT_EMISSAO, NUM_NF, COD_CFOP, COD_CLIENTE, STATUS_NFE, VL_NF, "
      "VL_PRODUTOS, TIPO) values (20, '1', '2024-03-10', '900', '5.102', '11222333000181', 'Autorizada', 60, 60, 'Saida');"
      "insert into NOTAPRODUTOS (id_nf, COD_PRODUTO, NOM_PRODUTO, COD_CFOP, QTDE, VL_UNITARIO, VL_TOTAL, "
      "COD_SITTRIBUTARIAICMS) values (20, 'P5', 'PRODUTO CINCO', '5.102', 3, 20, 60, '000');"
      "insert into NOTAPRODUTOS (id_nf, COD_PRODUTO, NOM_PRODUTO, COD_CFOP, QTDE, VL_UNITARIO, VL_TOTAL, "
      "COD_SITTRIBUTARIAICMS) values (20, 'P5', 'PRODUTO CINCO', '8.101.1', 1, 1, 1, '000');"
      "insert into NOTAPRODUTOS (id_nf, COD_PRODUTO, NOM_PRODUTO, COD_CFOP, QTDE, VL_UNITARIO, VL_TOTAL, "
      "COD_SITTRIBUTARIAICMS, COD_UNIDADE) values (20, 'NOVO', 'PRODUTO NOVO', '5.102', 1, 4, 4, '040', 'PCT');"
      "insert into NOTACABECALHO (ID_NF, COD_SERIE, DT_EMISSAO, NUM_NF, COD_CFOP, VL_NF) values "
      "(21, '001', '2024-03-11', '901', '8.101', 10);"
      "insert into NOTACABECALHO (ID_NF, COD_SERIE, DT_EMISSAO, NUM_NF, COD_CFOP, COD_CLIENTE, STATUS_NFE, VL_NF, "
      "VL_PRODUTOS) values (22, '1', '2024-03-12', '902', '5.102', '11222333000181', 'Cancelada', 70, 70);"
      "insert into NOTAPRODUTOS (id_nf, COD_PRODUTO, COD_CFOP, QTDE, VL_TOTAL, COD_SITTRIBUTARIAICMS) values "
      "(22, 'P5', '5.102', 1, 70, '000');"
      "insert into NOTACABECALHO (ID_NF, COD_SERIE, DT_EMISSAO, NUM_NF, COD_CFOP, COD_CLIENTE, COD_FORNECEDOR, "
      "VL_NF) values (23, '1', '2024-03-13', '903', '5.949', '', '44555666000199', 5)");
  // A customer without CNPJ or CPF must not be taken for an empty COD_CLIENTE.
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, nucnpj, nucpf) values (1, 77, 'SEM DOCUMENTO', '', '')");
  // An authorised NF-e issued here in the period, with its item.
  exec("insert into saida (cdempresa, cdsaida, nusaida, dtemissao, nustdocumento, cdcliente, tpforncliente) "
       "values (1, 5000, 1, '2024-03-15', '00', 77, 'C')");
  // Sale 5000 lies inside the imported period, but its insert names no nmsistemaorigem, the column
  // that carries 'KESTRUM' on imported sales. It must therefore survive both replacements together
  // with its item.
  exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, qtitem) values (1, 5000, 5000, 5, 1)");
  // Every expectation is the same in both passes: the first starts without imported invoices, the
  // second has to replace those of the first.
  for (int vez = 0; vez < 2; ++vez) {
    person.clear();
    responder();
    TImportacaoKestrum::Executar();
    SCOPED_TRACE(vez);
    // Only receipt 701 is reported. The one with model 99 has no CFOP either, yet it is neither
    // named here nor found among the rows below.
    EXPECT_EQ(mensagens().back(), "Importação concluída!\rCompras sem CFOP: 701.");
    // Model 98 is stored as 01. Receipt 700 has an empty CFOP of its own and ends with 1403, the
    // CFOP of one of its items; its product value is 100 + 5 of discount = 105. Receipt 701 is
    // kept with CFOP and supplier empty.
    EXPECT_EQ(linhas("select nuentrada, nudocfiscalicms, cdcfop, vlproduto, vltotal, cdfornecedor from entrada "
                     "where cdempresa=1 order by nuentrada"),
              "700:01:1403:105:100:2 701:55::0:0:");
    // The legacy code 0102 becomes origin 0 with situation 90, and 0500 becomes origin 0 with 60;
    // the dots of the CFOPs are dropped.
    EXPECT_EQ(linhas("select i.cdcfop, i.nusticms, i.cdorigem from itentrada i join entrada e on e.cdempresa=i.cdempresa "
                     "and e.cdentrada=i.cdentrada where e.nuentrada=700 order by i.cdcfop"),
              "1102:90:0 1403:60:0");
    // The product itself takes a situation from the receipts: 60, that of the item with CFOP
    // 1.403.
    EXPECT_EQ(txt("select nusticms from produto where cdempresa=1 and cdproduto=5"), "60");
    // Invoice 900 keeps two of its three items, the one with CFOP 8.101.1 being left out, and 901
    // is absent for its CFOP 8.101. The cancelled 902 stays as a number only: situation 02, no
    // customer, zero values, no items. In 903 the empty COD_CLIENTE leads to supplier 2 and type
    // F, not to customer 77, whose documents are empty as well.
    EXPECT_EQ(linhas("select nusaida, nustdocumento, coalesce(cdcliente, 0), coalesce(cdfornecedor, 0), vltotal, "
                     "vlproduto, tpforncliente, cdtpsaida, (select count(*) from itsaida i where i.cdempresa=s.cdempresa "
                     "and i.cdsaida=s.cdsaida) from saida s where cdempresa=1 order by nusaida"),
              "1:00:77:0:::C::1 900:00:1:0:60:60:C:1:2 902:02:0:0:0:0:C:1:0 903:00:0:2:5:0:F:8:0");
    // 'NOVO' is in no master table, so the import creates the product from the invoice item, with
    // a code above 300000 and the unit 3 found for 'PCT'. The join shows that the item points to
    // the new product; the comparison comes back as the text S.
    EXPECT_EQ(linhas("select p.cdproduto - 300000 > 0, p.nmproduto, p.cdunidade from produto p join itsaida i on "
                     "i.cdempresa=p.cdempresa and i.cdproduto=p.cdproduto where p.cdalternativo='NOVO'"),
              "S:PRODUTO NOVO:3");
    EXPECT_EQ(num("select count(*) from produto where cdempresa=1 and cdalternativo='NOVO'"), 1)
        << "the product the first run made is found by its code the second time";
    // The generator stands at the last invoice imported.
    const std::int64_t ultima = num("select max(cdsaida) from saida where cdempresa=1 and nmsistemaorigem='KESTRUM'");
    // ultima is read after each run and only among imported sales, so sale 5000 cannot distort it
    // and the check does not depend on which codes the run handed out.
    EXPECT_EQ(persistence::TGerar::GerarCodigo("saida"), ultima + 1);
  }
}

// An invoice item whose CFOP is no number refuses the whole run, naming the
// invoice and the item: none of the customers, products or receipts read
// before it is written.
TEST_F(Kestrum, UmCfopQueNaoEhNumeroRecusaTudoNomeandoANotaEOItem) {
  mestres();
  // The receipt is valid and the item's CFOP has the letter O where a zero belongs, so the run
  // fails only at the invoices, after the master rows and the receipt have been read.
  fonte.sql(
      "insert into ESTOQUEENTRADACONSUMO (ID_ENTRADA, modelo, DT_ENTRADA, DT_EMISSAO, COD_CFOP, NUM_NF, vl_nota) "
      "values (10, '55', '2024-03-05', '2024-03-04', '1.102', '700', 0);"
      "insert into NOTACABECALHO (ID_NF, COD_SERIE, DT_EMISSAO, NUM_NF, COD_CFOP, COD_CLIENTE, STATUS_NFE, VL_NF) "
      "values (20, '1', '2024-03-10', '900', '5.102', '11222333000181', 'Autorizada', 60);"
      "insert into NOTAPRODUTOS (id_nf, COD_PRODUTO, NOM_PRODUTO, COD_CFOP, QTDE, VL_TOTAL, COD_SITTRIBUTARIAICMS) "
      "values (20, 'P5', 'PRODUTO CINCO', '5.1O2', 3, 60, '000')");
  responder();
  try {
    TImportacaoKestrum::Executar();
    ADD_FAILURE() << "imported an item with CFOP 5.1O2";
  } catch (const std::exception& e) {
    // The dot is removed before the conversion, which is why the message quotes '51O2' and not
    // '5.1O2'. The position goes from the outer record to the inner one: the invoice first, then
    // its item.
    EXPECT_EQ(std::string(e.what()),
              "'51O2' não é um número inteiro válido.\rImportação interrompida em Registro 1 de 1 - Nota Fiscal - "
              "900 / Registro 1 de 1 - Produto P5 - PRODUTO CINCO; nada foi gravado.");
  }
  // rdb$database is Firebird's one-row table, used here to add three counts in one query. Counts
  // are never negative, so a sum of 0 proves that each of them is 0.
  EXPECT_EQ(num("select (select count(*) from cliente where cdempresa=1 and cdcliente=1) + (select count(*) from "
                "produto where cdempresa=1) + (select count(*) from entrada where cdempresa=1) from rdb$database"),
            0);
}

// A service whose code, shifted into the services' range, passes the largest
// product code refuses the run naming its row, instead of landing on another code.
TEST_F(Kestrum, UmServicoCujoCodigoDeslocadoNaoCabeRecusaTudo) {
  mestres();
  // The id still fits the legacy integer column, but 2147483000 + 300000 = 2147783000 passes
  // 2147483647, the largest 32-bit integer.
  fonte.sql("insert into CADSERVICO (id, codigo, descricao, COD_UNIDADE) values (2147483000, 'S9', 'GRANDE', 'PCT')");
  responder();
  try {
    TImportacaoKestrum::Executar();
    ADD_FAILURE() << "imported a service past the product codes";
  } catch (const std::exception& e) {
    const std::string erro = e.what();
    // rfind with position 0 can match only at the start, so this is a test of the prefix. The
    // record position that follows is left open, and the next check looks for the ending that
    // names the service.
    EXPECT_EQ(erro.rfind("O valor 2147783000 de id não cabe na coluna de destino.\rImportação interrompida em ", 0), 0u)
        << erro;
    EXPECT_NE(erro.find(" - Serviço; nada foi gravado."), std::string::npos) << erro;
  }
  // The valid product and service from mestres() must be missing too, not just the row that was
  // refused.
  EXPECT_EQ(num("select count(*) from produto where cdempresa=1"), 0);
}

}  // namespace
}  // namespace orvane::importtest
