#include "dfe/mdfe/webservices/webservices.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "core/text.h"
#include "dfe/common/leitura.h"
#include "dfe/common/messages.h"
#include "dfe/mdfe/component.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/compression.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/schema.h"
#include "platform/dfe/xml.h"
#include "dfe/mdfe/webservices/apoio.h"

namespace orvane::dfe::mdfe {

namespace pd = platform::dfe;
using namespace apoio;

// ---------------- reception ----------------

namespace {

const ServiceProfile kRecepcaoMDFe{"TMDFeRecepcao", static_cast<int>(TStatusZAZiMDFe::stMDFeRecepcao),
                                   static_cast<int>(TLayOutMDFe::LayMDFeRecepcaoSinc), "env-lot", "pro-lot",
                                   "MDFeRecepcaoSinc", "/mdfeRecepcao", "mdfeRecepcaoResult", "retMDFe", "MDFe", 0};

}  // namespace

TMDFeRecepcao::TMDFeRecepcao(TZAZiMDFe& owner, TManifestos& manifestos)
    : ReceptionService(owner, kRecepcaoMDFe), manifestos_(manifestos) {
  Clear();
}

void TMDFeRecepcao::Clear() {
  ReceptionService::Clear();
  Protocolo.clear();
  chMDFe.clear();
}

void TMDFeRecepcao::PrepararServico() {
  // The shared environment receives manifests one at a time, synchronously.
  Sincrono = true;
  ReceptionService::PrepararServico();
}

void TMDFeRecepcao::DefinirURL() {
  Layout = TLayOutMDFe::LayMDFeRecepcaoSinc;
  LerServicoDoManifesto(manifestos_);
  cUF = cUF_;
}

void TMDFeRecepcao::DefinirDadosMsg() {
  if (manifestos_.Count() > 1)
    throw EZAZiMDFeException("ERRO: Conjunto de MDF-e transmitidos (máximo de 1 MDF-e) excedido. Quantidade atual: " +
                             std::to_string(manifestos_.Count()));
  if (manifestos_.Count() == 0) throw EZAZiMDFeException("ERRO: Nenhum MDF-e adicionado ao Lote");
  // The authority's rules that can be checked here, after the environment's.
  std::string erros;
  if (!manifestos_.ValidarRegrasdeNegocios(erros)) throw EZAZiMDFeException(erros);
  MsgUnZip = mdfeAssinado(manifestos_.Items(0).XMLAssinado());
  DadosMsg = pd::base64Encode(GzipDoLayout(MsgUnZip));
  ConferirTamanho(DadosMsg.size());
  Recibo.clear();
}

void TMDFeRecepcao::ConferirTamanho(std::size_t tamanho) {
  if (tamanho > kTamanhoMaximo)
    throw EZAZiMDFeException("Tamanho do XML de Dados superior a 2048 Kbytes. Tamanho atual: " +
                             std::to_string(tamanho / 1024) + " Kbytes");
}

bool TMDFeRecepcao::TratarResposta() {
  LerResultado({"mdfeRecepcaoLoteResult", "mdfeRecepcaoResult"});
  ExigirResposta();
  pd::XmlDocument doc = respostaDe(RetWS, "retMDFe");
  pd::XmlElement r = doc.root();
  versao = r.attribute("versao");
  TpAmb = StrToTipoAmbiente(texto(r, "tpAmb"));
  verAplic = texto(r, "verAplic");
  cUF = inteiro(r, "cUF");
  const int cStatResposta = inteiro(r, "cStat");
  pd::XmlElement prot = unico(r, "protMDFe");
  pd::XmlElement inf = unico(prot, "infProt");
  const int cStatProtocolo = inteiro(inf, "cStat");
  chMDFe = texto(inf, "chMDFe");
  cStat = cStatProtocolo > 0 ? cStatProtocolo : cStatResposta;
  xMotivo = texto(inf, "xMotivo").empty() ? texto(r, "xMotivo") : texto(inf, "xMotivo");
  Msg = xMotivo;
  if (cStatResposta != 100 || !TZAZiMDFe::cStatProcessado(cStatProtocolo)) return false;

  if (!chaveDaResposta(chMDFe))
    throw EZAZiMDFeException("Resposta do webservice recusada: chave de acesso inválida no protocolo");
  // An authorisation of a key that is not the manifest's authorises nothing here.
  TManifesto* m = manifestoDaChave(manifestos_, chMDFe);
  if (!m) {
    Msg = "Protocolo de autorização recebido para a chave " + pd::onlyDigits(chMDFe) +
          ", que não é a de nenhum MDF-e enviado.";
    return false;
  }
  // The protocol is taken whole or not at all: a receipt time that is none refuses it.
  try {
    dhRecbto = leitura::DataHora(texto(inf, "dhRecbto"), "dhRecbto");
  } catch (const std::exception& e) {
    throw EZAZiMDFeException(std::string("Resposta do webservice recusada: ") + e.what());
  }
  Protocolo = texto(inf, "nProt");
  const std::string digVal = texto(inf, "digVal");
  conferirDigest(mdfe_, *m, digVal);
  TProcDFe& p = m->MDFe().procMDFe;
  p.cStat = cStatProtocolo;
  p.tpAmb = StrToTipoAmbiente(texto(inf, "tpAmb"));
  p.verAplic = texto(inf, "verAplic");
  p.chDFe = chMDFe;
  p.dhRecbto = dhRecbto;
  p.nProt = Protocolo;
  p.digVal = digVal;
  p.xMotivo = xMotivo;
  gravarProcessado(mdfe_, *m, prot.standaloneXml(), VersaoServico);
  return true;
}

std::string TMDFeRecepcao::TextoDeLog() {
  return LogDaRecepcao(versao, TpAmb, verAplic, cStat, xMotivo, cUF, dhRecbto, "chMDFe", chMDFe);
}

std::string TMDFeRecepcao::TextoDeFalha(const std::exception&) {
  return "WebService Recepção de MDF-e:\r\n- Inativo ou Inoperante tente novamente.";
}

std::string TMDFeRecepcao::PrefixoArquivo() { return core::trimControl(Lote); }

// ---------------- receipt polling ----------------

namespace {

const ServiceProfile kRetRecepcaoMDFe{"TMDFeRetRecepcao", static_cast<int>(TStatusZAZiMDFe::stMDFeRetRecepcao),
                                      static_cast<int>(TLayOutMDFe::LayMDFeRetRecepcao), "ped-rec", "pro-rec",
                                      "MDFeRetRecepcao", "/mdfeRetRecepcao", "mdfeRetRecepcaoResult", "retConsReciMDFe",
                                      "MDFe", 0};
const ServiceProfile kReciboMDFe{"TMDFeRecibo", static_cast<int>(TStatusZAZiMDFe::stMDFeRecibo),
                                 static_cast<int>(TLayOutMDFe::LayMDFeRetRecepcao), "ped-rec", "pro-rec",
                                 "MDFeRetRecepcao", "/mdfeRetRecepcao", "mdfeRetRecepcaoResult", "retConsReciMDFe",
                                 "MDFe", 0};

}  // namespace

TMDFeRetRecepcao::TMDFeRetRecepcao(TZAZiMDFe& owner, TManifestos& manifestos)
    : ReceiptPolling(owner, kRetRecepcaoMDFe, manifestos, "Manifesto(s) não confirmado(s):"), manifestos_(manifestos) {}

void TMDFeRetRecepcao::DesfazerProtocolo(const std::string& chave) {
  TManifesto* m = manifestoDaChave(manifestos_, chave);
  if (!m) return;
  TProcDFe& d = m->MDFe().procMDFe;
  d.verAplic.clear();
  d.chDFe.clear();
  d.dhRecbto = {};
  d.nProt.clear();
  d.digVal.clear();
  d.xMotivo.clear();
  d.cStat = 0;
}

void TMDFeRetRecepcao::DefinirURL() {
  Layout = TLayOutMDFe::LayMDFeRetRecepcao;
  LerServicoDoManifesto(manifestos_);
  cUF = cUF_;
}

void TMDFeRetRecepcao::AplicarProtocolo(const TProtDFeCollectionItem& p) {
  TManifesto* m = manifestoDaChave(manifestos_, p.chDFe);
  if (!m) return;
  conferirDigest(mdfe_, *m, p.digVal);
  TProcDFe& d = m->MDFe().procMDFe;
  d.tpAmb = p.tpAmb;
  d.verAplic = p.verAplic;
  d.chDFe = p.chDFe;
  d.dhRecbto = p.dhRecbto;
  d.nProt = p.nProt;
  d.digVal = p.digVal;
  d.cStat = p.cStat;
  d.xMotivo = p.xMotivo;
  if (p.cStat == 100) gravarProcessado(mdfe_, *m, p.XMLprotDFe, VersaoServico);
}

// ---------------- receipt query ----------------

TMDFeRecibo::TMDFeRecibo(TZAZiMDFe& owner) : ReceiptQuery(owner, kReciboMDFe) {}

}  // namespace orvane::dfe::mdfe
