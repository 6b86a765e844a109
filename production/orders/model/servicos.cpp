/*
 * Connects production to the stock, purchasing, report and search code by installing objects and
 * functions that those parts call back. instalarServicos is the entry point: it registers the
 * report functions and one application action, hands over three adapter objects, fills the stock
 * services table and ends with instalarAcoesPesquisa. The adapters hold no state, and they differ
 * in who owns the transaction. Purchasing passes its own, requisition status moves get one opened
 * and committed here, and stock deletions get statements added to their list.
 */
#include "production/orders/model/servicos.h"

#include <string>

#include "session/classe/catalogo.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "production/orders/model/ordproducao.h"
#include "production/orders/orm/ordproducao.h"
#include "platform/db/retry.h"
#include "production/appointments/controller/apontamento.h"
#include "production/appointments/controller/sincronizar_app.h"
#include "production/orders/classe/gerar_estoque_faturado.h"
#include "reports/catalogue/controller/consulta.h"
#include "reports/catalogue/controller/funcoes.h"
#include "purchasing/orders/orm/producao_compras.h"
#include "stock/moves/orm/producao.h"
#include "stock/requisitions/orm/servicos_requisicao.h"
#include "stock/products/model/servicos.h"
#include "ui/search/controller/localizar_ordproducao.h"

namespace orvane::production {

namespace {

// What a stock move's deletion gives back to production: relative updates in
// the move's statement list, so a concurrent appointment is never overwritten.
class ProducaoEstoque final : public stock::ProducaoEstoque {
 public:
  // Takes the quantity of a deleted move off what the order has produced: a move of 4 on an order
  // with 10 produced leaves 6.
  void reduzirProducao(persistence::TCmdSQLList& sql, std::int32_t cdordproducao, double qtitem) override {
    sql.Adicionar(reducao("ordproducao", "qtproducao", "cdordproducao", cdordproducao, qtitem));
  }
  // Lowers the qtconsumo that TitordproducaomaterialList::gerarBaixaEstoque raised on issue, so
  // the line can be issued again for that quantity.
  void reduzirConsumo(persistence::TCmdSQLList& sql, std::int32_t cditordproducaomaterial, double qtitem) override {
    sql.Adicionar(reducao("itordproducaomaterial", "qtconsumo", "cditordproducaomaterial", cditordproducaomaterial, qtitem));
  }

 private:
  // Builds one update in two forms: a text with the values written in, and a text with named
  // parameters plus their values. Both must describe the same change, so an edit to one belongs in
  // the other too. The coalesce makes a null column count as 0, since null minus a number would
  // stay null.
  static persistence::SqlCommand reducao(const char* tabela, const char* coluna, const char* chave, std::int32_t codigo,
                                         double qtitem) {
    const std::int64_t empresa = persistence::session().cdempresa();
    const std::string conjunto = std::string("update ") + tabela + " set " + coluna + "=coalesce(" + coluna + ", 0)-";
    const std::string onde = std::string(" where cdempresa=") + std::to_string(empresa) + " and " + chave + "=";
    return persistence::SqlCommand{conjunto + core::formatDouble(qtitem) + onde + std::to_string(codigo),
                                   conjunto + ":qtitem" + " where cdempresa=:cdempresa and " + chave + "=:codigo",
                                   {{"qtitem", qtitem}, {"cdempresa", empresa}, {"codigo", std::int64_t{codigo}}}};
  }
};

// The status moves of purchasing documents, in their transaction.
class ProducaoCompras final : public purchasing::ProducaoCompras {
 public:
  // The caller's transaction is passed on without a commit here, so the status move is kept or
  // undone together with the purchasing document.
  void AtualizarStatusOrdCompra(platform::db::Transaction& tr, std::int32_t cd) override {
    TModelOrdProducao::AtualizarStatusOrdCompra(tr, cd);
  }
  void VoltarStatusOrdCompra(platform::db::Transaction& tr, std::int32_t cd, std::int64_t e) override {
    TModelOrdProducao::VoltarStatusOrdCompra(tr, cd, e);
  }
  void AtualizarStatusPedidoMaterial(platform::db::Transaction& tr, std::int32_t cd) override {
    TModelOrdProducao::AtualizarStatusPedidoMaterial(tr, cd);
  }
  void VoltarStatusPedidoMaterial(platform::db::Transaction& tr, std::int32_t cd, std::int64_t e) override {
    TModelOrdProducao::VoltarStatusPedidoMaterial(tr, cd, e);
  }
  void AtualizarStatusSolicitacao(platform::db::Transaction& tr, std::int32_t cd) override {
    TModelOrdProducao::AtualizarStatusSolicitacao(tr, cd);
  }
  void VoltarStatusSolicitacao(platform::db::Transaction& tr, std::int32_t cd, std::int64_t e) override {
    TModelOrdProducao::VoltarStatusSolicitacao(tr, cd, e);
  }
  std::string ValorItOrdcompraMaiorItOrcamentoMaterial(std::int32_t cd, const std::string& bosemipi) override {
    return TModelOrdProducao::ValorItOrdcompraMaiorItOrcamentoMaterial(cd, bosemipi);
  }
};

// What the requisitions ask of an order: its delivery date, whether its
// status takes requisitions, and the status moves, each in its own
// transaction.
class ProducaoRequisicao final : public stock::ProducaoRequisicao {
 public:
  // An order that is not found gives an empty date, not an error.
  core::Date dtentrega(std::int32_t cd) override {
    TOrdProducao o;
    return o.Select(std::int64_t{cd}) ? o.dtentrega : core::Date();
  }
  // Returns quietly when the order's status has borequisicao "S" and throws ValidationError
  // otherwise. The order is read first because its cdstordproducao is the key for reading the
  // status.
  void ValidarOrdProducao(std::int32_t cd) override {
    TOrdProducao o;
    if (!o.Select(std::int64_t{cd}))
      throw core::ValidationError("Ordem de Produção " + std::to_string(cd) + " não existe.");
    TStOrdproducao st;
    // A status row that cannot be read refuses the order just as a flag other than "S" does.
    const bool aceita = st.Select(std::int64_t{o.cdstordproducao}) && st.borequisicao == "S";
    if (!aceita)
      throw core::ValidationError("Ordem de Produção " + std::to_string(cd) + " está no status " + st.nmstordproducao +
                                  ".\rNão permite ser inserido em Requisição.");
  }
  void AtualizarStatusRequisicao(std::int32_t cd) override {
    emTransacao([&](platform::db::Transaction& tr) { TModelOrdProducao::AtualizarStatusRequisicao(tr, cd); });
  }
  void VoltarStatusRequisicao(std::int32_t cd, std::int64_t e) override {
    emTransacao([&](platform::db::Transaction& tr) { TModelOrdProducao::VoltarStatusRequisicao(tr, cd, e); });
  }

 private:
  // Runs f in a transaction of its own. The transaction is created inside the retried function, so
  // an attempt after a conflict starts with a new one and runs f again from the beginning; f must
  // do nothing outside tr that cannot be repeated.
  template <class F>
  static void emTransacao(F&& f) {
    platform::db::retryOnConflict([&] {
      platform::db::Transaction tr(persistence::session().confire());
      f(tr);
      // An exception from f leaves before this line, so only a finished f is committed.
      tr.commit();
      return 0;
    });
  }
};

// The functions that work on a period throw when either end is missing, before any work starts.
// Where the called method returns a bool, true becomes a message and false an empty text.
void registrarFuncoes() {
  reports::funcoes::registrar(
      "Ordem Produção", "Gerar Entrada de Estoque Ordem Produção",
      [](reports::TConsulta& c) {
        const reports::Periodo p = c.estado.periodo("dtemissao");
        if (!p.inicio || !p.fim) throw core::ValidationError("Informe o período de emissão.");
        // The end of the period is passed first and the start second, here and for
        // AtualizarDtentrega, while CorrigirRecurso3 gets the start first.
        TGerarEstoqueFaturado::Executar(*p.fim, *p.inicio, persistence::session().cdempresa());
        return std::string();
      },
      {"ordproducao", "movto", "itmovto", "saida", "itsaida", "itpedido"});
  reports::funcoes::registrar(
      "Ordem Produção", "Ajustar data de entrega",
      [](reports::TConsulta& c) {
        const reports::Periodo p = c.estado.periodo("dtemissao");
        if (!p.inicio || !p.fim) throw core::ValidationError("Informe o período de emissão.");
        return TModelOrdProducao::AtualizarDtentrega(*p.fim, *p.inicio) ? std::string("Dados ajustados!")
                                                                         : std::string();
      },
      {"ordproducao", "saida", "itsaida"});
  reports::funcoes::registrar(
      "Ordem Produção", "Ajustar quantidade de horas do apontamento",
      [](reports::TConsulta&) {
        return TControllerApontamento::AjustarDuracao() ? std::string("Dados ajustados!") : std::string();
      },
      {"apontamento"});
  reports::funcoes::registrar(
      "Ordem Produção", "Ajustar valor do apontamento",
      [](reports::TConsulta&) {
        return TControllerApontamento::AjustarValorApontamento() ? std::string("Dados ajustados!") : std::string();
      },
      {"apontamento", "tphoraextra", "equipamento", "tpequipamento"});
  reports::funcoes::registrar(
      "Ordem Produção", "Corrigir nome de produto benefiado",
      [](reports::TConsulta&) {
        TModelOrdProducao::CorrigirNomeProdutoBeneficiado();
        return std::string("Nome de benefiado corrigido.");
      },
      {"itordproducao", "produto", "material", "norma"});
  reports::funcoes::registrar(
      "Ordem Produção", "Corrigir apontamento",
      [](reports::TConsulta& c) {
        // The period is read from the field "data" here, not from "dtemissao" as in the order
        // functions.
        const reports::Periodo p = c.estado.periodo("data");
        if (!p.inicio || !p.fim) throw core::ValidationError("Informe o período.");
        TControllerApontamento::CorrigirRecurso3(*p.inicio, *p.fim);
        return std::string();
      },
      {"apontamento", "itordproducaorecurso", "equipamento"});
  reports::funcoes::registrar(
      "Ordem Produção", "Gerar Planejamento",
      [](reports::TConsulta&) {
        return TModelOrdProducao::GerarPlanejamento() ? std::string("Planejamento de ordem de produção gerado.")
                                                       : std::string();
      },
      {"ordproducao", "itordproducaorecurso", "stordproducao"});
}

}  // namespace

void instalarServicos() {
  registrarFuncoes();
  // Utilitários > "Processar Apontamento Nuvem".
  app::registerAction("actProcessarApontamentoNuvem", &TControllerApontamentoSincronizarApp::Processar);
  // The installers take a pointer, so the adapters are static: a plain local object would be
  // destroyed on return while its address stayed installed.
  static ProducaoCompras compras;
  purchasing::instalarProducaoCompras(&compras);
  static ProducaoRequisicao requisicao;
  stock::instalarProducaoRequisicao(&requisicao);
  stock::ServicosProducao& s = stock::servicosProducao();
  s.ordensAbertas = &TModelOrdProducao::OrdensAbertasDoProduto;
  // Rebuilds an order only while it has no appointments. False means that the order does not exist
  // or that appointments were read for it, and in both cases the rebuild is not reached.
  s.recriarSemApontamento = [](std::int32_t cdordproducao) {
    TOrdProducao ordem;
    if (!ordem.Select(std::int64_t{cdordproducao})) return false;
    if (ordem.Apontamento.Ler(cdordproducao, "cdordproducao")) return false;
    TModelOrdProducao::RecriarOPMetodoProcessoProduto(ordem);
    return true;
  };
  static ProducaoEstoque estoque;
  stock::instalarProducaoEstoque(&estoque);
  instalarAcoesPesquisa();
}

void instalarAcoesPesquisa() {
  ui::AcoesOrdProducao a;
  a.status = &TModelOrdProducao::SetStatus;
  // Enters what is still to be produced, the ordered quantity less the produced one: with qtitem
  // 100 and qtproducao 30 the entry is for 70. An order that is not found gives false.
  a.entradaProdutoAcabado = [](std::int32_t cdordproducao, core::Date data) {
    TOrdProducao ordem;
    if (!ordem.Select(std::int64_t{cdordproducao})) return false;
    return TModelOrdProducao::GerarEntradaEstoqueProdutoOP(ordem, "", true, core::Currency(),
                                                           ordem.qtitem - ordem.qtproducao, data);
  };
  // One line with a remainder is enough. A line of 10 with 10 consumed does not count, and an
  // order without material lines gives false.
  a.temMateriaPrima = [](std::int32_t cdordproducao) {
    TitordproducaomaterialList materiais;
    materiais.Ler(cdordproducao, "cdordproducao");
    for (const auto& m : materiais)
      if (m->qtitem - m->qtconsumo > 0) return true;
    return false;
  };
  a.baixaMateriaPrima = &TModelOrdProducao::GerarMovtoItordproducaoMaterial;
  a.baixaCompra = [](std::int32_t cdordproducao) { return TModelOrdProducao::GerarMovtoItEntrada(cdordproducao); };
  a.requisicao = &TModelOrdProducao::GerarRequisicao;
  ui::instalarAcoesOrdProducao(std::move(a));
}

}  // namespace orvane::production
