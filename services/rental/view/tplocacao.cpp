/*
 * Builds the rental type form from one table of setting rows and leaves loading, saving and
 * copying to the TipoFormWindow base. The constructor hands the base the query by company and
 * type, the rows and the save and copy callbacks, then enters the form in ativo(), where the
 * record opener looks for it. The destructor takes it out again, so the pointer does not outlive
 * the form.
 */
#include "services/rental/view/tplocacao.h"

#include <vector>

#include "services/rental/controller/tplocacao.h"
#include "ui/record/view/linhas_config.h"

namespace orvane::services::view {

namespace {

using Tipo = ui::view::TipoLinha;
using Linha = ui::view::LinhaConfig;

// The constructor passes this same list to the grid and to colunasConfig, so a setting is added in
// one place. Rows with a null column are group titles, and the Lista rows name the table they
// choose from, such as cdproduto with produto.
const std::vector<Linha>& linhas() {
  static const std::vector<Linha> l = {
      {"boacessorio", "Acessório", Tipo::Marca, 0, nullptr},
      {"bodiamenos", "Considerar 1 dia a menos no período", Tipo::Marca, 0, nullptr},
      {"bodtprevista", "Data Prevista", Tipo::Marca, 0, nullptr},
      {"bonmacessorio", "Digitar nome do acessório", Tipo::Marca, 0, nullptr},
      {"boentregaparcial", "Entrega Parcial", Tipo::Marca, 0, nullptr},
      {"boentregue", "Entregue", Tipo::Marca, 0, nullptr},
      {nullptr, "Equipamento", Tipo::Grupo, 0, nullptr},
      {"boassociarfuncionariotroca", "Associar funcionário logado na troca do equipamento", Tipo::Marca, 0, nullptr},
      {nullptr, "Geral", Tipo::Grupo, 0, nullptr},
      {"bousuarioentregue", "Exibir somente funcionários que são usuários do sistema no campo Entregue", Tipo::Marca,
       0, nullptr},
      {"bonurevisao", "Gerar Nº Revisão", Tipo::Marca, 0, nullptr},
      {"nudias", "Nº dia(s)", Tipo::Inteiro, 0, nullptr},
      {"nudiainicial", "Nº dia(s) início locação", Tipo::Inteiro, 0, nullptr},
      {"dsobservacao", "Observação", Tipo::Texto, 0, nullptr},
      {"booperador", "Operador", Tipo::Marca, 0, nullptr},
      {"boperiodicidade", "Periodicidade", Tipo::Marca, 0, nullptr},
      {"cdtpcliente", "Permitir cliente com o tipo", Tipo::Lista, 0, "tpcliente"},
      {"cdproduto", "Produto", Tipo::Lista, 0, "produto"},
      {"borecebido", "Recebido", Tipo::Marca, 0, nullptr},
      {"borenovarcontrato", "Renovar Contrato", Tipo::Marca, 0, nullptr},
      {"borepresentante", "Representante", Tipo::Marca, 0, nullptr},
      {"bovlunitariozerado", "Valor unitário zerado no item da Locação", Tipo::Marca, 0, nullptr},
      {"bodiaria", "Valor Unitário - Calcular como diária", Tipo::Marca, 0, nullptr},
  };
  return l;
}

}  // namespace

// Returns a reference to the pointer so that the constructor and destructor can set it. Null means
// no form is registered, and the opener then does nothing.
Tfrmtplocacao*& Tfrmtplocacao::ativo() {
  static Tfrmtplocacao* f = nullptr;
  return f;
}

Tfrmtplocacao::Tfrmtplocacao(QWidget* owner)
    : TipoFormWindow(owner, "frmtplocacao",
                     {"tplocacao", "Tipo Locação",
                      "SELECT * FROM TPLOCACAO WHERE CDEMPRESA=:CDEMPRESA AND CDTPLOCACAO=:CDTPLOCACAO", "nmtplocacao"}) {
  criarTipo();
  ligarTipo({});
  criarGradeTipo(linhas(), ui::view::colunasConfig(linhas()));
  ligarAcoes([this] { actSalvarExecute(); });
  criarCopiar([](std::int64_t codigo) -> std::int64_t {
    return TControllerTpLocacao::Copiar(static_cast<std::int32_t>(codigo));
  });
  concluirTipo(false);
  // Registered last, once the form is built, and only when no other form holds the place.
  if (!ativo()) ativo() = this;
}

Tfrmtplocacao::~Tfrmtplocacao() {
  // A second form that never took the place must not clear the first one's entry.
  if (ativo() == this) ativo() = nullptr;
}

void Tfrmtplocacao::aoMostrar() {
  mostrarTipo();
  edtcodigo()->setFocus();
}

void Tfrmtplocacao::actSalvarExecute() {
  // Another field being edited loses the focus here, so its focus-out handling runs before the
  // save.
  if (QWidget* w = campoNome()) w->setFocus();
  salvarTipo([] {});
}

}  // namespace orvane::services::view
