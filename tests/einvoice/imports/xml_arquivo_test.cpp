// The import of one issued NF-e or NFC-e file as an outgoing invoice: the
// header, items, titles, parties and stored XML it writes, the same file
// imported again, the refusals, and a document whose writing fails.
#include "core/errors.h"
#include "einvoice/imports/importacao/xml_arquivo.h"
#include "einvoice/imports/importacao/xml_nfe.h"
#include "invoicing/invoices/orm/saida.h"
#include "persistence/rotina/retornasql.h"
#include "tests/dfe/nfe_fixture.h"
#include "tests/einvoice/imports/fixture.h"

namespace orvane::einvoicetest {

namespace nfe = dfe::nfe;
using core::Currency;
using einvoice::TImportacaoXMLArquivo;

namespace {

// Binds `cd` to the query's single parameter `:c`; queries with other parameters go through the
// fixture's `texto` and `numero`.
std::string texto1(const std::string& sql, std::int64_t cd) {
  return persistence::TGetSQL::getStr(sql, {{"c", cd}});
}

}  // namespace

// The tests share one database, so each takes invoice numbers of its own. Number 560 appears
// twice, once in series 7 and once in the period test, which empties `saida` before it imports.
class XmlArquivoTest : public ImportFixture {};

TEST_F(XmlArquivoTest, AnAuthorisedFileBecomesAnInvoiceWithItsItemsTitlesAndStoredXml) {
  const std::string xml = documento(501, [](nfe::TNFe& n) {
    // The second item brings the note to 200, which the two titles below split into 120 and 80.
    testdfe::addItem(n, 2);
    n.Det[1].Prod.cProd = "0001";  // product 1 written with leading zeros
    n.Det[1].Prod.CFOP = "5102";
    // Gives the second item a modality whose document code is 0, next to the first item's 3, so a
    // code of zero has to be stored as a real value and not as a missing one.
    n.Det[1].Imposto.ICMS.modBC = nfe::TpcnDeterminacaoBaseIcms::dbiMargemValorAgregado;
    auto& d1 = n.Cobr.Dup.New();
    d1.nDup = "001";
    d1.dVenc = core::DateTime::fromCivil(2025, 7, 10);
    d1.vDup = Currency::fromUnits(120);
    auto& d2 = n.Cobr.Dup.New();
    d2.nDup = "002";
    d2.dVenc = core::DateTime::fromCivil(2025, 8, 10);
    d2.vDup = Currency::fromUnits(80);
    n.Transp.Vol.New().qVol = 3;
    n.InfAdic.infCpl = "PEDIDO 77";
  });
  // Copied at once, because the next call of `documento` overwrites `ultimaChave`.
  const std::string chave = ultimaChave;
  const std::int32_t cd = TImportacaoXMLArquivo::Executar(arquivo("501.xml", xml).string());
  // On failure the message shows the first text given to the person, which is where a refused
  // import states its reason.
  ASSERT_GT(cd, 0) << (s->person.shownTexts().empty() ? "" : s->person.shownTexts().front());
  // Eleven columns are joined into one string to be compared at once. In SQL a null in any of them
  // makes the whole result null, so this also proves that none is null; queries that expect a null
  // wrap the column in `coalesce`.
  EXPECT_EQ(texto1("select nustdocumento || '|' || nudocfiscalicms || '|' || nusaida || '|' || cdserie || '|' || "
                   "cdtpsaida || '|' || nuchavenfe || '|' || tpforncliente || '|' || qtvolume || '|' || dsobservacao "
                   "|| '|' || cdtpfrete || '|' || boenviado from saida where cdsaida = :c",
                   cd),
            "00|55|501|1|1|" + chave + "|C|3|PEDIDO 77|9|S");
  // The customer's code is its CNPJ read as a number: 11.222.333/0001-81 becomes 11222333000181.
  EXPECT_EQ(texto1("select cast(vltotal as varchar(20)) || '|' || cast(vlicms as varchar(20)) || '|' || "
                   "cdcliente || '|' || cdtpag from saida where cdsaida = :c", cd),
            "200.0000|36.0000|11222333000181|1");
  // The base modality is stored as the row of its table that carries the document's code.
  EXPECT_EQ(texto1("select list(cdproduto || ':' || cddigitado || ':' || nusticms || ':' || nustpis || ':' || "
                   "(select numodbcicms from modbcicms m where m.cdmodbcicms = i.cdmodbcicms), ',') from "
                   "(select * from itsaida where cdsaida = :c order by cditsaida) i", cd),
            "1:1:00:01:3,1:0001:00:01:0");
  // Titles are numbered after the invoice, 501/1 and 501/2, and not with the document's own "001"
  // and "002". A new title's balance equals its value.
  EXPECT_EQ(texto1("select list(nuduplicata || ':' || cast(vlduplicata as varchar(20)) || ':' || "
                   "cast(vlsaldo as varchar(20)) || ':' || cdcliente, ',') from (select * from duplicata where "
                   "cdsaida = :c order by cdduplicata)", cd),
            "501/1:120.0000:120.0000:11222333000181,501/2:80.0000:80.0000:11222333000181");
  // Compares the stored text with the whole file, so the XML must be kept exactly as it was read,
  // protocol included. Kind 1 is the authorised document.
  EXPECT_EQ(numero("select count(*) from saidaxml where cdsaida = :c and cdtpsaidaxml = 1 and dsxml = :x",
                   {{"c", cd}, {"x", xml}}), 1);
  // The recipient became a customer, its CEP with the leading zero kept.
  EXPECT_EQ(texto("select tppessoa || '|' || nucnpj || '|' || nucep || '|' || rzsocial || '|' || cdmunicipio from "
                  "cliente where cdcliente = 11222333000181"),
            "J|11.222.333/0001-81|01310-100|CLIENTE TESTE SA|3550308");
}

TEST_F(XmlArquivoTest, TheSameFileTwiceRewritesTheInvoiceInPlace) {
  // The first version has two items and two titles of 100, so that the second, with one of each,
  // has to remove rows as well as change them.
  const std::string primeiro = documento(502, [](nfe::TNFe& n) {
    testdfe::addItem(n, 2);
    n.Det[1].Prod.cProd = "1";
    for (int i = 0; i < 2; ++i) {
      auto& d = n.Cobr.Dup.New();
      d.dVenc = core::DateTime::fromCivil(2025, 7 + i, 10);
      d.vDup = Currency::fromUnits(100);
    }
  });
  const std::int32_t cd = TImportacaoXMLArquivo::Executar(arquivo("a.xml", primeiro).string());
  ASSERT_GT(cd, 0);
  // The lowest item code is kept to show later that the row was updated in place and not deleted
  // and inserted again.
  const std::int64_t primeiroItem = numero("select min(cditsaida) from itsaida where cdsaida = :c", {{"c", cd}});
  // The document again, now with one item of 3 x 50 and one title.
  const std::string segundo = documento(502, [](nfe::TNFe& n) {
    // Quantity, item value, note total and payment change together, so the second document agrees
    // with itself. Number and date stay the same, and with them the access key; another key would
    // be refused, as case 510 shows further down.
    n.Det[0].Prod.qCom = Currency::fromUnits(3);
    n.Det[0].Prod.vProd = Currency::fromUnits(150);
    n.Total.ICMSTot.vNF = Currency::fromUnits(150);
    n.pag[0].vPag = Currency::fromUnits(150);
    auto& d = n.Cobr.Dup.New();
    d.dVenc = core::DateTime::fromCivil(2025, 7, 10);
    d.vDup = Currency::fromUnits(150);
  });
  // The same code comes back: the import found the invoice and reused it.
  EXPECT_EQ(TImportacaoXMLArquivo::Executar(arquivo("b.xml", segundo).string()), cd);
  EXPECT_EQ(numero("select count(*) from saida where nusaida = 502"), 1);
  EXPECT_EQ(texto1("select cast(vltotal as varchar(20)) from saida where cdsaida = :c", cd), "150.0000");
  // One entry in the list means the second item is gone; the first keeps its code and now has
  // quantity 3.
  EXPECT_EQ(texto1("select list(cditsaida || ':' || cast(qtitem as integer)) from itsaida where cdsaida = :c", cd),
            std::to_string(primeiroItem) + ":3");
  // The two titles of 100 have become one of 150.
  EXPECT_EQ(texto1("select list(cast(vlduplicata as varchar(20))) from duplicata where cdsaida = :c", cd), "150.0000");
  EXPECT_EQ(numero("select count(*) from saidaxml where cdsaida = :c", {{"c", cd}}), 1);
  // Together with the count above, this shows that the stored XML was replaced by the second file
  // and not added beside the first.
  EXPECT_EQ(numero("select count(*) from saidaxml where cdsaida = :c and dsxml = :x", {{"c", cd}, {"x", segundo}}), 1);

  // Cancelled in the system since: the authorised file does not bring it back.
  exec("update saida set nustdocumento = '02' where cdsaida = " + std::to_string(cd));
  // Cleared so that the count of shown texts covers the third import alone.
  s->person.clear();
  EXPECT_EQ(TImportacaoXMLArquivo::Executar(arquivo("c.xml", primeiro).string()), 0);
  ASSERT_EQ(s->person.shownTexts().size(), 1u);
  // `rfind(text, 0) == 0` is true only when the message starts with the text, so whatever follows
  // is left free.
  EXPECT_EQ(s->person.shownTexts()[0].rfind("Nota 502 da série 1 está cancelada no sistema (situação 02)", 0), 0u)
      << s->person.shownTexts()[0];
  EXPECT_EQ(texto1("select nustdocumento || '|' || cast(vltotal as varchar(20)) from saida where cdsaida = :c", cd),
            "02|150.0000");
  // One item and the second file's XML: the refused import of the two-item document touched
  // neither.
  EXPECT_EQ(numero("select count(*) from itsaida where cdsaida = :c", {{"c", cd}}), 1);
  EXPECT_EQ(numero("select count(*) from saidaxml where cdsaida = :c and dsxml = :x", {{"c", cd}, {"x", segundo}}), 1);
}

TEST_F(XmlArquivoTest, ASettledTitleIsNeitherRewrittenNorDeleted) {
  // Builds note 503 with a single title of `valor`. The number and the key don't change between
  // calls, so the second file reaches the same invoice.
  const auto doc = [](int valor) {
    return documento(503, [valor](nfe::TNFe& n) {
      auto& d = n.Cobr.Dup.New();
      d.dVenc = core::DateTime::fromCivil(2025, 7, 10);
      d.vDup = Currency::fromUnits(valor);
    });
  };
  const std::int32_t cd = TImportacaoXMLArquivo::Executar(arquivo("a.xml", doc(100)).string());
  ASSERT_GT(cd, 0);
  const std::int64_t titulo = numero("select cdduplicata from duplicata where cdsaida = :c", {{"c", cd}});
  {
    // A settlement of 40, under the balance service's mark as it writes them.
    platform::db::Transaction w(s->confire());
    // A USER_TRANSACTION variable lasts only as long as its transaction, so the mark has to be set
    // in the same one as the two writes below.
    w.scalar("select rdb$set_context('USER_TRANSACTION', 'ORVANE_SALDOS', 'S') from rdb$database");
    w.execute("insert into baixa (cdempresa, cdbaixa, cdduplicata, vlbaixa, dtbaixa) values (1, 900, :d, 40, "
              "'2025-06-20')", {{"d", titulo}});
    // 100 less the 40 settled leaves 60.
    w.execute("update duplicata set vlsaldo = 60 where cdduplicata = :d", {{"d", titulo}});
    w.commit();
  }
  // The import still succeeds and returns the invoice; only the title is left alone.
  EXPECT_EQ(TImportacaoXMLArquivo::Executar(arquivo("b.xml", doc(90)).string()), cd);
  // Had the title been rewritten to 90, its value less the 40 settled would no longer match the
  // stored balance of 60.
  EXPECT_EQ(texto1("select cast(vlduplicata as varchar(20)) || '|' || cast(vlsaldo as varchar(20)) from duplicata "
                   "where cdsaida = :c", cd),
            "100.0000|60.0000");
}

TEST_F(XmlArquivoTest, FilesTheInvoiceCannotTakeAreRefusedAndWriteNothing) {
  // An invoice of number 510 already holds another access key.
  exec("insert into saida (cdempresa, cdsaida, nusaida, cdserie, cdtpsaida, nudocfiscalicms, nustdocumento, "
       "nuchavenfe) values (1, 7000, 510, 1, 1, '55', '00', '35250612345678000195550010000005101000000000')");
  // `nome` is both the file's name and the switch for the extra checks in the loop; `linha` is the
  // start of the message expected. The first four cases read well but don't suit the company or
  // its records, while the others can't be read as a document.
  struct Caso {
    const char* nome;
    std::string xml;
    std::string linha;
  } casos[] = {
      {"homologacao", documento(504, [](nfe::TNFe& n) { n.Ide.tpAmb = dfe::TZAZiTipoAmbiente::taHomologacao; }),
       "Nota 504 enviada no ambiente de homologação."},
      {"cfop", documento(505, [](nfe::TNFe& n) { n.Det[0].Prod.CFOP = "5999"; }), "Cfop 5999 inexistente na nota 505"},
      {"outro cnpj", documento(506, [](nfe::TNFe& n) { n.Emit.CNPJCPF = "11222333000181"; }),
       "Nota 506 pertence a outro CNPJ 11222333000181."},
      {"outra chave", documento(510), "Nota 510 da série 1 já existe com outra chave de acesso."},
      {"lixo", "<nfeProc><NFe>não é xml", "XML inválido do arquivo "},
      {"grande", documento(511), "XML inválido do arquivo "},
      {"letra", [&] {
         std::string t = documento(512);
         // Seven is the length of "<vProd>", so the letter lands right before the digits of the
         // first item's value.
         t.insert(t.find("<vProd>") + 7, "x");
         return t;
       }(), "XML inválido do arquivo "},
      {"data", [&] {
         std::string t = documento(513);
         const std::size_t i = t.find("<dhEmi>") + 7;
         // Replaces just the ten characters of the date with month 13 and day 45; the time and
         // zone after them stay valid.
         t.replace(i, 10, "2025-13-45");
         return t;
       }(), "XML inválido do arquivo "},
      {"codigo", [&] {
         std::string t = documento(515);
         const std::size_t i = t.find("<modFrete>") + 10;
         // The freight code is a single digit, and 7 isn't among the layout's codes.
         t.replace(i, 1, "7");
         return t;
       }(), "XML inválido do arquivo "},
      {"negativo", [&] {
         std::string t = documento(516);
         // The value remains a well-formed number, so it is its sign that must be refused.
         t.insert(t.find("<vProd>") + 7, "-");
         return t;
       }(), "XML inválido do arquivo "},
      {"documento", [&] {
         std::string t = documento(517);
         // The search starts at "<dest>" to pass over the issuer's CNPJ, which comes earlier. Two
         // more digits make the recipient's sixteen long instead of fourteen.
         t.insert(t.find("</CNPJ>", t.find("<dest>")), "99");
         return t;
       }(), "XML inválido do arquivo "},
      {"sem data", [&] {
         std::string t = documento(518);
         const std::size_t i = t.find("<dhEmi>");
         // Removes the whole element: the 8 is the length of "</dhEmi>", and subtracting `i` turns
         // the end position into a count.
         return t.erase(i, t.find("</dhEmi>") + 8 - i);
       }(), "XML inválido do arquivo "},
      {"nome longo", [&] {
         std::string t = documento(519);
         // Sixty letters go in front of the name already there, so the result exceeds the limit of
         // 60 whatever that name's length.
         t.insert(t.find("<xNome>", t.find("<dest>")) + 7, std::string(60, 'A'));
         return t;
       }(), "XML inválido do arquivo "},
      {"cortado", [&] {
         std::string t = documento(514);
         // Cut just before the first item closes, which leaves several elements open.
         return t.substr(0, t.find("</det>"));
       }(), "XML inválido do arquivo "},
  };
  // Counted after invoice 510 was inserted by hand, so the comparison at the end measures the
  // imports alone.
  const std::int64_t antes = numero("select count(*) from saida");
  for (const Caso& c : casos) {
    s->person.clear();
    const auto f = arquivo(std::string(c.nome) + ".xml", c.xml);
    // A gigabyte (sparse on disk) is refused without being read into memory.
    if (std::string_view(c.nome) == "grande") std::filesystem::resize_file(f, 1ull << 30);
    EXPECT_EQ(TImportacaoXMLArquivo::Executar(f.string()), 0) << c.nome;
    // An ASSERT, since the lines below index the first text. It also demands one message per file
    // and not a list of them.
    ASSERT_EQ(s->person.shownTexts().size(), 1u) << c.nome;
    EXPECT_EQ(s->person.shownTexts()[0].rfind(c.linha, 0), 0u) << c.nome << ": " << s->person.shownTexts()[0];
    // A damaged date is named by its tag.
    if (std::string_view(c.nome) == "data") {
      EXPECT_NE(s->person.shownTexts()[0].find("dhEmi"), std::string::npos) << s->person.shownTexts()[0];
    }
    // An unknown code is named by its place, not read as the table's first value.
    if (std::string_view(c.nome) == "codigo") {
      EXPECT_NE(s->person.shownTexts()[0].find(": código desconhecido em transp/modFrete: \"7\""), std::string::npos)
          << s->person.shownTexts()[0];
    }
    // A negative amount, which the layout cannot hold, is named by its place.
    if (std::string_view(c.nome) == "negativo") {
      // Items are counted from 1 in the path, so `det[1]` is the first one.
      EXPECT_NE(s->person.shownTexts()[0].find(": det[1]/prod/vProd: -"), std::string::npos)
          << s->person.shownTexts()[0];
    }
    if (std::string_view(c.nome) == "documento") {
      EXPECT_NE(s->person.shownTexts()[0].find(": dest/CNPJ-CPF: \""), std::string::npos)
          << s->person.shownTexts()[0];
    }
    if (std::string_view(c.nome) == "sem data") {
      EXPECT_NE(s->person.shownTexts()[0].find(": ide/dhEmi: não informado"), std::string::npos)
          << s->person.shownTexts()[0];
    }
    // A text longer than the layout allows is named by its place and size.
    if (std::string_view(c.nome) == "nome longo") {
      EXPECT_NE(s->person.shownTexts()[0].find(": dest/xNome com "), std::string::npos) << s->person.shownTexts()[0];
      // Checked apart from the start of the phrase because the actual length stands between the
      // two parts.
      EXPECT_NE(s->person.shownTexts()[0].find(" caracteres, máximo 60"), std::string::npos)
          << s->person.shownTexts()[0];
    }
    if (std::string_view(c.nome) == "letra") {
      EXPECT_NE(s->person.shownTexts()[0].find(": Conteúdo inválido para um valor em vProd: \"x"), std::string::npos)
          << s->person.shownTexts()[0];
    }
  }
  // A device named as the file shows no size: it is refused once past any document's.
  s->person.clear();
  EXPECT_EQ(TImportacaoXMLArquivo::Executar("/dev/zero"), 0);
  ASSERT_EQ(s->person.shownTexts().size(), 1u);
  EXPECT_EQ(s->person.shownTexts()[0].rfind("XML inválido do arquivo ", 0), 0u) << s->person.shownTexts()[0];
  EXPECT_EQ(numero("select count(*) from saida"), antes);
  // If the totals match, no XML row was left without its invoice.
  EXPECT_EQ(numero("select count(*) from saidaxml"), numero("select count(*) from saidaxml where cdsaida in "
                                                            "(select cdsaida from saida)"));
}

TEST_F(XmlArquivoTest, AFileWithoutProtocolIsAnUnsentInvoiceWithItsXmlOfKindTwo) {
  // The empty braces mean no adjustment, and `false` leaves the bare NF-e without `nfeProc` and
  // its protocol.
  const std::int32_t cd = TImportacaoXMLArquivo::Executar(arquivo("sem.xml", documento(507, {}, false)).string());
  ASSERT_GT(cd, 0);
  // The document does carry a key, yet the invoice must not hold it: `coalesce` shows the null
  // column as the empty text after "98|".
  EXPECT_EQ(texto1("select nustdocumento || '|' || coalesce(nuchavenfe, '') from saida where cdsaida = :c", cd), "98|");
  EXPECT_EQ(texto1("select list(cdtpsaidaxml) from saidaxml where cdsaida = :c", cd), "2");
  // 99 with no Dup entries, as in the NFC-e test below; the first test, whose note has them,
  // expects 1.
  EXPECT_EQ(texto1("select cdtpag from saida where cdsaida = :c", cd), "99");
}

TEST_F(XmlArquivoTest, TitlesFollowTheDupEntriesAndOnlyTheFirstTakesThePayment) {
  const std::string xml = documento(508, [](nfe::TNFe& n) {
    for (int i = 0; i < 3; ++i) {
      auto& d = n.Cobr.Dup.New();
      d.dVenc = core::DateTime::fromCivil(2025, 7 + i, 10);
      // 33.33 twice and 33.34 once add up to exactly 100.00.
      d.vDup = Currency::parse(i < 2 ? "33.33" : "33.34");
    }
    // Boleto has code 15 in the payment table, the number expected on the first title below.
    n.pag[0].tPag = nfe::TpcnFormaPagamento::fpBoletoBancario;
    n.pag[0].xPag = "BOLETO";
  });
  const std::int32_t cd = TImportacaoXMLArquivo::Executar(arquivo("dup.xml", xml).string());
  ASSERT_GT(cd, 0);
  // Null payment columns show as 0 and an empty text, so the second and third entries read "0:"
  // followed by the due date.
  EXPECT_EQ(texto1("select list(coalesce(cdtpag, 0) || ':' || coalesce(xpag, '') || ':' || dtvencimento, ',') from "
                   "(select * from duplicata where cdsaida = :c order by cdduplicata)", cd),
            "15:BOLETO:2025-07-10,0::2025-08-10,0::2025-09-10");
}

TEST_F(XmlArquivoTest, AnNFCeWithoutBillingHasNoTitlesAndPaymentCode99) {
  const std::string xml = documento(509, [](nfe::TNFe& n) {
    // Model and series change together: series 2 is the one registered for model 65, and through
    // it the invoice gets its `cdserie`.
    n.Ide.modelo = 65;
    n.Ide.serie = 2;
    n.Ide.tpImp = dfe::TZAZiTipoImpressao::tiNFCe;
    n.Ide.indFinal = nfe::TpcnConsumidorFinal::cfConsumidorFinal;
    n.Ide.dSaiEnt = {};
    // An empty recipient: the consumer isn't identified, so no customer may be created or linked.
    n.Dest = nfe::TDest();
  });
  const std::int32_t cd = TImportacaoXMLArquivo::Executar(arquivo("nfce.xml", xml).string());
  ASSERT_GT(cd, 0);
  // The 0 stands for a null customer, made visible by `coalesce`.
  EXPECT_EQ(texto1("select nudocfiscalicms || '|' || cdserie || '|' || cdtpag || '|' || coalesce(cdcliente, 0) || "
                   "'|' || boconsumidorfinal from saida where cdsaida = :c", cd),
            "65|2|99|0|S");
  EXPECT_EQ(numero("select count(*) from duplicata where cdsaida = :c", {{"c", cd}}), 0);
}

TEST_F(XmlArquivoTest, NewRecipientsByTheirDocument) {
  struct Caso {
    const char* nome;
    std::function<void(nfe::TNFe&)> ajuste;
    std::string cliente;
  } casos[] = {
      {"cpf",
       [](nfe::TNFe& n) {
         // The CPF comes as bare digits and is stored with its punctuation. The name is expected
         // in capitals without accents.
         n.Dest.CNPJCPF = "12345678909";
         n.Dest.xNome = "José da Conceição";
         n.Dest.indIEDest = dfe::TindIEDest::inNaoContribuinte;
         n.Dest.IE.clear();
         // As a number the CEP has lost its leading zero; the register must hold 04567-000.
         n.Dest.EnderDest.CEP = 4567000;
       },
       "F|123.456.789-09|JOSE DA CONCEICAO|04567-000"},
      {"estrangeiro",
       [](nfe::TNFe& n) {
         n.Ide.idDest = nfe::TpcnDestinoOperacao::doExterior;
         n.Det[0].Prod.CFOP = "7102";
         n.Dest.CNPJCPF.clear();
         // The buyer has neither CNPJ nor CPF, so person type and CPF stay null, which gives the
         // two empty fields at the start of the expected text. A CEP of 0 is written as 00000-000.
         n.Dest.idEstrangeiro = "A1B2";
         n.Dest.xNome = "FOREIGN BUYER INC";
         n.Dest.indIEDest = dfe::TindIEDest::inNaoContribuinte;
         n.Dest.IE.clear();
         n.Dest.EnderDest.cPais = 2496;
         n.Dest.EnderDest.xPais = "ESTADOS UNIDOS";
         n.Dest.EnderDest.UF = "EX";
         n.Dest.EnderDest.cMun = 9999999;
         n.Dest.EnderDest.xMun = "EXTERIOR";
         n.Dest.EnderDest.CEP = 0;
       },
       "||FOREIGN BUYER INC|00000-000"},
  };
  // The foreign sale uses CFOP 7102, and a CFOP that isn't found gets the note refused, as 5999
  // was above. The change lasts for the rest of the suite.
  exec("update tpsaida set cdcfopfuf = 7102 where cdtpsaida = 1");
  int numeroNota = 520;
  for (const Caso& c : casos) {
    s->person.clear();
    const std::int32_t cd = TImportacaoXMLArquivo::Executar(arquivo(std::string(c.nome) + ".xml",
                                                                    documento(numeroNota++, c.ajuste)).string());
    ASSERT_GT(cd, 0) << c.nome << (s->person.shownTexts().empty() ? "" : s->person.shownTexts().front());
    // Read from the invoice, because the foreign buyer has no document number from which a test
    // could work out its code.
    const std::int64_t cliente = numero("select cdcliente from saida where cdsaida = :c", {{"c", cd}});
    ASSERT_GT(cliente, 0) << c.nome;
    EXPECT_EQ(texto("select coalesce(tppessoa, '') || '|' || coalesce(nucpf, '') || '|' || nmcliente || '|' || "
                    "nucep from cliente where cdcliente = :c", {{"c", cliente}}),
              c.cliente)
        << c.nome;
  }
  // The CPF read as a number is the customer's code, as the CNPJ is for a company.
  EXPECT_EQ(numero("select count(*) from cliente where cdcliente = 12345678909"), 1);
}

// Texts as long as the layout allows them fit what the import writes: a
// supplier's address number is kept as long as the register holds it, the
// product code as written and the volumes' numbering whole.
TEST_F(XmlArquivoTest, TextsAsLongAsTheLayoutAllowsAreWritten) {
  // A series and an invoice type of their own. The type carries 'F' in `tpforncliente`, which
  // sends the note's recipient to the supplier register instead of the customers.
  exec("insert into serie (cdempresa, cdserie, nudocfiscalicms, nmserie, nuserie, nusequencia, boativar) "
       "values (1, 7, '55', 'DEVOLUCAO', '7', 0, 'S')");
  exec("insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, cdserie, tpentsai, tpforncliente, cdcfopduf, cdcfopfuf) "
       "values (1, 7, 'DEVOLUCAO A FORNECEDOR', 7, 'S', 'F', 5102, 6102)");
  // Five characters and 55 more make 60.
  const std::string codigo = "PECA-" + std::string(55, 'X');
  // Also 60 characters. The last one differs from the rest, so a text cut by a single character
  // would not match.
  const std::string volumes = std::string(59, '9') + "1";
  // The long code is registered as the product's `cdalternativo`, by which the import finds
  // product 7.
  exec("insert into produto (cdempresa, cdproduto, nmproduto, boativar, nuclfiscal, cdunidade, cdorigem, "
       "cdalternativo) values (1, 7, 'PECA DE CODIGO LONGO', 'S', '84713012', 1, '0', '" + codigo + "')");
  const std::int32_t cd = TImportacaoXMLArquivo::Executar(arquivo("longos.xml", documento(560, [&](nfe::TNFe& n) {
    n.Ide.serie = 7;
    n.Dest.CNPJCPF = "11444777000161";
    // 21 characters, of which the register keeps the first ten: "KM 12 SALA".
    n.Dest.EnderDest.nro = "KM 12 SALA 304 FUNDOS";
    n.Det[0].Prod.cProd = codigo;
    n.Transp.Vol.New().nVol = volumes;
  })).string());
  ASSERT_GT(cd, 0) << (s->person.shownTexts().empty() ? "" : s->person.shownTexts().front());
  EXPECT_EQ(texto1("select tpforncliente || '|' || cdfornecedor || '|' || nuvolume from saida where cdsaida = :c", cd),
            "F|11444777000161|" + volumes);
  EXPECT_EQ(texto1("select cdproduto || '|' || cddigitado from itsaida where cdsaida = :c", cd), "7|" + codigo);
  EXPECT_EQ(texto("select dsnumero from fornecedor where cdfornecedor = 11444777000161"), "KM 12 SALA");
}

TEST_F(XmlArquivoTest, ANonStandardProductCodeIsAskedForAndTheAnswerNamesTheProduct) {
  const std::string xml = documento(530, [](nfe::TNFe& n) { n.Det[0].Prod.cProd = "ABC-77"; });
  // Both answers are set before the import, which asks while it runs: first whether to give a
  // code, then for the code itself.
  s->person.answer(core::ButtonYes);
  s->person.answerText("00777");
  const std::int32_t cd = TImportacaoXMLArquivo::Executar(arquivo("p.xml", xml).string());
  ASSERT_GT(cd, 0);
  // "00777" is taken as the number 777. A product is created under it with the document's name,
  // and the supplied code is kept as its `cdalternativo`.
  EXPECT_EQ(texto("select cdalternativo || '|' || nmproduto from produto where cdproduto = 777"),
            "ABC-77|PRODUTO DE TESTE 1");
  // The item points to the new product but still records the code as the document wrote it.
  EXPECT_EQ(texto1("select cdproduto || '|' || cddigitado from itsaida where cdsaida = :c", cd), "777|ABC-77");
  ASSERT_FALSE(s->person.messages().empty());
  EXPECT_EQ(s->person.messages().front().text,
            "Foi encontrado o produto com o código \"ABC-77\"\ne nome \"PRODUTO DE TESTE 1\"\ncom o código fora do "
            "padrão.\nGostaria de informar o código numérico para importação?");

  // Declining stops the import of another document with such a code.
  s->person.clear();
  s->person.answer(core::ButtonNo);
  // Another code is needed here: ABC-77 now belongs to product 777 and would be found without a
  // question.
  const std::string outro = documento(531, [](nfe::TNFe& n) { n.Det[0].Prod.cProd = "XYZ-1"; });
  // A declined question throws, unlike the refusals above, which return 0 after showing a text.
  try {
    TImportacaoXMLArquivo::Executar(arquivo("q.xml", outro).string());
    FAIL() << "a declined question stops the import";
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Importação da nota fiscal 531 não realizada.");
  }
  EXPECT_EQ(numero("select count(*) from saida where nusaida = 531"), 0);
}

TEST_F(XmlArquivoTest, ADatabaseErrorWhileADocumentIsWrittenLeavesNoneOfItsRows) {
  // Makes the database itself reject a title of 13.13, an error that arises only once the import
  // is writing rows.
  exec("alter table duplicata add constraint ck_teste_importacao check (vlduplicata <> 13.13)");
  s->reloadTables();
  const std::string xml = documento(540, [](nfe::TNFe& n) {
    auto& d = n.Cobr.Dup.New();
    d.dVenc = core::DateTime::fromCivil(2025, 7, 10);
    d.vDup = Currency::parse("13.13");
  });
  EXPECT_EQ(TImportacaoXMLArquivo::Executar(arquivo("falha.xml", xml).string()), 0);
  // Dropped before the checks, so that an ASSERT that fails below can't leave the constraint in
  // place for later tests.
  exec("alter table duplicata drop constraint ck_teste_importacao");
  EXPECT_EQ(numero("select count(*) from saida where nusaida = 540"), 0);
  // No invoice code was returned to search by, so the whole table is searched for items without an
  // invoice.
  EXPECT_EQ(numero("select count(*) from itsaida i where not exists (select 1 from saida s where s.cdempresa = "
                   "i.cdempresa and s.cdsaida = i.cdsaida)"), 0);
  EXPECT_EQ(numero("select count(*) from duplicata where vlduplicata = 13.13"), 0);
  EXPECT_EQ(numero("select count(*) from saidaxml x where not exists (select 1 from saida s where s.cdempresa = "
                   "x.cdempresa and s.cdsaida = x.cdsaida)"), 0);
  ASSERT_EQ(s->person.shownTexts().size(), 1u);
  // The import catches the database error and reports it under the note's number instead of
  // letting it through.
  EXPECT_EQ(s->person.shownTexts()[0].rfind("Nota 540 não gravada: ", 0), 0u);
}

TEST_F(XmlArquivoTest, TheItemsOfAnInvoiceAreRebuiltFromItsStoredXml) {
  const std::string xml = documento(550, [](nfe::TNFe& n) {
    testdfe::addItem(n, 2);
    n.Det[1].Prod.cProd = "1";
  });
  const std::int32_t cd = TImportacaoXMLArquivo::Executar(arquivo("r.xml", xml).string());
  ASSERT_GT(cd, 0);
  const std::int64_t primeiro = numero("select min(cditsaida) from itsaida where cdsaida = :c", {{"c", cd}});
  // Deletes the second item and, below, spoils the first, so the rebuild has to insert one row and
  // correct another.
  exec("delete from itsaida where cdsaida = :c and cditsaida > :i", {{"c", cd}, {"i", primeiro}});
  exec("update itsaida set qtitem = 9, vltotal = 1 where cditsaida = :i", {{"i", primeiro}});
  invoicing::TSaida saida;
  ASSERT_TRUE(saida.Select(1, cd));
  ASSERT_TRUE(einvoice::TImportacaoXMLNFE::ImportarXMLNFE(saida));
  // Both items are back at 2 and 100. The 9 and the 1 are gone, so the values came from the XML
  // and not from the table.
  EXPECT_EQ(texto1("select list(cast(qtitem as integer) || ':' || cast(vltotal as varchar(20)), ',') from (select * from itsaida "
                   "where cdsaida = :c order by cditsaida)", cd),
            "2:100.0000,2:100.0000");
  // The item that survived keeps its code.
  EXPECT_EQ(numero("select min(cditsaida) from itsaida where cdsaida = :c", {{"c", cd}}), primeiro);
  // The object passed in is refreshed too, not just the table.
  EXPECT_EQ(saida.itsaida.Count(), 2);
  // Without a stored authorised XML nothing is rebuilt.
  exec("delete from saidaxml where cdsaida = :c", {{"c", cd}});
  EXPECT_FALSE(einvoice::TImportacaoXMLNFE::ImportarXMLNFE(saida));
}

TEST_F(XmlArquivoTest, ThePeriodRunFillsOnlyInvoicesWithoutItemsAndAsksWhenOneFails) {
  // A clean slate: the earlier cases' imported invoices are authorised, which the
  // database refuses to delete; they are put back to not sent first.
  exec("update saida set nustdocumento = '98'");
  exec("delete from saida");
  std::int32_t cd[4];
  for (int i = 0; i < 4; ++i) {
    // Four notes with one item each: 560, 561, 562 and 563, in the order of `cd`.
    cd[i] = TImportacaoXMLArquivo::Executar(arquivo("p" + std::to_string(i) + ".xml", documento(560 + i)).string());
    ASSERT_GT(cd[i], 0);
  }
  // 560 keeps its item; 561 and 562 lost theirs, 562's stored XML does not
  // read; 563 is outside the period.
  exec("delete from itsaida where cdsaida in (:a, :b, :c)", {{"a", cd[1]}, {"b", cd[2]}, {"c", cd[3]}});
  exec("update saidaxml set dsxml = 'nada' where cdsaida = :c", {{"c", cd[2]}});
  // The document says 2, so a 7 still there at the end proves that an invoice with items was
  // skipped.
  exec("update itsaida set qtitem = 7 where cdsaida = :c", {{"c", cd[0]}});
  // A single update dates all four: 563 goes to January 2024, the other three to 10 June 2025,
  // inside the period.
  exec("update saida set dtemissao = iif(cdsaida = :c, '2024-01-10', '2025-06-10')", {{"c", cd[3]}});
  const core::Date inicio = core::Date::fromCivil(2025, 6, 1), fim = core::Date::fromCivil(2025, 6, 30);
  // The item quantity of each invoice in the order of `cd`, with 0 for one without items and a
  // comma after each.
  auto itens = [&] {
    std::string r;
    for (const std::int32_t c : cd)
      r += texto("select coalesce(sum(cast(qtitem as integer)), 0) from itsaida where cdsaida = :c", {{"c", c}}) + ",";
    return r;
  };
  const std::string pergunta = "Erro na importação da nota 562.\rContinuar?";

  s->person.answer(core::ButtonNo);
  EXPECT_FALSE(einvoice::TImportacaoXMLNFE::ImportarItensDoPeriodo(inicio, fim));
  // 561 was filled before 562 failed and stays filled after the person answers No: stopping
  // doesn't undo the invoices already done.
  EXPECT_EQ(itens(), "7,2,0,0,");
  ASSERT_FALSE(s->person.messages().empty());
  EXPECT_EQ(s->person.messages().back().text, pergunta);

  // In the second run 561 has its item again, so 562 is the only one left to try.
  s->person.clear();
  s->person.answer(core::ButtonYes);
  // With Yes the run goes on to its end and returns true, although 562 still has no items.
  EXPECT_TRUE(einvoice::TImportacaoXMLNFE::ImportarItensDoPeriodo(inicio, fim));
  EXPECT_EQ(itens(), "7,2,0,0,");
  EXPECT_EQ(s->person.messages().back().text, pergunta);
  // No invoice in the period.
  EXPECT_FALSE(einvoice::TImportacaoXMLNFE::ImportarItensDoPeriodo(fim, fim));
}

}  // namespace orvane::einvoicetest
