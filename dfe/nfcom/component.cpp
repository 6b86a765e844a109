/*
 * Runs the NFCom operations: it checks the loaded documents and events, completes them and hands
 * them to the web services, and it finds the service addresses, schema files and QR-code address
 * they need. Sending signs, validates and transmits in that order; cancelling queries each
 * document first, builds one event from the answer and passes it through the same path as other
 * events. The operations share one set of web services, created on first use, and one event list,
 * which cancelling overwrites. Addresses come from a service table kept in memory until its
 * configured source changes, and refusals reach the caller as exceptions.
 */
#include "dfe/nfcom/component.h"

#include <algorithm>
#include <ostream>
#include <set>
#include <sstream>
#include <system_error>

#include "core/text.h"
#include "dfe/common/servicetable.h"
#include "dfe/common/xmlwriter.h"
#include "dfe/nfcom/danfcomreport.h"
#include "dfe/nfcom/webservices/webservices.h"
#include "platform/dfe/certificate.h"
#include "platform/dfe/certificate_source.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/schema.h"
#include "platform/dfe/signer.h"
#include "platform/dfe/xml.h"
#include "platform/os/system.h"

namespace orvane::dfe::nfcom {

namespace pd = platform::dfe;

namespace {

constexpr const char* kTabela = "ZAZiNFComServicos";
// The states whose own authority publishes no address on hand: their sections stand
// with empty addresses (not configured).
constexpr const char* kProprios[] = {"MG", "MT"};
// This list does two jobs: it gives the keys written when the table is built, and it decides which
// services URLDoServico holds to https. The QR-code and consultation addresses are not in it, so
// they escape that check.
constexpr const char* kServicosNFCom[] = {"NFComStatusServico", "NFComRecepcao", "NFComConsulta",
                                          "NFComRecepcaoEvento"};

std::string aspas(const std::string& s) { return "\"" + s + "\""; }

const DocumentFamily kFamiliaNFCom{"NFCom", "da", "NFCom", kNFComNamespace, "-procEventoNFCom.xml",
                                   static_cast<int>(TStatusNFCom::stNFComEmail), &defaultSchemaFolder,
                                   &defaultServicesFolder, [](const std::string& t) { throw EZAZiNFComException(t); }};

}  // namespace

// The base is built before the members, so its constructor can bind Configuracoes but must not
// read it.
TZAZiNFCom::TZAZiNFCom() : DocumentComponent(kFamiliaNFCom, Configuracoes), NotasFiscais(*this) { RegistrarNFCom(); }
// Unlinks the form before the component goes, so that the form is not left pointing at a destroyed
// object. The destructor stands here because the header only declares TWebServices, and destroying
// the unique_ptr needs the full type.
TZAZiNFCom::~TZAZiNFCom() { SetDANFCom(nullptr); }

std::string TZAZiNFCom::GetNameSpaceURI() { return kNFComNamespace; }

// ---------------- printing and mail ----------------

void TZAZiNFCom::SetDANFCom(TZAZiNFComDANFComClass* danfcom) {
  // The helper receives both sides of the link, the component's pointer and the form's, so a link
  // must be changed here and not by setting danfcom_ alone.
  LigarFormulario(*this, &TZAZiNFCom::danfcom_, &TZAZiNFComDANFComClass::zaziNFCom_, danfcom);
}

TZAZiNFComDANFComClass& TZAZiNFCom::DANFComOuErro() const {
  if (!danfcom_) throw EZAZiNFComException("Componente DANFCom não associado.");
  return *danfcom_;
}

void TZAZiNFCom::ImprimirEvento() { DANFComOuErro().ImprimirEVENTO(nullptr); }
void TZAZiNFCom::ImprimirEventoPDF() { DANFComOuErro().ImprimirEVENTOPDF(nullptr); }

std::string TZAZiNFCom::TextoDoEvento() {
  // The XML is generated only when there is none yet: a text already in XmlEnvio is returned as it
  // stands, even if the events were changed after it was made.
  if (EventoNFCom.XmlEnvio.empty()) EventoNFCom.GerarXml();
  return EventoNFCom.XmlEnvio;
}

std::string TZAZiNFCom::PdfDoEvento() {
  TZAZiNFComDANFComClass& d = DANFComOuErro();
  // The PDF has to be printed before ArquivoPDF is read, since the path returned is that of this
  // printing.
  d.ImprimirEVENTOPDF(nullptr);
  return d.ArquivoPDF();
}

std::string TZAZiNFCom::IdDoEvento() const {
  // Only the first event gives the id; an empty list gives an empty text.
  return EventoNFCom.Evento.Count() > 0 ? EventoNFCom.Evento[0].InfEvento.id : std::string();
}

// ---------------- operations ----------------

TWebServices& TZAZiNFCom::WebServices() {
  // Created on first use and kept for the component's life, so references to it stay valid between
  // calls. Being declared after the settings, documents and events, it is also destroyed before
  // them.
  if (!webServices_) webServices_ = std::make_unique<TWebServices>(*this);
  return *webServices_;
}

bool TZAZiNFCom::Enviar(bool imprimir) {
  TWebServices& ws = WebServices();
  // Runs before the count checks, so a call refused for its count has already cleared the sending
  // service.
  ws.Enviar.Clear();
  std::size_t n = NotasFiscais.Count();
  if (n == 0) throw EZAZiNFComException("ERRO: Nenhuma NFCom-e adicionada ao Lote");
  // Exactly 50 documents pass; 51 raise before anything is signed.
  if (n > kMaximoDocumentos)
    throw EZAZiNFComException(
        "ERRO: Conjunto de NFCom-e transmitidas (máximo de 50 NFCom-e) excedido. Quantidade atual: " +
        std::to_string(n));
  // Signing comes first so that validation sees the signed documents. An exception from either
  // step leaves the method before Envia, with nothing sent.
  NotasFiscais.Assinar();
  NotasFiscais.Validar();
  bool ok = ws.Envia();
  if (danfcom_ && imprimir) NotasFiscais.ImprimirConfirmados();
  return ok;
}

bool TZAZiNFCom::Consultar(const std::string& chave, bool extrairEventos) {
  TNFComConsulta& c = WebServices().Consulta;
  if (NotasFiscais.Count() == 0 && chave.empty())
    throw EZAZiNFComException("ERRO: Nenhuma NFCom-e ou Chave Informada!");
  if (!chave.empty()) {
    // Asking by key drops the loaded documents, so the caller loses any that were not saved.
    NotasFiscais.Clear();
    c.SetNFComChave(chave);
    c.ExtrairEventos = extrairEventos;
    c.Executar();
  } else {
    // The same Consulta object serves each document in turn, so after the loop it holds the answer
    // for the last one. The result of Executar is not used here: true means only that nothing was
    // raised.
    for (std::size_t i = 0; i < NotasFiscais.Count(); ++i) {
      c.SetNFComChave(NotasFiscais[i].NumID());
      c.ExtrairEventos = extrairEventos;
      c.Executar();
    }
  }
  return true;
}

bool TZAZiNFCom::EnviarEvento(std::int64_t idLote) {
  TInfEventoCollection& eventos = EventoNFCom.Evento;
  if (eventos.Count() == 0) throw EZAZiNFComException("ERRO: Nenhum Evento adicionado ao Lote");
  if (eventos.Count() > kMaximoEventos)
    throw EZAZiNFComException("ERRO: Conjunto de Eventos transmitidos (máximo de 20) excedido. Quantidade atual: " +
                              std::to_string(eventos.Count()));
  // The published layout has no other event (no correction letter, no recipient's
  // manifestation): such an event is refused before anything is signed.
  for (std::size_t i = 0; i < eventos.Count(); ++i) {
    const TInfEvento& e = eventos[i].InfEvento;
    if (e.tpEvento == TZAZiTipoEvento::teCancelamento || e.tpEvento == TZAZiTipoEvento::teVinculoPgto ||
        e.tpEvento == TZAZiTipoEvento::teCancVinculoPgto)
      continue;
    std::string codigo = e.TipoEvento();
    // The code is quoted in the message only when it is exactly six digits; anything else is left
    // out and the sentence reads without it.
    if (codigo.size() != 6 || pd::onlyDigits(codigo) != codigo) codigo.clear();
    throw EZAZiNFComException("O evento" + (codigo.empty() ? std::string() : " " + codigo) +
                              " não existe na NFCom: o leiaute da NFCom só tem o cancelamento (110111), a vinculação "
                              "do pagamento (110300) e o cancelamento da vinculação do pagamento (110301). Nada foi "
                              "enviado à SEFAZ.");
  }
  TWebServices& ws = WebServices();
  ws.EnvEvento.idLote = idLote;
  for (std::size_t i = 0; i < eventos.Count(); ++i) {
    // All events are completed before the first one is sent, so a missing document or a failed
    // query here stops the call with no event sent.
    TInfEvento& e = eventos[i].InfEvento;
    if (e.nSeqEvento == 0) e.nSeqEvento = 1;
    // The configured environment replaces whatever the caller put in the event.
    e.tpAmb = Configuracoes.WebServices.Ambiente;
    // With no document loaded there is nothing to complete from: the event goes out with the key,
    // CNPJ and protocol the caller gave.
    if (NotasFiscais.Count() == 0) continue;
    std::string chave = pd::onlyDigits(e.chNFCom);
    // When the event has no key, the document returned here supplies it a few lines below.
    TNotaFiscal* nota = NotasFiscais.DoEvento(chave);
    if (!nota) throw EZAZiNFComException("Não existe NFCom com a chave [" + chave + "] carregada");
    if (core::trimControl(e.CNPJ).empty()) e.CNPJ = nota->NFCom().Emit.CNPJ;
    if (chave.empty()) e.chNFCom = nota->NumID();
    // The protocol of a cancellation is taken from the event itself, else from the loaded
    // document, else from a query to the authority. The query uses e.chNFCom, so the key must
    // already be filled in at this point.
    if (e.tpEvento == TZAZiTipoEvento::teCancelamento && core::trimControl(e.detEvento.nProt).empty()) {
      e.detEvento.nProt = nota->NFCom().procNFCom.nProt;
      if (core::trimControl(e.detEvento.nProt).empty()) {
        TNFComConsulta& c = ws.Consulta;
        c.SetNFComChave(e.chNFCom);
        if (!c.Executar()) throw EZAZiNFComException(c.Msg);
        e.detEvento.nProt = c.Protocolo;
      }
    }
  }
  // One message per event: each goes out and is answered on its own. A refusal stops
  // the batch with the authority's reason; the events before it keep their results.
  struct PrimeiroDeNovo {
    std::size_t& indice;
    // A destructor does this so that the index returns to 0 on a normal return and on an exception
    // alike.
    ~PrimeiroDeNovo() { indice = 0; }
  } primeiro{ws.EnvEvento.Indice};
  for (std::size_t i = 0; i < eventos.Count(); ++i) {
    ws.EnvEvento.Indice = i;
    if (!ws.EnvEvento.Executar()) throw EZAZiNFComException(ws.EnvEvento.Msg);
  }
  return true;
}

bool TZAZiNFCom::Cancelamento(const std::string& justificativa, std::int64_t lote) {
  if (NotasFiscais.Count() == 0) throw EZAZiNFComException("ERRO: Nenhuma NFCom-e Informada!");
  TWebServices& ws = WebServices();
  // Documents are cancelled one at a time. If the third of five fails, the first two stay
  // cancelled and the last two are not tried.
  for (std::size_t i = 0; i < NotasFiscais.Count(); ++i) {
    TNotaFiscal& n = NotasFiscais[i];
    TNFComConsulta& c = ws.Consulta;
    c.SetNFComChave(n.NumID());
    if (!c.Executar()) throw EZAZiNFComException(c.Msg);
    // The event list is emptied for each document, so events the caller had loaded are lost and
    // only the last cancellation remains afterwards.
    EventoNFCom.Evento.Clear();
    TInfEvento& e = EventoNFCom.Evento.Add().InfEvento;
    e.CNPJ = n.NFCom().Emit.CNPJ;
    const std::string& k = c.NFComChave();
    // The first two digits of the access key are the state's code: a key starting with 31 gives
    // 31. A key shorter than two characters gives 0.
    e.cOrgao = k.size() >= 2 ? std::stoi(k.substr(0, 2)) : 0;
    e.dhEvento = Relogio.agora();
    e.tpEvento = TZAZiTipoEvento::teCancelamento;
    e.chNFCom = k;
    // With the protocol from the fresh query in place, EnviarEvento does not search for one again;
    // it does so only if this is empty.
    e.detEvento.nProt = c.Protocolo;
    e.detEvento.xJust = justificativa;
    try {
      EnviarEvento(lote);
    } catch (const EZAZiException&) {
      const TRetEventoNFCom* r = ws.EnvEvento.EventoRetorno.get();
      // The authority's reason for refusing the event; an answer that registered
      // another event keeps the service's own text.
      std::string motivo = r && r->retInfEvento.cStat != 135 ? r->retInfEvento.xMotivo : std::string();
      // The event's own reason comes first and the reason of the answer as a whole second. With
      // neither, the original exception goes on with its type and text unchanged.
      if (motivo.empty() && r && r->cStat != 135) motivo = r->xMotivo;
      if (motivo.empty()) throw;
      throw EZAZiNFComException(motivo);
    }
  }
  return true;
}

// ---------------- schemas ----------------

TSchemaNFCom TZAZiNFCom::IdentificaSchema(const std::string& xml) const {
  // The tag is searched without its closing bracket so that one with attributes matches. A text
  // holding both tags counts as a document, because this test comes first.
  if (xml.find("<infNFCom") != std::string::npos) return TSchemaNFCom::schNFCom;
  if (xml.find("<infEvento") != std::string::npos) {
    std::string tp = core::trimControl(pd::textBetween(xml, "<tpEvento>", "</tpEvento>"));
    return tp == "110111" ? TSchemaNFCom::schevCancNFCom : TSchemaNFCom::schNFCom;
  }
  return TSchemaNFCom::schNFCom;
}

std::filesystem::path TZAZiNFCom::GerarNomeArqSchema(TLayOutNFCom layout, double versaoServico) {
  std::string name = SchemaNFComToStr(LayOutNFComToSchema(layout));
  // A layout without a schema maps to the error value, whose name without its prefix is
  // "ErroNFCom"; it gives an empty path.
  if (name.empty() || name == "ErroNFCom") return {};
  std::filesystem::path f = ArquivoDeSchema(name, versaoServico);
  // Without the version's file: its name all the same, which the validation reports.
  return f.empty() ? PastaSchemas() / (name + "_v" + decimalFixo(versaoServico, 2) + ".xsd") : f;
}

std::filesystem::path TZAZiNFCom::GerarNomeArqSchemaEvento(TSchemaNFCom schema, double versaoServico) const {
  if (versaoServico == 0) return {};
  // The path is composed without looking for the file: the cancellation schema with version 1
  // gives evCancNFCom_v1.00.xsd.
  return PastaSchemas() / (SchemaEventoToStr(schema) + "_v" + decimalFixo(versaoServico, 2) + ".xsd");
}

// ---------------- the service table ----------------

const TIniFile& TZAZiNFCom::TabelaServicos() {
  const TWebServicesConf& w = Configuracoes.WebServices;
  // The chosen path also serves as the cache key. A new path in the settings rebuilds the table,
  // but new contents under the same path are not noticed. A rebuild invalidates references
  // returned earlier.
  std::filesystem::path source = !w.ArquivoServicos.empty() ? w.ArquivoServicos
                                 : w.PathServicos.empty()   ? defaultServicesFolder()
                                                            : w.PathServicos;
  if (table_ && tableLoaded_ == source) return *table_;
  // The table is built apart and stored only at the end, so an exception on the way leaves the
  // previous table and its key in place.
  auto t = std::make_unique<TIniFile>();
  if (const TIniFile* arquivo = ArquivoDeServicos()) {
    *t = *arquivo;
  } else {
    const ServiceTable& lista = ListaDeServicos();
    for (bool producao : {true, false}) {
      std::string amb = producao ? "_P" : "_H";
      std::string svrs = "NFCom_SVRS" + amb;
      for (const char* s : kServicosNFCom) {
        // A service the list does not have still gets its key, with an empty address, which
        // URLDoServico reports as not configured.
        auto a = lista.Servico(62, "SVRS", producao, s, 1.00);
        t->WriteString(svrs, std::string(s) + "_1.00", a ? a->url : std::string());
      }
      std::string qr;
      for (const char* uf : {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                             "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"}) {
        std::string section = std::string("NFCom_") + uf + amb;
        std::string autorizador = lista.Autorizador(62, uf);
        if (autorizador == "SVRS") {
          // A state served by SVRS holds only this pointer: NFCom_AC_P sends the search on to
          // NFCom_SVRS_P when AC is one of them.
          t->WriteString(section, "Usar", svrs);
          // Those states share one QR-code address, the first non-empty one met in the order of
          // the list.
          if (qr.empty()) qr = lista.EnderecoNFCom(uf, producao);
        } else if (std::string(uf) == "MS" && producao) {
          // Nothing is on hand for MS in production: the section names no service.
          t->AddSection(section);
        } else {
          for (const char* s : kServicosNFCom) t->WriteString(section, std::string(s) + "_1.00", "");
          t->WriteString(section, "URL-QRCode_1.00", lista.EnderecoNFCom(uf, producao));
          t->WriteString(section, "URL-ConsultaNFCom_1.00", "");
        }
      }
      // Written after the loop over the states because the shared address is known only then.
      t->WriteString(svrs, "URL-QRCode_1.00", qr);
      t->WriteString(svrs, "URL-ConsultaNFCom_1.00", "");
    }
  }
  table_ = std::move(t);
  tableLoaded_ = source;
  return *table_;
}

std::string TZAZiNFCom::URLDoServico(const std::string& uf, TZAZiTipoAmbiente ambiente, const std::string& servico,
                                     double versao, double* versaoAchada) {
  if (core::trimControl(uf).empty()) throw EZAZiNFComException("UF não pode ser vazia");
  const TIniFile& t = TabelaServicos();
  const std::string estado = core::upperAscii(core::trimControl(uf));
  // Any environment but production uses the "_H" section: " sp " outside production gives
  // NFCom_SP_H.
  const std::string inicial = "NFCom_" + estado + (ambiente == TZAZiTipoAmbiente::taProducao ? "_P" : "_H");
  const std::string key = servico + "_" + decimalFixo(versao, 2);
  const std::string ambienteTexto = ambiente == TZAZiTipoAmbiente::taProducao ? "produção" : "homologação";
  // What the person can do where the table shipped has no address for the state:
  // give the program a table of services that holds the one its authority published.
  auto oQueFazer = [&](const std::string& section) {
    return " Peça ao administrador do sistema que informe, no ajuste da instalação \"NFComArquivoServicos\", um "
           "arquivo de serviços da NFCom com a chave " + aspas(key) + " da sessão " + aspas(section) +
           " preenchida com o endereço publicado pela SEFAZ de " + estado + ".";
  };
  // The address a section holds for the service: the key of the version asked for; else
  // the newest key of the service not above that version; else the service's name alone.
  auto enderecoNaSecao = [&](const std::string& section, double& achada) {
    std::string url = core::trimControl(t.ReadString(section, key, ""));
    // Set beforehand so that the exact key and the bare service name both report the version asked
    // for; only the search among older keys changes it.
    achada = versao;
    if (!url.empty()) return url;
    const std::string prefixo = core::upperAscii(servico) + "_";
    // Starts below zero so that a key of version 0 can still be chosen.
    double melhor = -1;
    for (const std::string& k : t.Keys(section)) {
      if (core::upperAscii(k).rfind(prefixo, 0) != 0) continue;
      double v = 0;
      try {
        v = core::parseDouble(k.substr(prefixo.size()));
      } catch (const std::exception&) {
        continue;
      }
      std::string valor = core::trimControl(t.ReadString(section, k, ""));
      // Asked for 3.00 with filled keys 1.00, 2.00 and 4.00, the scan skips 4.00 as too new and
      // ends on 2.00. The small margin absorbs rounding, so a key written "_3.0" still counts as
      // 3.00.
      if (valor.empty() || v > versao + 1e-9 || v <= melhor) continue;
      melhor = v;
      url = valor;
    }
    if (!url.empty()) {
      achada = melhor;
      return url;
    }
    return core::trimControl(t.ReadString(section, servico, ""));
  };
  std::string section = inicial;
  std::set<std::string> visitadas;
  for (;;) {
    // Each section may be entered once per search, letter case ignored. If A points to B and B
    // back to A, the second arrival at A raises instead of looping for ever.
    if (!visitadas.insert(core::upperAscii(section)).second)
      throw EZAZiNFComException("Redirecionamento circular detectado: Sessão " + aspas(section) + " no arquivo " +
                                aspas(kTabela));
    if (!t.HasSection(section))
      throw EZAZiNFComException("Sessão " + aspas(section) + ", não encontrada no arquivo " + aspas(kTabela));
    double achada = versao;
    std::string url = enderecoNaSecao(section, achada);
    if (!url.empty()) {
      // The web services carry signed documents under the company's certificate: never
      // in clear, whatever a table of services given to the program says.
      const bool webService = std::find(std::begin(kServicosNFCom), std::end(kServicosNFCom), servico) !=
                              std::end(kServicosNFCom);
      if (webService && core::lowerAscii(url).rfind("https://", 0) != 0)
        throw EZAZiNFComException("O endereço do serviço " + aspas(servico) + " na sessão " + aspas(section) +
                                  " do arquivo " + aspas(kTabela) + " não é um endereço https: " + url);
      // Written only when an address is found; after an exception the caller's variable is
      // unchanged.
      if (versaoAchada) *versaoAchada = achada;
      return url;
    }
    // "Usar" is read only when the section has no address of its own, so a filled key overrides
    // the redirection for that one service.
    std::string usar = core::trimControl(t.ReadString(section, "Usar", ""));
    if (!usar.empty()) {
      section = usar;
      continue;
    }
    // The key is there with no address: the state's authority has published none.
    if (t.HasKey(section, key))
      throw EZAZiNFComException("Serviço " + servico + " da NFCom não configurado para " + uf + ", ambiente de " +
                                ambienteTexto + ": a tabela de serviços não tem endereço publicado (sessão " +
                                aspas(section) + ")." + oQueFazer(section));
    std::string m = "URL para o serviço " + aspas(servico) + " não encontrada na sessão " + aspas(section) +
                    " no arquivo " + aspas(kTabela);
    // A state's own section that names no service at all: nothing is published for it.
    if (section == inicial && t.Keys(section).empty())
      m += ". Serviço não configurado para " + estado + ", ambiente de " + ambienteTexto + "." + oQueFazer(section);
    throw EZAZiNFComException(m);
  }
}

std::string TZAZiNFCom::ChaveUF() const {
  // Passed to URLDoServico, a contingency key takes the state's place in the section name, as in
  // NFCom_SVC-AN_P.
  switch (Configuracoes.Geral.FormaEmissao) {
    case TZAZiTipoEmissao::teSVCAN: return "SVC-AN";
    case TZAZiTipoEmissao::teSVCRS: return "SVC-RS";
    default: return Configuracoes.WebServices.UF;
  }
}

std::string TZAZiNFCom::LerVersaoDeParams(TLayOutNFCom) const {
  // The layout asked for makes no difference: all services take the configured document version,
  // written with two decimals as in the table's keys.
  return decimalFixo(VersaoNFComToDbl(Configuracoes.Geral.VersaoDF()), 2);
}

TVersaoQrCode TZAZiNFCom::AjustarVersaoQRCode(TVersaoQrCode versaoQRCode, TVersaoNFCom versaoXML) {
  if (versaoXML == TVersaoNFCom::ve100) return TVersaoQrCode::veqr100;
  // The comparison relies on the enumerators being declared in ascending order: veqr000 is raised
  // to veqr100, while veqr200 stays.
  return versaoQRCode > TVersaoQrCode::veqr100 ? versaoQRCode : TVersaoQrCode::veqr100;
}

std::string TZAZiNFCom::GetURLConsultaNFCom(int cUF, TZAZiTipoAmbiente ambiente) {
  const double qr =
      VersaoQrCodeToDbl(AjustarVersaoQRCode(Configuracoes.Geral.VersaoQRCode, Configuracoes.Geral.VersaoDF()));
  // The QR-code version picks the key here too. The table built from the official lists holds no
  // address for this service, so with it the call raises instead of returning an empty text.
  return URLDoServico(CUFtoUF(cUF), ambiente, "URL-ConsultaNFCom", qr);
}

std::string TZAZiNFCom::GetURLQRCode(const TNFCom& nfcom) {
  // The document's layout; the configured one for a document not written yet.
  TVersaoNFCom layout = Configuracoes.Geral.VersaoDF();
  // Comparing a double for equality works here because 1.00 has an exact binary form.
  if (nfcom.infNFCom.Versao == 1.00) layout = TVersaoNFCom::ve100;
  const double qr = VersaoQrCodeToDbl(AjustarVersaoQRCode(Configuracoes.Geral.VersaoQRCode, layout));
  std::string url = URLDoServico(CUFtoUF(nfcom.Ide.cUF), nfcom.Ide.tpAmb, "URL-QRCode", qr);
  if (url.find('?') == std::string::npos) url += "?";
  // The document's ID has letters in front of the key; the address and the signature take the
  // digits alone.
  std::string chave = pd::onlyDigits(nfcom.infNFCom.ID);
  url += "chNFCom=" + chave + "&tpAmb=" + tpAmbToStr(nfcom.Ide.tpAmb);
  // Only offline emission adds a signature, made over the same digits sent as chNFCom. This branch
  // needs the configured certificate; the other forms do not ask for it here.
  if (nfcom.Ide.tpEmis == TZAZiTipoEmissao::teOffLine)
    url += "&sign=" + pd::base64Encode(Assinador().certificate().signSha1(chave));
  return url;
}

}  // namespace orvane::dfe::nfcom
