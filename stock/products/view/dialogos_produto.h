#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <QDialog>

class QPushButton;

namespace orvane::platform::db {
class Query;
}

namespace orvane::stock::view {

// A dialog over the one extra row a product keeps in a table of its own
// (`cdempresa`, `cdproduto`): the stored row is edited, or a new one appended;
// "&Ok" stamps it and stores it at once, "&Cancelar" stores nothing.
class TfrmProdutoLinha : public QDialog {
  Q_OBJECT
 public:
  TfrmProdutoLinha(const std::string& tabela, std::int32_t cdproduto, const char* titulo, QWidget* parent = nullptr);
  ~TfrmProdutoLinha() override;
  platform::db::Query& qry() const { return *qry_; }
  QPushButton* btnok() const { return ok_; }
  QPushButton* btncancelar() const { return cancelar_; }
  // The dialog's result after the person: true when the row was stored.
  bool executar();

 protected:
  // Where the dialog's editors go.
  QWidget* corpo() const { return corpo_; }

 private:
  std::unique_ptr<platform::db::Query> qry_;
  QWidget* corpo_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancelar_ = nullptr;
};

// "Configuração do Combustível": the regulator's product code and description,
// the gas shares, the starting value and the consuming state of a fuel
// product (table `produtocombustivel`).
class TfrmProdutoCombustivel : public TfrmProdutoLinha {
  Q_OBJECT
 public:
  explicit TfrmProdutoCombustivel(std::int32_t cdproduto, QWidget* parent = nullptr);
  static void Exibir(std::int32_t cdproduto);
};

// "Configuração do Equipamento": brand, model, part number, protection degree
// and warranty of an equipment product (table `produtoequipamento`).
class TfrmProdutoEquipamento : public TfrmProdutoLinha {
  Q_OBJECT
 public:
  explicit TfrmProdutoEquipamento(std::int32_t cdproduto, QWidget* parent = nullptr);
  static void Exibir(std::int32_t cdproduto);
};

}  // namespace orvane::stock::view
