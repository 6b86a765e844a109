/*
 * Carries a finished book to its export files: Sintegra, the EFD ICMS/IPI and its CT-e merge, and
 * the EFD-Contribuições in three forms. Most actions first check the company's settings, then ask
 * the user to confirm and choose paths, call a writer registered in escritoresLivro() and report
 * the result. A setting that is missing leaves as a MissingSetting exception naming the form,
 * record and field to open. Lists of problems go through ConferirListaDeErros, which may park one
 * warning in process-wide state; these actions drop an old one at the start and offer the new one
 * after the file exists.
 */
#include "fiscal/books/controller/arquivos_livro.h"

#include <algorithm>
#include <fstream>

#include "core/errors.h"
#include "core/text.h"
#include "session/rotina/numero.h"
#include "fiscal/books/controller/frm_livro.h"
#include "fiscal/books/orm/lp1a.h"
#include "session/company/orm/empresa.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::fiscal {

// One shared table of writer functions for the process, created on first use. An entry stays empty
// until something installs it, which is why callers go through escritor().
EscritoresLivro& escritoresLivro() {
  static EscritoresLivro e;
  return e;
}

// Same pattern as the writers: callers get a reference to the one instance, so a change made
// through it is seen everywhere.
ExportacoesLivro& exportacoesLivro() {
  static ExportacoesLivro e;
  return e;
}

// Writes to a neighbouring ".tmp" and renames it over the target, so a write that fails midway
// leaves an existing file as it was. Throws ValidationError on failure, after trying to remove the
// temporary file.
void GravarLinhas(const std::vector<std::string>& linhas, const std::filesystem::path& arquivo) {
  std::filesystem::path temp = arquivo;
  temp += ".tmp";
  {
    // Binary mode keeps the explicit "\r\n" as written; text mode on Windows would turn it into
    // "\r\r\n".
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    for (const std::string& l : linhas) out << l << "\r\n";
    // Closed before the test because buffered data may only reach the disk here, and a full disk
    // would show up no earlier.
    out.close();
    if (!out) {
      std::error_code ec;
      std::filesystem::remove(temp, ec);
      throw core::ValidationError("Não foi possível gravar o arquivo " + arquivo.string() + ".");
    }
  }
  std::error_code ec;
  // The temporary file sits in the target's own folder, so the rename does not have to cross file
  // systems.
  std::filesystem::rename(temp, arquivo, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    throw core::ValidationError("Não foi possível gravar o arquivo " + arquivo.string() + ".");
  }
}

// Answers true when there is nothing to replace. A failed lookup also counts as no file, leaving
// the write itself to report the trouble.
bool PodeGravarArquivo(core::Interaction& p, const std::filesystem::path& arquivo) {
  std::error_code ec;
  if (!std::filesystem::exists(arquivo, ec)) return true;
  return p.ask(core::MessageKind::Confirmation,
               "O arquivo " + arquivo.string() + " já existe.\rDeseja substituí-lo?",
               core::ButtonYes | core::ButtonNo) == core::ButtonYes;
}

// Stores the index the line is about to get, so it must be read before the push: with three lines
// in the list, the correction and the block both refer to index 3. Lines must not be reordered or
// removed afterwards, or the indexes point at others.
void CorrecoesDaLista::adicionar(std::vector<std::string>& lista, std::string linha, Correcao c, bool bloqueia) {
  itens_.emplace_back(lista.size(), std::move(c));
  if (bloqueia) bloqueios_.push_back(lista.size());
  lista.push_back(std::move(linha));
}

// For a line that stops the file but has no form to mend it; correcao() will not find it.
void CorrecoesDaLista::bloquear(std::vector<std::string>& lista, std::string linha) {
  bloqueios_.push_back(lista.size());
  lista.push_back(std::move(linha));
}

// A line that was never registered here counts as a warning.
bool CorrecoesDaLista::bloqueia(std::size_t i) const {
  return std::find(bloqueios_.begin(), bloqueios_.end(), i) != bloqueios_.end();
}

namespace {

// The warning a list read offers once its file is written.
std::optional<core::MissingSetting>& avisoPendente() {
  // A single slot for the whole process, so a warning left by one action would surface in the next
  // unless it is dropped first.
  static std::optional<core::MissingSetting> a;
  return a;
}

}  // namespace

// Throws the parked warning, if there is one, to lead the user to its form. Call it only after the
// file is written and announced, since nothing after it runs when it throws.
void OferecerAvisoDaLista() {
  std::optional<core::MissingSetting> a = std::move(avisoPendente());
  // Moving from an optional leaves it engaged, so without this reset the same warning would be
  // offered again.
  avisoPendente().reset();
  if (a) throw *a;
}

void DescartarAvisoDaLista() { avisoPendente().reset(); }

// Tells whether the file may be written. An empty list or one with only warnings gives true; a
// blocking line gives false, or a MissingSetting when the user reads the list and a blocking line
// has a form.
bool ConferirListaDeErros(core::Interaction& p, const std::vector<std::string>& lista, const CorrecoesDaLista& c) {
  // Forgets the warning of an earlier list, which could otherwise be offered for this file.
  avisoPendente().reset();
  if (lista.empty()) return true;
  std::vector<std::string> erros, avisos;
  for (std::size_t i = 0; i < lista.size(); ++i) (c.bloqueia(i) ? erros : avisos).push_back(lista[i]);
  const bool ver =
      p.ask(core::MessageKind::Confirmation, "Foram encontrados erros ao gerar o arquivo.\rDeseja visualizá-los?",
            core::ButtonYes | core::ButtonNo) == core::ButtonYes;
  if (ver) {
    std::string texto;
    if (!erros.empty())
      texto = "Erros (o arquivo não é gerado enquanto houver um deles):\r\n" + core::join(erros, "\r\n");
    if (!avisos.empty())
      texto += (texto.empty() ? "" : "\r\n\r\n") + std::string("Avisos (o arquivo é gerado com eles):\r\n") +
               core::join(avisos, "\r\n");
    p.showText(texto, "Erros");
  }
  if (erros.empty()) {
    // Parked and not thrown: an exception here would stop a file that warnings alone do not hold
    // back.
    if (ver) avisoPendente() = c.correcao(lista, false);
    return true;
  }
  // The file is not written; the list read, its first line a form mends leads there.
  if (ver) {
    // Throws when a blocking line has a correction; the false below is for lists whose blocking
    // lines have none.
    c.oferecer(lista);
    return false;
  }
  // The user declined the list, so the count and the first blocking line still say why there is no
  // file.
  p.inform("O arquivo não foi gerado: " + std::to_string(erros.size()) +
           (erros.size() == 1 ? " erro da lista impede" : " erros da lista impedem") +
           " o arquivo (o validador o recusaria). O primeiro:\r" + erros.front());
  return false;
}

// Finds the first registered correction of the wanted kind, blocking or warning, in the order they
// were added. The size test guards against being handed a shorter list than the one the indexes
// came from.
std::optional<core::MissingSetting> CorrecoesDaLista::correcao(const std::vector<std::string>& lista,
                                                               bool bloqueios) const {
  for (const auto& [i, c] : itens_)
    if (i < lista.size() && bloqueia(i) == bloqueios)
      return core::MissingSetting(lista[i], c.cadastro, "", c.registro, c.campo);
  return std::nullopt;
}

void CorrecoesDaLista::oferecer(const std::vector<std::string>& lista) const {
  // A blocking line: the one the file waits for.
  if (auto c = correcao(lista, true)) throw *c;
}

namespace {

bool confirmar(core::Interaction& p, const char* pergunta) {
  return p.ask(core::MessageKind::Confirmation, pergunta, core::ButtonYes | core::ButtonNo) == core::ButtonYes;
}

// The writer's entry, asked for after the questions and dialogs that come
// before it. The form keeps the button of a writer not installed disabled.
template <class F>
const F& escritor(const F& f) {
  // Returning a reference lets the caller invoke the installed function directly; an empty one
  // would otherwise fail with a bad_function_call the user could not understand.
  if (!f) throw core::ValidationError("Gerador do arquivo ainda não disponível.");
  return f;
}

// Saves the lines and tells "Arquivo salvo".
void salvarLinhas(core::Interaction& p, const std::vector<std::string>& linhas, const std::filesystem::path& arquivo) {
  GravarLinhas(linhas, arquivo);
  p.inform("Arquivo salvo\r" + arquivo.string());
}

// The end of an EFD-Contribuições action: the file written told with its path.
bool informarPisCofins(core::Interaction& p, const EscritoresLivro::Escrito& arquivo) {
  // No path means the writer finished without a file, so neither success nor a warning is
  // announced.
  if (!arquivo) return false;
  // Told before the warning, which may leave by exception and would keep the user from learning
  // where the file is.
  p.inform("Sped PIS/COFINS gerado.\r" + arquivo->string());
  OferecerAvisoDaLista();
  return true;
}

// The chosen file is the source itself (by path, or by the file it names).
bool mesmoArquivo(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  // Catches two names of one existing file, such as a link. It fails when the chosen file does not
  // exist yet, and the comparison of normalised absolute paths then decides.
  if (std::filesystem::equivalent(a, b, ec)) return true;
  return std::filesystem::absolute(a, ec).lexically_normal() == std::filesystem::absolute(b, ec).lexically_normal();
}

}  // namespace

// Gathers the missing settings of the requested file and throws them as one message, so the user
// need not discover them one attempt at a time. Returns silently when nothing is missing.
void TArquivosLivro::ConferirEmpresa(ArquivoSped arquivo) {
  const std::int64_t cdempresa = persistence::session().cdempresa();
  masterdata::TEmpresa e;
  if (!e.CarregarEmpresa(cdempresa)) throw core::ValidationError("Empresa não encontrada.");
  const bool icms = arquivo == ArquivoSped::IcmsIpi;
  // Blanks alone count as not filled in.
  auto vazio = [](const std::string& v) { return core::trimBlanks(v).empty(); };
  struct Falta {
    // `campo` is the company form's field to open; left empty, it means the value belongs to the
    // supplier's form instead.
    std::string texto, campo;
  };
  std::vector<Falta> faltas;
  // Sintegra's record 11: the company's address and the person to contact
  // (the accountant, or else the accounting firm).
  if (arquivo == ArquivoSped::Sintegra) {
    if (vazio(e.dsendereco)) faltas.push_back({"endereço da empresa: \"Endereço\" no grupo Endereço Comercial da empresa", "dsendereco"});
    if (vazio(e.dsnumero)) faltas.push_back({"número do endereço da empresa: \"Número\" no grupo Endereço Comercial da empresa", "dsnumero"});
    if (vazio(e.ObterNmContador()))
      faltas.push_back({"contato (o contador): \"Contador\" no grupo Contador da empresa", "nmcontador"});
    // Sintegra ends inside this block, by return or by exception, so the SPED requirements below
    // do not apply to it.
    if (faltas.empty()) return;
    std::string texto = "O arquivo Sintegra não foi gerado. Falta preencher:";
    for (const Falta& f : faltas) texto += "\r- " + f.texto;
    throw core::MissingSetting(texto, "empresa", "", cdempresa, faltas.front().campo);
  }
  if (vazio(e.ObterNmContador())) faltas.push_back({"nome do contador: \"Contador\" no grupo Contador da empresa", "nmcontador"});
  // Looks at the digits only: a CPF field holding just its dots and dash counts as missing.
  if (app::TNumero::SomenteNumeros(e.ObterNucpfContador()).empty())
    faltas.push_back({"CPF do contador: \"CPF\" no grupo Contador da empresa", "nucpfcontador"});
  if (vazio(e.nucrc)) faltas.push_back({"CRC do contador: \"CRC\" no grupo Contador da empresa", "nucrc"});
  // Only the ICMS/IPI file asks for the e-mail. It is mended in one of two places: without an
  // accounting supplier the company must first name one, otherwise the supplier's own record lacks
  // it.
  const bool semEmail = icms && vazio(e.contador.email);
  if (semEmail && e.cdfornecedor == 0)
    faltas.push_back({"e-mail do contador: em \"Contabilidade\", na empresa, o fornecedor da contabilidade com seu e-mail",
                      "cdfornecedor"});
  else if (semEmail)
    faltas.push_back({"e-mail do contador: \"E-mail\" no fornecedor da contabilidade", ""});
  const std::string opcoes = icms ? "em Parâmetros > Tributação > Livro Fiscal > Sped Fiscal, na empresa"
                                  : "em Parâmetros > Tributação > Livro Fiscal > Sped PIS/COFINS - Contribuições, na empresa";
  // The opening's codes, each one of its layout's values (a code the layout
  // does not have is refused by the validator as an empty one would be).
  auto codigo = [](const std::string& v, std::initializer_list<const char*> validos) {
    // Compares the trimmed text exactly, so " 1 " passes as "1" while "01" or a lower-case "a"
    // does not.
    const std::string t = core::trimBlanks(v);
    for (const char* c : validos)
      if (t == c) return true;
    return false;
  };
  if (icms && !codigo(e.cdind_perfil, {"A", "B", "C"}))
    faltas.push_back({"perfil do arquivo (IND_PERFIL: A, B ou C): \"Perfil do Arquivo Fiscal\" " + opcoes,
                      "cdind_perfil"});
  if (icms && !codigo(e.cdind_ativ, {"0", "1"}))
    faltas.push_back({"atividade (IND_ATIV: 0 industrial ou equiparado, 1 outros): \"Tipo de Atividade\" " + opcoes,
                      "cdind_ativ"});
  if (!icms && !codigo(e.cdindicadoratividade, {"0", "1", "2", "3", "4", "9"}))
    faltas.push_back({"atividade (IND_ATIV: 0, 1, 2, 3, 4 ou 9): \"Indicador de Atividade\" " + opcoes,
                      "cdindicadoratividade"});
  if (faltas.empty()) return;
  std::string texto = std::string("O arquivo ") + (icms ? "Sped Fiscal" : "Sped PIS/COFINS") +
                      " não foi gerado. Falta preencher:";
  for (const Falta& f : faltas) texto += "\r- " + f.texto;
  // Only the firm's e-mail missing: its supplier's form; otherwise the
  // company's, at the first field missing.
  if (faltas.size() == 1 && faltas[0].campo.empty())
    throw core::MissingSetting(texto, "fornecedor", "", e.cdfornecedor, "email");
  // Skips the supplier's e-mail to reach a field of the company form. If the e-mail and the
  // profile are both missing, the form opens at `cdind_perfil`. One is always found, since only
  // the e-mail entry can lack a field and it is not alone here.
  std::string campo;
  for (const Falta& f : faltas)
    if (!f.campo.empty()) {
      campo = f.campo;
      break;
    }
  throw core::MissingSetting(texto, "empresa", "", cdempresa, campo);
}

namespace contribuicoes {

// With incidence "1" the own CT-e are declared only when `cdind_reg_cum` is "9"; other incidences
// declare them. A Simples Nacional company does not declare them in either case.
bool DeclaraCteProprio(const masterdata::TEmpresa& e) {
  return !(e.cdindicadorincidencia == "1" && e.cdind_reg_cum != "9") && !e.bo_simples_nacional();
}

// The coalesce keeps CT-e with no situation, which a plain `not in` would drop because a
// comparison with null is not true. CFOPs from 5000 up are exits. ConferirAliquotasCte relies on
// the date coming first in the order.
std::string SqlCteProprio() {
  return "select c.dtemissao, c.nustdocumento, c.cdcfop, s.nuserie, s.nudocfiscalicms, c.nucte, c.vlicms, "
         "c.vlreceber from cte c join serie s on s.cdempresa=c.cdempresa and s.cdserie=c.cdserie where "
         "c.cdempresa=:e and c.dtemissao between :i and :f and coalesce(c.nustdocumento, '') not in "
         "('02','05','04') and c.cdcfop>=5000 order by c.dtemissao, s.nuserie, c.cdcfop, c.nustdocumento, "
         "s.nudocfiscalicms, c.nucte";
}

// Zero and negative amounts are not taxed revenue.
bool CteTributado(const core::Currency& vlreceber) { return vlreceber.raw() > 0; }

bool DeclaraServicosTomados(const masterdata::TEmpresa& e, bool todos) { return e.cdtpregime == 4 || todos; }

// Builds the query for one of three sources and gives the result the same column names in each, so
// callers read them alike. `fonte` only selects among fixed texts and is not itself placed in the
// SQL.
std::string SqlDocumentosServico(const std::string& fonte, bool todos) {
  if (fonte == "entrada") {
    std::string sql =
        "select n.cdfornecedor as cdparticipante, n.nuentrada as nudocumento, n.nuserie, n.nuchavenfse, "
        "'00' as nustdocumento, 'E' as tpentsai, n.dtemissao, n.vlservico, n.vlproduto, n.cdentrada as codigo, "
        "n.vldesconto, n.vlbasepis, n.vlpis, n.vlbasecofins, n.vlcofins, n.vliss from entrada n join docfiscalicms "
        "m on m.nudocfiscalicms=n.nudocfiscalicms where n.cdempresa=:e and m.boservico='S' and n.vlservico>0 and "
        "n.dtsaida between :i and :f";
    // Unless everything is wanted, purchases count only when they carry both PIS and COFINS.
    if (!todos) sql += " and n.vlcofins>0 and n.vlpis>0";
    return sql + " order by n.cdentrada";
  }
  // Any source but "saida" reaching this point is filtered by the competence date, returned under
  // the name `dtemissao` all the same.
  const std::string data = fonte == "saida" ? "s.dtemissao" : "s.dtcompetencia";
  return "select s.cdcliente as cdparticipante, s.nusaida as nudocumento, r.nuserie, s.tpentsai, s.nuchavenfse, "
         "s.nustdocumento, " +
         data +
         " as dtemissao, s.vlservico, s.vlproduto, s.cdsaida as codigo, s.vldesconto, s.vlbasepis, s.vlpis, "
         "s.vlbasecofins, s.vlcofins, s.vliss from saida s join serie r on r.cdempresa=s.cdempresa and "
         "r.cdserie=s.cdserie where s.cdempresa=:e and r.boservico='S' and " +
         data + " between :i and :f order by s.cdsaida";
}

// Item type 09 is a service, and a single "9" is accepted for it. A list code of zero stands for
// none, which is how the caller passes a null.
bool ServicoSemListaServico(const std::string& cdtpitem, std::int64_t cdlistaservico) {
  const std::string tipo = core::trimBlanks(cdtpitem);
  return (tipo == "09" || tipo == "9") && cdlistaservico == 0;
}

}  // namespace contribuicoes

// Refuses the file when the period has a taxed own CT-e and a rate is missing. The tests that need
// no query come first, so a company with both rates, or one that declares no CT-e, never runs it.
void TArquivosLivro::ConferirAliquotasCte(const core::Date& inicio, const core::Date& fim) {
  const std::int64_t cdempresa = persistence::session().cdempresa();
  masterdata::TEmpresa e;
  if (!e.CarregarEmpresa(cdempresa)) throw core::ValidationError("Empresa não encontrada.");
  if (e.alpiscte > 0 && e.alcofinscte > 0) return;
  if (!contribuicoes::DeclaraCteProprio(e)) return;
  // The first day whose CT-e D200 declares as taxed revenue.
  std::string data;
  {
    platform::db::Transaction tr(persistence::session().confire(), platform::db::Transaction::Mode::ReadOnly);
    platform::db::Statement st(tr, contribuicoes::SqlCteProprio());
    st.setAll({{"e", cdempresa}, {"i", inicio}, {"f", fim}});
    st.execute();
    // Stops at the first taxed CT-e; the rows come by date, so that is the earliest day, the one
    // the message quotes.
    while (data.empty() && st.fetch()) {
      const int receber = st.columnIndex("vlreceber");
      if (st.isNull(receber) || !contribuicoes::CteTributado(core::Currency::fromDouble(st.asDouble(receber)))) continue;
      // The driver may hand the column over as a date or as something else, and both need a text
      // to show.
      const core::Value v = st.value(st.columnIndex("dtemissao"));
      if (const auto* d = std::get_if<core::Date>(&v)) data = core::displayDate(*d);
      else data = core::displayText(v);
    }
    st.closeCursor();
    tr.commit();
  }
  if (data.empty()) return;
  const std::string opcoes = "em Parâmetros > Tributação > Livro Fiscal > Sped PIS/COFINS - Contribuições, na empresa";
  std::string texto = "O arquivo Sped PIS/COFINS não foi gerado: o período tem CT-e (o primeiro de " + data +
                      ") com situação 01. Falta preencher:";
  if (e.alpiscte <= 0) texto += "\r- alíquota do PIS dos CT-e: \"Alíquota PIS para CTE\" " + opcoes;
  if (e.alcofinscte <= 0) texto += "\r- alíquota da COFINS dos CT-e: \"Alíquota COFINS para CTE\" " + opcoes;
  // Opens the form at the first rate missing, PIS before COFINS; the message lists both when both
  // are.
  throw core::MissingSetting(texto, "empresa", "", cdempresa, e.alpiscte <= 0 ? "alpiscte" : "alcofinscte");
}

void TArquivosLivro::ConferirListaServico(const core::Date& inicio, const core::Date& fim, bool todos) {
  const std::int64_t cdempresa = persistence::session().cdempresa();
  masterdata::TEmpresa e;
  if (!e.CarregarEmpresa(cdempresa)) throw core::ValidationError("Empresa não encontrada.");
  std::vector<std::string> fontes;
  if (contribuicoes::DeclaraServicosTomados(e, todos)) fontes.push_back("entrada");
  fontes.push_back("saida");
  // Own invoices are looked up by issue date and again by competence date, so one dated outside
  // the period but belonging to it is also checked.
  fontes.push_back("saidadtcompetencia");
  platform::db::Transaction tr(persistence::session().confire(), platform::db::Transaction::Mode::ReadOnly);
  for (const std::string& fonte : fontes) {
    const bool entrada = fonte == "entrada";
    // Copies the documents out and closes their cursor before querying the items of each.
    std::vector<std::pair<std::int64_t, std::string>> documentos;
    {
      platform::db::Statement st(tr, contribuicoes::SqlDocumentosServico(fonte, todos));
      st.setAll({{"e", cdempresa}, {"i", inicio}, {"f", fim}});
      st.execute();
      const int codigo = st.columnIndex("codigo"), numero = st.columnIndex("nudocumento");
      while (st.fetch()) documentos.emplace_back(st.asInt64(codigo), core::displayText(st.value(numero)));
      st.closeCursor();
    }
    const std::string t = entrada ? "entrada" : "saida";
    for (const auto& [codigo, numero] : documentos) {
      // The table and key names come from the source: "entrada" gives `itentrada`, `cdentrada` and
      // `cditentrada`, and "saida" its counterparts. The reads below go by position, so the order
      // of the selected columns must hold.
      platform::db::Statement st(tr, "select p.cdproduto, p.nmproduto, p.cdtpitem, p.cdlistaservico from it" + t +
                                         " i join produto p on p.cdempresa=i.cdempresa and p.cdproduto=i.cdproduto "
                                         "where i.cdempresa=:e and i.cd" + t + "=:c order by i.cdit" + t);
      st.setAll({{"e", cdempresa}, {"c", codigo}});
      st.execute();
      while (st.fetch()) {
        const std::string tipo = st.isNull(2) ? std::string() : st.asString(2);
        const std::int64_t lista = st.isNull(3) ? 0 : st.asInt64(3);
        if (!contribuicoes::ServicoSemListaServico(tipo, lista)) continue;
        const std::int64_t cdproduto = st.asInt64(0);
        const std::string nome = st.isNull(1) ? std::string() : core::trimRight(st.asString(1));
        // Ends the statement and the transaction before the exception leaves; the product's values
        // were copied out above.
        st.closeCursor();
        tr.commit();
        throw core::MissingSetting("O arquivo Sped PIS/COFINS não foi gerado: o serviço " + std::to_string(cdproduto) +
                                       " - " + nome + " da nota " + (entrada ? "de compra " : "") + core::trimBlanks(numero) +
                                       " não tem o item da lista de serviços. Falta preencher:\r- \"Lista Serviço\" "
                                       "no cadastro do produto",
                                   "produto", "", cdproduto, "cdlistaservico");
      }
      st.closeCursor();
    }
  }
  tr.commit();
}

// Turns the options chosen on the form into the writer's parameters, filling in the stock date.
TParamLivro TArquivosLivro::ParametrosSped(const TLp1a& livro, const OpcoesSped& o) {
  TParamLivro r;
  r.codigo = livro.cdlp1a;
  r.boitem = o.item;
  r.boitemservico = o.servico;
  r.boitemservicoapenas = o.servicoapenas;
  r.boduplicata = o.duplicata;
  r.boestoque1 = o.estoque;
  if (o.estoque) {
    // Without a date of its own, a requested stock is taken at the end of the book.
    r.dtestoque1 = o.dtestoque.isEmpty() ? livro.dtfinal : o.dtestoque;
  } else if (!livro.dtinicio.isEmpty() && livro.dtinicio.civil().month == 2) {
    // A book starting in February carries the previous year's closing stock even if not asked for:
    // one starting on 01/02/2024 takes the stock of 31/12/2023.
    r.boestoque1 = true;
    r.dtestoque1 = core::Date::fromCivil(livro.dtinicio.civil().year - 1, 12, 31);
  }
  r.dtestoque2 = o.dtestoque2;
  r.boestoque2 = false;
  return r;
}

// The writer settles the destination itself and returns the path, or nothing when no file came of
// it. False therefore means that no file was reported.
bool TArquivosLivro::Sintegra(core::Interaction& p, const TLp1a& livro) {
  // An earlier action may have stopped between parking its warning and offering it.
  DescartarAvisoDaLista();
  ConferirEmpresa(ArquivoSped::Sintegra);
  if (!confirmar(p, "Deseja gerar o arquivo sintegra deste livro?")) return false;
  const auto arquivo = escritor(escritoresLivro().sintegra)(livro);
  if (!arquivo) return false;
  p.inform("Arquivo sintegra gerado.\r" + arquivo->string());
  OferecerAvisoDaLista();
  return true;
}

// Here the writer only returns the lines, and this method chooses the path and saves them. The
// checks run before the first question, so the user is not asked about a file that cannot be made.
bool TArquivosLivro::Sped(core::Interaction& p, const TLp1a& livro, const OpcoesSped& opcoes,
                          const std::string& nmempresa, const std::string& sguf) {
  DescartarAvisoDaLista();
  TControllerFrmLivro::VerificarFuncionarios(sguf, livro.dtinicio, livro.nufuncionarios);
  ConferirEmpresa(ArquivoSped::IcmsIpi);
  if (!confirmar(p, "Deseja gerar o arquivo Sped Fiscal (EFD) deste livro?")) return false;
  const auto arquivo =
      p.chooseSaveFile("Salvar arquivo", "*.txt", TControllerFrmLivro::NomeArquivoSped(nmempresa, livro.dtinicio));
  // Cancelling the dialog ends the action before the costly generation of the lines starts.
  if (!arquivo) return false;
  const std::vector<std::string> linhas = escritor(escritoresLivro().efd)(livro, ParametrosSped(livro, opcoes));
  salvarLinhas(p, linhas, *arquivo);
  OferecerAvisoDaLista();
  return true;
}

// Merges the CT-e of this book into an existing file picked by the user, and saves the result
// under another name.
bool TArquivosLivro::JuncaoCte(core::Interaction& p, const TLp1a& livro) {
  if (!confirmar(p, "Deseja gerar o arquivo Sped Fiscal deste livro?")) return false;
  p.inform("Selecione o arquivo de origem do Sped Fiscal.");
  const auto origem = p.chooseOpenFile("Abrir arquivo", "*.txt");
  if (!origem) return false;
  // Generated once, outside the loop, so choosing another name does not repeat the work.
  const std::vector<std::string> linhas = escritor(escritoresLivro().efdJuncaoCte)(livro, *origem);
  for (;;) {
    const auto arquivo = p.chooseSaveFile("Salvar arquivo", "*.txt", NomeArquivoJuncaoCte(*origem));
    if (!arquivo) return false;
    // The source must survive: writing over it would destroy the input needed to repeat the merge.
    if (mesmoArquivo(*arquivo, *origem)) {
      p.inform("O arquivo de origem não pode ser substituído: escolha outro nome.");
      continue;
    }
    salvarLinhas(p, linhas, *arquivo);
    return true;
  }
}

// Puts the suffix before the extension and keeps the extension's case: "sped.txt" gives "sped
// Ct-e.txt" and "SPED.TXT" gives "SPED Ct-e.TXT". A name without that extension, such as "dados",
// gives "dados Ct-e.txt".
std::string TArquivosLivro::NomeArquivoJuncaoCte(const std::filesystem::path& origem) {
  std::string nome = origem.filename().string();
  // Names shorter than the extension skip the comparison, since the subtraction would wrap around.
  const std::size_t ponto = nome.size() >= 4 ? nome.size() - 4 : std::string::npos;
  if (ponto != std::string::npos && core::equalsIgnoreCase(std::string_view(nome).substr(ponto), ".txt"))
    return nome.substr(0, ponto) + " Ct-e" + nome.substr(ponto);
  return nome + " Ct-e.txt";
}

bool TArquivosLivro::PisCofins(core::Interaction& p, const TLp1a& livro, bool todos) {
  DescartarAvisoDaLista();
  ConferirEmpresa(ArquivoSped::Contribuicoes);
  ConferirAliquotasCte(livro.dtinicio, livro.dtfinal);
  ConferirListaServico(livro.dtinicio, livro.dtfinal, todos);
  if (!confirmar(p, "Deseja gerar o arquivo Sped PIS/COFINS deste livro?")) return false;
  const auto pasta = p.chooseFolder("Selecione a pasta");
  if (!pasta) return false;
  return informarPisCofins(p, escritor(escritoresLivro().efdPisCofins)(livro, *pasta, todos));
}

bool TArquivosLivro::PisCofinsFilial(core::Interaction& p, const TLp1a& livro) {
  DescartarAvisoDaLista();
  ConferirEmpresa(ArquivoSped::Contribuicoes);
  ConferirAliquotasCte(livro.dtinicio, livro.dtfinal);
  ConferirListaServico(livro.dtinicio, livro.dtfinal, false);
  if (!confirmar(p, "Deseja gerar o arquivo Sped PIS/COFINS deste livro?")) return false;
  p.inform("Selecione o arquivo da filial para continuar.");
  const std::vector<std::filesystem::path> filiais = p.chooseOpenFiles("Abrir arquivo", "*.txt");
  // An empty selection is a cancelled dialog.
  if (filiais.empty()) return false;
  const auto pasta = p.chooseFolder("Selecione a pasta");
  if (!pasta) return false;
  return informarPisCofins(p, escritor(escritoresLivro().efdPisCofinsFilial)(livro, filiais, *pasta));
}

// Like the branch variant, but starts from exactly one existing file, and the result goes to a
// folder chosen after it.
bool TArquivosLivro::PisCofinsCte(core::Interaction& p, const TLp1a& livro) {
  DescartarAvisoDaLista();
  ConferirEmpresa(ArquivoSped::Contribuicoes);
  ConferirAliquotasCte(livro.dtinicio, livro.dtfinal);
  ConferirListaServico(livro.dtinicio, livro.dtfinal, false);
  if (!confirmar(p, "Deseja gerar o arquivo Sped PIS/COFINS deste livro?")) return false;
  const auto origem = p.chooseOpenFile("Abrir arquivo", "*.txt");
  if (!origem) return false;
  const auto pasta = p.chooseFolder("Selecione a pasta");
  if (!pasta) return false;
  return informarPisCofins(p, escritor(escritoresLivro().efdPisCofinsCte)(livro, *origem, *pasta));
}

}  // namespace orvane::fiscal
