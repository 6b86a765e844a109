// Simple: the "Nota" writer and reader, the taxation codes, the city's messages, and the
// provider against a local Simple service over HTTPS that checks the credentials of
// every operation and is sent no client certificate.
#include <gtest/gtest.h>

#include <fstream>

#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/simple/provider.h"
#include "platform/dfe/xml.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/simple_service.h"
#include "tests/support/municipal_kit.h"

namespace {

namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;
namespace core = orvane::core;
using namespace orvane::dfe::nfse;
using orvane::dfe::TZAZiTipoAmbiente;
using orvane::testkit::ServicoSimple;

// Serves both as the section name in the generated cidades.ini and as the argument of
// SetCodigoMunicipio. The two must stay equal, or the city's Provedor and address are not found.
constexpr int kCidadeSimple = 3304557;

// Builds a component ready to issue notes: it writes a one-city ini pointing at url, then sets
// folders, trust, certificate and credentials, and picks the city last. Each test passes its own
// nome, which names its scratch folder.
std::unique_ptr<TZAZiNFSeX> componenteSimple(const std::string& nome, const std::string& url) {
  const std::filesystem::path pasta = orvane::testdfe::scratchFolder(nome);
  {
    // The stream lives in its own block so that it is flushed and closed before the component is
    // given the path.
    std::ofstream o(pasta / "cidades.ini", std::ios::binary);
    o << "[" << kCidadeSimple << "]\r\nNome=Cidade Simple\r\nUF=RJ\r\nProvedor=Simple\r\nVersao=1.00\r\nProRecepcionar="
      << url << "\r\n";
  }
  auto c = std::make_unique<TZAZiNFSeX>();
  TConfiguracoesNFSe& cfg = c->Configuracoes;
  cfg.Arquivos.IniServicos = pasta / "cidades.ini";
  cfg.Arquivos.PathSalvar = pasta / "salvar";
  cfg.Arquivos.PathNFSe = pasta / "nfse";
  cfg.Arquivos.Salvar = true;
  // The folders must exist even when nothing gets saved: the damaged-note test walks PathNFSe, and
  // a directory iterator throws on a missing folder.
  for (const auto& p : {cfg.Arquivos.PathSalvar, cfg.Arquivos.PathNFSe}) std::filesystem::create_directories(p);
  cfg.WebServices.CertificadosConfiaveis = nt::pki().caCert;
  cfg.WebServices.TimeOut = 10000;
  cfg.WebServices.Ambiente = TZAZiTipoAmbiente::taProducao;
  const auto& certs = orvane::testdfe::testCertificates();
  cfg.Certificados.ArquivoPFX = certs.issuerP12;
  cfg.Certificados.Senha = "ref.senha";
  // Senha above holds a reference, not the password. This resolver turns "ref.senha" into the real
  // one and answers any other reference with an empty string. The password is captured by copy, so
  // the lambda does not depend on certs.
  cfg.Segredos = [senha = certs.password](std::string_view ref) { return ref == "ref.senha" ? senha : std::string(); };
  cfg.Geral.Emitente.CNPJ = "12.345.678/0001-95";
  cfg.Geral.Emitente.InscMun = "998877";
  cfg.Geral.Emitente.WSUser = "simple.user";
  // The ampersand is deliberate: it cannot stand raw in XML text, so a message carrying this
  // password has to escape it.
  cfg.Geral.Emitente.WSSenha = "Simpl&s";
  // Comes after the ini path and the credentials are set, since the city's section in that ini is
  // what names the provider.
  cfg.Geral.SetCodigoMunicipio(kCidadeSimple);
  return c;
}

// Fills a note whose amounts agree with each other: 2 units at 50 make the item total of 100,
// which is also the service value and the tax base. The tests look the note up again by this RPS
// number and date, so changing a default here means changing their expectations too.
void preencherSimple(TNFSe& n, const std::string& rps = "41") {
  n.Prestador.IdentificacaoPrestador.CpfCnpj = "12.345.678/0001-95";
  n.IdentificacaoRps.Numero = rps;
  n.IdentificacaoRps.Serie = "A";
  n.DataEmissao = n.DataEmissaoRps = core::DateTime::fromCivil(2024, 3, 5);
  n.Servico.Valores.ValorServicos = n.Servico.Valores.BaseCalculo = 100;
  n.Servico.Valores.ValorIss = 5;
  n.Tomador.IdentificacaoTomador.CpfCnpj = "111.444.777-35";
  auto& it = n.Servico.ItemServico.New();
  it.ItemListaServico = "01.07";
  it.Descricao = "Suporte";
  it.ValorUnitario = 50;
  it.Quantidade = 2;
  it.ValorTotal = 100;
}

// Flattens the errors to one "code|description" line each, so an empty result means no error. The
// city's own messages arrive without a code and therefore start with "|".
std::string errosSimple(const TNFSeWebserviceResponse& r) {
  std::string s;
  for (std::size_t i = 0; i < r.Erros.Count(); ++i) s += r.Erros[i].Codigo + "|" + r.Erros[i].Descricao + "\n";
  return s;
}

TEST(NfseSimple, NotaWriterObservationSlicesAndCodes) {
  // Nothing is sent in this test, so the address does not have to answer.
  auto c = componenteSimple("simple-doc", "https://127.0.0.1:1/ws");
  ASSERT_NE(c->Provider(), nullptr) << "Simple not registered with the factory";
  EXPECT_EQ(c->Provider()->NomeClasse(), "TZAZiNFSeProviderSimple");
  // The observation is cut into pieces of 100 characters, at most ten. So 250 gives 100, 100 and
  // 50; 1200 fills ten pieces and its last 200 characters are dropped; an empty text still writes
  // one empty sObservacao1.
  const struct {
    std::size_t tamanho;
    std::vector<std::size_t> fatias;
  } casos[] = {{250, {100, 100, 50}}, {1200, {100, 100, 100, 100, 100, 100, 100, 100, 100, 100}}, {0, {0}}};
  for (const auto& k : casos) {
    // The component is shared by the cases, so the list is emptied to leave one note in each
    // round.
    c->NotasFiscais.Clear();
    TNotaFiscal& n = c->NotasFiscais.New();
    preencherSimple(n.NFSe());
    n.NFSe().OutrasInformacoes = std::string(k.tamanho, 'o');
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(n.GerarXML());
    pd::XmlElement r = d.root();
    // Declared outside the loop because its final value names the first element that must be
    // absent.
    std::size_t i = 0;
    for (; i < k.fatias.size(); ++i) {
      pd::XmlElement e = r.child("sObservacao" + std::to_string(i + 1));
      ASSERT_TRUE(e) << k.tamanho << " " << i;
      EXPECT_EQ(e.text().size(), k.fatias[i]);
    }
    // One past the last piece: sObservacao4 for 250 characters, sObservacao11 for 1200,
    // sObservacao2 for none.
    EXPECT_FALSE(r.child("sObservacao" + std::to_string(i + 1)));
    // One item, written with two digits.
    EXPECT_EQ(r.child("iLinhas").text(), "01");
    EXPECT_EQ(r.child("sContribuinte").text(), "12345678000195");
    EXPECT_EQ(r.child("dDataRecibo").text(), "2024-03-05");
    EXPECT_EQ(r.child("nValorTotal").text(), "100.00");
    EXPECT_FALSE(r.child("tTomador").child("sTipoTomador"));
  }
  bool ok = false;
  EXPECT_EQ(c->Provider()->TipoTributacaoRPSToStr(TTipoTributacaoRPS::ttExpServicos), "T");
  // This kind of taxation has no code at the city, and the writer gives an empty string instead of
  // failing.
  EXPECT_EQ(c->Provider()->TipoTributacaoRPSToStr(TTipoTributacaoRPS::ttTribforaMunIsento), "");
  // Reading accepts the code in lower case and reports through ok that it was recognised.
  EXPECT_EQ(c->Provider()->StrToTipoTributacaoRPS(ok, "r"), TTipoTributacaoRPS::ttRetidonoMun);
  EXPECT_TRUE(ok);
  // The city's texts: only its two success words are no error.
  const std::pair<const char*, const char*> mensagens[] = {
      {"<r><Nota><sRetorno>Atualizado OK</sRetorno></Nota></r>", ""},
      {"<r><Nota><sRetorno></sRetorno></Nota></r>", "|\n"},
      {"<r><Nota><sRetorno>RPS duplicado</sRetorno></Nota></r>", "|RPS duplicado\n"},
      {"<r><CancelamentoNota><sRetornoCanc>Nota Cancelada</sRetornoCanc></CancelamentoNota></r>", ""}};
  // An empty sRetorno is not taken as success: it yields an error with neither code nor text,
  // hence the bare "|" line.
  for (const auto& [texto, erros] : mensagens) {
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(texto);
    // A fresh response for each message, so errors from one case cannot show up in the next.
    TNFSeEmiteResponse r;
    TZAZiNFSeProviderSimple::ProcessarMensagemErros(d.root(), r);
    EXPECT_EQ(errosSimple(r), erros) << texto;
  }
  // A returned item with a zero unit value is refused, not divided.
  TNFSe lido;
  TtpXML tipo;
  std::string tratado;
  // The federal withholdings are summed in cents: 0,10 and 0,20 are 0,30 exactly.
  TNFSe retencoes;
  ASSERT_TRUE(c->Provider()->LerXML("<Nota><iNota>2</iNota><nValorTotal>1.00</nValorTotal><nPisPasep>0.10</nPisPasep>"
                                    "<nCofins>0.20</nCofins></Nota>",
                                    retencoes, tipo, tratado));
  // Compared exactly on purpose. Added as doubles, 0.10 and 0.20 give 0.30000000000000004, which
  // is not 0.3; 10 and 20 cents give 30.
  EXPECT_EQ(retencoes.Servico.Valores.RetencoesFederais, 0.3);
  EXPECT_THROW(c->Provider()->LerXML("<Nota><iNota>1</iNota><tItens><Itens><nValorServico>0</nValorServico>"
                                     "<nValorTotal>10.00</nValorTotal></Itens></tItens></Nota>",
                                     lido, tipo, tratado),
               std::exception);
  // The quantity comes from the amounts in money: 0,30 over 0,10 is 3 exactly.
  TNFSe itens;
  ASSERT_TRUE(c->Provider()->LerXML("<Nota><iNota>3</iNota><tItens><Itens><nValorServico>0.10</nValorServico>"
                                    "<nValorTotal>0.30</nValorTotal></Itens></tItens></Nota>",
                                    itens, tipo, tratado));
  ASSERT_EQ(itens.Servico.ItemServico.Count(), 1u);
  // Dividing the doubles 0.30 by 0.10 gives slightly less than 3, so this exact comparison holds
  // only if the division works on money amounts: 30 cents over 10.
  EXPECT_EQ(itens.Servico.ItemServico[0].Quantidade, 3.0);
  // A list of items longer than a note holds refuses the text, naming the group.
  std::string muitos = "<Nota><iNota>4</iNota><tItens>";
  for (int i = 0; i < 991; ++i) muitos += "<Itens><nValorServico>1.00</nValorServico><nValorTotal>1.00</nValorTotal></Itens>";
  muitos += "</tItens></Nota>";
  TNFSe demais;
  // A try block instead of EXPECT_THROW, because the message has to be inspected as well.
  try {
    c->Provider()->LerXML(muitos, demais, tipo, tratado);
    ADD_FAILURE() << "991 items were taken";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("Itens"), std::string::npos) << e.what();
  }
  // The refusal leaves the target note without items, not with the ones read before the limit was
  // hit.
  EXPECT_EQ(demais.Servico.ItemServico.Count(), 0u);
}

TEST(NfseSimple, SendQueriesAndCancellationAgainstTheCity) {
  ServicoSimple s;
  auto c = componenteSimple("simple-servicos", s.url());
  TNotaFiscal& n = c->NotasFiscais.New();
  preencherSimple(n.NFSe());
  n.NFSe().OutrasInformacoes = "Pedido 77";
  c->Emitir("1");
  ASSERT_TRUE(c->WebService.Emite.Sucesso) << errosSimple(c->WebService.Emite);
  EXPECT_EQ(s.chamadas().back().operacao, "LeRPSeGravaNota");
  // The component does have a certificate configured, so this checks that the provider keeps it
  // out of the connection.
  EXPECT_FALSE(s.chamadas().back().certificado);

  TNFSeConsultaNFSeporRpsResponse& q = c->WebService.ConsultaNFSeporRps;
  // The response object also carries the query's input, so it is cleared before the RPS number is
  // set, not after.
  q.Clear();
  q.InfConsultaNFSe.NumeroRps = "41";
  c->Provider()->ConsultaNFSeporRps();
  // The RPS number alone is not enough: without the receipt date the query ends in X136.
  EXPECT_NE(errosSimple(q).find("X136"), std::string::npos);
  // The same day that preencherSimple gives the note. The number set above is still in q, so only
  // the date is added.
  q.InfConsultaNFSe.DataRecibo = core::DateTime::fromCivil(2024, 3, 5);
  c->Provider()->ConsultaNFSeporRps();
  ASSERT_TRUE(q.Sucesso) << errosSimple(q);
  // Emptied so that the single note counted below can only have come from the period query.
  c->NotasFiscais.Clear();
  c->ConsultarNFSePorPeriodo(core::DateTime::fromCivil(2024, 3, 1), core::DateTime::fromCivil(2024, 3, 31));
  ASSERT_TRUE(c->WebService.ConsultaNFSe.Sucesso) << errosSimple(c->WebService.ConsultaNFSe);
  EXPECT_EQ(s.chamadas().back().operacao, "ListarNotas");
  EXPECT_NE(s.chamadas().back().corpo.find("<dDataInicial>2024-03-01</dDataInicial><dDataFinal>2024-03-31</dDataFinal>"),
            std::string::npos);
  ASSERT_EQ(c->NotasFiscais.Count(), 1u);
  const TNFSe& lida = c->NotasFiscais[0].NFSe();
  EXPECT_EQ(lida.Numero, "501");
  EXPECT_EQ(lida.OutrasInformacoes, "Pedido 77");
  ASSERT_EQ(lida.Servico.ItemServico.Count(), 1u);
  // The quantity is worked out from the amounts when the note is read back: 100 over 50.
  EXPECT_DOUBLE_EQ(lida.Servico.ItemServico[0].Quantidade, 2);

  TInfCancelamento inf;
  inf.NumeroNFSe = "501";
  inf.SerieNFSe = "A";
  inf.MotCancelamento = "Emitida em duplicidade";
  // Set once and never reset here, yet the second cancellation succeeds: the service refuses just
  // one request.
  s.cancelamentoRecusado = true;
  c->CancelarNFSe(inf);
  EXPECT_FALSE(c->WebService.CancelaNFSe.Sucesso) << "a header with Sucesso N refuses";
  EXPECT_TRUE(c->WebService.CancelaNFSe.RetCancelamento.Situacao.empty()) << "a refusal is not a cancellation";
  c->CancelarNFSe(inf);
  ASSERT_TRUE(c->WebService.CancelaNFSe.Sucesso) << errosSimple(c->WebService.CancelaNFSe);
  EXPECT_EQ(c->WebService.CancelaNFSe.RetCancelamento.Situacao, "Cancelado");
  c->ConsultarNFSePorNumero("501");
  ASSERT_TRUE(c->WebService.ConsultaNFSe.Sucesso) << errosSimple(c->WebService.ConsultaNFSe);
  // The list was not cleared after the period query, so the query by number has to refresh the
  // note already at index 0 for the new status to show here.
  EXPECT_EQ(c->NotasFiscais[0].NFSe().SituacaoNfse, TStatusNFSe::snCancelado) << "a lower-case c";

  // Changed on the live configuration without choosing the city again; the next request must
  // already carry the new password.
  c->Configuracoes.Geral.Emitente.WSSenha = "outra";
  c->ConsultarNFSePorNumero("501");
  EXPECT_EQ(errosSimple(c->WebService.ConsultaNFSe), "|Usuário ou senha inválidos\n");
}

// The city judges each "Nota" against the layout and issues an RPS once: the same RPS
// again is refused and issues no second NFS-e; a body that is no XML is its stack's fault.
TEST(NfseSimple, ForgedAndRepeatedNotasGetTheCitysAnswers) {
  ServicoSimple s;
  auto c = componenteSimple("simple-forjadas", s.url());
  preencherSimple(c->NotasFiscais.New().NFSe(), "61");
  c->Emitir("1");
  ASSERT_TRUE(c->WebService.Emite.Sucesso) << errosSimple(c->WebService.Emite);
  // Kept as a copy, since further requests are received while the forged bodies are built from
  // this one.
  const nt::ReceivedRequest envio = s.pedidos().back();
  namespace mk = orvane::testkit::municipal;
  std::vector<mk::Forjado> casos = mk::ilegiveis();
  // The accepted body with only the series changed, from "A" to "ABC". The refusal is expected
  // inside an ordinary 200 answer, in sRetorno, unlike bodies that cannot be read at all.
  casos.push_back({"fora do leiaute", mk::trocar(envio.body, "<sSerie>A</sSerie>", "<sSerie>ABC</sSerie>"), 200,
                   "<sRetorno>L806 - Arquivo fora do leiaute: schema: "});
  // Cuts the address just before "/simple", leaving the base of the service.
  mk::conferirForjados(s.url().substr(0, s.url().find("/simple")), envio, casos);
  c->NotasFiscais.Clear();
  preencherSimple(c->NotasFiscais.New().NFSe(), "61");
  // A new lot number with the same RPS, so the RPS is what the city must object to.
  c->Emitir("2");
  EXPECT_FALSE(c->WebService.Emite.Sucesso);
  EXPECT_NE(errosSimple(c->WebService.Emite).find("|L801 - RPS já informado"), std::string::npos)
      << errosSimple(c->WebService.Emite);
  // Shows that the repeated RPS really went out, so the refusal above is the city's answer and not
  // a local check.
  EXPECT_NE(s.pedidos().back().body.find("<iRecibo>61</iRecibo>"), std::string::npos);
  // The first note got 501, so a second issue would have taken 502. Its absence also shows that
  // the forged bodies issued nothing.
  c->ConsultarNFSePorNumero("502");
  EXPECT_FALSE(c->WebService.ConsultaNFSe.Sucesso) << "the second send issued no second NFS-e";
  c->ConsultarNFSePorNumero("501");
  ASSERT_TRUE(c->WebService.ConsultaNFSe.Sucesso) << errosSimple(c->WebService.ConsultaNFSe);
}

// Makes the two answer handlers callable from a test, so that an answer can be fed in as text with
// no server involved.
struct SimpleExposto : TZAZiNFSeProviderSimple {
  using TZAZiNFSeProviderSimple::TZAZiNFSeProviderSimple;
  using TZAZiNFSeProviderSimple::TratarRetornoConsultaNFSe;
  using TZAZiNFSeProviderSimple::TratarRetornoEmitir;
};

// A send answer is a success only when the city confirms a note.
TEST(NfseSimple, SendAnswersWithoutANotaAreNoSuccess) {
  auto c = componenteSimple("simple-respostas", "https://127.0.0.1:1/ws");
  // Built on the component c, which therefore has to outlive it.
  SimpleExposto p(*c);
  const struct {
    const char* resposta;
    const char* erros;
  } casos[] = {
      {"<LeRPSeGravaNotaResult/>", "X203 Não foi retornado nenhuma NFSe.\n"},
      {"<LeRPSeGravaNotaResult><Outro>x</Outro></LeRPSeGravaNotaResult>", "X203 Não foi retornado nenhuma NFSe.\n"},
      {"<LeRPSeGravaNotaResult><Nota><sRetorno>Atualizado OK</sRetorno></Nota></LeRPSeGravaNotaResult>", ""},
      {"<LeRPSeGravaNotaResult><Nota><sRetorno>L801 - RPS já informado</sRetorno></Nota></LeRPSeGravaNotaResult>",
       " L801 - RPS já informado\n"},
      // A note's answer given twice says neither: the answer is refused, naming it.
      {"<LeRPSeGravaNotaResult><Nota><sRetorno>Atualizado OK</sRetorno><sRetorno>L801 - RPS já informado</sRetorno>"
       "</Nota></LeRPSeGravaNotaResult>",
       "X999 Erro de Conexão: A tag sRetorno de Nota aparece 2 vezes; o leiaute admite uma só.\n"},
  };
  for (const auto& k : casos) {
    TNFSeEmiteResponse r;
    // The handler reads the answer from this field, where a real send would have left it.
    r.ArquivoRetorno = k.resposta;
    p.TratarRetornoEmitir(r);
    std::string erros;
    // Joined with a space here, not the "|" of errosSimple, so a city message without a code
    // starts with a blank in the expected texts.
    for (std::size_t i = 0; i < r.Erros.Count(); ++i) erros += r.Erros[i].Codigo + " " + r.Erros[i].Descricao + "\n";
    EXPECT_EQ(erros, k.erros) << k.resposta;
  }
}

// A query answer with one damaged note takes none of its notes: the list and the saved
// files stay as they were, and the error names the element.
TEST(NfseSimple, ADamagedNoteRefusesTheWholeAnswer) {
  auto c = componenteSimple("simple-danificadas", "https://127.0.0.1:1/ws");
  SimpleExposto p(*c);
  // The list already holds note 501 without a verification code. The answers below carry a good
  // 501 too, so any partial update would be visible on this note.
  c->NotasFiscais.New().NFSe().Numero = "501";
  const auto nota = [](const char* numero, const char* valor) {
    return std::string("<Nota><sRetorno>Atualizado OK</sRetorno><iNota>") + numero +
           "</iNota><dDataEmissao>2024-03-05</dDataEmissao><sCodigoVerificador>AB12</sCodigoVerificador><nValorTotal>" +
           valor + "</nValorTotal></Nota>";
  };
  // The first value has a letter O in place of a zero; the second has a currency sign and a
  // decimal comma.
  for (const char* danificada : {"1O0.00", "R$ 100,00"}) {
    TNFSeConsultaNFSeResponse r;
    // The good note comes first on purpose: a handler that stored each note as it read it would
    // have changed 501 before failing on 502.
    r.ArquivoRetorno = "<ListarNotasResult>" + nota("501", "100.00") + nota("502", danificada) + "</ListarNotasResult>";
    p.TratarRetornoConsultaNFSe(r);
    const std::string erros = errosSimple(r);
    EXPECT_NE(erros.find("nValorTotal"), std::string::npos) << erros;
    ASSERT_EQ(c->NotasFiscais.Count(), 1u) << danificada;
    // Would be "AB12" if the good half of the answer had been applied.
    EXPECT_TRUE(c->NotasFiscais[0].NFSe().CodigoVerificacao.empty()) << danificada;
    EXPECT_TRUE(c->NotasFiscais[0].XmlNfse.empty()) << danificada;
  }
  const std::filesystem::path nfse = c->Configuracoes.Arquivos.PathNFSe;
  // Subfolders are tolerated; a single saved file means that a note from a refused answer reached
  // the disk.
  for (const auto& e : std::filesystem::recursive_directory_iterator(nfse))
    EXPECT_FALSE(e.is_regular_file()) << e.path();
}

}  // namespace
