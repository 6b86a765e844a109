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

// ---------------- manifests not closed ----------------

TMDFeConsultaMDFeNaoEnc::TMDFeConsultaMDFeNaoEnc(TZAZiMDFe& owner) : TMDFeWebService(owner) { Clear(); }

void TMDFeConsultaMDFeNaoEnc::Clear() {
  TMDFeWebService::Clear();
  Status = TStatusZAZiMDFe::stMDFeConsulta;
  Layout = TLayOutMDFe::LayMDFeConsNaoEnc;
  ArqEnv = "ped-cons";
  ArqResp = "cons";
  versao.clear();
  verAplic.clear();
  xMotivo.clear();
  cStat = 0;
  tpAmb = mdfe_.Configuracoes.WebServices.Ambiente;
  cUF = mdfe_.Configuracoes.WebServices.UFCodigo();
  InfMDFe.clear();
}

void TMDFeConsultaMDFeNaoEnc::DefinirServicoEAction() { DefinirServicoPadrao("MDFeConsNaoEnc", "/mdfeConsNaoEnc"); }

void TMDFeConsultaMDFeNaoEnc::DefinirDadosMsg() {
  TConsMDFeNaoEnc m;
  m.tpAmb = mdfe_.Configuracoes.WebServices.Ambiente;
  m.CNPJCPF = pd::onlyDigits(CNPJCPF);
  m.Versao = VersaoServico;
  DadosMsg = m.GerarXML();
}

bool TMDFeConsultaMDFeNaoEnc::TratarResposta() {
  LerResposta({"mdfeConsNaoEncResult"}, "retConsMDFeNaoEnc");
  TRetConsMDFeNaoEnc r;
  r.XmlRetorno = RetWS;
  if (!r.LerXml()) throw EZAZiMDFeException("Resposta do webservice recusada: retConsMDFeNaoEnc ilegível");
  versao = r.versao;
  tpAmb = r.tpAmb;
  verAplic = r.verAplic;
  cStat = r.cStat;
  xMotivo = r.xMotivo;
  cUF = r.cUF;
  Msg = xMotivo;
  InfMDFe.clear();
  for (const auto& i : r.InfMDFe) InfMDFe.push_back({i.chMDFe, i.nProt});
  return cStat == 111 || cStat == 112;
}

std::string TMDFeConsultaMDFeNaoEnc::TextoDeLog() {
  return LinhasDeLog({{"Versão Layout", versao}, {"Ambiente", tpAmbToStr(tpAmb)}, {"Versão Aplicativo", verAplic},
                      {"Status Código", std::to_string(cStat)}, {"Status Descrição", xMotivo}, {"UF", CUFtoUF(cUF)}});
}

std::string TMDFeConsultaMDFeNaoEnc::TextoDeFalha(const std::exception&) {
  return "WebService Consulta MDF-e nao Encerradas:\r\n- Inativo ou Inoperante tente novamente.";
}

// ---------------- distribution ----------------

TDistribuicaoDFe::TDistribuicaoDFe(TZAZiMDFe& owner) : TMDFeWebService(owner) { Clear(); }
TDistribuicaoDFe::~TDistribuicaoDFe() = default;

void TDistribuicaoDFe::Clear() {
  TMDFeWebService::Clear();
  Status = TStatusZAZiMDFe::stMDFeDistDFeInt;
  Layout = TLayOutMDFe::LayMDFeDistDFeInt;
  ArqEnv = "con-dist-dfe";
  ArqResp = "dist-dfe";
  retorno_ = std::make_unique<TRetDistDFeInt>("MDFe");
  nomeArq_.clear();
  listaArqs_.clear();
}

void TDistribuicaoDFe::DefinirServicoEAction() {
  DefinirServicoPadrao("MDFeDistribuicaoDFe", "/mdfeDistDFeInteresse");
}

void TDistribuicaoDFe::DefinirDadosMsg() {
  TDistDFeInt m(VersaoServico, false, "chMDFe", "consChMDFe", "", nsAttr());
  m.tpAmb = mdfe_.Configuracoes.WebServices.Ambiente;
  m.CNPJCPF = CNPJCPF;
  m.ultNSU = core::trimControl(ultNSU);
  m.NSU = core::trimControl(NSU);
  m.Chave = core::trimControl(chMDFe);
  try {
    DadosMsg = m.GerarXML();
  } catch (const EZAZiException& e) {
    throw EZAZiMDFeException(e.what());
  }
}

bool TDistribuicaoDFe::TratarResposta() {
  LerResposta({"mdfeDistDFeInteresseResult"}, "retDistDFeInt");
  retorno_ = std::make_unique<TRetDistDFeInt>("MDFe");
  TRetDistDFeInt& r = *retorno_;
  r.XmlRetorno = RetWS;
  const TArquivosConfMDFe& a = mdfe_.Configuracoes.Arquivos;
  // Only the family's manifests and events get a folder; the reader's name (digits of
  // the key or of the event's id) keeps the file inside it.
  r.PastaDoItem = [&a](const TdocZipCollectionItem& item) -> std::filesystem::path {
    core::DateTime data;
    if (a.EmissaoPathMDFe) data = item.resDFe.dhEmi.isEmpty() ? item.procEvento.dhEvento : item.resDFe.dhEmi;
    try {
      if (item.schema == TSchemaDFe::schprocMDFe)
        return a.GetPathDownload(item.resDFe.xNome, item.resDFe.CNPJCPF, item.resDFe.IE, data);
      if (item.schema == TSchemaDFe::schprocEventoMDFe)
        return a.GetPathDownloadEvento(item.procEvento.tpEvento, item.resDFe.xNome, item.procEvento.CNPJ,
                                       item.resDFe.IE, data);
    } catch (const EZAZiException& e) {
      throw EZAZiMDFeException(e.what());
    }
    return {};
  };
  // A reply that cannot be read whole, or one of whose documents cannot, is refused
  // before any of its files is written.
  if (!r.LerXml()) {
    Msg = "Falha ao ler a resposta da distribuição: " + r.ErroLeitura;
    return false;
  }
  for (const TdocZipCollectionItem& item : r.docZip)
    if (!item.ErroLeitura.empty()) {
      Msg = "Falha ao ler a resposta da distribuição: documento do NSU " + item.NSU + ": " + item.ErroLeitura;
      return false;
    }
  for (TdocZipCollectionItem& item : r.docZip) {
    bool manifesto = item.schema == TSchemaDFe::schprocMDFe, evento = item.schema == TSchemaDFe::schprocEventoMDFe;
    if (item.XML.empty() || (!manifesto && !evento)) {
      item.NomeArq.clear();
      continue;
    }
    if (item.NomeArq.empty()) continue;
    nomeArq_ = item.NomeArq;
    listaArqs_.push_back(item.NomeArq);
    if (a.Salvar && (manifesto || a.SalvarEvento)) {
      std::filesystem::path p(item.NomeArq);
      mdfe_.Gravar(p.filename().string(), item.XML, p.parent_path());
    }
  }
  Msg = r.xMotivo;
  return r.cStat == 137 || r.cStat == 138;
}

std::string TDistribuicaoDFe::TextoDeLog() { return LinhasDaDistribuicao(*retorno_); }

std::string TDistribuicaoDFe::TextoDeFalha(const std::exception&) { return FalhaDaDistribuicao(); }

}  // namespace orvane::dfe::mdfe
