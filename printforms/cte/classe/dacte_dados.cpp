/*
 * Fills the tables a DACTE form prints from, turning the codes, dates and documents of a CT-e, its
 * events or a voided number range into display values. The field tables at the top fix the
 * columns, and the list after them gives the names and positions under which the tables are kept.
 * One load rebuilds the tables and lets a helper object write them from the CT-e and the print
 * settings; events and voided ranges have loads of their own. The CT-e load also empties the event
 * table, so events must be loaded after it, while the voided-range table survives it.
 */
#include "printforms/cte/classe/dacte_dados.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "core/text.h"
#include "dfe/common/conversions.h"
#include "dfe/cte/codes/conversions.h"
#include "dfe/cte/component.h"
#include "dfe/cte/events/eventocte.h"
#include "dfe/cte/messages/inut.h"
#include "dfe/cte/model/cte.h"
#include "platform/db/dataset.h"
#include "platform/report/engine.h"
#include "printforms/common/rotina/formatos.h"
#include "printforms/cte/classe/dacte_class.h"

namespace orvane::printforms {

using namespace dfe::cte;
using dfe::TZAZiTipoAmbiente;
using dfe::TZAZiTipoEmissao;
using platform::db::Dataset;
using T = TipoCampo;

namespace {

// ---------------- the field tables ----------------

const TabelaCampos kIdentificacao = {
    {"Versao", T::Texto, 4},        {"Id", T::Texto, 44},          {"Chave", T::Texto, 60},
    {"CUF", T::Texto, 2},           {"CCT", T::Texto, 9},          {"CFOP", T::Texto, 4},
    {"NatOp", T::Texto, 60},        {"forPag", T::Texto, 50},      {"Mod_", T::Texto, 2},
    {"Serie", T::Texto, 3},         {"NCT", T::Texto, 11},         {"dhEmi", T::DataHora},
    {"TpImp", T::Texto, 1},         {"TpEmis", T::Texto, 50},      {"CDV", T::Texto, 1},
    {"TpAmb", T::Texto, 1},         {"TpCT", T::Texto, 50},        {"ProcEmi", T::Texto, 1},
    {"VerProc", T::Texto, 20},      {"cMunEmi", T::Texto, 7},      {"xMunEmi", T::Texto, 60},
    {"UFEmi", T::Texto, 2},         {"modal", T::Texto, 2},        {"tpServ", T::Texto, 50},
    {"indGlobalizado", T::Texto, 3}, {"ObsGlobalizado", T::Texto, 256}, {"cMunIni", T::Texto, 7},
    {"xMunIni", T::Texto, 60},      {"UFIni", T::Texto, 2},        {"cMunFim", T::Texto, 7},
    {"xMunFim", T::Texto, 60},      {"UFFim", T::Texto, 2},        {"retira", T::Texto, 1},
    {"xDetRetira", T::Texto, 160},  {"toma", T::Texto, 50},        {"refCTE", T::Texto, 44},
    {"URL", T::Texto, 1000},
};

// Shared by Emitente, Expedidor, Recebedor and Remetente, so a column added or renamed here
// changes all four datasets.
const TabelaCampos kParte = {
    {"CNPJ", T::Texto, 18},   {"XNome", T::Texto, 60}, {"XFant", T::Texto, 60},   {"XLgr", T::Texto, 60},
    {"Nro", T::Texto, 60},    {"XCpl", T::Texto, 60},  {"XBairro", T::Texto, 60}, {"CMun", T::Texto, 7},
    {"XMun", T::Texto, 60},   {"UF", T::Texto, 2},     {"CEP", T::Texto, 9},      {"CPais", T::Texto, 4},
    {"XPais", T::Texto, 60},  {"Fone", T::Texto, 15},  {"IE", T::Texto, 20},      {"IM", T::Texto, 15},
    {"IEST", T::Texto, 20},   {"CRT", T::Texto, 1},
};

// The document column is CNPJCPF here, where kParte has CNPJ, and ISUF exists only in this table;
// partes() writes both names literally.
const TabelaCampos kDestinatario = {
    {"CNPJCPF", T::Texto, 18}, {"XNome", T::Texto, 60}, {"XLgr", T::Texto, 60},  {"Nro", T::Texto, 60},
    {"XCpl", T::Texto, 60},    {"XBairro", T::Texto, 60}, {"CMun", T::Texto, 7}, {"XMun", T::Texto, 60},
    {"UF", T::Texto, 2},       {"CEP", T::Texto, 9},    {"CPais", T::Texto, 4},  {"XPais", T::Texto, 60},
    {"Fone", T::Texto, 15},    {"IE", T::Texto, 20},    {"ISUF", T::Texto, 9},
};

// Close to kParte, but with Email; tomador() fills it from whichever party is the taker.
const TabelaCampos kTomador = {
    {"CNPJ", T::Texto, 18},  {"IE", T::Texto, 20},    {"XNome", T::Texto, 60},  {"XFant", T::Texto, 60},
    {"Fone", T::Texto, 15},  {"XLgr", T::Texto, 255}, {"Nro", T::Texto, 60},    {"XCpl", T::Texto, 60},
    {"XBairro", T::Texto, 60}, {"CMun", T::Texto, 7}, {"XMun", T::Texto, 60},   {"UF", T::Texto, 2},
    {"CEP", T::Texto, 9},    {"CPais", T::Texto, 4},  {"XPais", T::Texto, 60},  {"Email", T::Texto, 60},
};

// A single row holds what is worked out rather than copied: the watermark in Mensagem0, the
// protocol box in the Contingencia columns, and the logo content in LogoCarregado, next to the
// caller's print settings.
const TabelaCampos kParametros = {
    {"ResumoCanhoto", T::Texto, 200},       {"Mensagem0", T::Texto, 60},
    {"Versao", T::Texto, 5},                {"Imagem", T::Texto, 256},
    {"Sistema", T::Texto, 150},             {"Usuario", T::Texto, 60},
    {"Site", T::Texto, 60},                 {"Email", T::Texto, 60},
    {"Desconto", T::Texto, 60},             {"ChaveAcesso_Descricao", T::Texto, 90},
    {"Contingencia_ID", T::Texto, 36},      {"Contingencia_Descricao", T::Texto, 60},
    {"Contingencia_Valor", T::Texto, 60},   {"PrintCanhoto", T::Texto, 1},
    {"LinhasPorPagina", T::Inteiro},        {"LogoCarregado", T::Binario},
};

// OBS, infAdFisco and ObsCont receive texts whose line-break markers quebras() has already
// replaced. The Entrega dates are formatted texts, blank where the kind of delivery date does not
// use them.
const TabelaCampos kInformacoesAdicionais = {
    {"OBS", T::Texto, 2000},        {"infAdFisco", T::Texto, 2000},  {"ObsCont", T::Texto, 1800},
    {"Fluxo_xOrig", T::Texto, 15},  {"Fluxo_xDest", T::Texto, 15},   {"Fluxo_xRota", T::Texto, 15},
    {"Entrega_tpPer", T::Texto, 50}, {"Entrega_dProg", T::Texto, 10}, {"Entrega_dIni", T::Texto, 10},
    {"Entrega_dFim", T::Texto, 10},
};

// Which numeric columns are filled depends on the tax situation chosen in imposto(); vIndSN is set
// for cstICMSSN only.
const TabelaCampos kCalculoImposto = {
    {"TXTSITTRIB", T::Texto, 60}, {"VBC", T::Real},     {"PICMS", T::Real},    {"VICMS", T::Real},
    {"pRedBC", T::Real},          {"VICMSST", T::Real}, {"VCREDITO", T::Real}, {"vIndSN", T::Inteiro},
};

// The two totals belong to the whole CT-e and are repeated in each component row, so a form must
// not sum them over the rows.
const TabelaCampos kComponentesPrestacao = {
    {"Nome", T::Texto, 60}, {"Valor", T::Real}, {"TotalServico", T::Real}, {"TotalReceber", T::Real}};

const TabelaCampos kInfTribFed = {
    {"vPIS", T::Real}, {"vCOFINS", T::Real}, {"vIR", T::Real}, {"vINSS", T::Real}, {"vCSLL", T::Real}};

// TextoImpressao is the finished print line, spaced with blanks; the other columns hold its parts,
// not all of them filled for each kind of document.
const TabelaCampos kDadosNotasFiscais = {
    {"tpDoc", T::Texto, 5},       {"CNPJCPF", T::Texto, 18},   {"Serie", T::Texto, 3},
    {"ChaveAcesso", T::Texto, 44}, {"NotaFiscal", T::Texto, 9}, {"TextoImpressao", T::Texto, 100},
};

// MCub and QVol are totals over all measures, repeated in each row, while UnMedida and QMedida
// belong to the row's own measure.
const TabelaCampos kVolumes = {
    {"Produto", T::Texto, 100}, {"CaracteristicaCarga", T::Texto, 100}, {"ValorServico", T::Real},
    {"DescTipo", T::Texto, 60}, {"UnMedida", T::Texto, 6},              {"QMedida", T::Real},
    {"MCub", T::Real},          {"QVol", T::Real},
};

const TabelaCampos kSeguro = {{"RESPONSAVEL", T::Texto, 60},
                              {"NOMESEGURADORA", T::Texto, 60},
                              {"NUMEROAPOLICE", T::Texto, 60},
                              {"NUMEROAVERBACAO", T::Texto, 60}};

// DATAPREVISTA is an already formatted date, and LACRES holds all seal numbers joined into one
// text.
const TabelaCampos kModalRodoviario = {{"RNTRC", T::Texto, 60},
                                       {"DATAPREVISTA", T::Texto, 60},
                                       {"LOTACAO", T::Texto, 60},
                                       {"CIOT", T::Texto, 12},
                                       {"LACRES", T::Texto, 255}};

// The slash in CPF/CNPJ is part of the column name, and rodoviario() writes it in that spelling.
// RENAVAM, TAF, NroRegEstadual and CPF/CNPJ are filled for model 67 only.
const TabelaCampos kVeiculos = {
    {"tpVeic", T::Texto, 10}, {"placa", T::Texto, 7}, {"UF", T::Texto, 2},   {"RNTRC", T::Texto, 8},
    {"RENAVAM", T::Texto, 11}, {"TAF", T::Texto, 12}, {"NroRegEstadual", T::Texto, 25},
    {"CPF/CNPJ", T::Texto, 18},
};

const TabelaCampos kValePedagio = {
    {"CNPJPg", T::Texto, 18}, {"CNPJForn", T::Texto, 18}, {"nCompra", T::Texto, 14}, {"vValePed", T::Real}};

const TabelaCampos kMotorista = {{"xNome", T::Texto, 60}, {"CPF", T::Texto, 11}};

// xOrig, xDest and xRota repeat the flow values that InformacoesAdicionais carries under its Fluxo
// columns.
const TabelaCampos kModalAereo = {
    {"nMinu", T::Inteiro},      {"nOCA", T::Texto, 11},  {"dPrevAereo", T::DataHora}, {"xLAgEmi", T::Texto, 20},
    {"IdT", T::Texto, 14},      {"CL", T::Texto, 1},     {"cTar", T::Texto, 4},       {"vTar", T::Decimal},
    {"xDime", T::Texto, 14},    {"cInfManu", T::Texto, 30}, {"cIMP", T::Texto, 3},    {"xOrig", T::Texto, 15},
    {"xDest", T::Texto, 15},    {"xRota", T::Texto, 15},
};

// nViag is a text: a voyage "number" that is not one prints as it was given.
const TabelaCampos kModalAquaviario = {
    {"vPrest", T::Real},        {"vAFRMM", T::Real},       {"nBooking", T::Texto, 10}, {"nCtrl", T::Texto, 10},
    {"xNavio", T::Texto, 60},   {"nViag", T::Texto, 10},   {"direc", T::Texto, 8},     {"prtEmb", T::Texto, 60},
    {"prtTrans", T::Texto, 60}, {"prtDest", T::Texto, 60}, {"tpNav", T::Texto, 10},    {"irin", T::Texto, 10},
    {"xBalsa", T::Texto, 190},
};

const TabelaCampos kMultiModal = {{"COTM", T::Texto, 20}, {"indNegociavel", T::Texto, 1}};

// dEmi is a text because it holds a full date for paper documents but only month and year, cut
// from the key, for electronic ones. Chave is filled for the electronic ones alone.
const TabelaCampos kDocAnterior = {
    {"CNPJCPF", T::Texto, 18}, {"xNome", T::Texto, 60}, {"UF", T::Texto, 2},   {"IE", T::Texto, 20},
    {"Tipo", T::Texto, 33},    {"Serie", T::Texto, 3},  {"nDoc", T::Texto, 20}, {"dEmi", T::Texto, 10},
    {"Chave", T::Texto, 44},
};

const TabelaCampos kAnuladoComple = {{"Chave", T::Texto, 44}};

// One table serves the different kinds of event: a row fills the common columns and those of its
// own kind, and leaves the rest unset.
const TabelaCampos kEventos = {
    {"DescricaoTipoEvento", T::Texto, 150}, {"Modelo", T::Texto, 2},       {"Serie", T::Texto, 3},
    {"Numero", T::Texto, 9},                {"MesAno", T::Texto, 5},       {"Barras", T::Texto, 44},
    {"ChaveAcesso", T::Texto, 60},          {"cOrgao", T::Inteiro},        {"tpAmb", T::Texto, 100},
    {"dhEvento", T::DataHora},              {"TipoEvento", T::Texto, 6},   {"DescEvento", T::Texto, 100},
    {"nSeqEvento", T::Inteiro},             {"versaoEvento", T::Texto, 10}, {"cStat", T::Inteiro},
    {"xMotivo", T::Texto, 100},             {"nProt", T::Texto, 20},       {"dhRegEvento", T::DataHora},
    {"xJust", T::Binario},                  {"xCondUso", T::Binario},      {"grupoAlterado", T::Binario},
    {"campoAlterado", T::Binario},          {"valorAlterado", T::Binario}, {"nroItemAlterado", T::Inteiro},
    {"dhEntrega", T::DataHora},             {"nDoc", T::Texto, 20},        {"xNome", T::Texto, 60},
    {"latitude", T::Real},                  {"longitude", T::Real},        {"nProtCE", T::Texto, 15},
};

// qTotProd and qVolTipo are texts, so the quantities are taken over as the CT-e words them, units
// included.
const TabelaCampos kProdutosPerigosos = {
    {"nONU", T::Texto, 4},     {"xNomeAE", T::Texto, 150}, {"xClaRisco", T::Texto, 40}, {"grEmb", T::Texto, 6},
    {"qTotProd", T::Texto, 20}, {"qVolTipo", T::Texto, 60}, {"pontoFulgor", T::Texto, 6},
};

const TabelaCampos kVeiculosNovos = {{"Chassi", T::Texto, 17}, {"cCor", T::Texto, 4}, {"xCor", T::Texto, 40},
                                     {"cMod", T::Texto, 6},    {"vUnit", T::Real},    {"vFrete", T::Real}};

// Filled by CarregarInutilizacao alone, and passed over when CarregarDACTE rebuilds the other
// tables.
const TabelaCampos kInutilizacao = {
    {"ID", T::Texto, 44},     {"CNPJ", T::Texto, 20},     {"nProt", T::Texto, 20},    {"Modelo", T::Inteiro},
    {"Serie", T::Inteiro},    {"Ano", T::Inteiro},        {"nCTIni", T::Inteiro},     {"nCTFin", T::Inteiro},
    {"xJust", T::Texto, 50},  {"versao", T::Texto, 20},   {"TpAmb", T::Texto, 32},    {"verAplic", T::Texto, 20},
    {"cStat", T::Inteiro},    {"xMotivo", T::Texto, 50},  {"cUF", T::Texto, 2},       {"dhRecbto", T::DataHora},
};

const TabelaCampos kInfServico = {{"xDescServ", T::Texto, 30}, {"qCarga", T::Real}};
const TabelaCampos kPercurso = {{"UFsPer", T::Texto, 110}};

// The position in this list is also the index into Impl::tabelas, so the two must keep the same
// order and length. Tabela() ignores case and takes the first match, so two names must differ in
// more than case.
const std::vector<DatasetDACTE> kDatasets = {
    {"Identificacao", &kIdentificacao},
    {"Emitente", &kParte},
    {"Destinatario", &kDestinatario},
    {"DadosNotasFiscais", &kDadosNotasFiscais},
    {"Parametros", &kParametros},
    {"InformacoesAdicionais", &kInformacoesAdicionais},
    {"Volumes", &kVolumes},
    {"Tomador", &kTomador},
    {"Expedidor", &kParte},
    {"Recebedor", &kParte},
    {"Remetente", &kParte},
    {"CalculoImposto", &kCalculoImposto},
    {"ComponentesPrestacao", &kComponentesPrestacao},
    {"Seguro", &kSeguro},
    {"ModalRodoviario", &kModalRodoviario},
    {"ModalAereo", &kModalAereo},
    {"MultiModal", &kMultiModal},
    {"ModalAquaviario", &kModalAquaviario},
    {"Veiculos", &kVeiculos},
    {"ValePedagio", &kValePedagio},
    {"Motorista", &kMotorista},
    {"DocAnterior", &kDocAnterior},
    {"AnuladoComple", &kAnuladoComple},
    {"Eventos", &kEventos},
    {"ProdutosPerigosos", &kProdutosPerigosos},
    {"VeiculosNovos", &kVeiculosNovos},
    {"Inutilizacao", &kInutilizacao},
    {"InfServico", &kInfServico},
    {"InfTribFed", &kInfTribFed},
    {"Percurso", &kPercurso},
};

// ---------------- value conventions ----------------

std::string num(long long n) { return std::to_string(n); }
double real(core::Currency c) { return c.toDouble(); }
// A CEP of 0 or less counts as not given and prints blank.
std::string cepDACTE(int cep) { return cep <= 0 ? std::string() : FormatarCEP(std::to_string(cep)); }
std::string digitos(std::string_view s) { return SomenteNumeros(s); }
// fatia("ABCDE", 2, 3) gives "BCD". A start beyond the end gives an empty text and a short text
// gives what is left, so cutting fields out of an incomplete key does not throw.
std::string fatia(const std::string& s, std::size_t de, std::size_t n) {  // from 1
  return de - 1 < s.size() ? s.substr(de - 1, n) : std::string();
}
// An empty text is not a number here, which lets a caller convert an accepted text without
// checking for emptiness again.
bool soDigitos(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}
// A number padded with zeros; a text that is not a whole number prints as it is.
std::string zeros(const std::string& s, std::size_t n) {
  const std::string t = core::trimBlanks(s);
  // A blank text leaves here too, as an empty one, so a missing number does not print as zeros.
  if (!soDigitos(t)) return t;
  // Leading zeros go first, so that the result has exactly n digits unless the number itself is
  // longer: with n = 4, "000012" gives "0012" and "12345" stays whole.
  std::string d = t;
  while (d.size() > 1 && d[0] == '0') d.erase(0, 1);
  if (d.size() < n) d.insert(0, n - d.size(), '0');
  return d;
}
std::string brancos(std::size_t n) { return std::string(n, ' '); }
// An empty date gives an empty text and never reaches the formatter; dataHora() keeps the same
// rule.
std::string data(core::DateTime d) { return d.isEmpty() ? std::string() : FormatarData(d); }
std::string dataHora(core::DateTime d) { return d.isEmpty() ? std::string() : FormatarDataHora(d); }
// Whatever is not production is worded as the test environment, so the text without fiscal value
// is the fallback.
std::string ambiente(TZAZiTipoAmbiente a) {
  return a == TZAZiTipoAmbiente::taProducao ? "PRODUÇÃO" : "HOMOLOGAÇÃO - SEM VALOR FISCAL";
}

std::string nomeTomador(TpcteTomador t) {
  switch (t) {
    case TpcteTomador::tmRemetente: return "Remetente";
    case TpcteTomador::tmExpedidor: return "Expedidor";
    case TpcteTomador::tmRecebedor: return "Recebedor";
    case TpcteTomador::tmDestinatario: return "Destinatário";
    case TpcteTomador::tmOutros: return "Outros";
  }
  // Reached only by a value outside the enumerators named above.
  return {};
}

// The two simplified types keep their documents and price components per item in det instead of in
// infCTeNorm and vPrest; documentos(), componentes() and rodoviario() branch on this.
bool simplificado(const TCTe& c) {
  return c.ide.tpCTe == TpcteTipoCTe::tcCTeSimp || c.ide.tpCTe == TpcteTipoCTe::tcSubstCTeSimpl;
}

// The engine's picture limit bounds what a logo file may bring in. Nothing here catches an error
// of the read, so one would pass through parametros() to the caller of CarregarDACTE.
std::string lerArquivoDACTE(const std::filesystem::path& p) {
  return platform::report::readFileBounded(p, platform::report::kMaxPictureBytes, "Arquivo de imagem do DACTE");
}

}  // namespace

// The list lives as long as the program, so a caller may keep the reference and the field-table
// pointers in it.
const std::vector<DatasetDACTE>& DatasetsDACTE() { return kDatasets; }

// Sized once and not resized afterwards: Tabela() and Tabelas() hand out references and pointers
// into this vector, which a reallocation would leave dangling.
struct DadosDACTE::Impl {
  std::vector<Dataset> tabelas = std::vector<Dataset>(kDatasets.size());
};

DadosDACTE::DadosDACTE() : impl_(new Impl) {
  // Each table gets its columns at once, so a dataset asked for before the first load already has
  // its structure, only without rows.
  for (std::size_t k = 0; k < kDatasets.size(); ++k) {
    // The name is set here once; the loads rebuild the columns without setting it again.
    impl_->tabelas[k].name = kDatasets[k].nome;
    RecriarTabela(impl_->tabelas[k], *kDatasets[k].campos);
  }
}

DadosDACTE::~DadosDACTE() { delete impl_; }

// A linear search over kDatasets, whose index selects the table. The reference stays valid while
// this object lives. An unknown name counts as a programming error and throws, so a misspelt
// dataset shows at once instead of printing nothing.
Dataset& DadosDACTE::Tabela(std::string_view nome) {
  for (std::size_t k = 0; k < kDatasets.size(); ++k)
    if (core::equalsIgnoreCase(kDatasets[k].nome, nome)) return impl_->tabelas[k];
  throw std::logic_error("dataset desconhecido: " + std::string(nome));
}

// The pointers follow the order of kDatasets and end with this object, which keeps the ownership.
std::vector<Dataset*> DadosDACTE::Tabelas() {
  std::vector<Dataset*> v;
  for (Dataset& d : impl_->tabelas) v.push_back(&d);
  return v;
}

namespace {

using Linha = LinhaRelatorio;

// Writes one CT-e into the tables, with a method for each group of datasets. It holds only
// references, so it must not outlive the objects it was given; CarregarDACTE creates it for a
// single call. No method reads a table that another one fills, so their order among themselves is
// free.
struct Carga {
  DadosDACTE& d;
  const TCTe& c;
  const TZAZiCTeDACTEClass& dono;
  Dataset& tab(const char* n) { return d.Tabela(n); }

  void identificacao() {
    const TIde& ide = c.ide;
    Linha l(tab("Identificacao"));
    // Id takes the digits of the identifier alone, while Chave takes the same identifier formatted
    // for reading.
    l.t("Id", digitos(c.infCTe.Id)).t("Chave", FormatarChaveAcesso(c.infCTe.Id)).t("CUF", num(ide.cUF));
    l.t("CCT", num(ide.cCT)).t("CFOP", num(ide.CFOP)).t("NatOp", ide.natOp);
    // fpPago and fpAPagar have their own wording; every other value, including one not given,
    // prints as "Outros".
    l.t("forPag", ide.forPag == TpcteFormaPagamento::fpPago     ? "Pago"
                  : ide.forPag == TpcteFormaPagamento::fpAPagar ? "A Pagar"
                                                                 : "Outros");
    l.t("Mod_", num(ide.modelo)).t("Serie", num(ide.serie)).t("NCT", FormatarNumeroDocumento(ide.nCT));
    l.d("dhEmi", ide.dhEmi).t("TpImp", ide.tpImp == dfe::TZAZiTipoImpressao::tiRetrato ? "1" : "2");
    // Only normal issue is told apart here: every other issue type gives "5". parametros() looks
    // at the exact type for the watermark and the protocol box.
    l.t("TpEmis", ide.tpEmis == TZAZiTipoEmissao::teNormal ? "1" : "5").t("CDV", num(ide.cDV));
    l.t("TpAmb", ide.tpAmb == TZAZiTipoAmbiente::taHomologacao ? "2" : "1");
    // Indexed by the enum value, so the texts must follow the order of TpcteTipoCTe, and a new
    // type needs an entry. The nullptr at index 4 marks a value without wording, for which TpCT
    // stays unset.
    const char* tipos[] = {"Normal", "Complemento", "Anulação", "Substituto", nullptr, "CTe Simplificado",
                           "CTe Simplificado - Substituto"};
    if (const char* t = tipos[static_cast<int>(ide.tpCTe)]) l.t("TpCT", t);
    // Only the taxpayer's own application gives "0"; another origin prints blank.
    l.t("ProcEmi", ide.procEmi == dfe::TZAZiProcessoEmissao::peAplicativoContribuinte ? "0" : "");
    l.t("VerProc", ide.verProc).t("cMunEmi", num(ide.cMunEnv)).t("xMunEmi", ide.xMunEnv).t("UFEmi", ide.UFEnv);
    l.t("modal", dfe::ModalToStr(ide.modal));
    // The same scheme as tipos above: the order follows the enum, and the nullptr at the end
    // leaves tpServ unset.
    const char* servicos[] = {"Normal",  "Subcontratação", "Redespacho", "Intermediário", "Vinc. a Multimodal",
                              "Transporte de Pessoas", "Transporte de Valores", "Excesso de Bagagem", nullptr};
    if (const char* s = servicos[static_cast<int>(ide.tpServ)]) l.t("tpServ", s);
    const bool global = ide.indGlobalizado == dfe::TIndicador::tiSim;
    l.t("indGlobalizado", global ? "Sim" : "Não");
    // The note is taken only from a globalised CT-e and only when it is not blank; otherwise
    // ObsGlobalizado stays unset.
    if (global && !core::trimBlanks(c.infCTeNorm.infGlobalizado.xObs).empty())
      l.t("ObsGlobalizado", c.infCTeNorm.infGlobalizado.xObs);
    l.t("cMunIni", num(ide.cMunIni)).t("xMunIni", ide.xMunIni).t("UFIni", ide.UFIni);
    l.t("cMunFim", num(ide.cMunFim)).t("xMunFim", ide.xMunFim).t("UFFim", ide.UFFim);
    // toma4 wins when it names another taker; otherwise the name comes from the role in toma03.
    l.t("toma", ide.toma4.toma == TpcteTomador::tmOutros ? "Outros" : nomeTomador(ide.toma03.Toma));
    l.t("refCTE", ide.refCTe);
    // The query address comes from the linked component; without one the URL column stays unset.
    if (TZAZiCTe* comp = dono.ZAZiCTE()) {
      try {
        l.t("URL", comp->GetURLConsulta(ide.cUF, ide.tpAmb));
      } catch (const std::exception&) {
        // No query address for the state: the form prints without it.
      }
    }
    l.post();
  }

  // A template, so that it accepts any address type with these members. pais() takes TEndereco
  // alone, and the issuer's row, which passes enderEmit, does not call it.
  template <class End>
  void endereco(Linha& l, const End& e, bool maiusculas) {
    l.t("XLgr", e.xLgr).t("Nro", e.nro).t("XCpl", e.xCpl).t("XBairro", e.xBairro).t("CMun", num(e.cMun));
    // With maiusculas the city name goes through NormalizarMunicipio; the taker's row passes false
    // and prints the name as the CT-e gives it.
    l.t("XMun", maiusculas ? NormalizarMunicipio(e.xMun) : e.xMun).t("UF", e.UF).t("CEP", cepDACTE(e.CEP));
  }
  void pais(Linha& l, const TEndereco& e) { l.t("CPais", num(e.cPais)).t("XPais", e.xPais); }

  // Each of the five tables gets exactly one row, even for a party the CT-e does not name; the row
  // then carries the empty values of that party, and a form can read it without testing for an
  // empty table.
  void partes() {
    {
      Linha l(tab("Emitente"));
      l.t("CNPJ", FormatarCNPJouCPF(c.emit.CNPJ)).t("XNome", c.emit.xNome).t("XFant", c.emit.xFant);
      endereco(l, c.emit.enderEmit, true);
      // The issuer's phone is part of its address, while the other parties carry theirs beside the
      // address.
      l.t("Fone", FormatarFone(c.emit.enderEmit.fone)).t("IE", c.emit.IE);
      l.post();
    }
    {
      Linha l(tab("Remetente"));
      l.t("CNPJ", FormatarCNPJouCPF(c.rem.CNPJCPF)).t("XNome", c.rem.xNome).t("XFant", c.rem.xFant);
      endereco(l, c.rem.enderReme, true);
      pais(l, c.rem.enderReme);
      l.t("Fone", FormatarFone(c.rem.fone)).t("IE", c.rem.IE);
      l.post();
    }
    {
      Linha l(tab("Destinatario"));
      l.t("CNPJCPF", FormatarCNPJouCPF(c.dest.CNPJCPF)).t("XNome", c.dest.xNome);
      endereco(l, c.dest.enderDest, true);
      pais(l, c.dest.enderDest);
      l.t("Fone", FormatarFone(c.dest.fone)).t("IE", c.dest.IE).t("ISUF", c.dest.ISUF);
      l.post();
    }
    {
      Linha l(tab("Expedidor"));
      l.t("CNPJ", FormatarCNPJouCPF(c.exped.CNPJCPF)).t("XNome", c.exped.xNome);
      endereco(l, c.exped.enderExped, true);
      pais(l, c.exped.enderExped);
      l.t("Fone", FormatarFone(c.exped.fone)).t("IE", c.exped.IE);
      l.post();
    }
    {
      Linha l(tab("Recebedor"));
      l.t("CNPJ", FormatarCNPJouCPF(c.receb.CNPJCPF)).t("XNome", c.receb.xNome);
      endereco(l, c.receb.enderReceb, true);
      pais(l, c.receb.enderReceb);
      l.t("Fone", FormatarFone(c.receb.fone)).t("IE", c.receb.IE);
      l.post();
    }
  }

  // Finds the taker in two steps. A c.toma block with a name is used for models 57 and 67 and for
  // tcCTeSimp. Otherwise toma03 points to one of the parties of the CT-e, and toma4 supplies the
  // data when the taker is someone else. One row is posted in each case, with blank columns if no
  // source applies.
  void tomador() {
    Linha l(tab("Tomador"));
    const TIde& ide = c.ide;
    // The columns all sources share. XFant and Email are set outside, since not each source has
    // them.
    auto comum = [&](const std::string& doc, const std::string& nome, const std::string& ie, const TEndereco& e,
                     const std::string& fone) {
      l.t("CNPJ", FormatarCNPJouCPF(doc)).t("XNome", nome).t("IE", ie);
      endereco(l, e, false);
      pais(l, e);
      l.t("Fone", FormatarFone(fone));
    };
    // The name decides whether the block counts as given: a model 57 CT-e with a blank
    // c.toma.xNome goes on to the roles of toma03 and toma4.
    if ((ide.modelo == 57 || ide.modelo == 67 || ide.tpCTe == TpcteTipoCTe::tcCTeSimp) &&
        !core::trimBlanks(c.toma.xNome).empty()) {
      comum(c.toma.CNPJCPF, c.toma.xNome, c.toma.IE, c.toma.enderToma, c.toma.fone);
      l.t("XFant", c.toma.xFant).t("Email", c.toma.email);
    } else {
      switch (ide.toma03.Toma) {
        case TpcteTomador::tmRemetente:
          comum(c.rem.CNPJCPF, c.rem.xNome, c.rem.IE, c.rem.enderReme, c.rem.fone);
          // The sender is the only role here whose trade name is copied; the cases below leave
          // XFant alone.
          l.t("XFant", c.rem.xFant);
          break;
        case TpcteTomador::tmExpedidor:
          comum(c.exped.CNPJCPF, c.exped.xNome, c.exped.IE, c.exped.enderExped, c.exped.fone);
          break;
        case TpcteTomador::tmRecebedor:
          comum(c.receb.CNPJCPF, c.receb.xNome, c.receb.IE, c.receb.enderReceb, c.receb.fone);
          break;
        case TpcteTomador::tmDestinatario:
          comum(c.dest.CNPJCPF, c.dest.xNome, c.dest.IE, c.dest.enderDest, c.dest.fone);
          break;
        case TpcteTomador::tmOutros: break;
      }
      // Comes after the switch, so that the details of toma4 are written last when it names
      // another taker.
      if (ide.toma4.toma == TpcteTomador::tmOutros)
        comum(ide.toma4.CNPJCPF, ide.toma4.xNome, ide.toma4.IE, ide.toma4.enderToma, ide.toma4.fone);
    }
    l.post();
  }

  // Formats only a document of 11 digits (CPF) or 14 digits (CNPJ). Another length, such as an
  // empty or foreign identification, is returned as it was given.
  std::string remetenteFormatado() const {
    const std::string d = digitos(c.rem.CNPJCPF);
    if (d.size() == 11 || d.size() == 14) return FormatarCNPJouCPF(d);
    return c.rem.CNPJCPF;
  }

  // Takes series and number out of the access key, since the CT-e lists an NF-e by key alone.
  // Characters 23 to 25 are the series and 26 to 34 the number, so "001" followed by "000001234"
  // gives series 001 and NotaFiscal 000001234. A key that is too short gives blank parts.
  void linhaNFe(Dataset& ds, const std::string& chave, const std::string& rem) {
    const std::string numero = fatia(chave, 26, 9);
    Linha l(ds);
    l.t("tpDoc", "NFe").t("CNPJCPF", rem).t("Serie", fatia(chave, 23, 3)).t("ChaveAcesso", chave);
    l.t("NotaFiscal", numero).t("TextoImpressao", "NF-e " + zeros(numero, 9) + brancos(6) + chave);
    l.post();
  }

  // Lists the transported documents, one row each: invoices on paper, then NF-e, then other
  // documents for a normal CT-e, and the NF-e of each item for a simplified one. The sender's
  // document, formatted once, stands in the print text of the paper and other documents.
  void documentos() {
    Dataset& ds = tab("DadosNotasFiscais");
    const std::string rem = remetenteFormatado();
    if (!simplificado(c)) {
      for (const auto& nf : c.infCTeNorm.infDoc.infNF) {
        Linha l(ds);
        l.t("tpDoc", "NF").t("CNPJCPF", rem).t("Serie", nf.serie).t("ChaveAcesso", "").t("NotaFiscal", nf.nDoc);
        // The number is padded to 20 digits, "1234" becoming 16 zeros and 1234; a number with
        // letters prints unpadded.
        l.t("TextoImpressao", "NF" + brancos(14) + rem + brancos(30) + nf.serie + "  /  " + zeros(nf.nDoc, 20));
        l.post();
      }
      for (const auto& nfe : c.infCTeNorm.infDoc.infNFe) linhaNFe(ds, nfe.chave, rem);
      for (const auto& o : c.infCTeNorm.infDoc.infOutros) {
        // Stays for a document type without a case below.
        const char* rotulo = "Não informado";
        switch (o.tpDoc) {
          case TpcteTipoDocumento::tdDeclaracao: rotulo = "Declaração"; break;
          case TpcteTipoDocumento::tdDutoviario: rotulo = "Dutoviário"; break;
          case TpcteTipoDocumento::tdCFeSAT: rotulo = "CF-e SAT"; break;
          case TpcteTipoDocumento::tdNFCe: rotulo = "NFC-e"; break;
          case TpcteTipoDocumento::tdOutros: rotulo = "Outros"; break;
        }
        std::string r = rotulo;
        // The width counts characters, not bytes: "Declaração" has 10 characters in 12 UTF-8 bytes
        // and gets 10 blanks. Counting bytes would give it only 8 and shift the text after it.
        const std::size_t largura = core::utf8Length(r);
        if (largura < 20) r += brancos(20 - largura);
        Linha l(ds);
        l.t("tpDoc", "Outros").t("CNPJCPF", c.rem.CNPJCPF).t("TextoImpressao", r + rem + brancos(40) + o.nDoc);
        l.post();
      }
    } else {
      // In a simplified CT-e the keys hang on the items, so the rows of all items are put into one
      // list, in item order.
      for (const auto& item : c.det)
        for (const auto& nfe : item.infNFe) linhaNFe(ds, nfe.chave, rem);
    }
    // These two service types may come without documents; one blank row then keeps the dataset
    // from being empty.
    if (ds.isEmpty() && (c.ide.tpServ == TpcteTipoServico::tsIntermediario ||
                         c.ide.tpServ == TpcteTipoServico::tsMultimodal))
      Linha(ds).post();
  }

  // The taker's name for the receipt stub. Model 67 reads c.toma; for the others a name in toma4
  // goes before the role in toma03. With tmOutros and no name the result is empty.
  std::string nomeDoTomador() const {
    if (c.ide.modelo == 67) return c.toma.xNome;
    if (!c.ide.toma4.xNome.empty()) return c.ide.toma4.xNome;
    switch (c.ide.toma03.Toma) {
      case TpcteTomador::tmRemetente: return c.rem.xNome;
      case TpcteTomador::tmExpedidor: return c.exped.xNome;
      case TpcteTomador::tmRecebedor: return c.receb.xNome;
      case TpcteTomador::tmDestinatario: return c.dest.xNome;
      case TpcteTomador::tmOutros: break;
    }
    return {};
  }

  std::string valorProtocolo() const {
    return c.procCTe.nProt + " " + dataHora(c.procCTe.dhRecbto);
  }

  void parametros() {
    const bool os = c.ide.modelo == 67;
    const TIde& ide = c.ide;
    Linha l(tab("Parametros"));
    // Without ExibeResumoCanhoto the column stays unset, and no stub summary is put together.
    if (dono.ExibeResumoCanhoto)
      l.t("ResumoCanhoto", "EMIT: " + c.emit.xNome + " - " + "EMISSÃO: " + data(ide.dhEmi) + "  - " + "TOMADOR: " +
                               nomeDoTomador() + " - VALOR A RECEBER: R$ " + FormatarValor(c.vPrest.vRec));
    // The watermark.
    std::string marca;
    // A protocol counts as present if either the caller or the authorisation data of the CT-e has
    // one.
    const bool semProtocolo = core::trimBlanks(dono.Protocolo).empty() && core::trimBlanks(c.procCTe.nProt).empty();
    // Status 101 in the CT-e or the caller's flag is enough; both the watermark and the title of
    // the protocol box use this.
    const bool cancelado = c.procCTe.cStat == 101 || dono.Cancelada;
    // The first match wins, so the order is the rule. A test CT-e that is also cancelled shows
    // only the test mark, and one issued under teContingencia or teFSDA shows no mark even without
    // a protocol. A cancelled CT-e gets its mark only if some protocol is present.
    if (ide.tpAmb == TZAZiTipoAmbiente::taHomologacao)
      marca = std::string(os ? "CT-e OS sem Valor Fiscal" : "CT-e sem Valor Fiscal") + "\r\nHOMOLOGAÇÃO";
    else if (ide.tpEmis == TZAZiTipoEmissao::teContingencia || ide.tpEmis == TZAZiTipoEmissao::teFSDA)
      marca.clear();
    else if (semProtocolo)
      marca = std::string(os ? "CT-e OS sem Autorização" : "CT-e sem Autorização") + "\r\nde Uso da SEFAZ";
    else if (cancelado)
      marca = os ? "CT-e OS Cancelado" : "CT-e Cancelado";
    l.t("Mensagem0", marca);
    l.t("Versao", FormatarValorMascara("0.00", c.infCTe.versao));
    if (!dono.Logo.empty()) {
      l.t("Imagem", dono.Logo);
      std::error_code ec;
      // Logo may be a path or the picture itself: if it does not name a regular file, its own
      // content is taken as the picture. The error code form of is_regular_file keeps such
      // content, which is no valid path, from raising a file system error.
      l.x("LogoCarregado", std::filesystem::is_regular_file(dono.Logo, ec) ? lerArquivoDACTE(dono.Logo) : dono.Logo);
    }
    l.t("Sistema", dono.Sistema);
    l.t("Usuario", dono.Usuario).t("Site", dono.Site).t("Email", dono.Email);
    l.t("Desconto", dono.ImprimeDescPorc ? "DESC %" : "V.DESC.").t("ChaveAcesso_Descricao", "CHAVE DE ACESSO");
    // The protocol box.
    const bool contingencia = ide.tpEmis != TZAZiTipoEmissao::teNormal && ide.tpEmis != TZAZiTipoEmissao::teSCAN &&
                              c.procCTe.cStat != 100 && c.procCTe.cStat != 101 && c.procCTe.cStat != 110;
    // Statuses 100, 101 and 110 mean that the authority has already answered, so a CT-e issued in
    // contingency then gets the ordinary box below. teSCAN is treated like normal issue
    // throughout.
    if (contingencia) {
      std::string chave;
      // The key is built by the linked component; without one it stays empty and the box has a
      // title but no key.
      if (TZAZiCTe* comp = dono.ZAZiCTE()) {
        try {
          chave = comp->GerarChaveContingencia(c);
        } catch (const std::exception&) {
          chave.clear();  // a taker the key cannot be built for: the box prints without it
        }
      }
      l.t("Contingencia_ID", chave);
      // What the box shows depends on the contingency: the additional key for teContingencia and
      // teFSDA, a protocol or registration number for teDPEC, and the protocol for the two SVC
      // types.
      switch (ide.tpEmis) {
        case TZAZiTipoEmissao::teContingencia:
        case TZAZiTipoEmissao::teFSDA:
          l.t("Contingencia_Descricao", os ? "DADOS DO CT-E OS" : "DADOS DO CT-E");
          l.t("Contingencia_Valor", FormatarChaveAcesso(chave));
          break;
        case TZAZiTipoEmissao::teDPEC:
          // An authorisation protocol goes before the EPEC registration. Until it exists, the box
          // shows the number the caller gave in Protocolo, or only the title if there is none.
          if (!core::trimBlanks(c.procCTe.nProt).empty()) {
            l.t("Contingencia_Descricao", "PROTOCOLO DE AUTORIZAÇÃO DE USO").t("Contingencia_Valor", valorProtocolo());
          } else {
            l.t("Contingencia_Descricao", "NÚMERO DE REGISTRO EPEC");
            if (!core::trimBlanks(dono.Protocolo).empty()) l.t("Contingencia_Valor", dono.Protocolo);
          }
          break;
        case TZAZiTipoEmissao::teSVCRS:
        case TZAZiTipoEmissao::teSVCSP:
          l.t("Contingencia_Descricao", "PROTOCOLO DE AUTORIZAÇÃO DE USO").t("Contingencia_Valor", valorProtocolo());
          break;
        // Another issue type leaves title and value of the box unset.
        default: break;
      }
    } else {
      l.t("Contingencia_ID", "");
      // Cancellation is tested before status 110, so a CT-e flagged as cancelled by the caller
      // always gets the cancellation title in this branch.
      l.t("Contingencia_Descricao", cancelado                    ? "PROTOCOLO DE HOMOLOGAÇÃO DO CANCELAMENTO"
                                    : c.procCTe.cStat == 110 ? "PROTOCOLO DE DENEGAÇÃO DE USO"
                                                             : "PROTOCOLO DE AUTORIZAÇÃO DE USO");
      // The caller's protocol goes first, which lets a form show a protocol the CT-e does not
      // contain. Without one, a CT-e lacking nProt prints the notice of missing authorisation,
      // except under teContingencia and teFSDA; otherwise number and receipt time are printed.
      if (!core::trimBlanks(dono.Protocolo).empty())
        l.t("Contingencia_Valor", dono.Protocolo);
      else if (ide.tpEmis != TZAZiTipoEmissao::teContingencia && ide.tpEmis != TZAZiTipoEmissao::teFSDA &&
               core::trimBlanks(c.procCTe.nProt).empty())
        l.t("Contingencia_Valor", os ? "CT-e OS sem Autorização de Uso da SEFAZ" : "CT-e sem Autorização de Uso da SEFAZ");
      else
        l.t("Contingencia_Valor", valorProtocolo());
    }
    // Indexed by the enum value, so each TPosRecibo position needs an entry here.
    const char* canhoto[] = {"0", "1", "2"};
    l.t("PrintCanhoto", canhoto[static_cast<int>(dono.PosCanhoto)]);
    l.post();
  }

  // Each tax situation keeps its figures in a block of its own; the switch copies the block that
  // applies into the common columns. One row is posted in any case, and columns without a figure
  // stay unset.
  void imposto() {
    const TICMS& i = c.imp.ICMS;
    Linha l(tab("CalculoImposto"));
    // Called per case rather than once, so a situation without a case gets no description either.
    auto desc = [&] { l.t("TXTSITTRIB", dfe::CSTICMSToDescricao(i.SituTrib)); };
    switch (i.SituTrib) {
      case dfe::TCSTIcms::cst00:
        desc();
        l.f("VBC", real(i.ICMS00.vBC)).f("PICMS", real(i.ICMS00.pICMS)).f("VICMS", real(i.ICMS00.vICMS));
        break;
      case dfe::TCSTIcms::cst20:
        desc();
        l.f("pRedBC", real(i.ICMS20.pRedBC)).f("VBC", real(i.ICMS20.vBC)).f("PICMS", real(i.ICMS20.pICMS));
        l.f("VICMS", real(i.ICMS20.vICMS));
        break;
      case dfe::TCSTIcms::cst40:
      case dfe::TCSTIcms::cst41:
      case dfe::TCSTIcms::cst45:
      // These four situations print their description without base, rate or tax.
      case dfe::TCSTIcms::cst51: desc(); break;
      case dfe::TCSTIcms::cst60:
        desc();
        // For cst60 the base, rate and tax are the amounts withheld earlier, shown in the ordinary
        // ICMS columns.
        l.f("VBC", real(i.ICMS60.vBCSTRet)).f("PICMS", real(i.ICMS60.pICMSSTRet));
        l.f("VICMS", real(i.ICMS60.vICMSSTRet)).f("VCREDITO", real(i.ICMS60.vCred));
        break;
      case dfe::TCSTIcms::cst90:
        desc();
        l.f("pRedBC", real(i.ICMS90.pRedBC)).f("VBC", real(i.ICMS90.vBC)).f("PICMS", real(i.ICMS90.pICMS));
        l.f("VICMS", real(i.ICMS90.vICMS)).f("VCREDITO", real(i.ICMS90.vCred));
        break;
      case dfe::TCSTIcms::cstICMSOutraUF:
        desc();
        l.f("pRedBC", real(i.ICMSOutraUF.pRedBCOutraUF)).f("VBC", real(i.ICMSOutraUF.vBCOutraUF));
        l.f("PICMS", real(i.ICMSOutraUF.pICMSOutraUF)).f("VICMS", real(i.ICMSOutraUF.vICMSOutraUF));
        break;
      case dfe::TCSTIcms::cstICMSSN:
        desc();
        // Only the indicator is passed on; this situation has no base or rate to show.
        l.i("vIndSN", i.ICMSSN.indSN);
        break;
      // An unlisted situation still posts its row, with nothing set.
      default: break;
    }
    l.post();
  }

  void volumes() {
    const TInfCarga& carga = c.ide.tpCTe == TpcteTipoCTe::tcCTeSimp ? c.infCarga : c.infCTeNorm.infCarga;
    Dataset& ds = tab("Volumes");
    // Both totals are needed in each row, so they are summed in a first pass before a row is
    // written. With 2 m3, 3 m3 and 10 units, three rows follow, each with MCub 5 and QVol 10.
    double mcub = 0, qvol = 0;
    for (const auto& q : carga.infQ) {
      if (q.cUnid == dfe::TUnidMed::uM3) mcub += real(q.qCarga);
      if (q.cUnid == dfe::TUnidMed::uUNIDADE) qvol += real(q.qCarga);
    }
    // Indexed by the unit's enum value, so the order must follow TUnidMed.
    const char* unidades[] = {"M3", "KG", "TON", "UND", "LT", "MMBTU"};
    for (const auto& q : carga.infQ) {
      Linha l(ds);
      l.t("Produto", carga.proPred).t("CaracteristicaCarga", carga.xOutCat).f("ValorServico", real(carga.vCarga));
      l.f("MCub", mcub).f("QVol", qvol).t("UnMedida", unidades[static_cast<int>(q.cUnid)]);
      l.t("DescTipo", q.tpMed).f("QMedida", real(q.qCarga));
      l.post();
    }
    // Without measures a single row of blanks and zeros is posted, so the dataset is never empty
    // after a load.
    if (carga.infQ.Count() == 0) {
      Linha l(ds);
      l.t("Produto", "").t("CaracteristicaCarga", "").f("ValorServico", 0).f("MCub", 0).f("QVol", 0);
      l.post();
    }
  }

  // One row per price component. A normal CT-e without components still posts one row, because the
  // totals are printed from it; a simplified one posts a row for each component of each item.
  void componentes() {
    Dataset& ds = tab("ComponentesPrestacao");
    if (!simplificado(c)) {
      for (const auto& k : c.vPrest.Comp) {
        Linha l(ds);
        l.t("Nome", k.xNome).f("Valor", real(k.vComp)).f("TotalServico", real(c.vPrest.vTPrest));
        l.f("TotalReceber", real(c.vPrest.vRec));
        l.post();
      }
      if (c.vPrest.Comp.Count() == 0) {
        Linha l(ds);
        l.t("Nome", "").f("Valor", 0).f("TotalServico", real(c.vPrest.vTPrest)).f("TotalReceber", real(c.vPrest.vRec));
        l.post();
      }
    } else {
      for (const auto& item : c.det)
        for (const auto& k : item.Comp) {
          Linha l(ds);
          l.t("Nome", k.xNome).f("Valor", real(k.vComp)).f("TotalServico", real(c.total.vTPrest)).f("TotalReceber", 0);
          l.post();
        }
    }
  }

  // Replaces the marker with CR LF: with "|", "A|B" becomes "A", a line break and "B". The marker
  // may be several characters long and is compared without regard to case. A blank text comes back
  // empty.
  std::string quebras(const std::string& s) const {
    if (core::trimBlanks(s).empty()) return {};
    const std::string q = dono.CaractereQuebraDeLinha();
    // An empty marker would match at each position without moving i forward, and the loop would
    // not end.
    if (q.empty()) return s;
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
      if (i + q.size() <= s.size() && core::equalsIgnoreCase(std::string_view(s).substr(i, q.size()), q)) {
        out += "\r\n";
        i += q.size();
      } else {
        out += s[i++];
      }
    }
    return out;
  }

  // Gathers the free texts. They are joined with the line-break marker first and converted by
  // quebras() last, so markers typed by the issuer and those added here end up the same.
  void informacoes() {
    std::string obs = c.Compl.xObs;
    std::string frase;
    switch (c.ide.tpEmis) {
      case TZAZiTipoEmissao::teDPEC:
        frase = "DACTE IMPRESSO EM CONTINGÊNCIA - DPEC REGULARMENTE RECEBIDA PELA RECEITA FEDERAL DO BRASIL";
        break;
      case TZAZiTipoEmissao::teContingencia:
      case TZAZiTipoEmissao::teSCAN:
      case TZAZiTipoEmissao::teFSDA: frase = "DACTE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS"; break;
      default: break;
    }
    // The contingency sentence goes on a line of its own after the issuer's remark; with no remark
    // it stands alone, without a leading break.
    if (!frase.empty()) obs += (obs.empty() ? std::string() : dono.CaractereQuebraDeLinha()) + frase;
    Linha l(tab("InformacoesAdicionais"));
    l.t("OBS", quebras(obs));
    l.t("Fluxo_xOrig", c.Compl.fluxo.xOrig).t("Fluxo_xDest", c.Compl.fluxo.xDest).t("Fluxo_xRota", c.Compl.fluxo.xRota);
    const TEntrega& e = c.Compl.Entrega;
    // The first three kinds use a single date and blank the two period columns; tdNoPeriodo does
    // the reverse.
    switch (e.TipoData) {
      case TpcteTipoDataPeriodo::tdNaData:
      case TpcteTipoDataPeriodo::tdAteData:
      case TpcteTipoDataPeriodo::tdApartirData:
        l.t("Entrega_tpPer", e.TipoData == TpcteTipoDataPeriodo::tdNaData    ? "NA DATA"
                             : e.TipoData == TpcteTipoDataPeriodo::tdAteData ? "ATE A DATA"
                                                                             : "A PARTIR DE");
        l.t("Entrega_dProg", data(e.comData.dProg)).t("Entrega_dIni", "").t("Entrega_dFim", "");
        break;
      case TpcteTipoDataPeriodo::tdNoPeriodo:
        l.t("Entrega_tpPer", "NO PERIODO").t("Entrega_dProg", "");
        l.t("Entrega_dIni", data(e.noPeriodo.dIni)).t("Entrega_dFim", data(e.noPeriodo.dFim));
        break;
      // Any other kind, such as a delivery without a fixed date, writes blanks to all four
      // columns.
      default:
        l.t("Entrega_tpPer", "").t("Entrega_dProg", "").t("Entrega_dIni", "").t("Entrega_dFim", "");
        break;
    }
    l.t("infAdFisco", quebras(c.imp.infAdFisco));
    std::string cont;
    // Each remark ends with a marker, so "Campo : Texto" entries stand on separate lines and the
    // text closes with a break.
    for (const auto& o : c.Compl.ObsCont) cont += o.xCampo + " : " + o.xTexto + dono.CaractereQuebraDeLinha();
    l.t("ObsCont", quebras(cont));
    l.post();
  }

  void seguro() {
    Dataset& ds = tab("Seguro");
    // Indexed by respSeg, so the order must follow its enum.
    const char* resp[] = {"Remetente", "Expedidor", "Recebedor", "Destinatário", "Emitente", "Tomador"};
    for (const auto& s : c.infCTeNorm.seg) {
      Linha l(ds);
      l.t("RESPONSAVEL", resp[static_cast<int>(s.respSeg)]).t("NOMESEGURADORA", s.xSeg).t("NUMEROAPOLICE", s.nApol);
      l.t("NUMEROAVERBACAO", s.nAver);
      l.post();
    }
    // Without insurance data one blank row is posted instead of none.
    if (c.infCTeNorm.seg.Count() == 0) {
      Linha l(ds);
      l.t("RESPONSAVEL", "").t("NOMESEGURADORA", "").t("NUMEROAPOLICE", "").t("NUMEROAVERBACAO", "");
      l.post();
    }
  }

  // Does nothing for other modes, whose CT-e then leaves ModalRodoviario, Veiculos, ValePedagio
  // and Motorista without rows.
  void rodoviario() {
    if (c.ide.modal != dfe::TModal::mdRodoviario) return;
    // Model 67 has its own road block with a single vehicle. It fills only Veiculos and returns,
    // so the other three road tables stay without rows.
    if (c.ide.modelo == 67) {
      const TRodoOS& os = c.infCTeNorm.rodoOS;
      Linha l(tab("Veiculos"));
      l.t("placa", os.veic.placa).t("RENAVAM", os.veic.RENAVAM);
      // If the vehicle's owner has a TAF or a state registration, state, registrations and
      // document are the owner's. Otherwise the registrations come from the road block, the state
      // from the vehicle and the document from the issuer, so the figures of the two are not
      // mixed.
      if (!os.veic.prop.TAF.empty() || !os.veic.prop.NroRegEstadual.empty()) {
        l.t("UF", os.veic.prop.UF).t("TAF", os.veic.prop.TAF).t("NroRegEstadual", os.veic.prop.NroRegEstadual);
        l.t("CPF/CNPJ", FormatarCNPJouCPF(os.veic.prop.CNPJCPF));
      } else {
        l.t("UF", os.veic.UF).t("TAF", os.TAF).t("NroRegEstadual", os.NroRegEstadual);
        l.t("CPF/CNPJ", FormatarCNPJouCPF(c.emit.CNPJ));
      }
      l.t("tpVeic", "").t("RNTRC", "");
      l.post();
      return;
    }
    const TRodo& rodo = simplificado(c) ? c.infModal.rodo : c.infCTeNorm.rodo;
    {
      Linha l(tab("ModalRodoviario"));
      l.t("LOTACAO", c.infCTeNorm.rodo.lota == TpcteLotacao::ltSim ? "Sim" : "Não");
      l.t("RNTRC", rodo.RNTRC).t("CIOT", rodo.CIOT);
      // The date of the road block goes first and the scheduled delivery date is the substitute;
      // with neither, the column stays unset.
      if (!rodo.dPrev.isEmpty())
        l.t("DATAPREVISTA", FormatarData(rodo.dPrev));
      else if (!c.Compl.Entrega.comData.dProg.isEmpty())
        l.t("DATAPREVISTA", FormatarData(c.Compl.Entrega.comData.dProg));
      // Seals are joined with a slash, "A1" and "B2" giving "A1/B2"; without seals the text is
      // empty.
      std::string lacres;
      for (const auto& x : c.infCTeNorm.rodo.lacRodo) lacres += (lacres.empty() ? "" : "/") + x.nLacre;
      l.t("LACRES", lacres);
      l.post();
    }
    const TRodo& r = c.infCTeNorm.rodo;
    for (const auto& v : r.veic) {
      Linha l(tab("Veiculos"));
      l.t("tpVeic", v.tpVeic == TpcteTipoVeiculo::tvTracao ? "Tração" : "Reboque").t("placa", v.placa).t("UF", v.UF);
      // A vehicle owned by a third party prints its owner's RNTRC, any other the carrier's.
      l.t("RNTRC", v.tpProp == TpcteTipoPropriedade::tpTerceiro ? v.Prop.RNTRC : r.RNTRC);
      l.post();
    }
    for (const auto& p : r.valePed) {
      Linha l(tab("ValePedagio"));
      l.t("CNPJForn", FormatarCNPJouCPF(p.CNPJForn)).t("CNPJPg", FormatarCNPJouCPF(p.CNPJPg)).t("nCompra", p.nCompra);
      l.f("vValePed", real(p.vValePed));
      l.post();
    }
    for (const auto& m : r.moto) {
      Linha l(tab("Motorista"));
      l.t("xNome", m.xNome).t("CPF", m.CPF);
      l.post();
    }
  }

  // The air waybill data, posted as one row for air transport only.
  void aereo() {
    if (c.ide.modal != dfe::TModal::mdAereo) return;
    const TAereo& a = c.infCTeNorm.aereo;
    Linha l(tab("ModalAereo"));
    l.i("nMinu", a.nMinu).t("nOCA", a.nOCA).d("dPrevAereo", a.dPrevAereo).t("xLAgEmi", a.xLAgEmi).t("IdT", a.IdT);
    l.t("CL", a.tarifa.CL).t("cTar", a.tarifa.cTar).c("vTar", a.tarifa.vTar);
    l.t("xDime", a.natCarga.xDime).t("cIMP", a.natCarga.cIMP);
    // Handling codes are joined with commas and closed with a full stop, so two codes print as
    // "first, second."; without codes the column is blank, with no stray full stop.
    std::string codigos;
    for (const auto& m : a.natCarga.cinfManu) {
      if (!codigos.empty()) codigos += ", ";
      // The code list changed with layout version 3, so the layout of the CT-e picks the
      // conversion.
      codigos += c.infCTe.versao >= 3.0 ? TpInfManuCTeV3ToStr(m.nInfManu) : TpInfManuCTeToStr(m.nInfManu);
    }
    l.t("cInfManu", codigos.empty() ? std::string() : codigos + ".");
    l.t("xOrig", c.Compl.fluxo.xOrig).t("xDest", c.Compl.fluxo.xDest).t("xRota", c.Compl.fluxo.xRota);
    l.post();
  }

  void aquaviario() {
    if (c.ide.modal != dfe::TModal::mdAquaviario) return;
    const TAquav& a = c.infCTeNorm.aquav;
    Linha l(tab("ModalAquaviario"));
    l.f("vPrest", real(a.vPrest)).f("vAFRMM", real(a.vAFRMM)).t("nBooking", a.nBooking).t("nCtrl", a.nCtrl);
    l.t("xNavio", a.xNavio);
    // A blank voyage leaves the column unset; otherwise the text is printed trimmed.
    if (!core::trimBlanks(a.nViag).empty()) l.t("nViag", core::trimBlanks(a.nViag));
    // Indexed by the direction's enum value, so the order must be kept.
    const char* direcoes[] = {"NORTE", "LESTE", "SUL", "OESTE"};
    l.t("direc", direcoes[static_cast<int>(a.direc)]).t("prtEmb", a.prtEmb).t("prtTrans", a.prtTrans);
    l.t("prtDest", a.prtDest).t("tpNav", a.tpNav == dfe::TTipoNavegacao::tnInterior ? "INTERIOR" : "CABOTAGEM");
    l.t("irin", a.irin);
    std::string balsas;
    // Each barge adds a comma after its name and the last one is removed, so "A" and "B" give
    // "A,B"; the test guards pop_back against an empty text.
    for (const auto& b : a.balsa) balsas += b.xBalsa + ",";
    if (!balsas.empty()) balsas.pop_back();
    l.t("xBalsa", balsas);
    l.post();
  }

  // One row with the multimodal operator's data, for that mode only.
  void multimodal() {
    if (c.ide.modal != dfe::TModal::mdMultimodal) return;
    Linha l(tab("MultiModal"));
    l.t("COTM", c.infCTeNorm.multimodal.COTM).t("indNegociavel", IndNegociavelCTeToStr(c.infCTeNorm.multimodal.indNegociavel));
    l.post();
  }

  // Flattens the three levels of issuer, group and document into one row per document, repeating
  // the issuer's data in each row.
  void anteriores() {
    // Indexed by the paper document's type, so the order must follow its enum.
    const char* tipos[] = {"CTRC", "CTAC", "ACT", "NF 7", "NF 27", "CAN", "CTMC", "ATRE",
                           "DTA",  "CAI",  "CCPI", "CA",  "TIF",   "BL",  "OUTROS"};
    for (const auto& emi : c.infCTeNorm.docAnt.emiDocAnt)
      for (const auto& grupo : emi.idDocAnt) {
        auto emissor = [&](Linha& l) { l.t("CNPJCPF", emi.CNPJCPF).t("IE", emi.IE).t("xNome", emi.xNome).t("UF", emi.UF); };
        for (const auto& p : grupo.idDocAntPap) {
          Linha l(tab("DocAnterior"));
          emissor(l);
          l.t("Tipo", tipos[static_cast<int>(p.tpDoc)]).t("Serie", p.serie).t("nDoc", p.nDoc).t("dEmi", data(p.dEmi));
          l.post();
        }
        for (const auto& e : grupo.idDocAntEle) {
          // From layout 3 on the key is in chCTe, before that in chave; the later steps work on
          // whichever was picked.
          const std::string chave = c.infCTe.versao >= 3.0 ? e.chCTe : e.chave;
          Linha l(tab("DocAnterior"));
          emissor(l);
          l.t("Tipo", "CT-e").t("Chave", chave).t("Serie", fatia(chave, 23, 3)).t("nDoc", fatia(chave, 26, 9));
          // The key holds the year before the month, in characters 3 to 6, so "2405" there prints
          // as "05/24".
          l.t("dEmi", fatia(chave, 5, 2) + "/" + fatia(chave, 3, 2));
          l.post();
        }
      }
  }

  // Above layout 3 a CT-e may complement several others and gets a row for each, or none. Up to
  // layout 3 there is exactly one row, whose key comes from the complement or annulment block and
  // is blank for other CT-e types.
  void anulados() {
    Dataset& ds = tab("AnuladoComple");
    if (c.infCTe.versao > 3.0) {
      for (const auto& x : c.infCteComp10) {
        Linha l(ds);
        l.t("Chave", x.chCTe);
        l.post();
      }
      return;
    }
    Linha l(ds);
    l.t("Chave", c.ide.tpCTe == TpcteTipoCTe::tcComplemento ? c.infCteComp.chave
                 : c.ide.tpCTe == TpcteTipoCTe::tcAnulacao  ? c.infCteAnu.chCTe
                                                            : std::string());
    l.post();
  }

  // Fills two independent tables, dangerous goods and new vehicles; a CT-e without such entries
  // leaves them without rows.
  void perigosos() {
    for (const auto& p : c.infCTeNorm.peri) {
      Linha l(tab("ProdutosPerigosos"));
      l.t("nONU", p.nONU).t("xNomeAE", p.xNomeAE).t("xClaRisco", p.xClaRisco).t("grEmb", p.grEmb);
      l.t("qTotProd", p.qTotProd).t("qVolTipo", p.qVolTipo).t("pontoFulgor", p.pontoFulgor);
      l.post();
    }
    for (const auto& v : c.infCTeNorm.veicNovos) {
      Linha l(tab("VeiculosNovos"));
      l.t("Chassi", v.chassi).t("cCor", v.cCor).t("xCor", v.xCor).t("cMod", v.cMod);
      l.f("vUnit", real(v.vUnit)).f("vFrete", real(v.vFrete));
      l.post();
    }
  }

  // InfServico and InfTribFed get their row in any case, while Percurso gets one only if the CT-e
  // lists states on the way.
  void servicoTributosPercurso() {
    {
      Linha l(tab("InfServico"));
      l.t("xDescServ", c.infCTeNorm.infServico.xDescServ).f("qCarga", real(c.infCTeNorm.infServico.qCarga));
      l.post();
    }
    {
      const TinfTribFed& t = c.imp.infTribFed;
      Linha l(tab("InfTribFed"));
      l.f("vPIS", real(t.vPIS)).f("vCOFINS", real(t.vCOFINS)).f("vIR", real(t.vIR)).f("vINSS", real(t.vINSS));
      l.f("vCSLL", real(t.vCSLL));
      l.post();
    }
    if (c.ide.infPercurso.Count() > 0) {
      std::string ufs;
      // The states print in one text in the order given, for example "MG - BA - SE".
      for (const auto& p : c.ide.infPercurso) ufs += (ufs.empty() ? "" : " - ") + p.UFPer;
      Linha l(tab("Percurso"));
      l.t("UFsPer", ufs);
      l.post();
    }
  }
};

}  // namespace

void DadosDACTE::CarregarDACTE(const TCTe& cte, const TZAZiCTeDACTEClass& dono) {
  // Inutilizacao is passed over so that a voided range loaded earlier stays. All other tables
  // start afresh, so rows of the previous CT-e cannot remain; this includes Eventos, which is why
  // CarregarEventos has to run after this load.
  for (std::size_t k = 0; k < kDatasets.size(); ++k)
    if (std::string_view(kDatasets[k].nome) != "Inutilizacao") RecriarTabela(impl_->tabelas[k], *kDatasets[k].campos);
  Carga g{*this, cte, dono};
  g.identificacao();
  g.tomador();
  g.partes();
  g.documentos();
  g.parametros();
  g.imposto();
  g.volumes();
  g.componentes();
  g.informacoes();
  g.seguro();
  g.rodoviario();
  g.aereo();
  g.multimodal();
  g.aquaviario();
  g.anteriores();
  g.anulados();
  g.perigosos();
  g.servicoTributosPercurso();
}

// Turns the events of a batch into rows, replacing those of an earlier call. Each event combines
// what was sent (InfEvento) with the authority's answer (RetInfEvento). Event types outside the
// first switch are skipped, and UltimoTipoEvento and Homologacao are left describing the last
// events handled.
void DadosDACTE::CarregarEventos(const TEventoCTe& eventos) {
  Dataset& ds = Tabela("Eventos");
  RecriarTabela(ds, kEventos);
  using dfe::TZAZiTipoEvento;
  for (const auto& item : eventos.Evento) {
    const TInfEvento& e = item.InfEvento;
    const TRetInfEvento& r = item.RetInfEvento;
    const TDetEvento& det = e.detEvento;
    switch (e.tpEvento) {
      case TZAZiTipoEvento::teCCe:
      case TZAZiTipoEvento::teCancelamento:
      case TZAZiTipoEvento::teInclusaoCondutor:
      case TZAZiTipoEvento::tePrestDesacordo:
      case TZAZiTipoEvento::teCancPrestDesacordo:
      case TZAZiTipoEvento::teComprEntrega:
      case TZAZiTipoEvento::teCancComprEntrega:
      case TZAZiTipoEvento::teInsucessoEntregaCTe:
      case TZAZiTipoEvento::teCancInsucessoEntregaCTe: break;
      // Here continue acts on the loop, not the switch, so an unlisted event type gets no row and
      // does not alter UltimoTipoEvento.
      default: continue;
    }
    UltimoTipoEvento = static_cast<int>(e.tpEvento);
    const std::string chave = e.chCTe;
    int orgao = e.cOrgao();
    // Without an issuing body in the event, the state code opening the key is used: a key
    // beginning with "35" gives 35. The digit test keeps std::stoi from throwing on an empty or
    // malformed key, and 0 then stays.
    if (orgao == 0 && soDigitos(fatia(chave, 1, 2))) orgao = std::stoi(fatia(chave, 1, 2));
    // The columns all event kinds share. Model, series, number and month are cut out of the access
    // key, so a short key gives blank parts.
    auto comum = [&](Linha& l) {
      l.t("DescricaoTipoEvento", TInfEvento::DescricaoTipoEvento(e.tpEvento)).t("Modelo", fatia(chave, 21, 2));
      l.t("Serie", fatia(chave, 23, 3)).t("Numero", fatia(chave, 26, 9)).t("MesAno", fatia(chave, 5, 2) + "/" + fatia(chave, 3, 2));
      l.t("Barras", chave).t("ChaveAcesso", FormatarChaveAcesso(chave)).i("cOrgao", orgao);
      l.i("nSeqEvento", e.nSeqEvento).t("tpAmb", ambiente(e.tpAmb)).d("dhEvento", e.dhEvento);
      l.t("TipoEvento", e.TipoEvento()).t("DescEvento", e.DescEvento()).t("versaoEvento", e.versaoEvento);
      l.i("cStat", r.cStat).t("xMotivo", r.xMotivo).t("nProt", r.nProt).d("dhRegEvento", r.dhRegEvento);
      // Set along with a row, so the last row written decides; an event that posts no row leaves
      // the flag as it was.
      Homologacao = e.tpAmb == TZAZiTipoAmbiente::taHomologacao;
    };
    switch (e.tpEvento) {
      case TZAZiTipoEvento::teCCe:
        // One row per corrected field, with the event's data repeated in each. A correction letter
        // without corrections gives no row.
        for (const auto& k : det.infCorrecao) {
          Linha l(ds);
          comum(l);
          l.x("xJust", det.xJust).x("xCondUso", det.xCondUso()).x("grupoAlterado", k.grupoAlterado);
          l.x("campoAlterado", k.campoAlterado).x("valorAlterado", k.valorAlterado).i("nroItemAlterado", k.nroItemAlterado);
          l.post();
        }
        break;
      case TZAZiTipoEvento::teCancelamento: {
        Linha l(ds);
        comum(l);
        // The cancelled protocol has no column of its own and is put on a line before the
        // justification.
        l.x("xJust", "Protocolo do CTe Cancelado:" + det.nProt + "\r\n" + det.xJust).x("xCondUso", det.xCondUso());
        l.post();
        break;
      }
      case TZAZiTipoEvento::tePrestDesacordo:
      case TZAZiTipoEvento::teCancPrestDesacordo: {
        Linha l(ds);
        comum(l);
        // The taker's remark takes the place of the justification, and the conditions of use are
        // written blank.
        l.x("xJust", det.xOBS).x("xCondUso", "");
        l.post();
        break;
      }
      case TZAZiTipoEvento::teComprEntrega: {
        Linha l(ds);
        comum(l);
        l.d("dhEntrega", det.dhEntrega).t("nDoc", det.nDoc).t("xNome", det.xNome);
        l.f("latitude", det.latitude).f("longitude", det.longitude);
        l.post();
        break;
      }
      // Takes the remaining accepted types: driver inclusion, cancelled proof of delivery, and
      // failed delivery with its cancellation. Beyond the common columns they show only nProtCE.
      default: {
        Linha l(ds);
        comum(l);
        l.t("nProtCE", det.nProtCE);
        l.post();
        break;
      }
    }
  }
}

// Shows one voided number range as a single row, replacing the range loaded before. It depends on
// no CT-e, so it may run before or after CarregarDACTE.
void DadosDACTE::CarregarInutilizacao(const TRetInutCTe& i) {
  Dataset& ds = Tabela("Inutilizacao");
  RecriarTabela(ds, kInutilizacao);
  Linha l(ds);
  l.t("ID", digitos(i.Id)).t("CNPJ", FormatarCNPJ(i.CNPJ)).t("nProt", i.nProt).i("Modelo", i.Modelo);
  l.i("Serie", i.Serie).i("Ano", i.ano).i("nCTIni", i.nCTIni).i("nCTFin", i.nCTFin).t("xJust", i.xJust);
  // The environment is written out in words, so a range voided in the test environment prints with
  // the notice that it has no fiscal value.
  l.t("versao", i.versao).t("TpAmb", ambiente(i.tpAmb)).t("verAplic", i.verAplic).i("cStat", i.cStat);
  l.t("xMotivo", i.xMotivo).t("cUF", dfe::CUFtoUF(i.cUF)).d("dhRecbto", i.dhRecbto);
  l.post();
}

}  // namespace orvane::printforms
