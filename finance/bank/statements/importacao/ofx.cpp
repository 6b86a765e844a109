/*
 * Imports one OFX bank file into the statement lines of one account. The file is first parsed and
 * checked against the account and the column widths; only then are its transactions turned into
 * lines and handed to one batch insert. Importar just puts the file dialog in front of
 * ImportarArquivo. The stored lines of the file's period are reduced to text keys, and each
 * transaction's key is looked up among them to find repeats. Codes are drawn after that loop, when
 * the number of kept lines is known.
 */
#include "finance/bank/statements/importacao/ofx.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "session/classe/arquivo.h"
#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "finance/bank/accounts/orm/conta.h"
#include "finance/bank/statements/financeiro/rk_ofx_reader.h"
#include "finance/bank/statements/orm/extrato.h"
#include "persistence/classe/gerar.h"
#include "persistence/model/firedacarraydml.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::finance {

namespace {

using persistence::session;

// The duplicate test of a line (type, category, amount, date, document), as
// TextratoList::ExisteOFX compares them, over a set of the stored lines.
std::string chaveOfx(std::int32_t tipo, std::int32_t categoria, core::Currency valor, core::Date data,
                     const std::string& documento) {
  // The separator keeps neighbouring numbers apart: type 1 with category 23 gives 1|23, type 12
  // with category 3 gives 12|3. The document comes last, so a '|' inside it cannot shift another
  // part.
  return std::to_string(tipo) + '|' + std::to_string(categoria) + '|' + std::to_string(valor.raw()) + '|' +
         std::to_string(data.dateTime().ms()) + '|' + documento;
}

// Codes of `n` new lines in file order: one step of the generator for the
// whole block when no stored line holds any of them, one code per line
// otherwise.
std::vector<std::int32_t> codigosOfx(std::size_t n) {
  std::vector<std::int32_t> r;
  if (n == 0) return r;
  r.reserve(n);
  const std::int32_t ultimo = persistence::TGerar::GerarCodigo("extrato", {}, static_cast<std::int32_t>(n));
  // The generator's answer is taken as the last code of the block: with n = 5 and an answer of
  // 104, the block is 100 to 104.
  const std::int64_t primeiro = static_cast<std::int64_t>(ultimo) - static_cast<std::int64_t>(n) + 1;
  // A block that would start at zero or below is not used: an answer of 3 for n = 5 gives a first
  // code of -1.
  bool livre = primeiro > 0;
  if (livre) {
    const core::Value v = session().confire().scalar(
        "select count(*) from extrato where cdempresa=:e and cdextrato between :a and :b",
        {{"e", session().cdempresa()}, {"a", primeiro}, {"b", static_cast<std::int64_t>(ultimo)}});
    // A result that is not an integer counts as not free, which leads to the slower path of one
    // code at a time.
    const auto* n = std::get_if<std::int64_t>(&v);
    livre = n && *n == 0;
  }
  if (livre) {
    for (std::int64_t c = primeiro; c <= ultimo; ++c) r.push_back(static_cast<std::int32_t>(c));
    return r;
  }
  for (std::size_t i = 0; i < n; ++i) r.push_back(persistence::TGerar::GerarCodigo("extrato"));
  return r;
}

// Every amount and text a line stores must fit its column: a file that does not
// is refused whole, naming the transaction's line, before the file, a type, a category or
// a line is written.
void conferirLarguras(const std::vector<TOFXItem>& itens) {
  // One text column to check: the label for the message, the member that holds the text and the
  // limit in characters.
  struct Campo {
    const char* nome;
    std::string TOFXItem::*valor;
    std::size_t largura;
  };
  static constexpr Campo kCampos[] = {{"o tipo (TRNTYPE)", &TOFXItem::MovType, 250},
                                      {"o documento (CHECKNUM)", &TOFXItem::Document, 20},
                                      {"o histórico (MEMO)", &TOFXItem::Desc, 250},
                                      {"o nome (NAME)", &TOFXItem::name, 250}};
  // NUMERIC(18,4): fourteen digits before the decimal point.
  constexpr std::int64_t kMaiorValor = 999'999'999'999'999'999;
  for (const TOFXItem& t : itens) {
    if (t.Value.raw() > kMaiorValor || t.Value.raw() < -kMaiorValor)
      throw core::ValidationError("Arquivo OFX recusado: o valor (TRNAMT) da transação da linha " +
                                  std::to_string(t.Linha) + " passa do maior valor que o extrato guarda.");
    for (const Campo& c : kCampos) {
      std::string texto = t.*c.valor;
      // The document is measured after the same RemoveCharInicio call the import loop makes, so
      // the limit applies to the text that is stored.
      if (c.valor == &TOFXItem::Document) texto = app::TXStr::RemoveCharInicio(texto, "0");
      // Length is in characters, not bytes: "ção" counts as 3 although it takes 5 bytes in UTF-8.
      const std::size_t n = core::utf8Length(texto);
      if (n > c.largura)
        throw core::ValidationError("Arquivo OFX recusado: " + std::string(c.nome) + " da transação da linha " +
                                    std::to_string(t.Linha) + " tem " + std::to_string(n) + " caracteres, mais que os " +
                                    std::to_string(c.largura) + " do extrato.");
    }
  }
}

}  // namespace

// An empty path from the dialog is the only case that gives false, since ImportarArquivo returns
// true or throws.
bool TImportacaoOFX::Importar(TConta& conta, core::Date& dtinicial, core::Date& dtfinal) {
  app::topendialogrecord pedido;
  pedido.Filter = "Arquivo OFX|*.ofx|Arquivo Texto|*.txt|Arquivo Excel";
  const std::string arquivo = app::TArquivo::AbrirArquivo(pedido);
  if (arquivo.empty()) return false;
  return ImportarArquivo(conta, arquivo, dtinicial, dtfinal);
}

bool TImportacaoOFX::ImportarArquivo(TConta& conta, const std::filesystem::path& arquivo, core::Date& dtinicial,
                                     core::Date& dtfinal) {
  persistence::SessionContext& sessao = session();
  core::Interaction& pessoa = sessao.interaction();
  // Read once, so all lines of the import carry the same creation and change time.
  const core::DateTime tsinclusao = sessao.serverTimestamp();

  TContaTpExtratoList ignorados;
  ignorados.Ler(conta.cdconta);

  TRkOFXReader leitor;
  leitor.OFXFile = arquivo;
  // With an error_code the test answers false for a missing or unreachable path instead of
  // throwing, so the message below is what the person sees.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(arquivo, ec))
    throw core::ValidationError("Não foi possível ler o arquivo " + arquivo.string() + ".");
  if (!leitor.Process())
    throw core::ValidationError("O arquivo " + arquivo.filename().string() + " não é um arquivo OFX.");
  // A file of several statements: the account's, or none.
  if (leitor.Extratos().size() > 1 && !leitor.SelecionarConta(conta.cdbanco, conta.idcobranca)) {
    std::vector<std::string> contas;
    for (const TOFXExtrato& e : leitor.Extratos()) {
      const std::string c = e.AccountID + " (banco " + core::formatInt(e.BankID) + ")";
      if (std::find(contas.begin(), contas.end(), c) == contas.end()) contas.push_back(c);
    }
    std::string lista;
    // Joins the names as a sentence would: three accounts A, B and C become "A, B e C".
    for (std::size_t i = 0; i < contas.size(); ++i)
      lista += (i == 0 ? "" : i + 1 == contas.size() ? " e " : ", ") + contas[i];
    throw core::ValidationError("O arquivo OFX traz os extratos das contas " + lista + ",\rnenhum da conta " +
                                conta.idcobranca + " (banco " + core::formatInt(conta.cdbanco) + ") utilizada.");
  }
  if (conta.cdbanco != leitor.BankID)
    throw core::ValidationError("Arquivo de conciliação pertence a um banco (" + core::formatInt(leitor.BankID) +
                                ")\rdiferente do banco (" + core::formatInt(conta.cdbanco) + ") da conta utilizada.");
  if (conta.idcobranca != leitor.AccountID)
    throw core::ValidationError("Arquivo de conciliação pertence a uma conta (" + leitor.AccountID +
                                ")\rdiferente da conta (" + conta.idcobranca + ") utilizada.");
  if (leitor.Count() == 0) throw core::ValidationError("Arquivo de conciliação não possue movimentação.");
  conferirLarguras(leitor.Itens());

  // Comes after the checks, so a refused file is not kept.
  app::TArquivo::Adicionar_Arquivo_Extrato(arquivo);

  auto progresso = pessoa.startProgress("Importação OFX", 1);
  progresso->setMax(0, leitor.Count() - 1);

  // Get(0) exists because an empty file was refused above. Transactions may come in any date
  // order: days 10, 3 and 20 give a period of 3 to 20.
  dtinicial = dtfinal = leitor.Get(0).MovDate;
  for (const TOFXItem& t : leitor.Itens()) {
    if (t.MovDate < dtinicial) dtinicial = t.MovDate;
    if (t.MovDate > dtfinal) dtfinal = t.MovDate;
  }

  TextratoList existentes;
  // The date is part of the key, so stored lines outside the file's period could not match and
  // need not be loaded.
  existentes.Ler("cdempresa=" + core::formatInt(conta.cdempresa) + " and cdconta=" + core::formatInt(conta.cdconta) +
                     " and dtemissao between " + core::quoteSql(core::sqlDate(dtinicial)) + " and " +
                     core::quoteSql(core::sqlDate(dtfinal)),
                 "", false);
  std::unordered_set<std::string> guardadas;
  guardadas.reserve(existentes.items.size() * 2);
  for (const auto& e : existentes.items)
    guardadas.insert(chaveOfx(e->cdtpextrato, e->cdcatextrato, e->vlextrato, e->dtemissao, e->nuextrato));

  // The find-or-create lookups, behind a map of the names met in this file.
  TtpextratoList tipos;
  TcatextratoList categorias;
  // A name that repeats in the file costs one getcodigo call; the later ones are answered from
  // these maps without scanning the lists.
  std::unordered_map<std::string, std::int32_t> tipoDe, categoriaDe;
  auto codigoTipo = [&](const std::string& nome) {
    auto it = tipoDe.find(nome);
    if (it == tipoDe.end()) it = tipoDe.emplace(nome, tipos.getcodigo(nome)).first;
    return it->second;
  };
  auto codigoCategoria = [&](const std::string& nome) {
    auto it = categoriaDe.find(nome);
    if (it == categoriaDe.end()) it = categoriaDe.emplace(nome, categorias.getcodigo(nome)).first;
    return it->second;
  };

  TextratoList novas;
  // Holds the last answer across transactions. Yes or No settles one line and the next repeat asks
  // again, while the two "to all" answers settle the remaining repeats without asking.
  core::Button ultima = core::ButtonNone;
  const std::string periodo = "De " + core::displayDate(dtinicial) + " até " + core::displayDate(dtfinal) + " - ";
  for (const TOFXItem& t : leitor.Itens()) {
    const std::string documento = app::TXStr::RemoveCharInicio(t.Document, "0");
    progresso->step(0, periodo + "Documento: " + documento);
    const std::int32_t tipo = codigoTipo(t.MovType);
    const std::int32_t categoria = codigoCategoria(t.Desc);
    // The set holds stored lines only and is not extended in this loop, so two equal transactions
    // within one file are not repeats of each other.
    if (guardadas.count(chaveOfx(tipo, categoria, t.Value, t.MovDate, documento)) != 0) {
      if (conta.boignorardocumentorepetido == "S") continue;
      if (ultima == core::ButtonNoToAll) continue;
      if (ultima != core::ButtonYesToAll) {
        ultima = pessoa.ask(core::MessageKind::Confirmation,
                            "Já existe um extrato com as seguintes informações:\rData: " +
                                core::displayDate(t.MovDate) + "\rDocumento: " + core::quoteSql(documento) +
                                "\rTipo: " + t.MovType + "\rCategoria: " + t.Desc + "\rValor: " + app::TXStr::getcurrencys(t.Value) +
                                "\rDeseja importar assim mesmo?",
                            core::ButtonYes | core::ButtonNo | core::ButtonNoToAll | core::ButtonYesToAll);
        if (ultima != core::ButtonYes && ultima != core::ButtonYesToAll) continue;
      }
    }
    if (ignorados.IgnorarTpExtrato(t.MovType)) continue;
    TExtrato* l = novas.New();
    l->cdempresa = conta.cdempresa;
    l->cdconta = conta.cdconta;
    l->dtemissao = t.MovDate;
    // The sign chooses the side: -45.90 becomes nature "D" with vlpagamento 45.90, while vlextrato
    // keeps -45.90. Zero goes to the credit side.
    if (t.Value < core::Currency()) {
      l->cdnatureza = "D";
      l->vlpagamento = -t.Value;
    } else {
      l->cdnatureza = "C";
      l->vldeposito = t.Value;
    }
    l->boconciliado = "N";
    l->vlextrato = t.Value;
    l->nuextrato = documento;
    l->vlsaldo = t.Value;
    l->cdtpextrato = tipo;
    l->cdcatextrato = categoria;
    l->tsinclusao = l->tsalteracao = tsinclusao;
    l->cdusuarioi = l->cdusuarioa = sessao.cdusuario();
    l->cdcomputadori = l->cdcomputadora = sessao.cdcomputador();
    l->dsobservacao = t.name;
  }
  // Counts only the lines that were kept, so skipped transactions use no code from the block. Both
  // lists have the same order and length, which makes the index safe to share.
  const std::vector<std::int32_t> codigos = codigosOfx(novas.items.size());
  for (std::size_t i = 0; i < novas.items.size(); ++i) novas.items[i]->cdextrato = codigos[i];
  persistence::TModelFiredacArrayDML::Insert(novas);
  return true;
}

}  // namespace orvane::finance
