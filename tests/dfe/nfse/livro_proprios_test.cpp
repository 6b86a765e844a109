// The table of the municipal ledger's cases against the own-layout families' local
// services, through each family's provider.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>

#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "platform/dfe/crypto.h"
#include "tests/dfe/nfse/livro_municipal.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/agili_service.h"
#include "tests/support/assessorpublico_service.h"
#include "tests/support/conam_service.h"
#include "tests/support/egoverneiss_service.h"
#include "tests/support/el_service.h"
#include "tests/support/ctaconsult_service.h"
#include "tests/support/dsf_service.h"
#include "tests/support/equiplano_service.h"
#include "tests/support/geisweb_service.h"
#include "tests/support/giap_service.h"
#include "tests/support/governa_service.h"
#include "tests/support/infisc_service.h"
#include "tests/support/isscambe_service.h"
#include "tests/support/issmap_service.h"
#include "tests/support/isssaopaulo_service.h"
#include "tests/support/sigiss_service.h"
#include "tests/support/sigissweb_service.h"
#include "tests/support/ipm_service.h"
#include "tests/support/prescon_service.h"
#include "tests/support/isslencois_service.h"
#include "tests/support/rlz_service.h"
#include "tests/support/siappa_service.h"
#include "tests/support/simple_service.h"
#include "tests/support/smarapd_service.h"
#include "tests/support/softplan_service.h"
#include "tests/support/webfisco_service.h"

namespace {

namespace nt = orvane::nettest;
namespace core = orvane::core;
namespace tk = orvane::testkit;
using namespace orvane::dfe::nfse;
using orvane::dfe::TZAZiTipoAmbiente;
using orvane::testnfse::FamiliaNoLivro;
using orvane::testnfse::RespostaLivro;
using orvane::testnfse::respostaDoLivro;

// A component of one city of the family, every service at the URL; the test issuer's
// certificate or another company's, or none.
std::unique_ptr<TZAZiNFSeX> componenteDoLivro(const std::string& pasta, int cidade, const std::string& secao,
                                              const std::vector<std::string>& servicos, const std::string& url,
                                              int certificado /* 0 none, 1 the issuer's, 2 another company's */,
                                              const std::function<void(TConfiguracoesNFSe&)>& ajuste) {
  // The city file and the two save folders sit under this one folder, named by `pasta`. Each
  // family passes a name of its own, so their files do not mix, while successive components of one
  // family share the folder and write the same cidades.ini again.
  const std::filesystem::path p = orvane::testdfe::scratchFolder(pasta);
  {
    // The inner braces end the stream's life here: its destructor flushes and closes the file
    // before the configuration below names it. Binary mode keeps the CRLF pairs exactly as written
    // on any platform.
    std::ofstream o(p / "cidades.ini", std::ios::binary);
    o << "[" << cidade << "]\r\n" << secao;
    // Each service name gives two keys with the same address: "Recepcionar" becomes ProRecepcionar
    // and HomRecepcionar. A family whose `ajuste` switches to taHomologacao therefore still has an
    // address. With an empty `servicos` the loop writes nothing, and `secao` must carry the
    // addresses itself.
    for (const char* amb : {"Pro", "Hom"})
      for (const std::string& s : servicos) o << amb << s << "=" << url << "\r\n";
  }
  // The configuration is edited through a reference into the component on the heap. Returning the
  // unique_ptr moves only the pointer, so the object that was configured is the one the caller
  // gets.
  auto c = std::make_unique<TZAZiNFSeX>();
  TConfiguracoesNFSe& cfg = c->Configuracoes;
  cfg.Arquivos.IniServicos = p / "cidades.ini";
  cfg.Arquivos.PathSalvar = p / "salvar";
  cfg.Arquivos.PathNFSe = p / "nfse";
  cfg.Arquivos.Salvar = true;
  for (const auto& d : {cfg.Arquivos.PathSalvar, cfg.Arquivos.PathNFSe}) std::filesystem::create_directories(d);
  // The test PKI's CA certificate is given as a trusted one, so that a connection to a local
  // server whose certificate that CA signed can be verified.
  cfg.WebServices.CertificadosConfiaveis = nt::pki().caCert;
  cfg.WebServices.TimeOut = 10000;
  // Production is only the starting value. `ajuste` runs later and may replace it, as the families
  // that test against homologação do.
  cfg.WebServices.Ambiente = TZAZiTipoAmbiente::taProducao;
  // With 0 neither a PFX nor a way to resolve its password is set. With 1 and 2 only the file
  // differs: the same password opens both, and the rest of the configuration is equal, so a
  // different answer comes from the certificate alone.
  if (certificado) {
    const auto& certs = orvane::testdfe::testCertificates();
    cfg.Certificados.ArquivoPFX = certificado == 1 ? certs.issuerP12 : certs.otherP12;
    cfg.Certificados.Senha = "ref.senha";
    // `Senha` holds a reference, not the password. This callable turns "ref.senha" into the
    // password and answers any other reference with an empty string. The password is copied into
    // the capture, so the callable depends on no local of this function.
    cfg.Segredos = [senha = certs.password](std::string_view ref) { return ref == "ref.senha" ? senha : std::string(); };
  }
  // Default issuer, set before `ajuste` so that a family whose local service knows another CNPJ
  // can overwrite it there. Setting it after `ajuste` would undo those overrides.
  cfg.Geral.Emitente.CNPJ = "12345678000195";
  ajuste(cfg);
  // The city is chosen last, when the ini file is written and named and the family's own settings,
  // such as a schema folder, are in place. Keep any new setting above this call.
  cfg.Geral.SetCodigoMunicipio(cidade);
  return c;
}

// Fills a common provider, customer and service for the families that can share them. It assigns
// without looking at what is there, so callers run it first and then replace what their layout
// wants otherwise, such as a CPF without punctuation or another CEP.
void tomadorDoLivro(TNFSe& n, const std::string& municipio, const std::string& uf) {
  n.Prestador.IdentificacaoPrestador.CpfCnpj = "12345678000195";
  n.Prestador.Endereco.CodigoMunicipio = municipio;
  n.Tomador.IdentificacaoTomador.CpfCnpj = "111.444.777-35";
  n.Tomador.RazaoSocial = "Tomador Teste";
  n.Tomador.Endereco.TipoLogradouro = "RUA";
  n.Tomador.Endereco.Endereco = "Das Flores";
  n.Tomador.Endereco.Numero = "10";
  n.Tomador.Endereco.Bairro = "Centro";
  n.Tomador.Endereco.xMunicipio = "Cidade";
  n.Tomador.Endereco.UF = uf;
  n.Tomador.Endereco.CEP = "66000000";
  n.Tomador.Endereco.CodigoMunicipio = municipio;
  n.Tomador.Contato.Email = "t@x.com";
  n.Servico.ItemListaServico = "0107";
  n.Servico.CodigoMunicipio = municipio;
  n.Servico.Discriminacao = "Suporte";
  // The amounts are chosen to be easy to check: 2% of 100 is 2, which is the ValorIss that several
  // families set after this call. Changing either number here means changing those values too.
  n.Servico.Valores.ValorServicos = 100;
  n.Servico.Valores.Aliquota = 2;
}

// ---- Siappa: the record names no RPS; the query and cancellation go by number ----

class SiappaNoLivro : public FamiliaNoLivro {
 public:
  // With `rpsNaMensagem` false the two cases that expect a repeated RPS to be refused are skipped,
  // the one before the restart and the one after it. The other seven of the table's nine cases
  // run.
  SiappaNoLivro() {
    nome = "Siappa";
    rpsNaMensagem = false;
    servico_ = std::make_unique<tk::ServicoSiappa>(orvane::testdfe::testCertificates().caPem);
  }
  // The state is taken out first, because reset destroys the service that holds it; `auto` drops
  // any reference, so `estado` is a value of its own. Resetting before make_unique ends the old
  // service before the new one starts, instead of having both alive for a moment.
  void reiniciar() override {
    const auto estado = servico_->estado();
    servico_.reset();
    servico_ = std::make_unique<tk::ServicoSiappa>(orvane::testdfe::testCertificates().caPem, estado);
  }
  // A new component is built for every operation and asks the service for its address at that
  // moment. That is what lets calls after `reiniciar` reach the new service, and it leaves nothing
  // of one call in the component used by the next.
  std::unique_ptr<TZAZiNFSeX> componente(bool outra) {
    return componenteDoLivro("livro-siappa", 1501402, "Nome=Belem\r\nUF=PA\r\nProvedor=Siappa\r\n",
                             {"Recepcionar", "ConsultarNFSe", "CancelarNFSe", "GerarToken"}, servico_->url("ws"),
                             outra ? 2 : 1, [](TConfiguracoesNFSe& cfg) {
                               cfg.WebServices.UF = "PA";
                               cfg.Geral.Emitente.WSUser = "77";
                               cfg.Geral.Emitente.WSSenha = "S-9";
                               cfg.Geral.Emitente.WSChaveAutoriz = "TK-1";
                             });
  }
  // The table calls this through a FamiliaNoLivro reference, so the base's default for `outra`
  // applies there even though the override declares none. A refusal shows in `codigos`; the number
  // and the code are copied either way, and the table does not look at them on a refusal.
  RespostaLivro emitir(const std::string& rps, bool outra) override {
    auto c = componente(outra);
    // `n` refers to the note inside the component's list, so the fields filled through it are the
    // ones that Emitir sends. It must not be used after `c` is gone.
    TNFSe& n = c->NotasFiscais.New().NFSe();
    tomadorDoLivro(n, "1501402", "PA");
    n.IdentificacaoRps.Numero = rps;
    c->Emitir("1", TmodoEnvio::meAutomatico, false);
    RespostaLivro r = respostaDoLivro(c->WebService.Emite);
    r.rps = rps;
    r.nfse = c->WebService.Emite.NumeroNota;
    r.codigoVerificacao = c->WebService.Emite.CodigoVerificacao;
    return r;
  }
  RespostaLivro consultar(const RespostaLivro& e) override {
    auto c = componente(false);
    TNFSeConsultaNFSeResponse& q = c->WebService.ConsultaNFSe;
    // The response object also carries the request's fields. Clearing it has to come before they
    // are filled; cleared afterwards, the query would go out without its number and verification
    // code.
    q.Clear();
    q.InfConsultaNFSe.tpConsulta = TtpConsulta::tcPorNumero;
    q.InfConsultaNFSe.DataInicial = core::DateTime::fromCivil(2024, 3, 1);
    // Number and verification code both come from `e`, so one method serves the note that was
    // issued and the one that was not. For the latter the table passes "9999041" and "CV0".
    q.InfConsultaNFSe.NumeroIniNFSe = e.nfse;
    q.InfConsultaNFSe.CodServ = "0107";
    q.InfConsultaNFSe.CodVerificacao = e.codigoVerificacao;
    // The provider is called directly, with the fields filled by hand, and the answer is read from
    // the same object `q` refers to. NumeroNota is what the table compares with the number the
    // emission returned.
    c->Provider()->ConsultaNFSe();
    RespostaLivro r = respostaDoLivro(q);
    r.nfse = q.NumeroNota;
    return r;
  }
  // Everything that identifies the note is taken from `e` and nothing is remembered here. The
  // table relies on that: it calls this twice with the issued note, for the first and the second
  // cancellation, and once with the note that was never issued.
  RespostaLivro cancelar(const RespostaLivro& e) override {
    auto c = componente(false);
    TInfCancelamento inf;
    inf.NumeroNFSe = e.nfse;
    inf.CodServ = "0107";
    inf.CodVerificacao = e.codigoVerificacao;
    inf.DataEmissaoNFSe = core::DateTime::fromCivil(2024, 3, 10);
    c->CancelarNFSe(inf);
    return respostaDoLivro(c->WebService.CancelaNFSe);
  }

 private:
  std::unique_ptr<tk::ServicoSiappa> servico_;
};

// ---- ISSLencois: no certificate, the PAS is the RPS, no query ----

class LencoisNoLivro : public FamiliaNoLivro {
 public:
  // One static function gives the folder to the constructor, to `reiniciar` and to the
  // configuration lambda, which captures nothing and so could not use a member. Service and
  // component thus work with the same schemas.
  static std::filesystem::path schemas() { return std::filesystem::path(ORVANE_NFSE_TEST_DATA) / "isslencois"; }
  // Without a query and without a certificate five cases remain: the two on a repeated RPS and the
  // three on cancellation. The restart is then exercised by sending RPS 41 again, as the case that
  // queries after a restart is skipped too.
  LencoisNoLivro() {
    nome = "ISSLencois";
    certificado = false;
    consulta = false;
    servico_ = std::make_unique<tk::ServicoLencois>(schemas());
  }
  void reiniciar() override {
    const auto estado = servico_->estado();
    servico_.reset();
    servico_ = std::make_unique<tk::ServicoLencois>(schemas(), estado);
  }
  std::unique_ptr<TZAZiNFSeX> componente() {
    return componenteDoLivro("livro-lencois", 3527207, "Nome=Lencois Paulista\r\nUF=SP\r\nProvedor=ISSLencois\r\n",
                             {"Recepcionar"}, servico_->url(), 0, [](TConfiguracoesNFSe& cfg) {
                               // The schema folder is handed over complete, with MontarPathSchema
                               // switched off. Both settings go together and must be in place
                               // before the city is chosen, which componenteDoLivro does after
                               // this lambda.
                               cfg.Arquivos.PathSchemas = schemas();
                               cfg.Geral.MontarPathSchema = false;
                               cfg.WebServices.UF = "SP";
                               cfg.Geral.Emitente.InscMun = "123";
                               cfg.Geral.Emitente.WSSenha = "Senha-Lc9";
                             });
  }
  // The second parameter has no name because `certificado` is false: the only case that passes
  // true is skipped for this family.
  RespostaLivro emitir(const std::string& rps, bool) override {
    auto c = componente();
    TNFSe& n = c->NotasFiscais.New().NFSe();
    tomadorDoLivro(n, "3527207", "SP");
    n.IdentificacaoRps.Numero = rps;
    n.IdentificacaoRps.Serie = "A";
    // The same number goes into the NFS-e and into the RPS identification. `cancelar` later names
    // the RPS by the number kept in `r.rps`, so the two must stay equal.
    n.Numero = rps;
    n.DataEmissao = core::DateTime::fromCivil(2024, 3, 10);
    n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "123";
    c->Emitir("1", TmodoEnvio::meAutomatico, false);
    RespostaLivro r = respostaDoLivro(c->WebService.Emite);
    r.rps = rps;
    r.nfse = c->WebService.Emite.NumeroNota;
    r.codigoVerificacao = c->WebService.Emite.CodigoVerificacao;
    return r;
  }
  // Not reached from the table, because `consulta` is false. It exists since the base declares the
  // method pure virtual, and the class could not be instantiated without it.
  RespostaLivro consultar(const RespostaLivro&) override { return {}; }
  RespostaLivro cancelar(const RespostaLivro& e) override {
    auto c = componente();
    TInfCancelamento inf;
    inf.NumeroNFSe = e.nfse;
    // `e.rps` must be a decimal number: std::stoi throws on an empty string. That is why `emitir`
    // copies the RPS into its answer, and why the table's invented RPS is "9041" and not some
    // text.
    inf.NumeroRps = std::stoi(e.rps);
    inf.DataEmissaoNFSe = core::DateTime::fromCivil(2024, 3, 10);
    inf.MotCancelamento = "Erro de digitação";
    inf.CodCancelamento = "2";
    inf.CodVerificacao = e.codigoVerificacao;
    c->CancelarNFSe(inf);
    return respostaDoLivro(c->WebService.CancelaNFSe);
  }

 private:
  std::unique_ptr<tk::ServicoLencois> servico_;
};

// ---- RLZ: the nota names no RPS; the query lists a month; no cancellation ----

class RlzNoLivro : public FamiliaNoLivro {
 public:
  // `consultaPorRps` false removes a single case, the query for something never sent, since a
  // month's listing cannot name it. The query for the issued note still runs, before and after the
  // restart. `cancelamento` false removes the last three cases.
  RlzNoLivro() {
    nome = "RLZ";
    cancelamento = false;
    consultaPorRps = false;
    servico_ = std::make_unique<tk::ServicoRLZ>(orvane::testdfe::testCertificates().caPem.string());
  }
  void reiniciar() override {
    const auto estado = servico_->estado();
    servico_.reset();
    servico_ = std::make_unique<tk::ServicoRLZ>(orvane::testdfe::testCertificates().caPem.string(), estado);
  }
  std::unique_ptr<TZAZiNFSeX> componente(bool outra) {
    return componenteDoLivro("livro-rlz", 3550308, "Nome=Cidade RLZ\r\nUF=SP\r\nProvedor=RLZ\r\nVersao=1.00\r\n",
                             {"Recepcionar"}, servico_->url(), outra ? 2 : 1, [](TConfiguracoesNFSe& cfg) {
                               cfg.WebServices.UF = "SP";
                               cfg.Geral.Emitente.InscMun = "4455";
                               cfg.Geral.Emitente.WSChaveAcesso = "chave-rlz-secreta";
                             });
  }
  // The common filling comes first and the layout's own values replace it. The item is 2 × 50 =
  // 100, which agrees with the ValorServicos of 100 that tomadorDoLivro has just set.
  static void preencher(TNFSe& n, const std::string& rps) {
    tomadorDoLivro(n, "3550308", "SP");
    n.IdentificacaoRps.Numero = rps;
    n.IdentificacaoRps.Serie = "A";
    n.DataEmissao = n.Vencimento = core::DateTime::fromCivil(2024, 3, 15, 9, 0, 0);
    n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "4455";
    n.Prestador.Endereco.CEP = "01001000";
    TItemServicoCollectionItem& s = n.Servico.ItemServico.New();
    s.Quantidade = 2;
    s.Descricao = "Consultoria";
    s.ValorUnitario = 50;
    s.ItemListaServico = "1.01";
  }
  RespostaLivro emitir(const std::string& rps, bool outra) override {
    auto c = componente(outra);
    preencher(c->NotasFiscais.New().NFSe(), rps);
    c->Emitir("1", TmodoEnvio::meAutomatico, false);
    RespostaLivro r = respostaDoLivro(c->WebService.Emite);
    r.rps = rps;
    r.nfse = c->WebService.Emite.NumeroNota;
    return r;
  }
  // The argument is ignored: the query covers 1 to 31 March 2024, and `preencher` dates its notes
  // on 15 March. Moving that date out of the month would leave the listing without the note.
  RespostaLivro consultar(const RespostaLivro&) override {
    auto c = componente(false);
    c->ConsultarNFSePorPeriodo(core::DateTime::fromCivil(2024, 3, 1), core::DateTime::fromCivil(2024, 3, 31));
    RespostaLivro r = respostaDoLivro(c->WebService.ConsultaNFSe);
    // The number is taken only when exactly one note was read. With none, or with several, `nfse`
    // stays empty and the comparison with the issued number fails. An emission wrongly accepted
    // for another company would show up here as a second note in the month.
    if (c->NotasFiscais.Count() == 1) r.nfse = c->NotasFiscais[0].NFSe().Numero;
    return r;
  }
  // Not called by the table, as `cancelamento` is false; the pure virtual method still needs a
  // body.
  RespostaLivro cancelar(const RespostaLivro&) override { return {}; }

 private:
  std::unique_ptr<tk::ServicoRLZ> servico_;
};

// ---- CTAConsult: no RPS in the layout, no certificate, no query ----

class CtaConsultNoLivro : public FamiliaNoLivro {
 public:
  // No certificate and no query leave five cases: the two that repeat RPS 41, one of them after a
  // restart, and the three cancellations.
  CtaConsultNoLivro() {
    nome = "CTAConsult";
    certificado = false;
    consulta = false;
    servico_ = std::make_unique<tk::ServicoCTAConsult>();
  }
  void reiniciar() override {
    const auto estado = servico_->estado();
    servico_.reset();
    servico_ = std::make_unique<tk::ServicoCTAConsult>(estado);
  }
  std::unique_ptr<TZAZiNFSeX> componente() {
    // Emission and cancellation live at different ports, while componenteDoLivro takes a single
    // address for the services in its list. Reception goes through that list, and the cancellation
    // keys are written by hand into the section, one for each environment prefix.
    const std::string rec = servico_->url("RecepcaoNFSePort"), can = servico_->url("CancelamentoNFSePort");
    auto c = componenteDoLivro("livro-ctaconsult", 3152131,
                               "Nome=Pouso Alegre\r\nUF=MG\r\nProvedor=CTAConsult\r\nProCancelarNFSe=" + can +
                                   "\r\nHomCancelarNFSe=" + can + "\r\n",
                               {"Recepcionar"}, rec, 0, [](TConfiguracoesNFSe& cfg) {
                                 cfg.WebServices.UF = "MG";
                                 // This replaces the production default set by componenteDoLivro,
                                 // so the Hom keys count here. They hold the same local addresses
                                 // as the Pro ones.
                                 cfg.WebServices.Ambiente = TZAZiTipoAmbiente::taHomologacao;
                                 // The key contains `&`, `<` and `>`, which XML text cannot carry
                                 // as they are. It reaches the service intact only if it is
                                 // escaped on the way out.
                                 cfg.Geral.Emitente.WSChaveAutoriz = "T&K<1>";
                               });
    return c;
  }
  RespostaLivro emitir(const std::string& rps, bool) override {
    auto c = componente();
    TNFSe& n = c->NotasFiscais.New().NFSe();
    tomadorDoLivro(n, "3152131", "MG");
    n.IdentificacaoRps.Numero = rps;
    n.DataEmissao = core::DateTime::fromCivil(2024, 3, 15, 10, 0, 0);
    n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "4567";
    n.Prestador.RazaoSocial = "Prestadora";
    n.Prestador.Endereco.Endereco = "Rua Um";
    n.Prestador.Endereco.Numero = "10";
    // Overwrites the punctuated CPF that tomadorDoLivro wrote with the same number in digits only.
    // It has to stay after that call.
    n.Tomador.IdentificacaoTomador.CpfCnpj = "11144477735";
    n.Servico.ItemListaServico = "01.05";
    n.Servico.Tributacao = TTributacao::ttTributavel;
    // Net value and item total are set explicitly and agree: 2 × 50 = 100, which is also the
    // ValorServicos of the common filling.
    n.Servico.Valores.ValorLiquidoNfse = 100;
    TItemServicoCollectionItem& it = n.Servico.ItemServico.New();
    it.Descricao = "Suporte";
    it.Quantidade = 2;
    it.ValorUnitario = 50;
    it.ValorTotal = 100;
    c->Emitir("1", TmodoEnvio::meAutomatico, false);
    RespostaLivro r = respostaDoLivro(c->WebService.Emite);
    r.rps = rps;
    r.nfse = c->WebService.Emite.NumeroNota;
    r.codigoVerificacao = c->WebService.Emite.CodigoVerificacao;
    return r;
  }
  RespostaLivro consultar(const RespostaLivro&) override { return {}; }
  RespostaLivro cancelar(const RespostaLivro& e) override {
    auto c = componente();
    TInfCancelamento inf;
    inf.NumeroNFSe = e.nfse;
    // The cancellation names the note by number and by key, and the key is the verification code
    // returned at emission. For the note never issued it is "CV0". The date repeats the instant
    // used in `emitir`, 15 March at 10:00.
    inf.ChaveNFSe = e.codigoVerificacao;
    inf.DataEmissaoNFSe = core::DateTime::fromCivil(2024, 3, 15, 10, 0, 0);
    c->CancelarNFSe(inf);
    return respostaDoLivro(c->WebService.CancelaNFSe);
  }

 private:
  std::unique_ptr<tk::ServicoCTAConsult> servico_;
};

// ---- IPM: the account (its key) owns what it issues; no certificate ----

class IpmNoLivro : public FamiliaNoLivro {
 public:
  // The authorisation given to the service must equal the WSChaveAutoriz that `componente`
  // configures. It is a member of the service object, set apart from the ledger, so `reiniciar`
  // sets it again on the new one.
  IpmNoLivro() {
    nome = "IPM";
    certificado = false;
    servico_ = std::make_unique<tk::ServicoIPM>();
    servico_->autorizacao = "chave-ipm-livro";
  }
  void reiniciar() override {
    const auto estado = servico_->estado();
    servico_.reset();
    servico_ = std::make_unique<tk::ServicoIPM>(estado);
    servico_->autorizacao = "chave-ipm-livro";
  }
  // Caxias do Sul (TOM 6055), layout 1.00; the service expects the operation's query text.
  std::unique_ptr<TZAZiNFSeX> componente(const std::string& consulta) {
    // This changes the running service, not only the component: it tells it which query text to
    // expect next. Each operation must therefore build its component right before its call; a
    // component built earlier for another operation would find the expectation changed.
    servico_->consultaEsperada = consulta;
    // The issuer's certificate is configured although `certificado` is false. The flag only
    // decides whether the table tries another company's certificate; it does not say that the
    // component has none.
    return componenteDoLivro("livro-ipm", 4305871, "Nome=Caxias do Sul\r\nUF=RS\r\nProvedor=IPM\r\nVersao=1.00\r\n",
                             {"Recepcionar"}, servico_->url(), 1, [](TConfiguracoesNFSe& cfg) {
                               cfg.WebServices.UF = "RS";
                               // Replaces the default CNPJ. `emitir` writes the same number as the
                               // provider's, so the account and the provider in the message agree.
                               cfg.Geral.Emitente.CNPJ = "11222333000181";
                               cfg.Geral.Emitente.WSChaveAutoriz = "chave-ipm-livro";
                             });
  }
  // This family fills the note without tomadorDoLivro, so whatever its message needs has to be set
  // here. The service item repeats the note's value: 1 × 100 = 100.
  RespostaLivro emitir(const std::string& rps, bool) override {
    auto c = componente("?eletron=1");
    TNFSe& n = c->NotasFiscais.New().NFSe();
    n.IdentificacaoRps.Numero = rps;
    n.IdentificacaoRps.Serie = "1";
    n.DataEmissaoRps = n.DataEmissao = core::DateTime::fromCivil(2024, 3, 15, 10, 5, 7);
    n.Competencia = core::DateTime::fromCivil(2024, 3, 15);
    n.Prestador.IdentificacaoPrestador.CpfCnpj = "11222333000181";
    n.Prestador.Endereco.CodigoMunicipio = "4305871";
    n.Tomador.IdentificacaoTomador.CpfCnpj = "111.444.777-35";
    n.Tomador.IdentificacaoTomador.Tipo = TTipoPessoa::tpPF;
    n.Tomador.RazaoSocial = "Tomador da Silva";
    n.Tomador.Endereco.Endereco = "Rua Sinimbu";
    n.Tomador.Endereco.Numero = "100";
    n.Tomador.Endereco.Bairro = "Centro";
    n.Tomador.Endereco.CodigoMunicipio = "4305871";
    n.Tomador.Endereco.CEP = "95020-000";
    n.Servico.Discriminacao = "Desenvolvimento";
    n.Servico.Valores.ValorServicos = 100;
    n.Servico.Valores.Aliquota = 2.5;
    TItemServicoCollectionItem& i = n.Servico.ItemServico.New();
    i.ItemListaServico = "1.01";
    i.Descricao = "Sistema";
    i.Quantidade = 1;
    i.ValorUnitario = i.ValorTotal = i.ValorTributavel = 100;
    i.CodMunPrestacao = "4305871";
    i.SituacaoTributaria = 0;
    c->Emitir("1", TmodoEnvio::meAutomatico, false);
    RespostaLivro r = respostaDoLivro(c->WebService.Emite);
    r.rps = rps;
    r.nfse = c->WebService.Emite.NumeroNota;
    r.codigoVerificacao = c->WebService.Emite.CodigoVerificacao;
    return r;
  }
  RespostaLivro consultar(const RespostaLivro& e) override {
    auto c = componente("?formato_saida=2");
    TNFSeConsultaNFSeporRpsResponse& q = c->WebService.ConsultaNFSeporRps;
    q.Clear();
    q.NumeroRps = e.rps;
    // The series must be the "1" that `emitir` gave the RPS. The lookup names number and series
    // together, so changing one place means changing the other.
    q.SerieRps = "1";
    c->Provider()->ConsultaNFSeporRps();
    RespostaLivro r = respostaDoLivro(q);
    r.nfse = q.NumeroNota;
    return r;
  }
  // The note is named by number and series alone. The component is built with the same query text
  // as for an emission, "?eletron=1", and not with the one used by `consultar`.
  RespostaLivro cancelar(const RespostaLivro& e) override {
    auto c = componente("?eletron=1");
    TInfCancelamento inf;
    inf.NumeroNFSe = e.nfse;
    inf.SerieNFSe = "1";
    inf.MotCancelamento = "Erro de digitacao";
    c->CancelarNFSe(inf);
    return respostaDoLivro(c->WebService.CancelaNFSe);
  }

 private:
  std::unique_ptr<tk::ServicoIPM> servico_;
};

// ---- ISSDSF: the sender's CNPJ owns its batches; the query by RPS number and service series ----

class DsfNoLivro : public FamiliaNoLivro {
 public:
  // One constant gives the namespace to the service, on first start and on restart, and to the
  // component through ProNameSpace in its city section. The two sides cannot drift apart while
  // both read it from here.
  static constexpr const char* kNs = "http://proces.wsnfe2.dsfnet.com.br";
  // The default codes are replaced as a whole by the three-digit set, because the table compares
  // each refusal with the values in `codigos`.
  DsfNoLivro() {
    nome = "ISSDSF";
    codigos = tk::municipal::codigosDeTresDigitos();
    servico_ = std::make_unique<tk::ServicoDsf>(orvane::testdfe::testCertificates().caPem, kNs, false);
  }
  void reiniciar() override {
    const auto estado = servico_->estado();
    servico_.reset();
    servico_ = std::make_unique<tk::ServicoDsf>(orvane::testdfe::testCertificates().caPem, kNs, false, estado);
  }
  std::unique_ptr<TZAZiNFSeX> componente(bool outra) {
    return componenteDoLivro("livro-dsf", 4305871,
                             "Nome=Campinas\r\nUF=SP\r\nProvedor=ISSDSF\r\nVersao=1.00\r\nProNameSpace=" +
                                 std::string(kNs) + "\r\n",
                             {"Recepcionar"}, servico_->url(), outra ? 2 : 1, [](TConfiguracoesNFSe& cfg) {
                               cfg.WebServices.UF = "SP";
                               cfg.Geral.Emitente.InscMun = "1234";
                               cfg.Geral.Emitente.RazSocial = "Empresa Teste Ltda";
                             });
  }
  // The amounts agree with one another: a single item of 1 × 1500 equals ValorServicos. The
  // customer is filled by hand, since tomadorDoLivro is not used for this layout.
  RespostaLivro emitir(const std::string& rps, bool outra) override {
    auto c = componente(outra);
    TNFSe& n = c->NotasFiscais.New().NFSe();
    n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "1234";
    n.Prestador.RazaoSocial = "Empresa Teste";
    n.IdentificacaoRps.Numero = rps;
    n.DataEmissaoRps = n.DataEmissao = core::DateTime::fromCivil(2024, 3, 5, 9, 30, 0);
    n.Servico.Tributacao = TTributacao::ttTributavel;
    n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stNormal;
    n.Servico.Valores.ValorServicos = 1500;
    n.Servico.Valores.Aliquota = 2.5;
    n.Servico.CodigoCnae = "6201501";
    n.Servico.CodigoMunicipio = "4305871";
    n.Tomador.IdentificacaoTomador.CpfCnpj = "11222333000181";
    n.Tomador.RazaoSocial = "Tomador Ltda";
    TItemServicoCollectionItem& i = n.Servico.ItemServico.New();
    i.Descricao = "Desenvolvimento";
    i.Quantidade = 1;
    i.ValorUnitario = i.ValorTotal = 1500;
    // Each sending takes a new batch number, so that in the repetition cases the RPS repeats but
    // not the batch. For this family the table sends four times, which gives 61 to 64. Reusing a
    // number could bring a refusal about the batch instead of the one expected.
    c->Emitir(std::to_string(++lote_), TmodoEnvio::meAutomatico, false);
    RespostaLivro r = respostaDoLivro(c->WebService.Emite);
    r.rps = rps;
    r.nfse = c->WebService.Emite.NumeroNota;
    // The verification code is composed from the number and not read from the answer. After a
    // refusal without a number it is just "CV", which does no harm because the table then reads
    // only the error codes.
    r.codigoVerificacao = "CV" + r.nfse;
    return r;
  }
  RespostaLivro consultar(const RespostaLivro& e) override {
    auto c = componente(false);
    TNFSeConsultaNFSeporRpsResponse& q = c->WebService.ConsultaNFSeporRps;
    q.Clear();
    // The query names the RPS by number, 41 for the issued one and 9041 for the one never sent.
    // The number of the note comes back in the same object, which is why it is cleared before and
    // read after the call.
    q.NumeroRps = e.rps;
    q.SerieRps = "99";
    c->Provider()->ConsultaNFSeporRps();
    RespostaLivro r = respostaDoLivro(q);
    r.nfse = q.NumeroNota;
    return r;
  }
  RespostaLivro cancelar(const RespostaLivro& e) override {
    auto c = componente(false);
    TInfCancelamento inf;
    inf.NumeroNFSe = e.nfse;
    // The code is built again from the number, so `e.codigoVerificacao` is not used here. For the
    // note never issued this sends "CV9999041", not the table's "CV0"; number and code then agree
    // in form, and the unknown number is what remains to be refused.
    inf.CodVerificacao = "CV" + e.nfse;
    inf.MotCancelamento = "Erro de valor";
    c->CancelarNFSe(inf);
    return respostaDoLivro(c->WebService.CancelaNFSe);
  }

 private:
  std::unique_ptr<tk::ServicoDsf> servico_;
  // The counter belongs to this object and not to the service, so it keeps rising across
  // `reiniciar`. The sending after the restart thus uses a batch number that the preserved ledger
  // has not seen.
  int lote_ = 60;
};

// ---- Governa: the registration owns its notes; no certificate; the kit's code heads the flagged text ----

class GovernaNoLivro : public FamiliaNoLivro {
 public:
  GovernaNoLivro() {
    nome = "Governa";
    certificado = false;
    servico_ = std::make_unique<tk::ServicoGoverna>();
  }
  void reiniciar() override {
    const auto estado = servico_->estado();
    servico_.reset();
    servico_ = std::make_unique<tk::ServicoGoverna>(estado);
  }
  std::unique_ptr<TZAZiNFSeX> componente() {
    return componenteDoLivro("livro-governa", 3170206,
                             "Nome=Uberlandia\r\nUF=MG\r\nProvedor=Governa\r\nVersao=1.00\r\n"
                             "Params=VersaoArquivo:3|VersaoImpressao:2\r\n",
                             {"Recepcionar"}, servico_->url(), 0, [](TConfiguracoesNFSe& cfg) {
                               cfg.WebServices.UF = "MG";
                               // The issuer's CNPJ is replaced here because this family's account
                               // is another one than the default. The lambda runs after the
                               // default is set, which is what makes the replacement hold.
                               cfg.Geral.Emitente.CNPJ = "11222333000181";
                               cfg.Geral.Emitente.InscMun = "45.67";
                               cfg.Geral.Emitente.WSChaveAcesso = "CHAVE-1";
                             });
  }
  RespostaLivro emitir(const std::string& rps, bool) override {
    auto c = componente();
    TNFSe& n = c->NotasFiscais.New().NFSe();
    n.IdentificacaoRps.Numero = rps;
    n.DataEmissao = core::DateTime::fromCivil(2024, 3, 15, 10, 5, 7);
    n.Competencia = core::DateTime::fromCivil(2024, 1, 31);
    n.Tomador.IdentificacaoTomador.CpfCnpj = "11144477735";
    n.Tomador.RazaoSocial = "Tomador da Silva";
    n.Tomador.Endereco.Endereco = "Rua Um, 10";
    n.Tomador.Endereco.UF = "MG";
    n.Tomador.Endereco.CodigoMunicipio = "3170206";
    n.Servico.CodigoTributacaoMunicipio = "0107";
    n.Servico.Valores.Aliquota = 2;
    n.TipoRecolhimento = "A";
    TItemServicoCollectionItem& it = n.Servico.ItemServico.New();
    it.Descricao = "Suporte";
    it.ValorUnitario = 100.5;
    c->Emitir("1", TmodoEnvio::meAutomatico, false);
    // The code is cut from the start of each error's text: "L801 - ..." gives "L801". A text with
    // no such beginning leaves the error's own Codigo, and an answer without errors gives an empty
    // string, so success is read the same way as with respostaDoLivro.
    RespostaLivro r = orvane::testnfse::respostaComCodigoNoTexto(c->WebService.Emite);
    r.rps = rps;
    r.nfse = c->WebService.Emite.NumeroNota;
    r.codigoVerificacao = c->WebService.Emite.CodigoVerificacao;
    return r;
  }
  RespostaLivro consultar(const RespostaLivro& e) override {
    auto c = componente();
    TNFSeConsultaNFSeporRpsResponse& q = c->WebService.ConsultaNFSeporRps;
    q.Clear();
    q.NumeroRps = e.rps;
    // Both the RPS number and the verification code are sent. The table replaces both for the
    // document never sent, 9041 and "CV0", so neither of them points to the note that exists.
    q.CodigoVerificacao = e.codigoVerificacao;
    c->Provider()->ConsultaNFSeporRps();
    RespostaLivro r = orvane::testnfse::respostaComCodigoNoTexto(q);
    r.nfse = q.NumeroNota;
    return r;
  }
  // The three answers about cancellation are read with the same helper as the emission, so the
  // code at the start of the text is what the table compares.
  RespostaLivro cancelar(const RespostaLivro& e) override {
    auto c = componente();
    TInfCancelamento inf;
    inf.NumeroNFSe = e.nfse;
    inf.CodVerificacao = e.codigoVerificacao;
    inf.MotCancelamento = "Erro de emissao";
    c->CancelarNFSe(inf);
    return orvane::testnfse::respostaComCodigoNoTexto(c->WebService.CancelaNFSe);
  }

 private:
  std::unique_ptr<tk::ServicoGoverna> servico_;
};

// ---- Giap: the registration owns its notes; no certificate; the query by verification code ----

class GiapNoLivro : public FamiliaNoLivro {
 public:
  GiapNoLivro() {
    nome = "Giap";
    certificado = false;
    // The whole set of codes is assigned first and the single exception after it. In the opposite
    // order this assignment would wipe out the exception.
    codigos = tk::municipal::codigosDeTresDigitos();
    // The family's "not found" is the query's answer "Nao": no code, the note's situation.
    codigos.naoEncontrada = "Nota não Encontrada";
    servico_ = std::make_unique<tk::ServicoGiap>();
  }
  void reiniciar() override {
    const auto estado = servico_->estado();
    servico_.reset();
    servico_ = std::make_unique<tk::ServicoGiap>(estado);
  }
  std::unique_ptr<TZAZiNFSeX> componente() {
    // Each operation has its own path below the service's base address, so the section carries
    // complete addresses and the list of services is empty. Only the Pro keys are written, which
    // is enough because the environment stays at the production default.
    const std::string b = servico_->base();
    return componenteDoLivro("livro-giap", 3513009,
                             "Nome=Cotia\r\nUF=SP\r\nProvedor=Giap\r\nVersao=1.00\r\nProRecepcionar=" + b +
                                 "/emitir_nfe\r\nProConsultarNFSeRps=" + b + "/consulta_nota\r\nProCancelarNFSe=" + b +
                                 "/cancelar_nota\r\n",
                             {}, b, 0, [](TConfiguracoesNFSe& cfg) {
                               cfg.WebServices.UF = "SP";
                               cfg.Geral.Emitente.InscMun = "123";
                               cfg.Geral.Emitente.WSChaveAutoriz = "K1";
                             });
  }
  RespostaLivro emitir(const std::string& rps, bool) override {
    auto c = componente();
    TNFSe& n = c->NotasFiscais.New().NFSe();
    tomadorDoLivro(n, "3513009", "SP");
    n.IdentificacaoRps.Numero = rps;
    n.IdentificacaoRps.Serie = "A";
    n.DataEmissaoRps = n.DataEmissao = core::DateTime::fromCivil(2024, 3, 15, 10, 5, 7);
    n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "123";
    n.Tomador.Endereco.xPais = "Brasil";
    // Copies the customer's address as it stands at this moment. It must come after tomadorDoLivro
    // and after xPais is set, or the service's address would lack those values.
    n.Servico.Endereco = n.Tomador.Endereco;
    n.Servico.ItemListaServico = "01.07";
    n.Servico.Valores.Aliquota = 5;
    n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stNormal;
    // A fresh batch number for each sending. Without the certificate case the table sends three
    // times, so the numbers are 71, 72 and 73, the last one after the restart.
    c->Emitir(std::to_string(++lote_), TmodoEnvio::meAutomatico, false);
    RespostaLivro r = respostaDoLivro(c->WebService.Emite);
    r.rps = rps;
    r.nfse = c->WebService.Emite.NumeroNota;
    r.codigoVerificacao = c->WebService.Emite.CodigoVerificacao;
    return r;
  }
  RespostaLivro consultar(const RespostaLivro& e) override {
    auto c = componente();
    TNFSeConsultaNFSeporRpsResponse& q = c->WebService.ConsultaNFSeporRps;
    q.Clear();
    // The verification code is the only key, so `emitir` must have returned one for the issued
    // note. For the note never issued the table supplies "CV0".
    q.CodigoVerificacao = e.codigoVerificacao;
    c->Provider()->ConsultaNFSeporRps();
    RespostaLivro r = respostaDoLivro(q);
    r.nfse = q.NumeroNota;
    // An answer with neither an error nor a note is turned into a code by taking the situation's
    // text, which the table compares with `naoEncontrada`. Both conditions matter: a note found
    // keeps its empty `codigos`, and a real error keeps its own code.
    if (r.codigos.empty() && r.nfse.empty()) r.codigos = q.DescSituacao;
    return r;
  }
  RespostaLivro cancelar(const RespostaLivro& e) override {
    auto c = componente();
    TInfCancelamento inf;
    // The cancellation names the note by its number, without the verification code that the query
    // depends on. A number never issued, 9999041, is therefore enough for the last case.
    inf.NumeroNFSe = e.nfse;
    inf.CodCancelamento = "2";
    inf.MotCancelamento = "Erro";
    c->CancelarNFSe(inf);
    return respostaDoLivro(c->WebService.CancelaNFSe);
  }

 private:
  std::unique_ptr<tk::ServicoGiap> servico_;
  int lote_ = 70;
};

// ---- ISSSaoPaulo: the sender owns its notes; the connection and the message signed ----

class SaoPauloNoLivro : public FamiliaNoLivro {
 public:
  SaoPauloNoLivro() {
    nome = "ISSSaoPaulo";
    // The service supplies the family's codes as a set, and one of them is replaced right after.
    // Assigning the set later would undo that replacement.
    codigos = tk::ServicoSaoPaulo::codigos();
    // The city's query answers a note it does not hold with an empty list.
    codigos.naoEncontrada = "X203";
    servico_ = std::make_unique<tk::ServicoSaoPaulo>(orvane::testdfe::testCertificates().caPem);
  }
  void reiniciar() override {
    const auto estado = servico_->estado();
    servico_.reset();
    servico_ = std::make_unique<tk::ServicoSaoPaulo>(orvane::testdfe::testCertificates().caPem, estado);
  }
  // `outra` picks the certificate file and nothing else. The registration stays "1234" in both
  // cases, so the message claims the same company while the certificate belongs to another, which
  // is the situation that case wants judged.
  std::unique_ptr<TZAZiNFSeX> componente(bool outra) {
    return componenteDoLivro("livro-saopaulo", 3550308, "Nome=Sao Paulo\r\nUF=SP\r\nProvedor=ISSSaoPaulo\r\nVersao=1.00\r\n",
                             {"Recepcionar"}, servico_->url("/ws/lotenfe.asmx"), outra ? 2 : 1,
                             [](TConfiguracoesNFSe& cfg) {
                               cfg.WebServices.UF = "SP";
                               cfg.Geral.Emitente.InscMun = "1234";
                             });
  }
  RespostaLivro emitir(const std::string& rps, bool outra) override {
    auto c = componente(outra);
    TNFSe& n = c->NotasFiscais.New().NFSe();
    n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "1234";
    n.IdentificacaoRps.Serie = "A";
    n.IdentificacaoRps.Numero = rps;
    n.DataEmissao = core::DateTime::fromCivil(2024, 3, 5);
    n.TipoTributacaoRPS = TTipoTributacaoRPS::ttTribnoMun;
    n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stNormal;
    n.Servico.Valores.ValorServicos = 1500;
    n.Servico.Valores.Aliquota = 5;
    n.Servico.ItemListaServico = "01.05";
    n.Servico.Discriminacao = "Licenca de uso";
    n.Tomador.IdentificacaoTomador.CpfCnpj = "11222333000181";
    n.Tomador.RazaoSocial = "Tomador Ltda";
    // The batch number rises with each sending, from 81 for the first to 84 for the one after the
    // restart, so a repeated RPS is not confused with a repeated batch.
    c->Emitir(std::to_string(++lote_), TmodoEnvio::meAutomatico, false);
    RespostaLivro r = respostaDoLivro(c->WebService.Emite);
    r.rps = rps;
    r.nfse = c->WebService.Emite.NumeroNota;
    return r;
  }
  RespostaLivro consultar(const RespostaLivro& e) override {
    auto c = componente(false);
    TNFSeConsultaNFSeporRpsResponse& q = c->WebService.ConsultaNFSeporRps;
    q.Clear();
    q.NumeroRps = e.rps;
    // Must match the series "A" written in `emitir`, since the query names the RPS by series and
    // number.
    q.SerieRps = "A";
    c->Provider()->ConsultaNFSeporRps();
    RespostaLivro r = respostaDoLivro(q);
    // The number comes from the list of notes read, not from the response's NumeroNota. The
    // pointer is set only when exactly one note was read; otherwise `nfse` stays empty, which the
    // table accepts for a note never sent but not for the issued one.
    if (const TNotaFiscal* n = c->NotasFiscais.Count() == 1 ? &c->NotasFiscais[0] : nullptr) r.nfse = n->NFSe().Numero;
    return r;
  }
  RespostaLivro cancelar(const RespostaLivro& e) override {
    auto c = componente(false);
    TInfCancelamento inf;
    inf.NumeroNFSe = e.nfse;
    c->CancelarNFSe(inf);
    return respostaDoLivro(c->WebService.CancelaNFSe);
  }

 private:
  std::unique_ptr<tk::ServicoSaoPaulo> servico_;
  int lote_ = 80;
};

// ---- SigISSWeb: the login owns its notes; a token per call; no certificate ----

class SigIssWebNoLivro : public FamiliaNoLivro {
 public:
  SigIssWebNoLivro() {
    nome = "SigISSWeb";
    certificado = false;
    servico_ = std::make_unique<tk::ServicoSigISSWeb>();
  }
  void reiniciar() override {
    const auto estado = servico_->estado();
    servico_.reset();
    servico_ = std::make_unique<tk::ServicoSigISSWeb>(estado);
  }
  std::unique_ptr<TZAZiNFSeX> componente() {
    auto c = componenteDoLivro("livro-sigissweb", 3503208, "Nome=Cidade SigISSWeb\r\nUF=SP\r\nProvedor=SigISSWeb\r\n",
                               {"Recepcionar"}, servico_->base(), 1, [](TConfiguracoesNFSe& cfg) {
                                 cfg.Geral.Emitente.WSUser = "111.444.777-35";
                                 // The password holds an `&` and a double quote, characters that
                                 // need escaping in XML and, for the quote, in JSON. A token is
                                 // obtained only if they arrive unchanged.
                                 cfg.Geral.Emitente.WSSenha = "s&nha\"1";
                               });
    // The token is obtained before the component is handed out, so the operations below can assume
    // it was requested. As every operation builds its own component, the calls after a restart ask
    // the new service for theirs.
    c->GerarToken();
    return c;
  }
  RespostaLivro emitir(const std::string& rps, bool) override {
    auto c = componente();
    TNFSe& n = c->NotasFiscais.New().NFSe();
    n.Prestador.IdentificacaoPrestador.CpfCnpj = "12345678000195";
    n.IdentificacaoRps.Numero = rps;
    n.IdentificacaoRps.Serie = "E";
    n.DataEmissao = n.DataEmissaoRps = core::DateTime::fromCivil(2024, 3, 5);
    n.Servico.ItemListaServico = "0107";
    n.Servico.Discriminacao = "Manutencao de sistemas";
    n.Servico.CodigoPais = 1058;
    // Value, calculation base and net value are all 1500, and 5% of that is the 75 given as
    // ValorIss. The four must be changed together.
    n.Servico.Valores.ValorServicos = n.Servico.Valores.BaseCalculo = 1500;
    n.Servico.Valores.ValorLiquidoNfse = 1500;
    n.Servico.Valores.Aliquota = 5;
    n.Servico.Valores.ValorIss = 75;
    n.Tomador.IdentificacaoTomador.CpfCnpj = "11222333000181";
    n.Tomador.RazaoSocial = "Tomador Ltda";
    c->Emitir("1");
    RespostaLivro r = respostaDoLivro(c->WebService.Emite);
    r.rps = rps;
    r.nfse = c->WebService.Emite.NumeroNota;
    return r;
  }
  RespostaLivro consultar(const RespostaLivro& e) override {
    auto c = componente();
    TNFSeConsultaNFSeporRpsResponse& q = c->WebService.ConsultaNFSeporRps;
    q.Clear();
    q.NumeroRps = e.rps;
    // The series is the "E" given to the RPS in `emitir`. The "A" in `cancelar` is another thing,
    // the series of the NFS-e, and does not have to match it.
    q.SerieRps = "E";
    c->Provider()->ConsultaNFSeporRps();
    RespostaLivro r = respostaDoLivro(q);
    r.nfse = q.NumeroNota;
    return r;
  }
  RespostaLivro cancelar(const RespostaLivro& e) override {
    auto c = componente();
    TInfCancelamento inf;
    inf.NumeroNFSe = e.nfse;
    inf.SerieNFSe = "A";
    inf.MotCancelamento = "nota em duplicidade";
    c->CancelarNFSe(inf);
    return respostaDoLivro(c->WebService.CancelaNFSe);
  }

 private:
  std::unique_ptr<tk::ServicoSigISSWeb> servico_;
};

// ---- Conam: the taxpayer code owns its notes; the notes come by the batch's protocol ----

class ConamNoLivro : public FamiliaNoLivro {
 public:
  // The query for something never sent is left out, because no batch protocol exists for it. The
  // queries for the issued note still run, with the protocol kept from its emission.
  ConamNoLivro() {
    nome = "Conam";
    certificado = false;
    consultaPorRps = false;  // the layout queries by the batch's protocol only
    servico_ = std::make_unique<tk::ServicoConam>();
  }
  void reiniciar() override {
    const auto estado = servico_->estado();
    servico_.reset();
    servico_ = std::make_unique<tk::ServicoConam>(estado);
  }
  std::unique_ptr<TZAZiNFSeX> componente() {
    return componenteDoLivro("livro-conam", 3512803, "Nome=Cosmopolis\r\nUF=SP\r\nProvedor=Conam\r\n",
                             {"Recepcionar"}, servico_->url(), 0, [](TConfiguracoesNFSe& cfg) {
                               cfg.WebServices.UF = "SP";
                               cfg.Geral.Emitente.CNPJ = "11222333000181";
                               cfg.Geral.Emitente.WSUser = "U1";
                               cfg.Geral.Emitente.WSSenha = "C-77";
                             });
  }
  RespostaLivro emitir(const std::string& rps, bool) override {
    auto c = componente();
    TNFSe& n = c->NotasFiscais.New().NFSe();
    n.IdentificacaoRps.Numero = rps;
    n.IdentificacaoRps.Serie = "A";
    n.DataEmissao = n.DataEmissaoRps = core::DateTime::fromCivil(2024, 3, 10, 10, 5, 7);
    n.Tomador.IdentificacaoTomador.CpfCnpj = "111.444.777-35";
    n.Tomador.RazaoSocial = "Tomador da Silva";
    n.Tomador.Endereco.xMunicipio = "Sao Paulo";
    n.Tomador.Endereco.UF = "SP";
    n.Tomador.Endereco.CEP = "01001-000";
    n.Prestador.Endereco.xMunicipio = "Cosmopolis";
    n.Prestador.Endereco.UF = "SP";
    n.Servico.ItemListaServico = "0107";
    n.Servico.Valores.ValorServicos = 0.5;
    n.Servico.Valores.Aliquota = 2;
    c->Emitir("1", TmodoEnvio::meAutomatico, false);
    RespostaLivro r = respostaDoLivro(c->WebService.Emite);
    r.rps = rps;
    // A refusal returns before the map is touched. RPS 41 is sent again in two cases; if a refused
    // sending stored its empty or different protocol, the later query for the note issued first
    // would ask for the wrong batch.
    if (!r.codigos.empty()) return r;
    protocolos_[rps] = c->WebService.Emite.Protocolo;
    // The emission's answer brings only a protocol, so the number is fetched by the same query the
    // table uses. The temporary fills the first two fields, no codes and the RPS, which is what
    // `consultar` needs to find the protocol. Its answer names no RPS, so it is set again below.
    r = consultar(RespostaLivro{"", rps});
    r.rps = rps;
    return r;
  }
  RespostaLivro consultar(const RespostaLivro& e) override {
    auto c = componente();
    // operator[] adds an empty protocol for an RPS that is not in the map. From the table only RPS
    // 41 gets here, after its emission was stored, since the case with RPS 9041 is skipped.
    c->ConsultarLoteRps(protocolos_[e.rps]);
    RespostaLivro r = respostaDoLivro(c->WebService.ConsultaLoteRps);
    if (c->NotasFiscais.Count() == 1) r.nfse = c->NotasFiscais[0].NFSe().Numero;
    return r;
  }
  RespostaLivro cancelar(const RespostaLivro& e) override {
    auto c = componente();
    TInfCancelamento inf;
    inf.NumeroNFSe = e.nfse;
    inf.SerieNFSe = "U";
    inf.NumeroRps = std::stoi(e.rps);
    inf.SerieRps = "A";
    // The same amount as in `emitir`, 0.5. Number, both series, the RPS and the value are sent
    // together, so a change to the note there must be repeated here.
    inf.ValorNFSe = 0.5;
    inf.MotCancelamento = "Erro";
    c->CancelarNFSe(inf);
    return respostaDoLivro(c->WebService.CancelaNFSe);
  }

 private:
  std::unique_ptr<tk::ServicoConam> servico_;
  // Kept in this object and not in the service, so the protocols survive `reiniciar`. The query
  // after the restart then tests whether the service, not the program, still knows the batch.
  std::map<std::string, std::string> protocolos_;  // each RPS's batch protocol
};

// ---- SigISS: the account (its password) owns its notes; the query by NFS-e number ----

class SigIssNoLivro : public FamiliaNoLivro {
 public:
  SigIssNoLivro() {
    nome = "SigISS";
    certificado = false;
    servico_ = std::make_unique<tk::ServicoSigISS>(orvane::testdfe::testCertificates().caPem, 100);
  }
  // The new service gets the same arguments as in the constructor, with the state added. If they
  // differed, the cases after the restart would compare two different services and not one that
  // was stopped and started again.
  void reiniciar() override {
    const auto estado = servico_->estado();
    servico_.reset();
    servico_ = std::make_unique<tk::ServicoSigISS>(orvane::testdfe::testCertificates().caPem, 100, estado);
  }
  std::unique_ptr<TZAZiNFSeX> componente() {
    return componenteDoLivro("livro-sigiss", 2201919,
                             "Nome=Cidade SigISS\r\nUF=PI\r\nProvedor=SigISS\r\nVersao=1.00\r\n"
                             "ProSoapAction=urn:sigiss_ws\r\n",
                             {"Recepcionar"}, servico_->url(), 1, [](TConfiguracoesNFSe& cfg) {
                               cfg.WebServices.UF = "PI";
                               cfg.Geral.Emitente.InscMun = "9876";
                               cfg.Geral.Emitente.WSUser = "111.444.777-35";
                               cfg.Geral.Emitente.WSSenha = "s3cr3t0";
                             });
  }
  RespostaLivro emitir(const std::string& rps, bool) override {
    auto c = componente();
    TNFSe& n = c->NotasFiscais.New().NFSe();
    n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "9876";
    n.Prestador.IdentificacaoPrestador.CpfCnpj = "12345678000195";
    n.Prestador.crc = "123";
    n.Prestador.crc_estado = "PI";
    n.IdentificacaoRps.Numero = rps;
    n.IdentificacaoRps.Tipo = TTipoRPS::trRPS;
    n.DataEmissaoRps = n.DataEmissao = core::DateTime::fromCivil(2024, 3, 5);
    n.Servico.ItemListaServico = "01.05";
    n.Servico.Discriminacao = "Licenca";
    n.Servico.Valores.ValorServicos = n.Servico.Valores.BaseCalculo = 1500;
    n.Servico.Valores.Aliquota = 5;
    n.Tomador.IdentificacaoTomador.CpfCnpj = "11222333000181";
    n.Tomador.IdentificacaoTomador.Tipo = TTipoPessoa::tpPJdoMunicipio;
    n.Tomador.RazaoSocial = "Tomador Ltda";
    c->Emitir("1", TmodoEnvio::meAutomatico, false);
    RespostaLivro r = respostaDoLivro(c->WebService.Emite);
    r.rps = rps;
    r.nfse = c->WebService.Emite.NumeroNota;
    return r;
  }
  // The query goes by the number of the NFS-e, so the issued number from `emitir` and the invented
  // 9999041 are all it needs; the RPS is not used.
  RespostaLivro consultar(const RespostaLivro& e) override {
    auto c = componente();
    TNFSeConsultaNFSeResponse& q = c->WebService.ConsultaNFSe;
    q.Clear();
    q.InfConsultaNFSe.tpConsulta = TtpConsulta::tcPorNumero;
    q.InfConsultaNFSe.NumeroIniNFSe = e.nfse;
    c->Provider()->ConsultaNFSe();
    RespostaLivro r = respostaDoLivro(q);
    r.nfse = q.NumeroNota;
    // The number may come in the response or in the note that was read. The list is looked at only
    // when the response gives none, and only if it holds exactly one note; the component is new,
    // so no note from an earlier call is in it.
    if (r.nfse.empty() && c->NotasFiscais.Count() == 1) r.nfse = c->NotasFiscais[0].NFSe().Numero;
    return r;
  }
  RespostaLivro cancelar(const RespostaLivro& e) override {
    auto c = componente();
    TInfCancelamento inf;
    inf.NumeroNFSe = e.nfse;
    inf.CodCancelamento = "1";
    inf.MotCancelamento = "Valor errado";
    c->CancelarNFSe(inf);
    return respostaDoLivro(c->WebService.CancelaNFSe);
  }

 private:
  std::unique_ptr<tk::ServicoSigISS> servico_;
};

// ---- Equiplano: the provider's CNPJ owns its batches; every message signed ----

class EquiplanoNoLivro : public FamiliaNoLivro {
 public:
  EquiplanoNoLivro() {
    nome = "Equiplano";
    servico_ = std::make_unique<tk::ServicoEquiplano>(orvane::testdfe::testCertificates().caPem);
  }
  void reiniciar() override {
    const auto estado = servico_->estado();
    servico_.reset();
    servico_ = std::make_unique<tk::ServicoEquiplano>(orvane::testdfe::testCertificates().caPem, estado);
  }
  std::unique_ptr<TZAZiNFSeX> componente(bool outra) {
    return componenteDoLivro("livro-equiplano", 4127700,
                             "Nome=Toledo\r\nUF=PR\r\nProvedor=Equiplano\r\nParams=CodigoCidade:136\r\n",
                             {"Recepcionar"}, servico_->url(), outra ? 2 : 1, [](TConfiguracoesNFSe& cfg) {
                               cfg.WebServices.UF = "PR";
                               cfg.Geral.Emitente.InscMun = "4567-8";
                             });
  }
  RespostaLivro emitir(const std::string& rps, bool outra) override {
    auto c = componente(outra);
    TNFSe& n = c->NotasFiscais.New().NFSe();
    // Runs before the layout's own values. The CEP in particular is written by this call and
    // replaced further down.
    tomadorDoLivro(n, "4127700", "PR");
    n.IdentificacaoRps.Numero = rps;
    n.IdentificacaoRps.Serie = "A";
    n.DataEmissao = n.DataEmissaoRps = core::DateTime::fromCivil(2024, 3, 15, 10, 5, 7);
    n.NaturezaOperacao = TnfseNaturezaOperacao::no1;
    n.OptanteSimplesNacional = TnfseSimNao::snSim;
    n.Tomador.Endereco.CEP = "85900-000";
    n.Servico.ItemListaServico = "01.07";
    // Gross, net and calculation base are the same 100, and the ValorIss of 2 is the 2% that the
    // common filling set as the rate.
    n.Servico.Valores.ValorServicos = n.Servico.Valores.ValorLiquidoNfse = n.Servico.Valores.BaseCalculo = 100;
    n.Servico.Valores.ValorIss = 2;
    n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stNormal;
    c->Emitir(std::to_string(++lote_), TmodoEnvio::meAutomatico, false);
    RespostaLivro r = respostaDoLivro(c->WebService.Emite);
    // An accepted batch gives only a protocol, so its result is fetched at once and replaces the
    // first answer. A refusal that appears when the batch is processed is thus also returned as
    // the emission's. If the sending itself was refused there is no batch to ask about.
    if (r.codigos.empty()) {
      c->ConsultarLoteRps(c->WebService.Emite.Protocolo);
      r = respostaDoLivro(c->WebService.ConsultaLoteRps);
    }
    // Set after the branch because the batch query assigns a whole new answer to `r`. On a refused
    // sending the list may still hold the note that was filled in above; the table ignores `nfse`
    // in that case.
    r.rps = rps;
    if (c->NotasFiscais.Count() == 1) r.nfse = c->NotasFiscais[0].NFSe().Numero;
    return r;
  }
  RespostaLivro consultar(const RespostaLivro& e) override {
    auto c = componente(false);
    TNFSeConsultaNFSeporRpsResponse& q = c->WebService.ConsultaNFSeporRps;
    q.Clear();
    // Number and series must both match what was sent: the issued RPS is 41 with series "A", and
    // the one never sent is 9041 with the same series.
    q.NumeroRps = e.rps;
    q.SerieRps = "A";
    c->Provider()->ConsultaNFSeporRps();
    RespostaLivro r = respostaDoLivro(q);
    r.nfse = q.NumeroNota;
    return r;
  }
  RespostaLivro cancelar(const RespostaLivro& e) override {
    auto c = componente(false);
    TInfCancelamento inf;
    inf.NumeroNFSe = e.nfse;
    inf.MotCancelamento = "Erro de emissao";
    c->CancelarNFSe(inf);
    return respostaDoLivro(c->WebService.CancelaNFSe);
  }

 private:
  std::unique_ptr<tk::ServicoEquiplano> servico_;
  int lote_ = 90;
};

// ---- Agili: the provider's CNPJ owns its notes; no certificate; the kit's codes ----

class AgiliNoLivro : public FamiliaNoLivro {
 public:
  AgiliNoLivro() {
    nome = "Agili";
    certificado = false;
    servico_ = std::make_unique<tk::ServicoAgili>();
  }
  void reiniciar() override {
    const auto estado = servico_->estado();
    servico_.reset();
    servico_ = std::make_unique<tk::ServicoAgili>(estado);
  }
  std::unique_ptr<TZAZiNFSeX> componente() {
    // Three operations, three addresses, all written into the section under the Pro prefix; the
    // list of services is empty, so componenteDoLivro adds none. The base is read on each call
    // because it belongs to the service now running.
    const std::string b = servico_->base();
    return componenteDoLivro("livro-agili", 5107602,
                             "Nome=Rondonopolis\r\nUF=MT\r\nProvedor=Agili\r\nVersao=1.00\r\n"
                             "Params=NomeTagAtividadeEconomica:ItemLei116AtividadeEconomica|NaoGerarTag:ItemLei116,"
                             "CodigoCnae\r\n"
                             "ProGerarNFSe=" + b + "/GerarNfse\r\nProConsultarNFSeRps=" + b +
                                 "/ConsultarNfseRps\r\nProCancelarNFSe=" + b + "/CancelarNfse\r\n",
                             {}, b, 0, [](TConfiguracoesNFSe& cfg) {
                               cfg.WebServices.UF = "MT";
                               cfg.Geral.CNPJPrefeitura = "03507548000110";
                               // The issuer's CNPJ and registration are repeated as the provider's
                               // in `emitir`, where they replace the CNPJ written by
                               // tomadorDoLivro. Change them in both places.
                               cfg.Geral.Emitente.CNPJ = "11.222.333/0001-81";
                               cfg.Geral.Emitente.InscMun = "12345";
                               cfg.Geral.Emitente.WSChaveAcesso = "0123456789abcdef0123456789ABCDEF";
                             });
  }
  RespostaLivro emitir(const std::string& rps, bool) override {
    auto c = componente();
    TNFSe& n = c->NotasFiscais.New().NFSe();
    tomadorDoLivro(n, "5107602", "MT");
    n.IdentificacaoRps.Numero = rps;
    n.IdentificacaoRps.Serie = "A";
    n.IdentificacaoRps.Tipo = TTipoRPS::trRPS;
    n.DataEmissao = core::DateTime::fromCivil(2024, 3, 15, 10, 5, 7);
    n.OptanteSimplesNacional = TnfseSimNao::snNao;
    n.OptanteMEISimei = TnfseSimNao::snNao;
    n.Prestador.IdentificacaoPrestador.CpfCnpj = "11.222.333/0001-81";
    n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "12345";
    n.Tomador.Endereco.CodigoPais = 1058;
    n.Servico.ItemListaServico = "1.01";
    n.Servico.ExigibilidadeISS = TnfseExigibilidadeISS::exiExigivel;
    n.Servico.MunicipioIncidencia = 5107602;
    // The calculation base and the net value repeat the 100 of the common filling and of the
    // single item, 1 × 100; the ValorIss of 2 is 2% of it.
    n.Servico.Valores.BaseCalculo = n.Servico.Valores.ValorLiquidoNfse = 100;
    n.Servico.Valores.ValorIss = 2;
    n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stNormal;
    TItemServicoCollectionItem& i = n.Servico.ItemServico.New();
    i.Descricao = "Suporte";
    i.Quantidade = 1;
    i.ValorUnitario = 100;
    // The note is sent in unit mode, so the NFS-e number is read directly from the emission's
    // answer, with no batch query in between.
    c->Emitir("1", TmodoEnvio::meUnitario, false);
    RespostaLivro r = respostaDoLivro(c->WebService.Emite);
    r.rps = rps;
    r.nfse = c->WebService.Emite.NumeroNota;
    return r;
  }
  RespostaLivro consultar(const RespostaLivro& e) override {
    auto c = componente();
    TNFSeConsultaNFSeporRpsResponse& q = c->WebService.ConsultaNFSeporRps;
    q.Clear();
    // The RPS is named by number, series and type. The series must be the one `emitir` gave it;
    // only the number differs between the issued document and the one never sent.
    q.NumeroRps = e.rps;
    q.SerieRps = "A";
    q.TipoRps = "1";
    c->Provider()->ConsultaNFSeporRps();
    RespostaLivro r = respostaDoLivro(q);
    if (c->NotasFiscais.Count() == 1) r.nfse = c->NotasFiscais[0].NFSe().Numero;
    return r;
  }
  RespostaLivro cancelar(const RespostaLivro& e) override {
    auto c = componente();
    TInfCancelamento inf;
    inf.NumeroNFSe = e.nfse;
    inf.CodCancelamento = "2";
    inf.MotCancelamento = "Erro de emissao";
    c->CancelarNFSe(inf);
    return respostaDoLivro(c->WebService.CancelaNFSe);
  }

 private:
  std::unique_ptr<tk::ServicoAgili> servico_;
};

// ---- AssessorPublico: the registration owns its notes; no certificate; queries and
// cancellation by batch and sequence; the kit's code heads the inconsistency's text ----

class AssessorPublicoNoLivro : public FamiliaNoLivro {
 public:
  AssessorPublicoNoLivro() {
    nome = "AssessorPublico";
    certificado = false;
    servico_ = std::make_unique<tk::ServicoAssessorPublico>();
  }
  void reiniciar() override {
    const auto estado = servico_->estado();
    servico_.reset();
    servico_ = std::make_unique<tk::ServicoAssessorPublico>(estado);
  }
  std::unique_ptr<TZAZiNFSeX> componente() {
    return componenteDoLivro("livro-assessor", 3304110, "Nome=Porto Real\r\nUF=RJ\r\nProvedor=AssessorPublico\r\n",
                             {"Recepcionar"}, servico_->url(), 0, [](TConfiguracoesNFSe& cfg) {
                               cfg.WebServices.UF = "RJ";
                               cfg.Geral.Emitente.CNPJ = "11222333000181";
                               cfg.Geral.Emitente.InscMun = "4567";
                               cfg.Geral.Emitente.WSUser = "emissor";
                               cfg.Geral.Emitente.WSSenha = "segredo";
                             });
  }
  RespostaLivro emitir(const std::string& rps, bool) override {
    auto c = componente();
    TNFSe& n = c->NotasFiscais.New().NFSe();
    n.IdentificacaoRps.Numero = rps;
    n.DataEmissao = core::DateTime::fromCivil(2024, 3, 5, 10, 5, 7);
    n.Tomador.IdentificacaoTomador.CpfCnpj = "11144477735";
    n.Tomador.RazaoSocial = "Tomador da Silva";
    n.Servico.CodigoMunicipio = "3304110";
    n.Servico.MunicipioIncidencia = 3304110;
    n.Servico.CodigoCnae = "6201500";
    n.Servico.Discriminacao = "Suporte";
    n.Servico.Valores.ValorServicos = 1000;
    n.Servico.Valores.Aliquota = 2;
    TItemServicoCollectionItem& it = n.Servico.ItemServico.New();
    it.Descricao = "Suporte";
    it.ValorUnitario = 1000;
    it.Quantidade = 1;
    // The batch number is kept as text because it serves three times: for the sending, as the
    // entry in `lotes_`, and for the query that follows.
    const std::string lote = std::to_string(++lote_);
    c->Emitir(lote, TmodoEnvio::meAutomatico, false);
    RespostaLivro r = orvane::testnfse::respostaComCodigoNoTexto(c->WebService.Emite);
    r.rps = rps;
    // Only an accepted batch is remembered. The first sending of RPS 41 goes in batch 71; the
    // refused repetition uses 72 and leaves the entry alone, so later queries and cancellations
    // still ask for 71. The NFS-e number comes from the batch query, whose answer replaces `r`.
    if (r.codigos.empty()) {
      lotes_[rps] = lote;
      c->ConsultarLoteRps("", lote);
      r = orvane::testnfse::respostaComCodigoNoTexto(c->WebService.ConsultaLoteRps);
      r.rps = rps;
      if (c->NotasFiscais.Count() == 1) r.nfse = c->NotasFiscais[0].NFSe().Numero;
    }
    return r;
  }
  // The batch the RPS went in (an RPS never sent: the last batch).
  std::string loteDe(const std::string& rps) const {
    // For an RPS not in the map the answer is the current counter, whether that batch was accepted
    // or refused. When the table queries RPS 9041, two batches have been sent, so "72" is
    // returned.
    const auto i = lotes_.find(rps);
    return i != lotes_.end() ? i->second : std::to_string(lote_);
  }
  RespostaLivro consultar(const RespostaLivro& e) override {
    auto c = componente();
    TInfConsultaNFSe inf;
    inf.tpConsulta = TtpConsulta::tcPorNumero;
    inf.NumeroLote = loteDe(e.rps);
    // The number field carries the RPS and not the NFS-e: batch and RPS together name the note in
    // this family's query. The NFS-e number is then read from the single note found.
    inf.NumeroIniNFSe = e.rps;
    c->ConsultarNFSeGenerico(inf);
    RespostaLivro r = orvane::testnfse::respostaComCodigoNoTexto(c->WebService.ConsultaNFSe);
    if (c->NotasFiscais.Count() == 1) r.nfse = c->NotasFiscais[0].NFSe().Numero;
    return r;
  }
  // Works without `e.nfse`; the batch and the RPS identify the note. The case of the NFS-e never
  // issued therefore rests on RPS 9041, and the invented number 9999041 is not sent.
  RespostaLivro cancelar(const RespostaLivro& e) override {
    auto c = componente();
    TInfCancelamento inf;
    inf.NumeroLote = loteDe(e.rps);
    inf.NumeroRps = std::stoi(e.rps);
    inf.MotCancelamento = "Erro de emissao";
    c->CancelarNFSe(inf);
    return orvane::testnfse::respostaComCodigoNoTexto(c->WebService.CancelaNFSe);
  }

 private:
  std::unique_ptr<tk::ServicoAssessorPublico> servico_;
  std::map<std::string, std::string> lotes_;
  // Like the map, the counter is outside the service and survives the restart. The sending made
  // after it goes out as batch 73.
  int lote_ = 70;
};

// ---- eGoverneISS: the access key owns its notes; no certificate; the kit's code heads the error text ----

class EGoverneIssNoLivro : public FamiliaNoLivro {
 public:
  EGoverneIssNoLivro() {
    nome = "eGoverneISS";
    certificado = false;
    servico_ = std::make_unique<tk::ServicoEGoverneISS>();
  }
  void reiniciar() override {
    const auto estado = servico_->estado();
    servico_.reset();
    servico_ = std::make_unique<tk::ServicoEGoverneISS>(estado);
  }
  std::unique_ptr<TZAZiNFSeX> componente() {
    return componenteDoLivro("livro-egoverneiss", 3549904,
                             "Nome=Sao Jose dos Campos\r\nUF=SP\r\nProvedor=eGoverneISS\r\n", {"Recepcionar"},
                             servico_->url(), 0, [](TConfiguracoesNFSe& cfg) {
                               cfg.WebServices.UF = "SP";
                               // The environment is switched to homologação after the default was
                               // set. The address is still found, because componenteDoLivro writes
                               // a Hom key beside each Pro key.
                               cfg.WebServices.Ambiente = TZAZiTipoAmbiente::taHomologacao;
                               cfg.Geral.Emitente.CNPJ = "11222333000181";
                               cfg.Geral.Emitente.WSChaveAcesso = "CHAVE-EIS";
                             });
  }
  RespostaLivro emitir(const std::string& rps, bool) override {
    auto c = componente();
    TNFSe& n = c->NotasFiscais.New().NFSe();
    n.IdentificacaoRps.Numero = rps;
    n.DataEmissaoRps = core::DateTime::fromCivil(2024, 3, 15);
    n.Producao = TnfseSimNao::snNao;
    n.Tomador.IdentificacaoTomador.CpfCnpj = "11144477735";
    n.Tomador.RazaoSocial = "Tomador da Silva";
    n.Tomador.Endereco.Endereco = "Rua Dois";
    n.Tomador.Endereco.Numero = "20";
    n.Tomador.Endereco.CodigoMunicipio = "3549904";
    n.Tomador.Endereco.xPais = "Brasil";
    n.Servico.ItemListaServico = "0107";
    n.Servico.Valores.Aliquota = 2;
    n.Servico.Valores.ValorServicos = 100;
    // Sent in unit mode, so number and refusal come in the same answer and no second query is
    // needed. The code is taken from the start of the error's text.
    c->Emitir("1", TmodoEnvio::meUnitario, false);
    RespostaLivro r = orvane::testnfse::respostaComCodigoNoTexto(c->WebService.Emite);
    r.rps = rps;
    r.nfse = c->WebService.Emite.NumeroNota;
    return r;
  }
  RespostaLivro consultar(const RespostaLivro& e) override {
    auto c = componente();
    TNFSeConsultaNFSeporRpsResponse& q = c->WebService.ConsultaNFSeporRps;
    q.Clear();
    // The RPS number alone identifies the note; `emitir` sets no series, and none is given here
    // either.
    q.NumeroRps = e.rps;
    c->Provider()->ConsultaNFSeporRps();
    RespostaLivro r = orvane::testnfse::respostaComCodigoNoTexto(q);
    r.nfse = q.NumeroNota;
    return r;
  }
  RespostaLivro cancelar(const RespostaLivro& e) override {
    auto c = componente();
    TInfCancelamento inf;
    inf.NumeroNFSe = e.nfse;
    c->CancelarNFSe(inf);
    return orvane::testnfse::respostaComCodigoNoTexto(c->WebService.CancelaNFSe);
  }

 private:
  std::unique_ptr<tk::ServicoEGoverneISS> servico_;
};

// ---- EL: a session under the password; the provider's CNPJ owns its notes; no certificate ----

class ElNoLivro : public FamiliaNoLivro {
 public:
  // The password set on the service must be the one in the component's WSSenha, and it is set once
  // more after a restart because it does not come with the ledger. Its `&` has to be escaped in an
  // XML message to arrive as it is.
  ElNoLivro() {
    nome = "EL";
    certificado = false;
    servico_ = std::make_unique<tk::ServicoEL>();
    servico_->senha = "segredo&1";
  }
  void reiniciar() override {
    const auto estado = servico_->estado();
    servico_.reset();
    servico_ = std::make_unique<tk::ServicoEL>(estado);
    servico_->senha = "segredo&1";
  }
  std::unique_ptr<TZAZiNFSeX> componente() {
    return componenteDoLivro("livro-el", 3205309, "Nome=Vitoria\r\nUF=ES\r\nProvedor=EL\r\nVersao=1.00\r\n",
                             {"Recepcionar"}, servico_->url(), 0, [](TConfiguracoesNFSe& cfg) {
                               cfg.WebServices.UF = "ES";
                               cfg.Geral.Emitente.CNPJ = "11.222.333/0001-81";
                               cfg.Geral.Emitente.InscMun = "12.345";
                               cfg.Geral.Emitente.WSSenha = "segredo&1";
                             });
  }
  RespostaLivro emitir(const std::string& rps, bool) override {
    auto c = componente();
    TNFSe& n = c->NotasFiscais.New().NFSe();
    // The shared filling comes first; the provider's CNPJ and the CEP it writes are then replaced
    // by the values this account uses.
    tomadorDoLivro(n, "3205309", "ES");
    n.IdentificacaoRps.Numero = rps;
    n.IdentificacaoRps.Serie = "A";
    n.DataEmissao = n.DataEmissaoRps = core::DateTime::fromCivil(2024, 3, 15, 10, 5, 7);
    n.NaturezaOperacao = TnfseNaturezaOperacao::no1;
    n.OptanteSimplesNacional = TnfseSimNao::snSim;
    n.Prestador.IdentificacaoPrestador.CpfCnpj = "11.222.333/0001-81";
    n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "12345";
    n.Prestador.RazaoSocial = "Prestadora EL";
    n.Prestador.Endereco.UF = "ES";
    n.Tomador.Endereco.CEP = "29000-000";
    n.Servico.Valores.ValorIss = 2;
    n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stNormal;
    TItemServicoCollectionItem& i = n.Servico.ItemServico.New();
    i.CodLCServ = "107";
    i.CodServ = "0107";
    i.Quantidade = 1;
    i.Unidade = "UN";
    i.Descricao = "Suporte";
    i.Aliquota = 2;
    i.ValorUnitario = 100;
    // The item repeats the note's figures: 1 × 100 at 2% gives an ISS of 2, the same as the
    // ValorIss above.
    i.ValorISS = 2;
    c->Emitir(std::to_string(++lote_), TmodoEnvio::meAutomatico, false);
    RespostaLivro r = respostaDoLivro(c->WebService.Emite);
    // The emission is complete only after the batch is queried by its protocol, and that second
    // answer becomes the result. A refusal at the sending skips the query and is returned as it
    // came.
    if (r.codigos.empty()) {
      c->ConsultarLoteRps(c->WebService.Emite.Protocolo);
      r = respostaDoLivro(c->WebService.ConsultaLoteRps);
    }
    r.rps = rps;
    // The number is read from the note in the list, after the batch query. For a refused RPS this
    // value is of no consequence, since the table then compares only the codes.
    if (c->NotasFiscais.Count() == 1) r.nfse = c->NotasFiscais[0].NFSe().Numero;
    return r;
  }
  RespostaLivro consultar(const RespostaLivro& e) override {
    auto c = componente();
    TNFSeConsultaNFSeporRpsResponse& q = c->WebService.ConsultaNFSeporRps;
    q.Clear();
    q.NumeroRps = e.rps;
    c->Provider()->ConsultaNFSeporRps();
    RespostaLivro r = respostaDoLivro(q);
    r.nfse = q.NumeroNota;
    return r;
  }
  RespostaLivro cancelar(const RespostaLivro& e) override {
    auto c = componente();
    TInfCancelamento inf;
    inf.NumeroNFSe = e.nfse;
    c->CancelarNFSe(inf);
    return respostaDoLivro(c->WebService.CancelaNFSe);
  }

 private:
  std::unique_ptr<tk::ServicoEL> servico_;
  int lote_ = 50;
};

// ---- GeisWeb: the CNPJ the message names owns its notes; every RPS signed, the connection's certificate ----

class GeisWebNoLivro : public FamiliaNoLivro {
 public:
  static constexpr const char* kSchema = "http://www.geisweb.net.br/xsd/envio_lote_rps_reforma.xsd";
  GeisWebNoLivro() {
    nome = "GeisWeb";
    // The path "producao/cajamar" and the schema name are given again, unchanged, on restart. The
    // city in the path is also the AliasCidade of the component's section, so these places have to
    // name the same city.
    servico_ = std::make_unique<tk::ServicoGeisWeb>(orvane::testdfe::testCertificates().caPem, "producao/cajamar", kSchema);
  }
  void reiniciar() override {
    const auto estado = servico_->estado();
    servico_.reset();
    servico_ = std::make_unique<tk::ServicoGeisWeb>(orvane::testdfe::testCertificates().caPem, "producao/cajamar",
                                                    kSchema, estado);
  }
  std::unique_ptr<TZAZiNFSeX> componente(bool outra) {
    return componenteDoLivro("livro-geisweb", 3509205,
                             "Nome=Cajamar\r\nUF=SP\r\nProvedor=GeisWeb\r\nVersao=1.01\r\nParams=AliasCidade:cajamar\r\n",
                             {"Recepcionar"}, servico_->url(), outra ? 2 : 1,
                             [](TConfiguracoesNFSe& cfg) { cfg.WebServices.UF = "SP"; });
  }
  RespostaLivro emitir(const std::string& rps, bool outra) override {
    auto c = componente(outra);
    TNFSe& n = c->NotasFiscais.New().NFSe();
    tomadorDoLivro(n, "3509205", "SP");
    n.IdentificacaoRps.Numero = rps;
    n.DataEmissao = core::DateTime::fromCivil(2024, 3, 15);
    n.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retSimplesNacional;
    n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "4567";
    n.Prestador.Endereco.UF = "SP";
    n.Servico.ItemListaServico = "01.07";
    n.Servico.Valores.BaseCalculo = 100;
    n.Servico.CodigoServicoNacional = "010701";
    // The counter starts at 30, so the first batch is 31 and the fourth sending, after the
    // restart, is 34. The RPS number stays 41 in the three sendings that are meant to be the same
    // document.
    c->Emitir(std::to_string(++lote_), TmodoEnvio::meAutomatico, false);
    RespostaLivro r = respostaDoLivro(c->WebService.Emite);
    r.rps = rps;
    r.nfse = c->WebService.Emite.NumeroNota;
    return r;
  }
  RespostaLivro consultar(const RespostaLivro& e) override {
    auto c = componente(false);
    // A range whose two ends are the same number asks for a single note. For the number never
    // issued the range is 9999041 to 9999041, which holds nothing.
    c->ConsultarNFSePorFaixa(e.nfse, e.nfse);
    RespostaLivro r = respostaDoLivro(c->WebService.ConsultaNFSe);
    if (c->NotasFiscais.Count() == 1) r.nfse = c->NotasFiscais[0].NFSe().Numero;
    return r;
  }
  RespostaLivro cancelar(const RespostaLivro& e) override {
    auto c = componente(false);
    TInfCancelamento inf;
    inf.NumeroNFSe = e.nfse;
    c->CancelarNFSe(inf);
    return respostaDoLivro(c->WebService.CancelaNFSe);
  }

 private:
  std::unique_ptr<tk::ServicoGeisWeb> servico_;
  int lote_ = 30;
};

// ---- Infisc 1.01: the program numbers its NFS-e, the service keeps each by its key
// under the CNPJ; every message signed; the kit's code heads the reason's text ----

class InfiscNoLivro : public FamiliaNoLivro {
 public:
  InfiscNoLivro() {
    nome = "Infisc";
    servico_ = std::make_unique<tk::ServicoInfisc>();
    ajustar();
  }
  // These two values are not part of the ledger. A service built from the saved state starts
  // without them, so both the constructor and `reiniciar` call this; otherwise the cases after a
  // restart would run against another configuration.
  void ajustar() {
    servico_->cnpj = "12345678000195";
    servico_->autoridadeAssinatura = orvane::testdfe::testCertificates().caPem;
  }
  void reiniciar() override {
    const auto estado = servico_->estado();
    servico_.reset();
    servico_ = std::make_unique<tk::ServicoInfisc>(estado);
    ajustar();
  }
  std::unique_ptr<TZAZiNFSeX> componente(bool outra) {
    return componenteDoLivro("livro-infisc", 4305108,
                             "Nome=Caxias do Sul\r\nUF=RS\r\nProvedor=Infisc\r\nVersao=1.01\r\n", {"Recepcionar"},
                             servico_->url(), outra ? 2 : 1, [](TConfiguracoesNFSe& cfg) {
                               cfg.WebServices.UF = "RS";
                               cfg.WebServices.Ambiente = TZAZiTipoAmbiente::taHomologacao;
                             });
  }
  // The NFS-e's number is the RPS's, the program's own; its key the service's handle.
  RespostaLivro emitir(const std::string& rps, bool outra) override {
    auto c = componente(outra);
    TNFSe& n = c->NotasFiscais.New().NFSe();
    tomadorDoLivro(n, "4305108", "RS");
    // The RPS number given by the table becomes the number of the NFS-e itself. Sending "41" twice
    // is therefore the repetition of a note number, while the batch number keeps rising.
    n.Numero = rps;
    n.cNFSe = 7;
    n.ModeloNFSe = "55";
    n.SeriePrestacao = "a";
    n.NaturezaOperacao = TnfseNaturezaOperacao::no1;
    n.DataEmissao = core::DateTime::fromCivil(2024, 3, 5, 14, 35, 0);
    n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "123";
    n.Prestador.RazaoSocial = "Prestadora Infisc";
    n.Prestador.Endereco.Endereco = "Rua A";
    n.Prestador.Endereco.UF = "RS";
    c->Emitir(std::to_string(++lote_), TmodoEnvio::meAutomatico, false);
    RespostaLivro r = orvane::testnfse::respostaComCodigoNoTexto(c->WebService.Emite);
    r.rps = rps;
    // The batch is looked up by the number that came back with the emission, not by the counter.
    // The response is cleared before that number is set. Its answer replaces `r`, so the RPS has
    // to be written again.
    if (r.codigos.empty()) {
      TNFSeConsultaLoteRpsResponse& rl = c->WebService.ConsultaLoteRps;
      rl.Clear();
      rl.NumeroLote = c->WebService.Emite.NumeroLote;
      c->Provider()->ConsultaLoteRps();
      r = orvane::testnfse::respostaComCodigoNoTexto(rl);
      r.rps = rps;
      // The key and the number are filled only if the batch reports exactly one note. Otherwise
      // `nfse` stays empty and the table's first check stops this family, printing the answer.
      if (rl.Resumos.Count() == 1) {
        r.codigoVerificacao = rl.Resumos[0].ChaveDFe;
        r.nfse = rps;
      }
    }
    return r;
  }
  RespostaLivro consultar(const RespostaLivro& e) override {
    auto c = componente(false);
    // The note is found by its key, which `emitir` stored as the verification code. For the note
    // never sent that field holds "CV0". The number is read back from the note found and compared
    // with the one the program chose.
    c->ConsultarNFSePorChave(e.codigoVerificacao);
    RespostaLivro r = orvane::testnfse::respostaComCodigoNoTexto(c->WebService.ConsultaNFSe);
    if (c->NotasFiscais.Count() == 1) r.nfse = c->NotasFiscais[0].NFSe().Numero;
    return r;
  }
  RespostaLivro cancelar(const RespostaLivro& e) override {
    auto c = componente(false);
    TInfCancelamento inf;
    // Only the key names the note, so `e.nfse` plays no part. The reason's text goes into
    // CodCancelamento, the field this family's message takes it from here; MotCancelamento is left
    // unset.
    inf.ChaveNFSe = e.codigoVerificacao;
    inf.CodCancelamento = "Erro de emissao";
    c->CancelarNFSe(inf);
    return orvane::testnfse::respostaComCodigoNoTexto(c->WebService.CancelaNFSe);
  }

 private:
  std::unique_ptr<tk::ServicoInfisc> servico_;
  int lote_ = 0;
};

// ---- ISSCambe: the CMC owns its notes; no certificate, no cancellation; the query by
// number range; an RPS sent again is answered with its first NFS-e (not a refusal) ----

class CambeNoLivro : public FamiliaNoLivro {
 public:
  // Three flags switched off leave three of the nine cases: the query for the issued note, the
  // query for one never issued, and the first of these again after a restart.
  CambeNoLivro() {
    nome = "ISSCambe";
    certificado = false;
    cancelamento = false;
    rpsNaMensagem = false;  // a resent RPS is answered with the NFS-e it gave
    servico_ = std::make_unique<tk::ServicoISSCambe>();
  }
  void reiniciar() override {
    const auto estado = servico_->estado();
    servico_.reset();
    servico_ = std::make_unique<tk::ServicoISSCambe>(estado);
  }
  std::unique_ptr<TZAZiNFSeX> componente() {
    return componenteDoLivro("livro-cambe", 4103701, "Nome=Cambe\r\nUF=PR\r\nProvedor=ISSCambe\r\nVersao=1.00\r\n",
                             {"Recepcionar"}, servico_->url(), 0, [](TConfiguracoesNFSe& cfg) {
                               cfg.WebServices.UF = "PR";
                               cfg.Geral.Emitente.InscMun = "4321";
                               cfg.Geral.Emitente.WSUser = "cambe.user";
                               // A password with `<`, `>` and `&`, which must be escaped in XML
                               // for the service to read the same text.
                               cfg.Geral.Emitente.WSSenha = "p<w>&d";
                             });
  }
  RespostaLivro emitir(const std::string& rps, bool) override {
    auto c = componente();
    TNFSe& n = c->NotasFiscais.New().NFSe();
    n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "4321";
    n.IdentificacaoRps.Numero = rps;
    n.DataEmissao = n.DataEmissaoRps = core::DateTime::fromCivil(2024, 3, 5);
    n.Servico.ItemListaServico = "01.07";
    n.Servico.Discriminacao = "Suporte";
    n.Servico.Valores.ValorServicos = n.Servico.Valores.BaseCalculo = 100;
    n.Servico.Valores.Aliquota = 5;
    n.Tomador.IdentificacaoTomador.CpfCnpj = "11144477735";
    n.Tomador.IdentificacaoTomador.Tipo = TTipoPessoa::tpPF;
    c->Emitir("1");
    RespostaLivro r = respostaDoLivro(c->WebService.Emite);
    r.rps = rps;
    r.nfse = c->WebService.Emite.NumeroNota;
    return r;
  }
  RespostaLivro consultar(const RespostaLivro& e) override {
    auto c = componente();
    // Both ends of the range are the wanted number, so at most that one note is expected back;
    // with any other count `nfse` stays empty.
    c->ConsultarNFSePorFaixa(e.nfse, e.nfse);
    RespostaLivro r = respostaDoLivro(c->WebService.ConsultaNFSe);
    if (c->NotasFiscais.Count() == 1) r.nfse = c->NotasFiscais[0].NFSe().Numero;
    return r;
  }
  RespostaLivro cancelar(const RespostaLivro&) override { return {}; }

 private:
  std::unique_ptr<tk::ServicoISSCambe> servico_;
};

// ---- ISSMap: the CNPJ owns its RPS, by which the family names its notes (no NFS-e
// number comes back); the manual's 206 and 207, the kit's 801; no certificate ----

class IssMapNoLivro : public FamiliaNoLivro {
 public:
  IssMapNoLivro() {
    nome = "ISSMap";
    certificado = false;
    // The family's own set of codes replaces the defaults. The same service class is also used for
    // another family further down, which keeps the default set.
    codigos = tk::ServicoISSMap::codigosIssMap();
    servico_ = std::make_unique<tk::ServicoISSMap>();
  }
  void reiniciar() override {
    const auto estado = servico_->estado();
    servico_.reset();
    servico_ = std::make_unique<tk::ServicoISSMap>(estado);
  }
  std::unique_ptr<TZAZiNFSeX> componente() {
    return componenteDoLivro("livro-issmap", 3170206,
                             "Nome=Cidade Map\r\nUF=MG\r\nProvedor=ISSMap\r\nVersao=1.00\r\nParams=CodigoCidade:47\r\n",
                             {"Recepcionar"}, servico_->urlISSMap(), 0, [](TConfiguracoesNFSe& cfg) {
                               cfg.WebServices.UF = "MG";
                               TEmitenteConfNFSe& e = cfg.Geral.Emitente;
                               e.InscMun = "556677";
                               e.WSChaveAcesso = "KEY-4711";
                               e.WSChaveAutoriz = "autoriz&Chave-2024";
                               e.WSSenha = "s3nh@";
                             });
  }
  RespostaLivro emitir(const std::string& rps, bool) override {
    auto c = componente();
    TNFSe& n = c->NotasFiscais.New().NFSe();
    tomadorDoLivro(n, "3170206", "MG");
    // The customer's number is replaced after the common filling. The same value is written in
    // `consultar` and `cancelar`, which identify the note by RPS and customer, so the three must
    // stay equal.
    n.Tomador.IdentificacaoTomador.CpfCnpj = "11222333000181";
    n.Prestador.RazaoSocial = "Prestador Mapa";
    n.IdentificacaoRps.Numero = rps;
    n.NumeroLote = "7";
    n.DataEmissao = n.DataEmissaoRps = core::DateTime::fromCivil(2024, 3, 5, 9, 15, 0);
    n.Servico.ItemListaServico = "01.07";
    n.Servico.MunicipioIncidencia = 3170206;
    n.Servico.CodigoCnae = "6201501";
    n.Servico.Valores.BaseCalculo = n.Servico.Valores.ValorLiquidoNfse = 100;
    n.Servico.Valores.ValorIss = 2;
    c->Emitir("");
    RespostaLivro r = respostaDoLivro(c->WebService.Emite);
    // As no number comes back, the RPS stands in for it, even after a refusal. The first check for
    // a non-empty `nfse` is thus met by construction, and success is decided by the codes alone.
    r.rps = r.nfse = rps;
    return r;
  }
  RespostaLivro consultar(const RespostaLivro& e) override {
    auto c = componente();
    TNFSeConsultaNFSeporRpsResponse& q = c->WebService.ConsultaNFSeporRps;
    q.Clear();
    q.NumeroRps = e.rps;
    q.CNPJCPFTomador = "11222333000181";
    c->Provider()->ConsultaNFSeporRps();
    RespostaLivro r = respostaDoLivro(q);
    // The number is given only when the query succeeded. For this family, finding the same NFS-e
    // after a restart means that the query of RPS 41 was answered without an error.
    if (r.codigos.empty()) r.nfse = e.rps;
    return r;
  }
  RespostaLivro cancelar(const RespostaLivro& e) override {
    auto c = componente();
    TInfCancelamento inf;
    // The RPS and the customer name the note. The last case therefore depends on RPS 9041, and
    // std::stoi needs it to be a number.
    inf.NumeroRps = std::stoi(e.rps);
    inf.CNPJCPFTomador = "11222333000181";
    inf.MotCancelamento = "Valor errado na nota";
    c->CancelarNFSe(inf);
    return respostaDoLivro(c->WebService.CancelaNFSe);
  }

 private:
  std::unique_ptr<tk::ServicoISSMap> servico_;
};

// ---- SmarAPD: the account's login owns its notes; the batch and the cancellation
// signed; the NFS-e queried by the batch's receipt ----

class SmarApdNoLivro : public FamiliaNoLivro {
 public:
  SmarApdNoLivro() {
    nome = "SmarAPD";
    servico_ = std::make_unique<tk::ServicoSmarAPD>(orvane::testdfe::testCertificates().caPem);
    ajustar();
  }
  void ajustar() {
    servico_->usuario = "12345678909";
    // The service holds the Base64 of the SHA-1 of "SENHA", while the component is configured with
    // "senha". The two agree only if the password is put in capitals before it is hashed. As this
    // is not part of the ledger, `reiniciar` applies it again.
    servico_->hashSenha = orvane::platform::dfe::base64Encode(orvane::platform::dfe::sha1(std::string("SENHA")));
  }
  void reiniciar() override {
    const auto estado = servico_->estado();
    servico_.reset();
    servico_ = std::make_unique<tk::ServicoSmarAPD>(orvane::testdfe::testCertificates().caPem, estado);
    ajustar();
  }
  std::unique_ptr<TZAZiNFSeX> componente(bool outra) {
    return componenteDoLivro("livro-smarapd", 3543402,
                             "Nome=Ribeirao Preto\r\nUF=SP\r\nProvedor=SmarAPD\r\nVersao=1.00\r\n", {"Recepcionar"},
                             servico_->url(), outra ? 2 : 1, [](TConfiguracoesNFSe& cfg) {
                               cfg.WebServices.UF = "SP";
                               cfg.Geral.Emitente.InscMun = "12345";
                               cfg.Geral.Emitente.WSUser = "12345678909";
                               cfg.Geral.Emitente.WSSenha = "senha";
                             });
  }
  RespostaLivro emitir(const std::string& rps, bool outra) override {
    auto c = componente(outra);
    TNFSe& n = c->NotasFiscais.New().NFSe();
    tomadorDoLivro(n, "3543402", "SP");
    // Number and series identify the RPS for the repetition cases; the batch number further down
    // changes with each sending so that it is not what repeats.
    n.IdentificacaoRps.Numero = rps;
    n.IdentificacaoRps.Serie = "A";
    n.DataEmissao = n.DataEmissaoRps = core::DateTime::fromCivil(2024, 3, 15, 10, 0, 0);
    n.NaturezaOperacao = TnfseNaturezaOperacao::no1;
    n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "12345";
    TItemServicoCollectionItem& i = n.Servico.ItemServico.New();
    i.Quantidade = 1;
    i.Descricao = "Suporte";
    i.CodServ = "0107";
    i.ValorUnitario = 100;
    i.Aliquota = 2;
    c->Emitir(std::to_string(++lote_), TmodoEnvio::meAutomatico, false);
    RespostaLivro r = respostaDoLivro(c->WebService.Emite);
    r.rps = rps;
    // Returning here keeps a refused repetition from replacing the receipt stored for RPS 41,
    // which the query after the restart still needs.
    if (!r.codigos.empty()) return r;
    // The NFS-e comes with the batch query of the receipt.
    const std::string recibo = c->WebService.Emite.Protocolo;
    // Stored before the query so that `consultar` can later ask with the same receipt. The query's
    // answer then takes the place of the emission's, and the RPS, which it does not carry, is
    // written into it again.
    recibos_[rps] = recibo;
    c->ConsultarLoteRps(recibo);
    r = respostaDoLivro(c->WebService.ConsultaLoteRps);
    r.rps = rps;
    r.nfse = c->WebService.ConsultaLoteRps.NumeroNota;
    return r;
  }
  RespostaLivro consultar(const RespostaLivro& e) override {
    auto c = componente(false);
    const auto it = recibos_.find(e.rps);
    // For an RPS without a receipt one is made up: 9041 gives "REC9041". The lookup uses find, so
    // asking for an unknown RPS adds nothing to the map.
    c->ConsultarLoteRps(it == recibos_.end() ? "REC" + e.rps : it->second);
    RespostaLivro r = respostaDoLivro(c->WebService.ConsultaLoteRps);
    r.nfse = c->WebService.ConsultaLoteRps.NumeroNota;
    return r;
  }
  RespostaLivro cancelar(const RespostaLivro& e) override {
    auto c = componente(false);
    TInfCancelamento inf;
    inf.NumeroNFSe = e.nfse;
    inf.MotCancelamento = "Erro de emissao";
    c->CancelarNFSe(inf);
    return respostaDoLivro(c->WebService.CancelaNFSe);
  }

 private:
  std::unique_ptr<tk::ServicoSmarAPD> servico_;
  std::map<std::string, std::string> recibos_;
  int lote_ = 0;
};

// ---- SoftPlan: the account's token and AEDF; one RPS per request, signed; the kit's
// code heads the "message" ----

class SoftPlanNoLivro : public FamiliaNoLivro {
 public:
  SoftPlanNoLivro() {
    nome = "SoftPlan";
    servico_ = std::make_unique<tk::ServicoSoftPlan>(orvane::testdfe::testCertificates().caPem);
  }
  void reiniciar() override {
    const auto estado = servico_->estado();
    servico_.reset();
    servico_ = std::make_unique<tk::ServicoSoftPlan>(orvane::testdfe::testCertificates().caPem, estado);
  }
  std::unique_ptr<TZAZiNFSeX> componente(bool outra) {
    // `outra` changes only the certificate; the account, its password and the client's keys are
    // the same. The request with another company's certificate thus differs from a good one in
    // that single point.
    auto c = componenteDoLivro("livro-softplan", 4205407,
                               "Nome=Cidade SoftPlan\r\nUF=SC\r\nProvedor=SoftPlan\r\nVersao=1.00\r\n", {"Recepcionar"},
                               servico_->url(), outra ? 2 : 1, [](TConfiguracoesNFSe& cfg) {
                                 cfg.WebServices.UF = "SC";
                                 TEmitenteConfNFSe& e = cfg.Geral.Emitente;
                                 e.InscMun = "445.566";
                                 e.WSUser = "soft.user";
                                 e.WSSenha = "s0ft&pass";
                                 e.WSChaveAcesso = "cliente-77";
                                 e.WSFraseSecr = "segredo:do/cliente";
                                 e.WSChaveAutoriz = "1234567";
                               });
    // The token is requested with the certificate just configured, before any operation. A
    // component built after a restart asks the new service, so no token is carried over from the
    // old one.
    c->GerarToken();
    return c;
  }
  RespostaLivro emitir(const std::string& rps, bool outra) override {
    auto c = componente(outra);
    TNFSe& n = c->NotasFiscais.New().NFSe();
    tomadorDoLivro(n, "4205407", "SC");
    n.IdentificacaoRps.Numero = rps;
    n.DataEmissao = core::DateTime::fromCivil(2024, 3, 5);
    n.Servico.CFPS = "9201";
    n.Servico.Valores.BaseCalculo = 100;
    n.Servico.Valores.ValorIss = 2;
    auto& it = n.Servico.ItemServico.New();
    it.Aliquota = 2;
    it.CodServ = "1";
    it.CodigoCnae = "62015";
    it.Descricao = "Sistema";
    it.Quantidade = 1;
    // Unit value, total and base are all 100 for a quantity of 1, and the item's rate of 2% gives
    // the note's ValorIss of 2.
    it.ValorUnitario = it.ValorTotal = it.BaseCalculo = 100;
    c->Emitir("");
    RespostaLivro r = orvane::testnfse::respostaComCodigoNoTexto(c->WebService.Emite);
    r.rps = rps;
    r.nfse = c->WebService.Emite.NumeroNota;
    r.codigoVerificacao = c->WebService.Emite.CodigoVerificacao;
    return r;
  }
  RespostaLivro consultar(const RespostaLivro& e) override {
    auto c = componente(false);
    c->ConsultarNFSePorNumero(e.nfse);
    // Here the error's own Codigo is read, unlike in `emitir` and `cancelar`, where the code is
    // cut from the text. The query's refusal for an unknown number is compared as it comes.
    RespostaLivro r = respostaDoLivro(c->WebService.ConsultaNFSe);
    r.nfse = c->WebService.ConsultaNFSe.NumeroNota;
    return r;
  }
  RespostaLivro cancelar(const RespostaLivro& e) override {
    auto c = componente(false);
    TInfCancelamento inf;
    inf.NumeroNFSe = e.nfse;
    // Number and verification code go together, so `emitir` has to return both. The note never
    // issued is sent as 9999041 with "CV0".
    inf.CodVerificacao = e.codigoVerificacao;
    inf.MotCancelamento = "Erro de valor";
    c->CancelarNFSe(inf);
    return orvane::testnfse::respostaComCodigoNoTexto(c->WebService.CancelaNFSe);
  }

 private:
  std::unique_ptr<tk::ServicoSoftPlan> servico_;
};

// ---- WebFisco: the login's provider owns its notes; one RPS per call, the NFS-e by the
// query by RPS; no certificate; the kit's code heads the "okk" text ----

class WebFiscoNoLivro : public FamiliaNoLivro {
 public:
  WebFiscoNoLivro() {
    nome = "WebFisco";
    certificado = false;
    servico_ = std::make_unique<tk::ServicoWebFisco>();
    // The provider's CNPJ is set on the service apart from its ledger, and so again in
    // `reiniciar`. The component gives the same number as CNPJPrefeitura.
    servico_->cnpj = "12345678000195";
  }
  void reiniciar() override {
    const auto estado = servico_->estado();
    servico_.reset();
    servico_ = std::make_unique<tk::ServicoWebFisco>(estado);
    servico_->cnpj = "12345678000195";
  }
  std::unique_ptr<TZAZiNFSeX> componente() {
    // Each operation has a script of its own, so the section is built on every call from the
    // running service's addresses. Both kinds of query use the same script. The list of services
    // and the common address are passed empty.
    const std::string secao = "Nome=Montes Claros\r\nUF=MG\r\nProvedor=WebFisco\r\nProRecepcionar=*\r\nProGerarNFSe=" +
                              servico_->url("wsnfeenvia.php") + "\r\nProConsultarNFSeRps=" +
                              servico_->url("wsnfeconsultaxml.php") + "\r\nProConsultarNFSe=" +
                              servico_->url("wsnfeconsultaxml.php") + "\r\nProCancelarNFSe=" +
                              servico_->url("wsnfecancela.php") + "\r\n";
    return componenteDoLivro("livro-webfisco", 3143302, secao, {}, {}, 0, [](TConfiguracoesNFSe& cfg) {
      cfg.WebServices.UF = "MG";
      cfg.Geral.Emitente.WSUser = "user01";
      cfg.Geral.Emitente.WSSenha = "pw-123";
      cfg.Geral.CNPJPrefeitura = "12345678000195";
    });
  }
  RespostaLivro emitir(const std::string& rps, bool) override {
    auto c = componente();
    TNFSe& n = c->NotasFiscais.New().NFSe();
    tomadorDoLivro(n, "3143302", "MG");
    n.IdentificacaoRps.Numero = rps;
    n.DataEmissao = core::DateTime::fromCivil(2024, 3, 15, 10, 5, 7);
    n.Tomador.Endereco.xPais = "Brasil";
    TItemServicoCollectionItem& it = n.Servico.ItemServico.New();
    it.ItemListaServico = "0107";
    it.Descricao = "Suporte";
    it.Aliquota = 2;
    it.ValorUnitario = 100;
    c->Emitir("1", TmodoEnvio::meAutomatico, false);
    RespostaLivro r = orvane::testnfse::respostaComCodigoNoTexto(c->WebService.Emite);
    // The RPS has to be in `r` before `consultar(r)` below, which searches by it. A refused
    // sending returns at once, with its code; querying would replace the refusal by the note
    // issued earlier under the same RPS.
    r.rps = rps;
    if (!r.codigos.empty()) return r;
    // The NFS-e comes with the query by RPS.
    RespostaLivro q = consultar(r);
    // The query's answer becomes the emission's result, codes included, so an accepted sending
    // whose note cannot be found fails the table's first check. The RPS is set because the query's
    // answer leaves it empty.
    q.rps = rps;
    return q;
  }
  RespostaLivro consultar(const RespostaLivro& e) override {
    auto c = componente();
    TNFSeConsultaNFSeporRpsResponse& q = c->WebService.ConsultaNFSeporRps;
    q.Clear();
    q.NumeroRps = e.rps;
    c->Provider()->ConsultaNFSeporRps();
    RespostaLivro r = orvane::testnfse::respostaComCodigoNoTexto(q);
    r.nfse = q.NumeroNota;
    return r;
  }
  RespostaLivro cancelar(const RespostaLivro& e) override {
    auto c = componente();
    TInfCancelamento inf;
    inf.NumeroNFSe = e.nfse;
    inf.MotCancelamento = "Erro de digitacao";
    c->CancelarNFSe(inf);
    return orvane::testnfse::respostaComCodigoNoTexto(c->WebService.CancelaNFSe);
  }

 private:
  std::unique_ptr<tk::ServicoWebFisco> servico_;
};

// ---- DSF's ABRASF 2.03 (ISSDSF): the provider the message names owns its notes; every
// message signed, the connection's certificate; the manual's codes ----

class Dsf203NoLivro : public FamiliaNoLivro {
 public:
  Dsf203NoLivro() {
    nome = "ISSDSF 2.03";
    // The whole set is replaced by the codes of the ABRASF manual, which the table then expects in
    // each refusal.
    codigos = tk::municipal::codigosAbrasf();
    servico_ = std::make_unique<tk::ServicoDsf203>(orvane::testdfe::testCertificates().caPem, false);
  }
  void reiniciar() override {
    const auto estado = servico_->estado();
    servico_.reset();
    servico_ = std::make_unique<tk::ServicoDsf203>(orvane::testdfe::testCertificates().caPem, false, estado);
  }
  std::unique_ptr<TZAZiNFSeX> componente(bool outra) {
    return componenteDoLivro("livro-dsf203", 5002704, "Nome=Campo Grande\r\nUF=MS\r\nProvedor=ISSDSF\r\nVersao=2.03\r\n",
                             {"Recepcionar"}, servico_->url(), outra ? 2 : 1, [](TConfiguracoesNFSe& cfg) {
                               cfg.WebServices.UF = "MS";
                               cfg.Geral.Emitente.InscMun = "1234";
                             });
  }
  RespostaLivro emitir(const std::string& rps, bool outra) override {
    auto c = componente(outra);
    TNFSe& n = c->NotasFiscais.New().NFSe();
    tomadorDoLivro(n, "5002704", "MS");
    n.IdentificacaoRps.Numero = rps;
    n.IdentificacaoRps.Serie = "A";
    // One instant serves the emission, the RPS and the competence.
    n.DataEmissao = n.DataEmissaoRps = n.Competencia = core::DateTime::fromCivil(2024, 3, 5, 9, 30, 0);
    n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "1234";
    n.Servico.ItemListaServico = "01.07";
    n.Servico.CodigoTributacaoMunicipio = "0107";
    // The asynchronous mode is asked for explicitly, so an accepted sending returns a protocol and
    // the note is obtained by the batch query below. Batch numbers run from 1 to 4 over this
    // family's four sendings.
    c->Emitir(std::to_string(++lote_), TmodoEnvio::meLoteAssincrono, false);
    RespostaLivro r = respostaDoLivro(c->WebService.Emite);
    r.rps = rps;
    if (!r.codigos.empty()) return r;
    c->ConsultarLoteRps(c->WebService.Emite.Protocolo);
    r = respostaDoLivro(c->WebService.ConsultaLoteRps);
    r.rps = rps;
    // Number and verification code are read from the list only after the batch query and only for
    // a single note. `cancelar` sends both, so an empty code here would change what the
    // cancellation cases test.
    if (c->NotasFiscais.Count() == 1) {
      r.nfse = c->NotasFiscais[0].NFSe().Numero;
      r.codigoVerificacao = c->NotasFiscais[0].NFSe().CodigoVerificacao;
    }
    return r;
  }
  RespostaLivro consultar(const RespostaLivro& e) override {
    auto c = componente(false);
    TNFSeConsultaNFSeporRpsResponse& q = c->WebService.ConsultaNFSeporRps;
    q.Clear();
    // Number, series and type name the RPS, as they do in the message sent. Only the number
    // differs when the table asks for the one never issued.
    q.NumeroRps = e.rps;
    q.SerieRps = "A";
    q.TipoRps = "1";
    c->Provider()->ConsultaNFSeporRps();
    RespostaLivro r = respostaDoLivro(q);
    r.nfse = q.NumeroNota;
    return r;
  }
  RespostaLivro cancelar(const RespostaLivro& e) override {
    auto c = componente(false);
    TInfCancelamento inf;
    inf.NumeroNFSe = e.nfse;
    inf.CodCancelamento = "1";
    inf.CodVerificacao = e.codigoVerificacao;
    inf.MotCancelamento = "Erro na emissao";
    c->CancelarNFSe(inf);
    return respostaDoLivro(c->WebService.CancelaNFSe);
  }

 private:
  std::unique_ptr<tk::ServicoDsf203> servico_;
  int lote_ = 0;
};

// ---- Prescon: the program numbers the NFS-e; the registration owns its notes, the
// connection's certificate its company's; S045 a number already issued; the page of a
// code it never gave is no NFS-e, which the program tells (X203); the kit's codes open
// the texts of the other refusals ----

class PresconNoLivro : public FamiliaNoLivro {
 public:
  PresconNoLivro() {
    nome = "Prescon";
    // Only these two codes are replaced; the others keep the defaults of CodigosFamilia.
    codigos.rpsRepetido = "S045";
    codigos.naoEncontrada = "X203";
    servico_ = std::make_unique<tk::ServicoPrescon>(orvane::testdfe::testCertificates().caPem);
  }
  void reiniciar() override {
    const auto estado = servico_->estado();
    servico_.reset();
    servico_ = std::make_unique<tk::ServicoPrescon>(orvane::testdfe::testCertificates().caPem, estado);
  }
  std::unique_ptr<TZAZiNFSeX> componente(bool outra) {
    auto c = componenteDoLivro("livro-prescon", 3521408, "Nome=Cidade Prescon\r\nUF=SP\r\nProvedor=Prescon\r\nVersao=1.00\r\n",
                               {"Recepcionar"}, servico_->url(), outra ? 2 : 1, [](TConfiguracoesNFSe& cfg) {
                                 cfg.WebServices.UF = "SP";
                                 cfg.Geral.Emitente.InscMun = "334455";
                                 cfg.Geral.Emitente.WSSenha = "pr<e>s&con";
                               });
    // The token the registration's company was given (another company's certificate
    // gets none; its sending is judged with the company's token).
    if (outra) {
      // The inner call, made with false, goes through the other branch, so the recursion ends
      // after one step. It builds a component with the right certificate, obtains the token and is
      // discarded once the text is copied. The sending then differs from a good one by the
      // certificate and not by a missing token.
      c->Configuracoes.Geral.Emitente.WSChaveAutoriz = componente(false)->Configuracoes.Geral.Emitente.WSChaveAutoriz;
    } else {
      c->GerarToken();
    }
    return c;
  }
  // The code before the dash of each error (the service's texts are "code-text").
  static RespostaLivro ler(const TNFSeWebserviceResponse& r) {
    // respostaDoLivro is used for the details; the codes it joined are dropped and collected again
    // in shortened form.
    RespostaLivro x = respostaDoLivro(r);
    x.codigos.clear();
    // A code such as "S045-texto" is cut to "S045". Without a dash find returns npos and the whole
    // code is kept. Several errors are joined by "|", of which the table compares the first.
    for (std::size_t i = 0; i < r.Erros.Count(); ++i)
      x.codigos += (i ? "|" : "") + r.Erros[i].Codigo.substr(0, r.Erros[i].Codigo.find('-'));
    return x;
  }
  // The RPS is the NFS-e number the program gives it: the one the city expects next, or
  // the one asked for again.
  RespostaLivro emitir(const std::string& rps, bool outra) override {
    auto c = componente(outra);
    // An RPS already accepted gets back the number it was given, so sending "41" again repeats a
    // number the city has issued. The count check avoids adding an empty entry for an unknown RPS.
    std::string numero = numeros_.count(rps) ? numeros_[rps] : std::string();
    // On a first sending the city is asked which number it expects, with an empty range, and the
    // answer is read from NumeroNota. The sending with another company's certificate skips this
    // step, so its connection is first used for the emission that is to be judged.
    if (numero.empty() && !outra) {
      c->ConsultarNFSePorFaixa("", "");
      numero = c->WebService.ConsultaNFSe.NumeroNota;
    }
    // Used when no number is known, as for RPS 42 with another company's certificate. The message
    // still needs a number, and that case is decided by the certificate.
    if (numero.empty()) numero = "999";
    TNFSe& n = c->NotasFiscais.New().NFSe();
    tomadorDoLivro(n, "3521408", "SP");
    n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "334455";
    n.Numero = n.IdentificacaoRps.Numero = numero;
    n.DataEmissao = core::DateTime::fromCivil(2024, 3, 5);
    n.Servico.ItemListaServico = "01.05";
    c->Emitir("1");
    RespostaLivro r = ler(c->WebService.Emite);
    r.rps = rps;
    // The number is remembered only after a success, so a refused sending leaves no false entry.
    // The map is kept in this object, which is how the repetition after a restart still sends the
    // number issued before it.
    if (r.codigos.empty()) {
      numeros_[rps] = numero;
      r.nfse = c->WebService.Emite.NumeroNota;
      r.codigoVerificacao = c->WebService.Emite.CodigoVerificacao;
    }
    return r;
  }
  RespostaLivro consultar(const RespostaLivro& e) override {
    auto c = componente(false);
    TNFSeConsultaNFSeporRpsResponse& q = c->WebService.ConsultaNFSeporRps;
    q.Clear();
    // The page is found by the verification code returned at emission, "CV0" for the one never
    // issued. The number is taken from the single note read from that page.
    q.CodigoVerificacao = e.codigoVerificacao;
    c->Provider()->ConsultaNFSeporRps();
    RespostaLivro r = ler(q);
    if (c->NotasFiscais.Count() == 1) r.nfse = c->NotasFiscais[0].NFSe().Numero;
    return r;
  }
  RespostaLivro cancelar(const RespostaLivro& e) override {
    auto c = componente(false);
    TInfCancelamento inf;
    inf.NumeroNFSe = e.nfse;
    inf.MotCancelamento = "Emitida em duplicidade";
    c->CancelarNFSe(inf);
    return ler(c->WebService.CancelaNFSe);
  }

 private:
  std::unique_ptr<tk::ServicoPrescon> servico_;
  std::map<std::string, std::string> numeros_;
};

// ---- Smart4: the registration owns its batches and notes; the NFS-e comes by the batch
// query; the kit's codes head the inconsistencies' texts; no certificate ----

class Smart4NoLivro : public FamiliaNoLivro {
 public:
  // Uses the same service class as the family named by RPS above, at another address, and keeps
  // the default codes. With `certificado` false the other eight cases run.
  Smart4NoLivro() {
    nome = "Smart4";
    certificado = false;
    servico_ = std::make_unique<tk::ServicoISSMap>();
  }
  void reiniciar() override {
    const auto estado = servico_->estado();
    servico_.reset();
    servico_ = std::make_unique<tk::ServicoISSMap>(estado);
  }
  std::unique_ptr<TZAZiNFSeX> componente() {
    return componenteDoLivro("livro-smart4", 3170206, "Nome=Cidade Map\r\nUF=MG\r\nProvedor=Smart4\r\nVersao=1.00\r\n",
                             {"Recepcionar"}, servico_->urlSmart4(), 0, [](TConfiguracoesNFSe& cfg) {
                               cfg.WebServices.UF = "MG";
                               cfg.Geral.Emitente.InscMun = "556677";
                               cfg.Geral.Emitente.WSUser = "smart.user";
                               cfg.Geral.Emitente.WSSenha = "segredo";
                             });
  }
  // The batch the RPS went in (an RPS never sent: the first batch's).
  std::string loteDe(const std::string& rps) const {
    // An unknown RPS is given a batch that exists: with only RPS 41 accepted, 9041 gets "1". The
    // query then fails for the RPS and not for the batch. If nothing has been accepted yet the
    // answer is also "1", which avoids reading the first entry of an empty map.
    auto i = lotes_.find(rps);
    return i != lotes_.end() ? i->second : lotes_.empty() ? std::string("1") : lotes_.begin()->second;
  }
  RespostaLivro emitir(const std::string& rps, bool) override {
    auto c = componente();
    const std::string lote = std::to_string(++lote_);
    TNFSe& n = c->NotasFiscais.New().NFSe();
    tomadorDoLivro(n, "3170206", "MG");
    n.IdentificacaoRps.Numero = rps;
    n.NumeroLote = lote;
    n.DataEmissao = n.DataEmissaoRps = core::DateTime::fromCivil(2024, 3, 5, 9, 15, 0);
    n.Servico.MunicipioIncidencia = 3170206;
    n.Servico.CodigoCnae = "6201501";
    c->Emitir(lote);
    RespostaLivro r = orvane::testnfse::respostaComCodigoNoTexto(c->WebService.Emite);
    r.rps = rps;
    // The batch must be in the map before `consultar`, which looks it up by `r.rps`. emplace
    // leaves an existing entry as it is. The query's codes are not copied: if it fails, `nfse`
    // stays empty, the table's check for a number fails, and the joined details show both answers.
    if (r.codigos.empty()) {
      lotes_.emplace(rps, lote);
      const RespostaLivro q = consultar(r);
      r.nfse = q.nfse;
      r.detalhe += q.detalhe;
    }
    return r;
  }
  RespostaLivro consultar(const RespostaLivro& e) override {
    auto c = componente();
    TNFSeConsultaNFSeporRpsResponse& q = c->WebService.ConsultaNFSeporRps;
    q.Clear();
    q.NumeroRps = e.rps;
    q.NumeroLote = loteDe(e.rps);
    c->Provider()->ConsultaNFSeporRps();
    RespostaLivro r = orvane::testnfse::respostaComCodigoNoTexto(q);
    if (c->NotasFiscais.Count() == 1) r.nfse = c->NotasFiscais[0].NFSe().Numero;
    return r;
  }
  RespostaLivro cancelar(const RespostaLivro& e) override {
    auto c = componente();
    TInfCancelamento inf;
    // Batch and RPS name the note, not its NFS-e number. For the one never issued that is RPS 9041
    // in batch "1", the batch of the note that does exist.
    inf.NumeroRps = std::stoi(e.rps);
    inf.NumeroLote = loteDe(e.rps);
    c->CancelarNFSe(inf);
    return orvane::testnfse::respostaComCodigoNoTexto(c->WebService.CancelaNFSe);
  }

 private:
  std::unique_ptr<tk::ServicoISSMap> servico_;
  std::map<std::string, std::string> lotes_;
  // Starts at zero and is raised before use, so the first batch is "1". It counts refused sendings
  // too, and `reiniciar` does not touch it.
  int lote_ = 0;
};

// ---- Simple: the CNPJ owns its notes; the refusals are texts the kit's codes head; no certificate ----

class SimpleNoLivro : public FamiliaNoLivro {
 public:
  SimpleNoLivro() {
    nome = "Simple";
    certificado = false;
    servico_ = std::make_unique<tk::ServicoSimple>();
  }
  void reiniciar() override {
    const auto estado = servico_->estado();
    servico_.reset();
    servico_ = std::make_unique<tk::ServicoSimple>(estado);
  }
  std::unique_ptr<TZAZiNFSeX> componente() {
    return componenteDoLivro("livro-simple", 3304557, "Nome=Cidade Simple\r\nUF=RJ\r\nProvedor=Simple\r\nVersao=1.00\r\n",
                             {"Recepcionar"}, servico_->url(), 0, [](TConfiguracoesNFSe& cfg) {
                               cfg.WebServices.UF = "RJ";
                               cfg.Geral.Emitente.InscMun = "998877";
                               cfg.Geral.Emitente.WSUser = "simple.user";
                               cfg.Geral.Emitente.WSSenha = "Simpl&s";
                             });
  }
  RespostaLivro emitir(const std::string& rps, bool) override {
    auto c = componente();
    TNFSe& n = c->NotasFiscais.New().NFSe();
    tomadorDoLivro(n, "3304557", "RJ");
    n.IdentificacaoRps.Numero = rps;
    n.IdentificacaoRps.Serie = "A";
    n.DataEmissao = n.DataEmissaoRps = core::DateTime::fromCivil(2024, 3, 5);
    n.Servico.Valores.BaseCalculo = 100;
    n.Servico.Valores.ValorIss = 2;
    auto& it = n.Servico.ItemServico.New();
    it.ItemListaServico = "01.07";
    it.Descricao = "Suporte";
    // The item's unit value and total are 100 for a quantity of 1, the same as the base, and the
    // ValorIss of 2 follows from the common rate of 2%.
    it.ValorUnitario = it.ValorTotal = 100;
    it.Quantidade = 1;
    c->Emitir("1");
    RespostaLivro r = orvane::testnfse::respostaComCodigoNoTexto(c->WebService.Emite);
    r.rps = rps;
    if (r.codigos.empty()) {
      // The number is cut from the raw answer. "<iNota>" has 7 characters, so in
      // "<iNota>12</iNota>" the tags are found at 0 and 9 and the text is substr(7, 2), "12". If
      // either tag is missing the number stays empty, and the table stops at its first checks.
      const std::string texto = c->WebService.Emite.ArquivoRetorno;
      const std::size_t a = texto.find("<iNota>"), b = texto.find("</iNota>");
      if (a != std::string::npos && b != std::string::npos) r.nfse = texto.substr(a + 7, b - a - 7);
    }
    return r;
  }
  RespostaLivro consultar(const RespostaLivro& e) override {
    auto c = componente();
    TNFSeConsultaNFSeporRpsResponse& q = c->WebService.ConsultaNFSeporRps;
    q.Clear();
    // The RPS goes into the nested query data, not into the response's own NumeroRps. The date
    // must be the day used in `emitir`, 5 March 2024, as both are sent in the query.
    q.InfConsultaNFSe.NumeroRps = e.rps;
    q.InfConsultaNFSe.DataRecibo = core::DateTime::fromCivil(2024, 3, 5);
    c->Provider()->ConsultaNFSeporRps();
    RespostaLivro r = orvane::testnfse::respostaComCodigoNoTexto(q);
    if (c->NotasFiscais.Count() == 1) r.nfse = c->NotasFiscais[0].NFSe().Numero;
    return r;
  }
  RespostaLivro cancelar(const RespostaLivro& e) override {
    auto c = componente();
    TInfCancelamento inf;
    inf.NumeroNFSe = e.nfse;
    // The series is the "A" of the emission; together with the number it names the note to cancel.
    inf.SerieNFSe = "A";
    inf.MotCancelamento = "Emitida em duplicidade";
    c->CancelarNFSe(inf);
    return orvane::testnfse::respostaComCodigoNoTexto(c->WebService.CancelaNFSe);
  }

 private:
  std::unique_ptr<tk::ServicoSimple> servico_;
};

// Runs the whole table for 28 families, one after the other. The table fails a family without
// throwing, and a fatal check in it only leaves conferirLivro, so the loop goes on and the trace
// with the family's name tells which one failed.
TEST(NfseLivroMunicipal, OwnLayoutFamiliesJudgeByTheirLedger) {
  // The list holds functions that make the families, not the families themselves, so a service
  // starts only when its turn comes. To add a family, write its class and add a line here; a class
  // left out of the list is never tested.
  std::vector<std::function<std::unique_ptr<FamiliaNoLivro>()>> familias = {
      [] { return std::make_unique<SiappaNoLivro>(); },
      [] { return std::make_unique<LencoisNoLivro>(); },
      [] { return std::make_unique<RlzNoLivro>(); },
      [] { return std::make_unique<CtaConsultNoLivro>(); },
      [] { return std::make_unique<IpmNoLivro>(); },
      [] { return std::make_unique<DsfNoLivro>(); },
      [] { return std::make_unique<GovernaNoLivro>(); },
      [] { return std::make_unique<GiapNoLivro>(); },
      [] { return std::make_unique<SaoPauloNoLivro>(); },
      [] { return std::make_unique<SigIssWebNoLivro>(); },
      [] { return std::make_unique<ConamNoLivro>(); },
      [] { return std::make_unique<SigIssNoLivro>(); },
      [] { return std::make_unique<EquiplanoNoLivro>(); },
      [] { return std::make_unique<AgiliNoLivro>(); },
      [] { return std::make_unique<AssessorPublicoNoLivro>(); },
      [] { return std::make_unique<EGoverneIssNoLivro>(); },
      [] { return std::make_unique<ElNoLivro>(); },
      [] { return std::make_unique<GeisWebNoLivro>(); },
      [] { return std::make_unique<InfiscNoLivro>(); },
      [] { return std::make_unique<CambeNoLivro>(); },
      [] { return std::make_unique<IssMapNoLivro>(); },
      [] { return std::make_unique<SmarApdNoLivro>(); },
      [] { return std::make_unique<SoftPlanNoLivro>(); },
      [] { return std::make_unique<WebFiscoNoLivro>(); },
      [] { return std::make_unique<Dsf203NoLivro>(); },
      [] { return std::make_unique<SimpleNoLivro>(); },
      [] { return std::make_unique<PresconNoLivro>(); },
      [] { return std::make_unique<Smart4NoLivro>(); },
  };
  for (const auto& fazer : familias) {
    // The object lives for one turn of the loop, so its service ends before the next one is made.
    // It is deleted through the base class, which is why FamiliaNoLivro has a virtual destructor.
    const std::unique_ptr<FamiliaNoLivro> f = fazer();
    orvane::testnfse::conferirLivro(*f);
  }
}

}  // namespace
