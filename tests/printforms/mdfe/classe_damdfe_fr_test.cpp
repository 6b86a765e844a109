// The DAMDFE print component: its twenty datasets against their contracts, what a
// manifest and its events give them, and the shipped forms read back as PDF
// (pdftotext, pdfinfo, zbarimg) with their file names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/text.h"
#include "dfe/mdfe/component.h"
#include "dfe/mdfe/events/evento.h"
#include "dfe/mdfe/model/mdfe.h"
#include "platform/db/dataset.h"
#include "platform/report/engine.h"
#include "printforms/mdfe/classe/damdfe_fr.h"
#include "tests/platform/report/reading.h"
#include "tests/printforms/documentos.h"

namespace {

using namespace orvane;
using namespace orvane::printforms;
namespace md = orvane::dfe::mdfe;
using orvane::testreport::pdfText;
using orvane::testreport::run;
namespace fs = std::filesystem;
namespace tp = orvane::testprint;
using platform::db::Dataset;
using platform::db::FieldType;

// Reads as state 35, year and month 2306, the issuer's CNPJ, model 58, series 001, number
// 000000007, emission type 1, code 00000007 and check digit 2. The fields set in preencherMDFe
// repeat these values, so a change to one side has to be made on the other.
const char kChaveMDFe[] = "35230612345678000195580010000000071000000072";

// Without ORVANE_SOURCE_DIR the path is relative to the working directory, so the tests then have
// to be started from the root of the source tree.
fs::path modeloMDFe(const std::string& nome) {
  const char* raiz = std::getenv("ORVANE_SOURCE_DIR");
  return fs::path(raiz ? raiz : ".") / "printforms/mdfe/modelos" / nome;
}

// A road manifest of layout 3.00 from São Paulo to Goiás with two CT-e.
void preencherMDFe(md::TMDFe& m) {
  // The identifier is the key behind the prefix "MDFe"; the PDF's file name is expected to carry
  // the key alone.
  m.infMDFe.Id = std::string("MDFe") + kChaveMDFe;
  // The layout decides whether the insurance, contractor and dangerous goods datasets get rows;
  // the layout test overrides this value after the filling.
  m.infMDFe.versao = 3.0;
  m.Ide.modelo = "58";
  m.Ide.serie = 1;
  m.Ide.nMDF = 7;
  m.Ide.dhEmi = core::DateTime::fromCivil(2023, 6, 15, 7, 0, 0);
  m.Ide.UFIni = "SP";
  m.Ide.UFFim = "GO";
  m.Ide.modal = md::TModalMDFe::moRodoviario;
  m.emit.CNPJCPF = "12345678000195";
  m.emit.IE = "123456789110";
  m.emit.xNome = "TRANSPORTADORA EXEMPLO LTDA";
  // Accents and an apostrophe in one name: the Emitente dataset is expected to give it back as
  // "SAO JOAO DALIANCA".
  m.emit.enderEmit.xMun = "SÃO JOÃO D'ALIANÇA";
  m.emit.enderEmit.UF = "GO";
  m.emit.enderEmit.CEP = 1310100;
  m.rodo.infANTT.RNTRC = "12345678";
  // Lower case and without a hyphen, while the form is expected to show "ABC-1D23 / SP".
  m.rodo.veicTracao.placa = "abc1d23";
  m.rodo.veicTracao.UF = "SP";
  auto& condutor = m.rodo.veicTracao.condutor.New();
  condutor.xNome = "JOSE MOTORISTA";
  condutor.CPF = "12345678909";
  auto& mun = m.infDoc.infMunDescarga.New();
  mun.cMunDescarga = 5208707;
  mun.xMunDescarga = "GOIANIA";
  auto& cte1 = mun.infCTe.New();
  // This CT-e yields three rows of Documentos: its first transport unit holds two cargo units,
  // which take a row each, and its second one holds none but still takes a row.
  cte1.chCTe = "35230612345678000195570010000000011000000011";
  auto& ut1 = cte1.infUnidTransp.New();
  ut1.idUnidTransp = "ABC1D23";
  ut1.infUnidCarga.New().idUnidCarga = "CONT001";
  ut1.infUnidCarga.New().idUnidCarga = "CONT002";
  cte1.infUnidTransp.New().idUnidTransp = "XYZ9K87";
  // No transport units here, so it yields a single row. It is the only document with dangerous
  // goods, which makes its key the one expected in the Peri dataset.
  auto& cte2 = mun.infCTe.New();
  cte2.chCTe = "35230612345678000195570010000000021000000022";
  auto& peri = cte2.peri.New();
  peri.nONU = "1203";
  peri.xNomeAE = "GASOLINA";
  auto& seg = m.seg.New();
  seg.xSeg = "SEGURADORA EXEMPLO";
  seg.CNPJ = "11444777000161";
  seg.nApol = "AP-1";
  seg.aver.New().nAver = "AV-1";
  m.rodo.infANTT.infContratante.New().CNPJCPF = "98765432000198";
  m.tot.qCTe = 2;
  m.tot.vCarga = 50000;
  m.tot.qCarga = 12.5;
  m.tot.cUnid = dfe::TUnidMed::uTON;
  m.procMDFe.nProt = "958230000001234";
  // Authorised; the PDF test later sets 101 on the same manifest to get the cancelled mark.
  m.procMDFe.cStat = 100;
  m.procMDFe.dhRecbto = core::DateTime::fromCivil(2023, 6, 15, 7, 1, 2);
  m.infMDFeSupl.qrCodMDFe = std::string("https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=") + kChaveMDFe + "&tpAmb=1";
}

// Rewinds before it steps, so `linha` counts from the first row whatever an earlier read left
// behind. It moves the dataset's cursor, and the row has to exist.
std::string valor(Dataset& ds, const char* campo, int linha = 0) {
  ds.first();
  for (int i = 0; i < linha; ++i) ds.next();
  return ds.field(campo).asString();
}

const std::vector<std::pair<const char*, const char*>> kContratosMDFe = {
    {"Identificacao", "Id:T44 Chave:T60 Protocolo:T120 tpAmb:I tpEmit:I Modelo:T5 serie:T3 nMDF:T15 modal:I dhEmi:D "
                      "tpEmis:I UFIni:T2 UFFim:T2 OBS:M qCTe:I qCT:I qNFe:I qNF:I qMDFe:I qCarga:C dhIniViagem:D "
                      "Lacres:M vCarga:C qDescPeso:T20 URL:T1000"},
    {"Emitente", "CNPJ:T18 IE:T14 xNome:T60 xFant:T60 xLgr:T60 Nro:T60 xCpl:T60 xBairro:T60 CMun:T7 xMun:T60 UF:T2 "
                 "CEP:T9 Fone:T15 email:T60 site:T60"},
    {"MunCarrega", "xMunCarrega:T60"},
    {"ModalRodo", "RNTRC:T8 CIOT:T12 placa:M RENAVAM:M RNTRCProp:M CNPJCPFProp:M CPF:M xNome:M CNPJForn:M CNPJPg:M "
                  "nCompra:M vValePed:M infCIOT_CIOT:T12 infCIOT_CNPJCPF:T20 codAgPorto:T16"},
    {"ModalAereo", "nac:T4 matr:T6 nVoo:T9 cAerEmb:T4 cAerDes:T4 dVoo:D"},
    {"ModalAqua", "CNPJAgeNav:T18 tpEmb:T2 cEmbar:T10 xEmbar:T60 nViag:T10 cPrtEmb:T5 cPrtDest:T5"},
    {"ModalFerrov", "xPref:T10 dhTrem:D xOri:T3 xDest:T3 qVag:I"},
    {"ModalFerrovVagoes", "serie:T3 nVag:I nSeq:I TU:C"},
    {"Documentos", "Tipo:T5 cMunDescarga:I xMunDescarga:T60 Chave:T70 idUnidTransp:T70 idUnidCarga:T70"},
    {"Parametros", "Versao:T5 Imagem:T256 Sistema:T150 Usuario:T60 QrCodeCarregado:X LogoCarregado:X"},
    {"Percurso", "UFPer:T2"},
    {"Eventos", "DescricaoTipoEvento:T150 Modelo:T2 Serie:T3 Numero:T9 MesAno:T5 Barras:T44 ChaveAcesso:T60 cOrgao:I "
                "tpAmb:T100 dhEvento:D TipoEvento:T6 DescEvento:T100 nSeqEvento:I versaoEvento:T10 cStat:I "
                "xMotivo:T100 nProt:T20 dhRegEvento:D xJust:X xCondUso:X xCorrecao:X xNome:T60 CPF:T14 "
                "nProtEvento:T15 dtEnc:D cUf:I cMun:I"},
    {"TermCarrega", "cTermCarreg:T8 xTermCarreg:T60"},
    {"TermDescarrega", "cTermDescarreg:T8 xTermDescarreg:T60"},
    {"EmbarcaComboio", "cEmbComb:T10"},
    {"InfUnidCargaVazia", "idUnidCargaVazia:T20 tpUnidCargaVazia:T20"},
    {"InfUnidTranspVazia", "idUnidTranspVazia:T20 tpUnidTranspVazia:T20"},
    {"Seg", "infResp_respSeg:I infResp_respSegStr:T20 infResp_CNPJCPF:T20 infSeg_xSeg:T30 infSeg_CNPJ:T20 nApol:T20 "
            "nAver:M"},
    {"Contratantes", "CNPJCPF:T20"},
    {"Peri", "Chave:T44 nONU:T4 xNomeAE:T150 xClaRisco:T40 grEmb:T6 qTotProd:T20 qVolTipo:T60"},
};

TEST(DamdfeDatasets, TheTwentyDatasetsCarryTheFieldsTheTemplatesRead) {
  // No manifest is loaded: the fields have to be there as soon as the object is built.
  DadosDAMDFE dados;
  // Both sizes are asserted, not merely expected, because the loop uses one index for the two
  // lists.
  ASSERT_EQ(DatasetsDAMDFE().size(), 20u);
  ASSERT_EQ(kContratosMDFe.size(), 20u);
  for (std::size_t k = 0; k < kContratosMDFe.size(); ++k) {
    const auto& [nome, contrato] = kContratosMDFe[k];
    EXPECT_STREQ(DatasetsDAMDFE()[k].nome, nome) << "the report receives them in this order";
    Dataset& ds = dados.Tabela(nome);
    const std::vector<std::string> campos = core::split(contrato, ' ');
    // Stops here on a different count, since the loop below indexes `campos` by the dataset's
    // field number.
    ASSERT_EQ(ds.fieldCount(), static_cast<int>(campos.size())) << nome;
    for (int i = 0; i < ds.fieldCount(); ++i) {
      const std::string& c = campos[static_cast<std::size_t>(i)];
      // For "Chave:T60" the colon is at 5: the name is the five characters before it, the type
      // letter is at 6 and the size is read from 7 on, giving 60.
      const std::size_t p = c.rfind(':');
      SCOPED_TRACE(std::string(nome) + "." + c);
      EXPECT_EQ(ds.fieldDef(i).name, c.substr(0, p));
      const char tipo = c[p + 1];
      // A letter outside T, I, D, C and M falls through to Blob, which is how X is matched.
      const FieldType esperado = tipo == 'T'   ? FieldType::Text
                                 : tipo == 'I' ? FieldType::Integer
                                 : tipo == 'D' ? FieldType::Timestamp
                                 : tipo == 'C' ? FieldType::Numeric
                                 : tipo == 'M' ? FieldType::TextBlob
                                               : FieldType::Blob;
      EXPECT_EQ(ds.fieldDef(i).type, esperado);
      // Only T carries a number; for the other letters the rest of the string is empty and
      // std::stoi would throw.
      if (tipo == 'T') {
        EXPECT_EQ(ds.fieldDef(i).size, std::stoi(c.substr(p + 2)));
      }
    }
  }
}

TEST(DamdfeDatasets, DocumentsUnitsVehiclesAndNames) {
  md::TMDFe m;
  preencherMDFe(m);
  TZAZiMDFeDAMDFEFR fr;
  // Loads the datasets directly, with no component attached and no template set, so what is
  // checked is the data and not the drawing.
  fr.Dados().CarregaDados(m, fr, fr.URLConsulta);
  Dataset& docs = fr.Dados().Tabela("Documentos");
  // First CT-e with its first transport and cargo unit, the second cargo unit, the
  // second transport unit, then the second CT-e.
  ASSERT_EQ(docs.recordCount(), 4);
  EXPECT_EQ(valor(docs, "Tipo", 0), "CTe");
  EXPECT_EQ(valor(docs, "idUnidTransp", 0), "ABC1D23");
  EXPECT_EQ(valor(docs, "idUnidCarga", 0), "CONT001");
  // The type stands only in the CT-e's first row; the row for its second cargo unit leaves it
  // blank.
  EXPECT_EQ(valor(docs, "Tipo", 1), "");
  EXPECT_EQ(valor(docs, "idUnidCarga", 1), "CONT002");
  EXPECT_EQ(valor(docs, "idUnidTransp", 2), "XYZ9K87");
  EXPECT_EQ(valor(docs, "idUnidCarga", 2), "");
  // The 44 digits come in eleven groups of four, 54 characters with the spaces, which fits the 70
  // of the field.
  EXPECT_EQ(valor(docs, "Chave", 3), "3523 0612 3456 7800 0195 5700 1000 0000 0210 0000 0022");
  Dataset& id = fr.Dados().Tabela("Identificacao");
  // Number 7 is padded to nine digits and dotted in threes.
  EXPECT_EQ(valor(id, "nMDF"), "000.000.007");
  EXPECT_EQ(valor(id, "qDescPeso"), "PESO TOTAL (Ton)");
  EXPECT_EQ(valor(id, "Protocolo"), "958230000001234   15/06/2023 07:01:02");
  EXPECT_EQ(valor(fr.Dados().Tabela("Emitente"), "xMun"), "SAO JOAO DALIANCA");
  EXPECT_EQ(valor(fr.Dados().Tabela("ModalRodo"), "placa"), "ABC-1D23 / SP");
  // The driver's CPF ends in a line break even though there is just one driver.
  EXPECT_EQ(valor(fr.Dados().Tabela("ModalRodo"), "CPF"), "123.456.789-09\r\n");
  // A trailer without tractor: a line break, then the trailer.
  m.rodo.veicTracao.placa.clear();
  auto& reboque = m.rodo.veicReboque.New();
  reboque.placa = "def4g56";
  reboque.UF = "GO";
  m.tot.cUnid = dfe::TUnidMed::uKG;
  // Second load on the same form. valor reads the first row, so the new values are found only if
  // the rows of the first load have been replaced and not added to.
  fr.Dados().CarregaDados(m, fr, fr.URLConsulta);
  EXPECT_EQ(valor(fr.Dados().Tabela("ModalRodo"), "placa"), "\r\nDEF-4G56 / GO");
  EXPECT_EQ(valor(fr.Dados().Tabela("Identificacao"), "qDescPeso"), "PESO TOTAL (Kg)");
}

TEST(DamdfeDatasets, InsuranceContractorsAndDangerousGoodsFromLayout300On) {
  // Pairs of layout version and expected rows: 1.0 lies below the limit, 3.0 exactly on it and 3.1
  // above it. The manifest's content is the same each time, so the version alone makes the
  // difference.
  for (const auto& [versao, linhas] : std::vector<std::pair<double, int>>{{1.0, 0}, {3.0, 1}, {3.1, 1}}) {
    SCOPED_TRACE(versao);
    md::TMDFe m;
    preencherMDFe(m);
    // Has to come after the filling, which sets 3.0, and before the load, which reads it.
    m.infMDFe.versao = versao;
    TZAZiMDFeDAMDFEFR fr;
    fr.Dados().CarregaDados(m, fr, fr.URLConsulta);
    EXPECT_EQ(fr.Dados().Tabela("Seg").recordCount(), linhas);
    EXPECT_EQ(fr.Dados().Tabela("Contratantes").recordCount(), linhas);
    EXPECT_EQ(fr.Dados().Tabela("Peri").recordCount(), linhas);
    // With layout 1.0 the datasets are empty and there is no first row to read.
    if (linhas) {
      EXPECT_EQ(valor(fr.Dados().Tabela("Seg"), "infSeg_CNPJ"), "11.444.777/0001-61");
      // Here the key is expected as bare digits, unlike the one in Documentos, which is grouped in
      // fours.
      EXPECT_EQ(valor(fr.Dados().Tabela("Peri"), "Chave"), "35230612345678000195570010000000021000000022");
    }
  }
}

// Prints one manifest several times through the same form, changing one setting or status between
// the prints, so each step builds on the state left by the one before. The file is read back with
// outside tools: text, page size, document properties and the codes on the rendered page.
TEST(DamdfePdf, TheFormNamesItsFileShowsItsBlocksAndItsQrCodeReadsBack) {
  md::TZAZiMDFe comp;
  TZAZiMDFeDAMDFEFR fr;
  fr.FastFile = modeloMDFe("DAMDFe_Retrato.fr3").string();
  // pastaNova creates "damdfe" but not "nova" below it, so the print itself has to create the
  // missing folder.
  fr.PathPDF = (tp::pastaNova("damdfe") / "nova").string();
  // Ties the form to the component; from here on ImprimirPDF of the manifests prints through it,
  // and the result is read from `fr`.
  fr.SetZAZiMDFe(&comp);
  preencherMDFe(comp.Manifestos.Add().MDFe());
  comp.Manifestos.ImprimirPDF();
  const std::string arquivo = fr.ArquivoPDF();
  EXPECT_EQ(fs::path(arquivo).filename().string(), std::string(kChaveMDFe) + "-mdfe.pdf");
  const std::string texto = pdfText(arquivo);
  // Each search starts where the block before was found, so the blocks have to appear in the
  // listed order and not merely somewhere in the text.
  std::size_t antes = 0;
  for (const char* bloco : {"TRANSPORTADORA EXEMPLO LTDA", "DAMDFE", "CHAVE DE ACESSO", "PROTOCOLO DE AUTORIZAÇÃO DE USO",
                            "MODAL RODOVIÁRIO DE CARGA", "PESO TOTAL (Ton)", "CONDUTOR",
                            "INFORMAÇÕES DA COMPOSIÇÃO DA CARGA", "OBSERVAÇÕES"}) {
    const std::size_t onde = texto.find(bloco, antes);
    EXPECT_NE(onde, std::string::npos) << bloco << "\n" << texto;
    // Moves on only after a hit. Starting from npos, the searches for all later blocks would fail
    // too and hide which one is really missing.
    if (onde != std::string::npos) antes = onde;
  }
  for (const char* valor : {"3523 0612 3456 7800 0195 5800 1000 0000 0710 0000 0072", "000.000.007", "ABC-1D23 / SP",
                            "JOSE MOTORISTA", "50.000,00", "CONT002"})
    EXPECT_NE(texto.find(valor), std::string::npos) << valor;
  EXPECT_EQ(texto.find("MDF-e CANCELADO"), std::string::npos);
  EXPECT_EQ(texto.find("ZAZi"), std::string::npos) << "no credit line of somebody else";
  // A4 in points: 210 / 25.4 * 72 = 595.3 and 297 / 25.4 * 72 = 841.9, rounded by pdfinfo.
  EXPECT_NE(run("pdfinfo '" + arquivo + "'").find("595 x 842 pts (A4)"), std::string::npos);
  EXPECT_EQ(orvane::testreport::pdfSubjectAndKeywords(arquivo),
            "Manifesto de Documento Eletrônico | Manifesto de Documento Eletrônico");
  // Without an extension, because pdftoppm adds ".png" itself; the zbarimg call below therefore
  // appends it to the name.
  const fs::path png = fs::path(arquivo).parent_path() / "pagina";
  run("pdftoppm -r 300 -f 1 -l 1 -singlefile -png '" + arquivo + "' '" + png.string() + "'");
  const std::string lido = run("zbarimg -q '" + png.string() + ".png' 2>/dev/null");
  // zbarimg puts the kind of code before its content, so this checks that the text was read from a
  // QR code and the next line that the key was read from a CODE-128.
  EXPECT_NE(lido.find("QR-Code:" + comp.Manifestos.Items(0).MDFe().infMDFeSupl.qrCodMDFe), std::string::npos) << lido;
  EXPECT_NE(lido.find(std::string("CODE-128:") + kChaveMDFe), std::string::npos) << lido;
  // Status 101 prints the cancelled mark with Cancelada off.
  comp.Manifestos.Items(0).MDFe().procMDFe.cStat = 101;
  // Prints again with the same settings; only the status differs from the first print, whose text
  // was checked to lack the mark.
  comp.Manifestos.ImprimirPDF();
  EXPECT_NE(pdfText(fr.ArquivoPDF()).find("MDF-e CANCELADO"), std::string::npos) << pdfText(fr.ArquivoPDF());
  fr.Sistema = "Orvane ERP - suporte 0800";
  comp.Manifestos.ImprimirPDF();
  EXPECT_NE(pdfText(fr.ArquivoPDF()).find("Orvane ERP - suporte 0800"), std::string::npos) << pdfText(fr.ArquivoPDF());
  // With the separator option the file lies below PathPDF in the sub-folders of the
  // MDF-e file settings, dated by the manifest's issue.
  fr.UsaSeparadorPathPDF = true;
  auto& arquivos = comp.Configuracoes.Arquivos;
  // The flags yield the issuer's CNPJ, "202306" from the issue on 15 June 2023 and the literal
  // "MDFe", nested in that order.
  arquivos.SepararPorCNPJ = arquivos.SepararPorMes = arquivos.EmissaoPathMDFe = arquivos.AdicionarLiteral = true;
  comp.Manifestos.ImprimirPDF();
  EXPECT_EQ(fs::path(fr.ArquivoPDF()).parent_path(), fs::path(fr.PathPDF) / "12345678000195" / "202306" / "MDFe");
  EXPECT_TRUE(fs::exists(fr.ArquivoPDF()));
  // Undoes the link while both objects still exist; `fr` was declared last and is destroyed before
  // `comp`.
  fr.SetZAZiMDFe(nullptr);
}

TEST(DamdfePdf, EventsTemplateErrorsAndTwoManifestsInOnePreview) {
  md::TZAZiMDFe comp;
  TZAZiMDFeDAMDFEFR fr;
  fr.FastFile = "/nao/existe/DAMDFe.FR3";
  fr.SetZAZiMDFe(&comp);
  preencherMDFe(comp.Manifestos.Add().MDFe());
  // The bad path is accepted when it is set and reported only on printing. ADD_FAILURE is reached
  // if nothing is thrown; an exception of another type is not caught here and fails the test as
  // well.
  try {
    comp.Manifestos.ImprimirPDF();
    ADD_FAILURE();
  } catch (const EZAZiMDFeDAMDFEFR& e) {
    EXPECT_STREQ(e.what(), "Caminho do arquivo de impressão do DAMDFe \"/nao/existe/DAMDFe.FR3\" inválido.");
  }
  fr.FastFile = modeloMDFe("DAMDFe_Retrato.fr3").string();
  // The manifest added before the failed print is still in the list, so this makes two.
  preencherMDFe(comp.Manifestos.Add().MDFe());
  // Only the number changes; the identifier and key remain those of the first manifest.
  comp.Manifestos.Items(1).MDFe().Ide.nMDF = 8;
  // Keeps the page count of the latest call. Two separate previews of one page each would leave 1,
  // so the expected 2 requires both manifests in one document.
  struct Previa : platform::report::Previewer {
    int paginas = 0;
    void preview(const platform::report::Document& d, const platform::report::PreviewOptions&) override {
      paginas = d.pageCount();
    }
  } previa;
  platform::report::setPreviewer(&previa);
  fr.MostraPreview = true;
  comp.Manifestos.Imprimir();
  // The engine holds a pointer to a local object, so it has to be reset before that object goes
  // out of scope.
  platform::report::setPreviewer(nullptr);
  EXPECT_EQ(previa.paginas, 2);
  // The events: one PDF each.
  fr.FastFileEvento = modeloMDFe("EVENTOS_MDFE.fr3").string();
  fr.PathPDF = tp::pastaNova("damdfe-eventos").string();
  auto& e = comp.EventoMDFe.Evento.New();
  // "ID", event type 110112, the manifest's key and sequence 01. The file name is expected to be
  // this identifier without the "ID".
  e.InfEvento.Id = std::string("ID110112") + kChaveMDFe + "01";
  e.InfEvento.chMDFe = kChaveMDFe;
  e.InfEvento.tpEvento = dfe::TZAZiTipoEvento::teEncerramento;
  // The test environment is what brings the "AMBIENTE DE HOMOLOGAÇÃO" text checked at the end.
  e.InfEvento.tpAmb = dfe::TZAZiTipoAmbiente::taHomologacao;
  e.InfEvento.detEvento.nProt = "958230000001234";
  e.RetInfEvento.cStat = 135;
  comp.ImprimirEventoPDF();
  EXPECT_EQ(fs::path(fr.ArquivoPDF()).filename().string(), std::string("110112") + kChaveMDFe + "01-procEventoMDFe.pdf");
  const std::string texto = pdfText(fr.ArquivoPDF());
  EXPECT_NE(texto.find("958230000001234"), std::string::npos) << texto;
  EXPECT_NE(texto.find("EVENTO EMITIDO EM AMBIENTE DE HOMOLOGAÇÃO"), std::string::npos) << texto;
  fr.SetZAZiMDFe(nullptr);
}

}  // namespace
