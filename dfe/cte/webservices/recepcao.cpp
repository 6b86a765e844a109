// Reception of CT-e (synchronous document or asynchronous batch) and the receipt query.
#include <filesystem>

#include "core/text.h"
#include "dfe/cte/component.h"
#include "dfe/cte/webservices/webservices.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::cte {

namespace pd = platform::dfe;

namespace {

// The first document's version stands for the whole batch. An empty list, or a version number
// DblToVersaoCTe does not recognise, falls back to the configured version.
TVersaoCTe versaoDoLote(TConhecimentos& docs, TVersaoCTe configurada) {
  if (docs.Count() == 0) return configurada;
  bool ok = false;
  TVersaoCTe v = DblToVersaoCTe(ok, docs.Items(0).CTe().infCTe.versao);
  return ok ? v : configurada;
}

// Compares only when ValidarDigest is on and both digests are present, so an answer without a
// digest passes. The callers run this before writing to procCTe, so a mismatch throws with the
// document's recorded protocol still as it was.
void conferirDigest(TZAZiCTe& cte, Conhecimento& doc, const std::string& digVal) {
  const std::string& own = doc.CTe().signature.DigestValue;
  if (cte.Configuracoes.Geral.ValidarDigest && !digVal.empty() && !own.empty() &&
      !core::equalsIgnoreCase(digVal, own))
    throw EZAZiCTeException("DigestValue do documento " + doc.NumID() + " não confere.");
}

}  // namespace

// Joins the signed element and the protocol into one processed XML, which replaces the document's
// text and is then saved as the file settings ask. The callers here fill procCTe first, and call
// this only for status 100 or 150.
void AplicarProtocolo(TZAZiCTe& cte, Conhecimento& doc, const std::string& xmlProt, const std::string& versao) {
  TProcCTe proc;
  proc.XML_CTe = ElementoDoDocumento(doc.XMLAssinado(), doc.Raiz());
  proc.XML_prot = xmlProt;
  proc.Versao = versao;
  proc.Gerador.FormatoAlerta = cte.Configuracoes.Geral.FormatoAlerta;
  proc.GerarXML();
  // With no generated text the document keeps the XML it had and no file is written.
  if (proc.Gerador.ArquivoFormatoXML.empty()) return;
  doc.SetXMLOriginal(proc.Gerador.ArquivoFormatoXML);
  const TArquivosConfCTe& a = cte.Configuracoes.Arquivos;
  // SalvarApenasCTeProcessados narrows Salvar: a document that does not report itself as processed
  // is then left off the disk.
  if (a.Salvar && (!a.SalvarApenasCTeProcessados || doc.Processado())) {
    std::error_code ec;
    // The error_code overload keeps an unreadable path from throwing after the authority has
    // already authorised the document; such a path counts as not existing.
    bool existente = !doc.NomeArq.empty() && std::filesystem::is_regular_file(doc.NomeArq, ec);
    // A file already on disk is rewritten under its own name and folder, so that copy gains the
    // protocol too.
    if (existente) doc.GravarXML(std::filesystem::path(doc.NomeArq).filename().string(),
                                 std::filesystem::path(doc.NomeArq).parent_path().string());
    // A second save goes to the computed path when there was no file, or when that path differs
    // from NomeArq. With an existing /in/a.xml and a computed /out/b.xml, both are written; when
    // the two are equal, the first save is enough.
    if (!existente || doc.CalcularNomeArquivoCompleto("", "") != doc.NomeArq) doc.GravarXML();
  }
}

// ---------------- TCTeRecepcao ----------------

namespace {

// The profile describes the asynchronous batch. DefinirURL and DefinirServicoEAction choose the
// layout, service and action again from the model and Sincrono.
const ServiceProfile kRecepcaoCTe{"TCTeRecepcao", static_cast<int>(TStatusZAZiCTe::stCTeRecepcao),
                                  static_cast<int>(TLayOutCTe::LayCTeRecepcao), "env-lot", "rec", "CteRecepcao",
                                  "/cteRecepcaoLote", "cteRecepcaoLoteResult", "retEnviCte", "CTe", 0};

}  // namespace

TCTeRecepcao::TCTeRecepcao(TZAZiCTe& owner, TConhecimentos& conhecimentos)
    : ReceptionService(owner, kRecepcaoCTe), conhecimentos_(conhecimentos) {
  // Inside a constructor this resolves to the class's own Clear, which gives CTeRetornoSincrono an
  // object from the start.
  Clear();
}

// Drops the results of the last send. Lote and Sincrono are not reset here; EnviaOS, for one,
// assigns Lote after clearing.
void TCTeRecepcao::Clear() {
  ReceptionService::Clear();
  Protocolo.clear();
  retEnv_ = TretEnvDFe{};
  CTeRetornoSincrono = std::make_unique<TRetConsSitCTe>(VersaoServico);
}

void TCTeRecepcao::PrepararServico() {
  // Layout 4.00 forces synchronous sending whatever the caller asked. The flag must be settled
  // before the methods below branch on it for layout, service name, message and answer.
  if (Cfg().Geral.VersaoDF == TVersaoCTe::ve400) Sincrono = true;
  versaoDocs_ = versaoDoLote(conhecimentos_, Cfg().Geral.VersaoDF);
  ReceptionService::PrepararServico();
}

// Layout has to be chosen before LerServicoDosDocumentos, because the endpoint lookup uses it as
// part of its key. Changes to HeaderElement last for one call: EncerrarServico puts the saved
// value back.
void TCTeRecepcao::DefinirURL() {
  const TConfiguracoesCTe& c = Cfg();
  TModeloCTe configurado = c.Geral.ModeloDF();
  switch (configurado) {
    case TModeloCTe::moCTe:
      Layout = Sincrono ? TLayOutCTe::LayCTeRecepcaoSinc : TLayOutCTe::LayCTeRecepcao;
      // Synchronous CT-e goes without the SOAP header in both layout versions, while the
      // asynchronous batch and the CT-e OS follow RegraCabecalho.
      if (Sincrono) HeaderElement.clear();
      else RegraCabecalho();
      break;
    case TModeloCTe::moCTeOS: Layout = TLayOutCTe::LayCTeRecepcaoOS; RegraCabecalho(); break;
    case TModeloCTe::moGTVe: Layout = TLayOutCTe::LayCTeRecepcaoGTVe; HeaderElement.clear(); break;
    case TModeloCTe::moCTeSimp: Layout = TLayOutCTe::LayCTeRecepcaoSimp; HeaderElement.clear(); break;
  }
  TpAmb = c.WebServices.Ambiente;
  // The state comes from the first document, and the last argument makes a document of another
  // environment throw before anything is sent.
  cUF = LerServicoDosDocumentos(conhecimentos_, versaoDocs_, true);
}

// Service name and action must change together, as the action is the service address plus a
// suffix. A CT-e in layout 4.00 gives UrlBaseWsdl() + "CTeRecepcaoSincV4", and the same text
// followed by "/cteRecepcao" as the action.
void TCTeRecepcao::DefinirServicoEAction() {
  bool v4 = Cfg().Geral.VersaoDF == TVersaoCTe::ve400;
  std::string nome, acao;
  switch (Cfg().Geral.ModeloDF()) {
    case TModeloCTe::moCTe:
      if (!Sincrono) nome = "CteRecepcao", acao = "/cteRecepcaoLote";
      else if (v4) nome = "CTeRecepcaoSincV4", acao = "/cteRecepcao";
      else nome = "CteRecepcaoSinc", acao = "/cteRecepcaoSinc";
      break;
    case TModeloCTe::moCTeOS:
      if (v4) nome = "CTeRecepcaoOSV4", acao = "/cteRecepcaoOS";
      else nome = "CteRecepcaoOS", acao = "/cteOSRecepcao";
      break;
    case TModeloCTe::moCTeSimp: nome = "CTeRecepcaoSimpV4", acao = "/cteRecepcaoSimp"; break;
    case TModeloCTe::moGTVe:
      nome = v4 ? "CTeRecepcaoGTVeV4" : "CTeRecepcaoGTVe";
      acao = "/cteRecepcaoGTVe";
      break;
  }
  Servico = UrlBaseWsdl() + nome;
  SoapAction = Servico + acao;
}

// Builds the message for the configured model: the bare document element for single sends, an
// enviCTe envelope for the asynchronous batch. An empty list, too many documents or an element of
// another model is reported as an error.
void TCTeRecepcao::DefinirDadosMsg() {
  TModeloCTe m = Cfg().Geral.ModeloDF();
  std::size_t n = conhecimentos_.Count();
  if (n == 0) LevantarErro("ERRO: Nenhum CT-e adicionado ao Lote");
  bool v4 = Cfg().Geral.VersaoDF == TVersaoCTe::ve400;
  auto umSo = [&](const std::string& texto) {
    if (n > 1) LevantarErro(texto + std::to_string(n));
  };
  bool comprimir = false;
  std::string mensagem;
  // The signed document's element must be of the configured model: a CT-e OS is not
  // sent to the CT-e service, nor the other way round.
  auto elemento = [&](Conhecimento& d) {
    std::string raiz = ModeloCTeToNome(m);
    if (d.Raiz() != raiz)
      LevantarErro("O documento " + d.NumID() + " é um " + d.Raiz() + " e o componente está configurado para " + raiz +
                   ".");
    return ElementoDoDocumento(d.XMLAssinado(), raiz);
  };
  switch (m) {
    case TModeloCTe::moCTeOS:
      umSo("ERRO: Conjunto de CT-e OS transmitidos (máximo de 1 CT-e OS) excedido. Quantidade atual: ");
      mensagem = elemento(conhecimentos_.Items(0));
      // Compression depends on the service: CT-e OS and CT-e Simplificado only in 4.00, GTV-e and
      // synchronous CT-e in both versions, the asynchronous batch not at all.
      comprimir = v4;
      break;
    case TModeloCTe::moCTeSimp:
      umSo("ERRO: Conjunto de CT-e Simplificado transmitidos (máximo de 1 CT-e Simplificado) excedido. Quantidade "
           "atual: ");
      mensagem = elemento(conhecimentos_.Items(0));
      comprimir = v4;
      break;
    case TModeloCTe::moGTVe:
      umSo("ERRO: Conjunto de GTV-e transmitidos (máximo de 1 GTV-e) excedido. Quantidade atual: ");
      mensagem = elemento(conhecimentos_.Items(0));
      comprimir = true;
      break;
    case TModeloCTe::moCTe:
      if (Sincrono) {
        umSo("ERRO: Conjunto de CT-e transmitidos (máximo de 1 CT-e) excedido. Quantidade atual: ");
        mensagem = elemento(conhecimentos_.Items(0));
        comprimir = true;
      } else {
        // Fifty documents pass and fifty-one raise the error.
        if (n > 50)
          LevantarErro("ERRO: Conjunto de CT-e transmitidos (máximo de 50 CT-e) excedido. Quantidade atual: " +
                       std::to_string(n));
        std::string docs;
        // Only the extracted elements are joined. An XML declaration carried along from a document
        // would be illegal in the middle of enviCTe.
        for (std::size_t i = 0; i < n; ++i) docs += elemento(conhecimentos_.Items(i));
        // Lote is text supplied by the caller, so it is escaped before entering the XML; the
        // documents are already XML and go in unchanged.
        mensagem = "<enviCTe xmlns=\"" + TZAZiCTe::GetNameSpaceURI() + "\" versao=\"" + VersaoServico + "\"><idLote>" +
                   pd::escapeXml(Lote) + "</idLote>" + docs + "</enviCTe>";
      }
      break;
  }
  // Keeps the readable message, since DadosMsg may hold only base64 from here on.
  MsgUnZip = mensagem;
  DadosMsg = comprimir ? pd::base64Encode(GzipDoLayout(mensagem)) : mensagem;
  // The limit applies to the text as sent, after gzip and base64. Exactly 512000 characters (500 x
  // 1024) still pass.
  if (DadosMsg.size() > kLimiteDados)
    LevantarErro("Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: " +
                 std::to_string(DadosMsg.size() / 1024) + " Kbytes");
  // A receipt left from an earlier send would otherwise make PrefixoArquivo name this call's files
  // after it.
  Recibo.clear();
}

// Reads the answer by mode. The asynchronous one yields a receipt; the synchronous one yields a
// protocol, which is matched to a loaded document by key. True means either a batch received (103)
// or a loaded document authorised.
bool TCTeRecepcao::TratarResposta() {
  LerResultado({"cteRecepcaoLoteResult", "cteRecepcaoOSResult", "cteOSRecepcaoResult", "cteRecepcaoOSCTResult",
                "cteRecepcaoSincResult", "CTeRecepcaoGTVeResult", "cteRecepcaoSimpResult", "cteRecepcaoResult"});
  ExigirResposta();
  TModeloCTe m = Cfg().Geral.ModeloDF();
  if (m == TModeloCTe::moCTe && !Sincrono) {
    retEnv_ = TretEnvDFe{};
    retEnv_.XmlRetorno = RetWS;
    if (!retEnv_.LerXml())
      throw EZAZiCTeException("Resposta do webservice recusada: retorno ilegível (" + retEnv_.Erro + ").");
    versao = retEnv_.versao;
    TpAmb = retEnv_.tpAmb;
    verAplic = retEnv_.verAplic;
    cStat = retEnv_.cStat;
    xMotivo = retEnv_.xMotivo;
    cUF = retEnv_.cUF;
    dhRecbto = retEnv_.infRec.dhRecbto;
    TMed = retEnv_.infRec.tMed;
    Recibo = core::trimControl(retEnv_.infRec.nRec);
    Msg = xMotivo;
    // Status 103 only says the batch was received. The documents get their protocols later,
    // through TCTeRetRecepcao.
    return cStat == 103;
  }
  // The synchronous answer (retCTe, retCTeOS, retCTeSimp, retGTVe) is read by its root
  // element whatever its name.
  CTeRetornoSincrono = std::make_unique<TRetConsSitCTe>(VersaoServico);
  TRetConsSitCTe& r = *CTeRetornoSincrono;
  r.XmlRetorno = RetWS;
  if (!r.LerXml()) throw EZAZiCTeException("Resposta do webservice recusada: retorno ilegível (" + r.erro + ").");
  versao = r.versao;
  TpAmb = r.tpAmb;
  verAplic = r.verAplic;
  cUF = r.cUF;
  if (m == TModeloCTe::moCTe) dhRecbto = r.protCTe.dhRecbto;
  // The protocol's status and reason outrank those of the enclosing answer: an outer 104 with a
  // protocol of 100 gives 100. Without a protocol status the outer one remains.
  cStat = r.protCTe.cStat > 0 ? r.protCTe.cStat : r.cStat;
  xMotivo = !r.protCTe.xMotivo.empty() ? r.protCTe.xMotivo : r.xMotivo;
  Msg = xMotivo;
  // The authority chose to work asynchronously: the receipt is polled.
  if (r.cStat == 103 && !r.nRec.empty()) {
    // Returns before procCTe is touched, because there is no protocol yet.
    Recibo = core::trimControl(r.nRec);
    return true;
  }
  bool ok = r.protCTe.cStat == 100 || r.protCTe.cStat == 150;
  Conhecimento* d = conhecimentos_.DaChave(r.protCTe.chDFe);
  // A refusal carrying a known key is recorded in procCTe as well, though the method then returns
  // false.
  if (d) {
    conferirDigest(cte_, *d, r.protCTe.digVal);
    TProcCTe& p = d->CTe().procCTe;
    p.cStat = r.protCTe.cStat > 0 ? r.protCTe.cStat : r.cStat;
    p.tpAmb = r.tpAmb;
    p.verAplic = r.verAplic;
    p.chCTe = r.protCTe.chDFe;
    p.dhRecbto = r.protCTe.dhRecbto;
    p.nProt = r.protCTe.nProt;
    p.digVal = r.protCTe.digVal;
    p.xMotivo = xMotivo;
  }
  if (!ok) return false;
  // An authorisation of a key that is not the document's authorises nothing here.
  if (!d) {
    Msg = "Protocolo de autorização recebido para a chave " + pd::onlyDigits(r.protCTe.chDFe) +
          ", que não é a de nenhum CT-e enviado.";
    return false;
  }
  // Reached only with an authorising status and a key that belongs to a loaded document.
  Protocolo = r.protCTe.nProt;
  AplicarProtocolo(cte_, *d, r.XMLprotCTe, VersaoServico);
  return true;
}

std::string TCTeRecepcao::TextoDeLog() {
  if (Cfg().Geral.ModeloDF() == TModeloCTe::moCTe && !Sincrono)
    return LinhasDeLog({{"Versão Layout", versao}, {"Ambiente", tpAmbToStr(TpAmb)}, {"Versão Aplicativo", verAplic},
                        {"Status Código", std::to_string(cStat)}, {"Status Descrição", xMotivo}, {"UF", CUFtoUF(cUF)},
                        {"Recibo", Recibo}, {"Recebimento", DataHoraLog(dhRecbto)}, {"Tempo Médio", std::to_string(TMed)}});
  return LogDaRecepcao(versao, TpAmb, verAplic, cStat, xMotivo, cUF, dhRecbto, "chCTe",
                       CTeRetornoSincrono ? CTeRetornoSincrono->protCTe.chDFe : std::string());
}

// Besides returning the prefix, this sets ArqResp for CT-e OS and synchronous sends: "pro-rec"
// when a receipt came back, "pro-lot" otherwise.
std::string TCTeRecepcao::PrefixoArquivo() {
  if (Cfg().Geral.ModeloDF() != TModeloCTe::moCTeOS && !Sincrono) return pd::onlyDigits(Lote);
  if (!Recibo.empty()) {
    ArqResp = "pro-rec";
    return pd::onlyDigits(Recibo);
  }
  ArqResp = "pro-lot";
  return pd::onlyDigits(Lote);
}

// ---------------- TCTeRetRecepcao ----------------

namespace {

const ServiceProfile kRetRecepcaoCTe{"TCTeRetRecepcao", static_cast<int>(TStatusZAZiCTe::stCTeRetRecepcao),
                                     static_cast<int>(TLayOutCTe::LayCTeRetRecepcao), "ped-rec", "pro-rec",
                                     "CteRetRecepcao", "/cteRetRecepcao", "cteRetRecepcaoResult", "retConsReciCTe",
                                     "CTe", 0};
// Differs from the profile above only in class name and component status; both query the same
// service.
const ServiceProfile kReciboCTe{"TCTeRecibo", static_cast<int>(TStatusZAZiCTe::stCTeRecibo),
                                static_cast<int>(TLayOutCTe::LayCTeRetRecepcao), "ped-rec", "pro-rec", "CteRetRecepcao",
                                "/cteRetRecepcao", "cteRetRecepcaoResult", "retConsReciCTe", "CTe", 0};

}  // namespace

TCTeRetRecepcao::TCTeRetRecepcao(TZAZiCTe& owner, TConhecimentos& conhecimentos)
    : ReceiptPolling(owner, kRetRecepcaoCTe, conhecimentos, "Conhecimento(s) não confirmados:"),
      conhecimentos_(conhecimentos) {}

// Clears the recorded protocol of one document, and an unknown key is ignored. Only procCTe
// changes: the XML and any saved file are not touched here.
void TCTeRetRecepcao::DesfazerProtocolo(const std::string& chave) {
  Conhecimento* d = conhecimentos_.DaChave(chave);
  if (!d) return;
  TProcCTe& p = d->CTe().procCTe;
  p.verAplic.clear();
  p.chCTe.clear();
  p.dhRecbto = {};
  p.nProt.clear();
  p.digVal.clear();
  p.xMotivo.clear();
  p.cStat = 0;
}

void TCTeRetRecepcao::PrepararServico() {
  versaoDocs_ = versaoDoLote(conhecimentos_, Cfg().Geral.VersaoDF);
  ReceiptPolling::PrepararServico();
}

// As in reception, Layout must be set before the endpoint lookup.
void TCTeRetRecepcao::DefinirURL() {
  RegraCabecalho();
  Layout = TLayOutCTe::LayCTeRetRecepcao;
  TpAmb = Cfg().WebServices.Ambiente;
  cUF = LerServicoDosDocumentos(conhecimentos_, versaoDocs_, true);
}

// Records the result of one document from the batch answer, whatever its status; keys that match
// no loaded document are skipped. The digest check comes first because it may throw.
void TCTeRetRecepcao::AplicarProtocolo(const TProtDFeCollectionItem& p) {
  Conhecimento* d = conhecimentos_.DaChave(p.chDFe);
  if (!d) return;
  conferirDigest(cte_, *d, p.digVal);
  TProcCTe& pc = d->CTe().procCTe;
  pc.tpAmb = p.tpAmb;
  pc.verAplic = p.verAplic;
  pc.chCTe = p.chDFe;
  pc.dhRecbto = p.dhRecbto;
  pc.nProt = p.nProt;
  pc.digVal = p.digVal;
  pc.cStat = p.cStat;
  pc.xMotivo = p.xMotivo;
  // The cte:: qualifier is required: the member of the same name hides the namespace function that
  // builds and saves the processed XML.
  if (p.cStat == 100 || p.cStat == 150) cte::AplicarProtocolo(cte_, *d, p.XMLprotDFe, VersaoServico);
}

// ---------------- TCTeRecibo ----------------

TCTeRecibo::TCTeRecibo(TZAZiCTe& owner, TConhecimentos& conhecimentos)
    : ReceiptQuery(owner, kReciboCTe), conhecimentos_(conhecimentos) {}

// Passes false, so a receipt can be queried even when the loaded documents are of another
// environment. With no documents the configured model and state are used.
void TCTeRecibo::DefinirURL() {
  RegraCabecalho();
  LerServicoDosDocumentos(conhecimentos_, versaoDoLote(conhecimentos_, Cfg().Geral.VersaoDF), false);
}

}  // namespace orvane::dfe::cte
