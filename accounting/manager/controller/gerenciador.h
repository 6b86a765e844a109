#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace orvane::platform::widgets {
class FormSurface;
}

namespace orvane::accounting {

// The dialogs the tree manager opens, supplied by its form.
struct DialogosGerenciador {
  // The properties of record `codigo` of `tbl` (0: a new root); the record's
  // code, 0 when nothing was saved.
  std::function<std::int64_t(const std::string& tbl, std::int64_t codigo)> propriedades;
  // The origin and destination of a transfer of postings, the origin preset;
  // false when the person cancelled.
  std::function<bool(std::int32_t& origem, std::int32_t& destino)> transferir;
};

// The tree manager of one tree ("plconta" or "cntcusto") of the session
// company: the tree read in one query, the actions shown for the selected
// node, and the operations on it (create, rename, remove, properties,
// transfer, transfer by file, cut and paste, and for accounts export and
// import). It writes the actions' state through the form's surface and talks
// to the person through the session's interaction. The tree it keeps is the
// one read last, changed in place by its own operations.
class TControllerGerenciador {
 public:
  struct No {
    std::int64_t codigo = 0;  // 0: the top node
    std::int64_t pai = -1;    // 0: a root; -1: the top node
    int nivel = 0;            // 0 the top node, 1 the roots ...
    std::string nunivel;
    std::string nome;
    int natureza = 0;
    std::string texto;  // as the tree shows it
  };

  TControllerGerenciador(platform::widgets::FormSurface& tela, std::string tbl, DialogosGerenciador dialogos);

  const std::string& tbl() const { return tbl_; }
  bool contas() const { return tbl_ == "plconta"; }
  const std::string& fexibe() const { return fexibe_; }
  int segmentos() const { return segmentos_; }
  std::int64_t fcodigo() const { return fcodigo_; }
  std::int64_t fvCodigoRecortar() const { return fvCodigoRecortar_; }

  // The display name and the mask (refused when the company has none), then
  // the tree.
  void Mostrar();
  // Reads the tree again.
  void Atualizar();
  // The nodes, the top node first, every node after its parent, siblings in
  // level-code order. Changes with every operation that changes the tree.
  const std::vector<No>& nos() const { return nos_; }
  const No* no(std::int64_t codigo) const;
  // Bumped whenever nos() changes.
  int versao() const { return versao_; }

  // The selected node: which actions are shown.
  void Selecionar(std::int64_t codigo);

  void Novo();
  void Excluir();
  void Renomear();
  void Propriedades();
  void Transferir();
  void TransferirCSV();
  void Recortar();
  void Colar();
  void Importar();
  void Exportar();

  // The text of a node of level `nivel`: the whole level code for a root,
  // otherwise its own segment, then " - " and the name.
  static std::string textoNo(int nivel, const std::string& nunivel, const std::string& nome);

 private:
  const No& selecionado() const;
  std::int64_t codigoDoNivel(const std::string& nunivel) const;
  void adicionar(std::int64_t codigo, std::int64_t pai);
  void remover(std::int64_t codigo);
  void acoes(int nivel);

  platform::widgets::FormSurface& tela_;
  std::string tbl_;
  DialogosGerenciador dialogos_;
  std::string fexibe_;
  int segmentos_ = 0;
  std::int64_t fcodigo_ = 0;
  std::int64_t fvCodigoRecortar_ = 0;
  std::vector<No> nos_;
  int versao_ = 0;
};

}  // namespace orvane::accounting
