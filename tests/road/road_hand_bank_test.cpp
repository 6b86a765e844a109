// The bank by hand on the database the production by hand left: the real
// program started again, the login typed, and from there only key presses and
// clicks into the program's own widgets (no dataset writes, no SQL). The
// Banco do Brasil current account is typed in Cadastro > Conta with its slip
// setting (agreement of seven digits, wallet 17, CNAB 240); the first day's
// invoice prints its slip, which the preview writes to a PDF as a person
// without a printer does; Cobrança Bancária lists the slip and writes its
// remittance. The slip and the remittance are read as the bank reads them:
// the bar code from the page image and the typeable line from its text by the
// FEBRABAN rules, the file by its CNAB 240 layout. The database is read only
// to check what the screens wrote.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStringList>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/programa.h"
#include "core/datetime.h"
#include "core/text.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/os/system.h"
#include "platform/widgets/datagrid.h"
#include "tests/finance/banks/bancos.h"
#include "tests/finance/collection/leitura.h"
#include "tests/road/robo.h"
#include "tests/support/testkit.h"

namespace orvane::roadtest {

namespace {

namespace fs = std::filesystem;
namespace bt = finance::bankslips::testing;

// The database this stage starts from: the one the stage before it leaves.
const char* const kBancoDeOrigem = "primeira-producao.fdb";

const QString kSenha = QStringLiteral("Primeiro-Dia-1");
// What the bank's letter gives the company: agency, account, the agreement
// of seven digits, the wallet and its variation.
const std::string kConvenio = "1234567", kCarteira = "17", kVariacao = "019";

// The tool button of `dono` whose action reads `texto` (Qt's own dialogs
// name none of theirs).
QToolButton* botaoDaAcao(QWidget* dono, const QString& texto) {
  if (!dono) return nullptr;
  for (QToolButton* b : dono->findChildren<QToolButton*>())
    if (b->isVisible() && b->defaultAction() && b->defaultAction()->text().remove('&') == texto) return b;
  return nullptr;
}

// ---- the FEBRABAN rules of a slip, as the bank checks them

// Modulo 11 of the bar code's 43 digits, weights 2 to 9 from the right; 0, 10
// and 11 give 1.
char dvBarras(const std::string& d) {
  int soma = 0, peso = 2;
  for (auto i = d.rbegin(); i != d.rend(); ++i) {
    soma += (*i - '0') * peso;
    peso = peso == 9 ? 2 : peso + 1;
  }
  const int r = 11 - soma % 11;
  return r == 0 || r == 10 || r == 11 ? '1' : static_cast<char>('0' + r);
}

// Modulo 10 of a field of the typeable line, weights 2 and 1 from the right.
char dvCampo(const std::string& d) {
  int soma = 0, peso = 2;
  for (auto i = d.rbegin(); i != d.rend(); ++i) {
    const int p = (*i - '0') * peso;
    soma += p / 10 + p % 10;
    peso = 3 - peso;
  }
  return static_cast<char>('0' + (10 - soma % 10) % 10);
}

// The due-date factor: days since 07/10/1997, back to 1000 on 22/02/2025
// when it had reached 9999.
int fatorVencimento(int ano, int mes, int dia) {
  const std::int64_t d = core::daysFromCivil(ano, mes, dia);
  const std::int64_t desde = d - core::daysFromCivil(2025, 2, 22);
  return static_cast<int>(desde >= 0 ? 1000 + desde : d - core::daysFromCivil(1997, 10, 7));
}

// The typeable line of a bar code, as printed: "AAAAA.AAAAA BBBBB.BBBBBB
// CCCCC.CCCCCC D FFFFVVVVVVVVVV".
std::string linhaDigitavel(const std::string& b) {
  const std::string c1 = b.substr(0, 4) + b.substr(19, 5), c2 = b.substr(24, 10), c3 = b.substr(34, 10);
  const std::string d1 = c1 + dvCampo(c1), d2 = c2 + dvCampo(c2), d3 = c3 + dvCampo(c3);
  return d1.substr(0, 5) + "." + d1.substr(5) + " " + d2.substr(0, 5) + "." + d2.substr(5) + " " + d3.substr(0, 5) +
         "." + d3.substr(5) + " " + b.substr(4, 1) + " " + b.substr(5, 14);
}

std::string soDigitos(const std::string& s) {
  std::string d;
  for (char c : s)
    if (c >= '0' && c <= '9') d += c;
  return d;
}

class BancoAMao : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path origem = testkit::testDir() / kBancoDeOrigem;
    ASSERT_TRUE(fs::exists(origem)) << "the stage before leaves its database for this road";
    pasta = testkit::testDir() / ("banco-a-mao-" + std::to_string(::getpid()));
    fs::remove_all(pasta);
    fs::create_directories(pasta / "dados");
    fs::create_directories(pasta / "remessa");
    fs::create_directories(pasta / "boletos");
    // The settings folder of the person's month, as the first day left it.
    configuracaoDoMes();
    banco = pasta / "dados" / "orvane.fdb";
    fs::copy_file(origem, banco);
    arquivoDeConexao(banco);
    robo = std::make_unique<Robo>(pasta / "fotos");
  }
  void TearDown() override {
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

  // Cadastro > Conta, "Novo": the current account, its bank chosen, and one
  // slip setting typed into the grid of "Configuração do Boleto".
  void conta() {
    robo->entao("abrir Cadastro > Conta", [] { ASSERT_TRUE(menu(principal(), {"Cadastro", "Conta"})); });
    robo->depois("nova conta", [] { return formulario("frmconta"); },
                 [] { ASSERT_TRUE(clicarAcao(formulario("frmconta"), "actnovo")); });
    robo->depois("digitar a conta corrente", [] { return filho(formulario("frmconta"), "nmconta") && !modal(); }, [] {
      QWidget* f = formulario("frmconta");
      digitar(filho(f, "nmconta"), "BANCO DO BRASIL");
      ASSERT_TRUE(escolher(filho<QComboBox>(f, "cdtpconta"), "CONTA CORRENTE"));
      digitar(filho(f, "nuagencia"), "0372-8");
      digitar(filho(f, "nuconta"), "70431-2");
      ASSERT_TRUE(escolher(filho<QComboBox>(f, "cdbanco"), "BANCO DO BRASIL"));
    });
    robo->retrato("b01-conta");
    robo->entao("a configuração do boleto", [this] {
      QWidget* f = formulario("frmconta");
      ASSERT_TRUE(clicarAcao(f, "actsetboletoinserir"));
      QWidget* grade = f->findChild<platform::widgets::DataGrid*>("grdsetboleto");
      ASSERT_NE(grade, nullptr);
      ASSERT_TRUE(digitarCelula(grade, "nmsetboleto", "BB CARTEIRA 17"));
      ASSERT_TRUE(digitarCelula(grade, "cdcedente", QString::fromStdString(kConvenio)));
      ASSERT_TRUE(digitarCelula(grade, "nucarteira", QString::fromStdString(kCarteira)));
      ASSERT_TRUE(digitarCelula(grade, "dsmodalidade", QString::fromStdString(kVariacao)));
      ASSERT_TRUE(digitarCelula(grade, "nuconvenio", QString::fromStdString(kConvenio)));
      ASSERT_TRUE(digitarCelula(grade, "tparquivocobranca", "240"));
    });
    robo->retrato("b02-configuracao-boleto");
    robo->entao("o local de pagamento e a pasta das remessas", [this] {
      QWidget* grade = formulario("frmconta")->findChild<platform::widgets::DataGrid*>("grdsetboleto");
      ASSERT_TRUE(digitarCelula(grade, "dsespecie", "DM"));
      ASSERT_TRUE(digitarCelula(grade, "dslocalpagamento", "PAGÁVEL EM QUALQUER BANCO"));
      ASSERT_TRUE(digitarCelula(grade, "dspathremessa", QString::fromStdString((pasta / "remessa").string())));
    });
    robo->retrato("b03-configuracao-remessa");
    robo->entao("salvar a conta", [] { ASSERT_TRUE(clicarAcao(formulario("frmconta"), "actsalvar")); });
    robo->depois("a conta salva", [] { return salvo("frmconta"); }, [] {});
    robo->entao("fechar a conta", [] { ASSERT_TRUE(clicarAcao(formulario("frmconta"), "actfechar")); });
  }

  // Movimentação > Nota Fiscal: the first invoice opened by its number, its
  // receivables' "Imprimir" > "Boleto"; the preview's "Imprimir" writes the PDF
  // where the person names it, as there is no printer.
  void boleto() {
    robo->depois("abrir Movimentação > Nota Fiscal", [] { return !formulario("frmconta"); },
                 [] { ASSERT_TRUE(menu(principal(), {"Movimentação", "Nota Fiscal"})); });
    robo->depois("a nota 1", [] { return formulario("frmsaida") && !modal(); }, [] {
      QWidget* f = formulario("frmsaida");
      digitarSemSair(filho(f, "edtcodigo"), "1");
      tecla(filho(f, "edtcodigo"), Qt::Key_Return);
    });
    robo->depois("Imprimir > Boleto", [] { return salvo("frmsaida"); },
                 [] { ASSERT_TRUE(clicarAcao(formulario("frmsaida"), "actimprimirduplicata")); });
    robo->depois("a entrada Boleto", [] { return menuComEntrada("Boleto"); }, [] { ASSERT_TRUE(clicarEntrada("Boleto")); });
    robo->depois("a prévia do boleto", [] { return janelaDaClasse("QPrintPreviewDialog"); }, [this] {
      retratarTela(fotos() / "b04-boleto-previa.png");
      QToolButton* imprimir = botaoDaAcao(janelaDaClasse("QPrintPreviewDialog"), "Imprimir");
      ASSERT_NE(imprimir, nullptr) << Robo::descreverTela();
      clicar(imprimir);
    }, 60000);
    robo->depois("imprimir para arquivo", [] { return janelaDaClasse("QPrintDialog"); }, [this] {
      QWidget* d = janelaDaClasse("QPrintDialog");
      auto* impressoras = filho<QComboBox>(d, "printers");
      ASSERT_NE(impressoras, nullptr) << Robo::descreverTela();
      QString pdf;
      for (int i = 0; i < impressoras->count(); ++i)
        if (impressoras->itemText(i).contains("PDF")) pdf = impressoras->itemText(i);
      ASSERT_TRUE(escolher(impressoras, pdf)) << "no printer: only the PDF file";
      digitar(filho(d, "filename"), QString::fromStdString(this->pdf().string()));
    });
    robo->retrato("b05-boleto-pdf");
    robo->entao("Imprimir no arquivo", [] { ASSERT_TRUE(clicarBotao(janelaDaClasse("QPrintDialog"), "Imprimir")); });
    robo->depois("o PDF escrito", [this] { return fs::exists(pdf()) && !janelaDaClasse("QPrintPreviewDialog"); },
                 [] {}, 30000);
    robo->entao("fechar a nota", [] { ASSERT_TRUE(clicarAcao(formulario("frmsaida"), "actfechar")); });
  }

  // Movimentação > Cobrança Bancária, "Novo": the slip setting chosen, the
  // save lists its slips; "Opções" > "Gerar Remessa" writes the file.
  void remessa() {
    robo->depois("abrir Movimentação > Cobrança Bancária", [] { return !formulario("frmsaida"); },
                 [] { ASSERT_TRUE(menu(principal(), {"Movimentação", "Cobrança Bancária"})); });
    robo->depois("nova cobrança", [] { return formulario("frmcobranca"); },
                 [] { ASSERT_TRUE(clicarAcao(formulario("frmcobranca"), "actnovo")); });
    robo->depois("o boleto da cobrança", [] { return filho(formulario("frmcobranca"), "cdsetboleto") && !modal(); },
                 [] { ASSERT_TRUE(escolher(filho<QComboBox>(formulario("frmcobranca"), "cdsetboleto"), "BB CARTEIRA 17")); });
    robo->entao("salvar a cobrança", [] { ASSERT_TRUE(clicarAcao(formulario("frmcobranca"), "actsalvar")); });
    robo->depois("a cobrança salva", [] { return salvo("frmcobranca"); }, [] {});
    robo->retrato("b06-cobranca");
    robo->entao("Opções", [] { ASSERT_TRUE(clicarBotaoDeFerramenta(formulario("frmcobranca"), "Opções")); });
    robo->depois("Opções > Gerar Remessa", [] { return menuComEntrada("Gerar Remessa"); },
                 [] { ASSERT_TRUE(clicarEntrada("Gerar Remessa")); });
    robo->depois("a remessa gerada", [] { return mensagem("Exportação concluída!"); }, [this] {
      QWidget* m = mensagem("Exportação concluída!");
      const QString texto = textoDa(m);
      const QStringList linhas = texto.split(QRegularExpression("[\r\n]"), Qt::SkipEmptyParts);
      arquivoRemessa = linhas.isEmpty() ? std::string() : linhas.back().trimmed().toStdString();
      retratarTela(fotos() / "b07-remessa.png");
      ASSERT_TRUE(clicarBotao(m, "OK"));
    }, 30000);
    robo->depois("a cobrança com o número da remessa", [] {
      auto* numero = filho<QLineEdit>(formulario("frmcobranca"), "nuremessa");
      return !modal() && numero && numero->text() == "1";
    }, [] {});
  }

  void sair() {
    robo->entao("sair", [] { principal()->close(); });
    robo->depois("confirmar a saída", [] { return mensagem("Deseja realmente sair?"); },
                 [] { ASSERT_TRUE(clicarBotao(mensagem("Deseja realmente sair?"), "Sim")); });
  }

  fs::path pdf() const { return pasta / "boletos" / "boleto.pdf"; }
  // The folder of the road's pictures, else the test's own.
  fs::path fotos() const { return pastaDosRetratos(pasta / "fotos"); }

  fs::path pasta, banco;
  std::string arquivoRemessa;
  std::unique_ptr<Robo> robo;
};

TEST_F(BancoAMao, TheBankAccountItsSlipSettingTheInvoicesSlipAndItsRemittanceByHand) {
  robo->sempre("Serviço de consulta de CEP não configurado.", "OK");
  robo->sempre("A consulta de CNPJ não está configurada.", "OK");
  entrar();
  conta();
  boleto();
  remessa();
  sair();
  robo->comecar();
  const int rc = app::executarPrograma(*pessoaDoPrograma);
  ASSERT_EQ(robo->falha(), "");
  EXPECT_TRUE(robo->terminou()) << "passos feitos: " << robo->feitos().size();
  EXPECT_EQ(rc, 0);

  platform::db::Connection con;
  con.open(testkit::settingsFor(banco));
  auto texto = [&con](const std::string& sql) {
    const core::Value v = con.scalar(sql);
    return core::isNull(v) ? std::string() : core::trimRight(core::displayText(v));
  };
  EXPECT_EQ(texto("select c.nmconta || '|' || c.cdtpconta || '|' || c.nuagencia || '|' || c.nuconta || '|' || "
                  "c.cdbanco || '|' || s.nmsetboleto || '|' || s.nuconvenio || '|' || s.nucarteira || '|' || "
                  "s.dsmodalidade || '|' || s.tparquivocobranca || '|' || s.boativado from conta c join setboleto s "
                  "on s.cdempresa=c.cdempresa and s.cdconta=c.cdconta where c.nmconta='BANCO DO BRASIL'"),
            "BANCO DO BRASIL|1|0372-8|70431-2|1|BB CARTEIRA 17|" + kConvenio + "|17|019|240|S");
  // The first day's receivable, now a slip of the setting with its our number.
  const std::string duplicata = "select %s from duplicata d join saida s on s.cdempresa=d.cdempresa and "
                                "s.cdsaida=d.cdsaida where s.nusaida=1";
  auto daDuplicata = [&](const std::string& coluna) {
    return texto(core::replaceAll(duplicata, "%s", coluna));
  };
  // The setting's slip number, which the bank's layout composes for an
  // agreement of seven digits into the agreement and ten digits, no check digit.
  const std::string numero = daDuplicata("d.nunossonumero");
  EXPECT_EQ(numero, "1") << "the setting's first slip number";
  EXPECT_EQ(daDuplicata("d.cdsetboleto"), texto("select cdsetboleto from setboleto where nmsetboleto='BB CARTEIRA 17'"));
  ASSERT_FALSE(numero.empty());
  ASSERT_LE(numero.size(), 10u);
  const std::string nosso = kConvenio + std::string(10 - numero.size(), '0') + numero;
  const std::string vencimento = daDuplicata(  // ddmmyyyy
      "lpad(extract(day from d.dtvencimento), 2, '0') || lpad(extract(month from d.dtvencimento), 2, '0') || "
      "extract(year from d.dtvencimento)");
  ASSERT_EQ(vencimento.size(), 8u) << vencimento;
  const int fator = fatorVencimento(std::stoi(vencimento.substr(4, 4)), std::stoi(vencimento.substr(2, 2)),
                                    std::stoi(vencimento.substr(0, 2)));
  const std::string centavos = daDuplicata("cast(d.vlduplicata * 100 as bigint)");
  ASSERT_EQ(centavos, "10000") << "the first day's receivable of 100.00";
  const std::string cnpj = soDigitos(texto("select c.nucnpj from cliente c join saida s on s.cdempresa=c.cdempresa "
                                           "and s.cdcliente=c.cdcliente where s.nusaida=1"));
  const std::string nome = texto("select c.rzsocial from cliente c join saida s on s.cdempresa=c.cdempresa and "
                                 "s.cdcliente=c.cdcliente where s.nusaida=1");
  con.close();

  // The slip as the bank reads it: the bar code of bank 001, currency 9, the
  // due-date factor, the value, six zeros, the our number and the wallet.
  ASSERT_TRUE(fs::exists(pdf()));
  std::string semDv = "0019" + std::to_string(fator) + std::string(10 - centavos.size(), '0') +
                      centavos + "000000" + nosso + kCarteira;
  const std::string barras = semDv.substr(0, 4) + dvBarras(semDv) + semDv.substr(4);
  const std::string lidos = finance::cobrancateste::codigosDoPdf(pdf().string());
  EXPECT_NE(lidos.find("I2/5:" + barras), std::string::npos) << "esperado " << barras << ", lido " << lidos;
  const std::string pagina = finance::cobrancateste::textoDoPdf(pdf().string(), 1);
  EXPECT_NE(pagina.find(linhaDigitavel(barras)), std::string::npos) << linhaDigitavel(barras) << "\n" << pagina;
  for (const std::string& t : {nome, std::string("PAGÁVEL EM QUALQUER BANCO"), std::string("17/019")})
    EXPECT_NE(pagina.find(t), std::string::npos) << t << "\n" << pagina;

  // The remittance by the CNAB 240 layout: the file's and the lot's headers,
  // the title's segments P and Q, the trailers and their counts.
  ASSERT_FALSE(arquivoRemessa.empty());
  std::ifstream in(arquivoRemessa, std::ios::binary);
  ASSERT_TRUE(in) << arquivoRemessa;
  const std::vector<std::string> r =
      bt::registrosDoArquivo(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  ASSERT_GE(r.size(), 6u);
  for (const std::string& l : r) EXPECT_EQ(l.size(), 240u) << l;
  using bt::col;
  const std::string& h = r.front();
  EXPECT_EQ(col(h, 1, 8), "00100000") << "bank 001, lot 0000, file header";
  EXPECT_EQ(col(h, 33, 52), "00" + kConvenio + "0014" + kCarteira + kVariacao + "  ")
      << "agreement, 0014, wallet, variation";
  EXPECT_EQ(col(h, 53, 71), "00372" "8" "000000070431" "2") << "agency and account with their digits";
  EXPECT_EQ(col(h, 143, 143), "1") << "a remittance";
  EXPECT_EQ(col(r[1], 8, 9), "1R") << "the lot header of a remittance";
  std::vector<std::string> p, q;
  for (const std::string& l : r) {
    if (col(l, 8, 8) == "3" && col(l, 14, 14) == "P") p.push_back(l);
    if (col(l, 8, 8) == "3" && col(l, 14, 14) == "Q") q.push_back(l);
  }
  ASSERT_EQ(p.size(), 1u) << "one title";
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(col(p[0], 38, 57), nosso + "   ") << "the our number of seventeen digits";
  EXPECT_EQ(col(p[0], 78, 85), vencimento);
  EXPECT_EQ(col(p[0], 86, 100), std::string(15 - centavos.size(), '0') + centavos);
  EXPECT_EQ(col(q[0], 18, 33), "2" + std::string(15 - cnpj.size(), '0') + cnpj) << "the payer's CNPJ";
  EXPECT_EQ(core::trimRight(col(q[0], 34, 73)), nome.substr(0, 40));
  const std::string& tl = r[r.size() - 2];
  const std::string& ta = r.back();
  EXPECT_EQ(col(tl, 8, 8), "5");
  EXPECT_EQ(std::stoi(col(tl, 18, 23)), static_cast<int>(r.size()) - 2) << "the lot's records";
  EXPECT_EQ(col(ta, 8, 8), "9");
  EXPECT_EQ(std::stoi(col(ta, 18, 23)), 1) << "one lot";
  EXPECT_EQ(std::stoi(col(ta, 24, 29)), static_cast<int>(r.size())) << "the file's records";

  // The bank's database is where the roads of the rest of the month start.
  if (HasFailure()) return;
  std::error_code ec;
  fs::copy_file(banco, testkit::testDir() / "primeiro-banco.fdb", fs::copy_options::overwrite_existing, ec);
  EXPECT_FALSE(ec) << ec.message();
}

}  // namespace
}  // namespace orvane::roadtest
