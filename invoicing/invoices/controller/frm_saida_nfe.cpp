// The invoice form's electronic-document actions: their states for the
// invoice shown and the cancellation of the invoice.
#include "invoicing/invoices/controller/frm_saida_nfe.h"

#include <exception>

#include "core/errors.h"
#include "core/interaction.h"
#include "fiscal/books/model/lp1a.h"
#include "invoicing/invoices/controller/frm_saida.h"
#include "invoicing/invoices/controller/saida_servicos.h"
#include "invoicing/invoices/model/saida.h"
#include "invoicing/invoices/orm/saidareferenciada.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "session/company/orm/empresa.h"
#include "persistence/rotina/erro_banco.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/widgets/formsurface.h"

namespace orvane::invoicing {

namespace db = platform::db;
using core::ValidationError;
using persistence::session;

namespace {

std::string txt(const db::Dataset& ds, const char* c) { return ds.field(c).asString(); }
bool temLinha(const db::Dataset& ds) { return ds.active() && !ds.isEmpty(); }
// NF-e, NFC-e and NFCom: documents authorised by the tax authority.
bool eletronica(const std::string& modelo) { return modelo == "55" || modelo == "65" || modelo == "62"; }

// An NF-e or NFC-e whose document the authority has not (or not surely)
// received: "98" and, for an NFC-e, "96" not yet sent; "99" sent without an answer.
bool naoEnviada(const std::string& modelo, const std::string& st) {
  return eletronica(modelo) && (st == "98" || (modelo == "65" && st == "96"));
}
bool semRetorno(const std::string& modelo, const std::string& st) { return eletronica(modelo) && st == "99"; }

}  // namespace

bool TControllerFrmSaidaNFe::armazenado() const {
  db::Query& q = f_.qry();
  if (!temLinha(q)) return false;
  return persistence::TGetSQL::getInt(
             "select count(*) from saidaxml where cdempresa = :e and cdsaida = :c and cdtpsaidaxml = 1 and dsxml is "
             "not null",
             {{"e", session().cdempresa()}, {"c", q.field("cdsaida").asInt64()}}) > 0;
}

bool TControllerFrmSaidaNFe::limpezaPendente() const {
  db::Query& q = f_.qry();
  if (!temLinha(q) || txt(q, "nustdocumento") != "02" || txt(q, "nuprotocolocancelamento").empty()) return false;
  return temLinha(f_.qryitsaida()) || temLinha(f_.qryduplicata()) || temLinha(f_.qryautpagto());
}

void TControllerFrmSaidaNFe::regrasAcoes() {
  Loadnfe();
  platform::widgets::FormSurface* s = f_.surface();
  if (!s) return;
  db::Query& q = f_.qry();
  const bool registro = temLinha(q) && !q.editing();
  const TTpSaida& tp = f_.ftela().tela.tpsaida;
  auto estado = [s](const char* acao, bool liga) {
    if (!s->has(acao)) return;
    s->setVisible(acao, liga);
    s->setEnabled(acao, liga);
  };
  // The import declaration of the items: only for types of imports.
  estado("actImportacao", (temLinha(q) || q.editing()) && tp.boimportacao == "S");
  // The invoice e-mails through the invoice report: invoices without a key.
  const bool semChave = temLinha(q) && txt(q, "nuchavenfe").empty();
  estado("actemailnotafiscal", registro && semChave);
  estado("actemailnotafiscalboleto", registro && semChave);
  // Apportionment follows the account rule of the type and the company; an
  // apportioned invoice has no account of its own on its items.
  const bool contas = tp.boplconta == "S" && sessionLists().Empresa().boplconta == "S";
  estado("actrateio", registro && contas);
  estado("actrateioitem", registro && contas && txt(q, "borateio") != "S");
  // Re-splitting the receivables: a type with receivables, browsing, none of
  // the invoice's receivables settled.
  // (Browsing, the receivables' rows are the stored ones; settled amounts are never negative.)
  db::Query& dup = f_.qryduplicata();
  const bool redefinir = registro && tp.boduplicata == "S" &&
                         !(dup.active() && dup.hasField("vlbaixa") && dup.sumDouble("vlbaixa") != 0);
  estado("actredefinir", redefinir);
  estado("actalterarnusaida", registro);
  // Rental items by the rental's number: a type and a company that bill rentals.
  const bool locacao = registro && tp.bolocacao == "S" && sessionLists().Empresa().bolocacao == "S";
  estado("actadicionarLocacao", locacao);
  estado("actadicionarlocacaocodigo", locacao);
}

void TControllerFrmSaidaNFe::Loadnfe() {
  platform::widgets::FormSurface* s = f_.surface();
  if (!s) return;
  db::Query& q = f_.qry();
  const bool registro = temLinha(q) && !q.editing();
  const std::string st = registro ? txt(q, "nustdocumento") : std::string();
  const std::string modelo = registro ? txt(q, "nudocfiscalicms") : std::string();
  const bool guardado = registro && armazenado();
  auto estado = [s](const char* acao, bool liga) {
    if (!s->has(acao)) return;
    s->setVisible(acao, liga);
    s->setEnabled(acao, liga);
  };
  estado("actcancelarnota", registro && (listaStdocumento().bocancelar(st) || limpezaPendente()));
  const bool enviado = guardado && st != "99";
  for (const char* a : {"actnfeenviaremail", "actnfeemaildestinatario", "actnfegerarpdf"}) estado(a, enviado);
  estado("actnfeemail", enviado && (modelo == "55" || modelo == "65" || modelo == "62"));
  estado("actemailnfeboleto", enviado && (modelo == "55" || modelo == "62"));
  estado("actnfseemail", enviado && modelo == "98");
  estado("actnfseboletoemail", enviado && modelo == "98");
  estado("actemailboleto", enviado);
  estado("actnfeenviar", registro && !enviado);
  // "Enviar" of the NFSE menu: any service invoice; another one unless stored with a
  // status other than "00" and "99".
  estado("actnfseGerarEnviarSincrono", registro && !(guardado && st != "00" && st != "99" && modelo != "98"));
  estado("actnfeValidar", registro && !enviado);
  estado("actnfe", registro && !guardado);
  // NFCom has no correction letter.
  estado("actcartacorrecao", enviado && modelo != "62");
  estado("actnfeconsultacadastro", guardado);
  // The authority is asked about an invoice browsed, never about none.
  if (s->has("actnfeconsultar")) s->setEnabled("actnfeconsultar", registro);
}

void TControllerFrmSaidaNFe::actcancelarnotaExecute() {
  db::Query& q = f_.qry();
  if (!temLinha(q) || q.editing()) return;
  TSaida& t = f_.ftela().tela;
  const auto cdsaida = static_cast<std::int32_t>(q.field("cdsaida").asInt64());
  const std::string st = txt(q, "nustdocumento");
  const std::string modelo = txt(q, "nudocfiscalicms");
  const std::string numero = txt(q, "nusaida");
  const bool pendente = limpezaPendente();
  if (modelo == "2D") throw ValidationError("Cupom fiscal não pode ser cancelado.");
  // The statuses of a document the authority has not answered have texts of
  // their own below.
  if (!pendente && !listaStdocumento().bocancelar(st) && !naoEnviada(modelo, st) && !semRetorno(modelo, st))
    throw ValidationError("Nota já está cancelada.");
  if (t.duplicata.ExisteBaixa())
    throw ValidationError(
        "Não é possível cancelar a nota.\rExiste baixa no contas a receber.\rExclua a baixa para poder continuar.");
  if (t.autpagto.ExisteBaixa())
    throw ValidationError(
        "Não é possível cancelar a nota.\rExiste baixa no contas a pagar.\rExclua a baixa para poder continuar.");
  const std::string codigo = std::to_string(cdsaida);
  if (TControllerSaidaServicos::NotaFiscalFazParteLivroProducao(codigo))
    throw ValidationError("Não é possível cancelar a nota porque ela faz parte de um livro de produção.");
  if (TControllerSaidaServicos::EntradaEstoqueNotaFazParteLivroProducao(codigo))
    throw ValidationError(
        "Não é possível cancelar a nota porque a sua entrada de estoque faz parte de um livro de produção.");
  if (naoEnviada(modelo, st))
    throw ValidationError("Não pode cancelar uma nota fiscal eletrônica que ainda não foi enviada.");
  if (semRetorno(modelo, st))
    throw ValidationError("Não pode cancelar uma nota fiscal eletrônica que ainda não teve o retorno da SEFAZ.");
  if (sessionLists().Empresa().bolivrofiscal == "S" && !q.field("dtemissao").isNull() &&
      !fiscal::TControllerLp1a::PermiteAlterarNota(q.field("dtemissao").asDate()))
    throw ValidationError(
        "Não é permitido cancelar uma nota fiscal\rquando já existe um livro fiscal na data de emissão do "
        "documento.\rExclua o livro fiscal para continuar.");
  if (modelo == "01" && t.tpsaida.bolocacao == "S") {
    const std::int32_t locacao = t.itsaida.cdlocacaocomperiodoposterior();
    if (locacao != 0)
      throw ValidationError("Não pode cancelar porque a locação " + std::to_string(locacao) + " " +
                            "tem uma renovação após esta fatura.");
  }
  {
    std::int32_t cobranca = 0;
    std::string titulo;
    if (t.duplicata.checkcobrancaviculada(cobranca, titulo))
      throw ValidationError("A cobrancça " + std::to_string(cobranca) + " " + "está vinculada ao contas a receber " +
                            titulo + ".");
  }
  if (!session().interaction().confirm("Tem certeza que deseja cancelar a nota " + numero + "?")) return;

  // What the invoice moved is taken back as its status before the
  // cancellation had it. A clean-up left pending has lost that status: the
  // purpose gives it, as the save sets it.
  std::string anterior = st;
  if (pendente) {
    const auto finalidade = q.field("cdnfefinalidade").asInt64();
    anterior = finalidade == 2 ? "06" : finalidade == 3 ? "08" : "00";
  }
  bool aceito = false;
  if (!pendente && (eletronica(modelo) || modelo == "62") && armazenado()) {
    if (!operacoes.cancelar) throw ValidationError("O cancelamento da nota eletrônica não está disponível.");
    if (!operacoes.cancelar(cdsaida)) {
      f_.Abrir(cdsaida);
      return;
    }
    aceito = true;
  }
  if (!pendente && modelo == "01") {
    std::string justificativa;
    if (!operacoes.justificativa || !operacoes.justificativa(justificativa)) return;
    TModelSaida::AtualizarCancelamentoNota({}, {}, justificativa, cdsaida);
  }
  try {
    TModelSaida::CancelarNF(cdsaida, "02", anterior);
  } catch (const std::exception& e) {
    f_.Abrir(cdsaida);
    if (!aceito && !pendente) throw;
    throw ValidationError("A nota " + numero +
                          " está cancelada na SEFAZ, mas o cancelamento no sistema não foi concluído:\r" + persistence::MensagemErro(e) +
                          "\rCancele a nota novamente para concluir.");
  }
  f_.Abrir(cdsaida);
}

}  // namespace orvane::invoicing
