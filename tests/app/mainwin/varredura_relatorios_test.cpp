// Every report a screen names, as the program registers them: the numbered
// nodes of every query screen's tree (the report catalogue's among them) and
// the reports the forms print from their own menus. Each one the program
// ships is stored in a new database, is given back to a database that lacks
// it at the start, and prints: its PDF, read back, shows its title.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "session/classe/permissao.h"
#include "app/modulos.h"
#include "core/text.h"
#include "database/schema.h"
#include "invoicing/invoices/controller/consulta_saida.h"
#include "masterdata/customers/controller/relatorio_cliente.h"
#include "masterdata/representatives/controller/relatorio_representante.h"
#include "core/datetime.h"
#include "finance/bank/cheques/controller/cheque.h"
#include "finance/bank/moves/controller/consulta_movbancario.h"
#include "finance/titles/payables/controller/consulta_autpagto.h"
#include "finance/titles/receivables/controller/consulta_duplicata.h"
#include "platform/db/connection.h"
#include "persistence/rotina/instrucaosql.h"
#include "platform/db/query.h"
#include "receipts/entries/controller/consulta_entrada.h"
#include "reports/catalogue/controller/arvore.h"
#include "reports/catalogue/controller/consulta.h"
#include "reports/catalogue/controller/criterios.h"
#include "reports/catalogue/controller/filtros.h"
#include "reports/print/classe/print.h"
#include "sales/orders/controller/consultapedido.h"
#include "stock/moves/controller/consulta_movto.h"
#include "stock/products/controller/consulta_produto_relatorio.h"
#include "tests/app/mainwin/fixture.h"
#include "tests/platform/report/reading.h"
#include "tests/support/testkit.h"

using namespace orvane;
using namespace orvane::mainwintest;

namespace {

namespace fs = std::filesystem;

// The reports the forms print from their own menus and buttons, outside any
// tree: the documents (orders, quotations, purchases, invoices, titles,
// rentals, service orders, transports, bank slips), the fiscal books'
// prints, the account statements of the cash screen and the daily liquidity
// of the bank-movement screen.
const int kDosFormularios[] = {
    22,  279, 503, 101, 303, 309, 312, 550, 333, 313, 314, 323, 337, 444, 447, 324, 500, 542, 567, 325, 548,
    331, 88,  517, 329, 321, 504, 198, 524, 536, 315, 316, 317, 670, 516, 643, 56,  57,  58,  59,  69,  70,
    425, 468, 469, 470, 64,  98,  142, 152, 197, 334, 487, 310, 336, 445, 326, 159, 160, 432};

// The condition (and the second one) a screen gives the reports whose query
// needs one.
const std::string kExtrato = "m.dtemissao between '03/01/2026' and '03/31/2026' and m.cdempresa=1 and m.cdconta=1";
const std::map<int, std::pair<std::string, std::string>> kCondicoes = {
    {22, {"where ordproducao.cdempresa=1", ""}},
    {279, {"where ordproducao.cdempresa=1", ""}},
    {503, {"where ordproducao.cdempresa=1", ""}},
    {313, {"1 and O.CDEMPRESA=1", ""}},
    {314, {"1 and O.CDEMPRESA=1", ""}},
    {323, {"1 and O.CDEMPRESA=1", ""}},
    {337, {"1 and O.CDEMPRESA=1", ""}},
    {159, {"where hindicadorfinanceiro.cdempresa=1", ""}},
    {160, {"where hindicadorfinanceiro.cdempresa=1", ""}},
    {1, {"where pontotrabalho.cdempresa=1", ""}},
    // The service order's prints: its code and its company.
    {315, {"1", "1"}},
    {316, {"1", "1"}},
    {317, {"1", "1"}},
    {670, {"1", "1"}},
    // The fiscal book's prints: the company and the book (lp1a 1).
    {468, {"1 and lp1a.cdempresa=1", ""}},
    {469, {"1 and lp1a.cdempresa=1", ""}},
    {470, {"1 and lp1a.cdempresa=1", ""}},
    {425, {"1", ""}},
    {56, {"1", "1"}},
    {57, {"1", "1"}},
    {58, {"1", "1"}},
    {59, {"1", "1"}},
    {69, {"1", "1"}},
    {70, {"1", "1"}},
    // The cash screen's statements of account 1 over the month.
    {334, {kExtrato, "1"}},
    {142, {kExtrato, "1"}},
    {152, {kExtrato, "1"}},
    {197, {kExtrato, "1"}},
    {98, {kExtrato, "1"}},
    {487, {"m.dtemissao between '03/01/2026' and '03/31/2026' and m.cdempresa=1", "1"}},
    // The sales order's prints: its code and its company.
    {303, {"1", "1"}},
    {309, {"1", "1"}},
    {312, {"1", "1"}},
    // The receivable title's bill: its code and its company.
    {331, {"3", "1"}},
    // The invoice with its titles, and its bill: its code and its company.
    {517, {"1", "1"}},
    {325, {"1", "1"}},
    // The receipts of the invoice and of the receivable title.
    {548, {"where saida.cdempresa=1 and saida.cdsaida in (1) ", ""}},
    {88, {"where duplicata.CDDUPLICATA=3 and duplicata.cdempresa=1", ""}},
    {542, {"where autpagto.cdautpagto in(1) and autpagto.cdempresa=1", ""}},
    {329, {"where cobranca.cdcobranca=1 and cobranca.cdempresa=1", ""}},
    {516, {"1", "1"}},
    {64, {"where movbancario.cdempresa=1 and movbancario.cdmovbancario=2", ""}},
    {550, {"where pedido.cdempresa=1 and pedido.cdpedido=1", ""}},
    // The quotation search's print of the quotation.
    {333, {"where orcamento.cdempresa=1 and orcamento.cdorcamento in (1)", ""}},
    // The rental billed in April, on an invoice out of March's sales.
    {649, {"where saida.cdempresa=1 and saida.dtemissao between '04/01/2026' and '04/30/2026'", ""}},
    // The dispatch's packing lists.
    {445, {"where transporte.cdempresa=1 and transporte.cdtransporte=1", ""}},
    {336, {"where transporte.cdempresa=1 and transporte.cdtransporte=1", ""}},
};

// What the page shows for a title when it is not the definition's name: the
// purchase order models, the production order and the carrier's receipt
// carry the document's own heading, the labels the product.
const std::map<int, std::string> kTitulos = {
    {313, "Ordem de Compra Nº 1"}, {314, "Ordem de Compra Nº 1"}, {337, "Ordem de Compra Nº 1"},
    {503, "Ordem de Produção 1"},  {465, "PARAFUSO"},         {316, "Abertura da Ordem de Serviço"},
    {326, "Recibo de Pagamento a Autônomo - RPA"},
};

// The codes two screens name for reports of their own (different titles,
// not a day and a month variant of one): one definition holds the command
// and the layout of each, the table the screen's condition names choosing.
// Kept exact both ways: a clash found in the trees that is not handled here
// fails the sweep.
const char* const kPartilhados = "104 250 535";
// Named so by two screens, yet one report: the held-stock history, whose page
// names the kind of party (the invoice screen's "Analítico" is the
// customers'); its nodes print in their own test below.
const char* const kUmRelatorio = "354";

constexpr const char* kSemRegistros = "Não existem Registros para este Relatório.";

// The shipped reports the sweep cannot print, and the message each gives.
const std::map<int, std::string> kNaoImprimem = {
    // The sample holds no fiscal book, bank slip or quality certificate, and
    // its rental has no return: their documents' prints find nothing.
    {56, kSemRegistros},
    {57, kSemRegistros},
    {58, kSemRegistros},
    {59, kSemRegistros},
    {69, kSemRegistros},
    {70, kSemRegistros},
    {468, kSemRegistros},
    {469, kSemRegistros},
    {470, kSemRegistros},
    {425, "Livro fiscal 1 não encontrado."},
    {536, kSemRegistros},
    {643, kSemRegistros},
    {310, "Código do certificado inválido"},
    // Exports of the settlements to a spreadsheet, not printed pages.
    {222, "Não existem registros para serem exportados."},
    {223, "Não existem registros para serem exportados."},
};

// The number a tree node starts with ("062 - Lista", "^174 - ..."); 0 for none.
int codigoDoNo(const std::string& no) {
  std::size_t i = no.rfind('^', 0) == 0 ? 1 : 0, j = i;
  while (j < no.size() && no[j] >= '0' && no[j] <= '9') ++j;
  if (j == i || no.compare(j, 3, " - ") != 0) return 0;
  return std::stoi(no.substr(i, j - i));
}

// A code a screen's tree names: the screen (its form) and the node.
struct Nomeacao {
  int cd;
  std::string form, no;
};

std::vector<Nomeacao> nomeacoes() {
  std::vector<Nomeacao> r;
  for (const auto& [form, nos] : app::ArvoresDireitos())
    for (const std::string& no : nos)
      if (const int cd = codigoDoNo(no); cd > 0) r.push_back({cd, form, no});
  return r;
}

// The node's title without its number and without the words that only tell
// the period ("Diário", "Mensal"): the day and month variants of one report
// are one report.
std::string tituloDoNo(const std::string& no) {
  std::string t = no.substr(no.find(" - ") + 3);
  for (const char* periodo : {"Diário", "Diária", "Mensal"}) t = core::replaceAll(t, periodo, "");
  std::istringstream in(t);
  std::string r;
  for (std::string w; in >> w;) r += (r.empty() ? "" : " ") + w;
  return r;
}

// The codes two screens name with different titles, with each screen's nodes
// of the code.
std::map<int, std::vector<Nomeacao>> conflitos(const std::vector<Nomeacao>& todas) {
  std::map<int, std::vector<Nomeacao>> porCodigo, r;
  for (const Nomeacao& n : todas) porCodigo[n.cd].push_back(n);
  for (const auto& [cd, ns] : porCodigo)
    for (const Nomeacao& a : ns)
      for (const Nomeacao& b : ns)
        if (a.form != b.form && tituloDoNo(a.no) != tituloDoNo(b.no)) r[cd] = ns;
  return r;
}

std::set<int> numeros(const char* texto) {
  std::set<int> r;
  std::istringstream in(texto);
  for (int n; in >> n;) r.insert(n);
  return r;
}

std::string lista(const std::set<int>& s) {
  std::string r;
  for (int n : s) r += (r.empty() ? "" : " ") + std::to_string(n);
  return r;
}

class VarreduraRelatorios : public JanelaFixture {
 protected:
  void SetUp() override {
    JanelaFixture::SetUp();
    chaves(true);
    app::registerAllForms();
    abrirJanela();
    pasta = testkit::testDir() / ("varredura-relatorios-" + std::to_string(::getpid()));
    fs::create_directories(pasta);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(pasta, ec);
    JanelaFixture::TearDown();
  }

  // Every code a screen names, with where it is named ("FORM > node").
  std::map<int, std::string> nomeados() {
    std::map<int, std::string> r;
    for (const auto& [form, nos] : app::ArvoresDireitos())
      for (const std::string& no : nos)
        if (const int cd = codigoDoNo(no); cd > 0) r.emplace(cd, form + " > " + no);
    for (int cd : kDosFormularios) r.emplace(cd, "a form's own print");
    return r;
  }
  std::map<int, std::string> armazenados() {
    std::map<int, std::string> r;
    platform::db::Query q(sessao->confire());
    q.setSql("select cdreport, nmreport from report");
    q.open();
    for (; !q.eof(); q.next()) r[q.field("cdreport").asInteger()] = q.field("nmreport").asString();
    return r;
  }

  // The request the invoice, goods-receipt, product, finance, stock move,
  // sales order, representative and customer query screens and the
  // catalogue build for their node (their conditions and dates come in
  // several parts, or as block rules kept in `bloco`), over March 2026 (a day
  // the report takes alone is the 31st, a day range the month).
  static void pedidoDaTela(const std::string& onde, reports::TParamReport& r, persistence::TInstrucaoSQL& bloco) {
    const std::size_t sep = onde.find(" > ");
    if (sep == std::string::npos) return;
    const std::string form = core::lowerAscii(onde.substr(0, sep)), no = onde.substr(sep + 3);
    const core::Date fim = core::Date::fromCivil(2026, 3, 31);
    auto pedido = [&](const std::optional<masterdata::PedidoRelatorio>& p) {
      if (!p) return;
      r.sqlwhere = p->sqlwhere;
      r.sqlwhere2 = p->sqlwhere2;
      r.sqlwhere3 = p->sqlwhere3;
      if (p->parametro) {
        r.dti = p->dti;
        r.dtf = p->dtf;
      }
    };
    if (form == finance::TControllerConsultaDuplicata::kForm) {
      using CD = finance::TControllerConsultaDuplicata;
      CD::Selecao s;
      s.emissaoi = r.dti;
      s.emissaof = r.dtf;
      const bool faixa = CD::Relatorio(no) == 521 || CD::Relatorio(no) == 529;
      s.inicial = faixa ? r.dti : fim;
      s.final = r.dtf;
      pedido(CD::Gerar({"Relatório", no}, s));
    } else if (form == finance::TControllerConsultaAutpagto::kForm) {
      finance::TControllerConsultaAutpagto::Selecao s;
      s.emissaoi = r.dti;
      s.emissaof = r.dtf;
      s.inicial = fim;
      pedido(finance::TControllerConsultaAutpagto::Gerar({"Relatório", no}, s));
    } else if (form == finance::TControllerConsultaMovBancario::kForm) {
      finance::TControllerConsultaMovBancario::Selecao s;
      s.dti = r.dti;
      s.dtf = r.dtf;
      if (const auto p = finance::TControllerConsultaMovBancario::Gerar({"Relatório", no}, s)) {
        r.sqlwhere = p->sqlwhere;
        r.sqlwhere2 = p->sqlwhere2;
        r.sqlwhere3 = p->sqlwhere3;
        if (p->porParametro) {
          r.dti = p->dti;
          r.dtf = p->dtf;
        }
      }
    } else if (form == finance::TControllerConsultaCheque::kForm) {
      finance::TControllerConsultaCheque::Filtro f;
      f.emissaoi = r.dti;
      f.emissaof = r.dtf;
      r.sqlwhere = finance::TControllerConsultaCheque::Where(f);
    } else if (form == invoicing::TControllerConsultaSaida::kForm) {
      invoicing::TControllerConsultaSaida c;
      c.cdempresa = 1;
      c.dti = r.dti;
      c.dtf = r.dtf;
      if (const auto i = c.ImpressaoDe(no)) {
        r.sqlwhere = i->sqlwhere;
        r.sqlwhere2 = i->sqlwhere2;
        r.sqlwhere3 = i->sqlwhere3;
        if (c.RegrasBloco(*i, bloco)) {
          r.parBloco = &bloco;
          r.dstitulo = i->titulo;
        }
      }
    } else if (form == reports::TConsulta::kForm) {
      // The catalogue's WHERE texts of the node: one text over the issue range
      // (the service orders over their entry), or each text over its date pairs.
      const auto ex = reports::filtros::ExecucaoDoCodigo(reports::arvore::CodigoDoNo(no));
      if (!ex || !r.sqlwhere.empty()) return;
      reports::TConsulta c;
      c.estado.cdempresa = 1;
      c.estado.hojeBanco = [] { return core::Date::fromCivil(2026, 3, 31); };
      if (ex->chamada == reports::filtros::Chamada::Codigo && *ex->where && !*ex->where2) {
        const std::string where = ex->where;
        const bool entrada =
            where == "WhereOrdServ" || where == "WhereOrdServSemProduto" || where == "WhereOrdServQuebra";
        c.estado.datas[entrada ? "dtentrada" : "dtemissao"] = {r.dti, r.dtf};
        // The supplier ratings' text refuses to run without its general period.
        if (where == "WhereIQFGlobal") c.estado.datas["data"] = {r.dti, r.dtf};
        r.sqlwhere = reports::criterios::Montar(ex->where, c.estado);
        // The break of the service orders, stored for the layout as the catalogue does.
        if (where == "WhereOrdServQuebra")
          app::TSessao::instance()->qreportvfieldquebra = "'nm" + reports::criterios::ColunaQuebra(c.estado.quebra) + "'";
        return;
      }
      for (const char* par : {"data", "dtemissao", "dtentrada", "dtsaida", "dtentrega", "dtprventrega", "dttermino"})
        c.estado.datas[par] = {r.dti, r.dtf};
      r.sqlwhere = c.Where(ex->where);
      if (*ex->where2) r.sqlwhere2 = c.Where(ex->where2);
      if (*ex->where3) r.sqlwhere3 = c.Where(ex->where3);
    } else if (form == stock::TControllerConsultaProduto::kForm) {
      for (const stock::NoConsultaProduto& n : stock::TControllerConsultaProduto::Relatorios()) {
        if (n.texto != no) continue;
        stock::FiltroConsultaProduto f;
        f.cdempresa = 1;
        f.dti = r.dti;
        f.dtf = r.dtf;
        const stock::PedidoRelatorioProduto p = stock::TControllerConsultaProduto::Pedido(n, f);
        r.sqlwhere = p.sqlwhere;
        r.sqlwhere2 = p.sqlwhere2;
      }
    } else if (form == receipts::TControllerConsultaEntrada::kForm) {
      receipts::TControllerConsultaEntrada c;
      c.cdempresa = 1;
      c.dtemissaoi = r.dti;
      c.dtemissaof = r.dtf;
      const receipts::TControllerConsultaEntrada::Impressao i = c.ImpressaoDe(no);
      r.sqlwhere = i.sqlwhere;
      r.sqlwhere2 = i.sqlwhere2;
    } else if (form == stock::TControllerConsultaMovto::kForm) {
      if (const stock::NoConsultaMovto* n = stock::TControllerConsultaMovto::No(no)) {
        stock::FiltroMovto f;
        f.cdempresa = 1;
        f.dti = r.dti;
        f.dtf = r.dtf;
        r.sqlwhere = stock::TControllerConsultaMovto::Where(f, n->comGrupos);
      }
    } else if (form == sales::TControllerConsultaPedido::kForm) {
      for (const sales::RelatorioConsultaPedido& n : sales::TControllerConsultaPedido::Relatorios(true, true, true)) {
        if (n.texto != no) continue;
        sales::FiltroConsultaPedido f;
        f.emissaoi = r.dti;
        f.emissaof = r.dtf;
        r.sqlwhere = sales::TControllerConsultaPedido::Condicao(n.conjunto, n.numero, f);
      }
    } else if (form == masterdata::TControllerRelatorioRepresentante::kForm) {
      masterdata::TControllerRelatorioRepresentante::Filtro f;
      f.emissaoi = r.dti;
      f.emissaof = r.dtf;
      daTela(masterdata::TControllerRelatorioRepresentante::Pedido(no, f, 1), r);
    } else if (form == masterdata::TControllerRelatorioCliente::kForm) {
      masterdata::TControllerRelatorioCliente::Filtro f;
      f.dti = r.dti;
      f.dtf = r.dtf;
      daTela(masterdata::TControllerRelatorioCliente::Pedido(no, f, 1), r);
    }
  }
  static void daTela(const masterdata::PedidoRelatorio& p, reports::TParamReport& r) {
    r.sqlwhere = p.sqlwhere;
    r.sqlwhere2 = p.sqlwhere2;
    if (p.parametro) {
      r.dti = p.dti;
      r.dtf = p.dtf;
    }
  }

  // The print of `cd` to a PDF in `pasta` named `prefixo` and the code, over
  // March 2026, with the condition the sweep gives it or its screen's.
  reports::TParamReport pedido(int cd, const std::string& onde, persistence::TInstrucaoSQL& bloco,
                               const std::string& prefixo) const {
    reports::TParamReport r;
    r.inicializar();
    r.cdreport = cd;
    r.dti = core::Date::fromCivil(2026, 3, 1);
    r.dtf = core::Date::fromCivil(2026, 3, 31);
    if (auto w = kCondicoes.find(cd); w != kCondicoes.end()) std::tie(r.sqlwhere, r.sqlwhere2) = w->second;
    else pedidoDaTela(onde, r, bloco);
    r.dssaida = "pdf";
    r.dspath = pasta.string();
    r.nucodigo = prefixo + std::to_string(cd);
    return r;
  }

  // Prints report cd over March 2026 with the condition its screen (named
  // where) gives, into `texto` as a reader sees it; the refusal otherwise.
  std::string imprimir(int cd, const std::string& onde, std::string& texto) {
    persistence::TInstrucaoSQL bloco;
    reports::TParamReport r = pedido(cd, onde, bloco, "r");
    person.clear();
    try {
      reports::TfrmPrint::print(r);
    } catch (const std::exception& e) {
      return e.what();
    }
    const fs::path pdf = pasta / (r.nucodigo + ".pdf");
    if (!fs::exists(pdf)) return "(no PDF)";
    // The "fi" and "fl" ligatures the fonts draw read back as letters.
    texto = core::replaceAll(
        core::replaceAll(testreport::joinLines(testreport::lines(testreport::pdfText(pdf))), "\xEF\xAC\x81", "fi"),
        "\xEF\xAC\x82", "fl");
    return {};
  }

  // A few documents of company 1 in March 2026, of each kind the reports read.
  void semear() {
    platform::db::Connection& c = sessao->confire();
    for (const char* sql : {
             "insert into rmatividade (cdempresa, cdrmatividade, nmrmatividade) values (1, 1, 'INDUSTRIA')",
             "insert into cliente (cdempresa, cdcliente, nmcliente, cdrmatividade, cduf, dtcadastro, dtcadastrosocio, "
             "dtdesfiliacao, dtfundacao) values (1, 1, 'ALFA', 1, 35, '2026-03-02', '2026-03-02', '2026-03-20', "
             "'2001-03-12')",
             // A customer that never bought, with a title long past due.
             "insert into cliente (cdempresa, cdcliente, nmcliente, nufone1) values (1, 2, 'BETA', '1133334444')",
             // BETA's birthday falls in the month: the customers' birthday list.
             "update cliente set dtnascimento='1985-03-15' where cdcliente=2",
             "insert into duplicata (cdempresa, cdduplicata, cdcliente, nuduplicata, dtemissao, dtvencimento, "
             "dtprorrogacao, vlduplicata, vlsaldo) values (1, 9, 2, '9/1', '2026-02-10', '2026-03-05', '2026-03-05', 80, "
             "80)",
             // A contact and a partner of the customer, with their birthdays in March.
             "insert into itcontcliente (cdempresa, cditcontcliente, cdcliente, nmitcontcliente, dtnascimento) values "
             "(1, 1, 1, 'JOAO', '1980-03-15')",
             "insert into itproprietario (cdempresa, cditproprietario, cdcliente, nmproprietario, dtnascimento) values "
             "(1, 1, 1, 'MARIA', '1975-03-20')",
             "insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, boduplicata) values (1, 1, 'VENDA', 'S')",
             "insert into strepresentante (cdempresa, cdstrepresentante, nmstrepresentante, nucor, bonovo, boalterar, "
             "boexcluir, bogerarinfo, bogerarcliente, bogerarpedido, bogerarsaida) values "
             "(1, 1, 'ATIVO', 0, 'S', 'S', 'S', 'S', 'S', 'S', 'S')",
             "insert into representante (cdempresa, cdrepresentante, cdstrepresentante, nmrepresentante) values "
             "(1, 1, 1, 'REP UM')",
             "insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, dtcadastro, dtvalidadecertificado) values "
             "(1, 1, 'FORN UM', '2026-03-02', '2026-03-31')",
             "insert into transportadora (cdempresa, cdtransportadora, nmtransportadora, nucpf, nuinss) values "
             "(1, 1, 'TRANSP UM', '11144477735', '1234567890')",
             "insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, bomedicamento) values "
             "(1, 1, 'MEDICAMENTOS', 'S', 'S')",
             "insert into grupo (cdempresa, cdgrupo, nmgrupo, nunivel) values (1, 1, 'FIXADORES', '01')",
             "insert into produto (cdempresa, cdproduto, nmproduto, nuclfiscal, cdtpproduto, cdgrupo, vlcustomedio, vlvenda) "
             "values (1, 1, 'PARAFUSO', '73181500', 1, 1, 6.5, 12)",
             "insert into itlote (cdempresa, cditlote, cdproduto, nulote, dtvalidade, vlcusto) values "
             "(1, 1, 1, 'L1', '2027-01-31', 6)",
             // A second product of the same name, critical and never sold.
             "insert into produto (cdempresa, cdproduto, nmproduto, bocritico, qtestmin) values "
             "(1, 2, 'PARAFUSO', 'S', 5)",
             // A stock exit of the product to a cost centre and an account.
             "insert into cntcusto (cdempresa, cdcntcusto, nmcntcusto, nunivel) values (1, 1, 'PRODUCAO', '01')",
             "insert into plconta (cdempresa, cdplconta, nmplconta, nunivel) values (1, 1, 'MATERIAIS', '01')",
             "insert into movto (cdempresa, cdmovto, cdtpmovto, dtemissao) values (1, 1, 1, '2026-03-10')",
             "insert into itmovto (cdempresa, cditmovto, cdmovto, cdproduto, cdcntcusto, cdplconta, qtitem, vlunitario, "
             "vltotal) values (1, 1, 1, 1, 1, 1, 3, 2, 6)",
             // A billing run of March and the customer's contract.
             "insert into faturamento (cdempresa, cdfaturamento, dtfaturamento, dtinicio, dttermino) values "
             "(1, 1, '2026-03-10', '2026-03-01', '2026-03-31')",
             "insert into contrato (cdempresa, cdcontrato, cdcliente, nmcontrato, dtinicio, vlcontrato) values "
             "(1, 1, 1, 'MANUTENCAO', '2026-01-01', 120)",
             "insert into saida (cdempresa, cdsaida, cdcliente, cdtpsaida, cdrepresentante, cdfaturamento, dtemissao, "
             "dtsaida, tpentsai, vltotal, vlfrete, vlcomissao) values (1, 1, 1, 1, 1, 1, '2026-03-10', '2026-03-10', 'S', "
             "110, 10, 5)",
             "insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, qtitem, vltotal, vlfrete, vlcusto, "
             "vlcustomedio, cditlote) values (1, 1, 1, 1, 10, 100, 8, 6, 7, 1)",
             // The order is an exam of one of the customer's employees.
             "insert into paciente (cdempresa, cdpaciente, nmpaciente, cdcliente) values (1, 1, 'PEDRO', 1)",
             "insert into pedido (cdempresa, cdpedido, cdcliente, cdpaciente, dtemissao, vlcomissao) values "
             "(1, 1, 1, 1, '2026-03-10', 5)",
             "insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, qtitem, vltotal) values (1, 1, 1, 1, 10, 100)",
             "insert into pedidotpag (cdempresa, cdpedidotpag, cdpedido, dtvencimento, vlpedidotpag) values "
             "(1, 1, 1, '2026-04-10', 100)",
             // A receipt with the service taxes withheld.
             "insert into entrada (cdempresa, cdentrada, cdfornecedor, cdcliente, dtsaida, dtemissao, vliss, vlirrf, "
             "vlretencao) values (1, 1, 1, 1, '2026-03-10', '2026-03-10', 5, 1.5, 6.5)",
             "insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cdcfop, qtitem, vltotal, vlunitario) "
             "values (1, 1, 1, 1, 1102, 10, 100, 10)",
             // Four of the ten sold come back on a later receipt.
             "insert into entrada (cdempresa, cdentrada, cdfornecedor, dtsaida, dtemissao) values "
             "(1, 2, 1, '2026-03-15', '2026-03-15')",
             "insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, qtitem, vltotal, vlunitario, cditsaida) "
             "values (1, 2, 2, 1, 4, 40, 10, 1)",
             // Three taken out of the stock by an issuing move.
             "insert into tpmovto (cdempresa, cdtpmovto, nmtpmovto, tpmovto) values (1, 9, 'CONSUMO', 'S')",
             "insert into movto (cdempresa, cdmovto, cdtpmovto, dtemissao) values (1, 2, 9, '2026-03-12')",
             "insert into itmovto (cdempresa, cditmovto, cdmovto, cdproduto, qtitem, vlunitario, vltotal) values "
             "(1, 2, 2, 1, 3, 6, 18)",
             // A dispatch carrying the order.
             "insert into transporte (cdempresa, cdtransporte, dtemissao, dtsaida) values (1, 1, '2026-03-11', '2026-03-11')",
             "insert into ittransporte (cdempresa, cdittransporte, cdtransporte, cdpedido, psbruto, vltotal) values "
             "(1, 1, 1, 1, 12.5, 100)",
             // Two hours of overtime of an employee.
             "insert into funcionario (cdempresa, cdfuncionario, nmfuncionario) values (1, 2, 'JOAO')",
             "insert into tprhhora (cdempresa, cdtprhhora, nmtprhhora) values (1, 1, 'EXTRA')",
             "insert into tphoraextra (cdempresa, cdtphoraextra, nmtphoraextra, prhoraextra) values (1, 1, 'NORMAL', 50)",
             "insert into rhhora (cdempresa, cdrhhora, cdtprhhora, dtemissao) values (1, 1, 1, '2026-03-12')",
             "insert into itrhhora (cdempresa, cditrhhora, cdrhhora, cdfuncionario, cdtphoraextra, qtitem) values "
             "(1, 1, 1, 2, 1, 2)",
             "insert into orcamento (cdempresa, cdorcamento, cdcliente, dtemissao) values (1, 1, 1, '2026-03-10')",
             "insert into itorcamento (cdempresa, cditorcamento, cdorcamento, cdproduto, qtitem, vltotal) values "
             "(1, 1, 1, 1, 10, 100)",
             "insert into ordserv (cdempresa, cdordserv, cdcliente, dtentrada) values (1, 1, 1, '2026-03-10')",
             "insert into itordserv (cdempresa, cditordserv, cdordserv, cdproduto, qtitem, vltotal) values "
             "(1, 1, 1, 1, 10, 100)",
             "insert into ordcompra (cdempresa, cdordcompra, cdfornecedor, dtemissao) values (1, 1, 1, '2026-03-10')",
             "insert into itordcompra (cdempresa, cditordcompra, cdordcompra, cdstitordcompra, cdproduto, qtitem, "
             "vltotal) values (1, 1, 1, 1, 1, 10, 100)",
             "insert into duplicata (cdempresa, cdduplicata, cdcliente, dtemissao, dtvencimento, dtprorrogacao, "
             "vlduplicata) values (1, 1, 1, '2026-03-10', '2026-03-25', '2026-03-25', 100)",
             // A receipt of that title, as the balance service writes it.
             "execute block as begin rdb$set_context('USER_TRANSACTION', 'ORVANE_SALDOS', 'S'); "
             "insert into baixa (cdempresa, cdbaixa, cdduplicata, dtbaixa, vlbaixa, vlcomissao) values "
             "(1, 1, 1, '2026-03-20', 100, 5); end",
             "insert into autpagto (cdempresa, cdautpagto, cdfornecedor, dtemissao, vlautpagto) values "
             "(1, 1, 1, '2026-03-10', 100)",
             "insert into conta (cdempresa, cdconta, nmconta) values (1, 1, 'CAIXA')",
             "insert into tarefa (cdempresa, cdtarefa, nmtarefa, cdcliente, dtemissao) values "
             "(1, 1, 'VISITA', 1, '2026-03-10')",
             "insert into requisicao (cdempresa, cdrequisicao, dtemissao) values (1, 1, '2026-03-10')",
             "insert into itrequisicao (cdempresa, cditrequisicao, cdrequisicao, cdproduto, qtitem, qtatendida) values "
             "(1, 1, 1, 1, 4, 1)",
             // An evaluation of the purchase order by one criterion, met.
             "insert into tpcriterioiqf (cdempresa, cdtpcriterioiqf, nmtpcriterioiqf, boativo) values "
             "(1, 1, 'PRAZO DE ENTREGA', 'S')",
             "insert into avaliacaoiqf (cdempresa, cdavaliacaoiqf, cdordcompra, dtemissao) values (1, 1, 1, '2026-03-12')",
             "insert into itavaliacaoiqf (cdempresa, cditavaliacaoiqf, cdavaliacaoiqf, cdtpcriterioiqf, boresposta) values "
             "(1, 1, 1, 1, 'S')",
             // A title of the invoice settled in the month, as the balance service writes it.
             "execute block as begin rdb$set_context('USER_TRANSACTION', 'ORVANE_SALDOS', 'S'); "
             "insert into duplicata (cdempresa, cdduplicata, cdcliente, cdsaida, dtemissao, vlduplicata, dtbaixa, vlbaixa) "
             "values (1, 3, 1, 1, '2026-03-10', 110, '2026-03-20', 110); "
             "insert into baixa (cdempresa, cdbaixa, cdduplicata, dtbaixa, dtapuracao, vlbaixa) "
             "values (1, 4, 3, '2026-03-20', '2026-03-20', 110); end",
             // A bank fee paid from the account, as the balance service writes it.
             "execute block as begin rdb$set_context('USER_TRANSACTION', 'ORVANE_SALDOS', 'S'); "
             "insert into movbancario (cdempresa, cdmovbancario, cdconta, dtemissao, vlpagamento, dshistorico) values "
             "(1, 2, 1, '2026-03-12', 50, 'TARIFA'); end",
             // A bank remittance carrying the open title.
             "insert into setboleto (cdempresa, cdsetboleto, cdconta) values (1, 1, 1)",
             "insert into cobranca (cdempresa, cdcobranca, cdsetboleto, nuremessa, dtemissao, cdtpremessa) values "
             "(1, 1, 1, 7, '2026-03-11', 1)",
             "insert into itcobranca (cdempresa, cditcobranca, cdcobranca, cdduplicata) values (1, 1, 1, 1)",
             "insert into ordproducao (cdempresa, cdordproducao, cdproduto, qtitem, dtemissao) values "
             "(1, 1, 1, 2, '2026-03-10')",
             "insert into apontamento (cdempresa, cdapontamento, cdordproducao, dtemissao, qtduracao, qtproducao) values "
             "(1, 1, 1, '2026-03-10', 1.5, 2)",
             "insert into itordproducaolotesaida (cdempresa, cditordproducaolotesaida, cdordproducao, qtitem, "
             "nulote) values (1, 1, 1, 2, 'L1')",
             "insert into hindicadorfinanceiro (cdempresa, dtsaldo, vlduplicata, vlautpagto, vlestoque, "
             "prliquidezseca, prliquidezcorrente) values (1, '2026-03-10', 100, 50, 20, 1.6, 2)",
             // The finance screens' and the tasks' reports: due dates and the
             // invoice of the open receivable, the payable's due date, a
             // cheque received, an advance each way, two days of the account's
             // balance, the three spreads of an entry, a task with an action,
             // an employee's birthday, the supplier critical for purchases,
             // an appointment on the production order, late on its forecast, its
             // cost and the invoice item it was billed on,
             // a CT-e with its carrier's receipt and invoice, the quotation's
             // item declined, a rental billed on the invoice,
             // and (last, as the balance service writes them) an issued cheque,
             // a receivable of a renegotiation settled in March with a return
             // and interest not received, and a payable paid with interest.
             "update duplicata set dtvencimento='2026-03-25', dtprorrogacao='2026-03-25', cdsaida=1 where cdduplicata=1",
             "update autpagto set dtvencimento='2026-03-25', dtprorrogacao='2026-03-25' where cdautpagto=1",
             "insert into cheque (cdempresa, cdcheque, cdcliente, cdbanco, nucheque, dtemissao, dtentrada, dtvencimento, "
             "vlcheque, vlsaldo) values (1, 1, 1, 1, '000101', '2026-03-05', '2026-03-06', '2026-03-20', 80, 80)",
             "insert into adntcliente (cdempresa, cdadntcliente, cdcliente, vladntcliente, dtemissao) values "
             "(1, 1, 1, 50, '2026-03-05')",
             "insert into adntfornecedor (cdempresa, cdadntfornecedor, cdfornecedor, vladntfornecedor, dtemissao) values "
             "(1, 1, 1, 40, '2026-03-05')",
             "insert into hcontasaldo (cdempresa, cdconta, dthcontasaldo, vlentrada, vlsaida, vlsaldo) values "
             "(1, 1, '2026-02-27', 500, 0, 500)",
             "insert into hcontasaldo (cdempresa, cdconta, dthcontasaldo, vlentrada, vlsaida, vlsaldo) values "
             "(1, 1, '2026-03-12', 0, 100, 400)",
             "insert into funcionario (cdempresa, cdfuncionario, nmfuncionario, dtnascimento) values "
             "(1, 1, 'ANA', '1990-03-15')",
             "update fornecedor set bocritico='S', tppessoa='J', dtcadastro='2026-03-02' where cdfornecedor=1",
             "insert into equipamento (cdempresa, cdequipamento, nmequipamento, qtsaldo) values (1, 1, 'PRENSA', 0)",
             "update ordproducao set cdstordproducao=1, cdequipamento=1, qthoraorcada=4, dtprventrega='2026-03-20', "
             "vlcusto=60 where cdordproducao=1",
             "update itsaida set cdordproducao=1 where cditsaida=1",
             // The order's material, bought on the purchase order.
             "insert into itordproducaomaterial (cdempresa, cditordproducaomaterial, cdordproducao, cdproduto, qtitem) "
             "values (1, 1, 1, 1, 4)",
             "update itordcompra set cdordproducao=1, cditordproducaomaterial=1 where cditordcompra=1",
             "insert into apontamento (cdempresa, cdapontamento, cdordproducao, cdfuncionario, dtemissao, qtduracao) "
             "values (1, 2, 1, 1, '2026-03-11', 5)",
             "insert into veiculo (cdempresa, cdveiculo, nuplaca, cdtransportadora) values (1, 1, 'ABC1234', 1)",
             "insert into cte (cdempresa, cdcte, nucte, dtemissao, cdremetente, cddestinatario, cditcontcliente, "
             "vlservico, vlmercadoria) values (1, 1, 1, '2026-03-12', 1, 1, 1, 500, 10000)",
             "insert into ctetransportadora (cdempresa, cdcte, cdtransportadora, cdveiculo, cdproprietario, cdautpagto, "
             "vlfrete, vlinss, vlsestsenat, vlbaseirpf, vlirrf) values (1, 1, 1, 1, 1, 1, 400, 44, 10, 40, 6)",
             "insert into cteinfdocnfe (cdempresa, cdcteinfdocnfe, cdcte, nunota, nuserie, dtemissao, vltotal, psbruto) "
             "values (1, 1, 1, '123', '1', '2026-03-11', 10000, 250)",
             "insert into rota (cdempresa, cdrota, nmrota) values (1, 1, 'CENTRO')",
             "insert into itrota (cdempresa, cditrota, cdrota, cdcliente, nusequencia) values (1, 1, 1, 1, 1)",
             "update itorcamento set cdstitorcamento=4 where cditorcamento=1",
             "insert into locacao (cdempresa, cdlocacao, cdcliente, dtemissao) values (1, 1, 1, '2026-03-01')",
             "insert into itlocacao (cdempresa, cditlocacao, cdlocacao, cdstitlocacao, cdequipamento, qtitem, qtsaldo, "
             "vltotal) values (1, 1, 1, 1, 1, 1, 1, 300)",
             // Billed on an invoice of its own, in April, out of the month's sales.
             "insert into saida (cdempresa, cdsaida, cdcliente, dtemissao, tpentsai) values (1, 2, 1, '2026-04-05', 'S')",
             "insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, qtitem, vltotal, cdlocacao, cditlocacao) "
             "values (1, 2, 2, 1, 1, 300, 1, 1)",
             "insert into baixacaixa (cdempresa, cdbaixacaixa, cdplconta, cdcntcusto, cdduplicata, cdcliente, "
             "cdfuncionario, dtbaixa, nubaixa, vlbaixa) values (1, 1, 1, 1, 1, 1, 1, '2026-03-25', '1', 100)",
             "insert into baixacompetencia (cdempresa, cdbaixacompetencia, cdplconta, cdcntcusto, cdduplicata, "
             "cdcliente, cdfuncionario, dtbaixa, nubaixa, vlbaixa) values (1, 1, 1, 1, 1, 1, 1, '2026-03-10', '1', 100)",
             "insert into baixabaixa (cdempresa, cdbaixabaixa, cdplconta, cdcntcusto, cdduplicata, cdcliente, "
             "cdfuncionario, dtbaixa, nubaixa, vlbaixa, vlliquido) values (1, 1, 1, 1, 1, 1, 1, '2026-03-20', '1', 100, 90)",
             "insert into tptarefa (cdempresa, cdtptarefa, nmtptarefa) values (1, 1, 'SUPORTE')",
             "insert into tptarefa1 (cdempresa, cdtptarefa1, nmtptarefa1) values (1, 1, 'REMOTO')",
             "insert into tarefa (cdempresa, cdtarefa, nmtarefa, cdcliente, cdfuncionario, cdtptarefa, cdtptarefa1, "
             "dtemissao, dtprevista, dttermino) values (1, 2, 'INSTALAR', 1, 1, 1, 1, '2026-03-05', '2026-03-09', "
             "'2026-03-08')",
             "insert into acao (cdempresa, cdacao, cdtarefa, cdfuncionario, dtemissao, qtduracao) values "
             "(1, 1, 2, 1, '2026-03-06', 1.5)",
             "insert into negociacao (cdempresa, cdnegociacao, cdcliente, cdstnegociacao, dtemissao, vlentrada, vlsaida, "
             "vldesconto, vljuros, vlacrescimo, vlcomissao, vltotal) values (1, 1, 1, 1, '2026-03-02', 100, 100, 0, 0, 0, 0, "
             "100)",
             "insert into negociacaosaida (cdempresa, cdnegociacaosaida, cdnegociacao, vlduplicata, dtvencimento, "
             "prmoradiaria, vlcomissao) values (1, 1, 1, 100, '2026-03-15', 0, 0)",
             "execute block as begin rdb$set_context('USER_TRANSACTION', 'ORVANE_SALDOS', 'S'); "
             "insert into movbancario (cdempresa, cdmovbancario, cdconta, cdmovimentacao, dtemissao, numovbancario, "
             "dsnominal, vlpagamento, vldeposito, boconciliado) values (1, 1, 1, 7, '2026-03-12', '850', 'FORN UM', 102, "
             "0, 'N'); "
             "insert into duplicata (cdempresa, cdduplicata, cdcliente, cdnegociacaosaida, cdstduplicata, nuduplicata, "
             "dtemissao, dtvencimento, dtprorrogacao, dtbaixa, vlduplicata, vlbaixa, vlrecebido, vlsaldo, vldevolucao, "
             "vljurosnrecebido) values (1, 2, 1, 1, 2, '2/1', '2026-03-02', '2026-03-15', '2026-03-15', '2026-03-20', "
             "100, 100, 90, 0, 10, 5); "
             "insert into baixa (cdempresa, cdbaixa, cdduplicata, dtbaixa, vlbaixa, vldevolucao, vlliquido) values "
             "(1, 2, 2, '2026-03-20', 100, 10, 90); "
             "insert into autpagto (cdempresa, cdautpagto, cdfornecedor, cdstautpagto, nuautpagto, dshistorico, dtemissao, "
             "dtvencimento, dtprorrogacao, dtbaixa, vlautpagto, vlbaixa, vlsaldo) values (1, 2, 1, 2, '2/1', 'ALUGUEL', "
             "'2026-03-01', '2026-03-10', '2026-03-12', '2026-03-12', 100, 100, 0); "
             "insert into baixa (cdempresa, cdbaixa, cdautpagto, cdmovbancario, dtbaixa, vlbaixa, vljuro, vlliquido) values "
             "(1, 3, 2, 1, '2026-03-12', 100, 2, 102); end",
             // A drum of honey weighed on an order of its own; a training, a
             // periodic exam and a medical certificate of ANA; the supplier's
             // rating history, its last rating late on the month's last day.
             "insert into tpitordcompra (cdempresa, cdtpitordcompra, nmtpitordcompra) values (1, 501, 'ORGANICO')",
             "insert into ordcompra (cdempresa, cdordcompra, cdfornecedor, cdtransportadora, dtemissao, nulote) values "
             "(1, 501, 1, 1, '2026-03-11', '202600001')",
             "insert into itordcompra (cdempresa, cditordcompra, cdordcompra, cdstitordcompra, cdproduto, cdtpitordcompra, "
             "nusequencia, nulote, psbruto, pstara, qtitem, vltotal, dsobservacao) values (1, 501, 501, 1, 1, 501, 1, "
             "'202600001', 320, 20, 300, 3000, 'TAMBOR AMASSADO')",
             "insert into tptreinamento (cdempresa, cdtptreinamento, nmtptreinamento) values (1, 501, 'NR-12')",
             "insert into treinamento (cdempresa, cdtreinamento, cdtptreinamento, nminstrutor, qthoras, dtinicio, "
             "dttermino) values (1, 501, 501, 'CARLOS', 8, '2026-03-09', '2026-03-10')",
             "insert into ittreinamento (cdempresa, cdittreinamento, cdtreinamento, cdfuncionario) values (1, 501, 501, 1)",
             "insert into tpexameperiodico (cdempresa, cdtpexameperiodico, nmtpexameperiodico) values (1, 501, 'AUDIOMETRIA')",
             "insert into exameperiodico (cdempresa, cdexameperiodico, cdfuncionario, cdtpexameperiodico, dtrealizada) "
             "values (1, 501, 1, 501, '2026-03-16')",
             "insert into tpatestadomedico (cdempresa, cdtpatestadomedico, nmtpatestadomedico) values (1, 501, 'DOENCA')",
             "insert into atestadomedico (cdempresa, cdatestadomedico, cdfuncionario, cdtpatestadomedico, dtinicio, "
             "dtfinal, nudias) values (1, 501, 1, 501, '2026-03-17', '2026-03-18', 2)",
             "insert into hclfornecedor (cdempresa, cdhclfornecedor, cdclfornecedor, cdfornecedor, tsavaliacao, vliqf, "
             "cdordcompra) values (1, 501, 1, 1, '2026-03-01 00:00:00', 100, 0)",
             "insert into hclfornecedor (cdempresa, cdhclfornecedor, cdclfornecedor, cdfornecedor, tsavaliacao, vliqf, "
             "cdordcompra) values (1, 502, 2, 1, '2026-03-31 17:30:00', 62.5, 1)",
             // The production orders' catalogue reports: an order of a second
             // type for the sales order, delivered three days after its
             // forecast, with its item made, its material partly consumed, an
             // outsourced service and a tag; on the equipment that makes ten
             // pieces an hour, eight hours of 54 good and 6 scrapped pieces and
             // two hours stopped; an order appointed without material lines.
             "insert into tpordproducao (cdempresa, cdtpordproducao, nmtpordproducao) values (1, 501, 'INDUSTRIALIZACAO')",
             "insert into produto (cdempresa, cdproduto, nmproduto) values (1, 501, 'CHAPA ACO')",
             "insert into produto (cdempresa, cdproduto, nmproduto) values (1, 502, 'TRATAMENTO TERMICO')",
             "insert into equipamento (cdempresa, cdequipamento, nmequipamento, qtsaldo, qtvelocidade) values "
             "(1, 501, 'INJETORA', 0, 10)",
             "insert into ordproducao (cdempresa, cdordproducao, cditpedido, cdproduto, cdtpordproducao, cdstordproducao, "
             "cdequipamento, dtemissao, dtprventrega, dtentrega, qtitem, qtproducao, qthoraorcada, dstag, vlmaterial, "
             "vlrecurso, vlfrete, vlproducao, vltotal) values (1, 501, 1, 1, 501, 7, 501, '2026-03-05', '2026-03-15', "
             "'2026-03-18', 60, 54, 8, 'ARRANJO A', 140, 160, 20, 320, 600)",
             "insert into itordproducao (cdempresa, cditordproducao, cdordproducao, cdproduto, qtitem, qtproducao) values "
             "(1, 501, 501, 1, 60, 54)",
             "insert into itordproducaomaterial (cdempresa, cditordproducaomaterial, cdordproducao, cdproduto, qtitem, "
             "qtconsumo, vlunitario, vlfinal) values (1, 501, 501, 501, 70, 66, 2, 140)",
             "insert into itordproducaocusto (cdempresa, cditordproducaocusto, cdordproducao, cdproduto, qtitem, vltotal) "
             "values (1, 501, 501, 502, 1, 50)",
             "insert into apontamento (cdempresa, cdapontamento, cdordproducao, cdequipamento, dtemissao, qtduracao, "
             "qtproducao, qtrefugo, vltotal) values (1, 501, 501, 501, '2026-03-06', 8, 54, 6, 160)",
             "insert into apontamento (cdempresa, cdapontamento, cdordproducao, cdequipamento, cdtpparada, dtemissao, "
             "qtduracao) values (1, 502, 501, 501, 1, '2026-03-07', 2)",
             "insert into ordproducao (cdempresa, cdordproducao, cdproduto, dtemissao, qtitem) values "
             "(1, 502, 1, '2026-03-12', 5)",
             "insert into apontamento (cdempresa, cdapontamento, cdordproducao, dtemissao, qtduracao, qtproducao) values "
             "(1, 503, 502, '2026-03-12', 1, 5)",
             // The quotation's item became the order's item and that the
             // production order; its discount passes the product's maximum;
             // the raw material and resource hours it prices; the quotation
             // declined for one reason.
             "update itpedido set cditorcamento=1 where cditpedido=1",
             "update ordproducao set cditpedido=1 where cdordproducao=1",
             "update produto set prdescontomaximo=5 where cdproduto=1",
             "update itorcamento set prdesconto=10, vldesconto=10 where cditorcamento=1",
             "insert into itorcamentomaterial (cdempresa, cditorcamentomaterial, cditorcamento, cdproduto, qtitem, "
             "vltotal) values (1, 501, 1, 2, 4, 24)",
             "insert into itorcamentorecurso (cdempresa, cditorcamentorecurso, cditorcamento, qtpreparacao, qtoperacao, "
             "vltotal) values (1, 501, 1, 0.5, 1.5, 30)",
             "insert into tpdeclinarorcamento (cdempresa, cdtpdeclinarorcamento, nmtpdeclinarorcamento, boativo) values "
             "(1, 501, 'PRECO ACIMA DO MERCADO', 'S')",
             "insert into declinarorcamento (cdempresa, cdorcamento, dtemissao, dsobservacao) values "
             "(1, 1, '2026-03-20', 'FECHOU COM OUTRO FORNECEDOR')",
             "insert into itdeclinarorcamento (cdempresa, cditdeclinarorcamento, cdorcamento, cdtpdeclinarorcamento, "
             "boresposta) values (1, 501, 1, 501, 'S')",
             // Four of the product held for the customer on the 10th.
             "insert into hestoquecliente (cdempresa, cdcliente, cdproduto, dthistorico, qtestoque) values "
             "(1, 1, 1, '2026-03-10', 4)",
             // The invoice's freight taken by the carrier (its receipt, RPA),
             // and the CT-e's carrier paid as a company of the real-profit
             // regime (its PIS/COFINS credit).
             "update saida set cdtransportadora=1 where cdsaida=1",
             "update fornecedor set tpregime='R' where cdfornecedor=1",
             // A shipment of the carrier: the customer's invoice handed over,
             // turned into the CT-e above.
             "insert into embarque (cdempresa, cdembarque, cdtransportadora, vlfretepeso, dtemissao) values "
             "(1, 501, 1, 0.5, '2026-03-11')",
             "insert into itembarque (cdempresa, cditembarque, cdembarque, cdremetente, cddestinatario, nunota, nuserie, "
             "dtemissao, vltotal, vlfrete, psbruto, vlpedagio, cdcte) values (1, 501, 501, 1, 1, '123', '1', "
             "'2026-03-11', 10000, 480, 250, 12, 1)",
             // A production order with two routing stages, the first ended with
             // an appointment on a typed equipment, reworked in part, and a
             // material partly issued.
             "insert into tpequipamento (cdempresa, cdtpequipamento, nmtpequipamento) values (1, 501, 'CORTE')",
             "insert into tpequipamento (cdempresa, cdtpequipamento, nmtpequipamento) values (1, 502, 'SOLDA')",
             "insert into equipamento (cdempresa, cdequipamento, nmequipamento, cdtpequipamento, qtsaldo) values "
             "(1, 601, 'SERRA', 501, 0)",
             "insert into ordproducao (cdempresa, cdordproducao, cdproduto, cdstordproducao, qtitem, dtemissao, "
             "dtprventrega, dtentrega) values (1, 601, 1, 1, 10, '2026-03-05', '2026-03-18', '2026-03-20')",
             "insert into itordproducaorecurso (cdempresa, cditordproducaorecurso, cdordproducao, cdtpequipamento, "
             "cdstitordproducaorecurso, nusequencia, qtpreparacao, qtoperacao, dtinicioprevista, dtterminoprevista, "
             "dttermino) values (1, 601, 601, 501, 4, 1, 0.5, 3, '2026-03-06', '2026-03-07', '2026-03-09')",
             "insert into itordproducaorecurso (cdempresa, cditordproducaorecurso, cdordproducao, cdtpequipamento, "
             "cdstitordproducaorecurso, nusequencia, qtoperacao, dtinicioprevista, dtterminoprevista) values "
             "(1, 602, 601, 502, 2, 2, 2, '2026-03-10', '2026-03-12')",
             "insert into apontamento (cdempresa, cdapontamento, cdordproducao, cditordproducaorecurso, cdequipamento, "
             "cdfuncionario, dtemissao, qtduracao, qtproducao, qtretrabalho, qtrefugo) values "
             "(1, 601, 601, 601, 601, 1, '2026-03-06', 4, 10, 2, 1)",
             "insert into itordproducaomaterial (cdempresa, cditordproducaomaterial, cdordproducao, cdproduto, qtitem, "
             "qtconsumo, vltotal) values (1, 601, 601, 1, 6, 4, 24)",
             // A receivable of ALFA whose due date was put off to April; GAMA,
             // customer and supplier under one CNPJ, with a receivable overdue
             // and a payable open in March.
             "insert into duplicata (cdempresa, cdduplicata, cdcliente, nuduplicata, dtemissao, dtvencimento, "
             "dtprorrogacao, vlduplicata, vlsaldo) values (1, 701, 1, '701/1', '2026-03-12', '2026-03-28', '2026-04-10', "
             "70, 70)",
             "insert into cliente (cdempresa, cdcliente, nmcliente, nucnpj) values (1, 701, 'GAMA', '11222333000181')",
             "insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, nucnpj) values "
             "(1, 701, 'GAMA FORNECEDORA', '11222333000181')",
             "insert into duplicata (cdempresa, cdduplicata, cdcliente, nuduplicata, dtemissao, dtvencimento, "
             "dtprorrogacao, vlduplicata, vlsaldo) values (1, 702, 701, '702/1', '2026-03-02', '2026-03-09', "
             "'2026-03-09', 150, 150)",
             "insert into autpagto (cdempresa, cdautpagto, cdfornecedor, nuautpagto, dtemissao, dtvencimento, "
             "dtprorrogacao, vlautpagto, vlsaldo) values (1, 701, 701, '701/1', '2026-03-05', '2026-03-20', "
             "'2026-03-20', 60, 60)",
         })
      c.execute(sql);
    // What the second product holds, given as the stock writers give it.
    c.execute(::orvane::testkit::comEstoque("update produto set qtestoque=1 where cdempresa=1 and cdproduto=2"));
    c.execute(::orvane::testkit::comEstoque("update itlote set qtestoque=7 where cdempresa=1 and cditlote=1"));
  }

  fs::path pasta;
};

TEST_F(VarreduraRelatorios, EveryReportAScreenNamesIsStoredGivenToAnOlderDatabaseAndPrintsItsTitle) {
  const std::map<int, std::string> nomes = nomeados();
  ASSERT_GT(nomes.size(), 100u);
  std::map<int, const database::ShippedReport*> enviados;
  for (const database::ShippedReport& r : database::shippedReports()) enviados[r.code] = &r;

  // Every code a screen names ships: none would say "Relatório não
  // encontrado no banco de dados" when chosen.
  std::set<int> faltam;
  for (const auto& [cd, onde] : nomes)
    if (!enviados.count(cd)) faltam.insert(cd);
  EXPECT_EQ(lista(faltam), "") << "named without a shipped definition";

  // A new database holds every shipped definition a screen names.
  const std::map<int, std::string> novo = armazenados();
  std::vector<int> impressos;
  for (const auto& [cd, onde] : nomes) {
    if (!enviados.count(cd)) continue;
    impressos.push_back(cd);
    EXPECT_EQ(novo.count(cd), 1u) << cd << " (" << onde << ") is not in a new database";
  }
  ASSERT_FALSE(impressos.empty());

  // A database of an earlier release, without them, gets them back at the
  // start, as shipped; a definition the company changed stays as it is.
  {
    platform::db::Connection& c = sessao->confire();
    c.execute("delete from report where cdreport <> 161");
    c.execute("update report set nmreport='CURVA DA EMPRESA' where cdreport=161");
    EXPECT_EQ(database::storeShippedReports(c), static_cast<int>(enviados.size()) - 1);
    platform::db::Query q(c);
    q.setSql("select cdreport, nmreport, dsrelatorio, dsscript from report");
    q.open();
    std::map<int, std::string> devolvidos;
    for (; !q.eof(); q.next()) {
      const int cd = q.field("cdreport").asInteger();
      devolvidos[cd] = q.field("nmreport").asString();
      if (cd == 161 || !enviados.count(cd)) continue;
      EXPECT_EQ(q.field("dsrelatorio").asString(), enviados[cd]->query) << cd;
      EXPECT_EQ(q.field("dsscript").asString(), enviados[cd]->layout) << cd;
    }
    EXPECT_EQ(devolvidos[161], "CURVA DA EMPRESA");
    for (int cd : impressos) {
      if (cd == 161) continue;
      EXPECT_EQ(devolvidos[cd], std::string(enviados[cd]->name)) << cd;
    }
  }

  // The codes two screens name with different titles: exactly those handled.
  const std::map<int, std::vector<Nomeacao>> partilhados = conflitos(nomeacoes());
  {
    std::set<int> achados;
    for (const auto& [cd, ns] : partilhados) achados.insert(cd);
    std::set<int> conhecidos = numeros(kPartilhados);
    conhecidos.merge(numeros(kUmRelatorio));
    EXPECT_EQ(lista(achados), lista(conhecidos));
  }

  // Each prints to a PDF that shows its title (the layout's name), over a few
  // documents of March 2026, with the period and the condition its screen
  // gives; one that cannot is listed above with why. The shared codes print
  // below, screen by screen.
  semear();
  std::map<int, std::string> recusas;
  for (int cd : impressos) {
    if (numeros(kPartilhados).count(cd)) continue;
    SCOPED_TRACE(cd);
    std::string texto;
    if (const std::string erro = imprimir(cd, nomes.at(cd), texto); !erro.empty()) {
      recusas[cd] = erro;
      continue;
    }
    const auto t = kTitulos.find(cd);
    const std::string titulo = t != kTitulos.end() ? t->second : std::string(enviados[cd]->name);
    EXPECT_NE(texto.find(titulo), std::string::npos) << nomes.at(cd) << ", no \"" << titulo << "\":\n" << texto;
    for (const auto& m : person.messages()) ADD_FAILURE() << nomes.at(cd) << " showed: " << m.text;
  }
  for (const auto& [cd, motivo] : recusas) {
    auto l = kNaoImprimem.find(cd);
    if (l == kNaoImprimem.end()) ADD_FAILURE() << cd << ", " << nomes.at(cd) << ", does not print: " << motivo;
    else EXPECT_EQ(motivo.rfind(l->second, 0), 0u) << nomes.at(cd) << ": " << motivo;
  }
  for (const auto& [cd, motivo] : kNaoImprimem)
    EXPECT_EQ(recusas.count(cd), 1u) << cd << " prints now; it leaves the list";

  // A shared code prints, from each screen's node with that screen's own
  // condition, the report the node's title says and not the other's.
  for (int cd : numeros(kPartilhados)) {
    if (!partilhados.count(cd)) continue;
    const std::vector<Nomeacao>& ns = partilhados.at(cd);
    for (const Nomeacao& n : ns) {
      const std::string onde = n.form + " > " + n.no;
      SCOPED_TRACE(onde);
      std::string texto;
      ASSERT_EQ(imprimir(cd, onde, texto), "");
      std::cout << "[ shared   ] " << onde << "\n";
      const std::string titulo = n.no.substr(n.no.find(" - ") + 3);
      EXPECT_NE(texto.find(titulo), std::string::npos) << texto;
      for (const Nomeacao& outra : ns) {
        if (tituloDoNo(outra.no) == tituloDoNo(n.no)) continue;
        EXPECT_EQ(texto.find(outra.no.substr(outra.no.find(" - ") + 3)), std::string::npos) << texto;
      }
      for (const auto& m : person.messages()) ADD_FAILURE() << onde << " showed: " << m.text;
    }
  }
}

// The figures the invoice screen's reports work out themselves, read back
// from the page over the documents above: the profit at each cost (the
// item's cost 6, its average cost 7, the last purchase's price 10, ten sold
// for 100), the freight's share of the month (10 of 110) and, through the
// screen's block rules, of the items by day and month (8 of 100), what is
// still out of the items sent (four of ten came back); the receipts of the
// invoice and of its settled title write the value in words; the billing
// run's check sets the contract's 120 against the 110 billed.
TEST_F(VarreduraRelatorios, TheInvoiceReportsWorkOutTheirFigures) {
  semear();
  const std::map<int, std::string> nomes = nomeados();
  const std::vector<std::pair<int, std::string>> casos = {
      {573, "1 PARAFUSO 10,000 100,00 60,00 40,00 40,00"},
      {601, "1 PARAFUSO 10,000 100,00 70,00 30,00 30,00"},
      {218, "1 PARAFUSO 10,000 100,00 100,00 0,00 0,00"},
      {219, "1 PARAFUSO 10,000 100,00 60,00 40,00 40,00"},
      {621, "MARÇO/2026 1 110,00 10,00 9,09"},
      {233, "10,000 4,000 6,000"},
      {538, "SEM CONDIÇÃO 1 100,00 100,00 100,00"},
      {257, "10/03/2026 1 100,00 8,00 8,00"},
      {258, "MARÇO/2026 1 100,00 8,00 8,00"},
      {548, "a importância de Cento e dez Reais (R$ 110,00)"},
      {88, "a importância de Cento e dez Reais (R$ 110,00)"},
      {516, "120,00 110,00 -10,00 DIVERGENTE"},
  };
  for (const auto& [cd, linha] : casos) {
    SCOPED_TRACE(cd);
    persistence::TInstrucaoSQL bloco;
    reports::TParamReport r = pedido(cd, nomes.at(cd), bloco, "f");
    ASSERT_FALSE(r.sqlwhere.empty());
    reports::TfrmPrint::print(r);
    const std::vector<std::string> l = testreport::lines(testreport::pdfText(pasta / (r.nucodigo + ".pdf")));
    const bool achou =
        std::any_of(l.begin(), l.end(), [&](const std::string& x) { return x.find(linha) != std::string::npos; });
    EXPECT_TRUE(achou) << "no line with \"" << linha << "\":\n" << testreport::joinLines(l);
  }
}

// The receivables screen's netting, read back from the page: GAMA's overdue
// receivable (150) against its open payable as a supplier under the same
// CNPJ (60), a net of 90; its settled payable and the one due after the final
// date stay out, as do a customer without payables and the other company's
// titles of a party with the same CNPJ.
TEST_F(VarreduraRelatorios, TheNettingSetsAPartysReceivablesAgainstItsPayables) {
  semear();
  platform::db::Connection& c = sessao->confire();
  for (const char* sql : {
           // Settled, as the balance service writes it.
           "execute block as begin rdb$set_context('USER_TRANSACTION', 'ORVANE_SALDOS', 'S'); "
           "insert into autpagto (cdempresa, cdautpagto, cdfornecedor, nuautpagto, dtemissao, dtprorrogacao, dtbaixa, "
           "vlautpagto, vlbaixa, vlsaldo) values (1, 702, 701, '702/1', '2026-03-05', '2026-03-12', '2026-03-12', 25, 25, "
           "0); end",
           "insert into autpagto (cdempresa, cdautpagto, cdfornecedor, nuautpagto, dtemissao, dtprorrogacao, vlautpagto, "
           "vlsaldo) values (1, 703, 701, '703/1', '2026-03-05', '2026-04-15', 40, 40)",
           "update or insert into empresa (cdempresa, nmempresa) values (502, 'OUTRA') matching (cdempresa)",
           "insert into cliente (cdempresa, cdcliente, nmcliente, nucnpj) values (502, 701, 'GAMA', '11222333000181')",
           "insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, nucnpj) values "
           "(502, 701, 'GAMA', '11222333000181')",
           "insert into duplicata (cdempresa, cdduplicata, cdcliente, nuduplicata, dtemissao, dtprorrogacao, "
           "vlduplicata, vlsaldo) values (502, 703, 701, '703/9', '2026-03-02', '2026-03-09', 999, 999)",
           "insert into autpagto (cdempresa, cdautpagto, cdfornecedor, nuautpagto, dtemissao, dtprorrogacao, vlautpagto, "
           "vlsaldo) values (502, 704, 701, '704/9', '2026-03-05', '2026-03-20', 888, 888)",
       })
    c.execute(sql);
  std::string texto;
  ASSERT_EQ(imprimir(250, std::string(finance::TControllerConsultaDuplicata::kForm) + " > 250 - Encontro de contas",
                     texto),
            "");
  const std::vector<std::pair<std::string, bool>> casos = {
      {"Cliente: 701 - GAMA\n", true},
      {"A RECEBER 702/1 09/03/2026 150,00 0,00\n", true},
      {"A PAGAR 701/1 20/03/2026 0,00 60,00\n", true},
      {"Total do cliente 150,00 60,00\n", true},
      {"Saldo do encontro (a receber menos a pagar) 90,00\n", true},
      {"Saldo geral 90,00\n", true},
      {"702/1 12/03/2026", false},  // the settled payable
      {"703/1", false},             // due after the final date
      {"BETA", false},              // receivables only
      {"999,00", false},
      {"888,00", false},
  };
  for (const auto& [linha, visto] : casos)
    EXPECT_EQ(texto.find(linha) != std::string::npos, visto) << linha << "\n" << texto;
}

// The production orders' profit, per order, customer, product and month: the
// seeded order cost 60 and its invoice item billed 100, a profit of 40, a
// margin of 40 %, on its line and in the totals.
TEST_F(VarreduraRelatorios, TheProfitReportsSetTheBilledAgainstTheCost) {
  semear();
  for (int cd : {261, 262, 276, 283}) {
    SCOPED_TRACE(cd);
    std::string texto;
    ASSERT_EQ(imprimir(cd, std::string(reports::TConsulta::kForm) + " > " + std::to_string(cd) + " - x", texto), "");
    EXPECT_EQ(testreport::count(texto, "100,00 60,00 40,00 40,00\n"), 1u) << texto;
    EXPECT_NE(texto.find("Total geral 100,00 60,00 40,00\n"), std::string::npos) << texto;
  }
}

// The held-stock history from the product screen's two nodes and the invoice
// screen's, each keeping to its kind of party and to the session's company;
// the price list with the three prices in their columns.
TEST_F(VarreduraRelatorios, TheHeldStockHistoryAndThePriceListKeepToTheirRows) {
  semear();
  platform::db::Connection& c = sessao->confire();
  for (const char* sql : {
           "insert into hestoquefornecedor (cdempresa, cdfornecedor, cdproduto, dthistorico, qtestoque) values "
           "(1, 1, 1, '2026-03-12', 2.5)",
           "update produto set vlatacado=10.5, vlprazo=13.25 where cdempresa=1 and cdproduto=1",
           "update or insert into empresa (cdempresa, nmempresa) values (502, 'OUTRA') matching (cdempresa)",
           "insert into produto (cdempresa, cdproduto, nmproduto, vlvenda) values (502, 1, 'PARAFUSO', 77)",
           "insert into hestoquecliente (cdempresa, cdcliente, cdproduto, dthistorico, qtestoque) values "
           "(502, 1, 1, '2026-03-11', 99)",
       })
    c.execute(sql);
  const std::string produto = std::string(stock::TControllerConsultaProduto::kForm) + " > ";
  const std::string saida = std::string(invoicing::TControllerConsultaSaida::kForm) + " > ";
  struct Caso {
    int cd;
    std::string onde;
    std::vector<std::string> vistos, nunca;
  };
  const std::vector<Caso> casos = {
      {354, produto + "354 - Histórico Estoque Cliente", {"Histórico Estoque Cliente", "Cliente: 1 - ALFA", "10/03/2026 4,0000"},
       {"Fornecedor:", "99,0000"}},
      {354, produto + "354 - Histórico Estoque Fornecedor",
       {"Histórico Estoque Fornecedor", "Fornecedor: 1 - FORN UM", "12/03/2026 2,5000"}, {"Cliente:", "99,0000"}},
      {354, saida + "354 - Analítico", {"Cliente: 1 - ALFA", "10/03/2026 4,0000"}, {"Fornecedor:", "99,0000"}},
      {578, produto + "578 - Lista Preço Venda/Atacado/Especial", {"1 PARAFUSO 12,00 10,50 13,25"}, {"77,00"}},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.onde);
    std::string texto;
    ASSERT_EQ(imprimir(k.cd, k.onde, texto), "");
    for (const std::string& v : k.vistos) EXPECT_NE(texto.find(v), std::string::npos) << v << "\n" << texto;
    for (const std::string& n : k.nunca) EXPECT_EQ(texto.find(n), std::string::npos) << n << "\n" << texto;
  }
}

}  // namespace
