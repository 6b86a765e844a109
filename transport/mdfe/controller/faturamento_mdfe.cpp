/*
 * Issues transport manifests (MDF-e) and handles their later life: query, cancellation, closing,
 * import, printing, mail and export. Most entry points build a controller, load the row into mdfe_
 * and work on it with the DF-e component comp_. Sending and cancelling run on the shared issuing
 * road through Estrada, and closing runs on the event road through Encerramento; both supply
 * service calls, SQL and messages to the road that drives them. The row's cdstmdfe decides what is
 * allowed: 1 not sent, 99 sent with the outcome unknown, 2 authorised, then cancelled or closed.
 * The sending mark is taken before the row is trusted, so the row is read again under it.
 */
#include "transport/mdfe/controller/faturamento_mdfe.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <tuple>
#include <utility>
#include <vector>

#include "session/rotina/datahora.h"
#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "dfe/mdfe/component.h"
#include "dfe/common/retconsreci.h"
#include "dfe/mdfe/webservices/webservices.h"
#include "einvoice/issue/controller/faturamento_nfe.h"
#include "einvoice/issue/controller/issue_road.h"
#include "einvoice/issue/controller/lugar_alerta.h"
#include "einvoice/settings/zazi/dfe.h"
#include "session/company/orm/empresa.h"
#include "persistence/rotina/erro_banco.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/dfe/xml.h"
#include "platform/db/query.h"
#include "transport/cte/orm/cte.h"
#include "transport/mdfe/controller/controller_mdfe.h"
#include "transport/mdfe/controller/imprimir_damdfe.h"
#include "transport/mdfe/controller/mdfe_gerar_doc.h"
#include "transport/mdfe/orm/mdfe.h"

namespace orvane::transport {

namespace md = dfe::mdfe;
using persistence::session;
using persistence::TGetSQL;

namespace {

core::Interaction& pessoaMdfe() { return session().interaction(); }

// Where the person types what each checked tag of the manifest holds.
const std::vector<einvoice::LugarDoCampo>& lugaresMdfe() {
  // Each entry pairs a parent tag and a child tag with the place on screen. The parent is needed
  // because the same child occurs in several groups: CNPJ under emit is typed in the company's
  // register, under infResp on the insurer tab. The list is built on first use and kept for the
  // life of the process.
  static const std::vector<einvoice::LugarDoCampo> l = {
      {"emit", "CNPJ", "Cadastro > Empresa, campo \"CNPJ\" da empresa emitente"},
      {"emit", "CPF", "Cadastro > Empresa, campo \"CPF\" da empresa emitente"},
      {"emit", "CNPJ-CPF", "Cadastro > Empresa, campo \"CNPJ\" da empresa emitente"},
      {"emit", "IE", "Cadastro > Empresa, campo \"Inscrição Estadual\" da empresa emitente"},
      {"emit", "xNome", "Cadastro > Empresa, razão social da empresa emitente"},
      {"enderEmit", "xLgr", "Cadastro > Empresa, endereço da empresa emitente"},
      {"enderEmit", "nro", "Cadastro > Empresa, número do endereço da empresa emitente"},
      {"enderEmit", "xBairro", "Cadastro > Empresa, bairro da empresa emitente"},
      {"enderEmit", "cMun", "Cadastro > Empresa, município da empresa emitente"},
      {"enderEmit", "CEP", "Cadastro > Empresa, CEP da empresa emitente"},
      {"enderEmit", "UF", "Cadastro > Empresa, UF da empresa emitente"},
      {"enderEmit", "fone", "Cadastro > Empresa, telefone da empresa emitente"},
      {"ide", "UFIni", "Campo \"UF Carregamento\""},
      {"ide", "UFFim", "Campo \"UF Descarregamento\""},
      {"ide", "serie", "Série do tipo de MDF-e (campo \"Tipo\")"},
      {"ide", "nMDF", "Campo \"Nº MDFE\""},
      {"ide", "dhEmi", "Campo \"Emissão\""},
      {"tot", "vCarga", "Campo \"Valor Carga\" (Totais de Fornecimento)"},
      {"tot", "qCarga", "Campo \"Peso Bruto\" (Totais de Fornecimento)"},
      {"tot", "cUnid", "Campo \"Unidade\" (Totais de Fornecimento)"},
      {"infMunCarrega", "cMunCarrega", "Aba \"Local de Carregamento\", coluna do município"},
      {"infMunCarrega", "xMunCarrega", "Aba \"Local de Carregamento\", coluna do município"},
      {"infPercurso", "UFPer", "Aba \"UF´s do Percurso\", coluna \"UF\""},
      {"infMunDescarga", "cMunDescarga", "Aba \"Informações dos documentos\", coluna do município de descarregamento"},
      {"infMunDescarga", "xMunDescarga", "Aba \"Informações dos documentos\", coluna do município de descarregamento"},
      {"infCTe", "chCTe", "Aba \"Informações dos documentos\", aba \"CT-e's\", coluna \"Chave\""},
      {"infNFe", "chNFe", "Aba \"Informações dos documentos\", aba \"NF-e's\", coluna \"Chave\""},
      {"lacRodo", "nLacre", "Aba \"Lacres\", coluna \"Número Lacre\""},
      {"lacres", "nLacre", "Aba \"Lacres\", coluna \"Número Lacre\""},
      {"condutor", "CPF", "Aba \"Condutor\", coluna \"CPF\""},
      {"condutor", "xNome", "Aba \"Condutor\", coluna \"Nome\""},
      {"veicTracao", "placa", "Campo \"Placa\""},
      {"veicTracao", "RENAVAM", "Cadastro do veículo do campo \"Placa\", RENAVAM"},
      {"veicTracao", "tara", "Cadastro do veículo do campo \"Placa\", tara"},
      {"veicTracao", "tpRod", "Cadastro do veículo do campo \"Placa\", tipo de rodado"},
      {"veicTracao", "tpCar", "Cadastro do veículo do campo \"Placa\", tipo de carroceria"},
      {"veicTracao", "UF", "Cadastro do veículo do campo \"Placa\", UF"},
      {"prop", "CPF", "Cadastro do veículo, CPF do proprietário"},
      {"prop", "CNPJ", "Cadastro do veículo, CNPJ do proprietário"},
      {"prop", "CNPJ-CPF", "Cadastro do veículo, CNPJ ou CPF do proprietário"},
      {"prop", "RNTRC", "Cadastro do veículo, RNTRC do proprietário"},
      {"prop", "xNome", "Cadastro do veículo, nome do proprietário"},
      {"prop", "IE", "Cadastro do veículo, inscrição estadual do proprietário"},
      {"infANTT", "RNTRC", "Cadastro do veículo do campo \"Placa\", RNTRC"},
      {"infCIOT", "CIOT", "Campo \"CIOT\""},
      {"veicReboque", "placa", "Aba \"Reboque\", coluna \"Placa\""},
      {"infResp", "CNPJ", "Aba \"Seguradora\", campo \"CNPJ/CPF do Responsável\""},
      {"infResp", "CPF", "Aba \"Seguradora\", campo \"CNPJ/CPF do Responsável\""},
      {"infResp", "CNPJ-CPF", "Aba \"Seguradora\", campo \"CNPJ/CPF do Responsável\""},
      {"infSeg", "xSeg", "Aba \"Seguradora\", campo \"Seguradora\""},
      {"infSeg", "CNPJ", "Aba \"Seguradora\", CNPJ no cadastro da seguradora (campo \"Seguradora\")"},
      {"seg", "nApol", "Aba \"Seguradora\", campo \"Apolice\""},
      {"prodPred", "tpCarga", "Aba \"Produto Predominante\", campo \"Tipo de Carga\""},
      {"prodPred", "xProd", "Aba \"Produto Predominante\", campo \"Produto\""},
      {"infLocalCarrega", "CEP", "Aba \"Produto Predominante\", campo \"CEP carregamento\""},
      {"infLocalDescarrega", "CEP", "Aba \"Produto Predominante\", campo \"CEP descarregamento\""},
      {"disp", "CNPJForn", "Aba \"Vale Pedágio\", CNPJ no cadastro do fornecedor (coluna \"Cód Fornecedor\")"},
      {"disp", "CNPJPg", "Aba \"Vale Pedágio\", CNPJ no cadastro do responsável (coluna \"Cód Responsável\")"},
      {"disp", "CPFPg", "Aba \"Vale Pedágio\", CPF no cadastro do responsável (coluna \"Cód Responsável\")"},
      {"disp", "nCompra", "Aba \"Vale Pedágio\", coluna \"Comprovante\""},
      {"disp", "vValePed", "Aba \"Vale Pedágio\", coluna \"Valor\""},
      {"infPag", "CNPJ", "Aba \"Informação de pagamento\", CNPJ no cadastro do cliente (campo \"Cliente Resp Pagto\")"},
      {"infPag", "CPF", "Aba \"Informação de pagamento\", CPF no cadastro do cliente (campo \"Cliente Resp Pagto\")"},
      {"infPag", "CNPJ-CPF",
       "Aba \"Informação de pagamento\", CNPJ ou CPF no cadastro do cliente (campo \"Cliente Resp Pagto\")"},
      {"infPag", "xNome", "Aba \"Informação de pagamento\", campo \"Cliente Resp Pagto\""},
      {"infPag", "vContrato", "Aba \"Informação de pagamento\", campo \"Valor do Contrato\""},
      {"infPag", "indPag", "Aba \"Informação de pagamento\", campo \"Tipo Pagto\""},
      {"infPag", "vAdiant", "Aba \"Informação de pagamento\", campo \"Valor do Adiantamento\""},
      {"infBanc", "codBanco", "Aba \"Informação de pagamento\", campo \"Banco\""},
      {"infBanc", "codAgencia", "Aba \"Informação de pagamento\", campo \"Nº Agência\""},
      {"infBanc", "PIX", "Aba \"Informação de pagamento\", campo \"Chave PIX\""},
      {"infBanc", "CNPJIPEF", "Aba \"Informação de pagamento\", campo \"Instituição Pagto Eletrônico Frete (IPEF)\""},
      {"Comp", "vComp", "Aba \"Informação de pagamento\", aba \"Comprovante\", coluna \"Valor\""},
      {"Comp", "tpComp", "Aba \"Informação de pagamento\", aba \"Comprovante\", coluna \"Tipo\""},
      {"infPrazo", "vParcela", "Aba \"Informação de pagamento\", aba \"Informação sobre prazo\", coluna \"Valor Parcela\""},
      {"infPrazo", "dVenc", "Aba \"Informação de pagamento\", aba \"Informação sobre prazo\", coluna \"Data Vencimento\""},
      {"infAdic", "infCpl", "Aba \"Observação\""},
  };
  return l;
}

// Signs and checks the manifest; a refusal of its checks names where each
// value is typed.
void assinarEValidar(md::TManifesto& doc) {
  // Signing comes before the checks, which look at the signed document. The checks' messages can
  // be turned into places only because the constructor sets FormatoAlerta to the form that
  // nomearCampos reads.
  try {
    doc.Assinar();
    doc.Validar();
  } catch (const std::exception& e) {
    const std::string texto =
        einvoice::nomearCampos(e.what(), lugaresMdfe(), "O MDF-e não pode ser enviado: corrija o que segue.");
    // An unchanged text means no field was recognised, so the original exception goes on with its
    // own type. Only a translated message becomes a ValidationError.
    if (texto == e.what()) throw;
    throw core::ValidationError(texto);
  }
}

// One holder for the whole process, empty until DefinirConfiguracao fills it. The constructor
// calls what it holds, so a change reaches only controllers built afterwards.
TControllerFaturamentoMDFE::Configuracao& configuracao() {
  static TControllerFaturamentoMDFE::Configuracao c;
  return c;
}

const masterdata::TEmpresa& empresaFat() { return sessaoCte().Empresa(); }

// Day, month and year with the given separator: 5 March 2024 with a hyphen gives 05-03-2024, ten
// characters that fit the buffer with their terminator. Callers that build file names pass a
// hyphen, as a slash would split the path.
std::string dataTexto(core::Date d, char sep) {
  const core::CivilDateTime c = d.civil();
  char b[16];
  std::snprintf(b, sizeof b, "%02d%c%02d%c%04d", c.day, sep, c.month, sep, c.year);
  return b;
}

// The value of a bracketed field of an authority's motive ("[chMDFe:...]").
std::string campoDoMotivo(const std::string& motivo, const std::string& nome) {
  // For the name nProt, a motive holding "[nProt:123]" gives 123. A missing field gives an empty
  // text, and a field without its closing bracket gives the rest of the motive. The name is
  // matched with its capitals.
  const std::string marca = "[" + nome + ":";
  std::size_t p = motivo.find(marca);
  if (p == std::string::npos) return {};
  p += marca.size();
  const std::size_t f = motivo.find(']', p);
  return core::trimControl(motivo.substr(p, f == std::string::npos ? std::string::npos : f - p));
}

// An event as stored (`coluna` of the manifest) into the folder, named by the
// prefix and the key; false when there is none.
bool exportarEvento(std::int32_t cdmdfe, const std::filesystem::path& pasta, const char* coluna, const char* prefixo) {
  // The row is read afresh instead of taken from a caller, so an event written a moment ago is
  // found.
  TMDFE r;
  if (!r.Select(cdmdfe)) throw core::ValidationError("MDFE Inexistente no banco de dados.");
  // The column name is compared as text through string_view; two plain char pointers would compare
  // addresses. Any name other than dsxmlcancel selects the closing's XML.
  const std::string& xml = std::string_view(coluna) == "dsxmlcancel" ? r.dsxmlcancel : r.dsxmlencerramento;
  if (xml.empty()) return false;
  const std::filesystem::path arquivo =
      pasta / (prefixo + TControllerMDFE::NomeArquivoXML(r.nuchavenfe, r.numdfe, dataTexto(r.dtemissao, '-')));
  std::ofstream out(arquivo, std::ios::binary | std::ios::trunc);
  out << xml;
  // Closed before the test, so that an error while the last buffered bytes are written is noticed
  // too.
  out.close();
  if (!out) throw core::ValidationError("Não foi possível gravar o arquivo " + arquivo.string() + ".");
  return true;
}

// The company's automatic copy of an event just recorded: a copy that fails is
// told, the event stays recorded.
void copiarEvento(std::int32_t cdmdfe, const std::string& pasta, const char* coluna, const char* prefixo) {
  // An empty folder in the company's settings means that no automatic copy is made. Only a
  // ValidationError becomes a warning here; other exceptions go on to the caller, with the event
  // already recorded.
  if (pasta.empty()) return;
  try {
    exportarEvento(cdmdfe, pasta, coluna, prefixo);
  } catch (const core::ValidationError& e) {
    pessoaMdfe().warn(e.what());
  }
}

// The first event of the list of that kind (by description or type), its XML.
const md::TRetEventoMDFe* eventoDe(const md::TRetEventoMDFeCollection& l, dfe::TZAZiTipoEvento tipo,
                                   const std::string& descricao) {
  // The event's own type, its description and the types in its answers are tried in turn, as any
  // of them may identify it. `descricao` must come in lower case, since only the stored text is
  // lowered. The pointer leads into the collection and is good only while that collection is
  // unchanged; null means no such event.
  for (const auto& item : l) {
    const md::TRetEventoMDFe& r = item.RetEventoMDFe;
    if (r.InfEvento.tpEvento == tipo || core::lowerAscii(r.InfEvento.detEvento.descEvento) == descricao) return &r;
    for (const auto& x : r.retEvento)
      if (x.tpEvento == tipo) return &r;
  }
  return nullptr;
}

// The manifest's sending mark: its send, query, cancellation, closing and events.
einvoice::MarcaEnvio marcaMdfe(std::int32_t cdmdfe) {
  // The same table and code as Estrada::mark, so a send, a cancellation, a closing and the query
  // of a pending send of one manifest exclude each other.
  return einvoice::MarcaEnvio{"mdfe", cdmdfe,
                              "MDF-e sendo enviado por outra estação.\rAguarde o fim do envio e use \"Consultar\" "
                              "para ver a situação do MDF-e."};
}

}  // namespace

std::string SemCData(std::string xml) {
  // The QR code's text is taken out of its CDATA section for either tag name. An opening without
  // its closing ends the search for that tag and leaves the rest as it was.
  for (const std::string tag : {"qrCodMDFe", "qrCodCTe"}) {
    const std::string abre = "<" + tag + "><![CDATA[", fecha = "]]></" + tag + ">";
    for (std::size_t p = xml.find(abre); p != std::string::npos; p = xml.find(abre, p)) {
      const std::size_t f = xml.find(fecha, p + abre.size());
      if (f == std::string::npos) break;
      // Out of its CDATA section the text is escaped, so the document stays well formed.
      std::string conteudo = xml.substr(p + abre.size(), f - p - abre.size());
      // The ampersand goes first: replaced after the less-than sign, it would escape the ampersand
      // of the entity just written.
      conteudo = core::replaceAll(conteudo, "&", "&amp;");
      conteudo = core::replaceAll(conteudo, "<", "&lt;");
      const std::string novo = "<" + tag + ">" + conteudo + "</" + tag + ">";
      xml.replace(p, f + fecha.size() - p, novo);
      // The search resumes after the new element, so text already rewritten is not scanned again.
      p += novo.size();
    }
  }
  return xml;
}

void TControllerFaturamentoMDFE::DefinirConfiguracao(Configuracao c) { configuracao() = std::move(c); }

TControllerFaturamentoMDFE::TControllerFaturamentoMDFE()
    : mdfe_(std::make_unique<TMDFE>()), comp_(std::make_unique<md::TZAZiMDFe>()) {
  // The order matters: the stored settings are applied first, then the values this class imposes,
  // then the hook of DefinirConfiguracao, which can therefore override both. The environment is
  // tested last, so the notice matches what will really be used. It appears for each controller
  // built, hence once per manifest when several are closed in a row.
  einvoice::TDfeZazi& dfe = einvoice::TDfeZazi::sessao();
  dfe.LerConfiguracao();
  dfe.AplicarConfiguracao(*comp_);
  comp_->Configuracoes.WebServices.Salvar = comp_->Configuracoes.Geral.Salvar;
  // The checks' refusals in a form the road reads back into tabs and fields.
  comp_->Configuracoes.Geral.FormatoAlerta = einvoice::kFormatoAlertaLugar;
  if (configuracao()) configuracao()(*comp_);
  if (comp_->Configuracoes.WebServices.Ambiente == dfe::TZAZiTipoAmbiente::taHomologacao)
    pessoaMdfe().inform("Está no ambiente de homologação.");
}

TControllerFaturamentoMDFE::~TControllerFaturamentoMDFE() = default;

// Fills mdfe_ with the manifest and its details, or raises. It is called again after a mark is
// taken, because another workstation may have changed the row in the meantime.
void TControllerFaturamentoMDFE::ler(std::int32_t cdmdfe) {
  if (!mdfe_->LerDados(cdmdfe)) throw core::ValidationError("MDFE Inexistente no banco de dados.");
}

// With no stored XML the component is left without a manifest, yet the result is true for a
// manifest not sent; callers that need a document must therefore check the count as well. The
// stored text is parsed as it is, not generated again from the row.
bool TControllerFaturamentoMDFE::carregarDocumento() {
  comp_->Manifestos.Clear();
  if (mdfe_->dsxml.empty()) return mdfe_->cdstmdfe == stmdfe::naoEnviado;
  comp_->Manifestos.Add().LerXML(mdfe_->dsxml);
  return true;
}

// Records an authorisation found by passoConsulta, with the component holding the document and its
// protocol. The row is selected afresh, changed and updated, and then copied into mdfe_ so that
// later steps see the new status.
void TControllerFaturamentoMDFE::guardarAutorizacao(const std::string& chave) {
  md::TManifesto& m = comp_->Manifestos.Items(0);
  const std::string xml = SemCData(m.XMLOriginal());
  TMDFE r;
  r.Select(mdfe_->cdmdfe);
  r.dsxml = xml;
  r.nuchavenfe = chave;
  r.nuprotocoloautorizacao = m.MDFe().procMDFe.nProt;
  r.tsprotocoloautorizacao = m.MDFe().procMDFe.dhRecbto;
  // The batch answer's protocol is the authority's word on the receipt: it takes the place
  // of the processed document's, but only when it is this manifest's.
  auto& lote = comp_->WebServices().Retorno.MDFeRetorno();
  if (lote.ProtDFe.Count() > 0 && !lote.ProtDFe.Items(0).nProt.empty() && lote.ProtDFe.Items(0).chDFe == chave) {
    r.nuprotocoloautorizacao = lote.ProtDFe.Items(0).nProt;
    r.tsprotocoloautorizacao = lote.ProtDFe.Items(0).dhRecbto;
  }
  r.nurecibonfe = comp_->WebServices().Retorno.Recibo;
  r.cdstmdfe = stmdfe::autorizado;
  r.Update();
  mdfe_->CopiarObjeto(r);
}

// Records a closing that a query found at the authority. The closing date written is the server's
// date at this moment, and the event sequence goes up by one. A row that no longer exists is left
// alone without a message.
void TControllerFaturamentoMDFE::guardarEncerramento(const std::string& protocolo, const std::string& xml) {
  TMDFE r;
  if (!r.Select(mdfe_->cdmdfe)) return;
  r.nuprotocoloencerramento = protocolo;
  r.cdstmdfe = stmdfe::encerrado;
  ++r.nuseqevento;
  r.dtencerramento = core::Date(session().serverTimestamp());
  r.dsxmlencerramento = xml;
  r.Update();
  mdfe_->CopiarObjeto(r);
}

// ------------------------------------------------------------------ the manifest on the issuing road

// The manifest row (`dsxml` holds the signed copy while it is 99, the mdfeProc once
// authorised) and the worker's component: the copy sent and queried as it was
// signed, never signed again.
class TControllerFaturamentoMDFE::Estrada final : public einvoice::RoadDocument {
 public:
  explicit Estrada(TControllerFaturamentoMDFE& w) : w_(w) {}
  // Changes only the wording of tellPending, which then speaks of a query instead of a send.
  void modoConsulta() { consulta_ = true; }
  // The text has two uses: recordCancelled stores it, and a text that is not empty tells
  // tellRejection that the refused request was a cancellation.
  void justificativa(const std::string& texto) { justificativa_ = texto; }

  einvoice::MarcaEnvio mark() const override {
    return {"mdfe", m().cdmdfe, "MDF-e sendo enviado por outra estação.\rAguarde o fim do envio e use \"Consultar\" "
                                "para ver a situação do MDF-e."};
  }
  // Reads the same manifest again into the controller's mdfe_, the object that m() returns, so the
  // other methods see the fresh row at once.
  void reload() override { w_.ler(m().cdmdfe); }
  bool pending() const override { return m().cdstmdfe == stmdfe::enviado; }
  std::string storedCopy() override { return m().dsxml; }
  std::string_view idPrefix() const override { return "MDFe"; }

  // Generates the document from the stored manifest and returns it signed. An empty text means the
  // person declined an issue date earlier than today; at that point nothing has been signed or
  // stored.
  std::string build() override {
    TMDFEGerar::Gerar(m().cdmdfe, *w_.comp_);
    if (core::Date(session().serverTimestamp()) > m().dtemissao &&
        !pessoaMdfe().confirm("Data de emissão não pode ser menor do que a data atual.\rDeseja continuar assim mesmo?"))
      return {};
    // Signed and validated before it counts as sent: a document refused here was
    // never transmitted and keeps its status.
    md::TManifesto& doc = w_.comp_->Manifestos.Items(0);
    assinarEValidar(doc);
    // Remembering the signed text lets carregar keep the document already in the component when
    // the road sends this same copy.
    carregada_ = doc.XMLAssinado();
    return carregada_;
  }

  void storePending(platform::db::Transaction& tr, const std::string& xml) override {
    // Status and signed copy are written by one statement in the road's transaction. A batch
    // number is drawn only when there is none yet: null or 0 takes the next one, while 15 stays 15
    // on a later attempt. The statement does not touch mdfe_, from which send takes the batch
    // number, so the row has to be reloaded in between for a new number to be used.
    tr.execute("update mdfe set cdstmdfe = 99, dsxml = :x, nulote = case when coalesce(nulote, 0) < 1 then "
               "gen_id(numlote, 1) else nulote end where cdempresa = :e and cdmdfe = :m",
               {{"x", xml}, {"e", m().cdempresa}, {"m", m().cdmdfe}});
  }

  // Sends the kept copy and sorts the answer into an outcome for the road. The document is looked
  // at before the codes: once it carries its authorisation, the codes of the batch no longer
  // matter.
  einvoice::ServiceAnswer send(const einvoice::SignedCopy& copy) override {
    carregar(copy.xml);
    md::TWebServices& ws = w_.comp_->WebServices();
    einvoice::ServiceAnswer a =
        einvoice::callService([&] { ws.Envia(m().nulote, true); }, [&] { return ws.Enviar.InternalErrorCode; });
    // The sending step's code and motive win; the batch result's are used only when the sending
    // step left none.
    a.cStat = ws.Enviar.cStat != 0 ? ws.Enviar.cStat : ws.Retorno.cStat;
    a.reason = !ws.Enviar.xMotivo.empty() ? ws.Enviar.xMotivo : ws.Retorno.xMotivo;
    md::TManifesto& doc = w_.comp_->Manifestos.Items(0);
    if (doc.Confirmado()) return protocolo(a, einvoice::Outcome::Authorised, doc.MDFe().procMDFe);
    // No answer about the document: the batch received or in process, or nothing.
    if (a.cStat == 0 || a.cStat == 100 || (a.cStat >= 103 && a.cStat <= 105)) {
      if (a.failure.empty()) a.failure = a.reason.empty() ? std::string("Sem resposta da SEFAZ.") : a.reason;
      a.cStat = 0;
      return a;
    }
    // 204 says the authority already has this manifest, which is not a refusal of it. 539 says the
    // number is held under another key, which is cut out of the motive and stays empty when the
    // motive does not give it.
    if (a.cStat == 204) {
      a.outcome = einvoice::Outcome::Held;
    } else if (a.cStat == 539) {
      a.outcome = einvoice::Outcome::OtherKey;
      a.otherKey = app::TXStr::removechar(campoDoMotivo(a.reason, "chMDFe"));
    } else {
      a.outcome = einvoice::Outcome::Rejected;
    }
    return a;
  }

  // Asks for the key of the kept copy. The copy is loaded first because the answer is matched
  // against the document in the component.
  einvoice::ServiceAnswer query(const einvoice::SignedCopy& copy) override {
    carregar(copy.xml);
    md::TMDFeConsulta& q = w_.comp_->WebServices().Consulta;
    // The events must come with the answer: the cancelled case below looks for the cancellation's
    // XML and protocol among them.
    q.ExtrairEventos = true;
    einvoice::ServiceAnswer a = einvoice::callService([&] { q.SetMDFeChave(copy.key); q.Executar(); },
                                                      [&] { return q.InternalErrorCode; });
    // On a failed call the code and motive are not read, so nothing left in the service can pass
    // for an answer.
    if (!a.failure.empty()) return a;
    a.cStat = q.cStat;
    a.reason = q.XMotivo;
    md::TManifesto& doc = w_.comp_->Manifestos.Items(0);
    // The road gets the event's own XML and protocol when the event is in the answer. With no
    // protocol inside the event the query's is used, and without the event both stay empty. The
    // key falls back to the one asked for.
    if (q.cStat == 101) {
      a = protocolo(a, einvoice::Outcome::Cancelled, q.protMDFe);
      if (a.key.empty()) a.key = copy.key;
      if (const md::TRetEventoMDFe* ev = eventoDe(q.procEventoMDFe, dfe::TZAZiTipoEvento::teCancelamento, "cancelamento")) {
        a.event = ev->XML;
        a.eventProtocol = ev->retEvento.Count() > 0 ? ev->retEvento.Items(0).nProt : q.Protocolo;
      }
      return a;
    }
    // Authorised, also when closed since (the closing is recorded by "Consultar").
    if ((q.cStat == 100 || q.cStat == 132) && doc.Confirmado())
      return protocolo(a, einvoice::Outcome::Authorised, q.protMDFe);
    // Not held under this key (216: its number is, under another one).
    if (q.cStat == 217 || q.cStat == 216) a.outcome = einvoice::Outcome::NotFound;
    else a.failure = "Código de retorno: " + std::to_string(q.cStat) + "\rMotivo: " + q.XMotivo;
    return a;
  }

  void recordAuthorisation(platform::db::Transaction& tr, const einvoice::SignedCopy&,
                           const einvoice::ServiceAnswer& a) override {
    // The processed document replaces the signed copy in dsxml, with the QR code out of its CDATA
    // section. An empty receipt time is written as null. Key, protocol and status go in the same
    // statement, so the row never shows one without the others.
    tr.execute("update mdfe set cdstmdfe = 2, dsxml = :x, nuchavenfe = :k, nuprotocoloautorizacao = :p, "
               "tsprotocoloautorizacao = :t, nurecibonfe = :r where cdempresa = :e and cdmdfe = :m",
               {{"x", SemCData(a.processed)},
                {"k", a.key},
                {"p", a.protocol},
                {"t", a.received.isEmpty() ? core::Value() : core::Value(a.received)},
                {"r", w_.comp_->WebServices().Retorno.Recibo},
                {"e", m().cdempresa},
                {"m", m().cdmdfe}});
  }
  // A manifest is never denied: the answer is taken as a refusal of the document.
  void recordDenial(platform::db::Transaction& tr, const einvoice::SignedCopy&, const einvoice::ServiceAnswer& a) override {
    // Unlike the refusal's text, the record is the same: the signed copy is dropped and the status
    // returns to 1.
    recordRejection(tr, a);
  }
  // The batch number is not cleared, so the next send reuses it, as storePending draws a number
  // only where there is none.
  void recordRejection(platform::db::Transaction& tr, const einvoice::ServiceAnswer&) override {
    // Back to not sent without its signed copy: the next send signs it anew.
    tr.execute("update mdfe set cdstmdfe = 1, dsxml = null, nuchavenfe = null, nuprotocoloautorizacao = null, "
               "tsprotocoloautorizacao = null where cdempresa = :e and cdmdfe = :m",
               {{"e", m().cdempresa}, {"m", m().cdmdfe}});
  }
  bool recordCancelled(platform::db::Transaction& tr, const einvoice::SignedCopy&,
                       const einvoice::ServiceAnswer& a) override {
    // The manifest is read anew with its details, and the cancellation is written through the
    // road's transaction. False means the row could not be read and nothing was written.
    TMDFE r;
    if (!r.LerDados(m().cdmdfe)) return false;
    r.Cancelar(tr, justificativa_, a.eventProtocol, a.event);
    return true;
  }
  bool queryHeld(const einvoice::SignedCopy&, const einvoice::ServiceAnswer& a) override {
    pessoaMdfe().inform(a.reason);
    return true;
  }
  // Another manifest of this number is held: its key is kept aside; the copy sent was
  // refused and nothing of the other one is recorded (this record does not have it).
  bool otherKey(const einvoice::SignedCopy&, const einvoice::ServiceAnswer& a) override {
    // A road of its own gives the transaction here. The refusal and the other key go in together,
    // so the status cannot return to 1 with the key lost. The person is told only after that
    // record succeeded.
    einvoice::IssueRoad road(*this);
    const bool gravou = road.record([&](platform::db::Transaction& tr) {
      recordRejection(tr, a);
      tr.execute("update mdfe set nuchavenfeauxiliar = :k where cdempresa = :e and cdmdfe = :m",
                 {{"k", a.otherKey.empty() ? core::Value() : core::Value(a.otherKey)},
                  {"e", m().cdempresa},
                  {"m", m().cdmdfe}});
    });
    if (gravou)
      pessoaMdfe().inform(a.reason + "\rA SEFAZ já tem o MDF-e " + std::to_string(m().numdfe) +
                          (a.otherKey.empty() ? std::string() : " com a chave " + a.otherKey) +
                          ": o documento enviado agora não foi autorizado.\rUse \"Importar XML\" com o XML autorizado "
                          "desse MDF-e para registrá-lo.");
    return gravou;
  }
  // The grammar follows the mode: a query is "concluída", a send "concluído". The answer of the
  // message is not used, as it only has an Ok button.
  void tellPending(const std::string& why) override {
    pessoaMdfe().ask(core::MessageKind::Warning,
                     std::string(consulta_ ? "A consulta" : "O envio") + " do MDF-e " + std::to_string(m().numdfe) +
                         " não foi concluíd" + (consulta_ ? "a" : "o") + ":\r" + why +
                         "\rA SEFAZ pode ter recebido o MDF-e: ele fica na situação 99 com o XML assinado guardado.\r"
                         "Use \"Consultar\" (ou \"Enviar\" de novo) para buscar na SEFAZ o resultado antes de qualquer "
                         "novo envio.",
                     core::ButtonOk);
  }
  // Code 611 gets its own message only for a send whose motive names the open manifest's key;
  // otherwise the general message below is used, which still carries the full motive.
  void tellRejection(const einvoice::ServiceAnswer& a) override {
    // Another manifest of the plate is still open: the one to close is named.
    if (a.cStat == 611 && justificativa_.empty() && !campoDoMotivo(a.reason, "chMDFe").empty()) {
      pessoaMdfe().inform(
          "Rejeição: Existe MDF-e não encerrado para esta placa, tipo de emitente e UF descarregamento.\rNº MDFE: " +
          campoDoMotivo(a.reason, "NroMDFe") + "\rChave: " + campoDoMotivo(a.reason, "chMDFe") +
          "\rProtoloco: " + campoDoMotivo(a.reason, "nProt"));
      return;
    }
    pessoaMdfe().inform((justificativa_.empty() ? "Código de retorno: " + std::to_string(a.cStat) + "\rMotivo: "
                                                : "Status: " + std::to_string(a.cStat) + " - ") +
                        a.reason);
  }
  void tellNotFound() override { pessoaMdfe().inform("MDF-e não consta na base de dados da Sefaz."); }
  bool askAgain(const std::string&, const char*) override { return false; }

  // Builds one cancellation event over the stored document and sends it. The key comes from the
  // authorised copy, the protocol from the row, and the sequence is the row's plus one: a manifest
  // without events (0) sends sequence 1.
  einvoice::ServiceAnswer sendCancellation(const einvoice::SignedCopy& autorizado,
                                           const std::string& justificativa) override {
    carregar(m().dsxml);
    w_.comp_->EventoMDFe.Evento.Clear();
    md::TInfEvento& ev = w_.comp_->EventoMDFe.Evento.New().InfEvento;
    ev.chMDFe = autorizado.key;
    ev.CNPJCPF = app::TXStr::removechar(session().nucnpjEmpresa());
    ev.dhEvento = session().serverTimestamp();
    ev.tpEvento = dfe::TZAZiTipoEvento::teCancelamento;
    ev.nSeqEvento = m().nuseqevento + 1;
    ev.detEvento.nProt = m().nuprotocoloautorizacao;
    ev.detEvento.xJust = justificativa;
    md::TMDFeEnvEvento& env = w_.comp_->WebServices().EnvEvento;
    bool ok = false;
    einvoice::ServiceAnswer a =
        einvoice::callService([&] { ok = w_.comp_->EnviarEvento(1); }, [&] { return env.InternalErrorCode; });
    // A call can return false without raising. That is turned into a failure, so the road does not
    // see an empty answer as a clean one.
    if (a.failure.empty() && !ok) a.failure = "Não foi possível enviar o cancelamento do mdfe.";
    // With no event in the answer the outcome stays unset and only the failure, if any, is
    // reported.
    if (env.EventoRetorno.retEvento.Count() == 0) return a;
    const md::TRetInfEvento& r = env.EventoRetorno.retEvento.Items(0);
    a.cStat = r.cStat;
    a.reason = r.xMotivo;
    // 135 means the event was registered, and its XML falls back to the whole answer when the
    // event has none of its own. 631 means the authority already has such an event: it is passed
    // on as held, not as a refusal.
    if (r.cStat == 135) {
      a.outcome = einvoice::Outcome::Cancelled;
      a.key = app::TXStr::removechar(r.chMDFe);
      a.event = r.XML.empty() ? env.EventoRetorno.XML : r.XML;
      a.eventProtocol = r.nProt;
    } else if (r.cStat == 631) {
      a.outcome = einvoice::Outcome::Held;
    } else if (r.cStat != 0) {
      a.outcome = einvoice::Outcome::Rejected;
    }
    return a;
  }

 private:
  TMDFE& m() const { return *w_.mdfe_; }
  // The text is compared whole, and an equal one keeps the document already in the component.
  // Parsing goes through LerXML, so the copy keeps the signature it was stored with.
  void carregar(const std::string& xml) {
    if (carregada_ == xml && w_.comp_->Manifestos.Count() > 0) return;
    w_.comp_->Manifestos.Clear();
    w_.comp_->Manifestos.Add().LerXML(xml);
    carregada_ = xml;
  }
  // Brings a protocol into the road's answer. The one passed in is used when it names a key;
  // otherwise the one attached to the document is. After that the protocol number and time each
  // fall back separately to the attached one.
  einvoice::ServiceAnswer protocolo(einvoice::ServiceAnswer a, einvoice::Outcome o, const dfe::TProcDFe& lido) {
    md::TManifesto& doc = w_.comp_->Manifestos.Items(0);
    const dfe::TProcDFe& anexado = doc.MDFe().procMDFe;
    const dfe::TProcDFe& p = !lido.chDFe.empty() ? lido : anexado;
    a.outcome = o;
    a.key = app::TXStr::removechar(p.chDFe);
    // The key may come with the prefix "MDFe" in any case; those four characters are cut so that
    // it compares equal to a bare key.
    if (core::startsWithIgnoreCase(a.key, "mdfe")) a.key = a.key.substr(4);
    a.digest = p.digVal;
    a.protocol = !p.nProt.empty() ? p.nProt : anexado.nProt;
    a.received = !p.dhRecbto.isEmpty() ? p.dhRecbto : anexado.dhRecbto;
    // Only a document with a protocol attached counts as processed; without one `processed` stays
    // empty, and the signed copy is not passed off as the authorised XML.
    if (!anexado.nProt.empty()) a.processed = doc.XMLOriginal();
    return a;
  }

  TControllerFaturamentoMDFE& w_;
  bool consulta_ = false;
  std::string justificativa_;
  std::string carregada_;
};

// ------------------------------------------------------------------ send

bool TControllerFaturamentoMDFE::Enviar(std::int32_t cdmdfe) {
  // The mark is held by `reserva` until the function returns, so it covers the closing of old
  // manifests, the send and the printing. The row is read only after it is taken: a send that
  // another station just finished is then seen by the status check in enviar.
  TControllerFaturamentoMDFE w;
  einvoice::TReservaEnvio reserva(session().confire(), session().cdempresa(), marcaMdfe(cdmdfe),
                                  session().cdcomputador());
  // The manifests left open are closed under this send's mark (each closing under its
  // own manifest's mark as well).
  VerificarMDFENaoEncerradoMais30Dias();
  w.ler(cdmdfe);
  return w.enviar();
}

bool TControllerFaturamentoMDFE::enviar() {
  // A status of 1 or 99 goes on to the road, and at 99 Estrada reports the manifest as pending
  // with its stored copy. Printing comes last and only after an authorisation.
  const std::int32_t st = mdfe_->cdstmdfe;
  if (st == stmdfe::autorizado || st == stmdfe::cancelado || st == stmdfe::encerrado)
    throw core::ValidationError("O MDF-e " + std::to_string(mdfe_->numdfe) + " já foi autorizado: nada foi enviado.");
  Estrada estrada(*this);
  if (einvoice::IssueRoad(estrada).send(false) != einvoice::RoadEnd::Authorised) return false;
  ImprimirDAMDFE(mdfe_->cdmdfe);
  return true;
}

// ------------------------------------------------------------------ query

bool TControllerFaturamentoMDFE::Consultar(std::int32_t cdmdfe) {
  // There are three ways to ask: a pending send is settled on the road with its kept copy, a
  // manifest without a key is generated and signed to obtain one, and the others use their stored
  // document.
  TControllerFaturamentoMDFE w;
  w.ler(cdmdfe);
  // A send whose outcome is not known: the very document that went out is asked for.
  if (w.mdfe_->cdstmdfe == stmdfe::enviado && !w.mdfe_->dsxml.empty()) {
    einvoice::TReservaEnvio reserva(session().confire(), session().cdempresa(), marcaMdfe(cdmdfe),
                                    session().cdcomputador());
    // Read again under the mark, since the first reading came before it and the other station's
    // send may have ended in between.
    w.ler(cdmdfe);
    Estrada estrada(w);
    estrada.modoConsulta();
    const einvoice::RoadEnd r = einvoice::IssueRoad(estrada).settle(false);
    // A refusal or a manifest not found also returns true: the question was answered. Only a send
    // still pending, or nothing done, gives false.
    return r != einvoice::RoadEnd::Pending && r != einvoice::RoadEnd::Nothing;
  }
  // The key comes from generating and signing the document in memory. It serves the query, and
  // this step stores none of it in the row.
  if (w.mdfe_->nuchavenfe.empty()) {
    TMDFEGerar::Gerar(cdmdfe, *w.comp_);
    w.comp_->Manifestos.Items(0).Assinar();
    return w.passoConsulta(false);
  }
  // A manifest not sent returns false here although it has a key, and so does one without stored
  // XML, because the query needs the document in the component.
  if (!w.carregarDocumento() || w.comp_->Manifestos.Count() == 0 || w.mdfe_->cdstmdfe == stmdfe::naoEnviado)
    return false;
  return w.passoConsulta(false);
}

// Queries the loaded document and brings the row into line with the answer; true means the row was
// brought up to date. `silencioso` drops the plain notices, while errors, another key and a
// differing content are still told.
bool TControllerFaturamentoMDFE::passoConsulta(bool silencioso) {
  if (comp_->Manifestos.Count() == 0 || comp_->Manifestos.Items(0).NumID().empty()) return false;
  md::TManifesto& doc = comp_->Manifestos.Items(0);
  md::TMDFeConsulta& c = comp_->WebServices().Consulta;
  // An exception counts as failure only when no code arrived. With a code, the authority did
  // answer, for instance with a status the component treats as an error, and that answer is
  // handled below.
  try {
    comp_->Consultar({}, true);
  } catch (const std::exception& e) {
    if (c.cStat == 0) {
      pessoaMdfe().error(std::string("Erro:\r") + persistence::MensagemErro(e));
      return false;
    }
  }
  bool resultado = false;
  // Closed at the authority. A row already closed only has its event XML refreshed; any other is
  // moved to closed with protocol and date. When the answer does not include the event, the XML is
  // stored empty.
  if (c.cStat == 132) {
    const md::TRetEventoMDFe* ev = eventoDe(c.procEventoMDFe, dfe::TZAZiTipoEvento::teEncerramento, "encerramento");
    const std::string xml = ev ? ev->XML : std::string();
    if (mdfe_->cdstmdfe == stmdfe::encerrado) {
      mdfe_->dsxmlencerramento = xml;
      mdfe_->UpdateSemLog();
    } else {
      if (!silencioso)
        pessoaMdfe().inform("Mdfe encontra-se encerrado na receita.O sistema vai alterar para o status ENCERRADO.");
      guardarEncerramento(c.Protocolo, xml);
    }
    return true;
  }
  // The authority holds this manifest's number under another key: the document
  // of this record was never authorised and goes again.
  if (c.cStat == 216) {
    // The authority's key is read from the protocol, or from the service when the protocol has
    // none, and shown beside the system's. The row is not changed.
    const std::string daReceita =
        app::TXStr::removechar(!c.protMDFe.chDFe.empty() ? c.protMDFe.chDFe : c.MDFeChave());
    const std::string doSistema = app::TXStr::removechar(doc.NumID());
    pessoaMdfe().inform("Motivo: " + c.XMotivo + "\rChave da receita:  " + daReceita + "\rChave do Orvane: " + doSistema +
                        "\rFavor enviar novamente o mdfe.");
    return false;
  }
  if (!silencioso) pessoaMdfe().inform("Motivo: " + c.XMotivo);
  if (c.cStat == 100 && mdfe_->cdstmdfe != stmdfe::autorizado) {
    // Recorded only for the very document the authority holds.
    if (c.protMDFe.digVal.empty() || c.protMDFe.digVal != doc.MDFe().signature.DigestValue) {
      pessoaMdfe().inform("A SEFAZ tem o MDF-e " + std::to_string(mdfe_->numdfe) +
                          " autorizado com um conteúdo diferente do documento do sistema (DigestValue não confere): "
                          "nada foi registrado.");
      return false;
    }
    guardarAutorizacao(doc.NumID());
    resultado = true;
  }
  // The authority does not know the key, so a row at 99 returns to not sent. From Consultar this
  // concerns a row at 99 without its stored copy or key, since one with the copy was settled on
  // the road.
  if (c.cStat == 217 && mdfe_->cdstmdfe == stmdfe::enviado) {
    mdfe_->MudarStatusParaNaoEnviado();
    resultado = true;
  }
  // An authorised row is cancelled with the query's protocol and no justification, as the person
  // typed none here. For any other status only the event's XML is written.
  if (c.cStat == 101) {
    const md::TRetEventoMDFe* ev = eventoDe(c.procEventoMDFe, dfe::TZAZiTipoEvento::teCancelamento, "cancelamento");
    const std::string xml = ev ? ev->XML : std::string();
    if (mdfe_->cdstmdfe == stmdfe::autorizado) {
      mdfe_->Cancelar("", c.Protocolo, xml);
    } else {
      mdfe_->dsxmlcancel = xml;
      mdfe_->UpdateSemLog();
    }
    resultado = true;
  }
  return resultado;
}

// ------------------------------------------------------------------ events

bool TControllerFaturamentoMDFE::Cancelar(std::int32_t cdmdfe) {
  TControllerFaturamentoMDFE w;
  w.ler(cdmdfe);
  return w.cancelar();
}

// The checks run from cheap to final: status, the person's consent, the justification, then the
// mark. A question left or declined returns false with nothing sent; a wrong status or length
// raises.
bool TControllerFaturamentoMDFE::cancelar() {
  if (mdfe_->cdstmdfe != stmdfe::autorizado) throw core::ValidationError("Somente MDF-e autorizado pode ser cancelado.");
  if (!pessoaMdfe().confirm("Tem certeza que deseja cancelar o MDFE " + std::to_string(mdfe_->numdfe) + "?"))
    return false;
  const auto justificativa = pessoaMdfe().askText("Cancelamento", "Justificativa", false);
  if (!justificativa) return false;
  // The length counts characters, not bytes, and leaves out blanks at the ends: "ação" counts as 4
  // although it takes 6 bytes in UTF-8. Fifteen spaces count as 0 and are refused.
  const std::string texto = core::trimControl(*justificativa);
  // The cancellation event's justification takes 15 to 255 characters: another
  // length is refused here, before anything is signed.
  if (const std::size_t n = core::utf8Length(core::trimBlanks(texto)); n < 15 || n > 255)
    throw core::ValidationError("A justificativa tem " + std::to_string(n) +
                                " caracteres; a SEFAZ aceita de 15 a 255.");
  // The key is taken from the stored XML, which is what the authority authorised; the row's column
  // serves only when the XML gives none.
  einvoice::SignedCopy autorizado = einvoice::signedCopyOf(mdfe_->dsxml, "MDFe");
  if (autorizado.key.empty()) autorizado.key = mdfe_->nuchavenfe;
  // Under the manifest's sending mark: two workstations never cancel it at once.
  einvoice::TReservaEnvio reserva(session().confire(), session().cdempresa(), marcaMdfe(mdfe_->cdmdfe),
                                  session().cdcomputador());
  Estrada estrada(*this);
  // Set before the road starts, because recordCancelled stores it and tellRejection uses it to
  // choose its wording.
  estrada.justificativa(texto);
  // The cancellation, its protocol and the processed event in one transaction; a
  // lost answer or an event held already is settled by the query.
  if (einvoice::IssueRoad(estrada).cancel(autorizado, texto) != einvoice::RoadEnd::Cancelled) return false;
  // The status is shown only when the event service holds an answer; a cancellation settled by the
  // query alone may have none.
  const md::TMDFeEnvEvento& env = comp_->WebServices().EnvEvento;
  if (env.EventoRetorno.retEvento.Count() > 0) {
    const md::TRetInfEvento& r = env.EventoRetorno.retEvento.Items(0);
    pessoaMdfe().inform("Status: " + std::to_string(r.cStat) + " - " + r.xMotivo);
  }
  // Comes after the road has recorded the cancellation, since the copy is read back from the row.
  // A copy that cannot be written warns and the result stays true.
  copiarEvento(mdfe_->cdmdfe, empresaFat().dspathmdfecancelar, "dsxmlcancel", "Cancelado");
  return true;
}

// One event of the list to the authority; false when it raised (the answer, when
// one came, is in the event service).
bool TControllerFaturamentoMDFE::enviarEvento() {
  try {
    return comp_->EnviarEvento(1);
  } catch (const std::exception&) {
    return false;
  }
}

bool TControllerFaturamentoMDFE::Encerrar(std::int32_t cdmdfe) {
  TControllerFaturamentoMDFE w;
  w.ler(cdmdfe);
  return w.encerrar();
}

namespace {

// Where the manifest is closed: the first unloading municipality of the document the
// authority authorised (the record's first unloading row when no document is held) and
// the state that municipality belongs to in the municipality table, so that the
// municipality and the state always agree even when the record was changed after the
// authorisation or holds an imported document.
std::pair<int, int> localDeEncerramento(const md::TManifesto* doc, const TMDFE& r) {
  // The result is the pair of municipality and state, with the row's unloading state as the first
  // value. Without a document or unloading rows the municipality stays 0.
  int cMun = 0, cUF = r.cduffim;
  if (doc && doc->MDFe().infDoc.infMunDescarga.Count() > 0) {
    cMun = doc->MDFe().infDoc.infMunDescarga.Items(0).cMunDescarga;
    if (const int uf = dfe::UFtoCUF(doc->MDFe().Ide.UFFim); uf > 0) cUF = uf;
  } else if (!r.mdfedescarregamento.empty()) {
    cMun = r.mdfedescarregamento[0].cdmunicipio;
  }
  // The table has the last word: a state found for the municipality replaces both the document's
  // and the row's. Only an unknown municipality keeps the state chosen above.
  if (const auto uf = TGetSQL::getInt("select cduf from municipio where cdmunicipio=:m", {{"m", cMun}}); uf > 0)
    cUF = static_cast<int>(uf);
  return {cMun, cUF};
}

}  // namespace

// The closing of an authorised manifest on the event road: kept signed before it goes,
// under the manifest's mark; a lost answer settled by the query of the manifest's
// events; the closing, its protocol and the processed event written in one transaction.
class TControllerFaturamentoMDFE::Encerramento : public einvoice::RoadEvent {
 public:
  explicit Encerramento(TControllerFaturamentoMDFE& w) : w_(w) {}

  einvoice::MarcaEnvio mark() const override { return marcaMdfe(w_.mdfe_->cdmdfe); }
  // The event code of a manifest's closing, the same kind that send sets as teEncerramento. It is
  // compared as text in confirms.
  std::string type() const override { return "110112"; }
  // Read from the database each time and not from mdfe_, which may be older. No events yet, or
  // null, gives 1; a stored 1 gives 2.
  int nextSequence() override {
    return static_cast<int>(TGetSQL::getInt("select coalesce(nuseqevento, 0) from mdfe where cdempresa = :e and "
                                            "cdmdfe = :c",
                                            {{"e", session().cdempresa()}, {"c", w_.mdfe_->cdmdfe}})) +
           1;
  }

  // Builds the closing event for the given sequence and sends it, with `keep` receiving the event
  // before it is transmitted. The stored document is loaded first, because it supplies the place
  // of closing and the second protocol.
  einvoice::EventAnswer send(int seq, const std::function<void(const std::string&)>& keep) override {
    md::TZAZiMDFe& comp = *w_.comp_;
    w_.carregarDocumento();
    // One reading of the clock for the event's time and the closing date: the
    // program writes its clock times with the issuer's state's offset, so the date of
    // that reading is today where the issuer is.
    const core::DateTime agora = session().serverTimestamp();
    comp.EventoMDFe.Evento.Clear();
    md::TInfEvento& ev = comp.EventoMDFe.Evento.New().InfEvento;
    ev.chMDFe = w_.mdfe_->nuchavenfe;
    ev.CNPJCPF = app::TXStr::removechar(session().nucnpjEmpresa());
    ev.dhEvento = agora;
    ev.tpEvento = dfe::TZAZiTipoEvento::teEncerramento;
    ev.nSeqEvento = seq;
    ev.detEvento.nProt = w_.mdfe_->nuprotocoloautorizacao;
    ev.detEvento.dtEnc = core::Date(agora).dateTime();
    // A null document is passed when no XML is stored, and the place then comes from the row.
    std::tie(ev.detEvento.cMun, ev.detEvento.cUF) =
        localDeEncerramento(comp.Manifestos.Count() > 0 ? &comp.Manifestos.Items(0) : nullptr, *w_.mdfe_);
    // The authorisation protocol the stored document carries.
    const std::string doXML =
        comp.Manifestos.Count() > 0 ? core::trimBlanks(comp.Manifestos.Items(0).MDFe().procMDFe.nProt) : std::string();
    // A row without a protocol uses the document's at once. Both are then equal, so the second
    // attempt below does not take place.
    if (ev.detEvento.nProt.empty()) ev.detEvento.nProt = doXML;
    // The hook hands the event to the road just before it goes, so that the event is kept even if
    // the answer is lost.
    comp.BeforeTransmit = keep;
    // The component lives longer than this call while `keep` belongs to the caller. The destructor
    // removes the hook on every way out, an exception included, so a later event does not call it.
    struct Solta {
      md::TZAZiMDFe& c;
      ~Solta() { c.BeforeTransmit = nullptr; }
    } solta{comp};
    einvoice::EventAnswer a = enviar();
    // The protocol kept on the record may differ from the authorised document's: the
    // closing goes once more with the one the stored XML carries.
    if (a.outcome == einvoice::Outcome::Rejected && !doXML.empty() && doXML != ev.detEvento.nProt) {
      ev.detEvento.nProt = doXML;
      a = enviar();
    }
    return a;
  }

  // Asks for the manifest's situation by the key of the kept event and returns the events the
  // authority lists for it.
  einvoice::EventAnswer query(const einvoice::EventCopy& guardado) override {
    w_.carregarDocumento();
    md::TMDFeConsulta& q = w_.comp_->WebServices().Consulta;
    einvoice::EventAnswer a;
    const einvoice::ServiceAnswer r = einvoice::callService([&] { q.SetMDFeChave(guardado.key); q.Executar(); },
                                                            [&] { return q.InternalErrorCode; });
    a.failure = r.failure;
    a.connection = r.connection;
    a.cStat = q.cStat;
    a.reason = q.XMotivo;
    // The manifest's situation with its events (100 authorised, 101 cancelled, 132 closed).
    if (q.cStat == 100 || q.cStat == 101 || q.cStat == 132) {
      a.outcome = einvoice::Outcome::Held;
      a.failure.clear();
      for (const auto& item : q.procEventoMDFe) a.events.push_back(einvoice::heldEventOf(item.RetEventoMDFe.XML));
    } else if (a.failure.empty()) {
      a.failure = "Código de retorno: " + std::to_string(q.cStat) + "\rMotivo: " + q.XMotivo;
    }
    return a;
  }

  void record(platform::db::Transaction& tr, const einvoice::EventCopy& copia, const einvoice::HeldEvent& h) override {
    // The sequence written is that of the event actually kept, from which nextSequence counts on.
    // Protocol and XML come from the event the authority holds, which may be one sent from
    // elsewhere.
    tr.execute("update mdfe set nuprotocoloencerramento = :p, cdstmdfe = :s, nuseqevento = :q, dtencerramento = :d, "
               "dsxmlencerramento = :x where cdempresa = :e and cdmdfe = :c",
               {{"p", h.protocol},
                {"s", stmdfe::encerrado},
                {"q", copia.sequence},
                {"d", core::Date(session().serverTimestamp())},
                {"x", h.processed},
                {"e", session().cdempresa()},
                {"c", w_.mdfe_->cdmdfe}});
  }

  // The closing the authority holds is the manifest's, whoever sent it: a manifest is
  // closed once.
  bool confirms(const einvoice::EventCopy& kept, const einvoice::HeldEvent& held) override {
    // Sequence and protocol are left out of the comparison on purpose of the rule above; an empty
    // kept key is refused, as it would match an event without a key.
    return !kept.key.empty() && held.key == kept.key && held.type == kept.type;
  }

  void recorded(const einvoice::EventCopy&, const einvoice::HeldEvent& h, bool achado) override {
    // mdfe_ is refreshed first, since the road wrote the row by SQL. `achado` tells a closing
    // found at the authority from one just answered, and chooses the message.
    w_.mdfe_->Select(w_.mdfe_->cdmdfe);
    pessoaMdfe().inform(achado ? std::string("Mdfe encontra-se encerrado na receita.O sistema vai alterar para o status "
                                             "ENCERRADO.")
                               : "Status: " + std::to_string(h.cStat) + " - " + h.reason);
    // The folder copy is made before the possible Abort, so a closing found as a duplicate gets
    // its file too. VerificarMDFENaoEncerradoMais30Dias catches that Abort and goes on with the
    // next manifest.
    copiarEvento(w_.mdfe_->cdmdfe, empresaFat().dspathmdfeencerrar, "dsxmlencerramento", "Encerrado");
    // Closed already (the sequence registered by another workstation's closing):
    // recorded, and this closing stops there.
    if (achado && duplicado_) throw core::Abort();
  }

  void tellPending(const std::string& why) override {
    pessoaMdfe().warn("O encerramento não teve resposta da SEFAZ:\r" + why +
                      "\rO evento assinado foi guardado: \"Encerrar\" de novo consulta na SEFAZ o que ela registrou "
                      "antes de qualquer novo envio.");
  }

  void tellRejection(const einvoice::EventAnswer& a) override {
    // Code 0 means that no event answer came, and a protocol that differs from the registered one
    // cannot be settled by going on; both raise and end the closing. Other refusals are only told,
    // and encerrar then returns by the road's result.
    if (a.cStat == 0) throw core::ValidationError(a.failure.empty() ? "Não foi possível enviar o encerramento do mdfe."
                                                                    : a.failure);
    // The motive is compared without accents and in lower case, so the refusal is also recognised
    // when it comes under a code other than 222.
    if (a.cStat == 222 || core::lowerAscii(app::TXStr::RetiraAcentos(a.reason, false)) ==
                              "rejeicao: protocolo de autorizacao de uso difere do cadastrado")
      throw core::ValidationError(std::to_string(a.cStat) + "\r" + a.reason);
    pessoaMdfe().inform("Status: " + std::to_string(a.cStat) + " - " + a.reason);
  }

 private:
  // Sends the event set up by send and turns the first event of the answer into the road's form.
  // It is called once or twice for one closing.
  einvoice::EventAnswer enviar() {
    md::TZAZiMDFe& comp = *w_.comp_;
    md::TMDFeEnvEvento& env = comp.WebServices().EnvEvento;
    const einvoice::ServiceAnswer r =
        einvoice::callService([&] { comp.EnviarEvento(1); }, [&] { return env.InternalErrorCode; });
    einvoice::EventAnswer a;
    a.failure = r.failure;
    a.connection = r.connection;
    // Without an event in the answer only the failure and connection details are returned, with no
    // outcome.
    if (env.EventoRetorno.retEvento.Count() == 0) return a;
    const md::TRetInfEvento& ri = env.EventoRetorno.retEvento.Items(0);
    a.cStat = ri.cStat;
    a.reason = ri.xMotivo;
    // Both codes mean that the event was registered, 136 without being linked to the manifest. An
    // answer with a result clears the failure, even one noted by the call itself. The protocol,
    // code and motive are set from the answer over those read from the XML.
    if (ri.cStat == 135 || ri.cStat == 136) {
      a.outcome = einvoice::Outcome::Authorised;
      a.failure.clear();
      a.event = einvoice::heldEventOf(ri.XML.empty() ? env.EventoRetorno.XML : ri.XML);
      a.event.protocol = ri.nProt;
      a.event.cStat = ri.cStat;
      a.event.reason = ri.xMotivo;
    } else if (ri.cStat == 631) {
      a.outcome = einvoice::Outcome::Held;
      a.failure.clear();
      // Remembered for recorded, which stops the closing when the query then finds the event
      // already registered.
      duplicado_ = true;
    } else if (ri.cStat != 0) {
      a.outcome = einvoice::Outcome::Rejected;
      a.failure.clear();
    }
    return a;
  }

  TControllerFaturamentoMDFE& w_;
  bool duplicado_ = false;
};

bool TControllerFaturamentoMDFE::encerrar() {
  // The company may set a waiting time in days. With 5 days, a manifest issued on the 10th can be
  // closed from the 15th on, that day included; 0 or less sets no limit.
  const std::int32_t n = empresaFat().nudiasencerramentomdfe;
  const core::Date hoje = core::Date(session().serverTimestamp());
  if (n > 0) {
    const core::Date liberado(mdfe_->dtemissao.dateTime().addDays(n));
    if (hoje < liberado)
      throw core::ValidationError("MDFE só pode ser encerrado a partir da data " + dataTexto(liberado, '-') + ".");
  }
  if (!pessoaMdfe().confirm("Tem certeza que deseja encerrar o MDFE " + std::to_string(mdfe_->numdfe) + "?\r" +
                            "Após encerrar não poderá cancelar o MDFE e nem o CTE."))
    return false;
  Encerramento encerramento(*this);
  const einvoice::EventEnd fim = einvoice::EventRoad(encerramento).run();
  // Nothing left for the road to do also counts as closed; only the other ends return false.
  return fim == einvoice::EventEnd::Recorded || fim == einvoice::EventEnd::Nothing;
}

// ------------------------------------------------------------------ others

void TControllerFaturamentoMDFE::VerificarMDFENaoEncerradoMais30Dias() {
  // The window runs from 30 days ago back to 180, the near end included and the far end not: a
  // manifest issued exactly 30 days ago is listed, one of exactly 180 is not. Only authorised
  // manifests of the session's company are taken.
  const core::Date hoje = core::Date(session().serverTimestamp());
  platform::db::Query q(session().confire());
  q.setSql("select cdmdfe, numdfe, dtemissao from mdfe where cdstmdfe=2 and dtemissao<=:a and dtemissao>:b "
           "and cdempresa=:e order by dtemissao, numdfe");
  q.setParam("a", core::Date(hoje.dateTime().addDays(-30)));
  q.setParam("b", core::Date(hoje.dateTime().addDays(-180)));
  q.setParam("e", session().cdempresa());
  q.open();
  // The codes are gathered before any closing starts, because each closing changes rows that this
  // query selects by status.
  std::vector<std::int32_t> codigos;
  std::string linhas;
  for (q.first(); !q.eof(); q.next()) {
    codigos.push_back(q.field("cdmdfe").asInteger());
    linhas += q.field("numdfe").asString() + " Emitido: " + core::displayDate(q.field("dtemissao").asDate()) + "\r\n";
  }
  if (codigos.empty()) return;
  if (codigos.size() == 1)
    pessoaMdfe().inform("O MDF-e " + linhas + " sem encerrar.");
  else
    pessoaMdfe().inform("Os seguintes MDF-e estão sem encerrar\r\n" + linhas);
  if (!pessoaMdfe().confirm("Encerrar automaticamente?")) return;
  // Each manifest is closed by a controller of its own, with its own confirmation and mark. Only
  // Abort skips to the next one; any other exception leaves the loop and, when called from Enviar,
  // the send as well.
  for (std::int32_t cd : codigos) {
    try {
      Encerrar(cd);
    } catch (const core::Abort&) {
    }
  }
}

bool TControllerFaturamentoMDFE::ImportarXML(std::int32_t cdmdfe) {
  const auto arquivo = pessoaMdfe().chooseOpenFile("Selecione a MDF-e", "Arquivos XML (*.XML);;Todos os Arquivos (*.*)");
  if (!arquivo) return false;
  // A file larger than any manifest is not read into memory.
  std::error_code ec;
  // The form with an error code is used so that a file that cannot be reached gives the program's
  // message and not a filesystem exception.
  const std::uintmax_t tamanho = std::filesystem::file_size(*arquivo, ec);
  if (ec) throw core::ValidationError("Não foi possível carregar o arquivo xml.");
  if (tamanho > platform::dfe::ParseLimits{}.maxBytes)
    throw core::ValidationError("O arquivo tem " + std::to_string(tamanho) + " bytes, mais do que um MDF-e.");
  std::ifstream in(*arquivo, std::ios::binary);
  if (!in) throw core::ValidationError("Não foi possível carregar o arquivo xml.");
  // The extra parentheses around the first iterator keep the line from being read as a function
  // declaration.
  const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ImportarXML(cdmdfe, xml);
}

// Every check comes before the row is touched, so a refused file changes nothing. The result is
// true or an exception, never false.
bool TControllerFaturamentoMDFE::ImportarXML(std::int32_t cdmdfe, const std::string& xml) {
  TControllerFaturamentoMDFE w;
  w.ler(cdmdfe);
  // A manifest cancelled or closed at the authority stays so: the authorised XML
  // would take it back to authorised and lose its event.
  if (w.mdfe_->cdstmdfe == stmdfe::cancelado || w.mdfe_->cdstmdfe == stmdfe::encerrado)
    throw core::ValidationError("O MDF-e " + std::to_string(w.mdfe_->numdfe) + " está " +
                                (w.mdfe_->cdstmdfe == stmdfe::cancelado ? "cancelado" : "encerrado") +
                                ": o XML não foi importado.");
  w.comp_->Manifestos.Clear();
  md::TManifesto& m = w.comp_->Manifestos.Add();
  if (!m.LerXML(xml)) throw core::ValidationError("XML não está autorizado.");
  const md::TMDFe& d = m.MDFe();
  // Only a protocol that authorises this very document counts: a refusal's
  // protocol, or one of another key, authorises nothing.
  if (d.procMDFe.chDFe.empty() || d.procMDFe.nProt.empty() || d.procMDFe.cStat != 100 ||
      d.procMDFe.chDFe != app::TXStr::removechar(m.NumID()))
    throw core::ValidationError("XML não está autorizado.");
  if (d.emit.CNPJCPF != app::TXStr::removechar(session().nucnpjEmpresa()))
    throw core::ValidationError("XML não pertence ao emitente.");
  // The number must be the one of the chosen record; a valid XML of another manifest of the same
  // company is refused here.
  if (d.Ide.nMDF != w.mdfe_->numdfe)
    throw core::ValidationError("XML tem o número de mdfe (" + std::to_string(d.Ide.nMDF) + ") " +
                                "diferente do sistema (" + std::to_string(w.mdfe_->numdfe) + ").");
  // The protocol is of this very document, and the document is as it was signed:
  // an edited file keeps neither its digest nor its signature.
  if (!d.procMDFe.digVal.empty() && !core::equalsIgnoreCase(d.procMDFe.digVal, d.signature.DigestValue))
    throw core::ValidationError("O protocolo do arquivo não é o deste documento (DigestValue não confere).");
  if (!m.VerificarAssinatura())
    throw core::ValidationError("A assinatura do MDF-e do arquivo não confere.\r" + m.ErroValidacao());
  // The row is selected again by itself and changed only in its document, key, protocol and
  // status. The text stored is the file's original XML, not one written again from the parsed
  // fields.
  TMDFE r;
  r.Select(cdmdfe);
  r.dsxml = m.XMLOriginal();
  r.nuchavenfe = d.procMDFe.chDFe;
  r.nuprotocoloautorizacao = d.procMDFe.nProt;
  r.tsprotocoloautorizacao = d.procMDFe.dhRecbto;
  r.cdstmdfe = stmdfe::autorizado;
  r.Update();
  return true;
}

// ------------------------------------------------------------------ print, PDF, mail

void TControllerFaturamentoMDFE::Validar(std::int32_t cdmdfe) {
  // A trial of the document: it is generated from the row, signed and checked, but not
  // transmitted, and this method does not store the signed text.
  TControllerFaturamentoMDFE w;
  w.ler(cdmdfe);
  TMDFEGerar::Gerar(cdmdfe, *w.comp_);
  md::TManifesto& doc = w.comp_->Manifestos.Items(0);
  assinarEValidar(doc);
  pessoaMdfe().ask(core::MessageKind::Information, "Chave\r" + app::TXStr::removechar(doc.NumID()), core::ButtonOk,
                   std::string("MDF-e ") + std::to_string(w.mdfe_->numdfe) + " Validada");
  if (pessoaMdfe().confirm("Visualizar DAMFE validado?"))
    ImprimirDAMDFE(*w.comp_, w.mdfe_->cdstmdfe == stmdfe::cancelado);
}

// `acao` completes the message with what cannot be done. Printing, PDF and mail pass through here,
// so they work from the stored XML and not from the current fields of the row.
void TControllerFaturamentoMDFE::carregarArmazenado(const std::string& acao) {
  if (mdfe_->dsxml.empty()) throw core::ValidationError("MDF-e inexistente.\r" + acao);
  carregarDocumento();
}

void TControllerFaturamentoMDFE::Imprimir(std::int32_t cdmdfe) {
  TControllerFaturamentoMDFE w;
  w.ler(cdmdfe);
  w.carregarArmazenado("Não é possível imprimir.");
  ImprimirDAMDFE(*w.comp_, w.mdfe_->cdstmdfe == stmdfe::cancelado, true, w.mdfe_->cdstmdfe == stmdfe::encerrado);
}

bool TControllerFaturamentoMDFE::GerarPDF(std::int32_t cdmdfe, const std::filesystem::path& pasta) {
  TControllerFaturamentoMDFE w;
  w.ler(cdmdfe);
  w.carregarArmazenado("Não é possível gerar o PDF.");
  return GerarPDFDAMDFE(*w.comp_, pasta, w.mdfe_->cdstmdfe == stmdfe::cancelado);
}

void TControllerFaturamentoMDFE::EnviarEmail(std::int32_t cdmdfe, const std::string& enderecos) {
  TControllerFaturamentoMDFE w;
  w.ler(cdmdfe);
  w.carregarArmazenado("Não é possível enviar e-mail.");
  EnviarEmailMDFE(*w.comp_, enderecos, w.mdfe_->cdstmdfe == stmdfe::cancelado);
}

void TControllerFaturamentoMDFE::EnviarEmailRemetente(std::int32_t cdmdfe) {
  TControllerFaturamentoMDFE w;
  w.ler(cdmdfe);
  w.carregarArmazenado("Não é possível enviar e-mail.");
  // One address per line, in the form EnviarEmailMDFE receives. A manifest without sender
  // addresses passes an empty text on.
  std::string enderecos;
  for (const std::string& e : w.mdfe_->ListaEmailRemetenteCTE()) enderecos += e + "\n";
  EnviarEmailMDFE(*w.comp_, enderecos, w.mdfe_->cdstmdfe == stmdfe::cancelado);
}

bool TControllerFaturamentoMDFE::ExportarXML(std::int32_t cdmdfe, const std::filesystem::path& pasta) {
  TMDFE r;
  if (!r.Select(cdmdfe)) throw core::ValidationError("MDFE Inexistente no banco de dados.");
  // No stored XML gives false and no file; a file that cannot be written raises.
  if (r.dsxml.empty()) return false;
  // The key names the file only when it is one (the list export's rule); else the number.
  std::string nome = TControllerMDFE::NomeArquivoXML(r.nuchavenfe, r.numdfe, {});
  // The shared function is called without a date only to learn whether the key was accepted. If
  // its answer is not the key's name, number 57 gives "57.xml" and not the longer name of the list
  // export.
  if (nome != r.nuchavenfe + ".xml") nome = std::to_string(r.numdfe) + ".xml";
  const std::filesystem::path arquivo = pasta / nome;
  std::ofstream out(arquivo, std::ios::binary | std::ios::trunc);
  out << r.dsxml;
  out.close();
  if (!out) throw core::ValidationError("Não foi possível gravar o arquivo " + arquivo.string() + ".");
  return true;
}

bool TControllerFaturamentoMDFE::ExportarXMLCancelado(std::int32_t cdmdfe, const std::filesystem::path& pasta) {
  return exportarEvento(cdmdfe, pasta, "dsxmlcancel", "Cancelado");
}

bool TControllerFaturamentoMDFE::ExportarXMLEncerrado(std::int32_t cdmdfe, const std::filesystem::path& pasta) {
  return exportarEvento(cdmdfe, pasta, "dsxmlencerramento", "Encerrado");
}

// Reads the protocol inside the stored XML, not the row's column, which may differ. Without stored
// XML the result is empty.
std::string TControllerFaturamentoMDFE::NuprotocoloAautorizacaoFromXML(std::int32_t cdmdfe) {
  TControllerFaturamentoMDFE w;
  w.ler(cdmdfe);
  if (w.mdfe_->dsxml.empty()) return {};
  w.carregarDocumento();
  return w.comp_->Manifestos.Items(0).MDFe().procMDFe.nProt;
}

void TControllerFaturamentoMDFE::StatusServico() {
  TControllerFaturamentoMDFE w;
  // A call that fails does not raise: the person is shown whatever motive the service holds
  // afterwards.
  try {
    w.comp_->WebServices().StatusServico.Executar();
  } catch (const std::exception&) {
  }
  pessoaMdfe().inform(w.comp_->WebServices().StatusServico.xMotivo);
}

}  // namespace orvane::transport
