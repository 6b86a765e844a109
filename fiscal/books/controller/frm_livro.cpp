/*
 * Checks and computes what a person enters for a tax book: its assessment lines, its CIAP rows,
 * the PIS/COFINS credits on fixed assets and the prompts of the book's opening and closing term.
 * The dataset row being edited is the state that passes between the methods: a validator reads the
 * typed code, looks it up for the session's company and writes the name back, and the calculating
 * methods read amounts from the row and store their results in it. A refused value is raised as
 * core::ValidationError, often with the field at fault, before the row is changed. The queries
 * filter by company, so a session with its company set has to exist before those methods are
 * called.
 */
#include "fiscal/books/controller/frm_livro.h"

#include <optional>
#include <vector>

#include "session/rotina/datahora.h"
#include "core/errors.h"
#include "core/text.h"
#include "core/text_choice.h"
#include "fiscal/books/classe/documentos_livro.h"
#include "fiscal/books/controller/lp1aciapi.h"
#include "fiscal/books/model/lp1a.h"
#include "fiscal/books/orm/itregapuracao.h"
#include "fiscal/books/orm/lp1a.h"
#include "persistence/classe/gerar.h"
#include "persistence/classe/query.h"
#include "persistence/orm/tabela.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

namespace orvane::fiscal {

using persistence::TGetSQL;
using persistence::session;

// A new book is accepted only once the last book's end date has passed. With a last end date of
// 31/03, the call is refused on 31/03 itself and accepted from 01/04; an empty last date lets it
// through.
void TControllerFrmLivro::VerificarNovo(core::Date hoje) {
  const core::Date ultimo = TModelLp1a::dtfinal();
  if (!ultimo.isEmpty() && !(hoje > ultimo))
    throw core::ValidationError("Livro não pode ser gerado acima da data atual.");
}

// Only books that start strictly after `dtinicio` count, so the book itself does not block its own
// removal and books have to be deleted from the newest backwards.
bool TControllerFrmLivro::PodeExcluir(core::Date dtinicio) {
  return TGetSQL::getInt("select count(*) from lp1a where cdempresa=:e and dtinicio>:d",
                         {{"e", session().cdempresa()}, {"d", dtinicio}}) == 0;
}

void TControllerFrmLivro::VerificarExcluir(core::Date dtinicio) {
  if (!PodeExcluir(dtinicio))
    throw core::ValidationError(
        "Livro não pode ser excluído porque existem livro com data superior.\rExcluia os livros com data superior "
        "antes de excluir este livro.");
}

// Derives the totals of an assessment line from its amounts. With debits of 1000, credits of 600,
// a carried balance of 100 and deductions of 50, vlsaldodevedor is 300, vlimposto 250 and
// vlsaldocredor 0. With credits of 880 instead, vlctotal is 980, so vlsaldodevedor is 20,
// vlimposto 0 and vlsaldocredor 30.
void TControllerFrmLivro::Recalcular(platform::db::Dataset& l, bool ipi) {
  auto v = [&](const char* c) { return l.field(c).asCurrency(); };
  const core::Currency dtotal = v("vldebito") + v("vldoutros") + v("vldressarcimento") + v("vldestorno");
  core::Currency csub = v("vlcredito") + v("vlcoutros") + v("vlcestorno");
  // The adjustment credits count for ICMS only; an IPI line is totalled without reading the field.
  if (!ipi) csub += v("vl_aj_creditos");
  const core::Currency ctotal = csub + v("vlcsaldocredor");
  core::Currency devedor = dtotal - ctotal;
  // The debit balance is taken before the deductions and never goes below zero; a surplus of
  // credit shows up in vlsaldocredor instead.
  if (devedor < core::Currency()) devedor = {};
  const core::Currency deducoes = v("vldeducoes");
  // Both start at zero and at most one is set, so a line never has tax to pay and credit to carry
  // at once. When the debits equal credits plus deductions, both stay zero.
  core::Currency imposto, credor;
  if (dtotal > ctotal + deducoes) imposto = dtotal - deducoes - ctotal;
  else if (dtotal < ctotal + deducoes) credor = deducoes + ctotal - dtotal;
  l.field("vldtotal").setCurrency(dtotal);
  l.field("vlcsubtotal").setCurrency(csub);
  l.field("vlctotal").setCurrency(ctotal);
  l.field("vlsaldodevedor").setCurrency(devedor);
  l.field("vlimposto").setCurrency(imposto);
  l.field("vlsaldocredor").setCurrency(credor);
}

// Brings one assessment line in step with its E111 adjustments of one nature. The sum replaces the
// stored amount instead of being added to it, so the call can be repeated after each change, and
// removing the last adjustment brings the amount back to zero through the coalesce. A line that is
// not found is left alone without an error.
void TControllerFrmLivro::RecalcularAjustesE111(std::int32_t cditregapuracao, const std::string& cdnatureza) {
  TItRegApuracao linha;
  if (!linha.Select(session().cdempresa(), cditregapuracao)) return;
  const core::Currency soma = TGetSQL::getCurr(
      "select coalesce(sum(a.vlajuste), 0) from e111ajuste a join tpe111ajuste t on t.cdempresa=a.cdempresa and "
      "t.cdtpe111ajuste=a.cdtpe111ajuste where a.cdempresa=:e and a.cditregapuracao=:l and t.cdnatureza=:n",
      {{"e", session().cdempresa()}, {"l", cditregapuracao}, {"n", cdnatureza}});
  (cdnatureza == "C" ? linha.vlcoutros : linha.vlcestorno) = soma;
  // Has to come after the new sum is assigned and before the Update, so that the line is stored
  // with totals that match its adjustments.
  linha.Calcular();
  linha.Update();
}

// Fills a fresh CIAP row with its keys and starting values. The row's own code comes from the
// generator, while `cdempresa` and `cdlp1a` tie it to its book; the installment and item numbers
// start at 1, the lowest item that ValidarItemCiapi accepts.
void TControllerFrmLivro::NovoCiapi(platform::db::Dataset& ds, std::int64_t cdempresa, std::int32_t cdlp1a) {
  ds.field("cdempresa").setInt64(cdempresa);
  ds.field("cdlp1a").setInt64(cdlp1a);
  ds.field("cdlp1aciapi").setInt64(persistence::TGerar::GerarCodigo("lp1aciapi"));
  ds.field("nuparcela").setInt64(1);
  ds.field("nuitem").setInt64(1);
  ds.field("boativado").setString("S");
  for (const char* c : {"vlajuste", "vlicms", "vldeducao", "vlsaldo", "vlicmssubtrib", "vlicmsfrete", "vlicmsdifaliquota"})
    ds.field(c).setCurrency(core::Currency());
}

// A row counts as coming from a document when it points to an item of an outgoing or an incoming
// invoice; a row typed by hand has neither link.
bool TControllerFrmLivro::CiapiDeDocumento(const platform::db::Dataset& ds) {
  return ds.field("cditsaida").asInt64() != 0 || ds.field("cditentrada").asInt64() != 0;
}

// A row typed by hand is open in all its fields. On a row linked to an invoice item, the fields in
// the list are locked, because they belong to the document or are calculated from it; a field not
// listed stays open.
bool TControllerFrmLivro::CampoCiapiEditavel(const platform::db::Dataset& ds, const std::string& campo) {
  static const char* const kDoDocumento[] = {"nudocumento", "dtemissao", "cddigitado", "cdproduto", "nuparcela",
                                             "vlicms",      "vldeducao", "vlsaldo",    "vlajuste"};
  if (!CiapiDeDocumento(ds)) return true;
  for (const char* c : kDoDocumento)
    if (campo == c) return false;
  return true;
}

// A missing issue date or a book without an end date passes. The end date itself is still
// accepted; only a later day is refused.
void TControllerFrmLivro::ValidarEmissaoCiapi(const platform::db::Dataset& ds, core::Date dtfinal) {
  const platform::db::Field f = ds.field("dtemissao");
  if (!f.isNull() && !dtfinal.isEmpty() && f.asDate() > dtfinal)
    throw core::ValidationError("Data de emissão não pode ser maior do que a data final do livro.", "dtemissao");
}

// An empty item number passes; the limit applies only to a number that was entered.
void TControllerFrmLivro::ValidarItemCiapi(const platform::db::Dataset& ds) {
  const platform::db::Field f = ds.field("nuitem");
  if (f.isNull()) return;
  if (const std::int64_t n = f.asInt64(); n < 1 || n > 999)
    throw core::ValidationError("Nº Item na nota deve estar entre 1 e 999.", "nuitem");
}

// Resolves the code typed by the person to a product that may enter the CIAP: it has to exist, be
// active and have item type 08. The key and name are written only after every check has passed, so
// a refusal leaves the row's previous product in place.
void TControllerFrmLivro::ValidarProdutoCiapi(platform::db::Dataset& ds) {
  const platform::db::Field f = ds.field("cddigitado");
  const std::string digitado = f.isNull() ? std::string() : core::trimBlanks(f.asString());
  if (digitado.empty()) return;
  const DocumentosLivro& documentos = documentosLivro();
  const std::optional<ProdutoLivro> p = documentoLivro(documentos.produtoDigitado, "produtoDigitado")(digitado);
  if (!p) throw core::ValidationError("Código " + digitado + " inexistente na tabela Produto", "cddigitado");
  if (p->boativar != "S")
    throw core::ValidationError("Produto " + digitado + " - " + p->nmproduto + "\restá desativado.", "cddigitado");
  if (p->cdtpitem != "08")
    throw core::ValidationError("O tipo do item do produto deve ser ATIVO IMOBILIARIO.", "cddigitado");
  // The result is not used, so this check can stop the validation only by throwing, and it has to
  // stay ahead of the two writes below.
  documentoLivro(documentos.verificarContaAtivo, "verificarContaAtivo")(p->cdproduto);
  ds.field("cdproduto").setInt64(p->cdproduto);
  ds.field("nmproduto").setString(p->nmproduto);
}

// Runs before a CIAP row is posted: the duplicate check first, then the amounts. With a previous
// deduction of 200, a previous balance of 1000 and an adjustment of 50, the row gets a deduction
// of 250 and a balance of 950. Both start from the previous amounts and not from the row's current
// ones, so posting the same row again does not deduct twice.
void TControllerFrmLivro::AntesPostarCiapi(platform::db::Dataset& ds, core::Date dtfinal, double coeficiente) {
  persistence::ValidarCampoDuplicado(ds, ds.field("cdproduto"), "cdtpciapi");
  TLp1aCiapi r;
  r.Select(ds);
  const core::Currency ajuste = TControllerLp1aCiapi::calcularvlajuste(r, dtfinal, coeficiente);
  ds.field("vlajuste").setCurrency(ajuste);
  ds.field("vldeducao").setCurrency(r.vldeducaoanterior + ajuste);
  ds.field("vlsaldo").setCurrency(r.vlsaldoanterior - ajuste);
}

// Tells which record to open from a field of a CIAP row, as the table and its key. An empty table
// name means that there is nothing to open.
std::pair<std::string, std::int64_t> TControllerFrmLivro::AberturaCiapi(const platform::db::Dataset& ds,
                                                                        const std::string& campo) {
  const auto cdempresa = ds.field("cdempresa").asInt64();
  if (campo == "nudocumento") {
    // The row holds the key of the invoice item, so the key of the invoice is read from the item's
    // table. The outgoing item is looked at first and wins if both links are set.
    if (const std::int64_t it = ds.field("cditsaida").asInt64(); it != 0)
      return {"saida", TGetSQL::getInt("select cdsaida from itsaida where cdempresa=:e and cditsaida=:i",
                                       {{"e", cdempresa}, {"i", it}})};
    if (const std::int64_t it = ds.field("cditentrada").asInt64(); it != 0)
      return {"entrada", TGetSQL::getInt("select cdentrada from itentrada where cdempresa=:e and cditentrada=:i",
                                         {{"e", cdempresa}, {"i", it}})};
    return {};
  }
  if (campo == "cddigitado" && ds.field("cdproduto").asInt64() != 0) return {"produto", ds.field("cdproduto").asInt64()};
  for (auto [c, t] : {std::pair{"cdfornecedor", "fornecedor"}, {"cdcliente", "cliente"}})
    if (campo == c && ds.field(c).asInt64() != 0) return {t, ds.field(c).asInt64()};
  return {};
}

// One routine serves both taxes: `pis` picks the base, the rate and the result field together. A
// rate of zero or less throws while the result is being calculated, so the stored credit keeps its
// former value.
void TControllerFrmLivro::RecalcularCreditoAtivo(platform::db::Dataset& ds, bool pis) {
  const core::Currency base = ds.field(pis ? "vlbasepis" : "vlbasecofins").asCurrency();
  const double aliquota = ds.field(pis ? "alpis" : "alcofins").asDouble();
  ds.field(pis ? "vlpis" : "vlcofins")
      .setCurrency(pis ? TControllerAtivoPisCofins::CalcularPis(base, aliquota)
                       : TControllerAtivoPisCofins::CalcularCofins(base, aliquota));
}

// An empty or zero code is valid and clears the name, so the name of a product taken out does not
// stay on the row. The name is written only for an existing, active product.
void TControllerFrmLivro::ValidarProdutoAtivo(platform::db::Dataset& ds) {
  const platform::db::Field f = ds.field("cdproduto");
  if (f.isNull() || f.asInt64() == 0) {
    ds.field("nmproduto").setString("");
    return;
  }
  const std::string cd = core::formatInt(f.asInt64());
  platform::db::Transaction tr(session().confire(), platform::db::Transaction::Mode::ReadOnly);
  platform::db::Statement st(tr, "select nmproduto, boativar from produto where cdempresa=:e and cdproduto=:p");
  st.setAll({{"e", session().cdempresa()}, {"p", f.asInt64()}});
  st.execute();
  if (!st.fetch()) throw core::ValidationError("Produto " + cd + " inexistente.", "cdproduto");
  // The texts are copied out while the row is still open, before the commit. Trailing blanks are
  // cut because the flag is compared with exactly "S".
  const std::string nome = st.isNull(0) ? std::string() : core::trimRight(st.asString(0));
  const std::string ativo = st.isNull(1) ? std::string() : core::trimRight(st.asString(1));
  tr.commit();
  if (ativo != "S") throw core::ValidationError("Produto " + cd + " - " + nome + "\restá desativado.", "cdproduto");
  ds.field("nmproduto").setString(nome);
}

namespace {

// The first row of a read of the session company, or none.
std::optional<std::vector<std::string>> linha(const std::string& sql, std::int64_t codigo, int colunas) {
  // The SQL has to use both parameters, :e for the company and :c for the code, and select at
  // least `colunas` columns.
  platform::db::Transaction tr(session().confire(), platform::db::Transaction::Mode::ReadOnly);
  platform::db::Statement st(tr, sql);
  st.setAll({{"e", session().cdempresa()}, {"c", codigo}});
  st.execute();
  if (!st.fetch()) return std::nullopt;
  std::vector<std::string> v;
  // A null column comes back as an empty string, which callers cannot tell from an empty text;
  // ValidarFornecedor relies on this to recognize a supplier without a status.
  for (int i = 0; i < colunas; ++i) v.push_back(st.isNull(i) ? std::string() : core::trimRight(st.asString(i)));
  st.closeCursor();
  tr.commit();
  return v;
}

const char* kAtivo = "Ativo Imobilizado PIS/COFINS";

}  // namespace

// Checks the supplier, writes its name to the row and returns its rzsocial, or an empty string
// when no supplier is entered. The left join keeps suppliers without a status in the result. A
// status whose own record is not found is refused, since its bogerarinfo then arrives empty.
std::string TControllerAtivoPisCofins::ValidarFornecedor(platform::db::Dataset& ds) {
  const platform::db::Field f = ds.field("cdfornecedor");
  if (f.isNull() || f.asInt64() == 0) {
    ds.field("nmfornecedor").setString("");
    return {};
  }
  const auto r = linha(
      "select f.nmfornecedor, f.cdstfornecedor, s.nmstfornecedor, s.bogerarinfo, f.rzsocial from fornecedor f left "
      "join stfornecedor s on s.cdempresa=f.cdempresa and s.cdstfornecedor=f.cdstfornecedor where f.cdempresa=:e and "
      "f.cdfornecedor=:c",
      f.asInt64(), 5);
  if (!r) throw core::ValidationError("Código " + core::formatInt(f.asInt64()) + " inexistente na tabela Fornecedor",
                                      "cdfornecedor");
  // A supplier without a status has nothing that forbids it.
  if (!(*r)[1].empty() && (*r)[3] != "S")
    throw core::ValidationError("Fornecedor está no status " + (*r)[2] + "\rque não permite ser inserido no " + kAtivo +
                                    ".",
                                "cdfornecedor");
  ds.field("nmfornecedor").setString((*r)[0]);
  return (*r)[4];
}

// Follows the same steps as the supplier check: no code clears the name, an unknown or inactive
// product is refused, and the name is written last.
void TControllerAtivoPisCofins::ValidarProduto(platform::db::Dataset& ds) {
  const platform::db::Field f = ds.field("cdproduto");
  if (f.isNull() || f.asInt64() == 0) {
    ds.field("nmproduto").setString("");
    return;
  }
  const auto r =
      linha("select nmproduto, boativar from produto where cdempresa=:e and cdproduto=:c", f.asInt64(), 2);
  if (!r)
    throw core::ValidationError("Código " + core::formatInt(f.asInt64()) + " inexistente na tabela Produto",
                                "cdproduto");
  if ((*r)[1] != "S")
    throw core::ValidationError(std::string("Produto está desativado que não permite ser inserido no ") + kAtivo + ".",
                                "cdproduto");
  ds.field("nmproduto").setString((*r)[0]);
}

void TControllerAtivoPisCofins::ValidarPlcontabil0500(platform::db::Dataset& ds) {
  const platform::db::Field f = ds.field("cdplcontabil0500");
  if (f.isNull() || f.asInt64() == 0) {
    ds.field("nmplcontabil0500").setString("");
    return;
  }
  const auto r = linha("select nmplcontabil0500 from plcontabil0500 where cdempresa=:e and cdplcontabil0500=:c",
                       f.asInt64(), 1);
  if (!r) {
    // The message shows the table's display name, falling back to its physical name when none is
    // registered.
    const std::string exibe = session().tabelas().nmexibe("plcontabil0500");
    throw core::ValidationError("Código " + core::formatInt(f.asInt64()) + " inexistente na tabela " +
                                    (exibe.empty() ? std::string("plcontabil0500") : exibe),
                                "cdplcontabil0500");
  }
  ds.field("nmplcontabil0500").setString((*r)[0]);
}

// Decides whether the person may leave a code box, and treats a failure according to the field. An
// unknown supplier or product gives a warning and false; an unknown account throws while the row
// is being edited and passes otherwise. A blank box can always be left.
bool TControllerAtivoPisCofins::CodigoSaiu(const platform::db::Dataset& ds, const std::string& campo,
                                           const std::string& codigo) {
  const std::string v = core::trimBlanks(codigo);
  if (v.empty()) return true;
  const bool conta = campo == "cdplcontabil0500";
  // `campo` goes into the query as the column name, so it has to be a column of the table chosen
  // here; anything other than the account or the supplier falls to produto.
  const std::string tabela = conta ? "plcontabil0500" : campo == "cdfornecedor" ? "fornecedor" : "produto";
  // The box takes digits only; anything else names no row either.
  const bool existe = v.find_first_not_of("0123456789") == std::string::npos && v.size() <= 18 &&
                      linha("select 1 from " + tabela + " where cdempresa=:e and " + campo + "=:c",
                            std::stoll(v), 1)
                          .has_value();
  if (existe) return true;
  if (conta) {
    if (!ds.editing()) return true;
    throw core::ValidationError("Código " + v + " não encontrado no cadastro de Plano Contábil 0500.", campo);
  }
  session().interaction().warn("Código da " + tabela + " " + v + " não encontrado no cadastro de " + tabela + ".");
  return false;
}

// Tells whether a change to the field `c` of a line for the tax `k` calls for its totals to be
// calculated again.
bool TControllerFrmLivro::CampoRecalcula(const std::string& c, std::int32_t k) {
  // The deductions too: the tax to pay and the credit carried follow from them, and a
  // line stored with stale totals gives an E110 the validator refuses.
  if (c == "vldoutros" || c == "vldestorno" || c == "vlcoutros" || c == "vlcestorno" || c == "vldeducoes")
    return true;
  return k == ImpostoIPI && c == "vldressarcimento";
}

// The monthly value has to be above zero; negative and zero are tested apart only to give each its
// own message. The first failing field is the one reported.
void TControllerFrmLivro::Validar1400(platform::db::Dataset& ds) {
  if (ds.field("cdtpsped1400").asInteger() == 0)
    throw core::ValidationError("Tipo Valor Agregado é um campo obrigatório.", "cdtpsped1400");
  if (ds.field("cdmunicipio").asInteger() == 0)
    throw core::ValidationError("Município é um campo obrigatório.", "cdmunicipio");
  const core::Currency v = ds.field("vlmensal").asCurrency();
  if (v < core::Currency()) throw core::ValidationError("Valor mensal não pode ser negativo.", "vlmensal");
  if (v.isZero()) throw core::ValidationError("Valor mensal não pode ser zero.", "vlmensal");
}

// Unlike the monthly value of the 1400 row, these three amounts may be zero; only negative ones
// are refused, the first in the order of the list.
void TControllerFrmLivro::Validar1601(platform::db::Dataset& ds) {
  if (ds.field("cdfornecedorinstituicao").asInt64() == 0)
    throw core::ValidationError("Código do fornecedor da Instituição é um campo obrigatório.",
                                "cdfornecedorinstituicao");
  for (auto [c, t] : {std::pair{"vlicms", "Valor ICMS não pode ser negativo."},
                      {"vliss", "Valor ISS não pode ser negativo."},
                      {"vloutros", "Valor Outros não pode ser negativo."}})
    if (ds.field(c).asCurrency() < core::Currency()) throw core::ValidationError(t, c);
}

// Characters that Windows does not allow in a file name become underscores. "A/B Ltda" with a book
// starting on 01/03/2024 gives "Sped Fiscal A_B Ltda 202403.txt".
std::string TControllerFrmLivro::NomeArquivoSped(const std::string& nmempresa, core::Date dtinicio) {
  std::string nome;
  for (char ch : nmempresa) nome += std::string("\\/:*?\"<>|").find(ch) == std::string::npos ? ch : '_';
  return "Sped Fiscal " + nome + " " + app::TXDataHora::FormatDateTime("yyyymm", dtinicio.dateTime()) + "." + "txt";
}

// The count is required only for MG books that start before 01/03/2022: one starting on 01/02/2022
// needs at least one employee, one starting on 01/03/2022 is not checked.
void TControllerFrmLivro::VerificarFuncionarios(const std::string& sguf, core::Date dtinicio,
                                                std::int32_t nufuncionarios) {
  if (sguf == "MG" && dtinicio < core::Date::fromCivil(2022, 3, 1) && nufuncionarios < 1)
    throw core::ValidationError("número de funcionário é um campo obrigatório.", "nufuncionarios");
}

void TControllerFrmLivro::VerificarAlterdata(const std::string& cdalterdata) {
  if (core::trimBlanks(cdalterdata).empty())
    throw core::ValidationError(
        "Código da empresa no Alterdata não está definido no cadastro empresa.\rFavor alterar antes de continuar.");
}

namespace {

// Accepts an optional minus sign followed by digits alone; a plus sign, inner blanks or a lone "-"
// are refused. `v` is written only on success.
bool inteiro(const std::string& t, int& v) {
  if (t.empty()) return false;
  std::size_t i = t[0] == '-' ? 1 : 0;
  if (i == t.size()) return false;
  long long n = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
    n = n * 10 + (t[i] - '0');
    // Tested after each digit, so the running number cannot overflow however long the text is, and
    // the result fits an int with either sign.
    if (n > 2000000000) return false;
  }
  v = static_cast<int>(t[0] == '-' ? -n : n);
  return true;
}

// Reads day/month/year separated by slashes. A third slash ends up in the year part, where inteiro
// refuses it.
bool data(const std::string& t, core::Date& d) {
  int dia = 0, mes = 0, ano = 0;
  // When there is no first slash, the search starts at npos and finds nothing; adding 1 to npos
  // would wrap round to the start of the text.
  const std::size_t a = t.find('/'), b = t.find('/', a == std::string::npos ? a : a + 1);
  if (a == std::string::npos || b == std::string::npos) return false;
  if (!inteiro(t.substr(0, a), dia) || !inteiro(t.substr(a + 1, b - a - 1), mes) || !inteiro(t.substr(b + 1), ano))
    return false;
  // A date that fromCivil rejects by throwing becomes a plain false, so that PerguntarTermo can
  // give its own message for the start or the end date.
  try {
    d = core::Date::fromCivil(ano, mes, dia);
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

std::string obrigatorio(const char* nome) { return std::string(nome) + " é um campo obrigatório."; }

}  // namespace

// Asks for the five values one after another. False means that a prompt was closed, while a blank
// or invalid answer throws. `t` is filled as the answers arrive, so it is complete only when the
// result is true.
bool TControllerFrmLivro::PerguntarTermo(core::Interaction& p, Termo& t) {
  // Keeps the two ways of giving no answer apart: a closed prompt returns nothing and ends the
  // questions quietly, a blank answer is an error that names the value.
  auto ler = [&](const char* titulo, const char* prompt, const char* nome,
                 const char* inicial = "") -> std::optional<std::string> {
    auto r = core::askTextFrom(p, titulo, prompt, inicial);
    if (!r) return std::nullopt;
    const std::string s = core::trimBlanks(*r);
    if (s.empty()) throw core::ValidationError(obrigatorio(nome));
    return s;
  };
  auto tipo = ler("Tipo de Livro",
                  "Informe o código do tipo do livro\r1 - Apuração de ICMS\r2 - Apuração de IPI\r3 - Registro de "
                  "Entrada\r4 - Registro de Saída\r5 - Registro de Inventário de Estoque\r",
                  "tipo de livro");
  if (!tipo) return false;
  // The length is tested first, so "05" or "12" is refused and the single character can be turned
  // into its number below.
  if (tipo->size() != 1 || (*tipo)[0] < '1' || (*tipo)[0] > '5')
    throw core::ValidationError("Código do tipo do livro inválido!\rDigite um código entre 1 e 5 para imprimir.");
  t.tipo = (*tipo)[0] - '0';
  // The order number starts at the first book's.
  auto ordem = ler("Número de Ordem", "Informe o número da ordem", "número de ordem", "1");
  if (!ordem) return false;
  if (!inteiro(*ordem, t.ordem)) throw core::ValidationError("Número de ordem deve ser um número inteiro.");
  if (t.ordem < 1) throw core::ValidationError("Número de ordem dever ser um número inteiro positivo.");
  auto pagina = ler("Número da última página", "Informe o número da última página", "número da última página");
  if (!pagina) return false;
  if (!inteiro(*pagina, t.ultimaPagina)) throw core::ValidationError("Número da página deve ser um número inteiro.");
  if (t.ultimaPagina < 1) throw core::ValidationError("Número da página dever ser um número inteiro positivo.");
  auto inicio = ler("Data de início", "Informe a data de início", "data de início");
  if (!inicio) return false;
  if (!data(*inicio, t.inicio)) throw core::ValidationError("Data inicial inválida.");
  auto termino = ler("Data de término", "Informe a data de término", "data de termino");
  if (!termino) return false;
  if (!data(*termino, t.termino)) throw core::ValidationError("Data do término inválida.");
  // A term that starts and ends on the same day is accepted; only an end before the start is
  // refused.
  if (t.termino < t.inicio) throw core::ValidationError("Data do término deve ser maior do que a data de início.");
  return true;
}

// Lays out the monthly installments of an asset's credit and finds where the plan stands at `c`.
// For an entry of 1200 in 12 installments issued on 15/01/2024, dtinicio is 01/01/2024 and
// vldeducao 100; with `c` at 31/03/2024, nuparcela is 3 and vlsaldo 900.
void TControllerAtivoPisCofins::CalcularPlano(TAtivoPISCOFINS& a, core::Date c) {
  const core::CivilDateTime e = a.dtemissao.civil();
  a.dtinicio = core::Date::fromCivil(e.year, e.month, 1);
  // Without installments only dtinicio is set; leaving here also avoids a division by zero below.
  if (a.qtparcela < 1) return;
  a.nuparcela = 0;
  a.vlsaldo = a.vlentrada;
  a.vldeducao = core::Currency::fromDouble(a.vlentrada.toDouble() / a.qtparcela);
  core::Date m = TControllerLp1a::UltimoDiaDoMes(a.dtinicio);
  for (int k = 1; k <= a.qtparcela; ++k) {
    // The comparison is with the last day of each month, so `c` has to be a month's end to match.
    // With an empty `c`, nuparcela stays 0 and vlsaldo the whole entry.
    if (!c.isEmpty() && m == c) {
      a.nuparcela = k;
      a.vlsaldo = a.vlentrada - a.vldeducao * k;
    }
    // One day after a month's end is the first of the next month, whose last day is then taken:
    // 31/01/2024 leads to 01/02 and then 29/02. Months of different lengths need no special case.
    m = TControllerLp1a::UltimoDiaDoMes(core::Date(m.dateTime().addDays(1)));
  }
  a.dttermino = m;
}

// The rate is a percentage: a base of 1000 at 1.65 gives 16.50. The error names the rate's field,
// since that is what has to be corrected.
core::Currency TControllerAtivoPisCofins::CalcularPis(core::Currency base, double aliquota) {
  if (aliquota <= 0)
    throw core::ValidationError(
        "Alíquota de PIS menor ou igual a zero.\rDigite um valor maior do que zero para continuar.", "alpis");
  return base.times(aliquota / 100.0);
}

core::Currency TControllerAtivoPisCofins::CalcularCofins(core::Currency base, double aliquota) {
  if (aliquota <= 0)
    throw core::ValidationError(
        "Alíquota de COFINS menor ou igual a zero.\rDigite um valor maior do que zero para continuar.", "alcofins");
  return base.times(aliquota / 100.0);
}

void AtualizarCreditoCiapi(TLp1a& l) {
  l.lp1aciapi.LerMestre("cdlp1a", l.cdlp1a);
  l.itregapuracao.LerMestre("cdlp1a", l.cdlp1a);
  const std::string codigo =
      TGetSQL::getStr("select nutpe111ajusteciapi from empresa where cdempresa=:e", {{"e", session().cdempresa()}});
  const core::Currency credito = l.lp1aciapi.vlajuste().times(l.prcoeficienteciapi);
  for (auto& linha : l.itregapuracao)
    if (linha->cdtpimposto == ImpostoICMS) TModelItRegApuracao::AtualizarCreditoCiapi(*linha, credito, codigo);
}

}  // namespace orvane::fiscal
