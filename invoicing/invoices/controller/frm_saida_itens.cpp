// The item rules of the invoice form: a new row, the typed product, the
// quantity and price, the item CFOP and situation codes, the rates, and the
// post, which runs the form's checks, messages and clearings and then the
// invoice's own item computation (TSaida::Calcularitem), so that the form and
// the headless invoice compute one way. The side grids' rules are here too.
#include <cmath>

#include "session/classe/sessao.h"
#include "session/rotina/strings.h"
#include "session/rotina/rotinas.h"
#include "core/arredondamento.h"
#include "core/errors.h"
#include "ui/dialogs/controller/selecionar_entrada.h"
#include "core/interaction.h"
#include "core/text.h"
#include "finance/titles/payables/orm/tpcobranca.h"
#include "fiscal/taxrules/model/regrast.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "invoicing/invoices/controller/frm_saida.h"
#include "invoicing/invoices/controller/saida_regrast.h"
#include "invoicing/invoices/model/itsaida.h"
#include "invoicing/invoices/model/saida.h"
#include "invoicing/invoices/orm/saidareferenciada.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "session/company/orm/empresa.h"
#include "masterdata/customers/orm/cliente.h"
#include "masterdata/representatives/model/representante.h"
#include "session/reference/orm/cfop.h"
#include "session/reference/orm/situacao.h"
#include "masterdata/suppliers/orm/fornecedor.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/validacao.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/widgets/formsurface.h"
#include "ui/record/classe/servicos_contabeis.h"
#include "stock/products/controller/produto.h"
#include "stock/products/orm/listas_produtos.h"
#include "stock/products/orm/produto.h"
#include "ui/record/classe/registro.h"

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
// Only "S" is yes. An empty flag counts as no, so an option nobody has set behaves as switched
// off.
bool sim(const std::string& s) { return s == "S"; }
std::string txt(const db::Dataset& ds, const char* c) { return ds.field(c).asString(); }
std::int64_t num(const db::Dataset& ds, const char* c) { return ds.field(c).asInt64(); }
double dbl(const db::Dataset& ds, const char* c) { return ds.field(c).asDouble(); }
Currency cur(const db::Dataset& ds, const char* c) { return ds.field(c).asCurrency(); }
// Opens a row that is merely being shown. A row already in Insert or Edit is left in its state, so
// values typed so far are kept.
void editar(db::Dataset& ds) {
  if (ds.state() == DsState::Browse) ds.edit();
}
const masterdata::TEmpresa& empresa() { return sessionLists().Empresa(); }
// Type 0 means that no product type is set and is answered here, without a lookup in the list.
bool servico(std::int64_t cdtpproduto) {
  return cdtpproduto != 0 && stock::listasProdutos().tpproduto.boservico(static_cast<std::int32_t>(cdtpproduto));
}
// Writes null, not zero, so a cleared tax reads as absent. It works together with algumNaoZero(),
// which tells beforehand whether there is anything to clear and so whether the person has to be
// told.
void limpar(db::Dataset& ds, std::initializer_list<const char*> campos) {
  for (const char* c : campos) ds.field(c).setNull();
}
bool algumNaoZero(const db::Dataset& ds, std::initializer_list<const char*> campos) {
  for (const char* c : campos)
    if (ds.field(c).asDouble() != 0) return true;
  return false;
}

}  // namespace

// Ties the rules to the item dataset. Each field rule is registered under the group "itsaida", the
// name that db::SuspendHandlers is given elsewhere to silence them while a tax rule writes the
// row. A rule registered under another name would keep firing during those writes.
void TControllerFrmSaida::ligarItens() {
  db::Query& it = *qryitsaida_;
  auto regra = [this, &it](const char* campo, void (TControllerFrmSaida::*f)(db::Field&)) {
    it.onValidate(campo, [this, f](db::Field& fd) { (this->*f)(fd); }, "itsaida");
  };
  it.beforeInsert = [this](db::Dataset&) {
    // A header still being written is posted, so the row hangs on it.
    if (qry_->state() == DsState::Insert) {
      // The post runs under Suspensao so that the form's own reactions to it stay out of the way.
      // The header is reopened at once because the item being added goes on changing it.
      Suspensao s(*this);
      qry_->post();
      qry_->edit();
    }
  };
  it.onNewRecord = [this](db::Dataset& ds) { qryitsaidaNewRecord(ds); };
  it.beforePost = [this](db::Dataset& ds) { qryitsaidaBeforePost(ds); };
  it.afterPost = [this](db::Dataset&) {
    // Skipped while the computation itself is rewriting the rows, since each of its posts would
    // otherwise start the computation again, and while rows are being filled from a source
    // document.
    if (!itensDesligados_ && !fbonovo) Calcular();
  };
  it.beforeDelete = [this](db::Dataset&) {
    // Deleting an item changes the invoice's totals, so the header has to be in edit before the
    // row goes; the recalculation then follows in afterDelete.
    if (!qry_->editing()) qry_->edit();
  };
  it.afterDelete = [this](db::Dataset&) {
    if (!itensDesligados_) Calcular();
  };
  it.afterScroll = [this](db::Dataset&) {
    if (itensDesligados_) return;
    AtualizarLotes();
    estadoVinculos();
  };
  regra("cddigitado", &TControllerFrmSaida::qryitsaidaCDDIGITADOValidate);
  regra("qtitem", &TControllerFrmSaida::qryitsaidaQTITEMValidate);
  regra("vlunitario", &TControllerFrmSaida::qryitsaidaVLUNITARIOValidate);
  regra("cdcfop", &TControllerFrmSaida::qryitsaidaCDCFOPValidate);
  regra("nusticms", &TControllerFrmSaida::qryitsaidaNUSTICMSValidate);
  // The row's links to the documents it comes from.
  it.onValidate(
      "nupedido",
      [this](db::Field& f) {
        db::Query& i = *qryitsaida_;
        // Blanks around the number do not count, so a number of spaces also removes the links to
        // the order and its item. Any other text is resolved against the customer of the header.
        const std::string nupedido = core::trimBlanks(f.asString());
        if (nupedido.empty()) {
          i.field("cdpedido").setNull();
          i.field("cditpedido").setNull();
          return;
        }
        const std::int32_t cd = TModelItSaida::ConsistirNuPedido(nupedido, num(*qry_, "cdcliente"));
        if (cd != 0) i.field("cdpedido").setInteger(cd);
      },
      "itsaida");
  it.onValidate(
      "cdorcamento",
      [this](db::Field& f) {
        if (f.isNull()) return;
        const std::string codigo = f.asString();
        const db::Params chave{{"e", session().cdempresa()}, {"c", f.asInt64()}};
        // Existence is asked before the status. A code that is not there would otherwise reach the
        // status check as if it had a status, and the person would get the wrong message.
        if (TGetSQL::getInt("select count(*) from orcamento where cdempresa = :e and cdorcamento = :c", chave) == 0)
          throw ValidationError("Código " + codigo + " inexistente na tabela ORCAMENTO", f.name());
        persistence::ValidarStatusOrcamento(
            *qryitsaida_, f.name(),
            TGetSQL::getInt("select cdstorcamento from orcamento where cdempresa = :e and cdorcamento = :c", chave),
            "saida");
      },
      "itsaida");
  it.onValidate(
      "cdordcompra",
      [this](db::Field& f) {
        if (f.isNull()) qryitsaida_->field("cditordcompra").setNull();
      },
      "itsaida");
  it.onValidate(
      "cdordproducao",
      [this](db::Field& f) {
        persistence::ValidarOrdProducao(*qryitsaida_, f.name(), "saida");
        if (f.isNull() || f.asInt64() == 0) return;
        const std::int64_t doItem = TGetSQL::getInt(
            "select cditpedido from ordproducao where cdempresa = :e and cdordproducao = :c",
            {{"e", session().cdempresa()}, {"c", f.asInt64()}});
        // An order that names no sales order item is accepted on any row. One made for item 31 is
        // refused on a row linked to item 30, and also on a row with no item link.
        if (doItem != 0 && doItem != num(*qryitsaida_, "cditpedido"))
          throw ValidationError("Ordem de Produção " + f.asString() + " não pertence ao item do pedido.", f.name());
      },
      "itsaida");
  it.onValidate(
      "nuentrada",
      [this](db::Field& f) {
        // Only an emptied number acts here: both links to the purchase go, so the row does not
        // keep pointing at a document it no longer names.
        if (!core::trimBlanks(f.asString()).empty()) return;
        qryitsaida_->field("cditentrada").setNull();
        qryitsaida_->field("cdentrada").setNull();
      },
      "itsaida");
  it.onValidate("nustipi", [this](db::Field& f) { situacaoDirecao(f, "IPI"); }, "itsaida");
  it.onValidate("nustpis", [this](db::Field& f) { situacaoDirecao(f, "PIS"); }, "itsaida");
  it.onValidate("nustcofins", [this](db::Field& f) { situacaoDirecao(f, "COFINS"); }, "itsaida");
  it.onValidate(
      "vloutdespesa",
      [](db::Field& f) {
        if (f.asCurrency() < Currency()) throw ValidationError("Valor de outras despesas não pode ser negativo.", f.name());
      },
      "itsaida");
  // The rates: 0 is no rate; a rate must be one of the accepted ones.
  auto zeroVazio = [](db::Field& f) {
    // Turns a typed 0 into null, so that "no rate" is stored in one form. The rules that use it
    // read the value again afterwards and find nothing to check.
    if (!f.isNull() && f.asDouble() == 0) f.setNull();
  };
  // The destination state's ICMS rate (DIFAL) needs a CFOP that has DIFAL and
  // is never below the origin's rate.
  auto destino = [this](double alicms, double destino, const std::string& campo) {
    if (destino == 0) return;
    const std::int64_t cfop = num(*qryitsaida_, "cdcfop");
    if (cfop == 0)
      throw ValidationError("Cfop é um campo obrigatório antes de informar a Alíquota do ICMS de Destino.", campo);
    if (!sessionLists().Cfop().bodifal(static_cast<std::int32_t>(cfop)))
      throw ValidationError("Não está definido DIFAL para o CFOP " + core::formatInt(cfop) + ".", campo);
    if (alicms > 0 && alicms > destino)
      throw ValidationError("Alíquota do ICMS de Destino (" + core::formatDouble(destino, ',') +
                                ") não pode ser menor do a Alíquota de Origem (" + core::formatDouble(alicms, ',') +
                                ").",
                            campo);
  };
  it.onValidate(
      "alicms",
      [this, zeroVazio, destino](db::Field& f) {
        zeroVazio(f);
        const double a = f.asDouble();
        // The session's ICMS rates of 2019, the field keeping the focus.
        if (a != 0 && !sim(ftela_->tela.tpsaida.boalicmsnaoconsistir)) {
          // The list's error does not say which field it is about. It is thrown again with the
          // same text and the field's name, which the form needs to keep the focus there.
          try {
            fiscal::listasFiscais().alicms2019.Consistir(a);
          } catch (const ValidationError& e) {
            throw ValidationError(e.what(), f.name());
          }
        }
        // The comparison is repeated from this side because raising the origin rate can break the
        // rule just as lowering the destination rate can.
        destino(a, qryitsaida_->field("picmsufdest").asDouble(), f.name());
      },
      "itsaida");
  it.onValidate(
      "picmsufdest",
      [this, destino](db::Field& f) { destino(qryitsaida_->field("alicms").asDouble(), f.asDouble(), f.name()); },
      "itsaida");
  it.onValidate("alipi", zeroVazio, "itsaida");
  it.onValidate(
      "alpis",
      [zeroVazio](db::Field& f) {
        zeroVazio(f);
        // An empty rate is no rate; any other is one of the session's PIS rates.
        if (f.asDouble() != 0) fiscal::listasFiscais().sysalpis.Check(f);
      },
      "itsaida");
  it.onValidate(
      "alcofins",
      [zeroVazio](db::Field& f) {
        zeroVazio(f);
        if (f.asDouble() != 0) fiscal::listasFiscais().sysalcofins.Check(f);
      },
      "itsaida");
  // Recovery flags: a Simples Nacional company recovers nothing.
  for (const char* c : {"borecuperaicms", "borecuperaipi", "borecuperapis", "borecuperacofins"})
    it.onValidate(
        c,
        [](db::Field& f) {
          // The flag is put back to "N" without an error, so rows filled from a source document or
          // a product pass through here without stopping.
          if (f.asString() == "S" && empresa().bo_simples_nacional()) f.setString("N");
        },
        "itsaida");
  it.onValidate(
      "borecuperaajusteicms",
      [this](db::Field& f) {
        const std::int64_t cfop = num(*qryitsaida_, "cdcfop");
        if (cfop == 0) throw ValidationError("Favor informar o cfop antes de informar Recupera ICMS CIAPI.", f.name());
        // The first digit of the CFOP gives the direction: 1 to 3 for entries, 5 to 7 for exits.
        // So 1102 may recover and 5102 may not. The CFOP is demanded first because there is
        // nothing to judge without it.
        if (cfop > 5000 && f.asString() == "S")
          throw ValidationError("Não é possível Recuperar ICMS CIAPI em nota fiscal de operação de saída.", f.name());
      },
      "itsaida");
  it.onValidate(
      "nuplconta", [this](db::Field& f) { ui::ValidarNuplconta(f, *qryitsaida_, naturezaConta(), "", false); },
      "itsaida");
  it.onValidate(
      "nucntcusto", [this](db::Field&) { ui::ValidarNucntcusto(*qryitsaida_, "", true, false); }, "itsaida");
  // The titles' account (revenue for receivables, expense for payables) and
  // cost centre.
  qryduplicata_->onValidate(
      "nuplconta", [this](db::Field& f) { ui::ValidarNuplconta(f, *qryduplicata_, 1, "", true); }, "duplicata");
  qryduplicata_->onValidate(
      "nucntcusto", [this](db::Field&) { ui::ValidarNucntcusto(*qryduplicata_, "", true, true); }, "duplicata");
  qryautpagto_->onValidate(
      "nuplconta", [this](db::Field& f) { ui::ValidarNuplconta(f, *qryautpagto_, 2, "", true); }, "autpagto");
  qryautpagto_->onValidate(
      "nucntcusto", [this](db::Field&) { ui::ValidarNucntcusto(*qryautpagto_, "", true, true); }, "autpagto");
  // Without a number the row loses its lot code too; otherwise the lot would stay linked while the
  // field looks empty.
  it.onValidate(
      "nulote",
      [this](db::Field& f) {
        if (f.asString().empty()) {
          qryitsaida_->field("cditlote").setNull();
          return;
        }
        persistence::ValidarNumeroLote(*qryitsaida_, "nulote");
      },
      "itsaida");
}

// Decides whether the lot grid is of use for the current item. The answer is returned even when
// there is no surface to show it on, since AtualizarLotes() depends on it.
bool TControllerFrmSaida::MostrarLotes() {
  db::Query& it = *qryitsaida_;
  // The row being typed counts too: a medicine as the first item shows its lots at once.
  const bool medicamento = it.active() && (!it.isEmpty() || it.editing()) && sim(txt(it, "bomedicamento"));
  if (surface_ && tem("grditlotesaida")) surface_->setVisible("grditlotesaida", medicamento);
  return medicamento;
}

void TControllerFrmSaida::AtualizarLotes() {
  db::Query& it = *qryitsaida_;
  // MostrarLotes() comes first in the test so that the grid's visibility follows the row even when
  // the header is not in edit. The list of lots itself is only read for an invoice being edited.
  if (!MostrarLotes() || !qry_->editing()) return;
  // Closed and reopened because the product may have changed: the new parameters take effect with
  // the next open().
  qryitlote_->close();
  qryitlote_->setParam("cdempresa", session().cdempresa());
  qryitlote_->setParam("cdproduto", num(it, "cdproduto"));
  qryitlote_->open();
}

// ================================================================ new row

void TControllerFrmSaida::qryitsaidaNewRecord(db::Dataset& ds) {
  if (num(*qry_, "cdtpsaida") == 0) {
    if (tela_.focar) tela_.focar(*qry_, "cdtpsaida");
    throw ValidationError("tipo de nota fiscal é um campo obrigatório.", "cdtpsaida");
  }
  const std::string modelo = txt(*qry_, "nudocfiscalicms");
  if (fiscal::listasFiscais().DocFiscalICMS.bodestinatario(modelo)) {
    // The header says whether it is addressed to a supplier or a customer, and only that party is
    // required. Document models that need no recipient skip the whole test.
    const bool fornecedor = txt(*qry_, "tpforncliente") == "F";
    if ((!fornecedor && num(*qry_, "cdcliente") == 0) || (fornecedor && num(*qry_, "cdfornecedor") == 0)) {
      if (tela_.focar) tela_.focar(*qry_, fornecedor ? "cdfornecedor" : "cdcliente");
      throw ValidationError(std::string(fornecedor ? "FORNECEDOR" : "CLIENTE") + " é um campo obrigatório.",
                            fornecedor ? "cdfornecedor" : "cdcliente");
    }
  }
  // The checks above are done, and what follows are defaults. Under Suspensao they are written
  // without the form answering each of them as if it had been typed.
  Suspensao s(*this);
  ds.field("cditsaida").setInt64(persistence::TGerar::GerarCodigo("itsaida"));
  ds.field("cdempresa").setInt64(session().cdempresa());
  ds.field("cdsaida").setInt64(num(*qry_, "cdsaida"));
  // The account's code and number are copied as a pair, since the row stores both and they have to
  // name the same account. The product entry may replace them later.
  if (!qry_->field("cdplconta").isNull()) {
    ds.field("cdplconta").setValue(qry_->field("cdplconta").value());
    ds.field("nuplconta").setValue(qry_->field("nuplconta").value());
  }
  // A company that has not set the flag counts as "N", so the row starts with a definite answer
  // and not an empty one.
  ds.field("bobasesemicms").setString(empresa().bobasesemicms.empty() ? "N" : empresa().bobasesemicms);
  ds.field("bobasesemipi").setString(empresa().bobasesemipi.empty() ? "N" : empresa().bobasesemipi);
  ds.field("bobasesemiss").setString(empresa().bobasesemiss.empty() ? "N" : empresa().bobasesemiss);
  const TTpSaida& tp = ftela_->tela.tpsaida;
  if (sim(tp.boipibcicms)) ds.field("boipibcicms").setString("S");
  // A rate of 0 on the type is not copied: the field stays as the new row has it, so no rate can
  // be told from a rate of zero.
  if (tp.pcbs > 0) ds.field("pcbs").setDouble(tp.pcbs);
  if (tp.pibsmun > 0) ds.field("pibsmun").setDouble(tp.pibsmun);
  if (tp.pibsuf > 0) ds.field("pibsuf").setDouble(tp.pibsuf);
  ui::TRegistro::set_insert(ds);
}

// The destination's state: the customer's, else the supplier's (0 for none).
std::int32_t TControllerFrmSaida::ufDestino() {
  if (num(*qry_, "cdcliente") != 0)
    return static_cast<std::int32_t>(XRegistro::InteirodoCodigo("cliente", "cduf", num(*qry_, "cdcliente")));
  if (num(*qry_, "cdfornecedor") != 0)
    return static_cast<std::int32_t>(XRegistro::InteirodoCodigo("fornecedor", "cduf", num(*qry_, "cdfornecedor")));
  return 0;
}

// ================================================================ product

void TControllerFrmSaida::qryitsaidaCDDIGITADOValidate(db::Field& f) {
  const std::string digitado = core::trimBlanks(f.asString());
  if (digitado.empty()) return;
  db::Query& it = *qryitsaida_;
  const std::int32_t cd = stock::TControllerProduto::CodigoProdutoDigitado(digitado);
  // Code 0 means that no product came out of the typed text. The entry is abandoned with no
  // message from here.
  if (cd == 0) throw core::Abort();
  // A row of a sales order takes only that order's products, from one of its
  // items (rows filled from a source document come with their links).
  if (num(it, "cdpedido") != 0 && !fbonovo) {
    const std::int64_t cdpedido = num(it, "cdpedido");
    if (TGetSQL::getInt("select count(*) from itpedido where cdempresa = :e and cdpedido = :p and cdproduto = :c",
                        {{"e", session().cdempresa()}, {"p", cdpedido}, {"c", std::int64_t{cd}}}) == 0)
      throw ValidationError("Codigo " + digitado + " inexistente no pedido " + core::formatInt(cdpedido) + "!",
                            "cddigitado");
    // A row that already names its order item keeps it. Otherwise the item is chosen now, because
    // the price and rates further down are read from that item.
    if (num(it, "cditpedido") == 0) {
      const std::int64_t item = ui::TfrmSelecionarEntrada::GetCdItPedido(cdpedido, cd);
      if (item == 0) throw ValidationError("Escolha um item do pedido para poder continuar.", "cddigitado");
      it.field("cditpedido").setInteger(item);
    }
  }
  stock::TProduto p;
  if (!p.Select(session().cdempresa(), cd))
    throw ValidationError("Código " + digitado + " inexistente na tabela PRODUTO", "cddigitado");
  p.CheckCest();
  const std::string modelo = txt(*qry_, "nudocfiscalicms");
  if (modelo == "55" && servico(p.cdtpproduto)) {
    // A service goes on a type whose series is of the NFS-e (model 98): when the
    // company has none yet, the refusal offers to make it, and the type made is
    // the invoice's.
    const std::string recusa = "Não pode lançar serviço em nota fiscal eletrônica (55).";
    if (TGetSQL::getInt("select count(*) from tpsaida t join serie s on s.cdempresa=t.cdempresa and "
                        "s.cdserie=t.cdserie where t.cdempresa=:e and s.nudocfiscalicms='98'",
                        {{"e", session().cdempresa()}}) == 0)
      throw core::MissingSetting(recusa + "\rAinda não há tipo de nota fiscal de serviço (NFS-e).", "tpsaida",
                                 "cdtpsaida");
    throw ValidationError(recusa + "\rEscolha em Tipo um tipo de nota fiscal de serviço (NFS-e).", "cddigitado");
  }
  stock::TControllerProduto::CheckDados(p, "saida", true);
  const TTpSaida& tp = ftela_->tela.tpsaida;
  it.field("nmproduto").setString(p.nmproduto);
  // The product's codes are written first and the type's after them, so the type wins where it has
  // one. Where the type leaves a code empty, the product's stays, and where both are empty the row
  // is not touched.
  if (sim(tp.boibscbs)) {
    if (!p.nucstibscbs.empty()) it.field("nucstibscbs").setString(p.nucstibscbs);
    if (!p.nucclasstrib.empty()) it.field("nucclasstrib").setString(p.nucclasstrib);
    if (!tp.nucstibscbs.empty()) it.field("nucstibscbs").setString(tp.nucstibscbs);
    if (!tp.nucclasstrib.empty()) it.field("nucclasstrib").setString(tp.nucclasstrib);
  }
  if (p.cdunidade != 0) it.field("nmunidade").setString(XRegistro::CodeToName("unidade", p.cdunidade));
  it.field("cdorigem").setString(p.cdorigem);
  it.field("cdproduto").setInteger(cd);
  it.field("nuclfiscal").setString(p.nuclfiscal);
  it.field("nusticmsproduto").setString(p.nusticms);
  it.field("nucest").setString(p.nucest);
  it.field("cdtpproduto").setInteger(p.cdtpproduto);
  it.field("vlcusto").setCurrency(p.vlcusto);
  const auto& tps = stock::listasProdutos().tpproduto;
  // Both flags have to be on the row before AtualizarLotes() is called, because it reads the
  // medicine flag and the product from the row and not from `p`.
  it.field("bolote").setString(tps.bolote(p.cdtpproduto) ? "S" : "N");
  it.field("bomedicamento").setString(tps.bomedicamento(p.cdtpproduto) ? "S" : "N");
  AtualizarLotes();
  if (p.cdmodbcicms > 0) it.field("cdmodbcicms").setInteger(p.cdmodbcicms);
  if (p.cdmodbcsticms > 0) it.field("cdmodbcsticms").setInteger(p.cdmodbcsticms);
  // Tested on the row, not on the product: a base mode that was already on the row counts too when
  // the product brings none of its own.
  if (num(it, "cdmodbcsticms") == 5) it.field("prmrgvladicionadoicmssubtrib").setDouble(p.almva);
  it.field("bocomissao").setString(sim(tp.bocomissao) ? (p.bocomissao.empty() ? "N" : p.bocomissao) : "N");
  if (sim(tp.boitemdsinfadicional) && !p.dsinfadicional.empty()) it.field("dsinfadicional").setString(p.dsinfadicional);
  // The location is added to the text the row already has, which includes the product's additional
  // information when the line above has just put it there.
  if (sim(tp.boitemdsinfadicionallocalizacao) && !p.dslocalizacao.empty())
    it.field("dsinfadicional").setString(txt(it, "dsinfadicional") + p.dslocalizacao);
  // The CFOP for the destination's state.
  if (num(it, "cdcfop") == 0) {
    std::string tabela = num(*qry_, "cdcliente") != 0 ? "cliente" : num(*qry_, "cdfornecedor") != 0 ? "fornecedor" : "";
    std::int32_t uf = ufDestino();
    if (uf == 0) uf = empresa().cduf;
    TTpSaida& tpm = ftela_->tela.tpsaida;
    const std::int32_t cfop = tpm.ObterCFOPDestinatario(p.nusticms, p.cdtpitem, uf, tabela);
    // Writing the field runs the CFOP rule, which checks the code against the state and applies
    // the tax rule to the row. A 0 means that the type offers no CFOP, and the row stays without
    // one.
    if (cfop != 0) it.field("cdcfop").setInteger(cfop);
  }
  // Worked out here as well as in the CFOP rule, because a row that came with its CFOP never
  // passed through that rule with this product.
  it.field("prtotaltributo").setDouble(
      stock::TControllerProduto::ObterPrtotaltributo(static_cast<std::int32_t>(num(it, "cdcfop")), p.nuclfiscal, p.cdorigem));
  if (p.alicmsred > 0 && sim(tp.boicmsred)) it.field("alicmsred").setDouble(p.alicmsred);
  // Needs the product and the CFOP on the row, as it reads both from there. The substitution
  // checks below in turn need the ICMS situation it leaves.
  aplicarImpostosProduto();
  // The two substitution checks of the product entry.
  const std::string st = txt(it, "nusticms");
  const std::int32_t cfop = static_cast<std::int32_t>(num(it, "cdcfop"));
  const masterdata::TcfopList& cfops = *sessionLists().cfop;
  const auto& sts = fiscal::listasFiscais().sticms;
  // Both directions are refused: a product under substitution on a CFOP without it, unless the
  // CFOP is marked as accepting it, and an ordinary product on a substitution CFOP, for which
  // there is no such exception. With either value missing there is nothing to compare.
  if (cfop != 0 && !st.empty()) {
    if (sts.boicmssubtrib(st) && !cfops.boicmssubtrib(cfop) && !cfops.boaceitaicmssubtrib(cfop))
      throw ValidationError("Produto " + core::formatInt(cd) + " - " + p.nmproduto + "\r" +
                                "está configurado como Substituição Tributária (" + st + ") " +
                                "mas está sendo lançado em um CFOP (" + core::formatInt(cfop) +
                                ") que não é Substituição Tributária.\rFavor alterar o CFOP.",
                            "cdcfop");
    if (!sts.boicmssubtrib(st) && cfops.boicmssubtrib(cfop))
      throw ValidationError("Produto não está configurado como Substituição Tributária\rmas está sendo lançado no CFOP (" +
                                core::formatInt(cfop) + ")\rque é Substituição Tributária.",
                            "cdcfop");
  }
  // Without a sales order, the product's sale price fills only an empty or zero price, so a price
  // typed before the product is kept.
  if (it.field("cdpedido").isNull()) {
    if (it.field("vlunitario").isNull() || cur(it, "vlunitario").isZero()) it.field("vlunitario").setCurrency(p.vlvenda);
    if (sim(txt(*qry_, "boratearpeso"))) {
      it.field("psliquido").setDouble(p.psliquido);
      it.field("psbruto").setDouble(p.psbruto);
    }
  } else if (!fbonovo && num(it, "cditpedido") != 0) {
    // A row of an order is sold at the order item's price and rates.
    const db::Params k{{"e", session().cdempresa()}, {"i", num(it, "cditpedido")}};
    it.field("alicms").setDouble(
        TGetSQL::getDouble("select alicms from itpedido where cdempresa = :e and cditpedido = :i", k));
    it.field("alipi").setDouble(TGetSQL::getDouble("select alipi from itpedido where cdempresa = :e and cditpedido = :i", k));
    it.field("vlunitario").setCurrency(
        TGetSQL::getCurr("select vlunitario from itpedido where cdempresa = :e and cditpedido = :i", k));
  }
  // Account and cost centre of the row: the supplier's when the type says so,
  // else the product's for the type's direction, else the header's.
  {
    masterdata::TFornecedor fornecedor;
    // The supplier is read only when the header names one. A failed read leaves the flag false,
    // and the empty record is then not used below.
    const bool temFornecedor =
        num(*qry_, "cdfornecedor") != 0 && fornecedor.Select(session().cdempresa(), num(*qry_, "cdfornecedor"));
    const bool entrada = tp.tpentsai == "E";
    // Chooses one account, and is called once for the chart account and once for the cost centre.
    // Suppose the header has 5, the product 12 for this direction and the supplier 40: the result
    // is 40 when the type takes the supplier's, 12 when it does not, and 5 when the product has
    // none either.
    auto conta = [&](bool liga, bool doFornecedor, std::int32_t cdFornecedor, const std::string& nuFornecedor,
                     std::int32_t cdSaida, const std::string& nuSaida, std::int32_t cdEntrada,
                     const std::string& nuEntrada, const char* cd, const char* nu) {
      if (!liga) return;
      core::Value codigo = qry_->field(cd).value();
      // An empty header number becomes an empty value and not an empty text, so writing it to the
      // row leaves a null there.
      core::Value numero = qry_->field(nu).isNull() ? core::Value() : core::Value(txt(*qry_, nu));
      if (temFornecedor && doFornecedor && cdFornecedor != 0) {
        codigo = std::int64_t{cdFornecedor};
        numero = nuFornecedor;
      } else if (!entrada && cdSaida != 0) {
        codigo = std::int64_t{cdSaida};
        numero = nuSaida;
      } else if (entrada && cdEntrada != 0) {
        codigo = std::int64_t{cdEntrada};
        numero = nuEntrada;
      }
      // An account already on the row is not checked again.
      if (txt(it, nu) == (core::isNull(numero) ? std::string() : std::get<std::string>(numero))) return;
      it.field(cd).setValue(codigo);
      it.field(nu).setValue(numero);
    };
    // Either the type or the company can switch this on. Note the order of the product's pairs:
    // the exit account goes first, and the fields without "saida" in their name serve as the entry
    // account.
    conta(sim(tp.boplconta) || sim(empresa().boplconta), sim(tp.boplcontafornecedor), fornecedor.cdplconta,
          fornecedor.nuplconta, p.cdplcontasaida, p.nuplcontasaida, p.cdplconta, p.nuplconta, "cdplconta", "nuplconta");
    conta(sim(tp.bocntcusto) || sim(empresa().bocntcusto), sim(tp.bocntcustofornecedor), fornecedor.cdcntcusto,
          fornecedor.nucntcusto, p.cdcntcustosaida, p.nucntcustosaida, p.cdcntcusto, p.nucntcusto, "cdcntcusto",
          "nucntcusto");
  }
  // Commission of the row.
  it.field("bocomissao").setString(p.bocomissao.empty() ? "N" : p.bocomissao);
  // The product's own commission class comes first, then that of its group. Only when both are 0
  // does the plain percentage below apply.
  std::int64_t tipo = p.cdtpcomissaoproduto;
  if (tipo == 0 && p.cdgrupo != 0) tipo = XRegistro::InteirodoCodigo("grupo", "cdtpcomissaoproduto", p.cdgrupo);
  if (tipo == 0) {
    // A product that pays no commission gets 0, whatever rates exist. Otherwise the product's rate
    // is used and, when that is 0, the header's: with 0 on the product and 3 on the header the row
    // gets 3.
    const double pr = !sim(txt(it, "bocomissao")) ? 0 : p.prcomissao != 0 ? p.prcomissao : dbl(*qry_, "prcomissao");
    it.field("prcomissao").setDouble(pr);
  } else {
    // The product's commission class and the representative's give the
    // commission type (a row of tpcomissao) and with it the rate; the class
    // itself is no commission type.
    const std::int32_t cdtpcomissao = masterdata::TModelRepresentante::ObterTpComissao(
        static_cast<std::int32_t>(tipo), static_cast<std::int32_t>(num(*qry_, "cdrepresentante")));
    if (cdtpcomissao != 0) it.field("cdtpcomissao").setInt64(cdtpcomissao);
    else it.field("cdtpcomissao").setNull();
    it.field("prcomissao").setDouble(
        cdtpcomissao != 0 ? XRegistro::DoubledoCodigo("tpcomissao", "prcomissao", cdtpcomissao) : 0);
  }
  // A fuel sold by a type that declares fuel origins: one unit, posted, with
  // the product's origins under it.
  if (sim(tp.boorigcomb)) {
    struct Origem {
      std::int64_t cduf;
      double porig;
    };
    // The origins are read into memory and the transaction closed before any row is written, so
    // the read does not stay open during the post of the item.
    std::vector<Origem> origens;
    {
      db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
      db::Statement st(tr, "select cduf, porig from produtoorigcomb where cdempresa = :e and cdproduto = :p "
                           "order by cdprodutoorigcomb");
      st.setAll({{"e", session().cdempresa()}, {"p", std::int64_t{cd}}});
      st.execute();
      while (st.fetch()) origens.push_back({st.asInt64(0), st.asDouble(1)});
      tr.commit();
    }
    if (!origens.empty()) {
      // The item has to be posted before its origins are added, since they hang on its code.
      // Posting runs all the checks of the row, and the quantity is set first because a row
      // without one would not be complete.
      if (it.editing()) {
        it.field("qtitem").setDouble(1);
        it.post();
      }
      db::Query& o = *qryorigcomb_;
      if (!o.active()) o.open();
      for (const Origem& r : origens) {
        o.append();
        o.field("cduf").setInt64(r.cduf);
        o.field("porig").setDouble(r.porig);
        o.post();
      }
    }
  }
}

// The product's and the type's taxes on the row in edit.
void TControllerFrmSaida::aplicarImpostosProduto() {
  db::Query& it = *qryitsaida_;
  TSaida& t = ftela_->tela;
  // Brings the invoice object up to date with the header as it stands in the form, since the
  // rule's criteria are taken from that object and not from the dataset.
  t.Select(*qry_);
  const TTpSaida& tp = t.tpsaida;
  const std::int32_t cdproduto = static_cast<std::int32_t>(num(it, "cdproduto"));
  if (cdproduto == 0) return;
  stock::TProduto p;
  p.Select(session().cdempresa(), cdproduto);
  // ISS needs three things together: a service, a type that charges it, and a rate on the type.
  // These withholding and service rates are written before the rule, so a matching rule may still
  // replace them.
  if (servico(p.cdtpproduto) && sim(tp.boiss) && tp.aliss > 0) it.field("aliss").setDouble(tp.aliss);
  if (sim(tp.boirrf) && tp.alirrf > 0) it.field("alirrf").setDouble(tp.alirrf);
  TControllerSaida::setRegistroRegraST(t.registro, t);
  const std::int32_t cfop = static_cast<std::int32_t>(num(it, "cdcfop"));
  const bool consumidor = sim(txt(*qry_, "boconsumidorfinal"));
  bool regra = false;
  if (cfop != 0) {
    // The rule writes CFOP, situations and rates together. With the field rules active, each write
    // would be judged against a half-filled row, and the CFOP rule would look for a tax rule once
    // more.
    db::SuspendHandlers s(it, "itsaida");
    regra = fiscal::TModelRegraSt::GetRegraST(cfop, consumidor, it, t.registro, tp.preenchidoUmCFOP(),
                                              static_cast<std::int32_t>(num(*qry_, "cdcfop")));
  }
  if (regra) return;
  // Recovery of taxes is a matter of entries, so the product's flags are copied only for an entry
  // type. An unset flag becomes "N".
  if (tp.tpentsai == "E") {
    it.field("borecuperaicms").setString(p.borecuperaicms.empty() ? "N" : p.borecuperaicms);
    it.field("borecuperaipi").setString(p.borecuperaipi.empty() ? "N" : p.borecuperaipi);
    it.field("borecuperapis").setString(p.borecuperapis.empty() ? "N" : p.borecuperapis);
    it.field("borecuperacofins").setString(p.borecuperacofins.empty() ? "N" : p.borecuperacofins);
  }
  if (!sim(p.boipi)) limpar(it, {"alipi", "vlipi"});
  if (p.alicms > 0) it.field("alicms").setDouble(p.alicms);
  if (!sim(p.boicms)) limpar(it, {"alicms", "vlicms"});
  if (p.alipi > 0) it.field("alipi").setDouble(p.alipi);
  // The situation codes of the product and CFOP.
  TITSaida item;
  // The codes are worked out on a copy of the row held in memory. Only those that come back filled
  // are written, so a code already on the row survives when none is found for that tax.
  item.Select(it);
  item.state = DsState::Insert;
  TControllerSaida::setst(item);
  if (!item.nusticms.empty()) it.field("nusticms").setString(item.nusticms);
  if (!item.nustipi.empty()) it.field("nustipi").setString(item.nustipi);
  if (!item.nustpis.empty()) it.field("nustpis").setString(item.nustpis);
  if (!item.nustcofins.empty()) it.field("nustcofins").setString(item.nustcofins);
  const std::string pis = txt(it, "nustpis");
  // Only situations 01 and 02 keep a PIS rate; any other clears it. A rate already on the row is
  // not replaced: with 01, an empty rate and 1.65 on the product the row gets 1.65, while a rate
  // of 3 on the row stays. COFINS follows the same pattern below.
  if (pis != "01" && pis != "02") it.field("alpis").setNull();
  else if (dbl(it, "alpis") == 0 && p.alpis != 0) it.field("alpis").setDouble(p.alpis);
  const std::string cofins = txt(it, "nustcofins");
  if (cofins != "01" && cofins != "02") it.field("alcofins").setNull();
  else if (dbl(it, "alcofins") == 0 && p.alcofins != 0) it.field("alcofins").setDouble(p.alcofins);
}

// Looks for the tax rule without being given a CFOP, so that the rule may supply it. Returns
// whether a rule was found; without one, the situation codes and then the CFOP are derived from
// the product and the type.
bool TControllerFrmSaida::AplicarRegraItemNovo() {
  db::Query& it = *qryitsaida_;
  const std::int32_t cdproduto = static_cast<std::int32_t>(num(it, "cdproduto"));
  if (cdproduto == 0) return false;
  TSaida& t = ftela_->tela;
  t.Select(*qry_);
  TControllerSaida::setRegistroRegraST(t.registro, t);
  // Remembered before anything is written, to tell at the end whether the CFOP changed and the
  // values that depend on it have to be renewed.
  const std::int32_t antes = static_cast<std::int32_t>(num(it, "cdcfop"));
  bool regra = false;
  {
    // The rule's values are the row's: the item rules do not choose again.
    db::SuspendHandlers s(it, "itsaida");
    regra = fiscal::TModelRegraSt::GetRegraST(sim(txt(*qry_, "boconsumidorfinal")), it, t.registro);
  }
  if (!regra) {
    TITSaida item;
    item.Select(it);
    item.state = DsState::Insert;
    TControllerSaida::setst(item);
    if (!item.nusticms.empty()) it.field("nusticms").setString(item.nusticms);
    if (!item.nustipi.empty()) it.field("nustipi").setString(item.nustipi);
    if (!item.nustpis.empty()) it.field("nustpis").setString(item.nustpis);
    if (!item.nustcofins.empty()) it.field("nustcofins").setString(item.nustcofins);
    stock::TProduto p;
    p.Select(session().cdempresa(), cdproduto);
    const std::string tabela =
        num(*qry_, "cdcliente") != 0 ? "cliente" : num(*qry_, "cdfornecedor") != 0 ? "fornecedor" : "";
    std::int32_t uf = ufDestino();
    if (uf == 0) uf = empresa().cduf;
    // Read after the codes were written above, so the CFOP is looked up by the situation the row
    // has now. The product's own situation serves when the row has none.
    const std::string st = txt(it, "nusticms");
    const std::int32_t cfop = t.tpsaida.ObterCFOPDestinatario(st.empty() ? p.nusticms : st, p.cdtpitem, uf, tabela);
    // The CFOP is set with its rule silenced so that it does not search for taxes again. What that
    // rule would otherwise have renewed is done below.
    db::SuspendHandlers s(it, "itsaida");
    if (cfop != 0) it.field("cdcfop").setInteger(cfop);
  }
  // What follows the row's CFOP when the rule or the type changed it.
  const std::int32_t cfop = static_cast<std::int32_t>(num(it, "cdcfop"));
  // An unchanged CFOP keeps the row's tax share and financial flag. A changed one renews both
  // here, since the silenced CFOP rule did not.
  if (cfop != 0 && cfop != antes) {
    it.field("prtotaltributo").setDouble(
        stock::TControllerProduto::ObterPrtotaltributo(cfop, txt(it, "nuclfiscal"), txt(it, "cdorigem")));
    it.field("bogerafinanceiro").setString(sessionLists().cfop->bogerafinanceiro(cfop) == "S" ? "S" : "N");
  }
  // Run whatever the outcome, because the rule or the derived codes may have changed the situation
  // on which the credit depends.
  creditoSimples();
  return regra;
}

// ================================================================ quantity and price

void TControllerFrmSaida::qryitsaidaQTITEMValidate(db::Field& f) {
  db::Query& it = *qryitsaida_;
  if (num(it, "cdcfop") == 0) throw ValidationError("CFOP é um campo obrigatório.", "cdcfop");
  const double qt = f.asDouble();
  if (qt < 0) {
    if (tela_.mostrarPagina) tela_.mostrarPagina("Produto");
    throw ValidationError("Quantidade de item não pode ser negativo.", "qtitem");
  }
  // Zero is accepted only when the header's purpose is 3; a negative quantity is refused for every
  // purpose.
  if (qt == 0 && num(*qry_, "cdnfefinalidade") != 3) {
    if (tela_.mostrarPagina) tela_.mostrarPagina("Produto");
    throw ValidationError("Quantidade de item não pode ser zero.", "qtitem");
  }
  const std::int64_t cdproduto = num(it, "cdproduto");
  const TTpSaida& tp = ftela_->tela.tpsaida;
  if (cdproduto != 0) {
    stock::TProduto p;
    p.Select(session().cdempresa(), cdproduto);
    // Stock is checked only when all four agree: the product type keeps stock, the invoice is an
    // exit, the CFOP moves stock and so does the document's status. One "no" lets any quantity
    // through.
    const bool moveEstoque = stock::listasProdutos().tpproduto.boestoque(p.cdtpproduto) && tp.tpentsai == "S" &&
                             sessionLists().cfop->boestoque(static_cast<std::int32_t>(num(it, "cdcfop"))) &&
                             XRegistro::StrdoStr("stdocumento", txt(*qry_, "nustdocumento"), "boestoque",
                                                 "nustdocumento") == "S";
    if (moveEstoque) {
      // A stored exit item is already out of the stock read: its stored
      // quantity is available to it again. The invoice's other rows of the
      // product take what they hold beyond what was stored for them.
      const TSaida& salvo = ftela_->dado;
      // What the stored invoice already took for this item and product. It is 0 for a new invoice,
      // for one not stored as an exit, and for an item that was stored with another product.
      const auto qtSalva = [&](std::int64_t cditsaida) {
        double q = 0;
        if (salvo.cdsaida == 0 || salvo.tpentsai != "S") return q;
        for (const auto& s : salvo.itsaida)
          if (s->cditsaida == cditsaida && s->cdproduto == cdproduto &&
              (sessionLists().cfop->boestoque(s->cdcfop) || listaStdocumento().boestoque(salvo.nustdocumento)))
            q += s->qtitem;
        return q;
      };
      const std::int64_t atual = num(it, "cditsaida");
      // With 10 in stock and 4 stored for this row, up to 14 is available to it. If another row of
      // the product went from 2 stored to 5 now, it takes 3 more and the limit falls to 11, so 12
      // is refused.
      double limite = p.qtestoque;
      if (atual != 0) limite += qtSalva(atual);
      // The other rows are walked on a separate cursor. Moving the form's own dataset would leave
      // the row being typed and set off its post and scroll reactions.
      std::unique_ptr<db::Dataset> outras = it.cloneCursor();
      for (outras->first(); !outras->eof(); outras->next()) {
        const std::int64_t item = num(*outras, "cditsaida");
        if (item == atual || num(*outras, "cdproduto") != cdproduto) continue;
        limite -= dbl(*outras, "qtitem") - qtSalva(item);
      }
      if (limite < qt)
        throw ValidationError("Produto " + txt(it, "cddigitado") + " - " + p.nmproduto + "\r" +
                                  "está com a quantidade em estoque " + textoValor(limite, 4) + " " +
                                  "insuficiente para esta venda (" + core::formatDouble(qt, ',') +
                                  ").\rDigite um produto que tenha o estoque acima de zero para continuar",
                              "qtitem");
    }
    // Unit price less unit cost, times the quantity: (12.00 - 9.50) x 4 gives 10.00. A price below
    // cost gives a negative profit.
    if (sim(tp.bolucro))
      it.field("vllucro").setCurrency(Currency::fromDouble((cur(it, "vlunitario") - cur(it, "vlcusto")).toDouble() * qt));
    // A service has no weight, whatever its product record says. Goods get the product's unit
    // weights times the quantity, in place of any weights the row had.
    if (servico(p.cdtpproduto)) {
      it.field("psbruto").setDouble(0);
      it.field("psliquido").setDouble(0);
    } else {
      it.field("psbruto").setDouble(qt * p.psbruto);
      it.field("psliquido").setDouble(qt * p.psliquido);
    }
  }
}

void TControllerFrmSaida::qryitsaidaVLUNITARIOValidate(db::Field& f) {
  db::Query& it = *qryitsaida_;
  const TTpSaida& tp = ftela_->tela.tpsaida;
  const Currency preco = f.asCurrency();
  const std::int64_t cdproduto = num(it, "cdproduto");
  // The cost is a floor only for types that create receivables and ask for this check. It is read
  // from the product as stored now, not from the copy on the row. A price equal to the cost
  // passes.
  if (sim(tp.boduplicata) && sim(tp.bocheckcusto)) {
    const Currency custo = TGetSQL::getCurr("select vlcusto from produto where cdempresa=:e and cdproduto=:p",
                                            {{"e", session().cdempresa()}, {"p", cdproduto}});
    if (custo <= Currency()) return;
    if (custo > preco)
      throw ValidationError("Valor unitário não pode ser menor do que o valor de custo (" +
                                textoValor(custo) + ") do produto.",
                            "vlunitario");
  }
  if (!sim(tp.bocontrolepreco) && cdproduto == 0) return;
  const Currency venda = cdproduto == 0 ? Currency()
                                        : TGetSQL::getCurr("select vlvenda from produto where cdempresa=:e and cdproduto=:p",
                                                           {{"e", session().cdempresa()}, {"p", cdproduto}});
  // The type's minimum matters only below the product's sale price. With a sale price of 100.00
  // and a minimum of 80.00, 85.00 is accepted and 79.00 refused; at 100.00 or more the minimum is
  // not looked at.
  if (preco < venda && sim(tp.bovlunitarioobrigatorio)) {
    if (tp.vlunitariominimo > Currency()) {
      if (preco < tp.vlunitariominimo)
        throw ValidationError("Valor unitário não pode ser menor do que o mínimo (" +
                                  textoValor(tp.vlunitariominimo) + ") definido no tipo de nota fiscal.",
                              "vlunitario");
    } else if (preco < Currency()) {
      throw ValidationError("Valor unitário é um campo obrigatório.", "vlunitario");
    }
  }
}

// ================================================================ CFOP and situations

void TControllerFrmSaida::qryitsaidaCDCFOPValidate(db::Field& f) {
  if (f.isNull() || f.asInt64() == 0) return;
  db::Query& it = *qryitsaida_;
  const std::int32_t cd = f.asInteger();
  const masterdata::TcfopList& l = *sessionLists().cfop;
  const int i = l.indice(cd);
  if (i < 0) throw ValidationError("CFOP " + core::formatInt(cd) + " inexistente.", "cdcfop");
  const auto& c = *l.items[static_cast<std::size_t>(i)];
  if (c.boativar != "S") throw ValidationError("CFOP está desativado.\rSelecione outro para poder continuar.", "cdcfop");
  if (c.bocte == "S") throw ValidationError("CFOP " + core::formatInt(cd) + " está configurado para emissão de CTE.", "cdcfop");
  const TTpSaida& tp = ftela_->tela.tpsaida;
  // A CFOP marked with boufdiferente is free of the state test. For the rest, the first digit has
  // to fit both the direction and the recipient's state.
  if (c.boufdiferente != "S") {
    const bool cliente = num(*qry_, "cdcliente") != 0, fornecedor = num(*qry_, "cdfornecedor") != 0;
    std::int32_t uf = ufDestino();
    if (uf == 0 && !fiscal::listasFiscais().DocFiscalICMS.bodestinatario(txt(*qry_, "nudocfiscalicms")) && !cliente)
      uf = empresa().cduf;
    // For an exit, 5102 is right for a recipient in the company's state and 6102 for one outside
    // it; for an entry the pair is 1102 and 2102. The foreign-trade digits, 7 for exits and 3 for
    // entries, pass in both cases.
    const char d = core::formatInt(cd)[0];
    const std::string quem = cliente ? "Cliente" : "Fornecedor";
    const bool saida = tp.tpentsai != "E";
    // With no recipient, or a recipient whose state is unknown, there is nothing to compare and
    // the first digit is not judged.
    if (uf != 0 && (cliente || fornecedor)) {
      std::string msg;
      if (uf == empresa().cduf) {
        if (saida && d != '5' && d != '7')
          msg = "Número de CFOP inválido!\r" + quem +
                " é da mesma unidade federativa da Empresa.\rDigite um número que comece com 5 ou 7 para continuar.";
        if (!saida && d != '1' && d != '3')
          msg = "Número de CFOP inválido!\r" + quem +
                " é da mesma unidade federativa da Empresa.\rDigite um número que comece com 1 ou 3 para continuar.";
      } else {
        if (saida && d != '6' && d != '7') {
          const std::string sgdest = XRegistro::StrdoCodigo("uf", "sguf", uf);
          const std::string sgemp = XRegistro::StrdoCodigo("uf", "sguf", empresa().cduf);
          msg = "Número de CFOP inválido!\r" + quem + " é de uma unidade federativa (" + sgdest +
                ") diferente da Empresa (" + sgemp + ").\rDigite um número que comece com 6 ou 7 para continuar.";
        }
        if (!saida && d != '2' && d != '3')
          msg = "Número de CFOP inválido!\r" + quem +
                " é de uma unidade federativa diferente da Empresa.\rDigite um número que comece com 2 ou 3 para continuar.";
      }
      if (!msg.empty()) {
        if (tela_.focar) tela_.focar(it, "cdcfop");
        throw ValidationError(msg, "cdcfop");
      }
    }
  }
  const std::string stProduto = txt(it, "nusticmsproduto");
  const auto& sts = fiscal::listasFiscais().sticms;
  // Compared with the situation recorded from the product, not with the row's current one, because
  // the current one may come from the former CFOP and is about to be derived again. The type can
  // switch this check off.
  if (!sim(tp.bonaoconsistesticmscfop) && num(it, "cdproduto") != 0 && !stProduto.empty()) {
    if (sts.boicmssubtrib(stProduto) && !l.boicmssubtrib(cd) && !l.boaceitaicmssubtrib(cd))
      throw ValidationError("Produto está configurado como Substituição Tributária\rmas está sendo lançado no CFOP (" +
                                core::formatInt(cd) + ")\rque não é Substituição Tributária.",
                            "cdcfop");
    if (!sts.boicmssubtrib(stProduto) && l.boicmssubtrib(cd))
      throw ValidationError("Produto não está configurado como Substituição Tributária\rmas está sendo lançado no CFOP (" +
                                core::formatInt(cd) + ")\rque é Substituição Tributária.",
                            "cdcfop");
  }
  it.field("prtotaltributo").setDouble(
      stock::TControllerProduto::ObterPrtotaltributo(cd, txt(it, "nuclfiscal"), txt(it, "cdorigem")));
  if (num(it, "cdproduto") != 0) {
    TSaida& t = ftela_->tela;
    // The invoice object gets the rule's criteria first; the search then runs with the item rules
    // silenced, since the rule may write the CFOP whose validation is still going on here.
    TControllerSaida::setRegistroRegraST(t.registro, t);
    bool regra = false;
    {
      db::SuspendHandlers s(it, "itsaida");
      regra = fiscal::TModelRegraSt::GetRegraST(cd, sim(txt(*qry_, "boconsumidorfinal")), it, t.registro,
                                                tp.preenchidoUmCFOP(),
                                                static_cast<std::int32_t>(num(*qry_, "cdcfop")));
    }
    if (!regra) {
      // No rule matched, so the situation codes are derived from a copy of the row. Empty results
      // are not written back and the row's former codes remain.
      TITSaida item;
      item.Select(it);
      item.state = DsState::Insert;
      TControllerSaida::setst(item);
      if (!item.nusticms.empty()) it.field("nusticms").setString(item.nusticms);
      if (!item.nustipi.empty()) it.field("nustipi").setString(item.nustipi);
      if (!item.nustpis.empty()) it.field("nustpis").setString(item.nustpis);
      if (!item.nustcofins.empty()) it.field("nustcofins").setString(item.nustcofins);
    }
  }
  it.field("bogerafinanceiro").setString(c.bogerafinanceiro == "S" ? "S" : "N");
  // A return CFOP makes the whole document a return, so the header's purpose is changed to 4. The
  // reverse does not happen here: another CFOP leaves the purpose as it is.
  if (c.bodevolucao == "S" && num(*qry_, "cdnfefinalidade") != 4) qry_->field("cdnfefinalidade").setInteger(4);
  // Comes last because it reads both the CFOP's and the situation's settings, and the situation
  // may have just been rewritten above.
  creditoSimples();
}

// The credit rate that a Simples Nacional company passes on to its customer. The CFOP and the
// situation must both allow it and the header's regime must be 2; the rate is then the company's.
// If one of these fails, a rate left from before is reset to 0, and a row without one is not
// written to.
void TControllerFrmSaida::creditoSimples() {
  db::Query& it = *qryitsaida_;
  const std::int32_t cfop = static_cast<std::int32_t>(num(it, "cdcfop"));
  if (sessionLists().cfop->boicmsaproveitamento(cfop) &&
      fiscal::listasFiscais().sticms.boicmsaproveitamento(txt(it, "nusticms")) && num(*qry_, "cdtpregimeicms") == 2)
    it.field("alicmsaproveitamento").setDouble(empresa().prsupersimples);
  else if (dbl(it, "alicmsaproveitamento") > 0)
    it.field("alicmsaproveitamento").setDouble(0);
}

void TControllerFrmSaida::qryitsaidaNUSTICMSValidate(db::Field& f) {
  db::Query& it = *qryitsaida_;
  const std::string st = f.asString();
  // On an entry, situation 00 turns recovery on and 90 turns it off. Other codes leave the flag as
  // the product or the person set it.
  if (txt(*qry_, "tpentsai") == "E") {
    if (st == "00") it.field("borecuperaicms").setString("S");
    if (st == "90") it.field("borecuperaicms").setString("N");
  }
  if (st == "90") it.field("alicms").setNull();
  // Code 101 passes a credit on, and a final consumer has no use for one. Hence the refusal, with
  // 102 named as the code to use.
  if (st == "101" && sim(txt(*qry_, "boconsumidorfinal"))) {
    if (tela_.focar) tela_.focar(it, "nusticms");
    throw ValidationError(
        "Consumidor final (não contribuinte ou isento) não pode ter ST ICMS 101 (TRIBUTADA COM PERMISSAO DE CREDITO) "
        "nos produtos.\rAltere o ST ICMS para 102 (TRIBUTADA SEM PERMISSAO DE CREDITO) antes de continuar.",
        "nusticms");
  }
  creditoSimples();
}

// Refuses a situation code of the opposite direction. An empty code and 99 pass for both
// directions, and so does a code whose direction the list does not give. IPI is compared with the
// direction on the header, PIS and COFINS with that of the invoice type.
void TControllerFrmSaida::situacaoDirecao(db::Field& f, const char* imposto) {
  const std::string st = f.asString();
  if (st.empty() || st == "99") return;
  const TTpSaida& tp = ftela_->tela.tpsaida;
  std::string direcao, esperada;
  const std::string nome = imposto;
  if (nome == "IPI") {
    direcao = sessionLists().stipi->tpentsai(st);
    esperada = txt(*qry_, "tpentsai");
  } else if (nome == "PIS") {
    direcao = sessionLists().stpis->tpentsai(st);
    esperada = tp.tpentsai;
  } else {
    direcao = sessionLists().stcofins->tpentsai(st);
    esperada = tp.tpentsai;
  }
  if (direcao.empty() || esperada.empty() || direcao == esperada) return;
  throw ValidationError("Situação Tributária do " + nome + " " + st + " não pode ser usada porque é de operação de " +
                            tp.NomeTpEntSai() + ".",
                        f.name());
}

// ================================================================ post

// The posting checks of the row: findings of the item model, reduction and
// ISS rates, quotation, situation codes, the clearings the type asks for.
void TControllerFrmSaida::consistirPost(TITSaida& item) {
  db::Query& it = *qryitsaida_;
  const TTpSaida& tp = ftela_->tela.tpsaida;
  {
    // The row is read into the caller's object, not a local one, because the product loaded during
    // these checks is used again by the computation that follows.
    item.Select(it);
    std::string campo;
    TModelItSaida::consistir(item, tp.bolocacao, campo, static_cast<std::int32_t>(num(*qry_, "cdnfefinalidade")));
    // The item model reports a problem by naming a field. The form goes to that field and the post
    // is abandoned without a further message from here.
    if (!campo.empty()) {
      if (tela_.mostrarPagina) tela_.mostrarPagina("Produto");
      if (tela_.focar) tela_.focar(it, campo);
      throw core::Abort();
    }
  }
  const auto& sts = fiscal::listasFiscais().sticms;
  const std::string st = txt(it, "nusticms");
  const double red = dbl(it, "alicmsred");
  // The reduction only makes sense for the situations that provide for one. With an empty
  // situation the test is left to the later check that demands a situation.
  if (red > 0 && !st.empty() && !sts.boredicms(st))
    throw ValidationError("ST ICMS " + st + " não permite o uso da % de redução de icms.", "alicmsred");
  if (red < 0 && sts.boredicms(st))
    throw ValidationError("Alíquota de redução de ICMS obrigatório para o ST ICMS " + st + ".", "alicmsred");
  // A type that requires ISS refuses an empty or zero rate (a rate below 0
  // is never typed, so the rate itself is what the check looks at).
  if (sim(tp.boissobrigatorio) && dbl(it, "aliss") <= 0 && servico(num(it, "cdtpproduto")))
    throw ValidationError("Alíquota de ISS é um campo obrigatório.", "aliss");
  if (it.field("cdorcamento").isNull() && sim(tp.boorcamento) && sim(tp.boorcamentoobrigatorio)) {
    // The column may be hidden in the grid, so it is shown before the error asks the person to
    // fill it.
    if (tela_.colunaItem) tela_.colunaItem("cdorcamento", true);
    throw ValidationError("Código do orçamento é um campo obrigatório.", "cdorcamento");
  }
  // The messages of values the computation clears.
  const bool srv = servico(num(it, "cdtpproduto"));
  // The tests of each tax form one chain, so the first reason that applies clears the values and a
  // single message is given. Rows with nothing but zeros pass silently. Clearing here, before the
  // computation, keeps disallowed values out of the totals.
  if (!sim(tp.boicmssubst) && algumNaoZero(it, {"alicmssubtrib", "vlicmssubtrib", "vlbaseicmssubtrib"})) {
    limpar(it, {"alicmssubtrib", "vlicmssubtrib", "vlbaseicmssubtrib"});
    pessoa().inform("Informações do ICMS de Substituição Tributária serão zeradas porque está desativado no tipo de nota "
                    "fiscal.");
  } else if (srv && algumNaoZero(it, {"alicmssubtrib", "vlicmssubtrib", "vlbaseicmssubtrib"})) {
    limpar(it, {"alicmssubtrib", "vlicmssubtrib", "vlbaseicmssubtrib"});
    pessoa().inform("Informações do ICMS de Substituição Tributária serão zeradas porque o produto " +
                    txt(it, "cddigitado") + " é serviço.");
  }
  // ISS is cleared for one of three reasons, in this order: the type does not charge it, the
  // product is not a service, or there is no rate to justify the base and value present. The order
  // decides which reason the person reads.
  if (!sim(tp.boiss) && algumNaoZero(it, {"aliss", "vliss", "vlbaseiss"})) {
    limpar(it, {"aliss", "vliss", "vlbaseiss"});
    pessoa().inform("Informações do iss serão zeradas porque iss está desativado no tipo de nota fiscal.");
  } else if (sim(tp.boiss) && !srv && algumNaoZero(it, {"aliss", "vliss", "vlbaseiss"})) {
    limpar(it, {"aliss", "vliss", "vlbaseiss"});
    pessoa().inform("Informações do iss serão zeradas porque produto " + txt(it, "cddigitado") + " não é serviço.");
  } else if (sim(tp.boiss) && dbl(it, "aliss") <= 0 && algumNaoZero(it, {"vliss", "vlbaseiss"})) {
    limpar(it, {"aliss", "vliss", "vlbaseiss"});
    pessoa().inform("Informações do iss serão zeradas porque alíquota do iss está zerada.");
  }
  if (!sim(tp.boinss) && algumNaoZero(it, {"alinss", "vlinss", "vlbaseinss"})) {
    limpar(it, {"alinss", "vlinss", "vlbaseinss"});
    pessoa().inform("Informações do inss serão zeradas porque inss está desativado no tipo de nota fiscal.");
  } else if (dbl(it, "alinss") <= 0 && algumNaoZero(it, {"vlinss", "vlbaseinss"})) {
    limpar(it, {"alinss", "vlinss", "vlbaseinss"});
    pessoa().inform("Informações do inss serão zeradas porque alíquota do inss está zerada.");
  }
  // The type is not consulted for IRRF: a missing rate alone makes the stored base and value
  // meaningless.
  if (dbl(it, "alirrf") <= 0 && algumNaoZero(it, {"vlirrf", "vlbaseirrf"})) {
    limpar(it, {"alirrf", "vlirrf", "vlbaseirrf"});
    pessoa().inform("Informações do IRRF serão zeradas porque alíquota do IRRF está zerada.");
  }
  // PIS and COFINS rates against their situations.
  const std::string pis = txt(it, "nustpis"), cofins = txt(it, "nustcofins");
  if (!pis.empty()) {
    // The situation and the rate have to agree both ways. A situation that takes a rate refuses 0,
    // and one that does not refuses any rate. An empty situation is not judged here.
    if (sessionLists().stpis->boaliquota(pis) && dbl(it, "alpis") == 0)
      throw ValidationError("Alíquota do PIS é obrigatório para a Situação Tributária " + pis + ".", "alpis");
    if (!sessionLists().stpis->boaliquota(pis) && dbl(it, "alpis") != 0)
      throw ValidationError("Alíquota do PIS não pode ser preenchida para a Situação Tributária " + pis + ".", "alpis");
  }
  if (!cofins.empty()) {
    if (sessionLists().stcofins->boaliquota(cofins) && dbl(it, "alcofins") == 0)
      throw ValidationError("Alíquota do COFINS é obrigatório para a Situação Tributária " + cofins + ".", "alcofins");
    if (!sessionLists().stcofins->boaliquota(cofins) && dbl(it, "alcofins") != 0)
      throw ValidationError("Alíquota do COFINS não pode ser preenchida para a Situação Tributária " + cofins + ".",
                            "alcofins");
  }
  // PIS and COFINS values the type, the situation or an empty rate do not allow
  // are cleared, the person told why (the PIS of a type without it silently).
  struct Contribuicao {
    // The two texts are references, to the locals above and to the type's settings. Both outlive
    // the loop, so nothing is copied; the struct must not be kept beyond this method.
    const std::string& st;
    const std::string& liga;
    const char *aliquota, *valor, *base, *nome, *desativado;
  };
  for (const Contribuicao& c :
       {Contribuicao{pis, tp.bopis, "alpis", "vlpis", "vlbasepis", "PIS", nullptr},
        Contribuicao{cofins, tp.bocofins, "alcofins", "vlcofins", "vlbasecofins", "cofins",
                     "Informações do cofins serão zeradas porque cofins está desativado no tipo de nota fiscal."}}) {
    const std::string nome = c.nome;
    if (!sim(c.liga) && algumNaoZero(it, {c.aliquota, c.valor, c.base})) {
      limpar(it, {c.aliquota, c.valor, c.base});
      if (c.desativado) pessoa().inform(c.desativado);
    } else if (c.st == "08" && algumNaoZero(it, {c.aliquota, c.valor, c.base})) {
      limpar(it, {c.aliquota, c.valor, c.base});
      pessoa().inform("Informações do " + nome + " serão zeradas por causa da Situação Tributária do " + nome + " 08.");
    } else if (dbl(it, c.aliquota) == 0 && algumNaoZero(it, {c.valor, c.base})) {
      limpar(it, {c.aliquota, c.valor, c.base});
      pessoa().inform("Informações do " + nome + " serão zeradas por causa da alíquota zerada.");
    }
  }
  // Situation checks.
  if (st.empty() && !srv) {
    if (tela_.mostrarPagina) tela_.mostrarPagina("Produto");
    throw ValidationError("situação tributária do icms é um campo obrigatório.", "nusticms");
  }
  // A rate is demanded only when the situation uses one and the type charges ICMS, so a type
  // without ICMS can still carry such a situation.
  if (!st.empty() && sts.boaliquota(st) && dbl(it, "alicms") == 0 && sim(tp.boicms))
    throw ValidationError("Alíquota do ICMS é um campo obrigatório quando a Situação Tributária do ICMS é " + st + ".",
                          "alicms");
  // Situation 20 means a reduced base, so a reduction of 0 contradicts it. A type can waive the
  // demand.
  if (st == "20" && red == 0 && !sim(tp.bonalicmsred))
    throw ValidationError("% de Redução da Base de Cálculo de icms é um campo obrigatório quando a Situação Tributária "
                          "do ICMS é 20.",
                          "alicmsred");
  // A substitution rate needs to know how its base is formed; without a base mode the value could
  // not be worked out or declared.
  if (dbl(it, "alicmssubtrib") > 0 && num(it, "cdmodbcsticms") == 0)
    throw ValidationError("Modalidde da base de cálculo do ICMS ST é um campo obrigatório quando preenchido a % do "
                          "ICMS ST.",
                          "cdmodbcsticms");
  // In electronic invoices the length of the code shows its table. Regime 2 refuses two-digit
  // codes such as 00, and regime 1 refuses three-digit ones such as 102; 900 is let through under
  // both.
  if (txt(*qry_, "nudocfiscalicms") == "55") {
    const std::int64_t regime = num(*qry_, "cdtpregimeicms");
    if (regime == 2 && st.size() == 2)
      throw ValidationError("Situação Tributária " + st + " não pode ser usado quando o Tipo de Regime ICMS é Simples "
                            "Nacional.\rFavor alterar o código da Situação Tributária do ICMS para um de 3 dígitos.",
                            "nusticms");
    if (regime == 1 && st.size() == 3 && st != "900")
      throw ValidationError("Situação Tributária " + st + " não pode ser usado quando o Tipo de Regime ICMS é Tributação "
                            "Normal.\rFavor alterar o código da Situação Tributária do ICMS para um de 2 dígitos.",
                            "nusticms");
  }
  // A row of a sales order names the order's item of its product.
  if (!txt(it, "nupedido").empty() && num(it, "cdpedido") != 0 && num(it, "cdproduto") != 0 &&
      num(it, "cditpedido") == 0) {
    const std::int64_t item =
        TGetSQL::getInt("select cditpedido from itpedido where cdempresa = :e and cdproduto = :p and cdpedido = :o",
                        {{"e", session().cdempresa()}, {"p", num(it, "cdproduto")}, {"o", num(it, "cdpedido")}});
    if (item == 0) {
      if (tela_.mostrarPagina) tela_.mostrarPagina("Produto");
      throw ValidationError("Produto " + txt(it, "cddigitado") + " - " + txt(it, "nmproduto") + "\r" +
                                "não existe no pedido " + txt(it, "nupedido") + ".",
                            "cddigitado");
    }
    it.field("cditpedido").setInteger(item);
  }
}

// The fiscal-book ICMS adjustment of the row, for an invoice adjusted by item
// (otherwise the header's adjustment is spread over the items): without an
// adjustment code nothing of it stays; with one, its base is required and its
// value is the rate on the base (typed when there is no rate or the credit is
// typed).
void TControllerFrmSaida::ajusteIcmsItem() {
  db::Query& it = *qryitsaida_;
  if (!sim(txt(*qry_, "boicmsajusteitem"))) return;
  if (num(it, "cdspedc197ajuste") == 0) {
    limpar(it, {"alicmsajuste", "vlbaseicmsajuste", "vlicmsajuste", "boicmscreditoajuste"});
    return;
  }
  // Does not return: it opens the page, shows the column, puts the focus there and throws. The
  // code after a call can count on the value being present.
  auto exigir = [&](const char* campo, const char* texto) {
    if (tela_.mostrarPagina) tela_.mostrarPagina("Produto");
    if (tela_.colunaItem) tela_.colunaItem(campo, true);
    if (tela_.focar) tela_.focar(it, campo);
    throw ValidationError(texto, campo);
  };
  if (cur(it, "vlbaseicmsajuste").isZero()) exigir("vlbaseicmsajuste", "Base do ICMS de Ajuste é um campo obrigatório.");
  const double aliquota = dbl(it, "alicmsajuste");
  if (aliquota != 0) {
    // With a rate of 12 on a base of 250.00 the value is 12 x 250.00 / 100 = 30.00. When the
    // credit is marked as typed, the value on the row is kept even though there is a rate.
    if (!sim(txt(it, "boicmscreditoajuste")))
      it.field("vlicmsajuste").setCurrency(
          core::arredondarTerceira(core::moeda(aliquota * cur(it, "vlbaseicmsajuste").toDouble() / 100)));
  } else if (cur(it, "vlicmsajuste").isZero()) {
    exigir("vlicmsajuste", "Valor do ICMS de Ajuste é um campo obrigatório.");
  }
}

// Has two paths. A row the computation is rewriting gets only its change stamp, while a row posted
// by a person or an import is checked, computed, written back and stamped. A row that throws on
// the way is not stored.
void TControllerFrmSaida::qryitsaidaBeforePost(db::Dataset& ds) {
  db::Query& it = *qryitsaida_;
  if (itensDesligados_) {
    // A row the computation rewrites: stamped with the time of this walk.
    if (ds.field("cdusuarioi").isNull() || ds.field("cdusuarioi").asInt64() == 0) {
      ui::TRegistro::set_update(ds);
      return;
    }
    // The server's time is asked for once and kept, so the rows of one walk share the same stamp
    // and the server is not asked again for each of them.
    if (!carimbo_) carimbo_ = session().serverTimestamp();
    ds.field("tsalteracao").setValue(*carimbo_);
    ds.field("cdusuarioa").setInt64(session().cdusuario());
    ds.field("cdcomputadora").setInt64(session().cdcomputador());
    return;
  }
  TITSaida lido;
  consistirPost(lido);
  // The computation of the invoice itself, on the row as it stands (the
  // checks may have cleared values); the product read by the checks serves.
  Suspensao s(*this);
  TSaida& t = ftela_->tela;
  t.Select(*qry_);
  // Read a second time because the first copy was taken before the checks cleared values or filled
  // the order item. Computing on that copy would bring the cleared values back.
  TITSaida item;
  item.Select(it);
  item.produto = std::move(lido.produto);
  item.cdempresa = session().cdempresa();
  t.Calcularitem(item);
  // Tested on the computed item before it is written to the row, so a refused total leaves the row
  // with the values the person typed.
  if (item.vltotal < Currency()) {
    if (tela_.focar) tela_.focar(it, "vltotal");
    throw ValidationError("Valor Total negativo!", "vltotal");
  }
  escreverItem(item);
  // The adjustment works on the row itself and not on `item`, so it follows the writing of the
  // computed values.
  ajusteIcmsItem();
  // What the company may recover of the row's taxes, outside the Simples Nacional.
  if (!empresa().bo_simples_nacional()) {
    // On CFOP 1201, a sales return, ICMS and IPI become recoverable as soon as they have a value.
    // Elsewhere only IPI does, with situation 00. The flags are only turned on here; one already
    // set to "S" is not taken back.
    if (num(it, "cdcfop") == 1201) {
      if (cur(it, "vlicms") > Currency()) it.field("borecuperaicms").setString("S");
      if (cur(it, "vlipi") > Currency()) it.field("borecuperaipi").setString("S");
    } else if (txt(it, "nustipi") == "00" && cur(it, "vlipi") > Currency()) {
      it.field("borecuperaipi").setString("S");
    }
  }
  // Placed after the computation and the recovery flags, so it judges the rates that will really
  // be stored.
  persistence::ValidarAliquotaPisCofins(it);
  ui::TRegistro::set_update(ds);
}

// ================================================================ side grids

void TControllerFrmSaida::ligarLados() {
  auto carimbo = [](db::Dataset& ds) { ui::TRegistro::set_update(ds); };
  // Lots of an item.
  db::Query& l = *qryitlotesaida_;
  l.beforeInsert = [this](db::Dataset&) {
    db::Query& it = *qryitsaida_;
    // An item still being inserted is posted so that the lot has a stored row to refer to, and
    // reopened so that typing can go on. With no item at all the lot is refused.
    if (it.state() == DsState::Insert) {
      it.post();
      it.edit();
    }
    if (!it.active() || it.isEmpty()) throw core::Abort();
  };
  l.onNewRecord = [this](db::Dataset& ds) {
    Suspensao s(*this);
    ds.field("cditlotesaida").setInt64(persistence::TGerar::GerarCodigo("itlotesaida"));
    ds.field("cdempresa").setInt64(session().cdempresa());
    ds.field("cditsaida").setInt64(num(*qryitsaida_, "cditsaida"));
    ui::TRegistro::set_insert(ds);
  };
  l.beforePost = carimbo;
  l.onValidate(
      "nulote",
      [this](db::Field& f) {
        db::Query& lt = *qryitlotesaida_;
        const std::string nulote = f.asString();
        if (nulote.empty()) {
          lt.field("cditlote").setNull();
          return;
        }
        const std::int64_t cdproduto = num(*qryitsaida_, "cdproduto");
        if (cdproduto == 0) throw ValidationError("Informe o produto antes de informar o número do lote.", "nulote");
        // A lot number is unique only together with its product, so the product is demanded first
        // and takes part in the search. The code found is what links the row; the number is what
        // the person sees.
        const auto lote = persistence::fieldValidationSources().lote(cdproduto, nulote);
        if (!lote)
          throw ValidationError("Nº Lote inexistente para o produto " + core::formatInt(cdproduto) + ".", "nulote");
        if (lote->qtestoque <= 0) throw ValidationError("Nº Lote não possui estoque disponível.", "nulote");
        // Catches a quantity typed before the lot number. One typed afterwards is checked by the
        // rule of the quantity field, so both orders of typing are covered. A quantity equal to
        // the lot's stock passes.
        if (dbl(lt, "qtitem") > lote->qtestoque)
          throw ValidationError("A quantidade do Lote (" + core::formatDouble(lote->qtestoque, ',') + ") é insuficiente.",
                                "nulote");
        lt.field("cditlote").setInt64(lote->cditlote);
        if (ui::TRegistro::existe_campo_repetido(lt, "nulote", nulote))
          throw ValidationError(f.displayName() + " duplicado.", "nulote");
      },
      "lados");
  l.onValidate(
      "qtitem",
      [this](db::Field& f) {
        db::Query& lt = *qryitlotesaida_;
        const std::int64_t cditlote = num(lt, "cditlote");
        // Without a lot there is no stock to compare with; the check then happens when the lot
        // number is typed.
        if (cditlote == 0) return;
        const auto lote = persistence::fieldValidationSources().lotePorCodigo(cditlote);
        if (!lote) return;
        if (lote->qtestoque <= 0) throw ValidationError("Nº Lote não possui estoque disponível.", "qtitem");
        if (f.asDouble() > lote->qtestoque)
          throw ValidationError("A quantidade do Lote (" + core::formatDouble(lote->qtestoque, ',') + ") é insuficiente.",
                                "qtitem");
      },
      "lados");
  // Referenced documents.
  db::Query& r = *qrysaidareferenciada_;
  // Shared by the grids that hang on the header. Only a header that was never stored is posted;
  // one already being edited has its row in place and is left alone.
  auto cabecalhoPostado = [this](db::Dataset&) {
    if (qry_->state() == DsState::Insert) {
      Suspensao s(*this);
      qry_->post();
      qry_->edit();
    }
  };
  r.beforeInsert = cabecalhoPostado;
  r.onNewRecord = [this](db::Dataset& ds) {
    Suspensao s(*this);
    ds.field("cdsaidareferenciada").setInt64(persistence::TGerar::GerarCodigo("saidareferenciada"));
    ds.field("cdempresa").setInt64(session().cdempresa());
    ds.field("cdsaida").setInt64(num(*qry_, "cdsaida"));
    ds.field("bodigitarchave").setString("N");
    ui::TRegistro::set_insert(ds);
  };
  r.beforePost = [this](db::Dataset& ds) {
    // The flag decides which field identifies the document: the typed access key or the document
    // number. Just one of them is demanded.
    if (sim(txt(ds, "bodigitarchave"))) {
      if (txt(ds, "nuchavenfe").empty()) {
        if (tela_.mostrarPagina) tela_.mostrarPagina("Referenciada");
        throw ValidationError("Nº da chave é um campo obrigatório.", "nuchavenfe");
      }
    } else if (ds.field("nudocumento").isNull()) {
      if (tela_.mostrarPagina) tela_.mostrarPagina("Referenciada");
      throw ValidationError("Nº do documento é um campo obrigatório.", "nudocumento");
    }
    ui::TRegistro::set_update(ds);
  };
  r.onValidate(
      "bodigitarchave",
      [this](db::Field& f) {
        // Once the key is typed by hand the number no longer applies. Emptying it runs the
        // number's own rule, which also removes the links to the document found before.
        if (f.asString() == "S") qrysaidareferenciada_->field("nudocumento").setNull();
      },
      "lados");
  r.onValidate(
      "nudocumento",
      [this](db::Field& f) {
        db::Query& rf = *qrysaidareferenciada_;
        if (f.isNull()) {
          limpar(rf, {"cdsaidaorigem", "cdentradaorigem"});
          return;
        }
        const std::string tipo = txt(*qry_, "tpdevolucao");
        // The origin tells which table the number belongs to, so no search can be made without it.
        if (tipo.empty()) {
          if (tela_.mostrarPagina) tela_.mostrarPagina("Referenciada");
          throw ValidationError("origem da nota é um campo obrigatório.", "tpdevolucao");
        }
        const std::int64_t nu = f.asInt64();
        // The document already named (by the search, or typed before) stays
        // while its number is the one typed: no second choice among the
        // documents of that number, and its checks were passed.
        const char* coluna = tipo == "E" ? "cdentradaorigem" : "cdsaidaorigem";
        if (const std::int64_t atual = num(rf, coluna); atual != 0) {
          const std::string numero = tipo == "E" ? XRegistro::StrdoCodigo("entrada", "nuentrada", atual)
                                                 : XRegistro::StrdoCodigo("saida", "nusaida", atual);
          if (core::trimBlanks(numero) == core::formatInt(nu)) return;
        }
        if (tipo == "E") {
          const std::int64_t cd = ui::TfrmSelecionarEntrada::GetCdEntrada(nu);
          // The selection has two special answers: -1 empties the field without a message, while 0
          // means that no document has the number and is an error.
          if (cd == -1) {
            f.setNull();
            return;
          }
          if (cd == 0) throw ValidationError("Código " + core::formatInt(nu) + " inexistente na tabela COMPRA", "nudocumento");
          rf.field("cdentradaorigem").setInt64(cd);
          // A purchase ends here. The status, model and recipient checks below apply to invoices
          // of the "saida" table.
          return;
        }
        const std::int64_t cd = ui::TfrmSelecionarEntrada::GetCdSaida(nu);
        if (cd == -1) {
          f.setNull();
          return;
        }
        if (cd == 0)
          throw ValidationError("Código " + core::formatInt(nu) + " inexistente na tabela NOTA FISCAL", "nudocumento");
        const std::string st = XRegistro::StrdoCodigo("saida", "nustdocumento", cd);
        if (st != "00" && st != "01" && st != "08")
          throw ValidationError("Nota Fiscal " + core::formatInt(nu) + " não pode ser utilizado como referência por causa do status.",
                                "nudocumento");
        const std::string modelo = XRegistro::StrdoCodigo("saida", "nudocfiscalicms", cd);
        // An origin of "S" accepts the electronic models 55 and 65, and "C" only the fiscal coupon
        // 2D. Other origins are not tied to a model.
        if (tipo == "S" && modelo != "55" && modelo != "65")
          throw ValidationError("Documento " + core::formatInt(nu) + " não é nota fiscal eletrônica", "nudocumento");
        if (tipo == "C" && modelo != "2D")
          throw ValidationError("Documento " + core::formatInt(nu) + " não é cupom fiscal.", "nudocumento");
        const std::int64_t cli = XRegistro::InteirodoCodigo("saida", "cdcliente", cd);
        const std::int64_t forn = XRegistro::InteirodoCodigo("saida", "cdfornecedor", cd);
        const std::string n = core::formatInt(nu);
        // The referenced invoice has to belong to the recipient of this one. A customer's invoice
        // is refused when the header names a supplier or another customer, and the reverse for
        // suppliers. One with neither party passes.
        if (cli != 0) {
          if (num(*qry_, "cdcliente") == 0)
            throw ValidationError("Nota (" + n + ") refenciada é de cliente mas o destinatário é fornecedor.", "nudocumento");
          if (num(*qry_, "cdcliente") != cli)
            throw ValidationError("Nota (" + n + ") refenciada é de cliente diferente do destinatário.", "nudocumento");
        } else if (forn != 0) {
          if (num(*qry_, "cdfornecedor") == 0)
            throw ValidationError("Nota (" + n + ") refenciada é de fornecedor mas o destinatário é cliente.", "nudocumento");
          if (num(*qry_, "cdfornecedor") != forn)
            throw ValidationError("Nota (" + n + ") refenciada é de fornecedor diferente do destinatário.", "nudocumento");
        }
        // Written last, when the checks are passed. Setting it runs the rule below, which brings
        // the document's access key to the row.
        rf.field("cdsaidaorigem").setInt64(cd);
      },
      "lados");
  // The document named brings its access key, an invoice's or a purchase's
  // (the key the electronic document references).
  for (const char* origem : {"cdsaidaorigem", "cdentradaorigem"}) {
    // The comparison goes through std::string because comparing two plain literals would compare
    // addresses. The table's name is then captured by value, as the rule runs long after this loop
    // has ended.
    const std::string tabela = origem == std::string("cdsaidaorigem") ? "saida" : "entrada";
    r.onValidate(
        origem,
        [this, tabela](db::Field& f) {
          if (f.isNull() || f.asInt64() == 0) return;
          const std::string chave = core::trimBlanks(XRegistro::StrdoCodigo(tabela, "nuchavenfe", f.asInt64()));
          // A document without a key clears the field, so the key of a document chosen earlier
          // does not stay on the row.
          if (chave.empty())
            qrysaidareferenciada_->field("nuchavenfe").setNull();
          else
            qrysaidareferenciada_->field("nuchavenfe").setString(chave);
        },
        "lados");
  }
  // EFD notes and their processes.
  db::Query& n = *qrysaidaefd0450_;
  n.beforeInsert = cabecalhoPostado;
  n.onNewRecord = [this](db::Dataset& ds) {
    Suspensao s(*this);
    ds.field("cdsaidaefd0450").setInt64(persistence::TGerar::GerarCodigo("saidaefd0450"));
    ds.field("cdempresa").setInt64(session().cdempresa());
    ds.field("cdsaida").setInt64(num(*qry_, "cdsaida"));
    ui::TRegistro::set_insert(ds);
  };
  n.beforePost = carimbo;
  n.onValidate(
      "cdefd0450",
      [this](db::Field& f) {
        db::Query& nt = *qrysaidaefd0450_;
        if (f.isNull()) {
          nt.field("nmefd0450").setNull();
          return;
        }
        const std::string nome = TGetSQL::getStr("select nmefd0450 from efd0450 where cdempresa=:e and cdefd0450=:c",
                                                 {{"e", session().cdempresa()}, {"c", f.asInt64()}});
        // The count is only asked for when the name came back empty. It tells a code that does not
        // exist from one that exists without a name, which is accepted.
        if (nome.empty() && TGetSQL::getInt("select count(*) from efd0450 where cdempresa=:e and cdefd0450=:c",
                                            {{"e", session().cdempresa()}, {"c", f.asInt64()}}) == 0)
          throw ValidationError("Código " + f.asString() + " inexistente na tabela 0450 INFORMAÇÃO COMPLEMENTAR", "cdefd0450");
        nt.field("nmefd0450").setString(nome);
      },
      "lados");
  db::Query& p = *qrysaidac111_;
  // A process belongs to a note, so a new note is posted first. Without a note the process is
  // refused.
  p.beforeInsert = [this](db::Dataset&) {
    db::Query& nt = *qrysaidaefd0450_;
    if (nt.state() == DsState::Insert) nt.post();
    if (!nt.active() || nt.isEmpty()) throw core::Abort();
  };
  p.onNewRecord = [this](db::Dataset& ds) {
    ds.field("cdempresa").setInt64(session().cdempresa());
    ds.field("cdsaidaefd0450").setInt64(num(*qrysaidaefd0450_, "cdsaidaefd0450"));
  };
  p.beforePost = [](db::Dataset& ds) {
    // The code is drawn at the post and not when the row is opened, so a row that is given up uses
    // no number. A row that has its code keeps it on later posts.
    if (ds.field("cdsaidac111").isNull()) ds.field("cdsaidac111").setInt64(persistence::TGerar::GerarCodigo("saidac111"));
    ui::TRegistro::set_update(ds);
  };
  // Commission rates per commission type.
  db::Query& c = *qrysaidatpcomissao_;
  c.beforeInsert = cabecalhoPostado;
  c.onNewRecord = [this](db::Dataset& ds) {
    ds.field("cdempresa").setInt64(session().cdempresa());
    ds.field("cdsaida").setInt64(num(*qry_, "cdsaida"));
  };
  c.beforePost = [](db::Dataset& ds) {
    if (ds.field("cdsaidatpcomissao").isNull())
      ds.field("cdsaidatpcomissao").setInt64(persistence::TGerar::GerarCodigo("saidatpcomissao"));
    ui::TRegistro::set_update(ds);
  };
  c.onValidate(
      "prcomissao",
      [this](db::Field& f) {
        db::Query& tc = *qrysaidatpcomissao_;
        // The rate is spread over the items only while the row is new. Changing it on a row
        // already posted leaves the items as they are.
        if (tc.state() != DsState::Insert) return;
        const std::int64_t tipo = num(tc, "cdtpcomissao");
        const double pr = f.asDouble();
        db::Query& it = *qryitsaida_;
        // The walk below moves through all the items. The guard brings the dataset back to the
        // item that was current, and Suspensao keeps the form from reacting to the walk.
        db::DatasetPositionGuard g(it);
        Suspensao s(*this);
        const std::string arredondar = ftela_->tela.tpsaida.boarredondar;
        for (it.first(); !it.eof(); it.next()) {
          if (num(it, "cdtpcomissao") != tipo) continue;
          editar(it);
          it.field("prcomissao").setDouble(pr);
          // A rate of 2.5 on an item of 400.00 gives 10.00. The rounding follows the invoice
          // type's setting, read once before the walk.
          const double v = pr / 100 * cur(it, "vltotal").toDouble();
          it.field("vlcomissao").setCurrency(Currency::fromDouble(app::TXRotinas::roundzv(v, sim(arredondar), false)));
          it.post();
        }
      },
      "lados");
  // Fuel origins.
  db::Query& o = *qryorigcomb_;
  o.onNewRecord = [this](db::Dataset& ds) {
    ds.field("cdorigcomb").setInt64(persistence::TGerar::GerarCodigo("origcomb"));
    ds.field("cdempresa").setInt64(session().cdempresa());
    ds.field("cditsaida").setInt64(num(*qryitsaida_, "cditsaida"));
    ui::TRegistro::set_insert(ds);
  };
  o.beforePost = carimbo;
}

}  // namespace orvane::invoicing

namespace orvane::invoicing {

// Adds the lines of a service order as items, in the order's own sequence. Each line goes through
// the same field rules and post as a typed item, so a line that breaks a rule throws; the lines
// posted before it are not removed here.
void TControllerFrmSaida::ImportarOrdServ(std::int64_t cdordserv) {
  if (cdordserv == 0) return;
  struct Linha {
    std::string cddigitado;
    double qtitem;
    double vlunitario;
  };
  // The lines are gathered first and the transaction closed, because posting items opens reads of
  // its own and may ask the person something.
  std::vector<Linha> linhas;
  {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select cdproduto, cddigitado, qtitem, vlunitario from itordserv where cdempresa = :e and "
                         "cdordserv = :o order by cditordserv");
    st.setAll({{"e", session().cdempresa()}, {"o", cdordserv}});
    st.execute();
    while (st.fetch()) {
      const std::string digitado = st.isNull(1) ? std::string() : st.asString(1);
      // A line without a typed code is entered by its product code. Empty quantities and prices
      // become 0 and are left for the item rules to judge.
      linhas.push_back({digitado.empty() ? core::formatInt(st.asInt64(0)) : digitado, st.isNull(2) ? 0 : st.asDouble(2),
                        st.isNull(3) ? 0 : st.asDouble(3)});
    }
    tr.commit();
  }
  db::Query& it = *qryitsaida_;
  for (const Linha& l : linhas) {
    if (!qry_->editing()) qry_->edit();
    it.append();
    // The code goes first: its rule brings the product and the CFOP, without which the quantity is
    // refused. The price goes last so that the service order's price replaces the one the product
    // brought.
    it.field("cddigitado").setString(l.cddigitado);
    // Rounded to four decimals, so 1.23456 becomes 1.2346.
    it.field("qtitem").setDouble(std::round(l.qtitem * 10000) / 10000);
    it.field("vlunitario").setDouble(l.vlunitario);
    it.post();
  }
}

}  // namespace orvane::invoicing

namespace orvane::invoicing {

// ================================================================ title grids

// The receivable and payable rows typed in the title box: a new row's code
// and zeroed amounts, the payment means of the collection type, the due date
// never before the issue date and a printed bank slip keeping its due date
// and value, the prorogation date and the balance following an edit, and the
// payables' supplier.
namespace {
// Tells whether the title already exists in the database. The state alone is not enough: a row
// added and posted in the grid is no longer in Insert, but its status still shows that it was not
// stored.
bool guardado(const db::Dataset& ds) {
  return ds.state() != DsState::Insert && ds.rowStatus() != db::RowStatus::Inserted;
}
}  // namespace

// The receivables and payables follow the same rules, so a small table gives the names that differ
// and the loop ties both. The handlers keep `t` by value because the list ends with the loop,
// while `q` refers to the query that the form owns.
void TControllerFrmSaida::ligarTitulos() {
  struct Titulo {
    db::Query* q;
    const char* tabela;
    const char* codigo;
    const char* valor;
    const char* numero;
    bool receber;
  };
  for (const Titulo& t : {Titulo{qryduplicata_.get(), "duplicata", "cdduplicata", "vlduplicata", "nuduplicata", true},
                          Titulo{qryautpagto_.get(), "autpagto", "cdautpagto", "vlautpagto", "nuautpagto", false}}) {
    db::Query& q = *t.q;
    q.onNewRecord = [this, t](db::Dataset& ds) {
      // Rows written from the computed titles carry their own values.
      if (suspenso()) return;
      Suspensao s(*this);
      ds.field(t.codigo).setInt64(persistence::TGerar::GerarCodigo(t.tabela));
      ds.field("cdempresa").setInt64(session().cdempresa());
      ds.field("cdsaida").setInt64(num(*qry_, "cdsaida"));
      if (t.receber) ds.field("cdtpduplicata").setInteger(1);
      else ds.field("cdstautpagto").setInteger(1);
      // One list serves both tables, and a column that a table does not have is skipped by the
      // hasField() test. The amounts start at zero and not at null so that sums and balances can
      // use them.
      std::vector<const char*> zeros{t.valor,     "vlbaixa",     "vldesconto", "vldevolucao", "vlabatimento", "vlsaldo",
                                     "vldeducao", "vlacrescimo", "vlrecebido", "vlmulta",     "vljuros"};
      if (t.receber) {
        zeros.push_back("vlcomissao");
        zeros.push_back("vljurosnrecebido");
      }
      for (const char* c : zeros)
        if (ds.hasField(c)) ds.field(c).setCurrency(Currency());
      ui::TRegistro::set_insert(ds);
    };
    q.onValidate(
        "cdtpcobranca",
        [&q](db::Field& f) {
          if (f.isNull() || f.asInt64() == 0) return;
          finance::TtpcobrancaList lista;
          lista.Ler("", "", false);
          std::int32_t tpag = 0, tband = 0;
          // The means of payment and the card brand come from the collection type. What is not
          // found stays 0 and is not written, so a value chosen by hand is not wiped out.
          lista.PreencherTpag(static_cast<std::int32_t>(f.asInt64()), tpag, tband);
          if (tpag > 0) q.field("cdtpag").setInt64(tpag);
          if (tband > 0 && q.hasField("cdtband")) q.field("cdtband").setInt64(tband);
        },
        t.tabela);
    q.onValidate(
        "dtvencimento",
        [this, &q, t](db::Field& f) {
          // A setting other than 0 marks a receivable whose slip was printed. The customer already
          // holds that slip, so the due date must not drift away from it. Payables have no such
          // restriction.
          if (t.receber && num(q, "cdsetboleto") != 0)
            throw ValidationError("Não é possível alterar a data de vencimento do contas a receber " + txt(q, t.numero) +
                                      " " + "que já foi impresso boleto.",
                                  "dtvencimento");
          const db::Field emissao = qry_->field("dtemissao");
          // A due date equal to the issue date passes. With either date missing there is nothing
          // to compare.
          if (!f.isNull() && !emissao.isNull() && f.asDate() < emissao.asDate())
            throw ValidationError("Data de vencimento não pode ser menor do que a data de emissão da nota fiscal.\r"
                                  "Altere a data de vencimento para continuar.",
                                  "dtvencimento");
          // A new due date also restarts the prorogation date, which begins equal to it.
          q.field("dtprorrogacao").setValue(f.value());
        },
        t.tabela);
    q.onValidate(
        t.valor,
        [&q, t](db::Field& f) {
          if (t.receber && num(q, "cdsetboleto") != 0)
            throw ValidationError("Não é possível alterar o valor do contas a receber " + txt(q, t.numero) +
                                      " que já foi impresso boleto.",
                                  t.valor);
          // A stored title's balance is the balance service's (the database
          // refuses it from anywhere else); a new one starts at its value.
          if (!guardado(q)) q.field("vlsaldo").setValue(f.value());
        },
        t.tabela);
    q.beforePost = [this, t](db::Dataset& ds) {
      if (suspenso()) return;
      // In an edit, the prorogation date follows the due date only if it still equals the former
      // one. With a due date moved from the 10th to the 15th, a prorogation on the 10th moves
      // along and one on the 20th stays.
      if (ds.state() == DsState::Edit) {
        const db::Field venc = ds.field("dtvencimento");
        if (venc.value() != venc.oldValue() && ds.field("dtprorrogacao").value() == venc.oldValue())
          ds.field("dtprorrogacao").setValue(venc.value());
        const db::Field valor = ds.field(t.valor);
        // The same idea for the balance, limited to titles not yet stored: it follows the value as
        // long as nothing has made the two differ.
        if (!guardado(ds) && valor.value() != valor.oldValue() && ds.field("vlsaldo").value() == valor.oldValue())
          ds.field("vlsaldo").setValue(valor.value());
      }
      ui::TRegistro::set_update(ds);
    };
  }
  db::Query& p = *qryautpagto_;
  p.onValidate(
      "cdfornecedor",
      [this, &p](db::Field& f) {
        if (f.isNull() || f.asInt64() == 0) return;
        masterdata::TFornecedor fo;
        // The supplier is read whole, as the checks below need its registration data. A code that
        // is not found puts the focus back on the field and is refused.
        if (!fo.Select(session().cdempresa(), f.asInt64())) {
          if (tela_.focar) tela_.focar(p, "cdfornecedor");
          throw ValidationError("Código " + core::formatInt(f.asInt64()) + " inexistente na tabela Fornecedor",
                                "cdfornecedor");
        }
        const std::string modelo = txt(*qry_, "nudocfiscalicms");
        // Models 55 and 01 need an identified party: CPF for a person, CNPJ for a company, and a
        // usable city and address number. Other models accept the supplier as registered.
        if (modelo == "55" || modelo == "01") {
          if (fo.tppessoa == "F" && fo.nucpf.empty())
            throw ValidationError("Fornecedor não possui CPF preenchido.\rAltere o cadastro do fornecedor para "
                                  "continuar.\rCPF é um campo obrigatório para nota fiscal eletrônica.",
                                  "cdfornecedor");
          if (fo.tppessoa == "J" && fo.nucnpj.empty())
            throw ValidationError("Fornecedor não possui CNPJ preenchido.\rAltere o cadastro do fornecedor para "
                                  "continuar.\rCNPJ é um campo obrigatório para nota fiscal eletrônica.",
                                  "cdfornecedor");
          // A true answer from either check means that the address is not acceptable. The entry is
          // then abandoned without a further message from here.
          if (fo.ConsistirMunicipio("fornecedor") || fo.ConsistirNumero("fornecedor")) {
            if (tela_.focar) tela_.focar(p, "cdfornecedor");
            throw core::Abort();
          }
        }
        if (p.hasField("rzsocial")) p.field("rzsocial").setString(fo.rzsocial);
      },
      "autpagto");
}

}  // namespace orvane::invoicing
