#include "tests/dfe/nfse/abrasf1_familias.h"

#include "tests/platform/dfe/testcert.h"

namespace orvane::testnfse {

namespace tk = orvane::testkit;
using orvane::testdfe::testCertificates;



tk::OperacaoMunicipal op(std::string mensagem, std::string elemento, std::string acao, std::string resposta,
                         std::string resultado) {
  return {std::move(mensagem), std::move(elemento), std::move(acao), std::move(resposta), std::move(resultado)};
}

namespace {
// The six operations in the layout's order, named as the family names them.
std::vector<tk::OperacaoMunicipal> seis(const std::vector<std::string>& elementos, const std::vector<std::string>& acoes,
                                        const std::vector<std::string>& resultados,
                                        const std::string& nfseMensagem = "ConsultarNfseEnvio",
                                        const std::string& nfseResposta = "ConsultarNfseResposta") {
  const std::string mensagens[] = {"EnviarLoteRpsEnvio",    "ConsultarSituacaoLoteRpsEnvio", "ConsultarLoteRpsEnvio",
                                   "ConsultarNfseRpsEnvio", nfseMensagem,                     "CancelarNfseEnvio"};
  const std::string respostas[] = {"EnviarLoteRpsResposta", "ConsultarSituacaoLoteRpsResposta", "ConsultarLoteRpsResposta",
                                   "ConsultarNfseRpsResposta", nfseResposta,                     "CancelarNfseResposta"};
  std::vector<tk::OperacaoMunicipal> v;
  for (int i = 0; i < 6; ++i) v.push_back(op(mensagens[i], elementos[i], acoes[i], respostas[i], resultados[i]));
  return v;
}
}  // namespace

std::vector<Familia> familias() {
  const std::string ca = testCertificates().caPem.string();
  std::vector<Familia> v;
  {
    Familia f{"BHISS", 3106200, "http://ws.bhiss.test/nfse", "", "", {}, true};
    const std::string n = f.nsTabela;
    f.servico = {false, n, kCurto, tk::CorpoMunicipal::CdataPar, "nfseDadosMsg", "nfseCabecMsg",
                 tk::RespostaMunicipal::Cdata,
                 seis({"RecepcionarLoteRpsRequest", "ConsultarSituacaoLoteRpsRequest", "ConsultarLoteRpsRequest",
                       "ConsultarNfsePorRpsRequest", "ConsultarNfsePorFaixaRequest", "CancelarNfseRequest"},
                      {n + "/RecepcionarLoteRps", n + "/ConsultarSituacaoLoteRps", n + "/ConsultarLoteRps",
                       n + "/ConsultarNfsePorRps", n + "/ConsultarNfse", n + "/CancelarNfse"},
                      std::vector<std::string>(6, "outputXML"), "ConsultarNfseFaixaEnvio", "ConsultarNfseFaixaResposta"),
                 {{"EnviarLoteRpsEnvio", "LoteRps"}, {"CancelarNfseEnvio", "InfPedidoCancelamento"}},
                 "Id", "1.00", ca, ca};
    v.push_back(f);
  }
  {
    Familia f{"CIGA", 5208707, "http://nfse.abrasf.test/servicos", "", "", {}, true};
    const std::string n = f.nsTabela;
    f.servico = {false, n, kCurto, tk::CorpoMunicipal::CdataPar, "nfseDadosMsg", "nfseCabecMsg",
                 tk::RespostaMunicipal::Escapada,
                 seis({"RecepcionarLoteRpsRequest", "ConsultarSituacaoLoteRpsRequest", "ConsultarLoteRpsRequest",
                       "ConsultarNfseRpsRequest", "ConsultarNfseRequest", "CancelarNfseRequest"},
                      {n + "/RecepcionarLoteRps", n + "/ConsultarSituacaoLoteRps", n + "/ConsultarLoteRps",
                       n + "/ConsultarNfsePorRps", n + "/ConsultarNfse", n + "/CancelarNfse"},
                      std::vector<std::string>(6, "outputXML")),
                 {}, "Id", "1.00", ca, ca};
    f.servico.cancelamentoDireto = true;
    v.push_back(f);
  }
  {
    Familia f{"geNFe", 4301602, "", "", "", {}, false};
    f.servico = {false, "urn:NFSE", kLongo, tk::CorpoMunicipal::EscapadoUnico, "inputXML", "",
                 tk::RespostaMunicipal::Escapada,
                 seis({"RecepcionarLoteRPSRequest", "ConsultarSituacaoLoteRpsRequest", "ConsultarLoteRpsRequest",
                       "ConsultarNfseRpsRequest", "ConsultarNfseRequest", "CancelarNfseRequest"},
                      {"urn:NFSE#RecepcionarLoteRPS", "urn:NFSE#ConsultarSituacaoLoteRps", "urn:NFSE#ConsultarLoteRps",
                       "urn:NFSE#ConsultarNfseRps", "urn:NFSE#ConsultarNfse", "urn:NFSE#CancelarNfse"},
                      std::vector<std::string>(6, "outputXML")),
                 {{"EnviarLoteRpsEnvio", "LoteRps"}, {"CancelarNfseEnvio", "InfPedidoCancelamento"}},
                 "id", "", ca, ca};
    v.push_back(f);
  }
  {
    Familia f{"GovBr", 2408003, "http://tempuri.org", "", "", {}, false};
    const std::string n = f.nsTabela;
    f.servico = {false, n, kLongo, tk::CorpoMunicipal::EscapadoUnico, "xmlEnvio", "", tk::RespostaMunicipal::Escapada,
                 seis({"RecepcionarLoteRps", "ConsultarSituacaoLoteRps", "ConsultarLoteRps", "ConsultarNfsePorRps",
                       "ConsultarNfse", "CancelarNfse"},
                      {n + "/INFSEGeracao/RecepcionarLoteRps", n + "/INFSEConsultas/ConsultarSituacaoLoteRps",
                       n + "/INFSEConsultas/ConsultarLoteRps", n + "/INFSEConsultas/ConsultarNfsePorRps",
                       n + "/INFSEConsultas/ConsultarNfse", n + "/INFSEGeracao/CancelarNfse"},
                      std::vector<std::string>(6, "outputXML")),
                 {{"EnviarLoteRpsEnvio", "InfRps"}, {"CancelarNfseEnvio", "InfPedidoCancelamento"}},
                 "id", "", ca, ca};
    v.push_back(f);
  }
  {
    // In homologation the alias is "teste", whatever the city's Params say.
    Familia f{"Horus", 3509502, "horus.test", "", "AliasCidade:campinas", {}, true};
    const std::string n = "https://teste.horus.test/service?wsdl";
    f.servico = {false, n, kCurto, tk::CorpoMunicipal::EscapadoUnico, "xml", "", tk::RespostaMunicipal::Escapada,
                 seis({"EnviarLoteRpsEnvio", "ConsultarSituacaoLoteRpsEnvio", "ConsultarLoteRpsEnvio",
                       "ConsultarNfseRpsEnvio", "ConsultarNfseEnvio", "CancelarNfseEnvio"},
                      {n + "#EnviarLoteRpsEnvio", n + "#ConsultarSituacaoLoteRpsEnvio", n + "#ConsultarLoteRpsEnvio",
                       n + "#ConsultarNfseRpsEnvio", n + "#ConsultarNfseEnvio", n + "#CancelarNfseEnvio"},
                      std::vector<std::string>(6, "return")),
                 {}, "Id", "", ca, ca};
    v.push_back(f);
  }
  {
    Familia f{"ISSCuritiba", 4106902, "http://www.e-governeapps2.test/", "http://isscuritiba.test/iss/nfse.xsd", "", {}, true};
    const std::string n = f.nsTabela;
    f.servico = {true, n, f.xmlNsTabela, tk::CorpoMunicipal::Bruto, "", "", tk::RespostaMunicipal::Filhos,
                 seis({"RecepcionarLoteRps", "ConsultarSituacaoLoteRps", "ConsultarLoteRps", "ConsultarNfsePorRps",
                       "ConsultarNfse", "CancelarNfse"},
                      {n + "RecepcionarLoteRps", n + "ConsultarSituacaoLoteRps", n + "ConsultarLoteRps",
                       n + "ConsultarNfsePorRps", n + "ConsultarNfse", n + "CancelarNfse"},
                      {"RecepcionarLoteRpsResult", "ConsultarSituacaoLoteRpsResult", "ConsultarLoteRpsResult",
                       "ConsultarNfsePorRpsResult", "ConsultarNfseResult", "CancelarNfseResult"}),
                 {{"EnviarLoteRpsEnvio", "LoteRps"}}, "id", "", ca, ca};
    v.push_back(f);
  }
  for (const char* nome : {"ISSRecife", "ISSRio"}) {
    const bool rio = std::string(nome) == "ISSRio";
    Familia f{nome, rio ? 3304557 : 2611606,
              rio ? "http://notacarioca.rio.test/WSNacional/nfse.asmx/" : "http://nfse.recife.test/WSNacional/nfse_v01.asmx/",
              "", "", {}, true};
    const std::string n = f.nsTabela;
    f.servico = {false, n, kLongo, tk::CorpoMunicipal::EscapadoUnico, "inputXML", "", tk::RespostaMunicipal::Escapada,
                 seis({"RecepcionarLoteRpsRequest", "ConsultarSituacaoLoteRpsRequest", "ConsultarLoteRpsRequest",
                       "ConsultarNfsePorRpsRequest", "ConsultarNfseRequest", "CancelarNfseRequest"},
                      {n + "RecepcionarLoteRps", n + "ConsultarSituacaoLoteRps", n + "ConsultarLoteRps",
                       n + "ConsultarNfsePorRps", n + "ConsultarNfse", n + "CancelarNfse"},
                      std::vector<std::string>(6, "outputXML")),
                 {}, "Id", "", ca, ca};
    if (rio) f.servico.assinados = {{"CancelarNfseEnvio", "InfPedidoCancelamento"}};
    v.push_back(f);
  }
  {
    // The header of versao "1" and versaoDados "2"; no SOAP action.
    Familia f{"ISSNatal", 2408102, "https://wsnfsev1homologacao.natal.test/axis2/services/NfseWSService", "", "", {}, true};
    f.servico = {false, f.nsTabela, kLongo, tk::CorpoMunicipal::EscapadoPar, "nfseDadosMsg", "nfseCabecMsg",
                 tk::RespostaMunicipal::Escapada,
                 seis({"RecepcionarLoteRpsRequest", "ConsultarSituacaoLoteRpsRequest", "ConsultarLoteRpsRequest",
                       "ConsultarNfsePorRpsRequest", "ConsultarNfseRequest", "CancelarNfseRequest"},
                      std::vector<std::string>(6, ""), std::vector<std::string>(6, "outputXML")),
                 {{"EnviarLoteRpsEnvio", "LoteRps"}, {"CancelarNfseEnvio", "InfPedidoCancelamento"}},
                 "Id", "1", ca, ca};
    f.servico.versaoDadosCabecalho = "2";
    v.push_back(f);
  }
  {
    Familia f{"Lexsom", 3303302, "http://lexsom.test/nfse/", "", "", {}, false};
    const std::string n = f.nsTabela;
    std::vector<std::string> el{"RecebeLoteRPS", "ConsultarSituacaoLoteRPS", "ConsultarLoteRPS", "ConsultarNFSEPorRPS",
                                "ConsultaNFSE", "CancelamentoNFSE"};
    std::vector<std::string> acoes, res;
    for (const auto& e : el) acoes.push_back(n + e), res.push_back(e + "Result");
    f.servico = {false, n, kLongo, tk::CorpoMunicipal::UnicoBruto, "xml", "", tk::RespostaMunicipal::Escapada,
                 seis(el, acoes, res), {{"EnviarLoteRpsEnvio", "LoteRps"}, {"CancelarNfseEnvio", "InfPedidoCancelamento"}},
                 "id", "", ca, ca};
    v.push_back(f);
  }
  {
    // Up to three RPS go to the limited operation.
    Familia f{"Thema", 4314902, "http://nfse.thema.test", "", "", {}, true};
    std::vector<std::string> el{"recepcionarLoteRpsLimitado", "consultarSituacaoLoteRps", "consultarLoteRps",
                                "consultarNfsePorRps", "consultarNfse", "cancelarNfse"};
    std::vector<std::string> acoes;
    for (const auto& e : el) acoes.push_back("urn:" + e);
    f.servico = {false, f.nsTabela, kLongo, tk::CorpoMunicipal::EscapadoUnico, "xml", "", tk::RespostaMunicipal::Escapada,
                 seis(el, acoes, std::vector<std::string>(6, "return")),
                 {{"EnviarLoteRpsEnvio", "InfRps"}, {"CancelarNfseEnvio", "InfPedidoCancelamento"}}, "id", "", ca, ca};
    f.servico.operacoes.push_back(
        op("EnviarLoteRpsEnvio", "recepcionarLoteRps", "urn:recepcionarLoteRps", "EnviarLoteRpsResposta", "return"));
    v.push_back(f);
  }
  {
    // The key beside the message's content (last in the situation query); the NFS-e
    // query and the cancellation as escaped pairs.
    Familia f{"Kalana", 2111300, "http://kalana.test/wsnfe", "", "", {}, false};
    f.servico = {false, f.nsTabela, kLongo, tk::CorpoMunicipal::ChaveConteudo, "nfseDadosMsg", "nfseCabecMsg",
                 tk::RespostaMunicipal::Escapada,
                 seis({"EnviarLoteRpsEnvio", "ConsultarSituacaoLoteRpsEnvio", "ConsultarLoteRpsEnvio",
                       "ConsultarNfsePorRpsEnvio", "ConsultarNfseRequest", "CancelarNfseRequest"},
                      std::vector<std::string>(6, ""), {"", "", "", "", "outputXML", "outputXML"}, "ConsultarNfseEnvio",
                      "ConsultarNfseResposta"),
                 {}, "Id", "1.00", ca, ca};
    f.servico.operacoes[1].corpo = tk::CorpoMunicipal::ConteudoChave;
    f.servico.operacoes[3].resposta = "ConsultarNfsePorRpsResposta";
    f.servico.operacoes[4].corpo = f.servico.operacoes[5].corpo = tk::CorpoMunicipal::EscapadoPar;
    f.servico.chave = "CHAVE-KALANA-1";
    v.push_back(f);
  }
  for (const char* nome : {"DBSeller", "Contass"}) {
    // The message as CDATA in the field "xml" of the operation under "e", whose
    // namespace is the service's origin and environment; no header; no Id on the batch.
    Familia f{nome, std::string(nome) == "DBSeller" ? 4314902 : 3170206, "", "", "", {}, true};
    std::vector<std::string> el{"RecepcionarLoteRps", "ConsultarSituacaoLoteRps", "ConsultarLoteRps",
                                "ConsultarNfsePorRps", "ConsultarNfse", "CancelarNfse"};
    f.servico = {false, "{origem}/webservice/index/homologacao", kLongo, tk::CorpoMunicipal::CdataUnico, "xml", "",
                 tk::RespostaMunicipal::Escapada,
                 seis(el, std::vector<std::string>(6, ""), std::vector<std::string>(6, "return")),
                 {{"EnviarLoteRpsEnvio", "LoteRps"}}, "Id", "", ca, ca};
    v.push_back(f);
  }
  for (const bool v102 : {false, true}) {
    // Tinus: the message as markup in the operation of "tin", no header. Version 1.00
    // in homologation: the homologation host on "tin" and the messages, the root "Arg",
    // the actions naming the production host. Version 1.02: the ABRASF namespace.
    const std::string pro = "http://www.tinus.test/csp", hom = "http://www2.tinus.test/csp";
    Familia f{v102 ? "Tinus102" : "Tinus", v102 ? 2507507 : 2611101, v102 ? "" : hom, "", "", {}, true};
    const std::string ns = v102 ? std::string(kCurto) : hom;
    const std::string a = (v102 ? std::string(kCurto) : pro) + "/WSNFSE.";
    std::vector<std::string> el{"RecepcionarLoteRps", "ConsultarSituacaoLoteRps", "ConsultarLoteRps",
                                "ConsultarNfsePorRps", "ConsultarNfse", "CancelarNfse"};
    std::vector<std::string> acoes, resultados;
    for (const std::string& e : el) {
      acoes.push_back(a + e + "." + e);
      resultados.push_back(e + "Result");
    }
    f.servico = {false, ns, ns, tk::CorpoMunicipal::BrutoPrefixado, "", "", tk::RespostaMunicipal::Escapada,
                 seis(el, acoes, resultados),
                 {{"EnviarLoteRpsEnvio", "LoteRps"}, {"CancelarNfseEnvio", "InfPedidoCancelamento"}},
                 v102 ? "Id" : "id", "", ca, ca};
    if (v102) {
      f.versao = "1.02";
    } else {
      f.servico.raizRecebida = "Arg";
      f.tabelaExtra = "ProNameSpace=" + pro + "\r\n";
      f.schemaCliente = "nfsetinus.xsd";
      f.nsSchemaCliente = pro;
    }
    v.push_back(f);
  }
  {
    // The escaped pair inside an element named after the operation.
    Familia f{"MetropolisWeb", 2933307, "http://endpoint.metropolis.test/", "", "", {}, false};
    std::vector<std::string> el{"RecepcionarLoteRps", "ConsultarSituacaoLoteRps", "ConsultarLoteRps",
                                "ConsultarNfsePorRps", "ConsultarNfse", "CancelarNfse"};
    f.servico = {false, f.nsTabela, kLongo, tk::CorpoMunicipal::EscapadoPar, "nfseDadosMsg", "nfseCabecMsg",
                 tk::RespostaMunicipal::Escapada, seis(el, std::vector<std::string>(6, ""), std::vector<std::string>(6, "outputXML")),
                 {{"EnviarLoteRpsEnvio", "InfRps"}, {"CancelarNfseEnvio", "InfPedidoCancelamento"}}, "id", "1.00", ca, ca};
    f.servico.sufixoInterno = "Request";
    v.push_back(f);
  }
  {
    // Operation elements of its own naming; the queries as markup without their root,
    // answered by the whole response element.
    Familia f{"FISSLex", 5103403, "", "", "", {}, true};
    using C = tk::CorpoMunicipal;
    using R = tk::RespostaMunicipal;
    auto o = [](std::string msg, std::string el, std::string acao, std::string resp, std::string res, std::string campo,
                C corpo, R forma) {
      tk::OperacaoMunicipal x = op(msg, "WS_" + el + ".Execute", "FISS-LEXaction/A" + acao + ".Execute", resp, res);
      x.corpo = corpo;
      x.formaResposta = forma;
      x.campo = campo;
      return x;
    };
    f.servico = {false, "FISS-LEX", kLongo, C::EscapadoUnico, "", "", R::Marcacao,
                 {o("EnviarLoteRpsEnvio", "RecepcionarLoteRps", "WS_RECEPCIONARLOTERPS", "EnviarLoteRpsResposta",
                    "Enviarloterpsresposta", "Enviarloterpsenvio", C::EscapadoUnico, R::Marcacao),
                  o("ConsultarSituacaoLoteRpsEnvio", "ConsultarSituacaoLoteRps", "WS_CONSULTARSITUACAOLOTERPS",
                    "ConsultarSituacaoLoteRpsResposta", "Consultarsituacaoloterpsresposta", "Consultarsituacaoloterpsenvio",
                    C::ConteudoNoCampo, R::Filhos),
                  o("ConsultarLoteRpsEnvio", "ConsultaLoteRps", "WS_CONSULTALOTERPS", "ConsultarLoteRpsResposta",
                    "Consultarloterpsresposta", "Consultarloterpsenvio", C::ConteudoNoCampo, R::Filhos),
                  o("ConsultarNfseRpsEnvio", "ConsultaNfsePorRps", "WS_CONSULTANFSEPORRPS", "ConsultarNfseRpsResposta",
                    "Consultarnfserpsresposta", "Consultarnfserpsenvio", C::ConteudoNoCampo, R::Filhos),
                  o("ConsultarNfseEnvio", "ConsultaNfse", "WS_CONSULTANFSE", "ConsultarNfseResposta", "Consultarnfseresposta",
                    "Consultarnfseenvio", C::ConteudoNoCampo, R::Filhos),
                  o("CancelarNfseEnvio", "CancelarNfse", "WS_CANCELARNFSE", "CancelarNfseResposta", "Cancelarnfseresposta",
                    "Cancelarnfseenvio", C::EscapadoUnico, R::Marcacao)},
                 {{"EnviarLoteRpsEnvio", "LoteRps"}}, "id", "", ca, ca};
    v.push_back(f);
  }
  {
    // A namespace per message, the fixed header of version 3, the "V3" operations.
    Familia f{"Ginfes", 3548500, "https://homologacao.ginfes.test/ServiceGinfesImpl", "http://www.ginfes.test", "", {}, true};
    const std::string site = f.xmlNsTabela;
    f.servico = {false, f.nsTabela, site + "/tipos_v03.xsd", tk::CorpoMunicipal::EscapadoPar, "arg1", "arg0",
                 tk::RespostaMunicipal::Escapada,
                 seis({"RecepcionarLoteRpsV3", "ConsultarSituacaoLoteRpsV3", "ConsultarLoteRpsV3", "ConsultarNfsePorRpsV3",
                       "ConsultarNfseV3", "CancelarNfseV3"},
                      std::vector<std::string>(6, ""), std::vector<std::string>(6, "return")),
                 {{"EnviarLoteRpsEnvio", "LoteRps"}}, "Id", "3", ca, ca};
    const char* ns[] = {"/servico_enviar_lote_rps_envio_v03.xsd", "/servico_consultar_situacao_lote_rps_envio_v03.xsd",
                        "/servico_consultar_lote_rps_envio_v03.xsd", "/servico_consultar_nfse_rps_envio_v03.xsd",
                        "/servico_consultar_nfse_envio_v03.xsd", "/servico_cancelar_nfse_envio_v03.xsd"};
    for (int i = 0; i < 6; ++i) f.servico.operacoes[i].nsMensagem = site + ns[i];
    f.servico.operacoes[3].resposta = "ConsultarNfseResposta";
    f.servico.validarSchema = false;
    v.push_back(f);
  }
  {
    // The message as CDATA in one field, no cancellation, the receipt's date as day/month/year.
    Familia f{"ISSSalvador", 2927408, "http://tempuri.org/", "", "", {}, true};
    const std::string n = f.nsTabela;
    f.servico = {false, n, kLongo, tk::CorpoMunicipal::CdataUnico, "loteXML", "", tk::RespostaMunicipal::Escapada,
                 seis({"EnviarLoteRPS", "ConsultarSituacaoLoteRPS", "ConsultarLoteRPS", "ConsultarNfseRPS", "ConsultarNfse",
                       "CancelarNfse"},
                      {n + "IEnvioLoteRPS/EnviarLoteRPS", n + "IConsultaSituacaoLoteRPS/ConsultarSituacaoLoteRPS",
                       n + "IConsultaLoteRPS/ConsultarLoteRPS", n + "IConsultaNfseRPS/ConsultarNfseRPS",
                       n + "IConsultaNfse/ConsultarNfse", ""},
                      {"EnviarLoteRPSResult", "ConsultarSituacaoLoteRPSResult", "ConsultarLoteRPSResult",
                       "ConsultarNfseRPSResult", "ConsultarNfseResult", ""}),
                 {{"EnviarLoteRpsEnvio", "InfRps"}}, "id", "", ca, ca};
    f.servico.operacoes.pop_back();
    f.servico.operacoes[3].campo = f.servico.operacoes[4].campo = "consultaxml";
    f.servico.dataRecebimentoDMA = true;
    f.cancela = false;
    v.push_back(f);
  }
  {
    // The message unchanged inside the "urn" element; namespace and action from the table.
    Familia f{"ISSIntel", 3170206, "http://issintel.test/webservices/abrasf/api", "", "", {}, true};
    f.soapActionTabela = "http://issintel.test/webservices/abrasf/api/";
    const std::string sa = f.soapActionTabela;
    std::vector<std::string> el{"RecepcionarLoteRps", "ConsultarSituacaoLoteRps", "ConsultarLoteRps", "ConsultarNfsePorRps",
                                "ConsultarNfse", "CancelarNfse"};
    std::vector<std::string> acoes;
    for (const auto& e : el) acoes.push_back(sa + e);
    f.servico = {false, f.nsTabela, kCurto, tk::CorpoMunicipal::BrutoPrefixado, "", "", tk::RespostaMunicipal::Marcacao,
                 seis(el, acoes, std::vector<std::string>(6, "")),
                 {{"EnviarLoteRpsEnvio", "LoteRps"}, {"CancelarNfseEnvio", "InfPedidoCancelamento"}}, "Id", "", ca, ca};
    v.push_back(f);
  }
  return v;
}

Familia familia(const std::string& nome) {
  for (Familia& f : familias())
    if (f.nome == nome) return f;
  return {};
}

}  // namespace orvane::testnfse
