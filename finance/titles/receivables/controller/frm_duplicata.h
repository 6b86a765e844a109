#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"
#include "finance/titles/receivables/orm/duplicata.h"
#include "finance/titles/shared/controller/frm_titulo.h"

namespace orvane::platform::db {
class Dataset;
class Field;
class Transaction;
}  // namespace orvane::platform::db
namespace orvane::platform::widgets {
class FormSurface;
}

namespace orvane::finance {

// What the receivable form's rules ask of the screen beyond its surface of
// named controls: a control shown or hidden with its caption, a page of the
// page control shown or hidden, and the late interest of an amount (the
// settlement rules of the bank side compute it).
struct TelaDuplicata : TelaTitulo {
  std::function<core::Currency(core::Date hoje, core::Date dtprorrogacao, double prmoradiaria, core::Currency vlsaldo)>
      juroDocumento;
};

// The rules of the receivable form ("Contas a Receber"): the company's layout,
// the new title's defaults, the checks of fields while they are typed, the
// editability of a title by its documents and its status, the save road with
// its date, value, customer and credit-limit checks and its numbering, the
// delete rules, the "Nosso Número" code mode, the F100 defaults and the
// calculated fields. It sees the form through the title's row (the query of
// SqlDuplicata) and the surface, so it runs without widgets; every refusal
// focuses its control and raises core::ValidationError naming it. The form
// is finance/titles/receivables/view/duplicata.h.
class TControllerFrmDuplicata : public TControllerFrmTitulo {
 public:
  TControllerFrmDuplicata(platform::db::Dataset& qry, platform::widgets::FormSurface& tela, TelaDuplicata telaDuplicata);
  ~TControllerFrmDuplicata() override;

  // ---- statements
  // The title of :CDDUPLICATA with the names of its documents, account, cost
  // centre, customer, representative, settling user, payment means and card
  // brand, and its contract (empty while this database has no contract
  // instalments).
  static std::string SqlDuplicata();
  // The consultation grid: the settlements, the bank collections or the
  // collection contacts of :CDDUPLICATA.
  enum class Consulta { Nenhuma, Baixa, CobrancaBancaria, Cobranca };
  static std::string SqlConsulta(Consulta c);

  // ---- the company's layout (creation and "Novo")
  struct Config {
    bool boplconta = false, bocntcusto = false, borepresentante = false, bocobrancabancaria = false,
         bopiscofinsblocof500 = false, boduplicatalimitecredito = false, f100 = false;
    std::int32_t cdduplicatalimitecredito = 0, nudiasvencimentoduplicata = 0;
    double prmoradiaria = 0, prmulta = 0;
  };
  static Config LerConfig();
  const Config& config() const { return cfg_; }
  void AplicarEmpresa() override;

  // ---- fields: the rules run as a field is assigned, by the person or by code
  void LigarCampos();
  void NovoRegistro() override;

  // ---- after a row becomes current
  struct Origem {
    std::string rotulo;  // "CT-e", "Nota Fiscal", "Negociação", "Contrato"; empty: unchanged
    std::string valor;
    std::string tabela;  // what a double click opens
    std::int64_t codigo = 0;
  };
  // Refreshes the mirrored title and its customer, the representative and
  // apportionment controls, the actions and the editability; the origin the
  // label shows and the consultation the row asks for.
  struct Atual {
    Origem origem;
    std::string hintCliente;
    Consulta consulta = Consulta::Nenhuma;
  };
  Atual RegistroMudou();
  // The state rules of the actions that follow the row ("Excluir", "Baixar",
  // "Encontro Contas", "Rateio").
  void RegrasAcoes() override;
  TDuplicata& espelho() { return espelho_; }

  // ---- editability
  // "Editar": the fields a title's documents lock, and the fields a settled
  // title locks. "Salvar" and "Cancelar" give them back.
  void Editar() override;
  void Liberar() override;

  // ---- code modes (F8)
  enum class ModoCodigo { Codigo, NossoNumero };
  ModoCodigo modo() const { return modo_; }
  std::string TextoModo() const;
  void ProximoModo();
  void ModoPadrao() { modo_ = ModoCodigo::Codigo; }
  // The title whose nosso número is the text (the mode returns to "Código"
  // and the title's number is given back), or nothing.
  std::optional<std::string> NumeroDoNossoNumero(const std::string& texto);

  // ---- save road
  // "Salvar" before the record controller: the account and cost-centre checks.
  void Salvar() override;
  // Before the row is stored: dates, value, customer, the credit limit of a
  // new title, the numbering, the balance and the audit columns.
  void AntesGravar() override;
  // The credit limit of a new title by the company's mode; false stops the save.
  bool LimiteCredito();

  // ---- delete
  // The checks of "Excluir" before the record controller asks.
  void Excluir() override;

  // ---- F100
  void Configurar() override;

  // ---- calculated fields and texts
  void CalcularCampos(platform::db::Dataset& ds);
  // "Valor do Juros Diário " with the title's interest of one day.
  std::string TextoJuroDiario() const;

  // The texts of the money actions' gates.
  static const char* const kGateBaixar;
  static const char* const kGateBoleto;
  static const char* const kGateEmailBoleto;

 private:
  std::string numero() const;

  std::function<core::Currency(core::Date, core::Date, double, core::Currency)> juroDocumento_;
  Config cfg_;
  TDuplicata espelho_;
  ModoCodigo modo_ = ModoCodigo::Codigo;
  bool editandoQuitada_ = false;
};

}  // namespace orvane::finance
