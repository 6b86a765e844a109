// The import of a correction-letter event file into an invoice's letters: what
// is stored from a registered letter of the invoice's key, and the files refused.
#include "core/errors.h"
#include "core/text.h"
#include "einvoice/imports/importacao/xml_cartacorrecao.h"
#include "persistence/rotina/retornasql.h"
#include "tests/einvoice/imports/fixture.h"

namespace orvane::einvoicetest {

using einvoice::TImportacaoXMLCartaCorrecao;

namespace {

// A 44-digit NF-e access key that agrees with the other test data: CNPJ 12345678000195, model 55,
// series 001 and number 000000801, as in the saida row inserted below. Change one and the others
// must follow.
const std::string kChave = "35240512345678000195550010000008011000008011";

// Builds the event and the tax office's answer to it in one document. The key and event type are
// repeated in both halves, while cStat appears only in the answer. The sequence stays 2, matching
// the "02" that ends the Id.
std::string carta(const std::string& chave, const std::string& tpEvento, const std::string& cStat) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><procEventoNFe versao=\"1.00\" "
         "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><evento versao=\"1.00\"><infEvento Id=\"ID" + tpEvento + chave +
         "02\"><cOrgao>35</cOrgao><tpAmb>1</tpAmb><CNPJ>12345678000195</CNPJ><chNFe>" + chave +
         "</chNFe><dhEvento>2024-05-10T14:30:00-03:00</dhEvento><tpEvento>" + tpEvento +
         "</tpEvento><nSeqEvento>2</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\"><descEvento>Carta "
         "de Correcao</descEvento><xCorrecao>Endereco de entrega: Rua B, 20</xCorrecao></detEvento></infEvento>"
         "</evento><retEvento versao=\"1.00\"><infEvento><tpAmb>1</tpAmb><verAplic>SP</verAplic><cOrgao>35</cOrgao>"
         "<cStat>" + cStat + "</cStat><xMotivo>Evento registrado e vinculado a NF-e</xMotivo><chNFe>" + chave +
         "</chNFe><tpEvento>" + tpEvento + "</tpEvento><nSeqEvento>2</nSeqEvento><dhRegEvento>2024-05-10T14:31:00-03:00"
         "</dhRegEvento><nProt>135240000123456</nProt></infEvento></retEvento></procEventoNFe>";
}

}  // namespace

class XmlCartaCorrecaoTest : public ImportFixture {};

TEST_F(XmlCartaCorrecaoTest, ARegisteredLetterOfTheInvoicesKeyIsStored) {
  // The letter is matched against nuchavenfe of this row, so it must exist before the first
  // import.
  exec("insert into saida (cdempresa, cdsaida, nusaida, cdserie, nudocfiscalicms, nustdocumento, nuchavenfe) "
       "values (1, 8010, 801, 1, '55', '00', :k)", {{"k", kChave}});
  // Kept in a variable because the exact text is compared with dsxml below and imported a second
  // time by the "repetida" case.
  const std::string xml = carta(kChave, "110110", "135");
  // Answers the file prompt of the next call, which passes no path. The loop below passes its
  // paths, and the last call finds no answer left.
  s->person.answerPath(arquivo("cce.xml", xml));
  ASSERT_TRUE(TImportacaoXMLCartaCorrecao::ImportarArquivoNFECartaCorrecao(8010));
  // The time stored is dhEvento (14:30), not the answer's dhRegEvento (14:31), and the -03:00
  // offset does not shift it. The protocol comes from the answer.
  EXPECT_EQ(texto("select dscartacorrecao || '|' || nseqevento || '|' || nuprotocolo || '|' || tsemissao from "
                  "cartacorrecao where cdsaida = 8010"),
            "Endereco de entrega: Rua B, 20|2|135240000123456|2024-05-10 14:30:00.0000");
  EXPECT_EQ(numero("select count(*) from cartacorrecao where cdsaida = 8010 and dsxml = :x", {{"x", xml}}), 1);

  // Each case spoils one thing. The replaced texts are long enough to hit only the event half:
  // "T14:30" spares dhRegEvento at 14:31, and "<verEvento>" after nSeqEvento spares the answer's
  // copy. The long correction has 21 + 1001 = 1022 characters, over the layout's 1000. Several
  // cases still carry the stored sequence 2, so a duplicate check run before the field checks
  // would hide the messages expected here.
  struct Caso {
    const char* nome;
    std::string xml;
    std::string erro;
  } casos[] = {
      {"outra chave", carta("35240512345678000195550010000009991000009991", "110110", "135"),
       "A carta de correção é da chave 35240512345678000195550010000009991000009991, que não é a chave de acesso "
       "da nota."},
      {"cancelamento", carta(kChave, "110111", "135"), "não é de uma carta de correção."},
      {"rejeitada", carta(kChave, "110110", "573"), "A carta de correção não foi registrada pela SEFAZ (573)."},
      {"entidade", "<!DOCTYPE x [<!ENTITY a \"b\">]><x>&a;</x>", "XML inválido do arquivo "},
      {"cortado", carta(kChave, "110110", "135").substr(0, 80), "cortado.xml: XML mal formado: linha "},
      {"vazio", "", "vazio.xml: "},
      {"hora", core::replaceAll(carta(kChave, "110110", "135"), "2024-05-10T14:30", "2024-13-10T14:30"),
       "A data do evento (dhEvento) do arquivo "},
      {"hora com sobra", core::replaceAll(carta(kChave, "110110", "135"), "-03:00</dhEvento>", "-03:00x9</dhEvento>"),
       "A data do evento (dhEvento) do arquivo "},
      {"correcao longa", core::replaceAll(carta(kChave, "110110", "135"), "Rua B, 20</xCorrecao>",
                                          std::string(1001, 'x') + "</xCorrecao>"),
       "A correção (xCorrecao) do arquivo "},
      {"protocolo", core::replaceAll(carta(kChave, "110110", "135"), "<nProt>135240000123456</nProt>",
                                     "<nProt>1352400001234567890123</nProt>"),
       "O protocolo (nProt) do arquivo "},
      // The letter already stored, imported again (the same file, or its sequence).
      {"repetida", xml, " já está gravada nesta nota."},
      {"sequencia", core::replaceAll(carta(kChave, "110110", "135"), "<nSeqEvento>2</nSeqEvento><verEvento>",
                                     "<nSeqEvento>2x</nSeqEvento><verEvento>"),
       "O número de sequência do evento (nSeqEvento) do arquivo "},
  };
  for (const Caso& c : casos) {
    // The case's name becomes the file name, which is why some expected messages begin with
    // "cortado.xml" or "vazio.xml".
    const auto f = arquivo(std::string(c.nome) + ".xml", c.xml);
    try {
      TImportacaoXMLCartaCorrecao::ImportarArquivoNFECartaCorrecao(8010, f.string());
      ADD_FAILURE() << c.nome << " was stored";
    } catch (const core::ValidationError& e) {
      // A fragment is searched for because some messages include the file's path, which varies
      // with the test folder. Any other exception type is not caught and ends the test.
      EXPECT_NE(std::string(e.what()).find(c.erro), std::string::npos) << c.nome << ": " << e.what();
    }
  }
  // The one row is the letter from the first import, so no refused file left a row behind.
  EXPECT_EQ(numero("select count(*) from cartacorrecao where cdsaida = 8010"), 1);
  // No file chosen: nothing.
  EXPECT_FALSE(TImportacaoXMLCartaCorrecao::ImportarArquivoNFECartaCorrecao(8010));
}

}  // namespace orvane::einvoicetest
