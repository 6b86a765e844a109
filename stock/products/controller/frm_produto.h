#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "stock/products/orm/produto.h"
#include "stock/products/orm/tpproduto.h"

namespace orvane::platform::db {
class Dataset;
class Transaction;
}  // namespace orvane::platform::db
namespace orvane::platform::widgets {
class FormSurface;
}
namespace orvane::masterdata {
class TEmpresa;
}

namespace orvane::stock {

// A row of the tables that show and hide the product form's controls: the
// controls (widgets by object name, pages "tbs...", actions "act...") show
// when any of the flags is "S", or hide then (`esconde`); `foraDoSimples`
// asks besides that the company is outside the Simples Nacional, `empresa`
// that this company flag is "S" (else they hide). Rows apply in order and a
// control named twice keeps the later row's answer; a row that hides and does
// not hide leaves a control an earlier row hid hidden.
struct RegraVisibilidade {
  std::vector<std::string> flags;
  std::vector<std::string> controles;
  bool esconde = false;
  bool foraDoSimples = false;
  std::string empresa;
};

// What the product form's rules ask of the screen beyond the surface of its
// named controls.
struct TelaProduto {
  // A control, page or action shown or hidden (the rights keep what they hide).
  std::function<void(const std::string& nome, bool visivel)> mostrar;
  // The page with that caption to the front.
  std::function<void(const std::string& pagina)> pagina;
  // The width of the unit box.
  std::function<void(int largura)> larguraUnidade;
};

// The rules of the product form: the company's and the product type's layout,
// the new row's defaults, the code modes, prices and markups, the customer-type
// prices, the group's defaults, the tax rules, the save road with the checks
// before the row is stored and the checks of fields while they are edited.
// It sees the form through its two datasets (the product row with its joined
// names, and the customer-type prices) and its surface, so it runs without
// widgets. Every refusal brings its page to the front, focuses the control
// and raises core::ValidationError naming it; nothing is written meanwhile.
// The form is stock/products/view/produto.h.
class TControllerFrmProduto {
 public:
  TControllerFrmProduto(platform::db::Dataset& qry, platform::db::Dataset& qryprodutotpcliente,
                        platform::widgets::FormSurface& tela, TelaProduto telaProduto);
  ~TControllerFrmProduto();

  // ---- statements
  // The product row of :CDEMPRESA and :CDPRODUTO with the names of its group,
  // accounts, cost centres, supplier and auxiliary product (a name whose table
  // this database lacks comes empty).
  static std::string SqlProduto();
  // The medicine-lot entry dialog ("Inserir Lote"), installed by the screens
  // that own it; empty until they are.
  static std::function<bool()>& InserirLote();
  static std::string SqlProdutoTpCliente();

  // ---- layout
  static const std::vector<RegraVisibilidade>& RegrasEmpresa();
  static const std::vector<RegraVisibilidade>& RegrasTipo();
  // What the rows give for `flag` (true: "S"), in order.
  static std::map<std::string, bool> Avaliar(const std::vector<RegraVisibilidade>& regras,
                                             const std::function<bool(const std::string&)>& flag,
                                             const masterdata::TEmpresa& empresa);
  // The company's rows, on creation.
  void AplicarEmpresa();
  // Each showing: the "Recupera" boxes by the company's regime.
  void AplicarMostrar();
  // The type's rows for that type (0 leaves the layout as it is).
  void AplicarTipo(std::int32_t cdtpproduto);
  const TTPProduto& tipo() const { return tipo_; }
  // The product as it was opened (refilled after every open or scroll).
  TProduto& espelho() { return espelho_; }
  void RecarregarEspelho();

  // ---- the new row (after the record controller's defaults)
  void NovoRegistro();

  // The group of the form's field rules, which "Copiar" holds while it fills
  // the copy.
  static constexpr const char* kRegras = "regras";
  // "Copiar": `novo` starts a new product (the form's "Novo"), which takes
  // every value of the product shown but its code and stock, and its
  // customer-type prices as new rows; nothing is written until the person
  // saves it through the save road's checks ("Cancelar" leaves nothing), and
  // its first save writes the source's price bands for it too.
  void Copiar(const std::function<void()>& novo);

  // ---- code entry
  enum class ModoCodigo { Codigo, Alternativo, CodFornecedor };
  ModoCodigo modo() const { return modo_; }
  std::string TextoModo() const;
  // F8: "Código" -> "Alternativo" -> "Cód Fornecedor" -> "Código".
  void ProximoModo();
  void ModoPadrao() { modo_ = ModoCodigo::Codigo; }
  // The product code of a text typed in the code edit by the mode: the text
  // itself in "Código"; the product holding it as alternative or factory
  // code otherwise (the mode then returns to "Código"). Nothing when no
  // product holds it (the caller shows "Código %s inexistente na tabela %s").
  std::optional<std::int64_t> CodigoDoTexto(const std::string& texto);

  // ---- prices and markup
  // A new cost gives the sale price by the markup, except after the person
  // typed the sale price in this edit (and no markup since): that price stays
  // and the markup follows from it.
  void CustoMudou();
  void LucroMudou();
  void VendaMudou();
  void LucroTpClienteMudou();
  void VendaTpClienteMudou();
  // A new customer-type row: its own code, company and product.
  void NovaLinhaTpCliente();
  // The company's customer types that no row has yet, one row each (only
  // while the grid is shown).
  void AdicionarTiposCliente(bool gradeVisivel);

  // ---- group defaults
  // The group's defaults copied into the row (0 does nothing), then the
  // type layout for the row's type.
  void AplicarGrupo(std::int32_t cdgrupo);

  // ---- tax rules, by their numbers (1 to 9)
  void RegraImposto(int regra);
  // A PIS or COFINS situation chosen in its box: an output-only one is refused.
  void SituacaoEscolhida(const std::string& campo);

  // ---- save road
  struct Passo {
    const char* nome;
    void (*fazer)(TControllerFrmProduto&);
  };
  // The checks and changes of "Salvar" before the record controller's save,
  // in order.
  static const std::vector<Passo>& PassosSalvar();
  // The steps before the row is stored, in order.
  static const std::vector<Passo>& PassosAntesGravar();
  void Salvar();
  void AntesGravar();
  // Inside the save's transaction: the auxiliary product chosen is marked
  // and the one it replaced unmarked.
  void GravarAuxiliar(platform::db::Transaction& tr);

  // ---- field checks
  void NomeSaiu();
  void GrupoSaiu(const std::string& nunivel);
  void TipoSaiu();
  void NcmMudou();
  void DtEstoqueMudou();
  // Leaving a code with a search button: the warning of a code its table does
  // not hold (false), or true.
  bool CodigoSaiu(const std::string& campo);
  // "Produto Auxiliar" changed: its name, or the refusal of a code no product has.
  void ProdutoAuxiliarMudou();
  // An account or cost centre typed (campo "nuplconta", "nuplcontasaida",
  // "nucntcusto" or "nucntcustosaida").
  void ContaSaiu(const std::string& campo);

 private:
  friend struct PassosProduto;
  [[noreturn]] void recusar(const std::string& campo, const std::string& mensagem,
                            const std::string& pagina = "Cadastro") const;
  // The same for a field whose value comes from `tabela`: while the table has
  // no row (none that satisfies `condicao`) the refusal names it, so the
  // person is offered to make one (ui/record/classe/cadastro_faltante.h).
  [[noreturn]] void recusarCadastro(const std::string& campo, const std::string& mensagem, const std::string& tabela,
                                    const std::string& condicao = {}) const;
  void aplicar(const std::map<std::string, bool>& v) const;
  bool editando() const;
  std::string texto(const std::string& campo) const;
  double numero(const std::string& campo) const;
  void limpar(const std::string& campo);
  bool servico() const { return tipo_.boservico == "S"; }
  bool simples() const;

  platform::db::Dataset& qry_;
  platform::db::Dataset& tpcliente_;
  platform::widgets::FormSurface& tela_;
  TelaProduto telaProduto_;
  TTPProduto tipo_;
  TProduto espelho_;
  // The product the new row on screen is a copy of (0: none).
  std::int64_t copiaDe_ = 0;
  ModoCodigo modo_ = ModoCodigo::Codigo;
  bool calculando_ = false;
  bool calculandoTp_ = false;
  // The sale price was typed by the person (not written by the cost's rule).
  bool precoDigitado_ = false;
  bool precoDaRegra_ = false;
};

}  // namespace orvane::stock
