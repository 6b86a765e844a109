/*
 * Turns enumeration values into their names, and occurrences into Portuguese phrases for display.
 * Each nome overload indexes a constant table by the value, so the order of a table must match its
 * enumeration. texto builds on this: it takes the name without its prefix, splits it into words
 * with palavras and respells them through kGrafias. Nothing is cached, so each call to texto
 * builds its string anew.
 */
#include "finance/bankslips/core/enums.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

#include "core/text.h"

namespace orvane::finance::bankslips {
namespace {

// The enumeration in enums.h is generated from the same list, so names and values stay in step
// when an entry is added.
constexpr std::string_view kTipoOcorrencia[] = {
#define X(name) #name,
#include "finance/bankslips/core/tipoocorrencia.inc"
#undef X
};
static_assert(std::size(kTipoOcorrencia) == kTipoOcorrenciaCount);
static_assert(kTipoOcorrenciaCount == 346);
// Catches a reordering that leaves the count at 346, such as an entry moved from after this one to
// before it.
static_assert(toTipoOcorrenciaNenhum == 302);

// This table and the other name tables below are written by hand, so a new enumerator needs its
// entry at the same position; one left out in the middle shifts the names after it.
constexpr std::string_view kTipoCobranca[] = {
    "cobNenhum", "cobBancoDoBrasil", "cobSantander", "cobCaixaEconomica", "cobBradesco", "cobItau",
    "cobBancoMercantil", "cobSicred", "cobBancoob", "cobBanrisul", "cobBanestes", "cobHSBC",
    "cobBancoDoNordeste", "cobBRB", "cobBancoSafra", "cobBancoCECRED"};
constexpr std::string_view kPessoa[] = {"pFisica", "pJuridica", "pOutras", "pNenhum"};
constexpr std::string_view kCaracTitulo[] = {
    "tcSimples", "tcVinculada", "tcCaucionada", "tcDescontada", "tcVendor", "tcDireta",
    "tcSimplesRapComReg", "tcCaucionadaRapComReg", "tcDiretaEspecial"};
constexpr std::string_view kTipoDesconto[] = {
    "tdNaoConcederDesconto", "tdValorFixoAteDataInformada", "tdPercentualAteDataInformada",
    "tdValorAntecipacaoDiaCorrido", "tdValorAntecipacaoDiaUtil", "tdPercentualSobreValorNominalDiaCorrido",
    "tdPercentualSobreValorNominalDiaUtil", "tdCancelamentoDesconto"};
constexpr std::string_view kCodigoJuros[] = {"cjValorDia", "cjTaxaMensal", "cjIsento", "cjValorMensal",
                                             "cjTaxaDiaria"};
constexpr std::string_view kLayoutRemessa[] = {"c400", "c240"};

// The words of the occurrence names as they are written, where the name
// drops accents, cedillas or letters.
struct Grafia {
  // `nome` is compared with a lower-cased word, so it must be lower case itself; `texto` may
  // change the case or hold several words, as "CIP" and "referente a" do.
  std::string_view nome, texto;
};
constexpr Grafia kGrafias[] = {
    {"agencia", "agência"}, {"alegacao", "alegação"}, {"alteracao", "alteração"}, {"alteracoes", "alterações"}, {"anuencia", "anuência"},
    {"apos", "após"}, {"ate", "até"}, {"atraves", "através"}, {"automatica", "automática"},
    {"automatico", "automático"}, {"autorizacao", "autorização"},
    {"avaliacao", "avaliação"}, {"beneficiario", "beneficiário"}, {"bordero", "borderô"}, {"carne", "carnê"}, {"cessao", "cessão"},
    {"cartorio", "cartório"}, {"cip", "CIP"}, {"cobranca", "cobrança"}, {"compensacao", "compensação"},
    {"conf", "confirmação"}, {"confirmacao", "confirmação"}, {"corresp", "corresp."},
    {"credito", "crédito"}, {"debito", "débito"}, {"depositaria", "depositária"}, {"descontavel", "descontável"},
    {"devolucao", "devolução"}, {"eletronica", "eletrônica"}, {"emissao", "emissão"},
    {"equalizacao", "equalização"}, {"especie", "espécie"}, {"excl", "exclusão"}, {"exclusao", "exclusão"},
    {"excusao", "exclusão"}, {"endereco", "endereço"}, {"extrado", "extrato"}, {"falencia", "falência"}, {"hibrido", "híbrido"},
    {"impressao", "impressão"}, {"inclusao", "inclusão"}, {"inf", "informação"}, {"inst", "instrução"},
    {"instrucao", "instrução"}, {"instrucoes", "instruções"}, {"intensao", "intenção"}, {"invalido", "inválido"},
    {"ja", "já"}, {"liquidacao", "liquidação"}, {"liquidacoes", "liquidações"}, {"manutencao", "manutenção"},
    {"maximo", "máximo"}, {"minimo", "mínimo"}, {"movimentacao", "movimentação"}, {"nao", "não"},
    {"negativacao", "negativação"}, {"numero", "número"}, {"ocorrencia", "ocorrência"},
    {"ocorrencias", "ocorrências"}, {"opcao", "opção"}, {"posicao", "posição"}, {"rec", "recebimento"},
    {"receb", "recebimento"}, {"ref", "referente a"}, {"reemissao", "reemissão"}, {"rejeicao", "rejeição"},
    {"relacao", "relação"}, {"serasa", "Serasa"}, {"sispag", "SISPAG"}, {"solicitacao", "solicitação"}, {"sustacao", "sustação"}, {"titulo", "título"},
    {"titulos", "títulos"}, {"transferencia", "transferência"}, {"transito", "trânsito"},
    {"valorpercentual", "valor percentual"},
};

// The words of a name written in CamelCase: a capital starts a word, a run
// of capitals is an acronym (its last capital starts the next word when a
// small letter follows), digits make words of their own.
std::vector<std::string> palavras(std::string_view nome) {
  std::vector<std::string> out;
  auto maiuscula = [](char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; };
  auto digito = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
  std::size_t i = 0;
  while (i < nome.size()) {
    std::size_t j = i + 1;
    if (digito(nome[i])) {
      while (j < nome.size() && digito(nome[j])) ++j;
    } else if (maiuscula(nome[i]) && j < nome.size() && maiuscula(nome[j])) {
      while (j < nome.size() && maiuscula(nome[j])) ++j;
      // In "TituloDDANaoReconhecido" the run is "DDAN"; giving back the N yields Titulo, DDA, Nao,
      // Reconhecido. A run that ends the name or meets a digit is kept whole.
      if (j < nome.size() && !digito(nome[j])) --j;
    } else {
      while (j < nome.size() && !maiuscula(nome[j]) && !digito(nome[j])) ++j;
    }
    out.emplace_back(nome.substr(i, j - i));
    i = j;
  }
  return out;
}

// A single capital does not count as an acronym, so texto lower-cases a one-letter word such as
// "A".
bool sigla(const std::string& p) {
  return p.size() > 1 && std::all_of(p.begin(), p.end(), [](char c) { return std::isupper(static_cast<unsigned char>(c)); });
}

template <std::size_t N>
std::string_view at(const std::string_view (&table)[N], int v) {
  // The enumerations convert to int on the way in, so a value outside the range ends here as an
  // empty view instead of reading past the table.
  return v >= 0 && static_cast<std::size_t>(v) < N ? table[v] : std::string_view{};
}

}  // namespace

std::string_view nome(TZAZiTipoOcorrencia v) { return at(kTipoOcorrencia, v); }
std::string_view nome(TZAZiTipoCobranca v) { return at(kTipoCobranca, v); }
std::string_view nome(TZAZiPessoa v) { return at(kPessoa, v); }
std::string_view nome(TZAZiCaracTitulo v) { return at(kCaracTitulo, v); }
std::string_view nome(TZAZiTipoDesconto v) { return at(kTipoDesconto, v); }
std::string_view nome(TZAZiCodigoJuros v) { return at(kCodigoJuros, v); }
std::string_view nome(TZAZiLayoutRemessa v) { return at(kLayoutRemessa, v); }

std::string_view nomeSemPrefixo(TZAZiTipoOcorrencia v) {
  std::string_view n = nome(v);
  return n.size() > 2 ? n.substr(2) : n;
}

std::string texto(TZAZiTipoOcorrencia v) {
  std::string_view n = nomeSemPrefixo(v);
  // Only one group word is removed, and only if something follows it, so a bare "Retorno" would
  // keep its text.
  for (std::string_view grupo : {std::string_view("Retorno"), std::string_view("Remessa")})
    if (n.size() > grupo.size() && n.substr(0, grupo.size()) == grupo) {
      n.remove_prefix(grupo.size());
      break;
    }
  std::vector<std::string> ps = palavras(n);
  // "OnLine" is one word.
  for (std::size_t i = 0; i + 1 < ps.size(); ++i)
    if (ps[i] == "On" && ps[i + 1] == "Line") {
      // Joined before the loop below, which handles one word at a time and would otherwise put a
      // space between the two.
      ps[i] = "on-line";
      ps.erase(ps.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    }
  std::string out;
  for (const std::string& p : ps) {
    // Acronyms keep their capitals and so never match the lower-case entries of kGrafias.
    std::string w = sigla(p) ? p : core::lowerAscii(p);
    // The search goes on after a match, so no `texto` may equal the `nome` of a later entry, or
    // the word would be replaced twice.
    for (const Grafia& g : kGrafias)
      if (w == g.nome) w = std::string(g.texto);
    if (!out.empty()) out += ' ';
    out += w;
  }
  // Changes a single byte, which is enough because every replacement in kGrafias starts with an
  // ASCII letter.
  if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
  return out;
}

}  // namespace orvane::finance::bankslips
