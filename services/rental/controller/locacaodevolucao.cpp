/*
 * Turns selected rental items into return rows, checks them and records them as one return
 * document. Linhas proposes the rows from the stored items, with NumeroDias and ValorTotal
 * supplying days and values. Registrar takes the rows as the caller hands them back, runs
 * ValidarDataEntrega and ValidarLinha on them before opening a transaction, then writes the
 * document, its lines, the effect on the items and the contract's totals. Those writes share one
 * transaction, so they take effect together or not at all.
 */
#include "services/rental/controller/locacaodevolucao.h"

#include "core/errors.h"
#include "masterdata/equipment/orm/equipamento.h"
#include "persistence/classe/gerar.h"
#include "services/rental/controller/itlocacao.h"
#include "services/rental/controller/transacao.h"
#include "services/rental/orm/locacao.h"

namespace orvane::services {

namespace db = platform::db;

// Counts calendar days, ignoring the hour of delivery. From the 10th to the 12th gives 3, or 2
// with bodiamenos; a same-day return gives 1 or 0.
std::int32_t TControllerLocacaoDevolucao::NumeroDias(core::Date dtinicio, core::Date dtentrega, bool bodiamenos) {
  const std::int64_t dias = dtentrega.dateTime().dayNumber() - dtinicio.dateTime().dayNumber();
  return static_cast<std::int32_t>(bodiamenos ? dias : dias + 1);
}

core::Currency TControllerLocacaoDevolucao::ValorTotal(std::int32_t qtitem, core::Currency vlunitario,
                                                       std::int32_t nudias, bool bodiaria) {
  const core::Currency t = vlunitario * qtitem;
  return bodiaria ? t * nudias : t;
}

// Divides by the quantity first and by the days second: 600 for 2 units over 3 days gives 300 per
// unit, then 100 per day. For a type that is not daily nudias is never looked at, so zero days is
// accepted there.
core::Currency TControllerLocacaoDevolucao::ValorUnitario(core::Currency vltotal, std::int32_t qtitem,
                                                          std::int32_t nudias, bool bodiaria) {
  const core::Currency porUnidade = dividirValor(vltotal, qtitem, "Quantidade deve ser maior do que zero.");
  return bodiaria ? dividirValor(porUnidade, nudias, "Nº dias deve ser maior do que zero.") : porUnidade;
}

std::vector<TLinhaDevolucao> TControllerLocacaoDevolucao::Linhas(const std::vector<std::int32_t>& itens,
                                                                 core::Date dtentrega, bool bodiaria,
                                                                 bool bodiamenos) {
  std::vector<TLinhaDevolucao> linhas;
  for (std::int32_t cd : itens) {
    TItLocacao it;
    // A code that finds no item is skipped, so the result can be shorter than `itens` and must not
    // be matched to it by position.
    if (!it.Select(empresaSessao(), cd)) continue;
    masterdata::TEquipamento e;
    e.Select(empresaSessao(), it.cdequipamento);
    TLinhaDevolucao l;
    l.cditlocacao = it.cditlocacao;
    l.cdequipamento = it.cdequipamento;
    l.nmequipamento = e.nmequipamento;
    l.nuserie = e.nuserie;
    l.nupatrimonio = e.nupatrimonio;
    // The proposal is to return everything still out. qtsaldo keeps the same number as the ceiling
    // ValidarLinha applies once qtitem has been edited.
    l.qtitem = it.qtsaldo;
    l.qtsaldo = it.qtsaldo;
    l.dtinicio = it.dtinicio;
    l.cdstitlocacao = it.cdstitlocacao;
    l.nudias = NumeroDias(it.dtinicio, dtentrega, bodiamenos);
    // An item in status 8 is already invoiced, so its return is valued at zero and ValorTotal
    // gives zero too. ValidarLinha waives its value checks for the same status; the two conditions
    // have to stay in step.
    l.vlunitario = it.cdstitlocacao == 8 ? core::Currency() : it.vlunitario;
    l.vltotal = ValorTotal(l.qtitem, l.vlunitario, l.nudias, bodiaria);
    linhas.push_back(std::move(l));
  }
  return linhas;
}

void TControllerLocacaoDevolucao::ValidarDataEntrega(const std::vector<TLinhaDevolucao>& linhas,
                                                     core::Date dtentrega) {
  // Only a start strictly after the delivery is refused, so a return on the starting day passes.
  for (const auto& l : linhas)
    if (l.dtinicio > dtentrega)
      throw core::ValidationError("Data de Entrega não pode ser menor do que a data de início da Locação.",
                                  "edtdtentrega");
}

void TControllerLocacaoDevolucao::ValidarLinha(const TLinhaDevolucao& l, bool bovlunitariozerado, bool bodiaria) {
  if (l.qtitem < 1) throw core::ValidationError("Quantidade deve ser maior do que zero.", "QTITEM");
  if (l.qtitem > l.qtsaldo)
    throw core::ValidationError("Quantidade não pode ser maior ao saldo (" + std::to_string(l.qtsaldo) +
                                    ") da locação.",
                                "QTITEM");
  if (l.nudias < (bodiaria ? 1 : 0)) throw core::ValidationError("Nº dias deve ser maior do que zero.", "NUDIAS");
  const bool zeroPermitido = l.cdstitlocacao == 8 || bovlunitariozerado;
  if (!zeroPermitido && l.vlunitario <= core::Currency())
    throw core::ValidationError("Valor unitário deve ser maior do que zero.", "VLUNITARIO");
  if (!zeroPermitido && l.vltotal <= core::Currency())
    throw core::ValidationError("Valor total deve ser maior do que zero.", "VLTOTAL");
}

void TControllerLocacaoDevolucao::Registrar(const TCabecalhoDevolucao& cab, const std::vector<TLinhaDevolucao>& linhas,
                                            bool bovlunitariozerado, bool bodiaria,
                                            TlocacaodevolucaoList& devolucoes) {
  // With no rows nothing is written and `devolucoes` keeps what it held; further down the code
  // relies on a first row.
  if (linhas.empty()) return;
  ValidarDataEntrega(linhas, cab.dtentrega);
  for (const auto& l : linhas) ValidarLinha(l, bovlunitariozerado, bodiaria);
  devolucoes.Clear();
  emTransacaoLocacao([&](db::Transaction& tr) {
    // emTransacaoLocacao can run this block again after a conflict. Clearing here drops the lines
    // left by the rolled-back try, which would otherwise stay in the list beside the new ones.
    devolucoes.Clear();
    // The contract is looked up from the first row alone, so the rows of one call have to belong
    // to the same contract.
    const std::int32_t cdlocacao = static_cast<std::int32_t>(
        inteiroDe(tr.scalar("select cdlocacao from itlocacao where cdempresa = :e and cditlocacao = :i",
                            {{"e", empresaSessao()}, {"i", linhas.front().cditlocacao}})));
    TDevolucaoLocacao doc;
    doc.cdempresa = empresaSessao();
    doc.cddevolucaolocacao = persistence::TGerar::GerarCodigo(tr, "devolucaolocacao");
    doc.cdlocacao = cdlocacao;
    doc.dtentrega = cab.dtentrega;
    doc.hrentrega = cab.hrentrega;
    doc.dsobservacao = cab.dsobservacao;
    doc.nfdevolucao = cab.nfdevolucao;
    inserirNa(tr, doc);
    for (const auto& l : linhas) {
      TLocacaoDevolucao* d = devolucoes.New();
      d->cdempresa = empresaSessao();
      d->cdlocacaodevolucao = persistence::TGerar::GerarCodigo(tr, "locacaodevolucao");
      d->cddevolucaolocacao = doc.cddevolucaolocacao;
      d->cditlocacao = l.cditlocacao;
      d->nudias = l.nudias;
      d->qtitem = l.qtitem;
      d->vlunitario = l.vlunitario;
      d->vltotal = l.vltotal;
      d->dtentrega = doc.dtentrega;
      d->hrentrega = doc.hrentrega;
      d->dsobservacao = doc.dsobservacao;
      d->nfdevolucao = doc.nfdevolucao;
      inserirNa(tr, *d);
      // The line is already inserted when its code is passed on, so queries made through `tr` can
      // find it.
      TControllerItLocacao::AdicionarDevolucao(tr, l.cditlocacao, d->cdlocacaodevolucao);
    }
    TLocacao contrato;
    // Read through the same transaction after the loop, so the totals are worked out from the
    // items as the returns have just left them.
    if (contrato.LerTudo(tr, cdlocacao)) {
      contrato.CalcularTotal();
      gravarNa(tr, contrato);
    }
  });
}

}  // namespace orvane::services
