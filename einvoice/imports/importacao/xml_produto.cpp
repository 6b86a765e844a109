/*
 * Creates products from the items of the NF-e files in a folder. Each file is loaded, checked and
 * then offered item by item to ProdutosDoXml, which compares the typed codes with the catalogue
 * and with the products already collected from earlier files. New products stay in memory until
 * gravar, called once after the last file, gives codes to those without one and inserts them in
 * one batch. A file that fails a check is left out, and its reason is shown at the end without
 * stopping the others.
 */
#include "einvoice/imports/importacao/xml_produto.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "session/rotina/rotinas.h"
#include "core/interaction.h"
#include "core/text.h"
#include "dfe/nfe/component.h"
#include "einvoice/imports/importacao/xml_importador.h"
#include "einvoice/imports/importacao/xml_importador_impl.h"
#include "persistence/classe/gerar.h"
#include "persistence/model/firedacarraydml.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "stock/products/orm/produto.h"

namespace orvane::einvoice {

namespace fs = std::filesystem;
namespace db = platform::db;
namespace dnfe = dfe::nfe;
using persistence::session;

namespace {

// The products of one run: those found (code by typed code) and those to create.
class ProdutosDoXml {
 public:
  explicit ProdutosDoXml(bool catalogoVazio) : vazio_(catalogoVazio) {
    empresa_ = session().cdempresa();
    agora_ = session().serverTimestamp();
    unidades_.LerSql("select * from unidade where cdempresa = :e order by cdunidade", {{"e", empresa_}});
    // An empty catalogue has nothing to match against, so the code sets stay empty and item looks
    // only at the products collected in this run.
    if (vazio_) return;
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select cdproduto, cdalternativo, cdcodfornecedor from produto where cdempresa = :e");
    st.set("e", empresa_);
    st.execute();
    while (st.fetch()) {
      const auto cd = static_cast<std::int32_t>(st.asInt64(0));
      codigos_.insert(cd);
      // Only the presence of a typed code is tested later, so it does no harm that emplace keeps
      // the first of two products sharing the same alternative code.
      if (!st.isNull(1)) alternativos_.emplace(st.asString(1), cd);
      if (!st.isNull(2)) fornecedores_.emplace(st.asString(2), cd);
    }
    tr.commit();
  }

  // Adds a product for the item unless one already answers to its typed code. An item whose code
  // is empty after semZerosAEsquerda is ignored. The first item met with a code defines the
  // product; later ones with the same code, in this file or another, change nothing.
  void item(const dnfe::TDetCollectionItem& det) {
    const std::string k = semZerosAEsquerda(det.Prod.cProd);
    if (k.empty()) return;
    const bool padrao = codigoPadrao(k);
    // Only a code that codigoPadrao accepts is parsed; 0 stands for the others.
    const std::int32_t codigo = padrao ? static_cast<std::int32_t>(core::parseInt64(k)) : 0;
    if (vazio_) {
      // One product per distinct typed code, whatever its code.
      if (novosPorChave_.count(k)) return;
    } else {
      if (alternativos_.count(k) || fornecedores_.count(k)) return;
      if (padrao && codigos_.count(codigo)) return;
      if (novosPorChave_.count(k)) return;
    }
    auto p = std::make_unique<stock::TProduto>();
    preencherProdutoDoItem(*p, det.Prod, det.Imposto, unidades_);
    // Suppose k is "123" and codigoPadrao accepts it. With products in the catalogue, the new one
    // gets code 123 and no alternative code. With an empty catalogue it gets 0, to be numbered in
    // gravar, and "123" as its alternative code, so that it can still be found by what the
    // document says.
    p->cdproduto = vazio_ ? 0 : codigo;
    p->cdalternativo = vazio_ || !padrao ? k : std::string();
    // The raw pointer stays valid after the move into novos_: the vector moves the owning pointers
    // when it grows, not the products themselves.
    novosPorChave_[k] = p.get();
    if (!vazio_ && padrao) codigos_.insert(codigo);
    // The position is taken before the product is added to novos_. Both vectors grow together, so
    // it is the index the product will have there.
    ordem_.push_back({vazio_ ? codigo : 0, ordem_.size()});
    novos_.push_back(std::move(p));
  }

  std::size_t quantos() const { return novos_.size(); }

  // Codes for the products without one, from one block of the generator, in
  // the order of their typed codes (non-standard first, as met); then one batch.
  void gravar() {
    if (novos_.empty()) return;
    std::vector<std::size_t> semCodigo;
    std::vector<std::pair<std::int32_t, std::size_t>> ordem = ordem_;
    // The sort is stable so that equal keys keep the order in which they were met. In an empty
    // catalogue, "30", "ABC" and "7" give the pairs (30,0), (0,1) and (7,2), if only the numeric
    // ones are standard. Sorted, they are numbered in the order "ABC", "7", "30". With products in
    // the catalogue the keys are all 0 and the order does not change.
    std::stable_sort(ordem.begin(), ordem.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [k, i] : ordem)
      if (novos_[i]->cdproduto == 0) semCodigo.push_back(i);
    // The generator skips the codes stored rows hold, not those of the
    // products of this batch that keep their document's code.
    std::set<std::int32_t> proprios;
    for (const auto& p : novos_)
      if (p->cdproduto != 0) proprios.insert(p->cdproduto);
    std::vector<std::int32_t> codigos;
    // Codes that clash with a product of this batch are dropped, and the next round asks only for
    // the shortfall. If three are needed and 10, 11 and 12 come back while 11 is taken by the
    // batch, two are kept and one more is asked for.
    while (codigos.size() < semCodigo.size())
      for (std::int32_t c : persistence::TGerar::GerarCodigos(
               "produto", static_cast<std::int32_t>(semCodigo.size() - codigos.size())))
        if (!proprios.count(c)) codigos.push_back(c);
    for (std::size_t j = 0; j < semCodigo.size(); ++j) novos_[semCodigo[j]]->cdproduto = codigos[j];
    std::vector<stock::TProduto*> lista;
    // Company, user, computer and time are filled in just before the insert. The time is the one
    // read when the run began, so all products of a run carry the same one.
    for (auto& p : novos_) {
      p->cdempresa = empresa_;
      p->cdusuarioi = p->cdusuarioa = session().cdusuario();
      p->cdcomputadori = p->cdcomputadora = session().cdcomputador();
      p->tsinclusao = p->tsalteracao = agora_;
      lista.push_back(p.get());
    }
    using persistence::BatchOperation;
    // The callback reads lista by reference and hands out products still owned by novos_, so both
    // must live until the write returns.
    persistence::TModelFiredacArrayDML::write(
        BatchOperation::Insert,
        {lista.size(), [&lista](std::size_t i) -> const persistence::TPersistentObject& { return *lista[i]; }},
        persistence::batchOptionsFor(BatchOperation::Insert, "produto"));
  }

 private:
  bool vazio_;
  std::int64_t empresa_ = 0;
  core::DateTime agora_;
  masterdata::TunidadeList unidades_;
  std::set<std::int32_t> codigos_;
  std::unordered_map<std::string, std::int32_t> alternativos_, fornecedores_;
  // These pointers do not own the products; novos_ does.
  std::unordered_map<std::string, stock::TProduto*> novosPorChave_;
  std::vector<std::unique_ptr<stock::TProduto>> novos_;
  // The typed code of each new product (0 when not standard) and its position.
  std::vector<std::pair<std::int32_t, std::size_t>> ordem_;
};

// The first item field longer than the NF-e layout allows ("item 2: xProd com
// 130 caracteres, máximo 120"); empty when every item fits. Checked before any
// item of the document is taken, so a damaged document leaves no unit or product.
std::string foraDoLeiaute(const dnfe::TNFe& n) {
  std::size_t i = 0;
  for (const auto& det : n.Det) {
    ++i;
    const dnfe::TProd& p = det.Prod;
    const dnfe::TIPI& ipi = det.Imposto.IPI;
    const std::pair<const char*, const std::string*> campos[] = {
        {"cProd", &p.cProd}, {"xProd", &p.xProd},   {"NCM", &p.NCM},           {"cEAN", &p.cEAN}, {"CEST", &p.CEST},
        {"uCom", &p.uCom},   {"clEnq", &ipi.clEnq}, {"CNPJProd", &ipi.CNPJProd}, {"cEnq", &ipi.cEnq}};
    // The limits are matched to campos by position, so a field added to or moved in one array
    // needs the same change in the other.
    const std::size_t maximos[] = {60, 120, 8, 14, 7, 6, 5, 14, 3};
    for (std::size_t k = 0; k < std::size(campos); ++k) {
      // Length is counted in characters, not bytes: an accented letter that takes two bytes in
      // UTF-8 counts once.
      const std::size_t tamanho = core::utf8Length(*campos[k].second);
      if (tamanho > maximos[k])
        return "item " + std::to_string(i) + ": " + campos[k].first + " com " + std::to_string(tamanho) +
               " caracteres, máximo " + std::to_string(maximos[k]);
    }
  }
  return {};
}

}  // namespace

bool TImportacaoXMLProduto::Executar() {
  const std::string pasta = app::TXRotinas::SelecionarDiretorio({});
  if (pasta.empty()) return false;
  return Executar(fs::path(pasta));
}

bool TImportacaoXMLProduto::Executar(const fs::path& pasta) {
  // Whether the catalogue is empty is decided once, before any file is read, and holds for the
  // whole run.
  ProdutosDoXml produtos(!persistence::XRegistro::RegistroExiste("produto"));
  std::vector<fs::path> lista;
  for (const auto& e : fs::directory_iterator(pasta)) lista.push_back(e.path());
  // The directory iterator gives no fixed order. Sorting the paths makes it repeatable which file
  // defines a product that several files name, and in which order codes are given.
  std::sort(lista.begin(), lista.end());
  auto progresso = session().interaction().startProgress("Importando produtos", 2);
  // The empty case is treated apart because size() is unsigned, and subtracting 1 from 0 would
  // wrap to a huge number.
  progresso->setMax(0, static_cast<double>(lista.empty() ? 0 : lista.size() - 1));
  // One importer checks all the files, and its errors are read once, after the loop.
  NFeXmlImporter verificador(OpcoesImportacaoXML{});
  // Files that hold no readable NF-e, named with the reader's reason.
  std::vector<std::string> ilegiveis;
  for (const fs::path& arquivo : lista) {
    progresso->step(0, arquivo.filename().string() + " " + std::to_string(produtos.quantos()));
    // With the error code, an entry that cannot be examined is passed over instead of ending the
    // run with an exception.
    std::error_code ec;
    // Subfolders and files of other kinds are passed over.
    if (!fs::is_regular_file(arquivo, ec) || core::lowerAscii(arquivo.extension().string()) != ".xml") continue;
    dnfe::TZAZiNFe componente;
    bool carregado = false;
    std::string motivo;
    try {
      carregado = componente.NotasFiscais.LoadFromString(lerArquivoTexto(arquivo.string())) &&
                  componente.NotasFiscais.Count() > 0;
    } catch (const std::exception& e) {
      motivo = e.what();
    }
    if (!carregado) {
      ilegiveis.push_back("XML inválido do arquivo " + arquivo.string() + (motivo.empty() ? "" : ": " + motivo));
      continue;
    }
    const dnfe::TNFe& n = componente.NotasFiscais.Items(0).NFe();
    // The table check comes first, and the layout is looked at only when it found nothing, so a
    // file is listed with one reason.
    std::string fora = codigoForaDaTabela(componente);
    if (fora.empty()) fora = foraDoLeiaute(n);
    if (!fora.empty()) {
      ilegiveis.push_back("XML inválido do arquivo " + arquivo.string() + ": " + fora);
      continue;
    }
    if (!verificador.verificar(n, arquivo.string())) continue;
    // An invoice without an authorisation key needs the person's consent. A refusal skips this
    // file only, and none of its items has been taken yet.
    if (core::trimControl(n.procNFe.chNFe).empty() &&
        !session().interaction().confirm("Nota " + std::to_string(n.Ide.nNF) +
                                         " não possui a autorização da SEFAZ.\nImportar assim mesmo?"))
      continue;
    for (const auto& det : n.Det) {
      progresso->setText(1, " Produto " + det.Prod.cProd + " - " + det.Prod.xProd);
      produtos.item(det);
    }
  }
  produtos.gravar();
  progresso.reset();
  // Files that could not be read or failed the code and layout checks are listed first, then the
  // reasons collected by the importer.
  ilegiveis.insert(ilegiveis.end(), verificador.erros().begin(), verificador.erros().end());
  if (!ilegiveis.empty()) session().interaction().showText(core::join(ilegiveis, "\n"), "Erros");
  return true;
}

}  // namespace orvane::einvoice
