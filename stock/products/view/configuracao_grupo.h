#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <QDialog>

class QCheckBox;
class QPushButton;
class QTableWidget;
class QWidget;

namespace orvane::stock {
class TControllerAplicarConfiguracaoGrupo;
}

namespace orvane::stock::view {

// "Aplicar Configuração do Grupo": the group's settings, each with a tick
// box (apply it) and its value; OK writes the ticked ones onto the products
// or the sub-groups. The rules are stock/products/controller/configuracao_grupo.h.
class Tfrmdlgaplicarconfiguracaogrupo : public QDialog {
  Q_OBJECT
 public:
  Tfrmdlgaplicarconfiguracaogrupo(std::int32_t cdgrupo, const std::string& alvo, bool soGrupo,
                                  QWidget* parent = nullptr);
  ~Tfrmdlgaplicarconfiguracaogrupo() override;
  // Cancel gives false; OK applies and gives whether the script ran.
  static bool AplicarConfiguracaoGrupo(std::int32_t cdgrupo, const std::string& alvo, bool soGrupo);

  TControllerAplicarConfiguracaoGrupo& regras() const { return *ctl_; }
  // The tick box of a row ("ckb" + column) and its value editor ("val" + column); null for a hidden row.
  QCheckBox* marca(const std::string& coluna) const;
  QWidget* valor(const std::string& coluna) const;
  QPushButton* btnok() const { return ok_; }
  // The screen's ticks and values into the rules.
  void lerTela();

 private:
  std::unique_ptr<TControllerAplicarConfiguracaoGrupo> ctl_;
  QTableWidget* grade_ = nullptr;
  QPushButton* ok_ = nullptr;
  std::map<std::string, QCheckBox*> marcas_;
  std::map<std::string, QWidget*> valores_;
};

}  // namespace orvane::stock::view
