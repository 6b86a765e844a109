// DataSmart (ABRASF 2.02): one RPS at a time, logged in with the issuer's web-service
// user and password instead of a client certificate. Each request is the operation
// element pointing ("parameters" href="#1") to the envelope element (id="1") that holds
// the escaped header and message and the user data (user, password and the city's
// database: its alias in production, "BANCO_DEMONSTRACAO" in homologation); the answer
// comes escaped inside "return"/"outputXML".
#include "core/text.h"
#include "dfe/common/leitura.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/provider/webservice.h"
#include "dfe/nfse/providers/comum/familias_v2.h"
#include "dfe/nfse/providers/comum/resposta.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

namespace {

namespace pdD = orvane::platform::dfe;

const char* const kServicoDataSmart = "http://www.datasmart.com.br/nfse";

// A value or group the answer gives once: a second copy refuses the answer naming it,
// rather than the first being taken as what the service said.
std::string textoDataSmart(pdD::XmlElement e, const char* nome) { return comum::TextoUnico(e, nome); }
pdD::XmlElement umDataSmart(pdD::XmlElement e, const char* nome) { return comum::FilhoUnico(e, nome); }

// "yyyy-mm-dd[Thh:mm:ss]" (the day-first form read too); blank or all-zero text reads
// as no date, anything else that is no date refuses the answer, the element named.
// Without comHora only the day is kept.
core::DateTime dataDataSmart(pdD::XmlElement e, const char* nome, bool comHora) {
  const core::DateTime d = leitura::DataResposta(textoDataSmart(e, nome), nome);
  if (comHora || d.isEmpty()) return d;
  const core::CivilDateTime c = d.civil();
  return core::DateTime::fromCivil(c.year, c.month, c.day);
}

pdD::XmlElement exigirDataSmart(pdD::XmlElement e, const char* nome) {
  pdD::XmlElement c = umDataSmart(e, nome);
  if (!c) throw EZAZiDFeException(std::string("Elemento ") + nome + " não encontrado na resposta.");
  return c;
}

struct TOperacaoDataSmart {
  TMetodo metodo;
  const char* operacao;
  const char* envelope;
  const char* acao;
  const char* caminho[4];
};

const TOperacaoDataSmart kOperacoesDataSmart[] = {
    {TMetodo::tmGerar, "dat:GerarNfse", "nfse:GerarNfseEnvio", "/GerarNfse", {"return", "outputXML"}},
    {TMetodo::tmConsultarNFSePorFaixa, "dat:ConsultarNfseFaixa", "nfse:ConsultarNfseFaixaEnvio", "/ConsultarNfseFaixa",
     {"return", "outputXML", "gerarNfseResponse", "GerarNfseResposta"}},
    {TMetodo::tmConsultarNFSePorRps, "dat:ConsultarNfsePorRps", "nfse:ConsultarNfsePorRpsEnvio", "/ConsultarNfsePorRps",
     {"return", "outputXML"}},
    {TMetodo::tmCancelarNFSe, "dat:CancelarNfse", "nfse:CancelarNfseEnvio", "/CancelarNfse", {"return", "outputXML"}},
};

class TZAZiNFSeXWebserviceDataSmart202 : public TZAZiNFSeXWebserviceSoap11 {
 public:
  TZAZiNFSeXWebserviceDataSmart202(TZAZiNFSeX& owner, TMetodo metodo, std::string url, std::string alias)
      : TZAZiNFSeXWebserviceSoap11(owner, metodo, std::move(url), "POST", "text/xml"), alias_(std::move(alias)) {}

  std::string GerarNFSe(const std::string& c, const std::string& m) override { return chamar(TMetodo::tmGerar, c, m); }
  std::string ConsultarNFSePorFaixa(const std::string& c, const std::string& m) override {
    return chamar(TMetodo::tmConsultarNFSePorFaixa, c, m);
  }
  std::string ConsultarNFSePorRps(const std::string& c, const std::string& m) override {
    return chamar(TMetodo::tmConsultarNFSePorRps, c, m);
  }
  std::string Cancelar(const std::string& c, const std::string& m) override { return chamar(TMetodo::tmCancelarNFSe, c, m); }

 protected:
  std::string TratarXmlRetornado(const std::string& resposta) override {
    std::string t = tratamento::CorpoSoap(resposta);
    t = tratamento::DecodificarEntidades(t);
    t = tratamento::RemoverDeclaracao(t);
    return ExtrairCorpoSoap(t);
  }

 private:
  // The user data of every request; the user and password escaped like any text.
  std::string ObterDadosUsuario() const {
    const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
    return "<Username>" + Escapar(e.WSUser) + "</Username><Password>" + Escapar(e.WSSenha) + "</Password><Prefeitura>" +
           Escapar(alias_) + "</Prefeitura>";
  }
  std::string chamar(TMetodo m, const std::string& cabecalho, const std::string& mensagem) {
    const TOperacaoDataSmart* op = nullptr;
    for (const TOperacaoDataSmart& o : kOperacoesDataSmart)
      if (o.metodo == m) op = &o;
    msgOrig_ = mensagem;
    const std::string corpo = std::string("<") + op->operacao + "><parameters href=\"#1\"/></" + op->operacao + "><" +
                              op->envelope + " id=\"1\"><nfseCabecMsg>" + Escapar(cabecalho) +
                              "</nfseCabecMsg><nfseDadosMsg>" + Escapar(mensagem) + "</nfseDadosMsg>" +
                              ObterDadosUsuario() + "</" + op->envelope + ">";
    const std::string t =
        ExecutarRequisicao(std::string(kServicoDataSmart) + op->acao, corpo, "", {},
                           {std::string("xmlns:dat=\"") + kServicoDataSmart + "/\"",
                            std::string("xmlns:nfse=\"") + kNamespaceABRASF + "\""});
    VerificarFalhaSoap(t);
    std::vector<std::string> caminhos;
    for (const char* c : op->caminho)
      if (c) caminhos.push_back(c);
    return CaminharResposta(t, caminhos);
  }
  std::string alias_;
};

class TNFSeW_DataSmart202 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_DataSmart202"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    NrOcorrOutrasInformacoes = 0;
    NrOcorrCodTribMun_1 = -1;
    GerarIDDeclaracao = false;
    GerarIDRps = true;
  }
};

class TZAZiNFSeProviderDataSmart202 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderDataSmart202(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaDataSmart(), "TZAZiNFSeProviderDataSmart202") {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    TConfigGeral& g = ConfigGeral();
    g.UseCertificateHTTP = false;
    g.ModoEnvio = TmodoEnvio::meUnitario;
    g.Autenticacao.RequerCertificado = false;
    g.Autenticacao.RequerLogin = true;
    g.Autenticacao.Credenciais = {credencial::Usuario(), credencial::Senha()};
    using S = TServicosDispobilizados;
    static const TServicoOferecido k[] = {&S::EnviarLoteAssincrono, &S::EnviarLoteSincrono, &S::ConsultarLote,
                                          &S::ConsultarServicoPrestado, &S::ConsultarServicoTomado, &S::SubstituirNfse};
    DesligarServicos(g.ServicosDisponibilizados, k, std::size(k));
    g.Particularidades.PermiteTagOutrasInformacoes = true;
    TConfigWebServices& w = ConfigWebServices();
    w.VersaoDados = w.VersaoAtrib = "2.02";
    ConfigMsgDados().DadosCabecalho = CabecalhoPadrao("");
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_DataSmart202>(*this, nfse);
  }
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override {
    ConferirUrlFamilia(ConfigWebServices(), ConfigGeral().Ambiente, metodo);
    const std::string alias = Producao() ? ConfigGeral().Params.ValorParametro("AliasCidade") : "BANCO_DEMONSTRACAO";
    return std::make_unique<TZAZiNFSeXWebserviceDataSmart202>(owner_, metodo, EnderecoDoServico(metodo), alias);
  }

  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override {
    lerResposta(r, [&](pdD::XmlElement raiz) {
      std::vector<pdD::XmlElement> comps = raiz.children("CompNfse");
      if (comps.empty()) return AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
      // Every NFS-e is read before any note takes one: a damaged one refuses the answer.
      struct Lida {
        std::string numero, codigo;
        core::DateTime data;
      };
      std::vector<Lida> lidas;
      for (pdD::XmlElement comp : comps) {
        pdD::XmlElement inf = exigirDataSmart(exigirDataSmart(comp, "Nfse"), "InfNfse");
        lidas.push_back({textoDataSmart(inf, "Numero"), textoDataSmart(inf, "CodigoVerificacao"),
                         dataDataSmart(inf, "DataEmissao", false)});
      }
      conferir(comps);
      for (std::size_t i = 0; i < comps.size(); ++i) {
        r.NumeroNota = lidas[i].numero;
        r.CodigoVerificacao = lidas[i].codigo;
        r.Data = lidas[i].data;
        carregar(comps[i], r);
      }
      r.Sucesso = r.Erros.Count() == 0;
    });
  }
  void TratarRetornoConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& r) override {
    lerResposta(r, [&](pdD::XmlElement raiz) {
      std::vector<pdD::XmlElement> comps = raiz.children("CompNfse");
      if (comps.empty()) return AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
      conferir(comps);
      for (pdD::XmlElement comp : comps) carregar(comp, r);
      r.Sucesso = r.Erros.Count() == 0;
    });
  }
  void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override {
    lerResposta(r, [&](pdD::XmlElement raiz) {
      // One RPS has one NFS-e: an answer giving two says two things of it and is refused.
      pdD::XmlElement comp = umDataSmart(raiz, "CompNfse");
      if (!comp) return AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
      if (pdD::XmlElement canc = umDataSmart(comp, "NfseCancelamento")) {
        pdD::XmlElement conf = exigirDataSmart(canc, "Confirmacao");
        // The cancellation keeps its own time; the issue date stays in Data.
        const core::DateTime dataCanc = dataDataSmart(conf, "DataHora", true);
        r.DescSituacao = "Nota Cancelada";
        r.DataCanc = dataCanc;
      }
      pdD::XmlElement inf = exigirDataSmart(exigirDataSmart(comp, "Nfse"), "InfNfse");
      const core::DateTime emissao = dataDataSmart(inf, "DataEmissao", false);
      r.NumeroNota = textoDataSmart(inf, "Numero");
      r.CodigoVerificacao = textoDataSmart(inf, "CodigoVerificacao");
      r.Data = emissao;
      carregar(comp, r);
      r.Sucesso = r.Erros.Count() == 0;
    });
  }
  void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) override {
    lerResposta(r, cancelamento, [&](pdD::XmlElement raiz) {
      pdD::XmlElement resp = umDataSmart(raiz, "cancelarNfseResponse");
      if (!resp) return AdicionarErro(r, "X209", "Retorno do Cancelamento não encontrado.");
      pdD::XmlElement ret = exigirDataSmart(exigirDataSmart(resp, "CancelarNfseResposta"), "RetCancelamento");
      ProcessarMensagemErros(umDataSmart(resp, "CancelarNfseResposta"), r, "ListaMensagemRetorno", "MensagemRetorno");
      pdD::XmlElement canc = umDataSmart(ret, "NfseCancelamento");
      if (!canc) return AdicionarErro(r, "X210", "Nfse do Cancelamento não encontrada.");
      pdD::XmlElement conf = umDataSmart(canc, "Confirmacao");
      if (!conf) return AdicionarErro(r, "X204", "Confirmação do Cancelamento não encontrada.");
      TRetCancelamento& rc = r.RetCancelamento;
      rc.DataHora = dataDataSmart(conf, "DataHora", true);
      pdD::XmlElement ped = umDataSmart(conf, "Pedido");
      pdD::XmlElement inf = ped ? umDataSmart(ped, "InfPedidoCancelamento") : pdD::XmlElement();
      rc.Pedido.CodigoCancelamento = textoDataSmart(inf, "CodigoCancelamento");
      pdD::XmlElement id = inf ? umDataSmart(inf, "IdentificacaoNfse") : pdD::XmlElement();
      rc.Pedido.IdentificacaoNfse.Numero = textoDataSmart(id, "Numero");
      rc.Pedido.IdentificacaoNfse.InscricaoMunicipal = textoDataSmart(id, "InscricaoMunicipal");
      rc.Pedido.IdentificacaoNfse.CodigoMunicipio = textoDataSmart(id, "CodigoMunicipio");
      if (pdD::XmlElement doc = id ? umDataSmart(id, "CpfCnpj") : pdD::XmlElement()) {
        rc.Pedido.IdentificacaoNfse.Cnpj = textoDataSmart(doc, "Cnpj");
        if (rc.Pedido.IdentificacaoNfse.Cnpj.empty()) rc.Pedido.IdentificacaoNfse.Cnpj = textoDataSmart(doc, "Cpf");
      }
      // A confirmation of another NFS-e than the one asked cancels not ours.
      CancelamentoDeOutraNFSe(r, r.InfCancelamento.NumeroNFSe, rc.Pedido.IdentificacaoNfse.Numero);
      // The note is cancelled when the confirmation is dated and nothing was refused. An
      // undated one is said as an error: the service step sets success from the error list.
      if (rc.DataHora.isEmpty() && r.Erros.Count() == 0)
        AdicionarErro(r, "X204", "Confirmação do Cancelamento sem a data e hora do cancelamento.");
      r.Sucesso = !rc.DataHora.isEmpty() && r.Erros.Count() == 0;
      if (r.Sucesso) {
        rc.Sucesso = "Sim";
        rc.Situacao = "Cancelado";
      }
    });
  }
  static constexpr bool cancelamento = true;

 private:
  // The shared first branch: an empty answer, then the "gerarNfseResponse" wrapper's
  // messages, then the step's own reading; a reading failure is X999. A cancellation is
  // one only by its confirmation: the wrapper's messages alone never make it a success.
  template <class F>
  void lerResposta(TNFSeWebserviceResponse& r, F passo) {
    lerResposta(r, false, passo);
  }
  template <class F>
  void lerResposta(TNFSeWebserviceResponse& r, bool cancela, F passo) {
    pdD::XmlDocument d;
    if (!AbrirResposta(r, d)) return;
    try {
      pdD::XmlElement raiz = d.root();
      if (pdD::XmlElement w = umDataSmart(raiz, "gerarNfseResponse")) {
        pdD::XmlElement resposta = umDataSmart(w, "GerarNfseResposta");
        ProcessarMensagemErros(resposta, r, "ListaMensagemRetorno", "MensagemRetorno");
        if (cancela) {
          r.Sucesso = false;
          if (r.Erros.Count() == 0) AdicionarErro(r, "X209", "Retorno do Cancelamento não encontrado.");
          return;
        }
        r.Sucesso = r.Erros.Count() == 0;
        // The NFS-e that follow the messages are still the service's.
        if (resposta && resposta.child("CompNfse")) passo(resposta);
        return;
      }
      ProcessarMensagemErros(raiz, r, "ListaMensagemRetorno", "MensagemRetorno");
      passo(raiz);
    } catch (const std::exception& e) {
      AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
    }
  }
  // The whole list read aside first: one NFS-e without its RPS, or with a value that
  // does not read, refuses the answer before any note takes an NFS-e.
  void conferir(const std::vector<pdD::XmlElement>& comps) {
    if (!NotasRetornadasLegiveis(comps, false)) throw EZAZiDFeException("NFS-e sem a identificação do RPS.");
  }
  void carregar(pdD::XmlElement comp, TNFSeWebserviceResponse& r) {
    if (!PreencherNotaRetornada(comp, r, false)) throw EZAZiDFeException("NFS-e sem a identificação do RPS.");
  }
};

}  // namespace

const TFamiliaSoap& FamiliaDataSmart() {
  static const TFamiliaSoap f{"DataSmart202", false, "dat", {}, {}};
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderDataSmart202(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderDataSmart202>(c);
}

}  // namespace orvane::dfe::nfse
