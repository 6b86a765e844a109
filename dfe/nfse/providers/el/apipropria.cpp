#include "dfe/nfse/providers/el/apipropria.h"

#include <cstdio>
#include <stdexcept>
#include <nlohmann/json.hpp>

#include "core/text.h"
#include "dfe/common/json.h"
#include "dfe/common/leitura.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familia_soap.h"
#include "dfe/nfse/providers/siltecnologia/apipropria.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/timezone.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

namespace {

namespace pel = orvane::platform::dfe;
using jsone = nlohmann::json;

std::string elSemQuebras(const std::string& s) {
  std::string r;
  r.reserve(s.size());
  for (char c : s)
    if (c != '\r' && c != '\n') r += c;
  return r;
}

std::string elTexto(const jsone& o, const char* membro) {
  if (!o.is_object()) return {};
  auto it = o.find(membro);
  if (it == o.end() || it->is_null()) return {};
  return it->is_string() ? it->get<std::string>() : it->dump();
}

void elMensagens(const jsone& o, TNFSeWebserviceResponse& r) {
  if (!o.is_object()) return;
  for (const char* lista : {"Erros", "erros", "erro", "Alertas", "alertas"}) {
    auto it = o.find(lista);
    if (it == o.end()) continue;
    TNFSeEventoCollection& destino = lista[0] == 'A' || lista[0] == 'a' ? r.Alertas : r.Erros;
    const jsone itens = it->is_array() ? *it : jsone::array({*it});
    for (const jsone& m : itens) {
      std::string codigo = elTexto(m, "Codigo"), descricao = elTexto(m, "Descricao"), correcao = elTexto(m, "Complemento");
      if (codigo.empty()) {
        codigo = elTexto(m, "codigo");
        descricao = elTexto(m, "descricao");
        correcao = elTexto(m, "complemento");
      }
      if (codigo.empty()) continue;
      TNFSeEventoCollectionItem& e = destino.New();
      e.Codigo = codigo;
      e.Descricao = descricao;
      e.Correcao = correcao;
    }
  }
}

}  // namespace

// ---------------- transport ----------------

std::string TZAZiNFSeXWebserviceELAPIPropria::Limpar(const std::string& resposta) {
  if (const std::string_view pdf = TZAZiNFSeXProvider::PdfDaResposta(resposta); !pdf.empty()) return std::string(pdf);
  std::string t = elSemQuebras(resposta);
  t = tratamento::DecodificarEntidades(t);
  t = core::trimControl(t);
  t = tratamento::RemoverDeclaracoes(t);
  t = tratamento::RemoverPrefixos(t);
  // A cut-off object is no JSON: it goes on as the service's text, not as a parse failure.
  const bool json = !t.empty() && ((t.front() == '{' && t.back() == '}') || (t.front() == '[' && t.back() == ']'));
  const bool xml = t.find('<') != std::string::npos && t.find('>') != std::string::npos;
  if (json || xml) return t;
  jsone e = jsone::object();
  for (const char* m : {"tipoAmbiente", "versaoAplicativo", "dataHoraProcessamento", "idDps", "chaveAcesso",
                        "nfseXmlGZipB64"})
    e[m] = "";
  e["erros"] = jsone::array({jsone{{"mensagem", ""}, {"codigo", "E9999"}, {"descricao", t}, {"complemento", ""}}});
  return e.dump();
}

std::string TZAZiNFSeXWebserviceELAPIPropria::TratarXmlRetornado(const std::string& resposta) { return Limpar(resposta); }

// ---------------- provider ----------------

std::shared_ptr<TZAZiNFSeXProvider> criarProviderELAPIPropria(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderELAPIPropria>(c);
}

void TZAZiNFSeProviderELAPIPropria::Configuracao() {
  TZAZiNFSeProviderPadraoNacional::Configuracao();
  ConfigGeral().Autenticacao.RequerChaveAcesso = true;
  ConfigGeral().Autenticacao.Credenciais = {credencial::ChaveAcesso("Token")};
  TConfigMsgDados& m = ConfigMsgDados();
  m.EnviarEvento.InfElemento = "infEvento";
  m.EnviarEvento.DocElemento = "evento";
  ConfigSchemas().Validar = false;
}

std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderELAPIPropria::CriarServiceClient(TMetodo metodo) {
  const std::string chave = core::trimControl(owner_.Configuracoes.Geral.Emitente.WSChaveAcesso);
  if (chave.empty()) throw EZAZiDFeException("Emitente.WSChaveAcesso não informada.");
  // The key goes percent-encoded: nothing in it changes the path or adds a parameter.
  return std::make_unique<TZAZiNFSeXWebserviceELAPIPropria>(
      owner_, metodo, EnderecoDoServico(metodo) + FPath + "?token=" + CodificarParametroUrl(chave), FMethod,
      "application/json");
}

void TZAZiNFSeProviderELAPIPropria::AssinarEnviarEvento(TNFSeEnviarEventoResponse& r) {
  // Signed whatever the switch says.
  r.ArquivoEnvio = Assinar(r, r.ArquivoEnvio, "evento", "infEvento", "Id");
}

void TZAZiNFSeProviderELAPIPropria::PrepararEmitir(TNFSeEmiteResponse& r) {
  if (core::trimControl(owner_.Configuracoes.Geral.Emitente.WSChaveAcesso).empty())
    return AdicionarErro(r, "X124", "Emitente.WSChaveAcesso não informada.");
  TZAZiNFSeProviderPadraoNacional::PrepararEmitir(r);
}

void TZAZiNFSeProviderELAPIPropria::PrepararEnviarEvento(TNFSeEnviarEventoResponse& r) {
  TpedRegEvento& p = r.InfEvento.pedRegEvento;
  if (p.chNFSe.empty()) return AdicionarErro(r, "X004", "Nenhum Evento adicionado ao componente");
  if (core::trimControl(owner_.Configuracoes.Geral.Emitente.WSChaveAcesso).empty())
    return AdicionarErro(r, "X124", "Emitente.WSChaveAcesso não informada.");
  const std::string autor = pel::lettersAndDigits(owner_.Configuracoes.Geral.Emitente.CNPJ);
  const std::string codigo = tpEventoToStr(p.tpEvento);
  p.ID = p.chNFSe + (codigo.size() > 1 ? codigo.substr(1) : std::string());
  p.nPedRegEvento = TZAZiNFSeProviderSilTecnologiaAPIPropria::ProximoPedido(
      owner_.Configuracoes.Arquivos.GetPathEvento({}, "", ""), p.ID, p.nPedRegEvento);
  char s3[16];
  std::snprintf(s3, sizeof s3, "%03d", p.nPedRegEvento);
  const std::string dh = pel::formatDateTimeWithZone(p.dhEvento, owner_.Configuracoes.WebServices.UF,
                                                     owner_.Configuracoes.WebServices.TimeZoneConf);
  const std::string ns = ConfigMsgDados().EnviarEvento.xmlns, versao = ConfigWebServices().VersaoAtrib;
  pel::XmlDocument d;
  pel::XmlElement raiz = d.createRoot("evento", ns);
  raiz.setAttribute("versao", versao);
  pel::XmlElement inf = raiz.addChild("infEvento");
  inf.setAttribute("Id", "EVT" + p.ID + s3);
  inf.addChild("verAplic", p.verAplic);
  inf.addChild("ambGer", "1");
  inf.addChild("nSeqEvento", s3);
  inf.addChild("dhProc", dh);
  inf.addChild("nDFe", "1");
  pel::XmlElement ped = inf.addChild("pedRegEvento");
  ped.setAttribute("versao", versao);
  pel::XmlElement ip = ped.addChild("infPedReg");
  ip.setAttribute("Id", "PRE" + p.ID + s3);
  ip.addChild("tpAmb", std::to_string(p.tpAmb));
  ip.addChild("verAplic", p.verAplic);
  ip.addChild("dhEvento", dh);
  ip.addChild(autor.size() > 13 ? "CNPJAutor" : "CPFAutor", autor);
  ip.addChild("chNFSe", p.chNFSe);
  ip.addChild("nPedRegEvento", s3);
  pel::XmlElement ev = ip.addChild(codigo);
  ev.addChild("xDesc", tpEventoDescricao(p.tpEvento));
  using T = TtpEvento;
  switch (p.tpEvento) {
    case T::teCancelamento:
    case T::teAnaliseParaCancelamento:
      ev.addChild("cMotivo", std::to_string(p.cMotivo));
      ev.addChild("xMotivo", p.xMotivo);
      break;
    case T::teCancelamentoSubstituicao: {
      char m[8];
      std::snprintf(m, sizeof m, "%02d", p.cMotivo);
      ev.addChild("cMotivo", m);
      ev.addChild("xMotivo", p.xMotivo);
      ev.addChild("chSubstituta", p.chSubstituta);
      break;
    }
    case T::teRejeicaoPrestador:
    case T::teRejeicaoTomador:
    case T::teRejeicaoIntermediario: {
      pel::XmlElement rej = ev.addChild("infRej");
      rej.addChild("cMotivo", std::to_string(p.cMotivo));
      rej.addChild("xMotivo", p.xMotivo);
      break;
    }
    default: break;
  }
  r.ArquivoEnvio = elSemQuebras(FormaUtf8(d.toString(false, false)));
  FChave = p.chNFSe;
  r.PathNome = SalvarXmlEvento(p.ID + s3 + "-pedRegEvento", r.ArquivoEnvio);
  FMethod = "POST";
}

void TZAZiNFSeProviderELAPIPropria::TratarRetornoEnviarEvento(TNFSeEnviarEventoResponse& r) {
  if (core::trimControl(r.ArquivoRetorno).empty()) return AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
  const TpedRegEvento& p = r.InfEvento.pedRegEvento;
  r.tpEvento = p.tpEvento;
  r.idNota = p.chNFSe;
  r.nSeqEvento = p.nPedRegEvento;
  r.Sucesso = r.SucessoCanc = false;
  r.DescSituacao.clear();
  core::DateTime processado;
  try {
    // A name given twice in one group refuses the answer (the parser would keep the last).
    const jsone o = leitura::Json(r.ArquivoRetorno);
    // The whole answer is checked before anything of it is taken.
    if (!o.is_object()) throw std::runtime_error("a resposta do evento não é um objeto JSON");
    const std::string dh = core::trimControl(elTexto(o, "dataHoraProcessamento"));
    // A text that is no date refuses the answer, naming the element.
    processado = leitura::DataResposta(dh, "dataHoraProcessamento");
    elMensagens(o, r);
    // Without errors, the moment the service processed the event is its confirmation.
    if (r.Erros.Count() == 0 && dh.empty())
      AdicionarErro(r, "X202", "Resposta sem \"dataHoraProcessamento\": o evento não foi confirmado.",
                    "Consulte os eventos da NFS-e antes de enviar de novo.");
  } catch (const std::exception& e) {
    return AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
  r.Data = processado;
  r.Sucesso = r.Erros.Count() == 0;
  // Only a registered cancellation cancels the note.
  r.SucessoCanc = r.Sucesso && (p.tpEvento == TtpEvento::teCancelamento ||
                                p.tpEvento == TtpEvento::teCancelamentoSubstituicao);
  r.DescSituacao = r.SucessoCanc ? "Nota Cancelada" : "";
}

}  // namespace orvane::dfe::nfse
