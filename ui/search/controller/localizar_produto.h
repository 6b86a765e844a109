#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ui/search/controller/busca_palavras.h"
#include "ui/search/controller/localizar_base.h"

// The product search's model: the typed criteria with their filter texts
// (each set when its criterion's delay ran out), the lookups, the flags and
// the presets of the calling module; the statement of the list with the
// optional columns the person shows. The dialog is
// ui/search/view/localizar_produto.h.
namespace orvane::ui {

// The presets of a call of the product search.
struct TParametroLocalizarProduto {
  std::string tblorigem;  // the product flag of the calling module ("bomovto")
  bool novo = false;      // "&Novo" offered
  std::string nmproduto, nuclfiscal, nucest, nmunidade;
  std::int64_t cdorigem = 0;
  std::string boservico;  // the product types' boservico, empty for any
  std::string boestoque;  // "S": products in stock only
  std::string nusticms, cean, ceantrib;
  void inicializar() {
    tblorigem.clear();
    nmproduto.clear();
    nuclfiscal.clear();
    nmunidade.clear();
    cdorigem = 0;
    cean.clear();
    ceantrib.clear();
    novo = false;
  }
};

// The quick new-product form ("&Novo"), installed by the products subsystem:
// the new product's code, 0 when nothing was created.
using NovoProdutoRapido = std::function<std::int64_t(const TParametroLocalizarProduto& dados)>;
void instalarNovoProdutoRapido(NovoProdutoRapido f);
const NovoProdutoRapido& novoProdutoRapido();
// The process-method dialog of a product ("Método Processo"), installed by
// the products subsystem; the action stays disabled until then.
using MetodoProcesso = std::function<void(std::int64_t cdproduto)>;
void instalarMetodoProcesso(MetodoProcesso f);
const MetodoProcesso& metodoProcesso();

// The product search with the presets of its caller, installed by the products
// subsystem: the chosen code, 0 when nothing was chosen. PesquisarProduto
// raises while none is installed.
using PesquisaProdutoParametros = std::function<std::int64_t(const TParametroLocalizarProduto& p)>;
void instalarPesquisaProdutoParametros(PesquisaProdutoParametros f);
std::int64_t PesquisarProduto(const TParametroLocalizarProduto& p);
// The same in multi-select mode: the chosen codes, one per line, empty when
// nothing was chosen.
using PesquisaProdutosMultiplos = std::function<std::string(const std::string& tblorigem, bool bonovo)>;
void instalarPesquisaProdutosMultiplos(PesquisaProdutosMultiplos f);
std::string PesquisarProdutos(const std::string& tblorigem, bool bonovo);

class TLocalizarProduto : public TLocalizarBase {
 public:
  // A typed criterion with a delay: its column and whether it matches
  // anywhere ("%text%") or from the start ("text%").
  enum class Texto {
    nmproduto, dsproduto, dslocalizacao, dstag2, dspolegada, dstag1, cdalternativo, cdcodfornecedor,
    nuclfiscal, nucclasstrib, nucest, nunivel, cdfornecedor
  };
  // An optional column of the list: the caption of its toggle and the field.
  struct Opcional {
    const char* acao;
    const char* campo;
  };
  static const std::vector<Opcional>& Opcionais();

  explicit TLocalizarProduto(platform::db::Connection& connection);
  ~TLocalizarProduto() override;

  std::string SelectBase() const override;
  std::string OrderBy() const override { return "ORDER BY P.NMPRODUTO"; }
  void Criterios(std::string& where) const override;
  bool ExigeCriterio() const override { return false; }

  // The filter text of a typed criterion for `texto` (quotes doubled); empty
  // for an empty text. `inicio` matters for the name only.
  static std::string FiltroTexto(Texto t, const std::string& texto, bool inicio);
  void setFiltro(Texto t, std::string filtro) { filtros_[t] = std::move(filtro); }
  const std::string& filtro(Texto t) const;
  // The SELECT of the list around a condition (its WHERE text or joins).
  std::string MontarConsulta(const std::string& condicao) const;
  // The list's statement for the criteria as they stand.
  std::string Consulta() const;
  std::string MontarCamposOpcionais() const;
  // The name as typed when it is searched anywhere in the name (empty
  // otherwise), and where that search looks: the list's requery reads the
  // rows through the words of the names (TBuscaPalavras).
  std::string nomeQualquerParte;
  static TPalavrasBusca PalavrasNome();

  // ---- similar products: the list's current product's rows of
  // `produtosimilar`, read after every move of the list when the company keeps
  // similar products (`boprodutosimilar`); closed otherwise.
  platform::db::Query& similares() { return *similares_; }
  void AtualizarSimilares();
  // Told after each reading (the dialog shows or hides their grid).
  std::function<void()> aoAtualizarSimilares;

  // ---- the criteria the dialog copies in
  std::string cdproduto;      // "Código"
  bool ativado = true;        // "Ativado"
  double qtespessura = 0, qtlargura = 0, qtcomprimento = 0;
  // The lookups by column beside the declared ones (units, product type,
  // size, colour, form, norm, material): `nusticms`, `nucstibscbs` and
  // `cdtpitem` are text codes; empty or "0" adds no condition.
  std::map<std::string, std::string> lookups;
  std::set<std::string> mostrados;  // the optional fields shown
  // ---- the presets
  std::string tblorigem, boservico, boestoque;

 private:
  std::map<Texto, std::string> filtros_;
  std::unique_ptr<platform::db::Query> similares_;
};

}  // namespace orvane::ui
