/*
 * Turns service invoices (NFS-e) into printed pages: the values of a note are copied into ten
 * in-memory tables, which a report template reads by name. Carregar fills the tables,
 * PrepararDANFSe parses the template, binds the tables and lays out one note after another into a
 * single set of pages, and the public methods preview, print or write those pages as PDF. The
 * tables, the pages and the print options live in Impl and are overwritten by the next
 * preparation. The attached NFS-e component has to be there with its provider, which turns many
 * codes into printed texts.
 */
#include "printforms/nfse/classe/danfse_fr.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/text.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/codes/paises.h"
#include "dfe/nfse/core/componente.h"
#include "platform/db/dataset.h"
#include "platform/report/engine.h"
#include "printforms/common/rotina/formatos.h"
#include "printforms/common/rotina/modelo.h"
#include "printforms/common/rotina/qrcode.h"

namespace orvane::printforms {

namespace danfse_detalhe {

using namespace dfe::nfse;
using core::DateTime;
using core::Value;
using platform::db::Dataset;
using platform::db::FieldDef;
using platform::db::FieldType;
namespace report = platform::report;

// The fields of each table, in order: "Name:T60" (text of 60 characters), "C"
// currency, "I" integer, "X" picture data.
struct TabelaDef {
  const char* nome;
  const char* campos;
};

// The position in this array is also the position of the dataset in Impl::tabelas, so the two are
// walked with one index. Table and field names are matched against those used in Carregar, and a
// field renamed here but not there makes the load throw.
constexpr TabelaDef kTabelas[] = {
    {"Identificacao",
     "id:T10 Numero:T16 Serie:T5 Tipo:T1 Competencia:T20 NumeroNFSe:T16 NFSeSubstituida:T16 DataEmissao:T19 "
     "dhProc:T19 CodigoVerificacao:T50 LinkNFSe:T500"},
    {"Prestador",
     "Cnpj:T18 InscricaoMunicipal:T15 InscricaoEstadual:T20 RazaoSocial:T60 NomeFantasia:T60 Endereco:T60 "
     "Numero:T60 Complemento:T60 Bairro:T60 CodigoMunicipio:T7 UF:T2 CEP:T9 xMunicipio:T60 CodigoPais:T4 "
     "Telefone:T15 Email:T60 RegimeApuracao:T35"},
    {"Tomador",
     "CpfCnpj:T18 InscricaoMunicipal:T15 InscricaoEstadual:T20 RazaoSocial:T60 NomeFantasia:T60 Endereco:T60 "
     "Numero:T60 Complemento:T60 Bairro:T60 CodigoMunicipio:T7 UF:T2 CEP:T9 xMunicipio:T60 CodigoPais:T4 "
     "Telefone:T15 Email:T60"},
    {"Intermediario", "RazaoSocial:T150"},
    {"Servicos",
     "ItemListaServico:T8 CodigoCnae:T15 CodigoNbs:T9 CodigoTributacaoMunicipio:T20 Discriminacao:T4000 "
     "ExigibilidadeISS:T60 CodigoMunicipio:T60 MunicipioIncidencia:T60 CodigoPais:T4 NumeroProcesso:T10 "
     "xItemListaServico:T300 ResponsavelRetencao:T1 Descricao:T80 ValorServicos:C ValorDeducoes:C ValorPis:C "
     "ValorCofins:C ValorInss:C ValorIr:C ValorCsll:C IssRetido:T30 ValorIss:C OutrasRetencoes:C BaseCalculo:C "
     "Aliquota:C ValorLiquidoNfse:C ValorIssRetido:C DescontoCondicionado:C DescontoIncondicionado:C "
     "TotalServicos:C TotalNota:C Tributacao:T1 OutrosDescontos:C DescricaoTotalRetDemo:T19 "
     "DescriçãoTributosFederais:T35 ValorTotalNotaFiscal:C ValorCargaTributaria:C PercentualCargaTributaria:C "
     "FonteCargaTributaria:T10 tribISSQN:T25 tpRetISSQN:T1 CST:T2 vBCPisCofins:C pAliqPis:C pAliqCofins:C "
     "tpRetPisCofins:T1 DescRetPisCofins:T40 vTotTribFed:C vTotTribEst:C vTotTribMun:C"},
    {"ItensServico",
     "DiscriminacaoServico:T4000 Quantidade:T10 ValorUnitario:T30 ValorTotal:T30 Tributavel:T1 Unidade:T3 "
     "Aliquota:T30 AliquotaISSST:T30 ValorISSST:T30 DescontoIncondicionado:T30"},
    {"Parametros",
     "ExigibilidadeISS:T60 CodigoMunicipio:T60 MunicipioIncidencia:T60 MunicipioPrestacao:T60 "
     "OutrasInformacoes:T4000 InformacoesComplementares:T1000 CodigoObra:T60 Art:T60 Imagem:T256 "
     "LogoExpandido:T1 LogoCarregado:X imgPrefeitura:T256 imgLogoNFSe:T256 LogoPrefExpandido:T1 "
     "LogoPrefCarregado:X LogoNFSe:X Nome_Prefeitura:T256 Mensagem0:T60 Sistema:T150 Usuario:T50 Site:T50 "
     "NaturezaOperacao:T50 RegimeEspecialTributacao:T80 OptanteSimplesNacional:T44 IncentivadorCultural:T10 "
     "TipoRecolhimento:T15 id_sis_legado:I ValorCredito:C"},
    {"Transportadora",
     "Cnpj:T18 InscicaoEstadual:T15 RazaoSocial:T60 Placa:T7 Endereco:T60 CodigoMunicipio:I NomeMunicipio:T60 "
     "Sigla:T2 BacenPais:I NomePais:T60 TipoFrete:I"},
    {"CondicaoPagamento", "Condicao:T30 Parcela:T10"},
    {"CondicaoPagamentoParcelas", "Condicao:T30 Parcela:T10 DataVencimento:T19 Valor:C"},
};
constexpr int kQtdTabelas = static_cast<int>(std::size(kTabelas));

// "Cnpj:T18" becomes a text field Cnpj of size 18. Each entry needs its colon: without one, the
// position wraps around and the first letter of the name would be read as the type. Entries are
// split at blanks, so a field name cannot contain one.
std::vector<FieldDef> camposDe(const char* spec) {
  std::vector<FieldDef> out;
  for (const std::string& c : core::split(spec, ' ')) {
    if (c.empty()) continue;
    const std::size_t p = c.find(':');
    const std::string nome = c.substr(0, p);
    switch (c[p + 1]) {
      case 'T': out.push_back(FieldDef::text(nome, std::stoi(c.substr(p + 2)))); break;
      case 'C': out.push_back(FieldDef::of(nome, FieldType::Double)); break;
      case 'I': out.push_back(FieldDef::of(nome, FieldType::Integer)); break;
      // "X" arrives here, as would any other letter.
      default: out.push_back(FieldDef::of(nome, FieldType::Blob)); break;
    }
  }
  return out;
}

// One row being filled: values in field order, texts cut to their field's size.
class Registro {
 public:
  // Starts with one default value per field, so a field that is not set keeps that default in the
  // row. Nothing reaches the dataset before post(), and the dataset has to outlive this object.
  explicit Registro(Dataset& ds) : ds_(ds), v_(static_cast<std::size_t>(ds.fieldCount())) {}
  Registro& t(std::string_view campo, std::string_view texto) {
    const int i = indice(campo);
    // The size comes from the field definition, so widening a printed text means changing its
    // entry in kTabelas; the setter itself needs no change.
    v_[i] = CortarTexto(texto, ds_.fieldDef(i).size);
    return *this;
  }
  Registro& c(std::string_view campo, double valor) {
    v_[indice(campo)] = valor;
    return *this;
  }
  Registro& i(std::string_view campo, int valor) {
    v_[indice(campo)] = static_cast<std::int32_t>(valor);
    return *this;
  }
  Registro& x(std::string_view campo, std::string bytes) {
    v_[indice(campo)] = core::Blob{std::move(bytes)};
    return *this;
  }
  void post() { ds_.appendValues(v_); }

 private:
  int indice(std::string_view campo) const {
    const int i = ds_.fieldIndex(campo);
    // A name absent from the table definition is a programming error and stops the load, instead
    // of leaving a field silently blank on the form.
    if (i < 0) throw std::logic_error("campo sem definição no dataset " + ds_.name + ": " + std::string(campo));
    return i;
  }
  Dataset& ds_;
  std::vector<Value> v_;
};

// The largest template and picture files the form reads; a larger one is
// refused by name before anything is filled.
constexpr std::uintmax_t kMaxModelo = report::kMaxTemplateBytes, kMaxImagem = report::kMaxPictureBytes;

std::string lerBytes(const std::filesystem::path& p, std::uintmax_t limite, const char* oque) {
  std::error_code ec;
  const std::uintmax_t tamanho = std::filesystem::file_size(p, ec);
  // The early check refuses a large file before reading it. The same limit is tested again in the
  // loop, because the size query can fail and the file can grow meanwhile.
  if (!ec && tamanho > limite)
    throw EZAZiNFSeXDANFSeFR(std::string(oque) + " \"" + p.string() + "\" maior que " +
                             std::to_string(limite >> 20) + " MB.");
  // A file that cannot be opened yields an empty string, not an error.
  std::ifstream in(p, std::ios::binary);
  std::string r;
  char buf[65536];
  // The last read usually comes up short and fails, yet its bytes count, hence the gcount test. A
  // file of 70000 bytes is read as 65536 and then 4464; the third read gets nothing and ends the
  // loop.
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    r.append(buf, static_cast<std::size_t>(in.gcount()));
    if (r.size() > limite)
      throw EZAZiNFSeXDANFSeFR(std::string(oque) + " \"" + p.string() + "\" maior que " +
                               std::to_string(limite >> 20) + " MB.");
  }
  return r;
}

// A picture given as a file name, or as its bytes.
std::string imagemDe(const std::string& s) {
  std::error_code ec;
  // Only an existing regular file is read; any other string comes back unchanged as the picture
  // itself. The length test keeps long picture data from being handed to the file system as a
  // path.
  if (!s.empty() && s.size() < 4096 && std::filesystem::is_regular_file(s, ec))
    return lerBytes(s, kMaxImagem, "Arquivo de imagem do DANFSe");
  return s;
}

// "0000.00000000123": zero-filled to 15, the first four, a point, the next eleven.
std::string numeroNFSe(const std::string& n, bool formatar) {
  if (!formatar) return n;
  std::string t = core::trimControl(n);
  // A number longer than 15 characters keeps its first 15 and loses the rest.
  t = t.size() >= 15 ? t.substr(0, 15) : std::string(15 - t.size(), '0') + t;
  return t.substr(0, 4) + "." + t.substr(4, 11);
}

std::string dataOuDataHora(DateTime d) {
  if (d.isEmpty()) return {};
  const core::CivilDateTime c = d.civil();
  // Only the hour is tested: 14:05 prints date and time, while a value at hour 0 prints the date
  // alone.
  return c.hour != 0 ? FormatarData(d) + " " + FormatarHora(d) : FormatarData(d);
}

std::string cep(const std::string& s) {
  const std::string d = SomenteNumeros(s);
  // Anything other than eight digits is returned as it was given, with its own punctuation.
  return d.size() == 8 ? FormatarCEP(d) : s;
}

std::string valorTexto(double v) { return FormatarValorMascara(",0.00", v); }

// Every occurrence of the provider's line-break marker, in any case, becomes a
// carriage return.
std::string quebrasDeLinha(const std::string& s, const std::string& marca) {
  // An empty marker would be found at the same position again and again, and the loop below would
  // never end.
  if (marca.empty()) return s;
  // The search runs on upper-case copies while the pieces are cut from the original, so the text
  // keeps its case. This needs copies of the same length, with equal positions. With the marker
  // "lf", "aLFblfc" becomes three pieces, a, b and c, parted by carriage returns.
  const std::string alvo = core::upperAscii(s), m = core::upperAscii(marca);
  std::string r;
  std::size_t de = 0;
  for (std::size_t p = alvo.find(m); p != std::string::npos; p = alvo.find(m, de)) {
    r.append(s, de, p - de).push_back('\r');
    de = p + m.size();
  }
  // Adds what follows the last marker, or the whole text when none was found.
  return r.append(s, de, std::string::npos);
}

}  // namespace danfse_detalhe

using namespace danfse_detalhe;

// The state that survives between calls. A template error leaves the earlier pages in place, since
// they are dropped only after the template has been parsed.
struct TZAZiNFSeXDANFSeFR::Impl {
  Impl() {
    // The number mask of the amounts.
    funcoes.add("FormatFloat", [](const std::vector<Value>& a) -> Value {
      if (a.size() != 2) throw std::invalid_argument("FormatFloat recebe a máscara e o valor");
      double v = 0;
      // The template may pass a real or an integer field. A value of another kind, such as an
      // empty one, is formatted as zero.
      if (const auto* d = std::get_if<double>(&a[1])) v = *d;
      else if (const auto* i = std::get_if<std::int32_t>(&a[1])) v = *i;
      return FormatarValorMascara(core::displayText(a[0]), v);
    });
  }
  report::FunctionSet funcoes;
  // Parallel to kTabelas: tabelas[k] has the name and the fields of kTabelas[k].
  Dataset tabelas[kQtdTabelas];
  // Null until a note has been laid out, and again from the start of a new layout until its first
  // note is done.
  std::unique_ptr<report::Document> paginas;
  report::PrintOptions impressao;
  // Set by Carregar for the note being loaded and read by PrepararDANFSe, which then relabels the
  // issue date.
  bool semNumero = false;

  Dataset& tabela(std::string_view nome) {
    for (int k = 0; k < kQtdTabelas; ++k)
      if (core::equalsIgnoreCase(kTabelas[k].nome, nome)) return tabelas[k];
    throw std::logic_error("dataset desconhecido: " + std::string(nome));
  }
  // Hands out a table for refilling. Closing it, defining its fields again and reopening it drops
  // the rows of the preceding note; without this, each note would also print the rows of those
  // before it. The definition is found by comparing addresses, as the dataset does not know its
  // index.
  Dataset& vazia(std::string_view nome) {
    Dataset& ds = tabela(nome);
    ds.close();
    for (int k = 0; k < kQtdTabelas; ++k)
      if (&tabelas[k] == &ds) ds.defineFields(camposDe(kTabelas[k].campos));
    ds.open();
    return ds;
  }
};

// The tables are named, defined and open from the start, so Tabela gives a usable empty dataset
// even before anything is loaded. The name also appears in the error of Registro::indice.
TZAZiNFSeXDANFSeFR::TZAZiNFSeXDANFSeFR() : impl_(std::make_unique<Impl>()) {
  for (int k = 0; k < kQtdTabelas; ++k) {
    Dataset& ds = impl_->tabelas[k];
    ds.name = kTabelas[k].nome;
    ds.defineFields(camposDe(kTabelas[k].campos));
    ds.open();
  }
}

TZAZiNFSeXDANFSeFR::~TZAZiNFSeXDANFSeFR() = default;

platform::db::Dataset& TZAZiNFSeXDANFSeFR::Tabela(std::string_view nome) { return impl_->tabela(nome); }

// Replaces the contents of all ten tables with those of one note. Provedor is read here for the
// form of the competence date, so the print methods copy it from the settings before they start a
// preparation.
void TZAZiNFSeXDANFSeFR::Carregar(const TNFSe& n) {
  TZAZiNFSeX* comp = ZAZiNFSe();
  if (!comp || !comp->Provider()) throw EZAZiNFSeXDANFSeFR("Propriedade ZAZiNFSe não assinalada.");
  IZAZiNFSeXProvider& p = *comp->Provider();
  Impl& m = *impl_;
  bool ok = true;

  {  // Identificacao
    Registro r(m.vazia("Identificacao"));
    const core::CivilDateTime c = n.Competencia.civil();
    char comp1[16];
    // For 5 March 2024 this provider's notes show "05/03/2024" and the others "03/2024".
    if (Provedor == TnfseProvedor::proISSNet) std::snprintf(comp1, sizeof comp1, "%02d/%02d/%04d", c.day, c.month, c.year);
    else std::snprintf(comp1, sizeof comp1, "%02d/%04d", c.month, c.year);
    // A note without a number is still a provisional receipt (RPS): its number is left blank and
    // the date printed is that of the RPS.
    m.semNumero = core::trimControl(n.Numero).empty();
    r.t("id", n.IdentificacaoRps.Numero + n.IdentificacaoRps.Serie)
        .t("Numero", numeroNFSe(n.IdentificacaoRps.Numero, FormatarNumeroDocumentoNFSe))
        .t("Serie", n.IdentificacaoRps.Serie)
        .t("Competencia", n.Competencia.isEmpty() ? std::string() : std::string(comp1))
        .t("NumeroNFSe", m.semNumero ? std::string() : numeroNFSe(n.Numero, FormatarNumeroDocumentoNFSe))
        .t("NFSeSubstituida", n.NfseSubstituida.empty() ? std::string()
                                                        : numeroNFSe(n.NfseSubstituida, FormatarNumeroDocumentoNFSe))
        .t("DataEmissao", m.semNumero ? FormatarData(n.DataEmissaoRps) : dataOuDataHora(n.DataEmissao))
        .t("dhProc", dataOuDataHora(n.infNFSe.dhProc))
        .t("CodigoVerificacao", n.CodigoVerificacao)
        .t("LinkNFSe", n.Link)
        .post();
  }
  {  // Prestador: the configured issuer's address replaces the document's.
    Registro r(m.vazia("Prestador"));
    const TDadosPrestador& d = n.Prestador;
    std::string regime = "-";
    // The dash stays for every other kind of taxpayer, since the choice of assessment regime is
    // printed only for ME/EPP companies under Simples Nacional.
    if (n.OptanteSN == TOptanteSN::osnOptanteMEEPP)
      regime = n.RegimeApuracaoSN == TRegimeApuracaoSN::raFederaisMunicipalpeloSN ? "Federais e Municipal pelo SN"
               : n.RegimeApuracaoSN == TRegimeApuracaoSN::raFederaisSN           ? "Federais pelo SN"
                                                                                   : "Federais e Municipal fora SN";
    // The state registration as stored (no state mask is kept in the system).
    auto ie = [](const std::string& v, const std::string&) { return core::trimControl(v); };
    const TEmitenteConfNFSe& e = comp->Configuracoes.Geral.Emitente;
    // The address alone decides, but it switches the whole block: with it filled in the settings,
    // CNPJ, names, registrations, telephone and e-mail come from there too, even those that are
    // blank. Without it they all come from the note.
    if (!e.DadosEmitente.Endereco.empty()) {
      const auto& x = e.DadosEmitente;
      r.t("Cnpj", FormatarCNPJ(SomenteNumeros(e.CNPJ))).t("InscricaoMunicipal", e.InscMun).t("RazaoSocial", e.RazSocial)
          .t("NomeFantasia", x.NomeFantasia).t("InscricaoEstadual", ie(x.InscricaoEstadual, x.UF))
          .t("Endereco", x.Endereco).t("Numero", x.Numero).t("Complemento", x.Complemento).t("Bairro", x.Bairro)
          .t("CodigoMunicipio", x.CodigoMunicipio).t("UF", x.UF).t("CEP", cep(x.CEP)).t("xMunicipio", x.Municipio)
          .t("Telefone", FormatarFone(x.Telefone)).t("Email", x.Email);
    } else {
      r.t("Cnpj", FormatarCNPJ(SomenteNumeros(d.IdentificacaoPrestador.CpfCnpj)))
          .t("InscricaoMunicipal", d.IdentificacaoPrestador.InscricaoMunicipal)
          .t("InscricaoEstadual", ie(d.IdentificacaoPrestador.InscricaoEstadual, d.Endereco.UF))
          .t("RazaoSocial", d.RazaoSocial).t("NomeFantasia", d.NomeFantasia).t("Endereco", d.Endereco.Endereco)
          .t("Numero", d.Endereco.Numero).t("Complemento", d.Endereco.Complemento).t("Bairro", d.Endereco.Bairro)
          .t("CodigoMunicipio", d.Endereco.CodigoMunicipio).t("UF", d.Endereco.UF).t("CEP", cep(d.Endereco.CEP))
          .t("xMunicipio", d.Endereco.xMunicipio).t("Telefone", FormatarFone(d.Contato.Telefone))
          .t("Email", d.Contato.Email);
    }
    // Country code and assessment regime come from the note in both cases.
    r.t("CodigoPais", std::to_string(d.Endereco.CodigoPais)).t("RegimeApuracao", regime).post();
  }
  {  // Tomador
    Registro r(m.vazia("Tomador"));
    const TDadosTomador& t = n.Tomador;
    const std::string doc = SomenteNumeros(t.IdentificacaoTomador.CpfCnpj);
    // Up to eleven digits a CPF (one that lost its leading zeros gets them
    // back), more a CNPJ.
    r.t("CpfCnpj", doc.empty()        ? std::string()
                   : doc.size() < 12 ? FormatarCNPJouCPF(std::string(11 - std::min<std::size_t>(doc.size(), 11), '0') + doc)
                                     : FormatarCNPJ(doc))
        .t("InscricaoMunicipal", t.IdentificacaoTomador.InscricaoMunicipal)
        .t("InscricaoEstadual", t.IdentificacaoTomador.InscricaoEstadual).t("RazaoSocial", t.RazaoSocial)
        .t("Endereco", t.Endereco.Endereco).t("Numero", t.Endereco.Numero).t("Complemento", t.Endereco.Complemento)
        .t("Bairro", t.Endereco.Bairro).t("CodigoMunicipio", t.Endereco.CodigoMunicipio).t("UF", t.Endereco.UF)
        .t("CEP", cep(t.Endereco.CEP)).t("xMunicipio", t.Endereco.xMunicipio)
        .t("CodigoPais", std::to_string(t.Endereco.CodigoPais)).t("Telefone", FormatarFone(t.Contato.Telefone))
        .t("Email", t.Contato.Email)
        .post();
  }
  // One row is posted even when the note has no intermediary; the name is then empty.
  Registro(m.vazia("Intermediario")).t("RazaoSocial", n.Intermediario.RazaoSocial).post();
  {  // Servicos
    TNFSe& doc = const_cast<TNFSe&>(n);
    const TDadosServico& s = n.Servico;
    const TValores& v = s.Valores;
    Registro r(m.vazia("Servicos"));
    // Code and description of the listed service are taken from the same place, either the first
    // item or the service header, so they cannot disagree. The count is tested first because an
    // empty list has no item 0.
    const bool itemSemDescricao = s.ItemServico.Count() == 0 || s.ItemServico[0].xItemListaServico.empty();
    const std::string discr = quebrasDeLinha(s.Discriminacao, p.ConfigGeral().QuebradeLinha);
    // Chooses the two headings of the federal taxes block: withheld ISS gives the "retenções"
    // wording, any other situation the "demonstrativo" wording.
    const bool retido = v.IssRetido == TnfseSituacaoTributaria::stRetencao;
    using TI = TtribISSQN;
    // Three values have their own text below; every other value prints as "Não Incidência".
    const TI ti = v.tribMun.tribISSQN;
    r.t("ItemListaServico", itemSemDescricao ? s.ItemListaServico : s.ItemServico[0].ItemListaServico)
        .t("xItemListaServico", itemSemDescricao ? s.xItemListaServico : s.ItemServico[0].xItemListaServico)
        .t("CodigoCnae", s.CodigoCnae).t("CodigoNbs", s.CodigoNBS)
        .t("CodigoTributacaoMunicipio", s.CodigoTributacaoMunicipio).t("Discriminacao", discr)
        .t("CodigoPais", CodPaisToNomePais(s.CodigoPais)).t("NumeroProcesso", s.NumeroProcesso)
        .t("ResponsavelRetencao", p.ResponsavelRetencaoToStr(s.ResponsavelRetencao)).t("Descricao", s.Descricao)
        .c("ValorServicos", v.ValorServicos).c("ValorDeducoes", v.ValorDeducoes).c("ValorPis", v.ValorPis)
        .c("ValorCofins", v.ValorCofins).c("ValorInss", v.ValorInss).c("ValorIr", v.ValorIr).c("ValorCsll", v.ValorCsll)
        .t("IssRetido", p.SituacaoTributariaDescricao(v.IssRetido)).c("OutrasRetencoes", v.OutrasRetencoes)
        .c("ValorIssRetido", v.ValorIssRetido).c("DescontoCondicionado", v.DescontoCondicionado)
        .c("DescontoIncondicionado", v.DescontoIncondicionado).t("Tributacao", p.TributacaoToStr(s.Tributacao))
        .c("OutrosDescontos", v.OutrosDescontos)
        .t("DescricaoTotalRetDemo", retido ? "TOTAL RETENÇÕES" : "TOTAL DEMONSTRATIVO")
        .t("DescriçãoTributosFederais", retido ? "RETENÇÕES DOS TRIBUTOS FEDERAIS" : "DEMONSTRATIVO DOS TRIBUTOS FEDERAIS")
        .c("ValorTotalNotaFiscal", v.ValorTotalNotaFiscal).c("ValorCargaTributaria", s.ValorCargaTributaria)
        .c("PercentualCargaTributaria", s.PercentualCargaTributaria).t("FonteCargaTributaria", s.FonteCargaTributaria)
        .t("tribISSQN", ti == TI::tiOperacaoTributavel ? "Operação Tributável"
                        : ti == TI::tiImunidade        ? "Imunidade"
                        : ti == TI::tiExportacao       ? "Exportação"
                                                       : "Não Incidência")
        .t("tpRetISSQN", tpRetISSQNToStr(v.tribMun.tpRetISSQN)).t("CST", CSTToStr(v.tribFed.CST))
        .c("vBCPisCofins", v.tribFed.vBCPisCofins).c("pAliqPis", v.tribFed.pAliqPis)
        .c("pAliqCofins", v.tribFed.pAliqCofins).t("tpRetPisCofins", tpRetPisCofinsToStr(v.tribFed.tpRetPisCofins))
        .t("DescRetPisCofins", tpRetPisCofinsDescricao(v.tribFed.tpRetPisCofins))
        .c("vTotTribFed", v.totTrib.vTotTribFed).c("vTotTribEst", v.totTrib.vTotTribEst)
        .c("vTotTribMun", v.totTrib.vTotTribMun);
    // The authority's values, when it gave its ISS.
    const TValoresNfse& a = n.ValoresNfse;
    // The ISS amount decides for the whole group: ISS, base, rate and net value come either from
    // the authority's figures or from the service's, with the service's rate standing in when the
    // authority's is zero.
    if (a.ValorIss > 0) {
      // A net value of zero is replaced by the service's net value or, failing that, by the
      // authority's base: with 0 and 1000.00 it becomes 1000.00. It is written into the note
      // itself, where the row below reads it, and it stays there after printing.
      if (a.ValorLiquidoNfse == 0)
        doc.ValoresNfse.ValorLiquidoNfse = v.ValorLiquidoNfse > 0 ? v.ValorLiquidoNfse : a.BaseCalculo;
      r.c("ValorIss", a.ValorIss).c("BaseCalculo", a.BaseCalculo)
          .c("Aliquota", a.Aliquota != 0 ? a.Aliquota : v.Aliquota)
          .c("ValorLiquidoNfse", n.ValoresNfse.ValorLiquidoNfse);
    } else {
      r.c("ValorIss", v.ValorIss).c("BaseCalculo", v.BaseCalculo).c("Aliquota", v.Aliquota)
          .c("ValorLiquidoNfse", v.ValorLiquidoNfse);
    }
    r.post();
  }
  {  // ItensServico
    // A note without items leaves this table empty; PrepararDANFSe looks at the row count to
    // decide whether Memo13 is shown.
    Dataset& ds = m.vazia("ItensServico");
    for (std::size_t k = 0; k < n.Servico.ItemServico.Count(); ++k) {
      const TItemServicoCollectionItem& it = n.Servico.ItemServico[k];
      // A fresh row for each item, so no value carries over from the one before. The numbers are
      // formatted here because the fields of this table are texts, which the template prints as
      // they are.
      Registro(ds)
          .t("DiscriminacaoServico", it.Descricao).t("Quantidade", core::formatDouble(it.Quantidade, ','))
          .t("ValorUnitario", valorTexto(it.ValorUnitario)).t("ValorTotal", valorTexto(it.ValorTotal))
          .t("Tributavel", p.SimNaoDescricao(it.Tributavel)).t("Unidade", it.Unidade)
          .t("Aliquota", FormatarValorMascara("0.00", it.Aliquota))
          .t("AliquotaISSST", FormatarValorMascara("0.00", it.AliqISSST))
          .t("ValorISSST", FormatarValorMascara("0.00", it.ValorISSST))
          .t("DescontoIncondicionado", FormatarValorMascara("0.00", it.DescontoIncondicionado))
          .post();
    }
  }
  {  // Parametros
    Registro r(m.vazia("Parametros"));
    // Any one of four signs is enough: the component's own flag, a cancellation date, the status
    // of the note or the status of the RPS.
    const bool cancelada = Cancelada || !n.NfseCancelamento.DataHora.isEmpty() ||
                           n.SituacaoNfse == TStatusNFSe::snCancelado || n.StatusRps == TStatusRPS::srCancelado;
    std::string msg = cancelada ? "NFSe CANCELADA" : "";
    // The line break goes between the two messages, and trimming removes it when there is no
    // cancellation text. Together they take 14 + 2 + 42 = 58 characters and the field holds 60, so
    // a longer wording would be cut.
    if (comp->Configuracoes.WebServices.Ambiente == dfe::TZAZiTipoAmbiente::taHomologacao)
      msg = core::trimControl(msg + "\r\n" + "AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL");
    const std::string& sistema = Sistema;
    // Any value other than the two tested below prints as "MicroEmpresa EPP". The MEI text has 44
    // characters, exactly the size of its field.
    const TOptanteSN o = n.OptanteSN;
    r.t("ExigibilidadeISS", p.ExigibilidadeISSDescricao(n.Servico.ExigibilidadeISS))
        .t("CodigoMunicipio", std::to_string(n.Servico.MunicipioIncidencia))
        .t("MunicipioIncidencia", n.Servico.xMunicipioIncidencia)
        .t("MunicipioPrestacao", n.Servico.MunicipioPrestacaoServico).t("OutrasInformacoes", n.OutrasInformacoes)
        .t("InformacoesComplementares", n.InformacoesComplementares).t("CodigoObra", n.ConstrucaoCivil.CodigoObra)
        .t("Art", n.ConstrucaoCivil.Art).t("LogoExpandido", ExpandeLogoMarca ? "0" : "1")
        .t("LogoPrefExpandido", ExpandeLogoMarca ? "0" : "1").t("Nome_Prefeitura", Prefeitura).t("Mensagem0", msg)
        .t("Sistema", sistema).t("Usuario", Usuario).t("Site", Site)
        .t("NaturezaOperacao", p.NaturezaOperacaoDescricao(n.NaturezaOperacao))
        .t("RegimeEspecialTributacao", p.RegimeEspecialTributacaoDescricao(n.RegimeEspecialTributacao))
        // Left blank where the family's printed form does not show the option.
        .t("OptanteSimplesNacional", !p.ConfigGeral().ImprimirOptanteSN ? ""
                                     : o == TOptanteSN::osnNaoOptante    ? "Não Optante"
                                     : o == TOptanteSN::osnOptanteMEI ? "Optante - Microempreendedor Individual (MEI)"
                                                                      : "Optante - MicroEmpresa EPP")
        .t("IncentivadorCultural", p.SimNaoDescricao(n.IncentivadorCultural))
        .t("TipoRecolhimento", n.TipoRecolhimento).i("id_sis_legado", n.id_sis_legado)
        .c("ValorCredito", n.ValorCredito);
    // Prestador here is the component's own property, not the issuer of the note. The text field
    // receives the property as given and the picture field the bytes; with a blank property
    // neither is set.
    if (!Prestador.Logo.empty()) r.t("Imagem", Prestador.Logo).x("LogoCarregado", imagemDe(Prestador.Logo));
    if (!Logo.empty()) r.t("imgPrefeitura", Logo).x("LogoPrefCarregado", imagemDe(Logo));
    if (!LogoNFSe.empty()) r.t("imgLogoNFSe", LogoNFSe).x("LogoNFSe", imagemDe(LogoNFSe));
    r.post();
  }
  {  // Transportadora
    const TDadosTransportadora& t = n.Transportadora;
    // One row is always posted. The freight type becomes 0 when the provider pays and 1 in every
    // other case.
    Registro(m.vazia("Transportadora"))
        .t("Cnpj", t.xCpfCnpjTrans).t("InscicaoEstadual", t.xInscEstTrans).t("RazaoSocial", t.xNomeTrans)
        .t("Placa", t.xPlacaTrans).t("Endereco", t.xEndTrans).i("CodigoMunicipio", t.cMunTrans)
        .t("NomeMunicipio", t.xMunTrans).t("Sigla", t.xUFTrans).i("BacenPais", t.cPaisTrans)
        .t("NomePais", t.xPaisTrans).i("TipoFrete", t.vTipoFreteTrans == TnfseFrete::tfPrestador ? 0 : 1)
        .post();
  }
  {  // CondicaoPagamento and its instalments
    const TCondicaoPagamento& c = n.CondicaoPagamento;
    Registro(m.vazia("CondicaoPagamento"))
        .t("Condicao", p.CondicaoPagToStr(c.Condicao)).t("Parcela", std::to_string(c.QtdParcela)).post();
    // One row per instalment; a note without instalments leaves this table empty while
    // CondicaoPagamento still has its single row.
    Dataset& ds = m.vazia("CondicaoPagamentoParcelas");
    for (std::size_t k = 0; k < c.Parcelas.Count(); ++k)
      Registro(ds)
          .t("Condicao", p.CondicaoPagToStr(c.Parcelas[k].Condicao)).t("Parcela", c.Parcelas[k].Parcela)
          .t("DataVencimento", FormatarData(c.Parcelas[k].DataVencimento)).c("Valor", c.Parcelas[k].Valor)
          .post();
  }
  (void)ok;
}

namespace danfse_detalhe {

// A margin of the component replaces the template's when above 0 and other than
// the report base's default for that side (8, 8, 6 and 5.1 mm), which leaves the
// template's own.
double margemDANFSe(double valor, double padrao) {
  // With a default of 5.1, a margin of 7 is returned as 7, while 5.1 and 0 both return 0.0.
  // Setting the default value explicitly therefore has the same effect as leaving it alone. The
  // comparison allows a tiny difference because the values are floating point.
  return valor > 0 && std::abs(valor - padrao) > 1e-9 ? valor : 0.0;
}

// Accepts the template either as a path ending in ".fr3" or as its text. The margins are applied
// to the text before parsing, so both kinds are treated alike.
report::Template modeloDe(const std::string& propriedade, const dfe::TZAZiDFeReport& dono) {
  if (core::trimBlanks(propriedade).empty())
    throw EZAZiNFSeXDANFSeFR("Caminho do arquivo de impressão do DANFSe não assinalado.");
  // The length is checked first because size() - 4 on a shorter string would wrap around and make
  // substr throw.
  const std::string fim = propriedade.size() >= 4 ? core::upperAscii(propriedade.substr(propriedade.size() - 4)) : "";
  std::string texto = propriedade, origem;
  if (fim == ".FR3") {
    std::error_code ec;
    // A text with this ending is always taken as a path, so a missing file is reported with its
    // name instead of being parsed as a template.
    if (!std::filesystem::is_regular_file(propriedade, ec))
      throw EZAZiNFSeXDANFSeFR("Caminho do arquivo de impressão do DANFSe \"" + propriedade + "\" inválido.");
    texto = lerBytes(propriedade, kMaxModelo, "Arquivo de impressão do DANFSe");
    origem = propriedade;
  }
  return report::Template::parse(
      ComMargens(texto, margemDANFSe(dono.MargemEsquerda, 6), margemDANFSe(dono.MargemSuperior, 8),
                 margemDANFSe(dono.MargemDireita, 5.1), margemDANFSe(dono.MargemInferior, 8)),
      origem);
}

}  // namespace danfse_detalhe

// Lays out the given note or, without one, the loaded notes that FIndexImpressaoIndividual
// selects: below 1 all of them, otherwise the one at that position counted from 1. False means
// there was no note to lay out; template, component and file problems come as exceptions.
bool TZAZiNFSeXDANFSeFR::PrepararDANFSe(const TNFSe* doc) {
  Impl& m = *impl_;
  const report::Template t = modeloDe(FastFile, *this);
  if (core::trimBlanks(Impressora).empty()) {
    SelecionarImpressoraPadrao(m.impressao);
  } else {
    // Starts from fresh options, so nothing remains from a default printer selected by an earlier
    // call.
    m.impressao = report::PrintOptions{};
    m.impressao.printerName = Impressora;
  }
  // Copies and dialog are set after the printer is chosen, since the branch above may have
  // replaced the whole options object. A count below 1 becomes 1.
  m.impressao.copies = NumCopias < 1 ? 1 : NumCopias;
  m.impressao.dialog = MostraSetup;
  const std::vector<std::string> objetos = t.objectNames();
  // Templates differ in the objects they contain, so each rule below is attached only where its
  // object exists.
  auto tem = [&](std::string_view nome) {
    for (const std::string& o : objetos)
      if (core::equalsIgnoreCase(o, nome)) return true;
    return false;
  };
  // Pages of the previous preparation are dropped here; pointers handed out by PreparedReport end
  // with them.
  m.paginas.reset();
  auto um = [&](const TNFSe& n) {
    // Has to run before anything else in this step: it refills the tables bound below, sets
    // semNumero, and throws when the component is missing, which is why the settings can be read
    // further on without a test.
    Carregar(n);
    report::Report r(t);
    for (int k = 0; k < kQtdTabelas; ++k) r.bind(kTabelas[k].nome, m.tabelas[k]);
    r.setFunctions(&m.funcoes);
    const bool homologacao = ZAZiNFSe()->Configuracoes.WebServices.Ambiente == dfe::TZAZiTipoAmbiente::taHomologacao;
    // For this one provider no rule is attached to these objects, so their visibility stays as the
    // template defines it.
    if (Provedor != TnfseProvedor::proEL) {
      for (const char* o : {"Memo23", "Memo75", "Memo77", "Memo68", "Memo73"})
        if (tem(o)) r.onBeforePrint(o, [c = ImprimeCanhoto](report::ObjectState& s) { s.visible = c; });
      if (tem("mHomologacao")) r.onBeforePrint("mHomologacao", [homologacao](report::ObjectState& s) { s.visible = homologacao; });
    }
    if (tem("Memo13")) {
      // Both conditions are needed: item rows alone do not hide Memo13 when the template has no
      // Page2 to go with them.
      const bool esconder = m.tabela("ItensServico").recordCount() > 0 && tem("Page2");
      r.onBeforePrint("Memo13", [esconder](report::ObjectState& s) { s.visible = !esconder; });
    }
    if (m.semNumero && tem("Memo12")) r.onBeforePrint("Memo12", [](report::ObjectState& s) { s.text = "Data do RPS"; });
    if (tem("imgQrCode")) {
      const std::string link = n.Link;
      std::string imagem;
      // Without a link no code is drawn; the image stays empty and the handler below hides the
      // object.
      if (!core::trimBlanks(link).empty()) {
        TBitmap bmp;
        DesenharQRCode(link, bmp, TQRCodeEncoding::qrAuto);
        imagem = BitmapParaPBM(bmp, 8);
      }
      // The image is captured by value because the handler runs during prepare(), after this block
      // and its local variables are gone.
      r.onBeforePrint("imgQrCode", [imagem](report::ObjectState& s) {
        s.visible = !imagem.empty();
        s.picture = imagem;
      });
    }
    // The pages must be laid out before the next note is loaded, since all notes share the same
    // tables.
    report::Document d = r.prepare();
    // The first note creates the document and the later ones are appended, so a batch is previewed
    // or printed as one job.
    if (!m.paginas) m.paginas = std::make_unique<report::Document>(std::move(d));
    else m.paginas->append(d);
    return true;
  };
  // A given note takes precedence over the index, but Carregar still needs the attached component
  // for its provider and settings.
  if (doc) return um(*doc);
  TZAZiNFSeX* comp = ZAZiNFSe();
  if (!comp) throw EZAZiNFSeXDANFSeFR("Propriedade ZAZiNFSe não assinalada.");
  const int total = static_cast<int>(comp->NotasFiscais.Count());
  if (FIndexImpressaoIndividual < 1) {
    bool ok = false;
    // With no loaded notes the loop does not run, the result is false and there are no pages.
    for (int k = 0; k < total; ++k) ok = um(comp->NotasFiscais[static_cast<std::size_t>(k)].NFSe());
    return ok;
  }
  if (FIndexImpressaoIndividual > total) return false;
  return um(comp->NotasFiscais[static_cast<std::size_t>(FIndexImpressaoIndividual - 1)].NFSe());
}

// Prepares anew at each call, following the current FIndexImpressaoIndividual. Every failure
// becomes null, so the reason is not available here. The component keeps ownership of the pages,
// and the pointer is good only until the next preparation.
const platform::report::Document* TZAZiNFSeXDANFSeFR::PreparedReport() {
  if (core::trimBlanks(FastFile).empty()) return nullptr;
  try {
    return PrepararDANFSe(nullptr) ? impl_->paginas.get() : nullptr;
  } catch (const std::exception&) {
    return nullptr;
  }
}

void TZAZiNFSeXDANFSeFR::ImprimirDANFSe(const TNFSe* nfse) {
  if (ZAZiNFSe()) Provedor = ZAZiNFSe()->Configuracoes.Geral.Provedor;
  // Below 1, so a call without a note covers all the loaded ones, whatever position an earlier PDF
  // run left behind.
  FIndexImpressaoIndividual = -1;
  if (!PrepararDANFSe(nfse) || !impl_->paginas || impl_->paginas->pageCount() == 0) return;
  report::PreviewOptions o;
  o.title = "DANFSe";
  // The preview gets the same copy count as the print options.
  o.copies = impl_->impressao.copies;
  report::printOrPreview(*impl_->paginas, impl_->impressao, o, MostraPreview);
}

void TZAZiNFSeXDANFSeFR::ImprimirDANFSePDF(const TNFSe* nfse) {
  TZAZiNFSeX* comp = ZAZiNFSe();
  if (!comp) throw EZAZiNFSeXDANFSeFR("Propriedade ZAZiNFSe não assinalada.");
  Provedor = comp->Configuracoes.Geral.Provedor;
  const int total = static_cast<int>(comp->NotasFiscais.Count());
  for (int k = 1; k <= total; ++k) {
    // Selects the note for PrepararDANFSe when none was given. Each pass replaces the pages, so
    // every file holds a single note.
    FIndexImpressaoIndividual = k;
    if (!PrepararDANFSe(nfse)) continue;
    const std::string proprio = core::trimBlanks(NomeDocumento);
    std::filesystem::path nome = proprio;
    if (proprio.empty()) {
      nome = comp->GetNumID(nfse ? nfse : &comp->NotasFiscais[static_cast<std::size_t>(k - 1)].NFSe()) + "-nfse.pdf";
    } else if (k > 1) {
      // One name for several notes: each later note in a file of its own beside it.
      const std::string ext = nome.has_extension() ? nome.extension().string() : std::string(".pdf");
      nome.replace_extension();
      nome += "-" + std::to_string(k) + ext;
    }
    std::filesystem::path pasta = UsaSeparadorPathPDF ? AjustarPathPDF(PathPDF) : PathPDF;
    // If the document name is itself an absolute path, the join discards the folder and uses that
    // path.
    const std::filesystem::path arquivo = pasta / nome;
    // A bare file name with no folder has no parent path, and there is nothing to create.
    if (arquivo.has_parent_path()) std::filesystem::create_directories(arquivo.parent_path());
    impl_->paginas->writePdf(arquivo, report::PdfInfo{"Nota Fiscal de Serviço Eletrônica", Sistema, Sistema, Sistema, "", "Nota Fiscal de Serviço Eletrônica"});
    // After several notes this holds the path of the last file written.
    FArquivoPDF = arquivo.string();
    // A given note is written once, however many notes are loaded.
    if (nfse) break;
  }
}

// Extends the configured folder according to the file settings. CNPJ, state registration and date
// are those of the first loaded note, whichever note is being written; with no notes the folder is
// returned unchanged.
std::string TZAZiNFSeXDANFSeFR::AjustarPathPDF(const std::string& pasta) const {
  TZAZiNFSeX* comp = ZAZiNFSe();
  if (!comp || comp->NotasFiscais.Count() == 0) return pasta;
  const TNFSe& n = comp->NotasFiscais[0].NFSe();
  const auto& arquivos = comp->Configuracoes.Arquivos;
  const std::string literal = arquivos.AdicionarLiteral ? "NFSe" : "";
  const core::DateTime data = arquivos.EmissaoPathNFSe ? n.DataEmissao : core::DateTime();  // empty: today
  return arquivos
      .GetPath(pasta, literal, SomenteNumeros(n.Prestador.IdentificacaoPrestador.CpfCnpj),
               SomenteNumeros(n.Prestador.IdentificacaoPrestador.InscricaoEstadual), data, "NFSe")
      .string();
}

// Writes all prepared pages into the stream as one PDF. FIndexImpressaoIndividual is used as it
// stands, so without a given note it decides what is included, and FArquivoPDF is not changed.
void TZAZiNFSeXDANFSeFR::ImprimirDANFSePDF(std::ostream& saida, const TNFSe* nfse) {
  if (ZAZiNFSe()) Provedor = ZAZiNFSe()->Configuracoes.Geral.Provedor;
  if (!PrepararDANFSe(nfse) || !impl_->paginas) return;
  // The PDF is written to a file first and then copied. Process id and object address in the name
  // keep apart two processes, or two components alive in the same process.
  const std::filesystem::path tmp = std::filesystem::temp_directory_path() /
                                    ("orvane-danfse-" + std::to_string(::getpid()) + "-" +
                                     std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".pdf");
  impl_->paginas->writePdf(tmp, report::PdfInfo{"Nota Fiscal de Serviço Eletrônica", Sistema, Sistema, Sistema, "", "Nota Fiscal de Serviço Eletrônica"});
  {
    // The inner block closes the file before it is removed.
    std::ifstream in(tmp, std::ios::binary);
    saida << in.rdbuf();
  }
  std::error_code ec;
  // The error code form keeps a failed removal from throwing once the PDF has been delivered.
  std::filesystem::remove(tmp, ec);
}

}  // namespace orvane::printforms
