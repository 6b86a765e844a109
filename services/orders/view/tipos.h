#pragma once
#include <cstdint>
#include <memory>

#include "ui/record/view/form_tipo.h"

namespace orvane::platform::db {
class Query;
}

namespace orvane::services::view {

// "Tipo Ordem Serviço": the service-order types, whose switches drive what
// the order form shows and requires. The header holds the name; the switches
// are rows of a vertical grid in the groups of the order form ("Guias",
// "Campos", "Outras", "Produto", "Equipamento", "Relatórios", "Textos").
// Saving requires the initial stage.
class Tfrmtpordserv : public ui::view::registro::TipoFormWindow {
  Q_OBJECT
 public:
  explicit Tfrmtpordserv(QWidget* owner = nullptr);
  ~Tfrmtpordserv() override;
  void actSalvarExecute();
  static Tfrmtpordserv*& ativo();

 protected:
  void aoMostrar() override;
};

// "Tipo Anotação": the company's annotation kinds with their text template.
class Tfrmtpanotacao : public ui::view::registro::TipoFormWindow {
  Q_OBJECT
 public:
  explicit Tfrmtpanotacao(QWidget* owner = nullptr);
  ~Tfrmtpanotacao() override;
  void actSalvarExecute();
  static Tfrmtpanotacao*& ativo();

 protected:
  void aoMostrar() override;
};

// "Etapa": a workflow stage with its level (unique in the company), order
// number and the exit date and hour it stamps; the page "Usuário" holds the
// users who work in it, saved with the stage; the page "Ordem de Produção"
// the e-mail events of production orders; "Opções" edits the stages before
// and after it.
class TfrmEtapa : public ui::view::registro::TipoFormWindow {
  Q_OBJECT
 public:
  explicit TfrmEtapa(QWidget* owner = nullptr);
  ~TfrmEtapa() override;
  void actSalvarExecute();
  static TfrmEtapa*& ativo();
  platform::db::Query& qryetapausuario() const { return *qryusuario_; }

 protected:
  void aoMostrar() override;

 private:
  void criarUsuarios();
  void criarEventos();
  std::unique_ptr<platform::db::Query> qryusuario_;
  std::int64_t excluida_ = 0;
};

}  // namespace orvane::services::view
