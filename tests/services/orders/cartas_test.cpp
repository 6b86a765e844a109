// The three letters of a service order as a reader opens them: the package
// unzipped, its content types and relations pointing at the main part, and
// the main part's paragraphs, exactly the letter's lines in order.
#include "services/orders/impressao/cartas.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <zip.h>

#include <algorithm>
#include <filesystem>

#include "tests/services/orders/fixture.h"

namespace {

using namespace orvane::services;
using namespace orvane::testkit::ordserv;
namespace core = orvane::core;

// A part of the package, read back; empty when missing.
std::string parte(const std::filesystem::path& arquivo, const char* nome) {
  // zip_open wants a place for its error code, but a package that does not open is reported only
  // as an empty text, which the XML checks in ler then fail on.
  int erro = 0;
  zip_t* z = zip_open(arquivo.c_str(), ZIP_RDONLY, &erro);
  if (!z) return {};
  std::string out;
  zip_stat_t st;
  // The entry's uncompressed size is known before reading, so the text is sized once and filled in
  // place. A missing entry skips this and leaves it empty.
  if (zip_stat(z, nome, 0, &st) == 0) {
    zip_file_t* f = zip_fopen(z, nome, 0);
    out.resize(st.size);
    zip_fread(f, out.data(), st.size);
    zip_fclose(f);
  }
  zip_close(z);
  return out;
}

// The first child element with this name, or null. libxml2 keeps the prefix apart from the name,
// so "body" also finds w:body. A null parent gives null, which lets calls be nested without a test
// between them.
xmlNode* filho(xmlNode* n, const char* nome) {
  for (xmlNode* c = n ? n->children : nullptr; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, reinterpret_cast<const xmlChar*>(nome))) return c;
  return nullptr;
}

// xmlGetProp returns a copy that the caller must free, or null when the attribute is absent;
// absent reads as an empty text here.
std::string atributo(xmlNode* n, const char* nome) {
  xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(nome));
  std::string s = v ? reinterpret_cast<const char*>(v) : "";
  xmlFree(v);
  return s;
}

// The document's paragraphs after checking the package around them.
std::vector<std::string> ler(const orvane::platform::office::DocumentoTexto& d, const char* nome) {
  // The name becomes the file name in the shared temporary directory, so each letter is given its
  // own.
  const std::filesystem::path arquivo = std::filesystem::temp_directory_path() / (std::string(nome) + ".docx");
  d.salvar(arquivo);
  std::vector<std::string> linhas;

  const std::string tipos = parte(arquivo, "[Content_Types].xml");
  xmlDoc* t = xmlReadMemory(tipos.data(), static_cast<int>(tipos.size()), nullptr, nullptr, 0);
  EXPECT_NE(t, nullptr);
  // Stays false unless an entry names the main part with exactly this type. Entries without a
  // PartName read as empty and are passed over.
  bool principal = false;
  for (xmlNode* c = t ? xmlDocGetRootElement(t)->children : nullptr; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && atributo(c, "PartName") == "/word/document.xml")
      principal = atributo(c, "ContentType") ==
                  "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";
  EXPECT_TRUE(principal) << tipos;
  xmlFreeDoc(t);

  const std::string rels = parte(arquivo, "_rels/.rels");
  xmlDoc* r = xmlReadMemory(rels.data(), static_cast<int>(rels.size()), nullptr, nullptr, 0);
  // Only the first relationship is looked at, so the one for the main part has to come first. rel
  // belongs to r and may be used only until r is freed.
  xmlNode* rel = r ? filho(xmlDocGetRootElement(r), "Relationship") : nullptr;
  EXPECT_NE(rel, nullptr) << rels;
  if (rel) {
    EXPECT_EQ(atributo(rel, "Target"), "word/document.xml");
    EXPECT_EQ(atributo(rel, "Type"),
              "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument");
  }
  xmlFreeDoc(r);

  const std::string corpo = parte(arquivo, "word/document.xml");
  xmlDoc* doc = xmlReadMemory(corpo.data(), static_cast<int>(corpo.size()), nullptr, nullptr, 0);
  EXPECT_NE(doc, nullptr);
  // Starts at the body's first paragraph and walks its siblings. Each later element adds a line
  // whatever its name, so an element after the last paragraph would show up as one more line.
  for (xmlNode* p = doc ? filho(filho(xmlDocGetRootElement(doc), "body"), "p") : nullptr; p; p = p->next) {
    if (p->type != XML_ELEMENT_NODE) continue;
    std::string linha;
    // The text of a paragraph may be split over several runs, which are joined into one line. A
    // paragraph with no text gives an empty line, and that is how the blank lines of the letters
    // are compared.
    for (xmlNode* run = p->children; run; run = run->next)
      if (xmlNode* tx = filho(run, "t")) {
        // The content comes back with the XML escapes already resolved, so &amp; is read as &. The
        // copy is freed once it has been added.
        xmlChar* c = xmlNodeGetContent(tx);
        linha += reinterpret_cast<const char*>(c);
        xmlFree(c);
      }
    linhas.push_back(linha);
  }
  xmlFreeDoc(doc);
  std::filesystem::remove(arquivo);
  return linhas;
}

class CartasOrdserv : public Base {
 protected:
  static void SetUpTestSuite() {
    abrir("CartasOrdserv");
    // The city may be stored with or without its accent. The tests read the name back through
    // cidade(), so the expected lines hold for either spelling.
    exec("update empresa set rzsocial='ASSISTENCIA LTDA', nufone1='(11) 5555-0101', cdmunicipio=(select first 1 "
         "cdmunicipio from municipio where nmmunicipio='SAO PAULO' or nmmunicipio='São Paulo') where cdempresa=1");
    exec("update usuario set nmusuario='MARIA' where cdusuario=1");
    exec("insert into marca (cdempresa, cdmarca, nmmarca) values (1, 1, 'EPSILON')");
    exec("insert into modelo (cdempresa, cdmodelo, nmmodelo) values (1, 1, 'LX-300')");
    exec("insert into cor (cdempresa, cdcor, nmcor) values (1, 1, 'PRETA')");
    exec("insert into tpequipamento (cdempresa, cdtpequipamento, nmtpequipamento) values (1, 1, 'IMPRESSORA')");
    // Equipment 1 has every detail the letters print. Equipment 2, below, has only a brand and a
    // model, for the lines that are left out.
    exec("insert into equipamento (cdempresa, cdequipamento, nmequipamento, cdmarca, cdmodelo, cdcor, nuserie, "
         "nupatrimonio, cdtpequipamento) values (1, 1, 'IMPRESSORA', 1, 1, 1, 'S123', 'P9', 1)");
    exec("insert into equipamento (cdempresa, cdequipamento, nmequipamento, cdmarca, cdmodelo) values (1, 2, 'NUA', 1, "
         "1)");
  }
  static std::string cidade() {
    return str("select m.nmmunicipio from empresa e join municipio m on m.cdmunicipio=e.cdmunicipio where "
               "e.cdempresa=1");
  }
  // Brand, model, colour, serial and patrimony are not set here: the letter finds them through the
  // equipment code. Amounts and dates are texts already in their printed form.
  static TCartaOrdserv carta(std::int32_t equipamento, bool comItens) {
    TCartaOrdserv c;
    c.nmcliente = "JOÃO";
    c.cdequipamento = equipamento;
    c.dssolucao = "Trocar a cabeça";
    c.defeitos = {"NÃO IMPRIME", "RUÍDO"};
    if (comItens) c.itens = {{"1", "CABEÇA", "150,00"}, {"2", "FITA", "20,00"}};
    c.nuordserv = "20";
    c.dtentrada = "01/03/2027";
    c.hrentrada = "09:15:00";
    c.vltotal = "170,00";
    return c;
  }
};

TEST_F(CartasOrdserv, TheStandAloneQuotationHoldsExactlyItsLines) {
  const std::string data = cidade() + ", 10 de março de 2027";
  // The whole list is compared, so a line added, lost or moved fails, and so does a changed
  // trailing space as in "A/C: ". The dots in an item line are a fixed run, the same after CABEÇA
  // as after FITA, and do not align the prices.
  std::vector<std::string> esperado = {"Orçamento de Serviço", "", data, "", "À: JOÃO", "A/C: ", "",
                                       "Ordem de Serviço: 20", "Marca: EPSILON", "Modelo: LX-300", "Cor: PRETA",
                                       "Nº Serie: S123", "", "Nº Patrimônio: P9", "", "Orçamento: ", "",
                                       "Trocar a cabeça", "", "Solução:", "", "1  CABEÇA.......... R$ 150,00",
                                       "2  FITA.......... R$ 20,00", "",
                                       "Valor do serviço a executar.................................R$ 170,00", "",
                                       "Orçamento é válido por 05 dias.", std::string(120, '.'),
                                       "Garantia de 03 (três) meses.",
                                       "Para autorização, favor reenviar este devidamente assinado para o tel. (11) "
                                       "5555-0101.",
                                       "", "Atenciosamente,", "", "MARIA", "ASSISTENCIA LTDA", "",
                                       "Acusa recebimento de:", "", "", std::string(50, '_'), "JOÃO"};
  EXPECT_EQ(ler(GerarOrcamentoAvulso(carta(1, true)), "avulso"), esperado);

  // Without colour, serial, patrimony or items those lines are left out.
  const std::vector<std::string> nua = ler(GerarOrcamentoAvulso(carta(2, false)), "avulso2");
  // The blank lines that go with the missing details leave too: "Orçamento: " comes straight after
  // the model, where the full letter has five lines between them.
  const std::vector<std::string> inicio(nua.begin(), nua.begin() + 11);
  EXPECT_EQ(inicio, (std::vector<std::string>{"Orçamento de Serviço", "", data, "", "À: JOÃO", "A/C: ", "",
                                              "Ordem de Serviço: 20", "Marca: EPSILON", "Modelo: LX-300",
                                              "Orçamento: "}));
  // The blank lines before and after the items stay when there are none, so the total stands three
  // lines below the heading: blank, blank, total.
  const auto solucao = std::find(nua.begin(), nua.end(), "Solução:");
  ASSERT_NE(solucao, nua.end());
  EXPECT_EQ(*(solucao + 2), "");
  EXPECT_EQ(*(solucao + 3), "Valor do serviço a executar.................................R$ 170,00");
  // The letter was given two defects, but this quotation prints none of them; the contract
  // quotation is the one that lists them.
  EXPECT_EQ(std::count_if(nua.begin(), nua.end(), [](const std::string& l) { return l.find("NÃO IMPRIME") != l.npos; }),
            0);
}

TEST_F(CartasOrdserv, TheContractQuotationAndTheDeliveryDeclarationHoldExactlyTheirLines) {
  // Unlike the stand-alone letter, this one joins the defects with a comma on one line and puts
  // the solution on the same line as its label.
  const std::vector<std::string> contrato = {
      "À: JOÃO", "At: ", "Assunto: Orçamento Impressora em Manutenção", "", "", "", "",
      cidade() + ", 10 de março de 2027", "", "Data do Atendimento: 01/03/2027", "Local do Atendimento: ",
      "Horário do Atendimento: 09:15:00", "Nº Chamado:", "Nº Patrimônio: P9", "Nº Serie: S123", "Marca: EPSILON",
      "Modelo: LX-300", "Cor: PRETA", "", "Defeito: NÃO IMPRIME, RUÍDO", "", "Solucao: Trocar a cabeça", "",
      "Produtos:", "1  CABEÇA.......... R$ 150,00", "2  FITA.......... R$ 20,00", "",
      "Valor a executar o serviço.................................R$ 170,00", "", "", "", std::string(43, '-'),
      "ASSISTENCIA LTDA"};
  EXPECT_EQ(ler(GerarOrcamentoContrato(carta(1, true)), "contrato"), contrato);

  // The first three literals have no comma between them and form one long paragraph. This letter
  // is built from the order number and the equipment code alone, and writes its date in figures
  // instead of with the month's name.
  const std::vector<std::string> entrega = {
      "Declaro para todos os fins de direito que recebi da ASSISTENCIA LTDA o equipamento : IMPRESSORA - Marca: "
      "EPSILON - Modelo: LX-300; referente a Ordem de Serviço Nº 20; sem devolver o respectivo \"Comprovante de "
      "Entrega\" de mesmo número que encontra-se extraviado.",
      "", cidade() + ", 10/03/2027", "", "", "", "Ass.: " + std::string(62, '_'), "", "",
      "Doc. Ident.: " + std::string(38, '_')};
  EXPECT_EQ(ler(GerarEntregaSemComprovante("20", 1), "entrega"), entrega);
}

// Typed and pasted text reaches the letter as the person wrote it: the XML
// signs are kept as text, a line tab or page break pasted from another
// program ends the line, and other control characters are not written, so
// the word processor opens the document.
TEST_F(CartasOrdserv, HostileTextReachesTheLetterAsTextAndTheDocumentStaysReadable) {
  TCartaOrdserv c = carta(2, false);
  c.nmcliente = "A & B <LTDA> \"X\"";
  // The space after \x01 is needed: a hex escape takes every hex digit that follows, so the "cab"
  // of "cabo" would become part of it. Expected are "Trocar", "fita" and " e cabo", a tab, "novo":
  // \v and \f end a line, \x01 disappears and the tab stays.
  c.dssolucao = std::string("Trocar\vfita\f e\x01 cabo\tnovo");
  // Written unescaped, this would close the text element early and the part would no longer parse,
  // or would read back differently.
  c.defeitos = {"]]> </w:t>"};
  const std::vector<std::string> l = ler(GerarOrcamentoContrato(c), "hostil");
  ASSERT_FALSE(l.empty());
  EXPECT_EQ(l.front(), "À: A & B <LTDA> \"X\"");
  EXPECT_NE(std::find(l.begin(), l.end(), "Defeito: ]]> </w:t>"), l.end());
  // The match is on the whole line, so finding it already shows that the line ended at the \v.
  const auto solucao = std::find(l.begin(), l.end(), "Solucao: Trocar");
  ASSERT_NE(solucao, l.end());
  ASSERT_LT(solucao + 2, l.end());
  EXPECT_EQ(*(solucao + 1), "fita");
  EXPECT_EQ(*(solucao + 2), " e cabo\tnovo");
}

}  // namespace
