// The catalogue of the main window: every action with its caption, shortcut,
// image and what it opens, the main menu and the toolbar.
#include "session/classe/catalogo.h"

namespace orvane::app::catalogo_dados {

using K = ActionKind;

// name, caption, shortcut, image, kind, list, form name, object name, name given to
// the form manager, flags (C: passes its record controller, M: merges its bars, B:
// built here, H: starts disabled and hidden), setting of the address (web pages).
const ActionSeed kActions[] = {
    {"actFechar", "Fechar", "Ctrl+F4", "fechar", K::Window, 0, "", "", "", "B", ""},
    {"actLogoff", "Logoff", "Shift+Alt+Backspace", "logoff", K::Window, 0, "", "", "", "B", ""},
    {"actSair", "Sair", "", "sair", K::Window, 0, "", "", "", "B", ""},
    {"actCliente", "Cliente", "Ctrl+Alt+C", "formulario", K::ModuleForm, 0, "frmcliente", "frmcliente", "", "CM", ""},
    {"actFornecedor", "Fornecedor", "Ctrl+Alt+F", "formulario", K::ModuleForm, 0, "frmfornecedor", "frmfornecedor", "", "CM", ""},
    {"actRepresentante", "Representante", "", "formulario", K::ModuleForm, 0, "frmrepresentante", "frmrepresentante", "", "CM", ""},
    {"actTransportadora", "Transportadora", "", "formulario", K::ModuleForm, 0, "frmtransportadora", "frmtransportadora", "", "CM", ""},
    {"actfuncionario", "Funcionário", "", "formulario", K::ModuleForm, 0, "frmfuncionario", "frmfuncionario", "", "CM", ""},
    {"actpaciente", "Paciente", "", "", K::Inert, 1, "", "", "", "", ""},
    {"actprofissional", "Profissional", "", "formulario", K::ModuleForm, 0, "frmprofissional", "frmprofissional", "", "CM", ""},
    {"actProduto", "Produto", "Ctrl+Alt+Q", "formulario", K::ModuleForm, 0, "frmproduto", "frmproduto", "", "CM", ""},
    {"actConta", "Conta", "", "formulario", K::ModuleForm, 0, "frmconta", "frmconta", "", "CM", ""},
    {"actequipamento", "Equipamento", "", "formulario", K::ModuleForm, 0, "frmequipamento", "frmequipamento", "", "CM", ""},
    {"actveiculo", "Veículo", "", "formulario", K::ModuleForm, 0, "frmveiculo", "frmveiculo", "", "CM", ""},
    {"actcontrato", "Contrato", "", "formulario", K::ModuleForm, 0, "frmcontrato", "frmcontrato", "", "CM", ""},
    {"actlistapreco", "Lista de Preço", "", "formulario", K::ModuleForm, 0, "frmlistapreco", "frmlistapreco", "", "CM", ""},
    {"actrota", "Rota", "", "formulario", K::ModuleForm, 0, "frmrota", "frmrota", "", "CM", ""},
    {"actempresa", "Empresa", "", "formulario", K::ModuleForm, 0, "frmempresa", "frmempresa", "", "CM", ""},
    {"actorcamento", "Orçamento", "Ctrl+Alt+O", "formulario", K::ModuleForm, 0, "frmorcamento", "frmorcamento", "", "CM", ""},
    {"actPedido", "Pedido Venda", "Ctrl+Alt+P", "formulario", K::ModuleForm, 0, "frmpedido", "frmpedido", "", "CM", ""},
    {"actconferenciapedido", "Conferência Pedido", "", "formulario", K::ModuleForm, 0, "frmconferenciapedido", "frmconferenciapedido", "", "CM", ""},
    {"acttransporte", "Transporte", "", "formulario", K::ModuleForm, 0, "frmtransporte", "frmtransporte", "", "CM", ""},
    {"actpdv", "PDV", "", "utilitario", K::Utility, 0, "", "", "", "", ""},
    {"actsaida", "Nota Fiscal", "Ctrl+Alt+N", "formulario", K::ModuleForm, 0, "frmsaida", "frmsaida", "", "CM", ""},
    {"actembarque", "Embarque", "", "", K::Utility, 0, "", "", "", "", ""},
    {"actcte", "CT-e", "", "formulario", K::ModuleForm, 0, "frmcte", "frmcte", "", "M", ""},
    {"actmdfe", "MDF-e", "", "formulario", K::ModuleForm, 0, "frmmdfe", "frmmdfe", "", "M", ""},
    {"actciot", "CIOT", "", "formulario", K::ModuleForm, 0, "frmciot", "frmCIOTDOC", "", "M", ""},
    {"actFaturamento", "Faturamento", "", "formulario", K::ModuleForm, 0, "frmfaturamento", "frmfaturamento", "", "CM", ""},
    {"actrequisicao", "Requisição Materiais", "", "formulario", K::ModuleForm, 0, "frmrequisicao", "frmrequisicao", "", "CM", ""},
    {"actsolicitacao", "Solicitação Compra", "", "formulario", K::ModuleForm, 0, "frmsolicitacao", "frmsolicitacao", "", "CM", ""},
    {"actpedidomaterial", "Cotação", "", "formulario", K::ModuleForm, 0, "frmpedidomaterial", "frmpedidomaterial", "", "CM", ""},
    {"actOrdCompra", "Ordem Compra", "", "formulario", K::ModuleForm, 0, "frmordcompra", "frmordcompra", "", "CM", ""},
    {"actentrada", "Compra", "Ctrl+Alt+E", "formulario", K::ModuleForm, 0, "frmentrada", "frmentrada", "", "CM", ""},
    {"actordserv", "Ordem Serviço", "Ctrl+Alt+Y", "formulario", K::ModuleForm, 0, "frmordserv", "frmordserv", "", "CM", ""},
    {"actworkbox", "Caixa Trabalho", "Ctrl+Alt+W", "formulario", K::ModuleForm, 0, "frmworkbox", "frmworkbox", "", "M", ""},
    {"actLocacao", "Locação", "Ctrl+Alt+L", "formulario", K::ModuleForm, 0, "frmlocacao", "frmlocacao", "", "M", ""},
    {"actmetrologia", "Metrologia", "", "formulario", K::ModuleForm, 0, "frmmetrologia", "frmmetrologia", "", "M", ""},
    {"actAutpagto", "Contas a Pagar", "", "formulario", K::ModuleForm, 0, "frmautpagto", "frmautpagto", "", "CM", ""},
    {"actparcelamento", "Parcelamento", "", "formulario", K::ModuleForm, 0, "frmparcelamento", "frmparcelamento", "", "CM", ""},
    {"actDuplicata", "Contas a Receber", "Ctrl+Alt+R", "formulario", K::ModuleForm, 0, "frmduplicata", "frmduplicata", "", "CM", ""},
    {"actnegociacao", "Negociação", "Ctrl+Alt+G", "formulario", K::ModuleForm, 0, "frmnegociacao", "frmnegociacao", "", "CM", ""},
    {"actcaixafinanceiro", "Caixa Financeiro", "Ctrl+Alt+X", "formulario", K::ModuleForm, 0, "frmcaixafinanceiro", "frmcaixafinanceiro", "", "CM", ""},
    {"actcheque", "Cheque", "", "formulario", K::ModuleForm, 0, "frmcheque", "frmcheque", "", "CM", ""},
    {"actadntcliente", "Adiantamento Cliente", "", "formulario", K::ModuleForm, 0, "frmadntcliente", "frmadntcliente", "", "CM", ""},
    {"actadntfornecedor", "Adiantamento Fornecedor", "", "formulario", K::ModuleForm, 0, "frmadntfornecedor", "frmadntfornecedor", "", "CM", ""},
    {"actcobranca", "Cobrança Bancária", "", "formulario", K::ModuleForm, 0, "frmcobranca", "frmcobranca", "", "CM", ""},
    {"acttransportadoravale", "Vale para Transportadora", "", "formulario", K::ModuleForm, 0, "frmtransportadoravale", "frmtransportadoravale", "", "CM", ""},
    {"actrhhora", "Controle Hora Extra", "", "formulario", K::ModuleForm, 0, "frmrhhora", "frmrhhora", "", "M", ""},
    {"actpontotrabalho", "Ponto Trabalho", "", "formulario", K::ModuleForm, 0, "frmpontotrabalho", "frmpontotrabalho", "", "M", ""},
    {"actrpa", "RPA", "", "", K::Inert, 0, "", "", "", "", ""},
    {"actrhmaster", "RH Master", "", "formulario", K::ModuleForm, 0, "frmrhmaster", "frmrhmaster", "", "M", ""},
    {"actrhocorrencia", "RH Ocorrência", "", "formulario", K::ModuleForm, 0, "frmrhocorrencia", "frmrhocorrencia", "", "M", ""},
    {"acttreinamento", "Treinamento", "", "formulario", K::ModuleForm, 0, "frmtreinamento", "frmtreinamento", "", "CM", ""},
    {"actMovto", "Movimentação Estoque", "Ctrl+Alt+M", "formulario", K::ModuleForm, 0, "frmmovto", "frmmovto", "", "CM", ""},
    {"actbaixaestoque", "Baixa Estoque", "", "utilitario", K::Utility, 0, "", "", "", "", ""},
    {"actentradaestoque", "Entrada Estoque", "", "utilitario", K::Utility, 0, "", "", "", "", ""},
    {"actcorridaquimica", "Corrida Química", "", "formulario", K::ModuleForm, 0, "frmcorridaquimica", "frmcorridaquimica", "", "CM", ""},
    {"actordproducao", "Ordem Produção", "Ctrl+Alt+D", "formulario", K::ModuleForm, 0, "frmordproducao", "frmordproducao", "", "CM", ""},
    {"actrequisicaoproducao", "Requisição Produção", "", "formulario", K::ModuleForm, 0, "frmrequisicaoproducao", "frmrequisicaoproducao", "", "CM", ""},
    {"actativopiscofins", "Ativo Imob PIS/COFINS", "", "formulario", K::ModuleForm, 0, "frmativopiscofins", "frmativopiscofins", "", "CM", ""},
    {"actlivro", "Livro Fiscal", "", "formulario", K::ModuleForm, 0, "frmlivro", "frmlivro", "", "CM", ""},
    {"actlivrop3", "Livro Producão", "", "", K::Inert, 0, "", "", "", "H", ""},
    {"actConsultaPedido", "Pedido Venda", "", "formulario", K::ModuleForm, 0, "frmconsultapedido", "frmconsultapedido", "", "M", ""},
    {"actconsultasaida", "Nota Fiscal", "", "formulario", K::ModuleForm, 0, "frmconsultasaida", "frmconsultasaida", "", "M", ""},
    {"actconsultaentrada", "Compra", "", "formulario", K::ModuleForm, 0, "frmconsultaentrada", "frmconsultaentrada", "", "M", ""},
    {"actconsultaduplicata", "Contas a Receber", "", "formulario", K::ModuleForm, 0, "frmconsultaduplicata", "frmconsultaduplicata", "", "M", ""},
    {"actconsultaautpagto", "Contas a Pagar", "", "formulario", K::ModuleForm, 0, "frmconsultaautpagto", "frmconsultaautpagto", "", "M", ""},
    {"actconsultaMovBancario", "Mov. Bancário", "", "formulario", K::ModuleForm, 0, "frmconsultamovbancario", "frmconsultamovbancario", "", "M", ""},
    {"actconsultacheque", "Cheque", "", "formulario", K::ModuleForm, 0, "frmconsultacheque", "frmconsultacheque", "", "M", ""},
    {"actConsultaMovto", "Movimentação Estoque", "", "formulario", K::ModuleForm, 0, "frmconsultamovto", "frmconsultamovto", "", "M", ""},
    {"actConsultaCliente", "Cliente", "", "formulario", K::ModuleForm, 0, "frmconsultacliente", "frmconsultacliente", "", "M", ""},
    {"actConsultaRepresentante", "Representante", "", "formulario", K::ModuleForm, 0, "frmconsultarepresentante", "frmconsultarepresentante", "", "M", ""},
    {"actconsultaproduto", "Produto", "", "formulario", K::ModuleForm, 0, "frmconsultaproduto", "frmconsultaproduto", "", "M", ""},
    {"actConsulta", "Consulta", "", "formulario", K::ModuleForm, 0, "frmconsulta", "frmconsulta", "", "M", ""},
    {"actmanagercntcusto", "Centro Custo", "", "formulario", K::ModuleForm, 0, "frmmanagercntcusto", "frmmanagercntcusto", "", "M", ""},
    {"actmanagerdistribuicaodfe", "Distribuição DFE", "", "formulario", K::ModuleForm, 0, "frmmanagerdistribuicaodfe", "frmmanagerdistribuicaodfe", "", "M", ""},
    {"actManagerAutPagto", "Financeiro", "", "formulario", K::ModuleForm, 0, "frmmanagerautpagto", "frmmanagerautpagto", "", "M", ""},
    {"actManagerDuplicata", "Contas a Receber", "", "formulario", K::ModuleForm, 0, "frmmanagerduplicata", "frmmanagerduplicata", "", "M", ""},
    {"actmanagerplconta", "Plano Contas", "", "formulario", K::ModuleForm, 0, "frmmanagerplconta", "frmmanagerplconta", "frmmanagerplconta", "M", ""},
    {"actmanagerpedido", "Pedido Venda", "", "formulario", K::ModuleForm, 0, "frmmanagerpedido2", "frmmanagerpedido2", "", "", ""},
    {"actManagerproduto", "Produto", "", "formulario", K::ModuleForm, 0, "frmmanagerproduto", "frmmanagerproduto", "", "M", ""},
    {"actmanageruser", "Usuários", "", "formulario", K::ModuleForm, 0, "frmmanageruser", "frmmanageruser", "", "M", ""},
    {"Actmanagertarefa", "Tarefa", "", "formulario", K::ModuleForm, 0, "frmmanagertarefa", "frmmanagertarefa", "", "", ""},
    {"actaviso", "Aviso", "", "formulario", K::ModuleForm, 0, "frmaviso", "frmaviso", "", "CM", ""},
    {"actcertificacao", "Certificação", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actclpedidoMaterial", "Cotação", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actclfornecedor", "Fornecedor", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actordproducaoclassificacao", "Classificação da Ordem de Produção", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actCondpagto", "Condição Pagamento", "", "formulario", K::ModuleForm, 0, "frmcondpagto", "frmcondpagto", "", "M", ""},
    {"actCor", "Cor", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actdureza", "Dureza", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actescolaridade", "Escolaridade", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actespecialidade", "Especialidade", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actetapa", "Etapa", "", "formulario", K::ModuleForm, 0, "frmetapa", "frmetapa", "", "M", ""},
    {"acteventoemail", "Evento Email", "", "formulario", K::ModuleForm, 0, "frmeventoemail", "frmeventoemail", "", "CM", ""},
    {"actferiado", "Feriado", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actferiadolocal", "Feriado Local", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actfretepedagio", "Frete/Pedágio para CTE", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actfinalidadeordcompra", "Finalidade Ord Compra", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actfuncao", "Função", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actgrauparentesco", "Grau Parentesco", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actlocaltrabalho", "Local Trabalho", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actsetor", "Setor", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttpfuncionariocurso", "Tipo de Curso", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actTurno", "Turno", "", "formulario", K::ModuleForm, 0, "frmturno", "frmturno", "", "CM", ""},
    {"actgarantia", "Garantia", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actlistaresposta", "Lista de Resposta", "", "formulario", K::ModuleForm, 0, "frmlistaresposta", "frmlistaresposta", "", "M", ""},
    {"actmarca", "Marca", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actmodelo", "Modelo", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actMovimentacao", "Movimentação", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actacessorio", "Acessório", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actcondentrega", "Condição Entrega", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actdefeito", "Defeito", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actlacrebalanca", "Lacre Balança", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actlocalservico", "Local Serviço", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actpintura", "Pintura", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actprioridade", "Prioridade", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actselobalanca", "Selo Balança", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actservico", "Serviço", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actTamanho", "Tamanho", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actorgaoemissaocnh", "Orgão Emissor CNH", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actPeriodicidade", "Periodicidade", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttppreestufa", "Pré-Estufa", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actTurma", "Turma", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actidentificacaoapontamento", "Identificação Apontamento", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actforma", "Forma", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actgrade", "Grade", "", "formulario", K::ModuleForm, 0, "frmgrade", "frmgrade", "", "CM", ""},
    {"actgrauprotecao", "Grau Proteção", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actmaterial", "Material", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actnorma", "Norma", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttpsensor", "Tipo Sensor", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actprofissao", "Profissão", "", "tabela", K::TableForm, 1, "", "", "", "", ""},
    {"actrmatividade", "Ramo Atividade", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actredesocial", "Rede Social", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actregiaoaplicacao", "Região Aplicação", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actreport", "Relatório", "", "formulario", K::ModuleForm, 0, "frmreport", "frmreport", "", "CM", ""},
    {"actreportuser", "Relatório do Usuário", "", "formulario", K::ModuleForm, 0, "frmreportuser", "frmreportuser", "", "CM", ""},
    {"actrisco", "Risco", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actsalariominimo", "Salário Mínimo", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actstcheque", "Cheque", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actstCliente", "Cliente", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actstconferenciapedido", "Conferência Pedido", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actstcontrato", "Contrato", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actstembarque", "Embarque", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actstequipamento", "Equipamento", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actstfaturamento", "Faturamento", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actstfornecedor", "Fornecedor", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actstgarantia", "Garantia", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actstitetapa", "Item Etapa", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actstlink", "Link", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actstlista", "Lista", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actstlocacao", "Locação", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actstorcamento", "Orçamento", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actstordproducao", "Ordem Produção", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actstordserv", "Ordem Serviço", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actstpaciente", "Paciente", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actStPedido", "Pedido Venda", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actstprojeto", "Projeto", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actstmetrologia", "Metrologia", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actstregcobranca", "Registro Cobrança", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actStRepresentante", "Representante", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actstrequisicaoproducao", "Requisição Produção", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actstsolicitacao", "Solicitação Compra", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actsttarefa", "Tarefa", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actsttransportadora", "Transportadora", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttpabono", "Abono", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttpadntcliente", "Adiantamento Cliente", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttpadntfornecedor", "Adiantamento Fornecedor", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttpanotacao", "Anotação", "", "formulario", K::ModuleForm, 0, "frmtpanotacao", "frmtpanotacao", "", "CM", ""},
    {"acttpaplicacao", "Aplicação", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttpapontamento", "Apontamento", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttpaprovacao", "Aprovação", "", "formulario", K::ModuleForm, 0, "frmtpaprovacao", "frmtpaprovacao", "", "CM", ""},
    {"acttpatestadomedico", "Atestado Médico", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttpbancohoras", "Banco Horas", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actcatextrato", "Categoria Extrato", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttpcnh", "CNH", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttpcliente", "Cliente", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttpcobranca", "Cobrança", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttpcombustivel", "Combustível", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttpcomissao", "Comissão", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttpcomissaofaixa", "Comissão Faixa", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttpcomissaoproduto", "Comissão Produto", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttpcomissaorepresentante", "Comissão Representante", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttpentrada", "Compra", "", "formulario", K::ModuleForm, 0, "frmtpentrada", "frmtpentrada", "", "CM", ""},
    {"acttpcondentrega", "Condição Entrega", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttpconta", "Conta", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttpcontrato", "Contrato", "", "formulario", K::ModuleForm, 0, "frmtpcontrato", "frmtpcontrato", "", "CM", ""},
    {"acttprhhora", "Controle Hora Extra", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttpconvenio", "Convênio", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttpcorrecao", "Correção", "", "formulario", K::ModuleForm, 0, "frmtpcorrecao", "frmtpcorrecao", "", "CM", ""},
    {"acttppedidomaterial", "Cotação", "", "formulario", K::ModuleForm, 0, "frmtppedidomaterial", "frmtppedidomaterial", "", "CM", ""},
    {"acttpcriterioorcamento", "Critério Orçamento", "", "formulario", K::ModuleForm, 0, "frmtpcriterioorcamento", "frmtpcriterioorcamento", "", "CM", ""},
    {"acttpcriterioiqf", "Critério IQF", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttpcte", "CT-e", "", "formulario", K::ModuleForm, 0, "frmtpcte", "frmtpcte", "", "CM", ""},
    {"actctetpmedida", "CTE Medida", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actctetpvlprestacao", "CTE Valor Prestação", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttabirpf", "Tabela IRPF", "", "formulario", K::ModuleForm, 0, "frmtabirpf", "frmtabirpf", "", "CM", ""},
    {"acttpdeclinarorcamento", "Declinar Orçamento", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttpembarque", "Embarque", "", "", K::Inert, 0, "", "", "", "", ""},
    {"acttpentrega", "Entrega", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttpespecie", "Espécie", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttpitordcompraestado", "Estado do Item da Ordem de Compra", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttpestadomel", "Estado Mel", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttpequipamento", "Equipamento", "", "formulario", K::ModuleForm, 0, "frmtpequipamento", "frmtpequipamento", "", "CM", ""},
    {"acttpequipamento2", "Equipamento 2", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttpexameperiodico", "Exame Periódico", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttpfaturamento", "Faturamento", "", "formulario", K::ModuleForm, 0, "frmtpfaturamento", "frmtpfaturamento", "", "CM", ""},
    {"acttpflorada", "Florada", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttpfornecedor", "Fornecedor", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttpfornecimento", "Fornecimento", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttpgradevalor", "Grade Valor", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actgraudificuldade", "Grau Dificuldade", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actgrpequipamento", "Grupo de tipo de Equipamento", "", "formulario", K::ModuleForm, 0, "frmgrpequipamento", "frmgrpequipamento", "", "CM", ""},
    {"acttphoraextra", "Hora Extra", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttpitordcompra", "Item da Ordem de Compra", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actlinkextrato", "Link Extrato", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttplista", "Lista", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttplista1", "Lista 1", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttplocacao", "Locação", "", "formulario", K::ModuleForm, 0, "frmtplocacao", "frmtplocacao", "", "CM", ""},
    {"acttpitordproducaolote", "Lote Produção", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttpveicmanut", "Manutenção Veículo", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttpclientemensalidade", "Mensalidade", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttpmdfe", "MDFE", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttpmotivoapontamento", "Motivo de Apontamento", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttpaprovacaocotacao", "Motivo Aprovação Cotação", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actpreselecaofornecedor", "Motivo Pré-Seleção Fornecedor", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttpmotivorevisao", "Motivo de Revisão", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttpmotivotarefa", "Motivo Tarefa", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttpmovto", "Movimentação Estoque", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttpsaida", "Nota Fiscal", "", "formulario", K::ModuleForm, 0, "frmtpsaida", "frmtpsaida", "", "CM", ""},
    {"acttporcamento", "Orçamento", "", "formulario", K::ModuleForm, 0, "frmtporcamento", "frmtporcamento", "", "CM", ""},
    {"actorcamentoatravesde", "Orçamento - Através de", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttpordcompra", "Ordem Compra", "", "formulario", K::ModuleForm, 0, "frmtpordcompra", "frmtpordcompra", "", "CM", ""},
    {"acttpordproducao", "Ordem Produção", "", "formulario", K::ModuleForm, 0, "frmtpordproducao", "frmtpordproducao", "", "CM", ""},
    {"acttpordproducaoinspecao", "Ordem de Produção Inspeção", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttpordserv", "Ordem Serviço", "", "formulario", K::ModuleForm, 0, "frmtpordserv", "frmtpordserv", "", "CM", ""},
    {"acttpag", "Pagamento", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttpparada", "Parada", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actTpPedido", "Pedido Venda", "", "formulario", K::ModuleForm, 0, "frmtppedido", "frmtppedido", "", "CM", ""},
    {"acttpproduto", "Produto", "", "formulario", K::ModuleForm, 0, "frmtpproduto", "frmtpproduto", "", "CM", ""},
    {"acttpprojeto", "Projeto", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttprateio", "Rateio", "", "formulario", K::ModuleForm, 0, "frmtprateio", "frmtprateio", "", "CM", ""},
    {"acttpprojeto1", "Projeto 1", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttprepresentante", "Representante", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttpresposta", "Resposta", "", "formulario", K::ModuleForm, 0, "frmtpresposta", "frmtpresposta", "", "CM", ""},
    {"acttprespostachecklist", "Resposta Check List", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttprequisicao", "Requisição Material", "", "formulario", K::ModuleForm, 0, "frmtprequisicao", "frmtprequisicao", "", "CM", ""},
    {"acttprequisicaoproducao", "Requisição Produção", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttprevisaocomercial", "Revisão Comercial", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttprhocorrencia", "RH Ocorrência", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttprota", "Rota", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttprisco", "Risco", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttpservico", "Serviço", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttpsolicitacao", "Solicitação Compra", "", "formulario", K::ModuleForm, 0, "frmtpsolicitacao", "frmtpsolicitacao", "", "CM", ""},
    {"acttptarefa", "Tarefa", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttptarefa1", "Tarefa 1", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttpordproducaotratamento", "Tratamento Ordem de Produção", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttptreinamento", "Treinamento", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttptransportadoravale", "Vale para Transportadora", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttpveiculo", "Veículo", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttpvoltagem", "Voltagem", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actefd0450", "0450 - Informação complementar Documento Fiscal", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actsped0460", "0460  - Observaçao de Lançamento Fiscal", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actspedc197ajuste", "Ajuste C197 - Sped ICMS/IPI", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actbccalculocredito", "Base Cálculo Crédito", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actCFOP", "CFOP", "", "formulario", K::ModuleForm, 0, "frmcfop", "frmcfop", "", "CM", ""},
    {"acttpe111ajuste", "E111 Ajuste", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actncmret", "NCM Ret", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actnfsetribnac", "Código Tributação Nacional", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actlistaservico", "Lista de Serviço", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actnbs", "NBS", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actcclass", "C Class", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actplcontabil0500", "Plano Contas 0500 PIS/COFINS", "", "formulario", K::ModuleForm, 0, "frmplcontabil0500", "frmplcontabil0500", "", "CM", ""},
    {"actregrast", "Regra Situação Tributária", "", "formulario", K::ModuleForm, 0, "frmregrast1", "frmregrast1", "", "M", ""},
    {"actserie", "Série", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actstdocumento", "Situação do Documento", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actstcofins", "COFINS", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actcstibscbs", "IBS/CBS", "", "tabela", K::TableForm, 1, "", "", "", "", ""},
    {"actsticms", "ICMS", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actstipi", "IPI", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actstpis", "PIS", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"acttpitem", "Tipo de Item", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actUnidade", "Unidade", "", "tabela", K::TableForm, 0, "", "", "", "", ""},
    {"actuf", "Unidade Federativa", "", "formulario", K::ModuleForm, 0, "frmuf", "frmuf", "", "CM", ""},
    {"actAtualizarDadosSessao", "Atualizar dados da sessão", "", "atualizar", K::Window, 0, "", "", "", "B", ""},
    {"actBuscarCep", "Buscar Cep", "", "pesquisar", K::Window, 0, "", "", "", "B", ""},
    {"actProcessarApontamentoNuvem", "Processar Apontamento Nuvem", "", "utilitario", K::Utility, 0, "", "", "", "", ""},
    {"actProcessarPedidoApp", "Processar Pedido App", "", "utilitario", K::Utility, 0, "", "", "", "", ""},
    {"actProcessarPedidoNuvem", "Processar Pedido na Nuvem", "", "", K::Inert, 0, "", "", "", "", ""},
    {"actExportarExcel", "Exportar Excel", "", "exportar", K::Window, 0, "", "", "", "", ""},
    {"actimportacao", "Importação", "", "", K::Inert, 0, "", "", "", "B", ""},
    {"actimportarbancoOrvane", "Todas a tabelas", "", "utilitario", K::Utility, 0, "", "", "", "", ""},
    {"actimportarbancoOrvaneCliente", "Cliente", "", "utilitario", K::Utility, 0, "", "", "", "", ""},
    {"actimportarbancoOrvaneFornecedor", "Fornecedor", "", "utilitario", K::Utility, 0, "", "", "", "", ""},
    {"actimportarbancoOrvaneProduto", "Produto", "", "utilitario", K::Utility, 0, "", "", "", "", ""},
    {"actimportacaosolvanecliente", "Cliente", "", "utilitario", K::Utility, 0, "", "", "", "", ""},
    {"actimportacaosolvaneFornecedor", "Fornecedor", "", "utilitario", K::Utility, 0, "", "", "", "", ""},
    {"actimportacaosolvaneproduto", "Produto", "", "utilitario", K::Utility, 0, "", "", "", "", ""},
    {"actimportacaomorlen", "Morlen", "", "utilitario", K::Utility, 0, "", "", "", "", ""},
    {"actimportacaoKestrum", "Kestrum", "", "utilitario", K::Utility, 0, "", "", "", "", ""},
    {"actimportacaotalvoerp", "Talvo ERP", "", "utilitario", K::Utility, 0, "", "", "", "", ""},
    {"actimportacaoOskel", "Oskel", "", "utilitario", K::Utility, 0, "", "", "", "", ""},
    {"actimportarexcelproduto", "Produto", "", "utilitario", K::Utility, 0, "", "", "", "", ""},
    {"actimportarexcelupdateproduto", "Produto - Atualizar dados", "", "utilitario", K::Utility, 0, "", "", "", "", ""},
    {"actimportacao1", "Importação", "", "formulario", K::ModuleForm, 0, "frmimportacao1", "frmimportacao1", "", "CM", ""},
    {"actimportacaotarnelCntcusto", "Centro Custo", "", "utilitario", K::Utility, 0, "", "", "", "", ""},
    {"actimportacaotarnelplconta", "Plano de Contas", "", "utilitario", K::Utility, 0, "", "", "", "", ""},
    {"actimportacaotarnelProduto", "Produto", "", "utilitario", K::Utility, 0, "", "", "", "", ""},
    {"actimportacaotarnelcliente", "Cliente", "", "utilitario", K::Utility, 0, "", "", "", "", ""},
    {"actimportacaotarnelfornecedor", "Fornecedor", "", "utilitario", K::Utility, 0, "", "", "", "", ""},
    {"actimportacaotarnelestoque", "Estoque", "", "utilitario", K::Utility, 0, "", "", "", "", ""},
    {"actimportacaotarnelequipamento", "Equipamento", "", "utilitario", K::Utility, 0, "", "", "", "", ""},
    {"actImportacaoTarnelEntrada", "Compra", "", "utilitario", K::Utility, 0, "", "", "", "", ""},
    {"actimportacaotarnelsaida", "Nota Fiscal", "", "utilitario", K::Utility, 0, "", "", "", "", ""},
    {"actimportacaotarnelduplicata", "Contas a Receber", "", "utilitario", K::Utility, 0, "", "", "", "", ""},
    {"actimportacaotarnelautpagto", "Contas a Pagar", "", "utilitario", K::Utility, 0, "", "", "", "", ""},
    {"actimportacaotarnelordserv", "Ordem  de Serviço", "", "utilitario", K::Utility, 0, "", "", "", "", ""},
    {"actimportacaotarnellocacao", "Locação", "", "utilitario", K::Utility, 0, "", "", "", "", ""},
    {"actimportacaotarnelcdlocacao", "Código Locação", "", "utilitario", K::Utility, 0, "", "", "", "", ""},
    {"actimportacaopavo", "Pavo", "", "utilitario", K::Utility, 0, "", "", "", "", ""},
    {"actimportacaoWendtCliente", "Cliente", "", "utilitario", K::Utility, 0, "", "", "", "", ""},
    {"actimportacaowendtfornecedor", "Fornecedor", "", "utilitario", K::Utility, 0, "", "", "", "", ""},
    {"actimportacaowendtProduto", "Produto", "", "utilitario", K::Utility, 0, "", "", "", "", ""},
    {"actimportacaowendtInventarioProduto", "Inventário do Produto", "", "utilitario", K::Utility, 0, "", "", "", "", ""},
    {"actimportacaowendtautpagto", "Contas a Pagar", "", "utilitario", K::Utility, 0, "", "", "", "", ""},
    {"actimportacaowendtduplicata", "Contas a Receber", "", "utilitario", K::Utility, 0, "", "", "", "", ""},
    {"actImportacaoBrimsol", "Brimsol", "", "utilitario", K::Utility, 0, "", "", "", "", ""},
    {"actgerartriggerupdate", "Gerar trigger Log Update", "", "utilitario", K::Utility, 0, "", "", "", "B", ""},
    {"actconsultadisponibilidadecte", "Consulta disponibilidade do serviço CTE", "", "pagina", K::WebPage, 0, "", "", "", "B", "PaginaCTeDisponibilidade"},
    {"actconsultactemg", "Consulta CT-e Chave de Acesso MG", "", "pagina", K::WebPage, 0, "", "", "", "B", "PaginaCTeChaveMG"},
    {"actconsultainutilizacaomgcte", "Consultar Inutilizacao MG", "", "pagina", K::WebPage, 0, "", "", "", "B", "PaginaCTeInutilizacaoMG"},
    {"actstatusservicocte", "Status Serviço CTE MG", "", "pagina", K::WebPage, 0, "", "", "", "B", "PaginaCTeStatusMG"},
    {"actctefazendagov", "www.cte.fazenda.gov.br", "", "pagina", K::WebPage, 0, "", "", "", "B", "PaginaCTeNacional"},
    {"actdisponibilidadenfce", "Consulta Disponibilidade NFCE", "", "pagina", K::WebPage, 0, "", "", "", "B", "PaginaNFCeDisponibilidade"},
    {"actconsultanfcechavemg", "Consulta NFCE chave de acesso MG", "", "pagina", K::WebPage, 0, "", "", "", "B", "PaginaNFCeChaveMG"},
    {"actconsultarinutilizacao", "Consultar Inutilizacao", "", "pagina", K::WebPage, 0, "", "", "", "B", "PaginaNFCeInutilizacaoMG"},
    {"actconsultardisponibilidadenfe", "Consulta disponibilidade do servico NFE", "", "pagina", K::WebPage, 0, "", "", "", "B", "PaginaNFeDisponibilidade"},
    {"actconsultanfemg", "Consulta NF-e Chave de Acesso MG", "", "pagina", K::WebPage, 0, "", "", "", "B", "PaginaNFeChaveMG"},
    {"actconsultainutilizacaomg", "Consultar Inutilizacao MG", "", "pagina", K::WebPage, 0, "", "", "", "B", "PaginaNFeInutilizacaoMG"},
    {"actstatusservicomg", "Status Servico MG", "", "pagina", K::WebPage, 0, "", "", "", "B", "PaginaNFeStatusMG"},
    {"actnfefazendagovbr", "www.nfe.fazenda.gov.br", "", "pagina", K::WebPage, 0, "", "", "", "B", "PaginaNFeNacional"},
    {"actsintegragovbr", "www.sintegra.gov.br", "", "pagina", K::WebPage, 0, "", "", "", "B", "PaginaSintegra"},
    {"actvalidadorsintegra2014", "Validador Sintegra 2014", "", "pagina", K::WebPage, 0, "", "", "", "B", "PaginaValidadorSintegra"},
    {"actecac", "E-Cac Central de Atendimento Virtual", "", "pagina", K::WebPage, 0, "", "", "", "B", "PaginaECAC"},
    {"actParametro", "Pârametro", "", "parametro", K::Window, 0, "", "", "", "B", ""},
    {"actsuporteremotot", "TeamViewer", "", "suporte", K::Window, 0, "", "", "", "B", ""},
    {"actanydesk", "Any Desk", "", "suporte", K::Window, 0, "", "", "", "B", ""},
    {"actchat", "Chat Online", "", "suporte", K::Window, 0, "", "", "", "B", ""},
    {"actSobre", "Sobre...", "", "ajuda", K::Window, 0, "", "", "", "B", ""},
    {"actDownload", "Baixar nova versão (Download)", "", "download", K::Window, 0, "", "", "", "B", ""},
    {"actlogalteracao", "Log de Alterações", "", "versao", K::Window, 0, "", "", "", "", ""},
    {"actverificarversao", "Verificar Versão", "", "versao", K::Window, 0, "", "", "", "B", ""},
    {"actLogin", "Login", "Alt+Backspace", "login", K::Window, 0, "", "", "", "BH", ""},
    {"acthoptodesk", "Hoptodesk", "", "suporte", K::Window, 0, "", "", "", "B", ""},
    {"actmensagem", "Aviso", "", "aviso", K::Window, 0, "", "", "", "", ""},
    {"actsetcomando", "", "Ctrl+F11", "", K::Window, 0, "", "", "", "B", ""},
    {"actImportacaoOstrel", "Ostrel", "", "", K::Inert, 0, "", "", "", "", ""},
    {"actImportacaoOstrelAutpagto", "Contas a Pagar", "", "", K::Inert, 0, "", "", "", "", ""},
    {"actImportacaoOstrelCliente", "Cliente", "", "", K::Inert, 0, "", "", "", "", ""},
    {"actImportacaoOstrelDuplicata", "Contas a Receber", "", "", K::Inert, 0, "", "", "", "", ""},
    {"actImportacaoOstrelFornecedor", "Fornecedor", "", "", K::Inert, 0, "", "", "", "", ""},
    {"actImportacaoOstrelProduto", "Produto", "", "", K::Inert, 0, "", "", "", "", ""},
    {"actImportacaoOstrelTodos", "Todos", "", "", K::Inert, 0, "", "", "", "", ""},
    {"actexportacao", "Exportação", "", "", K::Inert, 0, "", "", "", "", ""},
    {"actexportacaovintra", "Vintra", "", "", K::Inert, 0, "", "", "", "", ""},
    {"actimportacaoTarnel", "Tarnel", "", "", K::Inert, 0, "", "", "", "", ""},
    {"actimportacaoostrelEntrada", "Compra", "", "", K::Inert, 0, "", "", "", "", ""},
    {"actimportacaoostrelbaixaautpagto", "Baixa de Contas a Pagar", "", "", K::Inert, 0, "", "", "", "", ""},
    {"actimportacaoostrelbaixaduplicata", "Baixa Contas a Receber", "", "", K::Inert, 0, "", "", "", "", ""},
    {"actimportacaosolvane", "Solvane", "", "", K::Inert, 0, "", "", "", "", ""},
    {"actimportacaovintra", "Vintra", "", "", K::Inert, 0, "", "", "", "", ""},
    {"actimportarexcel", "Excel", "", "", K::Inert, 0, "", "", "", "", ""},
    {"actsuporte", "Suporte", "", "", K::Inert, 0, "", "", "", "", ""},
};

// The count is taken here because sizeof needs the complete array: the header declares kActions
// without a bound, so code that includes only the header cannot compute it and must read this
// constant. Dividing the size of the whole table by the size of one row gives the number of rows,
// so a row added or removed above changes the count with no other edit. Being const at namespace
// scope, the constant would be private to this source file without the extern declaration that the
// included header supplies first.
const std::size_t kActionCount = sizeof(kActions) / sizeof(kActions[0]);

// One entry a line, nested by one blank per level: an action name, "-" a
// separator, ">" caption "|" name ["|" action] a submenu (bound to an action).
const char* const kMainMenu = R"(
>Operacional|mnuOperacional
 actFechar
 actLogoff
 actSair
>Cadastro|mnuCadastro
 actCliente
 actFornecedor
 actRepresentante
 actTransportadora
 actfuncionario
 actpaciente
 actprofissional
 -
 actProduto
 -
 actConta
 -
 actequipamento
 actveiculo
 actcontrato
 actlistapreco
 actrota
 -
 actempresa
>Movimentação|mnuMovimentacao
 actorcamento
 actPedido
 actconferenciapedido
 acttransporte
 actpdv
 actsaida
 actembarque
 actcte
 actmdfe
 actciot
 actFaturamento
 -
 actrequisicao
 actsolicitacao
 actpedidomaterial
 actOrdCompra
 actentrada
 -
 actordserv
 actworkbox
 actLocacao
 actmetrologia
 -
 actAutpagto
 actparcelamento
 actDuplicata
 actnegociacao
 actcaixafinanceiro
 actcheque
 actadntcliente
 actadntfornecedor
 actcobranca
 acttransportadoravale
 -
 actrhhora
 actpontotrabalho
 actrpa
 actrhmaster
 actrhocorrencia
 acttreinamento
 -
 actMovto
 actbaixaestoque
 actentradaestoque
 -
 actcorridaquimica
 actordproducao
 actrequisicaoproducao
 -
 actativopiscofins
 actlivro
 actlivrop3
>Consultas|mnuConsultas
 actConsultaPedido
 actconsultasaida
 actconsultaentrada
 -
 actconsultaduplicata
 actconsultaautpagto
 actconsultaMovBancario
 actconsultacheque
 -
 actConsultaMovto
 -
 actConsultaCliente
 actConsultaRepresentante
 -
 actconsultaproduto
 -
 actConsulta
>Gerenciador|mnuGerenciador
 actmanagercntcusto
 -
 actmanagerdistribuicaodfe
 actManagerAutPagto
 actManagerDuplicata
 actmanagerplconta
 -
 actmanagerpedido
 actManagerproduto
 -
 actmanageruser
 -
 Actmanagertarefa
>Tabelas|mnuTabelas
 actaviso
 actcertificacao
 >Classificação|sbmTabelasClassificacao
  actclpedidoMaterial
  actclfornecedor
 actordproducaoclassificacao
 actCondpagto
 actCor
 actdureza
 actescolaridade
 actespecialidade
 actetapa
 acteventoemail
 actferiado
 actferiadolocal
 actfretepedagio
 actfinalidadeordcompra
 >Funcionário|sbmTabelasFuncionario
  actfuncao
  actgrauparentesco
  actlocaltrabalho
  actsetor
  acttpfuncionariocurso
  actTurno
 actgarantia
 actlistaresposta
 actmarca
 actmodelo
 actMovimentacao
 >Ordem Serviço|sbmTabelasOrdemServico
  actacessorio
  actcondentrega
  actdefeito
  actlacrebalanca
  actlocalservico
  actpintura
  actprioridade
  actselobalanca
  actservico
  actTamanho
 actorgaoemissaocnh
 actPeriodicidade
 acttppreestufa
 >Produção|sbmTabelasProducao
  actTurma
  actidentificacaoapontamento
 >Produto|sbmTabelasProduto
  actforma
  actgrade
  actgrauprotecao
  actmaterial
  actnorma
  actTamanho
  acttpsensor
 actprofissao
 actrmatividade
 actredesocial
 actregiaoaplicacao
 actreport
 actreportuser
 actrisco
 actsalariominimo
 >Status|sbmTabelasStatus
  actstcheque
  actstCliente
  actstconferenciapedido
  actstcontrato
  actstembarque
  actstequipamento
  actstfaturamento
  actstfornecedor
  actstgarantia
  actstitetapa
  actstlink
  actstlista
  actstlocacao
  actstorcamento
  actstordproducao
  actstordserv
  actstpaciente
  actStPedido
  actstprojeto
  actstmetrologia
  actstregcobranca
  actStRepresentante
  actstrequisicaoproducao
  actstsolicitacao
  actsttarefa
  actsttransportadora
 >Tipo|sbmTabelasTipo
  acttpabono
  acttpadntcliente
  acttpadntfornecedor
  acttpanotacao
  acttpaplicacao
  acttpapontamento
  acttpaprovacao
  acttpatestadomedico
  acttpbancohoras
  actcatextrato
  acttpcnh
  acttpcliente
  acttpcobranca
  acttpcombustivel
  acttpcomissao
  acttpcomissaofaixa
  acttpcomissaoproduto
  acttpcomissaorepresentante
  acttpentrada
  acttpcondentrega
  acttpconta
  acttpcontrato
  acttprhhora
  acttpconvenio
  acttpcorrecao
  acttppedidomaterial
  acttpcriterioorcamento
  acttpcriterioiqf
  acttpcte
  actctetpmedida
  actctetpvlprestacao
  acttabirpf
  acttpdeclinarorcamento
  acttpembarque
  acttpentrega
  acttpespecie
  acttpitordcompraestado
  acttpestadomel
  acttpequipamento
  acttpequipamento2
  acttpexameperiodico
  acttpfaturamento
  acttpflorada
  acttpfornecedor
  acttpfornecimento
  acttpgradevalor
  actgraudificuldade
  actgrpequipamento
  acttphoraextra
  acttpitordcompra
  actlinkextrato
  acttplista
  acttplista1
  acttplocacao
  acttpitordproducaolote
  acttpveicmanut
  acttpclientemensalidade
  acttpmdfe
  acttpmotivoapontamento
  acttpaprovacaocotacao
  actpreselecaofornecedor
  acttpmotivorevisao
  acttpmotivotarefa
  acttpmovto
  acttpsaida
  acttporcamento
  actorcamentoatravesde
  acttpordcompra
  acttpordproducao
  acttpordproducaoinspecao
  acttpordserv
  acttpag
  acttpparada
  actTpPedido
  acttpproduto
  acttpprojeto
  acttprateio
  acttpprojeto1
  acttprepresentante
  acttpresposta
  acttprespostachecklist
  acttprequisicao
  acttprequisicaoproducao
  acttprevisaocomercial
  acttprhocorrencia
  acttprota
  acttprisco
  acttpservico
  acttpsolicitacao
  acttptarefa
  acttptarefa1
  acttpordproducaotratamento
  acttptreinamento
  acttptransportadoravale
  acttpveiculo
  acttpvoltagem
 >Tributação|sbmTabelasTributacao
  actefd0450
  actsped0460
  actspedc197ajuste
  actbccalculocredito
  actCFOP
  acttpe111ajuste
  actncmret
  actnfsetribnac
  actlistaservico
  actnbs
  actcclass
  actplcontabil0500
  actregrast
  actserie
  actstdocumento
  >Situação Tributária|sbmTabelasTributacaoSituacaoTributaria
   actstcofins
   actcstibscbs
   actsticms
   actstipi
   actstpis
  acttpitem
 actUnidade
 actuf
>Utilitários|mnuUtilitarios
 actAtualizarDadosSessao
 actBuscarCep
 actProcessarApontamentoNuvem
 actProcessarPedidoApp
 actProcessarPedidoNuvem
 actExportarExcel
 >Importação|sbmUtilitariosImportacao|actimportacao
  >Banco Orvane|sbmUtilitariosImportacaoBancoOrvane
   actimportarbancoOrvane
   actimportarbancoOrvaneCliente
   actimportarbancoOrvaneFornecedor
   actimportarbancoOrvaneProduto
  >Solvane|sbmUtilitariosImportacaoSolvane
   actimportacaosolvanecliente
   actimportacaosolvaneFornecedor
   actimportacaosolvaneproduto
  actimportacaomorlen
  actimportacaoKestrum
  actimportacaotalvoerp
  actimportacaoOskel
  >Excel|sbmUtilitariosImportacaoExcel
   actimportarexcelproduto
   actimportarexcelupdateproduto
   actimportacao1
  >Tarnel|sbmUtilitariosImportacaoTarnel
   actimportacaotarnelCntcusto
   actimportacaotarnelplconta
   actimportacaotarnelProduto
   actimportacaotarnelcliente
   actimportacaotarnelfornecedor
   actimportacaotarnelestoque
   actimportacaotarnelequipamento
   actImportacaoTarnelEntrada
   actimportacaotarnelsaida
   actimportacaotarnelduplicata
   actimportacaotarnelautpagto
   actimportacaotarnelordserv
   actimportacaotarnellocacao
   actimportacaotarnelcdlocacao
  actimportacaopavo
  >Wendt|sbmUtilitariosImportacaoWendt
   actimportacaoWendtCliente
   actimportacaowendtfornecedor
   actimportacaowendtProduto
   actimportacaowendtInventarioProduto
   actimportacaowendtduplicata
   actimportacaowendtautpagto
  actImportacaoBrimsol
  actgerartriggerupdate
 >Link's|sbmUtilitariosLinks
  >CTE|sbmUtilitariosLinksCte
   actconsultadisponibilidadecte
   actconsultactemg
   actconsultainutilizacaomgcte
   actstatusservicocte
   actctefazendagov
  >NFC-e|sbmUtilitariosLinksNfcE
   actdisponibilidadenfce
   actconsultanfcechavemg
   actconsultarinutilizacao
  >NFE|sbmUtilitariosLinksNfe
   actconsultardisponibilidadenfe
   actconsultanfemg
   actconsultainutilizacaomg
   actstatusservicomg
   actnfefazendagovbr
  actsintegragovbr
  actvalidadorsintegra2014
  actecac
 actParametro
 >Suporte|sbmUtilitariosSuporte
  actsuporteremotot
  actanydesk
  actchat
>Ajuda|mnuAjuda
 actSobre
 actDownload
 actlogalteracao
 actverificarversao
)";

// Leading blanks are data here: the four support actions, indented by one blank, belong to the
// submenu, and actLogin, back at column zero, is a top-level entry again. Re-indenting the text
// would change the nesting, and a C++ comment placed inside the raw string would become part of
// it. The literal begins and ends with a line break, so its first line is empty. acthoptodesk and
// actLogin appear here but not in kMainMenu, and actLogin carries the H flag in kActions, so it
// starts disabled and hidden. The submenu's component name differs from that of the main menu's
// Suporte entry.
const char* const kToolbar = R"(
actordserv
actworkbox
actCliente
actFornecedor
actLocacao
actorcamento
actPedido
actordproducao
actcte
actmdfe
actFaturamento
actsaida
actsolicitacao
actOrdCompra
actentrada
actProduto
Actmanagertarefa
>Suporte|sbmToolbarSuporte
 actsuporteremotot
 acthoptodesk
 actanydesk
 actchat
actLogin
actLogoff
)";

}  // namespace orvane::app::catalogo_dados
