/*
 * Sends one signed request to void a range of numbers and keeps the result. Executar first turns
 * away a missing or refused justification, and the base class's run uses the methods below to
 * choose the service, build the message and read the answer. The Id set while the message is built
 * later names the saved file, and the request kept in DadosMsg becomes part of the processed
 * document.
 */
#include "dfe/nfe/webservices/inutilizacao.h"

#include "core/text.h"
#include "dfe/common/leitura.h"
#include "dfe/nfe/component.h"
#include "dfe/nfe/messages/inut.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfe {

namespace pd = platform::dfe;

TNFeInutilizacao::TNFeInutilizacao(TZAZiNFe& owner) : TNFeWebService(owner) { Clear(); }

// Resets the answer and the service settings. CNPJ, the model, the range and the justification
// stay, as they are the input of the next request.
void TNFeInutilizacao::Clear() {
  TNFeWebService::Clear();
  Status = TStatusZAZiNFe::stNFeInutilizacao;
  Layout = TLayOut::LayNfeInutilizacao;
  ArqEnv = "ped-inu";
  ArqResp = "inu";
  verAplic.clear();
  cStat = 0;
  xMotivo.clear();
  versao.clear();
  dhRecbto = {};
  Protocolo.clear();
  XML_ProcInutNFe.clear();
  TpAmb = Cfg().WebServices.Ambiente;
  cUF = Cfg().WebServices.UFCodigo();
}

// Lengths are counted in characters after trimming, not in bytes, so an accented letter counts
// once; exactly 15 and exactly 255 pass. The stored error is cleared first, so a good text lifts
// an earlier refusal.
void TNFeInutilizacao::SetJustificativa(const std::string& valor) {
  std::string texto = core::trimControl(valor);
  erroJustificativa_.clear();
  if (texto.empty())
    erroJustificativa_ = "Informar uma Justificativa para Inutilização de numeração da Nota Fiscal Eletronica";
  else if (core::utf8Length(texto) < 15)
    erroJustificativa_ =
        "A Justificativa para Inutilização de numeração da Nota Fiscal Eletronica deve ter no minimo 15 caracteres";
  else if (core::utf8Length(texto) > 255)
    // The layout's xJust takes 255 characters: a longer one the authority refuses.
    erroJustificativa_ =
        "A Justificativa para Inutilização de numeração da Nota Fiscal Eletronica deve ter no máximo 255 caracteres";
  if (erroJustificativa_.empty()) {
    justificativa_ = texto;
    return;
  }
  // A refused text also drops an accepted one from before, so the old reason can't go out in its
  // place.
  justificativa_.clear();
  nfe_.GerarException(erroJustificativa_);  // returns only when handled: the error waits for the call
}

bool TNFeInutilizacao::Executar() {
  if (!erroJustificativa_.empty()) {
    Msg = erroJustificativa_;
    return false;
  }
  // Reached when no justification was ever set. Passing the empty text through SetJustificativa
  // gives the usual message and exception; the lines after it run only if the error was marked as
  // handled.
  if (justificativa_.empty()) {
    SetJustificativa(justificativa_);
    Msg = erroJustificativa_;
    return false;
  }
  return TNFeWebService::Executar();
}

// Maps everything but 65 to NF-e. DefinirURL refuses numbers other than 55 and 65, so a wrong one
// gets no service address.
TpcnModeloDF TNFeInutilizacao::modelo() const {
  return Modelo == 65 ? TpcnModeloDF::moNFCe : TpcnModeloDF::moNFe;
}

void TNFeInutilizacao::DefinirURL() {
  if (Modelo != 55 && Modelo != 65) throw EZAZiNFeException("Modelo Inválido: " + std::to_string(Modelo));
  Layout = TLayOut::LayNfeInutilizacao;
  LerServico(modelo(), Cfg().WebServices.UF, Cfg().WebServices.Ambiente, VersaoDFToDbl(Cfg().Geral.VersaoDF()));
}

void TNFeInutilizacao::DefinirServicoEAction() {
  const TConfiguracoesNFe& c = Cfg();
  if (c.Geral.VersaoDF() == TpcnVersaoDF::ve400) {
    DefinirServicoPadrao("NFeInutilizacao4", "nfeInutilizacaoNF");
  } else if (c.WebServices.UFCodigo() == 29 && Modelo == 55 && c.Geral.VersaoDF() == TpcnVersaoDF::ve310 &&
             c.Geral.FormaEmissao == TZAZiTipoEmissao::teNormal) {
    // The exception among the older versions: the service name comes from the service table when
    // it has one, and the action gets a suffix instead of being equal to Servico.
    Servico = UrlBaseWsdl() + (servicoTabela_.empty() ? "NfeInutilizacao" : servicoTabela_);
    SoapAction = Servico + "/NfeInutilizacao";
  } else {
    Servico = UrlBaseWsdl() + "NfeInutilizacao2";
    SoapAction = Servico;
  }
}

void TNFeInutilizacao::DefinirDadosMsg() {
  TinutNFe m;
  m.tpAmb = Cfg().WebServices.Ambiente;
  m.cUF = Cfg().WebServices.UFCodigo();
  m.ano = Ano;
  m.CNPJ = CNPJ;
  m.modelo = Modelo;
  m.serie = Serie;
  m.nNFIni = NumeroInicial;
  m.nNFFin = NumeroFinal;
  m.xJust = justificativa_;
  m.Versao = VersaoServico;
  std::string xml = m.GerarXML();
  AssinarMensagem(xml, "inutNFe", "infInut", "Falha ao assinar Inutilização Nota Fiscal Eletrônica ");
  // Taken from the message once it is built; PrefixoArquivo makes the file name from its digits.
  ID = m.ID;
}

// Copies the answer into the public fields before judging it, so code and reason can be read even
// when the result is false or the range check throws.
bool TNFeInutilizacao::TratarResposta() {
  LerResultado({"nfeInutilizacaoNF2Result", "nfeInutilizacaoNFResult", "nfeResultMsg"});
  ExigirResposta();
  TRetInutNFe r;
  r.XmlRetorno = RetWS;
  if (!r.LerXml()) throw EZAZiDFeException("Não foi possível ler a resposta da inutilização (retInutNFe).");
  versao = r.versao;
  TpAmb = r.tpAmb;
  verAplic = r.verAplic;
  cStat = r.cStat;
  xMotivo = r.xMotivo;
  cUF = r.cUF;
  dhRecbto = r.dhRecbto;
  Protocolo = r.nProt;
  Msg = xMotivo;

  if (cStat == 102 || cStat == 563) {
    // An approval names the range it voided: one of another range (the answer to another
    // request) would leave the numbers asked for recorded as voided while they are not.
    const pd::XmlDocument doc = pd::XmlDocument::parseUntrusted(RetWS);
    // Compares the range in the answer with the one asked for; an empty result means they agree.
    // The year is compared by its last two digits, so an Ano of 2024 or of 24 both look for 24.
    const std::string outra = leitura::FaixaDeOutraInutilizacao(
        doc.root().find("infInut"),
        {{"ano", Ano % 100}, {"mod", Modelo}, {"serie", Serie}, {"nNFIni", NumeroInicial}, {"nNFFin", NumeroFinal}},
        CNPJ);
    if (!outra.empty()) throw EZAZiNFeException(outra);
    std::string pedido = DadosMsg;
    // An XML declaration is allowed only at the very start of a document, so the request's own is
    // cut off before it goes inside ProcInutNFe.
    if (pedido.compare(0, 5, "<?xml") == 0) pedido = pedido.substr(pedido.find("?>") + 2);
    XML_ProcInutNFe = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ProcInutNFe versao=\"" + VersaoServico +
                      "\" xmlns=\"" + TZAZiNFe::GetNameSpaceURI() + "\">" + pedido + RetWS + "</ProcInutNFe>";
    std::filesystem::path pasta = PastaInutilizacao();
    std::string nome = PrefixoArquivo() + "-procInutNFe.xml";
    // Set even when saving is off, so a name here does not prove that the file exists.
    NomeArquivo = (pasta / nome).string();
    if (Cfg().Arquivos.Salvar) nfe_.Gravar(nome, XML_ProcInutNFe, pasta);
  }
  return cStat == 102;
}

// Turns a failure to find the folder into the exception type the rest of this class raises, with
// the same text.
std::filesystem::path TNFeInutilizacao::PastaInutilizacao() const {
  try {
    return nfe_.Configuracoes.Arquivos.GetPathInu(CNPJ, "", ModeloDFToPrefixo(modelo()));
  } catch (const EZAZiException& e) {
    throw EZAZiNFeException(e.what());
  }
}

// Before a message has been built there is no Id, and a time stamp takes its place.
std::string TNFeInutilizacao::PrefixoArquivo() {
  std::string digitos = pd::onlyDigits(ID);
  return digitos.empty() ? CarimboDeTempo() : digitos;
}

std::string TNFeInutilizacao::TextoDeLog() {
  return "Versão Layout: " + versao + " \r\nAmbiente: " + tpAmbToStr(TpAmb) + " \r\nVersão Aplicativo: " + verAplic +
         " \r\nStatus Código: " + std::to_string(cStat) + " \r\nStatus Descrição: " + xMotivo + " \r\nUF: " +
         CUFtoUF(cUF) + " \r\nRecebimento: " + DataHoraLog(dhRecbto) + " \r\n";
}

}  // namespace orvane::dfe::nfe
