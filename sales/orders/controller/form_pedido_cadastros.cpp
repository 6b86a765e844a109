// The header fields of the sales-order form that name other records: the
// representative with its commission, the carrier, the supplier, the patient
// and the professionals, the municipality, the main product, the account and
// cost centre copied to the items, and the customer's purchase-order number;
// the item's quotation, lot, account and cost centre, and the lot rows.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/errors.h"
#include "core/text.h"
#include "masterdata/customers/orm/cliente.h"
#include "masterdata/suppliers/orm/fornecedor.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/validacao.h"
#include "persistence/sessioncontext.h"
#include "sales/orders/controller/form_pedido.h"
#include "sales/orders/controller/form_pedido_campos.h"
#include "stock/products/controller/produto.h"
#include "stock/products/orm/produto.h"
#include "ui/dialogs/controller/selecionar_entrada.h"
#include "ui/record/classe/registro.h"
#include "ui/record/classe/servicos_contabeis.h"

namespace orvane::sales {

namespace db = platform::db;
using persistence::session;
using persistence::TGetSQL;

using campos::inteiro;
using campos::vazio;

namespace {

// Key shared by the lookups below: `e` is the session's company, read again at each call, and `c`
// the code sought. A query given these parameters names both `:e` and `:c`, whatever column `c` is
// compared with.
db::Params chaveCadastro(std::int64_t codigo) { return {{"e", session().cdempresa()}, {"c", codigo}}; }

// The code is shown as the field's text, and the table name goes into the message exactly as the
// caller wrote it.
std::string codigoInexistente(const db::Field& f, const char* tabela) {
  return "Código " + f.asString() + " inexistente na tabela " + tabela;
}

// The name of a record of the company; empty when there is none.
std::string nomeCadastro(const char* tabela, std::int64_t codigo) {
  // The table name builds every identifier: "paciente" gives `select nmpaciente from paciente
  // where cdempresa=:e and cdpaciente=:c`. It becomes SQL text, as a parameter cannot stand for an
  // identifier, so callers pass literals, and only tables whose columns follow the nm/cd pattern
  // fit.
  const std::string t(tabela);
  return TGetSQL::getStr("select nm" + t + " from " + t + " where cdempresa=:e and cd" + t + "=:c", chaveCadastro(codigo));
}

// Name columns are optional in the dataset, so a missing one is skipped. An empty value is written
// as null, which is how callers clear a name by passing `{}`.
void nomearCampo(db::Dataset& d, const char* campo, const std::string& valor) {
  if (!d.hasField(campo)) return;
  if (valor.empty()) d.field(campo).setNull();
  else d.field(campo).setString(valor);
}

}  // namespace

// Checks run from existence to status to commission, and the commission is written only at the
// end. A null or zero code returns at once and leaves the header's commission as it is.
void TControllerFormPedido::cabecalhoRepresentante(db::Field& f) {
  if (f.isNull() || f.asInt64() == 0) return;
  const db::Params p = chaveCadastro(f.asInt64());
  if (TGetSQL::getInt("select count(*) from representante where cdempresa=:e and cdrepresentante=:c", p) == 0)
    recusar("cbxcdrepresentante", codigoInexistente(f, "representante"));
  // The representative's status is itself a record of the company, so its code goes through
  // `chaveCadastro` again. Only "S" in `bogerarpedido` lets the order go on; a null or absent
  // status is refused like an explicit no.
  const std::int64_t st =
      TGetSQL::getInt("select cdstrepresentante from representante where cdempresa=:e and cdrepresentante=:c", p);
  const db::Params s = chaveCadastro(st);
  if (TGetSQL::getStr("select bogerarpedido from strepresentante where cdempresa=:e and cdstrepresentante=:c", s) != "S")
    recusar("cbxcdrepresentante",
            "Representante está no status " +
                TGetSQL::getStr("select nmstrepresentante from strepresentante where cdempresa=:e and "
                                "cdstrepresentante=:c",
                                s) +
                "\r" + "que não permite ser inserido no " + fExibe + ".");
  const double pr =
      TGetSQL::getDouble("select prcomissao from representante where cdempresa=:e and cdrepresentante=:c", p);
  // Kept to four decimals: 2.345678 becomes 23456.78, rounds to 23457 and is stored as 2.3457.
  // Assigning the field also sets off the `prcomissao` rule, which carries the rate to the items
  // through `cabecalhoComissao`.
  ds_.qry.field("prcomissao").setDouble(std::round(pr * 10000.0) / 10000.0);
}

// The header's commission goes to every item that earns commission; each
// post recomputes the totals.
void TControllerFormPedido::cabecalhoComissao(db::Field& f) {
  db::Query& it = ds_.qryitpedido;
  if (!it.active() || it.isEmpty()) return;
  // A cleared commission counts as 0, so the items are set to 0 rather than keeping the old rate.
  const double pr = f.isNull() ? 0 : f.asDouble();
  // An item still being edited is posted before the walk moves the cursor off it; the guard then
  // brings the grid back to the row the user was on.
  if (it.editing()) it.post();
  db::DatasetPositionGuard g(it);
  for (it.first(); !it.eof(); it.next()) {
    // Items without "S" keep the commission they have and are not posted at all.
    if (it.field("bocomissao").asString() != "S") continue;
    it.edit();
    it.field("prcomissao").setDouble(pr);
    it.post();
  }
}

void TControllerFormPedido::cabecalhoTransportadora(db::Field& f) {
  if (f.isNull() || f.asInt64() == 0) {
    // Clearing the code clears the name beside it, so the header never shows the name of a carrier
    // it no longer has.
    nomearCampo(ds_.qry, "nmtransportadora", {});
    return;
  }
  if (TGetSQL::getInt("select count(*) from transportadora where cdempresa=:e and cdtransportadora=:c",
                      chaveCadastro(f.asInt64())) == 0)
    recusar("edtcdtransportadora", codigoInexistente(f, "transportadora"));
  nomearCampo(ds_.qry, "nmtransportadora", nomeCadastro("transportadora", f.asInt64()));
}

// The text is cached with the code it was read for, and the customer is selected again only when
// the header's code differs. A closed dataset or an empty field counts as code 0, whose hint is
// blank; so is that of a customer that cannot be selected.
std::string TControllerFormPedido::HintCliente() {
  const std::int64_t cd = ds_.qry.active() ? inteiro(ds_.qry, "cdcliente") : 0;
  if (cd != hintCliente_.codigo) {
    masterdata::TCliente c;
    hintCliente_ = {cd, cd != 0 && c.Select(session().cdempresa(), cd) ? c.hint_rzsocial() : std::string()};
  }
  return hintCliente_.texto;
}

std::string TControllerFormPedido::HintFornecedor() {
  const std::int64_t cd = ds_.qry.active() ? inteiro(ds_.qry, "cdfornecedor") : 0;
  // Same cache by code as the customer's hint, but the text is asked for directly, without loading
  // a supplier record here.
  if (cd != hintFornecedor_.codigo)
    hintFornecedor_ = {cd, cd != 0 ? masterdata::TFornecedor::hintRzsocialDireto(cd) : std::string()};
  return hintFornecedor_.texto;
}

void TControllerFormPedido::cabecalhoFornecedor(db::Field& f) {
  if (f.isNull() || f.asInt64() == 0) {
    nomearCampo(ds_.qry, "nmfornecedor", {});
    return;
  }
  const db::Params p = chaveCadastro(f.asInt64());
  if (TGetSQL::getInt("select count(*) from fornecedor where cdempresa=:e and cdfornecedor=:c", p) == 0)
    recusar("edtcdfornecedor", codigoInexistente(f, "fornecedor"));
  // Same two-step status check as the representative's, on `bogerarinfo`. The name is written only
  // after it, at the end of the method.
  const std::int64_t st =
      TGetSQL::getInt("select cdstfornecedor from fornecedor where cdempresa=:e and cdfornecedor=:c", p);
  const db::Params s = chaveCadastro(st);
  if (TGetSQL::getStr("select bogerarinfo from stfornecedor where cdempresa=:e and cdstfornecedor=:c", s) != "S")
    recusar("edtcdfornecedor",
            "fornecedor está no status " +
                TGetSQL::getStr("select nmstfornecedor from stfornecedor where cdempresa=:e and cdstfornecedor=:c",
                                s) +
                "\r" + "que não permite ser inserido no " + fExibe + ".");
  nomearCampo(ds_.qry, "nmfornecedor", nomeCadastro("fornecedor", f.asInt64()));
}

// A patient belongs to the header's customer, directly or as a patient of one
// of its branches.
void TControllerFormPedido::cabecalhoPaciente(db::Field& f) {
  if (f.isNull() || f.asInt64() == 0) {
    nomearCampo(ds_.qry, "nmpaciente", {});
    return;
  }
  // One query serves both as existence check and as source of the name shown.
  const std::string nm = nomeCadastro("paciente", f.asInt64());
  if (nm.empty()) recusar("edtcdpaciente", codigoInexistente(f, "paciente"));
  nomearCampo(ds_.qry, "nmpaciente", nm);
  const std::int64_t cliente = inteiro(ds_.qry, "cdcliente");
  if (cliente == 0) {
    {
      // Setting the field to null would run this same rule again from inside itself, so the rule
      // is silenced for that one assignment. The inner block ends the silence before the refusal
      // below, leaving the rule active for the next patient typed.
      Silencio s(*this, "cdpaciente");
      f.setNull();
    }
    nomearCampo(ds_.qry, "nmpaciente", {});
    recusar("edtCDCLIENTE", "Favor preencher o cliente antes de informar o paciente.");
  }
  const db::Params p = chaveCadastro(f.asInt64());
  const std::int64_t dono = TGetSQL::getInt("select cdcliente from paciente where cdempresa=:e and cdpaciente=:c", p);
  const std::int64_t filial =
      TGetSQL::getInt("select cdclientefilial from paciente where cdempresa=:e and cdpaciente=:c", p);
  // Either link is enough. A patient with `cdcliente` 10 and `cdclientefilial` 25 is accepted on
  // an order of customer 10 or of customer 25, and refused on one of customer 30.
  if (dono != cliente && filial != cliente) recusar("edtcdpaciente", "Paciente não pertence ao cliente.");
}

// Shared by the professional and the coordinating professional: `campoNome` is the column that
// receives the name, `controle` the control passed with a refusal.
void TControllerFormPedido::cabecalhoProfissional(db::Field& f, const char* campoNome, const char* controle) {
  if (f.isNull() || f.asInt64() == 0) {
    nomearCampo(ds_.qry, campoNome, {});
    return;
  }
  const std::string nm = nomeCadastro("profissional", f.asInt64());
  if (nm.empty()) recusar(controle, codigoInexistente(f, "profissional"));
  nomearCampo(ds_.qry, campoNome, nm);
}

void TControllerFormPedido::cabecalhoMunicipio(db::Field& f) {
  db::Field uf = ds_.qry.field("cduf");
  if (f.isNull() || f.asInt64() == 0) {
    uf.setNull();
    return;
  }
  // Municipalities are not kept per company, so the key here is the code alone. The state is
  // always derived from it: a municipality that is not found, or has no state, clears `cduf`
  // instead of leaving the previous one.
  const std::int64_t cd = TGetSQL::getInt("select cduf from municipio where cdmunicipio=:m", {{"m", f.asInt64()}});
  if (cd == 0) uf.setNull();
  else uf.setInt64(cd);
}

// The main product of the order, by any of its codes.
void TControllerFormPedido::cabecalhoProduto(db::Field& f) {
  if (f.isNull() || core::trimBlanks(f.asString()).empty()) {
    ds_.qry.field("cdproduto").setNull();
    return;
  }
  // The user may type any of the product's codes; from here on the method works with the internal
  // code this returns, 0 meaning no product was settled on.
  const std::int32_t cd = stock::TControllerProduto::CodigoProdutoDigitado(f.asString());
  if (cd == 0) {
    if (tela_.has("edtcddigitado")) tela_.setFocus("edtcddigitado");
    // The abort ends the assignment with no message of its own; the focus has just gone back to
    // the code, when the screen has that control.
    throw core::Abort();
  }
  stock::TProduto p;
  if (!p.Select(session().cdempresa(), cd)) recusar("edtcddigitado", codigoInexistente(f, "PRODUTO"));
  // Checked before `cdproduto` and the name are written, so both are taken only from a product
  // that got through.
  stock::TControllerProduto::CheckDados(p, "pedido", true);
  ds_.qry.field("cdproduto").setInt64(p.cdproduto);
  nomearCampo(ds_.qry, "nmproduto", p.nmproduto);
}

// The header's account or cost centre goes to every item, each validated by
// its own rule and posted without the totals (every other rule suspended).
void TControllerFormPedido::CopiarContaItens(const std::string& tipo) {
  db::Query& it = ds_.qryitpedido;
  if (!it.active() || it.isEmpty()) return;
  if (it.editing()) it.post();
  // Any value other than "plconta" is taken as the cost centre.
  const bool plconta = tipo == "plconta";
  const std::string nu = plconta ? "nuplconta" : "nucntcusto";
  const std::string cd = plconta ? "cdplconta" : "cdcntcusto";
  DesligarEventos();
  // Destructors undo the setup even when an item's validation throws. They run in reverse order:
  // the grid position comes back first, then the temporary rule is removed, and the events return
  // last, so restoring the position sets off none of the suspended rules.
  struct Religar {
    TControllerFormPedido& c;
    ~Religar() { c.LigarEventos(); }
  } religar{*this};
  // Only the item's rule of the same kind stays on for the copy.
  const int regra =
      plconta ? it.onValidate("nuplconta", [&it](db::Field& n) { ui::ValidarNuplconta(n, it, 0, "", false); })
              : it.onValidate("nucntcusto", [&it](db::Field&) { ui::ValidarNucntcusto(it, "", true, false); });
  struct Retirar {
    db::Query& it;
    int regra;
    ~Retirar() { it.removeHandler(regra); }
  } retirar{it, regra};
  const db::Field h = ds_.qry.field(nu);
  const db::DatasetPositionGuard g(it);
  for (it.first(); !it.eof(); it.next()) {
    it.edit();
    if (h.isNull()) {
      // With an empty header both the number and the code are cleared by hand. Otherwise only the
      // number is assigned, and the temporary rule set above deals with the rest of the row.
      it.field(nu).setNull();
      it.field(cd).setNull();
    } else {
      it.field(nu).setString(h.asString());
    }
    it.post();
  }
}

// The customer's purchase-order number goes to every item; the totals stay.
void TControllerFormPedido::cabecalhoNucotacao(db::Field& f) {
  db::Query& it = ds_.qryitpedido;
  if (!it.active() || it.isEmpty()) return;
  if (it.editing()) it.post();
  // The handler is moved out for the walk, so these posts do not run it. `Volta` holds a reference
  // to `posto` and puts the handler back on leaving, by exception too; it is declared before the
  // position guard, so the cursor returns while the handler is still out.
  auto posto = std::exchange(it.afterPost, nullptr);
  struct Volta {
    db::Query& it;
    std::function<void(db::Dataset&)>& posto;
    ~Volta() { it.afterPost = std::move(posto); }
  } volta{it, posto};
  const db::DatasetPositionGuard g(it);
  for (it.first(); !it.eof(); it.next()) {
    it.edit();
    // A number made only of blanks is stored as null on the items.
    if (f.isNull() || core::trimBlanks(f.asString()).empty()) it.field("nucotacao").setNull();
    else it.field("nucotacao").setString(f.asString());
    it.post();
  }
}

// The quotation typed on an item: the quotation's line of the row's product.
void TControllerFormPedido::itemOrcamento(db::Field& f) {
  db::Query& i = ds_.qryitpedido;
  if (f.isNull() || f.asInt64() == 0) {
    i.field("cditorcamento").setNull();
    return;
  }
  const std::int64_t orc = f.asInt64();
  if (TGetSQL::getInt("select count(*) from orcamento where cdempresa=:e and cdorcamento=:c", chaveCadastro(orc)) == 0)
    recusar("tbv", "Código " + f.asString() + "do orçamento inexistente.");
  // The quotation line is found by product, so the row needs its product first.
  if (inteiro(i, "cdproduto") == 0) recusar("tbv", "Favor informar o produto antes de informar o orçamento.");
  db::Params p = chaveCadastro(orc);
  p.add("p", inteiro(i, "cdproduto"));
  const std::int64_t n =
      TGetSQL::getInt("select count(*) from itorcamento where cdempresa=:e and cdorcamento=:c and cdproduto=:p", p);
  if (n == 0)
    recusar("tbv", "Produto " + i.field("cddigitado").asString() + " " + "não existe no orçamento " + f.asString() + ".");
  // A single matching line is taken without asking; with two or more, the selection dialog decides
  // which one.
  const std::int64_t item =
      n == 1 ? TGetSQL::getInt(
                   "select cditorcamento from itorcamento where cdempresa=:e and cdorcamento=:c and cdproduto=:p", p)
             : ui::TfrmSelecionarEntrada::GetCdItOrcamento(orc, inteiro(i, "cdproduto"));
  // Without a line chosen, `cditorcamento` keeps its previous value.
  if (item > 0) i.field("cditorcamento").setInt64(item);
}

void TControllerFormPedido::instalarRegrasCadastros() {
  db::Query& q = ds_.qry;
  // Wraps each rule so that it first asks whether its field is silenced, which is what makes
  // `Silencio` work. The field name is copied into the handler because the handler runs long after
  // this method returns; the controller and its datasets are held by reference and must outlive
  // it.
  auto regra = [this, &q](const char* campo, std::function<void(db::Field&)> metodo) {
    const std::string nome(campo);
    q.onValidate(
        campo,
        [this, nome, metodo](db::Field& f) {
          if (!calado(nome)) metodo(f);
        },
        kGrupoPedido);
  };
  regra("cdrepresentante", [this](db::Field& f) { cabecalhoRepresentante(f); });
  regra("prcomissao", [this](db::Field& f) { cabecalhoComissao(f); });
  regra("cdtransportadora", [this](db::Field& f) { cabecalhoTransportadora(f); });
  regra("cdfornecedor", [this](db::Field& f) { cabecalhoFornecedor(f); });
  regra("cdpaciente", [this](db::Field& f) { cabecalhoPaciente(f); });
  regra("cdprofissional", [this](db::Field& f) { cabecalhoProfissional(f, "nmprofissional", "edtcdprofissional"); });
  regra("cdprofissionalcoordenador", [this](db::Field& f) {
    cabecalhoProfissional(f, "nmprofissionalcoordenador", "edtcdprofissionalcoordenador");
  });
  regra("cdmunicipio", [this](db::Field& f) { cabecalhoMunicipio(f); });
  regra("cddigitado", [this](db::Field& f) { cabecalhoProduto(f); });
  // The header's own validation comes first and the copy second, so the items receive the value as
  // the validation left it.
  regra("nuplconta", [this, &q](db::Field& f) {
    ui::ValidarNuplconta(f, q, 0, "", q.hasField("nmplconta"));
    CopiarContaItens("plconta");
  });
  regra("nucntcusto", [this, &q](db::Field&) {
    ui::ValidarNucntcusto(q, "", true, q.hasField("nmcntcusto"));
    CopiarContaItens("cntcusto");
  });
  regra("nucotacao", [this](db::Field& f) { cabecalhoNucotacao(f); });

  db::Query& i = ds_.qryitpedido;
  // Same wrapper for the item's fields, registered under the item group instead of the order's.
  auto regraItem = [this, &i](const char* campo, std::function<void(db::Field&)> metodo) {
    const std::string nome(campo);
    i.onValidate(
        campo,
        [this, nome, metodo](db::Field& f) {
          if (!calado(nome)) metodo(f);
        },
        kGrupoItem);
  };
  regraItem("cdorcamento", [this](db::Field& f) { itemOrcamento(f); });
  regraItem("nulote", [&i](db::Field&) { persistence::ValidarNumeroLote(i, "nulote"); });
  regraItem("nuplconta", [&i](db::Field& f) { ui::ValidarNuplconta(f, i, 0, "", false); });
  regraItem("nucntcusto", [&i](db::Field&) { ui::ValidarNucntcusto(i, "", true, false); });

  // The lots of an item: each lot of the product with stock for the row, once.
  db::Query& l = ds_.qryitlotepedido;
  // The lot rules are registered directly, without the wrapper, so `Silencio` has no effect on
  // them.
  l.onValidate(
      "nulote",
      [this, &l](db::Field& f) {
        persistence::ValidarLoteQuantidade(l, "nulote", inteiro(ds_.qryitpedido, "cdproduto"));
        if (f.isNull()) return;
        // The same lot twice among the lots of one item.
        const db::Bookmark atual = l.state() == db::Dataset::State::Edit ? l.bookmark() : db::kNoBookmark;
        const std::int64_t item = inteiro(l, "cditpedido");
        // The search runs on a separate cursor, since moving `l` itself would leave the row being
        // typed. Lots are compared within one item only: item 7 cannot hold lot "A1" twice, but
        // item 8 may hold "A1" as well.
        std::unique_ptr<db::Dataset> c = l.cloneCursor();
        for (c->first(); !c->eof(); c->next()) {
          if (atual != db::kNoBookmark && c->bookmark() == atual) continue;
          if (inteiro(*c, "cditpedido") == item && c->field("nulote").asString() == f.asString())
            recusar("tbvitlotepedido", "Nº Lote duplicado.");
        }
      },
      kGrupoItem);
  l.onValidate(
      "qtitem", [&l](db::Field&) { persistence::ValidarSaldoLote(l, "qtitem"); }, kGrupoItem);
  // A lot row hangs on its item, so an item still being inserted is posted before its first lot is
  // opened. An item merely in edit is left as it is.
  l.beforeInsert = [this](db::Dataset&) {
    if (ds_.qryitpedido.state() == db::Dataset::State::Insert) ds_.qryitpedido.post();
  };
  l.beforePost = [this](db::Dataset& d) {
    // `vazio` also takes "0" as empty, so a lot numbered 0 is refused like a blank one, before the
    // record's update data is set.
    if (vazio(d, "nulote")) recusar("tbvitlotepedido", "Nº Lote é um campo obrigatório");
    ui::TRegistro::set_update(d);
  };
}

}  // namespace orvane::sales
