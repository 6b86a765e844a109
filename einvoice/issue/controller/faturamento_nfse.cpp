#include "einvoice/issue/controller/faturamento_nfse.h"

#include <fstream>

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "app/rotina/numbermask.h"
#include "dfe/nfse/codes/arquivos.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/core/componente.h"
#include "einvoice/issue/zazi/nfse_gerar.h"
#include "einvoice/settings/zazi/dfe.h"
#include "einvoice/xmlstore/orm/saidaxml.h"
#include "finance/titles/receivables/controller/boleto_duplicata.h"
#include "finance/titles/receivables/orm/duplicata.h"
#include "invoicing/invoices/model/saida.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "masterdata/company/orm/empresa.h"
#include "masterdata/customers/orm/cliente.h"
#include "messaging/email/classe/formatar_email.h"
#include "messaging/email/model/eventoemail.h"
#include "persistence/model/instalacao.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/os/system.h"
#include "printforms/nfse/classe/danfse_fr.h"

namespace orvane::einvoice {

namespace nfse = ::orvane::dfe::nfse;
namespace db = platform::db;
using persistence::session;

namespace {

constexpr std::int32_t kNFSeAutorizada = 1;

std::string codigoDoPrimeiroErro(const nfse::TNFSeWebserviceResponse& r) {
  return r.Erros.Count() > 0 ? r.Erros[0].Codigo : std::string();
}

// The first error as the send's questions show it: code, message and correction.
std::string textoDoPrimeiroErro(const nfse::TNFSeWebserviceResponse& r) {
  if (r.Erros.Count() == 0) return {};
  return r.Erros[0].Codigo + "\r" + r.Erros[0].Descricao + "\r" + r.Erros[0].Correcao;
}

bool perguntarEnvio(const std::string& texto) {
  return session().interaction().ask(core::MessageKind::Confirmation, texto, core::ButtonYes | core::ButtonNo,
                                     "Envio") == core::ButtonYes;
}

// Answers the send and the query ask about themselves (a retry question follows) or
// that are expected; their report is not shown.
bool respostaPerguntada(const std::string& codigo) {
  for (const char* c : {"X999", "E232", "X203", "E10", "E405", "E178", "E89", "E4", "X202"})
    if (codigo == c) return true;
  return false;
}

// The authorised service invoices of a statement, in code order.
std::vector<std::int32_t> notasNFSe(const std::string& sql, const platform::db::Params& p) {
  std::vector<std::int32_t> codigos;
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, sql);
  st.setAll(p);
  st.execute();
  while (st.fetch()) codigos.push_back(static_cast<std::int32_t>(st.asInt64(0)));
  tr.commit();
  return codigos;
}

}  // namespace

namespace {

// The wrappers of the query and synchronous-send answers a portal's file may carry
// around the NFS-e; a line holding only one of them is left out.
constexpr const char* kInvolucrosNFSe[] = {"<ConsultarNfseResposta", "<ListaNfse>", "</ListaNfse>",
                                           "<ListaMensagemRetorno/>", "</ConsultarNfseResposta>",
                                           "<ns2:Signature/>", "<EnviarLoteRpsSincronoResposta",
                                           "</EnviarLoteRpsSincronoResposta>"};

bool linhaDeInvolucroNFSe(std::string_view linha) {
  const std::string t = core::trimControl(std::string(linha));
  // One tag alone on the line: a line that carries more than the wrapper keeps it.
  if (t.empty() || t.front() != '<' || t.back() != '>' || t.find('<', 1) != std::string::npos) return false;
  for (const char* m : kInvolucrosNFSe)
    if (t.rfind(m, 0) == 0) return true;
  return false;
}

void configurarComponenteNFSe(nfse::TZAZiNFSeX& componente) {
  componente.NotasFiscais.Clear();
  TDfeZazi& dfe = TDfeZazi::sessao();
  dfe.LerConfiguracao();
  dfe.AplicarConfiguracao(componente);
}

}  // namespace

bool TControllerFaturamentoNFSE::CarregarXMLNFSE(const std::string& xml, nfse::TZAZiNFSeX& componente) {
  try {
    configurarComponenteNFSe(componente);
    componente.NotasFiscais.LoadFromString(xml);
  } catch (const std::exception&) {
    componente.NotasFiscais.Clear();
    return false;
  }
  return componente.NotasFiscais.Count() > 0;
}

std::string TControllerFaturamentoNFSE::CarregarXMLNFSEFileName(const std::filesystem::path& arquivo,
                                                               nfse::TZAZiNFSeX& componente) {
  configurarComponenteNFSe(componente);
  std::ifstream f(arquivo, std::ios::binary);
  if (!f) throw core::ValidationError("Não foi possível abrir o arquivo " + arquivo.string());
  std::string texto, linha;
  bool primeira = true;
  while (std::getline(f, linha)) {
    if (linhaDeInvolucroNFSe(linha)) continue;
    if (!primeira) texto += '\n';
    texto += linha;
    primeira = false;
  }
  componente.NotasFiscais.LoadFromString(texto);
  return texto;
}

TControllerFaturamentoNFSE::TControllerFaturamentoNFSE()
    : fsaida(std::make_unique<invoicing::TSaida>()),
      fnfse(std::make_unique<nfse::TZAZiNFSeX>()),
      fdanfse(std::make_unique<printforms::TZAZiNFSeXDANFSeFR>()) {
  fdanfse->SetZAZiNFSe(fnfse.get());
  TDfeZazi& dfe = TDfeZazi::sessao();
  dfe.LerConfiguracao();
  dfe.AplicarConfiguracao(*fnfse);
  if (dfe.webservice.cdambiente == 1) session().interaction().inform("Está no ambiente de homologação.");
}

TControllerFaturamentoNFSE::~TControllerFaturamentoNFSE() {
  if (fdanfse) fdanfse->SetZAZiNFSe(nullptr);
}

void TControllerFaturamentoNFSE::mostrar(const nfse::TNFSeWebserviceResponse& r, nfse::TMetodo metodo,
                                         bool silencioso) {
  using nfse::TMetodo;
  const std::string codigo = codigoDoPrimeiroErro(r);
  const auto data = [](core::DateTime d) { return d.isEmpty() ? std::string() : core::displayDateTime(d); };
  std::string t = "Método Executado: " + (metodo == TMetodo::tmRecepcionar
                                               ? nfse::ModoEnvioToStr(nfse::TmodoEnvio::meAutomatico)
                                               : nfse::MetodoToStr(metodo));
  t += "\rParâmetros de Envio";
  if (metodo == TMetodo::tmRecepcionar) {
    t += "\rData de Envio : " + data(r.Data);
    t += "\rParâmetros de Retorno";
    t += "\rNumero do Prot: " + r.Protocolo + "\rNumero da Nota: " + r.NumeroNota + "\rLink          : " + r.Link;
  } else if (metodo == TMetodo::tmConsultarNFSePorRps) {
    t += "\rParâmetros de Retorno";
    t += "\rNumero do Prot: " + r.Protocolo + "\rSituação      : " + r.Situacao + "\rData          : " + data(r.Data) +
         "\rDesc. Situação: " + r.DescSituacao + "\rLink          : " + r.Link;
  } else {
    t += "\rNumero da NFSe: " + r.NumeroNota + "\rSérie da NFSe : " + r.SerieNota;
    t += "\rParâmetros de Retorno";
    t += "\rSituação: " + r.Situacao + "\rLink    : " + r.Link + "\rSucesso : " + (r.Sucesso ? "True" : "False");
    t += "\rRetorno do Pedido de Cancelamento:\rSituação : " + r.DescSituacao + "\rData/Hora: " + data(r.Data) +
         "\rMensagem : \rSucesso  : " + (r.SucessoCanc ? "True" : "False") + "\rLink     : " + r.Link;
  }
  t += std::string("\rSucesso       : ") + (r.Sucesso ? "True" : "False");
  t += "\rErro(s):";
  for (std::size_t i = 0; i < r.Erros.Count(); ++i)
    t += "\rCódigo  : " + r.Erros[i].Codigo + "\rMensagem: " + r.Erros[i].Descricao + "\rCorreção: " + r.Erros[i].Correcao;
  t += "\rAlerta(s):";
  for (std::size_t i = 0; i < r.Alertas.Count(); ++i)
    t += "\rCódigo  : " + r.Alertas[i].Codigo + "\rMensagem: " + r.Alertas[i].Descricao + "\rCorreção: " +
         r.Alertas[i].Correcao;
  // The file of a note saved is remembered: the report then needs not be shown.
  bool arquivo = false;
  for (std::size_t i = 0; i < fnfse->NotasFiscais.Count(); ++i) {
    const nfse::TNotaFiscal& nota = fnfse->NotasFiscais[i];
    const nfse::TNFSe& n = nota.NFSe();
    t += "\rNFS-e Numero....: " + n.Numero + "\rCod. Verificacao: " + n.CodigoVerificacao +
         "\rPrestador.......: " + n.Prestador.RazaoSocial + "\rTomador.........: " + n.Tomador.RazaoSocial;
    if (!nota.NomeArq.empty() && nota.Confirmada) {
      t += "\rNome do arquivo.: " + nota.NomeArq;
      if (fnfse->Configuracoes.Arquivos.Salvar) {
        t += "\r==> Xml da nota salvo na pasta e com o nome informado acima.";
        arquivo = true;
      } else {
        t += "\r==> Xml da nota não salvo em disco.";
      }
    }
  }
  if (arquivo || silencioso || respostaPerguntada(codigo)) return;
  session().interaction().inform(t);
}

void TControllerFaturamentoNFSE::gravar() {
  invoicing::TSaida& s = *fsaida;
  nfse::TNotaFiscal& nota = fnfse->NotasFiscais[0];
  // The document as the provider returned it, read again into the model.
  const std::string xml = nota.XmlNfse;
  const nfse::TNFSe& n = nota.NFSe();
  std::string numero;
  for (char c : n.Numero)
    if (c >= '0' && c <= '9') numero += c;
  if (numero.empty()) throw core::ValidationError("NFS-e sem número retornada pelo provedor.");
  const std::int64_t nunfse = std::stoll(numero.size() > 18 ? numero.substr(numero.size() - 18) : numero);
  const std::int64_t nusaida = std::stoll(numero.size() > 9 ? numero.substr(numero.size() - 9) : numero);
  // The key the provider gave (the national access key); else the file key.
  const std::string chave = fnfse->GetNumID(&n);
  db::Transaction tr(session().confire());
  // The invoice's document key: state, issue month, CNPJ, model 56 and the NFS-e number.
  const masterdata::TEmpresa& e = invoicing::sessionLists().Empresa();
  std::string cnpj;
  for (char ch : e.nucnpj)
    if (ch >= '0' && ch <= '9') cnpj += ch;
  // Company data that gives no key leaves it empty: the NFS-e is recorded all the same.
  core::Value chaveNota;
  try {
    chaveNota = nfse::GerarNomeNFSe(e.cduf, n.DataEmissao.isEmpty() ? s.dtemissao.dateTime() : n.DataEmissao, cnpj,
                                    56, nunfse);
  } catch (const std::exception&) {
  }
  // A cancelled invoice found again by a query stays cancelled.
  tr.execute("update saida set nunfse = :n, nurps = :r, nusaida = :s, nuchavenfse = :k, nuchavenfe = :d, "
             "nustdocumento = case when nustdocumento = '02' then '02' else '00' end, nudocfiscalicms = '98' "
             "where cdempresa = :e and cdsaida = :c",
             {{"n", nunfse},
              // The RPS number stays the first one when the note is recorded again.
              {"r", s.nurps != 0 ? s.nurps : static_cast<std::int32_t>(s.nusaida)},
              {"s", nusaida},
              {"k", chave.substr(0, 50)},
              {"d", chaveNota},
              {"e", s.cdempresa},
              {"c", s.cdsaida}});
  TModelSaidaXML::AdicionarEnviado(tr, s.cdsaida, kNFSeAutorizada, xml, false);
  tr.commit();
  fsaida->LerDados(s.cdsaida);
  fsaida->AtualizarNumeroDuplicata();
}

bool TControllerFaturamentoNFSE::documentoNacional() const {
  nfse::IZAZiNFSeXProvider* p = fnfse->Provider();
  return fnfse->Configuracoes.Geral.Provedor == nfse::TnfseProvedor::proPadraoNacional ||
         (p && p->ConfigGeral().Layout == nfse::TLayout::loPadraoNacional);
}

bool TControllerFaturamentoNFSE::transmitir(std::int32_t cdsaida, bool silencioso) {
  invoicing::TSaida& s = *fsaida;
  if (!s.LerDados(cdsaida)) return false;
  s.VerificarDataEmissao();
  s.ConsistirReponsavelRetencao();
  // Without the family's credentials or its session token nothing is prepared or
  // marked as sent.
  exigirCredenciais();
  if (!obterToken(silencioso)) return false;
  // A batch number without a recorded NFS-e: sent before and the outcome unknown; or
  // an NFS-e recorded already.
  const bool semDesfecho = (s.nulote != 0 && s.nustdocumento == "99") ||
                           !TModelSaidaXML::dsxml(s.cdsaida, kNFSeAutorizada).empty();
  if (s.nulote == 0) s.GerarNumeroLote();
  if (!TNFSEGerar::Executar(cdsaida, *fnfse)) return false;
  // Once recorded the invoice's number is the NFS-e's: the RPS keeps its own.
  if (s.nurps != 0) fnfse->NotasFiscais[0].NFSe().IdentificacaoRps.Numero = std::to_string(s.nurps);
  if (!obterProximoNumero(silencioso)) return false;
  // The national interface may hold that NFS-e already: the DPS id is asked for
  // before anything is sent again.
  if (semDesfecho && fnfse->Configuracoes.Geral.Provedor == nfse::TnfseProvedor::proPadraoNacional) {
    nfse::TNotaFiscal& nota = fnfse->NotasFiscais[0];
    std::string xml, alertas;
    fnfse->Provider()->GerarXml(nota.NFSe(), xml, alertas);
    nota.SituacaoDesconhecida = true;
  }
  // A city whose municipality gives the DANFSE prints it once the NFS-e is recorded.
  fnfse->Emitir(std::to_string(s.nulote), nfse::TmodoEnvio::meAutomatico, !silencioso && !danfseDaPrefeitura());
  mostrar(fnfse->WebService.Emite, nfse::TMetodo::tmRecepcionar, silencioso);
  // A protocol that alone leads to the NFS-e is kept, so that a later query (the
  // billing run's invoices included) follows it.
  const nfse::TNFSeEmiteResponse& r = fnfse->WebService.Emite;
  if (r.Erros.Count() == 0 && retornoPorProtocolo() && !core::trimControl(r.Protocolo).empty())
    guardarProtocolo(core::trimControl(r.Protocolo));
  return true;
}

void TControllerFaturamentoNFSE::exigirCredenciais() {
  nfse::IZAZiNFSeXProvider* p = fnfse->Provider();
  if (!p) return;
  const nfse::TEmitenteConfNFSe& e = fnfse->Configuracoes.Geral.Emitente;
  for (const nfse::TCredencial& c : p->ConfigGeral().Autenticacao.Credenciais)
    if (c.Obrigatoria && core::trimControl(e.Credencial(c.Campo)).empty())
      throw core::ValidationError("O provedor " + fnfse->Configuracoes.Geral.xProvedor() + " pede \"" + c.Rotulo +
                                  "\": informe-o na página NFSE da configuração da NFS-e.");
}

bool TControllerFaturamentoNFSE::obterToken(bool silencioso) {
  // A family whose calls carry a session token gets one before its first call.
  nfse::IZAZiNFSeXProvider* p = fnfse->Provider();
  if (!p || !p->ConfigGeral().ServicosDisponibilizados.GerarToken ||
      !core::trimControl(fnfse->WebService.GerarToken.Token).empty())
    return true;
  fnfse->GerarToken();
  if (fnfse->WebService.GerarToken.Sucesso) return true;
  mostrar(fnfse->WebService.GerarToken, nfse::TMetodo::tmGerarToken, silencioso);
  return false;
}

bool TControllerFaturamentoNFSE::obterProximoNumero(bool silencioso) {
  // Prescon writes no RPS without the NFS-e number the municipality hands out next:
  // it is asked for right before the send.
  if (fnfse->Configuracoes.Geral.Provedor != nfse::TnfseProvedor::proPrescon || fnfse->NotasFiscais.Count() == 0)
    return true;
  nfse::IZAZiNFSeXProvider* p = fnfse->Provider();
  if (!p || !p->ConfigGeral().ServicosDisponibilizados.ConsultarFaixaNfse) return true;
  fnfse->ConsultarNFSePorFaixa("", "");
  const nfse::TNFSeConsultaNFSeResponse& r = fnfse->WebService.ConsultaNFSe;
  if (r.Sucesso && !core::trimControl(r.NumeroNota).empty()) {
    fnfse->NotasFiscais[0].NFSe().Numero = core::trimControl(r.NumeroNota);
    return true;
  }
  mostrar(r, nfse::TMetodo::tmConsultarNFSePorFaixa, silencioso);
  return false;
}

bool TControllerFaturamentoNFSE::buscarPorCodigo(bool silencioso) {
  if (fnfse->Configuracoes.Geral.Provedor != nfse::TnfseProvedor::proPrescon) return false;
  nfse::IZAZiNFSeXProvider* p = fnfse->Provider();
  const nfse::TNFSeEmiteResponse& e = fnfse->WebService.Emite;
  const std::string numero = core::trimControl(e.NumeroNota), codigo = core::trimControl(e.CodigoVerificacao);
  if (!p || !p->ConfigGeral().ServicosDisponibilizados.ConsultarRps || codigo.empty()) return false;
  nfse::TNFSe& n = fnfse->NotasFiscais[0].NFSe();
  if (!numero.empty()) n.Numero = numero;
  n.CodigoVerificacao = codigo;
  nfse::TNFSeConsultaNFSeporRpsResponse& c = fnfse->WebService.ConsultaNFSeporRps;
  c.Clear();
  c.NumeroRps = n.IdentificacaoRps.Numero;
  c.SerieRps = n.IdentificacaoRps.Serie;
  c.TipoRps = "1";
  c.CodigoVerificacao = codigo;
  p->ConsultaNFSeporRps();
  mostrar(c, nfse::TMetodo::tmConsultarNFSePorRps, silencioso);
  // The document found must be the one the send numbered.
  bool ok = c.Sucesso && c.Erros.Count() == 0 && adotarAutorizada();
  nfse::TNotaFiscal& nota = fnfse->NotasFiscais[0];
  if (ok && !numero.empty() && core::trimControl(nota.NFSe().Numero) != numero) {
    nota.Confirmada = false;
    ok = false;
  }
  // Issued, but its page not had: the code is kept on the invoice (where it fits), so the
  // next send or query fetches that page instead of issuing another NFS-e.
  if (!ok && codigo.size() <= 20) guardarProtocolo(codigo);
  if (!ok && !silencioso)
    session().interaction().inform("A NFS-e " + numero + " (código " + codigo + ") da nota " +
                                   std::to_string(fsaida->nusaida) +
                                   " foi emitida, mas a prefeitura ainda não devolveu o documento.\rEnvie ou consulte "
                                   "a nota novamente mais tarde.");
  return ok;
}

bool TControllerFaturamentoNFSE::codigoGuardado() const {
  return fnfse->Configuracoes.Geral.Provedor == nfse::TnfseProvedor::proPrescon &&
         !core::trimControl(fsaida->nurecibonfe).empty();
}

bool TControllerFaturamentoNFSE::adotarAutorizada() {
  nfse::TNotaFiscal* autorizada = nullptr;
  for (std::size_t i = 0; i < fnfse->NotasFiscais.Count(); ++i)
    if (fnfse->NotasFiscais[i].Confirmada) autorizada = &fnfse->NotasFiscais[i];
  if (!autorizada) return false;
  if (autorizada != &fnfse->NotasFiscais[0]) {
    fnfse->NotasFiscais[0].XmlNfse = autorizada->XmlNfse;
    fnfse->NotasFiscais[0].SetXmlNfse(autorizada->XmlNfse);
    fnfse->NotasFiscais[0].Confirmada = true;
  }
  return true;
}

bool TControllerFaturamentoNFSE::enviar(std::int32_t cdsaida, bool silencioso, bool consultarFalha) {
  // A file sent before and not processed yet: its return is asked for, nothing sent again.
  if (fsaida->LerDados(cdsaida) && !core::trimControl(fsaida->nurecibonfe).empty() && retornoPorProtocolo())
    return consultar(cdsaida, silencioso, false);
  // An NFS-e issued whose page was not had: that page is asked for, nothing sent again.
  if (codigoGuardado()) return consultar(cdsaida, silencioso, false);
  if (!transmitir(cdsaida, silencioso)) return false;
  const nfse::TNFSeEmiteResponse& r = fnfse->WebService.Emite;
  const std::string codigo = codigoDoPrimeiroErro(r);
  if (codigo.empty()) {
    if (fnfse->NotasFiscais.Count() > 0 && !fnfse->NotasFiscais[0].Confirmada && retornoPorProtocolo() &&
        !core::trimControl(r.Protocolo).empty())
      return seguirProtocolo(r.Protocolo, silencioso);
    if (fnfse->NotasFiscais.Count() == 0 || (!fnfse->NotasFiscais[0].Confirmada && !buscarPorCodigo(silencioso)))
      return false;
    gravar();
    if (!silencioso && danfseDaPrefeitura()) imprimirDaPrefeitura();
    return true;
  }
  // A batch still being processed: queried while the person asks it.
  if (codigo == "E178" || codigo == "E232") {
    const std::string pergunta = textoDoPrimeiroErro(r) + "\rConsultar envio?";
    while (perguntarEnvio(pergunta))
      if (ConsultarNFSEporRPS(cdsaida, false, true)) return true;
    return false;
  }
  // The connection lost: sent again (by this worker) when the person asks it.
  if (codigo == "X999" || codigo == "E405") {
    if (!perguntarEnvio(textoDoPrimeiroErro(r) + "\rEnviar novamente?")) return false;
    return enviar(cdsaida, false, true);
  }
  return consultarFalha ? ConsultarNFSEporRPS(cdsaida, silencioso, true) : false;
}

bool TControllerFaturamentoNFSE::consultar(std::int32_t cdsaida, bool silencioso, bool reenviar) {
  invoicing::TSaida& s = *fsaida;
  if (!s.LerDados(cdsaida)) return false;
  if (!TNFSEGerar::Executar(cdsaida, *fnfse)) return false;
  nfse::TNFSeConsultaNFSeporRpsResponse& c = fnfse->WebService.ConsultaNFSeporRps;
  c.Clear();
  // The national provider asks by the DPS id, the municipal ones by the RPS number;
  // once recorded the invoice's number is the NFS-e's and the RPS number its own.
  nfse::TNFSe& n = fnfse->NotasFiscais[0].NFSe();
  if (s.nurps != 0) n.IdentificacaoRps.Numero = std::to_string(s.nurps);
  std::string xml, alertas;
  fnfse->Provider()->GerarXml(n, xml, alertas);
  c.NumeroRps = documentoNacional()
                    ? n.InfID.ID
                    : std::to_string(s.nurps != 0 ? s.nurps : static_cast<std::int32_t>(s.nusaida));
  c.SerieRps = s.serie.nuserie;
  c.TipoRps = "1";
  if (retornoPorProtocolo()) {
    const std::string protocolo = core::trimControl(s.nurecibonfe);
    if (!protocolo.empty()) return seguirProtocolo(protocolo, silencioso);
    if (!silencioso)
      session().interaction().inform("A nota " + std::to_string(s.nusaida) +
                                     " não tem arquivo enviado aguardando o retorno da prefeitura.");
    return false;
  }
  exigirCredenciais();
  if (!obterToken(silencioso)) return false;
  // Prescon's query goes by the authentication code its send answered.
  const bool porCodigo = codigoGuardado();
  if (porCodigo) c.CodigoVerificacao = core::trimControl(s.nurecibonfe);
  fnfse->Provider()->ConsultaNFSeporRps();
  mostrar(c, nfse::TMetodo::tmConsultarNFSePorRps, silencioso);
  const std::string codigo = codigoDoPrimeiroErro(c);
  const std::string cliente = s.cliente ? s.cliente->rzsocial : std::string();
  // Not there yet: asked again while the person asks it.
  if (codigo == "E4" || codigo == "X203") {
    if (!perguntarEnvio("Nota: " + std::to_string(s.nusaida) + "\rCliente: " + cliente + "\rConsultar novamente?"))
      return false;
    return ConsultarNFSEporRPS(cdsaida, silencioso, reenviar);
  }
  if (!codigo.empty() || !c.Sucesso) {
    // An invoice whose authorised NFS-e is stored is not made unsent by a failed query.
    if (!TModelSaidaXML::dsxml(s.cdsaida, kNFSeAutorizada).empty()) return false;
    fsaida->nustdocumento = "98";
    {
      db::Transaction tr(session().confire());
      tr.execute("update saida set nustdocumento = '98' where cdempresa = :e and cdsaida = :c",
                 {{"e", s.cdempresa}, {"c", s.cdsaida}});
      tr.commit();
    }
    if (reenviar &&
        session().interaction().ask(
            core::MessageKind::Confirmation,
            "Não foi encontrado a nota fiscal " + std::to_string(s.nusaida) + "\rdo cliente " +
                std::to_string(s.cdcliente) + " - " + cliente + "\rde emissão " + core::displayDate(s.dtemissao) +
                " com valor R$ " + app::formatNumber("###,###,##0.00", s.vltotal) +
                " pelo RPS.\rGostaria de enviar novamente?",
            core::ButtonYes | core::ButtonNo, "Envio") == core::ButtonYes)
      return Enviar(cdsaida, silencioso, true);
    return false;
  }
  // The national query answers the key; the NFS-e comes from the query by key.
  if (!c.idNota.empty() && !fnfse->NotasFiscais[0].Confirmada) {
    nfse::TNFSeConsultaNFSeResponse& k = fnfse->WebService.ConsultaNFSe;
    fnfse->ConsultarNFSePorChave(c.idNota);
    mostrar(k, nfse::TMetodo::tmConsultarNFSePorChave, silencioso);
  }
  if (!adotarAutorizada()) return false;
  // A page without the NFS-e's number (Prescon answers any page) is no NFS-e.
  if (porCodigo && core::trimControl(fnfse->NotasFiscais[0].NFSe().Numero).empty()) return false;
  gravar();
  if (porCodigo) guardarProtocolo({});
  if (!silencioso && danfseDaPrefeitura()) imprimirDaPrefeitura();
  else if (!silencioso) fnfse->NotasFiscais[0].Imprimir();
  return true;
}

bool TControllerFaturamentoNFSE::retornoPorProtocolo() const {
  nfse::IZAZiNFSeXProvider* p = fnfse->Provider();
  return p && p->ConfigGeral().ConsultaArquivoRetorno;
}

void TControllerFaturamentoNFSE::guardarProtocolo(const std::string& protocolo) {
  invoicing::TSaida& s = *fsaida;
  s.nurecibonfe = protocolo;
  db::Transaction tr(session().confire());
  if (protocolo.empty())
    tr.execute("update saida set nurecibonfe = null where cdempresa = :e and cdsaida = :c",
               {{"e", s.cdempresa}, {"c", s.cdsaida}});
  else
    tr.execute("update saida set nurecibonfe = :p where cdempresa = :e and cdsaida = :c",
               {{"p", protocolo}, {"e", s.cdempresa}, {"c", s.cdsaida}});
  tr.commit();
}

bool TControllerFaturamentoNFSE::seguirProtocolo(const std::string& protocolo, bool silencioso) {
  invoicing::TSaida& s = *fsaida;
  guardarProtocolo(protocolo);
  fnfse->ConsultarSituacao(protocolo);
  const nfse::TNFSeConsultaSituacaoResponse& c = fnfse->WebService.ConsultaSituacao;
  mostrar(c, nfse::TMetodo::tmConsultarSituacao, silencioso);
  if (c.Erros.Count() > 0) return false;
  bool ok = false;
  const nfse::TSituacaoLoteRps sit = fnfse->Provider()->StrToSituacaoLoteRps(ok, c.Situacao);
  const bool processado = ok && sit != nfse::TSituacaoLoteRps::sLoteNaoProcessado &&
                          sit != nfse::TSituacaoLoteRps::sLoteEmProcessamento &&
                          sit != nfse::TSituacaoLoteRps::sLoteValidado;
  const std::string arquivo = core::trimControl(c.Protocolo);
  if (!processado || arquivo.empty()) {
    if (!silencioso)
      session().interaction().inform("O arquivo da nota " + std::to_string(s.nusaida) + " (protocolo " + protocolo +
                                     ") ainda não foi processado pela prefeitura" +
                                     (c.DescSituacao.empty() ? std::string() : ": " + c.DescSituacao) +
                                     ".\rEnvie ou consulte a nota novamente mais tarde.");
    return false;
  }
  fnfse->ConsultarLoteRps(arquivo);
  const nfse::TNFSeConsultaLoteRpsResponse& l = fnfse->WebService.ConsultaLoteRps;
  mostrar(l, nfse::TMetodo::tmConsultarLote, silencioso);
  // A file with errors was refused: the invoice is not sent ("98") and goes again once
  // corrected.
  if (!l.Sucesso && l.Erros.Count() > 0 && sit == nfse::TSituacaoLoteRps::sLoteProcessadoErro) {
    guardarProtocolo({});
    s.nustdocumento = "98";
    db::Transaction tr(session().confire());
    tr.execute("update saida set nustdocumento = '98' where cdempresa = :e and cdsaida = :c",
               {{"e", s.cdempresa}, {"c", s.cdsaida}});
    tr.commit();
  }
  if (l.Erros.Count() > 0 || fnfse->NotasFiscais.Count() == 0 || !fnfse->NotasFiscais[0].Confirmada) return false;
  guardarProtocolo({});
  gravar();
  if (!silencioso) fnfse->NotasFiscais[0].Imprimir();
  return true;
}

bool TControllerFaturamentoNFSE::Enviar(std::int32_t cdsaida, bool silencioso, bool consultarFalha) {
  TControllerFaturamentoNFSE c;
  return c.enviar(cdsaida, silencioso, consultarFalha);
}

bool TControllerFaturamentoNFSE::EnviarSomente(std::int32_t cdsaida, bool silencioso) {
  TControllerFaturamentoNFSE c;
  try {
    c.transmitir(cdsaida, silencioso);
  } catch (const std::exception& e) {
    throw core::ValidationError(e.what());
  }
  return false;
}

bool TControllerFaturamentoNFSE::ConsultarNFSEporRPS(std::int32_t cdsaida, bool silencioso, bool reenviar) {
  TControllerFaturamentoNFSE c;
  return c.consultar(cdsaida, silencioso, reenviar);
}

bool TControllerFaturamentoNFSE::Cancelar(std::int32_t cdsaida) {
  TControllerFaturamentoNFSE c;
  invoicing::TSaida& s = *c.fsaida;
  if (!s.LerDados(cdsaida)) return false;
  // The national standard cancels by an event on the NFS-e's key.
  if (c.documentoNacional()) {
    nfse::TInfEvento ev;
    ev.pedRegEvento.tpAmb = c.fnfse->Configuracoes.WebServices.Ambiente == dfe::TZAZiTipoAmbiente::taProducao ? 1 : 2;
    ev.pedRegEvento.verAplic = "Orvane";
    ev.pedRegEvento.dhEvento = c.fnfse->Relogio.agora();
    ev.pedRegEvento.chNFSe = s.nuchavenfse;
    ev.pedRegEvento.tpEvento = nfse::TtpEvento::teCancelamento;
    ev.pedRegEvento.cMotivo = 1;
    ev.pedRegEvento.xMotivo = "Erro na emissão da nota fiscal de serviço";
    c.fnfse->EnviarEvento(ev);
    const nfse::TNFSeEnviarEventoResponse& r = c.fnfse->WebService.EnviarEvento;
    c.mostrar(r, nfse::TMetodo::tmCancelarNFSe, false);
    // The cancellation the interface registered is the invoice's: cancelled ("02").
    if (r.Sucesso && r.SucessoCanc) {
      db::Transaction tr(session().confire());
      tr.execute("update saida set nustdocumento = '02' where cdempresa = :e and cdsaida = :c",
                 {{"e", s.cdempresa}, {"c", s.cdsaida}});
      tr.commit();
    }
    return r.Sucesso;
  }
  nfse::TInfCancelamento inf;
  inf.NumeroNFSe = std::to_string(s.nusaida);
  inf.SerieNFSe = s.serie.nuserie;
  inf.ChaveNFSe = std::to_string(s.nusaida);
  inf.NumeroLote = std::to_string(s.nulote);
  inf.NumeroRps = s.nurps;
  inf.SerieRps = s.serie.nuserie;
  inf.ValorNFSe = s.vltotal.toDouble();
  // The municipal layouts ask for the reason's code: "1", an error in the issue.
  inf.CodCancelamento = "1";
  inf.MotCancelamento = "Erro na emissão da nota fiscal de serviço";
  c.exigirCredenciais();
  if (!c.obterToken(false)) return false;
  c.fnfse->CancelarNFSe(inf);
  const nfse::TNFSeCancelaNFSeResponse& r = c.fnfse->WebService.CancelaNFSe;
  c.mostrar(r, nfse::TMetodo::tmCancelarNFSe, false);
  // The invoice is cancelled ("02") only when the municipality confirmed it.
  if (r.Sucesso && r.RetCancelamento.Situacao == "Cancelado") {
    db::Transaction tr(session().confire());
    tr.execute("update saida set nustdocumento = '02' where cdempresa = :e and cdsaida = :c",
               {{"e", s.cdempresa}, {"c", s.cdsaida}});
    tr.commit();
  }
  return r.Sucesso;
}

void TControllerFaturamentoNFSE::prepararDANFSe(const std::filesystem::path& pastaPdf) {
  invoicing::TSaida& s = *fsaida;
  const std::string arquivo = fdanfse->FastFile;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(arquivo, ec))
    throw core::ValidationError("Arquivo " + arquivo + " não está disponível no diretório do executável.\r" +
                                "Restaure o arquivo para realizar a impressão.");
  if (!pastaPdf.empty()) fdanfse->PathPDF = pastaPdf.string();
  fdanfse->Sistema = persistence::installationSetting(kSettingRespTecSite);
  fdanfse->MostraPreview = true;
  fdanfse->MostraSetup = true;
  fdanfse->Cancelada = s.nustdocumento == "02";
  const std::string xml = invoicing::TModelSaida::TratarDataEmissaoNFSEXML(TModelSaidaXML::dsxml(s.cdsaida, kNFSeAutorizada));
  if (xml.empty()) throw core::ValidationError("Nota Fiscal eletrônica de serviço inexistente.");
  fnfse->NotasFiscais.Clear();
  fnfse->NotasFiscais.LoadFromString(xml);
  // The provider data printed is the company's current one.
  const masterdata::TEmpresa& e = invoicing::sessionLists().Empresa();
  nfse::TDadosPrestador& p = fnfse->NotasFiscais[0].NFSe().Prestador;
  p.RazaoSocial = e.rzsocial;
  p.NomeFantasia = e.nmempresa;
  p.Endereco.Endereco = e.dsendereco;
  p.Endereco.Numero = e.dsnumero;
  p.Endereco.Complemento = e.dscomplemento;
  p.Endereco.Bairro = e.nmbairro;
  p.Endereco.CodigoMunicipio = std::to_string(e.cdmunicipio);
  p.Endereco.xMunicipio = persistence::TGetSQL::getStr("select nmmunicipio from municipio where cdmunicipio = :c",
                                                       {{"c", e.cdmunicipio}});
  p.Endereco.UF = persistence::TGetSQL::getStr("select sguf from uf where cduf = :c", {{"c", e.cduf}});
  p.Endereco.CEP = e.nucep;
  p.Endereco.xPais = persistence::TGetSQL::getStr("select nmpais from pais where cdpais = 1058");
  p.Contato.Telefone = e.nufone1;
  p.Contato.Email = e.email;
}

bool TControllerFaturamentoNFSE::danfseDaPrefeitura() const {
  nfse::IZAZiNFSeXProvider* p = fnfse->Provider();
  return p && p->ConfigGeral().ServicosDisponibilizados.ObterDANFSE && !documentoNacional();
}

std::string TControllerFaturamentoNFSE::chaveDANFSEPrefeitura() {
  const std::string xml = TModelSaidaXML::dsxml(fsaida->cdsaida, kNFSeAutorizada);
  if (xml.empty()) throw core::ValidationError("Nota Fiscal eletrônica de serviço inexistente.");
  fnfse->NotasFiscais.Clear();
  fnfse->NotasFiscais.LoadFromString(xml);
  return fnfse->NotasFiscais.Count() > 0 ? core::trimControl(fnfse->NotasFiscais[0].NFSe().ChaveAcesso) : "";
}

std::string TControllerFaturamentoNFSE::obterDANFSEPrefeitura(const std::string& chave) {
  fnfse->ObterDANFSE(chave);
  const nfse::TNFSeObterDANFSEResponse& r = fnfse->WebService.ObterDANFSE;
  if (r.Sucesso && r.Erros.Count() == 0 && !r.PathNome.empty()) return r.PathNome;
  std::string t = "Não foi possível obter o DANFSE da prefeitura.";
  for (std::size_t i = 0; i < r.Erros.Count(); ++i) t += "\r" + r.Erros[i].Codigo + " - " + r.Erros[i].Descricao;
  throw core::ValidationError(t);
}

void TControllerFaturamentoNFSE::abrirDANFSEPrefeitura(const std::string& chave) {
  const std::string arquivo = obterDANFSEPrefeitura(chave);
  if (!platform::os::openFile(arquivo)) session().interaction().inform("O DANFSE foi gravado em\r" + arquivo);
}

void TControllerFaturamentoNFSE::imprimirDaPrefeitura() {
  // The NFS-e is recorded already: a DANFSE the municipality does not give yet is
  // told, and printed later from the invoice. An NFS-e without the key the
  // municipality's DANFSE is asked by prints from the program's own form.
  try {
    const std::string chave = chaveDANFSEPrefeitura();
    if (chave.empty()) {
      prepararDANFSe({});
      fnfse->NotasFiscais[0].Imprimir();
      return;
    }
    abrirDANFSEPrefeitura(chave);
  } catch (const core::ValidationError& e) {
    session().interaction().inform(e.what());
  }
}

void TControllerFaturamentoNFSE::Imprimir(std::int32_t cdsaida) {
  TControllerFaturamentoNFSE c;
  if (!c.fsaida->LerDados(cdsaida)) return;
  if (c.danfseDaPrefeitura())
    if (const std::string chave = c.chaveDANFSEPrefeitura(); !chave.empty()) {
      c.abrirDANFSEPrefeitura(chave);
      return;
    }
  c.prepararDANFSe({});
  c.fnfse->NotasFiscais[0].Imprimir();
}

std::string TControllerFaturamentoNFSE::ImprimirPDF(std::int32_t cdsaida, const std::filesystem::path& pasta) {
  TControllerFaturamentoNFSE c;
  if (!c.fsaida->LerDados(cdsaida)) return {};
  const std::filesystem::path destino = pasta.empty() ? platform::os::userTempDir() : pasta;
  if (const std::string chave = c.danfseDaPrefeitura() ? c.chaveDANFSEPrefeitura() : std::string(); !chave.empty()) {
    const std::filesystem::path obtido = c.obterDANFSEPrefeitura(chave);
    std::filesystem::create_directories(destino);
    const std::filesystem::path arquivo = destino / obtido.filename();
    std::error_code ec;
    if (!std::filesystem::equivalent(obtido, arquivo, ec))
      std::filesystem::copy_file(obtido, arquivo, std::filesystem::copy_options::overwrite_existing);
    return arquivo.string();
  }
  c.prepararDANFSe(destino);
  c.fdanfse->ImprimirDANFSePDF(&c.fnfse->NotasFiscais[0].NFSe());
  return c.fdanfse->ArquivoPDF();
}

std::string TControllerFaturamentoNFSE::ExportarXML(std::int32_t cdsaida, const std::filesystem::path& pasta) {
  TControllerFaturamentoNFSE c;
  if (!c.fsaida->LerDados(cdsaida)) return {};
  const std::string xml = TModelSaidaXML::dsxml(cdsaida, kNFSeAutorizada);
  if (xml.empty()) throw core::ValidationError("Nota Fiscal eletrônica de serviço inexistente.");
  const std::filesystem::path destino = pasta.empty() ? platform::os::userTempDir() : pasta;
  std::filesystem::create_directories(destino);
  std::string chave;
  for (char ch : c.fsaida->nuchavenfse)
    if (ch >= '0' && ch <= '9') chave += ch;
  if (chave.empty()) chave = std::to_string(c.fsaida->nunfse);
  const std::filesystem::path arquivo = destino / (chave + "-nfse.xml");
  std::ofstream(arquivo, std::ios::binary) << xml;
  return arquivo.string();
}

bool TControllerFaturamentoNFSE::exportarpdfnfse(const std::filesystem::path& pasta, const std::string& cdcliente,
                                                 core::Date dti, core::Date dtf) {
  std::string sql =
      "select saida.cdsaida from saida where saida.cdempresa = :e and saida.nudocfiscalicms = '98' "
      "and saida.nustdocumento = '00' and saida.dtemissao between :i and :f";
  platform::db::Params p{{"e", session().cdempresa()}, {"i", dti}, {"f", dtf}};
  if (!core::trimBlanks(cdcliente).empty()) {
    sql += " and saida.cdcliente = :c";
    p.add("c", core::parseInt64(core::trimBlanks(cdcliente)));
  }
  const std::vector<std::int32_t> codigos = notasNFSe(sql + " order by saida.cdsaida", p);
  auto progresso = session().interaction().startProgress("Exportando", 1);
  progresso->setMax(0, static_cast<double>(codigos.size()));
  bool algum = false;
  for (std::int32_t cd : codigos) {
    progresso->step(0, "Exportando");
    if (!ImprimirPDF(cd, pasta).empty()) algum = true;
  }
  return algum;
}

bool TControllerFaturamentoNFSE::exportarpdfnfse(const std::filesystem::path& pasta, std::int32_t cdsaida) {
  bool algum = false;
  for (std::int32_t cd : notasNFSe("select saida.cdsaida from saida where saida.cdempresa = :e and "
                                   "saida.nudocfiscalicms = '98' and saida.nustdocumento = '00' and saida.cdsaida = :c",
                                   {{"e", session().cdempresa()}, {"c", cdsaida}}))
    if (!ImprimirPDF(cd, pasta).empty()) algum = true;
  return algum;
}

bool TControllerFaturamentoNFSE::EnviarEmailNFSE(std::int32_t cdsaida, const platform::db::Dataset& qry) {
  return email(cdsaida, qry, false);
}

bool TControllerFaturamentoNFSE::EnviarEmailNFSEBoleto(std::int32_t cdsaida, const platform::db::Dataset& qry) {
  return email(cdsaida, qry, true);
}

bool TControllerFaturamentoNFSE::email(std::int32_t cdsaida, const platform::db::Dataset& qry, bool boletos) {
  invoicing::TSaida s;
  if (!s.LerDados(cdsaida)) return false;
  if (TModelSaidaXML::dsxml(cdsaida, kNFSeAutorizada).empty()) {
    const char* texto = "Nota Fiscal eletrônica de serviço inexistente.\rNão é possível enviar e-mail.";
    if (boletos) throw core::ValidationError(texto);
    session().interaction().inform(texto);
    return false;
  }
  s.tpsaida.verificarConfiguracaoEmail();
  messaging::TPFormatarEmail pedido;
  pedido.inicializarNota();
  invoicing::TModelSaida::set_lista_cco(s, pedido.email, pedido.listaemail);
  pedido.dstitulo = messaging::TModelEventoEmail::TratarTitulo(s.tpsaida.dstituloemail, qry);
  pedido.dsassunto = messaging::TModelEventoEmail::TratarAssunto(s.tpsaida.dsassuntoemail, qry);
  const std::filesystem::path temp = platform::os::userTempDir();
  pedido.listfile = ExportarXML(cdsaida, temp) + "\r" + ImprimirPDF(cdsaida, temp) + "\r";
  if (boletos) {
    finance::TduplicataList duplicatas;
    duplicatas.LerSql("select * from duplicata where cdempresa=:e and cdsaida=:s order by cdduplicata",
                      {{"e", session().cdempresa()}, {"s", s.cdsaida}});
    pedido.listfile += finance::TBoletoDuplicatas::GerarListaPDFBoleto(duplicatas, 0, "dsboleto");
  }
  messaging::Formatar_Email(pedido);
  return true;
}

}  // namespace orvane::einvoice
