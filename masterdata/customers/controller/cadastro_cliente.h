#pragma once
#include <functional>
#include <string>

#include "platform/db/query.h"
#include "platform/widgets/formsurface.h"
#include "ui/record/classe/registro.h"

namespace orvane::masterdata {

// What the customer rules need of the customer form: its customer query, the
// owners query, the surface of its controls (controls named after their
// fields, the code box "edtcodigo", a header "pnl" when the form leaves its
// header to the rules, the corporate-name label
// "lblrzsocial", the person-type choice "tppessoa") and a few things only the
// screen can do.
struct FormularioCliente {
  platform::db::Query& qry;
  platform::db::Query* qryitproprietario = nullptr;
  platform::widgets::FormSurface* tela = nullptr;
  ui::TRegistro* registro = nullptr;
  // Shows the page with that caption ("&Cadastro", "Proprietário", "Faturamento", "Con&sulta").
  std::function<void(const std::string& pagina)> mostrarPagina;
  // Brings the legal-person ("J") or natural-person ("F") group to the front.
  std::function<void(const std::string& tppessoa)> grupoPessoa;
  // Moves the focus on, so that a value still being typed reaches its field.
  std::function<void()> proximoControle;
  // The mask of a phone box.
  std::function<void(const std::string& controle, const std::string& mascara)> mascara;
  // Shows or hides a page by caption (the customer type's pages).
  std::function<void(const std::string& pagina, bool visivel)> paginaVisivel;
};

// The rules that decide whether a typed customer may be saved, and what is
// filled in before its row is written. Every refusal moves the focus (and the
// page) to the field and raises core::ValidationError naming it.
class TControllerCadastroCliente {
 public:
  TControllerCadastroCliente() = delete;

  // Installs the new-record, before-post and owner handlers on the form's queries.
  static void Instalar(FormularioCliente& f);
  // "Salvar": the checks in order, then the save with reopening.
  static bool actSalvarExecute(FormularioCliente& f);
  // The checks of "Salvar" before the save proper.
  static void Verificar(FormularioCliente& f);
  static void qryBeforePost(FormularioCliente& f, platform::db::Dataset& ds);
  static void qryNewRecord(FormularioCliente& f, platform::db::Dataset& ds);
  static void qryitproprietarioBeforePost(FormularioCliente& f, platform::db::Dataset& ds);
  // The document box of the person type is enabled, with the person-type choice.
  static void Ativarcnpjcpf(FormularioCliente& f);
  // The corporate-name label: "Razão Social", or "Nome Completo" for natural persons.
  static std::string RotuloRazaoSocial(const std::string& tppessoa);
  // The billing address holds nothing.
  static bool EnderecoCobrancaNaoPreenchido(platform::db::Dataset& ds);
};

// The field rules of the customer row: lookups of codes with their names,
// address consistency, documents and phone masks.
class TControllerClienteValidate {
 public:
  TControllerClienteValidate() = delete;
  // The validation group of the postal-code rules (switched off while the CNPJ
  // lookup writes an address).
  static constexpr const char* kGrupoCep = "cep";
  static void Instalar(FormularioCliente& f);
  // The masks of the four phone boxes of the business address (or of the billing
  // address with `cobranca`) for a state.
  static void MascarasFone(FormularioCliente& f, std::int32_t cduf, bool cobranca);
  static std::string MascaraFone(std::int32_t cduf);
};

}  // namespace orvane::masterdata
