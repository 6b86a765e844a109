// The back office of an issued NF-e against the local authority: what the
// protocol query records, cancellation, correction letters with their print and
// e-mail, and the event-text rule.
#include <filesystem>
#include <fstream>

#include "einvoice/events/orm/cartacorrecao.h"
#include "einvoice/issue/controller/dialogos_nfe.h"
#include "einvoice/issue/controller/faturamento_nfe.h"
#include "invoicing/invoices/orm/saidaxml.h"
#include "invoicing/invoices/model/saida.h"
#include "platform/db/connection.h"
#include "platform/os/system.h"
#include "tests/einvoice/issue/fixture.h"
#include "tests/platform/report/reading.h"

namespace orvane::einvoicetest {
namespace {

using einvoice::TControllerFaturamentoNFE;
using einvoice::TModelSaidaXML;
using testkit::Fault;

std::string chaveDoEnviado(std::int32_t cd) {
  const std::string xml = TModelSaidaXML::dsxml(cd, 3);
  const auto p = xml.find("Id=\"NFe");
  return p == std::string::npos ? std::string() : xml.substr(p + 7, 44);
}

int pedidosDe(const testkit::TaxAuthority& a, const std::string& raiz) {
  int n = 0;
  for (const auto& r : a.requests()) n += r.root == raiz;
  return n;
}

std::string mensagemDe(const testkit::TaxAuthority& a, const std::string& raiz) {
  std::string m;
  for (const auto& r : a.requests())
    if (r.root == raiz) m = r.message;
  return m;
}

bool falou(const testkit::ScriptedInteraction& p, const std::string& texto) {
  for (const auto& m : p.messages())
    if (m.text.find(texto) != std::string::npos) return true;
  return false;
}

std::string erroDe(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

class BackOffice : public IssueFixture {};

TEST_F(BackOffice, TheQueryRecordsWhatTheAuthorityHoldsAndNothingIsAskedWithAMessageList) {
  // Sent while the authority took the request and dropped it unanswered: "99" with its
  // signed text, unknown there (a send refused before it left would stay not sent).
  authority->unreachable(true);
  const std::int32_t desconhecida = nota();
  s->person.answer(core::ButtonOk);  // homologation
  s->person.answer(core::ButtonNo);  // not sent again now
  EXPECT_FALSE(TControllerFaturamentoNFE::Enviar(desconhecida, false));
  ASSERT_EQ(coluna(desconhecida, "nustdocumento"), "99");
  ASSERT_FALSE(TModelSaidaXML::dsxml(desconhecida, 3).empty());
  authority->unreachable(false);
  usarServicos(servicos(*authority, pasta / "consulta"));

  // Authorised while the answer was lost: "99" as well.
  exec("update empresawebservice set timeout = 2000 where cdempresa = 1");
  const std::int32_t perdida = nota();
  authority->fault("enviNFe", Fault::Hang);
  EXPECT_FALSE(TControllerFaturamentoNFE::Enviar(perdida, true));
  exec("update empresawebservice set timeout = 4000 where cdempresa = 1");
  ASSERT_EQ(coluna(perdida, "nustdocumento"), "99");
  const std::string chavePerdida = chaveDoEnviado(perdida);

  s->person.clear();
  std::vector<std::string> avisos;
  TControllerFaturamentoNFE::Consulta(desconhecida, &avisos, false);
  TControllerFaturamentoNFE::Consulta(perdida, &avisos, false);

  EXPECT_EQ(coluna(desconhecida, "nustdocumento"), "98");
  EXPECT_TRUE(TModelSaidaXML::dsxml(desconhecida, 3).empty()) << "the next send signs a new document";
  EXPECT_EQ(avisos, std::vector<std::string>{"Nota " + coluna(desconhecida, "nusaida") +
                                             " não consta na base de dados da Sefaz."});
  EXPECT_EQ(coluna(perdida, "nustdocumento"), "00");
  EXPECT_EQ(coluna(perdida, "nuchavenfe"), chavePerdida);
  EXPECT_EQ(coluna(perdida, "nuprotocoloautorizacao"), authority->protocolOf(chavePerdida));
  EXPECT_FALSE(TModelSaidaXML::dsxml(perdida, 1).empty());
  for (const auto& m : s->person.messages())
    EXPECT_NE(m.kind, core::MessageKind::Confirmation) << "nothing is asked: " << m.text;
  EXPECT_EQ(authority->authorisations(chavePerdida), 1);
}

TEST_F(BackOffice, AnInvoiceTheAuthorityHoldsUnderAnotherKeyGoesTo97WithThatKey) {
  const std::int32_t cd = autorizada();
  const std::string chave = coluna(cd, "nuchavenfe");
  // The invoice lost its record and was given another numeric code.
  exec("update saida set nustdocumento = '98', nuchavenfe = null, nuprotocoloautorizacao = null, cnf = cnf + 1 "
       "where cdempresa = 1 and cdsaida = :c",
       {{"c", cd}});
  exec("delete from saidaxml where cdempresa = 1 and cdsaida = :c", {{"c", cd}});

  TControllerFaturamentoNFE::Consulta(cd, nullptr, false);
  EXPECT_EQ(coluna(cd, "nustdocumento"), "97");
  EXPECT_EQ(coluna(cd, "nuchavenfeauxiliar"), chave);
  EXPECT_EQ(std::stoi(coluna(cd, "cnf")), std::stoi(chave.substr(35, 8)));
  EXPECT_TRUE(falou(s->person, "Nota " + coluna(cd, "nusaida") +
                                   " está EMITIDA na SEFAZ com uma chave diferente do sistema."));
}

// The key typed for the query of an invoice without its document is taken whole: one
// with a letter, a digit short or a wrong check digit is refused as typed before anything
// is asked of the authority; the key as the printed forms show it (after "NFe", in
// groups of four) is the key.
TEST_F(BackOffice, AKeyTypedForTheQueryIsRefusedUnlessItIsAKey) {
  const std::int32_t cd = autorizada();
  const std::string chave = coluna(cd, "nuchavenfe");
  exec("update saida set nustdocumento = '98', nuchavenfe = null, nuprotocoloautorizacao = null, cnf = cnf + 1 "
       "where cdempresa = 1 and cdsaida = :c",
       {{"c", cd}});
  exec("delete from saidaxml where cdempresa = 1 and cdsaida = :c", {{"c", cd}});
  std::string comLetra = chave;
  comLetra[20] = 'A';
  std::string digitoErrado = chave;
  digitoErrado[43] = digitoErrado[43] == '9' ? '0' : static_cast<char>(digitoErrado[43] + 1);
  for (const std::string& digitada : {comLetra, chave.substr(0, 43), digitoErrado, chave + "1"}) {
    s->person.forgetAnswers();
    s->person.answer(core::ButtonOk);  // homologation
    s->person.answerText(digitada);
    const int antes = pedidosDe(*authority, "consSitNFe");
    EXPECT_EQ(erroDe([&] { TControllerFaturamentoNFE::Consulta(cd, nullptr, true); }),
              "Chave de acesso inválida: " + digitada + "\rA chave tem 44 dígitos.");
    EXPECT_EQ(pedidosDe(*authority, "consSitNFe"), antes) << digitada;
    EXPECT_EQ(coluna(cd, "nustdocumento"), "98");
  }
  std::string agrupada = "NFe";
  for (std::size_t i = 0; i < chave.size(); i += 4) agrupada += " " + chave.substr(i, 4);
  s->person.forgetAnswers();
  s->person.answer(core::ButtonOk);
  s->person.answerText(agrupada);
  s->person.answer(core::ButtonYes);  // "Processar no sistema?"
  EXPECT_EQ(erroDe([&] { TControllerFaturamentoNFE::Consulta(cd, nullptr, true); }), "");
  EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
  EXPECT_EQ(coluna(cd, "nuchavenfe"), chave);
}

// A cancellation the query finds is written with its answer in one transaction: a
// failure while storing the answer leaves the invoice authorised, and the next query
// records both.
TEST_F(BackOffice, ACancellationFoundByTheQueryIsRecordedWithItsAnswerInOneTransaction) {
  const std::int32_t cd = autorizada();
  authority->cancel(coluna(cd, "nuchavenfe"), "Cancelada em outra estacao");
  // An answer stored earlier, its row held by another workstation.
  TModelSaidaXML::AdicionarEnviado(cd, 2, "<antigo/>", false);
  platform::db::Connection outra;
  outra.open(testkit::settingsFor(s->file()));
  {
    platform::db::Transaction trava(outra);
    trava.execute("update saidaxml set dsxml = dsxml where cdempresa = 1 and cdsaida = :c and cdtpsaidaxml = 2",
                  {{"c", cd}});
    s->person.answer(core::ButtonOk);   // homologation
    s->person.answer(core::ButtonOk);   // the key
    s->person.answer(core::ButtonYes);  // "Processar cancelamento no sistema?"
    EXPECT_ANY_THROW(TControllerFaturamentoNFE::Consulta(cd, nullptr, true));
    EXPECT_EQ(coluna(cd, "nustdocumento"), "00") << "nothing written without the answer";
    trava.rollback();
  }
  outra.close();
  s->person.forgetAnswers();
  s->person.answer(core::ButtonOk);
  s->person.answer(core::ButtonOk);
  s->person.answer(core::ButtonYes);
  TControllerFaturamentoNFE::Consulta(cd, nullptr, true);
  EXPECT_EQ(coluna(cd, "nustdocumento"), "02");
  EXPECT_NE(TModelSaidaXML::dsxml(cd, 2).find("Cancelamento de NF-e homologado"), std::string::npos);
}

TEST_F(BackOffice, ACancellationRegisteredIn135Or155StoresItsAnswerAndTheInvoiceIsCancelled) {
  struct Caso {
    int cStat;  // 0: the authority decides (135 for a key it authorised)
    bool registrada;
  };
  for (const Caso c : {Caso{0, true}, Caso{155, true}, Caso{573, false}}) {
    const std::int32_t cd = autorizada();
    if (c.cStat) authority->eventOutcomes({c.cStat});
    s->person.answerText("  Desistência do cliente após a emissão");
    EXPECT_EQ(TControllerFaturamentoNFE::cancelar_nfe(cd), c.registrada) << c.cStat;
    const std::string resposta = TModelSaidaXML::dsxml(cd, 2);
    if (!c.registrada) {
      EXPECT_TRUE(resposta.empty());
      EXPECT_TRUE(coluna(cd, "nuprotocolocancelamento").empty());
      EXPECT_TRUE(falou(s->person, "Status: 573 - "));
      continue;
    }
    EXPECT_NE(resposta.find("<procEventoNFe"), std::string::npos);
    EXPECT_NE(resposta.find("<tpEvento>110111</tpEvento>"), std::string::npos);
    EXPECT_NE(resposta.find("<xJust>Desistencia do cliente apos a emissao</xJust>"), std::string::npos);
    EXPECT_EQ(coluna(cd, "dscancelamento"), "Desistencia do cliente apos a emissao");
    EXPECT_FALSE(coluna(cd, "nuprotocolocancelamento").empty());
    EXPECT_TRUE(falou(s->person, "Status: " + std::to_string(c.cStat ? c.cStat : 135) + " - "));
    // As the invoice form does after a registered cancellation.
    ASSERT_TRUE(invoicing::TModelSaida::CancelarNF(cd, "02"));
    EXPECT_EQ(coluna(cd, "nustdocumento"), "02");
    EXPECT_FALSE(TModelSaidaXML::dsxml(cd, 2).empty());
  }
  // A justification that is never long enough sends nothing.
  const std::int32_t cd = autorizada();
  const int antes = pedidosDe(*authority, "envEvento");
  s->person.answerText("curta demais");
  EXPECT_FALSE(TControllerFaturamentoNFE::cancelar_nfe(cd));
  EXPECT_EQ(pedidosDe(*authority, "envEvento"), antes);
  // Nor one longer than the layout takes (255; a correction letter 1000): refused
  // with its length before anything is signed, the invoice as it was.
  s->person.answerText(std::string(256, 'x'));
  EXPECT_EQ(erroDe([&] { TControllerFaturamentoNFE::cancelar_nfe(cd); }),
            "O texto do evento tem 256 caracteres; a SEFAZ aceita no máximo 255.");
  s->person.answerText(std::string(1001, 'x'));
  EXPECT_EQ(erroDe([&] { TControllerFaturamentoNFE::CartaCorrecao(cd); }),
            "O texto do evento tem 1001 caracteres; a SEFAZ aceita no máximo 1000.");
  EXPECT_EQ(pedidosDe(*authority, "envEvento"), antes);
  EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
}

TEST_F(BackOffice, ACorrectionLetterIsRecordedPrintedAndMailedWithItsXmlAndPdf) {
  const std::int32_t cd = autorizada();
  const std::string chave = coluna(cd, "nuchavenfe");
  usarSmtp();
  s->person.answerText("Onde se lê 'caixa', leia-se pacote |volume");
  s->person.answer(core::ButtonOk);   // homologation
  s->person.answer(core::ButtonOk);   // "Carta de Correção enviada com sucesso."
  s->person.answer(core::ButtonYes);  // e-mail it
  s->person.answerText("cliente@exemplo.test");
  TControllerFaturamentoNFE::CartaCorrecao(cd);

  einvoice::TcartacorrecaoList cartas;
  ASSERT_TRUE(cartas.LerPor("cdsaida", cd));
  ASSERT_EQ(cartas.Count(), 1);
  const einvoice::TCartaCorrecao& c = cartas[0];
  EXPECT_EQ(c.nseqevento, 1);
  EXPECT_EQ(c.dscartacorrecao, "Onde se le caixa, leia-se pacote volume");
  EXPECT_FALSE(c.nuprotocolo.empty());
  EXPECT_FALSE(c.tsemissao.isEmpty());
  EXPECT_NE(c.dsxml.find("<procEventoNFe"), std::string::npos);
  EXPECT_NE(c.dsxml.find("<xCorrecao>Onde se le caixa, leia-se pacote volume</xCorrecao>"), std::string::npos)
      << c.dsxml;
  EXPECT_EQ(coluna(cd, "nseqevento"), "1");
  EXPECT_NE(mensagemDe(*authority, "envEvento").find("<cOrgao>35</cOrgao>"), std::string::npos);
  EXPECT_EQ(previas.size(), 1u) << "the letter's form previewed";

  const auto mails = smtp->received();
  ASSERT_EQ(mails.size(), 1u);
  const auto& m = mails[0];
  EXPECT_EQ(m.to, std::vector<std::string>{"cliente@exemplo.test"});
  EXPECT_EQ(m.subject, "Carta de Correção da Nota " + coluna(cd, "nusaida") + " da Empresa EMPRESA TESTE");
  EXPECT_NE(m.body.find("Segue em anexo a carta de correção."), std::string::npos);
  ASSERT_EQ(m.attachments.size(), 2u);
  EXPECT_EQ(m.attachments[0].filename, chave + "-" + std::to_string(c.cdcartacorrecao) + "ProcEventoNFe.xml");
  EXPECT_EQ(m.attachments[0].bytes, c.dsxml);
  EXPECT_EQ(m.attachments[1].filename, "110110" + chave + "01-procEventoNFe.pdf");
  const auto pdf = pasta / "carta.pdf";
  std::ofstream(pdf, std::ios::binary) << m.attachments[1].bytes;
  const std::string texto = testreport::pdfText(pdf);
  EXPECT_NE(texto.find("CARTA DE CORREÇÃO"), std::string::npos) << texto;
  EXPECT_NE(texto.find("leia-se pacote"), std::string::npos) << texto;
  EXPECT_FALSE(std::filesystem::exists(platform::os::userTempDir() / m.attachments[1].filename))
      << "the files are deleted once sent";

  // The stored letter printed again from the notes' grid; a stored text cut short is no
  // letter: nothing is previewed from the part of it that reads.
  TControllerFaturamentoNFE::ImprimirCartaCorrecao(cd, c.dsxml);
  EXPECT_EQ(previas.size(), 2u);
  const std::string erro = "O evento gravado da nota " + coluna(cd, "nusaida") +
                           " não é um XML de evento válido.\rO evento não pode ser impresso.";
  for (const std::string& danificado : {c.dsxml.substr(0, c.dsxml.size() / 2), std::string("<procEventoNFe/>")}) {
    EXPECT_EQ(erroDe([&] { TControllerFaturamentoNFE::ImprimirCartaCorrecao(cd, danificado); }), erro);
    EXPECT_EQ(erroDe([&] { TControllerFaturamentoNFE::GerarPDFCartaCorrecao(cd, danificado); }), erro);
  }
  EXPECT_EQ(previas.size(), 2u);
}

TEST_F(BackOffice, ALetterOfASeries900GoesToOrgan90AndNineLettersRefuseAnother) {
  exec("insert into serie (cdempresa, cdserie, nudocfiscalicms, nmserie, nuserie, nusequencia) "
       "values (1, 9, '55', 'SCAN', '900', 0)");
  const std::int32_t cd = nota();
  exec("update saida set cdserie = 9 where cdempresa = 1 and cdsaida = :c", {{"c", cd}});
  ASSERT_TRUE(TControllerFaturamentoNFE::Enviar(cd, true));
  s->person.answerText("Quantidade correta: dez unidades");
  TControllerFaturamentoNFE::CartaCorrecao(cd);
  EXPECT_NE(mensagemDe(*authority, "envEvento").find("<cOrgao>90</cOrgao>"), std::string::npos);

  // Nine letters: refused before anything is asked or sent; an invoice that came
  // with ten (imported letters) takes an eleventh; one holding the layout's last
  // sequence (20) takes no more, nor does one whose last letter is held at 20.
  for (int cartas : {9, 10, 20, 19}) {
    const std::int32_t outra = autorizada();
    for (int i = 1; i <= cartas; ++i)
      exec("insert into cartacorrecao (cdempresa, cdcartacorrecao, cdsaida, nseqevento) values (1, :c, :s, :n)",
           {{"c", outra * 100 + i}, {"s", outra}, {"n", i}});
    if (cartas == 19) exec("update saida set nseqevento = 20 where cdempresa = 1 and cdsaida = :c", {{"c", outra}});
    const int antes = pedidosDe(*authority, "envEvento");
    if (cartas != 10) {
      EXPECT_EQ(erroDe([&] { TControllerFaturamentoNFE::CartaCorrecao(outra); }),
                "Excedeu o número de carta de correção para esta nota.");
      EXPECT_EQ(pedidosDe(*authority, "envEvento"), antes);
    } else {
      s->person.answerText("Quantidade correta: onze unidades");
      EXPECT_EQ(erroDe([&] { TControllerFaturamentoNFE::CartaCorrecao(outra); }), "");
      EXPECT_EQ(pedidosDe(*authority, "envEvento"), antes + 1);
      EXPECT_NE(mensagemDe(*authority, "envEvento").find("<nSeqEvento>11</nSeqEvento>"), std::string::npos);
    }
  }
}

// Registered at the authority but not written here: said in the letter's own words;
// the next letter of the invoice records the kept one before anything new goes.
TEST_F(BackOffice, ALetterTheAuthorityRegisteredButThatWasNotWrittenIsRecordedByTheNextOne) {
  const std::int32_t cd = autorizada();
  exec("CREATE EXCEPTION e_carta_teste 'falha ao gravar a carta'");
  exec("CREATE TRIGGER t_carta_teste FOR cartacorrecao BEFORE INSERT AS BEGIN EXCEPTION e_carta_teste; END");
  const int antes = pedidosDe(*authority, "envEvento");
  s->person.answerText("Peso liquido correto: nove quilos");
  const std::string erro = erroDe([&] { TControllerFaturamentoNFE::CartaCorrecao(cd); });
  EXPECT_EQ(erro.rfind("Carta de Correção enviada com sucesso, PORÉM OCORREU UM ERRO AO GRAVAR NA BASE DE DADOS. "
                       "ENTRE EM CONTATO COM A ORVANE PARA REGULARIZAR A GRAVAÇÃO.\r",
                       0),
            0u)
      << erro;
  EXPECT_EQ(pedidosDe(*authority, "envEvento"), antes + 1);
  einvoice::TcartacorrecaoList cartas;
  EXPECT_FALSE(cartas.LerPor("cdsaida", cd));

  exec("DROP TRIGGER t_carta_teste");
  exec("DROP EXCEPTION e_carta_teste");
  s->person.answerText("Outro texto que nao deve seguir");
  EXPECT_EQ(erroDe([&] { TControllerFaturamentoNFE::CartaCorrecao(cd); }), "");
  EXPECT_EQ(pedidosDe(*authority, "envEvento"), antes + 1) << "the kept letter is found, not sent again";
  ASSERT_TRUE(cartas.LerPor("cdsaida", cd));
  ASSERT_EQ(cartas.Count(), 1);
  EXPECT_EQ(cartas[0].dscartacorrecao, "Peso liquido correto: nove quilos");
}

// The authority already holds the invoice's first letter (its record was lost
// here): the duplicate answer is settled by what the authority holds of the invoice,
// and the letter goes at once with the sequence after the highest it holds.
TEST_F(BackOffice, AfterADuplicateEventTheLetterTakesTheSequenceAfterTheAuthoritysHighest) {
  const std::int32_t cd = autorizada();
  const std::string chave = coluna(cd, "nuchavenfe");
  authority->correctionLetter(chave, "Carta registrada por outra estacao");
  const int antes = pedidosDe(*authority, "envEvento");
  s->person.answerText("Peso bruto correto: doze quilos");
  EXPECT_EQ(erroDe([&] { TControllerFaturamentoNFE::CartaCorrecao(cd); }), "");
  EXPECT_EQ(pedidosDe(*authority, "envEvento"), antes + 2) << "sequence 1 refused as held, then sequence 2";
  EXPECT_NE(mensagemDe(*authority, "envEvento").find("<nSeqEvento>2</nSeqEvento>"), std::string::npos);
  einvoice::TcartacorrecaoList cartas;
  ASSERT_TRUE(cartas.LerPor("cdsaida", cd));
  ASSERT_EQ(cartas.Count(), 1) << "the other station's letter is not this one's";
  EXPECT_EQ(cartas[0].nseqevento, 2);
  EXPECT_EQ(cartas[0].dscartacorrecao, "Peso bruto correto: doze quilos");
  EXPECT_EQ(coluna(cd, "nseqevento"), "2");
  EXPECT_TRUE(falou(s->person, "Carta de Correção enviada com sucesso."));
}

TEST_F(BackOffice, StatusValidationAndTheTaxpayerRegisterQuery) {
  authority->statusAnswer(107, 1, "");
  TControllerFaturamentoNFE::StatusServico();
  EXPECT_EQ(s->person.messages().back().text, "Serviço em Operação");

  // Validation signs and shows the document without sending or storing it.
  const std::int32_t cd = nota();
  s->person.clear();
  TControllerFaturamentoNFE::Validar(cd);
  EXPECT_TRUE(falou(s->person, "Chave: 35"));
  EXPECT_EQ(previas, std::vector<int>{1});
  EXPECT_EQ(pedidosDe(*authority, "enviNFe"), 0);
  EXPECT_TRUE(TModelSaidaXML::dsxml(cd, 3).empty());
  EXPECT_EQ(coluna(cd, "nustdocumento"), "98");

  // The recipient's register: its state and CNPJ kept when the person types nothing.
  authority->registerTaxpayer("11222333000181", "CLIENTE TESTE SA");
  s->person.answerText("");
  s->person.answerText("");
  TControllerFaturamentoNFE::ConsultaCadastro(cd);
  EXPECT_NE(mensagemDe(*authority, "ConsCad").find("<CNPJ>11222333000181</CNPJ>"), std::string::npos);
  ASSERT_FALSE(s->person.shownTexts().empty());
  EXPECT_NE(s->person.shownTexts().back().find("<xNome>CLIENTE TESTE SA</xNome>"), std::string::npos);
  // A document of 11 digits goes as a CPF, its punctuation left out.
  s->person.answerText("");
  s->person.answerText(" 529.982.247-25 ");
  TControllerFaturamentoNFE::ConsultaCadastro(cd);
  const std::string cpf = mensagemDe(*authority, "ConsCad");
  EXPECT_NE(cpf.find("<CPF>52998224725</CPF>"), std::string::npos) << cpf;
  EXPECT_EQ(cpf.find("<CNPJ>"), std::string::npos) << cpf;
}

TEST_F(BackOffice, AnInvoiceWhoseDocumentWentToProductionCannotBeDeleted) {
  const std::int32_t cd = autorizada();
  EXPECT_TRUE(erroDe([&] { TControllerFaturamentoNFE::verificarSeNotaJaFoiEnviada(cd); }).empty())
      << "a homologation document has no fiscal value";
  std::string xml = TModelSaidaXML::dsxml(cd, 1);
  for (std::size_t p = xml.find("<tpAmb>2</tpAmb>"); p != std::string::npos; p = xml.find("<tpAmb>2</tpAmb>", p))
    xml.replace(p, 16, "<tpAmb>1</tpAmb>");
  TModelSaidaXML::AdicionarEnviado(cd, 1, xml, true);
  EXPECT_EQ(erroDe([&] { TControllerFaturamentoNFE::verificarSeNotaJaFoiEnviada(cd); }),
            "A nota " + coluna(cd, "nusaida") + " já foi enviada para a Sefaz.\rNáo é possível ser excluída.");
}

TEST(TextoEvento, FifteenCharactersBesidesTheBlanksAndTheTextCleanedForTheXml) {
  struct Caso {
    const char* digitado;
    bool valido;
    const char* limpo;
  };
  for (const Caso c : {Caso{"   quatorze letra   ", false, ""}, Caso{"quinze  letras.", true, "quinze  letras."},
                       Caso{"  Correção da Operação", true, "Correcao da Operacao"},
                       Caso{"pedido 'A' | item três", true, "pedido A  item tres"},
                       Caso{"ÀÉÍÓÚ àéíóú Çç ñ", true, "AEIOU aeiou Cc ñ"}}) {
    EXPECT_EQ(einvoice::TextoEventoValido(c.digitado), c.valido) << c.digitado;
    if (c.valido) {
      EXPECT_EQ(einvoice::LimparTextoEvento(c.digitado), c.limpo) << c.digitado;
    }
  }
}

}  // namespace
}  // namespace orvane::einvoicetest
