#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"

namespace orvane::platform::db {
class Dataset;
class Transaction;
}  // namespace orvane::platform::db
namespace orvane::platform::widgets {
class FormSurface;
}

namespace orvane::finance {

class BalanceService;

// What a title form's rules ask of the screen beyond its surface of named
// controls: a control shown or hidden with its caption, and a page of the
// page control shown or hidden.
struct TelaTitulo {
  std::function<void(const std::string& nome, bool visivel)> mostrar;
  std::function<void(const std::string& pagina, bool visivel)> pagina;
};

// What the rules of the receivable and payable forms share: the title's row
// and the surface they see the form through, the refusal that focuses its
// control, the locks "Editar" puts on fields and "Salvar"/"Cancelar" give
// back, the current title, the checks of the account, cost centre, payment
// means and collection type as they are typed, the title's totals written in
// the save's transaction and the F100 defaults of the company. Each form's
// controller adds what is its own (finance/titles/receivables/controller/
// frm_duplicata.h, finance/titles/payables/controller/frm_autpagto.h).
class TControllerFrmTitulo {
 public:
  TControllerFrmTitulo(const TControllerFrmTitulo&) = delete;
  TControllerFrmTitulo& operator=(const TControllerFrmTitulo&) = delete;
  virtual ~TControllerFrmTitulo();

  // The form's road, as the form base calls it.
  virtual void AplicarEmpresa() = 0;
  virtual void RegrasAcoes() = 0;
  virtual void NovoRegistro() = 0;
  virtual void Editar() = 0;
  virtual void Liberar();
  virtual void Salvar() = 0;
  virtual void AntesGravar() = 0;
  virtual void Excluir() = 0;
  virtual void Configurar() = 0;
  // In the save's transaction: the title's totals follow its settlements.
  void Gravar(platform::db::Transaction& tr);

  bool temRegistro() const;
  std::int32_t codigoAtual() const;

 protected:
  // `chave` the title's key column ("cdduplicata"), `natureza` the account
  // nature its account level takes (1 receivable, 2 payable), `recalcular`
  // the balance service's total of that title.
  TControllerFrmTitulo(platform::db::Dataset& qry, platform::widgets::FormSurface& tela, TelaTitulo telaTitulo,
                       const char* chave, int natureza, void (BalanceService::*recalcular)(std::int32_t));

  void recusar(const std::string& campo, const std::string& mensagem);
  void mostrar(const std::string& nome, bool visivel);
  void travar(const std::vector<std::string>& campos);
  void pagina(const std::string& nome, bool visivel);
  // The account and cost-centre levels, the collection type's payment means
  // and card brand, the payment means' active check, and the PIS and COFINS
  // amounts from their bases and rates.
  void LigarCamposComuns();
  // The F100 defaults of the company's row of `tabela` over the title's
  // value column `valor`.
  template <class F100>
  void ConfigurarF100(const char* tabela, const char* valor);

  static bool nulo(const platform::db::Dataset& ds, const char* c);
  static std::int64_t inteiro(const platform::db::Dataset& ds, const char* c);
  static std::string texto(const platform::db::Dataset& ds, const char* c);
  static core::Currency dinheiro(const platform::db::Dataset& ds, const char* c);
  static core::Date data(const platform::db::Dataset& ds, const char* c);
  static std::string obrigatorio(const std::string& nome);

  platform::db::Dataset& qry_;
  platform::widgets::FormSurface& tela_;
  TelaTitulo telaTitulo_;
  std::vector<std::string> travados_;

 private:
  const char* chave_;
  int natureza_;
  void (BalanceService::*recalcular_)(std::int32_t);
};

}  // namespace orvane::finance
