#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "import/legacy/banco/classe/importacao_banco_tabela.h"
#include "import/legacy/shared/classe/importacao_legado.h"

namespace orvane::import {

// The copy of another database of this system (the source, on a server the
// administrator names) into the session's database ("Utilitários > Importação >
// Banco Orvane"). Only the administrator runs it, with no other attachment to
// this database, and only from a source of the same database version.
//
// The whole copy ("Todas a tabelas") writes every per-company table of the
// source stamped with the source company's code (its CNPJ digits) and merges
// users, workstations, groups and the table register by code; while it writes,
// this database's keys are dropped and its active triggers switched off. What
// is switched off is written down first and put back on every way out, failure
// included; a copy that never ended (the program killed) is put right by the
// next run before it starts. The rows are written in one transaction and kept
// only when every key can be put back (no repeated key, no missing reference).
// The one-table copies ("Cliente", "Fornecedor", "Produto") merge that table,
// with the users and workstations (and for products the units) first, keys in
// force, products shifted by 10000. Copied users arrive disabled, without
// password, until their password is set again here.
class TImportacaoBanco : public TImportacaoLegado {
 public:
  TImportacaoBanco();

  static void Executar();
  static void ExecutarTabela(const std::string& anmtabela);
  // Puts back what a copy that never ended switched off; false when nothing was pending.
  static bool RestaurarPendente();

  bool Conectar();
  void DefinirCodigoEmpresa();
  void LerEstrutura();
  void DesativarTriggers();
  void ExcluirFK();
  void ExcluirPK();
  void ProcessarTabelas();
  void ImportarTabela(const std::string& anmtabela);
  void IncluirPK();
  void IncluirFK();
  void AtivarTriggers();

  std::int64_t cdempresaorigem() const { return fcdempresaorigem; }
  const banco::TTabelaList& tabelas() const { return ftabela; }

 private:
  // The row copy of one catalogue table, stamped with the source company.
  void Importar(banco::TTabela& tabela);
  // Writes down what the run will switch off.
  void Anotar();
  // Every key can come back: no repeated primary key, no reference missing.
  void ConferirChaves();
  // The step's statements of the pending list (P, F or T), each once.
  static void Restaurar(char tipo);
  // The second bar over the catalogue's tables, each with `texto` before its name.
  void AvancarTabelas(const std::string& texto);
  static bool Administrador();
  static void ConferirExclusivo();

  banco::TTabelaList ftabela;
  std::int64_t fcdempresaorigem = 0;
  std::map<std::string, std::int64_t> copiados_;  // rows written per table
};

}  // namespace orvane::import
