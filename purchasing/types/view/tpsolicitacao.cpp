/*
 * Sets up the form for purchase-request types: the base TipoFormWindow supplies header, grid, save
 * and copy, and this code adds two level-number fields with search buttons to the header. Saving
 * passes the row through TControllerTiposCompra::ConsistirTpSolicitacao. As with the other type
 * forms, ativo() holds the first live form until that form is destroyed.
 */
#include "purchasing/types/view/tpsolicitacao.h"

#include <QGridLayout>

#include <vector>

#include "platform/db/query.h"
#include "purchasing/types/controller/tipos_compra.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/form_registro.h"
#include "ui/record/view/linhas_config.h"

namespace orvane::purchasing::view {

namespace {

using Tipo = ui::view::TipoLinha;
using Linha = ui::view::LinhaConfig;

// The default cost centre and account aren't listed here, since the constructor puts them in the
// header; the list has just the yes/no settings, under one group row without a field.
const std::vector<Linha>& linhas() {
  static const std::vector<Linha> l = {
      {nullptr, "Geral", Tipo::Grupo, 0, nullptr},
      {"boaprovacao", "Aprovação", Tipo::Marca, 0, nullptr},
      {"bocntcustoobrigatorio", "Centro de Custo Obrigatório", Tipo::Marca, 0, nullptr},
      {"bodtprevista", "Data Prevista", Tipo::Marca, 0, nullptr},
      {"boordcompra", "Gerar Ordem Compra", Tipo::Marca, 0, nullptr},
      {"boplcontaobrigatorio", "Plano de Contas obrigatório", Tipo::Marca, 0, nullptr},
      {"boqtpecaobrigatoriodimensional", "Quantidade de Peça obrigatório para produto dimensional", Tipo::Marca, 0,
       nullptr},
  };
  return l;
}

}  // namespace

Tfrmtpsolicitacao*& Tfrmtpsolicitacao::ativo() {
  static Tfrmtpsolicitacao* f = nullptr;
  return f;
}

Tfrmtpsolicitacao::Tfrmtpsolicitacao(QWidget* owner)
    : TipoFormWindow(owner, "frmtpsolicitacao",
                     {"tpsolicitacao", "Tipo Solicitação de Compras",
                      "SELECT * FROM TPSOLICITACAO WHERE CDEMPRESA=:CDEMPRESA AND CDTPSOLICITACAO=:CDTPSOLICITACAO",
                      "nmtpsolicitacao"}) {
  using namespace ui::view::registro;
  // The header layout returned here is what rotular needs further down to place the two added
  // fields.
  const Cabecalho cab = criarTipo();
  // The default cost centre and chart account are typed as level numbers;
  // the button (or F11) opens their searches while the type is edited.
  auto busca = [this](const char* tabela, const char* campo) {
    // One handler is made per field. It copies the two pointers, and both callers pass string
    // literals, so the handler stays valid long after the constructor has returned.
    return [this, tabela, campo] {
      if (qry().editing()) ui::TRegistro::ButtonEdit(qry(), tabela, campo, false);
    };
  };
  QWidget* cntcusto = codigoBusca(qry(), "nucntcusto", this, busca("cntcusto", "nucntcusto"));
  cntcusto->setObjectName("edtnucntcusto");
  QWidget* plconta = codigoBusca(qry(), "nuplconta", this, busca("plconta", "nuplconta"));
  plconta->setObjectName("edtnuplconta");
  rotular(cab, "Centro de Custo Padrão", cntcusto, 2, 0);
  rotular(cab, "Plano de Contas Padrão", plconta, 2, 2);
  ligarTipo({});
  criarGradeTipo(linhas(), ui::view::colunasConfig(linhas()));
  ligarAcoes([this] { actSalvarExecute(); });
  criarCopiar([](std::int64_t codigo) -> std::int64_t {
    return TControllerTiposCompra::CopiarTpSolicitacao(static_cast<std::int32_t>(codigo));
  });
  concluirTipo(false);
  // Registered by the first live form only, and cleared by that same form.
  if (!ativo()) ativo() = this;
}

Tfrmtpsolicitacao::~Tfrmtpsolicitacao() {
  if (ativo() == this) ativo() = nullptr;
}

void Tfrmtpsolicitacao::aoMostrar() {
  mostrarTipo();
  edtcodigo()->setFocus();
}

void Tfrmtpsolicitacao::actSalvarExecute() {
  // The focus leaves the current editor first, so a level number still being typed gets its
  // focus-out before the check reads the row.
  if (QWidget* w = campoNome()) w->setFocus();
  salvarTipo([this] { TControllerTiposCompra::ConsistirTpSolicitacao(qry()); });
}

}  // namespace orvane::purchasing::view
