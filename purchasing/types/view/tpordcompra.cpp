/*
 * Builds the form that edits one purchase-order type: a header with three combos above a vertical
 * grid of settings, driven by a table of rows. The constructor connects everything: the header and
 * grid are bound to the form's query, while defaults, copying and the product check are passed to
 * the base form as callbacks into TControllerTiposCompra. Saving first moves the focus and then
 * runs the product check inside the base form's save. The first open instance is also kept in a
 * static pointer that other code can reach.
 */
#include "purchasing/types/view/tpordcompra.h"

#include <QEvent>
#include <QKeyEvent>

#include <vector>

#include "platform/db/query.h"
#include "platform/widgets/verticalgrid.h"
#include "purchasing/types/controller/tipos_compra.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/form_registro.h"
#include "ui/record/view/linhas_config.h"

namespace orvane::purchasing::view {

namespace {

using Tipo = ui::view::TipoLinha;
using Linha = ui::view::LinhaConfig;

// Each row gives the column, the label, the kind of editor, the level and, for a Lista row, the
// source of its choices. A null column marks a group heading, and the rows after it belong to it
// until the next heading. Level 1 marks a setting that details the nearest level 0 row above:
// "Peso Padrão" (pstara) sits under "Peso Tara" (boitempstara). Order therefore matters, and a row
// moved alone ends up under another parent. Column names must exist in TPORDCOMPRA.
const std::vector<Linha>& linhas() {
  // Built once, on the first call, and returned by reference, so both uses in the constructor read
  // the same vector.
  static const std::vector<Linha> l = {
      {nullptr, "Geral", Tipo::Grupo, 0, nullptr},
      {"boadntfornecedor", "Adiantamento Fornececor", Tipo::Marca, 0, nullptr},
      {"boobservacaotpordcompra", "Adicionar observação do tipo", Tipo::Marca, 0, nullptr},
      {"dsobservacao", "Observação", Tipo::Memo, 1, nullptr},
      {"boiqf", "Avaliar IQF", Tipo::Marca, 0, nullptr},
      {"cdeventoemailavaliacaoiqf", "Evento de Email para enviar para o fornecedor quando for reprovado na avaliação",
       Tipo::Lista, 1, "eventoemail"},
      {"boiqfitem", "IQF por item", Tipo::Marca, 1, nullptr},
      {"boaprovacao", "Aprovação", Tipo::Marca, 0, nullptr},
      {"boaprovacaosemipi", "Desconsiderar o valor do ipi", Tipo::Marca, 1, nullptr},
      {"bogerarcompraaprovada", "Gerar Compra somente estiver aprovada", Tipo::Marca, 1, nullptr},
      {"boaprovacaomarcadagua", "Exibir marca de água quando não estiver aprovado", Tipo::Marca, 1, nullptr},
      {"bofuncionariocontatousuario", "Associar comprador ao usuário", Tipo::Marca, 0, nullptr},
      {"bocarga", "Carga", Tipo::Marca, 0, nullptr},
      {"bocertificado", "Certificado Qualidade", Tipo::Marca, 0, nullptr},
      {"bobancario", "Dados Bancários", Tipo::Marca, 0, nullptr},
      {"boenderecoentrega", "Endereço de entrega", Tipo::Marca, 0, nullptr},
      {"boformula", "Fórmula", Tipo::Marca, 0, nullptr},
      {"boadntfornecedorgerar", "Gerar Adiantamento de Fornecedor", Tipo::Marca, 0, nullptr},
      {"bosaida", "Gerar Nota Fiscal", Tipo::Marca, 0, nullptr},
      {"bosolicitanteobrigatorio", "Solicitante obrigatório", Tipo::Marca, 0, nullptr},
      {"dsversaodocumento", "Versão Documento", Tipo::Texto, 0, nullptr},
      {nullptr, "Geral / Digitar", Tipo::Grupo, 0, nullptr},
      {"boaplicacaodigitar", "Aplicação", Tipo::Marca, 0, nullptr},
      {"bosolicitantedigitar", "Solicitante", Tipo::Marca, 0, nullptr},
      {"bolocaldigitar", "Local", Tipo::Marca, 0, nullptr},
      {nullptr, "Geral / Email", Tipo::Grupo, 0, nullptr},
      {"emailcopia", "e-mail cópia oculta", Tipo::Texto, 0, nullptr},
      {"dstituloemail", "Título", Tipo::Texto, 0, nullptr},
      {"dsassuntoemail", "Assunto", Tipo::Texto, 0, nullptr},
      {nullptr, "Geral / Fornecedor", Tipo::Grupo, 0, nullptr},
      {"boalterarfornecedor", "Alterar o fornecedor ao gerar a compra", Tipo::Marca, 0, nullptr},
      {"borzsocial", "Exibir a razão social", Tipo::Marca, 0, nullptr},
      {nullptr, "Geral / Imposto", Tipo::Grupo, 0, nullptr},
      {"boicms", "ICMS", Tipo::Marca, 0, nullptr},
      {"boipi", "IPI", Tipo::Marca, 0, nullptr},
      {nullptr, "Geral / Relatórios", Tipo::Grupo, 0, nullptr},
      {"cdreportuserpesagem", "Código do Relatório de Pesagem", Tipo::Inteiro, 0, nullptr},
      {"bomodelo2", "Modelo 2 - Relatório 323", Tipo::Marca, 0, nullptr},
      {"bomodelo1", "Modelo 1 - Relatório 313", Tipo::Marca, 0, nullptr},
      {"bomodelo3", "Modelo 3 - Relatório 314", Tipo::Marca, 0, nullptr},
      {"bomodelo4", "Modelo 4 - Relatório 337", Tipo::Marca, 0, nullptr},
      {nullptr, "Ítens", Tipo::Grupo, 0, nullptr},
      {"botpaplicacaoitens", "Aplicação", Tipo::Marca, 0, nullptr},
      {"bobloquearqtitem", "Bloquear Quantidade", Tipo::Marca, 0, nullptr},
      {"nuitemcasadecimal", "Casas decimais valor unitário", Tipo::Inteiro, 0, nullptr},
      {"bocntcusto", "Centro Custo", Tipo::Marca, 0, nullptr},
      {"bocntcustoobrigatorio", "Obrigatório?", Tipo::Marca, 1, nullptr},
      {"boitemcertificado", "Certificado", Tipo::Marca, 0, nullptr},
      {"boitemdtpreventrega", "Data de previsão de entrega", Tipo::Marca, 0, nullptr},
      {"boitemdsformula", "Fórmula", Tipo::Marca, 0, nullptr},
      {"boitemnucor", "Nº Cor", Tipo::Marca, 0, nullptr},
      {"boitemnulote", "Nº Lote", Tipo::Marca, 0, nullptr},
      {"nulote", "Nº sequência Lote", Tipo::Inteiro, 1, nullptr},
      {"boitemdsobservacao", "Observação", Tipo::Marca, 0, nullptr},
      {"boitemorcamento", "Orçamento", Tipo::Marca, 0, nullptr},
      {"boordproducao", "Ordem de Produção", Tipo::Marca, 0, nullptr},
      {"boordproducaoobrigatorio", "Obrigatório", Tipo::Marca, 1, nullptr},
      {"boordproducaorateio", "Rateio", Tipo::Marca, 1, nullptr},
      {"bopedido", "Pedido de Venda", Tipo::Marca, 0, nullptr},
      {"boitempsbruto", "Peso Bruto", Tipo::Marca, 0, nullptr},
      {"boitempstara", "Peso Tara", Tipo::Marca, 0, nullptr},
      {"pstara", "Peso Padrão", Tipo::Taxa, 1, nullptr},
      {"boplconta", "Plano de Contas", Tipo::Marca, 0, nullptr},
      {"boplcontaobrigatorio", "Obrigatório?", Tipo::Marca, 1, nullptr},
      {"cdproduto", "Produto para pesagem", Tipo::Inteiro, 0, nullptr},
      {"borequisicao", "Requisição de material", Tipo::Marca, 0, nullptr},
      {"bosolicitacao", "Solicitação de Compra", Tipo::Marca, 0, nullptr},
      {"boitemqtpeca", "Quantidade de Peça", Tipo::Marca, 0, nullptr},
      {"boqtpecaobrigatoriodimensional", "Obrigatório para produto dimensional", Tipo::Marca, 1, nullptr},
      {"boitemqtumidade", "Quantidade de Umidade", Tipo::Marca, 0, nullptr},
      {"boqtitemvlunitario", "Somar a quantidade somente o valor unitário for maior que zero", Tipo::Marca, 0,
       nullptr},
      {"botpitordcompraobrigatorio", "Tipo obrigatório", Tipo::Marca, 0, nullptr},
      {nullptr, "Ítens / Exibir", Tipo::Grupo, 0, nullptr},
      {"boitemnuclfiscal", "NCM", Tipo::Marca, 0, nullptr},
      {"boitemnusticms", "Situação Tributária do ICMS", Tipo::Marca, 0, nullptr},
  };
  return l;
}

}  // namespace

// Returns a reference to the pointer itself, so the constructor and destructor can assign through
// it. It is null while no form is registered.
Tfrmtpordcompra*& Tfrmtpordcompra::ativo() {
  static Tfrmtpordcompra* f = nullptr;
  return f;
}

// The query selects every column for one company and code, so a new row in linhas() for an
// existing column needs no change here.
Tfrmtpordcompra::Tfrmtpordcompra(QWidget* owner)
    : TipoFormWindow(owner, "frmtpordcompra",
                     {"tpordcompra", "Tipo Ordem Compra",
                      "SELECT * FROM TPORDCOMPRA WHERE CDEMPRESA=:CDEMPRESA AND CDTPORDCOMPRA=:CDTPORDCOMPRA",
                      "nmtpordcompra"}) {
  using namespace ui::view::registro;
  // The header has to exist first, as the three combos below are placed in it.
  const Cabecalho cab = criarTipo();
  rotular(cab, "Tipo Frete", lookup(qry(), "cdtpfrete", "tpfrete", this, {}, "cbxcdtpfrete"), 2, 0);
  rotular(cab, "Condição de Pagamento", lookup(qry(), "cdcondpagto", "condpagto", this, {}, "cbxcdcondpagto"), 2, 2);
  // Where the order's carriers come from: the supplier table or the carriers'.
  rotular(cab, "Transportadora - Considerar a tabela",
          escolha(qry(), "tpfornecedortransportadora", {{"F", "Fornecedor"}, {"T", "Transportadora"}}, this,
                  "cbxtpfornecedortransportadora"),
          3, 0);
  // The callback fills the dataset it is handed and captures nothing from the form.
  ligarTipo([](platform::db::Dataset& ds) { TControllerTiposCompra::NovoTpOrdCompra(ds); });
  // The columns are derived from the same rows as the grid, so a setting is added in linhas()
  // alone.
  criarGradeTipo(linhas(), ui::view::colunasConfig(linhas()));
  alternarAoClicar();
  fecharGrupos();
  // "Produto para pesagem": F11 on its row opens the product search while the
  // type is edited; the chosen product's code goes into the row.
  aoEvento(&grade(), [this](QEvent* e) {
    // The event type is tested before the cast, because only a key event may be read as a
    // QKeyEvent. Returning false leaves other events to the grid's normal handling.
    if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_F11) return false;
    // The row is looked up by its column name, not by a fixed position, so rows can be added or
    // moved in linhas() without breaking the shortcut.
    if (grade().currentIndex().row() != grade().model().rowOf("cdproduto")) return false;
    // The editing test sits inside the action, so F11 on this row is consumed even when the type
    // is only being viewed; it then opens nothing.
    ui::view::acao(this, [this] {
      if (qry().editing()) ui::TRegistro::ButtonEditcdProduto(qry(), "cdproduto");
    });
    return true;
  });
  ligarAcoes([this] { actSalvarExecute(); });
  // The base form works with 64-bit codes and the controller with 32-bit ones, hence the cast. A
  // result of 0 means the source type was not found, and it is passed back as it is.
  criarCopiar([](std::int64_t codigo) -> std::int64_t {
    return TControllerTiposCompra::CopiarTpOrdCompra(static_cast<std::int32_t>(codigo));
  });
  concluirTipo(false);
  // Only the first form registers. A second one opened meanwhile works normally but does not
  // replace it.
  if (!ativo()) ativo() = this;
}

Tfrmtpordcompra::~Tfrmtpordcompra() {
  // Without this test, closing a second form would clear the pointer while the registered one is
  // still open.
  if (ativo() == this) ativo() = nullptr;
}

// The focus is set last, so showing the type cannot take it away from the code field.
void Tfrmtpordcompra::aoMostrar() {
  mostrarTipo();
  edtcodigo()->setFocus();
}

void Tfrmtpordcompra::actSalvarExecute() {
  // Leaving the grid lets an editor that commits on focus loss store its text, so the check below
  // sees a product code just typed. The name field may be absent, hence the null test.
  if (QWidget* w = campoNome()) w->setFocus();
  // The check returns nothing and reports an unknown product by throwing, so its call must stay
  // inside the callback given to salvarTipo.
  salvarTipo([this] { TControllerTiposCompra::ValidarProdutoPesagem(qry()); });
}

}  // namespace orvane::purchasing::view
