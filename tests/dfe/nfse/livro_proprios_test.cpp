// The table of the municipal ledger's cases against the own-layout families' local
// services, through each family's provider.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "tests/dfe/nfse/livro_municipal.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/isslencois_service.h"
#include "tests/support/siappa_service.h"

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
  const std::filesystem::path p = orvane::testdfe::scratchFolder(pasta);
  {
    std::ofstream o(p / "cidades.ini", std::ios::binary);
    o << "[" << cidade << "]\r\n" << secao;
    for (const char* amb : {"Pro", "Hom"})
      for (const std::string& s : servicos) o << amb << s << "=" << url << "\r\n";
  }
  auto c = std::make_unique<TZAZiNFSeX>();
  TConfiguracoesNFSe& cfg = c->Configuracoes;
  cfg.Arquivos.IniServicos = p / "cidades.ini";
  cfg.Arquivos.PathSalvar = p / "salvar";
  cfg.Arquivos.PathNFSe = p / "nfse";
  cfg.Arquivos.Salvar = true;
  for (const auto& d : {cfg.Arquivos.PathSalvar, cfg.Arquivos.PathNFSe}) std::filesystem::create_directories(d);
  cfg.WebServices.CertificadosConfiaveis = nt::pki().caCert;
  cfg.WebServices.TimeOut = 10000;
  cfg.WebServices.Ambiente = TZAZiTipoAmbiente::taProducao;
  if (certificado) {
    const auto& certs = orvane::testdfe::testCertificates();
    cfg.Certificados.ArquivoPFX = certificado == 1 ? certs.issuerP12 : certs.otherP12;
    cfg.Certificados.Senha = "ref.senha";
    cfg.Segredos = [senha = certs.password](std::string_view ref) { return ref == "ref.senha" ? senha : std::string(); };
  }
  cfg.Geral.Emitente.CNPJ = "12345678000195";
  ajuste(cfg);
  cfg.Geral.SetCodigoMunicipio(cidade);
  return c;
}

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
  n.Servico.Valores.ValorServicos = 100;
  n.Servico.Valores.Aliquota = 2;
}

// ---- Siappa: the record names no RPS; the query and cancellation go by number ----

class SiappaNoLivro : public FamiliaNoLivro {
 public:
  SiappaNoLivro() {
    nome = "Siappa";
    rpsNaMensagem = false;
    servico_ = std::make_unique<tk::ServicoSiappa>(orvane::testdfe::testCertificates().caPem);
  }
  void reiniciar() override {
    const auto estado = servico_->estado();
    servico_.reset();
    servico_ = std::make_unique<tk::ServicoSiappa>(orvane::testdfe::testCertificates().caPem, estado);
  }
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
  RespostaLivro emitir(const std::string& rps, bool outra) override {
    auto c = componente(outra);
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
    q.Clear();
    q.InfConsultaNFSe.tpConsulta = TtpConsulta::tcPorNumero;
    q.InfConsultaNFSe.DataInicial = core::DateTime::fromCivil(2024, 3, 1);
    q.InfConsultaNFSe.NumeroIniNFSe = e.nfse;
    q.InfConsultaNFSe.CodServ = "0107";
    q.InfConsultaNFSe.CodVerificacao = e.codigoVerificacao;
    c->Provider()->ConsultaNFSe();
    RespostaLivro r = respostaDoLivro(q);
    r.nfse = q.NumeroNota;
    return r;
  }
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
  static std::filesystem::path schemas() { return std::filesystem::path(ORVANE_NFSE_TEST_DATA) / "isslencois"; }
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
                               cfg.Arquivos.PathSchemas = schemas();
                               cfg.Geral.MontarPathSchema = false;
                               cfg.WebServices.UF = "SP";
                               cfg.Geral.Emitente.InscMun = "123";
                               cfg.Geral.Emitente.WSSenha = "Senha-Lc9";
                             });
  }
  RespostaLivro emitir(const std::string& rps, bool) override {
    auto c = componente();
    TNFSe& n = c->NotasFiscais.New().NFSe();
    tomadorDoLivro(n, "3527207", "SP");
    n.IdentificacaoRps.Numero = rps;
    n.IdentificacaoRps.Serie = "A";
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
  RespostaLivro consultar(const RespostaLivro&) override { return {}; }
  RespostaLivro cancelar(const RespostaLivro& e) override {
    auto c = componente();
    TInfCancelamento inf;
    inf.NumeroNFSe = e.nfse;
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

TEST(NfseLivroMunicipal, OwnLayoutFamiliesJudgeByTheirLedger) {
  std::vector<std::function<std::unique_ptr<FamiliaNoLivro>()>> familias = {
      [] { return std::make_unique<SiappaNoLivro>(); },
      [] { return std::make_unique<LencoisNoLivro>(); },
  };
  for (const auto& fazer : familias) {
    const std::unique_ptr<FamiliaNoLivro> f = fazer();
    orvane::testnfse::conferirLivro(*f);
  }
}

}  // namespace
