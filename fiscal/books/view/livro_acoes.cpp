// The print, export and tax-file actions of the "Livro Fiscal" form.
#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>
#include <tuple>

#include "core/errors.h"
#include "core/text.h"
#include "fiscal/books/controller/arquivos_livro.h"
#include "fiscal/books/controller/frm_livro.h"
#include "fiscal/books/orm/lp1a.h"
#include "fiscal/books/view/livro.h"
#include "masterdata/customers/model/cliente.h"
#include "masterdata/customers/orm/cliente.h"
#include "masterdata/lookups/classe/documento.h"
#include "masterdata/suppliers/model/fornecedor.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/os/system.h"
#include "platform/report/engine.h"
#include "reports/print/classe/print.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/cadastro.h"

namespace orvane::fiscal::view {

using persistence::session;
using persistence::TGetSQL;

namespace {

// Reads one column of the session's company, with a fresh query on every call. The column name is
// joined into the SQL text because a parameter can't stand for a column, so pass literals from the
// code; the company code goes in as a bound parameter.
std::string empresa(const char* coluna) {
  return TGetSQL::getStr(std::string("select ") + coluna + " from empresa where cdempresa=:e",
                         {{"e", session().cdempresa()}});
}

}  // namespace

// Adds one row of buttons at the foot of the page. The page must already have a QVBoxLayout,
// because the cast at the end is unchecked. Which writers are installed is read here, once, so a
// writer registered after the page is built does not enable its button.
void Tfrmlivro::botoesArquivos(QWidget* pagina, const std::vector<BotaoArquivo>& botoes) {
  const EscritoresLivro& e = escritoresLivro();
  // The keys are the object names of the buttons and also the names ArquivoFiscal compares. A new
  // tax file needs its name in both places: missing here, its button stays disabled; missing
  // there, the click does nothing.
  const std::map<std::string, bool> instalados = {{"btnsintegra", bool(e.sintegra)},
                                                  {"btnsped", bool(e.efd)},
                                                  {"btnjuncaocte", bool(e.efdJuncaoCte)},
                                                  {"btnpiscofins", bool(e.efdPisCofins)},
                                                  {"btnpiscofinscte", bool(e.efdPisCofinsCte)},
                                                  {"btnpiscofinsfilial", bool(e.efdPisCofinsFilial)}};
  auto* linha = new QHBoxLayout();
  for (const BotaoArquivo& b : botoes) {
    // The page is given as parent at construction: a parentless button made visible by setVisible
    // would open as a window of its own.
    auto* botao = new QPushButton(QString::fromUtf8(b.texto), pagina);
    botao->setObjectName(b.nome);
    botao->setVisible(b.visivel);
    const auto i = instalados.find(b.nome);
    botao->setEnabled(i != instalados.end() && i->second);
    if (!botao->isEnabled()) botao->setToolTip(QString::fromUtf8("Gerador do arquivo ainda não disponível."));
    // A copy for the click handler, which runs long after the loop variable b is gone.
    const std::string nome = b.nome;
    // What a run stops for and a person mends in its form (a check before
    // it, a line of its error list) is offered there; mended, the run starts
    // again.
    connect(botao, &QPushButton::clicked, this, [this, nome] {
      // The loop ends in three ways: the file run returns, the user does not go through with the
      // offered form, or another kind of exception leaves through acao. After a mended setting the
      // whole run starts from the beginning, with the options read from the boxes again.
      ui::view::acao(this, [this, nome] {
        for (;;) {
          try {
            ArquivoFiscal(nome);
            return;
          } catch (const core::MissingSetting& falta) {
            if (!ui::view::registro::oferecerCadastro(this, falta)) return;
          }
        }
      });
    });
    linha->addWidget(botao);
  }
  linha->addStretch(1);
  static_cast<QVBoxLayout*>(pagina->layout())->addLayout(linha);
}

// Sends a button name to its writer, with the book now shown. With no book on screen it returns
// quietly, and a name that matches no branch does nothing.
void Tfrmlivro::ArquivoFiscal(const std::string& botao) {
  if (!qry().active() || qry().isEmpty()) return;
  core::Interaction& p = session().interaction();
  const TLp1a& l = livro();
  if (botao == "btnsintegra") {
    TArquivosLivro::Sintegra(p, l);
  } else if (botao == "btnsped") {
    // A date box has no blank state, so its minimum date stands for "not filled" and becomes a
    // default core::Date. Any other day is passed on as it is.
    auto data = [](const QDateEdit* d) {
      const QDate q = d->date();
      return q == d->minimumDate() ? core::Date() : core::Date::fromCivil(q.year(), q.month(), q.day());
    };
    OpcoesSped o;
    o.item = ckbitem_->isChecked();
    o.servico = ckbservico_->isChecked();
    o.servicoapenas = ckbservicoapenas_->isChecked();
    o.duplicata = ckbduplicata_->isChecked();
    o.estoque = ckbestoque_->isChecked();
    o.dtestoque = data(edtestoque_);
    o.dtestoque2 = data(edtestoque2_);
    const std::string sguf = TGetSQL::getStr(
        "select u.sguf from empresa e join uf u on u.cduf=e.cduf where e.cdempresa=:e", {{"e", session().cdempresa()}});
    // The refusal is caught just to show the user where to type, then thrown again so that the
    // caller still reports it. The tab is brought forward before its box gets the focus. Errors
    // about other fields pass through untouched.
    try {
      TArquivosLivro::Sped(p, l, o, empresa("nmempresa"), sguf);
    } catch (const core::ValidationError& e) {
      if (e.field() == "nufuncionarios") {
        mostrarPagina("EFD ICMS/IPI");
        edtfuncionarios_->setFocus();
      }
      throw;
    }
  } else if (botao == "btnjuncaocte") {
    TArquivosLivro::JuncaoCte(p, l);
  } else if (botao == "btnpiscofins") {
    TArquivosLivro::PisCofins(p, l, ckbtodasservico_->isChecked());
  } else if (botao == "btnpiscofinscte") {
    TArquivosLivro::PisCofinsCte(p, l);
  } else if (botao == "btnpiscofinsfilial") {
    TArquivosLivro::PisCofinsFilial(p, l);
  }
}

// Builds the two drop-down buttons of the toolbar. Both are inserted before "actfechar", which
// must therefore exist already, and they stand in the order of the botao calls: Imprimir, then
// Exportar.
void Tfrmlivro::criarMenus() {
  auto botao = [this](const char* nome, const char* texto) {
    auto* a = new QAction(QString::fromUtf8(texto), this);
    a->setObjectName(nome);
    a->setProperty("tag", 2);
    auto* m = new QMenu(this);
    a->setMenu(m);
    barraRegistro()->insertAction(acao("actfechar"), a);
    // Without InstantPopup a click on the button would trigger the action, which has no handler
    // here, instead of opening the menu.
    if (auto* b = qobject_cast<QToolButton*>(barraRegistro()->widgetForAction(a)))
      b->setPopupMode(QToolButton::InstantPopup);
    return m;
  };
  // Returns the new action so that the caller can chain setVisible or setEnabled on it. The
  // function is copied into the handler, since the menu outlives this call.
  auto item = [this](QMenu* m, const char* texto, std::function<void()> f) {
    QAction* a = m->addAction(QString::fromUtf8(texto));
    if (f)
      connect(a, &QAction::triggered, this, [this, f] { ui::view::acao(this, f); });
    return a;
  };
  QMenu* imp = botao("actimprimir", "Imprimir");
  // Looked up by the object name set in botao, so this has to come after that call.
  acao("actimprimir")->setShortcut(QKeySequence(QStringLiteral("Ctrl+I")));
  // The capture n = n gives each entry its own copy of the report number; C++17 does not let a
  // lambda capture a structured binding by its plain name.
  for (auto [texto, n] : {std::pair{"56 - Livro Fiscal Entrada - ICMS P1A", 56},
                          {"57 - Livro Fiscal Entrada - IPI P1A", 57},
                          {"58 - Livro Fiscal Entrada - ICMS/IPI P1/A", 58},
                          {"59 - Livro Fiscal Entrada - ICMS/IPI P1/A (Emitente)", 59}})
    item(imp, texto, [this, n = n] { Imprimir(n); });
  item(imp, "Lista de Emitentes (Entrada)", {});
  imp->addSeparator();
  for (auto [texto, n] : {std::pair{"469 - Livro Fiscal Saída - IPI P2", 469},
                          {"468 - Livro Fiscal Saída - ICMS P2", 468},
                          {"470 - Livro Fiscal Saída - ICMS/IPI P2", 470}})
    item(imp, texto, [this, n = n] { Imprimir(n); });
  item(imp, "Lista de Emitentes (Saidas)", {});
  imp->addSeparator();
  item(imp, "69 - Apuração de ICMS", [this] { Imprimir(69); });
  item(imp, "70 - Apuração de IPI", [this] { Imprimir(70); });
  item(imp, "Termo Abertura/Encerramento", [this] { TermoAberturaEncerramento(); });
  imp->addSeparator();
  item(imp, "Ativo PIS/COFINS", [this] { Imprimir(417); });
  item(imp, "425 - Demonstrativo PIS/COFINS", [this] { Imprimir(425); });

  QMenu* exp = botao("actexportar", "Exportar");
  QMenu* xml = exp->addMenu("XML");
  item(xml, "Nota Fiscal", [this] { ExportarXmlNotaFiscal(); });
  item(xml, "Compra", [this] { ExportarXmlCompra(); });
  // Read while the menus are built and used for both CT-e entries, XML and PDF, which are hidden
  // unless the column holds "S".
  const bool cte = empresa("bocte") == "S";
  item(xml, "Ct-e", [this] { ExportarXmlCte(); })->setVisible(cte);
  // The exports the document modules make stay disabled until they are installed.
  const ExportacoesLivro& outros = exportacoesLivro();
  QMenu* pdf = exp->addMenu("PDF");
  item(pdf, "CT-e", [this] { ExportarPdfCte(); });
  pdf->actions().back()->setVisible(cte);
  pdf->actions().back()->setEnabled(bool(outros.pdfCte));
  item(pdf, "Compra", [this] { ExportarPdfCompra(); })->setEnabled(bool(outros.pdfCompra));
  item(pdf, "Nota Fiscal (NFE/NFCE)", [this] { ExportarPdfNotaFiscal(); })->setEnabled(bool(outros.pdfNotaFiscal));
  item(pdf, "Nota Fiscal (NFSE)", [this] { ExportarPdfNFSe(); })->setEnabled(bool(outros.pdfNFSe));
  // Two separate conditions: the entry is greyed out while its exporter is not installed, and
  // hidden when the company has no row in serie with document code '02'.
  QAction* serie = item(exp, "Série D", [this] { ExportarSerieD(); });
  serie->setEnabled(bool(outros.saidasContabilidade));
  serie->setVisible(TGetSQL::getInt("select count(*) from serie where cdempresa=:e and nudocfiscalicms='02'",
                                    {{"e", session().cdempresa()}}) > 0);
}

// The report number decides how company and book are handed over. For company 3 and book 12,
// report 468 gets "12 and lp1a.cdempresa=3", 417 gets "12 and l.cdempresa=3" and 425 gets "12".
// These texts start with a bare value, so they continue a comparison in the report's own SQL, and
// the alias must be the one used there.
void Tfrmlivro::Imprimir(int n) {
  if (!qry().active() || qry().isEmpty()) return;
  const std::string e = core::formatInt(session().cdempresa());
  const std::string l = core::formatInt(livro().cdlp1a);
  if (n == 468 || n == 469 || n == 470) {
    reports::TfrmPrint::print(n, l + " " + "and" + " " + "lp1a" + "." + "cdempresa" + "=" + e);
  } else if (n == 425) {
    reports::TfrmPrint::print(n, l);
  } else if (n == 417) {
    // The book code is the month, the same in every company: the company goes too.
    reports::TfrmPrint::print(n, l + " and l.cdempresa=" + e);
  } else {
    // The other numbers in the menu, 56 to 59, 69 and 70, take two separate values: the company in
    // sqlwhere and the book in sqlwhere2. Swapping them would filter by the wrong codes.
    reports::TParamReport p;
    p.inicializar();
    p.cdreport = n;
    p.sqlwhere = e;
    p.sqlwhere2 = l;
    reports::TfrmPrint::print(p);
  }
}

namespace {

// "São Paulo, 1 de janeiro de 2024": where and when a term is signed.
std::string localData(const std::string& municipio, core::Date d) {
  // Indexed by month minus one, so month 3 gives "março". The date must be a real one, as the
  // index is not checked. With no municipality the text is the date alone, without a leading
  // comma.
  static const char* const meses[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                      "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
  const core::CivilDateTime c = d.civil();
  const std::string dia = core::formatInt(c.day) + " de " + meses[c.month - 1] + " de " + core::formatInt(c.year);
  return municipio.empty() ? dia : municipio + ", " + dia;
}

}  // namespace

// Asks for the book type, order, pages and period, then previews an opening and a closing term for
// the session's company. If the questions are not completed nothing is produced.
void Tfrmlivro::TermoAberturaEncerramento() {
  namespace report = platform::report;
  TControllerFrmLivro::Termo t;
  if (!TControllerFrmLivro::PerguntarTermo(session().interaction(), t)) return;
  // The position is t.tipo minus one, so types run from 1 to 5 and the order of this table is part
  // of their meaning: type 3 is "LIVRO REGISTRO DE ENTRADAS".
  static const char* const livros[] = {"LIVRO REGISTRO DE APURAÇÃO DO ICMS", "LIVRO REGISTRO DE APURAÇÃO DO IPI",
                                       "LIVRO REGISTRO DE ENTRADAS", "LIVRO REGISTRO DE SAÍDAS",
                                       "LIVRO REGISTRO DE INVENTÁRIO"};
  const std::int64_t e = session().cdempresa();
  // Takes a column with its alias: e for the company, m for the municipality, u for the state. The
  // left joins keep the company's row even when it has no municipality or state. Blanks are
  // trimmed, so a field of spaces counts as empty below.
  auto campo = [e](const char* c) {
    return core::trimBlanks(TGetSQL::getStr(std::string("select ") + c +
                                                " from empresa e left join municipio m on m.cdmunicipio=e.cdmunicipio "
                                                "left join uf u on u.cduf=e.cduf where e.cdempresa=:e",
                                            {{"e", e}}));
  };
  std::string nome = campo("e.rzsocial");
  if (nome.empty()) nome = campo("e.nmempresa");
  std::string endereco = campo("e.dsendereco");
  // Empty parts leave no stray separator. Street "Rua A", number "10", no complement and district
  // "Centro" give "Rua A, 10, Centro", and a postal code is then added after " - CEP ".
  for (const char* c : {"e.dsnumero", "e.dscomplemento", "e.nmbairro"})
    if (!campo(c).empty()) endereco += (endereco.empty() ? "" : ", ") + campo(c);
  if (!campo("e.nucep").empty()) endereco += (endereco.empty() ? "CEP " : " - CEP ") + campo("e.nucep");
  const std::string municipio = campo("m.nmmunicipio");
  const std::string uf = campo("u.sguf");
  const std::string cnpj = campo("e.nucnpj").empty() ? std::string() : masterdata::FormatarCNPJ(campo("e.nucnpj"));

  const std::string paginas = core::formatInt(t.ultimaPagina);
  const std::string periodo = core::displayDate(t.inicio) + " a " + core::displayDate(t.termino);
  // The two terms share this wording and differ in the verb, "servirá" or "serviu". The last page
  // number serves as the page count too, as numbering starts at 1.
  auto texto = [&](const char* servir) {
    return "Este livro contém " + paginas + " folhas numeradas de 1 a " + paginas + " e " + servir +
           " para o lançamento das operações próprias do estabelecimento do contribuinte abaixo identificado, "
           "no período de " + periodo + ".";
  };
  // A dataset filled in memory, with no query behind it. Its name and field names are what the
  // report template is bound to, so a rename here needs the same change in termo_livro.rpt.
  platform::db::Dataset termos;
  termos.name = "Termo";
  termos.defineFields({platform::db::FieldDef::text("DSTITULO", 40),
                       platform::db::FieldDef::of("DSTEXTO", platform::db::FieldType::TextBlob),
                       platform::db::FieldDef::text("DSLOCALDATA", 200)});
  termos.open();
  // One row per term: the opening is dated with the first day of the period and the closing with
  // the last, while both texts quote the full period.
  for (auto [titulo, servir, quando] : {std::tuple{"TERMO DE ABERTURA", "servirá", t.inicio},
                                        std::tuple{"TERMO DE ENCERRAMENTO", "serviu", t.termino}}) {
    termos.append();
    termos.field("DSTITULO").setString(titulo);
    termos.field("DSTEXTO").setString(texto(servir));
    termos.field("DSLOCALDATA").setString(localData(municipio, quando));
    termos.post();
  }
  report::Report r(report::Template::load(platform::os::executableDir() / "termo_livro.rpt"));
  r.bind("Termo", termos);
  r.setVariable("vLivro", std::string(livros[t.tipo - 1]));
  r.setVariable("vOrdem", core::formatInt(t.ordem));
  r.setVariable("vEmpresa", nome);
  r.setVariable("vEndereco", endereco);
  // "São Paulo/SP" when both are known; when either is empty the other stands alone, without the
  // slash.
  r.setVariable("vMunicipio", uf.empty() || municipio.empty() ? municipio + uf : municipio + "/" + uf);
  r.setVariable("vCnpj", cnpj);
  r.setVariable("vInscricao", campo("e.nuinscest"));
  r.setVariable("vPaginas", paginas);
  r.setVariable("vInicio", core::displayDate(t.inicio));
  r.setVariable("vTermino", core::displayDate(t.termino));
  report::preview(r.prepare(), {"Termo de Abertura e Encerramento", 1, true});
}

namespace {

// Shared path of the folder exports: ask for a folder, run f over the book's own period, then
// report. f takes folder, start and end, and returns whether anything was exported; false shows
// the text in vazio. Giving up the folder choice ends it with no message.
template <class F>
void exportar(const TLp1a& l, const char* vazio, F f) {
  auto pasta = session().interaction().chooseFolder("Selecione a pasta");
  if (!pasta) return;
  if (f(*pasta, l.dtinicio, l.dtfinal)) session().interaction().inform("Exportação concluída!");
  else session().interaction().inform(vazio);
}

const char* kSemNota = "Não há nota fiscal para ser exportada\rdentro da faixa de datas informada.";
const char* kSemNotaPdf = "Não há nota fiscal para ser exportada\rdentro da faixa de datas informado.";
const char* kSemCte = "Não há conhecimento para ser exportada\rdentro da faixa de datas informado.";

}  // namespace

void Tfrmlivro::ExportarXmlNotaFiscal() {
  exportar(livro(), kSemNota, [](const std::filesystem::path& p, core::Date i, core::Date f) {
    // A newly made customer, not one picked by the user, so the export is not tied to a customer
    // chosen on the form.
    masterdata::TCliente todos;
    return masterdata::TModelCliente::ExportarNFE(todos, p, i, f, false);
  });
}

void Tfrmlivro::ExportarXmlCompra() {
  exportar(livro(), kSemNota, [](const std::filesystem::path& p, core::Date i, core::Date f) {
    return masterdata::TModelFornecedor::ExportarNFE(0, p, i, f, false);
  });
}

void Tfrmlivro::ExportarXmlCte() {
  exportar(livro(), kSemCte, [](const std::filesystem::path& p, core::Date i, core::Date f) {
    masterdata::TCliente todos;
    // Both runs are stored before they are combined. Written as one || expression, a successful
    // "00" run would skip the "02" run and its documents would be missing from the folder.
    const bool autorizados = masterdata::TModelCliente::Exportarcte(todos, p, i, f, "00", false);
    const bool cancelados = masterdata::TModelCliente::Exportarcte(todos, p, i, f, "02", false);
    return autorizados || cancelados;
  });
}

void Tfrmlivro::ExportarSerieD() {
  if (!qry().active() || qry().isEmpty()) return;
  // This check returns nothing, so it can stop the export just by throwing; it must stay ahead of
  // the call that produces the file.
  TControllerFrmLivro::VerificarAlterdata(empresa("cdalterdata"));
  if (const auto& f = exportacoesLivro().saidasContabilidade) f(livro().dtfinal, livro().dtinicio);
}

void Tfrmlivro::ExportarPdfCompra() {
  // The exporter is tested again here, although the menu entry is disabled without it, because the
  // method is public and calling an empty function would throw. The other PDF exports follow the
  // same pattern.
  if (const auto& f = exportacoesLivro().pdfCompra) exportar(livro(), kSemNotaPdf, f);
}

void Tfrmlivro::ExportarPdfCte() {
  if (const auto& f = exportacoesLivro().pdfCte) exportar(livro(), kSemCte, f);
}

void Tfrmlivro::ExportarPdfNFSe() {
  if (const auto& f = exportacoesLivro().pdfNFSe) exportar(livro(), kSemNotaPdf, f);
}

void Tfrmlivro::ExportarPdfNotaFiscal() {
  if (const auto& f = exportacoesLivro().pdfNotaFiscal) exportar(livro(), kSemNotaPdf, f);
}

}  // namespace orvane::fiscal::view
