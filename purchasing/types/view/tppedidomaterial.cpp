/*
 * Sets up the form for material-order types almost wholly through TipoFormWindow: the constructor
 * hands it the table, the select and the name field, then turns one static list of row
 * descriptions into the grid. Saving goes back to the base and copying to TControllerTiposCompra.
 * The form that is open is found through ativo(), which the constructor fills and the destructor
 * clears.
 */
#include "purchasing/types/view/tppedidomaterial.h"

#include <vector>

#include "purchasing/types/controller/tipos_compra.h"
#include "ui/record/view/linhas_config.h"

namespace orvane::purchasing::view {

namespace {

using Tipo = ui::view::TipoLinha;
using Linha = ui::view::LinhaConfig;

// Group rows carry a null field name, so code that walks the list must test it before using it as
// a column. The vector is built on the first call and shared afterwards, so both uses in the
// constructor see the same rows.
const std::vector<Linha>& linhas() {
  static const std::vector<Linha> l = {
      {nullptr, "Geral / Fornecedor", Tipo::Grupo, 0, nullptr},
      {"bovendedor", "Vendedor", Tipo::Marca, 0, nullptr},
      {nullptr, "Geral", Tipo::Grupo, 0, nullptr},
      {"bocomprador", "Comprador", Tipo::Marca, 0, nullptr},
      {"boaplicacaodigitar", "Digitar Aplicação", Tipo::Marca, 0, nullptr},
      {"boemergencia", "Emergência", Tipo::Marca, 0, nullptr},
      {"cdeventoemail", "Evento email Cotação", Tipo::Lista, 0, "eventoemail"},
      {"bofinalidade", "Finalidade", Tipo::Marca, 0, nullptr},
      {"bofornecedorexclusivo", "Fornecedor Exclusivo", Tipo::Marca, 0, nullptr},
      {"boordcompraaprovada", "Gerar Ordem de Compra Aprovada", Tipo::Marca, 0, nullptr},
      {"bojustificarmudancastatus", "Justificar mudançar de status", Tipo::Marca, 0, nullptr},
      {"vllimite", "Limite", Tipo::Taxa, 0, nullptr},
      {"dsmensagem", "Mensagem da impressão", Tipo::Memo, 0, nullptr},
      {"nucasadecimalvlunitario", "Nº Casas Decimais Valor Unitário", Tipo::Inteiro, 0, nullptr},
      {"qtfornecedor", "Quantidade Fornecedor", Tipo::Inteiro, 0, nullptr},
      {"botpfornecedor", "Tipo Fornecedor", Tipo::Marca, 0, nullptr},
      {nullptr, "Item", Tipo::Grupo, 0, nullptr},
      {"bocntcustoobrigatorio", "Centro de Custo obrigatório?", Tipo::Marca, 0, nullptr},
      {"boorcamento", "Orçamento", Tipo::Marca, 0, nullptr},
      {"boordproducao", "Ordem Produção", Tipo::Marca, 0, nullptr},
      {"boitemqtpeca", "Quantidade Peça", Tipo::Marca, 0, nullptr},
      {"boqtpecaobrigatoriodimensional", "Obrigatório para produto dimensional", Tipo::Marca, 1, nullptr},
  };
  return l;
}

}  // namespace

Tfrmtppedidomaterial*& Tfrmtppedidomaterial::ativo() {
  static Tfrmtppedidomaterial* f = nullptr;
  return f;
}

Tfrmtppedidomaterial::Tfrmtppedidomaterial(QWidget* owner)
    : TipoFormWindow(owner, "frmtppedidomaterial",
                     {"tppedidomaterial", "Tipo Cotação",
                      "SELECT * FROM TPPEDIDOMATERIAL WHERE CDEMPRESA=:CDEMPRESA AND "
                      "CDTPPEDIDOMATERIAL=:CDTPPEDIDOMATERIAL",
                      "nmtppedidomaterial"}) {
  criarTipo();
  ligarTipo({});
  criarGradeTipo(linhas(), ui::view::colunasConfig(linhas()));
  alternarAoClicar();
  ligarAcoes([this] { actSalvarExecute(); });
  // The form hands over a 64-bit code and the controller is given 32 bits, so the codes of this
  // table have to fit in an int32.
  criarCopiar([](std::int64_t codigo) -> std::int64_t {
    return TControllerTiposCompra::CopiarTpPedidoMaterial(static_cast<std::int32_t>(codigo));
  });
  concluirTipo(false);
  // A second form opened while the first lives doesn't take its place; the destructor's comparison
  // likewise keeps the second from clearing the first's entry.
  if (!ativo()) ativo() = this;
}

Tfrmtppedidomaterial::~Tfrmtppedidomaterial() {
  if (ativo() == this) ativo() = nullptr;
}

void Tfrmtppedidomaterial::aoMostrar() {
  mostrarTipo();
  edtcodigo()->setFocus();
}

void Tfrmtppedidomaterial::actSalvarExecute() {
  // Moving the focus makes the editor in use lose it before the save starts.
  if (QWidget* w = campoNome()) w->setFocus();
  // The callback is empty because this type adds no check of its own.
  salvarTipo([] {});
}

}  // namespace orvane::purchasing::view
