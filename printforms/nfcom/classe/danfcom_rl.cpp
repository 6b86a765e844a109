/*
 * Prints the NFCom invoice and its events from layouts built here as template text. Each print
 * call picks its notes or events, turns every one into a document with PaginasDANFCom or
 * PaginasEvento, and hands the result to preview, a PDF file or a stream. The page builders fill
 * variables whose names must match the bracketed names in the layout functions, so a field is
 * changed in both places. The invoice template and its item dataset are kept between notes, while
 * an event template is built anew for each event.
 */
#include "printforms/nfcom/classe/danfcom_rl.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <unistd.h>

#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/nfcom/errors.h"
#include "dfe/nfcom/codes/conversions.h"
#include "dfe/nfcom/events/evento.h"
#include "dfe/nfcom/model/nfcom.h"
#include "platform/db/dataset.h"
#include "platform/os/system.h"
#include "platform/report/engine.h"
#include "printforms/common/rotina/campos.h"
#include "printforms/common/rotina/formatos.h"
#include "printforms/common/rotina/qrcode.h"

namespace orvane::printforms {

namespace fs = std::filesystem;
namespace report = platform::report;
namespace nfc = dfe::nfcom;
using platform::db::Dataset;

// ---------------- the base ----------------

void TZAZiNFComDANFComClass::NaoImplementado(const std::string& operacao) const {
  // The base operations all end here, so a report class that does not override one fails with a
  // message naming the operation and the class.
  throw nfc::EZAZiNFComException(operacao + " não implementado em: " + ClassName());
}
void TZAZiNFComDANFComClass::ImprimirDANFCom(const TNFCom*) { NaoImplementado("ImprimirDANFCom"); }
void TZAZiNFComDANFComClass::ImprimirDANFComCancelado(const TNFCom*) { NaoImplementado("ImprimirDANFComCancelado"); }
void TZAZiNFComDANFComClass::ImprimirDANFComResumido(const TNFCom*) { NaoImplementado("ImprimirDANFComResumido"); }
void TZAZiNFComDANFComClass::ImprimirDANFComPDF(const TNFCom*) { NaoImplementado("ImprimirDANFComPDF"); }
void TZAZiNFComDANFComClass::ImprimirDANFComPDF(std::ostream&, const TNFCom*) { NaoImplementado("ImprimirDANFComPDF"); }
void TZAZiNFComDANFComClass::ImprimirDANFComResumidoPDF(const TNFCom*) { NaoImplementado("ImprimirDANFComResumidoPDF"); }
void TZAZiNFComDANFComClass::ImprimirEVENTO(const TNFCom*) { NaoImplementado("ImprimirEVENTO"); }
void TZAZiNFComDANFComClass::ImprimirEVENTOPDF(const TNFCom*) { NaoImplementado("ImprimirEVENTOPDF"); }
void TZAZiNFComDANFComClass::ImprimirEVENTOPDF(std::ostream&, const TNFCom*) { NaoImplementado("ImprimirEVENTOPDF"); }

// ---------------- the layouts ----------------

namespace {

// Builds template text: a box with its caption and value.
struct Layout {
  // Grows by whole lines, each closed by a newline. LayoutDANFComRetrato relies on that when it
  // searches this text for two complete lines.
  std::string t;
  void linha(const std::string& s) { t += s + "\n"; }
  static std::string n(double v) { return core::formatDouble(v); }
  // The value goes between quotes as it is, so it must contain no double quote. The callers pass
  // fixed captions or [variable] references; the real data enters later through setVariable.
  void texto(const std::string& nome, double x, double y, double w, double h, const std::string& valor,
             const std::string& opcoes = "") {
    linha("  text " + nome + " x=" + n(x) + " y=" + n(y) + " w=" + n(w) + " h=" + n(h) +
          (opcoes.empty() ? "" : " " + opcoes) + " value=\"" + valor + "\"");
  }
  void caixa(const std::string& nome, double x, double y, double w, double h) {
    linha("  box " + nome + " x=" + n(x) + " y=" + n(y) + " w=" + n(w) + " h=" + n(h));
  }
  // Makes three objects: nomeCaixa, nomeRotulo and the value under the plain name. The value is
  // inset 0.6 on each side and starts 3 below the top: a field at x=0 y=4 w=20 h=8 puts it at
  // x=0.6 y=7 w=18.8 h=4.8.
  void campo(const std::string& nome, double x, double y, double w, double h, const std::string& rotulo,
             const std::string& valor, const std::string& opcoes = "size=7") {
    caixa(nome + "Caixa", x, y, w, h);
    texto(nome + "Rotulo", x + 0.6, y + 0.2, w - 1.2, 2.8, rotulo, "size=5");
    texto(nome, x + 0.6, y + 3, w - 1.2, h - 3.2, valor, opcoes);
  }
};

}  // namespace

// Positions are relative to the band that holds them. The full width is 196, which is the 210 mm
// of an A4 page less the two margins of 7.
std::string LayoutDANFComRetrato() {
  Layout l;
  l.linha("report name=\"DANFCom Retrato\"");
  l.linha("page size=A4 orientation=portrait margins=7,7,7,7");
  l.linha("font family=\"DejaVu Sans\" size=7");
  // 1. The header of every page.
  l.linha("band pageheader Cabecalho height=77.5");
  l.texto("TituloDANFCom", 0, 0, 196, 5,
          "DOCUMENTO AUXILIAR DA NOTA FISCAL FATURA DE SERVIÇOS DE COMUNICAÇÃO ELETRÔNICA", "bold size=9 align=center");
  // Pictures have no source in the layout. PaginasDANFCom supplies them by object name, so
  // ImgLogo, ImgQRCode and ImgQRCodePix must keep their names.
  l.linha("  picture ImgLogo x=0 y=6 w=30 h=16");
  l.texto("Emitente", 31, 6, 84, 23, "[vEmitente]", "size=7 wrap");
  l.caixa("DestinatarioCaixa", 0, 30, 115, 30);
  l.texto("Destinatario", 1, 31, 113, 28, "[vDestinatario]", "size=7 wrap");
  l.linha("  picture ImgQRCode x=161 y=6 w=34 h=34");
  l.texto("NumeroNF", 117, 6, 43, 8, "[vNumero]", "bold size=7 wrap");
  l.texto("SerieNF", 117, 15, 43, 4, "[vSerie]", "size=7");
  l.texto("DataEmissao", 117, 19.5, 43, 7, "[vEmissao]", "size=7 wrap");
  // Page and TotalPages are not among the variables set in PaginasDANFCom, unlike the bracketed
  // names starting with "v".
  l.texto("Folha", 117, 27, 43, 4, "fl. [Page]/[TotalPages]", "size=7");
  l.texto("ConsulteRotulo", 117, 41, 79, 3, "CONSULTE PELA CHAVE DE ACESSO EM:", "size=5.5");
  l.texto("Portal", 117, 44, 79, 3.2, "[vPortal]", "size=6");
  l.texto("ChaveRotulo", 117, 47.5, 79, 3, "CHAVE DE ACESSO", "size=5.5");
  l.texto("Chave", 117, 50.5, 79, 4, "[vChave]", "size=6.5");
  l.texto("AutorizacaoDescricao", 117, 55, 79, 3, "[vDescricaoAut]", "size=5.5");
  l.texto("AutorizacaoValor", 117, 58, 79, 3.5, "[vValorAut]", "bold size=7");
  l.texto("Situacao", 0, 61, 196, 5, "[vStatus]", "bold size=10 align=center color=#b00000");
  l.campo("Referencia", 0, 66.5, 65, 10, "REFERENCIA (ANO/MES):", "[vReferencia]", "bold size=8");
  l.campo("VencimentoCab", 65, 66.5, 65, 10, "VENCIMENTO:", "[vVencimentoCab]", "bold size=8");
  l.campo("TotalPagarCab", 130, 66.5, 66, 10, "TOTAL A PAGAR:", "[vTotal]", "bold size=8");
  // 2. The column headings.
  l.linha("band header Colunas data=Itens height=6");
  // Together with the line before it, this serves as a marker that the replacement at the end of
  // the function looks for. Changing either text without the search string there would leave the
  // marker in the template and lose the headings.
  l.linha("band header Colunas height=6");
  // (replaced below: header bands take no data=)
  // 3. The items, one band each: the description over its values.
  l.linha("band master Item data=Itens height=8.5");
  l.texto("ItemDescricao", 0, 0.2, 196, 3.6, "[Itens.xProd]", "size=6.5");
  // Left edges of the item columns. The headings repeat these positions in xs2, so a column has to
  // be moved in both arrays.
  const double xs[] = {0, 70, 86, 106, 126, 144, 162, 178};
  const char* campos[] = {"Unid", "Quant", "Preco", "Total", "PisCofins", "Base", "Aliquota", "ICMS"};
  // Unid is the exception, placed at 60 with width 16 instead of at xs[0]. The others run to the
  // next edge: Quant starts at 70 and is 86 - 70 = 16 wide. ICMS has no next edge and takes 18,
  // ending at 178 + 18 = 196.
  for (int k = 0; k < 8; ++k)
    l.texto(std::string("Item") + campos[k], k == 0 ? 60 : xs[k], 4.2, k == 0 ? 16 : (k < 7 ? xs[k + 1] - xs[k] : 18),
            3.6, std::string("[Itens.") + campos[k] + "]", k == 0 ? "size=6.5" : "size=6.5 align=right");
  l.linha("  line ItemSeparador x=0 y=8.3 w=196 h=0 linewidth=0.1");
  // 4. The totals after the last item.
  l.linha("band summary Totais height=24");
  // Four boxes of 39 and a last one of 40 fill the width of 196.
  l.campo("TotalNFF", 0, 1, 39, 8, "VALOR TOTAL NFF", "[vTotalNFF]", "size=7 align=right");
  l.campo("TotalBC", 39, 1, 39, 8, "VALOR BASE DE CÁLCULO", "[vBC]", "size=7 align=right");
  l.campo("TotalICMS", 78, 1, 39, 8, "VALOR ICMS", "[vICMS]", "size=7 align=right");
  l.campo("TotalDesconto", 117, 1, 39, 8, "VALOR DESCONTO", "[vDesc]", "size=7 align=right");
  l.campo("TotalOutros", 156, 1, 40, 8, "VALOR OUTROS", "[vOutro]", "size=7 align=right");
  l.caixa("TributosCaixa", 0, 10, 98, 14);
  l.texto("TributosRotulo", 1, 10.3, 96, 3, "INFORMAÇÕES DOS TRIBUTOS", "bold size=5.5");
  l.texto("TributoCabecalho", 1, 13.3, 60, 2.8, "TRIBUTO", "size=5");
  l.texto("TributoValorCabecalho", 62, 13.3, 35, 2.8, "VALOR", "size=5 align=right");
  l.texto("Tributos", 1, 16, 60, 8, "PIS  COFINS  FUST  FUNTTEL", "size=6");
  l.texto("TributosValores", 40, 16, 57, 8, "[vPIS]  [vCOFINS]  [vFUST]  [vFUNTTEL]", "size=6 align=right");
  l.caixa("FiscoCaixa", 98, 10, 98, 14);
  l.texto("FiscoRotulo", 99, 10.3, 96, 3, "RESERVADO AO FISCO", "bold size=5.5");
  l.texto("Fisco", 99, 13.5, 96, 10, "[vFisco]", "size=6 wrap");
  // 5 to 8. The footers of every page: additional data, the payment part, the
  // regulator's box and the printing line.
  l.linha("band pagefooter Rodape height=82");
  l.caixa("AdicionaisCaixa", 0, 0, 196, 32);
  l.texto("AdicionaisRotulo", 1, 0.3, 100, 3, "DADOS ADICIONAIS", "bold size=5.5");
  l.texto("ComplementaresRotulo", 1, 3.3, 100, 3, "INFORMAÇÕES COMPLEMENTARES", "size=5");
  l.texto("Adicionais", 1, 6.5, 194, 19, "[vAdicionais]", "size=6.5 wrap");
  l.texto("Homologacao", 1, 26, 194, 5, "[vHomologacao]", "bold size=9 align=center");
  l.caixa("PagamentoCaixa", 0, 33, 196, 26);
  l.campo("DebitoAutomatico", 0, 33, 60, 7, "IDENTIFICADOR DE DÉBITO AUTOMÁTICO", "[vDebAuto]");
  l.campo("MesReferencia", 60, 33, 35, 7, "MÊS REFERÊNCIA", "[vMesRef]");
  // "CONTRA APRESENTAÇÃO" fits at this size.
  l.campo("Vencimento", 95, 33, 35, 7, "VENCIMENTO", "[vVencimento]", "bold size=6.5");
  l.campo("TotalPagar", 130, 33, 36, 7, "TOTAL A PAGAR", "[vTotal]", "bold size=7");
  // Fixed text and a variable share one value here, so the caption prints even when the number is
  // empty.
  l.texto("NumeroFatura", 1, 40.5, 60, 3.5, "Número da Fatura: [vNumeroFatura]", "size=6.5");
  l.texto("Agencia", 62, 40.5, 50, 3.5, "[vAgencia]", "size=6.5");
  l.texto("Banco", 112, 40.5, 50, 3.5, "[vBanco]", "size=6.5");
  l.texto("LinhaDigitavel", 1, 44.5, 160, 3.5, "[vLinhaDigitavel]", "bold size=7");
  // PaginasDANFCom hides this object when the payment line yields no digits for it.
  l.linha("  barcode CodigoBarras x=8 y=48.5 w=118 h=10 type=i2of5 value=\"[vCodBarras]\"");
  l.texto("PixRotulo", 167, 33.5, 28, 3, "PAGUE NO PIX", "bold size=5.5 align=center");
  l.linha("  picture ImgQRCodePix x=172 y=36.5 w=22 h=22");
  l.caixa("Anatel", 0, 60, 196, 18.5);
  l.texto("Usuario", 0, 79, 120, 3, "[vUsuario]", "size=5");
  l.texto("Sistema", 120, 79, 76, 3, "[vSistema]", "size=5 align=right");
  std::string t = l.t;
  // The column headings go before the items, printed again on each new page.
  std::string cab;
  {
    // A second Layout collects the heading objects apart from the main text, so they can be
    // spliced in as one block under the band line.
    Layout c;
    c.texto("ColItens", 0, 1, 60, 3, "ITENS DA FATURA", "bold size=5.5");
    c.texto("ColUnid", 60, 1, 16, 3, "UNID.", "bold size=5.5");
    const char* rotulos[] = {"QUANT.", "PREÇO UNITÁRIO", "VALOR TOTAL", "PIS / COFINS", "BASE CÁLC. ICMS",
                             "ALÍQUOTA", "VALOR I.C.M.S."};
    // The closing 196 gives the last column its width: for k = 6 it is 196 - 178 = 18.
    const double xs2[] = {70, 86, 106, 126, 144, 162, 178, 196};
    for (int k = 0; k < 7; ++k)
      c.texto("Col" + std::to_string(k), xs2[k], 1, xs2[k + 1] - xs2[k], 5, rotulos[k], "bold size=5 align=right wrap");
    c.linha("  line ColSeparador x=0 y=5.8 w=196 h=0 linewidth=0.2");
    cab = c.t;
  }
  // Swaps the two marker lines for a single band line followed by the heading objects. The objects
  // have to come right after their band, because a line in the template belongs to the band above
  // it.
  t = core::replaceAll(t, "band header Colunas data=Itens height=6\nband header Colunas height=6\n",
                       "band header Colunas height=6\n" + cab);
  return t;
}

// The two flags choose the bands. Without a note the document and party blocks are left out, and
// so are the references to their variables; PaginasEvento must therefore set the variables for the
// same flags it passes here.
std::string LayoutEventoNFCom(bool comNota, bool condicoes) {
  Layout l;
  l.linha("report name=\"Evento NFCom\"");
  l.linha("page size=A4 orientation=portrait margins=7,7,7,7");
  l.linha("font family=\"DejaVu Sans\" size=7");
  l.linha("band pageheader Titulo height=19.5");
  l.caixa("TituloCaixa", 0, 0, 196, 19);
  l.texto("Linha1", 0, 1, 196, 6, "[vLinha1]", "bold size=12 align=center");
  l.texto("Linha2", 0, 8, 196, 4, "Não possui valor fiscal, simples representação do evento indicado abaixo.",
          "size=7 align=center");
  l.texto("Linha3", 0, 13, 196, 4, "CONSULTE A AUTENTICIDADE DO EVENTO NO SITE DA SEFAZ AUTORIZADORA.",
          "size=7 align=center");
  if (comNota) {
    l.linha("band title Documento height=24");
    l.texto("DocumentoTitulo", 0, 1, 196, 3, "NOTA FISCAL DE COMUNICAÇÃO/TELECOMUNICAÇÃO", "bold size=6");
    l.campo("Modelo", 0, 4, 20, 8, "MODELO", "[vModelo]");
    l.campo("Serie", 20, 4, 20, 8, "SÉRIE", "[vSerieEv]");
    l.campo("Numero", 40, 4, 30, 8, "NÚMERO", "[vNumeroEv]");
    l.campo("Emissao", 70, 4, 40, 8, "DATA E HORA DE EMISSÃO", "[vEmissaoEv]");
    l.campo("Chave", 0, 12, 110, 8, "Chave de acesso", "[vChaveEv]", "bold size=7");
    l.linha("  barcode CodigoBarras x=116 y=5 w=76 h=14 type=code128c value=\"[vBarras]\"");
    // The first name of each pair prefixes the objects and, with a "v" before it, the variables:
    // "Emitente" gives vEmitenteNome, vEmitenteCNPJ and so on. PaginasEvento builds the same names
    // from "vEmitente" and "vDestinatario".
    const char* partes[][2] = {{"Emitente", "EMITENTE"}, {"Destinatario", "DESTINATÁRIO"}};
    for (auto& p : partes) {
      const std::string v = std::string("v") + p[0];
      l.linha(std::string("band child ") + p[0] + "Bloco height=32 parent=Documento");
      l.texto(std::string(p[0]) + "Titulo", 0, 1, 196, 3, p[1], "bold size=6");
      l.campo(std::string(p[0]) + "Nome", 0, 4, 130, 8, "NOME / RAZÃO SOCIAL", "[" + v + "Nome]");
      // The recipient can be a person, so only that caption also mentions the CPF.
      l.campo(std::string(p[0]) + "CNPJ", 130, 4, 66, 8, std::string(p[0]) == "Emitente" ? "CNPJ" : "CNPJ / CPF",
              "[" + v + "CNPJ]");
      l.campo(std::string(p[0]) + "Endereco", 0, 12, 100, 8, "ENDEREÇO", "[" + v + "Endereco]");
      l.campo(std::string(p[0]) + "Bairro", 100, 12, 60, 8, "BAIRRO", "[" + v + "Bairro]");
      l.campo(std::string(p[0]) + "CEP", 160, 12, 36, 8, "CEP", "[" + v + "CEP]");
      l.campo(std::string(p[0]) + "Municipio", 0, 20, 100, 8, "MUNICÍPIO", "[" + v + "Municipio]");
      l.campo(std::string(p[0]) + "Fone", 100, 20, 50, 8, "FONE / FAX", "[" + v + "Fone]");
      l.campo(std::string(p[0]) + "IE", 150, 20, 46, 8, "INSCRIÇÃO ESTADUAL", "[" + v + "IE]");
    }
    // With a note this block hangs from Documento. Otherwise it becomes the title band itself, so
    // the form has one title band either way.
    l.linha("band child EventoBloco height=32 parent=Documento");
  } else {
    l.linha("band title EventoBloco height=32");
  }
  l.texto("TituloEvento", 0, 1, 196, 3, "[vLinha1]", "bold size=6");
  l.campo("Orgao", 0, 4, 30, 8, "ORGÃO", "[vOrgao]");
  l.campo("Ambiente", 30, 4, 80, 8, "AMBIENTE", "[vAmbiente]");
  l.campo("DataEvento", 110, 4, 86, 8, "DATA E HORA DE EMISSÃO DO EVENTO", "[vDataEvento]");
  l.campo("TipoEvento", 0, 12, 30, 8, "EVENTO", "[vTipoEvento]");
  l.campo("DescricaoEvento", 30, 12, 120, 8, "DESCRIÇÃO DO EVENTO", "[vDescEvento]");
  l.campo("Sequencia", 150, 12, 46, 8, "SEQUÊNCIA DO EVENTO", "[vSequencia]");
  l.campo("Status", 0, 20, 110, 8, "STATUS", "[vStatusEv]");
  l.campo("Protocolo", 110, 20, 86, 8, "N° PROTOCOLO", "[vProtocoloEv]");
  if (condicoes) {
    // The parent must be the title band that was really written: Documento with a note,
    // EventoBloco without.
    l.linha(std::string("band child Condicoes height=36 parent=") + (comNota ? "Documento" : "EventoBloco"));
    l.caixa("CondicoesCaixa", 0, 0.5, 196, 35);
    l.texto("CondicoesTitulo", 1, 1, 194, 3, "[vTituloCondicoes]", "bold size=6");
    l.texto("MsgTeste", 1, 5, 194, 8, "[vMsgTeste]", "bold size=14 align=center");
    l.texto("CondicoesTexto", 1, 14, 194, 20, "[vCondicoes]", "size=7 wrap");
  }
  l.linha("band summary SistemaBanda height=5");
  l.texto("ImpressaoRotulo", 0, 1, 60, 3, "DATA E HORA DA IMPRESSÃO: ", "size=5");
  l.texto("SistemaEvento", 60, 1, 136, 3, "[vSistemaEv]", "size=5 align=right");
  return l.t;
}

// ---------------- filling ----------------

namespace {

// All columns are text because the values are formatted before they are stored, which leaves no
// number formatting to the layout. The names are those used in [Itens.xProd] and the like.
const TabelaCampos kItensNFCom = {
    {"xProd", TipoCampo::Texto, 120}, {"Unid", TipoCampo::Texto, 10},      {"Quant", TipoCampo::Texto, 20},
    {"Preco", TipoCampo::Texto, 20},  {"Total", TipoCampo::Texto, 20},     {"PisCofins", TipoCampo::Texto, 20},
    {"Base", TipoCampo::Texto, 20},   {"Aliquota", TipoCampo::Texto, 20},  {"ICMS", TipoCampo::Texto, 20},
};

// The 44 digits a slip reader takes, as interleaved 2 of 5, from the bill's
// payment line: a bank slip's 47 digits (bank and currency, the general
// check digit, due factor and value, then the three free fields without
// their check digits), a collection's 48 (four blocks of eleven digits, each
// without its check digit) or the 44 digits themselves; none otherwise.
std::string CodigoBarrasPagamento(const std::string& linha) {
  const std::string d = SomenteNumeros(linha);
  if (d.size() == 44) return d;
  // The pieces add up to 4 + 1 + 14 + 5 + 10 + 10 = 44. Positions 9, 20 and 31, counted from 0,
  // are the check digits left out, and position 32 is the general check digit that moves to fifth
  // place.
  if (d.size() == 47) return d.substr(0, 4) + d.substr(32, 1) + d.substr(33, 14) + d.substr(4, 5) + d.substr(10, 10) +
                             d.substr(21, 10);
  // Four times 11 makes 44; positions 11, 23, 35 and 47 are skipped.
  if (d.size() == 48) return d.substr(0, 11) + d.substr(12, 11) + d.substr(24, 11) + d.substr(36, 11);
  // An empty result makes PaginasDANFCom hide the bar code.
  return {};
}

// "Rua A", "10", "Sala 2" and "Centro" give "Rua A, 10 Sala 2 - Centro". A number of "0" is left
// out together with its comma.
std::string enderecoNFCom(const nfc::TEndereco& e) {
  std::string s = core::trimBlanks(e.xLgr);
  if (core::trimBlanks(e.nro) != "0") s += ", " + core::trimBlanks(e.nro);
  s += " ";
  if (!core::trimBlanks(e.xCpl).empty()) s += core::trimBlanks(e.xCpl);
  s += " - " + core::trimBlanks(e.xBairro);
  return s;
}
// Only 11 digits (CPF) or 14 (CNPJ) are formatted. Other text is returned untouched, so a foreign
// or incomplete document still prints as it was given.
std::string documentoNFCom(const std::string& s) {
  const std::string d = SomenteNumeros(s);
  return d.size() == 11 || d.size() == 14 ? FormatarCNPJouCPF(d) : s;
}
std::string dataNFCom(core::DateTime d) { return d.isEmpty() ? std::string() : FormatarData(d); }
// Depends on the day coming first with two digits: "15/03/2025" loses its first three characters
// and becomes "03/2025". An empty date must return early, as there would be no month to cut out.
std::string mesAno(core::DateTime d) {
  if (d.isEmpty()) return {};
  const std::string s = FormatarData(d);  // DD/MM/YYYY
  return s.substr(3);
}
std::string valorNFCom(double v) { return FormatarValor(v); }
std::string trocarQuebras(const std::string& s, const std::string& q, const char* por) {
  // An empty mark would match at every position without moving `i`, and the loop would never end.
  if (q.empty()) return s;
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    // The mark is compared ignoring case, and the length test keeps a shorter tail from being
    // compared. With the mark "|", "a|b" becomes "a", the replacement, "b".
    if (i + q.size() <= s.size() && core::equalsIgnoreCase(std::string_view(s).substr(i, q.size()), q)) {
      out += por;
      i += q.size();
    } else {
      out += s[i++];
    }
  }
  return out;
}
// `logo` may be a file path or the picture's own content. The error_code overload matters here:
// content is no valid path and must fall through to the last return instead of throwing.
std::string lerLogo(const std::string& logo) {
  if (core::trimBlanks(logo).empty()) return {};
  std::error_code ec;
  if (fs::is_regular_file(fs::path(logo), ec)) {
    return report::readFileBounded(fs::path(logo), report::kMaxPictureBytes, "Arquivo de imagem do DANFCom");
  }
  return logo;
}
// Blank text gives an empty picture, which the callers use as the sign to hide the object.
std::string qrPBM(const std::string& texto, TQRCodeEncoding enc) {
  if (core::trimBlanks(texto).empty()) return {};
  TBitmap bmp;
  DesenharQRCode(texto, bmp, enc);
  return BitmapParaPBM(bmp, 8);
}
// The civil fields need adjusting: tm_year counts from 1900 and tm_mon from 0. A leap second,
// reported as 60, is lowered to 59 so that the time stays within a normal minute.
core::DateTime agoraLocal() {
  const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&t, &local);
  return core::DateTime::fromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                                   local.tm_sec > 59 ? 59 : local.tm_sec);
}
bool cancelamento(const nfc::TInfEvento& e) { return e.tpEvento == dfe::TZAZiTipoEvento::teCancelamento; }

}  // namespace

// itens is refilled for each note. danfcom is parsed on first use and then kept, which works
// because its layout text does not depend on the note; temDanfcom tells whether that has happened.
struct TZAZiNFComDANFComRL::Impl {
  Dataset itens;
  report::Template danfcom;
  bool temDanfcom = false;
};

// The name "Itens" is the one the layout and the bind call use.
TZAZiNFComDANFComRL::TZAZiNFComDANFComRL() : impl_(std::make_unique<Impl>()) {
  impl_->itens.name = "Itens";
  RecriarTabela(impl_->itens, kItensNFCom);
}
// Placed here because Impl is a complete type only from this file's definition on, and destroying
// it needs that.
TZAZiNFComDANFComRL::~TZAZiNFComDANFComRL() = default;

// Works in three steps: fill the item rows, set every variable of the layout, then attach
// callbacks for the pictures and the bar code. The callbacks must be in place before prepare,
// which is when they run.
report::Document TZAZiNFComDANFComRL::PaginasDANFCom(const TNFCom& nota) {
  Impl& m = *impl_;
  if (!m.temDanfcom) {
    m.danfcom = report::Template::parse(LayoutDANFComRetrato(), "DANFCom Retrato");
    m.temDanfcom = true;
  }
  // All notes share this dataset, so it is set up again before the rows of this one are added.
  RecriarTabela(m.itens, kItensNFCom);
  for (const auto& d : nota.Det) {
    const auto& p = d.Prod;
    const auto& i = d.Imposto;
    LinhaRelatorio l(m.itens);
    l.t("xProd", p.xProd).t("Unid", nfc::UnidadeNFComToStr(p.uMed));
    // Quantity and unit price follow the decimal places configured in CasasDecimais, while the
    // other amounts use the default of FormatarValor.
    l.t("Quant", FormatarValor(p.qFaturada, CasasDecimais.qCom)).t("Preco", FormatarValor(p.vItem, CasasDecimais.vUnCom));
    l.t("Total", valorNFCom(p.vProd)).t("PisCofins", valorNFCom(i.PIS.vPIS + i.COFINS.vCOFINS));
    // The rate printed is ICMS plus FCP, as is the amount below: 18 and 2 print as 20. The base is
    // shown once for both.
    l.t("Base", valorNFCom(i.ICMS.vBC)).t("Aliquota", valorNFCom(i.ICMS.pICMS + i.ICMS.pFCP));
    l.t("ICMS", valorNFCom(i.ICMS.vICMS + i.ICMS.vFCP));
    l.post();
  }
  report::Report r(m.danfcom);
  r.bind("Itens", m.itens);
  auto var = [&r](const char* nome, const std::string& v) { r.setVariable(nome, v); };
  const nfc::TEmit& e = nota.Emit;
  var("vEmitente", e.xNome + "\n" + enderecoNFCom(e.EnderEmit) + "\nCNPJ: " + documentoNFCom(e.CNPJ) +
                       "\nINSCRIÇÃO ESTADUAL: " + e.IE);
  const nfc::TDest& d = nota.Dest;
  std::string dest = d.xNome + "\n" + enderecoNFCom(d.EnderDest) + "\n";
  // An identifier in idOutros replaces both the CNPJ/CPF and the state registration lines.
  if (!core::trimBlanks(d.idOutros).empty())
    dest += "idOutros: " + d.idOutros + "\n";
  else
    dest += "CNPJ/CPF: " + documentoNFCom(d.CNPJCPF) + "\nINSCRIÇÃO ESTADUAL: " + d.IE + "\n";
  dest += "CÓDIGO CLIENTE: " + nota.assinante.iCodAssinante + "\nN. TELEFONE: " + FormatarFone(d.EnderDest.fone) +
          "\nPERÍODO: ";
  // The period needs both dates. With only one of them the caption stays and no range follows it.
  if (!nota.gFat.dPerUsoIni.isEmpty() && !nota.gFat.dPerUsoFim.isEmpty())
    dest += FormatarData(nota.gFat.dPerUsoIni) + " A " + FormatarData(nota.gFat.dPerUsoFim);
  var("vDestinatario", dest);
  const std::string numero = FormatarNumeroDocumento(nota.Ide.nNF);
  std::string serie = std::to_string(nota.Ide.serie);
  // Pads to three digits: 1 becomes "001". Longer numbers are kept whole, and the test also keeps
  // 3 - size from wrapping around.
  if (serie.size() < 3) serie.insert(0, 3 - serie.size(), '0');
  var("vNumero", "NOTA FISCAL FATURA No. " + numero);
  var("vSerie", "SÉRIE: " + serie);
  var("vEmissao", "DATA DE EMISSÃO: " + dataNFCom(nota.Ide.dhEmi));
  var("vPortal", URLConsulta);
  var("vChave", FormatarChaveAcesso(nota.infNFCom.ID));
  // The authorisation area.
  std::string descricao, valor, situacao, homologacao;
  const int cStat = nota.procNFCom.cStat;
  // The caller's flag wins over the protocol status, and in that case the two authorisation lines
  // stay empty.
  if (Cancelada) {
    situacao = "NFCom CANCELADA";
  } else if (cStat == 100) {
    // An authorised note gets its protocol number and time but no status text across the page.
    descricao = "PROTOCOLO DE AUTORIZAÇÃO DE USO";
    valor = nota.procNFCom.nProt + " " + FormatarDataHora(nota.procNFCom.dhRecbto);
  } else if (cStat == 101 || cStat == 135 || cStat == 151 || cStat == 155) {
    situacao = "NFCom CANCELADA";
    descricao = "PROTOCOLO DE HOMOLOGAÇÃO DE CANCELAMENTO";
    valor = nota.procNFCom.nProt + " " + FormatarDataHora(nota.procNFCom.dhRecbto);
  } else if (cStat > 0) {
    // Any other positive status prints the reason the authority returned, without a protocol.
    situacao = nota.procNFCom.xMotivo;
  } else if (nota.Ide.tpEmis == dfe::TZAZiTipoEmissao::teNormal) {
    // No status yet and normal emission: the note counts as not sent, and the warning also goes to
    // the footer. With another emission type all four texts stay empty.
    situacao = "NFCom NÃO ENVIADA PARA SEFAZ";
    homologacao = "NFCom NÃO PROTOCOLADA NA SEFAZ - SEM VALOR FISCAL";
  }
  var("vDescricaoAut", descricao);
  var("vValorAut", valor);
  var("vStatus", situacao);
  var("vHomologacao", homologacao);
  var("vReferencia", mesAno(nota.gFat.CompetFat));
  var("vVencimentoCab", dataNFCom(nota.gFat.dVencFat));
  var("vTotal", "R$ " + valorNFCom(nota.Total.vNF));
  var("vTotalNFF", valorNFCom(nota.Total.vNF));
  var("vBC", valorNFCom(nota.Total.vBC));
  var("vICMS", valorNFCom(nota.Total.vICMS));
  var("vDesc", valorNFCom(nota.Total.vDesc));
  var("vOutro", valorNFCom(nota.Total.vOutro));
  var("vPIS", valorNFCom(nota.Total.vPIS));
  var("vCOFINS", valorNFCom(nota.Total.vCOFINS));
  var("vFUST", valorNFCom(nota.Total.vFUST));
  var("vFUNTTEL", valorNFCom(nota.Total.vFUNTTEL));
  var("vFisco", trocarQuebras(nota.infAdic.infAdFisco, CaractereQuebraDeLinha(), "\n"));
  var("vAdicionais", trocarQuebras(nota.infAdic.infCpl, CaractereQuebraDeLinha(), "\n"));
  var("vDebAuto", nota.gFat.codDebAuto);
  var("vMesRef", mesAno(nota.gFat.CompetFat));
  // Only the payment part replaces a missing due date with this text; the box in the page header
  // is left blank.
  var("vVencimento", nota.gFat.dVencFat.isEmpty() ? std::string("CONTRA APRESENTAÇÃO") : dataNFCom(nota.gFat.dVencFat));
  var("vNumeroFatura", numero);
  // The bank depends on the branch too: without codAgencia neither is printed, even if codBanco is
  // filled.
  const bool temAgencia = !core::trimBlanks(nota.gFat.codAgencia).empty();
  var("vAgencia", temAgencia ? "Agência: " + nota.gFat.codAgencia : std::string());
  var("vBanco", temAgencia ? "Banco: " + nota.gFat.codBanco : std::string());
  std::string linha;
  const std::string& cb = nota.gFat.codBarras;
  // Cuts the line into groups of 12 for reading: 48 characters give four groups, 47 give three of
  // 12 and one of 11.
  for (std::size_t k = 0; k < cb.size(); k += 12) linha += (linha.empty() ? "" : " ") + cb.substr(k, 12);
  var("vLinhaDigitavel", linha);
  // Taken from the raw field, not from the grouped text above. CodigoBarrasPagamento keeps the
  // digits only, so punctuation in the field does no harm.
  const std::string barras = CodigoBarrasPagamento(cb);
  var("vCodBarras", barras);
  // Relogio, when set, replaces the system clock, which allows a fixed print time. With no user
  // the whole line is empty and no clock is read.
  var("vUsuario", Usuario.empty() ? std::string()
                                  : "DATA / HORA DA IMPRESSÃO: " + FormatarDataHora(Relogio ? Relogio() : agoraLocal()) + " - " + Usuario);
  var("vSistema", Sistema);
  // The pictures: the logo, the note's QR code and the PIX code.
  const std::string logo = lerLogo(Logo);
  // The picture is captured by value, so the callback holds its own copy. With no logo the object
  // is hidden rather than drawn empty.
  r.onBeforePrint("ImgLogo", [logo](report::ObjectState& s) {
    s.picture = logo;
    s.visible = !logo.empty();
  });
  const std::string qr = qrPBM(nota.infNFComSupl.qrCodNFCom, TQRCodeEncoding::qrUTF8NoBOM);
  r.onBeforePrint("ImgQRCode", [qr](report::ObjectState& s) {
    s.picture = qr;
    s.visible = !qr.empty();
  });
  // The PIX code is encoded with a byte order mark, the note's own code without one, so the two
  // calls are not interchangeable.
  const std::string pix = qrPBM(nota.gFat.gPIX.urlQRCodePIX, TQRCodeEncoding::qrUTF8BOM);
  r.onBeforePrint("ImgQRCodePix", [pix](report::ObjectState& s) {
    s.picture = pix;
    s.visible = !pix.empty();
  });
  const bool semBarras = barras.empty();
  r.onBeforePrint("CodigoBarras", [semBarras](report::ObjectState& s) { s.visible = !semBarras; });
  return r.prepare();
}

// Needs EventoNFCom set and `indice` within the batch; the callers check both. `nota` may be null,
// and the page then carries the event block without document and parties.
report::Document TZAZiNFComDANFComRL::PaginasEvento(std::size_t indice, const TNFCom* nota) {
  const nfc::TInfEventoCollectionItem& item = EventoNFCom->Evento[indice];
  const nfc::TInfEvento& e = item.InfEvento;
  const bool homologacao = e.tpAmb == dfe::TZAZiTipoAmbiente::taHomologacao;
  // The extra band appears for a cancellation, for homologation, or for both.
  const bool condicoes = cancelamento(e) || homologacao;
  // The layout varies with the two flags, so the template is parsed for each event and not cached
  // like the invoice's.
  const report::Template t = report::Template::parse(LayoutEventoNFCom(nota != nullptr, condicoes), "Evento NFCom");
  report::Report r(t);
  auto var = [&r](const char* nome, const std::string& v) { r.setVariable(nome, v); };
  var("vLinha1", cancelamento(e) ? "CANCELAMENTO" : "EVENTO");
  if (nota) {
    var("vModelo", std::to_string(nota->Ide.modelo));
    var("vSerieEv", std::to_string(nota->Ide.serie));
    var("vNumeroEv", FormatarNumeroDocumento(nota->Ide.nNF));
    var("vEmissaoEv", nota->Ide.dhEmi.isEmpty() ? std::string() : FormatarDataHora(nota->Ide.dhEmi));
    var("vChaveEv", FormatarChaveAcesso(SomenteNumeros(nota->infNFCom.ID)));
    const std::string barras = SomenteNumeros(nota->infNFCom.ID);
    // Code 128 set C encodes digits in pairs, so an odd count gets a leading zero. A 44-digit key
    // passes unchanged.
    var("vBarras", barras.size() % 2 == 0 ? barras : "0" + barras);
    // Sets the variables of one party. The prefix passed in `p` has to match the names
    // LayoutEventoNFCom derives from its table.
    auto parte = [&](const std::string& p, const std::string& nome, const std::string& doc, const std::string& ie,
                     const nfc::TEndereco& en) {
      var((p + "Nome").c_str(), nome);
      var((p + "CNPJ").c_str(), FormatarCNPJouCPF(doc));
      var((p + "Endereco").c_str(), en.xLgr + ", " + en.nro);
      var((p + "Bairro").c_str(), en.xBairro);
      // A CEP of 0 means none was given and prints as blank.
      var((p + "CEP").c_str(), en.CEP > 0 ? FormatarCEP(en.CEP) : std::string());
      var((p + "Municipio").c_str(), en.xMun + " - " + en.UF);
      var((p + "Fone").c_str(), FormatarFone(en.fone));
      var((p + "IE").c_str(), ie);
    };
    parte("vEmitente", nota->Emit.xNome, nota->Emit.CNPJ, nota->Emit.IE, nota->Emit.EnderEmit);
    parte("vDestinatario", nota->Dest.xNome, nota->Dest.CNPJCPF, nota->Dest.IE, nota->Dest.EnderDest);
  }
  var("vOrgao", std::to_string(e.Orgao()));
  var("vAmbiente", homologacao ? "HOMOLOGAÇÃO - SEM VALOR FISCAL" : "PRODUÇÃO");
  var("vDataEvento", e.dhEvento.isEmpty() ? std::string() : FormatarDataHora(e.dhEvento));
  var("vTipoEvento", e.TipoEvento());
  var("vDescEvento", e.DescEvento());
  var("vSequencia", std::to_string(e.nSeqEvento));
  var("vStatusEv", std::to_string(item.RetInfEvento.cStat) + " - " + item.RetInfEvento.xMotivo);
  var("vProtocoloEv", item.RetInfEvento.nProt + " " +
                          (item.RetInfEvento.dhRegEvento.isEmpty() ? std::string()
                                                                   : FormatarDataHora(item.RetInfEvento.dhRegEvento)));
  if (condicoes) {
    var("vTituloCondicoes", cancelamento(e) ? "DESCRIÇÃO" : "CONDICÕES DE USO");
    var("vMsgTeste", homologacao ? "AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL" : "");
    // A homologation event that is no cancellation still has the band, with the test message above
    // and this text empty.
    var("vCondicoes", cancelamento(e) ? "Protocolo do NFCom Cancelado: " + e.detEvento.nProt +
                                            "\nMotivo do Cancelamento    : " + e.detEvento.xJust +
                                            "\nChave do NFCom Cancelado    : " + e.chNFCom
                                      : std::string());
  }
  var("vSistemaEv", Sistema + " - " + Usuario);
  return r.prepare();
}

// ---------------- the operations ----------------

std::vector<const TNFCom*> TZAZiNFComDANFComRL::notasDe(const TNFCom* nota) const {
  // A given note is the whole list and Notas is ignored. Otherwise null entries are skipped, so
  // callers can dereference every element; the pointers still belong to whoever filled Notas.
  if (nota) return {nota};
  std::vector<const TNFCom*> v;
  for (const TNFCom* n : Notas)
    if (n) v.push_back(n);
  return v;
}

const TNFCom* TZAZiNFComDANFComRL::notaDoEvento(std::size_t evento) const {
  // Both keys are reduced to digits, so a text prefix in the note's ID does not prevent the match.
  // The first loaded note with that key is returned, or null when none has it.
  const std::string chave = SomenteNumeros(EventoNFCom->Evento[evento].InfEvento.chNFCom);
  for (const TNFCom* n : Notas)
    if (n && SomenteNumeros(n->infNFCom.ID) == chave) return n;
  return nullptr;
}

// The name of the `ordem`-th file of one PDF operation: NomeDocumento (its own
// folder, else PathPDF; ".pdf" when it has no extension; "-2", "-3"... from the
// second file on), else the default under PathPDF; the folder is created.
std::string TZAZiNFComDANFComRL::nomePDF(const std::string& padrao, int ordem) {
  const std::string nome = core::trimBlanks(NomeDocumento);
  fs::path p = nome.empty() ? fs::path(padrao) : fs::path(nome);
  const std::string ext = p.has_extension() ? p.extension().string() : std::string(".pdf");
  fs::path base = p;
  base.replace_extension();
  // "lote" gives "lote.pdf" for ordem 0 and "lote-2.pdf" for ordem 1. Default names are not
  // numbered, since they carry the key of each note or event.
  if (!nome.empty() && ordem > 0) base += "-" + std::to_string(ordem + 1);
  base += ext;
  if (!p.has_parent_path()) base = fs::path(PathPDF) / base;
  if (base.has_parent_path()) {
    // With the error_code form a failure becomes the NFCom exception and names the folder. A
    // folder that already exists is no error.
    std::error_code ec;
    fs::create_directories(base.parent_path(), ec);
    if (ec) throw nfc::EZAZiNFComException("Erro ao gerar PDF. Diretório: " + base.parent_path().string() +
                                         " não pode ser criado");
  }
  return base.string();
}

namespace {

void mostrarNFCom(const report::Document& d, const dfe::TZAZiDFeReport& dono, const std::string& titulo) {
  report::PreviewOptions p;
  p.title = titulo;
  // A count of 0 or less would print nothing, so at least one copy is requested.
  p.copies = dono.NumCopias < 1 ? 1 : dono.NumCopias;
  report::PrintOptions o;
  if (core::trimBlanks(dono.Impressora).empty()) SelecionarImpressoraPadrao(o);
  else o.printerName = dono.Impressora;
  o.copies = p.copies;
  // The printer dialog is opened only when printing directly; with the preview on it is left out.
  o.dialog = dono.MostraSetup && !dono.MostraPreview;
  report::printOrPreview(d, o, p, dono.MostraPreview);
}

void paraFluxo(const report::Document& d, std::ostream& saida, const report::PdfInfo& info) {
  // The PDF writer needs a file, so the document takes a detour through the temporary folder.
  // Process id and document address make the name unique among documents alive at the same time.
  const fs::path tmp = platform::os::userTempDir() /
                       ("danfcom-" + std::to_string(::getpid()) + "-" + std::to_string(reinterpret_cast<std::uintptr_t>(&d)) + ".pdf");
  d.writePdf(tmp, info);
  {
    // The block ends the reading before the file is removed. Failure to remove it is ignored,
    // since the stream already has the content.
    std::ifstream in(tmp, std::ios::binary);
    saida << in.rdbuf();
  }
  std::error_code ec;
  fs::remove(tmp, ec);
}

std::string tituloNota(const TNFCom& n) { return "DANFCom - Nota Fiscal nº " + FormatarNumeroDocumento(n.Ide.nNF); }

// The keywords of a note's PDF (and of its event's): its number, issue date and recipient.
std::string palavrasNota(const TNFCom& n) {
  return "Número:" + FormatarNumeroDocumento(n.Ide.nNF) + "; Data de emissão: " + FormatarData(n.Ide.dhEmi) +
         "; Destinatário: " + n.Dest.xNome + "; CNPJ: " + n.Dest.CNPJCPF;
}

// The title of an event's page: its sequence as a nine-digit number.
std::string tituloEvento(const nfc::TEventoNFCom& lote, std::size_t k) {
  return "Evento: " + FormatarNumeroDocumento(lote.Evento[k].InfEvento.nSeqEvento);
}

}  // namespace

// All notes go into one document, with a single preview or print job titled after the first note.
// With nothing to print it returns without a message.
void TZAZiNFComDANFComRL::ImprimirDANFCom(const TNFCom* nota) {
  const std::vector<const TNFCom*> lista = notasDe(nota);
  if (lista.empty()) return;
  report::Document todas;
  for (const TNFCom* n : lista) todas.append(PaginasDANFCom(*n));
  mostrarNFCom(todas, *this, tituloNota(*lista.front()));
}

void TZAZiNFComDANFComRL::ImprimirDANFComPDF(const TNFCom* nota) {
  FArquivoPDF.clear();
  arquivos_.clear();
  const std::vector<const TNFCom*> lista = notasDe(nota);
  for (std::size_t k = 0; k < lista.size(); ++k) {
    // Built before the pages, so a folder that cannot be created stops the run before any layout
    // work for this note.
    const std::string arquivo = nomePDF(SomenteNumeros(lista[k]->infNFCom.ID) + "-NFCom.pdf", static_cast<int>(k));
    PaginasDANFCom(*lista[k]).writePdf(arquivo,
                                       {tituloNota(*lista[k]), Sistema, Sistema, Sistema, palavrasNota(*lista[k])});
    // Recorded after the write, so an exception leaves only finished files in the list.
    // FArquivoPDF ends with the last file.
    FArquivoPDF = arquivo;
    arquivos_.push_back(arquivo);
  }
}

void TZAZiNFComDANFComRL::ImprimirDANFComPDF(std::ostream& saida, const TNFCom* nota) {
  const std::vector<const TNFCom*> lista = notasDe(nota);
  if (lista.empty()) return;
  report::Document todas;
  for (const TNFCom* n : lista) todas.append(PaginasDANFCom(*n));
  // Keywords describe a single note, so they are left empty when several share the PDF.
  const std::string palavras = lista.size() == 1 ? palavrasNota(*lista.front()) : std::string();
  paraFluxo(todas, saida, {tituloNota(*lista.front()), Sistema, Sistema, Sistema, palavras});
}

void TZAZiNFComDANFComRL::ImprimirEVENTO(const TNFCom* nota) {
  if (!EventoNFCom) throw nfc::EZAZiNFComException("Evento não foi assinalado.");
  for (std::size_t k = 0; k < EventoNFCom->Evento.Count(); ++k) {
    // Loaded notes come first here: the argument is used only when Notas is empty, and then for
    // every event. Each event opens its own preview or print job.
    const TNFCom* par = Notas.empty() ? nota : notaDoEvento(k);
    mostrarNFCom(PaginasEvento(k, par), *this, tituloEvento(*EventoNFCom, k));
  }
}

void TZAZiNFComDANFComRL::ImprimirEVENTOPDF(const TNFCom* nota) {
  if (!EventoNFCom) throw nfc::EZAZiNFComException("Evento não foi assinalado.");
  FArquivoPDF.clear();
  arquivos_.clear();
  for (std::size_t k = 0; k < EventoNFCom->Evento.Count(); ++k) {
    // Here a given note is paired with every event, and the loaded ones are searched only without
    // it. A null result prints the event alone.
    const TNFCom* par = !nota && !Notas.empty() ? notaDoEvento(k) : nota;
    const std::string arquivo =
        nomePDF(SomenteNumeros(EventoNFCom->Evento[k].InfEvento.id) + "-procEventoNFCom.pdf", static_cast<int>(k));
    const std::string titulo =
        par ? "DANFCom - Conhecimento nº " + FormatarNumeroDocumento(par->Ide.nNF) : tituloEvento(*EventoNFCom, k);
    PaginasEvento(k, par).writePdf(arquivo, {titulo, Sistema, Sistema, Sistema, par ? palavrasNota(*par) : ""});
    // Collects all paths, separated by line breaks, where the invoice run keeps only the last one.
    // arquivos_ holds the same paths as a list.
    FArquivoPDF += (FArquivoPDF.empty() ? "" : "\r\n") + arquivo;
    arquivos_.push_back(arquivo);
  }
}

// Without a note, every event with the loaded note it concerns; with a note, only
// that note's event (or, when the batch has none of it, the first event alone,
// so no other note's event is ever printed under this note); with neither, the
// first event of the batch.
void TZAZiNFComDANFComRL::ImprimirEVENTOPDF(std::ostream& saida, const TNFCom* nota) {
  // Unlike the other event calls, this one returns quietly and leaves the stream untouched when
  // there is no event.
  if (!EventoNFCom || EventoNFCom->Evento.Count() == 0) return;
  report::Document todas;
  std::string titulo = tituloEvento(*EventoNFCom, 0), palavras;
  if (!nota && !Notas.empty()) {
    for (std::size_t k = 0; k < EventoNFCom->Evento.Count(); ++k) todas.append(PaginasEvento(k, notaDoEvento(k)));
  } else {
    std::size_t k = 0;
    // Stays null unless an event of this note is found, so the fallback page shows event 0 without
    // document data.
    const TNFCom* par = nullptr;
    if (nota) {
      const std::string chave = SomenteNumeros(nota->infNFCom.ID);
      for (std::size_t i = 0; i < EventoNFCom->Evento.Count(); ++i)
        if (SomenteNumeros(EventoNFCom->Evento[i].InfEvento.chNFCom) == chave) {
          k = i;
          par = nota;
          titulo = "Evento - Nota fiscal nº " + FormatarNumeroDocumento(nota->Ide.nNF);
          palavras = palavrasNota(*nota);
          // The first matching event is enough; later events of the same note are not added.
          break;
        }
    }
    todas.append(PaginasEvento(k, par));
  }
  paraFluxo(todas, saida, {titulo, Sistema, Sistema, Sistema, palavras});
}

}  // namespace orvane::printforms
