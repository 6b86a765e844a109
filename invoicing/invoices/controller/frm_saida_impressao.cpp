// The invoice form's reports, invoice e-mail, stored-document exports and
// import totals.
#include "invoicing/invoices/controller/frm_saida_impressao.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "finance/bank/advances/model/adiantamentos.h"
#include "finance/titles/receivables/controller/boleto_duplicata.h"
#include "finance/titles/receivables/controller/duplicata.h"
#include "finance/titles/receivables/orm/duplicata.h"
#include "invoicing/invoices/controller/frm_saida.h"
#include "invoicing/invoices/model/saida.h"
#include "messaging/email/classe/formatar_email.h"
#include "messaging/email/model/eventoemail.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "reports/print/classe/print.h"

namespace orvane::invoicing {

namespace db = platform::db;
namespace fs = std::filesystem;
using persistence::session;

namespace {

// The shared guard of these actions. A dataset that is not open answers false before isEmpty() is
// asked, so callers may test a grid whose query was not opened yet.
bool temLinha(const db::Dataset& ds) { return ds.active() && !ds.isEmpty(); }
// The key of the current row as text. No row, no such column and a null value all give the empty
// string, so a caller has one test to make before it builds a report condition or a file name.
std::string codigo(const db::Dataset& ds, const char* campo) {
  return temLinha(ds) && ds.hasField(campo) && !ds.field(campo).isNull() ? core::formatInt(ds.field(campo).asInt64())
                                                                          : std::string();
}

// The text written beside the file and renamed over it once whole: a write
// that fails (a full disk, no right to the folder) leaves no half file and
// the former one as it was.
void gravar(const fs::path& arquivo, const std::string& texto) {
  fs::path temporario = arquivo;
  // The suffix goes after the whole name, so 120.xml is written as 120.xml.tmp in the same folder.
  // Staying in that folder keeps the rename on one volume, where it replaces the name in one step.
  temporario += ".tmp";
  bool gravado = false;
  {
    // Binary mode keeps the line ends of the stored text as they are. The inner block closes the
    // stream before the rename, because Windows refuses to rename a file that is still open.
    std::ofstream out(temporario, std::ios::binary | std::ios::trunc);
    out << texto;
    // Buffered text may meet a full disk only when it is pushed out, so the flush has to come
    // before the stream's state is read into `gravado`.
    out.flush();
    gravado = static_cast<bool>(out);
  }
  std::error_code ec;
  if (gravado) fs::rename(temporario, arquivo, ec);
  if (!gravado || ec) {
    // The outcome of this removal is ignored: `ec` is reused only to keep remove() from throwing
    // its own error in place of the message below.
    fs::remove(temporario, ec);
    throw core::ValidationError("Não foi possível gravar o arquivo " + arquivo.string() + ".");
  }
}

// The receivables of the invoice shown, as stored, in the grid's order;
// `abertas` keeps only the open ones (status 1 or 4).
finance::TduplicataList duplicatasDaNota(TControllerFrmSaida& f, bool abertas) {
  // The company comes from the invoice's own row, not from the session. Both fields are read
  // without a test, so callers first make sure that the header has a row.
  finance::TduplicataList lista;
  lista.LerSql(std::string("select * from duplicata where cdempresa=:e and cdsaida=:s") +
                   (abertas ? " and cdstduplicata in (1, 4)" : "") + " order by cdduplicata",
               {{"e", f.qry().field("cdempresa").asInt64()}, {"s", f.qry().field("cdsaida").asInt64()}});
  return lista;
}

}  // namespace

// Fills the conditions the chosen report expects and hands them to the print form. Nothing is
// printed, and no message is given, without an invoice, without the focused receivable a report
// needs, or for a number not listed in the switch.
void TControllerFrmSaidaImpressao::Relatorio(TControllerFrmSaida& f, std::int32_t cdreport, bool email) {
  const std::string cdsaida = codigo(f.qry(), "cdsaida");
  if (cdsaida.empty()) return;
  const std::string titulo = codigo(f.qryduplicata(), "cdduplicata");
  // A report for e-mail is bound to the company of the invoice; a printed one to the company of
  // the session.
  const std::string empresa = core::formatInt(email ? f.qry().field("cdempresa").asInt64() : session().cdempresa());
  reports::TParamReport p;
  p.inicializar();
  p.cdreport = cdreport;
  switch (cdreport) {
    case 331:
      if (titulo.empty()) return;
      // Reports 331 and 517 take bare codes in the two conditions, while 548 and 88 take a whole
      // where clause in the first one. Mixing the two forms would give the report a condition it
      // cannot use.
      p.sqlwhere = titulo;
      p.sqlwhere2 = empresa;
      break;
    case 517:
      p.sqlwhere = cdsaida;
      p.sqlwhere2 = empresa;
      break;
    case 548:
      // For company 1 and invoice 250 this gives "where saida.cdempresa=1 and saida.cdsaida=250".
      // Both values are integers formatted above, so they need no quotes.
      p.sqlwhere = "where saida.cdempresa=" + empresa + " " + "and saida.cdsaida=" + cdsaida;
      break;
    case 88:
      if (titulo.empty()) return;
      p.sqlwhere = "where saida.cdempresa=" + empresa + " " + "and duplicata.cdduplicata=" + titulo;
      break;
    default:
      return;
  }
  if (email) p.dssaida = "email";
  reports::TfrmPrint::print(p);
}

void TControllerFrmSaidaImpressao::actemailnotafiscalExecute(TControllerFrmSaida& f) {
  const std::string cdsaida = codigo(f.qry(), "cdsaida");
  // The report receives just the invoice's code, so values still being typed in the form would not
  // go with it. An invoice in edit is therefore left alone.
  if (cdsaida.empty() || f.qry().editing()) return;
  const TSaida& t = f.ftela().tela;
  t.tpsaida.verificarConfiguracaoEmail();
  reports::TParamReport p;
  p.inicializar();
  TModelSaida::set_lista_cco(t, p.email, p.listaemail);
  p.cdreport = 325;
  p.sqlwhere = cdsaida;
  p.sqlwhere2 = core::formatInt(session().cdempresa());
  p.dssaida = "email";
  p.dstitulo = t.tpsaida.dstituloemail;
  p.dsassunto = t.tpsaida.dsassuntoemail;
  reports::TfrmPrint::print(p);
}

void TControllerFrmSaidaImpressao::actemailnotafiscalboletoExecute(TControllerFrmSaida& f) {
  const std::string cdsaida = codigo(f.qry(), "cdsaida");
  if (cdsaida.empty() || f.qry().editing()) return;
  const TSaida& t = f.ftela().tela;
  t.tpsaida.verificarConfiguracaoEmail();
  std::string email, copias;
  TModelSaida::set_lista_cco(t, email, copias);
  reports::TParamReport p;
  p.inicializar();
  p.cdreport = 325;
  p.sqlwhere = cdsaida;
  p.sqlwhere2 = core::formatInt(session().cdempresa());
  p.dssaida = "pdf";
  // Unlike the plain e-mail action, which passes the report to print(), this one needs the name of
  // the file made, because the slips have to join it in one message.
  std::string arquivos = reports::TfrmPrint::gerar_arquivo_relatorio(p);
  finance::TduplicataList duplicatas = duplicatasDaNota(f, false);
  const std::string boletos = finance::TBoletoDuplicatas::GerarListaPDFBoleto(duplicatas, 0, "dsboleto");
  // The attachment list is one string with a carriage return between entries. The separator is
  // added only when there are slips, so an invoice without receivables leaves no empty entry at
  // the end.
  if (!boletos.empty()) arquivos += "\r" + boletos;
  messaging::TPFormatarEmail pedido;
  pedido.inicializarNota();
  pedido.dstitulo = messaging::TModelEventoEmail::TratarTitulo(t.tpsaida.dstituloemail, f.qry());
  pedido.dsassunto = messaging::TModelEventoEmail::TratarAssunto(t.tpsaida.dsassuntoemail, f.qry());
  pedido.email = email;
  pedido.listaemail = copias;
  pedido.listfile = arquivos;
  pedido.tpenvio = core::formatInt(persistence::TGetSQL::getInt(
      "select tpenvio from empresaemail where cdempresa=:e", {{"e", f.qry().field("cdempresa").asInt64()}}));
  messaging::Formatar_Email(pedido);
}

void TControllerFrmSaidaImpressao::actimprimirboletoExecute(TControllerFrmSaida& f, bool carne) {
  db::Query& q = f.qry();
  db::Query& d = f.qryduplicata();
  if (!temLinha(q) || !temLinha(d) || d.field("cdduplicata").isNull()) return;
  core::Interaction& pessoa = session().interaction();
  const std::int64_t cliente = q.field("cdcliente").isNull() ? 0 : q.field("cdcliente").asInt64();
  // An invoice without a customer, such as one addressed to a supplier, has code 0 here and skips
  // both the advance lookup and the question. A refusal ends the action with nothing printed.
  if (cliente != 0 &&
      finance::TModelAdntCliente::ClientePossuiAdiantamento(q.field("cdempresa").asInt64(), cliente) &&
      !pessoa.confirm("Cliente possui adiantamento.\rDeseja realmente imprimir a boleta?"))
    return;
  // Testing the focused receivable is enough for the whole list, since the receivables printed
  // below belong to the same invoice.
  if (!finance::TControllerDuplicata::verificarSeNota55JaFoiEnviada(
          static_cast<std::int32_t>(d.field("cdduplicata").asInt64())))
    throw core::ValidationError(
        "Não é possível emitir boleto de uma nota fiscal eletrônica que não tenha sido enviada.\rFavor enviar a "
        "nota para depois imprimir o boleto.");
  finance::TduplicataList abertas = duplicatasDaNota(f, true);
  if (abertas.empty()) return;
  if (carne) {
    finance::TBoletoDuplicatas::ImprimirCarneZazi(abertas);
    return;
  }
  // An empty setting is passed as 0. It is taken from the focused receivable and applies to all
  // the slips of this run; the carnet above does not use it.
  const std::int32_t setboleto =
      d.field("cdsetboleto").isNull() ? 0 : static_cast<std::int32_t>(d.field("cdsetboleto").asInt64());
  finance::TBoletoDuplicatas::ImprimirBoletoZazi(abertas, setboleto, "dsboleto");
}

void TControllerFrmSaidaImpressao::actemailboletoExecute(TControllerFrmSaida& f) {
  if (!temLinha(f.qry()) || !temLinha(f.qryduplicata())) return;
  messaging::TPFormatarEmail pedido;
  pedido.inicializar(false);
  pedido.bodeletefile = false;
  finance::TduplicataList duplicatas = duplicatasDaNota(f, false);
  pedido.listfile = finance::TBoletoDuplicatas::GerarListaPDFBoleto(duplicatas, 0, "dsboleto");
  messaging::Formatar_Email(pedido);
}

void TControllerFrmSaidaImpressao::actexportarsaidaxmlExecute(TControllerFrmSaida& f) {
  db::Query& x = f.qrysaidaxml();
  if (!temLinha(x)) return;
  const std::string texto = x.field("dsxml").asString();
  // Tested before the folder is asked for, so nobody chooses a folder for a row that has no text
  // to export.
  if (texto.empty()) return;
  core::Interaction& pessoa = session().interaction();
  const auto pasta = pessoa.chooseFolder("Selecione o diretório");
  if (!pasta) return;
  // A failed write throws out of gravar(), so the message of completion below is reached only with
  // the file in place.
  gravar(*pasta / (codigo(x, "cdsaidaxml") + ".xml"), texto);
  pessoa.inform("Exportação concluída!");
}

void TControllerFrmSaidaImpressao::actexportarXMLCartaCorrecaoExecute(TControllerFrmSaida& f) {
  db::Query& c = f.qrycartacorrecao();
  if (!temLinha(c) || !c.hasField("dsxml") || c.field("dsxml").asString().empty()) return;
  core::Interaction& pessoa = session().interaction();
  const auto pasta = pessoa.chooseFolder("Selecione o diretório");
  if (!pasta) return;
  // Named by the key's digits and the sequence: a key read from an imported
  // file never leads the file out of the chosen folder.
  std::string chave;
  // Everything but digits is dropped: "../35-19" becomes "3519", with no separator or dot left to
  // form a path.
  for (char ch : f.qry().field("nuchavenfe").asString())
    if (ch >= '0' && ch <= '9') chave += ch;
  gravar(*pasta / (chave + codigo(c, "nseqevento")), c.field("dsxml").asString());
  pessoa.inform("XML exportado com sucesso.");
}

void TControllerFrmSaidaImpressao::AtualizarImportacao(TControllerFrmSaida& f) {
  db::Query& q = f.qry();
  if (!temLinha(q)) return;
  const db::Params p{{"e", session().cdempresa()}, {"s", q.field("cdsaida").asInt64()}};
  // A column name cannot be bound as a parameter, so it is joined into the text; the two callers
  // below pass literals. The company and the invoice stay bound.
  auto soma = [&p](const char* coluna) {
    return persistence::TGetSQL::getCurr(std::string("select sum(") + coluna +
                                             ") from itsaidaimportacao where cdempresa=:e and cditsaida in (select "
                                             "cditsaida from itsaida where cdempresa=:e and cdsaida=:s)",
                                         p);
  };
  const core::Currency ii = soma("vlii");
  const core::Currency afrmm = soma("vafrmm");
  // The header is not put in edit here: the totals are written only when the form is already
  // editing, and saving them is left to that edit.
  if (!q.editing()) return;
  q.field("vlii").setCurrency(ii);
  q.field("vafrmm").setCurrency(afrmm);
}

}  // namespace orvane::invoicing
