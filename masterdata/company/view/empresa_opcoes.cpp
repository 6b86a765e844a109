/*
 * Builds the options tree of the company form from one table: each row gives a depth, a column, a
 * kind of value and a caption. The caller asks for the tree over a dataset; the table is walked
 * from top to bottom, rows whose column the dataset lacks are left out, and the others are hung by
 * depth and given an editor bound straight to the dataset. There is no separate load or save here,
 * so the values travel with the dataset's own row. The dataset must outlive the tree, because the
 * button editors keep a reference to it.
 */
#include "masterdata/company/view/empresa_opcoes.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QSpinBox>
#include <QTreeWidget>

#include <functional>
#include <string_view>

#include "session/rotina/rotinas.h"
#include "core/text.h"
#include "session/company/orm/segredo.h"
#include "persistence/model/main.h"
#include "platform/db/dataset.h"
#include "platform/widgets/editors.h"
#include "platform/widgets/secretedit.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/form_registro.h"

namespace orvane::masterdata::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using T = OpcaoEmpresa::Tipo;

// The table is the layout: rows are in display order and a child must follow its parent, one depth
// further in. A row holds depth, column, kind, caption and an extra text, then optional bounds.
// The extra text depends on the kind: Escolha takes code=label pairs separated by semicolons,
// Lista takes the name of a lookup list. Headings have the kind Grupo and an empty column. Moving
// a row without its children hangs those children under another option, and a misspelt column
// makes its row vanish from the tree without an error.
const std::vector<OpcaoEmpresa>& opcoesEmpresa() {
  // Built on the first call and kept for the life of the program, so every caller gets a reference
  // to the same constant table. Rows that leave out the last two values have no bounds. In the
  // rows that end in 1, 0 the minimum is 1 and the zero means no upper limit, not a maximum of
  // zero.
  static const std::vector<OpcaoEmpresa> o = {
      {0, "", T::Grupo, "Aquisição", ""},
      {1, "boentrada", T::Marca, "Compra", ""},
      {2, "boentradacheckncm", T::Marca, "Consistir NCM do produto com o XML", ""},
      {2, "boentradarateionremover", T::Marca, "Não remover o plano de contas ao fazer o rateio", ""},
      {2, "nucnpjfornecedorenergia", T::Cnpj, "CNPJ do Fornecedor de Energia Elétrica", "99.999.999/9999-99"},
      {2, "tpsequencianuautpagto", T::Escolha, "Tipo de Sequencia do Número do Contas a Pagar", "1=Número/A;2=Número/1;3=Número/A-A;4=Número/1-1"},
      {1, "boordcompra", T::Marca, "Ordem de Compra", ""},
      {2, "dspathordcompra", T::Pasta, "Caminho para arquivos", ""},
      {2, "boordcomprapesagem", T::Marca, "Pesagem", ""},
      {2, "botpestadomel", T::Marca, "Tipo de Estado do Mel", ""},
      {2, "botppreestufa", T::Marca, "Tipo de Pré-Estufa", ""},
      {1, "bopedidomaterial", T::Marca, "Cotação", ""},
      {2, "dspathpedidomaterial", T::Pasta, "Caminho para arquivos", ""},
      {1, "borequisicao", T::Marca, "Requisição Materiais", ""},
      {1, "bosolicitacaocompra", T::Marca, "Solicitação Compra", ""},
      {0, "", T::Grupo, "Cadastro", ""},
      {1, "bocliente", T::Marca, "Cliente", ""},
      {2, "dspathcliente", T::Pasta, "Caminho para arquivos", ""},
      {2, "boitcontclientefoneobrigatorio", T::Marca, "Contato - Telefone obrigatório", ""},
      {2, "", T::Grupo, "CNPJ", ""},
      {3, "boclientecnpjbuscarreceita", T::Marca, "Buscar endereço da Receita", ""},
      {3, "boclientecnpjobrigatorio", T::Marca, "Obrigatório", ""},
      {3, "boclientecnpjrepetido", T::Marca, "Repetido", ""},
      {2, "", T::Grupo, "CPF", ""},
      {3, "boclientecpfobrigatorio", T::Marca, "Obrigatório", ""},
      {3, "boclientecpfrepetido", T::Marca, "Repetido", ""},
      {2, "", T::Grupo, "Novo", ""},
      {3, "clientenovopadraotppessoa", T::Escolha, "Tipo Pessoa", "J=Jurídica;F=Física"},
      {3, "boclientecdreduzido", T::Marca, "Gerar código sequencial do registro", ""},
      {2, "", T::Grupo, "Guias", ""},
      {3, "boclientecadastro", T::Marca, "Cadastro", ""},
      {3, "boclientefinanceiro", T::Marca, "Financeiro", ""},
      {3, "boclienteobservacao", T::Marca, "Observação", ""},
      {3, "boclienteoutros", T::Marca, "Outros", ""},
      {3, "boclienteproduto", T::Marca, "Produto", ""},
      {3, "boclienteproprietario", T::Marca, "Proprietário", ""},
      {4, "boclienteproprietarioaviso", T::Marca, "Avisar se o proprietário já existe em outro cliente", ""},
      {4, "boclienteproprietarioobrigato", T::Marca, "Obrigatório o preenchimento de pelo menos um", ""},
      {4, "boclienteproprietarionome", T::Marca, "Obrigatório o preenchimento do nome", ""},
      {4, "boclienteproprietariocpfcnpj", T::Marca, "Obrigatório o preenchimento do CPF/CNPJ", ""},
      {4, "boclienteproprietarioprsocio", T::Marca, "Obrigatório o preenchimento da % da sociedade", ""},
      {4, "boclientecpfproprietariodebito", T::Marca, "Consistir se está em débito", ""},
      {2, "boclienteenderecoobrigatorio", T::Marca, "Endereço Obrigatório", ""},
      {2, "boclienteenderecorepetido", T::Marca, "Não permitir endereço repetido", ""},
      {2, "boclienteemailjuridicaobrigato", T::Marca, "E-mail pessoa jurídica obrigatório", ""},
      {2, "boclientefuncionariovendedor", T::Marca, "Funcionário Vendedor", ""},
      {2, "boclientermatividade", T::Marca, "Ramo Atividade", ""},
      {3, "boclientermatividadeobrigato", T::Marca, "Obrigatório", ""},
      {2, "boclientemensalidade", T::Marca, "Mensalidade", ""},
      {2, "boclientefoneobrigatorio", T::Marca, "Telefone Obrigatório", ""},
      {2, "boclientetpcliente", T::Marca, "Tipo Cliente", ""},
      {3, "boclientetpclienteobrigatorio", T::Marca, "Tipo Cliente Obrigatório", ""},
      {2, "boclientetpregimeobrigatorio", T::Marca, "Tipo de Regime Obrigatório", ""},
      {1, "boequipamento", T::Marca, "Equipamento", ""},
      {2, "equipamentonupatrimonionome", T::Texto, "Descrição do Patrimônio", ""},
      {2, "dspathequipamento", T::Pasta, "Caminho para arquivos", ""},
      {2, "equipamentonuserienome", T::Texto, "Descrição da Série", ""},
      {2, "bometrologia", T::Marca, "Metrologia", ""},
      {3, "dspathmetrologia", T::Pasta, "Caminho para armazenar o arquivo", ""},
      {1, "bofornecedor", T::Marca, "Fornecedor", ""},
      {2, "", T::Grupo, "CNPJ", ""},
      {3, "bofornecedorcnpjobrigatorio", T::Marca, "Obrigatório", ""},
      {3, "bofornecedorcnpjrepetido", T::Marca, "Repetido", ""},
      {2, "", T::Grupo, "CPF", ""},
      {3, "bofornecedorcpfobrigatorio", T::Marca, "Obrigatório", ""},
      {3, "bofornecedorcpfrepetido", T::Marca, "Repetido", ""},
      {2, "dspathfornecedor", T::Pasta, "Caminho para arquivos", ""},
      {2, "bofornecedorcdreduzido", T::Marca, "Gerar código sequencial  do registro", ""},
      {2, "", T::Grupo, "Guia", ""},
      {3, "bofornecedorpreselecao", T::Marca, "Motivo Pré-Seleção", ""},
      {3, "bofornecedorconsulta", T::Marca, "Consulta", ""},
      {2, "bofornecedoriqf", T::Marca, "IQF", ""},
      {3, "nuiqfavaliacao", T::Inteiro, "Nº Avaliações antes de pontuar IQF pela primeira vez", ""},
      {3, "dtinicioiqf", T::Data, "Data início Avaliação", ""},
      {2, "bofornecedorrmatividade", T::Marca, "Ramo Atividade", ""},
      {2, "bofornecedortpobrigatorio", T::Marca, "Tipo obrigatório", ""},
      {1, "bopaciente", T::Marca, "Paciente", ""},
      {1, "boprofissional", T::Marca, "Profissional", ""},
      {1, "botransportadora", T::Marca, "Transportadora", ""},
      {2, "botransportadorabanco", T::Marca, "Banco", ""},
      {2, "dspathtransportadora", T::Pasta, "Caminho para arquivos", ""},
      {2, "nucntcontabiltransportadora", T::Texto, "Código contábil padrão", ""},
      {2, "botransportadoracdreduzido", T::Marca, "Gerar código sequencial do registro", ""},
      {2, "botransportadoranuinss", T::Marca, "Nº INSS obrigatório para pessoa física", ""},
      {2, "botransportadoraobrigatorio", T::Marca, "Obrigatório preenchiemtno completo do cadastro", ""},
      {2, "botransportadoravale", T::Marca, "Vale para Transportadora", ""},
      {0, "", T::Grupo, "Comercial", ""},
      {1, "bocontrato", T::Marca, "Contrato", ""},
      {1, "bolistapreco", T::Marca, "Lista Preço", ""},
      {1, "boorcamento", T::Marca, "Orçamento", ""},
      {2, "dspathorcamento", T::Pasta, "Caminho para arquivos", ""},
      {2, "dspathitorcamento", T::Pasta, "Caminho para arquivos para itens do orçamento", ""},
      {3, "bofileitorcamentotoordproducao", T::Marca, "Copiar arquivos para a ordem de produção", ""},
      {2, "boorcamentonmproduto", T::Marca, "Digitar Nome do Produto na grade", ""},
      {2, "bodureza", T::Marca, "Dureza", ""},
      {2, "boorcamentolocalizarhorario", T::Marca, "Exibir horário de resposta no localizar", ""},
      {2, "boorcamentorepresentanteview", T::Marca, "Representante visualiza somente seus pedidos", ""},
      {1, "bopedido", T::Marca, "Pedido", ""},
      {2, "dspathpedido", T::Pasta, "Caminho para arquivos", ""},
      {2, "boconferenciapedido", T::Marca, "Conferência", ""},
      {2, "emailpedido", T::Texto, "Email para impressão no modo texto", ""},
      {2, "bopedidocorlinha", T::Marca, "Exibir a cor do status do pedido na linha no localizar pedido", ""},
      {2, "bopedidomanager", T::Marca, "Gerenciador de Pedido", ""},
      {3, "bopedidotemporizador", T::Marca, "Temporizador", ""},
      {2, "boappintegracao", T::Marca, "Integração App Força de Vendas", ""},
      {2, "bopedidoncheckestoque", T::Marca, "Não verificar estoque antes de gerar a nota fiscal", ""},
      {2, "dsitpedidodesenho", T::Texto, "Nome para o campo desenho do item do pedido", ""},
      {2, "bonupedido", T::Marca, "Número Pedido digitado", ""},
      {2, "bopedidorepresentanteview", T::Marca, "Representante visualiza somente seus pedidos", ""},
      {2, "bostembarque", T::Marca, "Status do Embarque", ""},
      {2, "botprevisaocomercial", T::Marca, "Tipo Revisão Comercial", ""},
      {1, "borepresentante", T::Marca, "Representante", ""},
      {2, "bocomissaofaixa", T::Marca, "Comissão por faixa", ""},
      {2, "borepresentanteobrigatorio", T::Marca, "Obrigatório o vínculo do representante no cliente", ""},
      {0, "", T::Grupo, "Custos", ""},
      {1, "prsupersimples", T::Decimal, "Super Simples", ""},
      {1, "prdespesaoperacional", T::Decimal, "Despesa Operacional", ""},
      {0, "", T::Grupo, "Distribuição DFE", ""},
      {1, "", T::Grupo, "CTE", ""},
      {2, "nunsucte", T::Inteiro, "Último NSU", ""},
      {2, "numaxnsucte", T::Inteiro, "Máximo NSU", ""},
      {1, "", T::Grupo, "NFE", ""},
      {2, "nunsu", T::Inteiro, "Último NSU", ""},
      {2, "numaxnsu", T::Inteiro, "Máximo NSU", ""},
      {1, "bodfecienciaautomatico", T::Marca, "Ciência automático", ""},
      {1, "bodistribuicaodfencheckhora", T::Marca, "Não verificar tempo entre as consultas", ""},
      {1, "hrconsultadfe", T::Hora, "Tempo entre as consultas", ""},
      {0, "", T::Grupo, "Faturamento", ""},
      {1, "bocte", T::Marca, "Conhecimento de Transporte Eletrônico", ""},
      {2, "nudiaprevisaoentregacte", T::Inteiro, "Acrescentar número de dias à data de previsão de entrega do Rodoviário", ""},
      {2, "boctemensagemcontratada", T::Marca, "Adicionar mensagem de subcontratação na observação", ""},
      {2, "boctemensagemveiculo", T::Marca, "Adicionar mensagem de veiculo na observação", ""},
      {2, "bocteimpressaorpa", T::Marca, "Aprovação com assinatura digital na 2 vez da impressão do RPA", ""},
      {2, "dspathcte", T::Pasta, "Caminho para arquivos", ""},
      {2, "boctedigitardtemissao", T::Marca, "Digitar Data e Hora de emissão", ""},
      {2, "emailcopiacte", T::Texto, "Email cópia", ""},
      {2, "bocteseguradora", T::Marca, "Empresa possui seguradora?", ""},
      {2, "cdcteformapagamento", T::Lista, "Forma Pagamento", "cteformapagamento"},
      {2, "boctetransportadoratpregime", T::Marca, "Identificar Tipo de Regime na transportadora", ""},
      {2, "dsxcaracser", T::Texto, "Máscara Característica adicional do serviço ", ""},
      {2, "bocteexcluir", T::Marca, "Não permitir exclusão de registro", ""},
      {2, "boctevlfretemaior", T::Marca, "Permitir que o valor do frete pago ao motorista seja maior do que o valor do frete do CTE", ""},
      {2, "prctesaldo", T::Decimal, "Porcentagem mínimo para saldo do frete", ""},
      {2, "cdctetpprevisaoentrega", T::Lista, "Previsão de Entrega da Data", "ctetpprevisaoentrega"},
      {2, "cdctetpprevisaoentregah", T::Lista, "Previsão de Entrega da Hora", "ctetpprevisaoentregah"},
      {2, "cdprodutocte", T::Inteiro, "Produto Predominante", ""},
      {2, "nurntrc", T::Texto, "RNTRC da empresa", ""},
      {2, "", T::Grupo, "RPA", ""},
      {3, "nucntcustocterpa", T::Texto, "Centro de Custo", ""},
      {3, "borpacreditopiscofins", T::Marca, "Gerar crédito de PIS e Cofins", ""},
      {3, "dscteobservacaorpa", T::Texto, "Observação RPA", ""},
      {3, "nuplcontacterpa", T::Texto, "Plano de Contas", ""},
      {2, "", T::Grupo, "Seguro", ""},
      {3, "cdtpcteresponsavelseguro", T::Lista, "Responsável", "tpcteresponsavelseguro"},
      {3, "cdfornecedorseguradora", T::Lista, "Seguradora", "fornecedorseguradora"},
      {3, "nuapolice", T::Texto, "Nº Apólice", ""},
      {2, "boctesomarpedagiosaldo", T::Marca, "Somar o valor do pedagio ao saldo", ""},
      {2, "bofretepedagio", T::Marca, "Tabela Frete/Pedágio ", ""},
      {2, "cdctetptomador", T::Lista, "Tomador Serviço", "ctetptomador"},
      {2, "nmunidadectecarga", T::Texto, "Unidade Carga", ""},
      {1, "boembarque", T::Marca, "Embarque", ""},
      {1, "bofaturamento", T::Marca, "Faturamento", ""},
      {1, "bosaida", T::Marca, "Nota Fiscal", ""},
      {2, "", T::Grupo, "Nota Fiscal Serviço", ""},
      {3, "dsnfsefrasesecreta", T::Segredo, "Frase Secreta", ""},
      {3, "dsnfsesenha", T::Segredo, "Senha", ""},
      {2, "bosaidaobservacao", T::Marca, "Limitar o número de caracteres na observação na nfe?", ""},
      {2, "dspathsaida", T::Pasta, "Caminho para arquivos", ""},
      {2, "bosaidafretevazio", T::Marca, "Campo Frete aparecer vazio em um novo registro", ""},
      {2, "bopdv", T::Marca, "Emissor NFCE", ""},
      {3, "nucntcontabilnfce", T::Texto, "Código contábil para nfce quando não tiver cliente", ""},
      {2, "tpsequencianuduplicata", T::Escolha, "Tipo de Sequência do Número do Contas a Receber", "1=Número/A;2=Número/1;3=Número/A-A;4=Número/1-1"},
      {1, "bomdfe", T::Marca, "MDFE", ""},
      {2, "dspathmdfecancelar", T::Pasta, "Caminho para arquivo xml de cancelamento", ""},
      {2, "dspathmdfeencerrar", T::Pasta, "Caminho para arquivo xml de encerramento", ""},
      {2, "bociot", T::Marca, "CIOT", ""},
      {2, "nudiasencerramentomdfe", T::Inteiro, "Nº mínimo de dias de encerramento MDFE", ""},
      {2, "qtmdfecte", T::Inteiro, "Quantidade de CTE's", "", 1, 0},
      {2, "qtmdfereboque", T::Inteiro, "Quantidade de Reboques", "", 1, 0},
      {2, "qtmdfetransportadora", T::Inteiro, "Quantidade de Condutores", "", 1, 0},
      {2, "qtmdfenfe", T::Inteiro, "Quantidade de NFE's", "", 1, 0},
      {2, "qtmdfepercurso", T::Inteiro, "Quantidade de Percursos", "", 1, 0},
      {2, "qtmdfecarregamento", T::Inteiro, "Quantidade de Carregamentos", "", 1, 0},
      {2, "qtmdfedescarregamento", T::Inteiro, "Quantidade de Descarregamentos", "", 1, 0},
      {2, "cdmdfetptransp", T::Lista, "Tipo de Transportadora", "mdfetptransp"},
      {0, "", T::Grupo, "Financeiro", ""},
      {1, "boadntcliente", T::Marca, "Adiantamento Cliente", ""},
      {2, "boadntclienteordproducao", T::Marca, "Ordem de Produção", ""},
      {1, "boadntfornecedor", T::Marca, "Adiantamento Fornecedor", ""},
      {1, "bocaixafinanceiro", T::Marca, "Caixa Financeiro", ""},
      {2, "nudiasposteriormovbancario", T::Inteiro, "Número dias lançamento posterior a data atual", ""},
      {2, "nudiasanteriormovbancario", T::Inteiro, "Número dias lançamento anterior a data atual", ""},
      {2, "bobaixaretroativa", T::Marca, "Permitir baixa retroativa", ""},
      {2, "tpvalorbaixa", T::Escolha, "Tipo valor para baixa", "B=Valor da baixa;S=Valor do saldo"},
      {1, "bocntcusto", T::Marca, "Centro de Custo", ""},
      {2, "bocntcustopaigerenciador", T::Marca, "Exibir Centro Custo Pai no Gerenciador Financeiro", ""},
      {2, "dsmaskcntcusto", T::Texto, "Máscara", ""},
      {1, "bocheque", T::Marca, "Cheque", ""},
      {2, "bochequedevolvido", T::Marca, "Cheque Devolvido", ""},
      {1, "bocobrancabancaria", T::Marca, "Cobrança Bancária", ""},
      {1, "bocodigocontabil", T::Marca, "Código Contábil", ""},
      {2, "", T::Grupo, "Exportação Financeiro para o contábil", ""},
      {3, "nucnpjalterdata", T::Cnpj, "CNPJ Alterdata", "99.999.999/9999-99"},
      {3, "", T::Grupo, "Adiantamento de Cliente", ""},
      {4, "cddebitoadntcliente", T::Texto, "Conta Crédito", ""},
      {3, "", T::Grupo, "Adiantamento de Fornecedor", ""},
      {4, "cddebitoadntfornecedor", T::Texto, "Conta Débito", ""},
      {3, "", T::Grupo, "Contas a Pagar", ""},
      {4, "cddebitoautpagtodesconto", T::Texto, "Conta Crédito Desconto", ""},
      {4, "cddebitoautpagtojuros", T::Texto, "Conta Débito Juros", ""},
      {4, "cddebitoautpagtomulta", T::Texto, "Conta Débito Multa", ""},
      {4, "cddebitoautpagtotarifa", T::Texto, "Conta Crédito Tarifa", ""},
      {3, "", T::Grupo, "Contas a Receber", ""},
      {4, "cdcreditoduplicatadesconto", T::Texto, "Conta Débito Desconto", ""},
      {4, "cdcreditoduplicatajuros", T::Texto, "Conta Crédito Juros", ""},
      {4, "cdcreditoduplicatamulta", T::Texto, "Conta Crédito Multa", ""},
      {4, "cdcreditoduplicatatarifa", T::Texto, "Conta Débito Tarifa", ""},
      {3, "", T::Grupo, "Transferência", ""},
      {4, "cdcreditorecebimento", T::Texto, "Conta Crédito Recebimento", ""},
      {4, "cddebitotransferencia", T::Texto, "Conta Débito Transferência", ""},
      {1, "bocondpagto", T::Marca, "Condição de Pagamento", ""},
      {1, "boconta", T::Marca, "Conta Corrente", ""},
      {1, "boautpagto", T::Marca, "Contas a Pagar", ""},
      {2, "boautpagtoaprovacao", T::Marca, "Aprovação de Pagamento", ""},
      {2, "dspathautpagto", T::Pasta, "Caminho para arquivos", ""},
      {2, "boautpagtofuncionario", T::Marca, "Exibir Funcionário", ""},
      {2, "", T::Grupo, "Padrão", ""},
      {3, "cdcontaautpagto", T::Lista, "Conta", "conta"},
      {3, "cdmovimentacaoautpagto", T::Lista, "Movimentação", "movimentacaocaixaS"},
      {1, "boduplicata", T::Marca, "Contas a Receber", ""},
      {2, "prmulta", T::Decimal, "% Multa", ""},
      {2, "prmoradiaria", T::Decimal, "% Juros Mensal", ""},
      {2, "dspathduplicata", T::Pasta, "Caminho para arquivos", ""},
      {2, "", T::Grupo, "Cobrança", ""},
      {3, "boduplicatacobranca", T::Marca, "Guia cobrança no cliente", ""},
      {3, "boduplicatadtagendaobrigato", T::Marca, "Data Agendamento Obrigatório", ""},
      {2, "cdeventoemailduplicataboleto", T::Lista, "Evento email Boleto", "eventoemail"},
      {2, "boduplicatalimitecredito", T::Marca, "Limite de crédito", ""},
      {3, "cdduplicatalimitecredito", T::Escolha, "Aviso", "1=Avisa mas permite inserir;2=Avisa mas não permite inserir o registro;3=Avisa mas permite inserir com senha"},
      {2, "nudiasvencimentoduplicata", T::Inteiro, "Nº dias venct automático", ""},
      {2, "boduplicatanegociacao", T::Marca, "Negociação", ""},
      {3, "boduplicatacopiarobsboleto", T::Marca, "Copiar observação para boleto", ""},
      {1, "", T::Grupo, "Gerenciador Financeiro", ""},
      {2, "bogerenciadorfinanceiroordcompr", T::Marca, "Ordem de Compra", ""},
      {2, "bogerenciadorfinanceiropedido", T::Marca, "Pedido", ""},
      {1, "boplconta", T::Marca, "Plano Contas", ""},
      {2, "boplcontarateiofuncionario", T::Marca, "Exibir funcionário no rateio", ""},
      {2, "dsmaskplconta", T::Texto, "Máscara", ""},
      {1, "borpa", T::Marca, "RPA", ""},
      {2, "", T::Grupo, "Impostos", ""},
      {3, "pradiantamentorpa", T::Decimal, "% Adiantamento", ""},
      {2, "", T::Grupo, "Padrão para Contas a Pagar", ""},
      {3, "nucntcustorpa", T::Texto, "Centro Custo", ""},
      {3, "nuplcontarpa", T::Texto, "Plano de Contas", ""},
      {1, "botpcobranca", T::Marca, "Tipo de Cobrança", ""},
      {0, "", T::Grupo, "Geral", ""},
      {1, "boaprovacao", T::Marca, "Aprovação de Usuário", ""},
      {1, "dspathexportarexcel", T::Texto, "Caminho para exportar para Excel", ""},
      {1, "bocor", T::Marca, "Cor", ""},
      {1, "", T::Grupo, "Email", ""},
      {2, "tpenvioemail", T::Escolha, "Envio de Email", "G=GMail;O=Cliente Outlook;H=Hotmail/Live/Outlook;U=UOL;Z=Outro"},
      {2, "emailporta", T::Inteiro, "Porta", ""},
      {2, "emailsmtp", T::Texto, "SMTP", ""},
      {2, "boemailssl", T::Marca, "SSL", ""},
      {2, "boemailtls", T::Marca, "TLS", ""},
      {1, "", T::Grupo, "Localizar", ""},
      {2, "boallrecords", T::Marca, "Carrregar todos os registros ao localizar", ""},
      {2, "nuallrecords", T::Inteiro, "Número de registros por página para cada busca no banco de dados", ""},
      {1, "bodeslocamento", T::Marca, "Deslocamento", ""},
      {1, "", T::Grupo, "Log", ""},
      {2, "bologsetboleto", T::Marca, "Boleto", ""},
      {2, "bologcliente", T::Marca, "Cliente", ""},
      {2, "bologcobranca", T::Marca, "Cobrança", ""},
      {2, "bologentrada", T::Marca, "Compra", ""},
      {2, "bologautpagto", T::Marca, "Contas a Pagar", ""},
      {2, "bologduplicata", T::Marca, "Contas a Receber", ""},
      {2, "bologequipamento", T::Marca, "Equipamento", ""},
      {2, "bologlocacao", T::Marca, "Locação", ""},
      {2, "bologmdfe", T::Marca, "MDFE", ""},
      {2, "bologsaida", T::Marca, "Nota Fiscal", ""},
      {2, "bologorcamento", T::Marca, "Orçamento", ""},
      {2, "bologordcompra", T::Marca, "Ordem de Compra", ""},
      {2, "bologordproducao", T::Marca, "Ordem de Produção", ""},
      {2, "bologpedido", T::Marca, "Pedido", ""},
      {2, "bologproduto", T::Marca, "Produto", ""},
      {2, "bolograteio", T::Marca, "Rateio", ""},
      {2, "bologrequisicao", T::Marca, "Requisição", ""},
      {2, "bologserie", T::Marca, "Série da Nota Fiscal", ""},
      {2, "bologtpsaida", T::Marca, "Tipo Nota Fiscal", ""},
      {1, "boignoraravisoversao", T::Marca, "Ignorar aviso de versão", ""},
      {1, "bolocacao", T::Marca, "Locação", ""},
      {2, "dspathlocacao", T::Pasta, "Caminho para arquivos", ""},
      {2, "bolocacaorenovarcontrato", T::Marca, "Permitir renovar um contrato que está no status contrato", ""},
      {1, "nuregistropagina", T::Inteiro, "Número de registro por página", ""},
      {1, "nudiasvalidadesenha", T::Inteiro, "Número dias de validade da senha do usuário", ""},
      {1, "bormatividade", T::Marca, "Ramo Atividade", ""},
      {1, "bouf", T::Marca, "Unidade Federativa", ""},
      {1, "boveiculo", T::Marca, "Veículo", ""},
      {0, "", T::Grupo, "Logística", ""},
      {1, "botransporte", T::Marca, "Transporte", ""},
      {1, "borota", T::Marca, "Rota", ""},
      {0, "", T::Grupo, "Material", ""},
      {1, "bomovto", T::Marca, "Movimentação de Estoque", ""},
      {2, "bomovtosubproduto", T::Marca, "Exibir produto composto no localizar", ""},
      {1, "boproduto", T::Marca, "Produto", ""},
      {2, "boprodutoalterarnome", T::Marca, "Alterar nome do produto que já foi emitido nota fiscal", ""},
      {2, "dspathproduto", T::Pasta, "Caminho para arquivos", ""},
      {2, "boprodutocodfornecedorunico", T::Marca, "Código Fornecedor único", ""},
      {2, "dtestoque", T::Data, "Data Estoque Inicial", ""},
      {2, "dtrecalculosubproduto", T::Data, "Data de recálulo de subproduto", ""},
      {2, "", T::Grupo, "Estoque mínimo e gatilho", ""},
      {3, "numesestoqueminimo", T::Inteiro, "Nº meses para cálculo do estoque mínimo", ""},
      {3, "numesestoquegatilho", T::Inteiro, "Nº meses para cálculo do gatilho do estoque", ""},
      {3, "prestoquegatilho", T::Inteiro, "% de acréscimo sobre o consumo para o gatilho", ""},
      {2, "boprodutonmrepetido", T::Marca, "Nome repetido", ""},
      {2, "boprodutoordservestoquezerado", T::Marca, "Ordem Serviço com Estoque zerado", ""},
      {2, "boprodutosimilar", T::Marca, "Produto Similar", ""},
      {2, "boprodutoqtestoque2", T::Marca, "Quantidade de Estoque 2", ""},
      {2, "boprodutocdreduzidosearch", T::Marca, "Retornar o código reduzido no localizar", ""},
      {1, "", T::Grupo, "Grupo", ""},
      {2, "dsmaskgrupo", T::Texto, "Máscara", ""},
      {2, "bonucdproduto", T::Marca, "Gerar código pela faixa de acordo com o grupo", ""},
      {0, "", T::Grupo, "Produção", ""},
      {1, "boagenda", T::Marca, "Agenda", ""},
      {1, "boapontamento", T::Marca, "Apontamento", ""},
      {2, "boapontamentoativarhrinicio", T::Marca, "Digitar Hora de Início", ""},
      {2, "boapontamentofinalautomatico", T::Marca, "Finalizar automaticamente", ""},
      {2, "boapontamentofuncionariorepete", T::Marca, "Permitir mais de um apontamento para o mesmo funcionário", ""},
      {1, "bocorridaquimica", T::Marca, "Corrida Química", ""},
      {1, "botarefa", T::Marca, "Gerenciador Tarefas", ""},
      {2, "dspathprojeto", T::Pasta, "Caminho para arquivo para projeto", ""},
      {2, "dspathtarefa", T::Pasta, "Caminho para arquivos para tarefa", ""},
      {2, "botarefadiagnostico", T::Marca, "Diagnóstico", ""},
      {2, "botarefaemailcontato", T::Marca, "email do contato é um campo obrigatório na inserção tarefa", ""},
      {2, "botarefalistaverificacao", T::Marca, "Lista de Verificação", ""},
      {1, "boordproducao", T::Marca, "Ordem Produção", ""},
      {2, "bostordproducaoautomatico", T::Marca, "Alteração do Status automático", ""},
      {2, "dspathordproducao", T::Pasta, "Caminho para arquivos", ""},
      {2, "dspathordproducaodesenho", T::Pasta, "Caminho para arquivos de desenho", ""},
      {2, "dspathordproducaocertifica", T::Pasta, "Caminho para arquivos de certificado", ""},
      {2, "dspathordproducaolaudo", T::Pasta, "Caminho para arquivos de laudo e registro", ""},
      {2, "boordproducaoclassificacao", T::Marca, "Classificação", ""},
      {2, "bodocumento", T::Marca, "Documento", ""},
      {2, "boordproducaofuncionario", T::Marca, "Exibir funcionário no gerenciador de ordem de produção", ""},
      {2, "boordproducaoprvinstalacao", T::Marca, "Exibir data previsão de instalação no gerenciador de ordem de produção", ""},
      {2, "boordproducaomunicipio", T::Marca, "Exibir município no gerenciador de ordem de produção", ""},
      {2, "boordproducaondtentregafaturar", T::Marca, "Não preencher a data de entrega ao faturar", ""},
      {2, "boregiaoaplicacao", T::Marca, "Região de Aplicação", ""},
      {2, "boordproducaosenha", T::Marca, "Senha do funcionário para realizar apontamento", ""},
      {1, "boordserv", T::Marca, "Ordem Serviço", ""},
      {2, "boworkbox", T::Marca, "Caixa Trabalho", ""},
      {3, "boworkboxconfirmarmudancaetapa", T::Marca, "Confirmar mudança de etapa", ""},
      {3, "dsworkboxgeral", T::Texto, "Descrição da caixa geral", ""},
      {3, "dsworkboxpessoal", T::Texto, "Descrição da caixa pessoal", ""},
      {3, "boexibircliente", T::Marca, "Exibir informações do Cliente", ""},
      {3, "boexibirequipamento", T::Marca, "Exibir informações do Equipamento", ""},
      {3, "boworkboxfiltrar", T::Marca, "Filtro de quantidade OS na Etapa ", ""},
      {4, "workboxqtfiltro", T::Inteiro, "Quantidade", ""},
      {3, "bomensagem", T::Marca, "Mensagem", ""},
      {3, "boworkboxmenususpensoetapa", T::Marca, "Menu suspenso para mudança de etapa", ""},
      {3, "", T::Grupo, "Tipo de Caixa de Trabalho", ""},
      {4, "boworkboxordserv", T::Marca, "Ordem Serviço", ""},
      {4, "boworkboxresponsavel", T::Marca, "Responsável", ""},
      {4, "boworkboxpessoal", T::Marca, "Pessoal", ""},
      {4, "boworkboxgerente", T::Marca, "Gerente", ""},
      {4, "boworkboxexecucao", T::Marca, "Execução", ""},
      {2, "dspathordserv", T::Pasta, "Caminho para arquivo", ""},
      {2, "boordservdefeito", T::Marca, "Defeito", ""},
      {2, "boetapa", T::Marca, "Etapa", ""},
      {2, "boordservpreenchertipo", T::Marca, "Preencher Tipo na inserção", ""},
      {1, "borequisicaoproducao", T::Marca, "Requisição Produção", ""},
      {0, "", T::Grupo, "RH", ""},
      {1, "borhhora", T::Marca, "Controle de hora extra", ""},
      {1, "bofuncionario", T::Marca, "Funcionário", ""},
      {2, "dspathfuncionario", T::Pasta, "Caminho para arquivos", ""},
      {2, "dtiniciohoraextra", T::Data, "Data de Início para verificação anual da hora extra", ""},
      {1, "bopontotrabalho", T::Marca, "Ponto Trabalho", ""},
      {2, "dspathrelogix", T::Texto, "Caminho do banco RELOGIX", ""},
      {2, "dsservidorrelogix", T::Texto, "Servidor RELOGIX", ""},
      {2, "qthoranegativa", T::Hora, "Quantidade de Horas Negativa para não ter a cesta básica", ""},
      {1, "botreinamento", T::Marca, "Treinamento", ""},
      {0, "", T::Grupo, "Tributação", ""},
      {1, "bolivrofiscal", T::Marca, "Livro Fiscal", ""},
      {2, "", T::Grupo, "Sped Fiscal", ""},
      {3, "boblocok", T::Marca, "Bloco K", ""},
      {4, "boblocok230", T::Marca, "Gerar registro K230", ""},
      {3, "nutpe111ajusteciapi", T::Texto, "Código Ajuste Ciapi E111", ""},
      {3, "cdreceitaicms", T::Texto, "Código Receita ICMS", ""},
      {3, "nudiavencimentoicms", T::Texto, "Dia vencimento ICMS", "", 1, 31},
      {3, "bogerarspedpordata", T::Marca, "Gerar por faixa de data", ""},
      {3, "bosped1400", T::Marca, "Gerar Registro 1400 do CTe (Valores Agregados)", ""},
      {3, "cdtplayoutk010", T::Lista, "Layout K010", "tplayoutk010"},
      {3, "cdind_perfil", T::Lista, "Perfil do Arquivo Fiscal", "ind_perfil"},
      {3, "bospedcte", T::Marca, "Sped CT-e - Junção", ""},
      {3, "cdind_ativ", T::Lista, "Tipo de Atividade", "ind_ativ"},
      {2, "", T::Grupo, "Sped PIS/COFINS - Contribuições ", ""},
      {3, "alcofinscte", T::Decimal, "Alíquota COFINS para CTE", ""},
      {3, "alpiscte", T::Decimal, "Alíquota PIS para CTE", ""},
      {3, "boativopiscofins", T::Marca, "Ativo PIS/COFINS", ""},
      {3, "bobasesemicmsentrada", T::Marca, "Base PIS/COFINS sem ICMS - Compra", ""},
      {3, "bobasesemicms", T::Marca, "Base PIS/COFINS sem ICMS - Nota Fiscal", ""},
      {4, "boicmsdesconto", T::Marca, "Considerar o ICMS com desconto em C181 e C185", ""},
      {3, "bobasesemiss", T::Marca, "Base PIS/COFINS sem ISS - Nota Fiscal", ""},
      {3, "bobasesemipientrada", T::Marca, "Base PIS/COFINS sem IPI - Compra", ""},
      {3, "bobasesemipi", T::Marca, "Base PIS/COFINS sem IPI - Nota Fiscal", ""},
      {3, "bopiscofinsblocoa", T::Marca, "Bloco A", ""},
      {3, "bopiscofinsblocof500", T::Marca, "Bloco F - Registro F500", ""},
      {4, "dtiniciopiscofinsblocof500", T::Data, "Data início", ""},
      {4, "boissforabasepiscofins", T::Marca, "Retirar ISS da base de cálculo do PIS/COFINS", ""},
      {4, "bodecisaojudicialpiscofins", T::Marca, "Decisão judicial: exclusão do ISS e do PIS/COFINS da base", ""},
      {5, "nuprocessoexclusaoiss", T::Texto, "Nº do processo - exclusão do ISS", ""},
      {5, "nuprocessoexclusaopiscofins", T::Texto, "Nº do processo - exclusão do PIS/COFINS", ""},
      {3, "cdnaturezareceita04", T::Texto, "Código Natureza Receita (M810) - ST 04", ""},
      {3, "cdnaturezareceita08", T::Texto, "Código Natureza Receita (M810) - ST 08", ""},
      {3, "cdind_reg_cum", T::Lista, "Critério Escrituração", "ind_reg_cum"},
      {3, "bospedpiscofinsrecupera", T::Marca, "Registro C100 - Enviar somente os registros de compra e nota fiscal com destaque de PIS/COFINS", ""},
      {3, "cdindicadorincidencia", T::Lista, "Incidência Tributária", "indicadorincidencia"},
      {3, "cdindicadoratividade", T::Lista, "Indicador de Atividade", "indicadoratividade"},
      {3, "cdindescrituracao", T::Lista, "Indicador de Escrituração (C010)", "indescrituracao"},
      {3, "cdindicadorpessoajuridica", T::Lista, "Pessoa Jurídica", "indicadorpessoajuridica"},
      {3, "cdindicadorapropriacao", T::Lista, "Método Apropriação", "indicadorapropriacao"},
      {3, "bospedctepiscofins", T::Marca, "Sped CT-e", ""},
      {3, "cdsuframa", T::Texto, "SUFRAMA", ""},
      {3, "cdindicadorcontribuicao", T::Lista, "Tipo Contribuição", "indicadorcontribuicao"},
      {2, "dtiniciolivro", T::Data, "Data de Início", ""},
      {2, "bolivrofiscalsintegraecfitem", T::Marca, "Enviar item do ECF no sintegra?", ""},
      {2, "bolivroignorarerro", T::Marca, "Ignorar erros", ""},
      {2, "bolivrofiscalmesatual", T::Marca, "Permitir gerar o livro fiscal no mês atual", ""},
      {2, "borecalculocustomedioslp1a", T::Marca, "Rodar recálculo custo médio sem considerar livro fiscal", ""},
      {2, "vlsaldocredor", T::Dinheiro, "Saldo Credor ICMS", ""},
      {2, "vlsaldocredoripi", T::Dinheiro, "Saldo Credor IPI", ""},
      {2, "", T::Grupo, "Saldo Credor PIS/COFINS", ""},
      {3, "dtiniciosaldocredorpiscofins", T::Data, "Data de Início", ""},
      {3, "vlsaldocredorpis", T::Dinheiro, "Saldo Credor PIS", ""},
      {3, "vlsaldocredorcofins", T::Dinheiro, "Saldo Credor COFINS", ""},
      {1, "bolivroproducao", T::Marca, "Livro Fiscal Produção", ""},
      {2, "bolivroproducaoalterar", T::Marca, "Alterar Livro Produção", ""},
      {2, "qtdiaentradaestoquelivroprod", T::Inteiro, "Nº dias de entrada de Estoque", "", 1, 0},
      {2, "qtdiasaidaestoquelivroproducao", T::Inteiro, "Nº dias de baixa de Estoque", "", 1, 0},
      {1, "cdalterdata", T::Texto, "Código Empresa no Alterdata", ""},
  };
  return o;
}

namespace {

// Runs when a secret goes from the editor to its column. An empty secret stays an empty string
// instead of being encoded, so a column without a password can still be told from one that holds
// one.
std::string proteger(std::string_view s) { return s.empty() ? std::string() : codificadorSegredo().proteger(s); }
// The way back, from the column to the editor. It has to mirror proteger: whatever that function
// writes must come out here as the text that was typed, the empty string included.
std::string abrir(std::string_view s) {
  if (s.empty()) return {};
  // The encoder is asked first whether it recognises the value as protected. A column that holds
  // plain text is returned as it stands instead of being passed to the decoder, so both forms can
  // be shown by the same editor.
  return codificadorSegredo().protegido(s) ? codificadorSegredo().abrir(s) : std::string(s);
}

// The lookup lists named after a narrowed list of another table.
struct ListaDerivada {
  // The name of the narrowed list, compared with the extra text of the option and also used to
  // request the list itself. The comparison is exact, upper and lower case included.
  const char* nome;
  // The real table behind the list, needed because the list's own name is not a table name:
  // movimentacaocaixaS is drawn from movimentacao. It serves only for the check that the table
  // exists.
  const char* tabela;
  // The key column of the list, whose value is stored in the option's column. The two names may
  // differ: cdmovimentacaoautpagto receives a cdmovimentacao.
  const char* chave;
  // The column of the list that the user reads in the combo in place of the key.
  const char* mostra;
};
// A list belongs here when its name differs from its table, so that the table, the key and the
// display column must be spelled out. The Lista options not named here go through the general
// lookup with nothing but their extra text.
constexpr ListaDerivada kDerivadas[] = {
    {"movimentacaocaixaS", "movimentacao", "cdmovimentacao", "nmmovimentacao"},
    {"fornecedorseguradora", "fornecedor", "cdfornecedor", "nmfornecedor"},
};

// Chooses between a combo built by hand over a narrowed list and the general lookup. For the
// option cdmovimentacaoautpagto the extra text is movimentacaocaixaS, which matches the first
// entry of kDerivadas, so the combo stores cdmovimentacao and shows nmmovimentacao. For an extra
// text such as conta no entry matches, the loop runs out and the general lookup builds the editor.
// A missing table or a failed query takes that same last path, so one bad list does not stop the
// whole tree from being built.
QWidget* listaOpcao(db::Dataset& ds, const OpcaoEmpresa& o, QWidget* pai) {
  for (const ListaDerivada& d : kDerivadas) {
    if (std::string_view(o.extra) != d.nome) continue;
    // Leaves the loop rather than trying the next entry, since the right entry has already been
    // found and no other can match. Testing for the table first keeps the list from being
    // requested on a database that does not have it.
    if (!tabelaExiste(d.tabela)) break;
    try {
      // The list is requested by its own name, not by the table's, because the name is what
      // selects the narrowed set of rows. The query is held by reference and belongs to dtmmain,
      // not to the combo.
      db::Query& l = persistence::dtmmain().RetornarDataSourceTabela(d.nome);
      auto* c = new widgets::DbLookupCombo(ds, o.coluna, l, d.chave, d.mostra, pai);
      // The editors built in this code carry their column as object name, so a widget can be found
      // from the name of the column it edits.
      c->setObjectName(o.coluna);
      return c;
    } catch (const std::exception&) {
      // A standard exception raised while getting the list or building the combo ends here without
      // a message, and the general lookup below takes over. Other kinds of exception pass on to
      // the caller.
      break;
    }
  }
  // Reached in three cases: the extra text is not a derived list, the table behind it does not
  // exist, or the list could not be opened. In the last two, the lookup still receives the derived
  // name, not the table name.
  return lookup(ds, o.coluna, o.extra, pai);
}

// A text row with its ellipsis button (also F11), working only while editing.
QWidget* comBotao(db::Dataset& ds, const char* coluna, QWidget* pai, std::function<void()> buscar) {
  // The parent widget owns the editor, as usual in Qt, so the raw pointer returned needs no delete
  // by the caller.
  auto* e = new widgets::DbButtonEdit(ds, coluna, pai);
  e->setObjectName(coluna);
  // The editor is also the context object of the connection, so the connection ends when the
  // editor is destroyed and the captured pointer cannot be used after that. The dataset is
  // captured by reference and has no such protection: it has to live longer than the editor. The
  // search is moved into the lambda, because the parameter is gone by the time the button is
  // pressed.
  QObject::connect(e, &widgets::DbButtonEdit::searchRequested, e, [e, &ds, buscar = std::move(buscar)] {
    // The searches write to a field of the dataset, so they may start only when the dataset is in
    // an editing state. The read-only test is separate because an editor can be locked while the
    // rest of the row is being edited. In both cases the click is simply ignored.
    if (!ds.editing() || e->isReadOnly()) return;
    // The window is looked up at the moment of the click, not when the editor is built, since the
    // tree may be placed in its final window only later.
    ui::view::acao(e->window(), buscar);
  });
  return e;
}

// Turns one row of the table into its editor. The decision has three steps whose order matters:
// first the one column that needs a product search whatever its kind, then the kind itself, and
// last, only for plain text, the columns that carry an account or cost-centre search. A new kind
// needs its own case in the switch; without one it would drop through to the text handling at the
// end. Each editor is bound to the dataset here, so the caller only has to place it.
QWidget* editor(db::Dataset& ds, const OpcaoEmpresa& o, QWidget* pai) {
  // A copy of the column name as a string, both for the comparisons below and for the lambdas,
  // which capture it by value because they run long after this function has returned.
  const std::string col = o.coluna;
  // The CT-e's predominant product: its code from the product search.
  if (col == "cdprodutocte")
    return comBotao(ds, o.coluna, pai, [&ds] { ui::TRegistro::ButtonEditcdProduto(ds, "cdprodutocte"); });
  // The product column above is declared as Inteiro in the table, so inside this switch it would
  // get an ordinary number editor without a search. That is why it is tested first.
  switch (o.tipo) {
    // Headings have no column and therefore nothing to edit. The tree skips them before asking for
    // an editor, so a null pointer never reaches setItemWidget from there.
    case T::Grupo: return nullptr;
    // The caption of the check box is empty because the first column of the tree already shows the
    // title of the option.
    case T::Marca: return marca(ds, o.coluna, "", pai);
    case T::Pasta:
      // Only the column name and the dataset reference are captured, not the present folder: the
      // field is read again at each click, so the dialog receives the value of the row that is
      // current at that moment.
      return comBotao(ds, o.coluna, pai, [&ds, col] {
        // A null column is turned into an empty path before the call, so the folder selection
        // receives a plain string in both cases.
        const std::string atual = ds.field(col).isNull() ? std::string() : ds.field(col).asString();
        const std::string p = app::TXRotinas::SelecionarDiretorio(atual);
        // An empty result means that no folder was chosen. The field then keeps its old value, so
        // closing the dialog does not wipe a path; clearing one has to be done in the editor
        // itself.
        if (!p.empty()) ds.field(col).setString(p);
      });
    case T::Segredo: {
      // The two functions are passed as a pair, in the order write, read. Swapping them would
      // decode what the user types and encode what is shown. Both secrets of the service invoice
      // options, the phrase and the password, pass through here.
      auto* s = new widgets::DbSecretEdit(ds, o.coluna, {&proteger, &abrir}, pai);
      s->setObjectName(o.coluna);
      return s;
    }
    case T::Data: return dataEdit(ds, o.coluna, pai);
    case T::Hora: {
      auto* h = new widgets::DbDateEdit(ds, o.coluna, true, pai);
      h->setObjectName(o.coluna);
      // The option is a time of day or a span in hours, so only hours and minutes are shown and
      // any date part of the value stays out of sight.
      h->setDisplayFormat("HH:mm");
      return h;
    }
    case T::Lista: return listaOpcao(ds, o, pai);
    case T::Cnpj: return mascaraCnpj(ds, o.coluna, pai);
    case T::Escolha: {
      // Holds the code and label pairs in the order of the extra text, which is also the order
      // handed to the editor. For J=Jurídica;F=Física the split gives two parts, and the list
      // becomes J with Jurídica and F with Física. The code is what belongs in the column, so
      // changing a code in the table leaves stored values without a matching choice, while a label
      // can be reworded freely.
      std::vector<std::pair<std::string, std::string>> itens;
      for (const std::string& par : core::split(o.extra, ';')) {
        const auto igual = par.find('=');
        // Only the first equals sign separates, so a label may contain another one. A part without
        // any equals sign does not fail: find returns npos, the first substr takes the whole text,
        // and npos + 1 wraps to zero, so the second takes the whole text as well. Such a part has
        // the same text as code and label.
        itens.emplace_back(par.substr(0, igual), par.substr(igual + 1));
      }
      return escolha(ds, o.coluna, itens, pai, o.coluna);
    }
    case T::Inteiro:
    case T::Decimal:
    case T::Dinheiro: {
      // The three numeric kinds share this editor, and only Dinheiro changes its mask. Whole and
      // decimal numbers are not told apart here, and the bounds of a row are not applied by the
      // editor but by the handler set in arvoreOpcoes.
      auto* n = new widgets::DbNumberEdit(ds, o.coluna, pai);
      n->setObjectName(o.coluna);
      // The mask has two sections separated by a semicolon, the second with a leading minus sign.
      // It affects how the amount is presented, so the column still holds a bare number.
      if (o.tipo == T::Dinheiro) n->setMask("R$ ,0.00;-R$ ,0.00");
      return n;
    }
    // Leaves the switch instead of building the editor at once, because some text columns still
    // need a search button. They are told apart by name below, as their kind in the table is the
    // same as that of any other text.
    case T::Texto:
      break;
  }
  // The RPA account and cost-centre numbers carry their searches.
  if (col == "nuplcontarpa" || col == "nuplcontacterpa")
    return comBotao(ds, o.coluna, pai, [&ds, col] { ui::TRegistro::ButtonEdit(ds, "plconta", col, false, 2); });
  // There are two cost-centre columns, one under the RPA options of Financeiro and one under those
  // of the CT-e. The captured name makes each button write to its own column, although both search
  // the same cntcusto table.
  if (col == "nucntcustorpa" || col == "nucntcustocterpa")
    return comBotao(ds, o.coluna, pai, [&ds, col] { ui::TRegistro::ButtonEdit(ds, "cntcusto", col, false); });
  return campo(ds, o.coluna, pai, false);
}

}  // namespace

// Walks the table once and creates an item for each heading and for each option whose column
// exists. Parents are found through a vector with one slot per depth, so the table needs no
// explicit links between rows. The returned tree belongs to the given parent widget, and its
// editors belong to the tree. The dataset must already know its fields when this is called,
// because hasField decides which options appear; a column added to it later does not bring its row
// in.
QTreeWidget* arvoreOpcoes(db::Dataset& ds, QWidget* pai) {
  auto* trv = new QTreeWidget(pai);
  trv->setObjectName("trvopcoes");
  trv->setColumnCount(2);
  trv->setHeaderLabels({QString::fromUtf8("Opção"), QString::fromUtf8("Valor")});
  // The first column keeps following the width of its contents, so long captions and deep
  // indentation are not cut off, and the editors get the remaining width.
  trv->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  // The last row built at each depth: a row hangs under the nearest one above its depth.
  std::vector<QTreeWidgetItem*> pais;
  for (const OpcaoEmpresa& o : opcoesEmpresa()) {
    // The depth serves as an index and as a size, so it must not be negative: the cast would turn
    // -1 into a huge number and the resize below would fail.
    const auto nivel = static_cast<std::size_t>(o.nivel);
    // Forgets the rows at this depth and deeper, which can no longer be parents. This has to come
    // before the test for a missing column. Suppose boordcompra is missing: its depth 1 first cuts
    // the vector to Aquisição alone, and dspathordcompra at depth 2 then hangs under Aquisição.
    // Were the cut made after the test, the slot of depth 1 would still hold Compra, and the path
    // would show up under the wrong option.
    if (pais.size() > nivel) pais.resize(nivel);
    // An option is left out when the dataset has no such column, which lets the same table serve
    // databases with different sets of columns. Headings have no column to test and are kept, so a
    // heading can appear without any rows under it.
    if (o.tipo != T::Grupo && !ds.hasField(o.coluna)) continue;
    QTreeWidgetItem* pai = nullptr;
    // Searches from the deepest slot outwards and stops at the first one that is filled. Empty
    // slots stand for depths whose row was skipped, so the children of a missing option move up to
    // the nearest ancestor that was built instead of disappearing with it.
    for (auto it = pais.rbegin(); it != pais.rend() && !pai; ++it) pai = *it;
    // Giving the parent to the constructor puts the item into the tree at once. Without any
    // ancestor it becomes a top-level item of the tree itself.
    QTreeWidgetItem* item = pai ? new QTreeWidgetItem(pai) : new QTreeWidgetItem(trv);
    item->setText(0, QString::fromUtf8(o.titulo));
    // Keeps the column name with the item, since captions cannot identify an option: Obrigatório
    // and Caminho para arquivos occur many times. Headings have an empty column name and get no
    // data, which also tells them from options.
    if (*o.coluna) item->setData(0, Qt::UserRole, QString::fromUtf8(o.coluna));
    // After the cut above, the vector is never longer than the depth, so this can only add empty
    // slots. They make the following push_back land exactly at the index of the depth. With only
    // depth 0 filled and a row of depth 2, one null is added for depth 1 and the item goes to
    // index 2; without it the item would sit at index 1 and the next row of depth 2 would wrongly
    // become its child.
    pais.resize(nivel, nullptr);
    pais.push_back(item);
    // Headings are finished at this point, but only after they were entered in the vector, because
    // the rows below them need them as parents.
    if (o.tipo == T::Grupo) continue;
    // The item must already be in the tree, as it is here, because Qt places the widget by the
    // position of the item. The tree takes ownership of the editor and deletes it together with
    // the item or when another widget replaces it.
    trv->setItemWidget(item, 1, editor(ds, o, trv));
    // Two zeros mean an unbounded row, so no handler is set for it. A row with either value set
    // gets one.
    if (o.minimo || o.maximo) {
      // The bounds of the row: a value outside them becomes the nearest bound.
      ds.onChange(o.coluna, [min = o.minimo, max = o.maximo](db::Field& f) {
        // An option left blank stays blank: the minimum applies only to a value that was entered
        // and is not a default.
        if (f.isNull()) return;
        std::int64_t v = 0;
        try {
          // The value is read as text so that number and text columns take the same path, and
          // blanks around it are dropped. Text that cannot be parsed as a whole number ends in the
          // catch below and is left as it was typed, without being bounded.
          v = core::parseInt64(core::trimBlanks(f.asString()));
        } catch (const std::exception&) {
          return;
        }
        // The lower bound is always tested, the upper one only when it is not zero. For the ICMS
        // due day, with bounds 1 and 31, an entry of 0 becomes 1, 45 becomes 31 and 15 stays. For
        // the number of CT-es, with bounds 1 and 0, an entry of -3 becomes 1 while 500 stays, as
        // there is no upper limit.
        const std::int64_t limite = v < min ? min : (max && v > max) ? max : v;
        // A value within the bounds is not written again. This also ends the chain if setting the
        // field calls this handler once more: the second time the value is already the bound, so
        // nothing further is set. It leaves accepted text untouched too, surrounding blanks
        // included.
        if (limite == v) return;
        // Writes the bound back in the type of the column. The ICMS due day is declared as text in
        // the table, so its bound may have to be stored as the string 31 rather than as a number.
        if (f.type() == db::FieldType::Text) f.setString(core::formatInt(limite));
        else f.setInt64(limite);
      });
    }
  }
  // Opens the top-level rows only, so the main areas and their direct options are visible at first
  // while the details under each option stay folded. It has to come after the loop, when the items
  // exist.
  trv->expandToDepth(0);
  return trv;
}

}  // namespace orvane::masterdata::view
