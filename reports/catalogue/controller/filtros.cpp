/*
 * Links a report code to the filters its screen offers and to the way it runs, and turns filter
 * lines into the date pairs and tabs to show. Constant tables hold the tabs, the pairs and the
 * reports, and the functions only read them. FiltrosDoCodigo and ExecucaoDoCodigo look up the same
 * report row, one for its filter lines and the other for its run. The lines come out in the form
 * MostrarFiltros takes, which checks them against the pair and tab tables and drops what it does
 * not recognise. Filter names tie the tables together, so they must match to the letter.
 */
#include "reports/catalogue/controller/filtros.h"

#include <algorithm>

#include "core/text.h"

namespace orvane::reports::filtros {

namespace {

// Row order is page order: MostrarFiltros walks this table to arrange the tabs, so moving a row
// moves its tab. Filter names have to be unique, since AbaDoFiltro returns the first match. Tabs
// may search one table yet fill separate lists: cliente, remetente and destinatario all look in
// cliente but fill fcdcliente, fcdremetente and fcddestinatario. A list name cannot be worked out
// from the filter name either: atendente fills fcdfuncionarioatendente. An ampersand marks the
// caption's accelerator.
const std::vector<Aba> kAbas = {
    {"&Cliente", "cliente", "lsvcliente", "fcdcliente", "cliente"},
    {"Remetente", "remetente", "lsvremetente", "fcdremetente", "cliente"},
    {"Destinatário", "destinatario", "lsvdestinatario", "fcddestinatario", "cliente"},
    {"&Representante", "representante", "lsvrepresentante", "fcdrepresentante", "representante"},
    {"&Grupo", "grupo", "lsvgrupo", "fcdgrupo", "grupo"},
    {"C&ondição Pagamento", "condpagto", "lsvcondpagto", "fcdcondpagto", "condpagto"},
    {"Tipo Cobrança", "tpcobranca", "lsvtpcobranca", "fcdtpcobranca", "tpcobranca"},
    {"Tipo Pedido", "tppedido", "lsvtppedido", "fcdtppedido", "tppedido"},
    {"Fornecedor Transportadora", "fornecedortransportadora", "lsvfornecedortransportadora", "fcdfornecedortransportadora", "fornecedor"},
    {"Status Ord Compra", "stordcompra", "lsvstordcompra", "fcdstordcompra", "stordcompra"},
    {"Tipo Ord Compra", "tpordcompra", "lsvtpordcompra", "fcdtpordcompra", "tpordcompra"},
    {"Fornecedor", "fornecedor", "lsvfornecedor", "fcdfornecedor", "fornecedor"},
    {"Transportadora", "transportadora", "lsvtransportadora", "fcdtransportadora", "transportadora"},
    {"Tipo Nota Fiscal", "tpsaida", "lsvtpsaida", "fcdtpsaida", "tpsaida"},
    {"Tipo Ord Serv", "tpordserv", "lsvtpordserv", "fcdtpordserv", "tpordserv"},
    {"Tipo Compra", "tpentrada", "lsvtpentrada", "fcdtpentrada", "tpentrada"},
    {"Tipo Movto", "tpmovto", "lsvtpmovto", "fcdtpmovto", "tpmovto"},
    {"Conta", "conta", "lsvconta", "fcdconta", "conta"},
    {"Movimentacao", "movimentacao", "lsvmovimentacao", "fcdmovimentacao", "movimentacao"},
    {"Produto", "produto", "lsvproduto", "fcdproduto", "produto"},
    {"Status Orcamento", "storcamento", "lsvstorcamento", "fcdstorcamento", "storcamento"},
    {"Status Ordem Produção", "stordproducao", "lsvstordproducao", "fcdstordproducao", "stordproducao"},
    {"Tipo Ordem de Produção", "tpordproducao", "lsvtpordproducao", "fcdtpordproducao", "tpordproducao"},
    {"Status Fornecedor", "stfornecedor", "lsvstfornecedor", "fcdstfornecedor", "stfornecedor"},
    {"Unidade Federativa", "uf", "lsvuf", "fcduf", "uf"},
    {"Status Requisição Material", "strequisicao", "lsvstrequisicao", "fcdstrequisicao", "strequisicao"},
    {"Centro Custo", "cntcusto", "lsvcntcusto", "fcdcntcusto", "cntcusto"},
    {"Contato Cliente", "itcontcliente", "lsvnmitcontcliente", "fnmitcontcliente", ""},
    {"Classificação IQF", "clfornecedor", "lsvclfornecedor", "fcdclfornecedor", "clfornecedor"},
    {"UF Início", "ufinicio", "lsvufinicio", "fcdufinicio", "uf"},
    {"UF Término", "uftermino", "lsvuftermino", "fcduftermino", "uf"},
    {"Município Início", "municipioinicio", "lsvmunicipioinicio", "fcdmunicipioinicio", "municipio"},
    {"Município Término", "municipiotermino", "lsvmunicipiotermino", "fcdmunicipiotermino", "municipio"},
    {"Status Tarefa", "sttarefa", "lsvsttarefa", "fcdsttarefa", "sttarefa"},
    {"Tipo Tarefa", "tptarefa", "lsvtptarefa", "fcdtptarefa", "tptarefa"},
    {"Tipo 1 Tarefa", "tptarefa1", "lsvtptarefa1", "fcdtptarefa1", "tptarefa1"},
    {"Prioridade", "prioridade", "lsvprioridade", "fcdprioridade", "prioridade"},
    {"Atendente", "atendente", "lsvatendente", "fcdfuncionarioatendente", "funcionario"},
    {"Técnico", "tecnico", "lsvtecnico", "fcdfuncionariotecnico", "funcionario"},
    {"Equipamento", "equipamento", "lsvequipamento", "fcdequipamento", "equipamento"},
    {"Etapa", "etapa", "lsvetapa", "fcdetapa", "etapa"},
    {"Tipo Cliente", "tpcliente", "lsvtpcliente", "fcdtpcliente", "tpcliente"},
    {"Status Ord Serviço", "stordserv", "lsvstordserv", "fcdstordserv", "stordserv"},
    {"Status Recurso", "stitordproducaorecurso", "lsvstitordproducaorecurso", "fcdstitordproducaorecurso", "stitordproducaorecurso"},
    {"Tipo Equipamento", "tpequipamento", "lsvtpequipamento", "fcdtpequipamento", "tpequipamento"},
    {"Tipo Orçamento", "tporcamento", "lsvtporcamento", "fcdtporcamento", "tporcamento"},
    {"Tipo Fornecedor", "tpfornecedor", "lsvtpfornecedor", "fcdtpfornecedor", "tpfornecedor"},
    {"Tipo de Treinamento", "tptreinamento", "lsvtptreinamento", "fcdtptreinamento", "tptreinamento"},
    {"Tipo Atestado Médico", "tpatestadomedico", "lsvtpatestadomedico", "fcdtpatestadomedico", "tpatestadomedico"},
    {"Tipo de Exame Periódico", "tpexameperiodico", "lsvtpexameperiodico", "fcdtpexameperiodico", "tpexameperiodico"},
    {"Ordem de Produção", "ordproducao", "lsvordproducao", "fcdordproducao", "ordproducao"},
    {"Tipo Aplicação", "tpaplicacao", "lsvtpaplicacao", "fcdtpaplicacao", "tpaplicacao"},
    {"Status Contas a Pagar", "stautpagto", "lsvstautpagto", "fcdstautpagto", "stautpagto"},
    {"Tipo Frete", "tpfrete", "lsvtpfrete", "fcdtpfrete", "tpfrete"},
    {"Setor", "setor", "lsvsetor", "fcdsetor", "setor"},
    {"Tipo RH Ocorrencia", "tprhocorrencia", "lsvtprhocorrencia", "fcdtphrocorrencia", "tprhocorrencia"},
    {"Tipo Hora Extra", "tphoraextra", "lsvtphoraextra", "fcdtphoraextra", "tphoraextra"},
    {"Tipo Controle Hora Extra", "tprhhora", "lsvtprhhora", "fcdtprhhora", "tprhhora"},
    {"Empresa", "empresa", "lsvempresa", "fcdempresa", "empresa"},
    {"Tag", "tag", "lsvdstag", "fdstag", ""},
    {"Funcionário", "funcionario", "lsvfuncionario", "fcdfuncionario", "funcionario"},
    {"Supervisor", "supervisor", "lsvsupervisor", "fcdsupervisor", "supervisor"},
};

// A name listed here is taken as a date pair before the tabs are tried, so it must not also be the
// filter name of a tab. The editor names have to be written out because they follow no single
// pattern: dtentrega uses edtdtentregai, but dtentrada uses edtdtei.
const std::vector<ParData> kPares = {
    {"dtemissao", "Emissão", "edtdtemissaoi", "edtdtemissaof"},
    {"dtvencimento", "Vencimento", "edtdtvencimentoi", "edtdtvencimentof"},
    {"dtprventrega", "Previsão", "edtdtprventregai", "edtdtprventregaf"},
    {"dtentrega", "Entrega", "edtdtentregai", "edtdtentregaf"},
    {"data", "Inicial", "edtdti", "edtdtf"},
    {"dtentrada", "&Entrada", "edtdtei", "edtdtef"},
    {"dtsaida", "&Saída", "edtdtsi", "edtdtsf"},
    {"dttermino", "Término", "edtdtterminoi", "edtdtterminof"},
    {"dtapontamento", "Apontamento", "edtdtapontamentoi", "edtdtapontamentof"},
    {"dtinicioprevista", "Previsão Recurso", "edtdtinicioprevistai", "edtdtinicioprevistaf"},
    {"dtemissaosaida", "Emissão Nota Fiscal", "edtdtemissaosaidai", "edtdtemissaosaidaf"},
};

// The report codes with their filter lines and their run. A code list may
// name ranges ("581-592"); " " is a blank line.
struct Linha {
  // Split again by temCodigo on every lookup. A code should stand in one row only, because linha
  // stops at the first row that has it and a later one would never be reached.
  const char* codigos;
  // Names separated by commas; blanks around them are trimmed when read. A name may occur twice,
  // as ordproducao does for report 474, because MostrarFiltros shows each pair and tab once.
  const char* filtros;
  Execucao execucao;
};

// COD expands to this name, so it must be visible wherever the macro is used.
constexpr PeriodoParam N = PeriodoParam::Nenhum;
// A run by Chamada::Codigo carries one WHERE text and no period, so w is the only part that
// varies. Rows that need a second or third text or a period spell out the whole Execucao, as
// report 24 does with WhereEquipamento and WhereDataEmissao.
#define COD(w) Execucao{Chamada::Codigo, w, "", "", N}
// The filter macros are string literals, so a row extends one by placing another literal beside
// it, which the compiler joins. The addition must begin with a comma: reports 261 and 276 add ",
// dtemissaosaida", and without the comma the last two names would fuse into
// ordproducaodtemissaosaida, which matches no filter.
#define OP107 "dtemissao, dtentrega, dtprventrega, cliente, produto, stordproducao, tpordproducao, ordproducao"
// The OP107 names plus the dtapontamento pair and the tpequipamento tab. Reports 100, 265, 266 and
// 440 share it, so an edit here changes all four.
#define R100 "dtemissao, dtentrega, dtprventrega, dtapontamento, cliente, produto, stordproducao, tpordproducao, tpequipamento, ordproducao"
#define CTE "dtemissao, remetente, destinatario, itcontcliente, ufinicio, uftermino, municipioinicio, municipiotermino"
// The name rota is neither a pair nor a tab, so MostrarFiltros passes over it and these reports
// show no control for it.
#define ORC "dtemissao, cliente, representante, storcamento, condpagto, tpcobranca, rota, tporcamento"
// Shared by reports 55, 338, 341, 347 and 464, which add to it in their rows: 55 the break combo,
// 347 condpagto, the others produto and condpagto.
#define OS338 "dtentrada, dtsaida, cliente, tpcliente, stordserv, tpordserv, prioridade, etapa, representante, atendente, tecnico"
#define TAR "dtemissao, dtentrega, dtprventrega, cliente, funcionario, sttarefa, tptarefa, tptarefa1"
#define FORN "data, fornecedor, uf, tpfornecedor, stfornecedor"

// Codes can share a row only when both filters and run are the same: 11 and 19 have equal filters
// but separate rows, as one runs WhereOrdProducaoItem and the other WhereOrdProducaoEmissao. The
// order of names in a row decides the order of the date pairs, but not of the tabs, which follow
// kAbas. Report 2 has a blank line only, which means it runs without filters. criterios::Montar
// raises std::invalid_argument for a name that is not a WHERE text, so the names here have to be
// spelled as it knows them.
const std::vector<Linha> kLinhas = {
    {"1", "data", {Chamada::Param, "WherePontoTrabalho", "", "", PeriodoParam::Geral}},
    {"2", " ", COD("WhereEmpresa")},
    {"3", "dtemissao, transportadora", COD("WhereSaidaTransportadora")},
    {"6,7,8,9,10", "dtemissao, transportadora", COD("WhereRPA")},
    {"53", "dtemissao, transportadora", COD("WhereEmbarque")},
    {"471", "dtemissao, transportadora", COD("WhereCTeVeiculo")},
    {"11", "dtemissao, tpordproducao, produto", COD("WhereOrdProducaoItem")},
    {"19", "dtemissao, tpordproducao, produto", COD("WhereOrdProducaoEmissao")},
    {"18,20", "dtemissao, produto, stordproducao, tpordproducao", COD("WhereOrdProducaoEmissao")},
    {"52", "dtemissao, tpordproducao, stordproducao", COD("WhereOrdProducaoEmissao")},
    {"21", "dtentrega, tpordproducao, produto", COD("WhereOrdProducaoEntregaItem")},
    {"23", "dtemissao, tpordproducao, produto, tag", COD("WhereOrdProducaoTag")},
    {"24", "dtemissao, equipamento", {Chamada::Param, "WhereEquipamento", "WhereDataEmissao", "", N}},
    {"42,49,228", "dtemissao, dtentrega, dtprventrega, produto, stordproducao, tpordproducao, ordproducao",
     COD("WhereOrdProducao")},
    {"43,44,45,46,47,48", "dtemissao, dttermino, dtentrega, dtprventrega, produto, stordproducao, tpordproducao",
     COD("WhereRecursoTermino")},
    {"55", OS338 ", cbxquebra", COD("WhereOrdServQuebra")},
    {"60,140,383,393,597",
     "dtemissao, cliente, representante, storcamento, condpagto, tpcobranca, rota, produto, tporcamento",
     COD("WhereOrcamentoProduto")},
    {"61,234,389", ORC, COD("WhereOrcamentoProduto")},
    {"97,384,385,386,387,388,390,391,392,422", ORC, COD("WhereOrcamento")},
    {"62,93", FORN, COD("WhereFornecedor")},
    {"92", FORN, COD("WhereFornecedorCertificado")},
    {"478", "data, tpfornecedor, stfornecedor, uf, fornecedor", COD("WhereFornecedor")},
    {"72", "data, funcionario, tptreinamento", COD("WhereTreinamento")},
    {"73", "data, funcionario, tpexameperiodico", COD("WhereExamePeriodico")},
    {"151", "data, funcionario, tpatestadomedico", COD("WhereAtestadoMedico")},
    {"83,226,227",
     "dtemissao, dtentrega, dtprventrega, cliente, produto, stordproducao, tpordproducao, funcionario, ordproducao",
     COD("WhereOrdProducao")},
    {"84,85,86,87", "dtemissao, produto, representante, cliente, grupo, uf, tpcliente",
     {Chamada::PorTexto, "WhereOrcamentoMensal", "", "", N}},
    {"95", "dtemissao, dtentrega, dtprventrega, cliente, produto, tpordproducao, stordproducao",
     COD("WhereEntregaAtrasada")},
    {"96", "dtemissao, dtprventrega, dtentrega, equipamento, funcionario, cliente, produto, tpordproducao, tpequipamento",
     COD("WhereRetrabalho")},
    {"100", R100,
     {Chamada::Param, "WhereRecursoApontamento", "WhereApontamentoTpEquipamento", "WhereRecursoPrevisto", N}},
    {"266,440", R100 ", dtinicioprevista",
     {Chamada::Param, "WhereRecursoApontamento", "WhereApontamentoTpEquipamento", "WhereRecursoPrevisto", N}},
    {"265", R100 ", dtinicioprevista",
     {Chamada::Param, "WhereRecursoApontamentoSemTipo", "WhereApontamentoTpEquipamento", "WhereRecursoPrevisto", N}},
    {"104,472,535,547,650", CTE, COD("WhereCTe")},
    {"539", CTE ", transportadora", COD("WhereCTe")},
    {"540", "dtemissao, fornecedor, itcontcliente, ufinicio, uftermino, municipioinicio, municipiotermino, stautpagto",
     COD("WhereContasPagarRPA")},
    {"107,138,153,154,262,267,268,269,283,439,441,473,658", OP107, COD("WhereOrdProducao")},
    {"623", OP107, COD("WhereOrdProducaoContinuacao")},
    {"474", OP107 ", ordproducao", COD("WhereOrdProducao")},
    {"211", OP107 ", ordproducao", COD("WhereApontamentoOP")},
    {"127", "dtemissao, dtentrega, dtprventrega, produto, stordproducao, tpordproducao, grupo, produto, ordproducao",
     COD("WhereConsumoGrupo")},
    {"131,132",
     "dtemissao, dtentrega, stordcompra, tpordcompra, fornecedor, transportadora, tpfrete, fornecedortransportadora",
     COD("WhereOrdCompra")},
    {"133,134,135,136,145,414",
     "dtemissao, dtentrega, stordcompra, tpordcompra, fornecedor, transportadora, tpaplicacao, tpfrete, "
     "fornecedortransportadora",
     COD("WhereOrdCompra")},
    {"229,416",
     "dtemissao, dtentrega, stordcompra, tpordcompra, fornecedor, transportadora, tpaplicacao, tpfrete, cntcusto",
     COD("WhereOrdCompra")},
    {"415",
     "data, dtemissao, stordcompra, tpordcompra, fornecedor, transportadora, tpaplicacao, tpfrete, "
     "fornecedortransportadora",
     COD("WhereOrdCompraIQF")},
    {"183,184,185,186",
     "dtemissao, fornecedor, stordcompra, tpordcompra, tpaplicacao, tpfrete, transportadora, produto, "
     "fornecedortransportadora",
     COD("WhereOrdCompraCurvaABC")},
    {"156",
     "dtemissao, cliente, produto, stordproducao, tpordproducao, funcionario,  , ordproducao, setor, tprhocorrencia, "
     "supervisor",
     COD("WhereApontamentoFuncionario")},
    {"157", "dtemissao, setor, funcionario", {Chamada::Param, "WhereNaoApontamento", "WhereFuncionario", "", N}},
    {"173,174,175,176", "dtemissao, cliente, representante, condpagto, tpcobranca, rota, tporcamento",
     COD("WhereOrcamentoCurvaABC")},
    {"177,178,179,180", "dtentrada, cliente, stordserv, condpagto, tpordserv", COD("WhereOrdServCurvaABC")},
    {"196", "data, funcionario, tprhhora, tphoraextra, cntcusto",
     {Chamada::Param, "WhereHoraExtra", "", "", PeriodoParam::Geral}},
    {"200,286,396",
     "dtemissao, dtentrega, dtprventrega, dtapontamento, cliente, produto, stordproducao, tpordproducao, ordproducao",
     COD("WhereApontamentoOrdProducao")},
    {"202",
     "dtemissao, cliente, produto, stordproducao, tpordproducao, funcionario, equipamento, ordproducao, dtentrega",
     {Chamada::Param, "WhereApontamentoRecurso", "", "", PeriodoParam::Emissao}},
    {"203",
     "dtentrada, dtsaida, cliente, representante, produto, grupo, tpordserv, uf, tpcliente, stordserv, etapa,  ",
     COD("WhereOrdServ")},
    {"204", "dtentrada, dtsaida, cliente, representante, storcamento, condpagto, tpcobranca, rota",
     COD("WhereOrdServ")},
    {"338,341,464", OS338 ", produto, condpagto", COD("WhereOrdServ")},
    {"347", OS338 ", condpagto", COD("WhereOrdServSemProduto")},
    {"215,434,435,436,437,577",
     "dtemissao, cliente, produto, stordproducao, tpordproducao, funcionario, equipamento, ordproducao",
     COD("WhereApontamento")},
    {"419,420", "dtemissao, equipamento, ordproducao", COD("WhereApontamento")},
    {"216,579,581-592", TAR, COD("WhereTarefa")},
    {"221", TAR ", representante", COD("WhereTarefaRepresentante")},
    {"580,595,596,599,600,603,604,605", "dtemissao, cliente, funcionario, sttarefa, tptarefa, tptarefa1",
     COD("WhereTarefaHoras")},
    {"261,276", OP107 ", dtemissaosaida", COD("WhereOrdProducaoSaida")},
    {"271,272,273,274", "dtemissao, cliente, representante, storcamento, condpagto, tpcobranca, tporcamento, tppedido",
     {Chamada::Param, "WhereOrcamentoProduto", "WherePedido", "", N}},
    {"423", "data, fornecedor, clfornecedor", COD("WhereIQFGlobal")},
    {"424", "fornecedor, clfornecedor", COD("WhereFornecedorIQF")},
    {"442,443", "dtemissao, funcionario, cntcusto, strequisicao, produto, grupo", COD("WhereRequisicao")},
    {"498", "fornecedor, uf", COD("WhereFornecedorUF")},
    {"506", "dtemissao, funcionario", COD("WhereAniversariante")},
    {"593,594", "dtentrada, cliente, equipamento, produto", COD("WhereOrdServEquipamento")},
    {"649", "dtemissao, cliente, equipamento", COD("WhereLocacao")},
    {"659", "dtemissao, dtprventrega, cliente, produto, tpordproducao", COD("WhereEmAtraso")},
};

// Tests the parts one by one and stops at the first that fits. For code 585 in "216,579,581-592",
// 216 and 579 are compared as single numbers and fail, then 585 lies between 581 and 592, so the
// answer is true.
bool temCodigo(const char* lista, std::int32_t codigo) {
  for (const std::string& parte : core::split(lista, ',')) {
    // A dash anywhere makes the part a range, so a negative number cannot be listed. That costs
    // nothing, because linha turns away codes below 1 before it gets here.
    const std::size_t traco = parte.find('-');
    if (traco == std::string::npos) {
      // Numbers are compared, not text, so code 58 is not found in a list that holds 580.
      if (core::parseInt64(parte) == codigo) return true;
    } else if (codigo >= core::parseInt64(parte.substr(0, traco)) &&
               codigo <= core::parseInt64(parte.substr(traco + 1))) {
      // Both ends belong to the range: 581 and 592 match "581-592", while 593 does not and has a
      // row of its own.
      return true;
    }
  }
  return false;
}

// FiltrosDoCodigo and ExecucaoDoCodigo both search through here, so the filters and the run of a
// code come from the same row. The result points into kLinhas, which is constant and never
// resized, so it stays valid while the program runs. Null means that no row has the code.
const Linha* linha(std::int32_t codigo) {
  // Zero stands for no report code, so it is answered without a search.
  if (codigo <= 0) return nullptr;
  for (const Linha& l : kLinhas)
    if (temCodigo(l.codigos, codigo)) return &l;
  return nullptr;
}

}  // namespace

// Hands out the constant table itself, so callers may keep pointers to its rows but cannot change
// them.
const std::vector<Aba>& Abas() { return kAbas; }
const std::vector<ParData>& Pares() { return kPares; }

// The match is exact, with case and blanks counting. MostrarFiltros uses it both to recognise a
// tab and to decide whether a "cd" prefix may be cut off, so null is an ordinary answer and not an
// error.
const Aba* AbaDoFiltro(const std::string& filtro) {
  for (const Aba& a : kAbas)
    if (filtro == a.filtro) return &a;
  return nullptr;
}

// Searches by the list's name, not the filter's, so fcdfuncionarioatendente gives Atendente.
std::string RotuloDaLista(const std::string& lista) {
  for (const Aba& a : kAbas)
    if (lista == a.lista) {
      std::string c = a.caption;
      // std::remove shifts the kept characters forward and returns the new end, and erase cuts off
      // the rest; without erase the old tail would remain. "C&ondição Pagamento" becomes "Condição
      // Pagamento".
      c.erase(std::remove(c.begin(), c.end(), '&'), c.end());
      return c;
    }
  // An unknown list comes back under its own name, so a message built with it still names
  // something.
  return lista;
}

// An empty result means the code has no row, while a row without filters gives one blank line, so
// a caller can tell the two apart. Order and repeated names are kept as written in the row.
std::vector<std::string> FiltrosDoCodigo(std::int32_t codigo) {
  const Linha* l = linha(codigo);
  if (!l) return {};
  std::vector<std::string> out;
  for (const std::string& f : core::split(l->filtros, ',')) {
    // The rows have a blank after each comma and later lookups compare exactly, so " cliente" has
    // to become "cliente" here.
    std::string t = core::trimBlanks(f);
    // An entry of blanks becomes exactly one blank, however many were written: the two blanks
    // after funcionario in report 156 give a single " " line.
    out.push_back(t.empty() ? " " : t);
  }
  return out;
}

// Returns a copy of the row's run. Its text pointers refer to string literals, so the copy stays
// usable for as long as the caller keeps it.
std::optional<Execucao> ExecucaoDoCodigo(std::int32_t codigo) {
  const Linha* l = linha(codigo);
  if (!l) return std::nullopt;
  return l->execucao;
}

// Each line ends as a date pair, the break combo, a tab or nothing, tried in that order. Pairs
// keep the order in which flista first names them, while tabs are put in page order at the end. An
// empty flista gives no controls and the default labels.
Visiveis MostrarFiltros(const std::vector<std::string>& flista, const std::string& no, bool cntcusto,
                        bool (*existe)(const std::string& tabela)) {
  Visiveis v;
  // Collects the tabs as asked for, repeats included; the last loop then picks them out in kAbas
  // order. Report 11 collects tpordproducao, produto and returns produto, tpordproducao. Report
  // 127 names produto twice and still shows it once.
  std::vector<std::string> abas;
  // Taken by value because the prefix may be cut off, which must not alter the caller's list. The
  // prefix goes only when the rest is a tab: "cdequipamento" becomes "equipamento", while "cdrota"
  // stays whole and is dropped further down. Inside the loop this name hides the function linha.
  for (std::string linha : flista) {
    // A user report names code columns: "cdcliente" shows the customer tab.
    if (linha.size() > 2 && linha.rfind("cd", 0) == 0 && AbaDoFiltro(linha.substr(2))) linha = linha.substr(2);
    // A continue inside the inner loop would not reach the next filter line, so this flag carries
    // the match out.
    bool par = false;
    for (const ParData& p : kPares)
      if (linha == p.filtro) {
        // A repeated name keeps the place of its first mention.
        if (std::find(v.pares.begin(), v.pares.end(), linha) == v.pares.end()) v.pares.push_back(linha);
        par = true;
      }
    if (par) {
      // Only the general pair has labels that can change, and the node text must be equal in full,
      // number included. The second label is emptied, so the first one speaks for both editors.
      // The report's other pair, dtemissao, is not affected.
      if (linha == "data" && no == "415 - Analítico IQF") {
        v.rotuloInicial = "Avaliação IQF";
        v.rotuloFinal.clear();
      }
      continue;
    }
    // The combo is in neither table, so it needs its own test before the tab lookup, which would
    // drop it. Report 55 is the row that asks for it.
    if (linha == "cbxquebra") {
      v.quebra = true;
      continue;
    }
    const Aba* a = AbaDoFiltro(linha);
    if (!a) continue;  // "rota", a blank line
    // The prefix is already gone at this point, so a user report's "cdcntcusto" obeys the same
    // company switch.
    if (linha == "cntcusto" && !cntcusto) continue;
    // Free-text tabs have an empty table name and nothing to look up, so they are not checked. A
    // null existe turns the check off and keeps the tabs whatever the database holds; it has to be
    // tested before the call.
    if (*a->tabela && existe && !existe(a->tabela)) continue;
    abas.push_back(linha);
  }
  // In page order, each once.
  for (const Aba& a : kAbas)
    if (std::find(abas.begin(), abas.end(), a.filtro) != abas.end()) v.abas.push_back(a.filtro);
  return v;
}

}  // namespace orvane::reports::filtros
