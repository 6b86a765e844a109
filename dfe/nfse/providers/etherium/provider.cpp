// Etherium, two services. 2.03: request elements without prefix in Etherium's namespace,
// the envelope's default, header and message escaped in "nfseCabecMsg"/"nfseDadosMsg",
// the action that namespace and the element, the answer under "<Op>Result"; answer dates
// month first. 2.04: "ws:<Op>" in the city table's NameSpace of the environment with the
// escaped message alone in "xml", the action that, "#" and the operation; "Servico" ends
// with "cNBS" and "IBSCBS" closes the declaration, always; the taker "TomadorServico".
#include <cstdio>

#include "dfe/common/leitura.h"
#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

const char* const kServicoEtherium203 = "http://www.etherium.com.br/nfse/";

std::vector<std::string> declaracoesEtherium203(bool) { return {std::string("xmlns=\"") + kServicoEtherium203 + "\""}; }

// The synchronous batch's answer is named after the operation, so its path finds it.
std::string renomearSincronoEtherium(const std::string& t) {
  if (t.find("RecepcionarLoteRpsSincronoResult") == std::string::npos) return t;
  return core::replaceAll(t, "EnviarLoteRpsResposta", "RecepcionarLoteRpsSincrono");
}

class TNFSeW_Etherium203 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_Etherium203"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    FormatoItemListaServico = TFormatoItemListaServico::filsComFormatacao;
    FormatoAliq = K::tcDe2;
  }
};

class TNFSeW_Etherium204 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_Etherium204"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    FormatoAliq = K::tcDe2;
    FormatoEmissao = FormatoCompetencia = K::tcDat;
    using W = TNFSeW_ABRASFv2;
    static const TOcorrenciaEscritor k[] = {{&W::NrOcorrInformacoesComplemetares, 0},
                                            {&W::NrOcorrCepTomador, 1},
                                            {&W::NrOcorrAliquota, 1},
                                            {&W::NrOcorrCodigoPaisTomador, -1},
                                            {&W::NrOcorrCodigoNBS, -1}};
    AplicarOcorrencias(*this, k, std::size(k));
    TagTomador = "TomadorServico";
  }

 protected:
  XmlElement GerarInfDeclaracaoPrestacaoServico() override {
    XmlElement e = TNFSeW_ABRASFv2::GerarInfDeclaracaoPrestacaoServico();
    Anexar(e, GerarIBSCBS(NFSe.infNFSe.IBSCBS));
    return e;
  }
  XmlElement GerarServico() override {
    XmlElement e = TNFSeW_ABRASFv2::GerarServico();
    campo(e, K::tcStr, "#", "cNBS", 1, 9, 1, NFSe.Servico.CodigoNBS, "Código NBS");
    return e;
  }
};

// 2.03's answer dates: "MM/DD/YYYY", with an optional time; a date written year first
// ("YYYY-MM-DD[Thh:mm:ss]") cannot be mistaken and is read as such; any other text raises
// naming the element.
core::DateTime dataMesPrimeiro(const std::string& texto, std::string_view nome) {
  std::string t = core::trimControl(texto);
  // Month and day change places; the rest is read as a day-first date is.
  if (t.size() > 5 && t[2] == '/' && t[5] == '/') t = t.substr(3, 3) + t.substr(0, 3) + t.substr(6);
  return leitura::DataResposta(t, nome);
}

class TNFSeR_Etherium203 : public TNFSeR_ABRASFv2 {
 public:
  using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeR_Etherium203"; }

 protected:
  core::DateTime LerDataHora(XmlElement no) override { return dataEtherium(no, "DataHora"); }
  core::DateTime LerDataHoraCancelamento(XmlElement no) override { return dataEtherium(no, "DataHora"); }
  core::DateTime LerDataEmissao(XmlElement no) override { return dataEtherium(no, "DataEmissao"); }
  core::DateTime LerDataEmissaoRps(XmlElement no) override { return dataEtherium(no, "DataEmissao"); }

 private:
  static core::DateTime dataEtherium(XmlElement no, std::string_view nome) { return dataMesPrimeiro(Texto(no, nome), nome); }
};

class TZAZiNFSeProviderEtherium : public TZAZiNFSeProviderFamiliaV2 {
 public:
  TZAZiNFSeProviderEtherium(TZAZiNFSeX& c, bool v204)
      : TZAZiNFSeProviderFamiliaV2(c, v204 ? FamiliaEtherium204() : FamiliaEtherium203(),
                                   v204 ? "TZAZiNFSeProviderEtherium204" : "TZAZiNFSeProviderEtherium203"),
        v204_(v204) {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    TConfigGeral& g = ConfigGeral();
    using A = TConfigAssinar;
    static const TChaveAssinatura k[] = {&A::Rps, &A::LoteRps, &A::CancelarNFSe, &A::RpsGerarNFSe};
    LigarAssinaturas(ConfigAssinar(), k, std::size(k));
    TConfigWebServices& w = ConfigWebServices();
    w.VersaoDados = w.VersaoAtrib = v204_ ? "2.04" : "2.03";
    if (v204_) {
      g.ConsultaPorFaixaPreencherNumNfseFinal = g.CancPreencherMotivo = true;
      ConfigAssinar().SubstituirNFSe = true;
      ConfigMsgDados().GerarPrestadorLoteRps = true;
      ConfigMsgDados().DadosCabecalho = CabecalhoPadrao("");
    } else {
      g.ServicosDisponibilizados.ConsultarServicoPrestado = g.ServicosDisponibilizados.ConsultarServicoTomado = false;
      ConfigAssinar().RpsSubstituirNFSe = true;
      ConfigMsgDados().DadosCabecalho = CabecalhoPadrao(kServicoEtherium203);
    }
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    if (v204_) return TNFSeWClass::Criar<TNFSeW_Etherium204>(*this, nfse);
    return TNFSeWClass::Criar<TNFSeW_Etherium203>(*this, nfse);
  }
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override {
    if (v204_) return TZAZiNFSeProviderFamiliaV2::CriarLeitorXml(nfse);
    return TNFSeRClass::Criar<TNFSeR_Etherium203>(*this, nfse);
  }
  std::string ServicoNamespace() override {
    return v204_ ? TZAZiNFSeProviderFamiliaV2::ServicoNamespace() : kServicoEtherium203;
  }
  // 2.03 dates its answers month first: the receipt of a batch, the issue of an NFS-e
  // and the time of a cancellation as well as the documents.
  core::DateTime LerDataResposta(const std::string& texto, std::string_view nome) const override {
    return v204_ ? TZAZiNFSeProviderFamiliaV2::LerDataResposta(texto, nome) : dataMesPrimeiro(texto, nome);
  }

 private:
  bool v204_;
};

}  // namespace

const TFamiliaSoap& FamiliaEtherium203() {
  using M = TMetodo;
  auto o = [](M m, const char* op, const char* resposta) {
    return TOperacaoSoap{m, op, TFormaCorpo::EscapadoPar, std::string(kServicoEtherium203) + op,
                         {std::string(op) + "Result", resposta}};
  };
  static const TFamiliaSoap f = [&] {
    TFamiliaSoap x{"Etherium203",
                   false,
                   "",
                   {o(M::tmRecepcionar, "RecepcionarLoteRps", "EnviarLoteRpsResposta"),
                    o(M::tmRecepcionarSincrono, "RecepcionarLoteRpsSincrono", "RecepcionarLoteRpsSincrono"),
                    o(M::tmGerar, "GerarNfse", "GerarNfseResposta"),
                    o(M::tmConsultarLote, "ConsultarLoteRps", "ConsultarLoteRpsResposta"),
                    o(M::tmConsultarNFSePorFaixa, "ConsultarNfsePorFaixa", "ConsultarNfsePorFaixa"),
                    o(M::tmConsultarNFSePorRps, "ConsultarNfsePorRps", "ConsultarNfseRpsResposta"),
                    o(M::tmCancelarNFSe, "CancelarNfse", "CancelarNfseResposta"),
                    o(M::tmSubstituirNFSe, "SubstituirNfse", "SubstituirNfseResposta")},
                   {tratamento::CorpoSoap, tratamento::DecodificarEntidades, tratamento::RemoverDeclaracao,
                    renomearSincronoEtherium}};
    x.declaracoes = declaracoesEtherium203;
    return x;
  }();
  return f;
}

const TFamiliaSoap& FamiliaEtherium204() {
  using M = TMetodo;
  auto o = [](M m, const char* op, const char* resposta) {
    TOperacaoSoap x{m, std::string("ws:") + op, TFormaCorpo::EscapadoUnico, std::string("{ns}#") + op,
                    {std::string(op) + "Result", resposta}};
    x.campoDados = "xml";
    return x;
  };
  static const TFamiliaSoap f{
      "Etherium204",
      false,
      "ws",
      {o(M::tmRecepcionar, "RecepcionarLoteRps", "EnviarLoteRpsResposta"),
       o(M::tmRecepcionarSincrono, "RecepcionarLoteRpsSincrono", "EnviarLoteRpsSincronoResposta"),
       o(M::tmGerar, "GerarNfse", "GerarNfseResposta"),
       o(M::tmConsultarLote, "ConsultarLoteRps", "ConsultarLoteRpsResposta"),
       o(M::tmConsultarNFSePorRps, "ConsultarNfsePorRps", "ConsultarNfseRpsResposta"),
       o(M::tmConsultarNFSePorFaixa, "ConsultarNfseFaixa", "ConsultarNfseFaixaResposta"),
       o(M::tmConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestado", "ConsultarNfseServicoPrestadoResposta"),
       o(M::tmConsultarNFSeServicoTomado, "ConsultarNfseServicoTomado", "ConsultarNfseServicoTomadoResposta"),
       o(M::tmCancelarNFSe, "CancelarNfse", "CancelarNfseResposta"),
       o(M::tmSubstituirNFSe, "SubstituirNfse", "SubstituirNfseResposta")},
      {tratamento::CorpoSoap, tratamento::DecodificarEntidades, tratamento::RemoverDeclaracao, tratamento::Limpar}};
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderEtherium203(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderEtherium>(c, false);
}
std::shared_ptr<TZAZiNFSeXProvider> criarProviderEtherium204(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderEtherium>(c, true);
}

}  // namespace orvane::dfe::nfse
