/*
 * Keeps a fixed catalogue of the product history queries and answers three questions about it:
 * which lists exist, whether the database has the tables one of them reads, and what a
 * double-click on a cell opens. montar builds the catalogue once, Listas keeps it for the rest of
 * the program, and Lista finds an entry by its key. Disponivel and Abertura both start from Lista,
 * so a key it does not know gives false in one and an empty result in the other. The SQL is only
 * stored here, with its parameters still to be bound by whoever runs it.
 */
#include "stock/products/controller/consulta_produto.h"

#include "core/text.h"
#include "persistence/rotina/interbase.h"

namespace orvane::stock {

namespace {

using C = ColunaConsultaProduto;
using A = AberturaConsultaProduto;

// Each statement filters on the company and the product of the item or history table. Where that
// table is itself on the right of a LEFT JOIN, as ITSAIDA is in "cliente", the filter drops the
// rows without a match, so a document without this product never shows. "cliente" and "fornecedor"
// return one row per party: quantities and totals are summed, but VLUNITARIO is the plain average
// of the item rows. Ten units at 2.00 and one unit at 4.00 show 3.00, not the weighted 2.18.
std::vector<ListaConsultaProduto> montar() {
  // The two service order lists share this text and differ in the item table alone, whose place is
  // held by "@". The alias i after the mark lets the rest of the statement stay the same for both
  // tables, so a column named with I. must exist in itordserv and in itordservexterno.
  const std::string ordserv =
      "SELECT o.NUordserv,o.dtentrada,S.NMSTordserv,o.CDCLIENTE,C.RZSOCIAL,I.QTITEM,I.VLUNITARIO,I.CDORDSERV,"
      "I.VLTOTAL FROM ordserv o LEFT JOIN @ i ON o.CDordserv=I.CDordserv AND I.CDEMPRESA=O.CDEMPRESA LEFT JOIN "
      "STordserv s ON o.CDSTordserv=S.CDSTordserv AND S.CDEMPRESA=O.CDEMPRESA LEFT JOIN CLIENTE c ON "
      "C.CDCLIENTE=o.CDCLIENTE AND C.CDEMPRESA=O.CDEMPRESA WHERE I.CDEMPRESA=:CDEMPRESA AND I.CDPRODUTO=:cdproduto "
      "ORDER BY I.CDordserv DESC";
  // Works on a copy, since the template is used twice: a replacement in ordserv itself would leave
  // no mark for the second list.
  auto comItens = [&ordserv](const std::string& tabela) {
    std::string s = ordserv;
    // Replaces the first "@" and no other, so the template must hold exactly one. With "itordserv"
    // the text becomes "LEFT JOIN itordserv i ON". Without a mark, find returns npos and replace
    // throws std::out_of_range, which would come out of the first call to Listas.
    s.replace(s.find('@'), 1, tabela);
    return s;
  };
  // Shared by both service order lists. CDORDSERV is selected but has no column here: the row
  // still needs it, because a double-click on NUORDSERV opens the order by that code. VLTOTAL and
  // the other fields must match names in the SELECT of the template.
  const std::vector<C> colunasOrdserv = {{"NUORDSERV", "Código"},     {"DTENTRADA", "Entrada"},
                                         {"NMSTORDSERV", "Status"},   {"CDCLIENTE", "Cód Cliente"},
                                         {"RZSOCIAL", "Razão Social do Cliente"}, {"QTITEM", "Quantidade"},
                                         {"VLUNITARIO", "Valor Unitário"}, {"VLTOTAL", "Total"}};
  // An entry is written in the member order of ListaConsultaProduto: key, button, action,
  // statement, columns, tables, openings. Field names are in upper case because unquoted SQL names
  // come back that way, even where the statement writes them in lower case. When a statement
  // changes, its table list must follow, or Disponivel tests the wrong tables. An opening may name
  // a selected field that is not displayed: "pedido" is clicked on NUPEDIDO but opened by
  // CDPEDIDO. "hcustomedio" and "itlote" have no openings, and only the average cost column asks
  // for four decimals.
  return {
      {"cliente", "Cliente", "actconsultacliente",
       "SELECT C.CDCLIENTE,C.RZSOCIAL,C.DSENDERECO,C.NMBAIRRO,M.NMMUNICIPIO,U.SGUF,SUM(I.QTITEM) QTITEM,"
       "AVG(I.VLUNITARIO) VLUNITARIO,SUM(I.VLTOTAL) VLTOTAL FROM SAIDA s LEFT JOIN CLIENTE c ON S.CDCLIENTE=C.CDCLIENTE "
       "AND C.CDEMPRESA=S.CDEMPRESA LEFT JOIN MUNICIPIO m ON M.CDMUNICIPIO=C.CDMUNICIPIO LEFT JOIN UF u ON "
       "U.CDUF=C.CDUF LEFT JOIN ITSAIDA i ON I.CDSAIDA=S.CDSAIDA AND I.CDEMPRESA=S.CDEMPRESA WHERE "
       "I.CDEMPRESA=:CDEMPRESA AND I.CDPRODUTO=:cdproduto GROUP BY C.CDCLIENTE,C.RZSOCIAL,C.DSENDERECO,C.NMBAIRRO,"
       "M.NMMUNICIPIO,U.SGUF",
       {{"CDCLIENTE", "Código"}, {"RZSOCIAL", "Razão Social"}, {"DSENDERECO", "Endereço"}, {"NMBAIRRO", "Bairro"},
        {"NMMUNICIPIO", "Município"}, {"SGUF", "UF"}, {"QTITEM", "Quantidade"}, {"VLUNITARIO", "Média"},
        {"VLTOTAL", "Total"}},
       {"saida", "cliente", "municipio", "uf", "itsaida"},
       {{"CDCLIENTE", A{"cliente", "CDCLIENTE"}}}},
      {"fornecedor", "Fornecedor", "actconsultafornecedor",
       "SELECT F.CDFORNECEDOR,F.RZSOCIAL,F.DSENDERECO,F.NMBAIRRO,m.nmmunicipio,U.SGUF,SUM(I.QTITEM) QTITEM,"
       "AVG(I.VLUNITARIO) VLUNITARIO,SUM(I.VLTOTAL) VLTOTAL FROM entrada e LEFT JOIN fornecedor f ON "
       "E.CDFORNECEDOR=F.CDFORNECEDOR AND F.CDEMPRESA=E.CDEMPRESA left join municipio m on m.cdmunicipio=f.cdmunicipio "
       "LEFT JOIN UF u ON U.CDUF=F.CDUF LEFT JOIN ITENTRADA i ON I.CDENTRADA=E.CDENTRADA AND I.CDEMPRESA=E.CDEMPRESA "
       "WHERE I.CDEMPRESA=:CDEMPRESA AND I.CDPRODUTO=:cdproduto GROUP BY F.CDFORNECEDOR,F.RZSOCIAL,F.DSENDERECO,"
       "F.NMBAIRRO,m.nmmunicipio,U.SGUF",
       {{"CDFORNECEDOR", "Código"}, {"RZSOCIAL", "Razão Social"}, {"DSENDERECO", "Endereço"},
        {"NMBAIRRO", "Bairro"}, {"NMMUNICIPIO", "Município"}, {"SGUF", "UF"}, {"QTITEM", "Quantidade"},
        {"VLUNITARIO", "Média Valor"}, {"VLTOTAL", "Total"}},
       {"entrada", "fornecedor", "municipio", "uf", "itentrada"},
       {{"CDFORNECEDOR", A{"fornecedor", "CDFORNECEDOR"}}}},
      {"orcamento", "Orçamento", "actconsultaorcamento",
       "SELECT I.CDORCAMENTO,o.DTEMISSAO,S.NMSTORCAMENTO,O.CDCLIENTE,C.RZSOCIAL,I.QTITEM,I.VLUNITARIO,I.VLTOTAL FROM "
       "ITORCAMENTO i LEFT JOIN ORCAMENTO O ON O.CDORCAMENTO=I.CDORCAMENTO AND O.CDEMPRESA=I.CDEMPRESA LEFT JOIN "
       "STORCAMENTO s ON O.CDSTORCAMENTO=S.CDSTORCAMENTO LEFT JOIN CLIENTE c ON C.CDCLIENTE=O.CDCLIENTE AND "
       "C.CDEMPRESA=O.CDEMPRESA WHERE I.CDEMPRESA=:CDEMPRESA AND I.CDPRODUTO=:cdproduto ORDER BY I.CDORCAMENTO DESC",
       {{"CDORCAMENTO", "Código"}, {"DTEMISSAO", "Emissão"}, {"NMSTORCAMENTO", "Status"},
        {"CDCLIENTE", "Cód Cliente"}, {"RZSOCIAL", "Razão Social do Cliente"}, {"QTITEM", "Quantidade"},
        {"VLUNITARIO", "Valor Unitário"}, {"VLTOTAL", "Total"}},
       {"itorcamento", "orcamento", "storcamento", "cliente"},
       {{"CDORCAMENTO", A{"orcamento", "CDORCAMENTO"}}}},
      {"pedido", "Pedido", "actconsultapedido",
       "SELECT I.CDPEDIDO,P.NUPEDIDO,P.DTEMISSAO,S.NMSTPEDIDO,P.CDCLIENTE,C.RZSOCIAL,I.QTITEM,I.VLUNITARIO,I.VLTOTAL,"
       "I.QTATENDIDA FROM ITPEDIDO I LEFT JOIN PEDIDO p ON P.CDPEDIDO=I.CDPEDIDO AND P.CDEMPRESA=I.CDEMPRESA LEFT JOIN "
       "STPEDIDO s ON P.CDSTPEDIDO=S.CDSTPEDIDO AND S.CDEMPRESA=P.CDEMPRESA LEFT JOIN CLIENTE c ON "
       "C.CDCLIENTE=P.CDCLIENTE AND C.CDEMPRESA=P.CDEMPRESA WHERE I.CDEMPRESA=:CDEMPRESA AND I.CDPRODUTO=:cdproduto "
       "ORDER BY I.CDPEDIDO DESC",
       {{"NUPEDIDO", "Código"}, {"DTEMISSAO", "Emissão"}, {"NMSTPEDIDO", "Status"}, {"CDCLIENTE", "Cód Cliente"},
        {"RZSOCIAL", "Razão Social do Cliente"}, {"QTITEM", "Quantidade"}, {"QTATENDIDA", "Qtd Atendida"},
        {"VLUNITARIO", "Valor Unitário"}, {"VLTOTAL", "Total"}},
       {"itpedido", "pedido", "stpedido", "cliente"},
       {{"NUPEDIDO", A{"pedido", "CDPEDIDO"}}}},
      {"saida", "Nota Fiscal", "actconsultasaida",
       "SELECT S.NUSAIDA,T.NMTPSAIDA,S.DTEMISSAO,S.CDCLIENTE,C.RZSOCIAL,I.CDCFOP,I.QTITEM,I.VLUNITARIO,I.VLTOTAL,"
       "I.ALICMS,I.NUSTICMS,I.CDSAIDA,I.NUPEDIDO,I.ALIPI FROM itSAIDA i LEFT JOIN SAIDA s ON S.CDSAIDA=I.CDSAIDA AND "
       "S.CDEMPRESA=I.CDEMPRESA LEFT JOIN TPSAIDA t ON T.CDTPSAIDA=S.CDTPSAIDA AND T.CDEMPRESA=S.CDEMPRESA LEFT JOIN "
       "CLIENTE c ON C.CDCLIENTE=S.CDCLIENTE AND C.CDEMPRESA=S.CDEMPRESA WHERE I.CDEMPRESA=:CDEMPRESA AND "
       "I.CDPRODUTO=:cdproduto ORDER BY I.CDSAIDA DESC",
       {{"NUSAIDA", "Documento"}, {"NMTPSAIDA", "Tipo"}, {"DTEMISSAO", "Emissão"}, {"CDCLIENTE", "Cód Cliente"},
        {"RZSOCIAL", "Razão Social do Cliente"}, {"CDCFOP", "CFOP"}, {"NUSTICMS", "ST ICMS"}, {"ALICMS", "% ICMS"},
        {"ALIPI", "% IPI"}, {"QTITEM", "Quantidade"}, {"VLUNITARIO", "Valor Unitário"}, {"VLTOTAL", "Total"},
        {"NUPEDIDO", "Pedido"}},
       {"itsaida", "saida", "tpsaida", "cliente"},
       {{"NUSAIDA", A{"saida", "CDSAIDA"}}}},
      {"entrada", "Compra", "actconsultaentrada",
       "SELECT E.NUENTRADA,t.nmtpentrada,E.DTEMISSAO,E.DTSAIDA,E.NUDOCFISCALICMS,E.CDFORNECEDOR,F.RZSOCIAL,I.CDCFOP,"
       "I.QTITEM,I.VLUNITARIO,I.VLTOTAL,I.ALICMS,I.ALIPI,I.CDENTRADA,i.nusticms FROM itENTRADA i LEFT JOIN ENTRADA e "
       "ON E.CDENTRADA=I.CDENTRADA AND E.CDEMPRESA=I.CDEMPRESA left join tpentrada t on t.cdtpentrada=e.cdtpentrada "
       "AND T.CDEMPRESA=E.CDEMPRESA LEFT JOIN FORNECEDOR f ON F.CDFORNECEDOR=E.CDFORNECEDOR AND "
       "F.CDEMPRESA=E.CDEMPRESA WHERE I.CDEMPRESA=:CDEMPRESA AND I.CDPRODUTO=:cdproduto ORDER BY E.CDENTRADA DESC",
       {{"NUENTRADA", "Documento"}, {"NMTPENTRADA", "Tipo"}, {"DTEMISSAO", "Emissão"}, {"DTSAIDA", "Entrada"},
        {"NUDOCFISCALICMS", "Doc Fiscal"}, {"CDFORNECEDOR", "Cód Fornecedor"},
        {"RZSOCIAL", "Razão Social do Fornecedor"}, {"CDCFOP", "CFOP"}, {"QTITEM", "Quantidade"},
        {"VLUNITARIO", "Valor Unitário"}, {"VLTOTAL", "Total"}, {"NUSTICMS", "ST ICMS"}, {"ALICMS", "% ICMS"},
        {"ALIPI", "% IPI"}},
       {"itentrada", "entrada", "tpentrada", "fornecedor"},
       {{"NUENTRADA", A{"entrada", "CDENTRADA"}}}},
      {"movto", "Mov. Estoque", "actconsultamovto",
       "SELECT ITMOVTO.CDMOVTO,MOVTO.DTEMISSAO,TPMOVTO.NMTPMOVTO,CNTCUSTO.NUNIVEL||' - '||CNTCUSTO.NMCNTCUSTO "
       "NMCNTCUSTO,ITMOVTO.QTITEM,ITMOVTO.VLUNITARIO,SAIDA.NUSAIDA,movto.cdordproducao,ITMOVTO.VLTOTAL FROM ITMOVTO "
       "LEFT JOIN MOVTO ON MOVTO.CDMOVTO=ITMOVTO.CDMOVTO and ITMOVTO.cdempresa=MOVTO.cdempresa left join itsaida on "
       "itsaida.cdempresa=MOVTO.cdempresa and itsaida.cditsaida=MOVTO.cditsaida LEFT JOIN SAIDA ON "
       "SAIDA.CDEMPRESA=itsaida.CDEMPRESA AND SAIDA.CDSAIDA=itsaida.CDSAIDA LEFT JOIN CNTCUSTO ON "
       "CNTCUSTO.CDCNTCUSTO=ITMOVTO.CDCNTCUSTO and CNTCUSTO.cdempresa=ITMOVTO.cdempresa LEFT JOIN TPMOVTO ON "
       "TPMOVTO.CDTPMOVTO=MOVTO.CDTPMOVTO and TPMOVTO.cdempresa=MOVTO.cdempresa WHERE ITMOVTO.CDEMPRESA=:CDEMPRESA "
       "AND ITMOVTO.CDPRODUTO=:cdproduto ORDER BY MOVTO.DTEMISSAO DESC",
       {{"CDMOVTO", "Código"}, {"DTEMISSAO", "Emissão"}, {"NMTPMOVTO", "Tipo"}, {"NMCNTCUSTO", "Centro Custo"},
        {"QTITEM", "Quantidade"}, {"VLUNITARIO", "Valor Unitário"}, {"VLTOTAL", "Total"},
        {"NUSAIDA", "Nota Fiscal"}, {"CDORDPRODUCAO", "Ordem Produção"}},
       {"itmovto", "movto", "itsaida", "saida", "cntcusto", "tpmovto"},
       {{"CDMOVTO", A{"movto", "CDMOVTO"}}}},
      {"hcustomedio", "Custo Médio", "actconsultahcustomedio",
       "SELECT DTHISTORICO,QTESTOQUE,VLCUSTOMEDIO,VLSALDOVALOR FROM HCUSTOMEDIO WHERE CDPRODUTO=:cdproduto AND "
       "CDEMPRESA=:CDEMPRESA ORDER BY DTHISTORICO DESC",
       {{"DTHISTORICO", "Data"}, {"QTESTOQUE", "Quantidade Estoque"}, {"VLCUSTOMEDIO", "Valor Custo Médio", true},
        {"VLSALDOVALOR", "Saldo Valor"}},
       {"hcustomedio"},
       {}},
      {"ordserv", "Ordem Serviço", "actconsultaordserv", comItens("itordserv"), colunasOrdserv,
       {"ordserv", "itordserv", "stordserv", "cliente"},
       {{"NUORDSERV", A{"ordserv", "CDORDSERV"}}}},
      {"itordservexterno", "Ordem Serviço Externo", "actconsultaitordservexterno", comItens("itordservexterno"),
       colunasOrdserv, {"ordserv", "itordservexterno", "stordserv", "cliente"},
       {{"NUORDSERV", A{"ordserv", "CDORDSERV"}}}},
      {"itlote", "Lote", "actconsultaitlote", "SELECT * FROM itlote WHERE CDPRODUTO=:cdproduto AND CDEMPRESA=:CDEMPRESA",
       {{"CDITLOTE", "Código Lote"}, {"NULOTE", "Nº Lote"}, {"DTFABRICACAO", "Data Fabricação"},
        {"DTVALIDADE", "Data Validade"}, {"NUIMEI", "Nº Série"}, {"QTESTOQUE", "Qtd Estoque"},
        {"QTENTRADA", "Qtd Entrada"}, {"QTSAIDA", "Qtd Saída"}, {"VLCUSTO", "Custo"}, {"VLVENDA", "Valor Venda"}},
       {"itlote"},
       {}},
      {"ordproducao", "Ordem Produção", "actconsultaordproducao",
       "select ordproducao.cdordproducao,ordproducao.dtemissao,ordproducao.dtentrega,ordproducao.DTPRVENTREGA,"
       "ordproducao.qtitem,ordproducao.qtproducao,stordproducao.nmstordproducao,tpordproducao.nmtpordproducao from "
       "ordproducao left join stordproducao on stordproducao.cdstordproducao=ordproducao.cdstordproducao left join "
       "tpordproducao on tpordproducao.cdempresa=ordproducao.cdempresa and "
       "tpordproducao.cdtpordproducao=ordproducao.cdtpordproducao where ordproducao.cdempresa=:cdempresa and "
       "ordproducao.cdproduto=:cdproduto",
       {{"CDORDPRODUCAO", "Código"}, {"DTEMISSAO", "Emissão"}, {"DTPRVENTREGA", "Previsão"},
        {"DTENTREGA", "Entrega"}, {"NMSTORDPRODUCAO", "Status"}, {"NMTPORDPRODUCAO", "Tipo"},
        {"QTITEM", "Quantidade"}, {"QTPRODUCAO", "Produção"}},
       {"ordproducao", "stordproducao", "tpordproducao"},
       {{"CDORDPRODUCAO", A{"ordproducao", "CDORDPRODUCAO"}}}},
      {"ordcompra", "Ord Compra", "actconsultaordcompra",
       "SELECT ORDCOMPRA.CDORDCOMPRA,ORDCOMPRA.DTEMISSAO,STORDCOMPRA.NMSTORDCOMPRA,ORDCOMPRA.CDFORNECEDOR,"
       "FORNECEDOR.RZSOCIAL,ITORDCOMPRA.QTITEM,ITORDCOMPRA.VLUNITARIO,ITORDCOMPRA.VLTOTAL,ITORDCOMPRA.QTATENDIDA FROM "
       "ORDCOMPRA LEFT JOIN ITORDCOMPRA ON ORDCOMPRA.CDORDCOMPRA=ITORDCOMPRA.CDORDCOMPRA AND "
       "ORDCOMPRA.CDEMPRESA=ITORDCOMPRA.CDEMPRESA LEFT JOIN STORDCOMPRA ON "
       "STORDCOMPRA.CDSTORDCOMPRA=ORDCOMPRA.CDSTORDCOMPRA LEFT JOIN FORNECEDOR ON "
       "FORNECEDOR.CDFORNECEDOR=ORDCOMPRA.CDFORNECEDOR AND FORNECEDOR.CDEMPRESA=ORDCOMPRA.CDEMPRESA WHERE "
       "ITORDCOMPRA.CDEMPRESA=:CDEMPRESA AND ITORDCOMPRA.CDPRODUTO=:cdproduto ORDER BY ORDCOMPRA.CDORDCOMPRA DESC",
       {{"CDORDCOMPRA", "Ord Compras"}, {"DTEMISSAO", "Emissão"}, {"NMSTORDCOMPRA", "Status"},
        {"CDFORNECEDOR", "Cód Fornecedor"}, {"RZSOCIAL", "Fornecedor"}, {"QTITEM", "Qtd"},
        {"QTATENDIDA", "Atendido"}, {"VLUNITARIO", "Vl Unitário"}, {"VLTOTAL", "Total"}},
       {"ordcompra", "itordcompra", "stordcompra", "fornecedor"},
       {{"CDORDCOMPRA", A{"ordcompra", "CDORDCOMPRA"}}, {"CDFORNECEDOR", A{"fornecedor", "CDFORNECEDOR"}}}},
      {"requisicao", "Req Material", "actconsultarequisicao",
       "SELECT requisicao.cdrequisicao,requisicao.DTEMISSAO,strequisicao.nmstrequisicao,ITrequisicao.cdordproducao,"
       "itrequisicao.QTITEM,itrequisicao.QTatendida,itrequisicao.dtprevista,itrequisicao.dsobservacao,"
       "itrequisicao.nuplconta,plconta.nmplconta,requisicao.nucntcusto,cntcusto.nmcntcusto FROM requisicao LEFT JOIN "
       "itrequisicao ON requisicao.cdrequisicao=itrequisicao.cdrequisicao and "
       "requisicao.cdempresa=itrequisicao.cdempresa left join plconta on plconta.cdempresa=itrequisicao.cdempresa and "
       "plconta.cdplconta=itrequisicao.cdplconta LEFT JOIN cntcusto on cntcusto.cdempresa=requisicao.cdempresa and "
       "cntcusto.cdcntcusto=requisicao.cdcntcusto LEFT JOIN strequisicao on "
       "strequisicao.cdstrequisicao=requisicao.cdstrequisicao WHERE itrequisicao.CDEMPRESA=:CDEMPRESA AND "
       "itrequisicao.CDPRODUTO=:cdproduto ORDER BY requisicao.DTEMISSAO DESC",
       {{"CDREQUISICAO", "Cód Req Material"}, {"DTEMISSAO", "Dt Emissão"}, {"NMSTREQUISICAO", "Status"},
        {"CDORDPRODUCAO", "Cód Ord Produção"}, {"QTITEM", "Qtd"}, {"QTATENDIDA", "Qtd Atendida"},
        {"DTPREVISTA", "Dt Prevista"}, {"DSOBSERVACAO", "Observação"}, {"NUPLCONTA", "Nº Plano Contas"},
        {"NMPLCONTA", "Plano de Contas"}, {"NUCNTCUSTO", "Nº Centro Custo"}, {"NMCNTCUSTO", "Centro de Custo"}},
       {"requisicao", "itrequisicao", "plconta", "cntcusto", "strequisicao"},
       {{"CDORDPRODUCAO", A{"ordproducao", "CDORDPRODUCAO"}}, {"CDREQUISICAO", A{"requisicao", "CDREQUISICAO"}}}},
  };
}

}  // namespace

// The vector is built at the first call and never changed afterwards, so references and pointers
// into it stay valid while the program runs. Callers may keep the pointer that Lista returns and
// must not free it.
const std::vector<ListaConsultaProduto>& TControllerProdutoConsulta::Listas() {
  // A local static is initialised once even when several threads arrive together. If montar
  // throws, the static stays uninitialised and the next call tries again.
  static const std::vector<ListaConsultaProduto> l = montar();
  return l;
}

// Compares the key exactly, case included: "saida" finds the invoices, "SAIDA" finds nothing. The
// keys are distinct, so the order of the search does not affect the result. Callers must test for
// nullptr before they use the entry.
const ListaConsultaProduto* TControllerProdutoConsulta::Lista(const std::string& chave) {
  for (const ListaConsultaProduto& l : Listas())
    if (l.chave == chave) return &l;
  return nullptr;
}

// Asks the database about the tables of one list and stops at the first one that is missing. A
// database without itordservexterno loses that one list, while "ordserv", which reads itordserv,
// stays available. Nothing is remembered between calls, so a table created later is noticed at the
// next call.
bool TControllerProdutoConsulta::Disponivel(const std::string& chave) {
  const ListaConsultaProduto* l = Lista(chave);
  if (!l) return false;
  // The try covers the table checks because they go to the database. An error there counts as "not
  // available", so the caller shows an empty list instead of receiving an exception.
  try {
    for (const std::string& t : l->tabelas)
      if (!persistence::TInterbase::ExisteTabela(t)) return false;
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

// The column is compared without regard to case, unlike the list's key, so the name may come from
// the grid in either form. For "ordcompra", "cdfornecedor" gives the table "fornecedor" with the
// row field CDFORNECEDOR, and "CDORDCOMPRA" gives the purchase order. For "pedido", "CDCLIENTE"
// gives nothing although the column is displayed. The result is a copy, independent of the
// catalogue.
std::optional<AberturaConsultaProduto> TControllerProdutoConsulta::Abertura(const std::string& chave,
                                                                           const std::string& coluna) {
  const ListaConsultaProduto* l = Lista(chave);
  if (!l) return std::nullopt;
  // The first pair that matches wins, so a column should appear once among a list's openings. The
  // name compared is the clicked column, not the field that holds the code to open.
  for (const auto& [c, a] : l->aberturas)
    if (core::equalsIgnoreCase(c, coluna)) return a;
  return std::nullopt;
}

}  // namespace orvane::stock
