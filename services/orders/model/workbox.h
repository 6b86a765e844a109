#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/currency.h"
#include "platform/db/connection.h"
#include "services/orders/model/filtro.h"

namespace orvane::services {

// The switches of the work queue: the company's and the signed-in employee's.
struct TConfigWorkbox {
  bool ordserv = false, responsavel = false, gerente = false;  // both halves "S"
  bool pessoal = false, execucao = false, menuSuspensoEtapa = false, exibirEquipamento = false,
       exibirCliente = false;
  std::string dsgeral, dspessoal;  // captions of "Caixa Geral" / "Caixa Pessoal"
  bool filtrar = false;            // offer the filter for stages with more orders than
  std::int64_t qtfiltro = 0;       // this
  std::int32_t cdusuario = 0, cdfuncionario = 0;
  std::string nmusuario;
  // Read for the session's user and company.
  static TConfigWorkbox Ler();
};

// A node of the work-queue tree. The stage and the list it opens are kept in
// the node, never read back from its text.
struct TNoWorkbox {
  enum class Lista { Nenhuma, Etapa, Detentor };
  std::string texto;
  int imagem = 0;
  std::int32_t cdetapa = 0;  // 0 with Lista::Etapa: the "Execução" node, every stage
  Lista lista = Lista::Nenhuma;
  std::int32_t cdfuncionario = 0;  // the person the list is filtered by; 0 none
  std::vector<std::unique_ptr<TNoWorkbox>> filhos;
  TNoWorkbox& adicionar(std::string texto, int imagem);
};

// What the work queue does with the orders: its tree, the list of a node,
// the personal-box take and the actions a row allows.
class TModelWorkbox {
 public:
  // The roots of the tree; nothing for a user without an employee record.
  static std::vector<std::unique_ptr<TNoWorkbox>> Arvore(const TConfigWorkbox& c);
  // The list query of a node with its parameters; empty SQL for a node that
  // lists nothing.
  static std::pair<std::string, platform::db::Params> Lista(const TConfigWorkbox& c, const TNoWorkbox& no);
  // The list narrowed by the filter's confirmed conditions, their parameters
  // merged.
  static void Filtrar(std::pair<std::string, platform::db::Params>& lista, const TCondicaoOrdserv& filtro);
  // The filter is offered for the node's stage.
  static bool OferecerFiltro(const TConfigWorkbox& c, const TNoWorkbox& no);
  // Takes the open entry into the employee's personal box when nobody holds
  // it; refused with "… já está na caixa pessoal de NAME." otherwise.
  static void CaixaPessoal(std::int32_t cdordserv, std::int32_t cditetapa, std::int32_t cdfuncionario);

  // What "Salvar" of the queue writes of the order: the remark and solution,
  // the internal notes when an annotation was added to them, and the sum of
  // its item rows, which with its outside services less its discount is its
  // total (as the order's form computes it).
  struct Edicao {
    std::string dsobservacao, dssolucao;
    std::optional<std::string> dsobsinterna, dssolinterna;
  };
  // Written in the transaction of the product rows, after them: the order's
  // totals are worked out from its rows as they then stand.
  static void Salvar(platform::db::Transaction& tr, std::int32_t cdordserv, const Edicao& e);

  // The actions the current row allows.
  struct Acoes {
    bool caixaGeral = false, caixaPessoal = false, etapas = false, editar = false;
  };
  // `cdfuncionarioDetentor` is the row's holder (0 none).
  static Acoes AcoesDaLinha(const TConfigWorkbox& c, std::int32_t cdfuncionarioDetentor);
};

}  // namespace orvane::services
