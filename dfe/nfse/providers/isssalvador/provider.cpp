// ISS Salvador: the message as CDATA inside one "tem" field, no cancellation service,
// the RPS Id "rps" and its number, whole amounts without decimal places, and the NBS,
// cClassTrib and INDOP codes inside "Servico", where its reader reads them back.
#include "core/datetime.h"
#include "core/text.h"
#include "dfe/common/leitura.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v1.h"

namespace orvane::dfe::nfse {

const TFamiliaSoap& FamiliaISSSalvador() {
  using M = TMetodo;
  const auto F = TFormaCorpo::CdataUnico;
  auto o = [&](M m, const char* el, const char* campo, const char* acao, const char* resposta) {
    return TOperacaoSoap{m, std::string("tem:") + el, F, std::string("{ns}") + acao,
                         {std::string(el) + "Result", resposta}, std::string("tem:") + campo};
  };
  static const TFamiliaSoap f{
      "ISSSalvador",
      false,
      "tem",
      {o(M::tmRecepcionar, "EnviarLoteRPS", "loteXML", "IEnvioLoteRPS/EnviarLoteRPS", "EnviarLoteRpsResposta"),
       o(M::tmConsultarLote, "ConsultarLoteRPS", "loteXML", "IConsultaLoteRPS/ConsultarLoteRPS", "ConsultarLoteRpsResposta"),
       o(M::tmConsultarSituacao, "ConsultarSituacaoLoteRPS", "loteXML", "IConsultaSituacaoLoteRPS/ConsultarSituacaoLoteRPS",
         "ConsultarSituacaoLoteRpsResposta"),
       o(M::tmConsultarNFSePorRps, "ConsultarNfseRPS", "consultaxml", "IConsultaNfseRPS/ConsultarNfseRPS",
         "ConsultarNfseRpsResposta"),
       o(M::tmConsultarNFSe, "ConsultarNfse", "consultaxml", "IConsultaNfse/ConsultarNfse", "ConsultarNfseResposta")},
      {tratamento::DecodificarEntidades}};
  return f;
}

namespace {

class TNFSeW_ISSSalvador : public TNFSeW_ABRASFv1 {
 public:
  using TNFSeW_ABRASFv1::TNFSeW_ABRASFv1;
  std::string NomeClasse() const override { return "TNFSeW_ISSSalvador"; }
  void Configuracao() override {
    TNFSeW_ABRASFv1::Configuracao();
    FormatoItemListaServico = TFormatoItemListaServico::filsSemFormatacao;
    DivAliq100 = true;
    // These values are always written, zero included.
    NrOcorrValorDeducoes = NrOcorrValorPis = NrOcorrValorCofins = NrOcorrValorIr = NrOcorrValorCsll =
        NrOcorrValorISSRetido_1 = NrOcorrOutrasRet = NrOcorrDescIncond = NrOcorrDescCond = 1;
  }
  bool GerarXml() override {
    Opcoes.SuprimirDecimais = true;
    return TNFSeW_ABRASFv1::GerarXml();
  }

 protected:
  void GerarIdRps() override {
    std::string d;
    for (char c : NFSe.IdentificacaoRps.Numero)
      if (c >= '0' && c <= '9') d += c;
    NFSe.InfID.ID = "rps" + d;
  }
  XmlElement GerarServico() override {
    XmlElement e = TNFSeW_ABRASFv1::GerarServico();
    campo(e, K::tcStr, "#1", "NBS", 1, 9, 0, NFSe.Servico.CodigoNBS);
    campo(e, K::tcStr, "#1", "cClassTrib", 1, 6, 0, NFSe.Servico.cClassTrib);
    campo(e, K::tcStr, "#1", "INDOP", 1, 6, 0, NFSe.Servico.INDOP);
    return e;
  }
};

// The three codes are read where the writer puts them, inside "Servico", else beside it
// (a document that carries them there).
class TNFSeR_ISSSalvador : public TNFSeR_ABRASFv1 {
 public:
  using TNFSeR_ABRASFv1::TNFSeR_ABRASFv1;
  std::string NomeClasse() const override { return "TNFSeR_ISSSalvador"; }

 protected:
  void LerServico(XmlElement no) override {
    TNFSeR_ABRASFv1::LerServico(no);
    if (!no) return;
    XmlElement s = Grupo(no, "Servico");
    // Each code once, inside "Servico" or beside it: given twice, or in both places, it
    // refuses the document.
    auto texto = [&](const char* n) {
      const std::string dentro = Texto(s, n), fora = Texto(no, n);
      if (s && s.child(n) && no.child(n))
        throw EZAZiException("O elemento " + std::string(n) +
                             " aparece dentro e fora de Servico; o leiaute o admite uma só vez.");
      return s && s.child(n) ? dentro : fora;
    };
    NFSe.Servico.CodigoNBS = texto("NBS");
    NFSe.Servico.cClassTrib = texto("cClassTrib");
    NFSe.Servico.INDOP = texto("INDOP");
  }
};

class TZAZiNFSeProviderISSSalvador : public TZAZiNFSeProviderFamiliaV1 {
 public:
  explicit TZAZiNFSeProviderISSSalvador(TZAZiNFSeX& c) : TZAZiNFSeProviderFamiliaV1(c, FamiliaISSSalvador()) {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV1::Configuracao();
    ConfigGeral().ServicosDisponibilizados.CancelarNfse = false;
    ConfigGeral().Identificador = "id";
    TConfigAssinar& a = ConfigAssinar();
    a.Rps = a.LoteRps = a.CancelarNFSe = a.RpsGerarNFSe = true;
    ConfigSchemas().Validar = false;
  }
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_ISSSalvador>(*this, nfse);
  }
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override {
    return TNFSeRClass::Criar<TNFSeR_ISSSalvador>(*this, nfse);
  }
  // No cancellation service: refused before anything is built.
  void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) override {
    AdicionarErro(r, "X001", "Serviço não implementado pelo Provedor.");
    owner_.SetStatus(TStatusZAZiNFSe::stNFSeIdle);
  }
  // The receipt: its messages, the protocol and the date written day/month/year. The
  // protocol is taken first and kept whatever the date holds: a date that names no day
  // is left empty with an alert, never losing the batch the municipality received.
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override {
    pd_xml::XmlDocument d = LerResposta(r);
    if (d.empty()) return;
    pd_xml::XmlElement raiz = d.root();
    ProcessarMensagemErros(raiz, r);
    r.Protocolo = Texto(raiz, "Protocolo");
    // Without refusals and without a protocol the service received nothing that could be queried.
    if (r.Erros.Count() == 0 && core::trimControl(r.Protocolo).empty())
      AdicionarErro(r, "X101", "Número do Protocolo não informado.", "Consulte o lote ou o RPS antes de reenviar.");
    r.Sucesso = r.Erros.Count() == 0;
    const std::string data = Texto(raiz, "DataRecebimento");
    try {
      r.Data = leitura::DataDiaMesAno(data, "DataRecebimento");
    } catch (const std::exception&) {
      TNFSeEventoCollectionItem& a = r.Alertas.New();
      a.Descricao = "Data de recebimento inválida na resposta: [" + data + "]";
      a.Correcao = r.Protocolo.empty() ? std::string("Consulte o lote para confirmar o recebimento.")
                                       : "O protocolo " + r.Protocolo +
                                             " foi guardado; consulte o lote para confirmar o recebimento.";
    }
  }
};

}  // namespace

std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSSalvador(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderISSSalvador>(c);
}

}  // namespace orvane::dfe::nfse
