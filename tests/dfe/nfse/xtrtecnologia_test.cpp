// The XTRTecnologia family: its RPS JSON, read back by the family's reader, and the
// emission, queries and cancellation against the local XTR service over TLS.
#include <gtest/gtest.h>

#include <fstream>

#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/xtrtecnologia/gravar_json.h"
#include "dfe/nfse/providers/xtrtecnologia/provider.h"
#include "platform/dfe/timezone.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/support/xtr_rest_service.h"

using namespace orvane::dfe::nfse;
namespace tk = orvane::testkit;
namespace pd = orvane::platform::dfe;

namespace {

// Serves as the section name in cidades.ini and as the argument of SetCodigoMunicipio. Both must
// carry the same number, or the component finds no settings for the city.
constexpr int kCidadeXtr = 9999104;
// The service is built to expect this value and the component is configured with it, so a test can
// compare the header received, or search the saved files, against one constant.
constexpr const char* kAutorizXtr = "Autoriz-XTR-77";

// One test's service, folder and component. Members are destroyed in reverse order, so the
// component goes before the service whose address it holds. Both live on the heap, so moving the
// struct out of montarXtr leaves them where they are. c() dereferences comp, which is null until
// montarXtr has filled it.
struct MontagemXtr {
  std::unique_ptr<tk::XtrRestService> servico;
  std::filesystem::path pasta;
  std::unique_ptr<TZAZiNFSeX> comp;
  TZAZiNFSeX& c() { return *comp; }
};

// Starts a service, writes a one-city ini that points at it and configures a component to match.
// With comHomologacao false the ini lacks the test environment's addresses, which lets a test ask
// for an environment that has none.
MontagemXtr montarXtr(const std::string& nome,
                      orvane::dfe::TZAZiTipoAmbiente ambiente = orvane::dfe::TZAZiTipoAmbiente::taProducao,
                      bool comHomologacao = true) {
  const auto& certs = orvane::testdfe::testCertificates();
  const bool teste = ambiente == orvane::dfe::TZAZiTipoAmbiente::taHomologacao;
  MontagemXtr m;
  // In the test environment the service expects kTokenTeste, while the component below is still
  // given "Chave-Acesso-5". An emission there is accepted only if the provider swaps the token by
  // itself.
  m.servico = std::make_unique<tk::XtrRestService>(tk::XtrRestConfig{
      kAutorizXtr, "usuario.xtr", teste ? TZAZiNFSeProviderXTRTecnologia::kTokenTeste : "Chave-Acesso-5"});
  const std::filesystem::path pasta = m.pasta = orvane::testdfe::scratchFolder(nome);
  {
    // The enclosing block closes the stream, so the ini is complete on disk before its path is
    // handed to the configuration.
    std::ofstream o(pasta / "cidades.ini", std::ios::binary);
    o << "[" << kCidadeXtr << "]\r\nNome=Cidade XTR\r\nUF=MT\r\nProvedor=XTRTecnologia\r\nVersao=1.00\r\n";
    for (const char* amb : {"Pro", "Hom"})
      for (const char* s : {"GerarNFSe", "ConsultarNFSeRps", "ConsultarNFSe", "CancelarNFSe"})
        if (comHomologacao || *amb == 'P') o << amb << s << "=" << m.servico->url() << "\r\n";
  }
  m.comp = std::make_unique<TZAZiNFSeX>();
  TConfiguracoesNFSe& cfg = m.comp->Configuracoes;
  cfg.Arquivos.IniServicos = pasta / "cidades.ini";
  cfg.Arquivos.PathSalvar = pasta / "salvar";
  std::filesystem::create_directories(cfg.Arquivos.PathSalvar);
  // The local service has a certificate of its own test authority, so the client has to be told to
  // accept that authority before a TLS connection can succeed.
  cfg.WebServices.CertificadosConfiaveis = tk::MunicipalRestService::caDoServidor();
  cfg.WebServices.TimeOut = 10000;
  cfg.WebServices.Ambiente = ambiente;
  cfg.Certificados.ArquivoPFX = certs.issuerP12;
  cfg.Certificados.Senha = "ref.senha";
  // Senha holds the name of a secret, not the secret. This resolver turns "ref.senha" into the
  // password and answers any other name with an empty string. The password is captured by copy, so
  // the closure does not depend on the certificate data.
  cfg.Segredos = [senha = certs.password](std::string_view ref) { return ref == "ref.senha" ? senha : std::string(); };
  cfg.Geral.Emitente.CNPJ = certs.issuerCnpj;
  cfg.Geral.Emitente.InscMun = "4455";
  cfg.Geral.Emitente.WSUser = "usuario.xtr";
  cfg.Geral.Emitente.WSChaveAcesso = "Chave-Acesso-5";
  cfg.Geral.Emitente.WSChaveAutoriz = kAutorizXtr;
  // Done after IniServicos is set, since the section for this city exists only in the ini written
  // above.
  cfg.Geral.SetCodigoMunicipio(kCidadeXtr);
  return m;
}

// Appends a filled RPS to the component's list and returns it, so a caller can change one field
// before sending. Each call adds another note: two calls give two notes with the same number
// unless one is changed. The sums agree: items of 20 and 1 make the 21 of ValorServicos, and 2% of
// 21 is the ISS of 0.42.
TNotaFiscal& rpsXtr(TZAZiNFSeX& c) {
  TNotaFiscal& n = c.NotasFiscais.New();
  TNFSe& d = n.NFSe();
  d.IdentificacaoRps.Numero = "15";
  d.IdentificacaoRps.Serie = "1";
  // The time is not midnight, so the JSON carries it after the date: "20/08/2024 09:30:05". The
  // year and month members, 2024 and 8, agree with both this date and the competence below.
  d.DataEmissao = orvane::core::DateTime::fromCivil(2024, 8, 20, 9, 30, 5);
  d.Competencia = orvane::core::DateTime::fromCivil(2024, 8, 1);
  d.Servico.ItemListaServico = "01.05";
  d.Servico.CodigoCnae = "6201501";
  d.Servico.MunicipioPrestacaoServico = "Cidade XTR";
  d.TipoTributacaoRPS = TTipoTributacaoRPS::ttTribforaMun;
  d.OutrasInformacoes = "Obs";
  d.Tomador.IdentificacaoTomador.CpfCnpj = "11222333000181";
  d.Tomador.RazaoSocial = "Tomadora SA";
  d.Tomador.Endereco.Endereco = "Rua B";
  d.Tomador.Endereco.Numero = "5";
  d.Tomador.Endereco.Bairro = "Centro";
  d.Tomador.Endereco.xMunicipio = "Cuiaba";
  d.Tomador.Endereco.UF = "MT";
  // Written to the JSON as a bare number without the hyphen, 78000100.
  d.Tomador.Endereco.CEP = "78000-100";
  d.Servico.Valores.ValorServicos = 21;
  d.Servico.Valores.BaseCalculo = 21;
  d.Servico.Valores.Aliquota = 2;
  d.Servico.Valores.ValorIss = 0.42;
  // Two different amounts make each one traceable in the JSON: 1.5 comes out as valor_desc and
  // valor_ir, 0.25 as valor_desci and valor_pis.
  d.Servico.Valores.ValorIr = 1.5;
  d.Servico.Valores.ValorPis = 0.25;
  TItemServicoCollectionItem& a = d.Servico.ItemServico.New();
  a.Descricao = "Consultoria";
  a.ValorTotal = 20;
  TItemServicoCollectionItem& b = d.Servico.ItemServico.New();
  b.Descricao = "Deslocamento";
  b.ValorTotal = 1;
  // Only this item is marked, so the JSON shows both forms: "S" for the first item, which keeps
  // its default, and "N" for this one.
  b.Tributavel = TnfseSimNao::snNao;
  return n;
}

// One line per error, code and description, for the failure messages of the checks below.
std::string errosXtr(const TNFSeWebserviceResponse& r) {
  std::string s;
  for (std::size_t i = 0; i < r.Erros.Count(); ++i) s += r.Erros[i].Codigo + " " + r.Erros[i].Descricao + "\n";
  return s;
}

// Joins the content of every regular file under the folder, at any depth. The directory order is
// unspecified, so the result is fit for searching and not for comparing. The newline keeps the end
// of one file from running into the start of the next.
std::string lerArquivosXtr(const std::filesystem::path& pasta) {
  std::string t;
  for (const auto& e : std::filesystem::recursive_directory_iterator(pasta)) {
    if (!e.is_regular_file()) continue;
    std::ifstream f(e.path(), std::ios::binary);
    t += std::string(std::istreambuf_iterator<char>(f), {}) + "\n";
  }
  return t;
}

}  // namespace

TEST(NfseXtr, RpsIsWrittenInOrderAndReadBack) {
  MontagemXtr m = montarXtr("xtr-rps");
  // Fatal on purpose: the lines below dereference the provider.
  ASSERT_NE(m.c().Provider(), nullptr) << "the XTRTecnologia class is not registered with the factory";
  EXPECT_EQ(m.c().Provider()->NomeClasse(), "TZAZiNFSeProviderXTRTecnologia");
  TNotaFiscal& n = rpsXtr(m.c());
  // The whole text is compared, so the order of the members and the form of the numbers count as
  // much as the values. Amounts keep a decimal ("21.0"), the service code loses its dot ("01.05"
  // becomes "0105"), the tax type is written as modalidade "2", and the items are numbered from 1.
  EXPECT_EQ(n.GerarXML(),
            R"({"userid":"usuario.xtr","token":"Chave-Acesso-5","id":0,"nr_nota":0,"ano":2024,"mes":8,)"
            R"("data_emissao":"20/08/2024 09:30:05","valor_nota":21.0,"obs":"Obs","cod_issqn":"0105",)"
            R"("cod_cnae":"6201501","modalidade":"2","nrrps":15,"nrnotasub":"","local":"Cidade XTR",)"
            R"("nome_tomador":"Tomadora SA","tinscricao":"","tcnpjcpf":"11222333000181","tlogradouro":"Rua B",)"
            R"("tnumero":"5","tcomplemento":"","tbairro":"Centro","tcidade":"Cuiaba","tuf":"MT","tcep":78000100,)"
            R"("temail":"","tfone":"","valor_base":21.0,"valor_desc":1.5,"valor_desci":0.25,"aliquota_iss":2.0,)"
            R"("valor_iss":0.42,"valor_outros":0.0,"valor_inss":0.0,"valor_ir":1.5,"valor_pis":0.25,)"
            R"("valor_cofins":0.0,"valor_csll":0.0,"valor_materiais":0,"codigo_obra":"","nr_art":"","motivo_canc":"",)"
            R"("itens":[{"item":1,"descricao":"Consultoria","valor_total":20.0,"tributavel":"S"},)"
            R"({"item":2,"descricao":"Deslocamento","valor_total":1.0,"tributavel":"N"}]})");
  EXPECT_EQ(TNFSeW_XTRTecnologia::FormatarDataEmissao(orvane::core::DateTime::fromCivil(2024, 1, 2)), "02/01/2024")
      << "midnight: the date alone";

  bool ok = false;
  // The result alone does not tell whether the code was known. "9" still gives a valid enumerator,
  // ttTribnoMun, so a caller has to look at ok.
  EXPECT_EQ(m.c().Provider()->StrToTipoTributacaoRPS(ok, "4"), TTipoTributacaoRPS::ttTribforaMunIsento);
  EXPECT_TRUE(ok);
  EXPECT_EQ(m.c().Provider()->StrToTipoTributacaoRPS(ok, "9"), TTipoTributacaoRPS::ttTribnoMun);
  EXPECT_FALSE(ok);

  // The family's reader on an RPS of the municipal layout.
  TNotaFiscal& lida = m.c().NotasFiscais.New();
  // The root member decides the kind of document: DadosNota is read as an RPS, DadosNfse further
  // down as an issued NFS-e.
  ASSERT_TRUE(lida.LerXML(
      R"({"DadosNota":{"Atividade":{"CodigoLc116":"01.05"},"Prestador":{"InscricaoMunicipal":"4455","Cnpj":"1"},)"
      R"("Tomador":{"TipoPessoa":"F","NrDocumento":"123"},"Rps":{"Numero":"15","Serie":"1","DataEmissao":"2024-08-20"},)"
      R"("Valores":{"ValorServicos":21},"Servicos":[{"Descricao":"A","Quantidade":2,"ValorUnitario":10.5}]}})"));
  const TNFSe& d = lida.NFSe();
  EXPECT_EQ(d.tpXML, TtpXML::txmlRPS);
  EXPECT_EQ(d.IdentificacaoRps.Numero, "15");
  EXPECT_EQ(d.Servico.ItemListaServico, "01.05");
  EXPECT_EQ(d.Prestador.IdentificacaoPrestador.InscricaoMunicipal, "4455");
  EXPECT_TRUE(d.Prestador.IdentificacaoPrestador.CpfCnpj.empty()) << "an RPS reads the registration alone";
  // The person type "F" makes the number a CPF, so "123" is filled with zeros on the left to
  // eleven digits.
  EXPECT_EQ(d.Tomador.IdentificacaoTomador.CpfCnpj, "00000000123");
  EXPECT_EQ(d.Tomador.IdentificacaoTomador.Tipo, TTipoPessoa::tpPF);
  EXPECT_EQ(d.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao) << "absent: withheld";
  EXPECT_TRUE(d.DataEmissao.isEmpty()) << "the RPS date is not the emission date in this family";
  ASSERT_EQ(d.Servico.ItemServico.Count(), 1u);
  // The layout gives no total for the item, so the reader multiplies: 2 x 10.5 = 21.
  EXPECT_DOUBLE_EQ(d.Servico.ItemServico[0].ValorTotal, 21);

  // A date not written as the layout's ISO date is refused, naming its member; never a zero date.
  for (const char* data : {"20/08/2024", "2024-8-20", "2024-08-20T9h", "2024-02-30", "hoje", "2024-08-20hoje",
                           "2024-08-20T09:30:05 hoje"}) {
    // A new note for each text, so no date read earlier can hide a failure. The texts cover
    // another notation, a month without its zero, a broken time, a day that does not exist, a
    // plain word, and a good date followed by extra text.
    TNotaFiscal& x = m.c().NotasFiscais.New();
    try {
      x.LerXML(std::string(R"({"DadosNfse":{"Numero":"7","DataEmissao":")") + data + R"("}})");
      // Reached only when LerXML did not throw. It records the failure without ending the test, so
      // the remaining texts are still tried.
      ADD_FAILURE() << data << " read as " << x.NFSe().DataEmissao.dayNumber();
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find("DataEmissao"), std::string::npos) << e.what();
    }
  }
  TNotaFiscal& certa = m.c().NotasFiscais.New();
  certa.LerXML(R"({"DadosNfse":{"Numero":"7","DataEmissao":"2024-08-20T09:30:05-03:00","Competencia":"2024-08-01"}})");
  // The offset -03:00 is accepted but not applied: the local time 09:30:05 is kept as written.
  EXPECT_EQ(certa.NFSe().DataEmissao, orvane::core::DateTime::fromCivil(2024, 8, 20, 9, 30, 5));
}

// Runs one emission for each kind of answer and checks both sides: what the service received, and
// what the component made of the reply. The request is expected to be the same whether the answer
// is good or bad.
TEST(NfseXtr, EmissionSendsTheRawAuthorizationAndReadsTheAnswers) {
  using A = orvane::dfe::TZAZiTipoAmbiente;
  struct Caso {
    tk::RespostaXtr resposta;
    A ambiente;
    bool sucesso;
    // numero is the expected note number; codigo and descricao are compared only for rows that
    // fail, and descricao needs to be just a part of the message.
    const char *numero, *codigo, *descricao;
  } casos[] = {
      {tk::RespostaXtr::Autorizada, A::taProducao, true, "1", "", ""},
      {tk::RespostaXtr::Autorizada, A::taHomologacao, true, "1", "", ""},
      {tk::RespostaXtr::FechoQuebrado, A::taProducao, true, "1", "", ""},
      {tk::RespostaXtr::AmbienteTeste, A::taProducao, false, "", "X999", "AMBIENTE DE TESTE"},
      {tk::RespostaXtr::Erro, A::taProducao, false, "", "E12", "Inscrição do prestador não encontrada."},
      {tk::RespostaXtr::SemDados, A::taProducao, false, "", "X202", "Resposta sem a NFS-e autorizada."},
      // The transport stops an empty answer before the family reads it.
      {tk::RespostaXtr::Vazia, A::taProducao, false, "", "X201", "WebService retornou um XML vazio."},
      // An answer that arrived but cannot be read leaves the outcome unknown.
      {tk::RespostaXtr::NaoJson, A::taProducao, false, "", "X201", ""},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(static_cast<int>(k.resposta));
    // The service is new in each round, so its request list starts empty and the count of one
    // below needs no baseline.
    MontagemXtr m = montarXtr("xtr-emissao", k.ambiente);
    m.servico->responder(k.resposta);
    rpsXtr(m.c());
    m.c().Emitir("1");
    const TNFSeEmiteResponse& r = m.c().WebService.Emite;
    // The streamed front() is evaluated only when the check fails, which is when the list has an
    // element.
    EXPECT_TRUE(m.servico->recusas().empty()) << m.servico->recusas().front();
    const auto p = m.servico->pedidos();
    ASSERT_EQ(p.size(), 1u) << errosXtr(r);
    EXPECT_EQ(p[0].method, "POST");
    // The header is the authorization key itself, with no scheme word such as Basic or Bearer in
    // front.
    EXPECT_EQ(p[0].authorization, kAutorizXtr);
    EXPECT_FALSE(p[0].comCertificado) << "the family connects without a client certificate";
    EXPECT_EQ(r.Sucesso, k.sucesso) << errosXtr(r);
    EXPECT_EQ(r.NumeroNota, k.numero);
    if (k.sucesso) continue;
    // Exactly one error: the cause must not be reported twice, once by the transport and once by
    // the family. It also guards the index below.
    ASSERT_EQ(r.Erros.Count(), 1u) << errosXtr(r);
    EXPECT_EQ(r.Erros[0].Codigo, k.codigo);
    EXPECT_NE(r.Erros[0].Descricao.find(k.descricao), std::string::npos) << r.Erros[0].Descricao;
  }
}

TEST(NfseXtr, RequestsRefusedBeforeSending) {
  // Two notes (one per request at most), an RPS without its competence, queries and a
  // cancellation without the numbers: errors, and nothing reaches the service.
  struct Caso {
    // Selects the branch of the switch below; codigo is the single error that branch must produce.
    int passo;
    const char* codigo;
  } casos[] = {{0, "X003"}, {1, "X131"}, {2, "X102"}, {3, "X102"}, {4, "X108"}, {5, "X108"}, {6, "X108"},
               {7, "X110"}, {8, "X118"}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.passo);
    MontagemXtr m = montarXtr("xtr-recusas");
    const TNFSeWebserviceResponse* r = nullptr;
    TInfCancelamento inf;
    // Starts out as a valid request. Cases 5 to 7 spoil one or both fields, so the code returned
    // can be tied to that change.
    inf.NumeroNFSe = "880";
    inf.MotCancelamento = "Erro de digitacao";
    switch (k.passo) {
      case 0:
        rpsXtr(m.c());
        // The second note gets its own number, so the refusal is about the count of notes and not
        // about a repeated RPS.
        rpsXtr(m.c()).NFSe().IdentificacaoRps.Numero = "16";
        m.c().Emitir("1");
        r = &m.c().WebService.Emite;
        break;
      case 1:
        rpsXtr(m.c()).NFSe().Competencia = {};
        m.c().Emitir("1");
        r = &m.c().WebService.Emite;
        break;
      case 2:
      case 3:
        // A missing number and one with a letter give the same X102: the number has to consist of
        // digits.
        m.c().WebService.ConsultaNFSeporRps.NumeroRps = k.passo == 2 ? "" : "15A";
        m.c().Provider()->ConsultaNFSeporRps();
        r = &m.c().WebService.ConsultaNFSeporRps;
        break;
      case 4:
        m.c().ConsultarNFSePorNumero("");
        r = &m.c().WebService.ConsultaNFSe;
        break;
      default:
        if (k.passo == 5) inf.NumeroNFSe = "88A";
        // With both fields spoiled the one error is still X108, the code for the note number, so
        // the number is checked before the reason, whose own code is X110.
        if (k.passo == 6) inf.NumeroNFSe = inf.MotCancelamento = "";
        if (k.passo == 7) inf.MotCancelamento = "";
        // The registration goes into the cancellation body as a JSON number. Eleven digits are
        // refused with X118 before a body is sent.
        if (k.passo == 8) m.c().Configuracoes.Geral.Emitente.InscMun = "99999999999";
        m.c().CancelarNFSe(inf);
        r = &m.c().WebService.CancelaNFSe;
    }
    EXPECT_FALSE(r->Sucesso);
    ASSERT_EQ(r->Erros.Count(), 1u) << errosXtr(*r);
    EXPECT_EQ(r->Erros[0].Codigo, k.codigo) << errosXtr(*r);
    if (k.passo == 0) {
      EXPECT_NE(r->Erros[0].Descricao.find('1'), std::string::npos) << "names the maximum";
    }
    EXPECT_TRUE(m.servico->pedidos().empty());
  }
}

// The RPS 15 issued by the service, as NFS-e 1; cancelled when asked.
void emitidaXtr(MontagemXtr& m, bool cancelar) {
  // Shared starting point of the query and cancellation tests. It needs a service that still gives
  // its normal answer, so a test that wants another one calls responder() afterwards.
  rpsXtr(m.c());
  m.c().Emitir("1");
  // A fatal check ends this helper only, not the test that called it.
  ASSERT_TRUE(m.c().WebService.Emite.Sucesso) << errosXtr(m.c().WebService.Emite);
  ASSERT_EQ(m.c().WebService.Emite.NumeroNota, "1");
  if (cancelar) {
    TInfCancelamento inf;
    inf.NumeroNFSe = "1";
    inf.MotCancelamento = "Erro de digitacao";
    m.c().CancelarNFSe(inf);
    ASSERT_TRUE(m.c().WebService.CancelaNFSe.Sucesso) << errosXtr(m.c().WebService.CancelaNFSe);
  }
  // Empties the component's list while the service keeps its note. The caller then decides which
  // local notes the next answer can meet.
  m.c().NotasFiscais.Clear();
}

TEST(NfseXtr, QueriesKeepTheNfseAsReceived) {
  struct Caso {
    // Selects the query and also whether the note is cancelled first. The query by RPS therefore
    // meets a cancelled note and the query by number a normal one.
    bool porRps;
    const char *alvo, *situacao;
  } casos[] = {{true, "/nfse/api?NumeroRps=15", "Cancelada"}, {false, "/nfse/api?NumeroNfse=1", "Normal"}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.alvo);
    MontagemXtr m = montarXtr("xtr-consulta");
    emitidaXtr(m, k.porRps);
    // Setup has already sent requests, one for the emission and one more if the note was
    // cancelled. Only the growth from here is checked: 2 becomes 3 in the first case, 1 becomes 2
    // in the second.
    const std::size_t antes = m.servico->pedidos().size();
    const std::string cv = m.servico->notas().at(0).codigoVerificacao;
    m.c().Configuracoes.Arquivos.Salvar = true;
    // An RPS 15 waiting in the list. The answer has to fill this same note, which is why the
    // reference is kept and read after the query.
    TNotaFiscal& nota = rpsXtr(m.c());
    const TNFSeWebserviceResponse* r = nullptr;
    if (k.porRps) {
      m.c().WebService.ConsultaNFSeporRps.NumeroRps = "15";
      m.c().Provider()->ConsultaNFSeporRps();
      r = &m.c().WebService.ConsultaNFSeporRps;
    } else {
      m.c().ConsultarNFSePorNumero("1");
      r = &m.c().WebService.ConsultaNFSe;
    }
    EXPECT_TRUE(r->Sucesso) << errosXtr(*r);
    EXPECT_TRUE(m.servico->recusas().empty()) << m.servico->recusas().front();
    const auto p = m.servico->pedidos();
    ASSERT_EQ(p.size(), antes + 1);
    EXPECT_EQ(p.back().method, "GET");
    EXPECT_EQ(p.back().target, k.alvo);
    EXPECT_EQ(r->NumeroNota, "1");
    // The verification code is random to the test, so it is taken from the service's own record;
    // the response carries it as the protocol and inside the link.
    EXPECT_EQ(r->Protocolo, cv);
    EXPECT_EQ(r->Link, "https://nfse.test/v?n=1&c=" + cv);
    EXPECT_EQ(r->DescSituacao, k.situacao);
    EXPECT_EQ(r->DataCanc.isEmpty(), !k.porRps) << "the cancellation date only for a cancelled note";
    ASSERT_EQ(m.c().NotasFiscais.Count(), 1u) << "found by the RPS number";
    EXPECT_EQ(nota.XmlNfse, m.servico->ultimaResposta()) << "the NFS-e is kept as received";
    const TNFSe& d = nota.NFSe();
    EXPECT_EQ(d.Numero, "1");
    EXPECT_EQ(d.tpXML, TtpXML::txmlNFSe);
    ASSERT_EQ(d.Servico.ItemServico.Count(), 1u) << "the answer's item in place of the two of the RPS";
    EXPECT_DOUBLE_EQ(d.Servico.ItemServico[0].ValorTotal, 21) << "Quantidade 1 x ValorUnitario 21";
  }
}

TEST(NfseXtr, CancellationBodyAndAnswer) {
  struct Caso {
    tk::RespostaXtr resposta;
    bool sucesso;
    const char* codigo;
  } casos[] = {{tk::RespostaXtr::Autorizada, true, ""}, {tk::RespostaXtr::Erro, false, "E12"}};
  for (const Caso& k : casos) {
    MontagemXtr m = montarXtr("xtr-cancelar");
    emitidaXtr(m, false);
    const std::size_t antes = m.servico->pedidos().size();
    // Set after the note was issued, or the emission in emitidaXtr would get this answer too.
    m.servico->responder(k.resposta);
    // Punctuation is dropped on the way to the body: "44.55-1" is sent as the number 44551.
    m.c().Configuracoes.Geral.Emitente.InscMun = "44.55-1";
    TInfCancelamento inf;
    inf.NumeroNFSe = "1";
    // The quotes have to arrive escaped; written as they are, they would end the JSON string
    // early.
    inf.MotCancelamento = "Erro de \"digitacao\"";
    m.c().CancelarNFSe(inf);
    const TNFSeCancelaNFSeResponse& r = m.c().WebService.CancelaNFSe;
    EXPECT_TRUE(m.servico->recusas().empty()) << m.servico->recusas().front();
    ASSERT_EQ(m.servico->pedidos().size(), antes + 1) << errosXtr(r);
    EXPECT_EQ(m.servico->pedidos().back().method, "POST");
    EXPECT_EQ(m.servico->pedidos().back().body,
              R"({"DadosNota":{"Numero":1,"Cancelamento":{"Motivo":"Erro de \"digitacao\""},)"
              R"("Prestador":{"InscricaoMunicipal":44551}}})");
    EXPECT_EQ(r.Sucesso, k.sucesso) << errosXtr(r);
    if (k.sucesso) {
      EXPECT_EQ(r.NumeroNota, "1");
      // The first ten characters are the date, so only the day is compared and the time between
      // answer and check does not matter.
      EXPECT_EQ(pd::formatDateTimeT(r.DataCanc).substr(0, 10), orvane::testkit::kit::nowText().substr(0, 10));
    } else {
      ASSERT_EQ(r.Erros.Count(), 1u);
      EXPECT_EQ(r.Erros[0].Codigo, k.codigo);
    }
  }
}

TEST(NfseXtr, KeysStayOutOfSavedFilesAndNoAddressSendsNothing) {
  {
    MontagemXtr m = montarXtr("xtr-segredo");
    // All three save switches are on, so whatever each of them writes falls under the search
    // below.
    m.c().Configuracoes.Arquivos.Salvar = true;
    m.c().Configuracoes.Geral.Salvar = true;
    m.c().Configuracoes.WebServices.Salvar = true;
    rpsXtr(m.c());
    m.c().Emitir("1");
    ASSERT_TRUE(m.c().WebService.Emite.Sucesso) << errosXtr(m.c().WebService.Emite);
    // Shows that the key really travelled in the body. Its absence from the files then means it
    // was kept out of the saved copy, not that it was never there.
    ASSERT_NE(m.servico->pedidos().at(0).body.find("Chave-Acesso-5"), std::string::npos);
    const std::string salvos = lerArquivosXtr(m.pasta / "salvar");
    // Without this, the two searches below would also pass when nothing was saved.
    EXPECT_FALSE(salvos.empty());
    EXPECT_EQ(salvos.find("Chave-Acesso-5"), std::string::npos);
    EXPECT_EQ(salvos.find(kAutorizXtr), std::string::npos);
  }
  {
    // The ini still has the production addresses. The test environment must report its missing
    // address and not fall back on them.
    MontagemXtr m = montarXtr("xtr-sem-endereco", orvane::dfe::TZAZiTipoAmbiente::taHomologacao, false);
    rpsXtr(m.c());
    m.c().Emitir("1");
    const TNFSeEmiteResponse& r = m.c().WebService.Emite;
    EXPECT_FALSE(r.Sucesso);
    ASSERT_EQ(r.Erros.Count(), 1u) << errosXtr(r);
    EXPECT_NE(r.Erros[0].Descricao.find(
                  "Não informado a URL de Homologação, favor entrar em contato com a Prefeitura ou Provedor."),
              std::string::npos)
        << r.Erros[0].Descricao;
    EXPECT_TRUE(m.servico->pedidos().empty());
  }
}

namespace {

// Makes the answer handlers and Configuracao callable from the test, so an answer can be handed
// over as text without any connection.
struct XtrExposto : TZAZiNFSeProviderXTRTecnologia {
  using TZAZiNFSeProviderXTRTecnologia::TZAZiNFSeProviderXTRTecnologia;
  using TZAZiNFSeProviderXTRTecnologia::Configuracao;
  using TZAZiNFSeProviderXTRTecnologia::TratarRetornoCancelaNFSe;
  using TZAZiNFSeProviderXTRTecnologia::TratarRetornoConsultaNFSeporRps;
  using TZAZiNFSeProviderXTRTecnologia::TratarRetornoEmitir;
};

// A send answer without the NFS-e number, and a cancellation answer without its date,
// confirm nothing.
TEST(NfseXtr, AnswersThatConfirmNothingAreNoSuccess) {
  MontagemXtr m = montarXtr("xtr-respostas");
  // A provider made by the test over the same component, so notes read by it land in the list of
  // m.c().
  XtrExposto p(m.c());
  // The family's own settings: a date that does not read is no date.
  p.Configuracao();
  // Joins the codes with a semicolon after each, so one comparison fixes their number and order:
  // "X202;" means that error and no other.
  const auto codigos = [](const TNFSeWebserviceResponse& r) {
    std::string c;
    for (std::size_t i = 0; i < r.Erros.Count(); ++i) c += r.Erros[i].Codigo + ";";
    return c;
  };
  // Each answer is read twice, as the reply to an emission and to a cancellation. The same text
  // can confirm one and not the other: a number without a date is enough for the emission but
  // gives X204 for the cancellation. A bad cancellation date leaves the emission successful.
  const struct {
    const char* resposta;
    const char* emissao;
    const char* cancelamento;
  } casos[] = {
      {R"({"DadosNfse":{}})", "X202;", "X204;"},
      {R"({"DadosNfse":{"Numero":"880","Mensagem":"Emitida"}})", "", "X204;"},
      {R"({"DadosNfse":{"Numero":"880","DataCancelamento":"2024-03-06"}})", "", ""},
      // A date that does not read fails the answer, naming it.
      {R"({"DadosNfse":{"Numero":"880","DataCancelamento":"06/03"}})", "", "X999;"},
      {R"({"DadosNfse":{"Numero":"880","DataCancelamento":"amanhã"}})", "", "X999;"},
      {R"({"DadosNfse":{"Numero":"880","DataCancelamento":"2024-02-30"}})", "", "X999;"},
      {R"({"DadosNfse":{"Numero":"880","DataCancelamento":"2024-03-06ontem"}})", "", "X999;"},
      {R"({"DadosNfse":{"Numero":"880","DataCancelamento":"0000-00-00"}})", "", "X204;"},
      {R"({"outro":1})", "X202;", "X204;"},
  };
  for (const auto& k : casos) {
    // A new response object for each reading, so errors from an earlier row do not add up.
    TNFSeEmiteResponse e;
    e.ArquivoRetorno = k.resposta;
    p.TratarRetornoEmitir(e);
    EXPECT_EQ(codigos(e), k.emissao) << k.resposta;
    EXPECT_EQ(e.Sucesso, std::string(k.emissao).empty()) << k.resposta;
    TNFSeCancelaNFSeResponse c;
    c.ArquivoRetorno = k.resposta;
    p.TratarRetornoCancelaNFSe(c);
    EXPECT_EQ(codigos(c), k.cancelamento) << k.resposta;
    EXPECT_EQ(c.Sucesso, std::string(k.cancelamento).empty()) << k.resposta;
    // The conversion to std::string compares the text; two const char pointers would compare
    // addresses.
    if (std::string(k.cancelamento) == "X999;") {
      EXPECT_NE(c.Erros[0].Descricao.find("DataCancelamento"), std::string::npos) << c.Erros[0].Descricao;
    }
  }
  // A query whose dates do not read keeps no note: the answer fails, naming the member.
  for (const char* resposta :
       {R"({"DadosNfse":{"NumeroNfse":"881","Rps":{"Numero":"31"},"DataEmissao":"hoje"}})",
        R"({"DadosNfse":{"NumeroNfse":"881","Rps":{"Numero":"31"},"DataEmissao":"2024-03-05T10:00:00",)"
        R"("SituacaoNfse":"2","Cancelamento":{"Data":"ontem"}}})"}) {
    // A refused answer must leave the list as it was, so the count is taken again before each one.
    const std::size_t antes = m.c().NotasFiscais.Count();
    TNFSeConsultaNFSeporRpsResponse q;
    q.ArquivoRetorno = resposta;
    p.TratarRetornoConsultaNFSeporRps(q);
    EXPECT_EQ(codigos(q), "X999;") << resposta;
    EXPECT_FALSE(q.Sucesso) << resposta;
    if (q.Erros.Count() > 0) {
      // "Data" is part of both member names at fault, DataEmissao in the first answer and Data of
      // the cancellation in the second.
      EXPECT_NE(q.Erros[0].Descricao.find("Data"), std::string::npos) << q.Erros[0].Descricao;
    }
    EXPECT_EQ(m.c().NotasFiscais.Count(), antes) << resposta;
  }
}

}  // namespace
