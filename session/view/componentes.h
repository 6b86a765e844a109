#pragma once
#include <QPointer>

#include <string>
#include <unordered_map>

#include "session/classe/permissao.h"

class QObject;
class QWidget;

namespace orvane::app::view {

// The components of a live form for the rights and the company switches: its
// named actions, submenus, tab pages, group boxes, labels, other controls,
// grid columns and tree views, in creation order. Forms embedded in it (named
// "frm...") own their own components and are not walked.
class QtFormComponents final : public FormComponents {
 public:
  explicit QtFormComponents(QWidget* form);

  std::string formName() const override;
  std::vector<std::string> components() const override;
  Kind kind(std::string_view name) const override;
  bool isEnabled(std::string_view name) const override;
  bool isVisible(std::string_view name) const override;
  void setEnabled(std::string_view name, bool enabled) override;
  void setVisible(std::string_view name, bool visible) override;
  std::string caption(std::string_view name) const override;
  bool isChecked(std::string_view name) const override;
  void setChecked(std::string_view name, bool checked) override;
  bool isEditable(std::string_view name) const override;
  void setEditable(std::string_view name, bool editable) override;
  std::vector<std::string> nodeTexts(std::string_view name) const override;
  void deleteNode(std::string_view name, int index) override;

 protected:
  void abrirLote() override;
  void fecharLote() override;

 private:
  struct Found {
    QObject* object = nullptr;
    QObject* grid = nullptr;  // grid columns: the grid; `column` their key
    std::string column;
  };
  Found find(std::string_view name) const;
  // Every name's first match in the walk's order, in lower case.
  void indexar() const;
  QPointer<QWidget> form_;
  int lotes_ = 0;
  mutable bool indexado_ = false;
  mutable std::unordered_map<std::string, Found> indice_;
};

}  // namespace orvane::app::view
