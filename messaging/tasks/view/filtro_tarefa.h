#pragma once
#include <cstdint>
#include <string>

#include <QDialog>

#include "core/datetime.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace orvane::messaging {
class TTarefa;
}

namespace orvane::messaging::view {

// The small dialogs of the task manager and the list form: the task filter
// "Localizar Tarefa", the list filter "Localizar Lista" and the bulk change
// "Mudar a Tarefa". The filters answer a WHERE text built by
// messaging/tasks/controller/filtro_tarefa.h (a single blank: no filter).
class TfrmFiltro : public QDialog {
  Q_OBJECT
 public:
  TfrmFiltro(const char* nome, const char* titulo, QWidget* parent);
  QLineEdit* edit(const char* nome) const;
  QComboBox* combo(const char* nome) const;
  QCheckBox* marca(const char* nome) const;
  // The code of a combo's chosen row (0: none).
  std::int64_t codigo(const char* nome) const;
  // A date edit's date (empty when not a date).
  core::Date data(const char* nome) const;
  // "&Ok": a date edit holding digits that make no date is refused, named,
  // and the dialog stays (it would be passed over as if left empty).
  void accept() override;

 protected:
  QLineEdit* novoEdit(const char* nome);
  QLineEdit* novaData(const char* nome);
  QComboBox* novaLista(const char* nome, const std::string& tabela);
  void preencher(QComboBox* c, const std::string& sql);
  void botoes();
  class QFormLayout* form_ = nullptr;
};

class TfrmFiltrarTarefa : public TfrmFiltro {
  Q_OBJECT
 public:
  explicit TfrmFiltrarTarefa(QWidget* parent = nullptr);
  std::string filtro() const;
  void clienteDigitado();
  void carregarContatos();
};

class TfrmFiltrarLista : public TfrmFiltro {
  Q_OBJECT
 public:
  explicit TfrmFiltrarLista(QWidget* parent = nullptr);
  std::string filtro() const;
};

class Tfrmsetchangetarefa : public TfrmFiltro {
  Q_OBJECT
 public:
  explicit Tfrmsetchangetarefa(QWidget* parent = nullptr);
  void copiar(TTarefa& tarefa) const;
};

// Shown modally; the WHERE text (a single blank when cancelled or empty).
void ExibirFiltrarTarefa(std::string& filtro);
void ExibirFiltrarLista(std::string& filtro);
// Shown modally; its values go into the object (also when cancelled); true on "&Ok".
bool ExibirSetChangeTarefa(TTarefa& tarefa);

}  // namespace orvane::messaging::view
