// The month's books by hand on the database the stages before left: the real
// program started again, the login typed, and from there only key presses and
// clicks into the program's own widgets (no dataset writes, no SQL). The
// fiscal book of the month is made in its form: "Novo" refuses the missing
// start of the books and offers the company's form, where the period is
// chosen from the calendar (which opens at today); the book of the running
// month is allowed there too. From the book's tabs the EFD ICMS/IPI, the
// Sintegra and the EFD-Contribuições files are written: each run checks the
// company before it starts and names what is missing (the accountant, the
// profile, the activity, the CT-e's rates, a service's item of the service
// list), which the person fills where the refusal leads. The files are then
// read as the public layout guides read them, against what the database
// holds (each NF-e of the month, the receipt, the CT-e, the NFS-e), so the
// checks hold as the stages before add documents.
#include <QCalendarWidget>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QLabel>
#include <QDateTimeEdit>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <string>
#include <vector>

#include "app/programa.h"
#include "core/text.h"
#include "platform/widgets/datagrid.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/os/system.h"
#include "tests/road/robo.h"
#include "tests/support/autoridade_local.h"
#include "tests/support/national_interface.h"
#include "tests/support/conferir_sped.h"
#include "tests/support/testkit.h"

namespace orvane::roadtest {

namespace {

namespace fs = std::filesystem;
namespace sped = testkit::sped;

// The database of the stage before this one.
const char* const kBancoAnterior = "primeiro-servico.fdb";

const QString kSenha = QStringLiteral("Primeiro-Dia-1");

// Clicks the day of the month the calendar shows, as a person does.
bool clicarDia(QCalendarWidget* calendario, int dia) {
  auto* tabela = calendario ? calendario->findChild<QTableView*>() : nullptr;
  if (!tabela) return false;
  const int linha0 = calendario->horizontalHeaderFormat() == QCalendarWidget::NoHorizontalHeader ? 0 : 1;
  const int coluna0 = calendario->verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 0 : 1;
  QAbstractItemModel* m = tabela->model();
  for (int l = linha0; l < m->rowCount(); ++l)
    for (int c = coluna0; c < m->columnCount(); ++c) {
      const QModelIndex i = m->index(l, c);
      // The days of the month before show in the first row only, all above
      // 20; those of the month after in the last rows, all below 15.
      if (dia > 20 && l == linha0) continue;
      if (i.data().toString() == QString::number(dia)) {
        QTest::mouseClick(tabela->viewport(), Qt::LeftButton, Qt::NoModifier, tabela->visualRect(i).center());
        return true;
      }
    }
  return false;
}

// The branch of a tree of options at that path of captions brought into view
// and opened, each level as a person does: a click on it and the right arrow.
bool abrirRamo(QWidget* arvore, const std::vector<QString>& caminho) {
  auto* t = qobject_cast<QTreeWidget*>(arvore);
  if (!t) return false;
  QTreeWidgetItem* item = nullptr;
  for (const QString& texto : caminho) {
    QTreeWidgetItem* achado = nullptr;
    const int n = item ? item->childCount() : t->topLevelItemCount();
    for (int k = 0; k < n && !achado; ++k) {
      QTreeWidgetItem* c = item ? item->child(k) : t->topLevelItem(k);
      if (c->text(0).trimmed() == texto) achado = c;
    }
    if (!achado) return false;
    item = achado;
    t->scrollToItem(item);
    // On its caption: the value column holds the row's own box.
    const QRect r = t->visualItemRect(item);
    QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(r.left() + t->columnWidth(0) / 2, r.center().y()));
    if (!item->isExpanded()) QTest::keyClick(t, Qt::Key_Right);
    if (!item->isExpanded()) return false;
  }
  return true;
}

class LivrosAMao : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path anterior = testkit::testDir() / kBancoAnterior;
    ASSERT_TRUE(fs::exists(anterior)) << "the stage before leaves its database for this road";
    pasta = testkit::testDir() / ("livros-a-mao-" + std::to_string(::getpid()));
    fs::remove_all(pasta);
    fs::create_directories(pasta / "dados");
    fs::create_directories(pasta / "arquivos" / "piscofins");
    // The settings folder of the person's month, as the first day left it.
    configuracaoDoMes();
    banco = pasta / "dados" / "orvane.fdb";
    fs::copy_file(anterior, banco);
    arquivoDeConexao(banco);
    robo = std::make_unique<Robo>(pasta / "fotos");
    hoje = QDate::currentDate();
    // scripts/autoridade-local, started again by the person for the month's
    // last service.
    autoridade = std::make_unique<testkit::AutoridadeLocal>(testkit::testDir() / "autoridade-local");
    platform::db::Connection con;
    con.open(testkit::settingsFor(banco));
    auto texto = [&con](const std::string& sql) {
      return QString::fromStdString(core::trimRight(core::displayText(con.scalar(sql))));
    };
    codigoCliente = texto("select min(cdcliente) from cliente");
    codigoServico = texto("select min(p.cdproduto) from produto p join tpproduto t on t.cdempresa=p.cdempresa and "
                          "t.cdtpproduto=p.cdtpproduto where t.boservico='S'");
    con.close();
  }
  void TearDown() override {
    autoridade.reset();
    std::error_code ec;
    fs::remove(platform::os::executableDir() / "orvane.ini", ec);
    if (!HasFailure()) fs::remove_all(pasta, ec);
  }

  void entrar() {
    robo->depois("o login", [] { return janela("Login"); }, [] {
      QWidget* d = janela("Login");
      digitar(filho<QLineEdit>(d, "edtusuario"), "ADMINISTRADOR");
      digitar(filho<QLineEdit>(d, "edtsenha"), kSenha);
      clicar(filho(d, "btnok"));
    }, 60000);
    robo->depois("a janela principal", [] { return principal() != nullptr; }, [] {}, 30000);
  }

  // The month's last service, typed in the invoice form and sent as its
  // NFS-e to the local national interface, whose address of this start is
  // typed again from what the authority printed. The interface issues it and
  // the connection drops before its answer comes back, as a broken link
  // would: the program says the invoice stays in "99".
  void servicoSemResposta() {
    robo->entao("abrir Movimentação > Nota Fiscal", [] { ASSERT_TRUE(menu(principal(), {"Movimentação", "Nota Fiscal"})); });
    robo->depois("nova nota de serviço", [] { return formulario("frmsaida"); },
                 [] { ASSERT_TRUE(clicarAcao(formulario("frmsaida"), "actnovo")); });
    robo->depois("o tipo de serviço, o cliente e o serviço", [] {
      QWidget* f = formulario("frmsaida");
      return f && filho<QComboBox>(f, "cbxcdtpsaida") && !modal();
    }, [this] {
      QWidget* f = formulario("frmsaida");
      ASSERT_TRUE(escolher(filho<QComboBox>(f, "cbxcdtpsaida"), "PRESTACAO DE SERVICO"));
      digitar(filho(f, "edtcdcliente"), codigoCliente);
      auto* grade = f->findChild<platform::widgets::DataGrid*>("tbv");
      ASSERT_NE(grade, nullptr);
      tecla(grade->view(), Qt::Key_Insert);
      ASSERT_TRUE(digitarCelula(grade, "cddigitado", codigoServico));
      ASSERT_TRUE(digitarCelula(grade, "qtitem", "1"));
    });
    robo->entao("salvar a nota", [] { ASSERT_TRUE(clicarAcao(formulario("frmsaida"), "actsalvar")); });
    robo->depois("o menu NFSE", [] { return salvo("frmsaida"); },
                 [] { ASSERT_TRUE(clicarBotaoDeFerramenta(formulario("frmsaida"), "NFSE")); });
    robo->depois("NFSE > Configurar", [] { return menuComEntrada("Configurar"); },
                 [] { ASSERT_TRUE(clicarEntrada("Configurar")); });
    robo->depois("o endereço desta vez", [] { return janela("Configuração"); }, [this] {
      QWidget* d = janela("Configuração");
      ASSERT_TRUE(clicarItem(filho(d, "trv"), "NFSE"));
      digitar(filho(d, "edtnfseurlhomologacao"), impresso(*autoridade, "NFS-e nacional", "NFSE > Endereço de homologação"));
      clicar(filho(d, "btnsalvar"));
    });
    robo->depois("o menu NFSE de novo", [] { return !janela("Configuração") && !modal(); }, [this] {
      autoridade->nfseNacional().falhar(testkit::FalhaNacional::EmitidaSemResposta);
      ASSERT_TRUE(clicarBotaoDeFerramenta(formulario("frmsaida"), "NFSE"));
    });
    robo->depois("NFSE > Enviar", [] { return menuComEntrada("Enviar"); }, [] { ASSERT_TRUE(clicarEntrada("Enviar")); });
    // The connection broke: not sent again now.
    responder("não enviar de novo agora", "Enviar novamente?", "Não", 60000);
    robo->depois("a resposta perdida", [] { return mensagem("não foi concluído"); }, [this] {
      EXPECT_TRUE(textoDa(mensagem("não foi concluído")).contains("situação 99"));
      autoridade->nfseNacional().falhar(testkit::FalhaNacional::Nenhuma);
      ASSERT_TRUE(clicarBotao(mensagem("não foi concluído"), "OK"));
    }, 60000);
  }

  // The book's "Novo" meets the service left in "99": "Sim" lists it, and
  // "Consultar" opens it in the invoice form, whose "NFSE" > "Consultar NFSe
  // por RPS" records the NFS-e the interface issued; the book's form again.
  void notaSemChave() {
    responder("ver as notas sem a chave", "Existe(m) 1 nota(s) enviada mas sem a chave.", "Sim");
    robo->depois("a lista das notas sem a chave", [] { return janela("Existe(m) 1 nota(s) enviada mas sem a chave."); },
                 [] {});
    robo->retrato("l00-notas-sem-chave");
    robo->entao("consultar a nota de serviço", [] {
      QWidget* d = janela("Existe(m) 1 nota(s) enviada mas sem a chave.");
      auto* grade = d->findChild<platform::widgets::DataGrid*>("grd");
      ASSERT_NE(grade, nullptr);
      EXPECT_EQ(grade->view()->model()->index(0, 0).data().toString(), QStringLiteral("NFS-e"));
      ASSERT_TRUE(clicarBotao(d, "Consultar"));
    });
    robo->depois("a nota na tela, NFSE", [] {
      QWidget* f = formulario("frmsaida");
      return f && f->isVisible() && !modal() && !janela("Existe(m) 1 nota(s) enviada mas sem a chave.");
    }, [] { ASSERT_TRUE(clicarBotaoDeFerramenta(formulario("frmsaida"), "NFSE")); });
    robo->depois("NFSE > Consultar NFSe por RPS", [] { return menuComEntrada("Consultar NFSe por RPS"); },
                 [] { ASSERT_TRUE(clicarEntrada("Consultar NFSe por RPS")); });
    responder("o resultado da consulta", "Método Executado: Consultar NFSe Por Rps", "OK", 60000);
    // Authorised, its DANFSe comes up (no printer: the preview).
    robo->depois("a prévia do DANFSe", [] { return janela("DANFSe"); }, [] { janela("DANFSe")->close(); }, 60000);
    robo->depois("a NFS-e autorizada", [] {
      QWidget* f = formulario("frmsaida");
      auto* titulo = f ? f->findChild<QLabel*>("pnl") : nullptr;
      return titulo && titulo->text().contains("Documento regular") && !modal();
    }, [] {}, 60000);
    robo->entao("o livro fiscal de novo", [] { ASSERT_TRUE(menu(principal(), {"Movimentação", "Livro Fiscal"})); });
  }

  // Movimentação > Livro Fiscal, "Novo": the start of the books is missing
  // and the company's form offered at it; the first day of this month is
  // clicked in the calendar, which opens at today; then the running month is
  // refused and allowed in the company's form; the third "Novo" builds it.
  void livro() {
    robo->entao("abrir Movimentação > Livro Fiscal",
                [] { ASSERT_TRUE(menu(principal(), {"Movimentação", "Livro Fiscal"})); });
    robo->depois("novo livro", [] { return formulario("frmlivro"); },
                 [] { ASSERT_TRUE(clicarAcao(formulario("frmlivro"), "actnovo")); });
    aceitarOferta(*robo, "cadastrar o início dos livros", "Data de início do livro fiscal não está definida");
    robo->depois("o calendário da data de início", [] {
      QWidget* e = formularioEmJanela("frmempresa");
      return e && filho(e, "dtiniciolivro") && filho(e, "dtiniciolivro")->hasFocus();
    }, [this] {
      auto* data = filho<QDateTimeEdit>(formularioEmJanela("frmempresa"), "dtiniciolivro");
      ASSERT_NE(data, nullptr);
      clicar(data);
      QTest::mouseClick(data, Qt::LeftButton, Qt::NoModifier, QPoint(data->width() - 6, data->height() / 2));
      QCalendarWidget* calendario = data->calendarWidget();
      ASSERT_TRUE(calendario && calendario->isVisible());
      EXPECT_EQ(calendario->yearShown(), hoje.year()) << "the calendar of an empty date opens at today";
      EXPECT_EQ(calendario->monthShown(), hoje.month());
      ASSERT_TRUE(clicarDia(calendario, 1));
    });
    robo->depois("o dia escolhido", [this] {
      auto* data = filho<QDateTimeEdit>(formularioEmJanela("frmempresa"), "dtiniciolivro");
      return data && data->date() == QDate(hoje.year(), hoje.month(), 1);
    }, [] { tecla(filho(formularioEmJanela("frmempresa"), "dtiniciolivro"), Qt::Key_Tab); });
    robo->retrato("l01-inicio-livros");
    robo->entao("salvar a empresa", [] { ASSERT_TRUE(clicarAcao(formularioEmJanela("frmempresa"), "actsalvar")); });
    robo->depois("novo livro com a data", [] { return !formularioEmJanela("frmempresa") && !modal(); },
                 [] { ASSERT_TRUE(clicarAcao(formulario("frmlivro"), "actnovo")); });
    aceitarOferta(*robo, "permitir o livro do mês atual", "antes de terminar o mês vigente");
    robo->depois("o livro do mês atual permitido", [] {
      QWidget* e = formularioEmJanela("frmempresa");
      return e && filho(e, "bolivrofiscalmesatual");
    }, [] {
      QWidget* e = formularioEmJanela("frmempresa");
      clicar(filho(e, "bolivrofiscalmesatual"));
      ASSERT_TRUE(clicarAcao(e, "actsalvar"));
    });
    robo->depois("o livro com o mês permitido", [] { return !formularioEmJanela("frmempresa") && !modal(); },
                 [] { ASSERT_TRUE(clicarAcao(formulario("frmlivro"), "actnovo")); });
    notaSemChave();
    robo->depois("o livro feito", [] { return formulario("frmlivro") && formulario("frmlivro")->isVisible() && !modal(); },
                 [] { ASSERT_TRUE(clicarAcao(formulario("frmlivro"), "actnovo")); });
    robo->depois("o livro do mês", [this] {
      QWidget* f = formulario("frmlivro");
      auto* codigo = f ? filho<QLineEdit>(f, "edtcodigo") : nullptr;
      return codigo && !modal() && codigo->text() == QString::number(hoje.year() * 100 + hoje.month());
    }, [] {}, 60000);
    robo->retrato("l02-livro");
  }

  // A save or folder dialog: the whole path pasted into its name box (typed
  // key by key, the box's completion would choose each folder on the way as
  // the choice) and Enter.
  void escolherArquivo(const std::string& passo, const QString& titulo, const fs::path& caminho) {
    const QString texto = QString::fromStdString(caminho.string());
    robo->depois(passo, [titulo] { return janela(titulo) && filho(janela(titulo), "fileNameEdit"); },
                 [titulo, texto] {
                   QWidget* caixa = filho(janela(titulo), "fileNameEdit");
                   QGuiApplication::clipboard()->setText(texto);
                   clicar(caixa);
                   tecla(caixa, Qt::Key_A, Qt::ControlModifier);
                   tecla(caixa, Qt::Key_V, Qt::ControlModifier);
                   ASSERT_EQ(qobject_cast<QLineEdit*>(caixa)->text(), texto);
                   tecla(caixa, Qt::Key_Return);
                 });
  }
  void responder(const std::string& passo, const QString& trecho, const QString& botao, int esperaMs = 15000) {
    robo->depois(passo, [trecho] { return mensagem(trecho); },
                 [trecho, botao] { ASSERT_TRUE(clicarBotao(mensagem(trecho), botao)); }, esperaMs);
  }
  // The end of a run: its message of success answered; a list of errors
  // instead is opened and fails the road with what it says.
  void fimDoArquivo(const std::string& passo, const QString& sucesso) {
    auto erros = std::make_shared<bool>(false);
    robo->depois(passo, [sucesso] { return mensagem(sucesso) || mensagem("Foram encontrados erros"); },
                 [sucesso, erros] {
                   *erros = mensagem("Foram encontrados erros") != nullptr;
                   ASSERT_TRUE(clicarBotao(mensagem(*erros ? QString("Foram encontrados erros") : sucesso),
                                           *erros ? "Sim" : "OK"));
                 }, 60000);
    robo->depois(passo + ": sem erros", [erros] { return !*erros || janela("Erros"); }, [erros] {
      if (!*erros) return;
      QString texto;
      for (QPlainTextEdit* t : janela("Erros")->findChildren<QPlainTextEdit*>()) texto += t->toPlainText();
      for (QTextEdit* t : janela("Erros")->findChildren<QTextEdit*>()) texto += t->toPlainText();
      janela("Erros")->close();
      FAIL() << "the run listed errors:\n" << texto.toStdString();
    });
  }
  void botaoDoLivro(const std::string& passo, const QString& aba, const char* botao) {
    robo->depois(passo, [] { return salvo("frmlivro") || (formulario("frmlivro") && !modal()); }, [aba, botao] {
      QWidget* f = formulario("frmlivro");
      ASSERT_TRUE(clicarAba(f, aba)) << aba.toStdString();
      clicar(filho(f, botao));
    });
  }

  // "SPED" on the tab "EFD ICMS/IPI": refused before anything is asked,
  // naming the accountant, the accounting firm's e-mail, the profile and the
  // activity; the company's form comes at the accountant, the firm is made
  // from F2 on its box, and the profile, the activity and the ICMS due day
  // are chosen in the options of the fiscal book. Saved, the run starts
  // again and writes the file chosen.
  void efdIcmsIpi() {
    botaoDoLivro("SPED no livro", "EFD ICMS/IPI", "btnsped");
    robo->depois("a recusa do SPED", [] {
      QWidget* m = mensagem("O arquivo Sped Fiscal não foi gerado. Falta preencher:");
      return m && textoDa(m).contains("Deseja cadastrar agora?");
    }, [] {});
    robo->retrato("l03-recusa-sped");
    robo->entao("o que falta, nomeado", [] {
      const QString t = textoDa(mensagem("O arquivo Sped Fiscal não foi gerado."));
      for (const char* falta : {"nome do contador", "CPF do contador", "CRC do contador", "e-mail do contador",
                                "IND_PERFIL", "IND_ATIV"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(falta))) << falta << " in " << t.toStdString();
      EXPECT_FALSE(janela("Sped Fiscal")) << "no progress before the checks";
      ASSERT_TRUE(clicarBotao(mensagem("O arquivo Sped Fiscal não foi gerado."), "Sim"));
    });
    robo->depois("o contador da empresa", [] {
      QWidget* e = formularioEmJanela("frmempresa");
      return e && filho(e, "nmcontador") && filho(e, "nmcontador")->hasFocus();
    }, [] {
      QWidget* e = formularioEmJanela("frmempresa");
      // The page scrolls to the accountant's group, its title and the box in sight.
      for (const char* nome : {"gbxcontador", "nmcontador"})
        EXPECT_FALSE(filho(e, nome)->visibleRegion().isEmpty()) << nome << " out of sight";
      digitar(filho(e, "nmcontador"), "CARLOS CONTADOR");
      digitar(filho(e, "nucpfcontador"), "11144477735");
      digitar(filho(e, "nucrc"), "1SP123456");
      tecla(filho(e, "cdfornecedor"), Qt::Key_F2);
    });
    robo->depois("a contabilidade, um fornecedor", [] { return formularioEmJanela("frmfornecedor"); }, [] {
      QWidget* f = formularioEmJanela("frmfornecedor");
      digitar(filho(f, "nmfornecedor"), "CONTABIL DO MES");
      digitar(filho(f, "rzsocial"), "CONTABIL DO MES LTDA");
      digitar(filho(f, "nucnpj"), "44555666000181");
      ASSERT_TRUE(escolher(filho<QComboBox>(f, "cdindiedest"), "3"));
      digitar(filho(f, "dsendereco"), "RUA DOS CONTADORES");
      digitar(filho(f, "dsnumero"), "45");
      digitar(filho(f, "nmbairro"), "CENTRO");
      ASSERT_TRUE(escolher(filho<QComboBox>(f, "cduf"), "SP"));
      tecla(filho(f, "cduf"), Qt::Key_Tab);
      ASSERT_TRUE(escolher(filho<QComboBox>(f, "cdmunicipio"), "SAO PAULO"));
      ASSERT_TRUE(escolher(filho<QComboBox>(f, "cdstfornecedor"), "ATIVO"));
      digitar(filho(f, "email"), "contabil@contabildomes.test");
    });
    robo->retrato("l04-contabilidade");
    robo->entao("salvar a contabilidade", [] { ASSERT_TRUE(clicarAcao(formularioEmJanela("frmfornecedor"), "actsalvar")); });
    robo->depois("o perfil e a atividade do arquivo", [] {
      QWidget* e = formularioEmJanela("frmempresa");
      auto* c = e ? filho<QLineEdit>(e, "cdfornecedor") : nullptr;
      return !formularioEmJanela("frmfornecedor") && !mensagem() && c && !c->text().isEmpty();
    }, [] {
      QWidget* e = formularioEmJanela("frmempresa");
      ASSERT_TRUE(clicarAba(e, "Parâmetros"));
      QWidget* arvore = filho(e, "trvopcoes");
      ASSERT_TRUE(abrirRamo(arvore, {"Tributação", "Livro Fiscal", "Sped Fiscal"}));
      ASSERT_TRUE(escolher(filho<QComboBox>(e, "cdind_perfil"), "A"));
      ASSERT_TRUE(escolher(filho<QComboBox>(e, "cdind_ativ"), "1"));
      digitar(filho(e, "nudiavencimentoicms"), "10");
    });
    robo->retrato("l05-parametros-sped");
    robo->entao("salvar a empresa", [] { ASSERT_TRUE(clicarAcao(formularioEmJanela("frmempresa"), "actsalvar")); });
    responder("gerar o SPED", "Deseja gerar o arquivo Sped Fiscal (EFD) deste livro?", "Sim");
    escolherArquivo("o arquivo do SPED", "Salvar arquivo", efd());
    fimDoArquivo("o SPED salvo", "Arquivo salvo");
    robo->retrato("l06-sped");
  }

  // "Sintegra" on its tab: the company already has what its record 11 needs.
  void sintegra() {
    botaoDoLivro("Sintegra no livro", "Sintegra", "btnsintegra");
    responder("gerar o Sintegra", "Deseja gerar o arquivo sintegra deste livro?", "Sim");
    escolherArquivo("o arquivo do Sintegra", "Salvar arquivo", arquivoSintegra());
    fimDoArquivo("o Sintegra gerado", "Arquivo sintegra gerado.");
  }

  // "Gerar SPED PIS/COFINS": refused for the indicator of activity, chosen
  // in the options of the EFD-Contribuições; each thing mended where its
  // refusal leads, the run starts again, until it writes the file into the
  // folder chosen.
  void efdContribuicoes() {
    botaoDoLivro("SPED PIS/COFINS no livro", "EFD PIS/COFINS", "btnpiscofins");
    robo->depois("a recusa do SPED PIS/COFINS", [] {
      QWidget* m = mensagem("O arquivo Sped PIS/COFINS não foi gerado. Falta preencher:");
      return m && textoDa(m).contains("Indicador de Atividade");
    }, [] { ASSERT_TRUE(clicarBotao(mensagem("O arquivo Sped PIS/COFINS não foi gerado."), "Sim")); });
    robo->depois("o indicador de atividade", [] {
      QWidget* e = formularioEmJanela("frmempresa");
      return e && filho(e, "cdindicadoratividade");
    }, [] {
      QWidget* e = formularioEmJanela("frmempresa");
      ASSERT_TRUE(escolher(filho<QComboBox>(e, "cdindicadoratividade"), "2"));
    });
    robo->retrato("l07-parametros-contribuicoes");
    robo->entao("salvar a empresa", [] { ASSERT_TRUE(clicarAcao(formularioEmJanela("frmempresa"), "actsalvar")); });
    // The freight's CT-e is a taxed revenue of the month: refused, before the
    // run, for the company's rates for CT-e, typed where the refusal leads.
    robo->depois("a recusa das alíquotas do CT-e", [] {
      QWidget* m = mensagem("o período tem CT-e");
      return m && textoDa(m).contains("Alíquota PIS para CTE") && textoDa(m).contains("Deseja cadastrar agora?");
    }, [] { ASSERT_TRUE(clicarBotao(mensagem("o período tem CT-e"), "Sim")); });
    robo->depois("as alíquotas do CT-e", [] {
      QWidget* e = formularioEmJanela("frmempresa");
      return e && filho(e, "alpiscte") && filho(e, "alcofinscte");
    }, [] {
      QWidget* e = formularioEmJanela("frmempresa");
      digitar(filho(e, "alpiscte"), "1,65");
      digitar(filho(e, "alcofinscte"), "7,6");
    });
    robo->retrato("l08-aliquotas-cte");
    robo->entao("salvar a empresa", [] { ASSERT_TRUE(clicarAcao(formularioEmJanela("frmempresa"), "actsalvar")); });
    // The month's NFS-e is a service of block A: a service without its item of
    // the service list is refused before the run, and the product's form
    // comes at "Lista Serviço", where the item is typed (a service typed with
    // it goes straight to the question).
    auto semLista = std::make_shared<bool>(false);
    robo->depois("a recusa do serviço sem a lista de serviços, se houver", [] {
      return mensagem("não tem o item da lista de serviços") ||
             mensagem("Deseja gerar o arquivo Sped PIS/COFINS deste livro?");
    }, [semLista] {
      QWidget* m = mensagem("não tem o item da lista de serviços");
      if (!m) return;
      *semLista = true;
      EXPECT_TRUE(textoDa(m).contains("\"Lista Serviço\" no cadastro do produto") &&
                  textoDa(m).contains("Deseja cadastrar agora?"))
          << textoDa(m).toStdString();
      ASSERT_TRUE(clicarBotao(m, "Sim"));
    });
    robo->depois("o item 1.01 da lista no serviço", [semLista] {
      QWidget* p = formularioEmJanela("frmproduto");
      return !*semLista || (p && filho(p, "cdlistaservico") && !mensagem());
    }, [semLista] {
      if (!*semLista) return;
      QWidget* p = formularioEmJanela("frmproduto");
      digitar(filho(p, "cdlistaservico"), "101");
      tecla(filho(p, "cdlistaservico"), Qt::Key_Tab);
    });
    robo->retrato("l09-lista-servico");
    robo->depois("salvar o serviço", [semLista] { return !*semLista || !mensagem(); }, [semLista] {
      if (!*semLista) return;
      ASSERT_TRUE(clicarAcao(formularioEmJanela("frmproduto"), "actsalvar"));
    });
    rodarPisCofins("");
    // The first day's sale has its item lines now: the run lists the CFOP of
    // its item without an account of the 0500 chart, a warning the file is
    // written with; once the list is read and the file told, it offers to
    // make the account: of sales, analytic, with the sale's CFOP, typed in
    // the form that opens; saved, the run starts again and replaces the
    // month's file when the person says so.
    robo->depois("os erros do SPED PIS/COFINS", [] { return mensagem("Foram encontrados erros"); },
                 [] { ASSERT_TRUE(clicarBotao(mensagem("Foram encontrados erros"), "Sim")); }, 60000);
    robo->depois("a conta 0500 que falta", [] { return janela("Erros"); }, [] {
      QString texto;
      for (QPlainTextEdit* t : janela("Erros")->findChildren<QPlainTextEdit*>()) texto += t->toPlainText();
      for (QTextEdit* t : janela("Erros")->findChildren<QTextEdit*>()) texto += t->toPlainText();
      EXPECT_TRUE(texto.startsWith(QStringLiteral("Avisos (o arquivo é gerado com eles):"))) << texto.toStdString();
      EXPECT_TRUE(texto.trimmed().endsWith(QStringLiteral("\nO cfop 5102 não está configurado o plano de conta 0500 PIS/COFINS")))
          << texto.toStdString();
      janela("Erros")->close();
    });
    robo->depois("o SPED PIS/COFINS gerado com o aviso", [] { return !janela("Erros") && mensagem("Sped PIS/COFINS gerado."); },
                 [] {
                   EXPECT_TRUE(textoDa(mensagem("Sped PIS/COFINS gerado.")).contains("PISCOFINS"))
                       << "the file's path told";
                   ASSERT_TRUE(clicarBotao(mensagem("Sped PIS/COFINS gerado."), "OK"));
                 });
    robo->depois("a oferta da conta", [] {
      QWidget* m = mensagem("O cfop 5102 não está configurado o plano de conta 0500 PIS/COFINS");
      return !janela("Erros") && m && textoDa(m).contains("Deseja cadastrar agora?");
    }, [] {});
    robo->retrato("l10-oferta-conta-0500");
    robo->entao("cadastrar a conta agora", [] {
      ASSERT_TRUE(clicarBotao(mensagem("O cfop 5102 não está configurado"), "Sim"));
    });
    robo->depois("a conta de vendas", [] {
      QWidget* f = formularioEmJanela("frmplcontabil0500");
      return f && filho(f, "nmplcontabil0500") && filho(f, "nmplcontabil0500")->hasFocus();
    }, [] {
      QWidget* f = formularioEmJanela("frmplcontabil0500");
      digitar(filho(f, "nmplcontabil0500"), "RECEITA DE VENDAS");
      ASSERT_TRUE(escolher(filho<QComboBox>(f, "cdtpplcontabil0500"), "Contas de resultado"));
      digitar(filho(f, "nunivel"), "3");
      ASSERT_TRUE(escolher(filho<QComboBox>(f, "cbxtpindcta"), "Analítico"));
      digitar(filho(f, "dsconta"), "3.1.01");
    });
    robo->entao("o CFOP 5102 da conta", [] {
      QWidget* f = formularioEmJanela("frmplcontabil0500");
      ASSERT_TRUE(clicarAcao(f, "actitplcontabil0500inserir"));
      ASSERT_TRUE(digitarCelula(f->findChild<QWidget*>("grditplcontabil0500"), "cdcfop", "5102"));
    });
    robo->retrato("l10-conta-0500");
    robo->entao("salvar a conta", [] { ASSERT_TRUE(clicarAcao(formularioEmJanela("frmplcontabil0500"), "actsalvar")); });
    rodarPisCofins("");
    responder("substituir o arquivo do mês", "já existe.", "Sim", 60000);
    fimDoArquivo("o SPED PIS/COFINS gerado", "Sped PIS/COFINS gerado.");
    robo->retrato("l11-sped-piscofins");
  }
  // "Gerar SPED PIS/COFINS" on the book (after the step `antes` when one is
  // named), its question, its folder; the month is still running: told
  // before the run, which goes on when the person says so (a file for the
  // accountant to look at).
  void rodarPisCofins(const std::string& antes) {
    if (!antes.empty()) botaoDoLivro(antes, "EFD PIS/COFINS", "btnpiscofins");
    responder("gerar o SPED PIS/COFINS", "Deseja gerar o arquivo Sped PIS/COFINS deste livro?", "Sim");
    escolherArquivo("a pasta do SPED PIS/COFINS", "Selecione a pasta", pasta / "arquivos" / "piscofins");
    robo->depois("o período que não terminou", [this] { return mensagem("depois de hoje") || hoje.day() == hoje.daysInMonth(); },
                 [] {
                   if (!mensagem("depois de hoje")) return;  // the month's last day: it ends today
                   EXPECT_FALSE(janela("Sped PIS/COFINS")) << "asked before the progress";
                   ASSERT_TRUE(clicarBotao(mensagem("depois de hoje"), "Sim"));
                 });
  }

  // What the database holds, read after the program closed it: the
  // company's, the book's, and each document of the month that the files
  // must carry.
  struct Nfe {
    std::string chave, numero;
    long vl, icms;  // in cents
  };
  struct Nfse {
    std::string numero, chave;
    long vl, iss;  // the service and goods, and the ISS, in cents
    std::set<std::string> itens;  // the products of its items
  };
  struct Compra {
    std::string numero, modelo, chave, cnpj;
    long vl, icms;
  };
  struct Cte {
    std::string chave, numero, cfop;
    long vl, icms;  // the service's total and its ICMS, in cents
  };
  struct Banco {
    std::string cnpj, inicio, fim;  // dates as yyyymmdd
    long debitos = 0, creditos = 0;  // the book's ICMS, in cents
    std::vector<Nfe> nfe;
    std::vector<Compra> compras;
    std::vector<Cte> cte;  // issued by the company, authorised
    std::vector<Nfse> nfse;  // authorised
  };
  Banco lerBanco() {
    platform::db::Connection con;
    con.open(testkit::settingsFor(banco));
    auto texto = [&con](const std::string& sql) {
      const core::Value v = con.scalar(sql);
      return core::isNull(v) ? std::string() : core::trimRight(core::displayText(v));
    };
    auto digitos = [](std::string t) {
      std::string r;
      for (char c : t)
        if (c >= '0' && c <= '9') r += c;
      return r;
    };
    Banco b;
    b.cnpj = digitos(texto("select nucnpj from empresa where cdempresa=1"));
    const std::string livro = std::to_string(hoje.year() * 100 + hoje.month());
    b.inicio = texto("select extract(year from dtinicio) * 10000 + extract(month from dtinicio) * 100 + "
                     "extract(day from dtinicio) from lp1a where cdlp1a=" + livro);
    b.fim = texto("select extract(year from dtfinal) * 10000 + extract(month from dtfinal) * 100 + "
                  "extract(day from dtfinal) from lp1a where cdlp1a=" + livro);
    const std::string icms = texto("select cast(vldebito * 100 as integer) || ':' || cast(vlcredito * 100 as integer) "
                                   "from itregapuracao where cdlp1a=" + livro + " and cdtpimposto=1");
    if (const auto k = icms.find(':'); k != std::string::npos) {
      b.debitos = std::stol(icms.substr(0, k));
      b.creditos = std::stol(icms.substr(k + 1));
    }
    const std::string periodo = " between (select dtinicio from lp1a where cdlp1a=" + livro +
                                ") and (select dtfinal from lp1a where cdlp1a=" + livro + ")";
    for (const std::string& l : core::split(
             texto("select list(s.nuchavenfe || ':' || s.nusaida || ':' || cast(s.vltotal * 100 as integer) || ':' || "
                   "cast(coalesce(s.vlicms, 0) * 100 as integer), ';') from saida s where s.cdempresa=1 and "
                   "s.nudocfiscalicms='55' and s.nustdocumento='00' and s.nuchavenfe is not null and s.dtemissao" +
                   periodo),
             ';'))
      if (const auto c = core::split(l, ':'); c.size() == 4)
        b.nfe.push_back({c[0], c[1], std::stol(c[2]), std::stol(c[3])});
    for (const std::string& l : core::split(
             texto("select list(s.nusaida || ':' || coalesce(s.nuchavenfse, '') || ':' || cast((coalesce(s.vlservico, 0) + "
                   "coalesce(s.vlproduto, 0)) * 100 as integer) || ':' || cast(coalesce(s.vliss, 0) * 100 as "
                   "integer) || ':' || (select list(i.cdproduto, ',') from itsaida i where i.cdempresa=s.cdempresa "
                   "and i.cdsaida=s.cdsaida), ';') from saida s where s.cdempresa=1 and s.nudocfiscalicms='98' and "
                   "s.nustdocumento='00' and s.dtemissao" + periodo),
             ';'))
      if (const auto c = core::split(l, ':'); c.size() == 5) {
        const auto itens = core::split(c[4], ',');
        b.nfse.push_back({c[0], c[1], std::stol(c[2]), std::stol(c[3]), {itens.begin(), itens.end()}});
      }
    for (const std::string& l : core::split(
             texto("select list(e.nuentrada || ':' || e.nudocfiscalicms || ':' || coalesce(e.nuchavenfe, '') || ':' || "
                   "f.nucnpj || ':' || cast(e.vltotal * 100 as integer) || ':' || cast(coalesce(e.vlicms, 0) * 100 "
                   "as integer), ';') from entrada e join fornecedor f on f.cdempresa=e.cdempresa and "
                   "f.cdfornecedor=e.cdfornecedor where e.cdempresa=1 and e.dtsaida" + periodo),
             ';'))
      if (const auto c = core::split(l, ':'); c.size() == 6)
        b.compras.push_back({c[0], c[1], c[2], digitos(c[3]), std::stol(c[4]), std::stol(c[5])});
    for (const std::string& l : core::split(
             texto("select list(c.nuchavenfe || ':' || c.nucte || ':' || c.cdcfop || ':' || cast(c.vlservico * 100 as "
                   "integer) || ':' || cast(coalesce(c.vlicms, 0) * 100 as integer), ';') from cte c where "
                   "c.cdempresa=1 and c.nustdocumento='00' and c.cdcfop>5000 and c.dtemissao" + periodo),
             ';'))
      if (const auto c = core::split(l, ':'); c.size() == 5)
        b.cte.push_back({c[0], c[1], c[2], std::stol(c[3]), std::stol(c[4])});
    con.close();
    return b;
  }

  void conferirArquivos() {
    const Banco b = lerBanco();
    ASSERT_FALSE(b.inicio.empty()) << "the book of the month";
    ASSERT_FALSE(b.nfe.empty()) << "the first day's NF-e";
    ASSERT_FALSE(b.compras.empty()) << "the purchase's receipt";
    ASSERT_FALSE(b.nfse.empty()) << "the service's NFS-e";
    auto centavos = [](const std::string& v) { return std::lround(sped::valorSped(v) * 100); };
    auto dataSped = [](const std::string& yyyymmdd) {
      return yyyymmdd.substr(6, 2) + yyyymmdd.substr(4, 2) + yyyymmdd.substr(0, 4);
    };

    // EFD ICMS/IPI: what the validator checks first, then the opening, the
    // accountant, each document of the month with its analytic lines, and
    // the assessment the book made.
    {
      SCOPED_TRACE("EFD ICMS/IPI");
      const std::vector<std::string> linhas = sped::linhasDoArquivo(efd());
      EXPECT_EQ(sped::conferirSped(linhas, sped::LeiauteSped::IcmsIpi), std::vector<std::string>{});
      std::vector<std::vector<std::string>> r;
      for (const std::string& l : linhas) r.push_back(sped::camposSped(l));
      ASSERT_FALSE(r.empty());
      ASSERT_EQ(r[0].size(), 15u);
      EXPECT_EQ(r[0][0], "0000");
      EXPECT_EQ(r[0][3], dataSped(b.inicio)) << "DT_INI";
      EXPECT_EQ(r[0][4], dataSped(b.fim)) << "DT_FIN";
      EXPECT_EQ(r[0][6], b.cnpj) << "CNPJ";
      EXPECT_EQ(r[0][13], "A") << "IND_PERFIL";
      EXPECT_EQ(r[0][14], "1") << "IND_ATIV";
      int r0100 = 0;
      for (const auto& c : r)
        if (!c.empty() && c[0] == "0100" && c.size() == 14) {
          ++r0100;
          EXPECT_EQ(c[1] + "|" + c[2] + "|" + c[3] + "|" + c[4] + "|" + c[12],
                    "CARLOS CONTADOR|11144477735|1SP123456|44555666000181|contabil@contabildomes.test");
        }
      EXPECT_EQ(r0100, 1);
      // Each C100 with its C170 and C190 lines, by its key or, for a paper
      // note of a supplier, its number.
      struct Doc {
        std::vector<std::string> c100;
        long icms170 = 0, opr190 = 0, icms190 = 0;
        std::set<std::string> grupos170, grupos190;  // CST|CFOP|ALIQ
      };
      std::vector<Doc> docs;
      long debitos = 0, creditos = 0;
      for (const auto& c : r) {
        if (c.empty()) continue;
        if (c[0] == "C100" && c.size() == 29) docs.push_back({c});
        if (docs.empty()) continue;
        Doc& d = docs.back();
        if (c[0] == "C170" && c.size() >= 15) {
          d.icms170 += centavos(c[14]);
          d.grupos170.insert(c[9] + "|" + c[10] + "|" + std::to_string(centavos(c[13])));
        }
        if (c[0] == "C190" && c.size() == 12) {
          d.opr190 += centavos(c[4]);
          d.icms190 += centavos(c[6]);
          d.grupos190.insert(c[1] + "|" + c[2] + "|" + std::to_string(centavos(c[3])));
          (d.c100[1] == "1" ? debitos : creditos) += centavos(c[6]);
        }
      }
      for (const Nfe& n : b.nfe) {
        SCOPED_TRACE("NF-e " + n.chave);
        int achados = 0;
        for (const Doc& d : docs)
          if (d.c100[8] == n.chave) {
            ++achados;
            EXPECT_EQ(d.c100[1] + d.c100[2] + d.c100[4], "1055") << "IND_OPER, IND_EMIT, COD_MOD";
            EXPECT_EQ(d.c100[5], "00") << "COD_SIT";
            EXPECT_EQ(std::stol(d.c100[7]), std::stol(n.numero)) << "NUM_DOC";
            EXPECT_EQ(centavos(d.c100[11]), n.vl) << "VL_DOC";
            EXPECT_EQ(centavos(d.c100[21]), n.icms) << "VL_ICMS";
          }
        EXPECT_EQ(achados, 1);
      }
      for (const Compra& e : b.compras) {
        SCOPED_TRACE("compra " + e.numero);
        int achados = 0;
        for (const Doc& d : docs)
          if (d.c100[1] == "0" && (e.chave.empty() ? std::stol(d.c100[7]) == std::stol(e.numero) : d.c100[8] == e.chave)) {
            ++achados;
            EXPECT_EQ(d.c100[2], "1") << "IND_EMIT: the supplier's";
            EXPECT_EQ(d.c100[4], e.modelo) << "COD_MOD";
            EXPECT_EQ(centavos(d.c100[11]), e.vl) << "VL_DOC";
            EXPECT_EQ(centavos(d.c100[21]), e.icms) << "VL_ICMS";
            EXPECT_FALSE(d.grupos170.empty()) << "a receipt carries its items";
            EXPECT_EQ(d.icms170, d.icms190) << "C170 VL_ICMS against C190";
            EXPECT_EQ(d.grupos170, d.grupos190) << "one C190 for each CST, CFOP and rate of the items";
          }
        EXPECT_EQ(achados, 1);
      }
      for (const Doc& d : docs) {
        EXPECT_EQ(d.opr190, centavos(d.c100[11])) << "C190 VL_OPR against VL_DOC of " << d.c100[7];
        EXPECT_EQ(d.icms190, centavos(d.c100[21])) << "C190 VL_ICMS against VL_ICMS of " << d.c100[7];
      }
      // Each CT-e the company issued: a D100 of its own issue (model 57, its
      // key, the service's total and ICMS) whose D190 lines add up to it.
      for (const Cte& t : b.cte) {
        SCOPED_TRACE("CT-e " + t.chave);
        int achados = 0;
        for (std::size_t k = 0; k < r.size(); ++k) {
          const auto& c = r[k];
          if (c.empty() || c[0] != "D100" || c.size() < 23 || c[9] != t.chave) continue;
          ++achados;
          EXPECT_EQ(c[1] + c[2] + c[4] + c[5], "1057" "00") << "IND_OPER, IND_EMIT, COD_MOD, COD_SIT";
          EXPECT_EQ(std::stol(c[8]), std::stol(t.numero)) << "NUM_DOC";
          EXPECT_EQ(centavos(c[14]), t.vl) << "VL_DOC";
          EXPECT_EQ(centavos(c[19]), t.icms) << "VL_ICMS";
          long opr = 0, icms = 0;
          std::set<std::string> cfops;
          for (std::size_t j = k + 1; j < r.size() && !r[j].empty() && r[j][0] == "D190" && r[j].size() == 9; ++j) {
            opr += centavos(r[j][4]);
            icms += centavos(r[j][6]);
            cfops.insert(r[j][2]);
          }
          EXPECT_EQ(opr, t.vl) << "D190 VL_OPR against VL_DOC";
          EXPECT_EQ(icms, t.icms) << "D190 VL_ICMS against VL_ICMS";
          EXPECT_EQ(cfops, std::set<std::string>{t.cfop}) << "D190 CFOP";
        }
        EXPECT_EQ(achados, 1);
      }
      // E110 as the book assessed it: its debits (the documents' and the
      // CT-e's when the month has them) and its credits.
      long d190 = 0;
      for (const auto& c : r)
        if (!c.empty() && c[0] == "D190" && c.size() == 9) d190 += centavos(c[6]);
      int e110 = 0;
      for (const auto& c : r)
        if (!c.empty() && c[0] == "E110" && c.size() == 15) {
          ++e110;
          EXPECT_EQ(centavos(c[1]), b.debitos) << "VL_TOT_DEBITOS against the book";
          EXPECT_EQ(centavos(c[5]), b.creditos) << "VL_TOT_CREDITOS against the book";
          EXPECT_EQ(centavos(c[1]), debitos + d190) << "VL_TOT_DEBITOS against the exits' C190 and D190";
          EXPECT_EQ(centavos(c[5]), creditos) << "VL_TOT_CREDITOS against the entries' C190";
          const long saldo = b.debitos - b.creditos;
          EXPECT_EQ(centavos(c[12]), saldo > 0 ? saldo : 0) << "VL_ICMS_RECOLHER";
          EXPECT_EQ(centavos(c[13]), saldo < 0 ? -saldo : 0) << "VL_SLD_CREDOR_TRANSPORTAR";
        }
      EXPECT_EQ(e110, 1);
      // Block 9: each register counted by 9900 as the file holds it.
      std::map<std::string, long> contados, presentes;
      for (const auto& c : r) {
        if (c.empty()) continue;
        ++presentes[c[0]];
        if (c[0] == "9900" && c.size() == 3) contados[c[1]] = std::stol(c[2]);
      }
      for (const char* reg : {"C100", "C170", "C190", "D100", "D190", "E110", "0100"})
        EXPECT_EQ(contados[reg], presentes[reg]) << "9900 of " << reg;
      EXPECT_EQ(r.back().size() == 2 && r.back()[0] == "9999" ? std::stol(r.back()[1]) : -1,
                static_cast<long>(linhas.size()));
    }

    // Sintegra: 10 of the company and the period, 11 with its contact, a
    // record 50 (and its 54) of each NF-e and of the receipt, 90 last.
    {
      SCOPED_TRACE("Sintegra");
      const std::vector<std::string> linhas = sped::linhasDoArquivo(arquivoSintegra());
      EXPECT_EQ(sped::conferirSintegra(linhas), std::vector<std::string>{});
      ASSERT_GE(linhas.size(), 3u);
      ASSERT_EQ(linhas[0].size(), 126u);
      EXPECT_EQ(linhas[0].substr(2, 14), b.cnpj);
      EXPECT_EQ(linhas[0].substr(107, 16), b.inicio + b.fim) << "the period";
      ASSERT_EQ(linhas[1].size(), 126u);
      EXPECT_EQ(linhas[1].substr(86, 15), "CARLOS CONTADOR") << "the contact of record 11 (87-114)";
      // Record 50: the party's CNPJ (3-16), model (41-42), number (46-51), the
      // issuer P or T (56) and the document's total (57-69); record 54: CNPJ
      // (3-16), model (17-18), number (22-27).
      auto procurar = [&linhas](const std::string& cnpj, const std::string& modelo, long numero, char emitente) {
        long total = 0;
        int n50 = 0, n54 = 0;
        for (const std::string& l : linhas) {
          if (l.size() != 126) continue;
          if (l.substr(0, 2) == "50" && l.substr(40, 2) == modelo && std::stol(l.substr(45, 6)) == numero &&
              l[55] == emitente && (cnpj.empty() || l.substr(2, 14) == cnpj)) {
            ++n50;
            total += std::stol(l.substr(56, 13));
          }
          if (l.substr(0, 2) == "54" && l.substr(16, 2) == modelo && std::stol(l.substr(21, 6)) == numero &&
              (cnpj.empty() || l.substr(2, 14) == cnpj))
            ++n54;
        }
        return std::tuple{n50, n54, total};
      };
      for (const Nfe& n : b.nfe) {
        const auto [n50, n54, total] = procurar("", "55", std::stol(n.numero) % 1000000, 'P');
        EXPECT_GE(n50, 1) << "record 50 of the NF-e " << n.numero;
        EXPECT_GE(n54, 1) << "record 54 of the NF-e " << n.numero;
        EXPECT_EQ(total, n.vl) << "the NF-e " << n.numero;
      }
      for (const Compra& e : b.compras) {
        const auto [n50, n54, total] = procurar(e.cnpj, e.modelo, std::stol(e.numero) % 1000000, 'T');
        EXPECT_GE(n50, 1) << "record 50 of the receipt " << e.numero;
        EXPECT_GE(n54, 1) << "record 54 of the receipt " << e.numero;
        EXPECT_EQ(total, e.vl) << "the receipt " << e.numero;
      }
      // Record 70 of each CT-e the company issued: model (41-42), number
      // (46-51), CFOP (52-55), total (56-68), ICMS (83-96), not cancelled (126).
      for (const Cte& t : b.cte) {
        int n70 = 0;
        for (const std::string& l : linhas)
          if (l.size() == 126 && l.substr(0, 2) == "70" && l.substr(40, 2) == "57" &&
              std::stol(l.substr(45, 6)) == std::stol(t.numero) % 1000000) {
            ++n70;
            EXPECT_EQ(l.substr(51, 4), t.cfop);
            EXPECT_EQ(std::stol(l.substr(55, 13)), t.vl) << "the CT-e's total";
            EXPECT_EQ(std::stol(l.substr(82, 14)), t.icms) << "the CT-e's ICMS";
            EXPECT_EQ(l[125], 'N');
          }
        EXPECT_EQ(n70, 1) << "record 70 of the CT-e " << t.numero;
      }
      EXPECT_EQ(linhas.back().substr(0, 2), "90");
    }

    // EFD-Contribuições: the opening and its regime, each NF-e of the month
    // in a C100 with its items (or consolidated in C180), each NFS-e in an
    // A100 with its items, block A opened with data for the company.
    {
      SCOPED_TRACE("EFD-Contribuições");
      std::vector<fs::path> escritos;
      for (const auto& e : fs::directory_iterator(pasta / "arquivos" / "piscofins")) escritos.push_back(e.path());
      ASSERT_EQ(escritos.size(), 1u);
      const std::vector<std::string> linhas = sped::linhasDoArquivo(escritos.front());
      EXPECT_EQ(sped::conferirSped(linhas, sped::LeiauteSped::Contribuicoes), std::vector<std::string>{});
      std::vector<std::vector<std::string>> r;
      for (const std::string& l : linhas) r.push_back(sped::camposSped(l));
      ASSERT_FALSE(r.empty());
      ASSERT_EQ(r[0].size(), 14u);
      EXPECT_EQ(r[0][0], "0000");
      EXPECT_EQ(r[0][5] + "|" + r[0][6], dataSped(b.inicio) + "|" + dataSped(b.fim)) << "DT_INI, DT_FIN";
      EXPECT_EQ(r[0][8], b.cnpj);
      EXPECT_EQ(r[0][13], "2") << "IND_ATIV";
      int r0110 = 0, c180 = 0;
      std::map<std::string, int> c100, c170;
      std::string atual;
      for (const auto& c : r) {
        if (c.empty()) continue;
        if (c[0] == "0110") ++r0110;
        if (c[0] == "C180" && c.size() == 8 && c[1] == "55") ++c180;
        if (c[0] == "C100") atual = c.size() == 29 && c[1] == "1" ? c[8] : "";
        if (c[0] == "C100" && !atual.empty()) ++c100[atual];
        if (c[0] == "C170" && !atual.empty()) ++c170[atual];
      }
      EXPECT_EQ(r0110, 1);
      // The account of sales as it was typed: the date of inclusion (the day
      // it was saved), the nature, the indicator, the level, the account's
      // code and its name.
      int r0500 = 0;
      for (const auto& c : r)
        if (c.size() == 9 && c[0] == "0500") {
          ++r0500;
          EXPECT_EQ(c[1] + "|" + c[2] + "|" + c[3] + "|" + c[4] + "|" + c[5] + "|" + c[6],
                    hoje.toString("ddMMyyyy").toStdString() + "|04|A|3|3.1.01|RECEITA DE VENDAS")
              << "DT_ALT, COD_NAT_CC, IND_CTA, NIVEL, COD_CTA, NOME_CTA";
        }
      EXPECT_EQ(r0500, 1);
      for (const Nfe& n : b.nfe) {
        EXPECT_TRUE((c100[n.chave] == 1 && c170[n.chave] >= 1) || c180 >= 1)
            << "the NF-e " << n.chave << " in C100 with its C170, or consolidated in C180";
      }
      // Block A: A001 with data, the company's A010, an A100 of each NFS-e
      // (provided, own issue, regular, its number, key, value and ISS) with
      // an A170 of each item, and A990 counting the block's lines.
      int a001 = 0, a010 = 0, a990 = 0, linhasA = 0;
      std::map<std::string, std::vector<std::string>> a100;
      std::map<std::string, std::set<std::string>> a170;
      std::string doc;
      for (const auto& c : r) {
        if (c.empty() || c[0].empty() || c[0][0] != 'A') continue;
        ++linhasA;
        if (c[0] == "A001" && c.size() == 2) a001 += c[1] == "0";
        if (c[0] == "A010" && c.size() == 2) a010 += c[1] == b.cnpj;
        if (c[0] == "A990" && c.size() == 2) a990 = std::stoi(c[1]);
        if (c[0] == "A100") doc = c.size() == 21 ? c[7] : "";
        if (c[0] == "A100" && !doc.empty()) a100[doc] = c;
        if (c[0] == "A170" && c.size() == 18 && !doc.empty()) a170[doc].insert(c[2]);
      }
      EXPECT_EQ(a001, 1) << "A001 IND_MOV 0";
      EXPECT_EQ(a010, 1) << "A010 of the company's CNPJ";
      EXPECT_EQ(a990, linhasA) << "A990 QTD_LIN_A";
      {
        std::string blocoA;
        for (const std::string& l : linhas)
          if (l.rfind("|A", 0) == 0) blocoA += l + "\n";
        EXPECT_EQ(a100.size(), b.nfse.size()) << blocoA;
      }
      for (const Nfse& n : b.nfse) {
        SCOPED_TRACE("NFS-e " + n.numero);
        ASSERT_TRUE(a100.count(n.numero));
        const auto& c = a100[n.numero];
        EXPECT_EQ(c[1] + c[2] + c[4], "1000") << "IND_OPER, IND_EMIT, COD_SIT";
        EXPECT_EQ(c[8], n.chave) << "CHV_NFSE";
        EXPECT_EQ(centavos(c[11]), n.vl) << "VL_DOC";
        EXPECT_EQ(centavos(c[20]), n.iss) << "VL_ISS";
        EXPECT_EQ(a170[n.numero], n.itens) << "an A170 of each item";
        for (const std::string& item : n.itens) {
          int r0200 = 0;
          for (const auto& f : r)
            if (f.size() == 12 && f[0] == "0200" && f[1] == item) {
              ++r0200;
              EXPECT_EQ(f[6], "09") << "TIPO_ITEM of the service " << item;
              EXPECT_FALSE(f[10].empty()) << "COD_LST of the service " << item;
            }
          EXPECT_EQ(r0200, 1) << "0200 of the service " << item;
        }
      }
    }
  }

  fs::path efd() const { return pasta / "arquivos" / "efd.txt"; }
  fs::path arquivoSintegra() const { return pasta / "arquivos" / "sintegra.txt"; }

  void sair() {
    robo->entao("sair", [] { principal()->close(); });
    robo->depois("confirmar a saída", [] { return mensagem("Deseja realmente sair?"); },
                 [] { ASSERT_TRUE(clicarBotao(mensagem("Deseja realmente sair?"), "Sim")); });
  }

  fs::path pasta, banco;
  QDate hoje;
  QString codigoCliente, codigoServico;
  std::unique_ptr<Robo> robo;
  // The local authorities of the test environment (scripts/autoridade-local),
  // the national NFS-e interface among them, on 127.0.0.1.
  std::unique_ptr<testkit::AutoridadeLocal> autoridade;
};

TEST_F(LivrosAMao, TheMonthsBookAndItsTaxFilesByHandWithEverySettingMadeWhereItsRunRefusesIt) {
  robo->sempre("Serviço de consulta de CEP não configurado.", "OK");
  robo->sempre("A consulta de CNPJ não está configurada.", "OK");
  robo->sempre("Está no ambiente de homologação.", "OK");
  entrar();
  servicoSemResposta();
  livro();
  efdIcmsIpi();
  sintegra();
  efdContribuicoes();
  sair();
  robo->comecar();
  const int rc = app::executarPrograma(*pessoaDoPrograma);
  ASSERT_EQ(robo->falha(), "");
  EXPECT_TRUE(robo->terminou()) << "passos feitos: " << robo->feitos().size();
  EXPECT_EQ(rc, 0);
  conferirArquivos();
}

}  // namespace
}  // namespace orvane::roadtest
