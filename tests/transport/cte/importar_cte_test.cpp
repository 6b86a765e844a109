// CT-e issued elsewhere brought in from a folder of XML files: the company's
// authorised documents of the type's series become CT-e records with their
// details; a rerun writes nothing; other series and files without protocol are
// listed, other issuers are not.
#include <fstream>

#include "dfe/cte/component.h"
#include "dfe/cte/webservices/webservices.h"
#include "einvoice/settings/zazi/dfe.h"
#include "persistence/rotina/retornasql.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/transport/cte/emissao_fixture.h"
#include "transport/cte/controller/cte_gerar.h"
#include "transport/cte/controller/cte_importar.h"
#include "transport/cte/controller/faturamento_cte.h"

namespace orvane::transporttest {
namespace {

using transport::TControllerFaturamentoCTe;
using transport::TCteImportar;

using ImportarCte = EmissaoCteFixture;

TEST_F(ImportarCte, TheCompanysAuthorisedCteOfTheSeriesBecomeRecordsOnce) {
  // Type 9 points to series record 57, whose number the documents must match. The statement also
  // copes with a type 9 that already exists.
  exec("update or insert into tpcte (cdempresa, cdtpcte, nmtpcte, cdserie) values (1, 9, 'IMPORTADO', 57) matching "
       "(cdempresa, cdtpcte)");
  const std::filesystem::path pasta = testdfe::scratchFolder("cte-importar");
  auto gravar = [&](const std::string& nome, const std::string& texto) {
    // Binary mode keeps the bytes of the XML as they are, with no conversion of line ends.
    std::ofstream(pasta / nome, std::ios::binary) << texto;
  };
  std::vector<std::string> chaves, nfes;
  for (int cd : {180, 181}) {
    cte(cd);
    ASSERT_TRUE(TControllerFaturamentoCTe::Enviar(cd));
    // The access keys are noted before the records are deleted, because they are how the imported
    // records are found again.
    chaves.push_back(coluna(cd, "nuchavenfe"));
    nfes.push_back(persistence::TGetSQL::getStr("select nuchavenfe from cteinfdocnfe where cdempresa = 1 and cdcte = :c",
                                                {{"c", cd}}));
    gravar("cte" + std::to_string(cd) + ".xml", coluna(cd, "dsxml"));
  }
  const std::string proc = coluna(180, "dsxml");
  std::string outraSerie = proc;
  // 16 is the length of the text being replaced, so only the series changes. The copy keeps number
  // 180, and its error below therefore speaks of CTE 180.
  outraSerie.replace(outraSerie.find("<serie>1</serie>"), 16, "<serie>7</serie>");
  gravar("outra-serie.xml", outraSerie);
  std::string outroEmitente = proc;
  outroEmitente.replace(outroEmitente.find("<emit><CNPJ>12345678000195"), 26, "<emit><CNPJ>11222333000181");
  gravar("outro-emitente.xml", outroEmitente);
  // The authority's answer is made empty for the next sending, so CT-e 182 has its XML stored but
  // no protocol in it.
  authority->fault("CTe", testkit::Fault::Empty);
  cte(182);
  EXPECT_FALSE(TControllerFaturamentoCTe::Enviar(182));
  gravar("sem-protocolo.xml", coluna(182, "dsxml"));
  // An authorised document under a .txt name: it must add neither a record nor an error.
  gravar("leiame.txt", proc);
  // The CT-e of the company recorded elsewhere: not in this database yet.
  exec("update cte set nustdocumento = '98' where cdempresa = 1 and cdcte in (180, 181, 182)");
  exec("delete from cte where cdempresa = 1 and cdcte in (180, 181, 182)");

  std::vector<std::string> erros;
  EXPECT_EQ(TCteImportar::Importar(pasta, 9, erros), 2);
  // The errors come in the order of the file names: the other series, then the file without
  // protocol. The document of another issuer is passed over in silence.
  EXPECT_EQ(erros.size(), 2u);
  EXPECT_EQ(erros.at(0).rfind("CTE 180 nao foi importado. Número de série (7) diferente da série (1) do tipo de cte.", 0),
            0u)
      << erros.at(0);
  EXPECT_NE(erros.at(1).find("sem-protocolo.xml"), std::string::npos) << erros.at(1);
  for (std::size_t k = 0; k < 2; ++k) {
    SCOPED_TRACE(chaves[k]);
    // The lookup goes by access key because the record's code need not be the 180 or 181 it had
    // before.
    const std::int64_t cd = numero("select cdcte from cte where cdempresa = 1 and nuchavenfe = :k", {{"k", chaves[k]}});
    ASSERT_NE(cd, 0);
    EXPECT_EQ(coluna(static_cast<std::int32_t>(cd), "nustdocumento"), "00");
    EXPECT_EQ(coluna(static_cast<std::int32_t>(cd), "cdctefinalidadeemissao"), "0");
    EXPECT_EQ(coluna(static_cast<std::int32_t>(cd), "cdctetpservico"), "1");
    EXPECT_EQ(coluna(static_cast<std::int32_t>(cd), "cdtpcte"), "9");
    EXPECT_EQ(coluna(static_cast<std::int32_t>(cd), "cdremetente"), "1");
    EXPECT_EQ(coluna(static_cast<std::int32_t>(cd), "nusticms"), "00");
    EXPECT_EQ(numero("select count(*) from ctevlprestacao v join ctetpvlprestacao t on t.cdempresa = v.cdempresa and "
                     "t.cdctetpvlprestacao = v.cdctetpvlprestacao where v.cdcte = :c and t.nmctetpvlprestacao = 'FRETE'",
                     {{"c", cd}}),
              1);
    EXPECT_EQ(numero("select count(*) from cteqtdcarga where cdempresa = 1 and cdcte = :c and cdunidade = 2",
                     {{"c", cd}}),
              1);
    EXPECT_EQ(persistence::TGetSQL::getStr("select nuserie || '/' || nunota from cteinfdocnfe where cdempresa = 1 and "
                                           "cdcte = :c",
                                           {{"c", cd}}),
              nfes[k].substr(22, 3) + "/" + nfes[k].substr(25, 9));
  }
  // One kind row for the component name, whatever the number of documents;
  // a kind added by name is taxed.
  EXPECT_EQ(numero("select count(*) from ctetpvlprestacao where cdempresa = 1 and nmctetpvlprestacao = 'FRETE' and "
                   "botributa = 'S'"),
            1);

  // A rerun writes nothing.
  const std::int64_t antes = numero("select count(*) from cte where cdempresa = 1");
  erros.clear();
  EXPECT_EQ(TCteImportar::Importar(pasta, 9, erros), 0);
  EXPECT_EQ(numero("select count(*) from cte where cdempresa = 1"), antes);
  EXPECT_THROW(TCteImportar::Importar(pasta, 999, erros), std::exception);
  // A type typed with letters names no type (the entry of the menu's import).
  for (const char* tipo : {"9A", "99999999999"}) {
    // The folder and the type are answered again on each pass, because each call of the menu's
    // entry asks for them.
    s->person.answerPath(pasta);
    s->person.answerText(tipo);
    try {
      TCteImportar::importar();
      ADD_FAILURE() << tipo;
    } catch (const core::ValidationError& e) {
      EXPECT_STREQ(e.what(), "Código do tipo de CTE informado inexistente.") << tipo;
    }
  }
  EXPECT_EQ(numero("select count(*) from cte where cdempresa = 1"), antes);

  // Damaged files are each named with what is wrong, in the folder's order, and write
  // nothing.
  const std::filesystem::path danificados = testdfe::scratchFolder("cte-danificados");
  // The copies are made from the authorised document, so each file has just the one defect its
  // name tells.
  std::string letra = proc;
  const std::size_t v = letra.find("<vTPrest>");
  ASSERT_NE(v, std::string::npos);
  // 9 is the length of the tag, so the letter becomes the first character of the amount, which is
  // then no number.
  letra.insert(v + 9, "x");
  std::string utf16 = "\xFF\xFE";
  // Each byte is followed by a zero, after the mark FF FE, which is the shape of little-endian
  // UTF-16.
  for (char c : proc) utf16 += {c, '\0'};
  // An XML declaration may stand only at the start of a document. It is removed so that the two
  // CT-es inside one element form well-formed XML and the only complaint left is their number.
  auto semDeclaracao = [](std::string t) {
    if (t.rfind("<?xml", 0) == 0) t.erase(0, t.find("?>") + 2);
    return t;
  };
  // The letter that starts each name fixes the order of reading, so error k belongs to case k.
  struct Caso {
    const char* nome;
    std::string texto;
    const char* motivo;
  };
  const Caso casos[] = {
      {"a-cortado.xml", proc.substr(0, proc.size() - 20), "XML mal formado: linha "},
      {"b-letra.xml", letra, "vTPrest"},
      {"c-vazio.xml", "", "está vazio."},
      {"d-brancos.xml", "\r\n  \r\n", "está vazio."},
      {"e-utf16.xml", utf16, ""},
      {"f-grande.xml", "", "tem 1073741824 bytes, mais do que um CT-e."},
      {"g-dois.xml", "<lote>" + semDeclaracao(proc) + semDeclaracao(outraSerie) + "</lote>", "contém mais de um CT-e."},
  };
  for (const Caso& c : casos) std::ofstream(danificados / c.nome, std::ios::binary) << c.texto;
  // The file is extended to 2^30 = 1073741824 bytes without a gigabyte being built in memory. The
  // refusal names that size.
  std::filesystem::resize_file(danificados / "f-grande.xml", 1ull << 30);
  const std::int64_t semEles = numero("select count(*) from cte where cdempresa = 1");
  erros.clear();
  EXPECT_EQ(TCteImportar::Importar(danificados, 9, erros), 0);
  // This check stops the test, because the loop below uses the position of each error to index the
  // cases.
  ASSERT_EQ(erros.size(), std::size(casos));
  for (std::size_t k = 0; k < erros.size(); ++k) {
    SCOPED_TRACE(casos[k].nome);
    EXPECT_EQ(erros[k].rfind(std::string("O arquivo ") + casos[k].nome + " não foi importado: ", 0), 0u) << erros[k];
    EXPECT_NE(erros[k].find(casos[k].motivo), std::string::npos) << erros[k];
  }
  EXPECT_EQ(numero("select count(*) from cte where cdempresa = 1"), semEles);
  std::filesystem::remove_all(danificados);

  // A type whose series number is not a number stops the run before any file is read.
  const std::string nuserie = persistence::TGetSQL::getStr("select nuserie from serie where cdempresa = 1 and cdserie = 57");
  // 1A is not a number; 1234 is one, but a CT-e's series has three digits at most. The same
  // message covers both.
  for (const char* damaged : {"1A", "1234"}) {
    exec("update serie set nuserie = :n where cdempresa = 1 and cdserie = 57", {{"n", std::string(damaged)}});
    try {
      TCteImportar::Importar(pasta, 9, erros);
      ADD_FAILURE() << damaged;
    } catch (const core::ValidationError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Série do tipo de CTE: '") + damaged + "' não é um número inteiro válido.");
    }
  }
  exec("update serie set nuserie = :n where cdempresa = 1 and cdserie = 57", {{"n", nuserie}});
  EXPECT_EQ(numero("select count(*) from cte where cdempresa = 1"), semEles);
}

// A party the import would make a customer of, with data longer than the customer
// record keeps (the layout allows them): that CT-e is listed naming the field and
// nothing of it stays, not even its other new customers; the next file is imported.
TEST_F(ImportarCte, APartyThatDoesNotFitTheCustomerRecordLeavesOnlyItsCteOut) {
  exec("update or insert into tpcte (cdempresa, cdtpcte, nmtpcte, cdserie) values (1, 9, 'IMPORTADO', 57) matching "
       "(cdempresa, cdtpcte)");
  const std::filesystem::path pasta = testdfe::scratchFolder("cte-importar-parte");
  // Issued elsewhere: a sender's address number of another system's length.
  cte(283);
  dfe::cte::TZAZiCTe comp;
  einvoice::TDfeZazi& dfe = einvoice::TDfeZazi::sessao();
  dfe.LerConfiguracao();
  dfe.AplicarConfiguracao(comp);
  ASSERT_TRUE(transport::TCTEGerar::Gerar(comp, 283));
  // The number is changed after the document is built and before it is signed, because the
  // signature covers the content. Its 21 characters exceed the 10 the customer record keeps.
  comp.Conhecimentos.Items(0).CTe().rem.enderReme.nro = "KM 12 SENTIDO CAPITAL";
  comp.Conhecimentos.Assinar();
  ASSERT_TRUE(comp.WebServices().Envia(std::int64_t{77}));
  ASSERT_TRUE(comp.Conhecimentos.Items(0).Confirmado());
  // The XML is taken only once the document is confirmed, since a file without protocol would be
  // refused for that reason instead.
  std::ofstream(pasta / "a-longo.xml", std::ios::binary) << comp.Conhecimentos.Items(0).XMLOriginal();
  cte(284);
  ASSERT_TRUE(TControllerFaturamentoCTe::Enviar(284));
  // This file comes second by name, so it also shows that the failure of the first does not stop
  // the run.
  std::ofstream(pasta / "b-curto.xml", std::ios::binary) << coluna(284, "dsxml");
  exec("update cte set nustdocumento = '98' where cdempresa = 1 and cdcte in (283, 284)");
  exec("delete from cte where cdempresa = 1 and cdcte in (283, 284)");
  // Neither sender is among the customers; the recipient is.
  exec("update cliente set nucnpj = '11.222.333/0009-99' where cdempresa = 1 and cdcliente = 1");

  std::vector<std::string> erros;
  EXPECT_EQ(TCteImportar::Importar(pasta, 9, erros), 1);
  ASSERT_EQ(erros.size(), 1u);
  EXPECT_EQ(erros[0],
            "CTE 283 não foi importado. O número do endereço do remetente (KM 12 SENTIDO CAPITAL) tem mais de 10 "
            "caracteres.");
  EXPECT_EQ(numero("select count(*) from cte where cdempresa = 1 and nucte = 283"), 0);
  EXPECT_EQ(numero("select count(*) from cte where cdempresa = 1 and nucte = 284"), 1);
  // list() joins the values of all matching rows, so a plain 2000 means exactly one new customer,
  // that of the second file. One left over from the first would appear beside it.
  EXPECT_EQ(persistence::TGetSQL::getStr("select list(dsnumero) from cliente where cdempresa = 1 and nucnpj = "
                                         "'11.222.333/0001-81'"),
            "2000");

  exec("update cte set nustdocumento = '98' where cdempresa = 1 and nucte = 284");
  exec("delete from cte where cdempresa = 1 and nucte = 284");
  // The imported CT-e goes first, then the customer created for it, and only then does customer 1
  // get its CNPJ back. The fixture's data is as before for whatever test comes next.
  exec("delete from cliente where cdempresa = 1 and cdcliente <> 1 and nucnpj = '11.222.333/0001-81'");
  exec("update cliente set nucnpj = '11.222.333/0001-81' where cdempresa = 1 and cdcliente = 1");
}

}  // namespace
}  // namespace orvane::transporttest
