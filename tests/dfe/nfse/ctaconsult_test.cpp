// The CTAConsult family: the "nfse" document, and the provider against a local CTAConsult
// service over HTTPS (no client certificate asked) that checks the empty action, the
// escaped header and message of "executar", the environment and the issuer's key.
#include <gtest/gtest.h>

#include <fstream>

#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/ctaconsult/provider.h"
#include "platform/dfe/xml.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/ctaconsult_service.h"

namespace {

namespace nt = orvane::nettest;
namespace core = orvane::core;
using namespace orvane::dfe::nfse;
using orvane::dfe::TZAZiTipoAmbiente;
using orvane::testkit::ServicoCTAConsult;

// A city of the TOM table (0692).
constexpr int kCidadeCtc = 3152131;

// The folder and the component configured over it. The service table and the save paths lie under
// pasta, so a test can walk that one folder to see what was saved. c() dereferences comp without a
// check; ambienteCtc fills it before handing the object out.
struct AmbienteCtc {
  std::filesystem::path pasta;
  std::unique_ptr<TZAZiNFSeX> comp;
  TZAZiNFSeX& c() { return *comp; }
};

// Writes a one-city service table into a scratch folder and points a new component at it. The
// service is borrowed for its addresses, so a test declares it before the environment, which is
// then destroyed first. With a null service the addresses go to port 1 of the loopback, enough for
// tests that write XML or read answers and send nothing.
std::unique_ptr<AmbienteCtc> ambienteCtc(const std::string& nome, const ServicoCTAConsult* servico,
                                         TZAZiTipoAmbiente amb = TZAZiTipoAmbiente::taHomologacao) {
  auto a = std::make_unique<AmbienteCtc>();
  a->pasta = orvane::testdfe::scratchFolder(nome);
  {
    const std::string rec = servico ? servico->url("RecepcaoNFSePort") : "https://127.0.0.1:1/r";
    const std::string can = servico ? servico->url("CancelamentoNFSePort") : "https://127.0.0.1:1/c";
    // The enclosing block closes the stream, so the table is complete on disk before the component
    // is given its path.
    std::ofstream o(a->pasta / "cidades.ini", std::ios::binary);
    // Reception has a production and a homologation address, both the same service. Cancellation
    // is listed under the production key alone, and the cycle test still expects it to reach the
    // service in homologation.
    o << "[" << kCidadeCtc << "]\r\nNome=Pouso Alegre\r\nUF=MG\r\nProvedor=CTAConsult\r\nProRecepcionar=" << rec
      << "\r\nHomRecepcionar=" << rec << "\r\nProCancelarNFSe=" << can << "\r\n";
  }
  a->comp = std::make_unique<TZAZiNFSeX>();
  TConfiguracoesNFSe& cfg = a->comp->Configuracoes;
  cfg.Arquivos.IniServicos = a->pasta / "cidades.ini";
  cfg.Arquivos.PathSalvar = a->pasta / "salvar";
  cfg.Arquivos.PathNFSe = a->pasta / "nfse";
  cfg.Arquivos.Salvar = true;
  for (const auto& p : {cfg.Arquivos.PathSalvar, cfg.Arquivos.PathNFSe}) std::filesystem::create_directories(p);
  // The local service answers over HTTPS with a certificate of the test authority, so that
  // authority has to be trusted here for the connection to be accepted.
  cfg.WebServices.CertificadosConfiaveis = nt::pki().caCert;
  cfg.WebServices.TimeOut = 10000;
  cfg.WebServices.UF = "MG";
  cfg.WebServices.Ambiente = amb;
  cfg.Geral.Emitente.CNPJ = "11222333000181";
  // The key carries &, < and > so that a missing or doubled escape changes the text the service
  // receives. Once escaped it reads T&amp;K&lt;1&gt;, the form the cycle test looks for in the
  // message.
  cfg.Geral.Emitente.WSChaveAutoriz = "T&K<1>";
  // The city is chosen last, with the table's path, the environment and the issuer already in
  // place. The tests use Provider() straight after this function returns.
  cfg.Geral.SetCodigoMunicipio(kCidadeCtc);
  return a;
}

// A complete note that the provider accepts, so a test changes just the field it is about. The
// amounts agree with one another: 2 units at 50 give the item's 100, which is also the service and
// net value. It adds exactly one item, and the item limit test counts on that.
void preencherCtc(TNFSe& n) {
  n.IdentificacaoRps.Numero = "31";
  n.Prestador.IdentificacaoPrestador.CpfCnpj = "11222333000181";
  n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "4567";
  n.Prestador.RazaoSocial = "Prestadora";
  n.Prestador.Endereco.Endereco = "Rua Um";
  n.Prestador.Endereco.Numero = "10";
  n.Prestador.Endereco.CodigoMunicipio = "3152131";
  n.Tomador.IdentificacaoTomador.CpfCnpj = "11144477735";
  n.Tomador.RazaoSocial = "Tomador da Silva";
  n.Tomador.Endereco.CodigoMunicipio = "3152131";
  n.Servico.ItemListaServico = "01.05";
  n.Servico.Discriminacao = "Suporte";
  n.Servico.Tributacao = TTributacao::ttTributavel;
  n.Servico.Valores.Aliquota = 5;
  n.Servico.Valores.ValorServicos = 100;
  n.Servico.Valores.ValorLiquidoNfse = 100;
  TItemServicoCollectionItem& it = n.Servico.ItemServico.New();
  it.Descricao = "Suporte";
  it.Quantidade = 2;
  it.ValorUnitario = 50;
  it.ValorTotal = 100;
}

// Writes one note to XML without sending it. The adjustment runs after the default filling, so it
// can override or clear any field. Alerts are copied out when the caller passes a string for them.
std::string escreverCtc(AmbienteCtc& a, const std::function<void(TNFSe&)>& ajuste, std::string* alertas = nullptr) {
  TNotaFiscal& n = a.c().NotasFiscais.New();
  preencherCtc(n.NFSe());
  ajuste(n.NFSe());
  std::string xml, al;
  a.c().Provider()->GerarXml(n.NFSe(), xml, al);
  if (alertas) *alertas = al;
  // Emptying the list lets the next call start from no notes. It ends the life of the note behind
  // n, so nothing may use n after this line; the XML is in a string of its own.
  a.c().NotasFiscais.Clear();
  return xml;
}

// One "code|description" line per error, in the order held. Tests compare the whole string, so an
// extra, missing or reordered error fails them, and an empty string means no errors.
std::string errosCtc(const TNFSeWebserviceResponse& r) {
  std::string s;
  for (std::size_t i = 0; i < r.Erros.Count(); ++i) s += r.Erros[i].Codigo + "|" + r.Erros[i].Descricao + "\n";
  return s;
}

TEST(NfseCTAConsultEscrita, PartiesItemsAndTotals) {
  auto a = ambienteCtc("ctaconsult-escrita", nullptr);
  ASSERT_NE(a->c().Provider(), nullptr);
  EXPECT_EQ(a->c().Provider()->NomeClasse(), "TZAZiNFSeProviderCTAConsult");
  const std::string x = escreverCtc(*a, [](TNFSe&) {});
  // The CNPJ has 14 digits, so the provider is person type 2; the customer's 11 digits make type
  // 1.
  EXPECT_NE(x.find("<prestador><tipoPessoa>2</tipoPessoa><cnpj>11222333000181</cnpj>"), std::string::npos) << x;
  EXPECT_NE(x.find("<tomador><tomadorIdentificado>1</tomadorIdentificado><tipoPessoa>1</tipoPessoa><cpf>11144477735"),
            std::string::npos);
  EXPECT_NE(x.find("<logradouro>Rua Um, 10</logradouro>"), std::string::npos);
  EXPECT_NE(x.find("<codigoMunipio>0692</codigoMunipio>"), std::string::npos);
  // The service item 01.05 goes out without its dot.
  EXPECT_NE(x.find("<codigoServico>0105</codigoServico>"), std::string::npos);
  EXPECT_NE(x.find("<tipoTributacao>4</tipoTributacao>"), std::string::npos);
  EXPECT_NE(x.find("<aliquota>5.0000</aliquota>"), std::string::npos);
  EXPECT_NE(x.find("<item nItem=\"1\"><tributavel>1</tributavel><descricao>Suporte</descricao><quantidade>2</quantidade>"),
            std::string::npos);
  EXPECT_NE(x.find("<totais><valotTotalNota>100.00</valotTotalNota><valorTotalServico>100.00</valorTotalServico>"),
            std::string::npos);
  // The plain note has neither an intermediary nor taxes, and both elements are left out rather
  // than written empty. The last note of this test fills them and expects them.
  EXPECT_EQ(x.find("intermediador"), std::string::npos);
  EXPECT_EQ(x.find("impostosFederais"), std::string::npos);

  // The count of digits decides the person: a punctuated CPF is a CPF, written as its
  // digits; a punctuated CNPJ likewise.
  EXPECT_NE(escreverCtc(*a, [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj = "111.444.777-35"; })
                .find("<tipoPessoa>1</tipoPessoa><cpf>11144477735</cpf>"),
            std::string::npos);
  EXPECT_NE(escreverCtc(*a, [](TNFSe& n) { n.Prestador.IdentificacaoPrestador.CpfCnpj = "11.222.333/0001-81"; })
                .find("<prestador><tipoPessoa>2</tipoPessoa><cnpj>11222333000181</cnpj>"),
            std::string::npos);
  // Without a document the customer is marked as not identified and the element closes there: the
  // name and municipality still set on the note are not written.
  EXPECT_NE(escreverCtc(*a, [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj.clear(); })
                .find("<tomador><tomadorIdentificado>2</tomadorIdentificado></tomador>"),
            std::string::npos);

  // The description goes whole into both elements, each with its own bound; the deduction
  // kind by the base table.
  std::string longos;
  // The length is chosen to fall between the two bounds: 150 characters exceed one element's limit
  // and fit the other's, so a single length alert is expected below while both elements keep the
  // full text.
  const std::string descricao(150, 'd');
  const std::string d150 = escreverCtc(
      *a,
      [&](TNFSe& n) {
        n.Servico.Discriminacao = descricao;
        // The kind is set without an amount, so the element is expected to hold its type and
        // nothing else.
        n.Servico.Valores.TipoDeducao = TTipoDeducao::tdValor;
      },
      &longos);
  EXPECT_NE(d150.find("<descricaoServico>" + descricao + "</descricaoServico>"), std::string::npos);
  EXPECT_NE(d150.find("<descricaoNota>" + descricao + "</descricaoNota>"), std::string::npos);
  EXPECT_NE(d150.find("<deducoes><tipo>4</tipo></deducoes>"), std::string::npos) << d150;
  std::size_t tamanhos = 0;
  // Counts the alerts by searching again from one position past each hit; npos ends the loop.
  for (std::size_t p = 0; (p = longos.find("Tamanho maior que o máximo permitido [" + descricao, p)) != std::string::npos;
       ++p)
    ++tamanhos;
  EXPECT_EQ(tamanhos, 1u) << longos;

  std::string alertas;
  const std::string muitos = escreverCtc(
      *a,
      [](TNFSe& n) {
        // With the item already on the note these make 100, one over the limit of 99. Items past
        // the limit are still written and the excess is reported, so item 100 must be present and
        // 101 must not.
        for (int i = 0; i < 99; ++i) n.Servico.ItemServico.New().Descricao = "Item";
        TImpostoCollectionItem& im = n.Servico.Imposto.New();
        im.Codigo = 1;
        im.Descricao = "PIS";
        im.Aliquota = 2.5;
        im.Valor = 2.5;
        n.Intermediario.Identificacao.CpfCnpj = "99888777000166";
      },
      &alertas);
  EXPECT_NE(muitos.find("<item nItem=\"100\">"), std::string::npos);
  EXPECT_EQ(muitos.find("<item nItem=\"101\">"), std::string::npos);
  EXPECT_NE(muitos.find("<imposto nItem=\"1\"><codigoImposto>1</codigoImposto><descricaoImposto>PIS</descricaoImposto>"
                        "<aliquota>2.5000</aliquota>"),
            std::string::npos);
  EXPECT_NE(muitos.find("<intermediador><tipoPessoa>2</tipoPessoa><cnpj>99888777000166</cnpj>"), std::string::npos);
  std::size_t n = 0;
  // The excess is reported once for the list, not once for each item over the limit.
  for (std::size_t p = 0; (p = alertas.find("Número de ocorrências maior que o máximo permitido - Máximo 99", p)) !=
                          std::string::npos;
       ++p)
    ++n;
  EXPECT_EQ(n, 1u) << alertas;
}

// The answer's errors, listed under "erros" or standing under the root, in order; the
// taxation table both ways with its texts.
TEST(NfseCTAConsultMensagens, ErrorListsAndTaxationTable) {
  // Three shapes of the same two errors, all expected to give the same text. The spaces around the
  // first "Um" check that descriptions are trimmed.
  for (const char* xml : {"<retornoNfseLote><erros><erro><codigo>E1</codigo><descricao> Um </descricao></erro>"
                          "<erro><codigo>E2</codigo><descricao>Dois</descricao></erro></erros></retornoNfseLote>",
                          "<retornoNfseLote><erro><codigo>E1</codigo><descricao>Um</descricao></erro>"
                          "<erro><codigo>E2</codigo><descricao>Dois</descricao></erro></retornoNfseLote>",
                          // A second list's error is read too: it is no success.
                          "<retornoNfseLote><erros><erro><codigo>E1</codigo><descricao>Um</descricao></erro></erros>"
                          "<erros><erro><codigo>E2</codigo><descricao>Dois</descricao></erro></erros></retornoNfseLote>"}) {
    orvane::platform::dfe::XmlDocument d = orvane::platform::dfe::XmlDocument::parseUntrusted(xml);
    TNFSeEmiteResponse r;
    // Called on the class with the list and item tags as arguments, so this half of the test needs
    // no component.
    TZAZiNFSeProviderCTAConsult::ProcessarMensagemErros(d.root(), r, "erros", "erro");
    EXPECT_EQ(errosCtc(r), "E1|Um\nE2|Dois\n") << xml;
    EXPECT_EQ(r.Alertas.Count(), 0u);
  }
  // The taxation table is reached through a provider, so a component is built here; p refers into
  // it and is valid while a lives.
  auto a = ambienteCtc("ctaconsult-tabela", nullptr);
  IZAZiNFSeXProvider& p = *a->c().Provider();
  struct Caso {
    TTributacao t;
    const char* codigo;
    const char* texto;
  } casos[] = {{TTributacao::ttIsentaISS, "1", "1 - Isenta de ISS"},
               {TTributacao::ttExigibilidadeSusp, "3", "3 - Exigibilidade Susp.Dec.J/Proc.A"},
               {TTributacao::ttTributavelSN, "6", "6 - Tributável S.N."},
               {TTributacao::ttMEI, "9", "9 - Micro Empreendedor Individual(MEI)"}};
  for (const Caso& k : casos) {
    EXPECT_EQ(p.TributacaoToStr(k.t), k.codigo);
    EXPECT_EQ(p.TributacaoDescricao(k.t), k.texto);
    // Starts false so that the conversion itself has to report success.
    bool ok = false;
    EXPECT_EQ(p.StrToTributacao(ok, k.codigo), k.t);
    EXPECT_TRUE(ok) << k.codigo;
  }
  // Starts true for the opposite reason: an unknown code has to turn it off. The value returned
  // for "0" is not looked at.
  bool ok = true;
  p.StrToTributacao(ok, "0");
  EXPECT_FALSE(ok);
}

// Makes TratarRetornoEmitir callable from the test, so an answer can be read without any service.
// The inherited constructor builds it over a component like the real provider.
struct CtcExposto : TZAZiNFSeProviderCTAConsult {
  using TZAZiNFSeProviderCTAConsult::TZAZiNFSeProviderCTAConsult;
  using TZAZiNFSeProviderCTAConsult::TratarRetornoEmitir;
};

// An emission answer giving its note's number or its protocol twice is neither copy:
// the answer is refused naming the tag, and no number is taken.
TEST(NfseCTAConsultMensagens, AnAnswerGivingANumberTwiceIsRefused) {
  auto a = ambienteCtc("ctaconsult-repetida", nullptr);
  CtcExposto p(a->c());
  for (const char* corpo : {"<protocolo>P1</protocolo><numeroNota>71</numeroNota><numeroNota>72</numeroNota>",
                            "<protocolo>P1</protocolo><protocolo>P2</protocolo><numeroNota>71</numeroNota>"}) {
    SCOPED_TRACE(corpo);
    TNFSeEmiteResponse r;
    // In the second body the note number stands once and just the protocol is doubled, yet the
    // number must not be taken either.
    r.ArquivoRetorno = std::string("<retornoNfse>") + corpo + "</retornoNfse>";
    try {
      p.TratarRetornoEmitir(r);
      // Reached when no exception came. ADD_FAILURE records the failure without leaving the test,
      // so the state of r is still checked below.
      ADD_FAILURE() << "read: " << r.NumeroNota;
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find("aparece 2 vezes"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(r.Sucesso);
    EXPECT_EQ(r.NumeroNota, "");
  }
}

// The parties' municipalities go by their TOM codes: a customer in Porteirão
// (GO), which has none, stops the send before anything leaves, naming it.
TEST(NfseCTAConsult, AMunicipalityWithoutTomCodeStopsTheSendNamingIt) {
  ServicoCTAConsult servico;
  auto a = ambienteCtc("ctaconsult-sem-tom", &servico);
  TZAZiNFSeX& c = a->c();
  TNFSe& n = c.NotasFiscais.New().NFSe();
  preencherCtc(n);
  n.Tomador.Endereco.CodigoMunicipio = "5218052";
  c.Emitir("1", TmodoEnvio::meAutomatico, false);
  // This refers to the component's own response, which the later sends overwrite; the checks
  // through it belong to the first send.
  const TNFSeEmiteResponse& e = c.WebService.Emite;
  EXPECT_FALSE(e.Sucesso);
  ASSERT_EQ(e.Erros.Count(), 1u) << errosCtc(e);
  EXPECT_EQ(e.Erros[0].Codigo, "X020");
  EXPECT_EQ(e.Erros[0].Descricao,
            "O município 5218052 não tem código TOM, e o provedor CTAConsult identifica os municípios por esse "
            "código: nada foi enviado.");
  EXPECT_TRUE(servico.mensagens().empty());

  // A fraction of a unit is refused before anything leaves, not rounded.
  n.Tomador.Endereco.CodigoMunicipio = "3152131";
  // The municipality is valid again, so the quantity is the one thing left to refuse. The message
  // shows it with a decimal comma.
  n.Servico.ItemServico[0].Quantidade = 2.25;
  c.Emitir("2", TmodoEnvio::meAutomatico, false);
  ASSERT_EQ(c.WebService.Emite.Erros.Count(), 1u) << errosCtc(c.WebService.Emite);
  EXPECT_EQ(c.WebService.Emite.Erros[0].Codigo, "X800");
  EXPECT_NE(c.WebService.Emite.Erros[0].Descricao.find("quantidade 2,25"), std::string::npos);
  EXPECT_TRUE(servico.mensagens().empty());
  // With both fields put right the same note goes through, which shows that the two refusals left
  // it fit to send.
  n.Servico.ItemServico[0].Quantidade = 2;
  c.Emitir("3", TmodoEnvio::meAutomatico, false);
  EXPECT_TRUE(c.WebService.Emite.Sucesso) << errosCtc(c.WebService.Emite);
}

// Runs the whole cycle once per environment, with a fresh service and folder each time.
TEST(NfseCTAConsult, EmissionAndCancellationAgainstTheLocalService) {
  for (TZAZiTipoAmbiente amb : {TZAZiTipoAmbiente::taHomologacao, TZAZiTipoAmbiente::taProducao}) {
    ServicoCTAConsult servico;
    // The service is told which environment to expect in the header, 1 for production and 2 for
    // homologation. The same digit keeps the two scratch folders apart.
    servico.ambiente = amb == TZAZiTipoAmbiente::taProducao ? "1" : "2";
    auto a = ambienteCtc(std::string("ctaconsult-servicos-") + servico.ambiente, &servico, amb);
    TZAZiNFSeX& c = a->c();
    preencherCtc(c.NotasFiscais.New().NFSe());
    c.Emitir("1", TmodoEnvio::meAutomatico, false);
    const TNFSeEmiteResponse& e = c.WebService.Emite;
    ASSERT_TRUE(e.Sucesso) << errosCtc(e) << e.ArquivoRetorno;
    EXPECT_EQ(e.NumeroNota, "501");
    ASSERT_EQ(servico.notas().size(), 1u);
    // The verification code given at emission is what the cancellation must later supply as the
    // note's key.
    const std::string chave = servico.notas()[0].codigoVerificacao;
    EXPECT_EQ(e.CodigoVerificacao, chave);
    EXPECT_EQ(e.Link, "https://nfse.local/pdf/501");
    EXPECT_EQ(e.Protocolo, servico.notas()[0].protocolo);
    EXPECT_NE(servico.mensagens()[0].find("<notaIntermediada>2</notaIntermediada><autenticacao><token>T&amp;K&lt;1&gt;"),
              std::string::npos)
        << servico.mensagens()[0];
    EXPECT_NE(servico.cabecalhos()[0].find("<ambiente>" + servico.ambiente + "</ambiente>"), std::string::npos);

    // A taker without a name and a wrong key: the service's two errors, in order.
    TNotaFiscal& outra = c.NotasFiscais[0];
    outra.NFSe().Tomador.RazaoSocial.clear();
    c.Configuracoes.Geral.Emitente.WSChaveAutoriz = "outra";
    c.Emitir("2", TmodoEnvio::meAutomatico, false);
    // Both faults come back from one send, the key's first and the customer's second.
    EXPECT_EQ(errosCtc(c.WebService.Emite), "E12|Token invalido\nE20|Tomador sem razao social\n");
    c.Configuracoes.Geral.Emitente.WSChaveAutoriz = "T&K<1>";

    TInfCancelamento inf;
    inf.NumeroNFSe = "501";
    inf.DataEmissaoNFSe = core::DateTime::fromCivil(2024, 3, 15, 10, 0, 0);
    // Counted before the call, so the check below proves that a cancellation without the note's
    // key is refused locally and never reaches the service.
    const std::size_t enviadas = servico.mensagens().size();
    c.CancelarNFSe(inf);
    EXPECT_EQ(errosCtc(c.WebService.CancelaNFSe), "X118|Chave da NFSe não informada.\n");
    EXPECT_EQ(servico.mensagens().size(), enviadas);
    inf.ChaveNFSe = chave;
    // An answer with neither a protocol nor an error does not confirm the cancellation.
    servico.naoConfirmarCancelamentos(true);
    c.CancelarNFSe(inf);
    EXPECT_FALSE(c.WebService.CancelaNFSe.Sucesso);
    EXPECT_EQ(errosCtc(c.WebService.CancelaNFSe), "X204|Confirmação do Cancelamento não encontrada.\n");
    // The setting stays on until it is turned off, and the next cancellation has to be confirmed.
    servico.naoConfirmarCancelamentos(false);
    c.CancelarNFSe(inf);
    ASSERT_TRUE(c.WebService.CancelaNFSe.Sucesso) << errosCtc(c.WebService.CancelaNFSe);
    EXPECT_EQ(c.WebService.CancelaNFSe.Protocolo, "C501");
    EXPECT_NE(servico.cabecalhos().back().find("<cabecalhoCancelamentoNfseLote"), std::string::npos);
    EXPECT_NE(servico.mensagens().back().find("<dtEmissao>2024-03-15T10:00:00</dtEmissao>"), std::string::npos);
    // The unconfirmed attempt did not cancel the note, since the one after it succeeded; this
    // repeat is the one refused as already cancelled.
    c.CancelarNFSe(inf);
    EXPECT_EQ(errosCtc(c.WebService.CancelaNFSe),
              std::string(orvane::testkit::municipal::kTesteJaCancelada) + "|NFS-e 501 já está cancelada.\n");
    EXPECT_EQ(servico.certificadosRecebidos(), 0);
    // The saved requests never hold the authorisation key, in any of its escaped forms.
    for (const auto& f : std::filesystem::recursive_directory_iterator(a->pasta)) {
      if (!f.is_regular_file()) continue;
      std::ifstream in(f.path(), std::ios::binary);
      const std::string t((std::istreambuf_iterator<char>(in)), {});
      // The key as typed, escaped once inside a message, and escaped twice when that message is
      // itself carried as text in the envelope.
      for (const char* forma : {"T&K<1>", "T&amp;K&lt;1&gt;", "T&amp;amp;K&amp;lt;1&amp;gt;"})
        EXPECT_EQ(t.find(forma), std::string::npos) << f.path() << " " << forma;
    }
  }
}

}  // namespace
