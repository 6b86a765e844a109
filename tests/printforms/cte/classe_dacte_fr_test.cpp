// The DACTE print component as its templates and a reader of its output see it:
// the thirty datasets against their contracts, the values a CT-e, its events and
// a voiding give them, and the PDF of the shipped forms read back (pdftotext,
// pdfinfo, zbarimg), with its file names, margins and the preview of several CT-e.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "core/text.h"
#include "dfe/cte/component.h"
#include "dfe/cte/events/eventocte.h"
#include "dfe/cte/model/cte.h"
#include "platform/db/dataset.h"
#include "platform/report/engine.h"
#include "printforms/cte/classe/dacte_fr.h"
#include "tests/platform/report/reading.h"
#include "tests/printforms/documentos.h"

namespace {

using namespace orvane;
using namespace orvane::printforms;
using namespace orvane::dfe::cte;
using orvane::testreport::pdfSubjectAndKeywords;
using orvane::testreport::pdfText;
using orvane::testreport::run;
namespace fs = std::filesystem;
namespace tp = orvane::testprint;
using core::Currency;
using platform::db::Dataset;
using platform::db::FieldType;

// The key splits as state 35, month 2306, CNPJ 12345678000195, model 57, series 001, number
// 000000005, emission 1, code 00000005 and check digit 8. Tests below read these parts back out of
// the form, so the key has to agree with the fields preencherCTe sets: cUF 35, serie 1, nCT 5, cCT
// 5 and the issue in June 2023.
const char kChave[] = "35230612345678000195570010000000051000000058";

// Finds a shipped template by name. ORVANE_SOURCE_DIR gives the source root; when it is not set
// the path is relative to the working directory, so the tests then have to be started from the
// root.
fs::path modeloCTe(const std::string& nome) {
  const char* raiz = std::getenv("ORVANE_SOURCE_DIR");
  return fs::path(raiz ? raiz : ".") / "printforms/cte/modelos" / nome;
}

// A road CT-e of a São Paulo carrier: sender in Goiânia, recipient in Campinas,
// authorised, with two value components and one NF-e carried.
void preencherCTe(TCTe& c, int numero = 5, const std::string& chave = kChave) {
  // Id carries the "CTe" prefix in front of the 44 digits. The Identificacao dataset and the file
  // names are expected without it, and the XML test cuts it off with substr(3).
  c.infCTe.Id = "CTe" + chave;
  c.infCTe.versao = 4.0;
  c.ide.cUF = 35;
  c.ide.cCT = 5;
  c.ide.CFOP = 5353;
  c.ide.natOp = "PRESTACAO DE SERVICO DE TRANSPORTE";
  c.ide.modelo = 57;
  c.ide.serie = 1;
  // Only the number, the key in Id and the query address follow the parameters; everything else is
  // equal for each CT-e filled here. A caller that passes another number has to pass a key holding
  // the same number, as the three-CT-e test does.
  c.ide.nCT = numero;
  c.ide.dhEmi = core::DateTime::fromCivil(2023, 6, 10, 9, 30, 0);
  c.ide.tpImp = dfe::TZAZiTipoImpressao::tiRetrato;
  c.ide.modal = dfe::TModal::mdRodoviario;
  c.ide.xMunIni = "Goiânia";
  c.ide.UFIni = "GO";
  c.ide.xMunFim = "Campinas";
  c.ide.UFFim = "SP";
  c.emit.CNPJ = "12345678000195";
  c.emit.IE = "123456789110";
  c.emit.xNome = "TRANSPORTADORA EXEMPLO LTDA";
  c.emit.enderEmit.xLgr = "RUA DOS TRANSPORTES";
  c.emit.enderEmit.nro = "10";
  c.emit.enderEmit.xBairro = "CENTRO";
  c.emit.enderEmit.xMun = "São Paulo";
  c.emit.enderEmit.UF = "SP";
  // Postal codes are held as whole numbers, so a leading zero is lost in the model and has to come
  // back when the field is formatted. The sender's 7400000 below is that case, and the recipient
  // is left without one to cover the empty case.
  c.emit.enderEmit.CEP = 1310100;
  c.rem.CNPJCPF = "11444777000161";
  c.rem.xNome = "REMETENTE DE GOIAS LTDA";
  c.rem.enderReme.xLgr = "AVENIDA GOIAS";
  c.rem.enderReme.xMun = "Goiânia";
  c.rem.enderReme.UF = "GO";
  c.rem.enderReme.CEP = 7400000;
  c.dest.CNPJCPF = "12345678909";
  c.dest.xNome = "DESTINATARIO DE CAMPINAS";
  c.dest.enderDest.xMun = "Campinas";
  c.dest.enderDest.UF = "SP";
  // The taker can be named in two groups, and both start out as the sender. The test of the taker
  // "Outros" changes toma4 alone, which shows that toma4 prevails over a toma03 still saying
  // sender.
  c.ide.toma03.Toma = TpcteTomador::tmRemetente;
  c.ide.toma4.toma = TpcteTomador::tmRemetente;
  // The amounts agree with each other: 1200.00 of freight and 300.00 of toll make the total of
  // 1500.00, and 12 per cent of that base gives the ICMS of 180.00. Several expectations below
  // quote these numbers.
  c.vPrest.vTPrest = Currency::parse("1500.00");
  c.vPrest.vRec = Currency::parse("1500.00");
  auto& frete = c.vPrest.Comp.New();
  frete.xNome = "FRETE PESO";
  frete.vComp = Currency::parse("1200.00");
  auto& pedagio = c.vPrest.Comp.New();
  pedagio.xNome = "PEDAGIO";
  pedagio.vComp = Currency::parse("300.00");
  c.imp.ICMS.SituTrib = dfe::TCSTIcms::cst00;
  c.imp.ICMS.ICMS00.vBC = Currency::parse("1500.00");
  c.imp.ICMS.ICMS00.pICMS = Currency::parse("12.00");
  c.imp.ICMS.ICMS00.vICMS = Currency::parse("180.00");
  c.infCTeNorm.infCarga.proPred = "PECAS AUTOMOTIVAS";
  c.infCTeNorm.infCarga.vCarga = Currency::parse("25000.00");
  // One quantity in kilograms. The cargo test clears this list before adding its own units,
  // otherwise its row count of three would be four.
  auto& peso = c.infCTeNorm.infCarga.infQ.New();
  peso.cUnid = dfe::TUnidMed::uKG;
  peso.tpMed = "PESO BRUTO";
  peso.qCarga = Currency::parse("850.0000");
  // The NF-e is given by its key alone. Its digits hold series 001 and number 000012345, which is
  // where the document rows get the series and number the tests expect.
  c.infCTeNorm.infDoc.infNFe.New().chave = "35230611444777000161550010000123451000123456";
  c.infCTeNorm.rodo.RNTRC = "12345678";
  // Protocol, status 100 and receipt time together make the CT-e an authorised one. The protocol
  // box prints them as "135230000012345 10/06/2023 09:31:05"; the watermark test varies the first
  // two and keeps the time.
  c.procCTe.nProt = "135230000012345";
  c.procCTe.cStat = 100;
  c.procCTe.dhRecbto = core::DateTime::fromCivil(2023, 6, 10, 9, 31, 5);
  c.infCTeSupl.qrCodCTe = "https://nfe.fazenda.sp.gov.br/CTeConsulta/qrCode?chCTe=" + chave + "&tpAmb=1";
}

// Reads one field as text from a row counted from zero. It moves the dataset's cursor and leaves
// it on that row, and callers rely on this: a ds.field() right after campo(ds, x, 2) reads the
// third row.
std::string campo(Dataset& ds, const char* nome, int linha = 0) {
  ds.first();
  for (int i = 0; i < linha; ++i) ds.next();
  return ds.field(nome).asString();
}

// The document loaded on its own into a component.
struct Dacte {
  // The component is linked to no TZAZiCTe here. carregar() hands it the CT-e directly, and the
  // PDF tests pass &cte to the print call, so a test can change cte and load or print again.
  TZAZiCTeDACTEFR fr;
  TCTe cte;
  Dacte() {
    preencherCTe(cte);
    // The template is set although the dataset tests do not print, so the same fixture serves the
    // PDF tests as it stands.
    fr.FastFile = modeloCTe("DACTE.fr3").string();
  }
  Dataset& tab(const char* n) { return fr.Dados().Tabela(n); }
  void carregar() { fr.Dados().CarregarDACTE(cte, fr); }
};

// ---------------- the contracts ----------------

// "Name:T60" a text of 60 characters, I integer, F float, D date-time, C currency, X blob.
const std::vector<std::pair<const char*, const char*>> kContratos = {
    {"Identificacao",
     "Versao:T4 Id:T44 Chave:T60 CUF:T2 CCT:T9 CFOP:T4 NatOp:T60 forPag:T50 Mod_:T2 Serie:T3 NCT:T11 dhEmi:D "
     "TpImp:T1 TpEmis:T50 CDV:T1 TpAmb:T1 TpCT:T50 ProcEmi:T1 VerProc:T20 cMunEmi:T7 xMunEmi:T60 UFEmi:T2 modal:T2 "
     "tpServ:T50 indGlobalizado:T3 ObsGlobalizado:T256 cMunIni:T7 xMunIni:T60 UFIni:T2 cMunFim:T7 xMunFim:T60 "
     "UFFim:T2 retira:T1 xDetRetira:T160 toma:T50 refCTE:T44 URL:T1000"},
    {"Emitente", "CNPJ:T18 XNome:T60 XFant:T60 XLgr:T60 Nro:T60 XCpl:T60 XBairro:T60 CMun:T7 XMun:T60 UF:T2 CEP:T9 "
                 "CPais:T4 XPais:T60 Fone:T15 IE:T20 IM:T15 IEST:T20 CRT:T1"},
    {"Remetente", "CNPJ:T18 XNome:T60 XFant:T60 XLgr:T60 Nro:T60 XCpl:T60 XBairro:T60 CMun:T7 XMun:T60 UF:T2 CEP:T9 "
                  "CPais:T4 XPais:T60 Fone:T15 IE:T20 IM:T15 IEST:T20 CRT:T1"},
    {"Expedidor", "CNPJ:T18 XNome:T60 XFant:T60 XLgr:T60 Nro:T60 XCpl:T60 XBairro:T60 CMun:T7 XMun:T60 UF:T2 CEP:T9 "
                  "CPais:T4 XPais:T60 Fone:T15 IE:T20 IM:T15 IEST:T20 CRT:T1"},
    {"Recebedor", "CNPJ:T18 XNome:T60 XFant:T60 XLgr:T60 Nro:T60 XCpl:T60 XBairro:T60 CMun:T7 XMun:T60 UF:T2 CEP:T9 "
                  "CPais:T4 XPais:T60 Fone:T15 IE:T20 IM:T15 IEST:T20 CRT:T1"},
    {"Destinatario", "CNPJCPF:T18 XNome:T60 XLgr:T60 Nro:T60 XCpl:T60 XBairro:T60 CMun:T7 XMun:T60 UF:T2 CEP:T9 "
                     "CPais:T4 XPais:T60 Fone:T15 IE:T20 ISUF:T9"},
    {"Tomador", "CNPJ:T18 IE:T20 XNome:T60 XFant:T60 Fone:T15 XLgr:T255 Nro:T60 XCpl:T60 XBairro:T60 CMun:T7 "
                "XMun:T60 UF:T2 CEP:T9 CPais:T4 XPais:T60 Email:T60"},
    {"Parametros", "ResumoCanhoto:T200 Mensagem0:T60 Versao:T5 Imagem:T256 Sistema:T150 Usuario:T60 Site:T60 "
                   "Email:T60 Desconto:T60 ChaveAcesso_Descricao:T90 Contingencia_ID:T36 Contingencia_Descricao:T60 "
                   "Contingencia_Valor:T60 PrintCanhoto:T1 LinhasPorPagina:I LogoCarregado:X"},
    {"InformacoesAdicionais", "OBS:T2000 infAdFisco:T2000 ObsCont:T1800 Fluxo_xOrig:T15 Fluxo_xDest:T15 "
                              "Fluxo_xRota:T15 Entrega_tpPer:T50 Entrega_dProg:T10 Entrega_dIni:T10 Entrega_dFim:T10"},
    {"CalculoImposto", "TXTSITTRIB:T60 VBC:F PICMS:F VICMS:F pRedBC:F VICMSST:F VCREDITO:F vIndSN:I"},
    {"ComponentesPrestacao", "Nome:T60 Valor:F TotalServico:F TotalReceber:F"},
    {"InfTribFed", "vPIS:F vCOFINS:F vIR:F vINSS:F vCSLL:F"},
    {"DadosNotasFiscais", "tpDoc:T5 CNPJCPF:T18 Serie:T3 ChaveAcesso:T44 NotaFiscal:T9 TextoImpressao:T100"},
    {"Volumes", "Produto:T100 CaracteristicaCarga:T100 ValorServico:F DescTipo:T60 UnMedida:T6 QMedida:F MCub:F QVol:F"},
    {"Seguro", "RESPONSAVEL:T60 NOMESEGURADORA:T60 NUMEROAPOLICE:T60 NUMEROAVERBACAO:T60"},
    {"ModalRodoviario", "RNTRC:T60 DATAPREVISTA:T60 LOTACAO:T60 CIOT:T12 LACRES:T255"},
    {"Veiculos", "tpVeic:T10 placa:T7 UF:T2 RNTRC:T8 RENAVAM:T11 TAF:T12 NroRegEstadual:T25 CPF/CNPJ:T18"},
    {"ValePedagio", "CNPJPg:T18 CNPJForn:T18 nCompra:T14 vValePed:F"},
    {"Motorista", "xNome:T60 CPF:T11"},
    {"ModalAereo", "nMinu:I nOCA:T11 dPrevAereo:D xLAgEmi:T20 IdT:T14 CL:T1 cTar:T4 vTar:C xDime:T14 cInfManu:T30 "
                   "cIMP:T3 xOrig:T15 xDest:T15 xRota:T15"},
    // nViag is a text of 10 (a voyage number that is not a whole number prints as given).
    {"ModalAquaviario", "vPrest:F vAFRMM:F nBooking:T10 nCtrl:T10 xNavio:T60 nViag:T10 direc:T8 prtEmb:T60 "
                        "prtTrans:T60 prtDest:T60 tpNav:T10 irin:T10 xBalsa:T190"},
    {"MultiModal", "COTM:T20 indNegociavel:T1"},
    {"DocAnterior", "CNPJCPF:T18 xNome:T60 UF:T2 IE:T20 Tipo:T33 Serie:T3 nDoc:T20 dEmi:T10 Chave:T44"},
    {"AnuladoComple", "Chave:T44"},
    {"ProdutosPerigosos", "nONU:T4 xNomeAE:T150 xClaRisco:T40 grEmb:T6 qTotProd:T20 qVolTipo:T60 pontoFulgor:T6"},
    {"VeiculosNovos", "Chassi:T17 cCor:T4 xCor:T40 cMod:T6 vUnit:F vFrete:F"},
    {"InfServico", "xDescServ:T30 qCarga:F"},
    {"Percurso", "UFsPer:T110"},
    {"Eventos",
     "DescricaoTipoEvento:T150 Modelo:T2 Serie:T3 Numero:T9 MesAno:T5 Barras:T44 ChaveAcesso:T60 cOrgao:I tpAmb:T100 "
     "dhEvento:D TipoEvento:T6 DescEvento:T100 nSeqEvento:I versaoEvento:T10 cStat:I xMotivo:T100 nProt:T20 "
     "dhRegEvento:D xJust:X xCondUso:X grupoAlterado:X campoAlterado:X valorAlterado:X nroItemAlterado:I "
     "dhEntrega:D nDoc:T20 xNome:T60 latitude:F longitude:F nProtCE:T15"},
    {"Inutilizacao", "ID:T44 CNPJ:T20 nProt:T20 Modelo:I Serie:I Ano:I nCTIni:I nCTFin:I xJust:T50 versao:T20 "
                     "TpAmb:T32 verAplic:T20 cStat:I xMotivo:T50 cUF:T2 dhRecbto:D"},
};

// Compares each contract with the dataset of the same name, field by field and in order, so a
// field that is renamed, moved, resized or retyped fails here before a template misses it. The
// count of 30 is checked on both sides, which also catches a dataset added to the component
// without a contract.
TEST(DacteDatasets, TheThirtyDatasetsCarryTheFieldsTheTemplatesRead) {
  TZAZiCTeDACTEFR fr;
  ASSERT_EQ(kContratos.size(), 30u);
  ASSERT_EQ(DatasetsDACTE().size(), 30u);
  for (const auto& [nome, contrato] : kContratos) {
    Dataset& ds = fr.Dados().Tabela(nome);
    // The contract is split at single blanks, so where a contract is written as several adjacent
    // literals each piece but the last has to end in a blank. Without it two fields would run
    // together and the count would be wrong.
    const std::vector<std::string> campos = core::split(contrato, ' ');
    // This must be an ASSERT: the loop below indexes campos with the dataset's own field count,
    // and a longer dataset would read past the end of the vector.
    ASSERT_EQ(ds.fieldCount(), static_cast<int>(campos.size())) << nome;
    for (int i = 0; i < ds.fieldCount(); ++i) {
      const std::string& c = campos[static_cast<std::size_t>(i)];
      // The last colon parts the name from the type. For "Versao:T4" p is 6, the name is "Versao",
      // the letter at p + 1 is T and the size read from p + 2 is 4.
      const std::size_t p = c.rfind(':');
      SCOPED_TRACE(std::string(nome) + "." + c);
      EXPECT_EQ(ds.fieldDef(i).name, c.substr(0, p));
      const char tipo = c[p + 1];
      // A letter other than T, I, F, D or C counts as a blob; the contracts write X for it. The
      // size is compared for text fields alone, the one kind that carries a length in the
      // contract.
      const FieldType esperado = tipo == 'T'   ? FieldType::Text
                                 : tipo == 'I' ? FieldType::Integer
                                 : tipo == 'F' ? FieldType::Double
                                 : tipo == 'D' ? FieldType::Timestamp
                                 : tipo == 'C' ? FieldType::Numeric
                                               : FieldType::Blob;
      EXPECT_EQ(ds.fieldDef(i).type, esperado);
      if (tipo == 'T') {
        EXPECT_EQ(ds.fieldDef(i).size, std::stoi(c.substr(p + 2)));
      }
    }
  }
}

// ---------------- identification, parties and values ----------------

TEST(DacteDatasets, NumberKeyPostalCodesAndMunicipalities) {
  Dacte d;
  d.carregar();
  // The number 5 is padded to nine digits and grouped by threes.
  EXPECT_EQ(campo(d.tab("Identificacao"), "NCT"), "000.000.005");
  const std::string chave = campo(d.tab("Identificacao"), "Chave");
  // The 44 digits print in groups of four, so there are 11 groups and 10 blanks. That makes 54
  // characters, which fit the field's 60; the Id field keeps the digits unbroken.
  EXPECT_EQ(core::split(chave, ' ').size(), 11u) << chave;
  EXPECT_EQ(chave.substr(0, 14), "3523 0612 3456");
  EXPECT_EQ(campo(d.tab("Identificacao"), "Id"), kChave);
  // A seven-digit postal code takes its leading zero; none prints empty.
  EXPECT_EQ(campo(d.tab("Remetente"), "CEP"), "07400-000");
  EXPECT_EQ(campo(d.tab("Destinatario"), "CEP"), "");
  // The sender's municipality in plain capitals; the taker's as stored.
  EXPECT_EQ(campo(d.tab("Remetente"), "XMun"), "GOIANIA");
  EXPECT_EQ(campo(d.tab("Tomador"), "XMun"), "Goiânia");
  EXPECT_EQ(campo(d.tab("Remetente"), "CNPJ"), "11.444.777/0001-61");
  EXPECT_EQ(campo(d.tab("Destinatario"), "CNPJCPF"), "123.456.789-09");
  // Values: one row per component with the totals; the tax of its situation.
  Dataset& comp = d.tab("ComponentesPrestacao");
  EXPECT_EQ(comp.recordCount(), 2);
  EXPECT_EQ(campo(comp, "Nome", 1), "PEDAGIO");
  // The cursor is still on the second row, where campo left it. The totals are repeated on each
  // component row, so a template can read them from whichever row is current.
  EXPECT_DOUBLE_EQ(comp.field("TotalReceber").asDouble(), 1500);
  EXPECT_EQ(campo(d.tab("CalculoImposto"), "TXTSITTRIB"), "00 - TRIBUTAÇÃO NORMAL DO ICMS");
  EXPECT_DOUBLE_EQ(d.tab("CalculoImposto").field("VICMS").asDouble(), 180);
  // Without components one row carries the totals; a situation outside the table fills nothing.
  d.cte.vPrest.Comp.Clear();
  d.cte.imp.ICMS.SituTrib = dfe::TCSTIcms::cst10;
  d.carregar();
  // The dataset held two rows after the first load, so a count of one also shows that a load
  // replaces the former rows instead of adding to them.
  EXPECT_EQ(d.tab("ComponentesPrestacao").recordCount(), 1);
  EXPECT_DOUBLE_EQ(d.tab("ComponentesPrestacao").field("TotalServico").asDouble(), 1500);
  EXPECT_EQ(d.tab("CalculoImposto").recordCount(), 1);
  EXPECT_EQ(campo(d.tab("CalculoImposto"), "TXTSITTRIB"), "");
  // The situations whose amounts come from groups of other names.
  d.cte.imp.ICMS.ICMS60.vBCSTRet = core::Currency::fromDouble(100);
  d.cte.imp.ICMS.ICMS60.vCred = core::Currency::fromDouble(7);
  d.cte.imp.ICMS.ICMSOutraUF.pRedBCOutraUF = core::Currency::fromDouble(10);
  d.cte.imp.ICMS.ICMSOutraUF.vICMSOutraUF = core::Currency::fromDouble(12);
  d.cte.imp.ICMS.ICMSSN.indSN = 1;
  const struct {
    dfe::TCSTIcms situacao;
    const char* texto;
    const char* campo;
    double valor;
  } situacoes[] = {
      {dfe::TCSTIcms::cst60, "60 - ICMS COBRADO POR SUBSTITUIÇÃO TRIBUTÁRIA", "VCREDITO", 7},
      {dfe::TCSTIcms::cst60, "60 - ICMS COBRADO POR SUBSTITUIÇÃO TRIBUTÁRIA", "VBC", 100},
      {dfe::TCSTIcms::cstICMSOutraUF,
       "90 - ICMS DEVIDO A UF DE ORIGEM DA PRESTACAO, QUANDO DIFEREN", "pRedBC", 10},  // the field's 60 characters
      {dfe::TCSTIcms::cstICMSOutraUF, "90 - ICMS DEVIDO A UF DE ORIGEM DA PRESTACAO, QUANDO DIFEREN", "VICMS", 12},
      {dfe::TCSTIcms::cstICMSSN, "90 - SIMPLES NACIONAL", "vIndSN", 1},
  };
  for (const auto& k : situacoes) {
    // Each pass reloads the datasets. The text and the amount are checked together, as a right
    // text beside another group's amount would otherwise go unseen.
    d.cte.imp.ICMS.SituTrib = k.situacao;
    d.carregar();
    EXPECT_EQ(campo(d.tab("CalculoImposto"), "TXTSITTRIB"), k.texto);
    EXPECT_DOUBLE_EQ(d.tab("CalculoImposto").field(k.campo).asDouble(), k.valor) << k.texto << " " << k.campo;
  }
}

TEST(DacteDatasets, WatermarkAndProtocolBoxFollowEnvironmentStatusAndEmission) {
  // One row is a combination of inputs with the three parameters it must give: marca is the
  // watermark, descricao the title of the protocol box and valor its content.
  struct Caso {
    const char* nome;
    dfe::TZAZiTipoAmbiente ambiente;
    dfe::TZAZiTipoEmissao emissao;
    int cStat;
    const char* nProt;
    const char* protocolo;  // the component's
    bool cancelada;
    const char* marca;
    const char* descricao;
    const char* valor;
  };
  // Precedence shows in the pairs. Status 101 and the Cancelada flag give the same cancelled form,
  // the flag even with status 100. A denied CT-e (110) changes the title but has no watermark.
  // EPEC emission without protocol or status is not marked as unauthorised; its box shows the
  // component's Protocolo, with no date added.
  const Caso casos[] = {
      {"autorizado", dfe::TZAZiTipoAmbiente::taProducao, dfe::TZAZiTipoEmissao::teNormal, 100, "135230000012345", "",
       false, "", "PROTOCOLO DE AUTORIZAÇÃO DE USO", "135230000012345 10/06/2023 09:31:05"},
      {"homologacao", dfe::TZAZiTipoAmbiente::taHomologacao, dfe::TZAZiTipoEmissao::teNormal, 100, "1", "", false,
       "CT-e sem Valor Fiscal\r\nHOMOLOGAÇÃO", "PROTOCOLO DE AUTORIZAÇÃO DE USO", "1 10/06/2023 09:31:05"},
      {"sem protocolo", dfe::TZAZiTipoAmbiente::taProducao, dfe::TZAZiTipoEmissao::teNormal, 0, "", "", false,
       "CT-e sem Autorização\r\nde Uso da SEFAZ", "PROTOCOLO DE AUTORIZAÇÃO DE USO",
       "CT-e sem Autorização de Uso da SEFAZ"},
      {"101", dfe::TZAZiTipoAmbiente::taProducao, dfe::TZAZiTipoEmissao::teNormal, 101, "135230000012345", "", false,
       "CT-e Cancelado", "PROTOCOLO DE HOMOLOGAÇÃO DO CANCELAMENTO", "135230000012345 10/06/2023 09:31:05"},
      {"cancelada", dfe::TZAZiTipoAmbiente::taProducao, dfe::TZAZiTipoEmissao::teNormal, 100, "135230000012345", "",
       true, "CT-e Cancelado", "PROTOCOLO DE HOMOLOGAÇÃO DO CANCELAMENTO", "135230000012345 10/06/2023 09:31:05"},
      {"denegado", dfe::TZAZiTipoAmbiente::taProducao, dfe::TZAZiTipoEmissao::teNormal, 110, "135230000012345", "",
       false, "", "PROTOCOLO DE DENEGAÇÃO DE USO", "135230000012345 10/06/2023 09:31:05"},
      {"epec", dfe::TZAZiTipoAmbiente::taProducao, dfe::TZAZiTipoEmissao::teDPEC, 0, "", "REG-EPEC-77", false, "",
       "NÚMERO DE REGISTRO EPEC", "REG-EPEC-77"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // A new fixture for each case, so that Cancelada or Protocolo set by one case cannot reach the
    // next.
    Dacte d;
    d.cte.ide.tpAmb = c.ambiente;
    d.cte.ide.tpEmis = c.emissao;
    d.cte.procCTe.cStat = c.cStat;
    d.cte.procCTe.nProt = c.nProt;
    d.fr.Protocolo = c.protocolo;
    d.fr.Cancelada = c.cancelada;
    d.carregar();
    Dataset& p = d.tab("Parametros");
    EXPECT_EQ(campo(p, "Mensagem0"), c.marca);
    EXPECT_EQ(campo(p, "Contingencia_Descricao"), c.descricao);
    EXPECT_EQ(campo(p, "Contingencia_Valor"), c.valor);
  }
}

TEST(DacteDatasets, TheTakerOutrosComesFromToma4) {
  Dacte d;
  // From here the taker is no longer one of the CT-e's parties, so name, document and address have
  // to come from the toma4 group itself.
  d.cte.ide.toma4.toma = TpcteTomador::tmOutros;
  d.cte.ide.toma4.CNPJCPF = "98765432000198";
  d.cte.ide.toma4.xNome = "TOMADOR TERCEIRO SA";
  d.cte.ide.toma4.enderToma.xMun = "Goiânia";
  d.carregar();
  EXPECT_EQ(campo(d.tab("Identificacao"), "toma"), "Outros");
  EXPECT_EQ(campo(d.tab("Tomador"), "XNome"), "TOMADOR TERCEIRO SA");
  EXPECT_EQ(campo(d.tab("Tomador"), "CNPJ"), "98.765.432/0001-98");
  // A model 57 CT-e whose toma group has a name takes it, with its e-mail.
  d.cte.toma.xNome = "TOMADOR DO GRUPO";
  d.cte.toma.email = "tomador@exemplo.test";
  d.carregar();
  EXPECT_EQ(campo(d.tab("Tomador"), "XNome"), "TOMADOR DO GRUPO");
  EXPECT_EQ(campo(d.tab("Tomador"), "Email"), "tomador@exemplo.test");
}

// ---------------- cargo, documents and modes ----------------

TEST(DacteDatasets, CargoTotalsDocumentsAndPreviousKeys) {
  Dacte d;
  auto& q = d.cte.infCTeNorm.infCarga.infQ;
  q.Clear();
  // Two quantities in cubic metres and one in units give totals of 10 + 2 = 12 for MCub and 5 for
  // QVol. The totals cover the whole list, so the same two figures are expected on each of the
  // three rows.
  for (auto [unidade, quanto] : std::vector<std::pair<dfe::TUnidMed, const char*>>{
           {dfe::TUnidMed::uM3, "10"}, {dfe::TUnidMed::uM3, "2"}, {dfe::TUnidMed::uUNIDADE, "5"}}) {
    auto& x = q.New();
    x.cUnid = unidade;
    x.qCarga = Currency::parse(quanto);
  }
  // A paper invoice whose number is not a whole number prints it as given.
  auto& nf = d.cte.infCTeNorm.infDoc.infNF.New();
  nf.serie = "1";
  nf.nDoc = "12A";
  auto& ant = d.cte.infCTeNorm.docAnt.emiDocAnt.New();
  ant.xNome = "TRANSPORTADOR ANTERIOR";
  // The previous CT-e is given by its key alone, whose digits hold 2306 and the number 000000099.
  // The expected "06/23" and "000000099" further down are therefore taken from the key.
  ant.idDocAnt.New().idDocAntEle.New().chCTe = "35230612345678000195570010000000991000000991";
  d.carregar();
  Dataset& v = d.tab("Volumes");
  ASSERT_EQ(v.recordCount(), 3);
  const char* unidades[] = {"M3", "M3", "UND"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(campo(v, "UnMedida", i), unidades[i]);
    // campo has just moved the cursor to row i, so the two totals are read from that row and not
    // three times from the first.
    EXPECT_DOUBLE_EQ(v.field("MCub").asDouble(), 12);
    EXPECT_DOUBLE_EQ(v.field("QVol").asDouble(), 5);
  }
  Dataset& docs = d.tab("DadosNotasFiscais");
  // Two rows: the paper invoice added above and the NF-e from preencherCTe. The paper one is
  // expected first although it was added later, so rows follow the kind of document and not the
  // order of filling.
  ASSERT_EQ(docs.recordCount(), 2);
  EXPECT_EQ(campo(docs, "tpDoc", 0), "NF");
  // The printed text ends with the number, so its last three characters are compared; what stands
  // before them is left open.
  EXPECT_EQ(campo(docs, "TextoImpressao", 0).substr(campo(docs, "TextoImpressao", 0).size() - 3), "12A");
  EXPECT_EQ(campo(docs, "NotaFiscal", 1), "000012345");
  EXPECT_EQ(campo(docs, "Serie", 1), "001");
  Dataset& anterior = d.tab("DocAnterior");
  EXPECT_EQ(campo(anterior, "dEmi"), "06/23");
  EXPECT_EQ(campo(anterior, "Tipo"), "CT-e");
  EXPECT_EQ(campo(anterior, "nDoc"), "000000099");
  // Road mode: one row with the lotação, one vehicle row per vehicle.
  EXPECT_EQ(campo(d.tab("ModalRodoviario"), "LOTACAO"), "Não");
  EXPECT_EQ(d.tab("ModalAereo").recordCount(), 0);
  // A water CT-e whose voyage is not a number prints it as given.
  d.cte.ide.modal = dfe::TModal::mdAquaviario;
  d.cte.infCTeNorm.aquav.nViag = "V-12";
  d.carregar();
  EXPECT_EQ(campo(d.tab("ModalAquaviario"), "nViag"), "V-12");
  EXPECT_EQ(d.tab("ModalRodoviario").recordCount(), 0);
  // Direction and navigation by their printed words, the barges joined by commas.
  d.cte.infCTeNorm.aquav.direc = dfe::cte::TpcteDirecao::drOeste;
  d.cte.infCTeNorm.aquav.tpNav = dfe::TTipoNavegacao::tnCabotagem;
  // The barges share a single row, their names joined by a comma without a blank.
  d.cte.infCTeNorm.aquav.balsa.New().xBalsa = "BALSA A";
  d.cte.infCTeNorm.aquav.balsa.New().xBalsa = "BALSA B";
  d.carregar();
  EXPECT_EQ(campo(d.tab("ModalAquaviario"), "direc"), "OESTE");
  EXPECT_EQ(campo(d.tab("ModalAquaviario"), "tpNav"), "CABOTAGEM");
  EXPECT_EQ(campo(d.tab("ModalAquaviario"), "xBalsa"), "BALSA A,BALSA B");
}

// ---------------- events and voiding ----------------

dfe::cte::TInfEventoCollectionItem& evento(TEventoCTe& lote, dfe::TZAZiTipoEvento tipo, int orgao = 35) {
  dfe::cte::TInfEventoCollectionItem& e = lote.Evento.New();
  e.InfEvento.Id = std::string("ID110110") + kChave + "01";
  e.InfEvento.chCTe = kChave;
  e.InfEvento.tpEvento = tipo;
  e.InfEvento.setcOrgao(orgao);
  e.InfEvento.nSeqEvento = 1;
  e.InfEvento.dhEvento = core::DateTime::fromCivil(2023, 6, 12, 8, 0, 0);
  e.RetInfEvento.cStat = 135;
  e.RetInfEvento.xMotivo = "Evento registrado e vinculado a CT-e";
  e.RetInfEvento.nProt = "135230000099999";
  return e;
}

TEST(DacteEventos, CorrectionsCancellationAndAuthorityCode) {
  TEventoCTe lote;
  // Authority code 0 stands for none given, which makes the dataset fall back on the first two
  // digits of the key, 35.
  dfe::cte::TInfEventoCollectionItem& cce = evento(lote, dfe::TZAZiTipoEvento::teCCe, 0);
  for (int i = 1; i <= 3; ++i) {
    auto& k = cce.InfEvento.detEvento.infCorrecao.New();
    k.grupoAlterado = "ide";
    k.campoAlterado = "natOp";
    k.valorAlterado = "VALOR " + std::to_string(i);
  }
  dfe::cte::TInfEventoCollectionItem& canc = evento(lote, dfe::TZAZiTipoEvento::teCancelamento);
  canc.InfEvento.detEvento.nProt = "135230000012345";
  canc.InfEvento.detEvento.xJust = "ERRO NO VALOR DO FRETE";
  evento(lote, dfe::TZAZiTipoEvento::teEPEC);  // a kind the form does not print
  DadosDACTE dados;
  // No CT-e is loaded here, just the batch. The number 000000005 expected below can therefore come
  // only from the key the event carries.
  dados.CarregarEventos(lote);
  Dataset& e = dados.Tabela("Eventos");
  // Three rows for the three corrections, one for the cancellation and none for the EPEC event: a
  // correction letter gives one row per correction, with the event's own data repeated on it.
  ASSERT_EQ(e.recordCount(), 4);
  EXPECT_EQ(campo(e, "valorAlterado", 2), "VALOR 3");
  // Read from the row campo left current, the third correction, so the fallback is shown to hold
  // on a later row too and not just on the first.
  EXPECT_EQ(e.field("cOrgao").asInt64(), 35) << "from the key when the event has none";
  EXPECT_EQ(campo(e, "MesAno", 0), "06/23");
  EXPECT_EQ(campo(e, "Numero", 0), "000000005");
  // A cancellation puts two things into the one justification field: the protocol it cancels on
  // the first line and the reason on the second.
  EXPECT_EQ(campo(e, "xJust", 3), "Protocolo do CTe Cancelado:135230000012345\r\nERRO NO VALOR DO FRETE");
  // The EPEC event came last in the batch but gave no row, so it must not count as the last kind.
  EXPECT_EQ(dados.UltimoTipoEvento, static_cast<int>(dfe::TZAZiTipoEvento::teCancelamento));
}

// Each further kind fills its own fields; a correction letter without
// corrections prints nothing, and the last kind printed is the last one read.
TEST(DacteEventos, DeliveryDisagreementAndLinkedProtocolKinds) {
  using dfe::TZAZiTipoEvento;
  TEventoCTe lote;
  // Left without corrections on purpose. The batch holds five events and four rows are expected,
  // so the delivery receipt stands on row 0.
  evento(lote, TZAZiTipoEvento::teCCe);
  auto& entrega = evento(lote, TZAZiTipoEvento::teComprEntrega).InfEvento.detEvento;
  entrega.dhEntrega = core::DateTime::fromCivil(2023, 6, 13, 14, 30, 0);
  entrega.nDoc = "12345678900";
  entrega.xNome = "MARIA RECEBEDORA";
  entrega.latitude = -23.5;
  entrega.longitude = -46.625;
  evento(lote, TZAZiTipoEvento::tePrestDesacordo).InfEvento.detEvento.xOBS = "CARGA AVARIADA";
  evento(lote, TZAZiTipoEvento::teInsucessoEntregaCTe).InfEvento.detEvento.nProtCE = "135230000077777";
  evento(lote, TZAZiTipoEvento::teCancComprEntrega).InfEvento.detEvento.nProtCE = "135230000088888";
  DadosDACTE dados;
  dados.CarregarEventos(lote);
  Dataset& e = dados.Tabela("Eventos");
  ASSERT_EQ(e.recordCount(), 4) << "no row for the letter without corrections";
  EXPECT_EQ(campo(e, "xNome", 0), "MARIA RECEBEDORA");
  EXPECT_EQ(campo(e, "nDoc", 0), "12345678900");
  e.first();
  EXPECT_EQ(e.field("dhEntrega").asDateTime(), core::DateTime::fromCivil(2023, 6, 13, 14, 30, 0));
  EXPECT_DOUBLE_EQ(e.field("latitude").asDouble(), -23.5);
  EXPECT_DOUBLE_EQ(e.field("longitude").asDouble(), -46.625);
  // The disagreement's remark, xOBS, is printed through the justification field. The conditions of
  // use stay empty on this row, which is no correction letter.
  EXPECT_EQ(campo(e, "xJust", 1), "CARGA AVARIADA");
  EXPECT_EQ(campo(e, "xCondUso", 1), "");
  EXPECT_EQ(campo(e, "nProtCE", 2), "135230000077777");
  EXPECT_EQ(campo(e, "nProtCE", 3), "135230000088888");
  EXPECT_EQ(dados.UltimoTipoEvento, static_cast<int>(TZAZiTipoEvento::teCancComprEntrega));
}

TEST(DacteEventos, TheVoidingFormatsItsCnpjAndState) {
  TRetInutCTe r;
  r.Id = "ID35230000000000012357001000000010000000020";
  // A short CNPJ is filled with zeros on the left to 14 digits before it is punctuated: 123
  // becomes 00000000000123 and then 00.000.000/0001-23.
  r.CNPJ = "123";
  r.cUF = 35;
  r.nCTIni = 10;
  r.nCTFin = 20;
  DadosDACTE dados;
  dados.CarregarInutilizacao(r);
  Dataset& i = dados.Tabela("Inutilizacao");
  EXPECT_EQ(campo(i, "CNPJ"), "00.000.000/0001-23");
  EXPECT_EQ(campo(i, "cUF"), "SP");
  // The environment is not set on the reply above, so this is the text of its default value.
  EXPECT_EQ(campo(i, "TpAmb"), "PRODUÇÃO");
}

// ---------------- the forms ----------------

struct PreviaCTe : platform::report::Previewer {
  std::unique_ptr<platform::report::Document> doc;
  void preview(const platform::report::Document& d, const platform::report::PreviewOptions&) override {
    doc = std::make_unique<platform::report::Document>(d);
  }
};

TEST(DactePdf, TheFormShowsItsBlocksInReadingOrderOnA4WithItsKeyAndQrCode) {
  Dacte d;
  d.fr.PathPDF = tp::pastaNova("dacte-blocos").string();
  d.fr.ImprimirDACTEPDF(&d.cte);
  const std::string arquivo = d.fr.ArquivoPDF();
  // The file is named after the 44 digits of the key, without the Id's prefix.
  EXPECT_EQ(fs::path(arquivo).filename().string(), std::string(kChave) + "-cte.pdf");
  const std::string texto = pdfText(arquivo);
  std::size_t antes = 0;
  for (const char* bloco : {"TRANSPORTADORA EXEMPLO LTDA", "DACTE", "CHAVE DE ACESSO", "PROTOCOLO DE AUTORIZAÇÃO DE USO",
                            "REMETENTE", "DESTINATÁRIO", "TOMADOR DO SERVIÇO", "PRODUTO PREDOMINANTE",
                            "COMPONENTES DO VALOR DA PRESTAÇÃO DO SERVIÇO", "INFORMAÇÕES RELATIVAS AO IMPOSTO",
                            "DOCUMENTOS ORIGINÁRIOS", "OBSERVAÇÕES", "DADOS ESPECÍFICOS DO MODAL RODOVIÁRIO"}) {
    // Each search starts at the block found before, so a block printed above its predecessor is
    // not found. The position advances only on a hit; storing npos after one missing block would
    // make all the later ones fail as well.
    const std::size_t onde = texto.find(bloco, antes);
    EXPECT_NE(onde, std::string::npos) << bloco << "\n" << texto;
    if (onde != std::string::npos) antes = onde;
  }
  for (const char* valor : {"3523 0612 3456 7800 0195 5700 1000 0000 0510 0000 0058", "000.000.005", "RODOVIÁRIO",
                            "135230000012345 10/06/2023 09:31:05", "1.500,00", "FRETE PESO", "1.200,00", "GOIANIA",
                            "NF-e 000012345"})
    EXPECT_NE(texto.find(valor), std::string::npos) << valor;
  // The word must be absent from the whole page, as it belongs to the watermark of a test CT-e and
  // to the title of a cancellation, and this one is neither.
  EXPECT_EQ(texto.find("HOMOLOGAÇÃO"), std::string::npos);
  EXPECT_EQ(texto.find("ZAZi"), std::string::npos) << "no credit line of somebody else";
  // The state has no query address in the service table: the sentence closes at the portals.
  EXPECT_NE(texto.find("no site da Sefaz Autorizadora."), std::string::npos) << texto;
  EXPECT_EQ(texto.find("ou em"), std::string::npos) << texto;
  EXPECT_NE(run("pdfinfo '" + arquivo + "'").find("595 x 842 pts (A4)"), std::string::npos);
  EXPECT_EQ(pdfSubjectAndKeywords(arquivo), "Conhecimento de Transporte Eletrônico | Conhecimento de Transporte Eletrônico");
  // The bar code and the QR code are drawings that pdftotext cannot read, so the page is turned
  // into an image and scanned. pdftoppm adds ".png" to the name it is given, hence the prefix
  // without extension; 300 dpi gives the scanner enough detail for the narrow bars.
  const fs::path png = fs::path(arquivo).parent_path() / "pagina";
  run("pdftoppm -r 300 -f 1 -l 1 -singlefile -png '" + arquivo + "' '" + png.string() + "'");
  const std::string lido = run("zbarimg -q '" + png.string() + ".png' 2>/dev/null");
  // The CODE-128 must hold the bare 44 digits, without the blanks printed under it, and the QR
  // code must give back the address of the model letter for letter.
  EXPECT_NE(lido.find(std::string("CODE-128:") + kChave), std::string::npos) << lido;
  EXPECT_NE(lido.find("QR-Code:" + d.cte.infCTeSupl.qrCodCTe), std::string::npos) << lido;
  // Homologation prints its watermark.
  d.cte.ide.tpAmb = dfe::TZAZiTipoAmbiente::taHomologacao;
  d.fr.ImprimirDACTEPDF(&d.cte);
  EXPECT_NE(pdfText(d.fr.ArquivoPDF()).find("CT-e sem Valor Fiscal"), std::string::npos);
  d.fr.Sistema = "Orvane ERP - suporte 0800";
  d.fr.ImprimirDACTEPDF(&d.cte);
  EXPECT_NE(pdfText(d.fr.ArquivoPDF()).find("Orvane ERP - suporte 0800"), std::string::npos);
}

TEST(DactePdf, SeveralCTeOnePreviewInListOrderAndOnePdfEach) {
  TZAZiCTe comp;
  TZAZiCTeDACTEFR fr;
  fr.FastFile = modeloCTe("DACTE.fr3").string();
  // Links the form to the component, so that printing can be started from comp.Conhecimentos and
  // the form finds the whole list of CT-e there.
  fr.SetZAZiCTE(&comp);
  const char* chaves[] = {"35230612345678000195570010000000011000000011", "35230612345678000195570010000000021000000022",
                          "35230612345678000195570010000000031000000033"};
  for (int i = 0; i < 3; ++i) preencherCTe(comp.Conhecimentos.Add().CTe(), i + 1, chaves[i]);
  PreviaCTe previa;
  // The previewer is set for the whole program, not for this form. It has to be taken back right
  // after printing, because previa is a local object and a later preview would otherwise call it
  // after its end.
  platform::report::setPreviewer(&previa);
  fr.MostraPreview = true;
  comp.Conhecimentos.Imprimir();
  platform::report::setPreviewer(nullptr);
  ASSERT_TRUE(previa.doc);
  // Three CT-e of one page each. The order is read from the text of the written preview: the three
  // numbers have to appear one after the other as the list was filled.
  ASSERT_EQ(previa.doc->pageCount(), 3);
  const fs::path pasta = tp::pastaNova("dacte-varios");
  previa.doc->writePdf(pasta / "previa.pdf", {"t", "a", "c", "p"});
  const std::string texto = pdfText(pasta / "previa.pdf");
  EXPECT_LT(texto.find("000.000.001"), texto.find("000.000.002"));
  EXPECT_LT(texto.find("000.000.002"), texto.find("000.000.003"));
  // One PDF per CT-e; with a document name the second and third take "-2" and "-3".
  fr.PathPDF = pasta.string();
  comp.Conhecimentos.ImprimirPDF();
  // An ASSERT, since the next line indexes the third file.
  ASSERT_EQ(fr.ArquivosPDF().size(), 3u);
  EXPECT_EQ(fs::path(fr.ArquivosPDF()[2]).filename().string(), std::string(chaves[2]) + "-cte.pdf");
  fr.NomeDocumento = "lote.pdf";
  comp.Conhecimentos.ImprimirPDF();
  std::vector<std::string> nomes;
  for (const std::string& a : fr.ArquivosPDF()) nomes.push_back(fs::path(a).filename().string());
  EXPECT_EQ(nomes, (std::vector<std::string>{"lote.pdf", "lote-2.pdf", "lote-3.pdf"}));
  // With the separator option the PDF goes below PathPDF into the sub-folders of the
  // CT-e file settings, dated by the first CT-e's issue.
  fr.NomeDocumento.clear();
  // The four options give three folder levels below PathPDF: the issuer's CNPJ, the year and month
  // 202306 and the literal CTe. EmissaoPathCTe adds no level of its own; the month expected is the
  // issue date's, not that of the day the test runs.
  fr.UsaSeparadorPathPDF = true;
  auto& arquivos = comp.Configuracoes.Arquivos;
  arquivos.SepararPorCNPJ = arquivos.SepararPorMes = arquivos.EmissaoPathCTe = arquivos.AdicionarLiteral = true;
  comp.Conhecimentos.ImprimirPDF();
  ASSERT_EQ(fr.ArquivosPDF().size(), 3u);
  EXPECT_EQ(fs::path(fr.ArquivosPDF()[0]).parent_path(), pasta / "12345678000195" / "202306" / "CTe");
  EXPECT_TRUE(fs::exists(fr.ArquivosPDF()[0]));
  fr.UsaSeparadorPathPDF = false;
  // Into a stream: the three as one document.
  std::ostringstream fluxo;
  // A null CT-e makes the form take those of the linked component. Only the signature at the start
  // of the stream is compared here, not the number of pages.
  fr.ImprimirDACTEPDF(fluxo, nullptr);
  EXPECT_EQ(fluxo.str().substr(0, 5), "%PDF-");
  // Undoes the link before the locals are destroyed: they go in reverse order, so fr ends while
  // comp still exists.
  fr.SetZAZiCTE(nullptr);
}

TEST(DactePdf, EventAndVoidingFormsAndTheirFileNames) {
  TZAZiCTe comp;
  TZAZiCTeDACTEFR fr;
  fr.FastFileEvento = modeloCTe("DACTE_EVENTOS.fr3").string();
  fr.FastFileInutilizacao = modeloCTe("DACTE_INUTILIZACAO.fr3").string();
  fr.PathPDF = tp::pastaNova("dacte-eventos").string();
  fr.SetZAZiCTE(&comp);
  // No event: a clear refusal.
  try {
    comp.ImprimirEventoPDF();
    // Reached only if the call returned without throwing. ADD_FAILURE records the failure and lets
    // the rest of the test run; an exception of another type is not caught here and fails the test
    // by itself.
    ADD_FAILURE() << "an empty batch printed";
  } catch (const EZAZiCTeDACTEFR& e) {
    EXPECT_STREQ(e.what(), "Evento não foi assinalado.");
  }
  preencherCTe(comp.Conhecimentos.Add().CTe());
  // A new CT-e takes the component's environment (homologation); this one was authorised in production.
  comp.Conhecimentos.Items(0).CTe().ide.tpAmb = dfe::TZAZiTipoAmbiente::taProducao;
  dfe::cte::TInfEventoCollectionItem& canc = evento(comp.EventoCTe, dfe::TZAZiTipoEvento::teCancelamento);
  canc.InfEvento.detEvento.nProt = "135230000012345";
  canc.InfEvento.detEvento.xJust = "ERRO NO VALOR DO FRETE";
  auto& cce = evento(comp.EventoCTe, dfe::TZAZiTipoEvento::teCCe);
  // evento gives both events the same Id, and the file is named after the Id without its "ID".
  // With the ending 01 on both, the correction letter would get the cancellation's file name, so
  // it becomes 02.
  cce.InfEvento.Id = std::string("ID110110") + kChave + "02";
  auto& k = cce.InfEvento.detEvento.infCorrecao.New();
  k.grupoAlterado = "compl";
  k.campoAlterado = "xObs";
  k.valorAlterado = "NOVA OBSERVACAO";
  // One PDF per event, in batch order: [0] is the cancellation and [1] the correction letter.
  comp.ImprimirEventoPDF();
  ASSERT_EQ(fr.ArquivosPDF().size(), 2u);
  EXPECT_EQ(fs::path(fr.ArquivosPDF()[0]).filename().string(), std::string("110110") + kChave + "01-procEventoCTe.pdf");
  const std::string cancelamento = pdfText(fr.ArquivosPDF()[0]);
  EXPECT_NE(cancelamento.find("Protocolo do CTe Cancelado:135230000012345"), std::string::npos) << cancelamento;
  EXPECT_NE(cancelamento.find("JUSTIFICATIVA"), std::string::npos);
  EXPECT_EQ(cancelamento.find("VALOR ALTERADO"), std::string::npos) << "no correction band on a cancellation";
  // The event itself holds no issuer name. It can only come from the CT-e with the same key in the
  // linked list.
  EXPECT_NE(cancelamento.find("TRANSPORTADORA EXEMPLO LTDA"), std::string::npos) << "the CT-e's issuer";
  const std::string correcao = pdfText(fr.ArquivosPDF()[1]);
  EXPECT_NE(correcao.find("NOVA OBSERVACAO"), std::string::npos) << correcao;
  // The two kinds exclude each other's bands: a cancellation shows the justification and no
  // altered values, a correction letter the reverse.
  EXPECT_EQ(correcao.find("JUSTIFICATIVA"), std::string::npos);
  EXPECT_EQ(comp.EventoCTe.Evento.Count(), 2u) << "the batch is given back whole";
  EXPECT_EQ(correcao.find("HOMOLOGAÇÃO"), std::string::npos) << "an authorised CT-e's event in production";
  // The events of a CT-e in homologation carry the test mark, the event's own
  // environment whatever it is.
  comp.Conhecimentos.Items(0).CTe().ide.tpAmb = dfe::TZAZiTipoAmbiente::taHomologacao;
  comp.ImprimirEventoPDF();
  ASSERT_EQ(fr.ArquivosPDF().size(), 2u);
  EXPECT_NE(pdfText(fr.ArquivosPDF()[1]).find("EVENTO EMITIDO EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"),
            std::string::npos);
  // The voiding: none asked, none printed.
  try {
    comp.ImprimirInutilizacaoPDF();
    ADD_FAILURE() << "a voiding form without a request";
  } catch (const EZAZiCTeDACTEFR& e) {
    EXPECT_STREQ(e.what(), "INUTILIZAÇÃO não foi assinalada.");
  }
  // With an Id in the reply the voiding counts as asked for. The same Id without its "ID" then
  // becomes the start of the file name.
  comp.InutCTe.RetInutCTe.Id = "ID35230000000000012357001000000010000000020";
  comp.InutCTe.RetInutCTe.CNPJ = "12345678000195";
  comp.InutCTe.RetInutCTe.cUF = 35;
  comp.ImprimirInutilizacaoPDF();
  EXPECT_EQ(fs::path(fr.ArquivoPDF()).filename().string(), "35230000000000012357001000000010000000020-procInutCTe.pdf");
  EXPECT_NE(pdfText(fr.ArquivoPDF()).find("12.345.678/0001-95"), std::string::npos);
  EXPECT_EQ(pdfSubjectAndKeywords(fr.ArquivoPDF()), "Inutilização de Numeração | Inutilização de Numeração");
  fr.SetZAZiCTE(nullptr);
}

TEST(DactePdf, TemplateLoadingAndMargins) {
  Dacte d;
  d.fr.PathPDF = tp::pastaNova("dacte-modelo").string();
  // FastFile may hold either a path or the template text itself. Both spellings of the extension
  // have to be taken for a path, so that a missing file is reported by name and its path is not
  // parsed as a template.
  for (const std::string ausente : {"/nao/existe/DACTE.fr3", "/nao/existe/DACTE.FR3"}) {
    d.fr.FastFile = ausente;
    try {
      d.fr.ImprimirDACTEPDF(&d.cte);
      ADD_FAILURE() << ausente;
    } catch (const EZAZiCTeDACTEFR& e) {
      EXPECT_EQ(std::string(e.what()), "Caminho do arquivo de impressão do DACTE \"" + ausente + "\" inválido.");
    }
  }
  // Blanks alone count neither as a path nor as a template text, and printing refuses them with
  // the same exception type.
  d.fr.FastFile = "  ";
  EXPECT_THROW(d.fr.ImprimirDACTEPDF(&d.cte), EZAZiCTeDACTEFR);
  // The template text itself.
  d.fr.FastFile = "report name=\"X\"\npage size=A4 margins=10,10,10,10\nband master B data=Identificacao height=10\n  text T x=0 y=0 w=100 h=5 value=\"CT-E [Identificacao.NCT]\"\n";
  d.fr.ImprimirDACTEPDF(&d.cte);
  EXPECT_NE(pdfText(d.fr.ArquivoPDF()).find("CT-E 000.000.005"), std::string::npos);
  // Margin 0 keeps the template's; 30 moves the text.
  auto esquerda = [&](double margem) {
    d.fr.MargemEsquerda = margem;
    d.fr.ImprimirDACTEPDF(&d.cte);
    const std::string bbox = run("pdftotext -bbox '" + d.fr.ArquivoPDF() + "' -");
    const std::size_t p = bbox.find("xMin=\"");
    return p == std::string::npos ? -1.0 : std::atof(bbox.c_str() + p + 6);
  };
  // The other three margins are set to 0, so the left one is the only value that differs between
  // the two runs.
  d.fr.MargemSuperior = d.fr.MargemInferior = d.fr.MargemDireita = 0;
  const double modelo = esquerda(0);
  // Millimetres to points: 10 / 25.4 * 72 is about 28.3, and 30 mm give about 85.0. The tolerance
  // of 2 points is some 0.7 mm, far less than the gap between the two margins.
  EXPECT_NEAR(modelo, 10 / 25.4 * 72, 2) << "the template's 10 mm";
  EXPECT_NEAR(esquerda(30), 30 / 25.4 * 72, 2);
  // A later run that writes nothing names no file: not the one of the run before,
  // which a mail or a caller would take for this document's.
  ASSERT_FALSE(d.fr.ArquivoPDF().empty());
  d.fr.FastFile = "/nao/existe/DACTE.fr3";
  EXPECT_THROW(d.fr.ImprimirDACTEPDF(&d.cte), EZAZiCTeDACTEFR);
  EXPECT_EQ(d.fr.ArquivoPDF(), "");
  // The list has to be emptied together with the single name, since callers may read either of
  // them.
  EXPECT_TRUE(d.fr.ArquivosPDF().empty());
}

TEST(DactePdf, TheEntryPointForCallersWritesThePdfOfAnXml) {
  // A CT-e written by the CT-e component and read back from its XML.
  TZAZiCTe comp;
  preencherCTe(comp.Conhecimentos.Add().CTe());
  // Writing the XML has to come before XMLOriginal is read and before the key is taken from the Id
  // below.
  comp.Conhecimentos.Items(0).GerarXML();
  const std::string xml = comp.Conhecimentos.Items(0).XMLOriginal();
  ASSERT_FALSE(xml.empty());
  // The shipped form lies beside the test program as beside the program.
  std::error_code ec;
  // DACTEPDFDoXML is given no template path, so the form has to lie where ModeloDACTE() points.
  // With ec passed, a copy that fails throws nothing at this line.
  fs::copy_file(modeloCTe("DACTE.fr3"), ModeloDACTE(), fs::copy_options::overwrite_existing, ec);
  // The key is taken from the CT-e after the XML was written and not from kChave, so the check on
  // the file name also holds if writing the XML builds the key anew.
  const std::string chave = comp.Conhecimentos.Items(0).CTe().infCTe.Id.substr(3);
  // The last argument says that the CT-e is cancelled. The XML knows nothing of it, so the
  // cancellation title expected below comes from this flag alone.
  const std::string pdf = DACTEPDFDoXML(xml, tp::pastaNova("dacte-xml"), true);
  EXPECT_EQ(fs::path(pdf).filename().string(), chave + "-cte.pdf");
  const std::string texto = pdfText(pdf);
  EXPECT_NE(texto.find("000.000.005"), std::string::npos) << texto;
  EXPECT_NE(texto.find("PROTOCOLO DE HOMOLOGAÇÃO DO CANCELAMENTO"), std::string::npos) << texto;
  // Well-formed XML that holds no CT-e must end in an exception and not in an empty PDF. The type
  // is left open: anything derived from std::exception will do.
  EXPECT_THROW(DACTEPDFDoXML("<nada/>", tp::pastaNova("dacte-xml2")), std::exception);
}

}  // namespace
