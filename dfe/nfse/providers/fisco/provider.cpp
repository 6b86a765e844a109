// Fisco (ABRASF 2.03 on SOAP 1.2): the message alone, as CDATA, in "nfse:xml" of a
// lower-case operation element; the action in the content type; the service path by
// environment; the answers' dates as day/month/year. The messages travel without the
// layout's default namespace: they are built and signed without it (so the signature
// holds over what is sent) and checked against the schema with it.

#include "core/datetime.h"
#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

const char* const kHostFisco = "http://www.fisco.net.br";
const char* const kPathFiscoProducao = "/wsnfseabrasf/ServicosNFSEAbrasf.asmx";
const char* const kPathFiscoHomologacao = "/wsnfseabrasf/ServicosNFSEAbrasfHomologacao.asmx";

// The layout's default namespace on the message's root, for the schema check only.
std::string comNamespaceFisco(const std::string& xml) {
  std::size_t p = xml.find('<');
  while (p != std::string::npos && p + 1 < xml.size() && xml[p + 1] == '?') p = xml.find('<', p + 1);
  if (p == std::string::npos) return xml;
  const std::size_t f = xml.find_first_of(" />", p);
  if (f == std::string::npos) return xml;
  return xml.substr(0, f) + " xmlns=\"" + kNamespaceABRASF + "\"" + xml.substr(f);
}

class TNFSeW_Fisco203 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_Fisco203"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    using W = TNFSeW_ABRASFv2;
    static const TOcorrenciaEscritor k[] = {{&W::NrOcorrDiscriminacao_1, -1},
                                            {&W::NrOcorrCodigoMunic_1, -1},
                                            {&W::NrOcorrDiscriminacao_2, 1},
                                            {&W::NrOcorrCodigoMunic_2, 1}};
    AplicarOcorrencias(*this, k, std::size(k));
    FormatoAliq = K::tcDe2;
  }
};

class TNFSeR_Fisco203 : public TNFSeR_ABRASFv2 {
 public:
  using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeR_Fisco203"; }

 protected:
  // The answers' dates are "DD/MM/YYYY"; an RPS, the family's own document, carries the
  // dates as its writer puts them (the layout's "YYYY-MM-DD"), and reads back so.
  core::DateTime LerDataHora(XmlElement no) override {
    return rps() ? TNFSeR_ABRASFv2::LerDataHora(no) : dataFisco(no, "DataHora");
  }
  core::DateTime LerDataHoraCancelamento(XmlElement no) override {
    return rps() ? TNFSeR_ABRASFv2::LerDataHoraCancelamento(no) : dataFisco(no, "DataHora");
  }
  core::DateTime LerDataEmissao(XmlElement no) override {
    return rps() ? TNFSeR_ABRASFv2::LerDataEmissao(no) : dataFisco(no, "DataEmissao");
  }
  core::DateTime LerDataEmissaoRps(XmlElement no) override {
    return rps() ? TNFSeR_ABRASFv2::LerDataEmissaoRps(no) : dataFisco(no, "DataEmissao");
  }
  core::DateTime LerCompetencia(XmlElement no) override {
    return rps() ? TNFSeR_ABRASFv2::LerCompetencia(no) : dataFisco(no, "Competencia");
  }

 private:
  bool rps() const { return tpXML == TtpXML::txmlRPS; }
  // "DD/MM/YYYY" of a child, a time after it (a blank or "T" first) ignored; an empty or
  // absent one is the zero date. Any other text is no date of the answer: it refuses the
  // answer naming the element, never a zero date or a day the text does not hold.
  static core::DateTime dataFisco(XmlElement no, std::string_view nome) {
    const std::string t = Texto(no, nome);
    if (t.empty()) return {};
    auto digitos = [&t](std::size_t de, std::size_t n, int& v) {
      v = 0;
      for (std::size_t i = de; i < de + n; ++i) {
        if (t[i] < '0' || t[i] > '9') return false;
        v = v * 10 + (t[i] - '0');
      }
      return true;
    };
    int d = 0, m = 0, a = 0;
    const bool forma = t.size() >= 10 && t[2] == '/' && t[5] == '/' && digitos(0, 2, d) && digitos(3, 2, m) &&
                       digitos(6, 4, a) && (t.size() == 10 || t[10] == ' ' || t[10] == 'T');
    if (!forma || !core::isValidDate(a, m, d))
      throw EZAZiDFeException("Conteúdo inválido para uma data (DD/MM/AAAA) em " + std::string(nome) + ": \"" + t +
                              "\"");
    return core::DateTime::fromCivil(a, m, d);
  }
};

class TZAZiNFSeProviderFisco203 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderFisco203(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaFisco(), "TZAZiNFSeProviderFisco203") {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    ConfigGeral().ConsultaPorFaixaPreencherNumNfseFinal = true;
    TConfigWebServices& w = ConfigWebServices();
    w.VersaoDados = w.VersaoAtrib = "2.03";
    w.AtribVerLote = "versao";
  }
  // The messages are built without the default namespace, whatever the table gives.
  void AposCarregarURL() override {
    TZAZiNFSeProviderFamiliaV2::AposCarregarURL();
    TConfigMsgDados& m = ConfigMsgDados();
    for (TDocElement* e : {&m.XmlRps, &m.LoteRps, &m.LoteRpsSincrono, &m.ConsultarLote, &m.ConsultarNFSeRps,
                           &m.ConsultarNFSePorFaixa, &m.ConsultarNFSeServicoPrestado, &m.ConsultarNFSeServicoTomado,
                           &m.CancelarNFSe, &m.GerarNFSe, &m.SubstituirNFSe})
      e->xmlns.clear();
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_Fisco203>(*this, nfse);
  }
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override {
    return TNFSeRClass::Criar<TNFSeR_Fisco203>(*this, nfse);
  }
  std::string ServicoNamespace() override {
    return std::string(kHostFisco) + (Producao() ? kPathFiscoProducao : kPathFiscoHomologacao);
  }
  // Checked with the layout's namespace; sent without any declaration of it.
  void ValidarSchema(TNFSeWebserviceResponse& r, TMetodo metodo) override {
    const std::string enviado = r.ArquivoEnvio;
    r.ArquivoEnvio = comNamespaceFisco(enviado);
    TZAZiNFSeProviderFamiliaV2::ValidarSchema(r, metodo);
    r.ArquivoEnvio = core::replaceAll(enviado, std::string(" xmlns=\"") + kNamespaceABRASF + "\"", "");
  }
};

}  // namespace

const TFamiliaSoap& FamiliaFisco() {
  using M = TMetodo;
  auto o = [](M m, const char* op, const char* resposta) {
    return TOperacaoSoap{m,
                         std::string("nfse:") + op,
                         TFormaCorpo::CdataUnico,
                         std::string("{ns}/") + op,
                         {std::string(op) + "Result", resposta},
                         "nfse:xml"};
  };
  static const TFamiliaSoap f{
      "Fisco203",
      true,
      "nfse",
      {o(M::tmRecepcionar, "recepcionarLoteRps", "EnviarLoteRpsResposta"),
       o(M::tmRecepcionarSincrono, "recepcionarLoteRpsSincrono", "EnviarLoteRpsResposta"),
       o(M::tmGerar, "gerarNfse", "GerarNfseResposta"),
       o(M::tmConsultarLote, "consultarLoteRps", "ConsultarLoteRpsResposta"),
       o(M::tmConsultarNFSePorFaixa, "consultarNfsePorFaixa", "ConsultarNfseFaixaResposta"),
       o(M::tmConsultarNFSePorRps, "consultarNfsePorRps", "ConsultarNfseRpsResposta"),
       o(M::tmConsultarNFSeServicoPrestado, "consultarNfseServicoPrestado", "ConsultarNfseServicoPrestadoResposta"),
       o(M::tmConsultarNFSeServicoTomado, "consultarNfseServicoTomado", "ConsultarNfseServicoTomadoResposta"),
       o(M::tmCancelarNFSe, "cancelarNfse", "CancelarNfseResposta"),
       o(M::tmSubstituirNFSe, "substituirNfse", "SubstituirNfseResposta")},
      {tratamento::CorpoSoap, tratamento::DecodificarEntidades, tratamento::RemoverDeclaracao}};
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderFisco203(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderFisco203>(c);
}

}  // namespace orvane::dfe::nfse
