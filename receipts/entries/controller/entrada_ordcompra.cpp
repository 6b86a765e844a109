// A new goods receipt from a purchase order: the header from the order and the
// document data the person typed, one item row per order item, the order's
// planned payables and the document's XML, then the save.
#include "session/rotina/datahora.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "purchasing/orders/orm/ordcompra.h"
#include "receipts/entries/controller/aquisicao_entrada.h"
#include "receipts/entries/controller/campos_entrada.h"
#include "receipts/entries/controller/form_entrada.h"
#include "ui/record/classe/registro.h"

namespace orvane::receipts {

namespace db = platform::db;
using namespace campos;
using core::Currency;
using persistence::TGetSQL;
using State = db::Dataset::State;
using A = TControllerAquisicaoEntrada;

namespace {

// An empty text clears the field instead of storing an empty string, so the column has one way of
// saying "nothing".
void texto(db::Dataset& d, const char* campo, const std::string& v) {
  if (v.empty()) {
    limpar(d, campo);
    return;
  }
  d.field(campo).setString(v);
}
// Code 0 means none and clears the field; a stored 0 would look like a reference to a row.
void codigo(db::Dataset& d, const char* campo, std::int64_t v) {
  if (v == 0) {
    limpar(d, campo);
    return;
  }
  d.field(campo).setInt64(v);
}

}  // namespace

void A::processar_cabecalho(platform::widgets::FormSurface& tela, const purchasing::TOrdCompra& ordem,
                            db::Dataset& qry, const TEntrada& entrada) {
  if (!qry.editing()) qry.edit();
  if (tela.has("edtcodigo")) tela.setText("edtcodigo", entrada.nuentrada);
  texto(qry, "nuentrada", entrada.nuentrada);
  qry.field("bonaoconferido").setString("S");
  texto(qry, "nustdocumento", entrada.nustdocumento.empty() ? std::string("00") : entrada.nustdocumento);
  texto(qry, "nudocfiscalicms", entrada.nudocfiscalicms);
  texto(qry, "nuchavenfe", entrada.nuchavenfe);
  codigo(qry, "cdtpentrada", entrada.cdtpentrada);
  // Without an issue date the header keeps today's, which novoCabecalho put there.
  if (!entrada.dtemissao.isEmpty()) qry.field("dtemissao").setDate(entrada.dtemissao);
  texto(qry, "nuserie", entrada.nuserie);
  codigo(qry, "cdcfop", entrada.cdcfop);
  qry.field("dtsaida").setDate(entrada.dtsaida.isEmpty() ? app::TXDataHora::DtBanco() : entrada.dtsaida);
  codigo(qry, "cdfornecedor", ordem.cdfornecedor);
  if (!ordem.cdtpfrete.empty()) qry.field("cdtpfrete").setString(ordem.cdtpfrete);
  qry.field("vlfrete").setCurrency(ordem.vlfrete);
  qry.field("vloutdespesa").setCurrency(ordem.vloutdespesa);
  qry.field("vlseguro").setCurrency(ordem.vlseguro);
  // An empty or unknown flag of the order becomes "N", so the column holds one of two values.
  qry.field("booutdespesaitem").setString(ordem.booutdespesaitem == "S" ? "S" : "N");
  qry.field("boseguroitem").setString(ordem.boseguroitem == "S" ? "S" : "N");
  if (ordem.cdtpcobranca != 0) qry.field("cdtpcobranca").setInt64(ordem.cdtpcobranca);
  if (ordem.ItOrdCompra.AlgumItemComDesconto()) qry.field("bodescontoitem").setString("S");
}

// Returns the sum of the items' ICMS substitution values, which NovoOrdCompra writes to the
// header.
Currency A::processar_item(const purchasing::TOrdCompra& ordem, db::Dataset& itens, db::Dataset& qry) {
  (void)qry;
  Currency icmsst;
  for (const auto& i : ordem.ItOrdCompra) {
    itens.append();
    // The typed code comes first: its handler looks up the product and fills in taxes, accounts
    // and weights, and the order's own figures set below then replace what the handler proposed.
    itens.field("cddigitado").setString(i->cddigitado);
    itens.field("cdordcompra").setInt64(i->cdordcompra);
    itens.field("cditordcompra").setInt64(i->cditordcompra);
    itens.field("qtitem").setDouble(i->qtitem);
    itens.field("vlunitario").setDouble(i->vlunitario);
    // Set after quantity and price, because their change handlers work out the line total; the
    // order's total is the one that stays.
    itens.field("vltotal").setCurrency(i->vltotal);
    itens.field("vldesconto").setCurrency(i->vldesconto);
    itens.field("vloutdespesa").setCurrency(i->vloutdespesa);
    itens.field("vlseguro").setCurrency(i->vlseguro);
    itens.field("alicms").setDouble(i->alicms);
    itens.field("alicmsred").setDouble(i->alicmsred);
    itens.field("alipi").setDouble(i->alipi);
    itens.field("vlicmssubtrib").setCurrency(i->vlicmssubtrib);
    const db::Params p{{"e", empresa()}, {"p", i->cdproduto}};
    // Only "S" is written here; otherwise the flag stays as the product code's handler left it.
    if (TGetSQL::getStr("select borecuperaicms from produto where cdempresa=:e and cdproduto=:p", p) == "S")
      itens.field("borecuperaicms").setString("S");
    if (TGetSQL::getStr("select borecuperaipi from produto where cdempresa=:e and cdproduto=:p", p) == "S")
      itens.field("borecuperaipi").setString("S");
    if (i->cdplconta != 0) {
      itens.field("nuplconta").setString(i->nuplconta);
      itens.field("cdplconta").setInt64(i->cdplconta);
    }
    if (i->cdcntcusto != 0) {
      itens.field("nucntcusto").setString(i->nucntcusto);
      itens.field("cdcntcusto").setInt64(i->cdcntcusto);
    }
    itens.post();
    // The production order goes in by a second edit, once the item is already a posted row.
    if (i->cdordproducao != 0) {
      itens.edit();
      itens.field("cdordproducao").setInt64(i->cdordproducao);
      itens.post();
    }
    icmsst = icmsst + i->vlicmssubtrib;
  }
  return icmsst;
}

void TControllerFormEntrada::GerarAutpagtoOrdCompra(const purchasing::TOrdCompra& ordem) {
  // An order without planned payables leaves those of the entry as they are.
  if (ordem.OrdCompraAutpagto.empty()) return;
  db::Dataset& a = ds_.qryautpagto;
  // Deletes from the top until nothing is left, as each deletion moves the next row up.
  while (!a.isEmpty()) {
    a.first();
    a.deleteRecord();
  }
  const db::Dataset& q = ds_.qry;
  for (const auto& p : ordem.OrdCompraAutpagto) {
    a.append();
    a.field("vlautpagto").setCurrency(p->vlordcompraautpagto);
    a.field("vlsaldo").setCurrency(p->vlordcompraautpagto);
    a.field("dtemissao").setValue(q.field("dtemissao").value());
    a.field("dtentrada").setValue(q.field("dtsaida").value());
    a.field("dtvencimento").setDate(p->dtprorrogacao);
    // Written after the due date, whose change handler derives this date and could move it; the
    // order's date is kept as planned.
    a.field("dtprorrogacao").setDate(p->dtprorrogacao);
    a.post();
  }
}

std::string TControllerFormEntrada::FornecedorOrdCompra() {
  const std::int64_t f = cod(ds_.qry, "cdfornecedor");
  if (f == 0) {
    focar("edtcdfornecedor");
    throw core::ValidationError("Selecione um fornecedor antes de selecionar uma ordem de compra.");
  }
  return std::to_string(f);
}

void TControllerFormEntrada::InserirItensOrdCompra(const std::vector<std::string>& itens) {
  db::Dataset& it = ds_.qryitentrada;
  db::Query& q = ds_.qry;
  for (const std::string& c : itens) {
    purchasing::TITordcompra o;
    // An item code that is not found is passed over and the others still go in.
    if (!o.Select(empresa(), core::parseInt64(c))) continue;
    // A single item fills the row under the cursor. Several items take a row each, the first
    // reusing a row that is already being inserted.
    if (itens.size() == 1) {
      if (it.state() == State::Browse) {
        if (it.isEmpty()) it.append();
        else it.edit();
      }
    } else if (it.state() != State::Insert) {
      if (it.state() == State::Edit) it.post();
      it.append();
    }
    it.field("cditordcompra").setInt64(o.cditordcompra);
    it.field("cdordcompra").setInt64(o.cdordcompra);
    // A row that already has this product keeps the quantity and price it shows and just gains the
    // link to the order.
    if (cod(it, "cdproduto") != o.cdproduto) {
      it.field("cddigitado").setString(o.cddigitado.empty() ? std::to_string(o.cdproduto) : o.cddigitado);
      // Takes what is still to be received: 10 ordered with 4 attended gives 6.
      it.field("qtitem").setDouble(o.qtitem - o.qtatendida);
      it.field("vlunitario").setDouble(o.vlunitario);
      const std::pair<const char*, Currency> valores[] = {
          {"vlfrete", o.vlfrete}, {"vloutdespesa", o.vloutdespesa}, {"vlseguro", o.vlseguro}};
      const char* flags[] = {"bofreteitem", "booutdespesaitem", "boseguroitem"};
      for (int i = 0; i < 3; ++i) {
        it.field(valores[i].first).setCurrency(valores[i].second);
        // A charge above zero on an item switches the header to charging by item, while the header
        // can be edited.
        if (valores[i].second > Currency{} && q.editing()) q.field(flags[i]).setString("S");
      }
    }
    if (o.cdordproducao != 0) it.field("cdordproducao").setInt64(o.cdordproducao);
    if (!o.nucntcusto.empty()) it.field("nucntcusto").setString(o.nucntcusto);
    if (o.cdplconta != 0 && !o.nuplconta.empty()) it.field("nuplconta").setString(o.nuplconta);
    it.post();
  }
}

bool TControllerFormEntrada::NovoOrdCompra(const purchasing::TOrdCompra& ordem, const TEntrada& entrada,
                                           const std::string& dsxml) {
  if (!registro_.Novo()) return false;
  if (tela_.has("edtcodigo")) tela_.setText("edtcodigo", "");
  db::Query& q = ds_.qry;
  // The header goes first: the items refuse to be inserted while the type or the supplier is
  // empty.
  A::processar_cabecalho(tela_, ordem, q, entrada);
  const Currency icmsst = A::processar_item(ordem, ds_.qryitentrada, q);
  q.field("vlicmssubtrib").setCurrency(icmsst);
  A::Gravartotais(ds_, ftela.Ftela);
  // The payment terms come after the totals because their change handler generates payables from
  // the entry. The order's planned payables, when it has some, then replace the generated ones; in
  // the reverse order they would be lost.
  codigo(q, "cdcondpagto", ordem.cdcondpagto);
  GerarAutpagtoOrdCompra(ordem);
  if (!dsxml.empty() && ds_.qryentradaxml) {
    db::Query& x = *ds_.qryentradaxml;
    if (!x.active()) x.open();
    x.append();
    x.field("cdempresa").setInt64(empresa());
    // The new XML row is tied to the code the header received in Novo.
    x.field("cdentrada").setValue(q.field("cdentrada").value());
    x.field("dsxml").setString(dsxml);
    x.post();
  }
  return Salvar();
}

}  // namespace orvane::receipts
