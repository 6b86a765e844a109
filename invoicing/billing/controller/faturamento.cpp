/*
 * Picks the invoices of a billing run that still need an NFS-e and sends them, and turns the paid
 * invoices of one run into orders of another. The sending itself is done by functions another
 * module registers here; without them the sending methods throw a ValidationError. The batch
 * methods work through their list under a progress window and let an exception end the loop, so
 * invoices handled before it are not undone here. The order import differs: all its rows share one
 * transaction and are kept or dropped together.
 */
#include "invoicing/billing/controller/faturamento.h"

#include <memory>
#include <string>

#include "core/currency.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "masterdata/customers/model/cliente.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "sales/orders/orm/pedido.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "invoicing/billing/model/gerar_faturamento.h"
#include "invoicing/billing/model/lote.h"
#include "services/billing/orm/faturamento.h"

namespace orvane::services {

namespace db = platform::db;
using persistence::session;
using persistence::TGerar;
using persistence::TGetSQL;

namespace {
// A static inside the function is built at the first call, so a registration made during start-up
// finds it ready whatever the order of initialisation.
TControllerFaturamento::EnvioNFSE& envio() {
  static TControllerFaturamento::EnvioNFSE e;
  return e;
}

// The two functions are registered as a pair and required as a pair, even by an operation that
// calls just one of them.
struct NotaNFSE {
  TControllerFaturamento::EnvioNota enviar;
  TControllerFaturamento::ConsultaNota consultar;
};
NotaNFSE& nota() {
  static NotaNFSE n;
  return n;
}
TControllerFaturamento::EmailNFSE& emailNFSE() {
  static TControllerFaturamento::EmailNFSE e;
  return e;
}
}  // namespace

void TControllerFaturamento::RegistrarEnvioNFSE(EnvioNFSE e) { envio() = std::move(e); }
// A std::function that holds nothing converts to false.
bool TControllerFaturamento::EnvioNFSEDisponivel() { return static_cast<bool>(envio()); }
void TControllerFaturamento::RegistrarNotaNFSE(EnvioNota enviar, ConsultaNota consultar) {
  nota() = {std::move(enviar), std::move(consultar)};
}
void TControllerFaturamento::RegistrarEmailNFSE(EmailNFSE email) { emailNFSE() = std::move(email); }
void TControllerFaturamento::EnviarEmailNFSE(const std::string& enderecos, std::int32_t cdsaida,
                                             std::int32_t cdsetboleto, const std::string& layout) {
  if (!emailNFSE()) throw core::ValidationError("O envio de NFS-e não está disponível nesta instalação.");
  emailNFSE()(enderecos, cdsaida, cdsetboleto, layout);
}

namespace {
void cadaNota(const std::vector<std::int32_t>& notas, const std::string& titulo,
              const std::function<void(std::int32_t)>& fazer) {
  // Tested before the progress window starts, so a missing registration is reported even for an
  // empty list.
  if (!nota().enviar || !nota().consultar)
    throw core::ValidationError("O envio de NFS-e não está disponível nesta instalação.");
  std::unique_ptr<core::Progress> progresso = session().interaction().startProgress(titulo, 1);
  progresso->setMax(0, static_cast<double>(notas.size()));
  for (std::int32_t cdsaida : notas) {
    progresso->step(0, "Nota Fiscal " + std::to_string(cdsaida));
    fazer(cdsaida);
  }
}
}  // namespace

void TControllerFaturamento::EnviarNotasNFSE(const std::vector<std::int32_t>& notas) {
  cadaNota(notas, "Enviando NFS-e", [](std::int32_t cd) { nota().enviar(cd); });
}

void TControllerFaturamento::ConsultarNotasNFSE(const std::vector<std::int32_t>& notas, bool enviar) {
  cadaNota(notas, "Consultando NFS-e", [enviar](std::int32_t cd) { nota().consultar(cd, enviar); });
}

std::vector<std::int32_t> TControllerFaturamento::NotasEnviarNFSE(std::int32_t cdfaturamento) {
  TFaturamento f;
  if (!f.Carregar(cdfaturamento)) return {};
  struct Nota {
    std::int32_t cdsaida;
    std::int64_t cdcliente;
    bool armazenada, semNFSe;
  };
  std::vector<Nota> notas;
  {
    // Every row is copied out before this transaction ends, so the overdue check below runs with
    // no cursor open. The left join keeps an invoice whose customer row is missing; it counts as
    // 'N', not marked to go without NFS-e.
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    // The authorised document (kind 1) in the XML store.
    db::Statement st(tr,
                     "select s.cdsaida, s.cdcliente, (select count(*) from saidaxml x where x.cdempresa=s.cdempresa "
                     "and x.cdsaida=s.cdsaida and x.cdtpsaidaxml=1 and x.dsxml is not null), "
                     "coalesce(c.bongerarnfse, 'N') from saida s left join cliente c on c.cdempresa=s.cdempresa and "
                     "c.cdcliente=s.cdcliente where s.cdempresa=:e and s.cdfaturamento=:f and "
                     "(s.nustdocumento='98' or s.nustdocumento='99') order by s.cdsaida");
    st.setAll({{"e", session().cdempresa()}, {"f", cdfaturamento}});
    st.execute();
    while (st.fetch())
      notas.push_back({static_cast<std::int32_t>(st.asInt64(0)), st.asInt64(1), st.asInt64(2) > 0,
                       st.asString(3) == "S"});
    st.closeCursor();
    tr.commit();
  }
  const bool semDebito = f.tpfaturamento.bonfsenenviarsedebito == "S";
  std::vector<std::int32_t> codigos;
  for (const Nota& n : notas) {
    // The flag is tested first, so the overdue amount is worked out only when the run's type asks
    // for it. An amount of exactly zero does not hold the invoice back.
    if (semDebito && masterdata::TModelCliente::VlAtrasado(n.cdcliente) > core::Currency()) continue;
    if (n.armazenada || n.semNFSe) continue;
    codigos.push_back(n.cdsaida);
  }
  return codigos;
}

bool TControllerFaturamento::EnviarNFSE(std::int32_t cdfaturamento) {
  // Comes before the list is built: without the module this throws, while false is left to mean
  // that there was nothing to send.
  if (!EnvioNFSEDisponivel())
    throw core::ValidationError("O envio de NFS-e não está disponível nesta instalação.");
  const std::vector<std::int32_t> notas = NotasEnviarNFSE(cdfaturamento);
  if (notas.empty()) return false;
  std::unique_ptr<core::Progress> progresso = session().interaction().startProgress("", 1);
  progresso->setMax(0, static_cast<double>(notas.size()));
  for (std::int32_t cdsaida : notas) {
    progresso->step(0, "Nota: " + core::formatInt(TGetSQL::getInt(
                                      "select nusaida from saida where cdempresa=:e and cdsaida=:s",
                                      {{"e", session().cdempresa()}, {"s", cdsaida}})));
    envio()(cdsaida);
  }
  return true;
}

bool TControllerFaturamento::ImportarFaturamentoRecebido(std::int32_t origem, std::int32_t destino,
                                                         std::int32_t cdproduto) {
  const std::int64_t e = session().cdempresa();
  TFaturamento de, para;
  // The tests stop at the first failure, so a product code of 0 is refused without a query.
  // Nothing has been written by then.
  if (!de.Carregar(origem) || !para.Carregar(destino) || cdproduto == 0 ||
      !persistence::XRegistro::CodigoExiste("produto", cdproduto))
    return false;
  // Read once, so every order of this import gets the same unit price.
  const core::Currency preco =
      TGetSQL::getCurr("select vlvenda from produto where cdempresa=:e and cdproduto=:p", {{"e", e}, {"p", cdproduto}});
  struct Nota {
    std::int32_t cdsaida;
    std::int64_t cdcliente;
    std::string marca;
  };
  std::vector<Nota> pagas;
  // The whole import is one write in which the target run is taken: a billed
  // run takes no orders, and an invoice imported into it before (its order
  // carries the invoice's mark) is not imported again.
  db::Transaction tr(session().confire());
  // Taken before the invoices are read and the marks are checked, so both happen with the target
  // run already held by this transaction.
  TomarFaturamentoAberto(tr, destino);
  {
    // Both conditions are needed: "not exists" alone would also accept an invoice without any
    // receivable. An invoice with one receivable in state 2 and one in state 4 is left out because
    // of the second.
    db::Statement st(tr,
                     "select s.cdsaida, s.cdcliente, s.nusaida from saida s where s.cdempresa=:e and "
                     "s.cdfaturamento=:f and "
                     "exists (select 1 from duplicata d where d.cdempresa=s.cdempresa and d.cdsaida=s.cdsaida) and "
                     "not exists (select 1 from duplicata d where d.cdempresa=s.cdempresa and d.cdsaida=s.cdsaida "
                     "and d.cdstduplicata in (1, 4)) order by s.cdsaida");
    st.setAll({{"e", e}, {"f", origem}});
    st.execute();
    // Source run 12 and invoice number 345 give the mark "Faturamento recebido 12 - Nota fiscal
    // 345". It is the only link back to the invoice and is compared as a whole, so with a change
    // of wording here, orders imported earlier would no longer be recognised.
    while (st.fetch())
      pagas.push_back({static_cast<std::int32_t>(st.asInt64(0)), st.asInt64(1),
                       "Faturamento recebido " + core::formatInt(origem) + " - Nota fiscal " +
                           core::formatInt(st.asInt64(2))});
    st.closeCursor();
  }
  std::unique_ptr<core::Progress> progresso = session().interaction().startProgress("Importando faturamento", 1);
  progresso->setMax(0, static_cast<double>(pagas.size()));
  const core::DateTime agora = session().serverTimestamp();
  for (const Nota& n : pagas) {
    progresso->step(0, "Nota Fiscal " + std::to_string(n.cdsaida));
    {
      // Runs inside tr, so it also sees the orders inserted by earlier passes of this loop.
      db::Statement ja(tr, "select count(*) from pedido where cdempresa=:e and cdfaturamento=:f and dsobservacao=:m");
      ja.setAll({{"e", e}, {"f", destino}, {"m", n.marca}});
      ja.execute();
      const bool importada = ja.fetch() && ja.asInt64(0) > 0;
      ja.closeCursor();
      // Skips before any code is generated, so an invoice already imported uses up no order or
      // item number.
      if (importada) continue;
    }
    sales::TPedido o;
    o.AtribuirInsercao(agora);
    o.cdpedido = TGerar::GerarCodigos("pedido", 1).front();
    o.nupedido = core::formatInt(o.cdpedido);
    o.cdstpedido = 1;
    o.cdtppedido = para.tpfaturamento.cdtppedidoarquivo;
    o.cdcliente = n.cdcliente;
    o.dtemissao = para.dtinicio;
    o.cdfaturamento = destino;
    o.dsobservacao = n.marca;
    // The reference points to the item inside the order's own list, so what is set on it is there
    // when the order's values are calculated.
    sales::TITPedido& it = *o.itpedido.New();
    it.AtribuirInsercao(agora);
    it.cdpedido = o.cdpedido;
    it.cditpedido = TGerar::GerarCodigos("itpedido", 1).front();
    it.cdproduto = cdproduto;
    it.cddigitado = core::formatInt(cdproduto);
    it.cdstitpedido = 1;
    it.qtitem = 1;
    it.vlunitario = preco;
    // The item is calculated before the order that contains it, and vlproduto is copied only once
    // vltotal has its final value.
    it.CalcularValores();
    o.CalcularValores();
    o.vlproduto = o.vltotal;
    // The order goes in before its item, which refers to it by cdpedido.
    inserirRegistros(tr, {&o});
    inserirRegistros(tr, {&it});
  }
  // The single commit for all orders: an exception in any pass leaves before it and none of them
  // is kept. With no paid invoice the loop does nothing and the result is still true.
  tr.commit();
  return true;
}

}  // namespace orvane::services
