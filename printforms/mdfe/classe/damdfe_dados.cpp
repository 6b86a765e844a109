/*
 * Turns an MDF-e, or a batch of its events, into the in-memory datasets that the DAMDFE report
 * templates read. Column tables at the top define each dataset, and one list pairs them with their
 * names; the constructor, the lookup and the clearing all walk that list. CarregaDados clears the
 * MDF-e tables and then fills them from the model, from the print component's settings and from
 * the query URL. CarregaDadosEventos rebuilds and fills the Eventos table alone, so the two loads
 * do not erase each other and can run in either order. Small helpers format keys, plates and
 * taxpayer numbers on the way in.
 */
#include "printforms/mdfe/classe/damdfe_dados.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "core/text.h"
#include "dfe/common/conversions.h"
#include "dfe/mdfe/codes/conversions.h"
#include "dfe/mdfe/component.h"
#include "dfe/mdfe/damdfereport.h"
#include "dfe/mdfe/events/evento.h"
#include "dfe/mdfe/model/mdfe.h"
#include "platform/db/dataset.h"
#include "platform/report/engine.h"
#include "printforms/common/rotina/formatos.h"

namespace orvane::printforms {

using namespace dfe::mdfe;
using platform::db::Dataset;
using T = TipoCampo;

namespace {

// The loader sets columns by these names as plain strings, so a rename here has to be repeated in
// CarregaDados and in the templates that use the column. The codes tpAmb, tpEmit, modal and tpEmis
// are integers here, although the model holds them as enums.
const TabelaCampos kIdentificacao = {
    {"Id", T::Texto, 44},       {"Chave", T::Texto, 60},   {"Protocolo", T::Texto, 120}, {"tpAmb", T::Inteiro},
    {"tpEmit", T::Inteiro},     {"Modelo", T::Texto, 5},   {"serie", T::Texto, 3},       {"nMDF", T::Texto, 15},
    {"modal", T::Inteiro},      {"dhEmi", T::DataHora},    {"tpEmis", T::Inteiro},       {"UFIni", T::Texto, 2},
    {"UFFim", T::Texto, 2},     {"OBS", T::Memo},          {"qCTe", T::Inteiro},         {"qCT", T::Inteiro},
    {"qNFe", T::Inteiro},       {"qNF", T::Inteiro},       {"qMDFe", T::Inteiro},        {"qCarga", T::Decimal},
    {"dhIniViagem", T::DataHora}, {"Lacres", T::Memo},     {"vCarga", T::Decimal},       {"qDescPeso", T::Texto, 20},
    {"URL", T::Texto, 1000},
};
const TabelaCampos kEmitente = {
    {"CNPJ", T::Texto, 18}, {"IE", T::Texto, 14},      {"xNome", T::Texto, 60}, {"xFant", T::Texto, 60},
    {"xLgr", T::Texto, 60}, {"Nro", T::Texto, 60},     {"xCpl", T::Texto, 60},  {"xBairro", T::Texto, 60},
    {"CMun", T::Texto, 7},  {"xMun", T::Texto, 60},    {"UF", T::Texto, 2},     {"CEP", T::Texto, 9},
    {"Fone", T::Texto, 15}, {"email", T::Texto, 60},   {"site", T::Texto, 60},
};
const TabelaCampos kMunCarrega = {{"xMunCarrega", T::Texto, 60}};
// The memo columns are lists packed into one row, one text line per vehicle, driver, toll voucher
// or CIOT entry. Columns that describe the same thing have to keep the same number of lines,
// because the line position is all that ties a plate to its RENAVAM and owner.
const TabelaCampos kModalRodo = {
    {"RNTRC", T::Texto, 8},     {"CIOT", T::Texto, 12},          {"placa", T::Memo},       {"RENAVAM", T::Memo},
    {"RNTRCProp", T::Memo},     {"CNPJCPFProp", T::Memo},        {"CPF", T::Memo},         {"xNome", T::Memo},
    {"CNPJForn", T::Memo},      {"CNPJPg", T::Memo},             {"nCompra", T::Memo},     {"vValePed", T::Memo},
    {"infCIOT_CIOT", T::Texto, 12}, {"infCIOT_CNPJCPF", T::Texto, 20}, {"codAgPorto", T::Texto, 16},
};
const TabelaCampos kModalAereo = {{"nac", T::Texto, 4},     {"matr", T::Texto, 6},    {"nVoo", T::Texto, 9},
                                  {"cAerEmb", T::Texto, 4}, {"cAerDes", T::Texto, 4}, {"dVoo", T::DataHora}};
const TabelaCampos kModalAqua = {{"CNPJAgeNav", T::Texto, 18}, {"tpEmb", T::Texto, 2},  {"cEmbar", T::Texto, 10},
                                 {"xEmbar", T::Texto, 60},     {"nViag", T::Texto, 10}, {"cPrtEmb", T::Texto, 5},
                                 {"cPrtDest", T::Texto, 5}};
const TabelaCampos kModalFerrov = {{"xPref", T::Texto, 10}, {"dhTrem", T::DataHora}, {"xOri", T::Texto, 3},
                                   {"xDest", T::Texto, 3},  {"qVag", T::Inteiro}};
const TabelaCampos kModalFerrovVagoes = {
    {"serie", T::Texto, 3}, {"nVag", T::Inteiro}, {"nSeq", T::Inteiro}, {"TU", T::Decimal}};
// Chave is wider than a bare 44-digit key because it also takes the spaced form of a key and, for
// documents without one, the issuer's number followed by series and number.
const TabelaCampos kDocumentos = {{"Tipo", T::Texto, 5},         {"cMunDescarga", T::Inteiro},
                                  {"xMunDescarga", T::Texto, 60}, {"Chave", T::Texto, 70},
                                  {"idUnidTransp", T::Texto, 70}, {"idUnidCarga", T::Texto, 70}};
const TabelaCampos kParametros = {{"Versao", T::Texto, 5},   {"Imagem", T::Texto, 256},  {"Sistema", T::Texto, 150},
                                  {"Usuario", T::Texto, 60}, {"QrCodeCarregado", T::Binario}, {"LogoCarregado", T::Binario}};
const TabelaCampos kPercurso = {{"UFPer", T::Texto, 2}};
// tpAmb is a text column here and receives the wording to print, unlike the integer column of the
// same name in Identificacao.
const TabelaCampos kEventos = {
    {"DescricaoTipoEvento", T::Texto, 150}, {"Modelo", T::Texto, 2},       {"Serie", T::Texto, 3},
    {"Numero", T::Texto, 9},                {"MesAno", T::Texto, 5},       {"Barras", T::Texto, 44},
    {"ChaveAcesso", T::Texto, 60},          {"cOrgao", T::Inteiro},        {"tpAmb", T::Texto, 100},
    {"dhEvento", T::DataHora},              {"TipoEvento", T::Texto, 6},   {"DescEvento", T::Texto, 100},
    {"nSeqEvento", T::Inteiro},             {"versaoEvento", T::Texto, 10}, {"cStat", T::Inteiro},
    {"xMotivo", T::Texto, 100},             {"nProt", T::Texto, 20},       {"dhRegEvento", T::DataHora},
    {"xJust", T::Binario},                  {"xCondUso", T::Binario},      {"xCorrecao", T::Binario},
    {"xNome", T::Texto, 60},                {"CPF", T::Texto, 14},         {"nProtEvento", T::Texto, 15},
    {"dtEnc", T::DataHora},                 {"cUf", T::Inteiro},           {"cMun", T::Inteiro},
};
const TabelaCampos kTermCarrega = {{"cTermCarreg", T::Texto, 8}, {"xTermCarreg", T::Texto, 60}};
const TabelaCampos kTermDescarrega = {{"cTermDescarreg", T::Texto, 8}, {"xTermDescarreg", T::Texto, 60}};
const TabelaCampos kEmbarcaComboio = {{"cEmbComb", T::Texto, 10}};
const TabelaCampos kInfUnidCargaVazia = {{"idUnidCargaVazia", T::Texto, 20}, {"tpUnidCargaVazia", T::Texto, 20}};
const TabelaCampos kInfUnidTranspVazia = {{"idUnidTranspVazia", T::Texto, 20}, {"tpUnidTranspVazia", T::Texto, 20}};
const TabelaCampos kSeg = {{"infResp_respSeg", T::Inteiro}, {"infResp_respSegStr", T::Texto, 20},
                           {"infResp_CNPJCPF", T::Texto, 20}, {"infSeg_xSeg", T::Texto, 30},
                           {"infSeg_CNPJ", T::Texto, 20},    {"nApol", T::Texto, 20},
                           {"nAver", T::Memo}};
const TabelaCampos kContratantes = {{"CNPJCPF", T::Texto, 20}};
// Chave holds the bare 44-digit key of the document that carries the goods, not the formatted key
// stored in Documentos, so comparing the two columns directly does not match them.
const TabelaCampos kPeri = {{"Chave", T::Texto, 44},    {"nONU", T::Texto, 4},     {"xNomeAE", T::Texto, 150},
                            {"xClaRisco", T::Texto, 40}, {"grEmb", T::Texto, 6},   {"qTotProd", T::Texto, 20},
                            {"qVolTipo", T::Texto, 60}};

// The position in this list is also the index of the table in Impl::tabelas. The entries point at
// the column tables above, which are built at static initialisation, so a DadosDAMDFE must not be
// constructed while another source file's globals are still being initialised.
const std::vector<DatasetDAMDFE> kDatasetsDAMDFE = {
    {"Identificacao", &kIdentificacao},   {"Emitente", &kEmitente},
    {"MunCarrega", &kMunCarrega},         {"ModalRodo", &kModalRodo},
    {"ModalAereo", &kModalAereo},         {"ModalAqua", &kModalAqua},
    {"ModalFerrov", &kModalFerrov},       {"ModalFerrovVagoes", &kModalFerrovVagoes},
    {"Documentos", &kDocumentos},         {"Parametros", &kParametros},
    {"Percurso", &kPercurso},             {"Eventos", &kEventos},
    {"TermCarrega", &kTermCarrega},       {"TermDescarrega", &kTermDescarrega},
    {"EmbarcaComboio", &kEmbarcaComboio}, {"InfUnidCargaVazia", &kInfUnidCargaVazia},
    {"InfUnidTranspVazia", &kInfUnidTranspVazia}, {"Seg", &kSeg},
    {"Contratantes", &kContratantes},     {"Peri", &kPeri},
};

// Cuts n characters starting at position de, counted from 1, so (key, 21, 2) reads indexes 20 and
// 21. A start past the end gives an empty string instead of the exception substr would throw, and
// a de of 0 wraps to a huge value and also gives empty. A piece that runs over the end is
// shortened.
std::string fatiaMDFe(const std::string& s, std::size_t de, std::size_t n) {
  return de - 1 < s.size() ? s.substr(de - 1, n) : std::string();
}
// The length is taken from the trimmed text, punctuation included, so the choice of 11 characters
// for a CPF relies on the number arriving as bare digits. Other lengths, empty included, go to
// FormatarCNPJ.
std::string cnpjOuCpf(const std::string& s) {
  return core::trimBlanks(s).size() == 11 ? FormatarCNPJouCPF(s) : FormatarCNPJ(s);
}
// Counts digits only, so punctuation in the input does not matter. Text without exactly 11 or 14
// digits comes back untouched, which keeps identifiers of another shape readable.
std::string documentoPapel(const std::string& s) {
  const std::string d = SomenteNumeros(s);
  return d.size() == 11 || d.size() == 14 ? FormatarCNPJouCPF(d) : s;
}
// Puts a hyphen after the third character and keeps at most four more: "abc1d23" becomes
// "ABC-1D23". A plate of three characters or fewer still gets the hyphen, so an empty one gives
// "-".
std::string placaFormatada(const std::string& p) {
  const std::string t = core::upperAscii(core::trimBlanks(p));
  return t.substr(0, 3) + "-" + (t.size() > 3 ? t.substr(3, 4) : std::string());
}
std::string lerBytes(const std::filesystem::path& p) {
  return platform::report::readFileBounded(p, platform::report::kMaxPictureBytes, "Arquivo de imagem do DAMDFe");
}
// The list rule: each entry is the text so far, the new part and a line break.
void mais(std::string& campo, const std::string& parte) { campo += parte + "\r\n"; }

}  // namespace

const std::vector<DatasetDAMDFE>& DatasetsDAMDFE() { return kDatasetsDAMDFE; }

// Upper case and accents are left to NormalizarMunicipio; the step added here removes apostrophes,
// so a normalised "D'OESTE" ends as "DOESTE".
std::string MaiusculasSemAcento(std::string_view nome) {
  return core::replaceAll(NormalizarMunicipio(nome), "'", "");
}

// Holds one table per entry of kDatasetsDAMDFE, in the same order. The vector gets its full size
// at construction and is not resized afterwards, which keeps the references handed out by Tabela
// valid while the object lives.
struct DadosDAMDFE::Impl {
  std::vector<Dataset> tabelas = std::vector<Dataset>(kDatasetsDAMDFE.size());
};

// Eventos gets its columns here too, since LimpaDados passes over it; a template can therefore
// bind to it before an event batch has been loaded.
DadosDAMDFE::DadosDAMDFE() : impl_(new Impl) {
  for (std::size_t k = 0; k < kDatasetsDAMDFE.size(); ++k) {
    impl_->tabelas[k].name = kDatasetsDAMDFE[k].nome;
    RecriarTabela(impl_->tabelas[k], *kDatasetsDAMDFE[k].campos);
  }
}
// impl_ is a raw owning pointer, released here because Impl is a complete type in this file.
DadosDAMDFE::~DadosDAMDFE() { delete impl_; }

// The search ignores ASCII case and returns a reference into Impl, so rows added through it land
// in the table the report reads.
Dataset& DadosDAMDFE::Tabela(std::string_view nome) {
  for (std::size_t k = 0; k < kDatasetsDAMDFE.size(); ++k)
    if (core::equalsIgnoreCase(kDatasetsDAMDFE[k].nome, nome)) return impl_->tabelas[k];
  // An unknown name is treated as a programming error and raised, so callers need no null check.
  throw std::logic_error("dataset desconhecido: " + std::string(nome));
}

// Rebuilds the tables from their column definitions. Eventos is left alone because
// CarregaDadosEventos owns its rows, and clearing it here would lose a batch loaded before the
// MDF-e.
void DadosDAMDFE::LimpaDados() {
  for (std::size_t k = 0; k < kDatasetsDAMDFE.size(); ++k)
    if (std::string_view(kDatasetsDAMDFE[k].nome) != "Eventos")
      RecriarTabela(impl_->tabelas[k], *kDatasetsDAMDFE[k].campos);
}

// Starts from cleared tables, so a second call replaces the previous MDF-e instead of adding to
// it. Lists in the model become one row per item; an empty list leaves its table without rows.
void DadosDAMDFE::CarregaDados(const TMDFe& m, const TZAZiMDFeDAMDFeClass& dono, const std::string& urlConsulta) {
  LimpaDados();
  using L = LinhaRelatorio;
  // The separator must never be empty: the loop that builds OBS would match a zero-length
  // separator at its first position, advance by nothing and not end. The "|" fallback covers both
  // a missing component and a blank setting.
  const std::string quebra = [&] {
    if (!dono.ZAZiMDFe()) return std::string("|");
    const std::string q = dono.ZAZiMDFe()->Configuracoes.WebServices.QuebradeLinha;
    return q.empty() ? std::string("|") : q;
  }();
  {
    L l(Tabela("Parametros"));
    // Pads the version to two decimals: "3" becomes "3.00" and "3.1" becomes "3.10". Text that
    // already has two or more decimals stays as it is.
    std::string v = core::formatDouble(m.infMDFe.versao);
    const std::size_t p = v.find('.');
    if (p == std::string::npos) v += ".00";
    else if (v.size() - p < 3) v.append(3 - (v.size() - p), '0');
    l.t("Versao", v);
    if (!dono.Logo.empty()) {
      l.t("Imagem", dono.Logo);
      std::error_code ec;
      // Logo can be a path or the picture content itself. When it does not name a regular file,
      // its text is stored as the picture. The error_code overload matters here, because content
      // that makes no valid path then counts as "not a file" instead of raising an exception.
      l.x("LogoCarregado", std::filesystem::is_regular_file(dono.Logo, ec) ? lerBytes(dono.Logo) : dono.Logo);
    }
    l.t("Sistema", dono.Sistema);
    l.t("Usuario", dono.Usuario);
    l.post();
  }
  {
    const TIde& ide = m.Ide;
    L l(Tabela("Identificacao"));
    // Reducing Id to digits drops a letter prefix such as "MDFe" from the key.
    l.t("Id", SomenteNumeros(m.infMDFe.Id)).t("Chave", FormatarChaveAcesso(m.infMDFe.Id));
    std::string protocolo;
    // The order of the tests decides the text. The contingency notice appears only when emission
    // is not normal and neither the component nor the MDF-e has a protocol. After that the
    // component's Protocolo wins over the one in the document, and the "sem Autorização" text is
    // left for normal emission with no protocol at all.
    if (ide.tpEmis != dfe::TZAZiTipoEmissao::teNormal && core::trimBlanks(dono.Protocolo).empty() &&
        core::trimBlanks(m.procMDFe.nProt).empty())
      protocolo = "Impressão em contingência. Obrigatória a autorização em 168 horas após esta impressão (" +
                  FormatarDataHora(ide.dhEmi) + ")";
    else if (!core::trimBlanks(dono.Protocolo).empty())
      protocolo = dono.Protocolo;
    else if (core::trimBlanks(m.procMDFe.nProt).empty())
      protocolo = "MDFe sem Autorização de Uso da SEFAZ";
    else
      protocolo = m.procMDFe.nProt + "   " +
                  (m.procMDFe.dhRecbto.isEmpty() ? std::string() : FormatarDataHora(m.procMDFe.dhRecbto));
    l.t("Protocolo", protocolo);
    // Any environment other than homologação is stored as 1, production.
    l.i("tpAmb", ide.tpAmb == dfe::TZAZiTipoAmbiente::taHomologacao ? 2 : 1);
    // The conversion functions return the code as text, while the column is an integer, hence
    // atoi; text that does not start with a number would give 0.
    l.i("tpEmit", std::atoi(TpEmitenteMDFeToStr(ide.tpEmit).c_str())).t("Modelo", ide.modelo);
    // Left-pads the series to three digits, so 1 becomes "001"; longer numbers are not cut.
    std::string serie = std::to_string(ide.serie);
    if (serie.size() < 3) serie.insert(0, 3 - serie.size(), '0');
    l.t("serie", serie).t("nMDF", FormatarNumeroDocumento(ide.nMDF));
    l.i("modal", std::atoi(ModalMDFeToStr(ide.modal).c_str())).d("dhEmi", ide.dhEmi);
    l.i("tpEmis", std::atoi(dfe::tpEmisToStr(ide.tpEmis).c_str())).t("UFIni", ide.UFIni).t("UFFim", ide.UFFim);
    std::string obs;
    if (!core::trimBlanks(m.infAdic.infCpl).empty()) {
      const std::string& s = m.infAdic.infCpl;
      // Scans the text once and replaces each separator with a line break: with "|", "A|B" becomes
      // "A", a break and "B". The comparison ignores ASCII case, so a separator of "<br>" also
      // matches "<BR>". The length test keeps a partial separator at the end of the text as
      // ordinary characters.
      for (std::size_t i = 0; i < s.size();) {
        if (i + quebra.size() <= s.size() && core::equalsIgnoreCase(std::string_view(s).substr(i, quebra.size()), quebra)) {
          obs += "\r\n";
          i += quebra.size();
        } else {
          obs += s[i++];
        }
      }
    }
    l.t("OBS", obs);
    l.i("qCTe", m.tot.qCTe).i("qCT", m.tot.qCT).i("qNFe", m.tot.qNFe).i("qNF", m.tot.qNF).i("qMDFe", m.tot.qMDFe);
    l.c("qCarga", core::Currency::fromDouble(m.tot.qCarga)).d("dhIniViagem", ide.dhIniViagem);
    std::string lacres;
    // Puts "; " between seals and none after the last, so A1 and A2 give "A1; A2".
    for (const auto& x : m.lacres) lacres += (lacres.empty() ? "" : "; ") + x.nLacre;
    l.t("Lacres", lacres).c("vCarga", core::Currency::fromDouble(m.tot.vCarga));
    // Only uTON selects tonnes; every other unit prints as Kg.
    l.t("qDescPeso", m.tot.cUnid == dfe::TUnidMed::uTON ? "PESO TOTAL (Ton)" : "PESO TOTAL (Kg)");
    l.t("URL", urlConsulta);
    l.post();
  }
  for (const auto& x : m.Ide.infMunCarrega) {
    L l(Tabela("MunCarrega"));
    l.t("xMunCarrega", x.xMunCarrega);
    l.post();
  }
  for (const auto& x : m.Ide.infPercurso) {
    L l(Tabela("Percurso"));
    l.t("UFPer", x.UFPer);
    l.post();
  }
  {
    const Temit& e = m.emit;
    L l(Tabela("Emitente"));
    l.t("CNPJ", cnpjOuCpf(e.CNPJCPF)).t("IE", e.IE).t("xNome", e.xNome).t("xFant", e.xFant);
    l.t("xLgr", e.enderEmit.xLgr).t("Nro", e.enderEmit.nro).t("xCpl", e.enderEmit.xCpl).t("xBairro", e.enderEmit.xBairro);
    l.t("CMun", std::to_string(e.enderEmit.cMun)).t("xMun", MaiusculasSemAcento(e.enderEmit.xMun)).t("UF", e.enderEmit.UF);
    // The model stores CEP as an integer, so a missing one arrives as zero and is passed to the
    // formatter as "0".
    l.t("CEP", FormatarCEP(e.enderEmit.CEP > 0 ? std::to_string(e.enderEmit.CEP) : std::string("0")));
    l.t("Fone", FormatarFone(e.enderEmit.fone)).t("email", e.enderEmit.email).t("site", dono.Site);
    l.post();
  }
  // Documents by municipality of unloading, each with its transport and cargo units.
  Dataset& docs = Tabela("Documentos");
  for (const auto& mun : m.infDoc.infMunDescarga) {
    // Writes at least one row per document and spreads its units over further rows. A transport
    // unit T1 with cargo C1 and C2, followed by T2 without cargo, gives three rows: T1 with C1, C2
    // alone, then T2 alone. Only the first row is given Tipo, Chave and the municipality; the
    // later ones carry just the unit identifiers, so a template has to accept blanks there.
    auto documento = [&](const char* tipo, const std::string& chave, const TinfUnidTranspCTeCollection& unidades) {
      L l(docs);
      l.t("Tipo", tipo).i("cMunDescarga", mun.cMunDescarga).t("xMunDescarga", mun.xMunDescarga).t("Chave", chave);
      bool primeiraTransp = true;
      L* atual = &l;
      // Each extra row sits behind its own unique_ptr, so atual stays valid when the vector grows.
      std::vector<std::unique_ptr<L>> outras;
      for (const auto& ut : unidades) {
        if (!primeiraTransp) {
          // The current row is posted before the next one is begun on the same dataset, which
          // keeps the rows in document order.
          atual->post();
          outras.push_back(std::make_unique<L>(docs));
          atual = outras.back().get();
        }
        atual->t("idUnidTransp", ut.idUnidTransp);
        bool primeiraCarga = true;
        for (const auto& uc : ut.infUnidCarga) {
          if (!primeiraCarga) {
            atual->post();
            outras.push_back(std::make_unique<L>(docs));
            atual = outras.back().get();
          }
          atual->t("idUnidCarga", uc.idUnidCarga);
          primeiraCarga = false;
        }
        primeiraTransp = false;
      }
      // Posts the row still open, which for a document without units is its single row.
      atual->post();
    };
    // The CT and NF entries below have no access key, so Chave is composed from the MDF-e issuer's
    // number, eight blanks, and series and number; series 1 and number 123 end in "1-123".
    const std::string emitente = documentoPapel(m.emit.CNPJCPF);
    for (const auto& d : mun.infCTe) documento("CTe", FormatarChaveAcesso(d.chCTe), d.infUnidTransp);
    for (const auto& d : mun.infCT)
      documento("CT", emitente + std::string(8, ' ') + std::to_string(d.serie) + "-" + d.nCT, d.infUnidTransp);
    for (const auto& d : mun.infNFe) documento("NFe", FormatarChaveAcesso(d.chNFe), d.infUnidTransp);
    for (const auto& d : mun.infNF)
      documento("NF", emitente + std::string(8, ' ') + std::to_string(d.serie) + "-" + std::to_string(d.nNF),
                d.infUnidTransp);
    for (const auto& d : mun.infMDFeTransp) documento("MDF-e", FormatarChaveAcesso(d.chMDFe), d.infUnidTransp);
  }
  // The mode's data.
  const bool v300 = m.infMDFe.versao >= 3.0;
  // Only the table of the mode in Ide.modal gets its row; the other mode tables stay empty after
  // the clearing.
  switch (m.Ide.modal) {
    case TModalMDFe::moRodoviario: {
      const Trodo& r = m.rodo;
      L l(Tabela("ModalRodo"));
      // Layout 3.00 keeps RNTRC inside infANTT, while earlier layouts have it directly under rodo.
      // The value chosen here also stands in for vehicles whose owner has no RNTRC of their own.
      const std::string rntrc = v300 ? r.infANTT.RNTRC : r.RNTRC;
      l.t("RNTRC", rntrc).t("CIOT", r.CIOT).t("codAgPorto", r.codAgPorto);
      std::string placa, renavam, rntrcProp, docProp, cpf, nome;
      // A blank tractor plate skips the whole vehicle block, drivers included, so CPF and xNome
      // then stay empty.
      if (!core::trimBlanks(r.veicTracao.placa).empty()) {
        placa = placaFormatada(r.veicTracao.placa) + " / " + r.veicTracao.UF;
        renavam = r.veicTracao.RENAVAM;
        rntrcProp = r.veicTracao.prop.RNTRC.empty() ? rntrc : r.veicTracao.prop.RNTRC;
        docProp = r.veicTracao.prop.CNPJCPF;
        for (const auto& c : r.veicTracao.condutor) {
          mais(cpf, FormatarCNPJouCPF(c.CPF));
          mais(nome, c.xNome);
        }
      }
      for (const auto& rb : r.veicReboque) {
        // Every trailer adds one line to all four strings, even when a value is blank, so line n
        // describes the same vehicle in each column. The break comes before the text: tractor
        // ABC1D23 of SP and trailer XYZ9876 of PR give "ABC-1D23 / SP" and, below it, "XYZ-9876 /
        // PR". Without a tractor the first line is blank.
        placa += "\r\n" + placaFormatada(rb.placa) + " / " + rb.UF;
        renavam += "\r\n" + rb.RENAVAM;
        rntrcProp += "\r\n" + (rb.prop.RNTRC.empty() ? rntrc : rb.prop.RNTRC);
        docProp += "\r\n" + rb.prop.CNPJCPF;
      }
      l.t("placa", placa).t("RENAVAM", renavam).t("RNTRCProp", rntrcProp).t("CNPJCPFProp", docProp);
      l.t("CPF", cpf).t("xNome", nome);
      std::string forn, pg, compra, valor;
      // The toll vouchers come from one place, not both: rodo.valePed when it has entries,
      // otherwise infANTT.valePed. Values are written only for the second source, so vValePed is
      // empty for the first.
      const bool proprio = r.valePed.disp.Count() > 0;
      for (const auto& d : proprio ? r.valePed.disp : r.infANTT.valePed.disp) {
        mais(forn, FormatarCNPJ(d.CNPJForn));
        mais(pg, FormatarCNPJ(d.CNPJPg));
        mais(compra, d.nCompra);
        if (!proprio) mais(valor, FormatarValor(d.vValePed));
      }
      l.t("CNPJForn", forn).t("CNPJPg", pg).t("nCompra", compra).t("vValePed", valor);
      std::string ciot, ciotDoc;
      // Both strings gain one line per entry, keeping each CIOT level with the number of its
      // responsible party.
      for (const auto& c : r.infANTT.infCIOT) {
        mais(ciot, c.CIOT);
        mais(ciotDoc, FormatarCNPJouCPF(c.CNPJCPF));
      }
      l.t("infCIOT_CIOT", ciot).t("infCIOT_CNPJCPF", ciotDoc);
      l.post();
      break;
    }
    case TModalMDFe::moAereo: {
      L l(Tabela("ModalAereo"));
      l.t("nac", m.aereo.nac).t("matr", m.aereo.matr).t("nVoo", m.aereo.nVoo).t("cAerEmb", m.aereo.cAerEmb);
      l.t("cAerDes", m.aereo.cAerDes).d("dVoo", m.aereo.dVoo);
      l.post();
      break;
    }
    case TModalMDFe::moAquaviario: {
      L l(Tabela("ModalAqua"));
      l.t("CNPJAgeNav", FormatarCNPJ(m.aquav.CNPJAgeNav)).t("tpEmb", m.aquav.tpEmb).t("cEmbar", m.aquav.cEmbar);
      l.t("xEmbar", m.aquav.xEmbar).t("nViag", m.aquav.nViagem).t("cPrtEmb", m.aquav.cPrtEmb);
      l.t("cPrtDest", m.aquav.cPrtDest);
      l.post();
      break;
    }
    case TModalMDFe::moFerroviario: {
      L l(Tabela("ModalFerrov"));
      l.t("xPref", m.ferrov.xPref).d("dhTrem", m.ferrov.dhTrem).t("xOri", m.ferrov.xOri).t("xDest", m.ferrov.xDest);
      l.i("qVag", m.ferrov.qVag);
      l.post();
      // Wagons go to their own dataset, one row each, because ModalFerrov holds just the single
      // row for the train.
      for (const auto& v : m.ferrov.vag) {
        L w(Tabela("ModalFerrovVagoes"));
        w.t("serie", v.serie).i("nVag", v.nVag).i("nSeq", v.nSeq).c("TU", core::Currency::fromDouble(v.TU));
        w.post();
      }
      break;
    }
    default: break;
  }
  // The waterway lists from here to the empty transport units are read outside the switch, so
  // their rows depend on what the model holds and not on Ide.modal.
  for (const auto& x : m.aquav.infTermCarreg) {
    L l(Tabela("TermCarrega"));
    l.t("cTermCarreg", x.cTermCarreg).t("xTermCarreg", x.xTermCarreg);
    l.post();
  }
  for (const auto& x : m.aquav.infTermDescarreg) {
    L l(Tabela("TermDescarrega"));
    l.t("cTermDescarreg", x.cTermDescarreg).t("xTermDescarreg", x.xTermDescarreg);
    l.post();
  }
  for (const auto& x : m.aquav.infEmbComb) {
    L l(Tabela("EmbarcaComboio"));
    l.t("cEmbComb", x.cEmbComb);
    l.post();
  }
  // The array is indexed by the ordinal of the cargo unit type, so the enum has to run from 0 to 3
  // in this order, and a new enumerator needs an entry here.
  const char* cargas[] = {"1 - Container", "2 - Carreta", "3 - Pallet", "4 - Outros"};
  for (const auto& x : m.aquav.infUnidCargaVazia) {
    L l(Tabela("InfUnidCargaVazia"));
    l.t("idUnidCargaVazia", x.idUnidCargaVazia).t("tpUnidCargaVazia", cargas[static_cast<int>(x.tpUnidCargaVazia)]);
    l.post();
  }
  for (const auto& x : m.aquav.infUnidTranspVazia) {
    L l(Tabela("InfUnidTranspVazia"));
    l.t("idUnidTranspVazia", x.idUnidTranspVazia);
    // Types other than the two tested are stored as an empty text.
    l.t("tpUnidTranspVazia", x.tpUnidTranspVazia == dfe::TUnidTransp::utRodoTracao    ? "1 - Caminhão"
                             : x.tpUnidTranspVazia == dfe::TUnidTransp::utRodoReboque ? "2 - Carreta"
                                                                                      : "");
    l.post();
  }
  // Insurance, contracting parties and dangerous goods: layout 3.00 and later.
  if (v300) {
    for (const auto& s : m.seg) {
      L l(Tabela("Seg"));
      l.i("infResp_respSeg", std::atoi(RespSeguroMDFeToStr(s.respSeg).c_str()));
      // The responsible party's number passes through documentoPapel, so a value that is neither
      // CPF nor CNPJ in length is printed as received.
      l.t("infResp_respSegStr", RespSeguroMDFeToStrText(s.respSeg)).t("infResp_CNPJCPF", documentoPapel(s.CNPJCPF));
      l.t("infSeg_xSeg", s.xSeg).t("infSeg_CNPJ", FormatarCNPJ(s.CNPJ)).t("nApol", s.nApol);
      std::string aver;
      // The break goes between endorsement numbers, with none after the last, unlike the lists
      // built with mais.
      for (const auto& a : s.aver) aver += (aver.empty() ? "" : "\r\n") + a.nAver;
      l.t("nAver", aver);
      l.post();
    }
    for (const auto& c : m.rodo.infANTT.infContratante) {
      L l(Tabela("Contratantes"));
      l.t("CNPJCPF", cnpjOuCpf(c.CNPJCPF));
      l.post();
    }
    // A second pass over the municipalities, because dangerous goods hang below the individual
    // documents. Goods are read for CT-e and NF-e entries, one row per item, with the document's
    // key repeated in each row.
    for (const auto& mun : m.infDoc.infMunDescarga) {
      auto perigosos = [&](const std::string& chave, const TPeriCTeCollection& lista) {
        for (const auto& p : lista) {
          L l(Tabela("Peri"));
          l.t("Chave", chave).t("nONU", p.nONU).t("xNomeAE", p.xNomeAE).t("xClaRisco", p.xClaRisco);
          l.t("grEmb", p.grEmb).t("qTotProd", p.qTotProd).t("qVolTipo", p.qVolTipo);
          l.post();
        }
      };
      for (const auto& d : mun.infCTe) perigosos(d.chCTe, d.peri);
      for (const auto& d : mun.infNFe) perigosos(d.chNFe, d.peri);
    }
  }
}

// Rebuilds the table first, so it holds the last batch given and one row per event. Each row joins
// what was sent (InfEvento) with the reply to it (RetInfEvento).
void DadosDAMDFE::CarregaDadosEventos(const TEventoMDFe& lote) {
  Dataset& ds = Tabela("Eventos");
  RecriarTabela(ds, kEventos);
  for (const auto& item : lote.Evento) {
    const TInfEvento& e = item.InfEvento;
    const TRetInfEvento& r = item.RetInfEvento;
    const std::string& chave = e.chMDFe;
    LinhaRelatorio l(ds);
    // Model, series, number and month are cut from fixed positions of the key, which therefore has
    // to be the bare 44 digits. A key with "2405" at positions 3 to 6 gives MesAno "05/24"; an
    // empty key gives empty pieces and MesAno "/".
    l.t("DescricaoTipoEvento", TInfEvento::DescricaoTipoEvento(e.tpEvento)).t("Modelo", fatiaMDFe(chave, 21, 2));
    l.t("Serie", fatiaMDFe(chave, 23, 3)).t("Numero", fatiaMDFe(chave, 26, 9));
    l.t("MesAno", fatiaMDFe(chave, 5, 2) + "/" + fatiaMDFe(chave, 3, 2)).t("Barras", chave);
    l.t("ChaveAcesso", FormatarChaveAcesso(chave)).i("cOrgao", e.cOrgao);
    const bool homologacao = e.tpAmb == dfe::TZAZiTipoAmbiente::taHomologacao;
    l.t("tpAmb", homologacao ? "HOMOLOGAÇÃO - SEM VALOR FISCAL" : "PRODUÇÃO");
    // One event from the test environment marks the whole load as homologação; the flag is only
    // set here, and a later production batch does not clear it.
    if (homologacao) Homologacao = true;
    l.d("dhEvento", e.dhEvento).t("TipoEvento", e.TipoEvento()).t("DescEvento", e.DescEvento());
    l.i("nSeqEvento", e.nSeqEvento).t("versaoEvento", e.versaoEvento).i("cStat", r.cStat).t("xMotivo", r.xMotivo);
    l.t("nProt", r.nProt).d("dhRegEvento", r.dhRegEvento).x("xJust", e.detEvento.xJust);
    l.t("xNome", e.detEvento.xNome);
    // A blank CPF leaves the column unset instead of sending an empty number through the
    // formatter.
    if (!core::trimBlanks(e.detEvento.CPF).empty()) l.t("CPF", FormatarCNPJouCPF(e.detEvento.CPF));
    l.t("nProtEvento", e.detEvento.nProt).d("dtEnc", e.detEvento.dtEnc).i("cUf", e.detEvento.cUF);
    l.i("cMun", e.detEvento.cMun);
    l.post();
  }
}

}  // namespace orvane::printforms
