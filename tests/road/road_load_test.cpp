// Twenty workstations at once on the database the day's road leaves, through
// the Firebird server: each a process of its own with its own connection,
// user and workstation code, for a set time (ORVANE_LOAD_SECONDS, 45 by
// default; longer runs by the variable) typing sales orders in the order
// form, invoicing them from the order manager's "Gerar Nota Fiscal", sending
// their NF-e from the invoice form to one local tax authority that delays
// answers and loses some, printing their slips, writing the remittance of the
// slips not yet sent, and receiving goods of the same three products in the
// stock-move form; and service orders typed in their form, invoiced by its
// "Gerar Nota" and their NFS-e sent from the invoice form to one local
// national interface that also delays answers and loses some. The NFS-e setup
// (the company's municipal inscription, the service, its series and invoice
// type, the NFS-e settings) is typed in its forms by a first process before
// the twenty start. The person presses "Gravar" again when told another
// workstation holds the rows, and sends again an NF-e or NFS-e whose answer
// was lost. At the end the test reads what the run left: every invoice number
// of each series once and without a gap, every NF-e authorised once and
// recorded with the authority's protocol, every NFS-e at the interface once
// and recorded on its invoice, every slip number once and every slip in one
// remittance at most, each product's stock equal to its moves and invoices,
// its order counters to its open order items and its average cost to a
// replay of the day, no sending mark left, no typed work lost to a conflict,
// and nothing the person was told a raw database message. The run's figures
// are printed.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/modulos.h"
#include "einvoice/settings/view/zazi.h"
#include "invoicing/types/view/faturamento_tpsaida.h"
#include "masterdata/company/view/empresa.h"
#include "masterdata/reference/view/tabela1.h"
#include "ui/dialogs/view/dlttabela.h"
#include "services/orders/view/ordserv.h"
#include "session/classe/abertura.h"
#include "services/orders/view/tipos.h"
#include "stock/products/view/produto.h"
#include "tests/support/national_interface.h"
#include "core/text.h"
#include "finance/titles/collection/controller/cobranca.h"
#include "finance/titles/collection/view/cobranca.h"
#include "finance/titles/receivables/orm/duplicata.h"
#include "invoicing/invoices/controller/gerar_saida.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "invoicing/invoices/view/dialogo_gerar_saida.h"
#include "invoicing/invoices/controller/frm_saida.h"
#include "invoicing/invoices/view/faturamento_saida.h"
#include "session/company/orm/empresa_detalhe.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/model/main.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/retry.h"
#include "platform/db/webdb.h"
#include "platform/os/settings.h"
#include "platform/os/system.h"
#include "platform/report/engine.h"
#include "sales/orders/model/pedido.h"
#include "sales/orders/view/managerpedido.h"
#include "sales/orders/view/pedido.h"
#include "session/classe/sessao.h"
#include "stock/cost/recalculo/recalculo_custo_medio.h"
#include "stock/moves/view/movto.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "stock/products/orm/listas_produtos.h"
#include "tests/einvoice/issue/emitente.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/road/estrada.h"
#include "tests/support/tax_authority.h"
#include "tests/support/testkit.h"
#include "tests/support/testsession.h"
#include "tests/ui/fixture.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/controller/pesquisas.h"

extern char** environ;

namespace orvane::roadtest {
namespace {

namespace fs = std::filesystem;
namespace db = platform::db;
using Clock = std::chrono::steady_clock;

constexpr int kEstacoes = 20;
constexpr int kPrimeiroUsuario = 101;  // the workstations' users and computers: 101 to 120

// What the parent hands a workstation, through its environment.
struct Ordem {
  int estacao = 0;
  fs::path arquivo, pasta;  // the database; the run's folder (settings, results)
  int segundos = 0;
};
constexpr int kPreparo = -1;  // the process that types the NFS-e setup before the run

std::string ambiente(const char* nome) {
  const char* v = std::getenv(nome);
  return v ? v : "";
}

int segundosDaCarga() {
  const std::string s = ambiente("ORVANE_LOAD_SECONDS");
  return s.empty() ? 45 : std::max(5, std::atoi(s.c_str()));
}

// A text the person read that is a database's own words, not the program's.
bool mensagemCrua(const std::string& t) {
  static const char* const marcas[] = {"deadlock",  "update conflicts", "lock conflict", "lock time-out",
                                       "SQLCODE",   "SQLSTATE",         "isc_",          "concurrent transaction",
                                       "Detalhe do banco de dados", "violation of", "Statement failed"};
  for (const char* m : marcas)
    if (t.find(m) != std::string::npos) return true;
  return false;
}

bool conflitoDito(const std::string& t) { return t.find("sendo alterado em outra estação") != std::string::npos; }

// ---------------------------------------------------------------- one workstation

// The main window as far as a service order's "Gerar Nota" needs it: each
// entry runs by making its form through the main window's registration; the
// form made last is kept until the next.
class Janela : public QWidget, public app::JanelaPrincipal {
 public:
  bool acaoDisponivel(std::string_view) const override { return true; }
  bool executarAcao(std::string_view acao) override {
    const auto* r = app::view::moduleForm(acao);
    feito.reset();
    QWidget* f = r ? r->criar(this) : nullptr;
    if (!f) return false;
    feito.reset(f);
    f->show();
    atual = f->objectName().toLower().toStdString();
    return true;
  }
  std::string formularioAtual() const override { return atual; }
  std::string atual;
  std::unique_ptr<QWidget> feito;
};

// The workstation's session, forms and tallies.
struct Estacao {
  Estacao() : dtm(std::make_unique<persistence::Tdtmmain>()), conn(dtm->confire) {}
  std::unique_ptr<persistence::Tdtmmain> dtm;
  db::Connection& conn;
  db::WebConnection web;
  testkit::ScriptedInteraction person;
  uitest::ScriptedPesquisas busca;
  std::unique_ptr<app::TSessao> sessao;
  std::unique_ptr<Janela> janela;
  Roteiro roteiro;
  Previas previas;
  std::mt19937 sorte;
  std::int64_t cdcliente = 0;
  std::int64_t cdservico = 0, cdtpsaidaservico = 0;  // the service and its invoice type

  // The tallies written for the parent.
  int pedidos = 0, notas = 0, autorizadas = 0, entradas = 0, boletos = 0, remessas = 0;
  int faturamentos = 0;  // billing runs that made a collection
  int ordens = 0, servicos = 0, nfse = 0;  // service orders, their invoices, NFS-e authorised
  int conflitos = 0, desistencias = 0, perdidos = 0;
  double maisLenta = 0;  // ms, of a save ("Gravar", "Gerar Nota Fiscal", "Gerar Remessa")
  std::string qualMaisLenta;
  std::map<int, double> entrou;  // product: quantity received
  std::vector<std::string> ditas;  // every text the person was told
  std::vector<std::int32_t> pendentes;  // invoices whose send has not settled
  std::vector<std::int32_t> pendentesNfse;  // service invoices whose NFS-e send has not settled

  std::size_t visto = 0;
  std::string acao;  // what the person is doing (told with each text)
  // The texts told since the last call; counts the conflicts told.
  std::vector<std::string> novas() {
    std::vector<std::string> n;
    const auto& m = person.messages();
    for (; visto < m.size(); ++visto) {
      n.push_back(m[visto].text);
      ditas.push_back(acao + ": " + m[visto].text);
      if (conflitoDito(m[visto].text)) ++conflitos;
    }
    return n;
  }
  void medir(Clock::time_point de, const char* oque) {
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - de).count();
    if (ms > maisLenta) {
      maisLenta = ms;
      qualMaisLenta = oque;
    }
  }
};

Estacao* est = nullptr;

// The person presses the action again while told another workstation holds
// the rows (at most 8 times); true when `feito` holds in the end. Giving up,
// the form must still hold what was typed (`guardado`): otherwise the
// conflict lost the person's work.
bool insistir(QWidget& w, const char* acao, const char* oque, const std::function<bool()>& feito,
              const std::function<bool()>& guardado) {
  est->acao = oque;
  for (int vez = 0; vez < 8; ++vez) {
    const auto de = Clock::now();
    acionar(w, acao);
    est->medir(de, oque);
    const auto ditas = est->novas();
    if (feito()) return true;
    if (std::none_of(ditas.begin(), ditas.end(), conflitoDito)) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100 + est->sorte() % 400));
  }
  ++est->desistencias;
  if (!guardado()) {
    ++est->perdidos;
    est->ditas.push_back(std::string(oque) + ": (what was typed is gone from the form)");
  }
  return false;
}

// An order of one or two of the three products typed in the order form and
// saved; its code (0 when it was not saved).
std::int64_t pedido() {
  est->acao = "Novo pedido";
  sales::view::TfrmPedido f;
  f.show();
  acionar(f, "actnovo");
  if (f.qry().state() != db::Dataset::State::Insert) return 0;
  const core::Date hoje(est->sessao->serverTimestamp());
  f.qry().field("dtemissao").setDate(hoje);
  f.qry().field("dtprventrega").setDate(hoje);
  f.qry().field("cdcliente").setInt64(est->cdcliente);
  f.qry().field("cdcondpagto").setInt64(1);
  f.qry().field("cdtpfrete").setString("9");
  const int itens = 1 + static_cast<int>(est->sorte() % 2);
  const int primeiro = static_cast<int>(est->sorte() % 3);
  for (int i = 0; i < itens; ++i) {
    db::Query& it = f.qryitpedido();
    it.append();
    it.field("cddigitado").setString(std::to_string(1 + (primeiro + i) % 3));
    it.field("qtitem").setDouble(1 + static_cast<double>(est->sorte() % 3));
    it.post();
  }
  const int digitados = f.qryitpedido().recordCount();
  if (!insistir(
          f, "actsalvar", "Gravar do pedido", [&] { return f.qry().state() == db::Dataset::State::Browse; },
          [&] { return f.qry().editing() && f.qryitpedido().recordCount() == digitados; }))
    return 0;
  ++est->pedidos;
  return f.qry().field("cdpedido").asInt64();
}

// The order's invoice by "Gerar Nota Fiscal" of the order manager, type 1
// chosen in the dialog; its code (0 when none).
std::int32_t notaDoPedido(std::int64_t cdpedido) {
  std::int32_t aberta = 0;
  invoicing::TControllerGerarSaida::aberturas().abrirNota = [&](std::int32_t cd) { aberta = cd; };
  sales::view::Tfrmmanagerpedido m;
  m.show();
  for (QLineEdit* e : {m.edtdtemissaoi(), m.edtdtemissaof()}) e->clear();
  const auto feito = [&] { return aberta > 0; };
  for (int vez = 0; vez < 8 && !feito(); ++vez) {
    acionar(m, "actpedido");
    if (!m.lista().locate("cdpedido", core::Value(cdpedido))) break;
    est->roteiro.passos.push_back([](QDialog& d) {
      auto& g = dynamic_cast<invoicing::view::TfrmdlgGerarSaida&>(d);
      g.escolherTipo(1);
      g.btnOkClick();
      return d.result();
    });
    const auto de = Clock::now();
    est->acao = "Gerar Nota Fiscal";
    acionar(m, "actgerarsaida");
    est->medir(de, "Gerar Nota Fiscal");
    est->roteiro.passos.clear();
    const auto ditas = est->novas();
    if (feito() || std::none_of(ditas.begin(), ditas.end(), conflitoDito)) break;
    if (vez == 7) ++est->desistencias;
    std::this_thread::sleep_for(std::chrono::milliseconds(100 + est->sorte() % 400));
  }
  invoicing::TControllerGerarSaida::aberturas().abrirNota = {};
  if (aberta > 0) ++est->notas;
  return aberta;
}

std::string situacao(std::int32_t cdsaida) {
  return texto("select nustdocumento from saida where cdempresa=1 and cdsaida=:c", {{"c", cdsaida}});
}

// "Enviar" of the invoice form's NF-e menu; true when the invoice is authorised.
bool enviar(std::int32_t cdsaida) {
  invoicing::view::Tfrmsaida form;
  form.show();
  est->acao = "Enviar";
  if (!form.Abrir(cdsaida)) return false;
  acionar(form, "actnfeenviar");
  est->novas();
  return situacao(cdsaida) == "00";
}

// "Imprimir Boleto" of the invoice form: the slips of its receivables.
void boletos(std::int32_t cdsaida) {
  invoicing::view::Tfrmsaida form;
  form.show();
  if (!form.Abrir(cdsaida)) return;
  const auto de = Clock::now();
  est->acao = "Imprimir Boleto";
  acionar(form, "actimprimirboleto");
  est->medir(de, "Imprimir Boleto");
  est->novas();
  ++est->boletos;
}

// A new collection of setting 1 (the slips not yet sent) and its remittance.
// Told that a slip went into another workstation's collection meanwhile, the
// person cancels and starts again.
void remessa() {
  est->acao = "Nova cobrança";
  finance::view::TfrmCobranca f;
  f.show();
  bool gravada = false;
  for (int vez = 0; vez < 5 && !gravada; ++vez) {
    if (f.qry().editing()) acionar(f, "actcancelar");
    est->acao = "Nova cobrança";
    acionar(f, "actnovo");
    if (f.qry().state() != db::Dataset::State::Insert) return;
    f.qry().field("cdsetboleto").setInt64(1);
    gravada = insistir(
        f, "actsalvar", "Gravar da cobrança", [&] { return !f.qry().editing(); }, [&] { return f.qry().editing(); });
    if (!gravada && (est->ditas.empty() || est->ditas.back().find("em outra estação enquanto") == std::string::npos))
      return;
  }
  if (!gravada) return;
  const auto de = Clock::now();
  est->acao = "Gerar Remessa";
  acionar(f, "actgerarremessa");
  est->medir(de, "Gerar Remessa");
  est->novas();
  ++est->remessas;
}

// The billing run's collection beside the workstations' collection forms:
// the free slips of the company read first, then the run, which meets the
// slips the forms and the other runs take meanwhile.
void cobrancaDoFaturamento() {
  est->acao = "Gerar cobrança do faturamento";
  finance::TduplicataList lista;
  lista.LerSql("select d.* from duplicata d left join itcobranca i on i.cdempresa=d.cdempresa and "
               "i.cdduplicata=d.cdduplicata where d.cdempresa=1 and d.nunossonumero is not null and d.cdsetboleto is "
               "not null and i.cdduplicata is null order by d.cdsetboleto, d.cdduplicata");
  const auto de = Clock::now();
  try {
    if (db::retryOnConflict([&] { return finance::TControllerCobranca::gerar_Cobranca_Faturamento(lista); }) > 0)
      ++est->faturamentos;
  } catch (const db::DbError& e) {
    // Every slip of the company at once meets the other runs and forms on every row;
    // still held after the retries, the run writes nothing and the person runs it again
    // on a later round, as the program tells.
    if (!e.isConflict()) throw;
    ++est->desistencias;
  }
  est->medir(de, "Cobrança do Faturamento");
}

// Goods received: an entry (move type 2) of one product in the stock-move form.
void entrada() {
  est->acao = "Nova movimentação";
  auto f = formulario<stock::view::Tfrmmovto>("actMovto");
  ASSERT_NE(f, nullptr);
  acionar(*f, "actnovo");
  if (f->qry().state() != db::Dataset::State::Insert) return;
  f->qry().field("cdtpmovto").setInteger(2);
  const int produto = 1 + static_cast<int>(est->sorte() % 3);
  const int qt = 5 + static_cast<int>(est->sorte() % 10);
  const std::string custo = std::to_string(9 + est->sorte() % 4) + "." + std::to_string(est->sorte() % 100);
  f->NovoItem();
  EXPECT_EQ(digitar(f->qrydetail(), {{"cddigitado", std::to_string(produto)},
                                     {"qtitem", std::to_string(qt)},
                                     {"vlunitario", custo}}),
            "");
  f->qrydetail().post();
  if (!insistir(
          *f, "actsalvar", "Gravar da movimentação", [&] { return !f->qry().editing(); },
          [&] { return f->qry().editing() && f->qrydetail().recordCount() == 1; }))
    return;
  ++est->entradas;
  est->entrou[produto] += qt;
}

// A service order of one unit of the service typed in its form and saved,
// invoiced by its "Gerar Nota" with the service invoice type picked in the
// dialog; the invoice's code (0 when none).
std::int32_t notaDeServico() {
  est->acao = "Nova ordem de serviço";
  auto o = formulario<services::view::TfrmOrdServ>("actordserv");
  if (!o) return 0;
  acionar(*o, "actnovo");
  if (o->qry().state() != db::Dataset::State::Insert) return 0;
  EXPECT_EQ(digitar(o->qry(), {{"cdcliente", std::to_string(est->cdcliente)}, {"cdcondpagto", "1"}}), "");
  db::Query& it = o->qryitordserv();
  it.append();
  EXPECT_EQ(digitar(it, {{"cddigitado", std::to_string(est->cdservico)},
                         {"qtitem", "1"},
                         {"vlunitario", std::to_string(100 + est->sorte() % 200)}}),
            "");
  it.post();
  if (!insistir(
          *o, "actsalvar", "Gravar da ordem de serviço",
          [&] { return o->qry().state() == db::Dataset::State::Browse; },
          [&] { return o->qry().editing() && o->qryitordserv().recordCount() == 1; }))
    return 0;
  ++est->ordens;
  const std::int64_t cdordserv = o->qry().field("cdordserv").asInt64();
  std::int32_t aberta = 0;
  const auto feita = [&] {
    aberta = static_cast<std::int32_t>(
        numero("select coalesce(max(i.cdsaida), 0) from itsaida i join itordserv o on o.cdempresa=i.cdempresa and "
               "o.cditordserv=i.cditordserv where o.cdempresa=1 and o.cdordserv=:o",
               {{"o", cdordserv}}));
    return aberta > 0;
  };
  est->roteiro.passos.push_back([](QDialog& d) {
    auto& g = dynamic_cast<invoicing::view::TfrmdlgGerarSaida&>(d);
    const int i = g.cbxcdtpsaida()->findData(QVariant(qlonglong{est->cdtpsaidaservico}));
    EXPECT_GE(i, 0) << "the service invoice type offered";
    g.cbxcdtpsaida()->setCurrentIndex(i);
    emit g.cbxcdtpsaida()->activated(i);
    QTest::mouseClick(g.findChild<QPushButton*>("btnOk"), Qt::LeftButton);
    return g.result();
  });
  const auto de = Clock::now();
  est->acao = "Gerar Nota da ordem de serviço";
  acionar(*o, "actgerarnota");
  est->medir(de, "Gerar Nota da ordem de serviço");
  est->roteiro.passos.clear();
  const auto ditas = est->novas();
  // The invoice form built the invoice and saved it; told that another
  // workstation holds the rows, the person presses its "Gravar" again, and
  // giving up cancels the invoice (its number goes back to the series).
  auto* nota = dynamic_cast<invoicing::view::Tfrmsaida*>(est->janela->feito.get());
  if (!feita() && nota && nota->regras().qry().editing() &&
      std::any_of(ditas.begin(), ditas.end(), conflitoDito)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100 + est->sorte() % 400));
    db::Query& q = nota->regras().qry();
    if (!insistir(
            *nota, "actsalvar", "Gravar da nota de serviço", [&] { return feita(); },
            [&] { return q.editing() && nota->regras().qryitsaida().recordCount() == 1; }) &&
        q.editing()) {
      est->person.answer(core::ButtonYes);  // "Tem certeza que deseja cancelar a nota?"
      acionar(*nota, "actcancelar");
      est->novas();
    }
  }
  est->janela->feito.reset();
  if (aberta > 0) ++est->servicos;
  return aberta;
}

// "Enviar" of the invoice form's NFSE menu; true when the NFS-e is recorded.
bool enviarNfse(std::int32_t cdsaida) {
  invoicing::view::Tfrmsaida form;
  form.show();
  est->acao = "Enviar NFS-e";
  if (!form.Abrir(cdsaida)) return false;
  const auto de = Clock::now();
  acionar(form, "actnfseGerarEnviarSincrono");
  est->medir(de, "Enviar NFS-e");
  est->novas();
  return situacao(cdsaida) == "00" &&
         !texto("select coalesce(nuchavenfse, '') from saida where cdempresa=1 and cdsaida=:c", {{"c", cdsaida}})
              .empty();
}

// A row typed into a table of the table form and saved; the first refusal
// (empty when saved).
std::string linhaPelaTabela(const char* tabela, const std::vector<std::pair<const char*, std::string>>& valores) {
  const auto* fabrica = app::view::tableForm();
  if (!fabrica) return "no table form";
  QWidget painel;
  std::unique_ptr<masterdata::view::TfrmTabela1> t(
      dynamic_cast<masterdata::view::TfrmTabela1*>((*fabrica)(&painel, tabela)));
  if (!t) return std::string("no form for ") + tabela;
  db::Dataset& ds = t->grade().modelo().dados();
  ds.append();
  const std::string recusa = digitar(ds, valores);
  if (!recusa.empty()) return recusa;
  t->grade().actgravar()->trigger();
  return ds.editing() ? std::string(tabela) + " not saved" : std::string();
}

std::string ditasDoPreparo() {
  std::string t;
  for (const auto& m : est->person.messages()) t += m.text + "\n";
  return t;
}

// A record typed in its form and saved by "Gravar"; its key (0 when refused).
template <class Form>
std::int64_t gravarPeloFormulario(const char* acao, const char* chave,
                                  const std::vector<std::pair<const char*, std::string>>& valores) {
  auto f = formulario<Form>(acao);
  EXPECT_NE(f, nullptr) << acao;
  if (!f) return 0;
  acionar(*f, "actnovo");
  EXPECT_EQ(f->qry().state(), db::Dataset::State::Insert) << acao << ": " << ditasDoPreparo();
  EXPECT_EQ(digitar(f->qry(), valores), "") << acao;
  acionar(*f, "actsalvar");
  EXPECT_EQ(f->qry().state(), db::Dataset::State::Browse) << acao << ": " << ditasDoPreparo();
  return f->qry().state() == db::Dataset::State::Browse ? f->qry().field(chave).asInt64() : 0;
}

// The NFS-e setup typed in the program's forms, as the company's person does
// it once: the municipal inscription in the company form, the order stage and
// type, the service in the product form, the NFS-e series in its table, the
// service invoice type in its form, and the NFS-e settings in "Configuração"
// of the invoice form's NFSE menu.
void prepararNfse(const Ordem& o) {
  {
    auto e = formulario<masterdata::view::TfrmEmpresa>("actempresa");
    ASSERT_NE(e, nullptr);
    acionar(*e, "acteditar");
    ASSERT_EQ(e->qry().state(), db::Dataset::State::Edit) << ditasDoPreparo();
    ASSERT_EQ(digitar(e->qry(), {{"nuinscmunicipal", "12345"}}), "");
    acionar(*e, "actsalvar");
    ASSERT_EQ(e->qry().state(), db::Dataset::State::Browse) << ditasDoPreparo();
  }
  const std::int64_t etapa =
      gravarPeloFormulario<services::view::TfrmEtapa>("actetapa", "cdetapa", {{"nmetapa", "EXECUCAO"}, {"nunivel", "01"}});
  ASSERT_GT(etapa, 0);
  ASSERT_GT(gravarPeloFormulario<services::view::Tfrmtpordserv>("acttpordserv", "cdtpordserv",
                                                                {{"nmtpordserv", "SUPORTE A SISTEMAS"},
                                                                 {"cdetapa", std::to_string(etapa)},
                                                                 {"boativar", "S"},
                                                                 {"boproduto", "S"},
                                                                 {"bopessoa", "S"},
                                                                 {"tpforncliente", "C"}}),
            0);
  ASSERT_GT(gravarPeloFormulario<stock::view::TfrmProduto>(
                "actProduto", "cdproduto",
                {{"nmproduto", "ANALISE DE SISTEMAS"},
                 {"cdalternativo", "SV-01"},
                 {"cdtpproduto", "1"},
                 {"nunivel", texto("select min(nunivel) from grupo where boproduto='S'")},
                 {"cdunidade", "1"},
                 {"cdorigem", "0"},
                 {"cdtpitem", "09"},
                 {"cdlistaservico", "101"},
                 {"nuclfiscal", "00000000"},
                 {"vlvenda", "250"},
                 {"bosaida", "S"}}),
            0);
  ASSERT_EQ(linhaPelaTabela("serie", {{"nmserie", "NFSE"}, {"nudocfiscalicms", "98"}, {"nuserie", "1"},
                                      {"nusequencia", "0"}}),
            "")
      << ditasDoPreparo();
  ASSERT_GT(gravarPeloFormulario<invoicing::view::Tfrmtpsaida>(
                "acttpsaida", "cdtpsaida",
                {{"nmtpsaida", "PRESTACAO DE SERVICO"},
                 {"nmreduzido", "SERVICO"},
                 {"tpentsai", "S"},
                 {"tpforncliente", "C"},
                 {"cdcfopduf", "5933"},
                 {"cdcfopfuf", "6933"},
                 {"dsnaturezaoperacao", "PRESTACAO DE SERVICO"},
                 {"cdserie", texto("select max(cdserie) from serie where nudocfiscalicms='98'")},
                 {"boduplicata", "S"},
                 {"boordserv", "S"},
                 {"boiss", "S"},
                 {"aliss", "2"},
                 {"cdnbs", "115011000"},
                 {"cdnfsetribnac", "10101"},
                 {"cdlistaservico", "101"}}),
            0);
  const fs::path salvar = o.pasta / "nfse";
  fs::create_directories(salvar / "pdf");
  invoicing::view::Tfrmsaida f;
  f.show();
  est->roteiro.passos.push_back([&](QDialog& d) {
    auto& z = dynamic_cast<einvoice::view::Tfrmsetzazi&>(d);
    z.mostrarPagina("NFSE");
    z.controle<QLineEdit>("edtnfsenmprefeitura")->setText("Prefeitura de São Paulo");
    z.controle<QLineEdit>("edtnfsepathsalvar")->setText(QString::fromStdString(salvar.string()));
    z.controle<QCheckBox>("ckbnfseboarquivosalvar")->setChecked(true);
    z.controle<QLineEdit>("edtnfsepathschemas")->setText(QString::fromUtf8(ORVANE_NFSE_SCHEMAS_DIR));
    z.controle<QCheckBox>("ckbnfsebomontarpathschema")->setChecked(true);
    z.controle<QLineEdit>("edtnfsepathpdf")->setText(QString::fromStdString((salvar / "pdf").string()));
    if (auto* c = z.controle<QComboBox>("cbxcdformaemissaonfenfse")) {
      const int i = c->findData(QVariant(qlonglong{1}));
      if (i >= 0) c->setCurrentIndex(i);
    }
    z.actsalvar()->trigger();
    return z.result();
  });
  acionar(f, "actnfseconfigurar");
  ASSERT_EQ(est->roteiro.vistos.size(), 1u) << "the settings dialog: " << ditasDoPreparo();
  ASSERT_TRUE(est->roteiro.passos.empty());
}

void escreverResultado(const Ordem& o) {
  std::ofstream out(o.pasta / ("estacao-" + std::to_string(o.estacao) + ".txt"));
  out << "pedidos " << est->pedidos << "\nnotas " << est->notas << "\nautorizadas " << est->autorizadas
      << "\nordens " << est->ordens << "\nservicos " << est->servicos << "\nnfse " << est->nfse
      << "\npendentesnfse " << est->pendentesNfse.size() << "\nentradas " << est->entradas << "\nboletos " << est->boletos << "\nremessas " << est->remessas
      << "\nfaturamentos " << est->faturamentos
      << "\nconflitos " << est->conflitos << "\ndesistencias " << est->desistencias << "\nperdidos "
      << est->perdidos << "\npendentes "
      << est->pendentes.size() << "\nmaislenta " << est->maisLenta << "\n";
  for (const auto& [p, q] : est->entrou) out << "entrou " << p << " " << q << "\n";
  out << "qual " << est->qualMaisLenta << "\n";
  for (const std::string& t : est->ditas) {
    std::string linha = t;
    std::replace(linha.begin(), linha.end(), '\n', ' ');
    std::replace(linha.begin(), linha.end(), '\r', ' ');
    out << "dito " << linha << "\n";
  }
}

// The workstation's session signed in as its user on its computer (the
// setup's process: the day's user 1), the forms registered.
void abrir(const Ordem& o) {
  const fs::path config = o.pasta / ("config-" + std::to_string(o.estacao));
  fs::copy(o.pasta / "config", config, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  platform::os::setConfigDir(config);
  est = new Estacao;
  est->sorte.seed(static_cast<unsigned>((o.estacao + 2) * 7919));
  const std::int64_t usuario = o.estacao == kPreparo ? 1 : kPrimeiroUsuario + o.estacao;
  est->conn.open(testkit::settingsFor(o.arquivo));
  est->sessao = std::make_unique<app::TSessao>(est->conn, est->web, "orvane_road_test", est->person);
  est->sessao->Tabela.Ler("", false);
  ui::setPesquisas(&est->busca);
  ui::view::setExecucaoDialogo(&est->roteiro);
  platform::report::setPreviewer(&est->previas);
  persistence::setDtmmain(est->dtm.get());
  app::registerAllForms();
  ASSERT_TRUE(est->sessao->empresa.CarregarEmpresa(1));
  ASSERT_TRUE(est->sessao->usuario.Select(usuario));
  est->sessao->cdcomputadorValue = usuario;
  est->sessao->cfop.Ler("", false);
  est->sessao->stipi.Ler("");
  est->sessao->stpis.Ler("");
  est->sessao->stcofins.Ler("");
  app::registerAllCodeLists(*est->sessao);
  for (const auto& c : est->sessao->codeLists()) c.load();
  invoicing::sessionLists().cfop = &est->sessao->cfop;
  est->cdcliente = numero("select min(cdcliente) from cliente where cdempresa=1");
  est->janela = std::make_unique<Janela>();
  est->janela->show();
  est->cdservico = numero("select coalesce(max(cdproduto), 0) from produto where cdempresa=1 and cdalternativo='SV-01'");
  est->cdtpsaidaservico = numero("select coalesce(max(cdtpsaida), 0) from tpsaida where cdempresa=1 and "
                                 "nmtpsaida='PRESTACAO DE SERVICO'");
}

void fechar() {
  invoicing::sessionLists() = invoicing::SessionLists();
  persistence::setDtmmain(nullptr);
  platform::report::setPreviewer(nullptr);
  ui::view::setExecucaoDialogo(nullptr);
  ui::setPesquisas(nullptr);
  fiscal::listasFiscais().Clear();
  stock::listasProdutos().Clear();
  est->janela.reset();
  est->sessao.reset();
  est->dtm.reset();
  delete est;
  est = nullptr;
}

// A workstation's whole run; started by the parent in a process of its own.
void trabalhar(const Ordem& o) {
  ASSERT_NO_FATAL_FAILURE(abrir(o));
  ASSERT_GT(est->cdservico, 0) << "the setup made no service";
  ASSERT_GT(est->cdtpsaidaservico, 0) << "the setup made no service invoice type";

  // Ready; all begin together when the parent says so.
  std::ofstream(o.pasta / ("pronta-" + std::to_string(o.estacao))).put('\n');
  const auto limite = Clock::now() + std::chrono::minutes(3);
  while (!fs::exists(o.pasta / "comecar") && Clock::now() < limite)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const auto fim = Clock::now() + std::chrono::seconds(o.segundos);
  for (int volta = 0; Clock::now() < fim && !::testing::Test::HasFatalFailure(); ++volta) {
    if (volta % 3 == 2) entrada();
    if (volta % 4 == 1) {
      if (const std::int32_t servico = notaDeServico(); servico > 0) {
        if (enviarNfse(servico))
          ++est->nfse;
        else
          est->pendentesNfse.push_back(servico);
      }
    }
    const std::int64_t cdpedido = pedido();
    if (cdpedido == 0) continue;
    const std::int32_t cdsaida = notaDoPedido(cdpedido);
    if (cdsaida == 0) continue;
    if (!enviar(cdsaida)) {
      est->pendentes.push_back(cdsaida);
      continue;
    }
    ++est->autorizadas;
    boletos(cdsaida);
    // Every fourth round a collection of the free slips: half the workstations
    // in the collection form (with its remittance), half by the billing run.
    if (volta % 4 == 3) {
      if (o.estacao % 2 == 0)
        remessa();
      else
        cobrancaDoFaturamento();
    }
  }
  // The sends whose answer was lost, sent again until settled (the person
  // presses "Enviar" again; the program settles it by the copy it kept).
  for (int vez = 0; vez < 10 && !est->pendentes.empty(); ++vez) {
    std::vector<std::int32_t> ainda;
    for (std::int32_t cd : est->pendentes)
      if (enviar(cd)) {
        ++est->autorizadas;
        boletos(cd);
      } else {
        ainda.push_back(cd);
      }
    est->pendentes = ainda;
    if (!ainda.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  for (int vez = 0; vez < 10 && !est->pendentesNfse.empty(); ++vez) {
    std::vector<std::int32_t> ainda;
    for (std::int32_t cd : est->pendentesNfse)
      if (enviarNfse(cd))
        ++est->nfse;
      else
        ainda.push_back(cd);
    est->pendentesNfse = ainda;
    if (!ainda.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  escreverResultado(o);
  fechar();
}

// The setup's run: the NFS-e setup typed in its forms, then done.
void preparar(const Ordem& o) {
  ASSERT_NO_FATAL_FAILURE(abrir(o));
  prepararNfse(o);
  if (!::testing::Test::HasFailure()) std::ofstream(o.pasta / "preparada").put('\n');
  fechar();
}

// The workstation's entry: run by the parent with its orders in the
// environment (the prefix keeps it out of a plain run of the program).
TEST(Load, DISABLED_Workstation) {
  Ordem o;
  o.estacao = std::atoi(ambiente("ORVANE_LOAD_STATION").c_str());
  o.arquivo = ambiente("ORVANE_LOAD_DB");
  o.pasta = ambiente("ORVANE_LOAD_FOLDER");
  o.segundos = std::atoi(ambiente("ORVANE_LOAD_RUN").c_str());
  ASSERT_FALSE(o.arquivo.empty() || o.pasta.empty()) << "started by Load.TwentyWorkstationsAtOnce only";
  if (o.estacao == kPreparo)
    preparar(o);
  else
    trabalhar(o);
}

// ---------------------------------------------------------------- the parent

pid_t iniciar(const Ordem& o) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.push_back("ORVANE_LOAD_STATION=" + std::to_string(o.estacao));
  env.push_back("ORVANE_LOAD_DB=" + o.arquivo.string());
  env.push_back("ORVANE_LOAD_FOLDER=" + o.pasta.string());
  env.push_back("ORVANE_LOAD_RUN=" + std::to_string(o.segundos));
  std::vector<char*> envp;
  for (auto& s : env) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::string exe = fs::read_symlink("/proc/self/exe").string();
  std::string filtro = "--gtest_filter=Load.DISABLED_Workstation";
  std::string desligados = "--gtest_also_run_disabled_tests";
  char* argv[] = {exe.data(), filtro.data(), desligados.data(), nullptr};
  posix_spawn_file_actions_t acoes;
  posix_spawn_file_actions_init(&acoes);
  const std::string saida = (o.pasta / ("saida-" + std::to_string(o.estacao) + ".txt")).string();
  posix_spawn_file_actions_addopen(&acoes, 1, saida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&acoes, 1, 2);
  pid_t pid = -1;
  const int r = posix_spawn(&pid, exe.c_str(), &acoes, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&acoes);
  return r == 0 ? pid : -1;
}

std::string lerArquivo(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Produto {
  double qtestoque = 0, qtpedido = 0;
  std::string custo;  // average cost and stock value
};

std::map<int, Produto> produtos(db::Connection& c) {
  std::map<int, Produto> m;
  db::Query q(c);
  q.open("select cdproduto, qtestoque, qtpedido, coalesce(vlcustomedio, 0) as vlcustomedio, coalesce(vlsaldovalor, 0) "
         "as vlsaldovalor from produto where cdempresa=1 order by cdproduto");
  for (q.first(); !q.eof(); q.next())
    m[static_cast<int>(q.field("cdproduto").asInt64())] = {
        q.field("qtestoque").asDouble(), q.field("qtpedido").asDouble(),
        q.field("vlcustomedio").asString() + " / " + q.field("vlsaldovalor").asString()};
  return m;
}

TEST(Load, TwentyWorkstationsAtOnce) {
  if (!fs::exists(diaDeixado())) GTEST_FAIL() << "the day's road left no database at " << diaDeixado();
  Ordem base;
  base.pasta = testkit::testDir() / ("road-load-" + std::to_string(::getpid()));
  fs::remove_all(base.pasta);
  fs::create_directories(base.pasta / "config");
  fs::create_directories(base.pasta / "xml");
  fs::create_directories(base.pasta / "remessa");
  base.arquivo = testkit::copyOf(diaDeixado(), "road-load");
  base.segundos = segundosDaCarga();
  platform::os::setConfigDir(base.pasta / "config");

  // One authority for every workstation; the company's certificate, the
  // machine's services and trust root, the folders of the XML files and the
  // remittances, and the twenty users and their workstations.
  auto authority = std::make_unique<testkit::TaxAuthority>(einvoicetest::arquivosAutoridade());
  fs::create_directories(base.pasta / "servicos");
  einvoicetest::usarAutoridade(einvoicetest::servicosAutoridade(*authority, base.pasta / "servicos"));
  // One national NFS-e interface, and the installation's NFS-e services file
  // beside the program sending there.
  auto nacional = std::make_unique<testkit::NationalInterface>(testkit::NationalInterfaceConfig{
      fs::path(ORVANE_NFSE_SCHEMAS_DIR) / "PadraoNacional" / "1.01", testdfe::testCertificates().caPem});
  const fs::path cidades = platform::os::executableDir() / "ZAZiNFSeXServicos.ini";
  std::ofstream(cidades, std::ios::binary)
      << "[PadraoNacional]\r\nVersao=1.01\r\nHomRecepcionar=" << nacional->url("/SefinNacional") << "\r\n"
      << "HomLinkURL=https://www.nfse.gov.br/ConsultaPublica/?tpc=1&chave=%ChaveAcesso%\r\n"
      << "[3550308]\r\nNome=Sao Paulo\r\nUF=SP\r\nProvedor=PadraoNacional\r\nVersao=1.01\r\n";
  struct SemCidades {
    fs::path p;
    ~SemCidades() {
      std::error_code ec;
      fs::remove(p, ec);
    }
  } semCidades{cidades};
  std::int32_t ultimaAntes = 0, saidaAntes = 0;
  std::map<int, Produto> antes;
  {
    testkit::TestSession s(base.arquivo, true);
    db::Connection& c = s.confire();
    const auto& certs = testdfe::testCertificates();
    c.execute("delete from empresacertificado where cdempresa=1");
    masterdata::TEmpresaCertificado cert;
    cert.cdempresa = 1;
    cert.dscaminho = certs.issuerP12.string();
    cert.dssenha.set(certs.password);
    cert.Insert();
    c.execute("update empresanfe set dspathsalvar=:p where cdempresa=1", {{"p", (base.pasta / "xml").string()}});
    c.execute("update setboleto set dspathremessa=:p where cdempresa=1", {{"p", (base.pasta / "remessa").string()}});
    for (int k = 0; k < kEstacoes; ++k) {
      const int cd = kPrimeiroUsuario + k;
      c.execute("insert into usuario (cdusuario, cdempresa, usulogin, usustatus, nmusuario, tppermissao) select :u, "
                "cdempresa, :l, 'A', :n, tppermissao from usuario where cdusuario=1",
                {{"u", cd}, {"l", "ESTACAO" + std::to_string(k + 1)}, {"n", "USUARIO " + std::to_string(k + 1)}});
      c.execute("insert into usuarioempresa (cdusuario, cdempresa, dsskin) select :u, cdempresa, dsskin from "
                "usuarioempresa where cdusuario=1",
                {{"u", cd}});
      c.execute("insert into computador (cdcomputador, cdusuario, nmcomputador) values (:u, :u, :n)",
                {{"u", cd}, {"n", "ESTACAO " + std::to_string(k + 1)}});
    }
    ultimaAntes = static_cast<std::int32_t>(
        persistence::TGetSQL::getInt("select coalesce(max(nusaida), 0) from saida where cdempresa=1 and cdserie=1"));
    saidaAntes = static_cast<std::int32_t>(persistence::TGetSQL::getInt("select coalesce(max(cdsaida), 0) from saida"));
    antes = produtos(c);
  }

  // The NFS-e setup typed in its forms by a process of its own, first.
  {
    Ordem o = base;
    o.estacao = kPreparo;
    const pid_t p = iniciar(o);
    ASSERT_GT(p, 0);
    int st = 0;
    ::waitpid(p, &st, 0);
    ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0 && fs::exists(base.pasta / "preparada"))
        << "the NFS-e setup:\n" << lerArquivo(base.pasta / ("saida-" + std::to_string(kPreparo) + ".txt"));
  }

  // The twenty processes, started together.
  std::vector<pid_t> filhos;
  for (int k = 0; k < kEstacoes; ++k) {
    Ordem o = base;
    o.estacao = k;
    filhos.push_back(iniciar(o));
    ASSERT_GT(filhos.back(), 0) << "workstation " << k;
  }
  auto prontas = [&] {
    int n = 0;
    for (int k = 0; k < kEstacoes; ++k) n += fs::exists(base.pasta / ("pronta-" + std::to_string(k)));
    return n;
  };
  const auto limite = Clock::now() + std::chrono::minutes(3);
  while (prontas() < kEstacoes && Clock::now() < limite) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_EQ(prontas(), kEstacoes) << "the workstations that started";
  const auto inicio = Clock::now();
  std::ofstream(base.pasta / "comecar").put('\n');

  // While they work, the authority delays some answers and loses others
  // (it authorises, then drops the connection): the next sends meet them.
  std::set<pid_t> vivos(filhos.begin(), filhos.end());
  std::map<pid_t, int> fins;
  std::size_t vistos = 0;
  int perdidas = 0, atrasadas = 0, perdidasNfse = 0, atrasadasNfse = 0;
  int vistasNfse = 0;
  // A workstation still at work long after the run's end is stuck: it is
  // ended (by its own process id) and the run fails.
  const auto prazo = inicio + std::chrono::seconds(base.segundos + 240);
  for (int volta = 0; !vivos.empty(); ++volta) {
    if (Clock::now() > prazo) {
      for (pid_t p : vivos) {
        ADD_FAILURE() << "a workstation (process " << p << ") did not end";
        ::kill(p, SIGKILL);
      }
      for (pid_t p : vivos) ::waitpid(p, nullptr, 0);
      break;
    }
    // Only the workstations are reaped, each by its own id: the local national
    // interface of this process starts xmlsec1 and waits for that child itself
    // (waitpid(-1) here would take it first and turn a verified signature into
    // a refusal).
    bool terminou = false;
    for (auto it = vivos.begin(); it != vivos.end();) {
      int st = 0;
      if (::waitpid(*it, &st, WNOHANG) == *it) {
        fins[*it] = st;
        it = vivos.erase(it);
        terminou = true;
      } else {
        ++it;
      }
    }
    if (terminou) continue;
    const std::size_t n = authority->requestCount();
    if (n > vistos) {
      vistos = n;
      if (volta % 7 == 0) {
        authority->fault("enviNFe", testkit::Fault::Drop);
        ++perdidas;
      } else if (volta % 3 == 0) {
        authority->onRequest("enviNFe", [] { std::this_thread::sleep_for(std::chrono::milliseconds(400)); });
        ++atrasadas;
      }
    }
    const int emitidas = nacional->emitidas();
    if (emitidas > vistasNfse) {
      vistasNfse = emitidas;
      if (volta % 5 == 0) {
        nacional->falharProximaEmissao(testkit::FalhaNacional::EmitidaSemResposta);
        ++perdidasNfse;
      } else if (volta % 3 == 0) {
        nacional->atrasarProxima(400);
        ++atrasadasNfse;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  const double minutos = std::chrono::duration<double>(Clock::now() - inicio).count() / 60.0;

  // What each workstation reported.
  std::map<std::string, double> soma;
  std::map<int, double> entrou;
  double maisLenta = 0;
  std::string qual;
  std::map<std::string, int> ditas;
  for (int k = 0; k < kEstacoes; ++k) {
    const pid_t p = filhos[static_cast<std::size_t>(k)];
    const fs::path saida = base.pasta / ("saida-" + std::to_string(k) + ".txt");
    EXPECT_TRUE(WIFEXITED(fins[p]) && WEXITSTATUS(fins[p]) == 0)
        << "workstation " << k << " ended badly:\n" << lerArquivo(saida);
    std::istringstream r(lerArquivo(base.pasta / ("estacao-" + std::to_string(k) + ".txt")));
    std::string linha;
    double lenta = 0;
    while (std::getline(r, linha)) {
      const auto sp = linha.find(' ');
      if (sp == std::string::npos) continue;
      const std::string chave = linha.substr(0, sp), resto = linha.substr(sp + 1);
      if (chave == "dito") {
        ++ditas[resto];
      } else if (chave == "entrou") {
        std::istringstream e(resto);
        int pr = 0;
        double q = 0;
        e >> pr >> q;
        entrou[pr] += q;
      } else if (chave == "qual") {
        if (lenta >= maisLenta) qual = resto;
      } else if (chave == "maislenta") {
        lenta = std::atof(resto.c_str());
        maisLenta = std::max(maisLenta, lenta);
      } else {
        soma[chave] += std::atof(resto.c_str());
      }
    }
  }
  for (const auto& [t, n] : ditas) EXPECT_FALSE(mensagemCrua(t)) << n << " x told in the database's words: " << t;
  if (!authority->failures().empty()) ADD_FAILURE() << "the authority: " << authority->failures().front();

  testkit::TestSession s(base.arquivo, true);
  db::Connection& c = s.confire();
  const db::Params run{{"s", saidaAntes}};
  const std::int64_t cdservico =
      numero("select max(cdproduto) from produto where cdempresa=1 and cdalternativo='SV-01'");
  const std::int64_t serieServico = numero("select max(cdserie) from serie where cdempresa=1 and nudocfiscalicms='98'");

  // The series' numbers: each once, none skipped, the series' last the highest.
  const std::int64_t notas =
      numero("select count(*) from saida where cdempresa=1 and cdsaida>:s and nudocfiscalicms='55'", run);
  EXPECT_EQ(notas, static_cast<std::int64_t>(soma["notas"])) << "invoices stored against those the stations made";
  EXPECT_EQ(numero("select count(*) from (select nusaida from saida where cdempresa=1 and cdserie=1 group by nusaida "
                   "having count(*) > 1)"),
            0)
      << "numbers of series 1 used twice";
  EXPECT_EQ(numero("select count(distinct nusaida) from saida where cdempresa=1 and cdserie=1 and nusaida>:n",
                   {{"n", ultimaAntes}}),
            numero("select coalesce(max(nusaida), 0) - cast(:n as integer) from saida where cdempresa=1 and cdserie=1",
                   {{"n", ultimaAntes}}))
      << "numbers of series 1 skipped: "
      << texto("select list(nusaida) from saida where cdempresa=1 and cdserie=1 and nusaida>:n", {{"n", ultimaAntes}});
  EXPECT_EQ(numero("select nusequencia from serie where cdempresa=1 and cdserie=1"),
            numero("select max(nusaida) from saida where cdempresa=1 and cdserie=1"));

  // Each NF-e at the authority once, and recorded with its protocol; none
  // authorised there that the database does not hold as authorised.
  std::set<std::string> autorizadas;
  {
    db::Query q(c);
    q.setSql("select cdsaida, nustdocumento, nuchavenfe, nuprotocoloautorizacao from saida where cdempresa=1 and "
             "cdsaida>:s and nudocfiscalicms='55'");
    q.params() = run;
    q.open();
    for (q.first(); !q.eof(); q.next()) {
      const std::string chave = core::trimRight(q.field("nuchavenfe").asString());
      const std::string onde = "invoice " + q.field("cdsaida").asString() + " " + chave;
      EXPECT_EQ(q.field("nustdocumento").asString(), "00") << onde << " not settled";
      EXPECT_EQ(authority->authorisations(chave), 1) << onde;
      EXPECT_EQ(core::trimRight(q.field("nuprotocoloautorizacao").asString()), authority->protocolOf(chave)) << onde;
      autorizadas.insert(chave);
    }
  }
  for (const std::string& k : authority->authorisedKeys())
    EXPECT_TRUE(autorizadas.count(k) || std::stoll(k.substr(25, 9)) <= ultimaAntes)
        << "authorised at the authority, not recorded: " << k;

  // Each NFS-e at the interface once and recorded on its service invoice; the
  // DPS numbers of the service series each once and without a gap.
  {
    const auto emitidas = nacional->notas();
    std::set<std::string> gravadas;
    db::Query q(c);
    q.setSql("select cdsaida, nustdocumento, coalesce(nuchavenfse, '') as chave from saida where cdempresa=1 and "
             "cdsaida>:s and nudocfiscalicms='98'");
    q.params() = run;
    q.open();
    for (q.first(); !q.eof(); q.next()) {
      const std::string chave = core::trimRight(q.field("chave").asString());
      const std::string onde = "service invoice " + q.field("cdsaida").asString() + " " + chave;
      EXPECT_EQ(q.field("nustdocumento").asString(), "00") << onde << " not settled";
      EXPECT_TRUE(emitidas.count(chave)) << onde << ": not at the interface";
      EXPECT_TRUE(gravadas.insert(chave).second) << onde << ": recorded twice";
    }
    EXPECT_EQ(static_cast<double>(gravadas.size()), soma["servicos"]) << "service invoices against those made";
    for (const auto& [chave, nota] : emitidas) EXPECT_TRUE(gravadas.count(chave)) << "issued, not recorded: " << chave;
    std::set<std::string> dps;
    for (const auto& [chave, nota] : emitidas) EXPECT_TRUE(dps.insert(nota.idDps).second) << "DPS sent twice: " << nota.idDps;
    EXPECT_TRUE(nacional->recusas().empty()) << ::testing::PrintToString(nacional->recusas());
  }
  const db::Params servicos{{"s", serieServico}};
  EXPECT_EQ(numero("select count(*) from (select coalesce(nullif(nurps, 0), nusaida) as n from saida where cdempresa=1 "
                   "and cdserie=:s group by 1 having count(*) > 1)",
                   servicos),
            0)
      << "DPS numbers used twice";
  EXPECT_EQ(numero("select count(*) from saida where cdempresa=1 and cdserie=:s", servicos),
            numero("select coalesce(max(coalesce(nullif(nurps, 0), nusaida)), 0) from saida where cdempresa=1 and "
                   "cdserie=:s",
                   servicos))
      << "DPS numbers skipped: "
      << texto("select list(coalesce(nullif(nurps, 0), nusaida)) from saida where cdempresa=1 and cdserie=:s", servicos);
  EXPECT_EQ(numero("select count(*) from dfeenvio"), 0) << "sending marks left behind";

  // The slips: each number once, each slip in one remittance at most.
  EXPECT_EQ(numero("select count(*) from (select nunossonumero from duplicata where cdempresa=1 and nunossonumero is "
                   "not null group by cdsetboleto, nunossonumero having count(*) > 1)"),
            0)
      << "slip numbers given twice";
  EXPECT_EQ(numero("select count(*) from (select cdduplicata from itcobranca group by cdduplicata having count(*) > 1)"),
            0)
      << "slips in two remittances";

  // The stock: each product's stock moved by what was received and invoiced
  // in the run, nothing lost or doubled; the order counters equal to the open
  // order items (the adjustment from the items moves nothing).
  const auto depois = produtos(c);
  for (const auto& [p, d] : depois) {
    if (p == cdservico) {
      EXPECT_DOUBLE_EQ(d.qtestoque, 0) << "the service's stock moved";
      continue;
    }
    const db::Params pr{{"p", p}, {"s", saidaAntes}};
    const double saiu = persistence::TGetSQL::getDouble(
        "select coalesce(sum(i.qtitem), 0) from itsaida i where i.cdempresa=1 and i.cdsaida>:s and i.cdproduto=:p",
        pr);
    EXPECT_DOUBLE_EQ(d.qtestoque, antes[p].qtestoque + entrou[p] - saiu) << "product " << p;
  }
  sales::TModelPedido::ajustarqtpedido();
  const auto ajustado = produtos(c);
  for (const auto& [p, d] : depois) EXPECT_DOUBLE_EQ(ajustado.at(p).qtpedido, d.qtpedido) << "product " << p;

  // The average costs: the pending replays done (as the next save does
  // them), a whole replay of the day from its moves finds nothing to change.
  stock::TRecalculoCustoMedio::ExecutarDtEstoque();
  const auto custos = produtos(c);
  const core::Date dia(persistence::TGetSQL::getTimeStamp("select min(dtemissao) from movto where cdempresa=1"));
  ASSERT_TRUE(stock::TRecalculoCustoMedio::Executar({}, {}, dia, false)) << "the replay of the day";
  for (const auto& [p, d] : produtos(c)) {
    EXPECT_DOUBLE_EQ(d.qtestoque, custos.at(p).qtestoque) << "product " << p << ": the stock replayed";
    EXPECT_EQ(d.custo, custos.at(p).custo) << "product " << p << ": the average cost replayed";
  }

  // The run's figures.
  std::cout << "[ load ] " << kEstacoes << " workstations, " << minutos * 60 << " s: " << soma["pedidos"]
            << " orders, " << soma["notas"] << " invoices, " << soma["autorizadas"] << " NF-e authorised ("
            << soma["autorizadas"] / minutos << " a minute), " << soma["entradas"] << " stock entries, "
            << soma["boletos"] << " slip prints, " << soma["remessas"] << " remittances, "
            << soma["faturamentos"] << " billing-run collections\n"
            << "[ load ] " << soma["ordens"] << " service orders, " << soma["servicos"] << " service invoices, "
            << soma["nfse"] << " NFS-e recorded (" << soma["nfse"] / minutos << " a minute); NFS-e answers lost "
            << perdidasNfse << ", delayed " << atrasadasNfse << "\n"
            << "[ load ] slowest save " << maisLenta << " ms (" << qual << "); lock waits told "
            << soma["conflitos"] << ", saves given up after 8 presses " << soma["desistencias"]
            << " (the form keeping what was typed); answers lost "
            << perdidas << ", delayed " << atrasadas << "\n";
  for (const auto& [t, n] : ditas) std::cout << "[ load ] told " << n << " x: " << t << "\n";
  EXPECT_EQ(soma["pendentes"], 0) << "sends left unsettled";
  EXPECT_EQ(soma["pendentesnfse"], 0) << "NFS-e sends left unsettled";
  EXPECT_GT(soma["nfse"], 0);
  EXPECT_EQ(soma["perdidos"], 0) << "typed work lost on lock conflicts";
  EXPECT_GT(soma["autorizadas"], 0);
  if (!HasFailure()) {
    std::error_code ec;
    fs::remove_all(base.pasta, ec);
  }
}

}  // namespace
}  // namespace orvane::roadtest
