/*
 * Builds the contract type window on the shared type form, driven by one table of flags. linhas()
 * supplies both the grid rows and the fields that start at "N" in a new type, so a flag added
 * there gets both. The base class does the loading and saving.
 */
#include "services/contracts/view/tpcontrato.h"

#include <vector>

#include "services/contracts/model/contrato.h"
#include "ui/record/view/linhas_config.h"

namespace orvane::services::view {

namespace {

using Tipo = ui::view::TipoLinha;
using Linha = ui::view::LinhaConfig;

// Each first entry must be a column of TPCONTRATO, since the new-record handler looks the field up
// by that name.
const std::vector<Linha>& linhas() {
  static const std::vector<Linha> l = {
      {"bocliente", "Cliente", Tipo::Marca, 0, nullptr},
      {"bodtiniciofinal", "Data Início e Final", Tipo::Marca, 0, nullptr},
      {"bonegociacao", "Negociação", Tipo::Marca, 0, nullptr},
      {"boordserv", "Ordem Serviço", Tipo::Marca, 0, nullptr},
      {"bopaciente", "Paciente", Tipo::Marca, 0, nullptr},
      {"bomensalidade", "Permanecer Mensalidade", Tipo::Marca, 0, nullptr},
      {"boproduto", "Produto", Tipo::Marca, 0, nullptr},
      {"bovlcontrato", "Valor Contrato", Tipo::Marca, 0, nullptr},
      {"bovlexcedente", "Valor Excedente", Tipo::Marca, 0, nullptr},
  };
  return l;
}

}  // namespace

Tfrmtpcontrato*& Tfrmtpcontrato::ativo() {
  static Tfrmtpcontrato* f = nullptr;
  return f;
}

Tfrmtpcontrato::Tfrmtpcontrato(QWidget* owner)
    : TipoFormWindow(owner, "frmtpcontrato",
                     {"tpcontrato", "Tipo Contrato",
                      "SELECT * FROM TPCONTRATO WHERE CDEMPRESA=:CDEMPRESA AND CDTPCONTRATO=:CDTPCONTRATO",
                      "nmtpcontrato"}) {
  criarTipo();
  ligarTipo([](platform::db::Dataset& ds) {
    for (const Linha& l : linhas()) ds.field(l.campo).setString("N");
  });
  criarGradeTipo(linhas(), ui::view::colunasConfig(linhas()));
  // The row is hidden, not left out of the table, so a new type still stores "N" for it.
  ocultar("bopaciente", empresa("bopaciente") != "S");
  ligarAcoes([this] { actSalvarExecute(); });
  criarCopiar([](std::int64_t codigo) -> std::int64_t {
    return TModelContrato::CopiarTipo(static_cast<std::int32_t>(codigo));
  });
  concluirTipo(false);
  // The first window keeps the slot; a second one opened meanwhile does not replace it.
  if (!ativo()) ativo() = this;
}

// Frees the slot only when it holds this window, so no dangling pointer stays behind.
Tfrmtpcontrato::~Tfrmtpcontrato() {
  if (ativo() == this) ativo() = nullptr;
}

void Tfrmtpcontrato::aoMostrar() {
  mostrarTipo();
  edtcodigo()->setFocus();
}

void Tfrmtpcontrato::actSalvarExecute() {
  if (QWidget* w = campoNome()) w->setFocus();
  salvarTipo([] {});
}

}  // namespace orvane::services::view
