// The header field rules of the invoice form: type, recipient, payment terms,
// representative, carrier, plate, dates, purpose, CFOP, payment means,
// discount and amounts. Each is the validation handler of its field in the
// group "saida"; writing a field from code runs its rule.
#include <cmath>

#include "session/classe/sessao.h"
#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "finance/titles/receivables/orm/duplicata.h"
#include "invoicing/invoices/controller/frm_saida.h"
#include "invoicing/invoices/model/saida.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "invoicing/series/model/serie.h"
#include "masterdata/carriers/orm/transportadora.h"
#include "session/company/orm/empresa.h"
#include "masterdata/customers/model/cliente.h"
#include "masterdata/customers/orm/cliente.h"
#include "masterdata/payment/model/condpagto.h"
#include "masterdata/suppliers/orm/fornecedor.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/validacao.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/widgets/formsurface.h"
#include "ui/record/classe/servicos_contabeis.h"

namespace orvane::invoicing {

namespace db = platform::db;
using core::Currency;
using core::ValidationError;
using persistence::session;
using persistence::TGetSQL;
using persistence::XRegistro;
using DsState = db::Dataset::State;

namespace {

core::Interaction& pessoa() { return session().interaction(); }
// Exact match on "S": an empty, null-read or "N" flag all count as no, so a flag the type or the
// record never set leaves its feature off.
bool sim(const std::string& s) { return s == "S"; }
std::string txt(const db::Dataset& ds, const char* c) { return ds.field(c).asString(); }
std::int64_t num(const db::Dataset& ds, const char* c) { return ds.field(c).asInt64(); }
// A row already in edit or being inserted is left in that state, so what was typed in it stays;
// only a row in Browse is opened. The loops below call it before each write.
void editar(db::Dataset& ds) {
  if (ds.state() == DsState::Browse) ds.edit();
}
const masterdata::TEmpresa& empresa() { return sessionLists().Empresa(); }
std::string inexistente(const std::string& codigo, const std::string& tabela) {
  return "Código " + codigo + " inexistente na tabela " + tabela;
}
// Only the digits of a document number.
std::string digitos(const std::string& s) {
  // Punctuation, spaces and letters drop out, so "12.3-4" gives "1234" and a mask with no digit
  // typed gives "". The document checks below rely on that: they test the result for empty, not
  // the raw text.
  std::string out;
  for (char c : s)
    if (c >= '0' && c <= '9') out += c;
  return out;
}

}  // namespace

// Installs every header rule once on the main query, all in the group "saida" so that a suspension
// of that group silences them together. A rule that throws refuses the value. Since rules write
// other fields, each write below may start a further rule before the next statement runs.
void TControllerFrmSaida::ligarCabecalho() {
  db::Query& q = *qry_;
  // Adapts a member function to the handler type. The inner handler holds `this` and the member
  // pointer by value, because it outlives this call; it must not hold `q` or `campo`.
  auto regra = [this, &q](const char* campo, void (TControllerFrmSaida::*f)(db::Field&)) {
    q.onValidate(campo, [this, f](db::Field& fd) { (this->*f)(fd); }, "saida");
  };
  regra("cdtpsaida", &TControllerFrmSaida::qryCDTPSAIDAValidate);
  regra("cdcliente", &TControllerFrmSaida::qryCDCLIENTEValidate);
  regra("cdfornecedor", &TControllerFrmSaida::qryCDFORNECEDORValidate);
  regra("cdcondpagto", &TControllerFrmSaida::qryCDCONDPAGTOValidate);
  regra("cdrepresentante", &TControllerFrmSaida::qryCDREPRESENTANTEValidate);
  regra("cdtransportadora", &TControllerFrmSaida::qryCDTRANSPORTADORAValidate);
  regra("dtemissao", &TControllerFrmSaida::qryDTEMISSAOValidate);
  regra("dtsaida", &TControllerFrmSaida::qryDTSAIDAValidate);
  regra("cdnfefinalidade", &TControllerFrmSaida::qryCDNFEFINALIDADEValidate);
  regra("cdcfop", &TControllerFrmSaida::qryCDCFOPValidate);
  regra("cdtpcobranca", &TControllerFrmSaida::qryCDTPCOBRANCAValidate);
  regra("cdnfsetribnac", &TControllerFrmSaida::qryCDNFSETRIBNACValidate);
  regra("prdesconto", &TControllerFrmSaida::qryPRDESCONTOValidate);
  regra("vldesconto", &TControllerFrmSaida::qryVLDESCONTOValidate);
  q.onValidate("tpforncliente", [this](db::Field&) { rotuloDestinatario(); }, "saida");
  q.onValidate("cddestinooperacao", [this](db::Field&) { rotuloDestinatario(); }, "saida");
  // The service's municipality with its name; the works' postal code fills
  // the works' address.
  q.onValidate(
      "cdmunicipio", [this](db::Field&) { persistence::ValidarMunicipio(*qry_, "cdmunicipio", "nmmunicipio"); },
      "saida");
  q.onValidate("nucepobra", [this](db::Field&) { XRegistro::ConsistirCep(*qry_, "obra"); }, "saida");
  q.onValidate(
      "nuplaca",
      [](db::Field& f) {
        // An empty plate passes, so it can be cleared. Otherwise the length is counted in
        // characters, not bytes, and must be exactly 7: "ABC1234" passes, "ABC-1234" has 8 and is
        // refused.
        const std::string p = f.asString();
        if (!p.empty() && core::utf8Length(p) != 7) throw ValidationError("Preenchimento inválido da Placa.", "nuplaca");
      },
      "saida");
  q.onValidate(
      "boconsumidorfinal",
      [this](db::Field& f) {
        // Only turning the flag on needs the items looked at; turning it off cannot conflict with
        // their situations.
        if (f.asString() == "S") consumidorFinalItens();
      },
      "saida");
  // Builds the rule for an amount given either once in the header or per item: at "S" the header
  // box is disabled and the item column shown, at any other value the reverse. The two names are
  // kept as bare pointers, so pass string literals, which outlive the handler.
  auto porItem = [this](const char* cabecalho, const char* coluna) {
    return [this, cabecalho, coluna](db::Field& f) {
      const bool item = f.asString() == "S";
      if (tem(cabecalho)) surface_->setEnabled(cabecalho, !item);
      if (tela_.colunaItem) tela_.colunaItem(coluna, item);
    };
  };
  q.onValidate("bofreteitem", porItem("edtvlfrete", "vlfrete"), "saida");
  q.onValidate("booutdespesaitem", porItem("edtvloutdespesa", "vloutdespesa"), "saida");
  // The same switch as the two above, written out because the discount has two header boxes and
  // two item columns, percentage and amount, that must change together.
  q.onValidate(
      "boitemdesconto",
      [this](db::Field& f) {
        const bool item = f.asString() == "S";
        for (const char* c : {"edtprdesconto", "edtvldesconto"})
          if (tem(c)) surface_->setEnabled(c, !item);
        if (tela_.colunaItem) {
          tela_.colunaItem("prdesconto", item);
          tela_.colunaItem("vldesconto", item);
        }
      },
      "saida");
  q.onValidate("boicmsajusteitem", [this](db::Field& f) { mostrarAjusteIcms(f.asString() == "S"); }, "saida");
  q.onValidate(
      "boratearpeso",
      [this](db::Field& f) {
        for (const char* c : {"edtpsbruto", "edtpsliquido"})
          if (tem(c)) surface_->setVisible(c, f.asString() == "S");
      },
      "saida");
  q.onValidate(
      "tpdevolucao",
      [this](db::Field& f) {
        {
          // Another kind of return starts with no referenced documents. The row in edit is
          // cancelled first so that it is not posted half typed, and the rows go under suspension
          // so that removing them runs no field rule. Deleting moves the cursor by itself, hence
          // the loop tests for empty instead of calling next().
          Suspensao s(*this);
          db::Query& r = *qrysaidareferenciada_;
          if (r.editing()) r.cancel();
          while (r.active() && !r.isEmpty()) r.deleteRecord();
        }
        // A fiscal coupon is referenced by its number only: no key columns.
        const bool chave = f.asString() != "C";
        if (tela_.colunaReferenciada)
          for (const char* c : {"nuchavenfe", "bodigitarchave"}) tela_.colunaReferenciada(c, chave);
      },
      "saida");
  // The amounts that change the totals.
  for (const char* c : {"vlfrete", "vlseguro", "prcomissao", "psbruto", "psliquido", "boajustevlicmsajuste"})
    q.onValidate(c, [this](db::Field&) { Calcular(); }, "saida");
  q.onValidate(
      "vloutdespesa",
      [this](db::Field& f) {
        // The refusal comes before Calcular, so the totals are not computed from a negative
        // amount. Zero is accepted. The adjustment rate and base below keep the same order.
        if (f.asCurrency() < Currency()) throw ValidationError("Valor de outras despesas não pode ser negativo.", f.name());
        Calcular();
      },
      "saida");
  q.onValidate(
      "alicmsajuste",
      [this](db::Field& f) {
        if (f.asDouble() < 0) throw ValidationError("Alíquota de ICMS de Ajuste não pode ser negativo.", f.name());
        Calcular();
      },
      "saida");
  q.onValidate(
      "vlbaseicmsajuste",
      [this](db::Field& f) {
        if (f.asCurrency() < Currency())
          throw ValidationError("Valor Base de ICMS de Ajuste não pode ser negativo.", f.name());
        Calcular();
      },
      "saida");
  // The payment means and the texts mirrored into the receivables.
  q.onValidate(
      "cdtpag",
      [this](db::Field& f) {
        masterdata::TControllerTpag::ConsistirBoAtivar(f);
        // A code of zero means none chosen and goes into the titles as null, not as the code 0.
        // The check above runs first, so a refused code reaches no title. Settled titles take the
        // value too, as the last argument is left at its default.
        espelharDuplicatas("cdtpag", f.asInt64() == 0 ? core::Value(core::Null{}) : core::Value(f.asInt64()));
      },
      "saida");
  q.onValidate(
      "cdtband",
      [this](db::Field& f) {
        espelharDuplicatas("cdtband", f.asInt64() == 0 ? core::Value(core::Null{}) : core::Value(f.asInt64()));
      },
      "saida");
  q.onValidate(
      "caut",
      [this](db::Field& f) {
        espelharDuplicatas("caut", f.asString().empty() ? core::Value(core::Null{}) : core::Value(f.asString()));
      },
      "saida");
  // The free texts go only to titles of status 1 or 4; the others keep the text they had, unlike
  // the payment codes above, which every title takes.
  q.onValidate(
      "xpag", [this](db::Field& f) { espelharDuplicatas("xpag", core::Value(f.asString()), true); }, "saida");
  q.onValidate(
      "dshistorico", [this](db::Field& f) { espelharDuplicatas("dshistorico", core::Value(f.asString()), true); },
      "saida");
  q.onValidate(
      "nusaida",
      [this](db::Field& f) {
        // Applies to types that build the history from the invoice number. Number 1234 gives "NF
        // 1234 - " followed by the customer's name, or nothing after the dash when there is no
        // customer. The text replaces what was there, and writing it runs the rule of dshistorico,
        // which carries it into the open titles.
        if (!sim(ftela_->tela.tpsaida.bodshistoriconf)) return;
        const std::int64_t cli = num(*qry_, "cdcliente");
        qry_->field("dshistorico").setString("NF " + f.asString() + " - " +
                                             (cli != 0 ? XRegistro::CodeToName("cliente", cli) : std::string()));
      },
      "saida");
  // Account and cost centre: validated, then copied into every item and title.
  q.onValidate(
      "nucntcusto",
      [this](db::Field&) {
        // The check comes first: when it refuses the code by throwing, the copy does not run and
        // the items and titles keep their former cost centre.
        ui::ValidarNucntcusto(*qry_, "", true, true);
        contaNosDetalhes("cntcusto");
      },
      "saida");
  q.onValidate(
      "nuplconta",
      [this](db::Field& f) {
        // The nature is worked out at each validation, not when the rule is installed, because
        // tpentsai changes with the invoice type.
        ui::ValidarNuplconta(f, *qry_, naturezaConta(), "", true);
        contaNosDetalhes("plconta");
      },
      "saida");
  q.onValidate(
      "nudocfiscalicms",
      [this](db::Field& f) {
        // Model "65" fixes two other fields. The final-consumer write runs its own rule, so an
        // item with ICMS situation "101" makes the change of model fail here.
        if (f.asString() != "65") return;
        qry_->field("cdindpres").setString("1");
        qry_->field("boconsumidorfinal").setString("S");
      },
      "saida");
}

// The account nature of the invoice's own entries: revenue for an outgoing
// invoice, expense for an incoming one.
int TControllerFrmSaida::naturezaConta() { return txt(*qry_, "tpentsai") == "E" ? 2 : 1; }

// The header's account ("plconta") or cost centre ("cntcusto") goes into every
// item and title row (cleared there when the header has none); the rows take
// the checked code as it is, without their own rules.
void TControllerFrmSaida::contaNosDetalhes(const std::string& tipo) {
  // The suffix gives three columns: "plconta" becomes cdplconta, nuplconta and nmplconta. Code,
  // number and name travel together so that a row does not show the name of one account beside the
  // code of another.
  const std::string cd = "cd" + tipo, nu = "nu" + tipo, nm = "nm" + tipo;
  Suspensao s(*this);
  std::vector<db::Query*> linhas{qryitsaida_.get(), qryduplicata_.get()};
  // The payables take the account alone; a cost centre goes to the items and receivables only.
  if (tipo == "plconta") linhas.push_back(qryautpagto_.get());
  for (db::Query* d : linhas) {
    if (!d->active() || d->isEmpty()) continue;
    // A row still being typed is posted before the walk, which is about to move the cursor away
    // from it. The position guard then brings the grid back to the row the person was on.
    if (d->editing()) d->post();
    db::DatasetPositionGuard g(*d);
    for (d->first(); !d->eof(); d->next()) {
      editar(*d);
      // A column missing on either side is skipped, since the three datasets need not have the
      // same fields. A null header value is copied as null, which is how clearing the header
      // clears the rows.
      for (const std::string& c : {cd, nu, nm})
        if (d->hasField(c) && qry_->hasField(c)) d->field(c).setValue(qry_->field(c).value());
      d->post();
    }
  }
}

// Every receivable row takes the value (those of status 1 or 4 only when
// `soAbertas`).
void TControllerFrmSaida::espelharDuplicatas(const std::string& campo, const core::Value& v, bool soAbertas) {
  db::Query& d = *qryduplicata_;
  // Nothing to do is not an error: the header rules call this on invoices without titles, and a
  // receivables query lacking the field is left alone.
  if (!d.active() || d.isEmpty() || !d.hasField(campo)) return;
  db::DatasetPositionGuard g(d);
  Suspensao s(*this);
  for (d.first(); !d.eof(); d.next()) {
    const std::int64_t st = num(d, "cdstduplicata");
    // With `soAbertas`, a title of status 2, for example, is passed over before it is opened for
    // edit, so it is neither changed nor posted.
    if (soAbertas && st != 1 && st != 4) continue;
    editar(d);
    d.field(campo).setValue(v);
    d.post();
  }
}

// ================================================================ type

void TControllerFrmSaida::qryCDTPSAIDAValidate(db::Field& f) {
  const std::int32_t cd = f.asInteger();
  // A type of zero, the field cleared, skips all of this block; the item taxes are still applied
  // again at the end.
  if (cd != 0) {
    // An NF-e does not become an NFC-e: refused before anything of the new
    // type is applied.
    {
      // The new type and its series are read into local records, so a refusal here leaves the
      // invoice record and the fields as they were.
      TTpSaida novo;
      novo.Select(session().cdempresa(), cd);
      masterdata::TSerie serie;
      serie.Select(session().cdempresa(), novo.cdserie);
      const std::string atual = txt(*qry_, "nudocfiscalicms");
      if (serie.nudocfiscalicms == "65" && !atual.empty() && atual != "65")
        throw ValidationError("Não é permitido alterar para um tipo de nota fiscal de NFCE.", "cdtpsaida");
      // A type without receivables takes the invoice's receivables away: one
      // whose bank slip was printed keeps its title.
      if (!sim(novo.boduplicata) && qryduplicata_->active() && !qryduplicata_->isEmpty()) {
        finance::TduplicataList titulos;
        {
          // Reading the list walks the receivables, so the guard puts the cursor back before any
          // refusal is shown. It sits in its own block to end before the check.
          db::DatasetPositionGuard g(*qryduplicata_);
          titulos.Ler(*qryduplicata_);
        }
        if (const std::string comBoleto = titulos.checkboleto(false); !comBoleto.empty())
          throw ValidationError("Contas a receber " + comBoleto + " já foi gerado o boleto.", "cdtpsaida");
      }
    }
    // Must come before the type is read below: `tp` refers to the type inside the invoice record,
    // and every default from here on is taken from it, not from the local record used for the
    // refusals.
    aplicarTipo(cd);
    TSaida& t = ftela_->tela;
    const TTpSaida& tp = t.tpsaida;
    // The party the type does not use is cleared: "F" drops the customer, "C" the supplier, and
    // any other value leaves both. The rules of those two fields return at once on null, so
    // clearing one does not touch the other.
    qry_->field("tpforncliente").setString(tp.tpforncliente);
    if (tp.tpforncliente == "F") {
      qry_->field("cdcliente").setNull();
    } else if (tp.tpforncliente == "C") {
      qry_->field("cdfornecedor").setNull();
    }
    tp.VerificarConfiguracaoCFOP();
    if (t.serie.boativar != "S") throw ValidationError("Série " + t.serie.nmserie + " desativada.", "cdtpsaida");
    const std::string modelo = t.serie.nudocfiscalicms;
    if (modelo.empty()) throw ValidationError("Documento Fiscal não está configurado no tipo de documento.", "cdtpsaida");
    // While the invoice is in edit the number box is open for model "02" alone; outside edit it is
    // open for every model.
    if (tem("edtcodigo")) surface_->setEnabled("edtcodigo", modelo == "02" || !qry_->editing());
    // A type without freight empties carrier, vehicle and volumes. Rules are live here, so
    // clearing the carrier also clears its name, and clearing the two weights runs Calcular.
    if (!sim(tp.bofrete)) {
      for (const char* c : {"cdtransportadora", "nuplaca", "cduf", "nmredespacho", "qtvolume", "dsespecie", "dsmarca",
                            "nuvolume", "psbruto", "psliquido"})
        qry_->field(c).setNull();
    }
    if (sim(tp.boobservacaotpsaida)) qry_->field("dsobservacao").setString(tp.dsobservacao + "\r");
    // Titles against the type.
    const bool receber = sim(tp.boduplicata), pagar = sim(tp.boautpagto);
    // An unfinished row is cancelled before the deletes so that it is not posted, and the
    // suspension keeps the title rules quiet while the grid empties.
    auto apagar = [this](db::Query& d) {
      Suspensao s(*this);
      if (d.editing()) d.cancel();
      while (d.active() && !d.isEmpty()) d.deleteRecord();
    };
    // Titles follow what the type generates. With neither kind, the payment terms go along with
    // both grids; with one kind, the other grid is emptied; with both, nothing is deleted. The
    // terms are cleared before the grids, and that write runs the rule of the payment terms.
    if (num(*qry_, "cdcondpagto") != 0 && !receber && !pagar) {
      qry_->field("cdcondpagto").setNull();
      apagar(*qryduplicata_);
      apagar(*qryautpagto_);
    } else if (!receber && pagar) {
      apagar(*qryduplicata_);
    } else if (receber && !pagar) {
      apagar(*qryautpagto_);
    }
    // A type that takes no sales orders keeps the items but cuts their link to the order, all
    // three columns together. Rows without an order are not opened, so they are not posted for
    // nothing.
    if (!sim(tp.bopedido) && qryitsaida_->active() && !qryitsaida_->isEmpty()) {
      Suspensao s(*this);
      db::DatasetPositionGuard g(*qryitsaida_);
      for (qryitsaida_->first(); !qryitsaida_->eof(); qryitsaida_->next()) {
        if (qryitsaida_->field("cdpedido").isNull()) continue;
        editar(*qryitsaida_);
        for (const char* c : {"cdpedido", "nupedido", "cditpedido"}) qryitsaida_->field(c).setNull();
        qryitsaida_->post();
      }
    }
    const std::string atual = txt(*qry_, "nudocfiscalicms");
    if (modelo == "65" && !atual.empty() && atual != "65")
      throw ValidationError("Não é permitido alterar para um tipo de nota fiscal de NFCE.", "cdtpsaida");
    // Written before the CFOP below, whose rule fills the nature of operation only when it is
    // empty; in this order the type's own text wins over the CFOP's name.
    if (!tp.dsnaturezaoperacao.empty()) qry_->field("dsnaturezaoperacao").setString(tp.dsnaturezaoperacao);
    // For model "65" this write runs the rule that sets the presence indicator and the
    // final-consumer flag, so it may be refused because of an item's ICMS situation.
    qry_->field("nudocfiscalicms").setString(modelo);
    qry_->field("nustdocumento").setString(TModelDocFiscalICMS::NotaEnvio(modelo) ? "98" : "00");
    qry_->field("cdserie").setInteger(tp.cdserie);
    // An empty default of the type does not erase what is already in the field; the same holds for
    // the species.
    if (!tp.dsmarca.empty()) qry_->field("dsmarca").setString(tp.dsmarca);
    if (!tp.dsespecie.empty()) qry_->field("dsespecie").setString(tp.dsespecie);
    qry_->field("tpentsai").setString(tp.tpentsai);
    // Anything but "S" in the type is stored as "N", so the invoice does not keep an empty flag.
    qry_->field("boimportacao").setString(sim(tp.boimportacao) ? "S" : "N");
    if (sim(tp.bodescontocomissao)) qry_->field("bodescontocomissao").setString("S");
    if (!sim(tp.bocomissao))
      for (const char* c : {"cdrepresentante", "prcomissao", "vlcomissao"}) qry_->field(c).setNull();
    // The header CFOP for the recipient's state.
    if (num(*qry_, "cdfornecedor") != 0) {
      masterdata::TFornecedor fo;
      fo.Select(session().cdempresa(), num(*qry_, "cdfornecedor"));
      qry_->field("cdcfop").setInteger(tp.ObterCFOPDestinatario(fo.cduf));
    } else if (num(*qry_, "cdcliente") != 0) {
      masterdata::TCliente cl;
      cl.Select(session().cdempresa(), num(*qry_, "cdcliente"));
      const std::int32_t cfop = tp.ObterCFOPDestinatario(cl.cduf);
      if (cfop > 0) qry_->field("cdcfop").setInteger(cfop);
    }
    // With no regime yet, the invoice takes the company's. Regime 2 gives way to 1 when the type
    // asks for 1. Other combinations stay: an invoice at 1 is not moved to 2 by its type.
    if (num(*qry_, "cdtpregimeicms") == 0)
      qry_->field("cdtpregimeicms").setInteger(empresa().get_cdtpregimeicms());
    else if (num(*qry_, "cdtpregimeicms") == 2 && tp.cdtpregimeicms == 1)
      qry_->field("cdtpregimeicms").setInteger(1);
    // The order of these two matters. The rule of cdtpcobranca fills cdtpag from the collection
    // type; the type's own cdtpag, when it has one, is written afterwards and so prevails, in the
    // header and, through its rule, in the receivables.
    if (tp.cdtpcobranca != 0) qry_->field("cdtpcobranca").setInteger(tp.cdtpcobranca);
    if (tp.cdtpag != 0) qry_->field("cdtpag").setInteger(tp.cdtpag);
    if (sim(tp.boicmsajuste)) {
      // The rate is written with its rule live, so it is checked for a negative value and the
      // totals are computed again. The adjustment then goes to the invoice level: "N" below runs
      // the rule that switches the display between item columns and header fields.
      qry_->field("alicmsajuste").setDouble(tp.alicmsajuste);
      if (tp.cdspedc197ajuste != 0) qry_->field("cdspedc197ajuste").setInteger(tp.cdspedc197ajuste);
      qry_->field("boicmsajusteitem").setString("N");
    }
  }
  reaplicarImpostosItens();
  // On a new invoice the focus moves on to the CFOP, provided the form has that box and it is
  // visible.
  if (qry_->state() == DsState::Insert && tem("edtcdcfop") && surface_->isVisible("edtcdcfop"))
    surface_->setFocus("edtcdcfop");
}

// The taxes of every item again, after the type changed.
void TControllerFrmSaida::reaplicarImpostosItens() {
  db::Query& it = *qryitsaida_;
  if (!it.active() || it.isEmpty()) return;
  // The invoice record is read again from the header first, since the type's rule has just
  // rewritten many of its fields.
  ftela_->tela.Select(*qry_);
  // The after-post step of the items is detached for the walk, so an invoice of 30 items does not
  // run it 30 times. `Religar` puts it back on every way out, including an exception. It is
  // declared before the position guard, so it is destroyed after it: the cursor returns while the
  // step is still detached.
  auto depois = it.afterPost;
  it.afterPost = {};
  struct Religar {
    db::Query& q;
    std::function<void(db::Dataset&)> f;
    ~Religar() { q.afterPost = f; }
  } religar{it, depois};
  db::DatasetPositionGuard g(it);
  try {
    for (it.first(); !it.eof(); it.next()) {
      // A row with no product has nothing to derive taxes from and is left unposted.
      if (it.field("cdproduto").isNull()) continue;
      editar(it);
      aplicarImpostosProduto();
      it.post();
    }
  } catch (...) {
    // The refused row is given up before the position comes back, so that
    // going back does not post it again while the refusal unwinds.
    if (it.editing()) it.cancel();
    throw;
  }
}

// ================================================================ recipient

void TControllerFrmSaida::consumidorFinalItens() {
  db::Query& it = *qryitsaida_;
  if (!it.active()) return;
  // The walk uses a cloned cursor, so the grid keeps its row and an item being typed is not posted
  // by the check. The first item at "101" stops it; an invoice without items passes.
  std::unique_ptr<db::Dataset> c = it.cloneCursor();
  for (c->first(); !c->eof(); c->next())
    if (c->field("nusticms").asString() == "101") {
      if (tela_.focar) tela_.focar(*qry_, "boconsumidorfinal");
      throw ValidationError(
          "Consumidor final (não contribuinte ou isento) não pode ter ST ICMS 101 (TRIBUTADA COM PERMISSAO DE "
          "CREDITO) nos produtos.\rAltere o ST ICMS para 102 (TRIBUTADA SEM PERMISSAO DE CREDITO) antes de continuar.",
          "boconsumidorfinal");
    }
}

// Checks the customer, then fills from it what the header leaves to the customer: consumer flag,
// representative, history, CFOP, names and retentions. A cleared code returns at once, so those
// fields stay as they are. Refusals for status, documents, address and foreign orders all come
// before the first of these fields is written.
void TControllerFrmSaida::qryCDCLIENTEValidate(db::Field& f) {
  if (f.isNull() || f.asInt64() == 0) return;
  const std::int64_t cd = f.asInt64();
  TSaida& t = ftela_->tela;
  masterdata::TCliente cl;
  if (!cl.Select(session().cdempresa(), cd)) {
    // The fields that came from the former customer are cleared before the refusal, so the form
    // does not show them beside an unknown code.
    for (const char* c : {"prcomissao", "cdcfop", "rzsocialc"}) qry_->field(c).setNull();
    throw ValidationError(inexistente(core::formatInt(cd), "CLIENTE"), "cdcliente");
  }
  if (cl.tppessoa.empty()) throw ValidationError("Tipo de pessoa não preenchido no cadastro do cliente.", "cdcliente");
  const std::string modelo = txt(*qry_, "nudocfiscalicms");
  // Model "65" needs the postal code for any customer and the CPF for a natural person, and
  // refuses a customer whose cdindiedest is 1. A CPF holding only punctuation counts as missing.
  if (modelo == "65") {
    if (cl.nucep.empty()) throw ValidationError("Nº CEP não preenchido no cadastro do cliente.", "cdcliente");
    if (cl.tppessoa == "F" && digitos(cl.nucpf).empty())
      throw ValidationError("Nº CPF não preenchido no cadastro do cliente.", "cdcliente");
    if (cl.cdindiedest == 1) throw ValidationError("Não é permitido nfce para quem possui inscrição estadual.", "cdcliente");
  }
  t.cdcliente = cd;
  if (cl.cdstcliente != 0) {
    const std::string gerarsaida = XRegistro::StrdoCodigo("stcliente", "bogerarsaida", cl.cdstcliente);
    const std::string gerarinfo = XRegistro::StrdoCodigo("stcliente", "bogerarinfo", cl.cdstcliente);
    // Either flag at "N" refuses the customer, while an empty flag passes. The supplier's rule is
    // stricter and needs "S" in both. A customer with no status skips the test.
    if (gerarsaida == "N" || gerarinfo == "N")
      throw ValidationError("Cliente está no status " + XRegistro::CodeToName("stcliente", cl.cdstcliente) +
                                "\rque não permite ser inserido na " + kExibe + ".",
                            "cdcliente");
  }
  if (modelo == "55" || modelo == "01") {
    if (cl.tppessoa == "F" && digitos(cl.nucpf).empty())
      throw ValidationError("Cliente não possui CPF preenchido.\rAltere o cadastro do cliente para continuar.\rCPF é um "
                            "campo obrigatório para nota fiscal eletrônica.",
                            "cdcliente");
    if (cl.tppessoa == "J" && digitos(cl.nucnpj).empty())
      throw ValidationError("Cliente não possui CNPJ preenchido.\rAltere o cadastro do cliente para continuar.\rCNPJ é "
                            "um campo obrigatório para nota fiscal eletrônica.",
                            "cdcliente");
    // The address the document needs; the check has told the person what is missing.
    if (cl.ConsistirMunicipio("cliente") || cl.ConsistirNumero("cliente")) {
      if (tela_.focar) tela_.focar(*qry_, "cdcliente");
      throw core::Abort();
    }
  }
  const TTpSaida& tp = t.tpsaida;
  // Items brought from sales orders stay with the orders' customer.
  if (sim(tp.bopedido) && qryitsaida_->active()) {
    // Each item linked to an order has the order's customer read from the database, one query per
    // linked row, and the first mismatch refuses the customer. The guard returns the grid to its
    // row, on refusal too.
    db::DatasetPositionGuard g(*qryitsaida_);
    for (qryitsaida_->first(); !qryitsaida_->eof(); qryitsaida_->next()) {
      if (qryitsaida_->field("cdpedido").isNull()) continue;
      const std::int64_t dono =
          TGetSQL::getInt("select cdcliente from pedido where cdempresa=:e and cdpedido=:p",
                          {{"e", session().cdempresa()}, {"p", qryitsaida_->field("cdpedido").asInt64()}});
      if (dono != cd)
        throw ValidationError("O pedido " + txt(*qryitsaida_, "nupedido") + " " + "não pertence ao cliente " +
                                  core::formatInt(cd) + ".",
                              "cdcliente");
    }
  }
  if (sim(tp.boobservacaocliente) && !cl.dsobservacao.empty()) {
    const std::string o = txt(*qry_, "dsobservacao");
    // The customer's note goes after the existing text on a new line; "A" and "B" become "A", a
    // carriage return, "B". With no text yet it goes in alone, without a leading blank line.
    qry_->field("dsobservacao").setString(o.empty() ? cl.dsobservacao : o + "\r" + cl.dsobservacao);
  }
  // "N" is left only when cdtpclientecompra is not 1 and cdindiedest is 1. With 2 and 1 the flag
  // is "N"; with 2 and 9 the second test turns it to "S". Writing "S" runs the item check, which
  // can still refuse the customer because of a situation "101".
  std::string consumidor = cl.cdtpclientecompra == 1 ? "S" : "N";
  if (cl.cdindiedest != 1) consumidor = "S";
  qry_->field("boconsumidorfinal").setString(consumidor);
  if (!sim(tp.bocomissao)) {
    for (const char* c : {"cdrepresentante", "prcomissao", "vlcomissao"}) qry_->field(c).setNull();
  } else if (cl.cdrepresentante > 0) {
    // Writing the representative runs its rule, which checks the status, brings the commission
    // percentage and copies the representative into the receivables. A customer without one leaves
    // the field as it was.
    qry_->field("cdrepresentante").setInteger(cl.cdrepresentante);
  }
  if (sim(tp.bodshistoriconf))
    qry_->field("dshistorico").setString("NF " + txt(*qry_, "nusaida") + " - " + cl.nmcliente);
  {
    db::Query& d = *qryduplicata_;
    if (d.active()) {
      db::DatasetPositionGuard g(d);
      for (d.first(); !d.eof(); d.next()) {
        editar(d);
        d.field("cdcliente").setInt64(cd);
      }
    }
  }
  // Without a type there is no CFOP to derive, and a result of zero leaves the header's CFOP
  // alone. The write runs the CFOP rule, which may refuse it and may set the purpose of the
  // document.
  const std::int32_t cfop = tp.cdtpsaida != 0 ? tp.ObterCFOPDestinatario(cl.cduf) : 0;
  if (cfop > 0) qry_->field("cdcfop").setInteger(cfop);
  // An invoice has one recipient, so the supplier and its name go. The supplier's rule returns on
  // null, which keeps the two recipient rules from calling each other in a circle.
  qry_->field("cdfornecedor").setNull();
  qry_->field("rzsocialf").setNull();
  qry_->field("rzsocialc").setString(cl.rzsocial);
  qry_->field("nmcliente").setString(cl.nmcliente);
  if (tp.cdtpsaida != 0) {
    // A note kept for this customer and this type together is added after the customer's general
    // one, in the same way.
    const std::string obs = TGetSQL::getStr(
        "select dsobservacao from clientetpsaida where cdempresa=:e and cdcliente=:c and cdtpsaida=:t",
        {{"e", session().cdempresa()}, {"c", cd}, {"t", tp.cdtpsaida}});
    if (!obs.empty()) {
      const std::string o = txt(*qry_, "dsobservacao");
      qry_->field("dsobservacao").setString(o.empty() ? obs : o + "\r" + obs);
    }
  }
  // The customer's retentions, for types that do not set the ISS themselves.
  if (tp.boiss.empty()) {
    masterdata::TClienteRetencao r;
    if (r.Select(session().cdempresa(), cd)) {
      // Pairs each header column with the customer's flag for it. The pointers refer to `r`, which
      // lives until the end of this block. A column the query does not have is skipped.
      for (auto [coluna, valor] : {std::pair{"boretencaoiss", &r.boiss}, std::pair{"boretencaopis", &r.bopis},
                                   std::pair{"boretencaocofins", &r.bocofins},
                                   std::pair{"boretencaocontribsocial", &r.bocsll}})
        if (qry_->hasField(coluna)) qry_->field(coluna).setString(*valor);
    }
  }
  if (sim(tp.boduplicata) && sim(tp.boclienteatraso)) {
    // A notice, not a refusal: the customer stays on the invoice. An overdue 1234.5 is shown as
    // "1.234,50".
    const Currency atraso = masterdata::TModelCliente::VlAtrasado(cd);
    if (atraso > Currency())
      pessoa().inform("Cliente possui " + textoValor(atraso) + " em atraso!");
  }
}

// The counterpart of the customer's rule: checks first, then the fields taken from the supplier,
// with the customer cleared. A cleared code changes nothing.
void TControllerFrmSaida::qryCDFORNECEDORValidate(db::Field& f) {
  if (f.isNull() || f.asInt64() == 0) return;
  const std::int64_t cd = f.asInt64();
  masterdata::TFornecedor fo;
  if (!fo.Select(session().cdempresa(), cd)) {
    for (const char* c : {"prcomissao", "cdcfop", "rzsocialf"}) qry_->field(c).setNull();
    throw ValidationError(inexistente(core::formatInt(cd), "FORNECEDOR"), "cdfornecedor");
  }
  ftela_->tela.cdfornecedor = cd;
  // A supplier with a status needs "S" in both flags; empty or "N" in either refuses it. A status
  // of zero skips the test.
  if (fo.cdstfornecedor != 0 &&
      (XRegistro::StrdoCodigo("stfornecedor", "bogerarsaida", fo.cdstfornecedor) != "S" ||
       XRegistro::StrdoCodigo("stfornecedor", "bogerarinfo", fo.cdstfornecedor) != "S")) {
    qry_->field("rzsocialf").setNull();
    throw ValidationError("Fornecedor está no status " + XRegistro::CodeToName("stfornecedor", fo.cdstfornecedor) +
                              "\rque não permite ser inserido na " + kExibe + ".",
                          "cdfornecedor");
  }
  const std::string modelo = txt(*qry_, "nudocfiscalicms");
  if (modelo == "55" || modelo == "01") {
    if (fo.tppessoa.empty()) throw ValidationError("Tipo de pessoa não preenchido no cadastro do fornecedor.", "cdfornecedor");
    if (fo.tppessoa == "F" && digitos(fo.nucpf).empty())
      throw ValidationError("Fornecedor não possui CPF preenchido.\rAltere o cadastro do fornecedor para continuar.\rCPF "
                            "é um campo obrigatório para nota fiscal eletrônica.",
                            "cdfornecedor");
    if (fo.tppessoa == "J" && digitos(fo.nucnpj).empty())
      throw ValidationError("Fornecedor não possui CNPJ preenchido.\rAltere o cadastro do fornecedor para continuar.\r"
                            "CNPJ é um campo obrigatório para nota fiscal eletrônica.",
                            "cdfornecedor");
    // Both checks deal with the address; the second runs only when the first finds nothing. Abort
    // is used instead of a validation message so that no second message follows theirs.
    if (fo.ConsistirMunicipio("fornecedor") || fo.ConsistirNumero("fornecedor")) {
      if (tela_.focar) tela_.focar(*qry_, "cdfornecedor");
      throw core::Abort();
    }
  }
  // This only turns the flag on. A supplier with cdindiedest 1 leaves it as it stood.
  if (fo.cdindiedest != 1) qry_->field("boconsumidorfinal").setString("S");
  const TTpSaida& tp = ftela_->tela.tpsaida;
  if (sim(tp.boobservacaofornecedor) && !fo.dsobservacao.empty()) {
    const std::string o = txt(*qry_, "dsobservacao");
    qry_->field("dsobservacao").setString(o.empty() ? fo.dsobservacao : o + "\r" + fo.dsobservacao);
  }
  if (sim(tp.bodshistoriconf))
    qry_->field("dshistorico").setString("NF " + txt(*qry_, "nusaida") + " - " + fo.nmfornecedor);
  if (tp.cdtpsaida != 0) qry_->field("cdcfop").setInteger(tp.ObterCFOPDestinatario(fo.cduf));
  qry_->field("cdcliente").setNull();
  qry_->field("rzsocialc").setNull();
  qry_->field("rzsocialf").setString(fo.rzsocial);
  qry_->field("nmfornecedor").setString(fo.nmfornecedor);
  // The supplier's cost centre and account, where the type takes them from the
  // supplier; their own rules check them and copy them into items and titles.
  if (!fo.nucntcusto.empty() && sim(tp.bocntcusto) && sim(tp.bocntcustofornecedor))
    qry_->field("nucntcusto").setString(fo.nucntcusto);
  if (!fo.nuplconta.empty() && sim(tp.boplconta) && sim(tp.boplcontafornecedor))
    qry_->field("nuplconta").setString(fo.nuplconta);
}

// ================================================================ terms, representative, carrier

void TControllerFrmSaida::qryCDCONDPAGTOValidate(db::Field& f) {
  const std::int64_t cd = f.asInt64();
  if (cd != 0) {
    // Terms with no status skip the status test, and an empty flag passes both tests; only "N"
    // refuses. Cleared terms skip the checks, but the titles are still generated again below.
    const std::int64_t st = XRegistro::InteirodoCodigo("condpagto", "cdstcondpagto", cd);
    if (st != 0 && XRegistro::StrdoCodigo("stcondpagto", "bogerarsaida", st) == "N")
      throw ValidationError("Condição de Pagamento está no status " + XRegistro::CodeToName("stcondpagto", st) +
                                "\rque não permite ser inserido no " + kExibe + ".",
                            "cdcondpagto");
    if (XRegistro::StrdoCodigo("condpagto", "bosaida", cd) == "N")
      throw ValidationError("Condição de Pagamento näo está liberada para Nota Fiscal.", "cdcondpagto");
  }
  // The item being typed is posted before the suspension starts, so its own rules and post steps
  // run and its amount counts in the titles generated from the total.
  if (qryitsaida_->editing()) qryitsaida_->post();
  Suspensao s(*this);
  TSaida& t = ftela_->tela;
  t.Select(*qry_);
  // Set from the field under validation, after the read of the whole header, so the titles are
  // generated with the new terms whatever the read found in that field.
  t.cdcondpagto = static_cast<std::int32_t>(cd);
  if (sim(t.tpsaida.boduplicata)) {
    // The titles as the grid holds them now: a slip given since the invoice was
    // shown keeps its title.
    if (qryduplicata_->active()) {
      db::DatasetPositionGuard g(*qryduplicata_);
      t.duplicata.Ler(*qryduplicata_);
    }
    if (const std::string comBoleto = t.duplicata.checkboleto(false); !comBoleto.empty())
      throw ValidationError("Contas a receber " + comBoleto + " já foi gerado o boleto.", "cdcondpagto");
    // The titles are built in the record first and then written to the grid. Refusing above,
    // before this point, leaves both as they were.
    TModelSaida::GerarDuplicata(t);
    AtualizarDuplicata();
  }
  if (sim(t.tpsaida.boautpagto)) {
    TModelSaida::Gerarautpagto(t);
    Atualizarautpagto();
  }
}

// A representative with a status needs "S" to be accepted; one without a status passes. The
// percentage it brings is written with its rule live, so the totals are computed again. A cleared
// code returns at once and leaves the percentage and the titles unchanged.
void TControllerFrmSaida::qryCDREPRESENTANTEValidate(db::Field& f) {
  const std::int64_t cd = f.asInt64();
  if (cd == 0) return;
  const std::int64_t st = XRegistro::InteirodoCodigo("representante", "cdstrepresentante", cd);
  if (st != 0 && XRegistro::StrdoCodigo("strepresentante", "bogerarsaida", st) != "S")
    throw ValidationError("Representante está no status " + XRegistro::CodeToName("strepresentante", st) +
                              "\rque não permite ser inserido na Nota Fiscal.",
                          "cdrepresentante");
  qry_->field("prcomissao").setDouble(XRegistro::DoubledoCodigo("representante", "prcomissao", cd));
  espelharDuplicatas("cdrepresentante", core::Value(cd));
}

// Clearing the carrier clears the plate, state and name that came with it. A known carrier with an
// incomplete address stops with Abort.
void TControllerFrmSaida::qryCDTRANSPORTADORAValidate(db::Field& f) {
  if (f.isNull() || f.asInt64() == 0) {
    for (const char* c : {"nuplaca", "cduf", "rzsocialt"}) qry_->field(c).setNull();
    return;
  }
  const std::int64_t cd = f.asInt64();
  masterdata::TTransportadora tr;
  if (!tr.Select(session().cdempresa(), cd)) {
    // An unknown carrier stops after its error box: the checks below would
    // run on no carrier.
    pessoa().error(inexistente(core::formatInt(cd), "TRANSPORTADORA"));
    if (tela_.focar) tela_.focar(*qry_, "cdtransportadora");
    qry_->field("nuplaca").setNull();
    qry_->field("rzsocialt").setNull();
    return;
  }
  if (tr.ConsistirMunicipio("transportadora") || tr.ConsistirNumero("transportadora")) {
    if (tela_.focar) tela_.focar(*qry_, "cdtransportadora");
    throw core::Abort();
  }
  if (tr.cdsttransportadora != 0 &&
      XRegistro::StrdoCodigo("sttransportadora", "bogerarsaida", tr.cdsttransportadora) != "S")
    pessoa().inform("Transportadora está no status " + XRegistro::CodeToName("sttransportadora", tr.cdsttransportadora) +
                    "\rque não permite ser inserido no " + kExibe + ".");
  qry_->field("rzsocialt").setString(tr.rzsocial);
  // The carrier's vehicle fills plate and state, each only when the vehicle has it, so a plate
  // typed by hand is not erased by an empty one. The plate runs its own rule and must have 7
  // characters.
  if (tr.cdveiculo != 0) {
    const std::string placa = XRegistro::StrdoCodigo("veiculo", "nuplaca", tr.cdveiculo);
    if (!placa.empty()) qry_->field("nuplaca").setString(placa);
    const std::int64_t uf = XRegistro::InteirodoCodigo("veiculo", "cduf", tr.cdveiculo);
    if (uf != 0) qry_->field("cduf").setInt64(uf);
  }
}

// ================================================================ dates, purpose, CFOP

void TControllerFrmSaida::qryDTEMISSAOValidate(db::Field& f) {
  if (f.isNull()) return;
  const core::Date dt = f.asDate();
  // For model "98" the departure date follows the issue date. The write runs the departure rule,
  // which can refuse it when a title is settled, before any title is touched here.
  if (txt(*qry_, "nudocfiscalicms") == "98") qry_->field("dtsaida").setDate(dt);
  db::Query& d = *qryduplicata_;
  if (!d.active() || d.isEmpty()) return;
  finance::TduplicataList l;
  {
    db::DatasetPositionGuard g(d);
    l.Ler(d);
  }
  // A settled title fixes the issue date, except on model "65".
  if (txt(*qry_, "nudocfiscalicms") != "65" && TControllerSaida::AchouBaixa(l))
    throw ValidationError("Não pode alterar a data de emissão quando há contas a receber com baixa.", f.name());
  // The shift is measured from the old issue date still held by the receivables. From 10 March to
  // 15 March is 5 days, so a title due on 10 April becomes due on 15 April. With no old date the
  // shift is 0 and due dates stay.
  const core::Date antes = d.field("dtemissao").asDate();
  const std::int64_t dias = antes.isEmpty() ? 0 : dt.dateTime().dayNumber() - antes.dateTime().dayNumber();
  // The shift moves every due date: a printed bank slip keeps its own, as when
  // the due date is typed in the grid.
  if (dias != 0)
    if (const std::string comBoleto = l.checkboleto(false); !comBoleto.empty())
      throw ValidationError("Não é possível alterar a data de vencimento do contas a receber " + comBoleto + " " +
                                "que já foi impresso boleto.",
                            f.name());
  db::DatasetPositionGuard g(d);
  // The due dates are written without their own rules; the bank-slip condition was tested once
  // above, for all titles, before the first row changes.
  Suspensao s(*this);
  for (d.first(); !d.eof(); d.next()) {
    editar(d);
    d.field("dtemissao").setDate(dt);
    // A title without a due date takes the new issue date and still has no due date.
    if (!d.field("dtvencimento").isNull()) {
      const core::Date v(d.field("dtvencimento").asDate().dateTime().addDays(dias));
      d.field("dtvencimento").setDate(v);
      d.field("dtprorrogacao").setDate(v);
    }
    d.post();
  }
}

// With no receivables there is nothing to check or copy. Otherwise a settled title refuses the
// change, except on model "65", and the date goes into dtentrada of every title, whatever its
// status.
void TControllerFrmSaida::qryDTSAIDAValidate(db::Field& f) {
  db::Query& d = *qryduplicata_;
  if (!d.active() || d.isEmpty()) return;
  if (txt(*qry_, "nudocfiscalicms") != "65") {
    finance::TduplicataList l;
    {
      db::DatasetPositionGuard g(d);
      l.Ler(d);
    }
    if (TControllerSaida::AchouBaixa(l))
      throw ValidationError("Não pode alterar a data de saída quando há contas a receber com baixa.", f.name());
  }
  espelharDuplicatas("dtentrada", f.value());
}

// The purpose decides the document situation: 3 gives "08" and 2 gives "06". Going back to 1
// restores "98" only from "06", so a situation set otherwise is not overwritten; any other purpose
// leaves it alone. The situation box is visible for purpose 3 only.
void TControllerFrmSaida::qryCDNFEFINALIDADEValidate(db::Field& f) {
  const std::int64_t fin = f.asInt64();
  if (tem("cbxNUSTDOCUMENTO")) surface_->setVisible("cbxNUSTDOCUMENTO", fin == 3);
  if (fin == 3) qry_->field("nustdocumento").setString("08");
  else if (fin == 2) qry_->field("nustdocumento").setString("06");
  else if (fin == 1 && txt(*qry_, "nustdocumento") == "06") qry_->field("nustdocumento").setString("98");
}

// Looks the code up in the session's CFOP list, with no query, and refuses one that is absent,
// inactive or marked for CT-e. Zero or null passes. Other rules write this field too, so a CFOP
// derived from the type goes through the same checks.
void TControllerFrmSaida::qryCDCFOPValidate(db::Field& f) {
  if (f.isNull() || f.asInt64() == 0) return;
  const std::int32_t cd = f.asInteger();
  const masterdata::TcfopList& l = *sessionLists().cfop;
  const int i = l.indice(cd);
  if (i < 0) throw ValidationError("CFOP " + core::formatInt(cd) + " inexistente.", "cdcfop");
  const auto& c = *l.items[static_cast<std::size_t>(i)];
  if (c.boativar != "S") throw ValidationError("CFOP está desativado.", "cdcfop");
  if (c.bocte == "S") {
    qry_->field("dsnaturezaoperacao").setNull();
    throw ValidationError("CFOP " + core::formatInt(cd) + " está configurado para emissão de CTE.", "cdcfop");
  }
  // The CFOP's name is a fallback for an empty nature of operation; a text typed or brought by the
  // type stays. A purpose set on the CFOP is written next and runs the purpose rule, which may
  // change the document situation.
  if (txt(*qry_, "dsnaturezaoperacao").empty()) qry_->field("dsnaturezaoperacao").setString(c.nmcfop);
  if (c.cdnfefinalidade != 0) qry_->field("cdnfefinalidade").setInteger(c.cdnfefinalidade);
}

// The national taxation code of a service invoice: one of table
// `nfsetribnac`, its name shown beside it.
void TControllerFrmSaida::qryCDNFSETRIBNACValidate(db::Field& f) {
  db::Field nome = qry_->field("nmnfsetribnac");
  if (f.isNull() || f.asString().empty()) {
    nome.setNull();
    return;
  }
  const std::int64_t cd = f.asInt64();
  const core::Value nm =
      TGetSQL::scalar("select nmnfsetribnac from nfsetribnac where cdnfsetribnac=:c", {{"c", cd}});
  // Existence is tested by a count, apart from the name, because a code may exist with a null
  // name. Such a code is accepted and the name field becomes null.
  if (TGetSQL::getInt("select count(*) from nfsetribnac where cdnfsetribnac=:c", {{"c", cd}}) == 0) {
    if (tela_.focar) tela_.focar(*qry_, "cdnfsetribnac");
    throw ValidationError("Código " + core::formatInt(cd) + " inexistente.", "cdnfsetribnac");
  }
  nome.setValue(nm);
}

// Brings the payment means and card brand of the collection type into the header, then copies
// code, means, brand and text into every receivable. Cleared, it leaves the header's means as they
// are and puts null in the titles' collection type.
void TControllerFrmSaida::qryCDTPCOBRANCAValidate(db::Field& f) {
  const std::int64_t cd = f.asInt64();
  if (cd != 0) {
    const std::int64_t tpag = XRegistro::InteirodoCodigo("tpcobranca", "cdtpag", cd);
    const std::int64_t band = XRegistro::InteirodoCodigo("tpcobranca", "cdtband", cd);
    {
      // The two writes skip their rules, which would each walk all the receivables; the single
      // loop below carries both values instead. The suspension ends before xpag is written, so
      // that rule does run.
      db::SuspendHandlers s(*qry_, "saida");
      if (tpag != 0) qry_->field("cdtpag").setInt64(tpag);
      if (band != 0) qry_->field("cdtband").setInt64(band);
    }
    if (tpag == 99) qry_->field("xpag").setString(XRegistro::CodeToName("tpcobranca", cd));
  }
  db::Query& d = *qryduplicata_;
  if (!d.active() || d.isEmpty()) return;
  db::DatasetPositionGuard g(d);
  Suspensao s(*this);
  for (d.first(); !d.eof(); d.next()) {
    editar(d);
    d.field("cdtpcobranca").setValue(cd == 0 ? core::Value(core::Null{}) : core::Value(cd));
    // Taken from the header, not from the collection type just read, so a means chosen earlier
    // also reaches the titles when the collection type has none. A zero in the header leaves the
    // title's own value.
    if (num(*qry_, "cdtpag") != 0) d.field("cdtpag").setInt64(num(*qry_, "cdtpag"));
    if (num(*qry_, "cdtband") != 0) d.field("cdtband").setInt64(num(*qry_, "cdtband"));
    if (d.hasField("xpag")) d.field("xpag").setString(txt(*qry_, "xpag"));
    d.post();
  }
}

// ================================================================ discount

Currency TControllerFrmSaida::baseDesconto() {
  // The discount's base is the sum before any discount. Products 900.00, freight 60.00 and IPI
  // 40.00 give 1000.00. Both discount rules use it, as the upper limit and to convert between
  // amount and percentage.
  Currency b;
  for (const char* c : {"vlproduto", "vlservico", "vlfrete", "vlipi", "vlseguro", "vlicmssubtrib", "vloutdespesa"})
    b += qry_->field(c).asCurrency();
  return b;
}

// A discount generates the receivables again from the payment terms; a title
// whose bank slip was printed keeps its value and due date (and the slip its
// title), so the discount is refused while one of them has its slip.
void TControllerFrmSaida::recusarDescontoComBoleto(const std::string& campo) {
  // No terms or no receivables means nothing would be generated again, so the discount is free.
  // The type's flag is read from the table by the code in the header.
  if (num(*qry_, "cdcondpagto") == 0 || !qryduplicata_->active() || qryduplicata_->isEmpty()) return;
  if (XRegistro::StrdoCodigo("tpsaida", "boduplicata", num(*qry_, "cdtpsaida")) != "S") return;
  finance::TduplicataList titulos;
  {
    db::DatasetPositionGuard g(*qryduplicata_);
    titulos.Ler(*qryduplicata_);
  }
  if (const std::string comBoleto = titulos.checkboleto(false); !comBoleto.empty())
    throw ValidationError("Contas a receber " + comBoleto + " já foi gerado o boleto.", campo);
}

// Turns the percentage into an amount and checks that amount: on a base of 1000.00, 12.5 gives
// 125.00. An empty percentage counts as 0 and removes the discount. The slip test comes first,
// before any field is written.
void TControllerFrmSaida::qryPRDESCONTOValidate(db::Field& f) {
  recusarDescontoComBoleto(f.name());
  const Currency base = baseDesconto();
  // The discount a percentage gives keeps the limits of a typed one.
  const Currency desconto = Currency::fromDouble(base.toDouble() * (f.isNull() ? 0 : f.asDouble()) / 100);
  if (desconto < Currency()) throw ValidationError("Valor de desconto não pode ser negativo.", f.name());
  if (desconto > base) throw ValidationError("Valor desconto não pode ser maior do o valor total da nota.", f.name());
  {
    // Without the suspension the amount's rule would run and write the percentage back, computing
    // totals and titles a second time.
    db::SuspendHandlers s(*qry_, "saida");
    qry_->field("vldesconto").setCurrency(desconto);
  }
  Calcular();
  if (num(*qry_, "cdcondpagto") != 0) {
    Suspensao s(*this);
    TSaida& t = ftela_->tela;
    // Read after Calcular, so the titles are generated from the discounted total. The grid is
    // rewritten only when the type has receivables and the generation reports success.
    carregarTela(t);
    if (sim(t.tpsaida.boduplicata) && TModelSaida::GerarDuplicata(t)) AtualizarDuplicata();
  }
}

// The reverse of the percentage's rule: the typed amount is checked against the same limits and
// the percentage derived from it.
void TControllerFrmSaida::qryVLDESCONTOValidate(db::Field& f) {
  recusarDescontoComBoleto(f.name());
  const Currency v = f.asCurrency();
  if (v < Currency()) throw ValidationError("Valor de desconto não pode ser negativo.", f.name());
  const Currency base = baseDesconto();
  if (v > base) throw ValidationError("Valor desconto não pode ser maior do o valor total da nota.", f.name());
  {
    db::SuspendHandlers s(*qry_, "saida");
    // An amount of 50.00 on a base of 200.00 gives 25. A base of zero gives 0 instead of a
    // division by zero. The percentage's rule is suspended, as it would recompute the amount from
    // the percentage and could change the cents typed.
    qry_->field("prdesconto").setDouble(base > Currency() ? v.toDouble() * 100 / base.toDouble() : 0);
  }
  // Same order as for the percentage: totals first, then the record read from the form, then the
  // titles, with the field rules suspended while the grid is rewritten.
  Calcular();
  if (num(*qry_, "cdcondpagto") != 0) {
    Suspensao s(*this);
    TSaida& t = ftela_->tela;
    carregarTela(t);
    if (sim(t.tpsaida.boduplicata) && TModelSaida::GerarDuplicata(t)) AtualizarDuplicata();
  }
}

}  // namespace orvane::invoicing
