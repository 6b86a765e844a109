// Number voiding, the taxpayer register, the distribution of documents.
#include <regex>

#include "core/text.h"
#include "dfe/common/leitura.h"
#include "dfe/cte/component.h"
#include "dfe/cte/messages/inut.h"
#include "dfe/cte/webservices/webservices.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::cte {

namespace pd = platform::dfe;

// ---------------- TCTeInutilizacao ----------------

TCTeInutilizacao::TCTeInutilizacao(TZAZiCTe& owner) : TCTeWebService(owner) { Clear(); }

// The base is cleared first so that the status, layout and file suffixes set below stand. The
// environment and state are taken from the configuration afresh each time.
void TCTeInutilizacao::Clear() {
  TCTeWebService::Clear();
  Status = TStatusZAZiCTe::stCTeInutilizacao;
  Layout = TLayOutCTe::LayCTeInutilizacao;
  ArqEnv = "ped-inu";
  ArqResp = "inu";
  verAplic.clear();
  cStat = 0;
  xMotivo.clear();
  versao.clear();
  dhRecbto = {};
  XML_procInutCTe.clear();
  TpAmb = Cfg().WebServices.Ambiente;
  cUF = Cfg().WebServices.UFCodigo();
}

void TCTeInutilizacao::SetJustificativa(const std::string& j) {
  // The limits apply to the trimmed text, so padding with blanks does not help to reach the
  // minimum.
  std::string t = core::trimControl(j);
  // Through the component's error path; a handled refusal keeps the old text.
  if (t.empty()) {
    cte_.GerarException("Informar uma Justificativa para Inutilização de numeração do Conhecimento Eletronico");
    return;
  }
  // Length is counted in characters, not bytes: "ção" counts as 3 although it takes 5 bytes in
  // UTF-8. Exactly 15 and exactly 255 characters are accepted.
  if (core::utf8Length(t) < 15) {
    cte_.GerarException(
        "A Justificativa para Inutilização de numeração do Conhecimento Eletronico deve ter no minimo 15 caracteres");
    return;
  }
  if (core::utf8Length(t) > 255) {
    cte_.GerarException(
        "A Justificativa para Inutilização de numeração do Conhecimento Eletronico deve ter no máximo 255 caracteres");
    return;
  }
  // Reached only by a text that passed all three checks; DefinirDadosMsg writes this stored copy
  // into the request.
  justificativa_ = t;
}

// The model is judged before the version, so an unsupported number such as 55 is reported as an
// invalid model even when the version is 4.00.
void TCTeInutilizacao::DefinirURL() {
  RegraCabecalho();
  TModeloCTe modelo;
  if (Modelo == 57) modelo = TModeloCTe::moCTe;
  else if (Modelo == 64) modelo = TModeloCTe::moGTVe;
  else if (Modelo == 67) modelo = TModeloCTe::moCTeOS;
  else throw EZAZiCTeException("Modelo Inválido: " + std::to_string(Modelo));
  // The 4.00 layout has no voiding service: nothing is asked of the table.
  if (Cfg().Geral.VersaoDF == TVersaoCTe::ve400)
    throw EZAZiCTeException("A partir da versão 4.00 o serviço de Inutilizadação foi descontinuado.");
  LerServico(modelo, Cfg().WebServices.UF, Cfg().WebServices.Ambiente, VersaoCTeToDbl(Cfg().Geral.VersaoDF));
}

void TCTeInutilizacao::DefinirServicoEAction() {
  Servico = UrlBaseWsdl() + "CteInutilizacao";
  SoapAction = Servico + "/cteInutilizacaoCT";
}

void TCTeInutilizacao::DefinirDadosMsg() {
  // This is a reference to the component's own request object, which outlives the call. Its fields
  // are therefore all set again, and the signature is emptied so that one from an earlier request
  // does not remain.
  TinutCTe& r = cte_.InutCTe;
  r.signature = TSignature{};
  r.tpAmb = Cfg().WebServices.Ambiente;
  r.cUF = Cfg().WebServices.UFCodigo();
  r.ano = Ano;
  r.CNPJ = CNPJ;
  r.modelo = Modelo;
  r.serie = Serie;
  r.nCTIni = NumeroInicial;
  r.nCTFin = NumeroFinal;
  r.xJust = justificativa_;
  r.Versao = VersaoServico;
  const TGeralConfCTe& g = Cfg().Geral;
  r.Opcoes.FormatoAlerta = g.FormatoAlerta;
  r.Opcoes.RetirarAcentos = g.RetirarAcentos;
  r.Opcoes.RetirarEspacos = g.RetirarEspacos;
  // A request the writer had to warn about would void other numbers than the ones
  // asked, or be refused: it is neither signed nor sent.
  if (!r.GerarXML()) LevantarErro("Pedido de inutilização inválido:\r\n" + r.Alertas());
  AssinarMensagem(r.XmlTexto(), "inutCTe", "infInut", "Falha ao assinar Inutilização de numeração.\r\n");
  // The identifier produced with the XML is kept because PrefixoArquivo names the saved file from
  // it.
  ID = r.ID;
}

bool TCTeInutilizacao::TratarResposta() {
  LerResultado({"cteInutilizacaoCTResult"});
  ExigirResposta();
  TRetInutCTe r;
  r.Arquivo = RetWS;
  // An unreadable answer throws before its status, protocol or message is copied into this object.
  if (!r.LerXml()) throw EZAZiCTeException("Resposta do webservice recusada: retorno ilegível (" + r.erro + ").");
  versao = r.versao;
  TpAmb = r.tpAmb;
  verAplic = r.verAplic;
  cStat = r.cStat;
  xMotivo = r.xMotivo;
  cUF = r.cUF;
  dhRecbto = r.dhRecbto;
  Protocolo = r.nProt;
  Msg = xMotivo;
  // Both statuses lead to the joined document, but only 102 makes the method return true at the
  // end.
  if (cStat == 102 || cStat == 682) {
    pd::XmlDocument resposta = pd::XmlDocument::parseUntrusted(RetWS);
    // An approval names the range it voided: one of another range (the answer to another
    // request) would leave the numbers asked for recorded as voided while they are not.
    const std::string outra = leitura::FaixaDeOutraInutilizacao(
        resposta.root().find("infInut"),
        {{"ano", Ano % 100}, {"mod", Modelo}, {"serie", Serie}, {"nCTIni", NumeroInicial}, {"nCTFin", NumeroFinal}},
        CNPJ);
    // An empty text means the range agrees. The year is compared by its last two digits, so an Ano
    // of 2023 and one of 23 both stand for 23.
    if (!outra.empty()) throw EZAZiCTeException(outra);
    // The request as sent comes first and the answer's root after it, both under one ProcInutCTe
    // element.
    XML_procInutCTe = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ProcInutCTe versao=\"" + VersaoServico +
                      "\" xmlns=\"" + TZAZiCTe::GetNameSpaceURI() + "\">" + DadosMsg +
                      resposta.root().standaloneXml() + "</ProcInutCTe>";
    // The CNPJ is handed over only when folders are separated by it; otherwise an empty text is
    // passed.
    std::filesystem::path pasta = Cfg().Arquivos.GetPathInu(cte_.Relogio.agora(),
                                                            Cfg().Arquivos.SepararPorCNPJ ? CNPJ : "", "");
    std::string nome = PrefixoArquivo() + "-procInutCTe.xml";
    // The full path is recorded even when Salvar is off, so a filled NomeArquivo does not prove
    // that the file was written.
    NomeArquivo = (pasta / nome).string();
    if (Cfg().Arquivos.Salvar) cte_.Gravar(nome, XML_procInutCTe, pasta);
  }
  return cStat == 102;
}

std::string TCTeInutilizacao::TextoDeLog() {
  return LinhasDeLog({{"Versão Layout", versao}, {"Ambiente", tpAmbToStr(TpAmb)}, {"Versão Aplicativo", verAplic},
                      {"Status Código", std::to_string(cStat)}, {"Status Descrição", xMotivo}, {"UF", CUFtoUF(cUF)},
                      {"Recebimento", DataHoraLog(dhRecbto)}});
}

// Depends on DefinirDadosMsg having set ID; the letters in front are dropped and the digits
// remain.
std::string TCTeInutilizacao::PrefixoArquivo() { return pd::onlyDigits(ID); }

// ---------------- TCTeConsultaCadastro ----------------

TCTeConsultaCadastro::TCTeConsultaCadastro(TZAZiCTe& owner) : TCTeWebService(owner) { Clear(); }

void TCTeConsultaCadastro::Clear() {
  TCTeWebService::Clear();
  Status = TStatusZAZiCTe::stCTeCadastro;
  Layout = TLayOutCTe::LayCTeCadastro;
  ArqEnv = "ped-cad";
  ArqResp = "cad";
  verAplic.clear();
  cStat = 0;
  xMotivo.clear();
  versao.clear();
  DhCons = {};
  cUF = Cfg().WebServices.UFCodigo();
  // An empty result is put in place at once, so RetConsCad can be read before any answer has come.
  RetConsCad = std::make_unique<TRetConsCad>();
}

// The three search keys exclude one another, and the last non-empty one set wins. Setting an empty
// value clears only that key: SetIE("123") followed by SetCNPJ("") still searches by IE.
void TCTeConsultaCadastro::SetIE(const std::string& v) {
  ie_ = v;
  if (!v.empty()) cnpj_.clear(), cpf_.clear();
}
void TCTeConsultaCadastro::SetCNPJ(const std::string& v) {
  cnpj_ = v;
  if (!v.empty()) ie_.clear(), cpf_.clear();
}
void TCTeConsultaCadastro::SetCPF(const std::string& v) {
  cpf_ = v;
  if (!v.empty()) ie_.clear(), cnpj_.clear();
}

void TCTeConsultaCadastro::PrepararServico() {
  TCTeWebService::PrepararServico();
  // The usual element name is saved before it may be changed, so EncerrarServico can put it back.
  bodySalvo_ = BodyElement;
  // MT, in versions other than 2.00, uses another operation element. DefinirDadosMsg repeats this
  // condition and MontarEnvelope tests the resulting BodyElement, so the three have to change
  // together.
  if (Cfg().Geral.VersaoDF != TVersaoCTe::ve200 && core::upperAscii(UF) == "MT") BodyElement = "consultaCadastro";
}

void TCTeConsultaCadastro::EncerrarServico() {
  TCTeWebService::EncerrarServico();
  // An empty saved name means nothing is waiting to be restored. Clearing it afterwards keeps a
  // second call from putting back an outdated name.
  if (!bodySalvo_.empty()) BodyElement = bodySalvo_;
  bodySalvo_.clear();
}

void TCTeConsultaCadastro::DefinirURL() {
  RegraCabecalho();
  // The configured state fills an empty UF and stays in the field, so the message and the test for
  // MT use the same state as the address.
  if (UF.empty()) UF = Cfg().WebServices.UF;
  LerServico(Cfg().Geral.ModeloDF(), UF, Cfg().WebServices.Ambiente, VersaoCTeToDbl(Cfg().Geral.VersaoDF));
}

void TCTeConsultaCadastro::DefinirServicoEAction() {
  // The taxpayer register is a service of the NF-e, so its namespace is written out here in place
  // of the CT-e one.
  const std::string nfe = "http://www.portalfiscal.inf.br/nfe";
  if (Cfg().Geral.VersaoDF != TVersaoCTe::ve200) {
    Servico = nfe + "/wsdl/CadConsultaCadastro4";
    SoapAction = Servico + "/consultaCadastro";
  } else {
    Servico = nfe + "/wsdl/CadConsultaCadastro2";
    // In version 2.00 the action is the service name itself, with no operation after it.
    SoapAction = Servico;
  }
}

void TCTeConsultaCadastro::DefinirDadosMsg() {
  TConsCad c;
  c.UF = UF;
  c.IE = ie_;
  c.CNPJ = cnpj_;
  c.CPF = cpf_;
  c.Versao = VersaoServico;
  DadosMsg = c.GerarXML();
  // MT expects this extra element inside the operation element; for the other states
  // MontarEnvelope alone supplies nfeDadosMsg.
  if (Cfg().Geral.VersaoDF != TVersaoCTe::ve200 && core::upperAscii(UF) == "MT")
    DadosMsg = "<nfeDadosMsg>" + DadosMsg + "</nfeDadosMsg>";
}

void TCTeConsultaCadastro::MontarEnvelope() {
  // The common envelope is built first and replaced as a whole when BodyElement shows the MT form.
  EnvelopeSoap = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap12:Envelope " + SoapEnvelopeAtributtes +
                 "><soap12:Body><nfeDadosMsg xmlns=\"" + Servico + "\">" + DadosMsg +
                 "</nfeDadosMsg></soap12:Body></soap12:Envelope>";
  // The operation element of MT holds the message inside one nfeDadosMsg of its own.
  if (BodyElement == "consultaCadastro")
    EnvelopeSoap = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap12:Envelope " + SoapEnvelopeAtributtes +
                   "><soap12:Body><consultaCadastro xmlns=\"" + Servico + "\">" + DadosMsg +
                   "</consultaCadastro></soap12:Body></soap12:Envelope>";
}

bool TCTeConsultaCadastro::TratarResposta() {
  // The element holding the result may go by any of these three names, so all are offered to the
  // reader.
  LerResultado({"consultaCadastro2Result", "nfeResultMsg", "consultaCadastro4Result"});
  ExigirResposta();
  // A new object is used for every answer, so no taxpayer found by an earlier query remains in the
  // list.
  RetConsCad = std::make_unique<TRetConsCad>();
  RetConsCad->XmlRetorno = RetWS;
  if (!RetConsCad->LerXML())
    throw EZAZiCTeException("Resposta do webservice recusada: retorno da consulta de cadastro ilegível.");
  versao = RetConsCad->versao;
  verAplic = RetConsCad->verAplic;
  cStat = RetConsCad->cStat;
  xMotivo = RetConsCad->xMotivo;
  DhCons = RetConsCad->dhCons;
  cUF = RetConsCad->cUF;
  Msg = xMotivo;
  return cStat == 111 || cStat == 112;
}

std::string TCTeConsultaCadastro::TextoDeLog() {
  return LinhasDeLog({{"Versão Layout", versao}, {"Versão Aplicativo", verAplic}, {"Status Código", std::to_string(cStat)},
                      {"Status Descrição", xMotivo}, {"UF", CUFtoUF(cUF)}, {"Consulta", DataHoraLog(DhCons)}});
}

// ---------------- TDistribuicaoDFe ----------------

TDistribuicaoDFe::TDistribuicaoDFe(TZAZiCTe& owner) : TCTeWebService(owner) { Clear(); }

void TDistribuicaoDFe::Clear() {
  TCTeWebService::Clear();
  Status = TStatusZAZiCTe::stCTeDistDFeInt;
  Layout = TLayOutCTe::LayCTeDistDFeInt;
  ArqEnv = "con-dist-dfe";
  ArqResp = "dist-dfe";
  BodyElement = "cteDistDFeInteresse";
  // Created here because TextoDeLog uses the object without testing the pointer; since the
  // constructor calls Clear, it exists from the start.
  retDistDFeInt = std::make_unique<TRetDistDFeInt>("CTe");
  ListaArqs.clear();
  NomeArq.clear();
}

void TDistribuicaoDFe::DefinirURL() {
  RegraCabecalho();
  Layout = TLayOutCTe::LayCTeDistDFeInt;
  // The distribution is asked of "AN" and always under the model moCTe, whatever state or model
  // the configuration names.
  LerServico(TModeloCTe::moCTe, "AN", Cfg().WebServices.Ambiente, VersaoCTeToDbl(Cfg().Geral.VersaoDF));
}

void TDistribuicaoDFe::DefinirServicoEAction() {
  Servico = UrlBaseWsdl() + "CTeDistribuicaoDFe";
  SoapAction = Servico + "/cteDistDFeInteresse";
}

void TDistribuicaoDFe::DefinirDadosMsg() {
  TDistDFeInt m(VersaoServico, true, "chCTe", "consChCTe", "cteDadosMsg",
                "xmlns=\"" + TZAZiCTe::GetNameSpaceURI() + "\"");
  m.tpAmb = Cfg().WebServices.Ambiente;
  m.cUFAutor = cUFAutor;
  m.CNPJCPF = CNPJCPF;
  // The last number, the single number and the key are handed over together, each trimmed of
  // surrounding blanks.
  m.ultNSU = core::trimControl(ultNSU);
  m.NSU = core::trimControl(NSU);
  m.Chave = core::trimControl(chCTe);
  DadosMsg = m.GerarXML();
}

bool TDistribuicaoDFe::TratarResposta() {
  LerResultado({"cteDistDFeInteresseResult"});
  ExigirResposta();
  retDistDFeInt = std::make_unique<TRetDistDFeInt>("CTe");
  TRetDistDFeInt& r = *retDistDFeInt;
  r.XmlRetorno = RetWS;
  const TArquivosConfCTe& a = Cfg().Arquivos;
  // Set before LerXml so that the reader has a folder for each item; the loop below takes that
  // folder back out of NomeArq with parent_path.
  r.PastaDoItem = [&a](const TdocZipCollectionItem& item) -> std::filesystem::path {
    core::DateTime data;
    // The date stays empty unless folders go by emission. An event has no emission date of a
    // document, so its own date is used when the first is empty.
    if (a.EmissaoPathCTe) {
      data = item.resDFe.dhEmi;
      if (data.isEmpty()) data = item.procEvento.dhEvento;
    }
    switch (item.schema) {
      case TSchemaDFe::schprocCTe:
      case TSchemaDFe::schprocCTeOS:
      case TSchemaDFe::schprocGTVe:
      case TSchemaDFe::schprocCTeSimp:
        return a.GetPathDownload(item.resDFe.xNome, item.resDFe.CNPJCPF, item.resDFe.IE, data);
      case TSchemaDFe::schprocEventoCTe:
        return a.GetPathDownloadEvento(item.procEvento.tpEvento, item.resDFe.xNome, item.procEvento.CNPJ,
                                       item.resDFe.IE, data);
      // Summaries and other kinds get no folder, and the name check below lets none of them
      // through to a file.
      default: return {};
    }
  };
  // A reply that cannot be read whole, or one of whose documents cannot, is refused
  // before any of its files is written.
  if (!r.LerXml()) {
    Msg = "Falha ao ler a resposta da distribuição: " + r.ErroLeitura;
    return false;
  }
  // The whole list is examined in a loop of its own, before the one that writes. Joined into a
  // single loop, a damaged third document would be noticed only after two files were on disk.
  for (const TdocZipCollectionItem& item : r.docZip)
    if (!item.ErroLeitura.empty()) {
      Msg = "Falha ao ler a resposta da distribuição: documento do NSU " + item.NSU + ": " + item.ErroLeitura;
      return false;
    }
  // Only a key or an event identifier of the layout names a file.
  static const std::regex kDocumento("^[0-9]{44}-cte\\.xml$");
  static const std::regex kEvento("^[0-9]{52,54}-procEventoCTe\\.xml$");
  for (TdocZipCollectionItem& item : r.docZip) {
    if (item.XML.empty() || item.NomeArq.empty()) {
      // Clearing the name marks the item as not accepted, so after this loop a filled NomeArq
      // belongs only to items that passed every check.
      item.NomeArq.clear();
      continue;
    }
    std::filesystem::path p(item.NomeArq);
    // Only the last part of the path is matched against the patterns; the folder was chosen by
    // PastaDoItem.
    std::string nome = p.filename().string();
    bool documento = item.schema == TSchemaDFe::schprocCTe || item.schema == TSchemaDFe::schprocCTeOS ||
                     item.schema == TSchemaDFe::schprocGTVe || item.schema == TSchemaDFe::schprocCTeSimp;
    bool evento = item.schema == TSchemaDFe::schprocEventoCTe;
    // Kind and name must agree: 44 digits followed by "-cte.xml" is accepted for a document
    // schema, but the same name under the event schema is dropped.
    if (!((documento && std::regex_match(nome, kDocumento)) || (evento && std::regex_match(nome, kEvento)))) {
      item.NomeArq.clear();
      continue;
    }
    // Each accepted item overwrites NomeArq, so it ends with the last one, path included.
    // ListaArqs gathers all accepted names without their folder, whether or not Salvar is on.
    NomeArq = item.NomeArq;
    ListaArqs.push_back(nome);
    if (a.Salvar) cte_.Gravar(nome, item.XML, p.parent_path());
  }
  Msg = r.xMotivo;
  return r.cStat == 137 || r.cStat == 138;
}

std::string TDistribuicaoDFe::TextoDeLog() { return LinhasDaDistribuicao(*retDistDFeInt); }

std::string TDistribuicaoDFe::TextoDeFalha(const std::exception&) { return FalhaDaDistribuicao(); }

}  // namespace orvane::dfe::cte
