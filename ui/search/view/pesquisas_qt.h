#pragma once
#include <QDialog>

#include <memory>
#include <optional>
#include <string>

#include "ui/search/controller/pesquisas.h"

class QPushButton;
class QToolBar;

namespace orvane::platform::db {
class Query;
}
namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::ui::view {

// The document chooser's list: the documents that share a number, in the
// columns of their kind; "&OK" gives the code of the current row ("&Consultar"
// on the list of the invoices waiting for the authority, which opens it).
class TfrmSelecionarEntrada : public QDialog {
  Q_OBJECT
 public:
  // With `escolher` false the list is only seen: "&Cancelar" is hidden.
  TfrmSelecionarEntrada(const std::string& caption, const std::string& sql, const std::string& visao,
                        bool escolher = true, QWidget* parent = nullptr);
  ~TfrmSelecionarEntrada() override;
  platform::db::Query& query() const { return *q_; }
  platform::widgets::DataGrid* grd() const { return grd_; }
  QPushButton* btnOk() const { return btnOk_; }
  QPushButton* btnCancelar() const { return btnCancelar_; }
  QToolBar* navegador() const { return nav_; }

 private:
  std::unique_ptr<platform::db::Query> q_;
  platform::widgets::DataGrid* grd_ = nullptr;
  QPushButton* btnOk_ = nullptr;
  QPushButton* btnCancelar_ = nullptr;
  QToolBar* nav_ = nullptr;
};

// The searches of the program: the generic search and the document chooser of
// this library; the tables' own dialogs come through registrarPesquisaTabela.
class PesquisasQt : public Pesquisas {
 public:
  std::int64_t Localizar(const std::string& tabela, bool bonovo, const std::string& tblchamada) override;
  std::string LocalizarString(const std::string& tabela, bool bonovo, const std::string& tblchamada) override;
  std::string LocalizarMultiSelect(const std::string& tabela, bool bonovo, const std::string& tblchamada) override;
  std::string Pesquisar(const std::string& tabela, int acdnatureza) override;
  std::string PesquisarSql(const std::string& tabela, const std::string& sql) override;
  std::optional<std::int64_t> EscolherDocumento(const std::string& caption, const std::string& sql,
                                                const std::string& visao, const std::string& campoCodigo) override;
  void MostrarDocumentos(const std::string& caption, const std::string& sql, const std::string& visao) override;
};

// Installs the program's searches (one instance for the run); the program
// calls it once at start-up, before any form can ask for a search.
void InstalarPesquisas();

}  // namespace orvane::ui::view
