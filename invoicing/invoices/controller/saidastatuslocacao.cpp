/*
 * Works out which rental items a save or delete adds to or takes off an invoice and passes them to
 * the rental model. Nothing happens unless the invoice type bills rentals; otherwise one object
 * compares the two versions, collects the changes in parallel vectors, and applies additions
 * before removals. All of it runs in the caller's transaction, which has to roll back if an
 * exception leaves here.
 */
#include "invoicing/invoices/controller/saidastatuslocacao.h"

#include "core/errors.h"
#include "services/rental/model/itlocacao.h"

namespace orvane::invoicing {

namespace db = platform::db;

// `coluna` becomes part of the SQL text, so it has to be a column name fixed in the code. Type 0,
// a missing row or a null column gives an empty string, which a caller comparing with "S" takes as
// not set.
std::string flagTpsaida(db::Transaction& tr, const TSaida& s, const char* coluna) {
  if (s.cdtpsaida == 0) return {};
  if (s.tpsaida.cdtpsaida == s.cdtpsaida) {
    const std::string c = coluna;
    if (c == "bolocacao") return s.tpsaida.bolocacao;
    if (c == "bopedido") return s.tpsaida.bopedido;
  }
  const core::Value v = tr.scalar(std::string("select ") + coluna + " from tpsaida where cdempresa = :e and cdtpsaida = :t",
                                  {{"e", s.cdempresa}, {"t", s.cdtpsaida}});
  if (const auto* t = std::get_if<std::string>(&v)) return *t;
  return {};
}

void TControllerSaidaStatusLocacao::Processar(db::Transaction& tr, const TSaida* tela, const TSaida& dado) {
  if (flagTpsaida(tr, tela ? *tela : dado, "bolocacao") != "S") return;
  TControllerSaidaStatusLocacao c(tela, dado);
  c.executar(tr);
}

// The three vectors are read by one index later, so each call has to push to all of them, even
// when a code is 0.
void TControllerSaidaStatusLocacao::incluir(const TITSaida& it) {
  fcditlocacao_incluir.push_back(it.cditlocacao);
  fcdlocacaodevolucao_incluir.push_back(it.cdlocacaodevolucao);
  fsemlocacao_incluir.push_back(it.cdlocacao == 0);
}

void TControllerSaidaStatusLocacao::excluir(const TITSaida& it) {
  fcditlocacao_excluir.push_back(it.cditlocacao);
  fqtitem_excluir.push_back(it.qtitem);
  fcditsaida_excluir.push_back(it.cditsaida);
}

void TControllerSaidaStatusLocacao::executar(db::Transaction& tr) {
  if (ftela)
    for (const auto& t : ftela->itsaida) {
      const TITSaida* d = nullptr;
      for (const auto& q : fdados.itsaida)
        if (q->cditsaida == t->cditsaida) {
          d = q.get();
          break;
        }
      if (!d) {
        incluir(*t);
        continue;
      }
      // What counts for an item present in both versions is `cdlocacao`: going from rental 5 to 7
      // records an addition and a removal, from 0 to 5 just an addition.
      if (t->cdlocacao == d->cdlocacao) continue;
      if (t->cdlocacao != 0) incluir(*t);
      if (d->cdlocacao != 0) excluir(*d);
    }
  for (const auto& d : fdados.itsaida) {
    if (d->cditlocacao == 0) continue;
    bool temNaTela = false;
    if (ftela)
      for (const auto& t : ftela->itsaida)
        if (t->cditsaida == d->cditsaida) temNaTela = true;
    if (!temNaTela) excluir(*d);
  }
  for (std::size_t i = 0; i < fcditlocacao_incluir.size(); ++i) {
    if (fcditlocacao_incluir[i] == 0) {
      // An item billing a rental without naming the rental item (an
      // equipment invoice) moves no rental item; an item without any rental
      // on a rental invoice is refused.
      if (fsemlocacao_incluir[i]) throw core::ValidationError("Código da Locação é um campo obrigatório.");
      continue;
    }
    services::TModelItLocacao::ProcessarInclusaoItLocacaoNaNota(tr, fcditlocacao_incluir[i],
                                                                fcdlocacaodevolucao_incluir[i]);
  }
  services::TModelItLocacao::processar_exclusao_locacao_saida(tr, fcditlocacao_excluir, fcditsaida_excluir,
                                                              fqtitem_excluir);
}

}  // namespace orvane::invoicing
