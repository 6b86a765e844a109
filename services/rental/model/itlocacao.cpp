#include "services/rental/model/itlocacao.h"

#include <cmath>
#include <stdexcept>
#include <variant>

#include "persistence/classe/gerar.h"
#include "persistence/orm/persistentobject.h"
#include "persistence/sessioncontext.h"
#include "services/rental/controller/itlocacao.h"
#include "services/rental/orm/locacao.h"
#include "services/rental/controller/transacao.h"

namespace orvane::services {

namespace db = platform::db;

namespace {



bool lerItem(db::Transaction& tr, std::int32_t cditlocacao, TItLocacao& it) {
  db::Statement st(tr, "select * from itlocacao where cdempresa = :e and cditlocacao = :i");
  st.setAll({{"e", empresaSessao()}, {"i", cditlocacao}});
  st.execute();
  if (!st.fetch()) return false;
  persistence::StatementRow row(st);
  it.fill(row, it.columnMap(row));
  st.closeCursor();
  return true;
}

// The item's status and (relative) invoiced units, keeping its other columns.
void gravarStatus(db::Transaction& tr, std::int32_t cditlocacao, std::int32_t status, double menosQtsaida = 0) {
  tr.execute("update itlocacao set cdstitlocacao = :s, qtsaida = coalesce(qtsaida, 0) - :q where cdempresa = :e "
             "and cditlocacao = :i",
             {{"s", status}, {"q", static_cast<std::int32_t>(std::lround(menosQtsaida))}, {"e", empresaSessao()}, {"i", cditlocacao}});
}

// A history row without the contract check.
void registrarMudancaStatus(db::Transaction& tr, std::int32_t cditlocacao, std::int32_t status,
                            const std::string& dsjustificativa) {
  Thstitlocacao h;
  h.cdempresa = empresaSessao();
  h.cdhstitlocacao = persistence::TGerar::GerarCodigo(tr, "hstitlocacao");
  h.cditlocacao = cditlocacao;
  h.cdstitlocacao = status;
  h.dsjustificativa = dsjustificativa;
  h.tsinclusao = std::get<core::DateTime>(tr.scalar("select current_timestamp from rdb$database"));
  h.tsalteracao = h.tsinclusao;
  h.Insert(true);
  tr.execute(h.SQLInsert(), h.AllParams());
}

// The status an invoiced item (8) goes back to when it leaves an invoice:
// 7 when something was received, the status before invoicing when it has
// returns, the status before the current one when another invoice still
// bills it (`posicao` rows back; 4 rows back when that was a closed 2), 4
// otherwise.
std::int32_t statusForaDaNota(db::Transaction& tr, const TItLocacao& it, std::int32_t cditsaida,
                              std::int32_t posicao) {
  if (it.vlrecebido > core::Currency()) return 7;
  if (TModelItLocacao::ExisteDevolucao(tr, it.cditlocacao))
    return TModelHstitlocacao::cdstitlocacaoAnteriorFaturado(tr, it.cditlocacao, empresaSessao());
  if (TControllerItLocacao::ExisteFaturamento(tr, it.cditlocacao, cditsaida)) {
    const std::int32_t s = TControllerItLocacao::getStatusAnteriorAtual(tr, it.cditlocacao, posicao);
    return s == 2 ? TControllerItLocacao::getStatusAnteriorAtual(tr, it.cditlocacao, 4) : s;
  }
  return 4;
}

}  // namespace

void TModelItLocacao::ProcessarInclusaoItLocacaoNaNota(db::Transaction& tr, std::int32_t cditlocacao,
                                                       std::int32_t cdlocacaodevolucao,
                                                       const std::string& dsjustificativa) {
  TItLocacao it;
  if (!lerItem(tr, cditlocacao, it)) return;
  std::int32_t status = it.cdstitlocacao;
  switch (it.cdstitlocacao) {
    case 4:
    case 9:
      status = 8;
      break;
    case 5:
      status = get_stitlocacao_devolucao(tr, cditlocacao, cdlocacaodevolucao);
      break;
    case 6:
      status = 7;
      break;
    case 7:
      status = it.qtsaldo != 0 ? 8 : 2;
      break;
    default:
      break;
  }
  gravarStatus(tr, cditlocacao, status);
  TModelHstitlocacao::Inserir(tr, cditlocacao, status, dsjustificativa);
}

void TModelItLocacao::processar_exclusao_locacao_saida(db::Transaction& tr, const std::vector<std::int32_t>& itens,
                                                       const std::vector<std::int32_t>& itenssaida,
                                                       const std::vector<double>& quantidades) {
  if (itenssaida.size() != itens.size() || quantidades.size() != itens.size())
    throw std::invalid_argument("processar_exclusao_locacao_saida: lists of different lengths");
  for (std::size_t i = 0; i < itens.size(); ++i) {
    TItLocacao it;
    if (!lerItem(tr, itens[i], it)) continue;
    std::int32_t status = it.cdstitlocacao;
    if (status == 8)
      status = statusForaDaNota(tr, it, itenssaida[i], 2);
    else if (status == 2)
      status = 5;
    else if (status == 7)
      status = 6;
    gravarStatus(tr, itens[i], status, quantidades[i]);
    TModelHstitlocacao::Inserir(tr, itens[i], status);
  }
}

void TModelItLocacao::processar_exclusao_locacao(db::Transaction& tr, const std::vector<std::int32_t>& itens,
                                                 const std::vector<std::int32_t>& itenssaida) {
  if (itenssaida.size() != itens.size())
    throw std::invalid_argument("processar_exclusao_locacao: lists of different lengths");
  for (std::size_t i = 0; i < itens.size(); ++i) {
    TItLocacao it;
    if (!lerItem(tr, itens[i], it)) continue;
    std::int32_t status = it.cdstitlocacao;
    if (status == 2)
      status = 5;
    else if (status == 7)
      status = 6;
    else if (status == 8)
      status = statusForaDaNota(tr, it, itenssaida[i], 1);
    gravarStatus(tr, itens[i], status);
    registrarMudancaStatus(tr, itens[i], status, {});
  }
}

bool TModelItLocacao::ExisteDevolucao(db::Transaction& tr, std::int32_t cditlocacao) {
  return inteiroDe(tr.scalar("select count(*) from locacaodevolucao where cdempresa = :e and cditlocacao = :i",
                           {{"e", empresaSessao()}, {"i", cditlocacao}})) > 0;
}

std::int32_t TModelItLocacao::get_stitlocacao_devolucao(db::Transaction& tr, std::int32_t cditlocacao,
                                                        std::int32_t cdlocacaodevolucao) {
  if (cdlocacaodevolucao == 0) return 2;
  const std::int64_t outras = inteiroDe(
      tr.scalar("select count(*) from locacaodevolucao d left join itsaida s on s.cdempresa = d.cdempresa and "
                "s.cdlocacaodevolucao = d.cdlocacaodevolucao where d.cdempresa = :e and d.cditlocacao = :i and "
                "s.cditsaida is null and d.cdlocacaodevolucao <> :d",
                {{"e", empresaSessao()}, {"i", cditlocacao}, {"d", cdlocacaodevolucao}}));
  return outras == 0 ? 2 : 7;
}

void TModelHstitlocacao::Inserir(db::Transaction& tr, std::int32_t cditlocacao, std::int32_t status,
                                 const std::string& dsjustificativa) {
  registrarMudancaStatus(tr, cditlocacao, status, dsjustificativa);
  if (status == 2) TModelLocacao::AtualizarStatus(tr, cditlocacao);
}

std::int32_t TModelHstitlocacao::cdstitlocacaoAnteriorFaturado(db::Transaction& tr, std::int32_t cditlocacao,
                                                               std::int64_t cdempresa) {
  return static_cast<std::int32_t>(
      inteiroDe(tr.scalar("select first 1 cdstitlocacao from hstitlocacao where cdempresa = :e and cditlocacao = :i "
                        "and cdstitlocacao <> 8 order by cdhstitlocacao desc",
                        {{"e", cdempresa}, {"i", cditlocacao}})));
}

void TModelLocacao::AtualizarStatus(db::Transaction& tr, std::int32_t cditlocacao) {
  const std::int64_t cdlocacao = inteiroDe(tr.scalar(
      "select cdlocacao from itlocacao where cdempresa = :e and cditlocacao = :i", {{"e", empresaSessao()}, {"i", cditlocacao}}));
  if (cdlocacao == 0) return;
  const std::int64_t abertos =
      inteiroDe(tr.scalar("select count(*) from itlocacao where cdempresa = :e and cdlocacao = :l and cdstitlocacao <> 2",
                        {{"e", empresaSessao()}, {"l", cdlocacao}}));
  if (abertos == 0)
    tr.execute("update locacao set cdstlocacao = 2 where cdempresa = :e and cdlocacao = :l",
               {{"e", empresaSessao()}, {"l", cdlocacao}});
}

}  // namespace orvane::services
