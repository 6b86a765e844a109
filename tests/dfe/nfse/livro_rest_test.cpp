// The table of the municipal ledger's cases against the JSON families' local services,
// through each family's provider.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "dfe/nfse/core/componente.h"
#include "tests/dfe/nfse/livro_municipal.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/support/xtr_rest_service.h"

namespace {

namespace core = orvane::core;
namespace tk = orvane::testkit;
using namespace orvane::dfe::nfse;
using orvane::testnfse::FamiliaNoLivro;
using orvane::testnfse::RespostaLivro;
using orvane::testnfse::respostaDoLivro;

// ---- XTRTecnologia: one account per service, no certificate sent ----

class XtrNoLivro : public FamiliaNoLivro {
 public:
  static tk::XtrRestConfig config() { return {"Autoriz-XTR-77", "usuario.xtr", "Chave-Acesso-5"}; }
  XtrNoLivro() {
    nome = "XTRTecnologia";
    certificado = false;
    servico_ = std::make_unique<tk::XtrRestService>(config());
  }
  void reiniciar() override {
    const auto estado = servico_->estado();
    servico_.reset();
    servico_ = std::make_unique<tk::XtrRestService>(config(), estado);
  }
  std::unique_ptr<TZAZiNFSeX> componente() {
    const std::filesystem::path pasta = orvane::testdfe::scratchFolder("livro-xtr");
    {
      std::ofstream o(pasta / "cidades.ini", std::ios::binary);
      o << "[9999104]\r\nNome=Cidade XTR\r\nUF=MT\r\nProvedor=XTRTecnologia\r\nVersao=1.00\r\n";
      for (const char* s : {"GerarNFSe", "ConsultarNFSeRps", "ConsultarNFSe", "CancelarNFSe"})
        o << "Pro" << s << "=" << servico_->url() << "\r\n";
    }
    auto c = std::make_unique<TZAZiNFSeX>();
    TConfiguracoesNFSe& cfg = c->Configuracoes;
    cfg.Arquivos.IniServicos = pasta / "cidades.ini";
    cfg.Arquivos.PathSalvar = pasta / "salvar";
    std::filesystem::create_directories(cfg.Arquivos.PathSalvar);
    cfg.WebServices.CertificadosConfiaveis = tk::MunicipalRestService::caDoServidor();
    cfg.WebServices.TimeOut = 10000;
    cfg.WebServices.Ambiente = orvane::dfe::TZAZiTipoAmbiente::taProducao;
    const auto& certs = orvane::testdfe::testCertificates();
    cfg.Certificados.ArquivoPFX = certs.issuerP12;
    cfg.Certificados.Senha = "ref.senha";
    cfg.Segredos = [senha = certs.password](std::string_view ref) { return ref == "ref.senha" ? senha : std::string(); };
    cfg.Geral.Emitente.CNPJ = certs.issuerCnpj;
    cfg.Geral.Emitente.InscMun = "4455";
    cfg.Geral.Emitente.WSUser = "usuario.xtr";
    cfg.Geral.Emitente.WSChaveAcesso = "Chave-Acesso-5";
    cfg.Geral.Emitente.WSChaveAutoriz = "Autoriz-XTR-77";
    cfg.Geral.SetCodigoMunicipio(9999104);
    return c;
  }
  RespostaLivro emitir(const std::string& rps, bool) override {
    auto c = componente();
    TNFSe& d = c->NotasFiscais.New().NFSe();
    d.IdentificacaoRps.Numero = rps;
    d.IdentificacaoRps.Serie = "1";
    d.DataEmissao = core::DateTime::fromCivil(2024, 8, 20, 9, 30, 5);
    d.Competencia = core::DateTime::fromCivil(2024, 8, 1);
    d.Servico.ItemListaServico = "01.05";
    d.Servico.CodigoCnae = "6201501";
    d.Servico.MunicipioPrestacaoServico = "Cidade XTR";
    d.TipoTributacaoRPS = TTipoTributacaoRPS::ttTribforaMun;
    d.Tomador.IdentificacaoTomador.CpfCnpj = "11222333000181";
    d.Tomador.RazaoSocial = "Tomadora SA";
    d.Tomador.Endereco.CEP = "78000-100";
    d.Servico.Valores.ValorServicos = 21;
    d.Servico.Valores.BaseCalculo = 21;
    d.Servico.Valores.Aliquota = 2;
    TItemServicoCollectionItem& a = d.Servico.ItemServico.New();
    a.Descricao = "Consultoria";
    a.ValorTotal = 21;
    c->Emitir("1");
    RespostaLivro r = respostaDoLivro(c->WebService.Emite);
    r.rps = rps;
    r.nfse = c->WebService.Emite.NumeroNota;
    return r;
  }
  RespostaLivro consultar(const RespostaLivro& e) override {
    auto c = componente();
    c->WebService.ConsultaNFSeporRps.NumeroRps = e.rps;
    c->Provider()->ConsultaNFSeporRps();
    RespostaLivro r = respostaDoLivro(c->WebService.ConsultaNFSeporRps);
    r.nfse = c->WebService.ConsultaNFSeporRps.NumeroNota;
    return r;
  }
  RespostaLivro cancelar(const RespostaLivro& e) override {
    auto c = componente();
    TInfCancelamento inf;
    inf.NumeroNFSe = e.nfse;
    inf.MotCancelamento = "Erro de digitacao";
    c->CancelarNFSe(inf);
    return respostaDoLivro(c->WebService.CancelaNFSe);
  }

 private:
  std::unique_ptr<tk::XtrRestService> servico_;
};

// ---- Bauhaus: one account per service, no certificate sent ----

class BauhausNoLivro : public FamiliaNoLivro {
 public:
  static tk::MunicipalRestConfig config() { return {tk::FamiliaRest::Bauhaus, "Chave-Autoriz-991"}; }
  BauhausNoLivro() {
    nome = "Bauhaus";
    certificado = false;
    codigos = tk::municipal::codigosDeTresDigitos();
    servico_ = std::make_unique<tk::MunicipalRestService>(config());
  }
  void reiniciar() override {
    const auto estado = servico_->estado();
    servico_.reset();
    servico_ = std::make_unique<tk::MunicipalRestService>(config(), estado);
  }
  std::unique_ptr<TZAZiNFSeX> componente() {
    const std::filesystem::path pasta = orvane::testdfe::scratchFolder("livro-bauhaus");
    {
      std::ofstream o(pasta / "cidades.ini", std::ios::binary);
      o << "[9999103]\r\nNome=Cidade Bauhaus\r\nUF=MT\r\nProvedor=Bauhaus\r\nVersao=1.00\r\n"
        << "ProGerarNFSe=" << servico_->url("/ws/services/gerar") << "\r\n"
        << "ProConsultarNFSeRps=" << servico_->url("/ws/services/consultar") << "\r\n"
        << "ProConsultarNFSe=" << servico_->url("/ws/services/consultar") << "\r\n"
        << "ProCancelarNFSe=" << servico_->url("/ws/services/cancelar") << "\r\n";
    }
    auto c = std::make_unique<TZAZiNFSeX>();
    TConfiguracoesNFSe& cfg = c->Configuracoes;
    cfg.Arquivos.IniServicos = pasta / "cidades.ini";
    cfg.Arquivos.PathSalvar = pasta / "salvar";
    std::filesystem::create_directories(cfg.Arquivos.PathSalvar);
    cfg.WebServices.CertificadosConfiaveis = tk::MunicipalRestService::caDoServidor();
    cfg.WebServices.TimeOut = 10000;
    cfg.WebServices.Ambiente = orvane::dfe::TZAZiTipoAmbiente::taProducao;
    const auto& certs = orvane::testdfe::testCertificates();
    cfg.Certificados.ArquivoPFX = certs.issuerP12;
    cfg.Certificados.Senha = "ref.senha";
    cfg.Segredos = [senha = certs.password](std::string_view ref) { return ref == "ref.senha" ? senha : std::string(); };
    cfg.Geral.Emitente.CNPJ = certs.issuerCnpj;
    cfg.Geral.Emitente.InscMun = "123456";
    cfg.Geral.Emitente.WSChaveAutoriz = "Chave-Autoriz-991";
    cfg.Geral.SetCodigoMunicipio(9999103);
    return c;
  }
  RespostaLivro emitir(const std::string& rps, bool) override {
    auto c = componente();
    TNFSe& d = c->NotasFiscais.New().NFSe();
    d.IdentificacaoRps.Numero = rps;
    d.IdentificacaoRps.Serie = "7";
    d.DataEmissao = core::DateTime::fromCivil(2024, 8, 20, 9, 0, 0);
    d.Servico.CodigoMunicipio = "5103403";
    d.Servico.CodigoTributacaoMunicipio = "102";
    d.Servico.CodigoCnae = "6201501";
    d.Servico.ItemListaServico = "01.05";
    d.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "123456";
    d.Tomador.IdentificacaoTomador.Tipo = TTipoPessoa::tpPJdoMunicipio;
    d.Tomador.IdentificacaoTomador.CpfCnpj = "11222333000181";
    d.Tomador.RazaoSocial = "Tomadora SA";
    d.Tomador.Endereco.CodigoMunicipio = "5103403";
    d.Tomador.Endereco.CEP = "78000-100";
    d.Servico.Valores.ValorServicos = 200;
    d.Servico.Valores.Aliquota = 3;
    d.Servico.Valores.ValorLiquidoNfse = 200;
    c->Emitir("1");
    RespostaLivro r = respostaDoLivro(c->WebService.Emite);
    r.rps = rps;
    r.nfse = c->WebService.Emite.NumeroNota;
    return r;
  }
  RespostaLivro consultar(const RespostaLivro& e) override {
    auto c = componente();
    c->WebService.ConsultaNFSeporRps.NumeroRps = e.rps;
    c->Provider()->ConsultaNFSeporRps();
    RespostaLivro r = respostaDoLivro(c->WebService.ConsultaNFSeporRps);
    r.nfse = c->WebService.ConsultaNFSeporRps.NumeroNota;
    return r;
  }
  RespostaLivro cancelar(const RespostaLivro& e) override {
    auto c = componente();
    TInfCancelamento inf;
    inf.NumeroNFSe = e.nfse;
    inf.MotCancelamento = "Erro de digitacao";
    c->CancelarNFSe(inf);
    return respostaDoLivro(c->WebService.CancelaNFSe);
  }

 private:
  std::unique_ptr<tk::MunicipalRestService> servico_;
};

TEST(NfseLivroMunicipal, JsonFamiliesJudgeByTheirLedger) {
  XtrNoLivro xtr;
  orvane::testnfse::conferirLivro(xtr);
  BauhausNoLivro bauhaus;
  orvane::testnfse::conferirLivro(bauhaus);
}

}  // namespace
