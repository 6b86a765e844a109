// The Siappa family: the flat emission record, the error records of the answers, the
// line-break treatment, and the provider against a local Siappa service over HTTPS with
// the client certificate, which checks the credentials, the token and the execution
// option of every record.
#include <gtest/gtest.h>

#include <fstream>

#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/siappa/provider.h"
#include "platform/dfe/timezone.h"
#include "platform/dfe/xml.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/siappa_service.h"

namespace {

namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;
namespace core = orvane::core;
using namespace orvane::dfe::nfse;
using orvane::dfe::TZAZiTipoAmbiente;
using orvane::testkit::ServicoSiappa;

// Names the section of the ini that ambienteSiappa writes and is the code it then selects, so both
// must stay the same number. The notes repeat it as the text "1501402".
constexpr int kCidadeSiappa = 1501402;

// One test's component together with its scratch folder. The folder path is kept so that a test
// can walk the files written during its calls.
struct AmbienteSiappa {
  std::filesystem::path pasta;
  std::unique_ptr<TZAZiNFSeX> comp;
  TZAZiNFSeX& c() { return *comp; }
};

// Builds a component that knows one city. Tests that only write or read XML pass an address on
// port 1, since they make no call; the others pass the address of the local service.
std::unique_ptr<AmbienteSiappa> ambienteSiappa(const std::string& nome, const std::string& url, bool homologacao = false,
                                               bool certificado = true) {
  auto a = std::make_unique<AmbienteSiappa>();
  a->pasta = orvane::testdfe::scratchFolder(nome);
  {
    // The inner block closes the stream, so the ini is complete on disk before the component is
    // pointed at it.
    std::ofstream o(a->pasta / "cidades.ini", std::ios::binary);
    o << "[" << kCidadeSiappa << "]\r\nNome=Belem\r\nUF=PA\r\nProvedor=Siappa\r\n";
    // Writes eight keys, from ProRecepcionar to HomGerarToken, all with the same address.
    // Production and homologation therefore reach the same service, and what tells them apart is
    // the content of the record.
    for (const char* amb : {"Pro", "Hom"})
      for (const char* s : {"Recepcionar", "ConsultarNFSe", "CancelarNFSe", "GerarToken"}) o << amb << s << "=" << url << "\r\n";
  }
  a->comp = std::make_unique<TZAZiNFSeX>();
  TConfiguracoesNFSe& cfg = a->comp->Configuracoes;
  cfg.Arquivos.IniServicos = a->pasta / "cidades.ini";
  cfg.Arquivos.PathSalvar = a->pasta / "salvar";
  cfg.Arquivos.PathNFSe = a->pasta / "nfse";
  // Saving is on so that the emission test has files in which to look for the password and the
  // token.
  cfg.Arquivos.Salvar = true;
  for (const auto& p : {cfg.Arquivos.PathSalvar, cfg.Arquivos.PathNFSe}) std::filesystem::create_directories(p);
  // The local server's certificate comes from the test PKI, so its authority has to be trusted
  // here for the HTTPS calls to be accepted.
  cfg.WebServices.CertificadosConfiaveis = nt::pki().caCert;
  cfg.WebServices.TimeOut = 10000;
  cfg.WebServices.UF = "PA";
  cfg.WebServices.Ambiente = homologacao ? TZAZiTipoAmbiente::taHomologacao : TZAZiTipoAmbiente::taProducao;
  // Without this block the component has no client certificate, which is the case the last test
  // needs.
  if (certificado) {
    const auto& certs = orvane::testdfe::testCertificates();
    cfg.Certificados.ArquivoPFX = certs.issuerP12;
    cfg.Certificados.Senha = "ref.senha";
    // Senha holds only a reference; the real password comes from this function when it is asked
    // for "ref.senha". Another reference gets an empty string. The password is captured by value,
    // so the function does not depend on the local reference to the certificates.
    cfg.Segredos = [senha = certs.password](std::string_view ref) { return ref == "ref.senha" ? senha : std::string(); };
  }
  cfg.Geral.Emitente.CNPJ = "12.345.678/0001-95";
  // These three values are checked later: 77 must open the token message, while S-9 and TK-1 must
  // not be found in the saved files. TK-1 is also the token the local service accepts, so changing
  // it here means changing it in the service test.
  cfg.Geral.Emitente.WSUser = "77";
  cfg.Geral.Emitente.WSSenha = "S-9";
  cfg.Geral.Emitente.WSChaveAutoriz = "TK-1";
  // The city is chosen last, once the path of the ini that names its provider is set.
  cfg.Geral.SetCodigoMunicipio(kCidadeSiappa);
  return a;
}

// Fills the base note that the cases then alter. Its values select one branch of each rule: an
// eleven-digit document, a service in the issuer's own city, no e-mail and no OutrasInformacoes.
void preencherSiappa(TNFSe& n) {
  n.IdentificacaoRps.Numero = "15";
  n.Prestador.IdentificacaoPrestador.CpfCnpj = "12345678000195";
  n.Prestador.Endereco.CodigoMunicipio = "1501402";
  // Given with punctuation on purpose of the check: the record must carry 11144477735.
  n.Tomador.IdentificacaoTomador.CpfCnpj = "111.444.777-35";
  // The ampersand must come out as &amp; in the record.
  n.Tomador.RazaoSocial = "Tomador & Filhos";
  n.Tomador.Endereco.TipoLogradouro = "RUA";
  n.Tomador.Endereco.Endereco = "Das Flores";
  n.Tomador.Endereco.Numero = "10";
  n.Tomador.Endereco.Bairro = "Centro";
  n.Tomador.Endereco.xMunicipio = "Belem";
  n.Tomador.Endereco.UF = "PA";
  n.Tomador.Endereco.CEP = "66000000";
  n.Tomador.Endereco.CodigoMunicipio = "1501402";
  n.Servico.ItemListaServico = "0107";
  // Equal to the issuer's city, which gives S as ws_001_in_nfse_local_retencao and leaves the rate
  // out. A case that changes this city gets N and the rate 3.00.
  n.Servico.CodigoMunicipio = "1501402";
  n.Servico.Discriminacao = "Suporte";
  n.Servico.Valores.ValorServicos = 100;
  n.Servico.Valores.Aliquota = 3;
}

// Writes the XML of one base note after an optional change. The list is cleared before returning,
// so calls on the same environment do not see each other's notes; the text returned is a separate
// string and outlives the note.
std::string escreverSiappa(AmbienteSiappa& a, const std::function<void(TNFSe&)>& ajuste = {}) {
  TNotaFiscal& n = a.c().NotasFiscais.New();
  preencherSiappa(n.NFSe());
  if (ajuste) ajuste(n.NFSe());
  std::string xml, al;
  a.c().Provider()->GerarXml(n.NFSe(), xml, al);
  a.c().NotasFiscais.Clear();
  return xml;
}

// Joins the errors as "code|description" lines, so a single comparison checks their number, order
// and text. No errors give an empty string, and one error with neither code nor description gives
// "|" and a line break.
std::string errosSiappa(const TNFSeWebserviceResponse& r) {
  std::string s;
  for (std::size_t i = 0; i < r.Erros.Count(); ++i) s += r.Erros[i].Codigo + "|" + r.Erros[i].Descricao + "\n";
  return s;
}

// Checks the rules on the text of the record. Several expected pieces span two neighbouring
// elements, so they also fix the order and show that nothing stands between them: in the first
// case the e-mail option follows the retention directly because the rate is absent.
TEST(NfseSiappaEscrita, EmissionRecordRules) {
  auto a = ambienteSiappa("siappa-escrita", "https://127.0.0.1:1/x");
  ASSERT_NE(a->c().Provider(), nullptr);
  EXPECT_EQ(a->c().Provider()->NomeClasse(), "TZAZiNFSeProviderSiappa");
  // A case is a change to the base note, the pieces that must be in the XML and the pieces that
  // must not. An empty change leaves the base note as it is.
  struct Caso {
    const char* nome;
    std::function<void(TNFSe&)> ajuste;
    std::vector<std::string> tem, naoTem;
  } casos[] = {
      {"CPF, mesma cidade, sem e-mail",
       {},
       {"<ws_001_in_tom_nat>F</ws_001_in_tom_nat><ws_001_in_tom_cpf_cnpj>11144477735</ws_001_in_tom_cpf_cnpj>",
        "<ws_001_in_tom_nome_rso>Tomador &amp; Filhos</ws_001_in_tom_nome_rso>",
        "<ws_001_in_nfse_desc_resumida>VIDE DESCRICAO DETALHADA</ws_001_in_nfse_desc_resumida>",
        "<ws_001_in_nfse_local_retencao>S</ws_001_in_nfse_local_retencao><ws_001_in_nfse_opcao_envio_e_mail>N",
        "<ws_001_in_opcao_execucao>D</ws_001_in_opcao_execucao>"},
       {"ws_001_in_tom_e_mail", "ws_001_in_nfse_aliquota_aplicada"}},
      {"12 digitos, outra cidade, e-mail",
       [](TNFSe& n) {
         // Eleven digits give F; twelve, which fit neither a CPF nor a CNPJ, give J.
         n.Tomador.IdentificacaoTomador.CpfCnpj = "123456789012";
         n.Servico.CodigoMunicipio = "3550308";
         n.Tomador.Contato.Email = "t@x.com";
         // When this is filled it becomes ws_001_in_nfse_desc_resumida. The first case leaves it
         // empty and gets the fixed text VIDE DESCRICAO DETALHADA.
         n.OutrasInformacoes = "Resumo";
       },
       {"<ws_001_in_tom_nat>J</ws_001_in_tom_nat>", "<ws_001_in_tom_e_mail>t@x.com</ws_001_in_tom_e_mail>",
        "<ws_001_in_nfse_desc_resumida>Resumo</ws_001_in_nfse_desc_resumida>",
        "<ws_001_in_nfse_local_retencao>N</ws_001_in_nfse_local_retencao><ws_001_in_nfse_aliquota_aplicada>3.00<",
        "<ws_001_in_nfse_opcao_envio_e_mail>S"},
       {}},
      {"sem municipio do servico: o do tomador",
       [](TNFSe& n) {
         // With no service city the taker's is used. It is 3550308 here, which differs from the
         // issuer's 1501402, so the answer is N; comparing service and taker with each other would
         // have given S.
         n.Servico.CodigoMunicipio.clear();
         n.Tomador.Endereco.CodigoMunicipio = "3550308";
       },
       {"<ws_001_in_nfse_local_retencao>N</ws_001_in_nfse_local_retencao>"},
       {}},
  };
  for (const Caso& k : casos) {
    const std::string x = escreverSiappa(*a, k.ajuste);
    for (const std::string& t : k.tem) EXPECT_NE(x.find(t), std::string::npos) << k.nome << ": " << t << "\n" << x;
    for (const std::string& t : k.naoTem) EXPECT_EQ(x.find(t), std::string::npos) << k.nome << ": " << t;
  }
  // The same note in homologation carries the execution option T, where production carries D.
  auto h = ambienteSiappa("siappa-homologacao", "https://127.0.0.1:1/x", true);
  EXPECT_NE(escreverSiappa(*h).find("<ws_001_in_opcao_execucao>T</ws_001_in_opcao_execucao>"), std::string::npos);

  // A carriage return with its line feed counts as one break, so "\r\n" gives a single &#10;, just
  // as a lone "\n" does. The text "&amp;amp;", escaped twice, is brought back to "&amp;".
  EXPECT_EQ(TZAZiNFSeProviderSiappa::TratarQuebraLinha("a\r\nb\nc&amp;amp;d"), "a&#10;b&#10;c&amp;d");
  // Text made of blanks alone comes back unchanged, neither trimmed nor emptied.
  EXPECT_EQ(TZAZiNFSeProviderSiappa::TratarQuebraLinha("  "), "  ");
}

// A record counts as free of error when its status is S or when it carries a token. With neither,
// an error is added even though there is no code or message to put in it, so an empty record
// cannot pass as a success.
TEST(NfseSiappaEscrita, ErrorRecords) {
  struct Caso {
    const char* registro;
    const char* erros;
  } casos[] = {
      {"<R><ws_001_out_status_retorno>S</ws_001_out_status_retorno></R>", ""},
      {"<R><ws_001_out_token>TK</ws_001_out_token></R>", ""},
      {"<R/>", "|\n"},
      {"<R><ws_001_out_status_retorno>N</ws_001_out_status_retorno><ws_001_out_codigo_retorno>E5</ws_001_out_codigo_retorno>"
       "<ws_001_out_msg_retorno>Recusado</ws_001_out_msg_retorno></R>",
       "E5|Recusado\n"},
  };
  for (const Caso& k : casos) {
    // The record is wrapped in a root because the function looks for the element named by its last
    // argument, here R, below the node it is given. The prefix "ws_001" selects the element names
    // of the operation.
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(std::string("<raiz>") + k.registro + "</raiz>");
    TNFSeEmiteResponse r;
    TZAZiNFSeProviderSiappa::ProcessarMensagemErros(d.root(), r, "ws_001", "R");
    EXPECT_EQ(errosSiappa(r), k.erros) << k.registro;
  }
}

// The city's NFS-e: its values, and the note's total worked in money from the discounts
// the sent note held (0,30 less 0,10 is 0,20, not 0.19999999999999998).
TEST(NfseSiappaLeitura, TheNfseAndItsTotalInMoney) {
  auto a = ambienteSiappa("siappa-leitura", "https://127.0.0.1:1/ws");
  TNotaFiscal& n = a->c().NotasFiscais.New();
  // The XML read below holds no discount, so this value has to survive LerXML for the total to
  // come out right.
  n.NFSe().Servico.Valores.DescontoIncondicionado = 0.1;
  ASSERT_TRUE(n.LerXML("<NFS_E_XML><cabecalho><Cab_CNPJ>12345678000195</Cab_CNPJ></cabecalho><Detalhes_NFS_e><Reg_NFS_E>"
                       "<NFS_E_NRO>31</NFS_E_NRO><NFS_E_STATUS>C</NFS_E_STATUS><NFS_E_VLR_BRUTO>0.30</NFS_E_VLR_BRUTO>"
                       "<NFS_E_VLR_ISSQN>0.01</NFS_E_VLR_ISSQN></Reg_NFS_E></Detalhes_NFS_e></NFS_E_XML>"));
  const TNFSe& d = n.NFSe();
  EXPECT_EQ(d.tpXML, TtpXML::txmlNFSe);
  EXPECT_EQ(d.Numero, "31");
  // The letter C in NFS_E_STATUS is read as cancelled.
  EXPECT_EQ(d.SituacaoNfse, TStatusNFSe::snCancelado);
  // The net value stays at the gross 0.30: neither the tax of 0.01 nor the discount of 0.10 is
  // taken from it.
  EXPECT_EQ(d.Servico.Valores.ValorLiquidoNfse, 0.3);
  // EXPECT_EQ compares the doubles exactly, without a tolerance, so a plain binary subtraction
  // fails here.
  EXPECT_EQ(d.Servico.Valores.ValorTotalNotaFiscal, 0.2);
}

// One run through the life of a note. The steps share the component and the service and depend on
// their order: the note issued first is the one queried, cancelled and queried again.
TEST(NfseSiappa, TokenEmissionQueryAndCancellationAgainstTheLocalService) {
  // The service receives the authority of the test certificates, against which the client
  // certificate is checked.
  ServicoSiappa servico(orvane::testdfe::testCertificates().caPem);
  auto a = ambienteSiappa("siappa-servicos", servico.url("ws"));
  TZAZiNFSeX& c = a->c();

  c.Provider()->GerarToken();
  const TNFSeGerarTokenResponse& t = c.WebService.GerarToken;
  ASSERT_TRUE(t.Sucesso) << errosSiappa(t) << t.ArquivoRetorno;
  EXPECT_EQ(t.Token, "TK-1");
  EXPECT_EQ(t.DataExpiracao, core::DateTime::fromCivil(2024, 3, 10, 18, 30));
  // Searching backwards from position 0 can match only at the start, so a result of 0 means that
  // the message begins with the WSUser value.
  EXPECT_EQ(servico.chamadas().at(0).mensagem.rfind("<Ws_000_in_prest_insc_seq>77</Ws_000_in_prest_insc_seq>", 0), 0u);

  // The note stays in the component's list, and the two later emissions send it again under other
  // batch numbers.
  preencherSiappa(c.NotasFiscais.New().NFSe());
  c.Emitir("1", TmodoEnvio::meAutomatico, false);
  const TNFSeEmiteResponse& e = c.WebService.Emite;
  ASSERT_TRUE(e.Sucesso) << errosSiappa(e) << e.ArquivoRetorno;
  // The NFS-e the service issued and keeps.
  ASSERT_EQ(servico.notas().size(), 1u);
  // Kept as a copy, because its verification code is needed in the query and cancellation steps
  // further down.
  const orvane::testkit::municipal::NotaEmitida emitida = servico.notas()[0];
  EXPECT_EQ(e.NumeroNota, "4321");
  EXPECT_EQ(e.NumeroNota, emitida.numero);
  EXPECT_EQ(e.CodigoVerificacao, emitida.codigoVerificacao);
  EXPECT_EQ(e.Link, "https://nfse.teste/v?n=4321");
  EXPECT_EQ(pd::formatDateTimeT(e.Data), emitida.data);

  // The service now answers without the record of the note. That must end as X202 rather than as a
  // success with no number.
  servico.semRegistro = true;
  c.Emitir("2", TmodoEnvio::meAutomatico, false);
  EXPECT_EQ(errosSiappa(c.WebService.Emite), "X202|Resposta sem a NFS-e autorizada.\n");

  // The service now expects another token while the component still sends TK-1, so the refusal E10
  // comes from the service itself. The old token is put back afterwards because the query and the
  // cancellation need it.
  servico.token = "TK-2";
  c.Emitir("3", TmodoEnvio::meAutomatico, false);
  EXPECT_EQ(errosSiappa(c.WebService.Emite), "E10|Token invalido\n");
  servico.token = "TK-1";

  // The password and the token never reach the files kept.
  for (const auto& f : std::filesystem::recursive_directory_iterator(a->pasta)) {
    // By now the folder holds what a token request, an accepted emission and two failed ones left,
    // so the search covers refusals as well as successes. It also goes through the ini, and reads
    // the files as bytes so that no conversion hides a match.
    if (!f.is_regular_file()) continue;
    std::ifstream i(f.path(), std::ios::binary);
    const std::string x((std::istreambuf_iterator<char>(i)), std::istreambuf_iterator<char>());
    EXPECT_EQ(x.find("S-9"), std::string::npos) << f.path();
    EXPECT_EQ(x.find("TK-1"), std::string::npos) << f.path();
  }

  TNFSeConsultaNFSeResponse& q = c.WebService.ConsultaNFSe;
  q.Clear();
  q.InfConsultaNFSe.tpConsulta = TtpConsulta::tcPorNumero;
  // The query sends the year and month of this date: 1 March 2024 becomes 2024 and 03.
  q.InfConsultaNFSe.DataInicial = core::DateTime::fromCivil(2024, 3, 1);
  q.InfConsultaNFSe.NumeroIniNFSe = "4321";
  q.InfConsultaNFSe.CodServ = "0107";
  c.Provider()->ConsultaNFSe();
  // The verification code was left out on purpose; a query by number needs it besides the number,
  // the service code and the date.
  EXPECT_EQ(errosSiappa(q), "X117|Código de Verificação/Validação não informado.\n");
  // Refused by the city: an error, and no note comes into the component.
  const std::size_t notasAntes = c.NotasFiscais.Count();
  // Only the code changes between these queries. The other fields of InfConsultaNFSe stay filled
  // from one call to the next, and the errors of a failed call do not keep the next one from
  // succeeding.
  q.InfConsultaNFSe.CodVerificacao = "ERRADO";
  c.Provider()->ConsultaNFSe();
  EXPECT_FALSE(q.Sucesso);
  EXPECT_GT(q.Erros.Count(), 0u);
  EXPECT_EQ(c.NotasFiscais.Count(), notasAntes);
  q.InfConsultaNFSe.CodVerificacao = emitida.codigoVerificacao;
  c.Provider()->ConsultaNFSe();
  ASSERT_TRUE(q.Sucesso) << errosSiappa(q) << q.ArquivoRetorno;
  EXPECT_EQ(q.Link, "https://nfse.teste/v?n=4321&m=3");
  // The month must go out with two digits, 03, although the link checked above shows it as m=3.
  EXPECT_NE(servico.chamadas().back().mensagem.find("<ws_003_in_nfse_ano>2024</ws_003_in_nfse_ano><ws_003_in_nfse_mes>03<"),
            std::string::npos);
  TNotaFiscal* n = c.NotasFiscais.FindByNFSe("4321");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->NFSe().SituacaoNfse, TStatusNFSe::snNormal);
  EXPECT_EQ(n->NFSe().CodigoVerificacao, emitida.codigoVerificacao);

  TInfCancelamento inf;
  inf.NumeroNFSe = "4321";
  inf.CodServ = "0107";
  inf.CodVerificacao = emitida.codigoVerificacao;
  c.CancelarNFSe(inf);
  // The cancellation also needs the issue date of the note. The same inf is sent again once the
  // date is filled in, so the other fields were already sufficient.
  EXPECT_EQ(errosSiappa(c.WebService.CancelaNFSe), "X122|Data Emissão da NFSe não informada.\n");
  inf.DataEmissaoNFSe = core::DateTime::fromCivil(2024, 3, 10);
  c.CancelarNFSe(inf);
  const TNFSeCancelaNFSeResponse& k = c.WebService.CancelaNFSe;
  ASSERT_TRUE(k.Sucesso) << errosSiappa(k) << k.ArquivoRetorno;
  EXPECT_EQ(k.RetCancelamento.MsgCanc, "NFS-e cancelada");
  EXPECT_FALSE(k.RetCancelamento.DataHora.isEmpty());
  // The query of a cancelled NFS-e tells so; the note read becomes cancelled.
  q.Clear();
  // Clear has emptied the query, so the fields are filled again before the second query.
  q.InfConsultaNFSe.tpConsulta = TtpConsulta::tcPorNumero;
  q.InfConsultaNFSe.DataInicial = core::DateTime::fromCivil(2024, 3, 1);
  q.InfConsultaNFSe.NumeroIniNFSe = "4321";
  q.InfConsultaNFSe.CodServ = "0107";
  q.InfConsultaNFSe.CodVerificacao = emitida.codigoVerificacao;
  c.Provider()->ConsultaNFSe();
  ASSERT_TRUE(q.Sucesso) << errosSiappa(q) << q.ArquivoRetorno;
  EXPECT_EQ(c.NotasFiscais.FindByNFSe("4321")->NFSe().SituacaoNfse, TStatusNFSe::snCancelado);
}

// Makes the handlers of the answers public, so that a test can put a text in ArquivoRetorno and
// call the handler directly, with no service. The constructors are inherited, and the object works
// on the component it receives.
struct SiappaExposto : TZAZiNFSeProviderSiappa {
  using TZAZiNFSeProviderSiappa::TZAZiNFSeProviderSiappa;
  using TZAZiNFSeProviderSiappa::TratarRetornoCancelaNFSe;
  using TZAZiNFSeProviderSiappa::TratarRetornoConsultaNFSe;
  using TZAZiNFSeProviderSiappa::TratarRetornoEmitir;
  using TZAZiNFSeProviderSiappa::TratarRetornoGerarToken;
};

// An answer record that neither refuses nor confirms is no success.
TEST(NfseSiappa, AnswersThatConfirmNothingAreNoSuccess) {
  auto a = ambienteSiappa("siappa-respostas", "https://127.0.0.1:1/ws");
  SiappaExposto p(a->c());
  // A record with a token and no status passes the error rules, as ErrorRecords shows. The
  // emission handler must therefore notice by itself that the note is missing, and answer X202.
  const std::string token = "<ws_001_out_token>TK</ws_001_out_token>";
  struct Emissao {
    std::string registro;
    const char* erros;
  } emissoes[] = {
      {"<ws_001_out_status_retorno>S</ws_001_out_status_retorno><ws_001_out_nfse_numero>9</ws_001_out_nfse_numero>", ""},
      {token, "X202|Resposta sem a NFS-e autorizada.\n"},
      {"<ws_001_out_status_retorno>N</ws_001_out_status_retorno><ws_001_out_codigo_retorno>E7</ws_001_out_codigo_retorno>",
       "E7|\n"},
  };
  // A fresh response for each case keeps the errors of one out of the next.
  for (const Emissao& k : emissoes) {
    TNFSeEmiteResponse r;
    // The record is placed inside the operation's response element and its Sdt element, the path
    // on which the handler looks for it.
    r.ArquivoRetorno = "<ws_gera_nfse_token.ExecuteResponse><Sdt_ws_001_out_gera_nfse_token>" + k.registro +
                       "</Sdt_ws_001_out_gera_nfse_token></ws_gera_nfse_token.ExecuteResponse>";
    p.TratarRetornoEmitir(r);
    EXPECT_EQ(errosSiappa(r), k.erros) << k.registro;
  }
  struct Cancelamento {
    const char* registro;
    const char* erros;
  } cancelamentos[] = {
      {"<ws_002_out_status_retorno>S</ws_002_out_status_retorno>", ""},
      {"<ws_002_out_token>TK</ws_002_out_token>", "X204|Confirmação do Cancelamento não encontrada.\n"},
  };
  for (const Cancelamento& k : cancelamentos) {
    TNFSeCancelaNFSeResponse r;
    r.ArquivoRetorno = std::string("<ws_cancela_nfse_token.ExecuteResponse><Sdt_ws_002_out_canc_nfse_token>") +
                       k.registro + "</Sdt_ws_002_out_canc_nfse_token></ws_cancela_nfse_token.ExecuteResponse>";
    p.TratarRetornoCancelaNFSe(r);
    EXPECT_EQ(errosSiappa(r), k.erros) << k.registro;
    // The date must be empty exactly when an error is expected. The confirmed record carries no
    // date of its own, so the handler has to supply one on success and must not do so without a
    // confirmation.
    EXPECT_EQ(r.RetCancelamento.DataHora.isEmpty(), *k.erros != 0) << k.registro;
  }
  TNFSeGerarTokenResponse t;
  // Status S alone is not enough here: with no token in the answer the result is X213.
  t.ArquivoRetorno = "<ws_gera_token.ExecuteResponse><Ws_000_out_status_retorno>S</Ws_000_out_status_retorno>"
                     "</ws_gera_token.ExecuteResponse>";
  p.TratarRetornoGerarToken(t);
  EXPECT_EQ(errosSiappa(t), "X213|Não foi retornado nenhum Token.\n");
}

// A damaged date anywhere in an answer refuses it whole, naming the element: no note
// of an earlier record is touched, no number is told.
TEST(NfseSiappa, DamagedAnswersAreRefusedWhole) {
  auto a = ambienteSiappa("siappa-danificadas", "https://127.0.0.1:1/ws");
  // This provider shares the component's list of notes, so a change it made while reading would be
  // seen through notas.
  SiappaExposto p(a->c());
  TNotasFiscais& notas = a->c().NotasFiscais;
  // Has the number of the first, undamaged record. If records were applied one by one, this note
  // would be altered before the damaged second record was reached.
  notas.New().NFSe().Numero = "7";
  // Builds one query record in which only the number and the date vary. Dates in these answers are
  // written as day/month/year with the time.
  const auto registro = [](const char* numero, const char* data) {
    return std::string("<Sdt_ws_003_out_cons_nfse_token><ws_003_out_status_retorno>S</ws_003_out_status_retorno>"
                       "<ws_003_out_nfse_numero>") +
           numero + "</ws_003_out_nfse_numero><ws_003_out_nfse_data_hora>" + data +
           "</ws_003_out_nfse_data_hora><ws_003_out_nfse_cod_validacao>CV</ws_003_out_nfse_cod_validacao>"
           "</Sdt_ws_003_out_cons_nfse_token>";
  };
  TNFSeConsultaNFSeResponse q;
  q.InfConsultaNFSe.tpConsulta = TtpConsulta::tcPorNumero;
  q.ArquivoRetorno = "<ws_consulta_nfse_token.ExecuteResponse>" + registro("7", "10/03/2024 09:15:00") +
                     registro("8", "31/02/2024 09:15:00") + "</ws_consulta_nfse_token.ExecuteResponse>";
  try {
    p.TratarRetornoConsultaNFSe(q);
    // Reached only if no exception came. It records the failure and lets the checks on the note
    // and the number run as well.
    ADD_FAILURE() << "a 31 February was taken";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("ws_003_out_nfse_data_hora"), std::string::npos) << e.what();
  }
  ASSERT_EQ(notas.Count(), 1u);
  // The first record carries the code CV, so an empty code here proves that it was not applied.
  EXPECT_TRUE(notas[0].NFSe().CodigoVerificacao.empty());
  EXPECT_TRUE(notas[0].XmlNfse.empty());
  EXPECT_TRUE(q.NumeroNota.empty());

  TNFSeEmiteResponse e;
  // The date is a real day but is written year first and without a time, which is not the form the
  // answers use. The number 9 stands before it, yet must not be kept.
  e.ArquivoRetorno = "<ws_gera_nfse_token.ExecuteResponse><Sdt_ws_001_out_gera_nfse_token><ws_001_out_status_retorno>S"
                     "</ws_001_out_status_retorno><ws_001_out_nfse_numero>9</ws_001_out_nfse_numero>"
                     "<ws_001_out_nfse_data_hora>2024-03-10</ws_001_out_nfse_data_hora></Sdt_ws_001_out_gera_nfse_token>"
                     "</ws_gera_nfse_token.ExecuteResponse>";
  EXPECT_ANY_THROW(p.TratarRetornoEmitir(e));
  EXPECT_TRUE(e.NumeroNota.empty());
  TNFSeGerarTokenResponse t;
  // Here the date has a two-digit year and no time. The token comes before it in the answer and
  // must still be dropped.
  t.ArquivoRetorno = "<ws_gera_token.ExecuteResponse><Ws_000_out_token>TK</Ws_000_out_token><Ws_000_out_data_expiracao>"
                     "10/03/24</Ws_000_out_data_expiracao></ws_gera_token.ExecuteResponse>";
  EXPECT_ANY_THROW(p.TratarRetornoGerarToken(t));
  EXPECT_TRUE(t.Token.empty());
}

// A status or number the emission record gives twice is no answer: the record is refused
// naming the element, and no number is told.
TEST(NfseSiappa, AValueGivenTwiceRefusesTheAnswer) {
  auto a = ambienteSiappa("siappa-repetido", "https://127.0.0.1:1/ws");
  SiappaExposto p(a->c());
  const std::string s = "<ws_001_out_status_retorno>S</ws_001_out_status_retorno>";
  const std::string n = "<ws_001_out_nfse_numero>9</ws_001_out_nfse_numero>";
  const struct {
    std::string registro;
    const char* elemento;
  } casos[] = {
      {s + n + "<ws_001_out_nfse_numero>10</ws_001_out_nfse_numero>", "ws_001_out_nfse_numero"},
      {"<ws_001_out_status_retorno>N</ws_001_out_status_retorno>" + s + n, "ws_001_out_status_retorno"},
  };
  for (const auto& k : casos) {
    TNFSeEmiteResponse r;
    r.ArquivoRetorno = "<ws_gera_nfse_token.ExecuteResponse><Sdt_ws_001_out_gera_nfse_token>" + k.registro +
                       "</Sdt_ws_001_out_gera_nfse_token></ws_gera_nfse_token.ExecuteResponse>";
    try {
      p.TratarRetornoEmitir(r);
      ADD_FAILURE() << k.registro << " read as note " << r.NumeroNota;
    } catch (const std::exception& e) {
      // The message must name the repeated element, so an exception raised for another reason does
      // not pass.
      EXPECT_NE(std::string(e.what()).find(k.elemento), std::string::npos) << e.what();
    }
    EXPECT_TRUE(r.NumeroNota.empty()) << k.registro;
  }
}

TEST(NfseSiappa, HomologationOptionAndNoCertificate) {
  ServicoSiappa servico(orvane::testdfe::testCertificates().caPem);
  // The service is told to expect the option T, so the emission succeeds only if the homologation
  // environment sends it.
  servico.opcao = "T";
  auto h = ambienteSiappa("siappa-hom", servico.url("ws"), true);
  preencherSiappa(h->c().NotasFiscais.New().NFSe());
  h->c().Emitir("1", TmodoEnvio::meAutomatico, false);
  EXPECT_TRUE(h->c().WebService.Emite.Sucesso) << errosSiappa(h->c().WebService.Emite);
  // Taken after the accepted emission, so the second part can show that nothing was added.
  const std::size_t antes = servico.chamadas().size();
  auto a = ambienteSiappa("siappa-sem-cert", servico.url("ws"), true, false);
  preencherSiappa(a->c().NotasFiscais.New().NFSe());
  a->c().Emitir("1", TmodoEnvio::meAutomatico, false);
  // Stops the test when there is no error, since the first one is read just below.
  ASSERT_GE(a->c().WebService.Emite.Erros.Count(), 1u);
  // Refused at the handshake: "not sent" (X998), or, where TLS 1.3 tells the
  // refusal after the request was written, an unknown outcome (X999).
  const std::string codigo = a->c().WebService.Emite.Erros[0].Codigo;
  EXPECT_TRUE(codigo == "X998" || codigo == "X999") << codigo;
  // Whichever code was given, no call was recorded: the request without a certificate did not get
  // as far as the service's own handling.
  EXPECT_EQ(servico.chamadas().size(), antes);
}

}  // namespace
