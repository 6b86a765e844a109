#pragma once
#include <string>
#include <vector>

#include "invoicing/invoices/orm/saida.h"
#include "platform/db/connection.h"

namespace orvane::invoicing {

// Tells the rental module which rental items entered or left an invoice when
// it is saved or deleted, comparing the invoice as saved (`tela`) with the
// invoice as stored (`dado`) item by item (`cditsaida`). Only for invoice
// types with `bolocacao` "S"; in the caller's transaction.
class TControllerSaidaStatusLocacao {
 public:
  // `tela` null: the invoice is deleted (every stored rental item leaves it).
  static void Processar(platform::db::Transaction& tr, const TSaida* tela, const TSaida& dado);

 private:
  TControllerSaidaStatusLocacao(const TSaida* tela, const TSaida& dado) : ftela(tela), fdados(dado) {}
  void executar(platform::db::Transaction& tr);
  void incluir(const TITSaida& it);
  void excluir(const TITSaida& it);

  std::vector<std::int32_t> fcditsaida_excluir;
  std::vector<std::int32_t> fcditlocacao_incluir;
  std::vector<std::int32_t> fcdlocacaodevolucao_incluir;
  std::vector<std::int32_t> fcditlocacao_excluir;
  std::vector<double> fqtitem_excluir;
  std::vector<bool> fsemlocacao_incluir;  // an included item without a rental
  const TSaida* ftela;
  const TSaida& fdados;
};

// The flag of the invoice's type, from its loaded type when it is that one,
// else read in the transaction.
std::string flagTpsaida(platform::db::Transaction& tr, const TSaida& s, const char* coluna);

}  // namespace orvane::invoicing
