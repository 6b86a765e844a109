// The Bauhaus family: its "DadosNota" RPS, read back by the family's reader, and the
// emission with the raw "Authorization" header against the local REST service over TLS.
#include <gtest/gtest.h>

#include <fstream>

#include <zip.h>
#include <zlib.h>

#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/bauhaus/provider.h"
#include "platform/dfe/compression.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/timezone.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/support/municipal_rest_service.h"

using namespace orvane::dfe::nfse;
namespace tk = orvane::testkit;

namespace {

namespace pd = orvane::platform::dfe;

// The same number heads the section of cidades.ini and goes to SetCodigoMunicipio, so the
// component looks up this city and gets the local addresses. Change it in one place and both
// follow.
constexpr int kCidadeBauhaus = 9999103;

// One local service and the component that talks to it, moved out of montarBauhaus as a unit.
// Members are destroyed in reverse order, so the component goes away while the service still
// exists; keep servico declared before comp.
struct MontagemBauhaus {
  std::unique_ptr<tk::MunicipalRestService> servico;
  std::filesystem::path pasta;
  std::unique_ptr<TZAZiNFSeX> comp;
  // Dereferences comp unchecked, so it may be called only on an object that montarBauhaus has
  // filled.
  TZAZiNFSeX& c() { return *comp; }
};

// Gives the same key to the service and to the component, so the header sent can be compared with
// the one expected; an empty key is passed on as it is. The steps depend on each other: the
// service must be up to supply its addresses, the ini is written from them, and the city code is
// set last, when paths, certificate and key are in place.
MontagemBauhaus montarBauhaus(const std::string& nome, const std::string& chave = "Chave-Autoriz-991") {
  const auto& certs = orvane::testdfe::testCertificates();
  MontagemBauhaus m;
  tk::MunicipalRestConfig config{tk::FamiliaRest::Bauhaus, chave};
  // The service numbers its notes from here, which is why the tests expect 880 for the first note
  // it issues.
  config.primeiraNfse = 880;
  m.servico = std::make_unique<tk::MunicipalRestService>(config);
  m.pasta = orvane::testdfe::scratchFolder(nome);
  {
    // The inner block ends the stream's life, which flushes and closes the ini before the
    // component is pointed at it.
    std::ofstream o(m.pasta / "cidades.ini", std::ios::binary);
    // Both queries share one address; the parameter, NumeroRps or NumeroNfse, tells them apart.
    o << "[" << kCidadeBauhaus << "]\r\nNome=Cidade Bauhaus\r\nUF=MT\r\nProvedor=Bauhaus\r\nVersao=1.00\r\n"
      << "ProGerarNFSe=" << m.servico->url("/ws/services/gerar") << "\r\n"
      << "ProConsultarNFSeRps=" << m.servico->url("/ws/services/consultar") << "\r\n"
      << "ProConsultarNFSe=" << m.servico->url("/ws/services/consultar") << "\r\n"
      << "ProCancelarNFSe=" << m.servico->url("/ws/services/cancelar") << "\r\n"
      << "ProSubstituirNFSe=" << m.servico->url("/ws/services/substituir") << "\r\n";
  }
  m.comp = std::make_unique<TZAZiNFSeX>();
  TConfiguracoesNFSe& cfg = m.comp->Configuracoes;
  cfg.Arquivos.IniServicos = m.pasta / "cidades.ini";
  cfg.Arquivos.PathSalvar = m.pasta / "salvar";
  std::filesystem::create_directories(cfg.Arquivos.PathSalvar);
  // The local server's certificate comes from its own authority, so that authority has to be named
  // here for the TLS connection to be accepted.
  cfg.WebServices.CertificadosConfiaveis = tk::MunicipalRestService::caDoServidor();
  cfg.WebServices.TimeOut = 10000;
  // Has to agree with the ini above, which fills just the addresses whose keys begin with "Pro".
  cfg.WebServices.Ambiente = orvane::dfe::TZAZiTipoAmbiente::taProducao;
  cfg.Certificados.ArquivoPFX = certs.issuerP12;
  cfg.Certificados.Senha = "ref.senha";
  // Senha holds a reference, not the password: this callback turns "ref.senha" into the real one
  // and answers an empty string to any other name. The password is captured by copy, so the
  // callback does not depend on certs.
  cfg.Segredos = [senha = certs.password](std::string_view ref) { return ref == "ref.senha" ? senha : std::string(); };
  cfg.Geral.Emitente.CNPJ = certs.issuerCnpj;
  cfg.Geral.Emitente.WSChaveAutoriz = chave;
  cfg.Geral.SetCodigoMunicipio(kCidadeBauhaus);
  return m;
}

// Adds one more RPS to the component's list at each call and returns a reference to it, so a test
// can still change a field before sending. Several values are punctuated or zero-padded on
// purpose, "007", "12.345-6" and "78000-100", to show what the writer does with them.
TNotaFiscal& rpsBauhaus(TZAZiNFSeX& c) {
  TNotaFiscal& n = c.NotasFiscais.New();
  TNFSe& d = n.NFSe();
  d.IdentificacaoRps.Numero = "15";
  d.IdentificacaoRps.Serie = "007";
  d.DataEmissao = orvane::core::DateTime::fromCivil(2024, 8, 20, 9, 0, 0);
  d.Servico.CodigoMunicipio = "5103403";
  d.Servico.CodigoTributacaoMunicipio = "102";
  d.Servico.CodigoCnae = "6201501";
  d.Servico.ItemListaServico = "01.05";
  d.OutrasInformacoes = "Obs";
  d.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "12.345-6";
  d.Tomador.IdentificacaoTomador.Tipo = TTipoPessoa::tpPJdoMunicipio;
  d.Tomador.IdentificacaoTomador.CpfCnpj = "11222333000181";
  d.Tomador.RazaoSocial = "Tomadora SA";
  d.Tomador.Endereco.Endereco = "Rua B";
  d.Tomador.Endereco.Numero = "5";
  d.Tomador.Endereco.Bairro = "Centro";
  d.Tomador.Endereco.CodigoMunicipio = "5103403";
  d.Tomador.Endereco.CEP = "78000-100";
  d.Tomador.Contato.Email = "t@x.com";
  d.Servico.Valores.ValorServicos = 200;
  d.Servico.Valores.ValorDeducoes = 15;
  d.Servico.Valores.ValorPis = 1.3;
  d.Servico.Valores.Aliquota = 3;
  // 200 of services less 15 of deductions less 1.3 of PIS gives 183.7. The reading test expects
  // the same figure back, so these four values must change together.
  d.Servico.Valores.ValorLiquidoNfse = 183.7;
  d.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
  return n;
}

// Joins the errors in list order, one "code description" per line, and gives an empty string when
// there are none. It takes the base response, so emission, query, cancellation and substitution
// can all use it as a failure message.
std::string errosBauhaus(const TNFSeWebserviceResponse& r) {
  std::string s;
  for (std::size_t i = 0; i < r.Erros.Count(); ++i) s += r.Erros[i].Codigo + " " + r.Erros[i].Descricao + "\n";
  return s;
}

// Produces a bare zlib stream, which has a different header from the gzip one, so the reader has
// to recognise both.
std::string zlibDe(const std::string& s) {
  // n goes in as the room available, the worst case for this input, and compress overwrites it
  // with the bytes really written; without the resize below the text would end in stray zeros.
  uLongf n = compressBound(s.size());
  std::string out(n, '\0');
  compress(reinterpret_cast<Bytef*>(out.data()), &n, reinterpret_cast<const Bytef*>(s.data()), s.size());
  out.resize(n);
  return out;
}

// Builds a one-entry zip entirely in memory: libzip writes the archive into a growable buffer
// source, which is then read back as a string.
std::string zipDe(const std::string& s) {
  zip_error_t e;
  zip_error_init(&e);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &e);
  // zip_close gives up the archive's reference to the source. This extra one keeps the buffer
  // alive to be read afterwards, and zip_source_free below releases it.
  zip_source_keep(buffer);
  zip_t* z = zip_open_from_source(buffer, ZIP_TRUNCATE, &e);
  // The final 0 tells libzip not to free the data, which still belongs to s. The bytes are read
  // when the archive is closed, so s must live until then.
  zip_file_add(z, "nfse.xml", zip_source_buffer(z, s.data(), s.size(), 0), ZIP_FL_OVERWRITE);
  // The archive is written at this point; before it the buffer holds nothing to read.
  zip_close(z);
  zip_source_open(buffer);
  // The position at the end is the archive's size; the second seek goes back to the start so that
  // the read gets the whole of it.
  zip_source_seek(buffer, 0, SEEK_END);
  const zip_int64_t size = zip_source_tell(buffer);
  zip_source_seek(buffer, 0, SEEK_SET);
  std::string out(static_cast<std::size_t>(size), '\0');
  zip_source_read(buffer, out.data(), size);
  zip_source_close(buffer);
  zip_source_free(buffer);
  zip_error_fini(&e);
  return out;
}

// Binary mode keeps line ends untouched, so the comparison is byte for byte. A file that cannot be
// opened gives an empty string, which then fails the comparison in the test.
std::string lerArquivoBauhaus(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// The RPS 15 issued by the service, as NFS-e 880, cancelled when asked; the requests of
// this preparation are the first `pedidosDaEmissao` of the service's.
std::size_t emitidaBauhaus(MontagemBauhaus& m, bool cancelar) {
  rpsBauhaus(m.c());
  m.c().Emitir("1");
  // EXPECT rather than ASSERT because the function returns a value, and gtest's fatal checks work
  // only in functions returning void.
  EXPECT_EQ(m.c().WebService.Emite.NumeroNota, "880") << errosBauhaus(m.c().WebService.Emite);
  if (cancelar) {
    TInfCancelamento inf;
    inf.NumeroNFSe = "880";
    inf.MotCancelamento = "Erro de digitacao";
    m.c().CancelarNFSe(inf);
    EXPECT_TRUE(m.c().WebService.CancelaNFSe.Sucesso) << errosBauhaus(m.c().WebService.CancelaNFSe);
  }
  // The issued note leaves the list, so a test starts from an empty one and adds the RPS it needs
  // itself. The service keeps its own record of the note.
  m.c().NotasFiscais.Clear();
  // One request for the emission and one more for the cancellation: 1 or 2. Tests compare against
  // this count to tell whether their own call reached the service.
  return m.servico->pedidos().size();
}

// Ten characters keep the yyyy-mm-dd part, so a cancellation date can be compared without its
// time.
std::string hojeBauhaus() { return orvane::testkit::kit::nowText().substr(0, 10); }

}  // namespace

// Compares the whole text, so a member moved, added or written in another number format fails
// here.
TEST(NfseBauhaus, DadosNotaIsWrittenInOrderAndReadBack) {
  MontagemBauhaus m = montarBauhaus("bauhaus-rps");
  ASSERT_NE(m.c().Provider(), nullptr) << "the Bauhaus class is not registered with the factory";
  EXPECT_EQ(m.c().Provider()->NomeClasse(), "TZAZiNFSeProviderBauhaus");
  TNotaFiscal& n = rpsBauhaus(m.c());
  const std::string t = n.GerarXML();
  // Serie "007" becomes the number 7, the CEP becomes 78000100 and the registration loses its
  // punctuation but stays a quoted string. ValorOutrasDeducoes is a plain 0 while the other zero
  // amounts are written 0.0.
  EXPECT_EQ(t,
            "{\"DadosNota\":{\"MunicipioPrestacao\":5103403,\"NaturezaOperacao\":1,\"IssRetido\":\"S\","
            "\"Observacoes\":\"Obs\",\"Atividade\":{\"Codigo\":102,\"CodigoCnae\":\"6201501\",\"CodigoLc116\":\"01.05\"},"
            "\"Prestador\":{\"InscricaoMunicipal\":\"123456\"},\"Tomador\":{\"TipoPessoa\":\"J\","
            "\"NrDocumento\":\"11222333000181\",\"RazaoSocial\":\"Tomadora SA\",\"Endereco\":{\"Logradouro\":\"Rua B\","
            "\"Numero\":\"5\",\"Complemento\":\"\",\"Bairro\":\"Centro\",\"Municipio\":5103403,\"Cep\":78000100},"
            "\"Contato\":{\"Telefone\":\"\",\"Email\":\"t@x.com\"}},\"Rps\":{\"Numero\":15,\"Serie\":7,\"Tipo\":1,"
            "\"DataEmissao\":\"2024-08-20\"},\"Servicos\":[],\"Valores\":{\"ValorServicos\":200.0,"
            "\"ValorDeducoes\":15.0,\"ValorOutrasDeducoes\":0,\"ValorPis\":1.3,\"ValorCofins\":0.0,\"ValorInss\":0.0,"
            "\"ValorIr\":0.0,\"ValorCsll\":0.0,\"OutrasRetencoes\":0.0,\"DescontoIncondicionado\":0.0,"
            "\"DescontoCondicionado\":0.0,\"BaseCalculo\":0.0,\"Aliquota\":3.0,\"ValorIss\":0.0,"
            "\"ValorLiquidoNota\":183.7,\"ValorTotalTributos\":0.0,\"ValorCredito\":0.0,\"ValorTotalNota\":183.7}}}");

  TNotaFiscal& lida = m.c().NotasFiscais.New();
  // Read into a second note, so nothing can be left over from the first. The trip does not restore
  // the original spelling: the series returns as "7" and the CEP without its hyphen.
  ASSERT_TRUE(lida.LerXML(t));
  const TNFSe& d = lida.NFSe();
  EXPECT_EQ(d.tpXML, TtpXML::txmlRPS);
  EXPECT_EQ(d.IdentificacaoRps.Numero, "15");
  EXPECT_EQ(d.IdentificacaoRps.Serie, "7");
  EXPECT_EQ(d.Servico.ItemListaServico, "01.05");
  EXPECT_EQ(d.Servico.CodigoCnae, "6201501");
  EXPECT_EQ(d.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao);
  EXPECT_DOUBLE_EQ(d.Servico.Valores.ValorServicos, 200);
  EXPECT_DOUBLE_EQ(d.Servico.Valores.ValorLiquidoNfse, 183.7) << "recomputed from the values read";
  EXPECT_EQ(d.Tomador.IdentificacaoTomador.CpfCnpj, "11222333000181");
  EXPECT_EQ(d.Tomador.Endereco.CEP, "78000100");
  EXPECT_EQ(d.Prestador.IdentificacaoPrestador.InscricaoMunicipal, "123456");
  EXPECT_EQ(d.DataEmissaoRps.civil().day, 20);
  EXPECT_EQ(d.DataEmissao.civil().month, 8) << "the RPS date is also the emission date";
}

TEST(NfseBauhaus, EmissionSendsTheRawAuthorizationAndReadsTheAnswers) {
  // What the service is told to answer, the key both sides use, and the result expected. A closing
  // that is broken (FechoQuebrado) must still yield note 880, while an answer with no note data or
  // no content fails with a code of its own, X202 or X201.
  struct Caso {
    tk::RespostaRest resposta;
    std::string chave;
    bool sucesso;
    const char *numero, *codigo, *descricao;
  } casos[] = {
      {tk::RespostaRest::Autorizada, "Chave-Autoriz-991", true, "880", "", ""},
      {tk::RespostaRest::Autorizada, "", true, "880", "", ""},
      {tk::RespostaRest::FechoQuebrado, "Chave-Autoriz-991", true, "880", "", ""},
      {tk::RespostaRest::AmbienteTeste, "Chave-Autoriz-991", false, "", "X999", "AMBIENTE DE TESTE"},
      {tk::RespostaRest::Mensagem, "Chave-Autoriz-991", false, "", "123", "RPS recusado"},
      {tk::RespostaRest::SemDadosNfse, "Chave-Autoriz-991", false, "", "X202", "Resposta sem a NFS-e autorizada."},
      {tk::RespostaRest::Vazia, "Chave-Autoriz-991", false, "", "X201", "WebService retornou um XML vazio."},
  };
  // A new service and component for each case, so exactly one request is expected and no error
  // carries over.
  for (const Caso& k : casos) {
    SCOPED_TRACE(static_cast<int>(k.resposta));
    MontagemBauhaus m = montarBauhaus("bauhaus-emissao", k.chave);
    m.servico->responder(k.resposta);
    rpsBauhaus(m.c());
    m.c().Emitir("1");
    const TNFSeEmiteResponse& r = m.c().WebService.Emite;
    // gtest evaluates the message only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(m.servico->recusas().empty()) << m.servico->recusas().front();
    const auto p = m.servico->pedidos();
    ASSERT_EQ(p.size(), 1u) << errosBauhaus(r);
    EXPECT_TRUE(p[0].comAuthorization) << "the header goes also with an empty key";
    EXPECT_EQ(p[0].authorization, k.chave);
    // A client certificate is configured in montarBauhaus, yet the service must not see one: the
    // header alone identifies the sender.
    EXPECT_FALSE(p[0].comCertificado);
    EXPECT_EQ(r.Sucesso, k.sucesso) << errosBauhaus(r);
    EXPECT_EQ(r.NumeroNota, k.numero);
    if (k.sucesso) continue;
    ASSERT_EQ(r.Erros.Count(), 1u) << errosBauhaus(r);
    EXPECT_EQ(r.Erros[0].Codigo, k.codigo);
    // Looks for the text inside the description, so the message may carry more around it.
    EXPECT_NE(r.Erros[0].Descricao.find(k.descricao), std::string::npos) << r.Erros[0].Descricao;
  }
}

// The series is written as a JSON number, so "A1" has no valid form. The refusal must come as X103
// with no request made, and not from the service's answer.
TEST(NfseBauhaus, SeriesWithLettersIsRefusedBeforeSending) {
  MontagemBauhaus m = montarBauhaus("bauhaus-serie");
  rpsBauhaus(m.c()).NFSe().IdentificacaoRps.Serie = "A1";
  m.c().Emitir("1");
  const TNFSeEmiteResponse& r = m.c().WebService.Emite;
  EXPECT_FALSE(r.Sucesso);
  ASSERT_EQ(r.Erros.Count(), 1u) << errosBauhaus(r);
  EXPECT_EQ(r.Erros[0].Codigo, "X103");
  EXPECT_TRUE(m.servico->pedidos().empty());
}

TEST(NfseBauhaus, QueryByRpsKeepsTheNfseAsReceived) {
  MontagemBauhaus m = montarBauhaus("bauhaus-consulta");
  const std::size_t antes = emitidaBauhaus(m, true);
  // The code is produced by the service, so the expected protocol and link are built from its
  // record instead of a fixed text.
  const std::string cv = m.servico->notas().at(0).codigoVerificacao;
  m.c().Configuracoes.Arquivos.Salvar = true;
  // This RPS has number 15, the one queried, so the answer must be attached to it. The count of 1
  // further down proves that no second note was added.
  TNotaFiscal& nota = rpsBauhaus(m.c());
  m.c().WebService.ConsultaNFSeporRps.NumeroRps = "15";
  m.c().Provider()->ConsultaNFSeporRps();
  const TNFSeConsultaNFSeporRpsResponse& r = m.c().WebService.ConsultaNFSeporRps;
  EXPECT_TRUE(r.Sucesso) << errosBauhaus(r);
  EXPECT_TRUE(m.servico->recusas().empty()) << m.servico->recusas().front();
  const auto p = m.servico->pedidos();
  ASSERT_EQ(p.size(), antes + 1);
  EXPECT_EQ(p.back().method, "GET");
  EXPECT_EQ(p.back().target, "/ws/services/consultar?NumeroRps=15");
  EXPECT_TRUE(p.back().body.empty());
  EXPECT_EQ(r.NumeroNota, "880");
  EXPECT_EQ(r.Protocolo, cv);
  EXPECT_EQ(r.Link, "https://nfse.test/v?n=880&c=" + cv);
  EXPECT_EQ(r.DescSituacao, "Cancelada");
  EXPECT_EQ(pd::formatDateTimeT(r.DataCanc).substr(0, 10), hojeBauhaus());
  EXPECT_EQ(r.NumeroLote, "15");
  EXPECT_EQ(m.c().NotasFiscais.Count(), 1u) << "found by the RPS number";
  EXPECT_EQ(nota.XmlNfse, m.servico->ultimaResposta()) << "the NFS-e is kept as received";

  // An RPS never sent: the service's "not found".
  m.c().WebService.ConsultaNFSeporRps.NumeroRps = "16";
  m.c().Provider()->ConsultaNFSeporRps();
  // The same response object served the successful query before, so the first error here must
  // belong to the new call.
  ASSERT_GE(m.c().WebService.ConsultaNFSeporRps.Erros.Count(), 1u);
  EXPECT_EQ(m.c().WebService.ConsultaNFSeporRps.Erros[0].Codigo, orvane::testkit::municipal::codigosDeTresDigitos().naoEncontrada);

  // Empty, with a letter, or with a space inside: none is a plain number, and X102 must come
  // before anything is sent. No emission is prepared, hence the expected count of zero requests.
  for (const char* numero : {"", "15A", "1 5"}) {
    MontagemBauhaus n = montarBauhaus("bauhaus-consulta-numero");
    n.c().WebService.ConsultaNFSeporRps.NumeroRps = numero;
    n.c().Provider()->ConsultaNFSeporRps();
    const auto& e = n.c().WebService.ConsultaNFSeporRps;
    ASSERT_EQ(e.Erros.Count(), 1u) << numero;
    EXPECT_EQ(e.Erros[0].Codigo, "X102") << numero;
    EXPECT_TRUE(n.servico->pedidos().empty()) << numero;
  }
}

TEST(NfseBauhaus, QueryByNfseNumberGoesInTheAddress) {
  struct Caso {
    const char* numero;
    const char* erro;
  } casos[] = {{"880", ""}, {"", "X108"}, {"88A", "X108"}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.numero);
    MontagemBauhaus m = montarBauhaus("bauhaus-consulta-nfse");
    const std::size_t antes = emitidaBauhaus(m, true);
    m.c().ConsultarNFSePorNumero(k.numero);
    const TNFSeConsultaNFSeResponse& r = m.c().WebService.ConsultaNFSe;
    // An empty erro marks the case that must succeed; the others stop before sending, so the
    // request count stays where the preparation left it.
    if (*k.erro) {
      ASSERT_EQ(r.Erros.Count(), 1u) << errosBauhaus(r);
      EXPECT_EQ(r.Erros[0].Codigo, k.erro);
      EXPECT_EQ(m.servico->pedidos().size(), antes);
      continue;
    }
    EXPECT_TRUE(r.Sucesso) << errosBauhaus(r);
    ASSERT_EQ(m.servico->pedidos().size(), antes + 1);
    EXPECT_EQ(m.servico->pedidos().back().method, "GET");
    EXPECT_EQ(m.servico->pedidos().back().target, "/ws/services/consultar?NumeroNfse=880");
    EXPECT_EQ(r.NumeroNota, "880");
    EXPECT_EQ(r.DescSituacao, "Cancelada");
  }
}

TEST(NfseBauhaus, CancellationAndSubstitutionBodies) {
  // An empty erro means the body in corpo must be sent exactly. Here the registration is an
  // unquoted number, 123456, unlike in the RPS. The 19-digit numbers would fit a signed 64-bit
  // integer and are still refused, so the accepted length is shorter than that type allows; the
  // eleven-digit registration is refused with X118.
  struct Caso {
    bool substituir;
    std::string numero, substituta, motivo, inscricao;
    const char* erro;
    const char* corpo;
  } casos[] = {
      {false, "880", "", "Erro de digitacao", "12.345-6", "",
       R"({"DadosNota":{"Numero":880,"Cancelamento":{"Motivo":"Erro de digitacao"},"Prestador":{"InscricaoMunicipal":123456}}})"},
      {true, "880", "881", "Erro de digitacao", "12.345-6", "",
       R"({"DadosNota":{"Numero":880,"Substituta":881,"Cancelamento":{"Motivo":"Erro de digitacao"},"Prestador":{"InscricaoMunicipal":123456}}})"},
      {false, "88A", "", "Erro", "1", "X108", ""},
      {false, "880", "", "", "1", "X110", ""},
      {false, "880", "", "Erro", "99999999999", "X118", ""},
      {true, "880", "", "Erro", "1", "X135", ""},
      {true, "880", "88B", "Erro", "1", "X135", ""},
      {false, "1234567890123456789", "", "Erro", "1", "X108", ""},
      {true, "880", "1234567890123456789", "Erro", "1", "X135", ""},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.numero + "/" + k.substituta + "/" + k.inscricao);
    MontagemBauhaus m = montarBauhaus("bauhaus-cancelar");
    // Issued but not cancelled, because the cancellation or substitution under test has to be the
    // first one the service sees for this note.
    const std::size_t antes = emitidaBauhaus(m, false);
    // The registration in the body comes from the issuer's settings: when cancelling, the note
    // list is empty and there is no RPS to take it from.
    m.c().Configuracoes.Geral.Emitente.InscMun = k.inscricao;
    // The two operations fill different response types; a pointer to their common base lets one
    // set of checks serve both.
    const TNFSeWebserviceResponse* r = nullptr;
    if (k.substituir) {
      rpsBauhaus(m.c());  // the replacing RPS
      // The expected body names the replacing note just by its number, 881, and carries nothing of
      // the RPS added above.
      m.c().SubstituirNFSe(k.numero, "", "1", k.motivo, "", "", k.substituta);
      r = &m.c().WebService.SubstituiNFSe;
    } else {
      TInfCancelamento inf;
      inf.NumeroNFSe = k.numero;
      inf.MotCancelamento = k.motivo;
      m.c().CancelarNFSe(inf);
      r = &m.c().WebService.CancelaNFSe;
    }
    if (*k.erro) {
      ASSERT_GE(r->Erros.Count(), 1u);
      EXPECT_EQ(r->Erros[0].Codigo, k.erro) << errosBauhaus(*r);
      EXPECT_EQ(m.servico->pedidos().size(), antes);
      continue;
    }
    EXPECT_TRUE(r->Sucesso) << errosBauhaus(*r);
    EXPECT_TRUE(m.servico->recusas().empty()) << m.servico->recusas().front();
    ASSERT_EQ(m.servico->pedidos().size(), antes + 1);
    EXPECT_EQ(m.servico->pedidos().back().target, k.substituir ? "/ws/services/substituir" : "/ws/services/cancelar");
    EXPECT_EQ(m.servico->pedidos().back().body, k.corpo);
    EXPECT_EQ(r->NumeroNota, "880");
    EXPECT_EQ(pd::formatDateTimeT(r->DataCanc).substr(0, 10), hojeBauhaus());
    // Cancelled once: the second time the service refuses it.
    TInfCancelamento inf;
    inf.NumeroNFSe = k.numero;
    inf.MotCancelamento = k.motivo;
    // A substituted note counts as cancelled too, so both kinds of case end here. In the
    // cancelling case r points at the response this call fills again, so the checks through r have
    // to come before it.
    m.c().CancelarNFSe(inf);
    ASSERT_GE(m.c().WebService.CancelaNFSe.Erros.Count(), 1u);
    EXPECT_EQ(m.c().WebService.CancelaNFSe.Erros[0].Codigo, orvane::testkit::municipal::codigosDeTresDigitos().jaCancelada);
  }
}

TEST(NfseBauhaus, CompressedNfseIsCutToComplNfseAndSavedUnderTheLongName) {
  const std::string documento =
      "<?xml version=\"1.0\"?>\n<Retorno><ns2:ComplNfse xmlns:ns2=\"urn:b\">\n  <Nfse> <Numero>880</Numero> </Nfse>\n"
      "</ns2:ComplNfse><Outro/></Retorno>";
  // The cut keeps the ns2 prefix and its namespace declaration, drops the XML declaration, Retorno
  // and Outro, and removes the white space between tags.
  const std::string esperado = "<ns2:ComplNfse xmlns:ns2=\"urn:b\"><Nfse><Numero>880</Numero></Nfse></ns2:ComplNfse>";
  // The same document in three containers, and the saved file must be identical for each.
  struct Caso {
    const char* forma;
    std::string dados;
  } casos[] = {{"gzip", pd::gzipCompress(documento)}, {"zlib", zlibDe(documento)}, {"zip", zipDe(documento)}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.forma);
    MontagemBauhaus m = montarBauhaus(std::string("bauhaus-compactado-") + k.forma);
    emitidaBauhaus(m, false);
    m.c().Configuracoes.Arquivos.Salvar = true;
    m.c().Configuracoes.Arquivos.NomeLongoNFSe = true;
    m.c().Configuracoes.WebServices.UF = "MT";
    rpsBauhaus(m.c()).NFSe().Prestador.IdentificacaoPrestador.CpfCnpj = "12.345.678/0001-95";
    m.servico->compactado(pd::base64Encode(k.dados));
    m.c().WebService.ConsultaNFSeporRps.NumeroRps = "15";
    m.c().Provider()->ConsultaNFSeporRps();
    const TNFSeConsultaNFSeporRpsResponse& r = m.c().WebService.ConsultaNFSeporRps;
    ASSERT_TRUE(r.Sucesso) << errosBauhaus(r) << r.Data.civil().year;
    const std::filesystem::path arquivo(r.PathNome);
    // The pieces are 51 for MT, 2408 for the RPS date in August 2024, the CNPJ set above reduced
    // to its 14 digits, and the note number 880 padded to 15 digits before the suffix.
    EXPECT_EQ(arquivo.filename().string(), "51" "2408" "12345678000195" "56" "000000000000880" "-nfse.xml");
    EXPECT_EQ(lerArquivoBauhaus(arquivo), esperado);
    EXPECT_EQ(m.c().Provider()->ConfigGeral().FormatoArqNota, TFormatoArq::tfaJson) << "the JSON format is restored";
  }

  // A compressed NFS-e that does not read saves nothing and is no success: the answer came
  // and was not taken (X201), or it holds no NFS-e (X203).
  const struct {
    // The code depends on how far the reading gets. "%%%%" fails at base64, and 20 bytes of gzip
    // are the 10-byte header plus a fragment of data, so both give X201. The case with no
    // ComplNfse unpacks properly and simply holds no note, which is X203. The last kind unpacks
    // but closes Nfse with a still open.
    const char* caso;
    std::string base64;
    const char* codigo;
  } danificados[] = {
      {"not base64", "%%%%", "X201"},
      {"no ComplNfse", pd::base64Encode(pd::gzipCompress("<Retorno><Outro/></Retorno>")), "X203"},
      {"ComplNfse not XML", pd::base64Encode(pd::gzipCompress("<ComplNfse><Nfse><a></Nfse></ComplNfse>")), "X201"},
      {"truncated", pd::base64Encode(pd::gzipCompress(documento).substr(0, 20)), "X201"},
  };
  for (const auto& k : danificados) {
    SCOPED_TRACE(k.caso);
    MontagemBauhaus m = montarBauhaus("bauhaus-compactado-danificado");
    emitidaBauhaus(m, false);
    m.c().Configuracoes.Arquivos.Salvar = true;
    rpsBauhaus(m.c());
    m.servico->compactado(k.base64);
    m.c().WebService.ConsultaNFSeporRps.NumeroRps = "15";
    m.c().Provider()->ConsultaNFSeporRps();
    const TNFSeConsultaNFSeporRpsResponse& r = m.c().WebService.ConsultaNFSeporRps;
    EXPECT_FALSE(r.Sucesso);
    ASSERT_GE(r.Erros.Count(), 1u);
    EXPECT_EQ(r.Erros[0].Codigo, k.codigo) << errosBauhaus(r);
    EXPECT_TRUE(r.PathNome.empty()) << r.PathNome;
    // The format must come back on the failing paths as well, or the calls that follow on this
    // provider would run with the wrong one.
    EXPECT_EQ(m.c().Provider()->ConfigGeral().FormatoArqNota, TFormatoArq::tfaJson);
  }

  // A document that would unpack beyond the limit is refused.
  MontagemBauhaus m = montarBauhaus("bauhaus-compactado-limite");
  emitidaBauhaus(m, false);
  m.c().Configuracoes.Arquivos.Salvar = true;
  rpsBauhaus(m.c());
  // LimiteDescompactado belongs to the Bauhaus class, so the provider has to be cast to it; a null
  // result would mean the factory made another class.
  auto* p = dynamic_cast<TZAZiNFSeProviderBauhaus*>(m.c().Provider());
  ASSERT_NE(p, nullptr);
  p->LimiteDescompactado = 64;
  // Four thousand spaces compress to very little, so what arrives is small and the 64-byte limit
  // is exceeded only while unpacking.
  m.servico->compactado(pd::base64Encode(pd::gzipCompress(documento + std::string(4096, ' '))));
  m.c().WebService.ConsultaNFSeporRps.NumeroRps = "15";
  m.c().Provider()->ConsultaNFSeporRps();
  const TNFSeConsultaNFSeporRpsResponse& r = m.c().WebService.ConsultaNFSeporRps;
  EXPECT_FALSE(r.Sucesso);
  ASSERT_EQ(r.Erros.Count(), 1u);
  // The answer came and was not taken: what the city holds stays unknown.
  EXPECT_EQ(r.Erros[0].Codigo, "X201");
  EXPECT_TRUE(r.PathNome.empty());
}

// The same RPS sent again is refused: the service issues it once.
TEST(NfseBauhaus, TheSameRpsAgainIsRefused) {
  MontagemBauhaus m = montarBauhaus("bauhaus-repetido", "Chave-Autoriz-991");
  m.c().NotasFiscais.Clear();
  rpsBauhaus(m.c());
  m.c().Emitir("1");
  ASSERT_TRUE(m.c().WebService.Emite.Sucesso) << errosBauhaus(m.c().WebService.Emite);
  EXPECT_EQ(m.c().WebService.Emite.NumeroNota, "880");
  // The list is emptied and the RPS built anew, so the second sending starts from a fresh note and
  // the refusal is the service's, by its record of RPS 15.
  m.c().NotasFiscais.Clear();
  rpsBauhaus(m.c());
  m.c().Emitir("1");
  const TNFSeEmiteResponse& r = m.c().WebService.Emite;
  EXPECT_FALSE(r.Sucesso);
  ASSERT_EQ(r.Erros.Count(), 1u) << errosBauhaus(r);
  EXPECT_EQ(r.Erros[0].Codigo, orvane::testkit::municipal::codigosDeTresDigitos().rpsRepetido) << errosBauhaus(r);
  // The response object is the one that held 880 a moment ago; a number left there would make the
  // refused RPS look issued.
  EXPECT_TRUE(r.NumeroNota.empty());
  ASSERT_EQ(m.servico->notas().size(), 1u);
}

namespace {

// The using declarations make these members public here, so a test can hand an answer directly to
// the handlers without any request.
struct BauhausExposto : TZAZiNFSeProviderBauhaus {
  using TZAZiNFSeProviderBauhaus::TZAZiNFSeProviderBauhaus;
  using TZAZiNFSeProviderBauhaus::Configuracao;
  using TZAZiNFSeProviderBauhaus::TratarRetornoCancelaNFSe;
  using TZAZiNFSeProviderBauhaus::TratarRetornoConsultaNFSe;
};

// A date or an amount of an answer that does not read refuses the answer naming its
// member: no number, no cancellation and no note are taken from it.
TEST(NfseBauhaus, AnAnswerFieldThatDoesNotReadRefusesTheAnswer) {
  MontagemBauhaus m = montarBauhaus("bauhaus-datas");
  m.c().NotasFiscais.Clear();
  BauhausExposto p(m.c());
  // This provider is built by hand beside the component's own one, so its configuration is run
  // explicitly before the handlers are used.
  p.Configuracao();
  // The first row is the control that reads. "2026-02-31" has the right shape but no such day
  // exists, so checking the pattern alone would not be enough.
  const struct {
    const char* dados;
    const char* membro;  // empty: the answer reads
  } consultas[] = {
      {R"({"NumeroNfse":"880","DataEmissao":"2026-12-31T10:20:30","SituacaoNfse":"1"})", ""},
      {R"({"NumeroNfse":"880","DataEmissao":"ontem","SituacaoNfse":"1"})", "DataEmissao"},
      {R"({"NumeroNfse":"880","DataEmissao":"2026-12-31Tmeio-dia","SituacaoNfse":"1"})", "DataEmissao"},
      {R"({"NumeroNfse":"880","DataEmissao":"2026-02-31","SituacaoNfse":"1"})", "DataEmissao"},
      {R"({"NumeroNfse":"880","SituacaoNfse":"2","Cancelamento":{"Data":"hoje"}})", "Cancelamento.Data"},
      {R"({"NumeroNfse":"880","SituacaoNfse":"1","Valores":{"ValorServicos":"dez"}})", "ValorServicos"},
      // A number or status that is a group, a list or a fraction names nothing.
      {R"({"NumeroNfse":{"n":880},"DataEmissao":"2026-12-31T10:20:30","SituacaoNfse":"1"})", "NumeroNfse"},
      {R"({"NumeroNfse":"880","DataEmissao":"2026-12-31T10:20:30","SituacaoNfse":[2]})", "SituacaoNfse"},
      {R"({"NumeroNfse":880.5,"DataEmissao":"2026-12-31T10:20:30","SituacaoNfse":"1"})", "NumeroNfse"},
  };
  for (const auto& k : consultas) {
    SCOPED_TRACE(k.dados);
    // Emptied for each case, so the count at the end shows what this answer added: one note when
    // it reads, none when it is refused.
    m.c().NotasFiscais.Clear();
    TNFSeConsultaNFSeResponse r;
    r.ArquivoRetorno = std::string(R"({"DadosNfse":)") + k.dados + "}";
    p.TratarRetornoConsultaNFSe(r);
    if (!*k.membro) {
      EXPECT_TRUE(r.Sucesso) << errosBauhaus(r);
      EXPECT_EQ(pd::formatDateTimeT(r.Data), "2026-12-31T10:20:30");
      EXPECT_EQ(m.c().NotasFiscais.Count(), 1u);
      continue;
    }
    EXPECT_FALSE(r.Sucesso);
    ASSERT_EQ(r.Erros.Count(), 1u) << errosBauhaus(r);
    EXPECT_EQ(r.Erros[0].Codigo, "X999");
    // The colon closes the name, so the message must name exactly this member, as in "em
    // DataEmissao:", and not a longer one that starts alike.
    EXPECT_NE(r.Erros[0].Descricao.find(std::string("em ") + k.membro + ":"), std::string::npos)
        << r.Erros[0].Descricao;
    EXPECT_EQ(m.c().NotasFiscais.Count(), 0u);
  }
  TNFSeCancelaNFSeResponse c;
  // The number reads and the date does not. The whole answer must be refused, and DataCanc must
  // keep its default value so that no caller takes the note as cancelled.
  c.ArquivoRetorno = R"({"DadosNfse":{"Numero":"880","DataCancelamento":"ontem"}})";
  p.TratarRetornoCancelaNFSe(c);
  EXPECT_FALSE(c.Sucesso);
  EXPECT_EQ(c.DataCanc, orvane::core::DateTime{});
  ASSERT_GE(c.Erros.Count(), 1u);
  EXPECT_NE(c.Erros[0].Descricao.find("DataCancelamento"), std::string::npos) << errosBauhaus(c);
}

}  // namespace
