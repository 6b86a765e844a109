// The checks the save paths of a goods receipt run per fiscal document model:
// the access key, series, ICMS-ST, transport documents, the electricity
// utility and the accounts of the payables.
#include "session/rotina/numbermask.h"
#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/text.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "receipts/entries/orm/entrada.h"
#include "receipts/entries/orm/tpfrete.h"

namespace orvane::receipts {

using namespace persistence;

namespace {

std::string digitos(const std::string& s) { return app::TXStr::removechar(s); }

// Pads but does not cut: a text already longer than n comes back whole, so a series "1234" with n
// = 3 stays four characters and cannot equal the three-character slice of the key it is compared
// with.
std::string zerosAEsquerda(const std::string& s, std::size_t n) {
  return s.size() >= n ? s : std::string(n - s.size(), '0') + s;
}

std::string dinheiro(core::Currency v) { return app::formatNumber("###,###,##0.00", v); }

[[noreturn]] void recusar(const std::string& texto, const std::string& campo = {}) {
  throw core::ValidationError(texto, campo);
}

}  // namespace

// A model that carries no key gets its key cleared, not refused. For the others the key is
// normalised in place, so the field itself changes, and is then compared piece by piece with the
// header and the issuer's record. The two length checks have to come before the comparison, which
// cuts slices at fixed offsets up to position 34.
void TEntrada::checknuchavenfe() {
  if (!fiscal::listasFiscais().DocFiscalICMS.bonuchavenfe(nudocfiscalicms)) {
    nuchavenfe.clear();
    return;
  }
  if (core::trimBlanks(nuchavenfe).empty())
    recusar("Número da chave eletrônica é um campo obrigatório.", "nuchavenfe");
  nuchavenfe = digitos(nuchavenfe);
  if (nuchavenfe.size() < 44) recusar("Tamanho do Número da Chave Eletrônica está menor que 44 dígitos.", "nuchavenfe");
  if (nuchavenfe.size() > 44) recusar("Tamanho do Número da Chave Eletrônica está maior que 44 dígitos.", "nuchavenfe");
  // Model 08 stops here: its key must have 44 digits, but its contents are not compared with the
  // header.
  if (nustdocumento == "08") return;

  // The issuer: the customer of a customer-typed entry, else the supplier.
  const bool cliente = tpentrada.tpforncliente != "F";
  const std::string tabela = cliente ? "cliente" : "fornecedor";
  const std::int64_t codigo = cliente ? cdcliente : cdfornecedor;
  // An entry that has no company of its own yet is looked up under the session's company.
  const std::int64_t empresa = cdempresa != 0 ? cdempresa : session().cdempresa();
  const platform::db::Params chave{{"e", empresa}, {"c", codigo}};
  // Only one of the two literal table names is joined into the SQL text; the codes go as
  // parameters.
  const std::string uf = core::formatInt(
      TGetSQL::getInt("select cduf from " + tabela + " where cdempresa=:e and cd" + tabela + "=:c", chave));
  const std::string cnpj =
      digitos(TGetSQL::getStr("select nucnpj from " + tabela + " where cdempresa=:e and cd" + tabela + "=:c", chave));

  const std::vector<ParteChave> partes = PartesChaveAcesso(static_cast<std::int32_t>(core::parseInt64(uf)), cnpj);
  // This table and the next are indexed by the position of the part in the list PartesChaveAcesso
  // returns. The three must keep the same six parts in the same order, or a message would name the
  // wrong field.
  static const char* const kCampo[] = {"O código da UF do emitente (", "O ano e mês da data de emissão (",
                                       "O CNPJ (", "O modelo (", "A série (", "O número ("};
  static const char* const kPosicao[] = {") não confere com a posição 1 e 2 (",
                                         ") da nota não confere com a posição 3 até a 6 (",
                                         ") do emitente da nota não confere com a posição 7 até a 20 (",
                                         ") da nota não confere com a posição 21 e 22 (",
                                         ") da nota não confere com a posição 23 até a 25 (",
                                         ") da nota não confere com a posição 26 até a 34 ("};
  // Parts are tried from left to right and the first mismatch throws, so the user sees one
  // difference at a time.
  for (std::size_t i = 0; i < partes.size(); ++i) {
    const ParteChave& p = partes[i];
    const std::string trecho = nuchavenfe.substr(p.inicio, p.tamanho);
    if (trecho == p.esperado) continue;
    // The state code is shown as read from the issuer's record, without the zero the comparison
    // pads it with; the other parts show the padded text that was compared.
    const std::string valor = i == 0 ? uf : p.esperado;
    recusar("Nº da Chave Eletrônica inválido.\r" + std::string(kCampo[i]) + valor + kPosicao[i] + trecho + ").",
            "nuchavenfe");
  }
}

// Each part is a zero-based start, a length and the expected text; the messages count positions
// from one, so start 20 with length 2 is "21 e 22". A document issued in March 2024 expects "2403"
// at start 2. An empty series is expected as "000". The parts end at offset 34, so the last ten
// digits of the key are not compared.
std::vector<TEntrada::ParteChave> TEntrada::PartesChaveAcesso(std::int32_t acduf, const std::string& anucnpj) const {
  const core::CivilDateTime d = dtemissao.civil();
  return {{0, 2, zerosAEsquerda(core::formatInt(acduf), 2)},
          {2, 4, zerosAEsquerda(core::formatInt(d.year % 100), 2) + zerosAEsquerda(core::formatInt(d.month), 2)},
          {6, 14, digitos(anucnpj)},
          {20, 2, nudocfiscalicms},
          {22, 3, zerosAEsquerda(core::trimBlanks(nuserie), 3)},
          {25, 9, zerosAEsquerda(core::trimBlanks(nuentrada), 9)}};
}

// The order of the tests decides which message appears. Series A is refused for every model, then
// U and B are held to their models, then models 08 and 07 are held to U or B. Model 08 with series
// "1" is refused, while model 22 with "1" passes.
void TEntrada::consistirserieu() const {
  const std::string& m = nudocfiscalicms;
  const std::string s = core::trimBlanks(nuserie);
  auto um = [&](std::initializer_list<const char*> lista) {
    for (const char* x : lista)
      if (m == x) return true;
    return false;
  };
  if (s == "A") recusar("Série A é inválida.\rAltere a série para poder continuar.", "nuserie");
  if (s == "U" && !um({"22", "21", "08", "07", "06"}))
    recusar("Série U só deverá ser usado para Doc Fiscal ICMS 22, 21, 08, 07 ou 06.\r"
            "Altere o Doc Fiscal ICMS para continuar.",
            "nudocfiscalicms");
  if (s == "B" && !um({"22", "08", "07"}))
    recusar("Série B só deverá ser usado para Doc Fiscal ICMS 22, 08 ou 07.\rAltere o Doc Fiscal ICMS para continuar.",
            "nudocfiscalicms");
  if (m == "08" && s != "U" && s != "B")
    recusar("Doc Fiscal ICMS 08 (Conhecimento de Transporte) só deverá ser usado para Série U ou B.\r"
            "Altere a Série para continuar.",
            "nuserie");
  if (m == "07" && s != "U" && s != "B")
    recusar("Doc Fiscal ICMS 07 só deverá ser usado para Série U ou B.\rAltere a Série para continuar.", "nuserie");
  // Models 08 and 07 with an empty series have already been refused above with their own message;
  // model 06 is the one that may go without a series.
  if (s.empty() && m != "06") recusar("Série é um campo obrigatório.", "nuserie");
}

// Value and base go together: a positive amount in one with zero in the other is refused, naming
// the field left empty. Both at zero is a document without ICMS-ST and passes.
void TEntrada::consistiricmssubtrib() const {
  const core::Currency zero;
  if (vlicmssubtrib > zero && vlbaseicmssubtrib == zero)
    recusar("Valor da Base do ICMS de Substituição Tributária obrigatório\r"
            "quando o valor do ICMS Substituição Tributária estiver preenchido.",
            "vlbaseicmssubtrib");
  if (vlicmssubtrib == zero && vlbaseicmssubtrib > zero)
    recusar("Valor do ICMS de Substituição Tributária obrigatório\r"
            "quando o valor da Base do ICMS Substituição Tributária estiver preenchido.",
            "vlicmssubtrib");
}

// The flag decides which side rules. With "S" the items do, and the header is overwritten with
// their sum; otherwise the typed header stands and the items have to account for it. The text in
// aitens only completes the message.
void TEntrada::checkRateioSubTribItem(const std::string& aitens) {
  const core::Currency soma = itentrada.vlicmssubtrib();
  if (boicmsstitem == "S") {
    vlicmssubtrib = soma;
    return;
  }
  // A header without ICMS-ST has nothing to share out, so the items' values are not looked at.
  if (vlicmssubtrib == core::Currency()) return;
  if (soma == core::Currency())
    recusar("Valor ICMS Substituição Tributária não foi rateado " + aitens + ".\r" +
                "Verifique se o cfop dos itens é de substituiçao tributária.",
            "vlicmssubtrib");
  // With 100.00 in the header, items adding up to 99.99 are refused here; a sum equal to or above
  // the header passes.
  if (soma < vlicmssubtrib)
    recusar("Soma dos valores do ICMS Substituição Tributária dos itens (" + dinheiro(soma) + ")\r" +
                "não confere com o valor da nota (" + dinheiro(vlicmssubtrib) + ").\r" +
                "Verifique se o cfop dos itens é de substituiçao tributária e os valores de cada item.",
            "vlicmssubtrib");
}

void TEntrada::CheckCTETPFRETE() const {
  if (nudocfiscalicms != "57") return;
  // The empty test comes first so that a missing type gets its own message and is not looked up in
  // the list.
  if (core::trimBlanks(cdtpfrete).empty()) recusar("Tipo de Frete é um campo obrigatório para CTE.", "cdtpfrete");
  if (!listaTpfrete().bocte(cdtpfrete))
    recusar("Tipo Frete " + listaTpfrete().nome(cdtpfrete) + " não permitido para CTE.", "cdtpfrete");
}

// Zero stands for a municipality not filled in. Model 67 is held to this too, while the freight
// type above is asked of model 57 alone.
void TEntrada::CheckCTEMunicipio() const {
  if (nudocfiscalicms != "57" && nudocfiscalicms != "67") return;
  if (cdmunicipioinicio == 0) recusar("Município de início é um campo obrigatório para CTE.", "cdmunicipioinicio");
  if (cdmunicipiotermino == 0)
    recusar("Município de término é um campo obrigatório para CTE.", "cdmunicipiotermino");
}

// The tests that need no database come first, so the two queries run only for an entry with a
// supplier and a model other than 06 or 66. A company without a configured utility CNPJ has this
// check switched off.
void TEntrada::CheckDocFiscalFornecedorEnergia() const {
  if (cdfornecedor == 0 || nudocfiscalicms == "06" || nudocfiscalicms == "66") return;
  const std::int64_t empresa = cdempresa != 0 ? cdempresa : session().cdempresa();
  const std::string ajuste = core::trimBlanks(TGetSQL::getStr(
      "select nucnpjfornecedorenergia from empresa where cdempresa=:e", {{"e", empresa}}));
  if (ajuste.empty()) return;
  const std::string cnpj = core::trimBlanks(TGetSQL::getStr(
      "select nucnpj from fornecedor where cdempresa=:e and cdfornecedor=:f", {{"e", empresa}, {"f", cdfornecedor}}));
  if (cnpj.empty()) return;
  // The texts match either as stored or after digitos, so a CNPJ typed with other punctuation than
  // the configured one can still be recognised.
  if (cnpj == ajuste || digitos(cnpj) == digitos(ajuste))
    recusar("Para o fornecedor de energia elétrica o modelo do documento fiscal de ICMS deve ser 06.",
            "nudocfiscalicms");
}

// Applies only once at least one item and at least one payable have an account. Then each payable
// with an account must find it among the items: with items on 10 and 20, payables on 10 and 0 pass
// and one on 30 is refused. The reverse is not asked, so account 20 may have no payable.
void TEntrada::CheckPlcontaItentradaAutpagto() const {
  bool itemComConta = false, pagarComConta = false;
  for (const auto& it : itentrada) itemComConta = itemComConta || it->cdplconta != 0;
  for (const auto& a : autpagto) pagarComConta = pagarComConta || a->cdplconta != 0;
  if (!itemComConta || !pagarComConta) return;
  for (const auto& a : autpagto) {
    if (a->cdplconta == 0) continue;
    bool achou = false;
    for (const auto& it : itentrada) achou = achou || it->cdplconta == a->cdplconta;
    if (!achou)
      recusar("Plano de contas " + a->nuplconta + " do contas a pagar " + a->nuautpagto +
              " não está nos itens da compra.");
  }
}

// With the flag on, the header discount is derived from the items and any typed amount is
// replaced; otherwise it is left alone. Nothing is refused here.
void TEntrada::checkDescontoItem() {
  if (bodescontoitem == "S") vldesconto = itentrada.vldesconto();
}

// Also true for an entry without items, since no item then has the header's CFOP.
bool TEntrada::CfopCabecalhoInexistenteNosItens() const {
  for (const auto& it : itentrada)
    if (it->cdcfop == cdcfop) return false;
  return true;
}

}  // namespace orvane::receipts
