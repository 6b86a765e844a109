#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/dataset.h"

// Field validators: free routines that record forms call from the validation
// handlers of their dataset fields and from their before-post handlers. Each
// checks one field against code lists, other tables or sibling fields of the
// same row, fills dependent fields and refuses a bad value by throwing
// core::ValidationError with the person's text and, unless the routine says
// "no focus", the name of the field to focus. Columns are named by their
// display names from the column catalogue, tables by theirs.
namespace orvane::persistence {

// ---- what the validators read of the master-data, stock, sales and production modules

struct MunicipioValidacao {
  std::string nmmunicipio;
  std::int64_t cduf = 0;
};

struct CfopValidacao {
  int posicao = -1;  // position in the CFOP list
  std::string boativar;
  std::string bocte;
};

struct StatusValidacao {
  std::string nome;
  std::map<std::string, std::string> flags;  // flag column (lower case) -> "S"/"N"
  bool flag(const std::string& name) const;
};

struct LoteValidacao {
  std::int64_t cditlote = 0;
  double qtestoque = 0;
};

struct ProdutoValidacao {
  std::int64_t cdproduto = 0;
  std::string nmproduto;
  std::string boativar;
  std::string cdtpitem;
};

// The lists and operations of the neighbouring modules the validators use.
// Each module may install its own (cached lists, its own rules); the default
// reads the tables by the database's naming rules.
class FieldValidationSources {
 public:
  virtual ~FieldValidationSources() = default;
  virtual std::optional<MunicipioValidacao> municipio(std::int64_t cdmunicipio) = 0;
  virtual std::optional<CfopValidacao> cfop(std::int64_t cdcfop) = 0;
  // The status of a production order (nullopt when the order does not exist).
  virtual std::optional<std::int64_t> statusOrdProducao(std::int64_t cdordproducao) = 0;
  // A production-order status with its flags (borequisicao, boentrada...); empty when unknown.
  virtual StatusValidacao stordproducao(std::int64_t cdstordproducao) = 0;
  // Moves the order to the purchase status when the company and the status allow it.
  virtual void mudarOrdProducaoParaStatusCompra(std::int64_t cdordproducao) = 0;
  // A quotation status of the session company (bogerarinfo); empty when unknown.
  virtual StatusValidacao storcamento(std::int64_t cdstorcamento) = 0;
  // A customer status (bogerarinfo, bogerarentrada, bogerarpedido, bogerarsaida); empty when unknown.
  virtual StatusValidacao stcliente(std::int64_t cdstcliente) = 0;
  virtual std::optional<LoteValidacao> lote(std::int64_t cdproduto, const std::string& nulote) = 0;
  virtual std::optional<LoteValidacao> lotePorCodigo(std::int64_t cditlote) = 0;
  // The product code of a typed text: 0 for an empty text; the product whose
  // supplier code or alternative code is the text, or the text as a code.
  // Refuses an unknown code with "Código %s inexistente na tabela Produto".
  virtual std::int64_t codigoProdutoDigitado(const std::string& typed) = 0;
  virtual std::optional<ProdutoValidacao> produto(std::int64_t cdproduto) = 0;
  // Refuses a product whose fixed-asset account data is incomplete.
  virtual void checkContaAtivo(const ProdutoValidacao& produto) = 0;
};

// Reads the tables: municipio, cfop, stordproducao and storcamento once per
// object (as the session's code lists; `reload` reads them again), the other
// rows at each call. The fixed-asset check and the move of a production order
// belong to the products and production modules, which install sources that
// implement them; here they throw std::logic_error.
class DatabaseValidationSources : public FieldValidationSources {
 public:
  std::optional<MunicipioValidacao> municipio(std::int64_t cdmunicipio) override;
  std::optional<CfopValidacao> cfop(std::int64_t cdcfop) override;
  std::optional<std::int64_t> statusOrdProducao(std::int64_t cdordproducao) override;
  StatusValidacao stordproducao(std::int64_t cdstordproducao) override;
  void mudarOrdProducaoParaStatusCompra(std::int64_t cdordproducao) override;
  StatusValidacao storcamento(std::int64_t cdstorcamento) override;
  StatusValidacao stcliente(std::int64_t cdstcliente) override;
  std::optional<LoteValidacao> lote(std::int64_t cdproduto, const std::string& nulote) override;
  std::optional<LoteValidacao> lotePorCodigo(std::int64_t cditlote) override;
  std::int64_t codigoProdutoDigitado(const std::string& typed) override;
  std::optional<ProdutoValidacao> produto(std::int64_t cdproduto) override;
  void checkContaAtivo(const ProdutoValidacao& produto) override;
  void reload();

 private:
  bool loaded_ = false;
  std::int64_t company_ = 0;
  std::map<std::int64_t, MunicipioValidacao> municipios_;
  std::map<std::int64_t, CfopValidacao> cfops_;
  std::map<std::int64_t, StatusValidacao> stordproducao_;
  std::map<std::int64_t, StatusValidacao> storcamento_;
  void load();
};

// The sources the validators use: the installed ones, or a process-wide
// DatabaseValidationSources.
FieldValidationSources& fieldValidationSources();
void setFieldValidationSources(FieldValidationSources* sources);

// ---- municipality, CFOP and codes of other tables
void ValidarCodigoMunicipio(platform::db::Dataset& ds, const std::string& field, const std::string& ufColumn,
                            const std::string& nameColumn);
void ValidarMunicipio(platform::db::Dataset& ds, const std::string& field, const std::string& nameColumn);
// The CFOP's position in the list; -1 for a NULL value.
int ValidarCFOP(platform::db::Dataset& ds, const std::string& field, bool clearName);
void ValidarCFOPNota(platform::db::Dataset& ds, const std::string& field);
void ValidarCliente(platform::db::Dataset& ds, const std::string& field, const std::string& suffix = {});
void ValidarFornecedor(platform::db::Dataset& ds, const std::string& field, const std::string& suffix = {});
// An empty value stops with the silent abort (core::Abort); no focus.
void ValidarProdutoImobilizado(platform::db::Dataset& ds, const std::string& field);

// ---- production orders, quotations and customers by status
void ValidarOrdProducao(platform::db::Dataset& ds, const std::string& field, const std::string& kind);
void ValidarStatusOrdProducao(platform::db::Dataset& ds, const std::string& field, std::int64_t status,
                              const std::string& kind);
void ValidarStatusOrcamento(platform::db::Dataset& ds, const std::string& field, std::int64_t status,
                            const std::string& kind);
// `cdstcliente` is the status of the customer being used.
void ValidarStatusCliente(platform::db::Dataset& ds, const std::string& field, const std::string& targetText,
                          const std::string& kind, std::int64_t cdstcliente);

// ---- batches
void ValidarNumeroLote(platform::db::Dataset& ds, const std::string& field);
void ValidarLoteQuantidade(platform::db::Dataset& ds, const std::string& field, std::int64_t cdproduto);
void ValidarSaldoLote(platform::db::Dataset& ds, const std::string& field);
// No stored row of `batches` may hold the same batch number for the same product.
void ValidarLoteDuplicado(platform::db::Dataset& ds, const std::string& field, platform::db::Dataset& batches);

// ---- values and required fields
// No stored row of `rows` (other than the row being edited) may hold the same value.
void ValidarValorDuplicado(platform::db::Dataset& ds, const std::string& field, platform::db::Dataset& rows);
platform::db::Field ValidarMaximo100(platform::db::Dataset& ds, const std::string& field);
platform::db::Field ValidarNaoNegativo(platform::db::Dataset& ds, const std::string& field);
platform::db::Field ValidarDiferenteZero(platform::db::Dataset& ds, const std::string& field);
// No focus.
void ValidarObrigatorio(platform::db::Dataset& ds, const std::string& field);
void ValidarCamposObrigatorios(platform::db::Dataset& ds);
// Removes the validation handler of every field (before rows are filled by code).
void RemoverValidacaoCampos(platform::db::Dataset& ds);

// ---- electronic access key of a received document
void ValidarChaveObrigatoria(platform::db::Dataset& ds, const std::string& field);
void ValidarTamanhoChave(platform::db::Dataset& ds, const std::string& field);
// Issue month (dtemissao), issuer CNPJ (unless nustdocumento is "08"), model
// (nudocfiscalicms) and series (nuserie) against the key's positions.
void ValidarChaveDocumento(platform::db::Dataset& ds, const std::string& field, const std::string& cnpj);

// ---- tax rates of an item (alpis, alcofins): PIS 1,65 goes with COFINS 7,6
// or 3,0 and COFINS 7,6 with PIS 1,65; PIS 2,3 and COFINS 10,8 go together.
void ValidarAliquotaPisCofins(platform::db::Dataset& ds);

}  // namespace orvane::persistence
