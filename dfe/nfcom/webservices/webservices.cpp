// The frame of the NFCom web services, the service status and the synchronous
// reception of one NFCom.
#include "dfe/nfcom/webservices/webservices.h"

#include "dfe/common/documentservices_impl.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/text.h"
#include "dfe/common/xmlwriter.h"
#include "dfe/common/inifile.h"
#include "dfe/common/messages.h"
#include "dfe/nfcom/component.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfcom {

namespace pd = platform::dfe;

namespace {

// Every NFCom namespace declaration of the text removed, letter case ignored.
std::string semNamespaceNFCom(std::string text) {
  // Positions found in the lowercase copy are used to cut the original, which works because ASCII
  // lowering keeps every offset. The pattern needs the leading space and double quotes, so a
  // prefixed declaration stays in the text.
  const std::string alvo = core::lowerAscii(std::string(" xmlns=\"") + kNFComNamespace + "\"");
  std::string lower = core::lowerAscii(text);
  std::string out;
  std::size_t pos = 0;
  for (;;) {
    std::size_t p = lower.find(alvo, pos);
    if (p == std::string::npos) break;
    out.append(text, pos, p - pos);
    pos = p + alvo.size();
  }
  out.append(text, pos, std::string::npos);
  return out;
}

// Matching is plain text, so opening and closing tags are both renamed, and each search resumes
// past the match. de must not be empty, or pos would stop advancing.
std::string substituirSemCaixa(const std::string& text, const std::string& de, const std::string& para) {
  std::string lower = core::lowerAscii(text), alvo = core::lowerAscii(de), out;
  std::size_t pos = 0;
  for (;;) {
    std::size_t p = lower.find(alvo, pos);
    if (p == std::string::npos) break;
    out.append(text, pos, p - pos);
    out += para;
    pos = p + alvo.size();
  }
  out.append(text, pos, std::string::npos);
  return out;
}

}  // namespace

std::string ElementoNFCom(const std::string& xml) {
  std::string e = ExtrairElemento(xml, "NFCom", kNFComNamespace);
  if (e.empty()) throw EZAZiNFComException("NFCom não encontrada no XML");
  return e;
}

// ---------------- TNFComWebService ----------------

TNFComWebService::TNFComWebService(TZAZiNFCom& owner)
    : DocumentWebServiceOf(owner, "", "nfcomDadosMsg", TLayOutNFCom::LayNFComStatusServico), nfcom_(owner) {}

TConfiguracoesNFCom& TNFComWebService::Cfg() { return nfcom_.Configuracoes; }

void TNFComWebService::DefinirURL() {
  VersaoServico = nfcom_.LerVersaoDeParams(Layout);
  try {
    // versao goes in as the configured version, and its address is passed too, so the lookup can
    // hand back another one; the schema search below starts from that value.
    double versao = VersaoNFComToDbl(Cfg().Geral.VersaoDF());
    URL = nfcom_.URLDoServico(nfcom_.ChaveUF(), Cfg().WebServices.Ambiente, LayOutNFComToServico(Layout), versao,
                              &versao);
    // The version the schema folder holds for the service's message: the newest one not
    // above the version found (a folder without any schema is refused).
    const std::filesystem::path schema = nfcom_.GerarNomeArqSchema(Layout, versao);
    std::error_code ec;
    if (!schema.empty() && std::filesystem::is_regular_file(schema, ec)) {
      // A file "x_v1.00.xsd" has the stem "x_v1.00", and what follows the last "_v", "1.00", is
      // parsed. A name without "_v" or with an unreadable number leaves versao alone.
      const std::string nome = schema.stem().string();
      const std::size_t v = nome.rfind("_v");
      if (v != std::string::npos) {
        try {
          versao = core::parseDouble(nome.substr(v + 2));
        } catch (const std::exception&) {
        }
      }
    }
    VersaoServico = decimalFixo(versao, 2);
  } catch (const EZAZiException& e) {
    LevantarErro(e.what());
  }
}

std::string TNFComWebService::VersaoDoLayout() { return nfcom_.LerVersaoDeParams(Layout); }

// The host of an address: what lies between "//" and the next "/" or ":".
static std::string hostNFComDe(const std::string& url) {
  const std::size_t inicio = url.find("//");
  if (inicio == std::string::npos) return {};
  const std::size_t fim = url.find_first_of("/:", inicio + 2);
  return core::lowerAscii(url.substr(inicio + 2, fim == std::string::npos ? std::string::npos : fim - inicio - 2));
}

std::string TNFComWebService::DominioAutoridadeCompartilhada() {
  // The labels the hosts of the shared authority's sections end in alike.
  std::vector<std::string> hosts;
  const TIniFile& t = nfcom_.TabelaServicos();
  for (const char* secao : {"NFCom_SVRS_P", "NFCom_SVRS_H"})
    for (const char* chave : {"NFComStatusServico_1.00", "NFComRecepcao_1.00"}) {
      const std::string h = hostNFComDe(t.ReadString(secao, chave, ""));
      // The leading dot marks the start of the first label, so when all hosts are equal the whole
      // name survives the label cut below.
      if (!h.empty()) hosts.push_back("." + h);
    }
  if (hosts.empty()) return {};
  std::string comum = hosts.front();
  // The shared suffix shrinks host by host. From ".a1.dom.x" and ".b1.dom.x" it becomes "1.dom.x";
  // cutting after the first dot drops the broken label "1" and leaves "dom.x". If just ".x" were
  // shared, "x" would remain, which has no dot and comes back empty.
  for (const std::string& h : hosts) {
    std::size_t n = 0;
    while (n < comum.size() && n < h.size() && comum[comum.size() - 1 - n] == h[h.size() - 1 - n]) ++n;
    comum = comum.substr(comum.size() - n);
  }
  // Whole labels only, and never a bare top-level domain.
  const std::size_t ponto = comum.find('.');
  if (ponto == std::string::npos) return {};
  comum = comum.substr(ponto + 1);
  return comum.find('.') == std::string::npos ? std::string() : comum;
}

void TNFComWebService::LerResposta(std::initializer_list<std::string_view> elementos, const char* raiz) {
  DocumentWebServiceOf::LerResposta(elementos, raiz);
  RetWS = semNamespaceNFCom(RetWS);
}

// ---------------- TNFComStatusServico ----------------

namespace {

const ServiceProfile kStatusNFCom{"TNFComStatusServico", static_cast<int>(TStatusNFCom::stNFComStatusServico),
                                  static_cast<int>(TLayOutNFCom::LayNFComStatusServico), "ped-sta", "sta",
                                  "NFComStatusServico", "/nfcomStatusServicoNF", "nfcomResultMsg",
                                  "retConsStatServNFCom", "NFCom", 0};

}  // namespace

TNFComStatusServico::TNFComStatusServico(TZAZiNFCom& owner) : StatusService(owner, kStatusNFCom) {}

// ---------------- TNFComRecepcao ----------------

namespace {

const ServiceProfile kRecepcaoNFCom{"TNFComRecepcao", static_cast<int>(TStatusNFCom::stNFComRecepcao),
                                    static_cast<int>(TLayOutNFCom::LayNFComRecepcao), "env", "rec", "NFComRecepcao",
                                    "/nfComRecepcao", "nfcomResultMsg", "retNFCom", "NFCom", 0};

}  // namespace

TNFComRecepcao::TNFComRecepcao(TZAZiNFCom& owner, TNotasFiscais& notas)
    : ReceptionService(owner, kRecepcaoNFCom), notas_(notas) {
  // A virtual call in a constructor reaches this class's own Clear, so NFComRetornoSincrono holds
  // an object from the start.
  Clear();
}

void TNFComRecepcao::Clear() {
  ReceptionService::Clear();
  NFComRetornoSincrono = std::make_unique<TRetConsSitNFCom>();
}

void TNFComRecepcao::PrepararServico() {
  // Every document goes to the environment the component is configured for.
  for (std::size_t i = 0; i < notas_.Count(); ++i)
    if (notas_[i].NFCom().Ide.tpAmb != Cfg().WebServices.Ambiente)
      LevantarErro(
          "Ambiente do XML (tpAmb) é diferente do configurado no Componente (Configuracoes.WebServices.Ambiente)");
  ReceptionService::PrepararServico();
}

void TNFComRecepcao::DefinirDadosMsg() {
  std::size_t n = notas_.Count();
  if (n > 1)
    LevantarErro("ERRO: Conjunto de NFCom-e transmitidos (máximo de 1 NFCom-e) excedido. Quantidade atual: " +
                 std::to_string(n));
  std::string mensagem;
  if (n == 1) {
    const std::string& assinado = notas_[0].XMLAssinado();
    // The search respects letter case, so a wrapper "<nfcomProc" is not taken for the note. The
    // cut ends 8 characters past fim, the length of "</NFCom>", and leaves out whatever surrounds
    // the element.
    std::size_t ini = assinado.find("<NFCom");
    std::size_t fim = assinado.find("</NFCom>");
    if (ini == std::string::npos || fim == std::string::npos || fim < ini)
      LevantarErro("NFCom não encontrada no XML");
    mensagem = assinado.substr(ini, fim + 8 - ini);
  }
  MsgUnZip = mensagem;
  // The signed UTF-8 bytes are compressed as they stand.
  DadosMsg = pd::base64Encode(GzipDoLayout(mensagem));
  // The limit applies to the encoded text. Base64 turns 3 bytes into 4 characters, so 786432 gzip
  // bytes give exactly 1048576 characters and pass, while one byte more gives 1048580 and is
  // refused.
  if (std::string excesso = ExcessoDeTamanho(DadosMsg.size()); !excesso.empty()) LevantarErro(excesso);
  // PrefixoArquivo chooses its name by Recibo, so a receipt from an earlier send must not remain.
  Recibo.clear();
}

std::string TNFComRecepcao::ExcessoDeTamanho(std::size_t caracteres) {
  if (caracteres <= kLimiteDados) return {};
  return "Tamanho do XML de Dados superior a 1 Mbytes. Tamanho atual: " + std::to_string(caracteres / 1024) + " Kbytes";
}

// Publishes the answer's status in the service fields and, for a processed note, stores the
// protocol and the joined nfcomProc text in the note. A refusal by status returns false with Msg
// set; an unreadable answer, a digest mismatch or a failed join throws.
bool TNFComRecepcao::TratarResposta() {
  LerRetorno();
  // The work is done on a copy, so RetWS keeps the answer's own root name. The reading class is
  // the one for retConsSitNFCom, so the two other roots are renamed to it.
  std::string leitura = RetWS;
  if (core::lowerAscii(leitura).find("retnfcom") != std::string::npos)
    leitura = substituirSemCaixa(leitura, "retNFCom", "retConsSitNFCom");
  else if (core::lowerAscii(leitura).find("retconsrecinfcom") != std::string::npos)
    leitura = substituirSemCaixa(leitura, "retConsReciNFCom", "retConsSitNFCom");
  NFComRetornoSincrono = std::make_unique<TRetConsSitNFCom>();
  TRetConsSitNFCom& r = *NFComRetornoSincrono;
  r.XmlRetorno = leitura;
  if (!r.LerXml()) throw EZAZiNFComException("Resposta do webservice recusada: retorno ilegível (" + r.erro + ").");
  versao = r.versao;
  TpAmb = r.tpAmb;
  verAplic = r.verAplic;
  cUF = r.cUF;
  Recibo = core::trimControl(r.nRec);
  // The protocol's status and reason win over the outer ones, each tested by itself. With 100
  // outside and 301 in the protocol, cStat becomes 301; if that protocol has no reason text, the
  // outer xMotivo is shown.
  cStat = r.protNFCom.cStat > 0 ? r.protNFCom.cStat : r.cStat;
  xMotivo = !r.protNFCom.xMotivo.empty() ? r.protNFCom.xMotivo : r.xMotivo;
  Msg = xMotivo;
  // A processed document (authorised or denied) takes its protocol; only an
  // authorisation is a successful reception.
  if (!TZAZiNFCom::CstatProcessado(r.protNFCom.cStat)) return false;
  // The note is found by the protocol's key, not by position. For a stray key, xMotivo keeps the
  // authority's text while Msg names the key.
  TNotaFiscal* d = notas_.DaChave(r.protNFCom.chDFe);
  if (!d) {
    Msg = "Protocolo recebido para a chave " + pd::onlyDigits(r.protNFCom.chDFe) +
          ", que não é a de nenhuma NFCom enviada.";
    return false;
  }
  // Compared before the protocol is stored, so a mismatch leaves the note without it. An answer
  // without a digest skips the comparison.
  if (Cfg().Geral.ValidarDigest && !r.protNFCom.digVal.empty() &&
      r.protNFCom.digVal != d->NFCom().Signature.DigestValue)
    throw EZAZiNFComException("DigestValue do documento " + d->NumID() + " não confere.");
  TProcDFe& p = d->NFCom().procNFCom;
  p.cStat = r.protNFCom.cStat;
  p.tpAmb = r.tpAmb;
  p.verAplic = r.verAplic;
  p.chDFe = r.protNFCom.chDFe;
  p.dhRecbto = r.protNFCom.dhRecbto;
  p.nProt = r.protNFCom.nProt;
  p.digVal = r.protNFCom.digVal;
  p.xMotivo = r.protNFCom.xMotivo;
  TProcDFe proc(VersaoServico, std::string("xmlns=\"") + kNFComNamespace + "\"", "nfcomProc", "NFCom");
  std::string assinado = d->XMLAssinado();
  // An XML declaration may stand only at the very start of a document, and here the note is nested
  // inside nfcomProc. The 2 skips "?>".
  if (assinado.rfind("<?xml", 0) == 0) assinado = assinado.substr(assinado.find("?>") + 2);
  proc.XML_DFe = assinado;
  proc.XML_prot = r.XMLprotNFCom;
  try {
    d->SetXMLOriginal(proc.GerarXML());
  } catch (const std::exception& e) {
    throw EZAZiNFComException(std::string("Protocolo da NFCom recusado: ") + e.what());
  }
  const TArquivosConfNFCom& a = Cfg().Arquivos;
  if (a.Salvar && d->Processada()) {
    std::error_code ec;
    // A note whose file exists has that file rewritten with the joined text. GravarXML follows
    // when the name differs from the one computed now, which lets a note with an empty NomeArq be
    // written too.
    if (!d->NomeArq.empty() && std::filesystem::exists(d->NomeArq, ec)) {
      std::filesystem::path f = d->NomeArq;
      nfcom_.Gravar(f.filename().string(), d->XMLOriginal(), f.parent_path());
    }
    if (d->NomeArq != d->CalcularNomeArquivoCompleto("", "")) d->GravarXML();
  }
  // A processed note with another status has its protocol stored by this point and still returns
  // false.
  return r.cStat == 100 && r.protNFCom.cStat == 100;
}

std::string TNFComRecepcao::TextoDeLog() {
  const TRetConsSitNFCom* r = NFComRetornoSincrono.get();
  if (!r) return {};
  return LogDaRecepcao(r->versao, r->tpAmb, r->verAplic, r->protNFCom.cStat, r->protNFCom.xMotivo, r->cUF, r->dhRecbto,
                       "chNFCom", r->chNFCom);
}

// Sets ArqResp in step with the name returned. Note 15 of series 1 gives "15-1" until
// TratarResposta fills Recibo; from then on the receipt's digits are used. With no note, a time
// stamp stands in.
std::string TNFComRecepcao::PrefixoArquivo() {
  if (!Recibo.empty()) {
    ArqResp = "pro-rec";
    return pd::onlyDigits(Recibo);
  }
  ArqResp = "pro-env";
  if (notas_.Count() == 0) return CarimboDeTempo();
  const TNFCom& n = notas_[0].NFCom();
  return std::to_string(n.Ide.nNF) + "-" + std::to_string(n.Ide.serie);
}

// ---------------- TNFComEnvioWebService ----------------

namespace {

const ServiceProfile kEnvioNFCom{"TNFComEnvioWebService", static_cast<int>(TStatusNFCom::stNFComEnvioWebService),
                                 static_cast<int>(TLayOutNFCom::LayNFComStatusServico), "", "", "", "", "", "", "", 0};

}  // namespace

TNFComEnvioWebService::TNFComEnvioWebService(TZAZiNFCom& owner) : GenericSend(owner, kEnvioNFCom) {}

bool TNFComEnvioWebService::TratarResposta() {
  // The base call comes first so that the cleaning works on the RetWS it leaves. Its return value
  // is dropped.
  GenericSend::TratarResposta();
  RetWS = semNamespaceNFCom(RetWS);
  return true;
}

// ---------------- TWebServices ----------------

TWebServices::TWebServices(TZAZiNFCom& owner)
    : ZAZiNFCom(owner),
      StatusServico(owner),
      Enviar(owner, owner.NotasFiscais),
      Consulta(owner, owner.NotasFiscais),
      EnvEvento(owner, owner.EventoNFCom),
      EnvioWebService(owner) {}

TWebServices::~TWebServices() = default;

bool TWebServices::Envia() {
  // Drops the last receipt and answer before the new call. The caller gets true or an exception,
  // not false.
  Enviar.Clear();
  if (!Enviar.Executar()) throw EZAZiNFComException(Enviar.Msg);
  return true;
}

}  // namespace orvane::dfe::nfcom

namespace orvane::dfe {
// The template bodies come from documentservices_impl.h, and these lines generate them for
// TNFComWebService in this unit. The plain template names need their own namespace, orvane::dfe,
// reopened here.
template class ReceptionService<nfcom::TNFComWebService>;
template class StatusService<nfcom::TNFComWebService>;
template class KeyQuery<nfcom::TNFComWebService>;
template class EventSend<nfcom::TNFComWebService>;
template class GenericSend<nfcom::TNFComWebService>;
}  // namespace orvane::dfe
