#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "finance/titles/payables/orm/autpagto.h"
#include "finance/titles/shared/controller/frm_titulo.h"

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
struct TelaAutpagto : TelaTitulo {};

// The rules of the payable form ("Contas A Pagar"): the company's layout, the
// new title's defaults, the checks of fields while they are typed (supplier,
// due date, amount, account, cost centre, payment means, PIS and COFINS), the
// locks of a title from a goods receipt or with payments, the save road, the
// delete rule, the action states that follow the row and its status, and the
// F100 defaults. It sees the form through the title's row and the surface,
// so it runs without widgets; refusals focus their control and raise
// core::ValidationError. The form is finance/titles/payables/view/autpagto.h.
class TControllerFrmAutpagto : public TControllerFrmTitulo {
 public:
  TControllerFrmAutpagto(platform::db::Dataset& qry, platform::widgets::FormSurface& tela, TelaAutpagto telaAutpagto);
  ~TControllerFrmAutpagto() override;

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
  void AplicarEmpresa() override;

  void LigarCampos();
  void NovoRegistro() override;

  // After every move: the mirrored title and supplier, the document label,
  // the approval, settlement and apportionment actions. The label's caption
  // ("Compra", "Nota Fiscal", empty) and number, and the supplier's hint.
  struct Atual {
    std::string rotulo, documento, hintFornecedor;
  };
  Atual RegistroMudou();
  // The actions that follow the row, its status and the dataset's state.
  void RegrasAcoes() override;
  TAutPagto& espelho() { return espelho_; }

  // "Editar": the locks of a receipt's title and of a title with payments;
  // "Salvar", "Cancelar" and "Novo" give them back.
  void Editar() override;
  void Liberar() override;

  // "Salvar" before the record controller; before the row is stored.
  void Salvar() override;
  void AntesGravar() override;

  // The checks of "Excluir" before the record controller asks.
  void Excluir() override;
  void Configurar() override;

 private:
  void acao(const std::string& nome, bool visivel);

  Config cfg_;
  TAutPagto espelho_;
};

}  // namespace orvane::finance
