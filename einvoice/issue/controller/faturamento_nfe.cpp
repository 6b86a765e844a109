/*
 * Sends an outgoing invoice, an NF-e or an NFC-e (model "65"), to the tax authority and carries
 * out what follows an authorisation. Enviar makes a worker, reserves and loads the invoice, and
 * lets IssueRoad drive the steps that Estrada supplies. preparar settles the receivables before
 * the document is filled, signed and validated. The steps share fsaida, the loaded invoice, and
 * fZAZiNFe, the component whose first document they work on. The recording methods write through
 * Estrada in one transaction and then reload the invoice.
 */
#include "einvoice/issue/controller/faturamento_nfe.h"

#include <algorithm>
#include <functional>

#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/nfe/component.h"
#include "dfe/nfe/webservices/webservices.h"
#include "einvoice/issue/controller/faturamento_nfe_estrada.h"
#include "einvoice/issue/zazi/nfe_gerar.h"
#include "einvoice/issue/zazi/nfe_report.h"
#include "einvoice/settings/zazi/dfe.h"
#include "invoicing/invoices/orm/saidaxml.h"
#include "invoicing/invoices/model/saida.h"
#include "persistence/rotina/erro_banco.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/os/system.h"
#include "printforms/nfe/classe/danfe_fr.h"

namespace orvane::einvoice {

namespace nfe {
using namespace ::orvane::dfe;
using namespace ::orvane::dfe::nfe;
}  // namespace nfe
namespace db = platform::db;
using persistence::session;

namespace {

constexpr int kAutorizado = 1;

}  // namespace

// The settings object belongs to the session and is shared, so each worker has it read again
// before applying it to its own component. fdanfce stays null until imprimir needs it for an
// NFC-e.
TControllerFaturamentoNFE::TControllerFaturamentoNFE()
    : fexibe("Nota Fiscal"), fsaida(std::make_unique<invoicing::TSaida>()),
      fZAZiNFe(std::make_unique<nfe::TZAZiNFe>()), fdanfe(std::make_unique<printforms::TZAZiNFeDANFEFR>()) {
  TDfeZazi& dfe = TDfeZazi::sessao();
  dfe.LerConfiguracao();
  dfe.AplicarConfiguracao(*fZAZiNFe);
  dfe.AvisarEmissao(*fZAZiNFe, true);
}

// Defined here because the header only forward-declares the classes held by unique_ptr, and
// deleting them needs their full definitions.
TControllerFaturamentoNFE::~TControllerFaturamentoNFE() = default;

bool TControllerFaturamentoNFE::Enviar(std::int32_t acdsaida, bool aboautomatico) {
  TControllerFaturamentoNFE w;
  // Taken before anything is signed; the invoice is read after it, as the other
  // workstation may have just sent it.
  TReservaEnvio reserva(session().confire(), session().cdempresa(), acdsaida, session().cdcomputador());
  // The reservation lasts to the end of Enviar, so the printing and mailing in posEnvio also
  // happen under it.
  w.carregar(acdsaida);
  // A document the authority has decided on is never sent again: a new one of
  // its number would be a duplicate, and the invoice would lose its key. In
  // automatic mode (a selection of invoices) it is passed over.
  const invoicing::TSaida& s = *w.fsaida;
  // Each status with the word shown for it. A status that is not in this table, such as "98" or
  // "99", goes on to the road.
  static const std::pair<const char*, const char*> kDecididas[] = {
      {"00", "autorizada"}, {"02", "cancelada"}, {"03", "cancelada"}, {"04", "denegada"}, {"05", "inutilizada"},
      {"97", "emitida na SEFAZ com outra chave"}};
  for (const auto& [st, descricao] : kDecididas)
    if (s.nustdocumento == st) {
      if (aboautomatico) return false;
      throw core::ValidationError("A nota " + std::to_string(s.nusaida) + " está " + descricao + " (situação " + st +
                                  "): nada foi enviado." +
                                  (s.nustdocumento == "97" ? "\rUse \"Consultar\" para registrar a nota que a SEFAZ tem."
                                                           : ""));
    }
  Estrada estrada(w, aboautomatico);
  IssueRoad road(estrada);
  switch (road.send(true)) {
    case RoadEnd::Authorised:
      // Printed and mailed only after the send's own authorisation; one found by
      // the query of an earlier send was printed (or not) back then.
      if (!road.foundByQuery()) w.posEnvio(aboautomatico);
      return true;
    // The status is read after the road has run: an invoice now in "96" was issued offline and
    // counts as done, any other status here does not.
    case RoadEnd::Other:
      return w.fsaida->nustdocumento == "96";
    default:
      return false;
  }
}

// Reads the row again into the same object, so references to *fsaida held by callers stay valid
// and show the new values.
void TControllerFaturamentoNFE::recarregar() { fsaida->LerDados(fsaida->cdsaida); }

// Needs a document in the component, since Items(0) is taken without a count.
void TControllerFaturamentoNFE::imprimir() {
  invoicing::TSaida& s = *fsaida;
  const TEmpresaDanfe& d = TDfeZazi::sessao().danfe;
  const bool nfce = s.nudocfiscalicms == "65";
  const nfe::TNFe& documento = fZAZiNFe->NotasFiscais.Items(0).NFe();
  auto preparar = [&](auto& r) {
    fZAZiNFe->SetDANFE(&r);
    r.FastFile() = ModeloDANFE(nfce ? "65" : "55").string();
    if (!d.dspathlogomarca.empty()) r.Logo = d.dspathlogomarca;
    r.PathPDF = platform::os::userTempDir().string();
    r.MostraPreview = s.tpsaida.bovisualizarimpressao == "S";
    r.MostraSetup = true;
    r.Cancelada = s.nustdocumento == "02";
    // Decimals come from the invoice type only when above zero: a type with 3 sets qCom to 3, a
    // type with 0 leaves the report's own number.
    if (s.tpsaida.nucasadecimalquantidade > 0) r.CasasDecimais.qCom = s.tpsaida.nucasadecimalquantidade;
    if (s.tpsaida.nucasadecimalvlunitario > 0) r.CasasDecimais.vUnCom = s.tpsaida.nucasadecimalvlunitario;
    r.ImprimirDANFEPDF(&documento);
    r.ImprimirDANFE(&documento);
  };
  if (nfce) {
    // Held in a member because the component is given its address; a local report would be gone
    // when this method returns.
    fdanfce = std::make_unique<printforms::TZAZiNFeDANFCEFR>();
    preparar(*fdanfce);
  } else {
    preparar(*fdanfe);
  }
}

// ---------------------------------------------------------------- preparing

void TControllerFaturamentoNFE::preparar(bool automatico, bool ensaio, bool envio) {
  // The checks come before any change, so a refused invoice keeps its receivables and the
  // component keeps the document it had.
  invoicing::TSaida& s = *fsaida;
  if (s.cdcliente == 0 && s.cdfornecedor == 0 && s.nudocfiscalicms != "65")
    throw core::ValidationError("cliente ou fornecedor é um campo obrigatório.");
  // A type that makes receivables sends them as the NF-e's instalments: an
  // invoice that has none yet is not sent without them.
  if (envio && s.nudocfiscalicms != "65" && s.tpsaida.boduplicata == "S" && s.duplicata.Count() == 0 &&
      !s.vlliquido.isZero())
    throw core::ValidationError("A nota fiscal " + std::to_string(s.nusaida) +
                                    " não tem contas a receber: nada foi enviado.\rPreencha a \"Cnd Pagto\" da "
                                    "nota fiscal e salve-a antes de enviar.",
                                "cbxcdcondpagto");
  fZAZiNFe->NotasFiscais.Clear();
  // Skipped for a trial run, and for a type that lets the receivables differ from the invoice
  // total.
  if (!ensaio && s.tpsaida.bovlduplicatadiferentevltotal != "S") reconciliarDuplicatas(automatico);
  if (TNFEGerar::Executar(s.cdsaida, *fZAZiNFe, ensaio)) {
    recarregar();
    // Signing precedes validation because the NF-e schema requires the signature element. When
    // Executar returns false neither is done, so callers test the document count.
    fZAZiNFe->NotasFiscais.Assinar();
    fZAZiNFe->NotasFiscais.Validar();
  }
}

void TControllerFaturamentoNFE::regerarDuplicatas() {
  invoicing::TSaida& s = *fsaida;
  // The stored rows go first and the list in memory is emptied, so the receivables inserted below
  // are not mixed with the old ones.
  s.autpagto.Excluir(false);
  s.duplicata.Excluir(false);
  s.duplicata.Clear();
  invoicing::TModelSaida::GerarDuplicata(s);
  s.duplicata.SQLInsert(false);
}

// Receivables that exist are compared with the net value; an NFC-e whose receivables and net value
// are both zero is recalculated; an NFC-e without receivables gets them made. Another model
// without receivables is left alone.
void TControllerFaturamentoNFE::reconciliarDuplicatas(bool automatico) {
  invoicing::TSaida& s = *fsaida;
  const bool nfce = s.nudocfiscalicms == "65";
  const core::Currency soma = s.duplicata.vlduplicata();
  if (s.duplicata.Count() > 0 && (!soma.isZero() || !nfce || !s.vlliquido.isZero())) {
    // The comparison has no tolerance: three instalments of 33.33 add up to 99.99, which differs
    // from a net value of 100.00 and leads to the question.
    if (soma != s.vlliquido) {
      const std::string pergunta = "O valor líquido da nota (" + app::TXStr::FormatarMoeda(s.vlliquido, 0, "") +
                                   ") difere do valor total das duplicatas (" +
                                   app::TXStr::FormatarMoeda(soma, 0, "") +
                                   ")\rO sistema vai ajustar o valor das duplicatas de acordo com o valor da nota.\r"
                                   "Ajustar?";
      // Automatic mode adjusts without asking. A person who answers no keeps the receivables as
      // they are, and the document is still filled.
      if (automatico || session().interaction().ask(core::MessageKind::Confirmation, pergunta,
                                                    core::ButtonYes | core::ButtonNo) == core::ButtonYes)
        regerarDuplicatas();
    }
  } else if (s.duplicata.Count() > 0 && nfce) {
    s.Calcular();
    s.Update();
    regerarDuplicatas();
  } else if (s.duplicata.Count() == 0 && nfce) {
    if (s.vlliquido.isZero()) s.Calcular();
    // Nothing to receive (the whole sale given as discount): no title, and the
    // document says it was not paid.
    if (s.vlliquido.isZero()) return;
    // The defaults fill only what is zero, so a payment kind or condition already chosen is kept.
    // They are saved before the receivables are made.
    if (s.cdtpag == 0) s.cdtpag = 99;
    if (s.cdcondpagto == 0) {
      s.cdcondpagto = static_cast<std::int32_t>(persistence::XRegistro::NameToCode("condpagto", "A VISTA"));
      if (s.cdcondpagto == 0)
        throw core::ValidationError(
            "Contas a Receber é obrigatório para NFC-e e a não existe a condição \"A VISTA\".");
    }
    s.Update();
    regerarDuplicatas();
  }
}

// ---------------------------------------------------------------- recording

void TControllerFaturamentoNFE::gravarAutorizacao(nfe::NotaFiscal& nota) {
  const nfe::TProcNFe& p = nota.NFe().procNFe;
  ServiceAnswer a;
  a.key = !p.chNFe.empty() ? p.chNFe : nota.NumID();
  // The key is recorded as bare digits: "NFe" followed by 44 digits is 47 characters, and cutting
  // the first 3 leaves the 44.
  if (core::lowerAscii(a.key).rfind("nfe", 0) == 0) a.key = a.key.substr(3);
  a.protocol = p.nProt;
  a.received = p.dhRecbto;
  a.processed = nota.XMLOriginal();
  Estrada estrada(*this, false);
  db::Transaction tr(session().confire());
  estrada.recordAuthorisation(tr, SignedCopy{}, a);
  tr.commit();
  recarregar();
}

// Mirrors gravarAutorizacao, but here the signed copy carries the key and text, and the answer
// passed on is empty.
void TControllerFaturamentoNFE::gravarDenegacao(const std::string& chave, const std::string& xml) {
  SignedCopy copia;
  copia.key = core::lowerAscii(chave).find("nfe") != std::string::npos ? chave.substr(3) : chave;
  copia.xml = xml;
  Estrada estrada(*this, false);
  db::Transaction tr(session().confire());
  estrada.recordDenial(tr, copia, ServiceAnswer{});
  tr.commit();
  recarregar();
}

void TControllerFaturamentoNFE::posEnvio(bool automatico) {
  invoicing::TSaida& s = *fsaida;
  const bool nfce = s.nudocfiscalicms == "65";
  core::Interaction& pessoa = session().interaction();
  // Settlement of an NFC-e, printing and mailing come after the authorisation is
  // recorded; a failure of one of them stops neither the others nor the record.
  auto protegido = [&](const std::function<void()>& passo) {
    try {
      passo();
    } catch (const std::exception& e) {
      pessoa.ask(core::MessageKind::Error, persistence::MensagemErro(e), core::ButtonOk);
    }
  };
  if (nfce) protegido([&] { invoicing::TModelSaida::BaixaAutomaticaNFCe(s); });
  // Automatic mode ends after the settlement, so the type's automatic e-mail address gets nothing
  // either.
  if (automatico) return;
  protegido([&] { imprimir(); });
  if (!nfce)
    protegido([&] {
      if (pessoa.ask(core::MessageKind::Confirmation, "Enviar email destinatário?", core::ButtonYes | core::ButtonNo) ==
          core::ButtonYes)
        emailDestinatario();
    });
  // This address does not depend on the answer to the question above: the recipient and this
  // address may both be mailed.
  const std::string automaticoEmail = core::trimBlanks(s.tpsaida.emailenvioautomatico);
  if (!automaticoEmail.empty())
    protegido([&] {
      // The count is tested as well, because CarregarXML also returns true with no document loaded
      // when the invoice is in "99".
      if (!CarregarXML(s, *fZAZiNFe) || fZAZiNFe->NotasFiscais.Count() == 0)
        throw core::ValidationError("Nota Fiscal eletrônica inexistente.\rNão é possível enviar e-mail.");
      enviarEmailDocumento(false, {}, automaticoEmail);
    });
}

}  // namespace orvane::einvoice
