// The month's service by hand: the service, its invoice, the invoice type
// of the NFS-e made where the invoice refuses the service on an NF-e type,
// the NFS-e settings of the company's city naming the national interface
// given, and the NFS-e sent and printed.
#include "tests/road/servico_a_mao.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include <gtest/gtest.h>

namespace orvane::roadtest {

void ServicoPassos::todos() {
  servico();
  nota();
  configuracao();
  enviar();
}

std::filesystem::path ServicoPassos::fotos() const { return pastaDosRetratos(pasta / "fotos"); }

// Cadastro > Produto, "Novo": the service, of a product type SERVICO made
// by F2 on "Tipo", in the group the first day made.
void ServicoPassos::servico() {
  robo.entao("abrir Cadastro > Produto", [] { ASSERT_TRUE(menu(principal(), {"Cadastro", "Produto"})); });
  robo.depois("novo produto", [] { return formulario("frmproduto"); },
              [] { ASSERT_TRUE(clicarAcao(formulario("frmproduto"), "actnovo")); });
  robo.entao("o nome do serviço e F2 no tipo", [] {
    QWidget* f = formulario("frmproduto");
    digitar(filho(f, "nmproduto"), "ANALISE DE SISTEMAS");
    tecla(filho(f, "cdtpproduto"), Qt::Key_F2);
  });
  robo.depois("o tipo SERVICO, que é serviço", [] { return formularioEmJanela("frmtpproduto"); }, [] {
    QWidget* t = formularioEmJanela("frmtpproduto");
    digitar(filho(t, "nmtpproduto"), "SERVICO");
    ASSERT_TRUE(marcarLinha(grade(t), "boservico"));
  });
  robo.retrato("s01-tipo-servico");
  robo.entao("salvar o tipo", [] { ASSERT_TRUE(clicarAcao(formularioEmJanela("frmtpproduto"), "actsalvar")); });
  robo.depois("o tipo escolhido e os dados do serviço", [] {
    auto* tipo = filho<QComboBox>(formulario("frmproduto"), "cdtpproduto");
    return !formularioEmJanela("frmtpproduto") && tipo && tipo->currentText() == "SERVICO";
  }, [this] {
    QWidget* f = formulario("frmproduto");
    digitar(filho(f, "nunivel"), nivelGrupo);
    ASSERT_TRUE(escolher(filho<QComboBox>(f, "cdunidade"), "UN"));
    ASSERT_TRUE(escolher(filho<QComboBox>(f, "cdorigem"), "Nacional"));
    ASSERT_TRUE(escolher(filho<QComboBox>(f, "cdtpitem"), "Serviços"));
    digitar(filho(f, "vlvenda"), "250");
  });
  robo.retrato("s02-servico");
  robo.entao("salvar o serviço", [] { ASSERT_TRUE(clicarAcao(formulario("frmproduto"), "actsalvar")); });
  robo.depois("o serviço salvo", [] { return salvo("frmproduto"); },
              [this] { codigoServico = filho<QLineEdit>(formulario("frmproduto"), "edtcodigo")->text(); });
}

// Movimentação > Nota Fiscal, "Novo": the one type there is (the first
// day's, of the NF-e), the customer and the service typed; the type refuses
// a service and offers to make the service invoice type, whose NFS-e series
// is made by F2 on its box.
void ServicoPassos::nota() {
  robo.entao("abrir Movimentação > Nota Fiscal", [] { ASSERT_TRUE(menu(principal(), {"Movimentação", "Nota Fiscal"})); });
  robo.depois("nova nota", [] { return formulario("frmsaida"); },
              [] { ASSERT_TRUE(clicarAcao(formulario("frmsaida"), "actnovo")); });
  robo.depois("o cliente e o serviço", [] {
    QWidget* f = formulario("frmsaida");
    auto* tipo = f ? filho<QComboBox>(f, "cbxcdtpsaida") : nullptr;
    return tipo && !modal();
  }, [this] {
    QWidget* f = formulario("frmsaida");
    // The one type there is, the first day's, of the NF-e.
    ASSERT_TRUE(escolher(filho<QComboBox>(f, "cbxcdtpsaida"), "VENDA"));
    digitar(filho(f, "edtcdcliente"), codigoCliente);
    QWidget* g = grade(f, "tbv");
    ASSERT_NE(g, nullptr);
    tecla(g->findChild<QTableView*>(), Qt::Key_Insert);
    ASSERT_TRUE(digitarCelula(g, "cddigitado", codigoServico));
  });
  aceitarOferta(robo, "cadastrar o tipo de nota de serviço", "Não pode lançar serviço em nota fiscal eletrônica");
  robo.depois("o tipo PRESTACAO DE SERVICO e F2 na série", [] { return formularioEmJanela("frmtpsaida"); }, [] {
    QWidget* t = formularioEmJanela("frmtpsaida");
    digitar(filho(t, "edtnmtpsaida"), "PRESTACAO DE SERVICO");
    digitar(filho(t, "edtnmreduzido"), "SERVICO");
    tecla(filho(t, "cbxcdserie"), Qt::Key_F2);
  });
  robo.depois("a série 1 das NFS-e", [] { return formularioEmJanela("frmTabela1"); }, [] {
    QWidget* t = formularioEmJanela("frmTabela1");
    // The table opens on a new row after the first day's series.
    QWidget* g = grade(t);
    ASSERT_TRUE(digitarCelula(g, "nmserie", "NFSE"));
    ASSERT_TRUE(digitarCelula(g, "nuserie", "1"));
    ASSERT_TRUE(digitarCelula(g, "nudocfiscalicms", "98"));
    ASSERT_TRUE(digitarCelula(g, "nusequencia", "0"));
  });
  robo.retrato("s03-serie-nfse");
  robo.entao("gravar a série", [] { ASSERT_TRUE(clicarAcao(formularioEmJanela("frmTabela1"), "actgravar")); });
  robo.depois("o tipo de serviço: ISS de 2 %, lista 1.01, NBS e tributação nacional",
              [] { return !formularioEmJanela("frmTabela1"); }, [] {
    QWidget* t = formularioEmJanela("frmtpsaida");
    auto* serie = filho<QComboBox>(t, "cbxcdserie");
    ASSERT_NE(serie, nullptr);
    EXPECT_EQ(serie->currentText(), QStringLiteral("NFSE")) << "the series made is the type's";
    QWidget* g = grade(t, "vgd");
    ASSERT_TRUE(digitarLinha(g, "tpentsai", "Saída"));
    ASSERT_TRUE(digitarLinha(g, "tpforncliente", "Cliente"));
    ASSERT_TRUE(digitarLinha(g, "cdcfopduf", "5933"));
    ASSERT_TRUE(digitarLinha(g, "cdcfopfuf", "6933"));
    ASSERT_TRUE(digitarLinha(g, "dsnaturezaoperacao", "PRESTACAO DE SERVICO"));
    ASSERT_TRUE(marcarLinha(g, "boiss"));
    ASSERT_TRUE(digitarLinha(g, "aliss", "2"));
    ASSERT_TRUE(digitarLinha(g, "cdlistaservico", "101"));
    ASSERT_TRUE(digitarLinha(g, "cdnbs", "115011000"));
    // 01.01.01, of the national service list a new database ships.
    ASSERT_TRUE(digitarLinha(g, "cdnfsetribnac", "10101"));
  });
  robo.retrato("s04-tipo-nota-servico");
  robo.entao("salvar o tipo de nota", [] { ASSERT_TRUE(clicarAcao(formularioEmJanela("frmtpsaida"), "actsalvar")); });
  // The type made is the invoice's, and the service typed goes in with it.
  robo.depois("o tipo de serviço escolhido na nota, com o serviço digitado", [] {
    auto* tipo = filho<QComboBox>(formulario("frmsaida"), "cbxcdtpsaida");
    return !formularioEmJanela("frmtpsaida") && !modal() && tipo && tipo->currentText().contains("PRESTACAO");
  }, [this] {
    QWidget* f = formulario("frmsaida");
    QWidget* g = grade(f, "tbv");
    EXPECT_EQ(textoDaCelula(g, "cddigitado"), codigoServico);
    EXPECT_EQ(textoDaCelula(g, "nmproduto"), QStringLiteral("ANALISE DE SISTEMAS"));
    ASSERT_TRUE(digitarCelula(g, "qtitem", "1"));
  });
  robo.retrato("s05-nota-servico");
  robo.entao("salvar a nota", [] { ASSERT_TRUE(clicarAcao(formulario("frmsaida"), "actsalvar")); });
  robo.depois("a nota salva", [] { return salvo("frmsaida"); },
              [] {});
}

// "NFSE" > "Configurar": on the NFSE page the company's city on the
// national standard, its test address the local national interface; the
// folder of the XML files.
void ServicoPassos::configuracao() {
  robo.entao("o menu NFSE", [] { ASSERT_TRUE(clicarBotaoDeFerramenta(formulario("frmsaida"), "NFSE")); });
  robo.depois("NFSE > Configurar", [] { return menuComEntrada("Configurar"); },
              [] { ASSERT_TRUE(clicarEntrada("Configurar")); });
  robo.depois("o certificado e as raízes desta máquina", [] { return janela("Configuração"); }, [this] {
    // The road's certificate and the roots it trusts are made again by each
    // run of a road.
    QWidget* d = janela("Configuração");
    ASSERT_TRUE(clicarItem(filho(d, "trv"), "Certificado"));
    digitar(filho(d, "edtcaminho"), QString::fromStdString(certificado.string()));
    digitar(filho(d, "edtSenha"), QString::fromStdString(senhaCertificado));
    ASSERT_TRUE(clicarItem(filho(d, "trv"), "WebService"));
    ASSERT_EQ(filho<QComboBox>(d, "rgcdambiente")->currentText(), QStringLiteral("Homologação"));
    digitar(filho(d, "edtcertificadosconfiaveis"), QString::fromStdString(confiaveis.string()));
  });
  robo.entao("a página NFSE", [this] {
    QWidget* d = janela("Configuração");
    ASSERT_TRUE(clicarItem(filho(d, "trv"), "NFSE"));
    EXPECT_EQ(filho<QLabel>(d, "lblnfsemunicipio")->text(), QStringLiteral("SAO PAULO - SP (3550308)"));
    EXPECT_EQ(filho<QComboBox>(d, "cbxnfseprovedor")->currentText(), QStringLiteral("PadraoNacional"));
    digitar(filho(d, "edtnfseurlhomologacao"), QString::fromStdString(urlNacional));
    digitar(filho(d, "edtnfsepathsalvar"), QString::fromStdString((pasta / "nfse").string()));
    clicar(filho(d, "ckbnfseboarquivosalvar"));
  });
  robo.retrato("s06-configuracao-nfse");
  robo.entao("salvar a configuração", [] { clicar(filho(janela("Configuração"), "btnsalvar")); });
  robo.depois("a configuração salva", [] { return !janela("Configuração"); }, [] {});
}

// "NFSE" > "Enviar": the DPS signed with the company's certificate goes to
// the national interface and comes back authorised, the DANFSe previewed;
// then "Gerar PDF" writes it and says where.
void ServicoPassos::enviar() {
  robo.entao("o menu NFSE da nota", [] { ASSERT_TRUE(clicarBotaoDeFerramenta(formulario("frmsaida"), "NFSE")); });
  robo.depois("NFSE > Enviar", [] { return menuComEntrada("Enviar"); }, [] { ASSERT_TRUE(clicarEntrada("Enviar")); });
  robo.depois("a prévia do DANFSe", [] { return janelaDaClasse("QPrintPreviewDialog"); }, [this] {
    retratarTela(fotos() / "s07-danfse-previa.png");
    janelaDaClasse("QPrintPreviewDialog")->close();
  }, 60000);
  robo.depois("a NFS-e autorizada", [] {
    QWidget* f = formulario("frmsaida");
    auto* titulo = f ? f->findChild<QLabel*>("pnl") : nullptr;
    return titulo && titulo->text().contains("Documento regular") && !modal();
  }, [] {}, 60000);
  robo.retrato("s08-nfse-autorizada");
  robo.entao("o menu NFSE de novo", [] { ASSERT_TRUE(clicarBotaoDeFerramenta(formulario("frmsaida"), "NFSE")); });
  robo.depois("NFSE > Gerar PDF", [] { return menuComEntrada("Gerar PDF"); },
              [] { ASSERT_TRUE(clicarEntrada("Gerar PDF")); });
  // The folder asked for: the whole path pasted into the dialog's name box and Enter.
  robo.depois("a pasta do DANFSe", [] { return janela("Gerar PDF") && filho(janela("Gerar PDF"), "fileNameEdit"); },
                [this] {
                  std::filesystem::create_directories(pasta / "danfse");
                  const QString texto = QString::fromStdString((pasta / "danfse").string());
                  QWidget* caixa = filho(janela("Gerar PDF"), "fileNameEdit");
                  QGuiApplication::clipboard()->setText(texto);
                  clicar(caixa);
                  tecla(caixa, Qt::Key_A, Qt::ControlModifier);
                  tecla(caixa, Qt::Key_V, Qt::ControlModifier);
                  tecla(caixa, Qt::Key_Return);
                });
  robo.depois("o DANFSe gerado", [] { return mensagem("PDF gerado em "); }, [this] {
    QWidget* m = mensagem("PDF gerado em ");
    pdf = textoDa(m).mid(14).toStdString();
    ASSERT_TRUE(clicarBotao(m, "OK"));
  }, 30000);
}

}  // namespace orvane::roadtest
