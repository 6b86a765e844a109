/*
 * Takes a CT-e through its dealings with the tax authority: building, signing, checking, sending,
 * querying, recording the outcome and printing. An operation on a CT-e works on a fresh
 * controller, whose constructor configures the component and whose carregar reads the record.
 * Sending and settling run on einvoice::IssueRoad, which calls Estrada for what is particular to
 * the CT-e: the copy, the service calls, the writes and the messages. The state in nustdocumento
 * steers it all: '99' is sent without a known outcome, '00' authorised, '98' not sent. Enviar, and
 * Consultar for a pending CT-e, reserve the record first.
 */
#include "transport/cte/controller/faturamento_cte.h"

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/cte/component.h"
#include "dfe/cte/webservices/webservices.h"
#include "einvoice/issue/controller/dialogos_nfe.h"
#include "einvoice/issue/controller/faturamento_nfe.h"
#include "einvoice/issue/controller/lugar_alerta.h"
#include "transport/cte/controller/faturamento_cte_estrada.h"
#include "einvoice/settings/zazi/dfe.h"
#include "session/company/orm/empresa.h"
#include "persistence/rotina/erro_banco.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/dfe/certificate.h"
#include "transport/cte/controller/cte_gerar.h"
#include "transport/cte/controller/distribuicao_cte.h"
#include "transport/cte/model/ctetransportadora.h"
#include "transport/cte/model/model_cte.h"
#include "transport/cte/orm/cte.h"

namespace orvane::transport {

namespace c = ::orvane::dfe::cte;
using persistence::session;

namespace {

// Where the person types what each checked tag of the CT-e holds, the tabs
// by the captions the person reads.
const std::vector<einvoice::LugarDoCampo>& lugaresCte() {
  // A row holds the parent tag, the tag and the place shown to the person. The parent is needed
  // because tags such as CNPJ, IE and fone occur under several parties. The list is built at the
  // first call and shared afterwards.
  static const std::vector<einvoice::LugarDoCampo> l = {
      {"emit", "CNPJ", "Cadastro > Empresa, campo \"CNPJ\" da empresa emitente"},
      {"emit", "IE", "Cadastro > Empresa, campo \"Inscrição Estadual\" da empresa emitente"},
      {"emit", "xNome", "Cadastro > Empresa, razão social da empresa emitente"},
      {"enderEmit", "cMun", "Cadastro > Empresa, município da empresa emitente"},
      {"enderEmit", "CEP", "Cadastro > Empresa, CEP da empresa emitente"},
      {"enderEmit", "fone", "Cadastro > Empresa, telefone da empresa emitente"},
      {"rem", "CNPJ", "Aba \"Dados\", CNPJ no cadastro do \"Remetente\""},
      {"rem", "CPF", "Aba \"Dados\", CPF no cadastro do \"Remetente\""},
      {"rem", "IE", "Aba \"Dados\", inscrição estadual no cadastro do \"Remetente\""},
      {"rem", "xNome", "Aba \"Dados\", campo \"Remetente\""},
      {"rem", "fone", "Aba \"Dados\", telefone no cadastro do \"Remetente\""},
      {"dest", "fone", "Aba \"Dados\", telefone no cadastro do \"Destinatário\""},
      {"exped", "fone", "Aba \"Dados\", telefone no cadastro do \"Expedidor\""},
      {"receb", "fone", "Aba \"Dados\", telefone no cadastro do \"Recebedor\""},
      {"enderReme", "cMun", "Aba \"Dados\", município no cadastro do \"Remetente\""},
      {"enderReme", "xLgr", "Aba \"Dados\", endereço no cadastro do \"Remetente\""},
      {"enderReme", "nro", "Aba \"Dados\", número do endereço no cadastro do \"Remetente\""},
      {"enderReme", "xBairro", "Aba \"Dados\", bairro no cadastro do \"Remetente\""},
      {"enderDest", "xLgr", "Aba \"Dados\", endereço no cadastro do \"Destinatário\""},
      {"enderDest", "nro", "Aba \"Dados\", número do endereço no cadastro do \"Destinatário\""},
      {"enderDest", "xBairro", "Aba \"Dados\", bairro no cadastro do \"Destinatário\""},
      {"enderReme", "CEP", "Aba \"Dados\", CEP no cadastro do \"Remetente\""},
      {"dest", "CNPJ", "Aba \"Dados\", CNPJ no cadastro do \"Destinatário\""},
      {"dest", "CPF", "Aba \"Dados\", CPF no cadastro do \"Destinatário\""},
      {"dest", "IE", "Aba \"Dados\", inscrição estadual no cadastro do \"Destinatário\""},
      {"dest", "xNome", "Aba \"Dados\", campo \"Destinatário\""},
      {"enderDest", "cMun", "Aba \"Dados\", município no cadastro do \"Destinatário\""},
      {"enderDest", "CEP", "Aba \"Dados\", CEP no cadastro do \"Destinatário\""},
      {"exped", "CNPJ", "Aba \"Dados\", CNPJ no cadastro do \"Expedidor\""},
      {"exped", "CPF", "Aba \"Dados\", CPF no cadastro do \"Expedidor\""},
      {"exped", "IE", "Aba \"Dados\", inscrição estadual no cadastro do \"Expedidor\""},
      {"receb", "CNPJ", "Aba \"Dados\", CNPJ no cadastro do \"Recebedor\""},
      {"receb", "CPF", "Aba \"Dados\", CPF no cadastro do \"Recebedor\""},
      {"receb", "IE", "Aba \"Dados\", inscrição estadual no cadastro do \"Recebedor\""},
      {"toma", "CNPJ", "CNPJ no cadastro do tomador (campo \"Tomador\")"},
      {"toma", "CPF", "CPF no cadastro do tomador (campo \"Tomador\")"},
      {"toma", "IE", "Inscrição estadual no cadastro do tomador (campo \"Tomador\")"},
      {"ide", "CFOP", "Campo \"CFOP\""},
      {"ide", "cMunEnv", "Aba \"Dados\", campo \"Município Emissão\""},
      {"ide", "UFEnv", "Aba \"Dados\", campo \"UF Emissão\""},
      {"ide", "cMunIni", "Aba \"Dados\", campo \"Município Início\""},
      {"ide", "UFIni", "Aba \"Dados\", campo \"UF Início\""},
      {"ide", "cMunFim", "Aba \"Dados\", campo \"Município Término\""},
      {"ide", "UFFim", "Aba \"Dados\", campo \"UF Término\""},
      {"ide", "dhEmi", "Campo \"Emissão\""},
      {"vPrest", "vTPrest", "Aba \"Serviços\", campo \"Valor Serviço\""},
      {"vPrest", "vRec", "Aba \"Serviços\", campo \"Valor a Receber\""},
      {"infCarga", "vCarga", "Aba \"Informação/Carga\", campo \"Valor Mercadoria\""},
      {"infCarga", "proPred", "Aba \"Informação/Carga\", campo \"Produto\""},
      {"infQ", "qCarga", "Aba \"Informação/Carga\", campo \"Quantidade\""},
      {"infNFe", "chave", "Aba \"Informação/Carga\", chave da NF-e"},
      {"rodo", "RNTRC", "Aba \"Rodoviário\", campo \"RNTRC\""},
      {"infSeg", "nApol", "Aba \"Seguro Carga\", número da apólice"},
      {"compl", "xObs", "Aba \"Observação\""},
  };
  return l;
}

// Signs and checks the CT-e; a refusal of its checks names where each value
// is typed.
void assinarEValidar(c::TZAZiCTe& comp) {
  try {
    comp.Conhecimentos.Assinar();
    comp.Conhecimentos.Validar();
  } catch (const std::exception& e) {
    const std::string texto =
        einvoice::nomearCampos(e.what(), lugaresCte(), "O CT-e não pode ser enviado: corrija o que segue.");
    // Text that comes back unchanged means there was nothing to rename, so the original exception
    // goes on with its own type.
    if (texto == e.what()) throw;
    throw core::ValidationError(texto);
  }
}


// The codes that say nothing of the document itself: no answer, the batch
// received, in process or not found, or the document authorised (a failure
// after an authorisation is no rejection).
bool faturamentoSemDesfecho(int cStat) {
  // For these codes send leaves the outcome unset and fills in a failure. For example 105 gives
  // true, while 204 and 539 give false and are judged by their own rules.
  return cStat == 0 || cStat == 100 || cStat == 150 || (cStat >= 103 && cStat <= 106);
}

// The position counts from the start of the candidate key, not of the text being searched.
// Lower-case letters are refused everywhere.
bool faturamentoCaractereChave(char ch, std::size_t pos) {
  if (ch >= '0' && ch <= '9') return true;
  // The CNPJ occupies positions 7 to 18 (zero-based 6 to 17); its first twelve
  // characters may be letters.
  return ch >= 'A' && ch <= 'Z' && pos >= 6 && pos < 18;
}

// Makes text fit for an XML element without escaping it twice: "a=1&b=2" becomes "a=1&amp;b=2",
// and passing that through again changes nothing.
std::string faturamentoEscapar(const std::string& t) {
  std::string r;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char ch = t[i];
    if (ch == '&') {
      // An entity already written stays as it is.
      static const char* const kEntidades[] = {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"};
      bool entidade = false;
      for (const char* e : kEntidades)
        if (t.compare(i, std::char_traits<char>::length(e), e) == 0) entidade = true;
      // For an existing entity only its ampersand is added here; the rest of it follows as
      // ordinary characters in the next rounds.
      r += entidade ? "&" : "&amp;";
    } else if (ch == '<') {
      r += "&lt;";
    } else if (ch == '>') {
      r += "&gt;";
    } else {
      r += ch;
    }
  }
  return r;
}

// Rewrites each CDATA section that fills the whole of the given tag as plain escaped text. Other
// CDATA sections stay untouched, since both the opening and the closing tag must match.
std::string faturamentoSemCdata(std::string xml, const std::string& tag) {
  const std::string abre = "<" + tag + "><![CDATA[", fecha = "]]></" + tag + ">";
  std::size_t p = 0;
  while ((p = xml.find(abre, p)) != std::string::npos) {
    const std::size_t ini = p + abre.size();
    const std::size_t fim = xml.find(fecha, ini);
    // An opening without its closing ends the search and leaves the rest of the XML as it is.
    if (fim == std::string::npos) break;
    const std::string texto = "<" + tag + ">" + faturamentoEscapar(xml.substr(ini, fim - ini)) + "</" + tag + ">";
    xml.replace(p, fim + fecha.size() - p, texto);
    // The search goes on after the replacement, so the new text is not scanned again.
    p += texto.size();
  }
  return xml;
}

// An infCTe Id is the key behind the three letters "CTe"; a bare key passes through unchanged, so
// callers may give either form.
std::string faturamentoChaveDoId(const std::string& id) {
  return core::startsWithIgnoreCase(id, "cte") ? id.substr(3) : id;
}

}  // namespace

// Slides a window of 44 characters over the text and returns the first one that has the form of a
// key, or an empty string. The first six places take digits only, so a match cannot begin inside a
// word before the key. The check digit is not verified. Adding 44 to the index, rather than
// subtracting it from the size, keeps short text from wrapping the unsigned count.
std::string TControllerFaturamentoCTe::ChaveDoTexto(const std::string& texto) {
  for (std::size_t i = 0; i + 44 <= texto.size(); ++i) {
    std::size_t n = 0;
    while (n < 44 && faturamentoCaractereChave(texto[i + n], n)) ++n;
    if (n == 44) return texto.substr(i, 44);
  }
  return {};
}

// Both ways of recording an authorisation pass the XML through here before it is stored in dsxml.
std::string TControllerFaturamentoCTe::TratarXML(const std::string& xml) {
  return faturamentoSemCdata(faturamentoSemCdata(xml, "qrCodCTe"), "qrCodMDFe");
}

TControllerFaturamentoCTe::TControllerFaturamentoCTe()
    : fcte(std::make_unique<TCte>()), FZAZiCTe(std::make_unique<c::TZAZiCTe>()) {
  // The settings belong to the session and are read for each new controller. The alert format is
  // set after they are applied, so that theirs does not replace it; nomearCampos depends on that
  // format to find the tags.
  einvoice::TDfeZazi& dfe = einvoice::TDfeZazi::sessao();
  dfe.LerConfiguracao();
  dfe.AplicarConfiguracao(*FZAZiCTe);
  // The checks' refusals in a form the road reads back into tabs and fields.
  FZAZiCTe->Configuracoes.Geral.FormatoAlerta = einvoice::kFormatoAlertaLugar;
  dfe.AvisarEmissao(*FZAZiCTe, false);
}

TControllerFaturamentoCTe::~TControllerFaturamentoCTe() = default;

// Besides the record it fills the duplicates and the carrier lines; enviar looks for the insurer's
// number in the latter.
void TControllerFaturamentoCTe::carregar(std::int32_t acdcte) {
  if (!fcte->Select(acdcte)) throw core::ValidationError("CTE Inexistente no banco de dados.");
  fcte->duplicata.Ler(acdcte, "cdcte");
  fcte->ctetransportadora.Ler(acdcte, "cdcte");
}

// Needed after updates written straight by SQL, which the object in memory does not see.
void TControllerFaturamentoCTe::recarregar() { carregar(fcte->cdcte); }

void TControllerFaturamentoCTe::carregarXML() {
  // The component is emptied first because callers take the loaded document as Items(0).
  FZAZiCTe->Conhecimentos.Clear();
  if (fcte->dsxml.empty() || !FZAZiCTe->Conhecimentos.LoadFromString(fcte->dsxml))
    throw core::ValidationError("XML não é um documento válido.");
}

// Builds, signs and checks the document from the record, refusing one that already has a key. The
// silent form ends after the checks; the other also shows the key, prints the DACTE and, for
// emission form 5, keeps the signed copy.
void TControllerFaturamentoCTe::gerar(bool silencioso) {
  TCte& t = *fcte;
  // The refusal ends in the digit zero ("enviad0."), as the users have always read it.
  if (!t.nuchavenfe.empty()) throw core::ValidationError("Conhecimento já foi enviad0.");
  auto obrigatorio = [](const char* campo) {
    throw core::ValidationError(std::string(campo) + " é um campo obrigatório.");
  };
  if (t.dtemissao.isEmpty()) obrigatorio("data emissão");
  // Type 5 needs the final date whatever ConsistirDtPrevisaoi says; the initial date is demanded
  // only when that method asks for it.
  if ((t.ConsistirDtPrevisaoi() && t.dtprevisaoi.isEmpty()) ||
      (t.cdctetpprevisaoentrega == 5 && t.dtprevisaoF.isEmpty()))
    obrigatorio("data previsão de entrega");
  t.CheckProdutoPredominante();
  t.VerificarVlDuplicataMaiorVlReceber();
  TCTEGerar::Gerar(*FZAZiCTe, t.cdcte);
  assinarEValidar(*FZAZiCTe);
  // A silent run stores nothing itself: ExibirXML, build and Consultar use it for the document
  // left in the component.
  if (silencioso) return;
  c::Conhecimento& doc = FZAZiCTe->Conhecimentos.Items(0);
  session().interaction().ask(core::MessageKind::Information,
                              "Chave\r" + faturamentoChaveDoId(doc.CTe().infCTe.Id), core::ButtonOk,
                              fexibe + " " + std::to_string(t.nucte) + " Validada");
  // A failed print is only reported, because the contingency copy below must still be kept.
  try {
    imprimirDACTE(t.nustdocumento == stcte::cancelado);
  } catch (const std::exception& e) {
    session().interaction().warn(persistence::MensagemErro(e));
  }
  // The printed copy and the one sent later must be the same, so the signed XML is stored with its
  // keys. From then on gerar refuses this CT-e, while enviar lets it through by CopiaContingencia.
  // An existing contingency key keeps a stored copy from being overwritten.
  if (t.cdcteformaemissao == 5 && t.nuchavecontingencia.empty()) {
    const std::string chave = faturamentoChaveDoId(doc.CTe().infCTe.Id);
    session().confire().execute(
        "update cte set nuchavecontingencia = :n, nuchavenfe = :k, dsxml = :x where cdempresa = :e and cdcte = :c",
        {{"n", FZAZiCTe->GerarChaveContingencia(doc.CTe())},
         {"k", chave},
         {"x", doc.XMLAssinado()},
         {"e", t.cdempresa},
         {"c", t.cdcte}});
    recarregar();
  }
}

void TControllerFaturamentoCTe::Validar(std::int32_t acdcte, bool abosilencioso) {
  TControllerFaturamentoCTe w;
  w.carregar(acdcte);
  w.gerar(abosilencioso);
}

std::string TControllerFaturamentoCTe::ExibirXML(std::int32_t acdcte) {
  TControllerFaturamentoCTe w;
  w.carregar(acdcte);
  // A document sent and not yet answered is shown as it went.
  if (w.fcte->nustdocumento == stcte::enviado && !w.fcte->dsxml.empty()) return w.fcte->dsxml;
  // In the other states the document is built from the record as it now stands and is not stored.
  w.gerar(true);
  return w.FZAZiCTe->Conhecimentos.Items(0).XMLOriginal();
}

void TControllerFaturamentoCTe::StatusServico() {
  TControllerFaturamentoCTe w;
  c::TCTeStatusServico& s = w.FZAZiCTe->WebServices().StatusServico;
  s.Executar();
  session().interaction().inform(s.xMotivo);
}

// A CT-e has no acknowledgement to send, so the request is answered with false and the record is
// not touched.
bool TControllerFaturamentoCTe::ManifestarDFE(einvoice::TRecordManifestarDFE&) { return false; }

void TControllerFaturamentoCTe::DistribuicaoDFE() {
  TControllerFaturamentoCTe w;
  TControllerFaturamentoCTEDistribuicao::Processar(*w.FZAZiCTe);
}

void TControllerFaturamentoCTe::ImprimirCte(std::int32_t acdcte) {
  TControllerFaturamentoCTe w;
  w.carregar(acdcte);
  // Prints from the stored XML, not from a rebuilt document, so a CT-e without readable XML raises
  // an error.
  w.carregarXML();
  w.imprimirDACTE(w.fcte->nustdocumento == stcte::cancelado);
}

// ---------------------------------------------------------------- recording

void TControllerFaturamentoCTe::gravarAutorizacao(c::Conhecimento& doc) {
  TCte& t = *fcte;
  const c::TProcCTe& p = doc.CTe().procCTe;
  // The protocol's key is preferred; the document's own Id serves when the protocol brings none.
  const std::string chave = faturamentoChaveDoId(!p.chCTe.empty() ? p.chCTe : doc.CTe().infCTe.Id);
  TModelCTE::SalvarXmlnoBanco(t, tretornocte{TratarXML(doc.XMLOriginal()), chave, p.nProt});
  // The reload brings the new state and key into fcte before the printing and the e-mails that
  // follow.
  recarregar();
}

// Returns true once the authorisation is stored, even if printing or an e-mail fails later. If
// storing fails, the person is told that the CT-e is unresolved and no follow-up step runs.
bool TControllerFaturamentoCTe::registrarAutorizacao(c::Conhecimento& doc) {
  try {
    gravarAutorizacao(doc);
  } catch (const std::exception& e) {
    avisarPendente(std::string("A autorização não foi gravada: ") + persistence::MensagemErro(e));
    return false;
  }
  posAutorizacao();
  return true;
}

void TControllerFaturamentoCTe::avisarPendente(const std::string& erro) {
  session().interaction().ask(
      core::MessageKind::Warning,
      "O envio do CT-e " + std::to_string(fcte->nucte) + " não foi concluído:\r" + erro +
          "\rA SEFAZ pode ter recebido o CT-e: ele fica na situação 99 com o XML assinado guardado.\r"
          "Use \"Consultar\" (ou \"Enviar\" de novo) para buscar na SEFAZ o resultado antes de qualquer novo envio.",
      core::ButtonOk, fexibe);
}

void TControllerFaturamentoCTe::posAutorizacao() {
  core::Interaction& pessoa = session().interaction();
  // Printing and e-mail come after the authorisation is recorded; a failure of
  // one of them stops neither the others nor the record.
  auto protegido = [&](const std::function<void()>& passo) {
    try {
      passo();
    } catch (const std::exception& e) {
      pessoa.ask(core::MessageKind::Error, persistence::MensagemErro(e), core::ButtonOk);
    }
  };
  protegido([&] { imprimirDACTE(false); });
  const TCte& t = *fcte;
  protegido([&] {
    if (pessoa.confirm("Enviar email remetente?")) enviarParaCliente(t.cdremetente);
  });
  protegido([&] {
    if (!pessoa.confirm("Enviar email destinatário?")) return;
    // The second e-mail goes to the party chosen by cdctetptomador: 1 takes cdremetente, 4
    // cddestinatario and 5 cdtomador. Any other value outside 1 to 5 sends nothing.
    switch (t.cdctetptomador) {
      case 1: enviarParaCliente(t.cdremetente); break;
      case 2: enviarParaCliente(t.cdexpedidor); break;
      case 3: enviarParaCliente(t.cdrecebedor); break;
      case 4: enviarParaCliente(t.cddestinatario); break;
      case 5: enviarParaCliente(t.cdtomador); break;
      default: break;
    }
  });
  // The vehicle owner's payable of the first carrier line, unless it has one.
  protegido([&] {
    if (TModelCTETransportadora::GerarAutpagtoCte(t.cdcte)) pessoa.inform("Contas a Pagar gerado!");
  });
}

// ---------------------------------------------------------------- the CT-e on the issuing road

einvoice::MarcaEnvio TControllerFaturamentoCTe::Estrada::Marca(std::int32_t cdcte) {
  // Enviar, Consultar and mark() all take the mark from here, so they compete for the same
  // reservation of the CT-e.
  return {"cte", cdcte,
          "CT-e sendo enviado por outra estação.\rAguarde o fim do envio e use \"Consultar\" para ver a situação do "
          "CT-e."};
}

einvoice::MarcaEnvio TControllerFaturamentoCTe::Estrada::mark() const { return Marca(w_.fcte->cdcte); }
void TControllerFaturamentoCTe::Estrada::reload() { w_.recarregar(); }
bool TControllerFaturamentoCTe::Estrada::pending() const { return w_.fcte->nustdocumento == stcte::enviado; }
std::string TControllerFaturamentoCTe::Estrada::storedCopy() { return w_.fcte->dsxml; }

std::string TControllerFaturamentoCTe::Estrada::unsentCopy() {
  // An FS-DA CT-e: "Validar" kept the copy signed in contingency and printed its
  // DACTE; that very copy goes, never one signed again.
  if (!CopiaContingencia(*w_.fcte)) return {};
  // storePending overwrites the state with '99', so the present one is remembered for
  // recordNotSent to put back.
  situacaoAntes_ = w_.fcte->nustdocumento;
  return w_.fcte->dsxml;
}

void TControllerFaturamentoCTe::Estrada::recordNotSent(platform::db::Transaction& tr,
                                                       const einvoice::ServiceAnswer& a) {
  // Without a remembered state the copy is treated as rejected: its XML and keys are cleared, and
  // the next send builds a new one.
  if (situacaoAntes_.empty()) {
    recordRejection(tr, a);
    return;
  }
  // The FS-DA copy stays kept, as printed, for the next send.
  tr.execute("update cte set nustdocumento = :s where cdempresa = :e and cdcte = :c",
             {{"s", situacaoAntes_}, {"e", w_.fcte->cdempresa}, {"c", w_.fcte->cdcte}});
}

std::string TControllerFaturamentoCTe::Estrada::build() {
  TCte& t = *w_.fcte;
  // The company's emission form goes with every send.
  const std::int32_t forma = einvoice::TDfeZazi::sessao().cte.cdformaemissaocte;
  // TCTEGerar::Gerar receives only the CT-e's number, so the form must be in the database before
  // it runs. The assignment below keeps the object in step for gerar.
  session().confire().execute("update cte set cdcteformaemissao = :f where cdempresa = :e and cdcte = :c",
                              {{"f", forma}, {"e", t.cdempresa}, {"c", t.cdcte}});
  t.cdcteformaemissao = forma;
  w_.gerar(true);
  // Remembering the text the component already holds saves carregar from parsing the same document
  // again.
  carregada_ = w_.FZAZiCTe->Conhecimentos.Items(0).XMLAssinado();
  return carregada_;
}

void TControllerFaturamentoCTe::Estrada::storePending(platform::db::Transaction& tr, const std::string& xml) {
  // The signed XML is stored together with the state, so a later Consultar can ask about the very
  // document that went out.
  tr.execute("update cte set nustdocumento = '99', dsxml = :x where cdempresa = :e and cdcte = :c",
             {{"x", xml}, {"e", w_.fcte->cdempresa}, {"c", w_.fcte->cdcte}});
}

void TControllerFaturamentoCTe::Estrada::carregar(const std::string& xml) {
  // The count is checked as well, since a failed load leaves the component empty while carregada_
  // still holds the earlier text.
  if (carregada_ == xml && w_.FZAZiCTe->Conhecimentos.Count() > 0) return;
  w_.FZAZiCTe->Conhecimentos.Clear();
  if (!w_.FZAZiCTe->Conhecimentos.LoadFromString(xml)) throw core::ValidationError("XML não é um documento válido.");
  carregada_ = xml;
}

// Copies the document's protocol into the answer. The processed XML is given only when there is a
// protocol number; recordDenial falls back on the signed copy when it is empty.
einvoice::ServiceAnswer TControllerFaturamentoCTe::Estrada::protocolo(einvoice::ServiceAnswer a, einvoice::Outcome o) {
  c::Conhecimento& doc = w_.FZAZiCTe->Conhecimentos.Items(0);
  const c::TProcCTe& p = doc.CTe().procCTe;
  a.outcome = o;
  a.key = faturamentoChaveDoId(p.chCTe);
  a.digest = p.digVal;
  a.protocol = p.nProt;
  a.received = p.dhRecbto;
  if (!p.nProt.empty()) a.processed = doc.XMLOriginal();
  return a;
}

// Sends the copy and turns the service's reply into one outcome. The order matters: a confirmed
// document wins over any failure text, then comes a number held under another key, then replies
// without a result, and only then denial, duplicate and rejection.
einvoice::ServiceAnswer TControllerFaturamentoCTe::Estrada::send(const einvoice::SignedCopy& copy) {
  carregar(copy.xml);
  c::TWebServices& ws = w_.FZAZiCTe->WebServices();
  // The generator gives each send its own batch number; an attempt that fails uses its number up.
  const std::int64_t lote = persistence::TGetSQL::getInt("select gen_id(numlote, 1) from rdb$database");
  const bool os = w_.FZAZiCTe->Configuracoes.Geral.ModeloDF() == c::TModeloCTe::moCTeOS;
  bool ok = false;
  // The sending of a batch has two calls. Once the first answers 103 the batch was received, so
  // the error code to judge is that of the receipt query.
  einvoice::ServiceAnswer a = einvoice::callService(
      [&] { ok = os ? ws.EnviaOS(std::to_string(lote)) : ws.Envia(lote, false); },
      [&] { return ws.Enviar.cStat == 103 ? ws.Retorno.InternalErrorCode : ws.Enviar.InternalErrorCode; });
  // A call may return false without raising; the receipt's message then explains it, or the send's
  // if the receipt has none.
  if (a.failure.empty() && !ok) a.failure = ws.Retorno.Msg.empty() ? ws.Enviar.Msg : ws.Retorno.Msg;
  // The authority's answer about the document: that of the send, or of the receipt
  // once a batch was received.
  const bool recebido = ws.Enviar.cStat == 103;
  a.cStat = recebido ? ws.Retorno.cStat : ws.Enviar.cStat;
  a.reason = recebido ? ws.Retorno.xMotivo : ws.Enviar.xMotivo;
  c::Conhecimento& doc = w_.FZAZiCTe->Conhecimentos.Items(0);
  if (doc.Confirmado()) return protocolo(a, einvoice::Outcome::Authorised);
  const std::string duplicada = "Rejeicao: Duplicidade de CT-e, com diferenca na Chave de Acesso";
  // This refusal may arrive as code 539 or only as the start of the failure text. The other key is
  // searched in whichever of the two brought it.
  if (a.cStat == 539 || a.failure.compare(0, duplicada.size(), duplicada) == 0) {
    a.outcome = einvoice::Outcome::OtherKey;
    a.otherKey = ChaveDoTexto(a.cStat == 539 ? a.reason : a.failure);
    return a;
  }
  // The failure text is always filled here: with code 0 and no reason it becomes "Sem resposta da
  // SEFAZ.". The outcome stays unset, so the CT-e is not mistaken for a rejected one.
  if (faturamentoSemDesfecho(a.cStat)) {
    if (a.failure.empty()) a.failure = a.reason.empty() ? std::string("Sem resposta da SEFAZ.") : a.reason;
    return a;
  }
  if (a.cStat == 110 || (a.cStat >= 301 && a.cStat <= 303)) return protocolo(a, einvoice::Outcome::Denied);
  // Code 204 is a duplicate: the authority already has this CT-e, so it is held for a query
  // instead of being cleared as rejected. A code such as 215 falls through to Rejected.
  a.outcome = a.cStat == 204 ? einvoice::Outcome::Held : einvoice::Outcome::Rejected;
  return a;
}

// Asks for the copy's key and maps the authority's state to an outcome. A connection failure or an
// unexpected code returns with a failure text and no outcome.
einvoice::ServiceAnswer TControllerFaturamentoCTe::Estrada::query(const einvoice::SignedCopy& copy) {
  carregar(copy.xml);
  c::TCTeConsulta& q = w_.FZAZiCTe->WebServices().Consulta;
  einvoice::ServiceAnswer a =
      einvoice::callService([&] { q.SetCTeChave(copy.key); q.Executar(); }, [&] { return q.InternalErrorCode; });
  if (!a.failure.empty()) return a;
  a.cStat = q.cStat;
  a.reason = q.XMotivo;
  c::Conhecimento& doc = w_.FZAZiCTe->Conhecimentos.Items(0);
  switch (q.cStat) {
    case 100:
    case 150:
      // An authorised code without a confirmed document leaves the switch and ends as a failure,
      // so no authorisation is recorded without its protocol.
      if (!doc.Confirmado()) break;
      a = protocolo(a, einvoice::Outcome::Authorised);
      // The digest is taken from the query's own protocol, so that it is the authority's and not
      // one read from the local copy.
      a.digest = q.protCTe.digVal;
      return a;
    case 101:
      a.outcome = einvoice::Outcome::Cancelled;
      a.key = faturamentoChaveDoId(q.protCTe.chDFe.empty() ? copy.key : q.protCTe.chDFe);
      a.digest = q.protCTe.digVal;
      // Other events of the CT-e are skipped. With several cancellation events the last one
      // stands, as the loop does not stop at the first.
      for (std::size_t i = 0; i < q.procEventoCTe.Count(); ++i) {
        const c::TRetEventoCTe& e = q.procEventoCTe[i].RetEventoCTe;
        if (e.InfEvento.tpEvento != dfe::TZAZiTipoEvento::teCancelamento) continue;
        a.event = e.XML;
        if (e.retEvento.Count() > 0) a.eventProtocol = e.retEvento[0].RetInfEvento.nProt;
      }
      return a;
    case 110:
      a = protocolo(a, einvoice::Outcome::Denied);
      a.key = faturamentoChaveDoId(q.protCTe.chDFe.empty() ? copy.key : q.protCTe.chDFe);
      // A denial keeps the service's whole answer as its processed document.
      a.processed = q.RetWS;
      return a;
    case 217:
      a.outcome = einvoice::Outcome::NotFound;
      return a;
    default:
      break;
  }
  a.failure = "Código de retorno: " + std::to_string(q.cStat) + "\rMotivo: " + q.XMotivo;
  return a;
}

void TControllerFaturamentoCTe::Estrada::recordAuthorisation(platform::db::Transaction& tr, const einvoice::SignedCopy&,
                                                             const einvoice::ServiceAnswer& a) {
  // Nothing is committed here: the transaction is the caller's, as in the other recording methods
  // of Estrada.
  tr.execute("update cte set dsxml = :x, nuchavenfe = :k, nuprotocolo = :p, nustdocumento = '00' where cdempresa = :e "
             "and cdcte = :c",
             {{"x", TratarXML(a.processed)}, {"k", a.key}, {"p", a.protocol}, {"e", w_.fcte->cdempresa},
              {"c", w_.fcte->cdcte}});
}

void TControllerFaturamentoCTe::Estrada::recordDenial(platform::db::Transaction& tr, const einvoice::SignedCopy& copy,
                                                      const einvoice::ServiceAnswer& a) {
  TCte& t = *w_.fcte;
  t.Denegar(tr);
  // The XML of a denied CT-e goes to dsxmlcancel and leaves dsxml alone. The signed copy stands in
  // when the answer brought no document.
  tr.execute("update cte set nuchavenfe = :k, dsxmlcancel = :x where cdempresa = :e and cdcte = :c",
             {{"k", copy.key}, {"x", a.processed.empty() ? copy.xml : a.processed}, {"e", t.cdempresa},
              {"c", t.cdcte}});
}

void TControllerFaturamentoCTe::Estrada::recordRejection(platform::db::Transaction& tr, const einvoice::ServiceAnswer&) {
  // A refusal of the document itself: back to "98" without key, protocol or XML.
  tr.execute("update cte set nustdocumento = '98', dsxml = null, nuchavenfe = null, nuprotocolo = null, "
             "nuchavecontingencia = null where cdempresa = :e and cdcte = :c",
             {{"e", w_.fcte->cdempresa}, {"c", w_.fcte->cdcte}});
}

bool TControllerFaturamentoCTe::Estrada::recordCancelled(platform::db::Transaction& tr, const einvoice::SignedCopy& copy,
                                                         const einvoice::ServiceAnswer& a) {
  TCte& t = *w_.fcte;
  // The processed event and the key first: the cancellation below takes the CT-e's
  // details with it, all in the one transaction.
  tr.execute("update cte set dsxmlcancel = :x, nuchavenfe = :k where cdempresa = :e and cdcte = :c",
             {{"x", a.event}, {"k", copy.key}, {"e", t.cdempresa}, {"c", t.cdcte}});
  // The object gets the same two values as the row, so that Cancelar does not work with the old
  // ones.
  t.dsxmlcancel = a.event;
  t.nuchavenfe = copy.key;
  t.Cancelar(tr);
  return true;
}

// The text typed is not looked at: confirming the box gives true and closing it gives false.
bool TControllerFaturamentoCTe::Estrada::queryHeld(const einvoice::SignedCopy& copy, const einvoice::ServiceAnswer&) {
  // The box offers the copy's key; only that document is settled here.
  return session().interaction().askText("Consulta CT", "Chave: " + copy.key, false).has_value();
}

bool TControllerFaturamentoCTe::Estrada::otherKey(const einvoice::SignedCopy&, const einvoice::ServiceAnswer& a) {
  // The authority holds another CT-e of this number (its key in the reason): the copy
  // sent was refused, and nothing of the other one is recorded here.
  einvoice::IssueRoad road(*this);
  // If the rejection cannot be recorded, false is returned before the person is told anything of
  // it.
  if (!road.record([&](platform::db::Transaction& tr) { recordRejection(tr, a); },
                   einvoice::IssueRoad::Record::Rejection))
    return false;
  einvoice::ServiceAnswer recusa = a;
  if (recusa.reason.empty()) recusa.reason = a.failure;
  // For a send tellRejection throws, so the true below is reached only during a cancellation.
  tellRejection(recusa);
  return true;
}

void TControllerFaturamentoCTe::Estrada::tellPending(const std::string& why) {
  // The same class serves the cancellation, whose unresolved outcome has a message of its own.
  if (cancelamento_)
    einvoice::RoadDocument::tellCancellationPending(why);
  else
    w_.avisarPendente(why);
}

void TControllerFaturamentoCTe::Estrada::tellRejection(const einvoice::ServiceAnswer& a) {
  // A refused cancellation tells nothing of its own; a refused send raises the
  // authority's code once the CT-e is back in "98".
  if (cancelamento_) return;
  throw core::ValidationError("Código de retorno: " + std::to_string(a.cStat) + "\r" + "Motivo: " + a.reason);
}

void TControllerFaturamentoCTe::Estrada::tellNotFound() {
  session().interaction().inform("CT-e não consta na base de dados da Sefaz.");
}

// ---------------------------------------------------------------- the query

void TControllerFaturamentoCTe::mostrarResposta() {
  einvoice::ExibirXMLEmArvore("Consulta CTE na SEFAZ", FZAZiCTe->WebServices().Consulta.RetWS);
}

// Queries a key and, where the person agrees or the digest matches, brings the record in line with
// the answer. It returns 1 when something was recorded, -1 when the authority does not know the
// key, and 0 otherwise.
int TControllerFaturamentoCTe::consultarChave(const std::string& chave, bool mostrar) {
  TCte& t = *fcte;
  core::Interaction& pessoa = session().interaction();
  c::TCTeConsulta& q = FZAZiCTe->WebServices().Consulta;
  q.SetCTeChave(chave);
  q.Executar();
  // The key may have been typed by the person, so the document is looked up by it; the pointer
  // stays null when the component holds another one or none.
  c::Conhecimento* doc = nullptr;
  for (std::size_t i = 0; i < FZAZiCTe->Conhecimentos.Count() && !doc; ++i)
    if (FZAZiCTe->Conhecimentos.Items(i).NumID() == q.CTeChave()) doc = &FZAZiCTe->Conhecimentos.Items(i);
  const std::string& st = t.nustdocumento;
  switch (q.cStat) {
    case 100:
    case 150:
      // There is nothing to record when the CT-e is already authorised here, or when no matching
      // document received a protocol.
      if (st == stcte::autorizado || !doc || doc->CTe().procCTe.nProt.empty()) {
        if (mostrar) mostrarResposta();
        return 0;
      }
      // Recorded only for the very document the authority holds: a CT-e built again
      // from today's data is not the one authorised when its digest differs.
      if (core::trimControl(doc->CTe().procCTe.digVal) != einvoice::signedCopyOf(doc->XMLAssinado(), "CTe").digest) {
        pessoa.inform("A SEFAZ tem o CT-e " + std::to_string(t.nucte) +
                      " autorizado com um conteúdo diferente do documento do sistema (DigestValue não confere): nada "
                      "foi registrado.");
        return 0;
      }
      return registrarAutorizacao(*doc) ? 1 : 0;
    case 101:
      // Only an authorised or unsent CT-e can take over the cancellation, and only after the
      // person agrees.
      if (st == stcte::autorizado || st == stcte::naoEnviado) {
        if (!pessoa.confirm("CT-e está cancelado na SEFAZ mas não está cancelado no sistema.\r"
                            "Processar cancelamento no sistema?"))
          return 0;
        // No result is looked at, so this check can stop the cancellation only by throwing, which
        // happens before anything is changed.
        t.VerificarSePodeCancelar();
        if (!t.Cancelar()) return 0;
        // Key and answer are written only after Cancelar has succeeded; the reload then shows them
        // to the object.
        session().confire().execute(
            "update cte set nuchavenfe = :k, dsxmlcancel = :x where cdempresa = :e and cdcte = :c",
            {{"k", q.CTeChave()}, {"x", q.RetWS}, {"e", t.cdempresa}, {"c", t.cdcte}});
        recarregar();
        return 1;
      }
      if (st == stcte::cancelado) pessoa.inform("CT-e está cancelado na SEFAZ e também está cancelado no sistema.");
      return 0;
    case 110:
      // Follows the same steps as the cancellation, with Denegar in place of Cancelar. In any
      // other state nothing is said.
      if (st == stcte::autorizado || st == stcte::naoEnviado) {
        if (!pessoa.confirm("CT-e está denegado na SEFAZ mas não está denegado no sistema.\rProcessar no sistema?"))
          return 0;
        t.VerificarSePodeCancelar();
        if (!t.Denegar()) return 0;
        session().confire().execute(
            "update cte set nuchavenfe = :k, dsxmlcancel = :x where cdempresa = :e and cdcte = :c",
            {{"k", q.CTeChave()}, {"x", q.RetWS}, {"e", t.cdempresa}, {"c", t.cdcte}});
        recarregar();
        return 1;
      }
      return 0;
    case 217:
      if (mostrar) mostrarResposta();
      return -1;
    default:
      if (mostrar) mostrarResposta();
      return 0;
  }
}

bool TControllerFaturamentoCTe::consultarComPergunta(const std::string& chave) {
  // The box offers the CT-e's key: an answer left empty keeps it.
  const auto r = session().interaction().askText("Consulta CT", "Chave: " + chave, false);
  // Closing the box ends the query, which differs from confirming it empty.
  if (!r) return false;
  const std::string digitada = core::trimBlanks(*r);
  // With a key other than that of the loaded document no match is found, so an authorised answer
  // is shown but not recorded.
  return consultarChave(digitada.empty() ? chave : digitada, true) == 1;
}

// A pending CT-e is settled on the issuing road; any other goes through the question with its key.
// True means that the query settled or recorded something, not that the CT-e is authorised.
bool TControllerFaturamentoCTe::Consultar(std::int32_t acdcte) {
  TControllerFaturamentoCTe w;
  w.carregar(acdcte);
  // A send whose outcome is not known: the very document that went out is asked for.
  if (w.fcte->nustdocumento == stcte::enviado && !w.fcte->dsxml.empty()) {
    einvoice::TReservaEnvio reserva(session().confire(), session().cdempresa(), Estrada::Marca(acdcte),
                                    session().cdcomputador());
    // Another station may have finished the send between the first read and the reservation, so
    // the record is read again under it.
    w.recarregar();
    Estrada estrada(w);
    const einvoice::RoadEnd r = einvoice::IssueRoad(estrada).settle(false);
    if (r == einvoice::RoadEnd::Authorised) w.posAutorizacao();
    // A rejection or a cancellation counts as settled too; only a CT-e still pending, or a road
    // with nothing to do, gives false.
    return r != einvoice::RoadEnd::Pending && r != einvoice::RoadEnd::Nothing;
  }
  std::string chave = w.fcte->nuchavenfe;
  if (chave.empty()) {
    // A CT-e without a key is built to learn which key to ask for.
    if (w.FZAZiCTe->Conhecimentos.Count() == 0) w.gerar(true);
    chave = faturamentoChaveDoId(w.FZAZiCTe->Conhecimentos.Items(0).CTe().infCTe.Id);
  } else if (!w.fcte->dsxml.empty()) {
    try {
      w.carregarXML();
    } catch (const std::exception&) {
      // Unreadable XML does not stop the query, since the stored key is enough to ask. With no
      // document loaded, an authorised answer records nothing.
      w.FZAZiCTe->Conhecimentos.Clear();
    }
  }
  return w.consultarComPergunta(chave);
}

// ---------------------------------------------------------------- the send

bool TControllerFaturamentoCTe::Enviar(std::int32_t acdcte) {
  TControllerFaturamentoCTe w;
  // The reservation comes before the read, so the state examined is not one that another station
  // is just changing. It lasts until enviar returns, printing and e-mails included.
  einvoice::TReservaEnvio reserva(session().confire(), session().cdempresa(), Estrada::Marca(acdcte),
                                  session().cdcomputador());
  w.carregar(acdcte);
  return w.enviar();
}

// True only for a copy signed in contingency that has not gone out: emission form 5, contingency
// key and XML stored, and a state that is empty or not sent. A pending or authorised CT-e gives
// false, so enviar's check of the key applies to it.
bool TControllerFaturamentoCTe::CopiaContingencia(const TCte& t) {
  return t.cdcteformaemissao == 5 && !t.nuchavecontingencia.empty() && !t.dsxml.empty() &&
         (t.nustdocumento.empty() || t.nustdocumento == stcte::naoEnviado);
}

bool TControllerFaturamentoCTe::enviar() {
  TCte& t = *fcte;
  const masterdata::TEmpresa& empresa = sessaoCte().Empresa();
  // The key an FS-DA CT-e's "Validar" kept is that of the copy still to go.
  if (!t.nuchavenfe.empty() && !CopiaContingencia(t)) throw core::ValidationError("Conhecimento já foi enviad0.");
  // Only the first carrier line is examined, and a CT-e without lines counts as lacking the
  // number. The check runs before the road starts, so a refusal leaves the record as it was.
  if (empresa.bocteseguradora == "S" &&
      (t.ctetransportadora.items.empty() || t.ctetransportadora.items[0]->nuseguradora.empty()))
    throw core::ValidationError("número da seguradora é um campo obrigatório.");
  Estrada estrada(*this);
  // Only an authorised end goes on to printing, e-mails and the payable.
  if (einvoice::IssueRoad(estrada).send(false) != einvoice::RoadEnd::Authorised) return false;
  posAutorizacao();
  return true;
}

}  // namespace orvane::transport
