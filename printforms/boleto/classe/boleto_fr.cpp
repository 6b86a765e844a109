/*
 * Prints bank slips by copying the bank, the issuer and the titles into three datasets, binding
 * them to a report template and preparing the pages. A run passes through Imprimir or
 * PreparedReport: the base class goes first, esvaziar drops what the last run left, and preparar
 * loads the template, fills the datasets and lays out the pages. Imprimir then sends the pages
 * where Filtro says: printer or preview, PDF, HTML or JPG. Datasets, template and pages live in
 * Impl, so an object holds one run's result at a time. The stream overload of Imprimir borrows the
 * PDF branch by switching Filtro for the length of the call.
 */
#include "printforms/boleto/classe/boleto_fr.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>

#include "core/text.h"
#include "finance/bankslips/banks/banestes/banestes.h"
#include "finance/bankslips/core/boleto.h"
#include "finance/bankslips/core/errors.h"
#include "finance/bankslips/template/bancoclass.h"
#include "platform/db/dataset.h"
#include "platform/os/system.h"
#include "platform/report/engine.h"
#include "printforms/boleto/rotina/protecao_pdf.h"
#include "printforms/common/rotina/formatos.h"
#include "printforms/common/rotina/qrcode.h"

namespace orvane::printforms {

namespace fs = std::filesystem;
namespace bs = finance::bankslips;
namespace report = platform::report;
using core::Value;
using platform::db::Dataset;

namespace {

using T = TipoCampo;

// These are the columns of the datasets the template is bound to, so their names are a contract
// with the templates as well as with preparar, which fills them by the same names. Renaming or
// dropping one means changing both sides.
const TabelaCampos kBanco = {
    {"Numero", T::Texto, 20}, {"Digito", T::Texto, 1},   {"Nome", T::Texto, 100},
    {"DirLogo", T::Texto, 254}, {"OrientacoesBanco", T::Texto, 254}, {"CIP", T::Texto, 3},
};

const TabelaCampos kCedente = {
    {"Nome", T::Texto, 100},         {"CodigoCedente", T::Texto, 20}, {"CodigoTransmissao", T::Texto, 20},
    {"Agencia", T::Texto, 5},        {"AgenciaDigito", T::Texto, 2},  {"Conta", T::Texto, 20},
    {"ContaDigito", T::Texto, 2},    {"Modalidade", T::Texto, 20},    {"Convenio", T::Texto, 20},
    {"ResponEmissao", T::Inteiro},   {"CNPJCPF", T::Texto, 18},       {"TipoInscricao", T::Inteiro},
    {"Logradouro", T::Texto, 100},   {"NumeroRes", T::Texto, 10},     {"Complemento", T::Texto, 100},
    {"Bairro", T::Texto, 100},       {"Cidade", T::Texto, 100},       {"UF", T::Texto, 2},
    {"CEP", T::Texto, 9},            {"Telefone", T::Texto, 15},
};

// One row per printed title. The payer and the payer's guarantor are flattened into the row with
// the prefixes Sacado_ and Sacado_Avalista_, so a template needs no further dataset for them.
const TabelaCampos kTitulo = {
    {"NossoNum", T::Texto, 100},
    {"CodCedente", T::Texto, 100},
    {"CodBarras", T::Texto, 100},
    {"LinhaDigitavel", T::Texto, 100},
    {"TipoDoc", T::Texto, 10},
    {"Vencimento", T::DataHora},
    {"DataDocumento", T::DataHora},
    {"NumeroDocumento", T::Texto, 20},
    {"TotalParcelas", T::Inteiro},
    {"Parcela", T::Inteiro},
    {"EspecieDoc", T::Texto, 10},
    {"EspecieMod", T::Texto, 10},
    {"UsoBanco", T::Texto, 4},
    {"Aceite", T::Texto, 3},
    {"DataProcessamento", T::DataHora},
    {"NossoNumero", T::Texto, 20},
    {"Carteira", T::Texto, 20},
    {"ValorDocumento", T::Decimal},
    {"LocalPagamento", T::Texto, 100},
    {"ValorMoraJuros", T::Decimal},
    {"ValorDesconto", T::Decimal},
    {"ValorAbatimento", T::Decimal},
    {"DataMoraJuros", T::DataHora},
    {"DataDesconto", T::DataHora},
    {"DataAbatimento", T::DataHora},
    {"DataProtesto", T::DataHora},
    {"PercentualMulta", T::Real},
    {"Mensagem", T::Texto, 600},
    {"OcorrenciaOriginal", T::Inteiro},
    {"Instrucao1", T::Texto, 300},
    {"Instrucao2", T::Texto, 300},
    {"Instrucao3", T::Texto, 300},
    {"TextoLivre", T::Memo, 2000},
    {"Asbace", T::Texto, 40},
    {"EMV", T::Texto, 500},
    {"ArquivoLogoEmp", T::Texto, 300},
    {"Sacado_NomeSacado", T::Texto, 100},
    {"Sacado_CNPJCPF", T::Texto, 18},
    {"Sacado_Logradouro", T::Texto, 100},
    {"Sacado_Complemento", T::Texto, 100},
    {"Sacado_Numero", T::Texto, 10},
    {"Sacado_Bairro", T::Texto, 100},
    {"Sacado_Cidade", T::Texto, 100},
    {"Sacado_UF", T::Texto, 2},
    {"Sacado_CEP", T::Texto, 9},
    {"Sacado_Fone", T::Texto, 100},
    {"Sacado_Avalista", T::Texto, 100},
    {"Sacado_Avalista_Nome", T::Texto, 100},
    {"Sacado_Avalista_CNPJCPF", T::Texto, 18},
    {"Sacado_Avalista_Logradouro", T::Texto, 100},
    {"Sacado_Avalista_Numero", T::Texto, 10},
    {"Sacado_Avalista_Complemento", T::Texto, 100},
    {"Sacado_Avalista_Bairro", T::Texto, 100},
    {"Sacado_Avalista_Cidade", T::Texto, 100},
    {"Sacado_Avalista_UF", T::Texto, 2},
    {"Sacado_Avalista_CEP", T::Texto, 9},
};

// A separator goes in only once there is text before it, so empty lines at the start vanish while
// inner ones stay: {"", "A", "B"} gives "A" and "B" on two lines, and {"A", "", "B"} keeps the
// gap.
std::string juntarLinhas(const std::vector<std::string>& linhas) {
  std::string s;
  for (const std::string& l : linhas) {
    if (!s.empty()) s += '\n';
    s += l;
  }
  return s;
}

// Reads any numeric alternative of a Value as a double. Blank text counts as 0, and so does an
// alternative not tested here, so a template can pass an unfilled field to FormatFloat.
double comoReal(const Value& v) {
  if (const auto* d = std::get_if<double>(&v)) return *d;
  if (const auto* c = std::get_if<core::Currency>(&v)) return c->toDouble();
  if (const auto* i = std::get_if<std::int32_t>(&v)) return *i;
  if (const auto* l = std::get_if<std::int64_t>(&v)) return static_cast<double>(*l);
  if (const auto* s = std::get_if<std::string>(&v); s && !core::trimBlanks(*s).empty()) return core::parseDouble(*s);
  return 0;
}

// The functions the slip templates call: number masks, dates and documents.
void registrarFuncoesBoleto(report::FunctionSet& f) {
  // A wrong number of arguments throws in each of these functions, so a mistake in a template
  // shows up as an error and not as an odd printout.
  f.add("FormatFloat", [](const std::vector<Value>& a) -> Value {
    if (a.size() != 2) throw std::invalid_argument("FormatFloat recebe a máscara e o valor");
    return FormatarValorMascara(core::displayText(a[0]), comoReal(a[1]));
  });
  f.add("FormatDateTime", [](const std::vector<Value>& a) -> Value {
    if (a.size() != 2) throw std::invalid_argument("FormatDateTime recebe a máscara e a data");
    core::DateTime d;
    // Anything but a date or a date with time prints as empty text, which leaves the place blank
    // for a date that was not filled in.
    if (const auto* x = std::get_if<core::DateTime>(&a[1])) d = *x;
    else if (const auto* y = std::get_if<core::Date>(&a[1])) d = y->dateTime();
    else return std::string();
    // The mask only chooses between two fixed layouts, by whether it asks for hours: "dd/mm/yyyy"
    // takes FormatarData, "dd/mm/yyyy HH:nn" takes FormatarDataHora. It is put in lower case first
    // so that HH counts too.
    const std::string mascara = core::lowerAscii(core::displayText(a[0]));
    return mascara.find("hh") == std::string::npos ? FormatarData(d) : FormatarDataHora(d);
  });
  f.add("FormatarCNPJouCPF", [](const std::vector<Value>& a) -> Value {
    if (a.size() != 1) throw std::invalid_argument("FormatarCNPJouCPF recebe o documento");
    return FormatarCNPJouCPF(core::displayText(a[0]));
  });
}


// The PDF the form itself has just written.
std::string lerArquivo(const fs::path& p) {
  // Binary mode keeps the bytes as they are; text mode would translate line ends on Windows and
  // damage the PDF.
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string base64(const std::vector<unsigned char>& b) {
  static const char k[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((b.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < b.size(); i += 3) {
    // Three bytes are packed into 24 bits and cut into four groups of six; bytes past the end
    // count as 0 and their places become '='. The single byte 0x4D gives v = 0x4D0000, indexes 19
    // and 16, and so "TQ==".
    const unsigned v = (b[i] << 16) | ((i + 1 < b.size() ? b[i + 1] : 0) << 8) | (i + 2 < b.size() ? b[i + 2] : 0);
    out += k[(v >> 18) & 63];
    out += k[(v >> 12) & 63];
    out += i + 1 < b.size() ? k[(v >> 6) & 63] : '=';
    out += i + 2 < b.size() ? k[v & 63] : '=';
  }
  return out;
}

// The file of page `pagina` of an export: the name itself for the first page,
// "-2", "-3"... before the extension for the others.
fs::path arquivoDaPagina(const fs::path& nome, int pagina) {
  if (pagina == 0) return nome;
  // The extension is taken off before the number is appended and then put back: page index 2 of
  // slip.jpg becomes slip-3.jpg.
  fs::path p = nome;
  const std::string ext = p.extension().string();
  p.replace_extension();
  p += "-" + std::to_string(pagina + 1) + ext;
  return p;
}

// The bytes go to a neighbouring ".parcial" file that is then renamed, so an existing destination
// keeps its old content until the new file has been written. A directory that cannot be created is
// not reported here; opening the file fails next and throws.
void gravarArquivo(const fs::path& destino, const std::string& bytes) {
  std::error_code ec;
  if (destino.has_parent_path()) fs::create_directories(destino.parent_path(), ec);
  const fs::path parcial = destino.string() + ".parcial";
  {
    std::ofstream out(parcial, std::ios::binary | std::ios::trunc);
    if (!out) throw EZAZiBoletoFCFR("Não foi possível gravar o arquivo " + destino.string());
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw EZAZiBoletoFCFR("Não foi possível gravar o arquivo " + destino.string());
  }
  // The stream was closed by the end of the block above. That has to come first: closing flushes
  // the last bytes, and Windows does not rename a file that is still open.
  fs::rename(parcial, destino, ec);
  if (ec) {
    // Here ec only keeps remove from throwing; its result is ignored because the error worth
    // reporting is the failed rename.
    fs::remove(parcial, ec);
    throw EZAZiBoletoFCFR("Não foi possível gravar o arquivo " + destino.string());
  }
}

}  // namespace

const TabelaCampos& CamposBanco() { return kBanco; }
const TabelaCampos& CamposCedente() { return kCedente; }
const TabelaCampos& CamposTitulo() { return kTitulo; }

// Tells a template's text by its first meaningful line, skipping blank lines and those starting
// with '#'. Later lines are never looked at, and a text with no meaningful line is not a template.
bool EhModeloRelatorio(std::string_view texto) {
  std::istringstream in{std::string(texto)};
  for (std::string linha; std::getline(in, linha);) {
    const std::string a = core::trimBlanks(core::trimControl(linha));
    if (a.empty() || a[0] == '#') continue;
    // The word must end after its six letters: "report" and "report A4" pass, "reporter" fails
    // because a[6] is 'e'. The size test comes first so that a[6] is read only when it exists.
    return core::startsWithIgnoreCase(a, "report") && (a.size() == 6 || a[6] == ' ' || a[6] == '\t');
  }
  return false;
}

// What outlives a single call. Datasets and pages are renewed on each run, while the template
// stays, so that a background run can use it again.
struct TZAZiBoletoFCFR::Impl {
  Dataset banco, cedente, titulo;
  report::Template modelo;
  bool temModelo = false;
  std::string arquivoModelo;  // the file the template was read from; empty for a text
  std::unique_ptr<report::Document> paginas;
  report::FunctionSet funcoes;
  report::PrintOptions impressao;
};

// The tables are built here as well as before each run, so Tabela returns datasets with their
// columns even before anything is printed. The template functions are registered once and serve
// every later run.
TZAZiBoletoFCFR::TZAZiBoletoFCFR() : impl_(std::make_unique<Impl>()) {
  impl_->banco.name = "Banco";
  impl_->cedente.name = "Cedente";
  impl_->titulo.name = "Titulo";
  RecriarTabela(impl_->banco, kBanco);
  RecriarTabela(impl_->cedente, kCedente);
  RecriarTabela(impl_->titulo, kTitulo);
  registrarFuncoesBoleto(impl_->funcoes);
}

// Defined here because unique_ptr needs the complete Impl to destroy it, and Impl is defined only
// in this source.
TZAZiBoletoFCFR::~TZAZiBoletoFCFR() = default;

// The names are matched without regard to case, and an unknown one is a programming error, hence
// logic_error.
Dataset& TZAZiBoletoFCFR::Tabela(std::string_view nome) {
  if (core::equalsIgnoreCase(nome, "Banco")) return impl_->banco;
  if (core::equalsIgnoreCase(nome, "Cedente")) return impl_->cedente;
  if (core::equalsIgnoreCase(nome, "Titulo")) return impl_->titulo;
  throw std::logic_error("dataset desconhecido: " + std::string(nome));
}

// FastReportFile holds either a path or the template's own text, and containing ".FR3" in any case
// marks it as a path. The result tells which it was: true for a file, false for a text. False is
// not a failure; failures throw.
bool TZAZiBoletoFCFR::CarregaFastReportFile() {
  const std::string valor = core::trimBlanks(FastReportFile);
  if (valor.empty()) throw EZAZiBoletoFCFR("Caminho ou o arquivo de impressão do boleto não assinalado.");
  if (core::upperAscii(FastReportFile).find(".FR3") != std::string::npos) {
    std::error_code ec;
    if (!fs::is_regular_file(fs::path(valor), ec))
      throw EZAZiBoletoFCFR("Caminho do arquivo de impressão do boleto \"" + FastReportFile + "\" inválido.");
    impl_->modelo = report::Template::parse(
        report::readFileBounded(valor, report::kMaxTemplateBytes, "Arquivo de impressão do boleto"), valor);
    // These are set only after parse has returned, so a template that does not parse leaves the
    // previous one and its flags in place.
    impl_->arquivoModelo = valor;
    impl_->temModelo = true;
    return true;
  }
  impl_->modelo = report::Template::parse(FastReportFile, "boleto");
  // With no file name on record, preparar parses a text template again on every run, in thread
  // mode too.
  impl_->arquivoModelo.clear();
  impl_->temModelo = true;
  return false;
}

// Needs a component with at least one title, because the issuer's code is built from title 0, and
// tables already emptied by esvaziar, because rows are only added here. Returns whether the layout
// produced any page.
bool TZAZiBoletoFCFR::preparar() {
  Impl& m = *impl_;
  // In thread mode a template read from a file is parsed once and used again by later runs;
  // outside it the template is loaded afresh every time.
  if (ModoThread) {
    if (core::trimBlanks(m.arquivoModelo).empty() || !m.temModelo) CarregaFastReportFile();
  } else {
    CarregaFastReportFile();
  }

  bs::TZAZiBoleto& boleto = *ZAZiBoleto();
  bs::TZAZiBanco& banco = boleto.Banco();
  bs::TListadeBoletos& lista = boleto.ListadeBoletos();
  const bs::TZAZiCedente& ced = boleto.Cedente();
  const bs::TZAZiTitulo& primeiro = lista.GetObject(0);

  // Banco: one row.
  {
    const int numero = banco.Numero();
    std::string n = std::to_string(numero);
    // Bank numbers are printed with three digits: 1 becomes "001", 21 becomes "021", and 237 stays
    // as it is.
    if (n.size() < 3) n.insert(0, 3 - n.size(), '0');
    const int digito = banco.Digito();
    LinhaRelatorio l(m.banco);
    // A check digit outside 0 to 9 does not fit one numeral and is printed as X.
    l.t("Numero", n)
        .t("Digito", digito >= 0 && digito < 10 ? std::string(1, static_cast<char>('0' + digito)) : std::string("X"))
        .t("Nome", banco.Nome())
        .t("DirLogo", DirLogo())
        .t("OrientacoesBanco", juntarLinhas(banco.OrientacoesBanco()))
        .t("CIP", "");
    l.post();
  }
  // Cedente: one row, its code built for the first title.
  {
    LinhaRelatorio l(m.cedente);
    l.t("Nome", ced.Nome)
        .t("CodigoCedente", banco.MontarCampoCodigoCedente(primeiro))
        .t("CodigoTransmissao", ced.CodigoTransmissao)
        .t("Agencia", ced.Agencia())
        .t("AgenciaDigito", ced.AgenciaDigito)
        .t("Conta", ced.Conta())
        .t("ContaDigito", ced.ContaDigito)
        .t("Modalidade", ced.Modalidade)
        .t("Convenio", ced.Convenio)
        .i("ResponEmissao", static_cast<int>(ced.ResponEmissao))
        .t("CNPJCPF", ced.CNPJCPF())
        .i("TipoInscricao", static_cast<int>(ced.TipoInscricao))
        .t("Logradouro", ced.Logradouro)
        .t("NumeroRes", ced.NumeroRes)
        .t("Complemento", ced.Complemento)
        .t("Bairro", ced.Bairro)
        .t("Cidade", ced.Cidade)
        .t("UF", ced.UF)
        .t("CEP", ced.CEP)
        .t("Telefone", ced.Telefone);
    l.post();
  }
  // Titulo: every title, or only the one of IndiceImprimirIndividual.
  const std::string tipoDoc =
      ced.TipoInscricao == bs::pFisica ? "CPF: " : ced.TipoInscricao == bs::pJuridica ? "CNPJ: " : "DOC.: ";
  // Null unless the bank's class is the Banestes one. The Asbace field below also asks for bank
  // number 21 and stays empty when either test fails.
  auto* banestes = dynamic_cast<bs::TZAZiBancoBanestes*>(&banco.BancoClass());
  // A negative index means all titles: with three in the list the loop runs from 0 to 2, while an
  // index of 1 runs it for title 1 alone.
  const int inicio = IndiceImprimirIndividual < 0 ? 0 : IndiceImprimirIndividual;
  const int fim = IndiceImprimirIndividual < 0 ? lista.Count() - 1 : IndiceImprimirIndividual;
  for (int k = inicio; k <= fim; ++k) {
    bs::TZAZiTitulo& t = lista.GetObject(k);
    // The standard messages are added to a copy. Added to the title's own list, they would pile up
    // with every preview or reprint.
    bs::TStringList mensagens = t.Mensagem;
    boleto.AdicionarMensagensPadroes(t, mensagens);
    LinhaRelatorio l(m.titulo);
    l.t("NossoNum", banco.MontarCampoNossoNumero(t)).t("CodCedente", banco.MontarCampoCodigoCedente(t));
    // Cut to the size of the CodBarras column. The typeable line is built from this same string,
    // so that the two agree.
    const std::string barras = CortarTexto(banco.MontarCodigoBarras(t), 100);
    l.t("CodBarras", barras).t("LinhaDigitavel", banco.MontarLinhaDigitavel(barras, t)).t("TipoDoc", tipoDoc);
    l.d("Vencimento", t.Vencimento()).d("DataDocumento", t.DataDocumento).t("NumeroDocumento", t.NumeroDocumento);
    l.i("TotalParcelas", t.TotalParcelas()).i("Parcela", t.Parcela());
    l.t("EspecieDoc", t.EspecieDoc).t("EspecieMod", t.EspecieMod).t("UsoBanco", t.UsoBanco);
    l.t("Aceite", TextoAceiteTitulo(t)).d("DataProcessamento", t.DataProcessamento);
    l.t("NossoNumero", t.NossoNumero()).t("Carteira", banco.MontarCampoCarteira(t));
    l.c("ValorDocumento", t.ValorDocumento()).t("LocalPagamento", t.LocalPagamento);
    // The title keeps this amount as a double, unlike the discount and the rebate beside it, so it
    // is converted for the Decimal column.
    l.c("ValorMoraJuros", core::Currency::fromDouble(t.ValorMoraJuros));
    l.c("ValorDesconto", t.ValorDesconto).c("ValorAbatimento", t.ValorAbatimento);
    l.d("DataMoraJuros", t.DataMoraJuros).d("DataDesconto", t.DataDesconto).d("DataAbatimento", t.DataAbatimento);
    l.d("DataProtesto", t.DataProtesto()).f("PercentualMulta", t.PercentualMulta);
    l.t("Mensagem", juntarLinhas(mensagens)).i("OcorrenciaOriginal", static_cast<int>(t.OcorrenciaOriginal.Tipo));
    l.t("Instrucao1", t.Instrucao1).t("Instrucao2", t.Instrucao2).t("Instrucao3", t.Instrucao3);
    l.t("TextoLivre", t.TextoLivre);
    l.t("Asbace", banestes && banco.Numero() == 21 ? banestes->CalcularCampoASBACE(t) : std::string());
    l.t("EMV", t.QrCode.emv).t("ArquivoLogoEmp", t.ArquivoLogoEmp);
    const bs::TZAZiSacado& s = t.Sacado;
    l.t("Sacado_NomeSacado", s.NomeSacado).t("Sacado_CNPJCPF", s.CNPJCPF).t("Sacado_Logradouro", s.Logradouro);
    l.t("Sacado_Complemento", s.Complemento).t("Sacado_Numero", s.Numero).t("Sacado_Bairro", s.Bairro);
    l.t("Sacado_Cidade", s.Cidade).t("Sacado_UF", s.UF).t("Sacado_CEP", s.CEP).t("Sacado_Fone", s.Fone);
    const bs::TZAZiSacadoAvalista& a = s.SacadoAvalista;
    l.t("Sacado_Avalista", s.Avalista()).t("Sacado_Avalista_Nome", a.NomeAvalista);
    l.t("Sacado_Avalista_CNPJCPF", a.CNPJCPF).t("Sacado_Avalista_Logradouro", a.Logradouro);
    l.t("Sacado_Avalista_Numero", a.Numero).t("Sacado_Avalista_Complemento", a.Complemento);
    l.t("Sacado_Avalista_Bairro", a.Bairro).t("Sacado_Avalista_Cidade", a.Cidade);
    l.t("Sacado_Avalista_UF", a.UF).t("Sacado_Avalista_CEP", a.CEP);
    l.post();
  }

  report::Report r(m.modelo);
  // The templates refer to the datasets by these names. The report gets the datasets and functions
  // of Impl, which outlive it.
  r.bind("Banco", m.banco);
  r.bind("Titulo", m.titulo);
  r.bind("Cedente", m.cedente);
  r.setFunctions(&m.funcoes);
  const std::vector<std::string> objetos = m.modelo.objectNames();
  // Hooks are attached only to objects the loaded template has, since a template may leave out
  // logos or the PIX picture.
  auto tem = [&objetos](std::string_view nome) {
    for (const std::string& o : objetos)
      if (core::equalsIgnoreCase(o, nome)) return true;
    return false;
  };
  // The bank logo, loaded as the preparation starts, into each logo picture; the
  // bank's name beside a logo picture shows only while there is no logo.
  bs::TPicture logo;
  // The logo is fetched once per run and its bytes are copied into each hook. When none was loaded
  // the bytes are empty, and that same emptiness makes the bank's name visible.
  CarregaLogo(logo, banco.Numero());
  const std::string bytesLogo(logo.Dados.begin(), logo.Dados.end());
  for (const char* nome : {"Logo_1", "Logo_2", "Logo_3"})
    if (tem(nome)) r.onBeforePrint(nome, [bytesLogo](report::ObjectState& s) { s.picture = bytesLogo; });
  for (const char* nome : {"NomeBanco_1", "NomeBanco_2", "NomeBanco_3"})
    if (tem(nome)) {
      const bool semLogo = bytesLogo.empty();
      r.onBeforePrint(nome, [semLogo](report::ObjectState& s) { s.visible = semLogo; });
    }
  // The PIX picture of the title being printed.
  if (tem("ImgEmvQrcode")) {
    // The hook runs during prepare, while the report walks the titles, so it reads EMV from the
    // dataset's current row through a pointer; a value captured here would be the same for every
    // slip.
    Dataset* titulo = &m.titulo;
    r.onBeforePrint("ImgEmvQrcode", [titulo](report::ObjectState& s) {
      const std::string emv = core::trimBlanks(titulo->field("EMV").asString());
      s.visible = !emv.empty();
      // Cleared before the early return, so a title without a PIX text does not show the code of
      // the title before it.
      s.picture.clear();
      if (emv.empty()) return;
      TBitmap bmp;
      DesenharQRCode(emv, bmp, TQRCodeEncoding::qrAuto);
      s.picture = BitmapParaPBM(bmp, 8);
    });
  }
  // The pages are kept in Impl because the output branches, and the caller of PreparedReport, use
  // them after the report object is gone.
  m.paginas = std::make_unique<report::Document>(r.prepare());
  return m.paginas->pageCount() > 0;
}

namespace {

// Has to run before preparar, which only adds rows: without it the slips of the previous run would
// be printed again. The template is left alone on purpose of its reuse in thread mode. Resetting
// the pages ends the life of any document PreparedReport handed out.
void esvaziar(TZAZiBoletoFCFR::Impl& m) {
  RecriarTabela(m.banco, kBanco);
  RecriarTabela(m.cedente, kCedente);
  RecriarTabela(m.titulo, kTitulo);
  m.paginas.reset();
}

}  // namespace

// Writes the prepared pages as a PDF to the stream, or to NomeArquivo() when the stream is null.
// preparar must have run, as the pages are used without a check.
void TZAZiBoletoFCFR::exportarPdf(std::ostream* saida) {
  Impl& m = *impl_;
  const report::PdfInfo info{"Boleto", SoftwareHouse, SoftwareHouse, SoftwareHouse, "Boleto", "Boleto"};
  // The pages go through a file of the user's temporary folder; the protected
  // copy is made from its bytes.
  const fs::path tmp = platform::os::userTempDir() /
                       ("boleto-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + "-" +
                        SenhaProprietarioAleatoria().substr(0, 12) + ".pdf");
  // The object's address and a generated piece in the name keep two exports running at once from
  // writing to the same temporary file.
  m.paginas->writePdf(tmp, info);
  std::string bytes = lerArquivo(tmp);
  std::error_code ec;
  fs::remove(tmp, ec);
  // PdfSenha decides on protection: without it the bytes go out as they were written and
  // PdfSenhaProprietario is not used. With it, a missing owner password is replaced by a generated
  // one.
  if (!PdfSenha.empty())
    bytes = ProtegerPdf(bytes, PdfSenha, PdfSenhaProprietario.empty() ? SenhaProprietarioAleatoria() : PdfSenhaProprietario);
  if (saida) {
    saida->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    saida->flush();
    return;
  }
  gravarArquivo(fs::path(NomeArquivo()), bytes);
}

// The base class's step comes first, before the last run's data is dropped. A run that yields no
// page ends quietly, with nothing printed and no file written.
void TZAZiBoletoFCFR::Imprimir() {
  TZAZiBoletoFCClass::Imprimir();
  Impl& m = *impl_;
  esvaziar(m);
  if (!preparar()) return;

  report::PreviewOptions previa;
  previa.title = TituloPreview.empty() ? std::string("Boleto") : TituloPreview;
  previa.copies = NumCopias < 1 ? 1 : NumCopias;
  if (core::trimBlanks(Impressora).empty()) {
    SelecionarImpressoraPadrao(m.impressao);
  } else {
    // Starting from fresh options drops whatever an earlier run, perhaps with the default printer,
    // had left there. This is also why the dialog and the copies are set only after this block.
    m.impressao = report::PrintOptions{};
    m.impressao.printerName = Impressora;
  }
  // A background run must not wait for someone to answer a dialog, so ModoThread overrides
  // MostrarSetup.
  m.impressao.dialog = MostrarSetup && !ModoThread;
  // A count below one still prints one copy: 0 and -2 both become 1.
  m.impressao.copies = NumCopias < 1 ? 1 : NumCopias;

  switch (Filtro) {
    case bs::fiNenhum:
      // Without a printer the slips are previewed (and may be saved as a PDF
      // from there) instead of refused; a background run cannot show them.
      if (ModoThread || (!MostrarPreview && report::printerInstalled())) {
        report::print(*m.paginas, m.impressao);
      } else if (CustomPreview) {
        // A preview supplied by the caller takes the place of the built-in one and gets the same
        // pages, title and copies.
        CustomPreview->preview(*m.paginas, previa);
      } else {
        report::preview(*m.paginas, previa);
      }
      break;
    // fluxo_ is null in a direct call, which sends the PDF to the file; the stream overload sets
    // it first.
    case bs::fiPDF: exportarPdf(fluxo_); break;
    case bs::fiHTML: {
      // One page after the other, each as the picture the engine draws of it.
      std::string html = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Boleto</title></head><body>\n";
      // The pictures are embedded as base64, so the page is a single file with nothing beside it
      // to lose. The width in millimetres makes each slip print at the size of its page.
      for (int p = 0; p < m.paginas->pageCount(); ++p)
        html += "<div><img alt=\"Boleto\" style=\"width:" + core::formatDouble(m.paginas->pageWidth(p)) +
                "mm\" src=\"data:image/png;base64," + base64(m.paginas->pagePng(p, 110)) + "\"></div>\n";
      html += "</body></html>\n";
      gravarArquivo(fs::path(NomeArquivo()), html);
      break;
    }
    case bs::fiJPG: {
      // One file per page, monochrome, at 160 dots per inch; the engine's quality
      // scale ends at 100.
      for (int p = 0; p < m.paginas->pageCount(); ++p) {
        const std::vector<unsigned char> jpg = m.paginas->pageJpeg(p, 160, 100, true);
        gravarArquivo(arquivoDaPagina(fs::path(NomeArquivo()), p), std::string(jpg.begin(), jpg.end()));
      }
      break;
    }
  }
}

void TZAZiBoletoFCFR::Imprimir(std::ostream& saida) {
  TZAZiBoletoFCClass::Imprimir(saida);
  // Puts Filtro back and forgets the stream when the function is left, also by an exception.
  // Otherwise a later plain Imprimir() would write to a stream that may be gone.
  struct Restaurar {
    TZAZiBoletoFCFR& fc;
    bs::TZAZiBoletoFCFiltro filtro;
    ~Restaurar() {
      fc.Filtro = filtro;
      fc.fluxo_ = nullptr;
    }
  } restaurar{*this, Filtro};
  // Changed only after restaurar has been built, since that object took its copy of the old filter
  // at its construction.
  Filtro = bs::fiPDF;
  fluxo_ = &saida;
  Imprimir();
}

// Prepares the pages without sending them anywhere and returns null when there are none. The
// document still belongs to this object: the next Imprimir or PreparedReport frees it, so the
// caller must neither delete it nor keep it beyond that.
const report::Document* TZAZiBoletoFCFR::PreparedReport() {
  if (!ZAZiBoleto()) throw bs::EZAZiBoleto("Componente não está associado a ZAZiBoleto");
  ZAZiBoleto()->ChecarDadosObrigatorios();
  TZAZiBoletoFCClass::Imprimir();
  esvaziar(*impl_);
  return preparar() ? impl_->paginas.get() : nullptr;
}

}  // namespace orvane::printforms
