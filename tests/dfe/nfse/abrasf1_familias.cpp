/*
 * Builds the ABRASF 1 test matrix: one description for each municipal provider, plus the folder,
 * city table and component needed to run it. familias() fills both sides of a family from the same
 * strings: what the component will read from the table, and what the simulated service holds as
 * its contract. ambiente() takes one family, writes its ini file and schemas to disk, and only
 * then creates the component and points it at them. rps() adds invoices to that component, and
 * erros() and temErro() read the errors of a response. Several families patch operations by
 * position, so the order given by seis() is part of the contract.
 */
#include "tests/dfe/nfse/abrasf1_familias.h"

#include <cctype>
#include <fstream>

#include "tests/platform/dfe/testcert.h"

namespace orvane::testnfse {

namespace tk = orvane::testkit;
using orvane::testdfe::testCertificates;
using namespace orvane::dfe::nfse;



// The strings come by value and are moved into the aggregate in the order message, element,
// action, response, result. Those must stay the struct's first five members in this order.
// Whatever else an operation carries (corpo, campo, nsMensagem and so on) keeps its default here
// and is set by the caller afterwards.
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
  // The positions are relied on further down: 0 sends the batch, 1 asks its situation, 2 queries
  // the batch, 3 queries by RPS, 4 queries NFS-e, 5 cancels. Only position 4 can be renamed
  // through a parameter, as BHISS does with the range query; a different response name elsewhere
  // is patched after the call.
  const std::string mensagens[] = {"EnviarLoteRpsEnvio",    "ConsultarSituacaoLoteRpsEnvio", "ConsultarLoteRpsEnvio",
                                   "ConsultarNfseRpsEnvio", nfseMensagem,                     "CancelarNfseEnvio"};
  const std::string respostas[] = {"EnviarLoteRpsResposta", "ConsultarSituacaoLoteRpsResposta", "ConsultarLoteRpsResposta",
                                   "ConsultarNfseRpsResposta", nfseResposta,                     "CancelarNfseResposta"};
  std::vector<tk::OperacaoMunicipal> v;
  // The lists are read in lockstep with unchecked indexing, so elementos, acoes and resultados
  // need at least six entries even where a family has no use for one. ISSSalvador, for instance,
  // passes a sixth entry and then drops that operation.
  for (int i = 0; i < 6; ++i) v.push_back(op(mensagens[i], elementos[i], acoes[i], respostas[i], resultados[i]));
  return v;
}
}  // namespace

// Writes the six message schemas of the "v03" revision, each with a target namespace of its own
// made of the site, a slash and the file name. The result must equal, character for character, the
// nsMensagem that a family with siteV03 gives its operations, because a message's namespace has to
// match the schema's target for its root to be found.
void escreverSchemasV03(const std::filesystem::path& pasta, const std::string& site) {
  // File name and root differ in wording, so they are paired by hand:
  // "servico_consultar_nfse_rps_envio_v03" declares the root "ConsultarNfseRpsEnvio". The name
  // also ends up inside the namespace, so a rename here changes both the file and the target
  // namespace.
  const std::pair<const char*, const char*> mensagens[] = {
      {"servico_enviar_lote_rps_envio_v03", "EnviarLoteRpsEnvio"},
      {"servico_consultar_situacao_lote_rps_envio_v03", "ConsultarSituacaoLoteRpsEnvio"},
      {"servico_consultar_lote_rps_envio_v03", "ConsultarLoteRpsEnvio"},
      {"servico_consultar_nfse_rps_envio_v03", "ConsultarNfseRpsEnvio"},
      {"servico_consultar_nfse_envio_v03", "ConsultarNfseEnvio"},
      {"servico_cancelar_nfse_envio_v03", "CancelarNfseEnvio"}};
  for (const auto& [nome, raiz] : mensagens) {
    // The stream belongs to the loop body, so each file is flushed and closed before the next one
    // starts and before a validator can open it. Binary mode keeps the bytes as written on every
    // platform.
    std::ofstream o(pasta / (std::string(nome) + ".xsd"), std::ios::binary);
    // Only the root's name and namespace are pinned. The children are a lax wildcard: an element
    // is checked if a declaration for it is known and accepted otherwise, and with minOccurs 0 an
    // empty root passes too. The attributes are skipped, so an Id on the root does no harm.
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
         "targetNamespace=\"" << site << "/" << nome << ".xsd\" elementFormDefault=\"qualified\"><xs:element name=\""
      << raiz << "\"><xs:complexType><xs:sequence><xs:any namespace=\"##any\" processContents=\"lax\" minOccurs=\"0\" "
         "maxOccurs=\"unbounded\"/></xs:sequence><xs:anyAttribute processContents=\"skip\"/></xs:complexType>"
         "</xs:element></xs:schema>";
  }
}

// Builds the whole list afresh on each call and returns it by value, so a test may alter its copy
// without touching another's. Each family lives in its own block, is completed there and is copied
// by push_back, hence a change made to f after the push would be lost. City codes are not unique
// in the list (Thema and DBSeller share one, as do Abaco and FISSLex); this works because
// ambiente() writes a table with a single city.
std::vector<Familia> familias() {
  // The same CA file is given for both of the last two positions of every service description, so
  // a single authority stands behind each certificate check in these families.
  const std::string ca = testCertificates().caPem.string();
  std::vector<Familia> v;
  {
    // The pattern most families follow: the namespace is written once, in the field that goes to
    // the city table, and n copies it for the service's side. The component therefore has to take
    // it from the table to match what the service expects.
    Familia f{"BHISS", 3106200, "http://ws.bhiss.test/nfse", "", "", {}, true};
    const std::string n = f.nsTabela;
    // Element and action are separate names and need not agree: the range query travels in
    // "ConsultarNfsePorFaixaRequest" while its action ends in "ConsultarNfse". The namespace has
    // no final slash here, so each action adds one. The two trailing arguments rename both the
    // message and the response at position 4.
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
    // Same shape as BHISS, but the answer comes escaped instead of as CDATA and the list of signed
    // messages is empty. The RPS query also differs between element and action:
    // "ConsultarNfseRpsRequest" against "ConsultarNfsePorRps".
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
    // The namespace is a fixed "urn:NFSE" and the actions join it to the operation with "#". In
    // the signed list each pair names a message and the element its signature covers: for the
    // batch that is the inner "LoteRps", while the situation, batch and RPS queries name
    // themselves, that is, the whole message. The NFS-e query is absent from the list. The
    // spelling "RecepcionarLoteRPS" must keep its capitals in both element and action.
    f.servico = {false, "urn:NFSE", kLongo, tk::CorpoMunicipal::EscapadoUnico, "inputXML", "",
                 tk::RespostaMunicipal::Escapada,
                 seis({"RecepcionarLoteRPSRequest", "ConsultarSituacaoLoteRpsRequest", "ConsultarLoteRpsRequest",
                       "ConsultarNfseRpsRequest", "ConsultarNfseRequest", "CancelarNfseRequest"},
                      {"urn:NFSE#RecepcionarLoteRPS", "urn:NFSE#ConsultarSituacaoLoteRps", "urn:NFSE#ConsultarLoteRps",
                       "urn:NFSE#ConsultarNfseRps", "urn:NFSE#ConsultarNfse", "urn:NFSE#CancelarNfse"},
                      std::vector<std::string>(6, "outputXML")),
                 {{"EnviarLoteRpsEnvio", "LoteRps"},
                  {"ConsultarSituacaoLoteRpsEnvio", "ConsultarSituacaoLoteRpsEnvio"},
                  {"ConsultarLoteRpsEnvio", "ConsultarLoteRpsEnvio"},
                  {"ConsultarNfseRpsEnvio", "ConsultarNfseRpsEnvio"},
                  {"CancelarNfseEnvio", "InfPedidoCancelamento"}},
                 "id", "", ca, ca};
    v.push_back(f);
  }
  {
    Familia f{"GovBr", 2408003, "http://tempuri.org", "", "", {}, false};
    const std::string n = f.nsTabela;
    // The actions are split over two contracts: sending and cancelling go under "INFSEGeracao",
    // the four queries under "INFSEConsultas". The signature of a batch sits on each "InfRps" and
    // not on "LoteRps", unlike in the families above.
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
    // The table holds just the bare host, and the full namespace has to be composed from it:
    // scheme, alias, host and the path with "?wsdl". That is why n is written out here instead of
    // being copied from nsTabela as in the other blocks. The actions then append "#" and the
    // message's name.
    const std::string n = "http://teste.horus.test/service?wsdl";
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
    // The messages' namespace comes from xmlNsTabela, the second table entry, so the component
    // must keep the two entries apart: one for the operations and the other for the messages. This
    // table namespace already ends in a slash, so "RecepcionarLoteRps" is appended directly;
    // another slash would change the action. The answer is read from the children of "<Op>Result".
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
  // Recife and Rio share operations, fields and action pattern, so one pass builds both and the
  // flag rio picks the differences: city, namespaces, what is signed and where the generated NFS-e
  // is answered.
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
    // Recife keeps the empty list given above, so this assignment is what makes Rio's
    // cancellation, and nothing else there, a signed message.
    if (rio) f.servico.assinados = {{"CancelarNfseEnvio", "InfPedidoCancelamento"}};
    // The unitary send in the municipality's own RPS namespace: all of it in Recife, the
    // message and its Rps in Rio with each InfRps in the layout's; Rio answers with the
    // NFS-e under the root.
    tk::OperacaoMunicipal gerar = op("GerarNfseEnvio", "GerarNfseRequest", n + "GerarNfse", "GerarNfseResposta", "outputXML");
    gerar.nsMensagem = rio ? "http://notacarioca.rio.gov.br/WSNacional/XSD/1/nfse_pcrj_v01.xsd"
                           : "http://nfse.recife.pe.gov.br/WSNacional/XSD/1/nfse_recife_v01.xsd";
    gerar.nsRps = gerar.nsMensagem;
    // In Recife the three namespaces are equal. In Rio the message and its Rps use the city's
    // namespace while InfRps goes back to the layout's, so a child changes namespace within one
    // message.
    gerar.nsInfRps = rio ? kLongo : gerar.nsMensagem;
    f.servico.operacoes.push_back(gerar);
    f.servico.gerarNfseNaRaiz = rio;
    v.push_back(f);
  }
  {
    // The header of versao "1" and versaoDados "2"; no SOAP action.
    Familia f{"ISSNatal", 2408102, "https://wsnfsev1homologacao.natal.test/axis2/services/NfseWSService", "", "", {}, true};
    // The actions are a list of six blanks because seis() reads six entries in any case; passing a
    // shorter vector would read past its end.
    f.servico = {false, f.nsTabela, kLongo, tk::CorpoMunicipal::EscapadoPar, "nfseDadosMsg", "nfseCabecMsg",
                 tk::RespostaMunicipal::Escapada,
                 seis({"RecepcionarLoteRpsRequest", "ConsultarSituacaoLoteRpsRequest", "ConsultarLoteRpsRequest",
                       "ConsultarNfsePorRpsRequest", "ConsultarNfseRequest", "CancelarNfseRequest"},
                      std::vector<std::string>(6, ""), std::vector<std::string>(6, "outputXML")),
                 {{"EnviarLoteRpsEnvio", "LoteRps"}, {"CancelarNfseEnvio", "InfPedidoCancelamento"}},
                 "Id", "1", ca, ca};
    // The header carries two versions that differ here: the service block's "1" is the version of
    // the header itself, and this is the one of the data. Using one value for both would fail for
    // this family.
    f.servico.versaoDadosCabecalho = "2";
    // Its revision: the NBS code and the IBS/CBS group after the municipality.
    f.servico.revisaoSchema = {{"<!-- ISS Salvador's revision",
                                "<xs:element name=\"CodigoNbs\" type=\"xs:string\"/><xs:element name=\"IBSCBS\" "
                                "type=\"tcQualquer\" minOccurs=\"0\"/><!-- ISS Salvador's revision"}};
    v.push_back(f);
  }
  {
    Familia f{"Lexsom", 3303302, "http://lexsom.test/nfse/", "", "", {}, false};
    const std::string n = f.nsTabela;
    // The provider's own names: "RecebeLoteRPS", "ConsultaNFSE" and "CancelamentoNFSE" cannot be
    // derived from the layout's names, so the list is spelled out and actions and results are
    // derived from it.
    std::vector<std::string> el{"RecebeLoteRPS", "ConsultarSituacaoLoteRPS", "ConsultarLoteRPS", "ConsultarNFSEPorRPS",
                                "ConsultaNFSE", "CancelamentoNFSE"};
    std::vector<std::string> acoes, res;
    // The comma joins both pushes into the single statement of the unbraced loop; with a semicolon
    // the second would fall outside the loop, where e does not exist. "RecebeLoteRPS" gives the
    // result "RecebeLoteRPSResult".
    for (const auto& e : el) acoes.push_back(n + e), res.push_back(e + "Result");
    f.servico = {false, n, kLongo, tk::CorpoMunicipal::UnicoBruto, "xml", "", tk::RespostaMunicipal::Escapada,
                 seis(el, acoes, res), {{"EnviarLoteRpsEnvio", "LoteRps"}, {"CancelarNfseEnvio", "InfPedidoCancelamento"}},
                 "id", "", ca, ca};
    v.push_back(f);
  }
  {
    // Up to three RPS go to the limited operation.
    Familia f{"Thema", 4314902, "http://nfse.thema.test", "", "", {}, true};
    // The first entry is the limited batch operation, so position 0 stands for small batches here.
    // The actions are "urn:" plus the element's name, with its lower-case first letter.
    std::vector<std::string> el{"recepcionarLoteRpsLimitado", "consultarSituacaoLoteRps", "consultarLoteRps",
                                "consultarNfsePorRps", "consultarNfse", "cancelarNfse"};
    std::vector<std::string> acoes;
    for (const auto& e : el) acoes.push_back("urn:" + e);
    f.servico = {false, f.nsTabela, kLongo, tk::CorpoMunicipal::EscapadoUnico, "xml", "", tk::RespostaMunicipal::Escapada,
                 seis(el, acoes, std::vector<std::string>(6, "return")),
                 {{"EnviarLoteRpsEnvio", "InfRps"}, {"CancelarNfseEnvio", "InfPedidoCancelamento"}}, "id", "", ca, ca};
    // A second operation for the same message, at position 6. The message's name alone therefore
    // does not identify an operation in this family: element and action tell "recepcionarLoteRps"
    // from "recepcionarLoteRpsLimitado".
    f.servico.operacoes.push_back(
        op("EnviarLoteRpsEnvio", "recepcionarLoteRps", "urn:recepcionarLoteRps", "EnviarLoteRpsResposta", "return"));
    // The batch is answered with its NFS-e too (the synchronous batch reads them).
    f.servico.nfseNoLote = true;
    // Its revision: the construction work under "ContrucaoCivil".
    f.servico.revisaoSchema = {{"<xs:element name=\"ConstrucaoCivil\"", "<xs:element name=\"ContrucaoCivil\""}};
    v.push_back(f);
  }
  {
    // The key beside the message's content (last in the situation query); the NFS-e
    // query and the cancellation as escaped pairs.
    Familia f{"Kalana", 2111300, "http://kalana.test/wsnfe", "", "", {}, false};
    // ChaveConteudo is the body form given for the service as a whole. The operations that depart
    // from it are overridden one by one below, by their position in seis().
    f.servico = {false, f.nsTabela, kLongo, tk::CorpoMunicipal::ChaveConteudo, "nfseDadosMsg", "nfseCabecMsg",
                 tk::RespostaMunicipal::Escapada,
                 seis({"EnviarLoteRpsEnvio", "ConsultarSituacaoLoteRpsEnvio", "ConsultarLoteRpsEnvio",
                       "ConsultarNfsePorRpsEnvio", "ConsultarNfseRequest", "CancelarNfseRequest"},
                      std::vector<std::string>(6, ""), {"", "", "", "", "outputXML", "outputXML"}, "ConsultarNfseEnvio",
                      "ConsultarNfseResposta"),
                 {}, "Id", "1.00", ca, ca};
    // Position 1 is the situation query, where the order of key and content is reversed.
    f.servico.operacoes[1].corpo = tk::CorpoMunicipal::ConteudoChave;
    // seis() gave position 3 the response "ConsultarNfseRpsResposta"; this provider's root has
    // "Por" in it, matching its element "ConsultarNfsePorRpsEnvio".
    f.servico.operacoes[3].resposta = "ConsultarNfsePorRpsResposta";
    // Positions 4 and 5 are the NFS-e query and the cancellation, the same two that were given
    // "outputXML" as their result. The body form and the result name change together.
    f.servico.operacoes[4].corpo = f.servico.operacoes[5].corpo = tk::CorpoMunicipal::EscapadoPar;
    // ambiente() copies this value into the emitter's access key, so the component sends the very
    // key the service holds.
    f.servico.chave = "CHAVE-KALANA-1";
    v.push_back(f);
  }
  for (const char* nome : {"DBSeller", "Contass"}) {
    // The message as CDATA in the field "xml" of the operation under "e", whose
    // namespace is the service's origin and environment; no header; no Id on the batch.
    Familia f{nome, std::string(nome) == "DBSeller" ? 4314902 : 3170206, "", "", "", {}, true};
    std::vector<std::string> el{"RecepcionarLoteRps", "ConsultarSituacaoLoteRps", "ConsultarLoteRps",
                                "ConsultarNfsePorRps", "ConsultarNfse", "CancelarNfse"};
    // "{origem}" is a placeholder, not part of a final namespace: the service's origin is not
    // known while this list is being built, since the address is given later to ambiente().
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
    // "Tinus102" is a name for this list. ambiente() writes the provider as "Tinus" for both, and
    // the version in the table is what separates them.
    Familia f{v102 ? "Tinus102" : "Tinus", v102 ? 2507507 : 2611101, v102 ? "" : hom, "", "", {}, true};
    // One value serves as the namespace of the operations and of the messages. In version 1.00 it
    // is the homologation host, while the actions built on the next line start from the production
    // host, so the two must not be merged into one variable.
    const std::string ns = v102 ? std::string(kCurto) : hom;
    const std::string a = (v102 ? std::string(kCurto) : pro) + "/WSNFSE.";
    std::vector<std::string> el{"RecepcionarLoteRps", "ConsultarSituacaoLoteRps", "ConsultarLoteRps",
                                "ConsultarNfsePorRps", "ConsultarNfse", "CancelarNfse"};
    std::vector<std::string> acoes, resultados;
    for (const std::string& e : el) {
      // The operation's name appears twice: "RecepcionarLoteRps" yields an action ending in
      // "/WSNFSE.RecepcionarLoteRps.RecepcionarLoteRps".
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
      // This goes into the ini file as it stands, right after the version line, so it must bring
      // its own line end; without it the next key would be glued to this value.
      f.tabelaExtra = "ProNameSpace=" + pro + "\r\n";
      // The component's schema is written for the production namespace while the service's
      // messages are in the homologation one. ambiente() produces this second schema apart from
      // the service's own and stores it under this file name.
      f.schemaCliente = "nfsetinus.xsd";
      f.nsSchemaCliente = pro;
    }
    v.push_back(f);
  }
  {
    // Abaco: "e:<Op>.Execute" with the escaped pair in Nfsecabecmsg and Nfsedadosmsg, actions
    // the namespace + "action/A<OP>.Execute", the answer in Outputxml; the messages in the
    // service's namespace against its own schema; the batch signed without URI.
    Familia f{"Abaco", 5103403, "http://nfse.abaco.test/", "", "", {}, true};
    const std::string n = f.nsTabela;
    std::vector<std::string> el{"RecepcionarLoteRPS", "ConsultarSituacaoLoteRps", "ConsultarLoteRps",
                                "ConsultarNfsePorRps", "ConsultarNfse", "CancelarNfse"};
    std::vector<std::string> elementos, acoes;
    for (const std::string& e : el) {
      std::string a = e;
      // The cast to unsigned char is required: toupper has undefined behaviour for negative values
      // other than EOF, which a plain char may hold.
      for (char& c : a) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      // "RecepcionarLoteRPS" becomes the element "RecepcionarLoteRPS.Execute", with its case kept,
      // and an action ending in "action/ARECEPCIONARLOTERPS.Execute". The upper-case copy must not
      // leak into the element, hence the separate string a.
      elementos.push_back(e + ".Execute");
      acoes.push_back(n + "action/A" + a + ".Execute");
    }
    // Field and result names have a single capital ("Nfsedadosmsg", "Outputxml"). XML names are
    // case-sensitive, so they cannot be swapped for the "nfseDadosMsg" and "outputXML" of other
    // families.
    f.servico = {false, n, n, tk::CorpoMunicipal::EscapadoPar, "Nfsedadosmsg", "Nfsecabecmsg",
                 tk::RespostaMunicipal::Escapada, seis(elementos, acoes, std::vector<std::string>(6, "Outputxml")),
                 {{"EnviarLoteRpsEnvio", "LoteRps"}}, "id", "201001", ca, ca};
    // The header's own version is the "201001" above and the data version is this one, as with
    // ISSNatal the two are independent. The client schema below uses the same namespace as the
    // messages.
    f.servico.versaoDadosCabecalho = "V2010";
    f.schemaCliente = "nfse_v2010.xsd";
    f.nsSchemaCliente = n;
    v.push_back(f);
  }
  {
    // WebISS 1.00: the operation element in the service's namespace with "cabec" and "msg"
    // escaped, actions "<ns>INfseServices/<Op>", the answer in "<Op>Result"; the messages in
    // the "/nfse" namespace, each checked by the provider against its own schema file.
    Familia f{"WebISS", 3301009, "http://tempuri.org/", "", "", {}, true};
    const std::string n = f.nsTabela;
    const std::string nsm = "http://www.abrasf.org.br/nfse";
    std::vector<std::string> el{"RecepcionarLoteRps", "ConsultarSituacaoLoteRps", "ConsultarLoteRps",
                                "ConsultarNfsePorRps", "ConsultarNfse", "CancelarNfse"};
    std::vector<std::string> acoes, res;
    // The namespace ends in a slash, so "INfseServices/" follows directly; the result for
    // "ConsultarNfse" is "ConsultarNfseResult".
    for (const std::string& e : el) acoes.push_back(n + "INfseServices/" + e), res.push_back(e + "Result");
    f.servico = {false, n, nsm, tk::CorpoMunicipal::EscapadoPar, "msg", "cabec", tk::RespostaMunicipal::Escapada,
                 seis(el, acoes, res), {{"EnviarLoteRpsEnvio", "LoteRps"}}, "Id", "1.00", ca, ca};
    const char* const arquivos[] = {"servico_enviar_lote_rps_envio.xsd", "servico_consultar_situacao_lote_rps_envio.xsd",
                                    "servico_consultar_lote_rps_envio.xsd", "servico_consultar_nfse_rps_envio.xsd",
                                    "servico_consultar_nfse_envio.xsd", "servico_cancelar_nfse_envio.xsd"};
    // Each row is file name, target namespace and root element, the order escreverSchemasFamilia()
    // reads. The roots are taken from the operations, so this must run after f.servico is
    // assigned. All six files share one target namespace and differ in the root they declare.
    for (int i = 0; i < 6; ++i) f.schemas.push_back({arquivos[i], nsm, f.servico.operacoes[i].mensagem});
    v.push_back(f);
  }
  {
    // ISSNet 1.00: each message escaped with its declaration in "xml" of an operation element
    // of the service's namespace, actions "<ns>/<Op>", the answer in "<Op>Result"; the
    // messages in the provider's schema namespaces, the complex elements in "tc"; the
    // cancellation in "p1:CancelarNfseEnvio" around the signed "Pedido".
    const std::string site = "http://www.issnet.test";
    Familia f{"ISSNet", 5002704, site + "/webservice/nfd", site, "", {}, true};
    // Two bases from one site: n is the service's namespace, also sent to the table, and vsd is
    // the folder under which the schemas' namespaces are formed.
    const std::string n = f.nsTabela, vsd = site + "/webserviceabrasf/vsd/";
    std::vector<std::string> el{"RecepcionarLoteRps", "ConsultaSituacaoLoteRPS", "ConsultarLoteRps",
                                "ConsultarNFSePorRPS", "ConsultarNfse", "CancelarNfse"};
    std::vector<std::string> acoes, res;
    for (const std::string& e : el) acoes.push_back(n + "/" + e), res.push_back(e + "Result");
    f.servico = {false, n, vsd + "tipos_complexos.xsd", tk::CorpoMunicipal::EscapadoUnico, "xml", "",
                 tk::RespostaMunicipal::Escapada, seis(el, acoes, res),
                 {{"EnviarLoteRpsEnvio", "LoteRps"}, {"CancelarNfseEnvio", "InfPedidoCancelamento"}}, "Id", "", ca, ca};
    const char* const arquivos[] = {"servico_enviar_lote_rps_envio.xsd", "servico_consultar_situacao_lote_rps_envio.xsd",
                                    "servico_consultar_lote_rps_envio.xsd", "servico_consultar_nfse_rps_envio.xsd",
                                    "servico_consultar_nfse_envio.xsd", "servico_cancelar_nfse_envio.xsd"};
    for (int i = 0; i < 6; ++i) {
      // The operation and its schema get the same string, built from the same file name. If they
      // drifted apart, a correct message would fail validation because its root would not be
      // declared in the target namespace.
      f.servico.operacoes[i].nsMensagem = vsd + arquivos[i];
      f.schemas.push_back({arquivos[i], vsd + arquivos[i], f.servico.operacoes[i].mensagem});
    }
    // The messages are spread over one namespace per message plus the one of the complex types,
    // which a single layout schema with one target namespace cannot describe. The rows added above
    // cover the roots instead.
    f.servico.validarSchema = false;
    v.push_back(f);
  }
  {
    // Betha 1.00 (no "SubVersao": the ns3 form): each message itself as the SOAP body,
    // without SOAP action, its root in "ns3" around children without namespace (so the
    // layout's schema does not apply); the RPS query under "ConsultarNfsePorRpsEnvio"; the
    // cancellation's root around the signed "Pedido". Each message checked by the provider
    // against its own schema file.
    const std::string n = "http://www.betha.com.br/e-nota-contribuinte-ws";
    Familia f{"Betha", 4204202, "", "", "", {}, true};
    const std::vector<std::string> el{"EnviarLoteRpsEnvio",       "ConsultarSituacaoLoteRpsEnvio", "ConsultarLoteRpsEnvio",
                                      "ConsultarNfsePorRpsEnvio", "ConsultarNfseEnvio",            "CancelarNfseEnvio"};
    // The messages travel as the SOAP body itself, so there is no wrapping operation: the list el
    // holds the messages' own roots and serves as the elements.
    f.servico = {false, n, n, tk::CorpoMunicipal::Direto, "", "", tk::RespostaMunicipal::Marcacao,
                 seis(el, std::vector<std::string>(6, ""), std::vector<std::string>(6, "")),
                 {{"EnviarLoteRpsEnvio", "LoteRps"}, {"CancelarNfseEnvio", "InfPedidoCancelamento"}}, "Id", "", ca, ca};
    f.servico.validarSchema = false;
    const char* const arquivos[] = {"servico_enviar_lote_rps_envio_v01.xsd", "servico_consultar_situacao_lote_rps_envio_v01.xsd",
                                    "servico_consultar_lote_rps_envio_v01.xsd", "servico_consultar_nfse_rps_envio_v01.xsd",
                                    "servico_consultar_nfse_envio_v01.xsd", "servico_cancelar_nfse_envio_v01.xsd"};
    // The root comes from el and not from the operation's mensagem, and the difference matters at
    // position 3: seis() calls that message "ConsultarNfseRpsEnvio", while on the wire its root is
    // "ConsultarNfsePorRpsEnvio".
    for (int i = 0; i < 6; ++i) f.schemas.push_back({arquivos[i], n, el[static_cast<std::size_t>(i)]});
    v.push_back(f);
  }
  {
    // Pronim 1.00: "tem:<Op>" with the message alone escaped in "xmlEnvio", the header in the
    // SOAP Header; the messages without namespace (the service's schema has none), checked
    // by the provider against the layout's schema in its namespace; no client certificate.
    Familia f{"Pronim", 3506003, "", "", "", {}, false};
    const std::string n = "http://tempuri.org/";
    const std::vector<std::string> el{"RecepcionarLoteRps", "ConsultarSituacaoLoteRps", "ConsultarLoteRps",
                                      "ConsultarNfsePorRps", "ConsultarNfse", "CancelarNfse"};
    // Parallel to el by position: generation for the first and last operations, queries for the
    // four between them. Reordering one list without the other would send an operation under the
    // wrong contract.
    const char* const servicos[] = {"INFSEGeracao/", "INFSEConsultas/", "INFSEConsultas/",
                                    "INFSEConsultas/", "INFSEConsultas/", "INFSEGeracao/"};
    std::vector<std::string> acoes, res;
    // Position 0 gives an action ending in "INFSEGeracao/RecepcionarLoteRps" and the result
    // "RecepcionarLoteRpsResult". As in the other derived lists, the comma keeps both pushes
    // inside the loop.
    for (int i = 0; i < 6; ++i) acoes.push_back(n + servicos[i] + el[i]), res.push_back(el[i] + "Result");
    f.servico = {false, n, "", tk::CorpoMunicipal::EscapadoUnico, "xmlEnvio", "", tk::RespostaMunicipal::Escapada,
                 seis(el, acoes, res), {{"EnviarLoteRpsEnvio", "LoteRps"}}, "id", "", ca, ca};
    // The revision applies to the service's schema only. ambiente() writes the client's copy from
    // nsSchemaCliente without any revision, so the two sides validate the same layout under
    // different namespaces.
    f.servico.revisaoSchema = {{" targetNamespace=\"\"", ""}};
    f.schemaCliente = "nfse.xsd";
    f.nsSchemaCliente = kLongo;
    v.push_back(f);
  }
  {
    // SilTecnologia 1.00: lower-case "ns2" operations with the message alone as CDATA in
    // "xml", no header, an empty SOAP action, the answer in "return"; the batch signed
    // without URI; no client certificate.
    Familia f{"SilTecnologia", 3118601, "", "", "", {}, false};
    // The capitals are irregular and deliberate data: "consultarLoteRps" but
    // "consultarSituacaoLoteRPS" and "consultarNFSePorRPS". The names must be copied exactly and
    // cannot be generated from the layout's.
    const std::vector<std::string> el{"recepcionarLoteRps", "consultarSituacaoLoteRPS", "consultarLoteRps",
                                      "consultarNFSePorRPS", "consultarNfse", "cancelarNfse"};
    f.servico = {false, "http://nfse.abrasf.org.br", kLongo, tk::CorpoMunicipal::CdataUnico, "xml", "",
                 tk::RespostaMunicipal::Escapada, seis(el, std::vector<std::string>(6, ""), std::vector<std::string>(6, "return")),
                 {{"EnviarLoteRpsEnvio", "LoteRps"}}, "Id", "", ca, ca};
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
    // The operation's element is the bare name from el; the element inside it, which holds the
    // header and message pair, takes that name with this suffix, as in
    // "RecepcionarLoteRpsRequest".
    f.servico.sufixoInterno = "Request";
    // Its revision: the NBS code and the IBS/CBS operation and classification before
    // the description.
    f.servico.revisaoSchema = {{"<xs:element name=\"Discriminacao\">",
                                "<xs:element name=\"CodigoNbs\" type=\"xs:string\" minOccurs=\"0\"/><xs:element "
                                "name=\"IndOp\" type=\"xs:string\"/><xs:element name=\"CclassTrib\" type=\"xs:string\"/>"
                                "<xs:element name=\"Discriminacao\">"}};
    v.push_back(f);
  }
  {
    // Operation elements of its own naming; the queries as markup without their root,
    // answered by the whole response element.
    Familia f{"FISSLex", 5103403, "", "", "", {}, true};
    using C = tk::CorpoMunicipal;
    using R = tk::RespostaMunicipal;
    // Each operation has a field, body form and answer form of its own, which seis() cannot
    // express, so this helper takes them as arguments and the six are listed by hand, still in the
    // layout's order.
    auto o = [](std::string msg, std::string el, std::string acao, std::string resp, std::string res, std::string campo,
                C corpo, R forma) {
      // Two names are needed because element and action do not follow from each other:
      // "RecepcionarLoteRps" gives "WS_RecepcionarLoteRps.Execute", and "WS_RECEPCIONARLOTERPS"
      // gives "FISS-LEXaction/AWS_RECEPCIONARLOTERPS.Execute".
      tk::OperacaoMunicipal x = op(msg, "WS_" + el + ".Execute", "FISS-LEXaction/A" + acao + ".Execute", resp, res);
      x.corpo = corpo;
      x.formaResposta = forma;
      x.campo = campo;
      return x;
    };
    // Body and answer forms go in pairs: the batch and the cancellation are escaped and answered
    // as Marcacao, the four queries are put in the field as content and answered as Filhos. The
    // forms given for the service as a whole equal those of the first pair.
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
    // The types have a namespace of their own, given here as that of the messages in general; the
    // namespace of each message is set in the loop below. The queries are signed under their own
    // names, meaning the whole message, while the cancellation is signed on
    // "InfPedidoCancelamento".
    f.servico = {false, f.nsTabela, site + "/tipos_v03.xsd", tk::CorpoMunicipal::EscapadoPar, "arg1", "arg0",
                 tk::RespostaMunicipal::Escapada,
                 seis({"RecepcionarLoteRpsV3", "ConsultarSituacaoLoteRpsV3", "ConsultarLoteRpsV3", "ConsultarNfsePorRpsV3",
                       "ConsultarNfseV3", "CancelarNfseV3"},
                      std::vector<std::string>(6, ""), std::vector<std::string>(6, "return")),
                 {{"EnviarLoteRpsEnvio", "LoteRps"},
                  {"ConsultarSituacaoLoteRpsEnvio", "ConsultarSituacaoLoteRpsEnvio"},
                  {"ConsultarLoteRpsEnvio", "ConsultarLoteRpsEnvio"},
                  {"ConsultarNfseRpsEnvio", "ConsultarNfseRpsEnvio"},
                  {"ConsultarNfseEnvio", "ConsultarNfseEnvio"},
                  {"CancelarNfseEnvio", "InfPedidoCancelamento"}},
                 "Id", "3", ca, ca};
    const char* ns[] = {"/servico_enviar_lote_rps_envio_v03.xsd", "/servico_consultar_situacao_lote_rps_envio_v03.xsd",
                        "/servico_consultar_lote_rps_envio_v03.xsd", "/servico_consultar_nfse_rps_envio_v03.xsd",
                        "/servico_consultar_nfse_envio_v03.xsd", "/servico_cancelar_nfse_envio_v03.xsd"};
    // Every entry starts with a slash because the site has none at its end. The entries follow
    // seis() by position, so the array cannot be sorted or shortened.
    for (int i = 0; i < 6; ++i) f.servico.operacoes[i].nsMensagem = site + ns[i];
    // The queries listed as signed have no Id of their own to point at, so their signature refers
    // to the whole message.
    f.servico.semUriMensagemInteira = true;
    // The RPS query is answered under the same root as the NFS-e query, "ConsultarNfseResposta",
    // replacing the "ConsultarNfseRpsResposta" that seis() set.
    f.servico.operacoes[3].resposta = "ConsultarNfseResposta";
    f.servico.validarSchema = false;
    v.push_back(f);
  }
  {
    // The "v03" revision: a namespace per message, the types in "tipos", the "V3"
    // operations in the prefix "nfse" with the bare operation name as action; CDATA for
    // the batch and the NFS-e query, escaped for the others; the batch and the queries
    // signed (those without an Id whole).
    Familia f{"ISSSJP", 4125506, "http://nfse.sjp.test", "http://nfse.sjp.test", "", {}, true};
    const std::string site = f.xmlNsTabela;
    // A value here is what makes escreverSchemasFamilia() write the six "v03" files. They are
    // built from this same site, so their target namespaces coincide with those assigned to the
    // operations below.
    f.siteV03 = site;
    // The elements carry the prefix "nfse_" and the actions do not, so they are listed separately:
    // "nfse_CancelarNfseV3" is called with the action "CancelarNfseV3". The cancellation is
    // missing from the signed list, unlike in Ginfes.
    f.servico = {false, f.nsTabela, site + "/tipos_v03.xsd", tk::CorpoMunicipal::CdataPar, "arg1", "arg0",
                 tk::RespostaMunicipal::Escapada,
                 seis({"nfse_RecepcionarLoteRpsV3", "nfse_ConsultarSituacaoLoteRpsV3", "nfse_ConsultarLoteRpsV3",
                       "nfse_ConsultarNfsePorRpsV3", "nfse_ConsultarNfseV3", "nfse_CancelarNfseV3"},
                      {"RecepcionarLoteRpsV3", "ConsultarSituacaoLoteRpsV3", "ConsultarLoteRpsV3", "ConsultarNfsePorRpsV3",
                       "ConsultarNfseV3", "CancelarNfseV3"},
                      std::vector<std::string>(6, "return")),
                 {{"EnviarLoteRpsEnvio", "LoteRps"},
                  {"ConsultarSituacaoLoteRpsEnvio", "ConsultarSituacaoLoteRpsEnvio"},
                  {"ConsultarLoteRpsEnvio", "ConsultarLoteRpsEnvio"},
                  {"ConsultarNfseRpsEnvio", "ConsultarNfseRpsEnvio"},
                  {"ConsultarNfseEnvio", "ConsultarNfseEnvio"}},
                 "Id", "3", ca, ca};
    const char* ns[] = {"/servico_enviar_lote_rps_envio_v03.xsd", "/servico_consultar_situacao_lote_rps_envio_v03.xsd",
                        "/servico_consultar_lote_rps_envio_v03.xsd", "/servico_consultar_nfse_rps_envio_v03.xsd",
                        "/servico_consultar_nfse_envio_v03.xsd", "/servico_cancelar_nfse_envio_v03.xsd"};
    for (int i = 0; i < 6; ++i) f.servico.operacoes[i].nsMensagem = site + ns[i];
    // The service's form is CdataPar, which stays in force for positions 0 and 4, the batch and
    // the NFS-e query. These four, the situation, batch and RPS queries and the cancellation, are
    // switched to the escaped pair.
    for (int i : {1, 2, 3, 5}) f.servico.operacoes[i].corpo = tk::CorpoMunicipal::EscapadoPar;
    f.servico.validarSchema = false;
    v.push_back(f);
  }
  {
    // The message as CDATA in one field, no cancellation, the receipt's date as day/month/year.
    Familia f{"ISSSalvador", 2927408, "http://tempuri.org/", "", "", {}, true};
    const std::string n = f.nsTabela;
    // Each operation is under a contract of its own, as in "IEnvioLoteRPS/EnviarLoteRPS", so the
    // actions are spelled out. The cancellation's entries just fill the sixth place that seis()
    // reads.
    f.servico = {false, n, kLongo, tk::CorpoMunicipal::CdataUnico, "loteXML", "", tk::RespostaMunicipal::Escapada,
                 seis({"EnviarLoteRPS", "ConsultarSituacaoLoteRPS", "ConsultarLoteRPS", "ConsultarNfseRPS", "ConsultarNfse",
                       "CancelarNfse"},
                      {n + "IEnvioLoteRPS/EnviarLoteRPS", n + "IConsultaSituacaoLoteRPS/ConsultarSituacaoLoteRPS",
                       n + "IConsultaLoteRPS/ConsultarLoteRPS", n + "IConsultaNfseRPS/ConsultarNfseRPS",
                       n + "IConsultaNfse/ConsultarNfse", ""},
                      {"EnviarLoteRPSResult", "ConsultarSituacaoLoteRPSResult", "ConsultarLoteRPSResult",
                       "ConsultarNfseRPSResult", "ConsultarNfseResult", ""}),
                 {{"EnviarLoteRpsEnvio", "InfRps"}}, "id", "", ca, ca};
    // Removes the cancellation, the last of the six, and leaves five operations. Positions 0 to 4
    // are unaffected, but nothing may index position 5 in this family.
    f.servico.operacoes.pop_back();
    // Positions 3 and 4, the RPS and NFS-e queries, use another field name; the batch, its
    // situation and its query stay with "loteXML".
    f.servico.operacoes[3].campo = f.servico.operacoes[4].campo = "consultaxml";
    f.servico.dataRecebimentoDMA = true;
    // Goes with the operation dropped above: the family is marked as one without cancellation, so
    // both must change together if a cancellation is ever added.
    f.cancela = false;
    v.push_back(f);
  }
  {
    // The message unchanged inside the "urn" element; namespace and action from the table.
    Familia f{"ISSIntel", 3170206, "http://issintel.test/webservices/abrasf/api", "", "", {}, true};
    // The action's base is a table entry of its own, written by ambiente() as HomSoapAction. It
    // ends in a slash and the namespace does not, so one cannot stand in for the other; the
    // actions are this base plus the bare operation name.
    f.soapActionTabela = "http://issintel.test/webservices/abrasf/api/";
    const std::string sa = f.soapActionTabela;
    std::vector<std::string> el{"RecepcionarLoteRps", "ConsultarSituacaoLoteRps", "ConsultarLoteRps", "ConsultarNfsePorRps",
                                "ConsultarNfse", "CancelarNfse"};
    std::vector<std::string> acoes;
    for (const auto& e : el) acoes.push_back(sa + e);
    f.servico = {false, f.nsTabela, kCurto, tk::CorpoMunicipal::BrutoPrefixado, "", "", tk::RespostaMunicipal::Marcacao,
                 seis(el, acoes, std::vector<std::string>(6, "")),
                 {{"EnviarLoteRpsEnvio", "LoteRps"}, {"CancelarNfseEnvio", "InfPedidoCancelamento"}}, "Id", "", ca, ca};
    // Its revision: the national service code and the NBS after the item, the federal
    // PIS/COFINS data after the values.
    f.servico.revisaoSchema = {
        {"<xs:element name=\"CodigoCnae\"",
         "<xs:element name=\"CodigoServicoNacional\" type=\"xs:string\" minOccurs=\"0\"/><xs:element name=\"CodigoNbs\" "
         "type=\"xs:string\" minOccurs=\"0\"/><xs:element name=\"CodigoCnae\""},
        {"<xs:element name=\"DescontoCondicionado\" type=\"tsValor\" minOccurs=\"0\"/>",
         "<xs:element name=\"DescontoCondicionado\" type=\"tsValor\" minOccurs=\"0\"/><xs:element name=\"TpRetPisCofins\" "
         "type=\"xs:string\"/><xs:element name=\"PisCofinsCst\" type=\"xs:string\"/><xs:element name=\"BcPisCofins\" "
         "type=\"tsValor\" minOccurs=\"0\"/><xs:element name=\"AliquotaPis\" type=\"tsValor\" minOccurs=\"0\"/>"
         "<xs:element name=\"AliquotaCofins\" type=\"tsValor\" minOccurs=\"0\"/>"}};
    v.push_back(f);
  }
  {
    // Ginfes's "v03" namespaces, "V4" operations, the texts in fields named after the
    // messages; the cancellation without header, its own namespace without the version.
    Familia f{"ISSFortaleza", 2304400, "https://iss.fortaleza.test/grpfor-iss/ServiceGinfesImplService",
              "http://www.issfortaleza.test", "", {}, true};
    const std::string site = f.xmlNsTabela;
    // The versions are mixed: the situation query stays at "V3" and the cancellation has none,
    // while the other four are "V4". The results are named after each message's response, so here
    // the resultado and resposta of an operation hold the same text.
    f.servico = {false, f.nsTabela, site + "/tipos_v03.xsd", tk::CorpoMunicipal::EscapadoPar, "", "Cabecalho",
                 tk::RespostaMunicipal::Escapada,
                 seis({"RecepcionarLoteRpsV4", "ConsultarSituacaoLoteRpsV3", "ConsultarLoteRpsV4", "ConsultarNfsePorRpsV4",
                       "ConsultarNfseV4", "CancelarNfse"},
                      std::vector<std::string>(6, ""),
                      {"EnviarLoteRpsResposta", "ConsultarSituacaoLoteRpsResposta", "ConsultarLoteRpsResposta",
                       "ConsultarNfseRpsResposta", "ConsultarNfseResposta", "CancelarNfseResposta"}),
                 // The batch on its Id; the queries whole; the cancellation on its provider.
                 {{"EnviarLoteRpsEnvio", "LoteRps"},
                  {"ConsultarSituacaoLoteRpsEnvio", "ConsultarSituacaoLoteRpsEnvio"},
                  {"ConsultarLoteRpsEnvio", "ConsultarLoteRpsEnvio"},
                  {"ConsultarNfseRpsEnvio", "ConsultarNfseRpsEnvio"},
                  {"ConsultarNfseEnvio", "ConsultarNfseEnvio"},
                  {"CancelarNfseEnvio", "Prestador"}},
                 "Id", "3", ca, ca};
    // The last entry lacks both the version and the ".xsd", so the cancellation's namespace cannot
    // be produced by the pattern of the other five.
    const char* ns[] = {"/servico_enviar_lote_rps_envio_v03.xsd", "/servico_consultar_situacao_lote_rps_envio_v03.xsd",
                        "/servico_consultar_lote_rps_envio_v03.xsd", "/servico_consultar_nfse_rps_envio_v03.xsd",
                        "/servico_consultar_nfse_envio_v03.xsd", "/servico_cancelar_nfse_envio"};
    for (int i = 0; i < 6; ++i) {
      f.servico.operacoes[i].nsMensagem = site + ns[i];
      // The field that carries a message has the message's own name, for example
      // "EnviarLoteRpsEnvio". It is copied from the operation, so it must come after f.servico is
      // filled.
      f.servico.operacoes[i].campo = f.servico.operacoes[i].mensagem;
    }
    // The cancellation goes without a header, so it leaves the pair form the rest of the family
    // uses and is sent as a single escaped text.
    f.servico.operacoes[5].corpo = tk::CorpoMunicipal::EscapadoUnico;
    f.servico.validarSchema = false;
    f.servico.cancelamentoSimples = true;
    v.push_back(f);
  }
  {
    // RPC-encoded operations without client certificate: the batch as CDATA, the queries
    // and the cancellation as a bare number, each with the sender's data; its own answers.
    Familia f{"NFSeBrasil", 3304904, "", "http://nfsebrasil.test/nfse/rps/xsd/rps.xsd", "", {}, false};
    // There is no situation operation in the list below, and this tells the tests not to count on
    // one. It also shifts the positions: here 1 is the batch query and 4 the cancellation, unlike
    // in seis().
    f.situacao = false;
    using C = tk::CorpoMunicipal;
    // Element and action share the name: "consultarRPS" gives "tm_lote_rps_service.consultarRPS"
    // and the same text behind "urn:loterpswsdl#". What varies is the field, since a query sends a
    // number under its own name instead of a message.
    auto o = [](const char* msg, const char* el, const char* campo, const char* resposta) {
      tk::OperacaoMunicipal x = op(msg, std::string("tm_lote_rps_service.") + el,
                                   std::string("urn:loterpswsdl#tm_lote_rps_service.") + el, resposta, "return");
      x.campo = campo;
      return x;
    };
    f.servico = {false, "urn:loterpswsdl", "", C::Rpc, "xml", "", tk::RespostaMunicipal::Escapada,
                 {o("EnviarLoteRpsEnvio", "importarLoteRPS", "xml", "RespostaLoteRps"),
                  o("ConsultarLoteRpsEnvio", "consultarLoteRPS", "protocolo", "RespostaLoteRps"),
                  o("ConsultarNfseRpsEnvio", "consultarRPS", "numeroRPS", "RespostaLoteRps"),
                  o("ConsultarNfseEnvio", "consultarNFSE", "numeroNFSE", "ConsultarNfseResposta"),
                  o("CancelarNfseEnvio", "cancelarNFSE", "numeroNFSE", "ConsultarNfseResposta")},
                 {}, "Id", "", ca, ca};
    // Position 0 is the batch, the one operation of the five that carries a document and not a
    // number, so it alone is marked as CDATA.
    f.servico.operacoes[0].cdata = true;
    // A second operation for the batch message, which validates instead of importing. Its element
    // ends in "Request" while its action does not, so the helper above, which uses one name for
    // both, cannot build it.
    tk::OperacaoMunicipal teste = op("EnviarLoteRpsEnvio", "tm_lote_rps_service.testarLoteRPSRequest",
                                     "urn:loterpswsdl#tm_lote_rps_service.testarLoteRPS", "RespostaLoteRps", "return");
    teste.campo = "xml";
    // Only this operation is given the messages' namespace from the table; the others in the list
    // are left without one.
    teste.nsMensagem = f.xmlNsTabela;
    f.servico.operacoes.push_back(teste);
    f.servico.validarSchema = false;
    f.servico.respostaBrasil = true;
    f.servico.chave = "Hash-Brasil-77";
    // The sender's data that goes with each call must match what the component sends. The city
    // number is turned into text from f.cidade, giving "3304904", and the CNPJ is the one
    // ambiente() puts in the emitter, so neither is typed twice.
    f.servico.codMunicipio = std::to_string(f.cidade);
    f.servico.cnpjPrestador = testCertificates().issuerCnpj;
    v.push_back(f);
  }
  {
    // No ABRASF service: the batch uploaded in "ws:doc", the emitter's two keys in every
    // call, small messages of its own, one result element with a text or a document.
    Familia f{"NFEletronica", 3522307, "http://nfeletronica.test/ws_nf/WS_NF_Serv.asmx", "http://nfeletronica.test/nfse",
              "", {}, false};
    // The provider does not follow the layout's sequence of batch, situation and query, so the
    // common cycle is switched off for it.
    f.ciclo = false;
    // Element and last part of the action are the same name. The capture is by reference, so the
    // helper is valid only while f is in scope, which holds for the initialisation just below.
    auto o = [&](const char* msg, const char* el, const char* resultado) {
      tk::OperacaoMunicipal x = op(msg, el, f.nsTabela + "/" + el, "", resultado);
      return x;
    };
    // Five operations in an order of their own, including "ConsultarLinkNfseEnvio", which no other
    // family here has. Positions from seis() do not apply: 2 is the NFS-e query and 4 the
    // cancellation.
    f.servico = {false, f.nsTabela, f.xmlNsTabela, tk::CorpoMunicipal::Token, "", "", tk::RespostaMunicipal::Marcacao,
                 {o("EnviarLoteRpsEnvio", "UploadArquivo", "UploadArquivoResult"),
                  o("ConsultarNfseRpsEnvio", "Consulta_Ref_Detalhe", "Consulta_Ref_DetalheResult"),
                  o("ConsultarNfseEnvio", "ConsultaXmlNota", "ConsultaXmlNotaResult"),
                  o("ConsultarLinkNfseEnvio", "Consulta_Link", "Consulta_LinkResult"),
                  o("CancelarNfseEnvio", "Cancela_NFe", "Cancela_NFeResult")},
                 {}, "Id", "", ca, ca};
    // Position 2 is "ConsultaXmlNota", the one operation in which the keys come before the rest of
    // the content.
    f.servico.operacoes[2].tokenAntes = true;
    f.servico.validarSchema = false;
    f.servico.respostaEletronica = true;
    // This key and the next contain "&", "<" and ">", which have to be escaped to arrive unchanged
    // inside XML. ambiente() hands the same two values to the emitter, so a missing or doubled
    // escape shows up as a key that does not match.
    f.servico.chave = "nick&77";
    f.servico.chaveAutoriz = "senha<secreta>";
    f.servico.hostLinks = "nfeletronica.test";
    v.push_back(f);
  }
  {
    // Every message as CDATA in "XML", no SOAP action, no client certificate; the
    // one-by-one generation, the range query, the cancellation with its declaration.
    Familia f{"Publica", 4205407, "http://service.nfse.integracao.publica.test/", "http://www.publica.test", "", {}, false};
    auto o = [](const char* msg, const char* el, const char* resposta) {
      return op(msg, el, "", resposta, "return");
    };
    // The first six keep the usual positions, with the range query at 4, and the one-by-one
    // generation is added at 6. The seven messages all have an entry in the signed list: the four
    // queries whole, the others on an inner element. The RPS query shares "ConsultarNfseResposta"
    // as its response.
    f.servico = {false, f.nsTabela, f.xmlNsTabela, tk::CorpoMunicipal::CdataUnico, "XML", "", tk::RespostaMunicipal::Escapada,
                 {o("EnviarLoteRpsEnvio", "RecepcionarLoteRps", "EnviarLoteRpsResposta"),
                  o("ConsultarSituacaoLoteRpsEnvio", "ConsultarSituacaoLoteRps", "ConsultarSituacaoLoteRpsResposta"),
                  o("ConsultarLoteRpsEnvio", "ConsultarLoteRps", "ConsultarLoteRpsResposta"),
                  o("ConsultarNfseRpsEnvio", "ConsultarNfsePorRps", "ConsultarNfseResposta"),
                  o("ConsultarNfseFaixaEnvio", "ConsultarNfseFaixa", "ConsultarNfseFaixaResposta"),
                  o("CancelarNfseEnvio", "CancelarNfse", "CancelarNfseResposta"),
                  o("GerarNfseEnvio", "GerarNfse", "GerarNfseResposta")},
                 {{"EnviarLoteRpsEnvio", "LoteRps"},
                  {"ConsultarSituacaoLoteRpsEnvio", "ConsultarSituacaoLoteRpsEnvio"},
                  {"ConsultarLoteRpsEnvio", "ConsultarLoteRpsEnvio"},
                  {"ConsultarNfseRpsEnvio", "ConsultarNfseRpsEnvio"},
                  {"ConsultarNfseFaixaEnvio", "ConsultarNfseFaixaEnvio"},
                  {"CancelarNfseEnvio", "InfPedidoCancelamento"},
                  {"GerarNfseEnvio", "InfRps"}},
                 "id", "", ca, ca};
    // The queries carry no id: their signatures reference the whole message.
    f.servico.semUriMensagemInteira = true;
    f.servico.validarSchema = false;
    f.servico.numeroQuinze = true;
    f.servico.rpsEmLista = true;
    v.push_back(f);
  }
  {
    // A namespace per message on the provider's host, the header of version 1, header and
    // message as CDATA; the provider's own schema files; no client certificate.
    Familia f{"SpeedGov", 2307304, "", "http://www.speedgov.test", "", {}, false};
    const std::string site = f.xmlNsTabela;
    // The operations and the messages in general use the layout's namespace, while the provider's
    // host appears only in the namespace of each message, set in the loop below.
    f.servico = {false, kLongo, kLongo, tk::CorpoMunicipal::CdataPar, "parameters", "header", tk::RespostaMunicipal::Escapada,
                 seis({"RecepcionarLoteRps", "ConsultarSituacaoLoteRps", "ConsultarLoteRps", "ConsultarNfsePorRps",
                       "ConsultarNfse", "CancelarNfse"},
                      std::vector<std::string>(6, ""), std::vector<std::string>(6, "return")),
                 {{"EnviarLoteRpsEnvio", "LoteRps"}, {"CancelarNfseEnvio", "InfPedidoCancelamento"}}, "Id", "1", ca, ca};
    // seis() names the batch's response after the message, "EnviarLoteRpsResposta"; this provider
    // names it after the operation.
    f.servico.operacoes[0].resposta = "RecepcionarLoteRpsResposta";
    const char* arquivos[] = {"enviar_lote_rps_envio_v1.xsd", "consultar_situacao_lote_rps_envio_v1.xsd",
                              "consultar_lote_rps_envio_v1.xsd", "consultar_nfse_rps_envio_v1.xsd",
                              "consultar_nfse_envio_v1.xsd", "cancelar_nfse_envio_v1.xsd"};
    for (int i = 0; i < 6; ++i) {
      // The file's name is also the last part of the namespace, so the same array feeds both the
      // operation and the schema row, and they cannot disagree.
      f.servico.operacoes[i].nsMensagem = site + "/" + arquivos[i];
      f.schemas.push_back({arquivos[i], site + "/" + arquivos[i], f.servico.operacoes[i].mensagem});
    }
    f.servico.validarSchema = false;
    v.push_back(f);
  }
  {
    // SimplISS 1.00: "sis:<Op>" holding the message with its root in "sis" (the service's
    // namespace) around children in "nfse", then the user block with the password escaped;
    // actions "<ns>/INfseService/<Op>", the answer's children in "<Op>Result"; the messages
    // checked by the provider against "nfse_3.xsd" in their "nfse" form; nothing signed.
    Familia f{"SimplISS", 3304557, "", "", "", {}, false};
    const std::string n = "http://www.sistema.com.br/Sistema.Ws.Nfse";
    const std::string nsm = "http://www.sistema.com.br/Nfse/arquivos/nfse_3.xsd";
    std::vector<std::string> el{"RecepcionarLoteRps", "ConsultarSituacaoLoteRps", "ConsultarLoteRps",
                                "ConsultarNfsePorRps", "ConsultarNfse", "CancelarNfse"};
    std::vector<std::string> acoes, res;
    for (const std::string& e : el) acoes.push_back(n + "/INfseService/" + e), res.push_back(e + "Result");
    // The signed list is empty, so a signature is not expected on any message; the sender is
    // identified by the user and password set below.
    f.servico = {false, n, nsm, tk::CorpoMunicipal::BrutoUsuario, "", "", tk::RespostaMunicipal::Filhos,
                 seis(el, acoes, res), {}, "id", "", ca, ca};
    // Its revision: the service items after the municipality.
    f.servico.revisaoSchema = {{"<!-- ISS Salvador's revision: the NBS",
                                "<xs:element name=\"ItensServico\" type=\"tcQualquer\" minOccurs=\"0\" "
                                "maxOccurs=\"unbounded\"/><!-- ISS Salvador's revision: the NBS"}};
    f.servico.usuario = "usuario-simpliss";
    // Holds the five characters XML reserves except ">", both quotes included, so it arrives
    // intact only if the user block escapes it. The value goes to the emitter through ambiente().
    f.servico.senha = "s&n<ha\"'1";
    f.schemaCliente = "nfse_3.xsd";
    f.nsSchemaCliente = nsm;
    v.push_back(f);
  }
  {
    // Tiplan 1.00: the escaped message alone in "inputXML" of "<Op>Request", whose default
    // namespace is the provider's, actions that namespace + the operation, the answer in
    // "outputXML"; no header; the batch signed without URI.
    Familia f{"Tiplan", 3303500, "", "", "", {}, true};
    const std::string n = "http://www.nfse.tiplan.com.br/";
    std::vector<std::string> el, acoes;
    // One bare name gives both lists: "ConsultarNfse" becomes the element "ConsultarNfseRequest"
    // and an action ending in plain "ConsultarNfse". Adding the suffix before forming the action
    // would break the match.
    for (const char* e : {"RecepcionarLoteRps", "ConsultarSituacaoLoteRps", "ConsultarLoteRps", "ConsultarNfsePorRps",
                          "ConsultarNfse", "CancelarNfse"})
      el.push_back(std::string(e) + "Request"), acoes.push_back(n + e);
    f.servico = {false, n, kLongo, tk::CorpoMunicipal::EscapadoUnico, "inputXML", "", tk::RespostaMunicipal::Escapada,
                 seis(el, acoes, std::vector<std::string>(6, "outputXML")), {{"EnviarLoteRpsEnvio", "LoteRps"}}, "Id", "",
                 ca, ca};
    v.push_back(f);
  }
  {
    // DSF 1.00: "nfse:<Op>V3" with the header in arg0 and the message in arg1 as CDATA, no
    // action, the answer under "return"; the messages arrive (and are signed) in the short
    // namespace written "http:/", the header "ns2:cabecalho" of version 3; the provider's
    // schema in the published form.
    Familia f{"DSF", 3552205, "", "", "", {}, true};
    // The messages' namespace is the short one with a single slash after "http:". It is a
    // different namespace from kCurto, as namespaces are compared character by character, so this
    // spelling must not be tidied up.
    f.servico = {false, kCurto, "http:/www.abrasf.org.br/nfse.xsd", tk::CorpoMunicipal::CdataPar, "arg1", "arg0",
                 tk::RespostaMunicipal::Escapada,
                 seis({"RecepcionarLoteRpsV3", "ConsultarSituacaoLoteRpsV3", "ConsultarLoteRpsV3", "ConsultarNfsePorRpsV3",
                       "ConsultarNfseV3", "CancelarNfseV3"},
                      std::vector<std::string>(6, ""), std::vector<std::string>(6, "return")),
                 {{"EnviarLoteRpsEnvio", "LoteRps"}, {"CancelarNfseEnvio", "InfPedidoCancelamento"}}, "Id", "3", ca, ca};
    f.schemaCliente = "nfse.xsd";
    // The client's schema keeps the regular spelling while the service's is written for the
    // single-slash one, so each side checks the message in a different namespace.
    f.nsSchemaCliente = kCurto;
    v.push_back(f);
  }
  return v;
}

// Finds a family by its exact, case-sensitive name and returns a copy, which the caller may alter
// freely. The whole list is rebuilt for each call, and its temporary lives until the loop ends, so
// the reference f stays valid up to the copy.
Familia familia(const std::string& nome) {
  for (Familia& f : familias())
    if (f.nome == nome) return f;
  // An unknown name does not throw: the caller gets a default Familia, so a typo in a name shows
  // up as a family without operations.
  return {};
}

// Text that breaks careless embedding: "&" and "<" are not allowed raw in XML text, and "]]>"
// would close a CDATA section early. rps() uses it as the service description, so it passes
// through each body form, escaped, CDATA or plain markup.
const char* const kHostil = "A & B <c> ]]> no center da cidade";

// Writes what the service validates against. The folder is created first because the writers do
// not create it themselves; then come the layout's schema in the family's namespace with its
// revision, the "v03" set if there is a site, and one small schema per row of f.schemas.
void escreverSchemasFamilia(const Familia& f, const std::filesystem::path& pasta) {
  std::filesystem::create_directories(pasta);
  tk::Abrasf1Service::escreverSchema(pasta, f.servico.nsMensagens, f.servico.revisaoSchema);
  if (!f.siteV03.empty()) escreverSchemasV03(pasta, f.siteV03);
  for (const auto& s : f.schemas)
    std::ofstream(pasta / s[0], std::ios::binary)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\""
        << s[1] << "\" elementFormDefault=\"qualified\"><xs:element name=\"" << s[2]
        << "\"><xs:complexType><xs:sequence><xs:any processContents=\"skip\" namespace=\"##any\" minOccurs=\"0\" "
           "maxOccurs=\"unbounded\"/></xs:sequence><xs:anyAttribute processContents=\"skip\"/></xs:complexType>"
           "</xs:element></xs:schema>";
}

// Prepares a complete environment for one family and returns it with ownership of folder path,
// component and recorded waits. The steps depend on each other: the table and schemas are on disk
// before the component is configured, and the city is chosen at the very end.
std::unique_ptr<AmbienteV1> ambiente(const Familia& f, const std::string& url, const std::string& nome,
                                     const std::filesystem::path& pkcs12) {
  auto a = std::make_unique<AmbienteV1>();
  a->pasta = orvane::testdfe::scratchFolder(nome);
  {
    // The inner block closes the stream, so the table is complete on disk before anything reads
    // it.
    std::ofstream o(a->pasta / "cidades.ini", std::ios::binary);
    // Searching backwards from position 0 can match at the start alone, so this tests for a
    // prefix: "Tinus102" and "Tinus" both give "Tinus". Any other family is its own provider name.
    const std::string provedor = f.nome.rfind("Tinus", 0) == 0 ? "Tinus" : f.nome;
    // The section is the city code, for example "[2611101]", and it is the only one in the file.
    // tabelaExtra comes last in this group and brings its own line ends.
    o << "[" << f.cidade << "]\r\nNome=Cidade " << f.nome << "\r\nUF=SP\r\nProvedor=" << provedor << "\r\nVersao="
      << f.versao << "\r\n" << f.tabelaExtra;
    // A key is written only if it has a value, so a family without one leaves the component to its
    // own default instead of giving it an entry with nothing in it.
    if (!url.empty()) o << "HomRecepcionar=" << url << "\r\n";
    if (!f.nsTabela.empty()) o << "HomNameSpace=" << f.nsTabela << "\r\n";
    if (!f.xmlNsTabela.empty()) o << "HomXMLNameSpace=" << f.xmlNsTabela << "\r\n";
    if (!f.params.empty()) o << "Params=" << f.params << "\r\n";
    if (!f.soapActionTabela.empty()) o << "HomSoapAction=" << f.soapActionTabela << "\r\n";
  }
  escreverSchemasFamilia(f, a->pasta);
  if (!f.schemaCliente.empty()) {
    // The client's schema is generated in a subfolder because the generator picks the file's name
    // itself; writing it straight into the main folder could replace the service's schema before
    // the copy.
    const std::filesystem::path outra = a->pasta / "cliente";
    std::filesystem::create_directories(outra);
    // The generator returns the path it wrote, and that file is copied under the name the provider
    // uses. Overwriting is allowed because a file of that name may already be there, and copy_file
    // would otherwise fail with an error. No revision is passed, so this copy is the plain layout.
    std::filesystem::copy_file(tk::Abrasf1Service::escreverSchema(outra, f.nsSchemaCliente), a->pasta / f.schemaCliente,
                               std::filesystem::copy_options::overwrite_existing);
  }
  a->comp = std::make_unique<TZAZiNFSeX>();
  TConfiguracoesNFSe& cfg = a->comp->Configuracoes;
  cfg.Arquivos.IniServicos = a->pasta / "cidades.ini";
  // The component reads its schemas from the folder just filled, the same one
  // escreverSchemasFamilia() wrote to.
  cfg.Arquivos.PathSchemas = a->pasta;
  cfg.Geral.MontarPathSchema = false;
  cfg.Arquivos.PathSalvar = a->pasta / "salvar";
  cfg.Arquivos.PathNFSe = a->pasta / "nfse";
  cfg.Arquivos.Salvar = true;
  // The braces build a temporary list with copies of both paths, which is enough here as they are
  // only read to create the folders.
  for (const auto& p : {cfg.Arquivos.PathSalvar, cfg.Arquivos.PathNFSe}) std::filesystem::create_directories(p);
  // The simulated server's certificate comes from a test authority, so that authority has to be
  // given as trusted for the connection to be accepted.
  cfg.WebServices.CertificadosConfiaveis = tk::Abrasf1Service::caDoServidor();
  cfg.WebServices.TimeOut = 10000;
  const auto& certs = testCertificates();
  // A caller may pass another PKCS#12 file to test a different certificate; an empty path selects
  // the issuer's. Either way the password below is the same, so a replacement must have been made
  // with it.
  cfg.Certificados.ArquivoPFX = pkcs12.empty() ? certs.issuerP12 : pkcs12;
  // This is a reference, not the password. The callback on the next line resolves it and answers
  // an empty string for any other reference, and it holds its own copy of the password, so it does
  // not depend on certs.
  cfg.Certificados.Senha = "ref.senha";
  cfg.Segredos = [senha = certs.password](std::string_view ref) { return ref == "ref.senha" ? senha : std::string(); };
  cfg.Geral.Emitente.CNPJ = certs.issuerCnpj;
  cfg.Geral.Emitente.InscMun = "12345";
  // The four credentials are copied from the service's description, so what the component sends is
  // what the service compares with, and a family sets them in one place.
  cfg.Geral.Emitente.WSChaveAcesso = f.servico.chave;
  cfg.Geral.Emitente.WSUser = f.servico.usuario;
  cfg.Geral.Emitente.WSSenha = f.servico.senha;
  cfg.Geral.Emitente.WSChaveAutoriz = f.servico.chaveAutoriz;
  // The raw pointer stays valid after the return, since moving the unique_ptr does not move the
  // object. The callback lives inside the component, which the same object owns. Waits are noted
  // in esperas instead of slept, so tests run without delay and can check the intervals.
  AmbienteV1* p = a.get();
  a->comp->Relogio.Aguardar = [p](int ms) { p->esperas.push_back(ms); };
  // Done last, when the table's path, the schemas and the emitter are already set; the code is the
  // one written as the table's section.
  cfg.Geral.SetCodigoMunicipio(f.cidade);
  return a;
}

// Adds an RPS to the component's list and returns a reference to it, so a test can change a detail
// before sending. The list owns the object. The taker's document is the caller's choice; the
// provider's is the issuer's CNPJ, the same as the emitter's in ambiente().
TNotaFiscal& rps(TZAZiNFSeX& c, int numero, const std::string& tomador) {
  TNotaFiscal& n = c.NotasFiscais.New();
  TNFSe& d = n.NFSe();
  d.IdentificacaoRps.Numero = std::to_string(numero);
  d.IdentificacaoRps.Serie = "A";
  d.IdentificacaoRps.Tipo = TTipoRPS::trRPS;
  // A fixed date keeps the messages identical from one run to the next.
  d.DataEmissao = orvane::core::DateTime::fromCivil(2024, 3, 15, 10, 0, 0);
  d.NaturezaOperacao = TnfseNaturezaOperacao::no1;
  d.OptanteSimplesNacional = TnfseSimNao::snNao;
  d.IncentivadorCultural = TnfseSimNao::snNao;
  d.Prestador.IdentificacaoPrestador.CpfCnpj = testCertificates().issuerCnpj;
  d.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "12345";
  d.Tomador.IdentificacaoTomador.CpfCnpj = tomador;
  d.Tomador.RazaoSocial = "Tomador " + std::to_string(numero);
  d.Servico.ItemListaServico = "0101";
  d.Servico.Discriminacao = kHostil;
  d.Servico.CodigoMunicipio = "3550308";
  // The number makes each RPS recognisable in the results: with numero 3 the taker is "Tomador 3"
  // and the service is worth 103.
  d.Servico.Valores.ValorServicos = 100 + numero;
  d.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stNormal;
  d.Servico.Valores.Aliquota = 2;
  return n;
}

// Joins the errors as one line each, code then description, in the order of the response. With no
// errors the result is empty, so it can be compared with an empty string and still show what went
// wrong when the comparison fails.
std::string erros(const TNFSeWebserviceResponse& r) {
  std::string s;
  for (std::size_t i = 0; i < r.Erros.Count(); ++i) s += r.Erros[i].Codigo + " " + r.Erros[i].Descricao + "\n";
  return s;
}

// Looks for an exact code and stops at the first match; a code that is repeated or comes among
// others still counts, and a response without errors gives false.
bool temErro(const TNFSeWebserviceResponse& r, const std::string& codigo) {
  for (std::size_t i = 0; i < r.Erros.Count(); ++i)
    if (r.Erros[i].Codigo == codigo) return true;
  return false;
}

}  // namespace orvane::testnfse
