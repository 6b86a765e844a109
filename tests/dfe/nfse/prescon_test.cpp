// Prescon: the 46-member JSON RPS, the reader of the NFS-e page, the L/S/DT/NF/ATV/ERRO
// texts of the answers, and the provider against a local Prescon service over HTTPS
// that checks the typed-string parameters, the token and the JSON.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/prescon/ler_xml.h"
#include "dfe/nfse/providers/prescon/provider.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/prescon_service.h"

namespace {

namespace nt = orvane::nettest;
namespace core = orvane::core;
using namespace orvane::dfe::nfse;
using orvane::dfe::TZAZiTipoAmbiente;
using orvane::testkit::ServicoPrescon;
using ojson = nlohmann::ordered_json;

constexpr int kCidadePrescon = 3521408;

// Keeps the scratch folder's path together with the component configured in it. c() dereferences
// without a check, so it may be called once ambientePrescon has filled comp.
struct AmbientePrescon {
  std::filesystem::path pasta;
  std::unique_ptr<TZAZiNFSeX> comp;
  TZAZiNFSeX& c() { return *comp; }
};

// Builds a component for a single city: it writes a city table whose send address is `url`, points
// the configuration at it and chooses the city last. It asserts nothing itself; the first test
// checks that a provider was really created.
std::unique_ptr<AmbientePrescon> ambientePrescon(const std::string& nome, const std::string& url) {
  auto a = std::make_unique<AmbientePrescon>();
  a->pasta = orvane::testdfe::scratchFolder(nome);
  {
    // The inner block closes the stream, so the table is flushed to disk before the component is
    // pointed at it.
    std::ofstream o(a->pasta / "cidades.ini", std::ios::binary);
    o << "[" << kCidadePrescon << "]\r\nNome=Cidade Prescon\r\nUF=SP\r\nProvedor=Prescon\r\nVersao=1.00\r\nProRecepcionar="
      << url << "\r\nParams=EmailSuporte:suporte@prescon.teste\r\n";
  }
  a->comp = std::make_unique<TZAZiNFSeX>();
  TConfiguracoesNFSe& cfg = a->comp->Configuracoes;
  cfg.Arquivos.IniServicos = a->pasta / "cidades.ini";
  cfg.Arquivos.PathSalvar = a->pasta / "salvar";
  cfg.Arquivos.PathNFSe = a->pasta / "nfse";
  cfg.Arquivos.Salvar = true;
  cfg.Geral.Salvar = cfg.WebServices.Salvar = true;
  // The folders must exist before a test walks them: recursive_directory_iterator throws on a
  // missing path, even when nothing was saved there.
  for (const auto& p : {cfg.Arquivos.PathSalvar, cfg.Arquivos.PathNFSe}) std::filesystem::create_directories(p);
  cfg.WebServices.CertificadosConfiaveis = nt::pki().caCert;
  cfg.WebServices.TimeOut = 10000;
  cfg.WebServices.Ambiente = TZAZiTipoAmbiente::taProducao;
  const auto& certs = orvane::testdfe::testCertificates();
  cfg.Certificados.ArquivoPFX = certs.issuerP12;
  cfg.Certificados.Senha = "ref.senha";
  // The configuration holds the reference name, not the password; this callback turns "ref.senha"
  // into the real one and answers an empty string for other names. The password is captured by
  // copy, so the callback does not depend on `certs`.
  cfg.Segredos = [senha = certs.password](std::string_view ref) { return ref == "ref.senha" ? senha : std::string(); };
  cfg.Geral.Emitente.CNPJ = "12345678000195";
  cfg.Geral.Emitente.InscMun = "334455";
  // The markup characters are deliberate: inside XML this password has to be written as
  // pr&lt;e&gt;s&amp;con, and that escaped form is what the saved files are searched for.
  cfg.Geral.Emitente.WSSenha = "pr<e>s&con";
  // Chosen after the table's path and the credentials are set, since callers use Provider()
  // straight after this function returns.
  cfg.Geral.SetCodigoMunicipio(kCidadePrescon);
  return a;
}

// Fills the smallest note the tests need. The number goes to both the NFS-e and the RPS, and an
// empty one is allowed here: the service test passes it to provoke the local refusal.
void preencherPrescon(TNFSe& n, const std::string& numero) {
  n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "334455";
  n.Numero = numero;
  n.IdentificacaoRps.Numero = numero;
  n.DataEmissao = core::DateTime::fromCivil(2024, 3, 5);
  n.Tomador.RazaoSocial = "Tomador";
  n.Tomador.IdentificacaoTomador.CpfCnpj = "11222333000181";
  n.Tomador.Endereco.TipoLogradouro = "Rua";
  n.Tomador.Endereco.Endereco = "das Flores";
  // Expected in the JSON as activity "105", without the leading zero and the dot.
  n.Servico.ItemListaServico = "01.05";
  // Carries a line break and a non-ASCII letter, so the send test can see that the break is
  // escaped in the JSON while the letter stays as it is.
  n.Servico.Discriminacao = "Licença\r\nAnual";
  n.Servico.Valores.ValorServicos = 100;
  n.Servico.Valores.Aliquota = 2.5;
}

// Flattens the errors to one "code|description" line each, in list order. No errors give an empty
// string, so the result serves for exact comparison and as a failure message.
std::string errosPrescon(const TNFSeWebserviceResponse& r) {
  std::string s;
  for (std::size_t i = 0; i < r.Erros.Count(); ++i) s += r.Erros[i].Codigo + "|" + r.Erros[i].Descricao + "\n";
  return s;
}

TEST(NfsePrescon, JsonRpsMembersAndCodes) {
  // No service is started here: the test generates, maps and reads text in memory, and the address
  // merely completes the city's entry.
  auto a = ambientePrescon("prescon-doc", "https://127.0.0.1:1/ws");
  ASSERT_NE(a->c().Provider(), nullptr) << "Prescon not registered with the factory";
  EXPECT_EQ(a->c().Provider()->NomeClasse(), "TZAZiNFSeProviderPrescon");
  // Each row pairs a kind of customer and a form of payment with the letters expected for them.
  // The last row shows that frmNenhum gives "F", the same letter as the fixed annual form.
  const struct {
    TTipoPessoa tipo;
    TFrmRec frm;
    const char* doc;
    const char* iss;
  } casos[] = {{TTipoPessoa::tpPJdoMunicipio, TFrmRec::frmFixoAnual, "J", "F"},
               {TTipoPessoa::tpPJforaPais, TFrmRec::frmFixoMensal, "E", "M"},
               {TTipoPessoa::tpPF, TFrmRec::frmNenhum, "F", "F"}};
  for (const auto& k : casos) {
    // Drops the note of the previous row, so the list holds just the one under test.
    a->c().NotasFiscais.Clear();
    TNotaFiscal& n = a->c().NotasFiscais.New();
    preencherPrescon(n.NFSe(), "7");
    n.NFSe().Tomador.IdentificacaoTomador.Tipo = k.tipo;
    n.NFSe().FrmRec = k.frm;
    const ojson j = ojson::parse(n.GerarXML());
    ASSERT_TRUE(j.is_array());
    // The RPS travels as an element of an array, so the object has to be taken out before its
    // members are counted.
    const ojson& o = j.at(0);
    EXPECT_EQ(o.size(), 46u);
    // This check needs ordered_json, which keeps the members in the order they were written. The
    // plain json type sorts its keys, and "DataEmissao" would come before "im".
    EXPECT_EQ(o.begin().key(), "im");
    EXPECT_EQ(o["tipoDocTomador"], k.doc);
    EXPECT_EQ(o["tipoIss"], k.iss);
    EXPECT_EQ(o["atividade"], "105");
    EXPECT_EQ(o["logradouroTomador"], "Rua das Flores");
    EXPECT_EQ(o["DataEmissao"], "2024-03-05");
    EXPECT_EQ(o["aliquota"], 2.5);
    EXPECT_EQ(o["INSS"], 0.0);
    EXPECT_EQ(o["hashMd5"], "");
  }
  // Money goes out to the cent: a retention summed in binary fractions is no
  // figure with a tail of digits.
  {
    a->c().NotasFiscais.Clear();
    TNotaFiscal& n = a->c().NotasFiscais.New();
    preencherPrescon(n.NFSe(), "8");
    // As a double this sum is 0.30000000000000004. The comma in the searched text closes the
    // figure, so a longer run of digits after 0.3 does not match.
    n.NFSe().Servico.Valores.ValorInss = 0.1 + 0.2;
    const std::string texto = n.GerarXML();
    EXPECT_NE(texto.find("\"INSS\":0.3,"), std::string::npos) << texto;
  }
  // The message table and the text helpers are tested on the concrete class, and the assertion
  // below stops the test before a null pointer is used.
  auto* p = dynamic_cast<TZAZiNFSeProviderPrescon*>(a->c().Provider());
  ASSERT_NE(p, nullptr);
  // The part before the hyphen picks the message and what follows it is free: "L001-Login" is read
  // as L001. A space before the hyphen or an unknown code such as S024 gives an empty text. NF15
  // carries its number into the message, L002 carries the support contact from the city's Params,
  // and "ErRo" matches in mixed case.
  const std::pair<const char*, const char*> codigos[] = {
      {"L001-Login", "Usuário ou senha inválidos. Verificar com o responsável do uso do sistema se os dados de usuário e "
                     "senha estão corretos"},
      {"L002-x", "Erro interno. Entrar em contato com o suporte da Prescon Informaática.(suporte@prescon.teste)"},
      {"S003 -", ""},
      {"S003-", "Campo DataEmissao não encontrado no arquivo JSON"},
      {"S023-", "Campo issRetido não encontrado no arquivo JSON"},
      {"S024-", ""},
      {"NF15-", "Erro na sequência das Notas Fiscais onde 15 é o número da NF. Verificar com o responsável pela geração "
                "do  arquivo JSON se a numeração das notas fiscais estão de forma sequencial."},
      {"ErRo", "Ocorreu um erro no provedor, sem retorno do motivo. Entre em contato com o provedor."},
      {"ATV-1", "Consta no arquivo enviado notas onde o código de atividade mencionada não pertence a empresa. Verificar "
                "as atividades que podem ser utilizadas no envio, no menu->Relatórios->Minhas Atividades, do sistema "
                "Web."}};
  for (const auto& [codigo, texto] : codigos) EXPECT_EQ(p->ObterMensagemErro(codigo), texto) << codigo;
  // Both values are cut from one sentence: the word starts after the label and its space and runs
  // to the next space, or to the end of the text. "Nota:" therefore gives 123 and the
  // authentication label gives AB12.
  const std::string retorno = "Sucesso - Nota: 123 cod.Autenticação: AB12";
  EXPECT_EQ(TZAZiNFSeProviderPrescon::PalavraApos(retorno, "Nota:"), "123");
  EXPECT_EQ(TZAZiNFSeProviderPrescon::PalavraApos(retorno, "cod.Autenticação:"), "AB12") << "a code ending the text";
  EXPECT_EQ(TZAZiNFSeProviderPrescon::PalavraApos("Nota: 77", "Nota:"), "77");
  // A number given twice is no number: neither copy is taken.
  EXPECT_ANY_THROW(TZAZiNFSeProviderPrescon::PalavraApos("Sucesso - Nota: 123 Nota: 124", "Nota:"));
  // The percent sign, a space before it and a decimal comma are accepted, and an empty rate counts
  // as zero. The refused texts further down include ones a lenient C parser would take: strtod
  // reads 2.5 from "2.5a" and 26 from "0x1A".
  EXPECT_DOUBLE_EQ(TNFSeR_Prescon::AliquotaPrescon("2.5%"), 2.5);
  EXPECT_DOUBLE_EQ(TNFSeR_Prescon::AliquotaPrescon("2,5 %"), 2.5);
  EXPECT_DOUBLE_EQ(TNFSeR_Prescon::AliquotaPrescon(""), 0);
  // A rate of the city's answer that is no number makes the answer unreadable.
  for (const char* ruim : {"abc", "2.5a", "0x1A", "nan"})
    EXPECT_THROW(TNFSeR_Prescon::AliquotaPrescon(ruim), EZAZiException) << ruim;
  // A CR LF pair must become one break, not two, and a lone CR counts as a break too.
  EXPECT_EQ(TZAZiNFSeProviderPrescon::TratarQuebraLinha("a\r\nb\rc"), "a&#10;b&#10;c");
  // The page's federal withholdings are summed in cents: 0,10 and 0,20 are 0,30 exactly.
  TNFSe lido;
  TtpXML tipo;
  std::string tratado;
  ASSERT_TRUE(a->c().Provider()->LerXML("<NFSe><NfeCabecario><numeroNota>1</numeroNota></NfeCabecario><DetalhesServico>"
                                        "<pispasep>0.10</pispasep><cofins>0.20</cofins></DetalhesServico></NFSe>",
                                        lido, tipo, tratado));
  // Compared for exact equality on purpose: adding the two values as doubles would miss 0.3 by its
  // last bits and fail here.
  EXPECT_EQ(lido.Servico.Valores.RetencoesFederais, 0.3);
}

TEST(NfsePrescon, TokenNextNumberSendQueryAndCancelAgainstTheCity) {
  // The steps below build on one another: the token comes first, then the next number, then the
  // note sent with that number, and finally its query and its cancellation.
  ServicoPrescon s(orvane::testdfe::testCertificates().caPem);
  auto a = ambientePrescon("prescon-servicos", s.url());
  TZAZiNFSeX& c = a->c();
  // Without the NFS-e number nothing is sent.
  preencherPrescon(c.NotasFiscais.New().NFSe(), "");
  c.Emitir("1");
  EXPECT_EQ(errosPrescon(c.WebService.Emite),
            "X999|Número da NFSe não informado. Utilize o ConsultarNFSePorFaixa para receber o próximo número do "
            "provedor.\n");
  EXPECT_TRUE(s.chamadas().empty());

  // The token is copied to WSChaveAutoriz and later calls authenticate with it, which is why
  // replacing that field near the end of the test is enough to be refused.
  c.GerarToken();
  ASSERT_TRUE(c.WebService.GerarToken.Sucesso) << errosPrescon(c.WebService.GerarToken);
  EXPECT_EQ(c.WebService.GerarToken.Token.size(), 32u);
  EXPECT_EQ(c.Configuracoes.Geral.Emitente.WSChaveAutoriz, s.token) << "kept with the protected credentials";

  // With both limits empty the range query asks for the next free number instead of a list of
  // notes, and the answer comes back in NumeroNota.
  c.ConsultarNFSePorFaixa("", "");
  ASSERT_TRUE(c.WebService.ConsultaNFSe.Sucesso) << errosPrescon(c.WebService.ConsultaNFSe);
  const std::string proximo = c.WebService.ConsultaNFSe.NumeroNota;
  EXPECT_EQ(proximo, "123");

  // Removes the note without a number left by the refused attempt; otherwise it would still be in
  // the list for this send.
  c.NotasFiscais.Clear();
  preencherPrescon(c.NotasFiscais.New().NFSe(), proximo);
  c.Emitir("1");
  const TNFSeEmiteResponse& e = c.WebService.Emite;
  ASSERT_TRUE(e.Sucesso) << errosPrescon(e);
  EXPECT_EQ(e.NumeroNota, "123");
  EXPECT_EQ(e.CodigoVerificacao, "AB123") << "the code that ends the text";
  EXPECT_NE(s.chamadas().back().corpo.find("Licença\\r\\nAnual"), std::string::npos) << "escaped as JSON";

  TNFSeConsultaNFSeporRpsResponse& q = c.WebService.ConsultaNFSeporRps;
  // Clears the response and then sets the verification code alone, since this query finds the note
  // by that code. The provider is called directly because no RPS number takes part.
  q.Clear();
  q.CodigoVerificacao = "AB123";
  c.Provider()->ConsultaNFSeporRps();
  ASSERT_TRUE(q.Sucesso) << errosPrescon(q);
  EXPECT_EQ(s.chamadas().back().target, "/prescon/ws.php?codigo=AB123&nome=xml");
  EXPECT_EQ(s.chamadas().back().method, "GET");
  // Guards the access to the first note in the next line.
  ASSERT_GE(c.NotasFiscais.Count(), 1u);
  const TNFSe& lida = c.NotasFiscais[0].NFSe();
  EXPECT_EQ(lida.CodigoVerificacao, "AB123");
  EXPECT_DOUBLE_EQ(lida.Servico.Valores.Aliquota, 2.5);
  EXPECT_EQ(lida.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stNormal) << "no issretido, not withheld";

  TInfCancelamento inf;
  inf.NumeroNFSe = "123";
  inf.MotCancelamento = "Duplicada";
  c.CancelarNFSe(inf);
  ASSERT_TRUE(c.WebService.CancelaNFSe.Sucesso) << errosPrescon(c.WebService.CancelaNFSe);
  EXPECT_EQ(c.WebService.CancelaNFSe.RetCancelamento.MsgCanc, "Notas canceladas com sucesso");
  EXPECT_EQ(c.WebService.CancelaNFSe.RetCancelamento.Situacao, "Cancelado");

  // Simulates an expired token by overwriting the stored one. The code keeps its "L001-Token" form
  // while the description is the mapped text; its start is searched for because the full message
  // is longer.
  c.Configuracoes.Geral.Emitente.WSChaveAutoriz = "vencido";
  c.ConsultarNFSePorFaixa("", "");
  EXPECT_NE(errosPrescon(c.WebService.ConsultaNFSe).find("L001-Token|Usuário ou senha inválidos"), std::string::npos);

  // Joins the content of what was saved during the run, so that two searches are enough to look
  // for the token and the password.
  std::string salvos;
  for (const auto& f : std::filesystem::recursive_directory_iterator(a->pasta / "salvar")) {
    std::ifstream in(f.path(), std::ios::binary);
    std::stringstream t;
    t << in.rdbuf();
    salvos += t.str();
  }
  EXPECT_EQ(salvos.find(s.token), std::string::npos) << "the token masked";
  EXPECT_EQ(salvos.find("pr&lt;e&gt;s&amp;con"), std::string::npos) << "the password masked";
}

// The city's answers to forged cancellations of a note it issued: each member the
// cancellation needs, a note it never issued, a body that is no XML.
TEST(NfsePrescon, ForgedCancellationsGetTheCitysAnswers) {
  ServicoPrescon s(orvane::testdfe::testCertificates().caPem);
  auto a = ambientePrescon("prescon-forjadas", s.url());
  TZAZiNFSeX& c = a->c();
  c.GerarToken();
  preencherPrescon(c.NotasFiscais.New().NFSe(), "123");
  c.Emitir("1");
  ASSERT_TRUE(c.WebService.Emite.Sucesso) << errosPrescon(c.WebService.Emite);
  TInfCancelamento inf;
  inf.NumeroNFSe = "123";
  inf.MotCancelamento = "Duplicada";
  c.CancelarNFSe(inf);
  ASSERT_TRUE(c.WebService.CancelaNFSe.Sucesso) << errosPrescon(c.WebService.CancelaNFSe);
  // Must be copied right after the cancellation, while that is the last request the service
  // received. The cases below are edits of this genuine body.
  const nt::ReceivedRequest pedido = s.pedidos().back();
  namespace mk = orvane::testkit::municipal;
  // The JSON travels escaped in its typed string.
  std::vector<mk::Forjado> casos = mk::ilegiveis();
  // Refusals come with HTTP 200 and the code inside the body, so the code is what tells these
  // cases apart.
  casos.push_back({"sem motivo", mk::trocar(pedido.body, "Duplicada", ""), 200, "L807-"});
  // The escaped quotes belong to the searched text so that a whole value is replaced: the digits
  // 123 alone also begin the issuer's CNPJ.
  casos.push_back({"nota nunca emitida", mk::trocar(pedido.body, "&quot;123&quot;", "&quot;999&quot;"), 200,
                   "L804-"});
  // The body is sent again unchanged. It is refused because the real cancellation above already
  // succeeded, so this case depends on that step.
  casos.push_back({"cancelada já", pedido.body, 200, "L805-"});
  const auto& certs = orvane::testdfe::testCertificates();
  // Cuts the service address at "/prescon", leaving scheme, host and port as the base for the
  // forged calls.
  mk::conferirForjados(s.url().substr(0, s.url().find("/prescon")), pedido, casos, certs.issuerP12, certs.password);
}

// Makes the answer handlers callable from the tests, so a made-up answer can be handed in without
// any HTTP exchange.
struct PresconExposto : TZAZiNFSeProviderPrescon {
  using TZAZiNFSeProviderPrescon::TZAZiNFSeProviderPrescon;
  using TZAZiNFSeProviderPrescon::TratarRetornoEmitir;
  using TZAZiNFSeProviderPrescon::TratarRetornoConsultaNFSeporRps;
};

// An NFS-e page with a date or an amount out of its form is refused, naming the element,
// and leaves the note it answers as it was, with no file saved.
TEST(NfsePrescon, ADamagedNfsePageLeavesTheNote) {
  auto a = ambientePrescon("prescon-danificadas", "https://127.0.0.1:1/ws");
  PresconExposto p(a->c());
  // The reference is used through the whole loop, so the answers must act on this note; one
  // appended beside it would show in the count.
  TNotaFiscal& n = a->c().NotasFiscais.New();
  preencherPrescon(n.NFSe(), "123");
  // Builds a page that is well formed apart from the two values passed in. The verification code
  // stands before the rate, so a note filled while reading would already hold AB123 when the rate
  // fails.
  const auto pagina = [](const char* data, const char* aliquota) {
    return std::string("<NFSe><NfeCabecario><numeroNota>123</numeroNota><dataEmissao>") + data +
           "</dataEmissao><codigoAutenticacao>AB123</codigoAutenticacao></NfeCabecario><DetalhesServico>"
           "<valorServico>100.00</valorServico><aliquota>" +
           aliquota + "</aliquota></DetalhesServico></NFSe>";
  };
  // Month 13, a date without its year, and a rate followed by text. The last row has a good date,
  // so the rate is its only cause of refusal.
  const struct {
    std::string resposta;
    const char* elemento;
  } casos[] = {{pagina("31/13/2024", "2.5"), "dataEmissao"},
               {pagina("05/03", "2.5"), "dataEmissao"},
               {pagina("05/03/2024", "2,5 a.a."), "aliquota"}};
  for (const auto& k : casos) {
    TNFSeConsultaNFSeporRpsResponse r;
    // Takes the place of the downloaded page: the handler reads the answer from this field.
    r.ArquivoRetorno = k.resposta;
    p.TratarRetornoConsultaNFSeporRps(r);
    EXPECT_NE(errosPrescon(r).find(k.elemento), std::string::npos) << errosPrescon(r);
    ASSERT_EQ(a->c().NotasFiscais.Count(), 1u);
    EXPECT_TRUE(n.NFSe().CodigoVerificacao.empty()) << k.resposta;
    EXPECT_TRUE(n.XmlNfse.empty()) << k.resposta;
  }
  // Checked once after the three pages; the folder itself was created empty by ambientePrescon.
  for (const auto& e : std::filesystem::recursive_directory_iterator(a->pasta / "nfse"))
    EXPECT_FALSE(e.is_regular_file()) << e.path();
}

// A send answer that gives its note, or its text, twice issues no note: the answer is
// refused naming what came twice, and no number is taken from either copy.
TEST(NfsePrescon, ASendAnswerGivingItsNoteTwiceIssuesNone) {
  auto a = ambientePrescon("prescon-repetido", "https://127.0.0.1:1/ws");
  PresconExposto p(a->c());
  const std::string nota = "<retorno>Sucesso - Nota: 123 cod.Autenticação: AB12</retorno>";
  // The repetition moves outwards row by row: the label within the text, the text element, then
  // the enclosing response. In the last two rows the copies are identical, so agreement between
  // them does not rescue the answer.
  const struct {
    std::string resposta;
    const char* repetido;
  } casos[] = {
      {"<setInvoiceResponse><retorno>Sucesso - Nota: 123 Nota: 124 cod.Autenticação: AB12</retorno>"
       "</setInvoiceResponse>",
       "Nota:"},
      {"<setInvoiceResponse>" + nota + nota + "</setInvoiceResponse>", "retorno"},
      {"<setInvoiceResponse>" + nota + "</setInvoiceResponse><setInvoiceResponse>" + nota + "</setInvoiceResponse>",
       "setInvoiceResponse"},
  };
  for (const auto& k : casos) {
    TNFSeEmiteResponse r;
    r.ArquivoRetorno = k.resposta;
    // A refusal may arrive as a recorded error or as an exception. Both are gathered here, because
    // the test fixes what the message names and not the way it is raised.
    std::string erros;
    try {
      p.TratarRetornoEmitir(r);
      erros = errosPrescon(r);
    } catch (const std::exception& e) {
      erros = e.what();
    }
    EXPECT_NE(erros.find(k.repetido), std::string::npos) << erros;
    EXPECT_TRUE(r.NumeroNota.empty()) << k.resposta;
    // In the first row the verification code appears just once, yet it must not be taken either:
    // half an answer is no answer.
    EXPECT_TRUE(r.CodigoVerificacao.empty()) << k.resposta;
  }
}

}  // namespace

