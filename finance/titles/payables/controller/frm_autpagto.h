#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "finance/titles/payables/orm/autpagto.h"

namespace orvane::platform::db {
class Dataset;
class Transaction;
}  // namespace orvane::platform::db
namespace orvane::platform::widgets {
class FormSurface;
}

namespace orvane::finance {

// What the payable form's rules ask of the screen beyond its surface: a
// control shown or hidden with its caption, and a page shown or hidden.
struct TelaAutpagto {
  std::function<void(const std::string& nome, bool visivel)> mostrar;
  std::function<void(const std::string& pagina, bool visivel)> pagina;
};

// The rules of the payable form ("Contas A Pagar"): the company's layout, the
// new title's defaults, the checks of fields while they are typed (supplier,
// due date, amount, account, cost centre, payment means, PIS and COFINS), the
// locks of a title from a goods receipt or with payments, the save road, the
// delete rule, the action states that follow the row and its status, and the
// F100 defaults. It sees the form through the title's row and the surface,
// so it runs without widgets; refusals focus their control and raise
// core::ValidationError. The form is finance/titles/payables/view/autpagto.h.
class TControllerFrmAutpagto {
 public:
  TControllerFrmAutpagto(platform::db::Dataset& qry, platform::widgets::FormSurface& tela, TelaAutpagto telaAutpagto);
  ~TControllerFrmAutpagto();
  TControllerFrmAutpagto(const TControllerFrmAutpagto&) = delete;
  TControllerFrmAutpagto& operator=(const TControllerFrmAutpagto&) = delete;

  // The title of :CDAUTPAGTO with its users, account, receipt, invoice,
  // supplier, cost centre, employee and payment means; its settlements.
  static std::string SqlAutpagto();
  static std::string SqlBaixa(std::int32_t cdautpagto);
  // "contas A pagar" with every word capitalised.
  static std::string Exibe();

  struct Config {
    bool boplconta = false, bocntcusto = false, boautpagtofuncionario = false, boautpagtoaprovacao = false,
         f100 = false;
  };
  static Config LerConfig();
  const Config& config() const { return cfg_; }
  void AplicarEmpresa();

  void LigarCampos();
  void NovoRegistro();

  // After every move: the mirrored title and supplier, the document label,
  // the approval, settlement and apportionment actions. The label's caption
  // ("Compra", "Nota Fiscal", empty) and number, and the supplier's hint.
  struct Atual {
    std::string rotulo, documento, hintFornecedor;
  };
  Atual RegistroMudou();
  // The actions that follow the row, its status and the dataset's state.
  void RegrasAcoes();
  TAutPagto& espelho() { return espelho_; }
  bool temRegistro() const;
  std::int32_t codigoAtual() const;

  // "Editar": the locks of a receipt's title and of a title with payments;
  // "Salvar", "Cancelar" and "Novo" give them back.
  void Editar();
  void Liberar();

  // "Salvar" before the record controller; before the row is stored.
  void Salvar();
  void AntesGravar();
  // In the save's transaction: the title's totals follow its settlements.
  void Gravar(platform::db::Transaction& tr);

  // The checks of "Excluir" before the record controller asks.
  void Excluir();
  void Configurar();

 private:
  void recusar(const std::string& campo, const std::string& mensagem);
  void mostrar(const std::string& nome, bool visivel);
  void acao(const std::string& nome, bool visivel);
  void travar(const std::vector<std::string>& campos);

  platform::db::Dataset& qry_;
  platform::widgets::FormSurface& tela_;
  TelaAutpagto telaAutpagto_;
  Config cfg_;
  TAutPagto espelho_;
  std::vector<std::string> travados_;
};

}  // namespace orvane::finance
